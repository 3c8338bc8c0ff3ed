// An image of the app's assets drawn as an icon: a square, cropped to fill, tinted.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

// `size` across both ways; tinted with its colour, or while none is given white in dark mode and
// 0xFF6C757D in light mode, read as it paints. An asset that cannot be loaded shows the design system's
// placeholder box of the same size instead.
class IconImage final : public QWidget {
    Q_OBJECT
public:
    IconImage(const QString& assetPath, std::optional<QColor> color, double size, QWidget* parent = nullptr);

    [[nodiscard]] bool showsPlaceholder() const { return m_image.isNull(); }
    // The tint it paints with now.
    [[nodiscard]] QColor tint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    std::optional<QColor> m_color;
};

namespace intExt {

// An asset image as an icon, 24 across when no size is given.
[[nodiscard]] IconImage* iconImage(const QString& assetPath, std::optional<QColor> color = std::nullopt,
                                   std::optional<double> size = std::nullopt, QWidget* parent = nullptr);

}  // namespace intExt
