// The CRM's projects and developers pages: a searchable, filterable virtual list of cards with the
// flag ("Active", "Featured"), "Edit" and "Delete" painted on each, "Add from Zelto" and "Add". The pages
// follow the store: a change updates the rows that changed.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/projects/projects_state.h"

#include <QRect>
#include <QString>
#include <QWidget>

class AppState;
class QVBoxLayout;
class VirtualList;
struct VirtualCard;

namespace crm_catalogue_cards {
inline const QString kFlag = QStringLiteral("flag");
inline const QString kEdit = QStringLiteral("edit");
inline const QString kDelete = QStringLiteral("delete");
// The card's menu button (Edit, Delete).
inline const QString kMenu = QStringLiteral("menu");
// The developer and location, the type, price, handover and plan pills, the notes; Active, and a menu
// with Edit and Delete.
[[nodiscard]] VirtualCard project(const AppState& state, const Project& project);
// The website, the project count and phone pills, the notes; Featured, and a menu with Edit and Delete
// (cascade projects).
[[nodiscard]] VirtualCard developer(const AppState& state, const Developer& developer);
}  // namespace crm_catalogue_cards

// A page built while another one of its kind for the same store still exists takes over its filters.
class ProjectsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsPage(AppState& state, QWidget* parent = nullptr);
    ~ProjectsPage() override;
    [[nodiscard]] const ProjectsPageState& pageState() const { return m_page; }
    [[nodiscard]] AppState* store() const { return m_state; }
    // A card's action on the record with that id: its flag, the menu (popped under `at`), Edit or Delete.
    void runAction(const QString& id, const QString& actionId, const QRect& at = {});

private:
    void rebuildHeader();
    void rebuildList();
    void openMenu(const QString& id, bool developer, const QRect& at);
    AppState* m_state;
    ProjectsPageState m_page;
    QWidget* m_header = nullptr;
    QWidget* m_empty = nullptr;
    VirtualList* m_list = nullptr;
    QVBoxLayout* m_column;
};

class DevelopersPage final : public QWidget {
    Q_OBJECT
public:
    explicit DevelopersPage(AppState& state, QWidget* parent = nullptr);
    ~DevelopersPage() override;
    [[nodiscard]] const DevelopersPageState& pageState() const { return m_page; }
    [[nodiscard]] AppState* store() const { return m_state; }
    // A card's action on the record with that id: its flag, the menu (popped under `at`), Edit or Delete.
    void runAction(const QString& id, const QString& actionId, const QRect& at = {});

private:
    void rebuildHeader();
    void rebuildList();
    void openMenu(const QString& id, bool developer, const QRect& at);
    AppState* m_state;
    DevelopersPageState m_page;
    QWidget* m_header = nullptr;
    QWidget* m_empty = nullptr;
    VirtualList* m_list = nullptr;
    QVBoxLayout* m_column;
};
