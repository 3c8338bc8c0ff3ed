// One service request on its own page.
#include "screens/service_requests/request_details_page.h"

#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "networks/rest_apis_service_requests.h"
#include "screens/service_requests/request_frame.h"
#include "screens/service_requests/wizard_kit.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Fetcher used when the page is given none. The client is a local of the coroutine, so it lives in
// the coroutine's frame until the awaited answer has arrived; a caller need not keep anything
// alive for it.
QCoro::Task<ZeltoServiceRequest> fetchFromBackEnd(std::int64_t id) {
    const ZeltoRemoteApi api;
    co_return co_await api.getById(id);
}

QString detailsCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a type is added; until it gets a case, such a type takes the receipt icon.
QString detailsIcon(RequestType type) {
    switch (type) {
        case RequestType::refer:
            return QStringLiteral("currency_exchange");
        case RequestType::concierge:
            return QStringLiteral("room_service");
        case RequestType::other:
            break;
    }
    return QStringLiteral("receipt_long");
}

}  // namespace

// The layout holds only the two texts; paintEvent draws the frame and the marker behind them.
TimelineTile::TimelineTile(const TimelineStep& step, QWidget* parent) : QWidget(parent), m_step(step) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    // Keeps the marker's place free. Its 28 px size and the 12 px margins are repeated as plain
    // numbers in paintEvent, so change them in both places or the texts will run into the marker.
    row->addSpacerItem(new QSpacerItem(28, 28, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(page_text::label(step.title, page_text::Role::strong, this, true));
    texts->addWidget(page_text::label(step.subtitle, page_text::Role::caption, this, true));
    row->addLayout(texts, 1);
    // On screen the state shows only in the painted marker, so it is put into words for screen
    // readers: an active step is described as its subtitle followed by ", active".
    const QString state = step.state == TimelineState::complete ? QStringLiteral("complete")
                          : step.state == TimelineState::active ? QStringLiteral("active")
                                                                : QStringLiteral("upcoming");
    setAccessibleName(step.title);
    setAccessibleDescription(step.subtitle + QStringLiteral(", ") + state);
}

QColor TimelineTile::markerColor(TimelineState state) {
    switch (state) {
        // Green accent, amber accent and grey (the mark on them held at 3:1 when painted).
        case TimelineState::complete:
            // QColor's constructor from a packed value ignores the alpha byte and gives a solid
            // colour, so the see-through disc needs withOpacity in paintEvent.
            return QColor(0xFF69F0AE);
        case TimelineState::active:
            return QColor(0xFFFFD740);
        case TimelineState::upcoming:
            break;
    }
    return QColor(0xFF9E9E9E);
}

void TimelineTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& palette = design::palette();
    painter.setPen(QPen(palette.hairline, 1));
    painter.setBrush(colors::withOpacity(palette.surfaceInset, 0.6));
    // The half pixel inset puts the centre of the 1 px outline on pixel centres, which keeps the
    // line sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    const QColor colour = markerColor(m_step.state);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The row layout mirrors itself in right-to-left, but painting does not, so the marker's x is
    // worked out by hand: in a tile 300 wide it is 300 - 12 - 28 = 260, leaving 12 px to the right
    // edge.
    const QRectF marker(rtl ? width() - 12 - 28 : 12, 12, 28, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(colour, 0.18));
    painter.drawEllipse(marker);
    const QColor glyph = page_text::readable(colour, palette.surfaceCard, 3.0);
    // Upcoming steps get a dot 8 px across. Complete and active steps share the check mark in a 16
    // px box (28 less 6 on each side) and differ only in colour.
    if (m_step.state == TimelineState::upcoming) {
        painter.setBrush(glyph);
        painter.drawEllipse(marker.center(), 4, 4);
    } else {
        app_icons::paint(painter, marker.adjusted(6, 6, -6, -6), u"check", glyph);
    }
}

// An empty fetcher falls back to the back end. The shell, the scroll area and both callbacks are
// set up before the first load, because rebuild uses the first two without a null check and a
// change reported before onChanged is set would not be drawn.
RequestDetailsLuxPage::RequestDetailsLuxPage(std::int64_t id, RequestDetailsState::Fetcher fetcher,
                                             QWidget* parent)
    : QWidget(parent),
      m_state(id, fetcher ? std::move(fetcher) : RequestDetailsState::Fetcher(&fetchFromBackEnd),
              [](const std::exception& error) { return main::services()->errorText(error); }) {
    setObjectName(QStringLiteral("requestDetailsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_shell = new ResponsiveShell(
        QStringLiteral("Request Details"), {}, [this] { load(); }, this);
    column->addWidget(m_shell);
    m_scroll = request_views::transparentScroll();
    m_shell->setContent(m_scroll);

    QPointer<RequestDetailsLuxPage> self(this);
    m_state.onChanged = [self] {
        if (self) {
            self->rebuild();
        }
    };
    m_state.onFailed = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    load();
}

// The QPointer held by onChanged turns null only in the base class destructor, after this body and
// the members are gone. Clearing the callbacks here stops a late change from rebuilding a half
// destroyed page.
RequestDetailsLuxPage::~RequestDetailsLuxPage() {
    m_state.onChanged = {};
    m_state.onFailed = {};
}

// Used for the first load, the shell's action and both Refresh buttons. The call's result is
// dropped, since outcomes come back through onChanged and onFailed.
void RequestDetailsLuxPage::load() {
    (void)m_state.load();
}

// Builds the whole body anew on each change instead of updating widgets, so no pointer into the
// old content may be kept across a call. Loading is tested first: a refresh shows the loading
// panel even if a request is already held.
void RequestDetailsLuxPage::rebuild() {
    m_shell->setLoading(m_state.loading());
    auto* content = new QWidget();
    auto* items = new QVBoxLayout(content);
    items->setContentsMargins(0, 4, 0, 24);
    items->setSpacing(16);
    const auto& request = m_state.request();
    if (m_state.loading()) {
        items->addWidget(request_views::loadingPanel(3, content));
    } else if (!request) {
        items->addWidget(request_views::emptyPanel(
            QStringLiteral("receipt_long"), QStringLiteral("Request details are unavailable"),
            QStringLiteral("Try refreshing this page."), QStringLiteral("Refresh"), [this] { load(); },
            content));
    } else {
        // The cards are made without a parent; adding them to this layout makes them children of
        // the content widget, which then owns them.
        items->addWidget(headerCard(*request));
        items->addWidget(timelineCard(*request));
        items->addWidget(detailsGrid(*request));
    }
    items->addStretch(1);
    auto* body = new QWidget();
    auto* padded = new QVBoxLayout(body);
    padded->setContentsMargins(16, 0, 16, 0);
    padded->addWidget(new AdaptiveContentWidth(content, request_frame::kMaxWidth, body));
    // Read before setWidget, which deletes the old body. The value is put back afterwards, and the
    // scroll bar clamps it to its range at that moment: 500 becomes 200 if the maximum is then
    // 200.
    const int scroll = m_scroll->verticalScrollBar() ? m_scroll->verticalScrollBar()->value() : 0;
    m_scroll->setWidget(body);
    m_body = body;
    m_scroll->verticalScrollBar()->setValue(scroll);
}

// The request's type picks the icon, accent, badge and sentence, while the status feeds only the
// pill.
QWidget* RequestDetailsLuxPage::headerCard(const ZeltoServiceRequest& request) {
    const RequestType type = service_requests::requestTypeOf(request);
    auto* card = new SectionCard();
    card->setObjectName(QStringLiteral("requestDetailsHeader"));
    auto* layout = new WidthSwitch(720, 16, 12, card);
    auto* lead = new QWidget(layout);
    auto* leadRow = new QHBoxLayout(lead);
    leadRow->setContentsMargins(0, 0, 0, 0);
    leadRow->setSpacing(14);
    leadRow->addWidget(new RequestIconTile(detailsIcon(type), request_frame::typeAccent(type), 56, lead), 0,
                       Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    auto* badges = new QHBoxLayout();
    badges->setSpacing(8);
    badges->addWidget(request_views::typeBadge(type, lead));
    badges->addWidget(request_views::statusPill(request.status, lead));
    badges->addStretch(1);
    texts->addLayout(badges);
    texts->addWidget(
        page_text::label(request_details::shownServiceName(request), page_text::Role::title, lead, true));
    // Concierge and other requests share the second sentence.
    texts->addWidget(
        page_text::label(type == RequestType::refer
                             ? QStringLiteral("Refer a qualified client. Track approval and payout clearly.")
                             : QStringLiteral("Trusted service request with clear follow-up status."),
                         page_text::Role::secondary, lead, true));
    leadRow->addLayout(texts, 1);
    layout->addWidget(lead, 1);
    auto* refresh = new PrimaryGlassButton(
        QStringLiteral("Refresh"), [this] { load(); }, request_frame::typeAccent(type), false, true, layout);
    // Equal minimum and maximum fix the button's width at 140 px.
    refresh->setMinimumWidth(140);
    refresh->setMaximumWidth(140);
    layout->addWidget(refresh);
    card->addWidget(layout);
    return card;
}

QWidget* RequestDetailsLuxPage::timelineCard(const ZeltoServiceRequest& request) {
    auto* card = new SectionCard(detailsCopy(QStringLiteral("Request timeline")));
    card->setObjectName(QStringLiteral("requestTimeline"));
    auto* steps = new WidthSwitch(760, 12, 10, card);
    // Each step gets the same stretch of 1, so no tile is favoured when space is shared out.
    for (const TimelineStep& step : request_details::timelineFor(request)) {
        steps->addWidget(new TimelineTile(step, steps), 1);
    }
    card->addWidget(steps);
    return card;
}

QWidget* RequestDetailsLuxPage::detailsGrid(const ZeltoServiceRequest& request) {
    auto* grid = new ColumnGrid(&request_details::gridColumns, 14);
    grid->setObjectName(QStringLiteral("requestDetailsGrid"));
    for (const SummaryEntry& entry : request_details::detailsFor(request)) {
        auto* tile = new SafeInfoTile(entry);
        // Joins label and value into one name, so a screen reader announces the pair together, as
        // in "Label: value".
        tile->setAccessibleName(entry.label + QStringLiteral(": ") + entry.value);
        grid->addWidget(tile);
    }
    return grid;
}
