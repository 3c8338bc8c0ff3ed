// The project page's frame: app bar, hero, pinned tab bar, tab views, brochure bar and message strip.
#include "screens/maps_v3/project/maps_v3_project_sheet.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/map/maps_v3_public_image.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "screens/maps_v3/maps_v3_project_card.h"
#include "screens/maps_v3/project/maps_v3_project_kit.h"
#include "screens/maps_v3/project/maps_v3_project_slots.h"
#include "screens/maps_v3/project/maps_v3_project_tabs.h"
#include "screens/maps_v3/project/maps_v3_project_values.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/toast_clearance.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QAction>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>


namespace {

constexpr int kMessageMs = 4000;

// The hero's fallback: the primary container colour with a large faded apartment icon.
class HeroFallback final : public QWidget {
public:
    // Lets clicks and wheel turns pass through to what lies beneath, as the shade below does too.
    explicit HeroFallback(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = DesignContext::instance().palette();
        painter.fillRect(rect(), palette.primarySoft);
        QColor icon = palette.primaryText;
        icon.setAlphaF(0.25);
        // Sized by the shorter side and centred at 30 % of the height, which leaves the lower part
        // to the texts. At 400 by 300 the side is 135, the left edge 132.5 and the top 22.5.
        const double side = std::min(width(), height()) * 0.45;
        app_icons::paint(painter, QRectF(width() / 2.0 - side / 2, height() * 0.3 - side / 2, side, side),
                         u"apartment", icon);
    }
};

// Light shade at the top, clear at 32 %, almost black at the bottom.
class HeroShade final : public QWidget {
public:
    explicit HeroShade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        // Alpha runs from 46 of 255 (about 18 %) through zero to 235 (about 92 %). The dark end
        // lies under the white texts, which Hero pushes to the bottom.
        gradient.setColorAt(0.0, QColor(0, 0, 0, 46));
        gradient.setColorAt(0.32, QColor(0, 0, 0, 0));
        gradient.setColorAt(1.0, QColor(0, 0, 0, 235));
        painter.fillRect(rect(), gradient);
    }
};

// The availability on the photo: white text on a dark pill that stays readable on any picture (black at
// 60 % over white is #666, 5.7:1 against white).
class HeroChip final : public QWidget {
public:
    HeroChip(const QString& text, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        QLabel* label = page_text::label(text, page_text::Role::small, this, false, QColor(Qt::white));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        row->addWidget(label);
        // Fixed both ways, so the pill hugs its text and the column cannot stretch it over the
        // width.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

// The pinned area behind the tab bar, in the theme's surface colour (read when painting).
class PinnedTabArea final : public QWidget {
public:
    explicit PinnedTabArea(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), design::theme().scheme.surface);
    }
};

// The change of tab as the pages sliding past each other: the page shown before leaves towards one side
// while the new one comes in from the other, over 300 ms on the standard ease curve. It paints pictures
// of both pages over the page area and lets the pointer through to the new page beneath.
class PageSlide final : public QWidget {
public:
    static constexpr int kDurationMs = 300;

    // Takes finished pictures, not the page widgets, so the pages may change or go while the slide
    // runs. It starts itself and removes itself at the end; the caller keeps no pointer.
    PageSlide(QPixmap from, QPixmap to, bool movesLeft, QWidget* parent)
        : QWidget(parent), m_from(std::move(from)), m_to(std::move(to)), m_movesLeft(movesLeft) {
        setObjectName(QStringLiteral("v3-project-page-slide"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The geometry is taken once. The slide does not follow a later resize of the page area.
        setGeometry(parent->rect());
        QEasingCurve ease(QEasingCurve::BezierSpline);
        ease.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        m_animation.setEasingCurve(ease);
        m_animation.setDuration(kDurationMs);
        m_animation.setStartValue(0.0);
        m_animation.setEndValue(1.0);
        connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_progress = value.toDouble();
            update();
        });
        // Deletion is deferred because this runs inside a signal of m_animation, a member that
        // would otherwise be destroyed while still emitting.
        connect(&m_animation, &QVariantAnimation::finished, this, [this] {
            hide();
            deleteLater();
        });
        // A child made after its parent is already on screen stays hidden until shown, and it must
        // lie above the page views.
        show();
        raise();
        m_animation.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The two pictures stay exactly one width apart. At width 1000 and progress 0.25, moving
        // left puts the old page at -250 and the new one at 750; moving right gives 250 and -750.
        const double shift = m_progress * width();
        const double sign = m_movesLeft ? -1.0 : 1.0;
        painter.drawPixmap(QPointF(sign * shift, 0), m_from);
        painter.drawPixmap(QPointF(sign * (shift - width()), 0), m_to);
    }

private:
    QPixmap m_from;
    QPixmap m_to;
    bool m_movesLeft;
    double m_progress = 0.0;
    QVariantAnimation m_animation;
};

}  // namespace

// The header block: photo or fallback, the shade and the texts at the bottom.
class MapsV3ProjectSheet::Hero final : public QWidget {
public:
    explicit Hero(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("v3-project-hero")); }

    // Safe to repeat for each change of record, width or text scale: the photo is kept while its
    // address stays the same, and the texts are built afresh. The height is set first, since the
    // layers are fitted to it at the end.
    void redraw(const MapsV3Project& project, double pageWidth, double textScale) {
        const bool compact = maps_v3_project_sheet::compactHero(pageWidth, textScale);
        setFixedHeight(static_cast<int>(std::lround(maps_v3_project_sheet::heroHeight(pageWidth, textScale))));
        const QString photo = project.photo.value_or(QString());
        // The null test covers the first call and a project without a photo. With the same address
        // the image stays, so a resize does not make a new one.
        if (m_image == nullptr || m_photo != photo) {
            delete m_image;
            delete m_fallback;
            m_image = nullptr;
            m_fallback = new HeroFallback(this);
            if (!photo.isEmpty()) {
                m_image = new MapsV3PublicImage(photo, ImageFit::cover, m_fallback, 1500, this);
                m_image->setAccessibleName(project.name);
                m_fallback->hide();
                m_image->lower();
                m_image->show();
            } else {
                m_fallback->lower();
                m_fallback->show();
            }
            m_photo = photo;
        }
        if (m_shade == nullptr) {
            m_shade = new HeroShade(this);
        }
        m_shade->show();
        // Sets the stacking: photo or fallback lowest, shade above it, and the texts raised over
        // both in place_().
        m_shade->raise();
        // Takes the chip, place, name and price widgets with it, as they are its children. The
        // name and price are made again each time; the chip and place line may not be, so their
        // pointers are cleared below before anything can read them.
        delete m_texts;
        m_texts = new QWidget(this);
        m_texts->setObjectName(QStringLiteral("v3-project-hero-texts"));
        auto* column = new QVBoxLayout(m_texts);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        // The stretch takes the spare height, which pushes the texts down onto the dark end of the
        // shade.
        column->addStretch(1);
        m_chip = nullptr;
        m_place = nullptr;
        // The compact hero drops the availability and the place line and keeps the name and price.
        if (!compact && project.availabilityStatus) {
            auto* pill = new HeroChip(maps_v3_project_cards::mapsV3ReadableStatus(project.availabilityStatus), m_texts);
            pill->setObjectName(QStringLiteral("v3-project-availability"));
            column->addWidget(pill, 0, Qt::AlignLeading);
            m_chip = pill;
        }
        const QColor white(Qt::white);
        // The name in heavy type (the title's size at weight 800), at most two lines.
        auto* name = new ClampedText(project.name, page_text::style(page_text::Role::title).withWeight(800), white, 2, m_texts);
        name->setObjectName(QStringLiteral("v3-project-name"));
        column->addWidget(name);
        m_name = name;
        QStringList place;
        // Missing and empty parts are left out, so a project without a district reads developer,
        // separator, emirate.
        for (const auto& part : {project.developer, project.district, project.emirate}) {
            if (part && !part->isEmpty()) {
                place << *part;
            }
        }
        if (!compact && !place.isEmpty()) {
            ClampedText* line = page_text::clamped(place.join(QStringLiteral(" · ")), page_text::Role::body, 2, m_texts);
            line->setObjectName(QStringLiteral("v3-project-place"));
            line->setColour(white);
            column->addWidget(line);
            m_place = line;
        }
        QLabel* price = page_text::label(maps_v3_project_sheet::price(project), page_text::Role::strong, m_texts, true, white);
        price->setObjectName(QStringLiteral("v3-project-price"));
        column->addWidget(price);
        m_price = price;
        m_inset = pageWidth < maps_v3_project_sheet::kNarrowWidth ? 18 : 28;
        m_texts->show();
        // Called directly because a redraw that leaves the height unchanged brings no resize
        // event, and the new texts would have no geometry. m_inset must be set before it.
        place_();
    }

    [[nodiscard]] QWidget* chip() const { return m_chip; }
    [[nodiscard]] QWidget* placeLine() const { return m_place; }
    [[nodiscard]] QWidget* nameLine() const { return m_name; }
    [[nodiscard]] QLabel* priceLine() const { return m_price; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place_();
    }

private:
    // The layers are in no layout, so this is what sizes them. The null tests matter: a resize may
    // come before the first redraw.
    void place_() {
        const QRect all = rect();
        for (QWidget* layer : {static_cast<QWidget*>(m_image), m_fallback, m_shade}) {
            if (layer != nullptr) {
                layer->setGeometry(all);
            }
        }
        if (m_texts != nullptr) {
            // The inset is taken off both sides, then the width is capped and centred. A hero 400
            // wide with inset 18 gives 364 at x = 18, provided the cap is not smaller.
            const int width = std::min(all.width() - 2 * m_inset, maps_v3_project_sheet::kMaxContentWidth);
            m_texts->setGeometry((all.width() - width) / 2, m_inset, width, all.height() - 2 * m_inset);
            m_texts->raise();
        }
    }

    // The address the present image or fallback was built for; redraw() compares it with the
    // record's.
    QString m_photo;
    MapsV3PublicImage* m_image = nullptr;
    QWidget* m_fallback = nullptr;
    QWidget* m_shade = nullptr;
    QWidget* m_texts = nullptr;
    QWidget* m_chip = nullptr;
    QWidget* m_place = nullptr;
    QWidget* m_name = nullptr;
    QLabel* m_price = nullptr;
    int m_inset = 28;
};

// The strip at the bottom: a text, an optional action and a dismiss button; without an action it goes
// after a few seconds.
class MapsV3ProjectSheet::MessageStrip final : public ZeltoSurface {
public:
    // Starts hidden and empty. It belongs to no layout: the owner positions it through onPlace
    // whenever a message is shown.
    explicit MessageStrip(QWidget* parent) : ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, parent) {
        setObjectName(QStringLiteral("v3-project-message"));
        setRadius(14);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 8, 10);
        row->setSpacing(8);
        m_text = page_text::label(QString(), page_text::Role::body, this, true);
        row->addWidget(m_text, 1);
        m_action = new ZeltoLiquidButton(QString(), this);
        m_action->setGlass(true);
        row->addWidget(m_action);
        auto* close = new KivoIconButton(QStringLiteral("close"), DesignContext::instance().copy(QStringLiteral("Dismiss")), 36, 18, this);
        connect(close, &TapControl::tapped, this, [this] { dismiss(); });
        row->addWidget(close);
        hide();
    }

    void showMessage(const QString& text, const std::optional<MapsV3MessageAction>& action) {
        // Stops the timer of the message before, which would otherwise close this one early.
        m_timer.cancel();
        page_text::setText(m_text, text);
        m_action->setVisible(action.has_value());
        if (action) {
            m_action->setLabel(action->label);
            m_action->setIcon(action->icon);
            // A copy, since the button runs it long after the reference passed in may have ended.
            const auto run = action->run;
            m_action->setSyncAction([this, run] {
                // Dismissed before the action runs, so a message that the action itself raises is
                // not closed straight away.
                dismiss();
                if (run) {
                    run();
                }
            });
        } else {
            m_timer = appClock().singleShot(std::chrono::milliseconds(kMessageMs), [this] { dismiss(); });
        }
        // Must come before the placing request, as layoutSizes() skips a hidden strip.
        show();
        raise();
        if (parentWidget() != nullptr) {
            parentWidget()->update();
        }
        placeRequested();
    }

    void dismiss() {
        m_timer.cancel();
        page_text::setText(m_text, QString());
        hide();
    }

    // isHidden() looks at the strip's own flag, so a message set while the page is not yet on
    // screen is still reported.
    [[nodiscard]] QString text() const { return isVisible() || !isHidden() ? m_text->text() : QString(); }

    // Set by the owner after construction; while it is empty, showing a message moves nothing.
    std::function<void()> onPlace;

private:
    void placeRequested() {
        if (onPlace) {
            onPlace();
        }
    }
    QLabel* m_text;
    ZeltoLiquidButton* m_action;
    TimerHandle m_timer;
};

// Defined here because Hero is a complete type only in this file, and turning its pointer into a
// QWidget pointer needs that. The same goes for messageStrip().
QWidget* MapsV3ProjectSheet::hero() const {
    return m_hero;
}

QWidget* MapsV3ProjectSheet::messageStrip() const {
    return m_strip;
}

// The position in this list is the tab's index everywhere: in m_views, the tab bar and the menu,
// and as the literal 2 for Payment and 5 for Location. Reordering means changing buildTabs() and
// the projectChanged handler too. The texts are English and are translated where shown.
const QStringList& MapsV3ProjectSheet::tabLabels() {
    static const QStringList labels{QStringLiteral("Overview"),     QStringLiteral("Units"),
                                    QStringLiteral("Payment"),      QStringLiteral("Media"),
                                    QStringLiteral("Intelligence"), QStringLiteral("Location / Transit"),
                                    QStringLiteral("Contacts"),     QStringLiteral("Amenities"),
                                    QStringLiteral("Developer"),    QStringLiteral("Investment")};
    return labels;
}

// The order matters. The state exists before any widget reads it, the app bar and body make the
// widgets that the redraw calls use, and those calls read the current state themselves, since the
// signals are connected after them.
MapsV3ProjectSheet::MapsV3ProjectSheet(MapsV3ProjectSheetInputs inputs, MapsV3ProjectSheetState::ContactsMerge contacts,
                                       std::shared_ptr<MapTileProvider> tiles, QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<MapsV3ProjectSheetState>(std::move(inputs), std::move(contacts))),
      m_tiles(tiles ? std::move(tiles) : std::make_shared<MapsV3NetworkTileProvider>()) {
    setObjectName(QStringLiteral("v3-project-sheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildAppBar(column);
    buildBody(column);
    m_barHolder = new QWidget(canvas);
    auto* barRow = new QHBoxLayout(m_barHolder);
    // The bar keeps its own 16 px side and 10 px vertical margins.
    barRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_barHolder);
    // Parented to the canvas but kept out of its column, so it floats over the page and takes no
    // room.
    m_strip = new MessageStrip(canvas);
    m_strip->onPlace = [this] { layoutSizes(); };

    // Every load starts now, before any tab is shown; the tabs then follow their own load.
    m_state->start();
    buildTabs();
    redrawHeader();
    redrawSave();
    redrawBrochureBar();
    // Refreshes what reads the record directly. The other load views are left alone, so what the
    // user has open in them is kept.
    connect(m_state.get(), &MapsV3ProjectSheetState::projectChanged, this, [this] {
        redrawHeader();
        redrawSave();
        redrawBrochureBar();
        // The payment summary falls back on the record; the location reads only the record.
        if (auto* payment = qobject_cast<MapsV3LoadView*>(m_views[2]); payment != nullptr && m_state->load(payment->key()).ready()) {
            // Only for a ready load: otherwise there is no content to renew, and the view builds
            // it when its answer arrives.
            payment->rebuild();
        }
        // The other views exist by now, so this call replaces the location view alone.
        buildTabs();
    });
    // Each tab follows its own load; of the frame, only the brochure bar depends on one, the media
    // load.
    connect(m_state.get(), &MapsV3ProjectSheetState::loadChanged, this, [this](const QString& key) {
        if (key == QLatin1String(maps_v3_loads::kMedia)) {
            redrawBrochureBar();
        }
    });
    connect(m_state.get(), &MapsV3ProjectSheetState::selectionChanged, this, &MapsV3ProjectSheet::redrawSave);
    // A new text scale resizes the hero and the tabs.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        redrawHeader();
        layoutSizes();
    });
    // Messages from any tab reach the strip this way: a tab calls message() on its context, which
    // passes it to the state.
    connect(m_state.get(), &MapsV3ProjectSheetState::messageRequested, this,
            [this](const QString& text, const std::optional<MapsV3MessageAction>& action) { m_strip->showMessage(text, action); });
}

// The state is disposed first, while it still exists. It is then destroyed as a member, and the
// child widgets go only after that, in the QWidget base, so a tab's destructor must not use the
// state.
MapsV3ProjectSheet::~MapsV3ProjectSheet() {
    m_state->dispose();
}

void MapsV3ProjectSheet::buildAppBar(QVBoxLayout* column) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("v3-project-app-bar"));
    toast_clearance::keepClearOf(bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    auto* back = new ZeltoBackButton(44, bar);
    const QString backLabel = m_state->inputs().backLabel.value_or(DesignContext::instance().copy(QStringLiteral("Back to map")));
    back->setAccessibleName(backLabel);
    back->setToolTip(backLabel);
    connect(back, &TapControl::tapped, this, &MapsV3ProjectSheet::goBack);
    m_back = back;
    row->addWidget(back);
    // One line, cut with an ellipsis when the bar is narrow; its colour follows the theme.
    ClampedText* title = page_text::clamped(DesignContext::instance().copy(QStringLiteral("Project details")), page_text::Role::title, 1, bar);
    title->setObjectName(QStringLiteral("v3-project-title"));
    // With its size hint ignored the title can shrink to nothing, so a narrow bar cuts the title
    // and not the buttons.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The title is the connection's context, so the link to the shared DesignContext ends when the
    // title is deleted.
    connect(&DesignContext::instance(), &DesignContext::changed, title,
            [title] { title->setColour(page_text::color(page_text::Role::title)); });
    row->addWidget(title, 1, Qt::AlignVCenter);
    // A context without a load: its answer is null and its retry() does nothing.
    const MapsV3TabContext context{m_state.get(), QString(), nullptr};
    if (QWidget* shortcut = maps_v3_project_slots::brochureShortcut(context, bar)) {
        row->addWidget(shortcut);
    }
    m_menu = new KivoIconButton(QStringLiteral("view_list"), DesignContext::instance().copy(QStringLiteral("All project tabs")), 44, 22, bar);
    m_menu->setObjectName(QStringLiteral("v3-project-tab-menu"));
    connect(m_menu, &TapControl::tapped, this, &MapsV3ProjectSheet::openTabMenu);
    row->addWidget(m_menu);
    // Icon and label are only the starting ones; redrawSave() sets the real ones.
    m_save = new KivoIconButton(QStringLiteral("bookmark_border"), DesignContext::instance().copy(QStringLiteral("Save")), 44, 22, bar);
    m_save->setObjectName(QStringLiteral("v3-project-save"));
    // Just asks the state to toggle. The icon follows through selectionChanged, so a change made
    // elsewhere is shown in the same way.
    connect(m_save, &TapControl::tapped, this, [this] { m_state->toggleSaved(); });
    row->addWidget(m_save);
    column->addWidget(bar);
}

void MapsV3ProjectSheet::buildBody(QVBoxLayout* column) {
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("v3-project-body"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the viewport's width; with the horizontal bar off, nothing could be
    // reached sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(m_scroll);
    content->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_hero = new Hero(content);
    stack->addWidget(m_hero);
    // The tab bar stands right under the hero; the page below is exactly one viewport minus the bar
    // high, so once the hero has scrolled away the bar stays at the top while the tab scrolls itself.
    m_tabHolder = new PinnedTabArea(content);
    m_tabHolder->setObjectName(QStringLiteral("v3-project-tabs"));
    auto* tabRow = new QHBoxLayout(m_tabHolder);
    // These two single pixels are the "+ 2" and "- 2" in layoutSizes(); change them together.
    tabRow->setContentsMargins(0, 1, 0, 1);
    QStringList labels;
    for (const QString& label : tabLabels()) {
        labels << DesignContext::instance().copy(label);
    }
    m_tabs = new ZeltoLiquidTabBar(labels, m_tabHolder);
    m_tabs->setScrollable(true);
    m_tabs->setTabAlignment(TabAlignment::start);
    m_tabs->setIndicatorWeight(2);
    m_tabs->setMaximumWidth(maps_v3_project_sheet::kMaxContentWidth);
    // Connects the bar to setCurrentTab(), which also sets the bar's index; the comparisons there
    // stop the two from calling each other without end.
    connect(m_tabs, &ZeltoLiquidTabBar::currentChanged, this, &MapsV3ProjectSheet::setCurrentTab);
    tabRow->addWidget(m_tabs);
    stack->addWidget(m_tabHolder);
    m_pageArea = new QWidget(content);
    m_pageArea->setObjectName(QStringLiteral("v3-project-pages"));
    auto* pages = new QHBoxLayout(m_pageArea);
    pages->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_pageArea);
    m_scroll->setWidget(content);
    // The page under the tab bar is one viewport high: follow the viewport's own size (the sheet's
    // resize comes before its children are laid out).
    m_scroll->viewport()->installEventFilter(this);
    column->addWidget(m_scroll, 1);
}

// Works in two ways: the first call makes all the views, a later one only a new location view.
// Both then refill the row in tab order and show the current tab.
void MapsV3ProjectSheet::buildTabs() {
    auto* pages = static_cast<QHBoxLayout*>(m_pageArea->layout());
    MapsV3ProjectSheetState& state = *m_state;
    const auto loadView = [&](const char* key, MapsV3TabBuilder builder) {
        return new MapsV3LoadView(state, QString::fromLatin1(key), std::move(builder), m_pageArea);
    };
    const MapsV3TabContext bare{m_state.get(), QString(), nullptr};
    if (m_views[0] == nullptr) {
        using namespace maps_v3_loads;
        m_views[0] = loadView(kOverview, &maps_v3_project_tabs::overview);
        m_views[1] = loadView(kUnits, &maps_v3_project_slots::unitsTab);
        m_views[2] = loadView(kPayment, &maps_v3_project_tabs::payment);
        m_views[3] = loadView(kMedia, &maps_v3_project_slots::mediaTab);
        m_views[4] = loadView(kIntelligence, &maps_v3_project_tabs::intelligence);
        m_views[6] = loadView(kContacts, &maps_v3_project_tabs::contacts);
        // Overview, Amenities and Developer share the overview load: three views, one answer.
        m_views[7] = loadView(kOverview, &maps_v3_project_tabs::amenities);
        m_views[8] = loadView(kOverview, &maps_v3_project_tabs::developer);
        QWidget* investment = maps_v3_project_slots::investmentTab(bare, m_pageArea);
        // An empty page stands in when there is no investment tab, because the loop below uses
        // every entry without a null test.
        m_views[9] = investment != nullptr ? investment : new QWidget(m_pageArea);
    }
    // The location view reads only the record in use: built with the page and again when it changes.
    QWidget* location = maps_v3_project_tabs::location(bare, m_tiles, m_pageArea);
    location->setObjectName(QStringLiteral("v3-project-location"));
    if (m_views[5] != nullptr) {
        // Hidden at once, as deleteLater() waits for the event loop and the old view would until
        // then show beside the new one.
        m_views[5]->hide();
        m_views[5]->deleteLater();
    }
    m_views[5] = location;
    // Deletes the layout items, not the widgets in them. Emptying the row lets the new location
    // view return to sixth place instead of the end.
    while (pages->count() > 0) {
        delete pages->takeAt(0);
    }
    for (int i = 0; i < kTabCount; ++i) {
        QWidget* view = m_views[static_cast<std::size_t>(i)];
        view->setProperty("v3TabIndex", i);
        pages->addWidget(view, 1);
        // Keeps the user on the same tab after a rebuild, even when the location view was the one
        // replaced.
        view->setVisible(i == m_current);
    }
}

// The single way to change tab, used by the bar and the menu. An index out of range is clamped, so
// -1 opens the first tab.
void MapsV3ProjectSheet::setCurrentTab(int index) {
    index = std::clamp(index, 0, kTabCount - 1);
    // Keeps the bar in step when the call comes from the menu. If the bar answers with
    // currentChanged, the nested call makes the switch and this one returns at the next test.
    if (m_tabs->currentIndex() != index) {
        m_tabs->setCurrentIndex(index);
    }
    if (index == m_current) {
        return;
    }
    // The tab controller animates to the new tab; it jumps when the platform asks for reduced motion.
    // A slide still running ends at once (found by name: the slide is no meta-object of its own).
    if (QWidget* running = m_pageArea->findChild<QWidget*>(QStringLiteral("v3-project-page-slide"), Qt::FindDirectChildrenOnly)) {
        // Deleted at once and not deferred: the slide is a child of the page area, so the pictures
        // grabbed below would include it.
        delete running;
    }
    // An unseen or empty page area has nothing to picture, so the tab just switches.
    const bool animate = !DesignContext::instance().animationsDisabled() && isVisible() && m_pageArea->width() > 0 &&
                         m_pageArea->height() > 0;
    // Must be taken before the old view is hidden.
    const QPixmap before = animate ? m_pageArea->grab() : QPixmap();
    // A later tab comes in from the end side, an earlier one from the start side.
    const bool forward = index > m_current;
    m_views[static_cast<std::size_t>(m_current)]->hide();
    m_current = index;
    m_views[static_cast<std::size_t>(m_current)]->show();
    if (animate) {
        // Lays the new view out now. Layout work normally waits for the event loop, and the
        // picture would show the page at its old size.
        m_pageArea->layout()->activate();
        const QPixmap after = m_pageArea->grab();
        // In a left-to-right layout a later tab moves the pictures left and an earlier one right;
        // right to left swaps both, which is what the inequality below yields.
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        // Pictures move left when the new page enters from the right.
        new PageSlide(before, after, forward != rightToLeft, m_pageArea);
    }
}

// Makes a new menu at each opening, so the check mark is on the current tab; it deletes itself
// when closed. popup() returns at once, so the switch comes later through the action's signal.
void MapsV3ProjectSheet::openTabMenu() {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("v3-project-tab-menu-list"));
    menu->setToolTip(DesignContext::instance().copy(QStringLiteral("All project tabs")));
    menu->setAccessibleName(DesignContext::instance().copy(QStringLiteral("All project tabs")));
    for (int i = 0; i < kTabCount; ++i) {
        QAction* action = menu->addAction(DesignContext::instance().copy(tabLabels()[i]));
        action->setCheckable(true);
        action->setChecked(i == m_current);
        connect(action, &QAction::triggered, this, [this, i] { setCurrentTab(i); });
    }
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 36px; padding: 6px 16px; }"));
    menu->popup(m_menu->mapToGlobal(QPoint(0, m_menu->height())));
}

// Uses the sheet's own width, since the hero may not have been laid out at the new size yet.
void MapsV3ProjectSheet::redrawHeader() {
    m_hero->redraw(m_state->project(), width(), DesignContext::instance().textScale());
}

void MapsV3ProjectSheet::redrawSave() {
    const bool saved = m_state->saved();
    m_save->setIcon(saved ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    // The label names what a tap will do, not the present state, and serves as tooltip and
    // accessible name alike.
    const QString tip = DesignContext::instance().copy(saved ? QStringLiteral("Remove saved") : QStringLiteral("Save"));
    m_save->setToolTip(tip);
    m_save->setAccessibleName(tip);
}

// Builds the bar anew each time, as its content depends on both the record and the media answer.
// While that load is not ready the slot gets a null answer, and it may return no bar at all.
void MapsV3ProjectSheet::redrawBrochureBar() {
    auto* row = static_cast<QHBoxLayout*>(m_barHolder->layout());
    if (m_bar != nullptr) {
        m_bar->hide();
        m_bar->deleteLater();
        m_bar = nullptr;
    }
    const MapsV3Load& media = m_state->load(QString::fromLatin1(maps_v3_loads::kMedia));
    const MapsV3TabContext context{m_state.get(), QString::fromLatin1(maps_v3_loads::kMedia), media.ready() ? &media.value : nullptr};
    m_bar = maps_v3_project_slots::brochureBar(context, m_barHolder);
    if (m_bar != nullptr) {
        m_bar->setMaximumWidth(maps_v3_project_sheet::kMaxContentWidth);
        row->addWidget(m_bar, 1, Qt::AlignHCenter);
    }
    // An empty holder is hidden so that it takes no room and layoutSizes() counts no bar height
    // under the strip.
    m_barHolder->setVisible(m_bar != nullptr);
}

QString MapsV3ProjectSheet::messageText() const {
    return m_strip->isHidden() ? QString() : m_strip->text();
}

// Sets the heights that make the tab bar pin. With a tab height of 48 and a viewport of 700, the
// holder is 50 and the page 650, together one viewport, so scrolling ends exactly when the hero is
// gone.
void MapsV3ProjectSheet::layoutSizes() {
    const double scale = DesignContext::instance().textScale();
    const int tab = static_cast<int>(std::lround(maps_v3_project_sheet::tabHeight(scale)));
    m_tabs->setFixedHeight(tab);
    m_tabHolder->setFixedHeight(tab + 2);
    // Only the height is read. The content's height can bring in a vertical scroll bar, which
    // changes the viewport's width alone, so the resize filter does not keep setting itself off.
    const int viewport = m_scroll->viewport()->height();
    // Below a viewport of 242 plus the tab height, the floor of 240 holds, and the page then
    // scrolls a little past the pinned position.
    m_pageArea->setFixedHeight(std::max(240, viewport - tab - 2));
    if (m_strip != nullptr && !m_strip->isHidden()) {
        QWidget* host = m_strip->parentWidget();
        const int width = std::min(host->width() - 32, maps_v3_project_sheet::kMaxContentWidth);
        // heightForWidth() is not positive when the strip's layout has no such rule; the size hint
        // is used then. Wrapped text needs the height for the real width.
        const int height = m_strip->heightForWidth(width) > 0 ? m_strip->heightForWidth(width) : m_strip->sizeHint().height();
        const int bottom = m_barHolder->isVisible() ? m_barHolder->height() : 0;
        // Keeps 12 px above the brochure bar, or above the bottom edge without one. A host 600
        // high with a 60 px bar and a 48 px strip gives y = 480.
        m_strip->setGeometry((host->width() - width) / 2, host->height() - bottom - height - 12, width, height);
    }
}

void MapsV3ProjectSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The hero depends on width and text scale, so a change of height alone does not rebuild its
    // texts.
    if (event->oldSize().width() != event->size().width()) {
        redrawHeader();
    }
    layoutSizes();
}

// Only watches: the event goes on to the viewport as usual. This also catches viewport changes
// without a sheet resize, such as the brochure bar coming or going.
bool MapsV3ProjectSheet::eventFilter(QObject* watched, QEvent* event) {
    if (m_scroll != nullptr && watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        layoutSizes();
    }
    return QWidget::eventFilter(watched, event);
}

void MapsV3ProjectSheet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The hero's texts and the strip's height depend on the font, so both are worked out again.
    if (event->type() == QEvent::FontChange) {
        redrawHeader();
        layoutSizes();
    }
}

// When the navigation reports that it did not close the page, the sheet hides itself, so the back
// button still has an effect.
void MapsV3ProjectSheet::goBack() {
    if (!desktop_navigation::desktopSafePop(this)) {
        hide();
    }
}
