#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentLink.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"

#include <optional>
#include <string>
#include <string_view>

namespace game::hud
{

// One task line of the start window: its label and its icon.
class TaskBlock final : public engine::Component
{
public:
    engine::ComponentLink<engine::Text> text;
    engine::ComponentLink<engine::Image> icon;

    void SetText(const std::string& value);
    // None (or a missing picture) leaves the place of the icon empty.
    void SetIcon(const engine::Sprite* value);
};

// The level's start window: the level number and one line per task of the level. While it is
// shown the level is paused; its OK button closes it, and once it has closed the level waits for
// the player's first tap.
class PanelStart final : public engine::Component
{
public:
    static constexpr std::string_view WINDOW_NAME = "PanelStart";
    static constexpr std::string_view LEVEL_NUMBER_KEY = "gui_lbl_level_number";

    // Set in the window's template.
    engine::ComponentLink<engine::Text> levelText;
    engine::ComponentLink<engine::GameObject> taskBlock1;
    engine::ComponentLink<engine::GameObject> taskBlock2;
    engine::ComponentLink<engine::GameObject> taskBlock3;
    engine::ComponentLink<engine::Button> okButton;

    // Fills the title with the level number and a line for each task that is present and has a
    // key; the lines of the others are hidden.
    void Init(int levelNumber,
              const std::optional<level::Task>& task1,
              const std::optional<level::Task>& task2,
              const std::optional<level::Task>& task3);

    // The OK button: closes the window, then hands over to the level.
    void Ok();

    // "task" followed by "_" and each part of the key after the first: "act_take_food" reads
    // "task_take_food".
    [[nodiscard]] static std::string TaskTextKey(std::string_view key);
    // The localized text with every "{0}" replaced by the number; the text is never used as a
    // format pattern, so braces in a translation show as they stand.
    [[nodiscard]] static std::string WithNumber(std::string text, int number);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTask(engine::ComponentLink<engine::GameObject>& block, const std::optional<level::Task>& task);
    bool m_closing = false;
};

}  // namespace game::hud
