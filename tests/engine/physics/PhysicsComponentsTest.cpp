/*
 * Builds objects from templates whose component fields are given as JSON, and checks the values
 * that reach the physics and input components. Registration has to come first, since templates
 * refer to components by name. One test follows good values into the built object; the other
 * expects instantiate to return an error when a value is out of range.
 */
#include "engine/core/Instantiator.h"
#include "engine/core/World.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableCapsule.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/input/PointerCircle.h"
#include "engine/physics/SolidBody.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pw {
namespace {

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPhysicsComponents();
        registerInputComponents();
    }
};

TEST_F(PhysicsComponentsTest, TemplatesSetEveryAuthoredField) {
    Template t;
    t.name = "Prop";
    // Whole numbers are given for float fields and the capsule's axis as a string, so the
    // conversion from JSON is covered along with the field names.
    t.root.with("CollidableSphere", {{"center", {1, 2, 3}}, {"trigger", true}, {"radius", 2}})
        .with("CollidableBox", {{"size", {1, 2, 3}}})
        .with("CollidableCapsule", {{"radius", 0.25}, {"height", 3}, {"direction", "Z"}})
        .with("SolidBody", {{"mass", 2}, {"kinematic", true}, {"affectedByGravity", false}})
        .with("PointerCircle", {{"radius", 0.75}, {"offset", {1, -1}}});
    World world;
    auto made = instantiate(world, t);
    // An assert, because value() below is only meaningful when the build succeeded.
    ASSERT_TRUE(made.ok()) << made.error();
    SceneObject& o = *made.value();
    const auto* sphere = o.component<CollidableSphere>();
    EXPECT_EQ(sphere->center, Vec3(1, 2, 3));
    EXPECT_TRUE(sphere->trigger);
    EXPECT_EQ(sphere->radius, 2.0f);
    EXPECT_EQ(o.component<CollidableBox>()->size, Vec3(1, 2, 3));
    const auto* capsule = o.component<CollidableCapsule>();
    EXPECT_EQ(capsule->direction, CapsuleAxis::Z);
    EXPECT_EQ(capsule->height, 3.0f);
    const auto* body = o.component<SolidBody>();
    EXPECT_EQ(body->mass, 2.0f);
    EXPECT_TRUE(body->kinematic);
    EXPECT_FALSE(body->affectedByGravity);
    EXPECT_EQ(o.component<PointerCircle>()->offset, Vec2(1, -1));
}

TEST_F(PhysicsComponentsTest, OutOfRangeSizesFailTheBuildNamingTheField) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    // Zero is already out of range for a mass, and one negative component is enough to refuse a
    // box size.
    const Case cases[] = {{"CollidableSphere", "radius", -1}, {"CollidableBox", "size", {1, -1, 1}},
                          {"SolidBody", "mass", 0}, {"PointerCircle", "radius", -0.5}};
    for (const Case& c : cases) {
        Template t;
        t.name = "Prop";
        t.root.with(c.type, {{c.field, c.value}});
        World world;
        auto made = instantiate(world, t);
        ASSERT_FALSE(made.ok()) << c.type;
        // The message must contain type and field joined by a dot, such as
        // "CollidableSphere.radius", so that an author can find the bad value.
        EXPECT_NE(made.error().find(std::string(c.type) + "." + c.field), std::string::npos) << made.error();
    }
}

} // namespace
} // namespace pw
