/*
 * Runs the file backend of the preferences against real folders on disk, mostly through a
 * PrefsStore. Tests save with one store and read back with a new one on the same folder, so what
 * they see has passed through the file and not through memory. FlakyFileSystem stands between
 * backend and disk where one step has to fail, and the log is counted to pin how a trouble is
 * reported. Leftover temporaries are removed at open and only under the folder's lock, so a test
 * of the removal takes the lock first.
 */
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/FolderLock.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PosixFileSystem.h"
#include "engine/core/PrefsStore.h"

#include "tests/support/TempFolder.h"

#include "tests/support/BrowserBuild.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace pw {
namespace {

namespace fs = std::filesystem;

// The machine's file system, with one chosen step failing the way a full disk or a crash would.
class FlakyFileSystem final : public FileSystem {
public:
    // Replace fails the rename alone, so the backend can still remove its temporary.
    // ReplaceAndCleanUp fails the removal too, which leaves the temporary in the folder as a
    // killed process would.
    enum class Step { None, Write, Replace, ReplaceAndCleanUp, SyncFolder };
    Step failing = Step::None;

    FileError makeFolders(const fs::path& folder) override { return real().makeFolders(folder); }
    FileError readFile(const fs::path& file, std::string& contents, bool& missing) override {
        return real().readFile(file, contents, missing);
    }
    // The result of the half write is dropped, as the call reports its own error whatever
    // happened. A document of 41 bytes leaves 20 on disk, so the backend has a real broken file to
    // clean up.
    FileError writeNewFile(const fs::path& file, std::string_view contents) override {
        if (failing != Step::Write) return real().writeNewFile(file, contents);
        // A full disk: part of the file is written before the error.
        real().writeNewFile(file, contents.substr(0, contents.size() / 2));
        return "No space left on device";
    }
    FileError replaceFile(const fs::path& from, const fs::path& to) override {
        if (failing == Step::Replace || failing == Step::ReplaceAndCleanUp) return "Input/output error";
        return real().replaceFile(from, to);
    }
    FileError renameNew(const fs::path& from, const fs::path& to) override { return real().renameNew(from, to); }
    FileError syncFolder(const fs::path& folder) override {
        if (failing == Step::SyncFolder) return "Input/output error";
        return real().syncFolder(folder);
    }
    FileError removeFile(const fs::path& file) override {
        // The process died before it could clean up after itself.
        if (failing == Step::ReplaceAndCleanUp) return "Input/output error";
        return real().removeFile(file);
    }
    bool exists(const fs::path& path) override { return real().exists(path); }
    std::vector<std::string> list(const fs::path& folder) override { return real().list(folder); }

private:
    static FileSystem& real() { return PosixFileSystem::instance(); }
};

// Reads in binary so that comparisons are byte for byte. A missing file gives an empty text too,
// so a caller that must tell the two apart has to check for the file itself.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Gives a test its own folder path and an empty log. The path lies two levels below the temporary
// root and is only composed, not created: a save has to make both levels, and a test that plants a
// file calls create_directories or savedA first.
class FilePrefsBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        _temp = std::make_unique<pw::test::TempFolder>("posewise-prefs");
        _root = _temp->path();
        folder = _root / "share" / "posewise";
        Log::clear();
    }
    void TearDown() override { _temp.reset(); }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& name : folderEntries()) {
            if (name.rfind(prefix, 0) == 0) found.push_back(name);
        }
        return found;
    }
    // Seeds the folder with a good file of two entries. The store is gone on return, so "A" lives
    // on in the file alone. EXPECT is used since gtest's ASSERT macros do not compile in a
    // function that returns a value.
    PrefsEntries savedA() {
        PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
        store.set("UserSaveData", "A");
        store.set("transform", "{\"items\": []}");
        EXPECT_TRUE(store.flush());
        return store.entries();
    }

    // The lock lasts as long as the returned object, so a caller has to keep it in a named
    // variable; a dropped result would release it at once. Failure throws because ASSERT cannot be
    // used here.
    FolderLock takeLock() {
        FolderLock::Refusal refusal{};
        std::string why;
        std::optional<FolderLock> lock = FolderLock::take(folder, "test.lock", refusal, why);
        if (!lock) throw std::runtime_error("the test's folder lock: " + why);
        return std::move(*lock);
    }

    std::unique_ptr<pw::test::TempFolder> _temp;
    fs::path _root;
    fs::path folder;
};

TEST_F(FilePrefsBackendTest, RoundTripsEveryTextThroughTheFile) {
    {
        // The inner block ends this store first, so the one below can learn the entries only from
        // the file.
        PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
        store.set("UserSaveData", "base64/+==");
        store.set("quotes \"and\" \\ slashes", "line\nbreak\ttab");
        store.set("unicode", "Größe ✓ 𝄞");
        store.set("empty", "");
        ASSERT_TRUE(store.flush());
    }
    PrefsStore reopened(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(reopened.get("UserSaveData"), "base64/+==");
    EXPECT_EQ(reopened.get("quotes \"and\" \\ slashes"), "line\nbreak\ttab");
    EXPECT_EQ(reopened.get("unicode"), "Größe ✓ 𝄞");
    // has() is asked and not get(), because a missing key reads as an empty text too.
    EXPECT_TRUE(reopened.has("empty"));

    // The file is one JSON object of texts, and nothing else is left in the folder.
    const auto document = nlohmann::json::parse(contentsOf(folder / "prefs.json"));
    ASSERT_TRUE(document.is_object());
    EXPECT_EQ(document.size(), 4u);
    EXPECT_EQ(document.at("unicode"), "Größe ✓ 𝄞");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilePrefsBackendTest, FolderAndParentsAreOwnerOnlyAndFileIsReadWriteByOwner) {
    savedA();
    // Equality covers all permission bits: the folders must be exactly 0700 and the file 0600, so
    // one stray group or other bit fails the test.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / "prefs.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilePrefsBackendTest, ReplacingAFileOfLooserModeLeavesAnOwnerOnlyFile) {
    savedA();
    // A save that wrote into the existing file would leave this 0777 in place; a new file renamed
    // over it brings its own mode.
    fs::permissions(folder / "prefs.json", fs::perms::all);
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    store.set("UserSaveData", "B");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fs::status(folder / "prefs.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FilePrefsBackendTest, FailedSaveKeepsThePreviousFileAndLogsOneLine) {
    using Step = FlakyFileSystem::Step;
    // Write fails with half a temporary on disk, Replace with a whole one; either way the backend
    // has to remove it.
    for (Step step : {Step::Write, Step::Replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Removes the folder as well, so that each round begins without the "B" saved at the end
        // of the round before.
        fs::remove_all(_root);
        savedA();
        const std::string before = contentsOf(folder / "prefs.json");
        Log::clear();

        // Declared before the store because the backend keeps using it: it must outlive the store,
        // which flushes unsaved changes when it is destroyed.
        FlakyFileSystem flaky;
        flaky.failing = step;
        PrefsStore store(std::make_shared<FilePrefsBackend>(folder, flaky));
        store.set("UserSaveData", "B");
        EXPECT_FALSE(store.flush());

        EXPECT_EQ(contentsOf(folder / "prefs.json"), before);
        EXPECT_EQ(folderEntries(), std::vector<std::string>{"prefs.json"});  // no half-written file left
        EXPECT_EQ(Log::count("could not save"), 1u);
        EXPECT_EQ(Log::count("prefs: [" + (folder / "prefs.json").string() + "] could not save: "), 1u);

        // The change stays in memory and goes out with the next flush that works.
        EXPECT_EQ(store.get("UserSaveData"), "B");
        // The backend refers to this same object, so the change takes effect at its next call.
        flaky.failing = Step::None;
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(PrefsStore(std::make_shared<FilePrefsBackend>(folder)).get("UserSaveData"), "B");
    }
}

TEST_F(FilePrefsBackendTest, CrashBetweenWriteAndRenameLeavesPreviousFileAndTheTemporaryIsCleanedUp) {
    savedA();
    const std::string before = contentsOf(folder / "prefs.json");
    FlakyFileSystem crashing;
    crashing.failing = FlakyFileSystem::Step::ReplaceAndCleanUp;
    EXPECT_FALSE(FilePrefsBackend(folder, crashing).save({{"UserSaveData", "B"}}));
    ASSERT_EQ(entriesStartingWith("prefs.json.tmp-").size(), 1u);
    EXPECT_EQ(contentsOf(folder / "prefs.json"), before);

    Log::clear();
    const FolderLock lock = takeLock();
    PrefsStore next(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(next.get("UserSaveData"), "A");
    EXPECT_TRUE(entriesStartingWith("prefs.json.tmp-").empty());
    EXPECT_EQ(Log::count("removed a temporary file left by an earlier run"), 1u);
}

TEST_F(FilePrefsBackendTest, StaleTemporaryIsIgnoredAndRemovedAtOpen) {
    savedA();
    writeFile(folder / "prefs.json.tmp-0123456789abcdef", "{\"UserSaveData\": \"from a crash\"");
    const FolderLock lock = takeLock();
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(store.get("UserSaveData"), "A");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"prefs.json", "test.lock"}));
}

// Without the folder's lock the temporary may be another process's, between its write and its rename.
TEST_F(FilePrefsBackendTest, ATemporaryStaysWhenTheFolderIsNotLocked) {
    savedA();
    // This one is complete JSON, as another process would have it just before its rename, so its
    // contents give no reason to delete it.
    writeFile(folder / "prefs.json.tmp-0123456789abcdef", "{\"UserSaveData\": \"being written\"}");
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(store.get("UserSaveData"), "A");
    EXPECT_EQ(entriesStartingWith("prefs.json.tmp-").size(), 1u);
}

TEST_F(FilePrefsBackendTest, TheLockIsOneHolderAtATimeAndGoesWithItsHolder) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("the browser's file system has no locks; its page holds one of its own");
    fs::create_directories(folder);
    FolderLock::Refusal refusal{};
    std::string why;
    {
        const FolderLock first = takeLock();
        EXPECT_TRUE(FolderLock::held(folder));
        // A second descriptor conflicts as a second process would.
        EXPECT_FALSE(FolderLock::take(folder, "test.lock", refusal, why));
        EXPECT_EQ(refusal, FolderLock::Refusal::InUse) << why;
    }
    EXPECT_FALSE(FolderLock::held(folder));
    // The lock taken here lives in an unnamed optional and ends with the statement, so it does not
    // stand in the way of the attempt on the link further down. The lock file itself stays, which
    // lets stat find it.
    EXPECT_TRUE(FolderLock::take(folder, "test.lock", refusal, why)) << why;
    struct stat info {};
    ASSERT_EQ(::stat((folder / "test.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A link in place of the lock file is not followed.
    fs::remove(folder / "test.lock");
    // The link points to nothing. An open that followed it and created the file would make
    // "elsewhere", which is what the last check looks for. Nobody holds a lock now, so the refusal
    // must be Failed and not InUse.
    fs::create_symlink(_root / "elsewhere", folder / "test.lock");
    EXPECT_FALSE(FolderLock::take(folder, "test.lock", refusal, why));
    EXPECT_EQ(refusal, FolderLock::Refusal::Failed);
    EXPECT_FALSE(fs::exists(_root / "elsewhere"));
}

// What the next start would refuse to read is never written: the file on disk stays as it was.
TEST_F(FilePrefsBackendTest, ASaveLargerThanALoadReadsIsRefused) {
    savedA();
    const std::string before = contentsOf(folder / "prefs.json");
    // The text alone is 20 bytes under the limit; the key, quotes, braces and spacing around it
    // take the document over. The size must thus be judged on the finished JSON, not on the
    // values. The text further down leaves 100 bytes for the same wrapping and fits.
    const std::string large(FilePrefsBackend::LARGEST_FILE - 20, 'x');
    EXPECT_FALSE(FilePrefsBackend(folder).save({{"UserSaveData", large}}));
    EXPECT_EQ(contentsOf(folder / "prefs.json"), before);
    EXPECT_EQ(Log::count("more than the 16777216 a start reads back"), 1u);
    EXPECT_TRUE(entriesStartingWith("prefs.json.tmp-").empty());
    const std::string fits(FilePrefsBackend::LARGEST_FILE - 100, 'x');
    ASSERT_TRUE(FilePrefsBackend(folder).save({{"UserSaveData", fits}}));
    EXPECT_EQ(FilePrefsBackend(folder).load().at("UserSaveData"), fits);
}

TEST_F(FilePrefsBackendTest, FolderThatCannotBeFlushedStillCountsAsSavedWithAWarning) {
    FlakyFileSystem flaky;
    // The folder is flushed after the rename, so the new file is already in place when this step
    // fails. A false result would claim a loss that did not happen.
    flaky.failing = FlakyFileSystem::Step::SyncFolder;
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder, flaky));
    store.set("k", "v");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(Log::count("saved, but the folder could not be flushed"), 1u);
    EXPECT_EQ(PrefsStore(std::make_shared<FilePrefsBackend>(folder)).get("k"), "v");
}

TEST_F(FilePrefsBackendTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The cases break at different depths: the text is no JSON, is JSON but no object, or is an
    // object with a value that is not a text. In none of them does a single entry read, so the
    // store must come out empty.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"truncated", "{\"UserSaveData\": \"abc"},
        {"not json", "this is not a preferences file"},
        {"empty file", ""},
        {"a list", "[\"a\", \"b\"]"},
        {"a number value", "{\"level\": 3}"},
        {"a nested object", "{\"a\": {\"b\": \"c\"}}"},
        {"invalid UTF-8", "{\"a\": \"\xff\xfe\"}"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        // A file kept aside in an earlier round would make the count of kept files below wrong.
        fs::remove_all(_root);
        fs::create_directories(folder);
        writeFile(folder / "prefs.json", text);
        Log::clear();

        PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::count("prefs: [" + (folder / "prefs.json").string() + "] could not read: "), 1u);

        const auto kept = entriesStartingWith("prefs.json.unreadable-");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(contentsOf(folder / kept[0]), text);
        EXPECT_TRUE(Log::contains("kept as " + kept[0]));
        EXPECT_FALSE(fs::exists(folder / "prefs.json"));

        // The game goes on: the next save makes a fresh file beside the kept one.
        store.set("k", "v");
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(PrefsStore(std::make_shared<FilePrefsBackend>(folder)).get("k"), "v");
    }
}

// One bad value does not cost the player the other entries: they are kept, and the file as it was
// is kept aside for the bad one.
TEST_F(FilePrefsBackendTest, ABadValueInOneKeyKeepsTheOtherEntries) {
    fs::create_directories(folder);
    const std::string text = R"({"UserSaveData": "record", "volume": 3, "transform": "pose"})";
    writeFile(folder / "prefs.json", text);
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(store.entries(), (PrefsEntries{{"UserSaveData", "record"}, {"transform", "pose"}}));
    const auto kept = entriesStartingWith("prefs.json.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(contentsOf(folder / kept[0]), text);
    EXPECT_EQ(Log::count("could not read: the value of \"volume\" is not a text; kept as " + kept[0] +
                         "; going on with the 2 entries that read"), 1u);
    store.set("k", "v");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(PrefsStore(std::make_shared<FilePrefsBackend>(folder)).get("UserSaveData"), "record");
}

// A key written twice reads as its last text; the earlier one stays in the file kept aside.
TEST_F(FilePrefsBackendTest, ADuplicateKeyKeepsTheDroppedTextAside) {
    fs::create_directories(folder);
    // Every value here is a good text, so the repeated key alone has to be the cause of the file
    // kept aside.
    const std::string text = R"({"UserSaveData": "earlier", "k": "v", "UserSaveData": "later"})";
    writeFile(folder / "prefs.json", text);
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_EQ(store.entries(), (PrefsEntries{{"UserSaveData", "later"}, {"k", "v"}}));
    const auto kept = entriesStartingWith("prefs.json.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(contentsOf(folder / kept[0]), text);
    EXPECT_EQ(Log::count("could not read: \"UserSaveData\" appears twice; the last one is used; kept as "), 1u);
}

// A FIFO in place of the file would block the start for ever; it is refused at once instead.
TEST_F(FilePrefsBackendTest, AFifoInPlaceOfTheFileDoesNotBlockTheStart) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("no special files");
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "prefs.json").c_str(), 0600), 0);
    PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(Log::count("prefs: [" + (folder / "prefs.json").string() + "] could not read: not a regular file"), 1u);
    store.set("k", "v");
    EXPECT_TRUE(store.flush());
    // This can read "v" only if a regular file now stands where the FIFO was.
    EXPECT_EQ(PrefsStore(std::make_shared<FilePrefsBackend>(folder)).get("k"), "v");
}

TEST_F(FilePrefsBackendTest, AnEarlierKeptFileIsNeverOverwritten) {
    fs::create_directories(folder);
    // The rounds follow within moments, so names built from a coarse clock alone would clash.
    // Opening the store is what moves each broken file aside.
    for (const char* text : {"first broken", "second broken", "third broken"}) {
        writeFile(folder / "prefs.json", text);
        PrefsStore store(std::make_shared<FilePrefsBackend>(folder));
    }
    const auto kept = entriesStartingWith("prefs.json.unreadable-");
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> texts;
    for (const std::string& name : kept) texts.push_back(contentsOf(folder / name));
    // The names come sorted, but nothing ties their order to the order of the rounds, so the texts
    // are sorted before they are compared.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"first broken", "second broken", "third broken"}));
}

TEST(DataFolderTest, FollowsTheBaseDirectoryRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute base folder wins and gets the name appended. An empty or relative one counts as
    // unset, and the path falls back to .local/share under the home folder.
    const Case cases[] = {
        {"/data", "/home/p", "/data/posewise"},
        {"", "/home/p", "/home/p/.local/share/posewise"},
        {"relative/data", "/home/p", "/home/p/.local/share/posewise"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFolder::fromVariables("posewise", c.xdg, c.home), fs::path(c.expected)) << c.xdg;
    EXPECT_EQ(DataFolder::resolve("posewise", fs::path("/given/dir")), fs::path("/given/dir"));
}

} // namespace
} // namespace pw
