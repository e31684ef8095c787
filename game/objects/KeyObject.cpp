/*
 * Adds the gate to the pick-up of a plain source. `JoinLevel` stores the gate's id, and
 * `DelayInit` turns it into a reference once the level is initialised. In `Use` the crew gathers,
 * its last character runs the base's pick-up, and the gate is then told to open from the key's
 * place.
 */
#include "game/objects/KeyObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/GameManager.h"
#include "game/objects/GateObject.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
using level::GameManager;
namespace steps = work_steps;

constexpr int SCORE_PER_UNIT = 10;
}  // namespace

void KeyObject::Start()
{
    NormalResourceObject::Start();
    StartRoutine(DelayInit());
}

engine::Routine KeyObject::DelayInit()
{
    while (!GameManager::I().inited)
    {
        co_await engine::NextFrame();
    }
    const GameManager::ObjectRef linked = GameManager::I().GetObject(GateID);
    // An unknown id and an object that is not a gate both end up as an empty reference.
    Gate = dynamic_cast<GateObject*>(linked.live());
    if (Gate.empty())
    {
        // The key still gives its reward; only the flight and the opening are left out.
        engine::log::Error("Key \"{}\": its gate \"{}\" is no gate of this level", Name(), GateID);
    }
}

engine::Routine KeyObject::Use(ResourcesCallback callback)
{
    WaitingWorkers += 1;
    while (WaitingWorkers < CountCharacters())
    {
        co_await engine::NextFrame();
    }
    // From a count of 3 the characters read 3, 2 and 1 here, so the first two leave and the third
    // completes the pick-up.
    const int before = CountStages;
    CountStages -= 1;
    if (before >= 2)
    {
        co_return;
    }
    PlayOnEndUse();
    // Cost and reward both count: 2 units paid and 3 gained give 50, apart from the score the
    // base's `Use` adds.
    steps::AddScores(transform().Position(),
                     SCORE_PER_UNIT * (steps::Units(RequiredResources) + steps::Units(Resources)));
    // Read before the base's `Use`, which takes the key out of the scene; the flight starts from
    // this point.
    const engine::Vec2 from = transform().Position();
    // The source's own work: the timer, the reward, the node freed and the key taken off the map.
    co_await NormalResourceObject::Use(std::move(callback));
    if (GateObject* gate = Gate.live())
    {
        gate->DoOpen(from, keyPrefab);
    }
    WaitingWorkers = 0;
    SendedCharacters.clear();
    CountStages = CountCharacters();
}

void KeyObject::JoinLevel(level::GameManager& /*manager*/, const level::LevelEntry& entry)
{
    GateID = level::GameManager::JoinedGate(LayerObject, entry.Id, entry.LevelNumber);
}

std::optional<std::string> KeyObject::MisjoinedGate(const level::GameManager& manager) const
{
    // Looks the id up afresh instead of reading `Gate`, which is still empty before `DelayInit`
    // has run.
    if (dynamic_cast<const GateObject*>(manager.GetObject(GateID).live()) != nullptr)
    {
        return std::nullopt;
    }
    return GateID;
}

}  // namespace game::objects
