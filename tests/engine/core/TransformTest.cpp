/*
 * Compares the cached world values of transforms with values worked out independently, and checks
 * the active flag that objects inherit from their parents. The tests build small hierarchies, read
 * a descendant, change something above it and read again, which exposes a cache that was not
 * refreshed. Later steps build on the state left by earlier ones, so their order matters.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

#include <vector>

namespace pw {
namespace {

// The world matrix built from scratch up the parent chain, for comparison with the cached one.
Mat4 fromScratch(const Transform& t) {
    // Reads local values only, so a stale cached world matrix cannot slip into the expected
    // result.
    const Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix stands on the left, so a point passes through the local matrix first and
    // the root's last. A transform without a parent ends the recursion.
    return t.parent() ? fromScratch(*t.parent()) * local : local;
}

// Compares element by element with an absolute tolerance of 1e-4; what names the step in a failure
// message.
void expectNear(const Mat4& a, const Mat4& b, const char* what) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.at(c, r), b.at(c, r), 1e-4f) << what << " at " << c << "," << r;
    }
}

// Every kind of change high up a chain reaches the cached values at its bottom, even when the
// bottom was read (and cached) just before.
TEST(TransformCacheTest, AChangeAnywhereAboveReachesACachedDescendant) {
    World world;
    Transform& top = world.createObject("Top").transform();
    Transform& middle = world.createObject("Middle", &top).transform();
    Transform& leaf = world.createObject("Leaf", &middle).transform();
    Transform& other = world.createObject("Other").transform();
    middle.setLocalPosition({0, 2, 0});
    leaf.setLocalPosition({1, 0, 0});
    other.setPosition({5, 0, 0});
    other.setLocalScale({2, 1, 1});

    struct Change {
        const char* name;
        void (*apply)(Transform& top, Transform& middle, Transform& other, Transform& leaf);
    };
    // The changes add up. "other turns" can affect the leaf only because an earlier row moved
    // middle under other, so reordering the rows could leave a step that tests nothing.
    const Change changes[] = {
        {"top moves", [](Transform& t, Transform&, Transform&, Transform&) { t.setLocalPosition({1, 2, 3}); }},
        {"top turns", [](Transform& t, Transform&, Transform&, Transform&) { t.setLocalEulerAngles({0, 90, 0}); }},
        {"middle scales", [](Transform&, Transform& m, Transform&, Transform&) { m.setLocalScale({1, 3, 0.5f}); }},
        {"middle set in world", [](Transform&, Transform& m, Transform&, Transform&) { m.setPosition({-1, 0, 4}); }},
        {"middle turns in world", [](Transform&, Transform& m, Transform&, Transform&) { m.setRotation(Quat::euler(30, 0, 10)); }},
        {"middle moves under other, local kept",
         [](Transform&, Transform& m, Transform& o, Transform&) { m.setParent(&o, false); }},
        {"other turns", [](Transform&, Transform&, Transform& o, Transform&) { o.setLocalEulerAngles({0, 0, 45}); }},
        {"leaf moves to the root, world kept", [](Transform&, Transform&, Transform&, Transform& l) { l.setParent(nullptr); }},
    };
    for (const Change& change : changes) {
        // This read also fills the leaf's cache just before the change; without it a missed
        // refresh could go unnoticed.
        const Vec3 worldBefore = leaf.position();
        // The row's name doubles as a switch: renaming it without "world kept" would silently drop
        // the position check below. "local kept" does not match.
        const bool keepsWorld = std::string(change.name).find("world kept") != std::string::npos;
        change.apply(top, middle, other, leaf);
        expectNear(leaf.localToWorld(), fromScratch(leaf), change.name);
        if (keepsWorld) {
            // Only the position is compared. The leaf hangs below turned and unevenly scaled
            // parents, and such a skewed matrix cannot be expressed by one position, rotation and
            // scale.
            EXPECT_TRUE(Vec3::approxEqual(leaf.position(), worldBefore, 1e-4f)) << change.name;
        }
    }
}

// The cheap inverse must hold for rotated, unevenly scaled parents (a skewed world matrix).
TEST(TransformCacheTest, WorldToLocalUndoesLocalToWorldUnderSkew) {
    World world;
    Transform& top = world.createObject("Top").transform();
    Transform& child = world.createObject("Child", &top).transform();
    // Uneven scale above a rotated child is what creates the skew; with an even scale here the
    // child's axes would stay at right angles.
    top.setLocalScale({3, 0.5f, 2});
    top.setLocalEulerAngles({10, 20, 30});
    top.setLocalPosition({1, -2, 5});
    child.setLocalEulerAngles({45, 0, 15});
    child.setLocalPosition({0.5f, 1, -1});
    child.setLocalScale({1, 2, 1});
    expectNear(child.worldToLocal() * child.localToWorld(), Mat4::identity(), "inverse * matrix");
    for (const Vec3 p : {Vec3(1, 2, 3), Vec3(-4, 0, 0.5f)}) {
        EXPECT_TRUE(Vec3::approxEqual(child.inverseTransformPoint(child.transformPoint(p)), p, 1e-4f)) << p;
    }
    // A world position has to be converted through the skewed parent into a local one, and the
    // world values read just above have to be replaced.
    child.setPosition({7, 8, 9});
    EXPECT_TRUE(Vec3::approxEqual(child.position(), {7, 8, 9}, 1e-4f));
}

// The kept "active in the hierarchy" flag follows the own switches and every move in the tree.
TEST(ActiveInHierarchyTest, FollowsSwitchesReparentingAndNewChildren) {
    World world;
    // A single line of descent from "0" to "5", each object the child of the one before.
    std::vector<SceneObject*> chain{&world.createObject("0")};
    for (int i = 1; i < 6; ++i) chain.push_back(&world.createObject(std::to_string(i), &chain.back()->transform()));
    SceneObject& off = world.createObject("Off");
    off.setOwnActive(false);

    chain[2]->setOwnActive(false);
    // Objects 0 and 1 stay active; 2 is off itself, and 3 to 5 inherit that although their own
    // switches are on.
    for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(chain[i]->active(), i < 2) << i;

    chain[4]->transform().setParent(&chain[0]->transform());
    EXPECT_TRUE(chain[4]->active()) << "moved out from under the switched-off object";
    EXPECT_TRUE(chain[5]->active()) << "its child comes along";
    // Object 2 is switched on again first, so the inactivity checked below can come only from Off.
    chain[2]->setOwnActive(true);
    chain[1]->transform().setParent(&off.transform());
    EXPECT_FALSE(chain[1]->active());
    EXPECT_FALSE(chain[3]->active()) << "a grandchild moved with it under a switched-off object";

    SceneObject& born = world.createObject("Born", &chain[3]->transform());
    EXPECT_FALSE(born.active()) << "a child made under an inactive object";
    off.setOwnActive(true);
    // The change has to travel down from Off through 1, 2 and 3 to Born.
    EXPECT_TRUE(born.active());
    born.setOwnActive(false);
    EXPECT_FALSE(born.active());
    EXPECT_TRUE(chain[3]->active()) << "a child's switch leaves its parent alone";
}

} // namespace
} // namespace pw
