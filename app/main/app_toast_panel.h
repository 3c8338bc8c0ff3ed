// The application toast as it is drawn: a rounded panel with the kind's symbol in its own box and the
// message beside it, fading in and out.
#pragma once

#include "utils/toast_rules.h"

#include <QColor>
#include <QImage>
#include <QLabel>

class FrameAnimation;

// A label (its text is the message, read by screen readers and found by tests) that paints itself as the
// toast's panel. Its shadow and glow reach past its own rectangle, so its host paints them beneath it
// (paintShadow). Sizes follow the window's width (setWindowWidth), colours the design context's theme
// as it paints.
class AppToastPanel final : public QLabel {
    Q_OBJECT
public:
    explicit AppToastPanel(QWidget* parent);
    ~AppToastPanel() override;

    // Shows `message` of `type`, fading in from nothing.
    void present(const QString& message, AppToastType type);
    // Fades out, then hides. A panel hidden or already fading is left as it is.
    void dismiss();
    [[nodiscard]] bool isDismissing() const { return m_dismissing; }
    [[nodiscard]] AppToastType type() const { return m_type; }
    // 0 … 1: how far it has faded in (and not yet out).
    [[nodiscard]] double opacity() const;

    // Sizes for a window this wide (compact below 420); the font follows the theme's body style.
    void setWindowWidth(int windowWidth);
    [[nodiscard]] const toast_rules::ToastMetrics& metrics() const { return m_metrics; }
    // The theme's fonts or text scale may have changed.
    void refreshStyle();

    // The panel's soft black shadow and accent glow, painted by its host (in the host's coordinates,
    // where the panel stands) before the panel paints itself.
    void paintShadow(QPainter& painter) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] double textWidth(int panelWidth) const;
    [[nodiscard]] int lineHeight() const;
    [[nodiscard]] QStringList shownLines(int panelWidth) const;
    [[nodiscard]] QRect shadowArea(int blur, int offsetY) const;
    void updateWithShadow();

    AppToastType m_type = AppToastType::info;
    toast_rules::ToastMetrics m_metrics;
    FrameAnimation* m_fadeIn;
    FrameAnimation* m_fadeOut;
    bool m_dismissing = false;
    // The panel's shape blurred for the shadow (in black) and the glow (its mask, and the mask in the
    // kind's accent), made again when its size, or for the glow its accent, changes.
    mutable QImage m_shadow;
    mutable QImage m_glowMask;
    mutable QImage m_glow;
    mutable QColor m_glowColor;
    mutable QSize m_maskSize;
};
