/*
 * Matches the icons on screen to the running bonuses and flies newly earned stars into the chest.
 * Start and UpdateBonuses first prune the shared bonus list, then make or restart icons; Update
 * watches those icons and retires the ones whose time is over. Stars take another path:
 * IEOnMapLoaded compares the seen star count with the earned one in GameBonusesProgressManager,
 * AnimateFillStars launches the flights, and FlyAndDestroy reports each landing to the chest
 * block. Objects needed after a wait are looked up again, since they may be gone by then.
 */
#include "game/frontend/GameBonusesUIManager.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frontend/BonusIcon.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/StarChest.h"

#include <algorithm>

namespace game::frontend
{

namespace
{
// A level button has three star images; the fourth and fifth new star start from the third.
constexpr int LAST_BUTTON_STAR = 2;

// Callers must check the result: it is null in a world without a template library. A null parent
// is passed on as a null transform instead of being dereferenced.
engine::GameObject* Make(engine::World& world, const std::string& key, engine::GameObject* parent)
{
    auto* library = world.Service<engine::TemplateLibrary>();
    if (library == nullptr)
    {
        return nullptr;
    }
    return library->Instantiate(world, key, parent != nullptr ? &parent->transform() : nullptr);
}
}  // namespace

void GameBonusesUIManager::Start()
{
    auto& manager = GameBonusesManager::I();
    GameBonusesManager::RemoveUnactiveBonuses(*manager.bonuses);
    for (const foundation::GameBonus& bonus : *manager.bonuses)
    {
        AddIcon(bonus.BonusType);
    }
    if (isMap)
    {
        if (GameBonusBlock* block = bonusBlock.Get(*this))
        {
            // Shows just the stars the player has already seen arrive; newer ones stay out until
            // OnMapLoaded flies them in. With 2 seen and 5 earned, the chest starts at 2.
            block->OnStarAppear(GameBonusesProgressManager::I().LastCountStars, false);
        }
    }
}

void GameBonusesUIManager::AddIcon(foundation::GameBonus::GameBonusTypes type)
{
    engine::GameObject* made = Make(world(), gameBonusElementPrefab, elementContainer.Get(*this));
    auto* icon = made != nullptr ? made->GetComponent<GameBonusElement>() : nullptr;
    if (icon == nullptr)
    {
        engine::log::Error("Bonus icon not made from \"{}\"", gameBonusElementPrefab);
        return;
    }
    icon->Init(type);
    items.emplace_back(icon);
}

void GameBonusesUIManager::UpdateBonuses()
{
    auto& manager = GameBonusesManager::I();
    GameBonusesManager::RemoveUnactiveBonuses(*manager.bonuses);
    // Icons of ended bonuses are left alone here; Update takes them away once they report being
    // over.
    for (const foundation::GameBonus& bonus : *manager.bonuses)
    {
        if (GameBonusElement* shown = GetBonusElement(bonus.BonusType))
        {
            shown->Init(bonus.BonusType);
        }
        else
        {
            AddIcon(bonus.BonusType);
        }
    }
}

GameBonusElement* GameBonusesUIManager::GetBonusElement(foundation::GameBonus::GameBonusTypes type) const
{
    for (const auto& item : items)
    {
        GameBonusElement* icon = item.live();
        // An icon that died or was let go by Update counts as absent, so a bonus restarted while
        // its old icon awaits destruction gets a new one.
        if (icon != nullptr && icon->BonusType() == type)
        {
            return icon;
        }
    }
    return nullptr;
}

void GameBonusesUIManager::Update()
{
    bool removed = false;
    for (auto& item : items)
    {
        GameBonusElement* icon = item.live();
        if (icon == nullptr || !icon->BonusOver())
        {
            continue;
        }
        engine::Transform* parent = icon->transform().Parent();
        // The effect hangs from the icon's grandparent, outside the icon's own container, and is
        // then moved to the icon's position. If an ancestor is missing, the effect is made without
        // a parent.
        engine::Transform* grandparent = parent != nullptr ? parent->Parent() : nullptr;
        engine::GameObject* effect =
            Make(world(), bonusOverEffectPrefab, grandparent != nullptr ? &grandparent->Owner() : nullptr);
        if (effect != nullptr)
        {
            PlaceAt(*effect, icon->transform().Position());
        }
        // The object lives on for 0.3 seconds, but its entry is emptied at once, so the next
        // Update cannot find the same icon over and start a second effect.
        StartRoutine(DelayDestroy(ICON_REMOVE_DELAY, &icon->gameObject()));
        item.reset();
        removed = true;
    }
    if (removed)
    {
        // Erasing waits until the loop is done, as removing entries inside it would invalidate its
        // iterators. Entries whose icon died by other means go too.
        std::erase_if(items, [](const auto& item) { return !item.alive(); });
    }
}

engine::Routine GameBonusesUIManager::DelayDestroy(float t, engine::WeakRef<engine::GameObject> obj)
{
    co_await engine::WaitSeconds(t);
    // The icon may have been destroyed during the wait; the weak reference then gives null and
    // there is nothing left to do.
    if (engine::GameObject* object = obj.live())
    {
        world().Destroy(*object);
    }
}

void GameBonusesUIManager::OnMapLoaded()
{
    StartRoutine(IEOnMapLoaded(true));
}

void GameBonusesUIManager::CheatFill()
{
    // Goes through the same comparison as a real visit, so stars fly only if the earned count ends
    // up above the seen one.
    GameBonusesProgressManager::I().AddStars(GameBonusesProgressManager::MAX_STARS, 1);
    StartRoutine(IEOnMapLoaded(false));
}

engine::Routine GameBonusesUIManager::IEOnMapLoaded(bool wait)
{
    if (wait)
    {
        co_await engine::WaitSeconds(MAP_LOADED_DELAY);
    }
    auto& progress = GameBonusesProgressManager::I();
    if (progress.LastCountStars < progress.CountStars && progress.LastPassedLevel > 0)
    {
        // Copied before LastCountStars catches up below: 2 seen and 5 earned give already 2 and
        // added 3. Catching up now, not at the landings, keeps a second call from flying the same
        // stars again.
        const int already = progress.LastCountStars;
        const int added = progress.CountStars - progress.LastCountStars;
        const int level = progress.LastPassedLevel;
        StartRoutine(AnimateFillStars(already, added, level, DELAY_BETWEEN_STARS));
        progress.LastCountStars = progress.CountStars;
    }
}

void GameBonusesUIManager::ClearOnUse()
{
    // Stored before the prize is drawn: the stars are spent even if the window is left unfinished.
    GameBonusesProgressManager::I().ClearOnUse();
    ClearStars();
}

void GameBonusesUIManager::ClearStars()
{
    if (GameBonusBlock* block = bonusBlock.Get(*this))
    {
        block->ClearStars();
    }
}

engine::Routine GameBonusesUIManager::AnimateFillStars(int alreadyFilledStars,
                                                       int countNewStars,
                                                       int levelNumber,
                                                       float delayBetweenStars)
{
    for (int i = 0; i < countNewStars; ++i)
    {
        GameBonusBlock* block = bonusBlock.Get(*this);
        engine::GameObject* start =
            levelStar ? levelStar(levelNumber, std::clamp(i, 0, LAST_BUTTON_STAR)) : nullptr;
        // Slots count from 0: with 2 stars filled, new stars 0 to 2 aim at slots 2, 3 and 4.
        engine::Image* slot = block != nullptr ? block->GetStar(alreadyFilledStars + i) : nullptr;
        // A level of the other map, or a chest without that slot: the star cannot fly.
        if (start != nullptr && slot != nullptr)
        {
            engine::GameObject* made = Make(world(), flyingStarElementPrefab, flyingStarsParent.Get(*this));
            auto* star = made != nullptr ? made->GetComponent<FlyingStarElement>() : nullptr;
            if (star != nullptr)
            {
                const engine::Vec2 from = start->transform().Position();
                PlaceAt(star->gameObject(), from);
                // Started but not awaited, so the next star leaves after the delay whether or not
                // this one has landed.
                StartRoutine(FlyAndDestroy(star, from, &slot->gameObject(), alreadyFilledStars, i));
            }
            else
            {
                engine::log::Error("Flying star not made from \"{}\"", flyingStarElementPrefab);
            }
        }
        co_await engine::WaitSeconds(delayBetweenStars);
    }
    co_await engine::NextFrame();
}

engine::Routine GameBonusesUIManager::FlyAndDestroy(engine::WeakRef<FlyingStarElement> star,
                                                    engine::Vec2 from,
                                                    engine::WeakRef<engine::GameObject> to,
                                                    int alreadyFilledStars,
                                                    int i)
{
    if (FlyingStarElement* flying = star.live())
    {
        co_await engine::WaitRoutine(flying->StartRoutine(flying->DoFly(from, to)));
    }
    // The chest is told even if the star is already gone. The number is a running total: 2 filled
    // before and i = 0 give 3.
    if (GameBonusBlock* block = bonusBlock.Get(*this))
    {
        block->OnStarAppear(alreadyFilledStars + i + 1, false);
    }
    if (FlyingStarElement* landed = star.live())
    {
        world().Destroy(landed->gameObject());
    }
}

}  // namespace game::frontend
