#pragma once
// Keeps a fixed set of switched-off instances of each tile template and hands them out round-robin:
// Reuse takes the oldest one of a template, switches it on, places it and queues it again. Every
// frame it switches off pooled objects that fell more than 25 units behind the main camera.
// Templates are told apart by a key the pool hands out (never 0); one pool manager per world.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace pw {
class Camera;
class SceneObject;
class Template;
class World;
} // namespace pw

class PoolManager : public pw::Component {
public:
    /// Objects farther than this behind the camera (world z) are switched off.
    static constexpr float BEHIND = 25.0f;

    /// The world's pool manager: the one created last, or null.
    static PoolManager* Instance(pw::World& world);

    /// The template's key: the same for the same template, distinct for distinct ones, never 0.
    int KeyOf(const std::shared_ptr<pw::Template>& gameObj);
    /// Makes numberOfObj switched-off instances of the template, unless it has a queue already.
    void CreatePool(const std::shared_ptr<pw::Template>& gameObj, int numberOfObj);
    /// The oldest instance of the key, switched on and placed; logged and nothing for an unknown
    /// key or an empty queue.
    void Reuse(int gameObjKey, pw::Vec3 position, pw::Quat orientation);
    /// The same, leaving its placement alone.
    void Reuse(int gameObjKey);
    /// The key's queue, oldest first; empty for an unknown key.
    std::vector<pw::SceneObject*> Queue(int gameObjKey) const;

    static void RegisterFields();

protected:
    void whenCreated() override;
    void whenStarted() override;
    void everyFrame() override;

private:
    pw::SceneObject* TakeAndRequeue(int gameObjKey);

    std::map<int, std::deque<pw::Ref<pw::SceneObject>>> pool;
    /// Keeps every keyed template alive, so that no other template can take its address and key.
    std::vector<std::shared_ptr<pw::Template>> _keyed;
    pw::Ref<pw::Camera> cam;
};
