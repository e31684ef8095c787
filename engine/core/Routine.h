#pragma once

#include "engine/core/Assert.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace engine
{

class Scheduler;

// Names a running routine so it can be stopped or awaited by others.
struct RoutineHandle
{
    std::uint64_t Id = 0;

    [[nodiscard]] bool Valid() const { return Id != 0; }

    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail
{

struct Entry;

enum class WaitKind
{
    None,
    NextFrame,
    ScaledSeconds,
    UnscaledSeconds,
    RealtimeSeconds,
    Condition,
    EndOfFrame,
    Routine,
};

struct Wait
{
    WaitKind Kind = WaitKind::None;
    double Seconds = 0.0;
    std::function<bool()> Condition;
    std::uint64_t Target = 0;
};

// What every routine promise shares: the scheduler entry it runs under and its failure.
struct PromiseBase
{
    Scheduler* Owner = nullptr;
    Entry* Slot = nullptr;
    std::exception_ptr Error;

    std::suspend_always initial_suspend() noexcept { return {}; }

    std::suspend_always final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { Error = std::current_exception(); }
};

// Registers a wait for the running routine; false when it is already over and the routine
// goes on at once. Defined in Scheduler.cpp.
bool SuspendOn(PromiseBase& promise, Wait wait);
// Starts a child routine under the parent's entry; true when the parent must suspend.
bool StartChild(PromiseBase& parent, std::coroutine_handle<> child, PromiseBase& childPromise);
// A frame owned by a Task is going away: its scheduler entry must forget it first.
void Forget(PromiseBase& promise);

// Shared ownership logic of Routine and Task<T>: the frame belongs to this object until it is
// handed to the scheduler (StartRoutine) or awaited, when the awaiting expression owns it.
template <typename Promise>
class TaskBase
{
public:
    using Handle = std::coroutine_handle<Promise>;

    TaskBase() = default;

    explicit TaskBase(Handle handle)
        : m_handle(handle)
    {
    }

    TaskBase(TaskBase&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }

    TaskBase& operator=(TaskBase&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }

    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;

    ~TaskBase() { Release(); }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(m_handle); }

    // Gives the frame away (to the scheduler).
    [[nodiscard]] Handle Detach() { return std::exchange(m_handle, {}); }

protected:
    void Release()
    {
        if (m_handle)
        {
            Forget(m_handle.promise());
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

template <typename Promise>
struct TaskAwaiter
{
    std::coroutine_handle<Promise> Child;

    [[nodiscard]] bool await_ready() const noexcept { return false; }

    template <typename P>
    bool await_suspend(std::coroutine_handle<P> parent)
    {
        return StartChild(parent.promise(), Child, Child.promise());
    }
};

}  // namespace detail

// A routine without a result: the body of every timed behaviour. Lazily started: it runs when
// given to StartRoutine or awaited by another routine.
class Routine : public detail::TaskBase<struct RoutinePromise>
{
public:
    using promise_type = struct RoutinePromise;
    using TaskBase::TaskBase;

    // Awaiting a routine runs it as a child; the awaiter resumes in the step in which it ends.
    auto operator co_await() && noexcept;
};

struct RoutinePromise : detail::PromiseBase
{
    Routine get_return_object()
    {
        return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
    }

    void return_void() noexcept {}
};

inline auto Routine::operator co_await() && noexcept
{
    struct Awaiter : detail::TaskAwaiter<RoutinePromise>
    {
        void await_resume() const
        {
            if (Child.promise().Error)
            {
                std::rethrow_exception(Child.promise().Error);
            }
        }
    };

    CW_ASSERT(m_handle, "awaiting an empty routine");
    return Awaiter{{m_handle}};
}

template <typename T>
struct TaskPromise;

// A routine that produces a value (a file read, a table row), awaited by other routines.
template <typename T>
class Task : public detail::TaskBase<TaskPromise<T>>
{
public:
    using promise_type = TaskPromise<T>;
    using detail::TaskBase<TaskPromise<T>>::TaskBase;

    auto operator co_await() && noexcept
    {
        struct Awaiter : detail::TaskAwaiter<TaskPromise<T>>
        {
            T await_resume() const
            {
                auto& promise = this->Child.promise();
                if (promise.Error)
                {
                    std::rethrow_exception(promise.Error);
                }
                return std::move(*promise.Value);
            }
        };

        CW_ASSERT(this->m_handle, "awaiting an empty task");
        return Awaiter{{this->m_handle}};
    }
};

template <typename T>
struct TaskPromise : detail::PromiseBase
{
    std::optional<T> Value;

    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }

    template <typename U>
    void return_value(U&& value)
    {
        Value.emplace(std::forward<U>(value));
    }
};

// The waits a routine can await.
namespace wait_detail
{
struct Awaitable
{
    detail::Wait What;

    [[nodiscard]] bool await_ready() const noexcept { return false; }

    template <typename P>
    bool await_suspend(std::coroutine_handle<P> routine)
    {
        return detail::SuspendOn(routine.promise(), std::move(What));
    }

    void await_resume() const noexcept {}
};
}  // namespace wait_detail

// Resumes in the next frame.
[[nodiscard]] inline wait_detail::Awaitable NextFrame()
{
    return {{detail::WaitKind::NextFrame, 0.0, {}, 0}};
}

// Resumes once this many seconds of scaled time have passed (frozen while the time scale is 0).
[[nodiscard]] inline wait_detail::Awaitable WaitSeconds(double seconds)
{
    return {{detail::WaitKind::ScaledSeconds, seconds, {}, 0}};
}

// Unscaled frame time: goes on while the game is paused.
[[nodiscard]] inline wait_detail::Awaitable WaitUnscaledSeconds(double seconds)
{
    return {{detail::WaitKind::UnscaledSeconds, seconds, {}, 0}};
}

// Real (wall) time; simulated by the headless loop.
[[nodiscard]] inline wait_detail::Awaitable WaitRealtimeSeconds(double seconds)
{
    return {{detail::WaitKind::RealtimeSeconds, seconds, {}, 0}};
}

// Checked once a frame from the next frame on; resumes when it holds.
[[nodiscard]] inline wait_detail::Awaitable WaitUntil(std::function<bool()> condition)
{
    return {{detail::WaitKind::Condition, 0.0, std::move(condition), 0}};
}

[[nodiscard]] inline wait_detail::Awaitable WaitWhile(std::function<bool()> condition)
{
    return WaitUntil([c = std::move(condition)]() { return !c(); });
}

// Resumes after the frame has been drawn.
[[nodiscard]] inline wait_detail::Awaitable WaitEndOfFrame()
{
    return {{detail::WaitKind::EndOfFrame, 0.0, {}, 0}};
}

// Resumes in the step in which the other routine ends (at once when it already has).
[[nodiscard]] inline wait_detail::Awaitable WaitRoutine(RoutineHandle other)
{
    return {{detail::WaitKind::Routine, 0.0, {}, other.Id}};
}

}  // namespace engine
