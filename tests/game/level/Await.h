#pragma once

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/level/DataText.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace clearway_test
{

// What an awaited task gave: its value or the text of its failure.
template <typename T>
struct Outcome
{
    std::optional<T> Value;
    std::string Error;
    bool Done = false;
};

template <typename T>
engine::Routine AwaitInto(engine::Task<T> task, Outcome<T>* outcome)
{
    try
    {
        T value = co_await std::move(task);
        outcome->Value = std::move(value);
    }
    catch (const std::exception& e)
    {
        outcome->Error = e.what();
    }
    outcome->Done = true;
}

// Starts the task as a free routine of the world; it runs at once up to its first wait.
template <typename T>
void Start(engine::World& world, engine::Task<T> task, Outcome<T>& outcome)
{
    static_cast<void>(world.Routines().Start(nullptr, AwaitInto(std::move(task), &outcome)));
}

// Packaged data files held in memory; every read is recorded.
struct FakeData
{
    std::map<std::string, std::string> Files;
    std::vector<std::string> Reads;

    [[nodiscard]] game::level::DataTextReader Reader();
};

inline engine::Task<std::optional<std::string>> ServeFile(FakeData* data, std::string path)
{
    data->Reads.push_back(path);
    const auto it = data->Files.find(path);
    if (it == data->Files.end())
    {
        co_return std::optional<std::string>();
    }
    co_return std::optional<std::string>(it->second);
}

inline game::level::DataTextReader FakeData::Reader()
{
    FakeData* self = this;
    return [self](std::string path) { return ServeFile(self, std::move(path)); };
}

}  // namespace clearway_test
