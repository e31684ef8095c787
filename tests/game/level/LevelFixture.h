#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelReader.h"
#include "game/level/UpgradesManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace level_test
{

constexpr float STEP = 1.0F / 60.0F;

// A world over the packaged game data and assets, ready to build a sample level.
class LevelFixture : public ::testing::Test
{
protected:
    LevelFixture()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        templates.Index("Objects");
        world.Provide(&packaged);
        world.Provide(&templates);
    }

    [[nodiscard]] static game::level::Level ReadSample(int number)
    {
        const std::string file =
            std::string(CLEARWAY_SOURCE_DIR) + "/data/Levels/Level0" + std::to_string(number) + "/Level.txt";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return game::level::ReadLevel(text.str(), number);
    }

    // Loads the actions table, then builds the level and runs its first frames (homes placed,
    // buildings replaced by their controllers, availability checked).
    void Build(const game::level::Level& level, int number, int frames = 90)
    {
        game::level::ConfigManager& config = game::level::ConfigManager::Instance();
        StepUntil([&config] { return config.LoadEnded(); }, 600);
        game::level::UpgradesManager::I().DoInit(level.MaxUpgradeValues);
        game::level::GameManager::I().DoInit(level, number);
        Step(frames);
    }

    void Build(int number) { Build(ReadSample(number), number); }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Step(STEP, STEP);
        }
    }

    // Steps until the condition holds; false when the budget ran out first.
    bool StepUntil(const std::function<bool()>& condition, int budget)
    {
        for (int i = 0; i < budget; ++i)
        {
            if (condition())
            {
                return true;
            }
            Step();
        }
        return condition();
    }

    engine::Packaged packaged{std::string(CLEARWAY_SOURCE_DIR) + "/data",
                              std::string(CLEARWAY_SOURCE_DIR) + "/assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::World world;
};

}  // namespace level_test
