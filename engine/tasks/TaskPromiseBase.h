#pragma once
// What every task coroutine knows about where it runs: the scheduler that owns its frame and the
// root task it belongs to. A child task learns both from the task that awaits it, so its waits are
// dropped together with the root.

#include "engine/core/SlotPool.h"

namespace pw {

class Tasks;

/// A root task's place in the scheduler, with the generation of that place's current use.
using TaskRoot = SlotId;

class TaskPromiseBase {
public:
    Tasks* scheduler = nullptr;
    TaskRoot root;
};

} // namespace pw
