#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/Graph.h"
#include "game/level/Resource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}  // namespace engine

namespace game::level
{

class BaseCharacter;
class BaseInObject;

// The roles a map-object kind may play that the level core asks about. The kinds implement them
// and `BaseInObject` hands them out, so the level core never names a kind.

// What the level build tells a map object it has placed from the level file.
struct LevelEntry
{
    // The object's id in the level file.
    std::string Id;
    // The lower-case template name it was made from (a camp bonus may swap the first tent's).
    std::string TemplateName;
    int LevelNumber = 0;
};

// The resource whose production a fire shrine governs; its order differs from Resource::Types.
enum class CredenceType : std::int32_t
{
    Wood = 0,
    Stone = 1,
    Gold = 2,
    Food = 3,
};

// What the dispatch loop asks of the camp: the characters it can give an order now.
class IOverseer
{
public:
    using CharacterList = std::vector<engine::Ref<BaseCharacter>>;
    virtual ~IOverseer() = default;
    [[nodiscard]] virtual engine::Task<CharacterList> GetFreeCharacters(
        int countWorkers, NodePtr target, std::vector<Resource> needResources, bool jaison, bool medea) = 0;
};

// The rest of what the level asks of its workers' camp.
class ICamp : public IOverseer
{
public:
    // The camp's capacity, and the workers it can still give.
    [[nodiscard]] virtual int MaxCharacters() const = 0;
    [[nodiscard]] virtual int CountCharacters() const = 0;
    virtual void UpdateWorkerIcons() = 0;
    // The heroes and captive workers, each made at its home marker.
    virtual void SpawnJason(BaseInObject& jasonHome) = 0;
    virtual void SpawnMedea(BaseInObject& medeaHome) = 0;
    virtual void SpawnWorker(BaseInObject& workerHome) = 0;
    // The end of a won level: every worker goes out to celebrate.
    virtual void ReleaseWorkers() = 0;
    [[nodiscard]] virtual engine::Ref<engine::GameObject> GetHappyPoint() = 0;
};

// Keeps one building of the level across its upgrades; the level core reaches the building's
// current instance through it.
class BuildingController : public engine::Component
{
public:
    [[nodiscard]] virtual engine::Ref<BaseInObject> Building() const = 0;
};

// An upgradable building.
class IBuilding
{
public:
    virtual ~IBuilding() = default;
    // The level this instance stands for; 0 is a site still to be built.
    [[nodiscard]] virtual int UpgradeLevel() const = 0;
    [[nodiscard]] virtual engine::Ref<BuildingController> Controller() const = 0;

    // A task pin over it waits for a building level rather than for the first order.
    [[nodiscard]] virtual bool PinWaitsForLevel() const { return false; }
};

// A portal, paired with another one by name.
class IPortal
{
public:
    virtual ~IPortal() = default;
    // The controller of the paired portal, written by the level controller's pairing.
    [[nodiscard]] virtual engine::WeakRef<BuildingController>& MirrorPortal() = 0;
    // Moves the character at once to the paired portal; without a pair it stays where it is.
    virtual void Transfer(BaseCharacter& gnome) = 0;
};

// A harbour between the land paths and a river, where characters board and leave boats.
class IPort
{
public:
    virtual ~IPort() = default;
    // The landing node in the water whose work point on the shore lies nearest to `pos`; none
    // when the harbour has no landing nodes.
    [[nodiscard]] virtual NodePtr GetNearOutPoint(engine::Vec2 pos) = 0;
    // Puts a character on foot at the landing node nearest to `nextNodePos`, in a boat when
    // `nextNode` lies on a river.
    virtual void EquipBoat(BaseCharacter& character, engine::Vec2 nextNodePos, const NodePtr& nextNode) = 0;
    // Puts a character in a boat on the shore at the free work point nearest to `nextNodePos`,
    // in a boat only when `nextNode` lies on a river.
    virtual void UnequipBoat(BaseCharacter& character, engine::Vec2 nextNodePos, const NodePtr& nextNode) = 0;
};

// A torch, which makes the objects around it available while it burns.
class ITorch
{
public:
    virtual ~ITorch() = default;
    [[nodiscard]] virtual bool IsLit() const = 0;
};

// A production building, blocked while the fire shrine of its resource is out.
class IProduction
{
public:
    virtual ~IProduction() = default;
    [[nodiscard]] virtual bool IsBlock() const = 0;
    // A shrine of `type` has changed: the building of that resource stores `blocked`.
    virtual void OnCredenceChanged(CredenceType type, bool blocked) = 0;
};

// A fire shrine of one resource.
class IFireShrine
{
public:
    virtual ~IFireShrine() = default;
    [[nodiscard]] virtual CredenceType ShrineType() const = 0;
    [[nodiscard]] virtual bool IsFire() const = 0;
};

}  // namespace game::level
