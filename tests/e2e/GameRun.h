#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/render/Font.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "game/foundation/ResourceManager.h"
#include "game/services/PrivacyPolicyManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestData.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace teste2e
{

// The game as the app builds it, headless: the packaged data and assets of the project, a
// scratch data folder and preferences store, every scene. With pictures on it paints through
// the software renderer.
class GameRun
{
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    // With folders given, the run keeps its saves and preferences there, so a second run can
    // read what the first one wrote. The packaged data is the tests' own unless `data` names
    // another folder (the shipped campaign's): only the campaign's levels run their tutorials.
    explicit GameRun(bool pictures = false,
                     const std::filesystem::path& saves = {},
                     const std::filesystem::path& config = {},
                     const std::filesystem::path& data = {})
        : m_packaged(data.empty() ? clearway::test::TestDataRoot() : data,
                     std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets")
        , m_dataFolder(saves.empty() ? m_saves.Path() : saves)
        , m_preferences(config.empty() ? m_config.Path() : config)
    {
        engine::RegisterEngineComponents(m_registry);
        game::RegisterComponents(m_registry);
        for (const char* folder : {"Objects", "Tutorials", "Scenes", "Windows"})
        {
            if (!data.empty() || std::string_view(folder) != "Tutorials")
            {
                m_templates.Index(folder);
            }
        }
        if (pictures)
        {
            m_renderer = engine::SdlRenderer::CreateOffscreen(WIDTH, HEIGHT);
            if (m_renderer)
            {
                m_renderer->RegisterFont(std::string(engine::DEFAULT_FONT),
                                         m_packaged.AssetRoot() / "Fonts/DejaVuSans.ttf");
                m_backend.UseRenderer(*m_renderer);
            }
        }
        m_world.Provide(&m_packaged);
        m_world.Provide(&m_templates);
        m_world.Provide(&m_dataFolder);
        m_world.Provide(&m_preferences);
        // A returning player by default: the first-launch consent window is its own test's.
        if (!m_preferences.HasKey(game::services::PrivacyPolicyManager::PrivacyAcceptedKey))
        {
            m_preferences.SetInt(game::services::PrivacyPolicyManager::PrivacyAcceptedKey, 1);
        }
        game::foundation::ResourceManager::Init();
        game::RegisterScenes(m_world, m_templates);
    }

    ~GameRun() { m_world.Shutdown(); }

    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Start(int scene)
    {
        m_world.LoadScene(scene);
        m_backend.Step();
    }

    void Step(int frames = 1) { m_backend.Run(frames); }

    // Steps until the condition holds (checked after each frame); false when it never did.
    bool StepUntil(const std::function<bool()>& condition, int limit = 600)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            if (condition())
            {
                return true;
            }
            m_backend.Step();
        }
        return condition();
    }

    // Paints the next frame.
    [[nodiscard]] engine::RgbaPicture Shoot()
    {
        m_backend.SetDrawing(true);
        m_backend.Step();
        m_backend.SetDrawing(false);
        return m_renderer->ReadPixels();
    }

    [[nodiscard]] bool CanPaint() const { return m_renderer != nullptr; }

    [[nodiscard]] engine::World& World() { return m_world; }

    [[nodiscard]] engine::HeadlessBackend& Backend() { return m_backend; }

    [[nodiscard]] engine::SdlRenderer& Renderer() { return *m_renderer; }

    [[nodiscard]] engine::Preferences& Preferences() { return m_preferences; }

private:
    clearway::test::TempFolder m_saves;
    clearway::test::TempFolder m_config;
    engine::Packaged m_packaged;
    engine::ComponentRegistry m_registry;
    engine::TemplateLibrary m_templates{m_packaged, m_registry};
    engine::DataFolder m_dataFolder{m_saves.Path()};
    engine::Preferences m_preferences{m_config.Path()};
    std::unique_ptr<engine::SdlRenderer> m_renderer;
    engine::World m_world;
    engine::HeadlessBackend m_backend{m_world};
};

// Steps until the scene is active and has faded in (its overlay shown at its start and hidden
// again); false when that never happens.
inline bool WhenSettled(GameRun& run, int scene)
{
    constexpr int FRAMES_TO_COVER = 2;
    if (!run.StepUntil([&run, scene]() { return run.World().ActiveSceneId() == scene; }))
    {
        return false;
    }
    run.Step(FRAMES_TO_COVER);
    return run.StepUntil([&run]() { return run.World().FindObject("Fade") == nullptr; });
}

}  // namespace teste2e
