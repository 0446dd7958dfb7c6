#pragma once
// Where the connectivity probe looks and what it looks for. Each value is a preference with a
// default, so a player behind another network (or a test) can point the probe elsewhere by
// setting "ProbeAddress", "ProbeMarker", "ProbeSeconds" or "ProbeCertificates".

#include <string>

namespace pw {
class PrefsStore;
}

namespace GameAssets::Scripts::GameHelper {

struct ConnectivityProbeSettings {
    /// A public page served over HTTPS.
    std::string address = "https://example.com/";
    /// A text the page carries within its first 80 characters.
    std::string marker = "Example Domain";
    /// Seconds allowed for connecting and for the whole request each; > 0.
    float seconds = 5.0f;
    /// A file of trusted certificate authorities (PEM); empty trusts the system's store.
    std::string certificates;

    /// The defaults, overridden by the preferences that are set; a bad number is logged and the
    /// default kept.
    static ConnectivityProbeSettings FromPrefs(const pw::PrefsStore& prefs);
};

} // namespace GameAssets::Scripts::GameHelper
