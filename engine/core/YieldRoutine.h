#pragma once

#include "engine/core/Routine.h"

#include <memory>
#include <optional>
#include <utility>

namespace engine
{

template <typename T>
struct YieldRoutinePromise;

// A routine that hands out values as it runs: `co_yield value` keeps the value as its latest and
// waits one frame. It awaits waits and
// other routines like any routine and is run by being awaited.
template <typename T>
class YieldRoutine : public detail::TaskBase<YieldRoutinePromise<T>>
{
public:
    using promise_type = YieldRoutinePromise<T>;
    using detail::TaskBase<YieldRoutinePromise<T>>::TaskBase;

    // The latest value yielded, shared so it can still be read after the routine is gone.
    [[nodiscard]] std::shared_ptr<const std::optional<T>> Latest() const
    {
        CW_ASSERT(this->m_handle, "an empty yield routine has no values");
        return this->m_handle.promise().LatestValue;
    }

    // Awaiting runs it as a child; the awaiter resumes in the step in which it ends.
    auto operator co_await() && noexcept
    {
        struct Awaiter : detail::TaskAwaiter<YieldRoutinePromise<T>>
        {
            void await_resume() const
            {
                if (this->Child.promise().Error)
                {
                    std::rethrow_exception(this->Child.promise().Error);
                }
            }
        };

        CW_ASSERT(this->m_handle, "awaiting an empty yield routine");
        return Awaiter{{this->m_handle}};
    }
};

template <typename T>
struct YieldRoutinePromise : detail::PromiseBase
{
    std::shared_ptr<std::optional<T>> LatestValue = std::make_shared<std::optional<T>>();

    YieldRoutine<T> get_return_object()
    {
        return YieldRoutine<T>(std::coroutine_handle<YieldRoutinePromise>::from_promise(*this));
    }

    void return_void() noexcept {}

    template <typename U>
    wait_detail::Awaitable yield_value(U&& value)
    {
        LatestValue->emplace(std::forward<U>(value));
        return NextFrame();
    }
};

}  // namespace engine
