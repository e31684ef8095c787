#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/LocalSingletonBehaviour.h"
#include "game/level/BaseCharacter.h"
#include "game/level/Resource.h"

#include <span>
#include <string_view>
#include <vector>

namespace game::level
{

// The level's stock (food, stone, wood, gold, level gems and the idle marks of the two heroes) and
// its characters; answers whether a cost can be met. One per level scene. Every change goes
// through the level controller, which raises the events.
class GameResourceManager final : public foundation::LocalSingletonBehaviour<GameResourceManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "GameResourceManager";
    using ResourceList = std::vector<Resource>;

    // Captive workers freed in this level; they add to the camp's capacity.
    int UnblockedCharacters = 0;
    // Extra camp capacity while the worker bonus runs.
    int AdditionalCharacters = 0;
    engine::Ref<BaseCharacter> Jason;
    engine::Ref<BaseCharacter> Medea;
    // The workers out of the camp, kept by the camp.
    std::vector<engine::Ref<BaseCharacter>> Characters;
    // The stock: at most one entry per kind, each the stock's own record. An entry paid down to 0
    // leaves the list; a kind without an entry counts 0.
    ResourceList Resources;
    // Captive workers waiting to be freed, kept by the camp.
    std::vector<engine::Ref<BaseCharacter>> BlockedCharacters;
    // Captive workers freed and on their way to the camp, kept by the camp: each adds one to
    // `UnblockedCharacters` when it arrives.
    std::vector<engine::Ref<BaseCharacter>> FreedCharacters;

    // The sum of the counts of that kind in the list.
    [[nodiscard]] static int GetCountResource(Resource::Types type, std::span<const Resource> resources);
    // Each entry in order into the stock entry of its kind, appended when the stock has none.
    void AddResources(std::span<const Resource> resources);
    // Each entry above 0 in order out of the stock entry of its kind; an entry left at exactly 0,
    // or that held less, is removed. Kinds the stock lacks change nothing.
    void TakeResources(std::span<const Resource> resources);
    // The same kinds in the same order with negated counts.
    [[nodiscard]] static ResourceList ChangeSign(std::span<const Resource> source);
    // Sets one kind's count (appending it when missing), then the level controller's stock change.
    void SetResources(Resource::Types type, int count);
    // Per entry of `source`: its kind with the absolute difference between its count and that
    // kind's count in `dest`.
    [[nodiscard]] static ResourceList GetDeltaResource(std::span<const Resource> source,
                                                       std::span<const Resource> dest);

    // The stock covers the materials and gems, the heroes named are idle, and the camp can give the
    // workers now.
    [[nodiscard]] bool RequiredResourcesExist(std::span<const Resource> resources) const;
    // As above, but a hero only needs to exist and the workers are compared with the camp's full
    // capacity: whether the cost can ever be met with the characters the level has.
    [[nodiscard]] bool RequiredResourcesExistMaxCharacters(std::span<const Resource> resources) const;
    // Only the character terms of the check above.
    [[nodiscard]] bool RequiredCharactersExits(std::span<const Resource> resources) const;
    // The check above for one entry.
    [[nodiscard]] bool RequiredResourceExistMaxCharacters(const Resource& resource) const;

private:
    [[nodiscard]] bool MaterialsExist(std::span<const Resource> resources) const;
    // 1 when the hero exists, else 0.
    [[nodiscard]] int HeroExists(Resource::Types type) const;
    // The camp's idle workers and capacity; 0 in a level without a camp.
    [[nodiscard]] static int CampCountCharacters();
    [[nodiscard]] static int CampMaxCharacters();
};

}  // namespace game::level
