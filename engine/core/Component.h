#pragma once
// A component gives a scene object behaviour. The world calls its lifecycle steps:
//   whenCreated   once, when its object is first active (at once if it is active when added)
//   whenEnabled / whenDisabled   each time it becomes live (enabled on an active object) or stops
//   whenStarted   once, in the start phase of the first frame in which it is live
//   everyFrame, everyPhysicsStep, afterFrame   while live and started (see World.h for the order)
//   whenDestroyed when it or its object is destroyed, if it was ever created
//   editorValidate  on every component of a tree built from a template or scene file, before any
//                   creation step, standing in for the authoring tool that would have run it
// A component never owns other scene objects; it refers to them with `Ref`.

#include "engine/core/Handle.h"

#include <cstddef>
#include <string>

namespace pw {

class SceneObject;
class Transform;
class World;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *_object; }
    Transform& transform() const;
    World& world() const;

    bool ownEnabled() const { return _enabled; }
    /// Enabled and on an active object.
    bool live() const;
    void setEnabled(bool enabled);

    bool created() const { return _created; }
    bool started() const { return _started; }
    /// Asks the world to remove this component at the end of the frame.
    void destroy();
    bool destroyRequested() const { return _destroyRequested; }

protected:
    virtual void editorValidate() {}
    virtual void whenCreated() {}
    virtual void whenEnabled() {}
    virtual void whenDisabled() {}
    virtual void whenStarted() {}
    virtual void everyFrame() {}
    virtual void everyPhysicsStep() {}
    virtual void afterFrame() {}
    virtual void whenDestroyed() {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enableDelivered = false;  // whenEnabled ran without a matching whenDisabled yet
    bool _destroyRequested = false;
    bool _validated = false;
    std::size_t _worldIndex = 0;  // place in the world's creation-order list, kept through compaction
};

} // namespace pw
