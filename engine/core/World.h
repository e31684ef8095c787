#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

// A scene load started with activation held back: progress stops at 0.9 until allowed.
class AsyncSceneLoad
{
public:
    float Progress = 0.0F;
    bool AllowSceneActivation = true;

    [[nodiscard]] bool IsDone() const { return m_done; }

private:
    friend class World;
    int m_sceneId = -1;
    bool m_done = false;
};

// Builds the content of a numbered scene into the world.
using SceneBuilder = std::function<void(World&, int sceneId, const std::string& sceneName)>;

// Owns every object of a run, the clock and routine scheduler, the scene list and the services
// the backends provide. One frame: starts, fixed updates, updates, routines, late updates, the
// draw, end-of-frame routines, then scene changes and freeing of destroyed objects.
class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this run; game singletons reach it through here.
    [[nodiscard]] static World& Current();
    [[nodiscard]] static World* CurrentOrNull();

    // A number no other world of this process shares: state kept for one run (the singletons'
    // statics) knows when it belongs to an earlier world.
    [[nodiscard]] std::uint64_t RunId() const { return m_runId; }

    [[nodiscard]] Clock& GetClock() { return m_clock; }

    [[nodiscard]] Scheduler& Routines() { return m_scheduler; }

    [[nodiscard]] Random& Rng() { return m_random; }

    // Services provided by the backend or the app (renderer, audio, templates ...), not owned.
    template <typename T>
    void Provide(T* service)
    {
        m_services[std::type_index(typeid(T))] = service;
    }

    template <typename T>
    [[nodiscard]] T* Service() const
    {
        const auto it = m_services.find(std::type_index(typeid(T)));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Creates an object; with a parent it starts in the parent's space.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Builds a tree with hooks held back, then runs Awake/OnEnable for it as one piece, so every
    // component sees its fields and siblings set, as an instantiated template does.
    GameObject& BeginBuild(std::string name, Transform* parent = nullptr);
    GameObject& CreateInBuild(std::string name, Transform& parent);
    void EndBuild(GameObject& root);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the component's Awake now unless it already ran (a singleton looked up before the
    // engine woke it); the engine does not run it again later.
    void Wake(Component& component);
    void SurviveSceneLoads(GameObject& object);

    template <typename T>
    [[nodiscard]] T* FindFirstOfType(bool includeInactive = false) const
    {
        for (const auto& object : m_objects)
        {
            if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
            {
                continue;
            }
            if (T* found = object->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    [[nodiscard]] std::vector<T*> FindAllOfType(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (const auto& object : m_objects)
        {
            if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy()))
            {
                continue;
            }
            for (T* found : object->GetComponents<T>())
            {
                result.push_back(found);
            }
        }
        return result;
    }

    [[nodiscard]] GameObject* FindObject(std::string_view name) const;

    // Live objects in creation order.
    [[nodiscard]] std::vector<GameObject*> Objects() const;

    // Scenes.
    void RegisterScene(int id, std::string name, SceneBuilder builder);
    void SetDefaultSceneBuilder(SceneBuilder builder);
    [[nodiscard]] bool HasScene(int id) const;
    [[nodiscard]] const std::string& SceneName(int id) const;
    // Replaces every loaded scene (survivors stay) at the end of this frame.
    void LoadScene(int id);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int id);

    [[nodiscard]] int ActiveSceneId() const { return m_activeScene; }

    [[nodiscard]] const std::string& ActiveSceneName() const;
    Event<int> SceneLoaded;

    // One frame. `draw` runs between the late updates and the end-of-frame routines.
    void Step(float frameSeconds, float realSeconds, const std::function<void()>& draw = {});

    // Application notices.
    Event<bool> FocusChanged;
    Event<bool> PauseChanged;
    Event<> Quitting;

    void RequestQuit() { m_quitRequested = true; }

    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }

    [[nodiscard]] bool IsQuitting() const { return m_quitting; }

    // Quit-time teardown: every surviving object's destruction hooks run first, memory is released
    // only after all of them ran.
    void Shutdown();

    // Called by GameObject and Component.
    void OnActiveChanged(GameObject& object, bool active);
    void OnEnabledChanged(Component& component, bool enabled);
    void OnComponentAdded(Component& component);

    // Bumped whenever an active flag or a parent link changes, so objects can keep their
    // active-in-hierarchy answer until it does.
    void HierarchyChanged() { ++m_hierarchyVersion; }

    [[nodiscard]] std::uint64_t HierarchyVersion() const { return m_hierarchyVersion; }

    // Game objects and components whose memory is still allocated, destroyed or not, and the
    // destroyed objects a reference still holds: what a test of lifetime counts.
    [[nodiscard]] std::size_t AllocatedObjectCount() const { return m_objects.size() + m_graveyard.size(); }

    [[nodiscard]] std::size_t AllocatedComponentCount() const;
    [[nodiscard]] std::vector<const GameObject*> HeldDestroyedObjects() const;

private:
    struct SceneEntry
    {
        std::string Name;
        SceneBuilder Builder;
    };

    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakeComponent(Component& component);
    void RunStarts();
    // Calls one per-frame hook on every started, enabled component of the active objects.
    void ForEachBehaviour(std::uint8_t hook, void (Component::*call)());
    void ProcessSceneChange();
    void ActivateScene(int id);
    void FreeDestroyed();
    void MarkSubtreeDestroyed(GameObject& object, std::vector<GameObject*>& out);

    std::uint64_t m_runId = 0;
    std::uint64_t m_hierarchyVersion = 1;
    Clock m_clock;
    Scheduler m_scheduler{m_clock};
    Random m_random;
    std::unordered_map<std::type_index, void*> m_services;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<std::unique_ptr<GameObject>> m_graveyard;
    std::unordered_map<int, SceneEntry> m_scenes;
    SceneBuilder m_defaultBuilder;
    int m_activeScene = -1;
    int m_pendingScene = -1;
    std::vector<std::shared_ptr<AsyncSceneLoad>> m_asyncLoads;
    // Something destroyed may still need freeing: set by every destruction, kept while a
    // destroyed object or component is held by a reference.
    bool m_freePending = false;
    bool m_quitRequested = false;
    bool m_quitting = false;
    bool m_shutDown = false;
};

}  // namespace engine
