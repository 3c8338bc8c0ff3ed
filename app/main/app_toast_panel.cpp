// The application toast's panel: measures, painting and its fades.
#include "main/app_toast_panel.h"

#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measures, paints and fades a toast whose shadow and glow lie outside its own rectangle. A
// message enters through present(), which sets the text and starts the fade-in; each animation
// step then repaints the host's area, where paintShadow() draws beneath and paintEvent() draws the
// panel on top. Both take their strength from opacity(), which combines the two fades. Height and
// painting share the same line breaking, so the measured panel fits the text drawn in it. The
// blurred masks are costly and therefore kept between paints.
QStringView symbolName(AppToastType type) {
    switch (toast_rules::symbol(type)) {
        case ToastSymbol::checkCircle:
            return u"check_circle";
        case ToastSymbol::error:
            return u"error_rounded";
        // Leaves the switch for the return below it, which also gives the function a result on
        // every path.
        case ToastSymbol::info:
            break;
    }
    return u"info_rounded";
}

QColor withOpacity(QColor color, double opacity) {
    // Replaces the colour's alpha rather than scaling it, so an alpha already in the colour is
    // lost.
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// One pass of a running-sum blur of radius `r` over the alpha values, along rows (`step` 1) or columns.
void boxPass(std::vector<int>& alpha, int width, int height, int r, bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    // Holds the line's original values: at() overwrites the pixels while the running sum must
    // still subtract unblurred ones behind it.
    std::vector<int> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> int& {
            const int index = rows ? l * width + i : i * width + l;
            return alpha[static_cast<std::size_t>(index)];
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = at(i);
        }
        int sum = 0;
        // Sums the window around pixel 0; positions beyond either end count as zero, so the shape
        // fades out towards the image's edge.
        for (int i = -r; i <= r; ++i) {
            sum += (i >= 0 && i < length) ? line[static_cast<std::size_t>(i)] : 0;
        }
        const int span = 2 * r + 1;
        for (int i = 0; i < length; ++i) {
            at(i) = sum / span;
            const int out = i - r;
            const int in = i + r + 1;
            sum -= (out >= 0) ? line[static_cast<std::size_t>(out)] : 0;
            sum += (in < length) ? line[static_cast<std::size_t>(in)] : 0;
        }
    }
}

// The panel's rounded shape, blurred by `blur` (three box passes each way, near a Gaussian), as a white
// mask `blur` wider on every side.
QImage blurredShape(QSize size, int blur) {
    QImage image(size + QSize(2 * blur, 2 * blur), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read back below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(QPointF(blur, blur), QSizeF(size)), 24, 24);
    }
    const int width = image.width();
    const int height = image.height();
    std::vector<int> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            alpha[static_cast<std::size_t>(y * width + x)] = qAlpha(row[x]);
        }
    }
    // Three passes spread the edge by three radii. A blur of 24 gives radius 4 and a spread of 12
    // pixels, well inside the 24 pixel margin; the lower bound of 1 keeps small blurs from doing
    // nothing.
    const int radius = std::max(1, blur / 6);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(alpha, width, height, radius, true);
        boxPass(alpha, width, height, radius, false);
    }
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = alpha[static_cast<std::size_t>(y * width + x)];
            // In a premultiplied format white at alpha a has a in every channel, so the mask stays
            // white at the new alpha.
            row[x] = qRgba(a, a, a, a);
        }
    }
    return image;
}

// The mask in `color`, its alpha kept.
QImage tinted(const QImage& mask, const QColor& color) {
    // The copy shares its pixels until painting begins, when QImage detaches it; the caller's mask
    // is left unchanged and can be tinted again.
    QImage image = mask;
    QPainter tint(&image);
    // SourceIn draws the fill multiplied by the alpha already there, so an opaque colour takes on
    // the mask's shape.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

void paintTinted(QPainter& painter, const QImage& image, QPoint at, double opacity) {
    painter.save();
    // Multiplies with the opacity already set, so a panel half faded in (0.5) with a shadow
    // strength of 0.4 draws it at 0.2.
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(at, image);
    painter.restore();
}

}  // namespace

AppToastPanel::AppToastPanel(QWidget* parent)
    : QLabel(parent),
      m_fadeIn(new FrameAnimation(toast_rules::kFadeDuration, this)),
      m_fadeOut(new FrameAnimation(toast_rules::kFadeDuration, this)) {
    // Plain text keeps characters such as < in a message from being read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Clicks pass through the toast to the page under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_fadeIn, &FrameAnimation::valueChanged, this, [this] { updateWithShadow(); });
    connect(m_fadeOut, &FrameAnimation::valueChanged, this, [this] { updateWithShadow(); });
    connect(m_fadeOut, &FrameAnimation::completed, this, [this] {
        // update() only queues a paint, and the panel is hidden before that paint runs. Clearing
        // the flag first, which makes opacity() return the fade-in value alone, therefore shows no
        // flash.
        m_dismissing = false;
        updateWithShadow();
        hide();
    });
    refreshStyle();
    hide();
}

AppToastPanel::~AppToastPanel() = default;

void AppToastPanel::present(const QString& message, AppToastType type) {
    // Must be worked out before the members below are overwritten. The same message and type shown
    // again while visible is not fresh, so its fade-in is not restarted; a repeat during the
    // fade-out is.
    const bool fresh = !isVisibleTo(parentWidget()) || m_dismissing || message != text() || type != m_type;
    m_type = type;
    setText(message);
    m_dismissing = false;
    m_fadeOut->setValue(0.0);
    if (fresh) {
        m_fadeIn->setValue(0.0);
        if (DesignContext::instance().animationsDisabled()) {
            m_fadeIn->setValue(1.0);
        } else {
            m_fadeIn->forward();
        }
    }
    show();
    updateWithShadow();
}

void AppToastPanel::dismiss() {
    if (!isVisibleTo(parentWidget()) || m_dismissing) {
        return;
    }
    // Without animations there is no completion signal to wait for, so the panel hides at once and
    // m_dismissing stays false.
    if (DesignContext::instance().animationsDisabled()) {
        hide();
        return;
    }
    m_dismissing = true;
    m_fadeIn->stop();
    m_fadeOut->setValue(0.0);
    m_fadeOut->forward();
}

double AppToastPanel::opacity() const {
    const double in = std::clamp(m_fadeIn->value(), 0.0, 1.0);
    // Multiplying the two lets a toast leave from a partial fade-in: with the fade-in at 0.6 and
    // the fade-out at 0.5 the result is 0.3.
    return m_dismissing ? in * (1.0 - std::clamp(m_fadeOut->value(), 0.0, 1.0)) : in;
}

void AppToastPanel::setWindowWidth(int windowWidth) {
    const toast_rules::ToastMetrics next = toast_rules::metrics(windowWidth);
    // Only a change between compact and regular replaces the metrics, so resizing within one of
    // them does not reset the font.
    if (next.compact != m_metrics.compact) {
        m_metrics = next;
        refreshStyle();
    }
}

void AppToastPanel::refreshStyle() {
    TextStyle style = design::theme().text.bodyMedium.withSize(m_metrics.textSize).withWeight(600);
    style.letterSpacing = -0.1;
    style.height = 1.35;
    setFont(design::font(style));
    // The size hints depend on the font, so the layout has to ask for them again.
    updateGeometry();
    update();
}

int AppToastPanel::lineHeight() const {
    // The factor matches the style's height in refreshStyle() and must change with it. Rounding up
    // keeps whole pixel steps: a 14 pixel font gives 18.9, hence 19.
    return static_cast<int>(std::ceil(font().pixelSize() * 1.35));
}

double AppToastPanel::textWidth(int panelWidth) const {
    // What remains beside both paddings, the symbol's box and its gap; at least 1, so a very
    // narrow panel still passes a positive width to the line breaking.
    return std::max(1, panelWidth - 2 * m_metrics.horizontalPadding - m_metrics.symbolBox -
                           toast_rules::panelStyle(false).symbolGap);
}

QStringList AppToastPanel::shownLines(int panelWidth) const {
    // Used by heightForWidth() and paintEvent() alike; breaking lines differently in one of them
    // would clip the text or leave it off center.
    return painted_text::lines(font(), text(), textWidth(panelWidth), toast_rules::panelStyle(false).maxLines,
                               layoutDirection());
}

int AppToastPanel::heightForWidth(int width) const {
    const int textHeight = static_cast<int>(shownLines(width).size()) * lineHeight() +
                           painted_text::overhang(font(), text()).height();
    // The taller of symbol and text decides: two lines of 19 beside a box of 40 leave the height
    // to the box.
    return 2 * m_metrics.verticalPadding + std::max(m_metrics.symbolBox, textHeight);
}

QSize AppToastPanel::sizeHint() const {
    // Before the first layout the width is 0, so 560 stands in; afterwards the hint follows the
    // actual width, because wrapping changes the height.
    const int w = width() > 0 ? width() : 560;
    return {w, heightForWidth(w)};
}

QSize AppToastPanel::minimumSizeHint() const {
    return sizeHint();
}

void AppToastPanel::updateWithShadow() {
    const toast_rules::ToastPanelStyle style = toast_rules::panelStyle(true);
    if (QWidget* host = parentWidget()) {
        // The host paints the shadow, so updating the panel alone would leave old shadow pixels
        // around it. Updating the host's area also repaints the panel lying over it.
        host->update(shadowArea(style.shadowBlur, style.shadowOffsetY).united(geometry()));
    } else {
        update();
    }
}

QRect AppToastPanel::shadowArea(int blur, int offsetY) const {
    // Grows by the blur on each side and moves down by the offset: blur 24 with offset 8 reaches
    // 16 above the panel and 32 below. The size equals that of blurredShape()'s image, so its top
    // left corner is where the mask is drawn.
    return geometry().adjusted(-blur, -blur + offsetY, blur, blur + offsetY);
}

void AppToastPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // What the panel's shade darkens around it, in its own coordinates: a check of what lies beneath
    // (the contrast probe) counts a text there as covered, not as drawn in its own colours.
    const toast_rules::ToastPanelStyle style = toast_rules::panelStyle(true);
    setProperty("coveredArea", shadowArea(style.shadowBlur, style.shadowOffsetY).translated(-pos()));
}

void AppToastPanel::paintShadow(QPainter& painter) const {
    if (!isVisibleTo(parentWidget()) || size().isEmpty()) {
        return;
    }
    const bool dark = DesignContext::instance().darkMode();
    const toast_rules::ToastPanelStyle style = toast_rules::panelStyle(dark);
    if (m_maskSize != size()) {
        m_shadow = tinted(blurredShape(size(), style.shadowBlur), Qt::black);
        m_glowMask = blurredShape(size(), style.glowBlur);
        // An invalid colour differs from any accent, which forces the new mask to be tinted below.
        m_glowColor = QColor();
        m_maskSize = size();
    }
    // Tinted once for its colour, not at every paint (the window beneath repaints under it as a map pans).
    const QColor accent = QColor::fromRgba(toast_rules::accentColor(m_type, dark));
    if (accent != m_glowColor) {
        m_glow = tinted(m_glowMask, accent);
        m_glowColor = accent;
    }
    painter.save();
    painter.setOpacity(opacity());
    paintTinted(painter, m_shadow, shadowArea(style.shadowBlur, style.shadowOffsetY).topLeft(), style.shadowOpacity);
    paintTinted(painter, m_glow, shadowArea(style.glowBlur, style.glowOffsetY).topLeft(), style.glowOpacity);
    painter.restore();
}

void AppToastPanel::paintEvent(QPaintEvent* /*event*/) {
    const DesignContext& context = DesignContext::instance();
    const bool dark = context.darkMode();
    const KivoPalette& palette = context.palette();
    const toast_rules::ToastPanelStyle style = toast_rules::panelStyle(dark);
    const QColor accent = QColor::fromRgba(toast_rules::accentColor(m_type, dark));
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());

    // Half a pixel inward puts the one pixel border on pixel centers, crisp and wholly inside the
    // widget.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(accent, style.borderOpacity), 1.0));
    painter.setBrush(palette.background);
    painter.drawRoundedRect(panel, style.cornerRadius, style.cornerRadius);

    const int box = m_metrics.symbolBox;
    const int pad = m_metrics.horizontalPadding;
    // Right to left, the box moves to the other end: width 400, padding 16 and box 40 put its left
    // edge at 344.
    const QRectF symbolBox(rtl ? width() - pad - box : pad, (height() - box) / 2.0, box, box);
    painter.setPen(QPen(withOpacity(accent, style.symbolBorderOpacity), 1.0));
    painter.setBrush(withOpacity(accent, style.symbolFillOpacity));
    painter.drawRoundedRect(symbolBox.adjusted(0.5, 0.5, -0.5, -0.5), style.symbolCornerRadius,
                            style.symbolCornerRadius);
    const double glyph = m_metrics.symbolSize;
    app_icons::paint(painter,
                     QRectF(symbolBox.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                     symbolName(m_type), accent);

    const QStringList lines = shownLines(width());
    const int lineStep = lineHeight();
    const painted_text::Overhang overhang = painted_text::overhang(font(), text());
    const double textHeight = static_cast<double>(lines.size()) * lineStep + overhang.height();
    const double textLeft = rtl ? pad : pad + box + style.symbolGap;
    const double textW = textWidth(width());
    // Centers the whole block, then leaves room for what reaches above the first line: height 80,
    // text 40 and 1 above start at 21.
    double y = (height() - textHeight) / 2.0 + overhang.above;
    painter.setFont(font());
    painter.setPen(palette.textPrimary);
    for (const QString& line : lines) {
        painted_text::drawAtStart(painter, QRectF(textLeft, y, textW, lineStep), Qt::AlignVCenter, line,
                                  layoutDirection());
        y += lineStep;
    }
}
