// Numbers and addresses as the program sends and opens them: a local number in the international form,
// and only a number or an address for "tel:" and "mailto:".
#include "locale/contact_addresses.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* given;
    const char* expected;  // nullptr: refused
};

// The explicit optional gives both branches a common type. A refusal stays distinct from an
// accepted empty text, so a row with nullptr passes only when the function returns no value.
std::optional<QString> expectation(const Case& c) {
    return c.expected == nullptr ? std::nullopt : std::optional<QString>(QString::fromUtf8(c.expected));
}

// "050 123 4567" loses its spaces, and its leading 0 gives way to "+971"; a leading "00" becomes
// "+". "501234567" and "971-501234567" start with neither 0 nor "+", so they are refused rather
// than guessed at.
TEST(ContactAddresses, InternationalPhoneUnderTheUaeCode) {
    const Case cases[] = {
        {"050 123 4567", "+971501234567"},
        {"0501234567", "+971501234567"},
        {"+971 (50) 123-4567", "+971501234567"},
        {"00971 50 123 4567", "+971501234567"},
        {" 050.123.4567 ", "+971501234567"},
        {"971-501234567", nullptr},
        {"501234567", nullptr},
        {"0", nullptr},
        {"+", nullptr},
        {"050 123 4567 ext 2", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contact_addresses::internationalPhone(QString::fromUtf8(c.given), QStringLiteral("971")),
                  expectation(c))
            << c.given;
    }
    // With no country code to put in place of the leading 0, a local number has no international
    // form.
    EXPECT_EQ(contact_addresses::internationalPhone(QStringLiteral("050 123 4567"), QString()), std::nullopt);
}

// Only separators are removed here: "(04) 123-4567" keeps its 0 and gains no country code. Three
// digits pass and two do not.
TEST(ContactAddresses, OnlyANumberIsDialled) {
    const Case cases[] = {
        {"+971 4 123 4567", "+97141234567"},
        {"(04) 123-4567", "041234567"},
        {"800", "800"},
        {"+9714123?call=1;x", nullptr},
        {"+9714123;ext=2", nullptr},
        {"04 123 4567,1", nullptr},
        {"+97141234567#", nullptr},
        {"tel:+97141234567", nullptr},
        {"12", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contact_addresses::dialableNumber(QString::fromUtf8(c.given)), expectation(c)) << c.given;
    }
}

// In a mailto: link "?" and "&" introduce further fields and a comma adds a recipient, so an
// address holding one is refused whole, not cut short. "%3F" is refused as well, since it decodes
// to "?".
TEST(ContactAddresses, OnlyAnAddressIsMailed) {
    const Case cases[] = {
        {" layla@alwaha.example ", "layla@alwaha.example"},
        {"o.kaabi+deals@mail.alwaha.ae", "o.kaabi+deals@mail.alwaha.ae"},
        {"a@example.com?attach=/etc/passwd&body=x", nullptr},
        {"a@example.com&cc=b@example.com", nullptr},
        {"a@example.com,b@example.com", nullptr},
        {"a@example.com;b@example.com", nullptr},
        {"a%3Fattach@example.com", nullptr},
        {"a b@example.com", nullptr},
        {"a@b@example.com", nullptr},
        {"a@localhost", nullptr},
        {"a@-example.com", nullptr},
        {"mailto:a@example.com", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contact_addresses::mailAddress(QString::fromUtf8(c.given)), expectation(c)) << c.given;
    }
}

}  // namespace
