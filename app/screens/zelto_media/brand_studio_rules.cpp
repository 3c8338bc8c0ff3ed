// The brand studio's rules as data: tools, badges, formats, layer geometry, the colour matrix, the AI
// edit's request and the export's size and name.
#include "screens/zelto_media/brand_studio_rules.h"

#include "ui/app_theme/kivo_palette.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace brand_studio {

namespace {

// Turns the studio's settings into plain results: colours, rectangles, pixel sizes, texts and the
// AI request's JSON. Nothing is remembered between calls; the format and operation tables are
// built on first use and never change. Canvas geometry is given as fractions of the canvas width,
// so one set of settings yields the same composition at any width. The format's ratio text ties
// the parts together: layout, export size and the request's content type all start from it, and
// aspectOf turns it into a number.
constexpr QRgb kAccent = 0xFFFF5A1F;

using Matrix5 = std::array<std::array<double, 5>, 5>;

// Row by column product. Applied to a colour, the result performs b first and a second, so the
// argument order matters.
Matrix5 multiply(const Matrix5& a, const Matrix5& b) {
    Matrix5 out{};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            double sum = 0;
            for (int k = 0; k < 5; ++k) {
                sum += a[r][k] * b[k][c];
            }
            out[r][c] = sum;
        }
    }
    return out;
}

}  // namespace

QList<Tool> tools() {
    return {Tool::source, Tool::format, Tool::brand, Tool::badge, Tool::text, Tool::adjust, Tool::ai};
}

QList<BadgeStyle> badgeStyles() {
    return {BadgeStyle::none,         BadgeStyle::justListed, BadgeStyle::forSale, BadgeStyle::openHouse,
            BadgeStyle::priceReduced, BadgeStyle::sold};
}

QList<LogoCorner> logoCorners() {
    return {LogoCorner::topLeft, LogoCorner::topRight, LogoCorner::bottomLeft, LogoCorner::bottomRight};
}

QString toolLabel(Tool tool) {
    switch (tool) {
        case Tool::source:
            return QStringLiteral("Source");
        case Tool::format:
            return QStringLiteral("Format");
        case Tool::brand:
            return QStringLiteral("Brand");
        case Tool::badge:
            return QStringLiteral("Badge");
        case Tool::text:
            return QStringLiteral("Text");
        case Tool::adjust:
            return QStringLiteral("Adjust");
        case Tool::ai:
            return QStringLiteral("AI Edit");
    }
    // Reached only for a value outside the enum; the switch has no default, so a compiler can warn
    // when a new tool lacks a case.
    return {};
}

QString toolIcon(Tool tool) {
    switch (tool) {
        case Tool::source:
            return QStringLiteral("image");
        case Tool::format:
            return QStringLiteral("aspect_ratio");
        case Tool::brand:
            return QStringLiteral("palette");
        case Tool::badge:
            return QStringLiteral("sell");
        case Tool::text:
            return QStringLiteral("title");
        case Tool::adjust:
            return QStringLiteral("tune");
        case Tool::ai:
            return QStringLiteral("auto_fix_high");
    }
    return {};
}

QString badgeChipName(BadgeStyle style) {
    switch (style) {
        case BadgeStyle::none:
            return QStringLiteral("None");
        case BadgeStyle::justListed:
            return QStringLiteral("Just Listed");
        case BadgeStyle::forSale:
            return QStringLiteral("For Sale");
        case BadgeStyle::openHouse:
            return QStringLiteral("Open House");
        case BadgeStyle::priceReduced:
            return QStringLiteral("Price Reduced");
        case BadgeStyle::sold:
            return QStringLiteral("Sold");
    }
    return {};
}

// Built from the chip's name, so renaming a chip also changes the words on the exported image:
// "Open House" becomes "OPEN HOUSE".
QString badgeImageText(BadgeStyle style) {
    return style == BadgeStyle::none ? QString() : badgeChipName(style).toUpper();
}

QString logoCornerLabel(LogoCorner corner) {
    switch (corner) {
        case LogoCorner::topLeft:
            return QStringLiteral("Top L");
        case LogoCorner::topRight:
            return QStringLiteral("Top R");
        case LogoCorner::bottomLeft:
            return QStringLiteral("Bottom L");
        case LogoCorner::bottomRight:
            return QStringLiteral("Bottom R");
    }
    return {};
}

// The list is static, so the returned reference stays valid for the whole run. The ratio text is
// the key that Settings::format holds and aspectOf looks up.
const QList<CanvasFormat>& formats() {
    static const QList<CanvasFormat> all = {
        {QStringLiteral("1:1"), QStringLiteral("Square post"), 1.0},
        {QStringLiteral("4:5"), QStringLiteral("Portrait feed"), 0.8},
        {QStringLiteral("9:16"), QStringLiteral("Story / Reel"), 0.5625},
        {QStringLiteral("16:9"), QStringLiteral("Landscape"), 16.0 / 9.0},
    };
    return all;
}

// Callers divide a width by this result, so the fallback must be a positive number too. The match
// is exact: "4:5 " with a trailing space would take the fallback.
double aspectOf(const QString& ratio) {
    for (const CanvasFormat& format : formats()) {
        if (format.ratio == ratio) {
            return format.aspect;
        }
    }
    return 0.8;
}

// The id is sent unchanged as the request's "operation", while the other texts are for display.
// Settings starts with "enhance", so that id has to stay in the list.
const QList<AiOperation>& aiOperations() {
    static const QList<AiOperation> all = {
        {QStringLiteral("enhance"), QStringLiteral("Enhance"), QStringLiteral("Sharper, balanced lighting"),
         QStringLiteral("auto_fix_high")},
        {QStringLiteral("background_replace"), QStringLiteral("Background"), QStringLiteral("Replace the backdrop"),
         QStringLiteral("layers")},
        {QStringLiteral("restyle"), QStringLiteral("Restyle"), QStringLiteral("Premium editorial look"),
         QStringLiteral("brush")},
        {QStringLiteral("remove_object"), QStringLiteral("Remove"), QStringLiteral("Remove distractions"),
         QStringLiteral("hide_image")},
        {QStringLiteral("regenerate_region"), QStringLiteral("Regenerate"), QStringLiteral("Reimagine the scene"),
         QStringLiteral("auto_awesome")},
    };
    return all;
}

QString aiInstructionsHint(const QString& operationId) {
    return operationId == QLatin1String("background_replace")
               ? QStringLiteral("Describe the new background (e.g. golden-hour Dubai skyline)")
               : QStringLiteral("Optional instructions for the AI");
}

// Each saturation row sums to 1, so greys keep their value at any saturation. At saturation 0 the
// three colour rows become equal and every pixel turns into its luminance; at 1 the matrix is the
// identity.
ColorMatrix colorMatrix(const Grade& grade) {
    const double s = grade.saturation;
    const double lr = 0.2126 * (1 - s);
    const double lg = 0.7152 * (1 - s);
    const double lb = 0.0722 * (1 - s);
    const Matrix5 saturation = {{{lr + s, lg, lb, 0, 0},
                                 {lr, lg + s, lb, 0, 0},
                                 {lr, lg, lb + s, 0, 0},
                                 {0, 0, 0, 1, 0},
                                 {0, 0, 0, 0, 1}}};
    const double c = grade.contrast;
    // Contrast pivots around 128: with contrast 1.4 the offset is -51.2, so 128 becomes 179.2 -
    // 51.2 = 128 again. Brightness is a fraction of the full range, so 0.1 adds 25.5.
    const double offset = (1 - c) * 128 + grade.brightness * 255;
    // Warmth shifts red up and blue down by the same amount and leaves green alone; 0.3 gives +18
    // and -18.
    const double warm = 60 * grade.warmth;
    const Matrix5 contrast = {{{c, 0, 0, 0, offset + warm},
                               {0, c, 0, 0, offset},
                               {0, 0, c, 0, offset - warm},
                               {0, 0, 0, 1, 0},
                               {0, 0, 0, 0, 1}}};
    // Swapping the arguments would saturate colours that already carry the offsets, which gives
    // another result whenever warmth is not 0.
    const Matrix5 product = multiply(contrast, saturation);
    ColorMatrix out{};
    // The fifth row is dropped because it is always 0, 0, 0, 0, 1; it exists only so that the
    // offsets take part in the product.
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 5; ++col) {
            out[static_cast<std::size_t>(r * 5 + col)] = product[r][col];
        }
    }
    return out;
}

// The tolerance absorbs rounding from the luminance weights, which may miss an exact 1.0 even for
// the default grade. The offset column is compared with 0, since r never reaches 4.
bool isIdentity(const ColorMatrix& matrix) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            const double expected = r == c ? 1.0 : 0.0;
            if (std::abs(matrix[static_cast<std::size_t>(r * 5 + c)] - expected) > 1e-9) {
                return false;
            }
        }
    }
    return true;
}

bool wantsDarkText(const QColor& fill) {
    return colors::relativeLuminance(fill) > 0.6;
}

// Without a post the defaults of Settings stand. The content type is compared with case, so
// "Story" gets 4:5.
Settings openingSettings(const std::optional<PostInput>& post) {
    Settings settings;
    if (post) {
        const bool tall = post->contentType == QLatin1String("story") || post->contentType == QLatin1String("reel");
        settings.format = tall ? QStringLiteral("9:16") : QStringLiteral("4:5");
        settings.badge = BadgeStyle::none;
        // Trimming comes before the cut, so leading blanks do not use up the 80 characters.
        settings.headline = post->headline.trimmed().left(80);
    }
    return settings;
}

QColor brandColorAt(const QList<QColor>& palette, int index) {
    // An empty palette must leave here, as the clamp below would get an upper bound of -1, under
    // its lower bound. With three colours, index 5 reads the last one.
    if (palette.isEmpty()) {
        return QColor::fromRgba(kAccent);
    }
    return palette.at(std::clamp(index, 0, static_cast<int>(palette.size()) - 1));
}

// Computes positions only and draws nothing; an optional left empty means that the layer is
// absent. At width 400 in 4:5 the canvas is 400 × 500.
Layout layout(const Settings& settings, double width, const ContactLine& contact) {
    const double w = width;
    Layout out;
    out.canvas = QSizeF(w, w / aspectOf(settings.format));
    const double height = out.canvas.height();
    const bool headlineShown = settings.showHeadline && !settings.headline.trimmed().isEmpty();
    // The scrim follows the switches and not the texts. At width 400 in 4:5 it is 200 high and
    // starts at y 300; in 9:16 it is 280 high.
    if (settings.contactBar || (settings.showHeadline && settings.headlineAtBottom)) {
        const double scrim = (settings.format == QLatin1String("9:16") ? 0.7 : 0.5) * w;
        out.bottomScrim = QRectF(0, height - scrim, w, scrim);
    }
    if (settings.brandFrame) {
        // At width 400 the frame is inset by 10 on all sides, with a stroke of 4.8 and a radius of
        // 8. The vertical inset also comes from the width, which keeps the margins equal.
        const double inset = 0.025 * w;
        out.frame = QRectF(inset, inset, w - 2 * inset, height - 2 * inset);
        out.frameStroke = 0.012 * w;
        out.frameRadius = 0.02 * w;
    }
    const bool badge = settings.badge != BadgeStyle::none;
    if (badge) {
        out.badgeTopLeft = QPointF(0.05 * w, 0.05 * w);
    }
    if (headlineShown && !settings.headlineAtBottom) {
        // A badge takes the top left corner, so the headline moves below it: at width 400 it
        // starts at 84 instead of 20. The height stays 0 because only the corner and the width are
        // fixed here.
        const double top = 0.05 * w + (badge ? 0.16 * w : 0.0);
        out.topHeadline = QRectF(0.05 * w, top, w - 0.1 * w, 0);
    }
    out.contactBar = settings.contactBar && !contact.isEmpty();
    if (headlineShown && settings.headlineAtBottom) {
        out.bottomHeadline = true;
        out.bottomHeadlineInset = 0.05 * w;
        out.bottomHeadlineGap = (settings.contactBar ? 0.02 : 0.05) * w;
    }
    return out;
}

// At width 400 with size 0.2, a 300 × 150 logo is shown 80 × 40 with an inset of 18, so its top
// right position is x 302, y 18. A logo without a width is treated as square, which avoids a
// division by zero.
QRectF logoRect(const Settings& settings, double width, const QSizeF& canvas, const QSizeF& logoSize) {
    const double shownWidth = width * settings.logoSize;
    const double shownHeight =
        logoSize.width() > 0 ? shownWidth * logoSize.height() / logoSize.width() : shownWidth;
    const double inset = 0.045 * width;
    const bool left = settings.logoCorner == LogoCorner::topLeft || settings.logoCorner == LogoCorner::bottomLeft;
    const bool top = settings.logoCorner == LogoCorner::topLeft || settings.logoCorner == LogoCorner::topRight;
    const double x = left ? inset : canvas.width() - inset - shownWidth;
    const double y = top ? inset : canvas.height() - inset - shownHeight;
    return {x, y, shownWidth, shownHeight};
}

bool hasBadgeDetails(const Settings& settings) {
    return !settings.price.trimmed().isEmpty() || !settings.beds.trimmed().isEmpty() ||
           !settings.baths.trimmed().isEmpty();
}

// Accepts ASCII digits only, and cuts after filtering: "3a45" gives "34".
QString digitsOnly(const QString& typed) {
    QString out;
    for (const QChar ch : typed) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            out.append(ch);
        }
    }
    return out.left(2);
}

double exportPixelRatio(double canvasWidth) {
    // Written as a negated comparison so that NaN takes this branch as well.
    if (!(canvasWidth > 0)) {
        return 3.0;
    }
    return std::clamp(1080.0 / canvasWidth, 1.0, 4.0);
}

// A 432 wide canvas in 4:5 has ratio 2.5 and exports 1080 × 1350. The clamp can miss 1080: width
// 200 stops at ratio 4 and gives 800 × 1000. Without a width, 460 at ratio 3 gives 1380 × 1725.
QSize exportSize(double canvasWidth, const QString& format) {
    const double width = canvasWidth > 0 ? canvasWidth : 460.0;
    const double ratio = exportPixelRatio(canvasWidth);
    const double height = width / aspectOf(format);
    return {static_cast<int>(std::lround(width * ratio)), static_cast<int>(std::lround(height * ratio))};
}

QString exportFileName(qint64 msSinceEpoch) {
    return QStringLiteral("zelto_media_%1.png").arg(msSinceEpoch);
}

boost::json::object editRequest(const QByteArray& sourceImage, const Settings& settings,
                                const std::optional<PostInput>& post) {
    boost::json::object body;
    // These are the photo's encoded bytes as given, without the crop, grade or layers. Base64
    // makes the text about a third longer than the bytes.
    body["source_image"] = sourceImage.toBase64().toStdString();
    body["operation"] = settings.aiOperation.toStdString();
    const QString prompt = settings.aiInstructions.trimmed();
    if (!prompt.isEmpty()) {
        body["prompt"] = prompt.toStdString();
    }
    body["content_type"] = settings.format == QLatin1String("9:16") ? "story" : "post";
    const QString platform = post && !post->platform.isEmpty() ? post->platform : QStringLiteral("instagram");
    body["platform"] = platform.toStdString();
    if (post) {
        body["post_id"] = post->id;
        body["attach_to_post"] = true;
    }
    return body;
}

// Both limits are inclusive, so a side of exactly 8192 passes. An invalid size of -1 × -1 passes
// the side checks too, leaving only the byte count to decide.
bool photoTooLarge(const QSize& pixels, qint64 bytes) {
    return bytes > kMaxPhotoBytes || pixels.width() > kMaxPhotoSide || pixels.height() > kMaxPhotoSide;
}

QString photoTooLargeText() {
    return QStringLiteral("This photo is too large.");
}

}  // namespace brand_studio
