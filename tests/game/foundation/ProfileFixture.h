#pragma once

#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace profile_test
{

// A run of the game over a scratch data folder. Restart() ends the run (its quit-time saves
// included) and starts the next one, whose profile store reads the folder afresh.
class ProfileTest : public ::testing::Test
{
protected:
    ProfileTest() { Restart(); }

    void Restart()
    {
        world.reset();
        world.emplace();
        world->Provide(&dataFolder);
    }

    [[nodiscard]] static game::foundation::PlayerProfileManager& Store()
    {
        return game::foundation::PlayerProfileManager::I();
    }

    [[nodiscard]] std::filesystem::path PathOf(const std::string& relative) const
    {
        return temp.Path() / relative;
    }

    [[nodiscard]] bool FileExists(const std::string& relative) const
    {
        return std::filesystem::exists(PathOf(relative));
    }

    // The profile as its file holds it now, read without the store.
    [[nodiscard]] std::optional<game::foundation::ProfileData> ProfileOnDisk(const std::string& name) const
    {
        const auto bytes = dataFolder.Read("Profiles/" + name + ".profile");
        if (!bytes.Ok())
        {
            return std::nullopt;
        }
        auto document = engine::nrbf::Read(bytes.Get(), game::foundation::profile_format::FileReadOptions());
        if (!document.Ok())
        {
            ADD_FAILURE() << name << ".profile: " << document.Error();
            return std::nullopt;
        }
        auto profile = game::foundation::ProfileData::FromObjectData(document.Get().Root);
        if (!profile.Ok())
        {
            ADD_FAILURE() << name << ".profile: " << profile.Error();
            return std::nullopt;
        }
        return std::move(profile.Get());
    }

    // Files of the folder (recursively) whose name holds ".damaged-".
    [[nodiscard]] std::vector<std::filesystem::path> DamagedFiles() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
        {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    clearway::test::TempFolder temp;
    engine::DataFolder dataFolder{temp.Path()};
    std::optional<engine::World> world;
};

}  // namespace profile_test
