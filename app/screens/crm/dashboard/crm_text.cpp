// Clamped text: lines broken by Qt's text layout, the last allowed one elided.
#include "screens/crm/dashboard/crm_text.h"

#include "locale/text_direction.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// At least one line is enforced, because linesAt compares its count with m_maxLines - 1: with 0
// that would be -1, never reached, and the text would run on unclamped. The accessible name keeps
// the full text, even where the painted one is elided.
CrmClampedText::CrmClampedText(QString text, const TextStyle& style, QColor color, int maxLines,
                               QWidget* parent)
    : QWidget(parent),
      m_text(std::move(text)),
      m_font(design::font(style)),
      m_color(std::move(color)),
      m_maxLines(std::max(maxLines, 1)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(m_font);
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(m_text);
    setToolTip(QString());
}

// Both the height and the painting use these lines, so they agree on the breaks. The result has at
// least one entry, as empty text gives one empty line.
QStringList CrmClampedText::linesAt(int width) const {
    const QFontMetricsF metrics(m_font);
    const double available = std::max(width, 1);
    QStringList lines;
    if (m_maxLines == 1 || m_text.isEmpty()) {
        lines << metrics.elidedText(QString(m_text).replace(u'\n', u' '), Qt::ElideRight, available);
        return lines;
    }
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The line's extent is known only once its width is set, so this must precede textLength.
        line.setLineWidth(available);
        // The last allowed line takes all the remaining text and elides it. With two lines
        // allowed, this happens when one is already stored.
        if (lines.size() == m_maxLines - 1) {
            const QString rest = m_text.mid(line.textStart()).replace(u'\n', u' ');
            lines << metrics.elidedText(rest, Qt::ElideRight, available);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int CrmClampedText::heightForWidth(int width) const {
    const QFontMetricsF metrics(m_font);
    const auto count = static_cast<double>(std::max<qsizetype>(linesAt(width).size(), 1));
    // Rounding up once for the whole block suits the fractional steps in paintEvent: three lines
    // of 16.4 need 49.2, so 50.
    return static_cast<int>(std::ceil(count * metrics.lineSpacing()));
}

QSize CrmClampedText::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    const int natural = static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))) + 2;
    // Long text is capped at 420 and gets the height of its wrapped lines: an advance of 600 gives
    // 602, so a width of 420.
    const int width = std::min(natural, 420);
    return {width, heightForWidth(width)};
}

QSize CrmClampedText::minimumSizeHint() const {
    const QFontMetricsF metrics(m_font);
    return {24, static_cast<int>(std::ceil(metrics.lineSpacing()))};
}

void CrmClampedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const QFontMetricsF metrics(m_font);
    const Qt::LayoutDirection interface = layoutDirection();
    QTextOption option(text_direction::startEdge(interface) | Qt::AlignVCenter);
    // The direction is derived from the whole text, so its lines share one, while the alignment
    // follows the interface.
    option.setTextDirection(text_direction::paragraph(m_text, interface));
    // The lines are already broken to this width; wrapping again could push words out of the
    // one-line rectangle.
    option.setWrapMode(QTextOption::NoWrap);
    double y = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRectF(0, y, width(), metrics.lineSpacing()), line, option);
        y += metrics.lineSpacing();
    }
}
