#include "screens/crm/activity/activity_page.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/crm/activity/activity_state.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/editors/crm_record_editor.h"
#include "screens/crm/kit/crm_dialogs.h"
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

namespace {

// A square badge tinted with the primary colour, the type's icon in it.
class TypeBadgeTile final : public QWidget {
public:
    TypeBadgeTile(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = design::theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.palette.primarySoft);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        app_icons::paint(painter, QRectF(10, 10, 20, 20), m_icon, theme.palette.primaryText);
    }

private:
    QString m_icon;
};

bool arabic() {
    return app_language::current().isArabic();
}

QCoro::Task<void> removeActivity(QPointer<QWidget> tile, AppState* state, Activity activity) {
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(tile, QStringLiteral("Delete activity?"), QStringLiteral("This removes the log item."));
    const bool yes = co_await std::move(asking);
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->repository().deleteActivity(activity.id);
        co_await std::move(deleting);
        if (!*alive) {
            co_return;
        }
        auto refreshing = state->refreshAll();
        co_await std::move(refreshing);
    } catch (...) {
        platform_errors::report(std::current_exception());
    }
}

QCoro::Task<void> storeNote(QPointer<AddNoteForm> form, AppState* state, QString relatedType, QString relatedId,
                            QString note) {
    try {
        auto logging = state->log(ActivityType::note, relatedType, relatedId, note);
        co_await std::move(logging);
    } catch (...) {
        platform_errors::report(std::current_exception());
        co_return;
    }
    if (!form) {
        co_return;
    }
    toasts::showAppToast(QStringLiteral("Note added."));
    if (auto* dialog = qobject_cast<GlassDialog*>(form->window())) {
        dialog->closeWith(true);
    }
}

}  // namespace

// ---- Page ------------------------------------------------------------------------------------------

ActivityPage::ActivityPage(AppState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crm_activity_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ActivityPage> self(this);
    AppState* store = &state;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add note"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openAddNote(self, *store);
        }
    });
    auto* header = new CrmSection(new CrmActionBar(
        new Header(QStringLiteral("Activity"), QStringLiteral("Timeline of notes, calls, messages, and system logs.")),
        {add}));
    const std::vector<Activity> timeline = crm_activity::newestFirst(state.activities());
    auto* empty = new CrmEmptyState(QStringLiteral("No activity yet"),
                                    QStringLiteral("New saves, notes, and actions will appear here."),
                                    QStringLiteral("timeline"));
    auto* list = new CrmScrollableListPage(
        header, static_cast<int>(timeline.size()),
        [timeline, store](int index) -> QWidget* {
            return new ActivityTile(timeline[static_cast<std::size_t>(index)], *store);
        },
        empty, this);
    layout->addWidget(list);
}

// ---- Tile ------------------------------------------------------------------------------------------

ActivityTile::ActivityTile(const Activity& activity, AppState& state, QWidget* parent)
    : QWidget(parent), m_activity(activity), m_state(state) {
    const AppTheme& theme = design::theme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* body = nullptr;
    auto* card = crm_records_ui::recordCard(&body, this);
    outer->addWidget(card);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    body->addLayout(row);
    row->addWidget(new TypeBadgeTile(crm_activity::typeIcon(activity.type), card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(8);
    const QString message = crm_activity::shownMessage(activity, arabic());
    auto* messageView = new ClampedText(message, theme.text.bodyLarge, theme.palette.textPrimary, 2, card);
    messageView->setAccessibleName(message);
    texts->addWidget(messageView);
    QList<QWidget*> chips;
    chips.append(new Pill(crm_home::enumLabel(activity.type)));
    const QString related = crm_activity::relatedLabel(state, activity);
    if (!related.isEmpty()) {
        chips.append(new Pill(related));
    }
    chips.append(new Pill(crm_home::fmtDateTime(activity.at)));
    texts->addWidget(new CrmWrap(chips, 8, false, card));
    row->addLayout(texts, 1);
    QPointer<ActivityTile> self(this);
    row->addWidget(crm_records_ui::menuButton({{QStringLiteral("Delete"),
                                                [self] {
                                                    if (self) {
                                                        self->deleteEntry();
                                                    }
                                                }}},
                                              card),
                   0, Qt::AlignTop);
}

void ActivityTile::deleteEntry() {
    [[maybe_unused]] auto removing = removeActivity(QPointer<QWidget>(this), &m_state, m_activity);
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
            if (auto* dialog = qobject_cast<GlassDialog*>(self->window())) {
                dialog->closeWith(false);
            }
        }
    };
    form->addActions(std::move(actions));
    rebuildChoices();
}

AddNoteForm::~AddNoteForm() = default;

void AddNoteForm::rebuildChoices() {
    editor_form::clearRows(m_choices);
    const std::vector<crm_related::Item> items = m_form->items();  // fills an empty related id first
    crm_editors::addRelatedChoices(this, m_choices, m_form->relatedType(), items, m_form->relatedId(),
                                   [this](const QString& type) { m_form->chooseType(type); },
                                   [this](const QString& id) { m_form->chooseItem(id); }, [this] { rebuildChoices(); });
}

void AddNoteForm::save() {
    const std::optional<QString> note = m_form->note();
    if (!note) {
        toasts::showAppToast(AddNoteState::kEmptyNoteText);
        return;
    }
    [[maybe_unused]] auto storing =
        storeNote(QPointer<AddNoteForm>(this), &m_state, m_form->relatedType(), m_form->relatedId(), *note);
}

namespace crm_home {

QCoro::Task<void> openAddNote(QWidget* context, AppState& state) {
    auto* form = new AddNoteForm(state);
    auto* dialog = new GlassDialog(QStringLiteral("Add Note"), form, true);
    dialog->setObjectName(QStringLiteral("crm_add_note_dialog"));
    dialog->setCloseOnOutsideTap(true);
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home
