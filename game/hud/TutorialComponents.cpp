/*
 * Binds the tutorial and guide components to the names under which data refers to them, giving
 * their fields setters fed from JSON. Simple values are bound directly or through small lambdas,
 * while references to other objects go through Link. Two further register calls on the same
 * registry close the list.
 */
#include "game/hud/TutorialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/LinkFields.h"
#include "game/hud/GuideManager.h"
#include "game/hud/LevelTutorialsLate.h"
#include "game/hud/PanelGuide.h"
#include "game/hud/PanelHint.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/TutorialsEarly.h"

#include <stdexcept>
#include <string>

namespace game::hud
{

namespace
{
using foundation::Link;

// Matches the exact spelling, so "loop" is refused like any unknown word. Throwing rejects the bad
// value instead of running the tween in a style nobody asked for; a value that is not a string
// already throws in get.
engine::TweenStyle ParseStyle(const nlohmann::json& value)
{
    const std::string name = value.get<std::string>();
    if (name == "Once")
    {
        return engine::TweenStyle::Once;
    }
    if (name == "Loop")
    {
        return engine::TweenStyle::Loop;
    }
    if (name == "PingPong")
    {
        return engine::TweenStyle::PingPong;
    }
    throw std::invalid_argument("unknown tween style \"" + name + "\"");
}
}  // namespace

void RegisterTutorialComponents(engine::ComponentRegistry& registry)
{
    // Duration, Style and IgnoreTimeScale are inherited from Tweener and set through lambdas; From
    // and To are this class's own members and are bound by pointer.
    registry.Register<TweenPosition>("TweenPosition")
        .Field("duration", [](TweenPosition& c, const nlohmann::json& v) { c.Duration = v.get<float>(); })
        .Field("style", [](TweenPosition& c, const nlohmann::json& v) { c.Style = ParseStyle(v); })
        .Field("ignoreTimeScale",
               [](TweenPosition& c, const nlohmann::json& v) { c.IgnoreTimeScale = v.get<bool>(); })
        .Field("from", &TweenPosition::From)
        .Field("to", &TweenPosition::To);
    registry.Register<TutorialManager>("TutorialManager")
        .Field("arrowTemplate", &TutorialManager::arrowTemplate)
        .Field("arrowTemplateUI", &TutorialManager::arrowTemplateUI)
        .Field("arrowParent", Link(&TutorialManager::arrowParent))
        .Field("arrowParentUI", Link(&TutorialManager::arrowParentUI));
    registry.Register<PanelHint>("PanelHint").Field("text", Link(&PanelHint::text));
    registry.Register<GuideManager>("GuideManager").Field("guideButton", Link(&GuideManager::guideButton));
    registry.Register<PanelGuide>("PanelGuide")
        .Field("guideNavButtonTemplate", &PanelGuide::guideNavButtonTemplate)
        .Field("guideNavButtonContainer", Link(&PanelGuide::guideNavButtonContainer))
        .Field("image", Link(&PanelGuide::image))
        .Field("text", Link(&PanelGuide::text))
        .Field("buttonClose", Link(&PanelGuide::buttonClose));
    registry.Register<GuideNavButton>("GuideNavButton")
        .Field("numberText", Link(&GuideNavButton::numberText));
    RegisterTutorialsEarly(registry);
    RegisterLevelTutorialsLate(registry);
}

}  // namespace game::hud
