/*
 * Gives runtime names for primitive types, builds bracketed generic arguments, and compares type
 * names by structure instead of by text. For a comparison, NameParser reads both texts into
 * ParsedName trees, dropping the library parts on the way, and Matches walks the two trees side by
 * side. The order of the two names matters: the first may carry a namespace that the second lacks.
 */
#include "engine/serial/nrbf/NrbfTypeName.h"

#include <optional>
#include <vector>

namespace engine::nrbf
{

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enumerators matches no case and gets "System.Object".
std::string_view RuntimeTypeName(PrimitiveType type)
{
    switch (type)
    {
        case PrimitiveType::Boolean:
            return "System.Boolean";
        case PrimitiveType::Byte:
            return "System.Byte";
        case PrimitiveType::Char:
            return "System.Char";
        case PrimitiveType::Decimal:
            return "System.Decimal";
        case PrimitiveType::Double:
            return "System.Double";
        case PrimitiveType::Int16:
            return "System.Int16";
        case PrimitiveType::Int32:
            return "System.Int32";
        case PrimitiveType::Int64:
            return "System.Int64";
        case PrimitiveType::SByte:
            return "System.SByte";
        case PrimitiveType::Single:
            return "System.Single";
        case PrimitiveType::TimeSpan:
            return "System.TimeSpan";
        case PrimitiveType::DateTime:
            return "System.DateTime";
        case PrimitiveType::UInt16:
            return "System.UInt16";
        case PrimitiveType::UInt32:
            return "System.UInt32";
        case PrimitiveType::UInt64:
            return "System.UInt64";
    }
    return "System.Object";
}

std::string QualifiedTypeArgument(std::string_view name, std::string_view library)
{
    std::string text = "[";
    text += name;
    text += ", ";
    text += library;
    text += ']';
    return text;
}

namespace
{

// A parsed type name without its library parts: Outer.Name`2[[A],[B]][].
struct ParsedName
{
    std::string Name;
    std::vector<ParsedName> Arguments;
    std::string ArraySuffix;
};

// The outermost name has depth 0, so 16 levels of arguments below it are accepted and the 17th
// fails. This bounds the recursion of Parse and ParseArguments, and of Matches too, since it walks
// the trees they build.
constexpr int MAX_NESTING = 16;

// Recursive descent over one text, with m_pos as the shared cursor; a successful step leaves it
// just past what it consumed. The text is viewed, not copied, so it must outlive the parser, while
// a returned ParsedName owns its strings.
class NameParser
{
public:
    explicit NameParser(std::string_view text)
        : m_text(text)
    {
    }

    // The whole text as one type name, an optional ", library" after it.
    std::optional<ParsedName> ParseTop()
    {
        auto name = Parse(0);
        if (!name)
        {
            return std::nullopt;
        }
        // A comma at this level starts the library part, dropped by jumping to the end. Other
        // leftovers, such as a stray ']', make the name fail.
        if (m_pos < m_text.size() && m_text[m_pos] == ',')
        {
            m_pos = m_text.size();
        }
        return m_pos == m_text.size() ? name : std::nullopt;
    }

private:
    [[nodiscard]] bool At(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

    std::optional<ParsedName> Parse(int depth)
    {
        if (depth > MAX_NESTING)
        {
            return std::nullopt;
        }
        ParsedName result;
        while (m_pos < m_text.size() && m_text[m_pos] != '[' && m_text[m_pos] != ']' && m_text[m_pos] != ',')
        {
            result.Name += m_text[m_pos++];
        }
        while (!result.Name.empty() && result.Name.front() == ' ')
        {
            result.Name.erase(0, 1);
        }
        if (result.Name.empty())
        {
            return std::nullopt;
        }
        const bool generic = result.Name.find('`') != std::string::npos;
        // The character after '[' decides: "List`1[[A]]" and "List`1[A]" have an argument, while
        // "List`1[]" and "List`1[,]" are left to the array suffix loop below.
        if (generic && At('[') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] != ']'
            && m_text[m_pos + 1] != ',' && m_text[m_pos + 1] != '*')
        {
            ++m_pos;
            if (!ParseArguments(result, depth))
            {
                return std::nullopt;
            }
        }
        while (At('['))
        {
            const std::size_t close = m_text.find(']', m_pos);
            if (close == std::string_view::npos)
            {
                return std::nullopt;
            }
            const std::string_view suffix = m_text.substr(m_pos, close + 1 - m_pos);
            if (suffix.find_first_not_of("[,*]") != std::string_view::npos)
            {
                return std::nullopt;
            }
            result.ArraySuffix += suffix;
            m_pos = close + 1;
        }
        return result;
    }

    // After the opening '[': arguments separated by ',', each "[Name, Library]" or a bare name.
    bool ParseArguments(ParsedName& into, int depth)
    {
        while (true)
        {
            if (At('['))
            {
                ++m_pos;
                auto argument = Parse(depth + 1);
                if (!argument)
                {
                    return false;
                }
                if (At(','))
                {
                    const std::size_t close = m_text.find(']', m_pos);
                    if (close == std::string_view::npos)
                    {
                        return false;
                    }
                    m_pos = close;
                }
                if (!At(']'))
                {
                    return false;
                }
                ++m_pos;
                into.Arguments.push_back(std::move(*argument));
            }
            else
            {
                auto argument = Parse(depth + 1);
                if (!argument)
                {
                    return false;
                }
                into.Arguments.push_back(std::move(*argument));
            }
            if (At(','))
            {
                ++m_pos;
                continue;
            }
            if (At(']'))
            {
                ++m_pos;
                return true;
            }
            return false;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

bool SimpleNameMatches(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
    {
        return true;
    }
    // The length check keeps start at 1 or more, so start - 1 is a valid index. For
    // "Game.ProfileData" (16) against "ProfileData" (11), start is 5 and the character at 4 is the
    // '.', so they match; "MyProfileData" has 'y' there and does not.
    if (expected.rfind("System.", 0) == 0 || actual.size() <= expected.size())
    {
        return false;
    }
    const std::size_t start = actual.size() - expected.size();
    return actual[start - 1] == '.' && actual.compare(start, expected.size(), expected) == 0;
}

// Arguments are compared by position with the same rule as the outer name, so a namespace may also
// be missing inside them. Array suffixes must be equal as text.
bool Matches(const ParsedName& actual, const ParsedName& expected)
{
    if (!SimpleNameMatches(actual.Name, expected.Name) || actual.ArraySuffix != expected.ArraySuffix
        || actual.Arguments.size() != expected.Arguments.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < actual.Arguments.size(); ++i)
    {
        if (!Matches(actual.Arguments[i], expected.Arguments[i]))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TypeNameMatches(std::string_view actual, std::string_view expected)
{
    const auto parsedActual = NameParser(actual).ParseTop();
    const auto parsedExpected = NameParser(expected).ParseTop();
    return parsedActual && parsedExpected && Matches(*parsedActual, *parsedExpected);
}

}  // namespace engine::nrbf
