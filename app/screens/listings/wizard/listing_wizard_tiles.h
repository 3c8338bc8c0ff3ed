// The route step's choice tile (a portal, a boost or add-on, a package) with its icon, badges and
// description.
#pragma once

#include "kivo/pages/status_pill.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace listing_tiles {
// `top` (possibly translucent) drawn over the opaque `bottom`.
[[nodiscard]] QColor over(const QColor& top, const QColor& bottom);
}  // namespace listing_tiles

struct ListingTileBadge {
    QString text;  // through the copy table
    PillTone tone = PillTone::neutral;
};

// A selectable tile: the leading tile holds a check mark in the success colour when selected, else
// `icon`; the title (two lines), the badges, the description (three lines). A selected tile has a
// stronger tint and a success border. A locked tile does not react. Announced as a check box named by
// its title.
class ListingChoiceTile final : public TapControl {
    Q_OBJECT
public:
    struct Content {
        QString icon;
        QString title;
        QList<ListingTileBadge> badges;
        QString description;
        bool selected = false;
        bool locked = false;
        // Whether the same tile showed as selected before this one took its place (none: it is new); a
        // change eases the tint and the border (and the shadow) from the old look over `motionMs`.
        std::optional<bool> shownSelected;
        int motionMs = 0;
        // A soft shadow in the success colour under the tile while it is selected (a chosen portal).
        bool selectedShadow = false;
    };
    ListingChoiceTile(Content content, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] bool isSelected() const { return m_content.selected; }
    [[nodiscard]] const Content& content() const { return m_content; }
    // How far the tile shows the selected look now: 0 unselected, 1 selected, in between while it eases.
    [[nodiscard]] double selectedLook() const { return m_look; }
    [[nodiscard]] bool isEasing() const;
    // The soft success shadow under it (null without one).
    [[nodiscard]] QGraphicsDropShadowEffect* shadow() const { return m_shadow; }

protected:
    void paintContent(QPainter& painter) override;

private:
    void showLook(double look);
    Content m_content;
    double m_look = 0.0;
    QVariantAnimation* m_motion = nullptr;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
};
