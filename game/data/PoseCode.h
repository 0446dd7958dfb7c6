#pragma once
// The short text a pose travels as: at most 64 characters of the URL-safe base-64 alphabet, with a
// version, its own length and a checksum, the moved ends on a 4 cm grid, and the name and request
// in a 6-bit letter set. docs/FORMATS.md ("Pose codes") gives the layout. Reading refuses every
// damaged or foreign code with one line and never half-reads one.

#include "engine/core/Result.h"
#include "game/data/SharedPose.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace GameAssets::Scripts::GameModel {

class PoseCode {
public:
    /// The version this game writes and the only one it reads.
    static constexpr int VERSION = 1;
    static constexpr std::size_t MOST_CHARACTERS = 64;
    /// Metres between two places a code can tell apart: under a finger's width on a phone's view
    /// of the stage, and well inside what the finish bar forgives.
    static constexpr float GRID = 0.04f;
    /// The stage's extent in grid steps: x from -60 to 60 (2.4 m either side), y from -20 to 100.
    static constexpr int X_LEAST = -60;
    static constexpr int X_MOST = 60;
    static constexpr int Y_LEAST = -20;
    static constexpr int Y_MOST = 100;
    /// Letters, in the code's letter set (capitals count once). Both at their longest do not fit
    /// one code: the writer says by how much a pose's texts are over.
    static constexpr std::size_t NAME_MOST = 20;
    static constexpr std::size_t REQUEST_MOST = 40;

    /// The code, or one line saying why this pose has none (an end off the stage, a letter the set
    /// lacks, an empty or too long text, no end moved, too much text for 64 characters).
    static pw::Result<std::string> Write(const SharedPose& pose);
    /// The pose, on the grid, or one line beginning "pose code: " that names what is wrong.
    static pw::Result<SharedPose> Read(std::string_view code);
    /// The pose as a code carries it: every end moved to its nearest grid point.
    static SharedPose Quantised(const SharedPose& pose);
    /// Whether a code's letter set holds this character (the studio's text field refuses others).
    static bool CarriesCharacter(char c);
};

} // namespace GameAssets::Scripts::GameModel
