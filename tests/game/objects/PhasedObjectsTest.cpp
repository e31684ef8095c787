// The altar, the bush and the fire shrine: one whole pass per arriving character.
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/objects/AltarObject.h"
#include "game/objects/BushObject.h"
#include "game/objects/CredenceObject.h"
#include "tests/game/objects/SampleLevelObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace level_test
{
namespace
{
using game::level::GameManager;
using game::level::Resource;
using game::objects::AltarObject;
using game::objects::BushObject;
using game::objects::CredenceObject;
using Types = Resource::Types;

// Lets tests compare pictures by name. The object must carry a SpriteRenderer.
std::string SpriteOf(game::level::BaseInObject& object)
{
    return object.GetComponent<engine::SpriteRenderer>()->CurrentSprite().Name;
}

using PhasedObjectsTest = SampleLevelObjects;

// The altar's cost depends on its phase: one Medea while it is off, and one Worker once it is
// activated, as the next test sees.
TEST_F(PhasedObjectsTest, TheAltarTakesTheActivationCostFirstAndTheTakeCostAfter)
{
    AltarObject& altar = Get<AltarObject>("altar01");
    ASSERT_TRUE(altar.SetUpDone());
    EXPECT_EQ(altar.RequiredResources, (std::vector<Resource>{Resource(Types::Medea, 1)}));
    EXPECT_FLOAT_EQ(altar.DurationActivate, 3.0F);
    EXPECT_FLOAT_EQ(altar.DurationWork, 1.0F);
    EXPECT_TRUE(altar.CanBeUsed());
    EXPECT_EQ(SpriteOf(altar), "altar_off");
}

TEST_F(PhasedObjectsTest, TwoEarlyArrivalsBothActivateAndTheAltarRechargesOnlyAfterTheStartTap)
{
    AltarObject& altar = Get<AltarObject>("altar01");
    const int before = Score();
    const WorkRun& first = Arrive(altar);
    const WorkRun& second = Arrive(altar);
    // Activation takes 3 seconds; the extra 0.2 absorbs the frames lost at the start and end of a
    // pass.
    StepSeconds(3.2F);
    ASSERT_TRUE(first.Done && second.Done);
    EXPECT_FALSE(first.Reward.has_value());
    // Each pass scores; the phase switch happens once.
    EXPECT_EQ(Score() - before, 100);
    EXPECT_TRUE(altar.IsActivated());
    EXPECT_EQ(altar.RequiredResources, (std::vector<Resource>{Resource(Types::Worker, 1)}));
    EXPECT_EQ(altar.CountStages, 1);
    EXPECT_FALSE(altar.CanBeUsed());
    EXPECT_EQ(SpriteOf(altar), "altar_on");

    // Twice the time a recharge needs, yet nothing happens, because the level has not been
    // started.
    StepSeconds(20.0F);
    EXPECT_FALSE(altar.IsReady());
    GameManager::I().StartLevel();
    // The recharge counts from the start of the level: 9.5 seconds are too few and 10.5 are
    // enough.
    StepSeconds(9.5F);
    EXPECT_FALSE(altar.IsReady());
    StepSeconds(1.0F);
    EXPECT_TRUE(altar.IsReady());
    EXPECT_TRUE(altar.CanBeUsed());
}

TEST_F(PhasedObjectsTest, ATakeFillsEveryOfferedBonusBarAndCarriesNothing)
{
    AltarObject& altar = Get<AltarObject>("altar01");
    GameManager& manager = GameManager::I();
    // The level offers the resource and the work bonus, not the speed bonus.
    manager.Bonuses.resourceBonusCooldown = 30.0F;
    // Given a real length so that the speed bar's zero at the end shows it was skipped, not filled
    // to a length of zero.
    manager.Bonuses.speedBonusCooldown = 30.0F;
    manager.Bonuses.workBonusCooldown = 40.0F;
    // A partly filled bar: the take must set it to the full 30, not add to it and reach 35.
    manager.Bonuses.resourceCooldownBonusDown = 5.0F;
    manager.Bonuses.WorkBonusActive = true;
    manager.StartLevel();
    // Setting both states directly skips the activation and the recharge, so the arrival below
    // goes straight to a take.
    altar.SetIsActivated(true);
    altar.SetIsReady(true);
    const WorkRun& take = Arrive(altar);
    // The two steps, to 0.9 and then 1.1 seconds, enclose the take's duration of 1 second.
    StepSeconds(0.9F);
    EXPECT_FALSE(take.Done);
    StepSeconds(0.2F);
    ASSERT_TRUE(take.Done);
    EXPECT_FALSE(take.Reward.has_value());
    EXPECT_FLOAT_EQ(manager.Bonuses.resourceCooldownBonusDown, 30.0F);
    EXPECT_FLOAT_EQ(manager.Bonuses.workCooldownBonusDown, 40.0F);
    EXPECT_FLOAT_EQ(manager.Bonuses.speedCooldownBonusDown, 0.0F);
    EXPECT_FALSE(altar.IsReady());
    EXPECT_FALSE(altar.CanBeUsed());
}

// The bush's two template flags, as its set-up applies them.
struct BushCase
{
    bool Growed;
    bool Riped;
    // Expected result, like the picture below it; the two flags above are the input.
    bool CanBeUsed;
    const char* Sprite;
};

void PrintTo(const BushCase& c, std::ostream* os)
{
    *os << "grown " << c.Growed << " ripe " << c.Riped;
}

class BushStatesTest : public SampleLevelObjects, public ::testing::WithParamInterface<BushCase>
{
};

TEST_P(BushStatesTest, TheTemplateStateDecidesOrderAndPicture)
{
    BushObject& bush = Get<BushObject>("bush01");
    // Written straight to the field before the setter call, so that SetIsGrowed works with both
    // flags in place when it settles the order and the picture.
    bush.isRiped = GetParam().Riped;
    bush.SetIsGrowed(GetParam().Growed);
    EXPECT_EQ(bush.CanBeUsed(), GetParam().CanBeUsed);
    EXPECT_EQ(SpriteOf(bush), GetParam().Sprite);
}

// Usability follows the ripe flag in all four cases. The picture depends on growth first: an
// ungrown bush shows the seed whatever the ripe flag says, and ripeness chooses between the other
// two.
INSTANTIATE_TEST_SUITE_P(Flags,
                         BushStatesTest,
                         ::testing::Values(BushCase{false, true, true, "bush_seed"},
                                           BushCase{false, false, false, "bush_seed"},
                                           BushCase{true, true, true, "bush_ripe"},
                                           BushCase{true, false, false, "bush_green"}));

TEST_F(PhasedObjectsTest, AGrownBushIsRipeAtOnceThenRipensAgainWithoutTheStartTap)
{
    BushObject& bush = Get<BushObject>("bush01");
    // Growing costs food as well as a worker; once grown, the bush asks for the worker alone.
    ASSERT_EQ(bush.RequiredResources,
              (std::vector<Resource>{Resource(Types::Food, 1), Resource(Types::Worker, 1)}));
    const WorkRun& grow = Arrive(bush);
    StepSeconds(3.2F);
    ASSERT_TRUE(grow.Done);
    EXPECT_FALSE(grow.Reward.has_value());
    EXPECT_TRUE(bush.IsGrowed());
    EXPECT_TRUE(bush.CanBeUsed());
    EXPECT_EQ(bush.RequiredResources, (std::vector<Resource>{Resource(Types::Worker, 1)}));
    // A ripe bush is listed as a source of food, and the take below removes it from that list
    // until it ripens again.
    EXPECT_EQ(GameManager::I().GetObjectsWithResource(Types::Food).size(), 1U);

    const int before = Score();
    const WorkRun& take = Arrive(bush);
    StepSeconds(2.1F);
    ASSERT_TRUE(take.Done);
    EXPECT_EQ(*take.Reward, (std::vector<Resource>{Resource(Types::Food, 3)}));
    EXPECT_EQ(Score() - before, 30);
    EXPECT_FALSE(bush.CanBeUsed());
    EXPECT_TRUE(GameManager::I().GetObjectsWithResource(Types::Food).empty());
    // Confirms that the level has not been started, so the ripening that follows runs without it,
    // unlike the altar's recharge.
    EXPECT_FALSE(GameManager::I().GameStarted);
    StepSeconds(8.2F);
    EXPECT_TRUE(bush.IsRiped());
}

TEST_F(PhasedObjectsTest, APauseStopsTheRipening)
{
    BushObject& bush = Get<BushObject>("bush01");
    bush.SetIsGrowed(true);
    bush.SetIsRiped(false);
    // StepSeconds still runs its frames at a time scale of zero, but no level time passes. The 20
    // seconds would otherwise be more than enough, as about 8 suffice once the clock runs again.
    world.GetClock().TimeScale = 0.0F;
    StepSeconds(20.0F);
    EXPECT_FALSE(bush.IsRiped());
    world.GetClock().TimeScale = 1.0F;
    StepSeconds(8.2F);
    EXPECT_TRUE(bush.IsRiped());
}

class ShrineTest : public SampleLevelObjects
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because it builds the level in which the shrine is
        // looked up.
        SampleLevelObjects::SetUp();
        CredenceObject& shrine = Get<CredenceObject>("credence_wood01");
        shrine.OnCredenceStateChanged.Add(
            [this](CredenceObject::Type type, bool fire)
            {
                EXPECT_EQ(type, CredenceObject::Type::Wood);
                changes.push_back(fire);
            },
            this);
    }

    // The fire's changes in order, true for lit and false for gone out.
    std::vector<bool> changes;
};

TEST_F(ShrineTest, ALightingBurnsForTheFireKeysTimeAndTheWorkBonusBurnsItFaster)
{
    CredenceObject& shrine = Get<CredenceObject>("credence_wood01");
    ASSERT_TRUE(shrine.SetUpDone());
    EXPECT_FLOAT_EQ(shrine.durationFire, 20.0F);
    const WorkRun& light = Arrive(shrine);
    StepSeconds(3.2F);
    ASSERT_TRUE(light.Done);
    EXPECT_FALSE(light.Reward.has_value());
    EXPECT_TRUE(shrine.IsFire());
    EXPECT_FALSE(shrine.CanBeUsed());
    // Switched on about 0.2 seconds into a 20-second burn. At double speed the remaining 19.8
    // seconds pass in 9.9, so the fire still burns after 9.5 and is out after 10.5.
    GameManager::I().Bonuses.WorkBonusActive = true;
    StepSeconds(9.5F);
    EXPECT_TRUE(shrine.IsFire());
    StepSeconds(1.0F);
    EXPECT_FALSE(shrine.IsFire());
    EXPECT_TRUE(shrine.CanBeUsed());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ShrineTest, ARelightWhileItBurnsIsNotCutShortByTheEarlierBurn)
{
    CredenceObject& shrine = Get<CredenceObject>("credence_wood01");
    // A crew of two: each lights on its own, the second a moment later.
    const WorkRun& first = Arrive(shrine);
    // Sets the two lightings one second apart, so they complete at about 3 and 4 seconds.
    StepSeconds(1.0F);
    const WorkRun& second = Arrive(shrine);
    StepSeconds(3.2F);
    ASSERT_TRUE(first.Done && second.Done);
    // The first burn alone would end 23 s in; the second runs to 24 s.
    StepSeconds(19.3F);
    // Now 23.5 seconds in, between the ends of the two burns, so the fire can only still be alight
    // if the relight replaced the earlier end.
    EXPECT_TRUE(shrine.IsFire());
    StepSeconds(1.0F);
    EXPECT_FALSE(shrine.IsFire());
    // Lighting a shrine that already burns raises no second change, and the fire goes out once.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace level_test
