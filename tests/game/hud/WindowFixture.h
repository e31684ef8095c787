/*
 * Gives window tests a running world that they can restart, fill with windows and step frame by
 * frame. The fixture owns the data folder, preferences and templates, and `Restart` replaces just
 * the world, so what one run saved can be read by the next. A test usually places windows through
 * `Restart`, calls `Open`, steps until `Settled`, uses `Press`, and waits with `Shut`. Opening and
 * closing may take several frames, so state is polled rather than read right after a request.
 * References to windows last no longer than the world they came from.
 */
#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EngineComponents.h"
#include "engine/ui/RectTransform.h"
#include "game/GameModule.h"
#include "game/foundation/KSW_WindowManager.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ResourceManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace window_test
{

// Sixty frames make one second; tests also use this to turn seconds into frames.
constexpr float STEP = 1.0F / 60.0F;

// What a window's field links to; a link the template leaves unresolved fails the test loudly.
template <typename T>
T& Linked(engine::ComponentLink<T>& link, const engine::Component& holder)
{
    // The link is resolved relative to `holder`, so it must be the component that owns the link.
    T* target = link.Get(holder);
    if (target == nullptr)
    {
        throw std::logic_error("nothing at \"" + link.Path() + "\"");
    }
    return *target;
}

// A scene with the project's own window templates on a screen canvas, registered with its window
// manager, over a scratch data folder with one current player and the English texts loaded.
class WindowTest : public ::testing::Test
{
protected:
    // The registry and the template index are filled once, before the first world, and serve each
    // later one. Derived fixtures that need windows call `Restart` again with their names.
    WindowTest()
    {
        engine::RegisterEngineComponents(registry);
        game::RegisterComponents(registry);
        for (const char* folder : {"Objects", "Scenes", "Windows"})
        {
            templates.Index(folder);
        }
        Restart();
    }

    // Ends the run and starts the next one over the same data folder, with `windows` placed.
    void Restart(const std::vector<std::string>& windows = {})
    {
        // Everything in the old world dies here, including the object behind `canvas`, which is
        // assigned again below. References kept by a test from before this call are invalid.
        world.reset();
        world.emplace();
        // The services are provided before any object is created, so components can reach them
        // from the start. The world is given pointers to fixture members.
        world->Provide(&packaged);
        world->Provide(&templates);
        world->Provide(&dataFolder);
        world->Provide(&preferences);
        game::foundation::ResourceManager::Init();
        game::RegisterScenes(*world, templates);
        engine::GameObject& root = world->CreateObject("Scene");
        root.AddComponent<game::foundation::KSW_WindowManager>();
        canvas = &world->CreateObject("Canvas", &root.transform());
        canvas->AddComponent<engine::RectTransform>();
        auto& screen = canvas->AddComponent<engine::Canvas>();
        screen.ReferenceResolution = {1280.0F, 720.0F};
        screen.MatchWidthOrHeight = 0.5F;
        for (const std::string& name : windows)
        {
            // Windows come after the manager and the canvas, because `Place` needs both.
            Place(name);
        }
        game::foundation::LocalizationManager::I().SetCurrentLocale("en");
        // Lets the new scene run a few frames before the test touches it.
        Step(3);
    }

    // A player made current, as the menu makes one.
    static void MakePlayer(const std::string& name = "Tester")
    {
        auto& store = game::foundation::PlayerProfileManager::I();
        // The profile has to exist before it can be made current.
        store.CreateProfile(name);
        store.SetCurrentProfile(name, false);
    }

    // Creates the window under the canvas and registers it, so that it can be found by name. A
    // failed `ASSERT` leaves this method only; the caller goes on.
    void Place(const std::string& name)
    {
        engine::GameObject* window = templates.Instantiate(*world, "Windows/" + name, &canvas->transform());
        ASSERT_NE(window, nullptr) << name;
        auto* component = window->GetComponent<game::foundation::KSW_BaseWindow>();
        ASSERT_NE(component, nullptr) << name;
        Windows().Windows.emplace_back(component);
    }

    static game::foundation::KSW_WindowManager& Windows() { return game::foundation::KSW_WindowManager::I(); }

    // Finds the window by name, then the `T` on the same object. It throws because gtest's
    // `ASSERT` macros need a function that returns void.
    template <typename T>
    static T& Window(std::string_view name)
    {
        game::foundation::KSW_BaseWindow* window = Windows().GetWindow(name);
        T* component = window != nullptr ? window->GetComponent<T>() : nullptr;
        if (component == nullptr)
        {
            throw std::logic_error("no window " + std::string(name));
        }
        return *component;
    }

    // Only asks for the window; follow it with `Settled` when the test needs it fully open.
    static void Open(std::string_view name)
    {
        Windows().OpenWindow(nullptr, nullptr, name, false, true, false);
    }

    // Presses the button at the path below the window, as the player's click does.
    static void Press(std::string_view window, const std::string& path)
    {
        game::foundation::KSW_BaseWindow* owner = Windows().GetWindow(window);
        ASSERT_NE(owner, nullptr) << window;
        engine::Transform* found = owner->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->Owner().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // `OnClick` is called directly and bypasses input handling, so a button the player could
        // not see has to be refused here.
        ASSERT_TRUE(found->Owner().ActiveInHierarchy()) << path;
        button->OnClick();
    }

    // Each frame advances by the same fixed time, whatever the real speed of the test, which keeps
    // timings repeatable.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world->Step(STEP, STEP);
        }
    }

    // Steps until the condition holds; false when it never did within the limit.
    bool StepUntil(const std::function<bool()>& condition, int limit = 120)
    {
        // The condition is tested before the first frame, so nothing is stepped if it already
        // holds. With the default limit it gives up after 120 frames, two seconds of game time.
        // The condition is called once more at the end, so it must be free of side effects.
        for (int frame = 0; frame < limit && !condition(); ++frame)
        {
            Step();
        }
        return condition();
    }

    bool Settled(std::string_view name)
    {
        return StepUntil([name] { return Windows().IsOpen(name); });
    }

    bool Shut(std::string_view name)
    {
        // A window on its way in or out does not count as shut, so both transitions are excluded.
        return StepUntil([name] { return !Windows().IsOpenOrOpening(name) && !Windows().IsClosing(name); });
    }

    // The order of these members matters. `dataFolder` and `preferences` take their paths from the
    // two folders, and `templates` refers to `packaged` and `registry`, so those come first.
    // `world` is declared after the services it points to and is therefore destroyed before them.
    clearway::test::TempFolder saves;
    clearway::test::TempFolder config;
    engine::Packaged packaged{clearway::test::TestDataRoot(),
                              std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets"};
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::DataFolder dataFolder{saves.Path()};
    engine::Preferences preferences{config.Path()};
    std::optional<engine::World> world;
    // Owned by the world; valid until the next `Restart`.
    engine::GameObject* canvas = nullptr;
};

}  // namespace window_test
