/*
 * Takes the screen manager through the order it needs: screens are made and listed, the first type
 * is set, and then the manager's object is switched on, which shows the matching screens. After
 * that the tests show, hide or look up screens and read two switches, an object's own one and the
 * effective one that also depends on its parents. The manager's list is the shared state: its
 * contents decide which screens are touched, and its order decides which one a lookup finds first.
 */
#include "game/ui/UIManager.h"

#include "engine/core/World.h"
#include "game/ui/BaseUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameAssets::Scripts::GameBase::BaseUI;
using GameAssets::Scripts::GameManager::UIManager;
using GameAssets::Scripts::General::UIType;

// Two screen classes, one of which counts its creation steps.
class LobbyScreen : public BaseUI {
public:
    // Shows both that setup waits for the first show and that showing the screen again does not
    // repeat it.
    int created = 0;

protected:
    void whenCreated() override { ++created; }
};
class ShopScreen : public BaseUI {};

class UIManagerTest : public ::testing::Test {
protected:
    // Sets the switch before adding the component, so a screen made with on = false is not set up
    // straight away. Screens enter the list in call order, which the GetUI tests rely on.
    template <class T>
    T& screen(const std::string& name, UIType type, bool on = true, pw::Transform* parent = nullptr) {
        pw::SceneObject& o = world.createObject(name, parent);
        o.setOwnActive(on);
        T& ui = o.addComponent<T>();
        ui.uiType = type;
        manager().uis.emplace_back(&o);
        return ui;
    }

    // Makes the manager on first use and returns the same one afterwards. The object is off before
    // the component goes on, which leaves time to fill in the list and the first type.
    UIManager& manager() {
        if (!_manager) {
            pw::SceneObject& o = world.createObject("UIManager");
            o.setOwnActive(false);  // created once the author's fields are in
            _manager = &o.addComponent<UIManager>();
        }
        return *_manager;
    }
    // The type has to be stored first, because switching the object on is what makes the manager
    // read it.
    void start(UIType first) {
        manager().uiAwake = first;
        manager().object().setOwnActive(true);
    }

    pw::World world;
    // Points into the world, which owns the component; null until manager() is first called.
    UIManager* _manager = nullptr;
};

TEST_F(UIManagerTest, CreationShowsTheAwakeScreenAndSetsUpHiddenScreensOnFirstShow) {
    LobbyScreen& lobby = screen<LobbyScreen>("Lobby", UIType::UILobby, false);
    ShopScreen& shop = screen<ShopScreen>("Shop", UIType::UISystemShop);
    EXPECT_EQ(lobby.created, 0) << "a hidden screen waits for its first show";
    start(UIType::UILobby);
    EXPECT_EQ(UIManager::Instance(world), _manager);
    EXPECT_TRUE(lobby.object().active());
    EXPECT_FALSE(shop.object().active());
    EXPECT_EQ(lobby.created, 1);
    EXPECT_EQ(lobby.UIType(), UIType::UILobby);
}

TEST_F(UIManagerTest, HideAllAndShowUIShowsEveryScreenOfTheTypeAndOnlyThose) {
    // One shop starts shown and the other hidden, so the results below must come from the manager
    // and not from the starting state.
    ShopScreen& shopA = screen<ShopScreen>("ShopA", UIType::UISystemShop);
    ShopScreen& shopB = screen<ShopScreen>("ShopB", UIType::UISystemShop, false);
    LobbyScreen& plain = screen<LobbyScreen>("Plain", UIType::None, false);
    start(UIType::UIGameOver);  // no screen has it
    EXPECT_FALSE(shopA.object().active());
    EXPECT_FALSE(shopB.object().active());
    EXPECT_FALSE(plain.object().active());

    manager().HideAllAndShowUI(UIType::UISystemShop);
    EXPECT_TRUE(shopA.object().active());
    EXPECT_TRUE(shopB.object().active());
    EXPECT_FALSE(plain.object().active());

    // None is matched like another type; it is not a request to hide everything.
    manager().HideAllAndShowUI(UIType::None);
    EXPECT_FALSE(shopA.object().active());
    EXPECT_TRUE(plain.object().active()) << "None shows the screens left at None";
}

TEST_F(UIManagerTest, ShowUIAddsAScreenWithoutHidingTheOthers) {
    LobbyScreen& lobby = screen<LobbyScreen>("Lobby", UIType::UILobby);
    ShopScreen& shop = screen<ShopScreen>("Shop", UIType::UISystemShop);
    start(UIType::UILobby);
    manager().ShowUI<ShopScreen>();
    EXPECT_TRUE(shop.object().active());
    EXPECT_TRUE(lobby.object().active()) << "two screens visible at once";
    manager().ShowUI<LobbyScreen>();
    EXPECT_TRUE(lobby.object().active());
    EXPECT_EQ(lobby.created, 1) << "showing a shown screen changes nothing";
}

TEST_F(UIManagerTest, DoAnimationLeavesAScreenUnderAHiddenParentAlone) {
    pw::SceneObject& canvas = world.createObject("Canvas");
    LobbyScreen& lobby = screen<LobbyScreen>("Lobby", UIType::UILobby, true, &canvas.transform());
    start(UIType::UILobby);
    // Now the two switches differ: the lobby's own one is on, but the hidden parent makes it
    // inactive. DoAnimation compares its argument with the effective state, so asking to hide it
    // here changes nothing.
    canvas.setOwnActive(false);
    lobby.DoAnimation(false);
    EXPECT_TRUE(lobby.object().ownActive()) << "already not visible: its own switch stays on";
    canvas.setOwnActive(true);
    EXPECT_TRUE(lobby.object().active());

    canvas.setOwnActive(false);
    lobby.object().setOwnActive(false);
    lobby.DoAnimation(true);  // not visible, so it is switched on, though the parent still hides it
    EXPECT_TRUE(lobby.object().ownActive());
    EXPECT_FALSE(lobby.object().active());
}

TEST_F(UIManagerTest, GetUIFindsTheFirstCarrierHiddenOrShown) {
    ShopScreen& first = screen<ShopScreen>("First", UIType::UISystemShop, false);
    screen<ShopScreen>("Second", UIType::UIExchangeShop);
    LobbyScreen& lobby = screen<LobbyScreen>("Lobby", UIType::UILobby);
    start(UIType::UILobby);
    EXPECT_EQ(manager().GetUI<ShopScreen>(), &first) << "first in the list, though hidden";
    EXPECT_EQ(manager().GetUI<LobbyScreen>(), &lobby);
    EXPECT_EQ(manager().GetUI<BaseUI>(), &first) << "a base class finds the first screen of all";

    // Puts "Second" ahead of "First" after both have been looked up, so a remembered answer would
    // now be wrong.
    std::swap(manager().uis[0], manager().uis[1]);
    EXPECT_EQ(manager().GetUI<ShopScreen>()->object().name(), "Second") << "nothing is cached";
}

TEST_F(UIManagerTest, GetUIOfAClassNoScreenCarriesIsNone) {
    screen<ShopScreen>("Shop", UIType::UISystemShop);
    start(UIType::UISystemShop);
    EXPECT_EQ(manager().GetUI<LobbyScreen>(), nullptr);
    // The lookup behind this finds nothing, and the call must neither fail nor disturb the shop
    // that is already shown.
    manager().ShowUI<LobbyScreen>();  // nothing to show: no effect
    EXPECT_TRUE(manager().GetUI<ShopScreen>()->object().active());
}

} // namespace
