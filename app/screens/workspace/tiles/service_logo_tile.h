// Module logo tiles and module images for the sidebar, the home cards and the module manager.
//
//   auto* tile = serviceLogoTile(definition.color, definition.icon, 44, definition.assetPath, row);
//   tile->setAccessibleName(copy(definition.title));   // the tile is an image; callers name it
//
// The icon is a name of the app's icon set (app_icons). Images are packaged assets ("assets/…"); a
// missing image falls back to the gradient tile, never to an empty square.
#pragma once

#include "screens/workspace/tiles/module_logo_rules.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPainter;
class ZeltoSurface;

// The gradient square: the colour from 34 % (top-left) to 12 % (bottom-right), corner radius 0.3 × size,
// the icon in white at 0.52 × size in the middle. Fixed to size × size.
class ServiceGradientTile final : public QWidget {
    Q_OBJECT
public:
    ServiceGradientTile(const QColor& color, const QString& icon, double size, QWidget* parent = nullptr);
    [[nodiscard]] const module_logo::TileLook& look() const { return m_look; }
    [[nodiscard]] QString iconName() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    module_logo::TileLook m_look;
    QString m_icon;
};

// The gradient square of `look` with `icon`, as ServiceGradientTile shows it, painted into `box`: for a
// control that draws its content itself.
void paintServiceGradientTile(QPainter& painter, const QRectF& box, const module_logo::TileLook& look,
                              const QString& icon);

// Shows the first candidate asset that loads, covering its box, clipped to `cornerRadius`; when none
// loads (or there are none) the fallback view fills the box instead. Candidates are tried once, when
// the view is made.
class ModuleImageView final : public QWidget {
    Q_OBJECT
public:
    ModuleImageView(QStringList candidates, QWidget* fallback, QWidget* parent = nullptr);
    void setCornerRadius(double radius);
    [[nodiscard]] const QStringList& candidates() const { return m_candidates; }
    // The candidate on screen; none while the fallback shows.
    [[nodiscard]] std::optional<QString> shownAsset() const;
    [[nodiscard]] bool showsFallback() const { return !m_shown.has_value(); }
    [[nodiscard]] QWidget* fallback() const { return m_fallback; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList m_candidates;
    std::optional<int> m_shown;
    QPixmap m_pixmap;
    QPointer<QWidget> m_fallback;
    double m_radius = 0;
};

// A module's logo square: the gradient tile alone when `assetPath` is absent or blank; otherwise a
// clipped square with a 1-pixel white border at 10 % and a shadow (black 28 %, 0 × 8, blur 14) showing
// the module image with the gradient tile as its fallback.
[[nodiscard]] QWidget* serviceLogoTile(const QColor& color, const QString& icon, double size,
                                       const std::optional<QString>& assetPath = std::nullopt,
                                       QWidget* parent = nullptr);
// The module image of an asset name, tried under its candidate extensions; the fallback for a blank
// name or when nothing loads. Takes ownership of `fallback`.
[[nodiscard]] QWidget* moduleImage(const QString& name, QWidget* fallback, QWidget* parent = nullptr);
// The candidates tried in order, then the fallback. Takes ownership of `fallback`.
[[nodiscard]] QWidget* chainedAssetImage(const QStringList& candidates, QWidget* fallback,
                                         QWidget* parent = nullptr);
// `child` inside the design system's glass panel with corner radius 22 and no inner spacing.
[[nodiscard]] ZeltoSurface* glassContainer(QWidget* child, QWidget* parent = nullptr);
