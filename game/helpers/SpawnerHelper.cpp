#include "game/helpers/SpawnerHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace GameAssets::Scripts::GameHelper {

namespace {

using ObjectKey = std::pair<std::uint32_t, std::uint32_t>;

ObjectKey keyOf(const pw::SceneObject& go) { return {go.handleIndex(), go.handleGeneration()}; }

// Objects whose delayed return has started and not yet ended.
std::set<ObjectKey>& pendingReturns() {
    static std::set<ObjectKey> pending;
    return pending;
}

// Marks a return as pending for as long as its coroutine lives, whichever way it ends.
class PendingMark {
public:
    explicit PendingMark(ObjectKey key) : _key(key) { pendingReturns().insert(_key); }
    ~PendingMark() { pendingReturns().erase(_key); }
    PendingMark(const PendingMark&) = delete;
    PendingMark& operator=(const PendingMark&) = delete;

private:
    ObjectKey _key;
};

const std::string& nameOf(const pw::Template& prefab) { return prefab.root.name.empty() ? prefab.name : prefab.root.name; }

pw::World* liveWorld() {
    pw::World* world = pw::World::current();
    if (!world) pw::Log::error("spawner: [pool] no world to create objects in");
    return world;
}

} // namespace

SpawnerHelper::Pool& SpawnerHelper::Pooling() {
    static Pool pool;
    return pool;
}

void SpawnerHelper::RegisterFields() {
    pw::ComponentTypes::global()
        .add<SpawnerHelper>("SpawnerHelper")
        .field("isDontDestroy", &SpawnerHelper::isDontDestroy)
        .field("toastPrefab", &SpawnerHelper::toastPrefab);
}

pw::SceneObject* SpawnerHelper::CreateSpawner(pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                              bool isSetLocal) {
    pw::SceneObject* go = GetNormalObject(prefab, parent);
    if (!go) return nullptr;
    if (isSetLocal) go->transform().setLocalPosition(position);
    else go->transform().setPosition(position);
    return go;
}

pw::SceneObject* SpawnerHelper::CreateUISpawner(pw::Transform* parent, const pw::Template& prefab) {
    return GetUIObject(prefab, parent);
}

void SpawnerHelper::DestroySpawner(pw::SceneObject& go, float timeDestroy) {
    // An object stands in its queue at most once: a second return would let two requests share it.
    if (ReturnPending(go) || Queued(go)) return;
    pw::World* world = liveWorld();
    if (!world) return;
    world->system<pw::Tasks>().run(DestroyObject(pw::Ref<pw::SceneObject>(go), timeDestroy), "SpawnerHelper.DestroyObject");
}

pw::SceneObject* SpawnerHelper::CreateAndDestroy(pw::Vec3 position, pw::Transform* parent, const pw::Template& prefab,
                                                 bool isSetLocal, float timeDestroy) {
    pw::SceneObject* go = CreateSpawner(position, parent, prefab, isSetLocal);
    if (go) DestroySpawner(*go, timeDestroy);
    return go;
}

pw::SceneObject* SpawnerHelper::CreateAndDestroyUI(pw::Transform* parent, const pw::Template& prefab, float timeDestroy) {
    pw::SceneObject* go = CreateUISpawner(parent, prefab);
    if (go) DestroySpawner(*go, timeDestroy);
    return go;
}

bool SpawnerHelper::ReturnPending(const pw::SceneObject& go) { return pendingReturns().contains(keyOf(go)); }

bool SpawnerHelper::Queued(const pw::SceneObject& go) {
    const auto it = Pooling().find(go.name());
    if (it == Pooling().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&go](const auto& ref) { return ref.get() == &go; });
}

pw::SceneObject* SpawnerHelper::TakeOrCreate(const pw::Template& prefab, pw::Transform* parent, Creator create) {
    const auto it = Pooling().find(nameOf(prefab));
    if (it == Pooling().end() || it->second.empty()) return create(prefab, parent);
    // One entry per request, even when it names an object destroyed since.
    pw::SceneObject* go = it->second.front().get();
    it->second.pop_front();
    if (!go) go = create(prefab, parent);
    if (go) go->setOwnActive(true);
    return go;
}

pw::SceneObject* SpawnerHelper::GetNormalObject(const pw::Template& prefab, pw::Transform* parent) {
    return TakeOrCreate(prefab, parent, &SpawnerHelper::CreateNormalObject);
}

pw::SceneObject* SpawnerHelper::GetUIObject(const pw::Template& prefab, pw::Transform* parent) {
    return TakeOrCreate(prefab, parent, &SpawnerHelper::CreateUIObject);
}

pw::SceneObject* SpawnerHelper::CreateNormalObject(const pw::Template& prefab, pw::Transform* parent) {
    pw::World* world = liveWorld();
    if (!world) return nullptr;
    // The outer batch holds back the creation steps until the copy stands at the origin, as if it
    // had been made there.
    world->beginBatch();
    auto made = pw::instantiate(*world, prefab, parent);
    if (!made) {
        world->endBatch({});
        pw::Log::error(made.error());
        return nullptr;
    }
    pw::SceneObject* go = *made;
    go->transform().setPositionAndRotation(pw::Vec3{}, pw::Quat{});
    go->setName(nameOf(prefab));
    world->endBatch({go});
    return go;
}

pw::SceneObject* SpawnerHelper::CreateUIObject(const pw::Template& prefab, pw::Transform* parent) {
    pw::World* world = liveWorld();
    if (!world) return nullptr;
    auto made = pw::instantiate(*world, prefab, parent);
    if (!made) {
        pw::Log::error(made.error());
        return nullptr;
    }
    (*made)->setName(nameOf(prefab));
    return *made;
}

pw::DetachedTask SpawnerHelper::DestroyObject(pw::Ref<pw::SceneObject> go, float timeDestroy) {
    const PendingMark mark(keyOf(*go));
    co_await pw::waitSeconds(timeDestroy);
    pw::SceneObject* object = go.get();
    if (!object || object->destroyRequested()) co_return;
    Pooling()[object->name()].push_back(go);
    object->setOwnActive(false);
}

void SpawnerHelper::CreateToast(const std::string& msg, float timeDestroy) {
    SpawnerHelper* instance = Instance();
    if (!instance) {
        pw::Log::error("spawner: [toast] no SpawnerHelper in the scene to make toasts from");
        return;
    }
    // The previous toast is left to its own pending return; handing it a second one would queue
    // it twice, so that two later toasts could share one object.
    pw::SceneObject* toast = instance->CreateToast();
    if (!toast) return;
    _toast = toast;
    if (auto* label = toast->componentInChildren<pw::UiLabel>()) label->text = msg;
    if (auto* rect = toast->componentInChildren<pw::UiRect>()) SetPosition(*rect);
    DestroySpawner(*toast, timeDestroy);
}

pw::SceneObject* SpawnerHelper::CreateToast() {
    if (!toastPrefab) {
        pw::Log::error("spawner: [" + object().path() + ", toastPrefab] no toast template set");
        return nullptr;
    }
    return CreateSpawner(pw::Vec3{}, nullptr, *toastPrefab, false);
}

void SpawnerHelper::SetPosition(pw::UiRect& rect) {
    // Bottom centre of the parent area, 100 units up; the half unit to the right is the toast's
    // long-standing placement.
    rect.setAnchors(pw::Vec2{0.5f, 0.0f}, pw::Vec2{0.5f, 0.0f});
    rect.setAnchoredPosition(pw::Vec2{0.5f, 100.0f});
}

} // namespace GameAssets::Scripts::GameHelper
