#pragma once

#include <string>
#include <utility>

namespace engine
{

// The outcome of a file operation: success, or the reason it failed (for the log line).
class [[nodiscard]] IoStatus
{
public:
    [[nodiscard]] static IoStatus Success() { return IoStatus(); }

    [[nodiscard]] static IoStatus Failure(std::string reason)
    {
        IoStatus status;
        status.m_error = reason.empty() ? std::string("unknown error") : std::move(reason);
        return status;
    }

    [[nodiscard]] bool Ok() const { return m_error.empty(); }

    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    IoStatus() = default;

    std::string m_error;
};

}  // namespace engine
