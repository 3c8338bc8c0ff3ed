// Where a tapped notification leads: the root navigator's side of the tap routing. Pages whose
// screens come with later features are built through builders those features register; until one is
// registered the tap shows an honest "not available in this version yet" message, never a crash.
#pragma once

#include "services/notifications/push_notifications.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace notification_routes {

enum class Target { dealCase, dealRecord, propertyInsight, marketplaceOrder, marketplace, workspaceModule };

struct Request {
    Target target = Target::dealCase;
    // The deal case's or deal record's id.
    qint64 id = 0;
    // The order's public id, or the home-widget id of a module page.
    QString text;
    // The marketplace's first tab.
    int tab = 0;
    // The message's data (property insights).
    QMap<QString, QString> data;
};

// Builds the page for a request (parent: none, the navigator takes it), or null when it cannot. A
// builder that refuses the request (a malformed id) throws Refused: nothing opens and its message is
// the toast.
struct Refused {
    QString message;
};
using PageBuilder = std::function<QWidget*(const Request& request)>;
void setPageBuilder(Target target, PageBuilder builder);
// The builder now registered for `target` (empty when none): a feature that adds module pages keeps
// the earlier builder for the pages it does not draw.
[[nodiscard]] PageBuilder pageBuilder(Target target);

// The insight id a message's data names (the property insights fill it in; none until then).
void setInsightIdReader(std::function<std::optional<QString>(const QMap<QString, QString>&)> reader);

// Starts the workspace registry entry of that name from `context`; false when the registry has none.
void setRegistryStarter(std::function<bool(const QString& id, QWidget* context)> starter);

// "This page is not available in this version yet." in the current language.
[[nodiscard]] QString unavailableMessage();

// Forgets every builder, reader and starter (tests).
void resetForTests();

}  // namespace notification_routes

// Bound to the window's root navigator (AppNavigator::root()); opens nothing while there is none.
class ShellNotificationNavigator final : public NotificationNavigator {
public:
    [[nodiscard]] bool hasCurrentPage() const override;
    void openHomeWidgetModule(const QString& moduleKey) override;
    [[nodiscard]] std::optional<QString> propertyInsightId(const QMap<QString, QString>& data) const override;
    void openPropertyInsight(const QMap<QString, QString>& data) override;
    void openMarketplaceOrder(const QString& orderPublicId) override;
    void openMarketplace(int initialTab) override;
    void openDealCase(qint64 bookingId) override;
    void openDealRecord(qint64 serviceId) override;

    // The process-wide instance the application installs.
    [[nodiscard]] static ShellNotificationNavigator& instance();
};
