/*
 * Drives the icon of a running bonus, its tooltip and a short effect that grows and fades. Init
 * fixes the type; from then on a once-a-second routine looks the entry up in the shared bonus list
 * and rewrites the label until the entry is gone or out of time. The icons share one tooltip
 * panel, found through the window manager, and its CurrentElement records which icon opened it, so
 * that only that icon closes it.
 */
#include "game/frontend/BonusIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/StarChest.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace game::frontend
{

namespace
{
using Types = foundation::GameBonus::GameBonusTypes;

// Indexed by the numeric value of the bonus type, like BonusSprites, so the order here, in the
// enum and in the sprite list must stay the same.
constexpr std::array<const char*, 8> TYPE_KEYS = {
    "charactermovespeed", "characterworkspeed", "buildscost",        "twoworkers", "market",
    "enemycost",          "levelbonuscooldown", "levelbonusduration"};

// Answers -1 for a value outside 0 to 7; both callers turn that into an empty string instead of
// reading past the arrays.
int IndexOf(Types type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(TYPE_KEYS.size()) ? index : -1;
}

PanelBonusDescription* Description()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(GameBonusElement::DESCRIPTION_WINDOW);
    return window != nullptr ? window->GetComponent<PanelBonusDescription>() : nullptr;
}
}  // namespace

std::string BonusSprite(const BonusSprites& sprites, Types type)
{
    const int index = IndexOf(type);
    return index < 0 ? std::string() : sprites[static_cast<std::size_t>(index)];
}

std::string BonusDescriptionKey(Types type)
{
    const int index = IndexOf(type);
    return index < 0 ? std::string()
                     : std::string("game_bonus_") + TYPE_KEYS[static_cast<std::size_t>(index)];
}

void GameBonusElement::Init(Types type)
{
    // An icon may be given a new type while it counts, and a countdown left running would write to
    // the same label as the new one.
    StopAllRoutines();
    m_type = type;
    if (engine::Image* image = iconImage.Get(*this))
    {
        image->SetSpriteName(GetIconSprite());
    }
    // The countdown starts only if the icon is active at this moment. OnDisable ends it, and a
    // later Init starts it again.
    if (IsActiveAndEnabled())
    {
        StartRoutine(BonusUIWorker());
    }
}

const foundation::GameBonus* GameBonusElement::GameBonus() const
{
    if (!GameBonusesManager::Inited())
    {
        return nullptr;
    }
    const auto& list = *GameBonusesManager::I().bonuses;
    // The result points into the manager's own list, so it is looked up afresh for each use and
    // not kept.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [this](const auto& bonus) { return bonus.BonusType == m_type; });
    return found != list.end() ? &*found : nullptr;
}

bool GameBonusElement::BonusOver() const
{
    const foundation::GameBonus* bonus = GameBonus();
    return bonus == nullptr || bonus->TimeDown <= 0;
}

std::string GameBonusElement::GetIconSprite() const
{
    return BonusSprite(sprites, m_type);
}

std::string GameBonusElement::GetTimeFormat(int timeDown)
{
    std::array<char, 32> buffer{};
    // 125 seconds give "02:05". Minutes do not roll over into hours, so 3600 gives "60:00".
    std::snprintf(buffer.data(), buffer.size(), "%02d:%02d", timeDown / 60, timeDown % 60);
    return buffer.data();
}

engine::Color GameBonusElement::ColorFor(int timeDown) const
{
    // 360 and above is green, 180 to 359 orange, 179 and below red.
    if (timeDown >= GREEN_FROM)
    {
        return greenColor;
    }
    return timeDown < RED_BELOW ? redColor : orangeColor;
}

engine::Routine GameBonusElement::BonusUIWorker()
{
    while (!BonusOver())
    {
        // BonusOver has just found the entry and the routine does not suspend in between, so the
        // pointer is not null here.
        const int timeDown = GameBonus()->TimeDown;
        if (engine::Text* label = timeValueText.Get(*this))
        {
            label->Content = GetTimeFormat(timeDown);
            label->Tint = ColorFor(timeDown);
        }
        co_await engine::WaitRealtimeSeconds(1.0);
    }
}

void GameBonusElement::PlayEmptyEffect()
{
    if (engine::ParticleSystem* effect = timeoutEffect.Get(*this))
    {
        effect->gameObject().SetActive(true);
        effect->Play();
    }
}

void GameBonusElement::OnDisable()
{
    StopAllRoutines();
}

void GameBonusElement::ShowDescription()
{
    PanelBonusDescription* panel = Description();
    if (panel == nullptr)
    {
        return;
    }
    panel->gameObject().SetActive(true);
    PlaceAt(panel->gameObject(), transform().Position());
    panel->CurrentElement = this;
    panel->SetText(foundation::LocalizationManager::GetLocalizedString(BonusDescriptionKey(m_type)));
}

void GameBonusElement::HideDescription()
{
    PanelBonusDescription* panel = Description();
    // Another icon may have taken over the panel in the meantime; its text must not vanish because
    // this one is left.
    if (panel != nullptr && panel->CurrentElement.Is(this))
    {
        panel->gameObject().SetActive(false);
    }
}

void GameBonusElement::OnPointerDown(const engine::PointerEvent& /*event*/)
{
    ShowDescription();
}

void GameBonusElement::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    ShowDescription();
}

void GameBonusElement::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    HideDescription();
}

void GameBonusElement::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    HideDescription();
}

void BonusOverEffect::Start()
{
    m_age = 0.0F;
}

void BonusOverEffect::Update()
{
    m_age += world().GetClock().DeltaTime();
    // Runs from 0 to 1 over the lifetime: with 0.6 seconds and a growth of 0.8, an age of 0.3
    // gives 0.5, so scale 1.4 and alpha 0.5. A lifetime of zero or less counts as finished at
    // once, which also avoids dividing by zero.
    const float t = lifetime > 0.0F ? engine::Clamp01(m_age / lifetime) : 1.0F;
    transform().LocalScale = engine::Vec2{1.0F, 1.0F} * (1.0F + growth * t);
    if (auto* picture = gameObject().GetComponent<engine::Image>())
    {
        picture->Tint.A = 1.0F - t;
    }
    if (t >= 1.0F)
    {
        world().Destroy(gameObject());
    }
}

void PanelBonusDescription::SetText(const std::string& value)
{
    if (engine::Text* label = text.Get(*this))
    {
        label->Content = value;
    }
}

}  // namespace game::frontend
