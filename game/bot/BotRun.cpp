#include "game/bot/BotRun.h"

#include "engine/core/World.h"
#include "game/foundation/ProjectSettings.h"
#include "game/foundation/TransitionManager.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace game::bot
{

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "clearway-bot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr)
    {
        m_path = pattern;
    }
}

ScratchFolder::~ScratchFolder()
{
    if (!m_path.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
}

void EnterLevel(engine::World& world, int levelNumber)
{
    // As the campaign map enters a level, after the start-up settings the splash would have read.
    foundation::ProjectSettings::Init();
    foundation::TransitionManager::I().TargetLevel = levelNumber;
    world.LoadScene(foundation::TransitionManager::ID_SCENE_GAME);
}

}  // namespace game::bot
