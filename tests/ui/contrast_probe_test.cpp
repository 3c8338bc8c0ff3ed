// The contrast check over a rendered widget: texts and the app's icons, each against what is behind it.
#include "ui/controls/app_icons.h"
#include "ui/controls/contrast_probe.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

namespace {

// Paints a text and an icon in the given colours on white.
class Sample final : public QWidget {
public:
    Sample(QColor text, QColor icon) : m_text(std::move(text)), m_icon(std::move(icon)) { resize(200, 60); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = painter.font();
        font.setPixelSize(14);
        painter.setFont(font);
        painter.setPen(m_text);
        painter.drawText(QRectF(8, 8, 120, 40), Qt::AlignVCenter, QStringLiteral("Eligible"));
        app_icons::paint(painter, QRectF(150, 12, 36, 36), u"star", m_icon);
    }

private:
    QColor m_text;
    QColor m_icon;
};

QStringList faultsOf(QWidget& widget) {
    widget.show();
    QStringList names;
    for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&widget, widget.grab().toImage())) {
        names << fault.text;
    }
    return names;
}

}  // namespace

TEST(ContrastProbe, TextsNeedFourAndAHalfAndIconsThreeToOne) {
    struct Case {
        QRgb text, icon;
        QStringList faults;
    };
    const Case cases[] = {
        {0xFF111111, 0xFF111111, {}},
        {0xFF999999, 0xFF111111, {QStringLiteral("Eligible")}},                 // 2.85:1 text
        {0xFF111111, 0xFFBBBBBB, {QStringLiteral("icon star")}},                // 1.9:1 icon
        {0xFF111111, 0xFF888888, {}},                                           // 3.5:1 icon is enough
        {0xFFCCCCCC, 0xFFDDDDDD, {QStringLiteral("Eligible"), QStringLiteral("icon star")}},
    };
    for (const Case& c : cases) {
        Sample sample(QColor::fromRgba(c.text), QColor::fromRgba(c.icon));
        EXPECT_EQ(faultsOf(sample), c.faults) << std::hex << c.text << " " << c.icon;
    }
}
