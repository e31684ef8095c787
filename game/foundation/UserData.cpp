/*
 * Gives typed access to the values kept in the current player's profile, each under a string key.
 * Reads go through Get or straight to the profile, and writes go through Set, which also saves the
 * profile. The profile is looked up again on every call, so nothing here goes stale when the
 * current one changes. Level and trophy records are stored as JSON text, other values directly.
 * Without a profile, reads fall back to defaults and writes are dropped.
 */
#include "game/foundation/UserData.h"

#include "engine/core/Log.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::foundation
{

namespace
{

// These strings are the names the values are stored under, so renaming one leaves values already
// saved under the old name unread.
constexpr std::string_view GAME_MODE_SHOWN = "game_mode_shown";
constexpr std::string_view OPEN_EQUIPMENT_SHOWN = "open_equipment_shown";
constexpr std::string_view SLOTS_HINT_SHOWN = "slots_hint_shown";
constexpr std::string_view FIRST_SLOTS_SPIN = "first_slots_spin";
constexpr std::string_view GAME_MODE = "game_mode";
constexpr std::string_view MAP_CAMERA_POS = "map_camera_pos";
constexpr std::string_view MAP_LAST_PASSED_LEVEL = "map_last_passed_level";
constexpr std::string_view COUNT_GEMS = "count_gems";
constexpr std::string_view GAME_BONUSES = "game_bonuses";
constexpr std::string_view LAST_LEVEL_PASSED = "last_level_passed";
constexpr std::string_view TAKE_PRIZE_HINT_SHOWED = "take_prize_hint_showed";
constexpr std::string_view BONUS_APPEAR_HINT_SHOWED = "bonus_appear_hint_showed";
constexpr std::string_view PRIZE_RANDOM_BLOCK = "prize_random_block";
constexpr std::string_view CHEST_RANDOM_BLOCK = "chest_random_block";
constexpr std::string_view EARNED_STARS = "earned_stars";

std::string ComicsKey(int number)
{
    return fmt::format("comics_{}", number);
}

std::string ComicsReadKey(int number)
{
    return fmt::format("comics_read_status_{}", number);
}

// 32-bit arithmetic that wraps as the stored counters always have, instead of overflowing.
int WrappingSum(std::int64_t a, std::int64_t b)
{
    // The sum is made in 64 bits and then cut to 32: 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a + b));
}

std::string ThreeStarsKey(int number)
{
    return fmt::format("level_3_stars_{}", number);
}

}  // namespace

std::string UserData::LevelDumpKey(int levelNumber)
{
    // At least two digits, the sign before them.
    const long long number = levelNumber;
    // Level 7 gives "level_dump_07", level 51 "level_dump_51" and level -3 "level_dump_-03". The
    // number is widened first so that even the smallest int has an absolute value.
    return fmt::format("level_dump_{}{:02}", number < 0 ? "-" : "", std::llabs(number));
}

// `refuse` only decides whether a missing profile is logged; the result is null either way, so
// callers must check it.
ProfileData* UserData::Current(std::string_view key, bool refuse)
{
    PlayerProfileManager& store = PlayerProfileManager::I();
    ProfileData* profile = store.GetProfile(store.CurrentProfileName());
    if (profile == nullptr && refuse)
    {
        engine::log::Error("No current profile: \"{}\" is neither read nor stored", key);
    }
    return profile;
}

// T follows from the default unless it is named, so passing false reads a bool. The default is
// returned both without a profile and when the profile yields no value.
template <typename T>
T UserData::Get(std::string_view key, T def) const
{
    const ProfileData* profile = Current(key, true);
    if (profile == nullptr)
    {
        return def;
    }
    return profile->GetValue<T>(key, def).value_or(def);
}

// Saves on every call, so several setters in a row mean several saves.
void UserData::Set(std::string_view key, StoredValue value)
{
    ProfileData* profile = Current(key, true);
    if (profile == nullptr)
    {
        return;
    }
    profile->SetValue(key, std::move(value));
    // A failed write is logged by the store; the value stays in memory for the next save.
    (void)PlayerProfileManager::I().SaveCurrentProfile();
}

bool UserData::GameModePanelShown() const
{
    return Get(GAME_MODE_SHOWN, false);
}

void UserData::SetGameModePanelShown(bool shown)
{
    Set(GAME_MODE_SHOWN, shown);
}

bool UserData::OpenEquipmentPanelShown() const
{
    return Get(OPEN_EQUIPMENT_SHOWN, false);
}

void UserData::SetOpenEquipmentPanelShown(bool shown)
{
    Set(OPEN_EQUIPMENT_SHOWN, shown);
}

bool UserData::SlotsHintPanelShown() const
{
    return Get(SLOTS_HINT_SHOWN, false);
}

void UserData::SetSlotsHintPanelShown(bool shown)
{
    Set(SLOTS_HINT_SHOWN, shown);
}

bool UserData::FirstSlotsSpin() const
{
    // Defaults to true, unlike the other flags here: a profile with nothing stored has its first
    // spin still ahead.
    return Get(FIRST_SLOTS_SPIN, true);
}

void UserData::SetFirstSlotsSpin(bool first)
{
    Set(FIRST_SLOTS_SPIN, first);
}

int UserData::GameMode() const
{
    return Get<std::int32_t>(GAME_MODE, 0);
}

void UserData::SetGameMode(int mode)
{
    // Asked quietly, since Set logs the missing profile itself. The event is raised after the
    // value is stored, so a listener that calls GameMode sees the new mode; it is also raised when
    // the mode is unchanged.
    const bool refused = Current(GAME_MODE, false) == nullptr;
    Set(GAME_MODE, std::int32_t{mode});
    if (!refused)
    {
        OnGameModeChanged(mode);
    }
}

std::optional<LevelDumpData> UserData::GetLevelDump(int levelNumber) const
{
    const std::string key = LevelDumpKey(levelNumber);
    const std::string text = Get<std::string>(key, std::string());
    if (text.empty())
    {
        return std::nullopt;
    }
    engine::Result<LevelDumpData> record = LevelDumpFromJson(text);
    // An unreadable record counts as absent, so the next SaveLevelDump for this level writes a
    // fresh one over it.
    if (!record.Ok())
    {
        engine::log::Error("Level record \"{}\" cannot be read ({}); taken as absent", key, record.Error());
        return std::nullopt;
    }
    return record.Get();
}

// Merges the attempt with the stored record: score and time are compared with the old ones, while
// `passed` and `earnedStars` are written as given.
void UserData::SaveLevelDump(int levelNumber, float time, bool passed, int earnedStars, int score)
{
    const std::string key = LevelDumpKey(levelNumber);
    // JSON has no number for NaN or infinity. Returning before the stored record is touched leaves
    // it as it was.
    if (!std::isfinite(time))
    {
        engine::log::Error("Level record \"{}\" not stored: the time {} is not a number of seconds", key,
                           time);
        return;
    }
    const std::optional<LevelDumpData> stored = GetLevelDump(levelNumber);
    // With no stored record the score is compared with 0, so a negative score is stored as 0.
    const int bestScore = std::max(score, stored ? stored->BestScore : 0);
    // An old time counts only if that attempt was passed. A stored pass at 80 seconds beats a new
    // 95, but a stored failure at 20 seconds gives way to it.
    const float bestTime = stored && stored->Passed ? std::min(time, stored->BestTime) : time;
    Set(key, LevelDumpToJson(LevelDumpData(bestTime, passed, earnedStars, bestScore)));
}

// Reads quietly without a profile. The award counted from 0 still carries its key, which SaveAward
// needs to store it.
Award UserData::GetAward(std::string_view key) const
{
    const ProfileData* profile = Current(key, false);
    const std::string text =
        profile != nullptr ? profile->GetValue<std::string>(key).value_or(std::string()) : std::string();
    if (text.empty())
    {
        return Award(std::string(key), 0);
    }
    engine::Result<Award> award = AwardFromJson(text, key);
    if (!award.Ok())
    {
        engine::log::Error("Trophy record \"{}\" cannot be read ({}); counted from 0", key, award.Error());
        return Award(std::string(key), 0);
    }
    return std::move(award.Get());
}

void UserData::SaveAward(const Award& award)
{
    // Without a profile the award is dropped silently; going straight to Set would log an error.
    if (Current(award.Key, false) == nullptr)
    {
        return;
    }
    Set(award.Key, AwardToJson(award));
}

bool UserData::ComicsIsShown(int number) const
{
    return Get(ComicsKey(number), false);
}

void UserData::SetComicsStatus(int number, bool isShown)
{
    Set(ComicsKey(number), isShown);
}

bool UserData::GetComicsReadStatus(int number) const
{
    // Kept apart from the shown flag: comic 3 uses "comics_read_status_3" here and "comics_3" in
    // ComicsIsShown.
    return Get(ComicsReadKey(number), false);
}

void UserData::SaveComicsReadStatus(int number, bool isRead)
{
    Set(ComicsReadKey(number), isRead);
}

float UserData::GetMapCameraPos() const
{
    // The default stands for no saved position, so callers need to compare against it before using
    // the result as a coordinate.
    return Get(MAP_CAMERA_POS, NO_MAP_CAMERA_POS);
}

void UserData::SaveMapCameraPos(float posX)
{
    Set(MAP_CAMERA_POS, posX);
}

int UserData::GetMapLastPassedLevel() const
{
    return Get<std::int32_t>(MAP_LAST_PASSED_LEVEL, 0);
}

void UserData::SaveMapLastPassedLevel(int number)
{
    Set(MAP_LAST_PASSED_LEVEL, std::int32_t{number});
}

bool UserData::GetLevel3StarsStatus(int number) const
{
    return Get(ThreeStarsKey(number), false);
}

void UserData::SaveLevel3StarsStatus(int number, bool is3Stars)
{
    Set(ThreeStarsKey(number), is3Stars);
}

int UserData::GetGems() const
{
    return Get<std::int32_t>(COUNT_GEMS, 0);
}

void UserData::SetGems(int countGems)
{
    Set(COUNT_GEMS, std::int32_t{countGems});
}

std::shared_ptr<GameBonusList> UserData::GetGameBonuses() const
{
    std::shared_ptr<GameBonusList> bonuses = Get<std::shared_ptr<GameBonusList>>(GAME_BONUSES, nullptr);
    // Callers never get null. A list created here is not attached to the profile, so what is added
    // to it is kept only once it is passed to SetGameBonuses.
    return bonuses ? bonuses : std::make_shared<GameBonusList>();
}

void UserData::SetGameBonuses(std::shared_ptr<GameBonusList> bonuses)
{
    Set(GAME_BONUSES, std::move(bonuses));
}

int UserData::GetBonusLastLevelPassed() const
{
    return Get<std::int32_t>(LAST_LEVEL_PASSED, 0);
}

void UserData::SetBonusLastLevelPassed(int lastLevelPassed)
{
    Set(LAST_LEVEL_PASSED, std::int32_t{lastLevelPassed});
}

bool UserData::TakePrizeHintShowed() const
{
    return Get(TAKE_PRIZE_HINT_SHOWED, false);
}

void UserData::SetTakePrizeHintStatus(bool showed)
{
    Set(TAKE_PRIZE_HINT_SHOWED, showed);
}

bool UserData::BonusAppearHintShowed() const
{
    return Get(BONUS_APPEAR_HINT_SHOWED, false);
}

void UserData::SetBonusAppearHintStatus(bool showed)
{
    Set(BONUS_APPEAR_HINT_SHOWED, showed);
}

std::shared_ptr<PrizeRandomBlock> UserData::GetPrizeRandomBlock() const
{
    // Null when nothing is stored; unlike the bonus list, no empty block is made in its place.
    return Get<std::shared_ptr<PrizeRandomBlock>>(PRIZE_RANDOM_BLOCK, nullptr);
}

void UserData::SetPrizeRandomBlock(std::shared_ptr<PrizeRandomBlock> prizeRandomBlock)
{
    Set(PRIZE_RANDOM_BLOCK, std::move(prizeRandomBlock));
}

std::shared_ptr<ChestRandomBlock> UserData::GetChestRandomBlock() const
{
    return Get<std::shared_ptr<ChestRandomBlock>>(CHEST_RANDOM_BLOCK, nullptr);
}

void UserData::SetChestRandomBlock(std::shared_ptr<ChestRandomBlock> chestRandomBlock)
{
    Set(CHEST_RANDOM_BLOCK, std::move(chestRandomBlock));
}

int UserData::GetSlotPrizeValue(SlotPrizeType prizeType) const
{
    const std::string_view key = SlotPrizeTypeName(prizeType);
    // Goes around Get because Get would log a missing profile; here that simply counts as 0.
    const ProfileData* profile = Current(key, false);
    return profile != nullptr ? profile->GetValue<std::int32_t>(key, 0).value_or(0) : 0;
}

void UserData::SetSlotPrizeValue(SlotPrizeType prizeType, int value)
{
    Set(SlotPrizeTypeName(prizeType), std::int32_t{value});
}

void UserData::AddSlotPrizeValue(SlotPrizeType prizeType, int value)
{
    // A read followed by a write: without a profile the read gives 0 quietly and Set then logs the
    // refusal once.
    SetSlotPrizeValue(prizeType, WrappingSum(GetSlotPrizeValue(prizeType), value));
}

void UserData::SubtractSlotPrizeValue(SlotPrizeType prizeType, int value)
{
    // Widened before the sign is flipped, because the negative of the smallest int does not fit an
    // int. There is no floor at zero: 2 minus 5 stores -3.
    SetSlotPrizeValue(prizeType,
                      WrappingSum(GetSlotPrizeValue(prizeType), -static_cast<std::int64_t>(value)));
}

int UserData::GetEarnedStars() const
{
    return Get<std::int32_t>(EARNED_STARS, 0);
}

void UserData::SetEarnedStars(int eanredStars)
{
    Set(EARNED_STARS, std::int32_t{eanredStars});
}

// Returns one more than the highest level that was passed together with the level just before it;
// level 1 needs no predecessor. With 1, 2 and 4 passed the result is 3, because 4 has no passed
// level 3 before it. With nothing passed it is 1, and with every level passed it is
// COUNT_LEVELS_IN_GAME + 1.
int UserData::GetLastLevelPassed() const
{
    // Checked once up front; otherwise each GetLevelDump in the loop would log the missing profile
    // again.
    if (Current("level_dump", true) == nullptr)
    {
        return 1;
    }
    int last = 0;
    std::optional<LevelDumpData> previous;
    for (int level = 1; level <= COUNT_LEVELS_IN_GAME; ++level)
    {
        const std::optional<LevelDumpData> record = GetLevelDump(level);
        const bool passed = record && record->Passed;
        if (passed && (level == 1 || (previous && previous->Passed)))
        {
            last = level;
        }
        // Assigned even when the record is absent, so a gap is seen by the level after it.
        previous = record;
    }
    return last + 1;
}

}  // namespace game::foundation
