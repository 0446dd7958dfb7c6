/*
 * Grades a match percentage in stars and keeps the best result in the preferences. Levels and days
 * differ only in the key they build; both then share BestUnder and RecordUnder. Recording reads
 * the stored best first, so a worse result never replaces a better one.
 */
#include "game/data/LevelStars.h"

#include "engine/core/PrefsStore.h"

#include <algorithm>

namespace GameAssets::Scripts::GameManager {

// Tested from the highest bar down, each bar inclusive: 90 gives 2 stars, 89.9 gives 1, 79.9 gives
// 0.
int LevelStars::ForPercent(float percent) {
    if (percent >= THREE) return 3;
    if (percent >= TWO) return 2;
    return percent >= ONE ? 1 : 0;
}

std::string LevelStars::KeyOf(std::int32_t level) { return "stars." + std::to_string(level); }

// The date goes into the key unchanged, so one day written in two ways would have two bests.
std::string LevelStars::KeyOfDay(const std::string& date) { return "daily.stars." + date; }

int LevelStars::Best(const pw::PrefsStore& prefs, std::int32_t level) { return BestUnder(prefs, KeyOf(level)); }

int LevelStars::Record(pw::PrefsStore& prefs, std::int32_t level, int stars) { return RecordUnder(prefs, KeyOf(level), stars); }

int LevelStars::BestOfDay(const pw::PrefsStore& prefs, const std::string& date) { return BestUnder(prefs, KeyOfDay(date)); }

int LevelStars::RecordForDay(pw::PrefsStore& prefs, const std::string& date, int stars) {
    return RecordUnder(prefs, KeyOfDay(date), stars);
}

// One digit; anything else (an edited file) counts as never finished.
int LevelStars::BestUnder(const pw::PrefsStore& prefs, const std::string& key) {
    const std::string text = prefs.get(key);
    // The size test comes first because text[0] needs a character. "3" passes; "4", "12" and "x"
    // all read as 0.
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + MOST) return 0;
    return text[0] - '0';
}

int LevelStars::RecordUnder(pw::PrefsStore& prefs, const std::string& key, int stars) {
    const int best = BestUnder(prefs, key);
    // Clamped so that the value written is one digit BestUnder accepts: 7 is kept as 3.
    const int kept = std::clamp(stars, 0, MOST);
    // An equal result writes nothing, and 0 is never stored because the best is at least 0.
    if (kept <= best) return best;
    prefs.set(key, std::string(1, static_cast<char>('0' + kept)));
    prefs.flush();
    return kept;
}

} // namespace GameAssets::Scripts::GameManager
