#pragma once

#include "game/objects/NormalResourceObject.h"

#include <string>

namespace game::objects
{

// One state of a source that comes back: the templates "<reusableObjectKey><NN>" form its chain.
// Each completion rewards the crew and puts the next state on the same node; the last state frees
// the node.
class ReusableResourceObject : public NormalResourceObject
{
public:
    // This template's number in its chain, and the chain's base name.
    int state = 1;
    std::string reusableObjectKey;

    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // Replaces this object by its next state, registered under the node and mirrored like the
    // level record; none after the last state.
    engine::GameObject* GetNextState();
};

}  // namespace game::objects
