#include "engine/core/ChildList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string childNames(const Transform& parent) {
    std::string out;
    for (std::size_t i = 0; i < parent.childCount(); ++i) out += parent.child(i).object().name();
    return out;
}

std::string rootNames(World& world) {
    std::string out;
    for (std::size_t i = 0; i < world.activeScene().rootCount(); ++i) out += world.activeScene().root(i).name();
    return out;
}

// Taking siblings out leaves gaps that are closed later; positions, sibling indices and every later
// move must read as if the list had been closed up at once.
TEST(ChildListTest, SiblingOrderAndIndicesSurviveRemovalsAnywhere) {
    World world;
    Transform& parent = world.createObject("P").transform();
    std::vector<SceneObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) made.push_back(&world.createObject(name, &parent));

    made[1]->destroy();  // b: the middle
    made[5]->destroy();  // f: the end
    made[0]->destroy();  // a: the front
    world.step(kFrame);
    EXPECT_EQ(childNames(parent), "cde");
    EXPECT_EQ(made[3]->transform().siblingIndex(), 1u);

    world.createObject("g", &parent);
    made[4]->transform().setAsFirstSibling();
    EXPECT_EQ(childNames(parent), "ecdg");

    // Re-parenting out of the middle, then a move by index, with a gap still open.
    Transform& elsewhere = world.createObject("Q").transform();
    made[2]->transform().setParent(&elsewhere);
    made[3]->transform().setSiblingIndex(5);  // past the end: the last place
    EXPECT_EQ(childNames(parent), "egd");
    EXPECT_EQ(childNames(elsewhere), "c");
    EXPECT_EQ(parent.child(2).siblingIndex(), 2u);
}

TEST(ChildListTest, SceneRootsKeepTheirOrderWhenManyAreDestroyed) {
    World world;
    std::vector<SceneObject*> made;
    for (int i = 0; i < 10; ++i) made.push_back(&world.createObject(std::to_string(i)));
    for (int i = 0; i < 10; i += 3) made[static_cast<std::size_t>(i)]->destroy();
    world.step(kFrame);
    EXPECT_EQ(rootNames(world), "124578");
    EXPECT_EQ(made[8]->transform().siblingIndex(), 5u);
    for (int i = 1; i < 10; ++i) {
        if (i % 3 != 0) made[static_cast<std::size_t>(i)]->destroy();
    }
    world.step(kFrame);
    EXPECT_EQ(world.activeScene().rootCount(), 0u);
    world.createObject("z");
    EXPECT_EQ(rootNames(world), "z");
}

} // namespace
} // namespace pw
