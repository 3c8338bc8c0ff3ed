// The legacy contact record: fallbacks, lists, numbers, links, the active flag, initials and matching.
#include "locale/qstring_printer.h"
#include "models/qova/qova_contact_profile.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace qova_contact_profile_tests {

// Reads three main contact records, one nearly empty, one with only a phone number and one with a
// numeric mobile, and checks what the reader fills in, keeps or drops and what the getters derive
// from it. The JSON root must be an object, since as_object throws for another kind.
QovaContactProfile read(const char* json) {
    return QovaContactProfile::fromJson(boost::json::parse(json).as_object());
}

TEST(QovaContactProfileRecord, FallbacksListsNumbersAndLinks) {
    const QovaContactProfile empty = read(R"({"name":"  ","isActive":"true","languages":7})");
    EXPECT_EQ(empty.name, QStringLiteral("Unnamed Manager"));
    EXPECT_EQ(empty.title, QStringLiteral("QOVA Manager"));
    // The initials come from the name after the fallback is applied, so "Unnamed Manager" gives
    // UM.
    EXPECT_EQ(empty.initials(), QStringLiteral("UM"));
    EXPECT_FALSE(empty.active) << "a text is not the boolean true";
    EXPECT_TRUE(empty.languages.isEmpty());

    const QovaContactProfile phoneOnly =
        read(R"({"fullName":"layla","mobile":"","phone":"+971 4-555 0101","languages":"Arabic","isActive":true,)"
             R"("links":[{"storageId":"s-1"},{"title":"Site","href":"www.example.ae"},3]})");
    EXPECT_EQ(phoneOnly.name, QStringLiteral("layla"));
    EXPECT_EQ(phoneOnly.initials(), QStringLiteral("L"));
    // The empty mobile is passed over for the phone, and both getters return it with its spacing
    // untouched.
    EXPECT_EQ(phoneOnly.callNumber(), QStringLiteral("+971 4-555 0101"));
    EXPECT_EQ(phoneOnly.whatsappNumber(), QStringLiteral("+971 4-555 0101"));
    EXPECT_EQ(phoneOnly.languages, QStringList{QStringLiteral("Arabic")});
    // Three entries give two links: the number is dropped, while the entry with only a storage id
    // stays and gets a default label.
    ASSERT_EQ(phoneOnly.links.size(), 2U);
    EXPECT_EQ(phoneOnly.links[0].label, QStringLiteral("Link"));
    EXPECT_EQ(phoneOnly.links[0].storageId, QStringLiteral("s-1"));
    // The first link has no address, so the second one supplies it.
    EXPECT_EQ(phoneOnly.firstLinkUrl(), QStringLiteral("www.example.ae"));
    EXPECT_TRUE(phoneOnly.active);

    const QovaContactProfile numeric = read(R"({"name":"Omar bin Rashid Khalid","mobile":971501234567,"promo_code":"EMR5"})");
    EXPECT_EQ(numeric.callNumber(), QStringLiteral("971501234567"));
    EXPECT_EQ(numeric.initials(), QStringLiteral("OK")) << "first and last word";
    EXPECT_TRUE(numeric.matches(QStringLiteral("emr")));
    EXPECT_FALSE(numeric.matches(QStringLiteral("arabic")));
    // The name cannot contain "ar", so the match must come from a language.
    EXPECT_TRUE(read(R"({"name":"A","languages":["English","Arabic"]})").matches(QStringLiteral("ar")));
}

}  // namespace qova_contact_profile_tests
