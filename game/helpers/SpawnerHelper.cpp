/*
 * Hands out objects built from templates and recycles them through per-name queues held by the
 * world's SpawnerPool. A request goes through TakeOrCreate, which reuses the head of the queue or
 * calls the creator it was given for world or interface objects. A return runs as a coroutine that
 * waits, queues the object and switches it off, while a mark in pendingReturns blocks a second
 * return. Toasts use the same path, with the template taken from the scene's instance. The scheme
 * rests on an object keeping its template's name, since that name is the queue's key.
 */
#include "game/helpers/SpawnerHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <utility>

namespace GameAssets::Scripts::GameHelper {

namespace {

// Marks a return as pending for as long as its coroutine lives, whichever way it ends.
class PendingMark {
public:
    PendingMark(const SpawnerPool& pool, SpawnerPool::ObjectKey key) : _pending(pool.pendingReturns), _key(key) {
        _pending->insert(_key);
    }
    ~PendingMark() { _pending->erase(_key); }
    // Not copyable: the destructor of a copy would erase the key while the return is still
    // waiting.
    PendingMark(const PendingMark&) = delete;
    PendingMark& operator=(const PendingMark&) = delete;

private:
    std::shared_ptr<std::set<SpawnerPool::ObjectKey>> _pending;
    SpawnerPool::ObjectKey _key;
};

// The one source of the pool key: TakeOrCreate looks queues up by it and both creators give it to
// the new object. DestroyObject later files the object under its current name, so an object
// renamed in between would land in another queue.
const std::string& nameOf(const pw::Template& prefab) { return prefab.root.name.empty() ? prefab.name : prefab.root.name; }

} // namespace

SpawnerHelper::Pool& SpawnerHelper::Pooling(pw::World& world) { return world.system<SpawnerPool>().pool; }

pw::SceneObject* SpawnerHelper::CurrentToast(pw::World& world) { return world.system<SpawnerPool>().toast.get(); }

void SpawnerHelper::RegisterFields() {
    pw::ComponentTypes::global()
        .add<SpawnerHelper>("SpawnerHelper")
        .field("isDontDestroy", &SpawnerHelper::isDontDestroy)
        .field("toastPrefab", &SpawnerHelper::toastPrefab);
}

// The position is set last, after a reused object has been switched on and a new one has run its
// creation steps at the origin. Code that runs during either step does not yet see the requested
// position.
pw::SceneObject* SpawnerHelper::CreateSpawner(pw::World& world, pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                              bool isSetLocal) {
    pw::SceneObject* go = GetNormalObject(world, prefab, parent);
    if (!go) return nullptr;
    if (isSetLocal) go->transform().setLocalPosition(position);
    else go->transform().setPosition(position);
    return go;
}

pw::SceneObject* SpawnerHelper::CreateUISpawner(pw::World& world, pw::Transform* parent, const pw::Template& prefab) {
    return GetUIObject(world, prefab, parent);
}

void SpawnerHelper::DestroySpawner(pw::SceneObject& go, float timeDestroy) {
    // An object stands in its queue at most once: a second return would let two requests share it.
    if (ReturnPending(go) || Queued(go)) return;
    pw::World& world = go.world();
    world.system<pw::Tasks>().run(DestroyObject(world.system<SpawnerPool>(), pw::Ref<pw::SceneObject>(go), timeDestroy),
                                  "SpawnerHelper.DestroyObject");
}

// The caller gets the object while its return is already scheduled, so the pointer should not be
// kept beyond timeDestroy: after that the object may be serving another request.
pw::SceneObject* SpawnerHelper::CreateAndDestroy(pw::World& world, pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                                 bool isSetLocal, float timeDestroy) {
    pw::SceneObject* go = CreateSpawner(world, position, parent, prefab, isSetLocal);
    if (go) DestroySpawner(*go, timeDestroy);
    return go;
}

pw::SceneObject* SpawnerHelper::CreateAndDestroyUI(pw::World& world, pw::Transform* parent, const pw::Template& prefab,
                                                   float timeDestroy) {
    pw::SceneObject* go = CreateUISpawner(world, parent, prefab);
    if (go) DestroySpawner(*go, timeDestroy);
    return go;
}

bool SpawnerHelper::ReturnPending(const pw::SceneObject& go) {
    return go.world().system<SpawnerPool>().pendingReturns->contains(SpawnerPool::keyOf(go));
}

// Searches only the queue of the object's current name, comparing each entry with the object
// itself; entries whose object is gone cannot match.
bool SpawnerHelper::Queued(const pw::SceneObject& go) {
    const Pool& pool = Pooling(go.world());
    const auto it = pool.find(go.name());
    if (it == pool.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&go](const auto& ref) { return ref.get() == &go; });
}

// The parent reaches only the creator, so a reused object stays under the parent it already has.
// Queues are first in, first out: the object returned earliest is handed out first.
pw::SceneObject* SpawnerHelper::TakeOrCreate(pw::World& world, const pw::Template& prefab, pw::Transform* parent,
                                             Creator create) {
    Pool& pool = Pooling(world);
    const auto it = pool.find(nameOf(prefab));
    // Uses find rather than the index operator, so a request for an unknown name adds no empty
    // queue. An object created here keeps the active state its template gives it.
    if (it == pool.end() || it->second.empty()) return create(world, prefab, parent);
    // One entry per request, even when it names an object destroyed since.
    pw::SceneObject* go = it->second.front().get();
    it->second.pop_front();
    if (!go) go = create(world, prefab, parent);
    if (go) go->setOwnActive(true);
    return go;
}

pw::SceneObject* SpawnerHelper::GetNormalObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent) {
    return TakeOrCreate(world, prefab, parent, &SpawnerHelper::CreateNormalObject);
}

pw::SceneObject* SpawnerHelper::GetUIObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent) {
    return TakeOrCreate(world, prefab, parent, &SpawnerHelper::CreateUIObject);
}

pw::SceneObject* SpawnerHelper::CreateNormalObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent) {
    // The outer batch holds back the creation steps until the copy stands at the origin, as if it
    // had been made there.
    world.beginBatch();
    auto made = pw::instantiate(world, prefab, parent);
    if (!made) {
        // The batch has to be closed on failure too, here with no object to finish, or it would
        // stay open for whatever is created next.
        world.endBatch({});
        pw::Log::error(made.error());
        return nullptr;
    }
    pw::SceneObject* go = *made;
    go->transform().setPositionAndRotation(pw::Vec3{}, pw::Quat{});
    go->setName(nameOf(prefab));
    world.endBatch({go});
    return go;
}

// Needs no batch of its own, because the placement that came from the template is left as it is.
pw::SceneObject* SpawnerHelper::CreateUIObject(pw::World& world, const pw::Template& prefab, pw::Transform* parent) {
    auto made = pw::instantiate(world, prefab, parent);
    if (!made) {
        pw::Log::error(made.error());
        return nullptr;
    }
    (*made)->setName(nameOf(prefab));
    return *made;
}

// The object must be alive when this starts, as its key is read through the handle at once. After
// the wait the handle is resolved again, since the object may have been destroyed meanwhile, and
// such an object is not queued. The mark lasts until the coroutine ends, after the push, so an
// object passes from pending to queued with no gap in which DestroySpawner would accept it again.
pw::DetachedTask SpawnerHelper::DestroyObject(SpawnerPool& pool, pw::Ref<pw::SceneObject> go, float timeDestroy) {
    const PendingMark mark(pool, SpawnerPool::keyOf(*go));
    co_await pw::waitSeconds(timeDestroy);
    pw::SceneObject* object = go.get();
    if (!object || object->destroyRequested()) co_return;
    pool.pool[object->name()].push_back(go);
    object->setOwnActive(false);
}

// Two toasts shown within one delay are two objects: the first is not back in the queue when the
// second is requested. Once both have returned, later toasts reuse them in that order.
void SpawnerHelper::CreateToast(pw::World& world, const std::string& msg, float timeDestroy) {
    SpawnerHelper* instance = Instance(world);
    if (!instance) {
        pw::Log::error("spawner: [toast] no SpawnerHelper in the scene to make toasts from");
        return;
    }
    // The previous toast is left to its own pending return; handing it a second one would queue
    // it twice, so that two later toasts could share one object.
    pw::SceneObject* toast = instance->CreateToast();
    if (!toast) return;
    world.system<SpawnerPool>().toast = toast;
    // A reused toast still carries its previous message, so the text is written on every showing.
    if (auto* label = toast->componentInChildren<pw::UiLabel>()) label->text = msg;
    if (auto* rect = toast->componentInChildren<pw::UiRect>()) SetPosition(*rect);
    DestroySpawner(*toast, timeDestroy);
}

pw::SceneObject* SpawnerHelper::CreateToast() {
    if (!toastPrefab) {
        pw::Log::error("spawner: [" + object().path() + ", toastPrefab] no toast template set");
        return nullptr;
    }
    // The zero position is only a placeholder; the static CreateToast anchors the rectangle
    // afterwards.
    return CreateSpawner(world(), pw::Vec3{}, nullptr, *toastPrefab, false);
}

void SpawnerHelper::SetPosition(pw::UiRect& rect) {
    // Bottom centre of the parent area, 100 units up; the half unit to the right is the toast's
    // long-standing placement.
    rect.setAnchors(pw::Vec2{0.5f, 0.0f}, pw::Vec2{0.5f, 0.0f});
    rect.setAnchoredPosition(pw::Vec2{0.5f, 100.0f});
}

} // namespace GameAssets::Scripts::GameHelper
