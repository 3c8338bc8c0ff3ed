// The developer contacts list: the three sources, the legacy resource read page after page up to 2,000,
// the last load started winning, the error texts, the search and the count line; a contact's page.
#include "locale/qstring_printer.h"
#include "models/qova/qova_directory.h"
#include "networks/network_task_driver.h"
#include "networks/resource_api/api_client.h"
#include "screens/qova/legacy_contacts_screen.h"
#include "ui/controls/tap_control.h"

#include <boost/json/parse.hpp>

#include <QLabel>

#include <gtest/gtest.h>

namespace qova_contacts_tests {

using network_tests::pumpUntil;

// Stands in for the network behind QovaContactsState and QovaContactsScreen. Its fields are read
// when a request runs, not when source() is called, so a test can change the directory, the total
// or a failure flag between two loads of the same state. The functions handed out keep a pointer
// to this object, so it has to outlive the state or page built on them; the tests declare it first
// for that reason.
struct FakeContacts {
    QString directory = QStringLiteral("legacy");
    int total = 140;
    std::vector<int> pages;
    bool failChoices = false;
    bool failPage = false;
    // While this is set, choices() waits on it before answering, which lets a test hold one load
    // open and start another. Null means the answer comes without waiting.
    std::shared_ptr<SharedOutcome<void>> gate;

    QovaContactsSource source() {
        QovaContactsSource out;
        out.choices = [this] { return choices(this); };
        out.members = [] { return members(); };
        out.page = [this](int number, int limit) { return pageOf(this, number, limit); };
        return out;
    }
    // The coroutines are static and take the object as a parameter because parameters are copied
    // into the coroutine frame, while the captures of a lambda live only as long as the lambda
    // itself.
    static QCoro::Task<PublicQovaChoices> choices(FakeContacts* self) {
        if (self->gate) {
            // The local copy keeps the gate alive across the wait, even after the test has taken
            // it out of the field.
            const auto gate = self->gate;
            co_await SharedOutcome<void>::wait(gate);
        }
        if (self->failChoices) {
            throw QovaFormatError("Invalid public QOVA choices");
        }
        co_return PublicQovaChoices{self->directory, QStringLiteral("legacy"), false};
    }
    static QCoro::Task<std::vector<boost::json::object>> members() {
        co_return std::vector<boost::json::object>{boost::json::object{{"id", "zeltoai:1"}, {"name", "Official One"}}};
    }
    // Serves one page of made-up rows, numbered from 1. With a total of 140 and a limit of 100,
    // page 1 covers indexes 0 to 99 and page 2 covers 100 to 139, so the second page comes back
    // short with 40 rows. A page past the total is empty.
    static QCoro::Task<std::vector<boost::json::object>> pageOf(FakeContacts* self, int page, int limit) {
        // Recorded before the failure check, so a refused request is listed too.
        self->pages.push_back(page);
        if (self->failPage) {
            throw ApiException(QStringLiteral("The resource API refused the key."));
        }
        std::vector<boost::json::object> rows;
        for (int index = (page - 1) * limit; index < std::min(self->total, page * limit); ++index) {
            // Counting from 100000 keeps the names at six digits in these tests, so no name is the
            // start of another and a search for one full name finds exactly one contact.
            rows.push_back(boost::json::object{{"name", "Contact " + std::to_string(100000 + index)}, {"languages", "Arabic"}});
        }
        co_return rows;
    }
};

// Two sizes show both ways the reading ends. With 140 contacts it stops after the short second
// page; with 5,000 it stops at the cap, 20 pages of 100 rows making 2,000 contacts, although more
// rows remain.
TEST(QovaContactsList, ReadsTheLegacyResourcePageAfterPageUpTo2000) {
    FakeContacts fake;
    QovaContactsState state(fake.source());
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(fake.pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.contacts().size(), 140U);
    EXPECT_EQ(state.sourceLine(), QStringLiteral("QOVA developer contacts"));

    fake.total = 5000;
    // Cleared so that the count below covers the second load alone.
    fake.pages.clear();
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(fake.pages.size(), 20U);
    EXPECT_EQ(state.contacts().size(), 2000U);
    // The spaces around the query are ignored. Index 1 carries the number 100001, so one contact
    // of the 2,000 is left, and the count line keeps its plural for it.
    state.setQuery(QStringLiteral("  Contact 100001 "));
    EXPECT_EQ(state.countLine(), QStringLiteral("1 contacts"));
}

// One state goes through several loads in a row, so each expectation also depends on what the load
// before it left behind. That is how the failures can be seen to keep the earlier source.
TEST(QovaContactsList, SourcesErrorsAndTheLastLoadStarted) {
    FakeContacts fake;
    fake.directory = QStringLiteral("zeltoai");
    QovaContactsState state(fake.source());
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    ASSERT_EQ(state.contacts().size(), 1U);
    EXPECT_EQ(state.contacts().front().name, QStringLiteral("Official One"));
    // The official directory is answered by members(), so the paged legacy resource is not
    // touched.
    EXPECT_TRUE(fake.pages.empty());

    fake.directory = QStringLiteral("hidden");
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_TRUE(state.contacts().empty());
    EXPECT_EQ(state.sourceLine(), QStringLiteral("QOVA contacts are hidden"));

    // Failures keep the contacts and the source; the message by its kind.
    fake.directory = QStringLiteral("legacy");
    // The choices now say legacy, but the page request throws. The source therefore stays at
    // "hidden" from the load before, and the API's own message is shown as it is.
    fake.failPage = true;
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.error(), QStringLiteral("The resource API refused the key."));
    EXPECT_EQ(state.source(), QStringLiteral("hidden"));
    // failPage is still set, but the choices are asked first and their failure ends the load. The
    // text of this format error is not shown; the general message takes its place.
    fake.failChoices = true;
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    EXPECT_EQ(state.error(), QStringLiteral("QOVA service is temporarily unavailable. Please try again."));

    // Two loads overlap: the first one's answer arrives last and is dropped.
    fake.failChoices = false;
    fake.failPage = false;
    fake.directory = QStringLiteral("zeltoai");
    fake.gate = std::make_shared<SharedOutcome<void>>();
    state.load();
    const auto first = std::exchange(fake.gate, nullptr);
    fake.directory = QStringLiteral("hidden");
    state.load();
    ASSERT_TRUE(pumpUntil([&] { return !state.loading(); }));
    first->resolve({});
    QTest::qWait(1);
    EXPECT_EQ(state.source(), QStringLiteral("hidden"));
    EXPECT_TRUE(state.contacts().empty());
}

// Collects the texts of the labels at any depth under the root, which must not be null. Callers
// test with contains(), so the layout order of the labels does not matter.
QStringList labelTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        out.append(label->text());
    }
    return out;
}

// Builds the detail page straight from parsed JSON, with no loading involved. The first profile
// mixes blank, missing and wrongly typed values to show what each section falls back to; the
// second has a mobile number and nothing else.
TEST(QovaContactDetail, ActionsPillsSectionsAndLinks) {
    const QovaContactProfile profile = QovaContactProfile::fromJson(boost::json::parse(
        R"({"name":"Layla Haddad","mobile":"","phone":"+971 4 555 0101","isActive":"true","role":"Lead",)"
        R"("instagram":"instagram.com/layla","languages":"Arabic",)"
        R"("links":[{"label":"Brochure","storageId":"st-9"},{"label":"Site","url":"www.example.ae"}]})").as_object());
    const QovaContactDetailScreen page(profile);
    // No e-mail: its action is off; the phone stands in for the empty mobile and for WhatsApp.
    const auto action = [&page](const char* id) {
        // Each action is found by its object name, the common prefix followed by the id, so a
        // renamed action fails the null check below rather than the enabled check.
        return page.findChild<QWidget*>(QStringLiteral("qova_contact_action_") + QLatin1String(id));
    };
    for (const auto& [id, enabled] : {std::pair{"call", true}, std::pair{"whatsapp", true}, std::pair{"email", false},
                                      std::pair{"instagram", true}, std::pair{"link", true}}) {
        ASSERT_NE(action(id), nullptr) << id;
        EXPECT_EQ(action(id)->isEnabled(), enabled) << id;
    }
    const QStringList card = labelTexts(page.findChild<QWidget*>(QStringLiteral("qova_contact_card")));
    EXPECT_TRUE(card.contains(QStringLiteral("Inactive"))) << "a text \"true\" is not active";
    EXPECT_TRUE(card.contains(QStringLiteral("Lead")));
    // A blank mobile and a blank e-mail leave the contact section without lines.
    const QStringList contact = labelTexts(page.findChild<QWidget*>(QStringLiteral("qova_contact_contact")));
    EXPECT_FALSE(contact.contains(QStringLiteral("Mobile")));
    EXPECT_FALSE(contact.contains(QStringLiteral("Email")));
    // Instagram first, then the links: one with only a storage id shows it and opens nothing.
    const QList<TapControl*> rows = page.findChild<QWidget*>(QStringLiteral("qova_contact_links"))->findChildren<TapControl*>();
    // One row for Instagram and one for each of the two links; the link without an address still
    // gets its row.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->accessibleName(), QStringLiteral("Instagram"));
    EXPECT_EQ(rows[1]->accessibleDescription(), QStringLiteral("st-9"));
    EXPECT_FALSE(rows[1]->isInteractive());
    // An address without a scheme is shown as written and can still be tapped.
    EXPECT_EQ(rows[2]->accessibleDescription(), QStringLiteral("www.example.ae"));
    EXPECT_TRUE(rows[2]->isInteractive());

    // Without links the section shows a sentence instead of rows, and without a name the avatar is
    // still there at its full width.
    const QovaContactDetailScreen bare(QovaContactProfile::fromJson(boost::json::parse(R"({"mobile":"0501234567"})").as_object()));
    EXPECT_TRUE(labelTexts(bare.findChild<QWidget*>(QStringLiteral("qova_contact_links"))).contains(QStringLiteral("No profile links available.")));
    EXPECT_TRUE(labelTexts(bare.findChild<QWidget*>(QStringLiteral("qova_contact_contact"))).contains(QStringLiteral("0501234567")));
    EXPECT_EQ(bare.findChild<QWidget*>(QStringLiteral("qova_contact_avatar"))->width(), 104);
}

// With nothing to show, the message card: its person-off mark in orange (at 3:1 on its tile) and the text.
TEST(QovaContactsPage, AHiddenDirectoryShowsTheEmptyCardWithItsOrangeMark) {
    FakeContacts fake;
    fake.directory = QStringLiteral("hidden");
    QovaContactsScreen page(fake.source());
    // The count line is the sign that the load has finished, since the page's state is not reached
    // from here.
    ASSERT_TRUE(pumpUntil([&] {
        return page.findChild<QLabel*>(QStringLiteral("qova_contacts_count"))->text() ==
               QStringLiteral("0 contacts");
    }));
    auto* message = page.findChild<QLabel*>(QStringLiteral("qova_contacts_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("No QOVA contacts found."));
    const QList<SoftIconTile*> tiles = page.findChildren<SoftIconTile*>();
    // One tile belongs to the search field and one to the message card. A third tile anywhere on
    // the page would break the comparison that follows.
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_NE(tiles[0]->orange(), tiles[1]->orange())
        << "the search-person mark in the text colour, the message's in orange";
    for (SoftIconTile* tile : tiles) {
        // Decides which tile should be orange by its place: it is the one whose parent also
        // contains the message. This holds whatever order findChildren() returns them in.
        EXPECT_EQ(tile->orange(), tile->parentWidget()->isAncestorOf(message));
    }
}

}  // namespace qova_contacts_tests
