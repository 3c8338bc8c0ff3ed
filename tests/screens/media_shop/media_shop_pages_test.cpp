// The shop page and the booking sheet offscreen on fake operations: the sorted cards and the summary, the
// error panel with Retry keeping nothing stale, "Book & Pay" handing back the order panel, "Confirm
// Payment" toasting only on the back end's yes; the sheet's prefill, red error text and retry label.
#include "media_shop_support.h"

#include "kivo/pages/page_controls.h"
#include "screens/media_shop/media_booking_sheet.h"
#include "screens/media_shop/media_shop_page.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace media_shop_tests;

namespace {

// Unlike a plain search for labels, this leaves out those hidden below the root, so text in a
// hidden panel does not count as shown. Visibility is judged relative to the root, whether or not
// the root itself is on screen.
QStringList visibleTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

// Finds a control by the name a screen reader would get, and gives the first visible match or
// null. Tests check for null before using a control they are not sure of.
TapControl* controlNamed(const QWidget* root, const QString& name) {
    for (TapControl* control : root->findChildren<TapControl*>()) {
        if (control->accessibleName() == name && control->isVisibleTo(root)) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace

TEST(MediaShopPage, ListsByPriceSelectsAndShowsTheBookedOrder) {
    FakeMediaBackEnd fake;
    int booked = 0;
    bool syncedShown = false;
    // The two functions stand in for the booking sheet and the payment confirmation, so the page
    // is tested without opening either. Both write to locals declared before the page, which
    // therefore outlive it.
    ZeltoMediaPage page(
        fake.shop(),
        [&](QWidget*, ZeltoMediaService service) -> QCoro::Task<std::optional<MediaBookedOrder>> {
            ++booked;
            // The order takes its amount from the chosen service and is marked as already
            // confirmed, which decides what "Confirm Payment" has to do later.
            return mediaAfter(std::optional<MediaBookedOrder>(
                MediaBookedOrder{ZeltoMediaPrepareResult{31, service.priceAed, {}, {}, {}}, QStringLiteral("pi_31"), true}));
        },
        [&](QWidget*, std::int64_t) -> QCoro::Task<bool> {
            syncedShown = true;
            return mediaAfter(true);
        });
    page.resize(800, 1200);
    page.show();
    // The list loads asynchronously, so its cards cannot be looked up before this.
    ASSERT_TRUE(mediaSettle([&] { return !page.state().loading(); }));
    EXPECT_TRUE(visibleTexts(&page).contains(QStringLiteral("Select a service to continue.")));
    EXPECT_FALSE(page.bookButton()->isVisibleTo(&page)) << "no bottom bar without a selection";

    TapControl* photos = controlNamed(&page, QStringLiteral("Listing photos"));
    ASSERT_NE(photos, nullptr);
    photos->activate();
    QCoreApplication::processEvents();
    const QStringList shown = visibleTexts(&page);
    EXPECT_TRUE(shown.contains(QStringLiteral("AED 250")));
    EXPECT_TRUE(shown.contains(QChar(0x2066) + QStringLiteral("45 min") + QChar(0x2069)))
        << "the duration row, kept left to right inside Arabic lines";
    EXPECT_TRUE(shown.contains(QStringLiteral("per visit"))) << "the unit row";
    ASSERT_TRUE(page.bookButton()->isVisibleTo(&page));

    page.bookButton()->activate();
    // The order comes back through a coroutine, so the press alone does not set it; the panel is
    // read after one more round of events.
    ASSERT_TRUE(mediaSettle([&] { return page.state().order().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(booked, 1);
    EXPECT_TRUE(visibleTexts(&page).contains(QStringLiteral("#31")));
    TapControl* confirm = controlNamed(&page, QStringLiteral("Confirm Payment"));
    ASSERT_NE(confirm, nullptr);
    confirm->activate();
    ASSERT_TRUE(mediaSettle([&] { return syncedShown; }));
    // The back end has seen the service list request and nothing else: the order came back
    // confirmed, so the page did not ask for a confirmation a second time.
    EXPECT_TRUE(fake.calls == (std::vector<std::string>{"services"})) << "the booking sheet already confirmed";

    controlNamed(&page, QStringLiteral("Drone video"))->activate();
    QCoreApplication::processEvents();
    EXPECT_FALSE(visibleTexts(&page).contains(QStringLiteral("#31"))) << "another service removes the order";
}

TEST(MediaShopPage, AFailedLoadShowsTheErrorPanelWithRetry) {
    FakeMediaBackEnd fake;
    // The id is text and there is no price, so this entry gives no usable service although the
    // answer reports success. The page then shows its error panel.
    fake.servicesAnswer = R"({"status": true, "data": [{"id": "1", "title": "Listing photos"}]})";
    ZeltoMediaPage page(fake.shop(), {}, {});
    page.resize(800, 1000);
    page.show();
    ASSERT_TRUE(mediaSettle([&] { return !page.state().loading(); }));
    QStringList shown = visibleTexts(&page);
    EXPECT_TRUE(shown.contains(QStringLiteral("No services found.")));
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("mediaShopError"))->isVisibleTo(&page));

    // The same service with a numeric id and a price. It is set before Retry is pressed, so that
    // the new request gets it.
    fake.servicesAnswer = R"({"status": true, "data": [{"id": 1, "title": "Listing photos", "price_aed": 250}]})";
    TapControl* retry = controlNamed(&page, QStringLiteral("Retry"));
    ASSERT_NE(retry, nullptr);
    retry->activate();
    // Waits for the services too, because "not loading" may still be true just after the press,
    // before the new load has begun.
    ASSERT_TRUE(mediaSettle([&] { return !page.state().loading() && !page.state().services().isEmpty(); }));
    QCoreApplication::processEvents();
    // The label is still found here: the error panel is hidden after a good load, not deleted.
    EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("mediaShopError"))->isVisibleTo(&page));
    EXPECT_NE(controlNamed(&page, QStringLiteral("Listing photos")), nullptr);
}

TEST(MediaBookingSheetPage, ShowsTheRedErrorAndKeepsTheFields) {
    FakeMediaBackEnd fake;
    fake.confirmAnswers = {R"({"status": false, "message": "Payment not verified yet"})"};
    // Two levels: the outer value says whether the sheet has closed at all, the inner one whether
    // it handed an order back. A single optional could not tell "still open" from "closed without
    // an order".
    std::optional<std::optional<MediaBookedOrder>> closedWith;
    MediaBookingSheet sheet(mediaService(1, 250), mediaForm(), fake.booking(),
                            [&](std::optional<MediaBookedOrder> order) { closedWith = order; });
    sheet.resize(520, 900);
    sheet.show();
    EXPECT_EQ(sheet.payButton()->accessibleName(), QStringLiteral("Pay AED 250"));
    QLineEdit* email = nullptr;
    // The fields are told apart by the accessible name of the line edit inside them, not by their
    // position in the form.
    for (GlassTextField* field : sheet.findChildren<GlassTextField*>()) {
        if (field->lineEdit()->accessibleName() == QStringLiteral("Email")) {
            email = field->lineEdit();
        }
    }
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->text(), QStringLiteral("layla@al-waha.ae")) << "prefilled";
    // An address without a domain, to be refused by the sheet's own check before the payment goes
    // on.
    email->setText(QStringLiteral("layla@"));
    // Paying by card needs the gateway, which is fetched after the sheet opens; a press before
    // that would test another case.
    ASSERT_TRUE(mediaSettle([&] { return sheet.flow().hasCardGateway(); }));
    sheet.payButton()->activate();
    ASSERT_TRUE(mediaSettle([&] { return sheet.errorLabel()->isVisibleTo(&sheet); }));
    EXPECT_EQ(sheet.errorLabel()->text(), QStringLiteral("Valid email required"));
    EXPECT_EQ(email->text(), QStringLiteral("layla@"));

    email->setText(QStringLiteral("layla@al-waha.ae"));
    sheet.payButton()->activate();
    // Both conditions matter: submitting has ended and an order is held that was paid but not
    // confirmed.
    ASSERT_TRUE(mediaSettle([&] { return !sheet.flow().submitting() && sheet.flow().holdsPaidOrder(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.errorLabel()->text(), QStringLiteral("Payment not verified yet"));
    // The button now offers the confirmation and no longer the amount, since the card has already
    // been charged.
    EXPECT_EQ(sheet.payButton()->accessibleName(), QStringLiteral("Retry confirmation"));
    EXPECT_FALSE(closedWith.has_value());

    controlNamed(&sheet, QStringLiteral("Close"))->activate();
    // These two checks stop the test before the values are read, since reading an empty optional
    // is undefined.
    ASSERT_TRUE(closedWith.has_value());
    ASSERT_TRUE(closedWith->has_value()) << "closing hands the charged order back, its confirmation due";
    EXPECT_FALSE((*closedWith)->confirmed);
    EXPECT_EQ((*closedWith)->paymentIntentId, QStringLiteral("pi_31"));
}
