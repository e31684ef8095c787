#pragma once

#include "engine/anim/Tweener.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ComponentLink.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/hud/TutorialTypes.h"
#include "game/level/NeighbourServices.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::hud
{

// Moves its object's world position from `From` to `To`: the bob of a world arrow.
class TweenPosition final : public engine::Tweener
{
public:
    engine::Vec2 From;
    engine::Vec2 To;

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Loads the level's tutorial when the player starts it and keeps the two pools of arrows the
// tutorial shows: world arrows over the map, screen arrows over the interface. Arrows are hidden
// and reused, never destroyed during the level.
class TutorialManager final : public foundation::LocalSingletonBehaviour<TutorialManager>,
                              public level::ITutorialManager
{
public:
    static constexpr std::string_view TYPE_NAME = "TutorialManager";
    static constexpr std::string_view TEMPLATE_FORMAT = "Tutorial_";

    // The running tutorial, or none.
    engine::WeakRef<engine::Component> currentTutorial;
    // Template keys of the two arrows; set in the scene.
    std::string arrowTemplate;
    std::string arrowTemplateUI;
    engine::ComponentLink<engine::GameObject> arrowParent;
    engine::ComponentLink<engine::GameObject> arrowParentUI;
    std::vector<engine::WeakRef<engine::GameObject>> arrows;
    std::vector<engine::WeakRef<engine::GameObject>> arrowsUI;

    // "Tutorial_NN" for the level; no template, no tutorial.
    void LoadTutorial(int levelNumber) override;
    void LoadTutorial(const std::string& postfix);
    // Runs a tutorial object made under this manager: takes its tutorial component and launches
    // it. An object without one is reported and destroyed; the level goes on without a tutorial.
    void Adopt(engine::GameObject& instance);

    // The running tutorial, or null.
    [[nodiscard]] ITutorial* Current();

    // The first hidden arrow of the pool, or a new hidden one.
    [[nodiscard]] engine::GameObject* GetFreeArrow();
    [[nodiscard]] engine::GameObject* GetFreeArrowUI();
    void HideAllArrow();

protected:
    void DoAwake() override;
    void DoDestroy() override;

private:
    [[nodiscard]] engine::GameObject* FreeArrow(std::vector<engine::WeakRef<engine::GameObject>>& pool,
                                                const std::string& key,
                                                engine::ComponentLink<engine::GameObject>& parent);
};

}  // namespace game::hud
