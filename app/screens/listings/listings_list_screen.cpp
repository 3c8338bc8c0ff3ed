/*
 * Builds the widget tree once in the constructor and from then on lets the state drive it. Search,
 * chips and sort write into the state, whose change notice runs rebuild, and rebuild picks the
 * skeleton, the error panel or the cards. Card clicks and the floating button start coroutines
 * that open another page or run an action under the state's guard, and a quiet reload follows so
 * the cards match the server again. Those coroutines can outlive the screen, so they hold it
 * through a QPointer and test it after a wait before using it.
 */
#include "screens/listings/listings_list_screen.h"

#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/virtual_list.h"
#include "networks/listings/zelto_listing_api.h"
#include "screens/listings/listing_actions.h"
#include "screens/listings/listing_card.h"
#include "screens/listings/listing_controls.h"
#include "screens/listings/listing_images.h"
#include "screens/listings/listing_list_parts.h"
#include "screens/listings/listings_openers.h"
#include "services/listings/listing_formatting.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace {

QString listCopy(const QString& english) { return design::context().copy(english); }

// Starts a task nobody awaits. The context only ties the empty completion callback to the widget;
// destroying the widget doesn't stop the task, which is why the coroutines below check for the
// screen themselves.
void startListTask(QCoro::Task<void> task, QObject* context) { QCoro::connect(std::move(task), context, [] {}); }

}  // namespace

ZeltoListingsListScreen::ZeltoListingsListScreen(std::shared_ptr<ZeltoListingApi> api, const QString& listingType,
                                                 std::vector<ZeltoListingItem> initialItems, QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<ZeltoListingsListState>(std::move(api), listingType, std::move(initialItems))) {
    const bool pocket = m_state->isPocket();
    setObjectName(pocket ? QStringLiteral("pocket_listings_page") : QStringLiteral("listings_page"));
    setLayoutDirection(design::context().layoutDirection());
    const QString title = listCopy(pocket ? QStringLiteral("Pocket Listings") : QStringLiteral("Listings"));
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(12);

    // Shared by the callbacks below, which are stored in other objects and must find null rather
    // than a dead screen.
    QPointer<ZeltoListingsListScreen> self(this);
    column->addWidget(listingPageBar(this, canvas, title, pocket ? QStringLiteral("lock_clock") : QStringLiteral("view_list"), false, [self] {
        if (self) {
            self->reload(false);
        }
    }));

    m_body = new ZeltoListingBody(canvas);

    // The list page is one scroll view: the glass panel with the search, the chips and the sort at its top,
    // the cards under it (a list as tall as its rows, painting only those in view) and a bottom margin
    // of 110 that keeps the last row clear of the floating button.
    m_listPage = new QScrollArea(m_body);
    m_listPage->setObjectName(QStringLiteral("listing_scroll"));
    m_listPage->setFrameShape(QFrame::NoFrame);
    m_listPage->setWidgetResizable(true);
    m_listPage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listPage->setAutoFillBackground(false);
    m_listPage->viewport()->setAutoFillBackground(false);
    // Has no parent here because setWidget below hands it to the scroll area, which then owns it.
    auto* scrolled = new QWidget;
    scrolled->setAutoFillBackground(false);
    auto* listColumn = new QVBoxLayout(scrolled);
    listColumn->setContentsMargins(0, 0, 0, listing_layout::kListBottomMargin);
    listColumn->setSpacing(12);
    auto* panelBody = new QWidget(scrolled);
    auto* panelColumn = new QVBoxLayout(panelBody);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(10);
    // The setters are called straight on the state; the redraw comes back through the change
    // subscription, so these callbacks never call rebuild.
    ZeltoListingsListState* state = m_state.get();
    m_search = new ZeltoOverlaySearchField(listCopy(QStringLiteral("Search title, ref, community, building, project, developer")),
                                           listCopy(QStringLiteral("Clear search")), [self] {
                                               if (self) {
                                                   // Clearing the field may already report the empty
                                                   // text through the change callback. The explicit
                                                   // setSearch after it is then harmless, since the
                                                   // state ignores a text equal to the one it holds.
                                                   self->m_search->lineEdit()->clear();
                                                   self->m_state->setSearch({});
                                               }
                                           }, panelBody);
    m_search->setObjectName(QStringLiteral("listing_search"));
    m_search->lineEdit()->setAccessibleName(listCopy(QStringLiteral("Search listings")));
    m_search->setDense(true);
    m_search->setOnChanged([state](const QString& text) { state->setSearch(text); });
    panelColumn->addWidget(m_search);
    auto* controls = new QBoxLayout(QBoxLayout::LeftToRight);
    controls->setObjectName(QStringLiteral("listing_controls_row"));
    controls->setSpacing(10);
    m_filters = new ZeltoListingFilterBar(m_state->filter(), [state](ZeltoListingFilter filter) { state->setFilter(filter); },
                                          panelBody);
    m_sort = new ZeltoListingSortButton(m_state->sort(), [state](ZeltoListingSort sort) { state->setSort(sort); }, panelBody);
    controls->addWidget(m_filters, 1);
    controls->addWidget(m_sort, 0, Qt::AlignTop);
    panelColumn->addLayout(controls);
    glass_panel::Options panelOptions;
    panelOptions.borderRadius = 24;
    panelOptions.padding = QMargins(14, 12, 14, 12);
    listColumn->addWidget(glass_panel::glassPanel(panelBody, panelOptions, scrolled));

    m_list = new VirtualList(scrolled);
    m_list->setObjectName(QStringLiteral("listing_cards"));
    m_list->setAccessibleName(title);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setColumns([](int width) { return listing_layout::listColumns(width); });
    m_list->setCardGap(listing_layout::kCardGap);
    m_list->setGrowsWithRows(true);
    m_list->setPlaceholder(QString());
    listColumn->addWidget(m_list);
    m_emptyHolder = new QWidget(scrolled);
    // Installs itself as the holder's layout, which rebuild fills and empties as the empty state
    // comes and goes.
    new QVBoxLayout(m_emptyHolder);
    m_emptyHolder->layout()->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_emptyHolder, 1);
    listColumn->addStretch(0);
    m_listPage->setWidget(scrolled);
    m_body->addContent(m_listPage);
    column->addWidget(m_body, 1);

    // The floating, extended button at the bottom end, over the cards.
    m_fab = page_buttons::primary(pocket ? QStringLiteral("New Pocket Listing") : listCopy(QStringLiteral("New Listing")),
                                  QStringLiteral("listing_new"), canvas, 48);
    m_fab->setIcon(pocket ? QStringLiteral("lock_clock") : QStringLiteral("add_home_work"));
    m_fab->setSyncAction([self] {
        if (self) {
            self->openCreate(std::nullopt);
        }
    });
    // The button is a child of the canvas but in no layout, so placeFab positions it by hand and
    // it has to be raised above the laid-out content.
    m_fab->raise();

    // Made after the canvas and as its sibling, so it stacks above the whole canvas, the floating
    // button included.
    m_overlay = new ZeltoListingBusyOverlay(this);

    // Row keys are listing ids written as decimal text. Text that isn't a number would become id
    // 0.
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { openDetail(key.toLongLong()); });
    // Only the primary button runs the next step; whatever else a card reports opens the details.
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect&) {
        if (action == QLatin1String(listing_cards::kPrimaryAction)) {
            runPrimaryAction(key.toLongLong());
        } else {
            openDetail(key.toLongLong());
        }
    });
    // The subscription member is declared after m_state in the class, so it is destroyed first and
    // is released while the state still exists. Keep that order.
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    // A language or theme change leaves the items version as it was, so rebuild alone would go on
    // using the old cards; they have to be dropped here first.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_cards.clear();
        rebuild();
    });
    // Draws the starting state before any answer arrives: the skeleton when no listings of this
    // kind were handed in, otherwise their cards. The load that follows shows a skeleton only in
    // the first case, so cards already on view stay while they are refreshed.
    rebuild();
    reload(m_state->items().empty());
}

ZeltoListingsListScreen::~ZeltoListingsListScreen() = default;

int ZeltoListingsListScreen::columns() const { return m_list->columnCount(); }

void ZeltoListingsListScreen::reload(bool skeleton) { startListTask(m_state->load(skeleton), this); }

void ZeltoListingsListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refit();
}

// Puts the button 16 from the bottom and from the trailing edge. On a canvas of 400 by 700, a
// button of 160 by 48 lands at x = 400 - 16 - 160 = 224 and y = 700 - 16 - 48 = 636; right to
// left, x is 16.
void ZeltoListingsListScreen::placeFab() {
    const QSize size = m_fab->sizeHint();
    const QWidget* canvas = m_fab->parentWidget();
    const int margin = 16;
    const int x = layoutDirection() == Qt::RightToLeft ? margin : canvas->width() - margin - size.width();
    m_fab->setGeometry(x, canvas->height() - margin - size.height(), size.width(), size.height());
    m_fab->raise();
}

// Recomputes what depends on the window size. It runs on a resize and also whenever rebuild shows
// the list, so it must give the same result when repeated.
void ZeltoListingsListScreen::refit() {
    placeFab();
    // The lengths of the body times the UI scale; the canvas already keeps 16 at each side.
    const double scale = page_metrics::uiScale(QSizeF(window()->size()));
    // Takes off the canvas margin so it isn't counted twice: a padding of 40 leaves 24 for the
    // body, and one of 12 leaves 0 rather than a negative margin.
    const int side = std::max(0, listing_layout::sidePadding(width(), listing_controls::maxContentWidth(this), scale) - 16);
    m_body->setContentsMargins(side, 0, side, 0);
    const int gap = static_cast<int>(std::lround(listing_layout::kCardGap * scale));
    if (m_list->cardDelegate()->gap() != gap) {
        m_list->setCardGap(gap);
    }
    if (QLayout* scrolled = m_listPage->widget()->layout()) {
        scrolled->setSpacing(gap);
        scrolled->setContentsMargins(0, 0, 0, static_cast<int>(std::lround(listing_layout::kListBottomMargin * scale)));
    }
    if (auto* controls = m_listPage->findChild<QBoxLayout*>(QStringLiteral("listing_controls_row"))) {
        // The panel's inner width: the body's less its side margins and the panel's padding.
        const int panel = width() - 2 * 16 - 2 * side - 28;
        // With no side margin, a width of 600 gives 600 - 32 - 28 = 540 and one row; a width of
        // 570 gives 510, so the sort button drops below the chips.
        const bool sideBySide = panel >= 520;
        controls->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        // In the stacked form the leading alignment keeps the button at its own width; without it
        // the column would stretch it across the panel.
        controls->setAlignment(m_sort, sideBySide ? Qt::AlignTop : (Qt::AlignTop | Qt::AlignLeading));
    }
}

// Shows what the state holds now, in a fixed order: loading wins over an error, and an error wins
// over the list, even if listings are still held. The busy overlay is set first because it applies
// to all three.
void ZeltoListingsListScreen::rebuild() {
    m_overlay->setBusy(m_state->busy());
    if (m_state->loading()) {
        m_body->showSkeleton();
        return;
    }
    if (const auto& error = m_state->error()) {
        QPointer<ZeltoListingsListScreen> self(this);
        m_body->showError(*error, [self] {
            if (self) {
                // Asks for the skeleton, which also clears the held error, so the panel goes away
                // as soon as the retry starts.
                self->reload(true);
            }
        });
        return;
    }
    m_body->showContent(m_listPage);
    refit();
    // The controls are set from the state, so a filter or sort changed through state() shows in
    // them too.
    m_filters->setChosen(m_state->filter());
    m_sort->setChosen(m_state->sort());
    // A new version means the listings were replaced. An id may now carry other data, so cards
    // kept under the old version can't be reused.
    if (m_cardsVersion != m_state->itemsVersion()) {
        m_cards.clear();
        m_cardsVersion = m_state->itemsVersion();
    }
    // These pointers lead into the state's own vector and hold only until the next load replaces
    // it; they are used up within this call.
    const auto visible = m_state->visible();
    std::vector<std::shared_ptr<const VirtualCard>> cards;
    cards.reserve(visible.size());
    for (const ZeltoListingItem* item : visible) {
        // A missing id inserts a null entry that is filled at once, so a card is made the first
        // time its listing is visible. If a filter shows 4 of 30 listings, 4 cards are made;
        // lifting it makes the other 26 and reuses those 4.
        auto& card = m_cards[item->id];
        if (!card) {
            card = std::make_shared<const VirtualCard>(listing_cards::card(*item, m_state->isPocketItem(*item), m_state->api()->baseUrl()));
        }
        cards.push_back(card);
    }
    // Read before the vector is moved into the list, as its content can't be relied on afterwards.
    const bool empty = cards.empty();
    m_list->setRows(std::move(cards));
    m_list->setVisible(!empty);
    // m_shownEmpty is -1 before the first list, 1 while the empty panel stands and 0 once it is
    // removed. The panel is therefore built only on the step into the empty state, and further
    // keystrokes without a match keep the same one.
    if (empty && m_shownEmpty != 1) {
        QPointer<ZeltoListingsListScreen> self(this);
        const bool pocket = m_state->isPocket();
        auto* panel = new ZeltoListingEmptyState(
            QStringLiteral("search"), QStringLiteral("No listings found"),
            pocket ? QStringLiteral("Try another search or filter. This view only shows your ZELTO Pocket Listings.")
                   : QStringLiteral("Try another search or filter. This view only shows your standard listings."),
            pocket ? QStringLiteral("Create ZELTO Pocket Listing") : QStringLiteral("Create new listing"),
            [self] {
                if (self) {
                    self->openCreate(std::nullopt);
                }
            },
            m_emptyHolder);
        m_emptyHolder->layout()->addWidget(panel);
    } else if (!empty && m_shownEmpty != 0) {
        // takeAt only detaches the entry from the layout, so the widget and the layout item must
        // each be deleted.
        while (QLayoutItem* item = m_emptyHolder->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    m_shownEmpty = empty ? 1 : 0;
    m_emptyHolder->setVisible(empty);
}

void ZeltoListingsListScreen::runPrimaryAction(qint64 id) { startListTask(primaryAction(id), this); }

void ZeltoListingsListScreen::openDetail(qint64 id) { startListTask(detail(id), this); }

// Without a listing the wizard starts a new one; with one it is handed that listing to continue
// from.
void ZeltoListingsListScreen::openCreate(std::optional<ZeltoListingItem> initial) {
    startListTask(create(std::move(initial)), this);
}

namespace {

void listToastError(const QString& message) { page_toast::show(message, AppToastType::error); }

// A task with nothing to wait for, so an action can await its reload even when there is no list
// left to load.
QCoro::Task<void> listNothing() { co_return; }

// The list's reload after an action, while the list is there.
listing_actions::Reload listReload(QPointer<ZeltoListingsListScreen> self) {
    // The screen is tested when the reload is called, not when it is made, because it may be
    // closed while the action runs.
    return [self]() -> QCoro::Task<void> { return self ? self->state().load(false) : QCoro::Task<void>(listNothing()); };
}

}  // namespace

// Runs the step that listing_status picks for the listing as it is held now, not as it was when
// its card was drawn. An id no longer held does nothing.
QCoro::Task<void> ZeltoListingsListScreen::primaryAction(qint64 id) {
    const ZeltoListingItem* found = m_state->item(id);
    if (!found) {
        co_return;
    }
    // A copy, because a reload during the waits below replaces the vector that the found pointer
    // leads into.
    const ZeltoListingItem item = *found;
    QPointer<ZeltoListingsListScreen> self(this);
    switch (listing_status::primaryAction(item)) {
    case listing_status::PrimaryAction::pay: {
        const std::shared_ptr<ZeltoListingApi> api = m_state->api();
        QCoro::Task<void> guarded = m_state->guard(
            [self, api, item]() { return listing_actions::pay(QPointer<QWidget>(self.data()), api, item, listReload(self)); }, &listToastError);
        co_await std::move(guarded);
        co_return;
    }
    case listing_status::PrimaryAction::addImages: {
        // Choosing the pictures happens outside the guard; only the upload itself runs under it.
        QCoro::Task<void> uploading = uploadImages(id);
        co_await std::move(uploading);
        co_return;
    }
    case listing_status::PrimaryAction::editAndResubmit:
        openCreate(item);
        co_return;
    case listing_status::PrimaryAction::submit: {
        // The check is optional. When none is set the listing is submitted directly; when it
        // refuses, the wizard opens with the listing so the gaps can be filled, and nothing is
        // sent.
        const auto& check = listings_openers::get().canSubmitItem;
        if (check && !check(item)) {
            page_toast::show(QStringLiteral("Complete the required listing checks before submitting."), AppToastType::error);
            openCreate(item);
            co_return;
        }
        const std::shared_ptr<ZeltoListingApi> api = m_state->api();
        QCoro::Task<void> guarded =
            m_state->guard([self, api, id]() { return listing_actions::submit(api, id, listReload(self)); }, &listToastError);
        co_await std::move(guarded);
        co_return;
    }
    case listing_status::PrimaryAction::viewDetails:
        openDetail(id);
        co_return;
    }
}

QCoro::Task<void> ZeltoListingsListScreen::uploadImages(qint64 id) {
    QPointer<ZeltoListingsListScreen> self(this);
    QCoro::Task<PreparedListingImages> picking = listing_images::pickAndPrepare();
    PreparedListingImages images = co_await std::move(picking);
    // The screen may have been closed while the picker was open, so from here on members are
    // reached through self. No files means there is nothing to upload, and it ends without a
    // message.
    if (!self || images.files.isEmpty()) {
        co_return;
    }
    const std::shared_ptr<ZeltoListingApi> api = self->m_state->api();
    QCoro::Task<void> guarded = self->m_state->guard(
        [self, api, id, images]() { return listing_actions::upload(api, id, images, listReload(self)); }, &listToastError);
    co_await std::move(guarded);
}

// Waits until the opened page is done, then reloads quietly, since the listing may have changed
// there. When no opener is set it only shows a notice and doesn't reload.
QCoro::Task<void> ZeltoListingsListScreen::detail(qint64 id) {
    const auto& open = listings_openers::get().openDetail;
    if (!open) {
        page_toast::showUnavailable(QStringLiteral("Listing details"));
        co_return;
    }
    QPointer<ZeltoListingsListScreen> self(this);
    QCoro::Task<void> opened = open(this, m_state->api(), id);
    co_await std::move(opened);
    if (self) {
        self->reload(false);
    }
}

QCoro::Task<void> ZeltoListingsListScreen::create(std::optional<ZeltoListingItem> initial) {
    const auto& open = listings_openers::get().openWizard;
    if (!open) {
        page_toast::showUnavailable(QStringLiteral("The listing wizard"));
        co_return;
    }
    QPointer<ZeltoListingsListScreen> self(this);
    // The wizard is told the kind of this list, so a listing created from the pocket list starts
    // as a pocket one. The reload after it runs whether or not anything was saved.
    QCoro::Task<void> opened =
        open(this, m_state->api(), std::move(initial), m_state->isPocket() ? QStringLiteral("pocket") : QStringLiteral("standard"));
    co_await std::move(opened);
    if (self) {
        self->reload(false);
    }
}
