// The project page's units: pages, keyed rows, search and status filter; the brochure tray's rules.
#include "services/maps_v3/maps_v3_units.h"

#include "locale/ui_copy.h"
#include "models/maps_v3/maps_v3_models.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QHash>
#include <QLocale>
#include <QPointer>

#include <cmath>

namespace maps_v3_units {
namespace {

using maps_v3_models::mapsV3Double;
using maps_v3_models::mapsV3String;
using maps_v3_project_presentation::mapsV3DisplayText;

// Only the JSON value true counts; a missing key, the text "true" and the number 1 all give false.
bool isTrue(const boost::json::object& map, std::string_view key) {
    const boost::json::value* value = map.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// The comparison is exact, including case: "Available" does not match "available". A value that is
// not text never matches.
bool textIs(const boost::json::object& map, std::string_view key, std::initializer_list<std::string_view> texts) {
    const boost::json::value* value = map.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return false;
    }
    const std::string_view text = value->get_string();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// `value` by "#,##0.##" (decimals 2) or "#,##0" (decimals 0), in Western digits.
QString grouped(double value, int decimals) {
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
    // Zeros are cut only behind a decimal point, which protects whole numbers: 1234.5 goes from
    // "1,234.50" to "1,234.5", and 1200 from "1,200.00" to "1,200", while "1,200" made with no
    // decimals is left alone.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    // A small negative value rounds to a signed zero: -0.001 becomes "-0.00", then "-0", and is
    // shown as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace

// Nothing returned means that the project may be added. The restriction is tested first, so a
// project that is both restricted and removed from its source is reported as restricted.
std::optional<QString> brochureProjectIssue(const boost::json::object& project) {
    if (isTrue(project, "restricted") || textIs(project, "verificationStatus", {"restricted"})) {
        return QString::fromLatin1(kRestricted);
    }
    if (isTrue(project, "removedFromCurrentSource")) {
        return QString::fromLatin1(kRemovedFromSource);
    }
    return std::nullopt;
}

// The project's own issue comes before the unit's. A unit then passes only with both an accepted
// status and an accepted stock: "available" without a stock is still unverified.
std::optional<QString> brochureUnitIssue(const boost::json::object& project, const boost::json::object& unit) {
    if (std::optional<QString> issue = brochureProjectIssue(project)) {
        return issue;
    }
    // Tested ahead of the general check, which would otherwise report this status as unverified.
    if (textIs(unit, "status", {"availability_review"})) {
        return QString::fromLatin1(kUnderReview);
    }
    if (!textIs(unit, "status", {"available", "recorded_available"}) || !textIs(unit, "stock", {"developer", "resale"})) {
        return QString::fromLatin1(kUnverified);
    }
    return std::nullopt;
}

QString toggleProject(MapsV3SelectionStore& store, const QString& projectId, const boost::json::object& project) {
    // Read before the toggle, which changes the answer; the message at the end depends on the
    // earlier state.
    const bool inTray = store.inBrochure(projectId);
    // An issue blocks adding only. A project that became restricted while in the tray can still be
    // taken out.
    if (const std::optional<QString> issue = brochureProjectIssue(project); issue && !inTray) {
        return *issue;
    }
    const bool changed = store.toggleBrochure(projectId);
    return QString::fromLatin1(inTray ? kRemoved : changed ? kAdded : kTrayFull);
}

// Nothing returned means that the toggle was done; otherwise the text says why not. As in
// toggleProject(), an issue does not stop a unit already chosen from being removed. Choosing a
// unit of a project outside the tray brings that project in too, which is why a full tray can
// refuse it.
std::optional<QString> toggleUnit(MapsV3SelectionStore& store, const QString& projectId,
                                  const boost::json::object& project, const QString& unitId,
                                  const boost::json::object& unit) {
    const bool inTray = store.brochureUnits(projectId).contains(unitId);
    if (const std::optional<QString> issue = brochureUnitIssue(project, unit); issue && !inTray) {
        return issue;
    }
    if (!store.toggleBrochure(projectId, unitId)) {
        return QString::fromLatin1(kTrayFull);
    }
    return std::nullopt;
}

// For example, "AED" and 1250000.5 give "AED 1,250,000.5".
QString amount(const QString& currency, double value) {
    return currency + QLatin1Char(' ') + grouped(value, 2);
}

UnitCardText unitCard(const boost::json::object& row) {
    using maps_v3_project_cards::mapsV3ReadableStatus;
    UnitCardText card;
    card.title = ui_copy::inCurrentLanguage("Unit");
    if (const std::optional<QString> number = mapsV3DisplayText(row.if_contains("unitNumber"))) {
        card.title += QLatin1Char(' ') + *number;
    }
    // A price that is missing, unreadable or not finite leaves the price unset, so no currency is
    // shown without an amount.
    if (const std::optional<double> price = mapsV3Double(row.if_contains("price")); price && std::isfinite(*price)) {
        card.price = amount(mapsV3DisplayText(row.if_contains("currency")).value_or(QStringLiteral("AED")), *price);
    }
    // Drops missing and empty values, so callers need no check of their own. The facts appear on
    // the card in the order of the calls below.
    const auto fact = [&card](const char* label, std::optional<QString> value) {
        if (value && !value->isEmpty()) {
            card.facts.emplace_back(QString::fromLatin1(label), *value);
        }
    };
    // The raw value is tested first, so a row without a type gets no line, whatever the readable
    // form of an absent value is.
    if (mapsV3DisplayText(row.if_contains("type"))) {
        fact("Property type", mapsV3ReadableStatus(row.if_contains("type")));
    }
    if (const std::optional<double> bedrooms = mapsV3Double(row.if_contains("bedrooms"));
        bedrooms && std::isfinite(*bedrooms)) {
        // Zero bedrooms is a real value and reads as "Studio"; a missing count adds no line at
        // all.
        fact("Bedrooms", *bedrooms == 0 ? ui_copy::inCurrentLanguage("Studio") : grouped(*bedrooms, 0));
    }
    fact("Floor", mapsV3DisplayText(row.if_contains("floor")));
    if (const std::optional<double> size = mapsV3Double(row.if_contains("sizeSqft")); size && std::isfinite(*size)) {
        fact("Area", grouped(*size, 2) + QLatin1Char(' ') + ui_copy::inCurrentLanguage("sq ft"));
    }
    if (mapsV3DisplayText(row.if_contains("status"))) {
        fact("Availability", mapsV3ReadableStatus(row.if_contains("status")));
    }
    fact("View", mapsV3DisplayText(row.if_contains("view")));
    fact("Layout", mapsV3DisplayText(row.if_contains("layout")));
    return card;
}

}  // namespace maps_v3_units

namespace {

using maps_v3_project_presentation::mapsV3DisplayText;

// The pointer leads into `answer` and is valid only as long as that object lives unchanged.
const boost::json::object* unitsPageOf(const boost::json::object& answer) {
    const boost::json::value* page = answer.if_contains("page");
    return page != nullptr && page->is_object() ? &page->get_object() : nullptr;
}

std::optional<QString> unitsNextCursor(const boost::json::object& answer) {
    const boost::json::object* page = unitsPageOf(answer);
    return page == nullptr ? std::nullopt : mapsV3DisplayText(page->if_contains("nextCursor"));
}

// The rows of a page: the map elements of the first of "items" and "units" that is a list.
void appendUnitRows(const boost::json::object& answer, std::vector<const boost::json::object*>& rows) {
    // The first key holding a list wins even if that list is empty: with "items" as [] the "units"
    // list is not looked at. The collected pointers lead into `answer`, which must outlive their
    // use.
    for (const std::string_view key : {"items", "units"}) {
        if (const boost::json::value* value = answer.if_contains(key); value && value->is_array()) {
            for (const boost::json::value& element : value->get_array()) {
                if (element.is_object()) {
                    rows.push_back(&element.get_object());
                }
            }
            return;
        }
    }
}

QString lowerUnitText(const boost::json::object& row, std::string_view key) {
    return mapsV3DisplayText(row.if_contains(key)).value_or(QString()).toLower();
}

}  // namespace

MapsV3UnitsState::MapsV3UnitsState(MapsV3Api& api, QString projectId, std::shared_ptr<MapsV3CancelToken> cancel,
                                   QObject* parent)
    : QObject(parent), m_api(api), m_projectId(std::move(projectId)), m_cancel(std::move(cancel)) {}

// Later pages already loaded are kept and merged behind the new first page. Passing nothing leaves
// only their rows.
void MapsV3UnitsState::setFirstPage(std::optional<boost::json::object> page) {
    m_firstPage = std::move(page);
    rebuildRows();
    Q_EMIT changed();
}

void MapsV3UnitsState::dropLaterPages() {
    // A request still under way compares this number after its answer arrives and drops the
    // answer, so units of the old list cannot slip into the new one.
    ++m_generation;
    m_moreUnits.clear();
    m_loadedCursors.clear();
    m_nextCursor.reset();
    m_loadMoreError.reset();
    // The outdated request returns without clearing this flag, so it has to be cleared here or
    // loadMore() would refuse every later call.
    m_loadingMore = false;
    rebuildRows();
    Q_EMIT changed();
}

// Merges the first page and the later ones into one list with unique keys. A repeated id keeps its
// first place but takes the newest data: A, B, A' becomes A', B. Each row holds a copy of its
// JSON, so it does not depend on the pages afterwards.
void MapsV3UnitsState::rebuildRows() {
    std::vector<const boost::json::object*> source;
    if (m_firstPage) {
        appendUnitRows(*m_firstPage, source);
    }
    for (const boost::json::object& row : m_moreUnits) {
        source.push_back(&row);
    }
    std::vector<Row> rows;
    rows.reserve(source.size());
    QHash<QString, std::size_t> placeOf;
    for (const boost::json::object* row : source) {
        const std::optional<QString> id = maps_v3_models::mapsV3String(row->if_contains("id"));
        // A row without an id gets a key from its position: with two rows already placed it is
        // "row-2".
        const QString key = id ? *id : QStringLiteral("row-") + QString::number(rows.size());
        if (const auto found = placeOf.constFind(key); found != placeOf.constEnd()) {
            rows[*found] = Row{key, id, *row};
        } else {
            placeOf.insert(key, rows.size());
            rows.push_back(Row{key, id, *row});
        }
    }
    // Replacing the list invalidates the row pointers that shownRows() handed out; they have to be
    // fetched again after a rebuild.
    m_rows = std::move(rows);
    ++m_rowsRevision;
}

std::optional<qint64> MapsV3UnitsState::total() const {
    const boost::json::object* page = m_firstPage ? unitsPageOf(*m_firstPage) : nullptr;
    const std::optional<double> total = page ? maps_v3_models::mapsV3Double(page->if_contains("total")) : std::nullopt;
    // Infinity and NaN are ruled out before the conversion to an integer.
    if (!total || !std::isfinite(*total)) {
        return std::nullopt;
    }
    return json_read::JsonNumber(*total).toInt64();  // held to the 64-bit range
}

std::optional<QString> MapsV3UnitsState::moreCursor() const {
    // Until a later page was read, the first page says where to go on. The cursor list is tested
    // as well because a later page may hold no rows: m_moreUnits is then still empty, and the
    // first page's cursor would be offered again.
    if (m_moreUnits.empty() && m_loadedCursors.isEmpty()) {
        return m_firstPage ? unitsNextCursor(*m_firstPage) : std::nullopt;
    }
    return m_nextCursor;
}

// Collected from all rows rather than the shown ones, so the choices do not shrink once a filter
// is set. They keep the order of first appearance.
QStringList MapsV3UnitsState::statuses() const {
    QStringList statuses;
    for (const Row& row : m_rows) {
        if (const std::optional<QString> status = mapsV3DisplayText(row.json.if_contains("status"));
            status && !statuses.contains(*status)) {
            statuses.append(*status);
        }
    }
    return statuses;
}

// A row must pass both the status filter and the search. Both ignore case, and the search accepts
// a match inside any one field: "12" finds unit "A-1204" as well as floor "12". The pointers lead
// into m_rows.
std::vector<const MapsV3UnitsState::Row*> MapsV3UnitsState::shownRows() const {
    const QString query = m_query.toLower();
    const QString status = m_status.value_or(QString()).toLower();
    std::vector<const Row*> shown;
    for (const Row& row : m_rows) {
        if (m_status && maps_v3_models::mapsV3String(row.json.if_contains("status")).value_or(QString()).toLower() != status) {
            continue;
        }
        // An empty query accepts the row from the start, and the loop below can only turn false
        // into true.
        bool matches = query.isEmpty();
        for (const std::string_view key : {"unitNumber", "type", "bedrooms", "floor", "layout", "view"}) {
            matches = matches || lowerUnitText(row.json, key).contains(query);
        }
        if (matches) {
            shown.push_back(&row);
        }
    }
    return shown;
}

// Counts the merged rows without regard to search or filter: 50 rows of a reported total of 340
// give "50 / 340", and without a total just "50".
QString MapsV3UnitsState::countText() const {
    QString text = QString::number(m_rows.size());
    if (const std::optional<qint64> all = total()) {
        text += QStringLiteral(" / ") + QString::number(*all);
    }
    return text;
}

void MapsV3UnitsState::setQuery(const QString& query) {
    if (query == m_query) {
        return;
    }
    // Kept as typed. The rows are not rebuilt, since shownRows() applies the search and the status
    // each time it is called.
    m_query = query;
    Q_EMIT changed();
}

// Passing nothing lifts the filter.
void MapsV3UnitsState::setStatus(std::optional<QString> status) {
    if (status == m_status) {
        return;
    }
    m_status = std::move(status);
    Q_EMIT changed();
}

// Reads the page behind `cursor` and appends its rows. The cursor is taken by value because the
// caller's string may be gone by the time the request resumes. Failures do not leave as
// exceptions; they end up in m_loadMoreError.
QCoro::Task<void> MapsV3UnitsState::loadMore(QString cursor) {
    if (m_loadingMore) {
        co_return;
    }
    if (m_loadedCursors.contains(cursor)) {
        // A cursor that was already read would bring the same page again. With m_nextCursor
        // cleared and the cursor list not empty, moreCursor() returns nothing, so the paging stops
        // here.
        m_nextCursor.reset();
        m_loadMoreError = QString::fromLatin1(maps_v3_units::kLoadMoreFailed);
        Q_EMIT changed();
        co_return;
    }
    m_loadingMore = true;
    m_loadMoreError.reset();
    Q_EMIT changed();
    // The object may be destroyed during the wait. The guarded pointer and the local copies live
    // in the coroutine itself and can be used afterwards without touching a member.
    const QPointer<MapsV3UnitsState> self(this);
    const std::shared_ptr<MapsV3CancelToken> cancel = m_cancel;
    const quint64 generation = m_generation;
    std::optional<boost::json::object> page;
    try {
        QCoro::Task<boost::json::object> request = m_api.units(m_projectId, cancel, cursor);
        page = co_await std::move(request);
    } catch (...) {
        page.reset();
    }
    // The pointer has to be tested first, since m_generation is a member and may be read only
    // while the object exists.
    if (!self || (cancel && cancel->isCancelled()) || generation != m_generation) {
        co_return;
    }
    if (page) {
        // Recorded only after success, so the same cursor can be tried again after a failure.
        m_loadedCursors.append(cursor);
        std::vector<const boost::json::object*> rows;
        appendUnitRows(*page, rows);
        for (const boost::json::object* row : rows) {
            // Copied, because the collected pointers lead into the local page, which ends with
            // this call.
            m_moreUnits.push_back(*row);
        }
        m_nextCursor = unitsNextCursor(*page);
        rebuildRows();
    } else {
        // m_nextCursor is left as it was, so moreCursor() still offers the failed page for another
        // try.
        m_loadMoreError = QString::fromLatin1(maps_v3_units::kLoadMoreFailed);
    }
    m_loadingMore = false;
    Q_EMIT changed();
}
