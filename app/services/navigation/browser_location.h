// Browser-style locations of workspace sections and restorable detail pages ("/app/deals/booking/42"),
// the page each detail kind opens, and the observer the shell attaches to each section's navigator.
// This desktop has no browser location: it always reads empty and is never written.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class ZeltoBrowserDestination {
public:
    ZeltoBrowserDestination(QString section, std::optional<QString> kind = std::nullopt,
                            std::optional<qint64> id = std::nullopt);

    [[nodiscard]] const QString& section() const { return m_section; }
    [[nodiscard]] const std::optional<QString>& kind() const { return m_kind; }
    [[nodiscard]] const std::optional<qint64>& id() const { return m_id; }
    // "/app/<section>[/<kind>[/<id>]]".
    [[nodiscard]] QString path() const;
    // None without a kind; else "/<kind>[/<id>]".
    [[nodiscard]] std::optional<QString> detailRoute() const;

    friend bool operator==(const ZeltoBrowserDestination&, const ZeltoBrowserDestination&) = default;

private:
    QString m_section;
    std::optional<QString> m_kind;
    std::optional<qint64> m_id;
};

class QWidget;

namespace browser_location {

// A location's path, or its fragment when that is not empty ("index#/app/deals").
[[nodiscard]] std::optional<ZeltoBrowserDestination> destinationFromLocation(const QString& location);
[[nodiscard]] std::optional<QString> sectionFromLocation(const QString& location);
// The current location: always empty here.
[[nodiscard]] QString currentLocation();

}  // namespace browser_location

namespace browser_location_native {

// Follows the browser's location. There is none here: nothing is registered, the listener is never
// called, and the cancel action it answers does nothing.
[[nodiscard]] std::function<void()> listenBrowserLocation(
    std::function<void(const QString& location)> listener);

}  // namespace browser_location_native

// The detail pages a location can restore; the screens that draw them are built by their features.
enum class BrowserDetailPageKind { editProfile, financeRequestDetails, bookingDetail, leadCheckout };

struct BrowserDetailPage {
    BrowserDetailPageKind kind;
    // The record's id (none for the profile editor).
    std::optional<qint64> id;

    friend bool operator==(const BrowserDetailPage&, const BrowserDetailPage&) = default;
};

namespace browser_page_routes {

[[nodiscard]] std::optional<BrowserDetailPage> browserDetailPage(const ZeltoBrowserDestination& destination);

// The page of a detail location, built by the feature that draws it (parent: none, the navigator takes
// it); null when no feature has registered one or it refuses the id.
using DetailPageBuilder = std::function<QWidget*(const BrowserDetailPage& page)>;
void setDetailPageBuilder(BrowserDetailPageKind kind, DetailPageBuilder builder);
[[nodiscard]] QWidget* buildDetailPage(const BrowserDetailPage& page);

}  // namespace browser_page_routes

// Follows one section's navigator: every pop refreshes the shell's chrome; pushes and pops of an
// active section compute the location to show (never written on this desktop).
class ZeltoBrowserHistoryObserver {
public:
    ZeltoBrowserHistoryObserver(QString section, std::function<bool()> isActive,
                                std::function<void()> onNavigationChanged);

    [[nodiscard]] const QString& section() const { return m_section; }
    // A route was popped; `poppedRoute` is its name (empty: unnamed).
    void didPop(const QString& poppedRoute);
    // A route was pushed; `isFirst` when it is the navigator's first.
    void _pushed(const QString& routeName, bool isFirst);
    // The location the last push or pop asked for (tests; nothing writes it here).
    [[nodiscard]] const std::optional<QString>& pendingLocation() const { return m_pendingLocation; }

private:
    QString m_section;
    std::function<bool()> m_isActive;
    std::function<void()> m_onNavigationChanged;
    std::optional<QString> m_pendingLocation;
};
