// The contrast check over a rendered widget: texts and the app's icons, each against what is behind it.
#include "probes/contrast_probe.h"
#include "ui/controls/app_icons.h"

#include <gtest/gtest.h>

#include <QLabel>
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

// One text or icon on white, as a page may draw it.
struct Drawn {
    QString text;  // "icon <name>" for an icon of the app's set
    QRgb color = 0xFF333333;
    int pixelSize = 14;
    bool veiled = false;     // a white veil at 35 % over it afterwards: its strokes seen paler than its pen
    bool focusable = false;  // a control that takes the keyboard focus, drawing nothing else
    bool labelled = false;   // with a label of its own, a child widget (a row)
};

class OneThing final : public QWidget {
public:
    explicit OneThing(Drawn drawn) : m_drawn(std::move(drawn)) {
        resize(200, 60);
        setFocusPolicy(m_drawn.focusable ? Qt::StrongFocus : Qt::NoFocus);
        if (m_drawn.labelled) {
            auto* label = new QLabel(QStringLiteral("Compare my options"), this);
            label->setGeometry(60, 20, 130, 20);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QColor color = QColor::fromRgba(m_drawn.color);
        if (m_drawn.text.startsWith(QLatin1String("icon "))) {
            app_icons::paint(painter, QRectF(20, 19, 22, 22), QStringView(m_drawn.text).mid(5), color);
        } else {
            QFont font = painter.font();
            font.setPixelSize(m_drawn.pixelSize);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(QRectF(8, 8, 180, 44), Qt::AlignVCenter, m_drawn.text);
        }
        if (m_drawn.veiled) {
            painter.fillRect(rect(), QColor(255, 255, 255, 90));
        }
    }

private:
    Drawn m_drawn;
};

}  // namespace

// A text or an icon is judged in the colour its strokes are seen in on the screen, not only by its pen.
TEST(ContrastProbe, JudgesTheColourTheStrokesAreSeenIn) {
    struct Case {
        const char* what;
        Drawn drawn;
        bool fault;
    };
    const Case cases[] = {
        {"a dark text", {QStringLiteral("Eligible")}, false},
        {"a dark text seen pale", {QStringLiteral("Eligible"), 0xFF444444, 14, true}, true},
        {"a separator dot is not read", {QStringLiteral(" · "), 0xFFBBBBBB}, false},
        {"a grey text at a size to read", {QStringLiteral("projects"), 0xFF626579, 12}, false},
        {"the same grey set tiny", {QStringLiteral("projects"), 0xFF626579, 7}, true},
        {"dots as a decoration", {QStringLiteral("icon more_vert"), 0xFF17182A}, false},
        {"dots as a whole button's face",
         {QStringLiteral("icon more_vert"), 0xFF17182A, 14, false, true},
         true},
        {"dots on a row that has its label",
         {QStringLiteral("icon more_vert"), 0xFF17182A, 14, false, true, true},
         false},
        {"a solid face of a button", {QStringLiteral("icon star"), 0xFF17182A, 14, false, true}, false},
    };
    for (const Case& c : cases) {
        OneThing widget(c.drawn);
        EXPECT_EQ(!faultsOf(widget).isEmpty(), c.fault) << c.what;
    }
}

TEST(ContrastProbe, TextsNeedFourAndAHalfAndIconsThreeToOne) {
    struct Case {
        QRgb text, icon;
        QStringList faults;
    };
    const Case cases[] = {
        {0xFF111111, 0xFF111111, {}},
        {0xFF999999, 0xFF111111, {QStringLiteral("Eligible")}},   // 2.85:1 text
        {0xFF111111, 0xFFBBBBBB, {QStringLiteral("icon star")}},  // 1.9:1 icon
        {0xFF111111, 0xFF888888, {}},                             // 3.5:1 icon is enough
        {0xFFCCCCCC, 0xFFDDDDDD, {QStringLiteral("Eligible"), QStringLiteral("icon star")}},
    };
    for (const Case& c : cases) {
        Sample sample(QColor::fromRgba(c.text), QColor::fromRgba(c.icon));
        EXPECT_EQ(faultsOf(sample), c.faults) << std::hex << c.text << " " << c.icon;
    }
}
