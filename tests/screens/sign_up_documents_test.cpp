// The registration documents step and the agent's document verification: part names and order, what
// "Sign Up" explains, failures by HTTP status shown once, sign-in after registration, document status and
// counts, uploads of every picked file, and both pages driven by their controls.
#include "sign_in_support.h"

#include "locale/app_language.h"
#include "platform/secure_store.h"
#include "screens/auth/upload_documents_screen.h"
#include "screens/auth/upload_documents_state.h"
#include "screens/auth/verify_provider_screen.h"
#include "screens/auth/verify_provider_state.h"
#include "store/app_store.h"
#include "store/roles_and_permission_store.h"
#include "support/fakes/scripted_services.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "locale/ui_copy.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>

using namespace sign_in_tests;

namespace {

// Position, id and requirement differ on purpose: positions 0, 1 and 2 hold ids 11, 12 and 13, and
// the optional type sits between two required ones. A mix-up of position and id, or of position
// and rank among the required, therefore shows in the tests. The JSON is split over two literals
// that the compiler joins, so the comma between entries belongs to the first one.
constexpr char kTypes[] =
    R"({"data":[{"id":11,"name":"Emirates ID","is_required":1},{"id":12,"name":"Trade licence","is_required":0},)"
    R"({"id":13,"name":"Broker card","is_required":1}]})";

// The order of these fields matters: boost::json::object keeps insertion order, and the part-name
// test expects the request to list them exactly as written here. "status" is the one number among
// the strings, which lets a test check that it is sent as the text "1".
boost::json::object profileFields() {
    return boost::json::object{{"first_name", "Sara"},          {"last_name", "Nasser"},
                               {"username", "loyw3v2805"},      {"user_type", "provider"},
                               {"contact_number", "+971501234567"}, {"email", "sara@zelto.test"},
                               {"password", "Hx7#kPq2@Lm9^Tz4"}, {"login_type", "app_account"},
                               {"status", 1},                   {"otp_challenge_id", "signup-1"},
                               {"providertype_id", "4"},        {"service_zones", "1"}};
}

// A visible dialog of that name, wherever the dialog layer put it.
QDialog* dialogNamed(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // findChild looks only below a widget and never at the widget itself, so a dialog that is
        // its own top-level window has to be matched by its own name first. A window of that name
        // that is no QDialog gives null from the cast and is skipped.
        auto* dialog = top->objectName() == name ? qobject_cast<QDialog*>(top) : top->findChild<QDialog*>(name);
        // Existing is not enough: a dialog that is prepared but not shown, or closed but not yet
        // deleted, can still be found by its name.
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

class DocumentsFixture : public SignInFixture {
protected:
    // The callback runs on every change of the toast center, not just when a new plain toast
    // appears. Comparing the id with the last one recorded adds each toast once, even if several
    // changes arrive while it stays on screen.
    DocumentsFixture() {
        m_plainSubscription = toasts::center().onChanged([this] {
            const auto& current = toasts::center().plainToast();
            if (current && current->id != m_lastPlainId) {
                m_lastPlainId = current->id;
                plain.push_back(current->message);
            }
        });
    }
    // Creates a real file in the temporary folder and returns its full path. The QFile closes when
    // the function returns, so the bytes are on disk before a caller uses the path. Calling it
    // again with the same name overwrites the file, which lets the looped tests reuse their names.
    QString file(const QString& name, const QByteArray& bytes = "bytes") {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Plain toasts wait behind the one on screen: a clean slate before an action, and the queue let
    // through after it, so that every toast the action showed is counted.
    void freshToasts() {
        // The center is cleared before the record: clearing is itself a change that may run the
        // callback, and whatever that adds to the record is then dropped by the second line.
        toasts::center().clear();
        plain.clear();
    }
    // Moves the fixture's clock forward instead of waiting in real time. Call it before comparing
    // the whole of "plain", since a second, unwanted toast could still be queued behind the first.
    void flushToasts() { clock.advance(std::chrono::seconds(30)); }

    QTemporaryDir folder;
    // Messages of the plain toasts in the order they came on screen. It is declared before the
    // subscription, so it is destroyed after it, and the callback's target outlives the
    // subscription object.
    std::vector<QString> plain;

private:
    platform::Subscription m_plainSubscription;
    std::uint64_t m_lastPlainId = 0;
};

class UploadDocuments : public DocumentsFixture {
protected:
    // Answers are scripted before load() runs, so each test of this fixture starts with the three
    // types already listed. A test that scripts another list must call load() again to see it.
    // Picking, navigation and the hosted check are replaced by callbacks that only hand out or
    // record values.
    UploadDocuments() {
        backend.respondJson("GET", QStringLiteral("/api/document-list"), 200, kTypes);
        backend.respondJson("POST", QStringLiteral("/api/referral-agreement/send"), 200, "{}");
        UploadDocumentsState::Collaborators c;
        // The lambda is not a coroutine itself; it only returns the task of a static one. The
        // fixture pointer is passed as a parameter and so is copied into the coroutine frame,
        // which makes the task independent of the lambda's captures.
        c.pickFile = [this]() -> QCoro::Task<QStringList> { return pickNext(this); };
        c.openRoot = [this](AppRoute route) { routes.push_back(route); };
        c.startHostedUserCheck = [this] { ++hostedChecks; };
        documents = new UploadDocumentsState(profileFields(), std::move(c));
        run(documents->load());
    }
    // This body runs before the members and base fixtures are destroyed, so the state goes while
    // the back end and the toast subscription still exist. The QPointer turns null if the object
    // was deleted earlier, and deleting null does nothing.
    ~UploadDocuments() override { delete documents.data(); }
    static QCoro::Task<QStringList> pickNext(UploadDocuments* self) {
        // Each call uses up one entry of "picks". When none is left the answer is an empty list,
        // the same as a user who cancels the picker.
        QStringList next = self->picks.isEmpty() ? QStringList{} : self->picks.takeFirst();
        co_return next;
    }
    // The first argument of attach() is the position in the list, not the id from the back end:
    // the file for id 13 goes to position 2. The optional type gets a file too, so three
    // attachments are sent.
    void attachAll() {
        documents->attach(0, file(QStringLiteral("id.jpg")));
        documents->attach(1, file(QStringLiteral("licence.pdf")));
        documents->attach(2, file(QStringLiteral("card.png")));
        documents->setTermsAccepted(true);
    }
    [[nodiscard]] RecordedRequest lastRegistration() const {
        // With no registration sent this returns a default request with an empty method, which a
        // test can assert on before it reads any parts. With several, the latest counts.
        const auto sent = backend.requestsTo("POST", u"/api/register");
        return sent.isEmpty() ? RecordedRequest{} : sent.back();
    }

    QPointer<UploadDocumentsState> documents;
    QList<QStringList> picks;
};

TEST_F(UploadDocuments, TheRegistrationNamesEveryPartInListOrder) {
    // The answer carries an api_token, so registration can sign the user in by itself. No answer
    // for /api/login is scripted here, unlike in the test where the token is left out.
    backend.respondJson("POST", QStringLiteral("/api/register"), 200,
                        R"({"status":true,"message":"Welcome","data":{"id":9,"status":1,"api_token":"tok-9",)"
                        R"("user_type":"provider","email":"sara@zelto.test"}})");
    ASSERT_EQ(documents->documents().size(), 3);
    EXPECT_EQ(documents->requiredPositions(), (QList<int>{0, 2}));
    EXPECT_EQ(documents->optionalPositions(), (QList<int>{1}));
    attachAll();
    ASSERT_TRUE(documents->canSubmit());
    run(documents->signUp());
    const RecordedRequest sent = lastRegistration();
    ASSERT_FALSE(sent.method.isEmpty());
    QStringList names;
    for (const RecordedPart& part : sent.parts) {
        names.append(part.name);
    }
    // The comparison covers order as well as presence: the profile fields as given, then one id
    // per attached document, then the count, then the files. The suffix of a file part is the list
    // position, so provider_document_2 belongs to document_id[2], whose value is 13.
    EXPECT_EQ(names, (QStringList{QStringLiteral("first_name"), QStringLiteral("last_name"), QStringLiteral("username"),
                                  QStringLiteral("user_type"), QStringLiteral("contact_number"), QStringLiteral("email"),
                                  QStringLiteral("password"), QStringLiteral("login_type"), QStringLiteral("status"),
                                  QStringLiteral("otp_challenge_id"), QStringLiteral("providertype_id"),
                                  QStringLiteral("service_zones"), QStringLiteral("document_id[0]"),
                                  QStringLiteral("document_id[1]"), QStringLiteral("document_id[2]"),
                                  QStringLiteral("attachment_count"), QStringLiteral("provider_document_0"),
                                  QStringLiteral("provider_document_1"), QStringLiteral("provider_document_2")}));
    EXPECT_EQ(sent.part(u"document_id[0]")->body, "11");
    EXPECT_EQ(sent.part(u"document_id[1]")->body, "12");
    EXPECT_EQ(sent.part(u"document_id[2]")->body, "13");
    EXPECT_EQ(sent.part(u"attachment_count")->body, "3");
    EXPECT_EQ(sent.part(u"status")->body, "1");
    EXPECT_EQ(sent.part(u"provider_document_0")->fileName, QStringLiteral("id.jpg"));
    EXPECT_EQ(sent.part(u"provider_document_1")->fileName, QStringLiteral("licence.pdf"));
    EXPECT_EQ(sent.part(u"provider_document_2")->fileName, QStringLiteral("card.png"));
    // Signed in with the answer's token; the generated password is kept for renewal in the secure store
    // alone.
    EXPECT_EQ(routes, (std::vector<AppRoute>{AppRoute::splash}));
    EXPECT_EQ(store().token(), QStringLiteral("tok-9"));
    EXPECT_EQ(platform.secureStore().secrets().value(QStringLiteral("USER_PASSWORD")),
              QStringLiteral("Hx7#kPq2@Lm9^Tz4"));
    // All preference keys are searched rather than one known name, so the password is noticed
    // whichever key it might be written under.
    for (const QString& key : platform.preferences().keys()) {
        EXPECT_NE(platform.preferences().getText(key).value_or(QString()), QStringLiteral("Hx7#kPq2@Lm9^Tz4")) << key.toStdString();
    }
    EXPECT_EQ(hostedChecks, 1);
    // Comparing the whole list proves two things at once: the back end's own message is shown, and
    // no other plain toast came before it.
    EXPECT_EQ(plain, std::vector<QString>{QStringLiteral("Welcome")});
}

TEST_F(UploadDocuments, OnlyOptionalTypesSendNeitherIdsNorACount) {
    // This replaces the list scripted by the fixture's constructor, which has been loaded already;
    // the load() below is what brings the single optional type into the state.
    backend.respondJson("GET", QStringLiteral("/api/document-list"), 200,
                        R"({"data":[{"id":12,"name":"Trade licence","is_required":0}]})");
    backend.respondJson("POST", QStringLiteral("/api/register"), 200, R"({"status":true,"data":{"id":9}})");
    // The registration answer has an id but no token, so signUp() goes on to sign in with the new
    // account. Refusing that request leads to the branch where the account exists but the user has
    // to sign in by hand.
    backend.respondJson("POST", QStringLiteral("/api/login"), 422, R"({"message":"These credentials do not match."})");
    run(documents->load());
    // Nothing is required in this list, so the terms are the only thing holding the form back;
    // accepting them is enough, without a single file.
    EXPECT_FALSE(documents->canSubmit());
    documents->setTermsAccepted(true);
    EXPECT_TRUE(documents->canSubmit());
    run(documents->signUp());
    const RecordedRequest sent = lastRegistration();
    EXPECT_EQ(sent.part(u"attachment_count"), nullptr);
    EXPECT_EQ(sent.part(u"document_id[0]"), nullptr);
    // No token and the follow-up sign-in fails: the sign-in screen, nothing stored.
    EXPECT_EQ(routes, (std::vector<AppRoute>{AppRoute::signIn}));
    EXPECT_TRUE(store().token().isEmpty());
    EXPECT_FALSE(platform.secureStore().secrets().contains(QStringLiteral("USER_PASSWORD")));
}

TEST_F(UploadDocuments, SignUpExplainsWhatIsMissing) {
    struct Case {
        bool terms;
        bool attachRequired;
        const char* toast;
    };
    const Case cases[] = {
        {false, true, "Please accept terms and condition"},
        {true, false, "Please upload all required documents"},
    };
    for (const Case& c : cases) {
        // Loading again drops the files of the case before. The first case fills positions 0 and
        // 2; if they were kept, the second would have nothing missing and would send a
        // registration instead of explaining.
        run(documents->load());
        freshToasts();
        documents->setTermsAccepted(c.terms);
        if (c.attachRequired) {
            documents->attach(0, file(QStringLiteral("a.jpg")));
            documents->attach(2, file(QStringLiteral("b.jpg")));
        }
        // The optional file is attached in both cases, which shows that it does not make up for a
        // missing required one.
        documents->attach(1, file(QStringLiteral("optional.jpg")));
        run(documents->signUp());
        flushToasts();
        EXPECT_EQ(plain, std::vector<QString>{QString::fromLatin1(c.toast)});
    }
    // No document types at all: the same explanation once the terms are accepted.
    backend.respondJson("GET", QStringLiteral("/api/document-list"), 200, R"({"data":[]})");
    run(documents->load());
    freshToasts();
    documents->setTermsAccepted(true);
    // An empty list counts as missing documents, although no required type is left without a file.
    // It differs from a list with only optional types, where accepted terms are enough to submit.
    EXPECT_TRUE(documents->hasMissingRequiredDocs());
    run(documents->signUp());
    flushToasts();
    EXPECT_EQ(plain, std::vector<QString>{QStringLiteral("Please upload all required documents")});
    // Requests are counted from the start of the test, so this covers both cases above as well as
    // the empty list: an explanation never goes together with a registration.
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/register").isEmpty());
}

TEST_F(UploadDocuments, AFailureIsReportedByItsStatusOnceAndTheFormStaysFilled) {
    struct Case {
        int status;
        const char* body;
        const char* shown;
    };
    // The first two rows share a status but not a body, one JSON and one HTML, and must give the
    // same text: 413 is judged by the status alone. The last two arrive with HTTP 200 and fail
    // through "status": false, showing the message if there is one and a general text if not.
    const Case cases[] = {
        {413, R"({"message":"Request Entity Too Large"})", "File size is too large. Please upload a smaller file."},
        {413, "<html>nginx</html>", "File size is too large. Please upload a smaller file."},
        // A message that merely mentions a size is the back end's own reason, shown as it is.
        {200, R"({"status":false,"message":"Company size is required."})", "Company size is required."},
        {200, R"({"status":false})", "Registration failed"},
    };
    for (const Case& c : cases) {
        freshToasts();
        // A failure could be reported through more than one channel, so all the records are
        // emptied before each attempt. The checks after it then show that the plain toast was the
        // only report.
        services->toasts.clear();
        shown.clear();
        backend.respond("POST", QStringLiteral("/api/register"),
                        ScriptedResponse::json(c.status, std::string_view(c.body)));
        attachAll();
        run(documents->signUp());
        flushToasts();
        EXPECT_EQ(plain, std::vector<QString>{QString::fromLatin1(c.shown)}) << c.status << c.body;
        EXPECT_TRUE(services->toasts.empty()) << "shown once: " << c.body;
        EXPECT_TRUE(shown.empty()) << c.body;
        EXPECT_FALSE(store().isLoading());
        EXPECT_TRUE(documents->termsAccepted());
        // Position 1 is the optional document, which canSubmit() does not depend on, so its file
        // has to be checked separately to show that the whole form survived.
        EXPECT_TRUE(UploadDocumentsState::isAttached(documents->documents().at(1)));
        EXPECT_TRUE(documents->canSubmit()) << "Sign Up may be pressed again";
        EXPECT_TRUE(routes.empty());
        EXPECT_TRUE(store().token().isEmpty()) << "nothing stored";
        EXPECT_FALSE(platform.secureStore().secrets().contains(QStringLiteral("USER_PASSWORD")));
    }
    // The fields of the form are not changed by an attempt.
    EXPECT_EQ(documents->registrationFields().if_contains("document_id[0]"), nullptr);
    // A back end that is gone: its text, once.
    freshToasts();
    // With the back end stopped there is no HTTP status to choose a text by. The wording is left
    // open here; what counts is one toast that is not empty, and a loading state that has ended.
    backend.stop();
    run(documents->signUp());
    flushToasts();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_FALSE(plain.front().isEmpty());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(UploadDocuments, ReloadingDropsFilesButKeepsTheTerms) {
    attachAll();
    backend.respondJson("GET", QStringLiteral("/api/document-list"), 500, R"({"message":"Server Error"})");
    run(documents->reload());
    EXPECT_EQ(documents->listStatus(), UploadDocumentsState::ListStatus::failed);
    EXPECT_FALSE(documents->listError().isEmpty());
    EXPECT_FALSE(store().isLoading());
    // The first reload fails and the second succeeds, so the checks below run on a ready list,
    // where position 0 exists again. They also show that a failed load can be repeated, and that
    // the accepted terms outlast both.
    backend.respondJson("GET", QStringLiteral("/api/document-list"), 200, kTypes);
    run(documents->reload());
    EXPECT_EQ(documents->listStatus(), UploadDocumentsState::ListStatus::ready);
    EXPECT_FALSE(UploadDocumentsState::isAttached(documents->documents().at(0)));
    EXPECT_TRUE(documents->termsAccepted());
    EXPECT_FALSE(store().isLoading());
}

TEST_F(UploadDocuments, PickingAttachesAfterTheConfirmationExceptForTheDemoTester) {
    // One entry per call: the first pickFor() gets the PDF, the second gets an empty list and must
    // leave its document without a file.
    picks = {{file(QStringLiteral("report.pdf"))}, {}};
    run(documents->pickFor(1));
    EXPECT_EQ(documents->documents().at(1).filePath.value_or(QString()), folder.filePath(QStringLiteral("report.pdf")));
    run(documents->pickFor(0));  // cancelled
    EXPECT_FALSE(UploadDocumentsState::isAttached(documents->documents().at(0)));
    run(store().setTester(true));
    // A file is offered again, so it is the tester flag and not a cancelled picker that keeps
    // position 0 empty. The user gets a toast instead of a silent refusal.
    picks = {{file(QStringLiteral("id.jpg"))}};
    run(documents->pickFor(0));
    EXPECT_FALSE(UploadDocumentsState::isAttached(documents->documents().at(0)));
    EXPECT_FALSE(plain.empty());
    EXPECT_TRUE(upload_documents::isPdfPath(QStringLiteral("/tmp/report.pdf")));
    // The name is cut at backslashes too, so a Windows path gives "id.jpg" even on a platform
    // whose own separator is the slash.
    EXPECT_EQ(upload_documents::fileName(QStringLiteral("C:\\docs\\id.jpg")), QStringLiteral("id.jpg"));
}

// Built on the base fixture because the page creates its own state. The files therefore come from
// the platform's picker queue rather than from the pickFile callback that the state tests use.
TEST_F(DocumentsFixture, TheDocumentsPageRegistersThroughItsControls) {
    backend.respondJson("GET", QStringLiteral("/api/document-list"), 200,
                        R"({"data":[{"id":11,"name":"Emirates ID","is_required":1}]})");
    backend.respondJson("POST", QStringLiteral("/api/register"), 413, R"({"message":"too large"})");
    platform.filePicker().queueFiles({file(QStringLiteral("id.jpg"))});
    QWidget window;
    window.resize(1100, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new UploadDocumentsScreen(profileFields(), &window);
    layout->addWidget(page);
    window.show();
    ASSERT_TRUE(network_tests::pumpUntil(
        [page] { return page->state().listStatus() == UploadDocumentsState::ListStatus::ready; }));
    // The list can be ready before the page has drawn its tiles; handling the pending events first
    // makes them available to the search below.
    QApplication::processEvents();
    TapControl* tile = nullptr;
    for (TapControl* candidate : page->findChildren<TapControl*>()) {
        if (candidate->accessibleName() == QStringLiteral("Emirates ID, Browse")) {
            tile = candidate;
        }
    }
    ASSERT_NE(tile, nullptr);
    // With the terms accepted beforehand, canSubmit() further down waits for just one thing, the
    // attached file, and so marks the moment the confirmation took effect.
    page->state().setTermsAccepted(true);  // the confirmation dialog is answered below
    tile->activate();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        // Activating the tile only starts the pick, so the dialog appears some turns of the event
        // loop later. The lambda writes to the outer pointer by reference, which leaves the found
        // dialog there for the steps after the wait.
        dialog = dialogNamed(QStringLiteral("upload_document_confirm"));
        return dialog != nullptr;
    }));
    auto* yes = dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"));
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(platform.filePicker().requests().back().options.allowMultiple) << "one file per document";
    yes->activate();
    ASSERT_TRUE(network_tests::pumpUntil([page] { return page->state().canSubmit(); }));
    auto* terms = page->findChild<TapControl*>(QStringLiteral("upload_terms"));
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(terms)->state().checked);
    // The tick box toggles the acceptance both ways.
    terms->activate();
    // The acceptance goes from true to false and back to true. It has to end as accepted, or "Sign
    // Up" below would explain the missing terms instead of sending the registration.
    EXPECT_FALSE(page->state().termsAccepted());
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(terms)->state().checked);
    terms->activate();
    EXPECT_TRUE(page->state().termsAccepted());
    EXPECT_EQ(page->signUpButton()->accessibleName(), QStringLiteral("Sign Up"));
    // Emptied right before the press, so that the wait below ends on a toast from this attempt and
    // not on one left from the steps before.
    freshToasts();
    page->signUpButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return !plain.empty(); }));
    EXPECT_EQ(plain.back(), QStringLiteral("File size is too large. Please upload a smaller file."));
}

// An attached PDF shows its name and "View PDF" on the darkened picture, a photo shows itself; the required
// names carry their mark. With ZELTO_SCREENSHOT_DIR set the page is written there in both languages and themes.
TEST_F(DocumentsFixture, TheDocumentsPageShowsEachAttachmentAsItIs) {
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    // The photo has to be a real JPEG because the page draws it. The PDF can be a file with dummy
    // bytes, since it is recognised by its name.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    const QString photoPath = folder.filePath(QStringLiteral("id.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG"));
    const QString pdfPath = file(QStringLiteral("report.pdf"));
    for (const bool english : {true, false}) {
        // Language, direction and theme are set before the page is built, so it is created with
        // them. Two passes cover each language and each theme once: English in light, Arabic from
        // right to left in dark.
        app_language::set(english ? u"en" : u"ar");
        QGuiApplication::setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
        DesignContext::instance().setDarkMode(!english);
        backend.respondJson("GET", QStringLiteral("/api/document-list"), 200, kTypes);
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new UploadDocumentsScreen(profileFields(), &window);
        layout->addWidget(page);
        window.show();
        ASSERT_TRUE(network_tests::pumpUntil(
            [page] { return page->state().listStatus() == UploadDocumentsState::ListStatus::ready; }));
        page->state().attach(0, photoPath);
        page->state().attach(2, pdfPath);
        // Only visible widgets are collected below, so the optional section has to be opened for
        // "Trade licence" to be among them.
        page->state().toggleOptionalDocuments();
        QApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests. Without this line, tiles
        // already replaced would still be found by findChild() and would be counted next to the
        // new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the tiles drawn before
        QStringList names;
        for (QWidget* child : page->findChildren<QWidget*>()) {
            if (child->isVisible()) {
                names.append(child->accessibleName());
            }
        }
        EXPECT_TRUE(names.contains(QStringLiteral("Emirates ID *")) || !english) << names.join(u'|').toStdString();
        // Checked in both passes: the type's name comes from the back end and stays the same in
        // Arabic, while "View PDF" below is the page's own text and is translated.
        EXPECT_TRUE(names.contains(QStringLiteral("Trade licence"))) << "optional: no mark";
        const auto* fileName = page->findChild<QLabel*>(QStringLiteral("document_file_name"));
        ASSERT_NE(fileName, nullptr);
        EXPECT_EQ(fileName->text(), QStringLiteral("report.pdf"));
        const auto* viewPdf = page->findChild<TapControl*>(QStringLiteral("document_view_pdf"));
        ASSERT_NE(viewPdf, nullptr);
        EXPECT_EQ(viewPdf->accessibleName(), english ? QStringLiteral("View PDF") : QStringLiteral("عرض PDF"));
        EXPECT_EQ(page->findChildren<TapControl*>(QStringLiteral("document_view_pdf")).size(), 1)
            << "the photo shows itself, not a PDF's button";
        if (!dir.isEmpty()) {
            // The wait in real time happens only when pictures are asked for, so ordinary runs are
            // not slowed down by it.
            QTest::qWait(400);
            QDir().mkpath(dir);
            page->grab().save(QDir(dir).filePath(english ? QStringLiteral("upload_documents_en_light.png")
                                                         : QStringLiteral("upload_documents_ar_dark.png")));
        }
    }
    // These settings belong to the whole application and outlast the window. The last pass leaves
    // Arabic and right to left behind, which would change the texts and layout the next tests see.
    app_language::set(u"en");
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setDarkMode(true);
}

// ---- Document verification -----------------------------------------------------------------------------

TEST(ProviderDocumentStatus, TheEffectiveStatusAndTheCounts) {
    struct Case {
        const char* json;
        const char* effective;
        bool pending, verified, rejected;
    };
    // A status that is not empty decides alone; is_verified is read only when it is empty or
    // absent. So "verified" wins over a flag of 0, "on_hold" is kept despite a flag of 1, and an
    // empty object ends up pending.
    const Case cases[] = {
        {R"({"verification_status":"","is_verified":1})", "verified", false, true, false},
        {R"({"verification_status":"verified","is_verified":0})", "verified", false, true, false},
        {R"({"is_verified":0})", "pending", true, false, false},
        {R"({})", "pending", true, false, false},
        {R"({"verification_status":"rejected"})", "rejected", false, false, true},
        {R"({"verification_status":"on_hold","is_verified":1})", "on_hold", false, false, false},
    };
    QList<ProviderDocuments> all;
    for (const Case& c : cases) {
        const ProviderDocuments document = ProviderDocuments::fromJson(json_read::asObject(json_read::parse(c.json)));
        EXPECT_EQ(provider_documents::effectiveStatus(document), QString::fromLatin1(c.effective)) << c.json;
        EXPECT_EQ(provider_documents::isPending(document), c.pending) << c.json;
        EXPECT_EQ(provider_documents::isVerified(document), c.verified) << c.json;
        EXPECT_EQ(provider_documents::isRejected(document), c.rejected) << c.json;
        all.append(document);
    }
    const provider_documents::Counts counts = provider_documents::count(all);
    // The total counts each document, while the three groups add up to 2 + 2 + 1 = 5: "on_hold" is
    // the sixth and belongs to no group. Code that needs the rest cannot assume that the groups
    // add up to the total.
    EXPECT_EQ(counts.total, 6);
    EXPECT_EQ(counts.verified, 2);
    EXPECT_EQ(counts.pending, 2);
    EXPECT_EQ(counts.rejected, 1) << "an unknown status is in none of the chips";
    ProviderDocuments pdf;
    pdf.providerDocument = QStringLiteral("https://x/REPORT.PDF");
    EXPECT_TRUE(provider_documents::isPdf(pdf));
}

class VerifyProvider : public DocumentsFixture {
protected:
    // Signs in first, then scripts the types, an accepting upload and an empty document list. No
    // state is made here, so a test can still change answers or permissions before it calls make()
    // or opens the page.
    VerifyProvider() {
        signIn();
        backend.respondJson("GET", QStringLiteral("/api/document-list"), 200, kTypes);
        backend.respondJson("POST", QStringLiteral("/api/provider-document-save"), 200,
                            R"({"status":true,"message":"saved"})");
        setDocuments(R"({"data":[]})");
    }
    // Changes the answer for later requests only. A state that has already loaded keeps its
    // documents until it asks again.
    void setDocuments(const char* answer) {
        backend.respondJson("GET", QStringLiteral("/api/provider-document-list"), 200, answer);
    }
    std::unique_ptr<VerifyProviderState> make() {
        VerifyProviderState::Collaborators c;
        // Notes whether several files were allowed before it answers, so a test can tell adding
        // from replacing. Unlike "picks" in the other fixture, the answer is not used up: it stays
        // until a test sets another.
        c.pickFiles = [this](bool multiple) -> QCoro::Task<QStringList> {
            multipleAsked.push_back(multiple);
            return picked(pickAnswer);
        };
        return std::make_unique<VerifyProviderState>(std::move(c));
    }
    // The paths are taken by value, so the coroutine frame owns them and a later change of
    // pickAnswer cannot affect a task already started.
    static QCoro::Task<QStringList> picked(QStringList paths) { co_return paths; }
    [[nodiscard]] QList<RecordedRequest> saves() const {
        return backend.requestsTo("POST", u"/api/provider-document-save");
    }

    QStringList pickAnswer;
    std::vector<bool> multipleAsked;
};

TEST_F(VerifyProvider, TheSummaryFollowsTheCounts) {
    struct Case {
        const char* answer;
        const char* title;
        const char* subtitle;
    };
    // The middle row mixes the ways a document can count: one is verified by its flag, one by its
    // status, and the third has neither and is pending, which gives "2 of 3". The subtitle changes
    // only when all are verified.
    const Case cases[] = {
        {R"({"data":[]})", "Verification", "Upload your documents to get verified"},
        {R"({"data":[{"id":1,"is_verified":1},{"id":2,"verification_status":"verified"},{"id":3}]})", "2 of 3 verified",
         "Keep your documents up to date"},
        {R"({"data":[{"id":1,"is_verified":1},{"id":2,"verification_status":"verified"}]})", "2 of 2 verified",
         "All documents verified"},
    };
    for (const Case& c : cases) {
        setDocuments(c.answer);
        auto state = make();
        run(state->start());
        EXPECT_FALSE(store().isLoading());
        EXPECT_EQ(state->summaryTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(state->summarySubtitle(), QString::fromLatin1(c.subtitle));
        EXPECT_EQ(state->types().size(), 3);
    }
    app_language::set(u"ar");
    // The back end still gives the last answer of the loop, two verified documents, so the Arabic
    // title reads 2 of 2. The digits stay Western in the translated sentence.
    auto state = make();
    run(state->start());
    EXPECT_EQ(state->summaryTitle(), QStringLiteral("تم التحقق من 2 من 2"));
    app_language::set(u"en");
}

TEST_F(VerifyProvider, EveryPickedFileIsUploadedAndAReplacementSendsItsId) {
    run(main::rolesAndPermissionStore().setProviderDocumentAdd(true));
    auto state = make();
    run(state->start());
    // The permission to add is already granted here, so the missing choice is the only reason for
    // the refusal.
    EXPECT_FALSE(state->canAdd()) << "no type chosen";
    // Takes the position in the list; position 2 is the type with id 13, and that id is what the
    // uploads have to carry.
    state->selectType(2);
    EXPECT_TRUE(state->canAdd());
    EXPECT_EQ(state->selectedTypeId(), 13);
    pickAnswer = {file(QStringLiteral("a.jpg"), "A"), file(QStringLiteral("b.pdf"), "B"), file(QStringLiteral("c.png"), "C")};
    // Set after start() has read the empty list, so the three documents can reach the state only
    // through the reload that follows the uploads.
    setDocuments(R"({"data":[{"id":1},{"id":2},{"id":3}]})");
    run(state->addDocuments());
    ASSERT_EQ(saves().size(), 3) << "never only the first in silence";
    QStringList names;
    for (const RecordedRequest& save : saves()) {
        ASSERT_NE(save.part(u"provider_document"), nullptr);
        names.append(save.part(u"provider_document")->fileName);
        // A new document sends the id part with an empty value instead of leaving it out. A
        // replacement fills it, as checked further down.
        EXPECT_EQ(save.part(u"id")->body, "");
        EXPECT_EQ(save.part(u"provider_id")->body, "7");
        EXPECT_EQ(save.part(u"document_id")->body, "13");
        EXPECT_EQ(save.part(u"is_verified")->body, "0");
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.pdf"), QStringLiteral("c.png")}));
    EXPECT_EQ(plain.back(), QStringLiteral("Partner Document has been save successfully"));
    EXPECT_EQ(state->documents().size(), 3) << "reloaded";
    EXPECT_EQ(state->selectedTypeId(), 13) << "the choice stays for the next upload";

    // Forgets the three uploads above, so the count and front() below refer to the replacement
    // alone.
    backend.clearRequests();
    ProviderDocuments existing;
    existing.id = 41;
    existing.documentId = 11;
    pickAnswer = {file(QStringLiteral("new.jpg"))};
    run(state->replace(existing));
    ASSERT_EQ(saves().size(), 1);
    // A replacement names the existing record and leaves out provider_id. Its type is the
    // document's own, 11, and not the 13 still chosen in the picker.
    EXPECT_EQ(saves().front().part(u"id")->body, "41");
    EXPECT_EQ(saves().front().part(u"provider_id"), nullptr);
    EXPECT_EQ(saves().front().part(u"document_id")->body, "11");
    EXPECT_EQ(multipleAsked, (std::vector<bool>{true, false}));
}

TEST_F(VerifyProvider, AFailedUploadSaysHowFarItGotAndAnUnreadableFileSendsNothing) {
    auto state = make();
    run(state->start());
    state->selectType(0);
    // The answers are used in turn: the first file is stored, the second is refused and the third
    // is never sent. That makes two requests but only one success, hence the "1/3" at the end of
    // the toast.
    backend.respondSequence("POST", QStringLiteral("/api/provider-document-save"),
                            {ScriptedResponse::json(200, R"({"status":true})"),
                             ScriptedResponse::json(422, R"({"message":"The file is not an image."})")});
    pickAnswer = {file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg")), file(QStringLiteral("c.jpg"))};
    run(state->addDocuments());
    EXPECT_EQ(saves().size(), 2) << "stops at the failure";
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(plain.back().startsWith(QStringLiteral("The file is not an image."))) << plain.back().toStdString();
    EXPECT_TRUE(plain.back().endsWith(QStringLiteral("1/3")));
    EXPECT_FALSE(store().isLoading());

    backend.clearRequests();
    // The second path is never created on disk. All files have to be readable before the first
    // upload starts, so the good one is not sent either and no half-finished batch is left.
    pickAnswer = {file(QStringLiteral("ok.jpg")), folder.filePath(QStringLiteral("missing.jpg"))};
    run(state->addDocuments());
    EXPECT_TRUE(saves().isEmpty());
    EXPECT_FALSE(store().isLoading());
}

// Each tile offers what its review allows: a verified document only its viewing, a rejected one its reason
// and "Re-upload", any other "Replace"; a PDF has "View PDF". With ZELTO_SCREENSHOT_DIR set the page is
// written there in English light and Arabic dark.
TEST_F(VerifyProvider, TheTilesOfferWhatTheirReviewAllows) {
    // Both permissions are granted, so a button missing from a tile is due to the document's
    // review status and not to the user's role.
    run(main::rolesAndPermissionStore().setProviderDocumentEdit(true));
    run(main::rolesAndPermissionStore().setProviderDocumentDelete(true));
    setDocuments(
        R"({"data":[{"id":1,"document_name":"Emirates ID","verification_status":"verified","provider_document":"https://x/id.png"},)"
        R"({"id":2,"document_name":"Broker card","verification_status":"rejected","rejection_reason":"The card is blurred.",)"
        R"("provider_document":"https://x/CARD.PDF"},)"
        R"({"id":3,"document_name":"Trade licence","verification_status":"on_hold","provider_document":"https://x/l.png"}]})");
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    for (const bool english : {true, false}) {
        app_language::set(english ? u"en" : u"ar");
        QGuiApplication::setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
        DesignContext::instance().setDarkMode(!english);
        QWidget window;
        window.resize(1280, 720);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new VerifyProviderScreen(&window);
        layout->addWidget(page);
        window.show();
        // Waits for the documents and for the end of the work, since the list can be filled while
        // the page is still busy with its other requests.
        ASSERT_TRUE(network_tests::pumpUntil([page] { return page->state().documents().size() == 3 && !page->state().busy(); }));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The controls have the same object names in each tile, so the search starts from the
        // numbered tile; a search over the whole page would give the first match, whichever tile
        // it is in.
        const auto in = [page](int index, const char* name) {
            QWidget* tile = page->findChild<QWidget*>(QStringLiteral("provider_document_%1").arg(index));
            return tile != nullptr ? tile->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        };
        EXPECT_EQ(in(0, "provider_document_replace"), nullptr) << "a verified document is only viewed";
        EXPECT_EQ(in(0, "provider_document_delete"), nullptr);
        EXPECT_EQ(in(0, "provider_document_view_pdf"), nullptr) << "an image opens from its preview";
        ASSERT_NE(in(1, "provider_document_reason_box"), nullptr);
        ASSERT_NE(in(1, "provider_document_view_pdf"), nullptr) << "the address in capitals is a PDF too";
        // "Re-upload" and "Replace" are the same control under one object name, so only the label
        // tells which of the two the tile offers. In Arabic the expected text is taken from the
        // app's own copy table.
        auto* reupload = qobject_cast<KivoTextButton*>(in(1, "provider_document_replace"));
        ASSERT_NE(reupload, nullptr);
        EXPECT_EQ(reupload->label(), english ? QStringLiteral("Re-upload") : ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("Re-upload")));
        auto* replace = qobject_cast<KivoTextButton*>(in(2, "provider_document_replace"));
        ASSERT_NE(replace, nullptr);
        EXPECT_EQ(replace->label(), english ? QStringLiteral("Replace") : ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("Replace")));
        EXPECT_NE(in(2, "provider_document_delete"), nullptr);
        EXPECT_EQ(in(2, "provider_document_reason_box"), nullptr);
        if (!dir.isEmpty()) {
            QTest::qWait(600);
            QDir().mkpath(dir);
            page->grab().save(QDir(dir).filePath(english ? QStringLiteral("verify_provider_en_light.png")
                                                         : QStringLiteral("verify_provider_ar_dark.png")));
        }
    }
    app_language::set(u"en");
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    DesignContext::instance().setDarkMode(true);
}

// The page sizes itself by the window's shortest side / 390 (0.92 … 1.15): its tiles' previews are 170 × s
// high, and its glass bar floats 16 × s from the sides and 8 × s below the top, the content starting under it.
TEST_F(VerifyProvider, ThePageScalesByTheWindowAndItsBarFloatsOverTheContent) {
    setDocuments(R"({"data":[{"id":1,"document_name":"Emirates ID","verification_status":"verified","provider_document":"https://x/id.png"}]})");
    struct Case {
        QSize window;
        double scale;
        int preview;
    };
    // 720 / 390 is about 1.85 and is held at 1.15; 375 / 390 is about 0.96 and is used as it is;
    // 320 / 390 is about 0.82 and is raised to 0.92. Both ends and the free range are covered,
    // with the height as the shortest side in the first case and the width in the others.
    for (const Case& c : {Case{{1280, 720}, 1.15, 195}, Case{{375, 812}, 375.0 / 390.0, 163}, Case{{320, 640}, 0.92, 156}}) {
        QWidget window;
        window.resize(c.window);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new VerifyProviderScreen(&window);
        layout->addWidget(page);
        window.show();
        ASSERT_TRUE(network_tests::pumpUntil([page] { return page->state().documents().size() == 1 && !page->state().busy(); }));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(page->scale(), c.scale) << c.window.width();
        auto* preview = page->findChild<QWidget*>(QStringLiteral("provider_document_preview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->height(), c.preview) << c.window.width();
        auto* bar = page->findChild<QWidget*>(QStringLiteral("provider_app_bar"));
        ASSERT_NE(bar, nullptr);
        // Rounded to whole pixels: at 1.15 the bar sits at 18 and 9 (18.4 and 9.2), at 375 / 390
        // at 15 and 8 (15.4 and 7.7), and at 0.92 at 15 and 7 (14.7 and 7.4).
        EXPECT_EQ(bar->x(), int(std::lround(16 * c.scale)));
        EXPECT_EQ(bar->y(), int(std::lround(8 * c.scale)));
        EXPECT_EQ(bar->parentWidget(), page) << "over the content, not above it";
        const QWidget* summary = page->findChild<QWidget*>(QStringLiteral("provider_summary_title"));
        ASSERT_NE(summary, nullptr);
        // The title lies deeper in the widget tree, so its position is mapped to the page. The bar
        // is a direct child of the page, so its geometry is already in those coordinates and the
        // two can be compared.
        EXPECT_GT(summary->mapTo(page, QPoint()).y(), bar->geometry().bottom()) << "the content starts under the bar";
        // The type picker: the on-surface colour at 6 % inside a border of it at 10 %, 22 % when focused.
        auto* types = page->findChild<GlassComboBox*>(QStringLiteral("provider_document_type"));
        ASSERT_NE(types, nullptr);
        const QColor ink = design::theme().scheme.onSurface;
        EXPECT_EQ(types->decoration().fill, colors::withOpacity(ink, 0.06));
        // The two calls differ only in the second argument, the focus, which raises the border
        // from 10 % to 22 %. The colour is read from the current theme, so the check holds in
        // light and dark.
        EXPECT_EQ(types->decoration().borderFor(true, false, false)->side, colors::withOpacity(ink, 0.10));
        EXPECT_EQ(types->decoration().borderFor(true, true, false)->side, colors::withOpacity(ink, 0.22));
    }
}

TEST_F(VerifyProvider, ThePageUploadsFromTheAddButton) {
    run(main::rolesAndPermissionStore().setProviderDocumentAdd(true));
    // Both files are queued as a single pick, the way a user would select them together in one
    // picker window.
    platform.filePicker().queueFiles({file(QStringLiteral("a.jpg")), file(QStringLiteral("b.jpg"))});
    QWidget window;
    window.resize(1100, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new VerifyProviderScreen(&window);
    layout->addWidget(page);
    window.show();
    ASSERT_TRUE(network_tests::pumpUntil([page] { return page->state().types().size() == 3 && !page->state().busy(); }));
    QApplication::processEvents();
    EXPECT_FALSE(page->addButton()->isVisible()) << "only after a type is chosen";
    QComboBox* types = nullptr;
    for (QComboBox* candidate : page->findChildren<QComboBox*>()) {
        if (candidate->accessibleName() == QStringLiteral("Select Document")) {
            types = candidate;
        }
    }
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex().
    // The signal is sent by hand so that the page reacts as it would to a real selection.
    Q_EMIT types->activated(1);
    QApplication::processEvents();
    ASSERT_TRUE(page->addButton()->isVisible());
    EXPECT_EQ(page->addButton()->accessibleName(), QStringLiteral("Add Documents"));
    page->addButton()->activate();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        dialog = dialogNamed(QStringLiteral("provider_upload_confirm"));
        return dialog != nullptr;
    }));
    auto* yes = dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"));
    ASSERT_NE(yes, nullptr);
    yes->activate();
    // Waits for the loading to end as well as for the second request: the window is destroyed when
    // the test returns, and by then the upload should be over.
    ASSERT_TRUE(network_tests::pumpUntil([this] { return saves().size() == 2 && !store().isLoading(); }))
        << "both picked files are uploaded";
    EXPECT_TRUE(platform.filePicker().requests().back().options.allowMultiple);
}

}  // namespace
