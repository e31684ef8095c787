#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::services
{

// One entry of the cheats panel: a title, whether it may run now, and what it does.
class ICheat
{
public:
    virtual ~ICheat() = default;

    [[nodiscard]] virtual const std::string& Title() const = 0;
    [[nodiscard]] virtual bool IsExecutable() const = 0;
    virtual void Execute() = 0;
};

// A cheat that runs only in the scenes it names (by name, in any letter case).
class ScenesCheat final : public ICheat
{
public:
    ScenesCheat(std::string title,
                std::vector<std::string> availableOnScenesNames,
                std::function<void()> command);

    [[nodiscard]] const std::string& Title() const override { return m_title; }

    // The active scene's name is one of the names, letter case aside.
    [[nodiscard]] bool IsExecutable() const override;
    // Runs the command only when executable.
    void Execute() override;

private:
    std::string m_title;
    std::vector<std::string> _availableOnScenesNames;
    std::function<void()> _command;
};

// A cheat that runs anywhere.
class ProjectCheat final : public ICheat
{
public:
    ProjectCheat(std::string title, std::function<void()> command);

    [[nodiscard]] const std::string& Title() const override { return m_title; }

    [[nodiscard]] bool IsExecutable() const override { return true; }

    void Execute() override;

private:
    std::string m_title;
    std::function<void()> _command;
};

// The scene names the cheat list uses.
class ProjectScenes
{
public:
    const std::string Menu = "Menu";
    const std::string LevelsSelector = "Map";

    // A new list on each read.
    [[nodiscard]] std::vector<std::string> Levels() const { return {"Game"}; }
};

// Makes the project's cheat list. The level cheats are routines, started through `startRoutine`
// on an object that outlives the scene change they make.
class ProjectCheats
{
public:
    using StartRoutine = std::function<void(engine::Routine)>;

    static constexpr const char* DELETE_PREFERENCES_TITLE = "Delete preferences";

    explicit ProjectCheats(StartRoutine startRoutine);

    // The common cheats, then the project's.
    [[nodiscard]] std::vector<std::shared_ptr<ICheat>> GetCheats() const;
    [[nodiscard]] std::vector<std::shared_ptr<ICheat>> GetCommonCheats() const;
    [[nodiscard]] std::vector<std::shared_ptr<ICheat>> GetDranskCheats() const;

private:
    ProjectScenes _projectScenes;
    StartRoutine m_startRoutine;
};

}  // namespace game::services
