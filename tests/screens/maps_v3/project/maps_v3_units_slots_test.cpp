// The Units tab and the brochure bar as the project page builds them: the units' later pages, search and
// status outlive a tab built again, a Retry of the units drops the later pages but keeps the search, and
// the bar follows the media load.
#include "kivo/pages/virtual_list.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "screens/maps_v3/project/maps_v3_media_tab.h"
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"
#include "screens/maps_v3/project/maps_v3_units_slots.h"
#include "screens/maps_v3/project/maps_v3_units_tab.h"
#include "services/maps_v3/maps_v3_units.h"
#include "support/maps_v3_fake_http.h"
#include "ui/controls/liquid_button.h"

#include <boost/json.hpp>

#include <QCoreApplication>
#include <QLineEdit>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The handler captures this object, so a harness must not be copied or moved. State is declared
// after the fake HTTP and is destroyed before it.
struct SlotsHarness {
    // Read at each request and not once, so a test can let the media load fail first and succeed
    // on a later try.
    int mediaStatus = 404;
    std::shared_ptr<FakeMapsV3Http> http = std::make_shared<FakeMapsV3Http>([this](const QUrl& url) {
        const QString path = url.path();
        if (path.endsWith(QLatin1String("/units"))) {
            // The later page adds one unit to the two of the first page, which matches the total
            // of 3 given there.
            if (QUrlQuery(url).queryItemValue(QStringLiteral("cursor")) == QLatin1String("c1")) {
                return FakeMapsV3Http::json(200, R"({"items":[{"id":"u9","type":"Villa"}]})");
            }
            return FakeMapsV3Http::json(200, R"({"items":[{"id":"u1","type":"2BR Apartment"},{"id":"u2","type":"Studio"}],
                                               "page":{"total":3,"nextCursor":"c1"}})");
        }
        if (path.endsWith(QLatin1String("/media"))) {
            return FakeMapsV3Http::json(mediaStatus, R"({"brochure":"/media/b/marina.pdf"})");
        }
        return FakeMapsV3Http::json(200, R"({"items":[]})");
    });
    std::unique_ptr<MapsV3ProjectSheetState> state;

    SlotsHarness() {
        MapsV3ProjectSheetInputs inputs;
        inputs.project = MapsV3Project::fromJson(boost::json::parse(R"({"id":"p1","name":"Marina Vista"})").as_object());
        inputs.api = std::make_shared<MapsV3Api>(http, QStringLiteral("http://127.0.0.1:9/api/maps/v2"));
        state = std::make_unique<MapsV3ProjectSheetState>(std::move(inputs));
        // Starts the loads and lets them finish, so each test begins with the units ready and the
        // media failed.
        state->start();
        settle();
    }
    void settle() {
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Calls a slot the way its signature asks: with the load's value, or null while the load is
    // not ready. The widget has no parent, so the returned pointer owns it. The context is taken
    // at the time of the call, so a changed load needs a new build.
    std::unique_ptr<QWidget> build(const char* key, QWidget* (*slot)(const MapsV3TabContext&, QWidget*)) {
        const MapsV3Load& load = state->load(QString::fromLatin1(key));
        const MapsV3TabContext context{state.get(), QString::fromLatin1(key), load.ready() ? &load.value : nullptr};
        return std::unique_ptr<QWidget>(slot(context, nullptr));
    }
};

}  // namespace

TEST(MapsV3UnitsSlots, LaterPagesAndTheSearchOutliveTheTabAndRetryDropsOnlyThePages) {
    SlotsHarness harness;
    std::unique_ptr<QWidget> page = harness.build("units", &maps_v3_units_slots::unitsTab);
    auto* tab = page->findChild<MapsV3UnitsTab*>();
    ASSERT_NE(tab, nullptr);
    // Found below the page state and not below the tab. That is why rows and search text live on
    // when the tab is destroyed.
    auto* units = harness.state->findChild<MapsV3UnitsState*>();
    ASSERT_NE(units, nullptr);
    maps_v3_test::wait(units->loadMore(QStringLiteral("c1")));
    tab->findChild<QLineEdit*>()->setText(QStringLiteral("villa"));
    // The search matches the type: "Villa" is found, "2BR Apartment" and "Studio" are not. The hit
    // comes from the later page, so the search covers that page as well.
    EXPECT_EQ(tab->list()->cards()->keys(), QStringList({"u9"}));

    // The old page is destroyed by this assignment, so the tab pointer is stale until it is looked
    // up again.
    page = harness.build("units", &maps_v3_units_slots::unitsTab);  // the same answer, built again
    EXPECT_EQ(units->rows().size(), 3u) << "a tab built again keeps the later pages";

    harness.state->retry(QStringLiteral("units"));
    harness.settle();
    page = harness.build("units", &maps_v3_units_slots::unitsTab);
    tab = page->findChild<MapsV3UnitsTab*>();
    // Down from 2 + 1 = 3 rows to the 2 of the first page. Keeping the later row would mix an old
    // answer with a new one.
    EXPECT_EQ(units->rows().size(), 2u) << "a new answer of the load drops the later pages";
    EXPECT_EQ(tab->findChild<QLineEdit*>()->text(), QStringLiteral("villa")) << "the search stays";
    // Empty because the kept search "villa" matches neither unit of the first page.
    EXPECT_TRUE(tab->list()->cards()->keys().isEmpty());
    harness.state->dispose();
}

TEST(MapsV3UnitsSlots, TheBrochureBarFollowsTheMediaLoad) {
    SlotsHarness harness;
    ASSERT_TRUE(harness.state->load(QStringLiteral("media")).failed());
    // The load failed, so the bar is built with a null value and must offer a retry instead of a
    // download.
    std::unique_ptr<QWidget> bar = harness.build("media", &maps_v3_units_slots::brochureBar);
    auto* brochures = qobject_cast<MapsV3BrochureBar*>(bar.get());
    ASSERT_NE(brochures, nullptr);
    EXPECT_EQ(brochures->downloadButton()->accessibleName(), QStringLiteral("Retry brochure"));
    // Set before the button is pressed, as the request made by the press reads it.
    harness.mediaStatus = 200;
    brochures->downloadButton()->activate();
    harness.settle();
    ASSERT_TRUE(harness.state->load(QStringLiteral("media")).ready()) << "Retry brochure loads the media again";
    // Built again from the ready load; the bar pointer taken before is stale after this.
    bar = harness.build("media", &maps_v3_units_slots::brochureBar);
    brochures = qobject_cast<MapsV3BrochureBar*>(bar.get());
    EXPECT_EQ(brochures->downloadButton()->accessibleName(), QStringLiteral("Download brochure"));
    harness.state->dispose();
}
