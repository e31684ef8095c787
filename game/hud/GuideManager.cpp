/*
 * Reads a level's illustrated guide from the packaged data and offers it through a button. Init
 * parses the JSON text, checks that the pictures exist, hands the pages to the PanelGuide window
 * and only then shows the button. The textures follow one at a time in a routine, so the window
 * can be opened before they have all arrived. The window is looked up anew at each use instead of
 * being kept, since it may go away between two steps.
 */
#include "game/hud/GuideManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/StreamingAssetsLoader.h"
#include "game/foundation/WindowHelpers.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <utility>

namespace game::hud
{

namespace
{
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
}  // namespace

// Pads to at least two digits: level 7 gives "Guide/Level07", level 123 gives "Guide/Level123".
std::string GuideManager::GuideFolder(int levelNumber)
{
    return fmt::format("Guide/Level{:02}", levelNumber);
}

// The name is joined into a path under the guide folder, so separators and ".." are refused to
// keep it there. Even "a..b" fails, as the two dots are searched for anywhere.
bool GuideManager::IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos
           && name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

// All or nothing: one bad page rejects the whole guide, and the reason is written only when
// nothing is returned.
std::optional<GuideRoot> GuideManager::Parse(std::string_view text, std::string& reason)
{
    // For a text shorter than the mark, substr gives what there is and the comparison simply
    // fails.
    if (text.substr(0, UTF8_BOM.size()) == UTF8_BOM)
    {
        text.remove_prefix(UTF8_BOM.size());
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
    {
        reason = "not JSON text";
        return std::nullopt;
    }
    // The order matters: at() throws on a missing key, so contains() has to pass first.
    if (!json.is_object() || !json.contains("GuideItems") || !json.at("GuideItems").is_array()
        || json.at("GuideItems").empty())
    {
        reason = "\"GuideItems\" lists no pages";
        return std::nullopt;
    }
    GuideRoot root;
    std::size_t i = 0;
    for (const nlohmann::json& item : json.at("GuideItems"))
    {
        const auto isString = [&item](const char* key)
        { return item.contains(key) && item.at(key).is_string(); };
        if (!item.is_object() || !isString("PictureName") || !isString("Text"))
        {
            reason = fmt::format("\"GuideItems\"[{}] needs the strings \"PictureName\" and \"Text\"", i);
            return std::nullopt;
        }
        const std::string name = item.at("PictureName").get<std::string>();
        if (!IsPlainName(name))
        {
            reason =
                fmt::format("\"GuideItems\"[{}].\"PictureName\" \"{}\" is not a plain file name", i, name);
            return std::nullopt;
        }
        root.GuideItems.push_back({name, item.at("Text").get<std::string>(), nullptr});
        ++i;
    }
    return root;
}

PanelGuide* GuideManager::Panel()
{
    if (!foundation::KSW_WindowManager::Inited())
    {
        return nullptr;
    }
    foundation::KSW_BaseWindow* window =
        foundation::KSW_WindowManager::I().GetWindow(PanelGuide::WINDOW_NAME);
    return window != nullptr ? window->GetComponent<PanelGuide>() : nullptr;
}

void GuideManager::DoAwake()
{
    world().Provide<level::IGuideManager>(this);
    // Shown once the level's guide has been read.
    SetButtonShown(false);
}

void GuideManager::DoDestroy()
{
    // Withdraws the service only if it is still this object, so a later provider is left in place.
    if (world().Service<level::IGuideManager>() == this)
    {
        world().Provide<level::IGuideManager>(nullptr);
    }
}

void GuideManager::SetButtonShown(bool shown)
{
    if (engine::Button* button = guideButton.Get(*this))
    {
        button->gameObject().SetActive(shown);
        // Shown with the level, it waits off screen to slide in with the other level panels.
        auto* slide = button->GetComponent<engine::TweenAnchoredPosition>();
        if (shown && slide != nullptr)
        {
            slide->SetEnabled(false);
            slide->ResetToBeginning();
            slide->Sample(0.0F, false);
        }
    }
}

void GuideManager::Init(int levelNumber)
{
    // Hidden first, so each early return below leaves no button, even when an earlier level had
    // shown it.
    SetButtonShown(false);
    const auto* packaged = world().Service<engine::Packaged>();
    const std::string folder = GuideFolder(levelNumber);
    const std::string file = folder + "/" + std::string(FILE_NAME);
    const auto path = packaged != nullptr ? packaged->DataPath(file) : std::nullopt;
    std::error_code error;
    // No guide file is a normal case and ends without a log entry; a file that exists but fails a
    // later check is logged as an error.
    if (!path || !std::filesystem::exists(*path, error))
    {
        return;
    }
    // A guide that cannot be shown costs the level its guide button, never its start.
    std::string reason;
    std::optional<GuideRoot> root;
    if (const std::optional<std::string> text = packaged->ReadData(file); !text)
    {
        reason = "the file cannot be read";
    }
    else
    {
        root = Parse(*text, reason);
    }
    // Resetting the root on a missing picture also ends the loop, because the condition tests it
    // before the size. Pages are reported from 1, so index 0 is page 1.
    for (std::size_t i = 0; root && i < root->GuideItems.size(); ++i)
    {
        const std::string picture =
            folder + "/" + root->GuideItems[i].PictureName + std::string(PICTURE_EXTENSION);
        const auto picturePath = packaged->DataPath(picture);
        if (!picturePath || !std::filesystem::is_regular_file(*picturePath, error))
        {
            reason = fmt::format("the picture \"{}\" of page {} is missing", picture, i + 1);
            root.reset();
        }
    }
    PanelGuide* panel = Panel();
    if (root && panel == nullptr)
    {
        reason = fmt::format("the scene has no window \"{}\"", PanelGuide::WINDOW_NAME);
        root.reset();
    }
    if (!root)
    {
        engine::log::Error("Guide \"{}\" not shown: {}", file, reason);
        return;
    }
    // Counted before the move below gives the pages away.
    const int pages = static_cast<int>(root->GuideItems.size());
    panel->Init(std::move(*root));
    // Repeated calls add one click handler at most; without a button the flag stays false and the
    // next call tries again.
    if (!m_bound)
    {
        if (engine::Button* button = guideButton.Get(*this))
        {
            button->OnClick.Add([this] { OnButtonGuideClicked(); }, this);
            m_bound = true;
        }
    }
    SetButtonShown(true);
    StartRoutine(LoadImages(folder, pages));
}

// The folder is taken by value because the routine outlives the local string in Init.
engine::Routine GuideManager::LoadImages(std::string folder, int pages)
{
    for (int i = 0; i < pages; ++i)
    {
        PanelGuide* panel = Panel();
        // The bound is checked on each turn, as the window may hold a different guide after a
        // wait.
        if (panel == nullptr || i >= static_cast<int>(panel->guideRoot.GuideItems.size()))
        {
            co_return;
        }
        const std::string path = folder + "/"
                                 + panel->guideRoot.GuideItems[static_cast<std::size_t>(i)].PictureName
                                 + std::string(PICTURE_EXTENSION);
        std::shared_ptr<engine::Texture> picture =
            co_await foundation::StreamingAssetsLoader::GetTexture2D(path);
        // The window may have gone while the picture was read.
        panel = Panel();
        if (panel == nullptr)
        {
            co_return;
        }
        panel->SetPicture(static_cast<std::size_t>(i), std::move(picture));
        // Only the page on view needs a refresh.
        if (panel->Index() == i)
        {
            panel->UpdatePanel();
        }
    }
}

void GuideManager::OnButtonGuideClicked()
{
    PanelGuide* panel = Panel();
    if (panel == nullptr)
    {
        return;
    }
    panel->SetIndex(0);
    foundation::OpenWindow(PanelGuide::WINDOW_NAME);
}

}  // namespace game::hud
