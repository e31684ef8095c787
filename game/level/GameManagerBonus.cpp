#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/AudioWrapper.h"
#include "game/hud/BonusBar.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/NeighbourServices.h"
#include "game/objects/CampObject.h"

#include <algorithm>
#include <array>
#include <string>

namespace game::level
{

namespace
{
constexpr float SHORTER_COOLDOWN = 0.9F;
constexpr float LONGER_DURATION = 1.1F;
constexpr float SCORE_PER_COOLDOWN_SECOND = 10.0F;

// One in-level bonus as the fields of the level controller hold it.
struct BonusSlot
{
    const char* Name;
    bool GameManager::*Need;
    bool GameManager::*Active;
    float GameManager::*Cooldown;
    float GameManager::*Duration;
    float GameManager::*Charge;
    float GameManager::*TimeLeft;
    bool GameManager::*LastAvailable;
    engine::Ref<engine::GameObject> GameManager::*Button;
    engine::ComponentLink<engine::GameObject> GameManager::*ButtonLink;
    void (IGameGUIManager::*UpdateBar)(float, float, bool);
    bool Worker;
};

constexpr std::size_t RESOURCE = 0;
constexpr std::size_t SPEED = 1;
constexpr std::size_t WORKER = 2;
constexpr std::size_t WORK = 3;

// In the order every pass goes through them.
constexpr std::array<BonusSlot, 4> BONUSES{{
    {"Resource", &GameManager::ResourceBonusNeed, &GameManager::ResourceBonusActive,
     &GameManager::resourceBonusCooldown, &GameManager::resourceBonusDuration,
     &GameManager::resourceCooldownBonusDown, &GameManager::resourceDurationBonusDown,
     &GameManager::resourceBonusLastAvailable, &GameManager::resourceBonusObject,
     &GameManager::resourceBonusLink, &IGameGUIManager::UpdateResourceBar, false},
    {"Speed", &GameManager::SpeedBonusNeed, &GameManager::SpeedBonusActive, &GameManager::speedBonusCooldown,
     &GameManager::speedBonusDuration, &GameManager::speedCooldownBonusDown,
     &GameManager::speedDurationBonusDown, &GameManager::speedBonusLastAvailable,
     &GameManager::speedBonusObject, &GameManager::speedBonusLink, &IGameGUIManager::UpdateSpeedBar, false},
    {"Worker", &GameManager::WorkerBonusNeed, &GameManager::WorkerBonusActive,
     &GameManager::workerBonusCooldown, &GameManager::workerBonusDuration,
     &GameManager::workerCooldownBonusDown, &GameManager::workerDurationBonusDown,
     &GameManager::workerBonusLastAvailable, &GameManager::workerBonusObject, &GameManager::workerBonusLink,
     &IGameGUIManager::UpdateWorkerBar, true},
    {"Work", &GameManager::WorkBonusNeed, &GameManager::WorkBonusActive, &GameManager::workBonusCooldown,
     &GameManager::workBonusDuration, &GameManager::workCooldownBonusDown,
     &GameManager::workDurationBonusDown, &GameManager::workBonusLastAvailable, &GameManager::workBonusObject,
     &GameManager::workBonusLink, &IGameGUIManager::UpdateWorkBar, false},
}};

float CooldownOf(const GameManager& manager, const BonusSlot& slot)
{
    return manager.*slot.Cooldown
           * (BonuseIsActive(GameBonusTypes::LevelBonusCooldown) ? SHORTER_COOLDOWN : 1.0F);
}

float DurationOf(const GameManager& manager, const BonusSlot& slot)
{
    return manager.*slot.Duration
           * (BonuseIsActive(GameBonusTypes::LevelBonusDuration) ? LONGER_DURATION : 1.0F);
}

// The bonus's button: the one set, else the one the scene names.
engine::GameObject* ButtonOf(GameManager& manager, const BonusSlot& slot)
{
    engine::Ref<engine::GameObject>& button = manager.*slot.Button;
    if (button.empty())
    {
        button = (manager.*slot.ButtonLink).Get(manager);
    }
    return button.live();
}

hud::BonusBar* BarOf(GameManager& manager, const BonusSlot& slot)
{
    engine::GameObject* button = ButtonOf(manager, slot);
    return button != nullptr ? button->GetComponent<hud::BonusBar>() : nullptr;
}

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
void ChangeCampCapacity(GameManager& manager, int delta)
{
    GameResourceManager::I().AdditionalCharacters += delta;
    if (ICamp* camp = manager.Camp())
    {
        camp->UpdateWorkerIcons();
    }
}

// The point of the map under an interface button: its screen point seen through the main camera.
engine::Vec2 WorldPointUnder(const engine::GameObject& button)
{
    const engine::Vec2 position = button.transform().Position();
    const engine::Camera* camera = engine::Camera::Main(button.world());
    if (camera == nullptr)
    {
        return position;
    }
    const engine::Vec2 screenSize = engine::ScreenSize(button.world());
    const engine::Canvas* canvas = engine::CanvasAbove(button);
    const engine::Vec2 screen = canvas != nullptr && canvas->Mode == engine::CanvasMode::ScreenSpace
                                    ? canvas->Projection(camera, screenSize).ToScreen(position)
                                    : position;
    return camera->ScreenToWorld(screen, screenSize);
}

void Charge(GameManager& manager, const BonusSlot& slot, float dt)
{
    const float cooldown = CooldownOf(manager, slot);
    float& charge = manager.*slot.Charge;
    charge = std::clamp(charge + dt, 0.0F, cooldown);
    UpdateBar(slot, charge, cooldown, true);
    bool& lastAvailable = manager.*slot.LastAvailable;
    if (charge < cooldown)
    {
        lastAvailable = false;
        return;
    }
    if (!lastAvailable)
    {
        if (hud::BonusBar* bar = BarOf(manager, slot))
        {
            bar->Ping();
        }
        PlaySfx("bonus_ready");
    }
    lastAvailable = true;
    // Every frame the bar is full, not once: the tutorial waits on it.
    manager.OnBonusCameAvailable(slot.Name);
}

void RunDown(GameManager& manager, const BonusSlot& slot, float dt)
{
    const float duration = DurationOf(manager, slot);
    float& timeLeft = manager.*slot.TimeLeft;
    timeLeft = std::clamp(timeLeft - dt, 0.0F, duration);
    UpdateBar(slot, timeLeft, duration, false);
    if (timeLeft <= 0.0F)
    {
        manager.*slot.Active = false;
        if (slot.Worker)
        {
            ChangeCampCapacity(manager, -1);
        }
    }
}

void TryActive(GameManager& manager, std::size_t index)
{
    const BonusSlot& slot = BONUSES.at(index);
    const float cooldown = CooldownOf(manager, slot);
    if (manager.*slot.Charge < cooldown || manager.*slot.Active)
    {
        return;
    }
    manager.*slot.Charge = 0.0F;
    manager.*slot.Active = true;
    manager.*slot.TimeLeft = DurationOf(manager, slot);
    if (hud::BonusBar* bar = BarOf(manager, slot))
    {
        bar->StopAnimation();
    }
    if (slot.Worker)
    {
        ChangeCampCapacity(manager, 1);
    }
    manager.OnBonusCameActive(slot.Name);
    PlaySfx("bonus_used");
    manager.*slot.LastAvailable = false;
    const engine::GameObject* button = ButtonOf(manager, slot);
    manager.AddScores(button != nullptr ? WorldPointUnder(*button) : engine::Vec2{},
                      static_cast<int>(cooldown * SCORE_PER_COOLDOWN_SECOND));
    // Spending one drains the others, whatever state they are in.
    for (std::size_t other = 0; other < BONUSES.size(); ++other)
    {
        if (other == index)
        {
            continue;
        }
        const BonusSlot& drained = BONUSES.at(other);
        const float otherCooldown = CooldownOf(manager, drained);
        float& charge = manager.*drained.Charge;
        charge = std::clamp(charge - otherCooldown / 2.0F, 0.0F, otherCooldown);
    }
}
}  // namespace

float GameManager::ResourceBonusCooldown() const
{
    return CooldownOf(*this, BONUSES[RESOURCE]);
}

float GameManager::SpeedBonusCooldown() const
{
    return CooldownOf(*this, BONUSES[SPEED]);
}

float GameManager::WorkerBonusCooldown() const
{
    return CooldownOf(*this, BONUSES[WORKER]);
}

float GameManager::WorkBonusCooldown() const
{
    return CooldownOf(*this, BONUSES[WORK]);
}

float GameManager::ResourceBonusDuration() const
{
    return DurationOf(*this, BONUSES[RESOURCE]);
}

float GameManager::SpeedBonusDuration() const
{
    return DurationOf(*this, BONUSES[SPEED]);
}

float GameManager::WorkerBonusDuration() const
{
    return DurationOf(*this, BONUSES[WORKER]);
}

float GameManager::WorkBonusDuration() const
{
    return DurationOf(*this, BONUSES[WORK]);
}

engine::Routine GameManager::BonusTimer()
{
    while (!GameIsEnd)
    {
        // Level time: nothing charges or runs down while the level is paused.
        const float dt = world().GetClock().DeltaTime();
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
                RunDown(*this, slot, dt);
            }
        }
        co_await engine::NextFrame();
    }
}

void GameManager::TryActiveResourceBonus()
{
    TryActive(*this, RESOURCE);
}

void GameManager::TryActiveSpeedBonus()
{
    TryActive(*this, SPEED);
}

void GameManager::TryActiveWorkerBonus()
{
    TryActive(*this, WORKER);
}

void GameManager::TryActiveWorkBonus()
{
    TryActive(*this, WORK);
}

void GameManager::AddFillBonusPrecent(float precent)
{
    for (const BonusSlot& slot : BONUSES)
    {
        if (!(this->*slot.Need))
        {
            continue;
        }
        const float cooldown = CooldownOf(*this, slot);
        float& charge = this->*slot.Charge;
        charge = std::clamp(charge + cooldown * precent / 100.0F, 0.0F, cooldown);
        if (hud::BonusBar* bar = BarOf(*this, slot))
        {
            bar->PlayPuffEffect();
        }
    }
}

void GameManager::FillBonuses()
{
    for (const BonusSlot& slot : BONUSES)
    {
        this->*slot.Charge = CooldownOf(*this, slot);
    }
}

}  // namespace game::level
