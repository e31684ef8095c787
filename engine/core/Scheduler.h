#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine
{

namespace detail
{
struct Entry
{
    std::uint64_t Id = 0;
    std::coroutine_handle<> Frame;
    PromiseBase* Promise = nullptr;
    const void* Owner = nullptr;
    std::shared_ptr<const Life> OwnerLife;
    Wait Waiting;
    std::int64_t WaitFrame = 0;
    double WaitUntilTime = 0.0;
    std::uint64_t Child = 0;
    std::vector<std::uint64_t> Waiters;
    bool OwnsFrame = true;
    bool Running = false;
    bool Done = false;
    bool Dead = false;
};
}  // namespace detail

// Runs the routines of one world on the main thread. Routines are kept in one flat list in the
// order they started and resumed only from here: a routine that ends resumes the routines that
// awaited it in the same step, iteratively, never by nested resumes.
class Scheduler
{
public:
    explicit Scheduler(const Clock& clock)
        : m_clock(clock)
    {
    }

    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine owned by `owner` (may be null for a free routine) and runs it up to its
    // first wait. The owner's life ends the routine.
    RoutineHandle Start(const Object* owner, Routine routine);

    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    void StopEverything();

    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t Count() const;

    // Resumes the routines whose waits are over: the frame pass and the end-of-frame pass.
    void RunFramePass();
    void RunEndOfFramePass();

    // Used by the awaitables.
    bool Suspend(detail::Entry& entry, detail::Wait wait);
    bool StartChild(detail::Entry& parent, std::coroutine_handle<> child, detail::PromiseBase& childPromise);
    void Forget(detail::Entry& entry);

private:
    detail::Entry& NewEntry(const void* owner, std::shared_ptr<const Life> ownerLife);
    // One entry of the owner's left m_entries.
    void Unlist(const void* owner);
    [[nodiscard]] detail::Entry* Find(std::uint64_t id) const;
    [[nodiscard]] bool Ready(const detail::Entry& entry, bool endOfFrame) const;
    void Resume(detail::Entry& first);
    void Finish(detail::Entry& entry, std::vector<detail::Entry*>& ready);
    void Cancel(detail::Entry& entry);
    void FlushDead();
    void Compact();
    void RunPass(bool endOfFrame);

    const Clock& m_clock;
    std::vector<std::unique_ptr<detail::Entry>> m_entries;
    std::unordered_map<std::uint64_t, detail::Entry*> m_byId;
    // How many entries of m_entries each owner has (lookup only, never walked).
    std::unordered_map<const void*, std::size_t> m_entriesByOwner;
    std::vector<detail::Entry*> m_deadFrames;
    std::uint64_t m_nextId = 0;
    int m_depth = 0;
};

}  // namespace engine
