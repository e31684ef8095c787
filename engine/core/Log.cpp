#include "engine/core/Log.h"

#include <cstdio>

namespace engine::log
{
namespace
{
StderrSink g_stderrSink;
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

void Write(Level level, std::string_view message)
{
    if (level < g_minimum && g_sink == &g_stderrSink)
    {
        return;
    }
    const double time = g_timeSource ? g_timeSource() : 0.0;
    g_sink->Write(level, time, message);
}

Capture::Capture()
    : m_previous(g_sink)
{
    g_sink = this;
}

Capture::~Capture()
{
    g_sink = m_previous;
}

void Capture::Write(Level level, double, std::string_view message)
{
    m_lines.push_back({level, std::string(message)});
}

int Capture::Count(Level level, std::string_view fragment) const
{
    int count = 0;
    for (const Line& line : m_lines)
    {
        if (line.LineLevel == level && line.Text.find(fragment) != std::string::npos)
        {
            ++count;
        }
    }
    return count;
}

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
