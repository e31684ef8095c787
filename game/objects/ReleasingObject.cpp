/*
 * Runs the end of a releasing object's work as a list of steps that the concrete kind hands to the
 * constructor. The order of that list is the order of the effects. Nothing here suspends between
 * steps, so one call works through the whole list, and a step that is listed twice runs twice.
 */
#include "game/objects/ReleasingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/objects/ObstacleScore.h"
#include "game/objects/WorkSteps.h"

namespace game::objects
{

namespace steps = work_steps;

void ReleasingObject::Complete()
{
    for (const Step step : m_completion)
    {
        switch (step)
        {
            case Step::Release:
                Release();
                break;
            case Step::Score:
                steps::AddScores(transform().Position(),
                                 ObstacleScore(Resources, RequiredResources, IsObstacle));
                break;
            case Step::Sound:
                steps::PlaySfx(m_sound);
                break;
            case Step::FreeNode:
                steps::FreeNode(*this);
                break;
            case Step::RemoveFromScene:
                // The loop goes on after this step, so a later Task or RaiseDestroyed entry still
                // reads KeyAction or Node from this object.
                world().Destroy(gameObject());
                break;
            case Step::Task:
                steps::UpdateTask(KeyAction);
                break;
            case Step::HideBar:
                HideWorkBar();
                break;
            case Step::RaiseDestroyed:
                OnDestroyed(Node);
                break;
            case Step::RemovePin:
                DisableTaskPin();
                break;
            case Step::ResetCrew:
                steps::ResetCrew(*this);
                break;
        }
    }
}

}  // namespace game::objects
