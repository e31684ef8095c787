#pragma once

#include "engine/core/Event.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/Level.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::level
{

// The level's up to three tasks: their targets, the progress made, and the events the interface
// and the level controller follow. The four take keys follow the stock; every other key counts
// the finished actions the map objects report. A task once complete stays complete. One per level
// scene.
class LevelTaskController final : public foundation::LocalSingletonBehaviour<LevelTaskController>
{
public:
    static constexpr std::string_view TYPE_NAME = "LevelTaskController";

    // Raised after every change of a progress record.
    engine::Event<const Task&> OnTaskUpdated;
    // Raised when a task becomes complete.
    engine::Event<const Task&> OnTaskComplete;
    bool TasksInited = false;

    // Takes the level's present tasks as targets and starts a progress record at 0 for each one
    // with a key.
    void DoInit(const Level& source);

    // Finished actions of `key`; ignored for a key no open task has.
    void UpdateTask(std::string_view key, int increaseValue);
    // Sets the progress of `key` (the take tasks, from the stock).
    void UpdateTaskSet(std::string_view key, int currentValue);

    // Every progress record has reached its target (also when there is none).
    [[nodiscard]] bool AllTaskDone() const;

    // Tester actions: complete the first open task, or every open task.
    void DoFirstTask();
    void DoAllTasks();

    // The progress records and the targets, in the level's task order.
    [[nodiscard]] const std::vector<Task>& Tasks() const { return tasks; }

    [[nodiscard]] const std::vector<Task>& TargetTasks() const { return targetTasks; }

private:
    // The first target of that key (exact comparison); task keys of a level are distinct.
    [[nodiscard]] const Task* Target(std::string_view key) const;
    [[nodiscard]] bool Completed(std::string_view key) const;
    // Steps 3 and 4 of a report: raise the update, and the completion once the target is met.
    void Report(Task& record);
    void Complete(Task& record);

    Level level;
    std::vector<Task> targetTasks;
    std::vector<Task> tasks;
    std::vector<std::string> completedTasks;
};

}  // namespace game::level
