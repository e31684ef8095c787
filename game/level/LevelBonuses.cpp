/*
 * Runs the four in-level bonuses through one set of routines, which reach a bonus's fields by the
 * member pointers in its row of a table. Each frame Tick adds time to the charge of offered, idle
 * bonuses and takes it from the time left of running ones. TryActive turns a full charge into
 * active time, pays score for it and drains the other charges; RunDown later clears the active
 * flag. Limits are worked out afresh at each use, so charge and time left are clamped again
 * whenever they change. The worker bonus also changes the camp's capacity, up at the spend and
 * down at the end.
 */
#include "game/level/LevelBonuses.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/AudioWrapper.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/MapObjectRoles.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace game::level
{

namespace
{
// Factors on the scene's seconds while the matching game bonus runs: a cooldown of 60 s becomes 54
// s, a duration of 30 s becomes 33 s.
constexpr float SHORTER_COOLDOWN = 0.9F;
constexpr float LONGER_DURATION = 1.1F;
// The score of a spend follows the cooldown in force at that moment: 30 s gives 300 points, while
// the same bonus shortened to 27 s gives 270.
constexpr float SCORE_PER_COOLDOWN_SECOND = 10.0F;

// One in-level bonus as the fields of the bonuses hold it.
struct BonusSlot
{
    // Text handed to both events; listeners tell the bonuses apart by it, so it must keep the
    // spelling the header lists.
    const char* Name;
    LevelBonusType Type;
    // The pointers from here on name fields, not an object; they are applied to a LevelBonuses
    // with .* or ->*, which lets one table serve every instance.
    bool LevelBonuses::*Need;
    bool LevelBonuses::*Active;
    float LevelBonuses::*Cooldown;
    float LevelBonuses::*Duration;
    float LevelBonuses::*Charge;
    float LevelBonuses::*TimeLeft;
    bool LevelBonuses::*LastAvailable;
    engine::Ref<engine::GameObject> LevelBonuses::*Button;
    engine::ComponentLink<engine::GameObject> LevelBonuses::*ButtonLink;
    // The interface method that draws this bonus's bar; it takes value, maximum and whether the
    // bar is filling (true) or running down (false).
    void (IGameGUIManager::*UpdateBar)(float, float, bool);
};

// In the order of `LevelBonusType`, which is the order every pass goes through them.
constexpr std::array<BonusSlot, 4> BONUSES{{
    {"Resource", LevelBonusType::Resource, &LevelBonuses::ResourceBonusNeed,
     &LevelBonuses::ResourceBonusActive, &LevelBonuses::resourceBonusCooldown,
     &LevelBonuses::resourceBonusDuration, &LevelBonuses::resourceCooldownBonusDown,
     &LevelBonuses::resourceDurationBonusDown, &LevelBonuses::resourceBonusLastAvailable,
     &LevelBonuses::resourceBonusObject, &LevelBonuses::resourceBonusLink,
     &IGameGUIManager::UpdateResourceBar},
    {"Speed", LevelBonusType::Speed, &LevelBonuses::SpeedBonusNeed, &LevelBonuses::SpeedBonusActive,
     &LevelBonuses::speedBonusCooldown, &LevelBonuses::speedBonusDuration,
     &LevelBonuses::speedCooldownBonusDown, &LevelBonuses::speedDurationBonusDown,
     &LevelBonuses::speedBonusLastAvailable, &LevelBonuses::speedBonusObject, &LevelBonuses::speedBonusLink,
     &IGameGUIManager::UpdateSpeedBar},
    {"Worker", LevelBonusType::Worker, &LevelBonuses::WorkerBonusNeed, &LevelBonuses::WorkerBonusActive,
     &LevelBonuses::workerBonusCooldown, &LevelBonuses::workerBonusDuration,
     &LevelBonuses::workerCooldownBonusDown, &LevelBonuses::workerDurationBonusDown,
     &LevelBonuses::workerBonusLastAvailable, &LevelBonuses::workerBonusObject,
     &LevelBonuses::workerBonusLink, &IGameGUIManager::UpdateWorkerBar},
    {"Work", LevelBonusType::Work, &LevelBonuses::WorkBonusNeed, &LevelBonuses::WorkBonusActive,
     &LevelBonuses::workBonusCooldown, &LevelBonuses::workBonusDuration, &LevelBonuses::workCooldownBonusDown,
     &LevelBonuses::workDurationBonusDown, &LevelBonuses::workBonusLastAvailable,
     &LevelBonuses::workBonusObject, &LevelBonuses::workBonusLink, &IGameGUIManager::UpdateWorkBar},
}};

// Takes the enumerator's number as the row index, so a new bonus type needs its row at the
// matching position. A number past the table makes at() throw std::out_of_range.
const BonusSlot& SlotOf(LevelBonusType type)
{
    return BONUSES.at(static_cast<std::size_t>(type));
}

// The result can change between two calls. A charge of 54 s is full while a 60 s cooldown is
// shortened to 54 s, and no longer full once the shortening ends.
float CooldownOf(const LevelBonuses& bonuses, const BonusSlot& slot)
{
    return bonuses.*slot.Cooldown
           * (BonuseIsActive(GameBonusTypes::LevelBonusCooldown) ? SHORTER_COOLDOWN : 1.0F);
}

float DurationOf(const LevelBonuses& bonuses, const BonusSlot& slot)
{
    return bonuses.*slot.Duration
           * (BonuseIsActive(GameBonusTypes::LevelBonusDuration) ? LONGER_DURATION : 1.0F);
}

// Without an interface the bar is skipped and the bonus's timing goes on unchanged.
void UpdateBar(const BonusSlot& slot, float value, float max, bool isFill)
{
    if (IGameGUIManager* hud = GameGUIManagerOrNull())
    {
        (hud->*slot.UpdateBar)(value, max, isFill);
    }
}

void PlaySfx(const char* name)
{
    foundation::AudioWrapper::I().PlaySfx(name);
}

// The worker bonus houses one worker more in the camp while it runs.
void ChangeCampCapacity(const GameManager& controller, int delta)
{
    // The count changes before the icons are refreshed, and also when there is no camp. Each +1
    // from a spend is matched by the -1 when that run ends, so both places must stay paired.
    GameResourceManager::I().AdditionalCharacters += delta;
    if (ICamp* camp = controller.Camp())
    {
        camp->UpdateWorkerIcons();
    }
}

// The point of the map under an interface button: its screen point seen through the main camera.
engine::Vec2 WorldPointUnder(const engine::GameObject& button)
{
    const engine::Vec2 position = button.transform().Position();
    const engine::Camera* camera = engine::Camera::Main(button.world());
    // With no main camera there is nothing to project through, and the button's own position is
    // the answer.
    if (camera == nullptr)
    {
        return position;
    }
    const engine::Vec2 screenSize = engine::ScreenSize(button.world());
    const engine::Canvas* canvas = engine::CanvasAbove(button);
    // On a screen-space canvas the position is first projected to a screen point; for another mode
    // or no canvas it is taken as the screen point already.
    const engine::Vec2 screen = canvas != nullptr && canvas->Mode == engine::CanvasMode::ScreenSpace
                                    ? canvas->Projection(camera, screenSize).ToScreen(position)
                                    : position;
    return camera->ScreenToWorld(screen, screenSize);
}

// The bonus's button: the one set, else the one the scene names below the holder.
engine::GameObject* ButtonOf(LevelBonuses& bonuses, const BonusSlot& slot, const engine::Component& holder)
{
    // A reference, so a button found through the link is kept in the bonus's field for later
    // spends. The result can be null, which TryActive allows for.
    engine::Ref<engine::GameObject>& button = bonuses.*slot.Button;
    if (button.empty())
    {
        button = (bonuses.*slot.ButtonLink).Get(holder);
    }
    return button.live();
}

void Charge(LevelBonuses& bonuses, const BonusSlot& slot, float dt)
{
    const float cooldown = CooldownOf(bonuses, slot);
    float& charge = bonuses.*slot.Charge;
    // The upper clamp also trims a charge gathered under a longer cooldown: 58 s becomes 54 s when
    // the cooldown drops from 60 s to 54 s. A cooldown of 0 counts as full at once.
    charge = std::clamp(charge + dt, 0.0F, cooldown);
    UpdateBar(slot, charge, cooldown, true);
    bool& lastAvailable = bonuses.*slot.LastAvailable;
    if (charge < cooldown)
    {
        // Falling below full, through a drain or a longer cooldown, arms the ready signal again.
        lastAvailable = false;
        return;
    }
    // Only the step from not full to full pings the bar and plays the sound; later full frames
    // skip this.
    if (!lastAvailable)
    {
        if (IGameGUIManager* hud = GameGUIManagerOrNull())
        {
            hud->PingBonusBar(slot.Type);
        }
        PlaySfx("bonus_ready");
    }
    lastAvailable = true;
    // Every frame the bar is full, not once: the tutorial waits on it.
    bonuses.OnBonusCameAvailable(slot.Name);
}

void RunDown(LevelBonuses& bonuses, const BonusSlot& slot, float dt, const GameManager& controller)
{
    const float duration = DurationOf(bonuses, slot);
    float& timeLeft = bonuses.*slot.TimeLeft;
    // If the lengthening ends in mid-run, the time left is cut to the plain duration: 32 s of 33 s
    // becomes 30 s.
    timeLeft = std::clamp(timeLeft - dt, 0.0F, duration);
    UpdateBar(slot, timeLeft, duration, false);
    if (timeLeft <= 0.0F)
    {
        // From the next Tick the bonus counts as idle and, if offered, charges again.
        bonuses.*slot.Active = false;
        if (slot.Type == LevelBonusType::Worker)
        {
            ChangeCampCapacity(controller, -1);
        }
    }
}
}  // namespace

// The eight getters use the same helpers as the timer, so callers see the very limits that
// charging and running are measured against.
float LevelBonuses::ResourceBonusCooldown() const
{
    return CooldownOf(*this, SlotOf(LevelBonusType::Resource));
}

float LevelBonuses::SpeedBonusCooldown() const
{
    return CooldownOf(*this, SlotOf(LevelBonusType::Speed));
}

float LevelBonuses::WorkerBonusCooldown() const
{
    return CooldownOf(*this, SlotOf(LevelBonusType::Worker));
}

float LevelBonuses::WorkBonusCooldown() const
{
    return CooldownOf(*this, SlotOf(LevelBonusType::Work));
}

float LevelBonuses::ResourceBonusDuration() const
{
    return DurationOf(*this, SlotOf(LevelBonusType::Resource));
}

float LevelBonuses::SpeedBonusDuration() const
{
    return DurationOf(*this, SlotOf(LevelBonusType::Speed));
}

float LevelBonuses::WorkerBonusDuration() const
{
    return DurationOf(*this, SlotOf(LevelBonusType::Worker));
}

float LevelBonuses::WorkBonusDuration() const
{
    return DurationOf(*this, SlotOf(LevelBonusType::Work));
}

void LevelBonuses::Tick(float dt, GameManager& controller)
{
    // Charging goes first, so a bonus that ends in the second loop is not also charged with the
    // same dt. The second loop asks only whether a bonus is active, not whether it is offered.
    for (const BonusSlot& slot : BONUSES)
    {
        if (this->*slot.Need && !(this->*slot.Active))
        {
            Charge(*this, slot, dt);
        }
    }
    for (const BonusSlot& slot : BONUSES)
    {
        if (this->*slot.Active)
        {
            RunDown(*this, slot, dt, controller);
        }
    }
}

void LevelBonuses::TryActive(LevelBonusType type, GameManager& controller)
{
    const BonusSlot& slot = SlotOf(type);
    const float cooldown = CooldownOf(*this, slot);
    // A bonus that is not full or is still running leaves everything untouched: no score, sound or
    // drain.
    if (this->*slot.Charge < cooldown || this->*slot.Active)
    {
        return;
    }
    // The state is complete before OnBonusCameActive is raised, so listeners already see the bonus
    // running with its full time.
    this->*slot.Charge = 0.0F;
    this->*slot.Active = true;
    this->*slot.TimeLeft = DurationOf(*this, slot);
    if (IGameGUIManager* hud = GameGUIManagerOrNull())
    {
        hud->StopBonusBarAnimation(type);
    }
    if (type == LevelBonusType::Worker)
    {
        ChangeCampCapacity(controller, 1);
    }
    OnBonusCameActive(slot.Name);
    PlaySfx("bonus_used");
    this->*slot.LastAvailable = false;
    const engine::GameObject* button = ButtonOf(*this, slot, controller);
    // The points are shown at the button's place on the map, or at a default position when no
    // button is found.
    controller.AddScores(button != nullptr ? WorldPointUnder(*button) : engine::Vec2{},
                         static_cast<int>(cooldown * SCORE_PER_COOLDOWN_SECOND));
    // Spending one drains the others, whatever state they are in.
    for (const BonusSlot& drained : BONUSES)
    {
        if (drained.Type == type)
        {
            continue;
        }
        // With a cooldown of 40 s the loss is 20 s: a charge of 30 s falls to 10 s, and one of 15
        // s stops at 0.
        const float otherCooldown = CooldownOf(*this, drained);
        float& charge = this->*drained.Charge;
        charge = std::clamp(charge - otherCooldown / 2.0F, 0.0F, otherCooldown);
    }
}

void LevelBonuses::AddFillBonusPrecent(float precent)
{
    for (const BonusSlot& slot : BONUSES)
    {
        if (!(this->*slot.Need))
        {
            continue;
        }
        const float cooldown = CooldownOf(*this, slot);
        float& charge = this->*slot.Charge;
        // For a cooldown of 40 s, 25 per cent adds 10 s, so 35 s ends at 40 s and the rest is
        // lost. A running bonus gains charge too, since only the offer is checked.
        charge = std::clamp(charge + cooldown * precent / 100.0F, 0.0F, cooldown);
        if (IGameGUIManager* hud = GameGUIManagerOrNull())
        {
            hud->PlayBonusBarPuffEffect(slot.Type);
        }
    }
}

void LevelBonuses::FillBonuses()
{
    for (const BonusSlot& slot : BONUSES)
    {
        // Sets the charge alone, for bonuses not offered as well. The bar, the ping and
        // OnBonusCameAvailable follow in the next Tick, for those that are offered and idle.
        this->*slot.Charge = CooldownOf(*this, slot);
    }
}

}  // namespace game::level
