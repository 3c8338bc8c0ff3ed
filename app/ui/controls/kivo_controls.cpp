// The design system's small controls: loader, tonal button, settings rows and groups, labelled slider.
#include "ui/controls/kivo_controls.h"

#include "locale/text_direction.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace {

// Rows lay out their parts as if text ran left to right, then pass each box through here to get
// its place on screen. In right to left the box is reflected across the widget's width: in a 300
// wide row, a box from 20 to 60 lands at 240 to 280, with its size and vertical place unchanged.
QRectF visual(const QWidget* widget, const QRectF& logical) {
    if (widget->layoutDirection() != Qt::RightToLeft) {
        return logical;
    }
    return QRectF(widget->width() - logical.right(), logical.top(), logical.width(), logical.height());
}

// Runs `react` whenever the watched widget's layout direction changes (it dies with the widget).
class OnLayoutDirectionChange final : public QObject {
public:
    // Making the watched widget the parent ties the two lifetimes together, so callers create this
    // with a bare `new` and keep no pointer. The reaction must not outlive whatever it captures.
    OnLayoutDirectionChange(QWidget* watched, std::function<void()> react)
        : QObject(watched), m_react(std::move(react)) {
        watched->installEventFilter(this);
    }

protected:
    // Reacts, then hands back the base result, which is false, so the widget still gets the event
    // itself. Qt has already switched the direction by the time it sends this event, so the
    // reaction can read the new one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange && m_react) {
            m_react();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_react;
};

// A row's subtitle (a reason a switch is off, an account line) is read whole by default: up to four lines, where
// two cut "…unavailable on this device. You can read updates in" short.

int textHeight(const QFont& font, const QString& text, int width, int maxLines) {
    if (text.isEmpty()) {
        return 0;
    }
    const QFontMetrics metrics(font);
    // The width is raised to at least 1 because a very narrow row can work out a zero or negative
    // text width. The height of 10000 is just generous room for the wrapping; the cap comes on the
    // next line.
    const int full = metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, text).height();
    return std::min(full, metrics.lineSpacing() * maxLines);
}

}  // namespace

// ---- KivoLoader ------------------------------------------------------------------------------------

KivoLoader::KivoLoader(int size, QWidget* parent)
    : QWidget(parent), m_size(size), m_animation(new FrameAnimation(std::chrono::milliseconds(1000), this)) {
    setFixedSize(size, size);
    accessibility::setRole(this, QAccessible::Animation);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // The accessible name is fetched again because the copy can change with the context, and
    // sync() runs because the reduced motion setting may have changed while the loader is on
    // screen.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
        sync();
        update();
    });
}

void KivoLoader::setColor(const QColor& color) {
    m_color = color;
    update();
}

bool KivoLoader::isAnimating() const {
    return m_animation->isRunning();
}

// Brings the animation in line with the current state: it repeats while the widget is visible and
// motion is not reduced, and stops otherwise. With motion reduced the ticks are still painted,
// frozen at the animation's current value.
void KivoLoader::sync() {
    if (isVisible() && !kivo_motion::reduceMotion(this)) {
        m_animation->repeat();
    } else {
        m_animation->stop();
    }
}

void KivoLoader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sync();
}

// Stops directly instead of calling sync(): when a window is minimised Qt sends a hide event but
// isVisible() stays true, so sync() would start the animation again.
void KivoLoader::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_animation->stop();
}

// Draws eight ticks in a ring, brightest at the leading tick and fading behind it. An invalid
// m_color means the theme's secondary text colour, looked up at paint time.
void KivoLoader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_color.isValid() ? m_color : DesignContext::instance().palette().textSecondary;
    const double r = m_size / 2.0;
    const int ticks = 8;
    // Turns the animation's progress into a tick number: 0.5 gives 4. The remainder matters at
    // exactly 1.0, where 8 has to wrap to 0.
    const int lead = int(std::floor(m_animation->value() * ticks)) % ticks;
    painter.translate(r, r);
    for (int i = 0; i < ticks; ++i) {
        // How many steps ago the lead passed this tick. Adding `ticks` first keeps the remainder
        // from going negative: lead 1 and tick 3 give 6. Opacity then runs from 1.0 at age 0 down
        // to 0.3 at age 7.
        const int age = (lead - i + ticks) % ticks;
        QColor c = color;
        c.setAlphaF(float(1.0 - 0.8 * age / double(ticks)));
        painter.setPen(QPen(c, std::max(1.5, m_size / 10.0), Qt::SolidLine, Qt::RoundCap));
        // The quarter turn taken off puts tick 0 at the top; as y grows downwards, rising numbers
        // go clockwise. At size 24 a tick runs from 5.4 to 10.8 from the centre, and its 2.4 wide
        // round cap ends exactly at the widget's edge, 12.
        const double a = 2 * std::numbers::pi * i / ticks - std::numbers::pi / 2;
        painter.drawLine(QPointF(std::cos(a) * r * 0.45, std::sin(a) * r * 0.45),
                         QPointF(std::cos(a) * r * 0.9, std::sin(a) * r * 0.9));
    }
}

// ---- KivoButton ------------------------------------------------------------------------------------

KivoButton::KivoButton(const QString& label, const QString& icon, QWidget* parent)
    : TapControl(parent, 0.96), m_label(label), m_icon(icon) {
    setAccessibleName(label);
    setMinimumHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KivoButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    update();
}

// The 68 covers the 20 px icon, the 8 px gap and 40 px of room at the ends. It is the same with no
// icon, which then simply leaves more room.
QSize KivoButton::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge));
    return {metrics.horizontalAdvance(m_label) + 68, 52};
}

// Ties tapping to the enabled state, so disabling the button through the ordinary QWidget call
// also turns off its interaction.
void KivoButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setInteractive(isEnabled());
    }
    TapControl::changeEvent(event);
}

// Centres icon, gap and label as one group inside the pill. In a 200 wide button with a 72 wide
// label the group is 100 wide, so x is 50: the icon sits at 50 and the label starts at 78. In
// right to left x counts from the right edge, which puts the icon at 130 to 150 and the label's
// right end at 122.
void KivoButton::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool enabled = isEnabled();
    painter.fillPath(CornerRadii::pill().path(box), enabled ? p.primarySoft : p.surfaceInset);
    const QColor content = enabled ? p.primaryText : p.textDisabled;
    QFont font = design::font(design::theme().text.labelLarge);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const double iconSize = m_icon.isEmpty() ? 0 : 20;
    const double gap = m_icon.isEmpty() ? 0 : 8;
    const double total = iconSize + gap + metrics.horizontalAdvance(m_label);
    double x = (width() - total) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (!m_icon.isEmpty()) {
        const QRectF iconBox = rtl ? QRectF(width() - x - iconSize, (height() - iconSize) / 2, iconSize, iconSize)
                                   : QRectF(x, (height() - iconSize) / 2, iconSize, iconSize);
        app_icons::paint(painter, iconBox, m_icon, content);
        // From here x is where the label starts, measured from the start edge. Without an icon it
        // stays at the group's own start.
        x += iconSize + gap;
    }
    painter.setPen(content);
    const QRectF textBox = rtl ? QRectF(0, 0, width() - x, height()) : QRectF(x, 0, width() - x, height());
    painted_text::drawAtStart(painter, textBox, Qt::AlignVCenter, m_label, rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- KivoListRow -----------------------------------------------------------------------------------

KivoListRow::KivoListRow(const QString& title, const QString& subtitle, const QString& icon, QWidget* parent)
    : TapControl(parent, 0.985), m_title(title), m_subtitle(subtitle), m_icon(icon) {
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The title wraps, so a new one can change the row's height; updateGeometry() makes the layout ask
// again, and the accessible name has to follow the text.
void KivoListRow::setTitle(const QString& title) {
    m_title = title;
    setAccessibleName(title);
    updateGeometry();
    update();
}

void KivoListRow::setSubtitle(const QString& subtitle) {
    m_subtitle = subtitle;
    setAccessibleDescription(subtitle);
    updateGeometry();
    update();
}

// Turns the row into one option of a choice, announced as a radio button. This stores the state it
// is given and does not touch other rows, so the caller clears the previously selected one.
void KivoListRow::setChoice(bool isChoice, bool selected) {
    m_choice = isChoice;
    m_selected = selected;
    if (isChoice) {
        accessibility::setRole(this, QAccessible::RadioButton);
        accessibility::setChecked(this, true, selected);
    }
    update();
}

// Moving the mark to the start puts it in the leading icon's place, where it is drawn instead of
// the icon, and frees the trailing room unless a chevron needs it. The text width changes, hence
// the new geometry.
void KivoListRow::setChoiceMarkAtStart(bool atStart) {
    m_choiceMarkAtStart = atStart;
    updateGeometry();
    update();
}

void KivoListRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        setInteractive(isEnabled());
    }
    TapControl::changeEvent(event);
}

void KivoListRow::setForwardChevron(bool shown) {
    if (shown == m_chevron) {
        return;
    }
    m_chevron = shown;
    updateGeometry();
    update();
}

// Both heightForWidth() and paintContent() take the trailing room from here, so the text is
// measured and drawn around the same space. A choice mark at the end and a chevron share one 24 px
// slot.
double KivoListRow::trailingWidth() const {
    return (m_choice && !m_choiceMarkAtStart) || m_chevron ? 24 : 0;
}

// Draws into a box that paintContent() has already mirrored, so nothing here may mirror the
// position again. The chevron's shape still has to be flipped in right to left, as it points
// forward. When the row has both, a choice mark at the end wins over the chevron.
void KivoListRow::paintTrailing(QPainter& painter, const QRectF& box) {
    if (!m_choice || m_choiceMarkAtStart) {
        if (m_chevron) {
            const QRectF icon(box.center().x() - 10, box.center().y() - 10, 20, 20);
            app_icons::paintMirrored(painter, icon, u"chevron_right",
                                     isEnabled() ? design::palette().textSecondary : design::palette().textDisabled,
                                     layoutDirection() == Qt::RightToLeft);
        }
        return;
    }
    const KivoPalette& p = design::palette();
    const QRectF icon(box.center().x() - 12, box.center().y() - 12, 24, 24);
    app_icons::paint(painter, icon, m_selected ? u"check_circle" : u"radio_unchecked",
                     m_selected ? p.primary : p.textTertiary);
}

// Limits below 1 are raised to 1, since a limit of 0 would make textHeight() return no height and
// the text would vanish.
void KivoListRow::setLineLimits(int titleLines, int subtitleLines) {
    m_titleLines = std::max(1, titleLines);
    m_subtitleLines = std::max(1, subtitleLines);
    updateGeometry();
    update();
}

// Has to repeat the sums of paintContent(): 20 px at each side, the leading room, the trailing
// room with its 12 px gap, and 3 px above a subtitle. At width 320 with a 24 px icon box and a 24
// px trailing slot, the text gets 320 - 40 - 40 - 12 - 24 = 204 px in both places.
int KivoListRow::heightForWidth(int width) const {
    const KivoTextTheme& text = design::theme().text;
    const int textWidth = int(width - 40 - leadingRoom() - 12 - trailingWidth());
    int h = textHeight(design::font(text.bodyLarge), m_title, textWidth, m_titleLines);
    if (!m_subtitle.isEmpty()) {
        h += 3 + textHeight(design::font(text.bodySmall), m_subtitle, textWidth, m_subtitleLines);
    }
    // The icon box sets the least content height, so a one-line row does not squeeze its icon. The
    // 28 is 14 px of padding above and below.
    return std::max(h, static_cast<int>(std::ceil(m_iconBox))) + 28;
}

// Takes a function instead of a colour because it is called at each paint, so the result can
// follow the theme. An empty function goes back to the secondary text colour; a disabled row that
// is not faded ignores it.
void KivoListRow::setSubtitleColor(std::function<QColor()> color) {
    m_subtitleColor = std::move(color);
    update();
}

void KivoListRow::setFadedWhenDisabled(bool faded) {
    m_fadedWhenDisabled = faded;
    update();
}

void KivoListRow::setLeadingIcon(double box, double icon) {
    m_iconBox = box;
    m_iconSize = icon;
    updateGeometry();
    update();
}

// The room depends on the box size alone, not on whether an icon was given, so titles of rows with
// and without icons line up. A box of 0 removes the 16 px gap too.
double KivoListRow::leadingRoom() const {
    return m_iconBox > 0 ? m_iconBox + 16 : 0;
}

QSize KivoListRow::sizeHint() const {
    return {320, heightForWidth(320)};
}

// Works out every box in left-to-right terms and mirrors each one through visual() just before
// drawing. paintTrailing() is called last, inside the same save and restore, so the fade covers
// the trailing part as well.
void KivoListRow::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    const KivoTextTheme& text = design::theme().text;
    const bool faded = m_fadedWhenDisabled && !isEnabled();
    // A faded row keeps its normal text and icon colours and is dimmed by the half opacity
    // instead; using the disabled colours too would dim it twice.
    const bool enabled = isEnabled() || faded;
    const double trailing = trailingWidth();
    const QRectF iconBox(20, 0, m_iconBox, height());
    painter.save();
    if (faded) {
        painter.setOpacity(painter.opacity() * 0.5);
    }
    const QRectF logical(iconBox.center().x() - m_iconSize / 2, iconBox.center().y() - m_iconSize / 2, m_iconSize,
                         m_iconSize);
    if (m_choice && m_choiceMarkAtStart) {
        app_icons::paint(painter, visual(this, logical), m_selected ? u"check_circle" : u"radio_unchecked",
                         m_selected ? p.primary : p.textTertiary);
    } else if (!m_icon.isEmpty()) {
        app_icons::paint(painter, visual(this, logical), m_icon, enabled ? p.textSecondary : p.textDisabled);
    }
    const double textLeft = 20 + leadingRoom();
    const double textRight = width() - 20 - (trailing > 0 ? trailing + 12 : 0);
    const QFont titleFont = design::font(text.bodyLarge);
    const QFont subFont = design::font(text.bodySmall);
    const int textWidth = int(textRight - textLeft);
    const int titleH = textHeight(titleFont, m_title, textWidth, m_titleLines);
    const int subH = m_subtitle.isEmpty() ? 0 : 3 + textHeight(subFont, m_subtitle, textWidth, m_subtitleLines);
    // Centres title and subtitle as one block. In a 76 px row with a 24 px title and a 17 px
    // subtitle, subH is 20 with its gap, so y is 16 and the subtitle starts at 43.
    double y = (height() - titleH - subH) / 2.0;
    const Qt::LayoutDirection direction = layoutDirection();
    painter.setFont(titleFont);
    painter.setPen(enabled ? p.textPrimary : p.textDisabled);
    painted_text::drawAtStart(painter, visual(this, QRectF(textLeft, y, textWidth, titleH)), Qt::TextWordWrap, m_title,
                              direction);
    if (!m_subtitle.isEmpty()) {
        y += titleH + 3;
        painter.setFont(subFont);
        painter.setPen(!enabled ? p.textDisabled : m_subtitleColor ? m_subtitleColor() : p.textSecondary);
        painted_text::drawAtStart(painter, visual(this, QRectF(textLeft, y, textWidth, subH - 3)), Qt::TextWordWrap,
                                  m_subtitle, direction);
    }
    if (trailing > 0) {
        paintTrailing(painter, visual(this, QRectF(width() - 20 - trailing, 0, trailing, height())));
    }
    painter.restore();
}

// ---- KivoSwitchRow ---------------------------------------------------------------------------------

KivoSwitchRow::KivoSwitchRow(const QString& title, const QString& subtitle, const QString& icon, QWidget* parent)
    : KivoListRow(title, subtitle, icon, parent) {
    accessibility::setRole(this, QAccessible::CheckBox);
    accessibility::setChecked(this, true, false);
    // A tap only asks for the opposite value; m_value stays as it is. The knob moves when the
    // owner answers with setValue(), so a refused change leaves the switch showing the true state.
    connect(this, &TapControl::tapped, this, [this] { Q_EMIT toggled(!m_value); });
}

// Emits nothing, so it can be called from a toggled() handler without looping.
void KivoSwitchRow::setValue(bool value) {
    m_value = value;
    accessibility::setChecked(this, true, value);
    update();
}

// All measures scale by k around the centre of the box. At scale 1 the track is 50 by 30 and the
// knob's radius is 13, leaving 2 px around it; at 0.8 they are 40 by 24 and 10.4.
void KivoSwitchRow::paintTrailing(QPainter& painter, const QRectF& box) {
    const KivoPalette& p = design::palette();
    const double k = m_switchScale;
    const QRectF track(box.center().x() - 25 * k, box.center().y() - 15 * k, 50 * k, 30 * k);
    QColor trackColor = m_value ? p.primary : (p.dark ? colors::argb(0xFF3A3A3A) : colors::argb(0xFFCFCFCF));
    if (m_value && m_activeColor) {
        trackColor = colors::withOpacity(*m_activeColor, 0.5);
    }
    // Comes after the active colour on purpose, so a disabled switch loses its accent whether it
    // is on or off.
    if (!isEnabled()) {
        trackColor = p.surfaceInset;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, 15 * k, 15 * k);
    // On means the end side: right in left to right, left in right to left. The comparison flips
    // the side when the direction is right to left.
    const bool right = m_value != (layoutDirection() == Qt::RightToLeft);
    const QPointF knob(right ? track.right() - 15 * k : track.left() + 15 * k, track.center().y());
    painter.setBrush(!isEnabled() ? p.textDisabled : (m_value && m_activeColor) ? *m_activeColor : QColor(Qt::white));
    painter.drawEllipse(knob, 13 * k, 13 * k);
}

void KivoSwitchRow::setActiveColor(std::optional<QColor> color) {
    m_activeColor = color;
    update();
}

void KivoSwitchRow::setSwitchScale(double scale) {
    m_switchScale = scale;
    updateGeometry();
    update();
}

// ---- KivoGroup -------------------------------------------------------------------------------------

namespace {
class HairlineDivider final : public QWidget {
public:
    explicit HairlineDivider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The line is inset 56 px at the start and 16 px at the end, which is why 72 comes off the
        // width. In a 360 wide group it runs from 56 to 344, or from 16 to 304 in right to left.
        const QRectF line(rtl ? 16 : 56, 0, width() - 72, 0.5);
        painter.fillRect(line, design::palette().divider);
    }
};
}  // namespace

KivoGroup::KivoGroup(const QString& title, const QString& footer, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(0);
    m_title = new QLabel(title, this);
    // Plain text keeps QLabel from reading a title that looks like markup as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setContentsMargins(8, 8, 8, 12);
    m_title->setAccessibleName(title);
    layout->addWidget(m_title);
    auto* surface = new KivoLiquidSurface(KivoGlassRole::content, this);
    surface->setRadii(CornerRadii::all(28));
    surface->setContentsMargins(0, 4, 0, 4);
    m_surface = surface;
    m_rowsLayout = new QVBoxLayout(surface);
    m_rowsLayout->setContentsMargins(0, 4, 0, 4);
    m_rowsLayout->setSpacing(0);
    layout->addWidget(surface);
    m_footer = new QLabel(footer, this);
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setWordWrap(true);
    m_footer->setContentsMargins(8, 12, 8, 0);
    m_footer->setVisible(!footer.isEmpty());
    layout->addWidget(m_footer);
    // The surface and title stay hidden until addRow() brings a first row, so an empty group does
    // not show a bare panel.
    surface->setVisible(false);
    m_title->setVisible(false);
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &KivoGroup::restyle);
}

// Puts a divider before each row but the first, so three rows get two dividers. Adding the row to
// the layout makes the surface its parent, so the group then owns it.
void KivoGroup::addRow(QWidget* row) {
    if (m_rows > 0) {
        m_rowsLayout->addWidget(new HairlineDivider(m_surface));
    }
    m_rowsLayout->addWidget(row);
    ++m_rows;
    m_surface->setVisible(true);
    m_title->setVisible(!m_title->text().isEmpty());
}

void KivoGroup::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setAccessibleName(title);
    // Checks the row count as well, so setting a title early does not reveal it above an empty
    // group; addRow() shows it later.
    m_title->setVisible(m_rows > 0 && !title.isEmpty());
}

void KivoGroup::setFooter(const QString& footer) {
    m_footer->setText(footer);
    m_footer->setVisible(!footer.isEmpty() && m_rows > 0);
}

// Runs at construction and again at each design change, as fonts, colours and the start edge are
// copied into the labels and would otherwise go stale. Each palette starts from the label's own,
// so the other roles are kept.
void KivoGroup::restyle() {
    const AppTheme& theme = design::theme();
    const Qt::Alignment start = text_direction::startEdge(DesignContext::instance().layoutDirection());
    m_title->setAlignment(start | Qt::AlignVCenter);
    m_footer->setAlignment(start | Qt::AlignTop);
    m_title->setFont(design::font(theme.text.titleSmall));
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, theme.palette.textSecondary);
    m_title->setPalette(titlePalette);
    m_footer->setFont(design::font(theme.text.labelSmall));
    QPalette footerPalette = m_footer->palette();
    footerPalette.setColor(QPalette::WindowText, theme.palette.textSecondary);
    m_footer->setPalette(footerPalette);
}

// ---- KivoSliderRow ---------------------------------------------------------------------------------

KivoSliderRow::KivoSliderRow(const QString& title, double minimum, double maximum, int steps,
                             std::function<QString(double)> label, QWidget* parent)
    : QWidget(parent), m_title(title), m_min(minimum), m_max(maximum), m_steps(std::max(1, steps)),
      m_label(std::move(label)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(6);
    auto* header = new QHBoxLayout();
    m_titleLabel = new QLabel(title, this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_valueLabel = new QLabel(this);
    m_valueLabel->setTextFormat(Qt::PlainText);
    header->addWidget(m_titleLabel, 1);
    header->addWidget(m_valueLabel);
    layout->addLayout(header);
    m_slider = new QSlider(Qt::Horizontal, this);
    // QSlider works in whole numbers, so it holds a step index from 0 to m_steps, and valueAt()
    // and positionOf() convert. m_steps is at least 1, which keeps valueAt() from dividing by
    // zero.
    m_slider->setRange(0, m_steps);
    // One page step is one stop; Qt's default of 10 could jump across the whole range.
    m_slider->setPageStep(1);
    accessibility::setRole(m_slider, QAccessible::Slider);
    layout->addWidget(m_slider);
    m_titleLabel->setAccessibleName(title);
    // While the knob is dragged, dragged() reports each position for a live preview; released()
    // then marks the value to keep.
    connect(m_slider, &QSlider::sliderMoved, this, [this](int position) {
        m_value = valueAt(position);
        refresh();
        Q_EMIT dragged(m_value);
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { Q_EMIT released(valueAt(m_slider->value())); });
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // Keyboard and page steps have no release: they store at once.
        if (action != QAbstractSlider::SliderMove && !m_slider->isSliderDown()) {
            // Queued because Qt emits actionTriggered before the slider's value() has taken the
            // new position; reading it at once would give the old value. With `this` as the
            // context, the call is dropped if the row is destroyed first.
            QMetaObject::invokeMethod(this, [this] {
                m_value = valueAt(m_slider->value());
                refresh();
                Q_EMIT released(m_value);
            }, Qt::QueuedConnection);
        }
    });
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { restyle(); });
    // The side that is filled depends on the slider's own direction, which can change without a
    // design change, so the style sheet has to be rebuilt then too.
    new OnLayoutDirectionChange(m_slider, [this] { restyle(); });
}

void KivoSliderRow::setTint(std::optional<QColor> tint) {
    m_tint = tint;
    restyle();
}

void KivoSliderRow::restyle() {
    const AppTheme& theme = design::theme();
    const QFont font = design::font(theme.text.bodyMedium);
    m_titleLabel->setFont(font);
    m_valueLabel->setFont(font);
    m_titleLabel->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                               Qt::AlignVCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, theme.palette.textPrimary);
    // Must follow the line above, since setting a role without a group writes it for all groups,
    // the disabled one included. The labels inherit this palette from the row.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, theme.palette.textDisabled);
    setPalette(pal);
    const KivoPalette& p = theme.palette;
    // Writes the colour with its alpha; the plain name() would drop it and make translucent
    // colours solid.
    auto css = [](const QColor& c) { return c.name(QColor::HexArgb); };
    // The fill runs from the minimum's edge to the knob. Qt mirrors the knob in right to left but
    // always paints "sub-page" on its left, so there the fill is the "add-page" on its right.
    const QString fill = m_slider->layoutDirection() == Qt::RightToLeft ? QStringLiteral("add-page")
                                                                        : QStringLiteral("sub-page");
    // The first arg() call fills %1 to %3 together and leaves %4 for the fill's name. The handle
    // is 18 px on a 6 px groove, so its margin of -6 lets it stand out 6 px above and below.
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 6px; background: %1; border-radius: 3px; }"
        "QSlider::%4:horizontal { background: %2; border-radius: 3px; }"
        "QSlider::%4:horizontal:disabled { background: %3; }"
        "QSlider::handle:horizontal { background: %2; width: 18px; height: 18px; margin: -6px 0; border-radius: 9px; }"
        "QSlider::handle:horizontal:disabled { background: %3; }")
                                .arg(css(p.surfaceInset), css(m_tint.value_or(p.primary)), css(p.textDisabled))
                                .arg(fill));
}

// Spreads the steps evenly over the range: from 0.8 to 1.4 in 6 steps, position 3 is 1.1.
double KivoSliderRow::valueAt(int position) const {
    return m_min + (m_max - m_min) * double(position) / double(m_steps);
}

int KivoSliderRow::positionOf(double value) const {
    return int(std::lround((value - m_min) / (m_max - m_min) * m_steps));
}

// Shows a value from outside without emitting dragged() or released(). During a drag the knob is
// left under the user's finger and just the label follows. The exact value is kept, so the label
// may show 1.13 while the knob rests on the step for 1.1.
void KivoSliderRow::setShownValue(double value) {
    m_value = value;
    if (!m_slider->isSliderDown()) {
        // Silences valueChanged for whoever else listens to the slider. The knob still moves,
        // because QSlider updates itself through a virtual call, not a signal.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(positionOf(value));
    }
    refresh();
}

double KivoSliderRow::shownValue() const {
    return m_value;
}

void KivoSliderRow::setTitle(const QString& title) {
    m_title = title;
    m_titleLabel->setText(title);
    refresh();
}

// Without a label function the bare number is shown.
QString KivoSliderRow::valueLabel() const {
    return m_label ? m_label(m_value) : QString::number(m_value);
}

// Has to run after each change of m_value or m_title, since the visible label and the accessible
// text are copies. The accessible value carries the title too, as in "Title: label".
void KivoSliderRow::refresh() {
    const QString label = valueLabel();
    m_valueLabel->setText(label);
    m_slider->setAccessibleName(m_title);
    accessibility::setValue(m_slider, m_title + QStringLiteral(": ") + label);
}
