// A list row: its subtitle is read whole (the row grows for a reason of three lines instead of cutting it),
// and it takes its own icon square and switch size.
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <algorithm>

TEST(KivoListRowSubtitle, ARowIsTallEnoughForASubtitleOfThreeLines) {
    const QString reason = QStringLiteral(
        "Push notifications are unavailable on this device. You can read updates in the notifications page.");
    KivoSwitchRow row(QStringLiteral("App Notifications"), reason, QStringLiteral("mail"));
    const int width = 340;
    const QFont font = design::font(design::theme().text.bodySmall);
    const int textWidth = width - 40 - 26 - 16 - 12 - 52;
    const int lines = QFontMetrics(font).boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, reason).height() /
                      QFontMetrics(font).lineSpacing();
    ASSERT_GE(lines, 3) << "the sample needs three lines at this width";
    KivoSwitchRow shortRow(QStringLiteral("App Notifications"), QStringLiteral("Off"), QStringLiteral("mail"));
    EXPECT_GE(row.heightForWidth(width) - shortRow.heightForWidth(width),
              (lines - 1) * QFontMetrics(font).lineSpacing());
}

namespace {

// How wide the switch's track (the primary colour, switched on) spans in a picture of `row`.
int trackSpan(KivoSwitchRow& row) {
    row.resize(340, row.heightForWidth(340));
    QImage picture(row.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    row.render(&picture);
    const QRgb primary = design::palette().primary.rgb();
    int first = picture.width();
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (picture.pixel(x, y) == primary) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    }
    return last - first + 1;
}

}  // namespace

TEST(KivoListRowSubtitle, ARowTakesItsOwnIconSquareAndSwitchSize) {
    KivoSwitchRow usual(QStringLiteral("App Notifications"), QString(), QStringLiteral("notifications_none"));
    KivoSwitchRow own(QStringLiteral("App Notifications"), QString(), QStringLiteral("notifications_none"));
    own.setLeadingIcon(40, 20);
    own.setSwitchScale(0.85);
    EXPECT_EQ(usual.heightForWidth(340), 26 + 28) << "the usual row: one line of title in its 26 square";
    EXPECT_EQ(own.heightForWidth(340), 40 + 28) << "the icon's square sets the row's least height";
    usual.setValue(true);
    own.setValue(true);
    const int usualTrack = trackSpan(usual);
    const int ownTrack = trackSpan(own);
    EXPECT_NEAR(usualTrack, 50, 3);
    EXPECT_NEAR(ownTrack, 0.85 * 50, 3);
}
