// The maps shell's "Launches" tab.
#include "screens/maps/launches/launches_list_page.h"

#include "kivo/content/picture_flight.h"
#include "kivo/controls/icon_button.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "screens/maps/filters/advanced_filter_panel.h"
#include "screens/maps/launches/launch_cards.h"
#include "screens/maps/launches/launches_list_state.h"
#include "screens/maps/maps_openers.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace maps {
namespace {

// Shows the launches held by a LaunchesListState, with search, sorting, filters and bookmarks
// around them. The controls call the state or the saved projects store, and their changed signals
// lead to redraw(), which writes the page afresh from both. build() makes the widgets and has to
// come before redraw() and relayout(), which reach them through m_parts; relayout() handles what
// depends on the width. Filters are edited in a draft copy and reach the state through
// applyFilters(). The first time the page is shown, a refresh is queued.
QString tr_(const QString& english) { return design::context().copy(english); }

// The filters sheet's and the inline panel's working copy (the panel renews its tabs on a reset).
struct FilterDraft {
    // The panel's callbacks keep a plain pointer to this struct, so it lives on the heap and must
    // not move or be replaced while they can still run. A reset therefore changes it in place.
    projects::ProjectFilters draft;
};

}  // namespace

// The widgets belong to their Qt parents and are only pointed to here; the inline draft is the one
// object this struct owns. inlinePanel stays null until the page is first wide, so its users test
// it.
struct LaunchesListPage::Parts {
    QWidget* header = nullptr;
    // Room kept free at the end of the first row (the app bar, or the search field when wide).
    QWidget* headerReserve = nullptr;
    QWidget* searchReserve = nullptr;
    // The full width asked for through setTopEndReserve(), before relayout() takes off the
    // column's own margin.
    int topEndReserve = 0;
    QLabel* title = nullptr;
    KivoIconButton* filterButton = nullptr;
    QLabel* filterBadge = nullptr;
    QWidget* inlineBox = nullptr;
    AdvancedFilterPanel* inlinePanel = nullptr;
    std::unique_ptr<FilterDraft> inlineDraft;
    ZeltoOverlaySearchField* search = nullptr;
    KivoLoader* spinner = nullptr;
    QLabel* count = nullptr;
    KivoButton* sort = nullptr;
    QStackedWidget* body = nullptr;
    VirtualList* list = nullptr;
    QWidget* emptyBox = nullptr;
    QWidget* errorBox = nullptr;
    // Which form of the empty view is built: no value before the first one, then whether it has
    // the clear button. redraw() builds the view again only when this differs from what the state
    // offers.
    std::optional<bool> emptyOffersClear;
    // Turns null by itself when the sheet's panel is deleted, so redraw() can test it at any time.
    QPointer<AdvancedFilterPanel> sheetPanel;
};

LaunchesListPage::LaunchesListPage(QWidget* parent) : LaunchesListPage(LaunchesListPageOptions{}, parent) {}

LaunchesListPage::LaunchesListPage(LaunchesListPageOptions options, QWidget* parent)
    : LaunchesListPage(std::make_unique<LaunchesListState>(), std::move(options), parent) {}

// The other two constructors end here, and a caller can hand in a state of its own. The signals
// are connected after build(), since redraw() uses every part without testing that it exists.
// redraw() and relayout() then run once, so the page is complete before it is shown.
LaunchesListPage::LaunchesListPage(std::unique_ptr<LaunchesListState> state, LaunchesListPageOptions options,
                                   QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_options(std::move(options)), m_parts(std::make_unique<Parts>()) {
    setObjectName(QStringLiteral("LaunchesListPage"));
    setAccessibleName(tr_(QStringLiteral("Launches")));
    build();
    // Pull to refresh has no pointer gesture on the desktop: the refresh key loads the list again the same
    // way (one load in flight; a press meanwhile is run once after it).
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is on this page or a widget inside it, so it does not refresh
    // the list from elsewhere in the window.
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, [this] { m_state->refresh(); });
    // Three sources can change what is shown: the list, the saved projects, and the language or
    // look. They share one slot, which reads everything again, so it need not know which of them
    // called.
    connect(m_state.get(), &LaunchesListState::changed, this, &LaunchesListPage::redraw);
    connect(&SavedProjectsStore::instance(), &SavedProjectsStore::changed, this, &LaunchesListPage::redraw);
    connect(&design::context(), &DesignContext::changed, this, &LaunchesListPage::redraw);
    redraw();
    relayout();
}

// Parts is complete only in this file, and the unique_ptr needs the complete type to delete it, so
// the destructor cannot be defaulted in the header.
LaunchesListPage::~LaunchesListPage() = default;

// The one test for wide or narrow. The column count, the card form, the header and the inline
// panel all ask it, so they switch at the same width.
bool LaunchesListPage::wideLayout() const { return width() >= kWideFrom; }

// A popup with one row per sort order. A click outside closes it as a Qt popup, and closing
// deletes it, so nobody may keep a plain pointer to it past that.
LaunchesSortMenu::LaunchesSortMenu(const QString& current, std::function<void(const QString&)> onChoose,
                                   QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("LaunchesSortMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(tr_(QStringLiteral("Sort")));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, design::palette().surfaceElevated);
    setPalette(colours);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    QPointer<LaunchesSortMenu> self(this);
    for (const LaunchSort& sort : LaunchesListState::sorts()) {
        auto* row = new KivoListRow(tr_(sort.label), {}, {}, this);
        row->setObjectName(QStringLiteral("launches_sort_") + sort.key);
        row->setLeadingIcon(0, 0);  // a label and its mark, no icon
        row->setChoice(true, sort.key == current);
        // The row keeps its own copies of the key and the callback, because the loop's sort is
        // gone by the time of a tap.
        connect(row, &TapControl::tapped, this, [self, key = sort.key, onChoose] {
            if (!self) {
                return;
            }
            // The menu closes before the choice is reported, so it is already out of the way when
            // the new order redraws the list. Closing only schedules the deletion, so the captured
            // key and callback can still be used below.
            self->close();
            if (onChoose) {
                onChoose(key);
            }
        });
        column->addWidget(row);
        m_rows.push_back(row);
    }
}

// Opens the menu and returns it; the pointer is good only until the menu closes. The page is held
// weakly, so a choice made after it is gone does nothing.
LaunchesSortMenu* LaunchesListPage::openSortMenu() {
    QPointer<LaunchesListPage> self(this);
    auto* menu = new LaunchesSortMenu(m_state->sort(), [self](const QString& key) {
        if (self) {
            self->m_state->setSort(key);
        }
    }, this);
    KivoButton* anchor = m_parts->sort;
    // At least 220 wide, or more when a label needs it. The width is settled before the position,
    // which is worked out from it.
    const int width = std::max(220, menu->sizeHint().width());
    menu->resize(width, menu->sizeHint().height());
    // Under the button, its end edge on the button's end edge.
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height() + 4));
    // Left to right, a button at x 900 that is 100 wide and a menu 220 wide give 900 + 100 - 220 =
    // 780, so both end at 1000. Right to left, the end edge is the left one, where the point
    // already lies.
    if (layoutDirection() == Qt::LeftToRight) {
        at.setX(at.x() + anchor->width() - width);
    }
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Keeps the menu within the screen's sides: with a left edge of 0, a right edge of 1919
        // and a width of 220, x is at most 1699. The inner max is needed because std::clamp must
        // not get an upper bound below the lower one, as a menu wider than the screen would give.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width)));
    }
    menu->move(at);
    menu->show();
    return menu;
}

// An unchanged width is ignored, because relayout() also throws away the measured card sizes.
void LaunchesListPage::setTopEndReserve(int width) {
    if (m_parts->topEndReserve != width) {
        m_parts->topEndReserve = width;
        relayout();
    }
}

void LaunchesListPage::ensureLoaded() { m_state->ensureLoaded(); }

// Makes the widgets and connects them, once. Several labels start empty because redraw() writes
// their texts, which lets a language change reach them without building the page again. The inline
// filter panel is left to relayout(), as a narrow page may never need it.
void LaunchesListPage::build() {
    Parts& p = *m_parts;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The inline filter panel (wide): a draft taken once, when it is first shown.
    p.inlineBox = new QWidget(this);
    p.inlineBox->setFixedWidth(280);
    auto* inlineColumn = new QVBoxLayout(p.inlineBox);
    inlineColumn->setContentsMargins(12, 12, 0, 12);
    outer->addWidget(p.inlineBox);

    auto* main = new QWidget(this);
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    outer->addWidget(main, 1);

    // Narrow: the app bar with the filter button.
    p.header = new QWidget(main);
    auto* headerRow = new QHBoxLayout(p.header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    p.title = page_text::label(QString(), page_text::Role::title, p.header);
    headerRow->addWidget(p.title, 1);
    auto* filterHolder = new QWidget(p.header);
    filterHolder->setFixedSize(44, 44);
    p.filterButton = new KivoIconButton(QStringLiteral("tune"), QString(), 44, 24, filterHolder);
    p.filterBadge = page_text::label(QString(), page_text::Role::small, filterHolder, false, design::palette().onPrimary);
    p.filterBadge->setAlignment(Qt::AlignCenter);
    // The badge is placed by hand over the button, not by a layout: 26 + 18 = 44, so it ends
    // exactly at the holder's right edge, in the top corner.
    p.filterBadge->setGeometry(26, 0, 18, 18);
    // The badge covers part of the button, so taps on it have to pass through to the button below.
    p.filterBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(p.filterButton, &TapControl::tapped, this, &LaunchesListPage::openFilters);
    headerRow->addWidget(filterHolder);
    p.headerReserve = new QWidget(p.header);
    p.headerReserve->setVisible(false);
    headerRow->addWidget(p.headerReserve);
    column->addWidget(p.header);

    // The search bar: its clear button empties the text and loads at once.
    p.search = new ZeltoOverlaySearchField(tr_(QStringLiteral("Search launches, district, developer…")),
                                           tr_(QStringLiteral("Clear search")),
                                           [this] {
                                               // A programmatic clear sends no edit (no second load); the
                                               // field's clear button follows its text.
                                               m_parts->search->lineEdit()->clear();
                                               m_state->clearSearch();
                                           },
                                           main);
    p.search->setObjectName(QStringLiteral("LaunchesSearch"));
    p.search->setDense(true);
    // Its clear button fades out over 150 ms once the text is empty.
    p.search->setClearFade(150);
    // Typing goes to the state, whose signal comes back to redraw(); there the field is left alone
    // because both texts already agree.
    p.search->setOnChanged([this](const QString& text) { m_state->setSearchText(text); });
    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(0);
    searchRow->addWidget(p.search, 1);
    p.searchReserve = new QWidget(main);
    p.searchReserve->setVisible(false);
    searchRow->addWidget(p.searchReserve);
    column->addLayout(searchRow);

    // The stats row: a spinner or the count, then the sort menu.
    auto* stats = new QHBoxLayout();
    p.spinner = new KivoLoader(16, main);
    stats->addWidget(p.spinner);
    p.count = page_text::label(QString(), page_text::Role::secondary, main);
    p.count->setObjectName(QStringLiteral("LaunchesCount"));
    stats->addWidget(p.count, 1);
    // The swap icon before "Sort".
    p.sort = new KivoButton(QString(), QStringLiteral("swap_vert"), main);
    // The button takes no more than its own width, which leaves the rest of the row to the count.
    p.sort->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(p.sort, &TapControl::tapped, this, [this] { (void)openSortMenu(); });
    stats->addWidget(p.sort);
    column->addLayout(stats);

    p.body = new QStackedWidget(main);
    p.list = new VirtualList(p.body);
    p.list->setObjectName(QStringLiteral("LaunchesList"));
    // The width passed in is ignored in favour of the page's own, so three columns and the grid
    // form of the cards always go together.
    p.list->setColumns([this](int) { return wideLayout() ? 3 : 1; });
    // With the bar "as needed" the view wraps rows a scroll bar narrower than the cards are sized for
    // once the bar shows (three cards would wrap as two); a bar always shown keeps both widths equal.
    p.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list reports only a key, so the project is looked up among the state's present items. A
    // key that has left them meanwhile opens nothing.
    connect(p.list, &VirtualList::opened, this, [this](const QString& key) {
        for (const projects::Project& project : m_state->items()) {
            if (project.stableId() == key) {
                // The card's picture is handed to the page it opens, to fly into its hero.
                VirtualList* list = m_parts->list;
                // The picture has to set off before the page is opened, while the card is still in
                // its place. Its box is in viewport coordinates and is mapped to the screen,
                // because the flight crosses from one page to another. Without a cover the project
                // opens with no flight.
                if (const std::optional<VirtualCardDelegate::Cover> cover = list->coverOf(key)) {
                    picture_flight::depart({maps_openers::pictureTag(project), cover->image,
                                            QRect(list->viewport()->mapToGlobal(cover->box.topLeft()), cover->box.size()),
                                            cover->radius, cover->icon, cover->fill, cover->ink});
                }
                // An opener given in the options replaces the built-in one completely; the message
                // appears only when the built-in one returns false.
                if (m_options.openProject) {
                    m_options.openProject(this, project);
                } else if (!maps_openers::openProject(this, project)) {
                    page_toast::show(tr_(QString::fromLatin1(maps_openers::kExplorerUnavailable)));
                }
                return;
            }
        }
    });
    // Only the store is changed here. The card's bookmark follows through the store's changed
    // signal, which builds the rows again, so other places that toggle the same project update
    // this list too.
    connect(p.list, &VirtualList::actionTriggered, this, [](const QString& key, const QString& actionId, const QRect&) {
        if (actionId == launch_cards::kBookmarkAction) {
            SavedProjectsStore::instance().toggle(key);
        }
    });
    p.body->addWidget(p.list);
    // The empty and error boxes start with just a layout; redraw() fills each one when its view is
    // first needed.
    p.emptyBox = new QWidget(p.body);
    (void)new QVBoxLayout(p.emptyBox);
    p.body->addWidget(p.emptyBox);
    p.errorBox = new QWidget(p.body);
    (void)new QVBoxLayout(p.errorBox);
    p.body->addWidget(p.errorBox);
    column->addWidget(p.body, 1);
}

// Writes the page from the state and may be called as often as needed after build(). It moves
// nothing between the wide and narrow layouts, but it does pick the card form from the present
// width, so after a change of layout it has to run again.
void LaunchesListPage::redraw() {
    Parts& p = *m_parts;
    const LaunchesListState& state = *m_state;
    page_text::setText(p.title, tr_(QStringLiteral("Launches")));
    p.filterButton->setToolTip(tr_(QStringLiteral("Filters")));
    p.filterButton->setAccessibleName(tr_(QStringLiteral("Filters")));
    const int active = state.filters().activeCount();
    p.filterBadge->setVisible(active > 0);
    p.filterBadge->setText(QString::number(active));
    p.filterBadge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:9px;").arg(design::palette().primaryStrong.name()));
    const QString hint = tr_(QStringLiteral("Search launches, district, developer…"));
    QLineEdit* search = p.search->lineEdit();
    search->setPlaceholderText(hint);
    search->setAccessibleName(hint);
    // Writing the same text again would throw the cursor to the end while someone types in the
    // middle. A different text means that the state changed it, for example when filters and
    // search were cleared together.
    if (search->text() != state.searchText()) {
        // Not an edit: only the clear button follows.
        search->setText(state.searchText());
    }
    // The spinner and the count share one place in the row, so exactly one of them is visible.
    p.spinner->setVisible(state.busy());
    p.count->setVisible(!state.busy());
    // The number goes in after the translation, so one text with its placeholder serves every
    // count.
    page_text::setText(p.count, tr_(QStringLiteral("{count} launches"))
                                    .replace(QStringLiteral("{count}"), QString::number(state.items().size())));
    p.sort->setLabel(tr_(QStringLiteral("Sort")));
    p.list->setAccessibleName(tr_(QStringLiteral("Launches")));

    switch (state.view()) {
        case LaunchesListState::View::cards: {
            // All rows are made again on each redraw, so bookmarks, texts and the card form cannot
            // lag behind the state.
            p.list->setRows(launch_cards::cards(state.items(), SavedProjectsStore::instance().ids(), wideLayout()));
            p.body->setCurrentWidget(p.list);
            break;
        }
        case LaunchesListState::View::empty: {
            const bool offers = state.offersClearFilters();
            // An optional without a value differs from both true and false, so the first pass
            // always builds the view. After that, false against false keeps it, and false against
            // true builds it again with the button.
            if (p.emptyOffersClear != offers) {
                p.emptyOffersClear = offers;
                QLayout* layout = p.emptyBox->layout();
                // Taking an item out makes it ours to delete, but that does not delete its widget.
                // The widget is hidden now and deleted later, because this can run from a tap on
                // the old view's own clear button. The stretch at the end has no widget.
                while (QLayoutItem* item = layout->takeAt(0)) {
                    if (QWidget* old = item->widget()) {
                        old->hide();
                        old->deleteLater();
                    }
                    delete item;
                }
                auto* empty = new EmptyState(
                    tr_(QStringLiteral("No launches found")), tr_(QStringLiteral("Try adjusting your search or filters.")),
                    QStringLiteral("search_off"), offers ? tr_(QStringLiteral("Clear filters")) : QString(),
                    offers ? std::function<void()>([this] { m_state->clearFiltersAndSearch(); }) : std::function<void()>(),
                    p.emptyBox);
                p.emptyBox->layout()->addWidget(empty);
                static_cast<QVBoxLayout*>(p.emptyBox->layout())->addStretch(1);
            }
            // Drops the old cards, so the hidden list holds none that no longer match.
            p.list->setRows(std::vector<VirtualCard>{});
            p.body->setCurrentWidget(p.emptyBox);
            break;
        }
        case LaunchesListState::View::error: {
            // The box itself tells whether the view was built, so repeated failures reuse the one
            // ErrorState.
            if (p.errorBox->findChildren<ErrorState*>().isEmpty()) {
                auto* error = new ErrorState(tr_(QStringLiteral("Failed to load")), [this] { m_state->refresh(); },
                                             p.errorBox);
                // The no-network icon.
                error->setIcon(QStringLiteral("wifi_arcs_off"));
                p.errorBox->layout()->addWidget(error);
                static_cast<QVBoxLayout*>(p.errorBox->layout())->addStretch(1);
            }
            p.body->setCurrentWidget(p.errorBox);
            break;
        }
    }
    // The open sheet and the inline panel show how many projects match, and that number changes
    // with each filter they apply, so both are kept up to date from here.
    if (p.sheetPanel) {
        p.sheetPanel->setResultCount(state.matchCount());
        p.sheetPanel->setProjects(state.items());
    }
    if (p.inlinePanel != nullptr) {
        p.inlinePanel->setResultCount(state.matchCount());
        p.inlinePanel->setProjects(state.items());
    }
}

// Settles what depends on the width and on the reserve: which filter entry is visible, how much
// room stays free and how many columns there are. It runs at construction, when the reserve
// changes and when the page crosses the wide limit.
void LaunchesListPage::relayout() {
    Parts& p = *m_parts;
    const bool wide = wideLayout();
    p.header->setVisible(!wide);
    // The main column keeps 16 at its end: the reserve covers the rest of the room asked for.
    const int reserve = std::max(0, p.topEndReserve - 16);
    // A request for 60 leaves 44 here, as the margin gives the other 16; a request for 10 leaves
    // 0, never a negative width.
    p.headerReserve->setFixedWidth(reserve);
    p.searchReserve->setFixedWidth(reserve);
    p.headerReserve->setVisible(reserve > 0);
    // The search field has the top row to itself only when wide, so only then does it give up
    // room. The header's reserve needs no such test, because the whole header is hidden when wide.
    p.searchReserve->setVisible(reserve > 0 && wide);
    p.inlineBox->setVisible(wide);
    // Made the first time the page is wide and then kept: going narrow only hides the box, so the
    // panel and its draft are still there when the page widens again.
    if (wide && p.inlinePanel == nullptr) {
        // A copy, so edits in the panel leave the list alone until they are applied.
        p.inlineDraft = std::make_unique<FilterDraft>(FilterDraft{m_state->filters().copy()});
        FilterDraft* draft = p.inlineDraft.get();
        // No close action: no close button, and the main button does nothing.
        p.inlinePanel = new AdvancedFilterPanel(draft->draft,
                                                {tr_(QStringLiteral("Filters")), 0,
                                                 [this, draft] { m_state->applyFilters(draft->draft); },
                                                 [this, draft] {
                                                     // Reset in place and then applied: the pointer held
                                                     // by both callbacks stays good, and the list drops
                                                     // its filters at once.
                                                     draft->draft.reset();
                                                     m_state->applyFilters(draft->draft);
                                                 },
                                                 {}},
                                                p.inlineBox);
        // A redraw() that ran before the panel existed could not fill it, so it gets the present
        // projects and count here and does not wait for the next change.
        p.inlinePanel->setProjects(m_state->items());
        p.inlinePanel->setResultCount(m_state->matchCount());
        p.inlineBox->layout()->addWidget(p.inlinePanel);
    }
    // The card sizes measured for the other column count are dropped.
    p.list->cardDelegate()->invalidate();
    // The function is the one from build(), but its answer may have changed with the width.
    p.list->setColumns([this](int) { return wideLayout() ? 3 : 1; });
    // Once the inline panel has taken its room the list has its final width: the cards are laid out again.
    QPointer<VirtualList> list(p.list);
    // A zero timer runs once control is back in the event loop, after this function has finished.
    // The list may be gone by then, hence the weak pointer.
    QTimer::singleShot(0, p.list, [list] {
        if (list) {
            list->cardDelegate()->invalidate();
            list->doItemsLayout();
        }
    });
}

// Opens the filters in a sheet, for the narrow layout. The draft passes to the sheet's content,
// which deletes it when destroyed, so it must not be deleted here. The callbacks hold the page
// weakly, because the sheet may outlast it.
void LaunchesListPage::openFilters() {
    auto* draft = new FilterDraft{m_state->filters().copy()};
    // Copied for the builder below, so it can fill the panel without needing the page.
    const QList<projects::Project> items = m_state->items();
    QPointer<LaunchesListPage> self(this);
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    // Taken before the sheet is built and used for its least height: a window 1000 high gives
    // content of at least 920.
    const int height = window() != nullptr ? window()->height() : 700;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        this,
        [self, draft, items, height](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* holder = new QWidget();
            // The working copy lives as long as the sheet's content.
            QObject::connect(holder, &QObject::destroyed, [draft] { delete draft; });
            auto* layout = new QVBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* panel = new AdvancedFilterPanel(draft->draft,
                                                  {design::context().copy(QStringLiteral("Filters")), 0,
                                                   [self, draft] {
                                                       if (self) {
                                                           self->m_state->applyFilters(draft->draft);
                                                       }
                                                   },
                                                   [self, draft] {
                                                       // The draft is emptied even when the page is gone,
                                                       // since it belongs to the sheet; only applying it
                                                       // needs the page.
                                                       draft->draft.reset();
                                                         if (self) {
                                                           self->m_state->applyFilters(draft->draft);
                                                       }
                                                   },
                                                   [owner] {
                                                       if (owner) {
                                                           owner->close();
                                                       }
                                                   }},
                                                  holder);
            panel->setProjects(items);
            // From here on redraw() can reach the panel and refresh its count and projects.
            // Without the page it keeps the projects given above.
            if (self) {
                panel->setResultCount(self->m_state->matchCount());
                self->m_parts->sheetPanel = panel;
            }
            // Opens at 92 % of the window's height.
            holder->setMinimumHeight(static_cast<int>(height * 0.92));
            layout->addWidget(panel);
            return holder;
        },
        options);
    Q_UNUSED(closed);
}

void LaunchesListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Most resizes stay on one side of the limit and need nothing more here. Crossing it changes
    // the cards and the header. The first resize has an old width of -1 and always passes, because
    // no earlier layout can be relied on.
    if ((event->oldSize().width() >= kWideFrom) != wideLayout() || event->oldSize().width() < 0) {
        // In this order the inline panel exists before redraw() fills it, and the rows are then
        // built in the form for the new column count.
        relayout();
        redraw();
    }
}

void LaunchesListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing queues a refresh; coming back to the tab keeps the list as it was.
    if (!m_started) {
        m_started = true;
        // After the first frame.
        QPointer<LaunchesListPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->m_state->refresh();
            }
        });
    }
}

void LaunchesListPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Texts are translated when they are written, so a new language needs a full redraw().
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LayoutDirectionChange) {
        redraw();
    }
}

}  // namespace maps
