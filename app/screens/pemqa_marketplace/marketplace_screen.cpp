// The seller workspace's page.
#include "screens/pemqa_marketplace/marketplace_screen.h"

#include "kivo/controls/icon_button.h"
#include "kivo/bars/liquid_bars.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/media_size.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/pemqa_marketplace/pemqa_openers.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"
#include "screens/pemqa_marketplace/pemqa_views.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLinearGradient>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>

#include <tuple>

namespace pemqa_openers {

namespace {

// A function-local static, made on first use. Until set() has run it holds default openers, which
// is why PemqaMarketplaceScreen tests each one before calling it.
Openers& installed() {
    static Openers openers;
    return openers;
}
}  // namespace

void set(Openers openers) {
    // Replaces the whole set, so a caller passes all openers together; those left out of a second
    // call are lost.
    installed() = std::move(openers);
}

const Openers& get() {
    return installed();
}

}  // namespace pemqa_openers

namespace pemqa_workspace_parts {

using pemqa::text;
using pemqa_views::Chip;

// The overview's hero: a gradient from the marketplace's accent at 88 % to 0xFF17243E, with a soft
// shadow of the accent.
class PemqaHero final : public QWidget {
public:
    explicit PemqaHero(QWidget* parent) : QWidget(parent) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 8);
        shadow->setColor(colors::withOpacity(QColor(0xFFFF5A1F), 0.28));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        // The accent at 0.88, the navy and the black at 72 below are repeated in renderOverview,
        // where the status chip's backdrop is worked out from them. Change both places together,
        // or the chip's text is fitted to a colour that is not behind it.
        fill.setColorAt(0, colors::withOpacity(QColor(0xFFFF5A1F), 0.88));
        fill.setColorAt(1, QColor(0xFF17243E));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 28, 28);
        // Shaded so that its white texts read at 4.5:1 on the accent's end too.
        painter.setBrush(QColor(0, 0, 0, 72));
        painter.drawRoundedRect(QRectF(rect()), 28, 28);
    }
};

// The metric grid: every tile 1.45 times as wide as it is high, 10 between tiles both ways.
class MetricGrid final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The widget can be resized before its grid layout is installed; there is then nothing to
        // size, and the column count is also the divisor below.
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr || grid->columnCount() == 0) {
            return;
        }
        const int columns = grid->columnCount();
        // The gaps are taken off first. With 4 columns, spacing 10 and a width of 620, a tile is
        // (620 - 30) / 4 = 147 wide and 147 / 1.45 = 101 high, fractions dropped.
        const int tileWidth = (event->size().width() - grid->horizontalSpacing() * (columns - 1)) / columns;
        // At least 1, so that a very narrow grid never asks for a zero or negative height.
        const int tileHeight = std::max(1, static_cast<int>(tileWidth / 1.45));
        for (int at = 0; at < grid->count(); ++at) {
            // Tiles that already have the height are skipped: setting a fixed height makes the
            // layout run again, and the comparison keeps that from repeating without need.
            if (QWidget* tile = grid->itemAt(at)->widget(); tile != nullptr && tile->height() != tileHeight) {
                tile->setFixedHeight(tileHeight);
            }
        }
    }
};

// The profile's round avatar: a person icon in the accent on the accent at 18 %.
class Avatar final : public QWidget {
public:
    explicit Avatar(QWidget* parent) : QWidget(parent) {
        setFixedSize(72, 72);
        // Clicks on the avatar go through to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Both colours are read at paint time rather than stored, so a repaint after a theme
        // switch picks up the new ones.
        const QColor accent = page_text::color(page_text::Role::accent);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(design::palette().primary, 0.18));
        painter.drawEllipse(QRectF(rect()));
        // Inset by 18 on every side, which leaves a 36 square for the icon inside the 72 circle.
        app_icons::paint(painter, QRectF(rect()).adjusted(18, 18, -18, -18), QStringLiteral("person"), accent);
    }
};

QColor chipColour(Chip chip) {
    return pemqa_views::colourOf(chip);
}

// A rate's bar: a rounded track filled to the rate.
class RateBar final : public QWidget {
public:
    // The rate is a percentage from 0 to 100, as paintEvent divides it by 100. It is fixed for the
    // bar's life; renderOverview makes new bars when the figures change.
    RateBar(double rate, QWidget* parent) : QWidget(parent), m_rate(rate) {
        setFixedHeight(8);
        setAccessibleName(pemqa::rateText(rate));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor track = page_text::color(page_text::Role::secondary);
        track.setAlphaF(0.18);
        QPainterPath whole;
        whole.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(whole, track);
        // At zero the track stands alone, with no sliver of a rounded bar at its start.
        if (m_rate > 0) {
            QRectF filled(rect());
            // A rate of 45 on a bar 200 wide fills 90.
            filled.setWidth(filled.width() * m_rate / 100.0);
            // Right to left, the filled part is moved to end at the right edge, so that it grows
            // from the reading side.
            if (layoutDirection() == Qt::RightToLeft) {
                filled.moveRight(width());
            }
            QPainterPath bar;
            bar.addRoundedRect(filled, 4, 4);
            painter.fillPath(bar, page_text::color(page_text::Role::accent));
        }
    }

private:
    double m_rate;
};

QWidget* metricTile(const PemqaMarketplaceState::Metric& metric, Chip colour, QWidget* parent) {
    auto* tile = pemqa_views::panel(parent, 6);
    tile->addWidget(pemqa_views::iconTile(metric.icon, colour, tile, 36));
    // The stretch pushes the value and the label to the tile's lower edge, whatever height
    // MetricGrid gives it.
    tile->body()->addStretch();
    tile->addWidget(page_text::label(metric.value, page_text::Role::value, tile));
    tile->addWidget(page_text::clamped(metric.label, page_text::Role::caption, 1, tile));
    // Label and value are joined into one name, such as "Orders: 12", so that the figure is not
    // announced without its meaning.
    tile->setAccessibleName(metric.label + QStringLiteral(": ") + metric.value);
    return tile;
}

VirtualCard serviceCard(const boost::json::object& service, int index) {
    VirtualCard card;
    // Without a public id the row's position stands in, as in "#3". The services' action handler
    // in the constructor builds the key by the same rule to find the row again, so the two must
    // stay alike.
    card.key = pemqa::textOf(service, "public_id", QStringLiteral("#%1").arg(index));
    card.title = pemqa::textOf(service, "title");
    card.subtitle.push_back(VirtualCardLine{pemqa::textOf(service, "summary"), {}, 2, false});
    // A document icon in the accent on a tile of the accent at 13 %.
    VirtualCardPicture document;
    document.size = QSize(44, 44);
    document.icon = QStringLiteral("description");
    document.tone = pemqa_views::pictureTone(design::palette().primary);
    card.picture = document;
    // A missing status counts as pending. The colour choice below gives orange to every status
    // other than approved and rejected, and the same colour marks the card itself.
    const QString moderation = pemqa::textOf(service, "moderation_status", QStringLiteral("pending"));
    const Chip moderationChip = moderation == QLatin1String("approved")   ? Chip::green
                                : moderation == QLatin1String("rejected") ? Chip::red
                                                                          : Chip::orange;
    const bool live = PemqaMarketplaceState::isLive(service);
    // The order of the pills is relied on further down: price, moderation, live state. The
    // accessible description reads the second and third by index.
    card.pills.push_back(VirtualCardPill{pemqa::moneyOf(service, "starting_price"), {}, chipColour(Chip::teal)});
    card.pills.push_back(VirtualCardPill{pemqa::statusText(moderation), {}, chipColour(moderationChip)});
    card.pills.push_back(live ? VirtualCardPill{text(QStringLiteral("Live"), QStringLiteral("منشورة")), {}, chipColour(Chip::blue)}
                              : VirtualCardPill{text(QStringLiteral("Draft"), QStringLiteral("مسودة")), {}, chipColour(Chip::grey)});
    // The moderator's reason is shown whenever there is one, whatever the status says.
    if (const QString reason = pemqa::textOf(service, "moderation_reason"); !reason.isEmpty()) {
        VirtualCardLine warning{reason, {}, 3, false};
        warning.tone = chipColour(Chip::redAccent);
        card.lines.push_back(warning);
    }
    card.accent = chipColour(moderationChip);
    const QString edit = text(QStringLiteral("Edit"), QStringLiteral("تعديل"));
    VirtualCardAction editAction{QStringLiteral("edit"), QStringLiteral("edit"), edit, edit, false};
    editAction.outlined = true;
    card.actions.push_back(editAction);
    // Publishing can be pressed for approved services only; the others show it disabled.
    const QString publish = live ? text(QStringLiteral("Unpublish"), QStringLiteral("إلغاء النشر"))
                                 : text(QStringLiteral("Publish"), QStringLiteral("نشر"));
    VirtualCardAction publishAction{QStringLiteral("publish"), live ? QStringLiteral("visibility_off") : QStringLiteral("public"),
                                    publish, publish, false};
    // Approval decides about both directions, so "Unpublish" is disabled too on a live service
    // that is not approved. The action handler repeats the test before it toggles.
    publishAction.enabled = PemqaMarketplaceState::isApproved(service);
    publishAction.outlined = true;
    card.actions.push_back(publishAction);
    // The two buttons share the card's width.
    card.actionsSplitWidth = 1;
    card.accessibleName = card.title;
    card.accessibleDescription = card.pills[1].text + QStringLiteral(", ") + card.pills[2].text;
    return card;
}

VirtualCard orderCard(const boost::json::object& order, int index) {
    const bool rtl = DesignContext::instance().rightToLeft();
    VirtualCard card;
    // A key starting with "#" marks an order without a public id. The constructor's openOrderKey
    // ignores such keys, because there is no id to open the order with.
    card.key = pemqa::textOf(order, "public_id", QStringLiteral("#%1").arg(index));
    card.title = pemqa::textOf(order, "title");
    // "Buyer" in either language, as the card always wrote it.
    card.subtitle.push_back(VirtualCardLine{pemqa::textOf(order, "order_number") + QStringLiteral(" · ") +
                                                pemqa::textOf(order, "customer_name", QStringLiteral("Buyer")),
                                            {}, 1, false});
    // A receipt icon in orange on an orange tile at 13 %.
    VirtualCardPicture receipt;
    receipt.size = QSize(44, 44);
    receipt.icon = QStringLiteral("receipt_long");
    receipt.tone = pemqa_views::pictureTone(chipColour(Chip::orange));
    card.picture = receipt;
    // The ready-made label is preferred; without it the raw status is shown as it came.
    const QString status = pemqa::textOf(order, "status_label", pemqa::textOf(order, "status"));
    card.pills.push_back(VirtualCardPill{status, {}, chipColour(Chip::orange)});
    card.pills.push_back(VirtualCardPill{pemqa::moneyOf(order, "seller_net"), {}, chipColour(Chip::teal)});
    // The chevron points in the reading direction. A press arrives through actionTriggered, where
    // it opens the order just as a press on the card does.
    card.corner = VirtualCardAction{QStringLiteral("open"), rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    QString(), card.title, false};
    // The order number and the buyer come before the title, the reverse of what the card shows, so
    // that orders with the same title can be told apart at once.
    card.accessibleName = card.subtitle.front().text + QStringLiteral(", ") + card.title;
    card.accessibleDescription = status + QStringLiteral(", ") + card.pills[1].text;
    return card;
}

QWidget* profileRow(const QString& icon, const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    line->addWidget(pemqa_views::accentIcon(icon, row, 22));
    line->addWidget(page_text::label(label, page_text::Role::strong, row), 1);
    // An empty value becomes a dash, so the row keeps its shape. The accessible name below is
    // taken from the label's text and therefore includes the dash too.
    QLabel* shown = page_text::label(value.isEmpty() ? QStringLiteral("—") : value, page_text::Role::body, row, true);
    // AlignTrailing follows the layout direction: the right edge in English, the left in Arabic.
    shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    line->addWidget(shown, 1);
    row->setAccessibleName(label + QStringLiteral(": ") + shown->text());
    return row;
}

// Returns the frame to put into a stack and hands its content column back through `column`. The
// column lasts as long as the frame; renderOverview and renderProfile empty and refill it, using
// its parent widget as the parent for what they add.
QWidget* scrolling(QVBoxLayout** column, QWidget* parent) {
    auto* frame = new PageFrame(PageFrame::Options{1120, QMargins(0, 4, 0, 24), 14, false}, parent);
    *column = frame->column();
    return frame;
}

}  // namespace pemqa_workspace_parts

using namespace pemqa_workspace_parts;

// Builds the parts that stay for the page's life: header, tab bar, the stack of faces and the two
// lists. The overview and the profile are just empty columns here, filled by render once data is
// there. Loading starts at the very end, when every widget that render touches exists.
PemqaMarketplaceScreen::PemqaMarketplaceScreen(int initialTab, QWidget* parent)
    : QWidget(parent), m_state(initialTab) {
    setObjectName(QStringLiteral("pemqa_marketplace"));
    const QString title = text(QStringLiteral("PEMQA Marketplace"), QStringLiteral("سوق PEMQA"));
    setAccessibleName(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);

    m_reload = new KivoIconButton(QStringLiteral("refresh"), text(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")), 40, 22, this);
    m_reload->setObjectName(QStringLiteral("pemqa_reload"));
    m_reload->setAccessibleName(text(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")));
    connect(m_reload, &TapControl::tapped, this, [this] { m_state.load(); });
    m_newService = new GlassButton(text(QStringLiteral("New service"), QStringLiteral("خدمة جديدة")), QStringLiteral("add"), true, this);
    m_newService->setObjectName(QStringLiteral("pemqa_new_service"));
    // No service and no generation: the editor starts on a blank new service.
    m_newService->setOnPressed([this] { openEditor(std::nullopt, false); });
    auto* top = new QHBoxLayout();
    top->setSpacing(10);
    auto* back = new KivoIconButton(DesignContext::instance().rightToLeft() ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"),
                                    text(QStringLiteral("Back"), QStringLiteral("رجوع")), 44, 22, this);
    back->setAccessibleName(text(QStringLiteral("Back"), QStringLiteral("رجوع")));
    connect(back, &TapControl::tapped, back, [back] { (void)desktop_navigation::desktopSafePop(back); });
    // Whether the button shows depends on where the page is placed, so showEvent decides that.
    m_back = back;
    top->addWidget(m_back, 0, Qt::AlignTop);
    auto* header = new PageHeader(title, {}, {m_reload}, this);
    header->setIcon(QStringLiteral("storefront"));
    top->addWidget(header, 1);
    column->addLayout(top);

    m_tabBar = new ZeltoLiquidTabBar({text(QStringLiteral("Overview"), QStringLiteral("نظرة عامة")),
                                      text(QStringLiteral("Services"), QStringLiteral("الخدمات")),
                                      text(QStringLiteral("Orders"), QStringLiteral("الطلبات")),
                                      text(QStringLiteral("Profile"), QStringLiteral("الملف"))},
                                     this);
    m_tabBar->setObjectName(QStringLiteral("pemqa_tabs"));
    // Each tab's icon over its label; the selected one on the primary colour itself.
    m_tabBar->setIcons({QStringLiteral("dashboard"), QStringLiteral("storefront"), QStringLiteral("inventory_2"),
                        QStringLiteral("badge")});
    m_tabBar->setSolidSelection(true);
    m_tabBar->setCurrentIndex(m_state.tab());
    // A tap just tells the state. render copies the state's tab back to the bar and to the page
    // stack, so the state stays the one source for it.
    m_tabBar->setOnTap([this](int index) { m_state.setTab(index); });
    column->addWidget(m_tabBar);

    // The outer stack holds three faces, of which one shows at a time: loading, error and the
    // pages. The inner stack holds the four tabs.
    m_area = new QStackedWidget(this);
    // While loading: the design system's indeterminate activity indicator, centred.
    m_loading = new QWidget(m_area);
    m_loading->setObjectName(QStringLiteral("pemqa_loading"));
    auto* waiting = new QVBoxLayout(m_loading);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, m_loading);
    indicator->setAccessibleName(text(QStringLiteral("Loading"), QStringLiteral("جارٍ التحميل")));
    waiting->addWidget(indicator, 0, Qt::AlignCenter);
    m_error = new pemqa_views::ErrorView([this] { m_state.load(); }, m_area);
    m_pages = new QStackedWidget(m_area);
    // The pages are added in the order overview, services, orders, profile. render uses the
    // state's tab number directly as the stack index, so this order must match the labels and
    // icons of the tab bar.
    m_pages->addWidget(scrolling(&m_overview, m_pages));

    m_servicesArea = new QStackedWidget(m_pages);
    // The list's end leaves room for the floating "New service".
    auto* servicesHolder = new QWidget(m_servicesArea);
    auto* servicesColumn = new QVBoxLayout(servicesHolder);
    servicesColumn->setContentsMargins(0, 0, 0, 72);
    m_services = new VirtualList(servicesHolder);
    // The list sits in a holder for the sake of the bottom margin. What goes into the services
    // stack is therefore the holder, and renderServices switches to the list's parent, not to the
    // list.
    servicesColumn->addWidget(m_services);
    m_services->setObjectName(QStringLiteral("pemqa_services"));
    m_services->setAccessibleName(text(QStringLiteral("Services"), QStringLiteral("الخدمات")));
    m_servicesEmpty = pemqa_views::empty(QStringLiteral("storefront"), text(QStringLiteral("Build your first service"), QStringLiteral("أنشئ خدمتك الأولى")),
                                         text(QStringLiteral("Generate a complete property-buyer service, edit every detail, then send it to PEMQA moderation."),
                                              QStringLiteral("أنشئ خدمة كاملة للمشتري، وعدّل التفاصيل، ثم أرسلها للمراجعة.")),
                                         m_servicesArea);
    m_servicesArea->addWidget(servicesHolder);
    m_servicesArea->addWidget(m_servicesEmpty);
    m_pages->addWidget(m_servicesArea);

    m_ordersArea = new QStackedWidget(m_pages);
    m_orders = new VirtualList(m_ordersArea);
    m_orders->setObjectName(QStringLiteral("pemqa_orders"));
    m_orders->setAccessibleName(text(QStringLiteral("Orders"), QStringLiteral("الطلبات")));
    m_ordersEmpty = pemqa_views::empty(QStringLiteral("inventory_2"), text(QStringLiteral("No buyer orders yet"), QStringLiteral("لا توجد طلبات بعد")),
                                       text(QStringLiteral("Paid orders will appear here immediately with the buyer requirements and deadline."),
                                            QStringLiteral("ستظهر الطلبات المدفوعة هنا فوراً مع متطلبات المشتري والموعد النهائي.")),
                                       m_ordersArea);
    m_ordersArea->addWidget(m_orders);
    m_ordersArea->addWidget(m_ordersEmpty);
    m_pages->addWidget(m_ordersArea);
    m_pages->addWidget(scrolling(&m_profile, m_pages));

    // The casts give the three pointers one common type, which the braced list needs.
    for (QWidget* face : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error), static_cast<QWidget*>(m_pages)}) {
        m_area->addWidget(face);
    }
    column->addWidget(m_area, 1);

    QPointer<PemqaMarketplaceScreen> self(this);
    // The row is looked up by key when the action arrives rather than remembered by index, since a
    // reload may have changed the rows after the cards were made. If no row has the key, nothing
    // happens.
    connect(m_services, &VirtualList::actionTriggered, this, [self](const QString& key, const QString& action, const QRect&) {
        if (!self) {
            return;
        }
        const auto& rows = self->m_state.services();
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (pemqa::textOf(rows[index], "public_id", QStringLiteral("#%1").arg(index)) != key) {
                continue;
            }
            if (action == QLatin1String("edit")) {
                // The editor gets its own copy of the service, so a reload that replaces the rows
                // meanwhile does not pull the data from under it.
                self->openEditor(rows[index], false);
            } else if (action == QLatin1String("publish") && PemqaMarketplaceState::isApproved(rows[index])) {
                self->m_state.togglePublished(rows[index]);
            }
            // Leaves at the first match. The action may have changed the rows that `rows` refers
            // to, so the loop must not go on with them.
            return;
        }
    });
    const auto openOrderKey = [self](const QString& key) {
        // Rows without a public id carry a key like "#2"; opening an order needs the real id, so
        // these do nothing.
        if (self && !key.startsWith(QLatin1Char('#'))) {
            self->openOrder(key);
        }
    };
    // A press on the card and a press on its chevron come in through different signals but end in
    // the same function.
    connect(m_orders, &VirtualList::opened, this, openOrderKey);
    connect(m_orders, &VirtualList::actionTriggered, this,
            [openOrderKey](const QString& key, const QString&, const QRect&) { openOrderKey(key); });

    m_state.setToast([](const QString& message) { page_toast::show(message, AppToastType::error); });
    m_changes = m_state.onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The cards' icon tones are held for the theme they were made in: a theme switch makes them anew.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        // While loading or after a failure the cards are not on show, and the next successful
        // render makes them with the new tones anyway.
        if (self && !self->m_state.loading() && !self->m_state.failed()) {
            self->renderServices();
            self->renderOrders();
        }
    });
    // Rendered once before loading, so that the tab bar, the button and the stack already match
    // the state when the page first appears.
    render();
    m_state.load();
}

PemqaMarketplaceScreen::~PemqaMarketplaceScreen() = default;

QWidget* PemqaMarketplaceScreen::currentPage() const {
    // With the pages in front this is the current tab's page, otherwise the loading or the error
    // face.
    return m_area->currentWidget() == m_pages ? m_pages->currentWidget() : m_area->currentWidget();
}

void PemqaMarketplaceScreen::showEvent(QShowEvent* event) {
    // Decided on each showing instead of in the constructor, where the page may not yet be in its
    // final place in the widget tree.
    m_back->setVisible(!page_navigation::hidesBackButton(this));
    QWidget::showEvent(event);
    arrangeWidths();
    // Back from the editor or an order: what they changed shows.
    if (m_reloadOnShow && !event->spontaneous()) {
        // Cleared before loading, so that reloadAfter, which tests the same flag, does not load a
        // second time.
        m_reloadOnShow = false;
        m_state.load();
    }
}

void PemqaMarketplaceScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeWidths();
}

void PemqaMarketplaceScreen::placeNewService() {
    // Floating over the page's lower end corner, 16 from its edges.
    const QSize size = m_newService->sizeHint();
    // The button and the area are both children of this page, so the area's geometry can be used
    // for the button without mapping.
    const QRect area = m_area->geometry();
    const int margin = 16;
    // QRect::right() is the last pixel inside, hence the + 1. For an area from 24 to 975 and a
    // button 150 wide, x is 975 + 1 - 16 - 150 = 810; the button then ends 16 short of the edge.
    // Right to left it is measured from the left edge instead.
    const int x = layoutDirection() == Qt::RightToLeft ? area.left() + margin : area.right() + 1 - margin - size.width();
    m_newService->setGeometry(x, area.bottom() + 1 - margin - size.height(), size.width(), size.height());
    // The area was created after the button and would otherwise lie on top of it.
    m_newService->raise();
}

void PemqaMarketplaceScreen::arrangeWidths() {
    placeNewService();
    const int width = media_size::widthOf(this);
    m_tabBar->setScrollable(width < 520);
    const int columns = width >= 650 ? 4 : 2;
    // Rebuilds only when the width crosses 650 and the column count really changes: going from 600
    // to 700 turns 2 columns into 4, while 700 to 900 leaves the overview alone. m_metrics is null
    // until the first overview is built, so a resize before that has nothing to rearrange.
    if (columns != m_metricColumns && m_metrics != nullptr) {
        renderOverview();
    }
}

// Brings the whole page in line with the state and runs on each of its changes. Loading is tested
// before failure, and both return early, so the tab contents are rebuilt only from a finished,
// successful load. Anything shown in them has to come from the state, since the next call throws
// away what was put there directly.
void PemqaMarketplaceScreen::render() {
    m_tabBar->setCurrentIndex(m_state.tab());
    m_newService->setVisible(m_state.offersNewService());
    // Placed again here because the button may just have become visible, and no resize needs to
    // follow to put it in its corner.
    placeNewService();
    m_reload->setVisible(!m_state.loading());
    if (m_state.loading()) {
        m_area->setCurrentWidget(m_loading);
        return;
    }
    if (m_state.failed()) {
        // The message is set first, so the error face does not come up with the text of an earlier
        // failure.
        m_error->setMessage(m_state.errorText());
        m_area->setCurrentWidget(m_error);
        return;
    }
    renderOverview();
    renderServices();
    renderOrders();
    renderProfile();
    // The pages are filled before the stack turns to them, so that old contents do not show
    // through after a reload.
    m_pages->setCurrentIndex(m_state.tab());
    m_area->setCurrentWidget(m_pages);
}

void PemqaMarketplaceScreen::renderOverview() {
    // The old rows go and everything below is made anew. No pointer to these widgets may be kept
    // between calls; m_metrics is the exception and is replaced further down.
    editor_form::clearRows(m_overview);
    QWidget* page = m_overview->parentWidget();
    const boost::json::object& profile = m_state.profile();

    // The hero: on a gradient from the accent at 88 % to a deep navy, its texts in white.
    auto* hero = new PemqaHero(page);
    hero->setObjectName(QStringLiteral("pemqa_hero"));
    auto* heroColumn = new QVBoxLayout(hero);
    heroColumn->setContentsMargins(20, 20, 20, 20);
    heroColumn->setSpacing(10);
    // The glyph's colour is a fixed white, as the hero's gradient does not follow the light or
    // dark theme.
    heroColumn->addWidget(new GlyphView(QStringLiteral("storefront"), 36, [] { return QColor(Qt::white); }, hero), 0,
                          Qt::AlignLeading);
    for (const auto& [english, arabic, role] :
         {std::tuple{QStringLiteral("Your property expertise, sold professionally"), QStringLiteral("خبرتك العقارية، مقدمة باحتراف"),
                     page_text::Role::title},
          std::tuple{QStringLiteral("Create buyer reports, receive paid orders, manage delivery and grow your PEMQA reputation from ZELTO."),
                     QStringLiteral("أنشئ تقارير المشترين واستلم الطلبات المدفوعة وأدر التسليم ونمِّ سمعتك في PEMQA من ZELTO."),
                     page_text::Role::body}}) {
        QLabel* line = page_text::label(text(english, arabic), role, hero, true);
        // Set after the label is made, to override the colour its role would give; the theme's
        // text colour could be dark on the gradient.
        page_text::setColor(line, QColor(Qt::white));
        heroColumn->addWidget(line);
    }
    // A profile without a seller status is shown as pending. Every status but approved gets the
    // orange accent.
    const QString seller = pemqa::textOf(profile, "seller_status", QStringLiteral("pending"));
    StatusPill* status =
        pemqa_views::chip(pemqa::statusText(seller), seller == QLatin1String("approved") ? Chip::greenAccent : Chip::orangeAccent, hero);
    // The chip stands at the start edge: on the accent's end of the gradient left to right, on the navy end
    // right to left; its text is pushed until it reads there.
    status->setBackdrop(text_contrast::over(
        QColor(0, 0, 0, 72), DesignContext::instance().rightToLeft()
                                 ? QColor(0xFF17243E)
                                 : text_contrast::over(colors::withOpacity(QColor(0xFFFF5A1F), 0.88), design::palette().background)));
    heroColumn->addWidget(status, 0, Qt::AlignLeading);
    m_overview->addWidget(hero);

    // The metric grid.
    auto* grid = new MetricGrid(page);
    // Passing the grid to the constructor installs the layout on it, which is where
    // MetricGrid::resizeEvent finds it to size the tiles.
    m_metrics = new QGridLayout(grid);
    m_metrics->setContentsMargins(0, 0, 0, 0);
    m_metrics->setSpacing(10);
    // The same limit as in arrangeWidths. If the two differed, arrangeWidths could find the column
    // count wrong on each resize and rebuild the overview every time.
    m_metricColumns = media_size::widthOf(this) >= 650 ? 4 : 2;
    // One tone for each metric by position, so metrics() must not return more than four entries; a
    // fifth needs a tone here as well.
    const std::array<Chip, 4> tones{{Chip::deepOrange, Chip::deepOrange, Chip::orange, Chip::teal}};
    const auto metrics = m_state.metrics();
    for (std::size_t index = 0; index < metrics.size(); ++index) {
        const int at = static_cast<int>(index);
        // Fills row by row. With 2 columns, index 2 goes to row 1, column 0 and index 3 beside it;
        // with 4 columns all of them stay in row 0.
        m_metrics->addWidget(metricTile(metrics[index], tones[index], grid), at / m_metricColumns, at % m_metricColumns);
    }
    m_overview->addWidget(grid);

    // Earnings.
    auto* earnings = pemqa_views::panel(page);
    earnings->setObjectName(QStringLiteral("pemqa_earnings"));
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    row->addWidget(pemqa_views::iconTile(QStringLiteral("account_balance_wallet"), Chip::teal, earnings, 44));
    auto* money = new QVBoxLayout();
    money->addWidget(page_text::label(text(QStringLiteral("Marketplace earnings"), QStringLiteral("أرباح السوق")),
                                      page_text::Role::caption, earnings));
    money->addWidget(page_text::named(page_text::label(m_state.earningsText(), page_text::Role::value, earnings),
                                      QStringLiteral("pemqa_earned")));
    // The money column takes the spare width, which pushes the rating to the far end of the row.
    row->addLayout(money, 1);
    row->addWidget(page_text::named(page_text::label(m_state.ratingText(), page_text::Role::heading, earnings),
                                    QStringLiteral("pemqa_rating")));
    earnings->body()->addLayout(row);
    m_overview->addWidget(earnings);

    // Performance.
    auto* performance = pemqa_views::panel(page, 8);
    performance->addWidget(page_text::label(text(QStringLiteral("Performance buyers can trust"), QStringLiteral("أداء يثق به المشترون")),
                                            page_text::Role::heading, performance, true));
    // Each rate takes two rows: its label with the figure at the end, and under them the bar drawn
    // from the same value.
    for (const auto& rate : m_state.rates()) {
        auto* line = new QHBoxLayout();
        line->addWidget(page_text::label(rate.label, page_text::Role::body, performance), 1);
        line->addWidget(page_text::label(rate.text, page_text::Role::strong, performance));
        performance->body()->addLayout(line);
        performance->addWidget(new RateBar(rate.value, performance));
    }
    m_overview->addWidget(performance);

    auto* generate = new GlassButton(text(QStringLiteral("Generate a buyer service with ZELTO AI"),
                                          QStringLiteral("إنشاء خدمة للمشتري بواسطة ZELTO AI")),
                                     QStringLiteral("auto_awesome"), true, page);
    generate->setObjectName(QStringLiteral("pemqa_generate"));
    pemqa_views::stretch(generate);
    // Opens the same editor as "New service"; the flag is what asks it to generate.
    generate->setOnPressed([this] { openEditor(std::nullopt, true); });
    m_overview->addWidget(generate);
}

void PemqaMarketplaceScreen::renderServices() {
    const auto& rows = m_state.services();
    std::vector<VirtualCard> cards;
    cards.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The index becomes the fallback key "#index", so the cards must be made in the order of
        // the state's rows; the action handler counts through the same rows.
        cards.push_back(serviceCard(rows[index], static_cast<int>(index)));
    }
    // Also called with no cards, so that the cards of an earlier load do not linger behind the
    // empty view.
    m_services->setRows(std::move(cards));
    m_servicesArea->setCurrentWidget(rows.empty() ? m_servicesEmpty : m_services->parentWidget());
}

void PemqaMarketplaceScreen::renderOrders() {
    const auto& rows = m_state.orders();
    std::vector<VirtualCard> cards;
    cards.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        cards.push_back(orderCard(rows[index], static_cast<int>(index)));
    }
    m_orders->setRows(std::move(cards));
    // The orders list has no holder around it, unlike the services list, so it is the stack's page
    // itself. The cast gives both branches the same type.
    m_ordersArea->setCurrentWidget(rows.empty() ? m_ordersEmpty : static_cast<QWidget*>(m_orders));
}

void PemqaMarketplaceScreen::renderProfile() {
    editor_form::clearRows(m_profile);
    QWidget* page = m_profile->parentWidget();
    const boost::json::object& profile = m_state.profile();

    auto* who = pemqa_views::panel(page, 8);
    who->setObjectName(QStringLiteral("pemqa_profile_card"));
    who->body()->addWidget(new Avatar(who), 0, Qt::AlignHCenter);
    // Labels wrap and are centred in the card. They are added to the panel in the order of the
    // calls, so the calls below set the order on screen.
    const auto centred = [who](const QString& value, page_text::Role role) {
        QLabel* label = page_text::label(value, role, who, true);
        label->setAlignment(Qt::AlignCenter);
        who->addWidget(label);
    };
    centred(pemqa::textOf(profile, "display_name"), page_text::Role::title);
    centred(pemqa::textOf(profile, "professional_title"), page_text::Role::secondary);
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    // A stretch on either side of the two chips keeps them in the middle.
    chips->addStretch();
    const QString seller = pemqa::textOf(profile, "seller_status", QStringLiteral("pending"));
    // Seller approval and verification are separate facts with chips of their own: a seller can be
    // approved, in green, while the verification is still pending, in grey.
    const QString verification = pemqa::textOf(profile, "verification_status", QStringLiteral("pending"));
    chips->addWidget(pemqa_views::chip(pemqa::statusText(seller), seller == QLatin1String("approved") ? Chip::green : Chip::orange, who));
    chips->addWidget(pemqa_views::chip(pemqa::statusText(verification),
                                       verification == QLatin1String("verified") ? Chip::blue : Chip::grey, who));
    chips->addStretch();
    who->body()->addLayout(chips);
    const QString biography = pemqa::textOf(profile, "biography");
    // An empty biography is replaced by a prompt to write one, so the card does not end in a blank
    // line.
    centred(biography.isEmpty() ? text(QStringLiteral("Add a professional biography so buyers understand your expertise."),
                                       QStringLiteral("أضف نبذة مهنية ليعرف المشترون خبرتك."))
                                : biography,
            page_text::Role::body);
    m_profile->addWidget(who);

    auto* rows = pemqa_views::panel(page, 2);
    rows->addWidget(profileRow(QStringLiteral("business"), text(QStringLiteral("Agency"), QStringLiteral("الشركة")),
                               pemqa::textOf(profile, "agency_name"), rows));
    rows->addWidget(profileRow(QStringLiteral("verified_user"), text(QStringLiteral("Licence"), QStringLiteral("الترخيص")),
                               pemqa::textOf(profile, "license_number"), rows));
    // Joining an empty list gives an empty string, which profileRow then shows as a dash. The
    // areas below work the same way.
    rows->addWidget(profileRow(QStringLiteral("public"), text(QStringLiteral("Languages"), QStringLiteral("اللغات")),
                               pemqa::itemsOf(profile, "languages").join(QStringLiteral(", ")), rows));
    rows->addWidget(profileRow(QStringLiteral("location_on"), text(QStringLiteral("Areas"), QStringLiteral("المناطق")),
                               pemqa::itemsOf(profile, "areas_served").join(QStringLiteral(", ")), rows));
    // This row has a word for both settings, so it shows no dash: an absent setting is worded by
    // whatever isOn makes of it.
    rows->addWidget(profileRow(QStringLiteral("phone"), text(QStringLiteral("Buyer calls"), QStringLiteral("مكالمات المشترين")),
                               pemqa::isOn(profile, "allow_calls") ? text(QStringLiteral("Enabled"), QStringLiteral("مفعلة"))
                                                                   : text(QStringLiteral("Disabled"), QStringLiteral("معطلة")),
                               rows));
    m_profile->addWidget(rows);

    auto* edit = new GlassButton(text(QStringLiteral("Edit marketplace profile"), QStringLiteral("تعديل ملف السوق")),
                                 QStringLiteral("edit"), true, page);
    edit->setObjectName(QStringLiteral("pemqa_edit_profile"));
    pemqa_views::stretch(edit);
    edit->setOnPressed([this] { editProfile(); });
    m_profile->addWidget(edit);
}

// Without a service the editor makes a new one. The service is taken by value and moved on to the
// opener, so the caller's row is not touched.
void PemqaMarketplaceScreen::openEditor(std::optional<boost::json::object> service, bool generate) {
    const auto& opener = pemqa_openers::get().editService;
    // Tested before the reload flag is set: if no editor opens, there is nothing to reload for
    // afterwards.
    if (!opener) {
        page_toast::showUnavailable(QStringLiteral("The service editor"));
        return;
    }
    // Set before the editor opens, because the editor may close, or this page may be shown again,
    // before the call below has returned.
    m_reloadOnShow = true;
    // The opener's task ends when the editor closes, and reloadAfter waits for that. Dropping the
    // task object at the end of this function does not cancel a QCoro coroutine, so the wait goes
    // on by itself.
    QCoro::Task<void> waiting = reloadAfter(this, opener(this, std::move(service), generate));
    (void)waiting;
}

void PemqaMarketplaceScreen::openOrder(const QString& publicId) {
    const auto& opener = pemqa_openers::get().openOrder;
    if (!opener) {
        page_toast::showUnavailable(QStringLiteral("The order page"));
        return;
    }
    // As in openEditor: from here on either showEvent or reloadAfter does the reload, whichever
    // finds the flag first.
    m_reloadOnShow = true;
    QCoro::Task<void> waiting = reloadAfter(this, opener(this, publicId));
    (void)waiting;
}

void PemqaMarketplaceScreen::editProfile() {
    const auto& opener = pemqa_openers::get().editProfile;
    if (!opener) {
        page_toast::showUnavailable(QStringLiteral("The profile editor"));
        return;
    }
    // No reload flag here. The task answers whether something was saved, and reloadAfterSave loads
    // only then, so closing the sheet without saving costs no request.
    QCoro::Task<void> waiting = reloadAfterSave(this, opener(this, m_state.profile()));
    (void)waiting;
}

// The guarded pointer is taken by value and lives in the coroutine. It turns null if the page is
// destroyed while the editor or the order is still open, so it has to be tested after the wait.
QCoro::Task<void> PemqaMarketplaceScreen::reloadAfter(QPointer<PemqaMarketplaceScreen> self, QCoro::Task<void> page) {
    co_await std::move(page);
    // Closed while this page is shown (a sheet, a page pushed elsewhere): load now; when this page is
    // shown again it loads then.
    if (self && self->m_reloadOnShow && self->isVisible()) {
        self->m_reloadOnShow = false;
        self->m_state.load();
    }
}

QCoro::Task<void> PemqaMarketplaceScreen::reloadAfterSave(QPointer<PemqaMarketplaceScreen> self, QCoro::Task<bool> sheet) {
    const bool saved = co_await std::move(sheet);
    // The page may have closed while the sheet was open, so the pointer is tested before the state
    // is used.
    if (self && saved) {
        self->m_state.load();
    }
}
