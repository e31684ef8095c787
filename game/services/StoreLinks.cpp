/*
 * Builds the addresses the game opens and keeps the rate-us answer. Link ids, the store page and
 * the feedback mail become plain address strings, which a UrlOpener then opens. Opening the store
 * and sending the mail both end in Close, which stores the answer that later stops ShouldShow.
 */
#include "game/services/StoreLinks.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "game/services/UrlOpener.h"

#include <fmt/format.h>

namespace game::services
{

std::optional<std::string> LinkAddress(std::string_view id)
{
    if (id == "url1")
    {
        return std::string(links::TosLink);
    }
    if (id == "url2")
    {
        return std::string(links::PrivacyLink);
    }
    return std::nullopt;
}

bool OpenLink(UrlOpener& opener, std::string_view id)
{
    const std::optional<std::string> address = LinkAddress(id);
    return address.has_value() && opener.Open(*address);
}

std::string MyEscapeUrl(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text)
    {
        // Without the cast a byte above 127 could be negative and break the two-digit form; UTF-8
        // "é" gives "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.'
                                || byte == '~';
        if (unreserved)
        {
            escaped.push_back(c);
        }
        else
        {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

std::string StoreAppPage()
{
    return fmt::format("{}/store/apps/details?id={}", links::StoreBase, links::ApplicationId);
}

std::string FeedbackMail(std::string_view mail, std::string_view productName, std::string_view message)
{
    // The address itself goes in unescaped. Escaping the body keeps an "&" in the message from
    // starting a new mail field.
    return fmt::format("mailto:{}?subject={}&body={}", mail, MyEscapeUrl(productName), MyEscapeUrl(message));
}

Offset2 SafeAreaPosition(
    Offset2 offset, const SafeArea& area, float screenWidth, float screenHeight, bool buttonOnLeftSide)
{
    // On a 1000 by 2000 screen with a safe area at x 40, y 50, 900 wide and 1850 high, dy is -100;
    // dx is 40 on the left side and -60 on the right.
    const float dy = area.y + area.height - screenHeight;
    const float dx = buttonOnLeftSide ? area.x : area.x + area.width - screenWidth;
    return {offset.x + dx, offset.y + dy};
}

RateUs::RateUs(engine::Preferences& preferences, UrlOpener& opener)
    : m_preferences(preferences)
    , m_opener(opener)
{
}

bool RateUs::Answered() const
{
    return m_preferences.HasKey(RateUsPrefsKey);
}

bool RateUs::ShouldShow(int lastLevelPassed, int first, int second) const
{
    // The levels must match exactly: with 6 and 14, level 7 shows nothing even if the offer was
    // missed at 6.
    return (lastLevelPassed == first || lastLevelPassed == second) && !Answered();
}

void RateUs::OpenStore()
{
    m_opener.Open(StoreAppPage());
    Close();
}

void RateUs::SendEmail(std::string_view message, std::string_view mail)
{
    if (!m_opener.Open(FeedbackMail(mail, links::ProductName, message)))
    {
        engine::log::Warning("the feedback mail could not be opened");
    }
    Close();
}

void RateUs::Close()
{
    // Answered tests only that the key exists, so the stored text has no meaning of its own. A
    // failed save is logged and the entry stays set.
    m_preferences.SetString(RateUsPrefsKey, "True");
    if (!m_preferences.Save().Ok())
    {
        engine::log::Warning("the rate-us answer could not be saved");
    }
}

}  // namespace game::services
