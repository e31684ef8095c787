#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "game/foundation/GlobalSingletonBehaviour.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::foundation
{

// The texts of the current language, looked up by key, and the few pictures that exist once
// per language (the logos). Setting the locale loads its table "Localization_<code>/
// localization.csv" and its pictures from the packaged data; `OnLanguageLoaded` tells screens to
// refresh once the table is in. Only the codes of the shipped tables are taken; a code set while
// another loads is loaded after it (the latest one wins).
class LocalizationManager final : public GlobalSingletonBehaviour<LocalizationManager>
{
public:
    static constexpr std::string_view TYPE_NAME = "LocalizationManager";
    static constexpr std::string_view DEFAULT_LOCALE = "en";
    static constexpr std::string_view FOLDER_PREFIX = "Localization_";
    static constexpr std::string_view TABLE_FILE = "localization.csv";

    // The pictures each locale provides.
    std::vector<std::string> needSprites{"logo.png", "logo_ce.png"};

    // Raised after every completed table load (also when the table was missing).
    engine::Event<> OnLanguageLoaded;

    // The loaded text of the key; the key itself when the table lacks it or none is loaded.
    [[nodiscard]] static std::string GetLocalizedString(std::string_view id);
    // The picture of the current locale with that name ("logo"), or none.
    [[nodiscard]] static std::shared_ptr<const engine::Sprite> GetSprite(std::string_view id);

    [[nodiscard]] const std::string& CurrentLocale() const { return currentLocale; }

    // Stores the code and starts loading its table and pictures.
    void SetCurrentLocale(std::string code);

    [[nodiscard]] bool IsLoading() const { return isLoading; }

    // The locale codes whose tables ship in the packaged data, sorted.
    [[nodiscard]] static std::vector<std::string> ShippedLocales();

    // One table read by the line rules: key before the first comma, the value after it; the
    // first line of a key counts. `BadRows` lists the 1-based rows that are not entries (no
    // comma, an empty key) or hold a quoted value that is not closed.
    struct ParsedTable
    {
        std::unordered_map<std::string, std::string> Texts;
        std::vector<int> BadRows;
    };

    [[nodiscard]] static ParsedTable ParseTable(std::string_view text);

    // Pictures requested and not in yet.
    [[nodiscard]] static int& CountSpritesLeft();

    // Called by the picture loads.
    void StoreSprite(const std::string& key, std::shared_ptr<const engine::Sprite> sprite);

private:
    [[nodiscard]] engine::Routine LoadLocalization(std::string locale);
    void LoadSprites(const std::string& locale);

    std::string currentLocale{DEFAULT_LOCALE};
    std::unordered_map<std::string, std::string> localization;
    std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> localizationSprites;
    bool isLoading = false;
    // A locale set while another was loading.
    std::optional<std::string> m_pendingLocale;
};

}  // namespace game::foundation
