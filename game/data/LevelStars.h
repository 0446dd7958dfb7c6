#pragma once
// One to three stars for how closely a level's pose was matched when it was finished, and the best
// kept per level. The best is kept in the preferences beside the save record, under a key of its
// own per level, so the record's format stays as it is. The pose of the day keeps its best the same
// way, under a key of its own per date.

#include <cstdint>
#include <string>

namespace pw {
class PrefsStore;
}

namespace GameAssets::Scripts::GameManager {

class LevelStars {
public:
    static constexpr int MOST = 3;
    /// The percentage each star needs: 80 (the finish), 90 and 97.
    static constexpr float ONE = 80.0f;
    static constexpr float TWO = 90.0f;
    static constexpr float THREE = 97.0f;

    /// 0 below the finish, else 1 to 3.
    static int ForPercent(float percent);
    /// The best stars of `level` (counted from 0), 0 when never finished or unreadable.
    static int Best(const pw::PrefsStore& prefs, std::int32_t level);
    /// Keeps `stars` for `level` when better than its best, and saves at once; the best after it.
    static int Record(pw::PrefsStore& prefs, std::int32_t level, int stars);
    static std::string KeyOf(std::int32_t level);

    /// The same for the pose of a day, by its date ("YYYY-MM-DD").
    static int BestOfDay(const pw::PrefsStore& prefs, const std::string& date);
    static int RecordForDay(pw::PrefsStore& prefs, const std::string& date, int stars);
    static std::string KeyOfDay(const std::string& date);

private:
    static int BestUnder(const pw::PrefsStore& prefs, const std::string& key);
    static int RecordUnder(pw::PrefsStore& prefs, const std::string& key, int stars);
};

} // namespace GameAssets::Scripts::GameManager
