#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

// A list of handlers called in the order they were added. Raising calls a copy of the list, so a
// handler may add or remove handlers (itself included); the same handler may be added twice.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Adds a handler; the key (any stable address, usually the subscriber) allows removal by owner.
    Id Add(Handler handler, const void* key = nullptr)
    {
        const Id id = ++m_nextId;
        m_handlers.push_back({id, key, std::move(handler)});
        return id;
    }

    void Remove(Id id)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
        {
            if (it->HandlerId == id)
            {
                m_handlers.erase(it);
                return;
            }
        }
    }

    // Removes the most recently added handler with this key, as a delegate removal does.
    void RemoveLast(const void* key)
    {
        for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it)
        {
            if (it->Key == key)
            {
                m_handlers.erase(std::next(it).base());
                return;
            }
        }
    }

    void RemoveAll(const void* key)
    {
        std::erase_if(m_handlers, [key](const Entry& e) { return e.Key == key; });
    }

    void Clear() { m_handlers.clear(); }

    [[nodiscard]] std::size_t Count() const { return m_handlers.size(); }

    void operator()(Args... args) const
    {
        const std::vector<Entry> snapshot = m_handlers;
        for (const Entry& entry : snapshot)
        {
            entry.Call(args...);
        }
    }

private:
    struct Entry
    {
        Id HandlerId;
        const void* Key;
        Handler Call;
    };

    std::vector<Entry> m_handlers;
    Id m_nextId = 0;
};

}  // namespace engine
