/*
 * Shows a text cut at a limit, with a link at its end that expands or cuts it again. One
 * QTextLayout pass, layOut, serves measuring, painting and finding the link's box, so the three
 * agree for a given width. The link's words are painted with the text, while a transparent child
 * control lies over them and takes the taps. A tap flips the expanded flag, and refresh then
 * updates the names, the size hints, the control's place and the painting.
 */
#include "screens/deal_wizard/read_more_text.h"

#include "locale/text_direction.h"
#include "ui/controls/tap_control.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The link's words: the text layout paints them; this control gives them the hover tint, the focus
// ring, the keyboard and the button role.
class InlineLink final : public TapControl {
public:
    explicit InlineLink(QWidget* parent) : TapControl(parent, 1.0) {
        setCursor(Qt::PointingHandCursor);
        setFocusRingRadius(4);
    }

protected:
    void paintContent(QPainter&) override {}
};

// The link as laid out: its leading blank may break the line, its own words stay together.
QString unbroken(const QString& link) {
    // An unset link stays empty, which layOut takes as no link.
    if (link.isEmpty()) {
        return link;
    }
    QString out = link;
    // Starts at 1 to keep the leading blank breakable. Each blank is swapped one for one, so the
    // length stays that of linkText(), which paintEvent relies on for its colour range.
    for (qsizetype i = 1; i < out.size(); ++i) {
        if (out[i] == QLatin1Char(' ')) {
            out[i] = QChar(0x00A0);
        }
    }
    return out;
}

}  // namespace

ReadMoreText::ReadMoreText(QString text, int limit, Style style, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_limit(limit), m_style(std::move(style)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(m_style.font);
    auto* link = new InlineLink(this);
    link->setObjectName(QStringLiteral("read_more_link"));
    connect(link, &TapControl::tapped, this, &ReadMoreText::toggle);
    // Must be set before refresh(), which uses m_link unchecked.
    m_link = link;
    refresh();
}

QString ReadMoreText::shownText() const {
    // Sizes count UTF-16 units. With a limit of 100, a text of 100 is shown whole and one of 101
    // is cut to its first 100.
    return m_text.size() <= m_limit || m_expanded ? m_text : m_text.left(m_limit);
}

QString ReadMoreText::linkText() const {
    if (m_text.size() <= m_limit) {
        return {};
    }
    return m_expanded ? m_style.less : m_style.more;
}

TapControl* ReadMoreText::link() const {
    return m_link;
}

void ReadMoreText::toggle() {
    if (m_text.size() <= m_limit) {
        return;
    }
    m_expanded = !m_expanded;
    refresh();
}

void ReadMoreText::refresh() {
    setAccessibleName(shownText());
    const QString link = linkText().trimmed();
    m_link->setAccessibleName(link);
    m_link->setVisible(!link.isEmpty());
    m_link->setInteractive(!link.isEmpty());
    // The height for the same width changes with the text, so the parent layout has to ask again.
    updateGeometry();
    placeLink();
    update();
}

void ReadMoreText::layOut(QTextLayout& layout, int width, QRectF* linkBox) const {
    const QString shown = shownText();
    const QString link = unbroken(linkText());
    layout.setText(shown + link);
    layout.setFont(m_style.font);
    QTextOption option(text_direction::startEdge(layoutDirection()));
    // The direction is worked out from the shown text without the link's words.
    option.setTextDirection(text_direction::paragraph(shown, layoutDirection()));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Keeps the line width positive while the widget has no width yet.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    if (linkBox == nullptr) {
        return;
    }
    *linkBox = QRectF();
    if (link.isEmpty()) {
        return;
    }
    // The words after the link's leading blank, on the line where they start.
    const int start = static_cast<int>(shown.size()) + 1;
    // Exclusive end. With 100 characters shown and " ...read more" (13), start is 101 and end is
    // 113.
    const int end = static_cast<int>(shown.size() + link.size());
    const QTextLine line = layout.lineForTextPosition(start);
    if (!line.isValid()) {
        return;
    }
    const int lineEnd = line.textStart() + line.textLength();
    const double from = line.cursorToX(start);
    // If the link was broken even inside its words, the box covers just the part on its first
    // line.
    const double to = line.cursorToX(std::min(end, lineEnd));
    *linkBox = QRectF(std::min(from, to), line.y(), std::abs(to - from), line.height());
}

int ReadMoreText::heightForWidth(int width) const {
    QTextLayout layout;
    layOut(layout, width, nullptr);
    // Rounded up so a fractional height doesn't cut the last line.
    return static_cast<int>(std::ceil(layout.boundingRect().height()));
}

QSize ReadMoreText::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 400;
    return {width, heightForWidth(width)};
}

QSize ReadMoreText::minimumSizeHint() const {
    return {80, QFontMetrics(m_style.font).height()};
}

void ReadMoreText::placeLink() {
    QTextLayout layout;
    QRectF box;
    layOut(layout, width(), &box);
    // No link or no width: the control shrinks to nothing instead of keeping its former place.
    if (box.isEmpty()) {
        m_link->setGeometry(QRect());
        return;
    }
    // Two pixels wider on each side, then rounded outwards: 10.4 to 60.6 becomes 8 to 63.
    m_link->setGeometry(box.adjusted(-2, 0, 2, 0).toAlignedRect());
}

void ReadMoreText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLink();
}

void ReadMoreText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Alignment and paragraph direction depend on it, and the link can move without any resize.
    if (event->type() == QEvent::LayoutDirectionChange) {
        updateGeometry();
        placeLink();
    }
}

void ReadMoreText::paintEvent(QPaintEvent*) {
    QTextLayout layout;
    layOut(layout, width(), nullptr);
    QPainter painter(this);
    // Either colour function may be empty; the palette's colour then stands in.
    painter.setPen(m_style.textColour ? m_style.textColour() : palette().color(QPalette::WindowText));
    QList<QTextLayout::FormatRange> formats;
    const QString link = linkText();
    if (!link.isEmpty()) {
        QTextLayout::FormatRange range;
        range.start = static_cast<int>(shownText().size());
        range.length = static_cast<int>(link.size());
        range.format.setForeground(m_style.linkColour ? m_style.linkColour() : palette().color(QPalette::Link));
        formats.append(range);
    }
    layout.draw(&painter, QPointF(0, 0), formats);
}
