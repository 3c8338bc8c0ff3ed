// The import and export sheet and its state.
#include "screens/crm/tools/import_export_sheet.h"

#include "kivo/pages/page_controls.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"
#include "utils/worker_task.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextDocument>

#include <algorithm>
#include <variant>

namespace {

// Drives the import and export of CRM records as JSON from a bottom sheet. The state object parses
// the text on a worker thread, checks and plans it on the UI thread, opens the journal and hands
// the plan to crm_transfer; its Result says what to show and whether to close. The sheet passes
// edits to the state and redraws through the state's `changed` callback. A busy flag lets one
// operation run at a time. Because the sheet may go away during an await, a life token or QPointer
// is checked before members are touched again.
const QString kPasteFirst = QStringLiteral("Paste JSON first.");
const QString kExported = QStringLiteral("Exported to text box.");
const QString kImported = QStringLiteral("Imported successfully.");
const QString kImportFailed = QStringLiteral("Import failed: ");
const QString kNothingNew = QStringLiteral("Nothing to import: every record is already up to date.");
const QString kCancelled = QStringLiteral("Import cancelled. Nothing was changed.");
const QString kNoJournal = QStringLiteral("the import journal could not be written.");
const QString kUndone = QStringLiteral("The interrupted import was undone.");

// The parse result handed back from the worker thread.
using Parsed = std::variant<boost::json::value, QString>;

// Runs on the worker thread and touches only its argument. An ImportError becomes the QString
// alternative, and importNow tells failure from success by which alternative it holds.
Parsed parseOffThread(const QString& text) {
    try {
        return crm_transfer::parseJson(text);
    } catch (const crm_transfer::ImportError& failure) {
        return failure.message();
    }
}

}  // namespace

// ---- ImportExportState ----------------------------------------------------------------------------------

ImportExportState::ImportExportState(AppState& state, const QString& journalDirectory)
    : m_state(&state), m_journal(std::make_shared<CrmImportJournal>(journalDirectory)) {}

// How many records an unfinished import saved, or nullopt when there is nothing to offer. During
// an import the journal belongs to the running one and is not reported as interrupted.
std::optional<std::size_t> ImportExportState::interruptedWrites() const {
    if (m_importing) {
        return std::nullopt;
    }
    const std::optional<CrmImportJournal::Interrupted> left = m_journal->interrupted();
    if (!left) {
        return std::nullopt;
    }
    std::size_t written = 0;
    // Rows without a saved id were sent but never answered and are not counted: three rows, two of
    // them with ids, give 2. A journal without rows gives 0, which still differs from nullopt and
    // so still shows the offer.
    for (const CrmImportJournal::Row& row : left->rows) {
        written += row.savedId.isEmpty() ? 0 : 1;
    }
    return written;
}

// Resuming is an ordinary import of the journal's own document. As the text then equals the
// journal's, importNow passes the saved ids to the plan, and records already saved are not created
// again.
QCoro::Task<ImportExportState::Result> ImportExportState::resumeInterrupted() {
    const std::optional<CrmImportJournal::Interrupted> left = m_journal->interrupted();
    // An empty Result means that nothing was done: no toast is shown and the sheet stays open.
    if (m_busy || !left) {
        co_return Result{};
    }
    text = left->document;
    auto importing = importNow();
    co_return co_await std::move(importing);
}

QCoro::Task<ImportExportState::Result> ImportExportState::undoInterrupted() {
    if (m_busy) {
        co_return Result{};
    }
    // A copy of the shared flag, because `this` may be destroyed during the await and m_alive with
    // it.
    const std::shared_ptr<bool> alive = m_alive;
    setBusy(true);
    // No Control is involved, so cancel() has no effect on an undo, and importing() does not turn
    // true for it.
    auto undoing = crm_transfer::undoInterrupted(*m_state, m_journal);
    const crm_transfer::Outcome outcome = co_await std::move(undoing);
    if (!*alive) {
        co_return Result{};
    }
    setBusy(false);
    if (outcome.notUndone == 0) {
        co_return Result{kUndone, false};
    }
    co_return Result{QString::number(outcome.notUndone) +
                         QStringLiteral(" records could not be undone; refresh before trying again."),
                     false};
}

ImportExportState::~ImportExportState() {
    *m_alive = false;
    if (m_control) {
        m_control->cancelRequested = true;  // the sheet went away: nothing is left half-imported
        // The callback captures this object, while the run keeps its own share of the control and
        // goes on to undo its writes. An empty callback is skipped by report().
        m_control->progress = nullptr;
    }
}

// Sets the flag before the callback, because the sheet's redraw reads it back. Any other field
// that redraw reads must be up to date before this call.
void ImportExportState::setBusy(bool busy) {
    m_busy = busy;
    if (changed) {
        changed();
    }
}

// Runs to its end on the calling thread, without an await, so no life token is needed. The text is
// replaced only when no error message was caught.
ImportExportState::Result ImportExportState::exportNow() {
    if (m_busy) {
        return {};
    }
    setBusy(true);
    QString exported;
    QString failure;
    try {
        exported = crm_transfer::exportText(*m_state);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure.isEmpty()) {
        text = exported;  // replaces whatever was typed
    }
    setBusy(false);
    if (!failure.isEmpty()) {
        return {QStringLiteral("Export failed: ") + failure, false};
    }
    return {kExported, false};
}

// Only raises the flag; importNow sees it after parsing, and the run sees it before its next
// write. A second call does nothing, and without a running import there is no control to flag.
void ImportExportState::cancel() {
    if (m_control && !m_control->cancelRequested.load()) {
        m_control->cancelRequested = true;
        if (changed) {
            changed();
        }
    }
}

// Parses, checks, plans, opens the journal, then runs. Until the journal is opened nothing has
// been written to the back end, so the early exits have nothing to undo.
QCoro::Task<ImportExportState::Result> ImportExportState::importNow() {
    if (m_busy) {
        co_return Result{};
    }
    if (text.trimmed().isEmpty()) {
        co_return Result{kPasteFirst, false};
    }
    const std::shared_ptr<bool> alive = m_alive;
    auto control = std::make_shared<crm_transfer::Control>();
    // Set before setBusy(true), whose callback lets the sheet draw the import with its cancel
    // button. A total of 0 stands for the checking phase.
    m_control = control;
    m_importing = true;
    m_done = 0;
    m_total = 0;
    setBusy(true);
    // Reading a large text is done off the UI thread so the window keeps drawing.
    const QString snapshot = text;
    QCoro::Task<Parsed> parsing = worker_task::run([snapshot] { return parseOffThread(snapshot); });
    const Parsed parsed = co_await std::move(parsing);
    // Has to come before `finish` or any member is used: the sheet may have been closed while the
    // worker was parsing.
    if (!*alive) {
        co_return Result{};
    }
    // The way out for each ending after setBusy(true) while the object is alive. m_importing and
    // m_control are reset first, because setBusy(false) triggers a redraw, and interruptedWrites()
    // gives nullopt as long as m_importing is true.
    const auto finish = [this](Result result) {
        m_importing = false;
        m_control.reset();
        setBusy(false);
        return result;
    };
    if (const QString* error = std::get_if<QString>(&parsed)) {
        co_return finish({kImportFailed + *error, false});
    }
    // Covers a cancel pressed during parsing. There is nothing to undo, and a journal left by an
    // earlier run is not touched.
    if (control->cancelRequested.load()) {
        co_return finish({kCancelled, false});
    }
    crm_transfer::Plan plan;
    // The same document again after a run that did not finish: what that run saved is updated.
    const std::optional<CrmImportJournal::Interrupted> left = m_journal->interrupted();
    // The saved ids apply only when the text equals the journal's document exactly. After an edit,
    // even of a space, the plan is made without them.
    const std::optional<QHash<QString, QString>> journalIds =
        left && left->document == snapshot ? std::optional(CrmImportJournal::savedIds(*left)) : std::nullopt;
    try {
        // Back on the UI thread, which read() and plan() both need: one uses the app's clock, the
        // other the store's lists.
        const crm_transfer::Document document = crm_transfer::read(std::get<boost::json::value>(parsed));
        plan = crm_transfer::plan(document, *m_state, journalIds ? &*journalIds : nullptr);
    } catch (const crm_transfer::ImportError& failure) {
        co_return finish({kImportFailed + failure.message(), false});
    }
    // Forty records that all equal the store give 0 creates, 0 updates and 40 unchanged, so
    // total() is 0 and no run is started.
    if (plan.total() == 0) {
        // An earlier run of this same document has nothing left to write, so its journal is done
        // with. The journal of a different document stays.
        if (journalIds) {
            m_journal->clear();
        }
        co_return finish({kNothingNew, false});
    }
    // Opened only now: the earlier journal has been read, and the checks that can end the import
    // without a write are behind us. It must come before the first write, or an interrupted run
    // could not be taken back.
    if (!m_journal->begin(snapshot)) {
        co_return finish({kImportFailed + kNoJournal, false});
    }
    control->journal = m_journal;
    m_total = plan.total();
    // Called by the run after each write and once at the start. It captures `this`, hence the
    // token test before any member is used.
    control->progress = [this, alive](std::size_t done, std::size_t total) {
        if (!*alive) {
            return;
        }
        m_done = done;
        m_total = total;
        if (changed) {
            changed();
        }
    };
    // The total is known now, so the sheet can change from the checking text to a count.
    if (changed) {
        changed();
    }
    auto running = crm_transfer::run(*m_state, std::move(plan), control);
    const crm_transfer::Outcome outcome = co_await std::move(running);
    // The run has already undone or finished its writes by itself; only the toast is dropped.
    if (!*alive) {
        co_return Result{};
    }
    using Kind = crm_transfer::Outcome::Kind;
    Result result;
    switch (outcome.kind) {
        case Kind::imported:
            // A message here is the warning about the activity entry. The records are saved all
            // the same, so this is the one outcome that closes the sheet.
            result = {outcome.message.isEmpty() ? kImported : outcome.message, true};
            break;
        case Kind::cancelled:
            result.toast =
                outcome.notUndone == 0
                    ? kCancelled
                    : QStringLiteral("Import cancelled. ") + QString::number(outcome.notUndone) +
                          QStringLiteral(" records could not be undone; refresh before trying again.");
            break;
        case Kind::failed:
            // The pieces join into one sentence after another, as in: Import failed: The back end
            // did not accept a record. 2 records could not be undone; refresh before trying again.
            result.toast =
                kImportFailed + outcome.message +
                (outcome.notUndone == 0 ? QStringLiteral(" Nothing was changed.")
                                        : QStringLiteral(" ") + QString::number(outcome.notUndone) +
                                              QStringLiteral(" records could not be undone; refresh before "
                                                             "trying again."));
            break;
    }
    co_return finish(result);
}

// ---- JsonTextBox ------------------------------------------------------------------------------------------

JsonTextBox::JsonTextBox(const QString& label, QWidget* parent) : QWidget(parent), m_label(label) {
    const AppTheme& theme = design::theme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(new GlyphView(
                       QStringLiteral("data_object"), 22, [] { return crm_home::secondaryText(); }, this),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_floating = new QLabel(label, this);
    m_floating->setObjectName(QStringLiteral("crm_import_label"));
    m_floating->setTextFormat(Qt::PlainText);
    m_floating->setFont(design::font(theme.text.bodySmall));
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("crm_import_text"));
    m_edit->setAccessibleName(label);
    m_edit->setFont(design::font(theme.text.bodySmall));
    // Without wrapping, one text block takes one line on screen, which lets visibleLines() use the
    // block count for the height.
    m_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_edit->setFrameShape(QFrame::NoFrame);
    // This margin is the 2 * 2 in the height set by refresh(); change both together.
    m_edit->document()->setDocumentMargin(2);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;border:none;}"));
    // Focus changes reach the editor and not this widget, so the filter is how the label and the
    // border learn of them.
    m_edit->installEventFilter(this);
    column->addWidget(m_floating);
    column->addWidget(m_edit);
    row->addLayout(column, 1);
    // As high as its lines: the sheet gives no extra height to the box.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
    refresh();
}

bool JsonTextBox::isLabelFloating() const {
    return m_edit->hasFocus() || !m_edit->toPlainText().isEmpty();
}

// An empty document still has one block, so the box is at least one line high. Beyond kMaxLines it
// stops growing and the editor scrolls.
int JsonTextBox::visibleLines() const {
    return std::clamp(m_edit->document()->blockCount(), 1, kMaxLines);
}

// Brings label, colours and height in line with text and focus. It has to run after either
// changes, as nothing here is worked out at paint time except the frame.
void JsonTextBox::refresh() {
    const bool floating = isLabelFloating();
    m_floating->setVisible(floating);
    // The label text appears in one place at a time: above the editor while floating, otherwise as
    // its placeholder.
    m_edit->setPlaceholderText(floating ? QString() : m_label);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, design::theme().scheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, crm_home::secondaryText());
    m_edit->setPalette(palette);
    crm_home::setLabelColor(m_floating, m_edit->hasFocus()
                                            ? text_contrast::readableOn(design::palette().surfaceInset,
                                                                        {design::theme().scheme.primary,
                                                                         design::theme().scheme.onSurface})
                                            : crm_home::secondaryText());
    const int line = QFontMetrics(m_edit->font()).lineSpacing();
    // With a line spacing of 16 and three lines this is 48 + 4 + 4 = 56 pixels: the lines, the
    // document margin above and below, and 4 more.
    m_edit->setFixedHeight(line * visibleLines() + 2 * 2 + 4);
    // The fixed height of the editor changed, so the surrounding layouts must ask for sizes again;
    // update() then repaints the frame, whose colour depends on focus.
    updateGeometry();
    update();
}

bool JsonTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        refresh();
    }
    // The event is watched and not consumed: the base class returns false, so the editor still
    // handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

void JsonTextBox::paintEvent(QPaintEvent* /*event*/) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_edit->hasFocus() ? theme.scheme.primary : theme.palette.hairline, 1));
    painter.setBrush(theme.palette.surfaceInset);
    // Moved in by half a pixel so that the one pixel wide pen falls on whole pixels and is not cut
    // off at the edge. The editor is transparent, so this fill is its background.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

// ---- ImportExportSheet ------------------------------------------------------------------------------------

ImportExportSheet::ImportExportSheet(AppState& state, QWidget* parent)
    : GlassBottomSheet(QStringLiteral("Import / Export JSON"), QString(), nullptr, parent), m_state(state) {
    setObjectName(QStringLiteral("crm_import_export_sheet"));
    const AppTheme& theme = design::theme();
    // The callbacks below hold this guarded pointer, which becomes null when the sheet is
    // destroyed, so a late call does nothing.
    QPointer<ImportExportSheet> self(this);

    auto* box = new JsonTextBox(design::context().copy(QStringLiteral("Paste JSON here to import")));
    box->setObjectName(QStringLiteral("crm_import_box"));
    m_text = box->edit();
    contentColumn()->addWidget(box);
    // Keeps the state's text equal to the box on each edit, so the state does not have to know the
    // widget.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { m_state.text = m_text->toPlainText(); });

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    m_export = new CrmGlassButton(QStringLiteral("Export"), QStringLiteral("upload_file"), [self] {
        if (self) {
            self->exportNow();
        }
    });
    m_export->setObjectName(QStringLiteral("crm_export_button"));
    m_import = new CrmGlassButton(
        QStringLiteral("Import"), QStringLiteral("download"),
        [self] {
            if (self) {
                // The sheet is the context object of the connection. The coroutine has its own
                // QPointer for what follows its await.
                QCoro::connect(self->importNow(), self.data(), [] {});
            }
        },
        true);
    m_import->setObjectName(QStringLiteral("crm_import_button"));
    buttons->addWidget(m_export, 1);
    buttons->addWidget(m_import, 1);
    contentColumn()->addLayout(buttons);

    // An import that did not finish: resume it or take it back.
    m_interruptedRow = new QWidget();
    m_interruptedRow->setObjectName(QStringLiteral("crm_import_interrupted"));
    auto* interruptedLayout = new QVBoxLayout(m_interruptedRow);
    interruptedLayout->setContentsMargins(0, 0, 0, 0);
    interruptedLayout->setSpacing(6);
    m_interruptedText = crm_home::label(QString(), theme.text.bodySmall, crm_home::secondaryText(), m_interruptedRow);
    m_interruptedText->setWordWrap(true);
    interruptedLayout->addWidget(m_interruptedText);
    auto* interruptedButtons = new QHBoxLayout();
    interruptedButtons->setSpacing(10);
    auto* resume = new CrmGlassButton(QStringLiteral("Resume import"), QStringLiteral("download"), [self] {
        if (self) {
            QCoro::connect(self->finishInterrupted(true), self.data(), [] {});
        }
    });
    resume->setObjectName(QStringLiteral("crm_import_resume"));
    auto* undo = new CrmGlassButton(QStringLiteral("Undo import"), QStringLiteral("close"), [self] {
        if (self) {
            QCoro::connect(self->finishInterrupted(false), self.data(), [] {});
        }
    });
    undo->setObjectName(QStringLiteral("crm_import_undo"));
    interruptedButtons->addWidget(resume, 1);
    interruptedButtons->addWidget(undo, 1);
    interruptedLayout->addLayout(interruptedButtons);
    contentColumn()->addWidget(m_interruptedRow);

    m_progressRow = new QWidget();
    auto* progressLayout = new QVBoxLayout(m_progressRow);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(6);
    m_progressLabel =
        crm_home::label(QString(), theme.text.bodySmall, crm_home::secondaryText(), m_progressRow);
    m_progressLabel->setObjectName(QStringLiteral("crm_import_progress_text"));
    progressLayout->addWidget(m_progressLabel);
    auto* barRow = new QHBoxLayout();
    barRow->setSpacing(10);
    m_progress = new QProgressBar(m_progressRow);
    m_progress->setObjectName(QStringLiteral("crm_import_progress"));
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(design::context().copy(QStringLiteral("Import progress")));
    m_progress->setFixedHeight(8);
    barRow->addWidget(m_progress, 1);
    m_cancel = new CrmGlassButton(QStringLiteral("Cancel import"), QStringLiteral("close"), [self] {
        if (self) {
            self->m_state.cancel();
        }
    });
    m_cancel->setObjectName(QStringLiteral("crm_import_cancel"));
    barRow->addWidget(m_cancel);
    progressLayout->addLayout(barRow);
    m_progressRow->setVisible(false);
    contentColumn()->addWidget(m_progressRow);

    auto* close = new CrmGlassButton(QStringLiteral("Close"), QStringLiteral("close"), [self] {
        if (self) {
            self->closeSheet();
        }
    });
    close->setObjectName(QStringLiteral("crm_import_export_close"));
    contentColumn()->addWidget(close);

    // Assigned once all widgets exist, because redraw() uses the buttons, both rows and the text
    // box without testing them.
    m_state.changed = [self] {
        if (self) {
            self->redraw();
        }
    };
    // The first drawing also looks for a journal left by an earlier session and shows the resume
    // and undo buttons if there is one.
    redraw();
}

ImportExportSheet::~ImportExportSheet() {
    // This body runs before m_state is destroyed, so the state can no longer reach redraw() on a
    // half-destroyed sheet. The state's destructor then asks a running import to cancel.
    m_state.changed = nullptr;
}

void ImportExportSheet::redraw() {
    const bool busy = m_state.busy();
    // The journal is not consulted while an operation is busy, so the resume and undo row is
    // hidden during it.
    const std::optional<std::size_t> interrupted = busy ? std::nullopt : m_state.interruptedWrites();
    m_interruptedRow->setVisible(interrupted.has_value());
    if (interrupted) {
        m_interruptedText->setText(ui_copy::formatZeltoUiCopy(design::context().copy(
            QStringLiteral("An import did not finish: {value1} records were written. Resume it, or undo what it wrote?")),
            {{QStringLiteral("value1"), QString::number(*interrupted)}}));
        m_interruptedText->setAccessibleName(m_interruptedText->text());
    }
    m_export->setButtonEnabled(!busy);
    m_import->setButtonEnabled(!busy);
    m_text->setReadOnly(busy);
    const bool showProgress = m_state.importing() && m_state.total() > 0;
    m_progressRow->setVisible(m_state.importing());
    if (m_state.importing()) {
        // Tested before the count, because the total stays above 0 while the saved records are
        // being undone.
        if (m_state.cancelling()) {
            m_progressLabel->setText(
                design::context().copy(QStringLiteral("Cancelling import and undoing saved records…")));
        } else if (showProgress) {
            m_progressLabel->setText(
                ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Importing {value1} of {value2}")),
                                     {{QStringLiteral("value1"), QString::number(m_state.done())},
                                      {QStringLiteral("value2"), QString::number(m_state.total())}}));
        } else {
            m_progressLabel->setText(design::context().copy(QStringLiteral("Checking the JSON…")));
        }
        m_progressLabel->setAccessibleName(m_progressLabel->text());
        // A range of 0 to 0 makes QProgressBar show a moving busy indicator while the total is
        // unknown. With 12 of 40 written the range is 0 to 40 and the value 12.
        m_progress->setRange(0, showProgress ? static_cast<int>(m_state.total()) : 0);
        if (showProgress) {
            m_progress->setValue(static_cast<int>(m_state.done()));
        }
        // Disabled after the first press, since the request cannot be withdrawn.
        m_cancel->setButtonEnabled(!m_state.cancelling());
    }
}

void ImportExportSheet::exportNow() {
    const ImportExportState::Result result = m_state.exportNow();
    const QSignalBlocker blocker(m_text);
    m_text->setPlainText(m_state.text);
    if (!result.toast.isEmpty()) {
        common::showAppToast(result.toast);
    }
}

QCoro::Task<void> ImportExportSheet::finishInterrupted(bool resume) {
    QPointer<ImportExportSheet> self(this);
    // Both return the same Result type, so the rest is shared. Only a finished import asks to
    // close; after an undo the sheet stays open.
    auto finishing = resume ? m_state.resumeInterrupted() : m_state.undoInterrupted();
    const ImportExportState::Result result = co_await std::move(finishing);
    if (!self) {
        co_return;
    }
    if (!result.toast.isEmpty()) {
        common::showAppToast(result.toast);
    }
    // Draws again so that the interrupted row follows the journal as it now is: gone once cleared,
    // still offered if an undo step failed.
    self->redraw();
    if (result.close) {
        self->closeSheet(QVariant(true));
    }
}

QCoro::Task<void> ImportExportSheet::importNow() {
    QPointer<ImportExportSheet> self(this);
    // The box decides what is imported: resumeInterrupted() may have put the journal's document
    // into the state's text.
    m_state.text = m_text->toPlainText();
    auto importing = m_state.importNow();
    const ImportExportState::Result result = co_await std::move(importing);
    if (!self) {
        co_return;  // the sheet was closed meanwhile: nothing is shown
    }
    if (!result.toast.isEmpty()) {
        common::showAppToast(result.toast);
    }
    if (result.close) {
        // The value tells whoever opened the sheet that an import was completed.
        self->closeSheet(QVariant(true));
    }
}
