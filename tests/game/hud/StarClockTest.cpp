// The star clock as a player hears and sees it: a tick ten seconds before each star limit, and
// the marks bursting and flying off in the order three, two, one stars.
#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/PanelLevelState.h"
#include "game/hud/StarsController.h"
#include "game/level/Level.h"
#include "tests/game/level/RecordingAudio.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{

constexpr float STEP = 1.0F / 60.0F;

struct ClockCase
{
    std::string Name;
    // Seconds on the level clock when the bar is next drawn.
    float Seconds = 0.0F;
    int Ticks = 0;
    // The marks gone, in the order they went: 0 is the three-star mark.
    std::vector<int> Lost;
};

// A 300 s bar with limits at 240, 180 and 120 s, its three marks able to fly to the bar's edge.
class StarClock : protected level_audio_test::RecordingAudio, public ::testing::Test
{
protected:
    StarClock()
    {
        world.Provide(&packaged);
        world.Provide<engine::AudioDevice>(&audio);
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::Image& fill = Element(canvas, "Bar").AddComponent<engine::Image>();
        engine::GameObject& edge = Element(canvas, "Edge");
        edge.transform().SetPosition({300.0F, 0.0F});
        engine::GameObject& holder = Element(canvas, "Panel");
        panel = &holder.AddComponent<game::hud::PanelLevelState>();
        panel->timeBar.Set(&fill);
        stars = &holder.AddComponent<game::hud::StarsController>();
        stars->time.Set(&fill);
        stars->rightEdge.Set(&edge);
        for (std::size_t i = 0; i < marks.size(); ++i)
        {
            engine::GameObject& mark = Element(canvas, "Mark" + std::to_string(i));
            mark.AddComponent<game::hud::StarItem>();
            marks[i] = &mark.AddComponent<engine::Image>();
            stars->stars.emplace_back().Set(marks[i].get());
        }
        panel->timeStar1.Set(marks[2].get());
        panel->timeStar2.Set(marks[1].get());
        panel->timeStar3.Set(marks[0].get());
        game::level::Level level;
        level.TotalTime = 300.0F;
        level.Time1 = 240.0F;
        level.Time2 = 180.0F;
        level.Time3 = 120.0F;
        panel->InitStars(level);
        stars->InitTime(level);
    }

    engine::GameObject& Element(engine::GameObject& parent, const std::string& name)
    {
        engine::GameObject& object = world.CreateObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>().SetSizeDelta({20.0F, 20.0F});
        return object;
    }

    [[nodiscard]] int Played(const std::string& clip) const
    {
        return static_cast<int>(std::count_if(audio.Played().begin(), audio.Played().end(),
                                              [&clip](const auto& record) { return record.Clip == clip; }));
    }

    engine::Packaged packaged{clearway::test::TestDataRoot(), std::string(CLEARWAY_SOURCE_DIR) + "/assets"};
    engine::World world;
    // Handles: a mark that has flown off is freed.
    std::array<engine::Ref<engine::Image>, 3> marks{};
    game::hud::PanelLevelState* panel = nullptr;
    game::hud::StarsController* stars = nullptr;
};

class StarClockTest : public StarClock, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(StarClockTest, TicksAndLosesTheStarsWhoseLimitsHavePassed)
{
    const ClockCase& c = GetParam();
    panel->UpdateTimeBar(c.Seconds, 300.0F);
    std::vector<int> lost;
    // Long enough for three flights across the bar.
    for (int frame = 0; frame < 60 * 6; ++frame)
    {
        world.Step(STEP, STEP);
        for (int i = 0; i < 3; ++i)
        {
            if (!marks[static_cast<std::size_t>(i)].alive()
                && std::find(lost.begin(), lost.end(), i) == lost.end())
            {
                lost.push_back(i);
            }
        }
    }
    EXPECT_EQ(Played("clock"), c.Ticks);
    EXPECT_EQ(lost, c.Lost);
    // Every mark that goes flies off with its sound.
    EXPECT_EQ(Played("star_disappear"), static_cast<int>(c.Lost.size()));
}

INSTANTIATE_TEST_SUITE_P(Clock,
                         StarClockTest,
                         ::testing::Values(ClockCase{"Start", 0.0F, 0, {}},
                                           ClockCase{"JustOutsideTheFirstWarning", 109.5F, 0, {}},
                                           ClockCase{"TenSecondsBeforeThreeStars", 110.5F, 1, {}},
                                           ClockCase{"ThreeStarsGone", 120.5F, 1, {0}},
                                           ClockCase{"TenSecondsBeforeTwoStars", 170.5F, 2, {0}},
                                           ClockCase{"TwoStarsGone", 180.5F, 2, {0, 1}},
                                           ClockCase{"EveryStarGone", 240.5F, 3, {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<ClockCase>& param) { return param.param.Name; });

// Warned once and lost once, however long the clock stays past a limit.
TEST_F(StarClock, EachStarTicksAndGoesOnce)
{
    for (const float seconds : {111.0F, 121.0F, 150.0F, 121.0F})
    {
        panel->UpdateTimeBar(seconds, 300.0F);
        for (int frame = 0; frame < 60 * 3; ++frame)
        {
            world.Step(STEP, STEP);
        }
    }
    EXPECT_EQ(Played("clock"), 1);
    EXPECT_EQ(Played("star_disappear"), 1);
    EXPECT_TRUE(marks[1].alive());
}

}  // namespace
