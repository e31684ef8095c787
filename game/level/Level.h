#pragma once

#include "engine/core/Math.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game::level
{

// A level file that cannot be read or built; the message names the level and the cause.
class LevelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Whole-number 2D point of the editing tools.
struct Integer2
{
    int X = 0;
    int Y = 0;

    friend bool operator==(const Integer2&, const Integer2&) = default;
};

// One of the level's up to three tasks: reach `Value` of the action `Key`.
struct Task
{
    std::string Key;
    int Value = 0;
};

// A map object placed by the level file.
struct LayerObject
{
    // The object template's name; building names end in their two-digit level.
    std::string Name;
    // The path points the object's own node is linked to.
    std::vector<std::string> PointIDs;
    engine::Vec2 Position;
    // Picture used by the editing tools only.
    std::string Path;
    bool Flip = false;
    // Landing points of a port, the home point of a hero or worker home.
    std::vector<std::string> SpecialPointsID;
    // Drop point, bridge or gate this object is joined with (the first is used).
    std::vector<std::string> JoinObjectsIDs;
};

// The map objects by id, in file order (the level build visits them in that order).
struct LayerObjectContainer
{
    std::vector<std::pair<std::string, LayerObject>> Objects;

    // The object of that id, or null.
    [[nodiscard]] const LayerObject* GetObject(std::string_view id) const;
};

struct PathPoint
{
    std::string ID;
    engine::Vec2 Position;
};

// An undirected link between two path points.
struct PathJoint
{
    std::string ID;
    std::string Point1ID;
    std::string Point2ID;
};

// The path network the characters walk.
struct PathGraph
{
    // Drawn size of a point in the editing tools.
    static constexpr float POINT_SIZE = 17.06F;

    std::vector<PathPoint> Points;
    std::vector<PathJoint> Joints;
};

struct Decor
{
    engine::Vec2 Position;
    std::string Path;
};

struct DecorContainer
{
    std::vector<std::pair<std::string, Decor>> Decors;
};

struct Road
{
    std::vector<engine::Vec2> Points;
    std::string Path;
    float Width = 0.0F;
    engine::Vec2 Position;
};

struct RoadContainer
{
    std::vector<std::pair<std::string, Road>> Roads;
};

// What every layer record carries; none of it is read at run time.
struct BaseLayer
{
    // Stored as its number; the "$type" tag, not this, decides the layer's class.
    enum class LayerTypes
    {
        Base = 0,
        Decor = 1,
        Object = 2,
        Path = 3,
        Road = 4,
        Tile = 5,
    };

    explicit BaseLayer(LayerTypes type)
        : LayerType(type)
    {
    }

    LayerTypes LayerType;
    Integer2 Position;
    std::string Name;
};

struct ObjectLayer : BaseLayer
{
    ObjectLayer()
        : BaseLayer(LayerTypes::Object)
    {
    }

    std::optional<game::level::LayerObjectContainer> LayerObjectContainer;
};

struct PathLayer : BaseLayer
{
    PathLayer()
        : BaseLayer(LayerTypes::Path)
    {
    }

    std::optional<game::level::PathGraph> PathGraph;
};

// Carried from the file, not used at run time (the landscape is the background picture).
struct DecorLayer : BaseLayer
{
    DecorLayer()
        : BaseLayer(LayerTypes::Decor)
    {
    }

    std::optional<game::level::DecorContainer> DecorContainer;
};

struct RoadLayer : BaseLayer
{
    RoadLayer()
        : BaseLayer(LayerTypes::Road)
    {
    }

    std::optional<game::level::RoadContainer> RoadContainer;
};

using Layer = std::variant<ObjectLayer, PathLayer, DecorLayer, RoadLayer>;

// Element 0 is the object layer and element 1 the path layer; later elements are carried only.
struct LayerContainer
{
    std::vector<Layer> Layers;
};

// One level file. The cache's copy is shared and only read; a level start works on its own copy.
struct Level
{
    game::level::LayerContainer LayerContainer;
    // Length of the time bar and the finish times for 3, 2 and 1 stars, in seconds.
    float TotalTime = 0.0F;
    float Time3 = 0.0F;
    float Time2 = 0.0F;
    float Time1 = 0.0F;
    std::optional<Task> Task1;
    std::optional<Task> Task2;
    std::optional<Task> Task3;
    // Highest upgrade level per building kind (lower case).
    std::map<std::string, int> MaxUpgradeValues;
    int StartFood = 0;
    int StartGold = 0;
    int StartStone = 0;
    int StartWood = 0;
    // Which in-level bonuses are offered.
    bool ResourceBonus = false;
    bool SpeedBonus = false;
    bool WorkerBonus = false;
    bool WorkBonus = false;

    // The first layer when it is the object layer, else null.
    [[nodiscard]] const ObjectLayer* GetObjectLayer() const;
    // The second layer when it is the path layer, else null.
    [[nodiscard]] const PathLayer* GetPathLayer() const;
};

}  // namespace game::level
