// The employee home tab and the agency card.
#include "screens/employee/handyman_home_fragment.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "locale/launchers.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_dashboards.h"
#include "screens/employee/review_list.h"
#include "kivo/pages/virtual_list.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/deals_list/deal_card.h"
#include "screens/employee/entrance_motion.h"
#include "kivo/pages/page_states.h"
#include "ui/controls/shimmer.h"
#include "screens/employee/reviews_earnings_screens.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "networks/failure_text.h"
#include "screens/navigation/pushed_pages.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTextOption>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// Decodes both literals as UTF-8, which the Arabic text needs, and chooses by the language at the
// time of the call. A widget keeps the text it was built with until it is built again.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Asks for a tab change over the bus, so the home tab needs no pointer to the dashboard.
// HandymanDashboardState::handleTabEvent() receives it and drops a payload for a tab that is not
// offered.
void emitTab(const QVariant& payload) {
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab), payload);
}

// Gives a count without price formatting; a number missing from the answer reads as "0".
QString plainNumber(const std::optional<json_read::JsonNumber>& number) {
    return number ? number->toString() : QStringLiteral("0");
}

// Takes the task by value, so the coroutine frame owns it until it ends. QCoro tasks start at once
// and run on when their handle is dropped, which is why callers may ignore the result.
QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

// Fetches the agency of the signed-in employee and hands it to the card. The card pointer is taken
// by value because the frame outlives the call, and it is a QPointer because the card may be
// closed while the request is under way.
QCoro::Task<void> loadAgency(QPointer<MyProviderWidget> card) {
    try {
        auto loading = rest_apis::getUserDetail(main::appStore().providerId());
        const UserInfoResponse answer = co_await std::move(loading);
        // Tested after the wait, not before it: the card can disappear during the suspension.
        if (card) {
            card->showAccount(answer.data);
        }
    } catch (...) {
        // A failure of any kind ends here as text for the card, so nothing is thrown out of a task
        // whose result nobody reads.
        const QString text = network_failure::text(std::current_exception());
        if (card) {
            card->showFailure(text);
        }
    }
}

}  // namespace

// One total: on the theme's primary colour, the value in bold at 16 at the start and the feature's icon
// (20 px, brand orange) in a white circle at the end, the title below. The texts take the colour that
// reads on the primary colour. A tile without a tap is a figure to read, not a control; taps show no
// ripple.
class HandymanTotalWidget final : public TapControl {
public:
    HandymanTotalWidget(QString value, QString title, QString icon, bool tappable, QWidget* parent)
        : TapControl(parent, 1.0), m_value(std::move(value)), m_title(std::move(title)), m_icon(std::move(icon)) {
        // The texts are painted and not held in labels, so a screen reader gets them from this
        // name, as in "Total Deals: 12".
        setAccessibleName(m_title + QStringLiteral(": ") + m_value);
        setFocusRingRadius(16);
        setMinimumHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A figure without a tap leaves the Tab order and is announced as static text, so neither
        // keyboard nor screen-reader users are offered a control that does nothing.
        if (!tappable) {
            setInteractive(false);
            setFocusPolicy(Qt::NoFocus);
            accessibility::setRole(this, QAccessible::StaticText);
        }
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, 84}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.primary);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        // The ink is worked out against the primary colour with a contrast of 4.5, since the theme
        // may make that colour light or dark.
        const QColor ink = page_text::readable(p.dark ? QColor(Qt::white) : p.surfaceCard, p.primary, 4.5);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double circle = 36;
        // The circle sits at the end side, 14 px in. In a tile 240 px wide it starts at x = 190
        // left to right and at x = 14 right to left.
        const QRectF badge(rtl ? 14 : width() - 14 - circle, 14, circle, circle);
        painter.setBrush(QColor(Qt::white));
        painter.drawEllipse(badge);
        // Taking 8 px off each side of the 36 px circle leaves the 20 px icon.
        app_icons::paint(painter, badge.adjusted(8, 8, -8, -8), m_icon, QColor(0xFFFF5A1F));
        // The value gets what the circle leaves, less a 10 px gap. At 240 px it is 240 - 28 - 36 -
        // 10 = 166 wide: from 14 to 180 left to right, from 60 to 226 right to left.
        const QRectF text(rtl ? 14 + circle + 10 : 14, 14, width() - 28 - circle - 10, circle);
        QFont valueFont = design::font(design::theme().text.titleMedium.withSize(16));
        valueFont.setWeight(QFont::Bold);
        painter.setFont(valueFont);
        painter.setPen(ink);
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_value, layoutDirection());
        painter.setFont(design::font(design::theme().text.bodyMedium));
        // The title starts 4 px below the circle, at y = 54. In a tile of 84 px its box is 84 - 36
        // - 22 = 26 high and ends at 80, inside the rounded edge.
        painted_text::drawAtStart(painter, QRectF(14, 14 + circle + 4, width() - 28, height() - circle - 22), Qt::AlignTop,
                                  m_title, layoutDirection());
    }

private:
    QString m_value;
    QString m_title;
    QString m_icon;
};

// Stands in for the content until the first answer, with grey blocks in the order of the real
// sections, so the page keeps roughly its shape when refresh() replaces them. When the layout of
// the content changes, this one should follow.
HandymanDashboardShimmer::HandymanDashboardShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_home_placeholder"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The greeting's two lines.
    auto* hello = new ShimmerWidget(18.0, 180.0, std::nullopt, this);
    column->addWidget(hello);
    column->addWidget(new ShimmerWidget(14.0, 120.0, std::nullopt, this));
    // The four tiles, two a row.
    auto* tiles = new QGridLayout();
    tiles->setSpacing(16);
    for (int i = 0; i < 4; ++i) {
        auto* tile = new ShimmerWidget(84.0, std::nullopt, std::nullopt, this);
        tile->setLook(std::nullopt, 16, false);
        // Row is i / 2 and column i % 2, so the third tile (i = 2) opens the second row, as in
        // HandymanTotalComponent.
        tiles->addWidget(tile, i / 2, i % 2);
    }
    column->addLayout(tiles);
    // The chart.
    auto* chart = new ShimmerWidget(250.0, std::nullopt, std::nullopt, this);
    chart->setLook(std::nullopt, 16, false);
    column->addWidget(chart);
    // Two short lists: a heading and two rows each.
    for (int list = 0; list < 2; ++list) {
        column->addWidget(new ShimmerWidget(16.0, 140.0, std::nullopt, this));
        for (int row = 0; row < 2; ++row) {
            auto* item = new ShimmerWidget(64.0, std::nullopt, std::nullopt, this);
            item->setLook(std::nullopt, 16, false);
            column->addWidget(item);
        }
    }
}

// Passes empty collaborators on to the other constructor, which sets the change callback itself.
HandymanHomeFragment::HandymanHomeFragment(QWidget* parent) : HandymanHomeFragment({}, parent) {}

// Builds the frame, draws the current view and then starts the first load. From there the state
// drives the page: a change it reports calls refresh(), which rebuilds the column from the state's
// view.
HandymanHomeFragment::HandymanHomeFragment(HandymanHomeState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_home"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // Key events go to the focused widget, so the page must accept focus for F5 to reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    QPointer<HandymanHomeFragment> self(this);
    // Replaces whatever callback the caller put in changed; the page needs this one to redraw. The
    // guarded pointer covers a report that arrives after the page is gone, such as from a load
    // still under way.
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<HandymanHomeState>(std::move(collaborators));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* indicator = new LoaderWidget(this);
    indicator->setObjectName(QStringLiteral("handyman_home_refreshing"));
    indicator->setFixedHeight(40);
    indicator->hide();
    m_refreshIndicator = indicator;
    outer->addWidget(m_refreshIndicator);
    auto* pageFrame = new PageFrame(PageFrame::Options{1000, QMargins(16, 12, 16, 24), 12}, this);
    m_column = pageFrame->column();
    outer->addWidget(pageFrame);
    // The loader is in no layout: it floats over the content, and resizeEvent() stretches it over
    // the whole page.
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("handyman_home_loader"));
    // The busy flag is read inside the callback, so a run of it uses the present value. Raising
    // the loader matters because sections added by a later refresh() could otherwise lie above it.
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });
    // Drawn before the load starts, because the task runs at once up to its first suspension and
    // may report a change while still in this constructor. By then the column and the state must
    // both exist.
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->load(false));
}

void HandymanHomeFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the floating loader as large as the page, since no layout does it.
    m_loader->setGeometry(rect());
}

// Shows the indicator for a fixed kRefreshShownMs and starts a reload beside it. The two are not
// tied: a slow answer arrives after the indicator has gone, a quick one while it still shows.
void HandymanHomeFragment::refreshFromTop() {
    m_refreshIndicator->show();
    QPointer<QWidget> shown(m_refreshIndicator);
    m_refreshTimer = appClock().singleShot(std::chrono::milliseconds(kRefreshShownMs), [shown] {
        if (shown) {
            shown->hide();
        }
    });
    [[maybe_unused]] auto loading = drive(m_state->refresh());
}

// Asks for the widget's own hidden flag. isVisible() would also be false whenever a parent is not
// on screen, for instance before the page is first shown.
bool HandymanHomeFragment::showsRefreshIndicator() const { return !m_refreshIndicator->isHidden(); }

void HandymanHomeFragment::keyPressEvent(QKeyEvent* event) {
    // F5 is named as well as the platform's refresh shortcut, which may be another key. Other keys
    // go on to the base class.
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        refreshFromTop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Clears the column and builds it again for the state's present view; nothing is updated in place.
// Pointers to sections must therefore not be kept across a call, and a new section has to be
// created here to survive the next change.
void HandymanHomeFragment::refresh() {
    layout_items::clear(m_column);
    const bool arabic = DesignContext::instance().isArabic();
    switch (m_state->view()) {
        case HandymanHomeState::View::placeholder:
            m_column->addWidget(new HandymanDashboardShimmer(this));
            m_column->addStretch(1);
            return;
        case HandymanHomeState::View::error: {
            auto* panel = new QWidget(this);
            panel->setObjectName(QStringLiteral("handyman_home_error"));
            auto* errorColumn = new QVBoxLayout(panel);
            errorColumn->setContentsMargins(16, 48, 16, 48);
            errorColumn->setSpacing(12);
            errorColumn->addWidget(new ErrorStateWidget(panel), 0, Qt::AlignHCenter);
            QLabel* message = page_text::named(page_text::label(m_state->error(), page_text::Role::heading, panel, true),
                                               QStringLiteral("handyman_home_error_text"));
            message->setAlignment(Qt::AlignCenter);
            errorColumn->addWidget(message);
            auto* reload = page_buttons::primary(pick("Reload", "إعادة تحميل"), QStringLiteral("handyman_home_reload"), panel);
            // The reload reports its progress through the state's change callback, which rebuilds
            // the column and with it this panel and button.
            reload->setSyncAction([this] { [[maybe_unused]] auto loading = drive(m_state->reload()); });
            errorColumn->addWidget(reload, 0, Qt::AlignHCenter);
            m_column->addWidget(panel);
            m_column->addStretch(1);
            return;
        }
        case HandymanHomeState::View::content:
            break;
    }
    // The content view implies that an answer is there, so it is dereferenced without a test. A
    // new view that can come without an answer must return before this line.
    const HandymanDashBoardResponse& answer = *m_state->answer();
    std::vector<QWidget*> items;
    const AppTheme& theme = design::theme();
    items.push_back(page_text::named(page_text::label(HandymanHomeState::greeting(main::appStore().userFullName(), arabic),
                                                      theme.text.titleMedium.withSize(16).withWeight(700).withColor(theme.palette.textPrimary), this, true),
                                     QStringLiteral("handyman_greeting")));
    items.push_back(page_text::named(page_text::label(pick("Welcome back!", "مرحبًا بعودتك!"),
                                                      theme.text.bodyMedium.withSize(14).withColor(theme.palette.textSecondary), this, true),
                                     QStringLiteral("handyman_welcome")));

    items.push_back(new HandymanTotalComponent(answer, this));
    items.push_back(new ChartComponent(this));
    // A list missing from the answer counts as empty. The upcoming section is then left out,
    // heading and all, while the reviews section is still built and says that there are none.
    const std::vector<BookingData> upcoming = answer.upcommingBooking.value_or(std::vector<BookingData>{});
    if (!upcoming.empty()) {
        // Passes on whether this is the first content, so that the list's own entrance also plays
        // just once.
        items.push_back(new UpcomingBookingComponent(upcoming, !m_entered, this));
    }
    items.push_back(
        new HandymanReviewComponent(answer.handymanReviews.value_or(std::vector<RatingData>{}), this));

    int place = 0;
    for (QWidget* item : items) {
        m_column->addWidget(item);
        // The sections enter one after another, delayed by their place, on the first content
        // alone. A later refresh puts them in place without motion, so the page does not flicker
        // through its entrance on each change.
        if (!m_entered) {
            entrance_motion::play(item, entrance_motion::listRow(place++, kItemFadeMs, kItemStaggerMs));
        }
    }
    m_column->addStretch(1);
    // Set after the loop, because both the upcoming list and the loop above read it for this same
    // build. It stays set through a later error view, so content that returns after a reload does
    // not animate again.
    m_entered = true;
}

// Builds the four tiles from one table. The deal tiles ask for a tab change over the bus, the
// revenue tile pushes a page, and the payout tile has an empty tap, which makes it a plain figure.
HandymanTotalComponent::HandymanTotalComponent(const HandymanDashBoardResponse& answer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_totals"));
    // Read once for the whole table, so both amounts are formatted with the same settings.
    const NumExtension::PriceSettings price = price_display::settings();
    struct Tile {
        QString title;
        QString value;
        QString name;
        QString icon;
        std::function<void()> tap;
    };
    // The revenue tap captures this guarded pointer and tests it before using the component as the
    // parent of the pushed page, since refresh() may have replaced the component.
    QPointer<HandymanTotalComponent> self(this);
    const Tile tiles[] = {
        {pick("Total Deals", "إجمالي الصفقات العقارية"), plainNumber(answer.totalBooking), QStringLiteral("total_deals"), QStringLiteral("handshake"),
         [] { emitTab(HandymanHomeState::totalDealsEvent()); }},
        {pick("Completed Deals", "الصفقات المكتملة"), QString::number(answer.completedBooking.value_or(0)),
         QStringLiteral("completed_deals"), QStringLiteral("handshake"), [] { emitTab(HandymanHomeState::completedDealsEvent()); }},
        {pick("Remaining Payout", "المبلغ المتبقي للدفع"),
         NumExtension::toPriceFormat(answer.remainingPayout ? answer.remainingPayout->toDouble() : 0.0, price),
         QStringLiteral("remaining_payout"), QStringLiteral("percent"), {}},
        {pick("Total Revenue", "إجمالي الإيرادات"),
         NumExtension::toPriceFormat(answer.totalRevenue ? answer.totalRevenue->toDouble() : 0.0, price),
         QStringLiteral("total_revenue"), QStringLiteral("percent"),
         [self] {
             if (self) {
                 [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
                     self.data(), [](QWidget* parent) -> QWidget* { return new TotalEarningScreen(parent); },
                     QStringLiteral("Earning List"));
             }
         }},
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(16);
    int position = 0;
    for (const Tile& tile : tiles) {
        // Whether a tap exists decides both the look to assistive tools here and the connection
        // below, so the two cannot disagree.
        auto* widget =
            new HandymanTotalWidget(tile.value, tile.title, tile.icon, static_cast<bool>(tile.tap), this);
        widget->setObjectName(QStringLiteral("handyman_tile_") + tile.name);
        if (tile.tap) {
            connect(widget, &TapControl::tapped, this, tile.tap);
        }
        // Two tiles a row: positions 0 and 1 fill row 0, positions 2 and 3 fill row 1. A fifth
        // table entry would open row 2 by itself.
        grid->addWidget(widget, position / 2, position % 2);
        ++position;
    }
}

// Shows the coming deals under a heading whose tap leads to the deals tab, as the total tile does.
// The enter flag is true on the first content and lets the list fade in.
UpcomingBookingComponent::UpcomingBookingComponent(const std::vector<BookingData>& deals, bool enter,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_upcoming"));
    // An empty list shows nothing at all, its heading included.
    if (deals.empty()) {
        hide();
        return;
    }
    auto* sectionColumn = new QVBoxLayout(this);
    sectionColumn->setContentsMargins(0, 0, 0, 0);
    sectionColumn->setSpacing(8);
    auto* heading = new ViewAllLabel(
        pick("Upcoming Deals", "الصفقات القادمة"), static_cast<int>(deals.size()),
        [] { emitTab(HandymanHomeState::totalDealsEvent()); }, this);
    heading->setObjectName(QStringLiteral("handyman_upcoming_heading"));
    sectionColumn->addWidget(heading);
    // Each deal as the deals list's card, without its date-and-agency block.
    std::vector<VirtualCard> cards;
    cards.reserve(deals.size());
    for (const BookingData& deal : deals) {
        VirtualCard card = deal_cards::card(deal);
        // Works on this copy of the card before it is moved into the list, so the deal itself is
        // not changed.
        card.panel.clear();
        cards.push_back(std::move(card));
    }
    auto* list = new VirtualList(this);
    list->setObjectName(QStringLiteral("handyman_upcoming_list"));
    list->setAccessibleName(pick("Upcoming Deals", "الصفقات القادمة"));
    list->setGrowsWithRows(true);
    list->setRows(std::move(cards));
    // The list reports a row by its text key, which is turned back into the number of the deal.
    // The opener is looked up at the time of the tap, so one filled in after this component was
    // built still works; without one a toast says that the page is unavailable.
    connect(list, &VirtualList::opened, this, [this](const QString& key) {
        if (dealsListOpeners().openDealCase) {
            dealsListOpeners().openDealCase(this, key.toLongLong());
        } else {
            page_toast::showUnavailable(QStringLiteral("The deal case"));
        }
    });
    sectionColumn->addWidget(list);
    if (enter) {
        entrance_motion::play(list, entrance_motion::Timing{kFadeMs, 0, 0, 0});
    }
}

// Holds the review list, the "none yet" text and a loader together. The list is fixed when the
// component is built; the text and the loader are then shown or hidden by the busy flag.
HandymanReviewComponent::HandymanReviewComponent(const std::vector<RatingData>& reviews, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_reviews"));
    QPointer<HandymanReviewComponent> self(this);
    auto* reviewColumn = new QVBoxLayout(this);
    reviewColumn->setContentsMargins(0, 0, 0, 0);
    reviewColumn->setSpacing(8);
    auto* reviewHeading = new ViewAllLabel(
        pick("Reviews", "التقييمات"), static_cast<int>(reviews.size()),
        [self] {
            if (self) {
                [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
                    self.data(),
                    [](QWidget* parent) -> QWidget* {
                        // The user id and the title are read when the page is pushed, not when the
                        // heading is built, so they match the session and language of that moment.
                        return new RatingViewAllScreen(
                            main::appStore().userId(),
                            DesignContext::instance().pick(QStringLiteral("Reviews"),
                                                           QStringLiteral("التقييمات")),
                            parent);
                    },
                    QStringLiteral("Reviews"));
            }
        },
        this);
    reviewHeading->setObjectName(QStringLiteral("handyman_reviews_heading"));
    reviewColumn->addWidget(reviewHeading);
    if (!reviews.empty()) {
        reviewColumn->addWidget(
            new ReviewListViewComponent(reviews, ReviewListViewComponent::Options{8, false}, this));
    }
    QLabel* none = page_text::named(page_text::label(pick("No Review Yet", "لا توجد تقييمات بعد"),
                                                     page_text::Role::secondary, this, true),
                                    QStringLiteral("handyman_no_review"));
    none->setAlignment(Qt::AlignCenter);
    reviewColumn->addWidget(none);
    auto* busy = new LoaderWidget(this);
    busy->setObjectName(QStringLiteral("handyman_reviews_loader"));
    busy->setFixedHeight(48);
    reviewColumn->addWidget(busy);
    // Copied into a flag because the reviews parameter is a reference that may be gone when the
    // callback runs again.
    const bool noReviews = reviews.empty();
    reactive::observe(this, [none, busy, noReviews] {
        // "No Review Yet" while nothing loads; the loader, centred, while the busy flag is set.
        const bool loading = main::appStore().isLoading();
        // With no reviews and a load under way just the loader shows; once it ends the text takes
        // its place. With reviews the text stays hidden in both cases.
        none->setVisible(noReviews && !loading);
        busy->setVisible(loading);
    });
}

// Reads its data, currency and legend once, when built; a new answer or language reaches the chart
// through refresh(), which makes a new one. All painting and hit-testing go through plot(), top()
// and placed(), so the line, the ticks and the tooltip agree on positions.
ChartComponent::ChartComponent(QWidget* parent)
    : QWidget(parent),
      m_points(main::chartData()),
      m_currency(main::appConfigurationStore().currencySymbol()) {
    setObjectName(QStringLiteral("handyman_chart"));
    setFixedHeight(350);
    m_legend = HandymanHomeState::chartLegend(m_currency, DesignContext::instance().isArabic());
    // The chart is painted, so the legend is the text a screen reader gets for it.
    setAccessibleName(m_legend);
    accessibility::setRole(this, QAccessible::Chart);
    setLayoutDirection(Qt::LeftToRight);  // months run left to right in both languages
    m_drawIn = new QVariantAnimation(this);
    m_drawIn->setStartValue(0.0);
    m_drawIn->setEndValue(1.0);
    m_drawIn->setDuration(kDrawInMs);
    m_drawIn->setEasingCurve(QEasingCurve::Linear);
    // Each step stores the share of the line drawn so far, from 0 to 1, and repaints; paintEvent()
    // turns it into a clip width.
    connect(m_drawIn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_drawn = value.toDouble();
        update();
    });
}

// Starts the draw-in the first time the chart is shown. Qt sends this event again after a hide,
// for example on a return to the page, so a chart already drawn or drawing is left alone.
void ChartComponent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_drawn > 0.0 || m_drawIn->state() == QAbstractAnimation::Running) {
        return;
    }
    // With reduced motion the share jumps to 1. It cannot simply be left at 0, since the clip
    // would then hide the line for good.
    if (kivo_motion::reduceMotion(this)) {
        m_drawn = 1.0;
        update();
        return;
    }
    m_drawIn->start();
}

// Gives the area inside the margins. A chart 600 wide and 350 high gets x from 72 to 576 and y
// from 40 to 314. The 24 px left on the right are half a month label, so the last one fits. The
// floor of 10 keeps the size positive in a very small widget.
QRectF ChartComponent::plot() const {
    // Room on the start side for the amounts, below for the months, above for the legend.
    return QRectF(72, 40, std::max(10, width() - 96), std::max(10, height() - 76));
}

// The highest revenue sets the scale. With no points, or with none above zero, it is 1, so that
// placed() never divides by zero and the flat line lies on the axis.
double ChartComponent::top() const {
    double highest = 0;
    for (const RevenueChartData& point : m_points) {
        highest = std::max(highest, point.revenue);
    }
    return highest <= 0 ? 1 : highest;
}

// Spreads the points evenly from edge to edge. Seven points over 504 px stand 84 px apart; a
// single one has step 0 and sits at the left edge.
std::vector<QPointF> ChartComponent::placed() const {
    const QRectF area = plot();
    const double highest = top();
    const double step = m_points.size() > 1 ? area.width() / static_cast<double>(m_points.size() - 1) : 0;
    std::vector<QPointF> at;
    at.reserve(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        // Screen y grows downwards, so the height is taken from the bottom: half the top amount in
        // a plot 274 high ending at 314 lies at 314 - 137 = 177. A negative revenue is clamped to
        // 0 and stays on the axis.
        at.emplace_back(area.left() + step * static_cast<double>(i),
                        area.bottom() - area.height() * std::clamp(m_points[i].revenue, 0.0, highest) / highest);
    }
    return at;
}

// Draws a smooth curve through the points that does not swing above or below neighbouring values,
// as a plain spline could, so no revenue appears that is not in the data. One point gives a path
// without a line. The points are expected in order of x.
QPainterPath ChartComponent::monotonePath(const std::vector<QPointF>& points) {
    QPainterPath path;
    const std::size_t n = points.size();
    if (n == 0) {
        return path;
    }
    path.moveTo(points[0]);
    if (n == 1) {
        return path;
    }
    // Fritsch–Carlson tangents: the secants' harmonic blend, zero where the slope changes sign.
    std::vector<double> secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double dx = points[i + 1].x() - points[i].x();
        secant[i] = dx != 0 ? (points[i + 1].y() - points[i].y()) / dx : 0;
    }
    std::vector<double> tangent(n);
    // The ends have one neighbour each, so they take the slope of the first and the last segment.
    tangent[0] = secant[0];
    tangent[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const double a = secant[i - 1];
        const double b = secant[i];
        // Slopes 1 and 3 blend to 2 / (1 + 1/3) = 1.5, nearer the flatter one; slopes 1 and -1
        // give 0, which levels the curve at a peak. The test also catches a slope of 0, which
        // would otherwise be divided by.
        tangent[i] = (a * b <= 0) ? 0.0 : 2.0 / (1.0 / a + 1.0 / b);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF& p0 = points[i];
        const QPointF& p1 = points[i + 1];
        // A cubic Bézier leaves its end with the wanted slope when the control point lies a third
        // of the way along, moved by slope times that third.
        const double dx = (p1.x() - p0.x()) / 3.0;
        path.cubicTo(QPointF(p0.x() + dx, p0.y() + tangent[i] * dx), QPointF(p1.x() - dx, p1.y() - tangent[i + 1] * dx), p1);
    }
    return path;
}

// Finds the point closest to a position within 16 px, that distance included, or none. Each nearer
// point tightens the limit; at equal distance the later one wins.
std::optional<std::size_t> ChartComponent::pointNear(const QPointF& at) const {
    const std::vector<QPointF> points = placed();
    std::optional<std::size_t> nearest;
    double best = 16.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double distance = QLineF(points[i], at).length();
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// Puts the month and the full price together; an index past the end gives an empty text.
QString ChartComponent::tooltipText(std::size_t point) const {
    if (point >= m_points.size()) {
        return QString();
    }
    return m_points[point].month + QStringLiteral(" : ") + NumExtension::toPriceFormat(m_points[point].revenue, price_display::settings());
}

// A press near a point shows its amount and stops here. Elsewhere the base class ignores the
// event, which lets Qt offer it to the parent.
void ChartComponent::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<std::size_t> point = pointNear(event->position())) {
        QToolTip::showText(event->globalPosition().toPoint(), tooltipText(*point), this);
        return;
    }
    QWidget::mousePressEvent(event);
}

void ChartComponent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const AppTheme& theme = design::theme();
    const QColor orange(0xFFFF5A1F);
    // The legend, centred above: the series' mark and its text.
    painter.setFont(design::font(theme.text.bodySmall.withSize(12)));
    const QFontMetricsF metrics(painter.font());
    const double legendWidth = metrics.horizontalAdvance(m_legend);
    const double markSide = 10;
    // Mark, 6 px gap and text are centred as one block. In a chart 600 wide a legend of 174 starts
    // at 205: left to right the mark is at 205 and the text at 221, right to left the text is at
    // 205 and the mark at 385.
    const double legendLeft = (width() - legendWidth - markSide - 6) / 2;
    // The plot runs left to right in both languages; the legend reads in the page's direction, its mark
    // at the start.
    const Qt::LayoutDirection reading = DesignContext::instance().layoutDirection();
    const bool rtl = reading == Qt::RightToLeft;
    const double markLeft = rtl ? legendLeft + legendWidth + 6 : legendLeft;
    const double textLeft = rtl ? legendLeft : legendLeft + markSide + 6;
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    painter.drawEllipse(QRectF(markLeft, 12 - markSide / 2, markSide, markSide));
    painter.setPen(palette.textPrimary);
    QTextOption legendOption(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    // The painter does not know the page's direction, so it is set here; otherwise a currency sign
    // or bracket in Arabic text could land on the wrong side.
    legendOption.setTextDirection(reading);
    legendOption.setWrapMode(QTextOption::NoWrap);
    painter.drawText(QRectF(textLeft, 0, legendWidth + 2, 24), m_legend, legendOption);
    const QRectF area = plot();
    const double highest = top();
    // The amounts' axis: three amounts on faint lines (0, half, the top), in compact currency at 12.
    for (const double share : {0.0, 0.5, 1.0}) {
        const double y = area.bottom() - area.height() * share;
        painter.setPen(QPen(share == 0.0 ? palette.divider : colors::withOpacity(palette.divider, 0.5), 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(palette.textSecondary);
        // The amounts are right-aligned to end 8 px before the plot, in a box 18 high centred on
        // their line.
        painter.drawText(QRectF(0, y - 9, area.left() - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                         HandymanHomeState::compactAmount(highest * share, m_currency));
    }
    // Without points the legend and the amounts' axis still stand, from 0 to 1 as top() gives.
    if (m_points.empty()) {
        return;
    }
    // The months on the ticks, without lines across the plot.
    const std::vector<QPointF> points = placed();
    painter.setPen(palette.textSecondary);
    for (std::size_t i = 0; i < points.size(); ++i) {
        painter.drawLine(QPointF(points[i].x(), area.bottom()), QPointF(points[i].x(), area.bottom() + 4));
        // Each month gets 48 px centred on its tick.
        painter.drawText(QRectF(points[i].x() - 24, area.bottom() + 6, 48, 18), Qt::AlignCenter, m_points[i].month);
    }
    // The line, drawn in from the start.
    painter.save();
    // The clip uncovers the line from the left without changing the path: at half way a plot 504
    // wide shows (504 + 4) * 0.5 = 254 px. The extra 2 px at the sides and 4 px above and below
    // keep the stroke and its round ends from being cut.
    painter.setClipRect(QRectF(area.left() - 2, area.top() - 4, (area.width() + 4) * m_drawn, area.height() + 8));
    painter.setPen(QPen(orange, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(monotonePath(points));
    // Takes the clip off again, so that painting added after this is not cut by it.
    painter.restore();
}

namespace {

// One contact line of the agency card: the icon and the text, the whole line tappable.
class ContactRow final : public TapControl {
public:
    ContactRow(QString icon, const QString& text, const QString& name, std::function<void()> action, QWidget* parent)
        : TapControl(parent, 0.98), m_icon(std::move(icon)) {
        setObjectName(name);
        setFocusRingRadius(10);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 8, 4, 8);
        row->setSpacing(12);
        row->addWidget(new GlyphView(m_icon, 20, [] {
            const KivoPalette& p = design::palette();
            return p.dark ? design::theme().scheme.onSurface : QColor(Qt::black);
        }, this), 0, Qt::AlignVCenter);
        QLabel* label = page_text::label(text, page_text::Role::body, this, true);
        row->addWidget(label, 1);
        setAccessibleName(text);
        // The row owns the action, so the texts it captured live as long as the row does. An empty
        // action makes the tap do nothing.
        connect(this, &TapControl::tapped, this, [action = std::move(action)] {
            if (action) {
                action();
            }
        });
    }

protected:
    // The icon and the label are child widgets that paint themselves, so the row has nothing of
    // its own to draw.
    void paintContent(QPainter&) override {}

private:
    QString m_icon;
};

}  // namespace

// Opens with the heading and a loader and fetches the account itself. loadAgency() later calls
// showAccount() or showFailure(), and either one hides the loader and fills the column below the
// heading.
MyProviderWidget::MyProviderWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("my_provider_card"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 20, 20, 24);
    m_column->addWidget(page_text::label(pick("My Partner", "شريكي"), page_text::Role::heading, this, true));
    m_loader = new LoaderWidget(this);
    m_column->addWidget(m_loader);
    // Started last: the task runs at once and may report a failure before it suspends, and
    // showFailure() needs the column and the loader.
    [[maybe_unused]] auto loading = loadAgency(QPointer<MyProviderWidget>(this));
}

void MyProviderWidget::showFailure(const QString& message) {
    m_loader->hide();
    QLabel* text = page_text::named(page_text::label(message, page_text::Role::secondary, this, true), QStringLiteral("my_provider_error"));
    text->setAlignment(Qt::AlignCenter);
    m_column->addWidget(text);
}

// Adds rows and removes none, so it is meant to be called once per card. Fields missing from the
// account become an empty text or a rating of 0.
void MyProviderWidget::showAccount(const UserData& account) {
    m_loader->hide();
    m_column->addWidget(new ImageBorder(account.profileImage.value_or(QString()), 70, this), 0, Qt::AlignHCenter);
    m_column->addWidget(page_text::named(page_text::label(account.displayName.value_or(QString()), page_text::Role::heading, this, true), QStringLiteral("my_provider_name")));
    m_column->addWidget(new DisabledRatingBarWidget(
        account.providersServiceRating ? account.providersServiceRating->toDouble() : 0.0, this));
    // The contact rows: an icon (20, black in light mode, the on-surface colour in dark mode) and the text.
    const QString email = account.email.value_or(QString());
    // The action captures its own copy of the text, since the account is a reference that ends
    // with this call.
    m_column->addWidget(new ContactRow(QStringLiteral("mail_outline"), email, QStringLiteral("my_provider_email"),
                                       [email] { common::launchMail(email); }, this));
    const QString address = account.address.value_or(QString());
    // An account without an address gets no map row.
    if (!address.isEmpty()) {
        m_column->addWidget(new ContactRow(QStringLiteral("location_on"), address, QStringLiteral("my_provider_address"),
                                           [address] { common::launchMap(address); }, this));
    }
    const QString phone = account.contactNumber.value_or(QString());
    m_column->addWidget(new ContactRow(QStringLiteral("call"), phone, QStringLiteral("my_provider_phone"),
                                       [phone] { common::launchCall(phone); }, this));
}
