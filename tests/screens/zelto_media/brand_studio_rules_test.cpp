// The media hub's and brand studio's rules as tables: the layout scale and compact cards, where the
// hub's actions lead and which control each asks, the composition's geometry, the colour matrix, the
// luminance rule, the settings at opening, the AI edit's body, the export's size and name, and the
// grade and export drawn from the full photo.
#include "screens/zelto_media/brand_canvas.h"
#include "screens/zelto_media/brand_studio_rules.h"
#include "screens/zelto_media/media_hub_state.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace brand_studio;

TEST(MediaHubRules, HubScaleFollowsTheShorterSideWithinItsBounds) {
    // Scale 1 belongs to a side of 390. 300 / 390 is about 0.77 and is raised to 0.9; 500 / 390 is
    // about 1.28 and is held at 1.1. At 599 the cap is still 1.1, while 700 gets 1.25.
    const struct {
        double side;
        double scale;
    } cases[] = {{300, 0.9}, {390, 1.0}, {500, 1.1}, {599, 1.1}, {700, 1.25}};
    for (const auto& c : cases) {
        // The same shorter side is tried upright and lying, with different longer sides, so a
        // scale taken from the width or the height alone would fail.
        EXPECT_NEAR(media_hub::hubScale(QSizeF(c.side, c.side * 3)), c.scale, 1e-9) << c.side;
        EXPECT_NEAR(media_hub::hubScale(QSizeF(c.side * 2, c.side)), c.scale, 1e-9) << c.side;
    }
}

TEST(MediaHubRules, CardsAreCompactBelow360) {
    EXPECT_TRUE(media_hub::compactCard(359));
    // The width is compared as a fraction and not rounded first; 359.9 would otherwise become 360
    // and lose the compact card.
    EXPECT_TRUE(media_hub::compactCard(359.9));
    EXPECT_FALSE(media_hub::compactCard(360));
    EXPECT_FALSE(media_hub::compactCard(720));
}

TEST(MediaHubRules, ActionsLeadByTheOverviewAndAskTheirControls) {
    using media_hub::Action;
    using media_hub::Destination;
    // Without an overview the new post and both brand actions lead to the dashboard instead of
    // their own pages; the other four go to the same place either way. An empty key means that the
    // action asks no control.
    const struct {
        Action action;
        Destination withOverview;
        Destination without;
        const char* key;
    } cases[] = {
        {Action::newPost, Destination::aiStudio, Destination::yevoDashboard, "zelto_media.yevo.studio"},
        {Action::brandBrief, Destination::brief, Destination::yevoDashboard, ""},
        {Action::setUpBrand, Destination::brief, Destination::yevoDashboard, ""},
        {Action::yevoCard, Destination::yevoDashboard, Destination::yevoDashboard, "zelto_media.yevo.open"},
        {Action::editPhoto, Destination::brandStudio, Destination::brandStudio, ""},
        {Action::brandStudioCard, Destination::brandStudio, Destination::brandStudio, ""},
        {Action::servicesCard, Destination::services, Destination::services, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(media_hub::destination(c.action, true), c.withOverview) << static_cast<int>(c.action);
        EXPECT_EQ(media_hub::destination(c.action, false), c.without) << static_cast<int>(c.action);
        EXPECT_EQ(media_hub::gateKey(c.action), QString::fromLatin1(c.key)) << static_cast<int>(c.action);
    }
    EXPECT_STREQ(media_hub::kYevoCardKey, "zelto_media.yevo.card");
    EXPECT_STREQ(media_hub::kBrandStudioKey, "zelto_media.yevo.brand_studio");
}

TEST(BrandStudioRules, BadgeAndHeadlineSitAtTheirFractionsOfTheWidth) {
    const double w = 400;
    const ContactLine contact{QStringLiteral("Al Waha"), {}, {}};
    Settings s;
    s.headline = QStringLiteral("Marina views");
    s.headlineAtBottom = false;
    s.badge = BadgeStyle::none;
    Layout l = layout(s, w, contact);
    EXPECT_FALSE(l.badgeTopLeft.has_value());
    ASSERT_TRUE(l.topHeadline.has_value());
    // With a width of 400 the margin is 20 on both sides, which leaves 360, or 0.9 of the width,
    // for the text.
    EXPECT_DOUBLE_EQ(l.topHeadline->top(), 0.05 * w);
    EXPECT_DOUBLE_EQ(l.topHeadline->left(), 0.05 * w);
    EXPECT_DOUBLE_EQ(l.topHeadline->width(), 0.9 * w);

    for (const BadgeStyle badge : {BadgeStyle::justListed, BadgeStyle::sold}) {
        s.badge = badge;
        l = layout(s, w, contact);
        ASSERT_TRUE(l.badgeTopLeft.has_value());
        EXPECT_EQ(*l.badgeTopLeft, QPointF(0.05 * w, 0.05 * w));
        // A badge pushes the headline down from 0.05 to 0.21 of the width, here from 20 to 84, so
        // that the two do not overlap.
        EXPECT_DOUBLE_EQ(l.topHeadline->top(), 0.21 * w);
    }
    // A headline of blanks draws nothing at the top.
    s.headline = QStringLiteral("   ");
    EXPECT_FALSE(layout(s, w, contact).topHeadline.has_value());
}

TEST(BrandStudioRules, BottomScrimFollowsTheContactBarAndABottomHeadline) {
    const double w = 300;
    // The scrim is a fraction of the width, not of the height: at 300 wide it is 210 high for 9:16
    // and 150 for the other formats that have one. It needs the contact bar's switch or a shown
    // headline placed at the bottom; the last row has a bottom headline that is switched off, so
    // there is none.
    const struct {
        const char* format;
        bool contactBar;
        bool showHeadline;
        bool atBottom;
        const char* headline;
        double scrim;  // 0: none
    } cases[] = {
        {"9:16", true, false, true, "", 0.7},
        {"4:5", true, false, true, "", 0.5},
        {"1:1", false, true, true, "   ", 0.5},  // blank headline at the bottom keeps the scrim
        {"16:9", false, true, false, "Top", 0},
        {"4:5", false, false, true, "Hidden", 0},
    };
    for (const auto& c : cases) {
        Settings s;
        s.format = QString::fromLatin1(c.format);
        s.contactBar = c.contactBar;
        s.showHeadline = c.showHeadline;
        s.headlineAtBottom = c.atBottom;
        s.headline = QString::fromLatin1(c.headline);
        const Layout l = layout(s, w, ContactLine{});
        if (c.scrim == 0) {
            EXPECT_FALSE(l.bottomScrim.has_value()) << c.format;
            continue;
        }
        ASSERT_TRUE(l.bottomScrim.has_value()) << c.format;
        EXPECT_DOUBLE_EQ(l.bottomScrim->height(), c.scrim * w) << c.format;
        // The scrim ends at the lower edge of the image, whose height is the width divided by the
        // aspect: 300 / 0.8 is 375 for 4:5.
        EXPECT_DOUBLE_EQ(l.bottomScrim->bottom(), w / aspectOf(s.format)) << c.format;
        // No name, phone or website: no bar even with the switch on, the scrim still follows it.
        EXPECT_FALSE(l.contactBar);
        EXPECT_FALSE(l.bottomHeadline);
    }
}

TEST(BrandStudioRules, BottomHeadlineGapAndFrameAndLogoCorner) {
    const double w = 200;
    // The default settings already place a shown headline at the bottom with the contact bar on;
    // the checks below depend on that.
    Settings s;
    s.headline = QStringLiteral("Open today");
    s.brandFrame = true;
    const ContactLine name{QStringLiteral("Al Waha Properties"), {}, {}};
    Layout l = layout(s, w, name);
    EXPECT_TRUE(l.contactBar);
    EXPECT_TRUE(l.bottomHeadline);
    // Above a contact bar the gap is 4 at this width. With the bar switched off the headline
    // stands nearer the edge of the image, and the gap grows to 10.
    EXPECT_DOUBLE_EQ(l.bottomHeadlineGap, 0.02 * w);
    ASSERT_TRUE(l.frame.has_value());
    EXPECT_DOUBLE_EQ(l.frame->left(), 0.025 * w);
    EXPECT_DOUBLE_EQ(l.frameStroke, 0.012 * w);
    s.contactBar = false;
    EXPECT_DOUBLE_EQ(layout(s, w, name).bottomHeadlineGap, 0.05 * w);
    // A name is enough for the bar to be drawn, while the row of icons needs more than a name.
    EXPECT_TRUE(name.isEmpty() == false && !name.hasIconRow());

    s.logoCorner = LogoCorner::bottomLeft;
    s.logoSize = 0.25;
    // The logo is 0.25 of the canvas width, so 50, and its height follows the picture's own 100 by
    // 50 shape, so 25. The margin is 0.045 × 200 = 9 from the left and from the bottom, which puts
    // the lower edge at 241.
    const QRectF logo = logoRect(s, w, QSizeF(200, 250), QSizeF(100, 50));
    EXPECT_DOUBLE_EQ(logo.width(), 50);
    EXPECT_DOUBLE_EQ(logo.height(), 25);
    EXPECT_DOUBLE_EQ(logo.left(), 0.045 * w);
    EXPECT_DOUBLE_EQ(logo.bottom(), 250 - 0.045 * w);
}

TEST(BrandStudioRules, ColorMatrixIsTheIdentityAtRestAndComposesSaturationFirst) {
    EXPECT_TRUE(isIdentity(colorMatrix(Grade{})));
    Grade grey;
    grey.saturation = 0;
    const ColorMatrix g = colorMatrix(grey);
    EXPECT_FALSE(isIdentity(g));
    for (int row = 0; row < 3; ++row) {
        // The matrix is stored row by row with five values each: four channel factors, then an
        // offset. At saturation 0 the three colour rows hold the same luminance weights, so red,
        // green and blue come out equal.
        EXPECT_NEAR(g[row * 5 + 0], 0.2126, 1e-12);
        EXPECT_NEAR(g[row * 5 + 1], 0.7152, 1e-12);
        EXPECT_NEAR(g[row * 5 + 2], 0.0722, 1e-12);
        EXPECT_NEAR(g[row * 5 + 4], 0.0, 1e-12);
    }
    Grade mixed;
    mixed.contrast = 1.2;
    mixed.brightness = 0.1;
    mixed.warmth = 0.2;
    mixed.saturation = 1.5;
    const ColorMatrix m = colorMatrix(mixed);
    // Contrast turns about the middle value 128, and brightness adds a share of 255: -25.6 + 25.5
    // gives -0.1. Warmth 0.2 then adds 12 to red and takes 12 from blue, for offsets of 11.9, -0.1
    // and -12.1.
    const double offset = (1 - 1.2) * 128 + 0.1 * 255;
    EXPECT_NEAR(m[4], offset + 12, 1e-9);
    EXPECT_NEAR(m[9], offset, 1e-9);
    EXPECT_NEAR(m[14], offset - 12, 1e-9);
    // Contrast scales the saturation rows: red's own factor is c × (0.2126(1 - s) + s).
    EXPECT_NEAR(m[0], 1.2 * (0.2126 * -0.5 + 1.5), 1e-9);
    EXPECT_NEAR(m[1], 1.2 * (0.7152 * -0.5), 1e-9);
    // The alpha row stays the identity.
    EXPECT_EQ(m[18], 1.0);
    EXPECT_EQ(m[15] + m[16] + m[17] + m[19], 0.0);
}

TEST(BrandStudioRules, DarkTextOnlyOnFillsLighterThan06) {
    EXPECT_TRUE(wantsDarkText(QColor(0xFF, 0xD6, 0x00)));  // yellow
    EXPECT_TRUE(wantsDarkText(Qt::white));
    EXPECT_FALSE(wantsDarkText(QColor::fromRgba(0xFFE63946)));  // the red of "sold"
    // The colour that brandColorAt() returns for an empty palette; it takes light text.
    EXPECT_FALSE(wantsDarkText(QColor::fromRgba(0xFFFF5A1F)));
    EXPECT_FALSE(wantsDarkText(QColor::fromRgba(0xFF02023F)));
}

TEST(BrandStudioRules, OpeningSettingsFollowThePost) {
    Settings none = openingSettings(std::nullopt);
    EXPECT_EQ(none.format, QStringLiteral("4:5"));
    EXPECT_EQ(none.badge, BadgeStyle::justListed);
    EXPECT_TRUE(none.headline.isEmpty());
    EXPECT_TRUE(none.logoWatermark);
    EXPECT_TRUE(none.contactBar);
    EXPECT_FALSE(none.brandFrame);
    EXPECT_EQ(none.logoCorner, LogoCorner::topRight);

    const struct {
        const char* type;
        const char* format;
    } cases[] = {{"story", "9:16"}, {"reel", "9:16"}, {"Story", "4:5"}, {"post", "4:5"}, {"", "4:5"}};
    // The type is matched by exact case, so "Story" gets the ordinary 4:5 like an empty type. A
    // post also starts without a badge, unlike the opening with no post, and its headline is
    // trimmed.
    for (const auto& c : cases) {
        PostInput post{7, QStringLiteral("instagram"), QString::fromLatin1(c.type), QStringLiteral("  Sea view  "), {}};
        const Settings s = openingSettings(post);
        EXPECT_EQ(s.format, QString::fromLatin1(c.format)) << c.type;
        EXPECT_EQ(s.badge, BadgeStyle::none);
        EXPECT_EQ(s.headline, QStringLiteral("Sea view"));
    }
}

TEST(BrandStudioRules, BrandColourIndexIsClampedIntoThePalette) {
    const QList<QColor> two = {QColor(Qt::red), QColor(Qt::blue)};
    // Index 4 of two colours gives the last and -3 the first. An empty palette has nothing to
    // clamp to, so a fixed colour is returned.
    EXPECT_EQ(brandColorAt(two, 4), QColor(Qt::blue));
    EXPECT_EQ(brandColorAt(two, -3), QColor(Qt::red));
    EXPECT_EQ(brandColorAt({}, 0), QColor::fromRgba(0xFFFF5A1F));
}

TEST(BrandStudioRules, TextsOfTheToolsBadgesCornersAndFields) {
    QStringList tools;
    for (const Tool tool : brand_studio::tools()) {
        tools.append(toolLabel(tool));
    }
    EXPECT_EQ(tools.join(u','), QStringLiteral("Source,Format,Brand,Badge,Text,Adjust,AI Edit"));
    QStringList drawn;
    for (const BadgeStyle style : badgeStyles()) {
        drawn.append(badgeImageText(style));
    }
    // The leading comma comes from the first style, none, whose text is empty.
    EXPECT_EQ(drawn.join(u','), QStringLiteral(",JUST LISTED,FOR SALE,OPEN HOUSE,PRICE REDUCED,SOLD"));
    QStringList corners;
    for (const LogoCorner corner : logoCorners()) {
        corners.append(logoCornerLabel(corner));
    }
    EXPECT_EQ(corners.join(u','), QStringLiteral("Top L,Top R,Bottom L,Bottom R"));
    EXPECT_EQ(digitsOnly(QStringLiteral("a1b")), QStringLiteral("1"));
    // At most two digits are kept, so the third is cut.
    EXPECT_EQ(digitsOnly(QStringLiteral("123")), QStringLiteral("12"));
    // An unknown format falls back to the 4:5 ratio, 0.8.
    EXPECT_EQ(aspectOf(QStringLiteral("3:2")), 0.8);
    EXPECT_TRUE(aiInstructionsHint(QStringLiteral("background_replace")).startsWith(QStringLiteral("Describe the new background")));
    EXPECT_EQ(aiInstructionsHint(QStringLiteral("enhance")), QStringLiteral("Optional instructions for the AI"));
}

TEST(BrandStudioRules, EditRequestCarriesThePostOnlyWhenThereIsOne) {
    // The length is given explicitly: one byte for the escape and nine for the letters and the
    // dash.
    const QByteArray bytes("\x89PNG-bytes", 10);
    Settings s;
    s.format = QStringLiteral("9:16");
    s.aiOperation = QStringLiteral("restyle");
    s.aiInstructions = QStringLiteral("  golden hour  ");
    const PostInput post{42, QStringLiteral("facebook"), QStringLiteral("story"), {}, {}};
    const boost::json::object withPost = editRequest(bytes, s, post);
    // Comparing the serialized text also fixes the order of the keys, since Boost.JSON keeps them
    // as inserted. The instructions are trimmed before they become the prompt.
    EXPECT_EQ(boost::json::serialize(withPost),
              std::string(R"({"source_image":")") + bytes.toBase64().toStdString() +
                  R"(","operation":"restyle","prompt":"golden hour","content_type":"story","platform":"facebook","post_id":42,"attach_to_post":true})");

    s.format = QStringLiteral("4:5");
    s.aiInstructions = QStringLiteral("   ");
    const boost::json::object alone = editRequest(bytes, s, std::nullopt);
    EXPECT_FALSE(alone.contains("prompt"));
    EXPECT_FALSE(alone.contains("post_id"));
    EXPECT_FALSE(alone.contains("attach_to_post"));
    EXPECT_EQ(alone.at("content_type").as_string(), "post");
    EXPECT_EQ(alone.at("platform").as_string(), "instagram");
    // A post without a platform falls back to instagram too.
    const PostInput bare{3, {}, {}, {}, {}};
    EXPECT_EQ(editRequest(bytes, s, bare).at("platform").as_string(), "instagram");
}

TEST(BrandStudioRules, ExportSizesAndFileName) {
    // The pixel ratio is 1080 divided by the width, held between 1 and 4. 1080 / 460 is about 2.35
    // and gives 1080; 1080 / 200 is 5.4, cut to 4, so 800; at 1200 the ratio stays 1. For 16:9 the
    // height 607.5 is rounded up to 608.
    const struct {
        double width;
        const char* format;
        QSize size;
    } cases[] = {
        {460, "4:5", {1080, 1350}}, {460, "1:1", {1080, 1080}}, {460, "9:16", {1080, 1920}},
        {460, "16:9", {1080, 608}}, {200, "1:1", {800, 800}},   {1200, "1:1", {1200, 1200}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exportSize(c.width, QString::fromLatin1(c.format)), c.size) << c.width << c.format;
    }
    // A width of zero or less cannot be divided by, so a fixed ratio of 3 is used.
    EXPECT_DOUBLE_EQ(exportPixelRatio(0), 3.0);
    EXPECT_DOUBLE_EQ(exportPixelRatio(-5), 3.0);
    EXPECT_DOUBLE_EQ(exportPixelRatio(100), 4.0);
    EXPECT_EQ(exportFileName(1766050000123), QStringLiteral("zelto_media_1766050000123.png"));
}

TEST(BrandStudioRules, PhotosOverTheLimitsAreRefused) {
    // Both limits are inclusive, and going over one of them is enough: a side of 8193 is refused
    // even at 1000 bytes.
    EXPECT_FALSE(photoTooLarge(QSize(8192, 8192), kMaxPhotoBytes));
    EXPECT_TRUE(photoTooLarge(QSize(8193, 100), 1000));
    EXPECT_TRUE(photoTooLarge(QSize(100, 8193), 1000));
    EXPECT_TRUE(photoTooLarge(QSize(100, 100), kMaxPhotoBytes + 1));
    EXPECT_EQ(photoTooLargeText(), QStringLiteral("This photo is too large."));
}

TEST(BrandCanvas, GradeActsOnPixelsAndTheIdentityCopiesNothing) {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(QColor(200, 40, 40));
    const QImage same = brand_canvas::graded(red, colorMatrix(Grade{}));
    // Equal data pointers mean that the result shares the original's buffer. constBits() is used
    // because bits() would detach the image and make a copy.
    EXPECT_EQ(same.constBits(), red.constBits());
    Grade grey;
    grey.saturation = 0;
    const QRgb px = brand_canvas::graded(red, colorMatrix(grey)).pixel(1, 1);
    // 42.52 + 28.61 + 2.89 comes to 74.
    const int luma = static_cast<int>(std::lround(0.2126 * 200 + 0.7152 * 40 + 0.0722 * 40));
    EXPECT_NEAR(qRed(px), luma, 1);
    EXPECT_EQ(qRed(px), qGreen(px));
    EXPECT_EQ(qGreen(px), qBlue(px));
    Grade bright;
    bright.brightness = 0.35;
    // 0.35 × 255 adds about 89 to 200, which passes 255; without the clamp the value would wrap
    // round in eight bits.
    EXPECT_EQ(qRed(brand_canvas::graded(red, colorMatrix(bright)).pixel(0, 0)), 255);  // clamped
}

TEST(BrandCanvas, ExportIsDrawnFromTheFullPhotoAtTheExportSize) {
    // A photo whose left half is blue and right half green: the cover crop keeps both.
    QImage photo(2000, 2500, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 1000; x < 2000; ++x) {
            photo.setPixel(x, y, qRgb(0, 255, 0));
        }
    }
    brand_canvas::Scene scene;
    scene.width = 460;
    scene.brandColor = QColor(0xFF, 0xD6, 0x00);
    // The overlays are switched off so that the pixels sampled below belong to the photo and not
    // to a badge, bar or headline.
    scene.settings.badge = BadgeStyle::none;
    scene.settings.contactBar = false;
    scene.settings.showHeadline = false;
    scene.settings.grade.saturation = 0;
    const QByteArray png = brand_canvas::renderPng(scene, photo);
    ASSERT_FALSE(png.isEmpty());
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(1080, 1350));
    // Graded to grey: blue's and green's luminances.
    EXPECT_NEAR(qRed(image.pixel(100, 700)), std::lround(0.0722 * 255), 2);
    EXPECT_NEAR(qRed(image.pixel(1000, 700)), std::lround(0.7152 * 255), 2);
    // The badge in the brand colour, at 0.05 W from the corner.
    scene.settings.badge = BadgeStyle::justListed;
    scene.settings.grade = Grade{};
    const QImage badged = brand_canvas::renderImage(scene, photo);
    // The badge starts at 54 and this point is at 64, so it lies just inside the badge's corner,
    // on its fill.
    const int at = static_cast<int>(0.06 * 1080);
    EXPECT_EQ(QColor(badged.pixel(at, at)).rgb(), QColor(0xFF, 0xD6, 0x00).rgb());
}

TEST(BrandCanvas, TheImageIsTheSameInARightToLeftInterface) {
    brand_canvas::Scene scene;
    scene.width = 230;
    scene.brandColor = QColor(0x26, 0x46, 0x53);
    scene.contact = {QStringLiteral("Al Waha Properties"), QStringLiteral("+971501234567"), {}};
    scene.settings.price = QStringLiteral("AED 2.4M");
    scene.settings.beds = QStringLiteral("3");
    scene.settings.headline = QStringLiteral("Sea views");
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 140));
    const auto draw = [&](Qt::LayoutDirection direction) {
        // 230 / 0.8 is 287.5, rounded up to 288 rows.
        QImage image(230, 288, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels. Clearing it first keeps leftover memory from
        // making the two drawings differ.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        brand_canvas::paint(painter, scene, brand_canvas::coverScaled(photo, image.size()));
        // The painter must be finished before the image is returned, because it is still painting
        // on that image's data until then.
        painter.end();
        return image;
    };
    EXPECT_EQ(draw(Qt::RightToLeft), draw(Qt::LeftToRight));
}

}  // namespace
