// The fitting label: a QLabel that cuts its own text and holds its glyphs.
#include "ui/controls/fitting_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

FittingLabel::FittingLabel(QWidget* parent) : FittingLabel(QString(), parent) {}

FittingLabel::FittingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QSize FittingLabel::sizeHint() const {
    return withInkRoom(QLabel::sizeHint());
}

QSize FittingLabel::minimumSizeHint() const {
    return withInkRoom(QLabel::minimumSizeHint());
}

int FittingLabel::heightForWidth(int width) const {
    const int height = QLabel::heightForWidth(width);
    return height < 0 ? height : height + inkRoom().height();
}

void FittingLabel::followColour(std::function<QColor()> colour) {
    m_colour = std::move(colour);
    m_given.clear();
    takeFollowedColour();
}

void FittingLabel::takeFollowedColour() {
    if (!m_colour) {
        return;
    }
    const QColor shown = palette().color(QPalette::WindowText);
    if (!m_given.empty() && std::find(m_given.cbegin(), m_given.cend(), shown) == m_given.cend()) {
        m_colour = nullptr;  // given a colour of its own since
        return;
    }
    const QColor wanted = m_colour();
    if (shown == wanted && !m_given.empty()) {
        return;
    }
    if (std::find(m_given.cbegin(), m_given.cend(), wanted) == m_given.cend()) {
        m_given.push_back(wanted);
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, wanted);
    colours.setColor(QPalette::Text, wanted);
    setPalette(colours);
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    takeFollowedColour();
    const QString full = text();
    if (full.isEmpty() || drawnByQt()) {
        QLabel::paintEvent(event);
        return;
    }
    // The room for the glyphs is taken only out of what the label has beyond its lines' own height: a
    // label held shorter than it asks keeps its lines where QLabel would draw them.
    const painted_text::Overhang ink = inkRoom();
    const int spare =
        std::max(0, height() - (wordWrap() ? QLabel::heightForWidth(width()) : QLabel::sizeHint().height()));
    const int above = std::min(ink.above, spare);
    const int below = std::min(ink.below, spare - above);
    const QRect box = contentsRect()
                          .marginsRemoved(QMargins(margin(), margin(), margin(), margin()))
                          .adjusted(0, above, 0, -below);
    const QString shown = shownText(full, box);
    if (shown == full && above == 0 && below == 0) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel draws a plain text: aligned in the text's own direction, in the style's colours.
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::LayoutDirection direction = full.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), shown, foregroundRole());
}

// A text QLabel draws itself: a selectable one (by its own text control, with the selection), rich text
// or an indented one.
bool FittingLabel::drawnByQt() const {
    const bool selectable =
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) != 0;
    return textFormat() != Qt::PlainText || indent() > 0 || selectable;
}

// The room above the first line and below the last that the glyphs need. QLabel centres what it draws
// itself, so such a text asks for the larger on both sides; a rich text is left to Qt.
painted_text::Overhang FittingLabel::inkRoom() const {
    if (textFormat() != Qt::PlainText) {
        return {};
    }
    if (m_inkFor.text != text() || m_inkFor.font != font()) {
        m_inkFor = {text(), font()};
        m_ink = painted_text::overhang(font(), text());
    }
    if (drawnByQt()) {
        const int side = std::max(m_ink.above, m_ink.below);
        return {side, side};
    }
    return m_ink;
}

QSize FittingLabel::withInkRoom(QSize size) const {
    if (size.isValid() && !text().isEmpty()) {
        size.rheight() += inkRoom().height();
    }
    return size;
}

// The text as it can be shown in `box`: whole when it fits.
QString FittingLabel::shownText(const QString& full, const QRect& box) const {
    const QFontMetricsF metrics(font());
    if (wordWrap()) {
        const Key key{full, box.size(), font().key()};
        if (key != m_wrappedFor) {
            // Every line when the label is as tall as its text asks, else those its height holds.
            const int room = heightForWidth(width()) <= height()
                                 ? 0
                                 : std::max(1, static_cast<int>((box.height() + metrics.leading()) /
                                                                metrics.lineSpacing()));
            m_wrapped = painted_text::lines(font(), full, box.width(), room, layoutDirection()).join(u'\n');
            m_wrappedFor = key;
        }
        return m_wrapped;
    }
    QStringList lines = full.split(u'\n');
    bool cut = false;
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > box.width() + 0.5) {
            line = painted_text::elided(font(), line, box.width());
            cut = true;
        }
    }
    return cut ? lines.join(u'\n') : full;
}
