/*
 * Draws and lays out the page frame and the controls that the studio's pages are built from.
 * Controls translate the title, label and hint texts they are given through shown() and read
 * palette colours as they paint; text colours and the card's icon pass through text_contrast so
 * they stay readable on their tints. A control's state change goes through a setter that also
 * brings its accessible name or description up to date where the text or state is spoken. In the
 * scaffold the measured header height goes to a shared dashboard value, and an observer of that
 * value resizes the spacer at the head of the scrolling column. A refresh runs as a coroutine that
 * may outlive the page, so it holds the page by a guarded pointer.
 */
#include "screens/zelto_media/v2/yevo_v2_ui.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/slide_in.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zelto_media/media_hub_state.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/measure_size.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <QVariantAnimation>

namespace {

// kAccent is read with its alpha in the top byte; a value written without that byte would come out
// fully transparent.
QColor accent() {
    return QColor::fromRgba(yevo_v2_kit::kAccent);
}

// A size of zero or less keeps the theme's own labelLarge size. Measuring and painting must ask
// for the same size here, or sizeHint() and paintEvent() of a control disagree about the width of
// its text.
QFont boldFont(double size) {
    TextStyle style = design::theme().text.labelLarge;
    style.weight = 700;
    if (size > 0) {
        style.size = size;
    }
    return design::font(style);
}

// With no primary screen the scale is worked out for 1280 × 720. The scaffold takes the result
// once, when it is built, so a later change of screen leaves an open page at its old scale.
double screenScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return media_hub::hubScale(screen != nullptr ? QSizeF(screen->size()) : QSizeF(1280, 720));
}

}  // namespace

namespace yevo_v2_ui {

QString shown(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Scaffold's place() puts the header 8 × s below the page top, so the sum leaves 16 × s free under
// it. At scale 1 a measured header of 60 gives 60 + 16 + 8 = 84; before any measurement the
// stand-by height of 72 gives 96.
double listTop(double headerHeight, double scale, double topInset) {
    const double measured = headerHeight > 0 ? headerHeight : 72 * scale;
    return measured + 16 * scale + topInset + 8 * scale;
}

}  // namespace yevo_v2_ui

// ---- Pill ------------------------------------------------------------------------------------------

YevoV2Pill::YevoV2Pill(const QString& label, std::optional<QColor> color, const QString& icon, QWidget* parent)
    : QWidget(parent), m_label(yevo_v2_ui::shown(label)), m_color(std::move(color)), m_icon(icon) {
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// m_label holds the translated text, so the comparison must be made after translating. The pill
// has a fixed size policy and its width follows the label, so the layout has to be told through
// updateGeometry() as well as the pill repainted.
void YevoV2Pill::setLabel(const QString& label) {
    const QString now = yevo_v2_ui::shown(label);
    if (now == m_label) {
        return;
    }
    m_label = now;
    setAccessibleName(now);
    updateGeometry();
    update();
}

void YevoV2Pill::setColor(std::optional<QColor> color) {
    m_color = std::move(color);
    update();
}

QColor YevoV2Pill::color() const {
    const KivoPalette& palette = design::palette();
    if (!m_color) {
        return colors::withOpacity(palette.textPrimary, 0.70);
    }
    // A status colour too light to be read as text on its own tint over the card takes a deeper shade
    // of its hue.
    const QColor tint = colors::withOpacity(*m_color, 0.10 * m_color->alphaF());
    return text_contrast::atLeast(*m_color, {text_contrast::over(tint, palette.surfaceCard), text_contrast::over(tint, palette.background)},
                                  text_contrast::kNormalText);
}

// Has to match the offsets in paintEvent(): 10 of padding at each end, and 14 for the icon plus a
// gap of 4. A label 40 wide with an icon asks for 40 + 18 + 20 = 78. The height is at least 24, so
// a font 14 high gives 24 and one 20 high gives 28.
QSize YevoV2Pill::sizeHint() const {
    const QFontMetrics metrics(boldFont(12));
    const int icon = m_icon.isEmpty() ? 0 : 14 + 4;
    return {metrics.horizontalAdvance(m_label) + icon + 20, std::max(24, metrics.height() + 8)};
}

void YevoV2Pill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    // The fill and the edge keep the colour as it was given, while text and icon use the
    // contrast-corrected one. Each strength is multiplied by the colour's own alpha, so the
    // default at 70 % gets a fill of about 7 % and an edge of about 20 %.
    const QColor base = m_color.value_or(c);
    // Half a pixel in on each side keeps the one-pixel edge, which is drawn centred on the
    // outline, from being clipped by the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colors::withOpacity(base, 0.28 * base.alphaF()), 1));
    p.setBrush(colors::withOpacity(base, 0.10 * base.alphaF()));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRectF text = box.adjusted(10, 0, -10, 0);
    if (!m_icon.isEmpty()) {
        const QRectF glyph(rtl ? text.right() - 14 : text.left(), box.center().y() - 7, 14, 14);
        app_icons::paint(p, glyph, m_icon, c);
        text = rtl ? text.adjusted(0, 0, -18, 0) : text.adjusted(18, 0, 0, 0);
    }
    p.setFont(boldFont(12));
    p.setPen(c);
    // In the page's reading direction, so a count before a word ("2/5 ready") keeps its place in Arabic.
    p.drawText(text,
               int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) |
                   (rtl ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight)),
               m_label);
}

// ---- Navigation card -------------------------------------------------------------------------------

namespace {
// The constructor reserves room by these sizes and paintContent() draws the tile and the chevron
// by them. Neither is a child widget, so no layout would keep the texts clear of them.
constexpr int kTile = 44;
constexpr int kPad = 16;
constexpr int kChevron = 20;
}  // namespace

YevoV2NavCard::YevoV2NavCard(const QString& icon, const QString& title, const QString& subtitle, const QColor& color,
                             std::function<void()> onTap, const QString& badge, QWidget* parent)
    : TapControl(parent, 0.98), m_color(color), m_icon(icon) {
    accessibility::setRole(this, QAccessible::Button);
    setFocusRingRadius(22);
    auto* row = new QHBoxLayout(this);
    const bool rtl = DesignContext::instance().layoutDirection() == Qt::RightToLeft;
    // From the reading start: 16 of padding, the 44 tile and a gap of 12, making 72. At the other
    // end 16 + 20 + 8 = 44 for the chevron. Contents margins are a physical left and right that Qt
    // does not mirror, so they are swapped by hand for right-to-left.
    const int start = kPad + kTile + 12;
    const int end = kPad + kChevron + 8;
    row->setContentsMargins(rtl ? end : start, 14, rtl ? start : end, 14);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    m_title = page_text::label(yevo_v2_ui::shown(title), page_text::Role::heading, this);
    m_title->setFont(boldFont(15));
    head->addWidget(m_title);
    m_badge = new YevoV2Pill(badge, color, {}, this);
    m_badge->setVisible(!badge.isEmpty());
    head->addWidget(m_badge);
    head->addStretch(1);
    column->addLayout(head);
    m_subtitle = page_text::label(yevo_v2_ui::shown(subtitle), page_text::Role::caption, this, true);
    page_text::setColor(m_subtitle, design::palette().textSecondary);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    setMinimumHeight(kTile + 28);
    // Calling an empty std::function throws, so without an action nothing is connected; the card
    // still emits tapped() for others to listen to.
    if (onTap) {
        connect(this, &TapControl::tapped, this, std::move(onTap));
    }
    rename();
}

void YevoV2NavCard::setTitle(const QString& title) {
    page_text::setText(m_title, yevo_v2_ui::shown(title));
    rename();
}

void YevoV2NavCard::setSubtitle(const QString& subtitle) {
    const QString now = yevo_v2_ui::shown(subtitle);
    if (m_subtitle->text() != now) {
        page_text::setText(m_subtitle, now);
        m_subtitle->setAccessibleName(now);
    }
    rename();
}

// The visibility must be settled before rename(), which looks at it to decide whether the badge is
// part of the spoken description.
void YevoV2NavCard::setBadge(const QString& badge) {
    m_badge->setLabel(badge);
    m_badge->setVisible(!badge.isEmpty());
    rename();
}

// Puts the title in the accessible name and the badge and subtitle in the description, as "3 ·
// Subtitle" for a badge "3". isVisibleTo() asks whether the badge itself was hidden; isVisible()
// would be false for every card whose window is not shown yet, and the badge would be left out.
void YevoV2NavCard::rename() {
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_badge->isVisibleTo(this) ? m_badge->text() + QStringLiteral(" · ") + m_subtitle->text() : m_subtitle->text());
}

void YevoV2NavCard::setTinted(bool tinted) {
    m_tinted = tinted;
    update();
}

void YevoV2NavCard::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    LiquidPaintSpec spec;
    spec.role = KivoGlassRole::content;
    spec.radii = CornerRadii::all(22);
    spec.tint = palette.surfaceCard;
    liquid_paint::paint(painter, this, box, spec);
    if (m_tinted) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors::withOpacity(m_color, 0.45), 1.2));
        painter.setBrush(colors::withOpacity(m_color, 0.10));
        painter.drawRoundedRect(box, 22, 22);
        painter.restore();
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF tile(rtl ? box.right() - kPad - kTile : box.left() + kPad, box.center().y() - kTile / 2.0, kTile, kTile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(m_color, 0.14));
    painter.drawRoundedRect(tile, 12, 12);
    // The tile lies on the card, or on the card's tint when the whole card is tinted.
    const QColor under = m_tinted ? text_contrast::over(colors::withOpacity(m_color, 0.10), palette.surfaceCard) : palette.surfaceCard;
    // The icon is held to a ratio of 3.0 rather than to the kNormalText limit used for text. It is
    // tested against the tile's 14 % tint laid over whatever is under the tile, so these opacities
    // must follow the ones painted above.
    const QColor ink = text_contrast::atLeast(m_color, {text_contrast::over(colors::withOpacity(m_color, 0.14), under)}, 3.0);
    app_icons::paint(painter, tile.adjusted(11, 11, -11, -11), m_icon, ink);
    const QRectF chevron(rtl ? box.left() + kPad : box.right() - kPad - kChevron, box.center().y() - kChevron / 2.0, kChevron, kChevron);
    app_icons::paintMirrored(painter, chevron, u"chevron_right", palette.textSecondary, rtl);
}

// ---- Button ----------------------------------------------------------------------------------------

YevoV2Button::YevoV2Button(const QString& label, const QString& icon, std::function<void()> onTap, bool busy, bool outlined,
                           QWidget* parent)
    : TapControl(parent), m_label(yevo_v2_ui::shown(label)), m_icon(icon), m_onTap(std::move(onTap)), m_busy(busy),
      m_outlined(outlined), m_opacity(m_onTap && !busy ? 1.0 : 0.5), m_indicator(new ZeltoActivityIndicator(std::nullopt, this)) {
    // The starting opacity was taken from the member m_onTap, not from the parameter, which had
    // been moved from by then. This relies on m_onTap being declared before m_opacity in the
    // class, since members are initialised in the order of declaration.
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(m_label);
    setFocusRingRadius(16);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_indicator->setFixedSize(22, 22);
    // Connected once for the life of the button. The action is looked up at the moment of the tap,
    // so setOnTap() can replace or remove it without reconnecting, and the check keeps an empty
    // function from being called.
    connect(this, &TapControl::tapped, this, [this] {
        if (enabledForTaps()) {
            m_onTap();
        }
    });
    refresh(false);
}

void YevoV2Button::setBusy(bool busy) {
    if (busy != m_busy) {
        m_busy = busy;
        refresh(true);
    }
}

void YevoV2Button::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    refresh(true);
}

// An outlined button has no fill, so its ink is the accent itself, adjusted until it reads on both
// the card and the page background. The activity indicator gets the same colour in refresh().
QColor YevoV2Button::inkColor() const {
    const KivoPalette& palette = design::palette();
    if (m_outlined) {
        return text_contrast::atLeast(accent(), {palette.surfaceCard, palette.background}, text_contrast::kNormalText);
    }
    // The on-surface colour where it reads on the accent; the dark ink of the brand where it does not.
    return text_contrast::readableOn(accent(), {palette.textPrimary, palette.onPrimary});
}

// 28 is the 20 icon and its gap of 8. The 40 must stay larger than what paintContent() takes off,
// or labels would be cut at their natural size: a label of 100 with an icon asks for 168, of which
// painting leaves 168 − 2 − 28 − 24 = 114 for the text.
QSize YevoV2Button::sizeHint() const {
    const QFontMetrics metrics(boldFont(15));
    return {metrics.horizontalAdvance(m_label) + (m_icon.isEmpty() ? 0 : 28) + 40, kHeight};
}

// Brings taps, the spoken state, the indicator and the opacity in line with m_onTap and m_busy;
// whatever changes either of the two must call it. The constructor passes false so that a new
// button appears in its final state without fading.
void YevoV2Button::refresh(bool animate) {
    const bool enabled = enabledForTaps();
    setInteractive(enabled);
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleDescription(m_busy ? yevo_v2_ui::shown(QStringLiteral("Loading")) : QString());
    m_indicator->setColor(inkColor());
    m_indicator->setVisible(m_busy);
    const double target = enabled ? 1.0 : 0.5;
    const int ms = animate ? kivo_motion::duration(this, kFadeMs) : 0;
    if (ms <= 0) {
        // A fade still running would write its next value over the opacity set here, so it is
        // stopped first.
        if (m_fade) {
            m_fade->stop();
        }
        m_opacity = target;
        update();
        return;
    }
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_opacity = value.toDouble();
            update();
        });
    }
    m_fade->stop();
    m_fade->setDuration(ms);
    // Starts from the opacity shown now, not from 0.5 or 1.0. A button that turns busy halfway
    // through fading in, say at 0.7, goes from 0.7 down to 0.5 without a jump.
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(target);
    m_fade->start();
}

// The indicator belongs to no layout, so it has to be centred again whenever the size changes.
void YevoV2Button::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    m_indicator->move((width() - m_indicator->width()) / 2, (height() - m_indicator->height()) / 2);
}

void YevoV2Button::paintContent(QPainter& painter) {
    painter.save();
    painter.setOpacity(m_opacity);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_outlined) {
        painter.setPen(QPen(accent(), 1.4));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent());
    }
    painter.drawRoundedRect(box, 16, 16);
    // While busy only the box is painted, since the indicator is a child widget that shows on top
    // of it.
    if (!m_busy) {
        const QColor ink = inkColor();
        painter.setFont(boldFont(15));
        const QFontMetrics metrics(painter.font());
        const int icon = m_icon.isEmpty() ? 0 : 20;
        const int gap = icon > 0 ? 8 : 0;
        // 24 is kept free beside icon and label, and a label that does not fit in the rest is cut
        // with an ellipsis. The lower bound of 0 covers a button narrower than that.
        const int room = std::max(0, static_cast<int>(box.width()) - icon - gap - 24);
        const QString fitted = metrics.horizontalAdvance(m_label) <= room ? m_label : metrics.elidedText(m_label, Qt::ElideRight, room);
        const int textWidth = std::min(room, metrics.horizontalAdvance(fitted) + 2);
        // Icon, gap and text are centred as one block. In a button 200 wide with an icon and a
        // label of 90, the text takes 92 and the block 120, so it starts at 40 with the icon at 40
        // and the text at 68. Right-to-left puts the text at 40 and the icon at 140.
        const double whole = icon + gap + textWidth;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double start = box.center().x() - whole / 2;
        const QRectF glyph(rtl ? start + textWidth + gap : start, box.center().y() - 10, icon, 20);
        const QRectF text(rtl ? start : start + icon + gap, box.top(), textWidth, box.height());
        if (icon > 0) {
            // An icon that points along the reading (next, send) turns with it.
            const bool along = m_icon == QLatin1String("arrow_forward") || m_icon == QLatin1String("arrow_back") ||
                               m_icon == QLatin1String("send");
            app_icons::paintMirrored(painter, glyph, m_icon, ink, along && rtl);
        }
        painter.setPen(ink);
        painter.drawText(text.adjusted(-1, 0, 1, 0), Qt::AlignCenter, fitted);
    }
    painter.restore();
}

// ---- Empty state ----------------------------------------------------------------------------------

namespace {

// The large, faint icon of an empty state.
class FaintIcon final : public QWidget {
public:
    FaintIcon(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
        setFixedSize(48, 48);
        accessibility::setRole(this, QAccessible::Graphic);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        app_icons::paint(p, QRectF(rect()), m_icon, colors::withOpacity(design::palette().textPrimary, 0.45));
    }

private:
    QString m_icon;
};

}  // namespace

// Three colours land at 0, 0.5 and 1. A single colour is set at 0, which also avoids dividing 0 by
// 0, and fills the whole gradient. An empty palette sets no stops, and Qt then draws its default
// from black to white, so callers need at least one colour.
QLinearGradient yevoV2PaletteGradient(const QList<std::uint32_t>& palette, QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    const qsizetype stops = palette.size();
    for (qsizetype i = 0; i < stops; ++i) {
        gradient.setColorAt(stops == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(stops - 1),
                            QColor::fromRgba(palette[i]));
    }
    return gradient;
}

QWidget* yevoV2Spinner(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* centre = new QVBoxLayout(box);
    centre->setContentsMargins(0, 48, 0, 48);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, box);
    indicator->setColor(QColor::fromRgba(yevo_v2_kit::kAccent));
    indicator->setFixedSize(34, 34);
    indicator->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    centre->addWidget(indicator, 0, Qt::AlignHCenter);
    return box;
}

YevoV2EmptyState::YevoV2EmptyState(const QString& title, const QString& message, const QString& icon, const QString& actionLabel,
                                   std::function<void()> action, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setSpacing(8);
    if (!icon.isEmpty()) {
        column->addWidget(new FaintIcon(icon, content), 0, Qt::AlignHCenter);
    }
    m_title = page_text::label(yevo_v2_ui::shown(title), page_text::Role::heading, content, true);
    m_title->setFont(boldFont(16));
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_message = page_text::label(yevo_v2_ui::shown(message), page_text::Role::caption, content, true);
    // A QLabel otherwise guesses the format, and a message that happens to contain tags would be
    // shown as rich text instead of literally.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    page_text::setColor(m_message, design::palette().textSecondary);
    column->addWidget(m_message);
    // Without an action no button is built, m_action stays null and actionLabel is ignored. An
    // action with no label of its own gets "Try again".
    if (action) {
        m_action = new YevoV2Button(actionLabel.isEmpty() ? QStringLiteral("Try again") : actionLabel, QStringLiteral("refresh"),
                                    std::move(action), false, true, content);
        m_action->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addSpacing(4);
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(24, 28, 24, 28);
    outer->addWidget(glass_panel::glassPanel(content, options, this));
    setAccessibleName(m_title->text());
}

// ---- Field -----------------------------------------------------------------------------------------

YevoV2Field::YevoV2Field(const QString& hint, const QString& text, int maxLines, int maxLength,
                         std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), m_maxLength(maxLength) {
    const KivoPalette& palette = design::palette();
    const QString placeholder = yevo_v2_ui::shown(hint);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_box = new QWidget(this);
    auto* inner = new QVBoxLayout(m_box);
    inner->setContentsMargins(14, 10, 14, 10);
    QWidget* edit = nullptr;
    // Exactly one of m_line and m_lines is created here and the other stays null for good; text(),
    // setText(), painting and the event filter choose by that. In both branches the initial text
    // goes in before the signal is connected, so onChanged is not called for it.
    if (maxLines <= 1) {
        m_line = new QLineEdit(text.left(maxLength), m_box);
        m_line->setMaxLength(maxLength);
        m_line->setFrame(false);
        m_line->setPlaceholderText(placeholder);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this, onChanged](const QString& now) {
            count();
            if (onChanged) {
                onChanged(now);
            }
        });
        edit = m_line;
    } else {
        m_lines = new QPlainTextEdit(text.left(maxLength), m_box);
        m_lines->setFrameShape(QFrame::NoFrame);
        m_lines->setPlaceholderText(placeholder);
        m_lines->setTabChangesFocus(true);
        const int line = QFontMetrics(design::font(design::theme().text.bodyLarge)).lineSpacing();
        // maxLines sets only the visible height; a longer text scrolls inside the box. With a line
        // spacing of 24 and four lines the editor is 24 × 4 + 12 = 108 high.
        m_lines->setFixedHeight(line * maxLines + 12);
        QObject::connect(m_lines, &QPlainTextEdit::textChanged, this, [this, onChanged, maxLength] {
            // QPlainTextEdit has no length limit of its own, so an overlong text is cut after the
            // fact. With a limit of 300 and a paste that makes 320, the last 20 characters go,
            // wherever the paste was made, and the cursor moves to the end. setPlainText() emits
            // textChanged again at once, and that inner pass counts and reports the 300; the
            // return keeps the outer pass from reporting a second time.
            if (m_lines->toPlainText().size() > maxLength) {
                QTextCursor cursor = m_lines->textCursor();
                m_lines->setPlainText(m_lines->toPlainText().left(maxLength));
                cursor.movePosition(QTextCursor::End);
                m_lines->setTextCursor(cursor);
                return;  // the cut text comes back through this handler
            }
            count();
            if (onChanged) {
                onChanged(m_lines->toPlainText());
            }
        });
        edit = m_lines;
    }
    edit->setAccessibleName(placeholder);
    edit->setFont(design::font(design::theme().text.bodyLarge));
    edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = edit->palette();
    // The editor must not fill its own background, as the rounded box is painted by the field
    // behind it.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, palette.textPrimary);
    // Qt draws a multi-line placeholder at the left whatever the language; the field paints it at the
    // start edge itself.
    colours.setColor(QPalette::PlaceholderText,
                     m_lines != nullptr ? QColor(Qt::transparent) : palette.textSecondary);
    edit->setPalette(colours);
    edit->installEventFilter(this);
    if (m_lines != nullptr) {
        m_hint = placeholder;
        // A QPlainTextEdit draws its contents on the viewport, so the paint events for the hint
        // arrive there, while focus events arrive at the editor itself. Both need the filter.
        m_lines->viewport()->installEventFilter(this);
    }
    inner->addWidget(edit);
    column->addWidget(m_box);
    m_counter = page_text::label(QString(), page_text::Role::caption, this);
    m_counter->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    page_text::setColor(m_counter, palette.textSecondary);
    column->addWidget(m_counter);
    setFocusProxy(edit);
    // The initial text was set without any signal, so the counter is filled once by hand.
    count();
}

QString YevoV2Field::text() const {
    return m_line != nullptr ? m_line->text() : m_lines->toPlainText();
}

// The change goes through the editor's own textChanged signal, so the counter and onChanged follow
// just as they do for typing. Callers need not report the new text themselves.
void YevoV2Field::setText(const QString& text) {
    if (m_line != nullptr) {
        m_line->setText(text.left(m_maxLength));
    } else {
        m_lines->setPlainText(text.left(m_maxLength));
    }
}

// The length is in UTF-16 units, the same measure the limit is applied in, so an emoji outside the
// basic plane counts as two.
void YevoV2Field::count() {
    const QString shown = QStringLiteral("%1/%2").arg(text().size()).arg(m_maxLength);
    m_counter->setText(shown);
    m_counter->setAccessibleName(shown);
}

void YevoV2Field::paintEvent(QPaintEvent*) {
    const KivoPalette& palette = design::palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Focus sits on the inner editor and never on the field, which is why eventFilter() has to ask
    // for a repaint when it comes or goes.
    const bool focused = (m_line != nullptr && m_line->hasFocus()) || (m_lines != nullptr && m_lines->hasFocus());
    const QRectF box = QRectF(m_box->geometry()).adjusted(0.6, 0.6, -0.6, -0.6);
    p.setPen(QPen(focused ? accent() : palette.outlineStrong, focused ? 1.6 : 1.0));
    p.setBrush(palette.surfaceInset);
    p.drawRoundedRect(box, 18, 18);
}

// Only watches and paints; it passes the event on in every case, so the editor still handles its
// focus and draws its own text and cursor after the hint.
bool YevoV2Field::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        update();
    }
    if (m_lines != nullptr && watched == m_lines->viewport() && event->type() == QEvent::Paint &&
        m_lines->document()->isEmpty() && !m_hint.isEmpty()) {
        // Under the (empty) text the editor paints next.
        QPainter p(m_lines->viewport());
        p.setFont(m_lines->font());
        p.setPen(design::palette().textSecondary);
        // The document's margin puts the hint where the first typed character will appear.
        const int margin = static_cast<int>(m_lines->document()->documentMargin());
        const bool rtl = m_lines->layoutDirection() == Qt::RightToLeft;
        p.drawText(
            m_lines->viewport()->rect().adjusted(margin, margin, -margin, 0),
            int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextWordWrap),
            m_hint);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Page frame ------------------------------------------------------------------------------------

YevoV2Scaffold::YevoV2Scaffold(const QString& title, const QString& icon, const QList<QWidget*>& children, Refresh onRefresh,
                               QWidget* parent)
    : ZeltoAppCanvas(parent), m_scale(screenScale()), m_onRefresh(std::move(onRefresh)) {
    setLayoutDirection(DesignContext::instance().layoutDirection());
    GlobalGlassAppBar::Options bar;
    bar.title = yevo_v2_ui::shown(title);
    bar.icon = icon;
    bar.scale = m_scale;
    bar.showBack = true;
    bar.canGoBack = true;
    // The header's callbacks hold the page by a guarded pointer, so one that is called after the
    // page was destroyed does nothing.
    bar.onBack = [self = QPointer<YevoV2Scaffold>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    if (m_onRefresh) {
        bar.onReload = [self = QPointer<YevoV2Scaffold>(this)] {
            if (self) {
                self->refresh();
            }
        };
    }
    m_header = new GlobalGlassAppBar(bar, this);
    m_header->setObjectName(QStringLiteral("yevo-v2-header"));
    // First step of the spacing chain: the header's measured height goes to the shared dashboard
    // value, which the observer below reads through listTop(), so a header that grows pushes the
    // content down without a new layout pass written by hand.
    new MeasureSize(m_header, [](const QSizeF& size) { setDashboardOverlayHeaderHeight(size.height()); });

    const int side = static_cast<int>(std::lround(16 * m_scale));
    PageFrame::Options options;
    options.maxWidth = 1120;
    options.padding = QMargins(side, 0, side, 32);
    options.spacing = 14;
    m_frame = new PageFrame(options, this);
    m_top = new QWidget(m_frame->body());
    m_frame->addWidget(m_top);
    // Without a refresh action m_spinner stays null. runRefresh() uses it unchecked and relies on
    // refresh() turning back in that case.
    if (m_onRefresh) {
        auto* holder = new QWidget(m_frame->body());
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        m_spinner = new ZeltoActivityIndicator(std::nullopt, holder);
        m_spinner->setColor(accent());
        m_spinner->setFixedSize(28, 28);
        row->addWidget(m_spinner, 0, Qt::AlignHCenter);
        holder->hide();
        m_frame->addWidget(holder);
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        m_frame->addWidget(children[i]);
        slide_in::play(children[i], static_cast<int>(i));
    }
    reactive::observe(this, [this] {
        m_top->setFixedHeight(listTop());
    });
    // Needs both the header and the frame, so it comes after they are built.
    place();
}

int YevoV2Scaffold::listTop() const {
    return static_cast<int>(std::lround(yevo_v2_ui::listTop(dashboardOverlayHeaderHeight(), m_scale)));
}

// The only way into runRefresh(). A call during a running refresh is dropped, not queued. The task
// is not kept, since a QCoro coroutine runs on to its end without its Task object.
void YevoV2Scaffold::refresh() {
    if (!m_onRefresh || m_refreshing) {
        return;
    }
    (void)runRefresh(QPointer<YevoV2Scaffold>(this));
}

// Static, with the page passed as a guarded pointer that is copied into the coroutine, because the
// page can be closed while the refresh is awaited. After the await no member may be touched before
// self is tested again.
QCoro::Task<void> YevoV2Scaffold::runRefresh(QPointer<YevoV2Scaffold> self) {
    self->m_refreshing = true;
    // The holder is shown and hidden rather than the spinner alone, so that the row takes no room
    // in the column while nothing is loading.
    self->m_spinner->parentWidget()->show();
    QCoro::Task<void> running = self->m_onRefresh();
    co_await std::move(running);
    if (self) {
        self->m_refreshing = false;
        self->m_spinner->parentWidget()->hide();
    }
}

// The frame is created after the header and so lies above it, covering the whole page. The mask
// cuts the header's rectangle out of the frame, which leaves the header visible and open to
// clicks. The header must be placed before the mask is made, and the two rectangles can be
// subtracted directly only because the frame starts at the page's origin. At scale 1 a page 1000
// wide gets a header 968 wide at (16, 8).
void YevoV2Scaffold::place() {
    const int side = static_cast<int>(std::lround(16 * m_scale));
    const int top = static_cast<int>(std::lround(8 * m_scale));
    const int width = std::max(0, this->width() - 2 * side);
    m_header->setGeometry(side, top, width, m_header->sizeHint().height());
    m_frame->setGeometry(rect());
    m_frame->setMask(QRegion(m_frame->rect()).subtracted(QRegion(m_header->geometry())));
}

void YevoV2Scaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}
