// The routing control screen's state: rows, mode actions, custom address field and toasts.
#include "network_test_support.h"

#include "networks/routing/routing_control_state.h"
#include "networks/routing/routing_keys.h"
#include "support/fakes/fake_hosted_services.h"

namespace {

using namespace network_tests;
using Mode = ZeltoRoutingMode;
using State = ZeltoRoutingControlState;

// Each test gets its state object from open() and checks results two ways: rows, found by label
// through valueOf(), and messages, collected in toasts by the callback passed to the state's
// constructor.
class RoutingControl : public NetworkFixture {
protected:
    void SetUp() override {
        // Only the primary and the first backup get an address. With no edge configured, automatic
        // routing resolves to the primary and the Cloudflare row shows a dash.
        configure(QStringLiteral("https://primary.test"), QStringLiteral("https://b1.test"));
    }

    // Routing is initialised here, not in SetUp(), so stored preferences and remote values must be
    // in place before a test calls open(). The callback captures the fixture, so the returned
    // state must not outlive it; a local in the test body is destroyed first.
    std::unique_ptr<State> open() {
        (void)run(routing().initialize(platform.hostedCore().isInitialised()));
        return std::make_unique<State>(routing(), [this](const QString& text) { toasts.append(text); });
    }

    // A label that isn't found yields "<no row>", so a renamed row fails the comparison and can't
    // be mistaken for an empty value.
    [[nodiscard]] static QString valueOf(const QList<State::InfoRow>& rows, const char* label) {
        for (const auto& row : rows) {
            if (row.label == QLatin1String(label)) {
                return row.value;
            }
        }
        return QStringLiteral("<no row>");
    }

    QStringList toasts;
};

TEST_F(RoutingControl, ShowsWhereRequestsGoAndWhy) {
    const auto state = open();
    const auto rows = state->statusRows();
    // Asserted, not just expected, because at() needs a list that is long enough.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.at(0), (State::InfoRow{QStringLiteral("Current source of truth"),
                                          QStringLiteral("localFallback"), State::Emphasis::Accent}));
    EXPECT_EQ(valueOf(rows, "Active target"), QStringLiteral("primary"));
    EXPECT_EQ(valueOf(rows, "Active API base"), QStringLiteral("https://primary.test/api/"));
    EXPECT_EQ(valueOf(rows, "Last failover reason"), QStringLiteral("—"));
    EXPECT_EQ(valueOf(rows, "Firebase policy version"), QStringLiteral("—"));
    // This test starts no hosted services, hence "disabled"; with them started, the policy test
    // further down gets "ready".
    EXPECT_EQ(valueOf(rows, "Remote Config status"), QStringLiteral("disabled"));
    EXPECT_EQ(valueOf(state->addressRows(), "Backup 1 direct domain"), QStringLiteral("https://b1.test"));
    EXPECT_EQ(valueOf(state->addressRows(), "Cloudflare API default"), QStringLiteral("—"));

    const auto modes = state->modeRows();
    ASSERT_EQ(modes.size(), 5);
    EXPECT_EQ(modes.at(0).title, QStringLiteral("AUTO"));
    EXPECT_TRUE(modes.at(0).selected);
    EXPECT_EQ(modes.at(4).description, QStringLiteral("Use a manually entered custom URL."));
}

TEST_F(RoutingControl, AStoredFailoverReasonShowsInOrangeAfterARestart) {
    // Written before open(), so the reason can only come from storage and not from a failover
    // during this run.
    ASSERT_TRUE(
        platform.preferences().setText(routing_keys::kPrefLastFailoverReason,
                                       QStringLiteral("cloudflare: HTTP 503 for https://edge.test/api/x")));
    const auto state = open();
    // at() returns a reference into a temporary list, so the row is copied; a reference to it
    // would dangle on the next line.
    const auto row = state->statusRows().at(4);
    EXPECT_EQ(row.value, QStringLiteral("cloudflare: HTTP 503 for https://edge.test/api/x"));
    EXPECT_EQ(row.emphasis, State::Emphasis::Warning);
}

TEST_F(RoutingControl, ModeRowsSetTheModeOrExplainWhyNot) {
    const auto state = open();
    int redraws = 0;
    // Declared after redraws, which the callback captures by reference, so it is destroyed before
    // the counter.
    const auto subscription = state->onChanged([&redraws] { ++redraws; });

    state->selectMode(Mode::Custom);  // empty field
    EXPECT_EQ(toasts.last(), QStringLiteral("Enter a valid http(s) URL."));
    // A refused choice must leave the routing mode as it was, besides showing the message.
    EXPECT_EQ(routing().mode(), Mode::Auto);

    state->selectMode(Mode::Backup1);
    EXPECT_EQ(toasts.last(), QStringLiteral("Routing mode set to BACKUP1."));
    EXPECT_TRUE(state->modeRows().at(2).selected);
    EXPECT_EQ(valueOf(state->statusRows(), "Current source of truth"), QStringLiteral("manual"));
    // A lower bound only, so one mode change may notify listeners more than once.
    EXPECT_GE(redraws, 1);
}

TEST_F(RoutingControl, SavingKeepsTheModeAndClearingLeavesCustomMode) {
    const auto state = open();
    state->setCustomUrlText(QStringLiteral(" https://backup9.test/api/ "));
    state->saveCustomUrl();
    EXPECT_EQ(toasts.last(), QStringLiteral("Custom URL saved."));
    EXPECT_EQ(routing().mode(), Mode::Auto);
    EXPECT_EQ(state->customUrlText(), QStringLiteral("https://backup9.test"));
    EXPECT_EQ(valueOf(state->statusRows(), "Active target"), QStringLiteral("primary"));

    state->selectMode(Mode::Custom);
    EXPECT_EQ(valueOf(state->statusRows(), "Active API base"), QStringLiteral("https://backup9.test/api/"));
    // In custom mode the typed text stays through redraws.
    state->setCustomUrlText(QStringLiteral("https://typing"));
    // With no targets, TTL or preference, this advisory steers nothing; it is called to cause a
    // redraw.
    routing().applyBackendAdvisory({}, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(state->customUrlText(), QStringLiteral("https://typing"));

    // Drops both the saved address and the unsaved typed text, and returns to AUTO (row 0), as
    // custom mode would have no address left.
    state->clearCustomUrl();
    EXPECT_EQ(toasts.last(), QStringLiteral("Custom URL cleared."));
    EXPECT_TRUE(state->customUrlText().isEmpty());
    EXPECT_TRUE(state->modeRows().at(0).selected);

    // Outside custom mode a redraw puts the stored address back into the field.
    state->setCustomUrlText(QStringLiteral("https://half-typed"));
    routing().applyBackendAdvisory({}, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(state->customUrlText().isEmpty());
}

TEST_F(RoutingControl, ForbiddenCustomAddressesDisableTheFieldAndTheRow) {
    // Hosted services and their values must be ready before open(), which reads isInitialised()
    // once and hands the result to routing.
    platform.initialiseHostedServices();
    platform.remoteConfig().setRemoteValues(
        {{QStringLiteral("zelto_allow_custom_url"), false},
         {QStringLiteral("zelto_policy_version"), QStringLiteral("2024.3")}});
    const auto state = open();
    EXPECT_FALSE(state->customUrlEditable());
    EXPECT_FALSE(state->saveCustomUrlEnabled());
    EXPECT_EQ(state->modeRows().at(4).description,
              QStringLiteral("Custom URL is disabled by Firebase policy."));
    EXPECT_EQ(valueOf(state->statusRows(), "Remote Config status"), QStringLiteral("ready"));
    EXPECT_EQ(valueOf(state->statusRows(), "Firebase policy version"), QStringLiteral("2024.3"));
    // A valid address rules out the URL check as the cause, so the refusal below has to come from
    // the policy.
    state->setCustomUrlText(QStringLiteral("https://backup9.test"));
    state->selectMode(Mode::Custom);
    EXPECT_EQ(toasts.last(), QStringLiteral("Custom URLs are disabled by policy."));
}

TEST_F(RoutingControl, RefreshToastsOnSuccessOnly) {
    platform.initialiseHostedServices();
    auto state = open();
    ASSERT_TRUE(run(state->refreshRemoteConfig()).ok());
    // Comparing the whole list also proves that opening the screen showed no message of its own.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Firebase policy refreshed.")});

    // A refresh that fails reaches the caller and shows nothing.
    platform.remoteConfig().setInitialised(false);
    EXPECT_FALSE(run(state->refreshRemoteConfig()).ok());
    // The one entry is the toast from the successful refresh above.
    EXPECT_EQ(toasts.size(), 1);
}

}  // namespace
