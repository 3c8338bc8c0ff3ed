// The kit's texts given less room than they need: a page label, a wrapped label, a hand-painted text and
// a virtual card's lines end in an ellipsis within their box, in English and Arabic, and the fit check
// finds nothing to report.
#include "kivo_fixture.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "probes/text_recorder.h"
#include "support/test_paths.h"
#include "support/text_fit_check.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/painted_text.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

namespace {

// Adds no members to the shared fixture, so each test builds its own window and nothing carries
// over between them.
class TextFitKitTest : public kivo_test::KivoTest {};

// The single character U+2026; three full stops in a drawn text would not count as an ellipsis.
const QChar kEllipsis(0x2026);

// The texts `owner` draws, in drawing order.
QStringList drawnBy(QWidget& window, const QWidget* owner) {
    QStringList texts;
    // The recording covers the whole window, so the owner check below is what narrows it to one
    // widget. Icons are left out, as their strings would mix into the joined texts the tests
    // compare.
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
        // The box is the widget's whole rect, so the geometry a test sets is exactly the room the
        // text gets. The widget's own layout direction decides which side counts as the start.
        painted_text::drawAtStart(painter, QRectF(rect()), m_flags, m_text, layoutDirection());
    }

private:
    QString m_text;
    int m_flags;
};

// The program's bundled faces, Almarai among them: whether it could be loaded.
bool almaraiLoaded() {
    (void)app_fonts::loadBundledFonts(QFileInfo(test_paths::appBinary()).absolutePath() +
                                      QStringLiteral("/data"));
    // The loader's result is discarded and the font database asked instead, so a face the system
    // already has installed counts as loaded too.
    return QFontDatabase::families().contains(QString::fromLatin1(AppFonts::kAlmarai));
}

}  // namespace

TEST_F(TextFitKitTest, TextsSqueezedBelowTheirNeedEndInAnEllipsisInBothLanguages) {
    const QString english = QStringLiteral("Downtown Dubai · Imtiaz Developments · Sobha Realty");
    const QString arabic = QString::fromUtf8("وسط مدينة دبي · امتياز للتطوير العقاري · شوبا العقارية");
    for (const QString& text : {english, arabic}) {
        // The language is set before the widgets below are created, so they are built and measured
        // under it. The loop holds only the texts, hence the comparison that picks the code.
        DesignContext::instance().setLanguageCode(text == english ? QStringLiteral("en")
                                                                  : QStringLiteral("ar"));
        QWidget window;
        window.resize(400, 300);
        QLabel* line = page_text::label(text, page_text::Role::body, &window);
        line->setGeometry(20, 20, 120, 24);
        // A wrapped text can spill onto further lines, so it is doubled here: it has to overrun
        // the height of 40 as well as the width of 140 before an ellipsis is due.
        QLabel* wrapped = page_text::label(text + u' ' + text, page_text::Role::body, &window, true);
        wrapped->setGeometry(20, 60, 140, 40);
        // Without the word wrap flag the width of 110 is the limit; the second sample below has
        // the flag and is limited by its height as well.
        auto* painted = new PaintedSample(text, Qt::AlignVCenter, &window);
        painted->setGeometry(20, 120, 110, 24);
        auto* paintedWrapped =
            new PaintedSample(text + u' ' + text, Qt::AlignTop | Qt::TextWordWrap, &window);
        paintedWrapped->setGeometry(20, 160, 140, 40);
        // Comparing with an empty list, instead of asking whether the result is empty, makes a
        // failure print the faults themselves.
        EXPECT_EQ(text_fit_check::faultsIn(window), QStringList()) << text.toStdString();
        for (QWidget* owner : {static_cast<QWidget*>(line), static_cast<QWidget*>(wrapped),
                               static_cast<QWidget*>(painted), static_cast<QWidget*>(paintedWrapped)}) {
            // A wrapped text may be recorded as several pieces. They are joined so that an
            // ellipsis in one of them is enough.
            const QString shown = drawnBy(window, owner).join(QString());
            EXPECT_TRUE(shown.contains(kEllipsis))
                << owner->metaObject()->className() << ": " << shown.toStdString();
        }
        // The cut happens only in the drawing: the label's text and its accessible name still hold
        // the full string, so a screen reader reads what the eye cannot see.
        EXPECT_EQ(line->text(), text) << "the label keeps its whole text";
        EXPECT_EQ(line->accessibleName(), text);
    }
}

// At the height they ask for, the kit's texts hold their glyphs: Almarai's regular Arabic letters reach
// below the line Qt gives the face (a yeh's dots, an ain's tail), and the text asks for that room too.
TEST_F(TextFitKitTest, TextsGivenTheRoomTheyAskForAreDrawnWholeInBothLanguages) {
    if (!almaraiLoaded()) {
        GTEST_SKIP() << "Almarai is not installed (scripts/setup)";
    }
    struct Case {
        const char* language;
        QString text;
        QString more;
    };
    // `text` is the short form that has to be drawn exactly; `more` is appended to it where a text
    // must run over several lines.
    const Case cases[] = {
        {"en", QStringLiteral("Dubai Marina"), QStringLiteral(" and Jumeirah Lakes Towers, quietly")},
        {"ar", QString::fromUtf8("المبلغ المتبقي للدفع"),
         QString::fromUtf8(" اختر الخدمة التي تحتاجها عبر بطاقات اختيار مميزة")},
    };
    for (const Case& c : cases) {
        DesignContext::instance().setLanguageCode(QString::fromLatin1(c.language));
        QWidget window;
        window.resize(400, 600);
        auto* column = new QVBoxLayout(&window);
        // The two lists are checked differently: a single line must match its text exactly, while
        // a wrapped one must only lack an ellipsis, since its drawn lines need not join back into
        // the same string.
        QList<QLabel*> whole;
        QList<QLabel*> wrappedWhole;
        for (const page_text::Role role :
             {page_text::Role::caption, page_text::Role::body, page_text::Role::small}) {
            whole << page_text::label(c.text, role, &window);
            // With an alignment given, the layout keeps the label at its size hint instead of
            // stretching it across the column, so the label really gets just the width it asks
            // for.
            column->addWidget(whole.last(), 0, Qt::AlignLeading);
            QLabel* wrapped = page_text::label(c.text + c.more, role, &window, true);
            // Only the width is fixed. The height stays with the layout, which is the room under
            // test.
            wrapped->setFixedWidth(120);
            column->addWidget(wrapped);
            wrappedWhole << wrapped;
            // The clamped texts go into neither list. The two-line one carries `more` twice and
            // may well be cut, so the fault check alone covers them.
            column->addWidget(page_text::clamped(c.text, role, 1, &window));
            column->addWidget(page_text::clamped(c.text + c.more + c.more, role, 2, &window));
        }
        // Takes up the spare height of the 600 tall window, which would otherwise be shared out
        // among the labels and hide one that asks for too little.
        column->addStretch(1);
        const QStringList faults = text_fit_check::faultsIn(window);
        EXPECT_TRUE(faults.isEmpty()) << c.language << ": " << faults.join(u'\n').toStdString();
        for (QLabel* label : whole) {
            EXPECT_EQ(drawnBy(window, label).join(QString()), c.text) << c.language;
        }
        for (QLabel* label : wrappedWhole) {
            EXPECT_FALSE(drawnBy(window, label).join(QString()).contains(kEllipsis)) << c.language;
        }
    }
}

// A label a row holds at a line's height, short of the room it asks for its glyphs, keeps its line
// where any label draws it: the room is taken only out of height it has beyond its line.
TEST_F(TextFitKitTest, ALabelHeldShorterThanItAsksDrawsItsLineWhereAnyLabelDoes) {
    if (!almaraiLoaded()) {
        GTEST_SKIP() << "Almarai is not installed (scripts/setup)";
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    const QString text = QString::fromUtf8("نوع الصفقة العقارية");
    QWidget window;
    window.resize(400, 100);
    QLabel* kit = page_text::label(text, page_text::Role::caption, &window);
    auto* plain = new QLabel(text, &window);
    // With the same font on both, a difference in the heights they ask for comes from the kit's
    // label and not from the face.
    plain->setFont(kit->font());
    // The precondition of the test: if the kit's label asked for no extra room, holding it at the
    // plain height would prove nothing.
    ASSERT_GT(kit->sizeHint().height(), plain->sizeHint().height())
        << "the face's letters reach past its line";
    for (QLabel* label : {kit, static_cast<QLabel*>(plain)}) {
        label->setFixedSize(300, plain->sizeHint().height());
    }
    // Moves the plain label clear of the kit's one, which stays at the top of the window.
    plain->move(0, 50);
    const text_recorder::Recording recording(&window);
    QList<double> baselines;
    for (const text_recorder::DrawnText& drawn : recording.texts()) {
        // Measured from each label's own top, so the two can be compared: a baseline at 20 in the
        // label at 0 and one at 70 in the label at 50 both give 20.
        baselines << drawn.baseline - drawn.owner->y();
    }
    // One text per label is expected, and the assertion also guards the two indexed reads below.
    ASSERT_EQ(baselines.size(), 2);
    EXPECT_DOUBLE_EQ(baselines[0], baselines[1]);
}

// At 300 wide the card has to find room for two prices and a button, and its description runs past
// the two lines it is allowed. The prices must come out whole, while the description may be cut.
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
    // The cards are painted by the list and are not widgets, so their texts are recorded under its
    // viewport.
    const QStringList drawn = drawnBy(window, list->viewport());
    // The list is searched for the whole string, so a price cut short by an ellipsis would not be
    // found.
    EXPECT_TRUE(drawn.contains(QStringLiteral("AED 5750  →"))) << drawn.join(u'|').toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("AED 6250"))) << drawn.join(u'|').toStdString();
    // Looks for the ending and not for an exact text, because the place where the description is
    // cut depends on the font's widths.
    const auto description = std::find_if(drawn.begin(), drawn.end(),
                                          [](const QString& text) { return text.endsWith(kEllipsis); });
    EXPECT_NE(description, drawn.end())
        << "the description's second line ends in an ellipsis: " << drawn.join(u'|').toStdString();
}
