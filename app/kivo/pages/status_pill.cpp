// The status pill.
#include "kivo/pages/status_pill.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measuring, the text box and painting all use these two, so the measured width and what is drawn
// stay in step.
constexpr double kPadding = 10;
constexpr double kGap = 5;

QFont pillFont(double size, int weight, double letterSpacing) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = weight;
    QFont font = design::font(style);
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

}  // namespace

namespace status_pill {

QColor toneColor(PillTone tone) {
    const AppTheme& theme = design::theme();
    switch (tone) {
        case PillTone::neutral:
            return theme.palette.textSecondary;
        case PillTone::info:
            return theme.tokens.info;
        case PillTone::success:
            return theme.tokens.success;
        case PillTone::warning:
            return theme.tokens.warning;
        case PillTone::danger:
            return theme.scheme.error;
        case PillTone::primary:
            return theme.scheme.primary;
    }
    // Reached only by a value outside the enumeration, which is shown as neutral.
    return theme.palette.textSecondary;
}

QColor textColor(PillTone tone, const QColor& backdrop, double fillOpacity) {
    return textColorOf(toneColor(tone), backdrop, fillOpacity);
}

// Works out the colour the text really stands on, then adjusts the text to it: the base is made
// opaque, a translucent backdrop is flattened onto white, and the tint is laid over the result.
// Contrast against a translucent colour would mean nothing.
QColor textColorOf(QColor base, const QColor& backdrop, double fillOpacity) {
    base.setAlphaF(1.0);
    const QColor opaqueBackdrop =
        backdrop.alpha() == 255 ? backdrop : text_contrast::over(backdrop, Qt::white);
    const QColor fill = text_contrast::over(colors::withOpacity(base, fillOpacity), opaqueBackdrop);
    return page_text::readable(base, fill);
}

}  // namespace status_pill

StatusPill::StatusPill(const QString& text, PillTone tone, const QString& glyph, QWidget* parent)
    : QWidget(parent), m_text(text), m_tone(tone), m_glyph(glyph) {
    accessibility::setRole(this, QAccessible::StaticText);
    // The hint is the widest the pill gets, but a tight layout may shrink it down to
    // minimumSizeHint().
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Presses go to what lies beneath, so a pill on a clickable row does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    remeasure();
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { remeasure(); });
}

void StatusPill::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    remeasure();
}

void StatusPill::setTone(PillTone tone) {
    // The tone affects colours only, so a repaint is enough; the setters that change the text,
    // glyph or font measure again.
    m_tone = tone;
    update();
}

void StatusPill::setGlyph(const QString& glyph) {
    if (glyph == m_glyph) {
        return;
    }
    m_glyph = glyph;
    remeasure();
}

void StatusPill::setGlyphSize(double size) {
    if (size == m_glyphSize) {
        return;
    }
    m_glyphSize = size;
    remeasure();
}

void StatusPill::setBackdrop(std::optional<QColor> backdrop) {
    m_backdrop = std::move(backdrop);
    update();
}

void StatusPill::setTint(double fill, double outline) {
    m_fill = fill;
    m_outline = outline;
    update();
}

QString StatusPill::shownText() const {
    return m_shown;
}

void StatusPill::setColour(std::optional<QColor> colour) {
    m_colour = std::move(colour);
    update();
}

void StatusPill::setTextLook(double size, int weight, double letterSpacing) {
    m_textSize = size;
    m_textWeight = weight;
    m_letterSpacing = letterSpacing;
    remeasure();
}

void StatusPill::setAsWritten(bool asWritten) {
    if (asWritten == m_asWritten) {
        return;
    }
    m_asWritten = asWritten;
    remeasure();
}

void StatusPill::setPlainInk(bool plain) {
    m_plainInk = plain;
    update();
}

// Three cases: no colour set takes the tone's, a set but invalid one takes the theme's primary
// text colour, and a valid one is used as it is.
QColor StatusPill::baseColour() const {
    if (!m_colour) {
        return status_pill::toneColor(m_tone);
    }
    return m_colour->isValid() ? *m_colour : design::palette().textPrimary;
}

// A coloured pill on a known backdrop is settled at once. Otherwise the text passes through a list
// of surfaces, and each step starts from the colour the previous one returned.
QColor StatusPill::textColor() const {
    const auto& palette = design::palette();
    if (m_backdrop && !m_plainInk) {
        return status_pill::textColorOf(baseColour(), *m_backdrop, m_fill);
    }
    // No backdrop given: pills stand on cards, pages, inputs and sheets alike, so the text reads at
    // 4.5:1 on the tint over each of the theme's surfaces (every push goes the same way in a theme).
    QColor text = m_plainInk ? palette.textPrimary : status_pill::textColorOf(baseColour(), palette.surfaceCard, m_fill);
    std::vector<QColor> surfaces{palette.surfaceCard, palette.background, palette.surface, palette.surfaceInset,
                                 palette.surfaceElevated};
    // Only plain ink gets here with a backdrop, as the coloured case has returned above; the one
    // known surface then replaces the list.
    if (m_backdrop) {
        surfaces = {*m_backdrop};
    }
    for (const QColor& surface : surfaces) {
        QColor fillBase = baseColour();
        fillBase.setAlphaF(1.0);
        const QColor fill = text_contrast::over(colors::withOpacity(fillBase, m_fill), surface);
        text = page_text::readable(text, fill);
    }
    return text;
}

// Works out the shown text, accessible name, font and size hint again. Everything that can change
// one of these ends here, including a design change, which may alter both the wording and the
// font.
void StatusPill::remeasure() {
    // Kept to tell whether the accessible name is still the one set here last time; only then does
    // it follow the new text.
    const QString before = m_shown;
    // Empty text and text marked as written skip the lookup and are shown unchanged.
    m_shown = m_text.isEmpty() || m_asWritten ? m_text : design::context().copy(m_text);
    // A name a caller gave (an icon-only pill's, for example) stays.
    if (accessibleName().isEmpty() || accessibleName() == before) {
        setAccessibleName(m_shown);
    }
    setAccessibleDescription(m_shown);
    // Joined scripts (Arabic) are never spaced apart: spacing would break their letters' joins.
    const bool joinedScript = std::any_of(m_shown.cbegin(), m_shown.cend(), [](QChar c) {
        return c.direction() == QChar::DirAL || c.direction() == QChar::DirR;
    });
    // Set before measuring, because the metrics below are taken from font(). A single
    // right-to-left letter is enough to drop the spacing for the whole text.
    setFont(pillFont(m_textSize, m_textWeight, joinedScript ? 0.0 : m_letterSpacing));
    const QFontMetricsF metrics(font());
    const double text = m_shown.isEmpty() ? 0 : std::ceil(metrics.horizontalAdvance(m_shown));
    const double glyph = m_glyph.isEmpty() ? 0 : m_glyphSize + (m_shown.isEmpty() ? 0 : kGap);
    // A glyph of 14 and a text 41.2 wide give 10 + 14 + 5 + 42 + 10 = 81. Neither side goes below
    // 24, so even an empty pill keeps its round shape.
    const QSize hint(static_cast<int>(std::max(24.0, kPadding + glyph + text + kPadding)),
                     std::max(24, static_cast<int>(std::ceil(metrics.height())) + 8));
    // The layout is told only of a real change in size, while the repaint below happens
    // regardless, as a new text can have the same size.
    if (hint != m_hint) {
        m_hint = hint;
        updateGeometry();
    }
    update();
}

QSize StatusPill::sizeHint() const {
    return m_hint;
}

// With a glyph of 14 this is 20 + 19 + 14 = 53. A pill whose full width is less than that uses its
// full width instead.
QSize StatusPill::minimumSizeHint() const {
    // Room for the glyph and an ellipsis: below its size the pill elides rather than wraps.
    const int least = static_cast<int>(kPadding * 2 + (m_glyph.isEmpty() ? 0 : m_glyphSize + kGap)) + 14;
    return {std::min(m_hint.width(), least), m_hint.height()};
}

// The area between the paddings, less the glyph and its gap on the side where reading starts: the
// right edge moves in for right to left, the left edge otherwise.
QRectF StatusPill::textBox() const {
    QRectF inner = QRectF(rect()).adjusted(kPadding, 0, -kPadding, 0);
    if (!m_glyph.isEmpty() && !m_shown.isEmpty()) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        inner = rtl ? inner.adjusted(0, 0, -(m_glyphSize + kGap), 0) : inner.adjusted(m_glyphSize + kGap, 0, 0, 0);
    }
    return inner;
}

QString StatusPill::drawnText() const {
    const QRectF box = textBox();
    // Compares whole widget widths and not the text with its box, so a pill at its full size is
    // not elided over a fraction of a pixel.
    if (width() >= m_hint.width()) {
        return m_shown;
    }
    // A pill narrower than its two paddings has a box of negative width, which is taken as 0.
    return QFontMetricsF(font()).elidedText(m_shown, Qt::ElideRight, std::max(0.0, box.width()));
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor base = baseColour();
    base.setAlphaF(1.0);
    // Moved in by half a pixel so that the outline, 1 wide, falls on whole pixels and is not cut
    // at the edge. The radius of half the height makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(base, m_outline), 1));
    painter.setBrush(colors::withOpacity(base, m_fill));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor text = textColor();
    if (!m_glyph.isEmpty()) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // A glyph alone is centred; with text it stands one padding in from the side where reading
        // starts, matching the room textBox() leaves.
        const double x = m_shown.isEmpty() ? (width() - m_glyphSize) / 2.0
                         : rtl             ? width() - kPadding - m_glyphSize
                                           : kPadding;
        app_icons::paint(painter, QRectF(x, (height() - m_glyphSize) / 2.0, m_glyphSize, m_glyphSize), m_glyph, text);
    }
    if (m_shown.isEmpty()) {
        return;
    }
    painter.setFont(font());
    painter.setPen(text);
    // The text in the pill's own direction (one set to left to right keeps "+2 new" whole in Arabic).
    painter.setLayoutDirection(layoutDirection());
    const QRectF area = textBox();
    const QString drawn = drawnText();
    // Whole text is centred, which shows when the pill is wider than its content. Elided text is
    // drawn from the start of the box instead.
    if (drawn == m_shown) {
        painter.drawText(area, Qt::AlignCenter, drawn);
    } else {
        painted_text::drawAtStart(painter, area, Qt::AlignVCenter, drawn, layoutDirection());
    }
}

void StatusPill::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Changing direction only swaps the sides of glyph and text, so the size stays and a
        // repaint is enough.
        update();
    }
    QWidget::changeEvent(event);
}
