#include "screens/crm/clients/client_editor.h"

#include "kivo/surfaces/feature_blocks.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

void closeEditor(QWidget* editor, const QVariant& value) {
    if (auto* dialog = qobject_cast<GlassDialog*>(editor->window())) {
        dialog->closeWith(value);
    }
}

QCoro::Task<void> saveClient(QPointer<ClientEditor> editor, AppState* state, Client client) {
    auto saving = state->saveClient(std::move(client));
    co_await std::move(saving);
    if (!editor) {
        co_return;
    }
    toasts::showAppToast(QStringLiteral("Client saved."));
    closeEditor(editor, true);
}

}  // namespace

ClientEditor::ClientEditor(AppState& state, std::optional<Client> existing, QWidget* parent)
    : QWidget(parent), m_state(state), m_form(std::make_unique<ClientEditorState>(std::move(existing))) {
    setObjectName(QStringLiteral("crm_client_editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    const auto field = [this](const QString& label, QString* value) {
        auto* view = new GlassTextField(label, QString(), 1.0, this);
        view->setText(*value);
        connect(view->lineEdit(), &QLineEdit::textChanged, this, [value](const QString& text) { *value = text; });
        return view;
    };
    column->addWidget(field(QStringLiteral("Name"), &m_form->name));
    auto* phone = field(QStringLiteral("Phone"), &m_form->phone);
    phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    auto* email = field(QStringLiteral("Email"), &m_form->email);
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(new ZeltoFormRow(phone, email, this));
    column->addWidget(field(QStringLiteral("Type"), &m_form->type));
    auto* notes = crm_records_ui::noteField(QStringLiteral("Notes"), m_form->notes, 3, this);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] { m_form->notes = notes->toPlainText(); });
    column->addWidget(crm_records_ui::labelled(QStringLiteral("Notes"), notes, this));
    QPointer<ClientEditor> self(this);
    column->addWidget(new crm_records_ui::SwitchRow(QStringLiteral("Star client (VIP)"), m_form->starred,
                                                    [self](bool value) {
                                                        if (self) {
                                                            self->m_form->starred = value;
                                                        }
                                                    }));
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
}

ClientEditor::~ClientEditor() = default;

void ClientEditor::save() {
    if (saving()) {
        return;
    }
    ClientEditorState::Outcome outcome = m_form->build(crm_home::DateTime::now());
    if (!outcome.toast.isEmpty()) {
        toasts::showAppToast(outcome.toast);
        return;
    }
    QPointer<ClientEditor> self(this);
    AppState* store = &m_state;
    Client client = std::move(*outcome.client);
    [[maybe_unused]] auto submitting = submitEditor(
        this, [self, store, client]() { return saveClient(self, store, client); },
        [self] {
            if (self) {
                closeEditor(self, true);
            }
        });
}

void ClientEditor::savingChanged() {
    m_save->setLabel(saving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    m_save->setButtonEnabled(!saving());
}

namespace crm_home {

QCoro::Task<void> openClientEditorDialog(QWidget* context, AppState& state, std::optional<Client> existing) {
    auto* editor = new ClientEditor(state, std::move(existing));
    auto* dialog = new GlassDialog(editor->form().title(), editor, true);
    dialog->setObjectName(QStringLiteral("crm_client_editor_dialog"));
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home
