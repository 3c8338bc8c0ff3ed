// The module registry and the access decision over the back end's module controls.
#include "services/module_controls_test_support.h"

#include "screens/workspace/feature_unavailable_page.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QVBoxLayout>

using namespace module_controls_test;
using network_tests::pumpUntil;

namespace {

// Checks the module registry and the access decision against module controls served as JSON. A
// test serves its controls and refreshes, then asks for a tile's state, requests access through
// the gate or starts a module on a real navigator. Access requests are asynchronous, so their
// results go into a shared outcome while the event loop is pumped. The window parents the sheets
// and pages, and the language is shared state that the fixture sets before and after each test.
class ServiceRegistryTest : public ModuleControlsFixture {
protected:
    ServiceRegistryTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    // Sheets still in the window are closed while the window exists, since members are destroyed
    // after this body. The language goes back to English because one test switches it to Arabic.
    ~ServiceRegistryTest() override {
        for (ZeltoBottomSheet* sheet : window.findChildren<ZeltoBottomSheet*>()) {
            sheet->close();
        }
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
    // The order matters: the refresh picks up what has been served, so serving afterwards would
    // leave the previous controls in force.
    void controls(std::string_view json) {
        serve(json);
        refreshNow();
    }
    QWidget window;
};

}  // namespace

TEST_F(ServiceRegistryTest, EveryModuleHasOneDefinitionInCatalogueOrder) {
    const auto registry = service_registry::buildServiceRegistry();
    EXPECT_EQ(registry.size(), 23U);
    const auto& order = service_registry::catalogueOrder();
    EXPECT_EQ(order.front(), ServiceKey::addDeal);
    EXPECT_EQ(order.back(), ServiceKey::weeklyBrief);
    // A reference into the registry, used again after the language changes below; the registry has
    // to outlive it.
    const ServiceDefinition& crm = registry.at(ServiceKey::crm);
    EXPECT_EQ(crm.title(), QStringLiteral("ZELTO CRM"));
    EXPECT_EQ(crm.assetPath, QStringLiteral("assets/modules/crm.png"));
    // Requests for proposals share the CRM image, while calling has none, so an image path is
    // neither unique nor guaranteed.
    EXPECT_EQ(registry.at(ServiceKey::zeltoRfp).assetPath, crm.assetPath);
    EXPECT_FALSE(registry.at(ServiceKey::zeltoCalling).assetPath.has_value());
    EXPECT_FALSE(registry.at(ServiceKey::zeltoMedia).color.has_value());
    // Every module's tile draws its glyph (a name without a drawing leaves the tile blank).
    for (const auto& [key, definition] : registry) {
        EXPECT_TRUE(app_icons::has(definition.icon)) << definition.icon.toStdString();
    }
    for (ServiceKey soon : {ServiceKey::mediaHub, ServiceKey::zeltoExclusive, ServiceKey::training}) {
        EXPECT_TRUE(registry.at(soon).comingSoon);
        // A coming-soon module carries an empty opener, so calling it without a check would throw.
        EXPECT_FALSE(static_cast<bool>(registry.at(soon).open));
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(crm.title(), QStringLiteral("ZELTO CRM")) << "the same in both languages";
    EXPECT_EQ(registry.at(ServiceKey::zeltoAgent).title(), QStringLiteral("وكيل زيلتو")) << "evaluated at use";
    EXPECT_EQ(registry.at(ServiceKey::training).title(), QStringLiteral("التدريب")) << "through the copy table";
}

TEST_F(ServiceRegistryTest, TileStateFollowsTheControlBeforeComingSoon) {
    // The media hub is both locked and coming soon, which shows the order of the decision: the
    // control wins and the tile reads "Unavailable". Training has no control and falls through to
    // "Coming Soon".
    controls(R"([{"module_key":"workspace.crm","status":"maintenance"},
                 {"module_key":"workspace.zeltoMaps","status":"hidden"},
                 {"module_key":"workspace.zeltoMedia","status":"beta"},
                 {"module_key":"workspace.mediaHub","status":"locked"}])");
    struct Case {
        ServiceKey key;
        bool comingSoon;
        ServiceAccessUI expected;
    };
    // Calling has no entry in the served list and is still closed, while lead buying, also without
    // one, is available. The default for a missing entry therefore depends on the module.
    for (const Case& c : {Case{ServiceKey::crm, false, {true, QStringLiteral("Temporarily unavailable")}},
                          Case{ServiceKey::zeltoMaps, false, {true, QStringLiteral("Unavailable")}},
                          // A status this client does not know reads as "enabled".
                          Case{ServiceKey::zeltoMedia, false, {false, QStringLiteral("Available")}},
                          Case{ServiceKey::mediaHub, true, {true, QStringLiteral("Unavailable")}},
                          Case{ServiceKey::training, true, {true, QStringLiteral("Coming Soon")}},
                          Case{ServiceKey::buyLeads, false, {false, QStringLiteral("Available")}},
                          Case{ServiceKey::zeltoCalling, false, {true, QStringLiteral("Unavailable")}}}) {
        EXPECT_EQ(serviceAccessFor(c.key, c.comingSoon), c.expected)
            << workspace_module_control::serviceKeyName(c.key).toStdString();
    }
}

TEST_F(ServiceRegistryTest, AHiddenModuleStaysClosedAndAStatusThisClientDoesNotKnowOpensIt) {
    controls(R"([{"module_key":"workspace.zeltoMedia","status":"beta"},
                 {"module_key":"workspace.zeltoMaps","status":"hidden"}])");
    window.resize(900, 700);
    window.show();
    auto hidden = std::make_shared<SharedOutcome<bool>>();
    // The task's result is moved into a shared outcome, which the polling below can ask
    // repeatedly. This refusal settles without a sheet having to be dismissed.
    SharedOutcome<bool>::settleFrom(hidden, requireServiceAccessOrShowSheet(&window, ServiceKey::zeltoMaps));
    ASSERT_TRUE(pumpUntil([&] { return hidden->isSettled(); }));
    EXPECT_FALSE(*hidden->settledValue());

    // "beta" is read as "enabled": the module opens, no sheet in the way.
    auto unknown = std::make_shared<SharedOutcome<bool>>();
    SharedOutcome<bool>::settleFrom(unknown, requireServiceAccessOrShowSheet(&window, ServiceKey::zeltoMedia));
    ASSERT_TRUE(pumpUntil([&] { return unknown->isSettled(); }));
    EXPECT_TRUE(*unknown->settledValue());
    // Visibility is what counts, since a closed sheet may still be a child of the window.
    for (ZeltoBottomSheet* candidate : window.findChildren<ZeltoBottomSheet*>()) {
        EXPECT_FALSE(candidate->isVisible()) << "a sheet stood in the way";
    }
}

TEST_F(ServiceRegistryTest, StartingAModuleWithoutItsFeatureOpensTheHonestPageInsideItsBoundary) {
    // With an empty list lead buying stays available, so the module starts and what the test sees
    // is its page.
    controls("[]");
    auto* navigator = new AppNavigator(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(navigator);
    auto* home = new QWidget;
    navigator->replaceAll(home, QStringLiteral("home"));
    window.resize(900, 700);
    window.show();

    const auto registry = service_registry::buildServiceRegistry();
    (void)registry.at(ServiceKey::training).onStart(home);
    // Gives a page that was wrongly pushed the chance to appear before the depth is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator->depth(), 1) << "a coming-soon module does nothing";

    (void)registry.at(ServiceKey::buyLeads).onStart(home);
    ASSERT_TRUE(pumpUntil([&] { return navigator->depth() == 2; }));
    // The notice is looked up inside the boundary, not just on the page, which proves that the
    // gate wraps the feature.
    auto* boundary = navigator->currentPage()->findChild<WorkspaceModuleBoundary*>();
    ASSERT_NE(boundary, nullptr);
    auto* page = boundary->findChild<FeatureUnavailablePage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->message(), QStringLiteral("ZELTO Leads is not available in this version yet"));

    // An employee without the module's team permission is refused at the gate.
    EXPECT_TRUE(run(main::appStore().setUserType(QStringLiteral("handyman"))).ok());
    // Both store values are needed: the user type makes the account an employee, and the
    // permission then denies the module's feature.
    EXPECT_TRUE(run(main::appStore().setTeamPermissions(boost::json::parse(R"({"lead_store":false})"))).ok());
    auto refused = std::make_shared<SharedOutcome<bool>>();
    SharedOutcome<bool>::settleFrom(refused, requireServiceAccessOrShowSheet(home, ServiceKey::buyLeads));
    // This refusal waits for its sheet to go away. The condition therefore dismisses visible
    // sheets on each poll, as a user would, before asking whether the outcome has settled; waiting
    // alone would run out of time.
    ASSERT_TRUE(pumpUntil([&] {
        for (ZeltoBottomSheet* candidate : window.findChildren<ZeltoBottomSheet*>()) {
            if (candidate->isVisible()) {
                candidate->dismiss();
            }
        }
        return refused->isSettled();
    }));
    EXPECT_FALSE(*refused->settledValue());
}
