// What the development request log may show: secrets hidden, e-mail addresses and phone numbers masked.
#include "networks/request_log.h"

#include <QUrl>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// The match works on words inside the key, not on the whole key. "token" counts at the start of
// TokenExpiry and at the end of refreshToken, and "key" counts after an underscore, a hyphen or a
// capital letter, as in mapsKey. APIKEY has no such boundary and must still be recognised.
TEST(RequestLog, SecretKeysAreRecognisedInAnyCase) {
    const char* secret[] = {"token",
                            "api_token",
                            "fcm_token",
                            "TokenExpiry",
                            "refreshToken",
                            "password",
                            "Password_Confirmation",
                            "new_passwd",
                            "client_secret",
                            "SecretAnswer",
                            "api_key",
                            "GOOGLE_MAPS_KEY",
                            "x-api-key",
                            "X-API-Key",
                            "mapsKey",
                            "apiKey",
                            "APIKEY",
                            "Authorization",
                            "cookie"};
    for (const char* key : secret) {
        EXPECT_TRUE(request_log::isSecretKey(QString::fromLatin1(key))) << key;
    }
    // Near misses that must stay readable: "key" alone names nothing secret, and "monkey" and
    // "keyboard_layout" merely contain the letters.
    const char* plain[] = {"email",           "name",          "key", "keys", "monkey",
                           "keyboard_layout", "language-code", "id"};
    for (const char* key : plain) {
        EXPECT_FALSE(request_log::isSecretKey(QString::fromLatin1(key))) << key;
    }
}

// Masking depends on the key and the value together. An address or a dialled number is found under
// any key, while a bare run of digits needs a phone-like key.
TEST(RequestLog, PersonalValuesAreMasked) {
    struct Case {
        const char* key;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"email", "agent@zelto.test", "a***@zelto.test"},
        {"note", "write to sara.k+deals@mail.example.ae, or to bo@x.io.",
         "write to s***@mail.example.ae, or to b***@x.io."},
        {"note", "a@b@c.com", "a@b***@c.com"},
        {"note", "@handle, user@localhost, x@.com", "@handle, user@localhost, x@.com"},
        {"mobile", "+971501234567", "+97150***67"},
        {"anything", "+971 50 123 4567", "+97150***67"},
        {"anything", "00971501234567", "00971***67"},
        {"anything", "050-123-4567", "050***67"},
        {"contact_phone", "501234567", "501***67"},
        {"phone", "1234567", "***"},
        // Digit strings that are not dialled numbers stay: ids, compact dates, decimals, short codes.
        {"reference", "20240301", "20240301"},
        {"id", "1712345678", "1712345678"},
        {"price", "0.12345678", "0.12345678"},
        {"phone_code", "+971", "+971"},
        {"password", "hunter2", "***"},
        {"Api_Key", "k-123", "***"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(request_log::redactedValueForLog(QString::fromLatin1(c.key), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown))
            << c.key << ": " << c.value;
    }
}

TEST(RequestLog, BodiesAreRedactedAtAnyDepth) {
    // The phones array mixes a string with a JSON number, and both take the mask because the
    // array's key applies to its elements. The value of payment_secret is an object, which has to
    // vanish whole, inner key names included.
    const boost::json::value body = boost::json::parse(R"({
        "user": {"email": "agent@zelto.test", "phones": ["+971501234567", 971509876543], "name": "Sara"},
        "config": [{"maps_api_key": "AIza-secret", "settings": {"payment_secret": {"nested": 1}}}],
        "session": {"AccessToken": "abc", "password_hint": "dog"},
        "listing": {"id": 20240301, "price": 250000.0, "active": true}
    })");
    const QString shown = request_log::redactedBodyForLog(body);
    // These are fragments instead of whole values, so a mask that leaves too much showing fails
    // too. "nested" is a key inside the secret object.
    for (const char* hidden : {"agent@", "501234567", "509876543", "AIza", "nested", "abc", "dog"}) {
        EXPECT_FALSE(shown.contains(QString::fromLatin1(hidden))) << hidden << " in " << shown.toStdString();
    }
    // The other half of the rule: masked forms and ordinary values stay readable. The price must
    // appear as 250000.0, not in exponent form.
    for (const char* kept :
         {"a***@zelto.test", "+97150***67", "97150***43", "Sara", "20240301", "250000.0", "true"}) {
        EXPECT_TRUE(shown.contains(QString::fromLatin1(kept))) << kept << " not in " << shown.toStdString();
    }
}

// "code" is secret only as the whole key, in any case, or joined to "otp"; country_code and
// status_code stay readable. Keys ending in challenge_id are hidden whatever comes before.
TEST(RequestLog, CodesChallengesAccountNumbersAndCardDigitsAreHidden) {
    struct Case {
        const char* key;
        const char* value;
        const char* shown;
    };
    // A key that names an account hides the value entirely, whereas under a neutral key the
    // value's own shape decides. Sixteen card digits, grouped by spaces or hyphens, shrink to the
    // last four, so "4111-1111-1111-1234" becomes "***1234" with the full stop kept. An account
    // number under "reference" keeps its two letters and last four digits. The ten digits under
    // "id" are too short for a card and stay.
    const Case cases[] = {
        {"code", "246810", "***"},
        {"Code", "246810", "***"},
        {"otp", "246810", "***"},
        {"otp_code", "246810", "***"},
        {"challenge_id", "otp-7-123456", "***"},
        {"signup_challenge_id", "signup-otp-7", "***"},
        {"account_no", "AE070331234567890123456", "***"},
        {"iban", "AE07 0331 2345 6789 0123 456", "***"},
        {"note", "card 4111 1111 1111 1111 expires", "card ***1111 expires"},
        {"note", "pay to 4111-1111-1111-1234.", "pay to ***1234."},
        {"reference", "AE070331234567890123456", "AE***3456"},
        // Shorter runs and other keys stay.
        {"country_code", "971", "971"},
        {"status_code", "200", "200"},
        {"id", "1712345678", "1712345678"},
        {"reference", "TX-9100", "TX-9100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(request_log::redactedValueForLog(QString::fromLatin1(c.key), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown))
            << c.key << ": " << c.value;
    }
    // In a body, a form and an address alike.
    const boost::json::value body = boost::json::parse(
        R"({"challenge_id":"ch-9","code":"246810","to":"a@b.example","card":4111111111111111,"bank":{"account_no":"AE07"}})");
    // The card is a JSON number here, not a string. Its last four digits may be shown, so the
    // check looks for twelve digits in a row. The account number sits one object deeper.
    const QString shown = request_log::redactedBodyForLog(body);
    for (const char* hidden : {"ch-9", "246810", "AE07", "411111111111"}) {
        EXPECT_FALSE(shown.contains(QString::fromLatin1(hidden))) << hidden << " in " << shown.toStdString();
    }
    // Query parameters follow the same key rules as body fields. The ordinary page parameter must
    // survive, which shows that the query is not simply dropped.
    const QString url = request_log::redactedUrlForLog(
        QUrl(QStringLiteral("https://api.example.com/api/verify?otp=246810&iban=AE070331234567890123456&page=2")));
    EXPECT_FALSE(url.contains(QStringLiteral("246810")));
    EXPECT_FALSE(url.contains(QStringLiteral("0331234567")));
    EXPECT_TRUE(url.contains(QStringLiteral("page=2")));
}

// The scheme word before a credential stays, so the log still tells which kind of authorization
// was sent, while the credential becomes "***". The language-code header contains "code" but keeps
// its value.
TEST(RequestLog, HeadersAndAddressesHideTheirSecrets) {
    HeaderMap headers;
    headers.insert(QStringLiteral("Authorization"), QStringLiteral("Bearer secret-token"));
    headers.insert(QStringLiteral("X-API-Key"), QStringLiteral("resource-key"));
    headers.insert(QStringLiteral("language-code"), QStringLiteral("ar"));
    const QString shownHeaders = request_log::redactedHeadersForLog(headers);
    EXPECT_FALSE(shownHeaders.contains(QStringLiteral("secret-token")));
    EXPECT_FALSE(shownHeaders.contains(QStringLiteral("resource-key")));
    EXPECT_TRUE(shownHeaders.contains(QStringLiteral("Bearer ***")));
    EXPECT_TRUE(shownHeaders.contains(QStringLiteral("\"ar\"")));

    // The address and phone number arrive percent-encoded: %2B971501234567 stands for
    // +971501234567. Masking has to recognise them in that form too, so the digits 501234567 must
    // not show.
    const QString shownUrl = request_log::redactedUrlForLog(QUrl(QStringLiteral(
        "https://api.example.com/v1/leads?email=a%40b.com&map_key=k1&page=2&phone=%2B971501234567")));
    EXPECT_FALSE(shownUrl.contains(QStringLiteral("k1")));
    EXPECT_FALSE(shownUrl.contains(QStringLiteral("a@b.com")));
    EXPECT_FALSE(shownUrl.contains(QStringLiteral("501234567")));
    EXPECT_TRUE(shownUrl.contains(QStringLiteral("page=2")));
}

}  // namespace
