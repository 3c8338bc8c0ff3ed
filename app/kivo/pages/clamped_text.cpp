// Clamped text: a widget showing the lines of painted_text::lines.
#include "kivo/pages/clamped_text.h"

#include "locale/text_direction.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Shows a text in a limited number of lines, in a widget whose height follows its width. Height
// queries, the size hint and painting all take their lines from linesAt, so what the layout
// measures is what gets painted. linesAt keeps the result for a single width, and forget drops it
// when the text or the direction changes. The line height is rounded up to whole pixels, so a
// height is that value times the number of lines.
int lineSpacing(const QFont& font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
}

}  // namespace

ClampedText::ClampedText(QString text, const TextStyle& style, QColor colour, int maxLines, QWidget* parent)
    : ClampedText(std::move(text), design::font(style), std::move(colour), maxLines, parent) {}

ClampedText::ClampedText(QString text, const QFont& font, QColor colour, int maxLines, QWidget* parent)
    : QWidget(parent),
      m_text(shown_text::clipped(text)),
      m_font(font),
      m_colour(std::move(colour)),
      m_maxLines(std::max(maxLines, 0)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(m_font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(m_text);
}

void ClampedText::setText(const QString& text) {
    // Laid out whole however many lines are shown: an outside text is cut to the shown length first.
    const QString shown = shown_text::clipped(text);
    if (shown == m_text) {
        return;
    }
    m_text = shown;
    setAccessibleName(m_text);
    // The kept lines are keyed by width alone; without this, a new text at the same width would
    // still show the old lines.
    forget();
    updateGeometry();
    update();
}

void ClampedText::setColour(const QColor& colour) {
    m_colour = colour;
    update();
}

void ClampedText::setNaturalWidthCap(int width) {
    m_naturalCap = std::max(24, width);
    updateGeometry();
}

void ClampedText::forget() {
    // No widget is -1 wide, so the next linesAt lays the text out again at whatever width it is
    // asked for.
    m_cachedWidth = -1;
    m_cachedLines.clear();
}

QStringList ClampedText::linesAt(int width) const {
    if (width != m_cachedWidth) {
        m_cachedLines = painted_text::lines(m_font, m_text, width, m_maxLines, layoutDirection());
        m_cachedWidth = width;
    }
    return m_cachedLines;
}

int ClampedText::heightForWidth(int width) const {
    return static_cast<int>(linesAt(width).size()) * lineSpacing(m_font);
}

QSize ClampedText::sizeHint() const {
    // Rounded up with 2 pixels to spare: an advance of 100.3 asks for 103. A text wider than the
    // cap asks for the cap and for the height of its lines there.
    const int natural = static_cast<int>(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text))) + 2;
    const int width = std::min(natural, m_naturalCap);
    return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const {
    return {24, m_text.isEmpty() ? 0 : lineSpacing(m_font)};
}

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    const int spacing = lineSpacing(m_font);
    int y = 0;
    for (const QString& line : linesAt(width())) {
        painted_text::drawAtStart(painter, QRectF(0, y, width(), spacing), Qt::AlignVCenter, line,
                                  layoutDirection());
        y += spacing;
    }
}

void ClampedText::changeEvent(QEvent* event) {
    // linesAt hands the direction to the line breaking, so lines kept from the other direction no
    // longer hold.
    if (event->type() == QEvent::LayoutDirectionChange) {
        forget();
        update();
    }
    QWidget::changeEvent(event);
}
