// The calculator hub, the tools screen and the tools' openers.
#include "screens/tools/real_estate_tools_screen.h"

#include "kivo/foundation/motion_effect.h"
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
#include "ui/app_theme/app_theme.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <QScrollArea>
#include <cmath>

namespace real_estate_tools_screen {
namespace {

// Opens the calculator and AI tool pages and draws the hub whose tiles lead to them. A tap on a
// tile calls openRealEstateCalculatorTool(), which chooses a spec by the tile's enum value;
// openCalculatorPage() or openAiToolPage() then wraps the spec in a page builder, pushes it under
// a route name and awaits the push. The hub creates its tiles once and afterwards only moves and
// resizes them as its width changes. The tools screen shows the widget made by the builder given
// to setMonitorBuilder(), or an unavailable page when there is none.
void detachOpenerTask(QCoro::Task<void> task) {
    (void)task;
}

// Asked each time a tool is opened, so the next page follows a language switch while an open page
// keeps the spec it was built with.
bool arabicNow() {
    return main::languages().isArabic();
}

}  // namespace

QCoro::Task<void> openCalculatorPage(QWidget* context, CalculatorSpec spec) {
    // The closure owns the spec, so the builder does not depend on this function's parameter. It
    // is not mutable, so each page gets a copy and the captured spec stays whole.
    auto build = [spec = std::move(spec)](QWidget* parent) -> QWidget* {
        return new CalculatorToolPage(spec, parent);
    };
    // Held as a local, the task lives in this coroutine's frame until the await below is over.
    QCoro::Task<void> pushing =
        desktop_navigation::pushAndWait(context, std::move(build), QStringLiteral("/calculator-tool"));
    co_await std::move(pushing);
}

QCoro::Task<void> openAiToolPage(QWidget* context, AiToolSpec spec) {
    auto build = [spec = std::move(spec)](QWidget* parent) -> QWidget* {
        // The client is made inside the builder, so each page built gets one of its own.
        return new AiToolPage(
            spec, std::make_unique<ZeltoChatRepository>(ZeltoChatRepository::kDefaultTimeout), parent);
    };
    QCoro::Task<void> pushing =
        desktop_navigation::pushAndWait(context, std::move(build), QStringLiteral("/ai-tool"));
    co_await std::move(pushing);
}

QCoro::Task<void> openAiListingTool(QWidget* context) {
    QCoro::Task<void> opening = openAiToolPage(context, ai_tool_specs::listing());
    co_await std::move(opening);
}

QCoro::Task<void> openAiValuationTool(QWidget* context) {
    QCoro::Task<void> opening = openAiToolPage(context, ai_tool_specs::valuation());
    co_await std::move(opening);
}

QCoro::Task<void> openAiLeadReplyTool(QWidget* context) {
    QCoro::Task<void> opening = openAiToolPage(context, ai_tool_specs::leadReply());
    co_await std::move(opening);
}

QCoro::Task<void> openMortgageTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::mortgage(arabicNow()));
    co_await std::move(opening);
}

// This spec takes no language flag, and neither do the refinance and rent-or-buy ones; the other
// calculator openers here pass arabicNow().
QCoro::Task<void> openAffordabilityTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::affordability());
    co_await std::move(opening);
}

QCoro::Task<void> openBuyerQualification(QWidget* context) {
    QCoro::Task<void> opening =
        openCalculatorPage(context, calculator_specs::buyerQualification(arabicNow()));
    co_await std::move(opening);
}

QCoro::Task<void> openRefinanceTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::refinance());
    co_await std::move(opening);
}

QCoro::Task<void> openRentalRoiTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::rentalRoi(arabicNow()));
    co_await std::move(opening);
}

QCoro::Task<void> openRentVsBuyTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::rentVsBuy());
    co_await std::move(opening);
}

QCoro::Task<void> openPropertyFlipTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::propertyFlip(arabicNow()));
    co_await std::move(opening);
}

QCoro::Task<void> openSellerNetTool(QWidget* context) {
    QCoro::Task<void> opening = openCalculatorPage(context, calculator_specs::sellerNet(arabicNow()));
    co_await std::move(opening);
}

// Eleven tools have an opener of their own, which is awaited before returning; the other seven
// only choose a spec and share the push at the end. The switch has no default, so a new enum value
// needs a case here: without one, the default-constructed spec would be pushed.
QCoro::Task<void> openRealEstateCalculatorTool(QWidget* context, RealEstateCalculatorTool tool) {
    using T = RealEstateCalculatorTool;
    // Used only by the cases that choose a spec below; the separate openers ask for the language
    // themselves.
    const bool arabic = arabicNow();
    CalculatorSpec spec;
    switch (tool) {
        case T::aiListing: {
            QCoro::Task<void> own = openAiListingTool(context);
            co_await std::move(own);
            // Without this return, control would run on into the next case and open a second tool.
            co_return;
        }
        case T::aiValuation: {
            QCoro::Task<void> own = openAiValuationTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::aiLeadReply: {
            QCoro::Task<void> own = openAiLeadReplyTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::mortgage: {
            QCoro::Task<void> own = openMortgageTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::affordability: {
            QCoro::Task<void> own = openAffordabilityTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::buyerQualification: {
            QCoro::Task<void> own = openBuyerQualification(context);
            co_await std::move(own);
            co_return;
        }
        case T::refinance: {
            QCoro::Task<void> own = openRefinanceTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::rentalRoi: {
            QCoro::Task<void> own = openRentalRoiTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::rentVsBuy: {
            QCoro::Task<void> own = openRentVsBuyTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::propertyFlip: {
            QCoro::Task<void> own = openPropertyFlipTool(context);
            co_await std::move(own);
            co_return;
        }
        case T::sellerNet: {
            QCoro::Task<void> own = openSellerNetTool(context);
            co_await std::move(own);
            co_return;
        }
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
    // Reached only through the cases that break, with the spec they chose.
    QCoro::Task<void> opening = openCalculatorPage(context, std::move(spec));
    co_await std::move(opening);
}

}  // namespace real_estate_tools_screen

namespace {

// The share of the accent in a hub tile's fill.
constexpr double kCardTint = 0.13;
// How far below its place a tile starts its entrance.
constexpr double kEntranceDrop = 12;

// A hub tile: the glyph on an accent tile, a north-east arrow at the far end, the title and subtitle at
// the bottom; the card tinted with the accent (13 % fill, 30 % border).
class ToolTile final : public TapControl {
public:
    ToolTile(const ToolData& data, QWidget* parent) : TapControl(parent), m_data(data) {
        const DesignContext& context = DesignContext::instance();
        setObjectName(QStringLiteral("calculator_hub_tile"));
        // The title and subtitle go through copy(), which is how the tiles listed only in English
        // reach the UI copy.
        setAccessibleName(context.copy(data.title));
        setAccessibleDescription(context.copy(data.subtitle));
        setFocusPolicy(Qt::StrongFocus);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 12, 12, 12);
        column->setSpacing(4);
        auto* top = new QHBoxLayout();
        top->addWidget(tool_views::iconTile(data.icon, data.color, 38, this, kCardTint));
        // The stretch leaves the far end of the row empty for the arrow, which paintContent()
        // draws and no layout knows about.
        top->addStretch(1);
        column->addLayout(top);
        // Takes up the spare height, so the texts stay at the bottom however tall layoutGrid()
        // makes the tile.
        column->addStretch(1);
        // Both texts start with an invalid colour; recolour() sets the real one and so must come
        // after both are created.
        m_title = new ClampedText(context.copy(data.title),
                                  page_text::style(page_text::Role::strong).withSize(14).withWeight(700),
                                  QColor(), 2, this);
        m_subtitle =
            new ClampedText(context.copy(data.subtitle),
                            page_text::style(page_text::Role::caption).withSize(11), QColor(), 2, this);
        column->addWidget(m_title);
        column->addWidget(m_subtitle);
        recolour();
        // With the tile as context object, the connection ends when the tile is destroyed.
        connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { recolour(); });
        // A QCoro task starts running when it is called and goes on after its handle is dropped,
        // so the tap need not keep it.
        connect(this, &TapControl::tapped, this, [this] {
            real_estate_tools_screen::detachOpenerTask(
                real_estate_tools_screen::openRealEstateCalculatorTool(this, m_data.tool));
        });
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
        // The 1 px border is centred on its path, so the half-pixel inset keeps it inside: on a
        // tile 170 wide the path runs from 0.5 to 169.5 and the border covers 0 to 170.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        // North-east at the end opposite the glyph; turned over to north-west in right-to-left.
        const QColor arrow = page_text::readable(page_text::color(page_text::Role::secondary),
                                                 tool_views::tintedSurface(m_data.color, kCardTint), 3.0);
        const double side = 18;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The 12 px inset matches the column's margins: a tile 170 wide has its arrow at 140, or
        // at 12 in right-to-left.
        const double x = rtl ? 12 : width() - 12 - side;
        app_icons::paintMirrored(painter, QRectF(x, 12, side, side), QStringLiteral("north_east"), arrow,
                                 rtl);
    }

private:
    // The texts read against the card's tint, not the plain card; taken again on a theme switch.
    void recolour() {
        // Uses the same share as the fill in paintContent(), so the text colours follow when
        // kCardTint changes.
        const QColor behind = tool_views::tintedSurface(m_data.color, kCardTint);
        m_title->setColour(page_text::readable(page_text::color(page_text::Role::strong), behind, 5.6));
        m_subtitle->setColour(page_text::readable(page_text::color(page_text::Role::caption), behind, 5.6));
        // The arrow's colour is worked out while painting, so a theme switch needs a repaint as
        // well as new text colours.
        update();
    }

    // A copy, because painting and taps read it after the list the hub built its tiles from has
    // gone.
    ToolData m_data;
    ClampedText* m_title;
    ClampedText* m_subtitle;
};

// Draws a hub tile at the entrance's opacity and the rest of its 12 px drop; layout and hit area stay.
class TileEntranceEffect final : public KivoMotionEffect {
public:
    explicit TileEntranceEffect(QObject* parent) : KivoMotionEffect(parent) {
        // Named like the lists' entrances: a picture of the page waits until it has ended.
        setObjectName(QStringLiteral("slide_in"));
    }
    void setProgress(double value) {
        m_value = value;
        update();
    }

protected:
    void draw(QPainter* painter) override {
        // At progress 0.25 the tile is drawn 9 px below its place, at 1 exactly in place.
        drawMoved(painter, m_value, QTransform::fromTranslate(0, (1.0 - m_value) * kEntranceDrop));
    }
    // Reserves the full drop below the tile, so the lowered picture is not cut off. The offset
    // stays between 0 and 12 px, so the bounds need no update while the entrance runs.
    [[nodiscard]] QRectF boundingRectFor(const QRectF& rect) const override {
        return rect.adjusted(0, 0, 0, kEntranceDrop);
    }

private:
    // Zero until the first value arrives, so a tile does not flash in its final place before its
    // entrance.
    double m_value = 0;
};

// The tile's entrance: 260 ms + 35 ms a place (at most ten places), ease-out cubic; all tiles start
// together.
void playEntrance(QWidget* tile, int index) {
    // Without an effect the tile is simply drawn in place from the first paint.
    if (DesignContext::instance().animationsDisabled()) {
        return;
    }
    auto* effect = new TileEntranceEffect(tile);
    // The tile takes ownership of the effect here.
    tile->setGraphicsEffect(effect);
    auto* entrance = new QVariantAnimation(tile);
    entrance->setDuration(calculator_hub::entranceMs(index));
    entrance->setEasingCurve(QEasingCurve::OutCubic);
    entrance->setStartValue(0.0);
    entrance->setEndValue(1.0);
    // The effect is the context object, so no value is delivered to it once it has been deleted.
    QObject::connect(entrance, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setProgress(value.toDouble()); });
    QPointer<QWidget> target(tile);
    QObject::connect(entrance, &QVariantAnimation::finished, tile, [target] {
        if (target) {
            // Clearing the effect also deletes it, which removes the "slide_in" object and lets
            // the tile paint directly again.
            target->setGraphicsEffect(nullptr);
        }
    });
    // The animation deletes itself when it ends; as a child of the tile it goes earlier if the
    // tile does.
    entrance->start(QAbstractAnimation::DeleteWhenStopped);
}

// The hero card's tile: a diagonal gradient from 0xFF6C63FF to 0xFF3D8BFF with a white grid glyph.
class HeroTile final : public QWidget {
public:
    explicit HeroTile(QWidget* parent) : QWidget(parent) {
        setFixedSize(58, 58);
        // Mouse events pass through to the widget beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Running from corner to corner, the gradient follows the tile's own size.
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(0xFF6C63FF));
        gradient.setColorAt(1, QColor(0xFF3D8BFF));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
        const double side = 28;
        // Centres the glyph: (58 - 28) / 2 = 15, so it covers 15 to 43 both ways.
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                         QStringLiteral("apps"), Qt::white);
    }
};

// The top bar's calculator glyph on a 42 px glass tile, in the bar's foreground colour.
class GlassGlyphTile final : public ZeltoSurface {
public:
    GlassGlyphTile(QString icon, QWidget* parent)
        : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent),
          m_icon(std::move(icon)) {
        setFixedSize(42, 42);
        setRadius(14);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The surface is painted first so that the glyph lies on top. The painter below is opened
        // only afterwards, since a widget can have just one active painter at a time.
        ZeltoSurface::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = 22;
        // The foreground colour is asked for on each paint, so a repaint after a theme switch
        // picks up the new one.
        app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_icon,
                         theme_colors::barForeground(DesignContext::instance().darkMode()));
    }

private:
    QString m_icon;
};

}  // namespace

// Builds the hero card and the grid inside a scroll area, wraps that in the scaffold, and ends
// with layoutGrid(), which needs the grid host, the grid and the tiles to be there.
CalculatorHubScreen::CalculatorHubScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calculator_hub"));
    const DesignContext& context = DesignContext::instance();
    // Child widgets inherit this direction, and each tile reads it to decide which end its arrow
    // goes to.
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
    heroRow->addWidget(new HeroTile(hero));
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

    // The grid has a widget of its own, so its width can be measured and watched apart from the
    // hero card and the page margins.
    m_gridHost = new QWidget(content);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(10);
    // The list is read once, in the language of this moment, and the tiles keep the texts they got
    // from it.
    const QList<ToolData> tools = calculator_hub::tools(context.isArabic());
    for (qsizetype i = 0; i < tools.size(); ++i) {
        auto* tile = new ToolTile(tools[i], m_gridHost);
        playEntrance(tile, static_cast<int>(i));
        // The position in m_tiles is the hub order, from which layoutGrid() works out the cell.
        // Until then the tile is a child of the host but not in the grid.
        m_tiles.append(tile);
    }
    column->addWidget(m_gridHost);
    column->addStretch(1);
    // Sends the host's resize events to eventFilter(), since its width can settle after the
    // screen's own resizeEvent().
    m_gridHost->installEventFilter(this);

    QScrollArea* scroll = tool_views::transparentScroll(content, QStringLiteral("calculator_hub_scroll"));

    GlobalGlassScaffold::Options options;
    options.title = title;
    options.showBack = true;
    options.actions = {new GlassGlyphTile(QStringLiteral("calculate"), nullptr)};
    // The callback is handed to the scaffold, so it holds a guarded pointer and does nothing once
    // the screen has gone.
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
    // Puts the tiles into their cells for the first time.
    layoutGrid();
}

void CalculatorHubScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

bool CalculatorHubScreen::eventFilter(QObject* watched, QEvent* event) {
    // The grid follows the width it is given, once its own layout has settled.
    if (watched == m_gridHost && event->type() == QEvent::Resize) {
        // New tile heights can resize the host and lead back here. That settles, because at an
        // unchanged width the same heights come out and setting them again changes nothing.
        layoutGrid();
    }
    // The event is only observed; the base class lets it go on to the host.
    return QWidget::eventFilter(watched, event);
}

void CalculatorHubScreen::layoutGrid() {
    // While the host has no width, the screen's own width less the column's two 16 px margins
    // stands in for it. The result is at least 1.
    const double width = std::max(1, m_gridHost->width() > 0 ? m_gridHost->width() : this->width() - 32);
    const calculator_hub::GridLayout grid =
        calculator_hub::gridLayout(width, DesignContext::instance().textScale());
    // The 10 must match the grid's spacing. A width of 1088 at normal text size gives 4 columns
    // and three gaps, so (1088 - 30) / 4 = 264.5 per tile and 264.5 / 1.35 = 195 px of height
    // after truncation.
    const double tileWidth = (width - 10.0 * (grid.columns - 1)) / grid.columns;
    const int height = static_cast<int>(grid.tileHeight > 0 ? grid.tileHeight : tileWidth / grid.aspectRatio);
    // The tiles are moved only when the column count changes; most steps of a window resize need
    // just new heights.
    if (grid.columns != m_columns) {
        m_columns = grid.columns;
        for (QWidget* tile : m_tiles) {
            // Removing a tile takes it out of the layout only; it stays a child of the host, ready
            // to be added again.
            m_grid->removeWidget(tile);
        }
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            // In 3 columns the tile at index 7 goes to row 2, column 1, both counted from 0.
            m_grid->addWidget(m_tiles[i], static_cast<int>(i) / m_columns, static_cast<int>(i) % m_columns);
        }
        // Covers the 4 columns gridLayout() can return at most. Columns no longer used go back to
        // 0, or they would keep a share of the width after a change from 4 to 2.
        for (int c = 0; c < 4; ++c) {
            m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
        }
    }
    for (QWidget* tile : m_tiles) {
        // Runs on every call, as the height follows the width even at the same column count. The
        // floor matters on narrow widths: 280 gives two tiles of 135 and a height of 117, raised
        // to 120.
        tile->setFixedHeight(std::max(height, 120));
    }
}

namespace {

// One builder shared by all tools screens, created empty on first use. It is returned by reference
// so that setMonitorBuilder() can assign to it.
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
    // The builder is read once, during construction, so it has to be set before the screen is
    // created.
    QWidget* monitor = monitorBuilder() ? monitorBuilder()(0, this) : nullptr;
    // A builder that returns null leads to the same unavailable page as no builder at all.
    layout->addWidget(monitor != nullptr ? monitor
                                         : new FeatureUnavailablePage(QStringLiteral("Zelto Monitor"), this));
}

// Affects only screens created afterwards; passing an empty builder brings the unavailable page
// back for them.
void RealEstateToolsScreen::setMonitorBuilder(MonitorBuilder builder) {
    monitorBuilder() = std::move(builder);
}
