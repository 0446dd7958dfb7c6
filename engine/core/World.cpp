#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace pw {
namespace {

const char* const kKeptSceneName = "KeptAcrossLoads";

// Every object of a subtree, parents before children, children in order. Lifecycle steps may
// re-parent or add objects, so they walk this snapshot instead of the live tree.
void collectTree(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
    out.emplace_back(root);
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) collectTree(t.child(i).object(), out);
}

// Depth first in child order; true as soon as `match` holds, which ends the walk.
bool searchTree(SceneObject& o, const std::function<bool(SceneObject&)>& match, bool includeInactive) {
    // Returning here skips everything below the object as well as the object itself.
    if (o.destroyRequested()) return false;
    if (!includeInactive && !o.active()) return false;
    if (match(o)) return true;
    Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (searchTree(t.child(i).object(), match, includeInactive)) return true;
    }
    return false;
}

} // namespace

std::size_t World::nextUniqueSlotNumber() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::size_t World::nextSystemSlotNumber() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

World::World()
    : _activeScene(std::make_unique<Scene>("")), _keptScene(std::make_unique<Scene>(kKeptSceneName)) {}

World::~World() {
    // Every component gets its disable and destroy steps, so that nothing stays subscribed to
    // class-wide lists after the world is gone.
    clearScene(*_activeScene);
    clearScene(*_keptScene);
    _systemsBySlot.clear();
    _systems.clear();
}

// ---- objects --------------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& object = *owned;
    if (parent) {
        SceneObject& p = parent->object();
        object._parent = &p;
        object._scene = p._scene;
        // Copied from the parent, so an object made under an inactive parent starts out inactive
        // in the hierarchy.
        object._activeInHierarchy = p._activeInHierarchy;
        p._children.pushBack(std::move(owned));
    } else {
        // A parentless object joins the active scene, which is why loadSceneNow() puts the new
        // scene in place before building it.
        object._scene = _activeScene.get();
        _activeScene->_roots.pushBack(std::move(owned));
    }
    return object;
}

void World::destroy(SceneObject& object) {
    if (object._destroyRequested) return;
    std::vector<Ref<SceneObject>> tree;
    collectTree(object, tree);
    for (auto& o : tree) o->_destroyRequested = true;
    notePlayChange();
    _objectsToDestroy.emplace_back(object);
}

void World::destroy(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    notePlayChange();
    _componentsToDestroy.emplace_back(component);
}

void World::keepAcrossLoads(SceneObject& object) {
    if (object._keptAcrossLoads && !object._parent) return;
    // Only roots are held by the kept scene, so the object is detached first, keeping its world
    // placement. It is then a root of its old scene, which is the list siblingsOf() finds below.
    if (object._parent) object.transform().setParent(nullptr, true);
    std::unique_ptr<SceneObject> owned = siblingsOf(object).take(object);
    _keptScene->_roots.pushBack(std::move(owned));
    moveToScene(object, _keptScene.get());
    object._keptAcrossLoads = true;
}

// ---- scenes ---------------------------------------------------------------------------------

void World::addScene(std::string name, SceneBuilder builder) { _sceneBuilders[std::move(name)] = std::move(builder); }

// Only the name is noted here; the load happens in the SceneLoad phase, and a second request
// before then replaces the first.
void World::loadScene(std::string name) { _pendingScene = std::move(name); }

bool World::loadSceneNow(const std::string& name) {
    // Drops an earlier request, which would otherwise replace this scene at the next SceneLoad
    // phase.
    _pendingScene.reset();
    clearScene(*_activeScene);
    _activeScene = std::make_unique<Scene>(name);
    return buildScene(name);
}

bool World::buildScene(const std::string& name) {
    // A registered builder takes precedence over the scene source.
    if (auto it = _sceneBuilders.find(name); it != _sceneBuilders.end()) return it->second(*this);
    if (_sceneSource) return _sceneSource(*this, name);
    Log::error("scene: [" + name + "] no scene of that name");
    return false;
}

void World::clearScene(Scene& scene) {
    // Roots may create or destroy objects from their destroy steps; repeat until the scene is empty.
    while (!scene._roots.empty()) {
        SceneObject& root = scene._roots.back();
        tearDown(root);
        // A destroy step may have moved the root to another list, hence the test. Discarding the
        // pointer that take() returns deletes the object.
        if (scene._roots.contains(root)) scene._roots.take(root);
    }
    // Handles requests queued by the destroy steps and closes the holes left by released
    // components.
    carryOutDestruction();
}

void World::carryOutSceneLoad() {
    if (!_pendingScene) return;
    // Moved into a local first, because loadSceneNow() takes a reference and resets the pending
    // name. A request made by the new scene's builder stays pending for the next SceneLoad phase.
    std::string name = std::move(*_pendingScene);
    _pendingScene.reset();
    loadSceneNow(name);
}

// ---- finding --------------------------------------------------------------------------------

SceneObject* World::findObjectIf(const std::function<bool(SceneObject&)>& match, bool includeInactive) const {
    SceneObject* found = nullptr;
    const auto take = [&](SceneObject& o) {
        if (!match(o)) return false;
        found = &o;
        return true;
    };
    // The active scene comes first, so its match wins over one in the kept scene.
    for (const Scene* scene : {_activeScene.get(), _keptScene.get()}) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (searchTree(scene->root(i), take, includeInactive)) return found;
        }
    }
    return nullptr;
}

void World::forEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
    findObjectIf(
        [&visit](SceneObject& o) {
            visit(o);
            // Never reports a match, so the search goes on through every object it can reach.
            return false;
        },
        includeInactive);
}

std::vector<SceneObject*> World::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachObject([&](SceneObject& o) {
        if (o.hasTag(tag)) found.push_back(&o);
    });
    return found;
}

SceneObject* World::findFirstWithTag(std::string_view tag) const {
    return findObjectIf([tag](SceneObject& o) { return o.hasTag(tag); });
}

SceneObject* World::findObject(std::string_view nameOrPath) const {
    // A slash switches the test to the full path, which must match as a whole; without one, the
    // first object of that name is found at whatever depth.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    return findObjectIf([&](SceneObject& o) { return isPath ? o.path() == nameOrPath : o.name() == nameOrPath; });
}

// ---- the frame ------------------------------------------------------------------------------

void World::step(float deltaSeconds) {
    advanceClock(deltaSeconds);
    for (FramePhase phase : kFrameOrder) {
        if (phase == FramePhase::PhysicsStep) {
            physicsSteps();
        } else {
            runPhase(phase);
        }
    }
}

void World::advanceClock(float deltaSeconds) {
    // Written as a negation so that NaN, for which every comparison is false, is caught along with
    // negative values.
    if (!(deltaSeconds >= 0.0f)) {
        Log::warning("world: [step] delta time must be zero or more; stepping by 0");
        deltaSeconds = 0.0f;
    }
    ++_clock.frameCount;
    _clock.unscaledDeltaTime = deltaSeconds;
    // With a time scale of 0.5, a step of 0.02 s advances scaled time by 0.01 s and unscaled time
    // by 0.02 s.
    _clock.deltaTime = deltaSeconds * _clock.timeScale;
    _clock.unscaledTime += deltaSeconds;
    _clock.time += _clock.deltaTime;
}

// The world's own part of a phase, then the systems that take part in it.
void World::runPhase(FramePhase phase) {
    _phase = phase;
    switch (phase) {
    case FramePhase::Input: _input.beginFrame(); break;
    case FramePhase::Destruction: carryOutDestruction(); break;
    case FramePhase::SceneLoad: carryOutSceneLoad(); break;
    default: runComponentPhase(phase); break;
    }
    runSystems(phase);
}

void World::physicsSteps() {
    // The cap keeps one long frame from asking for a long run of physics steps. Time left over is
    // carried on: with a fixed step of 0.02 s, a frame of 0.05 s under the cap runs two steps and
    // leaves 0.01 s, so another such frame runs three.
    _physicsAccumulator += std::min(_clock.deltaTime, _clock.maximumDeltaTime);
    const double step = _clock.fixedDeltaTime;
    // A small tolerance keeps 0.02 s frames from drifting into skipped steps by rounding.
    while (step > 0.0 && _physicsAccumulator + 1e-7 >= step) {
        // The tolerance can leave this slightly below zero; the small debt is carried into the
        // next frame, so no time is gained.
        _physicsAccumulator -= step;
        runPhase(FramePhase::PhysicsStep);
    }
    // Sets the phase even in a frame where no physics step was due.
    _phase = FramePhase::PhysicsStep;
}

void World::schedule(WorldSystem& system) {
    const PhaseSet phases = system.phases();
    for (FramePhase phase : kFrameOrder) {
        // Within a phase, systems run in the order they were scheduled.
        if (phases.contains(phase)) _schedule[static_cast<std::size_t>(phase)].push_back(&system);
    }
}

void World::runSystems(FramePhase phase) {
    // Systems made during the walk wait for the next walk, as components do.
    const std::vector<WorldSystem*>& systems = _schedule[static_cast<std::size_t>(phase)];
    const std::size_t count = systems.size();
    // Indexed rather than iterated, because a system scheduled during the walk may make the vector
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) systems[i]->runPhase(*this, phase);
}

namespace {

// The FrameHook bit that lets a walk of `phase` pass a component by; 0 for a phase without calls.
std::uint8_t passedBy(FramePhase phase) {
    switch (phase) {
    case FramePhase::Start: return FrameHook::Started;
    case FramePhase::FrameCalls: return FrameHook::EveryFrame;
    case FramePhase::PhysicsStep: return FrameHook::EveryPhysicsStep;
    case FramePhase::AfterFrameCalls: return FrameHook::AfterFrame;
    default: return 0;
    }
}

// The walk's kept list for a phase with calls.
std::size_t walkListOf(FramePhase phase) {
    switch (phase) {
    case FramePhase::Start: return 0;
    case FramePhase::FrameCalls: return 1;
    case FramePhase::PhysicsStep: return 2;
    default: return 3;
    }
}

} // namespace

void World::runComponentPhase(FramePhase phase) {
    const std::uint8_t passed = passedBy(phase);
    if (passed == 0) return;
    // Components added during the walk wait for the next walk: the count is fixed at the start.
    // Most components have no hook for a phase or are not in play; while nothing has put one in or
    // taken one out since the last walk, the kept list of those called stands for the whole walk.
    // A change during the walk hands the rest of it to the full walk, which sees the change as the
    // calls come.
    ++_iterating;
    const bool outermost = _iterating == 1;
    const std::size_t count = _components.size();
    WalkList& list = _walkLists[walkListOf(phase)];
    const std::uint64_t changesAtStart = _playChanges;
    std::size_t from = 0;
    if (outermost && list.gatheredAt == changesAtStart) {
        from = count;
        for (std::size_t k = 0; k < list.indices.size(); ++k) {
            const std::size_t i = list.indices[k];
            if (walkCalls(i, phase, passed)) callHook(i, phase, passed);
            if (_playChanges != changesAtStart) {
                from = i + 1;
                break;
            }
        }
    }
    const bool gathering = outermost && from == 0;
    if (gathering) list.indices.clear();
    for (std::size_t i = from; i < count; ++i) {
        if (!walkCalls(i, phase, passed)) continue;
        if (gathering) list.indices.push_back(static_cast<std::uint32_t>(i));
        callHook(i, phase, passed);
    }
    // A list gathered while calls changed what is in play may miss a component: walk in full again.
    if (gathering) list.gatheredAt = _playChanges == changesAtStart ? changesAtStart : ~std::uint64_t{0};
    --_iterating;
}

// In play (live and not on its way out) and with the hook; the component's own flags first, its
// object's only when those pass.
bool World::walkCalls(std::size_t index, FramePhase phase, std::uint8_t passed) const {
    if ((_componentPasses[index] & passed) != 0) return false;
    const Component* c = _components[index];
    if (!c || !c->_created || !c->_enabled || c->_destroyRequested) return false;
    const SceneObject* o = c->_object;
    if (!o || !o->active() || o->destroyRequested()) return false;
    return phase == FramePhase::Start || c->_started;
}

void World::callHook(std::size_t index, FramePhase phase, std::uint8_t passed) {
    Component* c = _components[index];
    if (phase == FramePhase::Start) {
        c->_started = true;
        _componentPasses[index] = static_cast<std::uint8_t>(_componentPasses[index] | FrameHook::Started);
        notePlayChange();
        c->whenStarted();
        return;
    }
    if (phase == FramePhase::FrameCalls) c->everyFrame();
    else if (phase == FramePhase::PhysicsStep) c->everyPhysicsStep();
    else c->afterFrame();
    if (const std::uint8_t empty = c->_emptyHooks & passed; empty != 0 && (_componentPasses[index] & empty) == 0) {
        _componentPasses[index] = static_cast<std::uint8_t>(_componentPasses[index] | empty);
        notePlayChange();
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void World::registerComponent(Component& component) {
    component._worldIndex = _components.size();
    _components.push_back(&component);
    _componentPasses.push_back(0);
    notePlayChange();
}

void World::endBatch(const std::vector<SceneObject*>& roots) {
    assert(_batchDepth > 0 && "endBatch without beginBatch");
    // Only the outermost endBatch does the work, using the roots it was given.
    if (--_batchDepth > 0) return;
    std::vector<Ref<SceneObject>> tree;
    for (SceneObject* root : roots) collectTree(*root, tree);
    // Validation covers the whole tree before any root is activated, so it comes ahead of the
    // create steps that activation runs.
    for (auto& o : tree) {
        for (std::size_t i = 0; o && i < o->componentCount(); ++i) {
            Component& c = o->componentAt(i);
            if (c._validated) continue;
            c._validated = true;
            c.editorValidate();
        }
    }
    // Activating one root may destroy a later one, so the raw pointers are turned into Refs first.
    std::vector<Ref<SceneObject>> rootRefs(roots.begin(), roots.end());
    for (auto& root : rootRefs) {
        if (root && root->active()) activateTree(*root);
    }
}

void World::cancelBatch(const std::vector<SceneObject*>& roots) {
    assert(_batchDepth > 0 && "cancelBatch without beginBatch");
    --_batchDepth;
    for (SceneObject* root : roots) destroy(*root);
    // While a component walk is running, the destruction stays queued for a later call.
    if (_iterating == 0) carryOutDestruction();
}

void World::activateTree(SceneObject& root) {
    if (inBatch()) return;
    std::vector<Ref<SceneObject>> tree;
    collectTree(root, tree);
    for (auto& ref : tree) {
        // Components may be added while we go, so the count is read on every turn.
        for (std::size_t i = 0; ref && ref->active() && i < ref->componentCount(); ++i) {
            Component& c = ref->componentAt(i);
            if (!c._created) {
                c._created = true;
                notePlayChange();
                c.whenCreated();
            }
            if (ref && ref->active() && c._enabled && !c._enableDelivered) deliverEnable(c);
        }
    }
}

void World::deactivateTree(SceneObject& root) {
    std::vector<Ref<SceneObject>> tree;
    collectTree(root, tree);
    for (auto& ref : tree) {
        for (std::size_t i = 0; ref && i < ref->componentCount(); ++i) {
            Component& c = ref->componentAt(i);
            // Only components that received their enable step get a disable step, so the two stay
            // paired.
            if (c._enableDelivered) deliverDisable(c);
        }
    }
}

void World::deliverEnable(Component& component) {
    // Set before the call, so activating the tree again from inside whenEnabled() does not deliver
    // a second enable.
    component._enableDelivered = true;
    component.whenEnabled();
}

void World::deliverDisable(Component& component) {
    component._enableDelivered = false;
    component.whenDisabled();
}

void World::tearDown(SceneObject& root) {
    std::vector<Ref<SceneObject>> tree;
    collectTree(root, tree);
    for (auto& ref : tree) {
        if (ref) ref->_destroyRequested = true;
    }
    notePlayChange();
    for (auto& ref : tree) {
        for (std::size_t i = 0; ref && i < ref->componentCount(); ++i) {
            Component& c = ref->componentAt(i);
            if (c._enableDelivered) deliverDisable(c);
        }
    }
    for (auto& ref : tree) {
        for (std::size_t i = 0; ref && i < ref->componentCount(); ++i) {
            Component& c = ref->componentAt(i);
            if (c._created) {
                c._created = false;  // the destroy step runs once
                c.whenDestroyed();
            }
        }
    }
}

// By the index the component keeps, so that destroying many objects stays linear.
void World::release(Component& component) {
    const std::size_t at = component._worldIndex;
    if (at < _components.size() && _components[at] == &component) {
        _components[at] = nullptr;
        ++_releasedComponents;
        notePlayChange();
    }
}

void World::compactComponents() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c) continue;
        c->_worldIndex = kept;
        _componentPasses[kept] = _componentPasses[i];
        _components[kept++] = c;
    }
    _components.resize(kept);
    _componentPasses.resize(kept);
    _releasedComponents = 0;
    notePlayChange();
}

void World::carryOutDestruction() {
    // Destroy steps may ask for more destruction; it is carried out in the same phase.
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_componentsToDestroy);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->_enableDelivered) deliverDisable(*c);
            if (c->_created) {
                c->_created = false;
                c->whenDestroyed();
            }
            if ((c = ref.get())) {
                SceneObject& owner = *c->_object;
                auto& list = owner._components;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) {
                    list.erase(it);
                    owner.refreshComponentKinds();
                }
            }
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(_objectsToDestroy);
        for (auto& ref : objects) {
            if (!ref) continue;
            tearDown(*ref);
            if (!ref) continue;
            // By the slot the object keeps, so that destroying many siblings stays linear.
            ChildList& siblings = siblingsOf(*ref);
            if (siblings.contains(*ref)) siblings.take(*ref);
        }
    }
    if (_iterating == 0 && _releasedComponents > 0) compactComponents();
}

ChildList& World::siblingsOf(SceneObject& object) {
    if (object._parent) return object._parent->_children;
    return object._scene->_roots;
}

void World::moveToScene(SceneObject& object, Scene* scene) {
    std::vector<Ref<SceneObject>> tree;
    collectTree(object, tree);
    // Each object keeps its own scene pointer, so the whole subtree must be updated. The child
    // lists are not touched; the caller moves the object between them.
    for (auto& o : tree) o->_scene = scene;
}

} // namespace pw
