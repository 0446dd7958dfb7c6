/*
 * Steps small worlds and counts what ran, to check the round manager, the character hooks and the
 * stat component. Round builds a character with its stat, then the manager, and sets the manager
 * to Playing; a test then changes the manager's state or the stat's state and looks at which hooks
 * still run. Hook calls go into one list shared by the whole file, which Round empties once its
 * set-up is done. The stat tests need neither manager nor character and call the component
 * directly.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/BaseCharacter.h"
#include "game/core/BaseState.h"
#include "game/core/BaseStat.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameBase::BaseCharacter;
using GameAssets::Scripts::GameBase::BaseState;
using GameAssets::Scripts::GameBase::BaseStat;
using GameAssets::Scripts::GameManager::GameManager;
using GameAssets::Scripts::General::CharacterState;
using GameAssets::Scripts::General::GameState;

// Global, so it outlives each test: a test that reads it must build a Round first, or it sees the
// calls left by an earlier one.
std::vector<std::string> g_characterCalls;

class TestCharacter : public BaseCharacter {
protected:
    void InnerUpdate() override { g_characterCalls.push_back("update"); }
    void InnerFixedUpdate() override { g_characterCalls.push_back("fixed"); }
    void InnerLateUpdate() override { g_characterCalls.push_back("late"); }
};

class CountingState : public BaseState {
public:
    // ChangeState shortens this to the part after the last dot, here "CountingState", for the
    // character's stateName. It is a plain field so that a test can try a text without dots.
    std::string text = "GameAssets.Scripts.Test.CountingState";
    int starts = 0, updates = 0, exits = 0;
    std::string ToString() const override { return text; }
    void ExitState() override { ++exits; }

protected:
    void InnerStartState() override { ++starts; }
    void InnerUpdateState() override { ++updates; }
};

struct Round {
    pw::World world;
    GameManager* manager = nullptr;
    TestCharacter* character = nullptr;
    BaseStat* stat = nullptr;

    Round() {
        // The manager collects the characters that exist when it is created.
        pw::SceneObject& c = world.createObject("Character");
        stat = &c.addComponent<BaseStat>();
        character = &c.addComponent<TestCharacter>();
        manager = &world.createObject("GM").addComponent<GameManager>();
        // Assigned directly, not through SetGameState, so the set-up does not depend on the method
        // that one of the tests checks.
        manager->currentState = GameState::Playing;
        // This frame belongs to the set-up: the list is cleared after it, so a test counts only
        // the frames it steps itself.
        world.step(0.0f);
        g_characterCalls.clear();
    }
};

TEST(GameManagerTest, SetGameStateLogsOnlyAChange) {
    Round r;
    pw::Log::clear();
    // Round left the manager in Playing, so this asks for the state it already has.
    r.manager->SetGameState(GameState::Playing);
    EXPECT_EQ(pw::Log::count("GAME STATE ===> "), 0u);
    r.manager->SetGameState(GameState::Win);
    EXPECT_EQ(pw::Log::count("GAME STATE ===> Win"), 1u);
    EXPECT_TRUE(r.manager->IsGameState(GameState::Win));
}

TEST(GameManagerTest, CollectsCharactersOnceAndSetsFramePacing) {
    pw::World world;
    pw::SceneObject& c = world.createObject("Character");
    c.addComponent<BaseStat>();
    BaseCharacter* character = &c.addComponent<TestCharacter>();
    GameManager& manager = world.createObject("GM").addComponent<GameManager>();
    EXPECT_EQ(world.clock().vSyncCount, 0);
    EXPECT_EQ(world.clock().targetFrameRate, 120);
    ASSERT_EQ(manager.Characters().size(), 1u);
    // Both entries are duplicates, of each other and of the character the manager collected when
    // it was created, so the count has to stay at 1.
    BaseCharacter* twice[] = {character, character};
    manager.AddBaseCharacter(twice);
    EXPECT_EQ(manager.Characters().size(), 1u);
}

TEST(GameManagerTest, TicksCurrentStatesOnlyWhilePlaying) {
    Round r;
    auto state = std::make_shared<CountingState>();
    r.character->ChangeState(state, nullptr);
    r.world.step(0.01f);
    EXPECT_EQ(state->updates, 1);
    r.manager->currentState = GameState::Lose;
    r.world.step(0.01f);
    EXPECT_EQ(state->updates, 1);
}

TEST(CharacterTest, HooksRunOnlyWhilePlayingAndAlive) {
    Round r;
    r.world.step(0.02f);
    // 0.02 s is enough for one fixed update, which comes ahead of the frame's own two hooks.
    EXPECT_EQ(g_characterCalls, (std::vector<std::string>{"fixed", "update", "late"}));
    g_characterCalls.clear();
    r.manager->currentState = GameState::Pause;
    r.world.step(0.02f);
    EXPECT_TRUE(g_characterCalls.empty());
    // Playing again, so that the dead stat is the only thing left that can stop the hooks.
    r.manager->currentState = GameState::Playing;
    r.stat->ChangeCharacterState(CharacterState::Death);
    r.world.step(0.02f);
    EXPECT_TRUE(g_characterCalls.empty());
}

TEST(CharacterTest, ChangeStateNamesExitsStartsAndStopsBackToIdle) {
    Round r;
    auto first = std::make_shared<CountingState>();
    r.character->ChangeState(first, nullptr);
    EXPECT_EQ(r.character->stateName, "CountingState");
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(first->GetCharacter(), r.character);

    auto plain = std::make_shared<CountingState>();
    plain->text = "NoDots";
    r.character->ChangeState(plain, nullptr);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(r.character->stateName, "NoDots");

    // Killed first so that the null state has something to undo: it clears the name and also
    // brings the stat back to IdleOrRespawn, alive.
    r.stat->ChangeCharacterState(CharacterState::Death);
    r.character->ChangeState(nullptr, nullptr);
    EXPECT_EQ(r.character->stateName, std::nullopt);
    EXPECT_TRUE(r.stat->IsAlive());
    EXPECT_TRUE(r.stat->IsCharacterState(CharacterState::IdleOrRespawn));

    r.stat->SetIsAttack(true);  // already idle: the flags are left alone
    r.character->ChangeState(nullptr, nullptr);
    EXPECT_TRUE(r.stat->IsAttack());
}

TEST(CharacterTest, StartOnADeadCharacterRecordsTheTargetButDoesNotRun) {
    Round r;
    r.stat->ChangeCharacterState(CharacterState::Death);
    auto state = std::make_shared<CountingState>();
    // Done by hand because ChangeState, which otherwise gives a state its character, is bypassed
    // here.
    state->SetCharacter(r.character);
    state->StartState(r.stat);
    EXPECT_EQ(state->starts, 0);
    EXPECT_EQ(state->Target.get(), r.stat);
}

TEST(BaseStatTest, ChangeCharacterStateSetsFlagsByTable) {
    struct Case {
        CharacterState state;
        bool move, attack, alive;
    };
    // The order of the rows matters: each differs from the one before it, and the last leaves
    // IdleOrRespawn for the repeated call after the loop.
    const Case cases[] = {{CharacterState::Move, true, false, true},
                          {CharacterState::Attack, false, true, true},
                          {CharacterState::Death, false, false, false},
                          {CharacterState::IdleOrRespawn, false, false, true}};
    pw::World world;
    BaseStat& stat = world.createObject("S").addComponent<BaseStat>();
    stat.characterState = CharacterState::Death;  // so that every row is a change
    for (const Case& c : cases) {
        EXPECT_TRUE(stat.ChangeCharacterState(c.state));
        EXPECT_EQ(stat.IsMove(), c.move);
        EXPECT_EQ(stat.IsAttack(), c.attack);
        EXPECT_EQ(stat.IsAlive(), c.alive);
    }
    EXPECT_FALSE(stat.ChangeCharacterState(CharacterState::IdleOrRespawn));
}

TEST(BaseStatTest, HealthToZeroKillsOnceAndReturnsFractionsAbove) {
    pw::World world;
    BaseStat& stat = world.createObject("S").addComponent<BaseStat>();
    // ResetHp takes hp as the full amount, so the fractions are out of 10: the first hit leaves 5
    // / 10 = 0.5, the second 0.
    stat.hp = 10.0f;
    stat.ResetHp();
    EXPECT_FLOAT_EQ(stat.AddHp(-5.0f), 0.5f);
    EXPECT_FLOAT_EQ(stat.AddHp(-5.0f), 0.0f);
    EXPECT_FALSE(stat.IsAlive());
    EXPECT_TRUE(stat.IsCharacterState(CharacterState::Death));
    stat.SetCharacterState(CharacterState::Move);  // stored without touching flags
    EXPECT_FLOAT_EQ(stat.AddHp(-1.0f), 0.0f);
    EXPECT_TRUE(stat.IsCharacterState(CharacterState::Death));
    // Raises the full amount, 10 + 5 = 15, and ResetHp then fills up to the new value.
    stat.ChangeHp(5.0f);
    EXPECT_FLOAT_EQ(stat.hp, 15.0f);
    EXPECT_FLOAT_EQ(stat.ResetHp(), 15.0f);
    EXPECT_TRUE(stat.IsAlive());
}

} // namespace
