#pragma once
// The world: the loaded scenes, the frame loop and the engine systems. It steps by a given delta
// time through the phases listed in WorldSystem.h. Tests and replays step it with a fixed delta; the
// window backend with the measured one. Objects are made, destroyed and kept across scene loads
// through it, and it carries out the lifecycle of every component.

#include "engine/core/AssetLibrary.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/Input.h"
#include "engine/math/Vec2.h"
#include "engine/core/PrefsStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace pw {

class World {
public:
    /// Builds the content of a scene into the world; returns false (after logging why) on failure.
    using SceneBuilder = std::function<bool(World&)>;
    /// Asked for scene names that have no builder of their own (the scene files).
    using SceneSource = std::function<bool(World&, std::string_view name)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    void destroy(SceneObject& object);
    void destroy(Component& component);
    /// Moves the object to the scene root (keeping its world placement) and out of the active
    /// scene, so that the next scene load leaves it alone.
    void keepAcrossLoads(SceneObject& object);

    // Scenes.
    void addScene(std::string name, SceneBuilder builder);
    void setSceneSource(SceneSource source) { _sceneSource = std::move(source); }
    /// Loads the named scene at the end of the current frame, replacing the active scene.
    void loadScene(std::string name);
    /// Loads the named scene now; for start-up, outside a frame.
    bool loadSceneNow(const std::string& name);
    bool sceneLoadPending() const { return _pendingScene.has_value(); }
    Scene& activeScene() { return *_activeScene; }
    Scene& keptScene() { return *_keptScene; }
    const std::string& activeSceneName() const { return _activeScene->name(); }
    /// Asks whoever steps the world (the window, a headless run) to stop after this frame.
    void requestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }

    // Finding, in scene order: the active scene depth first, then the kept objects.
    template <class T>
    T* findFirst() const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    SceneObject* findFirstWithTag(std::string_view tag) const;
    /// The first active object with that name, or at that "/"-separated path from a scene root.
    SceneObject* findObject(std::string_view nameOrPath) const;
    void forEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = false) const;
    /// The first object in scene order for which `match` holds; the walk stops there.
    SceneObject* findObjectIf(const std::function<bool(SceneObject&)>& match, bool includeInactive = false) const;

    // Time and frames.
    void step(float deltaSeconds);
    FrameClock& clock() { return _clock; }
    const FrameClock& clock() const { return _clock; }
    FramePhase phase() const { return _phase; }
    Input& input() { return _input; }
    Vec2 screenSize() const { return _screenSize; }
    void setScreenSize(Vec2 pixels) { _screenSize = pixels; }

    /// The engine system of type T, created on first use; in each phase systems run in the order
    /// they were made, and one made during a phase's walk of systems waits for the next walk.
    template <class T>
    T& system();
    template <class T>
    T* findSystem() const;

    // Building trees without running creation steps until the whole tree is in place (templates,
    // scene files). Nested batches are allowed; the lifecycle runs when the outermost one ends.
    void beginBatch() { ++_batchDepth; }
    /// Ends a batch: runs editorValidate on every component under the roots, then activates the
    /// roots in order (creation and enable steps, parents before children).
    void endBatch(const std::vector<SceneObject*>& roots);
    bool inBatch() const { return _batchDepth > 0; }
    /// Ends a batch whose trees are given up: destroyed without any lifecycle step having run.
    void cancelBatch(const std::vector<SceneObject*>& roots);

    AssetLibrary& assets() { return _assets; }
    /// The preferences this world reads and writes; in memory until the program opens a file.
    PrefsStore& prefs() { return _prefs; }

    /// The one component of type T that class-wide look-ups of this world remember (managers
    /// reached as T::Instance(world)); empty until set, and again once that component is gone.
    template <class T>
    Ref<Component>& uniqueSlot() {
        // Asked many times a frame: a number per type, made once, instead of hashing the type's name.
        static const std::size_t slot = nextUniqueSlotNumber();
        if (slot >= _uniqueSlots.size()) _uniqueSlots.resize(slot + 1);
        return _uniqueSlots[slot];
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    /// 0, 1, 2, ... for the types uniqueSlot is asked for, in the order first asked, program-wide.
    static std::size_t nextUniqueSlotNumber();
    /// The same for the types findSystem is asked for.
    static std::size_t nextSystemSlotNumber();

    void advanceClock(float deltaSeconds);
    void runPhase(FramePhase phase);
    void runSystems(FramePhase phase);
    void schedule(WorldSystem& system);
    void runComponentPhase(FramePhase phase);
    bool walkCalls(std::size_t index, FramePhase phase, std::uint8_t passed) const;
    void callHook(std::size_t index, FramePhase phase, std::uint8_t passed);
    /// Notes a change that may put a component into a walk or take it out of one (switched on or
    /// off, made, started, destroyed, added, moved in the list): the kept walk lists are stale.
    void notePlayChange() { ++_playChanges; }
    void physicsSteps();
    void carryOutDestruction();
    void carryOutSceneLoad();
    bool buildScene(const std::string& name);
    void clearScene(Scene& scene);

    // Lifecycle, called by objects and components.
    void registerComponent(Component& component);
    void activateTree(SceneObject& root);
    void deactivateTree(SceneObject& root);
    void deliverEnable(Component& component);
    void deliverDisable(Component& component);
    void tearDown(SceneObject& root);
    void release(Component& component);
    void compactComponents();
    ChildList& siblingsOf(SceneObject& object);
    void moveToScene(SceneObject& object, Scene* scene);

    FrameClock _clock;
    FramePhase _phase = FramePhase::SceneLoad;
    Input _input;
    Vec2 _screenSize{540.0f, 960.0f};
    bool _quitRequested = false;
    AssetLibrary _assets;
    PrefsStore _prefs;
    /// By the slot numbers of uniqueSlot; a deque, so that growing it moves no slot a caller holds.
    std::deque<Ref<Component>> _uniqueSlots;
    double _physicsAccumulator = 0.0;

    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _keptScene;
    std::map<std::string, SceneBuilder, std::less<>> _sceneBuilders;
    SceneSource _sceneSource;
    std::optional<std::string> _pendingScene;

    // Every component in creation order; a released one leaves a null until the list is compacted.
    std::vector<Component*> _components;
    /// Beside each of _components: the FrameHook bits of the walks that pass it by.
    std::vector<std::uint8_t> _componentPasses;
    std::size_t _releasedComponents = 0;
    /// The components a walk calls, by index, as of the play change count they were gathered at:
    /// a frame without such a change walks these instead of every component.
    struct WalkList {
        std::vector<std::uint32_t> indices;
        std::uint64_t gatheredAt = ~std::uint64_t{0};
    };
    std::array<WalkList, 4> _walkLists;
    std::uint64_t _playChanges = 0;
    std::vector<Ref<SceneObject>> _objectsToDestroy;
    std::vector<Ref<Component>> _componentsToDestroy;
    int _batchDepth = 0;
    int _iterating = 0;

    std::vector<std::unique_ptr<WorldSystem>> _systems;
    /// By the slot numbers of findSystem: the system found for that type (as a T*), once found.
    mutable std::vector<void*> _systemsBySlot;
    // Phase to systems, each list in the order the systems were made.
    std::array<std::vector<WorldSystem*>, kFramePhaseCount> _schedule;
};

template <class T>
T* World::findFirst() const {
    T* found = nullptr;
    findObjectIf([&found](SceneObject& o) { return (found = o.component<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> World::findAll(bool includeInactive) const {
    std::vector<T*> found;
    forEachObject(
        [&found](SceneObject& o) {
            for (T* c : o.components<T>()) found.push_back(c);
        },
        includeInactive);
    return found;
}

template <class T>
T& World::system() {
    if (T* existing = findSystem<T>()) return *existing;
    std::unique_ptr<T> owned;
    if constexpr (std::is_constructible_v<T, World&>) {
        owned = std::make_unique<T>(*this);
    } else {
        owned = std::make_unique<T>();
    }
    T& ref = *owned;
    _systems.push_back(std::move(owned));
    schedule(ref);
    return ref;
}

template <class T>
T* World::findSystem() const {
    // Asked many times a frame: a found system is kept by its type's number (systems stay for the
    // world's life), so that only the first look-up tries a type cast on every system.
    static const std::size_t slot = nextSystemSlotNumber();
    if (slot < _systemsBySlot.size() && _systemsBySlot[slot]) return static_cast<T*>(_systemsBySlot[slot]);
    for (const auto& s : _systems) {
        if (auto* typed = dynamic_cast<T*>(s.get())) {
            if (slot >= _systemsBySlot.size()) _systemsBySlot.resize(slot + 1, nullptr);
            _systemsBySlot[slot] = typed;
            return typed;
        }
    }
    return nullptr;
}

} // namespace pw
