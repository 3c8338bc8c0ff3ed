// Drawing a branded image: photo, grade and overlays, for the canvas and the PNG export alike.
#include "screens/zelto_media/brand_canvas.h"

#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/app_icons.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace brand_canvas {

namespace {

using brand_studio::BadgeStyle;
using brand_studio::ContactLine;
using brand_studio::Settings;

// Draws a photo with brand overlays and can return the result as an image or as PNG bytes.
// renderPng encodes what renderImage produces; renderImage crops the photo to the export size,
// grades it and hands it to paint on a scaled painter. paint asks brand_studio::layout which parts
// are present and stacks them from the photo up to the logo. Sizes here are fractions of the scene
// width, so the same drawing code keeps its proportions at different output sizes. Nothing is
// remembered between calls: the result depends on the Scene and the photo passed in.
constexpr QRgb kSoldRed = 0xFFE63946;

// Texts drawn on the image are the same in every theme: white, or black on a light fill.
QColor inkOn(const QColor& fill) {
    return brand_studio::wantsDarkText(fill) ? QColor(Qt::black) : QColor(Qt::white);
}

// Qt takes pixel sizes as whole numbers above zero, so the size is rounded and kept at 1 or more.
// At a scene width of 400 the headline's 0.062 * 400 = 24.8 becomes 25. Code that needs the line
// height must read font.pixelSize() back, not the fraction it passed in.
QFont imageFont(double pixelSize, int weight, double letterSpacing = 0) {
    QFont font(QString::fromLatin1(AppFonts::kInter));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

// A soft shadow under a rounded shape: a few widening translucent outlines.
void softShadow(QPainter& p, const QRectF& box, double radius, double blur, double alpha) {
    p.save();
    p.setPen(Qt::NoPen);
    constexpr int steps = 4;
    // The widest shape goes first and the smaller ones land on top, so their thin layers add up
    // towards the box and fade outwards. With blur 8 and alpha 0.25 the grow values are 8, 6, 4
    // and 2, each drawn at alpha 0.0625.
    for (int i = steps; i >= 1; --i) {
        const double grow = blur * i / steps;
        QColor shade(0, 0, 0);
        shade.setAlphaF(alpha / steps);
        p.setBrush(shade);
        // The growth is uneven so the shadow falls downwards: a grow of 8 adds 4 on each side, 2
        // above and 8 below.
        p.drawRoundedRect(box.adjusted(-grow / 2, -grow / 4, grow / 2, grow), radius + grow / 2, radius + grow / 2);
    }
    p.restore();
}

// The headline's lines: wrapped at `width`, at most three, the last cut with an ellipsis.
QStringList headlineLines(const QString& text, const QFont& font, double width) {
    QTextLayout textLayout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    QStringList lines;
    textLayout.beginLayout();
    int lastStart = 0;
    while (true) {
        QTextLine line = textLayout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width must be set before textStart and textLength are read, because setting it is
        // what decides how much text the line takes.
        line.setLineWidth(width);
        // Two lines are kept as wrapped. The third is laid out just to learn where it starts, and
        // the loop then stops.
        if (lines.size() == 2) {
            lastStart = line.textStart();
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        lastStart = line.textStart() + line.textLength();
    }
    textLayout.endLayout();
    // All text after the second line is joined into one string here, so the ellipsis appears when
    // the remainder is too wide and a remainder that fits stays whole. Text that ends within two
    // lines adds nothing.
    if (lines.size() == 2 && lastStart < text.size()) {
        const QFontMetricsF metrics(font);
        lines.append(metrics.elidedText(text.mid(lastStart).trimmed(), Qt::ElideRight, width));
    }
    return lines;
}

// The 1.12 line spacing has to match the one in paintHeadline, since paint uses this height to
// place the bottom headline. Three lines at 25 pixels take 3 * 28 = 84.
double headlineHeight(const QStringList& lines, const QFont& font) {
    return static_cast<double>(lines.size()) * font.pixelSize() * 1.12;
}

void paintHeadline(QPainter& p, const QStringList& lines, const QFont& font, const QPointF& topLeft, double width,
                   double w) {
    p.setFont(font);
    const double lineHeight = font.pixelSize() * 1.12;
    const QFontMetricsF metrics(font);
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(0.6);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF box(topLeft.x(), topLeft.y() + static_cast<double>(i) * lineHeight, width, lineHeight);
        // The shadow is a filled outline, not a second text: it darkens what lies under the headline.
        QPainterPath outline;
        // addText wants a baseline while drawText below centres in a box, so the baseline is
        // worked out for the same vertical centring. The shadow then sits 0.006 of the width lower
        // than the text, 2.4 at width 400.
        const double baseline = box.top() + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        outline.addText(QPointF(box.left(), baseline + 0.006 * w), font, lines[i]);
        p.fillPath(outline, shadow);
        p.setPen(Qt::white);
        p.drawText(box, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
    }
}

void paintBadge(QPainter& p, const Scene& scene, const QPointF& topLeft) {
    const double w = scene.width;
    const Settings& s = scene.settings;
    // The sold badge keeps its fixed red whatever the brand colour is; the other styles take the
    // brand colour. The ink is chosen from this fill, so it follows either case.
    const QColor fill = s.badge == BadgeStyle::sold ? QColor::fromRgba(kSoldRed) : scene.brandColor;
    const QFont font = imageFont(0.045 * w, 800, 1.0);
    const QFontMetricsF metrics(font);
    const QString text = brand_studio::badgeImageText(s.badge);
    // The chip is sized from the measured text, and the centred drawing splits the extra evenly:
    // at width 400 that is 14 on the left and right and 7.2 above and below.
    const QRectF chip(topLeft, QSizeF(metrics.horizontalAdvance(text) + 0.07 * w, metrics.height() + 0.036 * w));
    softShadow(p, chip, 0.02 * w, 0.02 * w, 0.25);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(chip, 0.02 * w, 0.02 * w);
    p.setFont(font);
    p.setPen(inkOn(fill));
    p.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine, text);
    if (!brand_studio::hasBadgeDetails(s)) {
        return;
    }
    const QString price = s.price.trimmed();
    const QString beds = s.beds.trimmed();
    const QString baths = s.baths.trimmed();
    const QFont priceFont = imageFont(0.04 * w, 700);
    const QFont small = imageFont(0.033 * w, 500);
    const QString separator = QStringLiteral("   ·   ");
    // The separator stands between the price and the room figures, so it needs a price and at
    // least one of beds or baths. Beds and baths alone are set apart by a plain gap.
    const bool separated = !price.isEmpty() && (!beds.isEmpty() || !baths.isEmpty());
    const QString bedsText = beds.isEmpty() ? QString() : beds + QStringLiteral(" BD");
    const QString bathsText = baths.isEmpty() ? QString() : baths + QStringLiteral(" BA");
    const QFontMetricsF priceMetrics(priceFont);
    const QFontMetricsF smallMetrics(small);
    // This sum must mirror the put calls below, with the same parts, fonts and gaps. A change to
    // one without the other leaves the dark chip too wide or too narrow for its text.
    double contentWidth = priceMetrics.horizontalAdvance(price);
    if (separated) {
        contentWidth += priceMetrics.horizontalAdvance(separator);
    }
    if (!bedsText.isEmpty()) {
        contentWidth += smallMetrics.horizontalAdvance(bedsText) + (bathsText.isEmpty() ? 0 : 0.02 * w);
    }
    contentWidth += smallMetrics.horizontalAdvance(bathsText);
    const double rowHeight = std::max(priceMetrics.height(), smallMetrics.height());
    const QRectF details(chip.left(), chip.bottom() + 0.02 * w, contentWidth + 0.06 * w, rowHeight + 0.03 * w);
    QColor back(0, 0, 0);
    back.setAlphaF(0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(details, 0.018 * w, 0.018 * w);
    double x = details.left() + 0.03 * w;
    const QRectF row(0, details.top() + 0.015 * w, 0, rowHeight);
    // Draws one part at x and moves x past it plus the gap. An empty part returns before x moves,
    // so a missing price or figure leaves no hole in the row.
    const auto put = [&](const QString& part, const QFont& font, const QColor& colour, double after) {
        if (part.isEmpty()) {
            return;
        }
        p.setFont(font);
        p.setPen(colour);
        const double advance = QFontMetricsF(font).horizontalAdvance(part);
        p.drawText(QRectF(x, row.top(), advance + 1, rowHeight), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine,
                   part);
        x += advance + after;
    };
    put(price, priceFont, Qt::white, 0);
    if (separated) {
        // Dimmer than the figures, still readable on the dark chip over any photo.
        QColor muted(Qt::white);
        muted.setAlphaF(0.8);
        put(separator, priceFont, muted, 0);
    }
    put(bedsText, small, Qt::white, bathsText.isEmpty() ? 0 : 0.02 * w);
    put(bathsText, small, Qt::white, 0);
}

// The fonts travel with the height measured from them, so paint can place the bar from the bottom
// edge before paintContactBar draws in those same fonts.
struct ContactMetrics {
    QFont name;
    QFont line;
    double height = 0;
};

// Adds up the rows that paintContactBar will draw, and its steps must stay equal to the ones
// there. The 0.07 padding is the 0.035 top inset plus the same below: at width 400, 14 and 14. The
// 0.012 gap counts only when a name stands above the icon row, and that row is at least as tall as
// its icon.
ContactMetrics contactMetrics(const ContactLine& contact, double w) {
    ContactMetrics m{imageFont(0.045 * w, 800), imageFont(0.033 * w, 500), 0};
    double inner = 0;
    if (!contact.name.isEmpty()) {
        inner += QFontMetricsF(m.name).height();
    }
    if (contact.hasIconRow()) {
        inner += (contact.name.isEmpty() ? 0 : 0.012 * w) + std::max(QFontMetricsF(m.line).height(), 0.035 * w);
    }
    m.height = inner + 0.07 * w;
    return m;
}

void paintContactBar(QPainter& p, const Scene& scene, const QRectF& band, const ContactMetrics& m) {
    const double w = scene.width;
    const ContactLine& c = scene.contact;
    // The bar fades from the solid brand colour at the left to 82% opacity at the right, so a
    // little of the photo shows through there.
    QLinearGradient gradient(band.topLeft(), band.topRight());
    QColor end = scene.brandColor;
    end.setAlphaF(0.82);
    gradient.setColorAt(0, scene.brandColor);
    gradient.setColorAt(1, end);
    p.fillRect(band, gradient);
    // The bar's phone and web lines are small text: whichever of black and white reads better on the brand
    // colour (white on the accent orange would read at 3.3:1).
    const QColor ink = colors::contrastOn(scene.brandColor);
    const double left = band.left() + 0.05 * w;
    const double right = band.right() - 0.05 * w;
    double y = band.top() + 0.035 * w;
    if (!c.name.isEmpty()) {
        p.setFont(m.name);
        p.setPen(ink);
        const QFontMetricsF metrics(m.name);
        p.drawText(QRectF(left, y, right - left, metrics.height()), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(c.name, Qt::ElideRight, right - left));
        y += metrics.height() + 0.012 * w;
    }
    if (!c.hasIconRow()) {
        return;
    }
    const QFontMetricsF metrics(m.line);
    const double rowHeight = std::max(metrics.height(), 0.035 * w);
    const double icon = 0.035 * w;
    double x = left;
    p.setFont(m.line);
    p.setPen(ink);
    // The phone number is placed first at its full measured width, and x carries on to the web
    // line.
    if (!c.phone.isEmpty()) {
        app_icons::paint(p, QRectF(x, y + (rowHeight - icon) / 2, icon, icon), u"phone_in_talk", ink);
        x += icon + 0.012 * w;
        const double advance = metrics.horizontalAdvance(c.phone);
        p.setPen(ink);
        p.drawText(QRectF(x, y, advance + 1, rowHeight), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine, c.phone);
        x += advance + 0.04 * w;
    }
    // The web address gets whatever the phone leaves and is elided to fit. When not even its icon
    // would end before the right inset, it is left out entirely.
    if (!c.web.isEmpty() && x + icon < right) {
        app_icons::paint(p, QRectF(x, y + (rowHeight - icon) / 2, icon, icon), u"public", ink);
        x += icon + 0.012 * w;
        p.setPen(ink);
        p.drawText(QRectF(x, y, std::max(0.0, right - x), rowHeight), Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine,
                   metrics.elidedText(c.web, Qt::ElideRight, std::max(0.0, right - x)));
    }
}

}  // namespace

QImage coverScaled(const QImage& photo, const QSize& target) {
    if (photo.isNull() || target.isEmpty()) {
        return {};
    }
    // The larger ratio makes the photo cover the target, and the overhang is cropped equally from
    // both sides. For 4000 x 3000 into 1080 x 1080 the ratios are 0.27 and 0.36; 0.36 gives a 3000
    // x 3000 crop starting at x = 500.
    const double scale = std::max(static_cast<double>(target.width()) / photo.width(),
                                  static_cast<double>(target.height()) / photo.height());
    const double cropWidth = target.width() / scale;
    const double cropHeight = target.height() / scale;
    const QRect crop(static_cast<int>(std::floor((photo.width() - cropWidth) / 2)),
                     static_cast<int>(std::floor((photo.height() - cropHeight) / 2)),
                     std::max(1, static_cast<int>(std::lround(cropWidth))),
                     std::max(1, static_cast<int>(std::lround(cropHeight))));
    // Shrinking by halves first keeps a 12-megapixel photo's smooth scaling cheap.
    QImage part = photo.copy(crop);
    // Halving runs while both sides are at least four times the target, so a halved image still
    // has at least twice the target for the smooth pass to average. A 6000 square aimed at 1080 is
    // halved once to 3000, which is below 4320, and stops.
    while (part.width() >= 2 * target.width() * 2 && part.height() >= 2 * target.height() * 2) {
        part = part.scaled(part.width() / 2, part.height() / 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return part.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// Each matrix row holds five values per output channel: the factors for red, green and blue come
// first and the fifth is an offset on the 0 to 255 scale. The fourth is not read, and alpha is
// copied through unchanged. A null image or an identity matrix returns the input without touching
// pixels.
QImage graded(const QImage& image, const brand_studio::ColorMatrix& matrix) {
    if (image.isNull() || brand_studio::isIdentity(matrix)) {
        return image;
    }
    // Fixed point, 8 fractional bits: one table per (output, input) channel and an offset per output.
    std::array<std::array<std::array<int, 256>, 3>, 3> tables{};
    std::array<int, 3> offsets{};
    for (std::size_t out = 0; out < 3; ++out) {
        for (std::size_t in = 0; in < 3; ++in) {
            const double factor = matrix[out * 5 + in];
            for (int v = 0; v < 256; ++v) {
                // Building the tables costs 9 * 256 multiplications once, and each pixel then
                // needs only lookups and additions. A factor of 1.2 at value 100 stores 30720,
                // which is 120 after the shift by 8.
                tables[out][in][static_cast<std::size_t>(v)] = static_cast<int>(std::lround(factor * v * 256.0));
            }
        }
        // The added 128 is half of 256, so the later shift rounds to the nearest value instead of
        // down.
        offsets[out] = static_cast<int>(std::lround(matrix[out * 5 + 4] * 256.0)) + 128;
    }
    // The loop reads scan lines as QRgb with plain, not premultiplied, colour. Other formats are
    // converted first, or the cast and the tables would work on the wrong values.
    QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                        ? image
                        : image.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), source.format());
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb px = in[x];
            const auto r = static_cast<std::size_t>(qRed(px));
            const auto g = static_cast<std::size_t>(qGreen(px));
            const auto b = static_cast<std::size_t>(qBlue(px));
            // The sum can fall below 0 or pass 255 with strong factors, so clamping waits until
            // all three inputs and the offset are added.
            const int nr = (tables[0][0][r] + tables[0][1][g] + tables[0][2][b] + offsets[0]) >> 8;
            const int ng = (tables[1][0][r] + tables[1][1][g] + tables[1][2][b] + offsets[1]) >> 8;
            const int nb = (tables[2][0][r] + tables[2][1][g] + tables[2][2][b] + offsets[2]) >> 8;
            to[x] = qRgba(std::clamp(nr, 0, 255), std::clamp(ng, 0, 255), std::clamp(nb, 0, 255), qAlpha(px));
        }
    }
    return out;
}

// Works in scene units from the origin, so the caller sets up any scaling beforehand. The save and
// restore pair gives the painter back with its clip, hints and layout direction as they were. The
// drawing order matters, since later parts cover earlier ones.
void paint(QPainter& p, const Scene& scene, const QImage& photo) {
    const double w = scene.width;
    const Settings& s = scene.settings;
    const brand_studio::Layout layout = brand_studio::layout(s, w, scene.contact);
    const QRectF canvas(QPointF(0, 0), layout.canvas);
    p.save();
    // The branded image is the same in every interface language: laid out left to right.
    p.setLayoutDirection(Qt::LeftToRight);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(canvas);
    // The photo is stretched to the whole canvas, so it should arrive already cropped to the
    // canvas proportions, as coverScaled does. With a null photo the overlays are drawn over
    // whatever the painter's surface holds.
    if (!photo.isNull()) {
        p.drawImage(canvas, photo);
    }
    if (layout.bottomScrim) {
        QLinearGradient scrim(layout.bottomScrim->topLeft(), layout.bottomScrim->bottomLeft());
        scrim.setColorAt(0, QColor(0, 0, 0, 0));
        scrim.setColorAt(1, QColor(0, 0, 0, 140));
        p.fillRect(*layout.bottomScrim, scrim);
    }
    if (layout.frame) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(scene.brandColor, layout.frameStroke));
        p.drawRoundedRect(*layout.frame, layout.frameRadius, layout.frameRadius);
    }
    if (layout.badgeTopLeft) {
        paintBadge(p, scene, *layout.badgeTopLeft);
    }
    const QFont headlineFont = imageFont(0.062 * w, 800);
    const QString headline = s.headline.trimmed();
    if (layout.topHeadline) {
        const QStringList lines = headlineLines(headline, headlineFont, layout.topHeadline->width());
        paintHeadline(p, lines, headlineFont, layout.topHeadline->topLeft(), layout.topHeadline->width(), w);
    }
    // The bottom block, from the bottom edge up: the contact bar, then the headline above it.
    double bottom = layout.canvas.height();
    // bottom is the lowest free edge. With a canvas 500 high and a bar of 70 it moves to 430; a
    // headline 56 high with a gap of 12 then starts at 430 - 12 - 56 = 362. Without a bar the
    // headline is measured from the canvas edge.
    if (layout.contactBar) {
        const ContactMetrics metrics = contactMetrics(scene.contact, w);
        const QRectF band(0, bottom - metrics.height, w, metrics.height);
        paintContactBar(p, scene, band, metrics);
        bottom = band.top();
    }
    if (layout.bottomHeadline) {
        const double inner = w - 2 * layout.bottomHeadlineInset;
        const QStringList lines = headlineLines(headline, headlineFont, inner);
        const double height = headlineHeight(lines, headlineFont);
        paintHeadline(p, lines, headlineFont,
                      QPointF(layout.bottomHeadlineInset, bottom - layout.bottomHeadlineGap - height), inner, w);
    }
    // The logo comes last so that no other overlay covers it. Its opacity applies to this one
    // image and is set back straight after.
    if (s.logoWatermark && !scene.logo.isNull()) {
        const QRectF box = brand_studio::logoRect(s, w, layout.canvas, QSizeF(scene.logo.size()));
        p.setOpacity(std::clamp(s.logoOpacity, 0.0, 1.0));
        p.drawImage(box, scene.logo);
        p.setOpacity(1.0);
    }
    p.restore();
}

// Returns a null image when the export size is empty or the pixel buffer cannot be allocated;
// renderPng relies on that.
QImage renderImage(const Scene& scene, const QImage& fullPhoto) {
    const QSize size = brand_studio::exportSize(scene.width, scene.settings.format);
    if (size.isEmpty()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    // The opaque fill stays visible when there is no photo, because coverScaled and graded pass a
    // null image through and paint then skips it.
    image.fill(QColor(0xFF0C0C24));
    // Scaling comes before grading, so the colour tables run over the export's pixels and not over
    // the full photo.
    const QImage photo = graded(coverScaled(fullPhoto, size), brand_studio::colorMatrix(scene.settings.grade));
    QPainter painter(&image);
    const double ratio = brand_studio::exportPixelRatio(scene.width);
    // paint keeps using scene units and the painter turns them into pixels: at a ratio of 2.5, an
    // inset of 20 units covers 50 pixels.
    painter.scale(ratio, ratio);
    paint(painter, scene, photo);
    painter.end();
    return image;
}

// An empty array means failure, either in drawing the image or in encoding it, so callers should
// check for it before using the bytes.
QByteArray renderPng(const Scene& scene, const QImage& fullPhoto) {
    const QImage image = renderImage(scene, fullPhoto);
    if (image.isNull()) {
        return {};
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first so that it outlives the
    // buffer and the writer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A light zlib level: the file stays a lossless PNG and the export stays quick.
    writer.setCompression(1);
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

}  // namespace brand_canvas
