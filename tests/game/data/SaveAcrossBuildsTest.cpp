// A save written by one build of the game reads in the other: tests/data/saves/ holds one record
// stored by the desktop program and one stored by the browser program, each with its plain text,
// both with the shipped encryption settings. Both builds run these tests over both files.
//
// The files were made by the disabled writer below, once in each build, run with
//   --gtest_also_run_disabled_tests --gtest_filter=SaveAcrossBuildsTest.DISABLED_WriteThisBuildsSave
// desktop: build/default/tests/posewise_game_tests <those flags>
// browser: NODE_PATH=/usr/share/nodejs node --no-experimental-fetch build/web/tests/posewise_game_tests.js <those flags>
// (the browser's test programs see the real file system under node).

#include "game/data/SaveEncryption.h"
#include "game/data/UserDataSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using GameAssets::Scripts::GameManager::SaveEncryption;
using GameAssets::Scripts::GameModel::Highscore;
using GameAssets::Scripts::GameModel::UserDataSave;

const std::string SAVES_DIR = std::string(POSEWISE_TEST_DATA_DIR) + "/saves/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each build writes a record of its own, so that neither file could be the other's copy.
UserDataSave thisBuildsRecord() {
    UserDataSave record;
#ifdef __EMSCRIPTEN__
    record.level = 12;
    record.diamond = 7.0f;
    record.money = 98765.5f;
    record.death = 41.0f;
    record.hours = 3.0f;
    record.minutes = 58.0f;
    record.seconds = 2.0f;
    record.sound = false;
    record.music = true;
    record.highscores = {Highscore("Browser player", "03:58:02", "41", "12"),
                         Highscore("\xE3\x81\x82\xE3\x81\x84", "00:10:00", "0", "1")};
#else
    record.level = 7;
    record.diamond = 42.5f;
    record.money = 1234.25f;
    record.death = 3.0f;
    record.hours = 1.0f;
    record.minutes = 5.0f;
    record.seconds = 30.0f;
    record.sound = true;
    record.vibration = true;
    record.removedAds = true;
    record.highscores = {Highscore("Zo\xC3\xAB \xE5\x8B\x87\xE8\x80\x85", "01:05:30", "3", "7")};
#endif
    return record;
}

std::string thisBuildsName() {
#ifdef __EMSCRIPTEN__
    return "web-written";
#else
    return "desktop-written";
#endif
}

TEST(SaveAcrossBuildsTest, EachBuildReadsTheSavesOfBoth) {
    const SaveEncryption encryption;
    for (const std::string name : {"desktop-written", "web-written"}) {
        const std::string stored = readFile(SAVES_DIR + name + ".txt");
        const std::string plain = readFile(SAVES_DIR + name + ".json");
        ASSERT_FALSE(stored.empty()) << SAVES_DIR << name << ".txt is missing";
        ASSERT_FALSE(plain.empty()) << SAVES_DIR << name << ".json is missing";

        auto decrypted = encryption.Decrypt(stored);
        ASSERT_TRUE(decrypted.ok()) << name << ": " << decrypted.error();
        EXPECT_EQ(*decrypted, plain) << name;
        auto record = UserDataSave::FromJsonText(*decrypted, nullptr);
        ASSERT_TRUE(record.ok()) << name << ": " << record.error();
        EXPECT_GT(record->level, 0) << name;
        EXPECT_FALSE(record->highscores.empty()) << name;

        // The cipher is deterministic under fixed settings: this build stores the same text.
        auto reencrypted = encryption.Encrypt(plain);
        ASSERT_TRUE(reencrypted.ok()) << reencrypted.error();
        EXPECT_EQ(*reencrypted, stored) << name;
    }
}

TEST(SaveAcrossBuildsTest, DISABLED_WriteThisBuildsSave) {
    const std::string plain = thisBuildsRecord().ToJsonText();
    auto stored = SaveEncryption().Encrypt(plain);
    ASSERT_TRUE(stored.ok()) << stored.error();
    std::ofstream(SAVES_DIR + thisBuildsName() + ".txt", std::ios::binary) << *stored;
    std::ofstream(SAVES_DIR + thisBuildsName() + ".json", std::ios::binary) << plain;
    EXPECT_EQ(readFile(SAVES_DIR + thisBuildsName() + ".txt"), *stored) << "could not write into " << SAVES_DIR;
}

} // namespace
