// The project explorer's state: three loads at once with their own fallbacks, only the newest load
// applied, the values read through their dotted paths over the project record, and the tab rows.
#include "services/maps/explorer_tab_texts.h"
#include "services/maps/project_details_tabs.h"
#include "services/maps/project_explorer_state.h"
#include "utils/json_read.h"

#include <QCoro/QCoroSignal>
#include <QTest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <stdexcept>

using project_explorer_page::ProjectExplorerState;

namespace {

// A signal the test emits to let a pending load finish.
class Gate : public QObject {
    Q_OBJECT
public:
    // Opening the gate resumes only coroutines already waiting on it. An emission is not
    // remembered, so each test calls load() first and open() afterwards.
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Gives loaders their answers in parsed form, without any network.
boost::json::object explorerMap(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// The details are taken by value so that they live in the coroutine's frame across the wait, after
// the caller's temporary is gone. The gate is a plain pointer and has to outlive the wait.
QCoro::Task<boost::json::object> detailsWhenOpen(Gate* gate, boost::json::object details) {
    co_await qCoro(gate, &Gate::opened);
    co_return details;
}

QCoro::Task<boost::json::object> failingDetails() {
    // The co_return below is never reached, but its presence makes this function a coroutine. The
    // exception is therefore stored in the task and appears when the task is awaited, as a failed
    // request would, instead of leaving the call itself.
    throw std::runtime_error("Launch Intelligence resource not found in registry");
    co_return boost::json::object();
}

// Completes without waiting, so in the tests that use a gate the details are what holds loading
// open.
QCoro::Task<QList<boost::json::object>> someUnits(QList<boost::json::object> units) {
    co_return units;
}

// The manager count is just a mark by which a test can recognise that its bundle was applied.
QCoro::Task<project_files::NetworkBundle> bundleOf(int managers) {
    project_files::NetworkBundle bundle;
    bundle.managers = managers;
    co_return bundle;
}

// Every value here is a possible fall-back that the tests tell apart from payload values. The
// status is padded to exercise trimming.
projects::Project explorerRecord() {
    projects::Project project;
    project.id = 1003;
    project.name = QStringLiteral("Azure Residences");
    project.status = QStringLiteral(" Available ");
    project.developerName = QStringLiteral("Emaar");
    project.districtName = QStringLiteral("JVC");
    project.location = projects::LatLng{25.0, 55.0};
    project.amenities = {QStringLiteral("Pool")};
    project.images = QStringList{QStringLiteral("https://x/record.jpg")};
    project.handover = QStringLiteral("Q4 2026");
    return project;
}

// Keeps the event loop running until loading ends, for at most two seconds, since the loads finish
// through signals and resumed coroutines.
void settle(const ProjectExplorerState& state) {
    QTRY_VERIFY_WITH_TIMEOUT(!state.loading(), 2000);
}

}  // namespace

// Starts two overlapping loads and finishes them in reverse order, to show that arrival order does
// not decide which one is applied.
TEST(ProjectExplorerState, ShowsTheRecordUntilTheNewestLoadArrives) {
    Gate first;
    Gate second;
    int call = 0;
    ProjectExplorerState::Loaders loaders;
    // The key is the record's numeric id as text. The call counter ties the first load to the
    // first gate and "Old", and the second load to the second gate and "New".
    loaders.details = [&](QString key) {
        EXPECT_EQ(key, QStringLiteral("1003"));
        ++call;
        return call == 1 ? detailsWhenOpen(&first, explorerMap(R"({"name":"Old"})"))
                         : detailsWhenOpen(&second, explorerMap(R"({"name":"New","developer":{"name":"  Nakheel "}})"));
    };
    loaders.units = [](QString) { return someUnits({explorerMap(R"({"number":"1203"})")}); };
    loaders.bundle = [](projects::Project) { return bundleOf(2); };
    ProjectExplorerState state(explorerRecord(), loaders);
    // A QCoro task starts running when it is called, so this load is already waiting at its gate
    // when the next line looks at loading().
    QCoro::Task<void> one = state.load();
    EXPECT_TRUE(state.loading());
    EXPECT_EQ(state.name(), QStringLiteral("Azure Residences"));
    EXPECT_EQ(state.status(), QStringLiteral("Available"));
    // Starting again while the first load is pending makes the first one stale, although it has
    // not finished.
    QCoro::Task<void> two = state.load();
    // Only the newer gate opens, so loading must end while the older load is still waiting.
    second.open();
    settle(state);
    EXPECT_EQ(state.name(), QStringLiteral("New"));
    EXPECT_EQ(state.developer(), QStringLiteral("Nakheel"));
    EXPECT_EQ(state.units().size(), 1);
    EXPECT_EQ(state.bundle().managers, 2);
    // The older load finishing late changes nothing.
    first.open();
    // Lets any queued continuation of the older load run before the check; otherwise the name
    // could still be "New" merely because the late answer had not been handled yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(state.name(), QStringLiteral("New"));
}

// The details task throws, and no loader is set for units or bundle. Each part ends at its own
// fall-back: record values, an empty list and a zero count.
TEST(ProjectExplorerState, FailedRequestsFallBackWithoutAMessage) {
    ProjectExplorerState::Loaders loaders;
    loaders.details = [](QString) { return failingDetails(); };
    ProjectExplorerState state(explorerRecord(), loaders);
    QCoro::Task<void> loading = state.load();
    settle(state);
    // The failure stays silent: the exception text does not reach the user, and loading still
    // ends.
    EXPECT_TRUE(state.error().isEmpty());
    EXPECT_EQ(state.name(), QStringLiteral("Azure Residences"));
    EXPECT_EQ(state.developer(), QStringLiteral("Emaar"));
    EXPECT_TRUE(state.units().isEmpty());
    EXPECT_EQ(state.bundle().managers, 0);
    EXPECT_EQ(state.latLng(), (projects::LatLng{25.0, 55.0}));
    EXPECT_EQ(state.images(), QStringList{QStringLiteral("https://x/record.jpg")});
}

// The payload spreads values over nested paths and mixed forms. Each getter takes the first usable
// one, or the record's value when there is none.
TEST(ProjectExplorerState, ReadsValuesThroughTheirPaths) {
    ProjectExplorerState::Loaders loaders;
    Gate gate;
    loaders.details = [&gate](QString) {
        // The latitude is text and the longitude a number, and both must be accepted. List entries
        // may be objects or plain strings: "  Spa " is trimmed, while the blank name, the image
        // without a url and the empty string are dropped.
        return detailsWhenOpen(&gate, explorerMap(R"({"point":{"lat":"25.1","lng":55.2},"handover":"2026-09-30T00:00:00Z",
            "amenities":[{"title":"Gym"},{"name":" "},"  Spa "],"images":[{"url":" https://x/a.jpg "},{"caption":"no url"},""],
            "location":{"address":"Marina Walk"},"timeline":{"launchDate":"2025-03-01"}})"));
    };
    ProjectExplorerState state(explorerRecord(), loaders);
    QCoro::Task<void> loading = state.load();
    gate.open();
    settle(state);
    EXPECT_EQ(state.latLng(), (projects::LatLng{25.1, 55.2}));
    // A full timestamp is shortened to month and year, so 2026-09-30 reads "Sep 2026".
    EXPECT_EQ(state.handover(), QStringLiteral("Sep 2026"));
    EXPECT_EQ(state.amenities(), (QStringList{QStringLiteral("Gym"), QStringLiteral("Spa")}));
    EXPECT_EQ(state.images(), QStringList{QStringLiteral("https://x/a.jpg")});
    EXPECT_EQ(state.address(), QStringLiteral("Marina Walk"));
    EXPECT_EQ(state.launchDate(), QStringLiteral("Mar 2025"));
    // The payload names no district, so this one value still comes from the record while its
    // neighbours come from the payload.
    EXPECT_EQ(state.district(), QStringLiteral("JVC"));

    // Only a latitude: the record's point; blank amenities give none, not the record's.
    Gate other;
    loaders.details = [&other](QString) {
        return detailsWhenOpen(&other, explorerMap(R"({"point":{"lat":25.3},"amenities":[" "],"handover":"Q4 2026","address":" "})"));
    };
    // A fresh state, so nothing from the payload above can hide a missing fall-back.
    ProjectExplorerState partial(explorerRecord(), loaders);
    QCoro::Task<void> again = partial.load();
    other.open();
    settle(partial);
    // Points are taken whole. Mixing the payload's 25.3 with the record's 55.0 would mark a place
    // that neither source gave.
    EXPECT_EQ(partial.latLng(), (projects::LatLng{25.0, 55.0}));
    EXPECT_TRUE(partial.amenities().isEmpty());
    // Text that is not a date is shown as it stands.
    EXPECT_EQ(partial.handover(), QStringLiteral("Q4 2026"));
    // A blank address counts as missing, and the district name is shown in its place.
    EXPECT_EQ(partial.address(), QStringLiteral("JVC"));
}

TEST(ProjectExplorerState, PrimaryBrochureAndStatusTexts) {
    EXPECT_EQ(project_files::primaryBrochure({}), nullptr);
    // A title containing "brochure" in any case wins, even from last place and over the flagged
    // first file. Without one, the first two files give "a", and a lone unflagged file is still
    // better than none.
    const QList<MaskedFileItem> files{{QStringLiteral("Floor plans"), QStringLiteral("a"), true},
                                      {QStringLiteral("Price list"), QStringLiteral("b"), false},
                                      {QStringLiteral("Tower BROCHURE"), QStringLiteral("c"), false}};
    EXPECT_EQ(project_files::primaryBrochure(files)->url, QStringLiteral("c"));
    EXPECT_EQ(project_files::primaryBrochure(files.mid(0, 2))->url, QStringLiteral("a"));
    EXPECT_EQ(project_files::primaryBrochure(files.mid(1, 1))->url, QStringLiteral("b"));

    using namespace project_explorer_page;
    // The label is forgiving: it trims and ignores case before looking up a known status. An
    // unknown one such as "pre-launch" keeps its own spelling, and a blank one becomes "Unknown".
    EXPECT_EQ(statusLabel(QStringLiteral("  SOLD_OUT ")), QStringLiteral("Sold out"));
    EXPECT_EQ(statusLabel(QStringLiteral("pre-launch")), QStringLiteral("pre-launch"));
    EXPECT_EQ(statusLabel(QStringLiteral("  ")), QStringLiteral("Unknown"));
    // Unlike the label, the tone compares case exactly, so "Available" and "available" differ.
    // Making this comparison looser would change the colour shown.
    EXPECT_EQ(statusTone(QStringLiteral("Available")), ExplorerStatusTone::Other);
    EXPECT_EQ(statusTone(QStringLiteral("available")), ExplorerStatusTone::Available);
    // The desktop limit is inclusive: 1100 is already desktop.
    EXPECT_TRUE(isDesktopWidth(1100));
    EXPECT_FALSE(isDesktopWidth(1099));
}

TEST(ExplorerTabTexts, PaymentStepsTagsAndTimeline) {
    using namespace project_explorer_page;
    projects::Project project;
    // The first step repeats its label as milestone, so only "10%" is left as value. The second
    // has nothing and gets placeholder texts, yet it keeps its row. The third joins percent and
    // milestone, and 2.5 keeps its decimal where 10 shows none.
    project.paymentPlan = {{QStringLiteral("On booking"), 10, QStringLiteral("On booking")},
                           {std::nullopt, std::nullopt, std::nullopt},
                           {QStringLiteral("Construction"), 2.5, QStringLiteral("Monthly")}};
    const QList<TabRow> steps = paymentPlanSteps(project);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].label, QStringLiteral("On booking"));
    EXPECT_EQ(steps[0].value, QStringLiteral("10%"));
    EXPECT_EQ(steps[1].label, QStringLiteral("Milestone"));
    EXPECT_EQ(steps[1].value, QStringLiteral("Payment milestone"));
    // Marks the value as a fixed text rather than project data.
    EXPECT_TRUE(steps[1].valueKey);
    EXPECT_EQ(steps[2].value, QStringLiteral("2.5% - Monthly"));

    // A payment plan alone yields no signals.
    EXPECT_TRUE(commercialSignals(project).isEmpty());
    project.serviceCharge = 15;
    project.eoi = 50000;
    project.unitTypes = {QStringLiteral("Studio"), QStringLiteral("1BR"), QStringLiteral("2BR"), QStringLiteral("3BR")};
    project.startOfSales = QStringLiteral("2025-05-01");
    const QList<TagText> signals_ = commercialSignals(project);
    // The order is fixed: start of sales, service charge, EOI, unit types.
    ASSERT_EQ(signals_.size(), 4);
    EXPECT_EQ(signals_[0].text, QStringLiteral("May 2025"));
    EXPECT_EQ(signals_[1].prefix, QStringLiteral("Service"));
    EXPECT_EQ(signals_[1].text, QStringLiteral("AED 15"));
    EXPECT_EQ(signals_[2].text, QStringLiteral("EOI AED 50,000"));
    // Four unit types are set but just the first three are listed, which keeps the tag short.
    EXPECT_EQ(signals_[3].text, QStringLiteral("Studio, 1BR, 2BR"));
    const QList<TagText> fees = pricingFees(project);
    // The sales date and unit types are not fees, so two tags remain, and the EOI now comes before
    // the service charge.
    ASSERT_EQ(fees.size(), 2);
    EXPECT_EQ(fees[0].text, QStringLiteral("EOI AED 50,000"));

    // A step count of zero adds no row, so a project without dates has an empty timeline.
    EXPECT_TRUE(timelineRows({}, std::nullopt, {}, {}, 0).isEmpty());
    const QList<TabRow> rows = timelineRows(QStringLiteral("Mar 2025"), QStringLiteral("2025-05-01"), QStringLiteral("Q4 2026"),
                                            QStringLiteral("Structure"), 3);
    ASSERT_EQ(rows.size(), 5);
    // ISO dates are shortened to month and year here.
    EXPECT_EQ(rows[1].value, QStringLiteral("May 2025"));
    EXPECT_EQ(rows[4].value, QStringLiteral("3 steps"));
}

TEST(ProjectDetailsTabs, OverviewAddressDeveloperAndAmenityRows) {
    using namespace project_details;
    projects::Project project = explorerRecord();
    project.unitTypes = {QStringLiteral("Studio")};
    // A null payload gives a reader that finds nothing, so the rows come from the record alone.
    const OrvandMapExtractor empty = OrvandMapExtractor::from(nullptr);
    const QList<InfoRow> keys = overviewKeyFields(project, empty, QStringLiteral("Available"));
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[0], (InfoRow{QStringLiteral("Status"), QStringLiteral("Available"), false}));
    EXPECT_EQ(keys[3], (InfoRow{QStringLiteral("Unit Types"), QStringLiteral("Studio"), false}));

    // Developer facts sit in two places: one under the project with a blank name and no "about",
    // the other at the top level. Unit types mix a plain string with an object.
    const boost::json::value payload = json_read::parse(R"({"project":{"unitTypes":["1BR",{"name":"2BR"}],
        "developer":{"name":" ","website":"acme.example","country":" ","headquarters":"Dubai","foundedYear":"1997"}},
        "developer":{"about":"Builds towers."},"location":{"address":"Marina Walk"},"district":{"name":"Marina"},
        "amenities":["Gym"],"propertyType":"Villa"})");
    const OrvandMapExtractor reader = OrvandMapExtractor::from(&payload);
    const QList<InfoRow> refined = overviewKeyFields(project, reader, QStringLiteral("Ready"));
    // Checked with contains, so the test does not fix where the row stands among the others.
    EXPECT_TRUE(refined.contains(InfoRow{QStringLiteral("Unit Types"), QStringLiteral("1BR, 2BR"), false}));
    EXPECT_TRUE(refined.contains(InfoRow{QStringLiteral("Property Type"), QStringLiteral("Villa"), false}));
    // The payload's district replaces the record's "JVC".
    EXPECT_EQ(addressRows(project, reader),
              (QList<InfoRow>{{QStringLiteral("District"), QStringLiteral("Marina"), false},
                              {QStringLiteral("Address"), QStringLiteral("Marina Walk"), true}}));
    EXPECT_EQ(coordinatesText({25.0, 55.25}), QStringLiteral("25.0, 55.25"));
    const DeveloperFacts facts = developerFacts(project, reader);
    // Finding a developer under the project must not stop the search, because "about" exists only
    // at the top level.
    EXPECT_EQ(facts.about, QStringLiteral("Builds towers."));
    // The payload's amenities replace the record's "Pool" instead of joining it; the reader
    // without a payload brings "Pool" back.
    EXPECT_EQ(amenityList(project, reader), QStringList{QStringLiteral("Gym")});
    EXPECT_EQ(amenityList(project, empty), QStringList{QStringLiteral("Pool")});
}

TEST(ProjectExplorerMotion, EntersFromFourPercentBelowFadingInAndLeavesTheSameWayBack) {
    using project_explorer_page::enterMotion;
    using project_explorer_page::leaveMotion;
    // Progress runs from 0 to 1 and the rise is a fraction, 0.04 being four percent. The end
    // values must be exact so that the page comes to rest fully opaque and in place.
    EXPECT_DOUBLE_EQ(enterMotion(0).opacity, 0.0);
    EXPECT_DOUBLE_EQ(enterMotion(0).rise, 0.04);
    EXPECT_DOUBLE_EQ(enterMotion(1).opacity, 1.0);
    EXPECT_DOUBLE_EQ(enterMotion(1).rise, 0.0);
    // Ease-out: past half its way at half its time; the rise (cubic) settles faster than the fade.
    EXPECT_GT(enterMotion(0.5).opacity, 0.5);
    // The right side is the rise left if it moved in step with the fade. With an opacity of 0.75,
    // for example, that is 0.04 * 0.25 = 0.01, and the actual rise has to be smaller.
    EXPECT_LT(enterMotion(0.5).rise, 0.04 * (1 - enterMotion(0.5).opacity));
    // Leaving also counts from 0 to 1, so its start equals the end of entering and the page does
    // not jump when it closes.
    EXPECT_DOUBLE_EQ(leaveMotion(0).opacity, 1.0);
    EXPECT_DOUBLE_EQ(leaveMotion(0).rise, 0.0);
    EXPECT_DOUBLE_EQ(leaveMotion(1).opacity, 0.0);
    EXPECT_DOUBLE_EQ(leaveMotion(1).rise, 0.04);
    // Progress beyond 1 is held at the end value, so a late animation tick cannot overshoot.
    EXPECT_DOUBLE_EQ(enterMotion(7).opacity, 1.0);
}

#include "project_explorer_state_test.moc"
