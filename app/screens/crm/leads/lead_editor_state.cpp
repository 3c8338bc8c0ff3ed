// The lead editor's inputs and the lead a save sends.
#include "screens/crm/leads/lead_editor_state.h"

#include "locale/amount_input.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QDateTime>

#include <cmath>

namespace {

// Copies a lead into plain editable values, answers the form's questions about them and turns them
// back into a lead to save. The constructor fills the values from an existing lead or leaves the
// defaults of a new one; build then reads them without changing them, so it can be called again
// after a failed attempt. The assignee's id and text are held side by side, and selectAssignee
// sets both from teamEmployees, which has to be filled first.
const QString kUnassigned = QStringLiteral("Unassigned");

}  // namespace

LeadEditorState::LeadEditorState(std::optional<Lead> existing) : m_existing(std::move(existing)) {
    if (!m_existing) {
        return;
    }
    const Lead& lead = *m_existing;
    name = lead.name;
    phone = lead.phone;
    email = lead.email;
    source = lead.source;
    assigneeText = lead.assignedTo;
    selectedAssigneeId = lead.assignedToUserId;
    budgetMin = amountText(lead.budgetMin);
    budgetMax = amountText(lead.budgetMax);
    preferredArea = lead.preferredArea;
    bedrooms = QString::number(lead.bedrooms);
    tags = lead.tags;
    notes = lead.notes;
    cost = amountText(lead.cost);
    campaign = lead.campaign;
    type = lead.type;
    status = lead.status;
    priority = lead.priority;
    starred = lead.starred;
    purchased = lead.purchased;
    nextFollowUp = lead.nextFollowUp;
}

QString LeadEditorState::amountText(double value) {
    // The tolerance lets a value such as 1500.0000000001 count as whole and show as 1500.
    if (std::abs(value - std::round(value)) < 1e-9) {
        return QString::number(
            checked_integer::clamped<long long>(value, checked_integer::Rounding::nearest));
    }
    QString text = QString::number(value, 'f', 2);
    // The loop stops at the decimal point, so zeros before it survive: 1500.5 gives 1500.50, then
    // 1500.5.
    while (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    // A value such as 9.999 is not whole but prints as 10.00; the loop leaves "10." and this drops
    // the point.
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// An existing lead passes its own id so that its unchanged phone or e-mail does not count as a
// duplicate.
std::optional<Lead> LeadEditorState::duplicate(const AppState& store) const {
    return store.findDuplicateLead(phone, email,
                                   m_existing ? std::optional<QString>(m_existing->id) : std::nullopt);
}

QList<LeadEditorState::AssigneeOption> LeadEditorState::assigneeOptions() const {
    QList<AssigneeOption> options{{std::nullopt, design::context().copy(kUnassigned)}};
    for (const CrmTeamEmployee& employee : teamEmployees) {
        QString label = employee.name;
        if (!employee.designation.trimmed().isEmpty()) {
            label += QStringLiteral(" · ") + employee.designation;
        }
        options.append({employee.id, label});
    }
    return options;
}

void LeadEditorState::selectAssignee(std::optional<std::int64_t> id) {
    selectedAssigneeId = id;
    // Set before the search, so that no id, or an id missing from teamEmployees, does not leave
    // the previous employee's name.
    assigneeText = kUnassigned;
    if (!id) {
        return;
    }
    for (const CrmTeamEmployee& employee : teamEmployees) {
        if (employee.id == *id) {
            assigneeText = employee.name;
            return;
        }
    }
}

QString LeadEditorState::followUpButtonText() const {
    if (!nextFollowUp) {
        return design::context().copy(QStringLiteral("Set follow-up"));
    }
    const QString when = nextFollowUp->toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Follow-up: {value1}")), {{QStringLiteral("value1"), when}});
}

crm_home::DateTime LeadEditorState::pickerStart(const crm_home::DateTime& now) const {
    return nextFollowUp ? *nextFollowUp : now.addMicroseconds(86'400'000'000LL);
}

// A blank name returns before the amounts are read, so a toast and field errors never come
// together.
LeadEditorState::Outcome LeadEditorState::build(bool manager, const crm_home::DateTime& now) const {
    Outcome outcome;
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) {
        outcome.toast = QStringLiteral("Name is required.");
        return outcome;
    }
    // Only an invalid reading records an error; one that is neither invalid nor a number counts as
    // 0.
    const auto amount = [&outcome](const QString& text, Field field) -> double {
        const amount_input::Reading reading = amount_input::read(text);
        if (reading.outcome == amount_input::Reading::Outcome::invalid) {
            outcome.fieldErrors.insert(field, amount_input::invalidMessage());
            return 0;
        }
        return reading.isNumber() ? reading.value : 0;
    };
    const double min = amount(budgetMin, Field::budgetMin);
    const double max = amount(budgetMax, Field::budgetMax);
    // The cost is read only for a purchased lead, so leftover bad text there cannot block the save
    // of another.
    const double paid = purchased ? amount(cost, Field::cost) : 0;
    // Checked after all the amounts, so that two bad budgets are both reported in one attempt.
    if (!outcome.fieldErrors.isEmpty()) {
        return outcome;
    }

    Lead lead;
    if (m_existing) {
        // Starts from the existing lead so that values without an input here are not reset to
        // defaults.
        lead = Lead::fromJson(m_existing->toJson());
    } else {
        lead.createdAt = now;
        lead.updatedAt = now;
    }
    lead.type = type;
    lead.status = status;
    lead.priority = priority;
    const QString assignee = assigneeText.trimmed();
    lead.assignedTo = assignee.isEmpty() ? kUnassigned : assignee;
    // For anyone else the id stays as the starting lead has it.
    if (manager) {
        lead.assignedToUserId = selectedAssigneeId;
    }
    lead.name = trimmedName;
    lead.phone = phone.trimmed();
    lead.email = email.trimmed();
    lead.source = source.trimmed();
    lead.preferredArea = preferredArea.trimmed();
    lead.tags = tags.trimmed();
    lead.notes = notes.trimmed();
    bool whole = false;
    const qlonglong rooms = bedrooms.trimmed().toLongLong(&whole);
    // Text that is not a whole number, such as 2.5 or a blank, gives 0 without an error.
    lead.bedrooms = whole ? rooms : 0;
    lead.budgetMin = min;
    lead.budgetMax = max;
    lead.nextFollowUp = nextFollowUp;
    lead.starred = starred;
    lead.purchased = purchased;
    lead.cost = paid;
    lead.campaign = purchased ? campaign.trimmed() : QString();
    outcome.lead = std::move(lead);
    return outcome;
}
