// The lead editor's form without widgets: its inputs, the duplicate check, the assignee choice, the
// follow-up texts, and the lead a save sends (or what is wrong with the inputs).
#pragma once

#include "models/crm/crm_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class AppState;

class LeadEditorState {
public:
    enum class Field { name, budgetMin, budgetMax, cost };

    struct AssigneeOption {
        std::optional<std::int64_t> id;
        QString label;  // display text (already in the current language for "Unassigned")
    };

    // What a save would send: the lead, or the reasons it cannot be saved.
    struct Outcome {
        std::optional<Lead> lead;
        // "Name is required." (a toast) when the name is blank.
        QString toast;
        // Messages next to fields whose text is not a number.
        QHash<Field, QString> fieldErrors;
    };

    explicit LeadEditorState(std::optional<Lead> existing = std::nullopt);

    QString name;
    QString phone;
    QString email;
    QString source;
    QString assigneeText = QStringLiteral("Unassigned");
    std::optional<std::int64_t> selectedAssigneeId;
    QString budgetMin;
    QString budgetMax;
    QString preferredArea;
    QString bedrooms;
    QString tags;
    QString notes;
    QString cost;
    QString campaign;
    LeadType type = LeadType::buyer;
    LeadStatus status = LeadStatus::newLead;
    Priority priority = Priority::medium;
    bool starred = false;
    bool purchased = false;
    std::optional<crm_home::DateTime> nextFollowUp;
    std::vector<CrmTeamEmployee> teamEmployees;

    [[nodiscard]] bool isNew() const { return !m_existing.has_value(); }
    [[nodiscard]] const std::optional<Lead>& existing() const { return m_existing; }
    // The assignee id the lead had when the editor opened.
    [[nodiscard]] std::optional<std::int64_t> rememberedAssigneeId() const {
        return m_existing ? m_existing->assignedToUserId : std::nullopt;
    }

    // Another lead with the typed phone or e-mail (this lead excluded).
    [[nodiscard]] std::optional<Lead> duplicate(const AppState& store) const;

    // "Unassigned", then one per team employee: "Name · Designation" (no designation: the name).
    [[nodiscard]] QList<AssigneeOption> assigneeOptions() const;
    // Stores the id and writes the first matching employee's name (or "Unassigned") as the text.
    void selectAssignee(std::optional<std::int64_t> id);

    // "Set follow-up", or "Follow-up: yyyy-MM-dd HH:mm" in the current language.
    [[nodiscard]] QString followUpButtonText() const;
    [[nodiscard]] bool canClearFollowUp() const { return nextFollowUp.has_value(); }
    // Where the picker opens: the follow-up, or 24 hours from `now`.
    [[nodiscard]] crm_home::DateTime pickerStart(const crm_home::DateTime& now) const;

    // The lead a save sends; `manager` decides whether the selected assignee id is taken.
    [[nodiscard]] Outcome build(bool manager, const crm_home::DateTime& now) const;
    // After the save: whether a manager changed the assignee (an assignment call is due).
    [[nodiscard]] bool assignmentDue(bool manager) const {
        return manager && selectedAssigneeId != rememberedAssigneeId();
    }

    // An amount as the form shows it: no group separators, decimals only when it has them.
    [[nodiscard]] static QString amountText(double value);

private:
    std::optional<Lead> m_existing;
};
