// One search over the CRM's leads, clients, projects and deals, and the full-screen page that shows it.
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>
#include <variant>
#include <vector>

class AppState;
class QLabel;
class QLineEdit;
class QVBoxLayout;

struct CrmSearchEntry {
    using Value = std::variant<Lead, Client, Project, Deal>;
    QString kind;        // "Lead", "Client", "Project" or "Deal"
    QString searchable;  // what the query is matched against
    QString title;
    Value value;
};

// Holds the store it searches; keeps no results between queries.
class CrmSearchDelegate {
public:
    explicit CrmSearchDelegate(const AppState& state) : m_state(&state) {}

    // Every lead, client, project and deal in the store's order (leads first, deals last).
    [[nodiscard]] std::vector<CrmSearchEntry> entries() const;
    // The entries whose lower-cased searchable text contains the trimmed, lower-cased query (all for an
    // empty query), in the order of entries().
    [[nodiscard]] std::vector<CrmSearchEntry> results(const QString& query) const;

private:
    const AppState* m_state;
};

// The full-screen search page: back button, the field "Search CRM", "Clear search", the results (title,
// kind, chevron) or "No matching CRM records". Choosing a row ends it with that entry.
class CrmSearchPage final : public QWidget {
    Q_OBJECT
public:
    explicit CrmSearchPage(const AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] QLineEdit* field() const { return m_field; }
    void setQuery(const QString& query);
    [[nodiscard]] const std::vector<CrmSearchEntry>& results() const { return m_results; }
    [[nodiscard]] int resultCount() const { return static_cast<int>(m_results.size()); }
    // Ends the page with the result at `row` (as a tap on it does).
    void choose(int row);

Q_SIGNALS:
    void chosen(int row);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    CrmSearchDelegate m_delegate;
    QLineEdit* m_field;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
    std::vector<CrmSearchEntry> m_results;
};

namespace crm_home {

// Opens the search over `context`'s window and, when a record is chosen and `context` is still shown,
// opens it: a lead's details, a client's, project's or deal's editor; waits until that closes.
QCoro::Task<void> openCrmSearch(QWidget* context, AppState& state);
// The full-screen search alone: the chosen entry, or none when it was closed.
QCoro::Task<std::optional<CrmSearchEntry>> showCrmSearch(QWidget* context, const AppState& state);

}  // namespace crm_home
