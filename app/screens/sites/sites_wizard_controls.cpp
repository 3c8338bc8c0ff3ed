// The creation wizard's step indicator, template cards and their grid, painted from the theme's roles
// and the studio's accent as they paint.
#include "screens/sites/sites_wizard_controls.h"

#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/sites_wizard_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace sites_wizard_controls {

// Steps count from zero: with current at 1, step 0 is done, step 1 is current and step 2 is ahead.
// Nothing is range-checked, so a current past the last step makes every step done, and a negative
// one puts them all ahead.
StepLook stepLook(int step, int current) {
    if (step < current) {
        return StepLook::done;
    }
    return step == current ? StepLook::current : StepLook::ahead;
}

// A bar belongs to the step it leads to, so bar 1 joins steps 0 and 1. With current at 1, bar 1 is
// reached and bar 2 is not.
bool barReached(int step, int current) {
    return step <= current;
}

// The one source of the grid's numbers: heightForWidth and place both call it, so the height the
// grid asks for matches where the cards land. A width of exactly 650 is not compact, and there the
// height and spacings stay as GridMeasures initialises them.
GridMeasures gridMeasures(int width) {
    GridMeasures measures;
    measures.columns = SitesWizardState::templateColumns(width);
    measures.compact = width < 650;
    if (measures.compact) {
        measures.tileHeight = 354;
        measures.rowSpacing = 12;
        measures.columnSpacing = 10;
    }
    return measures;
}

}  // namespace sites_wizard_controls

namespace {

using sites_wizard_controls::StepLook;

const KivoPalette& wzPalette() {
    return DesignContext::instance().palette();
}

// Transitions ask this when they start; when it is true they jump to their end value instead of
// running.
bool wzMotionReduced() {
    return DesignContext::instance().environment().disableAnimations;
}

// The dark ink the studio puts on its accent where white does not read (as on its filter chips).
QColor wzInkOn(const QColor& fill) {
    return text_contrast::readableOn(fill, {QColor(Qt::white), colors::argb(0xFF211A0E)});
}

QColor wzFaint() {
    // The steps still to come: a part of the control, at least 3:1 on the card.
    const QColor card = wzPalette().surfaceCard;
    // Runs from the faintest tint up and takes the first that reaches the ratio: if 0.35 gave 2.4
    // and 0.5 gave 3.1, the 0.5 tint would win. The ratio is measured on the tint already laid
    // over the card, as it will be seen.
    for (const double opacity : {0.35, 0.5, 0.65, 0.8}) {
        const QColor tint = text_contrast::over(colors::withOpacity(wzPalette().textSecondary, opacity), card);
        if (text_contrast::ratio(tint, card) >= 3.0) {
            return tint;
        }
    }
    // No tint was strong enough, so the undiluted secondary text colour is used without a further
    // test.
    return wzPalette().textSecondary;
}

// The colours of one step circle. An invalid fill or ring is a real value here, and wzBlend and
// the painting code both test for it; the ink is set for every look.
struct WzCircleLook {
    QColor fill;  // invalid: none
    QColor ring;  // invalid: none
    QColor ink;
};

WzCircleLook wzCircleLook(StepLook look) {
    const QColor accent = sites_kit::accent();
    const QColor card = wzPalette().surfaceCard;
    switch (look) {
        case StepLook::done:
            return {accent, {}, wzInkOn(accent)};
        case StepLook::current: {
            // The tint is flattened onto the card first because the number's 4.5 contrast has to
            // be measured against the colour really behind it.
            const QColor fill = text_contrast::over(colors::withOpacity(accent, 0.16), card);
            return {fill, accent, page_text::readable(accent, fill, 4.5)};
        }
        case StepLook::ahead:
            break;
    }
    // A faint ring; its number a text, readable on the page behind it.
    return {{}, wzFaint(), page_text::readable(wzFaint(), wzPalette().background, 4.5)};
}

// Mixes two colours where either may be absent. The absent side becomes the other colour at zero
// opacity, so a ring appearing from nothing fades in with its own hue instead of passing through
// black. With both absent the result stays invalid, which callers turn into no brush or no pen.
QColor wzBlend(const QColor& from, const QColor& to, double t) {
    if (!from.isValid() && !to.isValid()) {
        return {};
    }
    const QColor a = from.isValid() ? from : colors::withOpacity(to, 0.0);
    const QColor b = to.isValid() ? to : colors::withOpacity(from, 0.0);
    return colors::lerp(a, b, t);
}

// A cubic ease-out: halfway through the time, 1 - 0.5³ = 0.875 of the change is already shown. The
// clamp keeps the result within 0 to 1, so it can be used directly as an opacity or a blend
// amount.
double wzEased(double t) {
    // Decelerating, as the studio's other transitions.
    return 1.0 - std::pow(1.0 - std::clamp(t, 0.0, 1.0), 3.0);
}

// Sets only size, weight and spacing; the letters are not capitalised here, so callers pass text
// that is already upper case. The step numbers use this font too.
QFont wzSmallCaps(double pixelSize) {
    QFont font = page_text::font(page_text::Role::small);
    font.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

}  // namespace

StepIndicator::StepIndicator(const QStringList& labels, int current, QWidget* parent)
    : QWidget(parent),
      m_labels(labels),
      m_current(current),
      m_previous(current),
      m_animation(new FrameAnimation(std::chrono::milliseconds(kAnimationMs), this)) {
    setObjectName(QStringLiteral("sites_wizard_steps"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 1.0 means the transition is finished. With m_previous equal to m_current as well, the first
    // paint shows the starting step at rest.
    m_animation->setValue(1.0);
    connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    refreshNames();
}

// Keeps the step being left in m_previous, because paintEvent draws each circle, bar and label as
// a blend of its look under both steps. The old value must be saved before m_current is
// overwritten, or there would be nothing to fade from.
void StepIndicator::setCurrent(int current) {
    if (current == m_current) {
        return;
    }
    m_previous = m_current;
    m_current = current;
    // A hidden indicator goes straight to the end, so it does not play a stale transition when it
    // is shown later.
    if (wzMotionReduced() || !isVisible()) {
        m_animation->setValue(1.0);
    } else {
        m_animation->setValue(0.0);
        m_animation->forward();
    }
    refreshNames();
    update();
}

// No new layout is requested, since the size hints depend on the caption font and not on the
// labels.
void StepIndicator::setLabels(const QStringList& labels) {
    if (labels == m_labels) {
        return;
    }
    m_labels = labels;
    refreshNames();
    update();
}

void StepIndicator::refreshNames() {
    // value() gives an empty string when m_current lies outside the list, where at() would fail.
    // The description counts from one: step 1 of three labels reads "2 of 3".
    setAccessibleName(m_labels.value(m_current));
    setAccessibleDescription(QStringLiteral("%1 of %2").arg(m_current + 1).arg(m_labels.size()));
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Circle, gap, one caption line rounded up, and a margin: a caption 15.2 high gives 30 + 8 + 16 +
// 6 = 60. The 30 and the 8 must stay equal to the circle size and label offset in paintEvent, or
// the labels get cut off.
QSize StepIndicator::sizeHint() const {
    const QFontMetricsF metrics(page_text::font(page_text::Role::caption));
    return {360, 30 + 8 + static_cast<int>(std::ceil(metrics.height())) + 6};
}

QSize StepIndicator::minimumSizeHint() const {
    return {180, sizeHint().height()};
}

void StepIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int count = static_cast<int>(m_labels.size());
    // Without labels there are no columns, and the division of the width below would have a zero
    // divisor.
    if (count == 0) {
        return;
    }
    const double t = wzEased(m_animation->value());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Each step is centred in an equal column: 360 wide with three steps gives columns of 120 and
    // centres at 60, 180 and 300. Right to left, the slots are reversed and step 0 sits at 300.
    const double column = width() / static_cast<double>(count);
    constexpr double kCircle = 30.0;
    const auto centreX = [&](int step) {
        const int slot = rtl ? count - 1 - step : step;
        return column * slot + column / 2.0;
    };
    const QColor accent = sites_kit::accent();
    const QColor track = wzFaint();
    // The bars before the second and third steps.
    for (int step = 1; step < count; ++step) {
        const double a = centreX(step - 1);
        const double b = centreX(step);
        // Taking min and max lets the same code serve both directions, as the later step lies to
        // the left in a right-to-left layout. The ends stay 6 clear of the circles: centres at 60
        // and 180 give a bar from 81 to 159.
        const double from = std::min(a, b) + kCircle / 2.0 + 6.0;
        const double to = std::max(a, b) - kCircle / 2.0 - 6.0;
        // Columns of 42 or less leave no space between the circles, so the bar is dropped rather
        // than drawn with a negative width.
        if (to <= from) {
            continue;
        }
        const bool was = sites_wizard_controls::barReached(step, m_previous);
        const bool now = sites_wizard_controls::barReached(step, m_current);
        painter.setPen(Qt::NoPen);
        // Only a bar whose state changed is seen to move. Going from step 1 to step 2, bar 2 fades
        // from track to accent while bar 1 blends accent with accent.
        painter.setBrush(colors::lerp(was ? accent : track, now ? accent : track, t));
        painter.drawRoundedRect(QRectF(from, kCircle / 2.0 - 1.5, to - from, 3.0), 1.5, 1.5);
    }
    const QFont numberFont = wzSmallCaps(13);
    const QFont labelFont = page_text::font(page_text::Role::caption);
    const QColor strong = wzPalette().textPrimary;
    const QColor muted = page_text::readable(page_text::color(page_text::Role::caption), wzPalette().background, 4.5);
    const QFontMetricsF labelMetrics(labelFont);
    for (int step = 0; step < count; ++step) {
        const StepLook before = sites_wizard_controls::stepLook(step, m_previous);
        const StepLook after = sites_wizard_controls::stepLook(step, m_current);
        const WzCircleLook a = wzCircleLook(before);
        const WzCircleLook b = wzCircleLook(after);
        const QRectF circle(centreX(step) - kCircle / 2.0, 0.5, kCircle, kCircle);
        const QColor fill = wzBlend(a.fill, b.fill, t);
        const QColor ring = wzBlend(a.ring, b.ring, t);
        // An invalid colour must become no brush here; handed to QBrush as it is, it would paint
        // solid black.
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.setPen(ring.isValid() ? QPen(ring, 1.5) : QPen(Qt::NoPen));
        // The inset is half of the 1.5 pen, which straddles the path, so the ring's outer edge
        // stays inside the 30 box.
        painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        // The glyph: a check when done, else the number; the old one fades out as the new one comes.
        const auto glyph = [&](StepLook look, const QColor& ink, double opacity) {
            if (opacity <= 0.0) {
                return;
            }
            // The opacity is undone by the restore below; otherwise it would carry over to the
            // label and to the steps drawn after it.
            painter.save();
            painter.setOpacity(opacity);
            if (look == StepLook::done) {
                app_icons::paint(painter, circle.adjusted(7, 7, -7, -7), u"check", ink);
            } else {
                painter.setFont(numberFont);
                painter.setPen(ink);
                painter.drawText(circle, Qt::AlignCenter, QString::number(step + 1));
            }
            painter.restore();
        };
        // A step whose look does not change is drawn once at full strength. Cross-fading two
        // copies would dim it midway: two layers at 0.5 cover only 0.75.
        if (before == after) {
            glyph(after, colors::lerp(a.ink, b.ink, t), 1.0);
        } else {
            glyph(before, a.ink, 1.0 - t);
            glyph(after, b.ink, t);
        }
        const bool wasCurrent = step == m_previous;
        const bool isCurrent = step == m_current;
        painter.setFont(labelFont);
        painter.setPen(colors::lerp(wasCurrent ? strong : muted, isCurrent ? strong : muted, t));
        // Four pixels are kept free on each side, so neighbouring labels stay at least 8 apart. In
        // a column of 120 a label is shortened to fit 112.
        const QRectF labelBox(centreX(step) - column / 2.0 + 4, kCircle + 8, column - 8, labelMetrics.height() + 4);
        painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
                         painted_text::elided(labelFont, m_labels.at(step), labelBox.width()));
    }
}

LuxuryTemplateCard::LuxuryTemplateCard(const ZeltoSiteTemplate& entry, bool selected, bool compact, std::function<void()> onTap,
                                       QWidget* parent)
    : TapControl(parent, 0.98),
      m_entry(entry),
      m_selected(selected),
      m_compact(compact),
      m_onTap(std::move(onTap)),
      m_animation(new FrameAnimation(std::chrono::milliseconds(kAnimationMs), this)) {
    setObjectName(QStringLiteral("sites_template_card"));
    setFocusRingRadius(22);
    // m_from and m_to hold how selected the card looks, from 0 to 1, at the two ends of a
    // transition. Both start alike, so a card created as selected appears that way without
    // animating.
    m_from = m_to = selected ? 1.0 : 0.0;
    m_animation->setValue(1.0);
    connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &TapControl::tapped, this, [this] {
        if (m_onTap) {
            m_onTap();
        }
    });
    setAccessibleName(entry.name);
    refreshDescription();
}

// m_reply is set only while a picture is loading, since the load's callback clears it, so this
// aborts just a request still under way.
LuxuryTemplateCard::~LuxuryTemplateCard() {
    if (m_reply) {
        m_reply->abort();
    }
}

// Builds what assistive tools read, from the selected state and the template's texts; empty texts
// are left out so that no stray commas remain. It reads m_selected, so setSelected calls it after
// storing the new value.
void LuxuryTemplateCard::refreshDescription() {
    QStringList parts;
    if (m_selected) {
        parts << DesignContext::instance().copy(QStringLiteral("Selected"));
    }
    for (const QString& part : {m_entry.category, m_entry.description, m_entry.bestFor}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

// mid() accepts short lists: a single tag comes back without a separator, and no tags give an
// empty string.
QString LuxuryTemplateCard::tagsLine(const QStringList& tags) {
    return tags.mid(0, 2).join(QStringLiteral("  •  "));
}

// Goes from kRestingScale for an unselected card to 1.0 for a selected one. paintContent computes
// the same scale for itself, so the two formulas must change together.
double LuxuryTemplateCard::drawnSize() const {
    const double shown = m_from + (m_to - m_from) * wzEased(m_animation->value());
    return kRestingScale + (1.0 - kRestingScale) * shown;
}

void LuxuryTemplateCard::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    // Reads the look on screen before the end points and the animation are reset, so a reversal
    // continues from there. A card deselected at half time shows 0.875 and shrinks from that
    // value, not from 1.0.
    const double shown = m_from + (m_to - m_from) * wzEased(m_animation->value());
    m_selected = selected;
    m_from = shown;
    m_to = selected ? 1.0 : 0.0;
    if (wzMotionReduced() || !isVisible()) {
        m_from = m_to;
        m_animation->setValue(1.0);
    } else {
        m_animation->setValue(0.0);
        m_animation->forward();
    }
    refreshDescription();
    update();
}

// The grid calls this for each card on every placement, so an unchanged value must not cost a
// repaint.
void LuxuryTemplateCard::setCompact(bool compact) {
    if (compact != m_compact) {
        m_compact = compact;
        update();
    }
}

// The picture is requested from here and not from the constructor because its decode size depends
// on the card's width.
void LuxuryTemplateCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    loadPicture();
}

void LuxuryTemplateCard::loadPicture() {
    const QString& address = m_entry.previewImage;
    if (address.isEmpty() || width() <= 0) {
        return;
    }
    const std::optional<int> decode = cached_image::decodeWidth(width(), devicePixelRatioF());
    // Nothing is loaded when there is no decode width, when the picture held was loaded for at
    // least this width, or while a request is running. A card that shrinks therefore keeps its
    // picture, and one that grows asks for a larger one.
    if (!decode || (*decode <= m_pictureWidth && !m_picture.isNull()) || m_reply) {
        return;
    }
    switch (cached_image::sourceOf(address)) {
        case cached_image::Source::network:
            m_reply = cached_image::loadNetworkImage(address, decode, this, [this, decoded = *decode](const QImage& image) {
                // Cleared before the result is looked at, so that a failed load does not block
                // later ones. After a failure the old picture or the gradient stays, and the next
                // resize may try again.
                m_reply = nullptr;
                if (!image.isNull()) {
                    m_picture = image;
                    // Stores the width that was asked for, not the image's own. A source smaller
                    // than the request would otherwise look too narrow every time and be fetched
                    // again on each resize.
                    m_pictureWidth = decoded;
                    update();
                }
            });
            break;
        case cached_image::Source::asset:
        case cached_image::Source::file: {
            // Bundled pictures live in Qt's resource system: "assets/a.png" is opened as
            // ":/assets/a.png", while other addresses are used as file paths unchanged.
            const QImage image(address.startsWith(QLatin1String("assets/")) ? QStringLiteral(":/") + address : address);
            if (!image.isNull()) {
                m_picture = image;
                m_pictureWidth = *decode;
            }
            break;
        }
        case cached_image::Source::empty:
            break;
    }
}

void LuxuryTemplateCard::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const KivoPalette& colours = wzPalette();
    const QColor accent = sites_kit::accent();
    // This eased amount drives the scale, the face tint and the outline. The badge and marker
    // follow m_selected instead, so they switch at once while the rest is still moving.
    const double shown = m_from + (m_to - m_from) * wzEased(m_animation->value());
    const double scale = kRestingScale + (1.0 - kRestingScale) * shown;
    // Leaves one pixel for the outline, which is 2 wide when selected and extends 1 beyond its
    // path.
    const QRectF whole = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Moving the centre to the origin, scaling and moving back makes the card grow around its
    // middle; scaling alone would pull it towards the top left corner.
    painter.translate(whole.center());
    painter.scale(scale, scale);
    painter.translate(-whole.center());
    constexpr double kRadius = 22.0;
    QPainterPath outline;
    outline.addRoundedRect(whole, kRadius, kRadius);
    const QColor face = text_contrast::over(colors::withOpacity(accent, 0.10 * shown), colours.surfaceCard);
    painter.fillPath(outline, face);

    // The picture band.
    const QRectF band(whole.left(), whole.top(), whole.width(), bandHeight());
    painter.save();
    QPainterPath bandClip;
    bandClip.addRect(band);
    // Intersecting the two shapes rounds the band's upper corners with the card and leaves its
    // lower edge straight. It also cuts off what a covering picture has beyond the band.
    painter.setClipPath(outline.intersected(bandClip));
    if (!m_picture.isNull()) {
        const QRectF target = cached_image::fitRect(QSizeF(m_picture.size()), band, ImageFit::cover);
        painter.drawImage(target, m_picture);
    } else {
        // Stands in whenever no picture is held: no address, a load still running, or one that
        // failed.
        QLinearGradient gradient(band.topLeft(), band.bottomRight());
        gradient.setColorAt(0.0, colors::lerp(colors::argb(0xFFFF5A1F), QColor(Qt::black), 0.15));
        gradient.setColorAt(1.0, colors::lerp(colors::argb(0xFFFF5A1F), QColor(20, 16, 30), 0.75));
        painter.fillRect(band, gradient);
        const QRectF icon(band.center().x() - 22, band.center().y() - 22, 44, 44);
        app_icons::paint(painter, icon, u"apartment", colors::withOpacity(QColor(Qt::white), 0.9));
    }
    QLinearGradient darken(band.topLeft(), band.bottomLeft());
    // The top 35% of the band stays clear; from there the shade deepens to 150 of 255 at the lower
    // edge.
    darken.setColorAt(0.35, QColor(0, 0, 0, 0));
    darken.setColorAt(1.0, QColor(0, 0, 0, 150));
    painter.fillRect(band, darken);
    painter.restore();

    // The category badge at the top left.
    if (!m_entry.category.isEmpty()) {
        const QFont font = wzSmallCaps(10);
        const QFontMetricsF metrics(font);
        // The 80 keeps a long category away from the marker. In a band of 300 the label gets at
        // most 220, so the badge spans 12 to 252 and the marker starts at 258.
        const QString label = painted_text::elided(font, m_entry.category.toUpper(), band.width() - 80);
        const QRectF badge(band.left() + 12, band.top() + 12, metrics.horizontalAdvance(label) + 20, metrics.height() + 8);
        const QColor fill = m_selected ? accent : QColor(0, 0, 0, 150);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        painter.setFont(font);
        painter.setPen(m_selected ? wzInkOn(accent) : QColor(Qt::white));
        painter.drawText(badge, Qt::AlignCenter, label);
    }
    // The marker at the top right: a check when selected, a web page otherwise.
    {
        const QRectF marker(band.right() - 12 - 30, band.top() + 12, 30, 30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected ? accent : QColor(0, 0, 0, 130));
        painter.drawEllipse(marker);
        app_icons::paint(painter, marker.adjusted(7, 7, -7, -7), m_selected ? u"check" : u"web_asset",
                         m_selected ? wzInkOn(accent) : QColor(Qt::white));
    }

    // The texts under the band.
    const Qt::LayoutDirection direction = layoutDirection();
    const double pad = 14.0;
    const double inner = whole.width() - 2 * pad;
    double y = band.bottom() + 12;
    // Draws at the shared y and moves it down by one line height for each line drawn, so the calls
    // must run from top to bottom. A name on one line lets everything up to the box move up.
    const auto drawLines = [&](const QFont& font, const QColor& colour, const QString& text, int maxLines) {
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(colour);
        for (const QString& line : painted_text::lines(font, text, inner, maxLines, direction)) {
            painted_text::drawAtStart(painter, QRectF(whole.left() + pad, y, inner, metrics.height()), Qt::AlignVCenter, line,
                                      direction);
            y += metrics.height();
        }
    };
    QFont nameFont = page_text::font(page_text::Role::strong);
    // pixelSize() is -1 for a font set in points, and the maximum turns that into 16 as well.
    nameFont.setPixelSize(std::max(nameFont.pixelSize(), 16));
    drawLines(nameFont, colours.textPrimary, m_entry.name, 2);
    y += 4;
    drawLines(page_text::font(page_text::Role::secondary), page_text::color(page_text::Role::secondary), m_entry.description, 2);
    y += 10;
    // The "BEST FOR" box.
    {
        const QFont labelFont = wzSmallCaps(10);
        const QFont valueFont = page_text::font(page_text::Role::body);
        const QFontMetricsF labelMetrics(labelFont);
        const QFontMetricsF valueMetrics(valueFont);
        // The height adds up the same paddings that place the two lines below: lines of 12 and 18
        // give 8 + 12 + 2 + 18 + 8 = 48. Changing one place means changing the other.
        const QRectF box(whole.left() + pad, y, inner, 8 + labelMetrics.height() + 2 + valueMetrics.height() + 8);
        const QColor boxFill = text_contrast::over(colors::withOpacity(accent, 0.08), face);
        painter.setPen(QPen(colors::withOpacity(accent, 0.30), 1));
        painter.setBrush(boxFill);
        painter.drawRoundedRect(box, 12, 12);
        painter.setFont(labelFont);
        painter.setPen(page_text::readable(accent, boxFill));
        painted_text::drawAtStart(painter, QRectF(box.left() + 10, box.top() + 8, box.width() - 20, labelMetrics.height()),
                                  Qt::AlignVCenter, QStringLiteral("BEST FOR"), direction);
        painter.setFont(valueFont);
        painter.setPen(colours.textPrimary);
        painted_text::drawAtStart(painter,
                                  QRectF(box.left() + 10, box.top() + 8 + labelMetrics.height() + 2, box.width() - 20,
                                         valueMetrics.height()),
                                  Qt::AlignVCenter, painted_text::elided(valueFont, m_entry.bestFor, box.width() - 20), direction);
    }
    // The last line: the first two tags and an arrow, at the card's foot.
    {
        const QFont font = page_text::font(page_text::Role::caption);
        const QFontMetricsF metrics(font);
        // Measured up from the card's bottom edge and not from y, so the last lines of
        // neighbouring cards align however many lines the texts above take.
        const double lineTop = whole.bottom() - pad - std::max(metrics.height(), 18.0);
        const double arrow = 18.0;
        const bool rtl = direction == Qt::RightToLeft;
        const QRectF arrowBox(rtl ? whole.left() + pad : whole.right() - pad - arrow, lineTop, arrow, arrow);
        app_icons::paintMirrored(painter, arrowBox, u"arrow_forward", accent, rtl);
        painter.setFont(font);
        painter.setPen(page_text::color(page_text::Role::caption));
        // The text gets what the arrow and a gap of 8 leave: of an inner width of 270 that is 244.
        // Right to left, the arrow takes the left side and the text starts after it.
        const QRectF textBox(rtl ? whole.left() + pad + arrow + 8 : whole.left() + pad, lineTop, inner - arrow - 8, arrow);
        painted_text::drawAtStart(painter, textBox, Qt::AlignVCenter, tagsLine(m_entry.tags), direction);
    }
    // The outline: the accent when selected.
    painter.setBrush(Qt::NoBrush);
    // Drawn last, over the edges of the face and the band. Its width grows from 1 to 2 together
    // with the accent.
    painter.setPen(QPen(colors::lerp(colours.hairline, accent, shown), 1.0 + shown));
    painter.drawRoundedRect(whole, kRadius, kRadius);
}

TemplateGrid::TemplateGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sites_wizard_templates"));
    setAccessibleName(QStringLiteral("Templates"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Compares the keys, order included, to choose between rebuilding the cards and only moving the
// selection. Keeping the cards is what lets the change of selection animate. Kept cards also keep
// the texts and the onPick they were built with, so that callback has to stay usable for as long
// as the keys are the same.
void TemplateGrid::setTemplates(const QList<ZeltoSiteTemplate>& templates, const std::optional<QString>& selected,
                                std::function<void(const QString&)> onPick) {
    QStringList keys;
    for (const ZeltoSiteTemplate& entry : templates) {
        keys << entry.key;
    }
    if (keys != m_keys) {
        // Another set of templates (a category chosen): the cards again.
        for (LuxuryTemplateCard* card : m_cards) {
            // Hidden at once but deleted later: a tap reaches onPick from inside a card, and a
            // rebuild started there must not destroy the card while its own signal is still
            // running.
            card->hide();
            card->deleteLater();
        }
        m_cards.clear();
        m_keys = keys;
        const bool compact = sites_wizard_controls::gridMeasures(width()).compact;
        for (const ZeltoSiteTemplate& entry : templates) {
            const QString key = entry.key;
            // The callback and the key are captured by copy, as the list passed in may be gone by
            // the time of a tap. An empty `selected` equals no key, so no card starts selected.
            auto* card = new LuxuryTemplateCard(entry, selected == key, compact, [onPick, key] {
                if (onPick) {
                    onPick(key);
                }
            }, this);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            card->show();
            m_cards.push_back(card);
        }
        updateGeometry();
        // Placed right away, because a new set that leaves the grid's size unchanged brings no
        // resize event to do it.
        place();
        return;
    }
    for (LuxuryTemplateCard* card : m_cards) {
        card->setSelected(selected == card->key());
    }
}

int TemplateGrid::heightForWidth(int width) const {
    const sites_wizard_controls::GridMeasures measures = sites_wizard_controls::gridMeasures(width);
    const int count = static_cast<int>(m_cards.size());
    if (count == 0) {
        return 0;
    }
    // Rounds up, so a partly filled row counts in full. Five compact cards in two columns make 3
    // rows: 3 × 354 + 2 × 12 = 1086. An empty grid returned earlier, as it would otherwise come
    // out as minus one row spacing.
    const int rows = (count + measures.columns - 1) / measures.columns;
    return rows * measures.tileHeight + (rows - 1) * measures.rowSpacing;
}

QSize TemplateGrid::sizeHint() const {
    // Before the first layout there is no width to work from, so 800 is assumed.
    const int w = width() > 0 ? width() : 800;
    return {w, heightForWidth(w)};
}

void TemplateGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
    // The wanted height depends on the width alone. Asking for a new layout after a mere height
    // change would only answer the grid's own request with another one.
    if (event->oldSize().width() != event->size().width()) {
        updateGeometry();
    }
}

void TemplateGrid::place() {
    const sites_wizard_controls::GridMeasures measures = sites_wizard_controls::gridMeasures(width());
    const int columns = std::max(1, measures.columns);
    // What the gaps leave is shared out: 380 in two columns with a gap of 10 gives cells of 185,
    // the second starting at 195. The cell stays fractional and each position is rounded by
    // itself, so rounding errors do not add up across a row.
    const double cell = (width() - (columns - 1) * measures.columnSpacing) / static_cast<double>(columns);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < static_cast<int>(m_cards.size()); ++i) {
        const int row = i / columns;
        // Right to left, the first card takes the last slot, so an unfilled row leaves its gap on
        // the left.
        const int slot = rtl ? columns - 1 - i % columns : i % columns;
        const int x = static_cast<int>(std::lround(slot * (cell + measures.columnSpacing)));
        const int y = row * (measures.tileHeight + measures.rowSpacing);
        m_cards[static_cast<std::size_t>(i)]->setCompact(measures.compact);
        m_cards[static_cast<std::size_t>(i)]->setGeometry(x, y, static_cast<int>(std::lround(cell)), measures.tileHeight);
    }
}

SlugMark::SlugMark(QWidget* parent) : QWidget(parent), m_spinner(new ZeltoActivityIndicator(std::nullopt, this)) {
    setObjectName(QStringLiteral("sites_wizard_slug_mark"));
    setFixedSize(28, 28);
    m_spinner->setGeometry(5, 5, 18, 18);
    m_spinner->hide();
}

void SlugMark::setState(bool checking, std::optional<bool> available) {
    m_checking = checking;
    // A new check drops the earlier answer, so a mark for the previous slug cannot remain beside
    // the spinner.
    m_available = checking ? std::nullopt : available;
    m_spinner->setVisible(checking);
    setAccessibleName(checking                 ? QStringLiteral("Checking the slug")
                      : m_available == true  ? QStringLiteral("Slug available")
                      : m_available == false ? QStringLiteral("Slug unavailable")
                                             : QString());
    update();
}

void SlugMark::paintEvent(QPaintEvent*) {
    // The second test asks whether there is an answer, not whether it is yes: a slug that is taken
    // passes it and gets the cancel mark. During a check the spinner child does the drawing.
    if (m_checking || !m_available) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor card = wzPalette().surfaceCard;
    const QColor tone = *m_available ? wzPalette().success : wzPalette().danger;
    app_icons::paintFace(painter, QRectF(rect()).adjusted(4, 4, -4, -4), *m_available ? u"check_circle" : u"cancel",
                         page_text::readable(tone, card, 3.0));
}

StageMarker::StageMarker(sites_wizard_controls::StepLook look, QWidget* parent)
    : QWidget(parent),
      m_look(look),
      m_previous(look),
      m_animation(new FrameAnimation(std::chrono::milliseconds(kAnimationMs), this)),
      m_spinner(new ZeltoActivityIndicator(std::nullopt, this)) {
    setFixedSize(22, 22);
    // Mouse events pass to the widget underneath, so the marker does not take clicks meant for the
    // row it sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setValue(1.0);
    connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_spinner->setGeometry(5, 5, 12, 12);
    m_spinner->setStrokeWidth(2.0);
    m_spinner->setColor(sites_kit::accent());
    m_spinner->setVisible(look == StepLook::current);
}

bool StageMarker::spins() const {
    // isHidden() reflects only the spinner's own setting. isVisible() would also be false whenever
    // a parent is not on screen, whatever the look.
    return !m_spinner->isHidden();
}

// The spinner switches at once while the circle fades from the old look to the new. As in the step
// indicator, the old look is saved before it is replaced.
void StageMarker::setLook(sites_wizard_controls::StepLook look) {
    if (look == m_look) {
        return;
    }
    m_previous = m_look;
    m_look = look;
    m_spinner->setVisible(look == StepLook::current);
    if (wzMotionReduced() || !isVisible()) {
        m_animation->setValue(1.0);
    } else {
        m_animation->setValue(0.0);
        m_animation->forward();
    }
    update();
}

void StageMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = wzEased(m_animation->value());
    const WzCircleLook a = wzCircleLook(m_previous);
    const WzCircleLook b = wzCircleLook(m_look);
    const QColor fill = wzBlend(a.fill, b.fill, t);
    const QColor ring = wzBlend(a.ring, b.ring, t);
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.setPen(ring.isValid() ? QPen(ring, 1.5) : QPen(Qt::NoPen));
    painter.drawEllipse(circle);
    // Only a finished stage has a glyph, and no number is drawn for the others. The check fades in
    // on arrival and is gone at once when the look leaves done.
    if (m_look == StepLook::done) {
        painter.setOpacity(t);
        app_icons::paint(painter, circle.adjusted(4, 4, -4, -4), u"check", b.ink);
    }
}

SparkleSpinner::SparkleSpinner(QWidget* parent) : QWidget(parent), m_turn(new FrameAnimation(std::chrono::milliseconds(1200), this)) {
    setFixedSize(56, 56);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_turn, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// The turning is tied to visibility: it starts here and stops in hideEvent, so no frames are
// produced while nothing is shown. With reduced motion it is not started, and the ring is painted
// with its arc standing still.
void SparkleSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!wzMotionReduced()) {
        m_turn->repeat();
    }
}

void SparkleSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_turn->stop();
}

void SparkleSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = sites_kit::accent();
    const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors::withOpacity(accent, 0.18), 4.0));
    painter.drawEllipse(ring);
    painter.setPen(QPen(accent, 4.0, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. The added
    // 90 degrees starts the turn at the top and the minus sign makes it clockwise: at 0.25 the sum
    // is -1440 + 1440 = 0, three o'clock. The 100 degree span runs counter-clockwise from there,
    // so it trails behind the leading end.
    const int start = static_cast<int>(std::lround(-m_turn->value() * 360.0 * 16.0)) + 90 * 16;
    painter.drawArc(ring, start, 100 * 16);
    app_icons::paint(painter, QRectF(rect()).adjusted(16, 16, -16, -16), u"auto_awesome", accent);
}
