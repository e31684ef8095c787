#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class Transform;
class World;

// One node of a loaded template, checked against the component registry.
struct TemplateNode
{
    struct ComponentData
    {
        const ComponentType* Type = nullptr;
        nlohmann::json Fields;
    };

    std::string Name;
    bool Active = true;
    Vec2 Position;
    Vec2 Scale{1.0F, 1.0F};
    float Rotation = 0.0F;
    std::vector<ComponentData> Components;
    std::vector<TemplateNode> Children;
};

// Object templates by packaged name ("Objects/bush01"). Names come from the index of packaged
// files, so text from a level file is only ever a lookup key, never a path.
class TemplateLibrary
{
public:
    TemplateLibrary(const Packaged& packaged, const ComponentRegistry& registry);

    // Adds every .json under the asset folder to the index, keyed "Folder/sub/name".
    void Index(std::string_view folder);
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] std::vector<std::string> Keys(std::string_view folder) const;

    // The checked template, or null after one error line naming the file and the fault.
    [[nodiscard]] const TemplateNode* Load(std::string_view key);

    // Parses and checks template JSON; the error names the source and the field.
    [[nodiscard]] Result<TemplateNode> Parse(const nlohmann::json& json, std::string_view source) const;

    // Makes a live copy of a template; null (and a logged error) when it is missing or bad.
    GameObject* Instantiate(World& world, std::string_view key, Transform* parent = nullptr);
    GameObject* Instantiate(World& world, const TemplateNode& node, Transform* parent = nullptr);

    // Loads "Scenes/<id>_<name>" as the scene's root object.
    void BuildScene(World& world, int sceneId, const std::string& sceneName);

private:
    void Build(World& world, const TemplateNode& node, GameObject& object);

    const Packaged& m_packaged;
    const ComponentRegistry& m_registry;
    std::map<std::string, std::filesystem::path, std::less<>> m_index;
    std::map<std::string, std::unique_ptr<TemplateNode>, std::less<>> m_cache;
};

}  // namespace engine
