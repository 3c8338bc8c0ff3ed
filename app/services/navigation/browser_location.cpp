// The grammar of browser-style locations and the observer of a section's navigator.
#include "services/navigation/browser_location.h"

#include <map>

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// Accepts "deals" or "deals2" but not "2deals" or "my-deals". The pattern is built once and shared
// by later calls.
bool isSectionName(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z][a-zA-Z0-9]*$"));
    return pattern.match(text).hasMatch();
}

// Splits the path part of a text and drops empty pieces, so "/app//deals/" gives "app" and
// "deals". A query, as in "/app/deals?x=1", is left out because only the path is read.
std::optional<QStringList> segmentsOf(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
}

}  // namespace

ZeltoBrowserDestination::ZeltoBrowserDestination(QString section, std::optional<QString> kind,
                                                 std::optional<qint64> id)
    : m_section(std::move(section)), m_kind(std::move(kind)), m_id(id) {}

// Section "deals", kind "booking" and id 42 give "/app/deals/booking/42", a form that
// destinationFromLocation reads back to an equal destination.
QString ZeltoBrowserDestination::path() const {
    QString text = QStringLiteral("/app/") + m_section;
    if (m_kind) {
        text += u'/' + *m_kind;
    }
    if (m_id) {
        text += u'/' + QString::number(*m_id);
    }
    return text;
}

// Gives the part of path() after the section, such as "/booking/42". The observer compares it with
// the names of popped routes, so both must keep the same spelling.
std::optional<QString> ZeltoBrowserDestination::detailRoute() const {
    if (!m_kind) {
        return std::nullopt;
    }
    QString route = u'/' + *m_kind;
    if (m_id) {
        route += u'/' + QString::number(*m_id);
    }
    return route;
}

namespace browser_location {

// Parses in two steps: the location is first reduced to its fragment or path, then that text is
// split and matched against the few accepted shapes. Whatever fits none of them gives no
// destination.
std::optional<ZeltoBrowserDestination> destinationFromLocation(const QString& location) {
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString fragment = url.fragment(QUrl::FullyDecoded);
    const QString text = fragment.isEmpty() ? url.path(QUrl::FullyDecoded) : fragment;
    const std::optional<QStringList> parsed = segmentsOf(text);
    if (!parsed) {
        return std::nullopt;
    }
    const QStringList& segments = *parsed;
    // The size is tested first, which keeps the two index accesses within range.
    if (segments.size() < 2 || segments[0] != u"app" || !isSectionName(segments[1])) {
        return std::nullopt;
    }
    const QString& section = segments[1];
    // The number of segments decides the shape: two for a section, three for the profile editor,
    // four for a record's page.
    switch (segments.size()) {
        case 2:
            return ZeltoBrowserDestination(section);
        case 3:
            // The one detail without an id; "/app/deals/booking" also has three segments and is
            // refused.
            if (section == u"profile" && segments[2] == u"edit") {
                return ZeltoBrowserDestination(section, segments[2]);
            }
            return std::nullopt;
        case 4: {
            const QString& kind = segments[2];
            // Each kind belongs to a single section, so "/app/deals/checkout/42" is refused
            // although both words are known. browserDetailPage repeats these pairs, and a new one
            // has to be added in both places.
            const bool known = (section == u"financeRequests" && kind == u"request") ||
                               (section == u"deals" && kind == u"booking") ||
                               (section == u"buyLeads" && kind == u"checkout");
            bool ok = false;
            const qint64 id = segments[3].toLongLong(&ok);
            // Text such as "4x" and numbers too large for 64 bits fail the conversion; 0 and
            // negative numbers convert but are no valid id.
            if (!known || !ok || id <= 0) {
                return std::nullopt;
            }
            return ZeltoBrowserDestination(section, kind, id);
        }
        default:
            return std::nullopt;
    }
}

std::optional<QString> sectionFromLocation(const QString& location) {
    if (const std::optional<ZeltoBrowserDestination> destination = destinationFromLocation(location)) {
        return destination->section();
    }
    return std::nullopt;
}

QString currentLocation() {
    return {};
}

}  // namespace browser_location

namespace browser_location_native {

std::function<void()> listenBrowserLocation(std::function<void(const QString& location)> /*listener*/) {
    // Returns a callable that does nothing rather than an empty function, so the caller can invoke
    // it without a check.
    return [] {};
}

}  // namespace browser_location_native

namespace browser_page_routes {

// Takes a destination that may have been built directly, not parsed, so section, kind and id are
// tested again here.
std::optional<BrowserDetailPage> browserDetailPage(const ZeltoBrowserDestination& destination) {
    const std::optional<QString>& kind = destination.kind();
    if (!kind) {
        return std::nullopt;
    }
    const QString& section = destination.section();
    // Comes before the id test because the editor has none; the kinds below all need one.
    if (section == u"profile" && *kind == u"edit") {
        return BrowserDetailPage{BrowserDetailPageKind::editProfile, std::nullopt};
    }
    if (!destination.id()) {
        return std::nullopt;
    }
    if (section == u"financeRequests" && *kind == u"request") {
        return BrowserDetailPage{BrowserDetailPageKind::financeRequestDetails, destination.id()};
    }
    if (section == u"deals" && *kind == u"booking") {
        return BrowserDetailPage{BrowserDetailPageKind::bookingDetail, destination.id()};
    }
    if (section == u"buyLeads" && *kind == u"checkout") {
        return BrowserDetailPage{BrowserDetailPageKind::leadCheckout, destination.id()};
    }
    return std::nullopt;
}

namespace {
// The map is created on first use, so a builder can be registered however early in start-up.
std::map<BrowserDetailPageKind, DetailPageBuilder>& detailBuilders() {
    static std::map<BrowserDetailPageKind, DetailPageBuilder> builders;
    return builders;
}
}  // namespace

void setDetailPageBuilder(BrowserDetailPageKind kind, DetailPageBuilder builder) {
    // A later registration for the same kind replaces the earlier one.
    detailBuilders()[kind] = std::move(builder);
}

QWidget* buildDetailPage(const BrowserDetailPage& page) {
    const auto found = detailBuilders().find(page.kind);
    // An empty builder may have been registered, and calling it would throw, so it is treated like
    // a missing one.
    return found != detailBuilders().end() && found->second ? found->second(page) : nullptr;
}

}  // namespace browser_page_routes

ZeltoBrowserHistoryObserver::ZeltoBrowserHistoryObserver(QString section, std::function<bool()> isActive,
                                                         std::function<void()> onNavigationChanged)
    : m_section(std::move(section)),
      m_isActive(std::move(isActive)),
      m_onNavigationChanged(std::move(onNavigationChanged)) {}

void ZeltoBrowserHistoryObserver::didPop(const QString& poppedRoute) {
    // Runs ahead of the checks below, so it is also called for an inactive section and for an
    // unnamed route.
    if (m_onNavigationChanged) {
        m_onNavigationChanged();
    }
    if (!m_isActive || !m_isActive() || poppedRoute.isEmpty()) {
        return;
    }
    const std::optional<ZeltoBrowserDestination> current =
        browser_location::destinationFromLocation(browser_location::currentLocation());
    // Falls back to the section only when the location names exactly the popped page. With
    // "/app/deals/booking/42" current, popping "/booking/42" asks for "/app/deals", while popping
    // a dialog of another name changes nothing.
    if (current && current->section() == m_section && current->detailRoute() == poppedRoute) {
        m_pendingLocation = QStringLiteral("/app/") + m_section;
    }
}

void ZeltoBrowserHistoryObserver::_pushed(const QString& routeName, bool isFirst) {
    if (!m_isActive || !m_isActive() || isFirst || routeName.isEmpty()) {
        return;
    }
    // The route name is appended as it is and must bring its own slash: "deals" with "/booking/42"
    // becomes "/app/deals/booking/42".
    const std::optional<ZeltoBrowserDestination> destination =
        browser_location::destinationFromLocation(QStringLiteral("/app/") + m_section + routeName);
    // A name that is no restorable page leaves the earlier pending location standing. The kind is
    // required because a name like "/" parses to the bare section.
    if (destination && destination->kind()) {
        m_pendingLocation = destination->path();
    }
}
