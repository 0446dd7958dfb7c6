/*
 * Keeps a remembered component lookup in step with an object's component list by changing the list
 * and asking again after each change.
 */
#include "engine/core/KeptComponent.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

class Wanted : public Component {};
class Other : public Component {};

// It must answer as object.component<T>() does after every change to the object's list.
TEST(KeptComponentTest, AnswersAsTheLookUpDoesAsComponentsComeAndGo) {
    World world;
    SceneObject& o = world.createObject("A");
    KeptComponent<Wanted> kept;
    EXPECT_EQ(kept.on(o), nullptr);
    o.addComponent<Other>();
    Wanted& first = o.addComponent<Wanted>();
    EXPECT_EQ(kept.on(o), &first) << "found once it is there";
    Wanted& second = o.addComponent<Wanted>();
    EXPECT_EQ(kept.on(o), &first) << "a later one does not take its place";
    first.destroy();
    EXPECT_EQ(kept.on(o), &first) << "still there until the frame's end";
    world.step(0.0f);
    EXPECT_EQ(kept.on(o), &second) << "the next one once it is gone";

    // One holder now switches between two objects. What it remembered for the first must not be
    // given for the second, nor the reverse.
    SceneObject& b = world.createObject("B");
    Wanted& onB = b.addComponent<Wanted>();
    EXPECT_EQ(kept.on(b), &onB) << "asked about another object";
    EXPECT_EQ(kept.on(o), &second);
}

} // namespace
} // namespace pw
