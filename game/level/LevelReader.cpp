#include "game/level/LevelReader.h"

#include "game/level/LevelGraph.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace game::level
{
namespace
{
using Json = nlohmann::ordered_json;

// Where a value sits in the file, spelled out only when an error needs it.
struct Where
{
    const Where* Parent = nullptr;
    std::string_view Member;
    std::size_t Index = 0;

    [[nodiscard]] Where operator/(std::string_view member) const { return {this, member, 0}; }

    [[nodiscard]] Where operator[](std::size_t index) const { return {this, {}, index}; }

    [[nodiscard]] std::string Text() const
    {
        if (Parent == nullptr)
        {
            return "the root";
        }
        std::string text = Parent->Parent == nullptr ? std::string() : Parent->Text();
        if (Member.data() == nullptr)
        {
            return fmt::format("{}[{}]", text, Index);
        }
        return text.empty() ? fmt::format("\"{}\"", Member) : fmt::format("{}.\"{}\"", text, Member);
    }
};

class Reader
{
public:
    explicit Reader(int numLevel)
        : m_numLevel(numLevel)
    {
    }

    [[noreturn]] void Fail(const Where& where, std::string_view problem) const
    {
        throw LevelError(fmt::format("Level {}: {} {}", m_numLevel, where.Text(), problem));
    }

    // The member's value, or null when it is missing or null (the default stays).
    [[nodiscard]] static const Json* Member(const Json& object, std::string_view name)
    {
        const auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    void ExpectObject(const Json& value, const Where& where) const
    {
        if (!value.is_object())
        {
            Fail(where, "is not an object");
        }
    }

    void Text(const Json& object, std::string_view name, const Where& where, std::string& out) const
    {
        if (const Json* value = Member(object, name))
        {
            if (!value->is_string())
            {
                Fail(where / name, "is not a text");
            }
            out = value->get_ref<const std::string&>();
        }
    }

    void Float(const Json& object, std::string_view name, const Where& where, float& out) const
    {
        if (const Json* value = Member(object, name))
        {
            out = ToFloat(*value, where / name);
        }
    }

    [[nodiscard]] float ToFloat(const Json& value, const Where& where) const
    {
        if (!value.is_number())
        {
            Fail(where, "is not a number");
        }
        const auto result = static_cast<float>(value.get<double>());
        if (!std::isfinite(result))
        {
            Fail(where, "is out of range");
        }
        return result;
    }

    void Int(const Json& object, std::string_view name, const Where& where, int& out) const
    {
        if (const Json* value = Member(object, name))
        {
            out = ToInt(*value, where / name);
        }
    }

    [[nodiscard]] int ToInt(const Json& value, const Where& where) const
    {
        constexpr auto LOW = static_cast<double>(std::numeric_limits<int>::min());
        constexpr auto HIGH = static_cast<double>(std::numeric_limits<int>::max());
        if (value.is_number_integer())
        {
            const auto number = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                                           : static_cast<double>(value.get<std::int64_t>());
            if (number < LOW || number > HIGH)
            {
                Fail(where, "is out of range");
            }
            return value.is_number_unsigned() ? static_cast<int>(value.get<std::uint64_t>())
                                              : static_cast<int>(value.get<std::int64_t>());
        }
        if (value.is_number_float())
        {
            const double number = value.get<double>();
            if (!(number >= LOW && number <= HIGH) || std::trunc(number) != number)
            {
                Fail(where, "is not a whole number in range");
            }
            return static_cast<int>(number);
        }
        Fail(where, "is not a whole number");
    }

    void Bool(const Json& object, std::string_view name, const Where& where, bool& out) const
    {
        if (const Json* value = Member(object, name))
        {
            if (!value->is_boolean())
            {
                Fail(where / name, "is not true or false");
            }
            out = value->get<bool>();
        }
    }

    void Point(const Json& object, std::string_view name, const Where& where, engine::Vec2& out) const
    {
        if (const Json* value = Member(object, name))
        {
            out = ToPoint(*value, where / name);
        }
    }

    [[nodiscard]] engine::Vec2 ToPoint(const Json& value, const Where& where) const
    {
        ExpectObject(value, where);
        engine::Vec2 point;
        Float(value, "x", where, point.X);
        Float(value, "y", where, point.Y);
        return point;
    }

    void Integer(const Json& object, std::string_view name, const Where& where, Integer2& out) const
    {
        if (const Json* value = Member(object, name))
        {
            const Where at = where / name;
            ExpectObject(*value, at);
            Int(*value, "X", at, out.X);
            Int(*value, "Y", at, out.Y);
        }
    }

    void
    Texts(const Json& object, std::string_view name, const Where& where, std::vector<std::string>& out) const
    {
        const Json* value = Member(object, name);
        if (value == nullptr)
        {
            return;
        }
        const Where at = where / name;
        const Json& list = Array(*value, at);
        out.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            if (!list[i].is_string())
            {
                Fail(at[i], "is not a text");
            }
            out.push_back(list[i].get_ref<const std::string&>());
        }
    }

    [[nodiscard]] const Json& Array(const Json& value, const Where& where) const
    {
        if (!value.is_array())
        {
            Fail(where, "is not a list");
        }
        return value;
    }

    [[nodiscard]] Level ReadRoot(const Json& root) const;

private:
    void ReadTask(const Json& root, const Where& top, std::string_view name, std::optional<Task>& out) const;
    [[nodiscard]] Layer ReadLayer(const Json& value, const Where& where) const;
    void ReadBase(const Json& value, const Where& where, BaseLayer& layer) const;
    [[nodiscard]] LayerObjectContainer ReadObjects(const Json& value, const Where& where) const;
    [[nodiscard]] LayerObject ReadObject(const Json& value, const Where& where) const;
    [[nodiscard]] PathGraph ReadPathGraph(const Json& value, const Where& where) const;
    [[nodiscard]] DecorContainer ReadDecors(const Json& value, const Where& where) const;
    [[nodiscard]] RoadContainer ReadRoads(const Json& value, const Where& where) const;

    int m_numLevel;
};

void Reader::ReadTask(const Json& root,
                      const Where& top,
                      std::string_view name,
                      std::optional<Task>& out) const
{
    const Json* value = Member(root, name);
    if (value == nullptr)
    {
        return;
    }
    const Where at = top / name;
    ExpectObject(*value, at);
    Task task;
    Text(*value, "Key", at, task.Key);
    Int(*value, "Value", at, task.Value);
    out = std::move(task);
}

Level Reader::ReadRoot(const Json& root) const
{
    const Where top;
    ExpectObject(root, top);
    Level level;
    if (const Json* container = Member(root, "LayerContainer"))
    {
        const Where at = top / "LayerContainer";
        ExpectObject(*container, at);
        if (const Json* layers = Member(*container, "Layers"))
        {
            const Where list = at / "Layers";
            const Json& items = Array(*layers, list);
            level.LayerContainer.Layers.reserve(items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
            {
                level.LayerContainer.Layers.push_back(ReadLayer(items[i], list[i]));
            }
        }
    }
    Float(root, "TotalTime", top, level.TotalTime);
    Float(root, "Time3", top, level.Time3);
    Float(root, "Time2", top, level.Time2);
    Float(root, "Time1", top, level.Time1);
    ReadTask(root, top, "Task1", level.Task1);
    ReadTask(root, top, "Task2", level.Task2);
    ReadTask(root, top, "Task3", level.Task3);
    if (const Json* caps = Member(root, "MaxUpgradeValues"))
    {
        const Where at = top / "MaxUpgradeValues";
        ExpectObject(*caps, at);
        for (const auto& [kind, cap] : caps->items())
        {
            level.MaxUpgradeValues[kind] = ToInt(cap, at / kind);
        }
    }
    Int(root, "StartFood", top, level.StartFood);
    Int(root, "StartGold", top, level.StartGold);
    Int(root, "StartStone", top, level.StartStone);
    Int(root, "StartWood", top, level.StartWood);
    Bool(root, "ResourceBonus", top, level.ResourceBonus);
    Bool(root, "SpeedBonus", top, level.SpeedBonus);
    Bool(root, "WorkerBonus", top, level.WorkerBonus);
    Bool(root, "WorkBonus", top, level.WorkBonus);
    return level;
}

void Reader::ReadBase(const Json& value, const Where& where, BaseLayer& layer) const
{
    int type = static_cast<int>(layer.LayerType);
    Int(value, "LayerType", where, type);
    layer.LayerType = static_cast<BaseLayer::LayerTypes>(type);
    Integer(value, "Position", where, layer.Position);
    Text(value, "Name", where, layer.Name);
}

Layer Reader::ReadLayer(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    const Json* tag = Member(value, "$type");
    if (tag == nullptr || !tag->is_string())
    {
        Fail(where, "has no \"$type\" text naming its layer class");
    }
    // "ClassName, module": only the four layer classes are ever made.
    std::string_view name = tag->get_ref<const std::string&>();
    name = name.substr(0, name.find(','));
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string_view::npos ? std::string_view()
                                           : name.substr(first, name.find_last_not_of(' ') + 1 - first);
    if (name == "ObjectLayer")
    {
        ObjectLayer layer;
        ReadBase(value, where, layer);
        if (const Json* objects = Member(value, "LayerObjectContainer"))
        {
            layer.LayerObjectContainer = ReadObjects(*objects, where / "LayerObjectContainer");
        }
        return layer;
    }
    if (name == "PathLayer")
    {
        PathLayer layer;
        ReadBase(value, where, layer);
        if (const Json* graph = Member(value, "PathGraph"))
        {
            layer.PathGraph = ReadPathGraph(*graph, where / "PathGraph");
        }
        return layer;
    }
    if (name == "DecorLayer")
    {
        DecorLayer layer;
        ReadBase(value, where, layer);
        if (const Json* decors = Member(value, "DecorContainer"))
        {
            layer.DecorContainer = ReadDecors(*decors, where / "DecorContainer");
        }
        return layer;
    }
    if (name == "RoadLayer")
    {
        RoadLayer layer;
        ReadBase(value, where, layer);
        if (const Json* roads = Member(value, "RoadContainer"))
        {
            layer.RoadContainer = ReadRoads(*roads, where / "RoadContainer");
        }
        return layer;
    }
    Fail(where, fmt::format("has the unknown layer type \"{}\"", tag->get_ref<const std::string&>()));
}

LayerObjectContainer Reader::ReadObjects(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    LayerObjectContainer container;
    if (const Json* objects = Member(value, "Objects"))
    {
        const Where at = where / "Objects";
        ExpectObject(*objects, at);
        container.Objects.reserve(objects->size());
        for (const auto& [id, object] : objects->items())
        {
            container.Objects.emplace_back(id, ReadObject(object, at / id));
        }
    }
    return container;
}

LayerObject Reader::ReadObject(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    LayerObject object;
    Text(value, "Name", where, object.Name);
    Texts(value, "PointIDs", where, object.PointIDs);
    Point(value, "Position", where, object.Position);
    Text(value, "Path", where, object.Path);
    Bool(value, "Flip", where, object.Flip);
    Texts(value, "SpecialPointsID", where, object.SpecialPointsID);
    Texts(value, "JoinObjectsIDs", where, object.JoinObjectsIDs);
    return object;
}

PathGraph Reader::ReadPathGraph(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    PathGraph graph;
    if (const Json* points = Member(value, "Points"))
    {
        const Where at = where / "Points";
        const Json& list = Array(*points, at);
        graph.Points.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Where item = at[i];
            ExpectObject(list[i], item);
            PathPoint point;
            Text(list[i], "ID", item, point.ID);
            Point(list[i], "Position", item, point.Position);
            graph.Points.push_back(std::move(point));
        }
    }
    if (const Json* joints = Member(value, "Joints"))
    {
        const Where at = where / "Joints";
        const Json& list = Array(*joints, at);
        graph.Joints.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            const Where item = at[i];
            ExpectObject(list[i], item);
            PathJoint joint;
            Text(list[i], "ID", item, joint.ID);
            Text(list[i], "Point1ID", item, joint.Point1ID);
            Text(list[i], "Point2ID", item, joint.Point2ID);
            graph.Joints.push_back(std::move(joint));
        }
    }
    return graph;
}

DecorContainer Reader::ReadDecors(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    DecorContainer container;
    if (const Json* decors = Member(value, "Decors"))
    {
        const Where at = where / "Decors";
        ExpectObject(*decors, at);
        for (const auto& [id, item] : decors->items())
        {
            const Where place = at / id;
            ExpectObject(item, place);
            Decor decor;
            Point(item, "Position", place, decor.Position);
            Text(item, "Path", place, decor.Path);
            container.Decors.emplace_back(id, std::move(decor));
        }
    }
    return container;
}

RoadContainer Reader::ReadRoads(const Json& value, const Where& where) const
{
    ExpectObject(value, where);
    RoadContainer container;
    if (const Json* roads = Member(value, "Roads"))
    {
        const Where at = where / "Roads";
        ExpectObject(*roads, at);
        for (const auto& [id, item] : roads->items())
        {
            const Where place = at / id;
            ExpectObject(item, place);
            Road road;
            if (const Json* points = Member(item, "Points"))
            {
                const Where list = place / "Points";
                const Json& values = Array(*points, list);
                for (std::size_t i = 0; i < values.size(); ++i)
                {
                    road.Points.push_back(ToPoint(values[i], list[i]));
                }
            }
            Text(item, "Path", place, road.Path);
            Float(item, "Width", place, road.Width);
            Point(item, "Position", place, road.Position);
            container.Roads.emplace_back(id, std::move(road));
        }
    }
    return container;
}
}  // namespace

Level ReadLevel(std::string_view jsonText, int numLevel)
{
    Json root;
    try
    {
        root = Json::parse(jsonText);
    }
    catch (const Json::exception& e)
    {
        throw LevelError(fmt::format("Level {} is not valid JSON: {}", numLevel, e.what()));
    }
    Level level = Reader(numLevel).ReadRoot(root);
    // Building the graph once proves the level can be built: layers in place, ids consistent.
    static_cast<void>(BuildLevelGraph(level, numLevel));
    return level;
}

}  // namespace game::level
