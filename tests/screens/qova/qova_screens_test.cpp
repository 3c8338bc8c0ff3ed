// The developer network's pages: the directory's state (ranking, filter resets, late answers, the count
// line and the grid) and page, the profile's two loads, the links, the application card and the hub's
// network card.
#include "locale/qstring_printer.h"
#include "networks/network_task_driver.h"
#include "networks/qova/public_qova_network.h"
#include "platform/platform_services.h"
#include "screens/qova/developers_exclusive_screen.h"
#include "screens/qova/qova_application_entry.h"
#include "screens/qova/qova_copy.h"
#include "screens/qova/qova_links.h"
#include "screens/qova/qova_network_screen.h"
#include "screens/qova/qova_network_state.h"
#include "screens/qova/qova_profile_state.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "utils/toast_rules.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "screens/exclusive/zelto_picks_screen.h"
#include "ui/controls/tap_control.h"

#include <boost/json/parse.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <map>

namespace qova_screens_tests {

using network_tests::pumpUntil;

// A directory behind a fetch function: answers by path, optionally held until released.
struct FakeDirectory {
    std::map<QString, std::string> answers;
    QStringList paths;
    std::shared_ptr<SharedOutcome<void>> gate;

    // The path is taken by value so that the coroutine frame owns it while the request is held at
    // the gate.
    static QCoro::Task<boost::json::object> fetch(FakeDirectory* self, QString path) {
        self->paths << path;
        if (self->gate) {
            // Each request waits on the gate that was in place when it started. A test can then
            // swap in another gate and release the two requests in whichever order it needs.
            const auto gate = self->gate;
            co_await SharedOutcome<void>::wait(gate);
        }
        // Looked up after the wait, so a held request gets the answer that stands when it is
        // released, not the one from when it was sent. The late-answer tests depend on this. A
        // path without an answer throws, which is how a test makes a request fail.
        const auto found = self->answers.find(path);
        if (found == self->answers.end()) {
            throw QovaFormatError("QOVA service is temporarily unavailable. Please try again.");
        }
        boost::json::object answer = boost::json::parse(found->second).as_object();
        co_return answer;
    }

    // "net" is the base path: the list is asked for under "net", a member under "net/members/d0"
    // and the projects under "net/members/d0/projects". The keys of the answers map have to match
    // these exactly.
    QovaDirectoryApi api() {
        return QovaDirectoryApi([this](QString path) { return fetch(this, std::move(path)); }, QStringLiteral("net"));
    }

    // Writes the list answer from rows of name, developer, language and video address. The ids
    // come from the position: the second row gets directoryId "d1" and zeltoId
    // "ZLT-0000000000000002". The texts go into the JSON unescaped, so a row must not contain
    // quotes or backslashes. Calling it again replaces the earlier list.
    void members(const std::vector<std::array<const char*, 4>>& rows) {
        std::string json = R"({"source":"zeltoai","data":[)";
        int index = 0;
        for (const auto& row : rows) {
            // "ZLT-", 16 hexadecimal digits and the terminator take 21 bytes, so the id fits.
            char id[24];
            std::snprintf(id, sizeof id, "ZLT-%016X", index + 1);
            json += std::string(index > 0 ? "," : "") + R"({"directoryId":"d)" + std::to_string(index) + R"(","zeltoId":")" + id +
                    R"(","name":")" + row[0] + R"(","developer":")" + row[1] + R"(","languages":[")" + row[2] +
                    R"("],"status":"qova")" + (row[3][0] != 0 ? std::string(R"(,"videoUrl":")") + row[3] + "\"" : std::string()) + "}";
            ++index;
        }
        answers[QStringLiteral("net")] = json + "]}";
    }
};

// Puts a fake platform, a hand-driven clock and an empty toast center in place for each test.
// These are reached through process-wide state, so the destructor takes the registry and the toast
// context out again before the next test runs.
class QovaScreensTest : public ::testing::Test {
protected:
    QovaScreensTest() : m_clock(clock) {
        platform_services::setRegistry(&platform.registry());
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
    }
    ~QovaScreensTest() override {
        // The destructor body runs before the members are destroyed, so the registry is already
        // unset when the fake platform goes away.
        toasts::center().clear();
        toasts::center().setToastContext(nullptr);
        platform_services::setRegistry(nullptr);
    }

    [[nodiscard]] static QString toastText() {
        const auto& toast = toasts::center().appToast();
        return toast ? toast->message : QString();
    }

    // Declared before m_clock, so it is built before the override that refers to it and destroyed
    // after it.
    ManualClock clock;
    fakes::FakePlatform platform;
    FakeDirectory directory;

private:
    ScopedClockOverride m_clock;
};

// Keeps the order of matches(), so comparing the whole list checks the ranking as well as the
// filtering.
QStringList names(const QovaNetworkState& state) {
    QStringList out;
    for (const QovaMember* member : state.matches()) {
        out << member->name;
    }
    return out;
}

// Four members are enough to show the ranking, the matching across fields and what a reload does
// to the chosen filters. The first and third share the word "Ahmad" with the fourth, and two of
// the four work for the same developer.
TEST_F(QovaScreensTest, DirectoryStateRanksFiltersAndResetsVanishedFilters) {
    directory.members({{"Ahmad Saleh", "Nakheel", "English", ""},
                       {"أحمد الهاشمي", "Emaar", "Arabic", "https://video.zelto.ae/1"},
                       {"Ahmad", "Sobha", "Russian", ""},
                       {"Noura Ahmad", "Emaar", "French", ""}});
    QovaNetworkState state(directory.api());
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.area(), QovaNetworkState::Area::grid);
    // Emaar appears twice and is counted once, which gives 3 developers for 4 managers.
    EXPECT_EQ(state.countLine(), QStringLiteral("Showing 4 of 4 managers · 3 developers"));

    state.setQuery(QStringLiteral(" ahmad "));
    // The list was sent as Ahmad Saleh, Ahmad, Noura Ahmad. The exact name moves to the front,
    // then the name that starts with the query, then the one that has it as a later word. Case and
    // outer spaces do not count.
    EXPECT_EQ(names(state), (QStringList{QStringLiteral("Ahmad"), QStringLiteral("Ahmad Saleh"), QStringLiteral("Noura Ahmad")}));
    // Typed with a hamza, found under the bare alef and the other way round.
    state.setQuery(QString::fromUtf8("احمد"));
    EXPECT_EQ(names(state), QStringList{QString::fromUtf8("أحمد الهاشمي")});
    // The words may match in different fields. Both Emaar members fit the first word, but only
    // Noura has French as well.
    state.setQuery(QStringLiteral("emaar french"));
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Noura Ahmad")});
    state.setQuery(QStringLiteral("nobody"));
    EXPECT_EQ(state.area(), QovaNetworkState::Area::noMatches);
    state.clear();
    EXPECT_FALSE(state.filtered());

    state.setDeveloper(QStringLiteral("Sobha"));
    state.setLanguage(QStringLiteral("French"));
    state.setQuery(QStringLiteral("noura"));
    // Noura fits the language and the query but works for Emaar, so the developer filter alone
    // keeps her out. That is why she appears once the filter is reset below.
    EXPECT_TRUE(state.matches().empty());
    // The reload no longer has Sobha: that filter goes back to all developers; the rest stay.
    directory.members({{"Noura Ahmad", "Emaar", "French", ""}});
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.developer(), QString());
    EXPECT_EQ(state.language(), QStringLiteral("French"));
    EXPECT_EQ(state.query(), QStringLiteral("noura"));
    EXPECT_EQ(names(state), QStringList{QStringLiteral("Noura Ahmad")});
}

// An empty directory, a failed load and a search without results are separate areas. The second
// half holds two loads at their own gates and releases the older one first, while the newer is
// still waiting.
TEST_F(QovaScreensTest, DirectoryStateEmptyFailedAndLateAnswers) {
    directory.answers[QStringLiteral("net")] = R"({"source":"zeltoai","data":[]})";
    QovaNetworkState state(directory.api());
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.area(), QovaNetworkState::Area::noMembers);
    EXPECT_EQ(state.countLine(), QStringLiteral("Showing 0 of 0 managers · 0 developers"));

    // An older load's answer is dropped once a newer load has started.
    directory.gate = std::make_shared<SharedOutcome<void>>();
    state.load();
    // Takes the first gate out and puts a new one in with a single step, so the second load waits
    // separately from the first.
    const auto firstGate = std::exchange(directory.gate, std::make_shared<SharedOutcome<void>>());
    directory.answers.erase(QStringLiteral("net"));  // the second load fails
    state.load();
    // The first load is about to read its answer, so it is given a valid list. If that answer were
    // accepted, the loading would end and "Late" would be among the members.
    directory.members({{"Late", "Emaar", "Arabic", ""}});
    firstGate->resolve({});
    QTest::qWait(1);
    EXPECT_TRUE(state.loading()) << "the first answer was dropped";
    // members() above put the list back, so it has to be removed again before the second load is
    // released; otherwise that load would succeed.
    directory.answers.erase(QStringLiteral("net"));
    std::exchange(directory.gate, nullptr)->resolve({});
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.area(), QovaNetworkState::Area::failed);
    EXPECT_TRUE(state.members().empty());
}

// The widths sit on both sides of each limit: three columns start at 1100 and two at 760. Rows are
// rounded up, so 7 cards in 3 columns need 3 rows, 6 need 2, and no cards need none.
TEST_F(QovaScreensTest, DirectoryGridColumnsAndRows) {
    const struct {
        int width, columns;
    } widths[] = {{1100, 3}, {1099, 2}, {760, 2}, {759, 1}, {320, 1}};
    for (const auto& entry : widths) {
        EXPECT_EQ(QovaNetworkState::columns(entry.width), entry.columns) << entry.width;
    }
    EXPECT_EQ(QovaNetworkState::rows(7, 3), 3);
    EXPECT_EQ(QovaNetworkState::rows(6, 3), 2);
    EXPECT_EQ(QovaNetworkState::rows(0, 2), 0);
}

// Drives the page as a user would, from the loaded cards through the search field to the opening
// of a profile. The opener is replaced so that the test sees which id would be opened.
TEST_F(QovaScreensTest, DirectoryPageShowsCardsAndOpensAProfile) {
    directory.members({{"Layla Haddad", "Emaar", "Arabic", ""}, {"Omar Saleh", "Nakheel", "English", "https://video.zelto.ae/2"}});
    QStringList opened;
    QovaNetworkScreen::setProfileOpener(
        [&opened](QWidget*, const QString& directoryId, const QovaDirectoryApi&) { opened << directoryId; });
    QovaNetworkScreen page(directory.api());
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return page.grid()->cards()->rowCount() == 2; }));
    auto* search = page.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, QStringLiteral("omar"));
    EXPECT_EQ(page.grid()->cards()->keys(), QStringList{QStringLiteral("ZLT-0000000000000002")});
    // The grid names its card by the zeltoId, while the opener receives the directoryId of the
    // same member, "d1" for the second row. The page does the translation between the two.
    Q_EMIT page.grid()->opened(QStringLiteral("ZLT-0000000000000002"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("d1")});
    // The keys are added to the text already there, so the search is now "omarzzz".
    QTest::keyClicks(search, QStringLiteral("zzz"));
    auto* message = page.findChild<QLabel*>(QStringLiteral("qova_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("No matching managers"));
    // The opener is static and its lambda refers to the local list, so it is cleared before that
    // list goes out of scope.
    QovaNetworkScreen::setProfileOpener({});
}

// The member is loaded first and its projects follow by themselves. The projects can then be
// refreshed alone, and the test overlaps such a refresh with the request already on its way.
TEST_F(QovaScreensTest, ProfileStateLoadsMemberThenProjectsAndDropsStaleProjects) {
    directory.answers[QStringLiteral("net/members/d0")] =
        R"({"source":"zeltoai","data":{"directoryId":"d0","zeltoId":"ZLT-0000000000000001","qovaId":"QOVA-7","name":"Layla","developer":"Emaar","status":"qova"}})";
    const std::string projects =
        R"({"source":"zeltoai","data":{"memberId":"d0","zeltoId":"ZLT-0000000000000001","projects":[)"
        R"({"id":"a","name":"Creek Vista","area":"Dubai Creek Harbour","zeltoId":"ZLT-0000000000000001"},)"
        R"({"id":"b","name":"Marina Heights","area":"Dubai Marina","zeltoId":"ZLT-0000000000000001"}]}})";
    QovaProfileState state(QStringLiteral("d0"), directory.api());
    directory.gate = std::make_shared<SharedOutcome<void>>();
    state.load();
    // The new gate goes in before the old one is released. The projects request starts after the
    // member's answer and has to find a gate that is still closed.
    std::exchange(directory.gate, std::make_shared<SharedOutcome<void>>())->resolve({});
    ASSERT_TRUE(pumpUntil([&] { return state.member().has_value(); }));
    EXPECT_EQ(state.numberLine(), QStringLiteral("QOVA number: QOVA-7"));
    EXPECT_EQ(state.personLine(), QStringLiteral("ZELTO person ID: ZLT-0000000000000001"));
    // The first projects request is on its way; a refresh of the projects drops its answer.
    const auto firstProjects = std::exchange(directory.gate, nullptr);
    state.loadProjects();
    ASSERT_TRUE(pumpUntil([&] { return !state.projectsLoading(); }));
    EXPECT_TRUE(state.projectsFailed()) << "no projects answer yet: the second request failed";
    EXPECT_TRUE(state.member().has_value()) << "the member stays";
    // From here the held request would succeed when released. The state still showing a failure is
    // therefore proof that its answer was not used.
    directory.answers[QStringLiteral("net/members/d0/projects")] = projects;
    firstProjects->resolve({});
    QTest::qWait(1);
    EXPECT_TRUE(state.projectsFailed()) << "the older answer is dropped";

    // A third request, with nothing overlapping it, gets the same answer and is accepted.
    state.loadProjects();
    ASSERT_TRUE(pumpUntil([&] { return !state.projectsLoading(); }));
    EXPECT_EQ(state.projects().size(), 2U);
    state.setProjectQuery(QStringLiteral("marina"));
    // "marina" fits the second project, in both its name and its area, and does not occur in the
    // first.
    ASSERT_EQ(state.shownProjects().size(), 1U);
    EXPECT_EQ(state.shownProjects().front()->id, QStringLiteral("b"));
    state.setProjectQuery(QStringLiteral("jumeirah"));
    EXPECT_TRUE(state.shownProjects().empty());
    // The heading counts the loaded projects, not the shown ones: it stays at 2 while the search
    // finds none.
    EXPECT_EQ(state.projectsHeading(), QStringLiteral("Developer projects · 2"));
}

TEST_F(QovaScreensTest, LinksOpenOnlyHttpsTelAndMail) {
    EXPECT_EQ(qova_links::whatsapp(QStringLiteral("+971 50-123 4567")).toString(), QStringLiteral("https://wa.me/971501234567"));
    // A local number gets the country code: the leading 0 is replaced by 971, which leads to the
    // same address as the international form above. Spaces, the dash and the plus sign are
    // dropped.
    EXPECT_EQ(qova_links::whatsapp(QStringLiteral("050 123 4567")).toString(), QStringLiteral("https://wa.me/971501234567"));
    EXPECT_FALSE(qova_links::open(QUrl(QStringLiteral("http://example.com/x"))));
    // A refused address does not reach the launcher; the user sees a toast instead.
    EXPECT_TRUE(platform.urlLauncher().launched().isEmpty());
    EXPECT_EQ(toastText(), QStringLiteral("Unable to open this link."));
    EXPECT_TRUE(qova_links::open(QUrl(QStringLiteral("tel:+971501234567"))));
    EXPECT_EQ(platform.urlLauncher().launched().size(), 1);

    const struct {
        const char* label;
        const char* text;
        const char* icon;
    } labels[] = {{"ZELTO profile", "Public profile", "open_in_new"}, {"Video", "Introduction", "play_arrow"},
                  {"Linkedin", "LinkedIn", "open_in_new"},           {"Youtube", "YouTube", "open_in_new"},
                  {"Tiktok", "TikTok", "open_in_new"},               {" Behance ", "Behance", "open_in_new"}};
    // Known labels get their proper spelling and icon. A label that is not known, such as "
    // Behance ", is kept with its outer spaces removed and gets the general link icon.
    for (const auto& entry : labels) {
        const auto label = qova_links::linkLabel(QString::fromUtf8(entry.label));
        EXPECT_EQ(label.text, QString::fromUtf8(entry.text)) << entry.label;
        EXPECT_EQ(label.icon, QString::fromUtf8(entry.icon)) << entry.label;
    }
    EXPECT_EQ(qova_copy::qovaCopy(QStringLiteral("Call"), true), QString::fromUtf8("اتصال"));
    // A text without a translation comes back unchanged, even when Arabic is asked for.
    EXPECT_EQ(qova_copy::qovaCopy(QStringLiteral("Not in the table"), true), QStringLiteral("Not in the table"));
}

TEST_F(QovaScreensTest, ApplicationAddressAndCard) {
    // A blank developer leaves its parameter out, and so does a missing language in the next case.
    // The developer's name is trimmed, and its inner space is written as a plus sign.
    EXPECT_EQ(qova_links::applicationUri(QStringLiteral("  "), QStringLiteral("ar")).toString(),
              QStringLiteral("https://zelto.ae/qova/apply/?language=ar"));
    EXPECT_EQ(qova_links::applicationUri(QStringLiteral(" Emaar Properties "), {}).toString(QUrl::FullyEncoded),
              QStringLiteral("https://zelto.ae/qova/apply/?developer=Emaar+Properties"));

    // Off, failing: no card and no gap.
    for (const bool fails : {false, true}) {
        QovaApplicationEntry hidden([fails]() -> QCoro::Task<bool> {
            if (fails) {
                throw std::runtime_error("offline");
            }
            co_return false;
        });
        // One short turn of the event loop gives the check time to answer before the card is
        // looked at.
        QTest::qWait(1);
        EXPECT_TRUE(hidden.isHidden());
        EXPECT_TRUE(hidden.findChildren<QWidget*>().isEmpty());
    }

    int launches = 0;
    QovaApplicationEntry card([]() -> QCoro::Task<bool> { co_return true; }, nullptr, [&launches](const QUrl& address) {
        // Built without a developer or language, the address ends at the path with no query after
        // it.
        EXPECT_TRUE(address.toString().endsWith(QLatin1String("/qova/apply/")));
        ++launches;
        return true;
    });
    ASSERT_TRUE(pumpUntil([&] { return !card.isHidden(); }));
    auto* join = card.findChild<TapControl*>(QStringLiteral("qova-application-join"));
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->accessibleName(), QStringLiteral("Join the QOVA network"));
    card.open();
    card.open();  // the double click's second press
    EXPECT_EQ(launches, 1);
    // The clock moves only when told to, so both calls above fall at the same moment and the
    // second is ignored. Moving on by exactly the guard's length is enough for the next call to
    // launch again.
    clock.advance(QovaApplicationEntry::kOpeningGuard);
    card.open();
    EXPECT_EQ(launches, 2);
}

// Without an answer the failure flag decides between waiting and retry. With an answer the
// directory source picks the card.
TEST_F(QovaScreensTest, HubNetworkCardFollowsTheDirectorySource) {
    using Card = DevelopersExclusiveScreen::NetworkCard;
    const auto choices = [](const char* source) { return PublicQovaChoices{QString::fromUtf8(source), QStringLiteral("legacy"), false}; };
    EXPECT_EQ(DevelopersExclusiveScreen::networkCardFor(std::nullopt, false), Card::pending);
    EXPECT_EQ(DevelopersExclusiveScreen::networkCardFor(std::nullopt, true), Card::retry);
    EXPECT_EQ(DevelopersExclusiveScreen::networkCardFor(choices("hidden"), false), Card::none);
    EXPECT_EQ(DevelopersExclusiveScreen::networkCardFor(choices("zeltoai"), false), Card::official);
    EXPECT_EQ(DevelopersExclusiveScreen::networkCardFor(choices("legacy"), false), Card::legacy);
}

// The hub's part cards: an open one ends in the chevron; a catalogue card waiting for its section is
// locked, its "Loading" (or "Unavailable") pill beside the title and a lock at its end, and takes no tap.
TEST_F(QovaScreensTest, HubPartCardsShowTheirLockOrChevron) {
    DevelopersExclusiveScreen hub(nullptr, true);
    // The part cards share one object name, so they are told apart by their accessible names.
    QMap<QString, TapControl*> cards;
    for (TapControl* card : hub.findChildren<TapControl*>(QStringLiteral("exclusive_part"))) {
        cards.insert(card->accessibleName(), card);
    }
    TapControl* picks = cards.value(zelto_picks::picksTitle());
    ASSERT_NE(picks, nullptr);
    EXPECT_NE(picks->findChild<QWidget*>(QStringLiteral("exclusive_part_trailing_chevron_right")), nullptr);
    EXPECT_EQ(picks->findChild<QWidget*>(QStringLiteral("exclusive_part_status")), nullptr);
    TapControl* inventory = cards.value(QStringLiteral("Exclusive inventory"));
    ASSERT_NE(inventory, nullptr);
    EXPECT_NE(inventory->findChild<QWidget*>(QStringLiteral("exclusive_part_trailing_lock")), nullptr);
    auto* status = inventory->findChild<StatusPill*>(QStringLiteral("exclusive_part_status"));
    ASSERT_NE(status, nullptr);
    // Either text is accepted because the test does not wait for the catalogue, whose section may
    // be loading or already have failed.
    EXPECT_TRUE(status->text() == QStringLiteral("Loading") || status->text() == QStringLiteral("Unavailable"));
    EXPECT_FALSE(inventory->isInteractive());
    // The reload button is not present in every state, so its icon is checked only when it is
    // there.
    if (auto* reload = hub.findChild<KivoTextButton*>(QStringLiteral("exclusive_catalog_reload"))) {
        EXPECT_EQ(reload->icon(), QStringLiteral("refresh"));
    }
}

// Until the resource-API settings are read only the header and the indicator stand; a network card
// that shows nothing (pending, hidden) keeps no place among the cards.
TEST_F(QovaScreensTest, HubWaitsForTheSettingsAndLeavesNoGapForAnEmptyNetworkCard) {
    DevelopersExclusiveScreen hub(nullptr, true);
    hub.resize(1280, 720);
    hub.show();
    auto* cards = hub.findChild<QWidget*>(QStringLiteral("exclusive_cards"));
    auto* indicator = hub.findChild<QWidget*>(QStringLiteral("exclusive_settings_loading"));
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(indicator, nullptr);
    // No events have been processed since the hub was shown, apart from what show() itself does,
    // so the settings are still being read at this point.
    EXPECT_TRUE(hub.settingsLoading());
    EXPECT_FALSE(cards->isVisible());
    EXPECT_TRUE(indicator->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return !hub.settingsLoading(); }));
    EXPECT_TRUE(cards->isVisible());
    EXPECT_FALSE(indicator->isVisible());
    auto* slot = hub.findChild<QWidget*>(QStringLiteral("exclusive_network_slot"));
    ASSERT_NE(slot, nullptr);
    const auto holdsNothing = [&hub] {
        return hub.networkCard() == DevelopersExclusiveScreen::NetworkCard::pending || hub.networkCard() == DevelopersExclusiveScreen::NetworkCard::none;
    };
    // Which card stands here depends on how far the configuration has come, so the slot is
    // compared with the current card instead of a fixed expectation.
    EXPECT_EQ(slot->isVisible(), !holdsNothing());
    // Once the configuration has answered (here it fails: the retry button stands in the slot).
    ASSERT_TRUE(pumpUntil([&] { return !holdsNothing(); }));
    EXPECT_TRUE(slot->isVisible());
}

// The header buttons belong to a hub that was opened as a page of its own. The same hub built as a
// section root leaves them out, which the second block checks.
TEST_F(QovaScreensTest, HubHeaderOpensNotificationsAndProfileOutsideASectionRoot) {
    std::vector<QString> opened;
    DevelopersExclusiveScreen::setHeaderOpeners({[&opened](QWidget*) { opened.push_back(QStringLiteral("notifications")); },
                                                 [&opened](QWidget*) { opened.push_back(QStringLiteral("profile")); }});
    {
        DevelopersExclusiveScreen hub;
        auto* notifications = hub.findChild<TapControl*>(QStringLiteral("exclusive_notifications"));
        auto* profile = hub.findChild<TapControl*>(QStringLiteral("exclusive_profile"));
        ASSERT_NE(notifications, nullptr);
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(notifications->accessibleName(), QStringLiteral("Notifications"));
        // The signals are sent by hand, so the check covers the link from each button to its
        // opener and not the mouse handling.
        Q_EMIT notifications->tapped();
        Q_EMIT profile->tapped();
        EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("notifications"), QStringLiteral("profile")}));
    }
    {
        DevelopersExclusiveScreen root(nullptr, true);
        EXPECT_EQ(root.findChild<TapControl*>(QStringLiteral("exclusive_notifications")), nullptr);
        EXPECT_EQ(root.findChild<TapControl*>(QStringLiteral("exclusive_profile")), nullptr);
    }
    // The openers are static and refer to the local list, so they are emptied before it is
    // destroyed.
    DevelopersExclusiveScreen::setHeaderOpeners({});
}

}  // namespace qova_screens_tests
