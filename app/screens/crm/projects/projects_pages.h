// The CRM's projects and developers pages: a searchable, filterable list of cards with a flag switch
// and an edit/delete menu, "Add from Zelto" and "Add".
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/projects/projects_state.h"

#include <QWidget>

class AppState;
class QVBoxLayout;

// The filters survive the rebuilds the store's notifications cause while the page stays selected: a
// page built while another one of its kind for the same store still exists takes over its filters.
class ProjectsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProjectsPage(AppState& state, QWidget* parent = nullptr);
    ~ProjectsPage() override;
    [[nodiscard]] const ProjectsPageState& pageState() const { return m_page; }
    [[nodiscard]] AppState* store() const { return m_state; }

private:
    void rebuildHeader();
    void rebuildList();
    AppState* m_state;
    ProjectsPageState m_page;
    QWidget* m_header = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_column;
};

class DevelopersPage final : public QWidget {
    Q_OBJECT
public:
    explicit DevelopersPage(AppState& state, QWidget* parent = nullptr);
    ~DevelopersPage() override;
    [[nodiscard]] const DevelopersPageState& pageState() const { return m_page; }
    [[nodiscard]] AppState* store() const { return m_state; }

private:
    void rebuildHeader();
    void rebuildList();
    AppState* m_state;
    DevelopersPageState m_page;
    QWidget* m_header = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_column;
};

class ProjectCard final : public QWidget {
    Q_OBJECT
public:
    ProjectCard(AppState& state, const Project& project, QWidget* parent = nullptr);
};

class DeveloperCard final : public QWidget {
    Q_OBJECT
public:
    DeveloperCard(AppState& state, const Developer& developer, QWidget* parent = nullptr);
};
