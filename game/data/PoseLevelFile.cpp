/*
 * Stores a player's pose as two files sharing one stem, a template and a level record, and lists
 * or removes them again. Save turns the title into a stem, looks for a free number and returns the
 * record's asset path. Remove and TemplateOf take such a path back through stemOf, which accepts
 * only the shape Save produces. The rules in FileStem and stemOf therefore have to change
 * together, or saved poses could no longer be removed.
 */
#include "game/data/PoseLevelFile.h"

#include "engine/assets/NodeWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace GameAssets::Scripts::GameModel {
namespace {

// Counted without the number Save may add, which is at most three characters ("-99").
constexpr std::size_t LONGEST_STEM = 40;
/// Names tried for one title before giving up ("hands-up", "hands-up-2" ... "hands-up-99").
constexpr int MOST_NUMBERS = 99;

pw::Error failure(const std::filesystem::path& file, const std::string& what) {
    return pw::Error{"poses: [" + file.string() + "] " + what};
}

// A new file, whole or not at all: written beside itself under a temporary name, then renamed
// into place, refusing to replace a file already there.
pw::FileError writeWhole(pw::FileSystem& files, const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Clears what an interrupted save may have left under the temporary name.
    files.removeFile(temporary);
    if (pw::FileError e = files.writeNewFile(temporary, text)) return e;
    if (pw::FileError e = files.renameNew(temporary, file)) {
        files.removeFile(temporary);
        return e;
    }
    // The rename changes the folder's own entries, so the folder is synced too, and an error there
    // counts as a failed write.
    return files.syncFolder(file.parent_path());
}

} // namespace

// "Hands up!" becomes "hands-up": each run of other characters turns into one dash, and dashes at
// either end are dropped. A title with no usable character, such as "!!!", gives "pose".
std::string PoseLevelFile::FileStem(std::string_view title) {
    std::string stem;
    for (const char c : title) {
        const char small = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        const bool kept = (small >= 'a' && small <= 'z') || (small >= '0' && small <= '9');
        if (kept) stem += small;
        else if (!stem.empty() && stem.back() != '-') stem += '-';
        // The cut may fall just behind a dash, which is why trailing dashes are trimmed after the
        // loop.
        if (stem.size() == LONGEST_STEM) break;
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    return stem.empty() ? "pose" : stem;
}

pw::Result<std::string> PoseLevelFile::Save(pw::FileSystem& files, const std::filesystem::path& folder,
                                            const GameModel::Level& level) {
    if (!level.levelPrefab) return failure(folder, "the level has no template to save");
    std::string unread;
    const std::shared_ptr<pw::Template> prefab = level.levelPrefab.get(unread);
    if (!prefab) return failure(folder, "the level's template cannot be read: " + unread);
    const std::filesystem::path levels = folder / "levels";
    const std::filesystem::path templates = folder / "templates";
    for (const auto& made : {levels, templates}) {
        if (pw::FileError e = files.makeFolders(made)) return failure(made, "cannot be made: " + *e);
    }
    const std::string base = FileStem(level.title);
    for (int number = 1; number <= MOST_NUMBERS; ++number) {
        const std::string stem = number == 1 ? base : base + "-" + std::to_string(number);
        const std::filesystem::path templateFile = templates / (stem + ".json");
        const std::filesystem::path recordFile = levels / (stem + ".json");
        // Either file makes the name taken, so a template left without its record is not
        // overwritten or paired with a new one.
        if (files.exists(templateFile) || files.exists(recordFile)) continue;
        pw::Json record = pw::Json::object();
        record["kind"] = "data";
        record["type"] = "Level";
        record["fields"] = pw::Json::object();
        // The record names its template by asset path, not by its place on disk, because the
        // loader resolves it.
        record["fields"]["levelPrefab"] = std::string(MOUNT) + "/templates/" + stem + ".json";
        record["fields"]["title"] = level.title;
        record["fields"]["gold"] = level.gold;
        record["fields"]["time"] = level.time;
        if (pw::FileError e = writeWhole(files, templateFile, pw::NodeWriter::templateFile(*prefab).dump(1) + "\n"))
            return failure(templateFile, "cannot be written: " + *e);
        if (pw::FileError e = writeWhole(files, recordFile, record.dump(1) + "\n")) {
            // Without its record the template would only block this name for later saves.
            files.removeFile(templateFile);
            return failure(recordFile, "cannot be written: " + *e);
        }
        return std::string(MOUNT) + "/levels/" + stem + ".json";
    }
    return failure(levels, "has no free name left for \"" + base + "\"");
}

namespace {

// The stem of "yours/levels/<stem>.json", when the stem is one FileStem can make.
std::optional<std::string> stemOf(std::string_view assetPath) {
    const std::string head = std::string(PoseLevelFile::MOUNT) + "/levels/";
    constexpr std::string_view TAIL = ".json";
    // The length is tested first: it keeps head and tail from overlapping and leaves at least one
    // character, which stem.front() needs.
    if (assetPath.size() <= head.size() + TAIL.size() || assetPath.substr(0, head.size()) != head ||
        assetPath.substr(assetPath.size() - TAIL.size()) != TAIL)
        return std::nullopt;
    const std::string stem(assetPath.substr(head.size(), assetPath.size() - head.size() - TAIL.size()));
    // A slash or a dot fails here, so a path such as "yours/levels/../x.json" cannot lead out of
    // the two folders.
    const bool safe = std::all_of(stem.begin(), stem.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
    // The 3 leaves room for "-99" behind a stem of full length.
    if (!safe || stem.front() == '-' || stem.size() > LONGEST_STEM + 3) return std::nullopt;
    return stem;
}

} // namespace

// Worked out from the path's text alone; whether the template exists is not checked.
std::string PoseLevelFile::TemplateOf(std::string_view assetPath) {
    const auto stem = stemOf(assetPath);
    return stem ? std::string(MOUNT) + "/templates/" + *stem + ".json" : std::string();
}

pw::Result<std::string> PoseLevelFile::Remove(pw::FileSystem& files, const std::filesystem::path& folder,
                                              std::string_view assetPath) {
    const auto stem = stemOf(assetPath);
    if (!stem) return failure(folder, std::string("\"").append(assetPath).append("\" is no saved pose"));
    const std::filesystem::path record = folder / "levels" / (*stem + ".json");
    if (!files.exists(record)) return failure(record, "is not there");
    // On failure the template has not been touched yet, so the pose stays whole.
    if (pw::FileError e = files.removeFile(record)) return failure(record, "cannot be removed: " + *e);
    const std::filesystem::path templateFile = folder / "templates" / (*stem + ".json");
    // A template left behind is listed nowhere and does no harm; the record is what counts.
    if (files.exists(templateFile)) files.removeFile(templateFile);
    files.syncFolder(record.parent_path());
    return std::string(assetPath);
}

std::vector<std::string> PoseLevelFile::Saved(pw::FileSystem& files, const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const std::string& name : files.list(folder / "levels")) {
        // Skips a file called just ".json" and the ".json.tmp" files of unfinished writes.
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) out.push_back(std::string(MOUNT) + "/levels/" + name);
    }
    // Sorted as plain text, not by number: "hands-up-10.json" comes before "hands-up-2.json", and
    // both before "hands-up.json".
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace GameAssets::Scripts::GameModel
