// The sample level of the two-phase objects and the gates, played through by plain taps.
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/NeighbourServices.h"
#include "game/level/OverseerController.h"
#include "game/objects/AltarObject.h"
#include "game/objects/ButtonGateObject.h"
#include "game/objects/ButtonObject.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;

// The profile's side of a level start and finish.
class Progress final : public game::level::ILevelProgress
{
public:
    explicit Progress(int mode)
        : m_mode(mode)
    {
    }

    // Stays at -1 until the finish reports its stars, so a level that ends without AddStars fails
    // the minimum of both cases, 1 and 3.
    int Stars = -1;

    int GameMode() override { return m_mode; }

    void SetGems(int /*gems*/) override {}

    bool GetLevel3StarsStatus(int /*levelNumber*/) override { return false; }

    void SaveLevel3StarsStatus(int /*levelNumber*/, bool /*value*/) override {}

    void AddStars(int stars, int /*levelNumber*/) override { Stars = stars; }

private:
    int m_mode;
};

struct ModeCase
{
    int Mode;
    int LeastStars;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode " << c.Mode;
}

class SampleLevelPlayTest : public LevelFixture, public ::testing::WithParamInterface<ModeCase>
{
protected:
    // Collects the live objects of that name from the manager's map. The raw pointers are used
    // within one round: TapRound looks the names up again after the frames between rounds, in
    // which objects can go.
    static std::vector<BaseInObject*> Named(const std::string& name)
    {
        std::vector<BaseInObject*> found;
        for (const auto& [node, object] : GameManager::I().Objects)
        {
            if (object.alive() && object->Name() == name)
            {
                found.push_back(object.live());
            }
        }
        return found;
    }

    // The queue test keeps a round from tapping an object that still waits in the order list from
    // an earlier round.
    static bool Orderable(const BaseInObject& object)
    {
        return object.Available && object.CanBeUsed()
               && !GameManager::I().InputUserHandler().ObjectInOrder(object);
    }

    static void Tap(BaseInObject& object) { GameManager::I().InputUserHandler().OnClickObject(object); }

    // One round of taps: whatever can be ordered, the buttons only both at once, the altar only once
    // the heroes are done with the buttons.
    static void TapRound()
    {
        for (const char* name : {"bush01", "tree01", "key01", "credence_wood01", "bridge01"})
        {
            for (BaseInObject* object : Named(name))
            {
                if (Orderable(*object))
                {
                    Tap(*object);
                }
            }
        }
        const std::vector<BaseInObject*> buttons = Named("button01");
        // Both buttons have to be orderable at the same moment; if one is queued, unavailable or
        // missing, neither is tapped and the next round tries again.
        if (buttons.size() == 2 && Orderable(*buttons[0]) && Orderable(*buttons[1]))
        {
            Tap(*buttons[0]);
            Tap(*buttons[1]);
        }
        const std::vector<BaseInObject*> gates = Named("buttongate01");
        // The emptiness test comes first, as gates[0] would be out of range without it. The
        // reference cast throws std::bad_cast if the named object is not a ButtonGateObject.
        const bool opened =
            !gates.empty() && dynamic_cast<game::objects::ButtonGateObject&>(*gates[0]).Opened();
        for (BaseInObject* altar : Named("altar01"))
        {
            if (opened && Orderable(*altar))
            {
                Tap(*altar);
            }
        }
    }
};

TEST_P(SampleLevelPlayTest, TapsAloneFinishTheLevelWithItsStars)
{
    Progress progress(GetParam().Mode);
    world.Provide<game::level::ILevelProgress>(&progress);
    const game::level::Level level = ReadSample(4);
    // The tasks are initialised from the level before its objects are built, and StartLevel
    // follows both.
    game::level::LevelTaskController::I().DoInit(level);
    Build(level, 4);
    GameManager& manager = GameManager::I();
    manager.StartLevel();
    constexpr int ROUND = 15;
    // 60 * 300 is 18000 frames, or at most 1200 rounds of 15. A level that taps alone cannot
    // finish runs out of them and fails the assert below instead of looping on.
    constexpr int BUDGET = 60 * 300;
    for (int frame = 0; frame < BUDGET && !manager.GameIsEnd; frame += ROUND)
    {
        TapRound();
        Step(ROUND);
    }
    ASSERT_TRUE(manager.GameIsEnd) << "tasks left after " << manager.PassedTime() << " s";
    EXPECT_GE(progress.Stars, GetParam().LeastStars) << manager.PassedTime() << " s";
}

// The same taps have to give at least 1 star in normal mode and at least 3 in relax mode.
INSTANTIATE_TEST_SUITE_P(Modes,
                         SampleLevelPlayTest,
                         ::testing::Values(ModeCase{GameManager::MODE_NORMAL, 1},
                                           ModeCase{GameManager::MODE_RELAX, 3}));

}  // namespace
}  // namespace level_test
