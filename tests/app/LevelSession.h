#pragma once
// A shipped game started on a saved level, its save record kept in memory, for the tests that play
// the real levels through the real start-up and the real input path.

#include "app/GameSession.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ScreenTarget.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "tests/support/ShippedSettings.h"

#include <algorithm>
#include <memory>

namespace pw::app::testing {

/// The shipped levels.
inline constexpr int LEVELS = 15;

/// Where a point of the world shows on the screen; far off it when it is behind the camera.
inline pw::Vec2 screenOf(pw::World& world, pw::Vec3 position) {
    const auto at = ScreenTarget::worldPoint(world, position);
    return at ? *at : pw::Vec2{-1.0e6f, -1.0e6f};
}


class LevelSession {
public:
    explicit LevelSession(int savedLevel) {
        GameSettings settings = pw::test::shippedSettings();
        _session = std::make_unique<GameSession>(settings);
        _started = _session->start();
        if (!_started) return;
        using GameAssets::Scripts::GameManager::UserDataManager;
        for (int i = 0; i < savedLevel; ++i) UserDataManager::Instance(_session->world())->LevelUp();
        if (savedLevel > 0) _started = _session->world().loadSceneNow("Game");
        _driver = std::make_unique<PointerDriver>(_session->world(), [this] {
            _session->step();
            return true;
        });
    }
    ~LevelSession() = default;
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    bool started() const { return _started; }
    pw::World& world() { return _session->world(); }
    GameSession& session() { return *_session; }
    PointerDriver& driver() { return *_driver; }

    /// Taps the title and steps until every solver has its handle; false when the round never starts.
    bool startRound(int mostFrames = 2400) {
        const pw::SceneObject* title = ScreenTarget::find(world(), "BtnTapToPlay");
        const auto at = title ? ScreenTarget::pointOf(world(), *title) : std::nullopt;
        return at && _driver->tap(*at) && waitForRound(mostFrames);
    }

    /// Steps until every solver has its handle; false when that does not happen in time.
    bool waitForRound(int mostFrames = 2400) {
        for (int frame = 0; frame < mostFrames; ++frame) {
            if (roundStarted()) return true;
            _session->step();
        }
        return false;
    }

private:
    bool roundStarted() const {
        using GameAssets::Scripts::GamePlay::Player::Player;
        const Player* player = Player::Instance(_session->world());
        if (!player || player->inverseKinematics.empty()) return false;
        return std::all_of(player->inverseKinematics.begin(), player->inverseKinematics.end(),
                           [](const auto& ik) { return ik && ik->Handle(); });
    }

    std::unique_ptr<GameSession> _session;
    std::unique_ptr<PointerDriver> _driver;
    bool _started = false;
};

} // namespace pw::app::testing
