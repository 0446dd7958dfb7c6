#pragma once
// What each platform build installs in a fresh game: its web client and where the preferences are
// kept. The desktop's sit on curl and the data folder's file; the browser's in app/web.

#include "engine/platform/HapticsPlatform.h"
#include "engine/platform/HttpClient.h"
#include "engine/storage/PrefsBackend.h"

#include <filesystem>
#include <memory>

namespace pw::app {

/// The platform's web client, or null where requests cannot block (the browser's page).
std::shared_ptr<pw::HttpClient> platformHttpClient();
/// The platform's vibrator: the page's on phones, none on the desktop.
pw::HapticsPlatform platformHaptics();
/// The preferences file in `folder`, kept however the platform keeps files between runs.
std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder);

} // namespace pw::app
