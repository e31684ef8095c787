/*
 * Shows a slot prize's progress as stars for the level, a bar and text for the rest, and a
 * percentage. UpdateView splits the value into level and rest, then either sets everything at once
 * or starts UpdateWithEffects, which shows the bar's growth, flies a SlotTempStar to the next slot
 * on a level gain and only then lights the stars. That routine reads the old level from the stars
 * on show, while lastLevel is written once an update is through. It looks links up again after its
 * waits, because their objects can go in between.
 */
#include "game/frontend/SlotPrizeProgressItem.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/foundation/LocalizationManager.h"
#include "game/frontend/SlotFlight.h"
#include "game/frontend/SlotUtils.h"

#include <fmt/format.h>

#include <array>

namespace game::frontend
{

namespace
{

void Restart(engine::ParticleSystem* effect)
{
    if (effect != nullptr)
    {
        effect->Stop(true);
        effect->Play();
    }
}

// The edge effect at x along the bar, keeping its height.
void MoveEdge(engine::ParticleSystem* effect, float x)
{
    if (effect != nullptr)
    {
        engine::Transform& transform = effect->transform();
        transform.LocalPosition = {x, transform.LocalPosition.Y};
    }
}

float Fill(int level, int rest)
{
    // At the top level there is no next step to divide by. Below it the casts keep the fraction: 3
    // of 10 gives 0.3, where integer division would give 0.
    return level >= SlotUtils::MAX_LEVEL
               ? 1.0F
               : static_cast<float>(rest) / static_cast<float>(SlotUtils::StepToNext(level));
}

}  // namespace

engine::Routine SlotTempStar::DoFly(engine::Vec2 from, engine::Vec2 to)
{
    const engine::Ref<engine::GameObject> star(&gameObject());
    SlotFlight flight(from, to, from.X > to.X);
    star->transform().SetPosition(from);
    // A star that cannot move would never arrive.
    bool ended = flight.AtTarget() || speed <= 0.0F;
    while (!ended && star.alive())
    {
        ended = flight.Step(speed * world().GetClock().DeltaTime());
        star->transform().SetPosition(flight.Position());
        if (!ended)
        {
            co_await engine::NextFrame();
        }
    }
    if (star.alive())
    {
        star->transform().SetPosition(to);
    }
}

std::string SlotPrizeProgressItem::SlotPrizeTypeToLocalKey(foundation::SlotPrizeType prizeType)
{
    constexpr std::array<std::string_view, 6> KEYS = {"slot_boot_desc",   "slot_axe_desc",
                                                      "slot_shovel_desc", "slot_sword_desc",
                                                      "slot_hammer_desc", "slot_pick_desc"};
    // The keys must stand in the order of the enum's values. A value outside the six gives an
    // empty key, negative ones included, since the cast makes them huge.
    const auto index = static_cast<std::size_t>(prizeType);
    return index < KEYS.size() ? std::string(KEYS[index]) : std::string();
}

std::string SlotPrizeProgressItem::ValueText(int level, int rest)
{
    if (level >= SlotUtils::MAX_LEVEL)
    {
        return std::string(MAX_TEXT);
    }
    return fmt::format("{}/{}", rest, SlotUtils::StepToNext(level));
}

void SlotPrizeProgressItem::UpdateView(int value, bool withEffects)
{
    const SlotUtils::ToolLevel tool = SlotUtils::LevelAndRest(value);
    // With the top level already on show there is nothing to change, so the effects are not played
    // again. A value of 0 does not take this exit.
    if (value > 0 && tool.Level == SlotUtils::MAX_LEVEL && lastLevel == SlotUtils::MAX_LEVEL)
    {
        return;
    }
    if (withEffects)
    {
        StartRoutine(UpdateWithEffects(tool.Level, tool.Rest));
        return;
    }
    LightStars(tool.Level);
    ShowValue(tool.Level, tool.Rest);
    UpdateProgressDesc(SlotUtils::PercentOf(tool.Level));
    lastLevel = tool.Level;
}

engine::Routine SlotPrizeProgressItem::UpdateWithEffects(int level, int remain)
{
    engine::Image* bar = progressBar.Get(*this);
    const float oldFill = bar != nullptr ? bar->FillAmount : 0.0F;
    const float newFill = Fill(level, remain);
    // Has to be counted before LightStars changes the stars; with two unlit it is STAR_SLOTS - 2.
    const int oldLevel = STAR_SLOTS - GetCountEmptyStars();
    if (bar != nullptr)
    {
        bar->FillAmount = newFill;
    }
    // A level gain can leave a smaller fill, such as 0.1 after 0.8; the growth step is then
    // skipped and the full-bar step below comes at once.
    if (newFill > oldFill)
    {
        engine::ParticleSystem* edge = barEdgeEffect.Get(*this);
        MoveEdge(edge, newFill * barWidth);
        Restart(edge);
        ShowValue(level, remain);
        co_await engine::WaitSeconds(BAR_GROW_SECONDS);
    }
    if (oldLevel >= level)
    {
        lastLevel = level;
        co_return;
    }
    MoveEdge(barEdgeEffect.Get(*this), barWidth);
    if (engine::Image* full = progressBar.Get(*this))
    {
        full->FillAmount = 1.0F;
    }
    Restart(barFillEffect.Get(*this));
    co_await engine::WaitSeconds(BAR_FULL_SECONDS);

    SlotTempStar* star = tempStar.Get(*this);
    // One star flies however many levels were gained: from level 1 to 3 it goes to the second
    // slot, and LightStars then lights the second and third.
    engine::GameObject* slot = GetFirstEmptyStar();
    if (star != nullptr && slot != nullptr)
    {
        engine::ParticleSystem* edge = barEdgeEffect.Get(*this);
        const engine::Vec2 from =
            edge != nullptr ? edge->transform().Position() : star->transform().Position();
        const engine::Vec2 to = slot->transform().Position();
        star->gameObject().SetActive(true);
        co_await star->DoFly(from, to);
        if (SlotTempStar* flown = tempStar.Get(*this))
        {
            flown->gameObject().SetActive(false);
        }
    }
    // The flying star is hidden by now and the slot's own star takes its place; ShowValue drops
    // the bar from full to the new level's fill.
    LightStars(level);
    ShowValue(level, remain);
    co_await engine::WaitSeconds(STARS_LIT_SECONDS);
    Restart(textDescrEffect.Get(*this));
    UpdateProgressDesc(SlotUtils::PercentOf(level));
    lastLevel = level;
}

void SlotPrizeProgressItem::UpdateProgressDesc(int percent)
{
    if (engine::Text* label = progressDescText.Get(*this))
    {
        // The sign comes from isMinus, not from percent: 15 ends the label in -15% when it is set,
        // otherwise in +15%.
        label->Content =
            foundation::LocalizationManager::GetLocalizedString(SlotPrizeTypeToLocalKey(PrizeType))
            + fmt::format(" <b><color=#006600>{}{}%", isMinus ? "-" : "+", percent);
    }
}

int SlotPrizeProgressItem::GetCountEmptyStars()
{
    int empty = 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        const engine::GameObject* child = StarChild(i);
        if (child != nullptr && !child->ActiveSelf())
        {
            ++empty;
        }
    }
    return empty;
}

engine::GameObject* SlotPrizeProgressItem::GetFirstEmptyStar()
{
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        engine::GameObject* child = StarChild(i);
        if (child != nullptr && !child->ActiveSelf())
        {
            return child;
        }
    }
    // With every star lit the last slot's star still serves as a target; the result is null if
    // there are no slots or that slot has no child.
    return stars.empty() ? nullptr : StarChild(stars.size() - 1);
}

void SlotPrizeProgressItem::Awake()
{
    for (auto* effect : {&barEdgeEffect, &barFillEffect, &textDescrEffect})
    {
        if (engine::ParticleSystem* system = effect->Get(*this))
        {
            system->Stop(true);
        }
    }
}

void SlotPrizeProgressItem::LightStars(int level)
{
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        if (engine::GameObject* child = StarChild(i))
        {
            // Level 2 turns slots 0 and 1 on and the others off, so a drop in level is shown as
            // well as a gain.
            child->SetActive(static_cast<int>(i) < level);
        }
    }
}

void SlotPrizeProgressItem::ShowValue(int level, int rest)
{
    if (engine::Text* label = progressValueText.Get(*this))
    {
        label->Content = ValueText(level, rest);
    }
    if (engine::Image* bar = progressBar.Get(*this))
    {
        bar->FillAmount = Fill(level, rest);
    }
}

engine::GameObject* SlotPrizeProgressItem::StarChild(std::size_t slot)
{
    engine::GameObject* holder = stars[slot].Get(*this);
    // The star that gets switched is the holder's first child, so the holder itself stays as it
    // is. Callers keep slot below stars.size() and accept null for a slot without a star.
    if (holder == nullptr || holder->transform().ChildCount() == 0)
    {
        return nullptr;
    }
    return &holder->transform().Child(0)->Owner();
}

}  // namespace game::frontend
