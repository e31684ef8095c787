#include "game/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BonusBar.h"
#include "game/objects/HudBar.h"

#include <string>

namespace game::hud
{

namespace
{
using Json = nlohmann::json;

// A link field given as a path of names from the holder ("Fill/Glow").
template <typename T, typename L>
std::function<void(T&, const Json&)> LinkField(engine::ComponentLink<L> T::*member)
{
    return [member](T& c, const Json& v) { (c.*member).SetPath(v.get<std::string>()); };
}
}  // namespace

void RegisterHudComponents(engine::ComponentRegistry& registry)
{
    registry.Register<BonusBar>("BonusBar")
        .Field("fillImage", LinkField(&BonusBar::fillImage))
        .Field("spendFillImage", LinkField(&BonusBar::spendFillImage))
        .Field("effectFill", LinkField(&BonusBar::effectFill))
        .Field("effectFilled", LinkField(&BonusBar::effectFilled))
        .Field("effectPuff", LinkField(&BonusBar::effectPuff));

    using objects::HudBar;
    registry.Register<HudBar>("HudBar")
        .Field("Fill", LinkField(&HudBar::Fill))
        .Field("Background", LinkField(&HudBar::Background))
        .Field("DampFill", LinkField(&HudBar::DampFill))
        .Field("Text", LinkField(&HudBar::Text));
}

}  // namespace game::hud
