/*
 * Starts a level's tutorial and lends it arrows. A level number becomes a template name, the
 * template is instantiated under this manager, and Adopt finds the tutorial component in it and
 * launches it. The component is held by weak reference, so Current turns null once it is gone.
 * Arrows come from two pools sharing one routine, where a hidden arrow counts as free; hiding an
 * arrow is what gives it back.
 */
#include "game/hud/TutorialManager.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/ResourceManager.h"

#include <fmt/format.h>

namespace game::hud
{

void TweenPosition::SetStartToCurrentValue()
{
    From = transform().Position();
}

void TweenPosition::SetEndToCurrentValue()
{
    To = transform().Position();
}

void TweenPosition::OnUpdate(float factor, bool /*isFinished*/)
{
    // A factor of 0.25 between (0, 0) and (40, 0) gives (10, 0); a factor outside 0 to 1 is not
    // clamped here.
    transform().SetPosition(From + (To - From) * factor);
}

void TutorialManager::DoAwake()
{
    world().Provide<level::ITutorialManager>(this);
}

void TutorialManager::DoDestroy()
{
    // Another manager may have taken the service over by now, and clearing it unchecked would cut
    // that one off.
    if (world().Service<level::ITutorialManager>() == this)
    {
        world().Provide<level::ITutorialManager>(nullptr);
    }
}

void TutorialManager::LoadTutorial(int levelNumber)
{
    // Pads to at least two digits: 1 gives "01" and 12 stays "12".
    LoadTutorial(fmt::format("{:02}", levelNumber));
}

void TutorialManager::LoadTutorial(const std::string& postfix)
{
    const std::string name = std::string(TEMPLATE_FORMAT) + postfix;
    auto* library = world().Service<engine::TemplateLibrary>();
    // Most levels have no tutorial: that is no error.
    if (library == nullptr || !library->Has("Tutorials/" + foundation::ResourceManager::ToLower(name)))
    {
        return;
    }
    const engine::TemplateNode* node = foundation::ResourceManager::I().GetTutorial(name);
    if (node == nullptr)
    {
        return;
    }
    engine::GameObject* instance = library->Instantiate(world(), *node, &transform());
    if (instance != nullptr)
    {
        Adopt(*instance);
    }
}

void TutorialManager::Adopt(engine::GameObject& instance)
{
    ITutorial* tutorial = nullptr;
    engine::Component* component = nullptr;
    for (const auto& candidate : instance.Components())
    {
        if (auto* found = dynamic_cast<ITutorial*>(candidate.get()))
        {
            tutorial = found;
            component = candidate.get();
            break;
        }
    }
    if (tutorial == nullptr)
    {
        engine::log::Error("currentTutorial: \"{}\" holds no tutorial", instance.Name());
        world().Destroy(instance);
        return;
    }
    // Set before Launch, so that Current already answers while the tutorial is starting.
    currentTutorial = component;
    tutorial->Launch();
}

ITutorial* TutorialManager::Current()
{
    // ITutorial is not a Component, so the live component is cast across to it; a dead reference
    // gives null.
    return dynamic_cast<ITutorial*>(currentTutorial.live());
}

engine::GameObject* TutorialManager::FreeArrow(std::vector<engine::WeakRef<engine::GameObject>>& pool,
                                               const std::string& key,
                                               engine::ComponentLink<engine::GameObject>& parent)
{
    // Nothing marks an arrow as taken except being active: a caller that does not activate it gets
    // the same one again on the next request. Arrows whose object has gone are skipped.
    for (const auto& arrow : pool)
    {
        if (engine::GameObject* live = arrow.live(); live != nullptr && !live->ActiveSelf())
        {
            return live;
        }
    }
    auto* library = world().Service<engine::TemplateLibrary>();
    engine::GameObject* holder = parent.Get(*this);
    engine::GameObject* arrow =
        library != nullptr
            ? library->Instantiate(world(), key, holder != nullptr ? &holder->transform() : &transform())
            : nullptr;
    if (arrow == nullptr)
    {
        engine::log::Error("Tutorial arrow \"{}\" cannot be made", key);
        return nullptr;
    }
    arrow->SetActive(false);
    pool.emplace_back(arrow);
    return arrow;
}

engine::GameObject* TutorialManager::GetFreeArrow()
{
    return FreeArrow(arrows, arrowTemplate, arrowParent);
}

engine::GameObject* TutorialManager::GetFreeArrowUI()
{
    return FreeArrow(arrowsUI, arrowTemplateUI, arrowParentUI);
}

void TutorialManager::HideAllArrow()
{
    for (auto* pool : {&arrows, &arrowsUI})
    {
        for (const auto& arrow : *pool)
        {
            if (engine::GameObject* live = arrow.live())
            {
                live->SetActive(false);
            }
        }
    }
}

}  // namespace game::hud
