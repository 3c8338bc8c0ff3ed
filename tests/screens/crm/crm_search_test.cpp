// The CRM search: which records match a query and in what order, the page's empty state, and what a
// chosen record opens.
#include "screens/crm/tools/crm_search.h"
#include "screens/crm/kit/crm_openers.h"
#include "ui/controls/tap_control.h"

#include "screens/crm/crm_screen_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// Each test starts from a store the constructor has loaded out of canned back-end answers. The
// names overlap on purpose: a lead, a project and a developer all contain "Sara", so one query
// shows which kinds are searched and in what order.
class CrmSearch : public CrmScreenFixture {
protected:
    CrmSearch() {
        backend.respondJson("GET", "/api/crm/leads", 200,
                            R"([{"id":1,"name":"Sara Khan","phone":"0501234","email":"sara@x.ae"},
                                {"id":2,"name":"Ali","phone":"0559999","email":"ali@y.ae"}])");
        backend.respondJson("GET", "/api/crm/clients", 200,
                            R"([{"id":3,"name":"Omar Client","phone":"0551234"}])");
        backend.respondJson("GET", "/api/crm/projects", 200, R"([{"id":4,"name":"Sara Heights"}])");
        backend.respondJson("GET", "/api/crm/developers", 200, R"([{"id":9,"name":"Sara Developer"}])");
        backend.respondJson(
            "GET", "/api/crm/deals", 200,
            R"([{"id":12,"lead_id":2,"stage":"offer"},{"id":13,"lead_id":1,"stage":"intake"}])");
        // Loading comes last because it reads the answers registered above.
        load();
    }
    // The openers are shared beyond one test, and the lambdas installed below hold references to a
    // test's locals, so they are cleared before the next test.
    ~CrmSearch() override { crm_openers::set() = {}; }

    // Flattens the results to "Kind:Title" in result order, so one list comparison checks kind,
    // title and ranking together.
    [[nodiscard]] QStringList titles(const QString& query) const {
        QStringList out;
        for (const CrmSearchEntry& entry : CrmSearchDelegate(*state).results(query)) {
            out.append(entry.kind + u':' + entry.title);
        }
        return out;
    }
};

TEST_F(CrmSearch, EmptyQueryListsEverythingLeadsFirst) {
    // Two leads, one client, one project and two deals make six rows. The developer is absent even
    // without a query.
    EXPECT_EQ(titles(QString()), (QStringList{"Lead:Sara Khan", "Lead:Ali", "Client:Omar Client",
                                              "Project:Sara Heights", "Deal:Deal #12", "Deal:Deal #13"}));
}

TEST_F(CrmSearch, MatchesTrimmedAnyCaseAcrossFieldsAndStages) {
    // Deal 13 belongs to Sara Khan's lead, yet it is not listed: a deal does not match through its
    // lead's name.
    EXPECT_EQ(titles(QStringLiteral("  SARA ")), (QStringList{"Lead:Sara Khan", "Project:Sara Heights"}));
    // From the end of the name across one space into the phone.
    EXPECT_EQ(titles(QStringLiteral("khan 050")), (QStringList{"Lead:Sara Khan"}));
    EXPECT_EQ(titles(QStringLiteral("offer")), (QStringList{"Deal:Deal #12"}));
    // A number: phones of leads and clients, deal ids and lead ids.
    EXPECT_EQ(titles(QStringLiteral("1234")), (QStringList{"Lead:Sara Khan", "Client:Omar Client"}));
    // Only the deal id contains "13"; a phone such as 0501234 has the digits 1 and 3 but not side
    // by side.
    EXPECT_EQ(titles(QStringLiteral("13")), (QStringList{"Deal:Deal #13"}));
    EXPECT_TRUE(titles(QStringLiteral("Developer")).isEmpty());  // developers are not searched
}

TEST_F(CrmSearch, PageShowsNoMatchAndClearBringsEverythingBack) {
    CrmSearchPage page(*state);
    page.resize(800, 600);
    // isVisible() is true only when the parents are shown too, so the checks on the empty state
    // need the page on screen.
    page.show();
    page.setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(page.resultCount(), 0);
    auto* empty = page.findChild<QWidget*>(QStringLiteral("crm_search_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    page.findChild<TapControl*>(QStringLiteral("crm_search_clear"))->activate();
    EXPECT_TRUE(page.field()->text().isEmpty());
    EXPECT_EQ(page.resultCount(), 6);
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(CrmSearch, ChoosingALeadOpensItsDetailsAndADealItsEditor) {
    QStringList opened;
    // The lambda records the call at once and hands back a coroutine that captures nothing. The
    // temporary closure dies on return, so a coroutine using its captures would read a dead
    // object.
    crm_openers::set().openLeadDetails = [&opened](QWidget*, AppState&, Lead lead) -> QCoro::Task<void> {
        opened.append(QStringLiteral("details:") + lead.name);
        return []() -> QCoro::Task<void> { co_return; }();
    };
    crm_openers::set().openDealEditor = [&opened](QWidget*, AppState&,
                                                  std::optional<Deal> deal) -> QCoro::Task<void> {
        // A missing deal would record a bare "deal:", so the expected "deal:12" also proves that
        // an existing deal was handed over.
        opened.append(QStringLiteral("deal:") + (deal ? deal->id : QString()));
        return []() -> QCoro::Task<void> { co_return; }();
    };
    QWidget window;
    window.resize(900, 700);
    window.show();
    // Each query leaves a single match, so row 0 is Sara Khan's lead first and deal 12 second.
    for (const auto& [query, row] : std::vector<std::pair<QString, int>>{{QStringLiteral("sara khan"), 0},
                                                                         {QStringLiteral("offer"), 0}}) {
        // The task finishes only after a row is chosen, so it is held here and run to its end
        // after choose().
        auto searching = crm_home::openCrmSearch(&window, *state);
        CrmSearchPage* page = nullptr;
        ASSERT_TRUE(waitFor([&] { return (page = window.findChild<CrmSearchPage*>()) != nullptr; }));
        page->setQuery(query);
        page->choose(row);
        ASSERT_TRUE(run(std::move(searching)).ok());
        // The old page must be gone before the next turn, or findChild would return it instead of
        // the new one.
        ASSERT_TRUE(waitFor([&] { return window.findChild<CrmSearchPage*>() == nullptr; }));
    }
    EXPECT_EQ(opened, (QStringList{"details:Sara Khan", "deal:12"}));
}

TEST_F(CrmSearch, AnOpenerNotInstalledSaysSo) {
    QWidget window;
    window.resize(900, 700);
    window.show();
    Client client;
    client.name = QStringLiteral("X");
    // No opener is installed in this test. The call must still finish normally and tell the user
    // through a toast.
    ASSERT_TRUE(run(crm_home::openClientEditor(&window, *state, client)).ok());
    EXPECT_TRUE(toasted(QStringLiteral("Edit Client is not available in this version yet")));
}

}  // namespace
