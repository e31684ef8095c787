#include "game/hud/HudComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/BonusBar.h"
#include "game/hud/TweenScale.h"
#include "game/objects/HudBar.h"

#include <string>

namespace game::hud
{

namespace
{
using Json = nlohmann::json;

constexpr std::pair<const char*, engine::TweenStyle> TWEEN_STYLES[] = {
    {"Once", engine::TweenStyle::Once},
    {"Loop", engine::TweenStyle::Loop},
    {"PingPong", engine::TweenStyle::PingPong}};

template <typename T>
void TweenFields(engine::ComponentTypeBuilder<T>& type)
{
    type.Field("duration", [](T& c, const Json& v) { c.Duration = v.get<float>(); })
        .Field("style", [](T& c, const Json& v) { c.Style = engine::ParseEnum(v, TWEEN_STYLES); })
        .Field("ease", [](T& c, const Json& v) { c.Ease = v.get<engine::AnimationCurve>(); })
        .Field("ignoreTimeScale", [](T& c, const Json& v) { c.IgnoreTimeScale = v.get<bool>(); })
        .Field("enabled", [](T& c, const Json& v) { c.SetEnabled(v.get<bool>()); });
}

// A link field given as a path of names from the holder ("Fill/Glow").
template <typename T, typename L>
std::function<void(T&, const Json&)> LinkField(engine::ComponentLink<L> T::*member)
{
    return [member](T& c, const Json& v) { (c.*member).SetPath(v.get<std::string>()); };
}
}  // namespace

void RegisterHudComponents(engine::ComponentRegistry& registry)
{
    auto scale = registry.Register<TweenScale>("TweenScale");
    TweenFields(scale);
    scale.Field("from", &TweenScale::from).Field("to", &TweenScale::to);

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
