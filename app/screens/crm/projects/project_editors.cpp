// The project and developer editor dialogs.
#include "screens/crm/projects/project_editors.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/crm/catalogue/catalogue_pickers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/toast_rules.h"

#include <QDateTime>
#include <QPointer>

namespace {

// Builds the two dialogs that create or change a project or a developer, and the openers that show
// them. Each dialog binds its text fields and switch by pointer to a plain state object, m_editor,
// so save() only has to ask m_editor.build() for a record or a refusal. A refusal stays in the
// dialog as a toast or a price error. A record goes to submit() with a coroutine that writes it to
// AppState. For a project that coroutine may first store a pending developer, because the project
// must carry the id of the stored one.
std::int64_t currentYear() {
    return appClock().now().toLocalTime().date().year();
}

// A switch row bound to `*value`.
KivoSwitchRow* flagSwitch(const QString& label, const QString& icon, bool* value, QWidget* parent) {
    auto* row = new KivoSwitchRow(design::context().copy(label), {}, icon, parent);
    // Set before the connection below, so showing the starting value does not run the handler.
    row->setValue(*value);
    // `value` is a raw pointer into the dialog's m_editor, so m_editor has to stay at one address
    // while the row can still be toggled.
    QObject::connect(row, &KivoSwitchRow::toggled, row, [row, value](bool requested) {
        *value = requested;
        row->setValue(requested);
    });
    return row;
}

}  // namespace

// ---- ProjectEditor -------------------------------------------------------------------------------------

ProjectEditor::ProjectEditor(AppState& state, std::optional<Project> existing, std::optional<Project> draft,
                             std::optional<Developer> pendingDeveloper, QWidget* parent)
    : CrmRecordEditor(QStringLiteral("crm_project_editor"), 12, {}, parent),
      m_state(&state),
      m_editor(state, std::move(existing), std::move(draft), std::move(pendingDeveloper), currentYear()) {
    // Has to run before the choice field below, which is given m_editor.developerId as its
    // starting selection. A draft with a blank developer would otherwise open with nothing
    // selected.
    m_editor.selectFirstDeveloperIfEmpty(state);
    EditorForm* form = fields();
    form->add(form->textField(QStringLiteral("Project name"), &m_editor.name));
    QList<QPair<QString, QString>> developers;
    for (const ProjectEditorState::Choice& choice : m_editor.developerChoices(state)) {
        // The pair is label first, id second: the name is what the user reads, the id is what the
        // callback below writes back.
        developers.append({choice.name, choice.id});
    }
    form->add(editor_form::choice(
        QStringLiteral("Developer"), developers, m_editor.developerId,
        [this](const QString& id) { m_editor.developerId = id; }, form));
    form->add(form->textField(QStringLiteral("Location"), &m_editor.location));
    GlassTextField* type = form->textField(QStringLiteral("Type"), &m_editor.propertyType);
    // Kept as a member because save() puts the price refusal on this field.
    m_price = form->amountField(QStringLiteral("Price from"), &m_editor.priceFrom);
    form->addPair(type, m_price);
    GlassTextField* year =
        form->textField(QStringLiteral("Handover year"), &m_editor.handoverYear, Qt::ImhDigitsOnly);
    GlassTextField* plan = form->textField(QStringLiteral("Payment plan"), &m_editor.paymentPlan);
    form->addPair(year, plan);
    form->add(form->notesField(QStringLiteral("Notes"), &m_editor.notes));
    m_active = flagSwitch(QStringLiteral("Active"), QStringLiteral("verified"), &m_editor.active, form);
    form->add(m_active);
    addActions();
}

void ProjectEditor::save() {
    // A second press while a save is running is dropped, so the same record is not submitted
    // twice.
    if (saving()) {
        return;
    }
    // The year is read again here and not kept from the constructor, as the dialog may stay open
    // past New Year. build() uses it when the handover year is not a number.
    const ProjectEditorState::Outcome outcome = m_editor.build(currentYear());
    if (const auto* refusal = std::get_if<ProjectEditorState::Refusal>(&outcome)) {
        common::showAppToast(refusal->toast);
        return;
    }
    if (const auto* price = std::get_if<ProjectEditorState::PriceRefusal>(&outcome)) {
        m_price->setError(price->message);
        return;
    }
    // Clears the error left by an earlier attempt, now that the price has been accepted.
    m_price->setError({});
    // Both refusals are ruled out above, so the project is what remains. A further alternative in
    // Outcome would need its own branch, or std::get throws std::bad_variant_access.
    const Project project = std::get<Project>(outcome);
    QPointer<ProjectEditor> self(this);
    submit([self, project]() -> QCoro::Task<void> { return self->store(project); },
           QStringLiteral("Project saved."));
}

// Takes the project by value because it may change developerId and needs the record across
// suspensions. The store pointer and the pending developer are also copied into locals, so nothing
// after the first co_await reads a member of the dialog.
QCoro::Task<void> ProjectEditor::store(Project project) {
    AppState* state = m_state;
    if (m_editor.savesPendingDeveloper()) {
        // The catalogue developer goes in first, and only now that the project is confirmed. A developer
        // stored by an earlier attempt is not stored twice.
        const Developer pending = *m_editor.pendingDeveloper();
        // Looks the developer up by name, not by the pending id. If an earlier attempt stored the
        // developer and then failed on the project, the retry finds it here and goes straight to
        // the project.
        std::optional<Developer> stored = crm_home::findExistingDeveloper(state->developers(), pending.name);
        if (!stored) {
            // Only CrmSaveWarning is swallowed. Another exception leaves the coroutine before
            // saveProject, so no project is written that points at a developer the store lacks.
            try {
                auto saving = state->saveDeveloper(pending);
                co_await std::move(saving);
            } catch (const CrmSaveWarning&) {
                // Stored; only its activity entry is missing.
            }
            stored = crm_home::findExistingDeveloper(state->developers(), pending.name);
        }
        if (!stored) {
            throw std::runtime_error("the developer was not stored");
        }
        // The form held the pending developer's id; the project must refer to the id under which
        // the store holds the developer.
        project.developerId = stored->id;
    }
    auto saving = state->saveProject(project);
    co_await std::move(saving);
}

// ---- DeveloperEditor -----------------------------------------------------------------------------------

DeveloperEditor::DeveloperEditor(AppState& state, std::optional<Developer> existing,
                                 std::optional<Developer> draft, QWidget* parent)
    : CrmRecordEditor(QStringLiteral("crm_developer_editor"), 12, {}, parent),
      m_state(&state),
      m_editor(std::move(existing), std::move(draft)) {
    EditorForm* form = fields();
    form->add(form->textField(QStringLiteral("Name"), &m_editor.name));
    GlassTextField* phone = form->textField(QStringLiteral("Phone"), &m_editor.phone);
    GlassTextField* email = form->textField(QStringLiteral("Email"), &m_editor.email);
    form->addPair(phone, email);
    form->add(form->textField(QStringLiteral("Website"), &m_editor.website));
    form->add(form->notesField(QStringLiteral("Notes"), &m_editor.notes));
    m_featured = flagSwitch(QStringLiteral("Featured"), QStringLiteral("star"), &m_editor.featured, form);
    form->add(m_featured);
    addActions();
}

void DeveloperEditor::save() {
    if (saving()) {
        return;
    }
    // A QString in the variant is the refusal text, a Developer is the record to store.
    const std::variant<QString, Developer> outcome = m_editor.build();
    if (const auto* refusal = std::get_if<QString>(&outcome)) {
        common::showAppToast(*refusal);
        return;
    }
    AppState* store = m_state;
    const Developer developer = std::get<Developer>(outcome);
    // Captures the store and a copy of the record, not the dialog, so the save itself does not
    // depend on the dialog's members.
    submit([store, developer]() { return store->saveDeveloper(developer); },
           QStringLiteral("Developer saved."));
}

// ---- Openers -------------------------------------------------------------------------------------------

namespace crm_home {

QCoro::Task<void> openProjectEditorFor(QWidget* context, AppState& state, std::optional<Project> existing,
                                       std::optional<Project> draft,
                                       std::optional<Developer> pendingDeveloper) {
    // Returns before the editor is created, since without a context there would be nothing to hand
    // it to.
    if (context == nullptr) {
        co_return;
    }
    // Only `existing` decides the title. A dialog filled from a draft still reads "New Project",
    // because saving it adds a record.
    const bool edit = existing.has_value();
    auto* editor =
        new ProjectEditor(state, std::move(existing), std::move(draft), std::move(pendingDeveloper));
    auto opening = openRecordEditor(
        context, edit ? QStringLiteral("Edit Project") : QStringLiteral("New Project"), editor);
    co_await std::move(opening);
}

QCoro::Task<void> openDeveloperEditor(QWidget* context, AppState& state, std::optional<Developer> existing,
                                      std::optional<Developer> draft) {
    if (context == nullptr) {
        co_return;
    }
    // As for projects, a draft alone leaves this false and the title reads "New Developer".
    const bool edit = existing.has_value();
    auto* editor = new DeveloperEditor(state, std::move(existing), std::move(draft));
    auto opening = openRecordEditor(
        context, edit ? QStringLiteral("Edit Developer") : QStringLiteral("New Developer"), editor);
    co_await std::move(opening);
}

}  // namespace crm_home
