// A module card of the home grid.
#include "screens/home/modules/home_module_card.h"

#include "components/home/home_text.h"
#include "kivo/foundation/kivo_style.h"
#include "screens/home/modules/home_module_catalog.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Builds, places and paints one tappable module card, in a list form and a compact grid form. The
// logo and an optional trailing widget are child widgets, while the surface, the texts and the
// default trailing icon are painted in paintContent. place() positions the children from
// logoRect() and trailingRect(), and painting reads the same rectangles, so sizes belong in the
// shared helpers. Positions are worked out as if reading left to right and then passed through
// kivo_style::visual, which turns them into the positions of the current layout direction.
constexpr double kRadius = 22;

QColor mutedText() {
    return design::theme().tokens.textSecondary;
}

home_text::Spec spec(double size, int weight, const QColor& color, int maxLines) {
    home_text::Spec s;
    s.size = size;
    s.weight = weight;
    s.color = color;
    s.maxLines = maxLines;
    return s;
}

// The logo of a card without a module: the accent at 16 % under the card's icon.
class PlainLogo final : public QWidget {
public:
    // The accent stays as passed in, while the icon's colour is read from the theme at each paint.
    // Presses go through to the card.
    PlainLogo(QColor color, QString icon, double size, QWidget* parent)
        : QWidget(parent), m_color(std::move(color)), m_icon(std::move(icon)), m_size(size) {
        setFixedSize(qRound(size), qRound(size));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // Corner radius and icon scale with the logo: at size 50 the radius is 15 and the icon 26,
        // placed at 12, 12.
        painter.fillPath(CornerRadii::all(0.3 * m_size).path(box), colors::withOpacity(m_color, 0.16));
        const double icon = 0.52 * m_size;
        app_icons::paint(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                         m_icon, design::theme().scheme.onSurface);
    }

private:
    QColor m_color;
    QString m_icon;
    double m_size;
};

}  // namespace

ZeltoHomeModuleCard::ZeltoHomeModuleCard(ZeltoHomeModuleCardData data, QWidget* parent)
    : TapControl(parent, 0.985), m_data(std::move(data)) {
    setFocusRingRadius(kRadius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QStringList spoken{m_data.title};
    // The status is spoken whenever there is one, even on an unlocked card, where it is not
    // painted.
    if (!m_data.statusLabel.isEmpty()) {
        spoken.append(m_data.statusLabel);
    }
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    if (m_data.definition) {
        setObjectName(QStringLiteral("home-module-card-") +
                      workspace_module_control::serviceKeyName(m_data.definition->key));
    }
    const double size = logoSize();
    if (m_data.definition) {
        m_logo = serviceLogoTile(accent(), m_data.definition->icon, size, m_data.definition->assetPath, this);
        // The tile carries no name of its own, so assistive technology hears the module once, from
        // the card.
        m_logo->setAccessibleName(QString());
        m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        m_logo = new PlainLogo(accent(), m_data.icon, size, this);
    }
    connect(this, &TapControl::tapped, this, [this] {
        // Calling an empty std::function throws, so a card without an action ignores the tap.
        if (m_data.onTap) {
            m_data.onTap();
        }
    });
    place();
}

void ZeltoHomeModuleCard::setTrailing(QWidget* trailing, bool interactive) {
    // The card owns one trailing widget at a time. Passing null removes it and brings the painted
    // icon back, because trailingIcon() is empty only while a widget is set.
    delete m_trailing;
    m_trailing = trailing;
    if (trailing != nullptr) {
        trailing->setParent(this);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
        // setParent hides a widget, so it has to be shown again.
        trailing->show();
    }
    place();
    update();
}

QColor ZeltoHomeModuleCard::accent() const {
    // A module without a colour of its own falls back to the theme's primary colour, as does a
    // card without a module.
    if (m_data.definition && m_data.definition->color) {
        return *m_data.definition->color;
    }
    return design::theme().scheme.primary;
}

QString ZeltoHomeModuleCard::trailingIcon() const {
    if (m_trailing != nullptr) {
        return {};
    }
    if (m_data.locked) {
        return QStringLiteral("lock_outline");
    }
    return layoutDirection() == Qt::RightToLeft ? QStringLiteral("chevron_left")
                                                : QStringLiteral("chevron_right");
}

double ZeltoHomeModuleCard::logoSize() const {
    return m_data.grid ? 34 : 50;
}

double ZeltoHomeModuleCard::inset() const {
    return m_data.grid ? 10 : 12;
}

// Module cards keep each text to one line; a card without a module, such as a quick action, may
// wrap to two.
int ZeltoHomeModuleCard::maxLines() const {
    return m_data.definition ? 1 : 2;
}

QRectF ZeltoHomeModuleCard::logoRect() const {
    const double n = logoSize();
    const double i = inset();
    if (m_data.grid) {
        // The column is centred vertically: logo row, 4, title, subtitle, status.
        const double column = n + 4 + [this] {
            const double w = width() - 2 * inset();
            double h = home_text::height(spec(13, 800, {}, maxLines()), m_data.title, w);
            h += home_text::height(spec(10, 400, {}, maxLines()), m_data.subtitle, w);
            if (m_data.locked) {
                h += home_text::height(spec(10, 400, {}, 1), m_data.statusLabel, w);
            }
            return h;
        }();
        // In a card of height 112 with 40 of text the column is 78, so the logo starts at 17. When
        // the texts outgrow the card, the logo stays at the inset and the column runs on
        // downwards.
        return kivo_style::visual(this, QRectF(i, std::max(i, (height() - column) / 2), n, n));
    }
    return kivo_style::visual(this, QRectF(i, (height() - n) / 2, n, n));
}

QRectF ZeltoHomeModuleCard::trailingRect() const {
    const double s = m_data.grid ? 20 : 24;
    // logoRect() is already mirrored, and mirroring it a second time undoes that. Here only its
    // vertical position matters: in the grid form the icon is centred on the logo's row, in the
    // list form on the whole card.
    const QRectF logo = kivo_style::visual(this, logoRect());  // back to logical
    const double y = m_data.grid ? logo.top() + (logo.height() - s) / 2 : (height() - s) / 2;
    return kivo_style::visual(this, QRectF(width() - inset() - s, y, s, s));
}

void ZeltoHomeModuleCard::place() {
    if (m_logo != nullptr) {
        m_logo->setGeometry(logoRect().toRect());
    }
    if (m_trailing != nullptr) {
        m_trailing->setGeometry(trailingRect().toRect());
    }
}

void ZeltoHomeModuleCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    place();
}

void ZeltoHomeModuleCard::changeEvent(QEvent* event) {
    TapControl::changeEvent(event);
    // A change of direction does not have to change the size, so resizeEvent cannot be relied on
    // to move the children to the other side.
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

QSize ZeltoHomeModuleCard::sizeHint() const {
    if (m_data.grid) {
        return {170, 112};
    }
    // The text width left at a card width of 320: 320 - 24 for the insets - 50 for the logo - 12 -
    // 6 - 24 for the trailing icon = 204. paintContent subtracts the same amounts from the real
    // width.
    const double w = 320 - 2 * inset() - logoSize() - 12 - 6 - 24;
    double column = home_text::height(spec(14, 800, {}, maxLines()), m_data.title, w);
    column += home_text::height(spec(12, 400, {}, maxLines()), m_data.subtitle, w);
    if (m_data.locked) {
        column += home_text::height(spec(11, 400, {}, maxLines()), m_data.statusLabel, w);
    }
    // The logo sets a floor: 50 + 24 gives at least 74, and taller texts raise it. Rounding up
    // keeps a fraction of a pixel from being cut off.
    return {320, static_cast<int>(std::ceil(std::max(logoSize(), column) + 2 * inset()))};
}

QSize ZeltoHomeModuleCard::minimumSizeHint() const {
    return {120, m_data.grid ? 80 : sizeHint().height()};
}

void ZeltoHomeModuleCard::paintContent(QPainter& painter) {
    const DesignContext& context = DesignContext::instance();
    liquid_paint::paint(
        painter, this, QRectF(rect()),
        {surface_rules::glassRoleFor(ZeltoSurfaceRole::overview), CornerRadii::all(kRadius),
         context.theme().tokens.surface, context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
    const Qt::LayoutDirection direction = layoutDirection();
    const QColor onSurface = context.theme().scheme.onSurface;
    const QColor status = context.palette().primaryText;
    const double i = inset();
    const QRectF logo = kivo_style::visual(this, logoRect());
    if (m_data.grid) {
        const double w = width() - 2 * i;
        // y moves down by what each draw returns, so a subtitle follows a title of any height. The
        // 40 is the box offered to the text, not the step.
        double y = logo.bottom() + 4;
        y += home_text::draw(painter, kivo_style::visual(this, QRectF(i, y, w, 40)),
                             spec(13, 800, onSurface, maxLines()), m_data.title, direction);
        y += home_text::draw(painter, kivo_style::visual(this, QRectF(i, y, w, 40)),
                             spec(10, 400, mutedText(), maxLines()), m_data.subtitle, direction);
        if (m_data.locked) {
            home_text::draw(painter, kivo_style::visual(this, QRectF(i, y, w, 20)), spec(10, 400, status, 1),
                            m_data.statusLabel, direction);
        }
    } else {
        const double x = i + logoSize() + 12;
        // At the minimum width of 120 the texts get 120 - 74 - 6 - 24 - 12 = 4; the floor of 1
        // keeps the width positive on a still narrower card.
        const double w = std::max(1.0, width() - x - 6 - 24 - i);
        const home_text::Spec title = spec(14, 800, onSurface, maxLines());
        const home_text::Spec subtitle = spec(12, 400, mutedText(), maxLines());
        const home_text::Spec statusSpec = spec(11, 400, status, maxLines());
        // The column is measured before anything is drawn, since its top depends on the total
        // height. The status counts only when locked, matching what is drawn below.
        double column =
            home_text::height(title, m_data.title, w) + home_text::height(subtitle, m_data.subtitle, w);
        if (m_data.locked) {
            column += home_text::height(statusSpec, m_data.statusLabel, w);
        }
        double y = (height() - column) / 2;
        y += home_text::draw(painter, kivo_style::visual(this, QRectF(x, y, w, 40)), title, m_data.title,
                             direction);
        y += home_text::draw(painter, kivo_style::visual(this, QRectF(x, y, w, 40)), subtitle,
                             m_data.subtitle, direction);
        if (m_data.locked) {
            home_text::draw(painter, kivo_style::visual(this, QRectF(x, y, w, 40)), statusSpec,
                            m_data.statusLabel, direction);
        }
    }
    const QString icon = trailingIcon();
    // Empty while a trailing widget stands there, so the icon is not painted beneath it.
    if (!icon.isEmpty()) {
        app_icons::paint(painter, trailingRect(), icon, mutedText());
    }
}
