// The seam for a driver that walks the running application as a user would: a test host installs one
// (bin/zelto_app_scripted, whose UI script runner lives in scripted/), the program itself none. The
// application calls the driver at two points of its start and hands it AppReach, what a driver may ask of
// the application that its widgets alone do not show. A driver lives outside the application library, so
// the two meet through these virtual calls only.
#pragma once

#include <QMap>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QAbstractItemView;
class QByteArray;
class QWidget;

namespace app_driver {

// The data role of a row list's rows that holds each row's key.
inline constexpr int kRowKeyRole = Qt::UserRole + 1;
// The mime type a board's card travels under while it is dragged: its key, as UTF-8.
inline constexpr char kCardMime[] = "application/x-zelto-card-key";

// A column of a board: its title and its rows.
struct BoardColumn {
    QString title;
    QAbstractItemView* rows = nullptr;
};

class AppReach {
public:
    virtual ~AppReach() = default;

    // The route of the window's root page ("Sign in", "Provider dashboard"), empty before there is one.
    [[nodiscard]] virtual QString currentRoute() const = 0;
    // Whether the program still waits for the answer to its request for `target` (path and query).
    [[nodiscard]] virtual bool awaitsAnswerTo(const QByteArray& target) const = 0;
    // Reports the application inactive, then active again, as the desktop does on a return from the browser.
    virtual void leaveAndReturn() = 0;
    // Whether a page opener is registered under `key` ("intelligence-map-v2"); opens its page over `window`.
    [[nodiscard]] virtual bool hasPage(const QString& key) const = 0;
    virtual void openPage(const QString& key, QWidget* window) = 0;
    // Hands the application a tapped push notification carrying `data`.
    virtual void tapNotification(const QMap<QString, QString>& data) = 0;
    // The widget when it is a list whose rows are no widgets (kRowKeyRole keys them), else null.
    [[nodiscard]] virtual QAbstractItemView* rowList(QWidget* widget) const = 0;
    // The widget's columns, left to right, when it is a board; else none.
    [[nodiscard]] virtual std::vector<BoardColumn> boardColumns(QWidget* widget) const = 0;
    // Where the button named `name` is painted on the row keyed `key` of a row list, when it is enabled.
    [[nodiscard]] virtual std::optional<QRect> rowAction(const QAbstractItemView* list, const QString& key,
                                                         const QString& name) const = 0;
};

class Driver {
public:
    virtual ~Driver() = default;

    // The application starts: before anything reads its clock, once the host's platform services are in
    // place. `app` outlives the driver's use of it.
    virtual void prepare(AppReach& app) = 0;
    // The window's first frame is drawn; `anyWidget` is inside it.
    virtual void start(QWidget* anyWidget) = 0;
};

// The application's reach, for a driver and for the tests of one.
[[nodiscard]] AppReach& appReach();

}  // namespace app_driver
