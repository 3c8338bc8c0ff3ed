// The RFP screens.
#include "screens/rfp/rfp_pages.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/scaffolds.h"
#include "models/rfp/rfp_models.h"
#include "screens/auth/access_task_future.h"
#include "screens/rfp/rfp_project.h"
#include "services/rfp/rfp_controller.h"
#include "shell/app_lifecycle.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The page's icon beside its title: the ZELTO RFP section's own.
constexpr QLatin1String kRfpPageIcon{"playlist_add_check_circle"};
// As many lines as a text takes: shown whole, never cut with an ellipsis.
constexpr int kWholeText = 1000;

// Lets a task run on with nobody waiting for it. A QCoro task starts when it is called and its
// coroutine keeps running after the returned Task object is dropped, so callers use this for
// button actions whose outcome comes back through the state's changed signal. Anything the
// coroutine touches after a suspension must still exist by then, since nothing here ties it to a
// widget's life.
void detach(QCoro::Task<void> task) {
    (void)task;
}

QLabel* text(const QString& value, page_text::Role role, QWidget* parent, bool wrap = true) {
    return page_text::label(value, role, parent, wrap);
}

// Empties a layout for rebuilding, including nested rows. Deletion of the widgets is deferred,
// because a rebuild can be started by a button that sits in this very layout, such as "Extend
// once" in the brief's panel, whose handler is still on the stack.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once: until the event loop carries out the deferred deletion the widget
            // stays a child of the panel and would be painted among its replacements.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // The item is the layout itself.
            clearLayout(inner);
        }
        // takeAt hands over the item, so it is freed here. For a nested row this deletes the
        // layout itself, which the recursion has emptied first; for a spacer or stretch it is all
        // there is to do.
        delete item;
    }
}

// A value of the brief or the reply after a label: read in its own direction (first strong letter), so
// that "60/40 post-handover" keeps its order after an Arabic label.
QString isolated(const QString& value) {
    // U+2068 opens an isolate whose direction comes from its first strong letter and U+2069 closes
    // it; the two must stay paired, or the isolation runs on into the text that follows. An empty
    // value gets no marks, so it still tests as empty.
    return value.isEmpty() ? value : QChar(0x2068) + value + QChar(0x2069);
}

// A compact chip: the text (already in the language shown) with its 16 px icon before it, read as its label.
QWidget* badge(const QString& value, QWidget* parent, PillTone tone = PillTone::neutral, const QString& icon = {}) {
    auto* pill = new StatusPill(value, tone, icon, parent);
    pill->setAsWritten(true);
    pill->setGlyphSize(16);
    pill->setAccessibleName(value);
    return pill;
}

// Refills a combo from stored values: the item's text is the translated label, its data the stored
// value, which the activated handlers read back. The type list depends on the category, so refresh
// calls this afresh instead of only moving the selection. Signals are blocked because clear and
// addItem change the current index.
void fillCombo(GlassComboBox* combo, const QStringList& values, const QString& current, const RfpCopy& copy) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const QString& value : values) {
        combo->addItem(copy.label(value), value);
    }
    // A value outside the list gives -1, which leaves the combo with no selection instead of
    // showing the first entry as if it had been chosen.
    combo->setCurrentIndex(static_cast<int>(values.indexOf(current)));
}

// The single-line fields, by the key that the state, the labels, the counters and the object names
// share. A new key also needs an entry in the labels map and a place in the column below, or its
// box stays in the body outside the layout. "details" is not here because it is a multi-line
// editor built separately.
constexpr const char* kFieldKeys[] = {"area", "budgetMax", "unitType", "paymentPlan", "handoverQuarter"};

}  // namespace

// ---- Composer ----------------------------------------------------------------------------------------

RfpComposer::RfpComposer(RfpController& controller, RfpComposerState::Hooks hooks, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rfp_composer"));
    const RfpCopy copy = RfpCopy::current();
    // Hooks that the caller filled are kept and the empty ones get the real dialogs and toasts, so
    // a caller can replace any of them. Capturing this is enough for the lambda: the hook lives in
    // the state, which is a child of this composer.
    if (!hooks.confirm) {
        hooks.confirm = [this, copy](QString title, QString message, QString confirm) {
            return confirm_dialog::askNamed(QPointer<QWidget>(this), QStringLiteral("rfp"), std::move(title), std::move(message), std::move(confirm), copy.cancel(), true);
        };
    }
    if (!hooks.message) {
        hooks.message = [](const QString& message) { page_toast::show(message, AppToastType::error); };
    }
    // Created after the hooks are complete, because they are moved into it, and before the fields,
    // because they take their first texts from it. From here on the widgets hold no truth of their
    // own: edits go to the state, and its changed signal brings them back through refresh.
    m_state = new RfpComposerState(controller, copy, std::move(hooks), this);
    setAccessibleName(copy.newRequest());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->setSpacing(12);
    auto* header = new QHBoxLayout();
    header->addWidget(text(copy.newRequest(), page_text::Role::title, this, false), 1);
    m_close = new KivoIconButton(QStringLiteral("close"), copy.pick("Save draft and close", "حفظ المسودة وإغلاق"), 40, 22, this);
    m_close->setObjectName(QStringLiteral("rfp_composer_close"));
    connect(m_close, &TapControl::tapped, this, [this] { saveAndClose(); });
    header->addWidget(m_close);
    outer->addLayout(header);

    // Only the fields scroll. The header with its close button and the row of actions are added to
    // the outer layout, so they stay in view however small the dialog is.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(text(copy.pick("Describe your customer’s requirement. Verified QOVAs can propose their assigned projects within 24 hours.",
                                     "صف متطلبات عميلك. يمكن لممثلي QOVA الموثقين اقتراح مشاريعهم المعيّنة خلال 24 ساعة."),
                           page_text::Role::body, body));
    column->addWidget(text(copy.pick("Keep customer names, phone numbers and private documents out of the requirement.",
                                     "لا تُدرج أسماء العملاء أو أرقام الهواتف أو المستندات الخاصة في الطلب."),
                           page_text::Role::secondary, body));
    m_pendingNote = text(copy.pick("Publication is awaiting confirmation. Retry sends the same request safely, including after restarting the app.",
                                   "النشر بانتظار التأكيد. ترسل إعادة المحاولة الطلب نفسه بأمان حتى بعد إعادة تشغيل التطبيق."),
                         page_text::Role::accent, body);
    column->addWidget(m_pendingNote);

    // Builds a label above its combo and returns both: the box goes into a row of the form, the
    // combo itself is kept for filling and enabling. The entries come later, from refresh.
    const auto combo = [&](const QString& label, const char* name) {
        auto* box = new QWidget(body);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(text(label, page_text::Role::label, box, false));
        auto* field = new GlassComboBox(1.0, box);
        field->setObjectName(QString::fromLatin1(name));
        field->setAccessibleName(label);
        layout->addWidget(field);
        return std::pair<QWidget*, GlassComboBox*>(box, field);
    };
    // Two fields with equal stretch in one row. The row is kept in m_pairs so that arrangePairs
    // can turn it into a stack when the composer is narrow. Top alignment keeps a field level with
    // its neighbour when the other one is taller because of a counter or an error.
    const auto pair = [&](QWidget* first, QWidget* second) {
        auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
        row->setSpacing(12);
        row->addWidget(first, 1, Qt::AlignTop);
        row->addWidget(second, 1, Qt::AlignTop);
        column->addLayout(row);
        m_pairs << row;
    };
    auto [categoryBox, category] = combo(copy.pick("Property category", "فئة العقار"), "rfp-propertyCategory");
    auto [typeBox, type] = combo(copy.pick("Property type", "نوع العقار"), "rfp-propertyType");
    auto [intentBox, intent] = combo(copy.pick("Availability", "حالة العقار"), "rfp-intent");
    auto [priorityBox, priority] = combo(copy.pick("Priority", "الأولوية"), "rfp-priority");
    m_category = category;
    m_type = type;
    m_intent = intent;
    m_priority = priority;
    pair(categoryBox, typeBox);
    pair(intentBox, priorityBox);
    // activated is emitted for a choice made by the user, not when code changes the index, so the
    // refills in refresh never come back here as edits. The handler passes on the stored value in
    // the item's data, not the translated text.
    connect(m_category, &QComboBox::activated, this, [this](int index) { m_state->setCategory(m_category->itemData(index).toString()); });
    connect(m_type, &QComboBox::activated, this, [this](int index) { m_state->setType(m_type->itemData(index).toString()); });
    connect(m_intent, &QComboBox::activated, this, [this](int index) { m_state->setIntent(m_intent->itemData(index).toString()); });
    connect(m_priority, &QComboBox::activated, this, [this](int index) { m_state->setPriority(m_priority->itemData(index).toString()); });

    const QMap<QString, QString> labels{
        {QStringLiteral("area"), copy.pick("Preferred area", "المنطقة المفضلة")},
        {QStringLiteral("budgetMax"), copy.pick("Maximum budget · AED", "الميزانية القصوى · درهم")},
        {QStringLiteral("unitType"), copy.pick("Bedrooms / size (optional)", "الغرف / المساحة (اختياري)")},
        {QStringLiteral("paymentPlan"), copy.pick("Payment preference (optional)", "تفضيل الدفع (اختياري)")},
        {QStringLiteral("handoverQuarter"), copy.pick("Handover quarter (optional)", "ربع التسليم (اختياري)")},
    };
    // A field with a maximum length shows its character counter under it, at the end edge.
    const auto counted = [&](const QString& key, QWidget* field) -> QWidget* {
        // A second length of 0 stands for no maximum: the field is returned bare and gets no entry
        // in m_counters. The caller must therefore place what this returns, which is either the
        // field or a box around it.
        if (rfp_composer::lengthsOf(key).second == 0) {
            return field;
        }
        auto* box = new QWidget(body);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        field->setParent(box);
        layout->addWidget(field);
        QLabel* counter = text(QString(), page_text::Role::secondary, box, false);
        counter->setObjectName(QStringLiteral("rfp-") + key + QStringLiteral("-counter"));
        // At the end edge of the language whatever the script of the digits.
        const bool rightToLeft = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
        // AlignAbsolute stops Qt from mirroring the alignment by itself, so the side is picked by
        // hand: the left edge in a right-to-left layout, the right edge otherwise.
        counter->setAlignment((rightToLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
        layout->addWidget(counter);
        m_counters.insert(key, counter);
        return box;
    };
    QMap<QString, QWidget*> boxes;
    for (const char* key : kFieldKeys) {
        const QString name = QString::fromLatin1(key);
        const QString label = labels.value(name);
        const int maximum = rfp_composer::lengthsOf(name).second;
        auto* field = new GlassTextField(label, name == QLatin1String("handoverQuarter") ? QStringLiteral("2028-Q3") : QString(), 1.0, body);
        field->setObjectName(QStringLiteral("rfp-") + name);
        field->lineEdit()->setAccessibleName(label);
        // Set only for a real maximum, since a line edit with a maximum length of 0 would accept
        // no characters at all.
        if (maximum > 0) {
            field->lineEdit()->setMaxLength(maximum);
        }
        if (name == QLatin1String("budgetMax")) {
            // A hint for on-screen keyboards. It does not filter what a hardware keyboard types or
            // what is pasted, so the text can still hold other characters.
            field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        }
        // The state may already hold a draft, so the field starts with its text and not empty.
        field->setText(m_state->text(name));
        // textEdited fires for the user's typing but not for setText, so a text written by refresh
        // is not sent back to the state. The counter reads its text from the state, hence the
        // order of these two calls.
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& value) {
            m_state->setText(name, value);
            showCounter(name);
        });
        m_fields.insert(name, field);
        boxes.insert(name, counted(name, field));
    }
    pair(boxes.value(QStringLiteral("area")), boxes.value(QStringLiteral("budgetMax")));
    pair(boxes.value(QStringLiteral("unitType")), boxes.value(QStringLiteral("paymentPlan")));
    // On a row of its own because refresh hides this field when the state says no handover
    // applies; half of a pair would leave its neighbour beside a gap.
    column->addWidget(boxes.value(QStringLiteral("handoverQuarter")));
    const QString detailsLabel = copy.pick("What makes the right match?", "ما مواصفات الخيار المناسب؟");
    column->addWidget(text(detailsLabel, page_text::Role::label, body, false));
    m_details = new QPlainTextEdit(body);
    m_details->setObjectName(QStringLiteral("rfp-details"));
    m_details->setAccessibleName(detailsLabel);
    m_details->setPlaceholderText(copy.pick("Views, post-handover payments, parking, timing…", "الإطلالة، دفعات بعد التسليم، المواقف، الموعد…"));
    // Loaded before textChanged is connected below, so that filling in the draft does not count as
    // an edit of it.
    m_details->setPlainText(m_state->text(QStringLiteral("details")));
    // Three visible lines, growing with the text to five (it scrolls beyond).
    editor_form::growWithText(m_details, 3, 5);
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires when code sets the
    // text. That is why both places that call setPlainText after this point block the editor's
    // signals first.
    connect(m_details, &QPlainTextEdit::textChanged, this, [this] {
        QString value = m_details->toPlainText();
        // This editor has no maximum length of its own, so the limit is enforced after the fact: a
        // paste that makes 650 characters is cut to the first 600. The other fields take their
        // limits from lengthsOf; a new limit for the details has to be changed here as well.
        if (value.size() > 600) {
            value.truncate(600);
            // Without the blocker, setPlainText would enter this handler again. It also puts the
            // cursor at the start of the text, so the cursor is moved to the end afterwards.
            const QSignalBlocker blocker(m_details);
            m_details->setPlainText(value);
            m_details->moveCursor(QTextCursor::End);
        }
        m_state->setText(QStringLiteral("details"), value);
        showCounter(QStringLiteral("details"));
    });
    column->addWidget(counted(QStringLiteral("details"), m_details));
    // The editor has no error line like that of the single-line fields, so its message gets a
    // label of its own under the counter. The label below it is for failures of the whole form.
    m_detailsError = text(QString(), page_text::Role::danger, body);
    column->addWidget(m_detailsError);
    m_error = text(QString(), page_text::Role::danger, body);
    m_error->setAccessibleDescription(QStringLiteral("live"));
    column->addWidget(m_error);
    column->addStretch(1);
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout();
    actions->addStretch(1);
    m_save = page_buttons::secondary(copy.pick("Save draft", "حفظ المسودة"), QStringLiteral("rfp-save-draft"), this);
    // Same path as the close button in the header: the draft is saved, and the composer asks to be
    // closed if the state agrees.
    m_save->setSyncAction([this] { saveAndClose(); });
    m_edit = page_buttons::secondary(copy.pick("Edit draft", "تعديل المسودة"), QStringLiteral("rfp-edit-draft"), this);
    m_edit->setSyncAction([this] { detach(m_state->editDraft()); });
    m_publish = page_buttons::primary(m_state->primaryLabel(), QStringLiteral("rfp-publish"), this);
    m_publish->setIcon(QStringLiteral("send"), true);
    // The button shows its busy loader in place of the icon while the publication runs.
    m_publish->setAction([this] { return access_tasks::toFuture(publishSteps(QPointer<RfpComposer>(this))); });
    actions->addWidget(m_save);
    actions->addWidget(m_edit);
    actions->addWidget(m_publish);
    outer->addLayout(actions);
    // Connected last, when all the widgets that refresh touches exist; the direct call after it
    // then fills them for the first time.
    connect(m_state, &RfpComposerState::changed, this, [this] { refresh(); });
    refresh();
}

// Writes the whole state into the widgets and can be repeated at will: it runs after each changed
// signal, even one caused by the keystroke being handled. It must therefore neither disturb the
// field being typed in nor produce edits of its own, which the comparisons and signal blockers
// below take care of.
void RfpComposer::refresh() {
    const RfpCopy& copy = m_state->copy();
    const bool editable = m_state->editable();
    fillCombo(m_category, {QStringLiteral("residential"), QStringLiteral("commercial")}, m_state->category(), copy);
    // The list of types follows the category, so it is built from the state's present category and
    // not from what the combo showed before.
    fillCombo(m_type, rfp_composer::typesOf(m_state->category()), m_state->type(), copy);
    fillCombo(m_intent, {QStringLiteral("ready"), QStringLiteral("off_plan")}, m_state->intent(), copy);
    fillCombo(m_priority, {QStringLiteral("normal"), QStringLiteral("important"), QStringLiteral("urgent")}, m_state->priority(), copy);
    for (GlassComboBox* combo : {m_category, m_type, m_intent, m_priority}) {
        combo->setEnabled(editable);
    }
    for (auto it = m_fields.constBegin(); it != m_fields.constEnd(); ++it) {
        it.value()->setEnabled(editable);
        // Written only when it differs. Setting a line edit's text moves its cursor to the end and
        // drops the selection, which would throw the user out of the middle of a word at each
        // keystroke.
        if (it.value()->lineEdit()->text() != m_state->text(it.key())) {
            it.value()->setText(m_state->text(it.key()));
        }
        // No message becomes an empty string, which takes away an error shown earlier.
        it.value()->setError(m_state->fieldMessage(it.key()).value_or(QString()));
    }
    // Depends on "handoverQuarter" being one of kFieldKeys: value() of a missing key gives a null
    // pointer, which would be dereferenced here.
    m_fields.value(QStringLiteral("handoverQuarter"))->setVisible(m_state->showsHandover());
    // Read-only and not disabled, unlike the other fields: a long text can still be scrolled,
    // selected and copied while it may not be changed.
    m_details->setReadOnly(!editable);
    const QString details = m_state->text(QStringLiteral("details"));
    if (m_details->toPlainText() != details) {
        // Without the blocker the textChanged handler would report this text to the state as the
        // user's edit, while the state is still announcing its own change.
        const QSignalBlocker blocker(m_details);
        m_details->setPlainText(details);
    }
    const QString detailsError = m_state->fieldMessage(QStringLiteral("details")).value_or(QString());
    m_detailsError->setText(detailsError);
    // Hidden when empty, so that the label leaves no blank line and spacing in the column.
    m_detailsError->setVisible(!detailsError.isEmpty());
    for (auto it = m_counters.constBegin(); it != m_counters.constEnd(); ++it) {
        showCounter(it.key());
    }
    m_pendingNote->setVisible(m_state->pending());
    const QString error = m_state->errorText().value_or(QString());
    m_error->setText(error);
    m_error->setAccessibleName(error);
    m_error->setVisible(!error.isEmpty());
    // Closing means saving here, so the close button follows the same condition as "Save draft":
    // while the draft cannot be saved, neither of them reacts.
    m_close->setInteractive(m_state->canSave());
    m_save->setButtonEnabled(m_state->canSave());
    m_edit->setVisible(m_state->showsEditDraft());
    m_edit->setButtonEnabled(!m_state->busy());
    // The label changes with the state, so the name read by a screen reader is renewed together
    // with it.
    m_publish->setLabel(m_state->primaryLabel());
    m_publish->setAccessibleName(m_state->primaryLabel());
    m_publish->setButtonEnabled(m_state->canPublish());
    // A small progress indicator in place of the send icon while the controller is busy.
    m_publish->setBusyShown(m_state->busy());
    arrangePairs();
}

void RfpComposer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangePairs();
}

void RfpComposer::arrangePairs() {
    // Side by side from 620 of the fields' width: the composer's inside its margins.
    const QMargins margins = layout()->contentsMargins();
    // Measured without the side margins of 24 each, so the turning point is a composer 668 wide.
    // In a window 700 wide openOver makes it 652, which leaves 604, and the pairs are stacked; at
    // its full 780 there are 732 and they stand side by side.
    const bool wide = width() - margins.left() - margins.right() >= 620;
    for (QBoxLayout* row : m_pairs) {
        row->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
}

// Does nothing for a field without a maximum, since such a field has no entry in m_counters and
// the lookup gives null. The text comes from the state, so an edit must be stored before this is
// called.
void RfpComposer::showCounter(const QString& key) {
    if (QLabel* counter = m_counters.value(key)) {
        const QString value = rfp_composer::counterText(key, m_state->text(key), m_state->copy());
        counter->setText(value);
        counter->setAccessibleName(value);
    }
}

// Starts saving and returns at once; closeRequested follows later, and only if the state answers
// that the composer may close. On a false answer it stays open with its text.
void RfpComposer::saveAndClose() {
    const QPointer<RfpComposer> self(this);
    auto saving = m_state->saveAndClose();
    // The lambda captures nothing and takes what it needs as parameters. The lambda object is gone
    // at the end of this statement, and with it any captures, while parameters are moved into the
    // coroutine's frame and live as long as it does.
    [](QPointer<RfpComposer> composer, QCoro::Task<bool> task) -> QCoro::Task<void> {
        const bool closes = co_await std::move(task);
        // The composer may have been destroyed while the save was running, so the guarded pointer
        // is tested again after the wait.
        if (composer && closes) {
            Q_EMIT composer->closeRequested();
        }
    }(self, std::move(saving));
}

// The publish button's action. It differs from saveAndClose in that the returned task is waited
// for, by way of the button's future, so it must not finish before the publication does.
QCoro::Task<void> RfpComposer::publishSteps(QPointer<RfpComposer> composer) {
    if (!composer) {
        co_return;
    }
    QCoro::Task<bool> publishing = composer->m_state->publish();
    const bool closes = co_await std::move(publishing);
    // Tested anew after the wait: the dialog can have gone in the meantime. A publication that
    // does not close the composer leaves it open, with its messages shown by refresh.
    if (composer && closes) {
        Q_EMIT composer->closeRequested();
    }
}

namespace {

// The composer's dialog: an attempt to dismiss it saves the draft and closes, ignored while busy.
class RfpComposerDialog final : public ZeltoLiquidDialog {
public:
    RfpComposerDialog(RfpComposer* composer, Options options, QWidget* parent)
        : ZeltoLiquidDialog(composer, options, parent), m_composer(composer) {}
    // Handles Escape and closing the window, which QDialog turns into reject. There are three
    // cases: a dialog already closing, or one whose composer is gone, is really rejected; if the
    // draft can be saved, saving starts and the dialog stays until it has succeeded; otherwise the
    // attempt is dropped.
    void reject() override {
        if (m_closing || !m_composer) {
            ZeltoLiquidDialog::reject();
            return;
        }
        if (m_composer->state().canSave()) {
            // Calls the state directly and not RfpComposer::saveAndClose, so closeRequested is not
            // emitted and the dialog closes itself below.
            auto saving = m_composer->state().saveAndClose();
            const QPointer<RfpComposerDialog> self(this);
            [](QPointer<RfpComposerDialog> dialog, QCoro::Task<bool> task) -> QCoro::Task<void> {
                const bool closes = co_await std::move(task);
                if (dialog && closes) {
                    // Set before the base class is called, so that a further reject during the
                    // closing goes straight through instead of saving again. The qualified call
                    // skips the override above.
                    dialog->m_closing = true;
                    dialog->ZeltoLiquidDialog::reject();
                }
            }(self, std::move(saving));
        }
    }
    // Closes without saving, for the cases where nothing is left to save or to save with: the
    // composer has already saved or published, or the controller has been destroyed.
    void finishNow() {
        m_closing = true;
        ZeltoLiquidDialog::accept();
    }

private:
    QPointer<RfpComposer> m_composer;
    bool m_closing = false;
};

}  // namespace

// Shows the composer over a window and completes when its dialog has finished, so the caller can
// wait for the whole visit. Both the composer's state and the dialog work with the controller by
// reference, hence the connection to its destroyed signal.
QCoro::Task<void> RfpComposer::openOver(QWidget* window, RfpController& controller) {
    auto* composer = new RfpComposer(controller);
    ZeltoLiquidDialog::Options options;
    // At most 780 wide, with 24 left free on either side of a smaller window: 1000 gives 780, 700
    // gives 652. The height is nine tenths of the window's but no more than 760, so a window 800
    // high gives 720. Minimum and maximum are equal to fix the width.
    const int width = std::min(780, window->width() - 48);
    options.minWidth = width;
    options.maxWidth = width;
    options.insetPadding = QMargins(24, 24, 24, 24);
    composer->setFixedSize(width, std::min(760, static_cast<int>(window->height() * 0.9)));
    auto* dialog = new RfpComposerDialog(composer, options, window);
    dialog->setObjectName(QStringLiteral("rfp_composer_dialog"));
    dialog->setAccessibleName(RfpCopy::current().newRequest());
    QObject::connect(composer, &RfpComposer::closeRequested, dialog, [dialog] { dialog->finishNow(); });
    // The workspace goes (another account, the page closed): its composer goes with it.
    QObject::connect(&controller, &QObject::destroyed, dialog, [dialog] { dialog->finishNow(); });
    dialog->open();
    // Taken before the wait: the dialog is a child of the window and can be destroyed with it
    // while this coroutine is suspended.
    const QPointer<RfpComposerDialog> shown(dialog);
    co_await qCoro(dialog, &QDialog::finished);
    // Being the window's child, a finished dialog would otherwise stay in memory until the window
    // goes. The test covers a dialog that has already been deleted.
    if (shown) {
        shown->deleteLater();
    }
}

// ---- Workspace ---------------------------------------------------------------------------------------

RfpWorkspace::RfpWorkspace(QString account, QString email, RfpWorkspaceState::Hooks hooks, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rfp-account-") + account);
    const RfpCopy copy = RfpCopy::current();
    // As in the composer, hooks from the caller win and the empty ones get the app's own dialogs,
    // pages and session. The gate at the end passes none, so there all the defaults apply.
    if (!hooks.confirm) {
        hooks.confirm = [this, copy](QString title, QString message, QString confirm) {
            return confirm_dialog::askNamed(QPointer<QWidget>(this), QStringLiteral("rfp"), std::move(title), std::move(message), std::move(confirm), copy.cancel(), true);
        };
    }
    if (!hooks.compose) {
        hooks.compose = [this](RfpController& controller) { return RfpComposer::openOver(window(), controller); };
    }
    if (!hooks.openProject) {
        hooks.openProject = [this](QString account, QString projectId) {
            return RfpProjectDestination::open(QPointer<QWidget>(this), std::move(account), std::move(projectId));
        };
    }
    if (!hooks.currentAccount) {
        // The account signed in at the moment of the call, or an empty string when nobody is
        // signed in or the "crm" permission is missing. It is written the same way as the account
        // the gate passes to this workspace, so the two can be compared as strings.
        hooks.currentAccount = [] {
            const AppStore& store = main::appStore();
            return store.isLoggedIn() && store.canAccessTeamFeature(u"crm") ? QString::number(store.userId()) : QString();
        };
    }
    // The controls built below read the email, the filter and the controller from it, so it has to
    // exist first. It is started only at the end, when the widgets can show its changes.
    m_state = new RfpWorkspaceState(std::move(account), std::move(email), std::move(hooks), copy, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scrolling column inside the shared glass page frame (built below, once its actions exist).
    m_frame = new PageFrame();
    m_reload = new KivoIconButton(QStringLiteral("refresh"), copy.pick("Reload", "إعادة تحميل"), 40, 22);
    m_reload->setObjectName(QStringLiteral("rfp_reload"));
    connect(m_reload, &TapControl::tapped, this, [this] { detach(m_state->controller().refresh()); });
    m_disconnect = new KivoIconButton(QStringLiteral("logout"), copy.pick("Disconnect RFP verification", "إنهاء تحقق طلبات المشاريع"), 40, 22);
    m_disconnect->setIcon(QStringLiteral("logout"), true);
    m_disconnect->setObjectName(QStringLiteral("rfp_disconnect"));
    connect(m_disconnect, &TapControl::tapped, this, [this] { detach(m_state->disconnect()); });
    // The frame's back action, where it shows one (not on the first page of a workspace section): with
    // a brief open it returns to the list, else it leaves the page.
    GlobalGlassScaffold::Options frame;
    frame.title = copy.title();
    frame.icon = QString(kRfpPageIcon);
    // In a box of their own: the frame shows its actions whenever it builds its header again, while each
    // of these shows only at its times.
    auto* actions = new QWidget();
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    actionRow->addWidget(m_reload);
    actionRow->addWidget(m_disconnect);
    frame.actions = {actions};
    frame.body = m_frame;
    // The scaffold keeps this callback, so it holds the workspace as a guarded pointer. With a
    // brief open and the controller busy, back does nothing at all: it neither returns to the list
    // under a running request nor falls through to leaving the page.
    frame.onBack = [self = QPointer<RfpWorkspace>(this)] {
        if (!self) {
            return;
        }
        if (self->m_state->controller().detail()) {
            if (!self->m_state->controller().busy()) {
                self->m_state->controller().back();
            }
        } else {
            page_navigation::safePop(self);
        }
    };
    // The title, actions, body and callback must all be in the options by now, because they are
    // moved into the scaffold here.
    m_scaffold = new GlobalGlassScaffold(std::move(frame), this);
    m_scaffold->setObjectName(QStringLiteral("rfp_frame"));
    layout->addWidget(m_scaffold);
    QWidget* body = m_frame->body();

    // The error panel, the thin progress bar and the starting state.
    auto* errorCard = SectionCard::panel(body, 8, 20);
    m_errorPanel = errorCard;
    m_errorText = text(QString(), page_text::Role::danger, errorCard);
    m_errorText->setObjectName(QStringLiteral("rfp_error"));
    accessibility::setRole(m_errorText, QAccessible::Alert);
    errorCard->addWidget(m_errorText);
    m_retry = new KivoTextButton(copy.retry(), errorCard);
    m_retry->setObjectName(QStringLiteral("rfp_retry"));
    m_retry->setIcon(QStringLiteral("refresh"));
    connect(m_retry, &TapControl::tapped, this, [this] { detach(m_state->controller().refresh()); });
    errorCard->addWidget(m_retry);
    m_frame->addWidget(m_errorPanel);
    m_progress = new QProgressBar(body);
    // A range of 0 to 0 makes the bar indeterminate: it moves without showing a share of the work,
    // which is not known.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(2);
    m_progress->setAccessibleName(copy.pick("Loading", "جارٍ التحميل"));
    m_frame->addWidget(m_progress);
    // While the controller starts: a centred progress indicator and nothing else.
    m_starting = new ZeltoActivityIndicator(std::nullopt, body);
    m_starting->setObjectName(QStringLiteral("rfp_starting"));
    m_starting->setAccessibleName(copy.pick("Loading", "جارٍ التحميل"));
    m_frame->addWidget(m_starting);
    // A layout sets the alignment of a widget it already contains, so this comes after the widget
    // was added.
    m_frame->column()->setAlignment(m_starting, Qt::AlignHCenter);

    // Verification.
    auto* verify = SectionCard::panel(body, 12, 24);
    m_verify = verify;
    verify->body()->addWidget(page_text::glyph(QStringLiteral("mail_outline"), 40, verify), 0, Qt::AlignLeading);
    verify->addWidget(text(copy.pick("One requirement. The right conversations.", "طلب واحد. خيارات تناسب عميلك."), page_text::Role::title, verify));
    verify->addWidget(text(copy.pick("Share your customer’s budget and needs with verified QOVAs. Compare project proposals without searching thousands of projects.",
                                     "شارك ميزانية عميلك واحتياجاته مع ممثلي QOVA الموثقين، وقارن مقترحات المشاريع دون البحث بين آلاف المشاريع."),
                           page_text::Role::body, verify));
    verify->addWidget(text(copy.pick("Your identity and contact details stay out of the QOVA request feed.",
                                     "لا تظهر هويتك وبيانات التواصل في قائمة طلبات QOVA."),
                           page_text::Role::secondary, verify));
    const QString emailLabel = copy.pick("Email address to verify", "البريد الإلكتروني للتحقق");
    m_email = new GlassTextField(emailLabel, QStringLiteral("name@agency.ae"), 1.0, verify);
    m_email->setObjectName(QStringLiteral("rfp-email"));
    // An address reads from left to right in Arabic too, so the field does not follow the page's
    // direction; the same goes for the code field below.
    m_email->setLayoutDirection(Qt::LeftToRight);
    m_email->lineEdit()->setAccessibleName(emailLabel);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_email->setText(m_state->email());
    // textChanged and not textEdited here: changes made by code must reach the state as well, as
    // when "Use another email" empties the code field.
    connect(m_email->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& value) { m_state->setEmail(value); });
    // The Return key and the button share one submit for both steps. Whether it concerns the email
    // or the code is the state's matter; refreshVerification switches the visible field and the
    // button's label.
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, [this] { detach(m_state->submit()); });
    verify->addWidget(m_email);
    m_codeNote = text(copy.pick("Enter the 6-digit email code. It expires in 10 minutes.", "أدخل رمز البريد المكوّن من 6 أرقام. تنتهي صلاحيته خلال 10 دقائق."),
                      page_text::Role::secondary, verify);
    verify->addWidget(m_codeNote);
    const QString codeLabel = copy.pick("Verification code", "رمز التحقق");
    m_code = new GlassTextField(codeLabel, QString(), 1.0, verify);
    m_code->setObjectName(QStringLiteral("rfp-code"));
    m_code->setLayoutDirection(Qt::LeftToRight);
    m_code->lineEdit()->setAccessibleName(codeLabel);
    m_code->lineEdit()->setMaxLength(6);
    m_code->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_code->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& value) { m_state->setCode(value); });
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, [this] { detach(m_state->submit()); });
    verify->addWidget(m_code);
    m_submit = page_buttons::primary(copy.pick("Send verification code", "إرسال رمز التحقق"), QStringLiteral("rfp_submit"), verify);
    m_submit->setSyncAction([this] { detach(m_state->submit()); });
    verify->addWidget(m_submit);
    m_another = new KivoTextButton(copy.pick("Use another email / request a new code", "بريد آخر / طلب رمز جديد"), verify);
    m_another->setObjectName(QStringLiteral("rfp_another_email"));
    m_another->setIcon(QStringLiteral("mail_outline"));
    connect(m_another, &TapControl::tapped, this, [this] {
        m_state->anotherEmail();
        // Emptying the field also empties the code held by the state, through the textChanged
        // connection above, so an old code is not carried into the next attempt.
        m_code->setText(QString());
    });
    verify->addWidget(m_another);
    m_frame->addWidget(m_verify);

    // The list.
    m_list = new QWidget(body);
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(14);
    auto* head = SectionCard::panel(m_list, 10, 24);
    head->addWidget(text(copy.pick("Let the projects come to you.", "دع المشاريع المناسبة تصل إليك."), page_text::Role::title, head));
    head->addWidget(text(copy.pick("Publish a private requirement. Compare proposals. Shortlist your best options.",
                                   "انشر متطلبات عميلك، وقارن المقترحات، واختر الأنسب."),
                         page_text::Role::body, head));
    auto* countsRow = new QHBoxLayout();
    countsRow->setSpacing(8);
    // The counts have a widget and a row of their own inside the outer row, because refreshList
    // clears and rebuilds them; the "New request" button beside them must survive that.
    m_counts = new QWidget(head);
    m_countsRow = new QHBoxLayout(m_counts);
    m_countsRow->setContentsMargins(0, 0, 0, 0);
    m_countsRow->setSpacing(8);
    countsRow->addWidget(m_counts);
    countsRow->addStretch(1);
    m_new = page_buttons::primary(copy.newRequest(), QStringLiteral("rfp-new"), head);
    m_new->setIcon(QStringLiteral("add"));
    m_new->setSyncAction([this] { detach(m_state->compose()); });
    countsRow->addWidget(m_new);
    head->body()->addLayout(countsRow);
    list->addWidget(head);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    for (const char* filter : rfp_workspace::kFilters) {
        const QString value = QString::fromLatin1(filter);
        auto* chip = new SelectChip(copy.label(value), value == m_state->filter(), m_list);
        // The object name carries the filter's stored value, and refreshList compares it to find
        // the selected chip. Changing the prefix here means changing it there.
        chip->setObjectName(QStringLiteral("rfp_filter_") + value);
        // A tap only informs the state. The chip's selection is set by refreshList, so what is
        // highlighted follows the filter in force and not the last tap.
        connect(chip, &TapControl::tapped, this, [this, value] { m_state->setFilter(value); });
        chips->addWidget(chip);
        m_filters << chip;
    }
    chips->addStretch(1);
    list->addLayout(chips);
    auto* empty = SectionCard::panel(m_list, 8, 24);
    m_emptyList = empty;
    empty->body()->addWidget(page_text::glyph(QStringLiteral("playlist_add"), 48, empty), 0, Qt::AlignHCenter);
    m_emptyTitle = text(QString(), page_text::Role::heading, empty);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_emptyTitle);
    QLabel* example = text(copy.pick("Example: AED 1 million, a ready apartment, with a post-handover payment plan.",
                                     "مثال: مليون درهم، شقة جاهزة، وخطة دفع بعد التسليم."),
                           page_text::Role::secondary, empty);
    example->setAlignment(Qt::AlignCenter);
    empty->addWidget(example);
    list->addWidget(m_emptyList);
    m_briefs = new VirtualList(m_list);
    m_briefs->setObjectName(QStringLiteral("rfp-list"));
    m_briefs->setAccessibleName(copy.pick("Your requests", "طلباتك"));
    m_briefs->setGrowsWithRows(true);
    // The key is the brief's id, put on the card by refreshList. Busy is asked again here because
    // the card's button was enabled or disabled at the last refresh and may lag behind the
    // controller.
    connect(m_briefs, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& actionId, const QRect&) {
        if (actionId == QLatin1String("compare") && !m_state->controller().busy()) {
            detach(m_state->controller().open(key));
        }
    });
    list->addWidget(m_briefs);
    m_frame->addWidget(m_list);

    // The detail.
    m_detail = new QWidget(body);
    auto* detail = new QVBoxLayout(m_detail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(14);
    m_backToList = new KivoTextButton(copy.label(QStringLiteral("all")), m_detail);
    m_backToList->setObjectName(QStringLiteral("rfp-back-to-list"));
    m_backToList->setIcon(QStringLiteral("arrow_back"), true);
    connect(m_backToList, &TapControl::tapped, this, [this] {
        if (!m_state->controller().busy()) {
            m_state->controller().back();
        }
    });
    detail->addWidget(m_backToList, 0, Qt::AlignLeading);
    m_columns = new QBoxLayout(QBoxLayout::LeftToRight);
    m_columns->setSpacing(20);
    auto* briefPanel = SectionCard::panel(m_detail, 10, 24);
    m_briefPanel = briefPanel;
    m_briefBody = briefPanel->body();
    // The brief and the proposals share the width by 4 to 6: of 1020, less the gap of 20, the
    // brief gets 400 and the proposals 600, as far as their minimum widths allow. Both are aligned
    // to the top so that the shorter one is not stretched.
    m_columns->addWidget(m_briefPanel, 4, Qt::AlignTop);
    auto* proposals = new QWidget(m_detail);
    auto* proposalsLayout = new QVBoxLayout(proposals);
    proposalsLayout->setContentsMargins(0, 0, 0, 0);
    proposalsLayout->setSpacing(10);
    auto* proposalsHead = new QHBoxLayout();
    proposalsHead->addWidget(text(copy.pick("Project proposals", "مقترحات المشاريع"), page_text::Role::heading, proposals, false), 1);
    m_shortlistedOnly = new SelectChip(copy.pick("Shortlisted only", "المختارة فقط"), false, proposals);
    m_shortlistedOnly->setObjectName(QStringLiteral("rfp_shortlisted_only"));
    connect(m_shortlistedOnly, &TapControl::tapped, this, [this] { m_state->setShortlistedOnly(!m_state->shortlistedOnly()); });
    proposalsHead->addWidget(m_shortlistedOnly);
    proposalsLayout->addLayout(proposalsHead);
    proposalsLayout->addWidget(text(copy.pick("Rate the fit, then shortlist to reveal contact details. A call intention only notifies the QOVA; it does not place a call.",
                                              "قيّم الملاءمة، ثم اختر المقترح لإظهار بيانات التواصل. إشعار نية الاتصال يُبلّغ ممثل QOVA فقط ولا يجري مكالمة."),
                                    page_text::Role::secondary, proposals));
    auto* noReplies = SectionCard::panel(proposals, 8, 20);
    m_noReplies = noReplies;
    noReplies->addWidget(text(copy.pick("No proposals here yet. Refresh to check for responses.", "لا توجد مقترحات هنا بعد. حدّث الصفحة للتحقق من الردود."),
                              page_text::Role::secondary, noReplies));
    proposalsLayout->addWidget(m_noReplies);
    m_replies = new VirtualList(proposals);
    m_replies->setObjectName(QStringLiteral("rfp-replies"));
    m_replies->setAccessibleName(copy.pick("Project proposals", "مقترحات المشاريع"));
    m_replies->setGrowsWithRows(true);
    // Carries out a reply card's button. The key is the reply's id and the action ids are those
    // that refreshDetail writes: "view", "shortlist", "call" and "rate:" with a rating after it.
    // An id changed in one place must be changed in the other.
    connect(m_replies, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& actionId, const QRect&) {
        const std::optional<RfpDetail>& open = m_state->controller().detail();
        if (!open) {
            return;
        }
        // Copied first: an action may replace the open detail before it returns.
        std::optional<RfpReply> found;
        for (const RfpReply& reply : open->responses) {
            if (reply.id() == key) {
                found = reply;
                break;
            }
        }
        // The list may have been replaced since the card was drawn; a tap on a reply that is no
        // longer there is dropped.
        if (!found) {
            return;
        }
        // The test for a project id belongs to the condition because the optional is dereferenced
        // in the next line.
        if (actionId == QLatin1String("view") && found->projectId()) {
            detach(m_state->viewProject(*found->projectId()));
        } else if (actionId == QLatin1String("shortlist")) {
            detach(m_state->toggleShortlist(key));
        } else if (actionId == QLatin1String("call")) {
            detach(m_state->callIntention(key));
        } else if (actionId.startsWith(QLatin1String("rate:"))) {
            // "rate:" has five characters, so "rate:good_fit" leaves "good_fit".
            const QString value = actionId.mid(5);
            // Choosing the rating a reply already has takes it back. With "maybe" stored, tapping
            // "maybe" sends no value, while tapping "good_fit" sends "good_fit".
            detach(m_state->rate(key, found->fitRating() == value ? std::nullopt : std::optional<QString>(value)));
        }
    });
    proposalsLayout->addWidget(m_replies);
    m_columns->addWidget(proposals, 6, Qt::AlignTop);
    detail->addLayout(m_columns);
    m_frame->addWidget(m_detail);

    // Connected before start, so that changes made while starting are shown. The refresh after
    // start draws the first state even if start itself announces nothing.
    connect(m_state, &RfpWorkspaceState::changed, this, [this] { refresh(); });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this](AppLifecycleState) { m_state->setForeground(AppLifecycle::instance().isForeground()); });
    m_state->start();
    refresh();
}

// The state is a child object, deleted by the QObject base only after this class's own members are
// gone. dispose is called here, while the workspace is still whole, because the state's hooks and
// signal handlers refer to it.
RfpWorkspace::~RfpWorkspace() {
    m_state->dispose();
}

void RfpWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Side by side 20 apart from 900 of width, else the brief above the proposals 24 apart.
    const bool wide = m_frame->body()->width() >= 900;
    m_columns->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_columns->setSpacing(wide ? 20 : 24);
}

// Shows one of four views: the starting indicator, the verification, the list or the open brief.
// Their conditions exclude one another. Only the view that shows is then filled, and it is filled
// anew at each change, so a hidden view may hold old content without harm.
void RfpWorkspace::refresh() {
    const RfpController& controller = m_state->controller();
    const RfpCopy& copy = m_state->copy();
    const bool busy = controller.busy();
    // Reload disappears while busy, whereas disconnect keeps its place and is merely inactive.
    m_reload->setVisible(controller.signedIn() && !busy);
    m_disconnect->setVisible(controller.signedIn());
    m_disconnect->setInteractive(!busy);
    m_starting->setVisible(controller.starting());
    const std::optional<QString>& error = controller.error();
    m_errorPanel->setVisible(!controller.starting() && error.has_value());
    // Compared first because refresh runs at each change of state: without the test a screen
    // reader would hear the same failure again and again.
    if (error && m_errorText->text() != copy.error(*error)) {
        m_errorText->setText(copy.error(*error));
        // A live region: the new message is read out.
        accessibility::announce(m_errorText, copy.error(*error));
    }
    // Retry repeats the controller's refresh, which is offered to a signed-in user. An error
    // during verification shows in the same panel without it, as the submit button is right there.
    m_retry->setVisible(controller.signedIn());
    m_retry->setInteractive(!busy);
    // Left out during the start, which has its own indicator, so two signs of loading are never
    // shown at once.
    m_progress->setVisible(busy && !controller.starting());
    const bool started = !controller.starting();
    m_verify->setVisible(started && !controller.signedIn());
    m_list->setVisible(started && controller.signedIn() && !controller.detail());
    m_detail->setVisible(started && controller.signedIn() && controller.detail().has_value());
    // Names what is on screen: the open brief's id, or a fixed word for everything else. The page
    // jumps to its top only when this changes, so a reload of the same brief leaves the reader
    // where they were.
    const QString view = controller.detail() ? controller.detail()->brief.id() : QStringLiteral("rfp-list");
    if (view != m_view) {
        m_view = view;
        m_frame->verticalScrollBar()->setValue(0);
    }
    // isVisibleTo and not isVisible: the first refresh runs in the constructor, when the workspace
    // itself is not on screen yet and isVisible would be false for all its children. For the
    // detail this test is also what ensures that there is an open brief to read.
    if (m_verify->isVisibleTo(this)) {
        refreshVerification();
    }
    if (m_list->isVisibleTo(this)) {
        refreshList();
    }
    if (m_detail->isVisibleTo(this)) {
        refreshDetail();
    }
}

void RfpWorkspace::refreshVerification() {
    const RfpController& controller = m_state->controller();
    const RfpCopy& copy = m_state->copy();
    // A challenge means that a code has been requested, so its presence selects the second step:
    // the code field, its note and the way back to another email replace the email field.
    const bool second = controller.challenge().has_value();
    const bool busy = controller.busy();
    m_email->setVisible(!second);
    m_email->setEnabled(!busy);
    m_email->setError(m_state->emailError().value_or(QString()));
    m_codeNote->setVisible(second);
    m_code->setVisible(second);
    m_code->setEnabled(!busy);
    m_code->setError(m_state->codeError().value_or(QString()));
    const QString label = second ? copy.pick("Verify and continue", "تحقق وتابع") : copy.pick("Send verification code", "إرسال رمز التحقق");
    m_submit->setLabel(label);
    m_submit->setAccessibleName(label);
    m_submit->setButtonEnabled(!busy);
    m_another->setVisible(second);
    m_another->setInteractive(!busy);
}

void RfpWorkspace::refreshList() {
    const RfpController& controller = m_state->controller();
    const RfpCopy& copy = m_state->copy();
    // One moment for the counts, the filter and the cards. Were the clock read for each of them, a
    // brief reaching its deadline in between could be counted as open and listed as something
    // else.
    const QDateTime now = appClock().now();
    const rfp_workspace::Counts counts = rfp_workspace::countsOf(controller.briefs(), now);
    clearLayout(m_countsRow);
    m_countsRow->addWidget(badge(copy.num(counts.open) + copy.pick(" open", " مفتوح"), m_counts, PillTone::info, QStringLiteral("schedule")));
    m_countsRow->addWidget(badge(copy.num(counts.proposals) + copy.pick(" proposals", " مقترح"), m_counts, PillTone::primary, QStringLiteral("chat_bubble")));
    m_countsRow->addWidget(badge(copy.num(counts.shortlisted) + copy.pick(" shortlisted", " مختار"), m_counts, PillTone::success, QStringLiteral("bookmark")));
    m_new->setLabel(m_state->newButtonLabel());
    m_new->setAccessibleName(m_state->newButtonLabel());
    m_new->setButtonEnabled(m_state->canCompose());
    for (SelectChip* chip : m_filters) {
        // The inverse of how the chips were named: the prefix and the state's filter give the name
        // of the one chip to select.
        chip->setSelected(chip->objectName() == QStringLiteral("rfp_filter_") + m_state->filter());
    }
    // Pointers into the controller's own briefs, valid as long as that list does not change. They
    // are used up within this method; the cards receive texts built from them.
    const std::vector<const RfpBrief*> shown = rfp_workspace::visible(controller.briefs(), m_state->filter(), now);
    m_emptyList->setVisible(shown.empty());
    // An empty view has two reasons with different texts: no requests exist at all, or the chosen
    // filter matches none of them.
    m_emptyTitle->setText(controller.briefs().empty() ? copy.pick("Your next match starts with a request.", "ابدأ بطلب للوصول إلى الخيار المناسب.")
                                                      : copy.pick("No requests in this view.", "لا توجد طلبات في هذا العرض."));
    m_briefs->setVisible(!shown.empty());
    std::vector<VirtualCard> rows;
    rows.reserve(shown.size());
    const QString compare = copy.pick("Compare proposals", "مقارنة المقترحات");
    for (const RfpBrief* brief : shown) {
        VirtualCard card;
        card.key = brief->id();
        // The chips first, then the area as the title and the budget under it.
        card.pillsFirst = true;
        card.pillsFirstTogether = true;
        card.title = brief->text("area");
        card.subtitle.push_back({copy.money(brief->budgetMax()), {}, 1, true});
        // The status at this moment and not the stored one, so that the chip agrees with the
        // counts and the filter, which use the same time.
        card.pills.push_back({copy.label(brief->statusAt(now)), {}, {}});
        card.pills.push_back({copy.label(brief->text("intent")), {}, {}});
        const QString priority = brief->text("priority");
        // Only "urgent" and "important" get a chip, in the danger and the warning colour; any
        // other priority, "normal" included, shows nothing.
        if (priority == QLatin1String("urgent") || priority == QLatin1String("important")) {
            card.pills.push_back({copy.label(priority), {}, status_pill::toneColor(priority == QLatin1String("urgent") ? PillTone::danger : PillTone::warning)});
        }
        card.lines.push_back({brief->text("details"), {}, 3});
        // The row of the deadline, the number of proposals and the outlined "Compare proposals".
        card.footer = copy.deadline(*brief, now) + QStringLiteral(" · ") + copy.num(brief->responseCount()) +
                      copy.pick(" proposals", " مقترح");
        VirtualCardAction compareAction{QStringLiteral("compare"), QStringLiteral("sync_alt"), compare, QString(), false,
                                        !controller.busy()};
        compareAction.outlined = true;
        card.actions.push_back(compareAction);
        card.accessibleName = card.title;
        rows.push_back(std::move(card));
    }
    m_briefs->setRows(std::move(rows));
}

// Needs an open brief: controller.detail() is dereferenced without a test, and refresh calls this
// only while the detail is shown. The brief's panel is cleared and built again, the proposals are
// handed over as new rows. The brief is a reference into the controller's detail and is not kept
// beyond this call.
void RfpWorkspace::refreshDetail() {
    const RfpController& controller = m_state->controller();
    const RfpCopy& copy = m_state->copy();
    const QDateTime now = appClock().now();
    const RfpBrief& brief = controller.detail()->brief;
    const bool allowed = m_state->actionsAllowed();
    m_backToList->setInteractive(!controller.busy());
    clearLayout(m_briefBody);
    QWidget* panel = m_briefPanel;
    m_briefBody->addWidget(text(brief.text("area"), page_text::Role::title, panel));
    m_briefBody->addWidget(text(copy.money(brief.budgetMax()), page_text::Role::strong, panel));
    auto* badges = new QHBoxLayout();
    badges->setSpacing(6);
    const QString status = brief.text("status");
    // The stored status decides whether there is a badge, while its label is the status at this
    // moment; a brief without a stored status gets none.
    if (!status.isEmpty()) {
        badges->addWidget(badge(copy.label(brief.statusAt(now)), panel));
    }
    for (const char* key : {"propertyCategory", "propertyType", "intent", "priority"}) {
        const QString value = brief.text(key);
        if (!value.isEmpty()) {
            badges->addWidget(badge(copy.label(value), panel));
        }
    }
    badges->addStretch(1);
    m_briefBody->addLayout(badges);
    QLabel* details = text(brief.text("details"), page_text::Role::body, panel);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_briefBody->addWidget(details);
    const std::pair<const char*, std::pair<const char*, const char*>> lines[] = {
        {"unitType", {"Size / bedrooms", "المساحة / الغرف"}},
        {"paymentPlan", {"Payment preference", "تفضيل الدفع"}},
        {"handoverQuarter", {"Handover", "التسليم"}},
    };
    // These three details are optional in the composer, so an empty one gets no line. The value is
    // isolated to keep its own reading order after an Arabic label.
    for (const auto& [key, label] : lines) {
        const QString value = brief.text(key);
        if (!value.isEmpty()) {
            m_briefBody->addWidget(text(copy.pick(label.first, label.second) + QStringLiteral(": ") + isolated(value), page_text::Role::secondary, panel));
        }
    }
    auto* divider = new QFrame(panel);
    divider->setFrameShape(QFrame::HLine);
    divider->setForegroundRole(QPalette::Mid);
    m_briefBody->addWidget(divider);
    m_briefBody->addWidget(text(copy.deadline(brief, now), page_text::Role::strong, panel));
    m_briefBody->addWidget(text(copy.pick("Deadline: ", "الموعد النهائي: ") + copy.date(brief.expiresAt()), page_text::Role::secondary, panel));
    m_briefBody->addWidget(text(copy.pick("Published: ", "تاريخ النشر: ") + copy.date(brief.createdAt()), page_text::Role::secondary, panel));
    // Present only while the brief can be extended at this moment. The button is created anew at
    // each refresh, so its enabled state is set here once and needs no later update.
    if (brief.canExtendAt(now)) {
        auto* extend = page_buttons::secondary(copy.pick("Extend once", "تمديد مرة واحدة"), QStringLiteral("rfp_extend"), panel);
        extend->setIcon(QStringLiteral("schedule"));
        extend->setButtonEnabled(allowed);
        extend->setSyncAction([this] { detach(m_state->extend()); });
        m_briefBody->addWidget(extend);
    }
    // One button for two opposite actions, absent when the brief is neither open nor able to be
    // reopened. The label is derived from the status at the same moment that decides whether it is
    // shown, so the two agree.
    if (brief.statusAt(now) == QLatin1String("open") || brief.canReopen(now)) {
        const bool open = brief.statusAt(now) == QLatin1String("open");
        auto* change = new KivoTextButton(open ? copy.pick("Close request", "إغلاق الطلب") : copy.pick("Reopen request", "إعادة فتح الطلب"), panel);
        change->setObjectName(QStringLiteral("rfp_close_or_reopen"));
        change->setInteractive(allowed);
        connect(change, &TapControl::tapped, this, [this] { detach(m_state->closeOrReopen()); });
        m_briefBody->addWidget(change, 0, Qt::AlignLeading);
    }

    m_shortlistedOnly->setSelected(m_state->shortlistedOnly());
    // With "Shortlisted only" chosen this can be empty although the brief has replies; the note
    // about no proposals then appears in that case too.
    const std::vector<const RfpReply*> shown = rfp_workspace::visibleReplies(controller.detail()->responses, m_state->shortlistedOnly());
    m_noReplies->setVisible(shown.empty());
    m_replies->setVisible(!shown.empty());
    std::vector<VirtualCard> rows;
    rows.reserve(shown.size());
    for (const RfpReply* reply : shown) {
        VirtualCard card;
        card.key = reply->id();
        card.title = reply->name().isEmpty() ? copy.pick("QOVA", "QOVA") : reply->name();
        card.subtitle.push_back({reply->developer(), {}, 1, false});
        VirtualCardPicture avatar;
        avatar.size = QSize(44, 44);
        avatar.icon = QStringLiteral("person");
        avatar.tone = design::palette().primary;
        avatar.initials = rfp_workspace::avatarLetter(reply->name());
        card.picture = avatar;
        // The message whole, as text that can be selected and copied.
        VirtualCardLine message{reply->text("message"), {}, kWholeText, true};
        message.selectable = true;
        card.lines.push_back(std::move(message));
        card.lines.push_back({copy.pick("Project: ", "المشروع: ") + isolated(reply->text("projectId")), {}, 1});
        if (const QString unit = reply->text("unitId"); !unit.isEmpty()) {
            card.lines.push_back({copy.pick("Unit: ", "الوحدة: ") + isolated(unit), {}, 1});
        }
        card.lines.push_back({copy.date(rfp_values::date(reply->raw().if_contains("createdAt"))), {}, 1});
        const std::optional<QString> rating = reply->fitRating();
        // The three ratings become "rate:good_fit", "rate:maybe" and "rate:not_relevant", which
        // the action handler takes apart again. The stored rating is marked by a check icon and as
        // selected; without a rating none of them is.
        for (const char* value : {"good_fit", "maybe", "not_relevant"}) {
            const QString name = QString::fromLatin1(value);
            card.actions.push_back({QStringLiteral("rate:") + name, rating == name ? QStringLiteral("check_circle") : QString(), copy.label(name),
                                    QString(), rating == name, allowed});
        }
        // The rating choices on their row, the reply's buttons on the next.
        card.actionRowBreak = static_cast<int>(card.actions.size());
        // Offered only with a project id, which the handler needs. It stays enabled regardless of
        // allowed, unlike the rating, shortlist and call actions beside it, because it opens the
        // project and does not change the reply.
        if (reply->projectId()) {
            VirtualCardAction view{QStringLiteral("view"), QStringLiteral("map"), copy.pick("View project", "عرض المشروع"), QString(), false, true};
            view.outlined = true;
            card.actions.push_back(std::move(view));
        }
        // A toggle under a single id: the icon, the label and the selected mark show the present
        // state, and the handler asks the state to reverse it.
        card.actions.push_back({QStringLiteral("shortlist"), reply->shortlisted() ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"),
                                reply->shortlisted() ? copy.pick("Remove shortlist", "إلغاء الاختيار") : copy.pick("Shortlist", "اختيار المقترح"),
                                QString(), reply->shortlisted(), allowed});
        // Offered for a shortlisted reply and until a notice has been sent. After that the button
        // is gone and the line below, "Call intention sent", stands in its place.
        if (reply->shortlisted() && !reply->callNotice()) {
            VirtualCardAction call{QStringLiteral("call"), QStringLiteral("notifications_active"), copy.pick("I plan to call", "أنوي الاتصال"), QString(), false, allowed};
            call.outlined = true;
            card.actions.push_back(std::move(call));
        }
        // Under the actions: the notice sent, then the revealed phone (left to right in either language).
        if (reply->callNotice()) {
            card.linesAfterActions.push_back({copy.pick("Call intention sent", "تم إرسال إشعار نية الاتصال"), {}, 1, true});
        }
        // Shown whenever the reply holds a number; the card does not test the shortlist itself but
        // relies on what the reply contains.
        if (const std::optional<QString> phone = reply->phone()) {
            VirtualCardLine shown{*phone, {}, 1, true, true};
            shown.selectable = true;
            card.linesAfterActions.push_back(std::move(shown));
        }
        // The revealed phone is part of what the card reads as.
        card.accessibleName = reply->phone() ? card.title + copy.pick(", ", "، ") + *reply->phone() : card.title;
        card.accessibleDescription = reply->text("message");
        rows.push_back(std::move(card));
    }
    // Replaces all rows in one call, so the list never shows a mixture of old and new replies.
    m_replies->setRows(std::move(rows));
}

// ---- Page --------------------------------------------------------------------------------------------

namespace {

// The workspace for the signed-in account with the "crm" permission, else the notice; built anew
// when the account changes.
class RfpAccountGate final : public QWidget {
public:
    explicit RfpAccountGate(QWidget* parent) : QWidget(parent) {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        // Called directly the first time, so that the gate has its content before it is shown and
        // not one turn of the event loop later.
        evaluate();
        // A change of the session's values rebuilds on the next turn (never inside the observer).
        const QPointer<RfpAccountGate> self(this);
        // The values read in this function are the ones to be observed, which is why they are read
        // and their results dropped. Leaving one out means that a change of it no longer leads to
        // an evaluation.
        reactive::observe(this, [self] {
            const AppStore& store = main::appStore();
            (void)store.isLoggedIn();
            (void)store.userId();
            (void)store.userEmail();
            (void)store.userType();
            if (self) {
                // evaluate can discard the workspace, so it waits until the code that changed the
                // session has returned. Several changes in a row queue several calls; those that
                // find the same identity return early.
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (self) {
                            self->evaluate();
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
    }

private:
    // Decides between workspace and notice from the session as it is now. The identity is
    // "rfp-account-" with the user's id, or empty without permission, so signing out, switching
    // accounts and losing or gaining the permission all change it.
    void evaluate() {
        const AppStore& store = main::appStore();
        const bool allowed = store.isLoggedIn() && store.canAccessTeamFeature(u"crm");
        const QString identity = allowed ? QStringLiteral("rfp-account-") + QString::number(store.userId()) : QString();
        const QString email = store.userEmail();
        // Nothing is rebuilt for the same identity, which keeps the user's open brief and scroll
        // position. The test for existing content is needed for the first call: without permission
        // the identity is empty, just like m_identity at the start, and otherwise nothing would
        // ever be built.
        if (m_content != nullptr && identity == m_identity) {
            return;
        }
        m_identity = identity;
        if (m_content != nullptr) {
            // Hidden before the deferred deletion, or the old content would share the layout with
            // the new until the event loop removes it.
            m_content->hide();
            m_content->deleteLater();
        }
        if (allowed) {
            // The empty hooks make the workspace use its own defaults. The account is the plain
            // number, without the prefix that the identity carries.
            m_content = new RfpWorkspace(QString::number(store.userId()), email, {}, this);
        } else {
            const RfpCopy copy = RfpCopy::current();
            // The page frame with the title and no actions, the notice centred in it.
            auto* body = new QWidget();
            auto* centred = new QVBoxLayout(body);
            centred->setContentsMargins(24, 24, 24, 24);
            QLabel* notice = page_text::label(copy.pick("The RFP workspace needs the permission to work with customers. Ask your team administrator for CRM access.",
                                                        "تحتاج مساحة طلبات المشاريع إلى صلاحية العمل مع العملاء. اطلب صلاحية إدارة العملاء من مسؤول فريقك."),
                                              page_text::Role::body, body, true);
            notice->setObjectName(QStringLiteral("rfp_permission_notice"));
            notice->setAlignment(Qt::AlignCenter);
            centred->addStretch(1);
            centred->addWidget(notice);
            centred->addStretch(1);
            GlobalGlassScaffold::Options frame;
            frame.title = copy.title();
            frame.icon = QString(kRfpPageIcon);
            frame.body = body;
            m_content = new GlobalGlassScaffold(std::move(frame), this);
        }
        m_layout->addWidget(m_content);
    }

    QVBoxLayout* m_layout;
    // Null until the first evaluate, which takes that as the sign that something must be built in
    // any case.
    QWidget* m_content = nullptr;
    QString m_identity;
};

}  // namespace

// The page is only the outer shell. The boundary receives the module's name and a function that
// builds the gate, so no gate, and with it no workspace or controller, comes into being before the
// boundary calls that function.
ZeltoRfpPage::ZeltoRfpPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_rfp_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WorkspaceModuleBoundary(
        QString::fromLatin1(rfp_project::kRfpModule), [](QWidget* boundaryParent) -> QWidget* { return new RfpAccountGate(boundaryParent); },
        this));
}
