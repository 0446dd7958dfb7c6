#pragma once
// The scheduler of timed waits: it owns the frame of every running task, resumes waiting tasks in the
// ResumedWaits phase, and destroys frames when a task ends, when its owner is destroyed, or when the
// world is torn down (so pending waits never leak).
//
//   world.system<Tasks>().run(winSequence(), "win sequence", player.object());
//
// Clock: a wait begun at game time t in frame n is due at t + seconds and resumes in the first
// ResumedWaits phase of a frame after n whose game time has reached it. Tasks resume in the order
// they began to wait.

#include "engine/core/Handle.h"
#include "engine/core/SlotPool.h"
#include "engine/core/WorldSystem.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/DetachedTask.h"
#include "engine/tasks/TaskPromiseBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pw {

class Tasks final : public WorldSystem {
public:
    explicit Tasks(World& world) : _world(world) {}
    ~Tasks() override;
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    /// Takes over `task` and runs its body at once, up to its first wait; `name` labels failures.
    void run(DetachedTask task, std::string name = {});
    /// As run, and the task is dropped (its frame destroyed, nothing more of it runs) once `owner`
    /// is destroyed.
    void run(DetachedTask task, std::string name, Tracked& owner);

    /// Tasks whose frames are held: running or waiting.
    std::size_t runningCount() const;
    std::size_t pendingWaitCount() const;

    PhaseSet phases() const override { return {FramePhase::ResumedWaits, FramePhase::Destruction}; }
    void runPhase(World& world, FramePhase phase) override;

    /// Used by waits: resume `waiting` after `seconds` of game time, in a later frame.
    void suspend(coro::coroutine_handle<> waiting, TaskRoot root, double seconds);

private:
    struct Root {
        coro::coroutine_handle<> handle;
        Ref<Tracked> owner;
        bool hasOwner = false;
    };
    struct PendingWait {
        coro::coroutine_handle<> handle;
        TaskRoot root;
        std::uint64_t frame = 0;
        double due = 0.0;
    };

    void start(DetachedTask task, std::string name, Tracked* owner);
    void resumeDue(World& world);
    void dropOrphans();
    void finishIfDone(TaskRoot root);
    void destroyRoot(std::uint32_t index);

    SlotPool<Root> _roots;
    std::vector<PendingWait> _waits;  // in the order the waits began
    World& _world;                    // the world whose clock times the waits
};

} // namespace pw
