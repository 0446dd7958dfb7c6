#include "game/data/UserDataManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Template.h"
#include "engine/storage/DuplicateKeys.h"
#include "game/core/Const.h"
#include "game/data/SaveEncryption.h"

#include <limits>
#include <nlohmann/json.hpp>


namespace GameAssets::Scripts::GameManager {

using General::Const;
using GameModel::Ability;
using GameModel::Highscore;
using GameModel::UserDataSave;

namespace {

// Abilities in a record are asset paths, looked up in the world that reads the record. The record
// keeps going without one that resolves to nothing; the line says what was dropped.
auto abilitiesOf(pw::World& world) {
    // The lookup holds the world by reference, so it must be used while that world lives; here it
    // is passed straight to a parse.
    return [&world](std::string_view path) -> std::shared_ptr<Ability> {
        std::string error;
        std::shared_ptr<Ability> ability = world.assets().get<Ability>(path, error);
        if (!ability)
            pw::Log::warning(std::string("save: [") + Const::SAVE_DATA + "] the ability \"" + std::string(path) +
                             "\" is left out: " + (error.empty() ? "not an ability" : error));
        return ability;
    };
}

} // namespace

void UserDataManager::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UserDataManager>("UserDataManager")
        .field("isDontDestroy", &UserDataManager::isDontDestroy)
        .field("userDataSave", std::function<pw::FieldError(UserDataManager&, const pw::Json&, pw::FieldContext&)>(
                                   [](UserDataManager& m, const pw::Json& j, pw::FieldContext&) -> pw::FieldError {
                                       // The scene's value goes through the same reader as a
                                       // stored save, so both follow the same rules. On an error
                                       // the record held so far stays unchanged.
                                       auto record = UserDataSave::FromJsonText(j.dump(), abilitiesOf(m.world()));
                                       if (!record) return record.error();
                                       m.userDataSave = std::move(*record);
                                       return std::nullopt;
                                   }));
}

void UserDataManager::whenCreated() {
    BaseSingleton::whenCreated();
    // This first read only decides whether a reset is needed. If the stored text was unreadable,
    // GetDataFromSave has already moved it aside, so the reset does not overwrite it.
    if (!GetDataFromSave()) ResetUserData();
    // Read back what was stored, as a later start would; if even that fails the fresh record stays.
    if (auto stored = GetDataFromSave()) userDataSave = std::move(*stored);
}

void UserDataManager::InnerUpdate() {
    BaseSingleton::InnerUpdate();
    // Counts once every ten frames, so the speed of the play time follows the frame rate.
    if (world().clock().frameCount % 10 != 0) return;
    // A minute is 59 counts and an hour 59 minutes: the counter has always counted this way.
    if (userDataSave.seconds >= 59.0f) {
        userDataSave.minutes += 1.0f;
        userDataSave.seconds = 0.0f;
    }
    // Comes after the seconds check so that a minute completed just now can complete the hour in
    // the same count: 58 minutes and 59 seconds become one more hour, 0 minutes and, after the
    // last line, 1 second.
    if (userDataSave.minutes >= 59.0f) {
        userDataSave.hours += 1.0f;
        userDataSave.minutes = 0.0f;
    }
    userDataSave.seconds += 1.0f;
}

std::optional<UserDataSave> UserDataManager::GetDataFromSave() {
    const std::string stored = Store().get(Const::SAVE_DATA);
    if (stored.empty()) return std::nullopt;
    auto plain = Decrypt(stored);
    if (!plain) {
        KeepAside(stored, plain.error());
        return std::nullopt;
    }
    if (plain->empty()) {
        KeepAside(stored, "it decrypts to no text");
        return std::nullopt;
    }
    // The record is stored encrypted: the log, a plain file, gets its size alone.
    pw::Log::info("GAME DATA ===> " + std::to_string(plain->size()) + " bytes read");
    auto record = UserDataSave::FromJsonText(*plain, abilitiesOf(world()));
    if (!record) {
        KeepAside(stored, record.error());
        return std::nullopt;
    }
    // The store's rule: the text as it was stays aside, and the game goes on with what reads.
    if (const auto twice = pw::DuplicateKeys::first(*plain)) {
        const std::string key = KeepCopy(stored);
        pw::Log::warning(std::string("save: [") + Const::SAVE_DATA + "] \"" + *twice +
                         "\" appears twice in the stored record; the last one is used; kept aside under \"" + key + "\"");
    }
    // The level only ever grows from 0; below it lies no level to play.
    if (record->level < 0) {
        pw::Log::warning(std::string("save: [") + Const::SAVE_DATA + "] the stored level " +
                         std::to_string(record->level) + " lies below the first; playing from the first level");
        record->level = 0;
    }
    return std::move(*record);
}

std::string UserDataManager::KeepCopy(const std::string& text) {
    pw::PrefsStore& store = Store();
    int attempt = 1;
    // The creation step reads the record twice; one copy of a text is enough.
    while (store.has(UnreadableKey(attempt))) {
        if (store.get(UnreadableKey(attempt)) == text) return UnreadableKey(attempt);
        ++attempt;
    }
    const std::string key = UnreadableKey(attempt);
    store.set(key, text);
    return key;
}

void UserDataManager::KeepAside(const std::string& text, const std::string& why) {
    const std::string key = KeepCopy(text);
    pw::PrefsStore& store = Store();
    store.remove(Const::SAVE_DATA);
    store.flush();
    pw::Log::warning(std::string("save: [") + Const::SAVE_DATA + "] the stored record cannot be read (" + why +
                     "); kept aside under \"" + key + "\", starting from a fresh record");
}

std::string UserDataManager::UnreadableKey(int attempt) {
    const std::string key = std::string(Const::SAVE_DATA) + ".unreadable";
    return attempt <= 1 ? key : key + "." + std::to_string(attempt);
}

void UserDataManager::Save() {
    const std::string json = userDataSave.ToJsonText();
    auto stored = Encrypt(json);
    if (!stored) {
        pw::Log::error(std::string("save: [") + Const::SAVE_DATA + "] not saved: " + stored.error());
        return;
    }
    Store().set(Const::SAVE_DATA, *stored);
    // The backend names why a write failed; the store keeps the record for its next write.
    const bool written = Store().flush();
    pw::Log::info("GAME DATA SAVED ===> " + std::to_string(json.size()) +
                  (written ? " bytes" : " bytes, held until the store can be written"));
}

// Starts a player at level 0 with 1000 money and stores that at once; members not set here keep
// the defaults of the record type.
void UserDataManager::ResetUserData() {
    UserDataSave fresh;
    fresh.level = 0;
    fresh.minutes = 0.0f;
    fresh.seconds = 0.0f;
    fresh.sound = true;
    fresh.music = true;
    fresh.vibration = true;
    fresh.removedAds = false;
    fresh.diamond = 0.0f;
    fresh.money = 1000.0f;
    fresh.death = 0.0f;
    fresh.hours = 0.0f;
    userDataSave = std::move(fresh);
    Save();
}

// Empties the whole store, including records put aside, but leaves the record in memory alone.
void UserDataManager::ClearUserData() { Store().deleteAll(); }

// Current is asked on every call, so replaced settings apply from the next save or read.
pw::Result<std::string> UserDataManager::Encrypt(std::string_view plainText) {
    return SaveEncryption::Current().Encrypt(plainText);
}

pw::Result<std::string> UserDataManager::Decrypt(std::string_view encryptedText) {
    return SaveEncryption::Current().Decrypt(encryptedText);
}

void UserDataManager::SetMusic(bool value) {
    userDataSave.music = value;
    Save();
}

void UserDataManager::SetSound(bool value) {
    userDataSave.sound = value;
    Save();
}

void UserDataManager::SetVibration(bool value) {
    userDataSave.vibration = value;
    Save();
}

void UserDataManager::LevelUp() {
    // The last level stays the last: past it the index would wrap to a negative one.
    if (userDataSave.level < std::numeric_limits<std::int32_t>::max()) userDataSave.level += 1;
    // Saves even when the level is already at its maximum and did not change.
    Save();
}

void UserDataManager::AddDeath() {
    userDataSave.death += 1.0f;
    Save();
}

bool UserDataManager::CheckBuy(float price) {
    // With no money left even a price of 0 is refused; otherwise a price equal to the money is
    // accepted and leaves 0.
    if (userDataSave.money <= 0.0f || userDataSave.money < price) return false;
    AddMoney(-price, true);
    return true;
}

void UserDataManager::AddMoney(float value, bool saved) {
    userDataSave.money += value;
    // Without this save the new amount lives only in memory until another change saves the record.
    if (saved) Save();
}

void UserDataManager::AddDiamond(float value, bool saved) {
    userDataSave.diamond += value;
    if (saved) Save();
}

void UserDataManager::SetRemovedAds() {
    userDataSave.removedAds = true;
    Save();
}

void UserDataManager::AddHighscore(std::span<const Highscore> hs) {
    // Appends without sorting or looking for duplicates. The span must not view this same list,
    // since growing it can move the elements.
    userDataSave.highscores.insert(userDataSave.highscores.end(), hs.begin(), hs.end());
    Save();
}

void UserDataManager::AddAbilities(std::span<const std::shared_ptr<Ability>> u) {
    userDataSave.abilities.insert(userDataSave.abilities.end(), u.begin(), u.end());
    Save();
}

void UserDataManager::SetAbilities(std::span<const std::shared_ptr<Ability>> u) {
    // The old list is emptied before the new entries are read, so the span must not view the
    // record's own abilities. AddAbilities then does the saving.
    userDataSave.abilities.clear();
    AddAbilities(u);
}

pw::PrefsStore& UserDataManager::Store() { return world().prefs(); }

} // namespace GameAssets::Scripts::GameManager
