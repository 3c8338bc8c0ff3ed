// The deals list page.
#include "screens/deals_list/booking_fragment.h"

#include "kivo/content/content_blocks.h"
#include "kivo/overlays/overlay_controls.h"
#include "screens/deals_list/deal_card.h"
#include "screens/deals_list/deals_filter_bar.h"
#include "screens/deals_list/page_kit.h"
#include "screens/notifications/notification_fragment.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/filter_store.h"
#include "store/reactive.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_identity.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

using page_kit::copy;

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
    setAccessibleName(copy(QStringLiteral("Deals")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* host = this;
    if (!sectionRoot) {
        // The page's own background outside a workspace section.
        auto* canvas = new ZeltoAppCanvas(this);
        outer->addWidget(canvas);
        host = canvas;
        auto* canvasLayout = new QVBoxLayout(canvas);
        canvasLayout->setContentsMargins(0, 0, 0, 0);
    }
    m_scroller = new QScrollArea(host);
    m_scroller->setObjectName(QStringLiteral("deals_scroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    // The content is sized by hand (fitContent) so it always grows to its full height.
    m_scroller->setWidgetResizable(false);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_content = new QWidget();
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(16);
    const int side = sectionRoot ? 24 : static_cast<int>(16 * BookingFragmentState::scaleFor(false, screenShortestSide(this)));
    m_column->setContentsMargins(side, sectionRoot ? 0 : 12, side, sectionRoot ? 24 : 118);
    if (!sectionRoot) {
        m_column->addWidget(buildHeader());
    }
    m_filterHolder = new QWidget(m_content);
    auto* filterLayout = new QVBoxLayout(m_filterHolder);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_filterHolder);
    m_gridHolder = new QWidget(m_content);
    m_grid = new QGridLayout(m_gridHolder);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(16);
    m_column->addWidget(m_gridHolder);
    m_column->addStretch(1);
    m_scroller->setWidget(m_content);
    if (sectionRoot) {
        outer->addWidget(m_scroller);
    } else {
        host->layout()->addWidget(m_scroller);
    }
    page_kit::busyOverlay(this);

    QPointer<BookingFragment> self(this);
    connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Only the user's scrolling asks for pages, not the content being refitted.
        if (m_fitting) {
            return;
        }
        m_state->onScrolled(m_scroller->verticalScrollBar()->maximum() - value);
    });
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    m_state->start();
    rebuild();
}

BookingFragment::~BookingFragment() = default;

QWidget* BookingFragment::buildHeader() {
    auto* header = new QWidget(m_content);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 20);
    row->addWidget(new ZeltoPageIdentity(copy(QStringLiteral("Deals")), header), 1);
    auto* bell = new ZeltoOverlayCircleButton(QStringLiteral("inbox"), copy(QStringLiteral("Notifications")), 48, header);
    bell->setObjectName(QStringLiteral("deals_notifications"));
    reactive::observe(bell, [bell] {
        const int count = static_cast<int>(app_stores::appStore().notificationCount().toDouble());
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
    auto* profile = new ZeltoOverlayCircleButton(QStringLiteral("person"), copy(QStringLiteral("Profile")), 48, header);
    profile->setObjectName(QStringLiteral("deals_profile"));
    connect(profile, &TapControl::tapped, this, [this] {
        if (dealsListOpeners().openProfile) {
            dealsListOpeners().openProfile(this);
        } else {
            page_kit::showUnavailable(QStringLiteral("Profile"));
        }
    });
    row->addWidget(profile);
    return header;
}

void BookingFragment::rebuildFilterBar() {
    // Rebuilt only when what it shows changed, so typing keeps its focus while pages load.
    const QString signature = QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(static_cast<int>(m_state->stageFilter()))
                                  .arg(static_cast<int>(m_state->typeFilter()))
                                  .arg(m_state->activeFilterCount())
                                  .arg(m_state->searchText().isEmpty() ? 0 : 1)
                                  .arg(app_stores::filterStore().startDate());
    if (m_filterBar != nullptr && (signature == m_filterSignature || m_filterBar->searchField()->hasFocus())) {
        return;
    }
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
}

QWidget* BookingFragment::buildNotice(bool failure) {
    auto* notice = new QWidget(m_gridHolder);
    auto* column = new QVBoxLayout(notice);
    column->setContentsMargins(0, 48, 0, 48);
    column->setSpacing(12);
    const AppTheme& theme = design::theme();
    if (failure) {
        notice->setObjectName(QStringLiteral("deals_error"));
        column->addWidget(new ErrorStateWidget(notice), 0, Qt::AlignHCenter);
        auto* title = page_kit::label(m_state->failureText(), theme.text.titleMedium, notice, true);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* reload = new ZeltoLiquidButton(copy(QStringLiteral("Reload")), notice);
        reload->setObjectName(QStringLiteral("deals_reload"));
        BookingFragmentState* state = m_state.get();
        reload->setSyncAction([state] { state->retry(); });
        column->addWidget(reload, 0, Qt::AlignHCenter);
    } else {
        notice->setObjectName(QStringLiteral("deals_empty"));
        column->addWidget(new EmptyStateWidget(notice), 0, Qt::AlignHCenter);
        auto* title = page_kit::label(copy(QStringLiteral("No Deal Found")), theme.text.titleMedium.withWeight(700), notice);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* text = page_kit::label(copy(QStringLiteral("Looks like your client haven't book your Deal Requests yet")),
                                     theme.text.bodyMedium.withColor(theme.palette.textSecondary), notice, true);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
    }
    return notice;
}

void BookingFragment::rebuild() {
    rebuildContent();
    fitContent();
    // Widgets added to a shown page become visible on the next turn of the event loop; fit again then.
    QPointer<BookingFragment> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->fitContent();
            // Rows that end within reach of the view's bottom leave no scrolling to ask for the next page.
            const QScrollBar* bar = self->m_scroller->verticalScrollBar();
            self->m_state->onViewSettled(bar->maximum() - bar->value());
        }
    });
}

void BookingFragment::rebuildContent() {
    rebuildFilterBar();
    for (BookingItemComponent* card : m_cards) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    if (m_notice != nullptr) {
        m_notice->hide();
        m_notice->deleteLater();
        m_notice = nullptr;
    }
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (item->widget() != nullptr && item->widget()->objectName() == u"deals_placeholder") {
            item->widget()->deleteLater();
        }
        delete item;
    }
    if (m_state->phase() == BookingFragmentState::Phase::failed) {
        m_notice = buildNotice(true);
        m_grid->addWidget(m_notice, 0, 0);
        return;
    }
    if (m_state->showsPlaceholder()) {
        auto* placeholder = new QWidget(m_gridHolder);
        placeholder->setObjectName(QStringLiteral("deals_placeholder"));
        auto* column = new QVBoxLayout(placeholder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ShimmerWidget(50.0, std::nullopt, std::nullopt, placeholder));
        for (int i = 0; i < 4; ++i) {
            column->addWidget(new ShimmerWidget(180.0, std::nullopt, std::nullopt, placeholder));
        }
        m_grid->addWidget(placeholder, 0, 0);
        return;
    }
    const auto rows = m_state->visibleRows();
    if (rows.empty()) {
        m_notice = buildNotice(false);
        m_grid->addWidget(m_notice, 0, 0);
        return;
    }
    const double cardScale = BookingFragmentState::scaleFor(false, screenShortestSide(this));
    for (const BookingData* row : rows) {
        auto* card = new BookingItemComponent(*row, true, cardScale, m_gridHolder);
        const qint64 id = card->dealId();
        QPointer<BookingFragment> self(this);
        connect(card, &TapControl::tapped, this, [self, id] {
            if (!self) {
                return;
            }
            if (dealsListOpeners().openDealCase) {
                dealsListOpeners().openDealCase(self, id);
            } else {
                page_kit::showUnavailable(QStringLiteral("The deal case"));
            }
        });
        card->show();
        m_cards.append(card);
    }
    m_columns = 0;
    placeCards();
}

void BookingFragment::placeCards() {
    const int columns = BookingFragmentState::columnsFor(m_scroller->viewport()->width() -
                                                         m_column->contentsMargins().left() -
                                                         m_column->contentsMargins().right());
    if (columns == m_columns || m_cards.isEmpty()) {
        return;
    }
    m_columns = columns;
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item;
    }
    for (int i = 0; i < m_cards.size(); ++i) {
        m_grid->addWidget(m_cards[i], i / columns, i % columns, Qt::AlignTop);
    }
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void BookingFragment::fitContent() {
    const int width = m_scroller->viewport()->width();
    m_column->invalidate();
    m_column->activate();
    const int wanted = m_column->hasHeightForWidth() ? m_column->totalHeightForWidth(width)
                                                     : m_column->totalSizeHint().height();
    const int height = std::max({m_scroller->viewport()->height(), wanted, m_content->minimumSizeHint().height()});
    m_fitting = true;
    m_content->resize(width, height);
    m_fitting = false;
}

void BookingFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCards();
    fitContent();
    // The viewport settles after this page's own resize.
    QPointer<BookingFragment> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->placeCards();
            self->fitContent();
        }
    });
}
