/*
 * Parses the actions table from CSV text and keeps its rows in memory for the run. Constructing
 * the manager starts a routine that awaits the reader, passes the text to the parser, stores the
 * rows and only then sets the load state. The asynchronous lookup waits on that state with a
 * deadline, while the duration lookup reads whatever rows are there at the moment. A failed load
 * also ends the waits, and rows read before a table error stay available.
 */
#include "game/level/ConfigManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/CsvParser.h"
#include "game/foundation/PerRun.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

namespace game::level
{
namespace
{
using foundation::CsvGrid;

constexpr std::string_view GIVE_ITEM = "Give_Item";
constexpr std::string_view GIVE_AMOUNT = "Give_Amount";
constexpr std::string_view DURATION = "Duration";

[[nodiscard]] std::string_view Trim(std::string_view text)
{
    // For " 12 " the first kept index is 1 and the last is 2, so two characters remain. A blank
    // cell gives an empty view.
    constexpr std::string_view SPACE = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

// Whole-cell integers with an optional sign and surrounding blanks; anything else counts 0.
[[nodiscard]] std::int32_t CellInt(const CsvGrid& grid, std::size_t column, std::size_t row)
{
    const std::string* cell = grid.Cell(column, row);
    if (cell == nullptr)
    {
        return 0;
    }
    std::string_view text = Trim(*cell);
    // std::from_chars accepts a minus sign but no plus sign, so the plus is removed first.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12x" parses as 12 but stops at the x, so it counts 0.
    // Empty text and values outside 32 bits report an error and also give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Decimal numbers with a point; unreadable or not finite counts 0.
[[nodiscard]] float CellFloat(const CsvGrid& grid, std::size_t column, std::size_t row)
{
    const std::string* cell = grid.Cell(column, row);
    if (cell == nullptr)
    {
        return 0.0F;
    }
    std::string_view text = Trim(*cell);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    float value = 0.0F;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    // std::from_chars also reads "inf" and "nan", hence the finite check. "1,5" stops at the comma
    // and gives 0.
    return whole && std::isfinite(value) ? value : 0.0F;
}

// Zero-based positions of the headings found; an unset optional means that the heading is absent.
struct Columns
{
    // Kept in column order, which becomes the order of each action's NeedResources.
    std::vector<std::pair<std::size_t, Resource::Types>> Costs;
    std::optional<std::size_t> GiveItem;
    std::optional<std::size_t> GiveAmount;
    std::optional<std::size_t> Duration;
};

// Reads the heading row; an error when a kind heads two columns.
[[nodiscard]] std::optional<std::string> ReadHeadings(const CsvGrid& grid, Columns& columns)
{
    for (std::size_t column = 0; column < grid.Columns(); ++column)
    {
        // The dereference below relies on blank headings being skipped here.
        if (grid.IsEmpty(column, 0))
        {
            continue;
        }
        const std::string& heading = *grid.Cell(column, 0);
        if (const auto kind = Resource::TypeFromName(heading))
        {
            for (const auto& cost : columns.Costs)
            {
                if (cost.second == *kind)
                {
                    // Columns are reported counting from 1: the same kind at indexes 1 and 3 is
                    // named as columns 2 and 4.
                    return fmt::format("line 1: the heading \"{}\" stands in columns {} and {}", heading,
                                       cost.first + 1, column + 1);
                }
            }
            columns.Costs.emplace_back(column, *kind);
        }
        else if (heading == GIVE_ITEM)
        {
            // Unlike a resource kind, this heading may repeat; the last such column counts.
            // Headings that match nothing are ignored.
            columns.GiveItem = column;
        }
        else if (heading == GIVE_AMOUNT)
        {
            columns.GiveAmount = column;
        }
        else if (heading == DURATION)
        {
            columns.Duration = column;
        }
    }
    return std::nullopt;
}
}  // namespace

// Stops at the first error and returns the rows completed before it; a heading error leaves no
// rows at all.
ActionsTable ReadActionsTable(std::string_view csvText)
{
    ActionsTable table;
    const CsvGrid grid = foundation::CsvParser::SplitCsvGrid(csvText);
    Columns columns;
    table.Error = ReadHeadings(grid, columns);
    if (table.Error)
    {
        return table;
    }
    for (std::size_t row = 1; row < grid.Rows(); ++row)
    {
        // A row without a key is skipped whole, so its other cells are not checked.
        if (grid.IsEmpty(0, row))
        {
            continue;
        }
        const std::string& key = *grid.Cell(0, row);
        const std::size_t line = row + 1;
        PlayerAction action;
        for (const auto& [column, kind] : columns.Costs)
        {
            const std::int32_t count = CellInt(grid, column, row);
            // Blank, unreadable, zero and negative costs all end up here as no cost.
            if (count > 0)
            {
                action.NeedResources.emplace_back(kind, count);
            }
        }
        // A reward needs both columns and both cells filled; otherwise GetResources keeps its
        // default.
        if (columns.GiveItem && columns.GiveAmount && !grid.IsEmpty(*columns.GiveItem, row)
            && !grid.IsEmpty(*columns.GiveAmount, row))
        {
            const std::string& kindName = *grid.Cell(*columns.GiveItem, row);
            const auto kind = Resource::TypeFromName(kindName);
            if (!kind)
            {
                table.Error = fmt::format("line {}: the {} \"{}\" of \"{}\" is no resource kind", line,
                                          GIVE_ITEM, kindName, key);
                return table;
            }
            action.GetResources = Resource(*kind, CellInt(grid, *columns.GiveAmount, row));
        }
        // Checked per keyed row, so a table without this column fails at its first keyed row,
        // while one with headings alone passes.
        if (!columns.Duration)
        {
            table.Error = fmt::format("line {}: the table has no \"{}\" column", line, DURATION);
            return table;
        }
        action.Duration = CellFloat(grid, *columns.Duration, row);
        // emplace leaves an existing entry untouched, so the first row of a repeated key is the
        // one kept.
        if (!table.Actions.emplace(key, std::move(action)).second)
        {
            table.Error = fmt::format("line {}: the action key \"{}\" stands twice", line, key);
            return table;
        }
    }
    return table;
}

ConfigManager::ConfigManager(engine::World& world)
    : ConfigManager(world, PackagedDataReader(world))
{
}

ConfigManager::ConfigManager(engine::World& world, DataTextReader reader)
    : m_world(world)
    , m_runId(world.RunId())
    , m_reader(std::move(reader))
{
    // Started in the body because LoadActions uses the reader, the map and the state, which must
    // be constructed first.
    m_load = m_world.Routines().Start(nullptr, LoadActions());
}

ConfigManager::~ConfigManager()
{
    // The run's instance outlives its world; the world took its routines with it.
    engine::World* world = engine::World::CurrentOrNull();
    // m_world may already be gone here, so the current world is asked instead, and the handle is
    // used only if the run id matches the one stored at construction.
    if (world != nullptr && world->RunId() == m_runId)
    {
        world->Routines().Stop(m_load);
    }
}

ConfigManager& ConfigManager::Instance()
{
    auto& instance = foundation::PerRun<ConfigManager, std::unique_ptr<ConfigManager>>();
    if (instance == nullptr)
    {
        instance = std::make_unique<ConfigManager>(engine::World::Current());
    }
    return *instance;
}

// Every way out sets a state other than Loading, which is what releases the waiting callers.
engine::Routine ConfigManager::LoadActions()
{
    m_actions.clear();
    const std::string path = fmt::format("Configs/{}", ACTIONS_CONFIG_PATH);
    std::optional<std::string> text;
    try
    {
        text = co_await m_reader(path);
    }
    catch (const std::exception& e)
    {
        engine::log::Error("The actions table {} could not be read: {}", path, e.what());
        m_state = LoadState::Failed;
        co_return;
    }
    if (!text)
    {
        // Every object would silently get no cost, no reward and no work time.
        engine::log::Error("The actions table {} cannot be read; the table is empty", path);
        m_state = LoadState::Failed;
        co_return;
    }
    ActionsTable table = ReadActionsTable(*text);
    // Moved before the error check so that the rows read ahead of an error can still be looked up.
    m_actions = std::move(table.Actions);
    if (table.Error)
    {
        engine::log::Error("The actions table {} stopped loading at {}; {} rows were read", path,
                           *table.Error, m_actions.size());
        m_state = LoadState::Failed;
        co_return;
    }
    // Set after the map is filled, so a waiter that sees the load ended finds the rows in place.
    m_state = LoadState::Loaded;
}

// The returned condition captures this object, which must therefore outlive any wait using it.
std::function<bool()> ConfigManager::LoadEndedOrPast(double realtimeDeadline) const
{
    const engine::Clock* clock = &m_world.GetClock();
    return [this, clock, realtimeDeadline]() { return LoadEnded() || clock->Realtime() >= realtimeDeadline; };
}

// The key is taken by value so that the coroutine owns it across the wait.
engine::Task<std::optional<PlayerAction>> ConfigManager::GetPlayerActionAsync(std::string key)
{
    if (!LoadEnded())
    {
        // The deadline is a point in time, not a span: a call at real time 5.0 waits until 23.0 at
        // the latest.
        const double deadline = m_world.GetClock().Realtime() + MAX_WAIT_SECONDS;
        co_await engine::WaitUntil(LoadEndedOrPast(deadline));
    }
    const auto it = m_actions.find(key);
    // A wait that timed out also lands here if the key has not been stored, so the caller cannot
    // tell it from an unknown key.
    if (it == m_actions.end())
    {
        co_return std::optional<PlayerAction>();
    }
    co_return std::optional<PlayerAction>(it->second);
}

float ConfigManager::GetDurationAction(std::string_view key) const
{
    // The map has no lookup by string_view, so a temporary string is built.
    const auto it = m_actions.find(std::string(key));
    return it == m_actions.end() ? 0.0F : it->second.Duration;
}

}  // namespace game::level
