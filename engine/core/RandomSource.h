#pragma once
// The world's one source of random draws. Everything that draws at random in a world draws from it,
// so a run started from the same seed, with the same input, draws the same numbers: the program
// seeds it from --seed (or the clock) and writes the seed to the log. A world nobody seeds draws
// from DEFAULT_SEED.

#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <random>

namespace pw {

class RandomSource final : public WorldSystem {
public:
    using Engine = std::mt19937;
    static constexpr std::uint32_t DEFAULT_SEED = 5489u;

    /// Starts the draws again from `seed`.
    void seed(std::uint32_t seed);
    std::uint32_t seedValue() const { return _seed; }
    /// The generator itself, for the standard distributions.
    Engine& engine() { return _engine; }
    /// Uniform in [0, 1], both ends included.
    float value01();
    /// Uniform in [a, b] (or [b, a]).
    float range(float a, float b) { return a + (b - a) * value01(); }

    PhaseSet phases() const override { return {}; }
    void runPhase(World&, FramePhase) override {}

private:
    std::uint32_t _seed = DEFAULT_SEED;
    Engine _engine{DEFAULT_SEED};
};

} // namespace pw
