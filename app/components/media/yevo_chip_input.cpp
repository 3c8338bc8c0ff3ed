/*
 * Lays out the held values as chips, a field for typing a new one, and the suggestions not yet
 * taken. Return, the plus button and a tapped suggestion all end in add(), which asks the rules
 * for a new list and passes it to the owner's handler. Neither add() nor remove() touches
 * m_values. The chips change only when setValues brings the owner's list back, and that rebuilds
 * both grids from scratch.
 */
#include "components/media/yevo_chip_input.h"

#include "components/media/yevo_brand_chips.h"
#include "components/media/yevo_brand_input_rules.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/glass_text_field.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

namespace {

// Both grids are created with this number and filled by it; a different one in either place would
// put chips in the stretching column.
constexpr int kChipColumns = 3;

}  // namespace

YevoChipInput::YevoChipInput(QStringList values, ChangeHandler onChanged, const QString& hint, QStringList suggestions,
                             QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_onChanged(std::move(onChanged)),
      m_suggestions(std::move(suggestions)) {
    setObjectName(QStringLiteral("yevoChipInput"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_chips = new QWidget(this);
    yevo_brand_layout::chipGrid(m_chips, kChipColumns);
    column->addWidget(m_chips);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* field = new GlassTextField(QString(), hint, 1.0, this);
    m_field = field->lineEdit();
    // Limits what the field accepts; values from setValues and suggestions are not shortened.
    m_field->setMaxLength(yevo_chip_rules::kMaxLength);
    m_field->setAccessibleName(hint);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { add(m_field->text()); });
    row->addWidget(field, 1);
    auto* plus = new KivoIconButton(QStringLiteral("add"), QStringLiteral("Add %1").arg(hint), 44, 24, this);
    plus->setColor(yevo_brand_layout::readableAccent());
    connect(plus, &TapControl::tapped, this, [this] { add(m_field->text()); });
    row->addWidget(plus);
    column->addLayout(row);

    m_suggestionRow = new QWidget(this);
    yevo_brand_layout::chipGrid(m_suggestionRow, kChipColumns);
    column->addWidget(m_suggestionRow);
    // Comes last because it fills both grids and needs their layouts in place.
    rebuild();
}

void YevoChipInput::setValues(QStringList values) {
    m_values = std::move(values);
    rebuild();
}

void YevoChipInput::add(const QString& text) {
    yevo_chip_rules::Added added = yevo_chip_rules::add(m_values, text);
    if (added.clearField) {
        // Also runs for a tapped suggestion, so text left in the field goes then too. Blank input
        // leaves the field alone.
        m_field->clear();
    }
    if (added.values && m_onChanged) {
        // The handler may call setValues straight away, which rebuilds the chips while the tapped
        // one is still delivering its signal. Their deferred deletion keeps that chip, and the
        // text its lambda captured, alive until the call returns.
        m_onChanged(*added.values);
    }
}

void YevoChipInput::remove(const QString& value) {
    if (m_onChanged) {
        m_onChanged(yevo_chip_rules::remove(m_values, value));
    }
}

void YevoChipInput::rebuild() {
    // The cast holds because chipGrid gave this widget a QGridLayout; another kind of layout there
    // would break it.
    auto* grid = static_cast<QGridLayout*>(m_chips->layout());
    yevo_brand_layout::clear(grid);
    int index = 0;
    for (const QString& value : m_values) {
        // Only the close mark removes a value: the chip itself is a label.
        auto* cell = new QWidget(m_chips);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto* chip = new YevoBrandPill(value, std::nullopt, std::nullopt, false, cell);
        // Takes the label out of tapping and out of the focus order, so the keyboard goes from one
        // close button to the next.
        chip->setInteractive(false);
        chip->setFocusPolicy(Qt::NoFocus);
        row->addWidget(chip);
        auto* close = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Remove %1").arg(value), 30, 16, cell);
        // The value is captured by copy, since the loop's reference does not outlive rebuild().
        // Removing by text rather than by position needs no index that could go stale.
        connect(close, &TapControl::tapped, this, [this, value] { remove(value); });
        row->addWidget(close);
        // Fills row by row: the fifth value, index 4, lands in row 1, column 1.
        grid->addWidget(cell, index / kChipColumns, index % kChipColumns, Qt::AlignLeft);
        ++index;
    }
    // A hidden widget takes no spacing in the column, so an empty list leaves no blank band above
    // the field.
    m_chips->setVisible(!m_values.isEmpty());

    auto* suggestions = static_cast<QGridLayout*>(m_suggestionRow->layout());
    yevo_brand_layout::clear(suggestions);
    // Worked out from the current values on each rebuild, so a suggestion disappears once its
    // value is held and returns when that value is removed.
    const QStringList visible = yevo_chip_rules::visibleSuggestions(m_suggestions, m_values);
    index = 0;
    for (const QString& suggestion : visible) {
        auto* chip = new YevoBrandPill(suggestion, std::nullopt, yevo_brand_layout::readableAccent(), false, m_suggestionRow);
        chip->setSuggestion(true);
        // Replaces the bare label set by the pill's constructor, so that a screen reader announces
        // the action.
        chip->setAccessibleName(QStringLiteral("Add %1").arg(suggestion));
        connect(chip, &TapControl::tapped, this, [this, suggestion] { add(suggestion); });
        suggestions->addWidget(chip, index / kChipColumns, index % kChipColumns, Qt::AlignLeft);
        ++index;
    }
    m_suggestionRow->setVisible(!visible.isEmpty());
}
