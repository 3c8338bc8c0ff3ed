#include "screens/crm/deals/deal_editor.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/amount_input.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace {

void closeEditor(QWidget* editor, const QVariant& value) {
    if (auto* dialog = qobject_cast<GlassDialog*>(editor->window())) {
        dialog->closeWith(value);
    }
}

QCoro::Task<void> saveDeal(QPointer<DealEditor> editor, AppState* state, Deal deal) {
    auto saving = state->saveDeal(std::move(deal));
    co_await std::move(saving);
    if (!editor) {
        co_return;
    }
    toasts::showAppToast(QStringLiteral("Deal saved."));
    closeEditor(editor, true);
}

}  // namespace

DealEditor::DealEditor(AppState& state, std::optional<Deal> existing, QString prefillLeadId, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_form(std::make_unique<DealEditorState>(state, std::move(existing), std::move(prefillLeadId))) {
    setObjectName(QStringLiteral("crm_deal_editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* choices = new QWidget(this);
    m_choices = new QVBoxLayout(choices);
    m_choices->setContentsMargins(0, 0, 0, 0);
    m_choices->setSpacing(14);
    column->addWidget(choices);
    m_currency = new GlassTextField(QStringLiteral("Currency"), QString(), 1.0, this);
    m_currency->setText(m_form->currency);
    m_value = new GlassTextField(QStringLiteral("Deal value"), QString(), 1.0, this);
    m_value->setText(m_form->valueText);
    m_value->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_currency->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_form->currency = text; });
    connect(m_value->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form->valueText = text;
        m_value->setError({});
    });
    column->addWidget(new ZeltoFormRow(m_currency, m_value, this));
    QPointer<DealEditor> self(this);
    auto* cancel = new CrmGlassButton(QStringLiteral("Cancel"), QStringLiteral("close"), [self] {
        if (self) {
            closeEditor(self, false);
        }
    });
    m_save = new CrmGlassButton(QStringLiteral("Save"), QStringLiteral("check"), [self] {
        if (self) {
            self->save();
        }
    }, true);
    column->addWidget(new ZeltoFormRow(cancel, m_save, this));
    rebuildChoices();
}

DealEditor::~DealEditor() = default;

void DealEditor::rebuildChoices() {
    while (QLayoutItem* item = m_choices->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_form->prepare();
    QPointer<DealEditor> self(this);
    QList<QPair<QString, QString>> leads;
    for (const Lead& lead : m_state.leads()) {
        leads.append({lead.name, lead.id});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Lead"), leads, m_form->leadId,
                                                  [self](const QString& id) {
                                                      if (self) {
                                                          self->m_form->leadId = id;
                                                      }
                                                  },
                                                  this));
    QList<QPair<QString, QString>> clients{{crm_home::copy(QStringLiteral("— No client (optional)")), QString()}};
    for (const Client& client : m_state.clients()) {
        clients.append({client.name, client.id});
    }
    auto* clientField = crm_records_ui::dropdown(QStringLiteral("Client (optional)"), clients,
                                                 m_form->clientId,
                                                 [self](const QString& id) {
                                                     if (self) {
                                                         self->m_form->clientId = id;
                                                     }
                                                 },
                                                 this);
    m_choices->addWidget(clientField);
    QList<QPair<QString, QString>> projects{{crm_home::copy(QStringLiteral("— No project (optional)")), QString()}};
    for (const Project& project : m_state.projects()) {
        projects.append({project.name, project.id});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Project (optional)"), projects,
                                                  m_form->projectId,
                                                  [self](const QString& id) {
                                                      if (self) {
                                                          self->m_form->projectId = id;
                                                      }
                                                  },
                                                  this));
    QList<QPair<QString, QString>> stages;
    for (const DealStage stage : deal_pipeline::kStages) {
        stages.append({crm_home::copy(crm_home::enumLabel(stage)), crm_home::enumLabel(stage)});
    }
    m_choices->addWidget(crm_records_ui::dropdown(QStringLiteral("Stage"), stages, crm_home::enumLabel(m_form->stage),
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
        toasts::showAppToast(outcome.toast);
        return;
    }
    if (!outcome.valueError.isEmpty()) {
        m_value->setError(outcome.valueError);
        return;
    }
    QPointer<DealEditor> self(this);
    AppState* store = &m_state;
    Deal deal = std::move(*outcome.deal);
    [[maybe_unused]] auto submitting = submitEditor(
        this, [self, store, deal]() { return saveDeal(self, store, deal); },
        [self] {
            if (self) {
                closeEditor(self, true);
            }
        });
}

void DealEditor::savingChanged() {
    m_save->setLabel(saving() ? QStringLiteral("---") : QStringLiteral("Save"));
}

namespace crm_home {

QCoro::Task<void> openDealEditorDialog(QWidget* context, AppState& state, std::optional<Deal> existing,
                                       QString prefillLeadId) {
    auto* editor = new DealEditor(state, std::move(existing), std::move(prefillLeadId));
    auto* dialog = new GlassDialog(editor->form().title(), editor, true);
    dialog->setObjectName(QStringLiteral("crm_deal_editor_dialog"));
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home
