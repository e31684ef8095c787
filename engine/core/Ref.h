#pragma once

#include "engine/core/Assert.h"

#include <memory>
#include <type_traits>

namespace engine
{

// Shared between an engine object and the references to it. `Destroyed` turns true at once when
// the object is destroyed; the object's memory is released only when no reference holds this.
struct Life
{
    bool Destroyed = false;
};

// Base of everything a Ref can point at (game objects and components).
class Object
{
public:
    Object()
        : m_life(std::make_shared<Life>())
    {
    }

    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] bool IsDestroyed() const { return m_life->Destroyed; }

    [[nodiscard]] const std::shared_ptr<Life>& LifeHandle() const { return m_life; }

    // True while only the object itself holds its life, i.e. no Ref points at it.
    [[nodiscard]] bool Unreferenced() const { return m_life.use_count() == 1; }

protected:
    void MarkDestroyed() { m_life->Destroyed = true; }

private:
    std::shared_ptr<Life> m_life;
};

namespace detail
{
template <typename U>
const Object* AsObject(const U* p)
{
    if constexpr (std::is_base_of_v<Object, U>)
    {
        return p;
    }
    else
    {
        return dynamic_cast<const Object*>(p);
    }
}
}  // namespace detail

template <typename T>
class WeakRef;

// A handle to an engine object. `alive()` is false once the object is destroyed, and a destroyed
// reference tests like none; the memory stays readable while the handle exists, so code may still
// read a destroyed object's fields.
template <typename T>
class Ref
{
public:
    Ref() = default;

    Ref(std::nullptr_t)  // NOLINT(google-explicit-constructor): "none" converts freely
    {
    }

    Ref(T* object)  // NOLINT(google-explicit-constructor): references are taken from live objects
        : m_ptr(object)
    {
        if (object != nullptr)
        {
            m_life = detail::AsObject(object)->LifeHandle();
        }
    }

    template <typename U>

    requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor): upcasts are implicit
        : m_ptr(other.m_ptr)
        , m_life(other.m_life)
    {
    }

    // Holds the object of a non-retaining reference from now on; empty when it is no longer alive.
    template <typename U>

    requires std::is_convertible_v<U*, T*>
    Ref(const WeakRef<U>& other)  // NOLINT(google-explicit-constructor): as a Ref from a live object
        : Ref(other.live())
    {
    }

    [[nodiscard]] bool alive() const { return m_life != nullptr && !m_life->Destroyed; }

    explicit operator bool() const { return alive(); }

    // The object, live or destroyed; asserts only when the handle is empty.
    [[nodiscard]] T* get() const
    {
        CW_ASSERT(m_life != nullptr, "dereferencing an empty Ref");
        return m_ptr;
    }

    // The object when alive, otherwise nullptr.
    [[nodiscard]] T* live() const { return alive() ? m_ptr : nullptr; }

    T* operator->() const { return get(); }

    T& operator*() const { return *get(); }

    [[nodiscard]] bool empty() const { return m_life == nullptr; }

    void reset()
    {
        m_ptr = nullptr;
        m_life.reset();
    }

    // Same object, whether alive or not.
    [[nodiscard]] bool Is(const T* object) const { return m_life != nullptr && m_ptr == object; }

    template <typename U>
    [[nodiscard]] Ref<U> As() const
    {
        if (m_life == nullptr)
        {
            return {};
        }
        Ref<U> result;
        result.m_ptr = dynamic_cast<U*>(m_ptr);
        if (result.m_ptr != nullptr)
        {
            result.m_life = m_life;
        }
        return result;
    }

    // A destroyed reference compares equal to none, as "X is none" reads in the game rules.
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b)
    {
        if (!a.alive() || !b.alive())
        {
            return a.alive() == b.alive();
        }
        return static_cast<const void*>(detail::AsObject(a.m_ptr))
               == static_cast<const void*>(detail::AsObject(b.m_ptr));
    }

private:
    template <typename U>
    friend class Ref;
    template <typename U>
    friend class WeakRef;

    T* m_ptr = nullptr;
    std::shared_ptr<const Life> m_life;
};

// A reference that does not keep the object's memory. Links that could form a loop of held memory
// use it: links inside one object tree and objects that point at each other, so a destroyed tree
// is freed at the end of its frame. It reads as none from the moment the object is destroyed and
// never reaches memory that was freed; code that must read a destroyed object's fields takes a
// `Ref` instead.
template <typename T>
class WeakRef
{
public:
    WeakRef() = default;

    WeakRef(std::nullptr_t)  // NOLINT(google-explicit-constructor): "none" converts freely
    {
    }

    WeakRef(T* object)  // NOLINT(google-explicit-constructor): references are taken from live objects
        : m_ptr(object)
    {
        if (object != nullptr)
        {
            m_life = detail::AsObject(object)->LifeHandle();
        }
    }

    // A link taken from a Ref holds nothing, so the conversion is implicit like an upcast.
    template <typename U>

    requires std::is_convertible_v<U*, T*>
    // NOLINTNEXTLINE(google-explicit-constructor)
    WeakRef(const Ref<U>& other)
        : m_ptr(other.m_ptr)
        , m_life(other.m_life)
    {
    }

    template <typename U>

    requires std::is_convertible_v<U*, T*>
    WeakRef(const WeakRef<U>& other)  // NOLINT(google-explicit-constructor): upcasts are implicit
        : m_ptr(other.m_ptr)
        , m_life(other.m_life)
    {
    }

    // The object is freed only once destroyed, so a live one is never freed memory.
    [[nodiscard]] bool alive() const
    {
        const std::shared_ptr<const Life> life = m_life.lock();
        return life != nullptr && !life->Destroyed;
    }

    explicit operator bool() const { return alive(); }

    // The object when alive, otherwise nullptr.
    [[nodiscard]] T* live() const { return alive() ? m_ptr : nullptr; }

    // The live object; asserts when it is none.
    [[nodiscard]] T* get() const
    {
        CW_ASSERT(alive(), "dereferencing a WeakRef to an object that is gone");
        return m_ptr;
    }

    T* operator->() const { return get(); }

    T& operator*() const { return *get(); }

    void reset()
    {
        m_ptr = nullptr;
        m_life.reset();
    }

    // Same object while its memory exists (a freed object's address may be taken again).
    [[nodiscard]] bool Is(const T* object) const { return !m_life.expired() && m_ptr == object; }

    friend bool operator==(const WeakRef& a, std::nullptr_t) { return !a.alive(); }

private:
    template <typename U>
    friend class WeakRef;

    T* m_ptr = nullptr;
    std::weak_ptr<const Life> m_life;
};

}  // namespace engine
