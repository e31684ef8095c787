#pragma once

#include "engine/core/Ref.h"
#include "game/hud/LevelTutorial.h"
#include "game/level/Graph.h"

#include <optional>

namespace engine
{
class ComponentRegistry;
}  // namespace engine

namespace game::hud
{

class BonusBar;

// Level 11: the work bonus button, then the bridge once it is repaired.
class Tutorial_11 final : public LevelTutorial
{
public:
    void Launch() override;

protected:
    void OnDestroy() override;

private:
    void ShowWorkBonusHint();
    void Bridge_OnDestroyed(const level::NodePtr& node);

    engine::WeakRef<level::BaseInObject> m_bridge;
};

// Level 13: the market.
class Tutorial_13 final : public LevelTutorial
{
public:
    void Launch() override;
};

// Level 17: the altar once it may be ordered.
class Tutorial_17 final : public LevelTutorial
{
public:
    engine::WeakRef<level::BaseInObject> altar;

    void Launch() override;

private:
    void Altar_OnBecameAvailable(level::BaseInObject& object);
    void OnAltarAddedInOrder(level::BaseInObject& object);
};

// Level 19: the resource bonus button.
class Tutorial_19 final : public LevelTutorial
{
public:
    void Launch() override;

private:
    void ShowWorkBonusHint();
};

// Level 21: the credence, until it is ordered.
class Tutorial_21 final : public LevelTutorial
{
public:
    engine::WeakRef<level::BaseInObject> credenceObject;

    void Launch() override;

private:
    void CredenceAddedInOrder(level::BaseInObject& object);
};

// Level 31: the third-nearest torch, once it may be lit.
class Tutorial_31 final : public LevelTutorial
{
public:
    void Launch() override;

private:
    void Torch_OnBecameAvailable(level::BaseInObject& torch);
};

// Where the screen arrow over a bonus button stands: above the button, in the place the bonus
// panel reaches at the end of its slide in, from the bottom centre of the screen. None without
// the button.
[[nodiscard]] std::optional<engine::Vec2> BonusButtonTarget(BonusBar* bar);

void RegisterLevelTutorialsLate(engine::ComponentRegistry& registry);

}  // namespace game::hud
