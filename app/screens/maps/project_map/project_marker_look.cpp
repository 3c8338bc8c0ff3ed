// The classic map's logo markers and star clusters.
#include "screens/maps/project_map/project_marker_look.h"

#include "kivo/map/map_overlays.h"
#include "screens/maps/map_controls.h"
#include "services/maps/developer_assets.h"
#include "services/maps/map_shared_format.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Draws single projects as round logo markers with a price pill and groups as star clusters, and
// builds the markers from the project list. markersFor stores the logo path, ring colour and price
// text in each MapMarker, and paintMarker reads them back as image, color and label. Logos go
// through one cache shared by all markers, which loadLogos can fill ahead of painting. Both paint
// methods work from back to front, shadow first, and fetch the palette on every call, so a repaint
// picks up changed colours.
QFont markerFont(double size, int weight) {
    TextStyle style = design::theme().text.labelSmall;
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

// Logos are read once per path; a logo that cannot be read draws the building glyph.
const QPixmap& markerLogo(const QString& path) {
    // Lives as long as the program and drops nothing. It has no lock, and QPixmap belongs to the
    // GUI thread, so callers must stay on that thread.
    static QHash<QString, QPixmap> logos;
    auto found = logos.constFind(path);
    if (found == logos.cend()) {
        // A null pixmap is stored too, so an unreadable path is not read again at each paint. The
        // reference returned below points into the hash, and a later insertion may move it: use it
        // before asking for another logo.
        found = logos.insert(path, path.isEmpty() ? QPixmap() : app_assets::pixmap(path));
    }
    return found.value();
}

}  // namespace

// The same for every marker; a long price is elided in paintMarker instead of widening the box.
QSizeF ProjectMarkerLook::markerSize(const MapMarker&) const {
    return {kMarkerWidth, kMarkerHeight};
}

void ProjectMarkerLook::paintMarker(QPainter& painter, const QRectF& box, const MapMarker& marker,
                                    MarkerState state) const {
    const KivoPalette& palette = design::palette();
    const double top = box.top() + 3;
    // The 3 units left above the circle are exactly what the hover or focus ring needs: it lies 2
    // outside and its pen adds 1 more.
    const QRectF circle(box.center().x() - 24, top, 48, 48);
    painter.setPen(Qt::NoPen);
    // The shadow: black at 25 %, 5 down, blurred over 12 and spread by 1, as fading discs that together
    // reach the full strength under the circle.
    constexpr int kShadowSteps = 6;
    for (int step = kShadowSteps; step >= 1; --step) {
        // Runs from 4 at step 6 down to -1 at step 1, so the largest disc is drawn first and the
        // smallest is slightly narrower than the circle.
        const double grow = 6.0 * step / kShadowSteps - 2.0;
        // Whole-number division makes this alpha 11 for each disc; the darkness builds up where
        // they overlap, so changing the step count changes both terms.
        painter.setBrush(QColor(0, 0, 0, 64 / kShadowSteps + 1));
        painter.drawEllipse(circle.translated(0, 5).adjusted(-grow, -grow, grow, grow));
    }
    painter.setBrush(palette.surface);
    painter.drawEllipse(circle);
    const QPixmap& picture = markerLogo(marker.image);
    if (!picture.isNull()) {
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.save();
        painter.setClipPath(clip);
        // Fills the circle without distortion: a 200 by 100 logo becomes 96 by 48, is centred, and
        // the clip cuts 24 off each side.
        const QSizeF scaled = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawPixmap(QRectF(circle.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), picture,
                           QRectF(picture.rect()));
        // Lifts the clip; otherwise the outer ring and the price pill, which lie outside the
        // circle, would not appear.
        painter.restore();
    } else {
        app_icons::paint(painter, circle.adjusted(12, 12, -12, -12), u"apartment", palette.textPrimary);
    }
    QColor ring = marker.color.isValid() ? marker.color : palette.primary;
    ring.setAlphaF(0.95);
    // Without this the ellipse would be filled with the previous brush and cover the logo.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 3));
    // Inset by half the pen's width, so the 3-wide ring stays wholly within the circle's edge.
    painter.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
    if (state == MarkerState::Focused || state == MarkerState::Hovered || state == MarkerState::Pressed) {
        // Keyboard focus is dotted and hover or press solid, so they differ by shape and not by
        // colour alone.
        painter.setPen(QPen(palette.primary, 2, state == MarkerState::Focused ? Qt::DotLine : Qt::SolidLine));
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
    const QFont font = markerFont(10, 800);
    const QFontMetricsF metrics(font);
    const QString text = metrics.elidedText(marker.label, Qt::ElideRight, 78);
    // The text is held to 78 and gets 6 on either side: a price 40 wide makes a pill of 52, and
    // none exceeds 90.
    const double width = std::min(78.0, metrics.horizontalAdvance(text)) + 12;
    const QRectF pill(box.center().x() - width / 2, circle.bottom() + 2, width, metrics.height() + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 184));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

double ProjectMarkerLook::clusterSide(int) const {
    return kClusterSide;
}

double ProjectMarkerLook::clusterBleed(int) const {
    return kClusterBleed;
}

void ProjectMarkerLook::paintCluster(QPainter& painter, const QRectF& box, int count, MarkerState state) const {
    const KivoPalette& palette = design::palette();
    const QRectF outer = box.adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    // The shadow: black at 20 %, 9 down, blurred over 18, as fading discs that together reach the full
    // strength under the circle; it reaches past the box into the picture's bleed.
    constexpr int kShadowSteps = 9;
    for (int step = kShadowSteps; step >= 1; --step) {
        // Runs from 9 down to -7. With the shift of 9 the largest disc ends 18 below the outer
        // circle, 17 below the box, so a smaller clusterBleed would cut the shadow off.
        const double grow = 18.0 * step / kShadowSteps - 9.0;
        painter.setBrush(QColor(0, 0, 0, 51 / kShadowSteps + 1));
        painter.drawEllipse(outer.translated(0, 9).adjusted(-grow, -grow, grow, grow));
    }
    painter.setBrush(colors::withOpacity(palette.surface, 0.96));
    painter.setPen(QPen(colors::withOpacity(palette.divider, 0.62), 1.1));
    painter.drawEllipse(outer);
    const QRectF inner = outer.adjusted(3, 3, -3, -3);
    painter.setBrush(palette.surfaceElevated);
    // Any state but Normal gets the full primary colour and a doubled line, so a cluster reacts
    // without changing size.
    painter.setPen(QPen(state == MarkerState::Normal ? colors::withOpacity(palette.primary, 0.22) : palette.primary,
                        state == MarkerState::Normal ? 1.0 : 2.0));
    painter.drawEllipse(inner);

    const QColor ink = palette.primaryText;
    const QString stars = QString::number(map_shared::clusterStars(count));
    const QFont badgeFont = markerFont(10, 900);
    // Padding 6, star 12, gap 2, the number, padding 6. The number is drawn from 20, the sum of
    // the first three, so these figures must change together with the offsets below.
    const double badgeWidth = 6 + 12 + 2 + QFontMetricsF(badgeFont).horizontalAdvance(stars) + 6;
    // The column sits a little above the middle: the caption below the count is the widest line and
    // needs the circle's width.
    const QRectF badge(inner.center().x() - badgeWidth / 2, inner.top() + 6, badgeWidth, 15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(palette.primary, 0.12));
    painter.drawRoundedRect(badge, 7.5, 7.5);
    app_icons::paint(painter, QRectF(badge.left() + 6, badge.center().y() - 6, 12, 12), u"star", ink);
    painter.setFont(badgeFont);
    painter.setPen(ink);
    painter.drawText(QRectF(badge.left() + 20, badge.top(), badgeWidth - 20, badge.height()), Qt::AlignVCenter, stars);

    painter.setFont(markerFont(13, 900));
    painter.setPen(palette.textPrimary);
    // Each row hangs from the one above: the badge ends 21 below the inner top, the count takes 22
    // to 37 and the caption 37 to 49. Moving the badge moves all three.
    const QRectF countBox(inner.left(), badge.bottom() + 1, inner.width(), 15);
    painter.drawText(countBox, Qt::AlignCenter, map_shared::clusterCountLabel(count));
    // Letters 7.5 high are mostly antialiased edge and are seen far paler than their ink: in the on-surface
    // colour itself and at the heaviest weight they still read at 4.5:1 (at 58 % and bold they would not).
    painter.setFont(markerFont(7.5, 900));
    painter.setPen(palette.textPrimary);
    painter.drawText(QRectF(inner.left(), countBox.bottom(), inner.width(), 12), Qt::AlignCenter,
                     QStringLiteral("projects"));
}

QString ProjectMarkerLook::clusterName(int count) const {
    return QStringLiteral("%1 projects").arg(count);
}

namespace project_markers {

// Run ahead of the first paint, this takes the file reads out of painting; only the cache entries
// matter, so the returned pixmaps are discarded.
void loadLogos() {
    for (const QString& path : DeveloperAssets::allLogos()) {
        (void)markerLogo(path);
    }
}

std::vector<MapMarker> markersFor(const maps::ProjectList& projects) {
    std::vector<MapMarker> markers;
    markers.reserve(static_cast<std::size_t>(projects.size()));
    for (const maps::ProjectRef& project : projects) {
        // Skipped projects leave no gap, so a marker's index need not match the project's index;
        // go by the id, the same stableId that railOrder compares with the selection.
        if (!project->location) {
            continue;
        }
        MapMarker marker;
        marker.id = project->stableId();
        marker.position = {project->location->latitude, project->location->longitude};
        marker.label = map_shared::formatMoneyCompact(project->minPrice);
        // A project without a name is announced, and shown in the tooltip, by its id.
        marker.accessibleName = project->name.isEmpty() ? marker.id : project->name;
        marker.tooltip = marker.accessibleName;
        marker.color = map_controls::statusColor(project->status);
        // A project without a developer is looked up under an empty name; if the path comes back
        // empty, paintMarker draws the building glyph.
        marker.image = DeveloperAssets::logoForDeveloper(project->developerName.value_or(QString()));
        marker.anchor = {0.5, 0.5};
        markers.push_back(std::move(marker));
    }
    return markers;
}

}  // namespace project_markers
