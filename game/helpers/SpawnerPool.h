#pragma once
// What the spawner remembers for one world: objects taken back and waiting for the next request
// of their template's name, the objects whose delayed return is under way, and the last toast.
// It is a world system that takes part in no phase, so that it lives and dies with its world.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace GameAssets::Scripts::GameHelper {

class SpawnerPool final : public pw::WorldSystem {
public:
    using Pool = std::map<std::string, std::deque<pw::Ref<pw::SceneObject>>, std::less<>>;
    using ObjectKey = std::pair<std::uint32_t, std::uint32_t>;

    static ObjectKey keyOf(const pw::SceneObject& go) { return {go.handleIndex(), go.handleGeneration()}; }

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

    Pool pool;
    /// Shared with the returns under way, which may outlive the pool when the world goes.
    std::shared_ptr<std::set<ObjectKey>> pendingReturns = std::make_shared<std::set<ObjectKey>>();
    pw::Ref<pw::SceneObject> toast;
};

} // namespace GameAssets::Scripts::GameHelper
