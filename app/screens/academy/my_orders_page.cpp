// The My orders page.
#include "screens/academy/my_orders_page.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "networks/configs.h"
#include "screens/academy/academy_texts.h"
#include "screens/academy/academy_widgets.h"
#include "screens/academy/programs_screen.h"
#include "screens/navigation/pushed_pages.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

using academy_texts::copy;

// Shows the user's orders as a searchable, filterable list that grows page by page, with a details
// sheet for each order. Controls and the scroll bar only pass wishes to m_state, which holds the
// orders and the loading state; its onChanged callback runs rebuild, which draws the whole
// changing part from that state. Each card carries a key made from the order and its place among
// the loaded items. Opening a card turns the key back into an order through orderOf, shows it in a
// sheet, and from there openCourse leads to the course.
QCoro::Task<AcademyOrdersPage> ordersFromBackEnd(int page, QString status) {
    // Lives in the coroutine's frame, as does the status taken by value, so both still exist while
    // the request is suspended.
    const AcademyOrdersApi api;
    co_return co_await api.myOrders(page, status);
}

// The order's status colour: paid green accent, provider pending orange accent, failed red accent,
// cancelled blue grey, any other amber accent (each pushed as far as it must be to read on the card).
QColor ordersTone(const AcademyOrderRecord& order) {
    switch (academy_orders::toneOf(order)) {
        case academy_orders::Tone::paid:
            return colors::argb(0xFF69F0AE);
        case academy_orders::Tone::pending:
            return colors::argb(0xFFFFAB40);
        case academy_orders::Tone::failed:
            return colors::argb(0xFFFF5252);
        case academy_orders::Tone::cancelled:
            return colors::argb(0xFF607D8B);
        // Leaves the switch for the amber below, as would any tone added without a case of its
        // own.
        case academy_orders::Tone::waiting:
            break;
    }
    return colors::argb(0xFFFFD740);
}

// The key of the order at `index` of the loaded items.
QString orderKey(const AcademyOrderRecord& order, std::size_t index) {
    // The index keeps keys distinct even when two orders share a UUID: "abc" at index 3 gives
    // "abc#3", and an order without a UUID there gives "row-3". orderOf rebuilds keys the same
    // way, so both must count over all loaded items, not over the visible ones.
    return order.orderUuid.isEmpty() ? QStringLiteral("row-%1").arg(index) : order.orderUuid + u'#' + QString::number(index);
}

// Turns an order into the plain data the list draws. The index is the order's place among all
// loaded items, as the key needs it.
VirtualCard orderCard(const AcademyOrderRecord& order, std::size_t index) {
    VirtualCard card;
    card.key = orderKey(order, index);
    card.title = academy_orders::courseTitle(order);
    card.titleLines = 2;
    card.subtitle.push_back({academy_orders::programTitle(order), {}, 1, false});
    // The chips above the course's name: its status, and "Needs retry" when the provider failed.
    card.pillsFirst = true;
    card.pills.push_back({order.displayStatus(), {}, ordersTone(order)});
    if (!order.providerError.trimmed().isEmpty()) {
        card.pills.push_back({copy(QStringLiteral("Needs retry")), {}, colors::argb(0xFFFFAB40)});
    }
    // The amount, and the transaction's id at the end of its line.
    card.footer = academy_texts::money(order.amountToPay, order.currency);
    if (!order.txnId.trimmed().isEmpty()) {
        card.footerEnd = order.txnId;
    }
    card.picture = VirtualCardPicture{order.courseImage.startsWith(QLatin1String("https://")) ? order.courseImage : QString(),
                                      QSize(96, 96), QStringLiteral("school"), ordersTone(order)};
    card.accessibleName = card.title + QStringLiteral(", ") + order.displayStatus();
    // Gives a screen reader the footer line as one text: the amount alone, or the amount, a comma
    // and the transaction's id when there is one.
    card.accessibleDescription =
        card.footerEnd.isEmpty() ? card.footer : card.footer + QStringLiteral(", ") + card.footerEnd;
    return card;
}

}  // namespace

// Uses the back end as the source of orders; the constructor below takes any other loader of the
// same shape.
AcademyMyOrdersPage::AcademyMyOrdersPage(QWidget* parent) : AcademyMyOrdersPage(&ordersFromBackEnd, parent) {}

AcademyMyOrdersPage::AcademyMyOrdersPage(MyOrdersState::Loader loader, QWidget* parent)
    : QWidget(parent), m_state(std::move(loader)) {
    setObjectName(QStringLiteral("academyMyOrders"));
    m_shell = new AcademyShell(copy(QStringLiteral("My Orders")), QStringLiteral("receipt_long"), 1120, this);
    academy_widgets::column(this)->addWidget(m_shell);
    PageFrame* frame = m_shell->frame();

    auto* header = new SectionCard(copy(QStringLiteral("My Orders")),
                                   copy(QStringLiteral("Track completed enrollments, provider-pending confirmations, failed payments, and cancelled orders.")));
    auto* refresh = page_buttons::secondary(copy(QStringLiteral("Refresh")), QStringLiteral("refreshOrders"), header);
    // The returned task is dropped here; its outcome reaches the page through m_state's callbacks.
    refresh->setSyncAction([this] { (void)m_state.loadFirstPage(); });
    header->addWidget(refresh);
    // The search icon and the hint, no label.
    m_search = new GlassTextField({}, copy(QStringLiteral("Search by course, transaction, provider order, or UUID")), 1.0,
                                  header);
    m_search->setLeadingIcon(QStringLiteral("search"));
    m_search->lineEdit()->setAccessibleName(copy(QStringLiteral("Search by course, transaction, provider order, or UUID")));
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { m_state.setSearch(text); });
    // The search field stays outside the parts that rebuild replaces, so typing does not destroy
    // the field or its focus.
    header->addWidget(m_search);
    // m_chips, m_area and m_more are lasting holders at fixed places in the page. Each gets its
    // layout once here, which replaceContent relies on; rebuild then swaps their content without
    // disturbing the order of the page.
    m_chips = new QWidget(header);
    academy_widgets::column(m_chips);
    header->addWidget(m_chips);
    frame->addWidget(header);

    m_area = new QWidget(frame);
    academy_widgets::column(m_area);
    frame->addWidget(m_area);
    m_list = new VirtualList(frame);
    m_list->setObjectName(QStringLiteral("academyOrders"));
    m_list->setAccessibleName(copy(QStringLiteral("My Orders")));
    m_list->setGrowsWithRows(true);
    frame->addWidget(m_list);
    m_more = new QWidget(frame);
    academy_widgets::column(m_more);
    frame->addWidget(m_more);
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) {
        // No order is found when the loaded items have changed since the card was drawn; the tap
        // then does nothing.
        if (const auto order = orderOf(key)) {
            showDetails(*order);
        }
    });
    // Watches the page's own scroll bar rather than the list's, and lets m_state judge from the
    // position and the end of the range whether the next page is due.
    connect(frame->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, frame](int value) {
        if (m_state.wantsMore(value, frame->verticalScrollBar()->maximum())) {
            (void)m_state.loadMore();
        }
    });

    // The cards carry the theme's colours and the language's words: made anew when either changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        if (m_cards.noteLook()) {
            rebuild();
        }
    });
    QPointer<AcademyMyOrdersPage> self(this);
    // Both callbacks are set before the first load below, so that even a load that ends at once is
    // shown. The QPointer turns null when the page is destroyed, which makes a late call do
    // nothing.
    m_state.onChanged = [self] {
        if (self) {
            self->rebuild();
        }
    };
    // A failed further page is told in a toast, which leaves the rows already shown where they
    // are.
    m_state.onLoadMoreFailed = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    (void)m_state.loadFirstPage();
}

AcademyMyOrdersPage::~AcademyMyOrdersPage() {
    // Members are destroyed after this body, so m_state outlives it briefly; without its callbacks
    // it can no longer call into a page that is being taken down.
    m_state.onChanged = {};
    m_state.onLoadMoreFailed = {};
}

// Finds the order by making each item's key anew. It returns a copy, which stays valid if m_state
// replaces its items while the details are open. A key such as "abc#3" matches nothing once
// another order stands at index 3.
std::optional<AcademyOrderRecord> AcademyMyOrdersPage::orderOf(const QString& key) const {
    const std::vector<AcademyOrderRecord>& items = m_state.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (orderKey(items[index], index) == key) {
            return items[index];
        }
    }
    return std::nullopt;
}

// Draws everything that depends on m_state: the chips, then one of error, placeholders, rows or
// empty panel, then the foot of the list. It may run from the tap of a chip or button it replaces,
// which works because replaceContent defers the deletion.
void AcademyMyOrdersPage::rebuild() {
    auto* chips = new QWidget();
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (const academy_orders::Chip& chip : academy_orders::chips()) {
        const QString value = QString::fromLatin1(chip.value);
        auto* select = new SelectChip(copy(QString::fromLatin1(chip.label)), m_state.statusFilter() == value, chips);
        // The value is captured by copy, as the loop's own string is gone by the time the chip is
        // tapped.
        connect(select, &SelectChip::tapped, this, [this, value] { (void)m_state.setFilter(value); });
        chipRow->addWidget(select);
    }
    chipRow->addStretch(1);
    academy_widgets::replaceContent(m_chips, chips);

    // Counts the visible orders, not the loaded ones, so the empty panel also appears when orders
    // are loaded but none of them is visible.
    const bool anyVisible = !m_state.visibleItems().empty();
    QWidget* area = nullptr;
    bool rows = false;
    // The order of the cases matters. An error comes first, even when orders are loaded.
    // Placeholders need an empty list, so a refresh over 10 visible orders keeps them on screen
    // instead of blanking the page.
    if (m_state.error()) {
        // Made without a parent, like the other panels; replaceContent gives whichever was built
        // to m_area.
        auto* card = new SectionCard();
        card->setObjectName(QStringLiteral("ordersError"));
        card->addWidget(page_text::label(copy(QStringLiteral("Unable to load orders")), page_text::Role::danger, card));
        card->addWidget(page_text::label(copy(*m_state.error()), page_text::Role::body, card, true));
        auto* retry = page_buttons::primary(copy(QStringLiteral("Try Again")), QStringLiteral("retryOrders"), card);
        retry->setSyncAction([this] { (void)m_state.loadFirstPage(); });
        card->addWidget(retry);
        area = card;
    } else if (m_state.loading() && m_state.items().empty()) {
        // Five blank cards 132 high.
        auto* placeholders = new QWidget();
        placeholders->setObjectName(QStringLiteral("ordersPlaceholders"));
        placeholders->setAccessibleName(copy(QStringLiteral("Loading…")));
        auto* blocks = academy_widgets::column(placeholders, 12);
        for (int index = 0; index < 5; ++index) {
            blocks->addWidget(new LoadingBlock(132, placeholders));
        }
        area = placeholders;
    } else if (anyVisible) {
        rows = true;
    } else {
        area = new EmptyState(copy(QStringLiteral("No Academy orders yet.")),
                              copy(QStringLiteral("Your completed Academy payments and provider confirmations will appear here.")),
                              QStringLiteral("receipt_long"));
    }
    academy_widgets::replaceContent(m_area, area);
    // A hidden holder takes no room in its layout, so no gap is left above the rows when there is
    // no panel.
    m_area->setVisible(area != nullptr);
    m_list->setVisible(rows);
    // Runs even while the list is hidden, so that it does not hold on to rows of an earlier state.
    showRows();
    QWidget* more = nullptr;
    // The foot shows a loading line in place of the button while a page is on its way. On page 2
    // of 3 the button appears; on page 3 of 3 nothing is built and the holder is emptied.
    if (rows && m_state.loadingMore()) {
        more = new LoadingState(LoadingState::Style::line);
    } else if (rows && m_state.currentPage() < m_state.lastPage()) {
        auto* button = page_buttons::secondary(copy(QStringLiteral("Load More")), QStringLiteral("loadMoreOrders"), nullptr);
        button->setSyncAction([this] { (void)m_state.loadMore(); });
        more = button;
    }
    academy_widgets::replaceContent(m_more, more);
}

void AcademyMyOrdersPage::showRows() {
    (void)m_cards.noteLook();
    // The visible orders are pointers into this vector, so it must not change while the cards are
    // being made.
    const std::vector<AcademyOrderRecord>& items = m_state.items();
    const auto visible = m_state.visibleItems();
    std::vector<PagedCards::Card> cards;
    cards.reserve(visible.size());
    for (const AcademyOrderRecord* order : visible) {
        // The pointer's distance from the start of the vector is the order's place among all
        // loaded items: if only items 0 and 4 are visible, this gives 0 and 4, not 0 and 1. The
        // keys made from it are those orderOf will look for.
        const auto index = static_cast<std::size_t>(order - items.data());
        cards.push_back(m_cards.at(&items, m_state.epoch(), index, [order, index] { return orderCard(*order, index); }));
    }
    m_list->setRows(std::move(cards));
}

// The sheet can outlast this call and even the page, so its builder takes the order by copy and
// the page as a QPointer instead of holding on to the reference.
void AcademyMyOrdersPage::showDetails(const AcademyOrderRecord& order) {
    QPointer<AcademyMyOrdersPage> self(this);
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 560;
    (void)showZeltoLiquidBottomSheet(
        this,
        [order, self](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* content = new QWidget(sheet);
            content->setObjectName(QStringLiteral("orderDetails"));
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(20, 16, 20, 16);
            column->setSpacing(6);
            auto* top = new QHBoxLayout();
            top->addWidget(page_text::label(copy(QStringLiteral("Order Details")), page_text::Role::title, content), 1);
            QPointer<ZeltoBottomSheet> guard(sheet);
            auto* close = page_buttons::secondary(copy(QStringLiteral("Close")), QStringLiteral("closeOrderDetails"), content);
            // The sheet may already be gone when the action runs, hence the check before
            // dismissing.
            close->setSyncAction([guard] {
                if (guard) {
                    guard->dismiss();
                }
            });
            top->addWidget(close);
            column->addLayout(top);
            // The label at the start, the value bold at the end of its line.
            const auto row = [&](const char* label, const QString& value) {
                auto* line = new QWidget(content);
                line->setObjectName(QStringLiteral("orderDetailLine"));
                auto* lineRow = new QHBoxLayout(line);
                lineRow->setContentsMargins(0, 2, 0, 2);
                lineRow->setSpacing(12);
                // The label goes through the copy table, while the value is shown as given. The
                // accessible name below uses the same looked-up label, so what is read out matches
                // what is seen.
                const QString shownLabel = copy(QString::fromLatin1(label));
                lineRow->addWidget(page_text::label(shownLabel, page_text::Role::secondary, line), 0, Qt::AlignTop);
                QLabel* shown = page_text::label(value, page_text::Role::strong, line, true);
                shown->setAlignment(Qt::AlignTrailing | Qt::AlignTop);
                // Lets a long id wrap within the width left beside the label instead of widening
                // the sheet.
                shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                lineRow->addWidget(shown, 1);
                line->setAccessibleName(shownLabel + QStringLiteral(": ") + value);
                column->addWidget(line);
            };
            row("Status", order.displayStatus());
            row("Course", academy_orders::courseTitle(order));
            row("Program", academy_orders::programTitle(order));
            row("Amount", academy_texts::money(order.amountToPay, order.currency));
            row("Payment status", academy_orders::ifEmpty(order.paymentStatus, order.status));
            row("Transaction ID", academy_orders::ifEmpty(order.txnId, QStringLiteral("Pending")));
            row("Order UUID", order.orderUuid);
            // The lines from here on are left out when their value is missing: a provider order
            // that is blank once trimmed, or a creation time that is not set.
            if (!order.providerOrderId.trimmed().isEmpty()) {
                row("Provider order", order.providerOrderId);
            }
            if (order.createdAt) {
                row("Created", academy_orders::createdText(*order.createdAt));
            }
            if (!order.providerError.trimmed().isEmpty()) {
                // Trimming serves the test only; the banner gets the text as it came.
                column->addWidget(new WarningBanner(order.providerError, content));
            }
            auto* open = page_buttons::primary(copy(QStringLiteral("Open Course")), QStringLiteral("openOrderCourse"), content);
            // The sheet is dismissed before the course opens, so that it does not stay above the
            // new page. The sheet and the page are checked separately because either may go
            // without the other. The order is copied again, as the button outlives the builder's
            // run.
            open->setSyncAction([guard, self, order] {
                if (guard) {
                    guard->dismiss();
                }
                if (self) {
                    self->openCourse(order);
                }
            });
            column->addWidget(open);
            return content;
        },
        options);
}

void AcademyMyOrdersPage::openCourse(const AcademyOrderRecord& order) {
    // An id of 0 or below means there is no course to open; the user is told so and stays on the
    // orders.
    if (order.courseId <= 0) {
        page_toast::show(QStringLiteral("Course details are not available for this order yet."), AppToastType::info);
        return;
    }
    // The base of the back end current now, read each time a course opens.
    (void)academy_screens::openCourseDetails(this, academy_orders::courseOf(order), HadroAcademyConfig{configs::DOMAIN_URL(), HadroAcademyConfig::kTimeout});
}

namespace academy_screens {

QCoro::Task<void> openMyOrders(QWidget* context) {
    // Hands on the task of pushAndWait itself, so awaiting this function is awaiting that push.
    // The page is made by the callback, under the parent it is given.
    return desktop_navigation::pushAndWait(
        context, [](QWidget* parent) { return new AcademyMyOrdersPage(parent); }, QStringLiteral("/academy-my-orders"));
}

}  // namespace academy_screens
