#pragma once
// The settings of a game session over the shipped assets of the source tree, its preferences kept
// in memory: how tests and benchmarks start the real game without touching any data folder.

#include "app/GameSession.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "engine/core/RandomSource.h"

#include <memory>

namespace pw::test {

inline pw::app::GameSettings shippedSettings() {
    pw::app::GameSettings settings;
    settings.prefsBackend = std::make_shared<pw::MemoryPrefsBackend>();
    settings.assetsFolder = POSEWISE_ASSET_DIR;
    // The same draws in every test run.
    settings.seed = pw::RandomSource::DEFAULT_SEED;
    return settings;
}

} // namespace pw::test
