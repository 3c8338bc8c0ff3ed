// The rules of the projects and developers pages and of their editors, without widgets: the filters
// and their order, the editors' starting values and what a save stores.
#pragma once

#include "models/crm/crm_records.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class AppState;

// The projects page: query and "Active only".
class ProjectsPageState {
public:
    QString query;
    bool activeOnly = false;

    // The store's projects that pass the filters, active ones first (store order within each group).
    [[nodiscard]] std::vector<Project> visible(const AppState& state) const;
};

// The developers page: query and "Featured only".
class DevelopersPageState {
public:
    QString query;
    bool featuredOnly = false;

    [[nodiscard]] std::vector<Developer> visible(const AppState& state) const;
    // Projects in the store whose developer id is the developer's.
    [[nodiscard]] static int projectCount(const AppState& state, const QString& developerId);
};

namespace crm_projects {
// The record through its client-side JSON: what every change works on.
[[nodiscard]] Project copyOf(const Project& project);
[[nodiscard]] Developer copyOf(const Developer& developer);
}  // namespace crm_projects

// The project editor's inputs and its save rule.
class ProjectEditorState {
public:
    // `pendingDeveloper`: a developer taken from the catalogue with this project and not stored yet;
    // it is stored only when the project is saved.
    ProjectEditorState(const AppState& state, std::optional<Project> existing, std::optional<Project> draft,
                       std::optional<Developer> pendingDeveloper, std::int64_t currentYear);

    QString name;
    QString location;
    QString propertyType;
    QString priceFrom;
    QString handoverYear;
    QString paymentPlan;
    QString notes;
    QString developerId;
    bool active = true;

    [[nodiscard]] bool isEdit() const { return m_existing.has_value(); }
    [[nodiscard]] const std::optional<Developer>& pendingDeveloper() const { return m_pendingDeveloper; }
    // The drop-down's items: every store developer in store order, then the pending one.
    struct Choice {
        QString id;
        QString name;
    };
    [[nodiscard]] std::vector<Choice> developerChoices(const AppState& state) const;
    // An empty selection takes the first developer when there is one (done on every build).
    void selectFirstDeveloperIfEmpty(const AppState& state);

    // What Save does with the inputs: a toast and no save, a message next to the price field, or the record.
    struct Refusal {
        QString toast;
    };
    struct PriceRefusal {
        QString message;
    };
    using Outcome = std::variant<Refusal, PriceRefusal, Project>;
    [[nodiscard]] Outcome build(std::int64_t currentYear) const;
    // Whether saving the built record must first store the pending developer.
    [[nodiscard]] bool savesPendingDeveloper() const;

private:
    std::optional<Project> m_existing;
    std::optional<Project> m_draft;
    std::optional<Developer> m_pendingDeveloper;
};

class DeveloperEditorState {
public:
    DeveloperEditorState(std::optional<Developer> existing, std::optional<Developer> draft);

    QString name;
    QString phone;
    QString email;
    QString website;
    QString notes;
    bool featured = false;

    [[nodiscard]] bool isEdit() const { return m_existing.has_value(); }
    // The record to save, or the toast that refuses it.
    [[nodiscard]] std::variant<QString, Developer> build() const;

private:
    std::optional<Developer> m_existing;
};
