#pragma once

#include "game/level/ConfigManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelReader.h"
#include "game/level/UpgradesManager.h"
#include "tests/support/TestData.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace level_test
{

using clearway::test::STEP;

// A world over the packaged game data and assets, ready to build a sample level.
class LevelFixture : public clearway::test::WorldTest
{
protected:
    LevelFixture() { templates.Index("Objects"); }

    [[nodiscard]] static game::level::Level ReadSample(int number)
    {
        const std::filesystem::path file = clearway::test::TestDataRoot() / "Levels"
                                           / ((number < 10 ? "Level0" : "Level") + std::to_string(number))
                                           / "Level.txt";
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
};

}  // namespace level_test
