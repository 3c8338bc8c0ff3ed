// The reviews and total earnings pages.
#include "screens/employee/reviews_earnings_screens.h"

#include "components/price_widget.h"
#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/virtual_list.h"
#include "locale/formats.h"
#include "locale/main.h"
#include "screens/employee/review_list.h"
#include "store/app_store.h"
#include "store/reactive.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

namespace {

// Builds the reviews page and the paged earnings page, both driven by a state object that the page
// owns. Each constructor points the state's changed callback at its own refresh, which redraws the
// page from the state's current view. The load is started last, once the layouts that refresh
// writes to exist. The reviews page replaces its whole body on every change, while the earnings
// page keeps one virtual list alive and swaps only the loading, failure and empty panels, so that
// later pages can join the rows already shown.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Takes the task by value, so it lives in this coroutine's own frame until it finishes. Callers
// can therefore let the returned task go without cancelling the work, as QCoro coroutines run on
// when their task object is destroyed. The outcome reaches the page through the state's changed
// callback, not through a return value.
QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

// The brand orange of the payment method and the amount (held at 4.5:1 on what it stands on when painted).
constexpr QRgb kBrandOrange = 0xFFFF5A1F;

// A label and its value on one line of a card, the value at the end.
VirtualCardLine labelledLine(const QString& label, const QString& value, const QColor& tone = {}) {
    // A caller that gives no tone, as for the date, passes on a default QColor, which Qt treats as
    // invalid.
    VirtualCardLine line;
    line.label = label;
    line.text = value;
    line.tone = tone;
    line.valueAtEnd = true;
    line.maxLines = 2;
    return line;
}

// The state image over a title (and a subtitle), centred in the room left.
QWidget* statePanel(QWidget* image, const QString& title, const QString& subtitle, const QString& name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 48, 16, 48);
    column->setSpacing(8);
    // Callers create the image without a parent; from here the panel owns it and deletes it along
    // with itself.
    image->setParent(panel);
    column->addWidget(image, 0, Qt::AlignHCenter);
    QLabel* heading = page_text::named(page_text::label(title, page_text::Role::heading, panel, true), name + QStringLiteral("_title"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // Without a subtitle no label is made, so the column holds just the image, the title and the
    // closing stretch.
    if (!subtitle.isEmpty()) {
        QLabel* line = page_text::named(page_text::label(subtitle, page_text::Role::secondary, panel, true), name + QStringLiteral("_subtitle"));
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    // This stretch must stay the last item: the earnings page places its Reload button by counting
    // back one from the end.
    column->addStretch(1);
    return panel;
}

}  // namespace

// Turns a payout into plain data for the virtual list. Optional fields that are missing become
// empty strings, and a missing amount is shown as 0.
VirtualCard TotalEarningWidget::card(const TotalData& row, const QString& key) {
    VirtualCard card;
    card.key = key;
    card.untitled = true;
    card.pageFace = true;
    card.radius = 16;
    const QString methodLabel = pick("Payment Method ", "طريقة الدفع ");
    const QString method = TotalEarningState::paymentMethodText(row.paymentMethod.value_or(QString()));
    card.lines.push_back(labelledLine(methodLabel, method, QColor(kBrandOrange)));
    const QString description = row.description.value_or(QString());
    // An empty description gets no line, so the card closes up instead of leaving a gap of 8 over
    // a blank row.
    if (!description.isEmpty()) {
        VirtualCardLine line{description, {}, 4, false};
        line.gapAbove = 8;
        card.lines.push_back(line);
    }
    const QString amount = price_display::amountText(row.amount ? row.amount->toDouble() : 0.0, false,
                                                     DesignContext::instance().isArabic());
    const QString date = common::formatDate(row.createdAt.value_or(QString()), common::currentDateSettings());
    card.panelFilled = true;
    card.panel.push_back(labelledLine(pick("Amount", "المبلغ"), amount, QColor(kBrandOrange)));
    card.panel.push_back(labelledLine(pick("Date", "التاريخ"), date));
    // The label ends in a space for display; it is trimmed so that exactly one space stands before
    // the method, as in "Payment Method Cash, " followed by the amount and the date.
    card.accessibleName = methodLabel.trimmed() + QLatin1Char(' ') + method + QStringLiteral(", ") + amount +
                          QStringLiteral(", ") + date;
    if (!description.isEmpty()) {
        card.accessibleDescription = description;
    }
    return card;
}

RatingViewAllScreen::RatingViewAllScreen(std::int64_t userId, const QString& title, QWidget* parent)
    : RatingViewAllScreen(userId, title, {}, parent) {}

RatingViewAllScreen::RatingViewAllScreen(std::int64_t userId, const QString& title,
                                         RatingViewAllState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("rating_view_all"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(title);
    QPointer<RatingViewAllScreen> self(this);
    // Replaces any changed callback the caller supplied. The guarded pointer matters because a
    // request may finish after the page is gone, and the callback must then do nothing.
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<RatingViewAllState>(userId, std::move(collaborators));
    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    AppScaffold::Options options;
    options.title = title;
    options.body = body;
    auto* scaffold = new AppScaffold(options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // Draws the state's initial view before the request starts, so the page is never blank. It
    // needs both m_state and m_column to be set.
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->load());
}

// Rebuilds the body from nothing for the state's current view. m_list is reset first, so list()
// returns null in every view but the list.
void RatingViewAllScreen::refresh() {
    layout_items::clear(m_column);
    m_list = nullptr;
    switch (m_state->view()) {
        case RatingViewAllState::View::loading:
            m_shown = new ReviewShimmer(this);
            break;
        case RatingViewAllState::View::failed: {
            QLabel* text = page_text::named(page_text::label(m_state->error(), page_text::Role::secondary, this, true), QStringLiteral("reviews_error"));
            text->setAlignment(Qt::AlignCenter);
            m_shown = text;
            break;
        }
        case RatingViewAllState::View::empty:
            m_shown = statePanel(new EmptyStateWidget(), pick("Get your first review", "احصل على أول تقييم لك"),
                                 pick("Capture high-quality product reviews for your Deal Request",
                                      "اجمع تقييمات عالية الجودة لطلبات الصفقات العقارية الخاصة بك"),
                                 QStringLiteral("reviews_empty"), this);
            break;
        case RatingViewAllState::View::list:
            // The page around it does not scroll, so the list brings its own scroll area, with 8
            // around and between the cards.
            m_list = new ReviewListViewComponent(m_state->reviews(), ReviewListViewComponent::Options{8, true}, this);
            m_shown = m_list;
            break;
    }
    m_column->addWidget(m_shown, 1);
}

TotalEarningScreen::TotalEarningScreen(QWidget* parent) : TotalEarningScreen({}, parent) {}

TotalEarningScreen::TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("total_earning"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // Lets the page take keyboard focus by click or Tab, which it needs for F5 to reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    const QString title = pick("Earning List", "قائمة الأرباح");
    setAccessibleName(title);
    QPointer<TotalEarningScreen> self(this);
    // As on the reviews page, this overrides the caller's changed callback and does nothing once
    // the page is destroyed.
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<TotalEarningState>(std::move(collaborators));
    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    m_refreshIndicator = new LoaderWidget(body);
    m_refreshIndicator->setObjectName(QStringLiteral("total_earning_refreshing"));
    m_refreshIndicator->setFixedHeight(40);
    // A hidden widget takes no room in a box layout, so the content moves down by 40 only while
    // the indicator shows.
    m_refreshIndicator->hide();
    bodyColumn->addWidget(m_refreshIndicator);
    m_states = new QWidget(body);
    m_stateColumn = new QVBoxLayout(m_states);
    m_stateColumn->setContentsMargins(0, 0, 0, 0);
    // The state area and the list box have the same stretch, but refresh() shows only one of them
    // at a time, so the visible one gets all the height.
    bodyColumn->addWidget(m_states, 1);
    // 8 around the list, 8 between its cards (and under the last).
    auto* listBox = new QWidget(body);
    listBox->setObjectName(QStringLiteral("total_earning_list_box"));
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(8, 8, 8, 0);
    m_list = new VirtualList(listBox);
    m_list->setObjectName(QStringLiteral("total_earning_list"));
    m_list->setAccessibleName(title);
    m_list->setCardGap(8);
    listColumn->addWidget(m_list);
    bodyColumn->addWidget(listBox, 1);
    AppScaffold::Options options;
    options.title = title;
    options.body = body;
    auto* scaffold = new AppScaffold(options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);
    // Reaching the end of the list asks for the next page.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && value == m_list->verticalScrollBar()->maximum() &&
            m_state->view() == TotalEarningState::View::list && !main::appStore().isLoading()) {
            [[maybe_unused]] auto loading = drive(m_state->loadNext());
        }
    });
    // The loader lies over the page outside every layout, so resizeEvent has to size it.
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("total_earning_loader"));
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        // Raised each time it appears, so that it covers the scaffold and anything stacked above
        // it since.
        if (busy) {
            m_loader->raise();
        }
    });
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->loadFirst());
}

// Counts the rows in the list's model, also while the list is hidden behind another panel.
int TotalEarningScreen::shownRows() const {
    return m_list->cards()->rowCount();
}

// Asks isHidden() rather than isVisible(), so the answer depends on the indicator's own flag and
// not on whether the page itself is on screen.
bool TotalEarningScreen::showsRefreshIndicator() const { return !m_refreshIndicator->isHidden(); }

void TotalEarningScreen::refreshFromTop() {
    m_refreshIndicator->show();
    QPointer<QWidget> indicator(m_refreshIndicator);
    // The indicator runs for a fixed 2 s and does not follow the request, which may end sooner or
    // later. The guarded pointer covers a page closed within that time.
    m_refreshTimer = appClock().singleShot(std::chrono::milliseconds(kRefreshShownMs), [indicator] {
        if (indicator) {
            indicator->hide();
        }
    });
    [[maybe_unused]] auto loading = drive(m_state->loadFirst());
}

void TotalEarningScreen::keyPressEvent(QKeyEvent* event) {
    // Returning without the base call leaves the event accepted, so the refresh key stops here.
    // Other keys go to the base class, which lets them travel on to the parent.
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        refreshFromTop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TotalEarningScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void TotalEarningScreen::showRows() {
    const std::vector<TotalData>& rows = m_state->rows();
    // A new list starts again and fades in whole; rows appended to the one shown join it, and only they
    // fade in.
    const bool again = m_state->rowsEpoch() != m_rowsEpoch || static_cast<int>(rows.size()) < m_shownCount;
    // With 25 rows shown and 50 in the state under the same epoch, from is 25 and only rows 25 to
    // 49 fade in. A new epoch or a shorter list gives 0, and all rows count as new.
    const int from = again ? 0 : m_shownCount;
    m_rowsEpoch = m_state->rowsEpoch();
    (void)m_cards.noteLook();
    std::vector<PagedCards::Card> cards;
    cards.reserve(rows.size());
    RowKeys keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString key = keys.take(rows[i].id, i);
        // Cards are asked for by row list, epoch and index, with a builder for the card's data.
        // The builder captures the loop's locals by reference, so it must not be kept beyond this
        // pass.
        cards.push_back(
            m_cards.at(&rows, m_rowsEpoch, i, [&] { return TotalEarningWidget::card(rows[i], key); }));
    }
    m_list->setRows(std::move(cards));
    // Must be worked out before m_shownCount takes the new size. A repeated call with the same 25
    // rows gives 25 > 25, so nothing fades in again, and an empty list never does.
    const bool grew = static_cast<int>(rows.size()) > from;
    m_shownCount = static_cast<int>(rows.size());
    if (grew) {
        m_list->fadeRowsIn(kRowFadeMs, 0, QEasingCurve::Linear, from);
    }
}

// Rebuilds the state panel but leaves the list widget in place, hiding or showing it as the view
// requires.
void TotalEarningScreen::refresh() {
    layout_items::clear(m_stateColumn);
    const TotalEarningState::View view = m_state->view();
    switch (view) {
        case TotalEarningState::View::loading:
            m_stateColumn->addWidget(new LoaderWidget(m_states), 1);
            break;
        case TotalEarningState::View::failed: {
            QWidget* panel = statePanel(new ErrorStateWidget(), m_state->error(), {}, QStringLiteral("total_earning_error"), m_states);
            auto* reload = page_buttons::primary(pick("Reload", "إعادة تحميل"), QStringLiteral("total_earning_reload"), panel);
            reload->setSyncAction([this] { [[maybe_unused]] auto loading = drive(m_state->reload()); });
            // Puts the button just before the closing stretch. This panel has no subtitle, so it
            // holds image, title and stretch: the count is 3 and the button goes in at index 2,
            // under the title. The cast relies on statePanel using a QVBoxLayout.
            static_cast<QVBoxLayout*>(panel->layout())->insertWidget(panel->layout()->count() - 1, reload, 0, Qt::AlignHCenter);
            m_stateColumn->addWidget(panel, 1);
            break;
        }
        case TotalEarningState::View::empty:
            m_stateColumn->addWidget(statePanel(new EmptyStateWidget(), pick("No Earning Found", "لا توجد أرباح"), {},
                                                QStringLiteral("total_earning_empty"), m_states),
                                     1);
            break;
        case TotalEarningState::View::list:
            break;
    }
    m_states->setVisible(view != TotalEarningState::View::list);
    // Hides the box around the list and not just the list, so its margins and its share of the
    // height go too.
    m_list->parentWidget()->setVisible(view == TotalEarningState::View::list);
    // The empty view also passes through here, to clear the old rows and set the shown count to 0.
    // While loading or after a failure the hidden list keeps the rows it had.
    if (view == TotalEarningState::View::list || view == TotalEarningState::View::empty) {
        showRows();
    }
}
