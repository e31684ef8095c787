// The market on its sample level: trades ordered by taps, with and without the Market bonus.
#include "game/objects/MarketPlaceObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/LevelWorldFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::GameResourceManager;
using game::level::Resource;
using game::objects::MarketPlaceObject;
using Types = Resource::Types;

constexpr int MARKET_LEVEL = 13;

// The market's own pop-ups of the paid cost.
class PopupGui final : public game::level::IGameGUIManager
{
public:
    std::vector<std::vector<Resource>> Popups;

    void HideNoResourcesPanel() override {}

    void HideActionInfo() override {}

    void HideNeedCredenceInfo() override {}

    void ShowPopupResources(engine::Vec2 /*position*/, const std::vector<Resource>& resourceDelta) override
    {
        Popups.push_back(resourceDelta);
    }
};

class MarketTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    MarketTest()
    {
        world.Provide<engine::AudioDevice>(&audio);
        world.Provide<game::level::IGameBonusesManager>(&bonuses);
        world.Provide<game::level::IAwardHandler>(&awards);
        world.Provide<game::level::IGameGUIManager>(&gui);
    }

    MarketPlaceObject& BuildMarketLevel()
    {
        const game::level::Level level = ReadSample(MARKET_LEVEL);
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, MARKET_LEVEL);
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            if (auto* market = dynamic_cast<MarketPlaceObject*>(entry.live()))
            {
                return *market;
            }
        }
        ADD_FAILURE() << "no market on the level";
        throw std::logic_error("no market");
    }

    static int Stock(Types type)
    {
        return GameResourceManager::GetCountResource(type, GameResourceManager::I().Resources);
    }

    [[nodiscard]] int Trades() const
    {
        return static_cast<int>(std::count_if(awards.Calls.begin(), awards.Calls.end(),
                                              [](const auto& c) { return c.first == "award_trader"; }));
    }

    level_world_test::FakeBonuses bonuses;
    level_world_test::RecordingAwards awards;
    PopupGui gui;
};

struct DealCase
{
    std::string Name;
    bool MarketBonus = false;
    int GoldPerTrade = 0;
};

class MarketDealTest : public MarketTest, public ::testing::WithParamInterface<DealCase>
{
};

// Two trades ordered at once: each worker trades by itself and carries the goods home; the score
// is 20 a unit of the goods, and the market shows the paid cost, workers included, after each.
TEST_P(MarketDealTest, EveryTradeBringsTheGoodsTheBonusAddsOneToEach)
{
    const DealCase& c = GetParam();
    if (c.MarketBonus)
    {
        bonuses.Active.insert(game::level::GameBonusTypes::Market);
    }
    MarketPlaceObject& market = BuildMarketLevel();
    ASSERT_TRUE(market.ActionSettled());
    EXPECT_EQ(market.Resources, (std::vector<Resource>{{Types::Gold, c.GoldPerTrade}}));
    // A bonus that starts or ends once the market has started changes nothing.
    if (c.MarketBonus)
    {
        bonuses.Active.clear();
    }
    else
    {
        bonuses.Active.insert(game::level::GameBonusTypes::Market);
    }
    GameManager& manager = GameManager::I();
    manager.StartLevel();
    const int food = Stock(Types::Food);
    const int score = manager.scores;
    // A second tap while the first order still waits in the queue would take it back.
    game::level::OverseerController& queue = manager.InputUserHandler();
    queue.OnClickObject(market);
    ASSERT_TRUE(StepUntil([&queue] { return queue.Flags().empty(); }, 60 * 5));
    queue.OnClickObject(market);
    EXPECT_EQ(market.OrderCounts(), 2);
    EXPECT_EQ(Stock(Types::Food), food - 6);
    ASSERT_TRUE(StepUntil([] { return Stock(Types::Gold) >= 2; }, 60 * 30));
    ASSERT_TRUE(StepUntil([&c] { return Stock(Types::Gold) == 2 * c.GoldPerTrade; }, 60 * 30));
    EXPECT_EQ(Trades(), 2);
    EXPECT_EQ(market.OrderCounts(), 0);
    EXPECT_EQ(manager.scores - score, 2 * 20 * c.GoldPerTrade);
    Step(30);
    const std::vector<Resource> paid{{Types::Food, -3}, {Types::Worker, -1}};
    EXPECT_EQ(gui.Popups, (std::vector<std::vector<Resource>>{paid, paid}));
}

INSTANTIATE_TEST_SUITE_P(Bonus,
                         MarketDealTest,
                         ::testing::Values(DealCase{"Without", false, 3},
                                           DealCase{"WithTheMarketBonus", true, 4}),
                         [](const ::testing::TestParamInfo<DealCase>& testCase)
                         { return testCase.param.Name; });

TEST_F(MarketTest, APlayerShortOfTheCostSeesTheMarketPulseThreeTimesThenItsOverlayHides)
{
    MarketPlaceObject& market = BuildMarketLevel();
    engine::SpriteRenderer* overlay = market.Overlay().live();
    ASSERT_NE(overlay, nullptr);
    // Never highlighted as orderable.
    EXPECT_FALSE(market.PingHeld());
    static_cast<void>(market.StartRoutine(market.NoResourcePing(3, 10.0F)));
    Step();
    EXPECT_TRUE(overlay->gameObject().ActiveSelf());
    // Three rises and falls of about 0.1 s each on the fixed step.
    ASSERT_TRUE(StepUntil([overlay] { return !overlay->gameObject().ActiveSelf(); }, 120));
    Step(60);
    EXPECT_FALSE(overlay->gameObject().ActiveSelf());
    EXPECT_FALSE(market.PingHeld());
}

}  // namespace
}  // namespace level_test
