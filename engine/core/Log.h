#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log
{

enum class Level
{
    Debug,
    Info,
    Warning,
    Error
};

// Receives every line at or above the current level.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void Write(Level level, double gameTime, std::string_view message) = 0;
};

// Writes "[warn 12.50s] message" lines to stderr.
class StderrSink final : public Sink
{
public:
    void Write(Level level, double gameTime, std::string_view message) override;
};

[[nodiscard]] std::string_view LevelName(Level level);

// The sink and the game-time source are swappable so tests can capture output and runs can
// stamp lines with simulated time. Passing nullptr restores the defaults.
void SetSink(Sink* sink);
void SetTimeSource(std::function<double()> source);
void SetMinimumLevel(Level level);

// Control characters (C0, DEL, C1), NUL among them, shown as visible escapes ("\n", "\x1b"), so
// the text stays on one line and sends no terminal codes. Every line written goes through it.
[[nodiscard]] std::string Printable(std::string_view text);

void Write(Level level, std::string_view message);

template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Captures every line written while it lives (tests assert on them), then restores the sink.
class Capture final : public Sink
{
public:
    struct Line
    {
        Level LineLevel;
        std::string Text;
    };

    Capture();
    ~Capture() override;
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    void Write(Level level, double gameTime, std::string_view message) override;

    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }

    // Lines of the given level whose text contains the fragment.
    [[nodiscard]] int Count(Level level, std::string_view fragment = {}) const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;

    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Sink* m_previous = nullptr;
};

}  // namespace engine::log
