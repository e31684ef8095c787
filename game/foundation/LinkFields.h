#pragma once

#include "engine/ui/ComponentLink.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace game::foundation
{

// Template fields that name other objects of the holder's tree by a path of names ("Fill/Glow"),
// for a component type's registration: `.Field("fillImage", Link(&BonusBar::fillImage))`.

// One link.
template <typename C, typename T>
[[nodiscard]] std::function<void(C&, const nlohmann::json&)> Link(engine::ComponentLink<T> C::*member)
{
    return [member](C& component, const nlohmann::json& value)
    { (component.*member).SetPath(value.get<std::string>()); };
}

// One link inside a member group of the component (`images.relaxModeImage`).
template <typename C, typename G, typename T>
[[nodiscard]] std::function<void(C&, const nlohmann::json&)> Link(G C::*group,
                                                                  engine::ComponentLink<T> G::*member)
{
    return [group, member](C& component, const nlohmann::json& value)
    { ((component.*group).*member).SetPath(value.get<std::string>()); };
}

// A list of links from a list of paths; the list is replaced, not added to.
template <typename C, typename T>
[[nodiscard]] std::function<void(C&, const nlohmann::json&)>
Links(std::vector<engine::ComponentLink<T>> C::*member)
{
    return [member](C& component, const nlohmann::json& value)
    {
        auto& links = component.*member;
        links.clear();
        for (const nlohmann::json& path : value)
        {
            links.emplace_back().SetPath(path.get<std::string>());
        }
    };
}

}  // namespace game::foundation
