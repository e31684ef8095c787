#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class Preferences;
}

namespace game::services
{

class UrlOpener;

// The game's own addresses: its store pages, its terms and privacy pages and the feedback mail.
namespace links
{
inline constexpr std::string_view StoreBase = "https://play.google.com";
inline constexpr std::string_view ApplicationId = "games.clearway.app";
inline constexpr std::string_view ProductName = "Clearway";
inline constexpr std::string_view DeveloperPage = "https://play.google.com/store/apps/dev?id=clearway.games";
inline constexpr std::string_view TosLink = "https://clearway.games/terms";
inline constexpr std::string_view PrivacyLink = "https://clearway.games/privacy";
inline constexpr std::string_view SupportMail = "support@clearway.games";
}  // namespace links

// The address of a link id in a text ("url1" terms, "url2" privacy); none for another id.
[[nodiscard]] std::optional<std::string> LinkAddress(std::string_view id);
// Opens the link of that id; an unknown id opens nothing (false).
bool OpenLink(UrlOpener& opener, std::string_view id);

// URL escaping for mail parts: unreserved characters stay, every other byte is %XX, so a space
// is "%20" and never "+".
[[nodiscard]] std::string MyEscapeUrl(std::string_view text);

// "<store>/store/apps/details?id=<application id>".
[[nodiscard]] std::string StoreAppPage();
// "mailto:<mail>?subject=<product>&body=<message>", both escaped.
[[nodiscard]] std::string
FeedbackMail(std::string_view mail, std::string_view productName, std::string_view message);

// The store button's place kept clear of the screen's unsafe areas: moved by the side inset and
// down by the top inset. Safe area and screen size in pixels.
struct SafeArea
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SafeArea&) const = default;
};

struct Offset2
{
    float x = 0, y = 0;
};

[[nodiscard]] Offset2 SafeAreaPosition(
    Offset2 offset, const SafeArea& area, float screenWidth, float screenHeight, bool buttonOnLeftSide);

// The rate-us answer: once given it is kept for good, for every profile.
class RateUs
{
public:
    static constexpr std::string_view RateUsPrefsKey = "RateUsSanded";
    static constexpr int ShowLevelFirst = 6;
    static constexpr int ShowLevelSecond = 14;

    RateUs(engine::Preferences& preferences, UrlOpener& opener);

    [[nodiscard]] bool Answered() const;
    // The trigger on entering the map: shown at the two progress points until answered.
    [[nodiscard]] bool
    ShouldShow(int lastLevelPassed, int first = ShowLevelFirst, int second = ShowLevelSecond) const;

    void OpenStore();
    // Mails the message; the answer is stored even when the mail could not be opened.
    void SendEmail(std::string_view message, std::string_view mail = links::SupportMail);
    void Close();

private:
    engine::Preferences& m_preferences;
    UrlOpener& m_opener;
};

}  // namespace game::services
