/*
 * Ties the field names that JSON templates use to the members and setters of the engine's
 * components. RegisterEngineComponents is the single way in: it hands one registry to six helpers,
 * each of which registers a group of types under string names and chains Field calls on the
 * builder it gets back. A plain value binds a member pointer; a value that needs a setter, a name
 * table, a link path or a nested array binds a lambda taking the component and the JSON value.
 * Function templates add the same fields to several types, which therefore have to keep the same
 * member names.
 */
#include "engine/ui/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/HitRect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace engine
{
namespace
{
// The strings are the spelling templates use, so renaming one breaks the templates that carry it,
// while renaming the enumerator does not. A new mode needs a row here before a template can name
// it; the same goes for the other tables passed to ParseEnum.
constexpr std::pair<const char*, CanvasMode> CANVAS_MODES[] = {{"ScreenSpace", CanvasMode::ScreenSpace},
                                                               {"WorldSpace", CanvasMode::WorldSpace}};
constexpr std::pair<const char*, ImageFill> FILLS[] = {
    {"None", ImageFill::None}, {"Horizontal", ImageFill::Horizontal}, {"Vertical", ImageFill::Vertical}};
constexpr std::pair<const char*, SimulationSpace> SPACES[] = {{"Local", SimulationSpace::Local},
                                                              {"World", SimulationSpace::World}};
// Shared by a text's "alignment" and a layout group's "childAlignment", so a change to a row
// affects both.
constexpr std::pair<const char*, TextAnchor> ANCHORS[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

// Works on types without a common sorting base: T only has to offer SortingLayer and SortingOrder.
// Sprite renderers, canvases and particle systems use it.
template <typename T>
void SortingFields(ComponentTypeBuilder<T>& type)
{
    type.Field("sortingLayer", [](T& c, const nlohmann::json& v) { c.SortingLayer = v.get<std::string>(); })
        .Field("sortingOrder", [](T& c, const nlohmann::json& v) { c.SortingOrder = v.get<int>(); });
}

// For types derived from Graphic. "color" sets Tint alone; StateTint is left to the button states,
// and PaintColor multiplies the two. A template that leaves out "raycastTarget" keeps Graphic's
// default of true, so the element takes the pointer.
template <typename T>
void GraphicFields(ComponentTypeBuilder<T>& type)
{
    // Tint is declared in Graphic, so a member pointer such as &Image::Tint would have the type
    // Color Graphic::*. Access through the component in a lambda works for inherited and own
    // members alike.
    type.Field("color", [](T& c, const nlohmann::json& v) { c.Tint = v.get<Color>(); })
        .Field("raycastTarget", [](T& c, const nlohmann::json& v) { c.RaycastTarget = v.get<bool>(); });
}

constexpr std::pair<const char*, FitMode> FITS[] = {{"Unconstrained", FitMode::Unconstrained},
                                                    {"PreferredSize", FitMode::PreferredSize}};
constexpr std::pair<const char*, TweenStyle> TWEEN_STYLES[] = {
    {"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}};

// The types of From and To come from the tween itself through decltype, so one template serves
// scale, position and alpha tweens. A new tween type needs From and To of a type that
// nlohmann::json can convert to, plus the four members set above them.
template <typename T>
void TweenFields(ComponentTypeBuilder<T>& type)
{
    type.Field("duration", [](T& c, const nlohmann::json& v) { c.Duration = v.get<float>(); })
        .Field("style", [](T& c, const nlohmann::json& v) { c.Style = ParseEnum(v, TWEEN_STYLES); })
        .Field("ease", [](T& c, const nlohmann::json& v) { c.Ease = v.get<AnimationCurve>(); })
        .Field("ignoreTimeScale", [](T& c, const nlohmann::json& v) { c.IgnoreTimeScale = v.get<bool>(); })
        // A tween that starts off waits for its owner to play it.
        .Field("enabled",
               [](T& c, const nlohmann::json& v)
               {
                   // Only false has an effect: "enabled": false calls HoldUntilPlayed, while true
                   // leaves the tween as it is and does not undo an earlier hold.
                   if (!v.get<bool>())
                   {
                       c.HoldUntilPlayed();
                   }
               })
        .Field("from", [](T& c, const nlohmann::json& v) { c.From = v.get<decltype(c.From)>(); })
        .Field("to", [](T& c, const nlohmann::json& v) { c.To = v.get<decltype(c.To)>(); });
}

void RegisterTweens(ComponentRegistry& registry)
{
    // TweenFields takes the builder by non-const reference, to which a temporary cannot bind, so
    // each builder gets a name first. The same holds wherever a builder is kept in a variable
    // below.
    auto scale = registry.Register<TweenScale>("TweenScale");
    TweenFields(scale);
    auto position = registry.Register<TweenAnchoredPosition>("TweenAnchoredPosition");
    TweenFields(position);
    auto alpha = registry.Register<TweenAlpha>("TweenAlpha");
    TweenFields(alpha);
}

void RegisterRender(ComponentRegistry& registry)
{
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::OrthographicSize)
        .Field("backgroundColor", &Camera::BackgroundColor);
    auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
    // Binds "color" itself instead of calling GraphicFields, which would also add "raycastTarget"
    // and need that member on the renderer.
    sprite
        .Field("sprite",
               [](SpriteRenderer& c, const nlohmann::json& v) { c.SetSpriteName(v.get<std::string>()); })
        .Field("color", &SpriteRenderer::Tint)
        .Field("flipX", &SpriteRenderer::FlipX)
        .Field("flipY", &SpriteRenderer::FlipY);
    SortingFields(sprite);
    registry.Register<HitRect>("HitRect").Field("rect", &HitRect::Area);
}

void RegisterUi(ComponentRegistry& registry)
{
    // These five values go through setters rather than into members, so whatever RectTransform
    // does on a change also happens for values read from a template.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", [](RectTransform& c, const nlohmann::json& v) { c.SetAnchorMin(v.get<Vec2>()); })
        .Field("anchorMax", [](RectTransform& c, const nlohmann::json& v) { c.SetAnchorMax(v.get<Vec2>()); })
        .Field("pivot", [](RectTransform& c, const nlohmann::json& v) { c.SetPivot(v.get<Vec2>()); })
        .Field("anchoredPosition",
               [](RectTransform& c, const nlohmann::json& v) { c.SetAnchoredPosition(v.get<Vec2>()); })
        .Field("sizeDelta", [](RectTransform& c, const nlohmann::json& v) { c.SetSizeDelta(v.get<Vec2>()); });
    auto canvas = registry.Register<Canvas>("Canvas");
    // "worldCamera" holds a path of names, not a camera; it is handed over as a string through
    // SetPath.
    canvas
        .Field("renderMode", [](Canvas& c, const nlohmann::json& v) { c.Mode = ParseEnum(v, CANVAS_MODES); })
        .Field("referenceResolution", &Canvas::ReferenceResolution)
        .Field("matchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("overrideSorting", &Canvas::OverrideSorting)
        .Field("worldCamera",
               [](Canvas& c, const nlohmann::json& v) { c.WorldCamera.SetPath(v.get<std::string>()); });
    SortingFields(canvas);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::Alpha)
        .Field("blocksRaycasts", &CanvasGroup::BlocksRaycasts);
    auto image = registry.Register<Image>("Image");
    // "fillAmount" is stored as given and clamped to 0..1 only when the image is drawn, so 1.5
    // paints like 1. It has no effect while "fillMethod" is "None".
    image.Field("sprite", [](Image& c, const nlohmann::json& v) { c.SetSpriteName(v.get<std::string>()); })
        .Field("fillMethod", [](Image& c, const nlohmann::json& v) { c.FillMethod = ParseEnum(v, FILLS); })
        .Field("fillAmount", &Image::FillAmount);
    GraphicFields(image);
    auto raw = registry.Register<RawImage>("RawImage");
    // The texture itself has no field here: code has to set Picture. Until then the element paints
    // a plain rectangle in its tint.
    raw.Field("uvRect", &RawImage::UvRect);
    GraphicFields(raw);
    auto text = registry.Register<Text>("Text");
    text.Field("text", &Text::Content)
        .Field("font", &Text::FontName)
        .Field("fontSize", &Text::FontSize)
        .Field("alignment", [](Text& c, const nlohmann::json& v) { c.Alignment = ParseEnum(v, ANCHORS); })
        .Field("wrap", &Text::Wrap)
        .Field("richText", &Text::RichText)
        .Field("lineSpacing", &Text::LineSpacing);
    GraphicFields(text);
    // Goes through the setter, unlike the "interactable" of the slider, toggle and input field,
    // which are plain members.
    registry.Register<Button>("Button").Field("interactable", [](Button& c, const nlohmann::json& v)
                                              { c.SetInteractable(v.get<bool>()); });
}

// Serves the horizontal and the vertical group, which must both keep the members named here.
template <typename T>
void LayoutFields(ComponentTypeBuilder<T>& type)
{
    type.Field("padding",
               [](T& c, const nlohmann::json& v)
               {
                   // [left, right, top, bottom], as the inspector lists them.
                   const auto sides = v.get<std::vector<float>>();
                   // The four reads below index without a check of their own, so any other count
                   // has to stop here. A value that is not an array of numbers already throws in
                   // the conversion above.
                   if (sides.size() != 4)
                   {
                       throw std::invalid_argument("padding takes [left, right, top, bottom]");
                   }
                   // The braces fill Padding by position: [10, 20, 5, 0] passes left 10, right 20,
                   // top 5, bottom 0. Reordering Padding's members would silently swap sides.
                   c.Padding = {sides[0], sides[1], sides[2], sides[3]};
               })
        .Field("spacing", [](T& c, const nlohmann::json& v) { c.Spacing = v.get<float>(); })
        .Field("childAlignment",
               [](T& c, const nlohmann::json& v) { c.ChildAlignment = ParseEnum(v, ANCHORS); })
        .Field("childControlWidth",
               [](T& c, const nlohmann::json& v) { c.ChildControlWidth = v.get<bool>(); })
        .Field("childControlHeight",
               [](T& c, const nlohmann::json& v) { c.ChildControlHeight = v.get<bool>(); });
}

void RegisterControls(ComponentRegistry& registry)
{
    registry.Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::IgnoreLayout)
        .Field("preferredWidth", &LayoutElement::PreferredWidth)
        .Field("preferredHeight", &LayoutElement::PreferredHeight);
    auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    LayoutFields(horizontal);
    auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    LayoutFields(vertical);
    // Each axis is parsed separately against the same table, so a template can fit the height to
    // the content and leave the width unconstrained.
    registry.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit",
               [](ContentSizeFitter& c, const nlohmann::json& v) { c.HorizontalFit = ParseEnum(v, FITS); })
        .Field("verticalFit",
               [](ContentSizeFitter& c, const nlohmann::json& v) { c.VerticalFit = ParseEnum(v, FITS); });
    // Has no fields to set; the registration alone lets a template name it.
    registry.Register<RectMask>("RectMask");
    // "fillRect" and "handleRect" take paths of names, such as "Canvas/Fade", rather than objects.
    registry.Register<Slider>("Slider")
        .Field("minValue", &Slider::MinValue)
        .Field("maxValue", &Slider::MaxValue)
        .Field("wholeNumbers", &Slider::WholeNumbers)
        .Field("interactable", &Slider::Interactable)
        .Field("value", [](Slider& c, const nlohmann::json& v) { c.SetValueWithoutNotify(v.get<float>()); })
        .Field("fillRect",
               [](Slider& c, const nlohmann::json& v) { c.FillRect.SetPath(v.get<std::string>()); })
        .Field("handleRect",
               [](Slider& c, const nlohmann::json& v) { c.HandleRect.SetPath(v.get<std::string>()); });
    registry.Register<Toggle>("Toggle")
        .Field("isOn", [](Toggle& c, const nlohmann::json& v) { c.SetIsOnWithoutNotify(v.get<bool>()); })
        .Field("interactable", &Toggle::Interactable)
        .Field("graphic",
               [](Toggle& c, const nlohmann::json& v) { c.Graphic.SetPath(v.get<std::string>()); });
    // "textComponent" and "placeholder" only store a path. ComponentLink looks the target up on
    // first read, and again on later reads while nothing is found, so the linked objects may be
    // created after the field. "text" uses the setter that raises no OnValueChanged, so loading a
    // template does not look like typing.
    registry.Register<InputField>("InputField")
        .Field("text",
               [](InputField& c, const nlohmann::json& v) { c.SetTextWithoutNotify(v.get<std::string>()); })
        .Field("characterLimit", &InputField::CharacterLimit)
        .Field("interactable", &InputField::Interactable)
        .Field("textComponent",
               [](InputField& c, const nlohmann::json& v) { c.TextComponent.SetPath(v.get<std::string>()); })
        .Field("placeholder",
               [](InputField& c, const nlohmann::json& v) { c.Placeholder.SetPath(v.get<std::string>()); });
}

void RegisterAudioAndFx(ComponentRegistry& registry)
{
    // Clip, volume, pitch and loop pass through setters; "playOnAwake" is a plain flag written
    // directly.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", [](AudioSource& c, const nlohmann::json& v) { c.SetClipName(v.get<std::string>()); })
        .Field("volume", [](AudioSource& c, const nlohmann::json& v) { c.SetVolume(v.get<float>()); })
        .Field("pitch", [](AudioSource& c, const nlohmann::json& v) { c.SetPitch(v.get<float>()); })
        .Field("loop", [](AudioSource& c, const nlohmann::json& v) { c.SetLoop(v.get<bool>()); })
        .Field("playOnAwake", &AudioSource::PlayOnAwake);
    auto particles = registry.Register<ParticleSystem>("ParticleSystem");
    // "startColorMax" is converted to a Color explicitly, so the member only needs to accept a
    // Color by assignment and need not be readable from JSON itself.
    particles.Field("duration", &ParticleSystem::Duration)
        .Field("looping", &ParticleSystem::Looping)
        .Field("playOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("useUnscaledTime", &ParticleSystem::UseUnscaledTime)
        .Field("startLifetime", &ParticleSystem::StartLifetime)
        .Field("startSpeed", &ParticleSystem::StartSpeed)
        .Field("startSize", &ParticleSystem::StartSize)
        .Field("startRotation", &ParticleSystem::StartRotation)
        .Field("startColor", &ParticleSystem::StartColor)
        .Field("startColorMax",
               [](ParticleSystem& c, const nlohmann::json& v) { c.StartColorMax = v.get<Color>(); })
        .Field("emissionRate", &ParticleSystem::EmissionRate)
        .Field("burstCount", &ParticleSystem::BurstCount)
        .Field("maxParticles", &ParticleSystem::MaxParticles)
        .Field("gravity", &ParticleSystem::Gravity)
        .Field("shapeAngle", &ParticleSystem::ShapeAngle)
        .Field("shapeRadius", &ParticleSystem::ShapeRadius)
        .Field("simulationSpace",
               [](ParticleSystem& c, const nlohmann::json& v) { c.Space = ParseEnum(v, SPACES); })
        .Field("seed", &ParticleSystem::Seed)
        .Field("sprite",
               [](ParticleSystem& c, const nlohmann::json& v) { c.SetSpriteName(v.get<std::string>()); });
    SortingFields(particles);
}

// The type names accepted in the "parameters" array of an animator.
constexpr std::pair<const char*, AnimatorParameterType> PARAMETER_TYPES[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger}};

// Parameters: [{"name": "Run", "type": "Bool"}]; clips: [{"name", "frames", "frameRate", "loop",
// "when", "events": [{"time", "function"}]}].
void RegisterAnimation(ComponentRegistry& registry)
{
    using Json = nlohmann::json;
    registry.Register<Animator>("Animator")
        .Field("parameters",
               [](Animator& a, const Json& v)
               {
                   // The field replaces the list. Without this, applying it twice to one animator
                   // would leave every parameter in it twice.
                   a.Parameters.clear();
                   for (const Json& entry : v)
                   {
                       AnimatorParameter parameter;
                       // "name" and "type" are required: at throws when the key is absent. Entries
                       // are added one by one to the cleared list, so a throw on the third entry
                       // leaves the first two in place.
                       parameter.Name = entry.at("name").get<std::string>();
                       parameter.Type = ParseEnum(entry.at("type"), PARAMETER_TYPES);
                       a.Parameters.push_back(std::move(parameter));
                   }
               })
        .Field("clips",
               [](Animator& a, const Json& v)
               {
                   // Replaces the clips for the same reason as the parameters.
                   a.Clips.clear();
                   for (const Json& entry : v)
                   {
                       AnimationClip clip;
                       // Clip keys are optional: value returns the fallback when the key is
                       // absent. A key that is present with the wrong type still throws.
                       clip.Name = entry.value("name", std::string());
                       clip.Frames = entry.value("frames", std::vector<std::string>());
                       // The fresh clip's own value is the fallback, so the default frame rate is
                       // defined once, in AnimationClip; "loop" works the same way.
                       clip.FrameRate = entry.value("frameRate", clip.FrameRate);
                       clip.Loop = entry.value("loop", clip.Loop);
                       clip.When = entry.value("when", std::string());
                       // Without "events" the fallback is an empty array and the loop does
                       // nothing. An event that is listed must have both "time" and "function", or
                       // at throws before the clip is added.
                       for (const Json& event : entry.value("events", Json::array()))
                       {
                           clip.Events.push_back(
                               {event.at("time").get<float>(), event.at("function").get<std::string>()});
                       }
                       // The clip can be moved from because each pass of the loop builds a new
                       // one.
                       a.Clips.push_back(std::move(clip));
                   }
               });
}
}  // namespace

// The helpers register distinct type names and none reads what another added, so nothing here
// depends on their order. They are local to this source, so a new helper takes effect only once it
// is called from here.
void RegisterEngineComponents(ComponentRegistry& registry)
{
    RegisterRender(registry);
    RegisterUi(registry);
    RegisterControls(registry);
    RegisterAudioAndFx(registry);
    RegisterTweens(registry);
    RegisterAnimation(registry);
}

}  // namespace engine
