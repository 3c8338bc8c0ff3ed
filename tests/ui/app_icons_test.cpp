#include "ui/controls/app_icons.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(AppIcons, StyleVariantsDrawAsTheirPlainGlyphAndUnknownNamesDoNot) {
    for (const char* name : {"map", "map_rounded", "hub_outlined", "school_sharp", "map_outlined"}) {
        EXPECT_TRUE(app_icons::has(QString::fromLatin1(name))) << name;
    }
    for (const char* name : {"", "_rounded", "no_such_glyph_rounded", "maprounded"}) {
        EXPECT_FALSE(app_icons::has(QString::fromLatin1(name))) << name;
    }
}

// The glyphs the CRM, its dashboards, the dynamic blocks, the intelligence map and the listings ask for by name are all in the one set, and
// each draws something.
TEST(AppIcons, FeatureGlyphsAreInTheSetAndDrawInk) {
    for (const char* name :
         {"space_dashboard", "person_search", "view_kanban", "apartment", "business", "groups", "task_alt",
          "timeline", "table_chart", "cloud_sync", "sync_alt", "upload_file", "download", "data_object", "tune",
          "edit_note", "arrow_downward", "arrow_upward", "drag_handle", "priority_high", "shopping_cart", "sell",
          "real_estate_agent", "search_off", "cloud_off_line", "calendar_today", "event_available", "done",
          "more_vert", "playlist_add", "playlist_add_check", "public", "trending_down", "local_fire_department", "sticky_note_2",
          "person_add", "add_task", "insights", "verified", "cancel", "pause", "smart_display", "campaign",
          "tips_and_updates", "bolt", "notifications_active", "gavel", "chair", "tag", "brush", "bar_chart", "add_chart_bars",
          "balance", "chat_bubble_outline", "share", "visibility", "picture_as_pdf", "analytics", "open_in_new",
          "broken_image", "call", "chat", "zoom_in", "zoom_out", "location_on", "filter_list", "shield",
          // The intelligence map's cards and sheets, and the listing payment's tiles.
          "info", "location_city", "location_off", "add_circle_outline", "trending_flat", "compare_arrows", "directions_transit", "article", "receipt", "chart", "dashboard",
          "swipe", "key", "credit_card", "phone_iphone", "add_a_photo", "lock_clock",
          // The chat's model chip and image enhance wand.
          "memory", "auto_fix_high",
          // The client-KYC card's link and portal buttons.
          "add_link", "open_in_browser",
          // The deal-closed congratulations.
          "emoji_events"}) {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ASSERT_TRUE(app_icons::paint(painter, QRectF(0, 0, 24, 24), QString::fromLatin1(name), Qt::black))
            << name;
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 12) << name;
    }
}

// The status marks cut their tick or cross out of a solid shape: the centre line shows what lies behind.
TEST(AppIcons, StatusMarksCutTheirMarkOutOfTheShape) {
    for (const char* name : {"verified", "cancel", "check_circle"}) {
        QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        app_icons::paint(painter, QRectF(0, 0, 96, 96), QString::fromLatin1(name), Qt::black);
        painter.end();
        EXPECT_GT(qAlpha(image.pixel(48, 8)), 128) << name;  // the solid rim
        int clear = 0;
        for (int x = 28; x < 68; ++x) {
            clear += qAlpha(image.pixel(x, 48)) < 64 ? 1 : 0;
        }
        EXPECT_GT(clear, 2) << name;
    }
}

// `names` side by side at 96 px in `file` under ZELTO_TEST_PICTURES, when it names a folder.
void glyphsPicture(const QStringList& names, const QString& file) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "set ZELTO_TEST_PICTURES to a folder to write the picture";
    }
    QImage image(int(names.size()) * 112, 112, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < names.size(); ++i) {
        app_icons::paint(painter, QRectF(i * 112 + 8, 8, 96, 96), names[i], Qt::black);
    }
    painter.end();
    ASSERT_TRUE(image.save(QDir(pictures).filePath(file)));
}

TEST(AppIcons, TopicGlyphsPicture) {
    glyphsPicture({"gavel", "chair", "tag", "brush", "bar_chart", "add_chart_bars", "balance", "chat_bubble_outline"},
                  QStringLiteral("topic-glyphs.png"));
}

TEST(AppIcons, IntelligenceAndPaymentGlyphsPicture) {
    glyphsPicture({"info", "location_city", "location_off", "compare_arrows", "directions_transit", "article", "receipt", "chart",
                   "dashboard", "key", "swipe", "credit_card", "phone_iphone", "add_a_photo", "lock_clock"},
                  QStringLiteral("intelligence-payment-glyphs.png"));
}

TEST(AppIcons, ActionGlyphsPicture) {
    glyphsPicture({"share", "visibility", "picture_as_pdf", "analytics", "open_in_new", "broken_image", "call", "chat",
                   "zoom_in", "zoom_out", "add_link", "open_in_browser", "emoji_events"},
                  QStringLiteral("action-glyphs.png"));
}

}  // namespace
