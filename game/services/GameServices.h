#pragma once

#include <string>

namespace game::services
{

// The game-services platform on this machine: initialisation completes on the frame after it is
// asked for (or fails when told to), and the player is signed out unless a player id is given.
class GameServices
{
public:
    enum class State
    {
        Uninitialized,
        Initializing,
        Initialized,
        Failed
    };

    // The services of the running world.
    [[nodiscard]] static GameServices& I();

    // Set before the start to make the initialisation fail.
    bool FailInitialization = false;
    // Set to sign a player in.
    std::string SignedInPlayerId;
    // Set to make the anonymous sign-in fail.
    bool FailSignIn = false;

    [[nodiscard]] State GetState() const { return m_state; }

    [[nodiscard]] bool IsSignedIn() const { return !SignedInPlayerId.empty(); }

    // Starts the initialisation unless it runs or ran.
    void Initialize();
    // Finishes a running initialisation; called once a frame by whoever waits for it.
    void Tick();
    // Signs in a player without an account under an id made for this run; needs the services
    // initialised. False when refused.
    [[nodiscard]] bool SignInAnonymously();

private:
    State m_state = State::Uninitialized;
};

}  // namespace game::services
