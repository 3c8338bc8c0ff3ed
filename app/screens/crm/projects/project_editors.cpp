// The project and developer editor dialogs.
#include "screens/crm/projects/project_editors.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/surfaces/feature_blocks.h"
#include "screens/crm/catalogue/catalogue_pickers.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "utils/clock.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QDateTime>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>

namespace {

void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

std::int64_t currentYear() {
    return appClock().now().toLocalTime().date().year();
}

GlassTextField* field(const QString& label, const QString& text, QWidget* parent) {
    auto* view = new GlassTextField(crm_home::copy(label), {}, 1.0, parent);
    view->setText(text);
    return view;
}

QWidget* buttons(CrmGlassButton*& save, std::function<void()> onCancel, std::function<void()> onSave, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new CrmGlassButton(QStringLiteral("Cancel"), QStringLiteral("close"), std::move(onCancel), false, row), 1);
    save = new CrmPrimaryActionButton(QStringLiteral("Save"), QStringLiteral("check"), std::move(onSave), row);
    layout->addWidget(save, 1);
    return row;
}

}  // namespace

// ---- ProjectEditor -------------------------------------------------------------------------------------

ProjectEditor::ProjectEditor(AppState& state, std::optional<Project> existing, std::optional<Project> draft,
                             std::optional<Developer> pendingDeveloper, QWidget* parent)
    : QWidget(parent),
      m_state(&state),
      m_editor(state, std::move(existing), std::move(draft), std::move(pendingDeveloper), currentYear()) {
    setObjectName(QStringLiteral("crm_project_editor"));
    m_editor.selectFirstDeveloperIfEmpty(state);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_name = field(QStringLiteral("Project name"), m_editor.name, this);
    column->addWidget(m_name);
    QList<GlassDropdownField::Item> items;
    for (const ProjectEditorState::Choice& choice : m_editor.developerChoices(state)) {
        items.append({choice.name, QVariant(choice.id)});
    }
    auto* developer = new GlassDropdownField(QStringLiteral("Developer"), items,
                                             m_editor.developerId.isEmpty()
                                                 ? std::nullopt
                                                 : std::optional<QVariant>(QVariant(m_editor.developerId)),
                                             1.0, this);
    developer->setOnChanged([this](const QVariant& value) { m_editor.developerId = value.toString(); });
    m_developer = developer->comboBox();
    column->addWidget(developer);
    m_location = field(QStringLiteral("Location"), m_editor.location, this);
    column->addWidget(m_location);
    m_type = field(QStringLiteral("Type"), m_editor.propertyType, this);
    m_price = field(QStringLiteral("Price from"), m_editor.priceFrom, this);
    m_price->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(new ZeltoFormRow(m_type, m_price, this));
    m_year = field(QStringLiteral("Handover year"), m_editor.handoverYear, this);
    m_year->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_plan = field(QStringLiteral("Payment plan"), m_editor.paymentPlan, this);
    column->addWidget(new ZeltoFormRow(m_year, m_plan, this));
    m_notes = field(QStringLiteral("Notes"), m_editor.notes, this);
    column->addWidget(m_notes);
    m_active = new KivoSwitchRow(crm_home::copy(QStringLiteral("Active")), {}, QStringLiteral("verified"), this);
    m_active->setValue(m_editor.active);
    connect(m_active, &KivoSwitchRow::toggled, this, [this](bool requested) {
        m_editor.active = requested;
        m_active->setValue(requested);
    });
    column->addWidget(m_active);
    QPointer<ProjectEditor> self(this);
    column->addWidget(buttons(
        m_save,
        [self] {
            if (self && self->closeDialog) {
                self->closeDialog();
            }
        },
        [self] {
            if (self) {
                self->save();
            }
        },
        this));
    connect(m_price->lineEdit(), &QLineEdit::textEdited, this, [this] { m_price->setError({}); });
}

void ProjectEditor::readInputs() {
    m_editor.name = m_name->text();
    m_editor.location = m_location->text();
    m_editor.propertyType = m_type->text();
    m_editor.priceFrom = m_price->text();
    m_editor.handoverYear = m_year->text();
    m_editor.paymentPlan = m_plan->text();
    m_editor.notes = m_notes->text();
}

void ProjectEditor::save() {
    if (saving()) {
        return;
    }
    readInputs();
    const ProjectEditorState::Outcome outcome = m_editor.build(currentYear());
    if (const auto* refusal = std::get_if<ProjectEditorState::Refusal>(&outcome)) {
        toasts::showAppToast(crm_home::copy(refusal->toast));
        return;
    }
    if (const auto* price = std::get_if<ProjectEditorState::PriceRefusal>(&outcome)) {
        m_price->setError(price->message);
        return;
    }
    m_price->setError({});
    const Project project = std::get<Project>(outcome);
    QPointer<ProjectEditor> self(this);
    detach(submitEditor(
        this, [self, project]() -> QCoro::Task<void> { return self->store(project); },
        [self] {
            if (self && self->closeDialog) {
                self->closeDialog();
            }
        }));
}

QCoro::Task<void> ProjectEditor::store(Project project) {
    const QPointer<ProjectEditor> self(this);
    AppState* state = m_state;
    if (m_editor.savesPendingDeveloper()) {
        // The catalogue developer goes in first, and only now that the project is confirmed. A developer
        // stored by an earlier attempt is not stored twice.
        const Developer pending = *m_editor.pendingDeveloper();
        std::optional<Developer> stored = crm_home::findExistingDeveloper(state->developers(), pending.name);
        if (!stored) {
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
        project.developerId = stored->id;
    }
    auto saving = state->saveProject(project);
    co_await std::move(saving);
    if (self) {
        toasts::showAppToast(crm_home::copy(QStringLiteral("Project saved.")));
        if (self->closeDialog) {
            self->closeDialog();
        }
    }
}

void ProjectEditor::savingChanged() {
    m_save->setLabel(saving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    m_save->setButtonEnabled(!saving());
}

// ---- DeveloperEditor -----------------------------------------------------------------------------------

DeveloperEditor::DeveloperEditor(AppState& state, std::optional<Developer> existing, std::optional<Developer> draft,
                                 QWidget* parent)
    : QWidget(parent), m_state(&state), m_editor(std::move(existing), std::move(draft)) {
    setObjectName(QStringLiteral("crm_developer_editor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_name = field(QStringLiteral("Name"), m_editor.name, this);
    column->addWidget(m_name);
    m_phone = field(QStringLiteral("Phone"), m_editor.phone, this);
    m_email = field(QStringLiteral("Email"), m_editor.email, this);
    column->addWidget(new ZeltoFormRow(m_phone, m_email, this));
    m_website = field(QStringLiteral("Website"), m_editor.website, this);
    column->addWidget(m_website);
    m_notes = field(QStringLiteral("Notes"), m_editor.notes, this);
    column->addWidget(m_notes);
    m_featured = new KivoSwitchRow(crm_home::copy(QStringLiteral("Featured")), {}, QStringLiteral("star"), this);
    m_featured->setValue(m_editor.featured);
    connect(m_featured, &KivoSwitchRow::toggled, this, [this](bool requested) {
        m_editor.featured = requested;
        m_featured->setValue(requested);
    });
    column->addWidget(m_featured);
    QPointer<DeveloperEditor> self(this);
    column->addWidget(buttons(
        m_save,
        [self] {
            if (self && self->closeDialog) {
                self->closeDialog();
            }
        },
        [self] {
            if (self) {
                self->save();
            }
        },
        this));
}

void DeveloperEditor::save() {
    if (saving()) {
        return;
    }
    m_editor.name = m_name->text();
    m_editor.phone = m_phone->text();
    m_editor.email = m_email->text();
    m_editor.website = m_website->text();
    m_editor.notes = m_notes->text();
    const std::variant<QString, Developer> outcome = m_editor.build();
    if (const auto* refusal = std::get_if<QString>(&outcome)) {
        toasts::showAppToast(crm_home::copy(*refusal));
        return;
    }
    const Developer developer = std::get<Developer>(outcome);
    QPointer<DeveloperEditor> self(this);
    detach(submitEditor(
        this, [self, developer]() -> QCoro::Task<void> { return self->store(developer); },
        [self] {
            if (self && self->closeDialog) {
                self->closeDialog();
            }
        }));
}

QCoro::Task<void> DeveloperEditor::store(Developer developer) {
    const QPointer<DeveloperEditor> self(this);
    auto saving = m_state->saveDeveloper(std::move(developer));
    co_await std::move(saving);
    if (self) {
        toasts::showAppToast(crm_home::copy(QStringLiteral("Developer saved.")));
        if (self->closeDialog) {
            self->closeDialog();
        }
    }
}

void DeveloperEditor::savingChanged() {
    m_save->setLabel(saving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    m_save->setButtonEnabled(!saving());
}

// ---- Openers -------------------------------------------------------------------------------------------

namespace crm_home {

QCoro::Task<void> openProjectEditorFor(QWidget* context, AppState& state, std::optional<Project> existing,
                                       std::optional<Project> draft, std::optional<Developer> pendingDeveloper) {
    if (context == nullptr) {
        co_return;
    }
    const bool edit = existing.has_value();
    auto* editor = new ProjectEditor(state, std::move(existing), std::move(draft), std::move(pendingDeveloper));
    auto* dialog = new GlassDialog(edit ? QStringLiteral("Edit Project") : QStringLiteral("New Project"), editor, true,
                                   context->window());
    QPointer<GlassDialog> guard(dialog);
    editor->closeDialog = [guard] {
        if (guard) {
            guard->closeWith(QVariant(true));
        }
    };
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

QCoro::Task<void> openDeveloperEditor(QWidget* context, AppState& state, std::optional<Developer> existing,
                                      std::optional<Developer> draft) {
    if (context == nullptr) {
        co_return;
    }
    const bool edit = existing.has_value();
    auto* editor = new DeveloperEditor(state, std::move(existing), std::move(draft));
    auto* dialog = new GlassDialog(edit ? QStringLiteral("Edit Developer") : QStringLiteral("New Developer"), editor,
                                   true, context->window());
    QPointer<GlassDialog> guard(dialog);
    editor->closeDialog = [guard] {
        if (guard) {
            guard->closeWith(QVariant(true));
        }
    };
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home
