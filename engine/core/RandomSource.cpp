/*
 * Seeds the generator and scales each draw to a float.
 */
#include "engine/core/RandomSource.h"

namespace pw {

void RandomSource::seed(std::uint32_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

float RandomSource::value01() {
    // A double holds every 32-bit draw exactly; a float would not.
    return static_cast<float>(static_cast<double>(_engine() - Engine::min()) / static_cast<double>(Engine::max() - Engine::min()));
}

} // namespace pw
