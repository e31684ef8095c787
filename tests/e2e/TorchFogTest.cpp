// The fog of a level with torches on the packaged level scene, as a player sees it: whole at the
// start except around the burning torch, lifted around a torch the crew lights.
#include "game/objects/TorchFog.h"

#include "GameRun.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/TransitionManager.h"
#include "game/hud/GameGUIManager.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/objects/TorchObject.h"
#include "tests/support/LogCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

using game::foundation::KSW_WindowManager;
using game::foundation::TransitionManager;
using game::level::GameManager;
using game::objects::TorchFog;

constexpr int LEVEL_FRAMES = 600;
constexpr int TORCH_LEVEL = 11;
// Where the level file puts its second torch and the stones it lights.
const engine::Vec2 SECOND_TORCH{80.0F, 80.0F};
const engine::Vec2 STONES{350.0F, 120.0F};

// Into the level, past its start window's OK and the first tap.
void PlayLevel(teste2e::GameRun& run, int level)
{
    game::foundation::LocalizationManager::Instance().SetCurrentLocale("en");
    TransitionManager::I().TargetLevel = level;
    run.World().GetClock().TimeScale = 1.0F;
    run.Start(TransitionManager::ID_SCENE_GAME);
    ASSERT_TRUE(run.StepUntil(
        [] { return KSW_WindowManager::Inited() && KSW_WindowManager::I().IsOpen("PanelStart"); },
        LEVEL_FRAMES));
    ASSERT_TRUE(run.Backend().ClickObject(run.World().FindObject("ButtonOk")));
    GameManager& manager = GameManager::I();
    ASSERT_TRUE(run.StepUntil([&manager] { return manager.PanelStartClosed; }));
    run.Step(10);
    run.Backend().PressAt({640.0F, 30.0F});
    run.Step();
    ASSERT_TRUE(manager.GameStarted);
}

game::level::BaseInObject* At(const std::string& name, engine::Vec2 position)
{
    for (const auto& [node, entry] : GameManager::I().Objects)
    {
        game::level::BaseInObject* object = entry.live();
        if (object != nullptr && object->Name() == name
            && engine::Vec2::Distance(object->transform().Position(), position) < 1.0F)
        {
            return object;
        }
    }
    return nullptr;
}

// How colourful (0..255) the painted pixel under a world point is: the grey fog hides the green
// of the ground.
int Colourfulness(const engine::RgbaPicture& shot, engine::Vec2 world)
{
    const engine::Vec2 screen = game::hud::GameGUIManager::I().ProjectToScreen(world);
    const int x = static_cast<int>(screen.X);
    const int y = shot.Height - 1 - static_cast<int>(screen.Y);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width) + static_cast<std::size_t>(x))
        * 4;
    const int r = shot.Pixels.at(at);
    const int g = shot.Pixels.at(at + 1);
    const int b = shot.Pixels.at(at + 2);
    return std::max({r, g, b}) - std::min({r, g, b});
}

// Keeps a picture for a person to look at when CLEARWAY_SHOTS names a folder.
void Keep(teste2e::GameRun& run, const std::string& name)
{
    if (const char* folder = std::getenv("CLEARWAY_SHOTS"))
    {
        EXPECT_TRUE(run.Renderer().SavePng(std::filesystem::path(folder) / name));
    }
}

TEST(TorchFog, TheCrewLightingATorchLiftsTheFogAroundItOnTheScreen)
{
    teste2e::GameRun run(true);
    ASSERT_TRUE(run.CanPaint());
    // The test copy of the level has no bridge for the level's tutorial to point at.
    const clearway::test::AllowErrors noBridge{"Tutorial_11: bridge"};
    PlayLevel(run, TORCH_LEVEL);
    run.Step(60);
    engine::GameObject* fogObject = run.World().FindObject("Fog");
    ASSERT_NE(fogObject, nullptr);
    ASSERT_TRUE(fogObject->ActiveInHierarchy());
    const auto* fog = fogObject->GetComponent<TorchFog>();
    ASSERT_NE(fog, nullptr);
    EXPECT_FLOAT_EQ(fog->CoverAt(STONES), fog->cloudAlpha);
    const engine::RgbaPicture before = run.Shoot();
    Keep(run, "fog_before.png");

    game::level::BaseInObject* torch = At("torch00", SECOND_TORCH);
    ASSERT_NE(torch, nullptr);
    ASSERT_TRUE(run.Backend().ClickObject(&torch->gameObject()));
    ASSERT_TRUE(run.StepUntil([] { return At("torch01", SECOND_TORCH) != nullptr; }, 60 * 30));
    run.Step(90);
    EXPECT_FLOAT_EQ(fog->CoverAt(STONES), 0.0F);
    const engine::RgbaPicture after = run.Shoot();
    Keep(run, "fog_after.png");
    // The ground beside the stones was under the fog and is in the open now.
    const engine::Vec2 ground{STONES.X - 60.0F, STONES.Y - 40.0F};
    EXPECT_GT(Colourfulness(after, ground), Colourfulness(before, ground) + 30);
}

TEST(TorchFog, ALevelWithoutTorchesHasNoFog)
{
    teste2e::GameRun run;
    PlayLevel(run, 1);
    const auto& fogs = GameManager::I().fogObjects;
    ASSERT_EQ(fogs.size(), 1U);
    ASSERT_TRUE(fogs.front().alive());
    EXPECT_FALSE(fogs.front()->ActiveInHierarchy());
}

}  // namespace
