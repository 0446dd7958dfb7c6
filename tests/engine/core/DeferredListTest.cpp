/*
 * Exercises two containers that have to cope with stale entries: a list whose members may be
 * removed, added or destroyed around a walk, and a slot pool whose ids carry a generation. The
 * list fixture owns the members and records the names each walk visits. Edits during a walk come
 * from a hook that runs while its member is being visited.
 */
#include "engine/core/DeferredList.h"
#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {
namespace {

struct Member : Tracked {
    explicit Member(std::string n) : name(std::move(n)) {}
    std::string name;
    // Optional; called by walk() in the middle of the visit, which is how a test edits the list
    // during a walk.
    std::function<void()> whenVisited;
};

// The sound, particle, animation and physics systems walk their members through this one list, so
// these cases are how every one of them treats a member removed or added during its walk.
class DeferredListTest : public ::testing::Test {
protected:
    std::vector<std::string> walk() {
        std::vector<std::string> seen;
        list.forEach([&seen](Member& m) {
            // Noted before the hook runs, so a member that removes itself still appears in the
            // result.
            seen.push_back(m.name);
            if (m.whenVisited) m.whenVisited();
        });
        return seen;
    }
    Member& make(const std::string& name) {
        // Held by pointer so that a member keeps its address when the vector grows, even when
        // make() is called from inside a walk.
        members.push_back(std::make_unique<Member>(name));
        list.add(*members.back());
        return *members.back();
    }

    // Declared before the list and so destroyed after it, because the list refers to these objects
    // without owning them.
    std::vector<std::unique_ptr<Member>> members;
    DeferredList<Member> list;
};

TEST_F(DeferredListTest, RemovedDuringTheWalkIsSkippedAndAddedWaitsForTheNextWalk) {
    Member& a = make("a");
    Member& b = make("b");
    make("c");
    a.whenVisited = [&] {
        list.remove(b);  // later in this walk: skipped
        make("d");       // waits for the next walk
        a.whenVisited = nullptr;
    };
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(DeferredListTest, AMemberMayRemoveItselfOrAnEarlierOneAndWalksMayNest) {
    Member& a = make("a");
    Member& b = make("b");
    b.whenVisited = [&] {
        list.remove(b);
        list.remove(a);
        EXPECT_EQ(walk(), (std::vector<std::string>{})) << "a nested walk sees the removals at once";
    };
    // The outer walk had reached both before the removals, so it still reports them, although the
    // list is empty by then.
    EXPECT_EQ(walk(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(list.contains(a));
}

TEST_F(DeferredListTest, DestroyedMembersReadAsGoneAndAddingTwiceKeepsOne) {
    Member& a = make("a");
    list.add(a);
    make("b");
    members.front().reset();  // destroyed without being removed
    EXPECT_EQ(walk(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(list.size(), 1u);
}

TEST(SlotPoolTest, OldIdsReadAsGoneOnceTheSlotIsRetiredReleasedOrRetaken) {
    SlotPool<int> pool;
    const SlotId first = pool.acquire();
    pool[first.index] = 7;
    EXPECT_TRUE(pool.alive(first));
    EXPECT_EQ(*pool.find(first), 7);
    EXPECT_FALSE(pool.alive(SlotId{}));

    // Leaving takes two steps: retiring makes the old ids stale at once, and releasing makes the
    // index available again.
    pool.retire(first.index);
    EXPECT_FALSE(pool.alive(first));
    EXPECT_TRUE(pool.inUse(first.index)) << "retired, not yet free";
    pool.release(first.index);
    EXPECT_FALSE(pool.inUse(first.index));

    const SlotId again = pool.acquire();
    EXPECT_EQ(again.index, first.index) << "the freed slot is taken first";
    EXPECT_NE(again.generation, first.generation);
    EXPECT_EQ(pool.find(first), nullptr);
    EXPECT_NE(pool.find(again), nullptr);
    // Slot 0 is taken again, so the pool has to grow by one, which gives a capacity of 2.
    EXPECT_EQ(pool.acquire().index, 1u);
    EXPECT_EQ(pool.capacity(), 2u);
}

} // namespace
} // namespace pw
