#include "app/autoplay/Autoplay.h"

#include "app/replay/ScreenTarget.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collidable.h"
#include "engine/ui/UiImage.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <vector>

namespace pw::app {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::LimbDoneMarks;
using GameAssets::Scripts::GamePlay::MarkerPair;
using GameAssets::Scripts::GamePlay::markerPairOf;
using GameAssets::Scripts::GamePlay::Player::Player;

namespace {

// The share of the completion bar, from 0 to 1, at which dragging stops.
constexpr float FINISH_BAR = 0.8f;
/// World units: a marker this close to its namesake is left alone.
constexpr float CLOSE_ENOUGH = 0.004f;
// The drag is spread over several frames, so the pose follows the pointer in steps.
constexpr int DRAG_FRAMES = 24;
/// Frames the pointer rests before it lets go, so the pose settles under it.
constexpr int HOLD_FRAMES = 4;
/// Frames the bar needs to finish its animation after the last drag step.
constexpr int BAR_FRAMES = 20;

/// The player's marker on a solver's chain end, and its namesake on the target pose.

// The body first (the limbs not placed yet hang from it), then the head (it bends the chest the
// arms hang from), then the limbs. Any other order finishes too; this one needs the fewest drags.
int dragOrder(const InverseKinematic& solver) {
    if (solver.hips) return 0;
    return solver.object().name().find("Head") != std::string::npos ? 1 : 2;
}

bool active(const pw::World& world, const char* name) { return ScreenTarget::find(world, name) != nullptr; }

} // namespace

Autoplay::Autoplay(pw::World& world, PointerDriver& driver, std::ostream& out) : _world(world), _driver(driver), _out(out) {}

// Uniform over the disc of the aim error: the radius as the square root of a uniform draw.
pw::Vec2 Autoplay::aimOffset() {
    if (!(_aimError > 0.0f)) return {};
    pw::RandomSource& random = _world.system<pw::RandomSource>();
    const float radius = _aimError * std::sqrt(random.value01());
    const float angle = 6.2831853f * random.value01();
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::uint64_t Autoplay::frame() const { return _world.clock().frameCount; }

// Returns false in each case, so callers can return its result directly. Once the driver has
// stopped, the frame limit is logged instead of what, and only once, however many callers fail on
// the way up.
bool Autoplay::fail(const std::string& what) {
    if (_driver.stopped() && _stopReported) return false;
    _stopReported = _driver.stopped();
    pw::Log::error("autoplay: [level " + std::to_string(_level) + "] " +
                   (_driver.stopped() ? std::string("the run reached its frame limit") : what));
    return false;
}

bool Autoplay::waitFor(const std::function<bool()>& ready, std::uint64_t deadline) {
    // The condition is tested before the deadline, so something already true succeeds even when no
    // frames are left.
    while (!ready()) {
        if (frame() >= deadline || !_driver.wait(1)) return false;
    }
    return true;
}

bool Autoplay::tapObject(const std::string& name) {
    const pw::SceneObject* object = ScreenTarget::find(_world, name);
    const std::optional<pw::Vec2> at = object ? ScreenTarget::pointOf(_world, *object) : std::nullopt;
    if (!at) return fail("\"" + name + "\" is not on the screen");
    return _driver.tap(*at);
}

// A missing manager, screen or image reads as 0, which playLevel takes as a pose not yet good
// enough.
float Autoplay::bar() const {
    const auto* screens = GameAssets::Scripts::GameManager::UIManager::Instance(_world);
    const auto* screen = screens ? screens->GetUI<GameAssets::Scripts::GameUI::UIGameStart::UIGameStart>() : nullptr;
    const pw::UiImage* fill = screen ? screen->imgCompleteFill.get() : nullptr;
    return fill ? fill->fillAmount() : 0.0f;
}

int Autoplay::run(std::optional<int> levels) {
    std::set<const void*> played;
    for (int count = 0; !levels || count < *levels; ++count) {
        const std::uint64_t deadline = frame() + FRAMES_PER_LEVEL;
        // A new scene is being built until its title shows.
        if (!waitFor([this] { return active(_world, "BtnTapToPlay"); }, deadline)) {
            fail("the title screen did not show");
            return 1;
        }
        const auto* levelManager = GameAssets::Scripts::GameManager::LevelManager::Instance(_world);
        const void* record = levelManager ? levelManager->CurrentLevel().get() : nullptr;
        // A pose is no numbered level: its line names it instead (asked now, the completion gives it up).
        const auto& current = levelManager ? levelManager->CurrentLevel() : nullptr;
        const std::string pose = current && current == GameAssets::Scripts::GameManager::LevelChoice::PoseToPlay(_world)
                                     ? "pose \"" + current->title + "\""
                                     : std::string();
        if (!levels && !played.insert(record).second) return 0;
        // The level this scene plays: the saved one, or one picked again on the level-select screen.
        _level = levelManager ? std::int64_t{levelManager->CurrentLevelNumber()} + 1 : std::int64_t{count} + 1;
        const LevelResult result = playLevel(deadline);
        if (!result.finished) {
            if (_driver.stopped()) fail("");
            return 1;
        }
        std::array<char, 112> line{};
        const std::string label = pose.empty() ? "level " + std::to_string(_level) : pose;
        std::snprintf(line.data(), line.size(), "%s: %.1f%% in %llu frames", label.c_str(), static_cast<double>(result.percent),
                      static_cast<unsigned long long>(result.frames));
        _out << line.data();
        if (_aimError > 0.0f) _out << ", " << _drags << " drags";
        _out << std::endl;
    }
    // Let the last completion's scene load happen (behind its transition), as it would for a player.
    waitFor([this] { return active(_world, "BtnTapToPlay"); }, frame() + SCENE_CHANGE_FRAMES);
    return 0;
}

Autoplay::LevelResult Autoplay::playLevel(std::uint64_t deadline) {
    LevelResult result;
    const std::uint64_t start = frame();
    // A picture needs the title drawn at least once.
    if (_moment && !_driver.wait(10)) return result;
    moment("title");
    if (!tapObject("BtnTapToPlay")) return result;
    const auto roundStarted = [this] {
        const Player* player = Player::Instance(_world);
        if (!player || !active(_world, "UIGameStart") || player->inverseKinematics.empty()) return false;
        return std::all_of(player->inverseKinematics.begin(), player->inverseKinematics.end(),
                           [](const auto& ik) { return ik && ik->Handle(); });
    };
    if (!waitFor(roundStarted, deadline)) {
        fail("the round did not start");
        return result;
    }
    _drags = 0;
    if (_aimError > 0.0f) {
        if (!fingertipPasses(deadline)) return result;
        if (bar() < FINISH_BAR) {
            fail("the bar stays at " + std::to_string(bar() * 100.0f) + " % after two drags per end");
            return result;
        }
    }
    for (int pass = 0; bar() < FINISH_BAR; ++pass) {
        if (pass == MOST_PASSES || frame() >= deadline) {
            fail("the bar stays at " + std::to_string(bar() * 100.0f) + " %");
            return result;
        }
        if (!dragPass(deadline)) return result;
    }
    // The finish button is judged on release, from the bar as it stood then; a tap on a handle
    // judges again from the settled bar.
    if (!active(_world, "TapToFinish")) {
        const Player* player = Player::Instance(_world);
        const InverseKinematic* any = player && !player->inverseKinematics.empty() ? player->inverseKinematics.front().get() : nullptr;
        const auto at = any && any->Handle() ? ScreenTarget::worldPoint(_world, any->Handle()->transform().position()) : std::nullopt;
        if (!at || !_driver.tap(*at) || !_driver.wait(2)) return result;
    }
    result.percent = bar() * 100.0f;
    moment("posing");
    if (!tapObject("TapToFinish")) return result;
    if (_moment) {
        const std::uint64_t frames = static_cast<std::uint64_t>(WIN_PICTURE_DELAY * 120.0f);
        if (!_driver.wait(static_cast<int>(frames))) return result;
        moment("win");
    }
    if (!waitFor([this] { return active(_world, "TapToHeek"); }, deadline)) {
        fail("the tap button did not show after the win");
        return result;
    }
    moment("tap");
    if (!tapObject("TapToHeek")) return result;
    // After the last level the finale takes the completion's place.
    if (!waitFor([this] { return active(_world, "BtnUIGameComplete") || active(_world, "BtnFinaleAgain"); }, deadline)) {
        fail("the completion screen did not show");
        return result;
    }
    result.frames = frame() - start;
    // A picture once the tap action's animation is over and the pose stands still.
    if (_moment && !_driver.wait(static_cast<int>(COMPLETE_PICTURE_DELAY * 120.0f))) return result;
    moment("complete");
    // After the last level the finale covers the completion; its button goes on in the same way.
    if (active(_world, "BtnFinaleAgain")) {
        if (_moment && !_driver.wait(static_cast<int>(FINALE_PICTURE_DELAY * 120.0f))) return result;
        moment("finale");
        result.finished = tapObject("BtnFinaleAgain");
        return result;
    }
    result.finished = tapObject("BtnUIGameComplete");
    return result;
}

void Autoplay::moment(const char* name) {
    if (_moment) _moment(_level, name);
}

bool Autoplay::dragPass(std::uint64_t deadline) {
    Player* player = Player::Instance(_world);
    if (!player) return fail("no player");
    std::vector<InverseKinematic*> solvers;
    for (const auto& ref : player->inverseKinematics) {
        if (InverseKinematic* ik = ref.get()) solvers.push_back(ik);
    }
    std::stable_sort(solvers.begin(), solvers.end(),
                     [](const InverseKinematic* a, const InverseKinematic* b) { return dragOrder(*a) < dragOrder(*b); });
    for (InverseKinematic* solver : solvers) {
        if (frame() >= deadline) return true;
        if (!dragHandle(*solver)) return false;
    }
    return _driver.wait(BAR_FRAMES);
}

bool Autoplay::fingertipPasses(std::uint64_t deadline) {
    if (!dragPass(deadline)) return false;
    const Player* player = Player::Instance(_world);
    const LimbDoneMarks* rings = player ? player->object().component<LimbDoneMarks>() : nullptr;
    if (!rings) return fail("no rings tell which ends are in place");
    std::vector<InverseKinematic*> again;
    for (const auto& ref : player->inverseKinematics) {
        InverseKinematic* ik = ref.get();
        if (ik && rings->Moves(*ik) && !rings->InPlace(*ik)) again.push_back(ik);
    }
    for (InverseKinematic* solver : again) {
        if (frame() >= deadline) return true;
        if (!dragHandle(*solver)) return false;
    }
    return _driver.wait(BAR_FRAMES);
}

bool Autoplay::dragHandle(InverseKinematic& solver) {
    const Player* player = Player::Instance(_world);
    const auto* handle = solver.Handle();
    if (!player || !handle) return true;
    const MarkerPair pair = markerPairOf(*player, solver);
    if (!pair.mine) return true;
    const pw::Vec3 miss = pair.target->transform().position() - pair.mine->transform().position();
    if (miss.length() < CLOSE_ENOUGH) return true;
    const pw::Vec3 from = handle->transform().position();
    const std::optional<pw::Vec2> grab = ScreenTarget::worldPoint(_world, from);
    // Onto the namesake itself: the handle may stand off its end when the end is out of its reach.
    std::optional<pw::Vec2> drop = ScreenTarget::worldPoint(_world, pair.target->transform().position());
    if (!grab || !drop) return true;
    const pw::Vec2 off = aimOffset();
    drop = pw::Vec2{drop->x + off.x, drop->y + off.y};
    ++_drags;
    return _driver.press(*grab) && _driver.moveTo(*drop, DRAG_FRAMES) && _driver.wait(HOLD_FRAMES) && _driver.release() &&
           _driver.wait(2);
}

} // namespace pw::app
