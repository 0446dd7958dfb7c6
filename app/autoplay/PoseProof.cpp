/*
 * Decides whether a pose can be finished by letting the autoplay play it in a short-lived game
 * session, and finds a day's pose by trying candidates in order. Daily wraps each attempt number
 * in a pose source, Finishes plays that source, and the first one that passes is handed back. A
 * source makes no pose until it is called with the first level, whose prefab supplies the rig and
 * the joint limits.
 */
#include "app/autoplay/PoseProof.h"

#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/Log.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "game/core/Level.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/DailyPoseMaker.h"
#include "game/gameplay/PoseLevel.h"

#include <memory>
#include <sstream>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::DailyPose;
using GameAssets::Scripts::GamePlay::PoseLevel;
using GameAssets::Scripts::GamePlay::PoseSolver;

// A proof's own failures (a pose it cannot finish) are its answer, not the player's business.
class QuietLog {
public:
    // Echo is one switch for the whole process. The destructor turns it on instead of restoring an
    // earlier state, so guards do not nest: the inner one would end the silence of the outer.
    QuietLog() { pw::Log::setEcho(false); }
    ~QuietLog() { pw::Log::setEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

} // namespace

bool PoseProof::Finishes(const std::filesystem::path& assets, const PoseSource& pose) {
    const QuietLog quiet;
    GameSettings settings;
    settings.assetsFolder = assets;
    settings.prefsBackend = std::make_shared<pw::MemoryPrefsBackend>();
    settings.pose = pose;
    GameSession session(settings);
    if (!session.start()) return false;
    // The driver advances the game through this callback, one session step per call. The session
    // is captured by reference, so it has to be declared before the driver and outlive it.
    PointerDriver driver(session.world(), [&session] {
        session.step();
        return true;
    });
    std::ostringstream lines;
    // The progress lines go into a string that is dropped; only the exit code counts, and 0 means
    // that the one level was finished.
    return Autoplay(session.world(), driver, lines).run(1) == 0;
}

PoseSource PoseProof::DailyCandidate(std::chrono::year_month_day date, int attempt) {
    // Date and attempt are captured by value because the source is called after this function has
    // returned.
    return [date, attempt](const GameAssets::Scripts::GameModel::Level& first)
               -> pw::Result<GameAssets::Scripts::GameModel::SharedPose> {
        std::string unread;
        const std::shared_ptr<pw::Template> prefab = first.levelPrefab.get(unread);
        // A missing prefab, a missing target and an incomplete rig each leave the next value
        // empty, so all three end in the one error below.
        const pw::TemplateNode* target = prefab ? PoseLevel::TargetPose(prefab->root) : nullptr;
        const auto rig = target ? PoseSolver::FromTarget(*target) : std::nullopt;
        if (!rig) return pw::Error{"pose of the day: [" + first.assetPath + "] the first level has no complete target pose"};
        return DailyPose::Candidate(*rig, date, attempt, GameAssets::Scripts::GamePlay::JointLimits(prefab->root));
    };
}

pw::Result<PoseSource> PoseProof::Daily(const std::filesystem::path& assets, std::chrono::year_month_day date) {
    // Each attempt that fails costs a whole session and a played level, so a late success makes
    // this call slow.
    for (int attempt = 0; attempt < MOST_ATTEMPTS; ++attempt) {
        PoseSource candidate = DailyCandidate(date, attempt);
        if (Finishes(assets, candidate)) return candidate;
    }
    return pw::Error{"pose of the day: [" + DailyPose::DateText(date) + "] none of its " + std::to_string(MOST_ATTEMPTS) +
                     " poses could be finished by the autoplay"};
}

std::chrono::year_month_day PoseProof::Today() { return GameAssets::Scripts::GamePlay::DailyPoseMaker::Today(); }

} // namespace pw::app
