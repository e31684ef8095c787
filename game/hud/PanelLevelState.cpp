/*
 * Fills the level's corner panel and plays the effects of finished tasks as routines spread over
 * frames. TaskUpdated rewrites the lines and starts DoneTaskEffect once per task key; that runs
 * StrikeLine and Sparkle side by side, hides the line and hands over to Shrink. The routines are
 * kept apart by shared state: a strike waits for countEffectDoneStarted to reach zero and for
 * isShrink to clear, a shrink waits for the counter. Line numbers are indices into both the tasks
 * and tasksText.
 */
#include "game/hud/PanelLevelState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/HudText.h"
#include "game/level/Level.h"
#include "game/level/LevelTaskController.h"

#include <algorithm>
#include <array>

namespace game::hud
{

namespace
{
constexpr int MAX_LINES = 3;
// Heads of the keys whose last two characters TaskTextKey cuts off; other keys keep theirs.
constexpr std::array<std::string_view, 5> TAKE_HEADS{"act_take_food", "act_take_wood", "act_take_stone",
                                                     "act_take_gold", "act_take_tooth"};

// The x of a mark on a bar `width` wide for a limit of a level `total` long.
float MarkX(float limit, float total, float width)
{
    // The bar drains, so a limit is measured from the full end: 30 of 120 on a bar 400 wide gives
    // 0.75 * 400 = 300. A total of zero or less gives 0 instead of a division by zero.
    return total > 0.0F ? (1.0F - limit / total) * width : 0.0F;
}

const level::Task* TargetOf(const std::vector<level::Task>& targets, const std::string& key)
{
    // The result points into the given vector and holds only while that vector is unchanged; it is
    // null when no target has the key.
    const auto it =
        std::find_if(targets.begin(), targets.end(), [&key](const level::Task& t) { return t.Key == key; });
    return it != targets.end() ? &*it : nullptr;
}
}  // namespace

float PanelLevelState::PanelHeight(int lines)
{
    constexpr float LINE = 50.0F;
    constexpr float BASE = 30.0F;
    constexpr float MISSING_LINE = 10.0F;
    // Each missing line adds 10 back, so a line more or less changes the height by 40. With no
    // lines left the panel is 30 + 3 * 10 = 60 high.
    return static_cast<float>(lines) * LINE + BASE + static_cast<float>(MAX_LINES - lines) * MISSING_LINE;
}

std::string PanelLevelState::TaskTextKey(std::string_view key)
{
    std::string rest;
    // Drops what stands before the first underscore and joins the rest again: "act_take_food03"
    // gives "_take_food03". A key without an underscore leaves rest empty, and the result is plain
    // "task".
    std::size_t start = key.find('_');
    while (start != std::string_view::npos)
    {
        const std::size_t next = key.find('_', start + 1);
        rest += '_';
        rest +=
            key.substr(start + 1, next == std::string_view::npos ? std::string_view::npos : next - start - 1);
        start = next;
    }
    // A key shorter than its level digits has no head to compare.
    const std::string_view head = key.size() >= 2 ? key.substr(0, key.size() - 2) : std::string_view{};
    // Cutting two characters turns "act_take_food03" into a listed head, so its digits go.
    // "act_take_food" becomes "act_take_fo", matches nothing and stays whole.
    const bool take = std::find(TAKE_HEADS.begin(), TAKE_HEADS.end(), head) != TAKE_HEADS.end();
    if (take && rest.size() >= 2)
    {
        rest.resize(rest.size() - 2);
    }
    return "task" + rest;
}

void PanelLevelState::Awake()
{
    // The tasks may not be ready yet, so sizing is left to a routine that waits for them.
    StartRoutine(InitialSize());
    foundation::LocalizationManager::I().OnLanguageLoaded.Add([this]() { SetLocale(); }, this);
    m_subscribed = true;
}

void PanelLevelState::Start()
{
    SetTitle();
}

void PanelLevelState::OnDestroy()
{
    if (m_subscribed && foundation::LocalizationManager::Inited())
    {
        foundation::LocalizationManager::I().OnLanguageLoaded.RemoveAll(this);
    }
}

engine::Routine PanelLevelState::InitialSize()
{
    while (!level::LevelTaskController::I().TasksInited)
    {
        co_await engine::NextFrame();
    }
    const int count = static_cast<int>(level::LevelTaskController::I().Tasks().size());
    for (int i = 0; i < static_cast<int>(tasksText.size()); ++i)
    {
        if (engine::Text* line = Line(i))
        {
            // Lines beyond the number of tasks are hidden, so the panel's height and the visible
            // lines agree.
            line->gameObject().SetActive(i < count);
        }
    }
    if (engine::RectTransform* panel = taskPanel.Get(*this))
    {
        panel->SetSize({panel->Size().X, PanelHeight(std::min(count, MAX_LINES))});
    }
}

void PanelLevelState::SetTitle()
{
    if (engine::Text* title = levelText.Get(*this))
    {
        const std::string number = std::to_string(foundation::TransitionManager::I().TargetLevel);
        title->Content = FillPlaceholders(
            foundation::LocalizationManager::GetLocalizedString("gui_lbl_level_number"), {number});
    }
}

void PanelLevelState::SetLocale()
{
    SetTitle();
    // A language change replays no strikes, since the keys already struck stay in strikeouts.
    TaskUpdated();
}

void PanelLevelState::InitStars(const level::Level& level)
{
    const engine::Image* bar = timeBar.Get(*this);
    const float width = bar != nullptr && bar->Rect() != nullptr ? bar->Rect()->Size().X : 0.0F;
    // Written as a negation so that a NaN total is caught along with zero and negative ones. The
    // flag keeps the error to one report per panel.
    if (!(level.TotalTime > 0.0F) && !m_badLengthReported)
    {
        m_badLengthReported = true;
        engine::log::Error("The level's total time {} is no length: the time bar stays empty",
                           level.TotalTime);
    }
    const std::array<std::pair<engine::ComponentLink<engine::Image>*, float>, 3> marks{
        {{&timeStar1, level.Time1}, {&timeStar2, level.Time2}, {&timeStar3, level.Time3}}};
    for (const auto& [link, limit] : marks)
    {
        if (engine::Image* mark = link->Get(*this); mark != nullptr && mark->Rect() != nullptr)
        {
            mark->Rect()->SetAnchoredPosition({MarkX(limit, level.TotalTime, width), 0.0F});
        }
    }
}

void PanelLevelState::UpdateTimeBar(float curentTime, float levelTime)
{
    if (engine::Image* bar = timeBar.Get(*this))
    {
        // With 30 of 120 seconds gone the fill is 0.75. Time past the level's end would make it
        // negative, so it is clamped to 0.
        bar->FillAmount = levelTime > 0.0F ? std::clamp(1.0F - curentTime / levelTime, 0.0F, 1.0F) : 0.0F;
    }
}

engine::Text* PanelLevelState::Line(int line)
{
    return line >= 0 && line < static_cast<int>(tasksText.size())
               ? tasksText[static_cast<std::size_t>(line)].Get(*this)
               : nullptr;
}

void PanelLevelState::TaskUpdated()
{
    const level::LevelTaskController& controller = level::LevelTaskController::I();
    const std::vector<level::Task>& tasks = controller.Tasks();
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        const level::Task& task = tasks[i];
        const level::Task* target = TargetOf(controller.TargetTasks(), task.Key);
        // A task without a target has the goal 0, so a value of 0 already counts as finished.
        const int goal = target != nullptr ? target->Value : 0;
        const std::string localized =
            foundation::LocalizationManager::GetLocalizedString(TaskTextKey(task.Key));
        const std::string progress = std::to_string(task.Value);
        const std::string total = std::to_string(goal);
        if (engine::Text* line = Line(static_cast<int>(i)))
        {
            // The numbers go into the text's placeholders and are also appended, so a text without
            // placeholders still shows its progress, such as (2/5).
            line->Content = FillPlaceholders(localized, {progress, total}) + " <color=#011960FF>(" + progress
                            + "/" + total + ")</color>";
        }
        if (task.Value >= goal
            && std::find(strikeouts.begin(), strikeouts.end(), task.Key) == strikeouts.end())
        {
            // Recorded before the effect starts, because TaskUpdated can run again while the
            // strike is still waiting or playing.
            strikeouts.push_back(task.Key);
            StartDoneTaskEffect(static_cast<int>(i));
        }
    }
}

void PanelLevelState::StartDoneTaskEffect(int line)
{
    StartRoutine(DoneTaskEffect(line));
}

engine::Routine PanelLevelState::DoneTaskEffect(int line)
{
    // The crossout line and the sparkle are shared by all task lines, so a strike waits for those
    // under way, and then for the panel to stop moving.
    while (countEffectDoneStarted > 0)
    {
        co_await engine::NextFrame();
    }
    while (isShrink)
    {
        co_await engine::NextFrame();
    }
    ++countEffectDoneStarted;
    StartRoutine(StrikeLine(line, STRIKE_SECONDS));
    StartRoutine(Sparkle(line, STRIKE_SECONDS));
    // The two routines above run on their own; this one waits out the same time and then hides the
    // line that Sparkle has faded.
    co_await engine::WaitSeconds(STRIKE_SECONDS);
    if (engine::Text* text = Line(line))
    {
        text->gameObject().SetActive(false);
    }
    co_await engine::WaitSeconds(AFTER_STRIKE_SECONDS);
    // Released only after the line is hidden, so a waiting Shrink does not count it.
    --countEffectDoneStarted;
    // A valid handle means another effect has started a shrink and not yet cleared it. A second
    // one would set the same panel's height at the same time.
    if (m_shrink.Valid())
    {
        co_return;
    }
    m_shrink = StartRoutine(Shrink(SHRINK_SECONDS));
    co_await engine::WaitRoutine(m_shrink);
    // Cleared so that the next finished task can start a shrink; left set, it would end each later
    // effect at the check above.
    m_shrink = {};
}

engine::Routine PanelLevelState::StrikeLine(int line, float duration)
{
    engine::Image* strike = crossoutLine.Get(*this);
    engine::Text* text = Line(line);
    if (strike == nullptr)
    {
        co_return;
    }
    strike->gameObject().SetActive(true);
    strike->FillAmount = 0.0F;
    if (strike->Rect() != nullptr && text != nullptr && text->Rect() != nullptr)
    {
        strike->Rect()->SetAnchoredPosition(text->Rect()->AnchoredPosition());
    }
    float elapsed = 0.0F;
    while (elapsed < duration)
    {
        // Written before the time is added, so the stroke starts at 0; after 0.75 of 1.5 seconds
        // it covers half the line.
        strike->FillAmount = elapsed / duration;
        elapsed += world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    strike->gameObject().SetActive(false);
}

engine::Routine PanelLevelState::Sparkle(int line, float duration)
{
    engine::GameObject* sparkle = crossoutParticles.Get(*this);
    engine::Text* text = Line(line);
    if (sparkle == nullptr || text == nullptr)
    {
        co_return;
    }
    auto* particles = sparkle->GetComponent<engine::ParticleSystem>();
    if (particles != nullptr)
    {
        particles->Play();
    }
    engine::Transform& place = sparkle->transform();
    // The height is matched in world space, which works whatever the parents of the two objects
    // are. The x is then replaced by the start of the sweep in the sparkle's local space.
    place.SetPosition({place.Position().X, text->transform().Position().Y});
    place.LocalPosition = {crossoutParticleBounds.X, place.LocalPosition.Y};
    const engine::Color colour = text->Tint;
    float elapsed = 0.0F;
    while (elapsed < duration)
    {
        const float share = std::clamp(elapsed / duration, 0.0F, 1.0F);
        // The bounds hold two x values, the start in X and the end in Y: from 10 to 210, half the
        // time gives 110.
        place.LocalPosition.X =
            crossoutParticleBounds.X + (crossoutParticleBounds.Y - crossoutParticleBounds.X) * share;
        text->Tint = {colour.R, colour.G, colour.B, 1.0F - elapsed / duration};
        elapsed += world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::WaitSeconds(SPARKLE_TAIL_SECONDS);
    if (particles != nullptr)
    {
        particles->Stop();
    }
}

engine::Routine PanelLevelState::Shrink(float duration)
{
    // A strike that began in the meantime hides its line first, so this shrink takes account of it
    // too.
    while (countEffectDoneStarted > 0)
    {
        co_await engine::NextFrame();
    }
    // Raised before the lines are counted: DoneTaskEffect holds new strikes back while it is set,
    // so none hides a line during the move.
    isShrink = true;
    int shown = 0;
    for (int i = 0; i < static_cast<int>(tasksText.size()); ++i)
    {
        const engine::Text* line = Line(i);
        shown += line != nullptr && line->gameObject().ActiveSelf() ? 1 : 0;
    }
    engine::RectTransform* panel = taskPanel.Get(*this);
    const float start = panel != nullptr ? panel->Size().Y : 0.0F;
    const float goal = PanelHeight(shown);
    float elapsed = 0.0F;
    while (elapsed < duration)
    {
        if (panel != nullptr)
        {
            // Moves evenly from the present height: from 180 to 140, half the time gives 160.
            // Starting from the actual size avoids a jump.
            panel->SetSize(
                {panel->Size().X, start + (goal - start) * std::clamp(elapsed / duration, 0.0F, 1.0F)});
        }
        elapsed += world().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    isShrink = false;
}

}  // namespace game::hud
