#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{

// The font every label uses unless it names another; shipped under assets/Fonts.
inline constexpr std::string_view DEFAULT_FONT = "DejaVuSans";

// Metrics of one font at one pixel size, owned by the renderer that made it.
class Font
{
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    // A number no other font object made in this process shares (a copy takes its source's), so a
    // cache can tell a font from a later one made at the same address.
    [[nodiscard]] std::uint64_t Serial() const { return m_serial; }

    [[nodiscard]] virtual int PixelSize() const = 0;
    // Horizontal pen advance of one character, in pixels.
    [[nodiscard]] virtual float Advance(char32_t codepoint) const = 0;
    // Extra advance between two neighbouring characters (negative pulls them together).
    [[nodiscard]] virtual float Kerning(char32_t left, char32_t right) const = 0;
    // Distances from the baseline to the top and (positive) to the bottom of the line.
    [[nodiscard]] virtual float Ascent() const = 0;
    [[nodiscard]] virtual float Descent() const = 0;
    // Baseline-to-baseline distance of two lines.
    [[nodiscard]] virtual float LineHeight() const = 0;

private:
    [[nodiscard]] static std::uint64_t NextSerial()
    {
        static std::uint64_t last = 0;
        return ++last;
    }

    std::uint64_t m_serial = NextSerial();
};

// Metrics without a font file: every character advances half the size, lines are one size apart.
// Headless runs and tests use it, so text widths are exact numbers.
class FixedAdvanceFont final : public Font
{
public:
    explicit FixedAdvanceFont(int pixelSize)
        : m_size(pixelSize)
    {
    }

    [[nodiscard]] int PixelSize() const override { return m_size; }

    [[nodiscard]] float Advance(char32_t /*codepoint*/) const override
    {
        return 0.5F * static_cast<float>(m_size);
    }

    [[nodiscard]] float Kerning(char32_t /*left*/, char32_t /*right*/) const override { return 0.0F; }

    [[nodiscard]] float Ascent() const override { return 0.8F * static_cast<float>(m_size); }

    [[nodiscard]] float Descent() const override { return 0.2F * static_cast<float>(m_size); }

    [[nodiscard]] float LineHeight() const override { return static_cast<float>(m_size); }

private:
    int m_size;
};

}  // namespace engine
