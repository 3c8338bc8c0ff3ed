// The AI Studio's own small controls: the tool's favourite star, the usage bar, the adaptive grid the
// tool grid and the action tiles share, the header's badge button, the floating chat button and the
// loading placeholder. Everything else comes from the page kit.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class KivoBottomNav;
class KivoIconButton;
class QGridLayout;
class QLabel;

// A label, its value text and a thin bar filled to the fraction (empty without one) in `colour` on a
// faint track. A reader hears it as a meter named by the label with the value text as its value; outside
// English both texts pass through the dynamic Arabic copy.
class AiUsageBar final : public QWidget {
    Q_OBJECT
public:
    AiUsageBar(const QString& label, const QString& value, std::optional<double> fraction, const QColor& colour,
               QWidget* parent = nullptr);
    [[nodiscard]] std::optional<double> fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<double> m_fraction;
    QColor m_colour;
    QWidget* m_track;
};

// Tiles in as many columns as `columns(width)` says, `gap` apart; a fixed height per tile when
// `height(columns)` gives one. Re-arranged when its width changes.
class AdaptiveGrid final : public QWidget {
    Q_OBJECT
public:
    AdaptiveGrid(std::function<int(double width)> columns, std::function<std::optional<double>(int columns)> height,
                 int gap, QWidget* parent = nullptr);
    void addTile(QWidget* tile);
    // The tiles replaced by `tiles` in their places (the old ones leave the tree at once and are deleted
    // later: one of them may be running its tap).
    void replaceTiles(const QList<QWidget*>& tiles);
    [[nodiscard]] int columns() const { return m_columns; }
    [[nodiscard]] const QList<QWidget*>& tiles() const { return m_tiles; }

Q_SIGNALS:
    // The number of columns changed.
    void arranged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    std::function<int(double)> m_columnsFor;
    std::function<std::optional<double>(int)> m_heightFor;
    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    int m_columns = 0;
};

// An icon (24) centred in a 48 square and, with the show-badge flag, a small red pill with the count
// text (10, heavy) over the icon's top-right corner. It takes no taps: its button does.
class AiBadgeStack final : public QWidget {
    Q_OBJECT
public:
    explicit AiBadgeStack(const QString& icon, QWidget* parent = nullptr);
    void setCount(const QString& countText, bool showBadge);
    [[nodiscard]] const QString& countText() const { return m_countText; }
    [[nodiscard]] bool showsBadge() const { return m_showBadge; }
    [[nodiscard]] QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_countText;
    bool m_showBadge = false;
};

// The header's square button: 48 × 48 with curved corners, a faint fill and border, its child centred.
class AiHeaderActionButton final : public TapControl {
    Q_OBJECT
public:
    AiHeaderActionButton(QWidget* child, const QString& tooltip, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QWidget* m_child;
};

// The header's profile button: a 48 × 48 circle with a faint fill and border (the studio's glass card,
// round) holding the profile image (cover fit) when its address is not blank, else the person icon (22)
// in the body colour (still seen while the image loads or when it fails).
class AiProfileButton final : public TapControl {
    Q_OBJECT
public:
    AiProfileButton(const QString& imageUrl, const QString& tooltip, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintContent(QPainter& painter) override;
};

// One tab of the studio's bottom bar: its English label (translated when drawn), its icons and its tap.
struct AiNavTab {
    QString label;
    QString icon;
    QString activeIcon;
    std::function<void()> onTap;
};

// The studio's bottom bar: the tabs share the width on the chrome surface, at most 640 wide, centred,
// 12 from the sides, 4 above and 8 below. The first tab is always drawn as the selected one (its active
// icon on the primary container colour at half opacity); the others show their icon on no background.
// Each label sits under its icon on one line, cut with an ellipsis, and is the tab's tooltip; above a
// text scale of 1.35 only the icons show.
struct AiGlassNavBar {
    QList<AiNavTab> tabs;

    [[nodiscard]] KivoBottomNav* build(QWidget* parent) const;
};

// The round "AI Chat" button over a page of its own: a circle of 56 × the UI scale factor with a
// diagonal teal-to-blue gradient, a light border and a soft shadow (drawn in a margin of kShadow around
// it), and a white sparkle of 26 × the scale.
class AiChatFab final : public TapControl {
    Q_OBJECT
public:
    explicit AiChatFab(const QString& label, QWidget* parent = nullptr);
    static constexpr int kShadow = 8;
    // Follows the page's UI scale factor (its size with it).
    void setScale(double scale);
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] int diameter() const { return qRound(56 * m_scale); }
    [[nodiscard]] QSize sizeHint() const override { return {diameter() + 2 * kShadow, diameter() + 2 * kShadow}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    double m_scale = 1.0;
};

// One way to reach support: a tile 92 × scale wide, faintly filled and bordered in its accent, an
// accent-tinted circle holding the icon in the accent, and the label below it (bold, one line, cut with
// an ellipsis; the Arabic of a dynamic text when the language is not English). Drawn for the support
// sheet's dark card.
class QuickActionBtn final : public TapControl {
    Q_OBJECT
public:
    QuickActionBtn(double scale, const QString& icon, const QString& label, const QColor& accent, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] QColor accent() const { return m_accent; }

protected:
    void paintContent(QPainter& painter) override;

private:
    double m_scale;
    QString m_icon;
    QString m_label;
    QColor m_accent;
};

namespace ai_studio_views {

// A studio tool's star: filled in the accent for a favourite, outlined otherwise; named "Remove {tool}
// from favorites" or "Add {tool} to favorites" with the tool's title; usable once the favourites have
// loaded; a press hands the tool's id to `onToggle`.
[[nodiscard]] KivoIconButton* favoriteStar(const QString& id, const QString& title, bool favorite, bool enabled,
                                           std::function<void(const QString& id)> onToggle, QWidget* parent = nullptr);

// A section's title with an optional text action at the end ("Open" and a forward arrow) and its
// one-line description below.
[[nodiscard]] QWidget* sectionHeader(const QString& title, const QString& description, const QString& actionLabel,
                                     std::function<void()> action, QWidget* parent);
// The value in bold over its label, on an inset tile.
[[nodiscard]] QWidget* miniMetric(const QString& label, const QString& value, QWidget* parent);
// A full-width note with an icon.
[[nodiscard]] QWidget* infoBanner(const QString& icon, const QString& message, QWidget* parent);
// One row: the picture at `imageUrl` (when not blank, else the icon tile), title, subtitle, the footer
// (when not blank) and an arrow; the whole row taps. Outside English the three texts pass through the
// dynamic Arabic copy.
[[nodiscard]] QWidget* listTile(const QString& icon, const QString& title, const QString& subtitle,
                                const QString& footer, std::function<void()> onTap, QWidget* parent,
                                const QString& imageUrl = {});
// An outlined button at least 48 high with an icon and a label.
[[nodiscard]] QWidget* inlineButton(const QString& icon, const QString& label, std::function<void()> onTap,
                                    QWidget* parent);
// A square tile bordered in the accent with the icon in the theme's readable accent colour.
// The studio's orange (the summary's hero tile, the info banners' tiles).
inline const QColor kStudioOrange{0xFF, 0x5A, 0x1F};
// A square tile bordered in `accent` (invalid: the theme's accent) with the icon in it.
[[nodiscard]] QWidget* iconTile(const QString& icon, int size, QWidget* parent, const QColor& accent = {});
// A row that wraps its children onto new lines when they do not fit.
[[nodiscard]] QWidget* wrapRow(const QList<QWidget*>& children, QWidget* parent);
// Four placeholder panels shown while nothing has loaded yet, 12 × `scale` apart: each a full-width bar
// 16 × scale high, a bar 180 × scale wide and 12 × scale high, and a full-width block 68 × scale high.
[[nodiscard]] QWidget* loadingPlaceholder(double scale, QWidget* parent);

}  // namespace ai_studio_views
