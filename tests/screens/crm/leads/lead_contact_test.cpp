// The lead's contact links: the WhatsApp number rule, links built part by part (an address cannot add
// headers, a name cannot add parameters), and the launchers' toasts for missing values and failures.
#include "screens/crm/leads/lead_contact.h"

#include "locale/language_fixture.h"
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "utils/toast_rules.h"

#include <QCoreApplication>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks the number and link builders on plain leads, then the launchers that open those links. A
// builder returns an optional URL, empty when the lead has no usable value, and the launchers turn
// that case into a toast. The launcher tests share a fixture that puts a fake platform into the
// global registry and clears the shared toast centre, so each test sees only its own launched URLs
// and toasts.
Lead withPhone(const char* phone) {
    Lead lead;
    lead.name = QStringLiteral("Omar");
    lead.phone = QString::fromUtf8(phone);
    return lead;
}

TEST(LeadContact, DigitsOnlyKeepsDigitsAndPlus) {
    EXPECT_EQ(crm_home::digitsOnly(QStringLiteral("+971 (50) 123-4567 ext")), QStringLiteral("+971501234567"));
    EXPECT_EQ(crm_home::digitsOnly(QStringLiteral("call me")), QString());
}

// "050 123 4567" becomes 0501234567, and its first zero is replaced by 971, giving 971501234567.
// Only one zero is replaced, so 00971501234567 turns into 971 followed by 0971501234567. A number
// without a leading zero gets no prefix.
TEST(LeadContact, WhatsAppNumbersDropThePlusAndTurnOneLeadingZeroInto971) {
    const struct {
        const char* phone;
        const char* number;
    } cases[] = {
        {"050 123 4567", "971501234567"},     {"+971 50 123 4567", "971501234567"},
        {"00971501234567", "9710971501234567"}, {"0", "971"},
        {"501234567", "501234567"},           {"no digits", ""},
        {"+", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crm_home::whatsappNumber(QString::fromUtf8(c.phone)), QString::fromLatin1(c.number)) << c.phone;
    }
}

TEST(LeadContact, CallLinksKeepTheLeadingZeroOrThePlus) {
    EXPECT_EQ(crm_home::callUrl(withPhone("050 123 4567"))->toString(), QStringLiteral("tel:0501234567"));
    EXPECT_EQ(crm_home::callUrl(withPhone("+971 50 123 4567"))->toString(QUrl::FullyEncoded),
              QStringLiteral("tel:+971501234567"));
    // Text without a digit or plus leaves nothing to dial, so there is no URL at all rather than a
    // bare "tel:".
    EXPECT_FALSE(crm_home::callUrl(withPhone("none")));
}

TEST(LeadContact, WhatsAppLinkCarriesTheWholeMessageEvenWithDelimitersInTheName) {
    Lead lead = withPhone("050 123 4567");
    // Put into the link unescaped, the & would start a second parameter and the # a fragment,
    // cutting the message short.
    lead.name = QStringLiteral("Sam & Co=1+2 #1?");
    const QUrl url = *crm_home::whatsappUrl(lead);
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("wa.me"));
    EXPECT_EQ(url.path(), QStringLiteral("/971501234567"));
    const QUrlQuery query(url);
    // A single item shows that the & stayed inside the text; the empty fragment below shows the
    // same for the #.
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Hi Sam & Co=1+2 #1?, this is a quick follow-up from ZELTO AI."));
    EXPECT_TRUE(url.fragment().isEmpty());
    // Round trip through text, as the launcher hands it on.
    const QUrl again(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    EXPECT_EQ(QUrlQuery(again).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded));
}

TEST(LeadContact, MailLinksKeepQuestionMarksAndAmpersandsInsideTheAddress) {
    Lead lead;
    // The outer blanks are to be trimmed, while everything from the question mark on must remain
    // part of the address.
    lead.email = QStringLiteral("  a?cc=boss@x.com&bcc=spy@y.com  ");
    const QUrl url = *crm_home::emailUrl(lead);
    // Reading the encoded text back shows what a mail program would receive. With a bare question
    // mark the path would end at "a", and cc and bcc would become headers.
    const QUrl reread(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    EXPECT_EQ(reread.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(reread.path(QUrl::FullyDecoded), QStringLiteral("a?cc=boss@x.com&bcc=spy@y.com"));
    const QUrlQuery query(reread);
    EXPECT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("ZELTO CRM follow-up"));

    lead.email = QStringLiteral("   ");
    EXPECT_FALSE(crm_home::emailUrl(lead));
}

class LeadLaunchersTest : public EnglishFirst {
protected:
    LeadLaunchersTest() {
        // The registry belongs to the fixture's own platform member, which is already constructed
        // when this body runs.
        platform_services::setRegistry(&platform.registry());
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
    }
    // The destructor body runs before the members are destroyed, so the global pointer is reset
    // while the fake platform still exists.
    ~LeadLaunchersTest() override {
        platform_services::setRegistry(nullptr);
        toasts::center().clear();
    }
    // An empty string stands for no current toast, which is how the tests check that a launch
    // stayed silent.
    [[nodiscard]] static QString toast() {
        const auto& current = toasts::center().appToast();
        return current ? current->message : QString();
    }
    fakes::FakePlatform platform;
};

TEST_F(LeadLaunchersTest, MissingValuesToastAndOpenNothing) {
    const Lead nothing = withPhone("n/a");
    crm_home::callLead(nullptr, nothing);
    EXPECT_EQ(toast(), QStringLiteral("No phone number saved."));
    crm_home::whatsappLead(nullptr, nothing);
    EXPECT_EQ(toast(), QStringLiteral("No WhatsApp number saved."));
    Lead blank;
    blank.email = QStringLiteral("   ");
    crm_home::emailLead(nullptr, blank);
    EXPECT_EQ(toast(), QStringLiteral("No email saved."));
    // Checked after all three launchers, so it covers each of them.
    EXPECT_TRUE(platform.urlLauncher().launched().isEmpty());
}

TEST_F(LeadLaunchersTest, LaunchersOpenTheirLinksAndToastWhenNothingOpensThem) {
    QWidget context;
    Lead lead = withPhone("050 123 4567");
    lead.email = QStringLiteral("omar@example.com");
    crm_home::callLead(&context, lead);
    crm_home::whatsappLead(&context, lead);
    crm_home::emailLead(&context, lead);
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(platform.urlLauncher().launched().size(), 3);
    EXPECT_EQ(platform.urlLauncher().launched()[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(platform.urlLauncher().launched()[1].host(), QStringLiteral("wa.me"));
    EXPECT_EQ(platform.urlLauncher().launched()[2].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(toast(), QString());

    // From here the fake reports failure. The lead still has a phone and an email, so the toasts
    // come from the failed launch and not from missing values.
    platform.urlLauncher().setLaunchResult(false);
    crm_home::callLead(&context, lead);
    EXPECT_EQ(toast(), QStringLiteral("Could not open phone app."));
    crm_home::whatsappLead(&context, lead);
    EXPECT_EQ(toast(), QStringLiteral("Could not open WhatsApp."));
    crm_home::emailLead(&context, lead);
    EXPECT_EQ(toast(), QStringLiteral("Could not open email app."));
}

}  // namespace
