// The client-KYC card, its client-link sheet and the home reminder: what they show for each state and
// how they refresh, with a scripted repository.
#include "kivo/controls/icon_button.h"
#include "screens/deal_case/kyc/booking_kyc_card.h"
#include "screens/deal_case/kyc/booking_kyc_home_reminder.h"
#include "screens/deal_case/kyc/booking_kyc_invitation_sheet.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroTimer>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVariantAnimation>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Builds the record through the same parser the app uses, so a key left out of the JSON takes the
// parser's own default. Text that is not valid JSON, or whose top level is not an object, throws
// and fails the test.
BookingKyc kyc(std::string_view json) {
    return BookingKyc::fromJson(boost::json::parse(json).as_object());
}

// Runs the event loop until the condition holds, because timers, coroutines and animations advance
// only while events are processed. The condition is tested before the clock, so one that already
// holds returns true at once, and false means it was still unmet after the limit.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

// Finds the first descendant with this accessible name that is not hidden inside the root. A
// hidden widget of the same name is passed over, so a non-null result also proves that the text is
// on display; the root itself is not searched.
template <class T = QWidget>
T* byName(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root)) {
            return widget;
        }
    }
    return nullptr;
}

// Answers from a queue; each answer is a record, none, or a failure. Counts the calls.
class ScriptedKyc final : public BookingKycRepository, public std::enable_shared_from_this<ScriptedKyc> {
public:
    // A set fail flag wins over any record. A default Answer, with no record and no failure,
    // stands for a reply that carries no KYC data.
    struct Answer {
        std::optional<BookingKyc> record;
        bool fail = false;
    };
    QCoro::Task<std::optional<BookingKyc>> refresh(std::int64_t /*bookingId*/) override {
        // Kept while it pauses: a card gone meanwhile (its test ended) no longer holds the repository.
        const std::shared_ptr<ScriptedKyc> self = shared_from_this();
        // Counting and taking the answer come before the first pause. A QCoro task starts running
        // when it is called, so the count is already up when the call returns, and overlapping
        // calls would each get their own answer in call order.
        ++refreshes;
        // An exhausted queue answers like a reply without a record, so a test that scripts nothing
        // still gets a completed refresh and not a failure.
        Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(20));
        co_await std::move(pause);
        // The answer was chosen above, so changing the queue while a call is held does not alter
        // what that call returns. Clearing the flag lets it finish at the next check, within about
        // 5 ms.
        while (held) {
            auto more = QCoro::sleepFor(std::chrono::milliseconds(5));
            co_await std::move(more);
        }
        if (answer.fail) {
            throw std::runtime_error("offline");
        }
        co_return answer.record;
    }
    QCoro::Task<std::vector<BookingKycReminder>> reminders() override {
        // Kept while it pauses: a widget gone meanwhile no longer holds the repository.
        const std::shared_ptr<ScriptedKyc> self = shared_from_this();
        ++reminderCalls;
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await std::move(pause);
        // Both the failure flag and the list are read after the pause, unlike in refresh(), where
        // the answer is fixed at the start. A test should therefore leave them alone until the
        // call has finished.
        if (failReminders) {
            throw std::runtime_error("offline");
        }
        std::vector<BookingKycReminder> answer = nextReminders;
        co_return answer;
    }
    QCoro::Task<BookingKycInvitation> createInvitation(std::int64_t, QString email, QString requestId,
                                                       QString role) override {
        const std::shared_ptr<ScriptedKyc> self = shared_from_this();
        // Recorded before the outcome is known, so failed attempts are listed too and a test can
        // compare the request ids of a failure and its retry.
        sent.push_back({email, requestId, role});
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await std::move(pause);
        // With no invitation scripted, the call fails as if the reply could not be read.
        if (!invitation) {
            throw BookingKycFormatError();
        }
        BookingKycInvitation answer = *invitation;
        co_return answer;
    }

    std::deque<Answer> answers;
    bool held = false;  // a refresh waits for its answer while set
    int refreshes = 0;
    int reminderCalls = 0;
    bool failReminders = false;
    std::vector<BookingKycReminder> nextReminders;
    std::optional<BookingKycInvitation> invitation;
    struct Sent {
        QString email, requestId, role;
    };
    std::vector<Sent> sent;
};

// The title is derived from the id, so reminder(7) is "Project 7". The default empty record
// describes a client who still has to act, which keeps the reminder in the list.
BookingKycReminder reminder(std::int64_t id, std::string_view json = R"({})") {
    return {id, QStringLiteral("Project %1").arg(id), kyc(json)};
}

}  // namespace

TEST(BookingKycCardTexts, TitleSubtitleStepsAndActions) {
    struct Case {
        const char* json;
        const char* title;
        const char* subtitle;
        const char* button;  // empty: no action row
    };
    // Rows with two cases fix which status wins whatever the order: rejected then revoked reads
    // "Approval withdrawn", expired then rejected reads "Compliance rejected". The row with status
    // "approved" and statusCode "CHANGES_REQUESTED" shows that the code outweighs the status. The
    // first two rows differ in the gate alone, which changes the subtitle but not the title.
    const Case cases[] = {
        {R"({"ready": true, "available": true, "customer_received": true, "gate": "payout"})", "KYC approved",
         "KYC approved. You can request payment.", ""},
        {R"({"ready": true, "available": true, "customer_received": true})", "KYC approved",
         "Compliance approved. You can continue with this deal.", ""},
        {R"({"sync_state": "registration_pending", "available": true})", "Connecting client KYC",
         "Your deal is saved. KYC is connecting; refresh to retry.", "Send client KYC"},
        {R"({"registered": true, "available": true, "cases": [{"role": "buyer", "status": "approved",
            "statusCode": "CHANGES_REQUESTED"}]})",
         "KYC needs attention", "Complete KYC and compliance approval before SPA or transfer.", "Review client KYC"},
        {R"({"cases": [{"status": "rejected"}, {"status": "revoked"}]})", "Approval withdrawn",
         "Complete KYC and compliance approval before SPA or transfer.", "Review client KYC"},
        {R"({"cases": [{"status": "expired"}, {"status": "rejected"}]})", "Compliance rejected",
         "Complete KYC and compliance approval before SPA or transfer.", "Review client KYC"},
        {R"({"gate": "next_request"})", "Client KYC required",
         "Complete KYC and compliance approval before the next document request.", "Send client KYC"},
        {R"({"customer_received": true, "customer_action_required": false})", "KYC received",
         "Your client submitted KYC. Compliance approval is still required.", "Review client KYC"},
        {R"({"registered": true, "in_app_invitations_available": true, "invitation_roles": ["buyer"]})",
         "Client KYC required", "Complete KYC and compliance approval before SPA or transfer.", "Get customer link"},
    };
    for (const Case& c : cases) {
        const BookingKycCardState state(kyc(c.json));
        EXPECT_EQ(state.title(), QString::fromUtf8(c.title)) << c.json;
        EXPECT_EQ(state.subtitle(), QString::fromUtf8(c.subtitle)) << c.json;
        // An empty button text in the table means that the action row must be absent, so the label
        // is compared just for rows that have one.
        EXPECT_EQ(state.showsActions(), *c.button != '\0') << c.json;
        if (state.showsActions()) {
            EXPECT_EQ(state.mainButtonLabel(), QString::fromUtf8(c.button)) << c.json;
        }
    }
    // Same sync state as in the table but without "available". A connection in progress must not
    // be reported as an outage, yet the main button has to stay disabled.
    const BookingKycCardState connecting(kyc(R"({"sync_state": "registration_pending"})"));
    EXPECT_FALSE(connecting.showsUnavailableNotice());
    EXPECT_FALSE(connecting.mainButtonEnabled());
    const BookingKycCardState ready(kyc(R"({"ready": true, "available": true, "customer_received": true})"));
    for (const auto& step : ready.steps()) {
        EXPECT_TRUE(step.done) << step.label.toStdString();
    }
    const BookingKycCardState changes(
        kyc(R"({"cases": [{"role": "buyer", "status": "approved", "statusCode": "CHANGES_REQUESTED"}]})"));
    // A request for changes means the client was already reached, so the invite step stays done
    // even though the approval does not count.
    EXPECT_TRUE(changes.steps()[0].done) << "Invite client";
    EXPECT_EQ(changes.partyLines()[0].text, QStringLiteral("Changes required"));
}

TEST(BookingKycCardTexts, RequirementsAndMissing) {
    EXPECT_EQ(kyc_texts::requirementText({QStringLiteral("SCREENING_REQUIRED"), QStringLiteral("seller")}),
              (std::pair<QString, QString>{QStringLiteral("Seller"), QStringLiteral("Screening is pending.")}));
    // The code is in lower case and the role is not one of the parties, so the result is the
    // general sentence with an empty party name in place of a specific one.
    EXPECT_EQ(kyc_texts::requirementText({QStringLiteral("screening_required"), QStringLiteral("agent")}),
              (std::pair<QString, QString>{QString(), QStringLiteral("Additional compliance requirements are pending.")}));
    // When structured requirements are present they replace the plain "missing" list: one line
    // comes out, not two, and "Passport" is not shown.
    const BookingKycCardState both(
        kyc(R"({"missing": ["Passport"], "missing_requirements": [{"code": "DOCUMENTS_REQUIRED", "role": "buyer"}]})"));
    ASSERT_EQ(both.outstandingLines().size(), 1U);
    EXPECT_EQ(both.outstandingLines()[0].text, QStringLiteral("Client documents are required."));
    // Without structured requirements the "missing" entries are used as they came, and the flag
    // marks them as free text and not as one of the card's own sentences.
    const BookingKycCardState missingOnly(kyc(R"({"missing": ["Passport"]})"));
    EXPECT_TRUE(missingOnly.outstandingLines()[0].freeText);
}

TEST(BookingKycCardWidget, RefreshAdoptsOrDegradesAndDropsRepeatedTaps) {
    auto repository = std::make_shared<ScriptedKyc>();
    // The three answers are used in order: the first by the refresh the card starts by itself, the
    // second by the explicit call that gets through, the third by the last call.
    repository->answers = {{kyc(R"({"registered": true, "available": true, "customer_received": true,
                                    "customer_action_required": false})"), false},
                           {std::nullopt, false},
                           {std::nullopt, true}};
    std::vector<BookingKyc> reported;
    BookingKycCard card(5, kyc(R"({"available": true, "registered": true})"),
                        [&reported](const BookingKyc& record) { reported.push_back(record); }, repository);
    card.resize(600, 400);
    card.show();
    // Both conditions are needed: the report to the page and the end of the refreshing state are
    // separate signals, and a refresh() made while the flag is still set would be dropped.
    ASSERT_TRUE(waitFor([&] { return reported.size() == 1 && !card.state().refreshing(); }));
    EXPECT_EQ(card.state().title(), QStringLiteral("KYC received"));
    EXPECT_NE(byName(&card, QStringLiteral("KYC received")), nullptr);

    // Answer without "kyc": the notice and a degraded record for the page.
    [[maybe_unused]] auto first = card.refresh();
    // The first call has already run up to its pause, so this one arrives while a refresh is in
    // progress and must not reach the repository. The total is then 2: the automatic refresh plus
    // the first explicit one.
    [[maybe_unused]] auto second = card.refresh();
    ASSERT_TRUE(waitFor([&] { return reported.size() == 2 && !card.state().refreshing(); }));
    EXPECT_EQ(repository->refreshes, 2) << "a refresh while one runs is dropped";
    // The page is told even when no record came back, and the record it gets has both flags off,
    // so it cannot go on relying on the earlier "available": true.
    EXPECT_FALSE(reported.back().available);
    EXPECT_FALSE(reported.back().ready);
    EXPECT_NE(byName(&card,
                     QStringLiteral("KYC status is temporarily unavailable. Refresh to check; protected steps stay locked.")),
              nullptr);

    [[maybe_unused]] auto third = card.refresh();
    // A thrown error is reported to the page just like an empty answer; the exception does not
    // escape from the card.
    ASSERT_TRUE(waitFor([&] { return reported.size() == 3; }));
    EXPECT_TRUE(card.state().markedUnavailable());
}

TEST(BookingKycCardWidget, RefreshButtonRingIconFadeAndDetailsHeight) {
    auto repository = std::make_shared<ScriptedKyc>();
    repository->answers = {{kyc(R"({"ready": true, "available": true, "customer_received": true, "external_deal_id": "ZK-2"})"), false}};
    BookingKycCard card(5, kyc(R"({"available": true, "registered": true, "external_deal_id": "ZK-2"})"), {}, repository);
    card.resize(520, 300);
    // Set before the card is shown, so the first refresh cannot finish before the disabled button
    // and its ring have been checked.
    repository->held = true;
    card.show();
    // While the first refresh runs the button stays, disabled, a ring in place of its icon.
    ASSERT_TRUE(waitFor([&] { return card.state().refreshing(); }));
    auto* button = card.findChild<KivoIconButton*>(QStringLiteral("kyc_refresh"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->icon().isEmpty());
    EXPECT_NE(button->findChild<QWidget*>(QStringLiteral("kyc_refreshing")), nullptr);
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Refresh KYC status"));

    // The answer changes the title: the status icon fades over from the old one.
    repository->held = false;
    ASSERT_TRUE(waitFor([&] { return !card.state().refreshing(); }));
    EXPECT_EQ(card.state().title(), QStringLiteral("KYC approved"));
    EXPECT_NE(card.findChild<QVariantAnimation*>(QStringLiteral("kyc_icon_fade")), nullptr);
    // Looked up again so that the checks do not depend on the card keeping the same button object
    // across a refresh.
    button = card.findChild<KivoIconButton*>(QStringLiteral("kyc_refresh"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->icon(), QStringLiteral("refresh"));

    // Opening the details grows the card from its old height to the new one over 220 ms.
    const int closed = card.heightForWidth(520);
    card.toggleDetails();
    ASSERT_TRUE(card.animatedHeight().has_value());
    EXPECT_LT(card.heightForWidth(520), closed + 4) << "starts at the closed height";
    // An empty animatedHeight() marks the end of the animation; from then on heightForWidth()
    // gives the full open height.
    ASSERT_TRUE(waitFor([&] { return !card.animatedHeight().has_value(); }));
    EXPECT_GT(card.heightForWidth(520), closed + 40) << "ends at the open height";
    auto* toggle = card.findChild<KivoTextButton*>(QStringLiteral("kyc-details"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->icon(), QStringLiteral("keyboard_arrow_up"));
}

// With in-app invitations the main button creates a link and a separate portal button appears
// beside it. Without them the main button itself takes the portal icon, and a second portal button
// must not exist.
TEST(BookingKycCardWidget, MainButtonIconsByAction) {
    for (const bool inApp : {true, false}) {
        auto repository = std::make_shared<ScriptedKyc>();
        const char* json = inApp ? R"({"registered": true, "available": true, "in_app_invitations_available": true,
                                        "invitation_roles": ["buyer"]})"
                                 : R"({"registered": true, "available": true})";
        // The answer repeats the starting record, so the refresh leaves the offered action
        // unchanged.
        repository->answers = {{kyc(json), false}};
        BookingKycCard card(5, kyc(json), {}, repository);
        card.show();
        // The count rises as soon as the call starts, so it does not show that the answer has
        // arrived; the refreshing flag covers the rest.
        ASSERT_TRUE(waitFor([&] { return repository->refreshes == 1 && !card.state().refreshing(); }));
        auto* main = card.findChild<ZeltoLiquidButton*>(QStringLiteral("kyc_main_action"));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->icon(), inApp ? QStringLiteral("add_link") : QStringLiteral("open_in_new"));
        auto* portal = card.findChild<KivoIconButton*>(QStringLiteral("kyc_portal"));
        EXPECT_EQ(portal != nullptr, inApp);
        if (portal != nullptr) {
            EXPECT_EQ(portal->icon(), QStringLiteral("open_in_browser"));
        }
    }
}

TEST(BookingKycCardWidget, TimerRefreshesOnlyInFrontAndInTheForeground) {
    auto repository = std::make_shared<ScriptedKyc>();
    BookingKycCard card(5, kyc("{}"), {}, repository);
    card.show();
    ASSERT_TRUE(waitFor([&] { return repository->refreshes == 1 && !card.state().refreshing(); }));
    // Each tick is blocked by one condition alone: the first finds the card visible but the app
    // paused, the second finds the app resumed but the card hidden. Hiding before resuming
    // matters, since a resume with the card on show can itself start a refresh.
    AppLifecycle::instance().report(AppLifecycleState::paused);
    card.timerTick();
    card.hide();
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    card.timerTick();
    // Gives a refresh that was merely queued time to start, so the unchanged count is not just a
    // check made too early.
    QTest::qWait(50);
    EXPECT_EQ(repository->refreshes, 1) << "covered or in the background: no refresh";
    card.show();
    AppLifecycle::instance().report(AppLifecycleState::paused);
    AppLifecycle::instance().report(AppLifecycleState::resumed);
    ASSERT_TRUE(waitFor([&] { return repository->refreshes == 2; }));
    // The lifecycle object is shared by the whole process, so a state left here would carry over
    // into later tests.
    AppLifecycle::instance().resetForTests();
}

TEST(BookingKycCardWidget, DetailsToggleShowsPartiesAndReference) {
    auto repository = std::make_shared<ScriptedKyc>();
    // The single scripted answer is a failure, so the party and reference shown below can come
    // only from the record given to the constructor.
    repository->answers = {{std::nullopt, true}};
    BookingKycCard card(5, kyc(R"({"external_deal_id": "ZK-1", "cases": [{"role": "seller", "status": "not_invited"}]})"),
                        {}, repository);
    card.show();
    auto* toggle = card.findChild<TapControl*>(QStringLiteral("kyc-details"));
    ASSERT_NE(toggle, nullptr);
    toggle->activate();
    // The line joins the party's label with the wording for its status: role "seller" with status
    // "not_invited" becomes "Seller: Invitation required".
    ASSERT_TRUE(waitFor([&] { return byName(&card, QStringLiteral("Seller: Invitation required")) != nullptr; }));
    EXPECT_NE(byName(&card, QStringLiteral("ZK-1")), nullptr);
    EXPECT_NE(byName(&card, QStringLiteral("Hide KYC details")), nullptr);
}

TEST(BookingKycInvitation, EmailRolesRequestIdAndExpiry) {
    // The host is kept outside the state object and must match the links scripted below. It is
    // cleared at the end because the next test uses a link on a different host.
    kyc_portal::setHost(QStringLiteral("kyc.example.test"));
    // Outer spaces and capitals are accepted, while an inner space or a domain without a dot is
    // not. The last address is well formed but 255 characters long (250 plus 5), so its length
    // must rule it out.
    EXPECT_TRUE(BookingKycInvitationState::validEmail(QStringLiteral("  A.B@Mail.Co ")));
    EXPECT_FALSE(BookingKycInvitationState::validEmail(QStringLiteral("a b@mail.co")));
    EXPECT_FALSE(BookingKycInvitationState::validEmail(QStringLiteral("a@mailco")));
    EXPECT_FALSE(BookingKycInvitationState::validEmail(QString(250, QLatin1Char('a')) + QStringLiteral("@b.co")));

    auto repository = std::make_shared<ScriptedKyc>();
    QDateTime now = QDateTime::fromString(QStringLiteral("2026-01-01T00:00:00Z"), Qt::ISODate);
    int ids = 0;
    // Clock and id source are passed in. The clock reads the local variable by reference, so
    // assigning to it moves time for the state, and the ids come out as "id-1", "id-2" and so on.
    BookingKycInvitationState state(
        9, kyc(R"({"registered": true, "in_app_invitations_available": true, "invitation_roles": ["buyer", "seller"]})"),
        repository, [&now] { return now; }, [&ids] { return QStringLiteral("id-%1").arg(++ids); });
    EXPECT_EQ(state.role(), QStringLiteral("buyer"));
    state.setRole(QStringLiteral("seller"));
    state.setEmail(QStringLiteral("  Client@Mail.CO "));
    // Blocks in an event loop until the task is done, so the state can be checked on the next
    // line. Failures are read from the state's error texts.
    const auto drive = [](QCoro::Task<void> task) { QCoro::waitFor(std::move(task)); };

    // The answer carries the capitals: not the same client, so it fails and locks the request.
    repository->invitation = BookingKycInvitation{QUrl(QStringLiteral("https://kyc.example.test/kyc/abcdefghijklmnopqrstu")),
                                                  now.addDays(1), QStringLiteral("Client@Mail.CO"), QStringLiteral("seller")};
    drive(state.create({}));
    // The address is trimmed and put in lower case before it is sent, which is why an answer with
    // the typed capitals does not match.
    EXPECT_EQ(repository->sent.back().email, QStringLiteral("client@mail.co"));
    EXPECT_EQ(state.error(), QStringLiteral("Could not get the link. Retry with the same email, or use the broker portal."));
    EXPECT_TRUE(state.locked());
    state.setEmail(QStringLiteral("other@mail.co"));
    state.setRole(QStringLiteral("buyer"));
    EXPECT_EQ(state.role(), QStringLiteral("seller")) << "locked while a request id exists";
    EXPECT_EQ(state.createLabel(), QStringLiteral("Retry link"));

    repository->invitation->customerEmail = QStringLiteral("client@mail.co");
    drive(state.create({}));
    // The same id marks the retry as the same request and not a second invitation, which is why
    // email and role may not change in between.
    EXPECT_EQ(repository->sent[1].requestId, repository->sent[0].requestId) << "a retry reuses the request id";
    ASSERT_TRUE(state.invitation()) << state.error().value_or(QStringLiteral("no error")).toStdString();
    EXPECT_EQ(state.title(), QStringLiteral("Customer link ready"));
    EXPECT_TRUE(state.checkExpiry());

    // The link expires on 2 January and the clock now reads 3 January.
    now = now.addDays(2);
    // This call does more than report: on an expired link it also sets the error and releases the
    // lock, so the two checks after it depend on it having run.
    EXPECT_FALSE(state.checkExpiry());
    EXPECT_EQ(state.error(), QStringLiteral("This link expired. Get a new link before sharing."));
    EXPECT_FALSE(state.locked());
    // The scripted link is still the expired one, so the test looks at the request id that was
    // sent and not at the outcome. The id is "id-2" because the earlier retry did not draw a new
    // one.
    drive(state.create({}));
    EXPECT_EQ(repository->sent.back().requestId, QStringLiteral("id-2")) << "a fresh request id after expiry";

    // Uses the default clock and id source. The address is checked before a request id is taken,
    // so a typing mistake shows as a field error and leaves the form editable.
    BookingKycInvitationState bad(9, kyc(R"({"invitation_roles": ["seller"]})"), repository);
    EXPECT_EQ(bad.role(), QStringLiteral("seller"));
    bad.setEmail(QStringLiteral("nope"));
    drive(bad.create({}));
    EXPECT_EQ(bad.fieldError(), QStringLiteral("Enter a valid customer email."));
    EXPECT_FALSE(bad.locked()) << "nothing sent";
    kyc_portal::setHost(QString());
}

TEST(BookingKycInvitation, SheetFormThenReadyLink) {
    auto repository = std::make_shared<ScriptedKyc>();
    // Email and role must equal what the form will send, or the answer is refused as belonging to
    // another client. The expiry is counted from the real time because the sheet is given no
    // clock.
    repository->invitation = BookingKycInvitation{QUrl(QStringLiteral("https://kyc.zelto.ae/kyc/abcdefghijklmnopqrstu")),
                                                  QDateTime::currentDateTimeUtc().addDays(1),
                                                  QStringLiteral("client@mail.co"), QStringLiteral("seller")};
    BookingKycInvitationSheet sheet(4, kyc(R"({"external_deal_id": "ZK-4", "invitation_roles": ["seller"]})"), repository,
                                    nullptr);
    sheet.show();
    EXPECT_NE(byName(&sheet, QStringLiteral("Seller")), nullptr) << "one role: a label, no drop-down";
    auto* email = sheet.findChild<QLineEdit*>(QStringLiteral("kyc_email"));
    ASSERT_NE(email, nullptr);
    // A malformed address: the field itself shows why, nothing is sent.
    QTest::keyClicks(email, QStringLiteral("client"));
    QTest::keyClick(email, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        // Searched for on every poll, so the check still works if the sheet rebuilds its form to
        // show the error.
        auto* field = sheet.findChild<GlassTextField*>(QStringLiteral("kyc_email_field"));
        return field != nullptr && field->error() == QStringLiteral("Enter a valid customer email.");
    }));
    EXPECT_TRUE(repository->sent.empty());
    email = sheet.findChild<QLineEdit*>(QStringLiteral("kyc_email"));
    ASSERT_NE(email, nullptr);
    // Simulated keys add to the text already there, so the rejected "client" has to go first.
    email->clear();
    // Typed with a capital on purpose: it matches the scripted lower-case address only after the
    // form has normalised it.
    QTest::keyClicks(email, QStringLiteral("Client@mail.co"));
    auto* create = sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("kyc_create"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->icon(), QStringLiteral("link"));
    create->activate();
    ASSERT_TRUE(waitFor([&] { return byName(&sheet, QStringLiteral("Customer link ready")) != nullptr; }));
    auto* copyButton = sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("kyc_copy"));
    ASSERT_NE(copyButton, nullptr);
    EXPECT_TRUE(copyButton->outlineLook());
    EXPECT_EQ(copyButton->icon(), QStringLiteral("content_copy"));
    EXPECT_EQ(sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("kyc_share"))->icon(), QStringLiteral("share"));
    // The ready view replaces the form, so the address can no longer be edited beside a link made
    // for it.
    EXPECT_EQ(sheet.findChild<QLineEdit*>(QStringLiteral("kyc_email")), nullptr);
}

TEST(BookingKycReminder, KeepsTheDealInViewAcrossRefreshes) {
    BookingKycReminderState state;
    // Acts as a guard: the first caller gets true, and a second one is refused until endRefresh().
    ASSERT_TRUE(state.beginRefresh());
    EXPECT_FALSE(state.beginRefresh());
    state.applyAnswer({reminder(1), reminder(2), reminder(3)});
    state.endRefresh();
    state.setIndex(1);
    EXPECT_EQ(state.counterText(), QStringLiteral("2 / 3"));
    // The view follows the deal, not the position. Deal 2 was at index 1 and is now first, so the
    // index becomes 0 and the counter goes from "2 / 3" to "1 / 2".
    state.applyAnswer({reminder(2), reminder(3)});
    EXPECT_EQ(state.index(), 0);
    EXPECT_EQ(state.counterText(), QStringLiteral("1 / 2"));
    EXPECT_FALSE(state.canGoBack());
    state.setIndex(1);
    // Deal 3 was in view and is missing from this answer, so the view falls back to the first
    // page. Deal 4 is filtered out because its client has already submitted, leaving two of the
    // three.
    state.applyAnswer({reminder(1), reminder(2), reminder(4, R"({"customer_received": true})")});
    EXPECT_EQ(state.index(), 0) << "the deal in view is gone: first page";
    EXPECT_EQ(state.reminders().size(), 2U) << "a client who need not act is left out";
    state.applyFailure();
    EXPECT_FALSE(state.showsRetryPanel()) << "pages stay on screen";
    // An empty answer is a success and removes the pages. A failure after it has nothing left to
    // keep on screen, so the retry panel appears, unlike after the failure just before.
    state.applyAnswer({});
    EXPECT_FALSE(state.showsCarousel());
    state.applyFailure();
    EXPECT_TRUE(state.showsRetryPanel());
    EXPECT_EQ(BookingKycReminderState::titleOf(kyc(R"({"sync_state": "registration_pending"})")),
              QStringLiteral("Connecting client KYC"));
    EXPECT_EQ(BookingKycReminderState::hintOf(kyc(R"({"customer_received": true})")),
              QStringLiteral("Open deal to review KYC"));
}

TEST(BookingKycReminder, WidgetPagesRetryPanelAndOpening) {
    auto repository = std::make_shared<ScriptedKyc>();
    repository->nextReminders = {reminder(11), reminder(12)};
    std::vector<std::int64_t> opened;
    QWidget host;
    // The host is the parent and deletes the widget. It is declared after the list of opened ids,
    // so it goes first and the callback never outlives the list it writes to.
    auto* widget = new BookingKycHomeReminder(
        [&opened](QWidget*, std::int64_t id) { opened.push_back(id); }, repository, &host);
    host.resize(500, 300);
    host.show();
    ASSERT_TRUE(waitFor([&] { return byName(&host, QStringLiteral("1 / 2")) != nullptr; }));
    // On the first page the back control is still there; being unable to go back makes it
    // inactive, not absent.
    ASSERT_NE(byName<TapControl>(&host, QStringLiteral("Previous deal")), nullptr);
    EXPECT_FALSE(widget->state().canGoBack());
    byName<TapControl>(&host, QStringLiteral("Next deal"))->activate();
    ASSERT_TRUE(waitFor([&] { return byName(&host, QStringLiteral("2 / 2")) != nullptr; }));
    auto* pager = host.findChild<ReminderPager*>(QStringLiteral("kyc_reminder_pages"));
    ASSERT_NE(pager, nullptr);
    // The counter can change while the pages are still sliding, so the exact position is compared
    // only once the movement has ended.
    ASSERT_TRUE(waitFor([&] { return !pager->sliding(); }));
    EXPECT_EQ(pager->position(), 1.0) << "slid to the second page";
    EXPECT_FALSE(byName<TapControl>(&host, QStringLiteral("Next deal"))->isInteractive());
    EXPECT_TRUE(byName<TapControl>(&host, QStringLiteral("Previous deal"))->isInteractive());
    // Opens the deal on the page in view: 12 on the second page, not 11.
    widget->openCurrent();
    EXPECT_EQ(opened, (std::vector<std::int64_t>{12}));

    repository->nextReminders.clear();
    repository->failReminders = true;
    [[maybe_unused]] auto failing = widget->refresh();
    ASSERT_TRUE(waitFor([&] { return !widget->state().loading(); }));
    // The list was emptied as well, so pages still on show prove that a failed call leaves the
    // earlier answer untouched.
    EXPECT_NE(byName(&host, QStringLiteral("2 / 2")), nullptr) << "a failure keeps the pages";
    repository->failReminders = false;
    [[maybe_unused]] auto empty = widget->refresh();
    ASSERT_TRUE(waitFor([&] { return !widget->state().loading() && !widget->state().showsCarousel(); }));
    EXPECT_TRUE(widget->isHidden());
    repository->failReminders = true;
    [[maybe_unused]] auto failingAgain = widget->refresh();
    // The widget was hidden by the empty answer. The lookup ignores hidden widgets, so finding
    // this text also shows that the failure brought the widget back.
    ASSERT_TRUE(waitFor([&] {
        return byName(&host, QStringLiteral("Could not refresh KYC reminders. Please retry.")) != nullptr;
    }));
}
