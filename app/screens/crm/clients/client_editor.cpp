/*
 * Puts the client form into a record editor and saves what it yields. The text fields write
 * straight into the ClientEditorState held by m_form, and the star switch does so through a
 * callback. On saving, that state is turned into a Client or a refusal text, and only a built
 * client goes on to submit.
 */
#include "screens/crm/clients/client_editor.h"

#include "screens/crm/deals/record_widgets.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "utils/toast_rules.h"

#include <QPointer>

ClientEditor::ClientEditor(AppState& state, std::optional<Client> existing, QWidget* parent)
    : CrmRecordEditor(QStringLiteral("crm_client_editor"), 14, {}, parent),
      m_state(state),
      m_form(std::make_unique<ClientEditorState>(std::move(existing))) {
    EditorForm* form = fields();
    // The field is handed the address of the form's own string, so m_form must not be replaced
    // while the fields are in use.
    form->add(form->textField(QStringLiteral("Name"), &m_form->name));
    GlassTextField* phone =
        form->textField(QStringLiteral("Phone"), &m_form->phone, Qt::ImhDialableCharactersOnly);
    GlassTextField* email =
        form->textField(QStringLiteral("Email"), &m_form->email, Qt::ImhEmailCharactersOnly);
    form->addPair(phone, email);
    form->add(form->textField(QStringLiteral("Type"), &m_form->type));
    form->add(form->notesField(QStringLiteral("Notes"), &m_form->notes));
    QPointer<ClientEditor> self(this);
    form->add(new crm_records_ui::SwitchRow(QStringLiteral("Star client (VIP)"), m_form->starred,
                                            [self](bool value) {
                                                if (self) {
                                                    self->m_form->starred = value;
                                                }
                                            }));
    addActions();
}

ClientEditor::~ClientEditor() = default;

void ClientEditor::save() {
    if (saving()) {
        return;
    }
    ClientEditorState::Outcome outcome = m_form->build(crm_home::DateTime::now());
    if (!outcome.toast.isEmpty()) {
        // build leaves the form as it is, so the typed text is still there for another try.
        common::showAppToast(outcome.toast);
        return;
    }
    AppState* store = &m_state;
    // build fills the client whenever its toast is empty, so the optional holds a value here.
    Client client = std::move(*outcome.client);
    submit([store, client]() { return store->saveClient(client); }, QStringLiteral("Client saved."));
}

namespace crm_home {

QCoro::Task<void> openClientEditorDialog(QWidget* context, AppState& state, std::optional<Client> existing) {
    // `existing` is moved away here, so the title below comes from the editor's form.
    auto* editor = new ClientEditor(state, std::move(existing));
    auto opening =
        openRecordEditor(context, editor->form().title(), editor, QStringLiteral("crm_client_editor_dialog"));
    co_await std::move(opening);
}

}  // namespace crm_home
