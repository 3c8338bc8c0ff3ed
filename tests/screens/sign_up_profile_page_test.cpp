// The sign-up profile form as a page: the locks of a verified e-mail, a phone verified through the code
// panel, an account type chosen and "Next" opening the documents step with the registration fields.
#include "sign_in_support.h"

#include "locale/app_language.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_up_profile_screen.h"
#include "screens/auth/sign_up_profile_state.h"
#include "store/app_store.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace sign_in_tests;

namespace {

class SignUpProfilePage : public SignInFixture {
protected:
    ~SignUpProfilePage() override { app_language::set(u"en"); }
    std::unique_ptr<QWidget> open(const SignUpHandOff& handOff, int width = 1280) {
        auto window = std::make_unique<QWidget>();
        window->resize(width, 900);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        page = new SignUpProfileScreen(
            handOff,
            [this](QWidget*, boost::json::object fields) -> QCoro::Task<void> {
                opened.push_back(std::move(fields));
                return closeForm();
            },
            window.get());
        layout->addWidget(page);
        window->show();
        QApplication::processEvents();
        return window;
    }
    template <class T>
    T* byName(const QString& name) const {
        for (T* candidate : page->findChildren<T*>()) {
            if (candidate->accessibleName() == name && candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }
    QPointer<SignUpProfileScreen> page;
    std::vector<boost::json::object> opened;
};

TEST_F(SignUpProfilePage, AVerifiedEmailNeedsThePhoneCodeBeforeNext) {
    backend.respondJson("GET", QStringLiteral("/api/type-list"), 200,
                        R"({"data":[{"id":4,"name":"Freelance agent"},{"id":5,"name":"Agency"}]})");
    backend.respondJson("GET", QStringLiteral("/api/zones"), 200, R"({"status":true,"data":{"data":[]}})");
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/start"), 200, R"({"status":true,"challenge_id":"ph-1"})");
    backend.respondJson("POST", QStringLiteral("/api/auth/otp/verify"), 200,
                        R"({"requires_profile":true,"signup_challenge_id":"signup-ph"})");
    SignUpHandOff handOff;
    handOff.signupChallengeId = QStringLiteral("signup-mail");
    handOff.verifiedEmail = QStringLiteral("sara@zelto.test");
    const auto window = open(handOff);
    ASSERT_TRUE(network_tests::pumpUntil([this] { return page->state().accountTypes().size() == 2 && !store().isLoading(); }));
    QApplication::processEvents();
    auto* email = byName<QLineEdit>(QStringLiteral("Email Address"));
    ASSERT_NE(email, nullptr);
    EXPECT_TRUE(email->isReadOnly());
    EXPECT_EQ(email->text(), QStringLiteral("sara@zelto.test"));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("sign_up_verified_contact"))->text(),
              QStringLiteral("Verified contact: sara@zelto.test"));
    QTest::keyClicks(byName<QLineEdit>(QStringLiteral("First Name")), QStringLiteral("Sara"));
    QTest::keyClicks(byName<QLineEdit>(QStringLiteral("Last Name")), QStringLiteral("Nasser"));
    QTest::keyClicks(byName<QLineEdit>(QStringLiteral("Contact Number")), QStringLiteral("501234567"));
    auto* types = byName<QComboBox>(QStringLiteral("Select Account Type"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);
    Q_EMIT types->activated(1);

    toasts::center().clear();
    page->nextButton()->button()->activate();
    QApplication::processEvents();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(toasts::center().plainToast()->message, QStringLiteral("Please verify the phone number before continuing."));

    auto* send = byName<TapControl>(QStringLiteral("Send OTP"));
    ASSERT_NE(send, nullptr);
    send->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return page->state().isPhoneOtpSent(); }));
    QApplication::processEvents();
    auto* code = byName<QLineEdit>(QStringLiteral("Enter the 6-digit OTP"));
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(code, QStringLiteral("246810"));
    auto* verify = byName<TapControl>(QStringLiteral("Verify"));
    ASSERT_NE(verify, nullptr);
    verify->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return page->state().isCurrentPhoneVerified(); }));
    QApplication::processEvents();
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("sign_up_phone_header"))->text(),
              QStringLiteral("Phone verified. You can continue signup."));

    ASSERT_TRUE(network_tests::pumpUntil([this] { return page->state().nextEnabled(); }));
    page->nextButton()->button()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !opened.empty(); }));
    const boost::json::object& fields = opened.front();
    EXPECT_EQ(text(fields, "email"), "sara@zelto.test");
    EXPECT_EQ(text(fields, "contact_number"), "+971501234567");
    EXPECT_EQ(text(fields, "providertype_id"), "5");
    EXPECT_EQ(text(fields, "otp_challenge_id"), "signup-ph");
    EXPECT_EQ(text(fields, "password").size(), 16u);
}

TEST_F(SignUpProfilePage, AVerifiedPhoneIsLockedAndArabicShowsArabic) {
    app_language::set(u"ar");
    SignUpHandOff handOff;
    handOff.signupChallengeId = QStringLiteral("signup-phone");
    handOff.verifiedPhone = QStringLiteral("+971501234567");
    handOff.verifiedCountryCode = QStringLiteral("971");
    const auto window = open(handOff, 599);
    EXPECT_FALSE(page->showsWideLayout());
    auto* phone = byName<QLineEdit>(QStringLiteral("رقم التواصل"));
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->isReadOnly());
    EXPECT_EQ(phone->text(), QStringLiteral("501234567"));
    EXPECT_EQ(page->state().phoneOtpActionLabel(), QStringLiteral("إرسال OTP"));
    EXPECT_EQ(page->nextButton()->label(), QStringLiteral("التالي"));
    EXPECT_EQ(page->accessibleName(), QStringLiteral("أكمل معلوماتك"));
}

}  // namespace

namespace {

// The keyboard's "next" runs down the form and passes over what the verified contact locked.
TEST_F(SignUpProfilePage, ReturnMovesToTheNextFieldSkippingLockedOnes) {
    struct Case {
        const char* what;
        bool email;
        bool phone;
        const char* afterLastName;  // accessible name of the field the focus lands in
    };
    const Case cases[] = {
        {"nothing locked", false, false, "Email Address"},
        {"e-mail locked", true, false, "Contact Number"},
        {"e-mail and phone locked", true, true, "Select Account Type"},
    };
    for (const Case& c : cases) {
        SignUpHandOff handOff;
        if (c.email) {
            handOff.verifiedEmail = QStringLiteral("sara@zelto.test");
        }
        if (c.phone) {
            handOff.verifiedPhone = QStringLiteral("+971501234567");
        }
        const auto window = open(handOff, 599);
        QApplication::setActiveWindow(window.get());
        auto* first = byName<QLineEdit>(QStringLiteral("First Name"));
        ASSERT_NE(first, nullptr) << c.what;
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), byName<QLineEdit>(QStringLiteral("Last Name"))) << c.what;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr) << c.what;
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QString::fromUtf8(c.afterLastName)) << c.what;
        // A locked e-mail shows the verified badge where the message icon stands.
        auto* email = page->findChild<GlassTextField*>(QStringLiteral("sign_up_profile_email"));
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->leadingIcon(), c.email ? QStringLiteral("verified") : QStringLiteral("mail_outline")) << c.what;
    }
}

}  // namespace
