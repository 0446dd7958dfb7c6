#include "game/gameplay/PoseUndo.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/TuningField.h"

#include <cstring>

namespace GameAssets::Scripts::GamePlay {

namespace {

bool SamePose(const std::vector<TransformSaver::TransformInfo>& a, const std::vector<TransformSaver::TransformInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.name != y.name || x.pos != y.pos || x.rot != y.rot || x.scale != y.scale) return false;
    }
    return true;
}

} // namespace

void PoseUndo::RegisterFields() {
    pw::ComponentTypes::global().add<PoseUndo>("PoseUndo").field("mostSteps", TuningField(&PoseUndo::mostSteps, 1, 1000));
}

PoseUndo* PoseUndo::Of(pw::World& world) {
    Player::Player* player = Player::Player::Instance.get();
    return player && &player->world() == &world ? player->object().component<PoseUndo>() : nullptr;
}

void PoseUndo::Remember() {
    const Player::Player* player = object().component<Player::Player>();
    if (!player || player->WinStarted()) return;
    _steps.push_back(player->PoseRecords());
    while (_steps.size() > static_cast<std::size_t>(mostSteps)) _steps.pop_front();
}

void PoseUndo::Settle() {
    const Player::Player* player = object().component<Player::Player>();
    if (player && !_steps.empty() && SamePose(_steps.back(), player->PoseRecords())) _steps.pop_back();
}

bool PoseUndo::Undo() {
    Player::Player* player = object().component<Player::Player>();
    if (!player || player->WinStarted() || _steps.empty()) return false;
    const std::vector<TransformSaver::TransformInfo> before = std::move(_steps.back());
    _steps.pop_back();
    player->RestorePose(before);
    return true;
}

} // namespace GameAssets::Scripts::GamePlay
