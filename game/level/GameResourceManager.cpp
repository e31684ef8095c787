/*
 * Keeps a list of counts per kind and compares costs with it. AddResources, TakeResources and
 * SetResources change the record that Entry finds, while the checks read through GetCountResource,
 * which sums a list. Both full checks compare materials with the stock, but heroes and workers
 * either with what is idle now or with what the level has in total. TakeResources does not refuse
 * a payment it cannot cover, so a check has to come before it.
 */
#include "game/level/GameResourceManager.h"

#include "game/level/GameManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace game::level
{

namespace
{
using Types = Resource::Types;

// The kinds paid from the stock, in the order the checks compare them.
constexpr std::array<Types, 5> MATERIALS{Types::Food, Types::Wood, Types::Stone, Types::Gold, Types::Gem};

// The pointer leads into the vector, so it holds only until the list next grows or erases; callers
// look it up again for each entry.
Resource* Entry(std::vector<Resource>& stock, Types type)
{
    const auto it =
        std::find_if(stock.begin(), stock.end(), [type](const Resource& r) { return r.Type == type; });
    return it == stock.end() ? nullptr : &*it;
}
}  // namespace

// Summing lets a cost name a kind twice: Wood 3 and Wood 4 together ask for 7. A kind that is not
// listed gives 0.
int GameResourceManager::GetCountResource(Types type, std::span<const Resource> resources)
{
    int sum = 0;
    for (const Resource& resource : resources)
    {
        if (resource.Type == type)
        {
            sum += resource.Count;
        }
    }
    return sum;
}

void GameResourceManager::AddResources(std::span<const Resource> resources)
{
    for (const Resource& resource : resources)
    {
        // A negative count lowers the entry but, unlike TakeResources, leaves it listed even at 0
        // or below.
        if (Resource* entry = Entry(Resources, resource.Type))
        {
            entry->Count += resource.Count;
        }
        else
        {
            Resources.emplace_back(resource.Type, resource.Count);
        }
    }
}

void GameResourceManager::TakeResources(std::span<const Resource> resources)
{
    for (const Resource& resource : resources)
    {
        // Taking a negative count would raise the stock.
        if (resource.Count <= 0)
        {
            continue;
        }
        Resource* entry = Entry(Resources, resource.Type);
        if (entry == nullptr)
        {
            continue;
        }
        // A payment larger than the stock empties the entry; the queue checks before it pays.
        entry->Count -= resource.Count;
        if (entry->Count <= 0)
        {
            // Matching by address drops just this record. With Wood 5 and a payment of 8 the count
            // falls to -3 and the entry goes, so no debt is carried.
            std::erase_if(Resources, [entry](const Resource& r) { return &r == entry; });
        }
    }
}

GameResourceManager::ResourceList GameResourceManager::ChangeSign(std::span<const Resource> source)
{
    ResourceList negated;
    negated.reserve(source.size());
    for (const Resource& resource : source)
    {
        negated.emplace_back(resource.Type, -resource.Count);
    }
    return negated;
}

// A count of 0 stays listed, which GetCountResource reads the same as a missing entry.
void GameResourceManager::SetResources(Types type, int count)
{
    if (Resource* entry = Entry(Resources, type))
    {
        entry->Count = count;
    }
    else
    {
        Resources.emplace_back(type, count);
    }
    GameManager::I().DoResourcesChanged(false);
}

GameResourceManager::ResourceList GameResourceManager::GetDeltaResource(std::span<const Resource> source,
                                                                        std::span<const Resource> dest)
{
    ResourceList delta;
    delta.reserve(source.size());
    for (const Resource& resource : source)
    {
        // Source Wood 5 against dest Wood 8 gives 3. Kinds found only in `dest` are left out.
        delta.emplace_back(resource.Type, std::abs(resource.Count - GetCountResource(resource.Type, dest)));
    }
    return delta;
}

bool GameResourceManager::MaterialsExist(std::span<const Resource> resources) const
{
    return std::all_of(MATERIALS.begin(), MATERIALS.end(),
                       [&](Types type)
                       { return GetCountResource(type, Resources) >= GetCountResource(type, resources); });
}

int GameResourceManager::HeroExists(Types type) const
{
    // Any kind other than Jaison reads the Medea reference, so callers pass just these two.
    const engine::Ref<BaseCharacter>& hero = type == Types::Jaison ? Jason : Medea;
    return hero.alive() ? 1 : 0;
}

int GameResourceManager::CampCountCharacters()
{
    const ICamp* camp = GameManager::I().Camp();
    // With no camp, 0 still meets a cost without workers and fails one that asks for any.
    return camp != nullptr ? camp->CountCharacters() : 0;
}

int GameResourceManager::CampMaxCharacters()
{
    const ICamp* camp = GameManager::I().Camp();
    return camp != nullptr ? camp->MaxCharacters() : 0;
}

// Heroes count through their stock entries here, so a hero who is alive but has no entry fails a
// cost that RequiredCharactersExits would accept.
bool GameResourceManager::RequiredResourcesExist(std::span<const Resource> resources) const
{
    return MaterialsExist(resources)
           && GetCountResource(Types::Jaison, Resources) >= GetCountResource(Types::Jaison, resources)
           && GetCountResource(Types::Medea, Resources) >= GetCountResource(Types::Medea, resources)
           && CampCountCharacters() >= GetCountResource(Types::Worker, resources);
}

bool GameResourceManager::RequiredResourcesExistMaxCharacters(std::span<const Resource> resources) const
{
    return MaterialsExist(resources) && RequiredCharactersExits(resources);
}

bool GameResourceManager::RequiredCharactersExits(std::span<const Resource> resources) const
{
    return HeroExists(Types::Jaison) >= GetCountResource(Types::Jaison, resources)
           && HeroExists(Types::Medea) >= GetCountResource(Types::Medea, resources)
           && CampMaxCharacters() >= GetCountResource(Types::Worker, resources);
}

bool GameResourceManager::RequiredResourceExistMaxCharacters(const Resource& resource) const
{
    switch (resource.Type)
    {
        case Types::Jaison:
        case Types::Medea:
            return HeroExists(resource.Type) >= resource.Count;
        case Types::Worker:
            return CampMaxCharacters() >= resource.Count;
        // Kinds other than heroes and workers are paid from the stock, so their limit is what it
        // holds now.
        default:
            return GetCountResource(resource.Type, Resources) >= resource.Count;
    }
}

}  // namespace game::level
