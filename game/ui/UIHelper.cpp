#include "game/ui/UIHelper.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraMaths.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"

namespace GameAssets::Scripts::GameHelper {

void UIHelper::OpenClose(pw::FadeGroup& cg) {
    cg.alpha = cg.alpha > 0.0f ? 0.0f : 1.0f;
    cg.blocksPointer = !cg.blocksPointer;
}

void UIHelper::SetActive(pw::ParticleEffect& ps, bool active) {
    if (active) {
        ps.object().setOwnActive(true);
        ps.play();
        return;
    }
    ps.stopAction = pw::ParticleStopAction::SwitchOffObject;
    IgnoreRaycast(ps);
    ps.stop();
}

void UIHelper::IgnoreRaycast(pw::Component& c) { c.object().setLayer(pw::PhysicsLayers::index("Ignore Raycast")); }

pw::Rect UIHelper::GetWorldRect(const pw::UiRect& rt, pw::Vec3 scale) {
    const pw::Vec3 lowerLeft = rt.worldCorners()[0];
    const pw::Vec2 size = rt.rect().size();
    return {lowerLeft.x, lowerLeft.y, size.x * scale.x, size.y * scale.y};
}

bool UIHelper::IsVisibleCamera(const pw::Visual& renderer) {
    const auto* manager = GameManager::GameManager::Instance(renderer.world());
    const pw::Camera* camera = manager ? manager->Camera() : nullptr;
    if (!camera) {
        pw::Log::error("UIHelper: [" + renderer.object().path() + "] no game camera to test visibility against");
        return false;
    }
    return pw::planesIntersectBox(camera->frustumPlanes(), renderer.worldBounds());
}

void UIHelper::SetLeftRight(pw::UiRect& rt, float left, float right) {
    const pw::Vec2 lower = rt.offsetMin();
    rt.setOffsetMin(lower + pw::Vec2(left - lower.x, 0.0f));
    const pw::Vec2 upper = rt.offsetMax();
    rt.setOffsetMax(upper - pw::Vec2(upper.x + right, 0.0f));
}

std::vector<pw::SceneObject*> UIHelper::Children(const pw::Transform& parent) {
    std::vector<pw::SceneObject*> children;
    children.reserve(parent.childCount());
    for (std::size_t i = 0; i < parent.childCount(); ++i) children.push_back(&parent.child(i).object());
    return children;
}

} // namespace GameAssets::Scripts::GameHelper
