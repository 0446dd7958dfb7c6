/*
 * Builds object trees from templates and checks that the JSON fields arrive in the components with
 * the right types and references. Pointer has one field of each kind under test and is registered
 * by name, which is how a template finds it; its hooks write into g_steps so that the order of the
 * build can be checked. rigTemplate() supplies a small valid tree that most tests use as it is or
 * change in one place.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pw {
namespace {

enum class Mood { Calm, Angry };

} // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed before it and opened again after it. The table gives the texts by which JSON names each
// value.
template <>
struct EnumNames<Mood> {
    static constexpr std::pair<std::string_view, Mood> values[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
};

namespace {

// Global because the hooks of every Pointer write here; SetUp empties it before each test.
std::vector<std::string> g_steps;

class Pointer : public Component {
public:
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vec3 offset{};
    Color tint{};
    std::vector<int> numbers;
    Ref<Transform> target;
    Ref<Pointer> peer;
    std::shared_ptr<const Template> spawn;

protected:
    // Notes whether target is already set, which shows that fields and references were filled in
    // before validation.
    void editorValidate() override { g_steps.push_back("validate:" + object().name() + ":" + (target ? "target" : "none")); }
    void whenCreated() override { g_steps.push_back("created:" + object().name()); }
};

// The registry is global and SetUp calls this before each test, so the same name is added again
// within one run.
void registerPointer() {
    ComponentTypes::global()
        .add<Pointer>("Pointer")
        .field("speed", &Pointer::speed)
        .field("count", &Pointer::count)
        .field("flag", &Pointer::flag)
        .field("label", &Pointer::label)
        .field("mood", &Pointer::mood)
        .field("offset", &Pointer::offset)
        .field("tint", &Pointer::tint)
        .field("numbers", &Pointer::numbers)
        .field("target", &Pointer::target)
        .field("peer", &Pointer::peer)
        .field("spawn", &Pointer::spawn);
}

// The tree is Rig, Arm, Hand. Paths count from the template's root, so "Arm/Hand" leaves out
// "Rig". The field target takes the transform at its path, while peer takes the Pointer component
// on the object there.
Template rigTemplate() {
    Template t;
    t.name = "Rig";
    t.root.position = {1, 2, 3};
    t.root.with("Pointer", {{"speed", 2.5}, {"target", "Arm/Hand"}, {"peer", "Arm"}, {"mood", "Angry"},
                            {"offset", {1, 2, 3}}, {"tint", "#FF000080"}, {"numbers", {1, 2}}});
    TemplateNode& arm = t.root.child("Arm");
    arm.with("Pointer", {{"target", ""}});
    arm.child("Hand");
    return t;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPointer();
        g_steps.clear();
    }
};

TEST_F(TemplateTest, CopiesAreNamedLikeTheTemplateAndReferToTheirOwnObjects) {
    World world;
    const Template t = rigTemplate();
    auto first = instantiate(world, t);
    auto second = instantiate(world, t);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(second.ok()) << second.error();
    SceneObject& a = *first.value();
    SceneObject& b = *second.value();
    EXPECT_EQ(a.name(), "Rig");
    Pointer* pa = a.component<Pointer>();
    Pointer* pb = b.component<Pointer>();
    ASSERT_TRUE(pa && pb);
    EXPECT_FLOAT_EQ(pa->speed, 2.5f);
    EXPECT_EQ(pa->mood, Mood::Angry);
    EXPECT_EQ(pa->numbers, (std::vector<int>{1, 2}));
    // The last two digits are the alpha: hexadecimal 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(pa->tint.a, 128.0f / 255.0f, 1e-6f);
    // Each copy must point into its own tree; a reference resolved once for the template would
    // make both copies share one Hand.
    EXPECT_EQ(pa->target.get(), a.transform().find("Arm/Hand"));
    EXPECT_EQ(pb->target.get(), b.transform().find("Arm/Hand"));
    EXPECT_EQ(pa->peer.get(), a.transform().find("Arm")->object().component<Pointer>());
    EXPECT_EQ(a.transform().find("Arm")->object().component<Pointer>()->target.get(), &a.transform())
        << "an empty path names the template's root";
    EXPECT_TRUE(Vec3::approxEqual(a.transform().position(), {1, 2, 3}));
}

TEST_F(TemplateTest, EveryValidationRunsBeforeAnyCreationStepWithFieldsAlreadyRead) {
    World world;
    ASSERT_TRUE(instantiate(world, rigTemplate()).ok());
    // Both validations come first, so no created step can meet an object that is only half read.
    // Arm has a target too, since its empty path leads to the root.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"validate:Rig:target", "validate:Arm:target", "created:Rig", "created:Arm"}));
}

TEST_F(TemplateTest, ABadFieldNamesTheSourceTheObjectPathAndTheFieldAndLeavesNothingBehind) {
    struct Case {
        const char* field;
        Json value;
        const char* message;
    };
    const Case cases[] = {
        {"speed", "fast", "expected a number, got a text"},
        {"count", 1.5, "expected a whole number"},
        {"speed", 1e300, "number out of range"},
        {"mood", "Sleepy", "unknown value \"Sleepy\""},
        {"mood", 7, "no value 7"},
        {"offset", Json::array({1, 2}), "expected a list of 3 numbers"},
        {"target", "Arm/Foot", "no object at path \"Arm/Foot\""},
        {"spawn", "templates/none.json", "no asset \"templates/none.json\""},
        {"colour", 1, "no field of that name"},
    };
    // World and template are made anew for each case, so one bad value cannot carry over into the
    // next. The bad field goes into Arm's Pointer, replacing a value or adding one, and its
    // failure must take the root away too.
    for (const Case& c : cases) {
        World world;
        Template t = rigTemplate();
        t.assetPath = "templates/rig.json";
        (*t.root.children[0].components[0].fields)[c.field] = c.value;
        g_steps.clear();
        auto result = instantiate(world, t);
        ASSERT_FALSE(result.ok()) << c.field;
        EXPECT_NE(result.error().find("templates/rig.json"), std::string::npos) << result.error();
        EXPECT_NE(result.error().find("\"Rig/Arm\""), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(std::string("Pointer.") + c.field), std::string::npos) << result.error();
        EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
        EXPECT_EQ(world.findObject("Rig"), nullptr);
        EXPECT_TRUE(g_steps.empty()) << "no lifecycle step of a tree that failed to build";
    }
}

TEST_F(TemplateTest, TemplateReferencesComeFromTheAssetLibrary) {
    World world;
    auto handle = std::make_shared<Template>();
    handle->name = "Handle";
    // The field's text must equal this key. The component then shares the very asset that was
    // added, not a copy, as the pointer comparison checks.
    world.assets().add("templates/handle.json", handle);
    Template t = rigTemplate();
    (*t.root.components[0].fields)["spawn"] = "templates/handle.json";
    auto result = instantiate(world, t);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value()->component<Pointer>()->spawn.get(), handle.get());
}

TEST_F(TemplateTest, SceneRootsResolvePathsFromTheirRootNames) {
    World world;
    // Several roots have no common parent, so the first part of a path names a root. Manager can
    // thereby refer to an object under its neighbour Canvas.
    std::vector<TemplateNode> roots(2);
    roots[0].name = "Canvas";
    roots[0].child("Title");
    roots[1].name = "Manager";
    roots[1].with("Pointer", {{"target", "Canvas/Title"}});
    auto result = buildRoots(world, roots, "scenes/Game.json");
    ASSERT_TRUE(result.ok()) << result.error();
    Pointer* p = world.findObject("Manager")->component<Pointer>();
    EXPECT_EQ(p->target.get(), world.findObject("Canvas/Title")->transform().find(""));
}

} // namespace
} // namespace pw
