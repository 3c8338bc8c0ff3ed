// The quick-action button, the menu panels and the application's environment for the entries.
#include "screens/workspace/quick_actions/quick_action_views.h"

#include "locale/launchers.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Shared by the tile's sizeHint() and paintContent(), so the measured and the drawn text match. At
// scale 1 and text scale 1.5 the size is 16.5, rounded to 17 pixels; the floor of 1 is there
// because Qt rejects a pixel size of zero or less.
QFont labelFont(double scale) {
    QFont font = design::font(DesignContext::instance().theme().text.labelSmall);
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(11 * scale * DesignContext::instance().textScale()))));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    return font;
}

}  // namespace

// ---- QuickActionMenuEffect ----

QuickActionMenuEffect::QuickActionMenuEffect(QObject* parent) : KivoMotionEffect(parent) {}

void QuickActionMenuEffect::setLook(double opacity, double scale) {
    // Differences below one millionth count as no change and cause no repaint.
    if (std::abs(opacity - m_opacity) < 1e-6 && std::abs(scale - m_scale) < 1e-6) {
        return;
    }
    m_opacity = opacity;
    m_scale = scale;
    update();
}

QRectF QuickActionMenuEffect::boundingRectFor(const QRectF& rect) const {
    // Half of the growth goes to each side. A 200-pixel-wide panel at scale 1.04 gives 0.02, so 4
    // pixels plus the 1-pixel margin are added left and right. Below full size the growth is held
    // at 0 and the margin alone remains.
    const double grow = std::max(0.0, m_scale - 1.0) / 2.0;
    return rect.adjusted(-rect.width() * grow - 1, -rect.height() * grow - 1, rect.width() * grow + 1,
                         rect.height() * grow + 1);
}

void QuickActionMenuEffect::draw(QPainter* painter) {
    // Grown or shrunk about its centre.
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    QTransform about;
    // QTransform applies the last call to a point first: the centre moves to the origin, the
    // scaling happens there, and the centre moves back.
    about.translate(centre.x(), centre.y());
    about.scale(m_scale, m_scale);
    about.translate(-centre.x(), -centre.y());
    // At full size an exact identity is passed, free of rounding left over from the two
    // translations.
    drawMoved(painter, m_opacity, std::abs(m_scale - 1.0) < 1e-6 ? QTransform() : about);
}

// ---- ProviderNavigationQuickAction ----

ProviderNavigationQuickAction::ProviderNavigationQuickAction(double size, QWidget* parent)
    : TapControl(parent, 0.96),
      m_size(size),
      m_cycle([this] { followIcon(); }),
      m_iconChange(new FrameAnimation(std::chrono::milliseconds(180), this)) {
    setObjectName(QStringLiteral("provider-navigation-quick-action"));
    connect(m_iconChange, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Forgetting the old icon at the end makes paintContent() draw the new one alone at its full
    // share.
    connect(m_iconChange, &FrameAnimation::completed, this, [this] {
        m_leavingIcon.clear();
        update();
    });
    const int side = std::max(1, static_cast<int>(std::lround(size)));
    setFixedSize(side, side);
    setFocusRingRadius(side / 2.0);
    // A change of language, palette or app state arrives through this one signal. refresh() renews
    // the name and tooltip as well as the icon and colour.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_cycle.setAppResumed(DesignContext::instance().environment().appResumed);
        refresh();
    });
    // The signal reports later changes only, so the state at construction is read by hand.
    m_cycle.setAppResumed(DesignContext::instance().environment().appResumed);
    refresh();
}

// The constructor fixed the size, so the current size is also the wanted one.
QSize ProviderNavigationQuickAction::sizeHint() const {
    return size();
}

void ProviderNavigationQuickAction::setActive(bool active) {
    if (active == m_cycle.active()) {
        return;
    }
    m_cycle.setActive(active);
    // The full refresh is needed here: the label comes from the cycle too, and followIcon() alone
    // would leave the old name and tooltip.
    refresh();
}

void ProviderNavigationQuickAction::showEvent(QShowEvent* event) {
    TapControl::showEvent(event);
    m_cycle.setShown(true);
}

void ProviderNavigationQuickAction::hideEvent(QHideEvent* event) {
    TapControl::hideEvent(event);
    m_cycle.setShown(false);
}

void ProviderNavigationQuickAction::refresh() {
    const QString label = copy(m_cycle.labelKey());
    setAccessibleName(label);
    setToolTip(label);
    followIcon();
}

bool ProviderNavigationQuickAction::isChangingIcon() const {
    return m_iconChange->isRunning();
}

void ProviderNavigationQuickAction::followIcon() {
    const KivoPalette& palette = DesignContext::instance().palette();
    const QString icon = m_cycle.iconName();
    const QColor colour = m_cycle.usesPrimaryColour() ? palette.primary : palette.textPrimary;
    // The cross-fade needs a previous icon, so the first icon appears at once, as does any icon
    // while animations are off. If a change is still running, the icon that was coming in becomes
    // the leaving one and the animation restarts from 0. The same icon with another colour takes
    // neither branch and is just repainted.
    if (icon != m_shownIcon && !m_shownIcon.isEmpty() && !DesignContext::instance().animationsDisabled()) {
        m_leavingIcon = m_shownIcon;
        m_leavingColour = m_shownColour;
        m_iconChange->setValue(0);
        m_iconChange->forward();
    } else if (icon != m_shownIcon) {
        m_iconChange->stop();
        m_leavingIcon.clear();
    }
    // Stored after the branches, because the first one still needs the previous icon and colour.
    m_shownIcon = icon;
    m_shownColour = colour;
    update();
}

void ProviderNavigationQuickAction::paintContent(QPainter& painter) {
    const KivoPalette& palette = DesignContext::instance().palette();
    const QRectF box(rect());
    LiquidPaintSpec spec;
    spec.role = KivoGlassRole::chrome;
    // Half the height rounds the ends fully into a pill; the radius is capped at 999.
    spec.radii = CornerRadii::all(std::min(999.0, box.height() / 2));
    spec.tint = palette.surfaceElevated;
    liquid_paint::paint(painter, this, box, spec);
    const QColor colour = m_cycle.usesPrimaryColour() ? palette.primary : palette.textPrimary;
    // Each icon at its share of the change: the new one fades and grows in as the old one fades and
    // shrinks away.
    const auto paintIcon = [&painter, &box](const QString& name, const QColor& ink, double share) {
        if (share <= 0) {
            return;
        }
        // At a quarter of the change the new icon is 28 × 0.25 = 7 pixels at 25 % opacity, and the
        // old one 21 pixels at 75 %.
        const double side = 28 * share;
        painter.save();
        // Multiplied into the painter's opacity, so any fade already set on it is kept; restore()
        // stops the share from reaching the other icon.
        painter.setOpacity(painter.opacity() * share);
        app_icons::paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                         name, ink);
        painter.restore();
    };
    // Without a running change or a leaving icon the share is 1, which skips the old icon and
    // draws the current one at full size.
    const double t = m_iconChange->isRunning() && !m_leavingIcon.isEmpty() ? m_iconChange->value() : 1.0;
    if (t < 1.0) {
        paintIcon(m_leavingIcon, m_leavingColour, 1.0 - t);
    }
    paintIcon(m_cycle.iconName(), colour, t);
}

// ---- QuickActionTile ----

QuickActionTile::QuickActionTile(const QuickActionEntrySpec& spec, double uiScale, QWidget* parent)
    : TapControl(parent, 0.96), m_spec(spec), m_scale(uiScale) {
    setObjectName(spec.objectName);
    setFocusRingRadius(16 * uiScale);
    const QString text = label();
    setAccessibleName(text);
    // The painted label may be elided, so the tooltip carries it whole.
    setToolTip(text);
    setFixedSize(sizeHint());
}

QString QuickActionTile::label() const {
    return quick_actions::label(m_spec, DesignContext::instance().languageCode());
}

QSize QuickActionTile::sizeHint() const {
    const QFontMetricsF metrics(labelFont(m_scale));
    // Top margin 10, circle 38, gap 8, one line of text, bottom margin 10, all but the text times
    // the scale. At scale 1 with a 13.2-pixel line that is 79.2, rounded up to 80 so the text is
    // not cut. paintContent() places its parts by the same sums, so change both together.
    const double height = 10 * m_scale + 38 * m_scale + 8 * m_scale + metrics.height() + 10 * m_scale;
    return {static_cast<int>(std::lround(92 * m_scale)), static_cast<int>(std::ceil(height))};
}

// An entry without its own accent takes the theme's on-surface colour.
QColor QuickActionTile::accent() const {
    return m_spec.accent ? QColor::fromRgba(*m_spec.accent)
                         : DesignContext::instance().theme().scheme.onSurface;
}

void QuickActionTile::paintContent(QPainter& painter) {
    const ColorScheme& scheme = DesignContext::instance().theme().scheme;
    const QColor tone = accent();
    const double s = m_scale;
    // Half a pixel inwards, so the 1-pixel border, which is centred on its path, falls inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(tone, 0.35), 1.0));
    painter.setBrush(withAlpha(scheme.onSurface, 0.05));
    painter.drawRoundedRect(box, 16 * s, 16 * s);

    // The top margin plus the radius: at scale 1 the centre is at 29 and the circle spans 10 to
    // 48.
    const QPointF centre(box.center().x(), 10 * s + 19 * s);
    painter.setPen(QPen(withAlpha(tone, 0.30), 1.0));
    painter.setBrush(withAlpha(tone, 0.16));
    painter.drawEllipse(centre, 19 * s, 19 * s);
    app_icons::paint(painter, QRectF(centre.x() - 10 * s, centre.y() - 10 * s, 20 * s, 20 * s), m_spec.icon,
                     tone);

    const QFont font = labelFont(s);
    const QFontMetricsF metrics(font);
    // Starts below the circle and the gap, at 56 for scale 1. A 92-pixel tile has a 91-pixel box,
    // which leaves 71 pixels for the label before it is elided.
    const QRectF textBox(10 * s, 10 * s + 38 * s + 8 * s, box.width() - 20 * s, metrics.height());
    painter.setFont(font);
    painter.setPen(scheme.onSurface);
    painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter,
                     metrics.elidedText(label(), Qt::ElideRight, textBox.width()));
}

// ---- QuickActionPanel ----

QuickActionPanel::QuickActionPanel(QuickActionMenu menu, double uiScale,
                                   std::function<void(QuickActionEntry)> onEntry, QWidget* parent)
    : QWidget(parent), m_menu(menu), m_scale(uiScale) {
    const bool assistant = menu == QuickActionMenu::assistant;
    setObjectName(assistant ? QStringLiteral("quick_actions_assistant_menu")
                            : QStringLiteral("quick_actions_support_menu"));
    setAccessibleName(copy(assistant ? QStringLiteral("Quick actions") : QStringLiteral("Support")));
    const int gap = static_cast<int>(std::lround(10 * uiScale));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    QHBoxLayout* row = nullptr;
    int currentRow = 0;
    // The tiles' handlers share one callable, so any state it holds is common to them, and it
    // lives as long as one of the connections does.
    auto shared = std::make_shared<std::function<void(QuickActionEntry)>>(std::move(onEntry));
    for (const QuickActionEntrySpec& spec : quick_actions::entries(menu)) {
        // A new row starts whenever the row number differs from the previous entry's, so entries
        // of one row must stand together: 0, 0, 1, 1 gives two rows, but 0, 1, 0 would give three.
        // The null test covers a first entry whose row number is already 0.
        if (row == nullptr || spec.row != currentRow) {
            row = new QHBoxLayout();
            row->setSpacing(gap);
            row->setContentsMargins(0, 0, 0, 0);
            column->addLayout(row);
            currentRow = spec.row;
        }
        // The panel owns the tile as its parent; m_tiles holds plain pointers to it.
        auto* tile = new QuickActionTile(spec, uiScale, this);
        const QuickActionEntry entry = spec.entry;
        connect(tile, &TapControl::tapped, this, [shared, entry] {
            // Calling an empty std::function throws, so a panel built without a callback ignores
            // the tap.
            if (*shared) {
                (*shared)(entry);
            }
        });
        row->addWidget(tile);
        m_tiles.append(tile);
    }
    // The panel takes the size its tiles need and cannot be resized from outside.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void QuickActionPanel::setAcceptsTaps(bool accepts) {
    // With this attribute Qt passes mouse events to whatever lies beneath the panel, as if it and
    // its tiles were not there. It covers the mouse only, so the tiles are also told directly.
    setAttribute(Qt::WA_TransparentForMouseEvents, !accepts);
    for (QuickActionTile* tile : m_tiles) {
        tile->setInteractive(accepts);
    }
}

void QuickActionPanel::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = DesignContext::instance().theme().scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withAlpha(scheme.onSurface, 0.12), 1.0));
    painter.setBrush(scheme.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22 * m_scale, 22 * m_scale);
}

// ---- AppQuickActionEnvironment ----

namespace {

// The launcher is taken by value: the openers hand out a reference to their slot, and this copy
// stays in the coroutine's frame while the dialog is open, even if another launcher is installed
// meanwhile.
QCoro::Task<void> runLauncher(workspace_openers::Launcher launcher, QPointer<QWidget> context,
                              QuickActionEntry entry) {
    if (!launcher || !context) {
        toasts::showPlainToast(copy(quick_actions::notAvailableMessage(entry)));
        co_return;
    }
    QCoro::Task<void> opened = launcher(context.data());
    // Awaiting the launcher's task makes openAgent() and openAi() complete when that task does,
    // not when the dialog appears.
    co_await std::move(opened);
}

// Takes charge of `page`: the navigator found from `context` gets it, or else the root navigator.
// With neither, it is deleted here, since its callers build it without a parent and nothing else
// would free it.
void pushPage(QWidget* context, QWidget* page, const QString& routeName) {
    AppNavigator* navigator = context != nullptr ? AppNavigator::of(context) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        delete page;
        return;
    }
    navigator->push(page, routeName);
}

}  // namespace

// Held in a QPointer, so the openers below can tell when the widget has been destroyed and show
// the toast instead.
AppQuickActionEnvironment::AppQuickActionEnvironment(QWidget* context) : m_context(context) {}

bool AppQuickActionEnvironment::canAccessTeamFeature(const QString& key) const {
    return main::appStore().canAccessTeamFeature(key);
}

void AppQuickActionEnvironment::showToast(const QString& text) {
    // Passes the text through the copy table, so callers give the English wording.
    toasts::showPlainToast(copy(text));
}

QCoro::Task<void> AppQuickActionEnvironment::openAgent() {
    return runLauncher(workspace_openers::agentLauncher(), m_context, QuickActionEntry::agent);
}

QCoro::Task<void> AppQuickActionEnvironment::openAi() {
    return runLauncher(workspace_openers::aiLauncher(), m_context, QuickActionEntry::ai);
}

void AppQuickActionEnvironment::openAddDeal() {
    const workspace_openers::PageBuilder& wizard = workspace_openers::addDealWizard();
    // Tested before anything is built, so the early return leaves no page behind.
    if (!wizard || !m_context) {
        showToast(quick_actions::notAvailableMessage(QuickActionEntry::addDeal));
        return;
    }
    // The boundary receives the builder itself, not a finished wizard; openTicket() below builds
    // its screen directly.
    auto* page = new WorkspaceModuleBoundary(QStringLiteral("workspace.addDeal"), wizard);
    page->setObjectName(QStringLiteral("add_deal_boundary"));
    pushPage(m_context, page, QStringLiteral("Add deal"));
}

void AppQuickActionEnvironment::openTicket() {
    const workspace_openers::PageBuilder& screen = workspace_openers::newTicketScreen();
    if (!screen || !m_context) {
        showToast(quick_actions::notAvailableMessage(QuickActionEntry::openTicket));
        return;
    }
    // Built without a parent; pushPage() then hands it to a navigator or deletes it.
    pushPage(m_context, screen(nullptr), QStringLiteral("Add help desk ticket"));
}

void AppQuickActionEnvironment::openExternal(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Any other scheme, plain http and tel included, is dropped without a message.
    if (scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        return;
    }
    // The address is passed fully percent-encoded. Only a LaunchError ends here; another exception
    // would reach the caller.
    try {
        common::commonLaunchUrl(url.toString(QUrl::FullyEncoded));
    } catch (const common::LaunchError&) {
        // The launcher has shown "Invalid URL: …"; the dashboard does nothing further.
    }
}

// Read from the store on every call, as are the user's name and id below, so nothing is cached
// here.
QString AppQuickActionEnvironment::helplineNumber() const {
    return main::appConfigurationStore().helplineNumber();
}

QString AppQuickActionEnvironment::userFirstName() const {
    return main::appStore().userFirstName();
}

qint64 AppQuickActionEnvironment::userId() const {
    return main::appStore().userId();
}
