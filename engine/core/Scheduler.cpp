/*
 * Runs coroutines step by step from the frame loop, with one entry for each started or awaited
 * routine. An await reaches Suspend or StartChild through the hooks in detail, which record what
 * the entry waits for; RunPass later tests that wait with Ready, and Resume runs the next step and
 * then the routines that were waiting for one that ended. While m_depth, the number of nested
 * steps in progress, is above zero, Cancel only marks entries and queues their frames for
 * FlushDead. Compact alone removes entries, so pointers to them hold until it runs.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace engine
{
namespace detail
{

bool SuspendOn(PromiseBase& promise, Wait wait)
{
    CW_ASSERT(promise.Owner != nullptr && promise.Slot != nullptr, "a routine awaited outside the scheduler");
    return promise.Owner->Suspend(*promise.Slot, std::move(wait));
}

bool StartChild(PromiseBase& parent, std::coroutine_handle<> child, PromiseBase& childPromise)
{
    CW_ASSERT(parent.Owner != nullptr && parent.Slot != nullptr, "a routine awaited outside the scheduler");
    return parent.Owner->StartChild(*parent.Slot, child, childPromise);
}

// A task that was never started or awaited has no Owner or Slot, so there is no entry to update.
void Forget(PromiseBase& promise)
{
    if (promise.Owner != nullptr && promise.Slot != nullptr)
    {
        promise.Owner->Forget(*promise.Slot);
    }
}

}  // namespace detail

namespace
{
// Time waits resume at the first frame whose clock reaches the target; the slack absorbs the
// rounding of summed 1/60 s steps.
constexpr double TIME_SLACK = 1e-7;

// Rethrowing is the only way to get at the stored exception's type and message. Error must not be
// null here, which Finish checks first.
void LogFailure(const detail::Entry& entry)
{
    try
    {
        std::rethrow_exception(entry.Promise->Error);
    }
    catch (const std::exception& e)
    {
        log::Error("Routine {} failed: {}", entry.Id, e.what());
    }
    catch (...)
    {
        log::Error("Routine {} failed with an unknown exception", entry.Id);
    }
}
}  // namespace

Scheduler::~Scheduler()
{
    // A coroutine handle does not free its frame when it goes away, so the frames still held have
    // to be destroyed here, while the entries that their tasks report to through Forget still
    // exist.
    StopEverything();
}

detail::Entry& Scheduler::NewEntry(const void* owner, std::shared_ptr<const Life> ownerLife)
{
    auto entry = std::make_unique<detail::Entry>();
    entry->Id = ++m_nextId;
    entry->Owner = owner;
    entry->OwnerLife = std::move(ownerLife);
    // The entry lives on the heap, so this reference, the id map and the promise's Slot stay valid
    // when m_entries grows.
    detail::Entry& ref = *entry;
    m_byId.emplace(ref.Id, &ref);
    if (owner != nullptr)
    {
        ++m_entriesByOwner[owner];
    }
    m_entries.push_back(std::move(entry));
    return ref;
}

detail::Entry* Scheduler::Find(std::uint64_t id) const
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

RoutineHandle Scheduler::Start(const Object* owner, Routine routine)
{
    if (!routine.Valid())
    {
        return {};
    }
    // From here the scheduler owns the frame; the Routine parameter is left empty and its
    // destructor does nothing.
    auto frame = routine.Detach();
    detail::Entry& entry = NewEntry(owner, owner != nullptr ? owner->LifeHandle() : nullptr);
    entry.Frame = frame;
    entry.Promise = &frame.promise();
    entry.Promise->Owner = this;
    entry.Promise->Slot = &entry;
    entry.OwnsFrame = true;
    const RoutineHandle handle{entry.Id};
    // The first step runs before Start returns. A routine that ends in it still yields a non-zero
    // handle, for which IsRunning is then false.
    Resume(entry);
    return handle;
}

bool Scheduler::Suspend(detail::Entry& entry, detail::Wait wait)
{
    if (wait.Kind == detail::WaitKind::Routine)
    {
        // Returning false makes the await go on at once, since a target that is already over would
        // not wake anyone. Waiters are kept by id rather than pointer because a waiter's entry may
        // be removed before the target ends.
        detail::Entry* target = Find(wait.Target);
        if (target == nullptr || target->Done || target->Dead)
        {
            return false;
        }
        target->Waiters.push_back(entry.Id);
    }
    // Ready compares this with the current frame, so even a wait of 0 seconds lasts until a later
    // frame.
    entry.WaitFrame = m_clock.FrameCount();
    switch (wait.Kind)
    {
        case detail::WaitKind::ScaledSeconds:
            entry.WaitUntilTime = m_clock.Time() + wait.Seconds;
            break;
        case detail::WaitKind::UnscaledSeconds:
            entry.WaitUntilTime = m_clock.UnscaledTime() + wait.Seconds;
            break;
        case detail::WaitKind::RealtimeSeconds:
            entry.WaitUntilTime = m_clock.Realtime() + wait.Seconds;
            break;
        default:
            break;
    }
    entry.Waiting = std::move(wait);
    return true;
}

bool Scheduler::StartChild(detail::Entry& parent,
                           std::coroutine_handle<> child,
                           detail::PromiseBase& childPromise)
{
    // The child gets its own entry with the parent's owner and life, so stopping or destroying the
    // owner covers it too. Its frame stays with the task object in the parent's await, hence
    // OwnsFrame is false.
    detail::Entry& entry = NewEntry(parent.Owner, parent.OwnerLife);
    entry.Frame = child;
    entry.Promise = &childPromise;
    entry.OwnsFrame = false;
    childPromise.Owner = this;
    childPromise.Slot = &entry;
    entry.Waiters.push_back(parent.Id);
    parent.Child = entry.Id;
    // The link to the child is set before its first step, so that a Cancel of the parent during
    // that step also reaches the child.
    parent.Waiting = {detail::WaitKind::Routine, 0.0, {}, entry.Id};

    ++m_depth;
    entry.Running = true;
    child.resume();
    entry.Running = false;
    --m_depth;

    if (child.done())
    {
        entry.Done = true;
        // The parent has not suspended for good, so it must not be queued as a waiter as well;
        // returning false lets it continue straight into await_resume, which picks up the child's
        // value or error.
        entry.Waiters.clear();
        parent.Child = 0;
        parent.Waiting = {};
        return false;
    }
    return true;
}

void Scheduler::Forget(detail::Entry& entry)
{
    // The task is about to destroy this frame, so both pointers into it are dropped. The empty
    // Frame is also what allows Compact to remove the entry.
    entry.Dead = true;
    entry.Frame = {};
    entry.Promise = nullptr;
}

bool Scheduler::Ready(const detail::Entry& entry, bool endOfFrame) const
{
    using detail::WaitKind;
    const WaitKind kind = entry.Waiting.Kind;
    if (endOfFrame)
    {
        // There is no frame test here, so a wait begun during this frame can end with it.
        return kind == WaitKind::EndOfFrame;
    }
    const bool laterFrame = m_clock.FrameCount() > entry.WaitFrame;
    switch (kind)
    {
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::ScaledSeconds:
            // A 0.1 s wait begun at time 2.0 has the target 2.1 and ends once the clock reads
            // about 2.0999999, though not in the frame in which it began.
            return laterFrame && m_clock.Time() + TIME_SLACK >= entry.WaitUntilTime;
        case WaitKind::UnscaledSeconds:
            return laterFrame && m_clock.UnscaledTime() + TIME_SLACK >= entry.WaitUntilTime;
        case WaitKind::RealtimeSeconds:
            return laterFrame && m_clock.Realtime() + TIME_SLACK >= entry.WaitUntilTime;
        case WaitKind::Condition:
            // The condition is not called in the frame in which the wait began.
            return laterFrame && entry.Waiting.Condition();
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::Routine:
            return false;
    }
    return false;
}

void Scheduler::Resume(detail::Entry& first)
{
    // Waiters are appended to this list rather than resumed recursively. If A awaits B and B
    // awaits C, the end of C queues B, and the end of B queues A, all within this one call.
    std::vector<detail::Entry*> ready{&first};
    for (std::size_t i = 0; i < ready.size(); ++i)
    {
        detail::Entry& entry = *ready[i];
        if (entry.Dead || entry.Done || !entry.Frame)
        {
            continue;
        }
        // The old wait is cleared before the step, because the step may register a new one.
        entry.Waiting = {};
        entry.Child = 0;
        ++m_depth;
        entry.Running = true;
        entry.Frame.resume();
        entry.Running = false;
        --m_depth;
        // The step may have stopped its own routine. Its frame is then already queued or gone, so
        // it must not go through Finish.
        if (entry.Dead)
        {
            continue;
        }
        if (entry.Frame.done())
        {
            Finish(entry, ready);
        }
    }
    if (m_depth == 0)
    {
        FlushDead();
    }
}

void Scheduler::Finish(detail::Entry& entry, std::vector<detail::Entry*>& ready)
{
    entry.Done = true;
    for (const std::uint64_t waiterId : entry.Waiters)
    {
        detail::Entry* waiter = Find(waiterId);
        // The waiter may have been stopped or have moved on to another wait since it registered;
        // only one still waiting for this id is resumed.
        if (waiter != nullptr && !waiter->Dead && waiter->Waiting.Kind == detail::WaitKind::Routine
            && waiter->Waiting.Target == entry.Id)
        {
            ready.push_back(waiter);
        }
    }
    entry.Waiters.clear();
    // A child's frame is left alone, because the parent's await still has to read the result or
    // error from its promise before the task destroys it.
    if (entry.OwnsFrame)
    {
        // A child's failure reaches its parent through the await; a top-level one is logged.
        if (entry.Promise->Error)
        {
            LogFailure(entry);
        }
        entry.Frame.destroy();
        entry.Frame = {};
        entry.Promise = nullptr;
    }
}

void Scheduler::Cancel(detail::Entry& entry)
{
    detail::Entry* current = &entry;
    // Walks down the chain of awaited children. Only the owned frame at the top is queued, since
    // destroying it also destroys the tasks inside it and with them the child frames. The Dead
    // test keeps a frame from being queued twice.
    while (current != nullptr && !current->Dead && !current->Done)
    {
        current->Dead = true;
        if (current->OwnsFrame && current->Frame)
        {
            m_deadFrames.push_back(current);
        }
        current = current->Child != 0 ? Find(current->Child) : nullptr;
    }
    if (m_depth == 0)
    {
        FlushDead();
    }
}

void Scheduler::FlushDead()
{
    // A frame is destroyed only when no routine is running, so a routine that stops itself (or
    // the routine it awaits) finishes its current step first.
    while (!m_deadFrames.empty())
    {
        detail::Entry* entry = m_deadFrames.back();
        m_deadFrames.pop_back();
        if (entry->Frame)
        {
            // The entry is emptied before the frame is destroyed, because destructors of the
            // routine's locals can call back into the scheduler, which must no longer see this
            // frame.
            auto frame = entry->Frame;
            entry->Frame = {};
            entry->Promise = nullptr;
            frame.destroy();
        }
    }
}

void Scheduler::Stop(RoutineHandle handle)
{
    if (detail::Entry* entry = Find(handle.Id))
    {
        Cancel(*entry);
    }
}

void Scheduler::StopAll(const void* owner)
{
    // Most objects that go inactive or are destroyed own no routine: no scan for them.
    if (owner == nullptr || !m_entriesByOwner.contains(owner))
    {
        return;
    }
    // Indexing with a fresh size on each turn copes with Cancel destroying frames whose
    // destructors start routines and grow m_entries.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        detail::Entry& entry = *m_entries[i];
        if (entry.Owner == owner && !entry.Dead && !entry.Done)
        {
            Cancel(entry);
        }
    }
}

void Scheduler::StopEverything()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        if (!m_entries[i]->Dead && !m_entries[i]->Done)
        {
            Cancel(*m_entries[i]);
        }
    }
    FlushDead();
    Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const
{
    const detail::Entry* entry = Find(handle.Id);
    return entry != nullptr && !entry->Dead && !entry->Done;
}

std::size_t Scheduler::Count() const
{
    // Awaited children have entries of their own, so a routine suspended on one child counts as
    // two.
    std::size_t count = 0;
    for (const auto& entry : m_entries)
    {
        if (!entry->Dead && !entry->Done)
        {
            ++count;
        }
    }
    return count;
}

void Scheduler::RunPass(bool endOfFrame)
{
    // Routines started during the pass have already run their first step.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        detail::Entry& entry = *m_entries[i];
        // Resuming a coroutine that is not suspended is undefined, so an entry in the middle of a
        // step is passed over.
        if (entry.Dead || entry.Done || entry.Running)
        {
            continue;
        }
        // OwnerLife is shared, so this flag can be read even after the owner's memory is gone.
        if (entry.OwnerLife != nullptr && entry.OwnerLife->Destroyed)
        {
            Cancel(entry);
            continue;
        }
        if (Ready(entry, endOfFrame))
        {
            Resume(entry);
        }
    }
    Compact();
}

void Scheduler::RunFramePass()
{
    RunPass(false);
}

void Scheduler::RunEndOfFramePass()
{
    RunPass(true);
}

void Scheduler::Unlist(const void* owner)
{
    if (owner == nullptr)
    {
        return;
    }
    const auto it = m_entriesByOwner.find(owner);
    // The count covers ended entries until Compact removes them; dropping it at zero keeps the
    // early return in StopAll accurate.
    if (it != m_entriesByOwner.end() && --it->second == 0)
    {
        m_entriesByOwner.erase(it);
    }
}

void Scheduler::Compact()
{
    if (m_depth != 0)
    {
        return;
    }
    std::erase_if(m_entries,
                  [this](const std::unique_ptr<detail::Entry>& entry)
                  {
                      // A dead or finished entry stays while it has a frame, since m_deadFrames or
                      // a task's promise may still point to it. The predicate also updates both
                      // maps, which works because it is applied exactly once to each element.
                      if ((entry->Dead || entry->Done) && !entry->Frame)
                      {
                          m_byId.erase(entry->Id);
                          Unlist(entry->Owner);
                          return true;
                      }
                      return false;
                  });
}

}  // namespace engine
