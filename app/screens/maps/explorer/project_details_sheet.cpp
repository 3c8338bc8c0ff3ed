// The project details sheet's frame: header, banner, tab bar, pages and bottom actions.
#include "screens/maps/explorer/project_details_sheet.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "locale/launchers.h"
#include "networks/projects/project_api_service.h"
#include "screens/maps/explorer/details_tab_views.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/filters/filter_controls.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace project_details {
namespace {

// Runs the project details sheet. The constructor lays out the drag handle, a collapsing top part,
// the tab bar, the page stack and the two buttons, draws what the project already holds and starts
// two loads. Each load ends by feeding `m_state` and calling `redraw`, which builds the chips, the
// banner and the pages anew. Two values steer the geometry: `m_share`, changed by dragging, sets
// the sheet's height, and `m_scrolled`, the current page's scroll offset, decides how much of the
// top part `placeTop` shows.
const QStringList& tabNames() {
    // The position is the link to the page: entry 4, "Units", goes with the fifth function in the
    // list that `redraw` runs through, `unitsTab`. Change both lists together.
    static const QStringList names{QStringLiteral("Overview"), QStringLiteral("Pricing"),   QStringLiteral("Location"),
                                   QStringLiteral("Developer"), QStringLiteral("Units"),     QStringLiteral("Amenities"),
                                   QStringLiteral("Media"),    QStringLiteral("Timeline")};
    return names;
}

// Limits of the sheet's share of the window height during a drag. The lower one lies below the
// lowest stop of `snappedShare`, so the sheet can be pulled down to 0.45 but goes back to 0.55 on
// release.
constexpr double kShareMin = 0.45;
constexpr double kShareMax = 0.96;

// A widget without a parent is its own window. Its own height would then be taken for the
// window's, so that case and null both fall back to 800.
int windowHeightOf(const QWidget* widget) {
    const QWidget* window = widget != nullptr ? widget->window() : nullptr;
    return window != nullptr && window != widget ? window->height() : 800;
}

// The banner: the first image cropped to fill, a centred indicator while it loads, the apartment on a
// faint surface when there is none or it cannot be had.
class DetailsBanner final : public QWidget {
public:
    // No image is created here because the size is not known yet; the first resize does that.
    // Until then the fallback shows only for a blank address. It fills the layout, while the
    // indicator and the image are placed by hand over it.
    DetailsBanner(const QString& address, QWidget* parent) : QWidget(parent), m_address(address) {
        setObjectName(QStringLiteral("details_banner"));
        auto* stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        m_fallback = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, this);
        m_fallback->setObjectName(QStringLiteral("details_banner_fallback"));
        m_fallback->setRadius(16);
        auto* centre = new QVBoxLayout(m_fallback);
        centre->addWidget(maps::filter_kit::icon(QStringLiteral("apartment"), m_fallback, 48), 0, Qt::AlignCenter);
        stack->addWidget(m_fallback);
        m_indicator = new ZeltoActivityIndicator(std::nullopt, this);
        m_indicator->setObjectName(QStringLiteral("details_banner_loading"));
        m_indicator->hide();
        m_fallback->setVisible(m_address.trimmed().isEmpty());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Nothing is to be loaded for a blank address, for an empty size or when the image already
        // has this size; the indicator is still centred anew, since the banner may have changed
        // around it.
        if (m_address.trimmed().isEmpty() || size().isEmpty() || (m_image != nullptr && m_image->size() == size())) {
            placeIndicator();
            return;
        }
        // The cache decodes at the shown width, so a new size asks for the image again.
        delete m_image;
        CachedImageWidget::Options options;
        options.height = height();
        options.width = width();
        options.fit = ImageFit::cover;
        options.radius = 16;
        m_image = new CachedImageWidget(m_address, options, this);
        m_image->setObjectName(QStringLiteral("details_banner_image"));
        m_image->move(0, 0);
        // `follow` is also called directly below, because a state the image reached before this
        // connection was made sends no signal here.
        connect(m_image, &CachedImageWidget::stateChanged, this, [this](CachedImageWidget::State) { follow(); });
        m_image->show();
        follow();
    }

private:
    // Brings fallback, image and indicator in line with the image's state. A missing image counts
    // as failed, and `empty` is treated like `failed`: fallback shown, image hidden. While
    // loading, the image stays visible with the indicator over it.
    void follow() {
        const CachedImageWidget::State state = m_image != nullptr ? m_image->state() : CachedImageWidget::State::failed;
        const bool failed = state == CachedImageWidget::State::failed || state == CachedImageWidget::State::empty;
        m_fallback->setVisible(failed);
        if (m_image != nullptr) {
            m_image->setVisible(!failed);
        }
        m_indicator->setVisible(state == CachedImageWidget::State::loading);
        placeIndicator();
        // The image is created after the indicator and would otherwise be stacked above it.
        m_indicator->raise();
    }
    // Centres the indicator, with 24 by 24 standing in for an invalid size hint. In a banner of
    // 400 by 170 a 24 by 24 indicator lands at (188, 73).
    void placeIndicator() {
        const QSize hint = m_indicator->sizeHint().isValid() ? m_indicator->sizeHint() : QSize(24, 24);
        m_indicator->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
    }
    QString m_address;
    ZeltoSurface* m_fallback;
    ZeltoActivityIndicator* m_indicator;
    CachedImageWidget* m_image = nullptr;
};

}  // namespace

QColor statusColour(StatusTone tone) {
    switch (tone) {
        case StatusTone::Green: return QColor(0xFF4CAF50);
        case StatusTone::Orange: return QColor(0xFFFF9800);
        case StatusTone::Red: return QColor(0xFFF44336);
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration. With no `default`, compilers can warn when a new tone is left out.
        case StatusTone::BlueGrey: break;
    }
    return QColor(0xFF607D8B);
}

DetailsStatusChip::DetailsStatusChip(const QString& text, StatusTone tone, QWidget* parent)
    : QWidget(parent), m_text(text), m_tone(tone) {
    setAccessibleName(text);
    accessibility::setRole(this, QAccessible::StaticText);
    // With both directions fixed the layout gives the chip exactly its `sizeHint`.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Measures with the same font that `paintEvent` draws with; change one and the other must follow,
// or the text no longer fits. The additions are 10 pixels on either side and 4 above and below: a
// text 60 wide in a font 15 high gives 80 by 23.
QSize DetailsStatusChip::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelMedium.withSize(12).withWeight(800)));
    return {metrics.horizontalAdvance(m_text) + 20, metrics.height() + 8};
}

void DetailsStatusChip::paintEvent(QPaintEvent*) {
    // Palette and font are looked up at each paint, so a changed theme needs nothing but a
    // repaint.
    const KivoPalette& palette = design::palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = statusColour(m_tone);
    QColor fill = colour;
    fill.setAlphaF(0.12);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height makes the ends fully round, whatever the text's length.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The status colour, kept readable on its own tint over the sheet's surfaces.
    const QColor ink = text_contrast::atLeast(colour, {text_contrast::over(fill, palette.surfaceElevated),
                                                       text_contrast::over(fill, palette.surface)}, text_contrast::kNormalText);
    painter.setPen(ink);
    painter.setFont(design::font(design::theme().text.labelMedium.withSize(12).withWeight(800)));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

// `onDrag` receives the movement since the last mouse event, not since the press; `done` is true
// once, on release.
DetailsDragHandle::DetailsDragHandle(std::function<void(double dy, bool done)> onDrag, QWidget* parent)
    : QWidget(parent), m_onDrag(std::move(onDrag)) {
    setObjectName(QStringLiteral("details_drag_handle"));
    setFixedHeight(16);
    setCursor(Qt::SizeVerCursor);
}

void DetailsDragHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor faint = design::palette().divider;
    // Makes the divider colour slightly fainter than the theme has it: an alpha of 0.5 becomes
    // 0.45.
    faint.setAlphaF(std::min(1.0, faint.alphaF() * 0.9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    const QRectF pill(width() / 2.0 - 22, height() / 2.0 - 2.5, 44, 5);
    painter.drawRoundedRect(pill, 2.5, 2.5);
}

void DetailsDragHandle::mousePressEvent(QMouseEvent* event) {
    // Global coordinates are needed because the handle moves with the sheet while it is dragged; a
    // position relative to the handle would mix the sheet's own movement into the next step.
    m_lastY = event->globalPosition().y();
    event->accept();
}

void DetailsDragHandle::mouseMoveEvent(QMouseEvent* event) {
    // A move without a press before it finds `m_lastY` empty and is ignored.
    if (m_lastY && m_onDrag) {
        m_onDrag(event->globalPosition().y() - *m_lastY, false);
        // The reference point advances with each step, so steps add up without being counted
        // twice: a press at 500 followed by moves to 490 and 470 reports -10 and then -20.
        m_lastY = event->globalPosition().y();
    }
    event->accept();
}

void DetailsDragHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (m_lastY && m_onDrag) {
        // The last step may well be 0, but it has to be sent: its `done` flag is what makes the
        // sheet snap to a stop.
        m_onDrag(event->globalPosition().y() - *m_lastY, true);
    }
    // Ends the drag, so that later moves are ignored until the next press.
    m_lastY.reset();
    event->accept();
}

// Picks the stop nearest to the share: 0.7 is 0.15 from 0.55 but 0.1 from 0.8, so it gives 0.8.
// The comparison is strict, so at equal distances the lower stop, tried first, is kept.
double ProjectDetailsSheet::snappedShare(double share) {
    double best = 0.55;
    for (const double stop : {0.55, 0.8, 0.96}) {
        if (std::abs(stop - share) < std::abs(best - share)) {
            best = stop;
        }
    }
    return best;
}

// A positive `dy` points downwards and makes the sheet smaller. In a window 800 high, dragging up
// by 80 takes the share from 0.55 to 0.65; released there, it goes back to 0.55, which is nearer
// than 0.8.
void ProjectDetailsSheet::dragBy(double dy, bool done) {
    const double windowHeight = windowHeightOf(this);
    m_share = std::clamp(m_share - dy / windowHeight, kShareMin, kShareMax);
    if (done) {
        m_share = snappedShare(m_share);
    }
    applyShare();
}

void ProjectDetailsSheet::applyShare() {
    const int wanted = static_cast<int>(std::round(windowHeightOf(this) * m_share));
    // `setFixedHeight` sets both limits, so both are compared; a height that is already in force
    // causes no new layout.
    if (minimumHeight() != wanted || maximumHeight() != wanted) {
        setFixedHeight(wanted);
    }
}

void ProjectDetailsSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The banner's height depends on the sheet's height as well as on its width, so a new sheet
    // size means placing the top part again.
    placeTop();
}

bool ProjectDetailsSheet::eventFilter(QObject* watched, QEvent* event) {
    // The base class's answer is returned unchanged; this filter only listens and does not hold
    // back the events of the widgets it watches.
    const bool result = QWidget::eventFilter(watched, event);
    // Placed at once on a resize, and again once the event loop has polished what it holds (a pill
    // measures its text when first shown).
    if (watched == m_top && event->type() == QEvent::Resize) {
        placeTop();
    }
    // A resize of the outer part and a layout request of the inner one, such as after new chips,
    // both lead to a second placement.
    if ((watched == m_top && event->type() == QEvent::Resize) ||
        (watched == m_topInner && event->type() == QEvent::LayoutRequest)) {
        // Queued, so it runs after the current event has been dealt with; the guarded pointer
        // covers a sheet that is gone by then.
        QMetaObject::invokeMethod(this, [self = QPointer<ProjectDetailsSheet>(this)] {
            if (self) {
                self->placeTop();
            }
        }, Qt::QueuedConnection);
    }
    return result;
}

// The height left of the top part after scrolling: from its full height down to 0.
int ProjectDetailsSheet::topShown() const {
    return m_top->height();
}

// Sizes the banner, then the visible part of header and banner. With the top part 868 wide and the
// sheet 440 high, 7/16 of the width is 379.75 and 24 % of the height is 105.6, so the banner
// becomes 106 high. It is called on resize, scroll, page change and layout changes, and sets fixed
// heights only when they differ, so that repeated calls come to rest.
void ProjectDetailsSheet::placeTop() {
    // The cover is 16 : 7 of the sheet's width, at most a quarter of the sheet's height so that the tab
    // pages keep their room.
    const int bannerHeight = static_cast<int>(std::round(std::min(m_top->width() * 7.0 / 16.0, height() * 0.24)));
    // Before the first layout the width can be 0, which would give a banner of height 0; the
    // banner then keeps the height it has.
    if (m_banner->height() != bannerHeight && bannerHeight > 0) {
        m_banner->setFixedHeight(bannerHeight);
    }
    // The header and the cover keep their full height inside and slide up as the page scrolls.
    m_topInner->layout()->activate();
    // Read after the layout has been activated, so that the hint takes in the banner height just
    // set.
    const int natural = m_topInner->layout()->sizeHint().height();
    // With a natural height of 200 and a page scrolled by 50, 150 remain; from 200 on nothing
    // remains, however far the page scrolls.
    const int shown = std::clamp(natural - m_scrolled, 0, natural);
    if (m_top->minimumHeight() != shown || m_top->maximumHeight() != shown) {
        m_top->setFixedHeight(shown);
    }
    // The inner widget keeps its full height and is moved up by the hidden amount, -50 in that
    // example; `m_top` clips what sticks out, so the header slides away and is not squeezed.
    m_topInner->setGeometry(0, shown - natural, m_top->width(), natural);
}

// Ties the top part to the page now shown. The page may be a scroll area itself or contain one, in
// which case the first one found is used; with neither, the offset is 0 and the top part is shown
// whole.
void ProjectDetailsSheet::followPageScroll() {
    // Drops the link to the page shown before; otherwise its scroll bar could still move the top
    // part.
    disconnect(m_scrollLink);
    auto* scroll = qobject_cast<QAbstractScrollArea*>(m_pages->currentWidget());
    if (scroll == nullptr && m_pages->currentWidget() != nullptr) {
        scroll = m_pages->currentWidget()->findChild<QAbstractScrollArea*>();
    }
    QScrollBar* bar = scroll != nullptr ? scroll->verticalScrollBar() : nullptr;
    // Takes over the offset the page already has: going back to a page left at 120 hides 120 of
    // the top part at once, without waiting for a scroll.
    m_scrolled = bar != nullptr ? bar->value() : 0;
    if (bar != nullptr) {
        m_scrollLink = connect(bar, &QScrollBar::valueChanged, this, [this](int offset) {
            m_scrolled = offset;
            placeTop();
        });
    }
    placeTop();
}

// The project is copied into `m_state` and not moved, because the two loads at the end need it as
// well.
ProjectDetailsSheet::ProjectDetailsSheet(projects::Project project, std::shared_ptr<projects::ApiService> api,
                                         std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_state(project), m_close(std::move(close)) {
    setObjectName(QStringLiteral("project_details_sheet"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project details")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(10);

    // Header: the drag handle, the texts and chips, the close control.
    auto* handle = new DetailsDragHandle([this](double dy, bool done) { dragBy(dy, done); }, this);
    column->addWidget(handle);
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("details_top"));
    // The height is dictated by `placeTop`, so the column must not stretch or shrink this widget.
    m_top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_top->installEventFilter(this);
    // The inner widget is deliberately in no layout of `m_top`: `placeTop` sets its geometry,
    // which lets it be taller than the part shown.
    m_topInner = new QWidget(m_top);
    m_topInner->installEventFilter(this);
    auto* topColumn = new QVBoxLayout(m_topInner);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    m_title = page_text::named(page_text::label({}, page_text::Role::title, this), QStringLiteral("details_title"));
    // One line, heavy.
    const auto titleFont = [] { return design::font(design::theme().text.titleLarge.withWeight(800)); };
    m_title->setFont(titleFont());
    // The label is the connection's context, so the connection ends with the label.
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, [title = m_title, titleFont] { title->setFont(titleFont()); });
    m_subtitle = page_text::named(page_text::label({}, page_text::Role::caption, this), QStringLiteral("details_subtitle"));
    m_chips = new QWidget(this);
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    m_chips->layout()->setSpacing(6);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addWidget(m_chips, 0, Qt::AlignLeading);
    header->addLayout(texts, 1);
    auto* closeButton = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Close"), 40, 22, this);
    connect(closeButton, &TapControl::tapped, this, [this] {
        if (m_close) {
            m_close();
        }
    });
    header->addWidget(closeButton, 0, Qt::AlignTop);
    topColumn->addLayout(header);

    // The cover banner, 16 : 7 of the sheet's width.
    m_banner = new QWidget(m_topInner);
    // A starting height, in force until `placeTop` works out the real one.
    m_banner->setFixedHeight(170);
    m_banner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Holds one `DetailsBanner`, which `redraw` replaces.
    m_bannerSlot = new QVBoxLayout(m_banner);
    m_bannerSlot->setContentsMargins(0, 0, 0, 0);
    topColumn->addWidget(m_banner);
    column->addWidget(m_top);

    // The sheet's texts are English in both languages.
    m_tabs = new ZeltoLiquidTabBar(tabNames(), this);
    m_tabs->setObjectName(QStringLiteral("details_tabs"));
    m_tabs->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Project details")));
    m_tabs->setScrollable(true);
    m_tabs->setTabAlignment(TabAlignment::start);
    m_tabs->setIndicatorWeight(2);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(this);
    column->addWidget(m_pages, 1);
    // A tab change reaches the top part in two steps: the tab bar switches the page stack, and the
    // stack's own signal makes `followPageScroll` link to the new page.
    connect(m_tabs, &ZeltoLiquidTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] { followPageScroll(); });

    auto* actions = new QHBoxLayout();
    actions->setSpacing(10);
    auto* closeAction = new ZeltoLiquidButton(QStringLiteral("Close"), this);
    closeAction->setObjectName(QStringLiteral("details_close"));
    closeAction->setOutlineLook(true);
    closeAction->setSyncAction([this] {
        if (m_close) {
            m_close();
        }
    });
    m_openMaps = new ZeltoLiquidButton(QStringLiteral("Open in Maps"), this);
    m_openMaps->setObjectName(QStringLiteral("details_open_maps"));
    m_openMaps->setIcon(QStringLiteral("map"));
    m_openMaps->setSyncAction([this] {
        // The location is looked up at the tap, so a point that came with a finished load is used.
        if (const auto point = m_state.location()) {
            launchMaps(*point);
        }
    });
    actions->addWidget(closeAction, 1);
    actions->addWidget(m_openMaps, 1);
    column->addLayout(actions);

    // Drawn before the loads start, so the sheet opens with the project's own data. It needs every
    // widget made above, so it has to stay behind them.
    redraw();
    // The two loads run independently and continue after the constructor has returned. Either may
    // finish first, and each redraws the sheet by itself.
    QCoro::Task<void> payload = loadPayload(QPointer<ProjectDetailsSheet>(this), api, project);
    QCoro::Task<void> units = loadUnits(QPointer<ProjectDetailsSheet>(this), api, project);
}

ProjectDetailsSheet::~ProjectDetailsSheet() = default;

// The parameters are values because the coroutine outlives its caller: the shared pointer keeps
// the service alive during the wait, and the guarded pointer notices if the sheet is closed
// meanwhile.
QCoro::Task<void> ProjectDetailsSheet::loadPayload(QPointer<ProjectDetailsSheet> self,
                                                   std::shared_ptr<projects::ApiService> api, projects::Project project) {
    std::optional<boost::json::object> payload;
    // Without a service nothing is awaited, but the state is still told below, with an empty
    // payload, that this load is over.
    if (api) {
        QCoro::Task<std::optional<boost::json::object>> loading = ProjectDetailsSheetState::loadPayload(*api, std::move(project));
        payload = co_await std::move(loading);
    }
    // To be checked after the wait and not before: the sheet may have been destroyed in between.
    if (self) {
        self->m_state.payloadFinished(std::move(payload));
        self->redraw();
    }
}

// Follows the same pattern as `loadPayload`: arguments by value, the sheet checked after the wait,
// and an empty list reported when there is no service.
QCoro::Task<void> ProjectDetailsSheet::loadUnits(QPointer<ProjectDetailsSheet> self,
                                                 std::shared_ptr<projects::ApiService> api, projects::Project project) {
    QList<boost::json::object> units;
    if (api) {
        QCoro::Task<QList<boost::json::object>> loading = ProjectDetailsSheetState::loadUnits(*api, std::move(project));
        units = co_await std::move(loading);
    }
    if (self) {
        self->m_state.unitsFinished(std::move(units));
        self->redraw();
    }
}

// Builds the changing parts anew from `m_state`; called once by the constructor and once at the
// end of each load. Nothing stored in the old chips, banner or pages survives, a page's scroll
// position included.
void ProjectDetailsSheet::redraw() {
    page_text::setText(m_title, m_state.titleText());
    const QString subtitle = m_state.subtitle();
    page_text::setText(m_subtitle, subtitle);
    // Hidden when blank, so that it leaves no empty line under the title.
    m_subtitle->setVisible(!subtitle.trimmed().isEmpty());

    // The cast relies on the constructor having given `m_chips` a horizontal layout.
    auto* chips = static_cast<QHBoxLayout*>(m_chips->layout());
    // `takeAt` hands over the item but not its widget, so both are deleted. The stretch at the end
    // has no widget, and deleting null does nothing.
    while (QLayoutItem* item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString status = m_state.statusText();
    const QString chip = ProjectDetailsSheetState::statusChipText(status);
    // The tone is derived from the chip's text, not from the raw status, so wording and colour
    // agree.
    auto* statusChip = new DetailsStatusChip(chip, ProjectDetailsSheetState::statusColor(chip), m_chips);
    statusChip->setObjectName(QStringLiteral("details_status"));
    chips->addWidget(statusChip);
    if (m_state.loading()) {
        auto* loading = new StatusPill(QStringLiteral("LOADING..."), PillTone::info, {}, m_chips);
        loading->setObjectName(QStringLiteral("details_loading"));
        loading->setAsWritten(true);
        chips->addWidget(loading);
    }
    // Takes up the spare width, which keeps the chips together at the leading edge.
    chips->addStretch(1);

    // The banner: the first image, or the apartment fallback.
    while (QLayoutItem* item = m_bannerSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList images = m_state.bannerImages();
    // A project without images passes an empty address, for which `DetailsBanner` shows its
    // fallback.
    m_bannerSlot->addWidget(new DetailsBanner(images.isEmpty() ? QString() : images.front(), m_banner));

    // The pages, built again from the reader as it stands; the selected tab stays.
    const int current = std::max(0, m_tabs->currentIndex());
    // The selected index was taken from the tab bar beforehand, as the stack's own index is lost
    // while it is emptied. `removeWidget` does not delete a page, hence the `deleteLater`, which
    // frees it once control is back in the event loop.
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    const OrvandMapExtractor reader = m_state.reader();
    // The map callback captures nothing, so it does not depend on this sheet being alive.
    const TabInputs in{m_state.project(), reader, status, [](projects::LatLng point) { launchMaps(point); }};
    // The order must be that of `tabNames`. The functions need one common signature, since the
    // braced list has a single element type.
    for (auto* build : {overviewTab, pricingTab, locationTab, developerTab, unitsTab, amenitiesTab, mediaTab, timelineTab}) {
        m_pages->addWidget(build(in, m_pages));
    }
    m_pages->setCurrentIndex(current);
    // Decided again on each redraw, because a load may bring the location the project lacked at
    // first.
    m_openMaps->setButtonEnabled(m_state.location().has_value());
    // Needed even after `setCurrentIndex`: with the first tab selected the stack is already at
    // index 0, sends no change signal, and the new page would stay unlinked.
    followPageScroll();
}

// The environment's value wins if anything is left after trimming; a missing value and one made of
// spaces both lead to the built-in host.
QString ProjectDetailsSheet::mapSearchHost() {
    const QString configured = appEnv().valueOr(QStringLiteral("ZELTO_MAP_SEARCH_HOST"), QString()).trimmed();
    return configured.isEmpty() ? QString(common::kMapSearchHost) : configured;
}

// Shared by the sheet's button and the callback given to the pages. Building the address happens
// inside the `try` too, so an exception from there ends the same way as a failed launch.
void ProjectDetailsSheet::launchMaps(projects::LatLng point) {
    try {
        (void)common::commonLaunchUrl(ProjectDetailsSheetState::mapsSearchUrl(mapSearchHost(), point).toString());
    } catch (const std::exception&) {
        // A map that does not open is not reported.
    }
}

void ProjectDetailsSheet::open(QWidget* context, std::shared_ptr<projects::ApiService> api, projects::Project project) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    // Black at 115 of 255, about 45 % opaque.
    options.barrierColor = QColor(0, 0, 0, 115);
    options.maxWidth = 900;
    // The glass panel's four corners are clipped to 22.
    options.shape = SheetShape{SheetShape::Kind::roundedRectangle, BorderRadiusSpec{CornerRadii::all(22)}};
    // Without a window the height is 440, which is 55 % of the 800 that `windowHeightOf` falls
    // back to. The percentage is whole-number arithmetic that multiplies first, as 55 / 100 alone
    // would be 0: a window 900 high gives 495.
    QWidget* window = context != nullptr ? context->window() : nullptr;
    // Opens at 55 % of the window's height.
    const int height = window != nullptr ? window->height() * 55 / 100 : 440;
    (void)showZeltoLiquidBottomSheet(
        context,
        [api = std::move(api), project = std::move(project), height](ZeltoBottomSheet* sheet) -> QWidget* {
            // The close callback is kept by the content and may be called when the bottom sheet is
            // already gone, so it holds a guarded pointer and then does nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new ProjectDetailsSheet(project, api, [owner] {
                if (owner) {
                    owner->close();
                }
            });
            // Sets the opening height directly; from the first drag on, `applyShare` replaces it
            // with one worked out from `m_share`.
            content->setFixedHeight(height);
            return content;
        },
        options);
}

}  // namespace project_details
