#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/NeighbourServices.h"
#include "tests/game/level/LevelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace level_test
{

// One character's run of an object's work, started the way an arriving character starts it.
struct WorkRun
{
    std::optional<std::vector<game::level::Resource>> Reward;
    bool Done = false;
};

// The sample level with every two-phase object, gate and opener, built and ready; objects are
// picked by their template name.
class SampleLevelObjects : public LevelFixture
{
protected:
    void SetUp() override { Build(4); }

    template <typename T>
    T& Get(const std::string& name, int nth = 0)
    {
        std::vector<T*> found;
        for (const auto& [node, object] : game::level::GameManager::I().Objects)
        {
            if (auto* typed = dynamic_cast<T*>(object.live()); typed != nullptr && object->Name() == name)
            {
                found.push_back(typed);
            }
        }
        EXPECT_GT(found.size(), static_cast<std::size_t>(nth)) << name;
        return *found.at(static_cast<std::size_t>(nth));
    }

    // Starts one character's work at the object; it runs as the world steps.
    WorkRun& Arrive(game::level::BaseInObject& object)
    {
        runs.emplace_back(std::make_unique<WorkRun>());
        WorkRun* run = runs.back().get();
        static_cast<void>(world.Routines().Start(nullptr, RunUse(&object, run)));
        return *run;
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / STEP))); }

    static int Score() { return game::level::GameManager::I().scores; }

private:
    static engine::Routine RunUse(game::level::BaseInObject* object, WorkRun* run)
    {
        const game::level::BaseInObject::ResourcesCallback callback =
            [run](std::vector<game::level::Resource> r) { run->Reward = std::move(r); };
        co_await object->Use(callback);
        run->Done = true;
    }

    std::vector<std::unique_ptr<WorkRun>> runs;
};

}  // namespace level_test
