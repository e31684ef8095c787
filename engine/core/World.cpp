/*
 * Owns the game objects and carries them through creation, component hooks, scene changes and
 * freeing, one frame per Step. Objects sit in one flat list, while the parent and child links are
 * plain pointers between them. Component flags record which hooks have run, so the activation
 * paths can overlap without repeating Awake or a pending OnEnable. Destroy marks things dead and
 * calls hooks but frees nothing; FreeDestroyed does that at the end of Step, so loops over the
 * list keep valid indexes while hooks destroy objects. Scene loads are queued and carried out just
 * before that freeing.
 */
#include "engine/core/World.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine
{
namespace
{
World* g_current = nullptr;
std::uint64_t g_lastRunId = 0;
// Simulated background load: progress rises this much a frame until it holds at 0.9.
constexpr float ASYNC_PROGRESS_PER_FRAME = 0.3F;
constexpr float ASYNC_HOLD_PROGRESS = 0.9F;
const std::string NO_SCENE_NAME;
}  // namespace

World::World()
    : m_runId(++g_lastRunId)
{
    CW_ASSERT(g_current == nullptr, "only one world may exist at a time");
    g_current = this;
    // The callback captures this world, so the destructor has to clear it before the clock goes
    // away.
    log::SetTimeSource([this]() { return m_clock.UnscaledTime(); });
}

World::~World()
{
    // Runs while g_current is still set, so destruction hooks can reach the world through
    // Current().
    Shutdown();
    log::SetTimeSource({});
    g_current = nullptr;
}

World& World::Current()
{
    CW_ASSERT(g_current != nullptr, "no world exists");
    return *g_current;
}

World* World::CurrentOrNull()
{
    return g_current;
}

GameObject& World::CreateObject(std::string name, Transform* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.m_sceneId = m_activeScene;
    m_objects.push_back(std::move(object));
    if (parent != nullptr)
    {
        // Linked directly rather than through SetParent, so no world position is kept and the
        // local values count relative to the parent from the start.
        ref.m_transform.m_parent = parent;
        parent->m_children.push_back(&ref.m_transform);
        ref.m_sceneId = parent->Owner().m_sceneId;
        ref.m_surviveSceneLoads = parent->Owner().m_surviveSceneLoads;
        ref.m_building = parent->Owner().m_building;
    }
    return ref;
}

// Starts a tree whose hooks are held back: while m_building is set, added components are not
// awoken and activation is ignored. EndBuild must follow to release them.
GameObject& World::BeginBuild(std::string name, Transform* parent)
{
    GameObject& root = CreateObject(std::move(name), nullptr);
    root.m_building = true;
    if (parent != nullptr)
    {
        root.m_transform.m_parent = parent;
        parent->m_children.push_back(&root.m_transform);
        root.m_sceneId = parent->Owner().m_sceneId;
        root.m_surviveSceneLoads = parent->Owner().m_surviveSceneLoads;
    }
    return root;
}

GameObject& World::CreateInBuild(std::string name, Transform& parent)
{
    GameObject& object = CreateObject(std::move(name), &parent);
    // Set here as well, so the object is held back even when its parent is not being built.
    object.m_building = true;
    return object;
}

void World::EndBuild(GameObject& root)
{
    // The flag is cleared on the whole subtree before any hook runs, because Activate turns back
    // at an object that is still building and would leave its branch asleep.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty())
    {
        GameObject* object = stack.back();
        stack.pop_back();
        object->m_building = false;
        for (Transform* child : object->m_transform.m_children)
        {
            stack.push_back(&child->Owner());
        }
    }
    if (root.ActiveInHierarchy())
    {
        Activate(root);
    }
}

void World::AwakeComponent(Component& component)
{
    if (!component.m_awoken)
    {
        // Set before the call, so an Awake that leads back here does not run a second time.
        component.m_awoken = true;
        component.Awake();
    }
}

void World::Wake(Component& component)
{
    if (!component.IsDestroyed())
    {
        AwakeComponent(component);
    }
}

void World::OnComponentAdded(Component& component)
{
    GameObject& object = component.gameObject();
    // Nothing is lost by returning: Activate wakes and enables these components when the build
    // ends or the object becomes active.
    if (object.m_building || !object.ActiveInHierarchy())
    {
        return;
    }
    AwakeComponent(component);
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // switched the object off, or already caused OnEnable.
    if (component.m_enabled && !component.IsDestroyed() && !component.m_enabledCalled
        && object.ActiveInHierarchy())
    {
        component.m_enabledCalled = true;
        component.OnEnable();
    }
}

void World::Activate(GameObject& object)
{
    if (object.IsDestroyed() || object.m_building || !object.m_activeSelf)
    {
        return;
    }
    // Components added by a hook during this loop are handled by OnComponentAdded.
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
    {
        Component& component = *object.m_components[i];
        if (component.IsDestroyed())
        {
            continue;
        }
        AwakeComponent(component);
        // Awake may have switched the object off or destroyed it; returning here also leaves its
        // remaining components and children alone.
        if (object.IsDestroyed() || !object.ActiveInHierarchy())
        {
            return;
        }
        if (component.m_enabled && !component.IsDestroyed() && !component.m_enabledCalled)
        {
            component.m_enabledCalled = true;
            component.OnEnable();
        }
    }
    // A copy, because the hooks of one child may add, move or destroy its siblings and change the
    // original list during the walk.
    const std::vector<Transform*> children = object.m_transform.m_children;
    for (Transform* child : children)
    {
        Activate(child->Owner());
    }
}

void World::Deactivate(GameObject& object)
{
    if (object.IsDestroyed())
    {
        return;
    }
    for (std::size_t i = 0; i < object.m_components.size(); ++i)
    {
        Component& component = *object.m_components[i];
        // Deactivating an object stops its routines; disabling a component alone does not.
        m_scheduler.StopAll(&component);
        if (component.m_enabledCalled)
        {
            // Cleared before the hook, so a nested deactivation or destruction does not call
            // OnDisable again.
            component.m_enabledCalled = false;
            component.OnDisable();
        }
    }
    const std::vector<Transform*> children = object.m_transform.m_children;
    for (Transform* child : children)
    {
        // A child that is switched off itself was already inactive, so its branch has nothing left
        // to disable.
        if (child->Owner().m_activeSelf)
        {
            Deactivate(child->Owner());
        }
    }
}

void World::OnActiveChanged(GameObject& object, bool active)
{
    if (object.m_building)
    {
        return;
    }
    if (active)
    {
        Activate(object);
    }
    else
    {
        Deactivate(object);
    }
}

void World::OnEnabledChanged(Component& component, bool enabled)
{
    // On an inactive or unfinished object no hook is due yet; Activate reads m_enabled when its
    // turn comes.
    if (!component.gameObject().ActiveInHierarchy() || component.gameObject().m_building)
    {
        return;
    }
    if (enabled)
    {
        AwakeComponent(component);
        if (!component.m_enabledCalled && !component.IsDestroyed())
        {
            component.m_enabledCalled = true;
            component.OnEnable();
        }
    }
    else if (component.m_enabledCalled)
    {
        component.m_enabledCalled = false;
        component.OnDisable();
    }
}

void World::MarkSubtreeDestroyed(GameObject& object, std::vector<GameObject*>& out)
{
    if (object.IsDestroyed())
    {
        return;
    }
    object.MarkDestroyed();
    m_freePending = true;
    // Parents are listed before their children, and Destroy runs the hooks in that order. Branches
    // destroyed earlier are left out by the test above.
    out.push_back(&object);
    for (const auto& component : object.m_components)
    {
        component->MarkDestroyed();
    }
    for (Transform* child : object.m_transform.m_children)
    {
        MarkSubtreeDestroyed(child->Owner(), out);
    }
}

void World::Destroy(GameObject& object)
{
    if (object.IsDestroyed())
    {
        return;
    }
    // Everything in the subtree stops being alive before any hook runs, so hooks see a
    // consistent picture.
    std::vector<GameObject*> dead;
    MarkSubtreeDestroyed(object, dead);
    for (GameObject* each : dead)
    {
        // The size is read on each turn, so a component added by one of these hooks is visited
        // too.
        for (std::size_t i = 0; i < each->m_components.size(); ++i)
        {
            Component& component = *each->m_components[i];
            m_scheduler.StopAll(&component);
            if (component.m_enabledCalled)
            {
                component.m_enabledCalled = false;
                component.OnDisable();
            }
            // OnDestroy pairs with Awake: a component on an object that was never activated goes
            // without either.
            if (component.m_awoken)
            {
                component.OnDestroy();
            }
        }
    }
    // Unlinked after the hooks, so they can still walk up to the parent. Links inside the dead
    // subtree stay, since those objects leave together.
    if (Transform* parent = object.m_transform.m_parent)
    {
        std::erase(parent->m_children, &object.m_transform);
        object.m_transform.m_parent = nullptr;
        HierarchyChanged();
    }
}

void World::Destroy(Component& component)
{
    if (component.IsDestroyed())
    {
        return;
    }
    // Marked first, so a hook that destroys the same component again returns at the test above.
    component.MarkDestroyed();
    m_freePending = true;
    m_scheduler.StopAll(&component);
    if (component.m_enabledCalled)
    {
        component.m_enabledCalled = false;
        component.OnDisable();
    }
    if (component.m_awoken)
    {
        component.OnDestroy();
    }
}

void World::SurviveSceneLoads(GameObject& object)
{
    // Only whole trees survive: the mark goes on the root and everything below it.
    Transform* root = &object.m_transform;
    while (root->m_parent != nullptr)
    {
        root = root->m_parent;
    }
    std::vector<Transform*> stack{root};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        t->Owner().m_surviveSceneLoads = true;
        for (Transform* child : t->m_children)
        {
            stack.push_back(child);
        }
    }
}

GameObject* World::FindObject(std::string_view name) const
{
    for (const auto& object : m_objects)
    {
        // Inactive objects are passed over, and among equal names the one earliest in the list
        // wins. Objects() does include inactive ones.
        if (!object->IsDestroyed() && object->ActiveInHierarchy() && object->Name() == name)
        {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::Objects() const
{
    std::vector<GameObject*> result;
    result.reserve(m_objects.size());
    for (const auto& object : m_objects)
    {
        if (!object->IsDestroyed())
        {
            result.push_back(object.get());
        }
    }
    return result;
}

void World::RegisterScene(int id, std::string name, SceneBuilder builder)
{
    // Registering an id again replaces its name and builder.
    m_scenes[id] = {std::move(name), std::move(builder)};
}

void World::SetDefaultSceneBuilder(SceneBuilder builder)
{
    m_defaultBuilder = std::move(builder);
}

bool World::HasScene(int id) const
{
    return m_scenes.contains(id);
}

const std::string& World::SceneName(int id) const
{
    const auto it = m_scenes.find(id);
    // The result is a reference, so an unknown id needs a string that outlives the call.
    return it == m_scenes.end() ? NO_SCENE_NAME : it->second.Name;
}

const std::string& World::ActiveSceneName() const
{
    return SceneName(m_activeScene);
}

void World::LoadScene(int id)
{
    if (!HasScene(id))
    {
        log::Error("Scene {} is not in the scene list", id);
        return;
    }
    // Recorded here and carried out by ProcessSceneChange, so the calling hook finishes with its
    // objects in place. A second call in the same frame replaces the first. Negative means nothing
    // is pending.
    m_pendingScene = id;
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(int id)
{
    auto load = std::make_shared<AsyncSceneLoad>();
    load->m_sceneId = id;
    if (!HasScene(id))
    {
        log::Error("Scene {} is not in the scene list", id);
        // Handed back as done, so a caller waiting on it does not wait forever; it never enters
        // m_asyncLoads.
        load->m_done = true;
        return load;
    }
    m_asyncLoads.push_back(load);
    return load;
}

void World::ActivateScene(int id)
{
    // Everything but the survivors goes, then the new scene is built and announced.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
    {
        GameObject& object = *m_objects[i];
        // Destroying the roots is enough, as Destroy takes the subtree along. Objects that hooks
        // create during this loop are appended and reached too.
        if (!object.IsDestroyed() && !object.m_surviveSceneLoads && object.m_transform.m_parent == nullptr)
        {
            Destroy(object);
        }
    }
    // Must be set before the builder runs, because CreateObject stamps new objects with the active
    // scene.
    m_activeScene = id;
    const SceneEntry& entry = m_scenes.at(id);
    const SceneBuilder& builder = entry.Builder ? entry.Builder : m_defaultBuilder;
    if (builder)
    {
        builder(*this, id, entry.Name);
    }
    SceneLoaded(id);
}

void World::ProcessSceneChange()
{
    for (auto& load : m_asyncLoads)
    {
        if (load->m_done)
        {
            continue;
        }
        // From 0 the steps are 0.3, 0.6 and 0.9; the activation branch can be taken on the fourth
        // pass at the earliest.
        if (load->Progress < ASYNC_HOLD_PROGRESS)
        {
            load->Progress = std::min(ASYNC_HOLD_PROGRESS, load->Progress + ASYNC_PROGRESS_PER_FRAME);
        }
        else if (load->AllowSceneActivation && m_pendingScene < 0)
        {
            // One load activates per frame: once it sets m_pendingScene, other loads that are
            // ready hold until a later pass. A pending LoadScene call goes ahead of them in the
            // same way.
            load->m_done = true;
            load->Progress = 1.0F;
            m_pendingScene = load->m_sceneId;
        }
    }
    std::erase_if(m_asyncLoads, [](const auto& load) { return load->m_done; });
    if (m_pendingScene >= 0)
    {
        const int id = m_pendingScene;
        // Cleared before activation, so a LoadScene call from a hook or builder is kept for the
        // next frame instead of being wiped.
        m_pendingScene = -1;
        ActivateScene(id);
    }
}

void World::RunStarts()
{
    // Starts may create objects whose Start must also run before the first Update.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
    {
        GameObject& object = *m_objects[i];
        if (object.m_allStarted || object.IsDestroyed() || object.m_building || !object.ActiveInHierarchy())
        {
            continue;
        }
        bool allStarted = true;
        for (std::size_t c = 0; c < object.m_components.size(); ++c)
        {
            Component& component = *object.m_components[c];
            // Start waits for OnEnable, so a disabled component is started in the first RunStarts
            // after it is enabled.
            if (!component.m_started && component.m_enabledCalled && !component.IsDestroyed())
            {
                component.m_started = true;
                component.Start();
            }
            // One component still waiting keeps the mark off, so the object is looked at again
            // next frame; destroyed components do not hold it back.
            allStarted = allStarted && (component.m_started || component.IsDestroyed());
        }
        // Adding a component clears the mark again.
        object.m_allStarted = allStarted;
    }
}

void World::ForEachBehaviour(std::uint8_t hook, void (Component::*call)())
{
    // Fixed before the loop, so objects created by a hook are left out of this pass. The entries
    // below it stay in place, since destroying only marks them.
    const std::size_t count = m_objects.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        GameObject& object = *m_objects[i];
        // A clear bit in m_hookMask skips the whole object cheaply, while a set bit in
        // m_emptyHooks below skips a single component.
        if ((object.m_hookMask & hook) == 0 || object.IsDestroyed() || object.m_building
            || !object.ActiveInHierarchy())
        {
            continue;
        }
        for (std::size_t c = 0; c < object.m_components.size(); ++c)
        {
            Component& component = *object.m_components[c];
            if ((component.m_emptyHooks & hook) == 0 && component.m_started && component.m_enabledCalled
                && !component.IsDestroyed())
            {
                (component.*call)();
            }
            // The hook may have destroyed or switched off its own object, and then the remaining
            // components must not run.
            if (object.IsDestroyed() || !object.ActiveInHierarchy())
            {
                break;
            }
        }
    }
}

void World::Step(float frameSeconds, float realSeconds, const std::function<void()>& draw)
{
    // Time moves first, so all hooks and routines of this frame see the same new time.
    m_clock.Advance(frameSeconds, realSeconds);
    RunStarts();
    // May be zero or several, so FixedUpdate can be absent in one frame and repeat in another.
    const int fixedSteps = m_clock.TakeFixedSteps();
    for (int i = 0; i < fixedSteps; ++i)
    {
        ForEachBehaviour(HOOK_FIXED_UPDATE, &Component::FixedUpdate);
    }
    ForEachBehaviour(HOOK_UPDATE, &Component::Update);
    m_scheduler.RunFramePass();
    ForEachBehaviour(HOOK_LATE_UPDATE, &Component::LateUpdate);
    if (draw)
    {
        draw();
    }
    m_scheduler.RunEndOfFramePass();
    // The scene changes after the last routines have run, and freeing comes after it, so objects
    // dropped by the old scene can go in the same frame.
    ProcessSceneChange();
    FreeDestroyed();
}

void World::FreeDestroyed()
{
    if (!m_freePending)
    {
        return;
    }
    for (auto& object : m_objects)
    {
        if (object->IsDestroyed())
        {
            // The move leaves a null slot, and the erase after the loop closes the gaps while
            // keeping the order of the live objects.
            m_graveyard.push_back(std::move(object));
        }
    }
    std::erase(m_objects, nullptr);
    // A destroyed object's memory goes once no reference to it or its components is left. Freeing
    // one lets go of the references it held, so the step repeats until nothing more goes: what
    // only destroyed objects still hold is freed in the frame it was destroyed.
    const auto freeable = [](const std::unique_ptr<GameObject>& object)
    {
        // Object and components are freed as one, so a reference to a single component keeps the
        // whole object allocated.
        return object->Unreferenced()
               && std::all_of(object->m_components.begin(), object->m_components.end(),
                              [](const auto& component) { return component->Unreferenced(); });
    };
    bool freed = true;
    // Say A holds the last reference to B and B comes first in the graveyard: the first round
    // frees A, the second frees B, and the third frees nothing and ends the loop.
    while (freed)
    {
        freed = false;
        for (auto& object : m_objects)
        {
            freed |= std::erase_if(object->m_components, [](const auto& component)
                                   { return component->IsDestroyed() && component->Unreferenced(); })
                     > 0;
        }
        freed |= std::erase_if(m_graveyard, freeable) > 0;
    }
    // Stays set while anything destroyed is still referenced, so the next frame tries again.
    m_freePending =
        !m_graveyard.empty()
        || std::any_of(m_objects.begin(), m_objects.end(),
                       [](const auto& object)
                       {
                           return std::any_of(object->m_components.begin(), object->m_components.end(),
                                              [](const auto& c) { return c->IsDestroyed(); });
                       });
}

std::size_t World::AllocatedComponentCount() const
{
    std::size_t count = 0;
    // Destroyed components count too, as long as their memory is still held.
    for (const auto* list : {&m_objects, &m_graveyard})
    {
        for (const auto& object : *list)
        {
            count += object->m_components.size();
        }
    }
    return count;
}

// The pointers hold only until the next FreeDestroyed or Shutdown, which may free the objects.
std::vector<const GameObject*> World::HeldDestroyedObjects() const
{
    std::vector<const GameObject*> result;
    result.reserve(m_graveyard.size());
    for (const auto& object : m_graveyard)
    {
        result.push_back(object.get());
    }
    return result;
}

void World::Shutdown()
{
    // The destructor calls this too, so a world that was shut down explicitly gets here twice.
    if (m_shutDown)
    {
        return;
    }
    m_shutDown = true;
    m_quitting = true;
    Quitting();
    // All destruction hooks run before any memory goes: quit-time saves reach other singletons.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
    {
        GameObject& object = *m_objects[i];
        if (!object.IsDestroyed() && object.m_transform.m_parent == nullptr)
        {
            Destroy(object);
        }
    }
    // Destroying the objects stopped the routines owned by their components; this ends the rest,
    // such as those started without an owner, before the memory goes.
    m_scheduler.StopEverything();
    for (auto& object : m_objects)
    {
        // Moved out first, so the object list is already empty while destructors run. Unlike
        // FreeDestroyed, this frees objects even when references to them remain.
        m_graveyard.push_back(std::move(object));
    }
    m_objects.clear();
    m_graveyard.clear();
}

}  // namespace engine
