/*
 * Feeds malformed asset texts to the loader and checks that each comes back as an error naming the
 * file, with no objects left in the world. The texts go straight to loadText, so no asset files
 * are needed. Small helpers wrap a fragment in a template, or in a component with given fields, so
 * that a case can go wrong at one chosen depth. A last test shows that a moderately deep tree
 * still loads, so the depth limit does not refuse everything nested.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// Its fields give the cases a number, a whole number, a list and an object reference to break.
class Dial final : public Component {
public:
    float turn = 0.0f;
    int clicks = 0;
    std::vector<float> stops;
    Ref<Transform> pivot;
};

// With "[" and "]" and a depth of 3 this gives [[[]]].
std::string nested(const char* open, const char* close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Each level of the tree adds two levels of JSON nesting, an object and its list of children. The
// innermost object has an empty list, so the text is well formed at any depth and only the depth
// can be refused.
std::string deepChildren(int depth) {
    std::string text = R"({"kind": "template", "root": )";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

std::string templateWith(const std::string& root) { return R"({"kind": "template", "root": )" + root + "}"; }
std::string dialWith(const std::string& fields) {
    return templateWith(R"({"name": "D", "components": [{"type": "Dial", "fields": )" + fields + "}]}");
}

TEST(AssetFilesBrokenInputTest, EveryBrokenInputIsAnErrorNamingTheFile) {
    // The type must be known before the cases run, or those with bad field values would fail on
    // the component type and never reach the field.
    ComponentTypes::global()
        .add<Dial>("Dial")
        .field("turn", &Dial::turn)
        .field("clicks", &Dial::clicks)
        .field("stops", &Dial::stops)
        .field("pivot", &Dial::pivot);
    // The numbers fail at different limits: 1e39 fits a double but not a float, 1e400 does not fit
    // a double either, and 4294967296 is 2 to the power 32, too large for a 32-bit int.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", R"({"kind": "template", "root": {"name": "R", "children": [)"},
        {"truncated string", R"({"kind": "templ)"},
        {"not an object", R"(["template"])"},
        {"no kind", R"({"root": {"name": "R"}})"},
        {"kind not a text", R"({"kind": 3})"},
        {"unknown kind", R"({"kind": "nonsense"})"},
        {"root not an object", templateWith("[]")},
        {"no root", R"({"kind": "template"})"},
        {"roots not a list", R"({"kind": "scene", "roots": {"name": "R"}})"},
        {"scene root without name", R"({"kind": "scene", "roots": [{}]})"},
        {"root a number", R"({"kind": "scene", "roots": [7]})"},
        {"name a number", templateWith(R"({"name": 5})")},
        {"empty name", templateWith(R"({"name": ""})")},
        {"empty tag", templateWith(R"({"name": "R", "tag": ""})")},
        {"active a text", templateWith(R"({"name": "R", "active": "yes"})")},
        {"layer negative", templateWith(R"({"name": "R", "layer": -1})")},
        {"layer huge", templateWith(R"({"name": "R", "layer": 99999999999999999999999})")},
        {"position huge", templateWith(R"({"name": "R", "position": [1e39, 0, 0]})")},
        {"position overflow", templateWith(R"({"name": "R", "position": [1e400, 0, 0]})")},
        {"scale of texts", templateWith(R"({"name": "R", "scale": ["1", "1", "1"]})")},
        {"rotation of 5", templateWith(R"({"name": "R", "rotation": [0, 0, 0, 1, 0]})")},
        {"components not a list", templateWith(R"({"name": "R", "components": {}})")},
        {"component not an object", templateWith(R"({"name": "R", "components": ["Dial"]})")},
        {"component without type", templateWith(R"({"name": "R", "components": [{}]})")},
        {"component unknown key", templateWith(R"({"name": "R", "components": [{"type": "Dial", "on": true}]})")},
        {"fields a list", dialWith("[]")},
        {"field huge float", dialWith(R"({"turn": 1e300})")},
        {"field huge int", dialWith(R"({"clicks": 4294967296})")},
        {"field wrong list item", dialWith(R"({"stops": [1, "2"]})")},
        {"list item huge", dialWith(R"({"stops": [1, 1e39]})")},
        {"reference to nothing", dialWith(R"({"pivot": "a/b/c"})")},
        {"children not a list", templateWith(R"({"name": "R", "children": "A"})")},
        {"deep arrays", nested("[", "]", 100000)},
        {"deep objects", R"({"kind": "template", "root": )" + nested("{\"a\":", "}", 100000) + "}"},
        {"deep field value", dialWith(R"({"stops": )" + nested("[", "]", 50000) + "}")},
        {"deep tree", deepChildren(150)},
        {"control bytes", std::string("{\"kind\": \"template\", \"root\": {\"name\": \"\x01\0\xff\"}}", 40)},
    };
    World world;
    AssetFiles files(world, "/nonexistent-assets");
    for (const auto& [what, text] : cases) {
        Result<std::shared_ptr<Asset>> loaded = files.loadText("templates/broken.json", text);
        ASSERT_FALSE(loaded) << what;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The bracket is left open because an object or field may follow the file name.
        EXPECT_EQ(loaded.error().rfind("assets: [templates/broken.json", 0), 0u) << what << ": " << loaded.error();
    }
    // Counted after all the cases, so objects left behind by any one of them would show here.
    std::size_t left = 0;
    world.forEachObject([&left](SceneObject&) { ++left; }, true);
    EXPECT_EQ(left, 0u);
}

TEST(AssetFilesBrokenInputTest, TreesWithinTheNestingLimitLoad) {
    World world;
    AssetFiles files(world, "/nonexistent-assets");
    // 60 levels must load where 150 are refused in the test above, so the limit has to stay
    // between the two.
    Result<std::shared_ptr<Asset>> loaded = files.loadText("templates/deep.json", deepChildren(60));
    EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error());
}

} // namespace
} // namespace pw
