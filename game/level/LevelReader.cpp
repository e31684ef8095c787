/*
 * Parses a level's JSON into a document tree, copies it member by member into a Level, then tries
 * to build the level's graph before handing it out. ReadRoot walks down from the root through the
 * layer readers, which all rest on a few typed helpers that leave a default alone when a member is
 * missing or null and throw a LevelError when it has the wrong type. Each step down also extends a
 * Where chain on the stack, from which an error gets its place in the file. The result owns its
 * strings, so nothing in it depends on the parser's buffers.
 */
#include "game/level/LevelReader.h"

#include "game/level/LevelGraph.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <simdjson.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game::level
{
namespace
{
using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

// An object's members in file order; a name given twice keeps the place of its first and the value
// of its last, so a repeated member never yields two entries.
std::vector<std::pair<std::string_view, Element>> MembersOf(Element object)
{
    // A repeated member keeps the first one's place and takes the later value. Large objects (the
    // maps of objects and points by id) find repeats through an index, so reading stays linear.
    constexpr std::size_t FEW_MEMBERS = 16;
    // The returned names and values are views into the parsed document, so they last only until
    // the same parser reads another text. Callers copy each name into a std::string before storing
    // it. Null values are kept here, unlike in Member, so a null entry in a map reaches the type
    // check and fails.
    const simdjson::dom::object fields(object);
    std::vector<std::pair<std::string_view, Element>> members;
    if (fields.size() <= FEW_MEMBERS)
    {
        for (const auto field : fields)
        {
            // With at most 16 members a scan over those already taken is short enough to need no
            // index.
            const auto same =
                std::find_if(members.begin(), members.end(),
                             [&field](const auto& member) { return member.first == field.key; });
            if (same != members.end())
            {
                same->second = field.value;
            }
            else
            {
                members.emplace_back(field.key, field.value);
            }
        }
        return members;
    }
    members.reserve(fields.size());
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(fields.size());
    for (const auto field : fields)
    {
        // The index maps a name to its position in members. The size before the insertion is the
        // position a new name will get; for a repeated name emplace changes nothing and returns
        // the first position, whose value is then replaced. With a, b, a the result is a with the
        // third value, then b.
        const auto [it, added] = index.emplace(field.key, members.size());
        if (added)
        {
            members.emplace_back(field.key, field.value);
        }
        else
        {
            members[it->second].second = field.value;
        }
    }
    return members;
}

// The value must already be known to be a string, because the conversion throws simdjson's own
// error instead of a LevelError. The view points into the parsed document, so it must be copied to
// be kept.
std::string_view TextOf(Element value)
{
    return std::string_view(value);
}

// Where a value sits in the file, spelled out only when an error needs it.
struct Where
{
    // A link to the enclosing place, not a copy, so every parent must outlive its children. That
    // is why the readers keep each level in a named local and pass temporaries only for the last
    // step, within a single call. Going down costs no string building on the path without errors.
    const Where* Parent = nullptr;
    std::string_view Member;
    std::size_t Index = 0;

    [[nodiscard]] Where operator/(std::string_view member) const { return {this, member, 0}; }

    [[nodiscard]] Where operator[](std::size_t index) const { return {this, {}, index}; }

    // Builds the path from the outermost member inwards by recursion. For the first layer, the
    // chain root, "LayerContainer", "Layers", 0 gives "LayerContainer"."Layers"[0]. The root
    // itself is named only when it is the place of the error; above other members it adds nothing.
    [[nodiscard]] std::string Text() const
    {
        if (Parent == nullptr)
        {
            return "the root";
        }
        std::string text = Parent->Parent == nullptr ? std::string() : Parent->Text();
        // A null data pointer, not an empty name, marks a list index: operator[] stores a default
        // view, while a member whose name is an empty string still has a pointer.
        if (Member.data() == nullptr)
        {
            return fmt::format("{}[{}]", text, Index);
        }
        return text.empty() ? fmt::format("\"{}\"", Member) : fmt::format("{}.\"{}\"", text, Member);
    }
};

// Copies parsed elements into level structures and holds no state but the level number used in
// errors. The helpers taking a name write through an out parameter, so a caller first makes a
// structure with its defaults and lets the file override them. The To functions take a value
// already found and must produce a result or fail.
class Reader
{
public:
    explicit Reader(int numLevel)
        : m_numLevel(numLevel)
    {
    }

    // Never returns, so callers may end on it without a return value. A text in place of a count
    // reads: Level 5: "StartFood" is not a whole number.
    [[noreturn]] void Fail(const Where& where, std::string_view problem) const
    {
        throw LevelError(fmt::format("Level {}: {} {}", m_numLevel, where.Text(), problem));
    }

    // The member's value, or nothing when it is missing or null (the default stays). A name given
    // twice reads its last value.
    [[nodiscard]] static std::optional<Element> Member(Element object, std::string_view name)
    {
        // The scan goes on after a match so that the last of several equal names wins, which
        // agrees with MembersOf. Null is judged only on that last value: a number followed by a
        // null of the same name counts as missing.
        std::optional<Element> found;
        for (const auto field : simdjson::dom::object(object))
        {
            if (field.key == name)
            {
                found = field.value;
            }
        }
        if (found && found->is_null())
        {
            found.reset();
        }
        return found;
    }

    void ExpectObject(Element value, const Where& where) const
    {
        if (!value.is_object())
        {
            Fail(where, "is not an object");
        }
    }

    // Writes out only after the type check, so a missing or null member leaves the caller's value
    // as it was. Float, Int and Bool follow the same rule.
    void Text(Element object, std::string_view name, const Where& where, std::string& out) const
    {
        if (const auto value = Member(object, name))
        {
            if (!value->is_string())
            {
                Fail(where / name, "is not a text");
            }
            out = TextOf(*value);
        }
    }

    void Float(Element object, std::string_view name, const Where& where, float& out) const
    {
        if (const auto value = Member(object, name))
        {
            out = ToFloat(*value, where / name);
        }
    }

    [[nodiscard]] float ToFloat(Element value, const Where& where) const
    {
        if (!value.is_number())
        {
            Fail(where, "is not a number");
        }
        const auto result = static_cast<float>(Number(value));
        // A number can be finite as a double and still not fit a float: 1e39 becomes infinite here
        // and is refused, so no infinity gets into the level.
        if (!std::isfinite(result))
        {
            Fail(where, "is out of range");
        }
        return result;
    }

    // Any number as a double, whole numbers of either sign included.
    [[nodiscard]] static double Number(Element value)
    {
        // simdjson keeps whole numbers apart from fractions and uses the unsigned type for those
        // too large for a signed 64-bit value. Each must be read as its own type before it is
        // widened. The caller has to make sure the value is a number.
        switch (value.type())
        {
            case Type::INT64:
                return static_cast<double>(std::int64_t(value));
            case Type::UINT64:
                return static_cast<double>(std::uint64_t(value));
            default:
                return double(value);
        }
    }

    void Int(Element object, std::string_view name, const Where& where, int& out) const
    {
        if (const auto value = Member(object, name))
        {
            out = ToInt(*value, where / name);
        }
    }

    // Accepts a whole number in either spelling, so 3 and 3.0 both give 3, while 3.5 fails. Both
    // limits of int are exact as doubles, so the comparisons lose nothing at the edges: 2147483647
    // passes and 2147483648 fails.
    [[nodiscard]] int ToInt(Element value, const Where& where) const
    {
        constexpr auto LOW = static_cast<double>(std::numeric_limits<int>::min());
        constexpr auto HIGH = static_cast<double>(std::numeric_limits<int>::max());
        if (value.type() == Type::INT64 || value.type() == Type::UINT64)
        {
            const double number = Number(value);
            if (number < LOW || number > HIGH)
            {
                Fail(where, "is out of range");
            }
            return value.type() == Type::UINT64 ? static_cast<int>(std::uint64_t(value))
                                                : static_cast<int>(std::int64_t(value));
        }
        if (value.type() == Type::DOUBLE)
        {
            const double number = double(value);
            // The range is tested before the cast because converting a double outside int's range
            // is undefined. Negating the whole test makes it refuse whatever does not compare as
            // inside the range.
            if (!(number >= LOW && number <= HIGH) || std::trunc(number) != number)
            {
                Fail(where, "is not a whole number in range");
            }
            return static_cast<int>(number);
        }
        Fail(where, "is not a whole number");
    }

    void Bool(Element object, std::string_view name, const Where& where, bool& out) const
    {
        if (const auto value = Member(object, name))
        {
            if (!value->is_bool())
            {
                Fail(where / name, "is not true or false");
            }
            out = bool(*value);
        }
    }

    void Point(Element object, std::string_view name, const Where& where, engine::Vec2& out) const
    {
        if (const auto value = Member(object, name))
        {
            out = ToPoint(*value, where / name);
        }
    }

    // Starts from a fresh Vec2, so a missing coordinate takes that type's default and not the
    // value the caller held before. The names are lower case here and upper case in Integer, and
    // the match is exact.
    [[nodiscard]] engine::Vec2 ToPoint(Element value, const Where& where) const
    {
        ExpectObject(value, where);
        engine::Vec2 point;
        Float(value, "x", where, point.X);
        Float(value, "y", where, point.Y);
        return point;
    }

    // Works on the caller's value in place: with only "X" given, Y keeps what it was.
    void Integer(Element object, std::string_view name, const Where& where, Integer2& out) const
    {
        if (const auto value = Member(object, name))
        {
            const Where at = where / name;
            ExpectObject(*value, at);
            Int(*value, "X", at, out.X);
            Int(*value, "Y", at, out.Y);
        }
    }

    // Appends to out, so callers pass an empty list. The order of the file is kept, which matters
    // for PointIDs, since the graph joins them in order. A null item is an error even though a
    // null list is not.
    void Texts(Element object, std::string_view name, const Where& where, std::vector<std::string>& out) const
    {
        const auto value = Member(object, name);
        if (!value)
        {
            return;
        }
        const Where at = where / name;
        const simdjson::dom::array list = Array(*value, at);
        out.reserve(list.size());
        // Counted by hand because the range loop gives no position, and the error has to name the
        // item.
        std::size_t i = 0;
        for (const Element item : list)
        {
            if (!item.is_string())
            {
                Fail(at[i], "is not a text");
            }
            out.emplace_back(TextOf(item));
            ++i;
        }
    }

    [[nodiscard]] simdjson::dom::array Array(Element value, const Where& where) const
    {
        if (!value.is_array())
        {
            Fail(where, "is not a list");
        }
        return simdjson::dom::array(value);
    }

    [[nodiscard]] Level ReadRoot(Element root) const;

private:
    void ReadTask(Element root, const Where& top, std::string_view name, std::optional<Task>& out) const;
    [[nodiscard]] Layer ReadLayer(Element value, const Where& where) const;
    void ReadBase(Element value, const Where& where, BaseLayer& layer) const;

    // A layer of class L whose one container, when the member `key` is there, is read by `read`.
    template <typename L, typename Content>
    [[nodiscard]] L ReadLayerWith(Element value,
                                  const Where& where,
                                  std::string_view key,
                                  std::optional<Content> L::*field,
                                  Content (Reader::*read)(Element, const Where&) const) const
    {
        // L is built first, so its own defaults, the layer type among them, are in place before
        // ReadBase lets the file override them.
        L layer;
        ReadBase(value, where, layer);
        if (const auto content = Member(value, key))
        {
            // Both pointers name members: field is the optional container to fill in L, and read
            // is the Reader method that makes it. When the key is missing the optional stays
            // empty, which differs from a container that is present but has no entries.
            layer.*field = (this->*read)(*content, where / key);
        }
        return layer;
    }

    [[nodiscard]] LayerObjectContainer ReadObjects(Element value, const Where& where) const;
    [[nodiscard]] LayerObject ReadObject(Element value, const Where& where) const;
    [[nodiscard]] PathGraph ReadPathGraph(Element value, const Where& where) const;
    [[nodiscard]] DecorContainer ReadDecors(Element value, const Where& where) const;
    [[nodiscard]] RoadContainer ReadRoads(Element value, const Where& where) const;

    int m_numLevel;
};

// A task is present as soon as its object is, even an empty one, which then has the default key
// and value. A missing or null member leaves out empty.
void Reader::ReadTask(Element root, const Where& top, std::string_view name, std::optional<Task>& out) const
{
    const auto value = Member(root, name);
    if (!value)
    {
        return;
    }
    const Where at = top / name;
    ExpectObject(*value, at);
    Task task;
    Text(*value, "Key", at, task.Key);
    Int(*value, "Value", at, task.Value);
    // Assigned last, so out never holds a half-read task.
    out = std::move(task);
}

// Every member is optional at this stage, so an empty object passes here with all defaults. It is
// ReadLevel's graph step that then refuses a level without its object and path layers. The order
// of the layers is kept because their places are checked there.
Level Reader::ReadRoot(Element root) const
{
    const Where top;
    ExpectObject(root, top);
    Level level;
    if (const auto container = Member(root, "LayerContainer"))
    {
        const Where at = top / "LayerContainer";
        ExpectObject(*container, at);
        if (const auto layers = Member(*container, "Layers"))
        {
            const Where list = at / "Layers";
            const simdjson::dom::array items = Array(*layers, list);
            level.LayerContainer.Layers.reserve(items.size());
            std::size_t i = 0;
            for (const Element item : items)
            {
                level.LayerContainer.Layers.push_back(ReadLayer(item, list[i++]));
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
    if (const auto caps = Member(root, "MaxUpgradeValues"))
    {
        const Where at = top / "MaxUpgradeValues";
        ExpectObject(*caps, at);
        // The names are data here, not fixed members, so all are taken as they come. A null cap
        // fails in ToInt, since MembersOf does not drop nulls as Member does.
        for (const auto& [kind, cap] : MembersOf(*caps))
        {
            level.MaxUpgradeValues[std::string(kind)] = ToInt(cap, at / kind);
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

void Reader::ReadBase(Element value, const Where& where, BaseLayer& layer) const
{
    // Int needs an int to write to, so the current type goes in as the default and comes back
    // unchanged when the file gives none. The layer then keeps the type its class set.
    int type = static_cast<int>(layer.LayerType);
    Int(value, "LayerType", where, type);
    layer.LayerType = static_cast<BaseLayer::LayerTypes>(type);
    Integer(value, "Position", where, layer.Position);
    Text(value, "Name", where, layer.Name);
}

Layer Reader::ReadLayer(Element value, const Where& where) const
{
    ExpectObject(value, where);
    // The tag is required, unlike the other members: without it there is no class to read the rest
    // into, so a missing, null or non-text tag fails at once.
    const auto tag = Member(value, "$type");
    if (!tag || !tag->is_string())
    {
        Fail(where, "has no \"$type\" text naming its layer class");
    }
    // "ClassName, module": only the four layer classes are ever made.
    std::string_view name = TextOf(*tag);
    // Without a comma find gives npos and substr keeps the whole text. The spaces around the name
    // are then cut: " PathLayer , x" becomes " PathLayer " and then "PathLayer". A name of spaces
    // alone becomes empty and ends as an unknown type.
    name = name.substr(0, name.find(','));
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string_view::npos ? std::string_view()
                                           : name.substr(first, name.find_last_not_of(' ') + 1 - first);
    if (name == "ObjectLayer")
    {
        return ReadLayerWith(value, where, "LayerObjectContainer", &ObjectLayer::LayerObjectContainer,
                             &Reader::ReadObjects);
    }
    if (name == "PathLayer")
    {
        return ReadLayerWith(value, where, "PathGraph", &PathLayer::PathGraph, &Reader::ReadPathGraph);
    }
    if (name == "DecorLayer")
    {
        return ReadLayerWith(value, where, "DecorContainer", &DecorLayer::DecorContainer,
                             &Reader::ReadDecors);
    }
    if (name == "RoadLayer")
    {
        return ReadLayerWith(value, where, "RoadContainer", &RoadLayer::RoadContainer, &Reader::ReadRoads);
    }
    // Quotes the whole tag, not just the trimmed name, so it can be searched for in the file.
    Fail(where, fmt::format("has the unknown layer type \"{}\"", TextOf(*tag)));
}

// Objects are stored as id and object pairs in the order of the file, which later sets the order
// of the graph's object nodes. A repeated id yields one entry, with the last value in the first
// one's place.
LayerObjectContainer Reader::ReadObjects(Element value, const Where& where) const
{
    ExpectObject(value, where);
    LayerObjectContainer container;
    if (const auto objects = Member(value, "Objects"))
    {
        const Where at = where / "Objects";
        ExpectObject(*objects, at);
        const auto members = MembersOf(*objects);
        container.Objects.reserve(members.size());
        for (const auto& [id, object] : members)
        {
            container.Objects.emplace_back(std::string(id), ReadObject(object, at / id));
        }
    }
    return container;
}

// The ids in PointIDs are only copied here. Whether each names a real point is found out when the
// graph is built.
LayerObject Reader::ReadObject(Element value, const Where& where) const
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

// Points and joints are lists, so unlike objects, decors and roads a repeated ID is not merged:
// both points are kept here and the graph step then refuses the level. Joints refer to points by
// ID, so they may be read without looking at the points.
PathGraph Reader::ReadPathGraph(Element value, const Where& where) const
{
    ExpectObject(value, where);
    PathGraph graph;
    if (const auto points = Member(value, "Points"))
    {
        const Where at = where / "Points";
        const simdjson::dom::array list = Array(*points, at);
        graph.Points.reserve(list.size());
        std::size_t i = 0;
        for (const Element entry : list)
        {
            // The index moves on here, before anything can fail, while item keeps the entry's own
            // position for the messages.
            const Where item = at[i++];
            ExpectObject(entry, item);
            PathPoint point;
            Text(entry, "ID", item, point.ID);
            Point(entry, "Position", item, point.Position);
            graph.Points.push_back(std::move(point));
        }
    }
    if (const auto joints = Member(value, "Joints"))
    {
        const Where at = where / "Joints";
        const simdjson::dom::array list = Array(*joints, at);
        graph.Joints.reserve(list.size());
        std::size_t i = 0;
        for (const Element entry : list)
        {
            const Where item = at[i++];
            ExpectObject(entry, item);
            PathJoint joint;
            Text(entry, "ID", item, joint.ID);
            Text(entry, "Point1ID", item, joint.Point1ID);
            Text(entry, "Point2ID", item, joint.Point2ID);
            graph.Joints.push_back(std::move(joint));
        }
    }
    return graph;
}

// Decors are keyed by id like objects, so their order and the handling of repeats come from
// MembersOf. An entry must be an object, even if it is empty.
DecorContainer Reader::ReadDecors(Element value, const Where& where) const
{
    ExpectObject(value, where);
    DecorContainer container;
    if (const auto decors = Member(value, "Decors"))
    {
        const Where at = where / "Decors";
        ExpectObject(*decors, at);
        for (const auto& [id, item] : MembersOf(*decors))
        {
            const Where place = at / id;
            ExpectObject(item, place);
            Decor decor;
            Point(item, "Position", place, decor.Position);
            Text(item, "Path", place, decor.Path);
            container.Decors.emplace_back(std::string(id), std::move(decor));
        }
    }
    return container;
}

RoadContainer Reader::ReadRoads(Element value, const Where& where) const
{
    ExpectObject(value, where);
    RoadContainer container;
    if (const auto roads = Member(value, "Roads"))
    {
        const Where at = where / "Roads";
        ExpectObject(*roads, at);
        for (const auto& [id, item] : MembersOf(*roads))
        {
            const Where place = at / id;
            ExpectObject(item, place);
            Road road;
            if (const auto points = Member(item, "Points"))
            {
                // Nested one level deeper than the other containers, so a bad coordinate is
                // reported with both the road's id and the point's index. Here a point is a bare x
                // and y object, without the ID a path point has.
                const Where list = place / "Points";
                std::size_t i = 0;
                for (const Element point : Array(*points, list))
                {
                    road.Points.push_back(ToPoint(point, list[i++]));
                }
            }
            Text(item, "Path", place, road.Path);
            Float(item, "Width", place, road.Width);
            Point(item, "Position", place, road.Position);
            container.Roads.emplace_back(std::string(id), std::move(road));
        }
    }
    return container;
}
}  // namespace

// Fails with a LevelError in three ways: the text is not JSON, a value has the wrong type or
// range, or the graph cannot be built. A caller therefore gets either a complete level or an
// exception, never a partly filled one.
Level ReadLevel(std::string_view jsonText, int numLevel)
{
    // The parser's buffers are reused from one level to the next.
    thread_local simdjson::dom::parser parser;
    // A handle into the parser's memory, valid until this thread parses its next text. It must not
    // leave this function.
    Element root;
    // simdjson reads in blocks and may look past the end of the text, so it needs a copy with
    // spare bytes behind it.
    const simdjson::padded_string padded(jsonText);
    if (const auto error = parser.parse(padded).get(root))
    {
        throw LevelError(
            fmt::format("Level {} is not valid JSON: {}", numLevel, simdjson::error_message(error)));
    }
    Level level = Reader(numLevel).ReadRoot(root);
    // Building the graph once proves the level can be built: layers in place, ids consistent.
    static_cast<void>(BuildLevelGraph(level, numLevel));
    return level;
}

}  // namespace game::level
