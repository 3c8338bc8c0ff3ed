// The module manager: favourite modules and their order, in a bottom sheet.
#include "screens/home/modules/home_module_manager.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/foundation/kivo_style.h"
#include "locale/text_direction.h"
#include "screens/home/modules/home_module_catalog.h"
#include "screens/workspace/registry/service_access.h"
#include "screens/workspace/registry/service_registry.h"
#include "screens/workspace/tiles/module_logo_rules.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace {

// Lets the user choose favourite modules and their order in a bottom sheet and hands back the
// edited layout. HomeModuleManagerState holds a working copy, the panel shows one row per module,
// and show() runs the sheet. Switches, drags, arrow keys and Reset change the working copy first;
// the widgets are then brought in line with it. The caller receives a layout only after Save, so
// dismissing the sheet drops the edits. Row widgets are built once and merely rearranged, which
// keeps the pointers in the row map valid.
QString copy(const char* english) {
    return DesignContext::instance().copy(QString::fromUtf8(english));
}

// The status colours of the rows, darkened (light theme) or lightened (dark theme) just as far as a
// small text needs to be read on the row.
QColor legible(QColor wanted) {
    const DesignContext& context = DesignContext::instance();
    // A theme without a valid surface colour falls back to the palette's card colour.
    const QColor background = context.theme().tokens.surface.isValid() ? context.theme().tokens.surface
                                                                       : context.palette().surfaceCard;
    // The surface may be translucent, and a contrast ratio needs the colour that is really behind
    // the text, so it is laid over the page background first.
    const QColor opaque = text_contrast::over(background, context.palette().background);
    const QColor toward = context.darkMode() ? QColor(Qt::white) : QColor(Qt::black);
    // Each step goes 8 % of the remaining way to black or white, so after two steps about 85 % of
    // the wanted colour is left and after twenty about 19 %. The limit ends the search even if the
    // contrast has not been reached.
    for (int step = 0; step < 20 && text_contrast::ratio(wanted, opaque) < text_contrast::kNormalText;
         ++step) {
        wanted = colors::lerp(wanted, toward, 0.08);
    }
    return wanted;
}

QLabel* label(const QString& text, double size, int weight, std::function<QColor()> color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // as such.
    l->setTextFormat(Qt::PlainText);
    l->setAccessibleName(text);
    l->setWordWrap(true);
    // At the start edge whatever the script of the text (a Latin module name in an Arabic sheet).
    l->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                    Qt::AlignVCenter);
    // Style and colour are handed over as functions that read the current theme when they run, not
    // as fixed values.
    kivo_style::bindLabel(
        l, [size, weight] { return design::theme().text.bodyMedium.withSize(size).withWeight(weight); },
        std::move(color));
    return l;
}

// The favourite switch of a row.
class FavoriteSwitch final : public TapControl {
public:
    // A tap does not flip the switch by itself: the owner handles tapped, decides, and calls
    // setValue.
    explicit FavoriteSwitch(QWidget* parent) : TapControl(parent, 1.0) {
        setFixedSize(52, 32);
        setFocusRingRadius(16);
        accessibility::setRole(this, QAccessible::CheckBox);
    }
    // Keeps the accessible checked state and the picture in step. The panel listens to tapped, so
    // calling this from refresh() does not feed back into the state.
    void setValue(bool value) {
        m_value = value;
        accessibility::setChecked(this, true, value);
        update();
    }
    [[nodiscard]] bool value() const { return m_value; }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& p = design::palette();
        const QRectF track(1, 1, 50, 30);
        QColor trackColor =
            m_value ? p.primary : (p.dark ? colors::argb(0xFF3A3A3A) : colors::argb(0xFFCFCFCF));
        if (!isEnabled()) {
            trackColor = m_value ? colors::withOpacity(p.primary, 0.45) : p.surfaceInset;
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(trackColor);
        painter.drawRoundedRect(track, 15, 15);
        // On means the knob at the end edge: right when reading left to right, left when reading
        // right to left. The comparison swaps the sides for right-to-left layouts.
        const bool right = m_value != (layoutDirection() == Qt::RightToLeft);
        painter.setBrush(isEnabled() ? QColor(Qt::white) : colors::withOpacity(QColor(Qt::white), 0.8));
        // The knob's centre is at x 36 or 16. Its radius of 12 inside the track's 15 leaves a rim
        // of 3.
        painter.drawEllipse(QPointF(right ? track.right() - 15 : track.left() + 15, track.center().y()), 12,
                            12);
    }

private:
    bool m_value = false;
};

// The leading icon of a row: the drag handle, or the pin of Close Deal.
class RowGlyph final : public QWidget {
public:
    RowGlyph(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
        setFixedSize(28, 40);
        // The colours are read while painting, so a design change needs only a repaint.
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QRectF(rect()).center() - QPointF(11, 11), QSizeF(22, 22));
        app_icons::paint(painter, box, m_icon, design::theme().tokens.textSecondary);
        // A plain QWidget draws no focus ring, and keyboard users need to see which row the arrows
        // will move. The inset of 1 keeps the 2 wide pen inside the widget.
        if (hasFocus()) {
            painter.setPen(QPen(design::palette().primary, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        }
    }

private:
    QString m_icon;
};

// The bar at the top of the sheet.
class GrabHandle final : public QWidget {
public:
    // Decoration only: it handles no input.
    explicit GrabHandle(QWidget* parent) : QWidget(parent) { setFixedSize(42, 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme_colors::onSurfaceMuted(DesignContext::instance().palette(), 0.35));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// Plain pointers to widgets that live in the panel's widget tree; the map of rows does not delete
// them.
struct RowParts {
    QWidget* row = nullptr;
    QWidget* glyph = nullptr;
    FavoriteSwitch* favorite = nullptr;
};

}  // namespace

// ---- state -----------------------------------------------------------------------------------------

HomeModuleManagerState::HomeModuleManagerState(QList<ServiceKey> catalogue,
                                               const ProviderHomeLayout& homeLayout)
    : m_catalogue(std::move(catalogue)),
      m_working(ProviderHomeLayout::sanitize(m_catalogue, homeLayout.hiddenNames(), homeLayout.orderNames())
                    .pinCloseDeal()) {}

bool HomeModuleManagerState::setFavorite(ServiceKey key, bool favorite) {
    // The pinned module stays a favourite, and a module outside the working order has no row to
    // change.
    if (isPinned(key) || !m_working.order().contains(key)) {
        return false;
    }
    const ProviderHomeLayout next = m_working.withVisibility(key, favorite);
    // withVisibility may decline the change. Comparing its result with the request detects that,
    // and the working layout is then left alone.
    if (next.isVisible(key) != favorite) {
        return false;
    }
    // Asking for the value a module already has is accepted but reported as no change.
    const bool changed = !(next == m_working);
    m_working = next;
    return changed;
}

// Gaps are counted with the moved row still in its place: gap 0 is above the first row and gap n
// below the last of n rows. Pinning again after the move keeps Close Deal first even when a row is
// dropped above it. False means the order is as before and the rows need no refresh.
bool HomeModuleManagerState::drop(int row, int gap) {
    const ProviderHomeLayout next = m_working.reorder(row, gap).pinCloseDeal();
    if (next == m_working) {
        return false;
    }
    m_working = next;
    return true;
}

// Replaces the working copy alone; the caller's layout is untouched until Save.
void HomeModuleManagerState::reset() {
    m_working = ProviderHomeLayout::v2Defaults(m_catalogue);
}

// ---- panel -----------------------------------------------------------------------------------------

struct HomeModuleManagerPanel::Rows {
    // Ordered by key, not by position on screen; the visible order comes from the state's rows().
    std::map<ServiceKey, RowParts> parts;
};

HomeModuleManagerPanel::HomeModuleManagerPanel(HomeModuleManagerState state, QWidget* parent)
    : QWidget(parent),
      m_state(std::move(state)),
      m_rowsHost(nullptr),
      m_rows(nullptr),
      m_dropMarker(nullptr),
      m_parts(std::make_unique<Rows>()) {
    setObjectName(QStringLiteral("home-module-manager"));
    setAccessibleName(copy("Edit favorites"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    glass_panel::Options options;
    options.borderRadius = 28;
    options.padding = QMargins(16, 12, 16, 16);
    ZeltoSurface* panel = glass_panel::glassPanel(content, options, this);
    outer->addWidget(panel);

    column->addWidget(new GrabHandle(content), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    titles->addWidget(label(
        copy("Edit favorites"), 19, 700, [] { return design::theme().scheme.onSurface; }, content));
    titles->addWidget(label(
        copy("Choose favorites and drag to set their order. Close Deal stays first in Quick access."), 12,
        400, [] { return design::theme().tokens.textSecondary; }, content));
    header->addLayout(titles, 1);
    auto* reset = new KivoTextButton(copy("Reset"), content);
    reset->setObjectName(QStringLiteral("home-module-manager-reset"));
    reset->setColor(design::palette().primaryText);
    connect(reset, &TapControl::tapped, this, [this] {
        m_state.reset();
        refresh();
    });
    header->addWidget(reset, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(10);

    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("home-module-manager-list"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows follow the viewport's width and their texts wrap, so the list scrolls vertically
    // only.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's glass shows between the rows, also under the app's styled controls.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    m_rowsHost = new QWidget();
    m_rowsHost->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    scroll->setWidget(m_rowsHost);
    // Set after setWidget, which fills the list's host with the window colour.
    m_rowsHost->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    m_scroll = scroll;

    // A child of the rows' host but not of its layout, so it can lie between or over the rows
    // without pushing them apart.
    m_dropMarker = new QWidget(m_rowsHost);
    m_dropMarker->setObjectName(QStringLiteral("home-module-drop-marker"));
    m_dropMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The marker has no paint code: the fill is its look, in the Window colour that dragTo sets.
    m_dropMarker->setAutoFillBackground(true);
    m_dropMarker->hide();

    column->addSpacing(10);
    auto* save = new GlassButton(copy("Save home layout"), QStringLiteral("check"), true, content);
    save->setObjectName(QStringLiteral("home-module-manager-save"));
    save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The panel neither stores nor closes anything; show() listens, takes the working layout and
    // closes the sheet.
    save->setOnPressed([this] { Q_EMIT saveRequested(); });
    column->addWidget(save);

    const std::map<ServiceKey, ServiceDefinition> registry = service_registry::buildServiceRegistry();
    for (ServiceKey key : m_state.catalogue()) {
        // at() throws for a missing key, so each module of the catalogue must be in the registry.
        // The registry is a local, so a row must copy what it keeps from its definition.
        buildRow(registry.at(key));
    }
    // buildRow only creates a row and records it; this call puts the rows into the layout and sets
    // their switches.
    refresh();
}

// Defined here because destroying m_parts needs the complete Rows type.
HomeModuleManagerPanel::~HomeModuleManagerPanel() = default;

void HomeModuleManagerPanel::buildRow(const ServiceDefinition& definition) {
    const ServiceKey key = definition.key;
    const QString name = workspace_module_control::serviceKeyName(key);
    const QString title = home_modules::moduleTitle(definition);
    auto* inner = new QWidget();
    auto* line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    glass_panel::Options options;
    options.borderRadius = 18;
    options.padding = QMargins(10, 8, 10, 8);
    ZeltoSurface* row = glass_panel::glassPanel(inner, options, m_rowsHost);
    row->setObjectName(QStringLiteral("home-module-row-") + name);
    row->setAccessibleName(title);

    RowParts parts;
    parts.row = row;
    // A pinned row gets a pin without cursor, focus or event filter, so neither mouse nor keyboard
    // can move it. Its switch is disabled below.
    const bool pinned = HomeModuleManagerState::isPinned(key);
    auto* glyph = new RowGlyph(pinned ? QStringLiteral("push_pin") : QStringLiteral("drag_indicator"), inner);
    glyph->setObjectName(QStringLiteral("home-module-handle-") + name);
    if (!pinned) {
        glyph->setCursor(Qt::OpenHandCursor);
        // Takes focus by Tab and by click, so the arrow keys can reach the handle.
        glyph->setFocusPolicy(Qt::StrongFocus);
        glyph->setAccessibleName(title);
        glyph->setAccessibleDescription(copy("Drag to set the order"));
        accessibility::setRole(glyph, QAccessible::Grip);
        // The panel sees the handle's events in eventFilter, which keeps the whole drag logic in
        // one place.
        glyph->installEventFilter(this);
    }
    parts.glyph = glyph;
    line->addWidget(glyph);
    line->addSpacing(4);
    const QColor tileColor = definition.color.value_or(QColor::fromRgba(module_logo::kManagerTileColor));
    QWidget* tile = serviceLogoTile(tileColor, definition.icon, 42, definition.assetPath, inner);
    // The row already carries the title as its accessible name.
    tile->setAccessibleName(QString());
    line->addWidget(tile);
    line->addSpacing(10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(label(
        title, 13, 700, [] { return design::theme().scheme.onSurface; }, inner));
    const ServiceAccessUI access = serviceAccessFor(key, definition.comingSoon);
    const bool locked = access.locked;
    // The colour is worked out inside the function, against the surface in use when it runs.
    QLabel* status = label(
        access.label, 10, 400,
        [locked] { return legible(locked ? colors::argb(0xFFF0B35B) : colors::argb(0xFF35C68A)); }, inner);
    status->setObjectName(QStringLiteral("home-module-status-") + name);
    texts->addWidget(status);
    line->addLayout(texts, 1);
    auto* favorite = new FavoriteSwitch(inner);
    favorite->setObjectName(QStringLiteral("home-module-switch-") + name);
    favorite->setAccessibleName(title);
    favorite->setEnabled(!pinned);
    connect(favorite, &TapControl::tapped, this, [this, key, favorite] {
        // The switch still shows the old value here, so its opposite is what the user asks for.
        m_state.setFavorite(key, !favorite->value());
        // A refused change leaves the switch where it was.
        favorite->setValue(m_state.working().isVisible(key));
    });
    parts.favorite = favorite;
    line->addWidget(favorite, 0, Qt::AlignVCenter);
    m_parts->parts.emplace(key, parts);
}

// Null for a module that has no row.
QWidget* HomeModuleManagerPanel::row(ServiceKey key) const {
    const auto found = m_parts->parts.find(key);
    return found != m_parts->parts.end() ? found->second.row : nullptr;
}

void HomeModuleManagerPanel::refresh() {
    // The rows keep their widgets; only their order and switches follow the working layout.
    while (m_rows->count() > 0) {
        // takeAt passes on the layout item, and deleting that item leaves its widget alive in the
        // rows' host. The closing stretch is an item too, so it goes here and does not pile up.
        delete m_rows->takeAt(0);
    }
    for (ServiceKey key : m_state.rows()) {
        const auto found = m_parts->parts.find(key);
        if (found == m_parts->parts.end()) {
            continue;
        }
        m_rows->addWidget(found->second.row);
        found->second.row->show();
        found->second.favorite->setValue(m_state.working().isVisible(key));
    }
    // Takes up spare height, so that a short list stays at the top at its natural row height.
    m_rows->addStretch(1);
}

void HomeModuleManagerPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* top = window();
    // The window is known only once the panel stands in one. If it is shown in another window
    // later, the filter moves along, so a resize of the old one no longer counts. A panel that is
    // its own window watches nothing.
    if (top != this && top != m_watchedWindow.data()) {
        if (m_watchedWindow) {
            m_watchedWindow->removeEventFilter(this);
        }
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    fitToWindow();
}

void HomeModuleManagerPanel::fitToWindow() {
    // The sheet takes the height its content asks for at its width: the panel asks for 88 % of the window
    // (the sheet keeps it inside the window's safe area).
    if (m_watchedWindow) {
        // A window 800 high gives 704. Being a minimum, it also holds where a layout would squeeze
        // the panel below its size hint.
        setMinimumHeight(static_cast<int>(m_watchedWindow->height() * 0.88));
    }
}

QSize HomeModuleManagerPanel::sizeHint() const {
    const QWidget* top = window();
    // 88 % of the window's height when it sits in one; the sheet keeps it inside the window.
    if (top != nullptr && top != this) {
        return {QWidget::sizeHint().width(), static_cast<int>(top->height() * 0.88)};
    }
    // The size for a panel that stands on its own, with no window to measure against.
    return {420, 640};
}

std::optional<ServiceKey> HomeModuleManagerPanel::keyOfGlyph(const QObject* glyph) const {
    // Compares addresses, so anything that is not a row's glyph gives no key and its events pass
    // through eventFilter untouched.
    for (const auto& [key, parts] : m_parts->parts) {
        if (parts.glyph == glyph) {
            return key;
        }
    }
    return std::nullopt;
}

bool HomeModuleManagerPanel::eventFilter(QObject* watched, QEvent* event) {
    // The filter serves two kinds of object: the window, watched for its size, and the handles.
    // Window events are passed on so that the window still handles them.
    if (watched == m_watchedWindow.data()) {
        if (event->type() == QEvent::Resize) {
            fitToWindow();
        }
        return QWidget::eventFilter(watched, event);
    }
    const std::optional<ServiceKey> key = keyOfGlyph(watched);
    if (!key) {
        return QWidget::eventFilter(watched, event);
    }
    auto* glyph = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Global positions are used throughout the drag, because the handle itself moves
                // when the list scrolls.
                startDrag(*key, glyph, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseMove:
            // Qt sends the moves to the handle that took the press until the button is released,
            // so the drag goes on when the pointer leaves it.
            if (m_dragging) {
                dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                finishDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::KeyPress: {
            // The keyboard's way to drag: the arrows move the row one place.
            const int keyCode = static_cast<QKeyEvent*>(event)->key();
            if (keyCode == Qt::Key_Up || keyCode == Qt::Key_Down) {
                const int index = static_cast<int>(m_state.rows().indexOf(*key));
                // Gaps count the row itself: row 2 goes up through gap 1 and down through gap 4,
                // as gaps 2 and 3 are its own edges.
                const int gap = keyCode == Qt::Key_Up ? index - 1 : index + 2;
                // The first row has gap -1 above it and stays where it is.
                if (gap >= 0 && m_state.drop(index, gap)) {
                    refresh();
                    // Focus stays on the moved handle, so the arrow can be pressed again to move
                    // the row further.
                    glyph->setFocus(Qt::OtherFocusReason);
                }
                // The key counts as handled even if nothing moved, so the list does not scroll
                // instead.
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void HomeModuleManagerPanel::startDrag(ServiceKey key, QWidget* handle, const QPoint& globalPosition) {
    m_dragging = key;
    handle->setCursor(Qt::ClosedHandCursor);
    // The row lifts: its picture stands over the list where the row is and moves with the pointer.
    QWidget* dragged = row(key);
    if (dragged == nullptr) {
        return;
    }
    // Made at the first drag and reused. It is outside the layout, and the real row keeps its
    // place until the drop.
    if (m_dragPicture == nullptr) {
        m_dragPicture = new QLabel(m_rowsHost);
        m_dragPicture->setTextFormat(Qt::PlainText);  // a picture only: it never holds text
        m_dragPicture->setObjectName(QStringLiteral("home-module-drag-picture"));
        m_dragPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_dragPicture->setPixmap(dragged->grab());
    m_dragPicture->setGeometry(dragged->geometry());
    // Remembers where on the row it was grabbed: with the pointer at 130 in the list and the row
    // at 100 the offset is 30, and dragTo subtracts it so that the picture does not jump.
    m_grabOffsetY = m_rowsHost->mapFromGlobal(globalPosition).y() - dragged->y();
    m_dragPicture->show();
    m_dragPicture->raise();
}

// The first row whose middle lies below the pointer decides. With rows 60 high and 8 apart, the
// middles are at about 29, 97 and 165, so a pointer at 80 gives gap 1 and one at 110 gives gap 2.
// Below the last middle the gap is the number of rows, the end of the list.
int HomeModuleManagerPanel::gapAt(const QPoint& globalPosition) const {
    const QPoint local = m_rowsHost->mapFromGlobal(globalPosition);
    const QList<ServiceKey>& rows = m_state.rows();
    for (int i = 0; i < rows.size(); ++i) {
        const QWidget* r = row(rows[i]);
        if (r != nullptr && local.y() < r->geometry().center().y()) {
            return i;
        }
    }
    return static_cast<int>(rows.size());
}

void HomeModuleManagerPanel::dragTo(const QPoint& globalPosition) {
    const int gap = gapAt(globalPosition);
    const QList<ServiceKey>& rows = m_state.rows();
    int y = 0;
    if (gap < rows.size()) {
        // The rows are 8 apart and the marker is 2 high, so 5 above the row's top centres it in
        // the space. Above the first row this would be -5, which the max below turns into 0.
        y = row(rows[gap])->geometry().top() - 5;
    } else if (!rows.isEmpty()) {
        y = row(rows.last())->geometry().bottom() + 3;
    }
    // The colour is set on each move, so it matches the palette in use.
    QPalette palette = m_dropMarker->palette();
    palette.setColor(QPalette::Window, design::palette().primary);
    m_dropMarker->setPalette(palette);
    m_dropMarker->setGeometry(0, std::max(0, y), m_rowsHost->width(), 2);
    m_dropMarker->show();
    m_dropMarker->raise();
    if (m_dragPicture != nullptr && m_dragPicture->isVisible()) {
        // Held at the point where it was grabbed, inside the list.
        const int top = m_rowsHost->mapFromGlobal(globalPosition).y() - m_grabOffsetY;
        // A picture taller than the list would make this negative, and std::clamp needs a lower
        // bound no greater than its upper one. With a list of 400 and a picture of 60 the top
        // stays within 0 and 340.
        const int lowest = std::max(0, m_rowsHost->height() - m_dragPicture->height());
        m_dragPicture->move(m_dragPicture->x(), std::clamp(top, 0, lowest));
        m_dragPicture->raise();
        // The gap it would drop into stays in sight over the picture.
        m_dropMarker->raise();
    }
    // Near the list's edges the list follows the pointer.
    const QPoint inView = m_scroll->viewport()->mapFromGlobal(globalPosition);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (inView.y() < 24) {
        // One step of 12 for each mouse move within 24 of the edge. The scroll bar limits the
        // value to its range, so the ends need no check.
        bar->setValue(bar->value() - 12);
    } else if (inView.y() > m_scroll->viewport()->height() - 24) {
        bar->setValue(bar->value() + 12);
    }
}

void HomeModuleManagerPanel::finishDrag(const QPoint& globalPosition) {
    // Needs a drag in progress: eventFilter checks m_dragging before it calls this. The key is
    // copied before the reset, which ends the drag.
    const ServiceKey key = *m_dragging;
    m_dragging.reset();
    m_dropMarker->hide();
    if (m_dragPicture != nullptr) {
        m_dragPicture->hide();
        // Lets go of the row's picture; the label stays for the next drag.
        m_dragPicture->clear();
    }
    const auto found = m_parts->parts.find(key);
    if (found != m_parts->parts.end()) {
        found->second.glyph->setCursor(Qt::OpenHandCursor);
    }
    // The row's index and the gap both refer to the order still on screen, so they are taken
    // before drop() changes the state and refresh() rearranges the rows.
    const int index = static_cast<int>(m_state.rows().indexOf(key));
    if (m_state.drop(index, gapAt(globalPosition))) {
        refresh();
    }
}

// ---- the sheet -------------------------------------------------------------------------------------

namespace home_module_manager {

QCoro::Task<std::optional<ProviderHomeLayout>> show(QPointer<QWidget> context, QList<ServiceKey> catalogue,
                                                    ProviderHomeLayout homeLayout) {
    // Without a widget to stand on there is no sheet, and the caller gets the same answer as for a
    // dismissal.
    if (context.isNull() || context->window() == nullptr) {
        co_return std::nullopt;
    }
    // Shared between this coroutine and the save handler, so the result does not depend on the
    // panel or the sheet still being there.
    auto saved = std::make_shared<std::optional<ProviderHomeLayout>>();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = 720;
    options.shape = SheetShape{SheetShape::Kind::roundedRectangle, BorderRadiusSpec{CornerRadii::all(28)}};
    // The two lists are captured by reference; they live in the coroutine's frame, which lasts
    // while the sheet is awaited. The builder must not be kept beyond that.
    const auto builder = [&catalogue, &homeLayout, saved](ZeltoBottomSheet* sheet) -> QWidget* {
        // The sheet stands on the window, outside the presentation host that styles the app's controls:
        // it takes the theme itself, or its list would draw the platform's scroll bar (arrows, a light
        // track).
        presentation::applyTheme(sheet);
        // The sheet is the connection's context object, so the connection ends with it.
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, sheet,
                         [sheet] { presentation::applyTheme(sheet); });
        auto* panel = new HomeModuleManagerPanel(HomeModuleManagerState(catalogue, homeLayout));
        QPointer<ZeltoBottomSheet> guard(sheet);
        // The layout is stored before the sheet closes, because closing lets the waiting coroutine
        // go on and read it. The guard is empty if the sheet has already been destroyed.
        QObject::connect(panel, &HomeModuleManagerPanel::saveRequested, panel, [panel, guard, saved] {
            *saved = panel->state().working();
            if (guard) {
                guard->close(QVariant(true));
            }
        });
        return panel;
    };
    // Awaited without its value: a dismissed sheet finishes with none.
    QFuture<void> closed(showZeltoLiquidBottomSheet(context.data(), builder, options));
    co_await std::move(closed);
    // Holds a layout only if Save was pressed; closing the sheet in another way leaves it empty.
    co_return *saved;
}

}  // namespace home_module_manager
