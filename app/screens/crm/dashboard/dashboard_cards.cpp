// The shared dashboard pieces, drawn with the CRM kit and the theme's text roles.
#include "screens/crm/dashboard/dashboard_cards.h"

#include "kivo/pages/clamped_text.h"
#include "locale/text_direction.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/shell/app_shell.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextOption>

#include <algorithm>
#include <cmath>

using namespace crm_dashboard_ui;

namespace crm_dash {

QColor tintColor(Tint tint) {
    const AppTheme& theme = design::theme();
    switch (tint) {
        case Tint::primary:
            return theme.scheme.primary;
        case Tint::info:
            return theme.tokens.info;
        case Tint::success:
            return theme.tokens.success;
        case Tint::error:
            return theme.scheme.error;
        case Tint::tertiary:
            return crm_home::accentColor(CrmAccent::tertiary);
        case Tint::purple:
            return crm_home::accentColor(CrmAccent::purple);
        case Tint::blue:
            return crm_home::accentColor(CrmAccent::blue);
        case Tint::cyan:
            return crm_home::accentColor(CrmAccent::cyan);
        case Tint::amber:
            return crm_home::accentColor(CrmAccent::amber);
        case Tint::green:
            return crm_home::accentColor(CrmAccent::green);
        case Tint::red:
            return crm_home::accentColor(CrmAccent::red);
    }
    return theme.scheme.primary;
}

QColor cardBackground() {
    const AppTheme& theme = design::theme();
    return theme.palette.surfaceCard.alpha() == 255
               ? theme.palette.surfaceCard
               : text_contrast::over(theme.palette.surfaceCard, theme.palette.background);
}

QColor readableOnCard(const QColor& color, const QColor& fill) {
    const AppTheme& theme = design::theme();
    const QColor background = text_contrast::over(fill, cardBackground());
    QColor shade = text_contrast::over(color, background);
    for (int step = 0; step < 24 && text_contrast::ratio(shade, background) < text_contrast::kNormalText;
         ++step) {
        shade = theme.dark ? shade.lighter(112) : shade.darker(112);
    }
    return text_contrast::ratio(shade, background) >= text_contrast::kNormalText ? shade
                                                                                 : theme.palette.textPrimary;
}

QColor readableOnCard(const QColor& color) {
    return readableOnCard(color, Qt::transparent);
}

void goTo(const QWidget* from, int page) {
    AppShell::goToIndex(from, page);
}

QWidget* card(QVBoxLayout** body, QWidget* parent, int spacing) {
    auto* surface = new PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent);
    auto* content = new QWidget(surface);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    surface->setChild(content);
    *body = column;
    return surface;
}

}  // namespace crm_dash

namespace {

const AppTheme& theme() {
    return design::theme();
}

TextStyle weighted(TextStyle style, int weight) {
    style.weight = weight;
    return style;
}

QWidget* column(QWidget* parent, QVBoxLayout** layout, int spacing) {
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(spacing);
    *layout = lines;
    return box;
}

// A rounded tile of `size` tinted with the theme's primary at 12 % holding the icon in that colour,
// darkened or lightened until it reads at 3:1 on the tile. Both read when painting.
class IconTile final : public QWidget {
public:
    IconTile(QString icon, int size, int glyph, double radius, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_glyph(glyph), m_radius(radius) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor colour = design::theme().scheme.primary;
        const QColor tile = colors::withOpacity(colour, 0.12);
        painter.setBrush(tile);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        const double inset = (width() - m_glyph) / 2.0;
        const QColor glyph =
            text_contrast::atLeast(colour, {text_contrast::over(tile, crm_dash::cardBackground())}, 3.2);
        app_icons::paint(painter, QRectF(inset, inset, m_glyph, m_glyph), m_icon, glyph);
    }

private:
    QString m_icon;
    int m_glyph;
    double m_radius;
};

}  // namespace

// ---- PremiumSectionHeader --------------------------------------------------------------------------

PremiumSectionHeader::PremiumSectionHeader(const QString& title, const QString& subtitle, QWidget* trailing,
                                           QWidget* parent)
    : QWidget(parent), m_title(title) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QVBoxLayout* lines = nullptr;
    QWidget* texts = column(this, &lines, 3);
    lines->addWidget(
        new ClampedText(title, weighted(theme().text.titleMedium, 800), theme().scheme.onSurface, 2, texts));
    if (!subtitle.isEmpty()) {
        lines->addWidget(
            new ClampedText(subtitle, theme().text.bodySmall, crm_home::secondaryText(), 2, texts));
    }
    row->addWidget(texts, 1);
    if (trailing != nullptr) {
        row->addWidget(trailing, 0, Qt::AlignTop);
    }
    setAccessibleName(title);
}

// ---- MetricRow -----------------------------------------------------------------------------------

MetricRow::MetricRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_value(value) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(10);
    row->addWidget(
        new ClampedText(label, weighted(theme().text.labelMedium, 700), crm_home::secondaryText(), 1, this),
        1);
    auto* number =
        crm_home::label(value, weighted(theme().text.titleMedium, 900), theme().scheme.onSurface, this);
    number->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
    row->addWidget(number);
    setAccessibleName(label + QStringLiteral(": ") + value);
}

void MetricRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(theme().scheme.onSurface, 0.04));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

// ---- CrmLinearMeter ------------------------------------------------------------------------------

CrmLinearMeter::CrmLinearMeter(double fraction, QColor color, int height, QWidget* parent)
    : QWidget(parent),
      m_fraction(std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0)),
      m_color(std::move(color)) {
    setFixedHeight(height);
    setMinimumWidth(24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accessibility::setRole(this, QAccessible::ProgressBar);
    accessibility::setValue(this, DashboardState::percent(m_fraction));
}

void CrmLinearMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    const double radius = track.height() / 2;
    painter.setBrush(colors::withOpacity(theme().scheme.onSurface, 0.08));
    painter.drawRoundedRect(track, radius, radius);
    if (m_fraction <= 0) {
        return;
    }
    const double filled = std::max(track.width() * m_fraction, track.height());
    const double left = layoutDirection() == Qt::RightToLeft ? track.width() - filled : 0.0;
    painter.setBrush(colors::withOpacity(m_color, 0.80));
    painter.drawRoundedRect(QRectF(left, 0, filled, track.height()), radius, radius);
}

// ---- MobileProgressRow ---------------------------------------------------------------------------

double MobileProgressRow::fractionOf(std::int64_t count, std::int64_t total) {
    if (total <= 0) {
        return 0.0;
    }
    return std::clamp(static_cast<double>(count) / static_cast<double>(total), 0.0, 1.0);
}

MobileProgressRow::MobileProgressRow(const QString& label, std::int64_t count, std::int64_t total,
                                     QColor color, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* name =
        new ClampedText(label, weighted(theme().text.labelMedium, 700), theme().scheme.onSurface, 1, this);
    name->setFixedWidth(86);
    row->addWidget(name);
    m_meter = new CrmLinearMeter(fractionOf(count, total), std::move(color), 8, this);
    row->addWidget(m_meter, 1, Qt::AlignVCenter);
    auto* number = crm_home::label(QString::number(static_cast<long long>(count)),
                                   weighted(theme().text.labelLarge, 800), theme().scheme.onSurface, this);
    number->setFixedWidth(22);
    number->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
    row->addWidget(number);
    const QString name_ = label + QStringLiteral(": ") + QString::number(static_cast<long long>(count));
    m_meter->setAccessibleName(name_);
    setAccessibleName(name_);
}

// ---- CrmStatTrend --------------------------------------------------------------------------------

CrmStatTrend::CrmStatTrend(QString label, bool up, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_up(up) {
    setFont(design::font(weighted(theme().text.labelSmall, 800)));
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(m_label);
}

QSize CrmStatTrend::sizeHint() const {
    // Rounded up: the text's room in paintEvent is the width less its padding and icon, and a room a
    // fraction short of the text would cut it.
    const QFontMetricsF metrics(font());
    return {8 + 14 + 4 + static_cast<int>(std::ceil(metrics.horizontalAdvance(m_label))) + 10,
            std::max(26, static_cast<int>(std::ceil(metrics.height())) + 8)};
}

void CrmStatTrend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = m_up ? theme().tokens.success : theme().scheme.error;
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(tint, 0.27), 1));
    painter.setBrush(colors::withOpacity(tint, 0.12));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QColor ink = crm_dash::readableOnCard(tint, colors::withOpacity(tint, 0.12));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double iconX = rtl ? width() - 8 - 14 : 8;
    QRectF iconBox(iconX, (height() - 14) / 2.0, 14, 14);
    painter.save();
    if (rtl) {
        // The arrow points along the reading direction.
        painter.translate(iconBox.center());
        painter.scale(-1, 1);
        painter.translate(-iconBox.center());
    }
    app_icons::paint(painter, iconBox, m_up ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
                     ink);
    painter.restore();
    painter.setPen(ink);
    painter.setFont(font());
    const QRectF text = rtl ? QRectF(10, 0, width() - 10 - 8 - 14 - 4, height())
                            : QRectF(8 + 14 + 4, 0, width() - 8 - 14 - 4 - 10, height());
    // A bare figure ("+37", "-3") keeps its sign in front in either direction; words read in their own.
    // One line, cut with an ellipsis if the pill is ever given less than it asks for.
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(text_direction::paragraph(m_label, Qt::LeftToRight));
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(text, painted_text::elided(font(), m_label, text.width()), option);
}

// ---- PremiumKpiCard ------------------------------------------------------------------------------

PremiumKpiCard::PremiumKpiCard(const KpiCard& card, std::function<void()> onTap, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 14), parent) {
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(new IconTile(card.icon, 40, 22, 14, body));
    top->addStretch(1);
    if (!card.trend.isEmpty()) {
        m_trend = new CrmStatTrend(card.trend, card.trendUp, body);
        top->addWidget(m_trend, 0, Qt::AlignTop);
    }
    lines->addLayout(top);
    lines->addSpacing(4);
    lines->addWidget(crm_home::label(card.value, weighted(theme().text.headlineSmall, 900),
                                     theme().scheme.onSurface, body));
    lines->addWidget(new ClampedText(card.title, weighted(theme().text.titleSmall, 700),
                                     theme().scheme.onSurface, 1, body));
    lines->addWidget(
        new ClampedText(card.caption, theme().text.bodySmall, crm_home::secondaryText(), 1, body));
    if (!card.series.empty()) {
        lines->addStretch(1);
        m_sparkline = new CrmMiniSparkline(card.series, std::nullopt, 2.4, body);
        m_sparkline->setFixedHeight(30);
        m_sparkline->setAccessibleName(card.title);
        lines->addWidget(m_sparkline);
    }
    setChild(body);
    setMinimumHeight(188);
    setAccessibleName(card.accessibleName);
    setOnTap(std::move(onTap));
}

// ---- CrmFloatingInsightCard ----------------------------------------------------------------------

CrmFloatingInsightCard::CrmFloatingInsightCard(const InsightCard& card, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(14, 14, 14, 14), parent) {
    const QColor accent = crm_dash::tintColor(card.accent);
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QVBoxLayout* lines = nullptr;
    QWidget* texts = column(body, &lines, 4);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(6);
    // The accent at 3:1 on the card (a light blue does not reach it on white).
    heading->addWidget(
        new CrmGlyph(card.icon, text_contrast::atLeast(accent, {crm_dash::cardBackground()}, 3.2), 18, texts));
    heading->addWidget(new ClampedText(card.title, weighted(theme().text.labelLarge, 700),
                                       crm_home::secondaryText(), 1, texts),
                       1);
    lines->addLayout(heading);
    lines->addWidget(crm_home::label(card.value, weighted(theme().text.headlineSmall, 900),
                                     theme().scheme.onSurface, texts));
    lines->addWidget(
        new ClampedText(card.caption, theme().text.bodySmall, crm_home::secondaryText(), 2, texts));
    row->addWidget(texts, 1);
    if (card.sparkline) {
        m_sparkline = new CrmMiniSparkline(*card.sparkline, accent, 2.4, body);
        m_sparkline->setFixedSize(78, 44);
        m_sparkline->setAccessibleName(card.title);
        m_sparkline->hide();
        row->addWidget(m_sparkline, 0, Qt::AlignVCenter);
    }
    setChild(body);
    setAccessibleName(card.title + QStringLiteral(": ") + card.value + QStringLiteral(". ") + card.caption);
}

bool CrmFloatingInsightCard::showsSparkline() const {
    return m_sparkline != nullptr && !m_sparkline->isHidden();
}

void CrmFloatingInsightCard::resizeEvent(QResizeEvent* event) {
    PremiumCrmCard::resizeEvent(event);
    if (m_sparkline != nullptr) {
        m_sparkline->setVisible(sparklineFits(contentsRect().width() - 28));
    }
}

// ---- Agenda --------------------------------------------------------------------------------------

AgendaRow::AgendaRow(const AgendaEntry& entry, QWidget* parent)
    : QWidget(parent), m_tint(entry.late ? theme().scheme.error : crm_home::priorityColor(entry.priority)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QVBoxLayout* when = nullptr;
    QWidget* time = column(this, &when, 1);
    time->setFixedWidth(44);
    when->addWidget(crm_home::label(entry.time, weighted(theme().text.labelLarge, 800),
                                    crm_dash::readableOnCard(m_tint), time));
    when->addWidget(crm_home::label(entry.date, theme().text.labelSmall, crm_home::secondaryText(), time));
    row->addWidget(time, 0, Qt::AlignTop);
    row->addWidget(new ClampedText(entry.title, weighted(theme().text.titleSmall, 700),
                                   theme().scheme.onSurface, 2, this),
                   1);
    row->addWidget(crm_priority::pill(entry.priority, this), 0, Qt::AlignTop);
    setAccessibleName(entry.time + u' ' + entry.date + QStringLiteral(": ") + entry.title);
}

CrmAgendaCard::CrmAgendaCard(const DashboardState& state, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent) {
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(new PremiumSectionHeader(
        state.copy(QStringLiteral("Today’s Agenda")),
        state.copy(QStringLiteral("Follow-ups, reminders, and priority work.")),
        new CrmGlyph(QStringLiteral("calendar_month"), theme().scheme.primary, 20), body));
    const QList<AgendaEntry> entries = state.agenda();
    if (entries.isEmpty()) {
        lines->addWidget(new CrmEmptyState(QStringLiteral("No follow-ups"),
                                           QStringLiteral("Your day is clear."),
                                           QStringLiteral("event_available"), body));
    }
    for (const AgendaEntry& entry : entries) {
        auto* row = new AgendaRow(entry, body);
        m_rows.append(row);
        lines->addWidget(row);
    }
    setChild(body);
    setAccessibleName(state.copy(QStringLiteral("Today’s Agenda")));
}

// ---- Hot leads -----------------------------------------------------------------------------------

HotLeadRow::HotLeadRow(const HotLeadEntry& entry, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(10);
    m_ring = new CrmProgressRing(entry.score / 100.0, 48, 5, QString::number(entry.score), std::nullopt,
                                 std::nullopt, this);
    row->addWidget(m_ring);
    QVBoxLayout* lines = nullptr;
    QWidget* texts = column(this, &lines, 2);
    lines->addWidget(new ClampedText(entry.name, weighted(theme().text.titleSmall, 800),
                                     theme().scheme.onSurface, 1, texts));
    lines->addWidget(
        new ClampedText(entry.line, theme().text.bodySmall, crm_home::secondaryText(), 1, texts));
    row->addWidget(texts, 1);
    row->addWidget(crm_priority::pill(entry.priority, this));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(entry.name + QStringLiteral(", ") + QString::number(entry.score) +
                      QStringLiteral(". ") + entry.line);
}

void HotLeadRow::activate() {
    if (m_onTap) {
        const auto action = m_onTap;
        action();
    }
}

void HotLeadRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        activate();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void HotLeadRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        activate();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HotLeadRow::paintEvent(QPaintEvent*) {
    if (!hasFocus() && !underMouse()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = theme().scheme.primary;
    painter.setBrush(colors::withOpacity(primary, 0.06));
    painter.setPen(hasFocus() ? QPen(primary, 2) : Qt::NoPen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}

QList<HotLeadRow*> hotLeadRows(const DashboardState& state, AppState& store, int count, QWidget* parent) {
    QList<HotLeadRow*> rows;
    for (const HotLeadEntry& entry : state.hotLeads(count)) {
        const QString id = store.leads()[static_cast<std::size_t>(entry.leadIndex)].id;
        AppState* storePointer = &store;
        auto* row = new HotLeadRow(entry, {}, parent);
        QPointer<HotLeadRow> guard(row);
        // The lead is looked up again at the tap: the list may have been replaced since this build.
        row->setOnTap([guard, storePointer, id] {
            if (!guard) {
                return;
            }
            const std::optional<int> index = storePointer->leadIndex(id);
            if (!index) {
                return;
            }
            [[maybe_unused]] auto opening = crm_home::openLeadDetails(
                guard, *storePointer, storePointer->leads()[static_cast<std::size_t>(*index)]);
        });
        rows.append(row);
    }
    return rows;
}

// ---- Activity feed -------------------------------------------------------------------------------

PremiumActivityRow::PremiumActivityRow(const ActivityEntry& entry, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new IconTile(entry.icon, 34, 18, 12, this), 0, Qt::AlignTop);
    QVBoxLayout* lines = nullptr;
    QWidget* texts = column(this, &lines, 3);
    lines->addWidget(new ClampedText(entry.message, weighted(theme().text.bodyMedium, 700),
                                     theme().scheme.onSurface, 2, texts));
    lines->addWidget(
        new ClampedText(entry.meta, theme().text.labelSmall, crm_home::secondaryText(), 1, texts));
    row->addWidget(texts, 1);
    setAccessibleName(entry.message + QStringLiteral(". ") + entry.meta);
}

CrmActivityFeedCard::CrmActivityFeedCard(const DashboardState& state, int count, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent) {
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Activity Feed")),
                                 state.copy(QStringLiteral("Latest CRM updates and team movement.")),
                                 new CrmGlyph(QStringLiteral("timeline"), theme().scheme.primary, 20), body));
    const QList<ActivityEntry> entries = state.activityFeed(count);
    if (entries.isEmpty()) {
        lines->addWidget(new CrmEmptyState(QStringLiteral("No activity yet"),
                                           QStringLiteral("CRM activity will appear here."),
                                           QStringLiteral("timeline"), body));
    }
    for (const ActivityEntry& entry : entries) {
        auto* row = new PremiumActivityRow(entry, body);
        m_rows.append(row);
        lines->addWidget(row);
    }
    setChild(body);
    setAccessibleName(state.copy(QStringLiteral("Activity Feed")));
}
