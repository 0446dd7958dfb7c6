// The program's real sound path, heard through OpenAL Soft's loopback device (no sound card): a
// headless run with --audio-out writes a WAV as long as its game time, the title's music is well
// above silence, and the switches saved through the settings menu silence the music and the
// effect of a handle press.

#include "app/ProgramMain.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
    double seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0.0; }
    double rms() const {
        double sum = 0.0;
        for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

std::uint32_t le(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// The canonical 44-byte header the program writes.
Wav readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    Wav wav;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
        le(bytes, 20, 2) != 1 || le(bytes, 34, 2) != 16 || bytes.compare(36, 4, "data") != 0)
        return wav;
    wav.channels = static_cast<int>(le(bytes, 22, 2));
    wav.rate = static_cast<int>(le(bytes, 24, 4));
    const std::size_t size = std::min<std::size_t>(le(bytes, 40, 4), bytes.size() - 44);
    for (std::size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<std::int16_t>(le(bytes, 44 + i, 2)));
    return wav;
}

// The mixer dithers its output, so a silent mix still moves by about one step of 32768.
constexpr double SILENT = 4.0;
constexpr double AUDIBLE = 200.0;

class AudioOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        // A folder of its own: two builds' runs of this test on one machine must not share it.
        folder.emplace("posewise-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        dir = folder->path();
    }
    void TearDown() override {
        folder.reset();
        pw::Log::setEcho(true);
    }

    /// Runs the program headless on `script` in the data folder `data`; the WAV when `record`.
    int run(const std::string& data, const std::string& script, bool record = false) {
        const fs::path file = dir / (data + ".replay");
        std::ofstream(file) << script;
        std::vector<std::string> args{"--headless", "--assets", POSEWISE_ASSET_DIR, "--data-dir", (dir / data).string(),
                                      "--replay", file.string()};
        if (record) args.insert(args.end(), {"--audio-out", (dir / "out.wav").string()});
        std::vector<const char*> argv{"posewise"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        std::ostringstream out;
        std::ostringstream err;
        const int code = runMain(argv, out, err);
        if (code != 0) ADD_FAILURE() << err.str();
        return code;
    }
    Wav recorded() const { return readWav(dir / "out.wav"); }

    /// Through the menu on the title: open it, then tap the named switches.
    static std::string switchesOff(const std::vector<std::string>& buttons) {
        // The menu wires its button before its first frame, so the first tap waits for that.
        std::string script = "wait 2\ntap BtnSettings\nwait 0.5s\n";
        for (const std::string& b : buttons) script += "tap " + b + "\nwait 2\n";
        return script;
    }

    std::optional<pw::test::TempFolder> folder;
    fs::path dir;
};

const std::string PRESS_A_HANDLE = "tap BtnTapToPlay\nwait 4s\npress \"Drag Control LeftHand\"\nwait 12\nrelease\nwait 0.5s\n";

TEST_F(AudioOutTest, TitleMusicIsHeardAndTheFileIsAsLongAsTheGameTime) {
    ASSERT_EQ(run("fresh", "wait 3s\n", true), 0);
    const Wav wav = recorded();
    ASSERT_EQ(wav.channels, 2);
    EXPECT_NEAR(wav.seconds(), 3.0, 1.0 / 120.0);
    EXPECT_GT(wav.rms(), AUDIBLE);
}

TEST_F(AudioOutTest, MusicSavedOffKeepsTheTitleSilent) {
    ASSERT_EQ(run("quiet", switchesOff({"BtnMusic"})), 0);
    ASSERT_EQ(run("quiet", "wait 3s\n", true), 0);
    const Wav wav = recorded();
    EXPECT_NEAR(wav.seconds(), 3.0, 1.0 / 120.0);
    EXPECT_LT(wav.rms(), SILENT);
}

TEST_F(AudioOutTest, AHandlePressIsHeardOnlyWithSoundOn) {
    ASSERT_EQ(run("effects", switchesOff({"BtnMusic"})), 0);
    ASSERT_EQ(run("effects", PRESS_A_HANDLE, true), 0);
    EXPECT_GT(recorded().rms(), 10.0 * SILENT) << "the press and release effects, with music off";

    ASSERT_EQ(run("silent", switchesOff({"BtnMusic", "BtnSound"})), 0);
    ASSERT_EQ(run("silent", PRESS_A_HANDLE, true), 0);
    EXPECT_LT(recorded().rms(), SILENT);
}

// A cut: a one-sample step far above the steps around it (a wave stopped mid-swing), or a 1 ms
// block at -20 dBFS or louder after which the sound is 15 dB quieter for the next 20 ms.
std::vector<std::string> cutsIn(const Wav& wav) {
    std::vector<std::string> cuts;
    const auto left = [&](std::size_t i) { return static_cast<int>(wav.samples[2 * i]); };
    const std::size_t frames = wav.samples.size() / 2;
    const auto at = [&](std::size_t frame) { return std::to_string(static_cast<double>(frame) / wav.rate) + " s"; };
    constexpr std::size_t AROUND = 20;
    for (std::size_t i = AROUND + 1; i + AROUND < frames; ++i) {
        const int step = std::abs(left(i) - left(i - 1));
        int near = 0;
        for (std::size_t j = i - AROUND; j < i + AROUND; ++j)
            if (j != i) near = std::max(near, std::abs(left(j) - left(j - 1)));
        if (step > 4 * near + 300) cuts.push_back("a step of " + std::to_string(step) + " at " + at(i));
    }
    const std::size_t block = static_cast<std::size_t>(wav.rate / 1000);
    std::vector<double> rms;
    for (std::size_t b = 0; (b + 1) * block <= frames; ++b) {
        double sum = 0.0;
        for (std::size_t i = b * block; i < (b + 1) * block; ++i) sum += static_cast<double>(left(i)) * left(i);
        rms.push_back(std::sqrt(sum / static_cast<double>(block)));
    }
    const double loud = 32768.0 * std::pow(10.0, -20.0 / 20.0);
    const double quieter = std::pow(10.0, -15.0 / 20.0);
    for (std::size_t b = 0; b + 21 < rms.size(); ++b) {
        if (rms[b] < loud) continue;
        if (*std::max_element(rms.begin() + static_cast<std::ptrdiff_t>(b) + 1, rms.begin() + static_cast<std::ptrdiff_t>(b) + 21) <
            rms[b] * quieter)
            cuts.push_back("a drop after " + at(b * block));
    }
    return cuts;
}

// Every level change destroys the sources that are still sounding; each must fade, not click.
TEST_F(AudioOutTest, FifteenLevelsPlayWithoutACut) {
    const fs::path wav = dir / "out.wav";
    const std::vector<std::string> args{"--headless", "--assets", POSEWISE_ASSET_DIR, "--data-dir", (dir / "all").string(),
                                        "--autoplay", "--levels", "15", "--audio-out", wav.string()};
    std::vector<const char*> argv{"posewise"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    ASSERT_EQ(runMain(argv, out, err), 0) << err.str();
    ASSERT_NE(out.str().find("level 15: "), std::string::npos) << out.str();
    const Wav recording = recorded();
    ASSERT_GT(recording.seconds(), 60.0);
    EXPECT_GT(recording.rms(), AUDIBLE);
    const std::vector<std::string> cuts = cutsIn(recording);
    EXPECT_TRUE(cuts.empty()) << cuts.size() << " cuts, the first " << cuts.front();
}

// A restart with music saved off keeps the title silent; switching it on is heard at once.
TEST_F(AudioOutTest, MusicSwitchedOnAfterAMusicOffStartIsHeardAtOnce) {
    ASSERT_EQ(run("later", switchesOff({"BtnMusic"})), 0);
    ASSERT_EQ(run("later", switchesOff({"BtnMusic"}) + "wait 2s\n", true), 0);
    Wav wav = recorded();
    const std::size_t oneSecond = static_cast<std::size_t>(wav.rate) * 2;
    ASSERT_GT(wav.samples.size(), 2 * oneSecond);
    Wav before = wav;
    before.samples.assign(wav.samples.begin(), wav.samples.begin() + static_cast<std::ptrdiff_t>(oneSecond / 4));
    Wav after = wav;
    after.samples.assign(wav.samples.end() - static_cast<std::ptrdiff_t>(oneSecond), wav.samples.end());
    EXPECT_LT(before.rms(), SILENT) << "music off at the start";
    EXPECT_GT(after.rms(), AUDIBLE) << "the music plays once switched on, without a scene load";
}

TEST_F(AudioOutTest, AFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
    const std::string target = (dir / "missing" / "out.wav").string();
    const std::vector<const char*> argv{"posewise", "--headless", "--assets", POSEWISE_ASSET_DIR, "--frames", "12", "--data-dir", dir.c_str(),
                                        "--audio-out", target.c_str()};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runMain(argv, out, err), 1);
    EXPECT_EQ(err.str(), "posewise: cannot write the sound file " + target + "\n");
}

} // namespace
} // namespace pw::app
