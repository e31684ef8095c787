#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SlotPrizeType.h"

#include <functional>
#include <string>
#include <vector>

namespace game::frontend
{

// One picture of a prize kind for the reel symbols.
struct SlotPrizePrefab
{
    SlotPrizePrefab() = default;

    SlotPrizePrefab(foundation::SlotPrizeType type, std::string sprite)
        : Type(type)
        , Sprite(std::move(sprite))
    {
    }

    foundation::SlotPrizeType Type = foundation::SlotPrizeType::Boots;
    // The sprite's packaged name.
    std::string Sprite;
};

// A uniform kind out of all seven, the gems included.
[[nodiscard]] foundation::SlotPrizeType RandomPrizeType(engine::Component& holder);

// One symbol on a reel, and the copy of a won symbol that flies to where its prize goes.
class SlotPrize final : public engine::Component
{
public:
    static constexpr float FLY_DELAY_SECONDS = 0.05F;
    static constexpr float AFTER_FLIGHT_SECONDS = 3.0F;
    static constexpr float SWING_DEGREES = 8.0F;
    static constexpr float SWING_PER_SECOND = 1.5F;

    engine::ComponentLink<engine::Image> iconImage;
    engine::ComponentLink<engine::Image> maskImage;
    engine::ComponentLink<engine::ParticleSystem> effect;
    // Flight speed, units per second.
    float speed = 1400.0F;

    [[nodiscard]] foundation::SlotPrizeType PrizeType() const { return m_prizeType; }

    // Sets the kind and shows its picture on both images.
    void UpdatePrizeType(foundation::SlotPrizeType prizeType);
    // The swing of a won symbol: a slow rock about its centre until stopped.
    void StartSwing();
    void StopSwing();

    [[nodiscard]] bool Swinging() const { return m_swinging; }

    // Switches both images off.
    void Hide();

    // Height above the pay line, in the reel's units.
    [[nodiscard]] float Y() const;
    void SetY(float y);

    // The slot flight with a size blend; the callback runs on arrival, also when there was no way
    // to go, then the object goes after a pause.
    [[nodiscard]] engine::Routine DoFly(engine::Vec2 from,
                                        engine::Vec2 to,
                                        engine::Vec2 fromScale,
                                        engine::Vec2 toScale,
                                        std::function<void()> callback,
                                        bool left,
                                        bool playEffect);

protected:
    void Awake() override;
    void Update() override;

private:
    foundation::SlotPrizeType m_prizeType = foundation::SlotPrizeType::Boots;
    bool m_swinging = false;
    float m_swingTime = 0.0F;
};

// The gem that flies from the income panel to the gem counter.
class SlotTempGem final : public engine::Component
{
public:
    float speed = 900.0F;

    [[nodiscard]] engine::Routine
    DoFly(engine::Vec2 from, engine::Vec2 to, engine::Vec2 fromScale, engine::Vec2 toScale);
};

// One reel: four symbols one pitch apart moving down through the pay line at y = 0; one that
// leaves at the bottom comes back at the top with a new kind.
class SlotItem final : public engine::Component
{
public:
    static constexpr int SYMBOLS = 4;

    engine::ComponentLink<engine::GameObject> winBack;
    engine::ComponentLink<engine::RectTransform> content;
    float itemSize = 150.0F;
    float spacing = 20.0F;

    // Builds the reel's symbols from the template, random kinds, the highlight off.
    void SetUp(const std::string& prizeTemplate);
    void SetActiveWinBack(bool value);
    void DoSpinStep(float offset);
    // Moves every symbol up by `offset` onto whole units, so the end symbol stands on the line.
    void CorrectItemSlots(float offset);

    [[nodiscard]] static bool ItemPassed(const SlotPrize& item) { return item.Y() <= 0.0F; }

    // Of the symbols at or above the line, the highest: the one coming in at the top.
    [[nodiscard]] SlotPrize* GetEndItem();

    [[nodiscard]] float Pitch() const { return itemSize + spacing; }

    [[nodiscard]] float TopPoint() const { return 2.0F * itemSize + 2.0F * spacing; }

    [[nodiscard]] const std::vector<engine::WeakRef<SlotPrize>>& Items() const { return m_items; }

private:
    std::vector<engine::WeakRef<SlotPrize>> m_items;
};

}  // namespace game::frontend
