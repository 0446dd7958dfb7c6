/*
 * Shows how a button's press list in an asset file becomes calls on components. The suite
 * registers Lamp and its operations by name; loading a template or scene then resolves the
 * "onPress" entries, each an object path, a component type and an operation, and a press runs them
 * before the handlers added by code. A name that does not resolve fails the load with an error
 * that gives the file, object and field, so a bad list is found before any press.
 */
#include "engine/assets/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pw {
namespace {

// Counts its calls in lit instead of keeping an on/off state, so two entries of the same operation
// can be told from one.
class Lamp final : public Component {
public:
    void switchOn() { ++lit; }
    void dim() { --lit; }
    int lit = 0;
};

class UiButtonPressListTest : public ::testing::Test {
protected:
    // Done once for the suite because the registry is global. The order of the two operations
    // shows in the error text, "it has: SwitchOn, Dim".
    static void SetUpTestSuite() {
        registerUiComponents();
        ComponentTypes::global().add<Lamp>("Lamp");
        ComponentTypes::global().operation<Lamp>("SwitchOn", &Lamp::switchOn);
        ComponentTypes::global().operation<Lamp>("Dim", &Lamp::dim);
    }
    // A template: a root with a lamp and a child button whose press list is `onPress`.
    static std::string withPressList(const std::string& onPress) {
        // onPress goes into the JSON as it is, so a case can pass a value that is not a list.
        return R"({"kind": "template", "root": {"name": "Room", "components": [{"type": "Lamp"}], "children": [
            {"name": "Switch", "components": [{"type": "UiButton", "fields": {"onPress": )" +
               onPress + "}}]}]}}";
    }

    World world;
    // Declared after world because it is built from it. The tests hand templates over as text, so
    // this folder need not exist.
    AssetFiles files{world, "/nonexistent-assets"};
};

TEST_F(UiButtonPressListTest, ANamedOperationRunsAtEveryPressBeforeTheHandlersOfCode) {
    auto loaded = files.loadText("templates/room.json", withPressList(R"([
        {"object": "", "component": "Lamp", "operation": "SwitchOn"},
        {"object": "", "component": "Lamp", "operation": "SwitchOn"}])"));
    ASSERT_TRUE(loaded) << loaded.error();
    auto made = instantiate(world, dynamic_cast<const Template&>(**loaded));
    ASSERT_TRUE(made) << made.error();
    Lamp& lamp = *(*made)->component<Lamp>();
    UiButton& button = *(*made)->transform().child(0).object().component<UiButton>();
    // No press can give -1, so it would show that the handler never ran.
    int seenByCode = -1;
    struct Watcher {
        Lamp* lamp;
        int* seen;
        void look() { *seen = lamp->lit; }
    } watcher{&lamp, &seenByCode};
    button.addPressHandler(UiButton::PressHandler::bind<&Watcher::look>(watcher));

    button.firePress();
    EXPECT_EQ(lamp.lit, 2) << "each entry of the list is one call";
    EXPECT_EQ(seenByCode, 2) << "the file's operations run first";
    EXPECT_EQ(button.boundOperations().front(), ": Lamp.SwitchOn");

    button.removePressHandler(UiButton::PressHandler::bind<&Watcher::look>(watcher));
    world.destroy(lamp);
    // The step lets the destruction take effect before the second press.
    world.step(1.0f / 120.0f);
    button.firePress();  // the lamp is gone: nothing to call, nothing to crash
}

TEST_F(UiButtonPressListTest, ANameThatResolvesToNothingFailsTheLoadWithOneLine) {
    struct Case {
        const char* what;
        std::string list;
        std::string says;
    };
    const Case cases[] = {
        {"no such operation", R"([{"object": "", "component": "Lamp", "operation": "Explode"}])",
         R"(no operation "Explode" on Lamp (it has: SwitchOn, Dim))"},
        {"no such object", R"([{"object": "Attic", "component": "Lamp", "operation": "SwitchOn"}])", R"(no object at path "Attic")"},
        {"no such component on it", R"([{"object": "Switch", "component": "Lamp", "operation": "SwitchOn"}])",
         "has no Lamp"},
        {"an unknown type", R"([{"object": "", "component": "Heater", "operation": "SwitchOn"}])",
         R"(unknown component type "Heater")"},
        {"an unknown member", R"([{"object": "", "component": "Lamp", "operation": "SwitchOn", "when": 1}])",
         R"(unknown member "when")"},
        {"not a list", R"("SwitchOn")", "expected a list"},
    };
    for (const Case& c : cases) {
        auto loaded = files.loadText("templates/room.json", withPressList(c.list));
        ASSERT_FALSE(loaded) << c.what;
        const std::string& error = loaded.error();
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        EXPECT_NE(error.find("assets: [templates/room.json, object \"Room/Switch\", field \"UiButton.onPress\"]"),
                  std::string::npos)
            << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(UiButtonPressListTest, ASceneFileWithAMissingOperationDoesNotLoad) {
    // mkdtemp writes the folder's real name over the X's, so the text must be writable and is read
    // only after the call.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "press-list-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "scenes");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // scene is loaded. The Lamp object is valid and comes first, which makes its absence at the
    // end telling.
    std::ofstream(folder / "scenes" / "Hall.json") << R"({"kind": "scene", "roots": [
        {"name": "Lamp", "components": [{"type": "Lamp"}]},
        {"name": "Switch", "components": [{"type": "UiButton", "fields": {"onPress": [
            {"object": "Lamp", "component": "Lamp", "operation": "Blink"}]}}]}]})";
    AssetFiles::install(world, folder);
    Log::clear();
    EXPECT_FALSE(world.loadSceneNow("Hall"));
    bool named = false;
    for (const auto& line : Log::lines()) {
        named = named || line.text.find("scenes/Hall.json, object \"Switch\", field \"UiButton.onPress\"] [0]: no "
                                        "operation \"Blink\" on Lamp") != std::string::npos;
    }
    // EXPECT lets the test run on to the removal of its folder.
    EXPECT_TRUE(named);
    EXPECT_EQ(world.findObject("Lamp"), nullptr) << "nothing of the scene is left half-built";
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pw
