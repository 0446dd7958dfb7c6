#pragma once
// The base of every manager: one live instance per class and world, reachable as T::Instance(world); a duplicate
// removes its own object; the instance may survive scene loads; and the engine's frame calls turn
// into InnerUpdate / InnerFixedUpdate, which run only while the round is Playing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace GameAssets::Scripts::GameBase {

/// True while GameManager's state is Playing; false without a game manager. Read anew on every call.
bool FrameGateOpen(pw::World& world);

template <class T>
class BaseSingleton : public pw::Component {
public:
    /// The world's live instance; searches its loaded scenes while the slot is empty (or its
    /// object is gone).
    static T* Instance(pw::World& world) {
        pw::Ref<pw::Component>& slot = world.uniqueSlot<T>();
        if (pw::Component* recorded = slot.get()) return static_cast<T*>(recorded);
        T* found = world.findFirst<T>();
        slot = found;
        return found;
    }

    /// Keep this manager's object alive when another scene is loaded.
    bool isDontDestroy = false;

protected:
    // The creation step; subclasses that override it call this first. It does not stop them: a
    // duplicate's own creation work still runs, though its object is on its way out.
    void whenCreated() override {
        if (Instance(world()) != static_cast<T*>(this)) {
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
        pw::Ref<pw::Component>& slot = world().template uniqueSlot<T>();
        if (slot.get() == this) slot.reset();
    }

private:
    void everyFrame() final {
        if (FrameGateOpen(world())) InnerUpdate();
    }
    void everyPhysicsStep() final {
        if (FrameGateOpen(world())) InnerFixedUpdate();
    }
    // Managers run InnerFixedUpdate again after the frame, not InnerLateUpdate.
    void afterFrame() final {
        if (FrameGateOpen(world())) InnerFixedUpdate();
    }
};

} // namespace GameAssets::Scripts::GameBase
