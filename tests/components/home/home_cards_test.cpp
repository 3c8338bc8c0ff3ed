// The home cards and section spacing: which form a highlight card takes, what it says and does, and
// how sections are spaced.
#include "components/home/home_cards.h"
#include "components/home/home_carousel_heading.h"
#include "components/home/home_section_spacing.h"
#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The shared texts leave subtitle, metric and onTap unset, and a test that needs them sets them on
// its own copy. The title also turns up in the expected object name and action label below, and
// the other texts in the spoken labels, so a change here means changing those strings too.
ZeltoHomeHighlightData leads() {
    ZeltoHomeHighlightData data;
    data.title = QStringLiteral("Lead delivery");
    data.value = QStringLiteral("10 leads");
    data.icon = QStringLiteral("workspace_premium");
    data.caption = QStringLiteral("4 delivered");
    data.footer = QStringLiteral("Updated today");
    return data;
}

}  // namespace

TEST(HomeCardRules, ThePlainBodyGoesInTwoColumnsFrom330PixelsBelowTextScale14) {
    ZeltoHomeHighlightData withCaption = leads();
    ZeltoHomeHighlightData withMetric;
    withMetric.metric = QStringLiteral("18:00");
    ZeltoHomeHighlightData bare;
    bare.value = QStringLiteral("3");
    struct Case {
        double width;
        double scale;
        const ZeltoHomeHighlightData* data;
        bool two;
    };
    // The cases point at the three locals above, which have to outlive the list. Width counts from
    // 330 inclusive (329 fails), while the scale limit is exclusive (1.39 passes, 1.4 fails). The
    // bare data has a value but neither caption nor metric, so it stays in one column even at 800.
    const QList<Case> cases{
        {329, 1.0, &withCaption, false}, {330, 1.0, &withCaption, true}, {330, 1.4, &withCaption, false},
        {330, 1.39, &withMetric, true},  {800, 1.0, &bare, false},       {0, 1.0, &bare, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(home_cards::plainTwoColumns(c.width, c.scale, *c.data), c.two)
            << c.width << " at " << c.scale;
    }
}

TEST(HomeCardRules, FormsLabelsAndTaps) {
    // A null scope is a valid argument and selects the plain form, the one a card takes when
    // nothing above it supplies a scope.
    EXPECT_EQ(home_cards::formFor(nullptr), home_cards::HighlightForm::plain);
    HomeHighlightScope scope;
    EXPECT_EQ(home_cards::formFor(&scope), home_cards::HighlightForm::primary);
    scope.compact = true;
    EXPECT_EQ(home_cards::formFor(&scope), home_cards::HighlightForm::compact);
    // With both flags set, compact wins over briefing. The briefing form appears only once compact
    // is cleared again.
    scope.briefing = true;
    EXPECT_EQ(home_cards::formFor(&scope), home_cards::HighlightForm::compact);
    scope.compact = false;
    EXPECT_EQ(home_cards::formFor(&scope), home_cards::HighlightForm::briefing);

    ZeltoHomeHighlightData data = leads();
    data.subtitle = QStringLiteral("This week");
    data.metric = QStringLiteral("40%");
    // All six texts are set here, which fixes the whole order: title, value, subtitle, metric,
    // caption, footer.
    EXPECT_EQ(home_cards::spokenLabel(data),
              u"Lead delivery, 10 leads, This week, 40%, 4 delivered, Updated today");
    // The braces fill the members by position, so reordering the struct would silently change this
    // case. The empty third text leaves no stray comma in the label, and Monday, second here, is
    // spoken third.
    ZeltoHomeBriefingData briefing{QStringLiteral("Weekly brief"), QStringLiteral("Monday"), QString(),
                                   QStringLiteral("Next session"), QStringLiteral("18:00")};
    EXPECT_EQ(ZeltoHomeBriefingCard::spokenLabel(briefing), u"Weekly brief, Next session, Monday, 18:00");

    // Selecting by tap needs both an onFocus handler and a card that is not yet expanded. The
    // three checks take the handler away, add it, and then expand the card.
    HomeHighlightScope selecting;
    EXPECT_FALSE(home_cards::tapSelects(selecting));
    selecting.onFocus = [] {};
    EXPECT_TRUE(home_cards::tapSelects(selecting));
    selecting.expanded = true;
    EXPECT_FALSE(home_cards::tapSelects(selecting));

    EXPECT_TRUE(home_cards::briefingScheduled(QStringLiteral("Mon"), QStringLiteral("18:00")));
    EXPECT_FALSE(home_cards::briefingScheduled(QString(), QStringLiteral("18:00")));
    // Wide needs at least 260 pixels and a text scale under 1.4. So 260 at 1.35 passes, 259 fails
    // even at 1.0, and 400 fails at 1.4.
    EXPECT_TRUE(home_cards::briefingWide(260, 1.35));
    EXPECT_FALSE(home_cards::briefingWide(259, 1.0));
    EXPECT_FALSE(home_cards::briefingWide(400, 1.4));
}

TEST(ZeltoHomeHighlightCard, FollowsItsScopeAndTapsAsTheScopeSays) {
    int opened = 0;
    int focused = 0;
    ZeltoHomeHighlightData data = leads();
    data.onTap = [&opened] { ++opened; };
    // The card sits under the presentation until the test detaches it near the end. From then on
    // no parent deletes it, hence the explicit delete.
    auto* card = new ZeltoHomeHighlightCard(data);
    card->setMinimumSize(300, 140);
    HomeHighlightScope scope;
    scope.onFocus = [&focused] { ++focused; };
    scope.actionLabel = [](const QString& title) -> QString { return QStringLiteral("Open ") + title; };
    ZeltoHomeHighlightPresentation presentation(scope, card);
    presentation.resize(320, 160);
    presentation.show();
    EXPECT_EQ(card->form(), home_cards::HighlightForm::primary);
    EXPECT_EQ(card->objectName(), u"activity-card-Lead delivery");
    EXPECT_EQ(card->accessibleDescription(), u"Open Lead delivery");

    // Not expanded, with an onFocus: a tap selects the card.
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(opened, 0);

    scope.expanded = true;
    // The edited scope is handed over again after each change, and the click that follows must act
    // on the new values: it now opens instead of selecting.
    presentation.setScope(scope);
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(opened, 1);

    // The briefing form hands the card's texts to a briefing card, which is then the button.
    scope.briefing = true;
    // One pixel under the 260 limit, so the briefing card must report that it is not wide.
    scope.width = 259;
    presentation.setScope(scope);
    ASSERT_EQ(card->form(), home_cards::HighlightForm::briefing);
    // The lines below dereference this pointer, so a missing briefing card has to end the test
    // here.
    ASSERT_NE(card->briefingCard(), nullptr);
    EXPECT_FALSE(card->briefingCard()->wide());
    // Subtitle and metric are empty in this data, and the name skips them without leaving gaps.
    EXPECT_EQ(card->briefingCard()->accessibleName(), u"Lead delivery, 10 leads, 4 delivered, Updated today");
    EXPECT_EQ(card->briefingCard()->accessibleDescription(), u"Open Lead delivery");
    // The outer card gives up its own interactivity, so a click on the briefing card counts once:
    // opened goes from 1 to 2, not 3.
    EXPECT_FALSE(card->isInteractive());
    QTest::mouseClick(card->briefingCard(), Qt::LeftButton);
    EXPECT_EQ(opened, 2);

    // Without a scope above it the card draws its plain form and runs its own action.
    card->setParent(nullptr);
    // At 330 pixels and with a caption, the plain form is exactly at the edge where two columns
    // begin.
    card->resize(330, 140);
    // Changing the parent hides a widget in Qt, so the card has to be shown again before it can be
    // clicked.
    card->show();
    EXPECT_EQ(card->form(), home_cards::HighlightForm::plain);
    EXPECT_TRUE(card->twoColumns());
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_EQ(opened, 3);
    delete card;
}

TEST(ZeltoHomeBriefingCard, OneRowFormWithoutATimeAndAtLeastItsMinimumHeight) {
    ZeltoHomeBriefingData data;
    data.title = QStringLiteral("Weekly brief");
    data.value = QStringLiteral("No session booked");
    // The width is already above the 260 limit, so once there is a time the wide form is expected.
    data.width = 320;
    ZeltoHomeBriefingCard card(data);
    EXPECT_FALSE(card.scheduled());
    EXPECT_GE(card.heightForWidth(320), 72);
    data.subtitle = QStringLiteral("Monday");
    data.metric = QStringLiteral("18:00");
    data.caption = QStringLiteral("Dubai time");
    // The same card takes the new data and switches from the one-row form to the scheduled one.
    // Its minimum height rises from 72 to 112.
    card.setData(data);
    EXPECT_TRUE(card.scheduled());
    EXPECT_TRUE(card.wide());
    EXPECT_GE(card.heightForWidth(320), 112);
}

TEST(ZeltoHomeSectionHeading, ShowsItsButtonOnlyWithBothALabelAndAnAction) {
    int edits = 0;
    ZeltoHomeSectionHeading heading(QStringLiteral("Modules"), QStringLiteral("Edit"), [&edits] { ++edits; });
    ASSERT_NE(heading.actionButton(), nullptr);
    EXPECT_EQ(heading.actionButton()->accessibleName(), u"Edit");
    // This runs the action through the button itself, with no mouse event or shown window.
    heading.actionButton()->activate();
    EXPECT_EQ(edits, 1);
    // The empty braces make an empty std::function: a label without an action removes the button.
    // The call after next tries the reverse, an action without a label.
    heading.setAction(QStringLiteral("Edit"), {});
    EXPECT_EQ(heading.actionButton(), nullptr);
    heading.setAction(QString(), [] {});
    EXPECT_EQ(heading.actionButton(), nullptr);
}

TEST(HomeSectionSpacing, DropsHiddenSectionsAndGapsOnlyBetweenTheRest) {
    QWidget owner;
    auto* a = new QLabel(QStringLiteral("a"), &owner);
    auto* b = new QLabel(QStringLiteral("b"), &owner);
    HomeOffstage* hidden = hiddenHomeSection(&owner);
    EXPECT_TRUE(spacedHomeSections({}, 8).isEmpty());

    // Four entries go in, and the hidden one and the null one drop out. Two sections leave one
    // gap, so the result is section, gap, section: no gap stands in for a dropped entry, not even
    // for the header ahead of the first section.
    const QList<HomeSpacedEntry> entries = spacedHomeSections({{QStringLiteral("header"), hidden},
                                                               {QStringLiteral("v2-highlights"), a},
                                                               {QStringLiteral("gone"), nullptr},
                                                               {QStringLiteral("v2-modules"), b}},
                                                              8);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].kind, HomeSpacedEntry::Kind::section);
    // The result's key is the caller's key with "home-section-" in front.
    EXPECT_EQ(entries[0].key, u"home-section-v2-highlights");
    EXPECT_EQ(entries[1].kind, HomeSpacedEntry::Kind::gap);
    EXPECT_EQ(entries[1].gap, 8);
    EXPECT_EQ(entries[2].view, b);
}

TEST(HomeSectionColumn, KeepsEachSectionUnderItsKeyWhileOthersComeAndGo) {
    HomeSectionColumn column;
    auto* highlights = new QLabel(QStringLiteral("highlights"));
    auto* modules = new QLabel(QStringLiteral("modules"));
    // The banner starts offstage, so the column lists two keys although it is given three
    // sections.
    auto* banner = new HomeOffstage(true, new QLabel(QStringLiteral("banner")));
    column.setSections({{QStringLiteral("v2-highlights"), highlights},
                        {QStringLiteral("banner"), banner},
                        {QStringLiteral("v2-modules"), modules}},
                       12);
    column.show();
    EXPECT_EQ(column.keys(), (QStringList{QStringLiteral("home-section-v2-highlights"),
                                          QStringLiteral("home-section-v2-modules")}));
    // Lookup takes the caller's key without the prefix, while keys() returns the prefixed ones.
    EXPECT_EQ(column.section(QStringLiteral("v2-modules")), modules);

    banner->setOffstage(false);
    // The sections are passed again after the banner's state changes, with the same three
    // pointers, so the column has to match them up and not rebuild them.
    column.setSections({{QStringLiteral("v2-highlights"), highlights},
                        {QStringLiteral("banner"), banner},
                        {QStringLiteral("v2-modules"), modules}},
                       12);
    EXPECT_EQ(column.keys().size(), 3);
    // The same views, not new ones: they kept their state.
    EXPECT_EQ(column.section(QStringLiteral("v2-highlights")), highlights);
    EXPECT_TRUE(banner->isVisible());

    // The QPointer turns null when the label is destroyed, which makes the deletion visible. The
    // plain highlights pointer must not be used after this.
    QPointer<QLabel> dropped(highlights);
    column.setSections({{QStringLiteral("v2-modules"), modules}}, 12);
    // No event loop runs in the test, so the deferred deletion of the dropped section has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(column.keys(), QStringList{QStringLiteral("home-section-v2-modules")});
}

TEST(HomeCarouselHeadingView, TitleAtTheStartAndCompactIconButtonsThatGrowForAccessibleNavigation) {
    // The design context is one shared instance. It is set to defaults first so that earlier tests
    // have no influence, and again at the end so that the accessible setting does not leak into
    // later ones.
    DesignContext::instance().setEnvironment(ViewEnvironment{});
    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh insights"));
    auto* label = new QLabel(QStringLiteral("Promotion"));
    HomeCarouselHeading heading(QStringLiteral("Zelto insights"), {refresh, label});
    heading.resize(400, 60);
    heading.show();
    // Pending layout work has to run before the sizes and positions below mean anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(heading.title()->text(), QStringLiteral("Zelto insights"));
    // The title is small body text, not a section heading.
    EXPECT_TRUE(heading.title()->font() == page_text::font(page_text::Role::caption));
    EXPECT_EQ(refresh->size(), QSize(40, 40));
    EXPECT_LT(heading.title()->geometry().left(), refresh->geometry().left());
    EXPECT_LT(refresh->geometry().right(), label->geometry().left());
    ViewEnvironment accessible;
    accessible.accessibleNavigation = true;
    DesignContext::instance().setEnvironment(accessible);
    // The size is checked without processing events in between, so the button has to resize during
    // the environment change itself.
    EXPECT_EQ(refresh->size(), QSize(48, 48));
    DesignContext::instance().setEnvironment(ViewEnvironment{});
}
