#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game::frontend
{

// One level button of a campaign map: its pin, flag, stars, bases and wing by its state.
class UILevel final : public engine::Component, public engine::PointerHandler
{
public:
    enum class UnlockTypes
    {
        Disabled = 0,
        Enabled = 1,
        Passed = 2
    };

    UnlockTypes UnlockType = UnlockTypes::Disabled;
    int CountStars = 0;
    int NumberLevel = 1;
    std::vector<engine::ComponentLink<engine::GameObject>> bases;
    std::vector<engine::ComponentLink<engine::Image>> stars;
    engine::ComponentLink<engine::Image> pin;
    engine::ComponentLink<engine::Image> pinLight;
    engine::ComponentLink<engine::GameObject> wing;
    engine::ComponentLink<engine::GameObject> flag;
    engine::ComponentLink<engine::Button> button;
    // The level number written on the pin.
    engine::ComponentLink<engine::Text> numberText;

    engine::Event<UILevel&> OnClick;

    void Init();
    void SetUnlockType(UnlockTypes type, int countStars);
    void Click();

    // The star images, for the star chest's flights.
    [[nodiscard]] std::vector<engine::Image*> Stars();

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    // The button's own click, or the one the scene links.
    [[nodiscard]] engine::Button* Clickable();
    void ShowPin(bool hovered);
    void ShowPinLight(bool shown);

    bool m_inited = false;
};

// A button of the map that replays a comic the player has seen.
class UIComics final : public engine::Component, public engine::PointerHandler
{
public:
    int numberComics = 1;
    int minLevel = 0;
    engine::ComponentLink<engine::Image> button;
    engine::ComponentLink<engine::Image> pinLight;
    std::string buttonOff;
    std::string buttonOn;

    void Init(int lastPassedLevel);
    void Click();

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    // The button's picture: the linked one, or the one on its own object.
    [[nodiscard]] engine::Image* Picture();

    bool m_inited = false;
};

// A piece of map decoration that shows once the campaign has come far enough.
class MapObject final : public engine::Component
{
public:
    int MinPassedLevel = 0;
};

}  // namespace game::frontend
