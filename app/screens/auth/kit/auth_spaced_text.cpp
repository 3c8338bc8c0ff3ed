// A plain wrapping text set at its type's line height.
#include "screens/auth/kit/auth_spaced_text.h"

#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Wraps one text to the widget's width, reports the height that takes and paints the lines at the
// same spacing. Measuring and painting both get their breaks from linesAt and their step from
// lineBox, so a change to either reaches both. The text is stored before setStyle runs, because
// setStyle measures the overhang from it.
AuthSpacedText::AuthSpacedText(QString text, const TextStyle& style, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)) {
    setObjectName(objectName);
    setStyle(style);
    // As tall as its lines: a taller cell leaves the room below them.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(m_text);
}

void AuthSpacedText::setStyle(const TextStyle& style) {
    m_font = design::font(style);
    m_colour = style.color;
    m_height = style.height;
    m_overhang = painted_text::overhang(m_font, m_text);
    setFont(m_font);
    // A new font changes the wrapped height as well as the look, so the layout is told along with
    // the painter.
    updateGeometry();
    update();
}

double AuthSpacedText::lineBox() const {
    // pixelSize is -1 for a font sized in points; the point size is used then.
    const double size = m_font.pixelSize() > 0 ? m_font.pixelSize() : m_font.pointSizeF();
    return size * m_height;
}

QStringList AuthSpacedText::linesAt(int width) const {
    return painted_text::lines(m_font, m_text, width, 0, layoutDirection());
}

int AuthSpacedText::heightForWidth(int width) const {
    const auto count = linesAt(width).size();
    // Rounded up so the last line keeps its full box: 3 lines of 14 px at 1.35 need 56.7, so 57
    // plus the overhang.
    return count == 0 ? 0 : static_cast<int>(std::ceil(count * lineBox())) + m_overhang.height();
}

QSize AuthSpacedText::sizeHint() const {
    const int natural =
        std::min(420, static_cast<int>(std::ceil(QFontMetricsF(m_font).horizontalAdvance(m_text))) + 2);
    return {natural, heightForWidth(natural)};
}

QSize AuthSpacedText::minimumSizeHint() const {
    // One line: the height at the given width comes from heightForWidth.
    return {24, m_text.isEmpty() ? 0 : static_cast<int>(std::ceil(lineBox())) + m_overhang.height()};
}

void AuthSpacedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    const double box = lineBox();
    double y = m_overhang.above;
    for (const QString& line : linesAt(width())) {
        painted_text::drawAtStart(painter, QRectF(0, y, width(), box), Qt::AlignVCenter, line, layoutDirection());
        y += box;
    }
}
