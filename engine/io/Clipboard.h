#pragma once

#include <string>
#include <string_view>

namespace engine
{

// The system clipboard as the game uses it: text put there for the player to paste elsewhere.
// The window backend writes the desktop's clipboard; runs without a desktop keep the text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // True when the text reached the clipboard.
    virtual bool SetText(std::string_view text) = 0;
};

// Keeps what was copied instead of reaching a desktop: headless runs and tests read it back.
class RecordingClipboard final : public Clipboard
{
public:
    bool SetText(std::string_view text) override
    {
        m_text = text;
        ++m_copies;
        return true;
    }

    [[nodiscard]] const std::string& Text() const { return m_text; }

    [[nodiscard]] int Copies() const { return m_copies; }

private:
    std::string m_text;
    int m_copies = 0;
};

}  // namespace engine
