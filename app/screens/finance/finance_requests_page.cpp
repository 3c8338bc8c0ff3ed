// The finance requests list page.
#include "screens/finance/finance_requests_page.h"

#include "components/price_widget.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/surfaces/feature_blocks.h"
#include "kivo/indicators/loaders.h"
#include "screens/finance/finance_amounts.h"
#include "screens/finance/finance_views.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPainter>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

using finance_views::arabic;

// Turns the finance request state into a page with a header, a filter row and one scroll area that
// holds the request cards above a footer. Control runs in a circle: a tap, a scroll or a reload
// calls m_state, m_state notifies, and render() copies its filter, rows and footer back into the
// widgets. A change to what the list shows therefore belongs in render(). The constructor depends
// on its order: layout, header, widgets, subscription, first render, first load. Callbacks hold a
// QPointer to their widget and test it before use.
QString price(double amount) {
    return NumExtension::toPriceFormat(amount, price_display::settings());
}

// The key comes from the caller and returns through VirtualList::opened. The title shows bookingId
// while the key is built from the request's own id, so the number on the card is not the one that
// opens the details.
VirtualCard requestCard(const FinanceRequestModel& request, const QString& key) {
    const bool ar = arabic();
    // The sums stay in Decimal and become doubles only for formatting. The net is the requested
    // amount less interestPercent of it: 200,000 at 5 percent gives 200,000 - 10,000 = 190,000.
    const finance_amounts::Decimal requested = finance_amounts::of(request.requestedAmount);
    const finance_amounts::Decimal net =
        requested - finance_amounts::percentOf(finance_amounts::of(request.interestPercent), requested);
    VirtualCard card;
    card.key = key;
    card.title = (ar ? QStringLiteral("الصفقات العقارية") : QStringLiteral("Deals")) + QStringLiteral(" #") +
                 QString::number(request.bookingId);
    const QString status = finance_labels::statusLabel(request.status, ar);
    // Bold on the status colour at 14 % with a 36 % border, the text in the theme's text colour.
    VirtualCardPill pill{status, {}, finance_labels::listStatusColor(request.status)};
    pill.plainInk = true;
    pill.outline = 0.36;
    card.titlePill = std::move(pill);
    card.subtitle.push_back(VirtualCardLine{finance_labels::developerAndProject(request), {}, 1, false});
    // Each amount bold after its label.
    VirtualCardLine financed{price(finance_amounts::toReal(requested))};
    financed.label = ar ? QStringLiteral("ممول") : QStringLiteral("Financed");
    card.lines.push_back(std::move(financed));
    VirtualCardLine toAgent{price(finance_amounts::toReal(net))};
    toAgent.label = ar ? QStringLiteral("صافي الوكيل") : QStringLiteral("Net to agent");
    card.lines.push_back(std::move(toAgent));
    // "Open details" with its chevron, drawn mirrored right to left so that it points along the reading.
    VirtualCardLine open{DesignContext::instance().copy(QStringLiteral("Open details"))};
    open.trailingIcon = QStringLiteral("chevron_right");
    card.lines.push_back(std::move(open));
    // Filled in last because both texts reuse earlier parts of the card; front() needs the
    // subtitle line to be there already.
    card.accessibleName = card.title + QStringLiteral(", ") + status;
    card.accessibleDescription = card.subtitle.front().text;
    return card;
}

// The status filter's row: the current filter's label and a drop-down arrow at its end.
class FilterRow final : public KivoListRow {
public:
    using KivoListRow::KivoListRow;

protected:
    // Matches the 24 pixel arrow drawn in paintTrailing; a change of icon size has to touch both.
    [[nodiscard]] double trailingWidth() const override { return 24; }
    // Half the icon's side is taken from the box's centre, so a centre at x = 300 puts the arrow
    // from 288 to 312. The disabled colour appears while a page loads, because render() disables
    // the row then.
    void paintTrailing(QPainter& painter, const QRectF& box) override {
        const KivoPalette& palette = design::palette();
        app_icons::paint(painter, QRectF(box.center().x() - 12, box.center().y() - 12, 24, 24), u"keyboard_arrow_down",
                         isEnabled() ? palette.textSecondary : palette.textDisabled);
    }
};

}  // namespace

// Adds one row for each entry of finance_labels::filters(), in that order, so rows() starts with
// the empty filter. The labels and the checked row are fixed here; openFilterMenu() builds a new
// menu each time instead of updating one.
FinanceFilterMenu::FinanceFilterMenu(const QString& current, std::function<void(const QString&)> onChoose,
                                     QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("finance_filter_menu"));
    // The menu deletes itself after closing, so a pointer to it or to its rows must not be used
    // beyond that point.
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Filter by status")));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, design::palette().surfaceElevated);
    setPalette(colours);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    // openFilterMenu() limits the menu's height, and the scroll area keeps the rows beyond that
    // limit within reach.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QPointer<FinanceFilterMenu> self(this);
    for (const QString& filter : finance_labels::filters()) {
        // Each row sits in a holder so that the current choice can be lit by the holder's
        // background, without changing the row's own palette.
        auto* holder = new QWidget(body);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        auto* row = new KivoListRow(finance_labels::filterLabel(filter, arabic()), {}, {}, holder);
        // The empty filter would leave the name without an ending, so it becomes
        // "finance_filter_all"; "paid" gives "finance_filter_paid".
        row->setObjectName(QStringLiteral("finance_filter_") + (filter.isEmpty() ? QStringLiteral("all") : filter));
        row->setChoice(true, filter == current);
        row->setLeadingIcon(0, 0);  // a label and its mark, no icon
        if (filter == current) {
            holder->setAutoFillBackground(true);
            QPalette lit = holder->palette();
            lit.setColor(QPalette::Window, design::palette().primarySoft);
            holder->setPalette(lit);
        }
        connect(row, &TapControl::tapped, this, [self, filter, onChoose] {
            if (!self) {
                return;
            }
            // Closing comes first, so the popup is dismissed before the choice starts a reload. Qt
            // defers the deletion to the event loop, which leaves the captured filter and onChoose
            // usable for the call below.
            self->close();
            if (onChoose) {
                onChoose(filter);
            }
        });
        holderLayout->addWidget(row);
        column->addWidget(holder);
        m_rows.push_back(row);
    }
    scroll->setWidget(body);
    outer->addWidget(scroll);
}

// An empty loader leaves m_state with its default request; a given one takes the place of that
// call.
FinanceRequestsPage::FinanceRequestsPage(FinanceRequestsState::Loader loader, QWidget* parent)
    : QWidget(parent), m_state(std::move(loader)) {
    setObjectName(QStringLiteral("finance_requests_page"));
    setAccessibleName(arabic() ? QStringLiteral("طلبات التمويل") : QStringLiteral("Financing Requests"));
    // Has to exist before buildHeader(), which inserts the header at index 0 of this column.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 8, 16, 8);
    m_column->setSpacing(12);
    buildHeader(page_navigation::hidesBackButton(this));

    QPointer<FinanceRequestsPage> self(this);
    // Starts without a title; render() sets the label from the state's filter.
    m_filter = new FilterRow(QString(), {}, {}, this);
    connect(m_filter, &TapControl::tapped, this, [self] {
        if (self) {
            (void)self->openFilterMenu();
        }
    });
    m_filter->setObjectName(QStringLiteral("finance_filter"));
    m_filter->setLeadingIcon(0, 0);  // the filter's label from the panel's start, no icon before it
    m_filter->setToolTip(DesignContext::instance().copy(QStringLiteral("Filter by status")));
    auto* filterPanel = new SectionCard({}, {}, this);
    filterPanel->setPadding(QMargins(6, 4, 6, 4));
    filterPanel->body()->addWidget(m_filter);
    m_column->addWidget(filterPanel);

    m_list = new VirtualList(this);
    m_list->setObjectName(QStringLiteral("finance_requests_list"));
    m_list->setAccessibleName(arabic() ? QStringLiteral("طلبات التمويل") : QStringLiteral("Financing Requests"));
    // The cards, then the footer (spinner, empty or failed), scroll as one column.
    PageFrame::Options scrolling;
    // No width limit and no padding here, since the page's own column already supplies the
    // margins.
    scrolling.maxWidth = QWIDGETSIZE_MAX;
    scrolling.padding = QMargins(0, 0, 0, 0);
    scrolling.spacing = 12;
    m_scroll = new PageFrame(scrolling, this);
    m_scroll->setObjectName(QStringLiteral("finance_requests_scroll"));
    // The list takes the height of its rows, so the surrounding frame does the scrolling and its
    // scroll bar is the one to watch for loading more.
    m_list->setGrowsWithRows(true);
    m_scroll->addWidget(m_list);
    m_footer = new QWidget(m_scroll->body());
    m_footerColumn = new QVBoxLayout(m_footer);
    m_footerColumn->setContentsMargins(0, 0, 0, 0);
    m_scroll->addWidget(m_footer);
    m_column->addWidget(m_scroll, 1);

    // Drops the suffix that render() adds to a repeated id: both "41" and "41#3" open request 41.
    const auto open = [self](const QString& key) {
        if (!self) {
            return;
        }
        const std::int64_t id = key.section(QLatin1Char('#'), 0, 0).toLongLong();
        finance_views::openDetails(self, id);
    };
    connect(m_list, &VirtualList::opened, this, open);
    // The second argument is the distance left to the end: with a maximum of 1000 and a value of
    // 850 it is 150, near enough for the state to load the next page.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
        if (self) {
            self->m_state.scrolled(value, self->m_scroll->verticalScrollBar()->maximum() - value);
        }
    });
    // m_changes is declared after m_state and is therefore destroyed before it. Subscribing comes
    // ahead of loadFirst() so that the spinner of the first load is rendered.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    render();
    m_state.loadFirst();
    // The condition tests self first, so the store is not consulted once the page is gone.
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("account_financing"),
                                           [self] { return self && !main::appStore().isLoading(); });
}

FinanceRequestsPage::~FinanceRequestsPage() = default;

// Defined here because the header only forward-declares PageFrame, and the conversion to
// QScrollArea needs the full type.
QScrollArea* FinanceRequestsPage::scroller() const {
    return m_scroll;
}

// Serves both the first build and a later swap: with no header yet the new bar goes to the top of
// the column, otherwise it takes the old one's place. m_headerAtRoot records the variant built,
// for showEvent() to compare.
void FinanceRequestsPage::buildHeader(bool sectionRoot) {
    QPointer<FinanceRequestsPage> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = arabic() ? QStringLiteral("طلبات التمويل") : QStringLiteral("Financing Requests");
    bar.icon = QStringLiteral("request_page");
    bar.canGoBack = !sectionRoot;
    bar.sectionRoot = sectionRoot;
    bar.showBack = !sectionRoot;
    bar.onBack = [self] {
        if (self) {
            page_navigation::safePop(self);
        }
    };
    bar.onReload = [self] {
        if (self) {
            // Keeps the chosen filter and starts again at page 1; during a load it does nothing.
            self->m_state.loadFirst();
        }
    };
    bar.guideKey = QStringLiteral("account_financing");
    auto* header = new GlobalGlassAppBar(bar, this);
    header->setObjectName(QStringLiteral("finance_requests_header"));
    if (m_header != nullptr) {
        m_column->replaceWidget(m_header, header);
        delete m_header;
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
    m_headerAtRoot = sectionRoot;
}

// The constructor's answer can be outdated once the page has been placed elsewhere, so it is asked
// again at each show. The header is rebuilt only when the answer differs.
void FinanceRequestsPage::showEvent(QShowEvent* event) {
    // The workspace's section root has no way back.
    if (const bool root = page_navigation::hidesBackButton(this); root != m_headerAtRoot) {
        buildHeader(root);
    }
    QWidget::showEvent(event);
}

// The loading check repeats what the disabled row enforces, because this method is public and can
// be called without a tap. The menu returned belongs to the page until it closes and deletes
// itself.
FinanceFilterMenu* FinanceRequestsPage::openFilterMenu() {
    if (m_state.isLoading()) {
        return nullptr;
    }
    QPointer<FinanceRequestsPage> self(this);
    auto* menu = new FinanceFilterMenu(m_state.statusFilter(), [self](const QString& filter) {
        if (self) {
            self->m_state.setFilter(filter);
        }
    }, this);
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // Leaves 32 pixels of the window free, between 200 and 420: a 400 pixel window gives 368, a
    // 1000 pixel one 420.
    const int width = std::min(420, std::max(200, window()->width() - 32));
    // The smallest of 420, 62 percent of the window's height and the menu's natural height, then
    // at least 120. A 600 pixel high window allows 372, so a menu that needs 300 gets 300.
    const int height = std::min({420, static_cast<int>(window()->height() * 0.62), menu->sizeHint().height()});
    menu->resize(width, std::max(120, height));
    QPoint at = m_filter->mapToGlobal(QPoint(0, m_filter->height() + 4));
    // Right to left the right edges are lined up: a filter at x = 100, 500 wide, with a menu of
    // 368 gives 100 + 500 - 368 = 232, and both end at 600.
    if (layoutDirection() == Qt::RightToLeft) {
        at.setX(at.x() + m_filter->width() - width);
    }
    // std::clamp requires its lower bound not to exceed the upper; the inner max ensures this when
    // the menu is wider than the screen.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - width)));
    menu->move(at);
    menu->show();
    return menu;
}

// Runs on every state change and may be repeated freely: the filter and all cards are set anew,
// while the footer is rebuilt only when its kind changes.
void FinanceRequestsPage::render() {
    const bool ar = arabic();
    const QString label = finance_labels::filterLabel(m_state.statusFilter(), ar);
    m_filter->setTitle(label);
    m_filter->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Filter by status")));
    m_filter->setAccessibleDescription(label);
    m_filter->setEnabled(!m_state.isLoading());

    std::vector<VirtualCard> cards;
    const auto& items = m_state.items();
    cards.reserve(items.size());
    // Gives each row its own key. A second item with id 41 at index 3 becomes "41#3"; the first
    // keeps "41", so keys of unrepeated ids do not depend on position.
    QSet<QString> keys;
    for (std::size_t index = 0; index < items.size(); ++index) {
        QString key = QString::number(items[index].id);
        if (keys.contains(key)) {
            key += QLatin1Char('#') + QString::number(index);
        }
        keys.insert(key);
        cards.push_back(requestCard(items[index], key));
    }
    m_list->setRows(std::move(cards));
    m_list->setVisible(!items.empty());

    const auto footer = m_state.footer();
    // m_footerShown starts at -1, which matches no footer, so the first render always builds one.
    // Leaving early keeps the present footer widget in place while only the rows or the filter
    // change.
    if (static_cast<int>(footer) == m_footerShown) {
        return;
    }
    m_footerShown = static_cast<int>(footer);
    while (QLayoutItem* item = m_footerColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<FinanceRequestsPage> self(this);
    switch (footer) {
    case FinanceRequestsState::Footer::spinner: {
        auto* spinner = new LoadingState(LoadingState::Style::line, {}, 1, m_footer);
        spinner->setObjectName(QStringLiteral("finance_requests_loading"));
        m_footerColumn->addWidget(spinner, 0, Qt::AlignHCenter);
        break;
    }
    case FinanceRequestsState::Footer::empty: {
        auto* empty = new ZeltoFeedback(QStringLiteral("inbox"),
                                        ar ? QStringLiteral("لا توجد طلبات تمويل بعد.") : QStringLiteral("No finance requests yet."),
                                        {}, {}, {}, m_footer);
        empty->setObjectName(QStringLiteral("finance_requests_empty"));
        m_footerColumn->addWidget(empty, 0, Qt::AlignHCenter);
        break;
    }
    case FinanceRequestsState::Footer::error: {
        auto* failed = new ZeltoFeedback(QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Unable to load requests")),
                                         DesignContext::instance().copy(QStringLiteral("Check your connection and try again.")),
                                         ar ? QStringLiteral("إعادة تحميل") : QStringLiteral("Reload"),
                                         [self] {
                                             if (self) {
                                                 // Calls load(), not loadFirst(): the rows already
                                                 // shown stay, and the page that failed is asked for
                                                 // again.
                                                 self->m_state.load();
                                             }
                                         },
                                         m_footer);
        failed->setObjectName(QStringLiteral("finance_requests_error"));
        // Read once, when the footer is built. A retry passes through the spinner, so a second
        // failure builds a new widget with its own text.
        failed->setAccessibleDescription(m_state.loadError().value_or(QString()));
        m_footerColumn->addWidget(failed, 0, Qt::AlignHCenter);
        break;
    }
    case FinanceRequestsState::Footer::none:
        break;
    }
}
