#include "engine/tasks/Tasks.h"

#include "engine/core/World.h"

#include <cassert>
#include <utility>

namespace pw {
namespace {

// Frames of 1/120 s add up to a hair under the wait; that hair must not cost a whole frame.
constexpr double kTimeTolerance = 1e-6;

} // namespace

Tasks::~Tasks() {
    for (std::uint32_t i = 0; i < _roots.capacity(); ++i) {
        if (_roots.inUse(i)) destroyRoot(i);
    }
}

void Tasks::run(DetachedTask task, std::string name) { start(std::move(task), std::move(name), nullptr); }

void Tasks::run(DetachedTask task, std::string name, Tracked& owner) { start(std::move(task), std::move(name), &owner); }

void Tasks::start(DetachedTask task, std::string name, Tracked* owner) {
    assert(task._handle && "run needs a task that was not run before");
    const TaskRoot id = _roots.acquire();
    Root& root = _roots[id.index];
    auto handle = std::exchange(task._handle, nullptr);
    root.handle = handle;
    root.owner = Ref<Tracked>(owner);
    root.hasOwner = owner != nullptr;

    auto& promise = handle.promise();
    promise.name = std::move(name);
    promise.scheduler = this;
    promise.root = id;
    handle.resume();
    finishIfDone(id);
}

std::size_t Tasks::runningCount() const {
    std::size_t n = 0;
    for (std::uint32_t i = 0; i < _roots.capacity(); ++i) n += _roots.inUse(i) ? 1 : 0;
    return n;
}

std::size_t Tasks::pendingWaitCount() const {
    std::size_t n = 0;
    for (const PendingWait& w : _waits) n += w.handle ? 1 : 0;
    return n;
}

void Tasks::suspend(coro::coroutine_handle<> waiting, TaskRoot root, double seconds) {
    const FrameClock& clock = _world.clock();
    _waits.push_back({waiting, root, clock.frameCount, clock.time + seconds});
}

void Tasks::runPhase(World& world, FramePhase phase) {
    if (phase == FramePhase::ResumedWaits) {
        resumeDue(world);
    } else {
        dropOrphans();  // owners are destroyed in the Destruction phase; their tasks go in the same frame
    }
}

void Tasks::resumeDue(World& world) {
    dropOrphans();
    const std::uint64_t frame = world.clock().frameCount;
    const double now = world.clock().time;
    // Waits begun while resuming land past `count` and keep their order; they are not due this frame.
    const std::size_t count = _waits.size();
    std::size_t kept = 0;
    for (std::size_t r = 0; r < count; ++r) {
        PendingWait w = _waits[r];
        if (!w.handle || !_roots.alive(w.root)) continue;
        if (w.frame >= frame || now + kTimeTolerance < w.due) {
            _waits[kept++] = w;
            continue;
        }
        w.handle.resume();
        finishIfDone(w.root);
    }
    for (std::size_t r = count; r < _waits.size(); ++r) _waits[kept++] = _waits[r];
    _waits.resize(kept);
}

void Tasks::dropOrphans() {
    for (std::uint32_t i = 0; i < _roots.capacity(); ++i) {
        const Root& r = _roots[i];
        if (_roots.inUse(i) && r.hasOwner && !r.owner) destroyRoot(i);
    }
}

void Tasks::finishIfDone(TaskRoot root) {
    if (const Root* r = _roots.find(root); r && r->handle.done()) destroyRoot(root.index);
}

void Tasks::destroyRoot(std::uint32_t index) {
    Root& root = _roots[index];
    const TaskRoot id = _roots.idOf(index);
    coro::coroutine_handle<> handle = std::exchange(root.handle, nullptr);
    root.hasOwner = false;
    root.owner.reset();
    // The slot is free before the frame goes: what the frame's destruction starts may take it.
    _roots.release(index);
    for (PendingWait& w : _waits) {
        if (w.root.index == id.index && w.root.generation == id.generation) w.handle = nullptr;
    }
    // Destroying the root frame destroys the frames of the child tasks it awaits, too.
    handle.destroy();
}

} // namespace pw
