#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/GameBonus.h"
#include "game/frontend/BonusIcon.h"
#include "game/frontend/StarChest.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game::frontend
{

// One chest of the prize window: closed, open (dimmed, to show what it held), with a fake prize
// over it or an empty puff.
class GameBonusPanelChest final : public engine::Component
{
public:
    engine::ComponentLink<engine::ParticleSystem> emptyEffect;
    std::string openChestSprite;
    std::string closeChestSprite;
    engine::ComponentLink<engine::Image> fakePrizeImage;

    void SetOpenState(bool isOpen);
    void PlayEmptyEffect();
    // The chest's anchored y; its x is kept.
    void SetPosition(float pos);
    // Shows the sprite over the chest; an empty name hides it.
    void SetActiveFakePrize(const std::string& prizeSprite);
    void Reset();
};

// The prize that comes out of the picked chest, shown with its description and then dropped
// onto the bonus icons.
class FlyingPrizeElement final : public ChestFlyingElement
{
public:
    // Closer than this, the prize is put on its target at once.
    static constexpr float SNAP_BELOW = 5.0F;

    engine::ComponentLink<engine::Image> image;
    BonusSprites sprites;

    [[nodiscard]] std::string GetIconSprite(foundation::GameBonus::GameBonusTypes type) const;
    void UpdateSprite(foundation::GameBonus::GameBonusTypes type);
    engine::Routine DoFly(float speed, engine::Vec2 from, engine::WeakRef<engine::GameObject> to);
    engine::Routine DoFly(float speed,
                          engine::Vec2 from,
                          engine::WeakRef<engine::GameObject> to,
                          engine::Vec2 fromScale,
                          engine::Vec2 toScale);
};

// The prize window "GameBonusPanel": the player picks one chest; the chest bag decides whether it
// holds a prize and the prize bag which bonus. A won bonus is granted and stored the moment it
// is drawn, so leaving the map or quitting while it is shown or flying loses nothing.
class GameBonusPanel final : public engine::Component
{
public:
    static constexpr const char* WINDOW_NAME = "GameBonusPanel";
    static constexpr const char* APPEAR_HINT_WINDOW = "PanelBonusAppearHint";
    static constexpr float RISE_SPEED = 300.0F;
    static constexpr float DROP_SPEED = 1500.0F;
    static constexpr float DESCRIPTION_SECONDS = 7.0F;
    static constexpr float SHOW_SECONDS = 2.0F;
    static constexpr engine::Vec2 DROPPED_SIZE{100.0F, 100.0F};
    // Fake prizes are drawn from the types below this one: never the in-level bonus duration.
    static constexpr int FAKE_TYPES = 7;

    std::vector<engine::ComponentLink<GameBonusPanelChest>> chests;
    bool chestSelected = false;
    engine::ComponentLink<engine::GameObject> prizeEndPoint;
    engine::ComponentLink<FlyingPrizeElement> flyingPrize;
    engine::ComponentLink<engine::Text> title;
    engine::ComponentLink<engine::Text> prizeDescription;
    std::string bonusElementPointPrefab;
    engine::ComponentLink<engine::GameObject> bonusElementPointContainer;
    float normalChestPosition = 0.0F;
    float highChestPosition = 0.0F;
    std::optional<foundation::GameBonus> lastPrize;
    bool readyToSkip = false;

    [[nodiscard]] int ChestCount() const { return static_cast<int>(chests.size()); }

    [[nodiscard]] GameBonusPanelChest* Chest(int i);
    // Closed, hidden chests back in place, nothing picked, prize, description and title hidden.
    void Reset();
    void SetActiveChests(bool value);
    void SetActiveTitle(bool value);
    // A chest was picked; one pick per opening.
    void OnClick(GameBonusPanelChest* chest);
    // A type outside the exceptions, drawn evenly; none when every type is excepted.
    [[nodiscard]] std::optional<foundation::GameBonus::GameBonusTypes>
    GetRandomBonus(std::span<const foundation::GameBonus::GameBonusTypes> exceptions);

    engine::Routine WinChest(engine::WeakRef<GameBonusPanelChest> chest);
    engine::Routine EmptyChest(engine::WeakRef<GameBonusPanelChest> chest);
    engine::Routine DropPrize();

protected:
    void Awake() override;
    void Update() override;

private:
    void OpenAll();
    void PlayChestTweens();
};

// The hint after a player's first prize: where the bonus went.
class PanelBonusAppearHint final : public engine::Component
{
public:
    engine::ComponentLink<engine::Button> buttonOk;

    void OnButtonOkClicked();

protected:
    void Awake() override;
};

}  // namespace game::frontend
