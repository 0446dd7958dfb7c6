// Every label of the shipped interface reads at 4.5 : 1 or better against what is drawn behind it,
// whatever the scene shows there: the interface images under the label are composited over pure
// white (the handles, a bright sky) and over black, and the worse of the two counts. A label that
// floats on the scene without a panel of its own cannot pass.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using testing::LevelSession;

constexpr float LEAST_CONTRAST = 4.5f;

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float luminance(pw::Color c) { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); }

float contrast(pw::Color a, pw::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

pw::Color over(pw::Color top, pw::Color below) {
    const auto mix = [&](float t, float b) { return t * top.a + b * (1.0f - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1.0f};
}

int sortOrderOf(const pw::Component& c) {
    const auto* canvas = c.object().componentInParent<pw::UiCanvas>();
    return canvas ? canvas->sortOrder : 0;
}

/// The drawables in the order they are drawn: by canvas, then in the order of the scene.
std::vector<const pw::UiDrawable*> drawOrder(const pw::World& world) {
    std::vector<const pw::UiDrawable*> all;
    for (const pw::UiDrawable* d : world.findAll<pw::UiDrawable>()) all.push_back(d);
    std::stable_sort(all.begin(), all.end(),
                     [](const pw::UiDrawable* a, const pw::UiDrawable* b) { return sortOrderOf(*a) < sortOrderOf(*b); });
    return all;
}

/// Expects every shown label with text to reach the least contrast.
void checkShownLabels(const pw::World& world, const std::string& moment) {
    const std::vector<const pw::UiDrawable*> order = drawOrder(world);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto* label = dynamic_cast<const pw::UiLabel*>(order[i]);
        const auto* labelRect = label ? label->object().component<pw::UiRect>() : nullptr;
        if (!label || label->text.empty() || !labelRect) continue;
        const auto corners = labelRect->worldCorners();
        const pw::Vec2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        pw::Color onWhite = pw::Color::white(), onBlack = pw::Color::black();
        for (std::size_t j = 0; j < i; ++j) {
            const auto* image = dynamic_cast<const pw::UiImage*>(order[j]);
            const auto* rect = image ? image->object().component<pw::UiRect>() : nullptr;
            if (!image || !rect || !rect->containsScreenPoint(centre)) continue;
            if (image->filled && image->fillAmount() <= 0.0f) continue;
            onWhite = over(image->color, onWhite);
            onBlack = over(image->color, onBlack);
        }
        const float worst = std::min(contrast(over(label->color, onWhite), onWhite), contrast(over(label->color, onBlack), onBlack));
        EXPECT_GE(worst, LEAST_CONTRAST) << moment << ": \"" << label->text << "\" (" << label->object().path() << ")";
    }
}

TEST(ReadableText, EveryScreensLabelsStandOutFromWhatIsBehindThem) {
    pw::Log::setEcho(false);
    LevelSession level(0);
    ASSERT_TRUE(level.started());
    pw::World& world = level.world();
    level.session().steps(2);
    checkShownLabels(world, "title");
    const pw::SceneObject* title = ScreenTarget::find(world, "BtnTapToPlay");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(level.driver().tap(*ScreenTarget::pointOf(world, *title)));
    level.session().steps(10);
    ASSERT_NE(ScreenTarget::find(world, "PlayerTalkText"), nullptr) << "the bystander's talk shows";
    checkShownLabels(world, "talk");
    ASSERT_TRUE(level.waitForRound());
    level.session().steps(2);
    checkShownLabels(world, "round");
    ASSERT_TRUE(level.driver().key(pw::Key::Escape));
    level.session().steps(1);
    checkShownLabels(world, "pause");
    ASSERT_TRUE(level.driver().key(pw::Key::Escape));
    pw::SceneObject* canvas = ScreenTarget::find(world, "Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<pw::SceneObject*> screens;
    for (std::size_t i = 0; i < canvas->transform().childCount(); ++i) screens.push_back(&canvas->transform().child(i).object());
    // Buttons that wait for their moment (finish, tap) are switched on as well.
    const auto showAll = [](pw::Transform& t, const auto& self) -> void {
        t.object().setOwnActive(true);
        for (std::size_t i = 0; i < t.childCount(); ++i) self(t.child(i), self);
    };
    for (pw::SceneObject* shown : screens) {
        for (pw::SceneObject* s : screens) s->setOwnActive(false);
        showAll(shown->transform(), showAll);
        level.session().steps(2);
        checkShownLabels(world, shown->name());
    }
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
