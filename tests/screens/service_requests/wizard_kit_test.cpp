// The service-request wizards' frame and controls offscreen: the width rules, the footer's shapes, the
// busy and disabled primary button, the choice grid, file chips, the close button and the Arabic copy.
#include "screens/service_requests/wizard_kit.h"

#include "kivo/controls/icon_button.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Switches the shared language for one test and puts it back when the scope ends, also when an
// ASSERT leaves the test early. It goes back to "en" and not to the language before, so scopes
// must not be nested. Declare it before the widgets, so that they are destroyed first.
class WizardLanguageScope {
public:
    explicit WizardLanguageScope(const QString& code) { DesignContext::instance().setLanguageCode(code); }
    ~WizardLanguageScope() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    // A copy would reset the language when it is destroyed, while the first scope is still in use.
    WizardLanguageScope(const WizardLanguageScope&) = delete;
    WizardLanguageScope& operator=(const WizardLanguageScope&) = delete;
};

// Numbered keys and titles let a test name a card by its position: card 4 has the key "key4". All
// cards share the other texts, so these cannot tell them apart.
std::vector<ServiceOption> options(int count) {
    std::vector<ServiceOption> list;
    for (int index = 0; index < count; ++index) {
        list.push_back({QStringLiteral("key%1").arg(index), QStringLiteral("Title %1").arg(index),
                        QStringLiteral("Description"), QStringLiteral("Hint"), QStringLiteral("star")});
    }
    return list;
}

}  // namespace

TEST(WizardKitRules, BreakpointsLinesAndFileNames) {
    using namespace wizard_layout;
    // The limit belongs to the wider shape: 520 is already a row and 640 already shows cards.
    EXPECT_FALSE(footerIsRow(519));
    EXPECT_TRUE(footerIsRow(520));
    EXPECT_TRUE(progressUsesCards(640));
    EXPECT_FALSE(progressUsesCards(639));
    // The gap is 12 px and fractions are dropped: (880 - 24) / 3 = 285.3 gives 285, and (879 - 12)
    // / 2 = 433.5 gives 433. Below 540 a single card takes the full width.
    const struct {
        int width, columns, card;
    } grid[] = {{880, 3, 285}, {879, 2, 433}, {540, 2, 264}, {539, 1, 539}};
    for (const auto& row : grid) {
        EXPECT_EQ(choiceColumns(row.width), row.columns) << row.width;
        EXPECT_EQ(choiceCardWidth(row.width), row.card) << row.width;
    }
    // Narrower windows give the sheet a larger share of their height; 1024 itself already counts
    // as wide.
    EXPECT_DOUBLE_EQ(sheetHeightFactor(1024), 0.90);
    EXPECT_DOUBLE_EQ(sheetHeightFactor(1023), 0.94);
    // The step is counted from 0 in the code and from 1 in the text, so index 1 reads "Step 2".
    EXPECT_EQ(progressLine(1, {QStringLiteral("Service"), QStringLiteral("Details"), QStringLiteral("Review")}),
              QStringLiteral("Step 2 of 3: Details"));
    EXPECT_EQ(attachmentName(QStringLiteral("/home/layla/deed.pdf")), QStringLiteral("deed.pdf"));
    // Both kinds of separator are cut on any platform, and the space inside the name is kept.
    EXPECT_EQ(attachmentName(QStringLiteral("C:\\Users\\layla\\id card.jpg")), QStringLiteral("id card.jpg"));
}

TEST(WizardKit, FooterShapesAndThePrimaryButtonsStates) {
    QWidget window;
    int primary = 0;
    int back = 0;
    window.resize(519, 300);
    // The empty function in the third place is what removes the Back button; the label "Back" is
    // passed all the same.
    auto* first = new WizardFooter(QStringLiteral("Back"), QStringLiteral("Continue"), {}, [&] { ++primary; }, false,
                                   &window);
    auto* second = new WizardFooter(QStringLiteral("Previous"), QStringLiteral("Continue"), [&] { ++back; },
                                    [&] { ++primary; }, false, &window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(first->backButton(), nullptr) << "no Back on the first step";
    EXPECT_FALSE(second->isRow()) << "519 px stacks";
    window.resize(520, 300);
    // The footer itself is only 500 px wide here, under the limit, and still must become a row: it
    // is the window's width that counts.
    second->resize(500, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->isRow()) << "520 px is a row";
    ASSERT_NE(second->backButton(), nullptr);
    second->backButton()->button()->activate();
    second->primaryButton()->button()->activate();
    EXPECT_EQ(back, 1);
    // Both footers share this counter, but only the second one's button was activated.
    EXPECT_EQ(primary, 1);

    // The last argument makes the button busy. Its action is set, so only the busy state can be
    // what stops the tap, and the label must stay readable to assistive tools meanwhile.
    PrimaryGlassButton busy(QStringLiteral("Submit Request"), [&] { ++primary; }, {}, true);
    busy.show();
    busy.button()->activate();
    EXPECT_EQ(primary, 1) << "a busy button ignores taps";
    EXPECT_TRUE(busy.button()->accessibleName() == QStringLiteral("Submit Request"));
    PrimaryGlassButton idle(QStringLiteral("Continue"), {});
    EXPECT_FALSE(idle.isUsable()) << "without an action it is inert";
}

TEST(WizardKit, ChoiceGridReportsKeysAndFilesCanBeRemoved) {
    QString picked;
    ServiceChoiceWrap grid(options(6), QStringLiteral("key2"), [&](const QString& key) { picked = key; });
    // No layout manages the grid here, so the test asks for the height that belongs to the width
    // before it resizes.
    grid.resize(880, grid.heightForWidth(880));
    grid.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.cards().size(), 6u);
    EXPECT_EQ(grid.cards()[1]->geometry().width(), 285);
    // QRect::bottom() is y + height - 1, so the 1 gives the real lower edge and the 12 is the gap.
    // Card 3 is the first of the second row.
    EXPECT_EQ(grid.cards()[3]->geometry().y(), grid.cards()[0]->geometry().bottom() + 1 + 12) << "3 a row";
    EXPECT_TRUE(grid.cards()[2]->isSelected());
    grid.cards()[4]->activate();
    EXPECT_EQ(picked, QStringLiteral("key4"));
    // A tap only reports the key. The owner has to call setSelectedKey, or the old card stays
    // selected.
    EXPECT_FALSE(grid.cards()[4]->isSelected()) << "the grid itself changes nothing";
    // One pixel under the limit for two columns, so each card spans the whole width.
    grid.resize(539, grid.heightForWidth(539));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.cards()[0]->geometry().width(), 539);

    QString removed;
    int added = 0;
    AttachmentsCard card(QStringLiteral("Deeds, IDs"), {QStringLiteral("/tmp/a.pdf"), QStringLiteral("C:\\x\\b.jpg")},
                         [&] { ++added; }, [&](const QString& file) { removed = file; });
    ASSERT_EQ(card.chips().size(), 2);
    card.addButton()->button()->activate();
    EXPECT_EQ(added, 1);
    const auto closers = card.chips()[1]->findChildren<KivoIconButton*>();
    // Exactly one icon button per chip, so the one activated below must be the remove button.
    ASSERT_EQ(closers.size(), 1);
    closers.front()->activate();
    // The callback gets the full path as it was passed in, not the short name, so the owner can
    // find it in its list.
    EXPECT_EQ(removed, QStringLiteral("C:\\x\\b.jpg"));
    EXPECT_FALSE(card.chips()[1]->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) == nullptr);
}

TEST(WizardKit, ScaffoldPagesMoveOnlyByTheOwnerAndCloseReports) {
    // The pages are created without a parent. The scaffold puts them in its QStackedWidget, which
    // becomes their parent, so the test must not delete them.
    auto* one = new QLabel(QStringLiteral("one"));
    auto* two = new QLabel(QStringLiteral("two"));
    LuxuryWizardScaffold scaffold(QStringLiteral("Zelto Refer"), QStringLiteral("Refer a client"), QStringLiteral("handshake"),
                                  {}, {one, two});
    int closed = 0;
    scaffold.setOnClose([&] { ++closed; });
    scaffold.setProgress(new WizardProgressHeader(1, {QStringLiteral("Service"), QStringLiteral("Details")}));
    scaffold.setFooter(new WizardFooter({}, QStringLiteral("Continue"), [] {}, [] {}, false));
    scaffold.resize(700, 600);
    scaffold.show();
    QCoreApplication::processEvents();
    // The header already stands at its second step while the page is still the first. The two are
    // not linked, so whoever moves the wizard has to change both.
    EXPECT_EQ(scaffold.currentPage(), 0);
    scaffold.setCurrentPage(1);
    EXPECT_EQ(scaffold.pages()->currentWidget(), two);
    EXPECT_EQ(scaffold.progress()->accessibleName(), QStringLiteral("Step 2 of 2: Details"));
    // Found by its object name, so renaming the button breaks this lookup.
    auto* close = scaffold.findChild<KivoIconButton*>(QStringLiteral("wizardClose"));
    ASSERT_NE(close, nullptr);
    close->activate();
    EXPECT_EQ(closed, 1);
}

TEST(WizardKit, ArabicCopyTranslatesKnownLabelsOnly) {
    WizardLanguageScope arabic(QStringLiteral("ar"));
    EXPECT_EQ(PrimaryGlassButton(QStringLiteral("Continue"), [] {}).label(), QStringLiteral("متابعة"));
    // A label without an Arabic text is shown as it was written, not left blank.
    EXPECT_EQ(PrimaryGlassButton(QStringLiteral("Submit Request"), [] {}).label(), QStringLiteral("Submit Request"));
    // This button is given no label, so the word for Back comes from the control itself.
    SecondaryGlassButton back([] {});
    EXPECT_EQ(back.button()->accessibleName(), QStringLiteral("رجوع"));
}

TEST(WizardKit, TheControlsOrangeAndChangesThatMoveOver180Ms) {
    // The value is read as alpha, red, green, blue, so the leading FF makes the colour opaque.
    const QColor orange = QColor::fromRgba(0xFFFF5A1F);
    QWidget window;
    window.resize(900, 400);
    auto* footer = new WizardFooter(QStringLiteral("Back"), QStringLiteral("Continue"), {}, [] {}, false, &window);
    AttachmentsCard files(QStringLiteral("Add files if they are already available."), {}, [] {}, [](const QString&) {});
    EXPECT_EQ(footer->primaryButton()->accent(), orange);
    EXPECT_EQ(files.addButton()->accent(), orange);
    window.show();
    QCoreApplication::processEvents();

    // The footer changes in place: Back comes on the second step, and a busy primary button keeps its
    // full fill while one that loses its action fades to a quarter over the controls' 180 ms.
    PrimaryGlassButton* primary = footer->primaryButton();
    // The arguments are the primary label, the back action, the primary action and the busy flag.
    // The same button object must survive the update, as a new one would have no earlier fill to
    // fade from.
    footer->update(QStringLiteral("Submit Request"), [] {}, [] {}, true);
    EXPECT_EQ(footer->primaryButton(), primary);
    ASSERT_NE(footer->backButton(), nullptr);
    EXPECT_TRUE(primary->isBusy());
    EXPECT_DOUBLE_EQ(primary->fillOpacity(), 0.92);
    // Both actions are now empty: Back disappears and the primary button starts to fade from 0.92
    // to 0.25.
    footer->update(QStringLiteral("Continue"), {}, {}, false);
    EXPECT_EQ(footer->backButton(), nullptr) << "no Back on the first step";
    // 60 ms is well inside the 180 ms, so the fill must lie strictly between its two ends. The
    // further 250 ms brings the total to at least 310 ms, after which the end value is exact.
    QTest::qWait(60);
    EXPECT_GT(primary->fillOpacity(), 0.25) << "still moving";
    EXPECT_LT(primary->fillOpacity(), 0.92);
    QTest::qWait(250);
    EXPECT_DOUBLE_EQ(primary->fillOpacity(), 0.25);

    // A card chosen in place moves to its selected look; the one left moves back.
    std::vector<ServiceOption> list = options(3);
    ServiceChoiceWrap grid(list, QStringLiteral("key0"), {});
    grid.resize(880, grid.heightForWidth(880));
    grid.show();
    grid.setSelectedKey(QStringLiteral("key2"));
    // isSelected changes at once, while selection() is the animated share from 0 to 1. Code that
    // needs the choice should read the first one.
    EXPECT_TRUE(grid.cards()[2]->isSelected());
    EXPECT_FALSE(grid.cards()[0]->isSelected());
    QTest::qWait(60);
    EXPECT_GT(grid.cards()[2]->selection(), 0.0);
    EXPECT_LT(grid.cards()[2]->selection(), 1.0);
    QTest::qWait(250);
    EXPECT_DOUBLE_EQ(grid.cards()[2]->selection(), 1.0);
    // The card that was left has to go all the way back to 0, or two cards would look chosen.
    EXPECT_DOUBLE_EQ(grid.cards()[0]->selection(), 0.0);
}

TEST(WizardKit, AttachmentsHeadingStaysAsWrittenInArabic) {
    WizardLanguageScope arabic(QStringLiteral("ar"));
    AttachmentsCard card(QStringLiteral("Add files if they are already available."), {}, [] {}, [](const QString&) {});
    QStringList texts;
    // Collects the labels at any depth, so the check does not depend on how the card is laid out.
    for (const QLabel* label : card.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Supporting files"))) << texts.join(QLatin1Char('|')).toStdString();
    // The button is translated while the heading above it is not, so the two must not be made to
    // follow the same rule.
    EXPECT_EQ(card.addButton()->label(), QStringLiteral("إضافة ملفات"));
    // Built as selected and with no tap action. Its own texts are single letters, so the Arabic
    // word found below can only come from the card.
    ServiceChoiceCard chosen({QStringLiteral("k"), QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("H"),
                              QStringLiteral("star")},
                             true, {});
    QStringList cardTexts;
    for (const QLabel* label : chosen.findChildren<QLabel*>()) {
        cardTexts << label->text();
    }
    EXPECT_TRUE(cardTexts.contains(QStringLiteral("المحدّد")));
}
