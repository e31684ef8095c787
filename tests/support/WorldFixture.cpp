/*
 * Builds a world over either the project's packages or empty scratch ones, and drives it in fixed
 * steps. The constructor picks the folders, registers the component types and provides the
 * packages and templates to the world. StepSeconds and StepUntil both advance through Step, and
 * files can be written only when a scratch folder exists.
 */
#include "tests/support/WorldFixture.h"

#include "engine/ui/EngineComponents.h"
#include "game/GameModule.h"
#include "tests/support/TestData.h"

#include <cmath>
#include <stdexcept>

namespace clearway::test
{
namespace
{

// The folder above data/ and assets/; a scratch one is made in `scratch`.
std::filesystem::path RootFor(Packages packages, std::optional<TempFolder>& scratch)
{
    if (packages == Packages::Project)
    {
        return CLEARWAY_SOURCE_DIR;
    }
    scratch.emplace();
    std::filesystem::create_directories(scratch->Path() / "data");
    std::filesystem::create_directories(scratch->Path() / "assets");
    return scratch->Path();
}

}  // namespace

// Members initialise in declaration order: scratch must exist before RootFor fills it, and root
// before packaged reads it.
WorldTest::WorldTest(Packages packages)
    : root(RootFor(packages, scratch))
    , packaged(packages == Packages::Project ? TestDataRoot() : root / "data", root / "assets")
{
    engine::RegisterEngineComponents(registry);
    game::RegisterComponents(registry);
    world.Provide(&packaged);
    world.Provide(&templates);
}

void WorldTest::TearDown()
{
    world.Shutdown();
}

void WorldTest::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        world.Step(STEP, STEP);
    }
}

void WorldTest::StepSeconds(float seconds)
{
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.5 seconds gives
    // 30 steps.
    Step(static_cast<int>(std::lround(seconds / STEP)));
}

bool WorldTest::StepUntil(const std::function<bool()>& condition, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (condition())
        {
            return true;
        }
        Step();
    }
    // Checks the outcome of the last frame too: a limit of 3 allows three steps and four checks.
    return condition();
}

void WorldTest::WriteData(const std::string& relative, const std::string& text)
{
    if (!scratch)
    {
        throw std::logic_error("the project's packaged data is not written by tests");
    }
    scratch->Write(std::filesystem::path("data") / relative, text);
}

void WorldTest::WriteAsset(const std::string& relative, const std::string& text)
{
    if (!scratch)
    {
        throw std::logic_error("the project's packaged assets are not written by tests");
    }
    scratch->Write(std::filesystem::path("assets") / relative, text);
}

}  // namespace clearway::test
