/*
 * Forwards file operations to the shared in-memory POSIX file system and returns its results
 * unchanged. The one addition is in syncFolder, which asks the page to persist once the sync has
 * succeeded. A write, rename or removal makes no such request by itself, so it depends on the
 * folder sync that follows it.
 */
#include "app/web/PersistedFileSystem.h"

#include "engine/storage/PosixFileSystem.h"

#include <emscripten/emscripten.h>

namespace pw::app {
namespace {

// Without a posewiseSaves object the type check fails and the call does nothing, so the same
// program also runs where no page script set one up.
EM_JS(void, posewise_persist_saves, (), {
    if (typeof Module.posewiseSaves === 'object') Module.posewiseSaves.persist();
});

pw::FileSystem& memory() { return pw::PosixFileSystem::instance(); }

} // namespace

PersistedFileSystem& PersistedFileSystem::instance() {
    static PersistedFileSystem files;
    return files;
}

void PersistedFileSystem::persist() { posewise_persist_saves(); }

pw::FileError PersistedFileSystem::makeFolders(const std::filesystem::path& folder) { return memory().makeFolders(folder); }

pw::FileError PersistedFileSystem::readFile(const std::filesystem::path& file, std::string& contents, bool& missing) {
    return memory().readFile(file, contents, missing);
}

pw::FileError PersistedFileSystem::writeNewFile(const std::filesystem::path& file, std::string_view contents) {
    return memory().writeNewFile(file, contents);
}

pw::FileError PersistedFileSystem::replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return memory().replaceFile(from, to);
}

pw::FileError PersistedFileSystem::renameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    return memory().renameNew(from, to);
}

// Every writer flushes the folder once its file is whole (or gone): the moment to keep it.
pw::FileError PersistedFileSystem::syncFolder(const std::filesystem::path& folder) {
    pw::FileError error = memory().syncFolder(folder);
    // An error value that tests false means success. A failed sync asks for no copy, and because
    // the request reports nothing back, the result speaks for the sync alone.
    if (!error) persist();
    return error;
}

pw::FileError PersistedFileSystem::removeFile(const std::filesystem::path& file) { return memory().removeFile(file); }

bool PersistedFileSystem::exists(const std::filesystem::path& path) { return memory().exists(path); }

std::vector<std::string> PersistedFileSystem::list(const std::filesystem::path& folder) { return memory().list(folder); }

} // namespace pw::app
