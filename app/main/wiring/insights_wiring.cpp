// Property insights: the "Zelto insights" block of the mobile home (foldable, compact) and of the
// desktop home, the insight page a card, the notifications panel or a tapped push opens (through
// PropertyInsightAccess: one page at a time, only for its recipient, only with access), and the
// brief dialog the block's "Personalize insights" opens.
#include "main/wiring/feature_wiring.h"

#include "networks/rest_apis.h"
#include "screens/home/desktop/desktop_home_page.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/insights/property_insight_page.h"
#include "screens/insights/property_insights_home_slider.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/notifications/notification_fragment.h"
#include "services/insights/property_insight_access.h"
#include "shell/app_navigator.h"
#include "shell/notification_routes.h"

namespace {

QCoro::Task<void> pushInsightPage(QString id) {
    AppNavigator* navigator = AppNavigator::root();
    QWidget* context = navigator != nullptr ? navigator->currentPage() : nullptr;
    if (context == nullptr) {
        co_return;
    }
    auto shown = desktop_navigation::pushAndWait(
        context, [id](QWidget* parent) { return new PropertyInsightPage(id, parent); }, QStringLiteral("/insight"));
    co_await std::move(shown);
}

void openInsight(const QString& id) {
    rest_apis::startDetached(PropertyInsightAccess::instance().open(id), "property insight page");
}

}  // namespace

namespace feature_wiring {

void installInsights() {
    ProviderHomeOpeners home = home_openers::get();
    home.propertyInsights = [](QWidget* parent) -> QWidget* {
        return new PropertyInsightsHomeSlider({.stacked = false, .compact = true, .collapsible = true, .startCollapsed = true},
                                              parent);
    };
    home_openers::set(std::move(home));
    desktop_home_slots::setPropertyInsightsSlider(
        [](QWidget* parent) -> QWidget* { return new PropertyInsightsHomeSlider({}, parent); });

    PropertyInsightAccess::Environment access;
    access.navigatorReady = [] {
        const AppNavigator* navigator = AppNavigator::root();
        return navigator != nullptr && navigator->currentPage() != nullptr;
    };
    access.pushPage = &pushInsightPage;
    PropertyInsightAccess::instance().setEnvironment(std::move(access));

    NotificationOpeners notifications = notificationOpeners();
    notifications.openPropertyInsight = [](QWidget*, const QString& insightId) { openInsight(insightId); };
    setNotificationOpeners(std::move(notifications));

    notification_routes::setInsightIdReader([](const QMap<QString, QString>& data) {
        return property_insight_access::notificationId(property_insight_access::pushData(data));
    });
    // A tapped push: the access opens the page itself (its recipient, its retries while the window or
    // the sign-in is not ready, one page at a time), so the route pushes nothing of its own.
    notification_routes::setPageBuilder(notification_routes::Target::propertyInsight,
                                        [](const notification_routes::Request& request) -> QWidget* {
                                            rest_apis::startDetached(PropertyInsightAccess::instance().openNotification(
                                                                         property_insight_access::pushData(request.data)),
                                                                     "property insight push");
                                            throw notification_routes::Refused{};
                                        });
}

}  // namespace feature_wiring
