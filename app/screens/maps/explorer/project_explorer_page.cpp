// The project explorer's two layouts, its loading and failed views and its brochure buttons.
#include "screens/maps/explorer/project_explorer_page.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "networks/projects/project_api_service.h"
#include "screens/maps/explorer/explorer_kit.h"
#include "screens/maps/explorer/explorer_tab_views.h"
#include "screens/maps/explorer/project_details_sheet.h"
#include "screens/maps/explorer/project_file_hooks.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/maps_openers.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace project_explorer_page {
namespace {

// The tab bar's band: the surface colour with a hairline above and below (read when painting).
class TabBand final : public QWidget {
public:
    // Adding the bar to the row also moves it from its former parent into the band, so a tab bar
    // first created on the page's content ends up owned by this widget.
    TabBand(QWidget* bar, QMargins margins, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("explorer_tab_band"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(margins);
        row->addWidget(bar);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const KivoPalette& palette = design::palette();
        painter.fillRect(rect(), palette.surface);
        painter.fillRect(QRect(0, 0, width(), 1), palette.hairline);
        painter.fillRect(QRect(0, height() - 1, width(), 1), palette.hairline);
    }
};

// Each call lambda holds its own share of the service, so a load can still run after the page has
// let go of it. With a null `api` the two service loaders stay empty, while the bundle and
// documents loaders come from the installed hooks either way.
ProjectExplorerState::Loaders apiLoaders(const std::shared_ptr<projects::ApiService>& api) {
    ProjectExplorerState::Loaders loaders;
    if (api) {
        loaders.details = [api](QString key) { return api->getProjectDetails(std::move(key)); };
        loaders.units = [api](QString key) { return api->getProjectUnits(std::move(key)); };
    }
    const project_file_hooks::Hooks& hooks = project_file_hooks::installed();
    loaders.bundle = hooks.loadBundle;
    loaders.documents = hooks.documents;
    return loaders;
}

// The gallery's own controls (previous, next, the counter) along the hero's bottom edge.
constexpr int kGalleryControls = 60;

// The connection's context is `parent`, so the tap link ends with whichever of the button and its
// parent goes first. `back` must itself cope with the page being gone.
ZeltoBackButton* backButton(QWidget* parent, const std::function<void()>& back) {
    auto* button = new ZeltoBackButton(48, parent);
    button->setObjectName(QStringLiteral("explorer_back"));
    button->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Back")));
    QObject::connect(button, &TapControl::tapped, parent, back);
    return button;
}

// The shade between the hero's images and its texts: clear at the top, dark from just above the texts
// to the bottom, the same in both themes, so that the white name reads on any picture (black at 70 %
// over white is #4d4d4d, 8.5:1 against white).
class HeroShade final : public QWidget {
public:
    HeroShade(QWidget* texts, QWidget* parent) : QWidget(parent), m_texts(texts) {}

    // The black laid over a point `y` down the shade, 0 to 1.
    [[nodiscard]] double veilAt(double y) const {
        // Finds the first stop at or below the point and blends linearly from the one before it,
        // using the same stops that are painted. With a height of 400 and the texts starting at
        // 200, the stops at 0.5 and 1.0 carry 180 and 230. For `y` 300 the point is 0.75, half-way
        // between them, so the result is 205 / 255, about 0.80.
        const std::vector<std::pair<double, int>> stops = this->stops();
        const double at = std::clamp(y / std::max(1, height()), 0.0, 1.0);
        for (std::size_t i = 1; i < stops.size(); ++i) {
            if (at <= stops[i].first) {
                // Stops can coincide: with the texts 96 px or less from the top, the first three
                // all stand at 0. The zero span then takes the later stop's value instead of
                // dividing by zero.
                const double span = stops[i].first - stops[i - 1].first;
                const double share = span > 0 ? (at - stops[i - 1].first) / span : 1.0;
                return (stops[i - 1].second + (stops[i].second - stops[i - 1].second) * share) / 255.0;
            }
        }
        return stops.back().second / 255.0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, std::max(1, height()));
        // Shares `stops()` with `veilAt`, so a change to the stops reaches both the picture and
        // the figure handed to the gallery.
        for (const auto& [at, alpha] : stops()) {
            gradient.setColorAt(at, QColor(0, 0, 0, alpha));
        }
        painter.fillRect(rect(), gradient);
    }

private:
    // Where the black stands down the shade (0 to 1) and how much of it there is (of 255).
    [[nodiscard]] std::vector<std::pair<double, int>> stops() const {
        // The shade lies inside the gallery and the texts lie beside it, so neither is the other's
        // ancestor; both are mapped to the window to get the texts' top in the shade's own
        // coordinates. Without the texts, the dark part starts half-way down.
        const double top = m_texts ? m_texts->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y() : height() / 2.0;
        const double h = std::max(1, height());
        const double dark = std::clamp(top / h, 0.0, 1.0);
        // The fade begins 96 px above the texts. Capping it at `dark` keeps the stops in ascending
        // order, which the search in `veilAt` relies on. For a height of 400 and texts at 200,
        // `dark` is 0.5 and `fade` is (200 - 96) / 400 = 0.26.
        const double fade = std::clamp((top - 96.0) / h, 0.0, dark);
        return {{0.0, 40}, {std::min(0.2, fade), 0}, {fade, 0}, {dark, 180}, {1.0, 230}};
    }

    QPointer<QWidget> m_texts;
};

// The phone header's hero area: the hero keeps its full height inside and the bar rides on top.
class HeaderClip final : public QWidget {
public:
    explicit HeaderClip(QWidget* parent) : QWidget(parent) {}
    // Expects both parts to be children of this widget already, because it raises the bar among
    // its siblings and places both in its own coordinates.
    void setParts(QWidget* hero, QWidget* bar) {
        m_hero = hero;
        m_bar = bar;
        m_bar->raise();
        place();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Only the widths follow the clip here. The hero's `y` and height belong to `setHeaderHeight`,
    // which slides it upwards; resetting them would undo the slide each time the clip is resized.
    void place() {
        if (m_bar) {
            m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
        }
        if (m_hero) {
            m_hero->setGeometry(0, m_hero->y(), width(), m_hero->height());
        }
    }
    QPointer<QWidget> m_hero;
    QPointer<QWidget> m_bar;
};

// Keeps `row` over its parent near the bottom edge, inset on the sides.
class PinToBottom final : public QObject {
public:
    // Being a child of the host, the filter goes away with it. It places the row once at once, but
    // the caller still has to install it on the host to follow later changes.
    PinToBottom(QWidget* row, QWidget* host) : QObject(host), m_row(row) { place(host); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            // The cast holds as long as the filter is installed on widgets only. The event is
            // passed on afterwards, so the host still handles its own resize.
            place(static_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place(QWidget* host) {
        if (!m_row) {
            return;
        }
        const int rowHeight = m_row->sizeHint().height();
        // Works from the row's size hint with 16 px at the sides and bottom: in a 400 by 800 host,
        // a 48 px row goes to x 16, y 736 and is 368 wide. A host narrower than 32 gives a width
        // of 0, not a negative one.
        m_row->setGeometry(16, host->height() - rowHeight - 16, std::max(0, host->width() - 32), rowHeight);
    }
    QPointer<QWidget> m_row;
};

}  // namespace

ProjectExplorerPage::ProjectExplorerPage(projects::Project project, std::shared_ptr<projects::ApiService> api, QWidget* parent)
    : ProjectExplorerPage(std::move(project), apiLoaders(api), parent) {
    // The loaders were built from `api` in the delegated call before this body runs, so moving it
    // now leaves them intact.
    m_api = std::move(api);
}

ProjectExplorerPage::ProjectExplorerPage(projects::Project project, ProjectExplorerState::Loaders loaders, QWidget* parent)
    : QWidget(parent), m_state(new ProjectExplorerState(std::move(project), std::move(loaders), this)) {
    setObjectName(QStringLiteral("project_explorer"));
    // The body fills the page (placed by hand, so that the entrance can move it).
    auto* canvas = new ZeltoAppCanvas(this);
    // `redraw` casts the body's layout to a QVBoxLayout and fills it, so this layout must exist,
    // and be of this type, before the first `changed` signal.
    new QVBoxLayout(canvas);
    canvas->layout()->setContentsMargins(0, 0, 0, 0);
    m_body = canvas;
    // This early width may be just the widget's default; `resizeEvent` switches the layout once
    // the real width is known. It is set before the load starts because `redraw` reads it.
    m_desktop = isDesktopWidth(width());
    connect(m_state, &ProjectExplorerState::changed, this, &ProjectExplorerPage::redraw);
    // The signal is connected first because the coroutine runs straight away up to its first
    // suspension and may report a change before returning. Dropping the task object does not
    // cancel the load.
    QCoro::Task<void> loading = m_state->load();
}

ProjectExplorerPage::~ProjectExplorerPage() = default;

void ProjectExplorerPage::openMaps(projects::LatLng point) {
    project_details::ProjectDetailsSheet::launchMaps(point);
}

void ProjectExplorerPage::close() {
    // A second tap while the page is leaving is ignored, so it cannot pop twice. `animate` clears
    // the flag when the departure is over.
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    QPointer<ProjectExplorerPage> self(this);
    animate(false, [self] {
        // If nothing could be popped the page only hides itself. The guarded pointer covers a page
        // destroyed before the callback runs.
        if (self && !desktop_navigation::desktopSafePop(self)) {
            self->hide();
        }
    });
}

void ProjectExplorerPage::playEntrance() {
    // Takes the departure left under the project's picture tag, if there is one. It is landed at
    // the end of this method when the hero already stands, otherwise by a later `redraw` within
    // the second allowed below.
    m_arrival = picture_flight::take(maps_openers::pictureTag(m_state->project()));
    if (m_arrival) {
        // A hero built later than this has nothing to fly in.
        QPointer<ProjectExplorerPage> self(this);
        QTimer::singleShot(1000, this, [self] {
            if (self) {
                self->m_arrival.reset();
            }
        });
    }
    animate(true, {});
    landPicture();
}

void ProjectExplorerPage::landPicture() {
    // While the load runs, the departure is kept for the next `redraw`. Once loading has ended
    // without a picture to land on, it is dropped, so it cannot fly into a hero built by a later
    // refresh.
    if (!m_arrival || m_state->loading() || !m_state->error().isEmpty() || !m_gallery || m_gallery->picture() == nullptr) {
        if (!m_state->loading()) {
            // A failed load shows no hero.
            m_arrival.reset();
        }
        return;
    }
    // Empties `m_arrival` before the flight starts, so further redraws do not repeat it. The
    // flight lasts as long as the page's entrance.
    const picture_flight::Departure departure = *std::exchange(m_arrival, std::nullopt);
    m_flight = picture_flight::fly(departure, m_gallery->picture(), std::chrono::milliseconds(kEnterMs));
}

void ProjectExplorerPage::animate(bool entering, std::function<void()> done) {
    // The running motion must go before the new effect is set: its frame callback holds a raw
    // pointer to the old opacity effect, which `setGraphicsEffect` deletes.
    delete m_motion;
    m_motion = nullptr;
    // With animations off, or when a hidden page leaves, the page is put straight into its settled
    // state and `done` runs before this call returns.
    if (DesignContext::instance().animationsDisabled() || (!entering && !isVisible())) {
        m_rise = 0;
        setGraphicsEffect(nullptr);
        placeBody();
        // `done` may pop and destroy the page, so members are touched after it only if the page is
        // still there.
        QPointer<ProjectExplorerPage> self(this);
        if (done) {
            done();
        }
        if (self) {
            self->m_leaving = false;
        }
        return;
    }
    auto* fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    const auto apply = [this, fade, entering](double t) {
        const PageMotion motion = entering ? enterMotion(t) : leaveMotion(t);
        fade->setOpacity(motion.opacity);
        m_rise = motion.rise;
        placeBody();
    };
    // Applies the first frame before the animation starts, so that the page is not seen in its
    // settled place for a moment.
    apply(0);
    m_motion = new FrameAnimation(std::chrono::milliseconds(entering ? kEnterMs : kLeaveMs), this);
    connect(m_motion, &FrameAnimation::valueChanged, this, apply);
    connect(m_motion, &FrameAnimation::completed, this, [this, done = std::move(done)] {
        // Deletion is deferred because the animation is still sending the signal that led here.
        m_motion->deleteLater();
        m_motion = nullptr;
        QPointer<ProjectExplorerPage> self(this);
        // `done` comes before the reset below, so a leaving page is popped or hidden before its
        // opacity and position are restored.
        if (done) {
            done();
        }
        // Settled again: a page kept alive after it left shows whole when it comes back.
        if (self) {
            self->setGraphicsEffect(nullptr);
            self->m_rise = 0;
            self->m_leaving = false;
            self->placeBody();
        }
    });
    m_motion->forward();
}

void ProjectExplorerPage::placeBody() {
    // `m_rise` is a share of the page's height, so the offset scales with the window: 0.05 on an
    // 800 px page puts the body 40 px down. The body keeps the page's full size throughout.
    m_body->setGeometry(0, qRound(m_rise * height()), width(), height());
}

void ProjectExplorerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBody();
    const bool desktop = isDesktopWidth(event->size().width());
    // Only crossing the desktop width rebuilds the contents. Within the phone layout a resize just
    // recomputes the header, whose full height depends on the page's height.
    if (desktop != m_desktop) {
        m_desktop = desktop;
        redraw();
    } else if (!m_desktop) {
        followPageScroll();
    }
}

QWidget* ProjectExplorerPage::brochureButtons(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("explorer_brochure_buttons"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const MaskedFileItem* primary = project_files::primaryBrochure(m_state->documents());
    // The file is copied out of the list, and again into the button actions, so that neither
    // depends on the state's documents staying as they are during a later load.
    std::optional<MaskedFileItem> chosen = primary ? std::optional(*primary) : std::nullopt;
    // "View" is the outlined one with the eye, on glass so that it reads over the hero's images too;
    // "Save brochure" the filled one with the download arrow.
    m_view = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("View")), box);
    m_view->setObjectName(QStringLiteral("explorer_view_brochure"));
    m_view->setGlass(true);
    m_view->setOutlined(true);
    m_view->setIcon(QStringLiteral("visibility"));
    // Viewing needs a PDF, saving needs only a file: a brochure of another type leaves this button
    // off and "Save brochure" on, and with no brochure both are off.
    m_view->setButtonEnabled(chosen && chosen->isPdf);
    m_save = new ZeltoLiquidButton(DesignContext::instance().copy(QStringLiteral("Save brochure")), box);
    m_save->setObjectName(QStringLiteral("explorer_save_brochure"));
    m_save->setIcon(QStringLiteral("download"));
    m_save->setButtonEnabled(chosen.has_value());
    if (chosen) {
        QPointer<ProjectExplorerPage> self(this);
        const MaskedFileItem file = *chosen;
        m_view->setSyncAction([self, file] { project_file_hooks::viewDocument(self, file); });
        m_save->setSyncAction([self, file] { project_file_hooks::saveDocument(self, file); });
    }
    row->addWidget(m_view, 1);
    row->addWidget(m_save, 1);
    return box;
}

QWidget* ProjectExplorerPage::hero(QWidget* parent, bool desktop) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("explorer_hero"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* gallery = new HeroGallery(m_state->images(), box);
    m_gallery = gallery;
    // The gallery spans all three rows while the texts take only the middle one. The first row
    // stretches and so pushes the texts down; the last is kept free for the gallery's controls.
    grid->addWidget(gallery, 0, 0, 3, 1);
    // The texts lie over the images' lower part, above the gallery's own controls.
    auto* texts = new QWidget(box);
    texts->setObjectName(QStringLiteral("explorer_hero_texts"));
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(20, 12, 20, 4);
    column->setSpacing(8);
    // The pill stands on the shade, not on a card: its text reads against the dark it sees, at its
    // lightest the shade over a white picture.
    auto* pill = static_cast<StatusPill*>(statusPill(m_state->status(), texts));
    pill->setBackdrop(QColor(0x4d, 0x4d, 0x4d));
    column->addWidget(pill, 0, Qt::AlignLeading);
    auto* name = new ClampedText(m_state->name(), design::theme().text.headlineSmall.withWeight(900), QColor(Qt::white), 2, texts);
    name->setObjectName(QStringLiteral("explorer_name"));
    column->addWidget(name);
    auto* tags = new QWidget(texts);
    auto* flow = new maps::ChipFlowLayout(tags, 6);
    for (const auto& [icon, text] : {std::pair{QStringLiteral("location_on"), m_state->district()},
                                     std::pair{QStringLiteral("business"), m_state->developer()},
                                     std::pair{QStringLiteral("calendar_today"), m_state->handover()}}) {
        // An empty district, developer or handover gets no tag, so no bare icon is left in the
        // flow.
        if (!text.isEmpty()) {
            flow->addWidget(new MiniGlassTag(icon, text, tags));
        }
    }
    column->addWidget(tags);
    if (desktop) {
        column->addSpacing(4);
        column->addWidget(brochureButtons(texts));
    }
    auto* shade = new HeroShade(texts, gallery);
    // Hands over the shade together with a function for its darkness at a given height. The
    // guarded pointer makes that function answer 0 once the shade is gone.
    gallery->addUnderlay(shade, [shade = QPointer<HeroShade>(shade)](double y) { return shade ? shade->veilAt(y) : 0.0; });
    grid->setRowStretch(0, 1);
    grid->addWidget(texts, 1, 0);
    grid->setRowMinimumHeight(2, kGalleryControls);
    // Only the desktop hero carries its own back button. On the phone the hero slides away, so the
    // button sits in the bar that stays.
    if (desktop) {
        QPointer<ProjectExplorerPage> self(this);
        auto* corner = new QWidget(box);
        auto* place = new QHBoxLayout(corner);
        place->setContentsMargins(16, 16, 16, 16);
        place->addWidget(backButton(corner, [self] {
            if (self) {
                self->close();
            }
        }));
        grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignLeading);
    }
    texts->raise();
    return box;
}

int ProjectExplorerPage::expandedHeaderHeight() const {
    // Half the page's height within limits: 500 gives 280, 700 gives 350 and 1000 gives 420.
    // `kCollapsedHeader` must not exceed 280, since `setHeaderHeight` uses this result as the
    // upper bound of a clamp.
    return std::clamp(height() / 2, 280, 420);
}

int ProjectExplorerPage::headerHeight() const {
    return m_headerClip != nullptr ? m_headerClip->height() : 0;
}

void ProjectExplorerPage::setHeaderHeight(int height) {
    // Both pointers are null in the desktop, loading and failed views, where the call does
    // nothing.
    if (m_headerClip == nullptr || m_heroBox == nullptr) {
        return;
    }
    const int expanded = expandedHeaderHeight();
    // Callers pass the full height less the scroll offset, which may be far out of range. On an
    // 800 px page the full height is 400; an offset of 150 shows 250 and puts the hero at y -150,
    // still 400 high.
    const int shown = std::clamp(height, kCollapsedHeader, expanded);
    m_headerClip->setFixedHeight(shown);
    // The hero keeps its full height and slides up with the page; collapsed, the bar alone stays.
    m_heroBox->setGeometry(0, shown - expanded, m_headerClip->width(), expanded);
    m_heroBox->setVisible(shown > kCollapsedHeader);
}

void ProjectExplorerPage::followPageScroll() {
    // Only the current tab's scroll bar may drive the header. Without this, earlier tabs would
    // keep moving it and each call would add one more connection.
    disconnect(m_scrollLink);
    if (m_pages == nullptr) {
        return;
    }
    QWidget* page = m_pages->currentWidget();
    auto* scroll = qobject_cast<QAbstractScrollArea*>(page);
    if (scroll == nullptr && page != nullptr) {
        // A page may be a scroll area itself or hold one deeper down. If there is neither, nothing
        // can collapse the header, so it is shown in full.
        scroll = page->findChild<QAbstractScrollArea*>();
    }
    if (scroll == nullptr) {
        setHeaderHeight(expandedHeaderHeight());
        return;
    }
    QScrollBar* bar = scroll->verticalScrollBar();
    m_scrollLink = connect(bar, &QScrollBar::valueChanged, this,
                           [this](int offset) { setHeaderHeight(expandedHeaderHeight() - offset); });
    // A tab may already be scrolled when it becomes current or when the page is resized, so the
    // header is set from the present offset without waiting for the next scroll.
    setHeaderHeight(expandedHeaderHeight() - bar->value());
}

void ProjectExplorerPage::redraw() {
    auto* outer = static_cast<QVBoxLayout*>(m_body->layout());
    if (m_tabs != nullptr) {
        // Remembers the tab across the rebuild, with -1 (no tab) becoming 0. In the loading and
        // failed views there is no tab bar, so the last value survives a refresh.
        m_tab = std::max(0, m_tabs->currentIndex());
    }
    disconnect(m_scrollLink);
    while (QLayoutItem* item = outer->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The old contents are hidden at once, so they do not show beside the new ones, but
            // deleted later: a rebuild can start from a control inside them, such as the refresh
            // button, whose signal is still being handled.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old widgets are on their way out, so all pointers into them are cleared first. The
    // header, scroll and picture code takes null to mean that the current view has no such part.
    m_tabs = nullptr;
    m_pages = nullptr;
    m_view = nullptr;
    m_save = nullptr;
    m_headerClip = nullptr;
    m_heroBox = nullptr;
    m_pinned = nullptr;
    m_gallery = nullptr;
    // A picture handed over by the card that opened the page flies into the hero once it is built.
    const auto landing = qScopeGuard([this] { landPicture(); });
    auto* content = new QWidget(m_body);
    content->setObjectName(m_desktop ? QStringLiteral("explorer_desktop") : QStringLiteral("explorer_phone"));
    outer->addWidget(content);
    QPointer<ProjectExplorerPage> self(this);
    const auto back = [self] {
        if (self) {
            self->close();
        }
    };

    // Tested before the loading state, so an error message wins if both are set.
    if (!m_state->error().isEmpty()) {
        // The failure's text alone, centred.
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(24, 24, 24, 24);
        auto* text = page_text::label(DesignContext::instance().copy(m_state->error()), page_text::Role::body, content, true);
        text->setObjectName(QStringLiteral("explorer_error"));
        text->setAlignment(Qt::AlignCenter);
        column->addStretch(1);
        column->addWidget(text);
        column->addStretch(1);
        return;
    }
    if (m_state->loading()) {
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        // The phone layout keeps a back control at the top start while loading.
        if (!m_desktop) {
            column->addWidget(backButton(content, back), 0, Qt::AlignLeading);
        }
        QWidget* loader = m_desktop ? static_cast<QWidget*>(new ZeltoActivityIndicator(std::nullopt, content))
                                    : static_cast<QWidget*>(new LoaderWidget(content));
        loader->setObjectName(QStringLiteral("explorer_loading"));
        column->addStretch(1);
        column->addWidget(loader, 0, Qt::AlignCenter);
        column->addStretch(1);
        return;
    }

    m_tabs = explorerTabBar(content);
    m_pages = new QStackedWidget(content);
    // Tabs and pages are matched by index alone, so the pages must come in the same order as the
    // bar's tabs.
    for (QWidget* page : buildTabChildren(*m_state, &ProjectExplorerPage::openMaps, m_pages)) {
        m_pages->addWidget(page);
    }
    // Both are set to the remembered tab before they are linked, so bar and stack start out in
    // agreement.
    m_tabs->setCurrentIndex(m_tab);
    m_pages->setCurrentIndex(m_tab);
    connect(m_tabs, &ZeltoLiquidTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    if (m_desktop) {
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(16);
        QWidget* left = hero(content, true);
        auto* tabsColumn = new QWidget(content);
        auto* rightColumn = new QVBoxLayout(tabsColumn);
        rightColumn->setContentsMargins(0, 0, 0, 0);
        rightColumn->addWidget(new TabBand(m_tabs, QMargins(0, 6, 0, 6), tabsColumn));
        rightColumn->addWidget(m_pages, 1);
        glass_panel::Options panel;
        panel.padding = QMargins(12, 12, 12, 12);
        ZeltoSurface* right = glass_panel::glassPanelV4(tabsColumn, panel, content);
        // Square-cornered: the panel rule would round a panel of this size to 28.
        right->setRadius(0);
        right->setObjectName(QStringLiteral("explorer_tabs_panel"));
        // The hero and the panel share the width 5 to 4 as far as their minimum sizes allow. With
        // a content width of 948, the margins and the gap take 48 and leave 500 and 400.
        row->addWidget(left, 5);
        row->addWidget(right, 4);
        return;
    }

    // The pinned header: the hero as its background, the back and refresh buttons over it, the tab bar
    // as its bottom row; it collapses to the bar as the tab page scrolls.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, content);
    header->setObjectName(QStringLiteral("explorer_header"));
    header->setRadius(0);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    m_headerClip = new HeaderClip(header);
    m_headerClip->setObjectName(QStringLiteral("explorer_header_hero"));
    // The hero is in no layout: `setHeaderHeight` gives it its height and vertical position, and
    // the clip cuts off what slides above its top edge.
    m_heroBox = hero(m_headerClip, false);
    auto* bar = new QWidget(m_headerClip);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 8, 8);
    barRow->addWidget(backButton(bar, back));
    barRow->addStretch(1);
    auto* refreshGlass = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, bar);
    refreshGlass->setRadius(24);
    auto* refreshInside = new QHBoxLayout(refreshGlass);
    refreshInside->setContentsMargins(0, 0, 0, 0);
    auto* refresh = new KivoIconButton(QStringLiteral("refresh"), DesignContext::instance().copy(QStringLiteral("Refresh")), 48, 22, refreshGlass);
    refresh->setObjectName(QStringLiteral("explorer_refresh"));
    refreshInside->addWidget(refresh);
    // The connection belongs to `content`, which `redraw` discards, so each rebuilt header has its
    // own link and the old one ends with its button.
    connect(refresh, &TapControl::tapped, content, [self] {
        if (self) {
            QCoro::Task<void> again = self->m_state->load();
        }
    });
    barRow->addWidget(refreshGlass);
    static_cast<HeaderClip*>(m_headerClip)->setParts(m_heroBox, bar);
    headerColumn->addWidget(m_headerClip);
    // The tab band sits below the clip, not in it, so it stays visible however far the hero has
    // collapsed.
    headerColumn->addWidget(new TabBand(m_tabs, QMargins(8, 6, 8, 6), header));
    column->addWidget(header);
    auto* pagesBox = new QWidget(content);
    auto* pagesLayout = new QVBoxLayout(pagesBox);
    pagesLayout->setContentsMargins(12, 0, 12, 0);
    pagesLayout->addWidget(m_pages);
    column->addWidget(pagesBox, 1);
    // Each tab has its own scroll offset, so a tab change has to link the header to the new page's
    // scroll bar.
    connect(m_pages, &QStackedWidget::currentChanged, this, [this] { followPageScroll(); });
    // The brochure buttons ride over the page near its bottom edge, sharing the width.
    m_pinned = brochureButtons(content);
    // The buttons are left out of the column, so they take no room from the page; this filter
    // alone positions them when the content is resized or shown.
    content->installEventFilter(new PinToBottom(m_pinned, content));
    m_pinned->raise();
    // Gives the clip and the hero their first heights, so it must come after both exist. The clip
    // may not have its final width yet; its own resize handling passes that on to the hero later.
    followPageScroll();
}

}  // namespace project_explorer_page
