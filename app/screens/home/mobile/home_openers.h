// What the mobile home opens or shows that other features provide. The application installs them as
// the features land, e.g.
//
//   home_openers::set({.openFinanceRequests = [](QWidget* from) { ... }});
//
// An opener left unset shows "<name> is not available in this version yet."; a card left unset leaves
// its section out (the weekly briefing card shows a notice card in its place).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

struct ProviderHomeOpeners {
    // FinanceRequestsPage.
    std::function<void(QWidget* from)> openFinanceRequests;
    // RealEstateToolsScreen with its default options.
    std::function<void(QWidget* from)> openTools;
    // CalculatorHubScreen.
    std::function<void(QWidget* from)> openCalculatorHub;
    // BriefingSlotsHomeWidget: the highlight-card form (the deck's lead card) or the full card.
    std::function<QWidget*(QWidget* parent, bool highlightForm)> briefingCard;
    // BookingKycHomeReminder.
    std::function<QWidget*(QWidget* parent)> bookingKycReminder;
    // PropertyInsightsHomeSlider with its four options off, on, on, on.
    std::function<QWidget*(QWidget* parent)> propertyInsights;
    // DealHowToUseHomeCard; `hide` hides it for good.
    std::function<QWidget*(QWidget* parent, std::function<void()> hide)> howToCard;
    // What's new, offered once per version while the home is on top and `ready` holds.
    std::function<void(QWidget* home, std::function<bool()> ready)> offerWhatsNew;
    // HomePromotionHost over the home page for the signed-in user `scope` (empty: nothing is presented);
    // returns the host (owned by `home`); `changed` runs when its promotions change.
    std::function<QObject*(QWidget* home, const QString& scope, std::function<void()> changed)> promotionHost;
    // HomePromotionSlider: the carousel of the "home" placement of `host`, or null when it has none.
    std::function<QWidget*(QWidget* parent, QObject* host)> promotionSlider;
    // Whether `host` holds promotions for "home" now.
    std::function<bool(QObject* host)> hasHomePromotions;
};

// Where the map of a home promotion opens: at the developer of a "developer" promotion, at the project
// of a "project" one, at neither for any other target.
struct PromotionMapFocus {
    std::optional<QString> developer;
    std::optional<QString> project;
};

namespace home_openers {

[[nodiscard]] PromotionMapFocus promotionMapFocus(const QString& targetType, const QString& targetId);

void set(ProviderHomeOpeners openers);
[[nodiscard]] const ProviderHomeOpeners& get();
// "<name> is not available in this version yet." in the current language, as a toast.
void showUnavailable(const QString& englishName);
[[nodiscard]] QString unavailableText(const QString& englishName);
// Runs `opener` from `from`, or says that `englishName` is not available.
void openOr(const std::function<void(QWidget*)>& opener, QWidget* from, const QString& englishName);

}  // namespace home_openers
