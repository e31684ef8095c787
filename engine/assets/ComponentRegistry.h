#pragma once

#include "engine/core/Component.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// An enumerator by its name in a template; anything else names the accepted ones.
template <typename E, std::size_t N>
E ParseEnum(const nlohmann::json& value, const std::pair<const char*, E> (&names)[N])
{
    const std::string text = value.get<std::string>();
    std::string accepted;
    for (const auto& [name, enumerator] : names)
    {
        if (text == name)
        {
            return enumerator;
        }
        accepted += accepted.empty() ? name : fmt::format(", {}", name);
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not one of {}", text, accepted));
}

using FieldSetter = std::function<void(Component&, const nlohmann::json&)>;

// A component class templates may name: how to make one and the fields a template may set.
struct ComponentType
{
    std::string Name;
    std::function<std::unique_ptr<Component>()> Create;
    std::map<std::string, FieldSetter, std::less<>> Fields;
    // Fields every template of the type must set: a template without one fails its load.
    std::vector<std::string> Required;
};

class ComponentRegistry;

// Fluent registration of one type's fields.
template <typename T>
class ComponentTypeBuilder
{
public:
    ComponentTypeBuilder(ComponentRegistry& registry, ComponentType& type)
        : m_registry(registry)
        , m_type(type)
    {
    }

    // A public data member set straight from its JSON value.
    template <typename M>
    ComponentTypeBuilder& Field(const std::string& name, M T::*member)
    {
        m_type.Fields[name] = [member](Component& c, const nlohmann::json& value)
        { static_cast<T&>(c).*member = value.get<M>(); };
        return *this;
    }

    // A field with its own conversion.
    ComponentTypeBuilder& Field(const std::string& name, std::function<void(T&, const nlohmann::json&)> set)
    {
        m_type.Fields[name] = [set = std::move(set)](Component& c, const nlohmann::json& value)
        { set(static_cast<T&>(c), value); };
        return *this;
    }

    // Marks an already registered field as one every template must set (a value with no default).
    ComponentTypeBuilder& Required(const std::string& name)
    {
        CW_ASSERT(m_type.Fields.contains(name), "a required field must be registered first");
        m_type.Required.push_back(name);
        return *this;
    }

    // Takes over every field of an already registered base type, required ones included.
    ComponentTypeBuilder& Inherit(std::string_view baseType);

private:
    ComponentRegistry& m_registry;
    ComponentType& m_type;
};

// The closed table of component types a template may use.
class ComponentRegistry
{
public:
    template <typename T>
    ComponentTypeBuilder<T> Register(const std::string& name)
    {
        ComponentType& type = m_types[name];
        type.Name = name;
        type.Create = []() { return std::make_unique<T>(); };
        return ComponentTypeBuilder<T>(*this, type);
    }

    [[nodiscard]] const ComponentType* Find(std::string_view name) const
    {
        const auto it = m_types.find(name);
        return it == m_types.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ComponentType, std::less<>> m_types;
};

template <typename T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit(std::string_view baseType)
{
    const ComponentType* base = m_registry.Find(baseType);
    CW_ASSERT(base != nullptr, "a base type must be registered before its derived types");
    for (const auto& [name, setter] : base->Fields)
    {
        m_type.Fields.emplace(name, setter);
    }
    m_type.Required.insert(m_type.Required.end(), base->Required.begin(), base->Required.end());
    return *this;
}

}  // namespace engine
