// The project page's Investment tab offscreen: the evidence with its unit comparison, the pending brief
// with Retry and then the analysis, and the notices of failed parts.
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "screens/maps_v3/project/maps_v3_investment_tab.h"
#include "support/maps_v3_fake_http.h"
#include "support/wait_until.h"
#include "ui/controls/tap_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Drives the Investment tab against a fake HTTP object whose lambda picks an answer by the end of
// the URL path, so each test scripts the evidence and the brief apart. Answers reach the widgets
// through the api the tab points to, so the tests wait for a visible text before they look
// further. In each test the api is declared before the tab, so the tab is destroyed first and its
// pointer stays valid.
constexpr char kEvidence[] =
    R"({"projectId":"p1","subject":{"name":"Creek Vista","developer":"Sobha"},
        "comparisons":[{"bedrooms":0,"unitType":"Apartment"},{"bedrooms":1,"unitType":"Apartment"}]})";

// Matches the whole text, so a longer label holding it does not count. isVisibleTo leaves out
// labels inside a hidden part, yet does not ask whether the root itself is on screen.
bool shows(QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(root)) {
            return true;
        }
    }
    return false;
}

// The first retry button not hidden within the root, or null; callers must check before they press
// it.
TapControl* retryOf(QWidget* root) {
    for (TapControl* button : root->findChildren<TapControl*>(QStringLiteral("investment-retry"))) {
        if (button->isVisibleTo(root)) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace

TEST(MapsV3InvestmentTabWidget, PendingBriefThenAnalysisBesideTheEvidence) {
    int briefCalls = 0;
    auto http = std::make_shared<FakeMapsV3Http>([&](const QUrl& url) {
        if (url.path().endsWith(QLatin1String("/investment-evidence"))) {
            return FakeMapsV3Http::json(200, kEvidence);
        }
        // Any path other than the evidence counts as the brief. The first call gives 404 with a
        // pending status, the second 200 with the brief, so Retry must send a new request to get
        // past the notice.
        return ++briefCalls == 1
                   ? FakeMapsV3Http::json(404, R"({"projectId":"p1","status":"pending"})")
                   : FakeMapsV3Http::json(200, R"({"projectId":"p1","brief":{"executiveBrief":"Fairly priced."}})");
    });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    MapsV3InvestmentTab tab(QStringLiteral("p1"), &api);
    tab.resize(800, 1400);
    tab.show();
    test_wait::until([&] { return shows(&tab, QStringLiteral("The AI brief is pending. Investment evidence is available separately.")); });
    // No wait of its own: the evidence must already be drawn when the pending notice appears.
    EXPECT_TRUE(shows(&tab, QStringLiteral("Creek Vista")));
    auto* groups = tab.findChild<GlassDropdownField*>(QStringLiteral("investment-group-p1-2"));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->comboBox()->textLines(), 2) << "each group name on at most two lines";
    EXPECT_EQ(groups->comboBox()->itemText(0), QStringLiteral("Studio \u00b7 Apartment"));
    EXPECT_TRUE(shows(&tab, QStringLiteral("Starting unit")));
    EXPECT_EQ(http->requests.size(), 2u);

    // Hidden and shown again (another tab, then back): nothing loads again.
    tab.hide();
    tab.show();
    // Lets work queued by the show run first; without it a late reload would slip past the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(http->requests.size(), 2u);

    TapControl* retry = retryOf(&tab);
    ASSERT_NE(retry, nullptr);
    retry->activate();
    test_wait::until([&] { return shows(&tab, QStringLiteral("Checked AI brief")); });
    EXPECT_TRUE(shows(&tab, QStringLiteral("Fairly priced.")));
    // Counted by path, since the retry itself adds a request to the earlier total of two.
    EXPECT_EQ(http->countPath(QStringLiteral("/investment-evidence")), 1) << "only the brief is asked again";
}

TEST(MapsV3InvestmentTabWidget, FailedPartsShowTheirNotices) {
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl& url) {
        if (url.path().endsWith(QLatin1String("/investment-evidence"))) {
            return FakeMapsV3Http::json(200, R"({"projectId":"p2","subject":{},"comparisons":[]})");  // another project's
        }
        // The same 404 as for a pending brief, but without the pending status in its body, so it
        // must read as a failure.
        return FakeMapsV3Http::json(404, R"({"error":"missing"})");
    });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    MapsV3InvestmentTab tab(QStringLiteral("p1"), &api);
    tab.resize(800, 1000);
    tab.show();
    // Both notices in one condition: the answers may come in either order, and the wait ends when
    // the two stand together.
    test_wait::until([&] {
        return shows(&tab, QStringLiteral("Investment information is temporarily unavailable. Please retry.")) &&
               shows(&tab, QStringLiteral("Investment evidence was not found for this project."));
    });
    EXPECT_FALSE(shows(&tab, QStringLiteral("Loading investment evidence")));
}

// An off-plan alternative is an expanding row: its name over its starting price, closed at first, and a
// press opens and closes what it holds.
TEST(MapsV3InvestmentTabWidget, AlternativeEntriesOpenAndClose) {
    auto http = std::make_shared<FakeMapsV3Http>([](const QUrl& url) {
        if (url.path().endsWith(QLatin1String("/investment-evidence"))) {
            return FakeMapsV3Http::json(200, R"({"projectId":"p1","subject":{"name":"Creek Vista"},
                "comparisons":[{"bedrooms":1,"unitType":"Apartment","offplan":{"eligibleProjectCount":1,
                "lowestPriceAlternatives":[{"projectId":"alt9","name":"Harbour Gate","startingPrice":1500000,
                "developer":"Emaar"}]}}]})");
        }
        return FakeMapsV3Http::json(404, R"({"projectId":"p1","status":"pending"})");
    });
    MapsV3Api api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); });
    MapsV3InvestmentTab tab(QStringLiteral("p1"), &api);
    tab.resize(800, 1400);
    tab.show();
    // Both parts in (each answer redraws the tab).
    test_wait::until([&] { return shows(&tab, QStringLiteral("The AI brief is pending. Investment evidence is available separately.")); });
    QCoreApplication::processEvents();
    ListRow* entry = nullptr;
    // The row name carries the unit type, bedrooms and project id of the answer. The pointer is
    // kept through both presses below, so it is taken after the last redraw, and opening must not
    // replace the row.
    for (ListRow* row : tab.findChildren<ListRow*>(QStringLiteral("investment-alternative-Apartment-1-alt9"))) {
        entry = row->isVisibleTo(&tab) ? row : entry;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->titleLabel()->text(), QStringLiteral("Harbour Gate"));
    EXPECT_EQ(entry->subtitleLabel()->text(), QStringLiteral("AED 1,500,000"));
    EXPECT_FALSE(shows(&tab, QStringLiteral("Developer: Emaar")));
    entry->activate();
    EXPECT_TRUE(shows(&tab, QStringLiteral("Developer: Emaar")));
    EXPECT_EQ(entry->accessibleDescription(), QStringLiteral("Expanded"));
    entry->activate();
    EXPECT_FALSE(shows(&tab, QStringLiteral("Developer: Emaar")));
}
