// The brand studio's rules as data: its tools, badges, logo corners and canvas formats, the settings a
// branded image is made of, where every layer sits on a canvas W wide, the colour grade's 4 × 5 matrix,
// what the AI edit sends and what the export writes. No widget; the canvas painter and the page read it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <boost/json/fwd.hpp>

#include <array>
#include <optional>

namespace brand_studio {

enum class Tool { source, format, brand, badge, text, adjust, ai };
enum class BadgeStyle { none, justListed, forSale, openHouse, priceReduced, sold };
enum class LogoCorner { topLeft, topRight, bottomLeft, bottomRight };

[[nodiscard]] QList<Tool> tools();
[[nodiscard]] QList<BadgeStyle> badgeStyles();
[[nodiscard]] QList<LogoCorner> logoCorners();
// "Source", "Format", "Brand", "Badge", "Text", "Adjust", "AI Edit" (English; the page translates).
[[nodiscard]] QString toolLabel(Tool tool);
// The tool tile's icon of the app's set.
[[nodiscard]] QString toolIcon(Tool tool);
// The chip's name: "None", "Just Listed", …
[[nodiscard]] QString badgeChipName(BadgeStyle style);
// What is drawn on the image: empty for none, else "JUST LISTED", "FOR SALE", "OPEN HOUSE", "PRICE REDUCED", "SOLD".
[[nodiscard]] QString badgeImageText(BadgeStyle style);
// "Top L", "Top R", "Bottom L", "Bottom R".
[[nodiscard]] QString logoCornerLabel(LogoCorner corner);

struct CanvasFormat {
    QString ratio;        // "4:5"
    QString description;  // "Portrait feed"
    double aspect = 0.8;  // width / height
};
// "1:1", "4:5", "9:16", "16:9", in display order.
[[nodiscard]] const QList<CanvasFormat>& formats();
// The format's width / height; 0.8 for a ratio text that is none of the four.
[[nodiscard]] double aspectOf(const QString& ratio);

// The five AI operations, in display order.
struct AiOperation {
    QString id;
    QString label;
    QString description;
    QString icon;  // of the app's set, on the operation's tile
};
[[nodiscard]] const QList<AiOperation>& aiOperations();
// The instructions field's hint for the selected operation (English).
[[nodiscard]] QString aiInstructionsHint(const QString& operationId);

// The colour grade; the ranges are the sliders'.
struct Grade {
    double brightness = 0;  // -0.35 … 0.35
    double contrast = 1;    // 0.7 … 1.4
    double saturation = 1;  // 0 … 1.8
    double warmth = 0;      // -0.3 … 0.3
    friend bool operator==(const Grade&, const Grade&) = default;
};

// 20 numbers, row by row (red, green, blue, alpha), each row four factors and an offset in 0 … 255.
using ColorMatrix = std::array<double, 20>;
// The contrast, brightness and warmth step times the saturation step (saturation acts first).
[[nodiscard]] ColorMatrix colorMatrix(const Grade& grade);
[[nodiscard]] bool isIdentity(const ColorMatrix& matrix);

// Dark text on `fill` when its WCAG relative luminance is above 0.6.
[[nodiscard]] bool wantsDarkText(const QColor& fill);

struct Settings {
    QString format = QStringLiteral("4:5");
    bool logoWatermark = true;
    bool contactBar = true;
    bool brandFrame = false;
    LogoCorner logoCorner = LogoCorner::topRight;
    double logoSize = 0.2;     // of the canvas width, 0.1 … 0.4
    double logoOpacity = 1.0;  // 0.3 … 1.0
    int brandColorIndex = 0;   // clamped into the palette when read
    BadgeStyle badge = BadgeStyle::justListed;
    QString price;  // at most 40 characters
    QString beds;   // digits, at most 2
    QString baths;
    bool showHeadline = true;
    bool headlineAtBottom = true;
    QString headline;  // at most 80 characters
    Grade grade;
    QString aiOperation = QStringLiteral("enhance");
    QString aiInstructions;
};

// What the page was opened with, as far as the rules need it.
struct PostInput {
    qint64 id = 0;
    QString platform;
    QString contentType;
    QString headline;
    QString imageUrl;
};
// The settings a page opens with: 9:16 for a "story" or "reel" post (exact), else 4:5; no badge with a
// post, else Just Listed; the post's headline trimmed.
[[nodiscard]] Settings openingSettings(const std::optional<PostInput>& post);

// The palette's colour at the index clamped into it (the accent when the palette is empty).
[[nodiscard]] QColor brandColorAt(const QList<QColor>& palette, int index);

// What the contact bar says: the brand's name, WhatsApp number and website, each trimmed.
struct ContactLine {
    QString name;
    QString phone;
    QString web;
    [[nodiscard]] bool isEmpty() const { return name.isEmpty() && phone.isEmpty() && web.isEmpty(); }
    [[nodiscard]] bool hasIconRow() const { return !phone.isEmpty() || !web.isEmpty(); }
};

// Where the layers of the composition sit on a canvas `width` wide (W) at the format's aspect.
struct Layout {
    QSizeF canvas;
    std::optional<QRectF> bottomScrim;
    std::optional<QRectF> frame;  // the outline's rectangle
    double frameStroke = 0;
    double frameRadius = 0;
    std::optional<QPointF> badgeTopLeft;
    // The top headline's top-left corner and width, when it is drawn there.
    std::optional<QRectF> topHeadline;
    // The bottom headline's side insets and the space under it, when it is drawn at the bottom.
    bool bottomHeadline = false;
    double bottomHeadlineInset = 0;
    double bottomHeadlineGap = 0;
    bool contactBar = false;
};
[[nodiscard]] Layout layout(const Settings& settings, double width, const ContactLine& contact);
// The logo's rectangle for a logo of `logoSize` pixels (its aspect kept), in the chosen corner.
[[nodiscard]] QRectF logoRect(const Settings& settings, double width, const QSizeF& canvas, const QSizeF& logoSize);

// "Price", beds, baths: the badge's details chip shows when one of them is not blank.
[[nodiscard]] bool hasBadgeDetails(const Settings& settings);
// Beds and baths fields keep digits only, at most two.
[[nodiscard]] QString digitsOnly(const QString& typed);

// The export: 1080 / the canvas width, clamped to 1 … 4, and 3 for a width that is not positive.
[[nodiscard]] double exportPixelRatio(double canvasWidth);
// The exported image's pixel size for the canvas width and the format (rounded to whole pixels).
[[nodiscard]] QSize exportSize(double canvasWidth, const QString& format);
// "zelto_media_<milliseconds since the epoch>.png".
[[nodiscard]] QString exportFileName(qint64 msSinceEpoch);

// The AI edit's request: the held bytes in Base64, the operation, the trimmed instructions when not
// blank, "story" for 9:16 else "post", the post's platform (else "instagram"), and with a post its id
// and attach_to_post.
[[nodiscard]] boost::json::object editRequest(const QByteArray& sourceImage, const Settings& settings,
                                              const std::optional<PostInput>& post);

// A photo the studio refuses before decoding it: over 8192 pixels on a side or over 50 MB.
inline constexpr int kMaxPhotoSide = 8192;
inline constexpr qint64 kMaxPhotoBytes = 50LL * 1024 * 1024;
[[nodiscard]] bool photoTooLarge(const QSize& pixels, qint64 bytes);
[[nodiscard]] QString photoTooLargeText();

}  // namespace brand_studio
