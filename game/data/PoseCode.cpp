/*
 * Packs a pose into a short text code and unpacks it again. Write checks the texts, then lays down
 * a mask of the moved ends, their grid coordinates and the two texts as one run of bits, cuts that
 * into 6-bit symbols and frames it with version, length and checksum. Read checks the frame before
 * it unpacks a single field, then takes the fields in the same order. Both directions share the
 * symbol tables, field widths and bit order, so a change to any of these makes codes already
 * handed out unreadable.
 */
#include "game/data/PoseCode.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace GameAssets::Scripts::GameModel {
namespace {

// A symbol's value is its position here ('A' is 0, '_' is 63), so the order is part of the format.
constexpr std::string_view CODE_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Symbols 0 and 1 of the letter set are the text's end and the capital mark; the rest are these.
constexpr int TEXT_END = 0;
constexpr int CAPITAL = 1;
// A letter's symbol is its position plus 2: the space is 2, 'a' is 3, '0' is 29 and ']' is 63.
constexpr std::string_view LETTERS = " abcdefghijklmnopqrstuvwxyz0123456789!?,.'-:;&()/+*#=\"@%_~<>[]";
// Every 6-bit value from 2 up must name a letter, or readText would index past the end of LETTERS.
static_assert(LETTERS.size() + 2 == 64);

// Version, length, and the checksum's two characters.
constexpr std::size_t FRAME_CHARACTERS = 4;
// Seven bits hold 0 to 127 while each axis has 121 steps, so 121 to 127 can be read but lie off
// the stage; Read refuses them.
constexpr int COORDINATE_BITS = 7;
constexpr std::string_view PREFIX = "pose code: ";

pw::Error failure(const std::string& what) { return pw::Error{std::string(PREFIX) + what}; }

int symbolOf(char c) {
    const std::size_t at = CODE_ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// CRC-16 (polynomial 0x1021, start 0xFFFF) over the symbols' values; the code keeps its top 12 bits.
int checksumOf(const std::vector<int>& symbols, std::size_t count) {
    // The count lets Read run this over everything but the two checksum symbols at the end.
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (static_cast<std::uint16_t>(symbols[i]) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    // Twelve bits remain, exactly two 6-bit symbols.
    return crc >> 4;
}

// Collects fields of any width with no gaps between them, highest bit first. Nothing marks where a
// field ends, so the reader must take the same widths in the same order.
class BitWriter {
public:
    void put(unsigned value, int bits) {
        for (int i = bits - 1; i >= 0; --i) _bits.push_back(((value >> i) & 1u) != 0);
    }
    std::vector<int> symbols() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < _bits.size(); i += 6) {
            int symbol = 0;
            // Positions past the last bit count as zero: 13 bits become three symbols, the third
            // ending in five zero bits.
            for (std::size_t b = i; b < i + 6; ++b) symbol = (symbol << 1) | (b < _bits.size() && _bits[b] ? 1 : 0);
            out.push_back(symbol);
        }
        return out;
    }

private:
    std::vector<bool> _bits;
};

// Walks the bits of a stretch of symbols in the order BitWriter put them. It keeps a reference to
// the vector, which must outlive the reader.
class BitReader {
public:
    BitReader(const std::vector<int>& symbols, std::size_t first, std::size_t count)
        : _symbols(symbols), _first(first), _bitCount(count * 6) {}
    std::optional<unsigned> take(int bits) {
        // The whole width is checked before anything is taken, so a refused take leaves the
        // position where it was.
        if (_at + static_cast<std::size_t>(bits) > _bitCount) return std::nullopt;
        unsigned value = 0;
        for (int i = 0; i < bits; ++i, ++_at) {
            const int symbol = _symbols[_first + _at / 6];
            // Shifts by 5 for a symbol's first bit and by 0 for its sixth, matching the writer's
            // highest bit first.
            value = (value << 1) | static_cast<unsigned>((symbol >> (5 - _at % 6)) & 1);
        }
        return value;
    }
    std::size_t left() const { return _bitCount - _at; }
    /// Whether the bits left (fewer than a symbol) are all zero.
    bool restIsZero() {
        // Uses up the bits it checks, so it belongs at the very end of a read.
        while (left() > 0) {
            if (take(1) != 0u) return false;
        }
        return true;
    }

private:
    const std::vector<int>& _symbols;
    std::size_t _first;
    std::size_t _bitCount;
    std::size_t _at = 0;
};

// Rounds to the nearest step: 0.05 m is 1.25 steps and becomes step 1, which reads back as 0.04 m.
int gridStep(float metres) { return static_cast<int>(std::lround(static_cast<double>(metres) / PoseCode::GRID)); }

bool onStage(int x, int y) {
    return x >= PoseCode::X_LEAST && x <= PoseCode::X_MOST && y >= PoseCode::Y_LEAST && y <= PoseCode::Y_MOST;
}

// The letter set's symbols for a text: a capital is the capital mark and its small letter.
std::optional<std::vector<int>> textSymbols(std::string_view text) {
    std::vector<int> out;
    for (const char c : text) {
        // Capitals are not in LETTERS, so each costs two symbols: "Hi" becomes 1, 10, 11.
        if (c >= 'A' && c <= 'Z') {
            out.push_back(CAPITAL);
            out.push_back(static_cast<int>(LETTERS.find(static_cast<char>(c - 'A' + 'a'))) + 2);
            continue;
        }
        const std::size_t at = LETTERS.find(c);
        if (at == std::string_view::npos || c == '\0') return std::nullopt;
        out.push_back(static_cast<int>(at) + 2);
    }
    return out;
}

// Gives the reason a text cannot be written, or nothing when it can. The length counts bytes, a
// capital as one, and is checked before the characters, so a long text with foreign letters is
// reported as too long.
std::optional<std::string> textProblem(std::string_view what, std::string_view text, std::size_t most) {
    if (text.empty()) return std::string(what) + " is empty";
    if (text.size() > most) return std::string(what) + " has " + std::to_string(text.size()) + " letters, at most " +
                                   std::to_string(most);
    for (const char c : text) {
        if (!PoseCode::CarriesCharacter(c)) return std::string(what) + " has a character a code cannot carry";
    }
    return std::nullopt;
}

std::string characterShown(char c) {
    // Made unsigned so that a byte of 0x80 or more does not become a negative index into HEX.
    const auto byte = static_cast<unsigned char>(c);
    // Anything outside printable ASCII is shown by its value, a newline as "byte 0x0A", so the
    // message stays on one line.
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static constexpr std::string_view HEX = "0123456789ABCDEF";
    return std::string("byte 0x") + HEX[byte >> 4] + HEX[byte & 0xF];
}

// Takes letters up to the end symbol and leaves the reader just behind it, where the next field
// starts.
pw::Result<std::string> readText(BitReader& bits, std::string_view what, std::size_t most) {
    std::string text;
    for (;;) {
        const std::optional<unsigned> symbol = bits.take(6);
        if (!symbol) return failure("cut short inside " + std::string(what));
        if (*symbol == TEXT_END) break;
        if (*symbol == CAPITAL) {
            const std::optional<unsigned> letter = bits.take(6);
            if (!letter) return failure("cut short inside " + std::string(what));
            // Values 0 and 1 have no entry in LETTERS; the zero character stands in for them and
            // fails the next test, as a digit or a space does.
            const char small = *letter >= 2 ? LETTERS[*letter - 2] : '\0';
            if (small < 'a' || small > 'z') return failure(std::string(what) + " has a capital mark before no letter");
            text += static_cast<char>(small - 'a' + 'A');
        } else {
            text += LETTERS[*symbol - 2];
        }
        // Checked after each letter, so a text of exactly the permitted length passes and one
        // letter more is refused.
        if (text.size() > most)
            return failure(std::string(what) + " is longer than " + std::to_string(most) + " letters");
    }
    if (text.empty()) return failure(std::string(what) + " is empty");
    return text;
}

} // namespace

bool PoseCode::CarriesCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c != '\0' && LETTERS.find(c) != std::string_view::npos);
}

// Rounds with the same gridStep as Write and scales back as Read does, so an end on the stage
// comes out just as a code would return it. Ends that are not moved stay empty, and the stage's
// limits are not checked here.
SharedPose PoseCode::Quantised(const SharedPose& pose) {
    SharedPose out = pose;
    for (auto& end : out.ends) {
        if (end) end = pw::Vec2{static_cast<float>(gridStep(end->x)) * GRID, static_cast<float>(gridStep(end->y)) * GRID};
    }
    return out;
}

pw::Result<std::string> PoseCode::Write(const SharedPose& pose) {
    // These checks also guarantee that textSymbols succeeds further down, so its empty fallback is
    // not reached.
    if (auto problem = textProblem("the name", pose.name, NAME_MOST)) return failure(*problem);
    if (auto problem = textProblem("the request", pose.request, REQUEST_MOST)) return failure(*problem);
    BitWriter bits;
    unsigned moved = 0;
    // End 0 takes the mask's highest bit and so comes first in the stream; Read tests with the
    // same shift.
    for (std::size_t i = 0; i < POSE_END_COUNT; ++i) moved |= (pose.ends[i] ? 1u : 0u) << (POSE_END_COUNT - 1 - i);
    if (moved == 0) return failure("the pose moves no end");
    bits.put(moved, static_cast<int>(POSE_END_COUNT));
    for (std::size_t i = 0; i < POSE_END_COUNT; ++i) {
        const auto& end = pose.ends[i];
        if (!end) continue;
        const int x = gridStep(end->x);
        const int y = gridStep(end->y);
        if (!std::isfinite(end->x) || !std::isfinite(end->y) || !onStage(x, y))
            return failure(std::string(PoseEndWords(static_cast<PoseEnd>(i))) + " is off the stage");
        // Counted from the least step so the value is never negative: x from -60 to 60 is stored
        // as 0 to 120.
        bits.put(static_cast<unsigned>(x - X_LEAST), COORDINATE_BITS);
        bits.put(static_cast<unsigned>(y - Y_LEAST), COORDINATE_BITS);
    }
    for (const std::string* text : {&pose.name, &pose.request}) {
        const std::vector<int> symbols = textSymbols(*text).value_or(std::vector<int>{});
        for (const int symbol : symbols) bits.put(static_cast<unsigned>(symbol), 6);
        bits.put(TEXT_END, 6);
    }
    const std::vector<int> payload = bits.symbols();
    const std::size_t total = payload.size() + FRAME_CHARACTERS;
    // This limit also keeps the length symbol valid: at most 60 payload symbols remain, and one
    // symbol holds up to 63.
    if (total > MOST_CHARACTERS)
        return failure("the name and the request are " + std::to_string(total - MOST_CHARACTERS) +
                       " letters too long for a code");
    std::vector<int> symbols{VERSION, static_cast<int>(payload.size())};
    symbols.insert(symbols.end(), payload.begin(), payload.end());
    // Worked out before its own two symbols are added, so it covers version, length and payload.
    // The upper six bits go first.
    const int checksum = checksumOf(symbols, symbols.size());
    symbols.push_back(checksum >> 6);
    symbols.push_back(checksum & 63);
    std::string code;
    for (const int symbol : symbols) code += CODE_ALPHABET[static_cast<std::size_t>(symbol)];
    return code;
}

pw::Result<SharedPose> PoseCode::Read(std::string_view code) {
    if (code.empty()) return failure("empty");
    if (code.size() > MOST_CHARACTERS)
        return failure(std::to_string(code.size()) + " characters, a code has at most " + std::to_string(MOST_CHARACTERS));
    std::vector<int> symbols;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int symbol = symbolOf(code[i]);
        if (symbol < 0)
            return failure("character " + std::to_string(i + 1) + " (" + characterShown(code[i]) +
                           ") is not one a code uses (A-Z, a-z, 0-9, - and _)");
        symbols.push_back(symbol);
    }
    // Tested before the length, so a code of another version is reported as that and not as cut
    // short. The code is not empty here, so symbol 0 exists.
    if (symbols[0] != VERSION)
        return failure("version " + std::to_string(symbols[0]) + ", this game reads version " + std::to_string(VERSION));
    // Guarantees the length symbol and both checksum symbols that the lines below index.
    if (symbols.size() < FRAME_CHARACTERS)
        return failure("cut short (" + std::to_string(symbols.size()) + " characters)");
    // A length symbol of 20 means 24 characters in all.
    const std::size_t declared = static_cast<std::size_t>(symbols[1]) + FRAME_CHARACTERS;
    if (symbols.size() < declared)
        return failure("cut short (" + std::to_string(symbols.size()) + " of " + std::to_string(declared) + " characters)");
    if (symbols.size() > declared)
        return failure(std::to_string(symbols.size() - declared) + " characters more than the code says it has");
    // Index of the first checksum symbol, and equally the number of symbols the checksum covers.
    const std::size_t body = symbols.size() - 2;
    if (checksumOf(symbols, body) != ((symbols[body] << 6) | symbols[body + 1]))
        return failure("the checksum does not match (a character is wrong)");

    // Starts behind version and length and stops before the checksum, so no field can run into it.
    BitReader bits(symbols, 2, static_cast<std::size_t>(symbols[1]));
    SharedPose pose;
    const std::optional<unsigned> moved = bits.take(static_cast<int>(POSE_END_COUNT));
    if (!moved) return failure("cut short before the ends");
    if (*moved == 0) return failure("the pose moves no end");
    for (std::size_t i = 0; i < POSE_END_COUNT; ++i) {
        if (((*moved >> (POSE_END_COUNT - 1 - i)) & 1u) == 0) continue;
        const std::string_view words = PoseEndWords(static_cast<PoseEnd>(i));
        const std::optional<unsigned> x = bits.take(COORDINATE_BITS);
        const std::optional<unsigned> y = bits.take(COORDINATE_BITS);
        if (!x || !y) return failure("cut short inside " + std::string(words));
        const int gridX = static_cast<int>(*x) + X_LEAST;
        const int gridY = static_cast<int>(*y) + Y_LEAST;
        // A matching checksum does not rule this out: a stored 127 would be x step 67, beyond the
        // most of 60.
        if (!onStage(gridX, gridY)) return failure(std::string(words) + " is out of range (off the stage)");
        pose.ends[i] = pw::Vec2{static_cast<float>(gridX) * GRID, static_cast<float>(gridY) * GRID};
    }
    pw::Result<std::string> name = readText(bits, "the name", NAME_MOST);
    // Passed on as it is, since readText has already put the prefix on its message.
    if (!name) return pw::Error{name.error()};
    pw::Result<std::string> request = readText(bits, "the request", REQUEST_MOST);
    if (!request) return pw::Error{request.error()};
    // What a writer leaves after the request is less than one symbol of zero bits.
    if (bits.left() >= 6 || !bits.restIsZero()) return failure("it goes on after the request");
    pose.name = std::move(*name);
    pose.request = std::move(*request);
    return pose;
}

} // namespace GameAssets::Scripts::GameModel
