/*
 * Fills the engine's component registry with the foundation's types, tying each to the name and
 * field keys that data uses. RegisterFoundationComponents is the entry point and hands the
 * registry to four helpers split by subject. Each helper chains Field calls that bind a JSON key
 * to a member pointer, a Link wrapper or a lambda; the lambdas serve values that need a setter, an
 * enumerator lookup or a loaded clip. A value that a lambda cannot convert leaves it as an
 * exception, so the code that applies the fields has to expect one.
 */
#include "game/foundation/FoundationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/AudioWrapper.h"
#include "game/foundation/ButtonClickSfx.h"
#include "game/foundation/CameraRepeater.h"
#include "game/foundation/FadeManager.h"
#include "game/foundation/KSW_Panel.h"
#include "game/foundation/KSW_UGUIWindow.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LinkFields.h"
#include "game/foundation/Loader.h"
#include "game/foundation/LocalizationComponents.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/ParticleSystemSound.h"
#include "game/foundation/PlaceholderScreen.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/RawImageOffsetMover.h"
#include "game/foundation/ResourceManager.h"
#include "game/foundation/RoutineHelper.h"
#include "game/foundation/Scaller.h"
#include "game/foundation/SceneHelpers.h"
#include "game/foundation/SoundBase.h"
#include "game/foundation/TransitionManager.h"
#include "game/foundation/TweenSpriteAlpha.h"
#include "game/foundation/UIParticleRenderer.h"
#include "game/foundation/UIRaycastUtils.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game::foundation
{

namespace
{

// An enumerator by its name, or its number, in a template.
template <typename E, std::size_t N>
E EnumField(const nlohmann::json& value, const std::array<std::pair<const char*, E>, N>& names)
{
    // Numbers are searched for in the table, not simply cast, so a number without a row is refused
    // instead of becoming an enumerator nobody handles.
    if (value.is_number_integer())
    {
        const int number = value.get<int>();
        for (const auto& [name, enumerator] : names)
        {
            if (static_cast<int>(enumerator) == number)
            {
                return enumerator;
            }
        }
        throw std::invalid_argument(fmt::format("{} is not a known value", number));
    }
    // Anything that is neither a whole number nor a string, such as 1.5 or true, throws a JSON
    // type error here and never reaches the search.
    const auto text = value.get<std::string>();
    for (const auto& [name, enumerator] : names)
    {
        // The match is exact, case included: "loop" does not find "Loop".
        if (text == name)
        {
            return enumerator;
        }
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a known value", text));
}

// An enumerator has to be listed here to be usable from data at all, since EnumField checks
// numbers against this table too.
constexpr std::array<std::pair<const char*, UIParticleRenderer::SheetMode>, 2> SHEET_MODES{
    {{"WholeSheet", UIParticleRenderer::SheetMode::WholeSheet},
     {"SingleRow", UIParticleRenderer::SheetMode::SingleRow}}};

constexpr std::array<std::pair<const char*, engine::TweenStyle>, 3> TWEEN_STYLES{
    {{"Once", engine::TweenStyle::Once},
     {"Loop", engine::TweenStyle::Loop},
     {"PingPong", engine::TweenStyle::PingPong}}};
// The order of the rows carries no meaning: a number is compared with the enumerator's own value,
// not with its position in the list.
constexpr std::array<std::pair<const char*, KSW_WindowStates>, 4> WINDOW_STATES{
    {{"Close", KSW_WindowStates::Close},
     {"Closing", KSW_WindowStates::Closing},
     {"Open", KSW_WindowStates::Open},
     {"Opening", KSW_WindowStates::Opening}}};

// Adds the fields common to tweens, so that a tween type registers only its own ones itself. T
// must have Duration, Style, Ease and IgnoreTimeScale. Lambdas work even when these are inherited,
// whereas a pointer such as &T::Duration would then have the base class in its type.
template <typename T>
void TweenFields(engine::ComponentTypeBuilder<T>& type)
{
    type.Field("duration", [](T& c, const nlohmann::json& v) { c.Duration = v.get<float>(); })
        .Field("style", [](T& c, const nlohmann::json& v) { c.Style = EnumField(v, TWEEN_STYLES); })
        .Field("ease", [](T& c, const nlohmann::json& v) { c.Ease = v.get<engine::AnimationCurve>(); })
        .Field("ignoreTimeScale", [](T& c, const nlohmann::json& v) { c.IgnoreTimeScale = v.get<bool>(); });
}

// Turns a clip name into a shared clip. Windows that name the same clip get the same const object,
// because Load keeps one per name. The lookup happens when the field is applied, not at
// registration, and needs a current World at that moment. A value that is not a string throws
// before Load is called.
std::shared_ptr<const KSW_AnimationClip> ClipField(const nlohmann::json& value)
{
    // A clip that cannot be read is reported when it is loaded; the window then has no clip.
    return KSW_AnimationClip::Load(value.get<std::string>());
}

void RegisterHelpers(engine::ComponentRegistry& registry)
{
    registry.Register<ResourceManager>("ResourceManager");
    registry.Register<RoutineHelper>("RoutineHelper");
    registry.Register<ObjectPool>("ObjectPool").Field("templates", &ObjectPool::Templates);
    registry.Register<Scaller>("Scaller")
        .Field("curve", &Scaller::curve)
        .Field("factor", &Scaller::factor)
        .Field("duration", &Scaller::duration);
    registry.Register<UIRaycastUtils>("UIRaycastUtils");
    registry.Register<WindowsSetTitle>("WindowsSetTitle");
    registry.Register<RenderBackground>("RenderBackground");
    // The builder is given a name because TweenFields takes it by non-const reference, to which a
    // temporary cannot bind. The four shared fields go in first, then the three that belong to
    // this type alone.
    auto alpha = registry.Register<TweenSpriteAlpha>("TweenSpriteAlpha");
    TweenFields(alpha);
    alpha.Field("from", &TweenSpriteAlpha::from)
        .Field("to", &TweenSpriteAlpha::to)
        .Field("updateTable", &TweenSpriteAlpha::updateTable);
    // targetCamera is wrapped in Link where plain values pass a bare member pointer; fadeImage,
    // loadBar and windowPanel are bound the same way.
    registry.Register<CameraRepeater>("CameraRepeater")
        .Field("targetCamera", Link(&CameraRepeater::targetCamera));
    registry.Register<RawImageOffsetMover>("RawImageOffsetMover")
        .Field("speedX", &RawImageOffsetMover::speedX)
        .Field("speedY", &RawImageOffsetMover::speedY)
        .Field("power", &RawImageOffsetMover::power)
        .Field("unscaled", &RawImageOffsetMover::unscaled);
    // Two keys do not map straight to a member of the same name: "sprite" goes through
    // SetSpriteName and "color" is stored in Tint. "sheetMode" accepts a name or a number through
    // EnumField.
    registry.Register<UIParticleRenderer>("UIParticleRenderer")
        .Field("sprite",
               [](UIParticleRenderer& c, const nlohmann::json& v) { c.SetSpriteName(v.get<std::string>()); })
        .Field("color",
               [](UIParticleRenderer& c, const nlohmann::json& v) { c.Tint = v.get<engine::Color>(); })
        .Field("fixedTime", &UIParticleRenderer::fixedTime)
        .Field("imageUV", &UIParticleRenderer::imageUV)
        .Field("textureSheetAnimation", &UIParticleRenderer::textureSheetAnimation)
        .Field("sheetTilesX", &UIParticleRenderer::sheetTilesX)
        .Field("sheetTilesY", &UIParticleRenderer::sheetTilesY)
        .Field("sheetCycles", &UIParticleRenderer::sheetCycles)
        .Field("sheetMode", [](UIParticleRenderer& c, const nlohmann::json& v)
               { c.sheetMode = EnumField(v, SHEET_MODES); })
        .Field("sheetRow", &UIParticleRenderer::sheetRow);
}

// The key strings, spelling and leading underscores included, are what data has to write. Renaming
// a member is harmless to data as long as its key here stays the same.
void RegisterScenesAndText(engine::ComponentRegistry& registry)
{
    registry.Register<ProjectSettings>("ProjectSettings")
        .Field("SpashEnabled", &ProjectSettings::SpashEnabled);
    registry.Register<TransitionManager>("TransitionManager");
    registry.Register<FadeManager>("FadeManager").Field("fadeImage", Link(&FadeManager::fadeImage));
    registry.Register<Loader>("Loader").Field("loadBar", Link(&Loader::loadBar));
    registry.Register<PlaceholderScreen>("PlaceholderScreen")
        .Field("fadeSpeed", &PlaceholderScreen::fadeSpeed);
    registry.Register<PlaceholderButton>("PlaceholderButton").Field("scene", &PlaceholderButton::scene);
    registry.Register<LocalizationManager>("LocalizationManager");
    registry.Register<LocalizationItem>("LocalizationItem").Field("stringId", &LocalizationItem::stringId);
    registry.Register<LocalizationImage>("LocalizationImage").Field("stringId", &LocalizationImage::stringId);
    registry.Register<LogoImageHelper>("LogoImageHelper").Field("_isCE", &LogoImageHelper::_isCE);
}

void RegisterAudio(engine::ComponentRegistry& registry)
{
    registry.Register<AudioManager>("AudioManager");
    registry.Register<AudioWrapper>("AudioWrapper");
    registry.Register<ButtonClickSfx>("ButtonClickSfx");
    // All five fields go through setters, not into members. The JSON is converted before the
    // setter is called, so a value of the wrong type throws without touching the component.
    // "AudioSource" is given as a path string.
    registry.Register<Sound>("Sound")
        .Field("Name", [](Sound& c, const nlohmann::json& v) { c.SetName(v.get<std::string>()); })
        .Field("GroupName", [](Sound& c, const nlohmann::json& v) { c.SetGroupName(v.get<std::string>()); })
        .Field("DoLoop", [](Sound& c, const nlohmann::json& v) { c.SetDoLoop(v.get<bool>()); })
        .Field("Volume", [](Sound& c, const nlohmann::json& v) { c.SetVolume(v.get<float>()); })
        .Field("AudioSource",
               [](Sound& c, const nlohmann::json& v) { c.SetSourcePath(v.get<std::string>()); });
    registry.Register<ParticleSystemSound>("ParticleSystemSound")
        .Field("_explosionSounds", &ParticleSystemSound::_explosionSounds)
        .Field("_explosionPitchMax", &ParticleSystemSound::_explosionPitchMax)
        .Field("_explosionPitchMin", &ParticleSystemSound::_explosionPitchMin)
        .Field("_explosionVolumeMax", &ParticleSystemSound::_explosionVolumeMax)
        .Field("_explosionVolumeMin", &ParticleSystemSound::_explosionVolumeMin);
}

// Builds one step of a window scenario from a JSON object. Only "Window" is required: at() throws
// when it is absent. A step of just {"Window": "A"} is neither forced nor modal, has
// AnimationState true and waits 0 before and after.
KSW_WindowInspector ScenarioStep(const nlohmann::json& step)
{
    KSW_WindowInspector inspector;
    inspector.WindowPath = step.at("Window").get<std::string>();
    // value() falls back to the default only when the key is missing; a key that is present with
    // an unsuitable type, such as "yes" for a flag, still throws.
    inspector.Force = step.value("Force", false);
    inspector.Modal = step.value("Modal", false);
    inspector.InvertingClip = step.value("InvertingClip", false);
    // The one flag that is on unless the step turns it off.
    inspector.AnimationState = step.value("AnimationState", true);
    // The float default makes value() convert to float, so a delay written as the whole number 1
    // reads as 1.0.
    inspector.DelayBefore = step.value("DelayBefore", 0.0F);
    inspector.DelayAfter = step.value("DelayAfter", 0.0F);
    return inspector;
}

void RegisterWindows(engine::ComponentRegistry& registry)
{
    // The state may be a name or a number. Both clips are given by name and resolved through
    // ClipField, so applying these fields may read a clip file, and either pointer may end up
    // null.
    registry.Register<KSW_UGUIWindow>("KSW_UGUIWindow")
        .Field("NameWindow",
               [](KSW_UGUIWindow& c, const nlohmann::json& v) { c.NameWindow = v.get<std::string>(); })
        .Field("State",
               [](KSW_UGUIWindow& c, const nlohmann::json& v) { c.State = EnumField(v, WINDOW_STATES); })
        .Field("OpenClip", [](KSW_UGUIWindow& c, const nlohmann::json& v) { c.OpenClip = ClipField(v); })
        .Field("CloseClip", [](KSW_UGUIWindow& c, const nlohmann::json& v) { c.CloseClip = ClipField(v); })
        .Field("SetAsLastSibling",
               [](KSW_UGUIWindow& c, const nlohmann::json& v) { c.SetAsLastSibling = v.get<bool>(); })
        .Field("shadow", &KSW_UGUIWindow::shadow);
    // The whole list is converted before SetWindowPaths runs, so one element that is not a string
    // means the manager receives no list rather than part of one.
    registry.Register<KSW_WindowManager>("KSW_WindowManager")
        .Field("Windows", [](KSW_WindowManager& c, const nlohmann::json& v)
               { c.SetWindowPaths(v.get<std::vector<std::string>>()); });
    registry.Register<KSW_Panel>("KSW_Panel")
        .Field("title", &KSW_Panel::title)
        .Field("windowPanel", Link(&KSW_Panel::windowPanel));
    // Shares the key "Windows" with KSW_WindowManager but has another shape: a list of step
    // objects here, a list of path strings there.
    registry.Register<KSW_WindowClipScenario>("KSW_WindowClipScenario")
        .Field("Windows",
               [](KSW_WindowClipScenario& c, const nlohmann::json& v)
               {
                   // Emptied first so that applying the field a second time replaces the steps
                   // instead of appending to them.
                   c.Windows.clear();
                   // Steps keep the order of the JSON array. A null value has nothing to iterate
                   // and leaves the list empty.
                   for (const auto& step : v)
                   {
                       c.Windows.push_back(ScenarioStep(step));
                   }
               });
}
}  // namespace

// Has to run before data that names these types is read. The helpers share nothing but the
// registry, and none looks up a type that another one registered, so a new type can go into
// whichever group fits it.
void RegisterFoundationComponents(engine::ComponentRegistry& registry)
{
    RegisterHelpers(registry);
    RegisterScenesAndText(registry);
    RegisterAudio(registry);
    RegisterWindows(registry);
}

}  // namespace game::foundation
