// The numbers on the queue's flags as the player sees them over the map objects.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/ObjectFlag.h"
#include "game/level/OverseerController.h"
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

// The flag over the object: its number, or "-" when it is hidden.
std::string FlagOf(BaseInObject& object)
{
    game::level::ObjectFlag* flag = object.Flag().live();
    if (flag == nullptr || !flag->gameObject().ActiveSelf())
    {
        return "-";
    }
    return flag->queueNumberText.alive() ? flag->queueNumberText->Content : "?";
}

struct CancelCase
{
    std::string Name;
    // Which of the three queued orders is tapped again.
    std::size_t Cancelled = 0;
    // The flags of the three objects after the cancel.
    std::vector<std::string> Flags;
};

class QueueFlagsTest : public LevelFixture, public ::testing::WithParamInterface<CancelCase>
{
protected:
    // The first three objects of level 2 that take an order, tapped in one frame so the dispatch
    // loop has not served any of them yet.
    std::vector<BaseInObject*> QueueThree()
    {
        Build(2);
        std::vector<BaseInObject*> queued;
        GameManager& manager = GameManager::I();
        for (const auto& [id, object] : manager.ObjectsOnID)
        {
            BaseInObject* candidate = object.live();
            if (queued.size() == 3 || candidate == nullptr || candidate->AsCamp() != nullptr)
            {
                continue;
            }
            const std::size_t before = manager.InputUserHandler().Flags().size();
            manager.InputUserHandler().OnClickObject(*candidate);
            if (manager.InputUserHandler().Flags().size() > before)
            {
                queued.push_back(candidate);
            }
        }
        return queued;
    }
};

TEST_P(QueueFlagsTest, FlagsCountFromOneAndCloseUpAfterACancel)
{
    const std::vector<BaseInObject*> queued = QueueThree();
    ASSERT_EQ(queued.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(FlagOf(*queued[i]), std::to_string(i + 1));
    }
    GameManager::I().InputUserHandler().OnClickObject(*queued[GetParam().Cancelled]);
    std::vector<std::string> flags;
    for (BaseInObject* object : queued)
    {
        flags.push_back(FlagOf(*object));
    }
    EXPECT_EQ(flags, GetParam().Flags);
    // Ordered again it goes to the back of the queue.
    GameManager::I().InputUserHandler().OnClickObject(*queued[GetParam().Cancelled]);
    EXPECT_EQ(FlagOf(*queued[GetParam().Cancelled]), "3");
}

INSTANTIATE_TEST_SUITE_P(Cancels,
                         QueueFlagsTest,
                         ::testing::Values(CancelCase{"First", 0, {"-", "1", "2"}},
                                           CancelCase{"Middle", 1, {"1", "-", "2"}},
                                           CancelCase{"Last", 2, {"1", "2", "-"}}),
                         [](const ::testing::TestParamInfo<CancelCase>& param) { return param.param.Name; });

}  // namespace
}  // namespace level_test
