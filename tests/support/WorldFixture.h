#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Packaged.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/World.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace clearway::test
{

// The fixed frame step every test world runs at.
inline constexpr float STEP = 1.0F / 60.0F;

// Where a test world's packaged data and assets come from.
enum class Packages
{
    // The project's assets/ and its data/ with the sample levels kept as test data (TestDataRoot).
    Project,
    // Empty data/ and assets/ folders in a temporary folder of the test's own.
    Scratch
};

// A world with the engine's and the game's component types and a template library over the chosen
// packaged folders, stepped in whole frames of the fixed step. The world shuts down in TearDown, so
// the test doubles a derived fixture provides to it outlive every destruction hook.
class WorldTest : public ::testing::Test
{
protected:
    explicit WorldTest(Packages packages = Packages::Project);

    void TearDown() override;

    void Step(int frames = 1);

    void StepSeconds(float seconds);

    // Steps until the condition holds (checked before each frame); false when it never did within
    // the limit.
    bool StepUntil(const std::function<bool()>& condition, int limit);

    // Writes a file into the scratch packaged folders (Packages::Scratch only).
    void WriteData(const std::string& relative, const std::string& text);
    void WriteAsset(const std::string& relative, const std::string& text);

    std::optional<TempFolder> scratch;
    const std::filesystem::path root;
    engine::Packaged packaged;
    engine::ComponentRegistry registry;
    engine::TemplateLibrary templates{packaged, registry};
    engine::World world;
};

}  // namespace clearway::test
