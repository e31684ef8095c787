#include "PictureCompare.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/HeadlessBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// Scene 0 as the app builds it, stepped headless and painted by the software renderer.
class SplashScene
{
public:
    SplashScene()
        : m_packaged(std::filesystem::path(CLEARWAY_SOURCE_DIR) / "data",
                     std::filesystem::path(CLEARWAY_SOURCE_DIR) / "assets")
    {
        engine::RegisterEngineComponents(m_registry);
        game::RegisterComponents(m_registry);
        m_templates.Index("Scenes");
        m_renderer = engine::SdlRenderer::CreateOffscreen(WIDTH, HEIGHT);
        if (m_renderer)
        {
            m_renderer->RegisterFont("DejaVuSans", m_packaged.AssetRoot() / "Fonts/DejaVuSans.ttf");
            m_backend.UseRenderer(*m_renderer);
        }
        m_world.Provide(&m_packaged);
        m_world.Provide(&m_templates);
        game::RegisterScenes(m_world, m_templates);
        m_world.LoadScene(0);
    }

    [[nodiscard]] engine::RgbaPicture Shoot(int frames)
    {
        m_backend.Run(frames - 1);
        m_backend.SetDrawing(true);
        m_backend.Step();
        m_backend.SetDrawing(false);
        return m_renderer->ReadPixels();
    }

    [[nodiscard]] bool Ready() const { return m_renderer != nullptr; }

    engine::World& GetWorld() { return m_world; }

    engine::HeadlessBackend& Backend() { return m_backend; }

    engine::SdlRenderer& Renderer() { return *m_renderer; }

private:
    engine::Packaged m_packaged;
    engine::ComponentRegistry m_registry;
    engine::TemplateLibrary m_templates{m_packaged, m_registry};
    std::unique_ptr<engine::SdlRenderer> m_renderer;
    engine::World m_world;
    engine::HeadlessBackend m_backend{m_world};
};

TEST(GoldenPicture, SplashSceneMatchesTheStoredPicture)
{
    const std::filesystem::path golden =
        std::filesystem::path(CLEARWAY_TEST_FIXTURES) / "golden" / "0_Splash.png";
    const engine::log::Capture log;
    SplashScene scene;
    ASSERT_TRUE(scene.Ready());
    const engine::RgbaPicture shot = scene.Shoot(30);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
    if (std::getenv("CLEARWAY_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_TRUE(scene.Renderer().SavePng(golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = engine::ReadPicture(golden);
    ASSERT_TRUE(expected) << golden;
    const testing::AssertionResult match = teste2e::PicturesMatch(shot, *expected);
    if (!match)
    {
        // Kept beside the stored picture for a look (ignored by git).
        (void)scene.Renderer().SavePng(golden.string() + ".actual");
    }
    EXPECT_TRUE(match);
}

TEST(GoldenPicture, SoftwareRendererGivesTheSameBytesEveryRun)
{
    engine::RgbaPicture first;
    {
        SplashScene scene;
        ASSERT_TRUE(scene.Ready());
        first = scene.Shoot(5);
    }
    SplashScene scene;
    const engine::RgbaPicture second = scene.Shoot(5);
    EXPECT_TRUE(first.Pixels == second.Pixels);
}

TEST(GoldenPicture, SplashPlayButtonTakesAClick)
{
    SplashScene scene;
    scene.Backend().Run(2);
    engine::GameObject* play = scene.GetWorld().FindObject("PlayButton");
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick.Add([&clicks]() { ++clicks; });
    ASSERT_TRUE(scene.Backend().ClickObject(play));
    scene.Backend().Step();
    EXPECT_EQ(clicks, 1);
    // Its label lies over the button and passes the press on.
    scene.Backend().PressAt({640.0F, 250.0F});
    scene.Backend().Step();
    EXPECT_EQ(clicks, 2);
}
}  // namespace
