/*
 * Runs ClipDecoder::decode on real files and checks both sides of its contract: what it refuses,
 * with which message, and what it decodes. Each test builds a SoundClip, points its file field at
 * a path relative to an assets folder and passes that folder to decode. The refusal tests read the
 * error text, and the last one reads the samples and rate. Special files are made in a temporary
 * folder, while the other tests use the project's own assets.
 */
#include "app/audio/ClipDecoder.h"

#include "engine/audio/SoundClip.h"

#include "tests/support/BrowserBuild.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

// A sound file that is not one: each plays nothing, at once, with a reason that names it.
TEST(ClipDecoderTest, SpecialAndHugeFilesAreRefusedAtOnce) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("no special files");
    const pw::test::TempFolder assets("posewise-clips");
    fs::create_directories(assets / "sounds" / "Folder.ogg");
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so the decoder has to refuse it by type.
    ASSERT_EQ(::mkfifo((assets / "sounds" / "Fifo.ogg").c_str(), 0600), 0);
    // The link has an ordinary name but leads to a device that never reaches its end, so the type
    // that counts is the target's.
    fs::create_symlink("/dev/zero", assets / "sounds" / "Zero.ogg");
    {
        std::ofstream sparse(assets / "sounds" / "Sparse.ogg", std::ios::binary);
    }
    // The stream above has created and closed the file, which resize_file needs to exist. The ull
    // suffix matters: 2 * 1024 * 1024 * 1024 is 2147483648, one more than a 32-bit int holds.
    fs::resize_file(assets / "sounds" / "Sparse.ogg", 2ull * 1024 * 1024 * 1024);
    std::ofstream(assets / "sounds" / "Text.ogg") << "not a sound";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Folder.ogg", "a folder, not a file"}, {"Fifo.ogg", "not a regular file"},
        {"Zero.ogg", "not a regular file"},     {"Sparse.ogg", "file too large"},
        {"Text.ogg", "is not an Ogg Vorbis file that can be decoded"}, {"Missing.ogg", "no such file"},
    };
    for (const auto& [name, says] : cases) {
        SCOPED_TRACE(name);
        const auto clip = pw::SoundClip::ofLength("Clip", 1.0f);
        clip->file = "sounds/" + name;
        const auto start = std::chrono::steady_clock::now();
        const pw::Result<DecodedClip> decoded = ClipDecoder::decode(*clip, assets.path());
        // Checked only after decode returns, so a decoder that blocks hangs the test here instead
        // of failing it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        ASSERT_FALSE(decoded.ok());
        EXPECT_NE(decoded.error().find("audio: [" + (assets / "sounds" / name).string() + "]"), std::string::npos)
            << decoded.error();
        EXPECT_NE(decoded.error().find(says), std::string::npos) << decoded.error();
    }
}

// A clip's file is an asset path: nothing outside the assets folder is opened.
TEST(ClipDecoderTest, AFileOutsideTheAssetsFolderIsNeverOpened) {
    for (const char* outside : {"/etc/shadow", "../../../../etc/passwd", "sounds/../../outside.ogg"}) {
        SCOPED_TRACE(outside);
        const auto clip = pw::SoundClip::ofLength("Clip", 1.0f);
        clip->file = outside;
        clip->assetPath = "sounds/Clip.json";
        const pw::Result<DecodedClip> decoded = ClipDecoder::decode(*clip, POSEWISE_ASSET_DIR);
        ASSERT_FALSE(decoded.ok());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. With assetPath set, the message names the clip's asset and quotes the file as
        // written.
        EXPECT_EQ(decoded.error().rfind("audio: [sounds/Clip.json, file \"" + std::string(outside) + "\"] ", 0), 0u)
            << decoded.error();
    }
}

TEST(ClipDecoderTest, TheShippedSoundsDecode) {
    int decodedFiles = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(POSEWISE_ASSET_DIR) / "sounds")) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        const auto clip = pw::SoundClip::ofLength("Clip", 1.0f);
        clip->file = "sounds/" + entry.path().filename().string();
        const pw::Result<DecodedClip> decoded = ClipDecoder::decode(*clip, POSEWISE_ASSET_DIR);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_GT(decoded.value().samples.size(), 1000u);
        EXPECT_EQ(decoded.value().sampleRate, 22050);
        ++decodedFiles;
    }
    // Without a minimum count, a folder with no .ogg files would pass, because the loop would
    // check nothing.
    EXPECT_GE(decodedFiles, 5);
}

} // namespace
} // namespace pw::app
