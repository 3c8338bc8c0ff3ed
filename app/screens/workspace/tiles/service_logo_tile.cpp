// Module logo tiles and module images.
#include "screens/workspace/tiles/service_logo_tile.h"

#include "kivo/pages/page_text.h"
#include "ui/presentation/design_context.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The 1-pixel border drawn over a framed tile's content.
class TileBorder final : public QWidget {
public:
    // Keeps its own copy of the look. The border covers the whole tile, so it must let mouse
    // events through to what lies below it.
    TileBorder(const module_logo::TileLook& look, QWidget* parent) : QWidget(parent), m_look(look) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_look.borderColor, 1.0));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen is centred on its path, so the path is moved in by half a pixel: in a
        // 44-pixel box it runs from 0.5 to 43.5 and the stroke fills 0 to 44 without being cut
        // off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.cornerRadius,
                                m_look.cornerRadius);
    }

private:
    module_logo::TileLook m_look;
};

// Whole-pixel widget side for a fractional size, never below 1: 44.5 gives 45 and 0.2 gives 1.
int edge(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

}  // namespace

// The look is built without an asset path, so it is never framed; serviceLogoTile adds the border
// and shadow around an image. The widget side is rounded, while the corner radius and icon size
// come from the unrounded size.
ServiceGradientTile::ServiceGradientTile(const QColor& color, const QString& icon, double size,
                                         QWidget* parent)
    : QWidget(parent), m_look(module_logo::tileLook(color, size, std::nullopt)), m_icon(icon) {
    setObjectName(QStringLiteral("service_logo_gradient"));
    setFixedSize(edge(size), edge(size));
    accessibility::setRole(this, QAccessible::Graphic);
}

void ServiceGradientTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintServiceGradientTile(painter, QRectF(rect()), m_look, m_icon);
}

void paintServiceGradientTile(QPainter& painter, const QRectF& box, const module_logo::TileLook& look,
                              const QString& icon) {
    // The painter belongs to the caller, so its pen and brush are put back at the end.
    painter.save();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0.0, look.gradientStart);
    gradient.setColorAt(1.0, look.gradientEnd);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(box, look.cornerRadius, look.cornerRadius);
    // The icon size comes from the look, not from `box`: a look made for 44 gives an icon side of
    // 22.88, centred in whatever box is passed.
    const double side = look.iconSize;
    const QRectF iconBox(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // White on the tint unless the tint over the surface is too light for it (the light theme): then
    // the white pushed dark until it reads at 3:1 on the tint behind the icon (the gradient's middle).
    const QColor surface = design::theme().scheme.surface;
    const QColor tint = look.gradientStart;
    // The middle of the gradient has the mean of both alphas: (0.34 + 0.12) / 2 = 0.23, so the
    // colour behind the icon is mixed from 23 % tint and 77 % surface.
    const double a = (look.gradientStart.alphaF() + look.gradientEnd.alphaF()) / 2;
    const QColor lightest = QColor::fromRgbF(static_cast<float>(tint.redF() * a + surface.redF() * (1 - a)),
                                             static_cast<float>(tint.greenF() * a + surface.greenF() * (1 - a)),
                                             static_cast<float>(tint.blueF() * a + surface.blueF() * (1 - a)));
    app_icons::paint(painter, iconBox, icon, page_text::readable(QColor(Qt::white), lightest, 3.4));
    painter.restore();
}

// Chooses between image and fallback here, while constructing; painting and resizing only read the
// result in m_shown, so an asset that becomes available later is not picked up.
ModuleImageView::ModuleImageView(QStringList candidates, QWidget* fallback, QWidget* parent)
    : QWidget(parent), m_candidates(std::move(candidates)), m_fallback(fallback) {
    setObjectName(QStringLiteral("module_image"));
    accessibility::setRole(this, QAccessible::Graphic);
    QPixmap loaded;
    // The search stops at the first success, so `loaded` then holds exactly the accepted image and
    // it need not be loaded a second time.
    m_shown = module_logo::firstLoadable(m_candidates, [&loaded](const QString& path) {
        loaded = app_assets::pixmap(path);
        return !loaded.isNull();
    });
    if (m_shown) {
        m_pixmap = loaded;
    }
    if (m_fallback) {
        // Reparenting hides a widget, so the visibility has to be set after it. The fallback
        // becomes a child even when the image shows, and is deleted with this view.
        m_fallback->setParent(this);
        m_fallback->move(0, 0);
        m_fallback->setVisible(!m_shown);
        if (!m_shown) {
            // Passes the fallback's minimum size on, because no layout does it here; a fixed-size
            // gradient tile would otherwise be cut off in a narrow row.
            setMinimumSize(m_fallback->minimumSize());
        }
    }
}

void ModuleImageView::setCornerRadius(double radius) {
    // Rounds the image only; a fallback draws its own corners.
    m_radius = radius;
    update();
}

std::optional<QString> ModuleImageView::shownAsset() const {
    if (!m_shown) {
        return std::nullopt;
    }
    return m_candidates.at(*m_shown);
}

void ModuleImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fallback is not in a layout, so it has to follow the view's size by hand. A fixed-size
    // fallback keeps its own size.
    if (m_fallback && !m_shown) {
        m_fallback->setGeometry(rect());
    }
}

void ModuleImageView::paintEvent(QPaintEvent*) {
    // While the fallback shows, the child widget paints itself and nothing is drawn beneath it.
    if (!m_shown || m_pixmap.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    // Cover: scale to fill the box, centred, cropping what sticks out.
    const QSizeF image = m_pixmap.deviceIndependentSize();
    // The larger ratio fills both directions: a 200 × 100 image in a 44 × 44 box gives max(0.22,
    // 0.44) = 0.44, is drawn 88 × 44 from x = -22, and loses 22 pixels on each side to the clip.
    const double scale = std::max(width() / image.width(), height() / image.height());
    const QSizeF drawn = image * scale;
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
    // The source rectangle is in the pixmap's own pixels, while the target was worked out from its
    // device-independent size; the two differ for a high-density image.
    painter.drawPixmap(target, m_pixmap, QRectF(QPointF(), m_pixmap.size()));
}

// Builds the tile in layers inside a fixed-size frame: the image view at the bottom, the border
// above it, and the shadow as an effect on the frame.
QWidget* serviceLogoTile(const QColor& color, const QString& icon, double size,
                         const std::optional<QString>& assetPath, QWidget* parent) {
    const std::optional<QString> asset = module_logo::usableAssetPath(assetPath);
    if (!asset) {
        return new ServiceGradientTile(color, icon, size, parent);
    }
    const module_logo::TileLook look = module_logo::tileLook(color, size, asset);
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("service_logo_frame"));
    frame->setFixedSize(edge(size), edge(size));
    // The gradient tile is made without a parent because the image view adopts it. If no candidate
    // loads, it appears inside the same border and shadow.
    auto* image = new ModuleImageView(module_logo::moduleAssetCandidates(*asset),
                                      new ServiceGradientTile(color, icon, size), frame);
    image->setCornerRadius(look.cornerRadius);
    image->setGeometry(frame->rect());
    auto* border = new TileBorder(look, frame);
    border->setGeometry(frame->rect());
    border->raise();
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setColor(look.shadowColor);
    shadow->setOffset(0, look.shadowOffsetY);
    shadow->setBlurRadius(look.shadowBlur);
    // The frame takes ownership of the effect, which applies to the frame together with its
    // children.
    frame->setGraphicsEffect(shadow);
    return frame;
}

QWidget* moduleImage(const QString& name, QWidget* fallback, QWidget* parent) {
    // A blank name returns the fallback itself, not wrapped in a ModuleImageView, and returns null
    // when there is no fallback; callers must not assume the type or a non-null result.
    if (name.trimmed().isEmpty()) {
        if (fallback != nullptr) {
            fallback->setParent(parent);
        }
        return fallback;
    }
    return chainedAssetImage(module_logo::moduleAssetCandidates(name), fallback, parent);
}

QWidget* chainedAssetImage(const QStringList& candidates, QWidget* fallback, QWidget* parent) {
    // Same contract as moduleImage: with nothing to try, the bare fallback is handed back under
    // the new parent, or null.
    if (candidates.isEmpty()) {
        if (fallback != nullptr) {
            fallback->setParent(parent);
        }
        return fallback;
    }
    return new ModuleImageView(candidates, fallback, parent);
}

ZeltoSurface* glassContainer(QWidget* child, QWidget* parent) {
    glass_panel::Options options;
    options.borderRadius = 22.0;
    options.padding = QMargins();
    ZeltoSurface* panel = glass_panel::glassPanel(child, options, parent);
    // The panel rule rounds content panels to 28; guide cards keep their own 22.
    panel->setRadius(22.0);
    return panel;
}
