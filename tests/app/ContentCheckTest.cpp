// The shipped levels, loaded from assets/ through the real start-up: each level builds, its
// markers pair up by name in two equal halves, its skeletons keep their names unique, it has a
// bystander that can talk, walk and react, its puzzle is a real one, and the autoplay finishes it.

#include "tests/app/LevelSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshVisual.h"
#include "engine/ui/UiLabel.h"
#include "game/data/LevelManager.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Npc.h"
#include "game/gameplay/Player.h"
#include "game/ui/CompletionSummary.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GamePlay::Npc;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

constexpr int LEVEL_COUNT = 15;

std::vector<const pw::Transform*> treeOf(const pw::Transform& root) {
    std::vector<const pw::Transform*> out{&root};
    for (std::size_t i = 0; i < out.size(); ++i) {
        for (std::size_t c = 0; c < out[i]->childCount(); ++c) out.push_back(&out[i]->child(c));
    }
    return out;
}

bool under(const pw::Transform& t, const pw::Transform& root) {
    for (const pw::Transform* p = &t; p; p = p->parent()) {
        if (p == &root) return true;
    }
    return false;
}

float percentComplete(pw::World& world) {
    const auto* screens = GameAssets::Scripts::GameManager::UIManager::Instance(world);
    const auto* screen = screens ? screens->GetUI<GameAssets::Scripts::GameUI::UIGameStart::UIGameStart>() : nullptr;
    return screen ? screen->percentComplete : 0.0f;
}

class ContentCheck : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }
};

TEST_P(ContentCheck, LevelIsBuiltAsThePosingNeedsIt) {
    LevelSession level(GetParam());
    ASSERT_TRUE(level.started()) << (pw::Log::lines().empty() ? "" : pw::Log::lines().back().text);
    const Player* player = Player::Instance(level.world());
    ASSERT_NE(player, nullptr);
    const auto* record = GameAssets::Scripts::GameManager::LevelManager::Instance(level.world())->CurrentLevel().get();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->assetPath, "levels/Level" + std::to_string(GetParam() + 1) + ".json");

    // Markers: two equal halves, names equal at equal places, the player's pose first.
    const auto& markers = player->colliders;
    ASSERT_GE(markers.size(), 6u);
    ASSERT_EQ(markers.size() % 2, 0u);
    const std::size_t half = markers.size() / 2;
    const pw::Transform& pose = *player->playerPose;
    const pw::Transform& target = *player->finalPoseHip->parent();
    for (std::size_t i = 0; i < half; ++i) {
        SCOPED_TRACE(markers[i]->object().name());
        EXPECT_EQ(markers[i]->object().name(), markers[i + half]->object().name());
        EXPECT_TRUE(under(markers[i]->transform(), pose));
        EXPECT_TRUE(under(markers[i + half]->transform(), target));
    }

    // Names identify transforms in the pose snapshot and in the win's snap.
    for (const pw::Transform* skeleton : {&pose, &target}) {
        std::set<std::string> names;
        for (const pw::Transform* t : treeOf(*skeleton)) {
            EXPECT_TRUE(names.insert(t->object().name()).second) << "twice in " << skeleton->object().name() << ": "
                                                                 << t->object().name();
        }
    }

    // Solvers: both hands, both feet and the head in limb mode, each with bend limits; the hips in
    // hips mode, leaving the placed limbs where they are (the tether keeps their handles in reach).
    std::set<std::string> limbs;
    int hips = 0;
    for (const auto& ik : player->inverseKinematics) {
        ASSERT_TRUE(ik);
        EXPECT_TRUE(ik->dragControlPrefab);
        if (ik->hips) {
            ++hips;
            EXPECT_FALSE(ik->updateLimbs);
        } else {
            limbs.insert(ik->object().name());
            EXPECT_EQ(ik->bendLimits.size(), static_cast<std::size_t>(ik->chainBones)) << ik->object().name();
        }
    }
    EXPECT_EQ(hips, 1);
    EXPECT_EQ(limbs, (std::set<std::string>{"Head", "LeftHand", "RightHand", "LeftFoot", "RightFoot"}));

    // One skinned body whose material has "_Outline", so the win's outline switch reaches all of it.
    const auto* body = dynamic_cast<const pw::SkinnedMeshVisual*>(player->body.get());
    ASSERT_NE(body, nullptr) << "the player's body is one skinned mesh";
    EXPECT_TRUE(under(body->transform(), pose));
    ASSERT_TRUE(body->sharedMaterial());
    EXPECT_GT(body->sharedMaterial()->getFloat("_Outline"), 0.0f);

    // A bystander that can talk (1), walk (2) and react (3); without one the round never starts.
    const std::vector<Npc*> npcs = level.world().findAll<Npc>();
    ASSERT_FALSE(npcs.empty());
    for (const Npc* npc : npcs) {
        ASSERT_TRUE(npc->animator);
        std::set<int> states;
        for (const auto& state : npc->animator->states) {
            if (state.clip) states.insert(state.value);
        }
        EXPECT_TRUE(states.count(1) && states.count(2) && states.count(3)) << npc->object().name();
    }
}

// The bar shows K / D (K = 100 - percentComplete, D the summed marker distance): the start is below
// 50 %, and leaving any one moved marker where it starts keeps the bar below 80 %.
TEST_P(ContentCheck, PuzzleNeedsARealMatch) {
    LevelSession level(GetParam());
    ASSERT_TRUE(level.started());
    const Player* player = Player::Instance(level.world());
    ASSERT_NE(player, nullptr);
    const float k = 100.0f - percentComplete(level.world());
    ASSERT_GT(k, 0.0f);
    const auto& markers = player->colliders;
    const std::size_t half = markers.size() / 2;
    float total = 0.0f;
    int moved = 0;
    for (std::size_t i = 0; i < half; ++i) {
        const float d = pw::Vec3::distance(markers[i]->transform().position(), markers[i + half]->transform().position());
        total += d;
        if (d < 1e-4f) continue;
        ++moved;
        EXPECT_GT(d, k / 0.8f) << markers[i]->object().name() << " alone would let the bar reach 80 %";
    }
    EXPECT_GE(moved, 2);
    EXPECT_LT(k / total, 0.5f);
}

TEST_P(ContentCheck, AutoplayFinishesTheLevel) {
    LevelSession level(GetParam());
    ASSERT_TRUE(level.started());
    PointerDriver driver(level.world(), [&level] {
        level.session().step();
        return true;
    });
    std::ostringstream out;
    Autoplay autoplay(level.world(), driver, out);
    ASSERT_EQ(autoplay.run(1), 0) << (pw::Log::lines().empty() ? "" : pw::Log::lines().back().text);
    std::smatch match;
    const std::string text = out.str();
    ASSERT_TRUE(std::regex_match(text, match, std::regex(R"(level (\d+): (\d+\.\d)% in (\d+) frames\n)"))) << text;
    EXPECT_EQ(match[1], std::to_string(GetParam() + 1));
    EXPECT_GE(std::stof(match[2]), 80.0f);
    EXPECT_EQ(UserDataManager::Instance(level.world())->userDataSave.level, GetParam() + 1);
}

// A fingertip aims within 20 px at 540x960: one drag per end and one more for each end whose ring
// is not green finish the level in at least 4 of 5 seeded tries.
TEST_P(ContentCheck, AFingertipsAimFinishesWithTwoDragsPerEnd) {
    constexpr float FINGERTIP_PIXELS = 20.0f;
    constexpr int TRIES = 5;
    int finished = 0;
    std::string results;
    for (int seed = 1; seed <= TRIES; ++seed) {
        LevelSession level(GetParam());
        ASSERT_TRUE(level.started());
        std::ostringstream out;
        Autoplay autoplay(level.world(), level.driver(), out);
        level.world().system<pw::RandomSource>().seed(static_cast<std::uint32_t>(seed));
        autoplay.aimError(FINGERTIP_PIXELS);
        const bool won = autoplay.run(1) == 0;
        finished += won ? 1 : 0;
        results += "seed " + std::to_string(seed) + ": " +
                   (won ? out.str().substr(0, out.str().size() - 1) : pw::Log::lines().back().text) + "; ";
    }
    RecordProperty("tries", results);
    std::cout << "level " << GetParam() + 1 << " at " << FINGERTIP_PIXELS << " px: " << results << '\n';
    EXPECT_GE(finished, TRIES - 1) << results;
}

// The levels stay puzzles: 100 drags of random handles to random places on the screen never fill
// the bar to 80 %.
TEST_P(ContentCheck, RandomDragsNeverFinish) {
    constexpr int TRIES = 5;
    constexpr int DRAGS = 100;
    float closest = 1e9f;
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        LevelSession level(GetParam());
        ASSERT_TRUE(level.started());
        ASSERT_TRUE(level.startRound());
        const Player* player = Player::Instance(level.world());
        ASSERT_NE(player, nullptr);
        const auto* screens = GameAssets::Scripts::GameManager::UIManager::Instance(level.world());
        const auto* round = screens->GetUI<GameAssets::Scripts::GameUI::UIGameStart::UIGameStart>();
        const float finish = (100.0f - round->percentComplete) / 0.8f;
        std::mt19937 random(static_cast<std::uint32_t>(1000 * attempt + GetParam() + 1));
        std::uniform_real_distribution<float> x(0.0f, 540.0f), y(0.0f, 960.0f);
        std::uniform_int_distribution<std::size_t> which(0, player->inverseKinematics.size() - 1);
        for (int drag = 0; drag < DRAGS; ++drag) {
            const auto& ik = player->inverseKinematics[which(random)];
            const auto grab = ScreenTarget::worldPoint(level.world(), ik->Handle()->transform().position());
            ASSERT_TRUE(grab);
            ASSERT_TRUE(level.driver().press(*grab));
            ASSERT_TRUE(level.driver().moveTo({x(random), y(random)}, 12));
            ASSERT_TRUE(level.driver().release());
            ASSERT_TRUE(level.driver().wait(2));
            const float sum = player->Measure();
            closest = std::min(closest, sum);
            ASSERT_GT(sum, finish) << "try " << attempt + 1 << ", drag " << drag + 1 << " filled the bar to 80 %";
        }
    }
    std::cout << "level " << GetParam() + 1 << ": closest of " << TRIES << " x " << DRAGS << " random drags " << closest
              << " m\n";
}

INSTANTIATE_TEST_SUITE_P(Levels, ContentCheck, ::testing::Range(0, LEVEL_COUNT),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param + 1); });

} // namespace
} // namespace pw::app

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelManager;

/// Ends a level asks to move: markers off their namesakes at the start.
int endsToMove(const Player& player, bool& hipsMoved) {
    const auto& markers = player.colliders;
    const std::size_t half = markers.size() / 2;
    int moved = 0;
    hipsMoved = false;
    for (std::size_t i = 0; i < half; ++i) {
        if (pw::Vec3::distance(markers[i]->transform().position(), markers[i + half]->transform().position()) < 1e-4f) continue;
        ++moved;
        hipsMoved = hipsMoved || markers[i]->object().name() == "MarkerHips";
    }
    return moved;
}

// Every level has a name of its own on the title, under the unchanged "Level {0}"; the levels grow
// from two or three ends to move to five or six with the hips.
TEST(ContentCheckLevels, NamesAndOrderOfDifficulty) {
    pw::Log::setEcho(false);
    std::set<std::string> names;
    int previous = 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        LevelSession level(i);
        ASSERT_TRUE(level.started());
        const auto* record = LevelManager::Instance(level.world())->CurrentLevel().get();
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->title.empty());
        EXPECT_TRUE(names.insert(record->title).second) << record->title << " twice";
        level.session().step();
        const pw::SceneObject* title = ScreenTarget::find(level.world(), "TxtTitle");
        const pw::SceneObject* name = ScreenTarget::find(level.world(), "TxtLevelName");
        ASSERT_TRUE(title && name);
        EXPECT_EQ(title->component<pw::UiLabel>()->text, "Level " + std::to_string(i + 1));
        EXPECT_EQ(name->component<pw::UiLabel>()->text, record->title);
        EXPECT_LT(name->transform().position().y, title->transform().position().y) << "the name sits under the number";

        bool hips = false;
        const int moved = endsToMove(*Player::Instance(level.world()), hips);
        EXPECT_GE(moved, previous) << "a level asks for fewer ends than the one before";
        if (i == 0) {
            EXPECT_LE(moved, 3);
        }
        if (i == LEVEL_COUNT - 1) {
            EXPECT_GE(moved, 5);
            EXPECT_TRUE(hips);
        }
        previous = moved;
    }
    pw::Log::setEcho(true);
}

/// The completion screen's summary, shown or covered by the finale.
const GameAssets::Scripts::GameUI::CompletionSummary& summaryOf(pw::World& world) {
    using GameAssets::Scripts::GameUI::UIGameComplete::UIGameComplete;
    const auto* screen = GameAssets::Scripts::GameManager::UIManager::Instance(world)->GetUI<UIGameComplete>();
    return *screen->object().component<GameAssets::Scripts::GameUI::CompletionSummary>();
}

// After the last level the completion screen says all levels are done, and the next level is the
// first again, with the number still counting; no level follows itself.
TEST(ContentCheckLevels, AfterTheLastLevelTheListStartsAgain) {
    pw::Log::setEcho(false);
    LevelSession level(LEVEL_COUNT - 1);
    ASSERT_TRUE(level.started());
    std::ostringstream out;
    Autoplay autoplay(level.world(), level.driver(), out);
    std::string completeTitle;
    bool allDoneShown = false;
    autoplay.onMoment([&](int, const std::string& moment) {
        if (moment != "complete") return;
        completeTitle = summaryOf(level.world()).txtTitle->text;
        allDoneShown = ScreenTarget::find(level.world(), "CompleteAllDone") != nullptr;
    });
    ASSERT_EQ(autoplay.run(2), 0) << out.str();
    EXPECT_EQ(completeTitle, "Level complete!") << "the second round is the first level again, not the last";
    EXPECT_FALSE(allDoneShown);
    const std::string text = out.str();
    EXPECT_NE(text.find("level " + std::to_string(LEVEL_COUNT) + ":"), std::string::npos) << text;
    EXPECT_NE(text.find("level " + std::to_string(LEVEL_COUNT + 1) + ":"), std::string::npos) << text;
    level.session().steps(3);
    const auto* manager = LevelManager::Instance(level.world());
    ASSERT_TRUE(manager && manager->CurrentLevel());
    EXPECT_EQ(manager->CurrentLevel()->assetPath, "levels/Level2.json");
    pw::Log::setEcho(true);
}

TEST(ContentCheckLevels, TheLastLevelsCompletionSaysAllAreDone) {
    pw::Log::setEcho(false);
    LevelSession level(LEVEL_COUNT - 1);
    ASSERT_TRUE(level.started());
    std::ostringstream out;
    Autoplay autoplay(level.world(), level.driver(), out);
    std::string completeTitle, percent;
    bool allDoneShown = false;
    std::vector<std::string> finale;
    bool bandCovered = false;
    autoplay.onMoment([&](int, const std::string& moment) {
        if (moment == "complete") {
            completeTitle = summaryOf(level.world()).txtTitle->text;
            percent = summaryOf(level.world()).txtPercent->text;
            // The finale takes the place of the completion's band and button.
            allDoneShown = summaryOf(level.world()).allDone->ownActive();
            bandCovered = ScreenTarget::find(level.world(), "CompleteBand") == nullptr &&
                          ScreenTarget::find(level.world(), "BtnUIGameComplete") == nullptr;
        }
        if (moment != "finale") return;
        for (const char* name : {"FinaleTitle", "FinaleLevels", "FinaleStars", "FinaleTime"})
            finale.push_back(ScreenTarget::find(level.world(), name)->component<pw::UiLabel>()->text);
    });
    ASSERT_EQ(autoplay.run(1), 0) << out.str();
    EXPECT_EQ(completeTitle, "All levels done!");
    EXPECT_TRUE(allDoneShown);
    // The finale: its own box, every level, the stars earned (only the last was played here, at
    // full match), the time from the record.
    ASSERT_EQ(finale.size(), 4u) << "the finale showed";
    EXPECT_TRUE(bandCovered);
    EXPECT_EQ(finale[0], "All levels done!");
    EXPECT_EQ(finale[1], "All 15 poses struck!");
    EXPECT_EQ(finale[2], "3 of 45 stars");
    EXPECT_TRUE(std::regex_match(finale[3], std::regex(R"(Time played: \d\d:\d\d:\d\d)"))) << finale[3];
    EXPECT_TRUE(std::regex_match(percent, std::regex(R"(Pose matched: (8\d|9\d|100)\.\d%)"))) << percent;
    level.session().steps(3);
    const auto* manager = LevelManager::Instance(level.world());
    ASSERT_TRUE(manager && manager->CurrentLevel());
    EXPECT_EQ(manager->CurrentLevel()->assetPath, "levels/Level1.json");
    EXPECT_EQ(UserDataManager::Instance(level.world())->userDataSave.level, LEVEL_COUNT);
    pw::Log::setEcho(true);
}

} // namespace
} // namespace pw::app
