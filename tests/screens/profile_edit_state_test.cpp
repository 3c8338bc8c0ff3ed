// Tests for profile editing: the contact number both ways, loading the form, the location chain,
// the saved fields as they stand, the hosted photo and the save's failures, against the loopback back end.
#include "screens/auth/profile_edit_state.h"

#include "networks/account_test_support.h"
#include "support/fakes/fake_hosted_services.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ProfileContact, SplitsTheDetailsNumber) {
    // The code is nullopt when the text names none, which differs from an empty code: the caller
    // then keeps the code it has.
    struct Case {
        const char* given;
        std::optional<QString> code;
        const char* number;
    };
    // Blanks and dashes are dropped, and the code is found with or without a blank after it: both
    // spellings of the first number give 971 and 501234567. Without a plus, the leading 0 stays
    // part of the number.
    const Case cases[] = {
        {"+971 50 123 4567", QStringLiteral("971"), "501234567"},
        {"+971501234567", QStringLiteral("971"), "501234567"},
        {"  050-123 4567 ", std::nullopt, "0501234567"},  // no plus: the code stays
        {"+", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const ProfileEditState::Contact contact = ProfileEditState::splitContact(QString::fromUtf8(c.given));
        EXPECT_EQ(contact.code, c.code);
        EXPECT_EQ(contact.number, QString::fromUtf8(c.number));
    }
}

TEST(ProfileContact, FormatsTheSentNumber) {
    // The plain case: a plus, the code, one blank and the number.
    EXPECT_EQ(ProfileEditState::formatContact(QStringLiteral("501234567"), QStringLiteral("971")),
              QStringLiteral("+971 501234567"));
    // A number that already begins with the code gets only the plus; adding the code again would
    // give +971 971501234567.
    EXPECT_EQ(ProfileEditState::formatContact(QStringLiteral("971501234567"), QStringLiteral("971")),
              QStringLiteral("+971501234567"));
    // The number is trimmed, and a code that comes with its plus does not get a second one.
    EXPECT_EQ(ProfileEditState::formatContact(QStringLiteral(" 501234567 "), QStringLiteral("+44")),
              QStringLiteral("+44 501234567"));
    // Without a number the result is empty, not a lone code.
    EXPECT_EQ(ProfileEditState::formatContact(QString(), QStringLiteral("971")), QString());
}

TEST(ProfileFields, RequiredFieldsAndTheEmailPattern) {
    const QString en = QStringLiteral("en");
    // Blanks alone count as empty in a required field.
    EXPECT_EQ(ProfileEditState::fieldError(ProfileField::firstName, QStringLiteral("  "), en),
              QStringLiteral("This field is required"));
    // The designation is optional. An empty message means that the field is accepted.
    EXPECT_TRUE(ProfileEditState::fieldError(ProfileField::designation, QString(), en).isEmpty());
    EXPECT_EQ(ProfileEditState::fieldError(ProfileField::email, QStringLiteral("layla@"), en),
              QStringLiteral("Email is invalid"));
    // Blanks around the address are ignored when it is matched.
    EXPECT_TRUE(
        ProfileEditState::fieldError(ProfileField::email, QStringLiteral(" layla@alwaha.example "), en)
            .isEmpty());
    // With Arabic the message for a malformed email is the same English text, while the message
    // for a required field, checked next, is translated.
    EXPECT_EQ(ProfileEditState::fieldError(ProfileField::email, QStringLiteral("x"), QStringLiteral("ar")),
              QStringLiteral("Email is invalid"));
    EXPECT_EQ(ProfileEditState::fieldError(ProfileField::address, QString(), QStringLiteral("ar")),
              QStringLiteral("هذا الحقل مطلوب"));
}

// known_languages and why_choose_me hold JSON inside a string and need a second parse; skills is
// text that fails it. There is no designation, so the session's value has to show through.
constexpr char kDetail[] =
    R"({"data":{"id":7,"first_name":"Sara","last_name":"Haddad","username":"sara.h","email":"sara@zelto.test",)"
    R"("contact_number":"+44 20 7946 0958","address":"Marina","is_email_verified":1,)"
    R"("known_languages":"[\"Arabic\",\"English\"]","skills":"not a list",)"
    R"("why_choose_me":"{\"title\":\"Fast\",\"reason\":[\"Local\"],\"about_description\":\"Ten years\"}"}})";

class ProfileEditTest : public account_tests::AccountFixture {
protected:
    // Scripts every answer that opening the form needs, so a test replaces only the one it is
    // about.
    ProfileEditTest() {
        signIn();
        backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200, kDetail);
        // The three lists form a chain: city 3 belongs to state 2, and state 2 to country 971.
        // Country 44 has no state here.
        backend.respondJson("POST", QStringLiteral("/api/country-list"), 200,
                            R"([{"id":971,"name":"UAE"},{"id":44,"name":"UK"}])");
        backend.respondJson("POST", QStringLiteral("/api/state-list"), 200,
                            R"([{"id":2,"name":"Dubai","country_id":971}])");
        backend.respondJson("POST", QStringLiteral("/api/city-list"), 200,
                            R"([{"id":3,"name":"Marina","state_id":2}])");
        // This list gives the agent's own zones and the next one all zones on offer, so opening
        // the form selects one of two.
        backend.respondJson("GET", QStringLiteral("/api/provider-zones"), 200,
                            R"({"data":{"data":[{"id":5,"name":"JLT"}]}})");
        backend.respondJson("GET", QStringLiteral("/api/zones"), 200,
                            R"({"data":{"data":[{"id":5,"name":"JLT"},{"id":6,"name":"JVC"}]}})");
        // Requests recorded up to here, such as any made by signing in, are dropped, so a test
        // counts its own.
        backend.clearRequests();
    }
    // Both callbacks capture the fixture, which outlives the state each test keeps on its stack.
    // The kind of toast is ignored; only its text is recorded.
    ProfileEditState::Collaborators collaborators() {
        return {[this](const QString& text, ToastKind) { toasts.append(text); }, [this] { ++closed; }};
    }
    // Reads one value from the last multipart save. At least one save must have been sent, since
    // last() needs a list that is not empty.
    [[nodiscard]] QString sentField(const QString& name) const {
        const QByteArray body = backend.requestsTo("POST", u"/api/update-profile").last().body;
        // Matches a part whose headers end with the name, then the blank line before the value.
        // The photo's part has a filename after its name, so it is not found this way and has its
        // own reading below.
        const QByteArray marker = "name=\"" + name.toUtf8() + "\"\r\n\r\n";
        const qsizetype at = body.indexOf(marker);
        if (at < 0) {
            // A marker of its own tells a field that was not sent from one that was sent empty.
            return QStringLiteral("<absent>");
        }
        const qsizetype start = at + marker.size();
        // The value ends at the line break in front of the next boundary, which begins with two
        // dashes.
        return QString::fromUtf8(body.mid(start, body.indexOf("\r\n--", start) - start));
    }

    QStringList toasts;
    int closed = 0;
};

TEST_F(ProfileEditTest, OpeningFillsTheFormFromTheSessionThenTheDetailAndLoadsTheLists) {
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());
    EXPECT_EQ(state.text(ProfileField::firstName), QStringLiteral("Sara"));
    EXPECT_EQ(state.text(ProfileField::userName), QStringLiteral("sara.h"));
    EXPECT_EQ(state.text(ProfileField::designation), QStringLiteral("Broker")) << "the session's";
    EXPECT_EQ(state.phoneCode(), QStringLiteral("44"));
    // "+44 20 7946 0958" has been split: the code went to phoneCode() and the blanks are gone.
    EXPECT_EQ(state.text(ProfileField::contactNumber), QStringLiteral("2079460958"));
    EXPECT_EQ(state.languages(), (QStringList{QStringLiteral("Arabic"), QStringLiteral("English")}));
    EXPECT_TRUE(state.skills().isEmpty()) << "a text that is not a list gives none";
    // The reasons and the title both come out of the single why_choose_me text.
    EXPECT_EQ(state.reasons(), QStringList{QStringLiteral("Local")});
    EXPECT_EQ(state.text(ProfileField::whyChooseMe), QStringLiteral("Fast"));
    EXPECT_TRUE(state.emailVerified());
    EXPECT_EQ(state.countries().size(), 2U);
    EXPECT_EQ(state.states().size(), 1U);
    EXPECT_EQ(state.cities().size(), 1U);
    EXPECT_EQ(state.zones().size(), 2U);
    EXPECT_EQ(state.selectedZoneIds(), QStringList{QStringLiteral("5")});
    // The store's loading flag has to be down again after opening; the failure tests ask the same
    // of their paths.
    EXPECT_FALSE(store().isLoading());
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(ProfileEditTest, AnotherCountryClearsStateAndCityBeforeAnythingIsSaved) {
    backend.respond("POST", QStringLiteral("/api/update-profile"),
                    ScriptedResponse::json(200, R"({"message":"profile updated","data":null})"));
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());
    // Makes sure that a state was chosen to begin with; otherwise the zero expected below would
    // prove nothing.
    ASSERT_EQ(state.stateId(), 2);
    ASSERT_TRUE(run(state.pickCountry(44)).ok());
    EXPECT_EQ(state.countryId(), 44);
    EXPECT_EQ(state.stateId(), 0);
    EXPECT_EQ(state.cityId(), 0);
    // The loaded cities go along with the choice, although the back end would still answer with
    // Marina.
    EXPECT_TRUE(state.cities().empty());
    ASSERT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
    // A cleared choice is sent as 0 and not left out.
    EXPECT_EQ(sentField(QStringLiteral("country_id")), QStringLiteral("44"));
    EXPECT_EQ(sentField(QStringLiteral("state_id")), QStringLiteral("0"));
    EXPECT_EQ(sentField(QStringLiteral("city_id")), QStringLiteral("0"));
}

TEST_F(ProfileEditTest, TheSaveSendsEveryFieldAsItStandsWithoutCheckingTheForm) {
    backend.respond(
        "POST", QStringLiteral("/api/update-profile"),
        ScriptedResponse::json(
            200, R"({"message":"profile updated","data":{"id":7,"status":1,"first_name":"Sara"}})"));
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());

    state.setText(ProfileField::firstName, QStringLiteral("Sara"));
    state.setText(ProfileField::whyChooseMe, QStringLiteral("  Fast  "));
    // Zone 5 was the only one selected, so the list becomes empty and must still be sent, as [].
    state.toggleZone(5, false);
    // The same skill is added twice, once with blanks around it, and removed once. One entry is
    // left in the body, so a repeated skill is kept and a removal takes a single entry.
    state.addTo(ProfileEditState::TextList::skills, QStringLiteral("  Negotiation "));
    state.addTo(ProfileEditState::TextList::skills, QStringLiteral("Negotiation"));
    state.removeFrom(ProfileEditState::TextList::skills, QStringLiteral("Negotiation"));
    // Counted before the save, because the wait further down looks for more fetches than this.
    const auto fetchesBefore = backend.requestsTo("POST", u"/api/configurations").size();
    ASSERT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
    const RecordedRequest sent = backend.requestsTo("POST", u"/api/update-profile").last();
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer tok-7"));
    // Put together again from the code and the number, with the single blank that formatContact
    // adds.
    EXPECT_EQ(sentField(QStringLiteral("contact_number")), QStringLiteral("+44 2079460958"));
    EXPECT_EQ(sentField(QStringLiteral("service_zones")), QStringLiteral("[]")) << "an agent always sends it";
    EXPECT_EQ(sentField(QStringLiteral("skills")), QStringLiteral("[\"Negotiation\"]"));
    EXPECT_EQ(sentField(QStringLiteral("title")), QStringLiteral("Fast"));
    // Built from the first and last names; the form is given no display name here.
    EXPECT_EQ(sentField(QStringLiteral("display_name")), QStringLiteral("Sara Haddad"));
    EXPECT_EQ(sentField(QStringLiteral("service_address_id")), QStringLiteral("<absent>"));
    // A successful save closes the page once.
    EXPECT_EQ(closed, 1);
    // The answer's "profile updated" is shown with a capital first letter.
    EXPECT_EQ(toasts.last(), QStringLiteral("Profile updated"));
    // The returned account is stored, which reloads the configuration.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        // Both conditions are needed: the request is on record before its answer has been handled,
        // and only then is the fetch no longer due.
        return backend.requestsTo("POST", u"/api/configurations").size() > fetchesBefore &&
               !app_configuration::isFetchDue();
    }));
    EXPECT_FALSE(store().isLoading());
    // An empty required field still saves: the form's checks are not the save's.
    state.setText(ProfileField::firstName, QStringLiteral("  "));
    EXPECT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
    // The first name goes out with its blanks, unlike the title above, which was trimmed.
    EXPECT_EQ(sentField(QStringLiteral("first_name")), QStringLiteral("  "));
}

TEST_F(ProfileEditTest, ASaveGivesTheSignedInHostedUserTheReturnedPhoto) {
    backend.respond("POST", QStringLiteral("/api/update-profile"),
                    ScriptedResponse::json(200, R"({"message":"saved","data":{"id":7,"status":1,)"
                                                R"("profile_image":"https://cdn.zelto.test/sara.png"}})"));
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());
    // Without hosted services nothing is written.
    ASSERT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
    // The write to the hosted document can come after save() has returned, so events run for a
    // moment before the database is checked for being empty.
    QTest::qWait(20);
    EXPECT_TRUE(platform.documentDatabase().documents().empty());
    platform.initialiseHostedServices();
    // The hosted user has to be signed in before the save, as the photo goes to that user's
    // document.
    ASSERT_TRUE(run(platform.hostedAuth().signInWithCustomToken(QStringLiteral("token"))).ok());
    const auto key = std::make_pair(QStringLiteral("users"), QStringLiteral("test-uid"));
    // The document starts with a uid alone, so the photo and the time checked below can only have
    // come from the save.
    platform.documentDatabase().documents()[key] = {{QStringLiteral("uid"), QStringLiteral("test-uid")}};
    ASSERT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
    // The save's result does not wait for this write, so the test pumps events until the photo
    // appears.
    ASSERT_TRUE(network_tests::pumpUntil(
        [&] { return platform.documentDatabase().documents()[key].contains(QStringLiteral("profile_image")); }));
    const QVariantMap document = platform.documentDatabase().documents()[key];
    EXPECT_EQ(document.value(QStringLiteral("profile_image")).toString(), QStringLiteral("https://cdn.zelto.test/sara.png"));
    EXPECT_FALSE(document.value(QStringLiteral("updated_at")).toString().isEmpty());
}

TEST_F(ProfileEditTest, APhotoGoesAtMost1800OnEitherSide) {
    backend.respond("POST", QStringLiteral("/api/update-profile"),
                    ScriptedResponse::json(200, R"({"message":"saved","data":null})"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());
    // 1000 by 3000 is too tall, and 1800/3000 = 0.6 gives 600 by 1800. 2400 by 1200 is too wide,
    // and 1800/2400 = 0.75 gives 1800 by 900. 800 by 600 fits and is not enlarged.
    const struct {
        QSize picked;
        QSize sent;
    } cases[] = {{{1000, 3000}, {600, 1800}}, {{2400, 1200}, {1800, 900}}, {{800, 600}, {800, 600}}};
    for (const auto& c : cases) {
        QImage picture(c.picked, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The width in the name gives each case its own file and lets the request be matched to
        // it.
        const QString file = dir.filePath(QStringLiteral("photo_%1.png").arg(c.picked.width()));
        ASSERT_TRUE(picture.save(file));
        state.setPhoto(file);
        ASSERT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::saved);
        const QByteArray body = backend.requestsTo("POST", u"/api/update-profile").last().body;
        const qsizetype part = body.indexOf("name=\"profile_image\"");
        ASSERT_GE(part, 0);
        const QByteArray name = QByteArray("filename=\"photo_") + QByteArray::number(c.picked.width()) + ".png\"";
        EXPECT_NE(body.indexOf(name, part), -1) << "the file keeps its name";
        // The search starts at the photo's part, so it finds the end of that part's headers;
        // adding 4 skips the blank line itself.
        const qsizetype start = body.indexOf("\r\n\r\n", part) + 4;
        // Decoding the bytes that were sent measures the picture the back end receives, not the
        // one on disk.
        const QImage sent = QImage::fromData(body.mid(start, body.indexOf("\r\n--", start) - start));
        EXPECT_EQ(sent.size(), c.sent) << c.picked.width() << "x" << c.picked.height();
    }
}

TEST_F(ProfileEditTest, SaveFailuresKeepTheFormAndTheDemoAccountSendsNothing) {
    ProfileEditState state(collaborators());
    ASSERT_TRUE(run(state.open()).ok());
    // Three kinds of failure: a refusal with a message, a server error whose body is not JSON, and
    // a connection lost without an answer.
    const QList<ScriptedResponse> failures = {
        ScriptedResponse::json(422, R"({"status":false,"message":"The username has already been taken."})"),
        ScriptedResponse::text(500, "oops"),
        ScriptedResponse::dropConnection(),
    };
    for (const ScriptedResponse& failure : failures) {
        // Cleared for each round, so that exactly one toast per failure can be counted.
        toasts.clear();
        backend.respond("POST", QStringLiteral("/api/update-profile"), failure);
        EXPECT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::failed);
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_FALSE(toasts.first().isEmpty());
        EXPECT_FALSE(store().isLoading());
        // The same state goes through all three rounds, so each failure must leave the form fit
        // for the next save.
        EXPECT_EQ(state.text(ProfileField::firstName), QStringLiteral("Sara"));
    }
    EXPECT_EQ(closed, 0);

    // The failed saves are on record, so they are dropped first; after this neither the switch to
    // the demo account nor its save may send anything.
    backend.clearRequests();
    ASSERT_TRUE(run(store().setTester(true)).ok());
    EXPECT_EQ(*run(state.save()).value, ProfileEditState::SaveOutcome::demoAccount);
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(ProfileEditTest, AFailedDetailOrVerificationIsShownAndKeepsTheForm) {
    // Replaces the answer the fixture scripted, before the form is opened.
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 503, R"({"message":"down"})");
    backend.respondJson("POST", QStringLiteral("/api/user-email-verify"), 200,
                        R"({"status":false,"message":"Not verified"})");
    ProfileEditState state(collaborators());
    // Opening still succeeds when the detail fails: the failure is shown as a toast and the form
    // goes on with the session's values.
    ASSERT_TRUE(run(state.open()).ok());
    EXPECT_EQ(state.text(ProfileField::firstName), QStringLiteral("Sara")) << "the session's value stays";
    EXPECT_FALSE(toasts.isEmpty());
    EXPECT_FALSE(store().isLoading());
    // The answer has HTTP status 200 but says status false, so the email must not count as
    // verified on the HTTP status alone.
    ASSERT_TRUE(run(state.verifyEmail()).ok());
    EXPECT_FALSE(state.emailVerified());
    EXPECT_FALSE(store().isLoading());
}

}  // namespace
