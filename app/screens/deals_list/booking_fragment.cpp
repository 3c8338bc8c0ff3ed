// The deals list page.
#include "screens/deals_list/booking_fragment.h"

#include "kivo/content/content_blocks.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "screens/deals_list/deal_card.h"
#include "screens/deals_list/deal_rules.h"
#include "screens/deals_list/deals_filter_bar.h"
#include "services/deal_wizard/deal_developer_catalog.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "shell/busy_overlay.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/filter_store.h"
#include "store/reactive.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

namespace {

// A text of the page in the current language: the page's own Arabic.
QString pageText(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}


DealsListOpeners& openersStore() {
    static DealsListOpeners openers;
    return openers;
}

double screenShortestSide(const QWidget* widget) {
    const QScreen* screen = widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 390;
    }
    const QSize size = screen->size();
    return std::min(size.width(), size.height());
}

// A dotted line across its width in the theme's divider colour (read when painting).
class DottedDivider final : public QWidget {
public:
    explicit DottedDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(9); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen(design::theme().palette.divider, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 4.5), QPointF(width(), 4.5));
    }
};

// Its column at its own height and the width it is given, cut where it ends: a list that does not scroll.
class ClippedColumn final : public QWidget {
public:
    ClippedColumn(QWidget* column, QWidget* parent) : QWidget(parent), m_column(column) {
        column->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        m_column->setGeometry(0, 0, width(), m_column->sizeHint().height());
    }

private:
    QWidget* m_column;
};

ShimmerWidget* shimmerBox(double height, std::optional<double> width, QWidget* parent, double radius = 8) {
    auto* box = new ShimmerWidget(height, width, std::nullopt, parent);
    box->setLook(std::nullopt, radius, false);
    return box;
}

// One loading block shaped like a deal's card: an 80 × 80 square with three lines beside it, four
// label-and-value lines split 2 : 5, a dotted divider, and a 40 × 40 rounded square with two lines.
QWidget* shimmerCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    top->addWidget(shimmerBox(80, 80, card, 16));
    auto* lines = new QVBoxLayout();
    lines->setSpacing(10);
    for (const double width : {120.0, 180.0, 90.0}) {
        lines->addWidget(shimmerBox(14, width, card));
    }
    lines->addStretch(1);
    top->addLayout(lines, 1);
    column->addLayout(top);
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        row->addWidget(shimmerBox(12, std::nullopt, card), 2);
        row->addWidget(shimmerBox(12, std::nullopt, card), 5);
        column->addLayout(row);
    }
    column->addWidget(new DottedDivider(card));
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(12);
    bottom->addWidget(shimmerBox(40, 40, card, 10));
    auto* pair = new QVBoxLayout();
    pair->setSpacing(8);
    pair->addWidget(shimmerBox(12, 140, card));
    pair->addWidget(shimmerBox(12, 90, card));
    bottom->addLayout(pair, 1);
    column->addLayout(bottom);
    return card;
}

}  // namespace

void setDealsListOpeners(DealsListOpeners openers) {
    openersStore() = std::move(openers);
}

const DealsListOpeners& dealsListOpeners() {
    return openersStore();
}

BookingFragment::BookingFragment(QWidget* parent, bool sectionRoot)
    : QWidget(parent), m_state(std::make_unique<BookingFragmentState>(sectionRoot)) {
    setObjectName(QStringLiteral("deals_list_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(pageText("Deals", "الصفقات العقارية"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* host = this;
    if (!sectionRoot) {
        // The page's own background outside a workspace section.
        auto* canvas = new ZeltoAppCanvas(this);
        outer->addWidget(canvas);
        host = canvas;
    }
    // The result area: at most 1180 wide, top centre, inside the page's paddings.
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    const int side = sectionRoot ? 24 : static_cast<int>(16 * BookingFragmentState::scaleFor(false, screenShortestSide(this)));
    auto* frame = new DesktopSectionContentFrame(content, 1180, QMargins(side, sectionRoot ? 0 : 12, side, sectionRoot ? 24 : 118), host);
    if (sectionRoot) {
        outer->addWidget(frame);
    } else {
        auto* canvasLayout = new QVBoxLayout(host);
        canvasLayout->setContentsMargins(0, 0, 0, 0);
        canvasLayout->addWidget(frame);
    }
    m_column = new QVBoxLayout(content);
    m_column->setSpacing(0);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The list's first item, scrolling with the cards: the page's own header (20 above the filter bar)
    // and the filter bar, 16 below it.
    auto* head = new QWidget();
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 16);
    headColumn->setSpacing(0);
    if (!sectionRoot) {
        headColumn->addWidget(buildHeader());
    }
    m_filterHolder = new QWidget(head);
    auto* filterLayout = new QVBoxLayout(m_filterHolder);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    headColumn->addWidget(m_filterHolder);
    m_list = new VirtualList(content);
    m_list->setObjectName(QStringLiteral("deals_scroller"));
    m_list->setAccessibleName(pageText("Deals", "الصفقات العقارية"));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setColumns([](int width) { return BookingFragmentState::columnsFor(width); });
    // 16 between the cards of a row and under every row.
    m_list->setCardGap(16);
    m_column->addWidget(m_list, 1);
    m_list->setScrollingHeader(head);
    busy_overlay::follow(this);

    QPointer<BookingFragment> self(this);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_state->onScrolled(m_list->verticalScrollBar()->maximum() - value);
    });
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { openDeal(key.toLongLong()); });
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    // The cards carry the theme's colours and the language's words: shown anew when either changes (the
    // context's other changes, such as the window going to the background, leave them as they are).
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        if (m_cards.noteLook()) {
            rebuild();
        }
    });
    // The developers' logos looked up by name: the cards are made again with them.
    connect(&DealDeveloperCatalog::shared(), &DealDeveloperCatalog::fetchFinished, this, [this] {
        m_cards.letGo();
        rebuild();
    });
    // Pull to refresh has no pointer gesture on the desktop: the refresh key reloads from page 1 the same
    // way (no busy overlay, the rows kept; nothing while a request runs).
    auto* refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        if (m_state->refresh()) {
            rebuild();
        }
    });
    m_state->start();
    rebuild();
}


BookingFragment::~BookingFragment() = default;

QWidget* BookingFragment::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 20);
    row->addWidget(new ZeltoPageIdentity(pageText("Deals", "الصفقات العقارية"), header), 1);
    auto* bell = new ZeltoOverlayCircleButton(QStringLiteral("notifications_none"), pageText("Notifications", "الإشعارات"), 48, header);
    bell->setObjectName(QStringLiteral("deals_notifications"));
    reactive::observe(bell, [bell] {
        const int count = checked_integer::clamped<int>(main::appStore().notificationCount().toInt64());
        bell->setBadgeCount(count > 0 ? std::optional<int>(count) : std::nullopt);
    });
    connect(bell, &TapControl::tapped, this, [this] {
        if (dealsListOpeners().openNotifications) {
            dealsListOpeners().openNotifications(this);
        } else {
            NotificationFragment::open(this);
        }
    });
    row->addWidget(bell);
    // The user's photo (the person icon without one), made again when the photo changes.
    auto* holder = new QWidget(header);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 0);
    row->addWidget(holder);
    auto address = std::make_shared<std::optional<QString>>();
    reactive::observe(holder, [this, holder, holderRow, address] {
        const QString image = main::appStore().userProfileImage();
        if (*address == image) {
            return;
        }
        *address = image;
        layout_items::clear(holderRow);
        auto* profile = new ZeltoHomeProfileButton(image, pageText("Profile", "الملف الشخصي"), holder);
        profile->setObjectName(QStringLiteral("deals_profile"));
        connect(profile, &TapControl::tapped, this, [this] {
            if (dealsListOpeners().openProfile) {
                dealsListOpeners().openProfile(this);
            } else {
                page_toast::showUnavailable(QStringLiteral("Profile"));
            }
        });
        holderRow->addWidget(profile);
    });
    return header;
}

void BookingFragment::rebuildFilterBar() {
    // Made again only when its search box or date button changed; a new stage, type or count is shown
    // in place, so the chips fade to their new selection and the search field keeps the focus. While the
    // search field has the focus, its own text is what it shows already: a keystroke changes nothing.
    const QString choices = QStringLiteral("%1|%2|%3")
                                .arg(static_cast<int>(m_state->stageFilter()))
                                .arg(static_cast<int>(m_state->typeFilter()))
                                .arg(m_state->activeFilterCount());
    const QString frame = main::filterStore().startDate();
    const QString signature = frame + QStringLiteral("|%1").arg(m_state->searchText().isEmpty() ? 0 : 1);
    const bool typing = m_filterBar != nullptr && m_filterBar->searchField()->hasFocus();
    if (m_filterBar != nullptr && (signature == m_filterSignature || (typing && m_filterSignature.startsWith(frame + u'|')))) {
        if (choices != m_filterChoices) {
            m_filterChoices = choices;
            m_filterBar->showChoices(m_state->stageFilter(), m_state->typeFilter(), m_state->activeFilterCount());
        }
        return;
    }
    m_filterChoices = choices;
    const int cursor = typing ? m_filterBar->searchField()->cursorPosition() : 0;
    m_filterSignature = signature;
    layout_items::clear(m_filterHolder->layout());
    DealsFilterBar::Inputs inputs;
    inputs.scale = m_state->sectionRoot() ? 1.0 : BookingFragmentState::scaleFor(false, screenShortestSide(this));
    inputs.searchText = m_state->searchText();
    BookingFragmentState* state = m_state.get();
    inputs.onSearch = [state](const QString& text) {
        state->setSearchText(text);
        state->requery();
    };
    inputs.stage = m_state->stageFilter();
    inputs.onStage = [state](DealStageFilter filter) { state->setStageFilter(filter); };
    inputs.type = m_state->typeFilter();
    inputs.onType = [state](DealTypeFilter filter) { state->setTypeFilter(filter); };
    inputs.onDateRange = [state](const QString& start, const QString& end) { state->applyDateRange(start, end); };
    inputs.onClearAll = [state] { state->clearAll(); };
    inputs.activeFilterCount = m_state->activeFilterCount();
    m_filterBar = new DealsFilterBar(std::move(inputs), m_filterHolder);
    connect(m_filterBar->searchField(), &QLineEdit::textEdited, this,
            [state](const QString& text) { state->setSearchText(text); });
    m_filterHolder->layout()->addWidget(glass_panel::glassPanel(m_filterBar, {}, m_filterHolder));
    if (typing) {
        m_filterBar->searchField()->setFocus();
        m_filterBar->searchField()->setCursorPosition(cursor);
    }
}

QWidget* BookingFragment::buildNotice(bool failure) {
    auto* notice = new QWidget(m_list->parentWidget());
    auto* column = new QVBoxLayout(notice);
    column->setContentsMargins(0, 48, 0, 48);
    column->setSpacing(12);
    const AppTheme& theme = design::theme();
    if (failure) {
        notice->setObjectName(QStringLiteral("deals_error"));
        column->addWidget(new ErrorStateWidget(notice), 0, Qt::AlignHCenter);
        auto* title = page_text::label(m_state->failureText(), theme.text.titleMedium, notice, true);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* reload = new ZeltoLiquidButton(pageText("Reload", "إعادة تحميل"), notice);
        reload->setObjectName(QStringLiteral("deals_reload"));
        BookingFragmentState* state = m_state.get();
        reload->setSyncAction([state] { state->retry(); });
        column->addWidget(reload, 0, Qt::AlignHCenter);
    } else {
        notice->setObjectName(QStringLiteral("deals_empty"));
        column->addWidget(new EmptyStateWidget(notice), 0, Qt::AlignHCenter);
        auto* title = page_text::label(pageText("No Deal Found", "لا توجد صفقات عقارية"), theme.text.titleMedium.withWeight(700), notice);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = page_text::label(pageText("Looks like your client haven't book your Deal Requests yet", "يبدو أن عميلك لم يبدأ أي صفقة عقارية بعد"),
                                     theme.text.bodyMedium.withColor(theme.palette.textSecondary), notice, true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
    }
    return notice;
}

QAbstractScrollArea* BookingFragment::scroller() const {
    return m_list;
}

std::vector<qint64> BookingFragment::shownIds() const {
    std::vector<qint64> ids;
    for (const QString& key : m_list->cards()->keys()) {
        ids.push_back(key.toLongLong());
    }
    return ids;
}

int BookingFragment::columns() const {
    return m_list->columnCount();
}

void BookingFragment::openDeal(qint64 id) {
    if (dealsListOpeners().openDealCase) {
        dealsListOpeners().openDealCase(this, id);
    } else {
        page_toast::showUnavailable(QStringLiteral("The deal case"));
    }
}

void BookingFragment::rebuild() {
    rebuildContent();
}

double BookingFragment::extentBelow() const {
    const QScrollBar* bar = m_list->verticalScrollBar();
    return bar->maximum() - bar->value();
}

bool BookingFragment::eventFilter(QObject* watched, QEvent* event) {
    // A wheel down over the list where it cannot move further (its end, or a list shorter than its view),
    // or over the empty state in its place: the wheel's scroll to the end.
    if (event->type() == QEvent::Wheel && static_cast<QWheelEvent*>(event)->angleDelta().y() < 0) {
        const bool atEnd = (watched == m_list || watched == m_list->viewport()) &&
                           m_list->verticalScrollBar()->value() == m_list->verticalScrollBar()->maximum();
        if (atEnd || (watched == m_notice && m_notice != nullptr)) {
            m_state->onScrolledAtEnd(extentBelow());
        }
    }
    // The keyboard's way to the end: End or Page Down, or Down on the last card, where the list cannot
    // move further.
    if (event->type() == QEvent::KeyPress && watched == m_list &&
        m_list->verticalScrollBar()->value() == m_list->verticalScrollBar()->maximum()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool onLast = m_list->model() != nullptr &&
                            m_list->currentIndex().row() == m_list->model()->rowCount() - 1;
        if (key == Qt::Key_End || key == Qt::Key_PageDown || (key == Qt::Key_Down && onLast)) {
            m_state->onScrolledAtEnd(extentBelow());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BookingFragment::keyPressEvent(QKeyEvent* event) {
    // End or Page Down that nothing inside took (over the empty state): the keyboard's scroll to the end.
    if (event->key() == Qt::Key_End || event->key() == Qt::Key_PageDown) {
        m_state->onScrolledAtEnd(extentBelow());
    }
    QWidget::keyPressEvent(event);
}

void BookingFragment::wheelEvent(QWheelEvent* event) {
    // A wheel down that nothing inside took (over the empty state, the header or the filter bar).
    if (event->angleDelta().y() < 0) {
        m_state->onScrolledAtEnd(extentBelow());
    }
    QWidget::wheelEvent(event);
}

void BookingFragment::rebuildContent() {
    rebuildFilterBar();
    if (m_notice != nullptr) {
        m_notice->hide();
        m_notice->deleteLater();
        m_notice = nullptr;
    }
    const bool failed = m_state->phase() == BookingFragmentState::Phase::failed;
    const bool placeholder = !failed && m_state->showsPlaceholder();
    std::vector<PagedCards::Card> cards;
    (void)m_cards.noteLook();
    if (const rest_apis::BookingList* list = m_state->shownList(); !failed && !placeholder && list != nullptr) {
        const auto rows = m_state->visibleRows();
        cards.reserve(rows.size());
        // The cards keep the screen's factor even where the page itself is held at 1 (a workspace section).
        const double scale = BookingFragmentState::scaleFor(false, screenShortestSide(this));
        for (const BookingData* row : rows) {
            const auto index = static_cast<std::size_t>(row - list->rows().data());
            cards.push_back(m_cards.at(list, list->epoch(), index, [row, scale] { return deal_cards::card(*row, scale); }));
        }
        // An off-plan deal without a logo of its own shows its developer's from the catalogue, fetched
        // once for the page when the first such card is shown (its end makes the cards again).
        if (!m_logosAsked) {
            DealDeveloperCatalog& catalog = DealDeveloperCatalog::shared();
            for (const BookingData* row : rows) {
                if (dealKindOf(*row) == DealKind::offPlan &&
                    catalog.resolveView(row->developerLogoUrl, row->developerName, true).needsLookup &&
                    !catalog.cachedLogo(*row->developerName)) {
                    m_logosAsked = true;
                    QCoro::connect(catalog.logo(*row->developerName), this, [](const std::optional<QString>&) {});
                    break;
                }
            }
        }
    }
    const bool empty = !failed && !placeholder && cards.empty();
    m_list->setRows(std::move(cards));
    // Without cards the list is as tall as its header block: the notice stands under it, the filter bar
    // above it still in reach.
    if (failed || empty) {
        m_notice = buildNotice(failed);
        m_column->insertWidget(m_column->indexOf(m_list) + 1, m_notice);
        m_column->setStretchFactor(m_notice, 1);
    } else if (placeholder) {
        m_notice = new QWidget(m_list->parentWidget());
        m_notice->setObjectName(QStringLiteral("deals_placeholder"));
        auto* column = new QVBoxLayout(m_notice);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        column->addWidget(new ShimmerWidget(50.0, std::nullopt, std::nullopt, m_notice));
        // Twenty blocks in a list that does not scroll: those below the page are cut.
        auto* blocks = new QWidget();
        auto* blockColumn = new QVBoxLayout(blocks);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(16);
        for (int i = 0; i < 20; ++i) {
            blockColumn->addWidget(shimmerCard(blocks));
        }
        column->addWidget(new ClippedColumn(blocks, m_notice), 1);
        m_column->insertWidget(m_column->indexOf(m_list) + 1, m_notice, 1);
    }
    if (m_notice != nullptr) {
        m_notice->installEventFilter(this);
        m_notice->show();
    }
}
