/*
 * Moves a handle with the pointer and reports to the solver that owns it. A press fixes the depth
 * and the grab offset, each drag step places the handle from those two values, and a release hands
 * control back and settles the undo step. SetCenter and SetAction are meant to run before the
 * first press, since the icon's placement and the reports depend on them.
 */
#include "game/gameplay/DragControl.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerCircle.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteVisual.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PoseUndo.h"
#include "game/helpers/MathfHelper.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

namespace GameAssets::Scripts::GamePlay {

using GameHelper::MathfHelper;
using pw::Vec3;

namespace {

GameManager::GameManager* gameManager(pw::World& world) { return GameManager::GameManager::Instance(world); }

// Playing, with a camera to follow the pointer through.
bool playing(pw::World& world) {
    const auto* manager = gameManager(world);
    return manager && manager->Camera() && manager->IsGameState(General::GameState::Playing);
}

} // namespace

void DragControl::RegisterFields() {
    pw::ComponentTypes::global()
        .add<DragControl>("DragControl")
        .field("icon", &DragControl::icon)
        .field("icRenderer", &DragControl::icRenderer);
}

void DragControl::whenCreated() { _collider = object().component<pw::PointerCircle>(); }

// The reach is measured once, here; later movement of either transform does not change it.
void DragControl::SetCenter(pw::Transform& t1, pw::Transform& t2) {
    _origin = t1;
    _center = t2;
    _distance = Vec3::distance(t1.position(), t2.position());
}

void DragControl::SetAction(Action release, Action drag) {
    _onMouseUp = std::move(release);
    _onMouseDrag = std::move(drag);
}

bool DragControl::TakesPresses() const {
    const pw::PointerCircle* circle = _collider.get();
    return circle && circle->live();
}

void DragControl::Destroy() {
    if (pw::PointerCircle* circle = _collider.get()) circle->setEnabled(false);
    if (pw::SpriteVisual* sprite = icRenderer.get()) sprite->setEnabled(false);
}

void DragControl::pointerPressed(pw::Vec2 screen) {
    const pw::PointerCircle* circle = _collider.get();
    if (!circle || !circle->live()) return;
    if (Player::Player* player = Player::Player::Instance(world())) player->haschance = true;
    _held = true;
    // Remembered before any drag step moves the handle, so that an undo returns to the pose from
    // before the press.
    if (PoseUndo* undo = PoseUndo::Of(world())) undo->Remember();
    Tint(_colorPink);
    GameManager::AudioManager::PlayEffect(world(), GameManager::AudioManager::PRESS);
    GameManager::AudioManager::PlayVibrate(world(), General::VibrationType::LightImpact);
    const auto* manager = gameManager(world());
    const pw::Camera* camera = manager ? manager->Camera() : nullptr;
    if (!camera) return;
    // The depth must be set first, because GetWorldPosition on the next line reads it.
    _zCoord = camera->worldToScreen(transform().position()).z;
    // Keeps the handle from jumping to the pointer: a handle at x = 1.0 grabbed at 1.2 has an
    // offset of -0.2, so a pointer at 2.2 puts it at 2.0.
    _offset = transform().position() - GetWorldPosition(screen);
}

void DragControl::pointerDragged(pw::Vec2 screen) {
    const pw::PointerCircle* circle = _collider.get();
    if (!playing(world()) || !circle || !circle->live()) return;
    PlaceIcon();
    transform().setPosition(GetWorldPosition(screen) + _offset);
    MathfHelper::LimitCamera(transform());
    // Reported last, so that the action sees the handle after it was limited to the view.
    if (_onMouseDrag) _onMouseDrag();
}

// Runs whatever the game state is, so a drag cut short by the end of play still clears its tint
// and held flag. The release action comes before Settle because it can move the handle back onto
// the chain's end.
void DragControl::pointerReleased(pw::Vec2) {
    if (_onMouseUp) _onMouseUp();
    if (_held) {
        _held = false;
        if (PoseUndo* undo = PoseUndo::Of(world())) undo->Settle();
    }
    Tint(_colorWhite);
    GameManager::AudioManager::PlayEffect(world(), GameManager::AudioManager::RELEASE);
    const auto* screens = GameManager::UIManager::Instance(world());
    if (auto* screen = screens ? screens->GetUI<GameUI::UIGameStart::UIGameStart>() : nullptr) screen->Heek();
    AttachIcon();
}

// Needs a GameManager and does not check for one; the press and the drag both make sure of it
// before calling.
Vec3 DragControl::GetWorldPosition(pw::Vec2 screen) const {
    return gameManager(world())->CameraSceneToGame(Vec3(screen.x, screen.y, _zCoord));
}

void DragControl::Tint(pw::Color32 colour) {
    if (pw::SpriteVisual* sprite = icRenderer.get()) sprite->color = colour.toColor();
}

void DragControl::AttachIcon() {
    pw::Transform* shown = icon.get();
    if (!shown) return;
    shown->setParent(&transform());
    shown->setLocalPosition(Vec3(0.0f, 0.0f, -4.0f));
    shown->setLocalScale(Vec3::one());
}

// Judged on where the handle stood before this step moves it.
void DragControl::PlaceIcon() {
    pw::Transform* shown = icon.get();
    const pw::Transform* center = _center.get();
    const pw::Transform* origin = _origin.get();
    if (!shown || !center || !origin) return;
    if (MathfHelper::Distance(transform(), *center, _distance)) {
        AttachIcon();
        return;
    }
    const Vec3 end = origin->position();
    // Detached first, so that the position and scale below are in world terms and the icon stays
    // on the chain's end while the handle moves on.
    shown->setParent(nullptr);
    shown->setPosition(Vec3(end.x, end.y, -4.0f));
    shown->setLocalScale(Vec3(0.135f, 0.135f, 0.135f));
}

} // namespace GameAssets::Scripts::GamePlay
