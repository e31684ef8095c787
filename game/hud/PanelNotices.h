#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"
#include "game/level/Resource.h"

#include <span>
#include <string>

namespace engine
{
class RectTransform;
}  // namespace engine

namespace game::hud
{

// The shortage notice of a refused order: only what the level cannot cover, with the amounts
// missing, in red.
class PanelNoResources final : public engine::Component
{
public:
    static constexpr float MIN_WIDTH = 200.0F;
    static constexpr float WIDTH_MARGIN = 50.0F;

    engine::ComponentLink<engine::RectTransform> needResources;
    std::string elementTemplate;

    // `noResourecs` is the whole cost of the refused object.
    void Init(std::span<const level::Resource> noResourecs);
    [[nodiscard]] engine::Routine CalculateSize();
};

// The notice that an object cannot be reached: shown for a while, reopening restarts the time.
class PanelPathBlocked final : public engine::Component
{
public:
    static constexpr float SHOW_SECONDS = 1.4F;

    void Open();
    void Close();

private:
    [[nodiscard]] engine::Routine CloseLater();
};

}  // namespace game::hud
