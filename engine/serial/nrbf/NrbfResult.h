#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine::nrbf
{

// Get() on a failure is a programming error: logs and aborts. (Not CW_ASSERT: this header also
// builds with clang 14, whose libstdc++ support lacks std::source_location, for the fuzz targets.)
[[noreturn]] void ResultMisused();

// A value, or the reason there is none (a damaged stream, a value the format cannot hold).
template <typename T>
class [[nodiscard]] Result
{
public:
    [[nodiscard]] static Result Success(T value)
    {
        Result result;
        result.m_value.emplace(std::move(value));
        return result;
    }

    [[nodiscard]] static Result Failure(std::string reason)
    {
        Result result;
        result.m_error = reason.empty() ? std::string("unknown error") : std::move(reason);
        return result;
    }

    [[nodiscard]] bool Ok() const { return m_value.has_value(); }

    [[nodiscard]] const T& Get() const
    {
        if (!m_value)
        {
            ResultMisused();
        }
        return *m_value;
    }

    [[nodiscard]] T& Get()
    {
        if (!m_value)
        {
            ResultMisused();
        }
        return *m_value;
    }

    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    Result() = default;

    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace engine::nrbf
