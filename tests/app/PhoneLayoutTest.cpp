// The game on two phones, upright (412x915 and 360x800 CSS pixels at a pixel ratio of 2), every
// level: the character and the whole blue target stay in view on the title and in the round, the
// settings button stays clear of the bar's panel, Finish and "Reset pose" stand apart, and every
// button and handle is at least 48 CSS pixels across for a finger.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerCircle.h"
#include "engine/render/Camera.h"
#include "engine/render/Visual.h"
#include "engine/ui/UiRect.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

// Starts a fresh session for each of the 15 levels on each phone size, then measures where the
// figure and its controls land on the screen. Positions are measured in screen pixels and divided
// by this ratio before they are compared with limits in CSS pixels. The phone's screen size is set
// once the session has started, and frames are stepped before each round of measuring. The figure
// is checked on the title and again after the round has begun, while the buttons are measured on
// the first level alone.
constexpr float RATIO = 2.0f;
constexpr float FINGER_CSS = 48.0f;
constexpr float APART_CSS = 8.0f;

struct Phone {
    const char* name;
    float cssWidth, cssHeight;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of its raw bytes, so it has to stay in the same namespace as Phone.
void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.name; }

struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// The object must have a UiRect, as the pointer is used unchecked. The box starts at the first
// corner, not at zero, so a rectangle far from the origin is not stretched back to it.
Box screenBox(const pw::SceneObject& object) {
    const auto corners = object.component<pw::UiRect>()->worldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const pw::Vec3& c : corners) {
        // All four edges are worked out from the old box before the assignment replaces it.
        box = {std::min(box.left, c.x), std::min(box.bottom, c.y), std::max(box.right, c.x), std::max(box.top, c.y)};
    }
    return box;
}

/// CSS pixels between two boxes; negative when they overlap.
float gapCss(const Box& a, const Box& b) {
    // On one axis, spans 10..100 and 130..200 give 130 - 100 = 30 pixels; overlapping spans give a
    // negative number.
    const float x = std::max(a.left, b.left) - std::min(a.right, b.right);
    const float y = std::max(a.bottom, b.bottom) - std::min(a.top, b.top);
    // Being apart on one axis is enough, so the larger value counts: 30 across and -20 up gives 30
    // / 2 = 15 CSS pixels.
    return std::max(x, y) / RATIO;
}

class PhoneLayout : public ::testing::TestWithParam<Phone> {
protected:
    // The echo setting outlives a single test, so TearDown has to switch it on again.
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }

    static pw::Vec2 pixels(const Phone& phone) { return {phone.cssWidth * RATIO, phone.cssHeight * RATIO}; }

    /// Every drawn part of the character and of its target inside the screen.
    static void expectInView(pw::World& world, const Player& player, const std::string& when) {
        const pw::Camera* camera = pw::Camera::main(world);
        // A fatal check leaves only this helper; the calling test carries on.
        ASSERT_NE(camera, nullptr);
        const pw::Vec2 screen = world.screenSize();
        for (const pw::Visual* visual : player.object().componentsInChildren<pw::Visual>()) {
            if (!visual->live() || !visual->object().active()) continue;
            const pw::Bounds bounds = visual->worldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of the index pick the signs, so corner 5 (binary 101) is +x, -y,
                // +z.
                const pw::Vec3 at = bounds.center + pw::Vec3{(corner & 1) ? bounds.extents.x : -bounds.extents.x,
                                                             (corner & 2) ? bounds.extents.y : -bounds.extents.y,
                                                             (corner & 4) ? bounds.extents.z : -bounds.extents.z};
                const pw::Vec3 p = camera->worldToScreen(at);
                // Points exactly on the edge count as inside.
                if (p.x >= 0.0f && p.x <= screen.x && p.y >= 0.0f && p.y <= screen.y) continue;
                ADD_FAILURE() << visual->object().path() << " leaves the screen " << when << " at (" << p.x / RATIO << ", "
                              << (screen.y - p.y) / RATIO << ") CSS px";
                // One corner outside is enough, so each call reports at most one failure from this
                // loop.
                return;
            }
        }
    }

    static void expectFingerSized(const pw::SceneObject* button, const char* name) {
        ASSERT_NE(button, nullptr) << name;
        const Box box = screenBox(*button);
        // The smaller side decides, with half a CSS pixel of tolerance: 47.5 passes.
        EXPECT_GE(std::min(box.width(), box.height()) / RATIO, FINGER_CSS - 0.5f)
            << name << " is " << box.width() / RATIO << " x " << box.height() / RATIO << " CSS px";
    }
};

TEST_P(PhoneLayout, EveryLevelFitsAndEveryControlTakesAFinger) {
    const Phone phone = GetParam();
    for (int level = 0; level < 15; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        LevelSession session(level);
        ASSERT_TRUE(session.started());
        pw::World& world = session.world();
        world.setScreenSize(pixels(phone));
        // These frames run with the new screen size before anything is measured.
        session.session().steps(5);
        const Player* player = Player::Instance(world);
        ASSERT_NE(player, nullptr);
        expectInView(world, *player, "on the title");
        if (level == 0) {
            expectFingerSized(ScreenTarget::find(world, "BtnLevels"), "\"Levels\"");
            expectFingerSized(ScreenTarget::find(world, "BtnSettings"), "the settings button");
        }

        ASSERT_TRUE(session.startRound());
        session.session().steps(240);  // the camera comes in
        expectInView(world, *player, "in the round");
        for (const auto& ik : player->inverseKinematics) {
            const pw::PointerCircle* circle = ik->Handle()->object().component<pw::PointerCircle>();
            const pw::Camera* camera = pw::Camera::main(world);
            const pw::Vec3 centre = circle->worldCenter();
            // Projects the centre and a point one radius along world x, then doubles the distance:
            // 50 pixels apart means 100 across, or 50 CSS pixels.
            const float across = 2.0f * std::abs(camera->worldToScreen(centre + pw::Vec3{circle->worldRadius(), 0, 0}).x -
                                                 camera->worldToScreen(centre).x);
            EXPECT_GE(across / RATIO, FINGER_CSS) << ik->object().name() << "'s handle takes " << across / RATIO << " CSS px";
        }
        if (level != 0) continue;
        pw::SceneObject* finish = world.findObjectIf([](pw::SceneObject& o) { return o.name() == "TapToFinish"; }, true);
        pw::SceneObject* reset = ScreenTarget::find(world, "TapToReplay");
        pw::SceneObject* panel = ScreenTarget::find(world, "PerBack");
        pw::SceneObject* settings = ScreenTarget::find(world, "BtnSettings");
        ASSERT_TRUE(finish && reset && panel && settings);
        // Switched on by hand, since no limb has been dragged in this round.
        finish->setOwnActive(true);  // shown from 80 %
        session.session().steps(1);
        expectFingerSized(finish, "Finish");
        expectFingerSized(reset, "\"Reset pose\"");
        EXPECT_GE(gapCss(screenBox(*finish), screenBox(*reset)), APART_CSS) << "Finish and \"Reset pose\"";
        // Touching edges give 0 and pass; only an overlap is negative.
        EXPECT_GE(gapCss(screenBox(*settings), screenBox(*panel)), 0.0f) << "the settings button covers the bar's panel";
    }
}

// GoogleTest allows only letters, digits and underscores in these names; the suffix becomes
// Css412x915.
INSTANTIATE_TEST_SUITE_P(Upright, PhoneLayout, ::testing::Values(Phone{"412x915", 412, 915}, Phone{"360x800", 360, 800}),
                         [](const ::testing::TestParamInfo<Phone>& phone) { return "Css" + std::string(phone.param.name); });

} // namespace
} // namespace pw::app
