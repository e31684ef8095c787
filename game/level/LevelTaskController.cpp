/*
 * Keeps the progress of a level's tasks and announces each change. DoInit must come first, as it
 * fills the targets and the matching records; a report then finds its record by key, changes the
 * value and goes through Report, which also decides on completion. Completed keys are remembered
 * and close their task to further reports.
 */
#include "game/level/LevelTaskController.h"

#include <algorithm>

namespace game::level
{

void LevelTaskController::DoInit(const Level& source)
{
    level = source;
    for (const std::optional<Task>* task : {&source.Task1, &source.Task2, &source.Task3})
    {
        if (task->has_value())
        {
            targetTasks.push_back(**task);
        }
    }
    // A target without a key gets no record, since no report could ever reach it, so it does not
    // hold back AllTaskDone.
    for (const Task& target : targetTasks)
    {
        if (!target.Key.empty())
        {
            tasks.push_back({target.Key, 0});
        }
    }
    TasksInited = true;
}

const Task* LevelTaskController::Target(std::string_view key) const
{
    const auto it =
        std::find_if(targetTasks.begin(), targetTasks.end(), [key](const Task& t) { return t.Key == key; });
    return it == targetTasks.end() ? nullptr : &*it;
}

bool LevelTaskController::Completed(std::string_view key) const
{
    return std::find(completedTasks.begin(), completedTasks.end(), key) != completedTasks.end();
}

void LevelTaskController::UpdateTask(std::string_view key, int increaseValue)
{
    const auto it = std::find_if(tasks.begin(), tasks.end(), [key](const Task& t) { return t.Key == key; });
    if (it == tasks.end() || Completed(key))
    {
        return;
    }
    it->Value += increaseValue;
    Report(*it);
}

void LevelTaskController::UpdateTaskSet(std::string_view key, int currentValue)
{
    const auto it = std::find_if(tasks.begin(), tasks.end(), [key](const Task& t) { return t.Key == key; });
    if (it == tasks.end() || Completed(key))
    {
        return;
    }
    it->Value = currentValue;
    Report(*it);
}

void LevelTaskController::Report(Task& record)
{
    // Target cannot be null here, because records are made only from targets. With a target of 5
    // and 3 done, a report of 2 reaches 5 and completes the task.
    if (record.Value < Target(record.Key)->Value)
    {
        OnTaskUpdated(record);
        return;
    }
    Complete(record);
}

void LevelTaskController::Complete(Task& record)
{
    // Marked before the events are raised, so a handler that reports the same key again is ignored
    // and cannot complete the task twice.
    completedTasks.push_back(record.Key);
    OnTaskUpdated(record);
    OnTaskComplete(record);
}

bool LevelTaskController::AllTaskDone() const
{
    return std::all_of(tasks.begin(), tasks.end(),
                       [this](const Task& t) { return t.Value >= Target(t.Key)->Value; });
}

void LevelTaskController::DoFirstTask()
{
    for (Task& record : tasks)
    {
        if (!Completed(record.Key))
        {
            record.Value = Target(record.Key)->Value;
            Complete(record);
            return;
        }
    }
}

void LevelTaskController::DoAllTasks()
{
    for (Task& record : tasks)
    {
        if (!Completed(record.Key))
        {
            record.Value = Target(record.Key)->Value;
            Complete(record);
        }
    }
}

}  // namespace game::level
