/*
 * Builds a haptics platform with just its system description filled in, as name, release and
 * machine; the text is empty when uname fails.
 */
#include "app/desktop/DesktopHaptics.h"

#include <sys/utsname.h>

#include <string>

namespace pw::app {

pw::HapticsPlatform desktopHaptics() {
    pw::HapticsPlatform platform;
    platform.operatingSystemDescription = [] {
        utsname name{};
        if (uname(&name) != 0) return std::string();
        return std::string(name.sysname) + " " + name.release + " " + name.machine;
    };
    return platform;
}

} // namespace pw::app
