// The third-generation project map page.
#include "screens/maps_v3/maps_v3_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/map/map_view.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/overlays/overlay_search_field.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_shortcut.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_tray.h"
#include "screens/maps_v3/filters/maps_v3_filter_sheet.h"
#include "screens/maps_v3/maps_v3_marker_ink.h"
#include "screens/maps_v3/maps_v3_marker_layout.h"
#include "screens/maps_v3/maps_v3_marker_look.h"
#include "screens/maps_v3/maps_v3_project_card.h"
#include "screens/maps_v3/maps_v3_promotion_shortcuts.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "services/maps/maps_v3_basemap_config.h"
#include "services/maps_v3/maps_v3_filters.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "shell/app_lifecycle.h"
#include "shell/app_navigator.h"
#include "shell/maps_v3_openers.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/geo/maps_v3_camera_constraint.h"
#include "utils/worker_task.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

#include <cmath>
#include <optional>

using namespace maps_v3_map;

namespace {

bool arabic() {
    return main::languages().isArabic();
}

// The fade under the header over the map: the surface colour at 94 % to transparent over 230 px, so the
// header reads against any tile; it takes no input.
class TopFade final : public QWidget {
public:
    // The fade lies over the top 230 px of the map; without the first attribute it would take the
    // drags and taps meant for the markers beneath it.
    explicit TopFade(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // layoutMap passes the opacity at every step of the chrome's motions, also when just another
    // motion moved, so an equal value asks for no repaint.
    void setOpacity(double opacity) {
        if (opacity != m_opacity) {
            m_opacity = opacity;
            update();
        }
    }
    [[nodiscard]] double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        QColor top = design::palette().surface;
        top.setAlphaF(0.94);
        QColor bottom = top;
        // The lower stop is the same colour with its alpha at zero, so down the height just the
        // strength changes and not the hue.
        bottom.setAlphaF(0.0);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, top);
        fade.setColorAt(1, bottom);
        painter.fillRect(rect(), fade);
    }

private:
    double m_opacity = 1.0;
};

// The module's picture, a square of the header's control size with corners 0.22 times its side; without
// the picture, the map glyph on the soft primary tile. Not read out.
class HeaderLogo final : public QWidget {
public:
    explicit HeaderLogo(QWidget* parent)
        : QWidget(parent), m_picture(app_assets::pixmap(QStringLiteral("assets/modules/maps-off.png"))) {
        setObjectName(QStringLiteral("v3-module-logo"));
        setAccessibleName(QString());
        setSide(50);
    }
    // redrawHeader calls this at each redraw; comparing with the present width avoids a new layout
    // pass when the size stays.
    void setSide(int side) {
        if (side != width()) {
            setFixedSize(side, side);
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = 0.22 * width();
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), radius, radius);
        // Set before either drawing, so that the picture and the substitute tile get the same
        // round corners: radius 11 at a side of 50.
        painter.setClipPath(clip);
        if (!m_picture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(rect(), m_picture);
            return;
        }
        painter.fillRect(rect(), design::palette().primarySoft);
        // The same 0.22 gives the glyph its margin: at a side of 50 it is drawn 28 px wide with 11
        // around it.
        const double inset = width() * 0.22;
        app_icons::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), u"map", design::palette().primaryText);
    }

private:
    QPixmap m_picture;
};

// The wordmark: "ZELTO" (heavy, letter spacing 1) over "Map" (small, in the primary colour), held at the
// start edge; fonts and colours read when painting.
class Wordmark final : public QWidget {
public:
    explicit Wordmark(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("v3-wordmark"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        refresh();
    }
    // The texts and fonts again (a new language or text scale).
    void refresh() {
        m_brand = DesignContext::instance().copy(QStringLiteral("ZELTO"));
        m_module = DesignContext::instance().copy(QStringLiteral("Map"));
        setAccessibleName(m_brand + QLatin1Char(' ') + m_module);
        updateGeometry();
        update();
    }
    // Made from the theme at each call and not stored, so measuring and painting agree after a
    // theme or text scale change without a copy to refresh.
    [[nodiscard]] static QFont brandFont() {
        TextStyle style = design::theme().text.titleMedium.withWeight(900);
        style.letterSpacing = 1;
        return design::font(style);
    }
    [[nodiscard]] static QFont moduleFont() { return design::font(design::theme().text.labelSmall.withWeight(600)); }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics brand(brandFont());
        const QFontMetrics module(moduleFont());
        return {std::max(brand.horizontalAdvance(m_brand), module.horizontalAdvance(m_module)) + 2,
                brand.height() + module.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont brand = brandFont();
        const QFont module = moduleFont();
        const int brandHeight = QFontMetrics(brand).height();
        // The two lines are centred as one block when the row is taller than the hint, as it is
        // beside 50 px buttons with small type.
        const int top = (height() - sizeHint().height()) / 2;
        const Qt::Alignment start = (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.setFont(brand);
        painter.setPen(page_text::color(page_text::Role::title));
        painter.drawText(QRect(0, top, width(), brandHeight), start, m_brand);
        painter.setFont(module);
        // Over the map the wordmark stands on the top fade (the surface over a part of the tile) over any tile:
        // the primary colour reads on that fade over a tile of middle tone, and so on the plain page.
        const QColor surface = design::palette().surface;
        const double cover = 0.4;
        // Mixes 40 % of the surface with 60 % of a middle grey, channel by channel: a white
        // surface gives 0.7 and a black one 0.3. The module's name is made readable against this
        // estimate, since the real tile behind it is not known here.
        const QColor backdrop = QColor::fromRgbF(static_cast<float>(cover * surface.redF() + (1 - cover) * 0.5),
                                                 static_cast<float>(cover * surface.greenF() + (1 - cover) * 0.5),
                                                 static_cast<float>(cover * surface.blueF() + (1 - cover) * 0.5));
        painter.setPen(page_text::readable(design::palette().primary, backdrop));
        painter.drawText(QRect(0, top + brandHeight, width(), QFontMetrics(module).height()), start, m_module);
    }

private:
    QString m_brand;
    QString m_module;
};

// The sort menu's button: the sort icon, the current order's label on one line and the expand icon, on
// an outlined pill; its tooltip and name "Sort projects" with the order after it.
class SortButton final : public TapControl {
public:
    explicit SortButton(QWidget* parent) : TapControl(parent, 0.97) {
        setFocusRingRadius(18);
        // The hint is the largest width the button takes; in a narrow column it may shrink below
        // it, and paintContent then shortens the label.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    void setLabel(const QString& label) {
        // The lists are redrawn often with the same order. An unchanged label returns before
        // tooltip, accessible name and geometry are touched.
        if (label == m_label) {
            return;
        }
        m_label = label;
        const QString tip = DesignContext::instance().copy(QStringLiteral("Sort projects"));
        setToolTip(tip);
        setAccessibleName(tip + QStringLiteral(": ") + label);
        updateGeometry();
        update();
    }
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] static QFont labelFont() { return design::font(design::theme().text.labelLarge.withWeight(600)); }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(labelFont());
        // The counterpart of textWidth in paintContent, which takes 2 * (12 + 18 + 6) = 72 off the
        // width. At the hinted width the label thus has its own advance and 1 px to spare and is
        // not shortened.
        return {kPad + kIcon + kSpace + metrics.horizontalAdvance(m_label) + 1 + kSpace + kIcon + kPad,
                std::max(36, metrics.height() + 14)};
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        // Half a pixel in from the edge puts the outline's 1 px pen on whole pixels and keeps it
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double y = (height() - kIcon) / 2.0;
        // Right to left, the sort icon moves to the right and the arrow to the left. The text's
        // box needs no swap, since 36 px are kept free on both sides.
        const double start = rtl ? width() - kPad - kIcon : kPad;
        const double end = rtl ? kPad : width() - kPad - kIcon;
        app_icons::paint(painter, QRectF(start, y, kIcon, kIcon), u"sort", palette.primaryText);
        app_icons::paint(painter, QRectF(end, y, kIcon, kIcon), u"keyboard_arrow_down", palette.primaryText);
        const int textWidth = std::max(0, width() - 2 * (kPad + kIcon + kSpace));
        const QFont font = labelFont();
        painter.setFont(font);
        painter.setPen(palette.primaryText);
        const QRectF text(kPad + kIcon + kSpace, 0, textWidth, height());
        painted_text::drawAtStart(painter, text, Qt::AlignVCenter,
                                  QFontMetrics(font).elidedText(m_label, Qt::ElideRight, textWidth),
                                  rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }

private:
    static constexpr int kPad = 12;
    static constexpr int kIcon = 18;
    static constexpr int kSpace = 6;
    QString m_label;
};

// A box that asks for its whole maximum width (laid out at the start side, it still narrows with the
// window): the header and the status strip, at most 760 wide and held at the start.
template <class Base>
class StartBox final : public Base {
public:
    using Base::Base;
    // A layout gives an aligned item no more than its hint, so without this the header would be as
    // narrow as its contents. The maximum width has to be set on the box: left at Qt's default,
    // the hint would be that huge default.
    [[nodiscard]] QSize sizeHint() const override {
        QSize hint = Base::sizeHint();
        hint.setWidth(std::max(hint.width(), this->maximumWidth()));
        return hint;
    }
};

// The phone sheet's drag handle: a 42 x 4 rounded bar centred at the top of its strip.
class SheetHandle final : public QWidget {
public:
    explicit SheetHandle(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(page_text::readable(design::palette().textTertiary, design::palette().surface, 3.0));
        // Centred both ways in the widget: in the 16 px strip the bar runs from 6 to 10, and the
        // rest of the strip is room to grab it.
        painter.drawRoundedRect(QRectF((width() - 42) / 2.0, (height() - 4) / 2.0, 42, 4), 2, 2);
    }
};

// A 22 px icon of the app's set in the primary text colour, 28 square; a picture only, not read out.
class Glyph final : public QWidget {
public:
    Glyph(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(28, 28);
        // The icon is decoration in the sheet's header; presses on it go to the widget behind.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(3, 3, 22, 22), m_icon, design::palette().primaryText);
    }

private:
    QString m_icon;
};

// The desktop panel's 6 px divider handle: a one-pixel vertical line down its middle.
class PanelDivider final : public QWidget {
public:
    explicit PanelDivider(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // For the 6 px handle the line stands at x = 3; the pixels beside it stay unpainted and
        // serve as room for the pointer.
        painter.fillRect(QRect(width() / 2, 0, 1, height()), design::palette().outline);
    }
};

// A plain holder for overlays that lets the pointer through where it has no child.
QWidget* holder(QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    return widget;
}

}  // namespace

// Finds the page's widgets again after they are built; their Qt parents own them, not these
// pointers. The build functions fill them in the constructor before the first redraw. `back` stays
// null when the host asked for no way back, so code using it has to test it.
struct MapsV3Page::Parts {
    // The brochure shortcuts of the results' and the panel's catalogue headers and of the phone sheet.
    MapsV3BrochureShortcut* resultsShortcut = nullptr;
    MapsV3BrochureShortcut* panelShortcut = nullptr;
    MapsV3BrochureShortcut* sheetShortcut = nullptr;
    QWidget* canvas = nullptr;
    QVBoxLayout* root = nullptr;
    // Home of the header and the status strip on the list, loading and error pages. placeChrome
    // moves both to `overlayTop` when the map shows its content, and back again afterwards.
    QWidget* chromeColumn = nullptr;
    QVBoxLayout* chromeLayout = nullptr;
    QStackedWidget* stack = nullptr;
    // Header.
    QWidget* header = nullptr;
    ZeltoBackButton* back = nullptr;
    HeaderLogo* logo = nullptr;
    Wordmark* wordmark = nullptr;
    ZeltoOverlayCircleButton* filters = nullptr;
    ZeltoOverlayCircleButton* tray = nullptr;
    ZeltoOverlaySearchField* search = nullptr;
    ZeltoOverlayTabBar* tabs = nullptr;
    // Status strip.
    ZeltoSurface* strip = nullptr;
    ZeltoActivityIndicator* stripBusy = nullptr;
    QLabel* stripText = nullptr;
    KivoIconButton* stripRefresh = nullptr;
    // Content pages.
    ErrorState* error = nullptr;
    LoadingState* loading = nullptr;
    QWidget* results = nullptr;
    QLabel* resultsTitle = nullptr;
    QLabel* resultsSubtitle = nullptr;
    SortButton* resultsSort = nullptr;
    VirtualList* resultsList = nullptr;
    EmptyState* resultsEmpty = nullptr;
    // Map page.
    QWidget* mapPage = nullptr;
    // Holds the map and whatever floats over it, so the overlays' coordinates start at the map's
    // corner. On the desktop it leaves room for the divider and the panel; on a phone it fills the
    // page.
    QWidget* mapArea = nullptr;
    TopFade* fade = nullptr;
    QWidget* overlayTop = nullptr;
    QVBoxLayout* overlayTopLayout = nullptr;
    QWidget* startColumn = nullptr;
    QWidget* endColumn = nullptr;
    ZeltoOverlayCircleButton* fit = nullptr;
    ZeltoOverlayCircleButton* recenter = nullptr;
    ZeltoOverlayCircleButton* radius = nullptr;
    ZeltoOverlayCircleButton* transit = nullptr;
    MapsV3PromotionShortcuts* shortcuts = nullptr;
    ZeltoOverlayCircleButton* style = nullptr;
    ZeltoOverlayCircleButton* zoomIn = nullptr;
    ZeltoOverlayCircleButton* zoomOut = nullptr;
    ZeltoOverlayCircleButton* refresh = nullptr;
    ZeltoSurface* emptyCard = nullptr;
    // Desktop panel.
    QWidget* divider = nullptr;
    ZeltoSurface* panel = nullptr;
    QLabel* panelTitle = nullptr;
    QLabel* panelSubtitle = nullptr;
    SortButton* panelSort = nullptr;
    KivoIconButton* panelShowAll = nullptr;
    VirtualList* panelList = nullptr;
    EmptyState* panelEmpty = nullptr;
    // Phone sheet.
    ZeltoSurface* sheet = nullptr;
    QWidget* sheetHandle = nullptr;
    QLabel* sheetTitle = nullptr;
    QLabel* sheetCoverage = nullptr;
    QLabel* sheetAttribution = nullptr;
    ZeltoOverlayPillButton* sheetAll = nullptr;
    ZeltoOverlayCircleButton* sheetAllRound = nullptr;
    VirtualList* sheetList = nullptr;
    EmptyState* sheetEmpty = nullptr;
};

// The order matters: widgets, motions, connections, then state and first redraw. The slots use the
// widgets and the motions, so none of them may be connected before both exist. Without a tile
// provider from the caller the network one is used.
MapsV3Page::MapsV3Page(MapsV3PageInputs inputs, MapsV3PageServices services, std::shared_ptr<MapTileProvider> tiles,
                       QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<MapsV3PageState>(std::move(inputs), std::move(services))),
      m_tiles(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>()),
      m_parts(std::make_unique<Parts>()) {
    setObjectName(QStringLiteral("maps-v3"));
    build();
    buildMotions();
    MapsV3PageState& state = *m_state;
    connect(&state, &MapsV3PageState::changed, this, &MapsV3Page::redraw);
    connect(&state, &MapsV3PageState::markersChanged, this, &MapsV3Page::rebuildMarkers);
    // A new language, theme or text scale: the header's rules read the text scale, as a new width does,
    // and the lists' cards are written again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_parts->wordmark->refresh();
        redrawHeader();
        // The cached cards hold texts in the former language. Dropping the cache for the lists
        // makes setListRows build them again; otherwise unchanged records and favourites would
        // count as already shown.
        m_listCards.clear();
        redrawLists();
    });
    // Stations and projects are handed to the map as one marker set, so a change of either
    // rebuilds both.
    connect(&state, &MapsV3PageState::transitChanged, this, &MapsV3Page::rebuildMarkers);
    connect(&state, &MapsV3PageState::message, this, [](const QString& text) { page_toast::show(text); });
    connect(&state, &MapsV3PageState::projectOpened, this, &MapsV3Page::openProject);
    connect(&state, &MapsV3PageState::searchTextReset, this, [this] {
        QLineEdit* edit = m_parts->search->lineEdit();
        // Blocks the edit's signals while it is cleared: the reset came from the state, and the
        // emptied text must not be reported back as if the user had typed it.
        const QSignalBlocker blocker(edit);
        edit->clear();
    });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this] { m_state->promotions().onLifecycleChange(AppLifecycle::instance().isForeground()); });
    // Started after the connections, so that signals sent while starting reach the page. The
    // redraw that follows makes the first picture even if none was sent.
    state.start();
    redraw();
}

MapsV3Page::~MapsV3Page() {
    // The state holds a pointer to the map's camera and callbacks into the view (see the hooks in
    // buildMapPage), so it is told to finish while the view still exists.
    m_state->dispose();
    // The views go before the state they call into (the base class would delete them after it).
    m_map = nullptr;
    m_ink = nullptr;
    // Deleting the canvas here, in the destructor's body, keeps the state and the parts alive
    // while the children go: they still hold callbacks that use them. Events arriving meanwhile
    // find the cleared pointers in eventFilter and leave the map alone.
    delete m_parts->canvas;
}

bool MapsV3Page::compactPhone() const {
    return maps_v3_map::compactPhone(width(), DesignContext::instance().textScale());
}

int MapsV3Page::shownPanelWidth() const {
    return static_cast<int>(panelShownWidth(m_state->panelWidth(), width()));
}

// Parents are made before what goes into them: the header and the strip need the chrome column,
// the two content pages need the stack. The stack takes the height the chrome leaves.
void MapsV3Page::build() {
    Parts& p = *m_parts;
    // Everything sits on the app's page canvas.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    p.canvas = canvas;
    outer->addWidget(canvas);
    p.root = new QVBoxLayout(canvas);
    p.root->setContentsMargins(0, 0, 0, 0);
    p.root->setSpacing(0);
    p.chromeColumn = new QWidget(canvas);
    p.chromeLayout = new QVBoxLayout(p.chromeColumn);
    p.chromeLayout->setContentsMargins(12, 12, 12, 6);
    p.chromeLayout->setSpacing(8);
    buildHeader();
    buildStatusStrip();
    p.root->addWidget(p.chromeColumn);
    p.stack = new QStackedWidget(canvas);
    p.root->addWidget(p.stack, 1);

    // Retry runs the same catalogue refresh as the strip's button and the map's refresh control.
    // The message is empty here; redraw fills it in when this page is chosen.
    p.error = new ErrorState(QString(), [this] { [[maybe_unused]] auto refresh = m_state->refreshMapCatalog(); }, p.stack);
    p.error->setIcon(QStringLiteral("cloud_off"));
    p.error->retryButton()->setIcon(QStringLiteral("refresh"));
    p.loading = new LoadingState(LoadingState::Style::line, DesignContext::instance().copy(QStringLiteral("Loading projects")), 3, p.stack);
    p.stack->addWidget(p.error);
    p.stack->addWidget(p.loading);
    buildResultsPage();
    buildMapPage();

    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // Limits Ctrl+F to when the focus is within this page, so that another widget in the window
    // may use the same keys without the shortcut becoming ambiguous.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, [this] {
        m_parts->search->lineEdit()->setFocus(Qt::ShortcutFocusReason);
        m_parts->search->lineEdit()->selectAll();
    });
}

void MapsV3Page::buildHeader() {
    Parts& p = *m_parts;
    p.header = new StartBox<QWidget>(p.chromeColumn);
    p.header->setObjectName(QStringLiteral("v3-header"));
    p.header->setMaximumWidth(760);
    auto* column = new QVBoxLayout(p.header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    const MapsV3PageInputs& inputs = m_state->inputs();
    // Either sign is enough for a back button: the flag, or a handler of the host's own.
    if (inputs.showBack || inputs.onBack) {
        p.back = new ZeltoBackButton(50, p.header);
        p.back->setToolTip(DesignContext::instance().copy(QStringLiteral("Back")));
        p.back->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
        connect(p.back, &TapControl::tapped, this, [this] {
            // The host's handler goes first. Without one the enclosing navigator is asked, and a
            // page at the bottom of its stack, or outside any navigator, does nothing.
            if (m_state->inputs().onBack) {
                m_state->inputs().onBack();
            } else if (AppNavigator* navigator = AppNavigator::of(this); navigator != nullptr && navigator->canPop()) {
                navigator->maybePop();
            }
        });
        first->addWidget(p.back);
    }
    p.logo = new HeaderLogo(p.header);
    first->addWidget(p.logo);
    p.wordmark = new Wordmark(p.header);
    first->addWidget(p.wordmark);
    first->addStretch(1);
    // 50 is a starting size; redrawHeader sets the real one from the page's width and the text
    // scale, together with the logo and the tray button.
    p.filters = new ZeltoOverlayCircleButton(QStringLiteral("tune"), DesignContext::instance().copy(QStringLiteral("Filters")), 50, p.header);
    p.filters->setObjectName(QStringLiteral("v3-filters"));
    connect(p.filters, &TapControl::tapped, this, [this] { maps_v3_filter_sheet::openFilters(this); });
    p.tray = new ZeltoOverlayCircleButton(QStringLiteral("collections_bookmark"), DesignContext::instance().copy(QStringLiteral("Brochure tray")),
                                          50, p.header);
    p.tray->setObjectName(QStringLiteral("v3-brochure-tray"));
    connect(p.tray, &TapControl::tapped, this, [this] {
        // The tray gets the catalogue as it stands at the tap and a callback to openProject, so a
        // project opened from there takes the same way as one opened from the map or the lists.
        maps_v3_brochure::showBrochureTray(this, m_state->selection(), m_state->controller().projects(),
                                           [this](const MapsV3Project& project) { openProject(project); });
    });
    first->addWidget(p.filters);
    first->addWidget(p.tray);
    column->addLayout(first);

    p.search = new ZeltoOverlaySearchField(DesignContext::instance().copy(QStringLiteral("Project, developer or area")),
                                           DesignContext::instance().copy(QStringLiteral("Clear search")),
                                           [this] {
                                               // The field is emptied and the state told outright,
                                               // so the filter is dropped without relying on the
                                               // edit to report the change.
                                               m_parts->search->lineEdit()->clear();
                                               m_state->setSearch(QString());
                                           },
                                           p.header);
    p.search->lineEdit()->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project, developer or area")));
    // Typing goes to the state; the lists and markers follow from the signals it sends back, not
    // from here.
    p.search->setOnChanged([this](const QString& text) { m_state->setSearch(text); });
    column->addWidget(p.search);

    QList<ZeltoOverlayTab> tabs{
        {QVariant::fromValue(static_cast<int>(MapsV3ViewMode::map)), QStringLiteral("map"), DesignContext::instance().copy(QStringLiteral("Map"))},
        {QVariant::fromValue(static_cast<int>(MapsV3ViewMode::list)), QStringLiteral("view_list"),
         DesignContext::instance().copy(QStringLiteral("List"))},
        {QVariant::fromValue(static_cast<int>(MapsV3ViewMode::grid)), QStringLiteral("apps"),
         DesignContext::instance().copy(QStringLiteral("Grid"))},
        {QVariant::fromValue(static_cast<int>(MapsV3ViewMode::saved)), QStringLiteral("bookmark"),
         DesignContext::instance().copy(QStringLiteral("Saved"))},
    };
    // A tab's value is the view mode as an int. The callback casts it back, and redrawHeader
    // selects with the same form, so a value of another type would not match a tab.
    p.tabs = new ZeltoOverlayTabBar(tabs, QVariant::fromValue(static_cast<int>(MapsV3ViewMode::map)),
                                    [this](const QVariant& value) {
                                        m_state->setViewMode(static_cast<MapsV3ViewMode>(value.toInt()));
                                    },
                                    p.header);
    column->addWidget(p.tabs);
    p.chromeLayout->addWidget(p.header, 0, Qt::AlignLeading);
}

void MapsV3Page::buildStatusStrip() {
    Parts& p = *m_parts;
    // Made as a child of the chrome column, but it travels with the header: placeChrome moves the
    // two together and keeps the strip below.
    p.strip = new StartBox<ZeltoSurface>(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, p.chromeColumn);
    p.strip->setObjectName(QStringLiteral("v3-loading-status"));
    p.strip->setMaximumWidth(760);
    auto* row = new QHBoxLayout(p.strip);
    row->setContentsMargins(12, 4, 6, 4);
    p.stripBusy = new ZeltoActivityIndicator(std::nullopt, p.strip);
    p.stripBusy->setFixedSize(18, 18);
    row->addWidget(p.stripBusy);
    p.stripText = page_text::label(QString(), page_text::Role::secondary, p.strip);
    p.stripText->setObjectName(QStringLiteral("v3-status-text"));
    // The text takes the row's free width, which holds the refresh button at the end however short
    // the line is.
    row->addWidget(p.stripText, 1);
    p.stripRefresh = new KivoIconButton(QStringLiteral("refresh"), DesignContext::instance().copy(QStringLiteral("Check for updates")), 32, 20, p.strip);
    p.stripRefresh->setObjectName(QStringLiteral("v3-check-updates"));
    connect(p.stripRefresh, &TapControl::tapped, this, [this] { [[maybe_unused]] auto refresh = m_state->refreshMapCatalog(); });
    row->addWidget(p.stripRefresh);
    p.chromeLayout->addWidget(p.strip, 0, Qt::AlignLeading);
}

// The list, grid and saved views share this page; redrawLists changes its title, columns and card
// form by mode. With a bottom inset of 34 the margin below the list is 46.
void MapsV3Page::buildResultsPage() {
    Parts& p = *m_parts;
    p.results = new QWidget(p.stack);
    auto* column = new QVBoxLayout(p.results);
    // Below the last card: the hosting shell's inset and 12, so that its bottom bar never covers it.
    column->setContentsMargins(12, 6, 12, static_cast<int>(m_state->inputs().bottomInset) + 12);
    column->setSpacing(6);
    // The catalogue header scrolls with the cards as one column.
    auto* resultsHeader = new QWidget(p.results);
    resultsHeader->setObjectName(QStringLiteral("v3-results-header"));
    auto* headerColumn = new QVBoxLayout(resultsHeader);
    headerColumn->setContentsMargins(0, 0, 0, 6);
    headerColumn->setSpacing(6);
    p.resultsTitle = page_text::label(QString(), page_text::Role::heading, resultsHeader);
    p.resultsSubtitle = page_text::label(QString(), page_text::Role::caption, resultsHeader, true);
    p.resultsSort = new SortButton(resultsHeader);
    p.resultsSort->setObjectName(QStringLiteral("v3-sort"));
    connect(p.resultsSort, &TapControl::tapped, this, [this] { openSortMenu(m_parts->resultsSort); });
    auto* resultsHead = new QHBoxLayout;
    resultsHead->addWidget(p.resultsTitle, 1);
    // The brochure shortcut at the title's end while the tray holds projects.
    p.resultsShortcut = new MapsV3BrochureShortcut(
        m_state->selection(), [this] { return m_state->controller().projects(); }, false, resultsHeader);
    // The shortcut asks for the projects through a function, so it works with the catalogue of
    // that moment and needs no word when a new one arrives.
    resultsHead->addWidget(p.resultsShortcut);
    headerColumn->addLayout(resultsHead);
    headerColumn->addWidget(p.resultsSubtitle);
    headerColumn->addWidget(p.resultsSort, 0, Qt::AlignLeading);
    p.resultsList = new VirtualList(p.results);
    p.resultsList->setObjectName(QStringLiteral("v3-results"));
    p.resultsList->setScrollingHeader(resultsHeader);
    column->addWidget(p.resultsList, 1);
    p.resultsEmpty = new EmptyState(DesignContext::instance().copy(QStringLiteral("No projects match these filters.")), QString(),
                                    QStringLiteral("search_off"), DesignContext::instance().copy(QStringLiteral("Clear all")),
                                    [this] { m_state->clearAll(); }, p.results);
    column->addWidget(p.resultsEmpty, 1);
    connect(p.resultsList, &VirtualList::opened, this, [this](const QString& key) {
        // The row's key yields a project id, which is looked up in the whole catalogue and not in
        // the filtered rows. An id that is gone from it opens nothing.
        for (const MapsV3Project& project : *m_state->controller().projects()) {
            if (project.id == maps_v3_page::projectIdOf(key)) {
                openProject(project);
                return;
            }
        }
    });
    connect(p.resultsList, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action) {
        // Rows report their actions by name; the save action toggles the favourite and other names
        // are ignored.
        if (action == QLatin1String(maps_v3_page::kSaveAction)) {
            m_state->selection().toggleFavorite(maps_v3_page::projectIdOf(key));
        }
    });
    p.stack->addWidget(p.results);
}

void MapsV3Page::buildMapPage() {
    Parts& p = *m_parts;
    p.mapPage = new QWidget(p.stack);
    p.mapArea = new QWidget(p.mapPage);
    m_map = new MapView(p.mapArea);
    m_map->setObjectName(QStringLiteral("v3-map"));
    // Zoom limits, rotation and the constraint are in place before the first moveTo, so the
    // starting position is set under the same rules as later moves.
    m_map->camera().setZoomLimits(kMinZoom, kMaxZoom);
    m_map->camera().setRotationEnabled(false);
    m_map->camera().setConstraint(MapsV3CameraConstraint::hook());
    m_map->camera().moveTo({kInitialCenter, kInitialZoom, 0}, MapEventSource::Controller);
    m_map->setMarkerLook(std::make_shared<MapsV3MarkerLook>(arabic()));
    applyStyle();
    // The state steers the map through these hooks without knowing the view. They capture the page
    // and the camera by address, so they are good for as long as the map exists; the destructor
    // disposes the state first for that reason.
    MapsV3PageState::MapHooks hooks;
    hooks.camera = &m_map->camera();
    hooks.fit = [this](const LatLngBounds& bounds, double padding, double maxZoom) {
        m_map->fitBounds(bounds, QMarginsF(padding, padding, padding, padding), maxZoom, true);
    };
    hooks.move = [this](const CameraPosition& position) { m_map->animateTo(position); };
    m_state->attachMap(std::move(hooks));
    connect(m_map, &MapView::ready, this, [this] { m_state->onMapReady(); });
    connect(m_map, &MapView::cameraChanged, this, [this](const MapEvent& event) { m_state->onMapEvent(event); });
    connect(m_map, &MapView::markerPressed, this, &MapsV3Page::onMarkerPressed);
    // A tap on a marker shows its ink; the view's press states draw no fade of their own.
    m_ink = new MapsV3MarkerInk(m_map);
    // As a filter the page sees the map's pointer events before the map does. It draws the ink
    // from them and passes them on, so taps and drags work as before.
    m_map->installEventFilter(this);

    p.fade = new TopFade(p.mapArea);
    p.overlayTop = holder(p.mapArea);
    p.overlayTopLayout = new QVBoxLayout(p.overlayTop);
    p.overlayTopLayout->setContentsMargins(12, 12, 12, 0);
    p.overlayTopLayout->setSpacing(8);

    // Takes the English text and translates it itself, so callers pass the key and not a
    // translation. The size of 52 lasts until layoutMap sets one for the map's width.
    const auto circle = [](QWidget* parent, const QString& icon, const QString& tip, const QString& key) {
        auto* button = new ZeltoOverlayCircleButton(icon, DesignContext::instance().copy(tip), 52, parent);
        button->setObjectName(key);
        return button;
    };
    p.startColumn = holder(p.mapArea);
    auto* start = new QVBoxLayout(p.startColumn);
    start->setContentsMargins(0, 0, 0, 0);
    start->setSpacing(8);
    p.fit = circle(p.startColumn, QStringLiteral("fit_screen"), QStringLiteral("Fit results"), QStringLiteral("v3-map-fit"));
    connect(p.fit, &TapControl::tapped, this, [this] {
        // One control with two jobs. While the chrome is hidden it brings the chrome back and
        // leaves the camera alone; otherwise it fits the results. redrawControls changes icon and
        // tooltip by the same test.
        if (m_state->chromeHidden()) {
            m_state->chrome().show();
        } else {
            m_state->fitResults();
        }
    });
    p.recenter = circle(p.startColumn, QStringLiteral("my_location"), QStringLiteral("Recenter"),
                        QStringLiteral("v3-map-recenter"));
    connect(p.recenter, &TapControl::tapped, this, [this] { [[maybe_unused]] auto asking = m_state->recenter(); });
    p.radius = circle(p.startColumn, QStringLiteral("radar"), QStringLiteral("Radius off"), QStringLiteral("v3-map-radius"));
    connect(p.radius, &TapControl::tapped, this, [this] { m_state->cycleRadius(); });
    p.transit = circle(p.startColumn, QStringLiteral("train"), QStringLiteral("Show transit"),
                       QStringLiteral("v3-map-transit"));
    connect(p.transit, &TapControl::tapped, this, [this] { [[maybe_unused]] auto toggling = m_state->toggleTransit(); });
    // The strip holds no selection of its own: it asks the state whether a campaign is selected
    // and reports a tap to it.
    p.shortcuts = new MapsV3PromotionShortcuts(
        [this](const HomePromotion& campaign) { return m_state->isPromotionSelected(campaign); },
        [this](const HomePromotion& campaign) { m_state->selectMapPromotion(campaign); }, p.startColumn);
    for (QWidget* widget : std::initializer_list<QWidget*>{p.fit, p.recenter, p.radius, p.transit, p.shortcuts}) {
        start->addWidget(widget, 0, Qt::AlignLeading);
    }
    // The stretch keeps the controls at the top; when one of them hides, those below it move up.
    start->addStretch(1);

    p.endColumn = holder(p.mapArea);
    auto* end = new QVBoxLayout(p.endColumn);
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(8);
    p.style = circle(p.endColumn, QStringLiteral("layers"), QStringLiteral("Map style"), QStringLiteral("v3-map-style"));
    connect(p.style, &TapControl::tapped, this, &MapsV3Page::openStyleMenu);
    p.zoomIn = circle(p.endColumn, QStringLiteral("add"), QStringLiteral("Zoom in"), QStringLiteral("v3-map-zoom-in"));
    connect(p.zoomIn, &TapControl::tapped, this, [this] { m_state->zoomBy(1); });
    p.zoomOut = circle(p.endColumn, QStringLiteral("remove"), QStringLiteral("Zoom out"), QStringLiteral("v3-map-zoom-out"));
    connect(p.zoomOut, &TapControl::tapped, this, [this] { m_state->zoomBy(-1); });
    p.refresh = circle(p.endColumn, QStringLiteral("refresh"), QStringLiteral("Check for updates"),
                       QStringLiteral("v3-map-check-updates"));
    connect(p.refresh, &TapControl::tapped, this, [this] { [[maybe_unused]] auto refresh = m_state->refreshMapCatalog(); });
    for (QWidget* widget : std::initializer_list<QWidget*>{p.style, p.zoomIn, p.zoomOut, p.refresh}) {
        end->addWidget(widget, 0, Qt::AlignTrailing);
    }
    end->addStretch(1);

    p.emptyCard = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, p.mapArea);
    p.emptyCard->setObjectName(QStringLiteral("v3-map-empty-filter"));
    auto* emptyColumn = new QVBoxLayout(p.emptyCard);
    emptyColumn->setContentsMargins(18, 14, 18, 14);
    emptyColumn->addWidget(page_text::label(DesignContext::instance().copy(QStringLiteral("No projects match these filters.")),
                                            page_text::Role::strong, p.emptyCard, true));
    auto* clear = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Clear all")), p.emptyCard);
    clear->setSyncAction([this] { m_state->clearAll(); });
    emptyColumn->addWidget(clear, 0, Qt::AlignCenter);
    // Hidden until redrawControls finds a settled catalogue with no project left by the filters.
    p.emptyCard->hide();

    // Desktop: divider and panel.
    p.divider = new PanelDivider(p.mapPage);
    p.divider->setObjectName(QStringLiteral("v3-panel-divider"));
    p.divider->setCursor(Qt::SplitHCursor);
    p.divider->setFixedWidth(6);
    // The divider and the sheet's handle have no drag code of their own; eventFilter does the work
    // for both.
    p.divider->installEventFilter(this);
    p.divider->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Resize the project list")));
    p.panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, p.mapPage);
    p.panel->setObjectName(QStringLiteral("v3-catalog-panel"));
    auto* panelColumn = new QVBoxLayout(p.panel);
    // 10 at the sides, 8 at the top and the shell's inset and 12 at the bottom.
    panelColumn->setContentsMargins(10, 8, 10, static_cast<int>(m_state->inputs().bottomInset) + 12);
    panelColumn->setSpacing(6);
    // The catalogue header in its map-panel form stands above the panel's scrolling list.
    auto* panelHeader = new QWidget(p.panel);
    panelHeader->setObjectName(QStringLiteral("v3-panel-header"));
    auto* panelHeaderColumn = new QVBoxLayout(panelHeader);
    panelHeaderColumn->setContentsMargins(0, 0, 0, 0);
    panelHeaderColumn->setSpacing(6);
    auto* panelHead = new QHBoxLayout;
    p.panelTitle = page_text::label(QString(), page_text::Role::heading, panelHeader);
    panelHead->addWidget(p.panelTitle, 1);
    p.panelShowAll = new KivoIconButton(QStringLiteral("view_list"), DesignContext::instance().copy(QStringLiteral("Show all projects")), 36, 20, panelHeader);
    connect(p.panelShowAll, &TapControl::tapped, this, [this] { m_state->setViewMode(MapsV3ViewMode::list); });
    panelHead->addWidget(p.panelShowAll);
    // With projects in the brochure tray its shortcut stands at the title's end instead (it hides itself
    // while the tray is empty).
    p.panelShortcut = new MapsV3BrochureShortcut(
        m_state->selection(), [this] { return m_state->controller().projects(); }, false, panelHeader);
    // Stands beside "Show all projects" in the row, and the tray decides between them:
    // redrawHeader hides that button once the tray holds a project.
    panelHead->addWidget(p.panelShortcut);
    panelHeaderColumn->addLayout(panelHead);
    p.panelSubtitle = page_text::label(QString(), page_text::Role::caption, panelHeader, true);
    panelHeaderColumn->addWidget(p.panelSubtitle);
    p.panelSort = new SortButton(panelHeader);
    p.panelSort->setObjectName(QStringLiteral("v3-panel-sort"));
    connect(p.panelSort, &TapControl::tapped, this, [this] { openSortMenu(m_parts->panelSort); });
    panelHeaderColumn->addWidget(p.panelSort, 0, Qt::AlignLeading);
    p.panelList = new VirtualList(p.panel);
    p.panelList->setObjectName(QStringLiteral("v3-panel-list"));
    panelColumn->addWidget(panelHeader);
    panelColumn->addWidget(p.panelList, 1);
    p.panelEmpty = new EmptyState(DesignContext::instance().copy(QStringLiteral("No projects match these filters.")), QString(),
                                  QStringLiteral("search_off"), DesignContext::instance().copy(QStringLiteral("Clear all")),
                                  [this] { m_state->clearAll(); }, p.panel);
    panelColumn->addWidget(p.panelEmpty, 1);

    // Phone: the results sheet over the map.
    p.sheet = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, p.mapArea);
    p.sheet->setObjectName(QStringLiteral("v3-results-sheet"));
    p.sheet->setRadius(28);
    auto* sheetColumn = new QVBoxLayout(p.sheet);
    sheetColumn->setContentsMargins(12, 6, 12, 0);
    sheetColumn->setSpacing(4);
    // The handle, the title row and the attribution scroll with the cards as one column.
    auto* sheetHeader = new QWidget(p.sheet);
    sheetHeader->setObjectName(QStringLiteral("v3-sheet-header"));
    auto* sheetHeaderColumn = new QVBoxLayout(sheetHeader);
    sheetHeaderColumn->setContentsMargins(0, 0, 0, 5);
    sheetHeaderColumn->setSpacing(4);
    p.sheetHandle = new SheetHandle(sheetHeader);
    p.sheetHandle->setObjectName(QStringLiteral("v3-sheet-handle"));
    p.sheetHandle->setFixedHeight(16);
    p.sheetHandle->setCursor(Qt::SizeVerCursor);
    p.sheetHandle->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Drag to resize the results")));
    p.sheetHandle->installEventFilter(this);
    sheetHeaderColumn->addWidget(p.sheetHandle);
    auto* sheetHead = new QHBoxLayout;
    auto* sheetIcon = new Glyph(QStringLiteral("layers"), sheetHeader);
    sheetIcon->setObjectName(QStringLiteral("v3-sheet-icon"));
    sheetHead->addWidget(sheetIcon, 0, Qt::AlignTop);
    auto* sheetTexts = new QVBoxLayout;
    // These labels are made with the sheet as parent, but the layouts they join belong to the
    // scrolling header, which becomes their parent when the row is added to it. They scroll with
    // the cards for that reason.
    p.sheetTitle = page_text::label(QString(), page_text::Role::strong, p.sheet);
    p.sheetCoverage = page_text::label(QString(), page_text::Role::caption, p.sheet);
    sheetTexts->addWidget(p.sheetTitle);
    sheetTexts->addWidget(p.sheetCoverage);
    sheetHead->addLayout(sheetTexts, 1);
    // The pill and the round button do the same. redrawHeader shows the pill on a roomy phone, the
    // round one on a compact phone, and neither while the tray holds projects.
    p.sheetAll = new ZeltoOverlayPillButton(QStringLiteral("view_list"), DesignContext::instance().copy(QStringLiteral("All projects")), p.sheet);
    p.sheetAll->setAccessibleName(DesignContext::instance().copy(QStringLiteral("All projects")));
    connect(p.sheetAll, &TapControl::tapped, this, [this] { m_state->setViewMode(MapsV3ViewMode::list); });
    sheetHead->addWidget(p.sheetAll, 0, Qt::AlignTop);
    // In compact mode "All projects" is a round 44 px button.
    p.sheetAllRound = new ZeltoOverlayCircleButton(QStringLiteral("view_list"), DesignContext::instance().copy(QStringLiteral("All projects")),
                                                   44, p.sheet);
    p.sheetAllRound->setObjectName(QStringLiteral("v3-sheet-all-round"));
    connect(p.sheetAllRound, &TapControl::tapped, this, [this] { m_state->setViewMode(MapsV3ViewMode::list); });
    sheetHead->addWidget(p.sheetAllRound, 0, Qt::AlignTop);
    // While the tray holds projects the brochure shortcut stands in the place of "All projects".
    p.sheetShortcut = new MapsV3BrochureShortcut(
        m_state->selection(), [this] { return m_state->controller().projects(); }, true, p.sheet);
    sheetHead->addWidget(p.sheetShortcut, 0, Qt::AlignTop);
    sheetHeaderColumn->addLayout(sheetHead);
    // The basemap's attribution in 10 px type, on at most two lines.
    TextStyle attribution = design::theme().text.labelSmall.withSize(10);
    attribution.color = page_text::color(page_text::Role::small);
    p.sheetAttribution = page_text::label(QString(), attribution, p.sheet, true);
    p.sheetAttribution->setObjectName(QStringLiteral("v3-sheet-attribution"));
    // Two line heights and 2 px of slack, from the label's actual font. redrawLists sets it again,
    // because a new text scale changes the line height.
    p.sheetAttribution->setMaximumHeight(2 * QFontMetrics(p.sheetAttribution->font()).lineSpacing() + 2);
    sheetHeaderColumn->addWidget(p.sheetAttribution);
    p.sheetList = new VirtualList(p.sheet);
    p.sheetList->setObjectName(QStringLiteral("v3-sheet-list"));
    p.sheetList->setScrollingHeader(sheetHeader);
    sheetColumn->addWidget(p.sheetList, 1);
    p.sheetEmpty = new EmptyState(DesignContext::instance().copy(QStringLiteral("No projects match these filters.")), QString(),
                                  QStringLiteral("search_off"), DesignContext::instance().copy(QStringLiteral("Clear all")),
                                  [this] { m_state->clearAll(); }, p.sheet);
    sheetColumn->addWidget(p.sheetEmpty, 1);

    // The panel and the sheet differ just in where they stand: gap, opening and saving are wired
    // alike, and both keep their cards in their own entry of m_listCards.
    for (VirtualList* list : {p.panelList, p.sheetList}) {
        list->setCardGap(9);  // the map's lists: cards 9 apart
        connect(list, &VirtualList::opened, this, [this](const QString& key) {
            for (const MapsV3Project& project : *m_state->controller().projects()) {
                if (project.id == maps_v3_page::projectIdOf(key)) {
                    openProject(project);
                    return;
                }
            }
        });
        connect(list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action) {
            if (action == QLatin1String(maps_v3_page::kSaveAction)) {
                m_state->selection().toggleFavorite(maps_v3_page::projectIdOf(key));
            }
        });
    }
    // The stack's first added page, the error view, is current until redraw picks one; the
    // constructor does so before it returns.
    p.stack->addWidget(p.mapPage);
}

// Runs at each redraw of the map view, so it has to be cheap when nothing changed. The options are
// put together first and then compared with what the map has.
void MapsV3Page::applyStyle() {
    TileLayerOptions options;
    options.urlTemplate = m_state->tileTemplate();
    options.attribution = m_state->attribution();
    options.languageTag = app_language::currentCode();
    // The dark style brings its own tile subdomains and a dark backdrop for places where no tile
    // is drawn yet; the other styles keep the defaults.
    if (m_state->style() == MapsV3Style::Dark) {
        options.subdomains = MapsV3BasemapConfig::darkSubdomains();
        options.background = QColor(0x1F, 0x23, 0x2B);
    }
    if (m_map->tileLayer() == nullptr) {
        // The first call, from buildMapPage, creates the layer. Later ones replace its options
        // when the address template differs, so an unrelated change does not disturb the tiles in
        // view.
        m_map->setTileLayer(m_tiles, options);
    } else if (m_map->tileLayer()->options().urlTemplate != options.urlTemplate) {
        m_map->setTileOptions(options);
    }
}

// Decides whether the header floats over the map or stands above the page. With the map chosen,
// loading with no projects gives false, loading over an earlier catalogue gives true, and so does
// a finished catalogue without projects.
bool MapsV3Page::mapShowsContentAlone() const {
    const MapsV3CatalogController& controller = m_state->controller();
    if (controller.viewMode() != MapsV3ViewMode::map) {
        return false;
    }
    const MapsV3LoadState state = controller.state();
    return !controller.projects()->empty() || state == MapsV3LoadState::ready || state == MapsV3LoadState::stale;
}

void MapsV3Page::placeChrome() {
    Parts& p = *m_parts;
    const bool overMap = mapShowsContentAlone();
    QWidget* target = overMap ? p.overlayTop : p.chromeColumn;
    QVBoxLayout* layout = overMap ? p.overlayTopLayout : p.chromeLayout;
    // Moves the two just when they change sides. setParent hides a widget and takes it out of its
    // old layout, which would flicker if done at each step of a motion; the visibility has to be
    // set again afterwards, here for the header and in redrawStatus for the strip.
    if (p.header->parentWidget() != target) {
        p.header->setParent(target);
        p.strip->setParent(target);
        layout->addWidget(p.header, 0, Qt::AlignLeading);
        layout->addWidget(p.strip, 0, Qt::AlignLeading);
    }
    p.chromeColumn->setVisible(!overMap);
    // The chrome hides over the map alone. On the other pages the header stays, even if the state
    // still says hidden from the last time the map was moved.
    const bool hidden = overMap && m_state->chromeHidden();
    // Hidden, the header stays until its box has collapsed.
    p.header->setVisible(!hidden || m_collapse.value > 0);
}

void MapsV3Page::buildMotions() {
    const auto make = [this](Motion& motion, int ms, QEasingCurve::Type curve) {
        motion.animation = new QVariantAnimation(this);
        motion.animation->setDuration(ms);
        motion.animation->setEasingCurve(curve);
        // The callbacks keep a pointer to the page's own Motion, which lives as long as the
        // animation parented to the page.
        Motion* moving = &motion;
        connect(motion.animation, &QVariantAnimation::valueChanged, this, [this, moving](const QVariant& value) {
            moving->value = value.toDouble();
            // layoutMap starts these animations itself, and starting one may report its first
            // value at once. Without the flag that report would call layoutMap again from within
            // itself.
            if (!m_laying) {
                placeChrome();
                layoutMap();
            }
        });
        connect(motion.animation, &QVariantAnimation::finished, this, [this, moving] {
            // Sets the exact target at the end, because visibility is decided by tests such as
            // value > 0. A stopped animation does not send this signal, so a motion that changed
            // direction is not forced to its old end.
            moving->value = moving->target;
            if (!m_laying) {
                placeChrome();
                layoutMap();
            }
        });
    };
    make(m_fade, 200, QEasingCurve::Linear);
    make(m_collapse, 240, QEasingCurve::OutCubic);
    make(m_slide, 240, QEasingCurve::OutCubic);
}

// An optional map control at `opacity` (drawn through an opacity effect only while it is partly faded);
// gone, and out of its column, once faded out or when it has nothing to show.
void MapsV3Page::fadeOptional(QWidget* control, double opacity, bool present) {
    // A graphics effect makes Qt draw the widget through an offscreen picture, so it is kept for
    // the partly faded steps. Passing null to setGraphicsEffect also deletes the effect, and the
    // next fade makes a new one.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(control->graphicsEffect());
    if (opacity >= 1.0 || opacity <= 0.0) {
        if (effect != nullptr) {
            control->setGraphicsEffect(nullptr);
        }
    } else {
        if (effect == nullptr) {
            effect = new QGraphicsOpacityEffect(control);
            control->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    }
    // Hiding, and not just full transparency, frees the place in the column and takes the control
    // out of markerCovers, so markers may be drawn there again.
    control->setVisible(present && opacity > 0.0);
}

void MapsV3Page::follow(Motion& motion, double target) {
    // layoutMap repeats its targets at each pass. Returning here lets a running animation go on
    // instead of starting it again from the beginning.
    if (motion.target == target) {
        return;
    }
    motion.target = target;
    motion.animation->stop();
    // A page out of view, or a user who wants reduced motion, gets the end value at once. No
    // signal follows, so the caller has to read the value after this call, as layoutMap does.
    if (!isVisible() || kivo_motion::reduceMotion(this)) {
        motion.value = target;
        return;
    }
    // Starts from where the motion is now: a fade out turned round at 0.4 goes from 0.4 back to 1
    // without a jump.
    motion.animation->setStartValue(motion.value);
    motion.animation->setEndValue(target);
    motion.animation->start();
}

// Brings the whole page in line with the state, in one order: place the chrome, fill it, choose
// the content page, update controls and lists, and lay out the map last, since that measures what
// the earlier steps showed or hid.
void MapsV3Page::redraw() {
    Parts& p = *m_parts;
    MapsV3CatalogController& controller = m_state->controller();
    placeChrome();
    redrawHeader();
    redrawStatus();
    const bool noProjects = controller.projects()->empty();
    // The error and loading pages appear just when there is nothing to show instead. With projects
    // from an earlier load the content stays, and the status strip tells of the trouble.
    if (controller.state() == MapsV3LoadState::error && noProjects) {
        p.error->setMessage(DesignContext::instance().copy(controller.errorMessage().value_or(QStringLiteral("ZELTO Maps is unavailable."))));
        p.stack->setCurrentWidget(p.error);
    } else if (controller.state() == MapsV3LoadState::loading && noProjects) {
        p.stack->setCurrentWidget(p.loading);
    } else if (controller.viewMode() == MapsV3ViewMode::map) {
        p.stack->setCurrentWidget(p.mapPage);
        applyStyle();
    } else {
        p.stack->setCurrentWidget(p.results);
    }
    redrawControls();
    // While the user moves the map the lists keep their rows: they are drawn again where the camera rests.
    if (m_state->cameraMoving() && controller.viewMode() == MapsV3ViewMode::map) {
        // Leaves the redraw to the state, which is asked to do it once the camera rests; filling
        // the lists at each camera step would be work for rows that change again at once.
        m_state->redrawAtRest();
    } else {
        redrawLists();
    }
    layoutMap();
}

void MapsV3Page::redrawHeader() {
    Parts& p = *m_parts;
    const double scale = DesignContext::instance().textScale();
    // Compactness and control size come from the page's width and the text scale, so this runs
    // from resizeEvent and on a design change as well as from redraw.
    const bool compact = maps_v3_map::compactHeader(width(), scale);
    p.wordmark->setVisible(!compact);
    const int control = maps_v3_map::headerControlSize(width(), scale);
    p.logo->setSide(control);
    p.filters->setButtonSize(control);
    p.tray->setButtonSize(control);
    const MapsV3Filters& filters = m_state->controller().filters();
    p.filters->setBadgeCount(filters.activeCount());
    p.filters->setSelected(!filters.isEmpty());
    p.tray->setBadgeCount(m_state->selection().brochureCount());
    p.panelShowAll->setVisible(m_state->selection().brochureCount() == 0);
    // An empty tray shows "All projects" in one of its two forms; a filled one leaves the place to
    // the brochure shortcut. The two conditions on compactPhone exclude each other, so pill and
    // round button do not stand side by side.
    const bool trayEmpty = m_state->selection().brochureCount() == 0;
    p.sheetAll->setVisible(trayEmpty && !compactPhone());
    p.sheetAllRound->setVisible(trayEmpty && compactPhone());
    // The shortcuts' form follows the width and the text scale as the window changes.
    const bool compactHeader = maps_v3_map::compactCatalogueShortcut(width(), scale);
    p.resultsShortcut->setCompact(compactHeader);
    p.panelShortcut->setCompact(compactHeader);
    p.sheetShortcut->setCompact(compactPhone());
    // Sets the tab from the state, so a mode changed elsewhere, such as by "All projects" on the
    // sheet, shows in the tab bar too.
    p.tabs->setValue(QVariant::fromValue(static_cast<int>(m_state->controller().viewMode())));
}

void MapsV3Page::redrawStatus() {
    Parts& p = *m_parts;
    const MapsV3CatalogController& controller = m_state->controller();
    const MapsV3StatusLine line = mapsV3StatusLine(controller, app_language::currentCode());
    const std::optional<MapsV3StatusLine> strip = line.shown ? std::optional<MapsV3StatusLine>(line) : std::nullopt;
    // The strip goes at once with the hidden chrome, while the header waits for its box to
    // collapse.
    const bool hidden = mapShowsContentAlone() && m_state->chromeHidden();
    p.strip->setVisible(strip.has_value() && !hidden);
    // Returns just when there is no line. A strip hidden with the chrome is still filled in below,
    // so it is up to date when the chrome comes back.
    if (!strip) {
        return;
    }
    const QString buttonTooltip = DesignContext::instance().copy(strip->stale ? QStringLiteral("Retry") : QStringLiteral("Check for updates"));
    p.stripBusy->setVisible(strip->busy);
    // Redraws come for many reasons; without the comparison the same line would be read out again
    // at each of them.
    if (p.stripText->text() != strip->text) {
        p.stripText->setText(strip->text);
        // The strip is a live region: a new line is read out.
        accessibility::announce(p.stripText, strip->text);
    }
    p.stripText->setToolTip(strip->tooltip);
    p.stripRefresh->setToolTip(buttonTooltip);
    p.stripRefresh->setAccessibleName(buttonTooltip);
    // While a check runs the button is off, so a second press does not ask for another.
    p.stripRefresh->setEnabled(!strip->busy);
}

// Called from redraw and also from rebuildMarkers, which needs the shortcut strip at its new size
// before it measures the overlays.
void MapsV3Page::redrawControls() {
    Parts& p = *m_parts;
    MapsV3PageState& state = *m_state;
    const bool hidden = state.chromeHidden();
    const QString fitTip = DesignContext::instance().copy(hidden ? QStringLiteral("Show search and filters") : QStringLiteral("Fit results"));
    p.fit->setToolTip(fitTip);
    p.fit->setAccessibleName(fitTip);
    // While the chrome is away the control brings it back, and shows a search icon for it.
    p.fit->setIcon(hidden ? QStringLiteral("search") : QStringLiteral("fit_screen"));
    const QString radiusTip = radiusTooltip(state.radiusKm());
    p.radius->setToolTip(radiusTip);
    p.radius->setAccessibleName(radiusTip);
    p.radius->setSelected(state.radiusKm().has_value());
    const QString transitTip = DesignContext::instance().copy(state.transitVisible() ? QStringLiteral("Hide transit") : QStringLiteral("Show transit"));
    p.transit->setToolTip(transitTip);
    p.transit->setAccessibleName(transitTip);
    p.transit->setSelected(state.transitVisible());
    // While the stations load the control shows an hourglass and cannot be pressed.
    p.transit->setEnabled(!state.transitLoading());
    // The icon is set at each pass from the loading flag, so the train returns by itself when
    // loading ends, whichever way it ended.
    p.transit->setIcon(state.transitLoading() ? QStringLiteral("hourglass_empty") : QStringLiteral("train"));
    p.refresh->setEnabled(state.refreshEnabled());
    // The optional controls (radius, transit, shortcuts) fade with the chrome (layoutMap).
    p.shortcuts->setShortcuts(state.promotions().index().shortcuts(), shortcutStripWidth(p.mapArea->width()));
    const MapsV3LoadState loadState = state.controller().state();
    // An empty result counts when the catalogue is ready or stale. During loading or after an
    // error an empty map says nothing about the filters, so the card stays away.
    const bool settled = loadState == MapsV3LoadState::ready || loadState == MapsV3LoadState::stale;
    p.emptyCard->setVisible(settled && state.shownProjects()->empty() &&
                            state.controller().viewMode() == MapsV3ViewMode::map);
}

// Hands the list new rows while reusing cards that would look the same. Each list has its own
// cache of the records, favourites and form last shown; the steps run from the cheapest test
// (nothing changed) to making single cards.
void MapsV3Page::setListRows(VirtualList* list, const MapsV3ProjectList& projects, bool compact) {
    const QStringList favouriteList = m_state->selection().favorites();
    QSet<QString> favourites(favouriteList.begin(), favouriteList.end());
    ListCards& cache = m_listCards[list];
    const double textScale = DesignContext::instance().textScale();
    if (cache.compact != compact || cache.textScale != textScale) {
        // Another form: every card is made again.
        cache.compact = compact;
        cache.textScale = textScale;
        // Forgetting the held records makes the test for unchanged content below fail, so the rows
        // are really built again in the new form.
        cache.held = {};
        worker_task::release(std::exchange(cache.cards, {}));
    }
    // The same records in the same order, saved alike: the list already shows them.
    if (cache.held && cache.held->records() == projects->records() && cache.favourites == favourites) {
        // The favourites belong to the test because saving a project changes its card while the
        // records stay the same.
        return;
    }
    // A card is made again only for a project it would show differently (or newly saved or not). A
    // project's previous card is the one in its row when that row showed the same project (a list
    // arriving again keeps its order), else found by id (the last row of that id).
    std::vector<std::shared_ptr<const VirtualCard>> rows;
    rows.reserve(projects->size());
    std::vector<CachedCard> kept;
    kept.reserve(projects->size());
    // Filled at the first project that is not in its old row. A catalogue arriving in the same
    // order needs no table at all.
    std::optional<QHash<QString, std::size_t>> rowById;
    const auto previous = [&cache, &rowById](std::size_t row, const QString& id) -> const CachedCard* {
        // Old rows A, B, C and a new list A, C: A is found in row 0. Row 1 holds B, not C, so the
        // table is built and gives row 2 for C, whose card is reused.
        if (row < cache.cards.size() && cache.cards[row].record->id == id) {
            return &cache.cards[row];
        }
        if (!rowById) {
            rowById.emplace();
            rowById->reserve(static_cast<qsizetype>(cache.cards.size()));
            for (std::size_t at = 0; at < cache.cards.size(); ++at) {
                rowById->insert(cache.cards[at].record->id, at);
            }
        }
        const auto found = rowById->constFind(id);
        // Points into the cached cards, which therefore stay in place until the loop is over and
        // are exchanged after it.
        return found != rowById->cend() ? &cache.cards[*found] : nullptr;
    };
    const bool anySaved = !favourites.isEmpty();
    for (const MapsV3Project& project : *projects) {
        const bool saved = anySaved && favourites.contains(project.id);
        // One entry is kept per project, so the number kept so far is the row this project will
        // have.
        const CachedCard* found = previous(kept.size(), project.id);
        CachedCard entry;
        // Reuse needs the same saved mark and a face that reads the same. The entry then takes the
        // old card but the new record, so that no pointer is left into a list about to be let go.
        if (found != nullptr && found->saved == saved && maps_v3_page::sameCardFace(*found->record, project)) {
            entry = CachedCard{&project, saved, found->card};
        } else {
            entry = CachedCard{&project, saved,
                               std::make_shared<const VirtualCard>(maps_v3_page::projectCard(project, saved, compact, textScale))};
        }
        rows.push_back(entry.card);
        kept.push_back(std::move(entry));
    }
    // The list last handed may hold the last share of a previous catalogue: freed on a worker.
    worker_task::release(std::exchange(cache.held, projects));
    // The entries point at records inside `projects`, which the cache holds from the line above;
    // without that share the pointers would dangle when the caller's list goes. The old entries
    // are no longer read at this point.
    worker_task::release(std::exchange(cache.cards, std::move(kept)));
    if (rowById) {
        // The table can be as long as the catalogue, so it too is handed over for freeing and not
        // destroyed here.
        worker_task::release(std::move(*rowById));
    }
    cache.favourites = std::move(favourites);
    list->setRows(std::move(rows));
}

void MapsV3Page::redrawLists() {
    Parts& p = *m_parts;
    MapsV3PageState& state = *m_state;
    const MapsV3ViewMode mode = state.controller().viewMode();
    const QString projectsWord = DesignContext::instance().copy(QStringLiteral("projects"));
    const QString onMapWord = DesignContext::instance().copy(QStringLiteral("on map"));
    const QString sortText = DesignContext::instance().copy(maps_v3_sort::label(state.sort()));
    // The subtitles stand on at most two lines.
    for (QLabel* label : {p.resultsSubtitle, p.panelSubtitle, p.sheetAttribution}) {
        label->setMaximumHeight(2 * QFontMetrics(label->font()).lineSpacing() + 2);
    }
    // Both counts are of the same list, as in "120 projects · 96 on map" when 24 of the projects
    // are not on the map.
    const auto subtitle = [&](const MapsV3ProjectList& list) -> QString {
        return QString::number(list->size()) + QLatin1Char(' ') + projectsWord + QStringLiteral(" · ") +
               QString::number(state.onMapCount(list)) + QLatin1Char(' ') + onMapWord;
    };
    if (mode == MapsV3ViewMode::map) {
        const MapsV3ProjectList shown = state.ordered(state.shownProjects());
        const bool empty = shown->empty();
        // Fills the list in view and leaves the other as it was. When the window crosses the
        // desktop width, layoutMap calls this function again, and the other list is filled then.
        if (m_desktop) {
            p.panelTitle->setText(DesignContext::instance().copy(QStringLiteral("All projects")));
            p.panelSubtitle->setText(subtitle(shown));
            p.panelSort->setLabel(sortText);
            p.panelList->setVisible(!empty);
            p.panelEmpty->setVisible(empty);
            setListRows(p.panelList, shown);
        } else {
            p.sheetTitle->setText(QString::number(shown->size()) + QLatin1Char(' ') + projectsWord);
            p.sheetCoverage->setText(coverageLabel(state.onMapCount(shown), static_cast<int>(shown->size()), arabic()));
            // On a compact phone the coverage line gives way to the title and the round button.
            p.sheetCoverage->setVisible(!compactPhone());
            p.sheetAttribution->setText(state.attribution());
            p.sheetList->setVisible(true);  // the header stays above the empty view
            p.sheetEmpty->setVisible(empty);
            setListRows(p.sheetList, shown);
        }
        return;
    }
    const bool saved = mode == MapsV3ViewMode::saved;
    // Saved projects are shown as the state returns them; the filtered ones are put through the
    // chosen order here.
    const MapsV3ProjectList projects = saved ? state.savedProjects() : state.ordered(state.shownProjects());
    p.resultsTitle->setText(DesignContext::instance().copy(saved ? QStringLiteral("Saved projects") : QStringLiteral("All projects")));
    p.resultsSubtitle->setText(subtitle(projects));
    p.resultsSort->setLabel(sortText);
    // The saved view follows the width: cards in columns from 700 px on, a plain list below. The
    // list and grid views keep their form at any width.
    const bool grid = mode == MapsV3ViewMode::grid || (saved && width() >= 700);
    // The column setup is touched just when the form changes, not at each redraw.
    if (grid != p.resultsList->hasColumns()) {
        // The grid: a column a full 330 px, 12 between the tiles both ways.
        if (grid) {
            // A width of 1000 gives 3 columns and 700 gives 2. Below 330 the division gives 0,
            // which the lower limit turns into one column.
            p.resultsList->setColumns([](int available) { return std::max(1, available / 330); });
            p.resultsList->setCardGap(12);
        } else {
            p.resultsList->setColumns({});
            p.resultsList->setCardGap(VirtualCardDelegate::kGap);
        }
    }
    p.resultsList->setVisible(true);  // the header stays above the empty view
    p.resultsEmpty->setVisible(projects->empty());
    // Tiles in the grid use the full card and rows in the list the compact one. setListRows takes
    // a change of this flag as a new form and makes the cards again.
    setListRows(p.resultsList, projects, !grid);
}

// Turns the clusters of the resting camera into markers: settle the overlays, measure them, let
// MapsV3MarkerLayout decide what is drawn, then build a marker per drawn cluster and add the
// stations. The map receives the new set in one call.
void MapsV3Page::rebuildMarkers() {
    MapsV3PageState& state = *m_state;
    if (!state.promotedCounted()) {
        state.countPromoted();  // laid out once the promoted members are counted
        return;
    }
    const bool isArabic = arabic();
    std::vector<MapMarker> markers;
    // Cleared after the early return above, so markers still on the map keep their clusters, and
    // their taps work, while the promoted members are being counted.
    m_clusterByKey.clear();
    const auto& byId = state.clusters().projectsById();
    const std::vector<MapsV3Cluster>& clusters = state.clusters().clusters();
    // The overlays first take their places (the promotion session may have brought or dropped
    // shortcuts): the markers are laid out around them.
    {
        // layoutMap ends by calling rebuildMarkers when the overlays have moved. The flag stops
        // that here, where it would call this function from within itself.
        const QScopedValueRollback relaying(m_layingMarkers, true);
        redrawControls();
        layoutMap();
    }
    // Measured after the layout above and kept: layoutMap compares later measurements with this
    // one to see whether the markers have to be laid out again.
    m_markerCovers = markerCovers();
    std::vector<MapsV3MarkerPlacement> placements;
    placements.reserve(clusters.size());
    for (const MapsV3Cluster& cluster : clusters) {
        const std::optional<QPointF> centre = m_map->camera().toScreen(cluster.point);
        // A point that cannot be projected is put far outside the view instead of being skipped,
        // because clusters, placements and layout share one index.
        placements.push_back({centre.value_or(QPointF(-1e6, -1e6)), static_cast<int>(cluster.ids.size()),
                              state.promotedCount(cluster)});
    }
    // Folding is on below the deepest zoom. At kMaxZoom itself the comparison is false and
    // overlapping markers are drawn one over another.
    const MapsV3MarkerLayout layout(placements, m_markerCovers,
                                    m_map->camera().position().zoom < maps_v3_map::kMaxZoom);
    for (std::size_t index = 0; index < clusters.size(); ++index) {
        if (!layout.drawn(index)) {
            continue;
        }
        // A marker drawn over others stands for their projects too: their ids join its own.
        MapsV3Cluster cluster = clusters[index];
        // A cluster of 3 drawn over clusters of 1 and 2 ends with 6 ids and the label 6. Key and
        // point stay those of the cluster on top, so the marker keeps its id and place.
        for (const std::size_t folded : layout.members(index)) {
            if (folded != index) {
                cluster.ids += clusters[folded].ids;
            }
        }
        std::optional<MapsV3Project> project;
        // Tested after the folding: a lone project that took in another marker has two ids by now
        // and is shown as a group, without a project.
        if (cluster.ids.size() == 1) {
            // An id the cluster data does not know leaves the project empty; the marker is still
            // made and says that the price is not recorded.
            if (const auto found = byId.find(cluster.ids.front()); found != byId.end()) {
                project = *found->second;
            }
        }
        // The promoted count comes from the layout, so a marker turns gold when just a marker
        // folded into it holds a promoted project.
        MapMarker marker = maps_v3_markers::clusterMarker(cluster, project, layout.promotedCount(index), isArabic);
        if (cluster.ids.size() == 1 && !layout.priceTag(index)) {
            const bool promoted = layout.promotedCount(index) > 0;
            // An empty label makes markerSize return the shorter box and paintProject leave out
            // the pill. The anchor has to change with it, since half the height is a different
            // spot in the shorter box.
            marker.label.clear();
            marker.anchor = QPointF(0.5, maps_v3_map::taglessAnchor(promoted));
        }
        // Stores the cluster with the joined ids, so onMarkerPressed sees a group where the map
        // shows one, even if the cluster alone had a single project.
        m_clusterByKey.insert(marker.id, cluster);
        markers.push_back(std::move(marker));
    }
    if (state.transitVisible()) {
        const std::vector<TransitStation>& stations = state.transitStations();
        for (const MapsV3Cluster& cluster : state.clusters().transitClusters()) {
            // A station cluster's id is the station's index in the list, written as text. A bubble
            // of several gets -1 and so neither name nor planned colour.
            const int index = cluster.ids.size() == 1 ? cluster.ids.front().toInt() : -1;
            // The range is checked because clusters and stations are read separately from the
            // state; an index outside the list gives a station without a name.
            const bool known = index >= 0 && index < static_cast<int>(stations.size());
            MapMarker marker = maps_v3_markers::transitMarker(
                cluster, known ? stations[static_cast<std::size_t>(index)].name : QString(),
                known && stations[static_cast<std::size_t>(index)].planned);
            m_clusterByKey.insert(marker.id, cluster);
            markers.push_back(std::move(marker));
        }
    }
    // Comes before the markers are moved into the map, after which the vector here no longer holds
    // them.
    requestLogos(markers);
    m_map->setMarkers(std::move(markers));
}

void MapsV3Page::requestLogos(const std::vector<MapMarker>& markers) {
    for (const MapMarker& marker : markers) {
        // Skips markers without a logo, addresses already asked for and pictures that do not come
        // from the network. An address is entered once and stays, so rebuilding the markers at
        // each camera rest does not repeat the request, even after a failed load.
        if (marker.image.isEmpty() || m_logoRequests.contains(marker.image) ||
            cached_image::sourceOf(marker.image) != cached_image::Source::network) {
            continue;
        }
        m_logoRequests.insert(marker.image);
        // A logo already in memory is found by paintProject itself, so no request and no extra
        // repaint is needed.
        if (!cached_image::memoryImage(marker.image, maps_v3_markers::kLogoDecodeWidth).isNull()) {
            continue;
        }
        // The width has to be the one paintProject asks for, since both read the shared loader
        // with the same address and width.
        cached_image::loadNetworkImage(marker.image, maps_v3_markers::kLogoDecodeWidth, this, [this](const QImage& logo) {
            if (!logo.isNull() && !m_logosDue) {
                // Logos arriving together paint the markers once, after the current work.
                m_logosDue = true;
                QTimer::singleShot(0, this, [this] {
                    m_logosDue = false;
                    // Setting a new look has the markers painted again while the marker set and
                    // its layout stay untouched. By now paintProject finds the logos in memory.
                    m_map->setMarkerLook(std::make_shared<MapsV3MarkerLook>(arabic()));
                });
            }
        });
    }
}

std::vector<QRectF> MapsV3Page::markerCovers() const {
    // The round controls, the promotion shortcuts, the header and the phone sheet lie over the map: no
    // marker is drawn under them.
    std::vector<QRectF> covers;
    const Parts& p = *m_parts;
    // The fade and the empty-result card are left out: the fade lets the markers show through, and
    // the card appears just when no project matches.
    for (QWidget* overlay : std::initializer_list<QWidget*>{p.fit, p.recenter, p.radius, p.transit, p.shortcuts, p.style,
                                                           p.zoomIn, p.zoomOut, p.refresh, p.overlayTop, p.sheet}) {
        if (overlay != nullptr && overlay->isVisible()) {
            // The overlays sit in different parents, so each corner goes through screen
            // coordinates into the map's own, the ones in which toScreen gives the marker centres.
            covers.emplace_back(m_map->mapFromGlobal(overlay->mapToGlobal(QPoint())), overlay->size());
        }
    }
    return covers;
}

// The box in which a marker's ink is drawn, or none for an index outside the markers, a station,
// or a point that is not on the screen.
std::optional<QRectF> MapsV3Page::inkBox(int index) const {
    const std::vector<MapMarker>& markers = m_map->markers();
    if (index < 0 || static_cast<std::size_t>(index) >= markers.size()) {
        return std::nullopt;
    }
    const MapMarker& marker = markers[static_cast<std::size_t>(index)];
    if (marker.passThrough || marker.id.startsWith(QLatin1String("transit-"))) {
        return std::nullopt;
    }
    const std::optional<QPointF> point = m_map->camera().toScreen(marker.position);
    if (!point) {
        return std::nullopt;
    }
    // Measured with the look's own markerSize, so the ink covers what was painted, with or without
    // the price pill.
    const QSizeF size = MapsV3MarkerLook(arabic()).markerSize(marker);
    // At the point (200, 300), a marker of 112 x 82 anchored at its middle gives a box from (144,
    // 259).
    return QRectF(point->x() - marker.anchor.x() * size.width(), point->y() - marker.anchor.y() * size.height(),
                  size.width(), size.height());
}

// Follows the pointer for the ink alone and returns nothing: whether a press becomes a tap or a
// drag is left to the map. m_inkPress holds the point of a press that started on a marker, and is
// empty otherwise.
void MapsV3Page::watchMapPointer(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) {
                return;
            }
            // Cleared before the hit test, so a press beside the markers does not inherit the
            // point of an earlier one.
            m_inkPress.reset();
            const MapView::Hit hit = m_map->hitTest(mouse->position());
            if (hit.kind != MapView::Hit::Kind::Marker) {
                return;
            }
            if (const std::optional<QRectF> box = inkBox(hit.index)) {
                const MapMarker& marker = m_map->markers()[static_cast<std::size_t>(hit.index)];
                m_ink->press(marker.id, marker.position, *box, mouse->position());
                m_inkPress = mouse->position();
            }
            return;
        }
        case QEvent::MouseMove:
            // A press that becomes a drag of the map is no tap: its ink fades.
            if (m_inkPress &&
                QLineF(*m_inkPress, static_cast<QMouseEvent*>(event)->position()).length() >= MapsV3MarkerInk::kDragPixels) {
                // Forgetting the press makes the fade start once, at the first move beyond the
                // limit, and not at each move that follows.
                m_inkPress.reset();
                m_ink->release();
            }
            return;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_inkPress.reset();
                // Runs after a drag as well, when the ink was already released, and after a press
                // that touched no marker.
                m_ink->release();
            }
            return;
        default:
            return;
    }
}

void MapsV3Page::onMarkerPressed(const QString& id) {
    const auto found = m_clusterByKey.constFind(id);
    // The markers may have been rebuilt between the press and this signal; an id that is gone is
    // ignored.
    if (found == m_clusterByKey.cend()) {
        return;
    }
    // A tap from the keyboard shows the ink from the marker's centre (a pointer's press shows it already).
    const std::vector<MapMarker>& markers = m_map->markers();
    for (std::size_t index = 0; index < markers.size(); ++index) {
        if (markers[index].id == id) {
            if (const std::optional<QRectF> box = inkBox(static_cast<int>(index))) {
                m_ink->tap(id, markers[index].position, *box);
            }
            break;
        }
    }
    // Copied, not referenced: opening a project or moving the camera may lead to rebuildMarkers,
    // which clears the table this entry lives in.
    const MapsV3Cluster cluster = found.value();
    const bool station = id.startsWith(QLatin1String("transit-"));
    // A single project opens its page. If its id is not known any more, the tap falls through to
    // the zoom below instead of doing nothing.
    if (!station && cluster.ids.size() == 1) {
        const auto& byId = m_state->clusters().projectsById();
        if (const auto project = byId.find(cluster.ids.front()); project != byId.end()) {
            openProject(*project->second);
            return;
        }
    }
    // A lone station has nothing to open and nothing to unfold, so its tap ends here. A bubble of
    // stations zooms like a group of projects.
    if (station && cluster.ids.size() == 1) {
        return;
    }
    m_map->animateTo(CameraPosition{cluster.point, groupTapZoom(m_map->camera().position().zoom), 0});
}

void MapsV3Page::openProject(const MapsV3Project& project) {
    MapsV3CatalogController& controller = m_state->controller();
    // The project page gets the catalogue and the selection store of this page, so saving or
    // collecting brochures there acts on the same store. If no page could be opened, a short
    // message says so.
    if (!maps_v3_openers::openMapsV3ProjectPage(this, controller.repository().apiPointer(), controller.projects(), project,
                                                &m_state->selection())) {
        page_toast::showUnavailable(QStringLiteral("Project details"));
    }
}

void MapsV3Page::openSortMenu(QWidget* anchor) {
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to live on the heap after this function ends and
    // delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTip(DesignContext::instance().copy(QStringLiteral("Sort projects")));
    // Each order on a row 48 high.
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 16px;}"));
    // An action group lets just one of its actions be checked, which gives the menu its single
    // mark.
    auto* group = new QActionGroup(menu);
    for (MapsV3Sort sort : {MapsV3Sort::recommended, MapsV3Sort::priceLow, MapsV3Sort::priceHigh, MapsV3Sort::handover,
                            MapsV3Sort::name}) {
        QAction* action = menu->addAction(DesignContext::instance().copy(maps_v3_sort::label(sort)));
        action->setCheckable(true);
        action->setChecked(sort == m_state->sort());
        group->addAction(action);
        // The order is captured by value; the loop's variable is gone when the action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, sort] { m_state->setSort(sort); });
    }
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

void MapsV3Page::openStyleMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("v3-map-style-menu"));
    // Items 48 high, the current style marked.
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 16px;}"));
    auto* group = new QActionGroup(menu);
    for (MapsV3Style style : {MapsV3Style::Street, MapsV3Style::Dark, MapsV3Style::Satellite}) {
        QAction* action = menu->addAction(DesignContext::instance().copy(styleLabel(style)));
        action->setCheckable(true);
        action->setChecked(style == m_state->style());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, style] {
            m_state->setStyle(style);
            // If the state's change has already led to a redraw, the new template is in place and
            // this call changes nothing; otherwise it brings the new tiles at once.
            applyStyle();
        });
    }
    menu->popup(m_parts->style->mapToGlobal(QPoint(0, m_parts->style->height())));
}

// Places the map, panel, sheet and overlays by hand for the present size. It runs on resize, at
// each step of a motion and during a sheet drag, so it reads the state and the motions afresh and
// ends by checking whether the markers still fit around the overlays.
void MapsV3Page::layoutMap() {
    Parts& p = *m_parts;
    const QSize area = p.mapPage->size();
    const bool wasDesktop = m_desktop;
    // Before the first layout the map page has no width yet; the page's own width then decides, so
    // that a wide window does not start in the phone form.
    m_desktop = area.width() >= kDesktopWidth || (area.width() == 0 && width() >= kDesktopWidth);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int mapWidth = area.width();
    if (m_desktop) {
        const int panel = static_cast<int>(panelShownWidth(m_state->panelWidth(), area.width()));
        // In a width of 1400 with a panel of 420 the map gets 974, the divider stands at 974 and
        // the panel begins at 980. Right to left, the panel begins at 0, the divider at 420 and
        // the map at 426.
        mapWidth = std::max(0, area.width() - panel - 6);
        p.mapArea->setGeometry(rtl ? panel + 6 : 0, 0, mapWidth, area.height());
        p.divider->setGeometry(rtl ? panel : mapWidth, 0, 6, area.height());
        p.panel->setGeometry(rtl ? 0 : mapWidth + 6, 0, panel, area.height());
    } else {
        p.mapArea->setGeometry(0, 0, area.width(), area.height());
    }
    p.divider->setVisible(m_desktop);
    p.panel->setVisible(m_desktop);
    m_map->setGeometry(0, 0, p.mapArea->width(), p.mapArea->height());
    const int inset = static_cast<int>(m_state->inputs().bottomInset);
    // The sheet: its fraction snaps to the nearest snap point of the current area.
    const SheetSizes sizes = sheetSizes(area.height(), inset, compactPhone());
    // Crossing the desktop width puts the sheet back to its first snap point; a height chosen in
    // the other form does not carry over.
    if (wasDesktop != m_desktop) {
        m_sheetSnap = 0;
    }
    if (!m_sheetDragStart) {
        // The index is limited because a new size may offer fewer snap points than before. The
        // list needs at least one entry. During a drag the fraction is left to the pointer.
        m_sheetFraction = sizes.snaps[std::min(m_sheetSnap, sizes.snaps.size() - 1)];
    }
    const int available = std::max(1, area.height() - inset);
    // With an area 734 high and an inset of 34, 700 are available; a fraction of 0.4 makes the
    // sheet 280 high with its top at 420.
    const int sheetHeight = static_cast<int>(std::round(available * m_sheetFraction));
    // The sheet stays while the tray holds projects, since its header carries the brochure
    // shortcut; the other chrome hides all the same.
    const bool sheetAway = m_state->chromeHidden() && m_state->selection().brochureCount() == 0;
    const bool chromeAway = m_state->chromeHidden();
    {
        // Starting or stopping a motion can report a value at once. The flag keeps that report
        // from laying out again, and the values are read right after this block.
        const QScopedValueRollback laying(m_laying, true);
        follow(m_slide, sheetAway ? 0.0 : 1.0);
        follow(m_fade, chromeAway ? 0.0 : 1.0);
        // The header's box collapses over the map alone; elsewhere it keeps its full height even
        // with the chrome marked as hidden.
        follow(m_collapse, chromeAway && mapShowsContentAlone() ? 0.0 : 1.0);
    }
    // The sheet slides out of view downwards and ignores input on its way.
    p.sheet->setVisible(!m_desktop && m_slide.value > 0);
    p.sheet->setAttribute(Qt::WA_TransparentForMouseEvents, sheetAway);
    // For the sheet of 280 above an inset of 34 the full way is 314: half out its top is at 420 +
    // 157 = 577, and at the end at 734, the area's lower edge.
    const int slid = static_cast<int>(std::round((1.0 - m_slide.value) * (sheetHeight + inset)));
    p.sheet->setGeometry(0, available - sheetHeight + slid, p.mapArea->width(), sheetHeight);

    // The height kept for the header shrinks with the collapse, and the control columns start
    // below it, so they glide up together. With the header hidden the columns start at the top.
    const int top = p.overlayTop->isVisible() && p.header->isVisible()
                        ? static_cast<int>(std::round(p.overlayTop->sizeHint().height() * m_collapse.value))
                        : 0;
    p.fade->setGeometry(0, 0, p.mapArea->width(), 230);
    p.fade->setOpacity(m_fade.value);
    p.fade->setVisible(m_fade.value > 0);
    fadeOptional(p.radius, m_fade.value, true);
    fadeOptional(p.transit, m_fade.value, true);
    fadeOptional(p.shortcuts, m_fade.value, !m_state->promotions().index().shortcuts().isEmpty());
    // The header's box at the start side of the map.
    const int overlayWidth = std::min(p.mapArea->width(), 784);
    // The limit of 784 is the header's 760 and the 12 px margins at both sides.
    p.overlayTop->setGeometry(rtl ? p.mapArea->width() - overlayWidth : 0, 0, overlayWidth, top);
    const int columnsTop = top + 12;
    // On a phone the columns end 12 px above the sheet's resting place. The slide is left out on
    // purpose of this sum, so the controls do not stretch while the sheet moves.
    const int bottom = m_desktop ? p.mapArea->height() - 12 : available - sheetHeight - 12;
    const int columnHeight = std::max(0, bottom - columnsTop);
    const double buttonSize = maps_v3_map::controlButtonSize(p.mapArea->width());
    // Sizes are set before the columns' hints are read below, because the columns get their width
    // from the buttons in them.
    for (ZeltoOverlayCircleButton* button : {p.fit, p.recenter, p.radius, p.transit, p.style, p.zoomIn, p.zoomOut, p.refresh}) {
        button->setButtonSize(buttonSize);
    }
    const int startWidth = std::max(p.startColumn->sizeHint().width(), 60);
    const int endWidth = std::max(p.endColumn->sizeHint().width(), 60);
    p.startColumn->setGeometry(rtl ? p.mapArea->width() - 12 - startWidth : 12, columnsTop, startWidth, columnHeight);
    p.endColumn->setGeometry(rtl ? 12 : p.mapArea->width() - 12 - endWidth, columnsTop, endWidth, columnHeight);
    const QSize card = p.emptyCard->sizeHint();
    p.emptyCard->setGeometry((p.mapArea->width() - card.width()) / 2, (p.mapArea->height() - card.height()) / 2,
                             card.width(), card.height());
    // The order of these calls is the stacking, from the fade at the bottom to the sheet on top.
    // The map is not raised and stays under them.
    p.fade->raise();
    p.overlayTop->raise();
    p.startColumn->raise();
    p.endColumn->raise();
    p.emptyCard->raise();
    p.sheet->raise();
    if (wasDesktop != m_desktop) {
        // The list that has just come into view was not filled while the other form was shown, so
        // it gets its rows now.
        redrawLists();
    }
    // Overlays that came, went or moved (the chrome back after a move, a resize, the sheet at a new snap
    // point) lay the markers out anew once they have settled.
    const auto moving = [](const Motion& motion) { return motion.animation->state() == QAbstractAnimation::Running; };
    const bool settling = moving(m_fade) || moving(m_collapse) || moving(m_slide);
    // Rebuilds when the overlays no longer lie where the markers were laid out around them. The
    // other tests keep it from running inside rebuildMarkers, at each step of a motion or during a
    // drag. rebuildMarkers stores the new covers, so the next pass finds them equal and the two do
    // not call each other without end.
    if (!m_layingMarkers && !settling && !m_sheetDragStart && markerCovers() != m_markerCovers) {
        if (m_state->cameraMoving()) {
            m_state->redrawAtRest();  // the chrome hid under a moving camera: laid out where it rests
        } else {
            rebuildMarkers();
        }
    }
}

void MapsV3Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The header goes first: its control size and its form depend on the new width, and layoutMap
    // reads the height that results.
    redrawHeader();
    layoutMap();
}

void MapsV3Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_state->promotions().setActive(true);
    // Child widgets count as visible once the page is shown, so this is the first pass in which
    // markerCovers sees the overlays and the markers can make room for them.
    layoutMap();
}

void MapsV3Page::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hiding ends what showEvent began, so the promotion session is active while the page is on
    // show and not behind another one.
    m_state->promotions().setActive(false);
}

// Handles the pointer for three widgets: the map, whose events are watched and passed on, and the
// divider and sheet handle, whose presses, drags and releases are used up here by returning true.
bool MapsV3Page::eventFilter(QObject* watched, QEvent* event) {
    Parts& p = *m_parts;
    // The null tests matter while the page is being destroyed: the destructor clears both pointers
    // before it deletes the widgets, and their last events still come through here.
    if (watched == m_map && m_map != nullptr && m_ink != nullptr) {
        watchMapPointer(event);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == p.divider) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_panelDragX = static_cast<QMouseEvent*>(event)->globalPosition().x();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_panelDragX) {
            const double x = static_cast<QMouseEvent*>(event)->globalPosition().x();
            // Right to left, the panel lies on the left, so the sign is turned: 20 px to the right
            // count as +20 or -20, and the state needs to know nothing of the direction.
            const double dx = (x - *m_panelDragX) * (layoutDirection() == Qt::RightToLeft ? -1 : 1);
            // The start moves along with the pointer, so dragPanel gets the step since the last
            // event and not the whole way.
            m_panelDragX = x;
            m_state->dragPanel(dx);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            m_panelDragX.reset();
            return true;
        }
    }
    if (watched == p.sheetHandle) {
        const int available = std::max(1, p.mapPage->height() - static_cast<int>(m_state->inputs().bottomInset));
        if (event->type() == QEvent::MouseButtonPress) {
            m_sheetDragStart = static_cast<QMouseEvent*>(event)->globalPosition().y();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_sheetDragStart) {
            const double y = static_cast<QMouseEvent*>(event)->globalPosition().y();
            const SheetSizes sizes = sheetSizes(p.mapPage->height(), m_state->inputs().bottomInset, compactPhone());
            // Dragging up makes the sheet taller: 70 px up with 700 available adds 0.1, from 0.4
            // to 0.5. The fraction is held between the smallest and largest size even between snap
            // points.
            m_sheetFraction = std::clamp(m_sheetFraction - (y - *m_sheetDragStart) / available, sizes.minimum, sizes.maximum);
            m_sheetDragStart = y;
            layoutMap();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // Cleared before the layout below, which takes the height from the snap point and may
            // rebuild the markers just when no drag is running.
            m_sheetDragStart.reset();
            const SheetSizes sizes = sheetSizes(p.mapPage->height(), m_state->inputs().bottomInset, compactPhone());
            m_sheetSnap = 0;
            for (std::size_t i = 1; i < sizes.snaps.size(); ++i) {
                // Finds the nearest snap point: with 0.2, 0.5 and 0.9, a sheet let go at 0.4 takes
                // 0.5. On a tie the earlier one stays, because the comparison is strict.
                if (std::abs(sizes.snaps[i] - m_sheetFraction) < std::abs(sizes.snaps[m_sheetSnap] - m_sheetFraction)) {
                    m_sheetSnap = i;
                }
            }
            layoutMap();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
