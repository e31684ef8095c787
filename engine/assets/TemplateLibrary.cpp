/*
 * Finds JSON object templates on disk, checks them against the component registry and builds live
 * objects from them. Index fills a map from key to file, Load parses a file on first use and
 * caches the outcome, and Instantiate walks the checked tree to create objects in a world.
 * Checking is done entirely while parsing, so building applies fields without testing them again.
 * Index has to run before a key can be loaded.
 */
#include "engine/assets/TemplateLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace engine
{

// Both arguments are kept as references, so they must outlive the library.
TemplateLibrary::TemplateLibrary(const Packaged& packaged, const ComponentRegistry& registry)
    : m_packaged(packaged)
    , m_registry(registry)
{
}

// Can be called for several folders; a key found again takes the newer path. Templates already
// loaded stay in the cache and are not read again.
void TemplateLibrary::Index(std::string_view folder)
{
    const auto root = m_packaged.AssetPath(folder);
    std::error_code error;
    if (!root || !std::filesystem::is_directory(*root, error))
    {
        return;
    }
    // The error_code forms keep the walk from throwing on filesystem errors; a failed step ends
    // it, and the entries found so far stay indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(*root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
        {
            continue;
        }
        // The key is taken relative to the asset root, not to the folder given, so
        // Objects/bush01.json under that root becomes "Objects/bush01". generic_string keeps
        // forward slashes on every platform.
        std::filesystem::path relative = std::filesystem::relative(it->path(), m_packaged.AssetRoot(), error);
        relative.replace_extension();
        m_index[relative.generic_string()] = it->path();
    }
}

bool TemplateLibrary::Has(std::string_view key) const
{
    return m_index.find(key) != m_index.end();
}

std::vector<std::string> TemplateLibrary::Keys(std::string_view folder) const
{
    std::vector<std::string> keys;
    // The added slash keeps "Objects" from matching keys such as "ObjectsOld/tree". The map is
    // ordered, so the result comes out sorted.
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [key, path] : m_index)
    {
        if (key.starts_with(prefix))
        {
            keys.push_back(key);
        }
    }
    return keys;
}

namespace
{
// Fills the node from one JSON object and calls itself for each child, stopping at the first
// failure. The node may be half filled by then, so callers drop it. The where text grows with
// depth: source "a.json", node "Menu" and child "Button" give "a.json/Menu/Button" in messages.
Result<void> ParseNode(const nlohmann::json& json,
                       const ComponentRegistry& registry,
                       const std::string& where,
                       TemplateNode& node)
{
    if (!json.is_object())
    {
        return Result<void>::Failure(fmt::format("{}: an object node must be a JSON object", where));
    }
    // Simple fields are read in a first pass over all keys, so the name is known before components
    // and children need it for their messages. Absent fields keep the defaults of TemplateNode.
    for (const auto& [key, value] : json.items())
    {
        try
        {
            if (key == "name")
            {
                node.Name = value.get<std::string>();
            }
            else if (key == "active")
            {
                node.Active = value.get<bool>();
            }
            else if (key == "position")
            {
                node.Position = value.get<Vec2>();
            }
            else if (key == "scale")
            {
                node.Scale = value.get<Vec2>();
            }
            else if (key == "rotation")
            {
                node.Rotation = value.get<float>();
            }
            else if (key != "components" && key != "children")
            {
                // An unknown key is an error, so a misspelled field is reported rather than
                // silently left at its default.
                return Result<void>::Failure(fmt::format("{}: unknown field \"{}\"", where, key));
            }
        }
        catch (const nlohmann::json::exception& e)
        {
            return Result<void>::Failure(fmt::format("{}: field \"{}\": {}", where, key, e.what()));
        }
    }
    const std::string here = where + "/" + node.Name;
    if (const auto it = json.find("components"); it != json.end())
    {
        if (!it->is_array())
        {
            return Result<void>::Failure(fmt::format("{}: \"components\" must be an array", here));
        }
        for (const auto& componentJson : *it)
        {
            // On a value that is not an object, find returns end, so the lookup is harmless before
            // the is_object test.
            const auto typeIt = componentJson.find("type");
            if (!componentJson.is_object() || typeIt == componentJson.end() || !typeIt->is_string())
            {
                return Result<void>::Failure(fmt::format("{}: a component needs a \"type\" text", here));
            }
            const std::string typeName = typeIt->get<std::string>();
            const ComponentType* type = registry.Find(typeName);
            if (type == nullptr)
            {
                return Result<void>::Failure(
                    fmt::format("{}: unknown component type \"{}\"", here, typeName));
            }
            // The fields are tried on a scratch instance so a wrong value fails at load time.
            auto scratch = type->Create();
            // Holds the fields without "type", because Build looks up each stored name among the
            // setters and "type" is handled apart from them.
            nlohmann::json fields = nlohmann::json::object();
            for (const auto& [field, value] : componentJson.items())
            {
                if (field == "type")
                {
                    continue;
                }
                const auto setter = type->Fields.find(field);
                if (setter == type->Fields.end())
                {
                    return Result<void>::Failure(
                        fmt::format("{}: {} has no field \"{}\"", here, typeName, field));
                }
                try
                {
                    setter->second(*scratch, value);
                }
                catch (const std::exception& e)
                {
                    return Result<void>::Failure(
                        fmt::format("{}: {}.{}: {}", here, typeName, field, e.what()));
                }
                fields[field] = value;
            }
            // Only presence is tested here; the values have already gone through their setters
            // above.
            for (const std::string& required : type->Required)
            {
                if (!fields.contains(required))
                {
                    return Result<void>::Failure(
                        fmt::format("{}: {} needs the field \"{}\"", here, typeName, required));
                }
            }
            // The node stores the registry's own ComponentType pointer, so that entry must stay in
            // place as long as the template is in use.
            node.Components.push_back({type, std::move(fields)});
        }
    }
    if (const auto it = json.find("children"); it != json.end())
    {
        if (!it->is_array())
        {
            return Result<void>::Failure(fmt::format("{}: \"children\" must be an array", here));
        }
        for (const auto& childJson : *it)
        {
            TemplateNode child;
            if (auto parsed = ParseNode(childJson, registry, here, child); !parsed.Ok())
            {
                return parsed;
            }
            node.Children.push_back(std::move(child));
        }
    }
    return Result<void>::Success();
}
}  // namespace

Result<TemplateNode> TemplateLibrary::Parse(const nlohmann::json& json, std::string_view source) const
{
    TemplateNode node;
    if (auto parsed = ParseNode(json, m_registry, std::string(source), node); !parsed.Ok())
    {
        return Result<TemplateNode>::Failure(parsed.Error());
    }
    return Result<TemplateNode>::Success(std::move(node));
}

// Returns a pointer owned by the cache; it stays valid while the library lives, since entries are
// not removed or replaced. A key missing from the index is not cached, so it is logged on each
// call and can still succeed after a later Index.
const TemplateNode* TemplateLibrary::Load(std::string_view key)
{
    if (const auto cached = m_cache.find(key); cached != m_cache.end())
    {
        return cached->second.get();
    }
    const auto indexed = m_index.find(key);
    if (indexed == m_index.end())
    {
        log::Error("Template \"{}\" not found", key);
        return nullptr;
    }
    const std::string file = indexed->second.generic_string();
    std::unique_ptr<TemplateNode> loaded;
    const auto text = ReadWholeFile(indexed->second);
    if (!text)
    {
        log::Error("{}: cannot be read", file);
    }
    else
    {
        // The false argument turns off parse exceptions; bad text gives a discarded value instead,
        // tested next.
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded())
        {
            log::Error("{}: not valid JSON", file);
        }
        else if (auto node = Parse(json, file); node.Ok())
        {
            if (node.Get().Name.empty())
            {
                // Only the root gets a name from its key, so "Objects/bush01" becomes "bush01".
                // Unnamed children keep an empty name.
                node.Get().Name = std::filesystem::path(std::string(key)).filename().string();
            }
            loaded = std::make_unique<TemplateNode>(std::move(node.Get()));
        }
        else
        {
            log::Error("{}", node.Error());
        }
    }
    // A bad template is remembered as bad so its error is logged once.
    const TemplateNode* result = loaded.get();
    m_cache.emplace(std::string(key), std::move(loaded));
    return result;
}

// Recursive step that must run between BeginBuild and EndBuild, as Instantiate arranges. It sets
// the transform, then adds components, then creates children depth first, and turns the object
// inactive last.
void TemplateLibrary::Build(World& world, const TemplateNode& node, GameObject& object)
{
    object.transform().LocalPosition = node.Position;
    object.transform().LocalScale = node.Scale;
    object.transform().LocalRotation = node.Rotation;
    for (const auto& data : node.Components)
    {
        auto component = data.Type->Create();
        for (const auto& [field, value] : data.Fields.items())
        {
            // The lookup result is used unchecked: ParseNode accepted only names found in Fields.
            // A node assembled by hand must keep the same rule. The JSON object is ordered by key,
            // so setters run in alphabetical order, not in file order.
            data.Type->Fields.find(field)->second(*component, value);
        }
        // The component joins the object only after its fields are set.
        object.AddComponent(std::move(component));
    }
    for (const TemplateNode& child : node.Children)
    {
        GameObject& childObject = world.CreateInBuild(child.Name, object.transform());
        Build(world, child, childObject);
    }
    if (!node.Active)
    {
        object.SetActive(false);
    }
}

// Builds from a node directly, without the index or the cache, so it also serves templates
// obtained from Parse.
GameObject* TemplateLibrary::Instantiate(World& world, const TemplateNode& node, Transform* parent)
{
    GameObject& root = world.BeginBuild(node.Name, parent);
    Build(world, node, root);
    world.EndBuild(root);
    return &root;
}

GameObject* TemplateLibrary::Instantiate(World& world, std::string_view key, Transform* parent)
{
    const TemplateNode* node = Load(key);
    return node != nullptr ? Instantiate(world, *node, parent) : nullptr;
}

void TemplateLibrary::BuildScene(World& world, int sceneId, const std::string& sceneName)
{
    // The id is written without padding: id 3 and name "Forest" give "Scenes/3_Forest".
    const std::string key = fmt::format("Scenes/{}_{}", sceneId, sceneName);
    // Tested first so a missing scene is reported as a scene file; a scene that exists but is bad
    // is reported by Load.
    if (!Has(key))
    {
        log::Error("Scene file \"{}.json\" not found", key);
        return;
    }
    Instantiate(world, key);
}

}  // namespace engine
