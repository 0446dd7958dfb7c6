/*
 * Builds a small screen from a template made in code and checks that its fields arrive in the
 * components, place the bar in world coordinates and are refused when out of range.
 * registerUiComponents() comes first in each test, since the template names its parts only as
 * text.
 */
#include "engine/core/Instantiator.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace pw {
namespace {

Template screenTemplate() {
    Template t;
    t.assetPath = "templates/screen.json";
    t.root.name = "Screen";
    t.root.with("UiCanvas", {{"match", "Width"}, {"sortOrder", 3}});
    t.root.child("Bar")
        .with("UiRect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {-40, 60}},
                         {"anchoredPosition", {0, -20}}})
        .with("UiImage", {{"filled", true}, {"fillAmount", 0.25}, {"color", "#FF000080"}, {"raycastTarget", false}})
        .with("UiLabel", {{"text", "0%"}, {"alignment", "TopRight"}, {"fontSize", 48}});
    return t;
}

TEST(UiComponentsTest, AScreenBuiltFromATemplateIsPlacedByItsAuthorSetFields) {
    registerUiComponents();
    World world;
    world.setScreenSize({1080, 1920});
    auto built = instantiate(world, screenTemplate());
    ASSERT_TRUE(built.ok()) << built.error();
    SceneObject& screen = **built;
    EXPECT_EQ(screen.component<UiCanvas>()->match, UiScaleMatch::Width);
    EXPECT_EQ(screen.component<UiCanvas>()->sortOrder, 3);

    SceneObject& bar = screen.transform().find("Bar")->object();
    // The anchors span the screen's width at its top edge. sizeDelta -40 makes the bar 1080 - 40 =
    // 1040 wide, centred from x 20 to 1060. The pivot is the top edge, 20 below 1920, so y runs
    // from 1840 to 1900.
    const auto corners = bar.component<UiRect>()->worldCorners();
    EXPECT_NEAR(corners[0].x, 20, 1e-3f);
    EXPECT_NEAR(corners[0].y, 1840, 1e-3f);
    EXPECT_NEAR(corners[2].x, 1060, 1e-3f);
    EXPECT_NEAR(corners[2].y, 1900, 1e-3f);
    const UiImage& image = *bar.component<UiImage>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    // A quarter of the 1040 is drawn, 260.
    EXPECT_FLOAT_EQ(image.drawnRect().width, 1040 * 0.25f);
    EXPECT_FALSE(image.raycastTarget);
    // The last pair in "#FF000080" is hexadecimal 80, which is 128.
    EXPECT_NEAR(image.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(bar.component<UiLabel>()->alignment, UiTextAlignment::TopRight);
    EXPECT_FLOAT_EQ(bar.component<UiLabel>()->fontSize, 48.0f);
}

TEST(UiComponentsTest, OutOfRangeValuesFailTheBuildNamingTheField) {
    registerUiComponents();
    struct Case {
        const char* component;
        const char* field;
        Json value;
        const char* message;
    };
    const Case cases[] = {
        {"UiImage", "fillAmount", 1.5, "expected a number from 0 to 1"},
        {"UiLabel", "fontSize", 0, "expected a number above 0"},
        {"UiLabel", "alignment", "Middle", "unknown value \"Middle\""},
        {"UiRect", "pivot", Json::array({1}), "expected a list of 2 numbers"},
    };
    for (const Case& c : cases) {
        World world;
        // A fresh template for each case, since the loop below overwrites one field and a bad
        // value left over would fail the next case too. Only the component named by the case is
        // changed, so the error must come from there.
        Template t = screenTemplate();
        for (ComponentSpec& part : t.root.children[0].components) {
            if (part.type == c.component) (*part.fields)[c.field] = c.value;
        }
        auto built = instantiate(world, t);
        ASSERT_FALSE(built.ok()) << c.field;
        EXPECT_NE(built.error().find(std::string(c.component) + "." + c.field), std::string::npos) << built.error();
        EXPECT_NE(built.error().find(c.message), std::string::npos) << built.error();
    }
}

} // namespace
} // namespace pw
