// The deal case page, its state, its skeleton and the deal-closed congratulations.
#include "screens/deal_case/booking_detail_screen.h"

#include "utils/future_watch.h"

#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "locale/ui_copy.h"
#include "models/deals/deal_case_commission.h"
#include "networks/rest_apis_deals.h"
#include "screens/deal_case/deal_case_cards.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "kivo/pages/page_text.h"
#include "shell/busy_overlay.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "shell/notification_routes.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QPainterPath>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

using deal_case_cards::copy;
using deal_case_cards::pick;

// The loader used when the screen is given none of its own. The id travels as decimal text, so
// booking 42 is asked for as {"booking_id": "42"}.
QCoro::Task<BookingDetailResponse> loadOverNetwork(std::int64_t bookingId) {
    return rest_apis::bookingDetail(boost::json::object{{"booking_id", QString::number(bookingId).toStdString()}});
}

// Holds the app-wide handler for the congratulations popup's financing button. It is returned by
// reference so that setFinancingOpener() can assign to it, and it stays empty until then, so
// callers test it before calling.
std::function<void(QWidget*, std::int64_t)>& financingOpener() {
    static std::function<void(QWidget*, std::int64_t)> opener;
    return opener;
}

// Looks the palette up on each call instead of keeping it, so painting code that goes through here
// picks up the colours in force at that moment.
const KivoPalette& tokens() {
    return design::palette();
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The congratulations badge: a trophy in green on a round green tint with a green border, read when
// painting.
class TrophyBadge final : public QWidget {
public:
    explicit TrophyBadge(QWidget* parent) : QWidget(parent) {
        setFixedSize(48, 48);
        accessibility::setRole(this, QAccessible::Graphic);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Trophy")));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor green = tokens().successText;
        painter.setPen(QPen(withAlpha(green, 0.45), 1.2));
        painter.setBrush(withAlpha(green, 0.14));
        // The inset of 0.6 is half the 1.2 pen width. The stroke is centred on the ellipse's edge,
        // so without the inset its outer half would be clipped by the widget's bounds.
        painter.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
        // A 24 pixel icon centred in the fixed 48 pixel badge: (48 - 24) / 2 = 12 on each side.
        // Changing the badge size means changing this rectangle too.
        app_icons::paint(painter, QRectF(12, 12, 24, 24), u"emoji_events", green);
    }
};

// A full-width box in the inset surface colour, read when painting.
class InsetBox final : public QWidget {
public:
    explicit InsetBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(box, tokens().surfaceInset);
    }
};

// A rounded card-coloured panel of the skeleton, its colour read as it paints.
class ShimmerPanel final : public QWidget {
public:
    explicit ShimmerPanel(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("booking_shimmer_panel")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 16, 16);
        painter.fillPath(box, tokens().surfaceCard);
    }
};

// A hairline between the rows of a skeleton table, in the divider colour of the theme in force.
class ShimmerDivider final : public QWidget {
public:
    explicit ShimmerDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), tokens().divider);
    }
};

// Gives back two things: the panel as the return value and its layout through `column`. Callers
// that need a parent for the bars inside take it from the layout's parentWidget(), which is this
// panel.
QWidget* shimmerPanel(QWidget* parent, QVBoxLayout** column) {
    auto* panel = new ShimmerPanel(parent);
    *column = new QVBoxLayout(panel);
    (*column)->setContentsMargins(14, 14, 14, 14);
    (*column)->setSpacing(10);
    return panel;
}

// Without a width the bar is left to stretch with its layout; with one it is pinned to it.
// Fractional sizes are cut to whole pixels for the fixed size.
QWidget* bar(double height, std::optional<double> width, QWidget* parent) {
    auto* block = new ShimmerWidget(height, width, std::nullopt, parent);
    block->setFixedHeight(static_cast<int>(height));
    if (width) {
        block->setFixedWidth(static_cast<int>(*width));
    }
    return block;
}

// A bar a fraction of its row's width.
QWidget* fractionBar(double height, int share, int rest, QWidget* parent) {
    // The split is made with layout stretch factors, so it follows the row as it resizes: share 3
    // and rest 1 give a bar of about three quarters of the width.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar(height, std::nullopt, row), share);
    layout->addStretch(rest);
    return row;
}

// Fades `content` in as the detail first shows. The effect is named like a list's entrance, so a
// picture of the page waits until it has gone.
void fadeIn(QWidget* content) {
    const int duration = kivo_motion::duration(content, BookingDetailScreen::kFadeInMs);
    // A duration of zero or less means no animation, and the content simply stays visible. An
    // effect already in place is left alone, because setting another one would delete it.
    if (duration <= 0 || content->graphicsEffect() != nullptr) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(content);
    effect->setObjectName(QStringLiteral("slide_in"));
    // Transparent from the start, not only once the animation runs; otherwise the content would be
    // seen at full strength during the start delay and then blink out.
    effect->setOpacity(0.0);
    content->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", content);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutQuart);
    QPointer<QWidget> target(content);
    // Setting the effect to null also deletes it. The animation only ever drives that effect, so
    // nothing is left to animate once this has run.
    QObject::connect(animation, &QPropertyAnimation::finished, content, [target] {
        if (target) {
            target->setGraphicsEffect(nullptr);  // drawn directly again, glass and all
        }
    });
    QPointer<QPropertyAnimation> later(animation);
    // The content is the timer's context object, so if a rebuild deletes it during the delay the
    // callback does not run. The animation is the content's child and goes with it.
    QTimer::singleShot(BookingDetailScreen::kFadeInDelayMs, content, [later] {
        if (later) {
            later->start(QAbstractAnimation::DeleteWhenStopped);
        }
    });
}

}  // namespace

// ---- State ----

BookingDetailScreenState::BookingDetailScreenState(std::int64_t bookingId, Load load)
    : m_bookingId(bookingId), m_load(load ? std::move(load) : Load(&loadOverNetwork)),
      m_alive(std::make_shared<BookingDetailScreenState*>(this)) {
    // A cached copy of the booking, if there is one, makes the first body real content instead of
    // the skeleton. init() still loads a new copy afterwards.
    m_detail = initialData();
}

// Loads may outlive this object. They share the m_alive cell, and clearing the pointer in it is
// how run() learns that its `self` must no longer be touched.
BookingDetailScreenState::~BookingDetailScreenState() {
    *m_alive = nullptr;
}

// Returns a copy of the first cached record with this booking's id. A failure while reading the
// cache counts as having no copy, so it costs the early display but does not stop the screen from
// opening.
std::optional<BookingDetailResponse> BookingDetailScreenState::initialData() const {
    try {
        for (const BookingDetailResponse& cached : main::cachedBookingDetailList()) {
            if (cached.bookingId() == m_bookingId) {
                return cached;
            }
        }
    } catch (...) {
        return std::nullopt;
    }
    return std::nullopt;
}

void BookingDetailScreenState::init() {
    start(false);
}

// The error text is not cleared here, so body() keeps answering `error` until the new load ends.
// The flag passed on makes run() take the busy state back if the load fails.
void BookingDetailScreenState::retry() {
    main::appStore().setLoading(true);
    start(true);
}

// Each load gets the next generation number, and run() accepts an answer only if its number is
// still the latest. Loads are not cancelled, so several can be under way, which m_running counts.
void BookingDetailScreenState::start(bool retry) {
    const std::uint64_t generation = ++m_generation;
    ++m_running;
    auto loading = m_load(m_bookingId);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without its Task object. For the same reason a load that is already finished can reach
    // m_changed before this call returns.
    [[maybe_unused]] auto task = run(m_alive, this, generation, std::move(loading), retry);
}

// Everything needed after the wait is passed by value and so lives in the coroutine's own frame.
// `self` is a plain pointer and may be used only after `alive` has been checked.
QCoro::Task<void> BookingDetailScreenState::run(std::shared_ptr<BookingDetailScreenState*> alive,
                                                BookingDetailScreenState* self, std::uint64_t generation,
                                                QCoro::Task<BookingDetailResponse> loading, bool clearBusyOnFailure) {
    std::optional<BookingDetailResponse> answer;
    QString failure;
    try {
        answer = co_await std::move(loading);
    } catch (const std::exception& error) {
        // The service layer's wording is preferred; the exception's own text is the fallback when
        // that is empty.
        failure = main::services()->errorText(error);
        if (failure.isEmpty()) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // Done before the check for a vanished screen, since the loading flag belongs to the app's
    // store and not to this state: it must be taken back even when the page was closed in the
    // meantime.
    if (!answer && clearBusyOnFailure) {
        main::appStore().setLoading(false);
    }
    if (*alive == nullptr) {
        co_return;
    }
    self->m_running = std::max(0, self->m_running - 1);
    // Example: a refresh starts load 2 while load 1 is still waiting. Whenever load 1 ends, 1 !=
    // 2, so its answer or error is dropped and only load 2 decides what is shown.
    if (generation != self->m_generation) {
        // A newer load supersedes this one.
        co_return;
    }
    if (answer) {
        self->m_detail = std::move(answer);
        self->m_error.clear();
    } else {
        // A failed load also discards the detail shown so far, including one from the cache, so
        // the page changes to the error panel.
        self->m_detail.reset();
        // body() recognises an error by its text not being empty, so a failure without any text is
        // given a general message; otherwise the page would fall back to the skeleton.
        self->m_error = failure.isEmpty() ? DesignContext::instance().copy(QStringLiteral("Something went wrong")) : failure;
    }
    if (self->m_changed) {
        self->m_changed();
    }
}

// The error comes first, then the detail, and with neither the skeleton. Starting a load changes
// none of these, so a refresh keeps the present body up until its answer arrives.
BookingDetailScreenState::Body BookingDetailScreenState::body() const {
    if (!m_error.isEmpty()) {
        return Body::error;
    }
    return m_detail ? Body::content : Body::skeleton;
}

// Empty while no detail is shown, because the title depends on the kind of deal.
// BookingDetailScreen::title() matches the English word "Secondary" to choose its translation, so
// the two must change together.
QString BookingDetailScreenState::titleEnglish() const {
    if (body() != Body::content) {
        return {};
    }
    return deal_case_status::resolveDealKind(*m_detail) == DealKind::secondary ? QStringLiteral("Secondary")
                                                                              : QStringLiteral("Deal details");
}

// Answers true once for each arrival at a closing status, and records it, so asking has a side
// effect. Example: "offplan_closed" gives true, a rebuild with the same status gives false, and a
// later "offplan_financing_done" gives true again.
bool BookingDetailScreenState::takeCongratsTurn() {
    if (body() != Body::content || deal_case_status::resolveDealKind(*m_detail) != DealKind::offPlan) {
        return false;
    }
    const QString status = deal_case_status::rawStatus(*m_detail);
    if (status != QLatin1String("offplan_closed") && status != QLatin1String("offplan_financing_done")) {
        return false;
    }
    if (m_congratsScheduled && m_congratsStatus == status) {
        return false;
    }
    m_congratsScheduled = true;
    m_congratsStatus = status;
    return true;
}

// Replaces the KYC part of the shown detail, or removes it when given none, and carries the change
// into the cache. It does not call m_changed, so the caller has to ask for the redraw.
void BookingDetailScreenState::replaceKyc(std::optional<boost::json::object> kyc) {
    if (!m_detail) {
        return;
    }
    m_detail->kyc = std::move(kyc);
    syncCache();
}

// The record is written back only when its own id is the one this state was opened for, so an
// answer about a different booking does not get into the cache from here.
void BookingDetailScreenState::syncCache() {
    if (m_detail && m_detail->bookingId() == m_bookingId) {
        rest_apis::replaceCachedBookingDetail(*m_detail);
    }
}

// ---- Skeleton ----

BookingDetailShimmer::BookingDetailShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("booking_detail_shimmer"));
    setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    QVBoxLayout* summary = nullptr;
    column->addWidget(shimmerPanel(this, &summary));
    QWidget* summaryHost = summary->parentWidget();
    summary->addWidget(bar(36, std::nullopt, summaryHost));
    auto* identity = new QHBoxLayout();
    identity->addWidget(bar(70, 70, summaryHost));
    auto* lines = new QVBoxLayout();
    lines->addWidget(bar(14, std::nullopt, summaryHost));
    lines->addWidget(fractionBar(14, 3, 1, summaryHost));
    identity->addLayout(lines, 1);
    summary->addLayout(identity);
    // Stretches 2 and 5 make a short label bar beside a longer value bar.
    auto* pair = new QHBoxLayout();
    pair->addWidget(bar(14, std::nullopt, summaryHost), 2);
    pair->addWidget(bar(14, std::nullopt, summaryHost), 5);
    summary->addLayout(pair);
    summary->addWidget(fractionBar(14, 1, 4, summaryHost));

    // The remainders vary the nine panels without a table of shapes. Sections 2, 5 and 8 are
    // tables, the others lists with pictures; even sections have two rows and odd ones four. So
    // section 1 is a list of four rows with 50 pixel pictures, and section 5 a table of four rows.
    for (int section = 0; section < 9; ++section) {
        QVBoxLayout* rows = nullptr;
        column->addWidget(shimmerPanel(this, &rows));
        QWidget* host = rows->parentWidget();
        rows->addWidget(fractionBar(16, 1, 3, host));
        const bool list = section % 3 != 2;
        const int count = section % 2 == 0 ? 2 : 4;
        for (int row = 0; row < count; ++row) {
            if (list) {
                auto* line = new QHBoxLayout();
                const double picture = section % 2 == 0 ? 70 : 50;
                line->addWidget(bar(picture, picture, host));
                auto* texts = new QVBoxLayout();
                texts->addWidget(bar(12, std::nullopt, host));
                texts->addWidget(fractionBar(12, 2, 1, host));
                line->addLayout(texts, 1);
                rows->addLayout(line);
            } else {
                auto* line = new QHBoxLayout();
                line->addWidget(bar(12, std::nullopt, host), 2);
                line->addStretch(1);
                line->addWidget(bar(12, std::nullopt, host), 1);
                rows->addLayout(line);
                rows->addWidget(new ShimmerDivider(host));
            }
        }
    }
    // Takes up spare height, so on a tall page the panels stay together at the top instead of
    // spreading out.
    column->addStretch(1);
}

// ---- Page ----

BookingDetailScreen::BookingDetailScreen(std::int64_t bookingId, QWidget* parent)
    : BookingDetailScreen(bookingId, Options{}, parent) {}

// m_state is built from m_options.load, not from the `options` argument, which has been moved from
// by then. This relies on m_options being declared before m_state in the class, since members are
// initialised in that order.
BookingDetailScreen::BookingDetailScreen(std::int64_t bookingId, Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_state(bookingId, m_options.load) {
    setObjectName(QStringLiteral("booking_detail_screen"));
    setLayoutDirection(design::context().layoutDirection());
    setFocusPolicy(Qt::StrongFocus);
    // The order matters from here on. buildFrame() creates the bar and the scroll area that
    // buildBody() fills, the change callback is set before any load can end, and the first body is
    // built before init(), so a load that ends at once finds a complete page to rebuild.
    buildFrame();
    QPointer<BookingDetailScreen> self(this);
    m_state.setOnChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    buildBody();
    m_state.init();
}

BookingDetailScreen::~BookingDetailScreen() {
    // A sheet still open ends (and tells its caller, which reads this screen) while the screen is whole,
    // not when QWidget deletes the children of a screen already gone.
    while (ZeltoBottomSheet* sheet = findChild<ZeltoBottomSheet*>()) {
        // Deleting a sheet removes it from this screen's children, so the next search finds
        // another one or none and the loop ends.
        delete sheet;
    }
}

// With a widget to start from, the screen is made by the factory, with the parent that desktopPush
// supplies. Without one it goes onto the root navigator, and when there is no such navigator
// nothing happens.
void BookingDetailScreen::open(QWidget* from, std::int64_t bookingId) {
    const QString route = QStringLiteral("/booking-detail");
    if (from != nullptr) {
        desktop_navigation::desktopPush(
            from, [bookingId](QWidget* parent) { return new BookingDetailScreen(bookingId, parent); }, route);
        return;
    }
    if (AppNavigator* navigator = AppNavigator::root()) {
        navigator->push(new BookingDetailScreen(bookingId), route);
    }
}

// Sets the handler for all deal screens. A screen whose options carry their own openFinancing uses
// that one instead, and passing an empty function unsets this one.
void BookingDetailScreen::setFinancingOpener(std::function<void(QWidget*, std::int64_t)> opener) {
    financingOpener() = std::move(opener);
}

QWidget* BookingDetailScreen::page() const {
    return const_cast<BookingDetailScreen*>(this);
}

QString BookingDetailScreen::title() const {
    const QString english = m_state.titleEnglish();
    if (english == QLatin1String("Secondary")) {
        return pick("Secondary", "إعادة البيع");
    }
    return english.isEmpty() ? QString() : copy(english);
}

void BookingDetailScreen::buildFrame() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* canvas = new ZeltoAppCanvas(this);
    root->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    GlassAppBar::Config bar;
    bar.showBack = true;
    AppNavigator* navigator = AppNavigator::of(this);
    // Without a navigator around the screen the back button is still offered; with one, it depends
    // on there being a page to go back to.
    bar.canGoBack = navigator == nullptr || navigator->canPop();
    QPointer<BookingDetailScreen> self(this);
    bar.onBack = [self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    };
    // May still be empty here, when no cached detail was found. Each buildBody() sets the title
    // again.
    bar.title = title();
    m_bar = new GlassAppBar(bar, canvas);
    m_bar->setObjectName(QStringLiteral("booking_detail_bar"));
    column->addWidget(m_bar);
    m_scroll = new QScrollArea(canvas);
    m_scroll->setObjectName(QStringLiteral("booking_detail_scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Leaves the viewport unpainted so that the canvas behind the scroll area shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    m_loader = busy_overlay::follow(this);
}

// The state hands out its detail for changing in place, so the cache is brought up to date first
// and the body is then built from the same record.
void BookingDetailScreen::rebuild() {
    m_state.syncCache();
    buildBody();
}

// Does not wait for the load: the present detail is redrawn at once, and the answer brings a
// second rebuild through the change callback.
void BookingDetailScreen::reload() {
    m_state.init();
    rebuild();
}

// Ends after a fixed 600 ms, whether or not the load has answered by then; the answer redraws the
// page by itself. The timer lives in the coroutine's frame and no member is used after the wait,
// so the screen may be closed in between.
QCoro::Task<void> BookingDetailScreen::refresh() {
    QPointer<BookingDetailScreen> self(this);
    m_state.init();
    rebuild();
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(600);
    co_await timer;
    (void)self;
}

// Made without a parent; adding it to the body's column gives it one, and it is deleted with that
// body.
QWidget* BookingDetailScreen::errorPanel() {
    auto* panel = new QWidget();
    panel->setObjectName(QStringLiteral("booking_detail_error"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(14);
    column->addWidget(new ErrorStateWidget(panel));
    TextStyle titleStyle = design::theme().text.titleMedium.withColor(tokens().textPrimary);
    // The error is text made at run time, so in Arabic it goes through the dynamic translation
    // rather than being looked up as fixed copy.
    const QString error =
        deal_case_cards::english() ? m_state.error() : ui_copy::zeltoArabicDynamicCopy(m_state.error());
    QLabel* message = page_text::label(error, titleStyle, panel, true);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto* retry = new ZeltoLiquidButton(pick("Reload", "إعادة تحميل"), panel);
    retry->setObjectName(QStringLiteral("booking_detail_reload"));
    retry->setAccessibleName(pick("Reload", "إعادة تحميل"));
    QPointer<BookingDetailScreen> self(this);
    retry->setSyncAction([self] {
        if (self) {
            self->m_state.retry();
            self->rebuild();
        }
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return panel;
}

// Builds a whole new body from the state and swaps it into the scroll area; nothing of the old
// body is reused. State that must last across builds therefore has to live in the screen or in
// m_state, not in the widgets.
void BookingDetailScreen::buildBody() {
    if (m_building) {
        // A section asked for a rebuild while the page builds: once this build is done.
        if (!m_rebuildPending) {
            // However many sections ask during one build, only one further build is queued.
            m_rebuildPending = true;
            QPointer<BookingDetailScreen> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self) {
                    self->m_rebuildPending = false;
                    self->buildBody();
                }
            });
        }
        return;
    }
    m_building = true;
    m_bar->setTitle(title());
    setAccessibleName(title().isEmpty() ? copy(QStringLiteral("Deal details")) : title());
    // Read before the swap, since the new body would otherwise start at the top after every change
    // to the deal.
    const int scrollValue = m_scroll->verticalScrollBar() != nullptr ? m_scroll->verticalScrollBar()->value() : 0;
    auto* host = new QWidget();
    host->setObjectName(QStringLiteral("booking_detail_body"));
    auto* outer = new QHBoxLayout(host);
    outer->setContentsMargins(12, 8, 12, 16);
    auto* content = new QWidget(host);
    // On wider pages the content stops growing at 1180 pixels, and the expanding space on both
    // sides shares the rest, which keeps it centred.
    content->setMaximumWidth(1180);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    outer->addStretch(0);
    outer->addWidget(content, 1);
    outer->addStretch(0);
    m_column = column;

    const QWidget* window = this->window();
    const int windowWidth = window != nullptr ? window->width() : width();
    // Measured on the window, not on this widget: at 999 pixels there is one column, at 1000 there
    // are two. resizeEvent() makes the same comparison, and the two limits must stay equal or
    // resizing would miss a change or rebuild again and again.
    m_twoColumns = windowWidth >= 1000;

    switch (m_state.body()) {
    case BookingDetailScreenState::Body::error:
        column->addWidget(errorPanel());
        break;
    case BookingDetailScreenState::Body::skeleton:
        column->addWidget(new BookingDetailShimmer(content));
        break;
    case BookingDetailScreenState::Body::content: {
        BookingDetailResponse& detail = *m_state.detail();
        const DealKind kind = deal_case_status::resolveDealKind(detail);
        if (kind == DealKind::offPlan) {
            scheduleCongrats();
        }
        QWidget* header = deal_case_cards::dealHeader(detail, content);
        // Without KYC data there is no card. The pointer stays null and add() below skips it, as
        // it does for any card that comes back null.
        QWidget* kyc = detail.kyc ? deal_case_sections::build(deal_case_sections::Section::kycCard, *this, content)
                                  : nullptr;
        QWidget* flow = deal_case_sections::build(kind == DealKind::offPlan ? deal_case_sections::Section::offPlanFlow
                                                                            : deal_case_sections::Section::secondaryFlow,
                                                  *this, content);
        QWidget* commission = deal_case_cards::commissionOverviewCard(detail, content);
        QWidget* info = deal_case_cards::dealInfoCard(detail, content);
        const auto add = [column](QWidget* widget) {
            if (widget != nullptr) {
                column->addWidget(widget);
            }
        };
        add(header);
        add(kyc);
        if (m_twoColumns) {
            column->addSpacing(4);
            auto* row = new QHBoxLayout();
            row->setSpacing(0);
            auto* left = new QVBoxLayout();
            left->setSpacing(0);
            if (flow != nullptr) {
                left->addWidget(flow);
            }
            left->addStretch(1);
            auto* right = new QVBoxLayout();
            right->setSpacing(0);
            if (commission != nullptr) {
                right->addWidget(commission);
            }
            if (info != nullptr) {
                right->addWidget(info);
            }
            right->addStretch(1);
            // The stages get 6 parts and the cards 5, so a row of 1100 pixels is split into about
            // 600 and 500. The stretch at the end of each column keeps the shorter one at the top.
            row->addLayout(left, 6);
            row->addLayout(right, 5);
            column->addLayout(row);
        } else {
            add(flow);
            add(commission);
            add(info);
        }
        if (kind == DealKind::offPlan) {
            // Called while m_building is still set, so a rebuild requested from in there is put
            // off instead of starting inside this one.
            deal_case_sections::offPlanDetailShown(*this);
        }
        // m_contentShown still describes the previous build here, as it is updated only after the
        // switch. The fade thus plays when content follows the skeleton or an error, and not when
        // content is rebuilt.
        if (!m_contentShown) {
            fadeIn(content);
        }
        break;
    }
    }
    m_contentShown = m_state.body() == BookingDetailScreenState::Body::content;
    column->addStretch(1);
    // The old body is taken out first because setWidget() would delete it on the spot. A rebuild
    // can come from a button inside that body, such as the reload button, whose handler is still
    // running, so the deletion waits for the event loop.
    QWidget* old = m_scroll->takeWidget();
    m_scroll->setWidget(host);
    if (old != nullptr) {
        old->deleteLater();
    }
    if (m_scroll->verticalScrollBar() != nullptr) {
        // The scroll bar limits the value to its range, so a position beyond the end of a shorter
        // body is cut back.
        m_scroll->verticalScrollBar()->setValue(scrollValue);
    }
    if (m_loader != nullptr) {
        // Keeps the loader above the page's other children after the swap.
        m_loader->raise();
    }
    m_building = false;
}

void BookingDetailScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QWidget* window = this->window();
    const int windowWidth = window != nullptr ? window->width() : width();
    // Rebuilds only when the width crosses the limit. Any other resize is left to the layouts, so
    // dragging the window's edge does not build the page over and over.
    if ((windowWidth >= 1000) != m_twoColumns) {
        buildBody();
    }
}

void BookingDetailScreen::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Refresh) ||
        (event->key() == Qt::Key_R && event->modifiers().testFlag(Qt::ControlModifier))) {
        [[maybe_unused]] auto task = refresh();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Called from within buildBody() on every build of an off-plan deal; takeCongratsTurn() is what
// keeps a rebuild from bringing the popup up again.
void BookingDetailScreen::scheduleCongrats() {
    if (!m_state.takeCongratsTurn()) {
        return;
    }
    // Worked out now and passed on by value, since the detail may have been replaced by the time
    // the timer fires.
    const bool financing = deal_case_commission::offersFinancing(deal_case_commission::developerTier(*m_state.detail()));
    if (!m_options.showCongrats) {
        return;
    }
    QPointer<BookingDetailScreen> self(this);
    // Opened from the event loop, after the current build has finished and the new body is in
    // place.
    QTimer::singleShot(0, this, [self, financing] {
        if (self) {
            self->showCongratsPopup(financing);
        }
    });
}

void BookingDetailScreen::showCongratsPopup(bool financing) {
    // Gives up without a popup when the screen's sheet lock cannot be taken. Once it is taken, the
    // handler at the end of this method gives it back.
    if (!takeSheetLock()) {
        return;
    }
    const BookingDetailResponse* detail = m_state.detail();
    // A detail without a booking part or without an id gives 0 in the message. The financing
    // button does not use this number but the id the screen was opened with.
    const qint64 number = detail != nullptr && detail->bookingDetail ? detail->bookingDetail->id.value_or(0) : 0;
    QString message = QStringLiteral("Congrats you closed booking #") + QString::number(number) + QStringLiteral(".");
    if (!deal_case_cards::english()) {
        message = ui_copy::zeltoArabicDynamicCopy(message);
    }
    const QString titleText = copy(QStringLiteral("Congratulations 🎉"));
    QPointer<BookingDetailScreen> self(this);
    const std::int64_t bookingId = m_state.bookingId();
    // The builder and its button handlers hold guarded pointers and copies, not `this`, because
    // the sheet and the screen can each go away before a handler runs.
    const auto builder = [self, financing, message, titleText, bookingId](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* content = new QWidget();
        content->setObjectName(QStringLiteral("deal_congrats_sheet"));
        content->setAccessibleName(titleText);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 12, 20, 20);
        column->setSpacing(14);
        column->addWidget(stage_view::sheetHandle(content), 0, Qt::AlignHCenter);

        auto* top = new QHBoxLayout();
        top->setSpacing(12);
        top->addWidget(new TrophyBadge(content), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->addWidget(page_text::label(titleText, page_text::Role::heading, content, true));
        QLabel* line = page_text::label(message, page_text::Role::secondary, content, true);
        line->setObjectName(QStringLiteral("deal_congrats_message"));
        texts->addWidget(line);
        top->addLayout(texts, 1);
        column->addLayout(top);

        auto* approved = new InsetBox(content);
        auto* approvedRow = new QHBoxLayout(approved);
        approvedRow->setContentsMargins(12, 10, 12, 10);
        approvedRow->setSpacing(10);
        approvedRow->addWidget(case_ui::glyph(QStringLiteral("verified"), [] { return tokens().primaryText; }, 22, approved));
        approvedRow->addWidget(page_text::label(copy(QStringLiteral("Zelto approval completed. Your deal is now closed.")),
                                               page_text::Role::body, approved, true),
                               1);
        column->addWidget(approved);

        QPointer<ZeltoBottomSheet> sheetGuard(sheet);
        if (financing) {
            auto* go = new ZeltoLiquidButton(copy(QStringLiteral("Go to Financing")), content);
            go->setObjectName(QStringLiteral("deal_congrats_financing"));
            go->setAccessibleName(copy(QStringLiteral("Go to Financing")));
            go->setSyncAction([sheetGuard, self, bookingId] {
                // The popup is closed before the financing handler is called, so whatever that
                // opens does not come up beneath it. The screen is checked after closing, not
                // before.
                if (sheetGuard) {
                    sheetGuard->close();
                }
                if (!self) {
                    return;
                }
                // The screen's own handler goes before the app-wide one. With neither set, the
                // user gets the "unavailable" toast instead of a button that does nothing.
                const auto& opener = self->m_options.openFinancing ? self->m_options.openFinancing : financingOpener();
                if (opener) {
                    opener(self, bookingId);
                } else {
                    common::showAppToast(notification_routes::unavailableMessage());
                }
            });
            column->addWidget(go);
        }
        auto* close = new ZeltoLiquidButton(copy(QStringLiteral("Close")), content);
        close->setObjectName(QStringLiteral("deal_congrats_close"));
        close->setAccessibleName(copy(QStringLiteral("Close")));
        close->setGlass(true);
        close->setSyncAction([sheetGuard] {
            if (sheetGuard) {
                sheetGuard->close();
            }
        });
        column->addWidget(close);
        if (self) {
            self->m_congratsSheet = content;
        }
        return content;
    };
    BottomSheetOptions options;
    options.maxWidth = 560;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(this, builder, options);
    // Tied to the sheet's future and not to the buttons, so the lock is released however the sheet
    // ends. Without this no later sheet that asks for the lock could open on this screen.
    future_watch::whenFinished(closed, this, [self](const QFuture<QVariant>&) {
        if (self) {
            self->releaseSheetLock();
        }
    });
}
