/*
 * Groups deals by stage, words their texts, and holds the form state from which the deal editor
 * gets a record to save. The form reads the store for default choices but writes nothing to it:
 * build returns a deal or one refusal, and saving is up to the caller. The form keeps a reference
 * to the store, which must outlive it.
 */
#include "screens/crm/deals/deals_state.h"

#include "locale/amount_input.h"
#include "services/crm/crm_state.h"

#include <algorithm>
#include <cmath>

namespace deal_pipeline {

QString stageTitle(DealStage stage) {
    switch (stage) {
        case DealStage::intake:
            return QStringLiteral("Intake");
        case DealStage::shortlist:
            return QStringLiteral("Shortlist");
        case DealStage::viewing:
            return QStringLiteral("Viewing");
        case DealStage::offer:
            return QStringLiteral("Offer");
        case DealStage::contract:
            return QStringLiteral("Contract");
        case DealStage::closed:
            return QStringLiteral("Closed");
        case DealStage::canceled:
            return QStringLiteral("Canceled");
    }
    return {};
}

std::array<std::vector<Deal>, 7> group(const std::vector<Deal>& deals) {
    std::array<std::vector<Deal>, 7> groups;
    for (const Deal& deal : deals) {
        // The stage's numeric value is the index, so the enum has to run from 0 to 6 in kStages
        // order.
        groups[static_cast<std::size_t>(deal.stage)].push_back(deal);
    }
    for (auto& each : groups) {
        // Deals updated at 10:00, 12:00 and 10:00 come out as second, first, third.
        std::stable_sort(each.begin(), each.end(),
                         [](const Deal& a, const Deal& b) { return a.updatedAt.isAfter(b.updatedAt); });
    }
    return groups;
}

QString chipLabel(DealStage stage, int count) {
    return stageTitle(stage) + QStringLiteral(" (") + QString::number(count) + u')';
}

QString valueText(const Deal& deal) {
    // Halves round away from zero, so 2.5 shows as 3.
    const double rounded = std::round(deal.value);
    return deal.currency + u' ' + QString::number(rounded, 'f', 0);
}

QString movedText(DealStage stage) {
    return QStringLiteral("Moved to ") + stageTitle(stage);
}

}  // namespace deal_pipeline

DealEditorState::DealEditorState(const AppState& state, std::optional<Deal> existing, QString prefillLeadId)
    : m_state(state) {
    // The reset makes editing() false, so build creates a new record. An explicit prefillLeadId
    // wins over the preset's own lead.
    if (existing && existing->localId) {
        // A preset for a new deal, not a saved one.
        if (prefillLeadId.isEmpty()) {
            prefillLeadId = existing->leadId;
        }
        existing.reset();
    }
    m_existing = std::move(existing);
    if (m_existing) {
        leadId = m_existing->leadId;
        clientId = m_existing->clientId;
        projectId = m_existing->projectId;
        stage = m_existing->stage;
        valueText = valueInput(m_existing->value);
        currency = m_existing->currency;
    } else {
        leadId = prefillLeadId;
        // A new deal starts with the first client and project; without any, the ids stay empty.
        if (!state.clients().empty()) {
            clientId = state.clients().front().id;
        }
        if (!state.projects().empty()) {
            projectId = state.projects().front().id;
        }
    }
    prepare();
}

// Keeps a lead already chosen. With no leads the id stays empty and build refuses the form.
void DealEditorState::prepare() {
    if (leadId.isEmpty() && !m_state.leads().empty()) {
        leadId = m_state.leads().front().id;
    }
}

QString DealEditorState::valueInput(double value) {
    QString text = QString::number(value, 'f', 2);
    // ".00" must be tested first, since it also ends in 0: 1500 gives "1500.00" and then "1500",
    // 12.5 gives "12.50" and then "12.5", and 12.75 stays whole.
    if (text.endsWith(QStringLiteral(".00"))) {
        text.chop(3);
    } else if (text.endsWith(u'0')) {
        text.chop(1);
    }
    return text;
}

// The lead is checked before the value, so a form failing both reports just the lead. `now` stamps
// new deals; an edited one is not given new times here.
DealEditorState::Outcome DealEditorState::build(const crm_home::DateTime& now) const {
    Outcome outcome;
    if (leadId.trimmed().isEmpty()) {
        outcome.toast = kLeadRequiredText;
        return outcome;
    }
    const amount_input::Reading amount = amount_input::read(valueText);
    if (amount.outcome == amount_input::Reading::Outcome::invalid) {
        outcome.valueError = amount_input::invalidMessage();
        return outcome;
    }
    Deal deal;
    if (m_existing) {
        deal = Deal::fromJson(m_existing->toJson());
    } else {
        deal.leadId = leadId;
        deal.createdAt = now;
        deal.updatedAt = now;
    }
    deal.leadId = leadId;
    deal.clientId = clientId;
    deal.projectId = projectId;
    deal.stage = stage;
    const QString trimmedCurrency = currency.trimmed();
    deal.currency = trimmedCurrency.isEmpty() ? QStringLiteral("AED") : trimmedCurrency;
    // A reading that is neither invalid nor a number is saved as 0.
    deal.value = amount.isNumber() ? amount.value : 0;
    outcome.deal = std::move(deal);
    return outcome;
}
