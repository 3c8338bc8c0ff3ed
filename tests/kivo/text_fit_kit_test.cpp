// The kit's texts given less room than they need: a page label, a wrapped label, a hand-painted text and
// a virtual card's lines end in an ellipsis within their box, in English and Arabic, and the fit check
// finds nothing to report.
#include "kivo_fixture.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "support/text_fit_check.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/text_recorder.h"

#include <QLabel>
#include <QPainter>

#include <functional>

namespace {

class TextFitKitTest : public kivo_test::KivoTest {};

const QChar kEllipsis(0x2026);

// The texts `owner` draws, in drawing order.
QStringList drawnBy(QWidget& window, const QWidget* owner) {
    QStringList texts;
    const text_recorder::Recording recording(&window);
    for (const text_recorder::DrawnText& drawn : recording.texts()) {
        if (drawn.owner == owner && !drawn.icon) {
            texts << drawn.text;
        }
    }
    return texts;
}

// Draws one text through painted_text in a box of its size.
class PaintedSample final : public QWidget {
public:
    PaintedSample(QString text, int flags, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_flags(flags) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painted_text::drawAtStart(painter, QRectF(rect()), m_flags, m_text, layoutDirection());
    }

private:
    QString m_text;
    int m_flags;
};

}  // namespace

TEST_F(TextFitKitTest, TextsSqueezedBelowTheirNeedEndInAnEllipsisInBothLanguages) {
    const QString english = QStringLiteral("Downtown Dubai · Imtiaz Developments · Sobha Realty");
    const QString arabic = QString::fromUtf8("وسط مدينة دبي · امتياز للتطوير العقاري · شوبا العقارية");
    for (const QString& text : {english, arabic}) {
        DesignContext::instance().setLanguageCode(text == english ? QStringLiteral("en")
                                                                  : QStringLiteral("ar"));
        QWidget window;
        window.resize(400, 300);
        QLabel* line = page_text::label(text, page_text::Role::body, &window);
        line->setGeometry(20, 20, 120, 24);
        QLabel* wrapped = page_text::label(text + u' ' + text, page_text::Role::body, &window, true);
        wrapped->setGeometry(20, 60, 140, 40);
        auto* painted = new PaintedSample(text, Qt::AlignVCenter, &window);
        painted->setGeometry(20, 120, 110, 24);
        auto* paintedWrapped =
            new PaintedSample(text + u' ' + text, Qt::AlignTop | Qt::TextWordWrap, &window);
        paintedWrapped->setGeometry(20, 160, 140, 40);
        EXPECT_EQ(text_fit_check::faultsIn(window), QStringList()) << text.toStdString();
        for (QWidget* owner : {static_cast<QWidget*>(line), static_cast<QWidget*>(wrapped),
                               static_cast<QWidget*>(painted), static_cast<QWidget*>(paintedWrapped)}) {
            const QString shown = drawnBy(window, owner).join(QString());
            EXPECT_TRUE(shown.contains(kEllipsis))
                << owner->metaObject()->className() << ": " << shown.toStdString();
        }
        EXPECT_EQ(line->text(), text) << "the label keeps its whole text";
        EXPECT_EQ(line->accessibleName(), text);
    }
}

TEST_F(TextFitKitTest, ALabelGivenItsRoomIsDrawnWhole) {
    QWidget window;
    window.resize(400, 200);
    const QString text = QStringLiteral("Dubai Marina");
    QLabel* line = page_text::label(text, page_text::Role::body, &window);
    line->setGeometry(20, 20, line->sizeHint().width(), line->sizeHint().height());
    QLabel* wrapped = page_text::label(text + QStringLiteral(" and Jumeirah Lakes Towers"),
                                       page_text::Role::body, &window, true);
    wrapped->setGeometry(20, 60, 120, wrapped->heightForWidth(120));
    EXPECT_EQ(text_fit_check::faultsIn(window), QStringList());
    EXPECT_EQ(drawnBy(window, line).join(QString()), text);
    EXPECT_FALSE(drawnBy(window, wrapped).join(QString()).contains(kEllipsis));
}

TEST_F(TextFitKitTest, ACardClampsItsLinesAndGivesItsFooterARowWhenItDoesNotFitBesideTheActions) {
    QWidget window;
    window.resize(600, 500);
    auto* list = new VirtualList(&window);
    list->setGeometry(10, 10, 300, 480);
    VirtualCard card;
    card.key = QStringLiteral("course");
    card.title = QStringLiteral("Negotiation Mastery Professional");
    card.lines = {VirtualCardLine{
        QStringLiteral("A practical Professional course on Negotiation Mastery for UAE agents, taught "
                       "by HADRO Academy's certified trainers over three evenings."),
        {},
        2,
        false}};
    card.footerStruck = QStringLiteral("AED 6250");
    card.footer = QStringLiteral("AED 5750  →");
    card.actions = {VirtualCardAction{QStringLiteral("programs"), QStringLiteral("arrow_forward"),
                                      QStringLiteral("View Programs"), QStringLiteral("View Programs")}};
    list->setRows({card});
    EXPECT_EQ(text_fit_check::faultsIn(window), QStringList());
    const QStringList drawn = drawnBy(window, list->viewport());
    EXPECT_TRUE(drawn.contains(QStringLiteral("AED 5750  →"))) << drawn.join(u'|').toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("AED 6250"))) << drawn.join(u'|').toStdString();
    const auto description = std::find_if(drawn.begin(), drawn.end(),
                                          [](const QString& text) { return text.endsWith(kEllipsis); });
    EXPECT_NE(description, drawn.end())
        << "the description's second line ends in an ellipsis: " << drawn.join(u'|').toStdString();
}
