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

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>

namespace pw {

/// Kinds of component that walks over every object ask for each frame (the interface's). Their
/// classes name themselves (`using KindOwner = ...;`, `kKindBit`) and set their bit when made, so
/// that a look-up tells them by a bit instead of a type cast, which fails dearly on every other
/// component. Subclasses keep their base's bit and are still found as the base.
namespace ComponentKind {
inline constexpr std::uint8_t UiRect = 1;
inline constexpr std::uint8_t UiCanvas = 2;
inline constexpr std::uint8_t UiLayoutGroup = 4;
inline constexpr std::uint8_t UiDrawable = 8;
inline constexpr std::uint8_t UiImage = 16;
inline constexpr std::uint8_t UiLabel = 32;
} // namespace ComponentKind

/// The per-frame hooks, as bits: which ones a component leaves to the base, and which walks the
/// world may pass it by in (Started: it has had its start).
namespace FrameHook {
inline constexpr std::uint8_t EveryFrame = 1;
inline constexpr std::uint8_t EveryPhysicsStep = 2;
inline constexpr std::uint8_t AfterFrame = 4;
inline constexpr std::uint8_t Started = 8;
} // namespace FrameHook

class SceneObject;
class Transform;
class World;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *_object; }
    inline Transform& transform() const;  // defined in SceneObject.h
    inline World& world() const;

    bool ownEnabled() const { return _enabled; }
    /// Enabled and on an active object.
    bool live() const;
    void setEnabled(bool enabled);

    bool created() const { return _created; }
    bool started() const { return _started; }
    /// Asks the world to remove this component at the end of the frame.
    void destroy();
    bool destroyRequested() const { return _destroyRequested; }
    /// The ComponentKind bits of this component's classes.
    std::uint8_t kindBits() const { return _kindBits; }

protected:
    /// For the constructors of the classes that own a ComponentKind bit.
    void addKindBit(std::uint8_t bit) { _kindBits = static_cast<std::uint8_t>(_kindBits | bit); }

    virtual void editorValidate() {}
    virtual void whenCreated() {}
    virtual void whenEnabled() {}
    virtual void whenDisabled() {}
    virtual void whenStarted() {}
    // The bodies of the base mark the hook as one the class leaves alone, so that the world's walks
    // pass the component by from then on instead of calling an empty function every frame.
    virtual void everyFrame() { _emptyHooks = static_cast<std::uint8_t>(_emptyHooks | FrameHook::EveryFrame); }
    virtual void everyPhysicsStep() { _emptyHooks = static_cast<std::uint8_t>(_emptyHooks | FrameHook::EveryPhysicsStep); }
    virtual void afterFrame() { _emptyHooks = static_cast<std::uint8_t>(_emptyHooks | FrameHook::AfterFrame); }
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
    std::uint8_t _kindBits = 0;
    std::uint8_t _emptyHooks = 0;  // FrameHook bits of the hooks the base's bodies answered
    std::size_t _worldIndex = 0;  // place in the world's creation-order list, kept through compaction
};

/// A class that owns a ComponentKind bit itself (not one that inherits it).
template <class T>
concept OwnsComponentKind = requires { typename T::KindOwner; } && std::same_as<typename T::KindOwner, std::remove_const_t<T>>;

/// The component as a T, or null: by its kind bit where T owns one, else by a type cast.
template <class T>
T* componentAs(Component* component) {
    if constexpr (OwnsComponentKind<T>) {
        return (component->kindBits() & T::kKindBit) != 0 ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
const T* componentAs(const Component* component) {
    if constexpr (OwnsComponentKind<T>) {
        return (component->kindBits() & T::kKindBit) != 0 ? static_cast<const T*>(component) : nullptr;
    } else {
        return dynamic_cast<const T*>(component);
    }
}

} // namespace pw

// Component and SceneObject reach into each other inline (transform(), world()); the definitions
// sit in SceneObject.h, below its class, so every user of a component has them.
#include "engine/core/SceneObject.h"
