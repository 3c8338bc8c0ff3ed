// A list row's subtitle is read whole: the row grows for a reason of three lines instead of cutting it.
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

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
