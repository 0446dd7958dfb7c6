/*
 * Checks how JSON files under an assets folder become templates, scenes, data assets and kinds
 * added by the program, and what is reported when they cannot. The fixture registers its own
 * types, makes a temporary folder and installs the loader into a world; tests write files there
 * and ask the world for them by path or scene name. References between files load their targets
 * through the same store, so one path gives one shared object. Failed loads must leave neither an
 * asset in the store nor an object in the world.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/assets/AssetKinds.h"
#include "engine/assets/DataTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pw {
namespace {

namespace fs = std::filesystem;

class Course final : public DataAsset {
public:
    // Refers to another file: the JSON gives a path, and the loader fills in the loaded template.
    std::shared_ptr<const Template> levelPrefab;
    int gold = 0;
    // A default other than zero, so a test can tell a field left out of the file from one that was
    // cleared.
    int time = 60;
};

class CourseList final : public DataAsset {
public:
    std::vector<std::shared_ptr<Course>> courses;
};

// Counts the Probes whose creation hook has run. It is shared by the whole program, so SetUp sets
// it back to 0.
int g_created = 0;

// Has one field for each way a file can fill it: a plain number, a path to an object in the same
// tree, and paths to a template file and a data file.
class Probe final : public Component {
public:
    float speed = 1.0f;
    Ref<Transform> target;
    std::shared_ptr<const Template> spawn;
    std::shared_ptr<Course> course;

protected:
    // Loading a template must not get as far as this hook; only a real build may.
    void whenCreated() override { ++g_created; }
};

class Note final : public Asset {
public:
    std::string text;
};

// Makes the types known under the names used in the files. SetUp runs it for each test against the
// same global tables, so registering a name again has to work.
void registerTypes() {
    ComponentTypes::global()
        .add<Probe>("Probe")
        .field("speed", &Probe::speed)
        .field("target", &Probe::target)
        .field("spawn", &Probe::spawn)
        .field("course", &Probe::course);
    DataTypes::global()
        .add<Course>("Course")
        .field("levelPrefab", &Course::levelPrefab)
        .field("gold", &Course::gold)
        .field("time", &Course::time);
    DataTypes::global().add<CourseList>("CourseList").field("courses", &CourseList::courses);
    registerAssetKind("note", assetKindOf([](const AssetFile& file) -> Result<std::shared_ptr<Note>> {
        auto note = std::make_shared<Note>();
        // The document arrives without its "kind" entry: a note with "kind" and "text" passes as
        // having one member.
        if (file.document.size() != 1) return Error{"expected only a text"};
        // A document whose single member is not "text" hands the codec a null JSON value. The
        // codec returns an error only on failure, and its text gets the field's name in front.
        if (FieldError e = FieldCodec<std::string>::read(file.document.value("text", Json()), note->text, file.context))
            return Error{"text: " + *e};
        return note;
    }));
}

class AssetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        g_created = 0;
        temp = std::make_unique<pw::test::TempFolder>("posewise-assets");
        root = temp->path();
        fs::create_directories(root / "assets");
        // The folder has to be there first. Installing connects the loader to the world, so
        // world.assets() and loadSceneNow read from it.
        files = AssetFiles::install(world, root / "assets");
        Log::clear();
    }
    void TearDown() override { temp.reset(); }

    // Writes a file below the assets folder, making folders as needed and replacing earlier
    // content. The path is not checked, which lets one test place a file outside with "../". The
    // temporary stream closes before the function returns, so the text is on disk for the next
    // load.
    void write(const std::string& assetPath, const std::string& text) {
        const fs::path file = root / "assets" / assetPath;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Expects the load to fail and hands back the message it gave.
    std::string loadError(const std::string& assetPath) {
        std::string error;
        EXPECT_EQ(world.assets().get(assetPath, error), nullptr) << assetPath;
        return error;
    }
    // Counts the world's objects, to show that loading a template or a failed load left none
    // behind.
    std::size_t objectCount() {
        std::size_t n = 0;
        world.forEachObject([&n](SceneObject&) { ++n; }, true);
        return n;
    }

    std::unique_ptr<pw::test::TempFolder> temp;
    fs::path root;
    World world;
    std::shared_ptr<AssetFiles> files;
};

TEST_F(AssetFilesTest, TemplateFileBecomesATemplateWithPlacementComponentsAndChildren) {
    // A rotation of three numbers is angles in degrees, one of four is a quaternion with w last.
    // Arm's [0, 0, 0, 2] has length 2 and becomes the identity when normalised. The target path
    // "Arm/Hand" starts below the template's root and does not name the root itself.
    write("templates/rig.json", R"({
        "kind": "template",
        "root": {
            "layer": 5, "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
            "components": [{"type": "Probe", "enabled": false, "fields": {"speed": 4.5, "target": "Arm/Hand"}}],
            "children": [{"name": "Arm", "active": false, "rotation": [0, 0, 0, 2],
                          "children": [{"name": "Hand"}]}]
        }
    })");
    std::string error;
    auto rig = world.assets().get<Template>("templates/rig.json", error);
    ASSERT_TRUE(rig) << error;
    EXPECT_EQ(rig->name, "rig");
    EXPECT_EQ(rig->root.name, "rig");  // a template root without a name takes the file's
    EXPECT_EQ(rig->root.layer, 5);
    EXPECT_TRUE(Quat::approxEqual(rig->root.rotation, Quat::euler(0, 90, 0)));
    ASSERT_EQ(rig->root.children.size(), 1u);
    EXPECT_FALSE(rig->root.children[0].active);
    EXPECT_TRUE(Quat::approxEqual(rig->root.children[0].rotation, Quat::identity()));  // normalised
    EXPECT_EQ(objectCount(), 0u);  // the test build at load leaves nothing behind and creates nothing
    EXPECT_EQ(g_created, 0);

    Result<SceneObject*> built = instantiate(world, *rig);
    ASSERT_TRUE(built) << built.error();
    Probe* probe = (*built)->component<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->ownEnabled());
    EXPECT_FLOAT_EQ(probe->speed, 4.5f);
    // The reference must lead to the Hand of this built copy.
    EXPECT_EQ(probe->target.get(), &(*built)->transform().find("Arm/Hand")->object().transform());
    EXPECT_EQ((*built)->tag(), "Player");
}

TEST_F(AssetFilesTest, SceneLoadsByNameAndReferencesResolveInsideIt) {
    // The name "main" stands for scenes/main.json. A scene may have several roots, so a path in it
    // begins with the root's name: "Level/Spot", unlike in a template.
    write("scenes/main.json", R"({"kind": "scene", "roots": [
        {"name": "Camera", "tag": "MainCamera"},
        {"name": "Level", "components": [{"type": "Probe", "fields": {"target": "Level/Spot"}}],
         "children": [{"name": "Spot", "position": [0, 1, 0]}]}
    ]})");
    ASSERT_TRUE(world.loadSceneNow("main"));
    EXPECT_EQ(world.activeScene().rootCount(), 2u);
    Probe* probe = world.findFirst<Probe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(probe->target);
    EXPECT_EQ(probe->target->object().name(), "Spot");
    // The scene holds one Probe, and loading it creates that Probe for real, so the hook ran once.
    EXPECT_EQ(g_created, 1);

    // Loading the scene again reads nothing new: the parsed scene is kept.
    write("scenes/main.json", "broken now");
    // The file no longer holds valid JSON, so this succeeds only from the scene kept in memory.
    EXPECT_TRUE(world.loadSceneNow("main"));
    EXPECT_EQ(world.activeScene().rootCount(), 2u);
}

TEST_F(AssetFilesTest, WrongFieldTypeFailsWithFileObjectPathAndField) {
    // The same children go into a scene and a template, so both must report the same object path.
    // The text leaves its root object open; the two calls below add the closing brackets that each
    // kind needs.
    const char* tree = R"("components": [], "children": [{"name": "Arm", "children": [{"name": "Hand",
        "components": [{"type": "Probe", "fields": {"speed": "fast"}}]}]}])";
    write("scenes/bad.json", std::string(R"({"kind": "scene", "roots": [{"name": "Rig", )") + tree + "}]}");
    write("templates/bad.json", std::string(R"({"kind": "template", "root": {"name": "Rig", )") + tree + "}}");

    EXPECT_FALSE(world.loadSceneNow("bad"));
    // loadSceneNow returns only false, so its reason is looked up in the log; a failed get hands
    // the reason to its caller.
    EXPECT_TRUE(Log::contains(
        R"(assets: [scenes/bad.json, object "Rig/Arm/Hand", field "Probe.speed"] expected a number, got a text)"));
    EXPECT_EQ(world.activeScene().rootCount(), 0u);

    // A template fails when it is loaded, not when it is first built.
    EXPECT_EQ(loadError("templates/bad.json"),
              R"(assets: [templates/bad.json, object "Rig/Arm/Hand", field "Probe.speed"] expected a number, got a text)");
    // A failed template must not stay in the store, where a later request would find it.
    EXPECT_FALSE(world.assets().has("templates/bad.json"));
    EXPECT_EQ(objectCount(), 0u);
    EXPECT_EQ(g_created, 0);
}

TEST_F(AssetFilesTest, StructureErrorsNameFileObjectAndField) {
    struct Case {
        const char* root;
        const char* message;
    };
    // The messages show how an object is named: by its path of names, by index such as
    // "children[1]" when it has no name, and as "root" when the root's own name is refused. A
    // component is "components[0]" while its type is unknown; after that its fields go by the
    // type, as in "Probe.sped".
    const Case cases[] = {
        {R"({"name": "R", "components": [{"type": "Missing"}]})",
         R"([templates/t.json, object "R", field "components[0].type"] unknown component type "Missing")"},
        {R"({"name": "R", "colour": 1})", R"([templates/t.json, object "R", field "colour"] unknown key)"},
        {R"({"name": "R", "children": [{"name": "A"}, {"layer": 1}]})",
         R"([templates/t.json, object "R/children[1]", field "name"] missing)"},
        {R"({"name": "R", "children": [{"name": "A", "position": [1, 2]}]})",
         R"([templates/t.json, object "R/A", field "position"] expected a list of 3 numbers, got a list)"},
        {R"({"name": "R", "rotation": [0, 0, 0, 0]})",
         R"([templates/t.json, object "R", field "rotation"] a rotation cannot be all zero)"},
        {R"({"name": "R", "layer": 32})", R"([templates/t.json, object "R", field "layer"] expected a layer from 0 to 31)"},
        {R"({"name": "R/S"})", R"([templates/t.json, object "root", field "name"] a name cannot contain "/")"},
        {R"({"name": "R", "components": [{"type": "Probe", "fields": {"sped": 1}}]})",
         R"([templates/t.json, object "R", field "Probe.sped"] no field of that name)"},
        {R"({"name": "R", "components": [{"type": "Probe", "fields": {"target": "Nowhere"}}]})",
         R"([templates/t.json, object "R", field "Probe.target"] no object at path "Nowhere")"},
    };
    for (const Case& c : cases) {
        // loadText takes the content directly, so no file is written; the path appears in the
        // message. Each case supplies only the root, and the template around it is added here.
        Result<std::shared_ptr<Asset>> loaded =
            files->loadText("templates/t.json", std::string(R"({"kind": "template", "root": )") + c.root + "}");
        ASSERT_FALSE(loaded) << c.root;
        EXPECT_EQ(loaded.error(), std::string("assets: ") + c.message);
    }
}

TEST_F(AssetFilesTest, PathsThatLeaveTheAssetsFolderAreRefusedBeforeAnythingIsOpened) {
    // A valid template right outside the assets folder: reaching it would be the fault.
    std::ofstream(root / "outside.json") << R"({"kind": "template", "root": {"name": "Outside"}})";
    // The second path climbs from templates to assets to the folder above, where outside.json
    // really lies. The drive letter and backslash forms must be refused on systems where they are
    // ordinary file names too, and "." is the folder itself.
    for (const std::string& path : std::vector<std::string>{"../outside.json", "templates/../../outside.json", "/etc/passwd",
                                   (root / "outside.json").string(), "C:/outside.json", "..\\outside.json", "."}) {
        SCOPED_TRACE(path);
        EXPECT_NE(loadError(path).find("assets: ["), std::string::npos);
    }
    write("templates/t.json", R"({"kind": "template", "root": {"name": "T",
        "components": [{"type": "Probe", "fields": {"spawn": "../outside.json"}}]}})");
    // A path inside a field obeys the same rule. The inner message is set behind the file, object
    // and field that asked for it.
    EXPECT_NE(loadError("templates/t.json").find(R"(field "Probe.spawn"] assets: [../outside.json] the path)"),
              std::string::npos);
    // This lands beside the assets folder, exactly where scenes/../../escape.json leads. It is a
    // valid scene, so the rule on names is what has to stop it.
    write("../escape.json", R"({"kind": "scene", "roots": []})");
    EXPECT_FALSE(world.loadSceneNow("../../escape"));
    EXPECT_TRUE(Log::contains("a scene name is a file name inside scenes/"));
}

TEST_F(AssetFilesTest, DataAssetIsLoadedOnceAndSharedByReference) {
    write("templates/level1.json", R"({"kind": "template", "root": {"name": "Level1"}})");
    write("data/level1.json",
          R"({"kind": "data", "type": "Course", "fields": {"levelPrefab": "templates/level1.json", "gold": 7}})");
    // Both entries mean the same file. Paths are normalised before the lookup, so
    // "./data/../data/level1.json" and the scene's "data//level1.json" both find data/level1.json.
    write("data/levels.json", R"({"kind": "data", "type": "CourseList",
        "fields": {"courses": ["data/level1.json", "./data/../data/level1.json"]}})");
    write("scenes/main.json", R"({"kind": "scene", "roots": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"course": "data/level1.json"}}]},
        {"name": "B", "components": [{"type": "Probe", "fields": {"course": "data//level1.json"}}]}]})");
    std::string error;
    auto list = world.assets().get<CourseList>("data/levels.json", error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->courses.size(), 2u);
    // Compares the pointers: there is one Course object, not two with equal content.
    EXPECT_EQ(list->courses[0], list->courses[1]);
    EXPECT_EQ(list->courses[0]->gold, 7);
    EXPECT_EQ(list->courses[0]->time, 60);  // fields left out keep their defaults
    EXPECT_EQ(list->courses[0]->levelPrefab->name, "level1");

    ASSERT_TRUE(world.loadSceneNow("main"));
    const auto probes = world.findAll<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // The scene is loaded after the list, yet its Probes get the very Course that the list already
    // holds.
    EXPECT_EQ(probes[0]->course, list->courses[0]);
    EXPECT_EQ(probes[1]->course, list->courses[0]);
    // Shared, not copied: a change made through one holder is seen by all.
    probes[0]->course->gold = 9;
    EXPECT_EQ(list->courses[1]->gold, 9);
}

TEST_F(AssetFilesTest, DataFileErrorsNameFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first five faults lie in the type or its fields, the last two in the file's own keys. In
    // the fourth the key is unknown to Course; in the fifth the path is good but leads to a Course
    // where a template is needed.
    const Case cases[] = {
        {R"({"kind": "data", "type": "Nope"})", R"([data/d.json, field "type"] unknown data type "Nope")"},
        {R"({"kind": "data"})", R"([data/d.json, field "type"] missing)"},
        {R"({"kind": "data", "type": "Course", "fields": {"gold": 1.5}})",
         R"([data/d.json, field "Course.gold"] expected a whole number, got a number)"},
        {R"({"kind": "data", "type": "Course", "fields": {"colour": 1}})",
         R"([data/d.json, field "Course.colour"] no field of that name)"},
        {R"({"kind": "data", "type": "Course", "fields": {"levelPrefab": "data/other.json"}})",
         R"([data/d.json, field "Course.levelPrefab"] the asset "data/other.json" is not of the needed kind)"},
        {R"({"kind": "data", "type": "Course", "extra": true})", R"([data/d.json, field "extra"] unknown key)"},
        // The list of kinds that follows depends on what the program registered.
        {R"({"kind": "hologram"})", R"([data/d.json, field "kind"] unknown kind "hologram" (one of: template, scene, data)"},
    };
    // Has to exist and load, or the case that refers to it would fail for a missing file instead
    // of a wrong kind.
    write("data/other.json", R"({"kind": "data", "type": "Course"})");
    for (const Case& c : cases) {
        // Each case reuses one path. That works because a failed load is not kept, so the new text
        // is read every time.
        write("data/d.json", c.text);
        const std::string expected = std::string("assets: ") + c.message;
        const std::string error = loadError("data/d.json");
        if (std::string_view(c.text).find("hologram") != std::string_view::npos) {
            // Compares only the beginning, as long as the expected text; the other cases must
            // match to the last character.
            EXPECT_EQ(error.substr(0, expected.size()), expected);
        } else {
            EXPECT_EQ(error, expected) << c.text;
        }
    }
}

TEST_F(AssetFilesTest, ReferenceLoopsAreRefusedAndLeaveNothingCached) {
    // The loop runs from a.json through Probe.course to b.json, and through levelPrefab back to
    // a.json, which is still being loaded at that point.
    write("templates/a.json", R"({"kind": "template", "root": {"name": "A",
        "components": [{"type": "Probe", "fields": {"course": "data/b.json"}}]}})");
    write("data/b.json", R"({"kind": "data", "type": "Course", "fields": {"levelPrefab": "templates/a.json"}})");
    const std::string error = loadError("templates/a.json");
    // The message starts at the file that was asked for and works inward, so a reader can follow
    // the chain of references.
    EXPECT_EQ(error.rfind(R"(assets: [templates/a.json, object "A", field "Probe.course"] assets: [data/b.json, )", 0), 0u)
        << error;
    EXPECT_NE(error.find("must not form a loop"), std::string::npos);
    EXPECT_FALSE(world.assets().has("templates/a.json"));
    // b.json was loaded only on behalf of a.json and must not remain half filled.
    EXPECT_FALSE(world.assets().has("data/b.json"));
    EXPECT_EQ(objectCount(), 0u);
}

TEST_F(AssetFilesTest, RegisteredKindsBuildTheirOwnAssets) {
    write("notes/hello.json", R"({"kind": "note", "text": "hi"})");
    write("notes/bad.json", R"({"kind": "note", "text": 3})");
    std::string error;
    auto note = world.assets().get<Note>("notes/hello.json", error);
    ASSERT_TRUE(note) << error;
    EXPECT_EQ(note->text, "hi");
    // The function that builds a note never sets its path; the loader does so afterwards.
    EXPECT_EQ(note->assetPath, "notes/hello.json");
    // The loader adds the file in front, the note's function adds "text: ", and the codec supplies
    // the rest.
    EXPECT_EQ(loadError("notes/bad.json"), "assets: [notes/bad.json] text: expected a text, got a number");
}

} // namespace
} // namespace pw
