#pragma once

#include "game/objects/BaseResourceObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game::objects
{

// The plain resource source that a crew works once for its reward (a tree, a bush of food, stone,
// gold), and the base of obstacles and of most other kinds. The whole crew waits for its last
// member, works the duration, and the last to finish carries the reward home while the object
// leaves the map.
class NormalResourceObject : public BaseResourceObject
{
public:
    // The slot-machine tool that speeds the work on it.
    enum class ObjectResourceType : std::int32_t
    {
        None = 0,
        Wood = 1,
        Hole = 2,
        Stone = 3,
    };

    // An obstacle adds its cost to its score and counts for the obstacle trophy.
    bool IsObstacle = false;
    // The template child whose particles trail the object while it flies as a production drop.
    std::string effectTrace;
    ObjectResourceType resourceType = ObjectResourceType::None;

    // Its own list for the removal event, which it raises itself.
    engine::Event<level::NodePtr> OnDestroyed;

    void SubscribeOnDestroyed(NodeHandler handler, const void* key) override
    {
        OnDestroyed.Add(std::move(handler), key);
    }

    void UnsubscribeOnDestroyed(const void* key) override { OnDestroyed.RemoveLast(key); }

    // Work time this frame, times the multiplier of the tool `resourceType` selects.
    [[nodiscard]] float DeltaTimeWork() const override;
    // Starts the fetch of cost, reward and duration from the actions table; returns at once.
    void GetAction();
    [[nodiscard]] engine::Routine Use(ResourcesCallback callback) override;
    // The list without its gem entries; the gems go to the stock while the level was never
    // finished, else they are dropped.
    ResourceList& CheckGemInResources(ResourceList& resources);
    // The tooltip's title key: "title" and every part of the key after the first ("title_take_food").
    [[nodiscard]] static std::string TitleKey(const std::string& keyAction);
    // On: the trail starts afresh with its child effects; off: it stops emitting.
    void SetActiveTrace(bool value);

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;

    // Its reward holds the resource.
    [[nodiscard]] bool YieldsResource(level::Resource::Types type) const override;

    // The fetch has brought the row.
    [[nodiscard]] bool ActionFetched() const { return actionFetched; }

protected:
    void Awake() override;
    // The data checks that need the level object (its record and node are set by now).
    void Start() override;

    // The task hint pin over the object goes.
    void DisableTaskPin();
    // The work bar, shown while a work longer than a second ran, goes.
    void HideWorkBar();

private:
    [[nodiscard]] engine::Routine FetchAction();
    bool actionFetched = false;
};

}  // namespace game::objects
