#pragma once
// A level's story stage built in code for the story tests: the posing stage (main camera, game
// manager), a save record in memory, a player with an animation controller and its two poses,
// bystanders with talk/walk/react clips, and the screens with their buttons.

#include "engine/animation/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/MeshVisual.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "engine/core/PrefsStore.h"
#include "engine/tasks/Tasks.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLabel.h"
#include "engine/core/Template.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/Npc.h"
#include "game/gameplay/Player.h"
#include "tests/game/gameplay/PosingRig.h"
#include "game/gameplay/StoryComponents.h"
#include "game/ui/ScreenComponents.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace story_test {

using GameAssets::Scripts::GameEvent::GameEvent;
using GameAssets::Scripts::GameManager::GameManager;
using GameAssets::Scripts::GameManager::UIManager;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GamePlay::Npc;
using GameAssets::Scripts::GamePlay::Player::Player;
using GameAssets::Scripts::GameUI::UIGameStart::UIGameStart;
using posing_test::FRAME;

// Length of the one-shot Talk clip, named so that tests can time its end: 2 s is 240 frames in
// seconds().
inline constexpr float TALK_SECONDS = 2.0f;

std::shared_ptr<pw::AnimationClip> clip(float length, bool looping);

/// Idle (0), Talk (1, 2 s, once), Walk (2, looping), React (3).
void giveStoryStates(pw::AnimationController& controller);

/// Counts raises of one bus event of a world; unsubscribes itself when it goes (before its world).
template <pw::HandlerList<GameAssets::Scripts::GameEvent::GameEvent> GameAssets::Scripts::GameEvent::GameEvent::Lists::*List>
class Raises {
public:
    explicit Raises(pw::World& world) : _world(world) { list().subscribe(pw::Delegate<>::bind<&Raises::hit>(*this)); }
    ~Raises() { list().unsubscribe(pw::Delegate<>::bind<&Raises::hit>(*this)); }
    Raises(const Raises&) = delete;
    Raises& operator=(const Raises&) = delete;
    int count = 0;
    std::vector<std::uint64_t> frames;

private:
    auto& list() { return GameAssets::Scripts::GameEvent::GameEvent::Of(_world).*List; }
    void hit() {
        ++count;
        frames.push_back(_world.clock().frameCount);
    }
    pw::World& _world;
};

// Set up once in StoryStage.cpp, so that each story test compiles only what it uses.
class StoryStage : public ::testing::Test {
protected:
    void SetUp() override;
    /// A new world with the stage and the save manager (the old world and its objects go first).
    void freshWorld();
    void TearDown() override;

    void steps(int frames) {
        for (int i = 0; i < frames; ++i) world->step(FRAME);
    }
    // Adding 0.5 rounds to the nearest frame where a bare cast would cut down: 0.2 s gives 24.5,
    // hence 24 frames, even if the float product lands just under 24.
    void seconds(float s) { steps(static_cast<int>(s * 120.0f + 0.5f)); }
    float time() const { return static_cast<float>(world->clock().time); }

    pw::SceneObject& make(const std::string& name, pw::Vec3 position = {}, pw::Transform* parent = nullptr);

    /// Player/PlayerPose/Hips/(Spine/Head, Leg) and Target/TargetPose/Hips/(Spine/Head, Arm):
    /// the player's pose and the target pose differ in placement; Leg and Arm have no namesake.
    Player& makePlayer(pw::Vec3 at = {});

    /// A bystander: a sphere collider, its controller, and the Npc, placed at `at`.
    Npc& makeNpc(const std::string& name, pw::Vec3 at, bool move = false, float moveSpeed = 1.0f);

    /// Where walkers go back to: a box out of the queries' reach.
    pw::Collidable& startArea();

    /// The in-round screen with its tap, finish and replay buttons and `per`, under a screen manager
    /// whose list holds it and `more` (each carrying a BaseUI), showing `first` at creation.
    struct Screens {
        // These are plain pointers into the current world and are valid until it is replaced.
        UIManager* manager = nullptr;
        UIGameStart* gameStart = nullptr;
        pw::UiButton* tapToHeek = nullptr;
        pw::UiButton* tapToFinish = nullptr;
        pw::SceneObject* per = nullptr;
    };
    Screens makeScreens(std::vector<pw::SceneObject*> more = {},
                        GameAssets::Scripts::General::UIType first = GameAssets::Scripts::General::UIType::UIGameStart);

    /// Screen positions (pixels, y up) of the buttons of levelScreens().
    static constexpr pw::Vec2 TAP_TO_PLAY{540, 300}, TAP_TO_FINISH{540, 500}, TAP_TO_HEEK{540, 700},
        TAP_TO_REPLAY{900, 1800}, NEXT_LEVEL{540, 900}, RETRY{540, 1100}, AGAIN{540, 1300};

    static pw::TemplateNode& screenNode(pw::TemplateNode& canvas, const std::string& name);
    static pw::TemplateNode& uiBox(pw::TemplateNode& parent, const std::string& name, pw::Vec2 centre, bool button);
    /// The level's screens on one canvas, and the screen manager that shows the title first.
    /// Screens and their parts are reached as "Canvas/<screen>/<part>".
    static std::vector<pw::TemplateNode> levelScreens();

    template <class T>
    T& screen() {
        T* found = UIManager::Instance(*world) ? UIManager::Instance(*world)->GetUI<T>() : nullptr;
        EXPECT_NE(found, nullptr);
        return *found;
    }
    pw::SceneObject& part(const std::string& path);
    void buildScreens();

    static int state(const Npc& npc) { return npc.animator->integer("State"); }
    std::size_t logCount(const std::string& text) const;

    // GoogleTest creates a new fixture for each test, so every test starts with an empty store,
    // while worlds made within one test share it.
    std::shared_ptr<pw::MemoryPrefsBackend> backend = std::make_shared<pw::MemoryPrefsBackend>();
    std::unique_ptr<pw::World> world;
    pw::Camera* camera = nullptr;

private:
    // Belongs to the current world; freshWorld() clears it.
    pw::Ref<pw::Collidable> _area;
};

} // namespace story_test
