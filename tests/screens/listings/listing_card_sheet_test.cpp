// The test processor's card sheet fits the window, its pay button inside it at laptop and desktop sizes, is
// offered only for a processor on this computer, writes the card number and expiry as they are typed the
// way its hints show them, and a listing card's pills and next step read in Arabic through the copy table.
#include "locale/app_language.h"
#include "platform/card_payment_sheet.h"
#include "platform/platform_services.h"
#include "screens/listings/listing_card.h"
#include "screens/listings/listing_payment_sheets.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"

#include <QCoro/QCoroTask>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whether the pay button comes to lie whole inside its window once the sheet has slid in: inside the
// window's rectangle and cut by nothing (neither the sheet's edge nor the window's).
bool payButtonShownWhole(QWidget& window, QString& where) {
    return QTest::qWaitFor(
        [&] {
            auto* pay = window.findChild<QWidget*>(QStringLiteral("listing_card_pay"));
            if (pay == nullptr || !pay->isVisible()) {
                where = QStringLiteral("no pay button");
                return false;
            }
            const QRect inWindow(pay->mapTo(&window, QPoint()), pay->size());
            where = QStringLiteral("pay button at y %1, height %2, %3 rows shown")
                        .arg(inWindow.y())
                        .arg(inWindow.height())
                        .arg(pay->visibleRegion().boundingRect().height());
            return window.rect().contains(inWindow) && pay->visibleRegion() == QRegion(pay->rect());
        },
        5000);
}

// The test processor's sheet over `window`, set up for a payment of `amount` AED.
std::unique_ptr<platform::CardPaymentSheet> testSheet(QWidget& window, double amount) {
    auto sheet = listing_payment_sheets::testProcessorSheet(
        &window, QUrl(QStringLiteral("http://127.0.0.1:1/processor")));
    platform::CardPaymentSheetSetup setup;
    setup.clientSecret = QStringLiteral("pi_1_secret_x");
    setup.amount = amount;
    setup.currency = QStringLiteral("AED");
    QCoro::waitFor(sheet->initialise(setup));
    return sheet;
}

}  // namespace

TEST(ListingCardSheet, ThePayButtonLiesInsideTheWindow) {
    for (const QSize size : {QSize(1280, 720), QSize(1440, 900), QSize(1100, 420)}) {
        QWidget window;
        window.resize(size);
        window.show();
        auto sheet = testSheet(window, 2350);
        QCoro::Task<void> presenting = sheet->present();
        QString where;
        EXPECT_TRUE(payButtonShownWhole(window, where)) << size.width() << "x" << size.height() << ": " << where.toStdString();
        if (auto* open = window.findChild<ZeltoBottomSheet*>()) {
            open->dismiss();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return presenting.isReady(); }, 2000)) << "a dismissed sheet ends the payment";
    }
}

TEST(ListingCardSheet, TheCardNumberAndExpiryAreWrittenAsTheirHintsShowThem) {
    QWidget window;
    window.resize(1280, 720);
    window.show();
    auto sheet = testSheet(window, 950);
    QCoro::Task<void> presenting = sheet->present();
    // The fields by their hints.
    const auto field = [&](const char* hint) -> QLineEdit* {
        for (auto* candidate : window.findChildren<GlassTextField*>()) {
            if (candidate->lineEdit()->placeholderText() == QString::fromLatin1(hint)) {
                return candidate->lineEdit();
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return field("12/30") != nullptr; }, 5000));
    QLineEdit* number = field("4242 4242 4242 4242");
    QLineEdit* expiry = field("12/30");
    ASSERT_NE(number, nullptr);
    QTest::keyClicks(number, QStringLiteral("4242424242424242"));
    EXPECT_EQ(number->text(), QStringLiteral("4242 4242 4242 4242"));
    QTest::keyClicks(expiry, QStringLiteral("1230"));
    EXPECT_EQ(expiry->text(), QStringLiteral("12/30"));
    // A digit typed in the middle keeps the caret after it.
    expiry->clear();
    QTest::keyClicks(expiry, QStringLiteral("130"));
    expiry->setCursorPosition(1);
    QTest::keyClicks(expiry, QStringLiteral("2"));
    EXPECT_EQ(expiry->text(), QStringLiteral("12/30"));
    EXPECT_EQ(expiry->cursorPosition(), 2);
    window.findChild<ZeltoBottomSheet*>()->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return presenting.isReady(); }, 2000));
}

TEST(ListingCardSheet, ACardsPillsAndNextStepReadInArabic) {
    app_language::set(u"ar");
    struct Restore {
        ~Restore() { app_language::set(u"en"); }
    } restore;
    ZeltoListingItem item;
    item.id = 7;
    item.title = QStringLiteral("Marina loft");
    item.status = QStringLiteral("pending_payment");
    item.paymentStatus = QStringLiteral("unpaid");
    item.totalAmount = 1250;
    const VirtualCard card = listing_cards::card(item, false);
    QStringList texts;
    for (const auto& pill : card.pills) {
        texts.push_back(pill.text);
    }
    for (const auto& action : card.actions) {
        texts.push_back(action.label);
    }
    for (const char* english : {"pending payment", "unpaid", "Pay now", "pending_payment"}) {
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english << " in " << texts.join(u'|').toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("بانتظار الدفع"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("ادفع الآن"))) << texts.join(u'|').toStdString();
}

TEST(ListingCardSheet, OnlyAProcessorOnThisComputerGetsTheTestSheet) {
    const struct {
        const char* processor;
        bool testSheet;
    } cases[] = {
        {"http://127.0.0.1:8787/demo/processor/", true},
        {" http://localhost:9/processor ", true},
        {"http://[::1]:9/", true},
        {"https://processor.example/demo/processor/", false},
        {"http://127.0.0.1.example.com/", false},
        {"file:///tmp/processor", false},
        {"", false},
    };
    for (const auto& c : cases) {
        QWidget window;
        const listing_payment_sheets::CardSheet card =
            listing_payment_sheets::cardSheetOver(&window, QString::fromLatin1(c.processor));
        EXPECT_EQ(card.owned != nullptr, c.testSheet) << c.processor;
        EXPECT_EQ(card.sheet, c.testSheet ? card.owned.get() : platform_services::get<platform::CardPaymentSheet>()) << c.processor;
    }
}
