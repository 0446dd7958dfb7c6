#pragma once
// A start-up cut into named steps that run in order. Where the program owns its loop the steps run
// one after another at once; where the host calls back for each turn of its own loop (the browser),
// a turn runs steps only until a time budget is spent, so the host gets control back between them
// and no single turn holds it for long. A step that fails ends the start: the later ones never run.
//
//   StartSteps steps;
//   steps.add("scene", [&] { return world.loadSceneNow("Game"); });
//   while (steps.runFor(std::chrono::milliseconds(4)) == StartSteps::State::Going) { /* yield */ }

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pw {

class StartSteps {
public:
    /// False when the start cannot go on (the step has logged why).
    using Step = std::function<bool()>;
    enum class State { Going, Done, Failed };

    /// Appends a step. Steps added by a running step run right after it, in the order added, before
    /// the steps listed after it (a step that finds its work to be larger cuts it up).
    void add(std::string name, Step step);
    /// Runs steps until one fails, none are left, or `budget` has passed since the call began; at
    /// least one runs whenever one is left.
    State runFor(std::chrono::microseconds budget);
    /// Runs every step left; false when one failed.
    bool runAll();

    State state() const;
    /// The step that failed, or the one to run next; empty when none is left.
    std::string current() const;
    std::size_t left() const { return _steps.size() - _next; }

private:
    struct Named {
        std::string name;
        Step step;
    };
    bool runNext();

    std::vector<Named> _steps;
    std::size_t _next = 0;
    /// Where a running step's additions go; 0 while none runs.
    std::size_t _insertAt = 0;
    bool _failed = false;
};

} // namespace pw
