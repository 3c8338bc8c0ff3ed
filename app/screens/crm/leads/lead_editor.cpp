// The lead editor's form, save, delete and team list, and the follow-up picker.
#include "screens/crm/leads/lead_editor.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_widgets.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>

namespace {

// Two views side by side when wide enough, stacked otherwise.
QWidget* pair(QWidget* first, QWidget* second) {
    return new CrmResponsiveSection(first, second, 1, 1, 520, 12);
}

GlassTextField* textField(const char* label, const QString& text) {
    auto* field = new GlassTextField(design::context().copy(QString::fromLatin1(label)), QString());
    // The text is set before the caller binds the field to the state, so filling in the form does
    // not count as an edit.
    field->setText(text);
    return field;
}

GlassTextField* numberField(const char* label, const QString& text) {
    GlassTextField* field = textField(label, text);
    // This only suggests a keyboard and checks nothing. The typed text goes into the state as it
    // is, and LeadEditorState::build reports the errors when saving.
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return field;
}

template <class Enum>
QList<GlassDropdownField::Item> enumItems(std::initializer_list<Enum> values) {
    // Each item carries its enum value as an int, which the dropdown's callback casts back to the
    // same enum. The items keep the order of the list passed in.
    QList<GlassDropdownField::Item> items;
    for (const Enum value : values) {
        items.append({design::context().copy(crm_home::enumLabel(value)), static_cast<int>(value)});
    }
    return items;
}

// A small modal choice in the CRM's glass dialog: `content`, then "Cancel" and "OK"; `value` gives the
// chosen value when "OK" is pressed.
QCoro::Task<QVariant> chooseIn(QWidget* context, QString title, QWidget* content, std::function<QVariant()> value) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(content);
    auto* dialog = new GlassDialog(title, body, false);
    QPointer<GlassDialog> guard(dialog);
    auto* buttons = new QHBoxLayout;
    // Closes with an empty value, which the caller reads as no choice made.
    buttons->addWidget(new CrmGlassButton(QStringLiteral("Cancel"), QString(), [guard] {
                           if (guard) {
                               guard->closeWith({});
                           }
                       }),
                       1);
    // `value` is called at the press, so it reads the choice as it stands then. The guard is
    // checked first, because the function may read widgets that live inside the dialog.
    buttons->addWidget(new CrmPrimaryActionButton(QStringLiteral("OK"), QStringLiteral("check"), [guard, value] {
                           if (guard) {
                               guard->closeWith(value());
                           }
                       }),
                       1);
    column->addLayout(buttons);
    auto opened = GlassDialog::open(context, dialog);
    const QVariant chosen = co_await std::move(opened);
    co_return chosen;
}

}  // namespace

namespace crm_home {

// Converts to Qt's date type for the form kit, which does the asking and shows its steps through
// chooseIn, and converts the answer back. Gives none when nothing was picked.
QCoro::Task<std::optional<DateTime>> pickDateTime(QWidget* context, DateTime initial) {
    auto picking = editor_form::pickDateTime(context, initial.toQDateTime(), chooseIn);
    const std::optional<QDateTime> picked = co_await std::move(picking);
    if (!picked) {
        co_return std::nullopt;
    }
    co_return DateTime::fromQDateTime(*picked);
}

QCoro::Task<void> showLeadEditorDialog(QWidget* context, AppState& store, std::optional<Lead> lead) {
    if (context == nullptr) {
        co_return;
    }
    // Noted before the lead is moved into the editor, as the title depends on it afterwards.
    const bool editing = lead.has_value();
    auto* editor = new LeadEditor(store, std::move(lead));
    auto* dialog = new GlassDialog(editing ? QStringLiteral("Edit Lead") : QStringLiteral("New Lead"), editor, true);
    QPointer<GlassDialog> guard(dialog);
    editor->setCloser([guard] {
        if (guard) {
            guard->closeWith(true);
        }
    });
    // The team is loaded alongside the dialog and not waited for: the form opens at once with the
    // assignees it knows, and loadTeam rebuilds that field when the list arrives. With the editor
    // as the receiver, the end of the task is ignored once the editor is gone.
    [[maybe_unused]] auto team = editor->loadTeam();
    QCoro::connect(std::move(team), editor, [] {});
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home

// Builds the form once from m_state. From then on the controls write each change back into
// m_state, and saving reads only that, never the widgets. Whether the user is a team manager is
// asked once here and holds for the life of the editor.
LeadEditor::LeadEditor(AppState& store, std::optional<Lead> lead, QWidget* parent)
    : QWidget(parent), m_store(&store), m_state(std::move(lead)), m_manager(store.isTeamManager()) {
    setObjectName(QStringLiteral("crm_lead_editor"));
    const AppTheme& theme = design::theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<LeadEditor> self(this);

    // 1. Duplicate warning.
    auto* warningBody = new QWidget;
    auto* warningRow = new QHBoxLayout(warningBody);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->setSpacing(10);
    const QColor red = crm_home::accentColor(CrmAccent::red);
    warningRow->addWidget(
        new LeadGlyph(QStringLiteral("warning_amber"),
                      text_contrast::readableOn(theme.palette.surfaceCard, {red, theme.scheme.onSurface}),
                      20),
        0, Qt::AlignTop);
    m_duplicateText = crm_home::label(QString(), theme.text.bodyMedium, theme.scheme.onSurface, nullptr);
    m_duplicateText->setWordWrap(true);
    warningRow->addWidget(m_duplicateText, 1);
    glass_panel::Options panel;
    panel.padding = QMargins(14, 12, 14, 12);
    panel.borderRadius = 18;
    // The panel is built for every lead, duplicate or not; refresh() fills it and shows or hides
    // it as the phone and e-mail change.
    m_duplicate = glass_panel::glassPanel(warningBody, panel);
    column->addWidget(m_duplicate);

    // 2–3. Type, status, priority, assignee.
    auto* type = new GlassDropdownField(QStringLiteral("Type"), enumItems({LeadType::seller, LeadType::buyer}),
                                        static_cast<int>(m_state.type));
    // An invalid value is ignored and the state keeps its last type. The status and priority
    // callbacks below follow the same rule.
    type->setOnChanged([self](const QVariant& value) {
        if (self && value.isValid()) {
            self->m_state.type = static_cast<LeadType>(value.toInt());
        }
    });
    auto* status = new GlassDropdownField(
        QStringLiteral("Status"),
        enumItems({LeadStatus::newLead, LeadStatus::contacted, LeadStatus::qualified, LeadStatus::viewing,
                   LeadStatus::negotiating, LeadStatus::won, LeadStatus::lost}),
        static_cast<int>(m_state.status));
    status->setOnChanged([self](const QVariant& value) {
        if (self && value.isValid()) {
            self->m_state.status = static_cast<LeadStatus>(value.toInt());
        }
    });
    column->addWidget(pair(type, status));
    auto* priority = new GlassDropdownField(
        QStringLiteral("Priority"), enumItems({Priority::low, Priority::medium, Priority::high, Priority::urgent}),
        static_cast<int>(m_state.priority));
    priority->setOnChanged([self](const QVariant& value) {
        if (self && value.isValid()) {
            self->m_state.priority = static_cast<Priority>(value.toInt());
        }
    });
    // The assignee field gets a host of its own, so refreshAssignee can replace it when the team
    // arrives without disturbing the rest of the form.
    auto* assigneeHost = new QWidget;
    m_assigneeHost = new QVBoxLayout(assigneeHost);
    m_assigneeHost->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pair(priority, assigneeHost));
    refreshAssignee();

    // 4–10. Texts.
    const auto bind = [self](GlassTextField* field, QString LeadEditorState::*member, bool duplicates = false) {
        // `member` says which text of the state the field feeds. Typing also clears the field's
        // error, which stays away until the next save checks again. Phone and e-mail pass
        // `duplicates`, so the duplicate search runs again on each change of these two.
        QObject::connect(field->lineEdit(), &QLineEdit::textChanged, field, [self, member, duplicates, field](const QString& text) {
            if (!self) {
                return;
            }
            self->m_state.*member = text;
            field->setError(QString());
            if (duplicates) {
                self->refresh();
            }
        });
    };
    // Kept as a member because field() hands it out; the budget and cost fields are kept for the
    // same reason. The other text fields are reached only through their bindings.
    m_name = textField("Name", m_state.name);
    bind(m_name, &LeadEditorState::name);
    column->addWidget(m_name);
    auto* phone = textField("Phone", m_state.phone);
    phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    bind(phone, &LeadEditorState::phone, true);
    auto* email = textField("Email", m_state.email);
    email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    bind(email, &LeadEditorState::email, true);
    column->addWidget(pair(phone, email));
    auto* source = textField("Source", m_state.source);
    bind(source, &LeadEditorState::source);
    column->addWidget(source);
    auto* area = textField("Preferred area", m_state.preferredArea);
    bind(area, &LeadEditorState::preferredArea);
    auto* bedrooms = numberField("Bedrooms", m_state.bedrooms);
    bind(bedrooms, &LeadEditorState::bedrooms);
    column->addWidget(pair(area, bedrooms));
    m_budgetMin = numberField("Budget min", m_state.budgetMin);
    bind(m_budgetMin, &LeadEditorState::budgetMin);
    m_budgetMax = numberField("Budget max", m_state.budgetMax);
    bind(m_budgetMax, &LeadEditorState::budgetMax);
    column->addWidget(pair(m_budgetMin, m_budgetMax));
    auto* tags = textField("Tags (comma)", m_state.tags);
    bind(tags, &LeadEditorState::tags);
    column->addWidget(tags);
    auto* notesLabel = crm_home::label(design::context().copy(QStringLiteral("Notes")), theme.text.labelLarge,
                                       theme.scheme.onSurface, nullptr);
    column->addWidget(notesLabel);
    auto* notes = new QPlainTextEdit(m_state.notes);
    notes->setAccessibleName(design::context().copy(QStringLiteral("Notes")));
    notes->setFont(design::font(theme.text.bodyMedium));
    // Room for three lines of the chosen font plus 24 pixels: a line spacing of 20 gives 20 * 3 +
    // 24 = 84.
    notes->setFixedHeight(QFontMetrics(notes->font()).lineSpacing() * 3 + 24);
    // Connected by itself, since this signal carries no text and the widget has to be asked for
    // it.
    connect(notes, &QPlainTextEdit::textChanged, this, [self, notes] {
        if (self) {
            self->m_state.notes = notes->toPlainText();
        }
    });
    column->addWidget(notes);

    // 11. Follow-up.
    m_followUp = new CrmGlassButton(m_state.followUpButtonText(), QStringLiteral("event_available"), [self] {
        if (!self) {
            return;
        }
        // The editor is the receiver, so an answer that comes after it is gone is dropped. The
        // picker starts at the time the state works out from now.
        QCoro::connect(crm_home::pickDateTime(self, self->m_state.pickerStart(crm_home::DateTime::now())), self.data(),
                       [self](std::optional<crm_home::DateTime> chosen) {
                           if (self) {
                               self->takeFollowUp(chosen);
                           }
                       });
    });
    m_clear = new CrmGlassButton(QStringLiteral("Clear"), QStringLiteral("close"), [self] {
        if (self) {
            self->clearFollowUp();
        }
    });
    column->addWidget(pair(m_followUp, m_clear));

    // 12–14. Switches and the purchase pair.
    auto* star = new KivoSwitchRow(design::context().copy(QStringLiteral("Star lead")), QString(), QStringLiteral("star"));
    star->setValue(m_state.starred);
    connect(star, &KivoSwitchRow::toggled, this, [self, star](bool requested) {
        if (self) {
            self->m_state.starred = requested;
            star->setValue(requested);
        }
    });
    column->addWidget(star);
    auto* purchased = new KivoSwitchRow(design::context().copy(QStringLiteral("Purchased (Buy leads)")),
                                        design::context().copy(QStringLiteral("Track cost and campaign/source.")),
                                        QStringLiteral("shopping_bag"));
    purchased->setValue(m_state.purchased);
    // Unlike the star switch, this one calls refresh(), because the cost and campaign fields
    // appear and disappear with it.
    connect(purchased, &KivoSwitchRow::toggled, this, [self, purchased](bool requested) {
        if (self) {
            self->m_state.purchased = requested;
            purchased->setValue(requested);
            self->refresh();
        }
    });
    column->addWidget(purchased);
    m_cost = numberField("Cost (AED)", m_state.cost);
    bind(m_cost, &LeadEditorState::cost);
    m_campaign = textField("Campaign", m_state.campaign);
    bind(m_campaign, &LeadEditorState::campaign);
    // The pair is hidden, not removed, when the lead is not purchased, so a cost already typed is
    // still there when the switch is turned on again.
    m_purchasePair = pair(m_cost, m_campaign);
    column->addWidget(m_purchasePair);

    // 15–16. Buttons.
    auto* cancel = new CrmGlassButton(QStringLiteral("Cancel"), QString(), [self] {
        if (self) {
            self->close();
        }
    });
    m_save = new CrmPrimaryActionButton(QStringLiteral("Save"), QStringLiteral("check"), [self] {
        if (self) {
            QCoro::connect(self->save(), self.data(), [] {});
        }
    });
    column->addWidget(pair(cancel, m_save));
    // A new lead has nothing stored yet, so it gets no "Delete" button.
    if (!m_state.isNew()) {
        auto* remove = new CrmGlassButton(QStringLiteral("Delete"), QStringLiteral("cancel"), [self] {
            if (self) {
                QCoro::connect(self->remove(), self.data(), [] {});
            }
        });
        column->addWidget(remove);
    }
    // Has to come last: refresh() uses the warning panel, the purchase pair and the follow-up
    // buttons, which must all exist by now.
    refresh();
}

// Gives the widget that belongs to a field of the state, so that an error can be shown beside it.
GlassTextField* LeadEditor::field(LeadEditorState::Field which) const {
    switch (which) {
        case LeadEditorState::Field::name:
            return m_name;
        case LeadEditorState::Field::budgetMin:
            return m_budgetMin;
        case LeadEditorState::Field::budgetMax:
            return m_budgetMax;
        case LeadEditorState::Field::cost:
            return m_cost;
    }
    return nullptr;
}

QString LeadEditor::duplicateText() const {
    // Asks whether the panel would show if the editor did, so the answer is right even before the
    // dialog is on screen. Visibility has to be tested because refresh() leaves the old text in
    // the label when it hides the panel.
    return m_duplicate->isVisibleTo(const_cast<LeadEditor*>(this)) ? m_duplicateText->text() : QString();
}

void LeadEditor::close() {
    if (m_closer) {
        // A copy is run because closing may destroy the editor, and m_closer with it, during the
        // call.
        const auto closer = m_closer;
        closer();
        return;
    }
    if (GlassDialog* dialog = GlassDialog::around(this)) {
        dialog->closeWith(true);
    }
}

// Brings everything that depends on the state up to date: the duplicate warning, the purchase
// pair, and the follow-up button's text with its "Clear" button. Code that changes one of these
// parts of m_state has to call it; the plain text fields need not.
void LeadEditor::refresh() {
    const std::optional<Lead> other = m_state.duplicate(*m_store);
    m_duplicate->setVisible(other.has_value());
    if (other) {
        const QString text = ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Possible duplicate detected: {value1} ({value2} • {value3})")),
                                                  {{QStringLiteral("value1"), other->name},
                                                   {QStringLiteral("value2"), other->phone},
                                                   {QStringLiteral("value3"), other->email}});
        m_duplicateText->setText(text);
        m_duplicateText->setAccessibleName(text);
    }
    m_purchasePair->setVisible(m_state.purchased);
    m_followUp->setLabel(m_state.followUpButtonText());
    m_clear->setButtonEnabled(m_state.canClearFollowUp());
}

// Empties the host and builds the field anew from the state. Runs once during construction and
// again when the team has loaded, so the selection has to come from m_state and not from the old
// widget.
void LeadEditor::refreshAssignee() {
    // takeAt hands the layout item over, so it is deleted here, while its widget is a separate
    // object. The widget goes through deleteLater, which lets it finish any event it is still
    // handling.
    while (QLayoutItem* item = m_assigneeHost->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared so that it does not point at the widget on its way out; it stays null for a user who
    // is not a manager.
    m_assignee = nullptr;
    if (!m_manager) {
        auto* readOnly = new GlassTextField(design::context().copy(QStringLiteral("Assignee")), QString());
        readOnly->setText(m_state.assigneeText);
        readOnly->lineEdit()->setReadOnly(true);
        m_assigneeHost->addWidget(readOnly);
        return;
    }
    QList<GlassDropdownField::Item> items;
    for (const LeadEditorState::AssigneeOption& option : m_state.assigneeOptions()) {
        // An option without an id carries an invalid value, which the callback below turns back
        // into "no assignee". Ids are stored as qlonglong, the same type findData is given, so
        // that the two compare equal.
        items.append({option.label, option.id ? QVariant(static_cast<qlonglong>(*option.id)) : QVariant()});
    }
    m_assignee = new GlassDropdownField(QStringLiteral("Assignee"), items, std::nullopt);
    QComboBox* combo = m_assignee->comboBox();
    {
        // Keeps the box from signalling while the state's own selection is put into it; the block
        // ends with this scope.
        const QSignalBlocker quiet(combo);
        // Without a selected id the first row is shown. If the id is not among the options,
        // findData gives -1 and the box shows no row, while the state keeps its id.
        const int at = m_state.selectedAssigneeId
                           ? combo->findData(QVariant(static_cast<qlonglong>(*m_state.selectedAssigneeId)))
                           : 0;
        combo->setCurrentIndex(at);
    }
    QPointer<LeadEditor> self(this);
    // `activated` comes only from a choice by the user, not from setCurrentIndex, so rebuilding
    // the field never changes the state.
    QObject::connect(combo, &QComboBox::activated, this, [self, combo](int index) {
        if (!self) {
            return;
        }
        const QVariant data = combo->itemData(index);
        self->m_state.selectAssignee(data.isValid() ? std::optional<std::int64_t>(data.toLongLong()) : std::nullopt);
    });
    m_assigneeHost->addWidget(m_assignee);
}

// Fetches the employees a manager can assign the lead to; for other users it does nothing, as
// their field is read-only.
QCoro::Task<void> LeadEditor::loadTeam() {
    if (!m_manager) {
        co_return;
    }
    const QPointer<LeadEditor> self(this);
    AppState* store = m_store;
    // The token is shared, so it can still be read after the store itself is gone. It is taken
    // before the wait, while the store is known to exist.
    const std::shared_ptr<const bool> storeAlive = store->lifeToken();
    std::vector<CrmTeamEmployee> team;
    try {
        auto loading = store->loadTeamEmployees();
        team = co_await std::move(loading);
    } catch (...) {
        // A failed load counts as an empty team and shows no message: the form stays usable and
        // the field is rebuilt from what the state holds.
        team.clear();
    }
    // The editor or the store may have gone during the wait, so only local variables are touched
    // before this check.
    if (!self || !*storeAlive) {
        co_return;
    }
    self->m_state.teamEmployees = std::move(team);
    self->refreshAssignee();
}

void LeadEditor::takeFollowUp(std::optional<crm_home::DateTime> chosen) {
    // A cancelled picker gives none and leaves the earlier follow-up in place; removing it is the
    // job of clearFollowUp.
    if (chosen) {
        m_state.nextFollowUp = chosen;
        refresh();
    }
}

void LeadEditor::clearFollowUp() {
    m_state.nextFollowUp.reset();
    refresh();
}

void LeadEditor::savingChanged() {
    // Label and enabled state both follow saving(), so while a save runs the button shows it and
    // cannot start a second one.
    m_save->setLabel(saving() ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    m_save->setButtonEnabled(!saving());
}

void LeadEditor::showFieldErrors(const LeadEditorState::Outcome& outcome) {
    for (const LeadEditorState::Field which :
         {LeadEditorState::Field::budgetMin, LeadEditorState::Field::budgetMax, LeadEditorState::Field::cost}) {
        // All three fields are set on each save: one without an entry gets an empty text, which
        // removes an error left from the attempt before.
        field(which)->setError(outcome.fieldErrors.value(which));
    }
}

// Hands submitEditor the steps to run and the way to close the editor. Both callbacks check the
// guarded pointer, since either may be called after the editor is gone.
QCoro::Task<void> LeadEditor::save() {
    const QPointer<LeadEditor> self(this);
    auto submitting = submitEditor(this, [self]() -> QCoro::Task<void> {
        if (!self) {
            // With the editor gone there is nothing to save, but a task is still expected, so one
            // that ends at once is returned. Its lambda captures nothing that could go out of
            // scope.
            return []() -> QCoro::Task<void> { co_return; }();
        }
        return self->saveSteps();
    }, [self] {
        if (self) {
            self->close();
        }
    });
    co_await std::move(submitting);
}

// Checks the form, saves the lead, finds its id, assigns it if due, then toasts and closes. A
// failure of saveLead is not caught here and passes to whoever awaits this task, with the form
// still open.
QCoro::Task<void> LeadEditor::saveSteps() {
    const QPointer<LeadEditor> self(this);
    AppState* store = m_store;
    const std::shared_ptr<const bool> storeAlive = store->lifeToken();
    const LeadEditorState::Outcome outcome = m_state.build(m_manager, crm_home::DateTime::now());
    // Comes before the early returns, so that errors appear, and old ones vanish, even when the
    // save stops here.
    showFieldErrors(outcome);
    if (!outcome.toast.isEmpty()) {
        common::showAppToast(outcome.toast);
        co_return;
    }
    if (!outcome.lead) {
        co_return;  // the fields say what is wrong
    }
    // Whether to assign, and to whom, is read before the first wait. Afterwards the editor may be
    // gone, and a change made in the form meanwhile must not mix with the lead being saved.
    const bool assign = m_state.assignmentDue(m_manager);
    const std::optional<std::int64_t> assignee = m_state.selectedAssigneeId;
    Lead lead = *outcome.lead;
    // The saved lead's id: the server's for a new lead, found as the one lead that was not there before.
    QSet<QString> before;
    for (const Lead& known : store->leads()) {
        before.insert(known.id);
    }
    auto saving = store->saveLead(lead);
    co_await std::move(saving);
    // Only the store is checked here, not the editor: if the dialog closes during the save, the
    // assignment below still goes ahead.
    if (!*storeAlive) {
        co_return;
    }
    QString savedId = lead.id;
    // A lead that already has its final id keeps it. For a new one, with a and b known before and
    // a, b and c now, c is the saved lead. If no unknown id turns up, savedId stays the local one.
    if (lead.localId) {
        for (const Lead& known : store->leads()) {
            if (!before.contains(known.id)) {
                savedId = known.id;
                break;
            }
        }
    }
    // Assigning is a second request that needs the saved id, so it cannot run before or together
    // with the save.
    if (assign) {
        bool assigned = true;
        try {
            auto assigning = store->assignLead(savedId, assignee);
            co_await std::move(assigning);
        } catch (...) {
            assigned = false;
        }
        if (!assigned) {
            // The lead is already stored at this point, so this is raised as a warning of its own
            // type and not as a failed save. The toast and the closing below are skipped.
            throw CrmSaveWarning(QStringLiteral(
                "Lead saved, but assignment could not be confirmed. Check the assignee before trying again."));
        }
    }
    // Toast and closing are left out when the editor went away during the waits; the lead is saved
    // all the same.
    if (self) {
        common::showAppToast(QStringLiteral("Lead saved."));
        self->close();
    }
}

// Asks first, deletes through the store, then closes the editor. A failure leaves it open with the
// form as it was.
QCoro::Task<void> LeadEditor::remove() {
    const QPointer<LeadEditor> self(this);
    if (!m_state.existing()) {
        co_return;
    }
    AppState* store = m_store;
    const std::shared_ptr<const bool> storeAlive = store->lifeToken();
    // The id is copied before the first wait, so the deletion does not depend on the editor's
    // state later on.
    const QString id = m_state.existing()->id;
    auto asking = crm_home::confirm(this, QStringLiteral("Delete lead?"),
                                    QStringLiteral("This will delete the lead and its lead-tasks."));
    const bool yes = co_await std::move(asking);
    // The question may stay open for a long time, so the answer, the editor and the store are all
    // checked before anything is deleted.
    if (!yes || !self || !*storeAlive) {
        co_return;
    }
    QString error;
    bool failed = false;
    try {
        auto deleting = store->deleteLead(id);
        co_await std::move(deleting);
    } catch (const std::exception& failure) {
        // A flag of its own records the failure, because the message can be empty, as it is for an
        // exception that is not a std::exception.
        failed = true;
        error = QString::fromUtf8(failure.what());
    } catch (...) {
        failed = true;
    }
    // Without the editor neither a failure toast nor the closing is needed, so both outcomes end
    // quietly.
    if (!self) {
        co_return;
    }
    if (failed) {
        common::showAppToast(QStringLiteral("Unable to delete lead. ") + error);
        co_return;
    }
    self->close();
}
