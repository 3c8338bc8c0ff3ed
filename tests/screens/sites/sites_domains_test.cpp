// Custom domains: the DNS record rows, the coming-soon card without the switch, the reload that keeps
// shown domains, adding, and "Verify DNS" twice until "Domain verified!".
#include "sites_screens_support.h"

#include "screens/sites/sites_domains_screen.h"
#include "screens/sites/sites_domains_state.h"
#include "ui/controls/glass_text_field.h"

#include <QLabel>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

using namespace sites_screens_tests;

namespace {

// A domain with the same name for each id, so tests tell domains apart by id and status.
// `instructions` must be the text of a JSON object, since it is unpacked as one.
ZeltoSiteDomain domainOf(std::int64_t id, const QString& status, const char* instructions = "{}") {
    ZeltoSiteDomain domain;
    domain.id = id;
    domain.domain = QStringLiteral("alwaha-villas.ae");
    domain.status = status;
    domain.instructions = boost::json::parse(instructions).as_object();
    return domain;
}

// Only the custom domain switch is set; the other limits keep their defaults.
ZeltoSitesLimits switchedOn(bool on) {
    ZeltoSitesLimits limits;
    limits.customDomainsEnabled = on;
    return limits;
}

}  // namespace

TEST(SitesDomainsRules, RecordRowsFillTheirDefaults) {
    // In each case `first` is the row made from "txt" and `second` the one from "routing", as
    // type, host and value. In the last case "oops" is no object, so the whole TXT row falls back
    // to its defaults, while the routing row keeps its value, the number 76 turned into text, and
    // takes A and @ for what is left out.
    const struct {
        const char* instructions;
        QStringList first;
        QStringList second;
    } cases[] = {
        {"{}", {"TXT", "@", ""}, {"A", "@", ""}},
        {R"({"txt":{"host":"_zelto","value":"zelto-verify=abc"},"routing":{"type":"CNAME","host":"www","value":"sites.zelto.ae"}})",
         {"TXT", "_zelto", "zelto-verify=abc"},
         {"CNAME", "www", "sites.zelto.ae"}},
        {R"({"txt":"oops","routing":{"value":76}})", {"TXT", "@", ""}, {"A", "@", "76"}},
    };
    for (const auto& c : cases) {
        const auto rows = SitesDomainsState::records(domainOf(1, QStringLiteral("pending"), c.instructions));
        // The rows are indexed below, so a wrong size has to end the test here.
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ((QStringList{rows[0].type, rows[0].host, rows[0].value}), c.first) << c.instructions;
        EXPECT_EQ((QStringList{rows[1].type, rows[1].host, rows[1].value}), c.second) << c.instructions;
    }
}

TEST(SitesDomainsState, AReloadKeepsShownDomainsAndVerifyTwiceReachesVerified) {
    // Declared before the state and so destroyed after it, which keeps the fake alive for as long
    // as the state may use it.
    FakeSites fake;
    SitesDomainsState state(detail(7, QStringLiteral("Al Waha"), QStringLiteral("al-waha")));
    EXPECT_EQ(state.pathText(), QStringLiteral("/sites/al-waha"));
    // `queue` gives an answer ahead of the call, so `load()` has its content as soon as it
    // returns. Calls without a queued answer stay open until `last()->resolve` or `fail`, which
    // lets the test look at the state in between.
    fake.domains.queue({domainOf(3, QStringLiteral("pending"))});
    fake.limits.queue(switchedOn(true));
    state.load();
    EXPECT_EQ(state.face(), SitesDomainsState::Face::content);
    ASSERT_EQ(state.domains().size(), 1);

    state.verify(3);
    EXPECT_EQ(state.verifyingId(), std::optional<std::int64_t>(3));
    // The check itself succeeded but the domain is still pending, so the toast asks for patience,
    // and the list is loaded again.
    fake.verifyDomain.last()->resolve(domainOf(3, QStringLiteral("pending")));
    EXPECT_EQ(lastToast(), QStringLiteral("Not verified yet — DNS can take up to a few hours to spread."));
    EXPECT_EQ(state.face(), SitesDomainsState::Face::content) << "the reload keeps the domains on screen";
    // The reload is a pair of calls, domains and limits. Both are answered before the test expects
    // the verifying mark to be gone.
    fake.domains.last()->resolve({domainOf(3, QStringLiteral("pending"))});
    fake.limits.last()->resolve(switchedOn(true));
    EXPECT_FALSE(state.verifyingId().has_value());

    // The same domain can be checked again once the first round has ended.
    state.verify(3);
    fake.verifyDomain.last()->resolve(domainOf(3, QStringLiteral("verified")));
    EXPECT_EQ(lastToast(), QStringLiteral("Domain verified!"));
}

TEST(SitesDomainsState, AddingTrimsAndAFailedLoadShowsTheError) {
    FakeSites fake;
    SitesDomainsState state(detail(7, QStringLiteral("Al Waha")));
    fake.domains.queue({});
    fake.limits.queue(switchedOn(true));
    state.load();
    // A name of spaces only is empty after trimming, and no request is made.
    state.add(QStringLiteral("   "));
    EXPECT_TRUE(fake.domainNames.isEmpty());
    state.add(QStringLiteral(" alwaha-villas.ae "));
    EXPECT_TRUE(state.adding());
    ASSERT_EQ(fake.domainNames, QStringList{QStringLiteral("alwaha-villas.ae")});
    // A successful add starts a reload. The list was empty until now, so the face goes to loading,
    // unlike the reload after `verify` in the test above, which keeps the content on screen.
    fake.addDomain.last()->resolve(domainOf(3, QStringLiteral("pending")));
    EXPECT_EQ(lastToast(), QStringLiteral("Domain added — follow the DNS steps below"));
    EXPECT_EQ(state.addedCount(), 1);
    EXPECT_EQ(state.face(), SitesDomainsState::Face::loading) << "no domain was shown yet";
    // One failed call of the pair is enough for the error face, even though the limits arrive.
    fake.domains.last()->fail(refusal(QStringLiteral("Down")));
    fake.limits.last()->resolve(switchedOn(true));
    EXPECT_EQ(state.face(), SitesDomainsState::Face::failed);
    EXPECT_FALSE(state.adding());
}

TEST(SitesDomainsPage, WithoutTheSwitchOnlyThePathAndTheComingSoonCardShow) {
    FakeSites fake;
    // A domain is there on purpose: its card must be missing because the switch is off and not
    // because the list is empty.
    fake.domains.queue({domainOf(3, QStringLiteral("pending"))});
    fake.limits.queue(switchedOn(false));
    // The test never calls a load, so the answers have to be queued before the screen is built.
    SitesDomainsScreen screen(detail(7, QStringLiteral("Al Waha")));
    // The screen itself is never shown, so `isVisible()` would be false for all its children;
    // `isVisibleTo` asks whether the widget would show together with the screen.
    EXPECT_TRUE(screen.findChild<QWidget*>(QStringLiteral("sites_domains_coming_soon"))->isVisibleTo(&screen));
    EXPECT_FALSE(screen.findChild<QWidget*>(QStringLiteral("sites_domains_add"))->isVisibleTo(&screen));
    EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("sites_domain_3")), nullptr) << "existing domains are not listed";
}

TEST(SitesDomainsPage, APendingDomainShowsItsRecordsAndAVerifiedOneTheSslNote) {
    FakeSites fake;
    ZeltoSiteDomain verified = domainOf(4, QStringLiteral("verified"));
    fake.domains.queue({domainOf(3, QStringLiteral("pending")), verified});
    fake.limits.queue(switchedOn(true));
    SitesDomainsScreen screen(detail(7, QStringLiteral("Al Waha")));
    // Gathers the text of all labels inside the named card, however deeply they are nested.
    const auto texts = [&](const char* name) {
        QStringList found;
        for (const QLabel* label : screen.findChild<QWidget*>(QString::fromLatin1(name))->findChildren<QLabel*>()) {
            found << label->text();
        }
        return found;
    };
    EXPECT_TRUE(texts("sites_domain_3").contains(QStringLiteral("ADD THESE RECORDS AT YOUR DOMAIN PROVIDER")));
    EXPECT_FALSE(texts("sites_domain_4").contains(QStringLiteral("ADD THESE RECORDS AT YOUR DOMAIN PROVIDER")));
    // `contains` on a list matches whole entries only. The note is part of a longer text, so the
    // labels are joined first and searched as one string.
    EXPECT_TRUE(texts("sites_domain_4").join(QLatin1Char(' ')).contains(QStringLiteral("we never claim SSL before that")));
    EXPECT_NE(screen.findChild<QWidget*>(QStringLiteral("sites_domain_verify_3")), nullptr);
    EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("sites_domain_verify_4"))->accessibleName(),
              QStringLiteral("Re-check DNS & SSL, alwaha-villas.ae"));
}

// "Add domain" and "Verify DNS" are filled and show their spinner (and take no press) while their request
// runs; a verified domain's "Re-check DNS & SSL" is outlined; the health chips' icons and the copy buttons.
TEST(SitesDomainsPage, TheButtonsSpinWhileTheirRequestRunsAndTheChipsCarryTheirIcons) {
    FakeSites fake;
    fake.domains.queue({domainOf(3, QStringLiteral("pending")), domainOf(4, QStringLiteral("verified"))});
    fake.limits.queue(switchedOn(true));
    SitesDomainsScreen screen(detail(7, QStringLiteral("Al Waha")));
    auto* add = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("sites_domains_add_button"));
    ASSERT_NE(add, nullptr);
    screen.findChild<GlassTextField*>()->setText(QStringLiteral("alwaha.ae"));
    // No answer is queued for adding, so the request stays open and the spinner can be checked
    // before the failure ends it.
    add->activate();
    EXPECT_TRUE(add->isBusy());
    EXPECT_FALSE(add->isUsable());
    // The failure has to free the button again, or the user could not try another name.
    fake.addDomain.last()->fail(refusal(QStringLiteral("Taken")));
    EXPECT_FALSE(add->isBusy());
    EXPECT_EQ(lastToast(), QStringLiteral("Taken"));

    auto* recheck = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("sites_domain_verify_4"));
    ASSERT_NE(recheck, nullptr);
    EXPECT_TRUE(recheck->outlineLook());
    auto* verify = screen.findChild<ZeltoLiquidButton*>(QStringLiteral("sites_domain_verify_3"));
    ASSERT_NE(verify, nullptr);
    EXPECT_FALSE(verify->outlineLook());
    verify->activate();
    // The cards are made anew: the shown button of that name.
    for (ZeltoLiquidButton* button : screen.findChildren<ZeltoLiquidButton*>(QStringLiteral("sites_domain_verify_3"))) {
        if (button != verify && button->isVisibleTo(&screen)) {
            verify = button;
        }
    }
    EXPECT_TRUE(verify->isBusy());
    EXPECT_FALSE(verify->isUsable());

    QStringList icons;
    // The pills are read from the pending domain's card only, so the verified card cannot supply
    // the expected icons.
    for (const StatusPill* pill : screen.findChild<QWidget*>(QStringLiteral("sites_domain_3"))->findChildren<StatusPill*>()) {
        icons << pill->glyph();
    }
    EXPECT_TRUE(icons.contains(QStringLiteral("dns")));
    EXPECT_TRUE(icons.contains(QStringLiteral("lock_open")));
    // The screen may hold other icon buttons, so only those named "Copy" are checked.
    for (const KivoIconButton* copy : screen.findChildren<KivoIconButton*>()) {
        if (copy->accessibleName() == QStringLiteral("Copy")) {
            EXPECT_EQ(copy->icon(), QStringLiteral("content_copy"));
        }
    }
}
