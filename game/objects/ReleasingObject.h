#pragma once

#include "game/objects/NormalResourceObject.h"

#include <span>
#include <string>
#include <utility>

namespace game::objects
{

// A map object whose completion lets someone out (the trap that holds Medea, the captives) instead
// of giving a reward. The kinds share the steps of that completion and differ in their order, in
// their sound and in whom they let out.
class ReleasingObject : public NormalResourceObject
{
public:
    // One step of a completion.
    enum class Step
    {
        // The kind's own release: whom it lets out, and how it looks afterwards.
        Release,
        // The obstacle's score of cost and reward.
        Score,
        // The kind's sound.
        Sound,
        FreeNode,
        // The object leaves the map; the rest of the completion still reads its data.
        RemoveFromScene,
        Task,
        HideBar,
        RaiseDestroyed,
        RemovePin,
        // The crew's counters; no order follows, so the characters still to finish stay counted.
        ResetCrew,
    };

    // The completion steps of this kind, in order.
    [[nodiscard]] std::span<const Step> Completion() const { return m_completion; }

protected:
    ReleasingObject(std::span<const Step> completion, std::string sound)
        : m_completion(completion)
        , m_sound(std::move(sound))
    {
    }

    // Runs the whole completion in this frame.
    void Complete();
    virtual void Release() = 0;

private:
    std::span<const Step> m_completion;
    std::string m_sound;
};

}  // namespace game::objects
