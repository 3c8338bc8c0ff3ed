/*
 * Paints the pill and the swatch of the brand inputs and supplies the grid that holds such chips.
 * Both controls keep their own colours and read the rest from the current palette at paint time,
 * so a repaint is enough to pick up a new theme. The pill's size and its painting rest on the same
 * font and the same fixed widths, so they must be changed together. The grid helpers go in pairs:
 * one builds the grid, the other empties it before new chips are put in.
 */
#include "components/media/yevo_brand_chips.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include "models/social/yevo_brand_colors.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont brandPillFont() { return page_text::font(page_text::Role::strong); }

}  // namespace

YevoBrandPill::YevoBrandPill(const QString& label, std::optional<QColor> fill, std::optional<QColor> labelColor,
                             bool closeMark, QWidget* parent)
    : TapControl(parent), m_label(label), m_fill(std::move(fill)), m_labelColor(std::move(labelColor)),
      m_closeMark(closeMark) {
    setAccessibleName(label);
    // Half the height of the painted box, 34 less 1 pixel at the top and bottom, so the ring
    // follows the rounded ends.
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void YevoBrandPill::setSuggestion(bool suggestion) {
    m_suggestion = suggestion;
    update();
}

QSize YevoBrandPill::sizeHint() const {
    const QFontMetrics metrics(brandPillFont());
    // A label 50 wide with a plus sign gives 50 + 28 + 18 = 96. The 28 covers the 1 pixel inset
    // and 12 pixels of padding at each side, with 2 to spare.
    const int marks = (m_closeMark ? 20 : 0) + (m_suggestion ? 18 : 0);
    return {metrics.horizontalAdvance(m_label) + 28 + marks, 34};
}

void YevoBrandPill::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    // The inset leaves room for the outline, half of whose width falls outside the path.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The theme's foreground, made readable on a filled chip at 4.5:1 (a mid-tone fill would hide it).
    const QColor text =
        m_labelColor.value_or(m_fill ? page_text::readable(palette.textPrimary, *m_fill) : palette.textPrimary);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    if (m_fill) {
        painter.fillPath(path, *m_fill);
    } else if (!m_suggestion) {
        painter.fillPath(path, palette.surfaceInset);
    }
    // A plain filled pill has no outline, an unfilled one gets the hairline, and a suggestion gets
    // an outline whether filled or not.
    if (!m_fill || m_suggestion) {
        painter.setPen(QPen(m_suggestion ? text : palette.hairline, 1.2));
        painter.drawPath(path);
    }
    double x = box.left() + 12;
    if (m_suggestion) {
        app_icons::paint(painter, QRectF(x, box.center().y() - 8, 16, 16), u"add", text);
        x += 18;
    }
    painter.setFont(brandPillFont());
    painter.setPen(text);
    // The close mark starts 26 pixels from the right edge, so stopping at 30 keeps 4 pixels
    // between it and the label.
    const double textRight = box.right() - (m_closeMark ? 30 : 12);
    painter.drawText(QRectF(x, box.top(), textRight - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
    if (m_closeMark) {
        app_icons::paint(painter, QRectF(box.right() - 26, box.center().y() - 8, 16, 16), u"close", text);
    }
}

YevoBrandSwatch::YevoBrandSwatch(QColor color, int diameter, QWidget* parent)
    : TapControl(parent), m_color(std::move(color)), m_diameter(diameter) {
    setFixedSize(diameter, diameter);
    setFocusRingRadius(diameter / 2.0);
}

void YevoBrandSwatch::setColor(QColor color) {
    m_color = std::move(color);
    update();
}

void YevoBrandSwatch::paintContent(QPainter& painter) {
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setBrush(m_color);
    painter.setPen(QPen(design::palette().outlineStrong, 1));
    painter.drawEllipse(box);
}

namespace yevo_brand_layout {

QGridLayout* chipGrid(QWidget* owner, int columns) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Chips use columns 0 to `columns` - 1; the empty column after them takes the spare width.
    // With 3 columns that is column 3.
    grid->setColumnStretch(columns, 1);
    return grid;
}

void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once because deleteLater keeps the widget until the event loop runs, and
            // it would otherwise still show beside its replacement. The delay matters when a tap
            // on a chip is what led to the clearing.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete its widget.
        delete item;
    }
}

QColor readableAccent() {
    return page_text::readable(QColor::fromRgba(yevo_brand::kAccent), design::palette().surfaceCard);
}

}  // namespace yevo_brand_layout
