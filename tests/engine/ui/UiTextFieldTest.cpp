/*
 * Drives a text field through the world's input and reads back its text, label, focus and commits.
 * Editing takes one of two paths. With no platform set, the field edits by itself and shows the
 * caret in its label; with a FakeEntry set, the platform's field holds the text, and the interface
 * field collects edits and commits from it during a step. The fixture's helpers step the world
 * after each input they feed, so a test can read the outcome right after the call.
 */
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/platform/TextEntry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pw {
namespace {

constexpr float FRAME = 1.0f / 120.0f;

struct Commits {
    void commit() { ++count; }
    int count = 0;
};

// A platform field that records what the interface field asks of it, as the page's would.
struct FakeEntry final : TextEntryPlatform {
    void open(const TextEntryBox& b, const std::string& text) override {
        box = b;
        // Among the fake's methods this alone writes value, so cleaned text found there has come
        // through another open().
        value = text;
        isOpenNow = true;
        ++opens;
    }
    void place(const TextEntryBox& b) override { box = b; }
    void close() override { isOpenNow = false; }
    bool isOpen() const override { return isOpenNow; }
    // Hands an edit out once and clears it, so the next frame does not apply it again; takeCommit
    // works the same way.
    std::optional<std::string> takeEdit() override { return std::exchange(edit, std::nullopt); }
    bool takeCommit() override { return std::exchange(commit, false); }

    TextEntryBox box;
    std::string value;
    std::optional<std::string> edit;
    bool commit = false;
    bool isOpenNow = false;
    int opens = 0;
};

// A field of 400 x 100 pixels centred at (500, 500) on a reference-sized screen, fed through the
// world's input as a window feeds it.
class UiTextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setScreenSize({1080, 1920});
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<UiCanvas>();
        SceneObject& o = world.createObject("Field", &canvas.transform());
        UiRect& r = o.addComponent<UiRect>();
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta({400, 100});
        r.setAnchoredPosition({500, 500});
        o.addComponent<UiImage>();
        o.addComponent<UiButton>();
        label = &o.addComponent<UiLabel>();
        label->fontSize = 40.0f;
        field = &o.addComponent<UiTextField>();
        field->maxLength = 8;
        field->placeholder = "Code";
        field->caretBlinkSeconds = 0.0f;  // always drawn, so the label can be read
        field->addCommitHandler(UiTextField::Handler::bind<&Commits::commit>(commits));
        // One frame runs before a test reads anything, which gives the label time to take the
        // placeholder.
        step();
    }
    void step() { world.step(FRAME); }
    void tap(Vec2 at) {
        world.input().setPointerPosition(at);
        world.input().pointerDown();
        step();
        world.input().pointerUp();
        step();
    }
    void press(Key key) {
        world.input().keyDown(key);
        step();
        world.input().keyUp(key);
        step();
    }
    // Feeds characters, while press() feeds a key; a key press by itself adds no letter to the
    // text.
    void type(const std::string& text) {
        world.input().typeText(text);
        step();
    }

    World world;
    UiLabel* label = nullptr;
    UiTextField* field = nullptr;
    Commits commits;
};

TEST_F(UiTextFieldTest, ATapFocusesTypingEditsAndEnterCommits) {
    EXPECT_EQ(label->text, "Code") << "the placeholder while empty";
    type("ignored");
    EXPECT_EQ(field->text(), "") << "typing reaches no field that is not focused";
    tap({500, 500});
    ASSERT_TRUE(field->focused());
    // The line break is dropped and commits nothing: the single commit counted below comes from
    // the Enter key.
    type("BAbc\n");
    EXPECT_TRUE(world.input().typing()) << "keys are letters now, not shortcuts";
    EXPECT_EQ(label->text, "BAbc|");
    world.input().keyDown(Key::Backspace);
    step();
    // The key going down took the c; the repeat takes the b.
    world.input().keyRepeat(Key::Backspace);
    step();
    world.input().keyUp(Key::Backspace);
    EXPECT_EQ(field->text(), "BA") << "a held key repeats";
    press(Key::Left);
    type("x");
    EXPECT_EQ(label->text, "Bx|A");
    // Three characters are held, so five of these nine fit under the limit of 8, and they go in at
    // the caret, before the A.
    type("123456789");
    EXPECT_EQ(field->text(), "Bx12345A") << "at most maxLength characters";
    press(Key::Enter);
    EXPECT_EQ(commits.count, 1);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(label->text, "Bx12345A");
    step();
    EXPECT_FALSE(world.input().typing());
}

TEST_F(UiTextFieldTest, APressElsewhereOrEscapeLetsTheKeyboardGo) {
    tap({500, 500});
    type("ab");
    tap({900, 1500});
    EXPECT_FALSE(field->focused());
    type("cd");
    EXPECT_EQ(field->text(), "ab");
    tap({500, 500});
    press(Key::Escape);
    EXPECT_FALSE(field->focused());
    // The count covers both ways out, so the press elsewhere did not commit either.
    EXPECT_EQ(commits.count, 0) << "escape leaves without committing";
}

TEST_F(UiTextFieldTest, CtrlVPastesTheClipboardAtTheCaret) {
    world.system<ClipboardAccess>().copy("XY\nZ");
    tap({500, 500});
    type("ab");
    // Puts the caret between a and b, where the paste has to land.
    press(Key::Left);
    world.input().keyDown(Key::LeftControl);
    press(Key::V);
    world.input().keyUp(Key::LeftControl);
    step();
    EXPECT_EQ(field->text(), "aXYZb") << "the line break of the paste is dropped";
}

TEST_F(UiTextFieldTest, APlatformFieldEditsInItsPlaceAndItsTextIsCheckedAgain) {
    auto entry = std::make_shared<FakeEntry>();
    // Set before the tap, because taking the focus is what opens the platform's field.
    world.system<TextEntryAccess>().setPlatform(entry);
    field->setText("ab");
    tap({500, 500});
    ASSERT_TRUE(entry->isOpenNow);
    EXPECT_EQ(entry->value, "ab");
    EXPECT_EQ(entry->box.maxCharacters, 8u);
    // The box is given by its lower-left corner in pixels: 500 - 200 and 500 - 50.
    EXPECT_FLOAT_EQ(entry->box.pixels.x, 300.0f);
    EXPECT_FLOAT_EQ(entry->box.pixels.y, 450.0f);
    EXPECT_FLOAT_EQ(entry->box.pixels.width, 400.0f);
    EXPECT_FLOAT_EQ(entry->box.fontPixels, 40.0f);
    type("typed");
    EXPECT_EQ(field->text(), "ab") << "the platform's field is where the text is edited";
    // The literal is split because the letters after \x1b would otherwise be read as more hex
    // digits. The control character has to go before the text is cut: cutting to 8 first would
    // leave seven letters instead of a to h.
    entry->edit = "a\x1b" "bcdefghijk";
    step();
    EXPECT_EQ(field->text(), "abcdefgh");
    EXPECT_EQ(entry->value, "abcdefgh") << "the cleaned text goes back to the page's field";
    entry->commit = true;
    step();
    EXPECT_EQ(commits.count, 1);
    EXPECT_FALSE(entry->isOpenNow);
    tap({500, 500});
    entry->close();  // the player put the keyboard away
    step();
    // The field finds the platform's field closed during the step and gives up its own focus.
    EXPECT_FALSE(field->focused());
}

TEST_F(UiTextFieldTest, ASecondFieldTakesTheFocusAndAHiddenFieldGivesItUp) {
    SceneObject& other = world.createObject("Other", field->object().transform().parent());
    other.addComponent<UiRect>();
    other.addComponent<UiButton>();
    auto& second = other.addComponent<UiTextField>();
    tap({500, 500});
    // The focus changes hands at once: both fields are checked without a step in between.
    second.Focus();
    EXPECT_FALSE(field->focused());
    EXPECT_TRUE(second.focused());
    other.setOwnActive(false);
    // Hiding the object drops the focus at once too, while the input's typing state is read after
    // a further step.
    EXPECT_FALSE(second.focused());
    step();
    EXPECT_FALSE(world.input().typing());
}

} // namespace
} // namespace pw
