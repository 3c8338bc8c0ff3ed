// The calculator hub, the tools screen and the tools' openers.
#include "screens/tools/real_estate_tools_screen.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/tools/ai_tool_page.h"
#include "screens/tools/calculator_tool_page.h"
#include "screens/tools/tool_page_views.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "services/ai/zelto_chat_repository.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>

namespace real_estate_tools_screen {
namespace {

void detachOpenerTask(QCoro::Task<void> task) {
    (void)task;
}

bool arabicNow() {
    return app_language::current().isArabic();
}

}  // namespace

QCoro::Task<void> openCalculatorPage(QWidget* context, CalculatorSpec spec) {
    auto build = [spec = std::move(spec)](QWidget* parent) -> QWidget* {
        return new CalculatorToolPage(spec, parent);
    };
    QCoro::Task<void> pushing =
        desktop_navigation::pushAndWait(context, std::move(build), QStringLiteral("/calculator-tool"));
    co_await std::move(pushing);
}

QCoro::Task<void> openAiToolPage(QWidget* context, AiToolSpec spec) {
    auto build = [spec = std::move(spec)](QWidget* parent) -> QWidget* {
        return new AiToolPage(
            spec, std::make_unique<ZeltoChatRepository>(ZeltoChatRepository::kDefaultTimeout), parent);
    };
    QCoro::Task<void> pushing =
        desktop_navigation::pushAndWait(context, std::move(build), QStringLiteral("/ai-tool"));
    co_await std::move(pushing);
}

QCoro::Task<void> openRealEstateCalculatorTool(QWidget* context, RealEstateCalculatorTool tool) {
    using T = RealEstateCalculatorTool;
    const bool arabic = arabicNow();
    std::optional<AiToolSpec> writer;
    CalculatorSpec spec;
    switch (tool) {
        case T::aiListing:
            writer = ai_tool_specs::listing();
            break;
        case T::aiValuation:
            writer = ai_tool_specs::valuation();
            break;
        case T::aiLeadReply:
            writer = ai_tool_specs::leadReply();
            break;
        case T::mortgage:
            spec = calculator_specs::mortgage(arabic);
            break;
        case T::affordability:
            spec = calculator_specs::affordability();
            break;
        case T::buyerQualification:
            spec = calculator_specs::buyerQualification(arabic);
            break;
        case T::refinance:
            spec = calculator_specs::refinance();
            break;
        case T::rentalRoi:
            spec = calculator_specs::rentalRoi(arabic);
            break;
        case T::rentVsBuy:
            spec = calculator_specs::rentVsBuy();
            break;
        case T::propertyFlip:
            spec = calculator_specs::propertyFlip(arabic);
            break;
        case T::sellerNet:
            spec = calculator_specs::sellerNet(arabic);
            break;
        case T::dldFees:
            spec = calculator_specs::dldFees(arabic);
            break;
        case T::closingCost:
            spec = calculator_specs::closingCost();
            break;
        case T::commission:
            spec = calculator_specs::commission(arabic);
            break;
        case T::goldenVisa:
            spec = calculator_specs::goldenVisa(arabic);
            break;
        case T::sqftConverter:
            spec = calculator_specs::sqftConverter(arabic);
            break;
        case T::offPlanPlan:
            spec = calculator_specs::offPlanPlan();
            break;
        case T::chequePlanner:
            spec = calculator_specs::chequePlanner();
            break;
    }
    QCoro::Task<void> opening =
        writer ? openAiToolPage(context, std::move(*writer)) : openCalculatorPage(context, std::move(spec));
    co_await std::move(opening);
}

}  // namespace real_estate_tools_screen

namespace {

// The share of the accent in a hub tile's fill.
constexpr double kCardTint = 0.13;

// A hub tile: the glyph on an accent tile, a north-east arrow at the far end, the title and subtitle at
// the bottom; the card tinted with the accent (13 % fill, 30 % border). Fades in on its entrance.
class ToolTile final : public TapControl {
public:
    ToolTile(const ToolData& data, int index, QWidget* parent) : TapControl(parent), m_data(data) {
        const DesignContext& context = DesignContext::instance();
        setObjectName(QStringLiteral("calculator_hub_tile"));
        setAccessibleName(context.copy(data.title));
        setAccessibleDescription(context.copy(data.subtitle));
        setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        auto* top = new QHBoxLayout();
        top->addWidget(tool_views::iconTile(data.icon, data.color, 38, this, kCardTint));
        top->addStretch(1);
        column->addLayout(top);
        column->addStretch(1);
        // The texts read against the card's tint, not the plain card.
        const QColor behind = tool_views::tintedSurface(data.color, kCardTint);
        ClampedText* title = page_text::clamped(context.copy(data.title), page_text::Role::strong, 2, this);
        title->setColour(page_text::readable(page_text::color(page_text::Role::strong), behind, 5.6));
        ClampedText* subtitle = page_text::clamped(context.copy(data.subtitle), page_text::Role::caption, 2, this);
        subtitle->setColour(page_text::readable(page_text::color(page_text::Role::caption), behind, 5.6));
        column->addWidget(title);
        column->addWidget(subtitle);
        connect(this, &TapControl::tapped, this, [this] {
            real_estate_tools_screen::detachOpenerTask(
                real_estate_tools_screen::openRealEstateCalculatorTool(this, m_data.tool));
        });
        if (!context.animationsDisabled()) {
            auto* effect = new QGraphicsOpacityEffect(this);
            effect->setOpacity(0);
            setGraphicsEffect(effect);
            auto* entrance = new QPropertyAnimation(effect, "opacity", this);
            entrance->setDuration(calculator_hub::entranceMs(index));
            entrance->setEasingCurve(QEasingCurve::OutCubic);
            entrance->setStartValue(0.0);
            entrance->setEndValue(1.0);
            connect(entrance, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
            entrance->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_data.color;
        fill.setAlphaF(static_cast<float>(kCardTint));
        QColor border = m_data.color;
        border.setAlphaF(0.30F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        const QColor arrow = page_text::color(page_text::Role::secondary);
        const double side = 18;
        const double x = layoutDirection() == Qt::RightToLeft ? 14 : width() - 14 - side;
        painter.save();
        if (layoutDirection() == Qt::RightToLeft) {
            // North-west in right-to-left: the arrow points away from the reading start.
            painter.translate(x + side, 0);
            painter.scale(-1, 1);
            painter.translate(-x, 0);
        }
        painter.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(x + 4, 14 + side - 4), QPointF(x + side - 4, 18));
        painter.drawLine(QPointF(x + side - 4, 18), QPointF(x + 6, 18));
        painter.drawLine(QPointF(x + side - 4, 18), QPointF(x + side - 4, 18 + side - 6));
        painter.restore();
    }

private:
    ToolData m_data;
};

}  // namespace

CalculatorHubScreen::CalculatorHubScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calculator_hub"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    const QString title = context.pick(QStringLiteral("Zelto Calculator"), QString::fromUtf8("حاسبة Zelto"));
    setAccessibleName(title);

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(14);

    auto* hero = SectionCard::panel(content, 0, 22);
    hero->setObjectName(QStringLiteral("calculator_hub_hero"));
    auto* heroRow = new QHBoxLayout();
    heroRow->setSpacing(14);
    heroRow->addWidget(tool_views::iconTile(QStringLiteral("apps"), QColor(0xFF6C63FF), 58, hero));
    auto* heroTexts = new QVBoxLayout();
    heroTexts->setSpacing(4);
    heroTexts->addWidget(
        page_text::label(context.pick(QStringLiteral("Tools"), QString::fromUtf8("الأدوات")),
                         page_text::style(page_text::Role::title).withSize(18).withWeight(700), hero));
    heroTexts->addWidget(page_text::label(
        context.pick(QStringLiteral("Calculators for pricing, qualification, fees and returns."),
                     QString::fromUtf8("حاسبات للتسعير، التأهيل، الرسوم والعوائد.")),
        page_text::style(page_text::Role::secondary).withSize(12), hero, true));
    heroRow->addLayout(heroTexts, 1);
    hero->body()->addLayout(heroRow);
    column->addWidget(hero);

    m_gridHost = new QWidget(content);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(10);
    const QList<ToolData> tools = calculator_hub::tools(context.isArabic());
    for (qsizetype i = 0; i < tools.size(); ++i) {
        m_tiles.append(new ToolTile(tools[i], static_cast<int>(i), m_gridHost));
    }
    column->addWidget(m_gridHost);
    column->addStretch(1);
    m_gridHost->installEventFilter(this);

    QScrollArea* scroll = tool_views::transparentScroll(content, QStringLiteral("calculator_hub_scroll"));

    GlobalGlassScaffold::Options options;
    options.title = title;
    options.icon = QStringLiteral("table_chart");
    options.showBack = true;
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.body = scroll;
    options.maxWidth = 1120;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(options, this));
    layoutGrid();
}

void CalculatorHubScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

bool CalculatorHubScreen::eventFilter(QObject* watched, QEvent* event) {
    // The grid follows the width it is given, once its own layout has settled.
    if (watched == m_gridHost && event->type() == QEvent::Resize) {
        layoutGrid();
    }
    return QWidget::eventFilter(watched, event);
}

void CalculatorHubScreen::layoutGrid() {
    const double width = std::max(1, m_gridHost->width() > 0 ? m_gridHost->width() : this->width() - 32);
    const calculator_hub::GridLayout grid =
        calculator_hub::gridLayout(width, DesignContext::instance().textScale());
    const double tileWidth = (width - 10.0 * (grid.columns - 1)) / grid.columns;
    const int height = static_cast<int>(grid.tileHeight > 0 ? grid.tileHeight : tileWidth / grid.aspectRatio);
    if (grid.columns != m_columns) {
        m_columns = grid.columns;
        for (QWidget* tile : m_tiles) {
            m_grid->removeWidget(tile);
        }
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            m_grid->addWidget(m_tiles[i], static_cast<int>(i) / m_columns, static_cast<int>(i) % m_columns);
        }
        for (int c = 0; c < 4; ++c) {
            m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
        }
    }
    for (QWidget* tile : m_tiles) {
        tile->setFixedHeight(std::max(height, 120));
    }
}

namespace {

RealEstateToolsScreen::MonitorBuilder& monitorBuilder() {
    static RealEstateToolsScreen::MonitorBuilder builder;
    return builder;
}

}  // namespace

RealEstateToolsScreen::RealEstateToolsScreen(bool showCalculators, QWidget* parent) : QWidget(parent) {
    Q_UNUSED(showCalculators);
    setObjectName(QStringLiteral("real_estate_tools_screen"));
    m_useMonitorV2 = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* monitor = monitorBuilder() ? monitorBuilder()(0, this) : nullptr;
    layout->addWidget(monitor != nullptr ? monitor
                                         : new FeatureUnavailablePage(QStringLiteral("Zelto Monitor"), this));
}

void RealEstateToolsScreen::setMonitorBuilder(MonitorBuilder builder) {
    monitorBuilder() = std::move(builder);
}
