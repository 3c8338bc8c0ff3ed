// The deals list page offscreen against the loopback back end: first page, stage filter without a
// request, a wheel at the end of a list the filters left short, paging to the end with no repeated row,
// late pages, events, failure and retry.
#include "deals_list_support.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/virtual_list.h"
#include "locale/formats.h"
#include "locale/main.h"
#include "locale/ui_copy.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/deals_list/deal_card.h"
#include "screens/deals_list/deal_rules.h"
#include "screens/deals_list/deals_filter_bar.h"
#include "screens/screen_pictures.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "store/filter_store.h"
#include "ui/controls/shimmer.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/event_bus.h"
#include "utils/toast_rules.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace deals_tests;

class DealsListPage : public ProfileAreaFixture {
protected:
    DealsListPage() {
        serveDeals(60);
        signIn();
    }
    ~DealsListPage() override { delete page.data(); }

    void open(bool sectionRoot = true) {
        page = new BookingFragment(nullptr, sectionRoot);
        page->resize(1200, 800);
        page->show();
        ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::ready; }));
    }
    [[nodiscard]] std::vector<qint64> shownIds() const { return page->shownIds(); }
    [[nodiscard]] int cardCount() const { return page->list()->cards()->rowCount(); }
    // The stages of the shown cards' deals.
    [[nodiscard]] std::vector<DealStageInfo> shownStages() const {
        std::vector<DealStageInfo> stages;
        for (const BookingData* row : page->state().visibleRows()) {
            stages.push_back(dealStageInfo(*row));
        }
        EXPECT_EQ(stages.size(), static_cast<std::size_t>(cardCount()));
        return stages;
    }
    void scrollToEnd() {
        QTest::qWait(20);
        QScrollBar* bar = page->scroller()->verticalScrollBar();
        bar->setValue(bar->maximum());
    }

    QPointer<BookingFragment> page;
};

TEST_F(DealsListPage, OpensOnTheFirstPageOfCardsNamedForAssistiveTechnology) {
    open();
    ASSERT_EQ(cardCount(), 25);
    EXPECT_EQ(shownIds().front(), 5001);
    EXPECT_EQ(page->columns(), 3);
    EXPECT_EQ(page->list()->cardDelegate()->gap(), 16) << "16 between the cards and under each row";
    const QModelIndex first = page->list()->cards()->index(0);
    EXPECT_TRUE(first.data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("#5001 Tower 5001")));
    ASSERT_EQ(dealRequests().size(), 1);
    EXPECT_EQ(dealRequests().front().queryItem(u"page"), QStringLiteral("1"));
    EXPECT_FALSE(page->state().isLastPage());
    EXPECT_NE(page->findChild<QLineEdit*>(QStringLiteral("deals_search")), nullptr);
    EXPECT_EQ(page->filterBar()->clearPill(), nullptr) << "no filter active";
    // The filter bar is the list's first item: it scrolls away with the cards.
    ASSERT_NE(page->list()->scrollingHeader(), nullptr);
    EXPECT_TRUE(page->list()->scrollingHeader()->isAncestorOf(page->filterBar()));
}

// Outside a workspace section the page has its own header: the bell and the user's photo button named
// in the page's own words, and the empty state in them too ("Deals" reads "الصفقات العقارية", not the
// shared table's "الصفقات").
TEST_F(DealsListPage, OutsideASectionTheHeaderAndTheEmptyStateSpeakThePagesOwnWords) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    open(false);
    EXPECT_EQ(page->accessibleName(), QStringLiteral("الصفقات العقارية"));
    auto* bell = page->findChild<ZeltoOverlayCircleButton*>(QStringLiteral("deals_notifications"));
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->accessibleName(), QStringLiteral("الإشعارات"));
    EXPECT_TRUE(page->list()->scrollingHeader()->isAncestorOf(bell))
        << "the page's header scrolls with the cards";
    auto* profile = page->findChild<ZeltoHomeProfileButton*>(QStringLiteral("deals_profile"));
    ASSERT_NE(profile, nullptr) << "the user's photo button, not a plain icon button";
    EXPECT_EQ(profile->accessibleName(), QStringLiteral("الملف الشخصي"));
    // No loaded row is a secondary deal at the SPA stage: the empty state.
    page->state().setTypeFilter(DealTypeFilter::secondary);
    page->state().setStageFilter(DealStageFilter::spa);
    ASSERT_TRUE(waitFor([this] { return page->findChild<QWidget*>(QStringLiteral("deals_empty")) != nullptr; }));
    EXPECT_TRUE(page->filterBar()->isVisible()) << "the filter bar stays in reach over the empty state";
    QStringList texts;
    for (const QLabel* label : page->findChild<QWidget*>(QStringLiteral("deals_empty"))->findChildren<QLabel*>()) {
        texts << label->text();
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_TRUE(texts.contains(QStringLiteral("لا توجد صفقات عقارية"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("يبدو أن عميلك لم يبدأ أي صفقة عقارية بعد"))) << texts.join(u'|').toStdString();
}

// The refresh key (the desktop's pull to refresh) asks for page 1 again without the busy overlay, and
// nothing while a request runs.
TEST_F(DealsListPage, TheRefreshKeyReloadsPageOneWithoutTheBusyOverlay) {
    open();
    ASSERT_EQ(dealRequests().size(), 1);
    QApplication::setActiveWindow(page);
    page->list()->setFocus();
    delayPage(1, 300ms);
    QTest::keyClick(page->list(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 2; }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("1"));
    EXPECT_FALSE(main::appStore().isLoading()) << "no busy overlay";
    QTest::keyClick(page->list(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::ready; }));
    EXPECT_EQ(dealRequests().size(), 2U) << "a request was in flight";
    clearDelays();
}

// While the first page loads without a cache, the placeholder is a bar over twenty blocks shaped like
// deal cards, each with its 80 × 80 square.
TEST_F(DealsListPage, TheLoadingPlaceholderIsTwentyCardShapedBlocks) {
    delayPage(1, 1500ms);
    page = new BookingFragment(nullptr, true);
    page->resize(1200, 800);
    page->show();
    QWidget* placeholder = nullptr;
    ASSERT_TRUE(waitFor([&] { return (placeholder = page->findChild<QWidget*>(QStringLiteral("deals_placeholder"))) != nullptr; }));
    int squares = 0;
    for (const ShimmerWidget* shimmer : placeholder->findChildren<ShimmerWidget*>()) {
        squares += shimmer->minimumSize() == QSize(80, 80) ? 1 : 0;
    }
    EXPECT_EQ(squares, 20);
    EXPECT_LT(placeholder->minimumSizeHint().height(), 800) << "the blocks below the page are cut, not stretching it";
    clearDelays();
}

// A chip chosen while the search field has the keyboard focus (typed into, then a chip clicked) shows
// its selection and its clear pill, and the focus stays in the search field.
TEST_F(DealsListPage, AChipChosenWhileTheSearchHasTheFocusShowsItAndKeepsTheFocus) {
    open();
    QApplication::setActiveWindow(page);
    page->filterBar()->searchField()->setFocus();
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->searchField()->hasFocus(); }));
    page->filterBar()->stageChip(DealStageFilter::closed)->activate();
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->clearPill() != nullptr; }));
    EXPECT_TRUE(page->filterBar()->stageChip(DealStageFilter::closed)->isSelected());
    EXPECT_TRUE(page->filterBar()->searchField()->hasFocus());
    QTest::keyClicks(page->filterBar()->searchField(), QStringLiteral("Ma"));
    EXPECT_EQ(page->filterBar()->searchField()->text(), QStringLiteral("Ma"));
    EXPECT_TRUE(page->filterBar()->searchField()->hasFocus()) << "a keystroke makes the bar again";
}

// The chips' texts are the bar's own pairs: "SPA" stays "SPA", "Off-plan" reads "على المخطط" (not
// the shared table's words), "Downpayment" alone goes through the UI copy.
TEST(DealsFilterBarTexts, TheBarsOwnPairsInBothLanguages) {
    struct Case {
        std::optional<DealStageFilter> stage;
        std::optional<DealTypeFilter> type;
        const char* english;
        const char* arabic;
    };
    const Case cases[] = {
        {DealStageFilter::all, {}, "All", "الكل"},
        {DealStageFilter::reservation, {}, "Reservation", "الحجز"},
        {DealStageFilter::spa, {}, "SPA", "SPA"},
        {DealStageFilter::closed, {}, "Complete", "مكتمل"},
        {{}, DealTypeFilter::offPlan, "Off-plan", "على المخطط"},
        {{}, DealTypeFilter::secondary, "Secondary", "إعادة البيع"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        for (const bool arabic : {false, true}) {
            const QString shown = c.stage ? DealsFilterBar::stageText(*c.stage, arabic) : DealsFilterBar::typeText(*c.type, arabic);
            EXPECT_EQ(shown, QString::fromUtf8(arabic ? c.arabic : c.english));
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(DealsFilterBar::stageText(DealStageFilter::downpayment, true),
              ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("Downpayment")));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(DealsFilterBar::stageText(DealStageFilter::downpayment, false), QStringLiteral("Downpayment"));
    EXPECT_EQ(DealsFilterBar::clearText(2, false), QStringLiteral("Clear (2)"));
    EXPECT_EQ(DealsFilterBar::clearText(2, true), QStringLiteral("مسح (2)"));
}

// The card's own Arabic: "SPA" stays, "Off-plan" reads "على المخطط"; "Downpayment" and what the card
// does not hold come from the UI copy; English is as written.
TEST(DealCardTexts, TheCardsOwnPairs) {
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    const std::pair<const char*, const char*> cases[] = {
        {"Off-plan", "على المخطط"}, {"SPA", "SPA"}, {"Contract A", "العقد"}, {"In progress", "قيد التنفيذ"}, {"at", "في"}};
    for (const auto& [english, arabic] : cases) {
        EXPECT_EQ(deal_cards::text(QString::fromUtf8(english)), QString::fromUtf8(arabic)) << english;
    }
    EXPECT_EQ(deal_cards::text(QStringLiteral("Downpayment")), ui_copy::zeltoUiCopy(QStringLiteral("ar"), QStringLiteral("Downpayment")));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(deal_cards::text(QStringLiteral("Off-plan")), QStringLiteral("Off-plan"));
}

// The picture at the card's start: a secondary deal always shows its kind's tile (never the developer's
// logo, even when one is sent); an off-plan deal the developer's logo, the initials standing in for it
// (the building without a name); 80 times the page's factor.
TEST(DealCardLogo, KindTileOrDeveloperLogo) {
    struct Case {
        const char* kind;
        const char* logo;
        const char* name;
        bool address;
        const char* initials;
        const char* icon;
        QRgb tone;
        const char* caption;
        const char* mark;
    };
    const Case cases[] = {
        {"secondary", "/media/dev.png", "Emaar Properties", false, "", "home_work", 0xFF4CAF50, "Secondary", "S"},
        {"offplan", "/media/dev.png", "Emaar Properties", true, "EP", "apartment", 0xFFFF5A1F, "", ""},
        {"offplan", "https://elsewhere.example/dev.png", "Nakheel", false, "N", "apartment", 0xFFFF5A1F, "", ""},
        {"offplan", nullptr, nullptr, false, "", "apartment", 0xFFFF5A1F, "", ""},
    };
    for (const Case& one : cases) {
        BookingData deal;
        deal.dealKind = QString::fromUtf8(one.kind);
        if (one.logo != nullptr) {
            deal.developerLogoUrl = QString::fromUtf8(one.logo);
        }
        if (one.name != nullptr) {
            deal.developerName = QString::fromUtf8(one.name);
        }
        const VirtualCardPicture logo = deal_cards::developerLogo(deal, 1.1);
        SCOPED_TRACE(std::string(one.kind) + " " + (one.logo != nullptr ? one.logo : "no logo"));
        EXPECT_EQ(logo.size, QSize(88, 88));
        EXPECT_EQ(!logo.address.isEmpty(), one.address);
        if (one.address) {
            EXPECT_TRUE(logo.address.endsWith(QStringLiteral("/media/dev.png"))) << logo.address.toStdString();
        }
        EXPECT_EQ(logo.initials, QString::fromUtf8(one.initials));
        EXPECT_EQ(logo.icon, QString::fromUtf8(one.icon));
        EXPECT_EQ(logo.tone, QColor(one.tone));
        EXPECT_EQ(logo.caption, QString::fromUtf8(one.caption));
        EXPECT_EQ(logo.mark, QString::fromUtf8(one.mark));
    }
    // The tile's letter is the same in Arabic; its label is the card's own.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    BookingData secondary;
    secondary.dealKind = QStringLiteral("secondary");
    const VirtualCardPicture tile = deal_cards::developerLogo(secondary, 1.0);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    EXPECT_EQ(tile.caption, QStringLiteral("إعادة البيع"));
    EXPECT_EQ(tile.mark, QStringLiteral("S"));
    // The kind's chip is plain glass, beside the picture; the stage chip, under the number and kind,
    // holds the step, a divider in the stage colour and the stage; the title runs under that row.
    const VirtualCard card = deal_cards::card(secondary, 1.2);
    ASSERT_EQ(card.pills.size(), 3U);
    EXPECT_FALSE(card.pills[1].tone.isValid());
    EXPECT_TRUE(card.pillsFirst);
    EXPECT_TRUE(card.lastPillBelow) << "the stage chip stands under the number and kind";
    EXPECT_EQ(card.pills[2].text, QStringLiteral("Step 1/4"));
    EXPECT_EQ(card.pills[2].after, QStringLiteral("Contract A"));
    EXPECT_EQ(card.pills[2].tone, QColor(0xFF9E9E9E));
    EXPECT_TRUE(card.titleUnderPicture);
    EXPECT_DOUBLE_EQ(card.spaceScale, 1.2) << "the paddings follow the card's scale";
}

// The deals list at 1280 × 720 in English and Arabic, light and dark, written to ZELTO_TEST_PICTURES
// when it names a folder, with an hourly deal, a discount and a package among the cards.
TEST_F(DealsListPage, WritesPicturesWhenAsked) {
    const QString pictures = screen_pictures::requestedFolder();
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    backend.on("GET", QStringLiteral("/api/booking-list"), [](const RecordedRequest&) {
        boost::json::array rows;
        for (int i = 0; i < 6; ++i) {
            const auto [kind, status] = stageOf(i);
            boost::json::object deal = dealCase(5001 + i, kind, status);
            if (i == 1) {
                deal["type"] = "hourly";
                deal["amount"] = 250;
                deal["discount"] = 10;
                deal["booking_slot"] = "14:30:00";
            } else if (i == 3) {
                deal["booking_package"] = boost::json::object{{"name", "Gold package"}};
            } else if (i == 4) {
                deal.erase("status");
                deal.erase("provider_name");
            }
            rows.push_back(deal);
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", rows}});
    });
    // The date and time as the configuration sets them.
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    ASSERT_NE(preferences, nullptr);
    ASSERT_TRUE(preferences->setText(QString(common::kDateFormatKey), QStringLiteral("dd MMM yyyy")));
    ASSERT_TRUE(preferences->setText(QString(common::kTimeFormatKey), QStringLiteral("hh:mm a")));
    screen_pictures::inEachLanguageAndTheme([&](const char* language, bool dark) {
        ZeltoPresentationHost host(new QWidget());
        host.setLayoutDirection(DesignContext::instance().layoutDirection());
        auto* fragment = new BookingFragment(host.findChild<QWidget*>(), true);
        host.findChild<QWidget*>()->setLayout(new QVBoxLayout());
        host.findChild<QWidget*>()->layout()->addWidget(fragment);
        host.resize(1280, 720);
        host.show();
        ASSERT_TRUE(waitFor([&] { return fragment->state().phase() == BookingFragmentState::Phase::ready; }));
        QTest::qWait(150);
        host.grab().save(pictures + QStringLiteral("/deals-list-") + QString::fromLatin1(language) +
                         (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
    });
}

// The price line's runs: the price in the card's orange, an hourly rate in the muted colour, a
// discount bold in green; a package shows the price alone.
TEST_F(DealsListPage, ThePriceLineColoursEachOfItsParts) {
    struct Case {
        const char* name;
        const char* type;
        double amount;
        double discount;
        bool package;
        std::vector<const char*> runs;
    };
    const Case cases[] = {
        {"fixed", "fixed", 0, 0, false, {"price"}},
        {"hourly", "hourly", 250, 0, false, {"price", "rate"}},
        {"hourly with a discount", "hourly", 250, 10, false, {"price", "rate", "off"}},
        {"discount alone", "fixed", 0, 5, false, {"price", "off"}},
        {"package", "hourly", 250, 10, true, {"price"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        boost::json::object json{{"total_amount", 1000}, {"type", one.type}, {"amount", one.amount}, {"discount", one.discount}};
        if (one.package) {
            json["booking_package"] = boost::json::object{{"name", "Gold"}};
        }
        const BookingData deal = BookingData::fromJson(json);
        const std::vector<VirtualCardSpan> spans = deal_cards::priceSpans(deal);
        ASSERT_EQ(spans.size(), one.runs.size());
        QString joined;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            joined += spans[i].text;
            const std::string run = one.runs[i];
            if (run == "price") {
                EXPECT_EQ(spans[i].tone, QColor(0xFFFF5A1F));
            } else if (run == "rate") {
                EXPECT_TRUE(spans[i].muted);
                EXPECT_TRUE(spans[i].text.endsWith(QStringLiteral("/hr"))) << spans[i].text.toStdString();
            } else {
                EXPECT_EQ(spans[i].tone, QColor(0xFF4CAF50));
                EXPECT_TRUE(spans[i].bold);
                EXPECT_TRUE(spans[i].text.endsWith(QStringLiteral("% Off)"))) << spans[i].text.toStdString();
            }
        }
        EXPECT_EQ(joined, deal_cards::priceText(deal)) << "the runs read as the line";
    }
}

// The framed date-and-name panel: label and value rows, a blank value's row left out, none without
// either field or when the host hides it.
TEST_F(DealsListPage, TheDateAndNamePanelHoldsLabelledRows) {
    const BookingData both =
        BookingData::fromJson(boost::json::object{{"date", "2026-05-04 10:30:00"}, {"provider_name", "Layla Haddad"}});
    std::vector<VirtualCardLine> rows = deal_cards::panelLines(both);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].label, QStringLiteral("Date & Time:"));
    EXPECT_EQ(rows[0].icon, QStringLiteral("schedule"));
    EXPECT_EQ(rows[0].maxLines, 2);
    EXPECT_TRUE(rows[0].text.contains(QStringLiteral(" at "))) << rows[0].text.toStdString();
    EXPECT_EQ(rows[1].label, QStringLiteral("Name:"));
    EXPECT_EQ(rows[1].text, QStringLiteral("Layla Haddad"));
    EXPECT_TRUE(deal_cards::panelLines(both, false).empty()) << "the host hides the panel";
    const BookingData blankName = BookingData::fromJson(boost::json::object{{"provider_name", "  "}});
    EXPECT_TRUE(deal_cards::panelLines(blankName).empty()) << "a blank value's row is not drawn";
    EXPECT_TRUE(deal_cards::panelLines(BookingData{}).empty());
    EXPECT_EQ(deal_cards::card(both, 1.0).panel.size(), 2U);
}

// A chosen chip is the same chip, shown selected in place (so it can fade over), and the clear pill
// comes and goes with the count; a stored start date that does not parse still lights the date button.
TEST_F(DealsListPage, ChipsChangeInPlaceAndTheDateButtonFollowsTheStoredStart) {
    open();
    DealFilterChip* closed = page->filterBar()->stageChip(DealStageFilter::closed);
    DealFilterChip* all = page->filterBar()->stageChip(DealStageFilter::all);
    EXPECT_FALSE(page->filterBar()->dateButton()->highlighted());
    EXPECT_DOUBLE_EQ(all->selection(), 1.0);
    closed->activate();
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->clearPill() != nullptr; }));
    EXPECT_EQ(page->filterBar()->stageChip(DealStageFilter::closed), closed) << "the chip was made again";
    EXPECT_TRUE(closed->isSelected());
    EXPECT_FALSE(all->isSelected());
    ASSERT_TRUE(waitFor([&] { return closed->selection() == 1.0 && all->selection() == 0.0; }));
    EXPECT_EQ(page->filterBar()->clearPill()->label(), QStringLiteral("Clear (1)"));
    all->activate();
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->clearPill() == nullptr; }));

    main::filterStore().setStartDate(QStringLiteral("not a date"));
    page->state().requery();
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->dateButton()->highlighted(); }));
    EXPECT_EQ(DealsFilterBar::presetOf(QStringLiteral("not a date")), std::nullopt);
    EXPECT_EQ(DealsFilterBar::presetOf(QStringLiteral("2025-03-01")), QDate(2025, 3, 1));
    EXPECT_EQ(DealsFilterBar::rangeTexts(QDate(2025, 3, 1), QDate(2025, 3, 9)),
              std::pair(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-09")));
    main::filterStore().setStartDate(QString());
}

TEST_F(DealsListPage, StageChipFiltersTheLoadedRowsWithoutARequest) {
    open();
    page->filterBar()->stageChip(DealStageFilter::closed)->activate();
    QApplication::processEvents();
    ASSERT_GT(cardCount(), 0);
    for (const DealStageInfo& stage : shownStages()) {
        EXPECT_EQ(stage.statusText, QStringLiteral("Complete"));
    }
    QTest::qWait(50);
    EXPECT_EQ(dealRequests().size(), 1) << "a stage chip sends nothing";
    // The bar is made again as the state settles: its clear pill follows on the next turn.
    ASSERT_TRUE(waitFor([this] { return page->filterBar()->clearPill() != nullptr; }));
    EXPECT_EQ(page->filterBar()->clearPill()->label(), QStringLiteral("Clear (1)"));
    EXPECT_TRUE(page->filterBar()->stageChip(DealStageFilter::closed)->isSelected());

    page->filterBar()->clearPill()->activate();
    ASSERT_TRUE(waitFor([this] {
        return page->state().phase() == BookingFragmentState::Phase::ready && dealRequests().size() == 2;
    }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("1"));
    EXPECT_EQ(cardCount(), 25);
    EXPECT_EQ(page->state().stageFilter(), DealStageFilter::all);
}

// Filters that hide every loaded row show the empty state and ask for nothing by themselves: the
// further pages come only as the user scrolls down, over the empty state or at the end of a list
// shorter than its view, one page a wheel step.
TEST_F(DealsListPage, FiltersThatHideTheRowsAskForNothingUntilTheWheelScrollsAtTheEnd) {
    open();
    page->state().setTypeFilter(DealTypeFilter::secondary);
    page->state().setStageFilter(DealStageFilter::spa);
    QWidget* empty = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (empty = page->findChild<QWidget*>(QStringLiteral("deals_empty"))) != nullptr; }));
    QTest::qWait(100);
    ASSERT_EQ(dealRequests().size(), 1) << "no row shown, yet nothing asked for without scrolling";
    EXPECT_FALSE(page->state().isLastPage());

    const auto wheelDown = [](QWidget* over) {
        const QPointF at = QRectF(over->rect()).center();
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    wheelDown(empty);
    ASSERT_TRUE(waitFor([this] {
        return dealRequests().size() == 2 && page->state().phase() == BookingFragmentState::Phase::ready;
    }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("2"));
    QTest::qWait(100);
    EXPECT_EQ(dealRequests().size(), 2) << "one page for one wheel step";

    // Four closed secondary deals of the fifty leave the list shorter than its view: a wheel down over
    // it asks for the third page.
    page->resize(1200, 1200);
    page->state().setStageFilter(DealStageFilter::closed);
    ASSERT_TRUE(waitFor([this] { return page->list()->isVisible() && cardCount() == 4; }));
    QTest::qWait(50);
    ASSERT_EQ(page->scroller()->verticalScrollBar()->maximum(), 0);
    ASSERT_EQ(dealRequests().size(), 2);
    wheelDown(page->list()->viewport());
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 3 && page->state().isLastPage(); }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("3"));
    ASSERT_TRUE(waitFor([this] { return cardCount() == 5; }));
    wheelDown(page->list()->viewport());
    QTest::qWait(100);
    EXPECT_EQ(dealRequests().size(), 3) << "nothing after the last page";
}

// The keyboard reaches the end as the wheel does: End, Page Down, or Down on the last card of a list
// shorter than its view asks for the next page.
TEST_F(DealsListPage, TheKeyboardAtTheEndOfAShortListAsksForTheNextPage) {
    open();
    page->resize(1200, 1200);
    page->state().setTypeFilter(DealTypeFilter::secondary);
    page->state().setStageFilter(DealStageFilter::closed);
    ASSERT_TRUE(waitFor([this] { return page->list()->isVisible() && cardCount() > 0; }));
    QTest::qWait(50);
    ASSERT_EQ(page->scroller()->verticalScrollBar()->maximum(), 0);
    ASSERT_EQ(dealRequests().size(), 1);
    QTest::keyClick(page->list(), Qt::Key_Up);
    QTest::qWait(50);
    EXPECT_EQ(dealRequests().size(), 1) << "a key that does not go down asks for nothing";
    QTest::keyClick(page->list(), Qt::Key_End);
    ASSERT_TRUE(waitFor([this] {
        return dealRequests().size() == 2 && page->state().phase() == BookingFragmentState::Phase::ready;
    }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("2"));
    QTest::keyClick(page->list(), Qt::Key_PageDown);
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 3 && page->state().isLastPage(); }));
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("3"));
}

TEST_F(DealsListPage, ScrollingToTheEndLoadsPagesTwoAndThreeWithNoRepeatedRow) {
    open();
    scrollToEnd();
    ASSERT_TRUE(waitFor([this] { return page->state().loadedRows().size() == 50 && !page->state().requestInFlight(); }));
    scrollToEnd();
    ASSERT_TRUE(waitFor([this] { return page->state().loadedRows().size() == 60 && !page->state().requestInFlight(); }));
    EXPECT_TRUE(page->state().isLastPage()) << "10 rows on page 3";
    const std::vector<qint64> ids = shownIds();
    ASSERT_EQ(ids.size(), 60u);
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.end()).size(), 60u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // After the last page, scrolling sends nothing.
    scrollToEnd();
    QTest::qWait(50);
    EXPECT_EQ(dealRequests().size(), 3);
}

TEST_F(DealsListPage, APageThatArrivesKeepsTheCardsBeforeItAndAReloadShowsItsOwnRows) {
    open();
    EXPECT_EQ(page->cardsMade(), 25u);
    scrollToEnd();
    ASSERT_TRUE(waitFor([this] { return cardCount() == 50 && !page->state().requestInFlight(); }));
    EXPECT_EQ(page->cardsMade(), 50u) << "page 2 made the cards of page 1 again";
    scrollToEnd();
    ASSERT_TRUE(waitFor([this] { return cardCount() == 60 && !page->state().requestInFlight(); }));
    EXPECT_EQ(page->cardsMade(), 60u);

    // The same places now hold other deals: what was made for them before must not be shown.
    backend.on("GET", QStringLiteral("/api/booking-list"), [](const RecordedRequest&) {
        boost::json::array rows;
        for (int i = 0; i < 20; ++i) {
            rows.push_back(dealCase(9001 + i, stageOf(i).first, stageOf(i).second));
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"data", rows}});
    });
    ASSERT_TRUE(page->state().refresh());
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::ready; }));
    ASSERT_EQ(cardCount(), 20) << "one page of 20: the last";
    EXPECT_EQ(shownIds().front(), 9001);
    EXPECT_TRUE(page->list()->cards()->index(0).data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("#9001 ")));
    EXPECT_TRUE(page->list()->cards()->index(19).data(Qt::AccessibleTextRole).toString().startsWith(QStringLiteral("#9020 ")));
}

TEST_F(DealsListPage, ALatePageOfAnEarlierQueryNeverAddsRows) {
    open();
    delayPage(2, 400ms);
    scrollToEnd();
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 2; }));
    // The search re-queries while page 2 is still on its way.
    page->state().setSearchText(QString());
    page->state().requery();
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::ready; }));
    QTest::qWait(600);
    const std::vector<qint64> ids = shownIds();
    EXPECT_EQ(ids.size(), 25u) << "the late page 2 belongs to the replaced query";
    EXPECT_EQ(std::set<qint64>(ids.begin(), ids.end()).size(), ids.size());
}

TEST_F(DealsListPage, StatusWiseEventReloadsOnlyForANonEmptyText) {
    open();
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise), QString());
    QTest::qWait(30);
    EXPECT_EQ(dealRequests().size(), 1);
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookingStatusWise), QStringLiteral("pending"));
    EXPECT_TRUE(page->state().showsPlaceholder()) << "emptied, placeholder while page 1 loads";
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 2 && page->state().phase() == BookingFragmentState::Phase::ready; }));
    EXPECT_EQ(cardCount(), 25);
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateBookings));
    EXPECT_TRUE(store().isLoading());
    ASSERT_TRUE(waitFor([this] { return dealRequests().size() == 3 && !store().isLoading(); }));
}

TEST_F(DealsListPage, AFailureShowsItsMessageAndReloadStartsAgainFromPageOne) {
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 500, R"({"message":"The deals are resting."})");
    page = new BookingFragment(nullptr, true);
    page->resize(900, 700);
    page->show();
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::failed; }));
    EXPECT_FALSE(store().isLoading());
    auto* error = page->findChild<QWidget*>(QStringLiteral("deals_error"));
    ASSERT_NE(error, nullptr);
    EXPECT_NE(page->state().failureText(), QString());
    serveDeals(60);
    auto* reload = page->findChild<TapControl*>(QStringLiteral("deals_reload"));
    ASSERT_NE(reload, nullptr);
    reload->activate();
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == BookingFragmentState::Phase::ready; }));
    EXPECT_EQ(cardCount(), 25);
    EXPECT_EQ(dealRequests().back().queryItem(u"page"), QStringLiteral("1"));
}

TEST_F(DealsListPage, OwnHeaderOutsideASectionOpensUnavailablePagesWithANotice) {
    open(false);
    auto* profile = page->findChild<TapControl*>(QStringLiteral("deals_profile"));
    ASSERT_NE(profile, nullptr);
    profile->activate();
    ASSERT_TRUE(toasts::center().appToast().has_value());
    EXPECT_EQ(toasts::center().appToast()->message, page_toast::unavailableText(QStringLiteral("Profile")));
    page->list()->setCurrentKey(QStringLiteral("5001"));
    page->list()->openCurrent();
    EXPECT_EQ(toasts::center().appToast()->message, page_toast::unavailableText(QStringLiteral("The deal case")));
}

}  // namespace
