/*
 * Shows the CRM activity log as a list of cards, newest first, and offers a dialog form for adding
 * a note. The store is the single source: a change in it leads to refresh(), which builds the
 * cards anew, so deleting or adding an entry never edits the list directly. The list reports a
 * tapped action with the card's key, which is the activity's id, and the page looks the entry up
 * by it. Deleting and saving run as coroutines that can outlast the widgets that started them, so
 * they carry their own copies of the data and check what is still alive after waiting.
 */
#include "screens/crm/activity/activity_page.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/crm/activity/activity_state.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/editors/crm_record_editor.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>

namespace {

bool arabic() {
    return main::languages().isArabic();
}

// The activity is taken by value: the coroutine keeps its copy while the question is open, even if
// the store replaces its list meanwhile.
QCoro::Task<void> removeActivity(QPointer<QWidget> tile, AppState* state, Activity activity) {
    // Fetched before the first wait. Afterwards the state may be gone, and then even asking it for
    // the token would be invalid.
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(tile, QStringLiteral("Delete activity?"), QStringLiteral("This removes the log item."));
    const bool yes = co_await std::move(asking);
    // A "no" and a vanished store end the same way, before the state pointer is used again.
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->repository().deleteActivity(activity.id);
        co_await std::move(deleting);
        // The store can also go away during the delete request, so the token is read again before
        // the refresh.
        if (!*alive) {
            co_return;
        }
        auto refreshing = state->refreshAll();
        co_await std::move(refreshing);
    } catch (...) {
        // Also catches a failed refresh after a delete that went through, so a report from here
        // does not prove that the entry still exists.
        platform_errors::report(std::current_exception());
    }
}

// The texts are copies and the form is a guarded pointer, because the dialog can be closed while
// the note is being stored. The state is used only before the first wait, so it needs no life
// token here.
QCoro::Task<void> storeNote(QPointer<AddNoteForm> form, AppState* state, QString relatedType, QString relatedId,
                            QString note) {
    try {
        auto logging = state->log(ActivityType::note, relatedType, relatedId, note);
        co_await std::move(logging);
    } catch (...) {
        platform_errors::report(std::current_exception());
        // Leaves the dialog open with the typed note, so the user can save again.
        co_return;
    }
    // With the form gone there is no dialog left to close, and the confirmation is skipped as
    // well; the note is stored all the same.
    if (!form) {
        co_return;
    }
    common::showAppToast(QStringLiteral("Note added."));
    if (GlassDialog* dialog = GlassDialog::around(form)) {
        // Closes with true for a stored note; the form's cancel action closes with false.
        dialog->closeWith(true);
    }
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------

VirtualCard activity_cards::card(const AppState& state, const Activity& activity) {
    VirtualCard card;
    // The list hands this key back with every action, and deleteEntry() finds the activity by it.
    card.key = activity.id;
    // A square badge with the type's icon, the message beside it (two lines), the chips of the type, the
    // linked record and the time under it, and the menu with "Delete" at the end.
    VirtualCardPicture badge;
    badge.size = QSize(44, 44);
    badge.icon = crm_activity::typeIcon(activity.type);
    badge.tone = design::theme().scheme.primary;
    card.picture = badge;
    const QString message = crm_activity::shownMessage(activity, arabic());
    card.title = message;
    card.titleLines = 2;
    const QString type = design::context().copy(crm_home::enumLabel(activity.type));
    card.pills.push_back(VirtualCardPill{type, {}, {}});
    // Looked up whole in the copy ("Deal" reads in Arabic; a composed "Lead: " and name shows as composed).
    const QString related = design::context().copy(crm_activity::relatedLabel(state, activity));
    // An activity without a linked record gets two chips instead of three.
    if (!related.isEmpty()) {
        card.pills.push_back(VirtualCardPill{related, {}, {}});
    }
    card.pills.push_back(VirtualCardPill{crm_home::fmtDateTime(activity.at), {}, {}});
    card.corner = VirtualCardAction{kMenu, QStringLiteral("more_vert"), {}, design::context().copy(QStringLiteral("More"))};
    // Type and message are joined for screen readers: type "Note" and message "Price sent" read as
    // "Note, Price sent". The linked record, if there is one, and the time go into the
    // description.
    card.accessibleName = type + QStringLiteral(", ") + message;
    card.accessibleDescription = related.isEmpty() ? crm_home::fmtDateTime(activity.at)
                                                   : related + QStringLiteral(", ") + crm_home::fmtDateTime(activity.at);
    return card;
}

// ---- Page ------------------------------------------------------------------------------------------

ActivityPage::ActivityPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_activity_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ActivityPage> self(this);
    AppState* store = &state;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add note"), QStringLiteral("add"), [self, store] {
        // The button's action may run when the page is already being torn down, hence the guarded
        // pointer. The dropped task keeps running by itself until the dialog closes.
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openAddNote(self, *store);
        }
    });
    auto* page = new CrmPage({}, std::nullopt, this);
    page->addChild(new CrmSection(new CrmActionBar(
        new Header(QStringLiteral("Activity"), QStringLiteral("Timeline of notes, calls, messages, and system logs.")),
        {add})));
    m_empty = new CrmEmptyState(QStringLiteral("No activity yet"),
                                QStringLiteral("New saves, notes, and actions will appear here."),
                                QStringLiteral("timeline"));
    page->addChild(m_empty);
    m_list = new VirtualList();
    m_list->setObjectName(QStringLiteral("crm_activity_cards"));
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Activity")));
    // Both ways to delete meet in deleteEntry(): directly by the delete action, or through the
    // menu opened at the tapped spot.
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& actionId, const QRect& at) {
        if (actionId == activity_cards::kMenu) {
            openMenu(key, at);
        } else if (actionId == activity_cards::kDelete) {
            deleteEntry(key);
        }
    });
    page->addChild(m_list);
    layout->addWidget(page);
    crm_list_view::keepFitted(m_list, this);
    crm_home::followStore(this, state, [this] { refresh(); });
    // Fills the page at once, so the first showing does not depend on a change in the store.
    refresh();
}

void ActivityPage::refresh() {
    const std::vector<Activity> timeline = crm_activity::newestFirst(m_state.activities());
    std::vector<VirtualCard> cards;
    cards.reserve(timeline.size());
    for (const Activity& activity : timeline) {
        cards.push_back(activity_cards::card(m_state, activity));
    }
    // Exactly one of the placeholder and the list is visible. Both calls must come before the
    // cards are moved into the list, since the vector's content is not to be relied on after that.
    m_empty->setVisible(cards.empty());
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

void ActivityPage::openMenu(const QString& id, const QRect& at) {
    QPointer<ActivityPage> self(this);
    crm_records_ui::popMenu({{QStringLiteral("Delete"),
                              [self, id] {
                                  // The id is captured by value, because the menu entry is chosen
                                  // after openMenu() has returned and its reference parameter may
                                  // have ended. The page may have gone by then too.
                                  if (self) {
                                      self->deleteEntry(id);
                                  }
                              }}},
                            this, at);
}

// Looks the id up afresh, so an entry that left the store while its menu was open is passed over
// without a question to the user. The entry found is copied into the coroutine.
void ActivityPage::deleteEntry(const QString& id) {
    const auto found = std::find_if(m_state.activities().begin(), m_state.activities().end(),
                                    [&id](const Activity& activity) { return activity.id == id; });
    if (found != m_state.activities().end()) {
        [[maybe_unused]] auto removing = removeActivity(QPointer<QWidget>(this), &m_state, *found);
    }
}

// ---- Add note ----------------------------------------------------------------------------------------

AddNoteForm::AddNoteForm(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_form(std::make_unique<AddNoteState>(state)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new EditorForm(14, this);
    column->addWidget(form);
    m_choices = editor_form::rowsColumn(form->column(), 14);
    m_note = editor_form::notesEdit(QStringLiteral("Note"), {}, 4, form);
    form->add(editor_form::labelled(QStringLiteral("Note"), m_note, form));
    // Each edit is passed on to the form's state, so save() reads the note from there and not from
    // the text field.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { m_form->setText(m_note->toPlainText()); });
    QPointer<AddNoteForm> self(this);
    EditorForm::Actions actions;
    actions.save = [self] {
        if (self) {
            self->save();
        }
    };
    actions.cancel = [self] {
        if (self) {
            // The form looks for its dialog only when it is needed, as it is created before the
            // dialog that holds it.
            if (GlassDialog* dialog = GlassDialog::around(self)) {
                dialog->closeWith(false);
            }
        }
    };
    form->addActions(std::move(actions));
    // Comes after m_choices is set, because the rebuild clears and refills that column.
    rebuildChoices();
}

AddNoteForm::~AddNoteForm() = default;

// Replaces the rows that choose the linked record. It also hands itself over as the last callback,
// so the choices can be built again from the state after a selection.
void AddNoteForm::rebuildChoices() {
    editor_form::clearRows(m_choices);
    const std::vector<crm_related::Item> items = m_form->items();  // fills an empty related id first
    crm_editors::addRelatedChoices(this, m_choices, m_form->relatedType(), items, m_form->relatedId(),
                                   [this](const QString& type) { m_form->chooseType(type); },
                                   [this](const QString& id) { m_form->chooseItem(id); }, [this] { rebuildChoices(); });
}

void AddNoteForm::save() {
    const std::optional<QString> note = m_form->note();
    // No value means there is nothing to store: the user gets a message and the form stays open.
    if (!note) {
        common::showAppToast(AddNoteState::kEmptyNoteText);
        return;
    }
    // The linked record and the note are copied as they are now, so edits made while the request
    // runs do not change what is stored.
    [[maybe_unused]] auto storing =
        storeNote(QPointer<AddNoteForm>(this), &m_state, m_form->relatedType(), m_form->relatedId(), *note);
}

namespace crm_home {

// The state is held by reference across the wait and by the form, so it must outlive the dialog.
// The dialog's result is not read: by the time it closes with true, storeNote() has already stored
// the note.
QCoro::Task<void> openAddNote(QWidget* context, AppState& state) {
    auto* form = new AddNoteForm(state);
    auto* dialog = new GlassDialog(QStringLiteral("Add Note"), form, true);
    dialog->setObjectName(QStringLiteral("crm_add_note_dialog"));
    dialog->setCloseOnOutsideTap(true);
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home
