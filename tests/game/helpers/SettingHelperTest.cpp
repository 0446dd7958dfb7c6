// The expanding menu stepped frame by frame: items stacked on the main button at start, opened one
// step apart below it (the step from the screen height), folded back, and a press during the
// movement reversing it from where the items stand.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/helpers/SettingHelper.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameAssets::Scripts::GameHelper::SettingHelper;
using pw::Vec3;

using pw::test::FRAME;

void expectClose(Vec3 a, Vec3 b, float within = 0.01f) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
    EXPECT_NEAR(a.z, b.z, within);
}

class SettingHelperTest : public ::testing::Test {
protected:
    // Assembles the menu with its root switched off and activates it last, so the helper does not
    // start before its items, button and timings are in place. Tests must still step one frame
    // before they press, because the start work happens there.
    SettingHelper& build(Vec3 offset = {}) {
        // The height decides the spacing between items: 30 - 1920 / 9 is about -183.33, so each
        // item opens that far below the one before.
        world.setScreenSize({540.0f, 1920.0f});
        pw::SceneObject& menu = world.createObject("Settings");
        menu.setOwnActive(false);
        pw::SceneObject& mainObject = world.createObject("Main", &menu.transform());
        // The button is created before the items and so begins as the first sibling. The start has
        // to move it to the end.
        mainObject.transform().setPosition(HOME);
        mainButton = &mainObject.addComponent<pw::UiButton>();
        for (int i = 0; i < 3; ++i) {
            pw::SceneObject& item = world.createObject("Item" + std::to_string(i), &menu.transform());
            // The items begin far from the button, so finding them on it later proves that the
            // start moved them.
            item.transform().setPosition(Vec3(500.0f + 10.0f * static_cast<float>(i), 20.0f, 0.0f));
            // The image sits on a child, as an icon inside a button would.
            pw::SceneObject& icon = world.createObject("Icon", &item.transform());
            pw::UiImage& image = icon.addComponent<pw::UiImage>();
            // Half transparent is neither the open value 1 nor the closed value 0, so an untouched
            // image can be told from a faded one.
            image.color.a = 0.5f;
            images.push_back(&image);
            items.push_back(&item);
        }
        SettingHelper& helper = menu.addComponent<SettingHelper>();
        for (pw::SceneObject* item : items) helper.items.emplace_back(item);
        helper.mainButton = mainButton;
        helper.offset = offset;
        // Turning and fading take 0.25 s and the movement 0.5 s, so a wait of 0.6 s outlasts them
        // all. With linear easing, the distance covered is proportional to the time passed.
        helper.rotationDuration = 0.25f;
        helper.expandDuration = 0.5f;
        helper.collapseDuration = 0.5f;
        helper.expandEase = pw::Ease::Linear;
        helper.collapseEase = pw::Ease::Linear;
        helper.expandFadeDuration = 0.25f;
        helper.collapseFadeDuration = 0.25f;
        menu.setOwnActive(true);
        return helper;
    }
    void seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one.
        for (int i = 0; i < static_cast<int>(s * 120.0f + 0.5f); ++i) world.step(FRAME);
    }
    float turn() const { return mainButton->transform().eulerAngles().z; }

    static constexpr Vec3 HOME{100.0f, 1800.0f, 0.0f};
    pw::World world;
    pw::UiButton* mainButton = nullptr;
    std::vector<pw::SceneObject*> items;
    std::vector<pw::UiImage*> images;
};

TEST_F(SettingHelperTest, StartStacksTheItemsOnTheButtonAndPutsItLast) {
    SettingHelper& helper = build();
    world.step(FRAME);
    EXPECT_EQ(mainButton->transform().siblingIndex(), 3u) << "drawn above the items";
    for (pw::SceneObject* item : items) expectClose(item->transform().position(), HOME);
    for (pw::UiImage* image : images) EXPECT_EQ(image->color.a, 0.5f) << "alpha stays the author's until a press";
    expectClose(helper.Spacing(), Vec3(0.0f, 30.0f - 1920.0f / 9.0f, 0.0f), 1e-4f);
    EXPECT_FALSE(helper.IsExpand());
}

TEST_F(SettingHelperTest, OpeningPlacesItemsOneStepApartAndFadesThemIn) {
    SettingHelper& helper = build();
    world.step(FRAME);
    mainButton->firePress();
    world.step(FRAME);
    // The press drops alpha from 0.5 to 0. One frame of a 0.25 s fade then adds only about 0.03,
    // while a fade starting from 0.5 would fail here.
    EXPECT_LT(images[0]->color.a, 0.1f) << "transparent at once, then fading in";
    seconds(0.6f);
    const float step = 30.0f - 1920.0f / 9.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item is already one step away from the button, hence i + 1. The three heights
        // come to about 1616.67, 1433.33 and 1250.
        expectClose(items[i]->transform().position(), HOME + Vec3(0.0f, step * static_cast<float>(i + 1), 0.0f));
        EXPECT_FLOAT_EQ(images[i]->color.a, 1.0f);
    }
    EXPECT_TRUE(helper.IsExpand());
    EXPECT_NEAR(std::abs(turn()), 180.0f, 0.05f);
}

TEST_F(SettingHelperTest, OffsetMovesTheFirstItemOnly) {
    build(Vec3(10.0f, 20.0f, 0.0f));
    world.step(FRAME);
    mainButton->firePress();
    seconds(0.6f);
    const float step = 30.0f - 1920.0f / 9.0f;
    // The offset is subtracted, so (10, 20) puts the first item at x 90 and y of about 1596.67.
    // The second still stands two plain steps below the button.
    expectClose(items[0]->transform().position(), HOME + Vec3(-10.0f, step - 20.0f, 0.0f));
    expectClose(items[1]->transform().position(), HOME + Vec3(0.0f, 2.0f * step, 0.0f));
}

TEST_F(SettingHelperTest, ClosingFoldsBackAndTurnsTheButtonFromZeroAgain) {
    build();
    world.step(FRAME);
    mainButton->firePress();
    seconds(0.6f);
    mainButton->firePress();
    // No frame has run since the press, so the snap from 180 to 0 happens within the press itself.
    EXPECT_NEAR(turn(), 0.0f, 0.01f) << "snapped back before turning again";
    seconds(0.1f);
    EXPECT_GT(std::abs(turn()), 1.0f);
    seconds(0.6f);
    for (std::size_t i = 0; i < items.size(); ++i) {
        expectClose(items[i]->transform().position(), HOME);
        EXPECT_FLOAT_EQ(images[i]->color.a, 0.0f);
    }
    EXPECT_NEAR(std::abs(turn()), 180.0f, 0.05f);
}

TEST_F(SettingHelperTest, ASecondPressReversesFromWhereTheItemsStand) {
    SettingHelper& helper = build();
    world.step(FRAME);
    mainButton->firePress();
    // Half of the 0.5 s movement: the third item, which travels 550 in all, has come down about
    // 275.
    seconds(0.25f);
    const Vec3 halfway = items[2]->transform().position();
    ASSERT_LT(halfway.y, HOME.y - 50.0f) << "on its way down";
    mainButton->firePress();
    // The flag flips at the press, not when the movement ends.
    EXPECT_FALSE(helper.IsExpand());
    world.step(FRAME);
    world.step(FRAME);
    const Vec3 after = items[2]->transform().position();
    EXPECT_GT(after.y, halfway.y) << "heading back up from where it stood";
    // Folding back 275 over 0.5 s is about 4.6 a frame, so two frames stay well under 20.
    EXPECT_LT(after.y, halfway.y + 20.0f) << "no jump to the open end first";
    seconds(0.6f);
    expectClose(items[2]->transform().position(), HOME);
}

} // namespace
