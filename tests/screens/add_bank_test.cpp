// The payout account editor: checks, the fields it uploads, the code it asks for first, and the
// answers that count as saved.
#include "screens/wallet/add_bank_screen.h"
#include "screens/wallet_test_support.h"
#include "ui/controls/glass_text_field.h"
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "support/test_paths.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/measure_size.h"
#include "ui/presentation/design_context.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

using namespace wallet_tests;

// Gives the stored account for the edit cases, parsed from JSON as a server answer would be. Two
// details matter to later checks: aadhar_no is padded, so " A-1 " has to be uploaded as "A-1", and
// there is no status key, yet the editor is expected to show Active.
BankHistory editedAccount() {
    return BankHistory::fromJson(json_read::asObject(json_read::parse(
        R"({"id":52,"bank_name":"ADCB","branch_name":"Layla","account_no":"AE4600300","ifsc_no":"ADCBAEAA","mobile_no":"+971501234567","aadhar_no":" A-1 ","pan_no":"P-2","is_default":0})")));
}

// Returns the value of the first pair with this key. The "<absent>" marker keeps a field that was
// left out apart from one sent empty, so a check against QString() fails when the field is
// missing.
QString field(const QList<QPair<QString, QString>>& fields, const char* name) {
    for (const auto& [key, value] : fields) {
        if (key == QLatin1String(name)) {
            return value;
        }
    }
    return QStringLiteral("<absent>");
}

// Each test gets its own instance, so the two lists start empty. The callbacks write into these
// members, and a test reads them back to see how far a save went.
class AddBankTest : public WalletFixture {
protected:
    // The result holds a pointer to actions and captures this, so a state built with it must not
    // outlive the fixture. The tests that change proof do so before calling this.
    AddBankState::Collaborators collaborators() {
        AddBankState::Collaborators c;
        c.checkCode = codeCheck(proof, &actions);
        // Only the bank name is kept: the list's length counts the finished saves, and its content
        // shows whether the name was trimmed.
        c.finished = [this](SavedBank saved) { saves.push_back(saved.bankName); };
        return c;
    }
    // Fills the fields a valid save in these tests needs. The IFSC and mobile fields stay empty,
    // which FieldChecks shows to be no error.
    static void fill(AddBankState& state, const char* bank, const char* holder, const char* account) {
        state.setText(BankField::bankName, QString::fromUtf8(bank));
        state.setText(BankField::branchName, QString::fromUtf8(holder));
        state.setText(BankField::accountNo, QString::fromUtf8(account));
    }
    // What the code check will answer. Text is a proof to upload, an empty string is a passed
    // check without a proof, and nullopt stands for a sheet closed without a code.
    std::optional<QString> proof = QStringLiteral("proof-7");
    // Gets one entry per request for a code, so an empty list means that the save stopped before
    // the check.
    std::vector<QString> actions;
    std::vector<QString> saves;
};

TEST_F(AddBankTest, FieldChecks) {
    struct Case {
        const char* account;
        const char* error;
    };
    // Length is counted after trimming. Four blanks are the same as no input, "1234" has four
    // characters and is refused, and " 12345 " is left with five, which is enough.
    const Case cases[] = {{"", "This field is required"},
                          {"    ", "This field is required"},
                          {"1234", "Enter a valid account / IBAN number"},
                          {" 12345 ", ""},
                          {"AE-1!", ""}};
    AddBankState state(std::nullopt, {});
    for (const Case& c : cases) {
        state.setText(BankField::accountNo, QString::fromUtf8(c.account));
        EXPECT_EQ(state.error(BankField::accountNo), QString::fromUtf8(c.error)) << c.account;
    }
    // The bank name was never set here, so a required field reports its error without having been
    // edited or saved first. The two fields after it are just as untouched but optional.
    EXPECT_EQ(state.error(BankField::bankName), QStringLiteral("This field is required"));
    EXPECT_EQ(state.error(BankField::ifscNo), QString());
    EXPECT_EQ(state.error(BankField::mobileNo), QString());
}

TEST_F(AddBankTest, FieldsForAddAndEdit) {
    AddBankState add(std::nullopt, {});
    fill(add, "  HSBC ", " Layla ", " AE12345 ");
    add.setStatusKey(QStringLiteral("Inactive"));
    const auto added = add.fields(7);
    QStringList names;
    for (const auto& pair : added) {
        names.push_back(pair.first);
    }
    // Comparing the whole list pins the order too, and a missing, extra or repeated field fails as
    // well.
    EXPECT_EQ(names, (QStringList{"id", "provider_id", "bank_name", "branch_name", "account_no", "ifsc_no", "mobile_no",
                                  "aadhar_no", "pan_no", "bank_attachment", "status", "is_default"}));
    // A new account still sends its id field, only empty. The edit below sends 52 in the same
    // place.
    EXPECT_EQ(field(added, "id"), QString());
    EXPECT_EQ(field(added, "provider_id"), QStringLiteral("7"));
    EXPECT_EQ(field(added, "bank_name"), QStringLiteral("HSBC"));
    EXPECT_EQ(field(added, "account_no"), QStringLiteral("AE12345"));
    EXPECT_EQ(field(added, "ifsc_no"), QString());
    // The status key is turned into a number for the upload: Inactive gives 0 here, and Active
    // gives 1 in the edit below.
    EXPECT_EQ(field(added, "status"), QStringLiteral("0"));
    EXPECT_EQ(field(added, "is_default"), QStringLiteral("0"));
    // This wording is also what the code check is handed during a save, as the next test sees in
    // actions.
    EXPECT_EQ(add.actionText(), QStringLiteral("add a new bank account"));

    AddBankState edit(editedAccount(), {});
    EXPECT_EQ(edit.statusKey(), QStringLiteral("Active"));
    const auto edited = edit.fields(7);
    EXPECT_EQ(field(edited, "id"), QStringLiteral("52"));
    EXPECT_EQ(field(edited, "aadhar_no"), QStringLiteral("A-1"));
    EXPECT_EQ(field(edited, "pan_no"), QStringLiteral("P-2"));
    EXPECT_EQ(field(edited, "is_default"), QStringLiteral("0"));
    EXPECT_EQ(field(edited, "status"), QStringLiteral("1"));
    EXPECT_EQ(edit.actionText(), QStringLiteral("update this bank account"));
}

TEST_F(AddBankTest, SaveAsksForTheCodeAndUploadsWithTheProofWhenTheCheckGaveOne) {
    // Registered once, this reply has to serve both rounds of the loop.
    backend.respondJson("POST", QStringLiteral("/api/save-bank"), 200, R"({"status":true})");
    // A verified code is the approval; a proof the back end answered with travels with the change.
    for (const char* given : {"proof-7", ""}) {
        SCOPED_TRACE(given);
        // The proof must be in place before collaborators() hands it to the code check. The lists
        // are cleared because both rounds share one fixture, and the exact comparisons below would
        // otherwise see the first round's entries too.
        proof = QString::fromLatin1(given);
        actions.clear();
        saves.clear();
        AddBankState state(std::nullopt, collaborators());
        fill(state, " HSBC ", "Layla", "AE1234567");
        const auto outcome = run(state.save());
        // ok() says that the task produced a result, and the value says whether the account was
        // saved. A refused save is also ok(), with the value false.
        ASSERT_TRUE(outcome.ok());
        EXPECT_TRUE(*outcome.value);
        EXPECT_EQ(actions, std::vector<QString>{QStringLiteral("add a new bank account")});
        // Nothing here clears the backend's record between the rounds, so back() picks the newest
        // upload.
        const RecordedRequest sent = backend.requestsTo("POST", u"/api/save-bank").back();
        if (*given != '\0') {
            // This has to be an ASSERT, since the next line dereferences the part.
            ASSERT_NE(sent.part(u"verification_token"), nullptr);
            EXPECT_EQ(sent.part(u"verification_token")->body, QByteArray(given));
        } else {
            // Without a proof the part has to be missing altogether, not sent with an empty body.
            EXPECT_EQ(sent.part(u"verification_token"), nullptr);
        }
        EXPECT_EQ(sent.part(u"bank_name")->body, QByteArray("HSBC"));
        EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer tok-7"));
        EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("HSBC")});
        EXPECT_EQ(lastToast(), QStringLiteral("Success"));
        EXPECT_FALSE(store().isLoading());
    }
}

TEST_F(AddBankTest, NothingIsSentForAnInvalidFormOrAClosedSheet) {
    AddBankState invalid(std::nullopt, collaborators());
    fill(invalid, "HSBC", "Layla", "1234");
    (void)run(invalid.save());
    // "1234" is one character short, so the save ends before a code is asked for.
    EXPECT_TRUE(actions.empty());
    // From here on the check ends without an approval, as when its sheet is closed.
    proof.reset();
    AddBankState closed(std::nullopt, collaborators());
    fill(closed, "HSBC", "Layla", "12345");
    (void)run(closed.save());
    // The invalid form added nothing, so the one entry belongs to the second save: the code was
    // asked for, and the upload still didn't follow.
    EXPECT_EQ(actions.size(), 1U);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/save-bank").isEmpty());
    EXPECT_TRUE(saves.empty());
}

TEST_F(AddBankTest, AnAnswerSayingStatusFalseIsAFailure) {
    struct Case {
        int status;
        const char* body;
        const char* toast;
    };
    // The body's status decides, not only the HTTP code: a 200 with status false is refused just
    // like the 422. In both cases the toast carries the server's own message.
    const Case cases[] = {
        {200, R"({"status":false,"message":"Account number already used."})", "Account number already used."},
        {422, R"({"status":false,"message":"The account no field is required."})", "The account no field is required."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        backend.respondJson("POST", QStringLiteral("/api/save-bank"), c.status, c.body);
        AddBankState state(std::nullopt, collaborators());
        fill(state, "HSBC", "Layla", "AE1234567");
        const auto outcome = run(state.save());
        ASSERT_TRUE(outcome.ok());
        EXPECT_FALSE(*outcome.value);
        EXPECT_EQ(lastToast(), QString::fromUtf8(c.toast));
        EXPECT_TRUE(saves.empty());
        // The typed text survives a refusal, so the user can correct it and save again.
        EXPECT_EQ(state.text(BankField::bankName), QStringLiteral("HSBC"));
        EXPECT_FALSE(store().isLoading());
    }
    // A body that is not JSON saves nothing and keeps the page.
    backend.respond("POST", QStringLiteral("/api/save-bank"), 200, QByteArray("<html>ok</html>"));
    AddBankState state(std::nullopt, collaborators());
    fill(state, "HSBC", "Layla", "AE1234567");
    (void)run(state.save());
    // The list is never cleared in this test, so this covers the two refused saves as well as the
    // unreadable answer.
    EXPECT_TRUE(saves.empty());
}

TEST_F(AddBankTest, PageShowsErrorsUnderTheFieldsAndSavesTrimmedInput) {
    backend.respondJson("POST", QStringLiteral("/api/save-bank"), 200, R"({"status":true,"message":"Bank account saved."})");
    AddBankScreen page(editedAccount(), collaborators());
    page.resize(700, 900);
    page.show();
    EXPECT_EQ(page.saveButton()->accessibleName(), QStringLiteral("Update"));
    EXPECT_EQ(page.field(BankField::bankName)->text(), QStringLiteral("ADCB"));
    // The field already holds "AE4600300". Selecting it makes the typed keys replace it; otherwise
    // the text would stay long enough to pass the length check.
    page.field(BankField::accountNo)->lineEdit()->selectAll();
    QTest::keyClicks(page.field(BankField::accountNo)->lineEdit(), QStringLiteral("ae12"));
    // Typed letters are turned into capitals in the field itself, before any save.
    EXPECT_EQ(page.field(BankField::accountNo)->text(), QStringLiteral("AE12"));
    page.saveButton()->activate();
    QTest::qWait(10);
    EXPECT_EQ(page.field(BankField::accountNo)->error(), QStringLiteral("Enter a valid account / IBAN number"));
    EXPECT_TRUE(actions.empty());
    // The keys go in after "AE12" and make "AE12345 ". That is long enough, and the trailing blank
    // has to be gone from the upload.
    QTest::keyClicks(page.field(BankField::accountNo)->lineEdit(), QStringLiteral("345 "));
    page.saveButton()->activate();
    // activate() only starts the save, so events are pumped until the finished callback has run.
    // Stopping here on a timeout keeps back() below from being called on an empty list.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !saves.empty(); }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/save-bank").back().part(u"account_no")->body, QByteArray("AE12345"));
    // A message in the answer is shown as it is. The earlier save whose answer had none showed
    // "Success".
    EXPECT_EQ(lastToast(), QStringLiteral("Bank account saved."));
}

// Typed text starts at the language's start edge, whatever its script: Latin names, the IBAN, the
// SWIFT code and the number sit at the right in Arabic (at the left in English), each read in its own
// direction (a number's "+" stays in front).
TEST_F(AddBankTest, TypedTextStartsAtTheLanguagesStartEdge) {
    // The columns the field's drawn text spans: from its left and from its right edge.
    const auto gaps = [](QLineEdit* edit) {
        // A new QImage holds undefined pixels, so it is cleared to transparent first. After that,
        // only what the field paints has any alpha.
        QImage drawn(edit->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        edit->render(&drawn);
        // These starting values mark "nothing drawn": the left gap then equals the full width,
        // which the ASSERT_LT below catches.
        int first = drawn.width();
        int last = -1;
        for (int x = 0; x < drawn.width(); ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                // Pixels up to half opaque are ignored, so faint edges don't count as text. One
                // solid pixel settles a column, hence the break.
                if (qAlpha(drawn.pixel(x, y)) > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                    break;
                }
            }
        }
        // In a field 300 wide with text in columns 4 to 120, the gaps are 4 on the left and 300 -
        // 1 - 120 = 179 on the right.
        return std::pair{first, drawn.width() - 1 - last};
    };
    const BankField fields[] = {BankField::bankName, BankField::branchName, BankField::accountNo, BankField::ifscNo,
                                BankField::mobileNo};
    for (const char* language : {"en", "ar"}) {
        // The language is set before the page is built, so the page is made in it from the start.
        app_language::set(QString::fromLatin1(language));
        const bool arabic = QString::fromLatin1(language) == u"ar";
        AddBankScreen page(editedAccount(), collaborators());
        page.resize(700, 900);
        page.show();
        QTest::qWait(20);
        for (const BankField which : fields) {
            QLineEdit* edit = page.field(which)->lineEdit();
            ASSERT_FALSE(edit->text().isEmpty());
            const auto [left, right] = gaps(edit);
            ASSERT_LT(left, edit->width()) << language << " " << edit->objectName().toStdString() << ": text drawn";
            // The start edge is the right one in Arabic and the left one in English. Text must
            // begin within 6 pixels of it and leave more than 100 free at the other end, so
            // centred or stretched text fails too.
            EXPECT_LE(arabic ? right : left, 6) << language << " " << edit->objectName().toStdString();
            EXPECT_GT(arabic ? left : right, 100) << language << " " << edit->objectName().toStdString();
        }
        QLineEdit* number = page.field(BankField::mobileNo)->lineEdit();
        // Moves the cursor and returns its x. If position 0 lies left of the last position, the
        // number runs from left to right even in the Arabic page.
        const auto cursorAt = [number](int position) {
            number->setCursorPosition(position);
            return number->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        };
        EXPECT_LT(cursorAt(0), cursorAt(int(number->text().size()))) << language << ": the number reads from left to right";
    }
    app_language::set(u"en");
}

// The editor in both languages and themes: its header, the trailing field icons, the texts that keep
// English, the pinned save panel; every text and icon readable; the header's height published.
TEST_F(AddBankTest, PageReadsInBothThemesAndLanguages) {
    const QDir pictures(test_paths::picturesDir());
    QDir().mkpath(pictures.path());
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        const bool arabic = QString::fromLatin1(language) == u"ar";
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            for (const bool edit : {false, true}) {
                // The cast to optional gives both branches a common type, because an account and
                // nullopt have none. An empty optional opens the page for adding.
                AddBankScreen page(edit ? std::optional<BankHistory>(editedAccount()) : std::nullopt, collaborators());
                page.resize(1280, 720);
                page.show();
                QCoreApplication::processEvents();
                QTest::qWait(1500);
                auto* bar = page.findChild<GlassAppBar*>(QStringLiteral("add_bank_app_bar"));
                ASSERT_NE(bar, nullptr);
                EXPECT_EQ(bar->config().title, edit ? (arabic ? u"تعديل البنك" : u"Edit Bank")
                                                    : (arabic ? u"إضافة بنك" : u"Add bank"));
                EXPECT_EQ(bar->config().icon, u"account_balance_wallet");
                EXPECT_GT(dashboardOverlayHeaderHeight(), 0.0);
                EXPECT_EQ(page.field(BankField::bankName)->trailingIcon(), u"account_balance");
                EXPECT_EQ(page.field(BankField::accountNo)->lineEdit()->accessibleName(), u"IBAN / Account number");
                EXPECT_EQ(page.saveButton()->accessibleName(),
                          edit ? (arabic ? u"تحديث" : u"Update") : (arabic ? u"حفظ" : u"Save"));
                const QImage shot = page.grab().toImage();
                // The loops write eight pictures, one per combination, such as
                // bank-editor-edit-ar-dark.png.
                shot.save(pictures.filePath(QStringLiteral("bank-editor-%1-%2-%3.png")
                                                .arg(QString::fromLatin1(edit ? "edit" : "add"), QString::fromLatin1(language),
                                                     QString::fromLatin1(dark ? "dark" : "light"))));
                // ADD_FAILURE doesn't end the test, so one run reports the faults of all the
                // combinations.
                for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(&page, shot)) {
                    ADD_FAILURE() << language << (dark ? " dark " : " light ") << (edit ? "edit: " : "add: ")
                                  << fault.text.toStdString() << " " << fault.ratio << ":1 "
                                  << fault.foreground.name().toStdString() << " on "
                                  << fault.background.name().toStdString();
                }
            }
        }
    }
    // Language and theme are shared by the whole process, so they are set back for the tests that
    // run after this one.
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

}  // namespace
