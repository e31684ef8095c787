/*
 * Drives the task list and the resource counters in a small world and checks texts, visibility,
 * heights and scales. HudWorld supplies the canvas, sized elements and a fixed-step clock;
 * TaskLines and Counters build a panel on it and link its parts by hand. A test changes data,
 * tells the panel through TaskUpdated or UpdateData, and steps the world when an effect has to
 * run. Task counts live in the LevelTaskController singleton, so TaskLines initialises it before
 * the panel exists.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Scaller.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/PanelResources.h"
#include "game/level/Level.h"
#include "game/level/LevelTaskController.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using game::level::Resource;
using Types = game::level::Resource::Types;

constexpr float STEP = 1.0F / 60.0F;

class HudWorld : public ::testing::Test
{
protected:
    HudWorld()
    {
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }

    engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 size)
    {
        engine::GameObject& object = world.CreateObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        return object;
    }

    // Rounds to whole frames instead of cutting off: 0.6 s over 1/60 s may come out just under 36
    // in float, and a cast alone would then give 35 steps.
    void Seconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / STEP)); ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    engine::World world;
    engine::GameObject* canvas = nullptr;
};

// Three task lines over a panel whose height follows them, with the strike line.
class TaskLines : public HudWorld
{
protected:
    TaskLines()
    {
        game::level::Level level;
        level.Task1 = game::level::Task{"act_take_wood", 4};
        level.Task2 = game::level::Task{"act_clear_rock01", 1};
        level.Task3 = game::level::Task{"act_build_tent01", 1};
        game::level::LevelTaskController::I().DoInit(level);
        engine::GameObject& holder = Element(*canvas, "PanelLevelState", {340.0F, 240.0F});
        engine::GameObject& tasks = Element(holder, "Tasks", {340.0F, 180.0F});
        for (int i = 0; i < 3; ++i)
        {
            lines[i] =
                &Element(tasks, "Task" + std::to_string(i), {300.0F, 40.0F}).AddComponent<engine::Text>();
        }
        strike = &Element(tasks, "Crossout", {300.0F, 4.0F}).AddComponent<engine::Image>();
        panel = &holder.AddComponent<game::hud::PanelLevelState>();
        panel->taskPanel.Set(tasks.GetComponent<engine::RectTransform>());
        for (engine::Text* line : lines)
        {
            panel->tasksText.emplace_back().Set(line);
        }
        panel->crossoutLine.Set(strike);
        world.Step(STEP, STEP);
        panel->TaskUpdated();
    }

    [[nodiscard]] float Height() const { return panel->taskPanel.Get(*panel)->Size().Y; }

    [[nodiscard]] bool Shown(int line) const { return lines[line]->gameObject().ActiveSelf(); }

    // Sets the count outright in the shared controller. The tests call TaskUpdated afterwards to
    // make the panel take it up.
    static void Finish(const std::string& key, int value)
    {
        game::level::LevelTaskController::I().UpdateTaskSet(key, value);
    }

    std::array<engine::Text*, 3> lines{};
    engine::Image* strike = nullptr;
    game::hud::PanelLevelState* panel = nullptr;
};

TEST_F(TaskLines, ShowProgressAboveTheTarget)
{
    EXPECT_FLOAT_EQ(Height(), 180.0F);
    Finish("act_take_wood", 6);
    panel->TaskUpdated();
    // The count is not capped at the target of 4, and the text key itself stands in front of it.
    EXPECT_EQ(lines[0]->Content, "task_take_wood <color=#011960FF>(6/4)</color>");
}

// The checks fall at 1.0, 1.6, 2.2 and 4.5 s after the update. By 1.6 s the first line is hidden,
// by 2.2 s the panel has shrunk from 180 to about 140, and the second line goes after that, taking
// it to about 100.
TEST_F(TaskLines, TwoFinishedAtOnceAreStruckOneAfterTheOtherWithAShrinkBetween)
{
    Finish("act_take_wood", 4);
    game::level::LevelTaskController::I().UpdateTask("act_clear_rock01", 1);
    panel->TaskUpdated();
    Seconds(1.0F);
    EXPECT_TRUE(strike->gameObject().ActiveSelf());
    EXPECT_TRUE(Shown(1)) << "the second waits for the first and its shrink";
    Seconds(0.6F);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    Seconds(0.6F);
    EXPECT_NEAR(Height(), 140.0F, 3.0F) << "one line off after the first shrink";
    EXPECT_TRUE(Shown(1));
    Seconds(2.3F);
    EXPECT_FALSE(Shown(1));
    EXPECT_NEAR(Height(), 100.0F, 3.0F);
    EXPECT_EQ(panel->countEffectDoneStarted, 0);
    EXPECT_FALSE(panel->isShrink);
}

// 2.5 s is long enough for one strike and its shrink. The same wait after SetLocale would reveal a
// second one as a lower height or another entry in strikeouts.
TEST_F(TaskLines, ALanguageChangeRewritesAStruckLineWithoutStrikingItAgain)
{
    Finish("act_take_wood", 4);
    panel->TaskUpdated();
    Seconds(2.5F);
    const float height = Height();
    panel->SetLocale();
    Seconds(2.5F);
    EXPECT_FALSE(Shown(0));
    EXPECT_FLOAT_EQ(Height(), height);
    EXPECT_EQ(panel->strikeouts.size(), 1U);
}

// The counters of food, wood, stone, side gold and the hidden gem counter.
class Counters : public HudWorld
{
protected:
    Counters()
    {
        engine::GameObject& holder = Element(*canvas, "PanelResources", {500.0F, 56.0F});
        // The order fixes the indexes used by labels, blocks and the tests: 0 food, 1 wood, 2
        // stone, 3 gold, 4 gem, 5 side gold.
        const std::array<const char*, 6> names{"Food", "Wood", "Stone", "Gold", "Gem", "SideGold"};
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            engine::GameObject& object = Element(holder, names[i], {100.0F, 40.0F});
            labels[i] = &Element(object, "Count", {60.0F, 40.0F}).AddComponent<engine::Text>();
            labels[i]->gameObject().AddComponent<game::foundation::Scaller>().curve =
                engine::AnimationCurve::Linear(0.0F, 2.0F, 1.0F, 1.0F);
            blocks[i] = &object.AddComponent<game::hud::ResourceBlock>();
            blocks[i]->Text.Set(labels[i]);
        }
        panel = &holder.AddComponent<game::hud::PanelResources>();
        panel->foodBlock.Set(blocks[0]);
        panel->woodBlock.Set(blocks[1]);
        panel->stoneBlock.Set(blocks[2]);
        panel->goldBlock.Set(blocks[3]);
        panel->gemBlock.Set(blocks[4]);
        panel->sideGoldBlock.Set(blocks[5]);
        world.Step(STEP, STEP);
        // Gives the tests a known start of 10 food and 10 wood. Settle then lets pulses from this
        // update end, so they are not taken for new ones.
        panel->UpdateData(std::vector<Resource>{{Types::Food, 10}, {Types::Wood, 10}});
        Settle();
    }

    // Lets every pulse end.
    void Settle() { Seconds(1.5F); }

    [[nodiscard]] bool Pulsing(std::size_t block) const
    {
        // The curve falls from 2 to 1, so 1.5 is its halfway point: this holds early in a pulse
        // and not at rest.
        return labels[block]->transform().LocalScale.X > 1.5F;
    }

    std::array<engine::Text*, 6> labels{};
    std::array<game::hud::ResourceBlock*, 6> blocks{};
    game::hud::PanelResources* panel = nullptr;
};

// Against the starting 10 and 10, food falls to 7, wood rises to 15 and stone has no entry. Only
// one step is made, since the scale must be read while the pulse is still near 2.
TEST_F(Counters, OnlyTheCountersThatGrewPulse)
{
    panel->UpdateData(std::vector<Resource>{{Types::Food, 7}, {Types::Wood, 15}, {Types::Worker, 3}});
    world.Step(STEP, STEP);
    EXPECT_EQ(labels[0]->Content, "7");
    EXPECT_EQ(labels[1]->Content, "15");
    EXPECT_FALSE(Pulsing(0)) << "a payment does not pulse";
    EXPECT_TRUE(Pulsing(1));
    EXPECT_FALSE(Pulsing(2));
}

// The gold entries 2 and 3 are not adjacent, yet add up to 5. Food had 10 and has no entry now: an
// update replaces the earlier amounts instead of merging with them.
TEST_F(Counters, GoldUsesTheSideCounterAndGemsAreWrittenWhileHidden)
{
    EXPECT_FALSE(blocks[4]->gameObject().ActiveSelf());
    EXPECT_TRUE(blocks[5]->gameObject().ActiveSelf());
    panel->UpdateData(std::vector<Resource>{{Types::Gold, 2}, {Types::Gem, 4}, {Types::Gold, 3}});
    EXPECT_EQ(labels[5]->Content, "5") << "entries of a type are summed";
    EXPECT_EQ(labels[4]->Content, "4");
    EXPECT_EQ(labels[0]->Content, "0") << "a type with no entries is 0";
}

}  // namespace
