/*
 * Turns a calendar date into a pose to copy, and converts dates to and from text. Candidate seeds
 * a generator from the date, picks which ends move, turns the joints of their chains at random and
 * reads where the ends land; it then solves for those places and keeps what the solver reached.
 * The draws form one sequence, so adding, dropping or reordering one shifts what the later draws
 * yield. The name and the request are drawn last and so leave the shape alone.
 */
#include "game/gameplay/DailyPose.h"

#include "game/data/PoseCode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace GameAssets::Scripts::GamePlay {

using GameModel::PoseEnd;
using GameModel::SharedPose;

namespace {

// Picked by index modulo the list's length, so editing the list can rename the poses of existing
// dates, though their shapes stay.
constexpr std::array<std::string_view, 16> NAMES = {
    "Morning stretch", "Sunny side", "Good morning", "Big reach", "Daily dance", "Balance", "Stretch out", "Warm up",
    "Go team", "Surprise", "Hello there", "Wind up", "Strike it", "Happy day", "Tall tree", "Jump start",
};
constexpr std::array<std::string_view, 12> REQUESTS = {
    "Strike this pose!",   "Copy me if you can!", "Show me your best!", "Hold it right there!",
    "Now you try!",        "Stretch like me!",    "Can you match this?", "Freeze like this!",
    "Your turn to pose!",  "Just like this!",     "Strike it, quick!",  "Make this shape!",
};

/// Metres the hips may move from rest for a daily pose; the feet then stay near the ground.
constexpr float HIPS_SIDEWAYS = 0.2f;
constexpr float HIPS_DOWN = 0.25f;
constexpr float HIPS_UP = 0.03f;
constexpr float FOOT_SLIDE = 0.12f;

// Draws read straight from the generator's 32-bit outputs, never through a library's distributions,
// so that every standard library gives the same pose for the same date.
class Draw {
public:
    explicit Draw(DailyPose::Random& random) : _random(random) {}
    float between(float least, float most) { return _random.range(least, most); }
    // A value from 0 to count - 1; count must not be 0, as the remainder would be undefined. An
    // output of 4294967295 with a count of 6 gives 3.
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(_random.engine()() % count); }

private:
    DailyPose::Random& _random;
};

// Ranges are kept for the left side only, so a right joint takes its twin's with the signs and
// ends swapped: LeftUpperArm's 15 to 165 becomes -165 to -15 for RightUpperArm. The limits are
// looked up under the joint's own name and are not mirrored.
JointRange rangeFor(const std::string& joint, const JointRanges& limits) {
    const JointRanges& comfortable = DailyPose::ComfortableRanges();
    const bool right = joint.rfind("Right", 0) == 0;
    JointRange range;
    if (const auto own = comfortable.find(right ? "Left" + joint.substr(5) : joint); own != comfortable.end())
        range = right ? JointRange{-own->second.most, -own->second.least} : own->second;
    if (const auto limit = limits.find(joint); limit != limits.end()) {
        range.least = std::max(range.least, limit->second.least);
        range.most = std::min(range.most, limit->second.most);
        // The two ranges do not overlap: 0 to 60 against a limit of 70 to 90 leaves 70 to 60. The
        // joint is then fixed at the limit's lower bound, 70, because the limit outranks comfort.
        if (range.most < range.least) range = {limit->second.least, limit->second.least};
    }
    return range;
}

} // namespace

const JointRanges& DailyPose::ComfortableRanges() {
    // Positive turns lift the left arm and leg outwards; the elbow bends up from a raised arm, the
    // knee backwards.
    static const JointRanges ranges = {
        {"Spine", {-22.0f, 22.0f}},         {"Chest", {-10.0f, 10.0f}},         {"Neck", {-12.0f, 12.0f}},
        {"LeftUpperArm", {15.0f, 165.0f}},  {"LeftLowerArm", {0.0f, 120.0f}},   {"LeftUpperLeg", {0.0f, 60.0f}},
        {"LeftLowerLeg", {-100.0f, 0.0f}},
    };
    return ranges;
}

// The second day of 1970 with attempt 3 gives 1 * 8 + 3 = 11. Attempts wrap at MOST_ATTEMPTS, so
// attempt 8 repeats attempt 0 instead of running into the next day's seeds.
std::uint32_t DailyPose::SeedOf(std::chrono::year_month_day date, int attempt) {
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    return static_cast<std::uint32_t>(days) * MOST_ATTEMPTS + static_cast<std::uint32_t>(attempt % MOST_ATTEMPTS);
}

std::span<const std::string_view> DailyPose::Names() { return NAMES; }
std::span<const std::string_view> DailyPose::Requests() { return REQUESTS; }

SharedPose DailyPose::Candidate(const PoseSolver& rig, std::chrono::year_month_day date, int attempt,
                                const JointRanges& limits) {
    Random random;
    random.seed(SeedOf(date, attempt));
    Draw draw(random);

    std::array<PoseEnd, GameModel::POSE_END_COUNT> order = {PoseEnd::LeftHand, PoseEnd::RightHand, PoseEnd::Head,
                                                            PoseEnd::LeftFoot, PoseEnd::RightFoot, PoseEnd::Hips};
    // A Fisher-Yates shuffle: each slot from the last down swaps with one at or below it, so the
    // first `count` entries are a random choice without repeats.
    for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[draw.below(i + 1)]);
    // Two to five ends. Adding a hand below never makes six, since five of the six ends already
    // include one.
    const std::size_t count = 2 + draw.below(4);
    std::array<bool, GameModel::POSE_END_COUNT> moved{};
    for (std::size_t i = 0; i < count; ++i) moved[static_cast<std::size_t>(order[i])] = true;
    // Every day's pose asks for at least one hand: the ends a player reaches for first.
    if (!moved[static_cast<std::size_t>(PoseEnd::LeftHand)] && !moved[static_cast<std::size_t>(PoseEnd::RightHand)])
        moved[static_cast<std::size_t>(draw.below(2) == 0 ? PoseEnd::LeftHand : PoseEnd::RightHand)] = true;

    PlanarPose turned = rig.Rest();
    for (std::size_t e = 0; e < moved.size(); ++e) {
        const auto end = static_cast<PoseEnd>(e);
        // The hips have no joints to turn here; they are shifted as a whole further down.
        if (!moved[e] || end == PoseEnd::Hips) continue;
        for (const std::string& joint : PoseSolver::ChainOf(end)) {
            const JointRange range = rangeFor(joint, limits);
            turned.turns[joint] = draw.between(range.least, range.most);
        }
    }
    const auto rest = rig.Ends(rig.Rest());
    const bool hipsMove = moved[static_cast<std::size_t>(PoseEnd::Hips)];
    // The braces matter: they fix the order of evaluation, so the sideways draw comes before the
    // vertical one with every compiler. Function arguments would leave that order open.
    if (hipsMove) turned.hips += pw::Vec2{draw.between(-HIPS_SIDEWAYS, HIPS_SIDEWAYS), draw.between(-HIPS_DOWN, HIPS_UP)};
    const auto reached = rig.Ends(turned);

    SharedPose pose;
    for (std::size_t e = 0; e < moved.size(); ++e) {
        if (moved[e]) pose.ends[e] = reached[e];
    }
    // Moved hips would carry the feet off the ground: they stay near their rest places instead.
    if (hipsMove) {
        for (const PoseEnd foot : {PoseEnd::LeftFoot, PoseEnd::RightFoot}) {
            const auto f = static_cast<std::size_t>(foot);
            if (!moved[f]) pose.ends[f] = rest[f] + pw::Vec2{draw.between(-FOOT_SLIDE, FOOT_SLIDE), 0.0f};
        }
    }
    pose.name = std::string(NAMES[draw.below(NAMES.size())]);
    pose.request = std::string(REQUESTS[draw.below(REQUESTS.size())]);

    // The ends the level asks for are the ones its target can take: where the solve puts them.
    const auto solved = rig.Ends(rig.Solve(pose, limits));
    for (std::size_t e = 0; e < pose.ends.size(); ++e) {
        // The hips keep the place that was drawn for them; ends without a target stay unset.
        if (pose.ends[e] && static_cast<PoseEnd>(e) != PoseEnd::Hips) pose.ends[e] = solved[e];
    }
    return GameModel::PoseCode::Quantised(pose);
}

std::string DailyPose::DateText(std::chrono::year_month_day date) {
    // Ten characters and the terminator for a four-digit year; the spare room also covers the
    // widest values the date type can hold.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text.data();
}

std::optional<std::chrono::year_month_day> DailyPose::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&text](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + length, value);
        // from_chars accepts a minus sign, so the first character must be a digit as well; the end
        // check refuses a field that stops early, such as "1a".
        if (error != std::errc{} || end != first + length || *first < '0' || *first > '9') return std::nullopt;
        return value;
    };
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day || *year < 1970) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Refuses days the calendar lacks, such as 2023-02-29 or a month 13.
    if (!date.ok()) return std::nullopt;
    return date;
}

} // namespace GameAssets::Scripts::GamePlay
