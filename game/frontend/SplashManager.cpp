/*
 * Shows splash pictures one after another, each fading in, holding and fading out, and then moves
 * on to the menu. SplashSequence runs the show as a chain of routines that start each other, while
 * the derived classes supply the pictures and say what follows the last one. The logo sequence
 * plays first; its end, or the lack of a logo, sets the flag that SplashManager waits for before
 * it starts its own list. A sequence's list has to be filled before BeginShow.
 */
#include "game/frontend/SplashManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/StreamingAssetsLoader.h"
#include "game/foundation/TransitionManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace game::frontend
{

namespace
{
using foundation::ProjectSettings;

// Alpha per second, so a full fade takes one second.
constexpr float FADE_PER_SECOND = 1.0F;

// A member read by name; the reason names the entry and the member when it is missing or of the
// wrong type.
bool ReadInt(const nlohmann::json& entry, const char* member, std::size_t index, int& out, std::string* error)
{
    // Only JSON integers pass: 2.0, "2" and true are refused.
    if (!entry.contains(member) || !entry.at(member).is_number_integer())
    {
        *error = fmt::format("\"splashes\"[{}].\"{}\" is not an integer", index, member);
        return false;
    }
    out = entry.at(member).get<int>();
    return true;
}
}  // namespace

// All or nothing: one bad entry drops the whole list, and error, which must not be null, tells
// why. An empty array is a valid, empty list.
std::optional<SplashesList> SplashesList::Init(std::string_view initStr, std::string* error)
{
    // With exceptions off, broken text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(initStr, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        *error = "not a JSON object";
        return std::nullopt;
    }
    if (!doc.contains("splashes") || !doc.at("splashes").is_array())
    {
        *error = "\"splashes\" is not an array";
        return std::nullopt;
    }
    SplashesList result;
    std::size_t i = 0;
    for (const nlohmann::json& entry : doc.at("splashes"))
    {
        Splash splash;
        if (!entry.is_object() || !entry.contains("pic") || !entry.at("pic").is_string())
        {
            *error = fmt::format("\"splashes\"[{}].\"pic\" is not a string", i);
            return std::nullopt;
        }
        splash.pic = entry.at("pic").get<std::string>();
        // The name is joined to the splash folder: it must stay inside it.
        if (!engine::Packaged::IsSafeRelativePath(splash.pic))
        {
            *error = fmt::format("\"splashes\"[{}].\"pic\" \"{}\" is not a file of the splash folder", i,
                                 splash.pic);
            return std::nullopt;
        }
        if (!ReadInt(entry, "time", i, splash.time, error)
            || !ReadInt(entry, "clickable", i, splash.clickable, error))
        {
            return std::nullopt;
        }
        result.splashes.push_back(std::move(splash));
        ++i;
    }
    return result;
}

void SplashSequence::OnPointerDown(const engine::PointerEvent& /*event*/)
{
    OnPointer_Down();
}

void SplashSequence::OnPointer_Down()
{
    // A click counts only from the start of a picture's fade-in to the start of its fade-out, and
    // only if its entry is clickable.
    if (!splashesList || index < 0 || index >= static_cast<int>(splashesList->splashes.size()) || !isCanClick
        || splashesList->splashes[static_cast<std::size_t>(index)].clickable <= 0)
    {
        return;
    }
    isCanClick = false;
    // Stops the running show routine, which would otherwise start a second fade-out later and move
    // index on twice. The fade-out starts from the present alpha, so a click at 0.4 takes about
    // 0.4 seconds.
    StopAllRoutines();
    StartRoutine(IE_HideImage());
}

void SplashSequence::ApplyColor()
{
    if (engine::RawImage* image = imageRender.Get(*this))
    {
        image->Tint = color;
    }
}

void SplashSequence::BeginShow()
{
    index = 0;
    StartRoutine(IE_ShowImage());
}

engine::Routine SplashSequence::IE_ShowImage()
{
    // Clicks stay off until the picture is there, since one during loading would stop this
    // routine.
    isCanClick = false;
    color.A = 0.0F;
    ApplyColor();
    if (!splashesList || index >= static_cast<int>(splashesList->splashes.size()))
    {
        OnSequenceOver();
        co_return;
    }
    // A copy in the routine's own frame, so the reference given to LoadPicture stays valid across
    // the wait.
    const Splash entry = splashesList->splashes[static_cast<std::size_t>(index)];
    std::shared_ptr<engine::Texture> texture = co_await LoadPicture(entry);
    engine::RawImage* image = imageRender.Get(*this);
    // A picture that fails to load ends the whole sequence, not just its own turn.
    if (texture == nullptr || image == nullptr)
    {
        OnSequenceOver();
        co_return;
    }
    image->Picture = std::move(texture);
    color = {1.0F, 1.0F, 1.0F, 0.0F};
    isCanClick = true;
    while (color.A < 1.0F)
    {
        color.A = std::min(1.0F, color.A + FADE_PER_SECOND * world().GetClock().DeltaTime());
        ApplyColor();
        co_await engine::NextFrame();
    }
    // The hold comes on top of the fades: a time of 2 keeps the picture for about 1 + 2 + 1
    // seconds.
    co_await engine::WaitSeconds(entry.time);
    StartRoutine(IE_HideImage());
}

engine::Routine SplashSequence::IE_HideImage()
{
    isCanClick = false;
    while (color.A > 0.0F)
    {
        color.A = std::max(0.0F, color.A - FADE_PER_SECOND * world().GetClock().DeltaTime());
        ApplyColor();
        co_await engine::NextFrame();
    }
    // IE_ShowImage ends the sequence once index has passed the last entry.
    ++index;
    StartRoutine(IE_ShowImage());
}

// With no flag on the list is empty, and StartUp then finishes without a logo.
std::vector<std::string> AdditionalSplashManager::LogoFiles()
{
    const ProjectSettings& settings = ProjectSettings::I();
    std::vector<std::string> files;
    // Each flag that is on starts the list again: the last one wins.
    if (settings.isKLV_build)
    {
        files = {"fsdata/splash2.jpg", "fsdata/splash1.jpg"};
    }
    if (settings.isZDW_build)
    {
        files = {"logo/Plumcrest.jpg"};
    }
    if (settings.isQNT_build)
    {
        files = {"logo/qnt_logo.jpg"};
    }
    if (settings.isHX_build)
    {
        files = {"logo/hx1024.jpg"};
    }
    if (settings.isWPJ_build)
    {
        files = {"logo/wpj1024.jpg"};
    }
    return files;
}

void AdditionalSplashManager::Start()
{
    StartRoutine(StartUp());
}

engine::Routine AdditionalSplashManager::StartUp()
{
    // LogoFiles reads the build flags, so the settings must be ready first.
    co_await engine::WaitUntil([]() { return ProjectSettings::I().isInit; });
    auto* sequence = GetComponent<PortalLogoSequence>();
    std::vector<Splash> logos;
    for (const std::string& file : LogoFiles())
    {
        Splash logo{file, LOGO_SECONDS, 1};
        if (sequence != nullptr)
        {
            // Loaded here only as a test: IE_ShowImage would end the sequence at the first missing
            // picture, so logos that do not load are left out beforehand.
            std::shared_ptr<engine::Texture> texture = co_await sequence->LoadPictureOf(logo);
            if (texture != nullptr)
            {
                logos.push_back(logo);
            }
        }
    }
    if (logos.empty() || sequence == nullptr)
    {
        // No sequence will run to set the flag, and SplashManager would wait for it without end.
        isFinished = true;
        co_return;
    }
    sequence->Run(std::move(logos));
}

void PortalLogoSequence::Run(std::vector<Splash> logos)
{
    splashesList = SplashesList{std::move(logos)};
    BeginShow();
}

// The entry is taken by value because the task waits before using it; a reference could be gone by
// then.
engine::Task<std::shared_ptr<engine::Texture>> PortalLogoSequence::LoadPictureOf(Splash entry)
{
    co_await engine::NextFrame();
    const auto* packaged = world().Service<engine::Packaged>();
    auto* renderer = world().Service<engine::Renderer>();
    if (packaged == nullptr || renderer == nullptr)
    {
        co_return nullptr;
    }
    // The portal's files lie in the folder above the packaged data; the names are the game's own.
    const std::filesystem::path file = packaged->DataRoot().parent_path() / entry.pic;
    // An unreadable file gives null, which StartUp takes as a logo to leave out.
    const std::optional<std::string> bytes = engine::ReadWholeFile(file);
    co_return bytes ? renderer->TextureFromBytes(*bytes, entry.pic) : nullptr;
}

engine::Task<std::shared_ptr<engine::Texture>> PortalLogoSequence::LoadPicture(const Splash& entry)
{
    return LoadPictureOf(entry);
}

void PortalLogoSequence::OnSequenceOver()
{
    AdditionalSplashManager::I().isFinished = true;
}

void SplashManager::Start()
{
    if (!ProjectSettings::I().SpashEnabled)
    {
        world().LoadScene(foundation::TransitionManager::ID_SCENE_MENU);
        return;
    }
    StartRoutine(StartUp());
}

engine::Routine SplashManager::StartUp()
{
    const std::string text = co_await foundation::StreamingAssetsLoader::GetText(std::string(LIST_FILE));
    // Empty text leaves the list unset; BeginShow then leads straight to OnSequenceOver and the
    // menu.
    if (!text.empty())
    {
        std::string error;
        splashesList = SplashesList::Init(text, &error);
        if (!splashesList)
        {
            // A damaged list must not leave the player on a black screen: straight on to the menu.
            engine::log::Error("\"{}\" cannot be read: {}; the splash pictures are skipped", LIST_FILE,
                               error);
        }
    }
    co_await engine::WaitUntil([]() { return ProjectSettings::I().isInit; });
    co_await engine::WaitUntil([]() { return AdditionalSplashManager::I().isFinished; });
    if (auto* logos = world().FindFirstOfType<PortalLogoSequence>(true))
    {
        logos->gameObject().SetActive(false);
    }
    BeginShow();
}

engine::Task<std::shared_ptr<engine::Texture>> SplashManager::LoadPicture(const Splash& entry)
{
    return foundation::StreamingAssetsLoader::GetTexture2D("Splash/" + entry.pic);
}

void SplashManager::OnSequenceOver()
{
    // Directly, without the loader: nothing of the splash stays.
    world().LoadScene(foundation::TransitionManager::ID_SCENE_MENU);
}

}  // namespace game::frontend
