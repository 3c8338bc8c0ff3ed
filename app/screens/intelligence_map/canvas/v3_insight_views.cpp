// The market-layers panel and the insight chip.
#include "screens/intelligence_map/canvas/v3_insight_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "services/intelligence/intelligence_v3_map_insights.h"
#include "screens/intelligence_map/canvas/v3_panel_scroll.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QAccessible>
#include <QPalette>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

using property_insight_models::insightCopy;

namespace {

// Draws the insight state as a full panel of controls and as a one-line chip, both of which read
// it again whenever it signals a change. Taps in the panel go back to that state as a mode, a
// layout or a retry, while closing, opening coverage and tapping the chip go to callbacks given at
// construction. The panel makes its whole body anew each time; the chip first compares what it
// would show with what it shows. Copy and numbers follow the app's current language, looked up at
// each rendering.
QLocale insightViewLocale() {
    return QLocale(app_language::currentCode());
}

// The workspace's information card (its icon beside the title and text), with an optional extra view
// under the text (the error card's actions).
V3InfoCard* infoCard(const QString& title, const QString& body, const QString& icon, QWidget* parent,
                     QWidget* extra = nullptr) {
    // The card takes the extra view before the parent, the reverse of this helper's own order, so
    // that most callers can leave the extra out.
    return new V3InfoCard(title, body, icon, extra, parent);
}

}  // namespace

// The checked mark is fixed for the life of the row. A tap does not flip it; the panel makes new
// rows from the insight state's mode instead.
V3RadioRow::V3RadioRow(const QString& label, bool checked, QWidget* parent)
    : TapControl(parent), m_label(label), m_checked(checked) {
    setFocusRingRadius(12);
    accessibility::setRole(this, QAccessible::RadioButton);
    accessibility::setChecked(this, true, checked);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize V3RadioRow::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.bodyLarge));
    // Everything but the label takes 60 px across: a 100 px label asks for 160. The height stays
    // at 48 until the font is taller than 32 px, then grows with it, so large text is not cut.
    return {12 + 20 + 16 + metrics.horizontalAdvance(m_label) + 12, std::max(48, metrics.height() + 16)};
}

void V3RadioRow::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark is mirrored by hand, since painting does not follow the layout direction. In a row
    // 300 px wide it starts at 12 left to right and at 268 right to left.
    const double markX = rtl ? width() - 12 - 20 : 12;
    const QRectF mark(markX, (height() - 20) / 2.0, 20, 20);
    const QColor ring = m_checked ? theme.scheme.primary : theme.scheme.onSurfaceVariant;
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    // A 2 px pen straddles its path, so the circle is drawn 1 px in on each side and its outer
    // edge just meets the 20 px square.
    painter.drawEllipse(mark.adjusted(1, 1, -1, -1));
    if (m_checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.scheme.primary);
        // The dot's radius of 5 leaves a 3 px gap to the ring, whose inner edge is at radius 8.
        painter.drawEllipse(mark.center(), 5, 5);
    }
    const QFont font = design::font(theme.text.bodyLarge);
    painter.setFont(font);
    painter.setPen(theme.palette.textPrimary);
    const double textX = rtl ? 12 : 12 + 20 + 16;
    // At 300 px the label gets 240. Below 60 px the difference would be negative, so it stops at
    // zero; the same width then decides where the label is elided.
    const QRectF text(textX, 0, std::max(0.0, width() - 12.0 - 20 - 16 - 12), height());
    painted_text::drawAtStart(painter, text, Qt::AlignVCenter,
                              QFontMetrics(font).elidedText(m_label, Qt::ElideRight, int(text.width())),
                              rtl ? Qt::RightToLeft : Qt::LeftToRight);
}

V3InsightControls::V3InsightControls(IntelligenceV3MapInsights& insights, std::function<void()> onCoverage,
                                     std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_insights(insights), m_onCoverage(std::move(onCoverage)), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("v3-market-layers"));
    // The sheet it opens in is its surface.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(18, 14, 18, 18);
    m_column->setSpacing(10);
    // The column lives in the scrolled content, so a panel taller than its sheet scrolls as a
    // whole, heading and close button included.
    outer->addWidget(v3PanelScroll(content, this));
    connect(&m_insights, &IntelligenceV3MapInsights::changed, this, &V3InsightControls::rebuild);
    // The signal tells only of later changes, so the first body has to be made here, once the
    // column exists.
    rebuild();
}

// Replaces everything below the column with views read from the insight state at this moment. No
// child may be kept in a member across calls, because the old body takes its children with it; on
// the first call there is no old body and the delete does nothing. The sections are separate
// conditions in display order, so several of them can show together.
void V3InsightControls::rebuild() {
    delete m_body;
    m_body = new QWidget(m_column->parentWidget());
    m_body->setAutoFillBackground(false);
    m_column->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const QLocale locale = insightViewLocale();
    const IntelligenceV3Insight mode = m_insights.mode();
    // Yield and growth compare buildings of one layout, so these two modes share the explanation,
    // the layout picker and the line saying what is shown.
    const bool financial = mode == IntelligenceV3Insight::rentalYield || mode == IntelligenceV3Insight::growth;

    auto* head = new QHBoxLayout;
    head->addWidget(page_text::label(insightCopy(u"Market layers", u"طبقات السوق"), page_text::Role::title, m_body), 1);
    auto* close = new KivoIconButton(QStringLiteral("close"), insightCopy(u"Close", u"إغلاق"), 40, 22, m_body);
    connect(close, &TapControl::tapped, this, [this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    head->addWidget(close);
    column->addLayout(head);

    for (const IntelligenceV3Insight choice : {IntelligenceV3Insight::off, IntelligenceV3Insight::rentalYield,
                                               IntelligenceV3Insight::growth, IntelligenceV3Insight::activity}) {
        // The mark comes from the state's mode, not from the last tap, so the rows also follow a
        // mode set elsewhere, such as by the error card's shortcuts.
        auto* row = new V3RadioRow(v3InsightLabel(locale, choice), choice == mode, m_body);
        connect(row, &TapControl::tapped, this, [this, choice] { m_insights.setMode(choice); });
        column->addWidget(row);
    }

    if (financial) {
        column->addWidget(infoCard(
            insightCopy(u"Compare similar properties", u"قارن العقارات المتماثلة"),
            insightCopy(u"Choose a layout to see matching buildings. Green shows positive returns or growth; red shows a "
                        u"price decline.",
                        u"اختر مخططاً لعرض المباني المماثلة. يشير الأخضر إلى عائد أو نمو إيجابي، والأحمر إلى انخفاض السعر."),
            QStringLiteral("compare_arrows"), m_body));
        const std::vector<boost::json::object> layouts = m_insights.layouts();
        // Without layouts the picker is left out, but the line under it is still added, so a
        // financial mode has a text in either case.
        if (!layouts.empty()) {
            QList<GlassDropdownField::Item> items;
            for (const boost::json::object& row : layouts) {
                // One key serves three ends: it counts the layout's buildings for the item text,
                // is the item's value, and comes back through the change handler to choose the
                // layout.
                const QString key = v3Text(row, {"key", "layoutKey"});
                const QString text = v3LayoutTitle(locale, row) + QStringLiteral(" · ") + v3LayoutSize(locale, row) +
                                     QStringLiteral(" · ") +
                                     v3InsightBuildingCount(locale, m_insights.valuesForLayout(key).size());
                items.append({text, key});
            }
            // With no layout chosen this stays empty, and the picker is given no current value
            // rather than an invented first choice.
            std::optional<QVariant> current;
            if (m_insights.layout()) {
                current = QVariant(*m_insights.layout());
            }
            auto* dropdown = new GlassDropdownField(insightCopy(u"Property layout", u"مخطط العقار"), items, current, 1.0,
                                                    m_body);
            dropdown->setObjectName(QStringLiteral("v3-insight-layout"));
            dropdown->setOnChanged([this](const QVariant& value) { m_insights.setLayout(value.toString()); });
            column->addWidget(dropdown);
        }
        column->addWidget(page_text::label(v3InsightShowingLine(locale, m_insights), page_text::Role::caption, m_body, true));
    }
    // An error drops this explanation, leaving the room to the error card further down.
    if (mode == IntelligenceV3Insight::activity && !m_insights.error()) {
        column->addWidget(infoCard(
            insightCopy(u"Area sales activity", u"نشاط مبيعات المناطق"),
            insightCopy(u"Red highlights the ten busiest areas. Green shows activity at or above average; grey shows lower "
                        u"activity. Circles show approximate locations.",
                        u"الأحمر لأكثر عشر مناطق نشاطاً. الأخضر للنشاط عند المتوسط أو أعلى، والرمادي للنشاط الأقل. تعرض "
                        u"الدوائر مواقع تقريبية."),
            QStringLiteral("insights"), m_body));
    }
    // The activity must be present before it is asked whether it is verified, so the order of
    // these tests matters. Unverified figures get no date or count line.
    if (mode == IntelligenceV3Insight::activity && m_insights.activity() && m_insights.activity()->verified()) {
        const IntelligenceV3AreaActivity& activity = *m_insights.activity();
        // The two counts are the features over the areas: 12 features among 40 areas read as "12 /
        // 40" after the date.
        const QString line = v3DateLabel(locale, v3Date(activity.date())) + QStringLiteral(" · ") +
                             v3Value(locale, static_cast<double>(activity.features().size())) + QStringLiteral(" / ") +
                             v3Value(locale, static_cast<double>(activity.areas().size())) + QLatin1Char(' ') +
                             insightCopy(u"approximate area anchors", u"نقطة منطقة تقريبية");
        column->addWidget(page_text::label(line, page_text::Role::caption, m_body, true));
    }
    if (m_insights.loading()) {
        auto* progress = new V3ProgressBar(m_body);
        progress->setObjectName(QStringLiteral("v3-insight-progress"));
        column->addWidget(progress);
    }
    if (const std::optional<V3InsightErrorCard> error = v3InsightErrorCard(locale, m_insights)) {
        auto* actionRow = new QWidget;
        auto* actions = new QHBoxLayout(actionRow);
        actions->setContentsMargins(0, 6, 0, 0);
        auto* retry = new ZeltoLiquidButton(insightCopy(u"Try again", u"حاول مجدداً"), actionRow);
        retry->setObjectName(QStringLiteral("v3-insight-retry"));
        retry->setSyncAction([this] { m_insights.retry(); });
        actions->addWidget(retry);
        // The shortcuts lead out of a failed mode into yield or growth, and appear only when the
        // error card's rules offer them; trying again is offered on every error card.
        if (error->offersFinancialModes) {
            for (const IntelligenceV3Insight shortcut : {IntelligenceV3Insight::rentalYield, IntelligenceV3Insight::growth}) {
                auto* button = new ZeltoLiquidButton(v3InsightLabel(locale, shortcut), actionRow);
                button->setSyncAction([this, shortcut] { m_insights.setMode(shortcut); });
                actions->addWidget(button);
            }
        }
        actions->addStretch(1);
        column->addWidget(infoCard(error->title, error->text, QStringLiteral("info"), m_body, actionRow));
    }
    if (const std::optional<QString> empty = v3InsightEmptyLine(locale, m_insights)) {
        column->addWidget(page_text::label(*empty, page_text::Role::secondary, m_body, true));
    }
    auto* coverage = new ZeltoLiquidButton(insightCopy(u"Market coverage", u"تغطية السوق"), m_body);
    coverage->setObjectName(QStringLiteral("v3-market-coverage"));
    coverage->setIcon(QStringLiteral("info"));
    coverage->setSyncAction([this] {
        if (m_onCoverage) {
            m_onCoverage();
        }
    });
    // Without an alignment the column would stretch the button to the full width. Leading, unlike
    // a fixed left, moves it to the right side in a right-to-left layout.
    column->addWidget(coverage, 0, Qt::AlignLeading);
}

V3InsightSpinner::V3InsightSpinner(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setFixedSize(20, 20);
    // The spinner sits inside a row that can be tapped, so it lets the pointer through instead of
    // leaving a dead spot.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kTicks;
        update();
    });
    // This change can switch animations on or off as well as alter the accent colour, so the timer
    // is checked again and the ticks are repainted even when they stand still.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        follow();
        update();
    });
}

bool V3InsightSpinner::isTurning() const {
    return m_timer->isActive();
}

// The one place that starts or stops the timer, called on show, hide and design changes. An active
// timer is left alone, since starting it again would begin its 125 ms interval anew and delay the
// next tick.
void V3InsightSpinner::follow() {
    if (isVisible() && !DesignContext::instance().animationsDisabled()) {
        if (!m_timer->isActive()) {
            m_timer->start();
        }
    } else {
        m_timer->stop();
    }
}

void V3InsightSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void V3InsightSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // After a plain hide() the widget already counts as not visible when this event arrives, so
    // the same check stops the timer.
    follow();
}

void V3InsightSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = page_text::color(page_text::Role::accent);
    const double r = width() / 2.0;
    painter.translate(r, r);
    for (int i = 0; i < kTicks; ++i) {
        // Age counts how many steps ago a tick was the leading one. At step 2, tick 2 has age 0
        // and tick 1 age 1; tick 3 gives -1, which adding the eight ticks turns into 7, the
        // oldest.
        const int age = (m_step - i + kTicks) % kTicks;
        QColor tick = color;
        // Opacity falls from 1.0 at age 0 to 0.3 at age 7, so the oldest tick remains faintly
        // visible.
        tick.setAlphaF(static_cast<float>(1.0 - 0.8 * age / double(kTicks)));
        painter.setPen(QPen(tick, 2.0, Qt::SolidLine, Qt::RoundCap));
        // A quarter turn is taken off so that tick 0 points up. As y grows downwards, rising
        // indices run clockwise: tick 2 points right.
        const double a = 2 * std::numbers::pi * i / kTicks - std::numbers::pi / 2;
        // With a radius of 10 the ticks run from 4.5 to 9, and the round cap adds 1, which just
        // reaches the widget's edge.
        painter.drawLine(QPointF(std::cos(a) * r * 0.45, std::sin(a) * r * 0.45),
                         QPointF(std::cos(a) * r * 0.9, std::sin(a) * r * 0.9));
    }
}

V3InsightSummary::V3InsightSummary(IntelligenceV3MapInsights& insights, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_insights(insights), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("v3-insight-summary"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_surface = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::standard, this);
    m_surface->setRadius(14);
    outer->addWidget(m_surface);
    auto* inner = new QVBoxLayout(m_surface);
    inner->setContentsMargins(4, 2, 4, 2);
    connect(&m_insights, &IntelligenceV3MapInsights::changed, this, &V3InsightSummary::refresh);
    refresh();
}

// Looked up in the current row each time, because a rebuilt row brings a new spinner; a stored
// pointer would outlive it. A caller should not keep the result across a change either.
V3InsightSpinner* V3InsightSummary::spinner() const {
    return m_row == nullptr ? nullptr : m_row->findChild<V3InsightSpinner*>();
}

QString V3InsightSummary::spokenText() const {
    return m_row == nullptr ? QString() : m_row->accessibleName();
}

// Brings the chip in line with the insight state. The surface stays for the life of the chip, and
// only the row inside it is removed or made again.
void V3InsightSummary::refresh() {
    const QLocale locale = insightViewLocale();
    const std::optional<QString> second = v3InsightSummaryLine(locale, m_insights);
    const bool shown = second.has_value() && m_insights.mode() != IntelligenceV3Insight::off;
    setVisible(shown);
    if (!shown) {
        delete m_row;
        m_row = nullptr;
        // The remembered content goes together with the row, so the two always describe the same
        // thing and the next visible state builds a fresh row.
        m_shown.clear();
        return;
    }
    const QString first = v3InsightLabel(locale, m_insights.mode());
    // Loading wins over an error, so a retry shows progress even while an earlier error is still
    // set.
    const QString icon = m_insights.loading() ? QStringLiteral("sync")
                         : m_insights.error() ? QStringLiteral("info_outline")
                                              : QStringLiteral("insights");
    const QColor tuneColor = page_text::color(page_text::Role::secondary);
    // This list must hold everything that decides how the row looks. The icon name also stands for
    // loading, so the spinner comes and goes even if both texts stay equal; the colour is here
    // because it is fixed in the tune picture when that is drawn.
    const QStringList showing{first, *second, icon, tuneColor.name(QColor::HexArgb)};
    if (m_row != nullptr && showing == m_shown) {
        return;
    }
    delete m_row;
    m_shown = showing;
    m_row = new ListRow(first, *second, icon, [this] {
        if (m_onTap) {
            m_onTap();
        }
    }, m_surface);
    m_row->setAccessibleName(first + QStringLiteral(" · ") + *second);
    if (m_insights.loading()) {
        // The spinner takes the leading place while loading. When loading ends the icon name
        // differs, so the row is rebuilt without it.
        m_row->setLeadingWidget(new V3InsightSpinner);
    }
    auto* tune = new QLabel(m_row);
    tune->setTextFormat(Qt::PlainText);
    tune->setPixmap(app_icons::icon(u"tune", tuneColor, 20).pixmap(20, 20));
    tune->setAccessibleName(QString());
    m_row->addTrailing(tune);
    m_surface->layout()->addWidget(m_row);
}

// Wraps a panel's content in a clear, frameless area that scrolls only vertically. The content
// follows the area's width, so its texts have to wrap or elide rather than run wide.
QScrollArea* v3PanelScroll(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    QPalette clear = scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    scroll->setPalette(clear);
    scroll->viewport()->setPalette(clear);
    // Under the theme's style sheet a palette of its own no longer holds: the rule keeps it clear.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    // The area becomes the content's owner here and also turns on its background filling, whatever
    // the caller had set. The clear palette and the rule's last selector, which reaches the
    // content through the viewport, keep that filling from covering the sheet.
    scroll->setWidget(content);
    return scroll;
}
