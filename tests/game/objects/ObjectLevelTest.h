#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/level/BaseInObject.h"
#include "game/level/GameManager.h"
#include "game/level/GameResourceManager.h"
#include "game/level/Level.h"
#include "game/level/LevelTaskController.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/RecordingAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace level_test
{

// The object records of a level, by id.
inline std::vector<std::pair<std::string, game::level::LayerObject>>& Records(game::level::Level& level)
{
    for (auto& layer : level.LayerContainer.Layers)
    {
        auto* objects = std::get_if<game::level::ObjectLayer>(&layer);
        if (objects != nullptr && objects->LayerObjectContainer)
        {
            return objects->LayerObjectContainer->Objects;
        }
    }
    throw std::runtime_error("the level has no object layer");
}

// The id and the record of the first object of that template name.
inline std::pair<std::string, game::level::LayerObject>& Entry(game::level::Level& level,
                                                               const std::string& name)
{
    for (auto& entry : Records(level))
    {
        if (entry.second.Name == name)
        {
            return entry;
        }
    }
    throw std::runtime_error("no " + name + " in the level");
}

inline game::level::LayerObject& Record(game::level::Level& level, const std::string& name)
{
    return Entry(level, name).second;
}

// A sample level of map objects built with its tasks, the sounds it plays recorded; objects are
// found by the start of their template name and worked to their end by one character.
class ObjectLevelTest : protected level_audio_test::RecordingAudio, public LevelFixture
{
protected:
    ObjectLevelTest() { world.Provide<engine::AudioDevice>(&audio); }

    void BuildLevel(const game::level::Level& level, int number)
    {
        game::level::LevelTaskController::I().DoInit(level);
        Build(level, number);
    }

    void BuildLevel(int number) { BuildLevel(ReadSample(number), number); }

    // Builds the level expecting its refusal, whose message holds `refusal`.
    void ExpectRefused(const game::level::Level& level, int number, const std::string& refusal)
    {
        try
        {
            BuildLevel(level, number);
            ADD_FAILURE() << "the level was not refused";
        }
        catch (const game::level::LevelError& error)
        {
            EXPECT_NE(std::string(error.what()).find(refusal), std::string::npos) << error.what();
        }
    }

    static int Stock(game::level::Resource::Types type)
    {
        return game::level::GameResourceManager::GetCountResource(
            type, game::level::GameResourceManager::I().Resources);
    }

    // The live object of that kind, made from a template whose name starts so.
    template <typename T>
    static T* Find(const std::string& prefix)
    {
        for (const auto& [node, entry] : game::level::GameManager::I().Objects)
        {
            if (entry.alive() && entry->Name().rfind(prefix, 0) == 0)
            {
                if (auto* found = dynamic_cast<T*>(entry.get()))
                {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // One character's work at the object to its end, with the crew already complete; what it
    // carries lands in `carried`.
    void Work(game::level::BaseInObject& object, std::vector<game::level::Resource>* carried = nullptr)
    {
        bool done = false;
        static_cast<void>(world.Routines().Start(nullptr, RunUse(&object, &done, carried)));
        ASSERT_TRUE(StepUntil([&done] { return done; }, 60 * 20));
    }

    [[nodiscard]] int Played(const std::string& clip) const
    {
        const auto& played = audio.Played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&clip](const auto& r) { return r.Clip == clip; }));
    }

    static engine::Routine
    RunUse(game::level::BaseInObject* object, bool* done, std::vector<game::level::Resource>* carried)
    {
        object->WaitingWorkers = object->CountCharacters() - 1;
        object->CountStages = 1;
        game::level::BaseInObject::ResourcesCallback keep = [carried](std::vector<game::level::Resource> load)
        {
            if (carried != nullptr)
            {
                *carried = std::move(load);
            }
        };
        co_await object->Use(std::move(keep));
        *done = true;
    }
};

}  // namespace level_test
