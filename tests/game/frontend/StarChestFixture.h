#pragma once

#include "engine/core/GameObject.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"
#include "game/foundation/UserData.h"
#include "game/frontend/GameBonusesManager.h"
#include "game/frontend/GameBonusesProgressManager.h"
#include "game/frontend/GameBonusesUIManager.h"
#include "game/frontend/PrizeWindow.h"
#include "game/frontend/StarChest.h"
#include "tests/game/foundation/ProfileOnDisk.h"
#include "tests/game/hud/WindowFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace chest_test
{

using game::frontend::GameBonusBlock;
using game::frontend::GameBonusesManager;
using game::frontend::GameBonusesProgressManager;
using game::frontend::GameBonusesUIManager;
using game::frontend::GameBonusPanel;

// A map's canvas with the star chest placed on it and one level button with three star images,
// for a player whose chest holds `stars` from `level`.
class StarChestTest : public window_test::WindowTest
{
protected:
    static constexpr int BUTTON_LEVEL = 3;

    void PlaceChest(int stars, int level = BUTTON_LEVEL)
    {
        MakePlayer();
        game::foundation::UserData::I().SetEarnedStars(stars);
        game::foundation::UserData::I().SetBonusLastLevelPassed(level);
        GameBonusesProgressManager::I().Load();
        PlaceScene();
    }

    // The chest and the button in a fresh scene over the same profile.
    void PlaceScene()
    {
        engine::GameObject& button = world->CreateObject("LevelButton", &canvas->transform());
        button.AddComponent<engine::RectTransform>().SetAnchoredPosition({-300.0F, 0.0F});
        buttonStars.clear();
        for (int i = 0; i < 3; ++i)
        {
            engine::GameObject& star = world->CreateObject("Star" + std::to_string(i), &button.transform());
            auto& rect = star.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({30.0F, 30.0F});
            rect.SetAnchoredPosition({-40.0F + 40.0F * static_cast<float>(i), 40.0F});
            buttonStars.push_back(&star);
        }
        chest = templates.Instantiate(*world, "Objects/star_chest", &canvas->transform());
        ASSERT_NE(chest, nullptr);
        // The map answers for its own buttons: only this one level has a button here.
        Ui().levelStar = [this](int levelNumber, int starIndex) -> engine::GameObject* {
            return levelNumber == BUTTON_LEVEL ? buttonStars.at(static_cast<std::size_t>(starIndex))
                                               : nullptr;
        };
        Step(2);
    }

    void StepFor(float seconds) { Step(static_cast<int>(seconds / window_test::STEP) + 1); }

    static GameBonusesUIManager& Ui() { return GameBonusesUIManager::I(); }

    GameBonusBlock& Block() { return *Ui().bonusBlock.Get(Ui()); }

    static GameBonusPanel& Panel() { return Window<GameBonusPanel>(GameBonusPanel::WINDOW_NAME); }

    // Slots shown filled.
    int Filled() { return Block().CountActiveStars(); }

    // Past the wait after the map's fade-in, until no star is in the air.
    bool AllStarsLanded()
    {
        StepFor(GameBonusesUIManager::MAP_LOADED_DELAY + 0.05F);
        return StepUntil([this] { return world->FindObject("FlyingStar") == nullptr; }, 600);
    }

    // The player's profile as its file holds it now, read without the store.
    [[nodiscard]] std::optional<game::foundation::ProfileData> ProfileOnDisk(const std::string& name) const
    {
        return profile_test::ReadProfileFile(dataFolder, name);
    }

    engine::GameObject* chest = nullptr;
    std::vector<engine::GameObject*> buttonStars;
};

}  // namespace chest_test
