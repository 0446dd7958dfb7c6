/*
 * Checks which camera of a world counts as the main one, which are insets, how points map to the
 * screen and how bad projection data is refused. Cameras come either as bare components on new
 * objects or from a template that carries the MainCamera tag and goes through instantiate(). Each
 * test registers the camera type before it instantiates and builds a world of its own.
 */
#include "engine/core/Instantiator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

#include <vector>

#include <gtest/gtest.h>

namespace pw {
namespace {

Template cameraTemplate(Json projection) {
    Template t;
    t.name = "Cam";
    t.root.tag = "MainCamera";
    t.root.position = {0, 1, -10};
    t.root.with("Camera", {{"projection", std::move(projection)}});
    return t;
}

TEST(CameraTest, MainCameraIsTheTaggedOneAndUsesItsPlacement) {
    Camera::registerType();
    World world;
    world.createObject("Untagged").addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), nullptr);
    auto made = instantiate(world, cameraTemplate({{"fieldOfView", 40}, {"nearClip", 0.1}}));
    ASSERT_TRUE(made.ok()) << made.error();
    Camera* camera = Camera::main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->projection.fieldOfView, 40.0f);
    // The template puts the camera at (0, 1, -10) with no rotation, so (0, 1, 0) lies straight
    // ahead: x falls in the middle of the screen and the depth is 0 - (-10) = 10.
    const Vec3 screen = camera->worldToScreen({0, 1, 0});
    EXPECT_NEAR(screen.x, world.screenSize().x / 2, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-4f) << "screen z is the distance in front of the camera";
    EXPECT_TRUE(Vec3::approxEqual(camera->screenToWorld(screen), {0, 1, 0}, 1e-4f));
}

TEST(CameraTest, InsetsAreTheLiveCamerasOtherThanTheMainOneInSceneOrder) {
    Camera::registerType();
    World world;
    Camera& side = world.createObject("Side").addComponent<Camera>();
    ASSERT_TRUE(instantiate(world, cameraTemplate({{"fieldOfView", 40}})).ok());
    world.createObject("Off").addComponent<Camera>().setEnabled(false);
    SceneObject& hidden = world.createObject("Hidden");
    hidden.addComponent<Camera>();
    hidden.setOwnActive(false);
    Camera& corner = world.createObject("Corner").addComponent<Camera>();
    // Off has a disabled component and Hidden an inactive object; either is enough to leave a
    // camera out.
    EXPECT_EQ(Camera::insets(world), (std::vector<Camera*>{&side, &corner}));
    // Without a main camera every live one is an inset.
    Camera::main(world)->object().setOwnActive(false);
    // The main camera's object is now off, so it does not join the insets and the count stays at
    // two.
    EXPECT_EQ(Camera::insets(world).size(), 2u);
}

TEST(CameraTest, BadProjectionFieldsFailWithTheFieldNamed) {
    Camera::registerType();
    World world;
    for (const Json& bad : {Json{{"fieldOfView", 200}}, Json{{"nearClip", 0}}, Json{{"zoom", 2}}}) {
        auto made = instantiate(world, cameraTemplate(bad));
        ASSERT_FALSE(made.ok()) << bad.dump();
        EXPECT_NE(made.error().find("Camera.projection"), std::string::npos) << made.error();
    }
}

} // namespace
} // namespace pw
