// Every shipped level finishes with one exact drag per end in every order of its ends, at a quick
// and at a slow finger: a placed end holds its place while later drags move the body under it, and a
// limb not placed yet hangs from the body. The orders are walked as a tree through the real round:
// each drag goes through the pointer, and the round's "Undo" button takes it back before the next
// branch, so orders sharing a beginning share its drags.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/PoseUndo.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::LimbDoneMarks;
using GameAssets::Scripts::GamePlay::markerPairOf;
using GameAssets::Scripts::GamePlay::PoseUndo;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

constexpr int LEVELS = 15;
/// Orders described when they fall short.
constexpr int REPORTED = 40;
// Frames on the way (the autoplay takes 24), 4 at rest under the finger, 2 after letting go.
constexpr std::array<int, 2> DRAG_FRAMES{10, 60};
constexpr int HOLD_FRAMES = 4;
constexpr int AFTER_FRAMES = 2;
/// World units: an undone drag puts every marker and handle back this close (it restores them bit
/// for bit; the margin only keeps the check readable).
constexpr float RESTORED = 1e-5f;
/// World units: an end this much further off its namesake than it stood has lost its place.
constexpr float LOST = 0.03f;

/// A level, and the end its orders begin with: the orders of one level are shared out over six
/// tests that run side by side.
struct FirstEnd {
    int level;
    const char* end;
};

void PrintTo(const FirstEnd& first, std::ostream* out) { *out << "level " << first.level + 1 << ", " << first.end << " first"; }

const char* const ENDS[] = {"Hips", "Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"};

std::vector<FirstEnd> everyFirstEnd() {
    std::vector<FirstEnd> out;
    for (int level = 0; level < LEVELS; ++level) {
        for (const char* end : ENDS) out.push_back({level, end});
    }
    return out;
}

/// The end's name as the level's marker and counter know it: the hips' solver sits on the hips.
std::string endOf(const InverseKinematic& solver) { return solver.hips ? "Hips" : solver.object().name(); }

class OrderFreePosing : public ::testing::TestWithParam<FirstEnd> {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }
};

/// Drags the solver's handle onto `to` through the pointer, as a finger would, and lets go.
bool dragOnto(LevelSession& level, InverseKinematic& end, pw::Vec3 to, int frames) {
    const auto grab = ScreenTarget::worldPoint(level.world(), end.Handle()->transform().position());
    const auto drop = ScreenTarget::worldPoint(level.world(), to);
    PointerDriver& driver = level.driver();
    return grab && drop && driver.press(*grab) && driver.moveTo(*drop, frames) && driver.wait(HOLD_FRAMES) &&
           driver.release() && driver.wait(AFTER_FRAMES);
}

/// Walks every order of the moved ends from the current pose, one exact drag per end, and counts
/// the orders that leave the summed miss above the finish; the first few are described.
class OrderWalk {
public:
    OrderWalk(LevelSession& level, std::vector<InverseKinematic*> ends, float finish, int dragFrames)
        : _level(level), _world(level.world()), _player(*Player::Instance(level.world())), _ends(std::move(ends)),
          _finish(finish), _dragFrames(dragFrames), _done(_ends.size(), false) {
        const pw::SceneObject* undo = ScreenTarget::find(_world, "TapToUndo");
        if (undo) _undoAt = ScreenTarget::pointOf(_world, *undo);
    }

    bool ready() const { return _undoAt.has_value(); }
    /// Every order that begins with the end `first` (an index into the ends).
    void walkFrom(std::size_t first) {
        _first = first;
        step();
    }
    int orders() const { return _orders; }
    int failures() const { return _failures; }
    const std::string& report() const { return _report; }
    const std::string& worstOrder() const { return _worstOrder; }

private:
    std::vector<pw::Vec3> places() const {
        std::vector<pw::Vec3> out;
        for (const auto& ref : _player.inverseKinematics) {
            out.push_back(ref->transform().position());
            out.push_back(ref->Handle()->transform().position());
        }
        return out;
    }

    bool drag(InverseKinematic& end) {
        return dragOnto(_level, end, markerPairOf(_player, end).target->transform().position(), _dragFrames);
    }

    float missOf(const InverseKinematic& end) const {
        const auto pair = markerPairOf(_player, end);
        return pw::Vec3::distance(pair.mine->transform().position(), pair.target->transform().position());
    }

    // After each drag: whether the dragged end came onto its namesake, and which ends placed before
    // it lost their place.
    std::string whatChanged(const InverseKinematic& dragged, const std::vector<float>& placedBefore) const {
        std::string out;
        if (missOf(dragged) > LOST) out += " (" + dragged.object().name() + " short by " + std::to_string(missOf(dragged)) + ")";
        for (std::size_t p = 0; p + 1 < _path.size(); ++p) {
            if (missOf(*_path[p]) > placedBefore[p] + LOST) {
                out += " (" + _path[p]->object().name() + " pulled off by " + std::to_string(missOf(*_path[p])) + ")";
            }
        }
        return out;
    }

    std::string describePath(float miss) const {
        std::string line = std::to_string(miss) + " m after";
        for (std::size_t i = 0; i < _path.size(); ++i) line += " " + _path[i]->object().name() + _changes[i];
        return line;
    }

    void leaf() {
        ++_orders;
        const float miss = _player.Measure();
        if (miss > _worst) {
            _worst = miss;
            _worstOrder = describePath(miss);
        }
        if (miss <= _finish) return;
        if (++_failures > REPORTED) return;
        _report += "  " + describePath(miss) + "\n";
    }

    void step() {
        if (_path.size() == _ends.size()) {
            leaf();
            return;
        }
        for (std::size_t i = 0; i < _ends.size(); ++i) {
            if (_done[i] || (_path.empty() && i != _first) || ::testing::Test::HasFatalFailure()) continue;
            const std::vector<pw::Vec3> before = places();
            const std::size_t steps = PoseUndo::Of(_world)->Steps();
            std::vector<float> placed;
            for (InverseKinematic* end : _path) placed.push_back(missOf(*end));
            ASSERT_TRUE(drag(*_ends[i])) << "dragging " << _ends[i]->object().name();
            _done[i] = true;
            _path.push_back(_ends[i]);
            _changes.push_back(whatChanged(*_ends[i], placed));
            step();
            _path.pop_back();
            _changes.pop_back();
            _done[i] = false;
            // A drag that moved nothing left no step behind, and nothing to take back.
            if (PoseUndo::Of(_world)->Steps() == steps) continue;
            ASSERT_TRUE(_level.driver().tap(*_undoAt) && _level.driver().wait(AFTER_FRAMES));
            const std::vector<pw::Vec3> after = places();
            for (std::size_t p = 0; p < before.size(); ++p) {
                ASSERT_LE(pw::Vec3::distance(before[p], after[p]), RESTORED) << "undo after " << _ends[i]->object().name();
            }
        }
    }

    LevelSession& _level;
    pw::World& _world;
    const Player& _player;
    std::vector<InverseKinematic*> _ends;
    float _finish;
    int _dragFrames;
    std::size_t _first = 0;
    std::optional<pw::Vec2> _undoAt;
    std::vector<bool> _done;
    std::vector<InverseKinematic*> _path;
    /// Per drag of the path: what it did to the ends, for the report.
    std::vector<std::string> _changes;
    int _orders = 0;
    int _failures = 0;
    float _worst = 0.0f;
    std::string _report;
    std::string _worstOrder;
};

TEST_P(OrderFreePosing, OneExactDragPerEndFinishesInEveryOrder) {
    for (const int frames : DRAG_FRAMES) {
        SCOPED_TRACE("drags of " + std::to_string(frames) + " frames");
        LevelSession level(GetParam().level);
        ASSERT_TRUE(level.started());
        ASSERT_TRUE(level.startRound());
        ASSERT_TRUE(level.driver().wait(AFTER_FRAMES));
        pw::World& world = level.world();
        const Player* player = Player::Instance(world);
        const auto* rings = player->object().component<LimbDoneMarks>();
        ASSERT_TRUE(rings && rings->Known());
        std::vector<InverseKinematic*> ends;
        for (const auto& ref : player->inverseKinematics) {
            if (rings->Moves(*ref)) ends.push_back(ref.get());
        }
        ASSERT_GE(ends.size(), 2u);
        ASSERT_LE(ends.size(), 6u);
        const auto first = std::find_if(ends.begin(), ends.end(), [](const InverseKinematic* end) {
            return endOf(*end) == GetParam().end;
        });
        if (first == ends.end()) GTEST_SKIP() << "the level leaves " << GetParam().end << " where it is";
        const auto* screens = GameAssets::Scripts::GameManager::UIManager::Instance(world);
        const auto* round = screens->GetUI<GameAssets::Scripts::GameUI::UIGameStart::UIGameStart>();
        // The bar reaches 80 % once the summed miss is within this.
        const float finish = (100.0f - round->percentComplete) / 0.8f;

        OrderWalk walk(level, ends, finish, frames);
        ASSERT_TRUE(walk.ready()) << "no Undo button on the screen";
        walk.walkFrom(static_cast<std::size_t>(first - ends.begin()));
        if (HasFatalFailure()) return;
        int expected = 1;
        for (std::size_t n = 2; n < ends.size(); ++n) expected *= static_cast<int>(n);
        EXPECT_EQ(walk.orders(), expected);
        EXPECT_EQ(walk.failures(), 0) << walk.failures() << " of " << walk.orders() << " orders stay below 80 % (finish at "
                                      << finish << " m):\n"
                                      << walk.report();
        std::cout << "level " << GetParam().level + 1 << ", " << GetParam().end << " first, drags of " << frames << " frames: " << walk.orders() << " orders, "
                  << walk.failures() << " short of the finish (" << finish << " m); the worst: " << walk.worstOrder() << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OrderFreePosing, ::testing::ValuesIn(everyFirstEnd()),
                         [](const ::testing::TestParamInfo<FirstEnd>& first) {
                             return "Level" + std::to_string(first.param.level + 1) + "_" + first.param.end + "First";
                         });

InverseKinematic* solverOf(const Player& player, const std::string& end) {
    for (const auto& ref : player.inverseKinematics) {
        if (ref && endOf(*ref) == end) return ref.get();
    }
    return nullptr;
}

pw::Vec3 inSpaceOf(const pw::Transform& bone, pw::Vec3 world) { return bone.worldToLocal().transformPoint(world); }

// What the orders rest on, seen on Side step: the hips carry a hand not placed yet along (it keeps
// its place on the shoulder) while a placed hand and the standing feet keep theirs in the world;
// undo and reset pose let the limbs hang again.
TEST(HandleTether, ALimbNotPlacedHangsFromTheBodyAPlacedEndHoldsItsPlace) {
    pw::Log::setEcho(false);
    pw::Log::clear();
    constexpr int SIDE_STEP = 12;
    constexpr float HELD = 0.005f;
    LevelSession level(SIDE_STEP);
    ASSERT_TRUE(level.startRound());
    ASSERT_TRUE(level.driver().wait(AFTER_FRAMES));
    const Player& player = *Player::Instance(level.world());
    InverseKinematic* hips = solverOf(player, "Hips");
    InverseKinematic* left = solverOf(player, "LeftHand");
    InverseKinematic* right = solverOf(player, "RightHand");
    InverseKinematic* foot = solverOf(player, "LeftFoot");
    ASSERT_TRUE(hips && left && right && foot);
    const pw::Transform& shoulder = *right->transform().parent()->parent()->parent();
    const pw::Vec3 rightOnShoulder = inSpaceOf(shoulder, right->transform().position());
    const pw::Vec3 footAt = foot->transform().position();
    const pw::Vec3 leftAt = markerPairOf(player, *left).target->transform().position();
    const pw::Vec3 hipsAt = hips->transform().position();
    const pw::Vec3 hipsTo = markerPairOf(player, *hips).target->transform().position();

    ASSERT_TRUE(dragOnto(level, *left, leftAt, 24));
    const pw::Vec3 leftPlaced = left->transform().position();
    ASSERT_LT(pw::Vec3::distance(leftPlaced, leftAt), 0.01f);
    ASSERT_TRUE(dragOnto(level, *hips, hipsTo, 24));
    EXPECT_GT(pw::Vec3::distance(hips->transform().position(), hipsAt), 0.3f);
    EXPECT_LT(pw::Vec3::distance(left->transform().position(), leftPlaced), HELD) << "the placed hand held its place";
    EXPECT_LT(pw::Vec3::distance(foot->transform().position(), footAt), HELD) << "the foot stood";
    EXPECT_LT(pw::Vec3::distance(inSpaceOf(shoulder, right->transform().position()), rightOnShoulder), HELD)
        << "the hand not placed yet hung from its shoulder";
    EXPECT_LT(pw::Vec3::distance(right->Handle()->transform().position(), right->transform().position()), HELD)
        << "and its handle came along";

    // Undo takes the hips back; the hand not placed comes back with them.
    const pw::SceneObject* undo = ScreenTarget::find(level.world(), "TapToUndo");
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(level.driver().tap(*ScreenTarget::pointOf(level.world(), *undo)) && level.driver().wait(AFTER_FRAMES));
    EXPECT_LT(pw::Vec3::distance(hips->transform().position(), hipsAt), HELD);
    EXPECT_LT(pw::Vec3::distance(inSpaceOf(shoulder, right->transform().position()), rightOnShoulder), HELD);
    EXPECT_LT(pw::Vec3::distance(left->transform().position(), leftPlaced), HELD);

    // After a reset the hand placed before hangs from the body again.
    const pw::SceneObject* reset = ScreenTarget::find(level.world(), "TapToReplay");
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(level.driver().tap(*ScreenTarget::pointOf(level.world(), *reset)) && level.driver().wait(AFTER_FRAMES));
    const pw::Transform& leftShoulder = *left->transform().parent()->parent()->parent();
    const pw::Vec3 leftOnShoulder = inSpaceOf(leftShoulder, left->transform().position());
    ASSERT_TRUE(dragOnto(level, *hips, hipsTo, 24));
    EXPECT_LT(pw::Vec3::distance(inSpaceOf(leftShoulder, left->transform().position()), leftOnShoulder), HELD);
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
