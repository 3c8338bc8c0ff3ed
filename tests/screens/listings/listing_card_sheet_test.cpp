// The test processor's card sheet fits the window, its pay button inside it at laptop and desktop sizes, is
// offered only for a processor on this computer, writes the card number and expiry as they are typed the
// way its hints show them, the option picker offers its three tiles in English, and a listing card's pills
// read in Arabic through the copy table while its next step stays English.
#include "kivo/pages/page_controls.h"
#include "locale/app_language.h"
#include "platform/card_payment_sheet.h"
#include "platform/platform_services.h"
#include "screens/listings/listing_card.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/listing_payment_sheets.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include "probes/contrast_probe.h"
#include "support/test_paths.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <boost/json/parse.hpp>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// Whether the pay button comes to lie whole inside its window once the sheet has slid in: inside the
// window's rectangle and cut by nothing (neither the sheet's edge nor the window's).
bool payButtonShownWhole(QWidget& window, QString& where) {
    // Polls for up to five seconds because the sheet slides in and the button reaches its place
    // only at the end. `where` keeps the findings of the last poll, which gives the caller
    // something to print on failure.
    return QTest::qWaitFor(
        [&] {
            auto* pay = window.findChild<QWidget*>(QStringLiteral("listing_card_pay"));
            if (pay == nullptr || !pay->isVisible()) {
                where = QStringLiteral("no pay button");
                return false;
            }
            // The button's own coordinates start at its parent, so its corner is mapped to the
            // window first; only then can the two rectangles be compared.
            const QRect inWindow(pay->mapTo(&window, QPoint()), pay->size());
            where = QStringLiteral("pay button at y %1, height %2, %3 rows shown")
                        .arg(inWindow.y())
                        .arg(inWindow.height())
                        .arg(pay->visibleRegion().boundingRect().height());
            // Both conditions are needed. A button clipped by a scroll area can have a rectangle
            // well inside the window, and only its visible region, smaller than its full
            // rectangle, gives that away.
            return window.rect().contains(inWindow) && pay->visibleRegion() == QRegion(pay->rect());
        },
        5000);
}

// The test processor's sheet over `window`, set up for a payment of `amount` AED.
std::unique_ptr<platform::CardPaymentSheet> testSheet(QWidget& window, double amount) {
    // The sheet is tied to the window passed in, so callers declare the window first and the sheet
    // after it, which destroys the sheet first.
    auto sheet = listing_payment_sheets::testProcessorSheet(
        &window, QUrl(QStringLiteral("http://127.0.0.1:1/processor")));
    platform::CardPaymentSheetSetup setup;
    setup.clientSecret = QStringLiteral("pi_1_secret_x");
    setup.amount = amount;
    setup.currency = QStringLiteral("AED");
    // Waits for the set-up to finish, so the returned sheet can be presented at once and callers
    // need no step of their own for it.
    QCoro::waitFor(sheet->initialise(setup));
    return sheet;
}

}  // namespace

TEST(ListingCardSheet, ThePayButtonLiesInsideTheWindow) {
    // Two common screen sizes and a very low window: at a height of 420 the sheet has the least
    // room, and the button is the part most likely to fall below the edge.
    for (const QSize size : {QSize(1280, 720), QSize(1440, 900), QSize(1100, 420)}) {
        QWidget window;
        window.resize(size);
        window.show();
        auto sheet = testSheet(window, 2350);
        // Presenting ends only when the sheet closes, so the task is held and not awaited here;
        // awaiting it would block before the sheet could be examined.
        QCoro::Task<void> presenting = sheet->present();
        QString where;
        EXPECT_TRUE(payButtonShownWhole(window, where)) << size.width() << "x" << size.height() << ": " << where.toStdString();
        // Guarded so that a sheet that did not open leads to failed checks and not to a crash on a
        // null pointer.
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
        // Looking for the hint finds the field however the sheet arranges its rows. The hints are
        // examples of the finished format, the same texts the typed values are compared with.
        for (auto* candidate : window.findChildren<GlassTextField*>()) {
            if (candidate->lineEdit()->placeholderText() == QString::fromLatin1(hint)) {
                return candidate->lineEdit();
            }
        }
        return nullptr;
    };
    // Once the expiry field exists the sheet has been built, so the number field can be looked up
    // without a second wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field("12/30") != nullptr; }, 5000));
    QLineEdit* number = field("4242 4242 4242 4242");
    QLineEdit* expiry = field("12/30");
    ASSERT_NE(number, nullptr);
    // Sixteen bare digits go in one key at a time; the field itself has to put in the three spaces
    // as the groups of four fill up.
    QTest::keyClicks(number, QStringLiteral("4242424242424242"));
    EXPECT_EQ(number->text(), QStringLiteral("4242 4242 4242 4242"));
    QTest::keyClicks(expiry, QStringLiteral("1230"));
    EXPECT_EQ(expiry->text(), QStringLiteral("12/30"));
    // A digit typed in the middle keeps the caret after it.
    expiry->clear();
    // Leaves the digits 1, 3, 0. With the caret after the 1, typing 2 gives 1, 2, 3, 0, written as
    // 12/30. The caret belongs after the 2, at position 2; a field that only replaced its text
    // would leave it at the end, position 5.
    QTest::keyClicks(expiry, QStringLiteral("130"));
    expiry->setCursorPosition(1);
    QTest::keyClicks(expiry, QStringLiteral("2"));
    EXPECT_EQ(expiry->text(), QStringLiteral("12/30"));
    EXPECT_EQ(expiry->cursorPosition(), 2);
    window.findChild<ZeltoBottomSheet*>()->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return presenting.isReady(); }, 2000));
}

TEST(ListingCardSheet, ACardsPillsReadInArabicAndItsNextStepStaysEnglish) {
    app_language::set(u"ar");
    // Puts English back when the test ends, however it ends, since the language is shared by the
    // whole process.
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
    // Pills and action labels go into one list, so the checks below hold for the whole card and
    // not for one of its parts.
    QStringList texts;
    for (const auto& pill : card.pills) {
        texts.push_back(pill.text);
    }
    for (const auto& action : card.actions) {
        texts.push_back(action.label);
    }
    // Covers both ways a translation can fail: the readable English words, and the raw status key
    // with its underscore.
    for (const char* english : {"pending payment", "unpaid", "pending_payment"}) {
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english << " in " << texts.join(u'|').toStdString();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("بانتظار الدفع"))) << texts.join(u'|').toStdString();
    // The next step's label is English in both languages, whatever the copy table holds for it.
    EXPECT_TRUE(texts.contains(QStringLiteral("Pay now"))) << texts.join(u'|').toStdString();
    // Together with the line above the status checks, this fixes the split: the pill goes through
    // the copy table, the button's label does not.
    EXPECT_FALSE(texts.contains(QStringLiteral("ادفع الآن"))) << texts.join(u'|').toStdString();
    // The first and the last row differ only in their images: a draft with none is asked to add
    // some, one with five may be submitted.
    for (const auto& [status, images, label] : std::initializer_list<std::tuple<const char*, int, const char*>>{
             {"draft", 0, "Add images"}, {"changes_requested", 5, "Edit & resubmit"}, {"draft", 5, "Submit"}}) {
        ZeltoListingItem next;
        next.id = 8;
        next.status = QString::fromLatin1(status);
        for (int index = 0; index < images; ++index) {
            next.media.push_back({QStringLiteral("image"), QStringLiteral("https://x/%1.jpg").arg(index)});
        }
        // The next step is the last of the card's actions; the one before it opens the listing.
        EXPECT_EQ(listing_cards::card(next, false).actions.back().label, QString::fromLatin1(label)) << status;
    }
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
    // The host has to match as a whole. 127.0.0.1.example.com begins like the local address but is
    // another machine, so comparing the start of the text would not do. Spaces around the address
    // are accepted, a file address or an empty text is not.
    for (const auto& c : cases) {
        QWidget window;
        const listing_payment_sheets::CardSheet card =
            listing_payment_sheets::cardSheetOver(&window, QString::fromLatin1(c.processor));
        EXPECT_EQ(card.owned != nullptr, c.testSheet) << c.processor;
        // For any other processor the result owns nothing and its sheet pointer is the one
        // registered with the platform services, so callers can use the same field in both cases.
        EXPECT_EQ(card.sheet, c.testSheet ? card.owned.get() : platform_services::get<platform::CardPaymentSheet>()) << c.processor;
    }
}

// The option picker offers its three tiles with their chevrons, in English in both languages, and a
// wallet tile closes it with its option like the card's.
TEST(ListingCardSheet, ThePickerOffersEveryTileInEnglishInBothLanguages) {
    struct Tile {
        const char* name;
        const char* title;
        const char* subtitle;
        ZeltoListingPayOption option;
    };
    // The object names carry the option's name, and the titles and subtitles are plain English,
    // compared directly and not through the copy table, in both languages.
    const Tile tiles[] = {
        {"listing_pay_card", "Card", "Visa / Mastercard through Stripe", ZeltoListingPayOption::card},
        {"listing_pay_googlePay", "Google Pay", "Available on Android devices", ZeltoListingPayOption::googlePay},
        {"listing_pay_applePay", "Apple Pay", "Available on iOS devices", ZeltoListingPayOption::applePay},
    };
    // Two languages, two themes and three tiles make twelve runs. Each tile needs a new window and
    // picker, because choosing one closes the sheet.
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            app_language::set(arabic ? u"ar" : u"en");
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            for (const Tile& tile : tiles) {
                SCOPED_TRACE(std::string(tile.name) + (arabic ? " ar" : " en") + (dark ? " dark" : " light"));
                QWidget window;
                window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
                window.resize(1280, 720);
                window.show();
                QCoro::Task<std::optional<ZeltoListingPayOption>> picking = listing_payment_sheets::pickOption(&window, 1500);
                ListRow* row = nullptr;
                // The picker opens through the event loop, so the row is polled for. It must be
                // visible as well as present, or it could not take the focus later.
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    row = window.findChild<ListRow*>(QString::fromLatin1(tile.name));
                    return row != nullptr && row->isVisible();
                }, 3000));
                auto* sheet = window.findChild<ZeltoBottomSheet*>();
                ASSERT_NE(sheet, nullptr);
                // The amount of 1500 is written with two decimals after the currency code, and the
                // sheet's name stays the same in Arabic.
                EXPECT_EQ(sheet->accessibleName(), QStringLiteral("Pay AED 1500.00"));
                EXPECT_EQ(row->titleLabel()->text(), QString::fromLatin1(tile.title));
                EXPECT_EQ(row->subtitleLabel()->text(), QString::fromLatin1(tile.subtitle));
                EXPECT_TRUE(row->isEnabled());
                // The picture shows the whole picker and would be the same for each tile, so it is
                // taken for one of them only: four pictures in all.
                if (tile.option == ZeltoListingPayOption::card) {
                    QTest::qWait(350);  // slid in
                    QDir().mkpath(test_paths::picturesDir());
                    window.grab().save(QDir(test_paths::picturesDir())
                                           .filePath(QStringLiteral("listing-pay-picker-%1-%2.png")
                                                         .arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light")));
                    for (const contrast_probe::ContrastFault& fault :
                         contrast_probe::contrastFaults(&window, window.grab().toImage())) {
                        ADD_FAILURE() << fault.text.toStdString() << " at " << fault.ratio << ":1, needs " << fault.required;
                    }
                }
                // Chosen with the keyboard and not the mouse, which also shows that a tile can
                // take the focus and answers to the space bar.
                row->setFocus();
                QTest::keyClick(row, Qt::Key_Space);
                ASSERT_TRUE(QTest::qWaitFor([&] { return picking.isReady(); }, 3000));
                // The task is already finished, so this returns at once. It is moved in because a
                // task cannot be copied.
                EXPECT_EQ(QCoro::waitFor(std::move(picking)), std::optional(tile.option));
            }
        }
    }
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}

// A card's accent and primary icon follow the first rule that holds, and its status pill its own colour.
TEST(ListingCardSheet, TheAccentPrimaryIconAndStatusColourFollowTheListing) {
    // Five images are what the card asks for before it stops saying that images are needed. Rows
    // that should get past that rule include this text, the others leave it out.
    const std::string fiveImages = R"("media":[{"url":"https://cdn.example/1.jpg"},{"url":"https://cdn.example/2.jpg"},)"
                                   R"({"url":"https://cdn.example/3.jpg"},{"url":"https://cdn.example/4.jpg"},)"
                                   R"({"url":"https://cdn.example/5.jpg"}])";
    struct Case {
        std::string json;
        bool pocket;
        quint32 accent;
        const char* icon;
        const char* label;
    };
    // Rows two and three differ only in their images: both say Pay now with the card icon, but
    // without images the accent is 0xFFFF5A1F and not 0xFFFFC24D. A null label means the row
    // checks only accent and icon.
    const Case cases[] = {
        {R"({"id":1,"status":"draft"})", true, 0xFF8F5CFF, "add_a_photo", "Add images"},
        {R"({"id":2,"status":"pending_payment","total_amount":1500,)" + fiveImages + "}", false, 0xFFFFC24D, "credit_card", "Pay now"},
        {R"({"id":3,"status":"pending_payment","total_amount":1500})", false, 0xFFFF5A1F, "credit_card", "Pay now"},
        {R"({"id":4,"status":"changes_requested",)" + fiveImages + "}", false, 0xFFFF8A3D, "edit_note", nullptr},
        {R"({"id":5,"status":"draft",)" + fiveImages + "}", false, 0xFF4DB1FF, "send", nullptr},
        {R"({"id":6,"status":"published_ready",)" + fiveImages + "}", false, 0xFF44BBA4, "visibility", nullptr},
    };
    for (const Case& c : cases) {
        // The listing is read through fromJson, as an answer from the backend would be, so the
        // field names in the rows are tested along with the rules.
        const ZeltoListingItem item = ZeltoListingItem::fromJson(boost::json::parse(c.json).as_object());
        const VirtualCard card = listing_cards::card(item, c.pocket);
        EXPECT_EQ(card.accent, colors::argb(c.accent)) << c.json;
        // Fatal on purpose: the next lines index both entries.
        ASSERT_EQ(card.actions.size(), 2U);
        EXPECT_EQ(card.actions[0].icon, QStringLiteral("open_in_new"));
        EXPECT_EQ(card.actions[1].icon, QString::fromLatin1(c.icon)) << c.json;
        if (c.label != nullptr) {
            EXPECT_EQ(card.actions[1].label, QString::fromLatin1(c.label)) << c.json;
        }
    }
    // An unknown or missing status gives an invalid QColor, which tells the caller to use its
    // default and is not itself a colour to draw with.
    EXPECT_FALSE(listing_cards::statusColor(QString()).isValid()) << "the theme's text colour";
    // Capitals and surrounding spaces in a status make no difference to its colour.
    EXPECT_EQ(listing_cards::statusColor(QStringLiteral(" Pending_Review ")), colors::argb(0xFFFFC107));
    EXPECT_EQ(listing_cards::statusColor(QStringLiteral("published")), listing_cards::statusColor(QStringLiteral("ready")));
}

// The card's own parts: the facts as three tiles framed in the accent, the quality ring, the channels
// after the facts, and the primary button's fill by its accent.
TEST(ListingCardSheet, TheCardsTilesRingChannelsAndPrimaryFillFollowTheListing) {
    // Images come first and videos after them: media(2, 1) gives image, image, video.
    const auto media = [](int images, int videos) {
        QList<ZeltoListingMediaItem> all;
        for (int i = 0; i < images + videos; ++i) {
            all.push_back({i < images ? QStringLiteral("image") : QStringLiteral("video"),
                           QStringLiteral("https://cdn.example/%1").arg(i)});
        }
        return all;
    };
    // The accent and the fill are separate columns because they can differ: the pocket listing
    // that needs images has the accent 0xFF8F5CFF, but its button is filled with 0xFFFF5A1F.
    struct Case {
        const char* name;
        int images;
        int videos;
        QStringList channels;
        int score;
        QString status;
        double total;
        bool pocket;
        const char* imagesTile;
        const char* lineEnd;
        QStringList chips;
        double ring;
        quint32 accent;
        quint32 fill;
        bool darkInk;
    };
    // One channel list longer than the card shows: three names appear and the rest is counted, so
    // five become a, b, c and +2.
    const QStringList five{"a", "b", "c", "d", "e"};
    const Case cases[] = {
        {"no media", 0, 0, {}, 50, "draft", 0, false, "0/0", "0/5 images", {}, 0.5, 0xFFFF5A1F, 0xFFFF5A1F, false},
        {"two images and a video, five channels", 2, 1, five, 120, "draft", 0, false, "2/3", "2/5 images",
         {"a", "b", "c", "+2"}, 1.0, 0xFFFF5A1F, 0xFFFF5A1F, false},
        {"pocket needing images", 1, 0, {"a"}, -5, "draft", 0, true, "1/1", "1/5 images", {"a"}, 0.0, 0xFF8F5CFF,
         0xFFFF5A1F, false},
        {"requires payment", 5, 0, {}, 80, "pending_payment", 1500, false, "5/5", "5/5 images", {}, 0.8, 0xFFFFC24D,
         0xFFFFC24D, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeltoListingItem item;
        item.id = 9;
        item.status = c.status;
        item.totalAmount = c.total;
        item.media = media(c.images, c.videos);
        item.selectedChannels = c.channels;
        item.qualityScore = c.score;
        const VirtualCard card = listing_cards::card(item, c.pocket);
        EXPECT_EQ(card.accent, colors::argb(c.accent));
        EXPECT_TRUE(card.accentFace);
        ASSERT_EQ(card.tiles.size(), 3U);
        EXPECT_EQ(card.tiles[0].label, QStringLiteral("total"));
        EXPECT_EQ(card.tiles[1].label, QStringLiteral("Images"));
        // The tile counts images against all media, while the line below counts them against the
        // five that are needed. Two images and a video read 2/3 in the tile and 2/5 images in the
        // line.
        EXPECT_EQ(card.tiles[1].value, QString::fromLatin1(c.imagesTile));
        EXPECT_EQ(card.tiles[2].label, QStringLiteral("Payments"));
        for (const VirtualCardTile& tile : card.tiles) {
            EXPECT_EQ(tile.tone, card.accent) << "framed in the accent";
        }
        ASSERT_EQ(card.lines.size(), 1U);
        // Only the end is compared, because the line begins with other text that this test leaves
        // open.
        EXPECT_TRUE(card.lines[0].text.endsWith(QString::fromLatin1(c.lineEnd))) << card.lines[0].text.toStdString();
        QStringList chips;
        for (const VirtualCardPill& chip : card.chips) {
            chips.push_back(chip.text);
        }
        EXPECT_EQ(chips, c.chips);
        // The order is fixed, and the checks below pick the quality pill by its index, so a
        // missing pill has to stop the test here.
        ASSERT_EQ(card.pills.size(), 3U) << "status, payment, quality";
        ASSERT_TRUE(card.pills[2].ring.has_value());
        // The filling is the score divided by 100 and kept within 0 and 1: 80 gives 0.8, 120 gives
        // 1.0 and -5 gives 0.0. The text in the middle is not clamped.
        EXPECT_DOUBLE_EQ(card.pills[2].ring->filled, c.ring);
        EXPECT_EQ(card.pills[2].ring->centre, QString::number(c.score)) << "the score as given";
        EXPECT_EQ(card.pills[2].text, QStringLiteral("Quality"));
        ASSERT_EQ(card.actions.size(), 2U);
        EXPECT_TRUE(card.actions[0].outlined);
        EXPECT_EQ(card.actions[1].fill, colors::argb(c.fill));
        // An ink is set only on the light 0xFFFFC24D fill, where dark lettering is wanted. On the
        // other fills it stays an invalid colour, which means that the card asks for no ink of its
        // own.
        EXPECT_EQ(card.actions[1].ink.isValid(), c.darkInk);
        if (c.darkInk) {
            EXPECT_EQ(card.actions[1].ink, colors::argb(0xFF17122F));
        }
        EXPECT_EQ(card.actionsSplitWidth, 360);
    }
}

// The quality ring fills to the score clamped to 0..100 and shows the score as given.
TEST(ListingCardSheet, TheQualityRingFillsToTheClampedScore) {
    // One score above the range, one below, one inside it and the lower bound itself; 64 gives
    // 0.64.
    const std::pair<int, double> cases[] = {{120, 1.0}, {-5, 0.0}, {64, 0.64}, {0, 0.0}};
    for (const auto& [score, filled] : cases) {
        ZeltoListingQualityBadge badge(score, false);
        EXPECT_DOUBLE_EQ(badge.filled(), filled) << score;
        // The name read out by assistive tools holds the unclamped score, so 120 is announced as
        // Quality 120 although the ring is merely full.
        EXPECT_EQ(badge.accessibleName(), QStringLiteral("Quality ") + QString::number(score));
    }
    EXPECT_GT(ZeltoListingQualityBadge(50, true).sizeHint().height(), ZeltoListingQualityBadge(50, false).sizeHint().height())
        << "the large ring is bigger";
    // Pictures of both sizes in both languages and themes.
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            QWidget window;
            window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            // The window paints the card's surface colour behind the badges, so the pictures show
            // them on the background they have in use and not on the default grey of a bare
            // window.
            window.setAutoFillBackground(true);
            QPalette palette = window.palette();
            palette.setColor(QPalette::Window, design::palette().surfaceCard);
            window.setPalette(palette);
            auto* row = new QHBoxLayout(&window);
            // The badges are owned by the window and deleted with it at the end of each round.
            row->addWidget(new ZeltoListingQualityBadge(72, false, &window));
            row->addWidget(new ZeltoListingQualityBadge(120, true, &window));
            row->addWidget(new ZeltoListingQualityBadge(-5, false, &window));
            window.show();
            // Gives the layout and the first painting a chance to run before the window is
            // grabbed.
            QCoreApplication::processEvents();
            QDir().mkpath(test_paths::picturesDir());
            window.grab().save(QDir(test_paths::picturesDir())
                                   .filePath(QStringLiteral("listing-quality-%1-%2.png").arg(arabic ? u"ar" : u"en", dark ? u"dark" : u"light")));
        }
    }
    // The last round leaves Arabic and dark behind in the shared context, so both are put back for
    // the tests that follow.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}
