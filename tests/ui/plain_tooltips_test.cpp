#include "ui/controls/plain_tooltips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

TEST(PlainTooltips, AToolTipThatLooksLikeHtmlIsShownAsWritten) {
    plain_tooltips::install();
    QWidget widget;
    widget.resize(100, 40);
    widget.show();
    struct Case {
        QString tip;
        bool escaped;
    };
    const Case cases[] = {
        {QStringLiteral("Layla Haddad"), false},
        {QStringLiteral("<img src=\"/dev/zero\">"), true},
        {QStringLiteral("<b>bold</b> name"), true},
        {QStringLiteral("a < b & c"), false},
    };
    for (const Case& c : cases) {
        widget.setToolTip(c.tip);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&widget, &help);
        EXPECT_EQ(QToolTip::text(), plain_tooltips::shown(c.tip)) << c.tip.toStdString();
        EXPECT_EQ(plain_tooltips::shown(c.tip) != c.tip, c.escaped) << c.tip.toStdString();
        QTextDocument document;
        document.setHtml(QToolTip::text());
        // What the tooltip reads is the text itself, and Qt sees no picture in it.
        if (c.escaped) {
            EXPECT_EQ(document.toPlainText(), c.tip);
            EXPECT_FALSE(document.toHtml().contains(QStringLiteral("<img")));
        }
        QToolTip::hideText();
    }
}

TEST(PlainTooltips, ATooltipShowsHalfASecondAfterThePointerRests) {
    plain_tooltips::install();
    QWidget widget;
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &widget), 500);
}
