// Any level bytes read into a level or a LevelError, never a crash; a level that reads builds
// its graph and answers path searches.
#include "game/level/AstarAlgorithm.h"
#include "game/level/LevelGraph.h"
#include "game/level/LevelReader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace game::level;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try
    {
        const Level level = ReadLevel(text, 1);
        const LevelGraph graph = BuildLevelGraph(level, 1);
        for (std::size_t i = 0; i + 1 < graph.ObjectNodes.size() && i < 8; ++i)
        {
            static_cast<void>(AstarAlgorithm::CalculatePath(graph.Graph, graph.ObjectNodes[i].second,
                                                            graph.ObjectNodes[i + 1].second));
            static_cast<void>(AstarAlgorithm::CalculatePathWithoutBlock(
                graph.Graph, graph.ObjectNodes[i].second, graph.ObjectNodes.back().second));
        }
    }
    catch (const LevelError&)
    {
    }
    return 0;
}
