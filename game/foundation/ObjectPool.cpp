/*
 * Moves template instances between two stores: a queue of free ones for each type, and one list of
 * used ones paired with their type. GetItem takes from the front of a queue, calling AddItem when
 * it is empty, and the freeing methods append to the back. The type recorded at hand-out decides
 * which queue an instance returns to, so FreeItem does not ask the caller for it.
 */
#include "game/foundation/ObjectPool.h"

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "game/foundation/VResources.h"

#include <algorithm>

namespace game::foundation
{

void ObjectPool::DoAwake()
{
    for (int type = 0; type < static_cast<int>(Templates.size()); ++type)
    {
        // Indexing the map is enough to create an empty queue for the type.
        m_freeItems[type];
    }
}

bool ObjectPool::HasTemplate(int type) const
{
    // Negative numbers never name a template.
    return type >= 0 && type < static_cast<int>(Templates.size())
           && !Templates[static_cast<std::size_t>(type)].empty();
}

void ObjectPool::AddItem(int type, engine::Transform* parent)
{
    if (!HasTemplate(type))
    {
        return;
    }
    const TemplateAsset node = VResources::Load<TemplateAsset>(Templates[static_cast<std::size_t>(type)]);
    auto* templates = world().Service<engine::TemplateLibrary>();
    // Failure is not reported to the caller; GetItem notices it because the queue is still empty
    // after the call.
    if (node == nullptr || templates == nullptr)
    {
        return;
    }
    engine::GameObject* item =
        templates->Instantiate(world(), *node, parent != nullptr ? parent : &transform());
    item->SetActive(false);
    m_freeItems[type].emplace_back(item);
}

engine::GameObject* ObjectPool::GetItem(int type, engine::Transform* parent)
{
    if (!HasTemplate(type))
    {
        return nullptr;
    }
    auto& free = m_freeItems[type];
    // An instance destroyed behind the pool's back is no longer one to hand out.
    std::erase_if(free, [](const auto& item) { return !item.alive(); });
    // The check comes after the purge, so a queue holding nothing but destroyed instances also
    // leads to a new one.
    if (free.empty())
    {
        AddItem(type, parent);
        if (free.empty())
        {
            return nullptr;
        }
    }
    engine::GameObject* item = free.front().get();
    free.pop_front();
    m_usedItems.emplace_back(item, type);
    item->SetActive(true);
    if (parent != nullptr)
    {
        item->transform().SetParent(parent, true);
    }
    return item;
}

void ObjectPool::Release(engine::GameObject& item, int type, engine::Transform* parent)
{
    item.transform().SetParent(parent != nullptr ? parent : &transform(), true);
    item.SetActive(false);
    m_freeItems[type].emplace_back(&item);
}

void ObjectPool::FreeItem(engine::GameObject* item, engine::Transform* parent)
{
    if (item == nullptr)
    {
        return;
    }
    const auto used = std::find_if(m_usedItems.begin(), m_usedItems.end(),
                                   [&](const auto& entry) { return entry.first.Is(item); });
    if (used == m_usedItems.end())
    {
        return;
    }
    // The type is copied before the erase, which invalidates the iterator.
    const int type = used->second;
    m_usedItems.erase(used);
    // A destroyed instance leaves the used list but does not join a free queue.
    if (!item->IsDestroyed())
    {
        Release(*item, type, parent);
    }
}

void ObjectPool::FreeAll(int type)
{
    // Collected first: freeing edits the list of used instances.
    std::vector<engine::GameObject*> items;
    for (const auto& [item, itemType] : m_usedItems)
    {
        if (itemType == type)
        {
            items.push_back(item.get());
        }
    }
    for (engine::GameObject* item : items)
    {
        FreeItem(item);
    }
}

void ObjectPool::FreeAll()
{
    // Taking the whole list first means the loop does not edit what it walks. The clear puts the
    // moved-from vector into a known empty state.
    const auto used = std::move(m_usedItems);
    m_usedItems.clear();
    for (const auto& [item, type] : used)
    {
        if (!item.alive())
        {
            continue;
        }
        item->SetActive(false);
        item->transform().SetParent(&transform(), true);
        m_freeItems[type].push_back(item);
    }
}

std::size_t ObjectPool::FreeCount(int type) const
{
    const auto it = m_freeItems.find(type);
    return it == m_freeItems.end() ? 0 : it->second.size();
}

}  // namespace game::foundation
