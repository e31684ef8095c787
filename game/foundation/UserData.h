#pragma once

#include "engine/core/Event.h"
#include "game/foundation/Award.h"
#include "game/foundation/GlobalSingletonBehaviour.h"
#include "game/foundation/LevelDumpData.h"
#include "game/foundation/PersistentObject.h"
#include "game/foundation/SlotPrizeType.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game::foundation
{

class ProfileData;

// The typed view of the current player's profile: one getter and one setter per stored value, so
// no other code handles profile keys or value types. Every setter writes the whole profile file
// at once. It always works on the profile current at the moment of the call.
// With no current profile only GetAward and GetSlotPrizeValue answer (their defaults) and
// SaveAward stores nothing; every other getter and setter is refused: logged as an error, the
// getter answering its default, nothing read, stored or written. A stored value of another type
// than the key's, or a stored record that cannot be read, is logged and answers the default.
class UserData final : public GlobalSingletonBehaviour<UserData>
{
public:
    static constexpr std::string_view TYPE_NAME = "UserData";
    static constexpr int COUNT_LEVELS_IN_GAME = 60;
    // "map_camera_pos" when none was saved.
    static constexpr float NO_MAP_CAMERA_POS = std::numeric_limits<float>::lowest();

    // Raised with the new game mode after the profile file is written.
    engine::Event<int> OnGameModeChanged;

    [[nodiscard]] bool GameModePanelShown() const;
    void SetGameModePanelShown(bool shown);
    [[nodiscard]] bool OpenEquipmentPanelShown() const;
    void SetOpenEquipmentPanelShown(bool shown);
    [[nodiscard]] bool SlotsHintPanelShown() const;
    void SetSlotsHintPanelShown(bool shown);
    [[nodiscard]] bool FirstSlotsSpin() const;
    void SetFirstSlotsSpin(bool first);

    // Normal 0, hard 1, relax 2.
    [[nodiscard]] int GameMode() const;
    void SetGameMode(int mode);

    // "level_dump_{0:00}": the level's record, or none.
    [[nodiscard]] std::optional<LevelDumpData> GetLevelDump(int levelNumber) const;
    // Keeps the best score over all finishes and the best time over passed finishes; passed and
    // stars come from this finish.
    void SaveLevelDump(int levelNumber, float time, bool passed, int earnedStars, int score);

    // The trophy record under its key, or a record of 0.
    [[nodiscard]] Award GetAward(std::string_view key) const;
    void SaveAward(const Award& award);

    [[nodiscard]] bool ComicsIsShown(int number) const;
    void SetComicsStatus(int number, bool isShown);
    [[nodiscard]] bool GetComicsReadStatus(int number) const;
    void SaveComicsReadStatus(int number, bool isRead);

    // NO_MAP_CAMERA_POS when none was saved.
    [[nodiscard]] float GetMapCameraPos() const;
    void SaveMapCameraPos(float posX);
    [[nodiscard]] int GetMapLastPassedLevel() const;
    void SaveMapLastPassedLevel(int number);
    [[nodiscard]] bool GetLevel3StarsStatus(int number) const;
    void SaveLevel3StarsStatus(int number, bool is3Stars);

    // The level gems.
    [[nodiscard]] int GetGems() const;
    void SetGems(int countGems);

    // The stored list itself (changes to it reach the file at the next save), or a new empty list
    // that is not stored.
    [[nodiscard]] std::shared_ptr<GameBonusList> GetGameBonuses() const;
    void SetGameBonuses(std::shared_ptr<GameBonusList> bonuses);
    [[nodiscard]] int GetBonusLastLevelPassed() const;
    void SetBonusLastLevelPassed(int lastLevelPassed);
    [[nodiscard]] bool TakePrizeHintShowed() const;
    void SetTakePrizeHintStatus(bool showed);
    [[nodiscard]] bool BonusAppearHintShowed() const;
    void SetBonusAppearHintStatus(bool showed);
    // The stored bags themselves, or none.
    [[nodiscard]] std::shared_ptr<PrizeRandomBlock> GetPrizeRandomBlock() const;
    void SetPrizeRandomBlock(std::shared_ptr<PrizeRandomBlock> prizeRandomBlock);
    [[nodiscard]] std::shared_ptr<ChestRandomBlock> GetChestRandomBlock() const;
    void SetChestRandomBlock(std::shared_ptr<ChestRandomBlock> chestRandomBlock);

    // Tool points and the slot-machine gems, under the type's name; 0 with no current profile.
    [[nodiscard]] int GetSlotPrizeValue(SlotPrizeType prizeType) const;
    void SetSlotPrizeValue(SlotPrizeType prizeType, int value);
    void AddSlotPrizeValue(SlotPrizeType prizeType, int value);
    // No lower bound.
    void SubtractSlotPrizeValue(SlotPrizeType prizeType, int value);

    // The star-chest stars.
    [[nodiscard]] int GetEarnedStars() const;
    void SetEarnedStars(int eanredStars);

    // The level the player may play next: one more than the highest passed level whose
    // predecessor is passed too (level 1 counts alone); 1 when level 1 is not passed, 61 when all
    // are done. Gaps lower down do not lower it.
    [[nodiscard]] int GetLastLevelPassed() const;

    // "level_dump_07", "level_3_stars_7", "comics_3" and so on.
    [[nodiscard]] static std::string LevelDumpKey(int levelNumber);

private:
    // The current profile; nullptr (and, when `refuse`, an error naming the key) without one.
    [[nodiscard]] static ProfileData* Current(std::string_view key, bool refuse);

    template <typename T>
    [[nodiscard]] T Get(std::string_view key, T def) const;

    // Stores and writes the profile; refused without a current profile.
    void Set(std::string_view key, StoredValue value);
};

}  // namespace game::foundation
