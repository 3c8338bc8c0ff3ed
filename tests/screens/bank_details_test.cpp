// The payout account list: paging, the cached list, the changes behind a one-time code, and the page.
#include "screens/wallet/bank_details.h"
#include "screens/wallet_test_support.h"
#include "locale/app_language.h"
#include "probes/contrast_probe.h"
#include "screens/screen_pictures.h"
#include "support/test_paths.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QDir>
#include <QImage>
#include <QLabel>

namespace {

using namespace wallet_tests;

class BankDetailsTest : public WalletFixture {
protected:
    BankDetailsTest() {
        setBankFlags(true, true, true);
        backend.respondJson("GET", QStringLiteral("/api/user-bank-detail"), 200,
                            bankList({bankJson(51, "Emirates NBD", 1), bankJson(52, "ADCB", 0, "1234", "", "")}));
        backend.respondJson("POST", QStringLiteral("/api/default-bank"), 200, R"({"status":true,"message":"Changed."})");
        backend.respondJson("POST", QStringLiteral("/api/delete-bank/52"), 200, R"({"status":true,"message":"Removed."})");
    }

    BankDetailsState::Collaborators collaborators() {
        BankDetailsState::Collaborators c;
        c.checkCode = codeCheck(proof, &actions);
        c.confirmDelete = [this]() -> QCoro::Task<bool> { co_return confirmDelete; };
        c.openEditor = [this](std::optional<BankHistory> account) -> QCoro::Task<std::optional<SavedBank>> {
            edited.push_back(account);
            co_return editorResult;
        };
        return c;
    }

    void waitForLists(const BankDetailsState& state, qsizetype count) {
        ASSERT_TRUE(network_tests::pumpUntil([&] {
            return backend.requestsTo("GET", u"/api/user-bank-detail").size() >= count && !state.loading() &&
                   !store().isLoading();
        }));
    }

    std::optional<QString> proof = QStringLiteral("proof-1");
    bool confirmDelete = true;
    std::optional<SavedBank> editorResult;
    std::vector<QString> actions;
    std::vector<std::optional<BankHistory>> edited;
};

TEST_F(BankDetailsTest, PagesOfTwentyFiveEndOnAShortPage) {
    std::vector<std::string> full;
    for (int id = 1; id <= 25; ++id) {
        full.push_back(bankJson(id, "Bank " + std::to_string(id), id == 1 ? 1 : 0));
    }
    backend.respondSequence("GET", QStringLiteral("/api/user-bank-detail"),
                            {ScriptedResponse::json(200, bankList(full)), ScriptedResponse::json(200, bankList({}))});
    BankDetailsState state(collaborators());
    state.open();
    waitForLists(state, 1);
    EXPECT_EQ(state.accounts().size(), 25U);
    EXPECT_FALSE(state.lastPageReached());
    const RecordedRequest first = backend.requestsTo("GET", u"/api/user-bank-detail").front();
    EXPECT_EQ(first.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_EQ(first.queryItem(u"page"), QStringLiteral("1"));
    EXPECT_EQ(first.queryItem(u"user_id"), QStringLiteral("7"));
    state.nextPage();
    waitForLists(state, 2);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/user-bank-detail").back().queryItem(u"page"), QStringLiteral("2"));
    EXPECT_TRUE(state.lastPageReached());
    EXPECT_EQ(state.accounts().size(), 25U);
    state.nextPage();
    QTest::qWait(20);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/user-bank-detail").size(), 2);
}

TEST_F(BankDetailsTest, SetDefaultAndDeleteCarryTheProofWhenTheCheckGaveOneAndReload) {
    struct Case {
        const char* proof;
        const char* body;
    };
    const Case cases[] = {{"proof-1", R"({"verification_token":"proof-1"})"}, {"", "{}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proof);
        proof = QString::fromLatin1(c.proof);
        BankDetailsState state(collaborators());
        const qsizetype lists = backend.requestsTo("GET", u"/api/user-bank-detail").size();
        state.open();
        waitForLists(state, lists + 1);
        const BankHistory second = state.accounts().at(1);

        run(state.setDefault(second));
        waitForLists(state, lists + 2);
        EXPECT_EQ(actions.back(), QStringLiteral("make this bank account the default"));
        const RecordedRequest chosen = backend.requestsTo("POST", u"/api/default-bank").back();
        EXPECT_EQ(chosen.queryItem(u"id"), QStringLiteral("52"));
        EXPECT_EQ(chosen.body, QByteArray(c.body));

        run(state.remove(second));
        waitForLists(state, lists + 3);
        EXPECT_EQ(actions.back(), QStringLiteral("remove this bank account"));
        EXPECT_EQ(backend.requestsTo("POST", u"/api/delete-bank/52").back().body, QByteArray(c.body));
        EXPECT_FALSE(store().isLoading());
    }
}

TEST_F(BankDetailsTest, NothingIsSentWithoutConfirmationOrCode) {
    BankDetailsState state(collaborators());
    state.open();
    waitForLists(state, 1);
    const BankHistory second = state.accounts().at(1);
    confirmDelete = false;
    run(state.remove(second));
    EXPECT_TRUE(actions.empty());
    confirmDelete = true;
    proof.reset();
    BankDetailsState noCode(collaborators());
    run(noCode.remove(second));
    run(noCode.setDefault(second));
    EXPECT_EQ(actions.size(), 2U);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/delete-bank/52").isEmpty());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/default-bank").isEmpty());
}

TEST_F(BankDetailsTest, ARefusedChangeToastsAndKeepsTheList) {
    backend.respondJson("POST", QStringLiteral("/api/delete-bank/52"), 200,
                        R"({"status":false,"message":"Confirm this change with the one-time code first."})");
    BankDetailsState state(collaborators());
    state.open();
    waitForLists(state, 1);
    run(state.remove(state.accounts().at(1)));
    EXPECT_EQ(lastToast(), QStringLiteral("Confirm this change with the one-time code first."));
    QTest::qWait(20);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/user-bank-detail").size(), 1);
    EXPECT_EQ(state.accounts().size(), 2U);
    EXPECT_FALSE(store().isLoading());
}

TEST_F(BankDetailsTest, EditorReloadsOnlyAfterASave) {
    BankDetailsState state(collaborators());
    state.open();
    waitForLists(state, 1);
    run(state.openEditor(std::nullopt));
    QTest::qWait(20);
    EXPECT_EQ(backend.requestsTo("GET", u"/api/user-bank-detail").size(), 1);
    editorResult = SavedBank{QStringLiteral("HSBC")};
    run(state.openEditor(state.accounts().front()));
    waitForLists(state, 2);
    ASSERT_EQ(edited.size(), 2U);
    EXPECT_FALSE(edited.front().has_value());
    EXPECT_EQ(edited.back()->id, 51);
}

TEST_F(BankDetailsTest, PageShowsCardsActionsByRoleAndTheCachedListFirst) {
    auto page = std::make_unique<BankDetails>(collaborators());
    page->resize(900, 700);
    page->show();
    waitForLists(page->state(), 1);
    QStringList names = visibleNames(page.get());
    EXPECT_TRUE(names.contains(QStringLiteral("Emirates NBD")));
    EXPECT_TRUE(names.contains(QString(19, QLatin1Char('*')) + QStringLiteral("3456")));
    EXPECT_TRUE(names.contains(QStringLiteral("1234")));
    EXPECT_TRUE(names.contains(QStringLiteral("—")));
    EXPECT_EQ(names.count(QStringLiteral("IFSC / SWIFT")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Default")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Set as default")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Delete")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Edit")), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("Add bank")));

    setBankFlags(false, false, false);
    page->reload();
    waitForLists(page->state(), 2);
    names = visibleNames(page.get());
    EXPECT_FALSE(names.contains(QStringLiteral("Edit")));
    EXPECT_FALSE(names.contains(QStringLiteral("Delete")));
    EXPECT_FALSE(names.contains(QStringLiteral("Add bank")));
    page.reset();

    // A new page shows the cached accounts while its own request is awaited.
    backend.respond("GET", QStringLiteral("/api/user-bank-detail"), ScriptedResponse::json(200, bankList({})).withDelay(300ms));
    BankDetails again(collaborators());
    again.show();
    QTest::qWait(5);
    EXPECT_TRUE(visibleNames(&again).contains(QStringLiteral("Emirates NBD")));
    waitForLists(again.state(), 3);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return visibleNames(&again).contains(QStringLiteral("No Bank Data Found")); }));
}

TEST_F(BankDetailsTest, AFailedLoadShowsTheErrorPanelAndReloadRetries) {
    backend.respondSequence("GET", QStringLiteral("/api/user-bank-detail"),
                            {ScriptedResponse::json(422, R"({"status":false,"message":"Bank service down."})"),
                             ScriptedResponse::json(200, bankList({bankJson(51, "Emirates NBD", 1)}))});
    BankDetails page(collaborators());
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().phase() == BankDetailsState::Phase::failed; }));
    EXPECT_TRUE(visibleNames(&page).contains(QStringLiteral("Bank service down.")));
    find<ZeltoLiquidButton>(&page, "bank_details_retry")->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return visibleNames(&page).contains(QStringLiteral("Emirates NBD")); }));
    EXPECT_FALSE(store().isLoading());
}

// The page in both languages and themes: its own header and add control outside a section root,
// the cards' texts by the language, every text and icon readable; inside a section root no header.
TEST_F(BankDetailsTest, PageReadsInBothThemesAndLanguagesAndDropsItsHeaderAtASectionRoot) {
    const QDir pictures = screen_pictures::folder();
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        BankDetails page(collaborators());
        page.resize(1280, 720);
        page.show();
        waitForLists(page.state(), 1);
        QCoreApplication::processEvents();
        const QStringList names = visibleNames(&page);
        const bool arabic = QString::fromLatin1(language) == u"ar";
        EXPECT_TRUE(names.contains(arabic ? QStringLiteral("افتراضي") : QStringLiteral("Default")));
        EXPECT_TRUE(names.contains(arabic ? QStringLiteral("تعيين كافتراضي") : QStringLiteral("Set as default")));
        EXPECT_TRUE(names.contains(QStringLiteral("ACCOUNT HOLDER")));
        ASSERT_NE(page.findChild<GlobalGlassAppBar*>(), nullptr);
        const QImage shot = page.grab().toImage();
        shot.save(pictures.filePath(QStringLiteral("bank-list-%1-%2.png")
                                        .arg(QString::fromLatin1(language), QString::fromLatin1(dark ? "dark" : "light"))));
        screen_pictures::expectReadable(&page, shot, screen_pictures::caseName(language, dark));
    });
    BankDetails root(collaborators(), nullptr, true);
    root.resize(900, 700);
    root.show();
    waitForLists(root.state(), 1);
    EXPECT_EQ(root.findChild<GlobalGlassAppBar*>(), nullptr);
    EXPECT_FALSE(visibleNames(&root).contains(QStringLiteral("Add bank")));
    EXPECT_TRUE(visibleNames(&root).contains(QStringLiteral("Emirates NBD")));
}

}  // namespace
