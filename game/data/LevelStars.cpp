#include "game/data/LevelStars.h"

#include "engine/core/PrefsStore.h"

#include <algorithm>

namespace GameAssets::Scripts::GameManager {

int LevelStars::ForPercent(float percent) {
    if (percent >= THREE) return 3;
    if (percent >= TWO) return 2;
    return percent >= ONE ? 1 : 0;
}

std::string LevelStars::KeyOf(std::int32_t level) { return "stars." + std::to_string(level); }

// One digit; anything else (an edited file) counts as never finished.
int LevelStars::Best(const pw::PrefsStore& prefs, std::int32_t level) {
    const std::string text = prefs.get(KeyOf(level));
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + MOST) return 0;
    return text[0] - '0';
}

int LevelStars::Record(pw::PrefsStore& prefs, std::int32_t level, int stars) {
    const int best = Best(prefs, level);
    const int kept = std::clamp(stars, 0, MOST);
    if (kept <= best) return best;
    prefs.set(KeyOf(level), std::string(1, static_cast<char>('0' + kept)));
    prefs.flush();
    return kept;
}

} // namespace GameAssets::Scripts::GameManager
