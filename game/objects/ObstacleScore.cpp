/*
 * Scores a reward and, for an obstacle, its cost; each obstacle call also updates the award, so
 * call it once per completion.
 */
#include "game/objects/ObstacleScore.h"

#include "game/level/NeighbourServices.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace
{
constexpr int SCORE_PER_UNIT = 10;
}  // namespace

int ObstacleScore(const std::vector<level::Resource>& reward,
                  const std::vector<level::Resource>& cost,
                  bool isObstacle)
{
    int score = SCORE_PER_UNIT * work_steps::Units(reward);
    if (isObstacle)
    {
        // With 3 units of reward and 2 of cost, 30 + 20 gives 50.
        score += SCORE_PER_UNIT * work_steps::Units(cost);
        level::UpdateAward("award_obstacles", 1);
    }
    return score;
}

}  // namespace game::objects
