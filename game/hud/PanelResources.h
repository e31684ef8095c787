#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/Resource.h"

#include <span>

namespace engine
{
class Image;
class Text;
}  // namespace engine

namespace game::hud
{

// Blinks a counter's red image: its alpha rises and falls `countPing` half-blinks at
// `speedFade` a second (scaled time), then the image is clear again.
class RedFade final : public engine::Component
{
public:
    int countPing = 4;
    float speedFade = 3.0F;

    // Restarts the blink from the image's current colour.
    void StartPing();

private:
    [[nodiscard]] engine::Routine Ping();

    engine::RoutineHandle m_ping;
};

// One resource counter: the number (with a pulse when it grows) and the red blink of a shortage.
// The number shown is kept as a number too, so a label's text is never parsed back.
class ResourceBlock final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> Text;
    engine::ComponentLink<engine::Image> RedImage;

    [[nodiscard]] int Value() const { return m_value; }

    // Writes the number; true when it grew.
    bool SetValue(int value);
    void PlayScale();
    void Ping();

private:
    int m_value = 0;
};

// The resource counters of the level: food, wood, stone, gold and gems. Two layouts: gold with
// the gem counter, or gold at the side without it (the one a level uses).
class PanelResources final : public engine::Component
{
public:
    engine::ComponentLink<ResourceBlock> foodBlock;
    engine::ComponentLink<ResourceBlock> woodBlock;
    engine::ComponentLink<ResourceBlock> stoneBlock;
    engine::ComponentLink<ResourceBlock> goldBlock;
    engine::ComponentLink<ResourceBlock> gemBlock;
    engine::ComponentLink<ResourceBlock> sideGoldBlock;
    bool isGemBlockExist = false;

    [[nodiscard]] ResourceBlock* FoodBlock() { return foodBlock.Get(*this); }

    [[nodiscard]] ResourceBlock* WoodBlock() { return woodBlock.Get(*this); }

    [[nodiscard]] ResourceBlock* StoneBlock() { return stoneBlock.Get(*this); }

    // The gold counter of the layout in use.
    [[nodiscard]] ResourceBlock* GoldBlock();

    [[nodiscard]] ResourceBlock* GemBlock() { return gemBlock.Get(*this); }

    // Shows the whole stock; the counters that grew pulse, food first and gems last.
    void UpdateData(std::span<const level::Resource> resources);
    // Blinks the counters of the resources of a cost the stock cannot cover (characters skipped).
    void CheckExistResource(std::span<const level::Resource> resource);
    // Shows the layout `isGemBlockExist` picks.
    void ApplyLayout();

protected:
    void Start() override;
};

// The score counter; it pulses on every change.
class PanelScore final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> scoreText;

    void UpdateScores(int newScore);
};

}  // namespace game::hud
