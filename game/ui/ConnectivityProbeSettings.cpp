/*
 * Builds the probe's settings by starting from the struct's defaults and replacing each value
 * whose preference is set. The three texts are taken as they are; only the seconds are parsed and
 * checked.
 */
#include "game/ui/ConnectivityProbeSettings.h"

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsStore.h"

namespace GameAssets::Scripts::GameHelper {

ConnectivityProbeSettings ConnectivityProbeSettings::FromPrefs(const pw::PrefsStore& prefs) {
    ConnectivityProbeSettings settings;
    if (prefs.has("ProbeAddress")) settings.address = prefs.get("ProbeAddress");
    if (prefs.has("ProbeMarker")) settings.marker = prefs.get("ProbeMarker");
    if (prefs.has("ProbeCertificates")) settings.certificates = prefs.get("ProbeCertificates");
    // "60" and "2.5" are accepted, while "0", "61" and "abc" are refused. On refusal
    // settings.seconds has not been touched, so the warning reports the default, 5.
    if (prefs.has("ProbeSeconds")) {
        const std::string text = prefs.get("ProbeSeconds");
        const std::optional<float> seconds = pw::readFloat(text);
        // Capped: the probe holds the frame, so a setting cannot make it hang for minutes.
        if (seconds && *seconds > 0.0f && *seconds <= 60.0f)
            settings.seconds = *seconds;
        else
            pw::Log::warning("probe: [ProbeSeconds] \"" + text + "\" is not a number of seconds from 0 to 60; using " +
                             std::to_string(static_cast<int>(settings.seconds)));
    }
    return settings;
}

} // namespace GameAssets::Scripts::GameHelper
