// The intelligence map's transport layer: its state, its one load of the network, its drawing rules.
#include "services/intelligence/intelligence_v3_transit.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_models.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <set>
#include <utility>

namespace {

// The map rows of the answer's "items"; a missing or non-list "items" is a malformed answer.
std::vector<boost::json::object> transitItemRows(const boost::json::object& answer, std::size_t limit) {
    const boost::json::value* items = answer.if_contains("items");
    if (items == nullptr || !items->is_array()) {
        throw MapsV3ApiException(QStringLiteral("Malformed Maps response."), std::nullopt, false);
    }
    std::vector<boost::json::object> rows;
    for (const boost::json::value& item : items->get_array()) {
        // Counted in kept rows, not in list items: an item that is not an object is skipped and
        // uses up none of the limit. Rows beyond it are dropped without an error.
        if (rows.size() >= limit) {
            break;
        }
        if (const boost::json::object* row = item.if_object()) {
            rows.push_back(*row);
        }
    }
    return rows;
}

// A missing or non-object "page" reads as an empty cursor, which `load` takes for the last page,
// so such an answer ends the paging without an error.
QString transitNextCursor(const boost::json::object& answer) {
    const boost::json::value* page = answer.if_contains("page");
    if (page == nullptr || !page->is_object()) {
        return {};
    }
    return v3Text(page->get_object(), {"nextCursor"});
}

// Accepts a point as an object or as a bare array; the array is put under "coordinates" so that
// v3Location does the reading in both cases. Other values give none, and drawnLines leaves such a
// point out.
std::optional<LatLng> transitPointOf(const boost::json::value& value) {
    if (const boost::json::object* object = value.if_object()) {
        return v3Location(*object);
    }
    if (value.is_array()) {
        boost::json::object wrapper;
        wrapper["coordinates"] = value;
        return v3Location(wrapper);
    }
    return std::nullopt;
}

std::optional<LatLng> transitLocationOf(const boost::json::object& record) {
    return v3Location(record);
}

}  // namespace

namespace v3_transit {

const std::vector<QString>& modeKeys() {
    static const std::vector<QString> keys{QStringLiteral("metro"), QStringLiteral("tram"), QStringLiteral("bus"),
                                           QStringLiteral("marine")};
    return keys;
}

QString modeLabel(const QLocale& locale, const QString& mode) {
    if (mode == QLatin1String("metro")) {
        return v3Copy(locale, u"Metro", u"المترو");
    }
    if (mode == QLatin1String("tram")) {
        return v3Copy(locale, u"Tram", u"الترام");
    }
    if (mode == QLatin1String("bus")) {
        return v3Copy(locale, u"Bus stations", u"محطات الحافلات");
    }
    if (mode == QLatin1String("marine")) {
        return v3Copy(locale, u"Marine", u"النقل البحري");
    }
    return mode;
}

// "#3785E8" is read as 0x3785E8 and becomes 0xFF3785E8 with the alpha byte. Short forms such as
// "#FFF", other text and a missing colour do not match the pattern and take the default.
quint32 lineColor(const boost::json::object& line) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString text = v3StringOf(line.if_contains("color"));
    if (hex.match(text).hasMatch()) {
        return 0xFF000000U | text.mid(1).toUInt(nullptr, 16);
    }
    return kDefaultLineColor;
}

}  // namespace v3_transit

IntelligenceV3Transit::IntelligenceV3Transit(std::shared_ptr<MapsV3Api> api, QObject* parent)
    : QObject(parent), m_api(api ? std::move(api) : std::make_shared<MapsV3Api>()) {}

// A load may still be waiting when the object goes; disposing cancels its token, and the load
// finds `self` null or m_disposed set when it resumes.
IntelligenceV3Transit::~IntelligenceV3Transit() {
    dispose();
}

void IntelligenceV3Transit::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

QCoro::Task<void> IntelligenceV3Transit::load() {
    if (m_disposed || m_loading) {
        co_return;
    }
    const auto token = MapsV3CancelToken::create();
    m_cancelToken = token;
    m_loading = true;
    m_error.reset();
    notify();

    // The object may be destroyed during a wait, so up to the check after the try block the
    // coroutine works on locals alone: its own token, api reference and result lists.
    const QPointer<IntelligenceV3Transit> self(this);
    const std::shared_ptr<MapsV3Api> api = m_api;
    std::optional<QString> failure;
    std::vector<boost::json::object> lines;
    std::vector<boost::json::object> stations;
    try {
        QCoro::Task<boost::json::object> fetchingLines = api->transportLines(token);
        const boost::json::object linesAnswer = co_await std::move(fetchingLines);
        lines = transitItemRows(linesAnswer, std::numeric_limits<std::size_t>::max());
        // Cursors already handed out: answers with "a", "b", "a" fail on the third, so a service
        // that goes round in circles cannot fill the list with the same stations.
        std::set<QString> seen;
        QString cursor;
        // Reaching the page limit is not a failure: with a cursor still open after 50 pages of
        // 100, the 5,000 stations read so far are kept.
        for (int page = 0; page < v3_transit::kMaxPages; ++page) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("limit"), QString::number(v3_transit::kPageLimit));
            if (!cursor.isEmpty()) {
                query.addQueryItem(QStringLiteral("cursor"), cursor);
            }
            QCoro::Task<boost::json::object> fetching = api->getMap(
                QStringLiteral("/transport/stations"), query, MapsV3Api::Client::Public, MapsV3Api::kDefaultAttempts, token);
            const boost::json::object answer = co_await std::move(fetching);
            std::vector<boost::json::object> rows = transitItemRows(answer, v3_transit::kPageLimit);
            stations.insert(stations.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
            cursor = transitNextCursor(answer);
            if (cursor.isEmpty()) {
                break;
            }
            if (!seen.insert(cursor).second) {
                throw MapsV3ApiException(QStringLiteral("Transport stations repeated a page."), std::nullopt, false);
            }
        }
    } catch (const MapsV3HttpCancelled&) {
        // Revoked or disposed: no error.
    } catch (const MapsV3ApiException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || m_disposed) {
        co_return;
    }
    // Lines and stations are stored together once the whole read has worked, so a failure on a
    // later page leaves no partial network behind.
    if (!token->isCancelled()) {
        if (failure) {
            m_error = failure;  // an earlier network stays
        } else {
            m_lines = std::move(lines);
            m_stations = std::move(stations);
            m_loaded = true;
        }
    }
    // After `revoke` a newer load may have set its own token; the older one must then leave
    // m_loading alone, or it would report the newer load as finished.
    if (m_cancelToken == token) {
        m_loading = false;
        notify();
    }
}

void IntelligenceV3Transit::setPlanned(bool on) {
    m_planned = on;
    notify();
    // A failed first load leaves m_loaded false, so the next switch on tries again. Once loaded,
    // switching changes only what is drawn.
    if (on && !m_loaded && !m_loading) {
        // The task is not awaited: the coroutine runs on by itself and reports through m_error and
        // `changed`.
        [[maybe_unused]] auto task = load();
    }
}

void IntelligenceV3Transit::setMode(const QString& mode, bool on) {
    if (on) {
        m_modes.insert(mode);
    } else {
        m_modes.remove(mode);
    }
    notify();
    if (on && !m_loaded && !m_loading) {
        [[maybe_unused]] auto task = load();
    }
}

void IntelligenceV3Transit::revoke() {
    // Forgotten before it is cancelled: the load that ends with the cancellation is no longer current.
    if (const auto token = std::exchange(m_cancelToken, nullptr)) {
        token->cancel(QString::fromLatin1(v3_transit::kAccessChanged));
    }
    // The cancelled load no longer clears this, its token being forgotten; left true, it would
    // keep `load` from starting again.
    m_loading = false;
    m_error.reset();
    m_modes.clear();
    m_planned = false;
    m_lines.clear();
    m_stations.clear();
    m_loaded = false;
}

void IntelligenceV3Transit::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the cancellation, so a load that resumes during the cancel call already sees the
    // object as disposed and neither stores nor signals.
    m_disposed = true;
    if (m_cancelToken) {
        m_cancelToken->cancel(QString::fromLatin1(v3_transit::kMapClosed));
    }
    disconnect(this, &IntelligenceV3Transit::changed, nullptr, nullptr);
}

bool IntelligenceV3Transit::drawsAnything() const {
    return m_loaded && (!m_modes.isEmpty() || m_planned);
}

std::vector<v3_transit::Line> IntelligenceV3Transit::drawnLines() const {
    std::vector<v3_transit::Line> drawn;
    if (!drawsAnything()) {
        return drawn;
    }
    for (const boost::json::object& line : m_lines) {
        const boost::json::value* planned = line.if_contains("planned");
        const bool isPlanned = planned != nullptr && planned->is_bool() && planned->get_bool();
        // A planned line answers to m_planned alone and its mode is ignored: a planned metro line
        // stays hidden with "metro" on and planned routes off.
        if (isPlanned ? !m_planned : !m_modes.contains(v3StringOf(line.if_contains("mode")))) {
            continue;
        }
        v3_transit::Line shown;
        if (const boost::json::value* path = line.if_contains("path"); path != nullptr && path->is_array()) {
            for (const boost::json::value& point : path->get_array()) {
                // An unreadable point is left out and its neighbours are joined: of four points
                // with one unreadable, three are drawn.
                if (const auto located = transitPointOf(point)) {
                    shown.points.push_back(*located);
                }
            }
        }
        if (shown.points.size() < 2) {
            continue;
        }
        shown.color = v3_transit::lineColor(line);
        shown.planned = isPlanned;
        drawn.push_back(std::move(shown));
    }
    return drawn;
}

std::vector<v3_transit::Station> IntelligenceV3Transit::drawnStations(const LatLngBounds& bounds,
                                                                      const QLocale& locale) const {
    std::vector<v3_transit::Station> drawn;
    if (!drawsAnything() || m_modes.isEmpty()) {
        return drawn;
    }
    const bool arabic = locale.language() == QLocale::Arabic;
    for (const boost::json::object& station : m_stations) {
        const QString mode = v3StringOf(station.if_contains("mode"));
        if (!m_modes.contains(mode)) {
            continue;
        }
        const auto point = transitLocationOf(station);
        if (!point || !bounds.contains(*point)) {
            continue;
        }
        const QString name = v3Text(station, {"name"});
        const QString nameAr = v3Text(station, {"nameAr"});
        // Each language falls back to the other name, so the label is empty only when both are.
        // The tooltip keeps "name" in both languages.
        const QString label = arabic ? (nameAr.isEmpty() ? name : nameAr) : (name.isEmpty() ? nameAr : name);
        drawn.push_back({*point, mode, name, label});
    }
    return drawn;
}
