/*
 * Builds the shared stage for the story tests: a fresh world with camera and user data,
 * hand-assembled players, bystanders and in-round screen, and a full set of level screens
 * described as templates. SetUp registers the component types and then creates the world, and the
 * other helpers add to whatever world is current. References they hand out end with that world, so
 * they have to be fetched again after freshWorld().
 */
#include "tests/game/story/StoryStage.h"

#include "engine/core/Instantiator.h"

namespace story_test {

std::shared_ptr<pw::AnimationClip> clip(float length, bool looping) {
    auto c = std::make_shared<pw::AnimationClip>();
    c->length = length;
    c->looping = looping;
    return c;
}

// The controller picks a state by the value of its "State" parameter, 0 to 3, and starts at 0,
// which is Idle. Idle and Walk loop; Talk and React run out, Talk after TALK_SECONDS.
void giveStoryStates(pw::AnimationController& controller) {
    controller.parameters = {{"State", 0}};
    controller.states = {{"Idle", clip(1.0f, true), "State", 0},
                         {"Talk", clip(TALK_SECONDS, false), "State", 1},
                         {"Walk", clip(1.0f, true), "State", 2},
                         {"React", clip(1.0f, false), "State", 3}};
}

// Types are registered before anything is built, since templates name their components by text.
// Echo is switched off here and back on in TearDown, so failing paths can log without filling the
// test output.
void StoryStage::SetUp() {
    pw::Log::setEcho(false);
    pw::Log::clear();
    posing_test::registerTypes();
    pw::registerUiComponents();
    GameAssets::Scripts::GamePlay::RegisterStoryComponents();
    GameAssets::Scripts::GameUI::RegisterScreenComponents();
    freshWorld();
}

void StoryStage::freshWorld() {
    // Destroys the old world before the new one is created. The assignment below would otherwise
    // construct the new world first and have both alive at once.
    world.reset();
    world = std::make_unique<pw::World>();
    // Each world opens the same backend, so replacing the world does not swap the storage behind
    // the preferences.
    world->prefs().open(backend);
    posing_test::buildStage(*world);
    // The camera and the start area belonged to the old world: the pointer is taken anew here, and
    // _area is emptied below so that startArea() builds another on demand.
    camera = pw::Camera::main(*world);
    world->createObject("UserData").addComponent<UserDataManager>();
    _area.reset();
}

void StoryStage::TearDown() {
    world.reset();
    pw::Log::setEcho(true);
}

// The position is set in world space after the parent is attached, so callers give world
// coordinates at any depth.
pw::SceneObject& StoryStage::make(const std::string& name, pw::Vec3 position, pw::Transform* parent) {
    pw::SceneObject& o = world->createObject(name, parent);
    o.transform().setPosition(position);
    return o;
}

// The root stays inactive until the references and camera values are in place, so that Player does
// not start up half wired.
Player& StoryStage::makePlayer(pw::Vec3 at) {
    pw::SceneObject& root = make("Player", at);
    root.setOwnActive(false);
    giveStoryStates(root.addComponent<pw::AnimationController>());
    pw::SceneObject& pose = make("PlayerPose", at, &root.transform());
    pw::SceneObject& hips = make("Hips", at + pw::Vec3{0.0f, 1.0f, 0.0f}, &pose.transform());
    pw::SceneObject& spine = make("Spine", at + pw::Vec3{0.0f, 1.5f, 0.0f}, &hips.transform());
    // Given in world space, which makes the local offset from the spine {0, 0.5, 0}.
    make("Head", at + pw::Vec3{0.0f, 2.0f, 0.0f}, &spine.transform());
    make("Leg", at + pw::Vec3{0.2f, 0.5f, 0.0f}, &hips.transform());

    // A separate tree beside the player, not below it, with other offsets and rotations so that
    // copying the pose changes something.
    pw::SceneObject& target = make("Target", {4.0f, 0.0f, 0.0f});
    pw::SceneObject& targetPose = make("TargetPose", {4.0f, 0.5f, 0.0f}, &target.transform());
    // Each joint is rotated before its children are placed. Rotating afterwards would swing the
    // children away from the world positions given for them.
    targetPose.transform().setLocalRotation(pw::Quat::euler(0.0f, 30.0f, 0.0f));
    pw::SceneObject& targetHips = make("Hips", {4.0f, 1.2f, 0.3f}, &targetPose.transform());
    targetHips.transform().setLocalRotation(pw::Quat::euler(10.0f, 0.0f, 0.0f));
    pw::SceneObject& targetSpine = make("Spine", {4.0f, 1.9f, 0.3f}, &targetHips.transform());
    targetSpine.transform().setLocalRotation(pw::Quat::euler(0.0f, 0.0f, 25.0f));
    make("Head", {4.1f, 2.5f, 0.3f}, &targetSpine.transform());
    make("Arm", {4.5f, 1.8f, 0.3f}, &targetHips.transform());

    Player& player = root.addComponent<Player>();
    player.playerPose = pose.transform();
    player.playerPoseHip = hips.transform();
    player.finalPoseHip = targetHips.transform();
    pw::SceneObject& marker = make("Vongtron", at, &root.transform());
    // Hidden at first, so that the moment the win sequence shows it can be observed.
    marker.setOwnActive(false);
    player.vongtron = marker.transform();
    player.cameraMove = {1.0f, 3.0f, -6.0f};
    player.cameraRotation = {20.0f, -15.0f, 0.0f};
    root.setOwnActive(true);
    return player;
}

// Assembled while inactive, like the player, so the animator, speed and area are set before the
// component starts.
Npc& StoryStage::makeNpc(const std::string& name, pw::Vec3 at, bool move, float moveSpeed) {
    pw::SceneObject& o = make(name, at);
    o.setOwnActive(false);
    o.addComponent<pw::CollidableSphere>().radius = 0.5f;
    auto& controller = o.addComponent<pw::AnimationController>();
    giveStoryStates(controller);
    Npc& npc = o.addComponent<Npc>();
    npc.animator = controller;
    npc.move = move;
    npc.moveSpeed = moveSpeed;
    npc.areaStartMove = startArea();
    o.setOwnActive(true);
    return npc;
}

// Built on first use and shared by the bystanders of one world: two makeNpc() calls get the same
// box.
pw::Collidable& StoryStage::startArea() {
    if (!_area) {
        pw::SceneObject& o = make("StartArea", {2.0f, 5.0f, 7.0f});
        // Keeps the large trigger area from catching rays that are meant for the objects around
        // it.
        o.setLayer(pw::PhysicsLayers::IGNORE_RAYCAST);
        _area = o.addComponent<pw::CollidableBox>();
    }
    return *_area;
}

// Wires one in-round screen by hand, plus any further screens in `more`, and lets the manager
// decide which of them to show. The screen object is switched off here and not back on, so its
// children are best judged by their own active flag.
StoryStage::Screens StoryStage::makeScreens(std::vector<pw::SceneObject*> more, GameAssets::Scripts::General::UIType first) {
    Screens s;
    pw::SceneObject& canvas = make("Canvas");
    pw::SceneObject& screen = make("UIGameStart", {}, &canvas.transform());
    screen.setOwnActive(false);
    auto button = [&](const char* name) -> pw::UiButton& {
        return make(name, {}, &screen.transform()).addComponent<pw::UiButton>();
    };
    s.tapToHeek = &button("TapToHeek");
    // Starts hidden while the finish button and `per` start visible, so a test can see the win
    // sequence swap them.
    s.tapToHeek->object().setOwnActive(false);
    s.tapToFinish = &button("TapToFinish");
    s.per = &make("Per", {}, &screen.transform());
    s.gameStart = &screen.addComponent<UIGameStart>();
    s.gameStart->uiType = GameAssets::Scripts::General::UIType::UIGameStart;
    s.gameStart->tapToHeek = *s.tapToHeek;
    s.gameStart->tapToFinish = *s.tapToFinish;
    s.gameStart->per = *s.per;
    pw::SceneObject& managerObject = make("UIManager");
    managerObject.setOwnActive(false);
    s.manager = &managerObject.addComponent<UIManager>();
    s.manager->uis = {screen};
    for (pw::SceneObject* o : more) s.manager->uis.emplace_back(o);
    // The list and the first screen are set while the manager is still inactive; it reads them
    // once it is switched on below.
    s.manager->uiAwake = first;
    managerObject.setOwnActive(true);
    return s;
}

// Anchors from corner to corner with no extra size make the node fill its parent. The reference
// points into the canvas's children, and levelScreens() finishes each screen before adding the
// next.
pw::TemplateNode& StoryStage::screenNode(pw::TemplateNode& canvas, const std::string& name) {
    pw::TemplateNode& n = canvas.child(name);
    n.with("UiRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    return n;
}

// Both anchors sit on the same corner, so sizeDelta is the box's full size, 200 by 100, and the
// position is measured from that corner.
pw::TemplateNode& StoryStage::uiBox(pw::TemplateNode& parent, const std::string& name, pw::Vec2 centre, bool button) {
    pw::TemplateNode& n = parent.child(name);
    n.with("UiRect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"sizeDelta", {200, 100}},
                      {"anchoredPosition", {centre.x, centre.y}}});
    if (button) n.with("UiImage").with("UiButton");
    return n;
}

// Describes the screens as data. Components refer to buttons and labels by full path from the
// root, so renaming a node means changing its path strings as well, including those in the
// manager's list.
std::vector<pw::TemplateNode> StoryStage::levelScreens() {
    pw::TemplateNode canvas;
    canvas.name = "Canvas";
    canvas.with("UiCanvas");
    pw::TemplateNode& title = screenNode(canvas, "UIPlaySgp");
    uiBox(title, "Title", {540, 1500}, false).with("UiLabel");
    uiBox(title, "TapToPlay", TAP_TO_PLAY, true);
    // The title's type is "UIPlay", not the node's name, and the manager's uiAwake has to match it
    // for the title to come up first.
    title.with("UIPlaySgp", {{"uiType", "UIPlay"},
                             {"btnTapToPlay", "Canvas/UIPlaySgp/TapToPlay"},
                             {"txtTitle", "Canvas/UIPlaySgp/Title"},
                             {"lerpSpeed", 0.25}});
    pw::TemplateNode& round = screenNode(canvas, "UIGameStart");
    // A display-only bar: it starts empty and is no raycast target, so it does not take presses.
    uiBox(round, "Fill", {200, 1700}, false).with("UiImage", {{"filled", true}, {"fillAmount", 0.0}, {"raycastTarget", false}});
    uiBox(round, "Percent", {200, 1600}, false).with("UiLabel");
    uiBox(round, "TapToFinish", TAP_TO_FINISH, true).active = false;
    uiBox(round, "TapToHeek", TAP_TO_HEEK, true).active = false;
    uiBox(round, "TapToReplay", TAP_TO_REPLAY, true);
    round.child("Per");
    round.with("UIGameStart", {{"uiType", "UIGameStart"},
                               {"imgCompleteFill", "Canvas/UIGameStart/Fill"},
                               {"txtComplete", "Canvas/UIGameStart/Percent"},
                               {"tapToFinish", "Canvas/UIGameStart/TapToFinish"},
                               {"tapToHeek", "Canvas/UIGameStart/TapToHeek"},
                               {"tapToReplay", "Canvas/UIGameStart/TapToReplay"},
                               {"per", "Canvas/UIGameStart/Per"},
                               {"percentComplete", 99.9}});
    pw::TemplateNode& complete = screenNode(canvas, "UIGameComplete");
    uiBox(complete, "Next", NEXT_LEVEL, true);
    complete.with("UIGameComplete", {{"uiType", "UIGameComplete"}, {"btnGameComplete", "Canvas/UIGameComplete/Next"}});
    pw::TemplateNode& over = screenNode(canvas, "UIGameOver");
    uiBox(over, "Retry", RETRY, true);
    over.with("UIGameOver", {{"uiType", "UIGameOver"}, {"btnGameOver", "Canvas/UIGameOver/Retry"}});
    pw::TemplateNode& draw = screenNode(canvas, "UIGameDraw");
    uiBox(draw, "Again", AGAIN, true);
    draw.with("UIGameDraw", {{"uiType", "UIGameDraw"}, {"btnGameDraw", "Canvas/UIGameDraw/Again"}});
    // Carries nothing but its type, enough for the manager to list it.
    canvas.child("UISystemShop").with("UISystemShop", {{"uiType", "UISystemShop"}});

    pw::TemplateNode manager;
    manager.name = "UIManager";
    manager.with("UIManager", {{"uis", {"Canvas/UIPlaySgp", "Canvas/UIGameStart", "Canvas/UIGameComplete",
                                        "Canvas/UIGameOver", "Canvas/UIGameDraw", "Canvas/UISystemShop"}},
                               {"uiAwake", "UIPlay"}});
    return {canvas, manager};
}

pw::SceneObject& StoryStage::part(const std::string& path) {
    pw::SceneObject* o = world->findObject(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// Returns nothing because ASSERT_TRUE leaves the function with a plain return; a template error
// ends up in the failure message.
void StoryStage::buildScreens() {
    auto built = pw::buildRoots(*world, levelScreens(), "screens");
    ASSERT_TRUE(built.ok()) << built.error();
}

// Compares whole lines, so the text has to match in full, prefix included; a fragment counts as
// zero.
std::size_t StoryStage::logCount(const std::string& text) const {
    std::size_t n = 0;
    for (const auto& line : pw::Log::lines()) n += line.text == text ? 1 : 0;
    return n;
}

} // namespace story_test
