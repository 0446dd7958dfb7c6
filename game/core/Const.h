#pragma once
// The game's constants. The three encryption texts are only the defaults of the save encryption's
// settings (see SaveEncryption); a record written with other settings cannot be read with these.

#include <cstdint>

namespace GameAssets::Scripts::General {

struct Const {
    static constexpr const char* SAVE_DATA = "UserSaveData";

    static constexpr const char* PASSWORD_HASH = "CORAL_FINCHWIBBLEZONKTA";
    static constexpr const char* SALT_KEY = "PEBBLE_DUNEMARSHLY";
    static constexpr const char* VI_KEY = "GLOW_TIMBERFOXJA";

    static constexpr std::int64_t LIGHT_DURATION = 20;   ///< milliseconds
    static constexpr std::int64_t MEDIUM_DURATION = 40;  ///< milliseconds
    static constexpr std::int64_t HEAVY_DURATION = 80;   ///< milliseconds
    static constexpr std::int32_t LIGHT_AMPLITUDE = 40;   ///< 1..255
    static constexpr std::int32_t MEDIUM_AMPLITUDE = 120; ///< 1..255
    static constexpr std::int32_t HEAVY_AMPLITUDE = 255;  ///< 1..255

    /// The smallest positive normal double.
    static constexpr double MIN_NORMAL = 2.2250738585072014e-308;
};

} // namespace GameAssets::Scripts::General
