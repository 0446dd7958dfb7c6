/*
 * Loads and saves a map of texts as one JSON file. A load ends in one of three ways: with all
 * entries, with those that could be read, or empty; in the last two cases a file that is present
 * is first moved to a new name. If that move fails, `_blocked` is set and every later save on this
 * object is refused, since nothing clears it. Load has to come before the first save, because only
 * load finds out that the file on disk is unreadable and must not be replaced.
 */
#include "engine/storage/FilePrefsBackend.h"

#include "engine/core/Log.h"
#include "engine/storage/DuplicateKeys.h"
#include "engine/storage/FolderLock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace pw {
namespace {

// Bounds the search in keepAside: the plain name, then "-2" up to "-1000".
constexpr int kMostKeptNames = 1000;

// substr shortens to what is there, so a text shorter than the prefix compares unequal instead of
// throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "20250314T092653Z": sortable, and free of characters that some file systems refuse.
std::string utcStamp() {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// The generator is seeded once per process; its 64 bits print as 16 hex digits, which with the
// closing zero fit the buffer.
std::string randomSuffix() {
    static std::mt19937_64 generator{std::random_device{}()};
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is what matters.
std::string parseReason(const std::exception& e) {
    std::string_view text = e.what();
    if (const auto end = text.find("] "); startsWith(text, "[json.exception") && end != std::string_view::npos)
        text.remove_prefix(end + 2);
    return std::string(text);
}

// Gives nothing only when the document is not an object. {"a":"x","b":3} gives the entry "a" and a
// reason naming "b", so the caller must look at `reason` even when entries come back. nlohmann
// walks an object in key order, so the first bad value is the first by key, not by place in the
// file.
std::optional<PrefsEntries> entriesOf(const nlohmann::json& document, std::string& reason) {
    if (!document.is_object()) {
        reason = "expected one object of texts";
        return std::nullopt;
    }
    // A bad value spoils only its own entry: the others are kept, and `reason` names the first bad one.
    PrefsEntries entries;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!it.value().is_string()) {
            if (reason.empty()) reason = "the value of \"" + it.key() + "\" is not a text";
            continue;
        }
        entries.emplace(it.key(), it.value().get<std::string>());
    }
    return entries;
}

} // namespace

FilePrefsBackend::FilePrefsBackend(std::filesystem::path folder, FileSystem& files)
    : _folder(std::move(folder)), _file(_folder / FILE_NAME), _files(files) {}

PrefsEntries FilePrefsBackend::load() {
    removeTemporaries();
    std::string text;
    bool missing = false;
    if (FileError e = _files.readFile(_file, text, missing)) return startEmpty(*e);
    // No file yet is an ordinary first start: no warning, nothing to keep aside, and saving stays
    // open.
    if (missing) return {};
    std::string reason;
    try {
        if (auto entries = entriesOf(nlohmann::json::parse(text), reason)) {
            // The parsed document no longer shows repeats, so the text is scanned a second time.
            // {"a":"1","a":"2"} goes on with "2", but the reason set here still sends the file
            // through keepWhatReads, which preserves the "1". A bad value found earlier keeps its
            // place as the reported reason.
            if (const auto twice = DuplicateKeys::first(text); twice && reason.empty())
                reason = "\"" + *twice + "\" appears twice; the last one is used";
            if (reason.empty()) return *entries;
            return keepWhatReads(reason, std::move(*entries));
        }
    } catch (const nlohmann::json::exception& e) {
        reason = parseReason(e);
    }
    // Reached with the parser's message, or with the reason entriesOf gave for a document that is
    // not an object.
    return startEmpty(reason);
}

bool FilePrefsBackend::save(const PrefsEntries& entries) {
    if (_blocked) return fail(*_blocked);
    if (FileError e = _files.makeFolders(_folder)) return fail(*e);
    // Starting from an explicit object makes an empty store write "{}"; a default json value would
    // write "null", which the next load refuses.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : entries) document[key] = value;
    std::string text;
    try {
        // dump throws on a text that is not valid UTF-8, so such a value fails the save before a
        // file is written.
        text = document.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        return fail(parseReason(e));
    }
    // A file the next start would refuse to read is worse than no save: that start would set it aside.
    if (text.size() > LARGEST_FILE)
        return fail("the preferences have grown to " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(LARGEST_FILE) + " a start reads back; the file on disk is kept as it was");
    // The temporary sits in the same folder because a rename cannot cross file systems. Until
    // replaceFile succeeds, the old preferences are untouched.
    const std::filesystem::path temporary = _folder / (TEMPORARY_PREFIX + randomSuffix());
    FileError e = _files.writeNewFile(temporary, text);
    if (!e) e = _files.replaceFile(temporary, _file);
    if (e) {
        // The temporary may already be gone if writing it failed. The outcome is ignored, so that
        // the first error is the one logged.
        _files.removeFile(temporary);
        return fail(*e);
    }
    // The new file is in place; only its survival of a power cut is in doubt.
    if (FileError s = _files.syncFolder(_folder))
        Log::warning("prefs: [" + _folder.string() + "] saved, but the folder could not be flushed: " + *s);
    return true;
}

void FilePrefsBackend::removeTemporaries() {
    // Without the folder's lock, another process may be between writing its temporary file and
    // renaming it.
    if (!FolderLock::held(_folder)) return;
    for (const std::string& name : _files.list(_folder)) {
        // The prefix, with its trailing "tmp-", matches neither the preferences file nor the ones
        // kept aside.
        if (!startsWith(name, TEMPORARY_PREFIX)) continue;
        const std::filesystem::path stale = _folder / name;
        if (FileError e = _files.removeFile(stale))
            Log::warning("prefs: [" + stale.string() + "] could not remove a temporary file left by an earlier run: " + *e);
        else
            Log::info("prefs: [" + stale.string() + "] removed a temporary file left by an earlier run");
    }
}

PrefsEntries FilePrefsBackend::startEmpty(const std::string& reason) {
    std::string line = "prefs: [" + _file.string() + "] could not read: " + reason;
    if (auto keptAs = keepAside()) {
        line += "; kept as " + *keptAs + "; starting empty";
    } else {
        // Saving now would replace the only copy of what the player had.
        _blocked = "an unreadable file is in the way and could not be kept aside";
        line += "; could not keep it aside, so nothing will be saved over it; starting empty";
    }
    Log::warning(line);
    return {};
}

PrefsEntries FilePrefsBackend::keepWhatReads(const std::string& reason, PrefsEntries entries) {
    // With no usable entry, as in {"a":1}, this is the same as an unreadable file and is logged
    // that way.
    if (entries.empty()) return startEmpty(reason);
    std::string line = "prefs: [" + _file.string() + "] could not read: " + reason;
    if (auto keptAs = keepAside()) {
        // The file as it was, bad values included, stays beside the one the next save writes.
        line += "; kept as " + *keptAs + "; going on with the " + std::to_string(entries.size()) + " entries that read";
    } else {
        _blocked = "a file with unreadable values is in the way and could not be kept aside";
        line += "; could not keep it aside, so nothing will be saved over it; going on with the entries that read";
    }
    Log::warning(line);
    return entries;
}

// Returns the new name, or nothing when the file could not be moved. Three files set aside within
// one second end in the plain stamp, "-2" and "-3".
std::optional<std::string> FilePrefsBackend::keepAside() {
    const std::string base = UNREADABLE_PREFIX + utcStamp();
    for (int n = 1; n <= kMostKeptNames; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const std::filesystem::path target = _folder / name;
        if (_files.exists(target)) continue;
        if (!_files.renameNew(_file, target)) return name;
        // If the target exists now, someone took the name after the check above, and the next
        // number is tried.
        if (!_files.exists(target)) return std::nullopt;  // failed for another reason than the name
    }
    return std::nullopt;
}

// The result is false in every case, so save can log and return in one statement.
bool FilePrefsBackend::fail(const std::string& reason) {
    Log::error("prefs: [" + _file.string() + "] could not save: " + reason);
    return false;
}

} // namespace pw
