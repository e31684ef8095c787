#pragma once

#include "engine/assets/Packaged.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/serial/nrbf/NrbfReader.h"
#include "game/foundation/PlayerProfileManager.h"
#include "game/foundation/ProfileData.h"
#include "game/foundation/ProfileFormat.h"
#include "tests/game/foundation/ProfileOnDisk.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace profile_test
{

// Writes a file as another writer might have left it, its folders made.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    return engine::ReadWholeFile(file).value_or(std::string());
}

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
        std::string damage;
        auto profile = ReadProfileFile(dataFolder, name, &damage);
        if (!damage.empty())
        {
            ADD_FAILURE() << name << ".profile: " << damage;
        }
        return profile;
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
