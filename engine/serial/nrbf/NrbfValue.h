#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The content of an MS-NRBF stream as plain values: primitives, text, class records with named
// and typed members, and arrays. Reader and writer share it; the type information each record
// carries is kept, so a stream read and written again keeps its shape.
namespace engine::nrbf
{

enum class PrimitiveType : std::uint8_t
{
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16
};

// How a member or an array element is declared.
enum class BinaryType : std::uint8_t
{
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
};

enum class ArrayShape : std::uint8_t
{
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5
};

enum class DateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
    LocalAmbiguousDst = 3
};

struct Null
{
    bool operator==(const Null&) const = default;
};

// One UTF-16 code unit outside the surrogate range (the format stores it as UTF-8).
struct Char
{
    char16_t Unit = 0;
    bool operator==(const Char&) const = default;
};

// A decimal number as the stream spells it, e.g. "-12.50".
struct Decimal
{
    std::string Text;
    bool operator==(const Decimal&) const = default;
};

struct TimeSpan
{
    std::int64_t Ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// Ticks of 100 ns since 0001-01-01 in the low 62 bits, the kind in the top two.
struct DateTime
{
    static constexpr std::int64_t MAX_TICKS = 3155378975999999999;

    std::uint64_t Bits = 0;

    [[nodiscard]] static DateTime Make(std::int64_t ticks, DateTimeKind kind)
    {
        return DateTime{(static_cast<std::uint64_t>(kind) << 62) | static_cast<std::uint64_t>(ticks)};
    }

    [[nodiscard]] std::int64_t Ticks() const
    {
        return static_cast<std::int64_t>(Bits & ((std::uint64_t{1} << 62) - 1));
    }

    [[nodiscard]] DateTimeKind Kind() const { return static_cast<DateTimeKind>(Bits >> 62); }

    bool operator==(const DateTime&) const = default;
};

struct Class;
struct Array;
using ClassPtr = std::shared_ptr<Class>;
using ArrayPtr = std::shared_ptr<Array>;

// A class or array held by pointer is one object: holding it twice writes it once and refers to it.
using Value = std::variant<Null,
                           bool,
                           std::uint8_t,
                           std::int8_t,
                           std::int16_t,
                           std::uint16_t,
                           std::int32_t,
                           std::uint32_t,
                           std::int64_t,
                           std::uint64_t,
                           float,
                           double,
                           Char,
                           Decimal,
                           DateTime,
                           TimeSpan,
                           std::string,
                           ClassPtr,
                           ArrayPtr>;

// A declared type: the binary type plus its extra information.
struct TypeInfo
{
    BinaryType Kind = BinaryType::Object;
    PrimitiveType Primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray only
    std::string ClassName;                           // SystemClass and Class only
    std::string Library;                             // Class only: the library's full name

    [[nodiscard]] static TypeInfo Of(PrimitiveType type);
    [[nodiscard]] static TypeInfo String();
    [[nodiscard]] static TypeInfo Object();
    [[nodiscard]] static TypeInfo SystemClass(std::string name);
    [[nodiscard]] static TypeInfo Class(std::string name, std::string library);
    [[nodiscard]] static TypeInfo StringArray();
    [[nodiscard]] static TypeInfo ObjectArray();
    [[nodiscard]] static TypeInfo PrimitiveArray(PrimitiveType type);

    bool operator==(const TypeInfo&) const = default;
};

struct Member
{
    std::string Name;
    TypeInfo Type;
    Value Data;
};

// A class record. A value type (a struct or an enum) is written inside the record that holds it;
// any other class is written as its own record and referred to.
struct Class
{
    std::string Name;
    std::string Library;  // empty for a runtime class
    bool IsValueType = false;
    std::vector<Member> Members;

    [[nodiscard]] bool IsSystemClass() const { return Library.empty(); }

    // The first member of that name, or nullptr.
    [[nodiscard]] const Member* Find(std::string_view name) const;
};

struct Array
{
    ArrayShape Shape = ArrayShape::Single;
    std::vector<std::int32_t> Lengths;      // one per dimension
    std::vector<std::int32_t> LowerBounds;  // one per dimension for the offset shapes, else empty
    TypeInfo Element;
    std::vector<Value> Items;  // every element, the last index running fastest
};

// The primitive type a value is written as, if it is a primitive.
[[nodiscard]] std::optional<PrimitiveType> PrimitiveTypeOf(const Value& value);

[[nodiscard]] bool IsKnownPrimitive(PrimitiveType type);

// Whether an object (text, class or array) may stand where `declared` is declared: text for
// String, classes and arrays for the class types, arrays of the declared element for the array
// types, anything for Object.
[[nodiscard]] bool FitsDeclaredType(const Value& value, const TypeInfo& declared);

// Equal content, following objects; floating-point values compare by their bits, so a NaN equals
// the same NaN and -0.0 differs from 0.0.
[[nodiscard]] bool DeepEqual(const Value& a, const Value& b);

// A short readable rendering for tests and log lines, cut at `maxChars`.
[[nodiscard]] std::string Describe(const Value& value, std::size_t maxChars = 4096);

}  // namespace engine::nrbf
