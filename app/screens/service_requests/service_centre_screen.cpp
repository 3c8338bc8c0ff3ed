// The service centre of the referral and concierge modules.
#include "screens/service_requests/service_centre_screen.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/virtual_list.h"
#include "networks/rest_apis_service_requests.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/service_requests/apply_wizards.h"
#include "screens/service_requests/request_details_page.h"
#include "screens/service_requests/request_frame.h"
#include "screens/service_requests/wizard_kit.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

namespace sc = service_centre;

// The api object lives in the coroutine's frame, so it stays alive until the awaited request ends.
// Returning the inner task without co_await would destroy it while the request still runs.
QCoro::Task<std::vector<ZeltoServiceRequest>> listFromBackEnd() {
    const ZeltoRemoteApi api;
    co_return co_await api.listRequests();
}

QString centreCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Default for Links::openDetails. The page builder captures the id by value, so it does not depend
// on this function's locals when it runs.
void pushDetails(QWidget* context, std::int64_t id) {
    desktop_navigation::desktopPush(
        context, [id](QWidget* parent) { return new RequestDetailsLuxPage(id, {}, parent); },
        QStringLiteral("/request-details"));
}

// Wraps a tab's column for scrolling. The width limit is the one the tab switch above uses, so
// both line up, and the stretch at the end keeps a short column at the top. setWidget hands the
// body to the scroll area, which then owns it.
QScrollArea* tabScroll(QWidget* column) {
    auto* scroll = request_views::transparentScroll();
    auto* body = new QWidget();
    auto* padded = new QVBoxLayout(body);
    padded->setContentsMargins(16, 4, 16, 24);
    padded->addWidget(new AdaptiveContentWidth(column, request_frame::kMaxWidth, body));
    padded->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

// Gives an empty holder the layout that replaceChild works on. A holder must pass through here
// once before its first replaceChild call.
QVBoxLayout* holderColumn(QWidget* holder) {
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// Swaps the content of a holder, which must already have a layout. A null child just empties it,
// as rebuild does with the panel area when the grid is shown.
void replaceChild(QWidget* holder, QWidget* child) {
    while (QLayoutItem* item = holder->layout()->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // The old widget may be the sender of the signal now being handled: a tap on a filter
            // chip runs setFilter, then rebuild, which replaces the bar holding that chip.
            // Deleting it at once would destroy the chip inside its own signal, so it is hidden
            // now and deleted from the event loop.
            old->hide();
            old->deleteLater();
        }
        // takeAt passes the item to the caller. Deleting it frees the layout entry and leaves the
        // widget alone, which is why the widget has its own deleteLater above.
        delete item;
    }
    if (child) {
        child->setParent(holder);
        holder->layout()->addWidget(child);
    }
}

// Goes through the request type so that the hero, the buttons and the step numbers get the same
// colour as the type badge cardOf puts on a request of that type.
QColor modeAccent(sc::Mode mode) {
    return request_frame::typeAccent(mode == sc::Mode::refer ? RequestType::refer : RequestType::concierge);
}

// Runs an action when its widget is released under the pointer (a card whose whole face is the action).
class CentreCardTap final : public QObject {
public:
    // The card is the parent, so the filter lives exactly as long as the card and the caller needs
    // to keep no pointer to it.
    CentreCardTap(QWidget* card, std::function<void()> action) : QObject(card), m_action(std::move(action)) {
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type test must come first, because the cast to QMouseEvent is valid only for mouse
        // events. The position is relative to the card, so releasing after dragging off the card
        // falls outside rect() and does nothing.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(
                static_cast<QMouseEvent*>(event)->position().toPoint())) {
            m_action();
            // Returning true ends the handling of this release here. Other events take the default
            // path below.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// A journey step's number in a small square tinted with the mode's accent; the number stays as written.
class StepNumber final : public QWidget {
public:
    StepNumber(const QString& number, const QColor& accent, QWidget* parent)
        : QWidget(parent), m_number(number), m_accent(accent) {
        setFixedSize(36, 36);
        // The number is painted rather than held by a label, so assistive tools can read it only
        // through this name.
        setAccessibleName(number);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(m_accent, 0.14));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        QFont font = page_text::font(page_text::Role::strong);
        painter.setFont(font);
        painter.setPen(page_text::readable(m_accent, design::palette().surfaceCard));
        painter.drawText(rect(), Qt::AlignCenter, m_number);
    }

private:
    QString m_number;
    QColor m_accent;
};

// A request's card: its type's icon in a rounded square with the type badge and the status pill beside
// it and the service name under them (two lines), the subject (bold) and detail lines (two lines each),
// the date and commission pills, and "View details" with a chevron.
VirtualCard cardOf(const ZeltoServiceRequest& request, int index) {
    namespace sr = service_requests;
    const RequestType type = sr::requestTypeOf(request);
    const QColor accent = request_frame::typeAccent(type);
    VirtualCard card;
    // The key is what the grid's opened signal hands back. An id of 42 gives "42", which the
    // constructor's handler turns back into 42; a request without an id at index 3 gives "row-3",
    // which does not parse as a number, so opening that card does nothing.
    card.key = request.id ? QString::number(*request.id) : QStringLiteral("row-%1").arg(index);
    card.picture = VirtualCardPicture{{}, QSize(44, 44), sc::cardIcon(type), accent, {}};
    card.pillsFirst = true;
    // Counts from the front of the pill list, so the type badge and the status pill must be pushed
    // before the date and commission pills. A new pill pushed ahead of them would take one of the
    // two places.
    card.pillsFirstCount = 2;
    // The type badge and the status pill: their colour at 14 % with a border of it at 25 %.
    VirtualCardPill typeBadge{request_frame::shownTypeLabel(type), {}, accent};
    typeBadge.outline = 0.25;
    card.pills.push_back(std::move(typeBadge));
    VirtualCardPill statusPill{centreCopy(sr::formatStatusLabel(request.status)), {}, request_frame::statusColour(request.status)};
    statusPill.outline = 0.25;
    card.pills.push_back(std::move(statusPill));
    card.title = request_details::shownServiceName(request);
    card.titleLines = 2;
    const QString subject = sc::subjectLine(request);
    card.subtitle.push_back({subject, {}, 2, true});
    card.subtitle.push_back({sc::detailLine(request), {}, 2, false});
    card.pills.push_back({sr::formatDateSafe(request.createdAt), QStringLiteral("calendar_today"), {}});
    // The commission pill needs both a referral and a commission to show, so a concierge request
    // does not get one even if it carries a commission value.
    if (type == RequestType::refer && sr::hasCommission(request)) {
        card.pills.push_back({sr::requestCommissionLabel(request), QStringLiteral("payments"), {}});
    }
    card.footer = centreCopy(QStringLiteral("View details")) + QStringLiteral(" ›");
    card.footerAtEnd = true;
    // Joins the service name and the subject, so that two requests for the same service can be
    // told apart by name; the status goes into the description.
    card.accessibleName = card.title + QStringLiteral(", ") + subject;
    card.accessibleDescription = sr::formatStatusLabel(request.status);
    return card;
}

}  // namespace

ZeltoServiceCenterLuxScreen::ZeltoServiceCenterLuxScreen(const QString& focus, QWidget* parent)
    : ZeltoServiceCenterLuxScreen(focus, Links{}, parent) {}

// m_links is declared before m_state and so is initialised first; the loader choice below reads
// the member, since the parameter has already been moved from. Swapping the two declarations in
// the class would make it read an unbuilt member.
ZeltoServiceCenterLuxScreen::ZeltoServiceCenterLuxScreen(const QString& focus, Links links, QWidget* parent)
    : QWidget(parent),
      m_links(std::move(links)),
      m_state(sc::modeOf(focus),
              m_links.loader ? m_links.loader : ServiceCentreState::Loader(&listFromBackEnd),
              [](const std::exception& error) { return main::services()->errorText(error); }) {
    const sc::Mode mode = m_state.mode();
    // An opener given by the caller stays; otherwise the mode picks the wizard. The first lambda
    // is wrapped in std::function because two different lambda types have no common type for the
    // conditional operator.
    if (!m_links.openWizard) {
        m_links.openWizard = mode == sc::Mode::refer
                                 ? std::function<QFuture<QVariant>(QWidget*)>(
                                       [](QWidget* context) { return ZeltoReferApplyWizard::open(context); })
                                 : [](QWidget* context) { return ConciergeApplyWizard::open(context); };
    }
    if (!m_links.openDetails) {
        m_links.openDetails = &pushDetails;
    }
    setObjectName(QStringLiteral("serviceCentre"));
    const sc::ModeTexts& texts = sc::textsOf(mode);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_shell = new ResponsiveShell(
        texts.title, texts.guideKey, [this] { load(); }, this);
    column->addWidget(m_shell);

    auto* content = new QWidget();
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(12);
    // The two-part switch: both parts of equal width on one rounded track, the selected one highlighted.
    auto* switchRow = new QWidget();
    auto* switchLayout = new QHBoxLayout(switchRow);
    switchLayout->setContentsMargins(0, 0, 0, 0);
    auto* track = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, switchRow);
    track->setObjectName(QStringLiteral("serviceCentreTabs"));
    track->setRadius(22);
    track->setMaximumWidth(420);
    auto* parts = new QHBoxLayout(track);
    parts->setContentsMargins(4, 4, 4, 4);
    parts->setSpacing(4);
    m_applyTab = new SelectChip(centreCopy(QStringLiteral("Apply")), true, track);
    m_requestsTab = new SelectChip(centreCopy(QStringLiteral("My Requests")), false, track);
    // A tap only changes the state. The selected look and the visible page follow from rebuild, so
    // the chips and the stack cannot disagree. Tapping the current tab changes nothing, as setTab
    // ignores an equal value.
    connect(m_applyTab, &SelectChip::tapped, this, [this] { m_state.setTab(sc::Tab::apply); });
    connect(m_requestsTab, &SelectChip::tapped, this, [this] { m_state.setTab(sc::Tab::myRequests); });
    for (SelectChip* part : {m_applyTab, m_requestsTab}) {
        part->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        parts->addWidget(part, 1);
    }
    switchLayout->addWidget(track, 1);
    switchLayout->addStretch(0);
    auto* switchHolder = new QWidget();
    auto* switchPadding = new QVBoxLayout(switchHolder);
    switchPadding->setContentsMargins(16, 0, 16, 0);
    switchPadding->addWidget(new AdaptiveContentWidth(switchRow, request_frame::kMaxWidth, switchHolder));
    contentColumn->addWidget(switchHolder);

    m_tabs = new QStackedWidget(content);
    auto* apply = new QWidget();
    auto* applyColumn = new QVBoxLayout(apply);
    applyColumn->setContentsMargins(0, 0, 0, 0);
    applyColumn->setSpacing(16);
    // The holder starts empty and rebuild fills it, since the hero's figures change with the
    // loaded requests. The module card and the journey below depend on the mode alone, so they are
    // built once here.
    m_applyHero = new QWidget(apply);
    holderColumn(m_applyHero);
    applyColumn->addWidget(m_applyHero);
    applyColumn->addWidget(moduleCard());
    applyColumn->addWidget(journey());
    // The order of the two addWidget calls on the stack matters: this page becomes index 0 and My
    // Requests index 1, the numbers rebuild passes to setCurrentIndex.
    m_tabs->addWidget(tabScroll(apply));

    auto* requests = new QWidget();
    auto* requestsColumn = new QVBoxLayout(requests);
    requestsColumn->setContentsMargins(0, 0, 0, 0);
    requestsColumn->setSpacing(16);
    m_requestsHero = new QWidget(requests);
    holderColumn(m_requestsHero);
    requestsColumn->addWidget(m_requestsHero);
    m_chips = new QWidget(requests);
    holderColumn(m_chips);
    requestsColumn->addWidget(m_chips);
    // Holds the loading, error or empty panel. The grid is a sibling below it rather than a child,
    // so replacing the panel leaves the grid widget in place.
    m_area = new QWidget(requests);
    holderColumn(m_area);
    requestsColumn->addWidget(m_area);
    m_grid = new VirtualList(requests);
    m_grid->setObjectName(QStringLiteral("requestCards"));
    m_grid->setAccessibleName(QStringLiteral("Requests"));
    // Column count and gap come from the same function and constant that gridCardWidth calculates
    // with, so a change there reaches both.
    m_grid->setColumns(&sc::gridColumns);
    m_grid->cardDelegate()->setColumnGap(sc::kGridGap);
    m_grid->setGrowsWithRows(true);
    requestsColumn->addWidget(m_grid);
    m_tabs->addWidget(tabScroll(requests));
    contentColumn->addWidget(m_tabs, 1);
    m_shell->setContent(content);

    connect(m_grid, &VirtualList::opened, this, [this](const QString& key) {
        bool ok = false;
        const qlonglong id = key.toLongLong(&ok);
        // Keys of the "row-N" form fail the conversion and are ignored, because without an id
        // there is no details page to open.
        if (ok) {
            m_links.openDetails(this, id);
        }
    });

    QPointer<ZeltoServiceCenterLuxScreen> self(this);
    // The callbacks are set before load() because load() itself calls onChanged, and they come
    // after the widgets are created because rebuild touches the tabs, holders and grid. Setting
    // them earlier would let rebuild use uninitialised pointers.
    m_state.onChanged = [self] {
        if (self) {
            self->rebuild();
        }
    };
    // Captures nothing of the screen, so it needs no guard. The toast is the sole sign of a failed
    // reload while older requests are still on display, since area() then keeps the grid.
    m_state.onFailed = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    load();
    rebuild();
    // The condition can be asked after the screen has gone, so it tests the pointer first; it
    // holds once the screen exists and no load is running.
    ZeltoGuideLauncher::maybeShowFirstTime(this, texts.guideKey,
                                           [self] { return self && !self->m_state.loading(); });
}

// The body runs before the members are destroyed, while a QPointer to this screen is cleared only
// later, in the QWidget destructor. The guard in onChanged would therefore still pass during
// m_state's destruction, so the callbacks are emptied here.
ZeltoServiceCenterLuxScreen::~ZeltoServiceCenterLuxScreen() {
    m_state.onChanged = {};
    m_state.onFailed = {};
}

// The task is dropped on purpose: a QCoro task starts at once and runs on without its handle, and
// the outcome arrives through the state's callbacks.
void ZeltoServiceCenterLuxScreen::load() {
    (void)m_state.load();
}

// Shared by the hero's button, the module card with its button and the empty panel. The coroutine
// runs on after this returns, so it gets a guarded pointer rather than relying on this object.
void ZeltoServiceCenterLuxScreen::startWizard() {
    (void)runWizard(QPointer<ZeltoServiceCenterLuxScreen>(this));
}

// Static, with the pointer as a parameter, so the coroutine frame keeps its own copy and can test
// after each wait whether the screen still exists. The first line uses the pointer untested, so
// callers must pass a live screen.
QCoro::Task<void> ZeltoServiceCenterLuxScreen::runWizard(QPointer<ZeltoServiceCenterLuxScreen> self) {
    QFuture<QVariant> closing = self->m_links.openWizard(self);
    const QVariant result = co_await closing;
    // An invalid result ends the flow quietly, with no toast, reload or page. The same exit is
    // taken when the screen was closed while the wizard was open.
    if (!self || !result.isValid()) {
        co_return;
    }
    const std::int64_t id = result.toLongLong();
    // Shown before the reload, so the confirmation does not wait for the list or depend on it.
    page_toast::show(QStringLiteral("Request submitted"), AppToastType::success);
    QCoro::Task<void> loading = self->m_state.load();
    co_await std::move(loading);
    // The reload is a second wait during which the screen may have been closed, so the pointer is
    // tested again. Opening the details last means the list behind that page has already been
    // through its reload.
    if (self) {
        self->m_links.openDetails(self, id);
    }
}

// Brings the widgets in line with the state after each change. It recreates the hero, the chips
// and the panel instead of updating them, so no pointer to anything inside them may be kept
// between calls.
void ZeltoServiceCenterLuxScreen::rebuild() {
    m_shell->setLoading(m_state.loading());
    const bool requestsTab = m_state.tab() == sc::Tab::myRequests;
    m_applyTab->setSelected(!requestsTab);
    m_requestsTab->setSelected(requestsTab);
    m_tabs->setCurrentIndex(requestsTab ? 1 : 0);
    // Only the visible tab gets a fresh hero. The other one may be out of date, but showing it
    // takes a setTab call, which leads back here and replaces it.
    replaceChild(requestsTab ? m_requestsHero : m_applyHero, hero());
    // The chips, the panel and the cards belong to My Requests, so Apply can stop here. Results
    // loaded meanwhile stay in the state and are shown by the rebuild that follows the switch.
    if (!requestsTab) {
        return;
    }
    replaceChild(m_chips, chips());
    const sc::ModeTexts& texts = sc::textsOf(m_state.mode());
    const auto area = m_state.area();
    m_grid->setVisible(area == ServiceCentreState::Area::grid);
    switch (area) {
        case ServiceCentreState::Area::placeholders:
            replaceChild(m_area, request_views::loadingPanel(4, nullptr));
            break;
        case ServiceCentreState::Area::error:
            replaceChild(m_area,
                         request_views::emptyPanel(
                             QStringLiteral("cloud_off"), QStringLiteral("We could not load your requests"),
                             m_state.errorText().value_or(QString()), QStringLiteral("Try Again"),
                             [this] { load(); }, nullptr));
            break;
        case ServiceCentreState::Area::empty:
            replaceChild(m_area, request_views::emptyPanel(
                                     texts.emptyIcon, texts.emptyTitle, texts.emptyMessage, texts.mainAction,
                                     [this] { startWizard(); }, nullptr));
            break;
        case ServiceCentreState::Area::grid:
            replaceChild(m_area, nullptr);
            break;
    }
    // Runs for all four areas. Outside the grid area the filtered list is empty, so this also
    // clears old rows from the hidden grid.
    showCards();
}

// Passes the cards in the state's order, newest first, after the mode and the chosen filter have
// been applied.
void ZeltoServiceCenterLuxScreen::showCards() {
    std::vector<VirtualCard> cards;
    const auto shown = m_state.filteredRequests();
    cards.reserve(shown.size());
    for (std::size_t index = 0; index < shown.size(); ++index) {
        cards.push_back(cardOf(shown[index], static_cast<int>(index)));
    }
    m_grid->setRows(std::move(cards));
}

// Returns a new card without a parent; replaceChild gives it one. Each tab has its own holder, so
// the same builder serves both.
QWidget* ZeltoServiceCenterLuxScreen::hero() {
    const sc::ModeTexts& texts = sc::textsOf(m_state.mode());
    const QColor accent = modeAccent(m_state.mode());
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("serviceCentreHero"));
    auto* layout = new WidthSwitch(860, 20, 16, card);
    auto* lead = new QWidget(layout);
    auto* leadColumn = new QVBoxLayout(lead);
    leadColumn->setContentsMargins(0, 0, 0, 0);
    leadColumn->setSpacing(10);
    leadColumn->addWidget(new RequestIconTile(texts.heroIcon, accent, 52, lead));
    leadColumn->addWidget(page_text::label(centreCopy(texts.title), page_text::Role::title, lead, true));
    leadColumn->addWidget(
        page_text::label(centreCopy(texts.heroSubtitle), page_text::Role::secondary, lead, true));
    auto* action = new PrimaryGlassButton(
        texts.mainAction, [this] { startWizard(); }, accent, false, false, lead);
    action->setMaximumWidth(320);
    leadColumn->addWidget(action);
    leadColumn->addStretch(1);
    layout->addWidget(lead, 5);
    layout->addWidget(figures(), 6);
    card->addWidget(layout);
    return card;
}

QWidget* ZeltoServiceCenterLuxScreen::figures() {
    // Uses the mode's requests before filtering, so choosing a chip leaves the figures as they
    // are.
    const auto mine = m_state.scopedRequests();
    auto* panel = new QWidget();
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Two columns up to a width of 419 and three from 420.
    auto* badges = new ColumnGrid([](int width) { return width >= 420 ? 3 : 2; }, 10, panel);
    // Captures the locals by reference, which is fine as it is called only within this function.
    // The spoken name joins label and value, for example "Completed: 4".
    const auto badge = [&](const QString& label, const QString& value) {
        auto* tile = new FigureTile(centreCopy(label), value);
        tile->setAccessibleName(centreCopy(label) + QStringLiteral(": ") + value);
        badges->addWidget(tile);
    };
    if (m_state.mode() == sc::Mode::refer) {
        const sc::ReferFigures money = sc::referFigures(mine);
        panel->setObjectName(QStringLiteral("ReferEarningsCard"));
        column->addWidget(page_text::label(centreCopy(QStringLiteral("Estimated referral reward")),
                                           page_text::Role::label, panel));
        auto* large =
            page_text::label(service_requests::formatAed(money.estimated), page_text::Role::value, panel);
        large->setAccessibleName(centreCopy(QStringLiteral("Estimated referral reward")) +
                                 QStringLiteral(": ") + large->text());
        column->addWidget(large);
        badge(QStringLiteral("Pending review"), service_requests::formatAed(money.pending));
        badge(QStringLiteral("Approved reward"), service_requests::formatAed(money.approved));
        badge(QStringLiteral("Paid reward"), service_requests::formatAed(money.paid));
        badge(QStringLiteral("Total referrals"), QString::number(money.total));
        badge(QStringLiteral("Pending count"), QString::number(money.pendingCount));
    } else {
        const sc::ConciergeFigures figures = sc::conciergeFigures(mine);
        panel->setObjectName(QStringLiteral("ConciergeSnapshotCard"));
        badge(QStringLiteral("Open requests"), QString::number(figures.open));
        badge(QStringLiteral("In review"), QString::number(figures.inReview));
        badge(QStringLiteral("Completed"), QString::number(figures.completed));
        badge(QStringLiteral("Last request date"), figures.lastDate);
    }
    column->addWidget(badges);
    return panel;
}

// Called once from the constructor, after m_state is ready, because texts and accent come from its
// mode.
QWidget* ZeltoServiceCenterLuxScreen::moduleCard() {
    const sc::ModeTexts& texts = sc::textsOf(m_state.mode());
    const QColor accent = modeAccent(m_state.mode());
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("ModuleActionCard"));
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    row->addWidget(new RequestIconTile(texts.cardIcon, accent, 48, card), 0, Qt::AlignTop);
    auto* texts_ = new QVBoxLayout();
    texts_->setSpacing(6);
    texts_->addWidget(page_text::label(centreCopy(texts.cardTitle), page_text::Role::heading, card, true));
    texts_->addWidget(page_text::label(centreCopy(texts.cardText), page_text::Role::secondary, card, true));
    for (const QString& point : texts.cardPoints) {
        texts_->addWidget(
            page_text::label(QStringLiteral("•  ") + centreCopy(point), page_text::Role::body, card, true));
    }
    row->addLayout(texts_, 1);
    card->body()->addLayout(row);
    auto* action = new PrimaryGlassButton(
        texts.mainAction, [this] { startWizard(); }, accent, false, false, card);
    action->setMaximumWidth(320);
    card->addWidget(action);
    // Makes the whole face of the card start the wizard, besides the button. The object is not
    // stored because the card owns it.
    new CentreCardTap(card, [this] { startWizard(); });
    return card;
}

// The steps are the same in both modes; only the accent of the numbers differs. Titles and texts
// pass through centreCopy, while the numbers are shown as written.
QWidget* ZeltoServiceCenterLuxScreen::journey() {
    auto* card = new SectionCard(centreCopy(QStringLiteral("How it works")));
    const struct {
        const char* number;
        const char* title;
        const char* text;
    } steps[] = {
        {"01", "Choose the right path",
         "Zelto Refer is earnings-focused. Zelto Concierge is service-focused."},
        {"02", "Submit with clarity",
         "Each wizard separates service choice, details, and final review so the form stays readable."},
        {"03", "Track everything",
         "My Requests keeps statuses, dates, and details easy to review on any screen size."},
    };
    for (const auto& step : steps) {
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(new StepNumber(QString::fromLatin1(step.number), modeAccent(m_state.mode()), card), 0,
                       Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(
            page_text::label(centreCopy(QString::fromUtf8(step.title)), page_text::Role::strong, card, true));
        texts->addWidget(page_text::label(centreCopy(QString::fromUtf8(step.text)),
                                          page_text::Role::secondary, card, true));
        row->addLayout(texts, 1);
        card->body()->addLayout(row);
    }
    return card;
}

QWidget* ZeltoServiceCenterLuxScreen::chips() {
    // Counted before filtering, so choosing a chip does not change the numbers on the others.
    // Entry i belongs to filters()[i], and the loop relies on that shared order.
    const auto counts = sc::counts(m_state.scopedRequests());
    auto* bar = new WrappingBar(sc::kChipsWrapWidth, 8);
    bar->setObjectName(QStringLiteral("RequestFilterBar"));
    for (std::size_t index = 0; index < sc::filters().size(); ++index) {
        const sc::Filter filter = sc::filters()[index];
        auto* chip = new SelectChip(sc::chipText(filter, counts[index]), filter == m_state.filter());
        // The filter is captured by value because the loop variable is gone when the tap comes.
        // The tap leads to a rebuild that replaces this whole bar, which is how the new selection
        // becomes visible.
        connect(chip, &SelectChip::tapped, this, [this, filter] { m_state.setFilter(filter); });
        bar->addWidget(chip);
    }
    return bar;
}
