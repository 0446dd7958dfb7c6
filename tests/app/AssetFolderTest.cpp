/*
 * Checks the order in which AssetFolder::find looks for the assets and what it reports when there
 * are none. Fixture tests build a small install tree under a temporary prefix and pass its program
 * folder in, so the result does not depend on where the test binary runs. A given folder is the
 * only one considered; otherwise prefix/share/posewise comes before the assets folder beside the
 * program. A folder counts only when it holds a scenes folder.
 */
#include "app/AssetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

// As the messages quote a folder. Appended, not added: GCC 12 warns falsely on "'" + temporary.
std::string quoted(const fs::path& folder) { return std::string("'").append(folder.string()).append("'"); }

/// A prefix of its own per test: prefix/games for the program, assets made where a case wants them.
class AssetFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and the pattern holds
        // the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "posewise-assetfolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
        fs::create_directories(program());
    }
    void TearDown() override { fs::remove_all(prefix); }

    fs::path program() const { return prefix / "games"; }
    static fs::path withScenes(const fs::path& folder) {
        fs::create_directories(folder / "scenes");
        return folder;
    }

    fs::path prefix;
};

TEST_F(AssetFolderTest, InstalledLayoutComesBeforeTheBuildFolderLink) {
    // With the build folder alone, that one is found; once the installed folder exists too, the
    // same call returns the installed one. This checks both the fallback and the order.
    const fs::path build = withScenes(program() / "assets");
    EXPECT_EQ(AssetFolder::find(std::nullopt, program()).value(), build);
    const fs::path installed = withScenes(prefix / "share" / "posewise");
    EXPECT_EQ(AssetFolder::find(std::nullopt, program()).value(), installed);
}

TEST_F(AssetFolderTest, AMovedTreeFindsItsAssetsAtTheNewPlace) {
    withScenes(prefix / "share" / "posewise");
    const fs::path moved = prefix.parent_path() / (prefix.filename().string() + "-moved");
    fs::rename(prefix, moved);
    const pw::Result<fs::path> found = AssetFolder::find(std::nullopt, moved / "games");
    // Moved back before any assertion: a failing ASSERT_TRUE leaves the test at once, and TearDown
    // removes only the old prefix, so the moved tree would stay behind.
    fs::rename(moved, prefix);
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(found.value(), moved / "share" / "posewise");
}

TEST_F(AssetFolderTest, TheGivenFolderWinsAndMustHoldAssets) {
    withScenes(prefix / "share" / "posewise");
    const fs::path mine = withScenes(prefix / "mine");
    EXPECT_EQ(AssetFolder::find(mine, program()).value(), mine);

    // A folder without scenes is not taken, even though the installed assets are there.
    fs::create_directories(prefix / "empty");
    const pw::Result<fs::path> empty = AssetFolder::find(prefix / "empty", program());
    ASSERT_FALSE(empty.ok());
    EXPECT_NE(empty.error().find(quoted(prefix / "empty")), std::string::npos) << empty.error();
    EXPECT_NE(empty.error().find("--assets"), std::string::npos) << empty.error();
    EXPECT_FALSE(AssetFolder::find(prefix / "missing", program()).ok());
}

TEST_F(AssetFolderTest, WithoutAssetsOneLineNamesEveryPlaceLookedAt) {
    // Files in the way are not folders of assets.
    fs::create_directories(prefix / "share" / "posewise");
    // A plain file named scenes: a search that asked only whether the path exists would accept
    // this folder.
    std::FILE* file = std::fopen((prefix / "share" / "posewise" / "scenes").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    const pw::Result<fs::path> found = AssetFolder::find(std::nullopt, program());
    ASSERT_FALSE(found.ok());
    const std::string& message = found.error();
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find(quoted(prefix / "share" / "posewise")), std::string::npos) << message;
    EXPECT_NE(message.find(quoted(program() / "assets")), std::string::npos) << message;
    EXPECT_NE(message.find("--assets DIR"), std::string::npos) << message;
}

TEST(AssetFolder, ProgramFolderIsTheRunningProgramsOwn) {
    const fs::path folder = AssetFolder::programFolder("ignored");
    // The folder is recognised by the test binary lying in it, so renaming the binary means
    // changing this name too.
    EXPECT_TRUE(fs::exists(folder / "posewise_app_tests")) << folder;
}

} // namespace
} // namespace pw::app
