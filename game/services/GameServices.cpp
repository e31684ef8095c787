/*
 * Steps a small start-up state machine whose Initialize call only marks the start and whose next
 * Tick decides success or failure.
 */
#include "game/services/GameServices.h"

#include "game/foundation/PerRun.h"

namespace game::services
{

namespace
{
struct GameServicesTag;
}  // namespace

GameServices& GameServices::I()
{
    return foundation::PerRun<GameServicesTag, GameServices>();
}

void GameServices::Initialize()
{
    // A failed start can be asked for again.
    if (m_state == State::Uninitialized || m_state == State::Failed)
    {
        m_state = State::Initializing;
    }
}

void GameServices::Tick()
{
    if (m_state == State::Initializing)
    {
        m_state = FailInitialization ? State::Failed : State::Initialized;
    }
}

bool GameServices::SignInAnonymously()
{
    if (m_state != State::Initialized || FailSignIn)
    {
        return false;
    }
    // An id that is already set is kept.
    if (SignedInPlayerId.empty())
    {
        SignedInPlayerId = "anonymous";
    }
    return true;
}

}  // namespace game::services
