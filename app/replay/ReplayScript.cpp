/*
 * Turns script text into a list of checked commands, or into one error that names the source and
 * line. Each line loses its comment, is split into tokens and goes to a reader that picks the
 * command by its first token and checks the arguments. Commands with free text take it from the
 * line itself rather than from the tokens, so the blanks inside it survive. The first bad line
 * ends the parse and no commands are returned, so a caller never holds half a script.
 */
#include "app/replay/ReplayScript.h"

#include "engine/storage/RegularFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace pw::app {
namespace {

// Scripts are typed by hand; a larger file is not one (and /dev/zero is refused before it fills memory).
constexpr std::size_t LARGEST_SCRIPT = 4u * 1024 * 1024;

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits at blanks; a double-quoted run is one token. An unclosed quote is an error.
std::optional<std::vector<Token>> tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token token;
        if (line[i] == '"') {
            // A quote opens a run only at the start of a token: `tap "Play Button"` gives `tap`
            // and `Play Button`. An empty pair of quotes gives an empty token, which counts as an
            // argument and is refused later where a name is needed.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            token.text = std::string(line.substr(i + 1, end - i - 1));
            token.quoted = true;
            i = end + 1;
        } else {
            const std::size_t end = line.find_first_of(" \t", i);
            token.text = std::string(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
        out.push_back(std::move(token));
    }
    return out;
}

// The line without a comment: a "#" outside double quotes starts it.
std::string_view withoutComment(std::string_view line) {
    // Each quote flips the state, so `tap "Level #2" # go` keeps the first "#" and is cut at the
    // second.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

std::optional<int> wholeNumber(std::string_view text, int least) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "30x" stops the read before the end, "+5" is not
    // accepted by from_chars, and a value too large for an int comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least) return std::nullopt;
    return value;
}

std::optional<float> number(std::string_view text) {
    // from_chars for floats would do, but its support varies; a stream read is strict enough here.
    std::istringstream in{std::string(text)};
    float value = 0.0f;
    in >> value;
    // A read that used up the text has hit the end of the stream, so "1.5" passes while "1.5x"
    // leaves the x behind and fails.
    if (text.empty() || !in || !in.eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// What follows the command word, unquoted when it is one quoted run.
std::string restOf(std::string_view line, std::string_view word) {
    // The word is the line's first token, so the search finds it. From `expect   Level 2  ` this
    // leaves `Level 2`: outer blanks go, inner ones stay.
    std::string_view rest = line.substr(line.find(word) + word.size());
    const std::size_t first = rest.find_first_not_of(" \t");
    rest = first == std::string_view::npos ? std::string_view{} : rest.substr(first);
    const std::size_t last = rest.find_last_not_of(" \t\r");
    rest = last == std::string_view::npos ? std::string_view{} : rest.substr(0, last + 1);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return std::string(rest);
}

// Made anew for each line, so that every message carries the same source and line prefix. It only
// views the source name, which must outlive it.
class LineReader {
public:
    LineReader(std::string_view source, int line) : _source(source), _line(line) {}

    pw::Error fail(const std::string& what) const {
        return pw::Error{"replay: [" + std::string(_source) + " line " + std::to_string(_line) + "] " + what};
    }

    // Needs at least one token, which the caller ensures by skipping empty lines. `raw` is the
    // same line as the tokens, with its comment already removed.
    pw::Result<ReplayCommand> read(std::string_view raw, const std::vector<Token>& t) const {
        ReplayCommand c;
        c.line = _line;
        const std::string& word = t[0].text;
        const std::size_t args = t.size() - 1;
        auto arity = [&](std::size_t least, std::size_t most) { return args >= least && args <= most; };
        if (word == "wait") {
            if (!arity(1, 1)) return fail("wait takes one count: frames (wait 30) or seconds (wait 1.5s)");
            const std::string& v = t[1].text;
            // The trailing "s" alone chooses seconds over frames: "90" is ninety frames, "1.5s" is
            // 1.5 seconds. A bare "s" leaves an empty number and is refused as bad seconds.
            if (!v.empty() && v.back() == 's') {
                const std::optional<float> s = number(std::string_view(v).substr(0, v.size() - 1));
                if (!s || *s < 0.0f) return fail("wait needs seconds of 0 or more, got '" + v + "'");
                // As long a wait as a frame count can ask for, and no longer.
                if (*s > ReplayScript::MOST_WAIT_SECONDS)
                    return fail("wait takes at most " + std::to_string(static_cast<long>(ReplayScript::MOST_WAIT_SECONDS)) +
                                " seconds, got '" + v + "'");
                c.kind = ReplayKind::WaitSeconds;
                c.seconds = *s;
                return c;
            }
            const std::optional<int> n = wholeNumber(v, 0);
            if (!n) return fail("wait needs a whole number of frames of 0 or more, or seconds like 1.5s, got '" + v + "'");
            c.kind = ReplayKind::WaitFrames;
            c.frames = *n;
            return c;
        }
        if (word == "tap" || word == "press") {
            if (!arity(1, 1)) return fail(word + " takes one object name (in double quotes when it holds a space)");
            c.kind = word == "tap" ? ReplayKind::Tap : ReplayKind::Press;
            c.text = t[1].text;
            return nonEmptyName(c);
        }
        if (word == "drag") {
            if (!arity(1, 2)) return fail("drag takes an object name and optionally a frame count");
            c.kind = ReplayKind::Drag;
            c.text = t[1].text;
            // The default goes in first and is replaced only when a valid count is given.
            c.frames = ReplayScript::DEFAULT_DRAG_FRAMES;
            if (args == 2 && !frameCount(t[2].text, c.frames)) return fail("drag needs a frame count of 1 or more, got '" + t[2].text + "'");
            return nonEmptyName(c);
        }
        if (word == "drag-by") {
            if (!arity(2, 3)) return fail("drag-by takes DX DY in pixels and optionally a frame count");
            // Negative and fractional distances are accepted; x and y are both read before either
            // is judged, so one message can show both.
            const std::optional<float> dx = number(t[1].text), dy = number(t[2].text);
            if (!dx || !dy) return fail("drag-by needs two numbers of pixels, got '" + t[1].text + "' '" + t[2].text + "'");
            c.kind = ReplayKind::DragBy;
            c.delta = {*dx, *dy};
            c.frames = ReplayScript::DEFAULT_DRAG_FRAMES;
            if (args == 3 && !frameCount(t[3].text, c.frames)) return fail("drag-by needs a frame count of 1 or more, got '" + t[3].text + "'");
            return c;
        }
        if (word == "release") {
            if (!arity(0, 0)) return fail("release takes nothing");
            c.kind = ReplayKind::Release;
            return c;
        }
        if (word == "key") {
            // The argument count is tested first because the second test reads t[1].
            if (!arity(1, 1) || !ReplayScript::keyNamed(t[1].text, c.key))
                return fail("key needs one key name such as W, L, 7, Space or Escape");
            c.kind = ReplayKind::Key;
            return c;
        }
        if (word == "type" || word == "clipboard") {
            c.kind = word == "type" ? ReplayKind::Type : ReplayKind::Clipboard;
            // Taken from the line, since joining tokens would lose how many blanks stood between
            // the words.
            c.text = restOf(raw, word);
            // Only typing refuses empty text; `clipboard` with nothing after it copies an empty
            // string.
            if (c.text.empty() && word == "type") return fail("type needs the text to type");
            return c;
        }
        if (word == "expect" || word == "screenshot") {
            c.kind = word == "expect" ? ReplayKind::Expect : ReplayKind::Screenshot;
            c.text = restOf(raw, word);
            if (c.text.empty()) return fail(word + (word == "expect" ? " needs the text to look for" : " needs a file"));
            return c;
        }
        return fail("unknown command '" + word + "'");
    }

private:
    // Leaves `out` as it was when the text is not a count of 1 or more.
    static bool frameCount(const std::string& text, int& out) {
        const std::optional<int> n = wholeNumber(text, 1);
        if (n) out = *n;
        return n.has_value();
    }
    pw::Result<ReplayCommand> nonEmptyName(const ReplayCommand& c) const {
        if (c.text.empty()) return fail("an object name cannot be empty");
        return c;
    }

    std::string_view _source;
    int _line;
};

} // namespace

pw::Result<std::vector<ReplayCommand>> ReplayScript::parse(std::string_view text, std::string_view source) {
    std::vector<ReplayCommand> commands;
    int number = 0;
    std::size_t start = 0;
    // `<=` lets the piece after the last newline be read too, even when it is empty. A last line
    // without a newline moves the start to size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view raw = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        // Scripts saved with CRLF line ends would otherwise carry the "\r" into their last token.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // The comment has to go before the split, or a lone quote inside it would be reported as
        // not closed.
        const std::string_view line = withoutComment(raw);
        const LineReader reader(source, number);
        const std::optional<std::vector<Token>> t = tokens(line);
        if (!t) return reader.fail("a double quote is not closed");
        if (t->empty()) continue;
        pw::Result<ReplayCommand> command = reader.read(line, *t);
        if (!command) return pw::Error{command.error()};
        commands.push_back(*command);
    }
    return commands;
}

pw::Result<std::vector<ReplayCommand>> ReplayScript::load(const std::string& path) {
    std::string text;
    bool missing = false;
    // A missing file and one that cannot be read end in the same kind of error. The path then
    // serves as the source name in parse messages.
    if (auto error = pw::RegularFile::read(path, LARGEST_SCRIPT, text, missing))
        return pw::Error{"replay: [" + path + "] cannot be read: " + *error};
    return parse(text, path);
}

// Names are case-sensitive: "W" is a key, "w" is not. `out` is written only when a name matches.
bool ReplayScript::keyNamed(std::string_view name, pw::Key& out) {
    using pw::Key;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on the letters standing in order in Key, as the digits below must: "D" is Key::A
        // + 3.
        out = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
        return true;
    }
    // The size must equal the number of entries. A larger one would pad the table with empty
    // names, which the argument `""` would then match.
    static constexpr std::array<std::pair<std::string_view, Key>, 30> NAMED = {{
        {"Space", Key::Space}, {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Up", Key::Up}, {"Down", Key::Down},
        {"Left", Key::Left}, {"Right", Key::Right}, {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift},
        {"LeftControl", Key::LeftControl}, {"RightControl", Key::RightControl}, {"LeftAlt", Key::LeftAlt},
        {"RightAlt", Key::RightAlt}, {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4},
        {"F5", Key::F5}, {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10},
        {"F11", Key::F11}, {"F12", Key::F12}, {"Return", Key::Enter}, {"Esc", Key::Escape},
    }};
    for (const auto& [keyName, key] : NAMED) {
        if (keyName == name) {
            out = key;
            return true;
        }
    }
    return false;
}

} // namespace pw::app
