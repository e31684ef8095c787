#pragma once

#include "engine/core/Random.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace game::foundation
{

// A draw bag: a weighted draw without replacement. The template holds each value as often as its
// weight; a pass hands out exactly the template's entries in random order, and the next pass
// starts afresh from the template. `LevelNumber` is the progress level its owner last filled it
// for, set by the owner and never read here. T is bool or GameBonus::GameBonusTypes; the profile
// stores the bag as these three fields.
template <typename T>
struct RandomBlock
{
    RandomBlock() = default;

    // The template is the given list; the pass under way a copy of it.
    explicit RandomBlock(std::vector<T> templateItems)
        : TemplateItems(std::move(templateItems))
        , Items(TemplateItems)
    {
    }

    // Every stored field, as a file holds them.
    RandomBlock(std::vector<T> templateItems, std::vector<T> items, std::int32_t levelNumber)
        : TemplateItems(std::move(templateItems))
        , Items(std::move(items))
        , LevelNumber(levelNumber)
    {
    }

    // One value of the pass under way, taken out of it; a used-up pass starts again from the
    // template first. With an empty template: T's default, and nothing changes.
    [[nodiscard]] T Next(engine::Random& random)
    {
        if (Items.empty())
        {
            if (TemplateItems.empty())
            {
                return T{};
            }
            Fill();
        }
        const int index = random.Range(0, static_cast<int>(Items.size()));
        const T picked = Items[static_cast<std::size_t>(index)];
        // The first entry equal to the picked one goes: the same multiset as taking the index.
        Items.erase(std::find(Items.begin(), Items.end(), picked));
        return picked;
    }

    // With the random source of the current run.
    [[nodiscard]] T Next() { return Next(engine::World::Current().Rng()); }

    // A new pass: the pass under way becomes a copy of the template.
    void Fill() { Items = TemplateItems; }

    // Puts `item` into the pass under way `proportion` times (none when 0 or less).
    void AddItem(T item, int proportion)
    {
        for (int i = 0; i < proportion; ++i)
        {
            Items.push_back(item);
        }
    }

    // Puts `item` into the template `proportion` times, and as often into the pass under way.
    void AddTemplateItem(T item, int proportion)
    {
        for (int i = 0; i < proportion; ++i)
        {
            TemplateItems.push_back(item);
        }
        AddItem(item, proportion);
    }

    [[nodiscard]] bool IsEmpty() const { return Items.empty(); }

    std::vector<T> TemplateItems;
    std::vector<T> Items;
    std::int32_t LevelNumber = 0;

    bool operator==(const RandomBlock&) const = default;
};

}  // namespace game::foundation
