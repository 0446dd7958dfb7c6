/*
 * Lets the maker pose the character by hand and turns the result into a level once the autoplay
 * has finished it. The pose has no copy of its own here: CurrentPose reads it off the character's
 * joints each time, and buttons, hint and Save compare that reading with the proven and saved
 * poses in StudioDraft. Test ends in a scene reset that takes this component with it, so what must
 * outlast it goes into the draft first. The next scene's whenCreated tells from the draft whether
 * it is the test round, the scene after it or a plain title, and whenStarted reopens the studio
 * after a win.
 */
#include "game/gameplay/PoseStudio.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"
#include "game/core/GameEvent.h"
#include "game/core/Level.h"
#include "game/core/LevelChoice.h"
#include "game/core/SceneManager.h"
#include "game/data/LevelManager.h"
#include "game/data/PoseCode.h"
#include "game/data/SavedPoses.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PoseLevel.h"
#include "game/gameplay/PosePick.h"
#include "game/gameplay/PoseProver.h"
#include "game/gameplay/PoseReading.h"
#include "game/gameplay/StudioDraft.h"
#include "game/gameplay/TargetGuides.h"
#include "game/gameplay/TransformSaver.h"

#include <algorithm>

namespace GameAssets::Scripts::GamePlay {

using ::GameAssets::Scripts::GameEvent::GameEvent;
using GameManager::LevelChoice;
using GameManager::LevelManager;
using GameManager::SceneManager;
using GameModel::PoseCode;
using GameModel::SavedPoses;
using GameModel::SharedPose;

namespace {

// An end without a value is one the level does not ask for. A pose with none at all is also what
// CurrentPose gives when there is no character or rig, so Test refuses both cases here.
bool movesAnEnd(const SharedPose& pose) {
    return std::any_of(pose.ends.begin(), pose.ends.end(), [](const auto& end) { return end.has_value(); });
}

// A reference that is not set is passed over, so a scene without, say, the side camera still opens
// the studio.
void setActive(const pw::Ref<pw::SceneObject>& object, bool on) {
    if (pw::SceneObject* o = object.get()) o->setOwnActive(on);
}

} // namespace

void PoseStudio::RegisterFields() {
    pw::ComponentTypes::global()
        .add<PoseStudio>("PoseStudio")
        .field("btnOpen", &PoseStudio::btnOpen)
        .field("panel", &PoseStudio::panel)
        .field("titleScreen", &PoseStudio::titleScreen)
        .field("sideCamera", &PoseStudio::sideCamera)
        .field("btnUndo", &PoseStudio::btnUndo)
        .field("btnReset", &PoseStudio::btnReset)
        .field("btnTest", &PoseStudio::btnTest)
        .field("btnSave", &PoseStudio::btnSave)
        .field("btnCopy", &PoseStudio::btnCopy)
        .field("btnBack", &PoseStudio::btnBack)
        .field("fldName", &PoseStudio::fldName)
        .field("fldRequest", &PoseStudio::fldRequest)
        .field("txtStatus", &PoseStudio::txtStatus)
        .field("saveColor", &PoseStudio::saveColor)
        .field("offColor", &PoseStudio::offColor);
}

StudioDraft& PoseStudio::Draft() { return world().system<StudioDraft>(); }

// Wires the buttons and fields, then works out from the draft which scene this is. A missing
// button or field is logged and the others still get their handlers.
void PoseStudio::whenCreated() {
    const auto bind = [this](const pw::Ref<pw::UiButton>& button, pw::UiButton::PressHandler handler, const char* field) {
        if (pw::UiButton* b = button.get()) b->addPressHandler(handler);
        else pw::logNotSet("PoseStudio", object(), field);
    };
    bind(btnOpen, pw::UiButton::PressHandler::bind<&PoseStudio::Open>(*this), "btnOpen");
    bind(btnUndo, pw::UiButton::PressHandler::bind<&PoseStudio::Undo>(*this), "btnUndo");
    bind(btnReset, pw::UiButton::PressHandler::bind<&PoseStudio::Reset>(*this), "btnReset");
    bind(btnTest, pw::UiButton::PressHandler::bind<&PoseStudio::Test>(*this), "btnTest");
    bind(btnSave, pw::UiButton::PressHandler::bind<&PoseStudio::Save>(*this), "btnSave");
    bind(btnCopy, pw::UiButton::PressHandler::bind<&PoseStudio::CopyCode>(*this), "btnCopy");
    bind(btnBack, pw::UiButton::PressHandler::bind<&PoseStudio::Close>(*this), "btnBack");
    if (pw::UiTextField* field = fldName.get()) {
        field->maxLength = static_cast<std::int32_t>(PoseCode::NAME_MOST);
        field->addChangeHandler(pw::UiTextField::Handler::bind<&PoseStudio::OnNameChanged>(*this));
    } else {
        pw::logNotSet("PoseStudio", object(), "fldName");
    }
    if (pw::UiTextField* field = fldRequest.get()) {
        field->maxLength = static_cast<std::int32_t>(PoseCode::REQUEST_MOST);
        field->addChangeHandler(pw::UiTextField::Handler::bind<&PoseStudio::OnRequestChanged>(*this));
    } else {
        pw::logNotSet("PoseStudio", object(), "fldRequest");
    }

    StudioDraft& draft = Draft();
    // The first half of the test matters: with no test running and no pose picked, both sides
    // would be empty and compare equal, and a plain title would pass for a test round.
    if (draft.testing && draft.testing == LevelChoice::PoseToPlay(world())) {
        // The test round itself (its title, or a restart): the studio waits for its win.
        _inTest = true;
        // Only the test round listens for the win. _inTest remembers that, so whenDestroyed
        // unsubscribes just what was subscribed.
        GameEvent::Of(world()).OnWinner.subscribe(GameEvent::Winner::bind<&PoseStudio::OnWinner>(*this));
    } else if (draft.testing) {
        // The test is over; after a win the studio takes the maker back, otherwise they left it.
        _openAtStart = draft.testWon;
        // The win has to be copied to _openAtStart before these two lines clear it. Left standing,
        // they would make the next scene load look like the end of a test once more.
        draft.testing.reset();
        draft.testWon = false;
    }
    // The request is used up as it is read, so it opens the studio for one scene load only.
    if (draft.openAtStart) {
        draft.openAtStart = false;
        _openAtStart = true;
    }
}

// The character is made after the screens, so the studio opens on the first frame.
void PoseStudio::whenStarted() {
    if (_openAtStart) Open();
}

// Close and Test keep the pose themselves and set _open to false before their reset. The KeepPose
// here is for a scene that ends in another way while the studio is open.
void PoseStudio::whenDestroyed() {
    if (_inTest) GameEvent::Of(world()).OnWinner.unsubscribe(GameEvent::Winner::bind<&PoseStudio::OnWinner>(*this));
    if (_open) KeepPose();
}

// Leaves only a mark in the draft. The studio does not open during the test round; the scene
// loaded after it finds the mark in whenCreated.
void PoseStudio::OnWinner() { Draft().testWon = true; }

// Built at the first call that succeeds and then kept, while a failure is not remembered and the
// next call tries again. Null when the level manager, the first level, its template, the target
// pose or a needed joint is missing. The pointer leads into _rig, so it must not outlive this
// component.
const PoseSolver* PoseStudio::Rig() {
    if (_rig) return &*_rig;
    const auto* levels = LevelManager::Instance(world());
    const auto first = levels ? levels->FirstLevel() : nullptr;
    std::string unread;
    const std::shared_ptr<pw::Template> prefab = first ? first->levelPrefab.get(unread) : nullptr;
    const pw::TemplateNode* target = prefab ? PoseLevel::TargetPose(prefab->root) : nullptr;
    if (target) _rig = PoseSolver::FromTarget(*target);
    return _rig ? &*_rig : nullptr;
}

void PoseStudio::Open() {
    Player::Player* player = Player::Player::Instance(world());
    if (!player || !Rig()) {
        pw::Log::error("PoseStudio: [" + object().path() + "] " + (player ? "the first level has no complete target pose" : "no character to pose"));
        return;
    }
    if (player->WinStarted() || _open) return;
    _open = true;
    setActive(titleScreen, false);
    setActive(panel, true);
    setActive(sideCamera, true);
    // The studio poses freely: no target to show, match or point at.
    if (pw::Transform* target = player->finalPoseHip.get(); target && target->parent()) target->parent()->object().setOwnActive(false);
    if (auto* marks = player->object().component<LimbDoneMarks>()) marks->setEnabled(false);
    if (auto* guides = player->object().component<TargetGuides>()) guides->setEnabled(false);
    for (const auto* talk : {&player->uitalk, &player->npctalk1, &player->npctalk2, &player->npctalk3}) setActive(*talk, false);
    // The first solver stands for all: if it has no handle, posing has not begun, and StartPosing
    // must run before a kept pose is put back.
    if (player->inverseKinematics.empty() || !player->inverseKinematics.front()->Handle()) player->StartPosing();
    const StudioDraft& draft = Draft();
    // Empty at the first opening and after Reset; the character then stays as StartPosing left it.
    if (!draft.rigPose.empty()) {
        player->RestorePose(draft.rigPose);
        player->haschance = true;
    }
    Say(Hint());
    ShowTexts();
    RefreshButtons();
}

void PoseStudio::Close() {
    if (!_open) return;
    // Must come before the scene reset, which takes the character and its joints away.
    KeepPose();
    _open = false;
    // The title again, for the player's own level: a fresh scene undoes everything the studio hid.
    world().system<LevelChoice>().Clear();
    SceneManager::ResetCurrentScene(world());
}

// Keeps the joints' own records, the form RestorePose takes in Open, and not the rounded ends of
// CurrentPose. Without a player the draft keeps the records it had.
void PoseStudio::KeepPose() {
    if (const Player::Player* player = Player::Player::Instance(world())) Draft().rigPose = player->PoseRecords();
}

// Nothing is refreshed here: everyFrame reads the changed pose and brings the buttons and the line
// up to date.
void PoseStudio::Undo() {
    if (Player::Player* player = Player::Player::Instance(world()); _open && player) player->Undo();
}

// Clearing the kept records makes the next opening start at rest too. The proven and saved poses
// stay in the draft, so resetting does not withdraw a test already passed.
void PoseStudio::Reset() {
    Player::Player* player = Player::Player::Instance(world());
    if (!_open || !player) return;
    player->haschance = true;
    player->Replay();
    player->ForgetUndo();
    Draft().rigPose.clear();
}

// The joints under playerPose are read as turns in the rig's plane, and MovedEnds makes of them
// the ends that left their rest. Rounding comes last, so that a pose read again after a scene load
// can equal the proven one despite small float differences.
SharedPose PoseStudio::CurrentPose() {
    const Player::Player* player = Player::Player::Instance(world());
    const PoseSolver* rig = Rig();
    const pw::Transform* root = player ? player->playerPose.get() : nullptr;
    if (!rig || !root) return {};
    SharedPose pose = PoseReading::MovedEnds(*rig, PoseReading::Read(*rig, *root));
    pose.name = Draft().name;
    pose.request = Draft().request;
    return PoseCode::Quantised(pose);
}

// Each refusal returns before the draft is changed, so a failed test leaves an earlier proven pose
// as it was.
void PoseStudio::Test() {
    if (!_open) return;
    const SharedPose pose = CurrentPose();
    if (!movesAnEnd(pose)) return Say("Drag a circle first: the pose asks for the ends you move");
    // The code itself is dropped here; writing it shows early whether the pose, name and request
    // fit into one, and Save writes it again.
    if (const auto code = PoseCode::Write(pose); !code) return Say(code.error());
    const PoseProver& prover = world().system<PoseProver>();
    if (!prover.CanProve()) return Say("This game cannot test poses");
    if (!prover.Finishes(pose)) return Say("The autoplay could not finish this pose: change it and test again");
    if (const auto picked = PosePick::Pick(world(), pose, GameManager::PoseOrigin::Studio); !picked) return Say(picked.error());
    StudioDraft& draft = Draft();
    draft.proven = pose;
    // Read back after Pick, so it holds the very choice the next scene will find. whenCreated
    // recognises the test round by that equality.
    draft.testing = LevelChoice::PoseToPlay(world());
    draft.testWon = false;
    KeepPose();
    _open = false;
    pw::Log::info("studio: [" + pose.name + "] proven by the autoplay; playing it");
    SceneManager::ResetCurrentScene(world());
}

// Reads the pose afresh instead of taking the draft's proven one, so a pose bent further since its
// test is turned away.
void PoseStudio::Save() {
    if (!_open) return;
    const SharedPose pose = CurrentPose();
    StudioDraft& draft = Draft();
    if (!draft.IsProven(pose)) return Say("Test it first: only a pose the autoplay finished is saved");
    // Pressing again on a saved pose only shows its code and writes no second file.
    if (draft.IsSaved(pose)) return Say("Saved under Yours. Code: " + draft.savedCode);
    const auto code = PoseCode::Write(pose);
    if (!code) return Say(code.error());
    const auto first = LevelManager::Instance(world())->FirstLevel();
    std::string unread;
    const std::shared_ptr<pw::Template> prefab = first->levelPrefab.get(unread);
    // Without a template the ranges are empty, which lets every joint turn freely.
    auto level = PoseLevel::Make(*first, pose, prefab ? JointLimits(prefab->root) : JointRanges{});
    if (!level) return Say(level.error());
    const auto saved = world().system<SavedPoses>().Save(*level.value());
    if (!saved) {
        pw::Log::error(saved.error());
        return Say("Not saved: " + saved.error());
    }
    // Set only once the file is written. After a failure the pose is still proven and not saved,
    // so Save can be pressed again.
    draft.saved = pose;
    draft.savedCode = code.value();
    pw::Log::info("studio: [" + saved.value() + "] saved; code " + code.value());
    Say("Saved under Yours. Code: " + code.value());
    RefreshButtons();
}

void PoseStudio::CopyCode() {
    // This is the code of the last save, not of the pose on screen. The two agree while the button
    // shows, because RefreshButtons hides it when the pose is no longer the saved one.
    const StudioDraft& draft = Draft();
    if (!_open || draft.savedCode.empty()) return;
    // The answer may come frames later (a browser asks the player), when the studio may be gone.
    world().system<pw::ClipboardAccess>().copy(draft.savedCode, [self = pw::Ref<PoseStudio>(this)](pw::Result<std::string> copied) {
        PoseStudio* studio = self.get();
        if (!studio) return;
        if (copied) studio->Say("Copied: " + copied.value());
        else studio->Say("Not copied: " + copied.error());
    });
}

std::string PoseStudio::Status() const { return _status; }

// Saved is asked before proven: a pose just saved is still the proven one as well, and the other
// order would go on asking for a save.
std::string PoseStudio::Hint() {
    const SharedPose pose = CurrentPose();
    const StudioDraft& draft = Draft();
    if (draft.IsSaved(pose)) return "Saved under Yours. Code: " + draft.savedCode;
    if (draft.IsProven(pose)) return "The autoplay finished it: save it";
    return "Drag the circles, then Test";
}

// Notes the pose the line was said about, so a refusal stays readable until an end moves. The text
// is kept for Status even when there is no label.
void PoseStudio::Say(std::string line) {
    _status = std::move(line);
    _statusPose = CurrentPose();
    if (pw::UiLabel* label = txtStatus.get()) label->text = _status;
}

// Setting a text runs the field's change handler, which writes the same text back into the draft.
void PoseStudio::ShowTexts() {
    if (pw::UiTextField* field = fldName.get()) field->setText(Draft().name);
    if (pw::UiTextField* field = fldRequest.get()) field->setText(Draft().request);
}

void PoseStudio::OnNameChanged() {
    if (pw::UiTextField* field = fldName.get()) KeepCarried(*field, Draft().name);
}

void PoseStudio::OnRequestChanged() {
    if (pw::UiTextField* field = fldRequest.get()) KeepCarried(*field, Draft().request);
}

// A letter the code cannot carry never stays in the field: the pose must travel as typed.
void PoseStudio::KeepCarried(pw::UiTextField& field, std::string& kept) {
    // With # for a character the code cannot carry, "a#b" gives "ab", which differs and is set.
    // The handler then runs again, finds nothing to drop and stores "ab", so the outer call
    // returns without storing.
    std::string carried;
    for (const char c : field.text()) {
        if (PoseCode::CarriesCharacter(c)) carried += c;
    }
    if (carried != field.text()) {
        field.setText(carried);  // changes the text again, and this runs once more with it
        return;
    }
    kept = carried;
}

void PoseStudio::everyFrame() {
    if (!_open) return;
    RefreshButtons();
    // Say takes over the new pose, so the hint is written once per change and not every frame.
    if (!StudioDraft::SameEnds(CurrentPose(), _statusPose)) Say(Hint());
}

// Every drag may change the pose, so the buttons follow it frame by frame.
void PoseStudio::RefreshButtons() {
    const SharedPose pose = CurrentPose();
    const StudioDraft& draft = Draft();
    // Untested, Save is off; proven, it is on; saved, it is off again and "Copy code" appears.
    // Save repeats both checks itself when pressed.
    const bool savable = draft.IsProven(pose) && !draft.IsSaved(pose);
    if (pw::UiButton* save = btnSave.get()) {
        save->interactable = savable;
        if (auto* image = save->object().component<pw::UiImage>()) image->color = savable ? saveColor : offColor;
    }
    if (pw::UiButton* copy = btnCopy.get()) copy->object().setOwnActive(draft.IsSaved(pose));
}

} // namespace GameAssets::Scripts::GamePlay
