// The filter editor's amount range.
#include "screens/maps_v3/filters/maps_v3_amount_range.h"

#include "kivo/pages/page_text.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Lets the user type a minimum and a maximum amount and reports the parsed pair after each edit.
// The texts, the parsing and the error all live in the state object: edited feeds it both fields,
// showState copies its result back, and only then is the callback called. New initial bounds take
// the same way to the screen, but without a report.
GlassTextField* amountField(const QString& label, const QString& name, QWidget* parent) {
    const DesignContext& design = DesignContext::instance();
    auto* field = new GlassTextField(design.copy(label), design.copy(QStringLiteral("Any")), 1.0, parent);
    field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The currency stands inside the box, at its end ("AED" as written).
    field->setSuffix(QStringLiteral("AED"));
    field->lineEdit()->setAccessibleName(design.copy(label) + QStringLiteral(" (AED) \u00b7 ") + name);
    return field;
}

}  // namespace

MapsV3AmountRange::MapsV3AmountRange(std::optional<double> initialMin, std::optional<double> initialMax,
                                     const QString& name, Changed onChanged, QWidget* parent)
    : QWidget(parent),
      m_state(initialMin, initialMax),
      m_initialMin(initialMin),
      m_initialMax(initialMax),
      m_onChanged(std::move(onChanged)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Kept as a member because resizeEvent turns the same layout between a row and a column.
    m_fields = new QBoxLayout(QBoxLayout::LeftToRight);
    m_fields->setSpacing(12);
    m_minField = amountField(QStringLiteral("Minimum"), name, this);
    m_maxField = amountField(QStringLiteral("Maximum"), name, this);
    m_fields->addWidget(m_minField, 1);
    m_fields->addWidget(m_maxField, 1);
    column->addLayout(m_fields);
    m_error = page_text::label(QString(), page_text::Role::danger, this, true);
    m_error->hide();
    column->addWidget(m_error);
    showState();
    for (GlassTextField* field : {m_minField, m_maxField}) {
        connect(field->lineEdit(), &QLineEdit::textEdited, this, &MapsV3AmountRange::edited);
        // "next" moves on to the following field.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this, field] {
            (field == m_minField ? m_maxField : m_minField)->lineEdit()->setFocus();
        });
    }
}

// The state gets the old bounds next to the new ones, so the members are overwritten only after
// the call. onChanged is not called, since this is not an edit by the user.
void MapsV3AmountRange::setInitial(std::optional<double> min, std::optional<double> max) {
    if (m_state.updateInitial(m_initialMin, m_initialMax, min, max)) {
        showState();
    }
    m_initialMin = min;
    m_initialMax = max;
}

// Both fields are read on each edit, whichever changed, since the result depends on the pair.
// Invalid input is reported too, with valid = false.
void MapsV3AmountRange::edited() {
    if (m_writing) {
        return;
    }
    const MapsV3AmountRangeState::Report report = m_state.changed(m_minField->text(), m_maxField->text());
    showState();
    if (m_onChanged) {
        m_onChanged(report.min, report.max, report.valid);
    }
}

void MapsV3AmountRange::showState() {
    // Marks the writes below as the control's own, so that edited returns at once if one of them
    // reaches it, instead of parsing and reporting again.
    m_writing = true;
    // Only a differing text is written, because setting a line edit's text moves the cursor to the
    // end, which would disturb typing in the middle of a number.
    if (m_minField->text() != m_state.minText()) {
        m_minField->setText(m_state.minText());
    }
    if (m_maxField->text() != m_state.maxText()) {
        m_maxField->setText(m_state.maxText());
    }
    m_writing = false;
    const QString error = m_state.error() ? DesignContext::instance().copy(*m_state.error()) : QString();
    page_text::setText(m_error, error);
    m_error->setVisible(!error.isEmpty());
}

void MapsV3AmountRange::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both conditions must hold: 320 pixels at a text scale of 1.5 stacks the fields, while 320 at
    // 1.2 or 400 at 1.5 keeps them side by side.
    const bool stacked = width() < 340 && DesignContext::instance().textScale() > 1.4;
    m_fields->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}
