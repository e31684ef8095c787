/*
 * Fills the level's start window and keeps the level paused while the window is enabled. Init
 * writes the level number and passes each task to ApplyTask, which derives one key for both the
 * localized text and the icon, takes the target number from the task controller and hands the
 * results to the line's TaskBlock. Ok closes the window, and the close callback tells the game
 * manager to go on; m_closing lets only the first press through until the window is enabled again.
 */
#include "game/hud/PanelStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/ResourceManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"

#include <fmt/format.h>

namespace game::hud
{

namespace
{
constexpr std::string_view NUMBER_MARK = "{0}";

// The level's target for the key, as the task controller took it; the line's own value when the
// controller has none.
int TargetOf(const level::Task& task)
{
    if (level::LevelTaskController::Inited())
    {
        for (const level::Task& target : level::LevelTaskController::I().TargetTasks())
        {
            if (target.Key == task.Key)
            {
                return target.Value;
            }
        }
    }
    return task.Value;
}
}  // namespace

std::string PanelStart::TaskTextKey(std::string_view key)
{
    std::string text = "task";
    std::size_t start = key.find('_');
    // For "act_take_food" start is 3 and next is 8, which adds "_take"; then start is 8 and next
    // is npos, so "_food" is taken to the end and the loop stops. A key without an underscore
    // gives plain "task".
    while (start != std::string_view::npos)
    {
        const std::size_t next = key.find('_', start + 1);
        text += '_';
        text +=
            key.substr(start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1);
        start = next;
    }
    return text;
}

std::string PanelStart::WithNumber(std::string text, int number)
{
    const std::string value = std::to_string(number);
    // The search goes on behind the inserted digits, so they are not scanned again. In "Level {0}"
    // with 12 the mark is at 6, and the next search starts at 8.
    for (std::size_t at = text.find(NUMBER_MARK); at != std::string::npos;
         at = text.find(NUMBER_MARK, at + value.size()))
    {
        text.replace(at, NUMBER_MARK.size(), value);
    }
    return text;
}

void PanelStart::Init(int levelNumber,
                      const std::optional<level::Task>& task1,
                      const std::optional<level::Task>& task2,
                      const std::optional<level::Task>& task3)
{
    if (engine::Text* title = levelText.Get(*this))
    {
        title->Content =
            WithNumber(foundation::LocalizationManager::GetLocalizedString(LEVEL_NUMBER_KEY), levelNumber);
    }
    ApplyTask(taskBlock1, task1);
    ApplyTask(taskBlock2, task2);
    ApplyTask(taskBlock3, task3);
}

void PanelStart::ApplyTask(engine::ComponentLink<engine::GameObject>& block,
                           const std::optional<level::Task>& task)
{
    engine::GameObject* line = block.Get(*this);
    if (line == nullptr)
    {
        return;
    }
    if (!task || task->Key.empty())
    {
        line->SetActive(false);
        return;
    }
    // An earlier Init may have hidden this line, so it has to be shown again.
    line->SetActive(true);
    const std::string key = TaskTextKey(task->Key);
    TaskBlock* taskUI = line->GetComponent<TaskBlock>();
    if (taskUI == nullptr)
    {
        // A line without its component still shows through its children's names.
        taskUI = &line->AddComponent<TaskBlock>();
        taskUI->text.SetPath("Text");
        taskUI->icon.SetPath("Icon");
    }
    // The translation is an argument and not the pattern, so braces in it do no harm to the
    // formatting. A text "Take food" with target 20 shows as "Take food (20)", the bracketed part
    // in its own colour.
    taskUI->SetText(fmt::format("{} <color=#011960FF>({})</color>",
                                foundation::LocalizationManager::GetLocalizedString(key), TargetOf(*task)));
    // Held in a local so that the asset outlives the SetIcon call, which gets only a raw pointer.
    const foundation::SpriteAsset sprite = foundation::ResourceManager::I().GetTaskIconSprite(key);
    taskUI->SetIcon(sprite.get());
}

void TaskBlock::SetText(const std::string& value)
{
    if (engine::Text* label = text.Get(*this))
    {
        label->Content = value;
    }
}

void TaskBlock::SetIcon(const engine::Sprite* value)
{
    engine::Image* image = icon.Get(*this);
    if (image == nullptr)
    {
        return;
    }
    // Null is tested first, so Missing is only asked of an actual sprite.
    const bool shown = value != nullptr && !value->Missing();
    if (shown)
    {
        image->SetSprite(*value);
    }
    // A missing icon leaves the place empty rather than a blank rectangle.
    image->gameObject().SetActive(shown);
}

void PanelStart::Ok()
{
    // A second press while the window closes would hand over twice.
    if (m_closing)
    {
        return;
    }
    m_closing = true;
    // The hand-over sits in the callback so that it waits for the close. The lambda captures
    // nothing and so does not rely on this window; it checks for the game manager when it runs,
    // not when OK is pressed.
    foundation::KSW_WindowManager::I().CloseWindow(
        nullptr,
        []
        {
            if (level::GameManager::Inited())
            {
                level::GameManager::I().OnPanelStartOkClicked();
            }
        },
        WINDOW_NAME, false, false);
}

void PanelStart::Awake()
{
    if (engine::Button* button = okButton.Get(*this))
    {
        button->OnClick.Add([this] { Ok(); }, this);
    }
}

void PanelStart::OnEnable()
{
    // Without this reset the flag from the last close would make OK dead in a reopened window.
    m_closing = false;
    if (level::GameManager::Inited())
    {
        level::GameManager::I().SetIsPause(true);
    }
}

void PanelStart::OnDisable()
{
    if (level::GameManager::Inited())
    {
        // The pause is lifted here and not in Ok, so it lasts until the window is disabled.
        level::GameManager::I().SetIsPause(false);
    }
}

}  // namespace game::hud
