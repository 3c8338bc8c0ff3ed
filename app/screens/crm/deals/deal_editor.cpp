#include "screens/crm/deals/deal_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

EditorForm::Actions dealActions() {
    // While a save runs "Save" reads "---" and stays pressable; the save refuses the second press.
    EditorForm::Actions actions;
    actions.busyLabel = QStringLiteral("---");
    actions.enabledWhileBusy = true;
    actions.saveIcon = QStringLiteral("save");
    return actions;
}

}  // namespace

DealEditor::DealEditor(AppState& state, std::optional<Deal> existing, QString prefillLeadId, QWidget* parent)
    : CrmRecordEditor(QStringLiteral("crm_deal_editor"), 14, dealActions(), parent),
      m_state(state),
      m_form(std::make_unique<DealEditorState>(state, std::move(existing), std::move(prefillLeadId))) {
    m_choices = editor_form::rowsColumn(fields()->column(), 14);
    GlassTextField* currency = fields()->textField(QStringLiteral("Currency"), &m_form->currency);
    currency->setLeadingIcon(QStringLiteral("currency_exchange"));
    m_value = fields()->amountField(QStringLiteral("Deal value"), &m_form->valueText);
    m_value->setLeadingIcon(QStringLiteral("payments"));
    fields()->addPair(currency, m_value);
    addActions();
    rebuildChoices();
}

DealEditor::~DealEditor() = default;

void DealEditor::rebuildChoices() {
    editor_form::clearRows(m_choices);
    m_form->prepare();
    QPointer<DealEditor> self(this);
    const auto choose = [this, self](const QString& label, const QList<QPair<QString, QString>>& items,
                                     const QString& value, QString DealEditorState::*member) {
        m_choices->addWidget(editor_form::choice(
            label, items, value,
            [self, member](const QString& id) {
                if (self) {
                    self->m_form.get()->*member = id;
                }
            },
            this));
    };
    QList<QPair<QString, QString>> leads;
    for (const Lead& lead : m_state.leads()) {
        leads.append({lead.name, lead.id});
    }
    choose(QStringLiteral("Lead"), leads, m_form->leadId, &DealEditorState::leadId);
    QList<QPair<QString, QString>> clients{
        {design::context().copy(QStringLiteral("— No client (optional)")), QString()}};
    for (const Client& client : m_state.clients()) {
        clients.append({client.name, client.id});
    }
    choose(QStringLiteral("Client (optional)"), clients, m_form->clientId, &DealEditorState::clientId);
    QList<QPair<QString, QString>> projects{
        {design::context().copy(QStringLiteral("— No project (optional)")), QString()}};
    for (const Project& project : m_state.projects()) {
        projects.append({project.name, project.id});
    }
    choose(QStringLiteral("Project (optional)"), projects, m_form->projectId, &DealEditorState::projectId);
    QList<QPair<QString, QString>> stages;
    for (const DealStage stage : deal_pipeline::kStages) {
        stages.append({design::context().copy(crm_home::enumLabel(stage)), crm_home::enumLabel(stage)});
    }
    m_choices->addWidget(editor_form::choice(
        QStringLiteral("Stage"), stages, crm_home::enumLabel(m_form->stage),
        [self](const QString& value) {
            if (!self) {
                return;
            }
            for (const DealStage stage : deal_pipeline::kStages) {
                if (crm_home::enumLabel(stage) == value) {
                    self->m_form->stage = stage;
                }
            }
        },
        this));
}

void DealEditor::save() {
    if (saving()) {
        return;
    }
    DealEditorState::Outcome outcome = m_form->build(crm_home::DateTime::now());
    if (!outcome.toast.isEmpty()) {
        common::showAppToast(outcome.toast);
        return;
    }
    if (!outcome.valueError.isEmpty()) {
        m_value->setError(outcome.valueError);
        return;
    }
    AppState* store = &m_state;
    Deal deal = std::move(*outcome.deal);
    submit([store, deal]() { return store->saveDeal(deal); }, QStringLiteral("Deal saved."));
}

namespace crm_home {

QCoro::Task<void> openDealEditorDialog(QWidget* context, AppState& state, std::optional<Deal> existing,
                                       QString prefillLeadId) {
    auto* editor = new DealEditor(state, std::move(existing), std::move(prefillLeadId));
    auto opening =
        openRecordEditor(context, editor->form().title(), editor, QStringLiteral("crm_deal_editor_dialog"));
    co_await std::move(opening);
}

}  // namespace crm_home
