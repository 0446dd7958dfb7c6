#pragma once
// Holds the player's save record and writes every change through at once: JSON, encrypted, stored
// under "UserSaveData" and flushed. Created first in the scene (scene files run creation steps in
// file order), so every other component reads the player's record, not the scene's.

#include "engine/core/Result.h"
#include "game/core/BaseSingleton.h"
#include "game/data/Ability.h"
#include "game/data/Highscore.h"
#include "game/data/UserDataSave.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pw {
class PrefsStore;
}

namespace GameAssets::Scripts::GameManager {

class UserDataManager : public GameBase::BaseSingleton<UserDataManager> {
public:
    void SetMusic(bool value);
    void SetSound(bool value);
    void SetVibration(bool value);
    void LevelUp();
    void AddDeath();
    /// Takes `price` from the money and saves, when there is more than 0 and at least `price`.
    bool CheckBuy(float price);
    /// `value` may be negative; saves only when `saved`.
    void AddMoney(float value, bool saved);
    void AddDiamond(float value, bool saved);
    void SetRemovedAds();
    void AddHighscore(std::span<const GameModel::Highscore> hs);
    void AddAbilities(std::span<const std::shared_ptr<GameModel::Ability>> u);
    void SetAbilities(std::span<const std::shared_ptr<GameModel::Ability>> u);

    /// The store every manager reads and writes: the world's.
    pw::PrefsStore& Store();
    /// Where a stored record that cannot be read is kept ("UserSaveData.unreadable", then ".2", ...).
    static std::string UnreadableKey(int attempt);

    static void RegisterFields();

    /// The record in memory; replaced by the player's in the creation step.
    GameModel::UserDataSave userDataSave;

protected:
    void whenCreated() override;
    void InnerUpdate() override;

private:
    std::optional<GameModel::UserDataSave> GetDataFromSave();
    void KeepAside(const std::string& text, const std::string& why);
    /// Stores `text` under the next free unreadable key and gives that key.
    std::string KeepCopy(const std::string& text);
    void Save();
    void ResetUserData();
    void ClearUserData();
    static pw::Result<std::string> Encrypt(std::string_view plainText);
    static pw::Result<std::string> Decrypt(std::string_view encryptedText);

};

} // namespace GameAssets::Scripts::GameManager
