#pragma once

#include <filesystem>

namespace engine
{
class World;
}  // namespace engine

namespace game::bot
{

// A fresh folder under the system's temporary folder, removed with everything in it: the bot's
// data folder and preferences when it is given none, so a run never touches a player's files.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] bool Made() const { return !m_path.empty(); }

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Loads the level scene with `levelNumber` as its target, as the campaign map does.
void EnterLevel(engine::World& world, int levelNumber);

}  // namespace game::bot
