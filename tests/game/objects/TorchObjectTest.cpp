// Torches and their fog on the torch sample level, lit through the player's own taps.
#include "game/objects/TorchObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/LevelTaskController.h"
#include "game/level/OverseerController.h"
#include "game/objects/TorchFog.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <string>

namespace level_test
{
namespace
{
using game::level::BaseInObject;
using game::level::GameManager;
using game::objects::TorchFog;
using game::objects::TorchObject;

constexpr int TORCH_LEVEL = 11;

class TorchTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    TorchTest() { world.Provide<engine::AudioDevice>(&audio); }

    // The level with the scene's fog over it, built and with its first torch burning.
    void BuildTorchLevel()
    {
        static_cast<void>(GameManager::I());
        fog = &world.CreateObject("Fog").AddComponent<TorchFog>();
        const game::level::Level level = ReadSample(TORCH_LEVEL);
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, TORCH_LEVEL);
        // The burning torch's light fades in and the fog thins around it.
        Step(60);
    }

    // The live object of that template standing at a point of the level file.
    template <typename T = BaseInObject>
    static T* At(const std::string& name, engine::Vec2 position)
    {
        for (const auto& [node, entry] : GameManager::I().Objects)
        {
            auto* typed = dynamic_cast<T*>(entry.live());
            if (typed != nullptr && typed->Name() == name
                && engine::Vec2::Distance(typed->transform().Position(), position) < 1.0F)
            {
                return typed;
            }
        }
        return nullptr;
    }

    static int TaskProgress(const std::string& key)
    {
        for (const auto& task : game::level::LevelTaskController::I().Tasks())
        {
            if (task.Key == key)
            {
                return task.Value;
            }
        }
        return -1;
    }

    TorchFog* fog = nullptr;
};

// Where the level file puts them.
const engine::Vec2 TORCH_A{-160.0F, 40.0F};
const engine::Vec2 TREE{-170.0F, -110.0F};
const engine::Vec2 TORCH_B{80.0F, 80.0F};
const engine::Vec2 TORCH_C{330.0F, -80.0F};
const engine::Vec2 STONES{350.0F, 120.0F};
const engine::Vec2 BERRY{420.0F, -200.0F};

TEST_F(TorchTest, ALitTorchMakesTheObjectsInItsRadiusAvailableAndLiftsTheFogThereOnly)
{
    BuildTorchLevel();
    // The first torch burns from the start: what lies within 500 units of it is available.
    ASSERT_NE(At("tree01", TREE), nullptr);
    EXPECT_TRUE(At("tree01", TREE)->Available);
    EXPECT_TRUE(At("torch00", TORCH_B)->Available);
    EXPECT_FALSE(At("torch00", TORCH_C)->Available);
    EXPECT_FALSE(At("stones01", STONES)->Available);
    EXPECT_FALSE(At("berry01", BERRY)->Available);
    EXPECT_FLOAT_EQ(fog->CoverAt(TREE), 0.0F);
    EXPECT_FLOAT_EQ(fog->CoverAt(STONES), fog->cloudAlpha);

    // Lighting the second torch through a tap: a worker builds it with the wood of the start.
    GameManager& manager = GameManager::I();
    manager.StartLevel();
    BaseInObject* unlit = At("torch00", TORCH_B);
    const game::level::NodePtr node = unlit->Node;
    ASSERT_FALSE(node->IsFree);
    manager.InputUserHandler().OnClickObject(*unlit);
    ASSERT_TRUE(StepUntil([] { return At<TorchObject>("torch01", TORCH_B) != nullptr; }, 60 * 30));
    // The lit torch starts on the next frame, frees its node and lights its surroundings.
    Step(60);
    const TorchObject* lit = At<TorchObject>("torch01", TORCH_B);
    ASSERT_NE(lit, nullptr);
    EXPECT_TRUE(lit->IsLit());
    EXPECT_TRUE(node->IsFree);
    EXPECT_EQ(TaskProgress("act_build_torch01"), 1);

    // Within its radius of its light, and nothing beyond: the berries lie within 500 units of it
    // but outside its 350, so they wait for the third torch.
    EXPECT_TRUE(At("torch00", TORCH_C)->Available);
    EXPECT_TRUE(At("stones01", STONES)->Available);
    EXPECT_FALSE(At("berry01", BERRY)->Available);
    EXPECT_FLOAT_EQ(fog->CoverAt(STONES), 0.0F);
    EXPECT_FLOAT_EQ(fog->CoverAt(TORCH_C), 0.0F);
    EXPECT_GT(fog->CoverAt(BERRY), 0.5F * fog->cloudAlpha);
}

TEST_F(TorchTest, TheLightFadesInStandsByItselfAndGoesWithItsTorch)
{
    BuildTorchLevel();
    TorchObject* torch = At<TorchObject>("torch01", TORCH_A);
    ASSERT_NE(torch, nullptr);
    const engine::Ref<engine::GameObject> light = torch->Light();
    ASSERT_TRUE(light.alive());
    EXPECT_EQ(light->transform().Parent(), nullptr);
    // The last alpha shown is the last step below 1.
    const auto* sprite = light->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_LT(sprite->Tint.A, 1.0F);
    EXPECT_GT(sprite->Tint.A, 1.0F - 1.5F * STEP - 1e-4F);
    world.Destroy(torch->gameObject());
    Step();
    EXPECT_FALSE(light.alive());
}

TEST_F(TorchTest, OnlyAnUnlitTorchCanBeBuiltWhateverTheMachineryWrites)
{
    BuildTorchLevel();
    auto* unlit = At<TorchObject>("torch00", TORCH_B);
    auto* lit = At<TorchObject>("torch01", TORCH_A);
    ASSERT_NE(unlit, nullptr);
    ASSERT_NE(lit, nullptr);
    unlit->SetCanUpgrade(false);
    lit->SetCanUpgrade(true);
    EXPECT_TRUE(unlit->CanUpgrade());
    EXPECT_FALSE(lit->CanUpgrade());
    EXPECT_FLOAT_EQ(lit->RadiusActivate(), 350.0F);
}

}  // namespace
}  // namespace level_test
