// Arbitrary bytes as the preferences file, read through the file backend over a file system kept
// in memory. Whatever was read must save, and what was saved must read back the same.
//   posewise_prefs_fuzz tests/fuzz/corpus/prefs

#include "engine/core/Log.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

// Holds each file as a map entry from its full path to its contents, so a run touches no disk.
// Folders have no entry of their own, which is why making or syncing one just succeeds. An empty
// result means success and a string carries the reason for a failure.
class MemoryFileSystem final : public pw::FileSystem {
public:
    std::map<std::filesystem::path, std::string> files;

    pw::FileError makeFolders(const std::filesystem::path&) override { return std::nullopt; }
    // A file that isn't there is no error: the call succeeds with `missing` set and `contents`
    // emptied.
    pw::FileError readFile(const std::filesystem::path& file, std::string& contents, bool& missing) override {
        const auto it = files.find(file);
        missing = it == files.end();
        contents = missing ? "" : it->second;
        return std::nullopt;
    }
    // `emplace` leaves an existing entry untouched, so a refused write never changes what the file
    // held.
    pw::FileError writeNewFile(const std::filesystem::path& file, std::string_view contents) override {
        if (!files.emplace(file, std::string(contents)).second) return "File exists";
        return std::nullopt;
    }
    pw::FileError replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const auto it = files.find(from);
        if (it == files.end()) return "No such file or directory";
        // Inserting into a map keeps its iterators valid, so `it` can still be read even when `to`
        // is a new entry.
        files[to] = it->second;
        files.erase(from);
        return std::nullopt;
    }
    pw::FileError renameNew(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // The target is checked first, so a taken name is reported whether or not the source
        // exists.
        if (files.count(to)) return "File exists";
        return replaceFile(from, to);
    }
    pw::FileError syncFolder(const std::filesystem::path&) override { return std::nullopt; }
    pw::FileError removeFile(const std::filesystem::path& file) override {
        files.erase(file);
        return std::nullopt;
    }
    bool exists(const std::filesystem::path& path) override { return files.count(path) != 0; }
    std::vector<std::string> list(const std::filesystem::path& folder) override {
        std::vector<std::string> names;
        // Only direct children match; a file in a subfolder has a different parent path.
        for (const auto& [path, text] : files)
            if (path.parent_path() == folder) names.push_back(path.filename().string());
        return names;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (pw::Log::setEcho(false), true);
    (void)quiet;
    const std::filesystem::path folder = "/prefs";
    MemoryFileSystem files;
    files.files[folder / "prefs.json"] = std::string(reinterpret_cast<const char*>(data), size);

    pw::FilePrefsBackend first(folder, files);
    const pw::PrefsEntries read = first.load();
    if (!first.save(read)) std::abort();  // what was read can always be stored again
    // A fresh backend shares only the files with the first, so its entries have to come from what
    // was saved, not from anything the first one still holds in memory.
    pw::FilePrefsBackend second(folder, files);
    if (second.load() != read) std::abort();
    pw::Log::clear();
    return 0;
}
