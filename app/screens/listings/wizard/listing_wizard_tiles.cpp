// The route step's choice tile.
#include "screens/listings/wizard/listing_wizard_tiles.h"

#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The layout and the painting both rely on these two sizes: the constructor reserves the room and
// paintContent draws into it. Changing a size in only one place would put the icon over the text.
constexpr int kListingTileIcon = 36;
constexpr int kListingTilePad = 14;

// The icon on its tile of the accent at 14 % over the tile's fill, readable against both.
void paintListingIconTile(QPainter& painter, const QRectF& tile, const QString& icon, const QColor& accent,
                          const QColor& under) {
    const QColor tint = colors::withOpacity(accent, 0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(tile, 10, 10);
    // The tint is translucent, so the glyph's contrast is judged against the tint blended over the
    // surface below. The inset of 8 on each side leaves a glyph of 20 in the tile of 36.
    app_icons::paint(painter, tile.adjusted(8, 8, -8, -8), icon,
                     page_text::readable(accent, listing_tiles::over(tint, under), 3.3));
}

// A tile's fill: the success colour when selected, else the inset surface.
QColor listingTileFill(bool selected) {
    // Both fills are translucent; code that needs the colour actually seen has to blend them over
    // the card first, as the badges and the icon do.
    const KivoPalette& palette = design::palette();
    return selected ? colors::withOpacity(palette.success, 0.10) : colors::withOpacity(palette.surfaceInset, 0.6);
}

// `from` at 0, `to` at 1, each channel (alpha too) on the straight line between.
QColor mix(const QColor& from, const QColor& to, double t) {
    // Alpha moves along with the colour: between the plain fill at 0.6 and the selected one at
    // 0.10, the halfway point has an alpha of 0.35.
    const auto along = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(along(from.redF(), to.redF()), along(from.greenF(), to.greenF()),
                            along(from.blueF(), to.blueF()), along(from.alphaF(), to.alphaF()));
}

// The shadow's colour at full strength: the success colour, soft.
constexpr double kShadowOpacity = 0.28;

}  // namespace

namespace listing_tiles {

// Treats `bottom` as opaque and returns an opaque colour, so calls can be nested from the lowest
// layer outwards. A red of 1.0 at 10 % over a red of 0.5 gives 0.1 + 0.45 = 0.55.
QColor over(const QColor& top, const QColor& bottom) {
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + bottom.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + bottom.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + bottom.blueF() * (1 - a)));
}

}  // namespace listing_tiles

ListingChoiceTile::ListingChoiceTile(Content content, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent), m_content(std::move(content)) {
    setAccessibleName(m_content.title);
    accessibility::setChecked(this, true, m_content.selected);
    setInteractive(!m_content.locked);
    // The lock is tested again here in addition to setInteractive, and an empty callback is
    // allowed. The tile does not change its own selection on a tap; that is left to the callback.
    connect(this, &TapControl::tapped, this, [this, onTap = std::move(onTap)] {
        if (!m_content.locked && onTap) {
            onTap();
        }
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kListingTilePad, kListingTilePad, kListingTilePad, kListingTilePad);
    row->setSpacing(12);
    // The icon is painted and is not a widget, so the layout has to keep its place free.
    row->addSpacing(kListingTileIcon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(6);
    texts->addWidget(page_text::clamped(m_content.title, page_text::Role::strong, 2, this));
    if (!m_content.badges.isEmpty()) {
        auto* badges = new QHBoxLayout();
        badges->setSpacing(6);
        // The pills stand on the tile's own fill, not on the card, and stay readable under the
        // pointer's hover tint (the text primary colour at 2.5 %, taken as 3 %).
        const KivoPalette& palette = design::palette();
        // Blended from the bottom up: the tile's fill over the card, then the hover tint over that
        // result.
        const QColor backdrop = listing_tiles::over(colors::withOpacity(palette.textPrimary, 0.03),
                                                    listing_tiles::over(listingTileFill(m_content.selected),
                                                                        palette.surfaceCard));
        for (const auto& badge : m_content.badges) {
            auto* pill = new StatusPill(badge.text, badge.tone, {}, this);
            pill->setBackdrop(backdrop);
            // The small badge: its colour at 14 % inside a border of it at 24 %.
            pill->setTint(0.14, 0.24);
            badges->addWidget(pill);
        }
        badges->addStretch(1);
        texts->addLayout(badges);
    }
    if (!m_content.description.trimmed().isEmpty()) {
        texts->addWidget(page_text::clamped(m_content.description.trimmed(), page_text::Role::secondary, 3, this));
    }
    // Takes up spare height, so the texts stay at the top when the tile is taller than they need.
    texts->addStretch(1);
    row->addLayout(texts, 1);

    const double target = m_content.selected ? 1.0 : 0.0;
    if (m_content.selectedShadow) {
        m_shadow = new QGraphicsDropShadowEffect(this);
        m_shadow->setBlurRadius(18);
        m_shadow->setOffset(0, 4);
        setGraphicsEffect(m_shadow);
    }
    // Motion needs a known earlier look that differs from the present one. Without
    // `shownSelected`, or with an equal value, the tile goes straight to its final look.
    const bool changed = m_content.shownSelected && *m_content.shownSelected != m_content.selected;
    if (changed && m_content.motionMs > 0 && !DesignContext::instance().animationsDisabled()) {
        m_motion = new QVariantAnimation(this);
        // The start is the opposite look: a newly selected tile has a target of 1 and runs from 0,
        // a deselected one from 1 to 0.
        m_motion->setStartValue(1.0 - target);
        m_motion->setEndValue(target);
        m_motion->setDuration(m_content.motionMs);
        m_motion->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { showLook(value.toDouble()); });
        // Sets the starting look before the animation runs, so the tile is not painted in another
        // look first.
        showLook(1.0 - target);
        m_motion->start();
    } else {
        showLook(target);
    }
    // The shadow's colour follows the theme.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { showLook(m_look); });
}

bool ListingChoiceTile::isEasing() const {
    return m_motion != nullptr && m_motion->state() == QAbstractAnimation::Running;
}

// The one place where the look changes, so the shadow, the fill and the border stay in step.
// Calling it with the current value, as the theme handler does, just picks up new palette colours.
void ListingChoiceTile::showLook(double look) {
    m_look = look;
    if (m_shadow != nullptr) {
        // The strength scales with the look: halfway the opacity is 0.28 * 0.5 = 0.14. At 0 the
        // effect is switched off altogether.
        m_shadow->setColor(colors::withOpacity(design::palette().success, kShadowOpacity * look));
        m_shadow->setEnabled(look > 0.0);
    }
    update();
}

void ListingChoiceTile::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const bool selected = m_content.selected;
    // A stroke is centred on its path, so without this inset its outer half would be cut off at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    // The tint and the border between the two looks while the selection eases.
    const QColor fill = mix(listingTileFill(false), listingTileFill(true), m_look);
    painter.setPen(QPen(mix(palette.divider, palette.success, m_look), 1 + 0.6 * m_look));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 18, 18);
    // Qt mirrors the layout by itself but not painted content, so the icon's side is worked out
    // here. In a tile 300 wide it starts at 300 - 14 - 36 = 250 for right-to-left text, and at 14
    // otherwise.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF tile(rtl ? width() - kListingTilePad - kListingTileIcon : kListingTilePad, kListingTilePad,
                      kListingTileIcon, kListingTileIcon);
    // The glyph and its accent switch at once with the selection, while the fill behind them
    // eases; contrast is therefore worked out against the fill of this very frame.
    paintListingIconTile(painter, tile, selected ? QStringLiteral("check_circle") : m_content.icon,
                         selected ? palette.success : palette.primary, listing_tiles::over(fill, palette.surfaceCard));
}
