// The media services shop page.
#include "screens/media_shop/media_shop_page.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/slide_in.h"
#include "kivo/pages/status_pill.h"
#include "screens/media_shop/media_booking_sheet.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// "45 min", English as written, kept left to right inside right-to-left text (a left-to-right isolate; without it an
// Arabic line shows "min 45").
QString minutesText(std::int64_t minutes) {
    // U+2066 opens the isolate and U+2069 closes it, so the order of text around it isn't
    // affected. The string is two characters longer than it looks, which matters when comparing
    // it.
    return QChar(0x2066) + QString::number(minutes) + QStringLiteral(" min") + QChar(0x2069);
}

// Empties a layout for refilling, nested layouts included. Only the rows go; the layout passed in
// stays in its panel.
void clearRows(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so the widget is hidden first or it would
            // stay visible over the new rows. The delay also keeps a widget alive when its own
            // signal led to this call.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // A nested layout is its own layout item. Its contents are cleared here, and the
            // delete below then removes the layout itself. A spacer matches neither branch and is
            // just deleted.
            clearRows(inner);
        }
        delete item;
    }
}

// One service: the title with its price pill, the description, and the unit and duration chips. The
// selected card has a stronger border and fill.
class MediaServiceCard final : public TapControl {
public:
    // Copies what it shows out of `service` and keeps only the id, so the card doesn't depend on
    // the list entry staying in place.
    MediaServiceCard(const ZeltoMediaService& service, QWidget* parent) : TapControl(parent, 0.99), m_id(service.id) {
        // The name carries the id, so service 7 can be found as "mediaService7".
        setObjectName(QStringLiteral("mediaService%1").arg(service.id));
        setAccessibleName(service.title);
        setFocusRingRadius(18);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
        auto* top = new QHBoxLayout();
        top->addWidget(page_text::label(service.title, page_text::Role::strong, this, true), 1);
        auto* price = new StatusPill(zelto_media::formatAed(service.priceAed), PillTone::primary, {}, this);
        m_pills.append(price);
        top->addWidget(price, 0, Qt::AlignTop);
        column->addLayout(top);
        // A description of nothing but spaces is empty after trimming and adds no label, which
        // avoids a blank gap in the card.
        if (const QString description = service.description.trimmed(); !description.isEmpty()) {
            column->addWidget(page_text::label(description, page_text::Role::secondary, this, true));
        }
        const QString unit = service.unitLabel.trimmed();
        const std::optional<std::int64_t> duration = service.shownDuration();
        // The chip row is added only when there is something to put in it. A service with a
        // duration but no unit gets the duration chip alone.
        if (!unit.isEmpty() || duration) {
            auto* chips = new QHBoxLayout();
            chips->setSpacing(6);
            if (!unit.isEmpty()) {
                m_pills.append(new StatusPill(unit, PillTone::neutral, QStringLiteral("fit_screen"), this));
                chips->addWidget(m_pills.last());
            }
            if (duration) {
                m_pills.append(new StatusPill(minutesText(*duration), PillTone::neutral,
                                              QStringLiteral("schedule"), this));
                chips->addWidget(m_pills.last());
            }
            chips->addStretch(1);
            column->addLayout(chips);
        }
        // Runs last, because it goes through m_pills and would miss any pill added after it.
        restyle();
    }

    [[nodiscard]] std::int64_t serviceId() const { return m_id; }
    // refresh() calls this for each card on every redraw, so an unchanged state returns without
    // restyling or repainting. The accessible description tells a screen reader what the border
    // and fill show to the eye.
    void setSelected(bool selected) {
        if (m_selected != selected) {
            m_selected = selected;
            setAccessibleDescription(selected ? QStringLiteral("Selected") : QString());
            restyle();
            update();
        }
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        // The outline is drawn centred on the path, so the selected card's 2-pixel pen reaches 1
        // pixel outwards. The inset of 1 leaves just that room; without it the border would be cut
        // at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath path;
        path.addRoundedRect(box, 18, 18);
        painter.fillPath(path, fill());
        painter.setPen(QPen(m_selected ? palette.primary : palette.hairline, m_selected ? 2.0 : 1.0));
        painter.drawPath(path);
    }

private:
    [[nodiscard]] QColor fill() const { return m_selected ? design::palette().primarySoft : design::palette().surfaceCard; }
    // The pills read their text against the card's own fill, under the hover tint too.
    void restyle() {
        // Mixes the card's fill with 3% of the text colour. It depends on fill(), so it has to be
        // worked out again whenever the selection changes.
        const QColor backdrop = colors::lerp(fill(), design::palette().textPrimary, 0.03);
        for (StatusPill* pill : m_pills) {
            pill->setBackdrop(backdrop);
            // English as written ("45 min"): read left to right in Arabic too.
            pill->setLayoutDirection(Qt::LeftToRight);
        }
    }

    std::int64_t m_id;
    bool m_selected = false;
    QList<StatusPill*> m_pills;
};

// Builds a heading row whose icon also carries the text as its accessible name. The label takes
// the stretch, so the icon keeps its place at the leading side.
QWidget* iconHeading(const QString& icon, const QString& text, const QColor& colour, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* glyph = new QLabel(row);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(icon, colour, 24).pixmap(24, 24));
    glyph->setAccessibleName(text);
    layout->addWidget(glyph);
    layout->addWidget(page_text::label(text, page_text::Role::heading, row), 1);
    return row;
}

}  // namespace

namespace media_shop {

// The page belongs to `parent` through Qt's ownership; with a null parent the caller has to delete
// it.
QWidget* buildShopPage(QWidget* parent) { return new ZeltoMediaPage(parent); }

// Shows the paid notice and waits until it is closed. True means one of its two buttons was used;
// a close without a value gives false, and so does a missing context.
QCoro::Task<bool> showPaymentSynced(QWidget* context, std::int64_t orderId) {
    if (context == nullptr || context->window() == nullptr) {
        co_return false;
    }
    BottomSheetOptions options;
    options.maxWidth = 480;
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [orderId](ZeltoBottomSheet* sheet) -> QWidget* {
            // The buttons hold a guarded pointer, so a tap arriving after the sheet is gone does
            // nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new QWidget();
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(20, 18, 20, 20);
            column->setSpacing(12);
            auto* top = new QHBoxLayout();
            top->addWidget(iconHeading(QStringLiteral("check_circle"), QStringLiteral("Payment Synced"),
                                       page_text::color(page_text::Role::success), content),
                           1);
            auto* close = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close"), 40, 22, content);
            QObject::connect(close, &TapControl::tapped, content, [owner] {
                if (owner) {
                    // Closes with the same value as "Done", so the caller treats both as having
                    // read the notice.
                    owner->close(true);
                }
            });
            top->addWidget(close);
            column->addLayout(top);
            column->addWidget(page_text::label(QStringLiteral("Order #%1 is paid and saved in your dashboard.").arg(orderId),
                                               page_text::Role::body, content, true));
            auto* done = page_buttons::primary(QStringLiteral("Done"), QStringLiteral("mediaSyncedDone"), content, 48);
            done->setSyncAction([owner] {
                if (owner) {
                    owner->close(true);
                }
            });
            column->addWidget(done);
            return content;
        },
        options);
    const QVariant value = co_await std::move(closed);
    // An invalid QVariant means that the sheet ended without an answer.
    co_return value.isValid() && value.toBool();
}

}  // namespace media_shop

// Passes empty operations on purpose: the other constructor then builds the state with its own
// defaults. Only the booking sheet and the paid notice are named here.
ZeltoMediaPage::ZeltoMediaPage(QWidget* parent)
    : ZeltoMediaPage(ZeltoMediaShopState::Operations{}, &media_shop::openBookingSheet, &media_shop::showPaymentSynced,
                     parent) {}

// Lays out all the panels once; after that refresh() only fills, shows or hides them. `services`
// alone decides whether the given operations are used, so a set without it is ignored as a whole
// and the state takes its defaults.
ZeltoMediaPage::ZeltoMediaPage(ZeltoMediaShopState::Operations operations, BookingOpener opener, SyncedSheet synced,
                               QWidget* parent)
    : QWidget(parent), m_state(operations.services ? ZeltoMediaShopState(std::move(operations)) : ZeltoMediaShopState()),
      m_opener(std::move(opener)), m_synced(std::move(synced)) {
    setObjectName(QStringLiteral("zeltoMediaPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_frame = new PageFrame(PageFrame::Options{760, QMargins(20, 16, 20, 24), 14, false});
    // The floating glass header of the media pages: "Zelto Media" (as written) with its video-camera icon.
    GlobalGlassScaffold::Options scaffold;
    scaffold.title = QStringLiteral("Zelto Media");
    scaffold.icon = QStringLiteral("video_camera_front");
    scaffold.showBack = true;
    // Guarded because the handler is held by the scaffold's options and not tied to this page's
    // lifetime by a connection.
    scaffold.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    scaffold.body = m_frame;
    scaffold.maxWidth = 760;
    outer->addWidget(new GlobalGlassScaffold(scaffold, this), 1);

    auto* intro = new SectionCard({}, {}, m_frame);
    intro->addWidget(iconHeading(QStringLiteral("video_camera_front"), QStringLiteral("Zelto Media"),
                                 page_text::color(page_text::Role::accent), intro));
    intro->addWidget(page_text::label(QStringLiteral("Choose a service → book time → pay securely."),
                                      page_text::Role::secondary, intro, true));
    m_frame->addWidget(intro);

    auto* errorPanel = new SectionCard({}, {}, m_frame);
    auto* errorRow = new QHBoxLayout();
    auto* errorGlyph = new QLabel(errorPanel);
    errorGlyph->setTextFormat(Qt::PlainText);
    errorGlyph->setPixmap(app_icons::icon(u"cancel", page_text::color(page_text::Role::danger), 22).pixmap(22, 22));
    errorRow->addWidget(errorGlyph, 0, Qt::AlignTop);
    m_errorText = page_text::label({}, page_text::Role::danger, errorPanel, true);
    m_errorText->setObjectName(QStringLiteral("mediaShopError"));
    errorRow->addWidget(m_errorText, 1);
    auto* retry = new KivoTextButton(QStringLiteral("Retry"), errorPanel);
    // Starts the same load as the refresh button below. The task is dropped and runs on by itself,
    // and its outcome comes back through the state's callbacks.
    connect(retry, &TapControl::tapped, this, [this] { (void)m_state.loadServices(); });
    errorRow->addWidget(retry, 0, Qt::AlignTop);
    errorPanel->body()->addLayout(errorRow);
    m_errorPanel = errorPanel;
    m_frame->addWidget(errorPanel);

    // The heading and refresh button are placed beside m_serviceRows, not inside it, so clearing
    // the rows leaves them standing. The summary and order panels are split the same way.
    m_servicesPanel = new SectionCard({}, {}, m_frame);
    auto* servicesHeader = new QHBoxLayout();
    servicesHeader->addWidget(page_text::label(QStringLiteral("Services"), page_text::Role::heading, m_servicesPanel), 1);
    auto* refreshButton = new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh services"), 40, 22, m_servicesPanel);
    connect(refreshButton, &TapControl::tapped, this, [this] { (void)m_state.loadServices(); });
    servicesHeader->addWidget(refreshButton);
    m_servicesPanel->body()->addLayout(servicesHeader);
    // Holds exactly what rebuildServices() puts in: the loading lines, the empty text or one card
    // for each service.
    m_serviceRows = new QVBoxLayout();
    m_serviceRows->setSpacing(10);
    m_servicesPanel->body()->addLayout(m_serviceRows);
    m_frame->addWidget(m_servicesPanel);

    m_summary = new SectionCard(QStringLiteral("Summary"), {}, m_frame);
    m_summaryRows = new QVBoxLayout();
    m_summaryRows->setSpacing(6);
    m_summary->body()->addLayout(m_summaryRows);
    m_frame->addWidget(m_summary);

    // Hidden by refresh() until the state has an order. The confirm button is fixed in the panel,
    // while the id and amount rows are filled on each redraw.
    m_orderPanel = new SectionCard({}, {}, m_frame);
    m_orderPanel->addWidget(iconHeading(QStringLiteral("verified"), QStringLiteral("Order Created"),
                                        page_text::color(page_text::Role::success), m_orderPanel));
    m_orderRows = new QVBoxLayout();
    m_orderRows->setSpacing(6);
    m_orderPanel->body()->addLayout(m_orderRows);
    auto* confirm = page_buttons::primary(QStringLiteral("Confirm Payment"), QStringLiteral("mediaConfirmPayment"), m_orderPanel, 48);
    // Confirms the order the state holds; the booking sheet is not opened again for this.
    confirm->setSyncAction([this] { (void)confirmPayment(); });
    m_orderPanel->addWidget(confirm);
    m_orderPanel->addWidget(page_text::label(QStringLiteral("After paying, confirm to sync order status in your backend."),
                                             page_text::Role::caption, m_orderPanel, true));
    m_frame->addWidget(m_orderPanel);

    // The bar sits below the scaffold in the outer layout, so it doesn't scroll with the panels.
    // refresh() hides it while no service is selected.
    m_bottomBar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_bottomBar);
    bar->setContentsMargins(20, 10, 20, 16);
    m_book = page_buttons::primary(QStringLiteral("Book & Pay"), QStringLiteral("mediaBookAndPay"), m_bottomBar, 52);
    m_book->setSyncAction([this] { (void)openBookSheet(); });
    bar->addWidget(m_book);
    outer->addWidget(m_bottomBar);

    // The panels slide into place one after the other; the error and order panels when they first show.
    slide_in::play(intro, 0);
    slide_in::play(m_servicesPanel, 1);
    slide_in::play(m_summary, 2);
    // The callbacks are set before the first load starts, so its changes and errors reach the
    // page. The refresh() after them draws the starting state, before any answer is there.
    m_state.onChanged = [this] { refresh(); };
    m_state.onToast = [](const QString& text) { page_toast::show(text, AppToastType::error); };
    refresh();
    (void)m_state.loadServices();
}

// The state is a member and outlives this body by a little. With its callbacks cleared, nothing it
// does while being destroyed can call refresh() on a page that is half gone.
ZeltoMediaPage::~ZeltoMediaPage() {
    m_state.onChanged = nullptr;
    m_state.onToast = nullptr;
}

// Fills the service list with one of three contents, tested in this order: loading, empty, cards.
// Loading comes first, so a reload shows its placeholder even while the state still has services.
void ZeltoMediaPage::rebuildServices() {
    clearRows(m_serviceRows);
    if (m_state.loading()) {
        m_serviceRows->addWidget(new LoadingState(LoadingState::Style::line, QStringLiteral("Loading services..."), 3,
                                                  m_servicesPanel));
        return;
    }
    if (m_state.services().isEmpty()) {
        m_serviceRows->addWidget(page_text::label(QStringLiteral("No services found."), page_text::Role::secondary,
                                                  m_servicesPanel));
        return;
    }
    for (const ZeltoMediaService& service : m_state.services()) {
        auto* card = new MediaServiceCard(service, m_servicesPanel);
        // The id is copied for the handler, because `service` refers into a list that may be
        // replaced before the card is tapped.
        const std::int64_t id = service.id;
        connect(card, &TapControl::tapped, this, [this, id] { m_state.select(id); });
        m_serviceRows->addWidget(card);
    }
}

// Brings the whole page in line with the state. It is safe to call at any change, since each part
// is derived anew from m_state and not from what was shown before.
void ZeltoMediaPage::refresh() {
    // The cards are built again only when the list itself changed; a selection only restyles them.
    const void* identity = m_state.services().isEmpty() ? nullptr : m_state.services().constData();
    if (identity != m_shownServices || m_state.services().size() != m_shownCount || m_state.loading() != m_shownLoading) {
        m_shownServices = identity;
        m_shownCount = m_state.services().size();
        m_shownLoading = m_state.loading();
        rebuildServices();
    }
    for (int i = 0; i < m_serviceRows->count(); ++i) {
        // The rows may hold the loading placeholder or the empty text instead of cards; the cast
        // gives null for those and they are skipped. With nothing selected, each card is set to
        // unselected.
        if (auto* card = dynamic_cast<MediaServiceCard*>(m_serviceRows->itemAt(i)->widget())) {
            card->setSelected(m_state.selected() != nullptr && m_state.selected()->id == card->serviceId());
        }
    }

    const QString error = m_state.error().value_or(QString());
    page_text::setText(m_errorText, error);
    m_errorPanel->setVisible(!error.isEmpty());
    if (!error.isEmpty()) {
        slide_in::play(m_errorPanel, 0);
    }

    // Unlike the cards, the few summary rows are built again on every redraw, so they need no
    // record of what was shown.
    clearRows(m_summaryRows);
    if (const ZeltoMediaService* selected = m_state.selected()) {
        m_summaryRows->addWidget(new SummaryRow(QStringLiteral("Service"), selected->title, {}, m_summary));
        m_summaryRows->addWidget(new SummaryRow(QStringLiteral("Price"), zelto_media::formatAed(selected->priceAed), {}, m_summary));
        // Follows the card's rule: a blank unit or a missing duration gets no row.
        if (const QString unit = selected->unitLabel.trimmed(); !unit.isEmpty()) {
            m_summaryRows->addWidget(new SummaryRow(QStringLiteral("Unit"), unit, {}, m_summary));
        }
        if (const auto duration = selected->shownDuration()) {
            m_summaryRows->addWidget(
                new SummaryRow(QStringLiteral("Duration"), minutesText(*duration), {}, m_summary));
        }
    } else {
        m_summaryRows->addWidget(page_text::label(QStringLiteral("Select a service to continue."),
                                                  page_text::Role::secondary, m_summary));
    }

    // Cleared even when there is no order, so rows of an earlier one can't remain in the hidden
    // panel.
    clearRows(m_orderRows);
    if (const std::optional<MediaBookedOrder>& order = m_state.order()) {
        m_orderRows->addWidget(new SummaryRow(QStringLiteral("Order ID"), QStringLiteral("#%1").arg(order->order.orderId), {}, m_orderPanel));
        // A charged order of an earlier run is known by its ids alone.
        if (order->order.amountToPay > 0) {
            m_orderRows->addWidget(new SummaryRow(QStringLiteral("Amount to Pay"), zelto_media::formatAed(order->order.amountToPay), {},
                                                  m_orderPanel));
        }
    }
    m_orderPanel->setVisible(m_state.order().has_value());
    if (m_state.order()) {
        slide_in::play(m_orderPanel, 0);
    }
    // Booking needs a service, so the button is offered only while one is selected.
    // openBookSheet() checks the selection again for itself.
    m_bottomBar->setVisible(m_state.selected() != nullptr);
}

// Opens the booking for the selected service and stores the order it returns. The state is left
// alone when the booking gives none.
QCoro::Task<void> ZeltoMediaPage::openBookSheet() {
    const ZeltoMediaService* selected = m_state.selected();
    if (selected == nullptr || !m_opener) {
        co_return;
    }
    // Has to be taken before the await: the user may leave the page while the booking is open, and
    // `this` may then be gone.
    const QPointer<ZeltoMediaPage> self(this);
    // `selected` points into the state and is read only here, before the wait. A reload during the
    // booking could replace what it points to.
    QCoro::Task<std::optional<MediaBookedOrder>> booking = m_opener(this, *selected);
    const std::optional<MediaBookedOrder> order = co_await std::move(booking);
    if (!self || !order) {
        co_return;
    }
    // Reached for a confirmed order and also for one that was charged but still waits for its
    // confirmation; `confirmed` tells them apart. The second kind can be finished with the page's
    // confirm button.
    m_state.setBookedOrder(*order);
}

// Runs in two waits: first the confirmation, then the notice. The page may vanish in either, so
// `self` is tested after both.
QCoro::Task<void> ZeltoMediaPage::confirmPayment() {
    const QPointer<ZeltoMediaPage> self(this);
    QCoro::Task<bool> confirming = m_state.confirmPayment();
    const bool confirmed = co_await std::move(confirming);
    // `self` stands first because the tests after it read members. The order is looked up again
    // after the wait, since the state may have changed meanwhile, and the notice needs its id.
    if (!self || !confirmed || !m_state.order() || !m_synced) {
        co_return;
    }
    QCoro::Task<bool> synced = m_synced(this, m_state.order()->order.orderId);
    const bool done = co_await std::move(synced);
    // The toast follows only when the notice was closed by one of its buttons. The confirmation
    // itself is already done by then, whatever the answer.
    if (self && done) {
        page_toast::show(QStringLiteral("Payment confirmed ✅"), AppToastType::success);
    }
}
