#pragma once

#include "game/objects/BuildObject.h"

#include <string>

namespace game::objects
{

// A building raised for a task of its own (the oracle tower, the big portal): each upgrade
// reports the task of its action key as it stands, not suffixed with the new level, and leaves
// the upgrade icon alone. The building key that names the level templates is a field of the kind.
class TaskBuildObject : public BuildObject
{
public:
    [[nodiscard]] std::string BuildKey() const override { return TaskBuildKey(); }

    void OnUpgrade(int upgrade) override;

protected:
    [[nodiscard]] virtual const std::string& TaskBuildKey() const = 0;
};

// The oracle tower.
class OracleTowerObject : public TaskBuildObject
{
public:
    std::string OracleTowerObjectKey;

protected:
    [[nodiscard]] const std::string& TaskBuildKey() const override { return OracleTowerObjectKey; }
};

// The big portal.
class PortalBigObject : public TaskBuildObject
{
public:
    std::string PortalBigObjectKey;

protected:
    [[nodiscard]] const std::string& TaskBuildKey() const override { return PortalBigObjectKey; }
};

}  // namespace game::objects
