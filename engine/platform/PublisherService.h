#pragma once
// The publisher's advertising and analytics service, as the platform offers it: one set-up call at
// start, no result the game uses. Each platform build supplies one backend; on the desktop there
// is no such service and set-up only says so in the log.

namespace pw {

class PublisherService {
public:
    /// Sets the service up; safe to call again (a reloaded scene does).
    static void setUp();
    /// Number of set-up calls so far in this process.
    static int setUpCount();
};

} // namespace pw
