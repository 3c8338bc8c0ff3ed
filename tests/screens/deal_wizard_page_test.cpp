// The deal wizard opened offscreen against the loopback back end: the three steps walked to the
// review, the deal record saved once, the deal case confirmed once however often Confirm is pressed.
#include "screens/deal_wizard/deal_wizard_page.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/controls/tap_control.h"
#include "locale/app_language.h"
#include "networks/account_test_support.h"
#include "probes/contrast_probe.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "screens/deal_wizard/deal_record_detail_page.h"
#include "screens/deal_wizard/deal_review_page.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "components/price_widget.h"
#include "services/deal_wizard/deal_numbers.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "screens/form_wheel_check.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "support/fakes/scripted_services.h"
#include "ui/app_theme/text_contrast.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QCalendarWidget>
#include <QPointer>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Searches the descendants of root, never root itself, in tree order and returns the first whose
// accessible name equals name exactly. With two matches the later one is out of reach, so callers
// narrow by T or by a smaller root. The result is null when nothing matches.
template <class T = QWidget>
T* byName(QWidget* root, const QString& name) {
    for (T* child : root->findChildren<T*>()) {
        // isVisibleTo(root) asks whether the child would show if root were shown, so root may
        // itself be hidden. It also drops controls of steps that are not on screen.
        if (child->accessibleName() == name && child->isVisibleTo(root)) {
            return child;
        }
    }
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so the scripted answers, request records and
// counters start afresh. The constructor scripts the back end before a page exists, because open()
// waits for the developers that the page asks for.
class DealWizardPageTest : public account_tests::AccountFixture {
protected:
    DealWizardPageTest() {
        signIn();
        // The first-time guide is walked in its own test.
        EXPECT_TRUE(platform.preferences().setBool(close_deal_guide::seenPreferenceKey(), true));
        // The two developers the picker can offer. Tests press "Emaar" by name and then wait for
        // developerId() to become 4, so the name and the id have to change together with those
        // tests.
        backend.respondJson("GET", QStringLiteral("/api/category-list"), 200,
                            R"({"data":[{"id":1,"name":"Other","color":"other"},{"id":4,"name":"Emaar","color":"green_list"}]})");
        backend.respondJson("GET", QStringLiteral("/api/subcategory-list"), 200, R"({"data":[]})");
        // The saved record's id, 41, comes back later as the "service_id" of the booking-save
        // body, which the first walk compares.
        backend.respondJson("POST", QStringLiteral("/api/service-save"), 200,
                            R"({"status":true,"message":"Deal saved.","service_id":41})");
        // The deal case gets id 5061, and the detail answer below describes that same id. Reading
        // the case is a request of its own, so saves and reads can be counted apart.
        backend.respondJson("POST", QStringLiteral("/api/booking-save"), 200, R"({"status":true,"booking_id":5061})");
        backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 200,
                            R"({"status":true,"booking_detail":{"id":5061,"status":"offplan_pending"}})");
    }

    // Takes the options by value and overwrites three of them: the agent's percentage, goHome and
    // openDealCase. Others, such as a draft or onClose, pass through as the test set them. The
    // caller owns the returned page. Its callbacks point into the fixture, so the page must be
    // destroyed first, which a local unique_ptr ensures.
    DealWizardPage* open(DealWizardPage::Options options = {}) {
        // The agent's share of the deal's commission. A 2 % commission on 1,500,000 is 30,000, of
        // which this 50 % leaves 15,000 for the agent.
        options.collaborators.agentCommissionPercent = [] { return std::optional<double>(50); };
        options.goHome = [this] { ++homes; };
        options.openDealCase = [this](qint64 id) { openedCases.push_back(id); };
        auto* page = new DealWizardPage(std::move(options));
        page->resize(900, 700);
        page->show();
        // The page is usable in tests once the developer list has arrived. A timeout is recorded
        // by EXPECT, not ASSERT, since this function returns a value and ASSERT needs a void
        // function.
        EXPECT_TRUE(network_tests::pumpUntil([page] { return !page->developerPicker().developers().empty(); }));
        return page;
    }

    // Sends key presses to the inner line edit, so filters and change handlers run as they do for
    // a user. It does not clear the field: typing "3" into a field that holds "2" gives "23", and
    // some tests count on that.
    void type(QWidget* root, const QString& name, const QString& text) {
        auto* field = byName<GlassTextField>(root, name);
        // A fatal assertion leaves only this helper. The calling test goes on unless it looks at
        // HasFatalFailure() or fails a check of its own.
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Taps the read-only field named `field`, then the country read as `country` in the sheet it opens.
    void pickCountry(QWidget* root, const QString& field, const QString& country) {
        auto* box = byName<GlassTextField>(root, field);
        ASSERT_NE(box, nullptr) << field.toStdString();
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QListWidget* list = nullptr;
        // The sheet is looked for from the window, not from root, and looked up again on each
        // turn, so list ends up pointing at the one that is visible. It stays null if the wait
        // fails, and the assertion then returns before the loop reads it.
        ASSERT_TRUE(network_tests::pumpUntil([&] {
            list = root->window()->findChild<QListWidget*>();
            return list != nullptr && list->isVisible();
        }));
        for (int row = 0; row < list->count(); ++row) {
            // Rows are compared by the text given to assistive technology, which for the phone
            // code sheet holds the calling code as well, for example "Jordan +962". The match is
            // exact.
            if (list->item(row)->data(Qt::AccessibleTextRole).toString() == country) {
                // Emitting the signal chooses the row without a mouse position, so a country far
                // down the list need not be scrolled into view first.
                Q_EMIT list->itemClicked(list->item(row));
                // Waits until the list is destroyed, not merely hidden. The next sheet is found by
                // the same type, and a list left over from this one could be taken for it.
                ASSERT_TRUE(network_tests::pumpUntil([root] { return root->window()->findChild<QListWidget*>() == nullptr; }));
                return;
            }
        }
        FAIL() << "no country read as " << country.toStdString();
    }

    // Presses the visible, enabled control named `name` (a design-system control or a check box).
    void click(QWidget* root, const QString& name) {
        // The kinds are tried in a fixed order: a TapControl, then a read-only field, then a plain
        // Qt button. The order decides which one is pressed when a label or field shares its name
        // with a control.
        if (auto* tap = byName<TapControl>(root, name)) {
            // A disabled control fails the test here instead of swallowing the press, so a step
            // that did not become ready shows up at its cause.
            ASSERT_TRUE(tap->isEnabled()) << name.toStdString();
            tap->activate();
            return;
        }
        // A read-only field that opens its picker when pressed.
        if (auto* field = byName<GlassTextField>(root, name); field != nullptr && field->lineEdit()->isReadOnly()) {
            QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
            // Lets the picker appear before the helper returns, since the caller's next line
            // usually looks for something inside it, such as the "OK" of the calendar.
            QCoreApplication::processEvents();
            return;
        }
        // Reached also when the name belongs to a field that can be edited, since that is no
        // control to press. Such a name then fails as "not found".
        auto* button = byName<QAbstractButton>(root, name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // The names a user (or the UI script) finds on the road through the wizard, in one language.
    struct RoadNames {
        // The fields are filled by position in english() and arabic(). All seventeen are QString,
        // so two swapped entries would still compile; a new field has to go into the same place in
        // both lists.
        QString buyerName, nationality, jordan, mobile, email, next, selectDeveloper, project, building, price, booking,
            commission, bookingDate, ok, skipDocuments, reviewDetails, confirm;
    };
    // byName() compares whole strings, so the case counts too: the control that moves on is named
    // "next" in lower case here.
    static RoadNames english() {
        return {u"Buyer Full Name"_qs, u"Nationality"_qs,   u"Jordan"_qs, u"Mobile Number"_qs,       u"Email"_qs,
                u"next"_qs,            u"Select Developer"_qs, u"Project Name"_qs,     u"Building Name/number"_qs,
                u"Price (AED)"_qs,     u"Booking / Deposit Amount"_qs, u"Commission %"_qs, u"Booking Date"_qs,
                u"OK"_qs,              u"Skip (optional)"_qs, u"Review Details"_qs,   u"Confirm"_qs};
    }
    // The same seventeen places in Arabic. These are the names the page has to show, letter for
    // letter, so a changed translation has to be changed here as well.
    static RoadNames arabic() {
        return {u"الاسم الكامل للمشتري"_qs, u"الجنسية"_qs,          u"الأردن"_qs, u"المتحرك الرقم"_qs,  u"البريد الإلكتروني"_qs,
                u"التالي"_qs,              u"اختر المطوّر العقاري"_qs, u"اسم المشروع العقاري"_qs, u"اسم/رقم المبنى"_qs,
                u"السعر (AED)"_qs,         u"مبلغ الحجز / العربون"_qs, u"نسبة العمولة %"_qs, u"تاريخ الصفقة"_qs,
                u"موافق"_qs,               u"تخطٍّ (اختياري)"_qs,      u"مراجعة التفاصيل"_qs, u"تأكيد"_qs};
    }

    // Step 1 buyer, step 2 property and developer, step 3 finances with the booking date and the
    // documents skipped, then the review: everything by accessible name, as the UI script does.
    void walkToReview(DealWizardPage* page, const RoadNames& n) {
        // Expects the page on its first step with empty fields, because type() adds to what is
        // there. Its fatal checks end only this function, so a test that calls it must check
        // HasFatalFailure() before it uses reviewPage().
        DealWizardState& state = page->state();
        type(page, n.buyerName, QStringLiteral("Omar Saleh"));
        pickCountry(page, n.nationality, n.jordan);
        type(page, n.mobile, QStringLiteral("50 123-4567"));
        type(page, n.email, QStringLiteral("omar@example.com"));
        click(page, n.next);
        // Steps count from 0 in the state and from 1 on screen, so 1 here is the step shown as 2.
        // Reaching it also proves that the buyer fields typed above were accepted.
        ASSERT_EQ(state.currentStep(), 1);
        click(page, n.selectDeveloper);
        click(page, QStringLiteral("Emaar"));
        // The choice arrives in the state through the event loop. Going on before that would let
        // "next" meet a step that still has no developer, and the wizard would stay where it is.
        ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.developerId() == 4; }));
        type(page, n.project, QStringLiteral("Creek Vista"));
        type(page, n.building, QStringLiteral("B2"));
        click(page, n.next);
        ASSERT_EQ(state.currentStep(), 2);
        type(page, n.price, QStringLiteral("1500000"));
        type(page, n.booking, QStringLiteral("150000"));
        type(page, n.commission, QStringLiteral("2"));
        click(page, n.bookingDate);
        // OK is pressed without touching the calendar, so the day that the picker opens on is the
        // one stored.
        click(page, n.ok);
        // Today is taken from appClock(), in local time, not from the system clock, so the
        // expectation follows the same clock that the tests can control.
        EXPECT_EQ(state.text(DealField::offerDate), appClock().now().toLocalTime().date().toString(Qt::ISODate));
        // The last step is refused while there is neither a document nor a skip, so this press is
        // what lets "Review Details" through.
        click(page, n.skipDocuments);
        click(page, n.reviewDetails);
        ASSERT_NE(page->reviewPage(), nullptr);
    }

    // Written by the callbacks that open() installs. They live in the fixture so that they outlast
    // the page holding those callbacks.
    int homes = 0;
    std::vector<qint64> openedCases;
};

}  // namespace

// Walks the road through the page's own goNext() and checkValidation(), and tries each step once
// while it is incomplete before filling it in. It ends by counting requests, since doubled presses
// would show there and not on screen.
TEST_F(DealWizardPageTest, WalksThreeStepsToReviewAndConfirmsOneDealCase) {
    std::unique_ptr<DealWizardPage> page(open());
    DealWizardState& state = page->state();
    EXPECT_EQ(byName<QWidget>(page.get(), QStringLiteral("Step 1 / 3")) != nullptr, true);

    // Nothing has been typed yet. The step must refuse to move on and put the message on the field
    // itself, which the next two checks read.
    page->goNext();
    EXPECT_EQ(state.currentStep(), 0) << "an empty buyer stays on step 1";
    EXPECT_EQ(byName<GlassTextField>(page.get(), QStringLiteral("Buyer Full Name"))->error(),
              QStringLiteral("This field is required"));
    type(page.get(), QStringLiteral("Buyer Full Name"), QStringLiteral("Omar Saleh"));
    pickCountry(page.get(), QStringLiteral("Nationality"), QStringLiteral("Jordan"));
    EXPECT_EQ(state.text(DealField::buyerNationality), QStringLiteral("Jordan"));
    type(page.get(), QStringLiteral("Mobile Number"), QStringLiteral("50 123-4567"));
    // The space and the dash of "50 123-4567" are dropped as they are typed, leaving nine digits.
    // The country code is kept apart and joined on for the review and the save.
    EXPECT_EQ(state.text(DealField::buyerMobile), QStringLiteral("501234567")) << "digits only";
    type(page.get(), QStringLiteral("Email"), QStringLiteral("omar@example.com"));
    page->goNext();
    ASSERT_EQ(state.currentStep(), 1);

    // The buyer step is complete by now, so this press tests the second step alone: without a
    // developer it must hold the user there.
    page->goNext();
    EXPECT_EQ(state.currentStep(), 1) << "no developer yet";
    click(page.get(), QStringLiteral("Select Developer"));
    click(page.get(), QStringLiteral("Emaar"));
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return state.developerId() == 4; }));
    type(page.get(), QStringLiteral("Project Name"), QStringLiteral("Creek Vista"));
    type(page.get(), QStringLiteral("Building Name/number"), QStringLiteral("B2"));
    page->goNext();
    ASSERT_EQ(state.currentStep(), 2);

    type(page.get(), QStringLiteral("Price (AED)"), QStringLiteral("1500000"));
    type(page.get(), QStringLiteral("Booking / Deposit Amount"), QStringLiteral("150000"));
    type(page.get(), QStringLiteral("Commission %"), QStringLiteral("2"));
    // 1,500,000 x 2 / 100 = 30,000, written with two decimals. The field fills itself from the
    // price and the percentage typed above.
    EXPECT_EQ(byName<GlassTextField>(page.get(), QStringLiteral("Commission amount (Auto)"))->text(),
              QStringLiteral("30000.00"));
    // Sets the stored date text without the calendar. With false as the second argument
    // selectedOfferDate() stays empty, as the commission card test checks.
    state.pickOfferDate(QDate(2025, 3, 1), false);
    page->checkValidation();
    // Price, booking amount, commission and date are in place, so the missing document is what
    // keeps the review closed.
    EXPECT_EQ(page->reviewPage(), nullptr) << "no document and not skipped";
    // The folder and its file are deleted when this object goes out of scope. It has to stay alive
    // until the record has been saved, since the upload is taken from that path.
    QTemporaryDir folder;
    const QString passport = folder.filePath(QStringLiteral("passport.png"));
    {
        // A real picture of 4 x 4 pixels, filled before saving because a new QImage holds
        // undefined pixels.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        ASSERT_TRUE(image.save(passport));
    }
    // The answer has to be queued before "Gallery" is pressed, because that press is what asks the
    // file picker for files.
    platform.filePicker().queueFiles({passport});
    click(page.get(), QStringLiteral("Upload Passport"));
    click(page.get(), QStringLiteral("Gallery"));
    // The chosen file reaches the state through the event loop. Validating earlier would still
    // find no document.
    ASSERT_TRUE(network_tests::pumpUntil([&state] { return !state.imageFiles().isEmpty(); }));

    page->checkValidation();
    ASSERT_NE(page->reviewPage(), nullptr);
    EXPECT_NE(byName<QWidget>(page->reviewPage(), QStringLiteral("Mobile: +971501234567")), nullptr);
    page->reviewPage()->confirmButton()->activate();
    // The second press comes with no event processing in between, so the answer to the first save
    // cannot have arrived. The page must turn it away by itself.
    page->reviewPage()->confirmButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->confirmationPage() != nullptr; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/service-save").size(), 1) << "one deal record";
    const RecordedRequest saved = backend.requestsTo("POST", u"/api/service-save").constFirst();
    QMap<QString, QString> fields;
    for (const RecordedPart& part : saved.parts) {
        // A name sent twice would keep its last value here, so this map checks values and not how
        // often a part was sent.
        fields.insert(part.name, QString::fromUtf8(part.body));
    }
    // The price travels with one decimal and the commission amount with two. The two formats are
    // compared as text, so a change in number formatting shows up here.
    EXPECT_EQ(fields.value(QStringLiteral("price")), QStringLiteral("1500000.0"));
    EXPECT_EQ(fields.value(QStringLiteral("buyer_mobile")), QStringLiteral("+971501234567"));
    EXPECT_EQ(fields.value(QStringLiteral("commission_amount")), QStringLiteral("30000.00"));
    EXPECT_EQ(fields.value(QStringLiteral("attachment_count")), QStringLiteral("1"));

    // Confirmation page → final dialog → deal case, twice: one case.
    for (int round = 0; round < 2; ++round) {
        page->confirmationPage()->confirm();
        auto* dialog = page->findChild<ConfirmBookingDialog*>();
        ASSERT_NE(dialog, nullptr);
        // Pressed before the terms are accepted, so it must send nothing.
        dialog->bookServices();
        EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-save").size(), round) << "terms first";
        dialog->setTermsAccepted(true);
        dialog->bookServices();
        // A second press while the first is still on its way. Together with the second round this
        // gives four presses with accepted terms for a single booking-save.
        dialog->bookServices();
        ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->findChild<BookingConfirmationDialog*>() != nullptr; }));
        // The dialog is removed by hand so that the wait in the next round cannot be met by the
        // one left from this round.
        delete page->findChild<BookingConfirmationDialog*>();
        QCoreApplication::processEvents();
    }
    const auto cases = backend.requestsTo("POST", u"/api/booking-save");
    ASSERT_EQ(cases.size(), 1) << "the second confirmation only reads the case";
    EXPECT_EQ(cases.front().header("X-Zelto-Kyc-Version"), QByteArray("1"));
    // The key's value is not fixed by the test, only that one is sent, so its format can change
    // without touching this check.
    EXPECT_FALSE(cases.front().header("Idempotency-Key").isEmpty());
    const boost::json::object body = json_read::asObject(json_read::parse(cases.front().body));
    EXPECT_EQ(body.at("kyc_represents"), boost::json::value("buyer"));
    // The id from the service-save answer, 41, is sent as text and not as a number. The comparison
    // with a JSON string fails if the type changes.
    EXPECT_EQ(body.at("service_id"), boost::json::value("41"));
    // One read for each round: the case is read after it was created and again when the second
    // confirmation finds it already there.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-detail").size(), 2);
}

TEST_F(DealWizardPageTest, AgentDraftOpensOnItsLastStepAndChecksEveryStep) {
    DealWizardPage::Options options;
    // The price comes as written text. The currency letters and the commas are taken out, so "AED
    // 1,250,000" becomes "1250000", and 2 % of it gives 25,000.00.
    options.draft = boost::json::object{{"deal_kind", "Off-Plan"}, {"property_price_text", "AED 1,250,000"},
                                        {"commission_pct", 2}};
    std::unique_ptr<DealWizardPage> page(open(std::move(options)));
    // The draft is applied through the event loop, so the step is waited for. Index 2 is the last
    // step, where the finances are.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->state().currentStep() == 2; }));
    EXPECT_EQ(byName<GlassTextField>(page.get(), QStringLiteral("Price (AED)"))->text(), QStringLiteral("1250000"));
    EXPECT_EQ(page->state().text(DealField::commissionAmount), QStringLiteral("25000.00"));
    // The draft fills in finances but no buyer. Pressing on from the last step has to look back at
    // the earlier ones and show the first that is incomplete.
    page->checkValidation();
    EXPECT_EQ(page->reviewPage(), nullptr);
    EXPECT_EQ(page->state().currentStep(), 0) << "the empty buyer step is shown";
}

// The agent-prefilled wizard in Arabic: no developer guide and no contextual help, nationality and
// mobile number in one row, its red Other notice, and the texts it keeps in English.
TEST_F(DealWizardPageTest, AgentDraftLeavesOutTheGuideAndHelpsAndKeepsItsEnglishTexts) {
    app_language::set(u"ar");
    // The language is shared by the whole process. The destructor sets it back to English on every
    // way out, including a fatal assertion. Since it is declared before the page, it runs after
    // the page is gone.
    struct Restore {
        ~Restore() { app_language::set(u"en"); }
    } restore;
    DealWizardPage::Options options;
    // Here the price is a number and not a text, and no commission is given, so the draft also
    // covers the other form of the price.
    options.draft = boost::json::object{{"deal_kind", "secondary"}, {"property_price", 1000000}};
    std::unique_ptr<DealWizardPage> page(open(std::move(options)));
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->state().currentStep() == 2; }));
    EXPECT_EQ(page->findChild<DeveloperGuide*>(), nullptr);
    EXPECT_EQ(page->findChildren<ZeltoContextualHelp*>().size(), 0);
    // These lookups use the English names while the app runs in Arabic, so a translation slipping
    // in would make them fail.
    for (const char* english : {"Commission amount (Auto)", "Title deed number", "Upload Emirates ID", "Upload Passport"}) {
        EXPECT_NE(byName<QWidget>(page.get(), QString::fromLatin1(english)), nullptr) << english;
    }
    int notes = 0;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        // The comparison and the && bind tighter than ?:, so each visible label with exactly this
        // text adds 1 and any other adds 0.
        notes += label->isVisibleTo(page.get()) && label->text() == QStringLiteral("ID/Passport: upload in images section.") ? 1 : 0;
    }
    EXPECT_EQ(notes, 2);
    EXPECT_NE(byName<QWidget>(page.get(), QStringLiteral("Total commission (percent)")), nullptr);
    // The page stands on its last step, so the first step is hidden. Searching from the step's own
    // widget still works, because isVisibleTo() is then asked relative to that widget and not to
    // the page.
    auto* nationality = byName<GlassTextField>(page->findChild<QWidget*>(QStringLiteral("add_services_step_1")), u"الجنسية"_qs);
    auto* mobile = byName<GlassTextField>(page->findChild<QWidget*>(QStringLiteral("add_services_step_1")), u"المتحرك الرقم"_qs);
    ASSERT_NE(nationality, nullptr);
    ASSERT_NE(mobile, nullptr);
    // The first step has to be the current one and laid out before positions are compared. Fields
    // of a hidden step may not have their final geometry.
    page->state().setCurrentStep(0);
    QCoreApplication::processEvents();
    // Both positions are taken in the page's coordinates, since the two fields may have different
    // parents. Equal tops mean one row.
    EXPECT_EQ(nationality->mapTo(page.get(), QPoint()).y(), mobile->mapTo(page.get(), QPoint()).y()) << "one row";
    // Pictures are written only when the variable names a folder, so an ordinary run leaves no
    // files behind. The second step is shown with the Other developer chosen.
    if (const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES"); !pictures.isEmpty()) {
        page->resize(1280, 720);
        for (const int step : {0, 1, 2}) {
            page->state().setCurrentStep(step);
            if (step == 1) {
                page->state().selectOtherDeveloper();
            }
            QCoreApplication::processEvents();
            EXPECT_TRUE(page->grab().save(QDir(pictures).filePath(QStringLiteral("agent-draft-step%1-ar.png").arg(step + 1))));
        }
    }
    // A stage chosen for a secondary deal does not carry over: picking another deal type puts it
    // back to "lead".
    page->state().setDealStage(QStringLiteral("spa"));
    page->state().pickDealType(QStringLiteral("off_plan"));
    EXPECT_EQ(page->state().dealStage(), QStringLiteral("lead"));
}

TEST_F(DealWizardPageTest, SkippedDocumentsReachTheReviewWithoutAStandInImage) {
    std::unique_ptr<DealWizardPage> page(open());
    DealWizardState& state = page->state();
    // Jumps straight to the last step with the buyer and the property empty. Without a draft the
    // review still opens from there, unlike the wizard opened from a draft, which goes back to its
    // first incomplete step.
    state.setCurrentStep(2);
    state.setText(DealField::price, QStringLiteral("1000"));
    state.setText(DealField::bookingAmount, QStringLiteral("100"));
    state.setText(DealField::commissionPercent, QStringLiteral("2"));
    state.pickOfferDate(QDate(2025, 3, 1), false);
    click(page.get(), QStringLiteral("Skip (optional)"));
    EXPECT_TRUE(state.documentsSkipped());
    // Skipping counts as an answer to the documents question, so the same check that refuses an
    // empty upload now lets the deal through.
    page->checkValidation();
    ASSERT_NE(page->reviewPage(), nullptr);
    EXPECT_NE(byName<QWidget>(page->reviewPage(), QStringLiteral("No images selected.")), nullptr);
}

TEST_F(DealWizardPageTest, RecordDetailShowsNamedValuesAndRemovesTheRecord) {
    // The answer holds misleading neighbours on purpose: a discount of 10 and a duration of
    // "02:30" must not appear as phone or deposit. The deposit stands in a line of the
    // description, "Booking / Deposit Amount: 150000", and the phone under the provider.
    backend.respondJson("POST", QStringLiteral("/api/service-detail"), 200,
                        R"({"status":true,"service_detail":{"id":41,"name":"Creek Vista","category_name":"Emaar",
                            "subcategory_name":"Creek","price":1500000,"discount":10,"duration":"02:30",
                            "description":"FINANCIAL\nBooking / Deposit Amount: 150000\n"},
                            "provider":{"id":7,"contact_number":"+971500000000"}})");
    backend.respondJson("POST", QStringLiteral("/api/service-delete/41"), 200, R"({"status":true,"message":"Deleted"})");
    // An empty optional means the page has not closed yet. That keeps "closed without removing"
    // (false) apart from "not called", and lets the wait below end on either result.
    std::optional<bool> closed;
    DealRecordDetailPage::Options options;
    options.canDelete = true;
    options.onClose = [&closed](bool removed) { closed = removed; };
    // The id 41 is also part of the scripted delete path, so a request for another record would
    // not meet that answer. The page is declared after closed, so the callback's target outlives
    // it.
    DealRecordDetailPage page(41, options);
    page.show();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page.detail().has_value(); }));
    // headerLines() works from the loaded detail alone, so the detail has to be there first; the
    // optional is dereferenced only after the wait above.
    const DealRecordDetailPage::HeaderLines lines = DealRecordDetailPage::headerLines(*page.detail());
    EXPECT_EQ(lines.phone, QStringLiteral("+971500000000")) << "not the discount";
    EXPECT_EQ(lines.deposit, QStringLiteral("150000 AED")) << "not the duration";
    EXPECT_EQ(lines.developerAndProject, QStringLiteral("Emaar  >  Creek"));
    page.removeRecord();
    ASSERT_TRUE(network_tests::pumpUntil([&closed] { return closed.has_value(); }));
    EXPECT_TRUE(*closed);
    // Removing a record marks the store as loading while the request runs. The mark has to be gone
    // once the page has reported that it closed.
    EXPECT_FALSE(store().isLoading());
}

TEST_F(DealWizardPageTest, EnglishRoadByNamesWithDoublePressesSavesOneRecordAndOneCase) {
    std::unique_ptr<DealWizardPage> page(open());
    walkToReview(page.get(), english());
    // A failed ASSERT inside walkToReview() returns only from that helper. Without this check the
    // next line would call confirmButton() on a null page.
    if (HasFatalFailure()) {
        return;
    }
    page->reviewPage()->confirmButton()->activate();
    page->reviewPage()->confirmButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->confirmationPage() != nullptr; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/service-save").size(), 1);
    click(page->confirmationPage(), QStringLiteral("Confirm"));
    // Searched from the confirmation page, because the dialog that has just opened carries a
    // control with the same name.
    auto* pageConfirm = byName<TapControl>(page->confirmationPage(), QStringLiteral("Confirm"));
    ASSERT_NE(pageConfirm, nullptr);
    EXPECT_FALSE(pageConfirm->isEnabled()) << "the page's Confirm is disabled while its dialog is open";
    // Presses the disabled control directly, without the enabled check that click() makes. A
    // second dialog would show in the count below.
    pageConfirm->activate();
    EXPECT_EQ(page->findChildren<ConfirmBookingDialog*>().size(), 1);
    // The terms are looked up from the wizard page, since the dialog is found among its
    // descendants. Until they are accepted bookServices() sends nothing.
    click(page.get(), QStringLiteral("By confirming you agree to our Terms of Service and Privacy Policy"));
    auto* dialog = page->findChild<ConfirmBookingDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->bookServices();
    // Both presses come before the event loop runs again, so the dialog has to remember that a
    // request is under way.
    dialog->bookServices();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->findChild<BookingConfirmationDialog*>() != nullptr; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-save").size(), 1) << "one booking-save case";
    EXPECT_NE(byName<TapControl>(page.get(), QStringLiteral("Go to Home")), nullptr);
}

TEST_F(DealWizardPageTest, ArabicRoadIsMirroredAndWalkedByArabicNames) {
    app_language::set(u"ar");
    struct Restore {
        ~Restore() { app_language::set(u"en"); }
    } restore;
    std::unique_ptr<DealWizardPage> page(open());
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    // No step shows an English text that the copy table has in Arabic, but for the sources, which read
    // the same in both languages.
    const QStringList asWritten{QStringLiteral("ZELTO Leads"), QStringLiteral("Other")};
    // Proves that the two excepted names really are on the first step. An exception that no longer
    // matches anything would fail here instead of staying in the list unnoticed.
    for (const QString& source : asWritten) {
        EXPECT_NE(byName<QWidget>(page.get(), source), nullptr) << source.toStdString();
    }
    for (int step = 0; step < 3; ++step) {
        page->state().setCurrentStep(step);
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            const QString name = widget->accessibleName();
            if (widget->isVisibleTo(page.get()) && !name.isEmpty() && !asWritten.contains(name)) {
                // copy() returns a name unchanged when the table has nothing different for it. A
                // name that is still English but has an Arabic text would come back changed and
                // fail, whichever control carries it.
                EXPECT_EQ(DesignContext::instance().copy(name), name) << "step " << step << ": " << name.toStdString();
            }
        }
    }
    // The loop above ended on the last step, and the walk has to start on the first.
    page->state().setCurrentStep(0);
    walkToReview(page.get(), arabic());
    if (HasFatalFailure()) {
        return;
    }
    // The same Arabic word names the confirm control on the review, on the confirmation page and
    // in the dialog. The root given to click() is what picks the right one of the three.
    click(page->reviewPage(), arabic().confirm);
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->confirmationPage() != nullptr; }));
    click(page->confirmationPage(), arabic().confirm);
    click(page.get(), u"بالتأكيد، أنت توافق على شروط الخدمة و سياسة الخصوصية"_qs);
    auto* dialog = page->findChild<ConfirmBookingDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Searching the whole page could find the confirmation page's own control first, which is
    // disabled while the dialog is open.
    click(dialog, arabic().confirm);
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->findChild<BookingConfirmationDialog*>() != nullptr; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-save").size(), 1);
    // No control on the road is named in English where the copy table has Arabic.
    for (const char* english : {"Close", "Back", "Cancel"}) {
        EXPECT_EQ(byName<TapControl>(page.get(), QString::fromLatin1(english)), nullptr) << english;
    }
}

TEST_F(DealWizardPageTest, EveryLabelIsReadableInLightAndDark) {
    for (const bool dark : {false, true}) {
        // The theme is set before the page is built, so its labels take their colours from the
        // start and do not depend on a later theme change.
        DesignContext::instance().setDarkMode(dark);
        std::unique_ptr<DealWizardPage> page(open());
        const AppTheme& theme = DesignContext::instance().theme();
        for (int step = 0; step < 3; ++step) {
            page->state().setCurrentStep(step);
            for (QLabel* label : page->findChildren<QLabel*>()) {
                // Labels of the other steps are passed over here and checked when the loop reaches
                // their step. An empty label has no text to read.
                if (!label->isVisibleTo(page.get()) || label->text().isEmpty()) {
                    continue;
                }
                const QColor text = label->palette().color(QPalette::WindowText);
                // 4.5:1 is the usual WCAG AA minimum for normal text. The ratio is taken against
                // the theme's surface colour and not against the pixels drawn behind the label;
                // the developer sheet's test measures those.
                EXPECT_GE(text_contrast::ratio(text, theme.scheme.surface), 4.5)
                    << (dark ? "dark: " : "light: ") << label->text().toStdString();
            }
        }
    }
    DesignContext::instance().setDarkMode(true);
}

// The wizard shows what it holds: the commission card follows the figures as they are typed, the
// picked booking date stands in a read-only field, and the picker opens on the stored date.
TEST_F(DealWizardPageTest, TheCommissionCardAndTheBookingDateFollowWhatIsTyped) {
    std::unique_ptr<DealWizardPage> page(open());
    DealWizardState& state = page->state();
    state.setCurrentStep(2);
    QApplication::processEvents();
    // The card is found by object name, because its accessible name changes with the amounts it
    // shows.
    auto* card = page->findChild<CommissionCard*>(QStringLiteral("deal_commission_card"));
    ASSERT_NE(card, nullptr);
    type(page.get(), QStringLiteral("Price (AED)"), QStringLiteral("1500000"));
    type(page.get(), QStringLiteral("Commission %"), QStringLiteral("2"));
    // 2 % of 1,500,000 is the deal's commission; the agent's 50 % share of it is received.
    EXPECT_EQ(card->content().figures[0].value, QStringLiteral("30000.00 AED"));
    EXPECT_EQ(card->content().figures[2].value, QStringLiteral("15000.00 AED"));
    // The amount has to be in the accessible name too, so that a screen reader hears the figure
    // that the card shows.
    EXPECT_TRUE(card->accessibleName().contains(QStringLiteral("15000.00 AED"))) << card->accessibleName().toStdString();
    // Typing on after the 2 makes 23 %.
    type(page.get(), QStringLiteral("Commission %"), QStringLiteral("3"));
    // The field held "2" and now reads "23". 23 % of 1,500,000 is 345,000, so the card has
    // followed the last key press.
    EXPECT_EQ(card->content().figures[0].value, QStringLiteral("345000.00 AED"));

    // The booking date: a read-only field that shows the picked date.
    const auto bookingField = [&page] {
        for (auto* field : page->findChildren<GlassTextField*>()) {
            if (field->accessibleName() == QStringLiteral("Booking Date") && field->isVisibleTo(page.get())) {
                return field;
            }
        }
        return static_cast<GlassTextField*>(nullptr);
    };
    ASSERT_NE(bookingField(), nullptr);
    EXPECT_TRUE(bookingField()->lineEdit()->isReadOnly());
    EXPECT_TRUE(bookingField()->text().isEmpty());
    // The date goes in through the state and not through the field, which shows that the field
    // follows the state. It is written in the ISO order of year, month and day.
    state.pickOfferDate(QDate(2026, 5, 20), false);
    EXPECT_EQ(bookingField()->text(), QStringLiteral("2026-05-20"));

    // The picker opens on today (not on the stored date), from a press on the field and from Enter on it.
    for (const bool fromField : {false, true}) {
        if (fromField) {
            QTest::mouseClick(bookingField()->lineEdit(), Qt::LeftButton);
        } else {
            QTest::keyClick(bookingField()->lineEdit(), Qt::Key_Return);
        }
        // A QPointer becomes null when the calendar is destroyed. That is how the wait further
        // down sees that the picker has closed, without touching a deleted object.
        QPointer<QCalendarWidget> calendar;
        ASSERT_TRUE(network_tests::pumpUntil([&calendar] {
            // The calendar may stand in a window of its own, so every top-level widget is searched
            // and not just the page.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (auto* found : top->findChildren<QCalendarWidget*>()) {
                    if (found->isVisible()) {
                        calendar = found;
                    }
                }
            }
            return calendar != nullptr;
        })) << (fromField ? "press" : "Enter");
        EXPECT_EQ(calendar->selectedDate(), appClock().now().toLocalTime().date());
        // The rounds choose different days, 2 June for Enter and 3 June for the press, so the
        // second round cannot pass on a value left by the first.
        calendar->setSelectedDate(QDate(2026, 6, 2 + (fromField ? 1 : 0)));
        click(page.get(), QStringLiteral("OK"));
        ASSERT_TRUE(network_tests::pumpUntil([&calendar] { return calendar.isNull(); }));
        EXPECT_EQ(state.text(DealField::offerDate), fromField ? QStringLiteral("2026-06-03") : QStringLiteral("2026-06-02"));
        EXPECT_EQ(bookingField()->text(), state.text(DealField::offerDate));
        // Puts back a stored date that is not today's pick, so that the next round starts from the
        // same state.
        state.pickOfferDate(QDate(2026, 5, 20), false);
    }
    EXPECT_FALSE(state.selectedOfferDate().has_value()) << "the booking date is not the selected offer date";
}

// A wheel turned over the form scrolls it: no drop-down of any step takes the turn, so no answer moves.
TEST_F(DealWizardPageTest, TheWheelOverTheFormChangesNoAnswer) {
    std::unique_ptr<DealWizardPage> page(open());
    DealWizardState& state = page->state();
    // The three answers held in drop-downs are read before the wheel is turned and compared at the
    // end, after all the steps have been visited.
    const QString propertyType = state.propertyType();
    const QString dealType = state.dealType();
    const QString emirate = state.emirate();
    for (int step = 0; step < 3; ++step) {
        state.setCurrentStep(step);
        QApplication::processEvents();
        const form_wheel::Report report = form_wheel::turnWheelOverEveryControl(page.get());
        // Without this a step on which the helper found no control would pass, since nothing could
        // have moved there.
        EXPECT_GT(report.controls, 0) << "step " << step;
        EXPECT_TRUE(report.moved.isEmpty()) << report.moved.join(u'\n').toStdString();
        EXPECT_TRUE(report.wheelFocus.isEmpty()) << report.wheelFocus.join(u'\n').toStdString();
    }
    EXPECT_EQ(state.propertyType(), propertyType);
    EXPECT_EQ(state.dealType(), dealType);
    EXPECT_EQ(state.emirate(), emirate);
}

// The commission card: its figures, their tints and the lines under them, from the wizard's figures.
TEST(DealWizardControls, CommissionCardSaysWhatTheDealEarnsTheAgent) {
    using Tint = deal_wizard_ui::CommissionCardContent::Tint;
    const QString noPercent = QStringLiteral("No commission percentage is set for your account.");
    const QString full = QStringLiteral("You are already receiving the full commission for this deal.");
    // The figures are given in the order price, deal percentage, gross commission, agent's
    // percentage and amount received. For example 1,000,000 at 2 % is 20,000, and 2.5 % of that is
    // 500. The remaining fields are what the card should show for them.
    struct Case {
        CommissionFigures figures;
        QString share;
        Tint shareTint;
        QString received;
        QStringList lines;
    };
    // A whole percentage is written without decimals ("50%", "100%") and a broken one with two
    // ("2.50%"). At 100 % a second line is added, and a missing percentage replaces the
    // calculation with the line that explains it.
    const Case cases[] = {
        // No price or no commission percent: both money figures are zero.
        {{0, 0, 0, 50.0, 0}, QStringLiteral("50%"), Tint::green, QStringLiteral("0.00 AED"),
         {QStringLiteral("Calculation: 0.00 AED x 50% = 0.00 AED.")}},
        {{1000000, 2, 20000, 2.5, 500}, QStringLiteral("2.50%"), Tint::green, QStringLiteral("500.00 AED"),
         {QStringLiteral("Calculation: 20000.00 AED x 2.50% = 500.00 AED.")}},
        // No percentage on the account: an orange dash, nothing received, and the line saying so.
        {{1000000, 2, 20000, std::nullopt, 0}, QStringLiteral("-"), Tint::orange, QStringLiteral("0.00 AED"), {noPercent}},
        {{1000000, 2, 20000, 100.0, 20000}, QStringLiteral("100%"), Tint::green, QStringLiteral("20000.00 AED"),
         {QStringLiteral("Calculation: 20000.00 AED x 100% = 20000.00 AED."), full}},
    };
    for (const Case& c : cases) {
        const auto content = deal_wizard_ui::commissionCardContent(c.figures);
        // The share differs from case to case, so it serves as the label in failure messages.
        const std::string at = c.share.toStdString();
        EXPECT_EQ(content.figures[0].icon, QStringLiteral("account_balance_wallet")) << at;
        EXPECT_EQ(content.figures[1].icon, QStringLiteral("pie_chart")) << at;
        EXPECT_EQ(content.figures[2].icon, QStringLiteral("payments")) << at;
        // The first figure is the gross commission of the case itself. fixed(20000, 2) gives
        // "20000.00", to which the currency is added.
        EXPECT_EQ(content.figures[0].value, deal_numbers::fixed(c.figures.gross, 2) + QStringLiteral(" AED")) << at;
        EXPECT_EQ(content.figures[0].tint, Tint::text) << at;
        EXPECT_EQ(content.figures[1].value, c.share) << at;
        EXPECT_EQ(content.figures[1].tint, c.shareTint) << at;
        EXPECT_EQ(content.figures[2].value, c.received) << at;
        EXPECT_EQ(content.figures[2].tint, Tint::green) << at;
        EXPECT_EQ(content.lines, c.lines) << at;
    }
    // An icon is asked for by name as plain text, so the compiler cannot catch a mistyped one.
    // This checks that the names exist in the icon set.
    for (const char* icon : {"percent", "pie_chart", "account_balance_wallet", "payments"}) {
        EXPECT_TRUE(app_icons::has(QString::fromLatin1(icon))) << icon;
    }
    // The tiles wrap: three on a wide card, fewer as it narrows, never none.
    EXPECT_EQ(CommissionCard::tilesPerRow(600), 3);
    // Three tiles no longer fit at 320, so the third goes to a second row.
    EXPECT_EQ(CommissionCard::tilesPerRow(320), 2);
    EXPECT_EQ(CommissionCard::tilesPerRow(100), 1);
}

// The thank-you dialog: the date and time of the deal case, its total unless the record is free, and its
// two ways on.
TEST(DealWizardControls, ThankYouDialogShowsTheDealCaseDateTimeAndTotal) {
    // Builds a record from JSON and then sets the date of the deal case by hand. The cases can so
    // tell that date, 1 March, from the booking date inside the JSON, 12 April.
    const auto record = [](const char* json) {
        ServiceData data = ServiceData::fromJson(boost::json::parse(json).as_object());
        data.dateTimeVal = QStringLiteral("2025-03-01 10:15:00.000");
        return data;
    };
    struct Case {
        const char* json;
        QString date;
        QString time;  // empty: the platform's short time of 14:30
    };
    const Case cases[] = {
        // Without a slot the same date stands under Date and under Time.
        {R"({"price": 1200})", QStringLiteral("1 Mar, 2025"), QStringLiteral("1 Mar, 2025")},
        {R"({"price": 1200, "is_slot": 1, "booking_date": "2025-04-12 00:00:00.000", "booking_slot": "14:30:00"})",
         QStringLiteral("12 Apr, 2025"), QString()},
        // A slot flag without a slot: the time is the deal case's own date.
        {R"({"price": 0, "is_slot": 1, "booking_date": "2025-04-12 00:00:00.000"})", QStringLiteral("12 Apr, 2025"),
         QStringLiteral("1 Mar, 2025")},
    };
    for (const Case& c : cases) {
        const ServiceData data = record(c.json);
        EXPECT_EQ(BookingConfirmationDialog::dateText(data), c.date) << c.json;
        // The short time format depends on the locale of the machine. The expected text is made at
        // run time from 14:30, so the test holds under a 12-hour as well as a 24-hour format.
        const QString time = c.time.isEmpty() ? QLocale().toString(QTime(14, 30), QLocale::ShortFormat) : c.time;
        EXPECT_EQ(BookingConfirmationDialog::timeText(data), time) << c.json;

        ServiceDetailResponse response;
        response.serviceDetail = data;
        int home = 0;
        // Starts at -1, which is no id used here, so a callback that never ran cannot be mistaken
        // for one that passed on 42.
        qint64 opened = -1;
        // The id 42 is given apart from the record, and the dialog has to hand back exactly that
        // one when the deal case is opened.
        BookingConfirmationDialog dialog(response, 42, std::nullopt, [&home] { ++home; }, [&opened](qint64 id) { opened = id; });
        auto* total = dialog.findChild<PriceWidget*>(QStringLiteral("booking_total"));
        // A free record shows no total; another shows 0 when the total is none.
        EXPECT_EQ(total != nullptr, !data.isFreeService()) << c.json;
        EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("booking_check_badge")), nullptr);
        // Both buttons are pressed on the same dialog. Each has to run its own callback, and the
        // first press must not stop the second from working.
        dialog.findChild<ZeltoLiquidButton*>(QStringLiteral("booking_generate_qr"))->activate();
        dialog.findChild<ZeltoLiquidButton*>(QStringLiteral("booking_go_home"))->activate();
        EXPECT_EQ(opened, 42) << c.json;
        EXPECT_EQ(home, 1) << c.json;
    }
}

TEST(DealWizardControls, FileNamesInitialsAndScale) {
    // The name is what follows the last slash, without the query: ".../a/id.png?sig=1" gives
    // "id.png". Backslashes do not separate, so a Windows path stays whole, and an address ending
    // in a slash falls back to "Attachment".
    EXPECT_EQ(IdPassportPicker::fileName(QStringLiteral("https://x.test/a/id.png?sig=1")), QStringLiteral("id.png"));
    EXPECT_EQ(IdPassportPicker::fileName(QStringLiteral("C:\\docs\\id.png")), QStringLiteral("C:\\docs\\id.png"));
    EXPECT_EQ(IdPassportPicker::fileName(QStringLiteral("https://x.test/")), QStringLiteral("Attachment"));
    // The first letters of the first two words, in capitals, after trimming: the third word,
    // "Estates", adds nothing. One word gives one letter, and an empty name gives an empty text.
    EXPECT_EQ(DealDeveloperLogo::initials(QStringLiteral(" Blue Harbour Estates ")), QStringLiteral("BH"));
    EXPECT_EQ(DealDeveloperLogo::initials(QStringLiteral("  emaar ")), QStringLiteral("E"));
    EXPECT_EQ(DealDeveloperLogo::initials(QString()), QString());
    // The scale falls with a narrow width: 1280 gives 1.25 and 351 gives 0.9. Passing true as the
    // second argument gives 1.0 for the size that otherwise gives 1.25.
    EXPECT_DOUBLE_EQ(deal_wizard_ui::scaleFor(QSize(1280, 800), false), 1.25);
    EXPECT_DOUBLE_EQ(deal_wizard_ui::scaleFor(QSize(351, 700), false), 0.9);
    EXPECT_DOUBLE_EQ(deal_wizard_ui::scaleFor(QSize(1280, 800), true), 1.0);
}

// Without a logo or a name to take letters from, the developer's circle shows a building icon and the
// tooltip "Developer".
TEST(DealWizardControls, DeveloperLogoWithoutANameShowsABuilding) {
    // The name is three blanks and not an empty text, so it has to be trimmed before the logo
    // decides that there are no letters to show.
    DealDeveloperLogo logo(std::nullopt, QStringLiteral("   "), 84, nullptr, true);
    QStringList drawn;
    // The observer notes each icon as name@width while it is drawn, which checks the drawing
    // without comparing pixels. It writes into a local list, so it must be removed before that
    // list goes out of scope.
    app_icons::setPaintObserver([&drawn](const QPainter&, const QRectF& box, QStringView name, const QColor&) {
        drawn << name.toString() + QLatin1Char('@') + QString::number(box.width(), 'f', 2);
    });
    (void)logo.grab();
    app_icons::setPaintObserver({});
    // The icon takes 0.34 of the circle's size: 84 x 0.34 = 28.56. Comparing the whole list also
    // shows that one icon was drawn and no other.
    EXPECT_EQ(drawn, QStringList{QStringLiteral("business@28.56")});
    EXPECT_EQ(logo.toolTip(), QStringLiteral("Developer"));
}

// The circle reads as a picture of the developer's logo once it has an address, named by the developer,
// even when assistive technology asked for it before the address came (the interface Qt keeps).
TEST(DealWizardControls, DeveloperLogoIsAPictureOnceItHasAnAddress) {
    DealDeveloperLogo logo(std::nullopt, QStringLiteral(" Blue Harbour "), 84, nullptr, false);
    // Asked for before there is an address. Qt keeps one interface for the widget's lifetime, so
    // the role has to be worked out on every question and not fixed when the interface is made.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&logo);
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(reader->role(), QAccessible::Graphic);
    // The name is trimmed for assistive technology as well: " Blue Harbour " is read without its
    // blanks.
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Blue Harbour"));

    logo.setInputs(QStringLiteral("/media/developers/blue.png"), QStringLiteral(" Blue Harbour "), true);
    ASSERT_TRUE(logo.address().has_value());
    // The same pointer comes back, so the role checked next is a changed answer from the old
    // interface and not the answer of a new one.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&logo), reader);
    EXPECT_EQ(reader->role(), QAccessible::Graphic);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Blue Harbour"));

    // The address stays the same and only the last argument changes to false. That alone has to
    // take the picture role away again.
    logo.setInputs(QStringLiteral("/media/developers/blue.png"), QStringLiteral(" Blue Harbour "), false);
    EXPECT_NE(reader->role(), QAccessible::Graphic);
}

// A developer's logo is drawn from what its address answers: an SVG fills the square, another picture
// keeps its proportions, and bytes that are no picture (or an SVG that does not parse) give none.
TEST(DealWizardControls, DeveloperLogoPictureFromSvgOrOtherPictures) {
    // The drawing is twice as high as it is wide, so a square result shows that an SVG is
    // stretched to the box and does not keep its proportions.
    const QByteArray svg = QByteArrayLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
        "<rect width='10' height='20' fill='#ff0000'/></svg>");
    // The ending is in capitals and followed by a query. The address must still lead to an SVG
    // being drawn.
    const QPixmap drawn = DealDeveloperLogo::picture(svg, QStringLiteral("https://maps.test/media/One.SVG?v=2"), 48);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(48, 48));
    // The centre pixel is pure red, so the shape was really painted and the result is not just an
    // empty pixmap of the right size.
    EXPECT_EQ(drawn.toImage().pixelColor(24, 24), QColor(0xff, 0, 0));

    QImage wide(40, 20, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    // The longer side fills the box and the other follows: 40 x 20 scaled by 1.2 gives 48 x 24.
    EXPECT_EQ(DealDeveloperLogo::picture(png, QStringLiteral("https://maps.test/media/one.png"), 48).size(), QSize(48, 24));

    // An SVG that is cut off and bytes that are no picture both give a null pixmap, which tells
    // the caller that there is nothing to draw.
    EXPECT_TRUE(DealDeveloperLogo::picture(QByteArrayLiteral("<svg"), QStringLiteral("https://maps.test/a.svg"), 48).isNull());
    EXPECT_TRUE(DealDeveloperLogo::picture(QByteArrayLiteral("not a picture"), QStringLiteral("https://maps.test/a.png"), 48).isNull());
}

// The developer sheet's rows, their finance tiers and the sheet itself read at 4.5:1 (icons 3:1)
// against the pixels drawn behind them, in both themes and languages.
TEST_F(DealWizardPageTest, TheDeveloperSheetReadsInBothThemesAndLanguages) {
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            std::unique_ptr<DealWizardPage> page(open());
            page->resize(1280, 720);
            page->state().setCurrentStep(1);
            QCoreApplication::processEvents();
            // The button carries the name of the language being tested. The literal is wrapped in
            // std::string so that the comparison is made on the characters and not on the
            // pointers.
            click(page.get(), QString::fromUtf8(language == std::string("en") ? "Select Developer" : "اختر المطوّر العقاري"));
            QCoreApplication::processEvents();
            // Makes sure the sheet is open before measuring. Without it the probe would examine
            // the bare wizard page and could pass.
            ASSERT_NE(byName<QWidget>(page.get(), QStringLiteral("Emaar")), nullptr);
            // The picture is taken after the events have run, and the probe compares it with the
            // widgets' present positions. Nothing may move between the grab and the probe.
            const QImage shot = page->grab().toImage();
            // Each fault is reported as a failure of its own and the loop goes on, so one run
            // lists every unreadable text in every theme and language.
            for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(page.get(), shot)) {
                ADD_FAILURE() << language << (dark ? " dark: " : " light: ") << fault.text.toStdString() << " "
                              << fault.ratio << ":1 " << fault.foreground.name().toStdString() << " on "
                              << fault.background.name().toStdString();
            }
        }
    }
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(true);
}

// The deal type and the residency status each explain themselves with a help beside their label.
TEST_F(DealWizardPageTest, DealTypeAndResidencyCarryTheirContextualHelp) {
    std::unique_ptr<DealWizardPage> page(open());
    for (const char* name : {"deal_type_help", "deal_residency_help", "deal_building_help", "deal_property_type_help",
                             "deal_commission_split_help"}) {
        // findChild() also finds hidden widgets, so the helps of all steps are reached without
        // leaving the first step.
        auto* help = page->findChild<ZeltoContextualHelp*>(QString::fromLatin1(name));
        ASSERT_NE(help, nullptr) << name;
        auto* button = help->findChild<TapControl*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Help"));
    }
}

// The bedrooms field asks for the size of a plot or an office, and keeps the bedrooms check there.
TEST_F(DealWizardPageTest, ThePlotOrOfficeAsksForItsSizeInTheBedroomsField) {
    std::unique_ptr<DealWizardPage> page(open());
    page->state().setCurrentStep(1);
    const struct {
        const char* type;
        const char* hint;
    } cases[] = {{"apartment", "Bedrooms"}, {"plot", "Plot/Office size"}, {"office", "Plot/Office size"}, {"villa", "Bedrooms"}};
    // The apartment at the start and the villa at the end both ask for bedrooms, so the list also
    // covers the way back from a size to a bedroom count.
    for (const auto& c : cases) {
        page->state().setPropertyType(QString::fromLatin1(c.type));
        QCoreApplication::processEvents();
        auto* bedrooms = byName<GlassTextField>(page.get(), QString::fromLatin1(c.hint));
        // The accessible name has to change together with the placeholder: the field is found by
        // the first and compared by the second.
        ASSERT_NE(bedrooms, nullptr) << c.type;
        EXPECT_EQ(bedrooms->lineEdit()->placeholderText(), QString::fromLatin1(c.hint)) << c.type;
    }
    page->state().setPropertyType(QStringLiteral("plot"));
    // Although the field now asks for a size, 71 is still measured against the limit for bedrooms
    // and refused.
    page->state().setText(DealField::bedrooms, QStringLiteral("71"));
    EXPECT_EQ(page->state().validateStep(1).at(DealField::bedrooms), QStringLiteral("Too large"));
}

// The last step: the price beside its currency "AED", which takes no input; an off-plan deal's one
// "Booking Date" field, or a secondary deal's two key dates; each picker under its label.
TEST_F(DealWizardPageTest, TheFinancesShowTheCurrencyAndTheDatesOfTheDealType) {
    std::unique_ptr<DealWizardPage> page(open());
    page->state().setCurrentStep(2);
    QCoreApplication::processEvents();
    auto* currency = byName<GlassTextField>(page.get(), QStringLiteral("Currency"));
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->text(), QStringLiteral("AED"));
    currency->lineEdit()->setFocus();
    // The keys go straight to the line edit that has the focus. The text must still read "AED"
    // afterwards, so the field takes no input even then.
    QTest::keyClicks(currency->lineEdit(), QStringLiteral("USD"));
    EXPECT_EQ(currency->text(), QStringLiteral("AED"));
    const struct {
        const char* type;
        bool booking;
        bool keyDates;
    } cases[] = {{"off_plan", true, false}, {"secondary", false, true}};
    // Both deal types are set on the same page, so fields of the first type that stayed behind
    // would show in the second round.
    for (const auto& c : cases) {
        page->state().setDealType(QString::fromLatin1(c.type));
        QCoreApplication::processEvents();
        EXPECT_EQ(byName<GlassTextField>(page.get(), QStringLiteral("Booking Date")) != nullptr, c.booking) << c.type;
        for (const char* name : {"Date of Offer", "Expected Transfer Date"}) {
            auto* date = byName<GlassTextField>(page.get(), QString::fromLatin1(name));
            EXPECT_EQ(date != nullptr, c.keyDates) << c.type << " " << name;
            if (date != nullptr) {
                EXPECT_TRUE(date->lineEdit()->isReadOnly()) << name;
            }
        }
        // The date has one control, the field itself. A separate button with the same name would
        // give assistive technology two entries for one choice.
        EXPECT_EQ(byName<TapControl>(page.get(), QStringLiteral("Booking Date")), nullptr) << "no second control";
    }
    // The residency decides which documents are asked for. A resident has to see both uploads on
    // this step.
    page->state().setResidency(QStringLiteral("uae_resident"));
    QCoreApplication::processEvents();
    for (const char* label : {"Upload Emirates ID", "Upload Passport"}) {
        bool shown = false;
        for (auto* text : page->findChildren<QLabel*>()) {
            // Labels are compared by their text, and any visible one is enough. Hidden labels with
            // the same text do not count.
            shown = shown || (text->text() == QString::fromLatin1(label) && text->isVisibleTo(page.get()));
        }
        EXPECT_TRUE(shown) << label;
    }
}

// A secondary deal's block repeats the total commission: typing in either "Commission %" shows in the
// other at once, the computed amounts follow the property price, and its messages show in the
// financial block only.
TEST_F(DealWizardPageTest, TheSecondaryBlockSharesTheTotalCommission) {
    std::unique_ptr<DealWizardPage> page(open());
    page->state().setDealType(QStringLiteral("secondary"));
    page->state().setCurrentStep(2);
    QCoreApplication::processEvents();
    auto* financial = byName<GlassTextField>(page.get(), QStringLiteral("Commission %"));
    auto* total = byName<GlassTextField>(page.get(), QStringLiteral("Commission % (Total)"));
    ASSERT_NE(financial, nullptr);
    ASSERT_NE(total, nullptr);
    type(page.get(), QStringLiteral("Price (AED)"), QStringLiteral("2000000"));
    type(page.get(), QStringLiteral("Commission % (Total)"), QStringLiteral("2"));
    EXPECT_EQ(financial->text(), QStringLiteral("2"));
    // The field already shows "2", mirrored from the other block, so the key press makes "25"
    // there and the mirror has to follow to "25" as well.
    type(page.get(), QStringLiteral("Commission %"), QStringLiteral("5"));
    EXPECT_EQ(total->text(), QStringLiteral("25"));
    type(page.get(), QStringLiteral("Commission % (Split 2 - optional)"), QStringLiteral("1"));
    // The second split is reckoned from the price: 1 % of 2,000,000 is 20,000.
    EXPECT_EQ(byName<GlassTextField>(page.get(), QStringLiteral("Amount (Auto)"))->text(), QStringLiteral("20000.00"));
    // The financial block and the secondary block both have a field of this name. byName() would
    // return just the first, so the visible ones are collected here.
    std::vector<GlassTextField*> amounts;
    for (auto* field : page->findChildren<GlassTextField*>()) {
        if (field->accessibleName() == QStringLiteral("Commission amount (Auto)") && field->isVisibleTo(page.get())) {
            amounts.push_back(field);
        }
    }
    ASSERT_EQ(amounts.size(), 2u);
    // 25 % of 2,000,000 is 500,000, and both blocks must show it.
    EXPECT_EQ(amounts[0]->text(), QStringLiteral("500000.00"));
    EXPECT_EQ(amounts[1]->text(), QStringLiteral("500000.00"));

    financial->lineEdit()->clear();
    // The state is emptied along with the field, so the check does not depend on whether a clear
    // made by code reaches the state as typing does.
    page->state().setText(DealField::commissionPercent, QString());
    page->checkValidation();
    EXPECT_EQ(financial->error(), QStringLiteral("Enter commission percentage"));
    // Both fields hold the same missing value, but the message stands once, in the financial
    // block.
    EXPECT_TRUE(total->error().isEmpty());
}

// The pager slides between steps over 250 ms (at once with reduced motion); the counter reads the same
// English text in Arabic; the header has its Reload.
TEST_F(DealWizardPageTest, StepsSlideAndTheCounterStaysEnglish) {
    struct Case {
        bool reduceMotion;
        bool slides;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Copies the current environment and changes one setting, so the others stay as they were.
        // It is set before the page opens.
        ViewEnvironment environment = DesignContext::instance().environment();
        environment.disableAnimations = c.reduceMotion;
        DesignContext::instance().setEnvironment(environment);
        std::unique_ptr<DealWizardPage> page(open());
        page->state().setCurrentStep(1);
        QCoreApplication::processEvents();
        page->goBack();
        EXPECT_EQ(page->state().currentStep(), 0);
        // The slide is a temporary widget that exists just while the steps move, so its presence
        // tells whether the change was animated.
        const auto slide = [&page] { return page->findChild<QWidget*>(QStringLiteral("deal_wizard_step_slide")); };
        EXPECT_EQ(slide() != nullptr, c.slides) << "reduce motion " << c.reduceMotion;
        // Up to two seconds are allowed for the slide to finish and be removed. With reduced
        // motion there is none, so the wait ends at once.
        EXPECT_TRUE(network_tests::pumpUntil([&] { return slide() == nullptr; }, 2s));
        EXPECT_NE(byName<TapControl>(page.get(), QStringLiteral("Reload")), nullptr);
    }
    ViewEnvironment environment = DesignContext::instance().environment();
    environment.disableAnimations = false;
    DesignContext::instance().setEnvironment(environment);

    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        // The inner scope destroys the page before the language is set back to English.
        std::unique_ptr<DealWizardPage> page(open());
        page->state().setCurrentStep(2);
        QCoreApplication::processEvents();
        EXPECT_NE(byName<QWidget>(page.get(), QStringLiteral("Step 3 / 3")), nullptr);
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// The header is the standard page header, with the business icon only inside a desktop section, its
// Reload and Help, and a back action named "Close" that leaves the wizard. While the next step is
// prepared the primary button keeps its accent at half opacity and Back is greyed; both come back after.
TEST_F(DealWizardPageTest, TheStandardHeaderAndTheHalfFadedPrimaryWhileBusy) {
    for (const bool section : {true, false}) {
        int closes = 0;
        DealWizardPage::Options options;
        options.sectionHosted = section;
        // The callback only counts, so the page is still there after "Close" and the rest of the
        // round can use it.
        options.onClose = [&closes] { ++closes; };
        std::unique_ptr<DealWizardPage> page(open(std::move(options)));
        auto* header = page->findChild<GlobalGlassAppBar*>();
        ASSERT_NE(header, nullptr) << section;
        EXPECT_EQ(header->config().title, QStringLiteral("Close Deal"));
        EXPECT_EQ(header->config().icon, section ? QStringLiteral("business") : QString()) << section;
        EXPECT_NE(byName<TapControl>(header, QStringLiteral("Reload")), nullptr) << section;
        EXPECT_NE(byName<TapControl>(header, QStringLiteral("Help")), nullptr) << section;
        auto* leave = byName<TapControl>(header, QStringLiteral("Close"));
        ASSERT_NE(leave, nullptr) << section;
        leave->activate();
        EXPECT_EQ(closes, 1) << section;

        auto* next = page->findChild<ZeltoLiquidButton*>(QStringLiteral("deal_wizard_next"));
        auto* back = page->findChild<ZeltoLiquidButton*>(QStringLiteral("deal_wizard_back"));
        ASSERT_NE(next, nullptr);
        ASSERT_NE(back, nullptr);
        // On the second step Back has somewhere to go, so being greyed there can come only from
        // the loading state set next.
        page->state().setCurrentStep(1);
        page->state().setDealLoading(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(next->isUsable());
        EXPECT_FALSE(back->isUsable());
        EXPECT_EQ(next->unusableOpacity(), std::optional<double>(0.5));
        // Both buttons are unusable at this point but look different: the primary keeps its label
        // colour and fades as a whole, while Back takes the disabled text colour.
        EXPECT_NE(next->labelColor(), DesignContext::instance().palette().textDisabled);
        EXPECT_EQ(back->labelColor(), DesignContext::instance().palette().textDisabled);
        page->state().setDealLoading(false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(next->isUsable());
        EXPECT_TRUE(back->isUsable());
    }
}

// Each choice of the source and the residency carries its icon before its label.
TEST_F(DealWizardPageTest, TheSourceAndResidencyChoicesCarryTheirIcons) {
    std::unique_ptr<DealWizardPage> page(open());
    const std::pair<const char*, const char*> icons[] = {{"zelto_leads", "trending_up"},
                                                         {"other", "more_horiz"},
                                                         {"uae_resident", "home_work"},
                                                         {"non_resident", "public"}};
    for (const auto& [value, icon] : icons) {
        // The object name is "segment_" followed by the stored value, so these strings are the
        // values kept in the state and not the labels on screen.
        auto* button = page->findChild<SegmentOptionButton*>(QStringLiteral("segment_") + QString::fromLatin1(value));
        ASSERT_NE(button, nullptr) << value;
        EXPECT_EQ(button->icon(), QString::fromLatin1(icon)) << value;
    }
}

// The phone chip lists the countries with their calling codes and changes only the code shown and sent;
// the nationality lists them by name alone and changes only the nationality.
TEST_F(DealWizardPageTest, ThePhoneCountryAndTheNationalityArePickedApart) {
    std::unique_ptr<DealWizardPage> page(open());
    DealWizardState& state = page->state();
    // Returns an empty list both when no sheet is open and when its rows are not there yet, so one
    // wait on "not empty" covers both.
    auto rowsOfOpenSheet = [&page] {
        QStringList rows;
        if (auto* list = page->window()->findChild<QListWidget*>()) {
            for (int row = 0; row < list->count(); ++row) {
                rows << list->item(row)->data(Qt::AccessibleTextRole).toString();
            }
        }
        return rows;
    };
    auto* chip = page->findChild<TapControl*>(QStringLiteral("deal_phone_country"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->accessibleName(), QStringLiteral("Country code +971"));
    chip->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !rowsOfOpenSheet().isEmpty(); }));
    EXPECT_TRUE(rowsOfOpenSheet().contains(QStringLiteral("Jordan +962")));
    auto* list = page->window()->findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::AccessibleTextRole).toString() == QStringLiteral("Jordan +962")) {
            // The same direct choice of a row as in pickCountry(), which is not used here because
            // it presses a field and this sheet is opened by the chip.
            Q_EMIT list->itemClicked(list->item(row));
            break;
        }
    }
    // The list has to be gone before the nationality sheet opens, or rowsOfOpenSheet() could read
    // the rows of the old one.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->window()->findChild<QListWidget*>() == nullptr; }));
    EXPECT_EQ(state.callingCode(), QStringLiteral("962"));
    EXPECT_EQ(chip->accessibleName(), QStringLiteral("Country code +962"));
    // Choosing +962 is a choice about the phone alone. The nationality must not be filled in from
    // it.
    EXPECT_TRUE(state.text(DealField::buyerNationality).isEmpty());

    auto* nationality = byName<GlassTextField>(page.get(), QStringLiteral("Nationality"));
    ASSERT_NE(nationality, nullptr);
    EXPECT_TRUE(nationality->lineEdit()->isReadOnly());
    QTest::mouseClick(nationality->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !rowsOfOpenSheet().isEmpty(); }));
    EXPECT_TRUE(rowsOfOpenSheet().contains(QStringLiteral("France")));
    // Joins all the rows and looks for a plus sign, so a calling code in any single row fails the
    // test.
    EXPECT_FALSE(rowsOfOpenSheet().join(u' ').contains(u'+')) << "no calling codes";
    // Closing without a choice is tried before the real choice. The nationality is still empty
    // then, so any value written by the closing would show.
    page->window()->findChild<ZeltoBottomSheet*>()->dismiss();
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page->window()->findChild<QListWidget*>() == nullptr; }));
    EXPECT_TRUE(state.text(DealField::buyerNationality).isEmpty()) << "closed without a choice";
    pickCountry(page.get(), QStringLiteral("Nationality"), QStringLiteral("France"));
    EXPECT_EQ(state.text(DealField::buyerNationality), QStringLiteral("France"));
    EXPECT_EQ(nationality->text(), QStringLiteral("France"));
    EXPECT_EQ(state.callingCode(), QStringLiteral("962"));
}

// Skip gives way to the accent card (its "Add" brings the inputs back); the skip and the card's "Add"
// read at 4.5:1 in both themes; a secondary deal's address is a field of two lines that grows to three.
TEST_F(DealWizardPageTest, TheSkippedCardAndTheGrowingAddress) {
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        std::unique_ptr<DealWizardPage> page(open());
        const KivoPalette& palette = DesignContext::instance().palette();
        // The card's colour may be partly transparent, so it is laid over the page background
        // first. The contrast is then measured against the colour that is really seen.
        const QColor card = text_contrast::over(palette.surfaceCard, palette.background);
        auto* skip = byName<KivoTextButton>(page.get(), QStringLiteral("Skip (optional)"));
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->icon(), QStringLiteral("fast_forward"));
        QImage picture(skip->size(), QImage::Format_ARGB32_Premultiplied);
        // The button is drawn onto a picture already filled with the card's colour, since it may
        // not paint a background of its own. Every pixel that differs is then ink.
        picture.fill(card);
        skip->render(&picture);
        // The label's darkest (light theme) or lightest (dark theme) ink stands out from the card.
        double best = 1.0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                best = std::max(best, text_contrast::ratio(picture.pixelColor(x, y), card));
            }
        }
        EXPECT_GE(best, 4.5) << (dark ? "dark" : "light");
        skip->activate();
        EXPECT_TRUE(page->state().buyerDetailsSkipped());
        EXPECT_EQ(byName<QWidget>(page.get(), QStringLiteral("Buyer Full Name")), nullptr);
        KivoTextButton* add = nullptr;
        for (auto* shown : page->findChildren<KivoTextButton*>(QStringLiteral("deal_skipped_add"))) {
            // Several skipped cards may share this object name, so the visible one is taken. Here
            // that is the card of the buyer's details.
            add = shown->isVisibleTo(page.get()) ? shown : add;
        }
        ASSERT_NE(add, nullptr) << "the buyer's skipped card";
        add->activate();
        EXPECT_FALSE(page->state().buyerDetailsSkipped());
        EXPECT_NE(byName<QWidget>(page.get(), QStringLiteral("Buyer Full Name")), nullptr);
    }
    DesignContext::instance().setDarkMode(false);

    std::unique_ptr<DealWizardPage> page(open());
    auto* address = page->findChild<WizardNotesField*>(QStringLiteral("deal_buyer_address"));
    ASSERT_NE(address, nullptr);
    EXPECT_FALSE(address->isVisibleTo(page.get())) << "off-plan";
    page->state().setDealType(QStringLiteral("secondary"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(address->isVisibleTo(page.get()));
    EXPECT_EQ(address->shownLines(), 2);
    address->editor()->setFocus();
    QTest::keyClicks(address->editor(), QStringLiteral("Villa 12"));
    EXPECT_EQ(page->state().text(DealField::buyerAddress), QStringLiteral("Villa 12"));
    // Three more lines make four in all. The field grows from two lines to three and stops there,
    // while the state keeps all four.
    for (const char* line : {"Street 4", "Jumeirah", "Dubai"}) {
        QTest::keyClick(address->editor(), Qt::Key_Return);
        QTest::keyClicks(address->editor(), QString::fromLatin1(line));
    }
    EXPECT_EQ(address->shownLines(), 3) << "grows to three, then scrolls";
    page->state().setDealType(QStringLiteral("off_plan"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(address->isVisibleTo(page.get()));
    // Switching back to off-plan hides the address without emptying it, so the text is still there
    // if the user returns to a secondary deal.
    EXPECT_EQ(page->state().text(DealField::buyerAddress), QStringLiteral("Villa 12\nStreet 4\nJumeirah\nDubai"))
        << "kept while hidden";
}

// The developer guide: its header opens the legend, its Other button picks the Other developer and
// shows the delay notice once per switch to Other.
TEST_F(DealWizardPageTest, DeveloperGuideOpensItsLegendAndOtherShowsTheNoticeOnce) {
    std::unique_ptr<DealWizardPage> page(open());
    page->state().setCurrentStep(1);
    // A project is picked first, so that the later check for -1 shows a real reset and not just
    // the starting value.
    page->state().pickProject(88);
    QCoreApplication::processEvents();
    auto* guide = page->findChild<DeveloperGuide*>(QStringLiteral("deal_developer_guide"));
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->legend()->isVisibleTo(page.get()));
    EXPECT_EQ(guide->otherButton()->accessibleName(), QStringLiteral("Other developer"));
    guide->header()->activate();
    EXPECT_TRUE(page->state().developerGuideExpanded());
    EXPECT_LT(guide->openShown(), 1.0) << "it opens over 180 ms";
    // Fourteen frames of 16 ms make 224 ms on the test's own clock, past the 180 ms that the
    // opening takes. Events run after each frame so that the animation can follow.
    for (int frame = 0; frame < 14; ++frame) {
        clock.advance(16ms);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(guide->openShown(), 1.0);
    EXPECT_TRUE(guide->legend()->isVisibleTo(page.get()));

    // Counts the visible notices only, because a dialog that was closed may still exist for a
    // while before it is deleted.
    const auto notices = [&page] {
        int shown = 0;
        for (auto* dialog : page->window()->findChildren<ZeltoLiquidAlertDialog*>(QStringLiteral("deal_delay_notice"))) {
            shown += dialog->isVisible() ? 1 : 0;
        }
        return shown;
    };
    guide->otherButton()->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return notices() == 1; }));
    auto* notice = page->window()->findChild<ZeltoLiquidAlertDialog*>(QStringLiteral("deal_delay_notice"));
    // The shape is optional, so its presence is asserted before its corner radius is read.
    ASSERT_TRUE(notice->options().shape);
    EXPECT_EQ(notice->options().shape->radii.topLeft, 16.0);
    EXPECT_EQ(notice->titleLabel()->text(), QStringLiteral("Add Developer Name"));
    EXPECT_EQ(page->state().developerId(), DealWizardState::kOtherDeveloperId);
    EXPECT_EQ(page->state().projectId(), -1) << "Other resets the project";
    EXPECT_EQ(guide->otherButton()->accessibleName(), QStringLiteral("Other selected"));
    notice->findChild<ZeltoLiquidButton*>(QStringLiteral("deal_delay_notice_ok"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return notices() == 0; }));
    // Other is already selected, so this is no switch to Other and must not bring the notice back.
    guide->otherButton()->activate();
    // Runs the event loop a few times before counting, since a wrongly opened notice would need it
    // to appear. A wait cannot be used for something that should not happen.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(notices(), 0) << "a second press changes nothing";
}

// The wizard's frame at 1280 × 720 in both languages and themes, its step and its preparing overlay,
// written where ZELTO_TEST_PICTURES says.
TEST_F(DealWizardPageTest, WritesTheFrameWhenAsked) {
    // Without a folder the test is reported as skipped and not as passed. With one, it writes five
    // pictures for each of the four combinations of language and theme, twenty in all.
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            std::unique_ptr<DealWizardPage> page(open());
            page->resize(1280, 720);
            QCoreApplication::processEvents();
            // The language and the theme end every file name, for example
            // "wizard-step2-ar-dark.png", so no picture overwrites another.
            const QString suffix = QStringLiteral("%1-%2.png").arg(arabic ? "ar" : "en", dark ? "dark" : "light");
            EXPECT_TRUE(page->grab().save(QDir(pictures).filePath(QStringLiteral("wizard-frame-") + suffix)));
            for (const int step : {1, 2}) {
                page->state().setCurrentStep(step);
                if (step == 1) {
                    page->state().selectOtherDeveloper();
                    page->state().setDeveloperGuideExpanded(true);
                }
                QCoreApplication::processEvents();
                // Moves the test clock on by 224 ms, so that the guide is drawn fully open and not
                // halfway through its opening.
                for (int frame = 0; frame < 14; ++frame) {
                    clock.advance(16ms);
                }
                QCoreApplication::processEvents();
                EXPECT_TRUE(page->grab().save(
                    QDir(pictures).filePath(QStringLiteral("wizard-step%1-").arg(step + 1) + suffix)));
            }
            // A secondary deal's block, scrolled into view.
            page->state().setDealType(QStringLiteral("secondary"));
            QCoreApplication::processEvents();
            if (auto* block = byName<GlassTextField>(page.get(), QStringLiteral("Title deed number"))) {
                for (auto* scroll : page->findChildren<QScrollArea*>()) {
                    // There is more than one scroll area on the page. The visible one that
                    // contains the field is the one to scroll.
                    if (scroll->isVisibleTo(page.get()) && scroll->isAncestorOf(block)) {
                        // The content has just grown by the secondary block. Its size has to be
                        // brought up to date first, because the scroll bar cuts off any value
                        // beyond its range.
                        scroll->widget()->adjustSize();
                        QCoreApplication::processEvents();
                        // The field's position is taken inside the scrolled content, and 120 is
                        // subtracted so that some of the form above it stays in the picture.
                        scroll->verticalScrollBar()->setValue(block->mapTo(scroll->widget(), QPoint()).y() - 120);
                    }
                }
            }
            QCoreApplication::processEvents();
            EXPECT_TRUE(page->grab().save(QDir(pictures).filePath(QStringLiteral("wizard-secondary-") + suffix)));
            // Goes back to the first step of an off-plan deal before the overlay is switched on,
            // so the last picture shows the loading state over the opening view.
            page->state().setDealType(QStringLiteral("off_plan"));
            page->state().setCurrentStep(0);
            page->state().setDealLoading(true);
            QCoreApplication::processEvents();
            EXPECT_TRUE(page->grab().save(QDir(pictures).filePath(QStringLiteral("wizard-preparing-") + suffix)));
            page->state().setDealLoading(false);
        }
    }
    DesignContext::instance().setDarkMode(false);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

namespace {

// The developer search is a bottom sheet standing 12 from the window's sides and foot, 72 % of its
// height; a change of the session's language asks for the developers again in the new language.
TEST_F(DealWizardPageTest, TheDeveloperSearchIsABottomSheetAndFollowsTheSessionLanguage) {
    std::unique_ptr<DealWizardPage> page(open());
    page->resize(1280, 720);
    page->state().setCurrentStep(1);
    QCoreApplication::processEvents();
    click(page.get(), QStringLiteral("Select Developer"));
    QCoreApplication::processEvents();
    auto* sheet = page->findChild<ZeltoBottomSheet*>();
    ASSERT_NE(sheet, nullptr) << "a bottom sheet, not a centred panel";
    auto* body = sheet->findChild<QWidget*>(QStringLiteral("deal_developer_sheet"));
    ASSERT_NE(body, nullptr);
    // 720 x 0.72 is 518.4, and the cast drops the fraction, so the height expected is 518.
    EXPECT_EQ(body->height(), static_cast<int>(720 * 0.72));
    const QRect panel = sheet->surface()->geometry();
    EXPECT_EQ(panel.left(), 12);
    // A margin of 12 on each side leaves 1280 - 24 = 1256.
    EXPECT_EQ(panel.width(), 1280 - 24);
    EXPECT_NE(byName<QWidget>(sheet, QStringLiteral("Emaar")), nullptr);
    sheet->dismiss();
    QCoreApplication::processEvents();

    // Counts the developer requests by the language named in their header. Requests from opening
    // the page are also recorded, so a plain total would not show which language was asked for.
    const auto asked = [this](const char* code) {
        qsizetype count = 0;
        for (const RecordedRequest& request : backend.requestsTo("GET", u"/api/category-list")) {
            count += request.header("language-code") == code ? 1 : 0;
        }
        return count;
    };
    // The count starts from zero, so the one request found after the change must have been caused
    // by it.
    EXPECT_EQ(asked("ar"), 0);
    run(store().setLanguage(QStringLiteral("ar")));
    // The page asks again by itself and nothing on it is pressed. The request goes out through the
    // event loop, so it is waited for.
    EXPECT_TRUE(network_tests::pumpUntil([&asked] { return asked("ar") == 1; }));
    run(store().setLanguage(QStringLiteral("en")));
}

}  // namespace
