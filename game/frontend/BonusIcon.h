#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/PointerHandler.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/GameBonus.h"

#include <array>
#include <string>

namespace engine
{
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game::frontend
{

// The picture of each bonus type, in the order of the types; shared by the icons and the prize.
using BonusSprites = std::array<std::string, 8>;

// The sprite of the type, empty for a value outside the types.
[[nodiscard]] std::string BonusSprite(const BonusSprites& sprites,
                                      foundation::GameBonus::GameBonusTypes type);

// The text key that describes the type: "game_bonus_" and its name in lower case.
[[nodiscard]] std::string BonusDescriptionKey(foundation::GameBonus::GameBonusTypes type);

// One running game bonus: its picture and its seconds left as minutes and seconds, coloured by
// how much is left. The icon reads the seconds of its type's live entry in the bonus list, so the
// display follows every extension. Pressing or hovering it shows the bonus's description.
class GameBonusElement final : public engine::Component, public engine::PointerHandler
{
public:
    static constexpr int GREEN_FROM = 360;
    static constexpr int RED_BELOW = 180;
    static constexpr const char* DESCRIPTION_WINDOW = "PanelBonusDescription";

    BonusSprites sprites;
    engine::ComponentLink<engine::Image> iconImage;
    engine::ComponentLink<engine::Text> timeValueText;
    engine::Color greenColor{0.3F, 0.85F, 0.3F, 1.0F};
    engine::Color orangeColor{1.0F, 0.6F, 0.1F, 1.0F};
    engine::Color redColor{0.95F, 0.2F, 0.15F, 1.0F};
    engine::ComponentLink<engine::ParticleSystem> timeoutEffect;

    // Shows the entry of the type and starts its time display.
    void Init(foundation::GameBonus::GameBonusTypes type);

    [[nodiscard]] foundation::GameBonus::GameBonusTypes BonusType() const { return m_type; }

    // The live entry of the icon's type, or null once it is gone from the list.
    [[nodiscard]] const foundation::GameBonus* GameBonus() const;
    // No entry left, or its seconds are up.
    [[nodiscard]] bool BonusOver() const;
    [[nodiscard]] std::string GetIconSprite() const;
    // Seconds left as "mm:ss".
    [[nodiscard]] static std::string GetTimeFormat(int timeDown);
    [[nodiscard]] engine::Color ColorFor(int timeDown) const;
    void PlayEmptyEffect();

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    engine::Routine BonusUIWorker();
    void ShowDescription();
    void HideDescription();

    foundation::GameBonus::GameBonusTypes m_type = foundation::GameBonus::GameBonusTypes::CharacterMoveSpeed;
};

// The puff where an expired icon was: it grows and fades over its lifetime, then removes itself.
class BonusOverEffect final : public engine::Component
{
public:
    float lifetime = 0.6F;
    float growth = 0.8F;

protected:
    void Start() override;
    void Update() override;

private:
    float m_age = 0.0F;
};

// The tooltip the icons show over themselves, shown and hidden by activating its object.
class PanelBonusDescription final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> text;
    engine::WeakRef<GameBonusElement> CurrentElement;

    void SetText(const std::string& value);
};

}  // namespace game::frontend
