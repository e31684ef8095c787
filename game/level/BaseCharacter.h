#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/level/Resource.h"

#include <vector>

namespace game::objects
{
class BaseInObject;
}  // namespace game::objects

namespace game::level
{

// A worker, Jason or Medea: the only things that move on a level. This holds what the stock, the
// camp's counts and the map objects' route checks read of a character.
// TODO: the walk-work-return cycle, facing, animator and load icon come with the characters issue.
class BaseCharacter : public engine::Component
{
public:
    enum class Types
    {
        Worker = 0,
        Jaison = 1,
        Medea = 2,
    };

    enum class Stages
    {
        Ready = 0,
        InWay = 1,
        Working = 2,
        Returning = 3,
        Free = 4,
        FreeReady = 5,
    };

    // The work animation a map object asks for.
    enum class ActionStages
    {
        Mine = 0,
        Build = 1,
        Dig = 2,
        Cut = 3,
        Attack = 4,
    };

    Types Type = Types::Worker;
    // The load carried home.
    std::vector<Resource> Backpack;
    // The camp for workers, the hero's home object for Jason and Medea.
    engine::Ref<objects::BaseInObject> Home;
    // Raised after every stage change.
    engine::Event<BaseCharacter&> OnStageChandeg;

    [[nodiscard]] virtual Stages Stage() const { return stage; }

    // TODO: the setter also drives the animator and has the camp redraw its heads (characters issue).
    virtual void SetStage(Stages value)
    {
        stage = value;
        OnStageChandeg(*this);
    }

private:
    Stages stage = Stages::Ready;
};

}  // namespace game::level
