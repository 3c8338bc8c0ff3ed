// The finance request details page.
#include "screens/finance/finance_request_details_page.h"

#include "components/price_widget.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/finance/finance_amounts.h"
#include "screens/finance/finance_views.h"
#include "shell/busy_overlay.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

namespace {

using finance_views::arabic;
using finance_views::valueRow;
using page_text::Role;

// Last step for the money rows of the summary: the decimal is rounded to the cent and turned into
// a double only here, because the shared price format takes a real. Sums and percentages are done
// before this call, so no binary fraction enters them.
QString priceText(const finance_amounts::Decimal& amount) {
    return NumExtension::toPriceFormat(finance_amounts::toReal(amount), price_display::settings());
}

}  // namespace

// Builds the fixed shell once: a stack holding the waiting line and the scrolling frame. What the
// frame shows is rebuilt by render() on each state change, so the constructor creates no cards
// itself.
FinanceRequestDetailsPage::FinanceRequestDetailsPage(std::int64_t requestId, FinanceRequestDetailsState::Fetch fetch,
                                                     QWidget* parent)
    : QWidget(parent), m_state(requestId, std::move(fetch)) {
    setObjectName(QStringLiteral("finance_request_details"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Finance Request")));
    // The callbacks below hold this guarded pointer rather than a bare `this`; it turns null when
    // the page is destroyed, so a late call does nothing.
    QPointer<FinanceRequestDetailsPage> self(this);
    QVBoxLayout* column = finance_views::pushedPageColumn(this, DesignContext::instance().copy(QStringLiteral("Finance Request")),
                                                          QStringLiteral("receipt_long"), [self] {
                                                              if (self) {
                                                                  // Only the state is asked to reload. The page
                                                                  // repaints through the subscription to its changes,
                                                                  // not from here.
                                                                  self->m_state.refresh();
                                                              }
                                                          });

    m_content = new QStackedWidget(this);
    m_waiting = new LoadingState(LoadingState::Style::line, {}, 1, m_content);
    PageFrame::Options options;
    options.maxWidth = 760;
    m_frame = new PageFrame(options, m_content);
    m_content->addWidget(m_waiting);
    m_content->addWidget(m_frame);
    column->addWidget(m_content, 1);
    busy_overlay::follow(this);

    // Subscribed before the first refresh, so that a change announced during that call already
    // reaches render(). The subscription is kept in a member because it has to last as long as the
    // page.
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    m_state.refresh();
    // Paints whatever phase the state is in by now, without relying on refresh() having announced
    // a change.
    render();
}

FinanceRequestDetailsPage::~FinanceRequestDetailsPage() = default;

// Maps the state's phase to one of the two stack pages. Waiting only switches the page and leaves
// the previous body in the hidden frame; the other phases replace that body with either the
// failure card or the full set of cards.
void FinanceRequestDetailsPage::render() {
    if (m_state.phase() == FinanceRequestDetailsState::Phase::waiting) {
        m_content->setCurrentWidget(m_waiting);
        return;
    }
    // Null on the first pass, which delete accepts. Deleting the widget also takes it out of the
    // frame's layout, and both branches below assign m_body again, so the old pointer is not used
    // afterwards.
    delete m_body;
    if (m_state.phase() == FinanceRequestDetailsState::Phase::failed) {
        auto* card = new SectionCard({}, {}, m_frame->body());
        card->setObjectName(QStringLiteral("finance_request_failed"));
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        auto* icon = new QLabel(card);
        icon->setTextFormat(Qt::PlainText);
        const QColor danger = page_text::readable(QColor(0xFFFF5252), design::palette().surfaceCard, 3.0);
        icon->setPixmap(app_icons::icon(u"error_outline", danger, 22).pixmap(22, 22));
        // The label holds only a pixmap, so the failure text is given as its accessible name for
        // screen readers.
        icon->setAccessibleName(m_state.failure());
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(page_text::label(m_state.failure(), Role::danger, card, true), 1);
        card->body()->addLayout(row);
        m_body = card;
    } else {
        // Reached in any phase other than waiting and failed, and the request is dereferenced
        // unchecked: such a phase must come with a request.
        m_body = cards(*m_state.request(), m_frame->body());
    }
    m_frame->addWidget(m_body);
    m_content->setCurrentWidget(m_frame);
}

// Builds the whole card column under a single holder, so that render() can drop everything with
// one delete. The request is read only during this call; nothing built here keeps a reference to
// it.
QWidget* FinanceRequestDetailsPage::cards(const FinanceRequestModel& request, QWidget* parent) {
    const bool ar = arabic();
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Header.
    auto* header = new SectionCard({}, {}, holder);
    header->setObjectName(QStringLiteral("finance_request_header"));
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(page_text::label((ar ? QStringLiteral("الصفقات العقارية") : QStringLiteral("Deals")) +
                                             QStringLiteral(" #") + QString::number(request.bookingId),
                                         Role::heading, header),
                        1);
    // Bold on the status colour at 14 % with a 36 % border, the text in the theme's text colour.
    StatusPill* status = finance_views::requestStatusPill(finance_labels::statusLabel(request.status, ar), request.status,
                                                          0.14, 0.36, header);
    status->setObjectName(QStringLiteral("finance_request_status"));
    status->setPlainInk(true);
    titleRow->addWidget(status);
    header->body()->addLayout(titleRow);
    header->body()->addWidget(page_text::label(finance_labels::developerAndProject(request), Role::secondary, header, true));
    column->addWidget(header);

    // Finance summary.
    const double base = request.eligibleCommissionAmount > 0 ? request.eligibleCommissionAmount : request.commissionAmount;
    // A non-finite amount reads as 0, which makes the financed, interest and net rows zero too.
    const finance_amounts::Decimal requested = finance_amounts::of(request.requestedAmount);
    // Left unrounded, with the percentage taken of the requested amount and not of the commission:
    // 2.5 % of 10000 is 250, which leaves a net of 9750.
    const finance_amounts::Decimal interest =
        finance_amounts::percentOf(finance_amounts::of(request.interestPercent), requested);
    auto* summary = new SectionCard(DesignContext::instance().copy(QStringLiteral("Finance Summary")), {}, holder);
    summary->setObjectName(QStringLiteral("finance_request_summary"));
    QVBoxLayout* body = summary->body();
    // The eligible commission is shown when it is above zero, otherwise the plain commission
    // amount: 0 eligible and 8000 commission shows 8000. This row does not feed the figures below.
    body->addWidget(valueRow(DesignContext::instance().copy(QStringLiteral("Your commission")), priceText(finance_amounts::of(base)), true, summary));
    // Display only: the financed amount comes from the request and is not recomputed from this
    // percentage. Two decimals are always written, so 12.5 reads "12.50%".
    body->addWidget(valueRow(DesignContext::instance().copy(QStringLiteral("Finance %")),
                             finance_amounts::fixed(finance_amounts::of(request.financePercent), 2) + QLatin1Char('%'),
                             false, summary));
    body->addWidget(valueRow(DesignContext::instance().copy(QStringLiteral("Interest %")),
                             finance_amounts::fixed(finance_amounts::of(request.interestPercent), 2) + QLatin1Char('%'),
                             false, summary));
    body->addWidget(finance_views::divider(summary));
    body->addWidget(valueRow(ar ? QStringLiteral("ممول") : QStringLiteral("Financed"), priceText(requested), true, summary));
    body->addWidget(valueRow(DesignContext::instance().copy(QStringLiteral("Interest amount")), priceText(interest), false, summary));
    // Subtracts the unrounded interest, and each row is rounded on its own. With 100.10 financed
    // at 5 %, the interest 5.005 becomes 5.01 and the net 95.095 becomes 95.10.
    body->addWidget(valueRow(ar ? QStringLiteral("صافي الوكيل") : QStringLiteral("Net to agent"),
                             priceText(requested - interest), true, summary));
    column->addWidget(summary);

    // Timeline.
    auto* timeline = new SectionCard(DesignContext::instance().copy(QStringLiteral("Timeline")), {}, holder);
    timeline->setObjectName(QStringLiteral("finance_request_timeline"));
    // These three rows are added whatever the dates hold; how each one reads is left to
    // timelineText.
    timeline->body()->addWidget(valueRow(DesignContext::instance().copy(QStringLiteral("Submitted")),
                                         finance_labels::timelineText(request.submittedAt), false, timeline));
    timeline->body()->addWidget(valueRow(ar ? QStringLiteral("معتمد") : QStringLiteral("Approved"),
                                         finance_labels::timelineText(request.approvedAt), false, timeline));
    timeline->body()->addWidget(valueRow(ar ? QStringLiteral("تم الدفع") : QStringLiteral("Paid"),
                                         finance_labels::timelineText(request.paidAt), false, timeline));
    column->addWidget(timeline);

    // Without notes to show, the card is left out entirely instead of standing empty under its
    // heading.
    if (const auto notes = finance_labels::shownNotes(request.notes)) {
        auto* card = new SectionCard(DesignContext::instance().copy(QStringLiteral("Notes")), {}, holder);
        card->setObjectName(QStringLiteral("finance_request_notes"));
        card->body()->addWidget(page_text::label(*notes, Role::body, card, true));
        column->addWidget(card);
    }

    auto* actions = new SectionCard({}, {}, holder);
    auto* open = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Open Financing Screen")), actions);
    open->setObjectName(QStringLiteral("finance_request_open_financing"));
    QPointer<FinanceRequestDetailsPage> self(this);
    // Copied by value because the click comes long after this call, when the request reference may
    // no longer be valid.
    const std::int64_t bookingId = request.bookingId;
    open->setSyncAction([self, bookingId] {
        if (self) {
            finance_views::openFinancing(self, bookingId);
        }
    });
    actions->body()->addWidget(open);
    column->addWidget(actions);
    return holder;
}
