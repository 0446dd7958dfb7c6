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
using GameAssets::Scripts::GameModel::UserDataSave;

const std::string SAVES_DIR = std::string(POSEWISE_TEST_DATA_DIR) + "/saves/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each build stores a record of its own, so that neither file could be the other's copy; both
// are in the form the game writes (the reading test checks that).
std::string thisBuildsRecord() {
#ifdef __EMSCRIPTEN__
    return R"({"level":12,"diamond":7.0,"money":98765.5,"death":41.0,"hours":3.0,"minutes":58.0,"seconds":2.0,)"
           R"("sound":false,"music":true,"vibration":false,"removedAds":false,"highscores":[{"name":"Browser player",)"
           R"("timer":"03:58:02","deaths":"41","floor":"12"},{"name":")" "\xE3\x81\x82\xE3\x81\x84" R"(","timer":"00:10:00",)"
           R"("deaths":"0","floor":"1"}],"abilities":[]})";
#else
    return R"({"level":7,"diamond":42.5,"money":1234.25,"death":3.0,"hours":1.0,"minutes":5.0,"seconds":30.0,)"
           R"("sound":true,"music":false,"vibration":true,"removedAds":true,"highscores":[{"name":"Zo)" "\xC3\xAB "
           "\xE5\x8B\x87\xE8\x80\x85" R"(","timer":"01:05:30","deaths":"3","floor":"7"}],"abilities":[]})";
#endif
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
        EXPECT_EQ(record->ToJsonText(), plain) << name;
        EXPECT_FALSE(record->highscores.empty()) << name;

        // The cipher is deterministic under fixed settings: this build stores the same text.
        auto reencrypted = encryption.Encrypt(plain);
        ASSERT_TRUE(reencrypted.ok()) << reencrypted.error();
        EXPECT_EQ(*reencrypted, stored) << name;
    }
}

TEST(SaveAcrossBuildsTest, DISABLED_WriteThisBuildsSave) {
    const std::string plain = thisBuildsRecord();
    auto stored = SaveEncryption().Encrypt(plain);
    ASSERT_TRUE(stored.ok()) << stored.error();
    std::ofstream(SAVES_DIR + thisBuildsName() + ".txt", std::ios::binary) << *stored;
    std::ofstream(SAVES_DIR + thisBuildsName() + ".json", std::ios::binary) << plain;
    EXPECT_EQ(readFile(SAVES_DIR + thisBuildsName() + ".txt"), *stored) << "could not write into " << SAVES_DIR;
}

} // namespace
