/*
 * Checks PrefsStore over a backend held in memory, so no disk takes part. Changes show in the
 * store at once, while the backend gets them with flush(), with the store's destruction or when
 * open() moves to another backend. The test shares the backend with its stores and so can look at
 * what was saved after a store is gone.
 */
#include "engine/core/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryPrefsBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace pw {
namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }
    std::shared_ptr<MemoryPrefsBackend> backend = std::make_shared<MemoryPrefsBackend>();
};

TEST_F(PrefsStoreTest, MissingKeysReadEmptyAndChangesShowAtOnce) {
    PrefsStore store(backend);
    EXPECT_EQ(store.get("UserSaveData"), "");
    EXPECT_FALSE(store.has("UserSaveData"));
    store.set("UserSaveData", "x");
    store.set("transform", "y");
    EXPECT_EQ(store.get("UserSaveData"), "x");
    store.remove("UserSaveData");
    EXPECT_FALSE(store.has("UserSaveData"));
    EXPECT_TRUE(store.has("transform"));
    store.deleteAll();
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PrefsStoreTest, ChangesReachTheBackendOnlyWhenFlushed) {
    PrefsStore store(backend);
    store.set("a", "1");
    EXPECT_TRUE(backend->stored().empty());
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(backend->stored().at("a"), "1");
    EXPECT_EQ(backend->saveCount(), 1u);

    // Nothing changed: nothing written. Setting the same value is no change either.
    store.set("a", "1");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(backend->saveCount(), 1u);

    store.deleteAll();
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(backend->stored().empty());
}

TEST_F(PrefsStoreTest, ARestartReadsWhatWasFlushedAndUnsavedChangesAreFlushedAtTheEnd) {
    {
        PrefsStore store(backend);
        store.set("a", "1");
        EXPECT_TRUE(store.hasUnsavedChanges());
    }
    PrefsStore restarted(backend);
    EXPECT_EQ(restarted.get("a"), "1");

    PrefsStore other;
    other.set("b", "2");
    other.open(backend);  // the in-memory entries went to the old backend first
    EXPECT_EQ(other.get("a"), "1");
    // open() replaces the entries and does not merge them, so "b" is gone from this store.
    EXPECT_FALSE(other.has("b"));
}

TEST_F(PrefsStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueKept) {
    PrefsStore store(backend);
    store.set("k", "old");
    // A byte that starts nothing, an overlong slash, half of a surrogate pair and a character cut
    // short.
    for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "abc\xe2\x82"}) {
        store.set("k", bad);
        EXPECT_EQ(store.get("k"), "old") << bad;
    }
    store.set("\xff", "v");
    EXPECT_EQ(store.entries().size(), 1u);
    // Four refused values and one refused key make five log lines.
    EXPECT_EQ(Log::count("prefs: ["), 5u);
    store.set("k", "Größe ✓ 𝄞");
    EXPECT_EQ(store.get("k"), "Größe ✓ 𝄞");
}

} // namespace
} // namespace pw
