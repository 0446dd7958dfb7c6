/*
 * Recycles scene objects through one queue per template, addressed by the key from KeyOf.
 * CreatePool has to fill a queue before Reuse can draw on it. Reuse moves the front object to the
 * back, so a queue keeps its length and an object still in use is taken again once its turn comes.
 * Switching an object off in everyFrame does not change its place in the queue.
 */
#include "game/helpers/PoolManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <string>

void PoolManager::RegisterFields() { pw::ComponentTypes::global().add<PoolManager>("PoolManager"); }

PoolManager* PoolManager::Instance(pw::World& world) {
    return static_cast<PoolManager*>(world.uniqueSlot<PoolManager>().get());
}

void PoolManager::whenCreated() { world().uniqueSlot<PoolManager>() = this; }

void PoolManager::whenStarted() { cam = pw::Camera::main(world()); }

// Keys are list positions plus one, so the third distinct template gets 3. Entries are not
// removed, which keeps issued keys valid.
int PoolManager::KeyOf(const std::shared_ptr<pw::Template>& gameObj) {
    for (std::size_t i = 0; i < _keyed.size(); ++i) {
        if (_keyed[i] == gameObj) return static_cast<int>(i) + 1;
    }
    _keyed.push_back(gameObj);
    return static_cast<int>(_keyed.size());
}

void PoolManager::CreatePool(const std::shared_ptr<pw::Template>& gameObj, int numberOfObj) {
    if (!gameObj) return;
    const int key = KeyOf(gameObj);
    if (pool.contains(key)) return;
    // The queue is registered before it is filled, so a later call for this template returns early
    // even if an instance failed here.
    std::deque<pw::Ref<pw::SceneObject>>& queue = pool[key];
    for (int i = 0; i < numberOfObj; ++i) {
        pw::Result<pw::SceneObject*> made = pw::instantiate(world(), *gameObj);
        if (!made) {
            pw::Log::error("pool: [" + gameObj->assetPath + "] " + made.error());
            return;
        }
        (*made)->setOwnActive(false);
        queue.emplace_back(*made);
    }
}

pw::SceneObject* PoolManager::TakeAndRequeue(int gameObjKey) {
    const auto found = pool.find(gameObjKey);
    if (found == pool.end() || found->second.empty()) {
        pw::Log::error("pool: [key " + std::to_string(gameObjKey) + "] has no objects to reuse");
        return nullptr;
    }
    std::deque<pw::Ref<pw::SceneObject>>& queue = found->second;
    pw::Ref<pw::SceneObject> head = queue.front();
    queue.pop_front();
    // With A and B queued, this call yields A and leaves B, A. A handle whose object is gone is
    // requeued as well, and the caller gets null for that turn.
    queue.push_back(head);
    pw::SceneObject* go = head.get();
    if (go) go->setOwnActive(true);
    return go;
}

void PoolManager::Reuse(int gameObjKey, pw::Vec3 position, pw::Quat orientation) {
    if (pw::SceneObject* go = TakeAndRequeue(gameObjKey)) go->transform().setPositionAndRotation(position, orientation);
}

// An object left where it was, too far behind the camera, is switched off again by the next
// everyFrame that finds the camera.
void PoolManager::Reuse(int gameObjKey) { TakeAndRequeue(gameObjKey); }

std::vector<pw::SceneObject*> PoolManager::Queue(int gameObjKey) const {
    std::vector<pw::SceneObject*> out;
    const auto found = pool.find(gameObjKey);
    if (found == pool.end()) return out;
    for (const pw::Ref<pw::SceneObject>& go : found->second) out.push_back(go.get());
    return out;
}

void PoolManager::everyFrame() {
    const pw::Camera* camera = cam.get();
    if (!camera) return;
    const float cameraZ = camera->transform().position().z;
    for (auto& [key, queue] : pool) {
        for (const pw::Ref<pw::SceneObject>& ref : queue) {
            pw::SceneObject* go = ref.get();
            // With the camera at z 100, an object at 74 goes off and one at 75 stays on.
            if (go && go->ownActive() && go->transform().position().z + BEHIND < cameraZ) go->setOwnActive(false);
        }
    }
}
