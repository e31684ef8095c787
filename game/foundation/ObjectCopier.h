#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace game::foundation
{

namespace detail
{
template <typename T>
struct IsRef : std::false_type
{
};

template <typename T>
struct IsRef<engine::Ref<T>> : std::true_type
{
};

// A type whose copy is complete and independent: a value type. Pointers and handles would share
// their target with the source, and engine objects cannot be copied at all.
template <typename T>
inline constexpr bool IS_CLONEABLE =
    std::is_copy_constructible_v<
        T> && !std::is_pointer_v<T> && !std::is_member_pointer_v<T> && !IsRef<T>::value
    && !std::is_base_of_v<engine::Object, T>;
}  // namespace detail

// Deep copies of game records (cost lists, actions-table rows) that share nothing with their
// source.
class ObjectCopier
{
public:
    template <typename T>
    [[nodiscard]] static T Clone(const T& source)
    {
        static_assert(detail::IS_CLONEABLE<T>, "The type must be serializable.");
        return source;
    }

    // None gives none.
    template <typename T>
    [[nodiscard]] static std::optional<T> Clone(const std::optional<T>& source)
    {
        static_assert(detail::IS_CLONEABLE<T>, "The type must be serializable.");
        return source;
    }

    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source)
    {
        static_assert(detail::IS_CLONEABLE<std::remove_const_t<T>>, "The type must be serializable.");
        if (source == nullptr)
        {
            return nullptr;
        }
        return std::make_shared<T>(*source);
    }
};

}  // namespace game::foundation
