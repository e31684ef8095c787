/*
 * Sends each message to one current sink, stamped with the game time and made printable first. The
 * sink, time source and minimum level are shared by the whole process. A Capture puts itself in as
 * the sink while it lives and hands back the one it found.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine::log
{
namespace
{
StderrSink g_stderrSink;
// Not owned: a sink set here must outlive its use or be replaced first.
Sink* g_sink = &g_stderrSink;
std::function<double()> g_timeSource;
Level g_minimum = Level::Info;
}  // namespace

std::string_view LevelName(Level level)
{
    switch (level)
    {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "?";
}

void StderrSink::Write(Level level, double gameTime, std::string_view message)
{
    fmt::print(stderr, "[{} {:.2f}s] {}\n", LevelName(level), gameTime, message);
}

void SetSink(Sink* sink)
{
    g_sink = sink != nullptr ? sink : &g_stderrSink;
}

void SetTimeSource(std::function<double()> source)
{
    g_timeSource = std::move(source);
}

void SetMinimumLevel(Level level)
{
    g_minimum = level;
}

std::string Printable(std::string_view text)
{
    static constexpr std::string_view HEX = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls in UTF-8 (U+0080..U+009F) are terminal escapes too.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                        && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // Bytes from 0x80 up pass unchanged unless they begin a C1 pair, so other UTF-8 text stays
        // readable.
        if (byte >= 0x20 && byte != 0x7F && !c1)
        {
            out += static_cast<char>(byte);
            continue;
        }
        switch (byte)
        {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
            {
                // A C1 control takes two bytes; the increment skips the lead byte and shows the
                // second, so C2 9B becomes \x9b.
                const auto shown = c1 ? static_cast<unsigned char>(text[++i]) : byte;
                out += "\\x";
                out += HEX[shown >> 4U];
                out += HEX[shown & 0xFU];
            }
        }
    }
    return out;
}

void Write(Level level, std::string_view message)
{
    // The minimum level binds only the built-in stderr sink; a Capture or other sink receives
    // lower levels too.
    if (level < g_minimum && g_sink == &g_stderrSink)
    {
        return;
    }
    const double time = g_timeSource ? g_timeSource() : 0.0;
    // One call is one line: text from files cannot forge lines or reach the terminal as codes.
    const bool plain =
        std::none_of(message.begin(), message.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\xC2'; });
    // Spares most lines the copy. The byte C2 also begins harmless characters such as the degree
    // sign (C2 B0), which take the slower path and come out unchanged.
    if (plain)
    {
        g_sink->Write(level, time, message);
        return;
    }
    g_sink->Write(level, time, Printable(message));
}

// Saves the current sink before replacing it, so captures can nest, provided they are destroyed in
// reverse order.
Capture::Capture()
    : m_previous(g_sink)
{
    g_sink = this;
}

Capture::~Capture()
{
    g_sink = m_previous;
}

// Copies the text, as the view may refer to a temporary string, and leaves out the time.
void Capture::Write(Level level, double, std::string_view message)
{
    m_lines.push_back({level, std::string(message)});
}

int Capture::Count(Level level, std::string_view fragment) const
{
    int count = 0;
    for (const Line& line : m_lines)
    {
        // An empty fragment is found in any text, so the default argument counts all lines of the
        // level.
        if (line.LineLevel == level && line.Text.find(fragment) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

// Unlike Count, looks at lines of every level and stops at the first match.
bool Capture::Contains(std::string_view fragment) const
{
    for (const Line& line : m_lines)
    {
        if (line.Text.find(fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

}  // namespace engine::log
