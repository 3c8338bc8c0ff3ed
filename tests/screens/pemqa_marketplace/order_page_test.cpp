// The order page: steps exactly as "available_actions" offer them, one at a time, the page following the
// answer's order; the decline and delivery dialogs' limits and link splitting; the lines of an order
// missing its buyer and deadline; push ids.
#include "pemqa_test_support.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/pemqa_marketplace/order_page.h"

#include <QApplication>
#include <QLabel>

#include <QPlainTextEdit>

using namespace pemqa_tests;

namespace {

// The order is uneven on purpose of the checks below: an unknown action, the refusal listed before
// the acceptance, a requirement without a value, one that is plain text, and no buyer, deadline or
// amount.
constexpr char kPemqaPaidOrder[] =
    R"({"data":{"public_id":"o1","order_number":"PQ-1","title":"Marina report","status":"paid",)"
    R"("available_actions":["rejected_by_seller","unknown","accepted"],"requirements":[{"label":"Tower"},"plain",{"label":"Budget","value":"2M"}]}})";


// Waits for a dialog's form and returns it, or null when the wait runs out, so callers assert on
// the result. The search covers the top-level windows because a dialog need not be a child of the
// page under test. The visibility check passes over a form that is closed but not yet deleted.
template <class Form>
Form* openPemqaForm() {
    Form* form = nullptr;
    pumpUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = top->findChild<Form*>(); found != nullptr && found->isVisible()) {
                form = found;
            }
        }
        return form != nullptr;
    });
    return form;
}

class PemqaOrderTest : public PemqaFixture {
protected:
    // Registered in the constructor, so the order is there before a test builds its page. A test
    // that needs another order registers the same path again before loading.
    PemqaOrderTest() { backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders/o1"), 200, kPemqaPaidOrder); }
};

}  // namespace

using PemqaOrderRules = PemqaFixture;

TEST_F(PemqaOrderRules, DialogLimitsLinksAndPushIds) {
    // The limit of ten characters applies after trimming: the first text is 13 characters long but
    // has only 9 left, while the second keeps exactly 10.
    EXPECT_FALSE(PemqaOrderState::isSendable(QStringLiteral("  123456789  ")));
    EXPECT_TRUE(PemqaOrderState::isSendable(QStringLiteral(" 1234567890 ")));
    // There is one link to a line; the spaces around it go, and blank lines give no entry.
    EXPECT_EQ(PemqaOrderState::links(QStringLiteral("https://a/1\n\n  https://b/2  \n")),
              (QStringList{"https://a/1", "https://b/2"}));
    for (const char* good : {"ord-7001", "A_b-9", "x"}) {
        EXPECT_TRUE(PemqaOrderState::isValidOrderId(QString::fromLatin1(good))) << good;
    }
    // The id becomes part of the request path, so a slash, dots, a space or a question mark would
    // change which address is asked. Letters, digits, hyphens and underscores pass.
    for (const char* bad : {"", "a/b", "../x", "ord 1", "o?x=1"}) {
        EXPECT_FALSE(PemqaOrderState::isValidOrderId(QString::fromLatin1(bad))) << bad;
    }
    // All 65 characters are allowed ones, so only the length can be the reason for refusing this
    // id.
    EXPECT_FALSE(PemqaOrderState::isValidOrderId(QString(65, QLatin1Char('a'))));
}

TEST_F(PemqaOrderTest, TheStepsFollowTheOfferedActionsAndTheAnswersOrder) {
    PemqaOrderDetailScreen page(QStringLiteral("o1"));
    EXPECT_EQ(page.state().title(), QStringLiteral("PEMQA order")) << "until the order has loaded";
    page.resize(900, 800);
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return page.state().order().has_value(); }));
    // The answer offers the refusal, "unknown" and then the acceptance. The page drops the action
    // it does not know and uses its own order, with accepting first.
    EXPECT_EQ(page.state().steps(), (QStringList{"accepted", "rejected_by_seller"}));
    EXPECT_EQ(page.state().title(), QStringLiteral("PQ-1"));
    // The state can hold the order before the labels show it, so the test waits for a late label
    // before it takes the snapshot of texts.
    ASSERT_TRUE(pumpUntil([&] { return shownTexts(&page).contains(QStringLiteral("Budget")); }));
    const QStringList texts = shownTexts(&page);
    // Missing parts still get their line: a dash for the buyer, the deadline and Tower's value,
    // and a zero amount for the price.
    for (const char* expected : {"Buyer: —", "Due: —", "Tower", "—", "Budget", "2M", "AED 0.00"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_EQ(page.state().requirements().size(), 2u) << "a plain text entry is skipped";

    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/o1/transition"), 422,
                        R"({"status":false,"message":"This step is not available for the order."})");
    GlassButton* accept = page.stepButton(QStringLiteral("accepted"));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(accept->icon(), QStringLiteral("check"));
    EXPECT_EQ(page.stepButton(QStringLiteral("rejected_by_seller"))->icon(), QStringLiteral("close"));
    EXPECT_FALSE(page.stepButton(QStringLiteral("rejected_by_seller"))->isFilled());
    QTest::mouseClick(accept, Qt::LeftButton);
    // Busy is set within the click itself. That gives the wait below something to wait for, and it
    // is what holds steps to one at a time.
    EXPECT_TRUE(page.state().busy());
    ASSERT_TRUE(pumpUntil([&] { return !page.state().busy(); }));
    EXPECT_EQ(toastText(), QStringLiteral("This step is not available for the order."));
    // The button is looked up again and not reached through accept, because that pointer would
    // dangle if the row had been rebuilt after the answer.
    ASSERT_NE(page.stepButton(QStringLiteral("accepted")), nullptr);
    EXPECT_TRUE(page.stepButton(QStringLiteral("accepted"))->isEnabled()) << "a failed step leaves the buttons usable";

    // This replaces the 422 for the same path, so pressing the same button again now succeeds.
    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/o1/transition"), 200,
                        R"({"data":{"public_id":"o1","status":"accepted","available_actions":["in_progress"]}})");
    QTest::mouseClick(page.stepButton(QStringLiteral("accepted")), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return !page.state().busy(); }));
    // The steps come from the order in the answer to the POST, so "accepted" gives way to
    // "in_progress" and its button is gone.
    EXPECT_EQ(page.state().steps(), (QStringList{"in_progress"}));
    ASSERT_NE(page.stepButton(QStringLiteral("in_progress")), nullptr);
    EXPECT_EQ(page.stepButton(QStringLiteral("in_progress"))->icon(), QStringLiteral("play_arrow"));
    EXPECT_EQ(page.stepButton(QStringLiteral("in_progress"))->parentWidget()->objectName(), QStringLiteral("pemqa_order_steps"))
        << "the steps' wrapping row";
    EXPECT_EQ(page.stepButton(QStringLiteral("accepted")), nullptr);
    // The latest request is still the POST, so the page took its new order from that answer
    // without fetching it again first. An accepting step sends the action alone, with no reason.
    EXPECT_EQ(boost::json::parse(backend.lastRequest().body.toStdString()), boost::json::parse(R"({"action":"accepted"})"));
}

TEST_F(PemqaOrderTest, DeclineNeedsTenCharactersAndSendsTheTrimmedReason) {
    PemqaOrderDetailScreen page(QStringLiteral("o1"));
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return page.state().order().has_value(); }));
    // The empty list of actions is what the wait further down looks for: the paid order offers two
    // steps, and none remain once this answer has been taken over.
    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/o1/transition"), 200,
                        R"({"data":{"public_id":"o1","status":"rejected_by_seller","available_actions":[]}})");
    QTest::mouseClick(page.stepButton(QStringLiteral("rejected_by_seller")), Qt::LeftButton);
    auto* form = openPemqaForm<PemqaDeclineForm>();
    ASSERT_NE(form, nullptr);
    // Nine characters remain after trimming, one too few. "Fully booked" has twelve, so the button
    // opens up as the text changes.
    form->reason()->setPlainText(QStringLiteral("  123456789 "));
    EXPECT_FALSE(form->sendButton()->isEnabled());
    form->reason()->setPlainText(QStringLiteral("  Fully booked  "));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return page.state().steps().isEmpty(); }));
    // The refusal uses the same transition path as accepting, with the reason added. The spaces
    // typed around it are not sent.
    EXPECT_EQ(boost::json::parse(backend.lastRequest().body.toStdString()),
              boost::json::parse(R"({"action":"rejected_by_seller","reason":"Fully booked"})"));
}

TEST_F(PemqaOrderTest, DeliveryNeedsANoteAndSendsTheLinksLineByLine) {
    // The fixture's paid order offers no delivery, so it is replaced before the page is built.
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders/o1"), 200,
                        R"({"data":{"public_id":"o1","status":"in_progress","available_actions":["delivered"]}})");
    PemqaOrderDetailScreen page(QStringLiteral("o1"));
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return page.state().order().has_value(); }));
    // Delivering has a path of its own, so the body carries the note and the links but no action.
    backend.respondJson("POST", QStringLiteral("/api/pemqa-marketplace/orders/o1/deliver"), 200,
                        R"({"data":{"public_id":"o1","status":"delivered","available_actions":[],)"
                        R"("deliveries":[{"note":"Report and photos","submitted_at":"2026-12-17"}]}})");
    EXPECT_EQ(page.stepButton(QStringLiteral("delivered"))->icon(), QStringLiteral("send"));
    QTest::mouseClick(page.stepButton(QStringLiteral("delivered")), Qt::LeftButton);
    auto* form = openPemqaForm<PemqaDeliveryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->sendButton()->icon(), QStringLiteral("send"));
    // The links are filled in first, so the short note is tested with valid links already present.
    // The blank line between them must not become an empty link in the request.
    form->links()->setPlainText(QStringLiteral("https://files.example/a.pdf\n\nhttps://files.example/b.zip"));
    form->note()->setPlainText(QStringLiteral("123456789"));
    EXPECT_FALSE(form->sendButton()->isEnabled()) << "links never make a short note sendable";
    form->note()->setPlainText(QStringLiteral(" Report and photos "));
    ASSERT_TRUE(form->sendButton()->isEnabled());
    QTest::mouseClick(form->sendButton(), Qt::LeftButton);
    // The order had no deliveries before, so a count of one shows that the answer's order has been
    // taken over.
    ASSERT_TRUE(pumpUntil([&] { return page.state().deliveries().size() == 1; }));
    EXPECT_EQ(boost::json::parse(backend.lastRequest().body.toStdString()),
              boost::json::parse(R"({"note":"Report and photos","external_links":["https://files.example/a.pdf","https://files.example/b.zip"]})"));
    EXPECT_TRUE(pumpUntil([&] { return shownTexts(&page).contains(QStringLiteral("Report and photos")); }));
}

TEST_F(PemqaOrderTest, ArabicLinesAndAFailedFirstLoadShowTheErrorView) {
    arabic();
    // A 200 whose data is null holds no order and counts as a failed load, which leaves the
    // general title in place.
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders/o1"), 200, R"({"data":null})");
    PemqaOrderDetailScreen page(QStringLiteral("o1"));
    page.show();
    ASSERT_TRUE(pumpUntil([&] { return !page.state().errorText().isEmpty(); }));
    EXPECT_EQ(page.state().errorText(), QStringLiteral("تعذر تحميل سوق PEMQA. يرجى المحاولة مرة أخرى."));
    EXPECT_EQ(page.state().title(), QStringLiteral("طلب PEMQA"));
    backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders/o1"), 200, kPemqaPaidOrder);
    // load() is called directly here, without the error view's button. It shows that a page whose
    // first load failed can still take an order later.
    page.state().load();
    ASSERT_TRUE(pumpUntil([&] { return page.state().order().has_value(); }));
    // The label is translated while the dash for a missing buyer stays the same.
    EXPECT_TRUE(pumpUntil([&] { return shownTexts(&page).contains(QStringLiteral("المشتري: —")); }));
}
