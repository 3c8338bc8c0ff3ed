// The project page's units: the first page of the sheet's "units" load and the pages the agent adds with
// "Load more units" (a cursor is never asked twice), the rows keyed by id (else "row-N") with a later row
// replacing an earlier one in place, the search over the loaded rows and the status filter; the brochure
// tray's rules for a project and for one of its units. Plain state, observed through changed().
#pragma once

#include <boost/json/object.hpp>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MapsV3Api;
class MapsV3CancelToken;
class MapsV3SelectionStore;

namespace maps_v3_units {

inline constexpr char kLoadMoreFailed[] = "Unable to load more units. Please retry.";
inline constexpr char kTrayFull[] = "Brochure tray is limited to 10 projects.";
inline constexpr char kAdded[] = "Added to brochure tray";
inline constexpr char kRemoved[] = "Removed from brochure tray";
inline constexpr char kRestricted[] =
    "This project is restricted by the Maps source and cannot be added to a generated brochure.";
inline constexpr char kRemovedFromSource[] =
    "This project is no longer in the current Maps source. Refresh Maps before generating.";
inline constexpr char kUnderReview[] =
    "This unit is under availability review. Add the project without this unit or choose an available unit.";
inline constexpr char kUnverified[] =
    "This unit has no verified availability and cannot be added to a generated brochure.";

// Why the project (its raw record) cannot go into a generated brochure, or none.
[[nodiscard]] std::optional<QString> brochureProjectIssue(const boost::json::object& project);
// Why the unit cannot: the project's issue, then the unit's availability and stock; none when it may.
[[nodiscard]] std::optional<QString> brochureUnitIssue(const boost::json::object& project,
                                                       const boost::json::object& unit);

// The project's tray button: adds the project (no particular units) or removes it with its units. The
// English message to show: added, removed, the tray's limit, or the project's issue (nothing changes).
[[nodiscard]] QString toggleProject(MapsV3SelectionStore& store, const QString& projectId,
                                    const boost::json::object& project);
// A unit's tray button: adds the unit (and its project) or removes it. The English message to show, or
// none when the change was made; an issue refuses only an addition.
[[nodiscard]] std::optional<QString> toggleUnit(MapsV3SelectionStore& store, const QString& projectId,
                                                const boost::json::object& project, const QString& unitId,
                                                const boost::json::object& unit);

// `currency`, a blank and `amount` grouped by "#,##0.##" in Western digits.
[[nodiscard]] QString amount(const QString& currency, double amount);

// What a unit's card shows, in the current language; the facts' labels stay English (the card
// translates them). Facts without a value are left out.
struct UnitCardText {
    QString title;                  // "Unit" and the unit number
    std::optional<QString> price;   // "AED 1,250,000"
    std::vector<std::pair<QString, QString>> facts;
};
[[nodiscard]] UnitCardText unitCard(const boost::json::object& row);

}  // namespace maps_v3_units

class MapsV3UnitsState final : public QObject {
    Q_OBJECT
public:
    struct Row {
        QString key;                    // the trimmed "id", else "row-" and the number of keys before it
        std::optional<QString> unitId;  // the trimmed "id", when there is one
        boost::json::object json;
    };

    // `api` and `cancel` (the sheet's token) are used by loadMore; `api` outlives the state.
    MapsV3UnitsState(MapsV3Api& api, QString projectId, std::shared_ptr<MapsV3CancelToken> cancel,
                     QObject* parent = nullptr);

    // The answer of the sheet's "units" load (none while it runs or when it failed).
    void setFirstPage(std::optional<boost::json::object> page);
    // The "units" load starts again: the later pages, their cursors and the load-more message go; the
    // search and the status filter stay.
    void dropLaterPages();

    [[nodiscard]] const std::vector<Row>& rows() const { return m_rows; }
    // Grows whenever the rows are worked out again (a page arrived or went).
    [[nodiscard]] quint64 rowsRevision() const { return m_rowsRevision; }
    [[nodiscard]] std::optional<qint64> total() const;
    // The cursor "Load more units" asks with, or none (no button).
    [[nodiscard]] std::optional<QString> moreCursor() const;
    // The rows' statuses (display texts), each once, in the order they first appear.
    [[nodiscard]] QStringList statuses() const;
    // The rows matching the status filter and the search.
    [[nodiscard]] std::vector<const Row*> shownRows() const;
    // "100 / 245" (the number of rows, and the total when there is one).
    [[nodiscard]] QString countText() const;

    void setQuery(const QString& query);
    [[nodiscard]] const QString& query() const { return m_query; }
    void setStatus(std::optional<QString> status);
    [[nodiscard]] const std::optional<QString>& status() const { return m_status; }

    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    // "Unable to load more units. Please retry." (English) after a failed or repeated page.
    [[nodiscard]] const std::optional<QString>& loadMoreError() const { return m_loadMoreError; }
    [[nodiscard]] const QStringList& loadedCursors() const { return m_loadedCursors; }

    // Loads the page after `cursor` and appends it. Ignored while a page loads; a cursor loaded before
    // is refused without a request. A closed sheet (its token cancelled, or the state gone) changes
    // nothing afterwards.
    QCoro::Task<void> loadMore(QString cursor);

Q_SIGNALS:
    void changed();

private:
    void rebuildRows();

    MapsV3Api& m_api;
    QString m_projectId;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    std::optional<boost::json::object> m_firstPage;
    std::vector<boost::json::object> m_moreUnits;
    QStringList m_loadedCursors;
    std::optional<QString> m_nextCursor;
    bool m_loadingMore = false;
    // Grows when the later pages are dropped: a page still loading then is dropped too.
    quint64 m_generation = 0;
    std::optional<QString> m_loadMoreError;
    QString m_query;
    std::optional<QString> m_status;
    std::vector<Row> m_rows;
    quint64 m_rowsRevision = 0;
};
