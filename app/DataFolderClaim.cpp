/*
 * Decides whether a run may use its data folder, and holds the lock on it. Ownership is tested
 * before the folder is made or changed, and the lock comes last because its file lies inside.
 * exitCode is written only when claim returns false.
 */
#include "app/DataFolderClaim.h"

#include "app/TerminalText.h"
#include "engine/storage/PosixFileSystem.h"

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace pw::app {
namespace {

constexpr mode_t kOwnerOnly = 0700;

std::string printableFolder(const std::filesystem::path& folder) { return TerminalText::printable(folder.string()); }

} // namespace

bool DataFolderClaim::claim(const std::filesystem::path& folder, std::ostream& err, int& exitCode) {
    struct stat info {};
    // A folder that does not exist yet makes stat fail, which skips the owner test; st_uid is read
    // only after stat succeeded.
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid != ::geteuid()) {
        err << "posewise: the data folder " << printableFolder(folder) << " belongs to another user (uid " << info.st_uid
            << "); run the game as that user, or pass --data-dir DIR\n";
        exitCode = 1;
        return false;
    }
    if (pw::PosixFileSystem::instance().makeFolders(folder)) return true;
    // The store in it is readable by the player alone, and so is the folder that lists it.
    if (::stat(folder.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(folder.c_str(), kOwnerOnly);
    pw::FolderLock::Refusal refusal{};
    std::string why;
    // Kept in a member, so the claim object must live as long as the run writes to the folder.
    _lock = pw::FolderLock::take(folder, kLockFileName, refusal, why);
    if (!_lock && refusal == pw::FolderLock::Refusal::InUse) {
        err << "posewise: the data folder " << printableFolder(folder)
            << " is in use by another Posewise; close that one first, or pass --data-dir DIR\n";
        exitCode = kFolderInUseExit;
        return false;
    }
    // Any refusal other than InUse only warns, and the run goes on without a lock.
    if (!_lock)
        err << "posewise: the data folder " << printableFolder(folder) << " cannot be locked (" << why
            << "); another Posewise could write it at the same time\n";
    return true;
}

} // namespace pw::app
