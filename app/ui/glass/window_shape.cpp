// Rounded top-level windows without a compositor: a mask of the surface's shape.
#include "ui/glass/window_shape.h"

#include "ui/glass/liquid_surface.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#if defined(ZELTO_HAVE_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

// Gives a window rounded corners by masking it to its surface's outline wherever translucency is
// not composited. followSurface attaches a ShapeKeeper, which watches events of both widgets and
// re-cuts or clears the mask. The keeper asks a callback whether compositing is on, and
// translucencyComposited has the signature for that role.
Q_LOGGING_CATEGORY(lcWindowShape, "zelto.ui.windows")

namespace window_shape {

namespace {

#if defined(ZELTO_HAVE_XCB)
// Whether a compositing manager owns _NET_WM_CM_S<screen> on the X server the application talks to.
bool x11Composited() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        // With no X11 connection there is nobody to ask, and true means no mask is cut.
        return true;
    }
    // The screen Qt's windows open on: the display's default screen, 0 unless DISPLAY names another.
    int screen = 0;
    const QByteArray display = qgetenv("DISPLAY");
    // Only a dot after the last colon names a screen: ":0.1" gives 1, while ":0" and a dotted host
    // name before the colon leave 0.
    if (const qsizetype dot = display.lastIndexOf('.'); dot > display.lastIndexOf(':')) {
        screen = display.mid(dot + 1).toInt();
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    // The 1 asks only for an existing atom, so the query does not create the name. The reply is
    // allocated by xcb and must be freed here.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, quint16(name.size()), name.constData()), nullptr);
    if (atom == nullptr) {
        return false;
    }
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) {
        return false;  // never interned: no compositing manager has run on this server
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}
#endif

// Re-cuts the window on every change of size or place of the window and of the surface.
class ShapeKeeper final : public QObject {
public:
    // The window is the parent and so deletes the keeper. The first cut is made here, without
    // waiting for an event.
    ShapeKeeper(QWidget* window, KivoLiquidSurface* surface, std::function<bool()> composited)
        : QObject(window), m_window(window), m_surface(surface), m_composited(std::move(composited)) {
        window->installEventFilter(this);
        surface->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::Show:
            case QEvent::LayoutDirectionChange:
            case QEvent::StyleChange:
            case QEvent::PaletteChange:
                apply();
                break;
            default:
                break;
        }
        // The event is only observed; the base class returns false, so the widget still receives
        // it.
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        if (!m_window || !m_surface) {
            return;
        }
        // Asked anew on each run, so a compositor that starts or stops is noticed at the next
        // watched event. An empty callback counts as not composited.
        if (m_composited && m_composited()) {
            if (!m_window->mask().isEmpty()) {
                m_window->clearMask();
            }
            return;
        }
        // The mask is in window coordinates, so the surface must be a descendant of the window for
        // mapTo to work.
        QRectF shape(m_surface->mapTo(m_window, QPoint(0, 0)), m_surface->size());
        // An elevated surface keeps a shadow margin inside its own size; the mask has to leave it
        // out and follow the body.
        if (m_surface->isElevated()) {
            const double margin = KivoLiquidSurface::kShadowMargin;
            shape.adjust(margin, margin, -margin, -margin);
        }
        // A region holds whole pixels, so the curves are flattened to a polygon and rounded to
        // integer points.
        const QRegion region(m_surface->radii().path(shape).toFillPolygon().toPolygon());
        // Skips setting an identical mask again, as many events leave the shape unchanged.
        if (region != m_window->mask()) {
            m_window->setMask(region);
        }
    }

    QPointer<QWidget> m_window;
    QPointer<KivoLiquidSurface> m_surface;
    std::function<bool()> m_composited;
};

}  // namespace

bool translucencyComposited() {
    bool composited = true;
#if defined(ZELTO_HAVE_XCB)
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        composited = x11Composited();
    }
#endif
    // Only the first answer is logged; the check itself runs on every call.
    static bool told = false;
    if (!told) {
        told = true;
        qCInfo(lcWindowShape) << "translucent windows composited:" << composited;
    }
    return composited;
}

void followSurface(QWidget* window, KivoLiquidSurface* surface, std::function<bool()> composited) {
    if (window == nullptr || surface == nullptr) {
        return;
    }
    // Not a leak: the window owns the keeper. A second call for the same window adds another
    // keeper, so call it once per window.
    new ShapeKeeper(window, surface, std::move(composited));
}

}  // namespace window_shape
