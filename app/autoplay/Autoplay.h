#pragma once
// Plays the levels as a player would, through the real input path: taps the title, waits for the
// round, drags every handle so that its marker comes onto its namesake of the target pose (measuring
// again after each release) until the bar stands at 80 % or more, finishes, taps the tap button and
// presses the completion button. Prints "level N: P% in F frames" per level ("pose "NAME": ..."
// for a pose played as a level).
// With an aim error it plays as a fingertip would: every drop lands a seeded random offset off its
// target, each end gets one drag and one more while its ring is not green, and a level that is not
// finished then is lost.

#include "app/replay/PointerDriver.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GamePlay {
class InverseKinematic;
}

namespace pw::app {

class Autoplay {
public:
    /// Frames one level may take, from its title to the completion button, before it counts as lost.
    static constexpr int FRAMES_PER_LEVEL = 120 * 120;
    /// Frames the completion's transition and scene load may take.
    static constexpr int SCENE_CHANGE_FRAMES = 120 * 3;
    /// Rounds of dragging every handle once, before the level counts as lost.
    static constexpr int MOST_PASSES = 8;

    /// Called at the moments worth a picture of each level: "title", "posing" (the bar at 80 %),
    /// "win" (the bloom at its height), "tap" (the tap button shown), "complete" (the completion
    /// screen) and, after the last level, "finale".
    using Moment = std::function<void(int level, const std::string& moment)>;
    /// Game seconds from the finish to the height of the win's bloom, with the scene's timing.
    static constexpr float WIN_PICTURE_DELAY = 1.6f;
    /// The completion's picture: after the tap action's animation (0.7 s).
    static constexpr float COMPLETE_PICTURE_DELAY = 0.8f;
    /// The finale's picture: its confetti in full swing.
    static constexpr float FINALE_PICTURE_DELAY = 0.8f;

    Autoplay(pw::World& world, PointerDriver& driver, std::ostream& out);

    /// Watches the moments; with a watcher the autoplay also waits for the bloom before going on.
    void onMoment(Moment moment) { _moment = std::move(moment); }
    /// Screen pixels, > 0: every drop lands up to this far off its target (uniform over the disc),
    /// drawn from the world's random source (--seed).
    void aimError(float pixels) { _aimError = pixels; }
    /// Drags the current level took (each press-and-release of a handle counts).
    int drags() const { return _drags; }

    /// Plays `levels` levels, or every level of the game when empty (until the level manager offers
    /// a level played already). 0 when every level was finished, 1 when one was not (the reason is
    /// logged).
    int run(std::optional<int> levels);

private:
    struct LevelResult {
        bool finished = false;
        float percent = 0.0f;
        std::uint64_t frames = 0;
    };

    LevelResult playLevel(std::uint64_t deadline);
    /// Drags every handle whose marker is off its namesake; false when the run stopped.
    bool dragPass(std::uint64_t deadline);
    bool dragHandle(GameAssets::Scripts::GamePlay::InverseKinematic& solver);
    /// A fingertip's round: one drag per end, one more for every end whose ring is not green.
    bool fingertipPasses(std::uint64_t deadline);
    /// The aim's offset in screen pixels for the next drop; zero without an aim error.
    pw::Vec2 aimOffset();
    /// Steps frames until `ready` holds; false at the deadline or when stopped.
    bool waitFor(const std::function<bool()>& ready, std::uint64_t deadline);
    /// Taps the active object of that name; false when there is none or the run stopped.
    bool tapObject(const std::string& name);
    bool fail(const std::string& what);
    float bar() const;
    std::uint64_t frame() const;

    pw::World& _world;
    PointerDriver& _driver;
    std::ostream& _out;
    void moment(const char* name);

    Moment _moment;
    float _aimError = 0.0f;
    int _drags = 0;
    std::int64_t _level = 0;
    bool _stopReported = false;
};

} // namespace pw::app
