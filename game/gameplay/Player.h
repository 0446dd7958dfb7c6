#pragma once
// The posable character. It owns the limb solvers and the marker colliders, snapshots the starting
// pose when created, starts the round (solvers and their handles, the in-round screen), keeps the
// other handles on their limbs while the body is dragged, measures how far the pose is from the
// target pose on every drag step, and restores the starting pose on replay.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/core/BaseCharacter.h"
#include "game/core/PlayerControls.h"
#include "game/gameplay/TransformSaver.h"

#include <vector>

namespace pw {
class Collidable;
class EffectVolume;
class Visual;
} // namespace pw

namespace GameAssets::Scripts::GameUI::UIGameStart {
class UIGameStart;
}

namespace GameAssets::Scripts::GamePlay {
class InverseKinematic;
}

namespace GameAssets::Scripts::GamePlay::Player {

class Player : public GameBase::BaseCharacter, public GameBase::PlayerControls {
public:
    /// The world's current player: the first one created and still alive; null without one.
    static Player* Instance(pw::World& world);

    pw::Transform* playerP() const { return playerPose.get(); }
    void Replay() override;
    void Heek() override;
    /// Copies a pose from one skeleton onto another by names (the win sequence's snap).
    static void AutoFit(const pw::Transform& origin, pw::Transform& target);
    /// The sum of the paired marker distances as the pose stands now (what CheckWin measures).
    float Measure() const override;
    bool Undo() override;
    void ForgetUndo() override;
    /// The last measured sum of the paired marker distances.
    float AllDistance() const { return _allDistance; }
    /// The player's pose skeleton as it stands, in the snapshot's records (empty without playerPoseHip).
    std::vector<TransformSaver::TransformInfo> PoseRecords() const;
    /// Puts the pose skeleton into these records as a replay does: solvers off, the pose restored,
    /// solvers on with their handles back on their ends.
    void RestorePose(const std::vector<TransformSaver::TransformInfo>& records);
    /// Starts every limb solver, each with its handle (the round's start, and the studio's).
    void StartPosing();
    /// The win sequence has begun: the pose is the target's and is no longer the player's to change.
    bool WinStarted() const { return _clickedwin; }

    static void RegisterFields();

    /// The character's solvers in hierarchy order (gathered by the validation step).
    std::vector<pw::Ref<InverseKinematic>> inverseKinematics;
    /// Marker colliders in hierarchy order: the player pose's first, then the target pose's.
    std::vector<pw::Ref<pw::Collidable>> colliders;
    /// The player's pose object.
    pw::Ref<pw::Transform> playerPose;
    /// Hips of the target pose.
    pw::Ref<pw::Transform> finalPoseHip;
    /// Hips of the player's pose: root of the snapshot and of the replay.
    pw::Ref<pw::Transform> playerPoseHip;
    /// Shown at initiation; none allowed.
    pw::Ref<pw::SceneObject> canvasLv;
    pw::Ref<pw::SceneObject> canvasLv2;
    /// The talk indicator, shown from Talking until initiation.
    pw::Ref<pw::SceneObject> uitalk;
    /// Marker of the tap action's reach; its scale follows `radius` when the author edits the player.
    pw::Ref<pw::Transform> vongtron;
    /// World units, radius of the tap action's sweep.
    float radius = 3.0f;
    /// Seconds the win sequence waits.
    float delay = 1.0f;
    /// Seconds of the win camera move.
    float speed = 0.25f;
    /// Bystanders' talk indicators, hidden at initiation.
    pw::Ref<pw::SceneObject> npctalk1;
    pw::Ref<pw::SceneObject> npctalk2;
    pw::Ref<pw::SceneObject> npctalk3;
    /// World position the win sequence moves the camera to.
    pw::Vec3 cameraMove{};
    /// Euler degrees the win sequence turns the camera to.
    pw::Vec3 cameraRotation{};
    /// The tap action first turns the pose half a turn about the vertical axis.
    bool rotate = false;
    /// The scene's effect volume whose bloom the win sequence raises.
    pw::Ref<pw::EffectVolume> ppvolume;
    /// The character's visual; the win sequence sets its own material's "_Outline" to 0.
    pw::Ref<pw::Visual> body;
    /// A handle was pressed since the last replay (written by the handles).
    bool haschance = false;

protected:
    void Initiation() override;
    void editorValidate() override;
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void DoUpdateLimbDrag(bool head);
    void CheckWin();
    void DoInitiation();
    void OnTalking();
    void DoWin();
    void Subscribe(bool on);

    pw::Ref<GameUI::UIGameStart::UIGameStart> _uiGameStart;
    float _allDistance = 0.0f;
    bool _clickedwin = false;
};

} // namespace GameAssets::Scripts::GamePlay::Player
