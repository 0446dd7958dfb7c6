/*
 * Registers the engine's components and then looks up five asset kinds in the global registry,
 * printing the name of a kind that has no builder.
 */
#include "engine/EngineComponents.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pw {
namespace {

TEST(EngineAssetKindsTest, EveryEngineAssetKindHasABuilder) {
    registerEngineComponents();
    const auto names = AssetKinds::global().names();
    for (const char* kind : {"texture", "sprite", "material", "sound", "animation"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;
    }
}

} // namespace
} // namespace pw
