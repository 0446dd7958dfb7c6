/*
 * Picks the data folder in falling priority: an override, an absolute XDG path, then a place under
 * the home folder. resolve() gathers the environment's values and hands them to fromVariables(),
 * which only combines paths.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace pw {
namespace {

// Null must be caught here, since a string_view cannot be built from it. The view points into the
// environment and owns nothing.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// When HOME is unset (a service account, a bare environment) the password database still knows.
std::string homeFromAccount() {
    // The record may be null and lives in storage that later calls can overwrite, so the folder is
    // copied out.
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir ? std::string(account->pw_dir) : std::string();
}

} // namespace

std::filesystem::path DataFolder::resolve(std::string_view programFolder,
                                          const std::optional<std::filesystem::path>& overrideFolder) {
    // Returned as given: programFolder is not appended to an override.
    if (overrideFolder && !overrideFolder->empty()) return *overrideFolder;
    std::string home(variable("HOME"));
    if (home.empty()) home = homeFromAccount();
    return fromVariables(programFolder, variable("XDG_DATA_HOME"), home);
}

std::filesystem::path DataFolder::fromVariables(std::string_view programFolder, std::string_view xdgDataHome,
                                                std::string_view home) {
    const std::filesystem::path xdg(xdgDataHome);
    if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / programFolder;
    return std::filesystem::path(home) / ".local" / "share" / programFolder;
}

} // namespace pw
