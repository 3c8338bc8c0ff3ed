// The clients page's rules: search and the starred filter and order, the avatar letter, the star's
// toast, and the client editor's presets and save.
#include "screens/crm/clients/clients_state.h"

#include "screens/crm/dashboard/dashboard_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;

// Checks the rules behind the clients page on plain values, with no window and no requests.
// Records are built by hand with client(), passed to the client_list functions or to a
// ClientEditorState, and the results compared directly. The editor form is filled through its
// public fields, and build() then gives either a toast explaining the refusal or a finished
// client. The time is handed to build() by the test, which keeps the creation date predictable.
Client client(const char* id, const char* name, const char* phone, const char* type, bool starred = false) {
    Client record = saved(Client{}, id);
    record.name = QString::fromUtf8(name);
    record.phone = QString::fromLatin1(phone);
    record.email = QString::fromLatin1(id) + QStringLiteral("@mail.ae");
    record.type = QString::fromLatin1(type);
    record.starred = starred;
    return record;
}

// Keeps the order of the input, so the comparisons below cover sorting as well as filtering.
QStringList ids(const std::vector<Client>& clients) {
    QStringList out;
    for (const Client& each : clients) {
        out.append(each.id);
    }
    return out;
}

class ClientRules : public DashboardFixture {};

TEST_F(ClientRules, SearchAndStarFilterWithStarredFirst) {
    const std::vector<Client> clients{client("a", "Sara Khan", "0501111", "end-user"),
                                      client("b", "Omar", "0552222", "buyer", true),
                                      client("c", "Huda", "0503333", "end-user", true),
                                      client("d", "Ali", "0504444", "seller")};
    // Each case holds a query, the starred-only switch and the ids expected. With no query the
    // starred b and c lead, each group keeping its input order: b, c, a, d. "  END-USER " is
    // trimmed and matched without regard to case, giving a and c, with the starred c first. "sara"
    // with the switch on finds nothing, because a matches but has no star.
    const std::vector<std::tuple<QString, bool, QStringList>> cases{
        {"", false, {"b", "c", "a", "d"}},
        {"  END-USER ", false, {"c", "a"}},
        {"2222", false, {"b"}},
        {"d@mail", false, {"d"}},
        {"buyer", false, {"b"}},
        {"", true, {"b", "c"}},
        {"sara", true, {}},
    };
    for (const auto& [query, starredOnly, expected] : cases) {
        EXPECT_EQ(ids(client_list::visible(clients, query, starredOnly)), expected) << query.toStdString();
    }
}

TEST_F(ClientRules, AvatarAndStarTexts) {
    // Leading spaces are skipped and the letter is made a capital: "  sara" gives "S".
    EXPECT_EQ(client_list::avatarLetter(client("a", "  sara", "", "")), "S");
    EXPECT_EQ(client_list::avatarLetter(client("a", "   ", "", "")), "?");
    EXPECT_EQ(client_list::avatarLetter(client("a", "", "", "")), "?");
    EXPECT_EQ(client_list::avatarLetter(client("a", "عمر", "", "")), "ع");
    // The toast is worded from the client as it was before the press, so a starred one yields
    // "Unstarred".
    EXPECT_EQ(client_list::starToast(client("a", "x", "", "", true)), "Unstarred");
    EXPECT_EQ(client_list::starToast(client("a", "x", "", "", false)), "Starred");
}

TEST_F(ClientRules, NewClientIsCreatedNowWithTrimmedFieldsAndADefaultType) {
    ClientEditorState form(std::nullopt);
    EXPECT_EQ(form.title(), "New Client");
    EXPECT_EQ(form.type, "end-user");
    form.name = QStringLiteral("   ");
    // A name of spaces counts as missing. The refusal leaves the form usable, and the same one is
    // filled in and built again below.
    EXPECT_EQ(form.build(now()).toast, "Name is required.");
    form.name = QStringLiteral(" Huda ");
    form.phone = QStringLiteral(" 050 ");
    form.email = QStringLiteral(" h@x.ae ");
    // A blank type is not an error like a blank name; it falls back to "end-user".
    form.type = QStringLiteral("  ");
    form.notes = QStringLiteral(" VIP \n");
    form.starred = true;
    const auto outcome = form.build(now());
    ASSERT_TRUE(outcome.client.has_value());
    EXPECT_EQ(outcome.client->name, "Huda");
    EXPECT_EQ(outcome.client->phone, "050");
    EXPECT_EQ(outcome.client->email, "h@x.ae");
    EXPECT_EQ(outcome.client->type, "end-user");
    EXPECT_EQ(outcome.client->notes, "VIP");
    EXPECT_TRUE(outcome.client->starred);
    EXPECT_TRUE(outcome.client->localId);
    EXPECT_EQ(crm_home::fmtDate(outcome.client->createdAt), "2026-03-05");
}

TEST_F(ClientRules, EditingKeepsIdAndCreationDate) {
    Client existing = client("9", "Omar", "055", "buyer", true);
    // This date differs from the day now() gives, so a build that stamped the current time on an
    // existing client would be noticed.
    existing.createdAt = utc("2025-01-02T08:00:00Z");
    ClientEditorState form(existing);
    EXPECT_EQ(form.title(), "Edit Client");
    EXPECT_EQ(form.type, "buyer");
    EXPECT_TRUE(form.starred);
    // The star is the one field changed, which shows that the form's value wins over the record it
    // was opened with.
    form.starred = false;
    const auto outcome = form.build(now());
    ASSERT_TRUE(outcome.client.has_value());
    EXPECT_EQ(outcome.client->id, "9");
    EXPECT_EQ(outcome.client->createdAt, existing.createdAt);
    EXPECT_FALSE(outcome.client->starred);
}

}  // namespace
