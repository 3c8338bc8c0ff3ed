// The fit check over rendered widgets: a text cut by its own box is a fault, one cut by a scroll area or
// elided by the program is not.
#include "probes/text_fit_probe.h"

#include "ui/controls/pans_content.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

// Paints whatever it is given, on white.
class FitSample final : public QWidget {
public:
    FitSample(QSize size, std::function<void(QPainter&, const QRect&)> paint, QWidget* parent = nullptr)
        : QWidget(parent), m_paint(std::move(paint)) {
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        m_paint(painter, rect());
    }

private:
    std::function<void(QPainter&, const QRect&)> m_paint;
};

QStringList fitFaultsOf(QWidget& root) {
    root.show();
    QStringList texts;
    for (const text_fit_probe::FitFault& fault : text_fit_probe::fitFaults(&root)) {
        texts << fault.text;
    }
    return texts;
}

const QString kLongText = QStringLiteral("Downtown Dubai · Imtiaz Developments");

}  // namespace

TEST(TextFitProbe, ATextCutByItsBoxIsAFaultAnElidedOneIsNot) {
    struct Case {
        const char* what;
        std::function<void(QPainter&, const QRect&)> paint;
        bool fault;
    };
    const Case cases[] = {
        {"fits",
         [](QPainter& p, const QRect& r) {
             p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dubai"));
         },
         false},
        {"clipped by drawText's own rectangle",
         [](QPainter& p, const QRect& r) { p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, kLongText); },
         true},
        {"clipped by the widget",
         [](QPainter& p, const QRect& r) { p.drawText(QPointF(4, r.height() / 2.0), kLongText); }, true},
        {"elided",
         [](QPainter& p, const QRect& r) {
             p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                        p.fontMetrics().elidedText(kLongText, Qt::ElideRight, r.width()));
         },
         false},
        {"a chip's two words on two lines",
         [](QPainter& p, const QRect&) {
             QFont f = p.font();
             f.setPixelSize(11);
             f.setWeight(QFont::ExtraBold);
             p.setFont(f);
             p.drawText(QRectF(26, 0, 20, 26), QStringLiteral("15 new"), QTextOption(Qt::AlignCenter));
         },
         true},
        {"wrapped onto lines its box cannot hold",
         [](QPainter& p, const QRect& r) { p.drawText(r, kLongText, QTextOption(Qt::AlignCenter)); }, true},
    };
    for (const Case& c : cases) {
        // In a window larger than itself: what lies past the window's edge is not judged.
        QWidget window;
        window.resize(300, 120);
        (new FitSample(QSize(120, 22), c.paint, &window))->move(20, 40);
        EXPECT_EQ(!fitFaultsOf(window).isEmpty(), c.fault) << c.what;
    }
}

TEST(TextFitProbe, LabelsSqueezedBelowTheirTextAreCutUnlessAScrollAreaHoldsThem) {
    QWidget window;
    window.resize(300, 200);
    auto* column = new QVBoxLayout(&window);
    auto* squeezed = new QLabel(kLongText, &window);
    squeezed->setFixedWidth(80);
    column->addWidget(squeezed);
    auto* area = new QScrollArea(&window);
    auto* wide = new QLabel(kLongText + kLongText + kLongText);
    area->setWidget(wide);
    column->addWidget(area);
    EXPECT_EQ(fitFaultsOf(window), QStringList{kLongText});
}

TEST(TextFitProbe, ACaptionCutByTheEdgeOfAViewThatPansItIsNotAFault) {
    for (const bool pans : {false, true}) {
        QWidget window;
        window.resize(300, 120);
        // A marker's caption drawn across the view's bottom edge, and one inside a child of the view.
        auto* map = new FitSample(
            QSize(200, 60),
            [](QPainter& p, const QRect& r) {
                p.drawText(QPointF(20, r.height() + 3), QStringLiteral("projects"));
            },
            &window);
        map->move(20, 20);
        auto* pin = new FitSample(
            QSize(90, 24),
            [](QPainter& p, const QRect&) { p.drawText(QPointF(4, 16), QStringLiteral("Downtown")); }, map);
        pin->move(150, 10);
        if (pans) {
            pans_content::mark(map);
        }
        const QStringList faults = fitFaultsOf(window);
        EXPECT_EQ(faults.contains(QStringLiteral("projects")), !pans) << faults.join(u'|').toStdString();
        EXPECT_EQ(faults.contains(QStringLiteral("Downtown")), !pans) << faults.join(u'|').toStdString();
    }
}
