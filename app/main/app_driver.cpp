// What a driver may ask of the application (main/app_driver.h), answered by the application's own parts.
#include "main/app_driver.h"

#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
#include "networks/network_utils.h"
#include "networks/rest_transport.h"
#include "services/notifications/push_notifications.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "shell/page_openers.h"

#include <QByteArray>

#include <string_view>

namespace app_driver {
namespace {

// The driver header states these two values itself, so that a driver need not include the list's
// header; a change on one side alone stops the build here.
static_assert(kRowKeyRole == VirtualListModel::KeyRole);
// Compared as text, since comparing the arrays themselves would compare addresses.
static_assert(std::string_view(kCardMime) ==
              std::string_view(VirtualList::kCardMime.data(),
                               static_cast<std::size_t>(VirtualList::kCardMime.size())));

// Holds no state: each call asks the application's live objects, so an answer may differ from one
// call to the next.
class Reach final : public AppReach {
public:
    [[nodiscard]] QString currentRoute() const override {
        // Null before a root navigator is set and again after app_main::stop() clears it; both
        // give an empty route.
        const AppNavigator* navigator = AppNavigator::root();
        return navigator != nullptr ? navigator->currentRouteName() : QString();
    }

    [[nodiscard]] bool awaitsAnswerTo(const QByteArray& target) const override {
        return network_utils::transport().awaitsAnswerTo(target);
    }

    void leaveAndReturn() override {
        AppLifecycle& lifecycle = AppLifecycle::instance();
        // Inactive goes first, so that the resumed report follows a departure, as on a real
        // return.
        lifecycle.report(AppLifecycleState::inactive);
        lifecycle.report(AppLifecycleState::resumed);
    }

    [[nodiscard]] bool hasPage(const QString& key) const override { return page_openers::has(key); }

    // The opener's result is dropped; ask hasPage first to learn whether the key is registered.
    void openPage(const QString& key, QWidget* window) override { (void)page_openers::open(key, window); }

    void tapNotification(const QMap<QString, QString>& data) override {
        PushMessage message;
        // Only the data is filled in; the message's other fields keep their defaults.
        message.data = data;
        firebase_messaging_utils::handleNotificationClick(message);
    }

    [[nodiscard]] QAbstractItemView* rowList(QWidget* widget) const override {
        return qobject_cast<VirtualList*>(widget);
    }

    [[nodiscard]] std::vector<BoardColumn> boardColumns(QWidget* widget) const override {
        std::vector<BoardColumn> columns;
        if (const auto* board = qobject_cast<const VirtualBoard*>(widget)) {
            for (int column = 0; column < board->columnCount(); ++column) {
                // Pushed in index order, so entry 0 is the board's column 0. The row lists are the
                // board's own, not copies: don't keep the pointers beyond the board.
                columns.push_back({board->column(column)->title(), board->list(column)});
            }
        }
        return columns;
    }

    [[nodiscard]] std::optional<QRect> rowAction(const QAbstractItemView* list, const QString& key,
                                                 const QString& name) const override {
        const auto* rows = qobject_cast<const VirtualList*>(list);
        return rows != nullptr ? rows->actionBox(key, name) : std::nullopt;
    }
};

}  // namespace

// One instance for the whole process, built on first use, so the reference handed to a driver's
// prepare() stays valid across stop() and a new start.
AppReach& appReach() {
    static Reach reach;
    return reach;
}

}  // namespace app_driver
