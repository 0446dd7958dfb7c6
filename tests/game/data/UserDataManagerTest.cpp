/*
 * Drives the player's saved record through whole program starts without touching a disk. The
 * fixture keeps one in-memory backend for a test and builds a new world on each start, so a value
 * crosses a restart only by having been stored. Creating the save manager already loads the
 * record, writing the defaults first when there are none, so tests that plant a record do so
 * before the start. Checks then look at three places: the live record, the decrypted text in the
 * backend, and the lines in the global log.
 */
#include "engine/assets/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/data/DataComponents.h"
#include "game/data/SaveEncryption.h"
#include "game/data/UserDataManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using GameAssets::Scripts::GameManager::GameManager;
using GameAssets::Scripts::GameManager::SaveEncryption;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::Ability;
using GameAssets::Scripts::GameModel::Highscore;
using GameAssets::Scripts::GameModel::UserDataSave;
using GameAssets::Scripts::General::Const;
using GameAssets::Scripts::General::GameState;

// Compared as a whole string, so the member order and the way numbers are written (0.0, 1000.0)
// count as well as the values. A change to the record's defaults or members has to be made here
// too.
constexpr const char* DEFAULT_JSON =
    R"({"level":0,"diamond":0.0,"money":1000.0,"death":0.0,"hours":0.0,"minutes":0.0,"seconds":0.0,)"
    R"("sound":true,"music":true,"vibration":true,"removedAds":false,"highscores":[],"abilities":[]})";

// A manager returned by one start dies with its world at the next, so references to it or its
// record must not be used after that. The backend is the part that carries over.
class UserDataManagerTest : public ::testing::Test {
protected:
    // The log is global to the process. Lines left by an earlier test would otherwise be counted
    // by the tests that check how often something was logged.
    void SetUp() override { pw::Log::clear(); }

    /// A start of the program: a store that reads what was flushed, and a fresh world whose scene
    /// holds a game manager and the save manager.
    UserDataManager& start(GameState state = GameState::Playing) {
        // The old world goes first. Assigning the new one directly would construct it while the
        // old one still lives, and two worlds would exist over one backend.
        world.reset();
        world = std::make_unique<pw::World>();
        // The store has to be open before the save manager is added below, because adding that
        // component reads the record at once; no frame is stepped in between.
        world->prefs().open(backend);
        world->createObject("Game").addComponent<GameManager>().currentState = state;
        return world->createObject("Data").addComponent<UserDataManager>();
    }
    std::string storedJson() const {
        // If decryption fails, the error comes back in angle brackets. It can't equal any record
        // text, so the comparison fails and shows the reason.
        auto plain = SaveEncryption::Current().Decrypt(stored(Const::SAVE_DATA));
        return plain ? *plain : "<" + plain.error() + ">";
    }
    /// What reached persistent storage under `key`.
    std::string stored(const std::string& key) const {
        auto it = backend->stored().find(key);
        // A missing key and an empty value both give an empty string, so an empty result can stand
        // for "nothing was stored".
        return it == backend->stored().end() ? "" : it->second;
    }
    /// Writes `entries` as a file left by an earlier run would hold them.
    void storeBefore(pw::PrefsEntries entries) { backend->save(entries); }
    // The result is dereferenced unchecked: call this only where the stored text is known to be a
    // valid record. No resolver for ability paths is given, so it suits checks of plain members.
    UserDataSave storedRecord() const { return *UserDataSave::FromJsonText(storedJson(), nullptr); }

    std::shared_ptr<pw::MemoryPrefsBackend> backend = std::make_shared<pw::MemoryPrefsBackend>();
    std::unique_ptr<pw::World> world;
};

// An empty backend makes the creation step save the defaults and then read them back. The log
// therefore holds one save line followed by one read line, in that order.
TEST_F(UserDataManagerTest, FirstStartStoresAndReadsBackTheDefaultRecord) {
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 0);
    EXPECT_EQ(data.userDataSave.money, 1000.0f);
    EXPECT_TRUE(data.userDataSave.sound && data.userDataSave.music && data.userDataSave.vibration);
    EXPECT_FALSE(data.userDataSave.removedAds);
    EXPECT_EQ(data.userDataSave.ToJsonText(), DEFAULT_JSON);
    EXPECT_EQ(storedJson(), DEFAULT_JSON);

    // The logged size is that of the plain JSON, not of the longer encrypted text.
    const std::string size = std::to_string(std::string_view(DEFAULT_JSON).size());
    std::vector<std::string> dataLines;
    for (const auto& line : pw::Log::lines())
        if (line.text.starts_with("GAME DATA")) dataLines.push_back(line.text);
    EXPECT_EQ(dataLines, (std::vector<std::string>{"GAME DATA SAVED ===> " + size + " bytes",
                                                   "GAME DATA ===> " + size + " bytes read"}));
}

// The record is stored encrypted; the log is a plain file beside it and must not undo that.
TEST_F(UserDataManagerTest, TheLogHoldsNoPartOfTheRecordsText) {
    UserDataManager& data = start();
    const std::vector<Highscore> score{Highscore("Quentinella", "07:53", "29", "81")};
    data.AddHighscore(score);
    data.AddMoney(4321.0f, true);
    data.LevelUp();
    const std::string plain = start().userDataSave.ToJsonText();
    // Shows that the name really is in the record; otherwise its absence from the log would prove
    // nothing.
    ASSERT_NE(plain.find("Quentinella"), std::string::npos);

    // 5321 is the money after the change: the starting 1000 plus 4321.
    std::vector<std::string> parts{plain, "Quentinella", "07:53", "5321"};
    const nlohmann::json members = nlohmann::json::parse(plain);
    // Member names are searched for with their JSON quotes, so an ordinary word such as level in a
    // log line does not count as a leak.
    for (const auto& member : members.items()) parts.push_back('"' + member.key() + '"');
    for (const auto& line : pw::Log::lines()) {
        for (const std::string& part : parts) EXPECT_EQ(line.text.find(part), std::string::npos) << line.text;
    }
    // Guards against an empty pass: with no save or read lines, the search above would succeed
    // trivially. Two starts give at least two reads.
    EXPECT_GE(pw::Log::count("GAME DATA SAVED ===> "), 3u);
    EXPECT_GE(pw::Log::count("GAME DATA ===> "), 2u);
}

TEST_F(UserDataManagerTest, SettersSaveAtOnceAndSurviveARestart) {
    UserDataManager& data = start();
    data.LevelUp();
    EXPECT_EQ(storedRecord().level, 1);
    data.SetMusic(false);
    data.SetSound(false);
    data.SetVibration(false);
    data.SetRemovedAds();
    data.AddDeath();
    data.AddDiamond(2.5f, true);
    const Highscore zoe("Zo\xC3\xAB", "01:02", "3", "4");
    // The same score twice: equal entries must not be merged.
    const std::vector<Highscore> twice{zoe, zoe};
    data.AddHighscore(twice);

    // This start destroys the world that data belongs to, so only the new record is used from here
    // on.
    const UserDataSave& again = start().userDataSave;
    EXPECT_EQ(again.level, 1);
    EXPECT_FALSE(again.music || again.sound || again.vibration);
    EXPECT_TRUE(again.removedAds);
    EXPECT_EQ(again.death, 1.0f);
    EXPECT_EQ(again.diamond, 2.5f);
    EXPECT_EQ(again.highscores, twice);
}

TEST_F(UserDataManagerTest, CheckBuyAtItsEdges) {
    struct Case {
        float money;
        float price;
        bool bought;
        float moneyAfter;
    };
    // A purchase needs money above zero and a price no higher than the money. 5 buys at 5 and
    // leaves 0, while 0 at price 0 is refused. So is -1 at price -5, although the price is the
    // lower number.
    for (Case c : {Case{5, 5, true, 0}, Case{5, 6, false, 5}, Case{0, 0, false, 0}, Case{-1, -5, false, -1},
                   Case{10, 0.5f, true, 9.5f}}) {
        UserDataManager& data = start();
        // The backend is shared by the cases, so each starts with what the last one left. Adding
        // the difference sets the exact amount: the first case adds 5 - 1000 = -995, the last adds
        // 10 - (-1) = 11.
        data.AddMoney(c.money - data.userDataSave.money, true);
        EXPECT_EQ(data.CheckBuy(c.price), c.bought) << c.money << " / " << c.price;
        EXPECT_EQ(data.userDataSave.money, c.moneyAfter);
        EXPECT_EQ(storedRecord().money, c.moneyAfter);
    }
}

TEST_F(UserDataManagerTest, UnsavedMoneyReachesTheStoreWithTheNextSave) {
    UserDataManager& data = start();
    data.AddMoney(50, false);
    data.AddDiamond(-3, false);
    EXPECT_EQ(data.userDataSave.money, 1050.0f);
    // Without the save flag only the live record changes. The next save of any kind writes the
    // whole record, so AddDeath carries the 50 money and the -3 diamonds along.
    EXPECT_EQ(storedRecord().money, 1000.0f);
    data.AddDeath();
    EXPECT_EQ(storedRecord().money, 1050.0f);
    EXPECT_EQ(storedRecord().diamond, -3.0f);
}

// One count falls on each tenth frame, so frame 590 brings count 59. Count 60, at frame 600,
// carries into the minutes and leaves seconds at 1 rather than 0, which reads 00:01:01.
TEST_F(UserDataManagerTest, PlayTimeCountsEveryTenthFrameWithAFiftyNineCountMinute) {
    UserDataManager& data = start();
    const std::string before = stored(Const::SAVE_DATA);
    while (world->clock().frameCount < 590) world->step(1.0f / 120.0f);
    EXPECT_EQ(data.userDataSave.seconds, 59.0f);
    EXPECT_EQ(data.userDataSave.minutes, 0.0f);
    while (world->clock().frameCount < 600) world->step(1.0f / 120.0f);
    EXPECT_EQ(data.userDataSave.minutes, 1.0f);
    EXPECT_EQ(data.userDataSave.seconds, 1.0f);
    EXPECT_EQ(data.userDataSave.GetTimePlayed(), "00:01:01");
    // The seconds have changed by now, so a save in between would have altered the stored text.
    EXPECT_EQ(stored(Const::SAVE_DATA), before) << "the counter never saves by itself";
}

TEST_F(UserDataManagerTest, PlayTimeStandsStillOutsidePlaying) {
    UserDataManager& data = start(GameState::Lobby);
    // A hundred frames would give ten counts while playing.
    for (int i = 0; i < 100; ++i) world->step(1.0f / 120.0f);
    EXPECT_EQ(data.userDataSave.seconds, 0.0f);
}

TEST(UserDataSaveTest, TimePlayedPutsAZeroBeforeSingleDigits) {
    struct Case {
        float h, m, s;
        const char* text;
    };
    // Padding only fills up to two digits; 123 hours keep all three.
    for (Case c : {Case{1, 5, 30, "01:05:30"}, Case{123, 0, 9, "123:00:09"}, Case{0, 0, 0, "00:00:00"}}) {
        UserDataSave record;
        record.hours = c.h;
        record.minutes = c.m;
        record.seconds = c.s;
        EXPECT_EQ(record.GetTimePlayed(), c.text);
    }
}

TEST_F(UserDataManagerTest, AbilityUpgradesAtRisingPricesUntilItsLimit) {
    UserDataManager& data = start();
    Ability ability;
    // CanUpgrade is no mere question: on success it pays the current price and raises level, point
    // and price by one. Four upgrades cost 1 + 2 + 3 + 4 = 10, which takes 1000 to 990.
    for (int price = 1; price <= 4; ++price) {
        EXPECT_EQ(ability.basePrice, static_cast<float>(price));
        EXPECT_TRUE(ability.CanUpgrade(*world)) << "upgrade at price " << price;
    }
    EXPECT_EQ(data.userDataSave.money, 990.0f);
    EXPECT_EQ(storedRecord().money, 990.0f);
    EXPECT_EQ(ability.baseLevel, 5);
    EXPECT_EQ(ability.basePoint, 5);
    EXPECT_EQ(ability.basePrice, 5.0f);
    // At level 5 the limit refuses the upgrade although the money would cover the price of 5, and
    // nothing is charged.
    EXPECT_FALSE(ability.CanUpgrade(*world));
    EXPECT_EQ(data.userDataSave.money, 990.0f);

    Ability poor;
    // Half a coin against the first price of 1: the refusal must change neither the level nor the
    // money.
    data.AddMoney(0.5f - data.userDataSave.money, true);
    EXPECT_FALSE(poor.CanUpgrade(*world));
    EXPECT_EQ(poor.baseLevel, 1);
    EXPECT_EQ(data.userDataSave.money, 0.5f);

    Ability copy;
    copy.maxLevel = 9;
    // SetUpgrade takes over level, price and point but leaves the receiver's own limit, hence the
    // 9 below.
    copy.SetUpgrade(ability);
    EXPECT_EQ(copy.baseLevel, 5);
    EXPECT_EQ(copy.basePrice, 5.0f);
    EXPECT_EQ(copy.basePoint, 5);
    EXPECT_EQ(copy.maxLevel, 9);
}

TEST(AbilityTest, AbilityIsADataRecordWithItsDefaults) {
    GameAssets::Scripts::GameModel::RegisterDataComponents();
    pw::World world;
    auto files = pw::AssetFiles::install(world, POSEWISE_TEST_DATA_DIR);
    // Fields named in the text replace the defaults and the others keep theirs, as the level and
    // price checks below show.
    auto read = files->loadText("abilities/speed.json", R"({"kind":"data","type":"Ability","fields":{"maxLevel":3,"addPrice":2.5}})");
    ASSERT_TRUE(read.ok()) << read.error();
    auto ability = std::dynamic_pointer_cast<Ability>(*read);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->maxLevel, 3);
    EXPECT_EQ(ability->addPrice, 2.5f);
    EXPECT_EQ(ability->baseLevel, 1);
    EXPECT_EQ(ability->basePrice, 1.0f);
}

TEST_F(UserDataManagerTest, AbilitiesAreStoredAsAssetPathsAndReadBack) {
    UserDataManager& data = start();
    auto speed = std::make_shared<Ability>();
    speed->assetPath = "data/abilities/speed.json";
    // The record holds only the path, so the ability must be in the library under that path to be
    // found again on reading.
    world->assets().add(speed->assetPath, speed);
    const std::vector<std::shared_ptr<Ability>> two{speed, speed};
    data.AddAbilities(two);
    EXPECT_NE(storedJson().find(R"("abilities":["data/abilities/speed.json","data/abilities/speed.json"])"), std::string::npos);

    // Same world and asset library: the paths read back into the same references.
    auto read = UserDataSave::FromJsonText(storedJson(), [this](std::string_view path) {
        std::string error;
        return world->assets().get<Ability>(path, error);
    });
    ASSERT_TRUE(read.ok());
    // This compares shared pointers, so it passes only if the reader returns the very same
    // objects, including the repeated one.
    EXPECT_EQ(read->abilities, two);

    data.SetAbilities({});
    EXPECT_TRUE(data.userDataSave.abilities.empty());
    EXPECT_NE(storedJson().find(R"("abilities":[])"), std::string::npos);
}

TEST_F(UserDataManagerTest, AnAbilityThatResolvesToNothingIsLeftOutWithALine) {
    // The new world's library has no such asset. The failed lookup drops that one entry, and the
    // level still loads.
    storeBefore({{Const::SAVE_DATA, *SaveEncryption().Encrypt(R"({"level":2,"abilities":["abilities/gone.json"]})")}});
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 2);
    EXPECT_TRUE(data.userDataSave.abilities.empty());
    EXPECT_EQ(pw::Log::count("save: [UserSaveData] the ability \"abilities/gone.json\" is left out: "), 2u)
        << "once for the first read, once for the read-back";
}

TEST_F(UserDataManagerTest, UnreadableStoredRecordIsKeptAsideAndTheGameStartsFresh) {
    const std::string valid = *SaveEncryption().Encrypt(DEFAULT_JSON);
    const std::string otherSettings =
        *SaveEncryption({"ANOTHER_PASS_PHRASE", "ANOTHER_SALT_TEXT", "ANOTHER_IV_16CHR"}).Encrypt(R"({"level":7})");
    const std::string cases[] = {
        "q8#Lr!x random text",                             // not Base64
        valid.substr(0, valid.size() - 5),                  // truncated Base64
        valid.substr(0, 20),                                // Base64 of 15 bytes: not whole cipher blocks
        R"({"Hips":{"position":[0,1,0]}})",                 // text from another key (the pose snapshot)
        otherSettings,                                      // another key: decrypts to garbage
        *SaveEncryption().Encrypt("[1,2,3]"),               // JSON, but not a record
        *SaveEncryption().Encrypt(R"({"level":"three"})"),  // a member of the wrong kind
    };
    for (const std::string& bad : cases) {
        // This replaces the whole store, so slot 1 is free again in each case; otherwise the text
        // set aside by the previous case would still occupy it.
        storeBefore({{Const::SAVE_DATA, bad}});
        // SetUp runs once per test, not per case, so the log is cleared here for the count of one
        // to hold.
        pw::Log::clear();
        UserDataManager& data = start();
        EXPECT_EQ(data.userDataSave.ToJsonText(), DEFAULT_JSON) << bad;
        EXPECT_EQ(stored(UserDataManager::UnreadableKey(1)), bad);
        EXPECT_EQ(storedJson(), DEFAULT_JSON);
        EXPECT_EQ(pw::Log::count("kept aside"), 1u) << bad;
    }
}

TEST_F(UserDataManagerTest, EarlierUnreadableTextIsNotOverwritten) {
    storeBefore({{Const::SAVE_DATA, "first bad text"}});
    start();
    // Starts from a copy of the present entries, because saving a fresh set would drop the first
    // text from slot 1 and leave nothing to protect.
    pw::PrefsEntries entries = backend->stored();
    entries[Const::SAVE_DATA] = "second bad text";
    storeBefore(entries);
    start();
    EXPECT_EQ(stored(UserDataManager::UnreadableKey(1)), "first bad text");
    EXPECT_EQ(stored(UserDataManager::UnreadableKey(2)), "second bad text");
    EXPECT_EQ(UserDataManager::UnreadableKey(2), "UserSaveData.unreadable.2");
}

TEST_F(UserDataManagerTest, EveryRecordThatIsWrittenReadsBack) {
    // A tampered number beyond the float range clamps to the largest float, progress kept.
    storeBefore({{Const::SAVE_DATA, *SaveEncryption().Encrypt(R"({"level":5,"money":1e39,"diamond":-1e39})")}});
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 5);
    // 1e39 lies beyond the largest float, about 3.4e38, so it is clamped instead of the record
    // being rejected.
    EXPECT_EQ(data.userDataSave.money, std::numeric_limits<float>::max());
    EXPECT_EQ(data.userDataSave.diamond, std::numeric_limits<float>::lowest());
    EXPECT_EQ(pw::Log::count("kept aside"), 0u);

    // An overflow reached in play, and NaN, are written as values the reader takes.
    data.AddMoney(std::numeric_limits<float>::max(), true);
    data.userDataSave.death = std::numeric_limits<float>::quiet_NaN();
    // Death was set directly on the record, which saves nothing. This save writes it, along with
    // money that has passed the float range; they read back as 0 and the largest float.
    data.LevelUp();
    const UserDataSave& again = start().userDataSave;
    EXPECT_EQ(again.level, 6);
    EXPECT_EQ(again.money, std::numeric_limits<float>::max());
    EXPECT_EQ(again.death, 0.0f);
    EXPECT_EQ(pw::Log::count("kept aside"), 0u);
}

TEST_F(UserDataManagerTest, TheLastLevelStaysTheLast) {
    UserDataManager& data = start();
    data.userDataSave.level = std::numeric_limits<std::int32_t>::max();
    // One more step would overflow a signed 32-bit integer, so the level must stay where it is.
    data.LevelUp();
    EXPECT_EQ(data.userDataSave.level, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(start().userDataSave.level, std::numeric_limits<std::int32_t>::max());
}

TEST_F(UserDataManagerTest, ANameThatIsNotUtf8NeitherStopsThisSaveNorLaterOnes) {
    UserDataManager& data = start();
    // C3 opens a two-byte character whose second byte is missing, and FF never occurs in UTF-8.
    // The JSON library throws on such bytes by default; here each becomes the replacement
    // character, EF BF BD.
    const std::vector<Highscore> bad{Highscore("Zo\xC3", "01:02", "\xFF", "4")};
    EXPECT_NO_THROW(data.AddHighscore(bad));
    EXPECT_NO_THROW(data.LevelUp());
    const UserDataSave& again = start().userDataSave;
    EXPECT_EQ(again.level, 1);
    ASSERT_EQ(again.highscores.size(), 1u);
    EXPECT_EQ(again.highscores[0].name, "Zo\xEF\xBF\xBD");
    EXPECT_EQ(again.highscores[0].deaths, "\xEF\xBF\xBD");
}

} // namespace

namespace {

// A stored record read by the rules the store's own file is read by, and no text of it larger than
// a save should carry.
TEST_F(UserDataManagerTest, ADuplicateMemberIsKeptAsideAsTheStoresDuplicatesAre) {
    const std::string twice = *SaveEncryption().Encrypt(R"({"level":3,"money":5.0,"level":4})");
    storeBefore({{Const::SAVE_DATA, twice}});
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 4) << "the last one is used, as the store does";
    EXPECT_EQ(data.userDataSave.money, 5.0f);
    EXPECT_EQ(pw::Log::count("\"level\" appears twice in the stored record"), 2u) << "read twice by the creation step";
    // Saving writes each member once, so the next start finds level 4 + 1 = 5 and no duplicate to
    // report. The original text stays in slot 1, stored once although creation read it twice.
    data.LevelUp();
    EXPECT_EQ(stored(UserDataManager::UnreadableKey(1)), twice);
    EXPECT_EQ(stored(UserDataManager::UnreadableKey(2)), "") << "one copy of one text";
    pw::Log::clear();
    EXPECT_EQ(start().userDataSave.level, 5);
    EXPECT_EQ(pw::Log::count("appears twice"), 0u);
}

TEST_F(UserDataManagerTest, ANegativeLevelReadsAsTheFirst) {
    storeBefore({{Const::SAVE_DATA, *SaveEncryption().Encrypt(R"({"level":-7,"money":20.0})")}});
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 0);
    EXPECT_EQ(data.userDataSave.money, 20.0f);
    EXPECT_EQ(pw::Log::count("the stored level -7 lies below the first"), 2u);
    // Counting goes on from the corrected 0, so the next level is 1 and not -6.
    data.LevelUp();
    EXPECT_EQ(start().userDataSave.level, 1);
}

TEST_F(UserDataManagerTest, LongTextsAreCutWhenReadAndTheRecordStillLoads) {
    const std::string huge(10 * 1024 * 1024, 'n');
    // "é" is two bytes: the cut must not leave half of one.
    const std::string accents = std::string(UserDataSave::LONGEST_TEXT - 1, 'a') + "\xC3\xA9" + "tail";
    // The score lacks its deaths and floor members and must load all the same.
    pw::Json record = {{"level", 2}, {"highscores", {{{"name", huge}, {"timer", accents}}}}};
    storeBefore({{Const::SAVE_DATA, *SaveEncryption().Encrypt(record.dump())}});
    UserDataManager& data = start();
    EXPECT_EQ(data.userDataSave.level, 2);
    ASSERT_EQ(data.userDataSave.highscores.size(), 1u);
    EXPECT_EQ(data.userDataSave.highscores[0].name, std::string(UserDataSave::LONGEST_TEXT, 'n'));
    // The limit falls between the two bytes of the accented letter, so the whole letter goes and
    // the text ends one byte short of LONGEST_TEXT.
    EXPECT_EQ(data.userDataSave.highscores[0].timer, std::string(UserDataSave::LONGEST_TEXT - 1, 'a'));
    data.LevelUp();
    // The shortened texts are what gets written back, so the ten-megabyte record shrinks to under
    // 4096 bytes at the next save.
    EXPECT_LT(stored(Const::SAVE_DATA).size(), 4096u);
}

} // namespace
