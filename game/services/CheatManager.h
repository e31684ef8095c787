#pragma once

#include "engine/core/Routine.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class Input;
}  // namespace engine

namespace game::services
{

// The tester's debug keys: with the "cheats" setting on, a key pressed in a frame calls the method
// its table names for the active scene, and P saves a screenshot. The setting is read every frame.
class CheatManager final : public foundation::GlobalSingletonBehaviour<CheatManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "CheatManager";
    // Saved in the data folder, replacing the last one.
    static constexpr const char* SCREENSHOT_FILE = "screen.png";

    // One key and, per scene id, the method it calls there.
    struct Command
    {
        std::string Key;
        std::vector<std::pair<int, std::string>> Scenes;
    };

    // In handling order.
    const std::vector<Command> CheatCommands;

    CheatManager();

    // Calls a method of the table by its name; false (logged) for a name it does not know.
    bool Call(std::string_view method);
    // The methods the keys pressed down in this frame name for the scene, in table order.
    [[nodiscard]] std::vector<std::string> MethodsFor(const engine::Input& input, int sceneId) const;

    void NextLevel();
    void BackLevel();
    void OpenLevels();
    void OpenLevelWithoutStars();
    void OpenLevelOneStart();
    void OpenLevelTwoStart();
    void OpenLevelThreeStart();
    void OpenFirstTask();
    void FillBonuses();
    void AddResources();
    void ActivateBonuses();
    void FillChest();
    void SlotsBootsPrize();
    void SlotsAxePrize();
    void SlotsShovelPrize();
    void SlotsSwordPrize();
    void SlotsHammerPrize();
    void SlotsPickaxePrize();
    void SlotsGemPrize();
    void SlotsLosePrize();

protected:
    void Update() override;

private:
    [[nodiscard]] engine::Routine CaptureScreen();
};

}  // namespace game::services
