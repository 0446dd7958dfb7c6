#pragma once
// Creates objects from templates through a pool of the world's, keyed by the template's name, and
// takes them back after a delay instead of destroying them: the object is switched off and queued
// for the next request of that name. Also shows short messages (toasts) at the bottom centre of
// the screen. Spawning is static and needs no instance; the instance carries the toast template.
// The pool, the pending returns and the last toast belong to the world (SpawnerPool).

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "engine/tasks/DetachedTask.h"
#include "game/core/BaseSingleton.h"
#include "game/helpers/SpawnerPool.h"

#include <memory>
#include <string>

namespace pw {
class Template;
class UiRect;
}

namespace GameAssets::Scripts::GameHelper {

class SpawnerHelper : public GameBase::BaseSingleton<SpawnerHelper> {
public:
    using Pool = SpawnerPool::Pool;

    /// A world object from the pool (or new), placed at `position`: local to its actual parent
    /// when `isSetLocal`, else in world space. Null only when the template cannot be built.
    static pw::SceneObject* CreateSpawner(pw::World& world, pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                          bool isSetLocal);
    /// An interface object from the pool (or new, keeping the template's placement under `parent`).
    static pw::SceneObject* CreateUISpawner(pw::World& world, pw::Transform* parent, const pw::Template& prefab);
    /// Switches `go` off and queues it after `timeDestroy` seconds of game time (0 or more); returns
    /// at once. An object already queued, or with a return already pending, is left alone.
    static void DestroySpawner(pw::SceneObject& go, float timeDestroy);
    static pw::SceneObject* CreateAndDestroy(pw::World& world, pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                             bool isSetLocal, float timeDestroy);
    static pw::SceneObject* CreateAndDestroyUI(pw::World& world, pw::Transform* parent, const pw::Template& prefab, float timeDestroy);
    /// Shows `msg` near the bottom centre for `timeDestroy` seconds.
    static void CreateToast(pw::World& world, const std::string& msg, float timeDestroy);

    /// The world's pool: lives as long as the world, across scene loads. Queues may hold objects
    /// that were destroyed since (with their scene); taking skips them.
    static Pool& Pooling(pw::World& world);
    /// Whether `go` has a return pending.
    static bool ReturnPending(const pw::SceneObject& go);
    /// The toast shown last, or null.
    static pw::SceneObject* CurrentToast(pw::World& world);

    static void RegisterFields();

    /// The toast's template: a rectangle and a text label, bringing its own canvas.
    std::shared_ptr<pw::Template> toastPrefab;

private:
    static pw::SceneObject* GetNormalObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent);
    static pw::SceneObject* GetUIObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent);
    using Creator = pw::SceneObject* (*)(pw::World&, const pw::Template&, pw::Transform*);
    /// The head of the template's queue, switched on; a new object when the queue is empty or its
    /// head was destroyed since.
    static pw::SceneObject* TakeOrCreate(pw::World& world, const pw::Template& prefab, pw::Transform* parent, Creator create);
    static pw::SceneObject* CreateNormalObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent);
    static pw::SceneObject* CreateUIObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent);
    static pw::DetachedTask DestroyObject(SpawnerPool& pool, pw::Ref<pw::SceneObject> go, float timeDestroy);
    pw::SceneObject* CreateToast();
    static void SetPosition(pw::UiRect& rect);
    static bool Queued(const pw::SceneObject& go);
};

} // namespace GameAssets::Scripts::GameHelper
