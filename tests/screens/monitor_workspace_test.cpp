// The market monitor's page offscreen on a scripted source: the navigation by width, each tab's content
// (records with paging and errors, the comparison desk and its hand-off, the calculator with its results
// kept across tabs, the insights list or its notice), the sign-in text after access is lost, and cards
// built once per record.
#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/virtual_list.h"
#include "screens/monitor/monitor_finance.h"
#include "screens/monitor/monitor_navigation.h"
#include "screens/monitor/monitor_records_page.h"
#include "screens/monitor/monitor_workspace.h"
#include "networks/intelligence/intelligence_v2_source.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/monitor/monitor_test_support.h"
#include "support/wait_until.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using monitor_test::FakeMonitorSource;
using monitor_test::page;
using monitor_test::records;

// Builds the real page around a source that is answered by hand. What the page hands outward,
// prompts and reviews, is recorded here and not opened.
class MonitorWorkspacePage : public ::testing::Test {
protected:
    std::shared_ptr<FakeMonitorSource> source = std::make_shared<FakeMonitorSource>();
    bool allowed = true;
    bool insightsAllowed = true;
    std::vector<std::pair<QString, QString>> asked;  // ("agent" | "ai", prompt)
    // The trailing underscore keeps it apart from page(), the helper that answerAll() calls.
    std::unique_ptr<MonitorWorkspace> page_;

    // Read when a page is opened, so a test has to change it before open().
    std::optional<bool> sectionRoot = true;
    // The controller pointers are kept for comparison, to show that two reviews share one.
    std::vector<std::pair<QString, IntelligenceV2Controller*>> reviewed;
    bool reviewAllowed = false;

    // Opens a page at a given width and lets it lay itself out. The reference holds until the next
    // open() or a reset of page_: a second call builds the new page first and then destroys the
    // old one.
    MonitorWorkspace& open(int tab, int width = 1200) {
        MonitorWorkspaceEnvironment environment;
        // Captures the fixture, not the value, so a test can withdraw the permission while the
        // page is open.
        environment.allowed = [this] { return allowed; };
        environment.identity = [] { return QStringLiteral("7:3:provider"); };
        environment.source = source;
        environment.makeReviewController = [] {
            return std::make_unique<IntelligenceV2Controller>(
                std::make_shared<CurrentIntelligenceV2Source>(monitor_test::idleRepository()));
        };
        // Both ways of asking write to one list with a tag, so a test can check which one was used
        // and in what order.
        environment.askAgent = [this](QWidget*, const QString& prompt) { asked.emplace_back(QStringLiteral("agent"), prompt); };
        environment.askAi = [this](QWidget*, const QString& prompt) { asked.emplace_back(QStringLiteral("ai"), prompt); };
        environment.insightsAllowed = [this] { return insightsAllowed; };
        // A label with a known name takes the place of the insights list; the page's parent widget
        // owns it.
        environment.insights = [](QWidget* parent) -> QWidget* {
            auto* list = new QLabel(QStringLiteral("insights list"), parent);
            list->setObjectName(QStringLiteral("fake_insights"));
            return list;
        };
        environment.review = [this](QWidget*, IntelligenceV2EntityPtr record, IntelligenceV2Controller* controller,
                                    std::function<bool()> allowedNow) {
            reviewed.emplace_back(record->title(), controller);
            // Calls the permission callback on the spot, which shows that the page passes on a
            // working one.
            reviewAllowed = allowedNow();
        };
        environment.sectionRoot = sectionRoot;
        // The page does not look out for access changes by itself here. Tests report them with
        // accessChanged(), at a moment they choose.
        environment.watchAccess = false;
        page_ = std::make_unique<MonitorWorkspace>(tab, std::move(environment));
        page_->resize(width, 900);
        page_->show();
        // Runs the events of showing, so that widths and visibility are settled before a test
        // reads them.
        QApplication::processEvents();
        return *page_;
    }
    // Handling one event can post others, such as a layout after a state change, so a single pass
    // may stop halfway. Five passes let such chains run out.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
    // Answers every open fetch of `dataset` with `items` and the cursor.
    static void answerAll(FakeMonitorSource& fake, IntelligenceV2Entities items, std::optional<QString> next = std::nullopt) {
        // A page without a cursor is the last one and is marked complete. Testing next after the
        // move still works, because a moved-from optional keeps saying whether it held a value.
        fake.answer(page(std::move(items), std::move(next), !next));
    }
    // Counts the cards in the list, which is the shown part and not all matching records.
    static int rows(const MonitorWorkspace& workspace) {
        return workspace.records()->list()->cards()->rowCount();
    }
};

TEST_F(MonitorWorkspacePage, TheNavigationFollowsTheWidth) {
    struct Case {
        int width;
        bool rail;
        int railWidth;
    };
    // One width for each kind of navigation. Tab 4 is chosen because the bottom bar has no entry
    // for it.
    for (const Case& c : {Case{1200, true, 250}, Case{750, true, 84}, Case{500, false, 0}}) {
        SCOPED_TRACE(c.width);
        MonitorWorkspace& workspace = open(4, c.width);
        // Rail and bottom bar exclude each other. Both checks are fatal because the branches below
        // dereference the one that is expected.
        ASSERT_EQ(workspace.rail() != nullptr, c.rail);
        ASSERT_EQ(workspace.bottomBar() == nullptr, c.rail);
        if (c.rail) {
            EXPECT_EQ(workspace.rail()->width(), c.railWidth);
            EXPECT_EQ(workspace.rail()->isWide(), c.railWidth == 250);
            EXPECT_EQ(workspace.rail()->current(), 4);
            // Checked for the narrow rail as well: its entries need a name for screen readers just
            // as the wide ones do.
            EXPECT_EQ(workspace.rail()->entries()[3]->accessibleName(), QStringLiteral("Compare"));
        } else {
            // Calculators is not in the bar: "More" shows its symbol and no entry is highlighted.
            EXPECT_EQ(workspace.bottomBar()->bar()->selectedIndex(), -1);
            EXPECT_EQ(workspace.bottomBar()->moreButton()->icon(), QStringLiteral("calculate"));
            workspace.state().go(1);
            settle();
            EXPECT_EQ(workspace.bottomBar()->bar()->selectedIndex(), 1);
            EXPECT_EQ(workspace.bottomBar()->moreButton()->icon(), QStringLiteral("more_horiz"));
            // "More" lists the other three tabs and goes to the one chosen.
            workspace.bottomBar()->openMore();
            // openMore() comes back with the menu still open, so the test finds it by name and
            // triggers the entry itself.
            auto* menu = workspace.bottomBar()->findChild<QMenu*>(QStringLiteral("monitor_more_menu"));
            ASSERT_NE(menu, nullptr);
            QStringList entries;
            for (QAction* action : menu->actions()) {
                entries << action->text();
            }
            EXPECT_EQ(entries, (QStringList{QStringLiteral("Compare"), QStringLiteral("Calculators"), QStringLiteral("Insights")}));
            menu->actions()[0]->trigger();
            menu->close();
            settle();
            EXPECT_EQ(workspace.state().tab(), 3);
            // The symbol of More follows the hidden tab that is open: it was neutral on tab 1 and
            // is now that of Compare.
            EXPECT_EQ(workspace.bottomBar()->moreButton()->icon(), QStringLiteral("sync_alt"));
        }
    }
}

TEST_F(MonitorWorkspacePage, TheMarketListsThirtyCardsAndPagesOnByCursor) {
    MonitorWorkspace& workspace = open(0);
    ASSERT_EQ(source->calls.size(), 1u);
    EXPECT_EQ(source->calls[0].dataset, MonitorDataset::areas);
    // 45 records are more than one batch of 30, and the cursor says that the source has more. Both
    // kinds of paging can thus be seen on one page.
    answerAll(*source, records(IntelligenceV2Layer::areas, 0, 45), QStringLiteral("c2"));
    settle();
    MonitorRecordsPage* view = workspace.records();
    EXPECT_EQ(workspace.currentContent(), view);
    EXPECT_EQ(rows(workspace), 30);
    EXPECT_EQ(view->countsLabel()->text(), QStringLiteral("45 matching / 45 loaded · Partial coverage"));
    // Areas show metrics and no trends; on the transactions tab it is the other way round.
    EXPECT_FALSE(view->metrics()->isHidden());
    EXPECT_TRUE(view->trends()->isHidden());
    ASSERT_FALSE(view->showMoreButton()->isHidden());
    view->showMoreButton()->activate();
    settle();
    // The next batch would reach 60, but 45 are loaded; with all of them shown the button goes
    // away.
    EXPECT_EQ(rows(workspace), 45);
    EXPECT_TRUE(view->showMoreButton()->isHidden());

    // The search narrows the cards; the next page asks the source with the cursor.
    view->search()->lineEdit()->setText(QStringLiteral("Record r4"));
    // QLineEdit sends textEdited for typing and not for setText(), so the test sends it by hand.
    // Without it the page would not hear of the search.
    Q_EMIT view->search()->lineEdit()->textEdited(QStringLiteral("Record r4"));
    settle();
    EXPECT_EQ(rows(workspace), 6);  // r4, r40 … r44
    ASSERT_FALSE(view->nextPageButton()->isHidden());
    EXPECT_TRUE(view->nextPageButton()->isTonal());
    view->nextPageButton()->activate();
    settle();
    // The search itself asked nothing of the source: the second call is the one for the next page.
    ASSERT_EQ(source->calls.size(), 2u);
    EXPECT_EQ(source->calls[1].cursor, QStringLiteral("c2"));
    answerAll(*source, records(IntelligenceV2Layer::areas, 45, 10));
    settle();
    EXPECT_TRUE(view->nextPageButton()->isHidden());
    EXPECT_EQ(view->countsLabel()->text(), QStringLiteral("11 matching / 55 loaded · Source complete"));  // r45 … r49 match too
}

TEST_F(MonitorWorkspacePage, AFailedLoadKeepsTheCardsAndOffersRetry) {
    MonitorWorkspace& workspace = open(1);
    answerAll(*source, records(IntelligenceV2Layer::areas, 0, 3), QStringLiteral("c2"));
    settle();
    // The first page is in place, so the failure hits a later load and there are cards to keep.
    workspace.records()->nextPageButton()->activate();
    settle();
    source->fail(IntelligenceApiFailure(QStringLiteral("Intelligence service returned HTTP 500."), 500));
    settle();
    MonitorRecordsPage* view = workspace.records();
    // A server error keeps the three cards and adds a message. The denial at the end, by contrast,
    // takes everything away.
    EXPECT_EQ(rows(workspace), 3);
    EXPECT_FALSE(view->errorLabel()->isHidden());
    EXPECT_EQ(view->errorLabel()->text(), QStringLiteral("Could not finish loading. Existing records may be out of date. Retry to update."));
    ASSERT_FALSE(view->retryButton()->isHidden());
    view->retryButton()->activate();
    settle();
    // The first load, the next page that failed, and the retry, which goes out as a refresh.
    ASSERT_EQ(source->calls.size(), 3u);
    EXPECT_TRUE(source->calls[2].refresh);

    // A denial empties everything and leaves only the sign-in text.
    source->fail(IntelligenceApiFailure(QStringLiteral("Intelligence access was denied."), 401));
    settle();
    // Status 401 counts as lost access: the text for signing in replaces the records page as the
    // shown content.
    EXPECT_EQ(workspace.currentContent(), workspace.signInText());
    EXPECT_EQ(workspace.signInText()->text(),
              QStringLiteral("Sign in with an account permitted to view market data, then reopen Monitor."));
}

TEST_F(MonitorWorkspacePage, TwoBuildingsOnTheDeskGoToTheAgentOrTheChat) {
    MonitorWorkspace& workspace = open(3);
    ASSERT_EQ(source->calls[0].dataset, MonitorDataset::buildings);
    // Records r0 to r3, where the number is also the count of transactions. Sorted by activity,
    // keys[0] is r3 and keys[3] is r0.
    answerAll(*source, records(IntelligenceV2Layer::buildings, 0, 4));
    settle();
    MonitorRecordsPage* view = workspace.records();
    VirtualList* list = view->list();
    EXPECT_TRUE(view->desk()->isHidden());
    const QStringList keys = list->cards()->keys();
    ASSERT_EQ(keys.size(), 4);
    // Sends the signal that a press on the card's button would send, with the card's key and the
    // name of the action.
    Q_EMIT list->actionTriggered(keys[0], QStringLiteral("compare"), {});
    settle();
    // One building is enough to bring up the desk; the second one fills it.
    EXPECT_FALSE(view->desk()->isHidden());
    EXPECT_NE(view->desk()->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively), nullptr);
    // Selected: a check mark in a circle; otherwise a chart with a plus.
    EXPECT_TRUE(list->cards()->card(0).corner->on);
    EXPECT_EQ(list->cards()->card(0).corner->icon, QStringLiteral("check_circle"));
    EXPECT_EQ(list->cards()->card(1).corner->icon, QStringLiteral("add_chart_bars"));
    Q_EMIT list->actionTriggered(keys[1], QStringLiteral("compare"), {});
    settle();
    // A third stays out.
    Q_EMIT list->actionTriggered(keys[2], QStringLiteral("compare"), {});
    settle();
    // The desk holds two. The third press neither replaces one of them nor marks its own card.
    EXPECT_EQ(workspace.state().compared().size(), 2);
    EXPECT_FALSE(list->cards()->card(2).corner->on);
    // Desk rows are found by object name, which carries the key of the compared value.
    auto* rowsLabel = view->desk()->findChild<QLabel*>(QStringLiteral("monitor_desk_row_reported_transactions"));
    ASSERT_NE(rowsLabel, nullptr);
    // Shown by activity, most transactions first: r3 and r2 are on the desk, in that order.
    EXPECT_EQ(rowsLabel->text(), QStringLiteral("Reported transactions: 3  |  2"));
    auto* agent = view->desk()->findChild<GlassButton*>(QStringLiteral("monitor_desk_agent"));
    auto* ai = view->desk()->findChild<GlassButton*>(QStringLiteral("monitor_desk_ai"));
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(agent->isTonal());
    EXPECT_FALSE(ai->isFilled());
    agent->activate();
    ai->activate();
    // Both buttons hand over at once without leaving the page, and the agent was pressed first.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, QStringLiteral("agent"));
    EXPECT_EQ(asked[1].first, QStringLiteral("ai"));
    EXPECT_TRUE(asked[0].second.startsWith(QStringLiteral("Review this ZELTO Monitor evidence.")));
    // The prompt lists the buildings in the order in which they were chosen, r3 before r2.
    EXPECT_TRUE(asked[0].second.indexOf(QStringLiteral("Record r3")) < asked[0].second.indexOf(QStringLiteral("Record r2")));

    // A review opens over one review controller, made at the first review and kept.
    Q_EMIT list->actionTriggered(keys[0], QStringLiteral("review"), {});
    Q_EMIT list->actionTriggered(keys[1], QStringLiteral("review"), {});
    ASSERT_EQ(reviewed.size(), 2u);
    EXPECT_EQ(reviewed[0].first, QStringLiteral("Record r3"));
    EXPECT_NE(reviewed[0].second, nullptr);
    // The same controller for two different records, so what it holds carries over from one review
    // to the next.
    EXPECT_EQ(reviewed[0].second, reviewed[1].second);
    EXPECT_TRUE(reviewAllowed);

    // A card's own agent button hands that record alone.
    Q_EMIT list->actionTriggered(keys[3], QStringLiteral("ask"), {});
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[2].second.contains(QStringLiteral("Record r0")));
    // The desk still holds r3 and r2, so this also shows that the card's button ignores the
    // selection.
    EXPECT_FALSE(asked[2].second.contains(QStringLiteral("Record r3")));
}

TEST_F(MonitorWorkspacePage, CardsAreBuiltOncePerRecordAndSelection) {
    MonitorWorkspace& workspace = open(0);
    answerAll(*source, records(IntelligenceV2Layer::areas, 0, 40));
    settle();
    MonitorRecordsPage* view = workspace.records();
    // A running total of cards built, so the checks below compare differences and not the number
    // shown.
    const int built = view->cardsBuilt();
    ASSERT_EQ(rows(workspace), 30);
    // A search that keeps the same records and a sort that keeps the shown ones build nothing new.
    view->search()->lineEdit()->setText(QStringLiteral("Record"));
    Q_EMIT view->search()->lineEdit()->textEdited(QStringLiteral("Record"));
    settle();
    // Activity is already the order in use, and "Record r" matches all 40 records. Query and sort
    // are both applied anew, yet the shown cards stay the same.
    workspace.state().setSortKey(QStringLiteral("activity"));
    workspace.state().setQuery(QStringLiteral("Record r"));
    settle();
    EXPECT_EQ(view->cardsBuilt(), built);
    // Selecting one record builds that card again, alone.
    Q_EMIT view->list()->actionTriggered(view->list()->cards()->keys().first(), QStringLiteral("compare"), {});
    settle();
    // The selection is part of what makes a card current. If the page rebuilt its whole list, the
    // total would rise by 30 instead of 1.
    EXPECT_EQ(view->cardsBuilt(), built + 1);
}

TEST_F(MonitorWorkspacePage, TransactionsShowTheTrendPeriodAndAmountField) {
    MonitorWorkspace& workspace = open(2);
    ASSERT_EQ(source->calls[0].dataset, MonitorDataset::transactions);
    // The first sale has a date and the second has none, so with the newest first the dollar sale
    // is card 1.
    answerAll(*source, {monitor_test::entity(R"({"transactionId":"t1","area":"JVC","amount":900000,"transactionDate":"2025-03-02","areaSqft":1000})",
                                             IntelligenceV2Layer::transactions),
                        monitor_test::entity(R"({"transactionId":"t2","area":"JVC","amount":1200000,"currency":"USD"})",
                                             IntelligenceV2Layer::transactions)});
    settle();
    MonitorRecordsPage* view = workspace.records();
    EXPECT_FALSE(view->trends()->isHidden());
    EXPECT_TRUE(view->metrics()->isHidden());
    ASSERT_EQ(rows(workspace), 2);
    // The dollar sale's amount is unknown, not zero; a transaction card has no review or agent buttons.
    const VirtualCard& dollar = view->list()->cards()->card(1);
    bool dash = false;
    for (const VirtualCardPill& pill : dollar.pills) {
        // Looks for the exact text with the dash. A pill reading 1200000 or 0 would pass off a
        // dollar amount as a known one.
        dash = dash || pill.text == QStringLiteral("Amount: —");
    }
    EXPECT_TRUE(dash);
    EXPECT_TRUE(dollar.actions.empty());
    QStringList labels;
    for (auto* field : view->filterRow()->findChildren<GlassDropdownField*>()) {
        // The row also keeps drop-downs that the tab does not use, and findChildren() returns
        // hidden ones too.
        if (!field->isHidden()) {
            labels << field->comboBox()->accessibleName();
        }
    }
    EXPECT_TRUE(labels.contains(QStringLiteral("Period")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Sort")));
    GlassTextField* amount = view->maxAmountField();
    ASSERT_FALSE(amount->isHidden());
    // Zero and badly grouped digits are errors, Arabic-Indic digits are read as a number, and an
    // empty field means no limit, so it clears the error.
    for (const auto& [typed, error] : std::vector<std::pair<QString, bool>>{{QStringLiteral("0"), true},
                                                                            {QStringLiteral("1,2,3"), true},
                                                                            {QStringLiteral("١٠٠٠٠٠٠"), false},
                                                                            {QString(), false}}) {
        amount->lineEdit()->setText(typed);
        Q_EMIT amount->lineEdit()->textEdited(typed);
        settle();
        EXPECT_EQ(!amount->error().isEmpty(), error) << typed.toStdString();
    }
    // Another tab hides the field.
    workspace.state().go(1);
    settle();
    // The records tabs share one page that shows and hides its parts, so the field is still there
    // but hidden.
    EXPECT_TRUE(view->maxAmountField()->isHidden());
}

TEST_F(MonitorWorkspacePage, TheCalculatorKeepsItsTextsAcrossTabsAndHandsItsResultsToTheAgent) {
    MonitorWorkspace& workspace = open(4);
    // The calculator needs no records, so opening it sends no request.
    EXPECT_TRUE(source->calls.empty());
    MonitorFinance* finance = workspace.finance();
    ASSERT_NE(finance, nullptr);
    // Sets the text and reports it as typed. The page is a parameter because leaving the tab
    // destroys it and a later visit makes a new one.
    const auto type = [](MonitorFinance* view, const char* key, const QString& text) {
        QLineEdit* edit = view->field(QString::fromLatin1(key))->lineEdit();
        edit->setText(text);
        Q_EMIT edit->textEdited(text);
    };
    type(finance, "price", QStringLiteral("1,000,000"));
    type(finance, "rent", QStringLiteral("60000"));
    type(finance, "transfer", QStringLiteral("4"));
    type(finance, "brokerage", QStringLiteral("2.1"));
    type(finance, "fixed", QStringLiteral("5000"));
    // Twice the price, so the calculation must be refused with the message on the loan field and
    // none on the price.
    type(finance, "loan", QStringLiteral("2000000"));
    finance->calculate();
    settle();
    EXPECT_EQ(finance->resultsPanel(), nullptr);
    EXPECT_EQ(finance->field(QStringLiteral("loan"))->error(), QStringLiteral("Enter a valid value. Loan ≤ price; term 1–50 years."));
    EXPECT_TRUE(finance->field(QStringLiteral("price"))->error().isEmpty());
    // A blank loan counts as none, and the term that was never filled in is then not needed
    // either.
    type(finance, "loan", QString());
    finance->calculate();
    settle();
    ASSERT_NE(finance->resultsPanel(), nullptr);
    auto* acquisition = finance->resultsPanel()->findChild<QWidget*>(QStringLiteral("monitor_result_acquisition_aed"));
    ASSERT_NE(acquisition, nullptr);
    QStringList shown;
    for (auto* label : acquisition->findChildren<QLabel*>()) {
        shown << label->text();
    }
    // 1000000 + 40000 transfer + 21000 brokerage + 5000 fixed = 1066000, shown with grouping and
    // without empty decimals.
    EXPECT_TRUE(shown.contains(QStringLiteral("1,066,000 AED"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(finance->columns(), 2);

    auto* discuss = finance->resultsPanel()->findChild<GlassButton*>(QStringLiteral("monitor_finance_discuss"));
    ASSERT_NE(discuss, nullptr);
    discuss->activate();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QStringLiteral("agent"));
    // The prompt carries the number that was read, not the text "1,000,000" as typed.
    EXPECT_TRUE(asked[0].second.contains(QStringLiteral("\"price\":1000000.0")));

    // An edit hides the results; the texts survive a visit to another tab.
    type(finance, "sqft", QStringLiteral("1000"));
    EXPECT_EQ(finance->resultsPanel(), nullptr);
    workspace.state().go(0);
    settle();
    // Leaving the tab removes the calculator, so the old pointer must not be used from here on.
    // The texts live on in the workspace's state.
    EXPECT_EQ(workspace.finance(), nullptr);
    workspace.state().go(4);
    settle();
    ASSERT_NE(workspace.finance(), nullptr);
    EXPECT_EQ(workspace.finance()->field(QStringLiteral("price"))->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(workspace.finance()->field(QStringLiteral("sqft"))->text(), QStringLiteral("1000"));
}

TEST_F(MonitorWorkspacePage, InsightsShowTheListOrTheirAccessNotice) {
    for (const bool may : {true, false}) {
        SCOPED_TRACE(may);
        insightsAllowed = may;
        // Both rounds share one source, so calls from an earlier page must not count for this one.
        source->calls.clear();
        MonitorWorkspace& workspace = open(5);
        EXPECT_TRUE(source->calls.empty());
        QWidget* shown = workspace.insightsPage();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(workspace.currentContent(), shown);
        // Exactly one of the two is there: the list with permission, the notice without it.
        EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("fake_insights")) != nullptr, may);
        EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("monitor_insights_denied")) != nullptr, !may);
    }
}

TEST_F(MonitorWorkspacePage, AccessLostShowsOnlyTheSignInText) {
    MonitorWorkspace& workspace = open(0);
    answerAll(*source, records(IntelligenceV2Layer::areas, 0, 3));
    settle();
    allowed = false;
    // Changing the flag is not enough: the page does not watch access in these tests and has to be
    // told.
    workspace.state().accessChanged();
    settle();
    EXPECT_EQ(workspace.currentContent(), workspace.signInText());
    // The permission is back and the tab changes, but the page stays on the sign-in text. It has
    // to be opened again.
    allowed = true;
    workspace.state().go(1);
    settle();
    EXPECT_EQ(workspace.currentContent(), workspace.signInText());
}

// Pushed as a page of its own, the monitor has the glass app bar: reload on the records tabs only, the
// insights title on tab 5; as a section root it has none.
TEST_F(MonitorWorkspacePage, TheAppBarStandsOnlyOverAPushedPage) {
    // A shown control of the bar named (or reading) `name`.
    const auto named = [](QWidget* root, const QString& name) {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(widget);
            // The title is a label and is found by its text, the reload button by its accessible
            // name. Hidden widgets are skipped, since a button may exist without being shown.
            if (!widget->isHidden() && (widget->accessibleName() == name || (label != nullptr && label->text() == name))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_EQ(open(0).scaffold(), nullptr);
    // Has to come before open(), which copies it into the page's environment.
    sectionRoot = false;
    MonitorWorkspace& workspace = open(0);
    ASSERT_NE(workspace.scaffold(), nullptr);
    EXPECT_TRUE(named(workspace.scaffold(), QStringLiteral("Reload")));
    EXPECT_TRUE(named(workspace.scaffold(), QStringLiteral("Zelto Monitor")));
    workspace.state().go(5);
    // processEvents() can leave objects marked with deleteLater() alive. They are removed here, so
    // that the search below does not find the bar of the previous tab.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    ASSERT_NE(workspace.scaffold(), nullptr);
    EXPECT_FALSE(named(workspace.scaffold(), QStringLiteral("Reload")));
    // The title has changed with the tab, and reload is gone because the insights have no records
    // to load.
    EXPECT_TRUE(named(workspace.scaffold(), QStringLiteral("Zelto Insights")));
    EXPECT_EQ(workspace.currentContent(), workspace.insightsPage());
}

TEST_F(MonitorWorkspacePage, TheNavigationSpeaksArabic) {
    // Set before the page is opened, so its texts are built in Arabic from the start.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    MonitorWorkspace& workspace = open(0, 1200);
    ASSERT_NE(workspace.rail(), nullptr);
    EXPECT_EQ(workspace.rail()->entries()[0]->accessibleName(), QStringLiteral("السوق"));
    EXPECT_EQ(workspace.rail()->entries()[5]->accessibleName(), QStringLiteral("الرؤى"));
    // The list's own name is checked too, since a screen reader announces it and no visible label
    // would show a missing translation.
    EXPECT_EQ(workspace.records()->list()->accessibleName(), QStringLiteral("سجلات المراقب"));
    // The page goes first, and then the language returns to English. The context is shared by the
    // whole process, and other tests compare English texts.
    page_.reset();
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

}  // namespace

TEST_F(MonitorWorkspacePage, TheMetricCardsFitTheWidthAfterTheWindowNarrowsAgain) {
    MonitorWorkspace& workspace = open(0, 1400);
    answerAll(*source, records(IntelligenceV2Layer::areas, 0, 12));
    settle();
    MonitorRecordsPage* view = workspace.records();
    // The right edge of the metrics in the coordinates of the records page, so it can be compared
    // with that page's width directly.
    const auto rightEdge = [view] {
        QWidget* metrics = view->metrics();
        return metrics->mapTo(view, QPoint(metrics->width(), 0)).x();
    };
    // Narrowed while shown, and narrowed then widened while another page covers it.
    for (const int width : {900, 1400, 1000}) {
        // Wide, narrow, wide, narrow: card widths left over from 1400 would push the metrics past
        // the edge at 1000.
        page_->resize(width, 900);
        settle();
        EXPECT_LE(rightEdge(), view->width()) << width;
    }
    // Qt holds back the resize event of a hidden widget until it is shown. The two sizes therefore
    // arrive as one, 1300, and the layout has to be right without having seen 900.
    page_->hide();
    page_->resize(900, 900);
    page_->resize(1300, 900);
    page_->show();
    settle();
    EXPECT_LE(rightEdge(), view->width());
}
