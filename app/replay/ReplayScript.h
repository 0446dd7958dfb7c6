#pragma once
// A replay script: one command a line, "#" starts a comment, blank lines are skipped. Commands
// (see docs/REPLAY.md): wait N | wait Xs | tap NAME | press NAME | drag NAME [F] |
// drag-by DX DY [F] | release | key K | expect TEXT | screenshot PATH. NAME is an object name or a
// "/" path, in double quotes when it holds a space. Parsing checks every line before anything runs.

#include "engine/core/Result.h"
#include "engine/core/Input.h"
#include "engine/math/Vec2.h"

#include <string>
#include <string_view>
#include <vector>

namespace pw::app {

enum class ReplayKind { WaitFrames, WaitSeconds, Tap, Press, Drag, DragBy, Release, Key, Type, Clipboard, Expect, Screenshot };

struct ReplayCommand {
    ReplayKind kind = ReplayKind::WaitFrames;
    /// 1-based line in the script, for messages.
    int line = 0;
    /// The object name or path, the expected text or the screenshot path.
    std::string text;
    /// Frames to wait or to drag over, >= 0 (drags >= 1).
    int frames = 0;
    /// Seconds of game time to wait, >= 0.
    float seconds = 0.0f;
    /// Pixels of a drag-by, x right and y up.
    pw::Vec2 delta{};
    pw::Key key = pw::Key::Space;
};

class ReplayScript {
public:
    /// Frames a drag takes when the line gives none.
    static constexpr int DEFAULT_DRAG_FRAMES = 30;
    /// `wait Xs` is bound as `wait N` is: no more seconds than the most frames last at 120 a second.
    static constexpr float MOST_WAIT_SECONDS = 2147483647.0f / 120.0f;

    /// The commands of `text`, or the first bad line as "replay: [<source> line N] what is wrong".
    static pw::Result<std::vector<ReplayCommand>> parse(std::string_view text, std::string_view source);
    /// The same for a file; a file that cannot be read is an error too.
    static pw::Result<std::vector<ReplayCommand>> load(const std::string& path);
    /// The key of a name as scripts spell it ("W", "7", "Space", "F1"); false when unknown.
    static bool keyNamed(std::string_view name, pw::Key& out);
};

} // namespace pw::app
