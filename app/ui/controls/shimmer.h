// Loading skeletons: a grey shape with a clear band sweeping left to right once a second; image placeholders.
#pragma once

#include "ui/glass/surface_rules.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>

class FrameAnimation;
class QLinearGradient;

namespace shimmer {
// Where the mask gradient lies over a child of `size` at `percent`: x = 2w(p − 1), width 3w, full height.
[[nodiscard]] QRectF shaderRect(const QSizeF& size, double percent);
// The skeleton gradient: C, C, transparent, C, C at 0, 0.35, 0.5, 0.65, 1, from the top left to the
// middle of the right edge of `rect`.
[[nodiscard]] QLinearGradient gradient(const QRectF& rect, const QColor& color);
}  // namespace shimmer

// The skeleton placeholder: a rounded box of the given size (or a given child's look) masked by the
// moving gradient; the plain shape when animations are off.
class ShimmerWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerWidget(std::optional<double> height = std::nullopt, std::optional<double> width = std::nullopt,
                           std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);
    // A size of its own only where one is given: without, 0 (its fixed sizes hold where given).
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool isSweeping() const;
    [[nodiscard]] double percent() const;
    // The child's look the sweep takes its shape from: its colour (none: the card colour), its corner
    // radius (20 unless set) and a one-pixel border in the divider colour.
    void setLook(std::optional<QColor> color, double radius, bool border);
    [[nodiscard]] double radius() const { return m_radius; }
    [[nodiscard]] bool hasBorder() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    std::optional<QColor> m_color;
    double m_radius = 20;
    bool m_border = false;
    FrameAnimation* m_animation;
};

// The neutral box with an image icon that image views show while loading or after a failure.
class PlaceholderBox final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderBox(Qt::Alignment alignment = Qt::AlignCenter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment m_alignment;
};

QWidget* placeHolderWidget(std::optional<double> height = std::nullopt, std::optional<double> width = std::nullopt,
                           Qt::Alignment alignment = Qt::AlignCenter, QWidget* parent = nullptr);
