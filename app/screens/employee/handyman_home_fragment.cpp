// The employee home tab and the agency card.
#include "screens/employee/handyman_home_fragment.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "locale/launchers.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_dashboards.h"
#include "screens/employee/reviews_earnings_screens.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/page_controls.h"
#include "ui/controls/layout_items.h"
#include "networks/failure_text.h"
#include "screens/navigation/pushed_pages.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

void emitTab(const QVariant& payload) {
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamChangeHandymanTab), payload);
}

QString plainNumber(const std::optional<json_read::JsonNumber>& number) {
    return number ? number->toString() : QStringLiteral("0");
}

QCoro::Task<void> drive(QCoro::Task<void> task) {
    co_await std::move(task);
}

QCoro::Task<void> loadAgency(QPointer<MyProviderWidget> card) {
    try {
        auto loading = rest_apis::getUserDetail(main::appStore().providerId());
        const UserInfoResponse answer = co_await std::move(loading);
        if (card) {
            card->showAccount(answer.data);
        }
    } catch (...) {
        const QString text = network_failure::text(std::current_exception());
        if (card) {
            card->showFailure(text);
        }
    }
}

}  // namespace

// One total: on the theme's primary colour, the value in bold at 16 at the start and the feature's icon
// (20 px, brand orange) in a white circle at the end, the title below. The texts take the colour that
// reads on the primary colour. A tile without a tap is a figure to read, not a control; taps show no
// ripple.
class HandymanTotalWidget final : public TapControl {
public:
    HandymanTotalWidget(QString value, QString title, QString icon, bool tappable, QWidget* parent)
        : TapControl(parent, 1.0), m_value(std::move(value)), m_title(std::move(title)), m_icon(std::move(icon)) {
        setAccessibleName(m_title + QStringLiteral(": ") + m_value);
        setFocusRingRadius(16);
        setMinimumHeight(84);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!tappable) {
            setInteractive(false);
            setFocusPolicy(Qt::NoFocus);
            accessibility::setRole(this, QAccessible::StaticText);
        }
    }
    [[nodiscard]] QSize sizeHint() const override { return {240, 84}; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.primary);
        painter.drawRoundedRect(QRectF(rect()), 16, 16);
        const QColor ink = page_text::readable(p.dark ? QColor(Qt::white) : p.surfaceCard, p.primary, 4.5);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double circle = 36;
        const QRectF badge(rtl ? 14 : width() - 14 - circle, 14, circle, circle);
        painter.setBrush(QColor(Qt::white));
        painter.drawEllipse(badge);
        app_icons::paint(painter, badge.adjusted(8, 8, -8, -8), m_icon, QColor(0xFFFF5A1F));
        const QRectF text(rtl ? 14 + circle + 10 : 14, 14, width() - 28 - circle - 10, circle);
        QFont valueFont = design::font(design::theme().text.titleMedium.withSize(16));
        valueFont.setWeight(QFont::Bold);
        painter.setFont(valueFont);
        painter.setPen(ink);
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter, m_value, layoutDirection());
        painter.setFont(design::font(design::theme().text.bodyMedium));
        painted_text::drawAtStart(painter, QRectF(14, 14 + circle + 4, width() - 28, height() - circle - 22), Qt::AlignTop,
                                  m_title, layoutDirection());
    }

private:
    QString m_value;
    QString m_title;
    QString m_icon;
};

HandymanHomeFragment::HandymanHomeFragment(QWidget* parent) : HandymanHomeFragment({}, parent) {}

HandymanHomeFragment::HandymanHomeFragment(HandymanHomeState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("handyman_home"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    QPointer<HandymanHomeFragment> self(this);
    collaborators.changed = [self] {
        if (self) {
            self->refresh();
        }
    };
    m_state = std::make_unique<HandymanHomeState>(std::move(collaborators));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* area = nullptr;
    auto* pageFrame = new PageFrame(PageFrame::Options{1000, QMargins(16, 12, 16, 24), 12}, this);
    area = pageFrame;
    m_column = pageFrame->column();
    outer->addWidget(area);
    m_loader = new LoaderWidget(this);
    m_loader->setObjectName(QStringLiteral("handyman_home_loader"));
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        if (busy) {
            m_loader->raise();
        }
    });
    refresh();
    [[maybe_unused]] auto loading = drive(m_state->load(false));
}

void HandymanHomeFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_loader->setGeometry(rect());
}

void HandymanHomeFragment::refresh() {
    layout_items::clear(m_column);
    const bool arabic = DesignContext::instance().isArabic();
    switch (m_state->view()) {
        case HandymanHomeState::View::placeholder: {
            auto* placeholder = new LoadingBlock(250, this);
            placeholder->setObjectName(QStringLiteral("handyman_home_placeholder"));
            placeholder->setMinimumHeight(250);
            m_column->addWidget(placeholder);
            m_column->addStretch(1);
            return;
        }
        case HandymanHomeState::View::error: {
            QVBoxLayout* errorColumn = nullptr;
            auto* panel = SectionCard::panel(this, 8);
            errorColumn = panel->body();
            panel->setObjectName(QStringLiteral("handyman_home_error"));
            errorColumn->addWidget(page_text::named(page_text::label(m_state->error(), page_text::Role::heading, panel, true), QStringLiteral("handyman_home_error_text")));
            auto* reload = page_buttons::primary(pick("Reload", "إعادة تحميل"), QStringLiteral("handyman_home_reload"), panel);
            reload->setSyncAction([this] { [[maybe_unused]] auto loading = drive(m_state->reload()); });
            errorColumn->addWidget(reload);
            m_column->addWidget(panel);
            m_column->addStretch(1);
            return;
        }
        case HandymanHomeState::View::content:
            break;
    }
    const HandymanDashBoardResponse& answer = *m_state->answer();
    m_column->addWidget(page_text::named(page_text::label(HandymanHomeState::greeting(main::appStore().userFullName(), arabic), page_text::Role::heading, this, true), QStringLiteral("handyman_greeting")));
    m_column->addWidget(page_text::label(pick("Welcome back!", "مرحبًا بعودتك!"), page_text::Role::secondary, this, true));

    const NumExtension::PriceSettings price = price_display::settings();
    struct Tile {
        QString title;
        QString value;
        QString name;
        QString icon;
        std::function<void()> tap;
    };
    QPointer<HandymanHomeFragment> self(this);
    const Tile tiles[] = {
        {pick("Total Deals", "إجمالي الصفقات العقارية"), plainNumber(answer.totalBooking), QStringLiteral("total_deals"), QStringLiteral("handshake"),
         [] { emitTab(HandymanHomeState::totalDealsEvent()); }},
        {pick("Completed Deals", "الصفقات المكتملة"), QString::number(answer.completedBooking.value_or(0)),
         QStringLiteral("completed_deals"), QStringLiteral("handshake"), [] { emitTab(HandymanHomeState::completedDealsEvent()); }},
        {pick("Remaining Payout", "المبلغ المتبقي للدفع"),
         NumExtension::toPriceFormat(answer.remainingPayout ? answer.remainingPayout->toDouble() : 0.0, price),
         QStringLiteral("remaining_payout"), QStringLiteral("percent"), {}},
        {pick("Total Revenue", "إجمالي الإيرادات"),
         NumExtension::toPriceFormat(answer.totalRevenue ? answer.totalRevenue->toDouble() : 0.0, price),
         QStringLiteral("total_revenue"), QStringLiteral("percent"),
         [self] {
             if (self) {
                 [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
                     self.data(), [](QWidget* parent) -> QWidget* { return new TotalEarningScreen(parent); },
                     QStringLiteral("Earning List"));
             }
         }},
    };
    auto* grid = new QGridLayout();
    grid->setSpacing(16);
    int position = 0;
    for (const Tile& tile : tiles) {
        auto* widget = new HandymanTotalWidget(tile.value, tile.title, tile.icon, static_cast<bool>(tile.tap), this);
        widget->setObjectName(QStringLiteral("handyman_tile_") + tile.name);
        if (tile.tap) {
            connect(widget, &TapControl::tapped, this, tile.tap);
        }
        grid->addWidget(widget, position / 2, position % 2);
        ++position;
    }
    m_column->addLayout(grid);

    const QString currency = main::appConfigurationStore().currencySymbol();
    auto* chart = new RevenueChartWidget(main::chartData(), HandymanHomeState::chartLegend(currency, arabic), this);
    chart->setObjectName(QStringLiteral("handyman_chart"));
    chart->setMinimumHeight(350);
    m_column->addWidget(chart);

    const std::vector<BookingData> upcoming = answer.upcommingBooking.value_or(std::vector<BookingData>{});
    if (!upcoming.empty()) {
        auto* heading = new QHBoxLayout();
        heading->addWidget(page_text::named(page_text::label(pick("Upcoming Deals", "الصفقات القادمة"), page_text::Role::heading, this, true), QStringLiteral("handyman_upcoming_heading")),
                           1);
        if (HandymanHomeState::showsViewAll(upcoming.size())) {
            auto* all = page_buttons::secondary(pick("View all", "عرض الكل"), QStringLiteral("handyman_upcoming_all"), this);
            all->setSyncAction([] { emitTab(HandymanHomeState::totalDealsEvent()); });
            heading->addWidget(all);
        }
        m_column->addLayout(heading);
        for (const BookingData& deal : upcoming) {
            QVBoxLayout* dealColumn = nullptr;
            auto* row = SectionCard::panel(this, 2);
            dealColumn = row->body();
            row->setObjectName(QStringLiteral("handyman_upcoming_row"));
            dealColumn->addWidget(page_text::label(deal.serviceName.value_or(QString()), page_text::Role::body, row, true));
            dealColumn->addWidget(page_text::label(deal.status.value_or(QString()), page_text::Role::secondary, row, true));
            m_column->addWidget(row);
        }
    }

    const std::vector<RatingData> reviews = answer.handymanReviews.value_or(std::vector<RatingData>{});
    auto* reviewHeading = new QHBoxLayout();
    reviewHeading->addWidget(page_text::named(page_text::label(pick("Reviews", "التقييمات"), page_text::Role::heading, this, true), QStringLiteral("handyman_reviews_heading")),
                             1);
    if (HandymanHomeState::showsViewAll(reviews.size())) {
        auto* all = page_buttons::secondary(pick("View all", "عرض الكل"), QStringLiteral("handyman_reviews_all"), this);
        all->setSyncAction([self] {
            if (self) {
                [[maybe_unused]] auto pushing = desktop_navigation::pushAndWait(
                    self.data(),
                    [](QWidget* parent) -> QWidget* {
                        return new RatingViewAllScreen(main::appStore().userId(),
                                                       DesignContext::instance().pick(QStringLiteral("Reviews"),
                                                                                      QStringLiteral("التقييمات")),
                                                       parent);
                    },
                    QStringLiteral("Reviews"));
            }
        });
        reviewHeading->addWidget(all);
    }
    m_column->addLayout(reviewHeading);
    if (reviews.empty() && !main::appStore().isLoading()) {
        QLabel* none = page_text::named(page_text::label(pick("No Review Yet", "لا توجد تقييمات بعد"), page_text::Role::secondary, this, true), QStringLiteral("handyman_no_review"));
        none->setAlignment(Qt::AlignCenter);
        m_column->addWidget(none);
    }
    for (const RatingData& review : reviews) {
        m_column->addWidget(reviewCard(review, this));
    }
    m_column->addStretch(1);
}

RevenueChartWidget::RevenueChartWidget(std::vector<RevenueChartData> points, QString legend, QWidget* parent)
    : QWidget(parent), m_points(std::move(points)), m_legend(std::move(legend)) {
    setAccessibleName(m_legend);
}

void RevenueChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const AppTheme& theme = design::theme();
    painter.setFont(design::font(theme.text.bodySmall.withSize(12)));
    painter.setPen(palette.textPrimary);
    const QRectF legendBox(0, 0, width(), 24);
    painter.drawText(legendBox, Qt::AlignCenter, m_legend);
    // Room on the start side for the amounts, below for the months; the line stays inside the plot.
    const QRectF plot(72, 36, std::max(10, width() - 96), std::max(10, height() - 72));
    double top = 0;
    for (const RevenueChartData& point : m_points) {
        top = std::max(top, point.revenue);
    }
    top = top <= 0 ? 1 : top;
    // Both axes: three amounts on a faint grid (0, half, the top) and the month under each point.
    for (const double share : {0.0, 0.5, 1.0}) {
        const double y = plot.bottom() - plot.height() * share;
        painter.setPen(QPen(share == 0.0 ? palette.divider : colors::withOpacity(palette.divider, 0.5), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(palette.textSecondary);
        painter.drawText(QRectF(0, y - 9, plot.left() - 8, 18), Qt::AlignRight | Qt::AlignVCenter,
                         QLocale::system().toString(top * share, 'f', 0));
    }
    painter.setPen(QPen(palette.divider, 1));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    if (m_points.empty()) {
        return;
    }
    const double step = m_points.size() > 1 ? plot.width() / static_cast<double>(m_points.size() - 1) : 0;
    QPainterPath line;
    painter.setPen(palette.textSecondary);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const QPointF at(plot.left() + step * static_cast<double>(i),
                         plot.bottom() - plot.height() * std::clamp(m_points[i].revenue, 0.0, top) / top);
        if (i == 0) {
            line.moveTo(at);
        } else {
            line.lineTo(at);
        }
        painter.drawText(QRectF(at.x() - 24, plot.bottom() + 4, 48, 18), Qt::AlignCenter, m_points[i].month);
    }
    painter.save();
    painter.setClipRect(plot.adjusted(-2, -2, 2, 2));
    painter.setPen(QPen(QColor(0xFFFF5A1F), 2));
    painter.drawPath(line);
    painter.restore();
}

MyProviderWidget::MyProviderWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("my_provider_card"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 20, 20, 24);
    m_column->addWidget(page_text::label(pick("My Partner", "شريكي"), page_text::Role::heading, this, true));
    m_loader = new LoaderWidget(this);
    m_column->addWidget(m_loader);
    [[maybe_unused]] auto loading = loadAgency(QPointer<MyProviderWidget>(this));
}

void MyProviderWidget::showFailure(const QString& message) {
    m_loader->hide();
    QLabel* text = page_text::named(page_text::label(message, page_text::Role::secondary, this, true), QStringLiteral("my_provider_error"));
    text->setAlignment(Qt::AlignCenter);
    m_column->addWidget(text);
}

void MyProviderWidget::showAccount(const UserData& account) {
    m_loader->hide();
    m_column->addWidget(new ImageBorder(account.profileImage.value_or(QString()), 70, this), 0, Qt::AlignHCenter);
    m_column->addWidget(page_text::named(page_text::label(account.displayName.value_or(QString()), page_text::Role::heading, this, true), QStringLiteral("my_provider_name")));
    m_column->addWidget(new DisabledRatingBarWidget(
        account.providersServiceRating ? account.providersServiceRating->toDouble() : 0.0, this));
    const QString email = account.email.value_or(QString());
    auto* mail = page_buttons::secondary(email, QStringLiteral("my_provider_email"), this);
    mail->setSyncAction([email] { common::launchMail(email); });
    m_column->addWidget(mail);
    const QString address = account.address.value_or(QString());
    if (!address.isEmpty()) {
        auto* map = page_buttons::secondary(address, QStringLiteral("my_provider_address"), this);
        map->setSyncAction([address] { common::launchMap(address); });
        m_column->addWidget(map);
    }
    const QString phone = account.contactNumber.value_or(QString());
    auto* call = page_buttons::secondary(phone, QStringLiteral("my_provider_phone"), this);
    call->setSyncAction([phone] { common::launchCall(phone); });
    m_column->addWidget(call);
}
