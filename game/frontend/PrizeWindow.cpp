/*
 * Runs the prize window from the pick of a chest to the landing of the prize. OnClick draws from
 * the chest bag and starts either WinChest, which grants and shows a bonus and ends in DropPrize,
 * or EmptyChest, which shows fake prizes in the other chests and closes the window. chestSelected
 * blocks a second pick, lastPrize carries the won bonus to DropPrize, and readyToSkip lets a press
 * in Update cut the description short. Reset clears all three for the next opening.
 */
#include "game/frontend/PrizeWindow.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/UserData.h"
#include "game/foundation/WindowHelpers.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesUIManager.h"

#include <algorithm>

namespace game::frontend
{

namespace
{
using Types = foundation::GameBonus::GameBonusTypes;

constexpr engine::Color OPEN_TINT{0.5F, 0.5F, 0.5F, 0.5F};
constexpr engine::Color CLOSED_TINT{1.0F, 1.0F, 1.0F, 1.0F};
constexpr float AFTER_EMPTY_SECONDS = 0.5F;
constexpr float AFTER_DRAW_SECONDS = 0.1F;

// The chest bag and the prize bag are made and filled on every map load; a scene that shows the
// window without one has nothing to draw from, which the bag answers as an empty chest.
bool DrawChestHoldsPrize(GameBonusesManager& manager, engine::Random& random)
{
    const auto& bag = manager.ChestRandomBlock();
    if (bag == nullptr)
    {
        engine::log::Warning("Prize chest picked with no chest bag");
        return false;
    }
    return bag->Next(random);
}

// Even without a bag the draw yields a type, CharacterMoveSpeed, so that a win has a bonus to
// grant.
Types DrawPrizeType(GameBonusesManager& manager, engine::Random& random)
{
    const auto& bag = manager.PrizeRandomBlock();
    if (bag == nullptr)
    {
        engine::log::Warning("Prize drawn with no prize bag");
        return Types::CharacterMoveSpeed;
    }
    return bag->Next(random);
}

// Switches the component's whole game object on or off, and accepts the null of a link that found
// nothing.
template <typename T>
void Show(T* component, bool value)
{
    if (component != nullptr)
    {
        component->gameObject().SetActive(value);
    }
}
}  // namespace

void GameBonusPanelChest::SetOpenState(bool isOpen)
{
    if (auto* picture = gameObject().GetComponent<engine::Image>())
    {
        picture->SetSpriteName(isOpen ? openChestSprite : closeChestSprite);
        picture->Tint = isOpen ? OPEN_TINT : CLOSED_TINT;
    }
}

void GameBonusPanelChest::PlayEmptyEffect()
{
    if (engine::ParticleSystem* effect = emptyEffect.Get(*this))
    {
        // Reset switches the effect's object off, so it is switched on again before playing.
        effect->gameObject().SetActive(true);
        effect->Play();
    }
}

void GameBonusPanelChest::SetPosition(float pos)
{
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
    {
        rect->SetAnchoredPosition({rect->AnchoredPosition().X, pos});
    }
}

void GameBonusPanelChest::SetActiveFakePrize(const std::string& prizeSprite)
{
    engine::Image* picture = fakePrizeImage.Get(*this);
    if (picture == nullptr)
    {
        return;
    }
    picture->gameObject().SetActive(!prizeSprite.empty());
    // An empty name leaves the old sprite on the hidden image; the next real name replaces it.
    if (!prizeSprite.empty())
    {
        picture->SetSpriteName(prizeSprite);
    }
}

void GameBonusPanelChest::Reset()
{
    Show(emptyEffect.Get(*this), false);
    SetOpenState(false);
    gameObject().SetActive(false);
    SetActiveFakePrize({});
}

std::string FlyingPrizeElement::GetIconSprite(Types type) const
{
    return BonusSprite(sprites, type);
}

void FlyingPrizeElement::UpdateSprite(Types type)
{
    if (engine::Image* picture = image.Get(*this))
    {
        picture->SetSpriteName(GetIconSprite(type));
    }
}

engine::Routine
FlyingPrizeElement::DoFly(float speed, engine::Vec2 from, engine::WeakRef<engine::GameObject> to)
{
    // The rise passes no sizes; the other overload passes a start and an end size for the drop.
    co_await Fly(speed, from, to, std::nullopt, SNAP_BELOW);
}

engine::Routine FlyingPrizeElement::DoFly(float speed,
                                          engine::Vec2 from,
                                          engine::WeakRef<engine::GameObject> to,
                                          engine::Vec2 fromScale,
                                          engine::Vec2 toScale)
{
    co_await Fly(speed, from, to, FlightSizes{fromScale, toScale}, SNAP_BELOW);
}

void GameBonusPanel::Awake()
{
    for (auto& link : chests)
    {
        GameBonusPanelChest* chest = link.Get(*this);
        auto* button = chest != nullptr ? chest->gameObject().GetComponent<engine::Button>() : nullptr;
        if (button == nullptr)
        {
            // A chest without a button is reported and cannot be picked, but the remaining chests
            // are still bound.
            engine::log::Error("Prize chest \"{}\" of \"{}\" has no button", link.Path(), WINDOW_NAME);
            continue;
        }
        // The handler holds the chest weakly, so a chest destroyed before the click arrives as
        // null, which OnClick ignores.
        engine::WeakRef<GameBonusPanelChest> target(chest);
        button->OnClick.Add([this, target] { OnClick(target.live()); }, this);
    }
}

// Gives null both for an index outside the list and for a link that finds no chest, so a caller
// has one value to test.
GameBonusPanelChest* GameBonusPanel::Chest(int i)
{
    if (i < 0 || i >= ChestCount())
    {
        return nullptr;
    }
    return chests[static_cast<std::size_t>(i)].Get(*this);
}

void GameBonusPanel::Reset()
{
    // Routines go first: a WinChest or EmptyChest left from the last opening would otherwise go on
    // changing the chests and later close the window.
    StopAllRoutines();
    for (auto& link : chests)
    {
        if (GameBonusPanelChest* chest = link.Get(*this))
        {
            chest->Reset();
            chest->SetPosition(normalChestPosition);
            if (auto* tween = chest->gameObject().GetComponent<engine::TweenAnchoredPosition>())
            {
                // Switched off and rewound, so the next PlayChestTweens runs from the beginning
                // and not from where the last one ended.
                tween->SetEnabled(false);
                tween->ResetToBeginning();
            }
        }
    }
    chestSelected = false;
    readyToSkip = false;
    lastPrize.reset();
    Show(flyingPrize.Get(*this), false);
    Show(prizeDescription.Get(*this), false);
    Show(title.Get(*this), false);
}

void GameBonusPanel::SetActiveChests(bool value)
{
    for (auto& link : chests)
    {
        Show(link.Get(*this), value);
    }
}

void GameBonusPanel::SetActiveTitle(bool value)
{
    Show(title.Get(*this), value);
}

// Collects the types from 0 to 6 that are not excepted and picks one by index. With types 2 and 5
// excepted the list is 0, 1, 3, 4, 6, and the index is drawn from 0 to 4, as the upper end of the
// range is excluded.
std::optional<Types> GameBonusPanel::GetRandomBonus(std::span<const Types> exceptions)
{
    std::vector<Types> allowed;
    for (int i = 0; i < FAKE_TYPES; ++i)
    {
        const auto type = static_cast<Types>(i);
        if (std::find(exceptions.begin(), exceptions.end(), type) == exceptions.end())
        {
            allowed.push_back(type);
        }
    }
    if (allowed.empty())
    {
        return std::nullopt;
    }
    return allowed[static_cast<std::size_t>(world().Rng().Range(0, static_cast<int>(allowed.size())))];
}

void GameBonusPanel::OnClick(GameBonusPanelChest* chest)
{
    if (chestSelected || chest == nullptr)
    {
        return;
    }
    // Put back to its normal height before its position is read below as the starting point of the
    // flying prize.
    chest->SetPosition(normalChestPosition);
    auto& manager = GameBonusesManager::I();
    // The bag is asked at the click, whichever chest was picked, so the choice of chest does not
    // affect the outcome.
    const bool prize = DrawChestHoldsPrize(manager, world().Rng());
    chest->SetOpenState(true);
    SetActiveTitle(false);
    if (prize)
    {
        if (FlyingPrizeElement* flying = flyingPrize.Get(*this))
        {
            PlaceAt(flying->gameObject(), chest->transform().Position());
        }
        StartRoutine(WinChest(chest));
    }
    else
    {
        chest->PlayEmptyEffect();
        StartRoutine(EmptyChest(chest));
    }
    // Set for a win and for an empty chest alike, and kept until Reset, so later clicks return at
    // the top.
    chestSelected = true;
}

void GameBonusPanel::OpenAll()
{
    for (auto& link : chests)
    {
        if (GameBonusPanelChest* chest = link.Get(*this))
        {
            chest->SetOpenState(true);
        }
    }
}

void GameBonusPanel::PlayChestTweens()
{
    for (auto& link : chests)
    {
        GameBonusPanelChest* chest = link.Get(*this);
        auto* tween =
            chest != nullptr ? chest->gameObject().GetComponent<engine::TweenAnchoredPosition>() : nullptr;
        if (tween != nullptr)
        {
            // Reset leaves the tweens disabled, so they are enabled before they play.
            tween->SetEnabled(true);
            tween->PlayForward();
        }
    }
}

// The sequence after a winning pick: 0.1 seconds of pause, 2 seconds with all chests open, the
// rise of the prize, then up to 7 seconds of description before the drop.
engine::Routine GameBonusPanel::WinChest(engine::WeakRef<GameBonusPanelChest> chest)
{
    auto& manager = GameBonusesManager::I();
    const Types won = DrawPrizeType(manager, world().Rng());
    // DropPrize takes no argument and reads the type from here, because Update may start it in
    // place of this routine.
    lastPrize = foundation::GameBonus(won);
    // Granted and stored before anything flies: a map left or a game quit while the prize is shown
    // keeps it.
    manager.StartBonus(won);
    manager.SaveBonuses();
    co_await engine::WaitSeconds(AFTER_DRAW_SECONDS);

    OpenAll();
    std::vector<Types> shown;
    // The won type counts as shown from the start, so the fake prize differs from the real one.
    shown.push_back(won);
    bool fakeShown = false;
    FlyingPrizeElement* flying = flyingPrize.Get(*this);
    for (auto& link : chests)
    {
        GameBonusPanelChest* other = link.Get(*this);
        if (other == nullptr || chest.Is(other))
        {
            continue;
        }
        if (fakeShown)
        {
            other->PlayEmptyEffect();
            continue;
        }
        // Set before the draw, so only the first unpicked chest is tried for a fake prize and the
        // rest puff. With three chests and the second picked, the first shows a fake and the third
        // puffs.
        fakeShown = true;
        const std::optional<Types> fake = GetRandomBonus(shown);
        if (fake && flying != nullptr)
        {
            shown.push_back(*fake);
            other->SetActiveFakePrize(flying->GetIconSprite(*fake));
        }
    }
    if (flying != nullptr)
    {
        // The icon is changed while the element is still hidden, so the icon of an earlier prize
        // does not flash up.
        flying->UpdateSprite(won);
        flying->gameObject().SetActive(true);
    }
    co_await engine::WaitSeconds(SHOW_SECONDS);

    PlayChestTweens();
    // Looked up again after the wait, since a pointer taken two seconds earlier may no longer be
    // valid.
    flying = flyingPrize.Get(*this);
    engine::GameObject* end = prizeEndPoint.Get(*this);
    if (flying != nullptr && end != nullptr)
    {
        // The flight runs on the flying element itself, and this routine waits for its end before
        // showing the description.
        co_await engine::WaitRoutine(
            flying->StartRoutine(flying->DoFly(RISE_SPEED, flying->transform().Position(), end)));
    }
    if (engine::Text* description = prizeDescription.Get(*this))
    {
        description->Content = foundation::LocalizationManager::GetLocalizedString(BonusDescriptionKey(won));
        description->gameObject().SetActive(true);
    }
    // From here a press makes Update stop this routine and start DropPrize itself; without a press
    // the wait runs out and DropPrize follows below.
    readyToSkip = true;
    co_await engine::WaitSeconds(DESCRIPTION_SECONDS);
    co_await DropPrize();
}

// Differs from WinChest in giving a fake prize to each unpicked chest, not just the first. The
// list of shown types keeps them all different, so after seven fakes no type is left and further
// chests stay bare.
engine::Routine GameBonusPanel::EmptyChest(engine::WeakRef<GameBonusPanelChest> chest)
{
    OpenAll();
    std::vector<Types> shown;
    // Used here only for its icon sprites; it does not fly.
    FlyingPrizeElement* flying = flyingPrize.Get(*this);
    for (auto& link : chests)
    {
        GameBonusPanelChest* other = link.Get(*this);
        if (other == nullptr || chest.Is(other))
        {
            continue;
        }
        const std::optional<Types> fake = GetRandomBonus(shown);
        if (fake && flying != nullptr)
        {
            shown.push_back(*fake);
            other->SetActiveFakePrize(flying->GetIconSprite(*fake));
        }
    }
    co_await engine::WaitSeconds(SHOW_SECONDS);
    PlayChestTweens();
    co_await engine::WaitSeconds(AFTER_EMPTY_SECONDS);
    foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, WINDOW_NAME, false, false);
}

engine::Routine GameBonusPanel::DropPrize()
{
    // Cleared first, so another press during the drop does not stop and restart it.
    readyToSkip = false;
    if (!lastPrize)
    {
        co_return;
    }
    const Types type = lastPrize->BonusType;
    GameBonusElement* icon =
        GameBonusesUIManager::Inited() ? GameBonusesUIManager::I().GetBonusElement(type) : nullptr;
    // The target is whatever the prize flies to; the placeholder is set only for an object made
    // here, so the clean-up below cannot destroy an icon that belongs to the bonus display.
    engine::WeakRef<engine::GameObject> placeholder;
    engine::WeakRef<engine::GameObject> target = icon != nullptr ? &icon->gameObject() : nullptr;
    // With no icon to land on, an instance of the point template inside the container serves as
    // the target. If that cannot be made either, the flight is skipped and the steps after it
    // still run.
    if (icon == nullptr)
    {
        auto* library = world().Service<engine::TemplateLibrary>();
        engine::GameObject* container = bonusElementPointContainer.Get(*this);
        engine::GameObject* made =
            library != nullptr ? library->Instantiate(
                world(), bonusElementPointPrefab, container != nullptr ? &container->transform() : nullptr)
                               : nullptr;
        placeholder = made;
        target = made;
    }
    FlyingPrizeElement* flying = flyingPrize.Get(*this);
    if (flying != nullptr && target.alive())
    {
        const auto* rect = flying->gameObject().GetComponent<engine::RectTransform>();
        // The prize shrinks or grows from its present size to 100 by 100; without a rect both
        // sizes are equal and it keeps its size.
        const engine::Vec2 size = rect != nullptr ? rect->Size() : DROPPED_SIZE;
        co_await engine::WaitRoutine(flying->StartRoutine(
            flying->DoFly(DROP_SPEED, flying->transform().Position(), target, size, DROPPED_SIZE)));
    }
    // Asked again after the flight, as the placeholder may have been destroyed while the prize was
    // on its way.
    if (engine::GameObject* made = placeholder.live())
    {
        world().Destroy(*made);
    }
    // The bonus was granted when it was drawn; its icon appears as it lands.
    if (GameBonusesUIManager::Inited())
    {
        GameBonusesUIManager::I().UpdateBonuses();
    }
    // The flag is stored before the hint opens, so later prizes of the same player do not open it
    // again.
    if (!foundation::UserData::I().BonusAppearHintShowed())
    {
        foundation::UserData::I().SetBonusAppearHintStatus(true);
        foundation::KSW_WindowManager::I().OpenWindow(nullptr, nullptr, APPEAR_HINT_WINDOW, false, true,
                                                      false);
    }
    foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, WINDOW_NAME, false, false);
}

void GameBonusPanel::Update()
{
    const auto* input = world().Service<engine::Input>();
    if (readyToSkip && input != nullptr && input->GetPointerDown())
    {
        // Ends WinChest in its description wait, which would otherwise call DropPrize a second
        // time. The rise is over by then, because readyToSkip is set only after it, so no earlier
        // flight is still moving the prize.
        StopAllRoutines();
        StartRoutine(DropPrize());
    }
}

void PanelBonusAppearHint::Awake()
{
    foundation::BindButton(*this, buttonOk, [this] { OnButtonOkClicked(); });
}

void PanelBonusAppearHint::OnButtonOkClicked()
{
    // The hint's window name is kept in GameBonusPanel, which opens it at the end of the drop.
    foundation::KSW_WindowManager::I().CloseWindow(nullptr, nullptr, GameBonusPanel::APPEAR_HINT_WINDOW,
                                                   false, false);
}

}  // namespace game::frontend
