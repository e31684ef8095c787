#pragma once

#include "engine/core/Assert.h"

#include <optional>
#include <string>
#include <utility>

namespace engine
{

// The outcome of an operation that may fail for an expected reason (a missing or damaged file, a
// value out of bounds): a value, or the reason there is none, written for a log line.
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
        CW_ASSERT(m_value.has_value(), "Result::Get on a failure");
        return *m_value;
    }

    [[nodiscard]] T& Get()
    {
        CW_ASSERT(m_value.has_value(), "Result::Get on a failure");
        return *m_value;
    }

    // Empty on success.
    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    Result() = default;

    std::optional<T> m_value;
    std::string m_error;
};

// An operation with no value: success, or the reason it failed.
template <>
class [[nodiscard]] Result<void>
{
public:
    [[nodiscard]] static Result Success() { return Result(); }

    [[nodiscard]] static Result Failure(std::string reason)
    {
        Result result;
        result.m_error = reason.empty() ? std::string("unknown error") : std::move(reason);
        return result;
    }

    [[nodiscard]] bool Ok() const { return m_error.empty(); }

    // Empty on success.
    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    Result() = default;

    std::string m_error;
};

}  // namespace engine
