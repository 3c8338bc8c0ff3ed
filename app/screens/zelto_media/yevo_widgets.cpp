// The yevo pages' shared pieces.
#include "screens/zelto_media/yevo_widgets.h"

#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/zelto_media/media_hub_kit.h"
#include "screens/zelto_media/media_hub_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace yevo_widgets {

// Builds the form inputs, rows and cards the yevo pages share, and paints the small custom widgets
// used in them. The free functions assemble ready-made controls and return a widget owned through
// its Qt parent. The painted widgets keep little state: a setter stores it and asks for a repaint,
// and paintEvent reads the palette afresh, so a repaint picks up the current theme. Size and
// visibility drive the rest: the flow row wraps its items on resize, the modal layer follows its
// window through an event filter, and the progress bar runs its animation only while it is
// visible.
QWidget* field(const QString& label, const QString& text, int lines, std::function<void(const QString&)> onChanged,
               QWidget* parent) {
    // Only the one-line branch uses this translated text; the multi-line branch hands the label to
    // the editor_form helpers as it came.
    const QString shown = DesignContext::instance().copy(label);
    if (lines <= 1) {
        auto* input = new GlassTextField(shown, QString(), 1.0, parent);
        // The text is set before the signal is connected, so filling in the starting value does
        // not call onChanged.
        input->setText(text);
        input->lineEdit()->setAccessibleName(shown);
        QObject::connect(input->lineEdit(), &QLineEdit::textChanged, input,
                         [onChanged = std::move(onChanged)](const QString& now) { onChanged(now); });
        return input;
    }
    QPlainTextEdit* notes = editor_form::notesEdit(label, text, lines, nullptr);
    // Framed like the one-line field: the theme's fill and borders at an 18 radius.
    notes->setStyleSheet(QStringLiteral("QPlainTextEdit { border-radius: 18px; }"));
    // This signal carries no text, so the handler reads the whole content back from the editor on
    // each change.
    QObject::connect(notes, &QPlainTextEdit::textChanged, notes,
                     [notes, onChanged = std::move(onChanged)] { onChanged(notes->toPlainText()); });
    // The caller receives the labelled wrapper, not the editor itself.
    return editor_form::labelled(label, notes, parent);
}

// Only the visible half of each item is translated. The value half stays as given, so the
// selection and onChanged work with the same values in every language.
GlassDropdownField* dropdown(const QString& label, const QList<QPair<QString, QString>>& items, const QString& value,
                             std::function<void(const QString&)> onChanged, QWidget* parent) {
    QList<QPair<QString, QString>> shown;
    for (const auto& [english, itemValue] : items) {
        shown.append({DesignContext::instance().copy(english), itemValue});
    }
    return editor_form::choice(label, shown, value, std::move(onChanged), parent);
}

QWidget* pillRow(const QStringList& texts, QWidget* parent) {
    auto* row = new YevoFlowRow(parent);
    for (const QString& text : texts) {
        row->addWidget(new InfoPill(text, row));
    }
    return row;
}

QWidget* pair(QWidget* first, QWidget* second, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    first->setParent(row);
    second->setParent(row);
    // Equal stretch splits what is left after the gap: a row 412 wide gives each widget 200 if
    // their minimum sizes allow it. Top alignment keeps the shorter one level with the top of the
    // taller.
    layout->addWidget(first, 1, Qt::AlignTop);
    layout->addWidget(second, 1, Qt::AlignTop);
    return row;
}

QWidget* formatGuideCard(QWidget* parent) {
    auto* card = SectionCard::panel(parent, 10, 24);
    card->setObjectName(QStringLiteral("yevo-format-guide"));
    const auto copy = [](const char* english) { return DesignContext::instance().copy(QString::fromUtf8(english)); };
    card->addWidget(page_text::label(copy("Current Instagram and Facebook Formats"), page_text::Role::heading, card, true));
    card->addWidget(page_text::label(
        copy("YEVO follows current social layout guidance so agents know which format fits best before publishing."),
        page_text::Role::secondary, card, true));
    // Each entry is a heading and its advice, both used as translation keys. The loop below builds
    // one row per entry, so a new format needs only a new pair here.
    const char* lines[][2] = {
        {"Instagram feed posts", "Best at 1:1 or 4:5. YEVO post visuals are square-first."},
        {"Instagram stories and reels",
         "Best at 9:16. YEVO now generates vertical-first visuals and video ideas for these formats."},
        {"Facebook feed posts", "1:1 and 4:5 are the safest choices for modern mobile feed delivery."},
        {"Facebook stories and short video", "9:16 performs best for story and vertical video placements."},
    };
    for (const auto& line : lines) {
        auto* row = new QWidget(card);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        // Aligned to the top so the check mark stays beside the heading when the advice wraps onto
        // several lines.
        layout->addWidget(new YevoGlyph(QStringLiteral("check_circle"), 18, row), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(copy(line[0]), page_text::Role::strong, row, true));
        texts->addWidget(page_text::label(copy(line[1]), page_text::Role::secondary, row, true));
        layout->addLayout(texts, 1);
        card->addWidget(row);
    }
    return card;
}

// The owner has to install this filter on the widget to be watched, and m_follow must hold a
// callable. The base call returns false, so the watched widget still handles the event itself. A
// change of layout direction also counts, since a child placed at one edge may have to move to the
// other.
bool ResizeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutDirectionChange) {
        m_follow();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace yevo_widgets

YevoImageGenCard::YevoImageGenCard(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void YevoImageGenCard::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void YevoImageGenCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    // Inset by half of the wider 1.5 pen, so the highlighted border is not cut off at the widget's
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setPen(m_highlighted ? QPen(QColor::fromRgba(media_hub::kImageTone), 1.5) : QPen(palette.hairline, 1));
    p.setBrush(palette.surfaceCard);
    p.drawRoundedRect(box, 24, 24);
}

YevoProgressBar::YevoProgressBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Progress")));
}

void YevoProgressBar::setValue(double value) {
    // Out-of-range input is held at the ends: 1.2 becomes 1.0. The spoken percentage is rounded,
    // so 0.426 reads as 43%.
    m_value = std::clamp(value, 0.0, 1.0);
    setAccessibleDescription(QStringLiteral("%1%").arg(std::lround(m_value * 100)));
    update();
}

void YevoProgressBar::setIndeterminate(bool on) {
    if (on == m_indeterminate) {
        return;
    }
    m_indeterminate = on;
    // The animation and its connections are made on the first switch to indeterminate and then
    // kept. Later switches only start or stop it, so the handlers are never connected twice.
    if (on && m_sweep == nullptr) {
        m_sweep = new QVariantAnimation(this);
        m_sweep->setStartValue(0.0);
        m_sweep->setEndValue(1.0);
        m_sweep->setDuration(1400);
        m_sweep->setLoopCount(-1);
        connect(m_sweep, &QVariantAnimation::valueChanged, this, [this] { update(); });
        // A design change can turn animations off or on, so the sweep is reconsidered each time.
        connect(&DesignContext::instance(), &DesignContext::changed, this, &YevoProgressBar::follow);
    }
    // No percentage is announced while progress is unknown; switching back restores the one for
    // the stored value.
    setAccessibleDescription(on ? QString() : QStringLiteral("%1%").arg(std::lround(m_value * 100)));
    follow();
    // follow() may leave the animation stopped, so the change of mode needs its own repaint.
    update();
}

bool YevoProgressBar::sweeping() const {
    return m_sweep != nullptr && m_sweep->state() == QAbstractAnimation::Running;
}

// The one place that starts or stops the sweep, called whenever one of its three conditions may
// have changed. Comparing with sweeping() first keeps a running sweep from being restarted. Before
// the first indeterminate use there is no animation and nothing to do.
void YevoProgressBar::follow() {
    if (m_sweep == nullptr) {
        return;
    }
    const bool run = m_indeterminate && isVisible() && !DesignContext::instance().animationsDisabled();
    if (run && !sweeping()) {
        m_sweep->start();
    } else if (!run && sweeping()) {
        m_sweep->stop();
    }
}

void YevoProgressBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt has updated isVisible() before it delivers this event, so follow() sees the new state;
    // hideEvent relies on the same order.
    follow();
}

void YevoProgressBar::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    follow();
}

void YevoProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF track = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(palette.surfaceInset);
    p.drawRoundedRect(track, 4, 4);
    QRectF filled = track;
    if (m_indeterminate) {
        // A third of the track, sweeping from the start edge to the end (held at the start when still).
        const double t = sweeping() ? m_sweep->currentValue().toDouble() : 0.0;
        const double w = track.width() * 0.3;
        // The piece starts just outside one end and leaves past the other. On a 200-wide track it
        // is 60 wide, with its left edge at -60 for t = 0, 70 for t = 0.5 and 200 for t = 1.
        filled = QRectF(-w + (track.width() + w) * t, track.top(), w, track.height());
        // Without this a still bar would use t = 0 and sit wholly outside the track, showing
        // nothing.
        if (!sweeping()) {
            filled.moveLeft(0);
        }
        // Mirrors the piece about the track's middle: on a 200-wide track a still piece from 0 to
        // 60 moves to 140 to 200.
        if (layoutDirection() == Qt::RightToLeft) {
            filled.moveRight(track.right() - filled.left());
        }
        // Cuts off the part beyond the track before drawing, so the rounded ends are drawn on the
        // visible piece as it enters and leaves.
        filled = filled.intersected(track);
    } else {
        filled.setWidth(track.width() * m_value);
        // The filled part keeps its width and is anchored to the right edge, where reading starts.
        if (layoutDirection() == Qt::RightToLeft) {
            filled.moveRight(track.right());
        }
    }
    p.setBrush(QColor::fromRgba(media_hub::kAccent));
    p.drawRoundedRect(filled, 4, 4);
}

YevoFlowRow::YevoFlowRow(QWidget* parent, int spacing) : QWidget(parent), m_spacing(spacing) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The row keeps a plain pointer and has no way to remove an item, so an added widget should live
// as long as the row. The explicit show() is needed because Qt leaves a child added to a visible
// parent hidden.
void YevoFlowRow::addWidget(QWidget* widget) {
    widget->setParent(this);
    widget->show();
    m_items.append(widget);
    updateGeometry();
}

// One pass serves both measuring and placing, so the reported height and the real layout cannot
// disagree. With width 200, spacing 8 and items 90, 90 and 60 wide, all 30 high, the first two end
// at 188; the third would start at 196 and overflow, so it goes to y = 38 and the result is 68. No
// items give 0.
int YevoFlowRow::arrange(int width, bool apply) const {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget* item : m_items) {
        // Tests for items hidden on purpose, not for isVisible(), which would be false for all of
        // them while the row itself is not yet shown.
        if (item->isHidden()) {
            continue;
        }
        // An item wider than the row is narrowed to fit it; the floor of 1 keeps the bound
        // positive when the row has no width.
        const QSize size = item->sizeHint().boundedTo(QSize(std::max(1, width), 10000));
        // The x > 0 test keeps the first item of a line where it is, so an item as wide as the row
        // does not leave an empty line above it.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        if (apply) {
            // Lines are filled from the start edge: in a right-to-left row 200 wide, a first item
            // of 90 gets left = 110.
            const int left = rtl ? width - x - size.width() : x;
            item->setGeometry(left, y, size.width(), size.height());
        }
        x += size.width() + m_spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight;
}

int YevoFlowRow::heightForWidth(int width) const {
    return arrange(width, false);
}

QSize YevoFlowRow::sizeHint() const {
    int width = 0;
    for (QWidget* item : m_items) {
        width += item->sizeHint().width() + m_spacing;
    }
    // The preferred width is that of a single line, capped at 560, and the height is measured for
    // that same width. Items of 90, 90 and 60 give 264 with spacing 8, since each item counts its
    // gap, the last one too.
    const int shown = std::min(width, 560);
    return {shown, arrange(std::max(shown, 1), false)};
}

// A zero minimum lets a parent layout make the row narrower than its items, which then wrap.
QSize YevoFlowRow::minimumSizeHint() const {
    return {0, 0};
}

void YevoFlowRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int height = arrange(width(), true);
    // Wrapping changes the needed height, and the new minimum asks the parent layout for it. That
    // can bring another resize, and the comparison ends the exchange once the height fits.
    if (height != this->height()) {
        setMinimumHeight(height);
    }
}

// The layer becomes a child of the window that holds `over`, so it covers the whole window and is
// deleted with it. The content is reparented to the layer and shares its lifetime.
YevoModalLayer::YevoModalLayer(QWidget* over, QWidget* content, double opacity, const QString& label)
    : QWidget(over->window()), m_opacity(opacity) {
    setObjectName(QStringLiteral("yevo-modal-layer"));
    setAccessibleName(label);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    content->setParent(this);
    layout->addWidget(content, 1);
    setGeometry(parentWidget()->rect());
    // The layer is in no layout of the window, so it learns of size changes by watching the
    // window's events.
    parentWidget()->installEventFilter(this);
    // Raised above its siblings before it is shown; focus then moves to the content so that typing
    // does not go on into the page below.
    raise();
    show();
    content->setFocus();
}

bool YevoModalLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void YevoModalLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The opacity is scaled to an alpha of 0 to 255: 0.5 gives 127.5, which rounds to 128.
    p.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(std::lround(255 * m_opacity))));
}

void YevoModalLayer::mousePressEvent(QMouseEvent* event) {
    // Accepting the press stops Qt from passing it on to the window. A press that the content
    // leaves unaccepted travels up to here as well and counts as a tap on the barrier.
    event->accept();
    if (m_onBarrierTap) {
        m_onBarrierTap();
    }
}

YevoIconTile::YevoIconTile(const QString& icon, int tileSize, int iconSize, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_iconSize(iconSize) {
    setFixedSize(tileSize, tileSize);
}

void YevoIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Centres the icon at its exact size: a 40 tile with a 20 icon has a box of 39, so 9.5 is
    // taken from each side.
    const double inset = (box.width() - m_iconSize) / 2.0;
    if (m_tone) {
        QColor fill = QColor::fromRgba(*m_tone);
        fill.setAlphaF(0.16);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
        // The tint is mostly see-through, so the icon's contrast is worked out against the card
        // surface behind the tile. The plain tile below compares with its own inset fill instead.
        app_icons::paint(p, box.adjusted(inset, inset, -inset, -inset), m_icon,
                         page_text::readable(QColor::fromRgba(*m_tone), palette.surfaceCard, 3.0));
        return;
    }
    p.setPen(QPen(palette.hairline, 1));
    p.setBrush(palette.surfaceInset);
    p.drawRoundedRect(box, 10, 10);
    const QColor accent = page_text::readable(QColor::fromRgba(media_hub::kAccent), palette.surfaceInset, 3.0);
    app_icons::paint(p, box.adjusted(inset, inset, -inset, -inset), m_icon, accent);
}

// There is no way back to the plain look: once a tone is set, later calls can only replace it.
void YevoIconTile::setTone(QRgb tone) {
    m_tone = tone;
    update();
}

YevoGlyph::YevoGlyph(const QString& icon, int side, QWidget* parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(side, side);
}

void YevoGlyph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The contrast is worked out against the card surface, whatever the glyph really lies on, so
    // it suits icons placed on cards, such as the rows of the format guide.
    app_icons::paint(p, QRectF(rect()), m_icon,
                     page_text::readable(QColor::fromRgba(media_hub::kAccent), design::palette().surfaceCard, 3.0));
}
