// The browser's backend of PublisherService: the page carries no advertising or analytics, so
// set-up writes one line and nothing else happens.

#include "engine/platform/PublisherService.h"

#include "engine/core/Log.h"

namespace pw {

namespace {
int g_setUpCount = 0;
}

void PublisherService::setUp() {
    ++g_setUpCount;
    Log::info("publisher: [advertising and analytics] set up (browser: no service, nothing else is done)");
}

int PublisherService::setUpCount() { return g_setUpCount; }

} // namespace pw
