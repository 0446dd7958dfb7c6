#pragma once
// A small posing world built in code for the gameplay tests: a main camera looking along +z from
// z = -10, a game manager in the Playing state, the drag-handle template, and chains of bones.

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/PosingComponents.h"
#include "game/ui/ScreenComponents.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace posing_test {

using GameAssets::Scripts::GamePlay::InverseKinematic;

using pw::test::FRAME;

inline void registerTypes() {
    pw::registerPhysicsComponents();
    pw::registerInputComponents();
    GameAssets::Scripts::GamePlay::RegisterPosingComponents();
    GameAssets::Scripts::GameUI::RegisterScreenComponents();
    GameAssets::Scripts::GameManager::GameManager::RegisterFields();
    pw::ComponentTypes::global().add<pw::Camera>("Camera");
}

/// The handle: a pointer circle, the DragControl, and an icon child.
inline std::shared_ptr<const pw::Template> handleTemplate(float radius = 0.3f) {
    auto handle = std::make_shared<pw::Template>();
    handle->root.name = "Handle";
    handle->root.with("PointerCircle", {{"radius", radius}});
    handle->root.with("DragControl", {{"icon", "Icon"}});
    handle->root.child("Icon");
    return handle;
}

/// Camera and game manager at the scene root.
inline void buildStage(pw::World& world, const char* state = "Playing") {
    pw::TemplateNode camera;
    camera.name = "Main Camera";
    camera.tag = "MainCamera";
    camera.position = {0.0f, 1.0f, -10.0f};
    camera.with("Camera");
    pw::TemplateNode manager;
    manager.name = "GameManager";
    manager.with("GameManager", {{"camera", "Main Camera"}, {"currentState", state}});
    auto built = pw::buildRoots(world, {camera, manager}, "stage");
    ASSERT_TRUE(built.ok()) << built.error();
}

/// A chain of joints at the given world positions under `parent` (a fresh root when null); the
/// solver sits on the last joint with chainBones = joints - 1.
inline InverseKinematic& makeChain(pw::World& world, const std::string& name, const std::vector<pw::Vec3>& joints,
                                   pw::Transform* parent = nullptr) {
    pw::Transform* above = parent ? parent : &world.createObject(name + " Root").transform();
    for (std::size_t i = 0; i < joints.size(); ++i) {
        pw::SceneObject& joint = world.createObject(i + 1 == joints.size() ? name : name + std::to_string(i), above);
        joint.transform().setPosition(joints[i]);
        above = &joint.transform();
    }
    auto& ik = above->object().addComponent<InverseKinematic>();
    ik.chainBones = static_cast<int>(joints.size()) - 1;
    ik.dragControlPrefab = handleTemplate();
    return ik;
}

/// The joints' world positions from the chain's first bone to its end.
inline std::vector<pw::Vec3> jointPositions(const InverseKinematic& ik) {
    std::vector<pw::Vec3> out;
    const pw::Transform* t = &ik.transform();
    for (int i = 0; i <= ik.chainBones; ++i, t = t->parent()) out.insert(out.begin(), t->position());
    return out;
}

inline pw::Transform& handleOf(InverseKinematic& ik) {
    auto* handle = ik.Handle();
    EXPECT_NE(handle, nullptr);
    return handle->transform();
}

} // namespace posing_test
