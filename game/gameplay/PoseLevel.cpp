/*
 * Builds a playable level in memory from a base level and a shared pose. Make copies the base
 * template's tree, has PoseSolver bend the target pose inside the copy, writes the request on two
 * labels and takes the remaining level data from the base. Anything missing on the way returns an
 * Error naming it, before a level object exists.
 */
#include "game/gameplay/PoseLevel.h"

#include <string>

namespace GameAssets::Scripts::GamePlay {
namespace {

pw::Error failure(const GameModel::Level& base, const std::string& what) {
    return pw::Error{"pose level: [" + base.assetPath + "] " + what};
}

// Null covers both a missing node and a node without a UiLabel; of several labels the last one is
// returned. The pointer reaches into the node's component list, so it must not outlive a change to
// that list.
pw::ComponentSpec* labelOf(pw::TemplateNode& root, const char* name) {
    pw::TemplateNode* node = root.find(name);
    pw::ComponentSpec* label = nullptr;
    if (node) {
        for (pw::ComponentSpec& component : node->components) {
            if (component.type == "UiLabel") label = &component;
        }
    }
    return label;
}

} // namespace

const pw::TemplateNode* PoseLevel::TargetPose(const pw::TemplateNode& root) {
    return root.find(TARGET_POSE);
}

pw::Result<std::shared_ptr<GameModel::Level>> PoseLevel::Make(const GameModel::Level& base, const GameModel::SharedPose& pose,
                                                              const JointRanges& ranges) {
    if (!base.levelPrefab) return failure(base, "the level has no template");
    std::string error;
    const std::shared_ptr<pw::Template> baseTemplate = base.levelPrefab.get(error);
    if (!baseTemplate) return failure(base, error);
    auto prefab = std::make_shared<pw::Template>();
    prefab->root = baseTemplate->root;
    prefab->name = pose.name;
    prefab->assetPath = baseTemplate->assetPath;
    pw::TemplateNode* target = prefab->root.find(TARGET_POSE);
    if (!target) return failure(base, std::string("no \"") + TARGET_POSE + "\" in the template");
    std::string missing;
    // `missing` is filled only when no solver comes back, with the first required joint that was
    // not found.
    const std::optional<PoseSolver> solver = PoseSolver::FromTarget(*target, &missing);
    if (!solver) return failure(base, "no joint \"" + missing + "\" under \"" + TARGET_POSE + "\"");
    solver->Apply(solver->Solve(pose, ranges), *target);

    // The bystanders say the request as they talk, and its bubble keeps it in view in the round.
    for (const char* said : {TALK_TEXT, REQUEST_TEXT}) {
        pw::ComponentSpec* label = labelOf(prefab->root, said);
        if (!label) return failure(base, std::string("no label on \"") + said + "\"");
        label->fields["text"] = pose.request;
    }

    auto level = std::make_shared<GameModel::Level>();
    level->levelPrefab = std::move(prefab);
    level->title = pose.name;
    level->name = pose.name;
    // The path stays that of the base level, so pose levels built on the same base differ by name
    // and title, not by path.
    level->assetPath = base.assetPath;
    level->icon = base.icon;
    level->gold = base.gold;
    level->time = base.time;
    return level;
}

} // namespace GameAssets::Scripts::GamePlay
