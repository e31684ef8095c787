/*
 * Keeps a table from notification names to lists of observer references and passes posts on to
 * their objects. Posting copies the list, asks the components of each live observer's object
 * through NotificationObserver::Receive, and afterwards takes out references it found dead.
 * Handlers run inside the post call, so they may change the table in the middle of a delivery, and
 * the code therefore holds no iterator into it across handler calls.
 */
#include "game/foundation/NotificationCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/PerRun.h"

#include <algorithm>

namespace game::foundation
{

namespace
{
struct DefaultCenterTag
{
};
}  // namespace

bool NotificationObserver::Receive(const Notification& notification)
{
    const auto it = m_handlers.find(notification.name);
    if (it == m_handlers.end())
    {
        return false;
    }
    // A copy: the handler may replace itself while it runs.
    const auto handler = it->second;
    handler(notification);
    return true;
}

// Setting a name again replaces its earlier handler.
void NotificationObserver::SetNotificationHandler(std::string name,
                                                  std::function<void(const Notification&)> handler)
{
    m_handlers[std::move(name)] = std::move(handler);
}

NotificationCenter& NotificationCenter::DefaultCenter()
{
    auto& center = PerRun<DefaultCenterTag, engine::Ref<NotificationCenter>>();
    // A reference not yet set and one whose center was destroyed both take this path, so callers
    // should ask for the center again instead of keeping the returned reference.
    if (!center.alive())
    {
        engine::World& world = engine::World::Current();
        engine::GameObject& object = world.CreateObject("Default Notification Center");
        center = &object.AddComponent<NotificationCenter>();
        world.SurviveSceneLoads(object);
    }
    return *center.get();
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name)
{
    if (name.empty())
    {
        engine::log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    // The map's transparent comparison finds a string_view directly; a string is built only when
    // the name is new.
    auto it = m_notifications.find(name);
    if (it == m_notifications.end())
    {
        it = m_notifications.emplace(std::string(name), std::vector<engine::Ref<engine::Component>>{}).first;
    }
    auto& observers = it->second;
    // Without this check, a component registering twice would have its handlers run twice for each
    // post.
    const bool listed =
        std::any_of(observers.begin(), observers.end(), [&](const auto& ref) { return ref.Is(&observer); });
    if (!listed)
    {
        observers.emplace_back(&observer);
    }
}

void NotificationCenter::AddObserver(engine::Component& observer, std::string_view name, engine::Component*)
{
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component& observer, std::string_view name)
{
    const auto it = m_notifications.find(name);
    if (it == m_notifications.end())
    {
        return;
    }
    std::erase_if(it->second, [&](const auto& ref) { return ref.Is(&observer); });
    // Dropping the emptied entry makes ObserverCount return nothing for this name instead of zero.
    if (it->second.empty())
    {
        m_notifications.erase(it);
    }
}

void NotificationCenter::PostNotification(engine::Component* aSender, std::string_view aName)
{
    PostNotification(Notification(aSender, std::string(aName)));
}

void NotificationCenter::PostNotification(engine::Component* aSender, std::string_view aName, std::any aData)
{
    PostNotification(Notification(aSender, std::string(aName), std::move(aData)));
}

void NotificationCenter::PostNotification(const Notification& aNotification)
{
    if (aNotification.name.empty())
    {
        engine::log::Info("Null name sent to PostNotification.");
        return;
    }
    const auto it = m_notifications.find(aNotification.name);
    if (it == m_notifications.end())
    {
        return;
    }
    // A copy, so observers may register or unregister while it is delivered.
    const std::vector<engine::Ref<engine::Component>> observers = it->second;
    // Dead references are only collected during delivery and removed from the live table
    // afterwards, as the loop runs over a copy.
    std::vector<engine::Ref<engine::Component>> gone;
    for (const auto& observer : observers)
    {
        if (!observer.alive())
        {
            gone.push_back(observer);
            continue;
        }
        // The registered component stands for its whole object: its siblings are asked as well,
        // registered or not. If two components of one object are both registered for the name, the
        // object is visited twice and each matching handler runs twice.
        for (engine::Component* component : observer->gameObject().GetComponents<engine::Component>())
        {
            // An earlier handler may have destroyed this component.
            auto* receiver = dynamic_cast<NotificationObserver*>(component);
            if (receiver != nullptr && !component->IsDestroyed())
            {
                receiver->Receive(aNotification);
            }
        }
    }
    if (gone.empty())
    {
        return;
    }
    // The table may have changed during delivery; the name itself stays registered.
    const auto after = m_notifications.find(aNotification.name);
    // A handler may have removed the last observer and with it the entry, which would leave the
    // iterator from before the delivery invalid.
    if (after == m_notifications.end())
    {
        return;
    }
    std::erase_if(after->second,
                  [&](const auto& ref) {
                      return std::any_of(gone.begin(), gone.end(),
                                         [&](const auto& dead) { return dead.Is(ref.get()); });
                  });
}

// Zero and nothing differ: a name whose dead observers were cleared by a post stays with a count
// of zero, while one emptied by RemoveObserver is gone from the table.
std::optional<std::size_t> NotificationCenter::ObserverCount(std::string_view name) const
{
    const auto it = m_notifications.find(name);
    return it == m_notifications.end() ? std::nullopt : std::optional<std::size_t>(it->second.size());
}

}  // namespace game::foundation
