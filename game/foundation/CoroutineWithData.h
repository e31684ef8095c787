#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/YieldRoutine.h"

#include <memory>
#include <optional>

namespace game::foundation
{

// Runs a routine that yields values on an owner and keeps the latest value, so that another
// routine can wait for `coroutine()` and then read `result()`: as a rule the routine's final,
// result-carrying yield. The run stops when the routine ends or its owner is destroyed.
template <typename T>
class CoroutineWithData
{
public:
    CoroutineWithData(engine::Component& owner, engine::YieldRoutine<T> target)
        : m_result(target.Latest())
    {
        m_coroutine = owner.StartRoutine(Run(std::move(target)));
    }

    // The wrapper routine; waiting on it resumes in the step in which the target ends.
    [[nodiscard]] engine::RoutineHandle coroutine() const { return m_coroutine; }

    // The value the target yielded last; none until it yields.
    [[nodiscard]] const std::optional<T>& result() const { return *m_result; }

private:
    static engine::Routine Run(engine::YieldRoutine<T> target) { co_await std::move(target); }

    std::shared_ptr<const std::optional<T>> m_result;
    engine::RoutineHandle m_coroutine;
};

}  // namespace game::foundation
