#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::foundation
{

// One by-name message: who posted it, its name and an optional payload.
struct Notification
{
    Notification(engine::Component* aSender, std::string aName, std::any aData = {})
        : sender(aSender)
        , name(std::move(aName))
        , data(std::move(aData))
    {
    }

    engine::Ref<engine::Component> sender;
    std::string name;
    std::any data;
};

// Mixed into a component that answers notifications: one handler per notification name stands
// for the observer's method of that name.
class NotificationObserver
{
public:
    NotificationObserver() = default;
    virtual ~NotificationObserver() = default;
    NotificationObserver(const NotificationObserver&) = delete;
    NotificationObserver& operator=(const NotificationObserver&) = delete;

    // Runs the handler of the notification's name; false when this component has none.
    bool Receive(const Notification& notification);

protected:
    void SetNotificationHandler(std::string name, std::function<void(const Notification&)> handler);

private:
    std::map<std::string, std::function<void(const Notification&)>, std::less<>> m_handlers;
};

// Delivers notifications by name to the components registered for that name, synchronously and
// in registration order. One application-wide center is made on first use and survives scene
// loads; observers of an ended scene are dropped when their name is next posted.
class NotificationCenter final : public engine::Component
{
public:
    // The application-wide center, made (again, after its destruction) when missing.
    [[nodiscard]] static NotificationCenter& DefaultCenter();

    // Registers once per name; an empty name is refused with a log line.
    void AddObserver(engine::Component& observer, std::string_view name);
    // `sender` has no effect.
    void AddObserver(engine::Component& observer, std::string_view name, engine::Component* sender);
    void RemoveObserver(engine::Component& observer, std::string_view name);

    void PostNotification(engine::Component* aSender, std::string_view aName);
    void PostNotification(engine::Component* aSender, std::string_view aName, std::any aData);
    // Calls the handler of the notification's name on every component of each live observer's
    // object; objects without one are skipped silently.
    void PostNotification(const Notification& aNotification);

    // How many observers are listed under a name (destroyed ones until the name is posted);
    // nothing when the name is not in the table.
    [[nodiscard]] std::optional<std::size_t> ObserverCount(std::string_view name) const;

private:
    std::map<std::string, std::vector<engine::Ref<engine::Component>>, std::less<>> m_notifications;
};

}  // namespace game::foundation
