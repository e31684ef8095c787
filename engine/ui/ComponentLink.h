#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <type_traits>

namespace engine
{

// A reference to another object of the same tree that a template gives as a path of names
// ("Canvas/Fade"), or that code sets directly. The path is looked up below the holder's own
// object first, then below each of its ancestors in turn, inactive objects included, when the
// link is first read; a destroyed target reads as none, a path with no target yet as none too.
template <typename T>
class ComponentLink
{
public:
    void SetPath(std::string path)
    {
        m_path = std::move(path);
        m_target.reset();
        m_resolved = m_path.empty();
    }

    void Set(T* target)
    {
        m_target = target;
        m_resolved = true;
    }

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // The target, or null when there is none (or it is gone).
    [[nodiscard]] T* Get(const Component& holder)
    {
        if (!m_resolved)
        {
            // A path that finds nothing yet is tried again on the next read.
            T* found = Resolve(holder.gameObject());
            m_target = found;
            m_resolved = found != nullptr;
        }
        return m_target.live();
    }

private:
    [[nodiscard]] T* Resolve(const GameObject& from) const
    {
        for (const Transform* base = &from.transform(); base != nullptr; base = base->Parent())
        {
            if (const Transform* found = base->Find(m_path))
            {
                if constexpr (std::is_same_v<T, GameObject>)
                {
                    return &found->Owner();
                }
                else
                {
                    return found->Owner().template GetComponent<T>();
                }
            }
        }
        return nullptr;
    }

    std::string m_path;
    // Links run up and down one tree, so they must not hold memory.
    WeakRef<T> m_target;
    bool m_resolved = true;
};

}  // namespace engine
