// The listing wizard's text fields, responsive rows and handover date field.
#include "screens/listings/wizard/listing_wizard_fields.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/pages/page_text.h"
#include "networks/rest_apis.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/keyboard_host.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

// The action belongs to the line edit and goes with it. The icon is drawn in a fixed colour, so it
// is made again on each design change; with the action as the connection's context, that stops
// when the action is destroyed. The icon's name is kept as the action's data.
QAction* listingFieldIcon(QLineEdit* edit, const QString& icon) {
    auto* action = new QAction(edit);
    action->setObjectName(QStringLiteral("listingFieldIcon"));
    action->setData(icon);
    const auto paint = [action, icon] { action->setIcon(app_icons::icon(icon, design::palette().textSecondary, 20)); };
    paint();
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, action, paint);
    edit->addAction(action, QLineEdit::LeadingPosition);
    return action;
}

namespace {

// While `input` has the focus, a press anywhere else in its window outside `field` takes the focus away
// (a press inside another field then gives that field the focus).
class ReleaseOnOutsidePress final : public QObject {
public:
    // Owned by the input, so it needs no other owner and cannot outlive it.
    ReleaseOnOutsidePress(QWidget* input, QWidget* field) : QObject(input), m_input(input), m_field(field) {
        input->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_input) {
            // The application-wide filter sees every event of the process, so it is installed only
            // while the input has the focus. The flag keeps installing and removing paired when
            // focus events repeat.
            if (event->type() == QEvent::FocusIn && !m_watching) {
                qApp->installEventFilter(this);
                m_watching = true;
            } else if (event->type() == QEvent::FocusOut && m_watching) {
                qApp->removeEventFilter(this);
                m_watching = false;
            }
            return false;
        }
        // The pointers are checked because events from anywhere arrive here, even while the field
        // is being torn down.
        if (event->type() == QEvent::MouseButtonPress && m_input && m_field && m_input->hasFocus()) {
            // A press that a child passes up to its parents keeps its place: the field's own area decides.
            const auto* target = qobject_cast<const QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // A press in another window, such as a popup, leaves the focus alone. So does a press
            // delivered to an object that is not a widget, for which the cast gives null.
            if (target != nullptr && target->window() == m_input->window() &&
                !m_field->rect().contains(m_field->mapFromGlobal(at))) {
                m_input->clearFocus();
            }
        }
        // The press is never consumed, so the widget under it still gets it and may take the focus
        // itself.
        return false;
    }

private:
    QPointer<QWidget> m_input;
    QPointer<QWidget> m_field;
    bool m_watching = false;
};

}  // namespace

ListingWizardField::ListingWizardField(const QString& label, const QString& note, const QString& text,
                                       Options options, std::function<void(const QString&)> changed,
                                       QWidget* parent)
    : QWidget(parent), m_options(options) {
    // Builds either a single-line or a multi-line input: exactly one of m_line and m_lines is set,
    // and text(), input() and showMessage() choose by that.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const ListingFieldRules& rules = m_options.rules;
    if (m_options.lines <= 1) {
        m_line = new GlassTextField(QString(), label, 1.0, this);
        m_line->setText(text);
        Qt::InputMethodHints hints;
        // The integer rule wins over the numeric ones. The hints only suggest a keyboard; the
        // value itself is checked by the rules in showMessage.
        if (rules.integer) {
            hints = Qt::ImhDigitsOnly;
        } else if (rules.numeric || rules.numberGreaterThanZero) {
            hints = m_options.signedNumber ? Qt::ImhFormattedNumbersOnly : Qt::ImhPreferNumbers;
        }
        m_line->lineEdit()->setInputMethodHints(hints);
        if (!m_options.icon.isEmpty()) {
            listingFieldIcon(m_line->lineEdit(), m_options.icon);
        }
        layout->addWidget(m_line);
        // textEdited fires for the user's edits and not for setText, so filling in the stored text
        // neither marks the field as touched nor reports a change.
        connect(m_line->lineEdit(), &QLineEdit::textEdited, this, [this, changed](const QString& value) {
            m_touched = true;
            if (changed) {
                changed(value);
            }
            showMessage();
        });
        // The keyboard's next action: on to the next editable field, or, after the last one, the focus away.
        connect(m_line->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            if (!keyboard_host::moveField(true)) {
                m_line->lineEdit()->clearFocus();
            }
        });
    } else {
        m_lines = editor_form::notesEdit(label, text, m_options.lines, this, m_options.icon);
        layout->addWidget(m_lines);
        // Connected after the editor has received its first text, so that text does not count as
        // an edit. Unlike textEdited, this signal also fires when code sets the text later.
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this, changed] {
            m_touched = true;
            if (changed) {
                changed(m_lines->toPlainText());
            }
            showMessage();
        });
    }
    if (!note.isEmpty()) {
        auto* noteView = page_text::label(note, page_text::Role::small, this, true);
        // Limits the note to two lines: with a line spacing of 16 the limit is 34 pixels. A longer
        // note is cut.
        noteView->setMaximumHeight(noteView->fontMetrics().lineSpacing() * 2 + 2);
        layout->addWidget(noteView);
    }
    new ReleaseOnOutsidePress(input(), this);
    // The single-line field shows its error itself, so only the multi-line input needs a message
    // label of its own; showMessage uses the label in that case alone.
    if (m_lines) {
        m_messageView = page_text::label(QString(), page_text::Role::danger, this, true);
        m_messageView->hide();
        layout->addWidget(m_messageView);
    }
}

QString ListingWizardField::text() const {
    return m_line ? m_line->text() : m_lines->toPlainText();
}

QWidget* ListingWizardField::input() const {
    return m_line ? static_cast<QWidget*>(m_line->lineEdit()) : m_lines;
}

void ListingWizardField::showMessage() {
    // Until the field is touched the message stays empty, so a new form does not open full of
    // errors.
    m_message = m_touched ? listing_quality::fieldMessage(text(), m_options.rules) : QString();
    if (m_line) {
        m_line->setError(m_message);
    } else {
        page_text::setText(m_messageView, m_message);
        m_messageView->setVisible(!m_message.isEmpty());
        m_lines->setAccessibleDescription(m_message);
    }
}

bool ListingWizardField::validate() {
    // Counts as touching the field, so a required field the user never entered also shows its
    // message.
    m_touched = true;
    showMessage();
    return m_message.isEmpty();
}

// ---- Responsive row ----

ListingResponsiveRow::ListingResponsiveRow(const QList<QWidget*>& fields, QWidget* parent, Columns columns, int gap)
    : QWidget(parent), m_fields(fields), m_columnRule(std::move(columns)), m_gap(gap) {
    // Takes ownership of the fields. They are positioned by place() and not by a layout, so the
    // order of the list is the order on screen.
    for (QWidget* field : m_fields) {
        field->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on the width through the number of columns; without this flag a parent
    // layout would not ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ListingResponsiveRow::columnsFor(int width, int fields) {
    // Three fields stand side by side from 720, as two and one from 520, and stacked below that.
    // Two fields at 600 are stacked too, because the middle step needs at least three.
    if (width >= 720) {
        return std::max(1, fields);
    }
    if (width >= 520 && fields >= 3) {
        return 2;
    }
    return 1;
}

// Measures and, when apply is set, also positions, so the height reported to the layout and the
// real placement come from the same sums. For three fields in two columns at width 600 with a gap
// of 10, each cell is 295 wide, the columns start at 0 and 305, and the third field begins a
// second row.
int ListingResponsiveRow::place(int width, bool apply) const {
    const int gap = m_gap;
    const int count = static_cast<int>(m_fields.size());
    // At least one column, whatever the rule returns, since the width is divided by this number
    // and the loop advances by it.
    const int columns = std::max(1, m_columnRule ? m_columnRule(width, count) : columnsFor(width, count));
    m_columns = columns;
    const int cell = std::max(1, (width - (columns - 1) * gap) / columns);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (int start = 0; start < m_fields.size(); start += columns) {
        int rowHeight = 0;
        for (int i = start; i < std::min<int>(start + columns, m_fields.size()); ++i) {
            QWidget* field = m_fields[i];
            // Each field keeps its own height; the tallest one only decides where the next row
            // starts.
            const int h = field->hasHeightForWidth() ? field->heightForWidth(cell) : field->sizeHint().height();
            rowHeight = std::max(rowHeight, h);
            if (apply) {
                const int column = i - start;
                // From right to left the first column sits at the right edge: at width 600 with
                // cells of 295 and a gap of 10, column 0 starts at 305 and column 1 at 0.
                const int x = rtl ? width - (column + 1) * cell - column * gap : column * (cell + gap);
                field->setGeometry(x, y, cell, h);
            }
        }
        y += rowHeight + gap;
    }
    // Takes off the gap added after the last row; a row without fields gives 0 and not a negative
    // height.
    return std::max(0, y - gap);
}

int ListingResponsiveRow::heightForWidth(int width) const {
    return place(width, false);
}

QSize ListingResponsiveRow::sizeHint() const {
    return {width() > 0 ? width() : 720, heightForWidth(width() > 0 ? width() : 720)};
}

QSize ListingResponsiveRow::minimumSizeHint() const {
    return {120, heightForWidth(std::max(width(), 120))};
}

void ListingResponsiveRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int before = m_columns;
    const int height = place(width(), true);
    // Asks the parent for a new layout only when the needed height differs from the given one or
    // the columns changed, so resizing settles once both fit.
    if (height != this->height() || before != m_columns) {
        updateGeometry();
    }
}

// ---- Date field ----

ListingDateField::ListingDateField(const QString& label, const QString& text, std::function<void(const QDate&)> picked,
                                   QWidget* parent)
    : QWidget(parent), m_picked(std::move(picked)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_field = new GlassTextField(QString(), label, 1.0, this);
    m_field->setText(text);
    // The line only displays the date: it cannot be typed in or focused, and the event filter
    // turns a click on it into opening the picker, as the button does.
    m_field->lineEdit()->setReadOnly(true);
    m_field->lineEdit()->setFocusPolicy(Qt::NoFocus);
    m_field->lineEdit()->installEventFilter(this);
    listingFieldIcon(m_field->lineEdit(), QStringLiteral("calendar_month"));
    row->addWidget(m_field, 1);
    auto* choose = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Select date")), this);
    choose->setObjectName(QStringLiteral("listingHandoverPick"));
    choose->setAccessibleName(label);
    choose->setSyncAction([this] { openPicker(); });
    row->addWidget(choose);
}

QString ListingDateField::text() const {
    return m_field->text();
}

QDate ListingDateField::firstDate(const QDate& today) {
    // The range is counted in whole years from 1 January: with today anywhere in 2030 it runs from
    // 1 January 2025 to 1 January 2045, both included.
    return QDate(today.year() - 5, 1, 1);
}

QDate ListingDateField::lastDate(const QDate& today) {
    return QDate(today.year() + 15, 1, 1);
}

QDate ListingDateField::initialDate(const QString& text, const QDate& today) {
    // Blank text, or text in any other form than year-month-day, opens the picker on today.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return today;
    }
    // A stored date outside the range opens on the nearest selectable day.
    return std::clamp(date, firstDate(today), lastDate(today));
}

bool ListingDateField::eventFilter(QObject* watched, QEvent* event) {
    // Releasing any mouse button over the line opens the picker, and the event ends here.
    if (watched == m_field->lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        openPicker();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The parameters are taken by value so that they live in the coroutine while the picker is open.
// The field may be destroyed in that time, hence the QPointer.
QCoro::Task<void> runListingDatePicker(QPointer<ListingDateField> field, QString text,
                                       std::function<void(const QDate&)> picked) {
    const QDate today = QDate::currentDate();
    auto* calendar = new QCalendarWidget;
    calendar->setMinimumDate(ListingDateField::firstDate(today));
    calendar->setMaximumDate(ListingDateField::lastDate(today));
    // Set after the limits, and already brought inside them by initialDate.
    calendar->setSelectedDate(ListingDateField::initialDate(text, today));
    QPointer<QCalendarWidget> guard(calendar);
    QCoro::Task<QVariant> choosing = editor_form::chooseInAlert(
        field, QStringLiteral("Handover Date"), calendar,
        [guard] { return guard ? QVariant(guard->selectedDate()) : QVariant(); });
    const QVariant chosen = co_await std::move(choosing);
    if (!field || !chosen.isValid() || !picked) {
        co_return;
    }
    // Only hands the date on; the field's displayed text is not changed here.
    picked(chosen.toDate());
}

}  // namespace

void ListingDateField::openPicker() {
    // Runs without anyone awaiting it, so it gets copies of the text and the callback.
    rest_apis::startDetached(runListingDatePicker(QPointer<ListingDateField>(this), m_field->text(), m_picked),
                             "listing handover date");
}
