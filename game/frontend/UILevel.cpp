/*
 * Drives the level and comic buttons of a campaign map, from their look to what a tap does.
 * SetUnlockType stores a level's state and star count and derives from them which parts show and
 * whether the button takes clicks; after that, pointer events only swap pin sprites and switch the
 * light. Pin sprites are read from the map manager, so without one the pin keeps the picture it
 * has. A level button merely raises OnClick and leaves the reaction to its subscribers, while a
 * comic button starts the comic itself through the transition manager. Clicks reach either kind
 * only after its Init has run.
 */
#include "game/frontend/UILevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/UserData.h"
#include "game/frontend/MapManager.h"

#include <fmt/format.h>

namespace game::frontend
{

namespace
{
void SetShown(const engine::Component& holder, engine::ComponentLink<engine::GameObject>& link, bool shown)
{
    if (engine::GameObject* object = link.Get(holder))
    {
        object->SetActive(shown);
    }
}

// Every image under the button, the flag's own excepted, takes taps or lets them through to the
// map (a locked button must not stop a drag).
void SetRaycastTargets(engine::GameObject& root, const engine::GameObject* flag, bool on)
{
    for (engine::Image* image : root.GetComponentsInChildren<engine::Image>(true))
    {
        // The root's own image and the flag's keep whatever setting they had.
        if (&image->gameObject() != &root && &image->gameObject() != flag)
        {
            image->RaycastTarget = on;
        }
    }
}

MapManager* Map()
{
    return MapManager::Inited() ? &MapManager::I() : nullptr;
}
}  // namespace

void UILevel::Awake()
{
    ShowPinLight(false);
    // The number is written only here, so NumberLevel has to be set before Awake; a later change
    // does not reach the text.
    if (engine::Text* text = numberText.Get(*this))
    {
        text->Content = fmt::format("{}", NumberLevel);
    }
}

void UILevel::Init()
{
    // A second subscription would raise OnClick twice for one tap.
    if (m_inited)
    {
        return;
    }
    m_inited = true;
    if (engine::Button* click = Clickable())
    {
        click->OnClick.Add([this] { Click(); }, this);
    }
}

engine::Button* UILevel::Clickable()
{
    engine::Button* click = button.Get(*this);
    return click != nullptr ? click : GetComponent<engine::Button>();
}

void UILevel::SetUnlockType(UnlockTypes type, int countStars)
{
    // The state is stored first because ShowPin, called at the end, picks its sprites from
    // UnlockType and not from the argument.
    UnlockType = type;
    CountStars = countStars;
    const bool open = type != UnlockTypes::Disabled;
    SetShown(*this, flag, open);
    ShowPinLight(open);
    SetShown(*this, wing, countStars == 3 && type == UnlockTypes::Passed);
    for (std::size_t i = 0; i < bases.size(); ++i)
    {
        // Base 0 stands for fewer than three stars and base 1 for exactly three: with 2 stars base
        // 0 shows, with 3 base 1 does. Any further base stays hidden.
        SetShown(*this, bases[i], (i == 0 && countStars != 3) || (i == 1 && countStars == 3));
    }
    for (std::size_t k = 0; k < stars.size(); ++k)
    {
        if (engine::Image* star = stars[k].Get(*this))
        {
            ShowPinLight(false);
            // Star k needs k + 1 stars: a count of 2 shows indices 0 and 1 and hides index 2.
            star->gameObject().SetActive(countStars >= static_cast<int>(k) + 1);
        }
    }
    SetRaycastTargets(gameObject(), flag.Get(*this), open);
    if (engine::Button* click = Clickable())
    {
        click->SetInteractable(open);
    }
    ShowPin(false);
}

void UILevel::ShowPin(bool hovered)
{
    MapManager* map = Map();
    engine::Image* image = pin.Get(*this);
    if (map == nullptr || image == nullptr)
    {
        return;
    }
    switch (UnlockType)
    {
        case UnlockTypes::Disabled:
            // A locked pin has no hover sprite, so a hovered call leaves its picture alone.
            if (!hovered)
            {
                image->SetSpriteName(map->pinGraySprite);
            }
            break;
        case UnlockTypes::Enabled:
            image->SetSpriteName(hovered ? map->pinBlueASprite : map->pinBlueSprite);
            if (engine::Image* light = pinLight.Get(*this))
            {
                light->SetSpriteName(map->pinLightBlueSprite);
            }
            break;
        case UnlockTypes::Passed:
            image->SetSpriteName(hovered ? map->pinGreenASprite : map->pinGreenSprite);
            if (engine::Image* light = pinLight.Get(*this))
            {
                light->SetSpriteName(map->pinLightGreenSprite);
            }
            break;
    }
}

void UILevel::ShowPinLight(bool shown)
{
    if (engine::Image* light = pinLight.Get(*this))
    {
        light->gameObject().SetActive(shown);
    }
}

void UILevel::Click()
{
    OnClick(*this);
}

// Keeps one entry per link, in link order, so an index here matches the index in `stars`. A link
// that does not resolve leaves a null entry, which callers must check.
std::vector<engine::Image*> UILevel::Stars()
{
    std::vector<engine::Image*> result;
    for (auto& link : stars)
    {
        result.push_back(link.Get(*this));
    }
    return result;
}

void UILevel::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (UnlockType != UnlockTypes::Disabled)
    {
        ShowPin(true);
    }
}

void UILevel::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    if (UnlockType != UnlockTypes::Disabled)
    {
        ShowPin(false);
        ShowPinLight(false);
    }
}

void UILevel::OnPointerDown(const engine::PointerEvent& /*event*/)
{
    if (UnlockType != UnlockTypes::Disabled)
    {
        ShowPinLight(true);
    }
}

void UILevel::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    // Unlike the other pointer handlers, this one does not ask for the state: putting the light
    // out is right for a locked button too.
    ShowPinLight(false);
}

void UIComics::Awake()
{
    if (engine::Image* light = pinLight.Get(*this))
    {
        light->gameObject().SetActive(false);
    }
}

void UIComics::Init(int lastPassedLevel)
{
    // Without a player no comic has been seen.
    const bool shown = lastPassedLevel >= minLevel
                       && !foundation::PlayerProfileManager::I().CurrentProfileName().empty()
                       && foundation::UserData::I().ComicsIsShown(numberComics);
    gameObject().SetActive(shown);
    // Only the click subscription is limited to the first call; the visibility above is worked out
    // again on each Init, so the method can be repeated as the player advances.
    if (!m_inited)
    {
        m_inited = true;
        if (auto* click = GetComponent<engine::Button>())
        {
            click->OnClick.Add([this] { Click(); }, this);
        }
    }
}

void UIComics::Click()
{
    // The map can refuse a tap through TapIsClick, and the comic then does not start. Without a
    // map there is nothing to ask and the click goes through.
    if (MapManager* map = Map(); map != nullptr && !map->TapIsClick())
    {
        return;
    }
    foundation::TransitionManager& hub = foundation::TransitionManager::I();
    // The replay leads back to the map it came from.
    if (numberComics > 6)
    {
        // Comic 7 is the first to return to the extra map; comic 6 still takes the other branch.
        hub.ComicsCallback = [] { foundation::TransitionManager::I().LoadMapExtra(); };
    }
    else
    {
        hub.ComicsCallback = [] { foundation::TransitionManager::I().LoadMap(); };
    }
    // The callback is set before the load starts, so the way back is already known when the comic
    // ends.
    hub.LoadComics(numberComics);
}

engine::Image* UIComics::Picture()
{
    engine::Image* image = button.Get(*this);
    return image != nullptr ? image : GetComponent<engine::Image>();
}

void UIComics::OnPointerEnter(const engine::PointerEvent& /*event*/)
{
    if (engine::Image* image = Picture())
    {
        image->SetSpriteName(buttonOn);
    }
}

void UIComics::OnPointerExit(const engine::PointerEvent& /*event*/)
{
    if (engine::Image* light = pinLight.Get(*this))
    {
        light->gameObject().SetActive(false);
    }
    if (engine::Image* image = Picture())
    {
        image->SetSpriteName(buttonOff);
    }
}

void UIComics::OnPointerDown(const engine::PointerEvent& /*event*/)
{
    if (engine::Image* light = pinLight.Get(*this))
    {
        light->gameObject().SetActive(true);
    }
}

void UIComics::OnPointerUp(const engine::PointerEvent& /*event*/)
{
    if (engine::Image* light = pinLight.Get(*this))
    {
        light->gameObject().SetActive(false);
    }
}

}  // namespace game::frontend
