#pragma once

#include "game/objects/BuildObject.h"

namespace game::objects
{

// The level's workers' camp: the building the workers live at and the level's source of
// characters. This holds the counts the stock's checks read.
// TODO: the head row, character creation and `GetFreeCharacters` come with the camp's issue.
class CampObject : public BuildObject
{
public:
    // The workers this level of the camp houses (set on the template).
    int countCharacters = 1;

    // The camp's capacity: its own workers, the rescued ones and the worker bonus's.
    [[nodiscard]] int MaxCharacters() const;
    // Workers that are out on an order: ready, on the way, working, or coming back with a load.
    [[nodiscard]] int BusyCharacters() const;
    // The workers the camp can still give. Hides the object's own count of the characters its
    // cost names, as the camp's count is what the level asks a camp for.
    [[nodiscard]] int CountCharacters() const;
};

}  // namespace game::objects
