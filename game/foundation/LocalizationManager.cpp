/*
 * Loads the text table and pictures of a locale and answers lookups from them. SetCurrentLocale
 * checks the code against the shipped tables, then starts LoadLocalization or, during a running
 * load, leaves the code in m_pendingLocale. LoadLocalization empties both maps, starts the picture
 * loads on a carrier object, waits for the table text, parses it and raises OnLanguageLoaded.
 * Pictures come in separately through StoreSprite, so they may arrive before or after the table.
 */
#include "game/foundation/LocalizationManager.h"

#include "engine/assets/Packaged.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/LocalizationComponents.h"
#include "game/foundation/PerRun.h"
#include "game/foundation/StreamingAssetsLoader.h"

#include <algorithm>
#include <filesystem>

namespace game::foundation
{

namespace
{
// Serves only as a template argument, giving this counter a PerRun instantiation of its own.
struct SpritesLeftTag
{
};

constexpr std::string_view PICTURE_EXTENSION = ".png";

std::string TablePath(std::string_view locale)
{
    std::string path(LocalizationManager::FOLDER_PREFIX);
    path += locale;
    path += '/';
    path += LocalizationManager::TABLE_FILE;
    return path;
}

// The search goes on behind the inserted text, so a replacement is not replaced again: four quotes
// in a row become two, not one. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
}

// The value part of a line by the table's rules; false when a quoted value is not closed.
bool ReadValue(std::string value, std::string& out)
{
    // The carriage return of a CRLF line has to go first; left at the end, it would hide the
    // closing quote from the check below.
    if (const std::size_t cr = value.find('\r'); cr != std::string::npos)
    {
        value.erase(cr, 1);
    }
    bool closed = true;
    // Text up to the first quote is dropped, then the last character is cut. For "Say ""hi""" this
    // leaves Say ""hi"", and halving the doubled quotes gives Say "hi".
    if (const std::size_t quote = value.find('"'); quote != std::string::npos)
    {
        value.erase(0, quote + 1);
        // The last character is the closing quote; a lone quote leaves nothing to cut.
        closed = !value.empty() && value.back() == '"';
        if (!value.empty())
        {
            value.pop_back();
        }
    }
    ReplaceAll(value, "\"\"", "\"");
    ReplaceAll(value, "<br>", "\n");
    out = std::move(value);
    return closed;
}
}  // namespace

int& LocalizationManager::CountSpritesLeft()
{
    return PerRun<SpritesLeftTag, int>();
}

std::string LocalizationManager::GetLocalizedString(std::string_view id)
{
    if (!Inited())
    {
        return std::string(id);
    }
    const auto& table = I().localization;
    const auto it = table.find(std::string(id));
    return it != table.end() ? it->second : std::string(id);
}

std::shared_ptr<const engine::Sprite> LocalizationManager::GetSprite(std::string_view id)
{
    if (!Inited())
    {
        return nullptr;
    }
    const LocalizationManager& manager = I();
    // The locale is part of the key, as in "en:logo", so a picture arriving late for an earlier
    // locale is not taken for one of the current locale.
    const auto it = manager.localizationSprites.find(manager.currentLocale + ":" + std::string(id));
    return it != manager.localizationSprites.end() ? it->second : nullptr;
}

std::vector<std::string> LocalizationManager::ShippedLocales()
{
    std::vector<std::string> locales;
    const auto* packaged = engine::World::Current().Service<engine::Packaged>();
    if (packaged == nullptr)
    {
        return locales;
    }
    std::error_code error;
    // The error_code overloads keep the scan from throwing: a data root that cannot be opened
    // gives an empty list.
    for (auto it = std::filesystem::directory_iterator(packaged->DataRoot(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // The size check refuses a folder named just like the prefix, which would yield an empty
        // code. An error set here by a missing table does not stop the scan, because increment
        // overwrites it before the loop condition looks.
        if (name.starts_with(FOLDER_PREFIX) && name.size() > FOLDER_PREFIX.size()
            && std::filesystem::is_regular_file(it->path() / TABLE_FILE, error))
        {
            locales.push_back(name.substr(FOLDER_PREFIX.size()));
        }
    }
    // Directory iteration has no specified order.
    std::sort(locales.begin(), locales.end());
    return locales;
}

LocalizationManager::ParsedTable LocalizationManager::ParseTable(std::string_view text)
{
    ParsedTable table;
    int row = 0;
    std::size_t start = 0;
    while (start < text.size())
    {
        // A row ends at the newline even inside quotes, so a line break within a text is written
        // as <br>.
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Empty lines are counted too, so reported rows match the line numbers of the table.
        ++row;
        // Only the first comma separates: play,"Go, now" gives the key play and the text Go, now.
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos || comma == 0)
        {
            // An empty line is no fault; anything else that is not an entry is reported.
            if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            {
                table.BadRows.push_back(row);
            }
            continue;
        }
        std::string value;
        if (!ReadValue(std::string(line.substr(comma + 1)), value))
        {
            table.BadRows.push_back(row);
        }
        // A value that was not closed is reported above but still stored. emplace leaves an
        // existing key alone, so later duplicates have no effect.
        table.Texts.emplace(std::string(line.substr(0, comma)), std::move(value));
    }
    return table;
}

void LocalizationManager::SetCurrentLocale(std::string code)
{
    const std::vector<std::string> shipped = ShippedLocales();
    // The code becomes part of a path: only a code whose table ships is taken as it is (the
    // default is a fixed name; without its table every key shows as itself).
    if (code != DEFAULT_LOCALE && std::find(shipped.begin(), shipped.end(), code) == shipped.end())
    {
        engine::log::Warning("Locale \"{}\" has no shipped text table; \"{}\" is used", code, DEFAULT_LOCALE);
        code = std::string(DEFAULT_LOCALE);
    }
    // This changes at once, even during a load, so GetSprite already looks for the new locale
    // while the old table is still coming in.
    currentLocale = code;
    if (isLoading)
    {
        // Each call overwrites the one before: if "de" and then "fr" are set while "en" loads,
        // only "fr" follows.
        m_pendingLocale = std::move(code);
        return;
    }
    StartRoutine(LoadLocalization(std::move(code)));
}

engine::Routine LocalizationManager::LoadLocalization(std::string locale)
{
    isLoading = true;
    m_pendingLocale.reset();
    localization.clear();
    localizationSprites.clear();
    // The picture loads start after the maps are cleared, since clearing later could drop pictures
    // already stored. They run alongside the table load.
    LoadSprites(locale);
    const std::string path = TablePath(locale);
    const std::string text = co_await StreamingAssetsLoader::GetText(path);
    ParsedTable table = ParseTable(text);
    if (!table.BadRows.empty())
    {
        // Only the first bad row is named: for rows 4, 9 and 12 the line gives row 4 and "2 more".
        engine::log::Warning("{}: row {} is not a key and a value{}", path, table.BadRows.front(),
                             table.BadRows.size() > 1 ? fmt::format(
                                 " ({} more rows like it are skipped or cut)", table.BadRows.size() - 1)
                                                      : std::string());
    }
    // Until this point the table is empty and lookups return their keys. Table and flag are set
    // before the event, so listeners refresh from the new texts.
    localization = std::move(table.Texts);
    isLoading = false;
    OnLanguageLoaded();
    // The latest locale asked for while this one loaded comes next.
    if (m_pendingLocale && *m_pendingLocale != locale)
    {
        std::string next = std::move(*m_pendingLocale);
        m_pendingLocale.reset();
        StartRoutine(LoadLocalization(std::move(next)));
    }
}

void LocalizationManager::StoreSprite(const std::string& key, std::shared_ptr<const engine::Sprite> sprite)
{
    localizationSprites.insert_or_assign(key, std::move(sprite));
}

void LocalizationManager::LoadSprites(const std::string& locale)
{
    engine::GameObject& carrier = world().CreateObject("SpriteLoader");
    SpriteLoader& loader = carrier.AddComponent<SpriteLoader>();
    for (const std::string& name : needSprites)
    {
        // A skipped name is not counted, so the carrier does not wait for it.
        if (name.size() <= PICTURE_EXTENSION.size() || !name.ends_with(PICTURE_EXTENSION))
        {
            continue;
        }
        // Counted before its routine starts, so the decrement in LoadSprite cannot come first.
        ++CountSpritesLeft();
        const std::string stem = name.substr(0, name.size() - PICTURE_EXTENSION.size());
        // For "en" and "logo.png" the path is "Localization_en/logo.png" and the key "en:logo".
        loader.StartRoutine(
            SpriteLoader::LoadSprite(std::string(FOLDER_PREFIX) + locale + "/" + name, locale + ":" + stem));
    }
    // Started last, when the loads above are already counted; earlier it could find zero and
    // remove the carrier too soon.
    loader.StartRoutine(SpriteLoader::WaitLoadSprites(engine::Ref<SpriteLoader>(&loader)));
}

}  // namespace game::foundation
