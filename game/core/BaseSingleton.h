#pragma once
// The base of every manager: one live instance per class, reachable as T::Instance(); a duplicate
// removes its own object; the instance may survive scene loads; and the engine's frame calls turn
// into InnerUpdate / InnerFixedUpdate, which run only while the round is Playing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace GameAssets::Scripts::GameBase {

/// True while GameManager's state is Playing; false without a game manager. Read anew on every call.
bool FrameGateOpen();

template <class T>
class BaseSingleton : public pw::Component {
public:
    /// The live instance; searches the loaded scenes while the slot is empty (or its object is gone).
    static T* Instance() {
        if (T* recorded = _instance.get()) return recorded;
        pw::World* world = pw::World::current();
        T* found = world ? world->findFirst<T>() : nullptr;
        _instance = found;
        return found;
    }

    /// Keep this manager's object alive when another scene is loaded.
    bool isDontDestroy = false;

protected:
    // The creation step; subclasses that override it call this first. It does not stop them: a
    // duplicate's own creation work still runs, though its object is on its way out.
    void whenCreated() override {
        if (Instance() != static_cast<T*>(this)) {
            object().destroy();
            return;
        }
        if (isDontDestroy) world().keepAcrossLoads(object());
    }

    virtual void InnerUpdate() {}
    virtual void InnerFixedUpdate() {}
    /// Declared for subclasses; the base never calls it.
    virtual void InnerLateUpdate() {}

    void whenDestroyed() override {
        if (_instance.get() == static_cast<T*>(this)) _instance.reset();
    }

private:
    void everyFrame() final {
        if (FrameGateOpen()) InnerUpdate();
    }
    void everyPhysicsStep() final {
        if (FrameGateOpen()) InnerFixedUpdate();
    }
    // Managers run InnerFixedUpdate again after the frame, not InnerLateUpdate.
    void afterFrame() final {
        if (FrameGateOpen()) InnerFixedUpdate();
    }

    static inline pw::Ref<T> _instance;
};

} // namespace GameAssets::Scripts::GameBase
