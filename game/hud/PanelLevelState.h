#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ComponentLink.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace game::level
{
struct Level;
}  // namespace game::level

namespace game::hud
{

// The corner of the level interface with the level's title, its task lines and the time bar with
// the three star marks. A finished task's line is struck through with a sweeping sparkle, fades,
// goes, and the panel shrinks; strikes follow one another.
class PanelLevelState final : public engine::Component
{
public:
    static constexpr float STRIKE_SECONDS = 1.5F;
    static constexpr float AFTER_STRIKE_SECONDS = 0.05F;
    static constexpr float SHRINK_SECONDS = 0.6F;
    static constexpr float SPARKLE_TAIL_SECONDS = 0.1F;

    engine::ComponentLink<engine::RectTransform> taskPanel;
    std::vector<engine::ComponentLink<engine::Text>> tasksText;
    engine::ComponentLink<engine::Image> timeStar1;
    engine::ComponentLink<engine::Image> timeStar2;
    engine::ComponentLink<engine::Image> timeStar3;
    engine::ComponentLink<engine::Image> timeBar;
    engine::ComponentLink<engine::Image> crossoutLine;
    engine::ComponentLink<engine::GameObject> crossoutParticles;
    engine::Vec2 crossoutParticleBounds;
    engine::ComponentLink<engine::Text> levelText;
    // The keys of the tasks already struck.
    std::vector<std::string> strikeouts;
    bool isShrink = false;
    int countEffectDoneStarted = 0;

    [[nodiscard]] bool isDoneTaskEffect() const { return countEffectDoneStarted > 0; }

    // The panel's height for n task lines: 180, 140, 100 for 3, 2, 1.
    [[nodiscard]] static float PanelHeight(int lines);
    // The text key of a task line: "act_take_food03" and "act_take_food" read task_take_food,
    // "act_build_farm02" reads task_build_farm02.
    [[nodiscard]] static std::string TaskTextKey(std::string_view key);

    // Places the star marks where the fill's edge stands at each limit.
    void InitStars(const level::Level& level);
    // The fill is what is left of the level's time; a level without a length shows an empty bar.
    void UpdateTimeBar(float curentTime, float levelTime);
    // Rewrites every task line and strikes the newly finished ones.
    void TaskUpdated();
    void StartDoneTaskEffect(int line);
    void SetLocale();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] engine::Routine InitialSize();
    [[nodiscard]] engine::Routine DoneTaskEffect(int line);
    [[nodiscard]] engine::Routine StrikeLine(int line, float duration);
    [[nodiscard]] engine::Routine Sparkle(int line, float duration);
    [[nodiscard]] engine::Routine Shrink(float duration);
    [[nodiscard]] engine::Text* Line(int line);
    void SetTitle();

    engine::RoutineHandle m_shrink;
    bool m_subscribed = false;
    bool m_badLengthReported = false;
};

}  // namespace game::hud
