// Dialogs on liquid glass: the general dialog with its radius rule, the alert dialog with radius 32.
#pragma once

#include <QColor>

#include "ui/controls/modal_layer.h"
#include "ui/glass/surface_rules.h"

#include <QDialog>
#include <QList>

#include <chrono>
#include <functional>
#include <optional>

class KivoLiquidSurface;
class QLabel;

namespace liquid_dialog {
// The dialog's corner radii: a rounded-rectangle shape's radius, a start/end one resolved for the
// direction; any other shape, and no shape, gives 32 on every corner.
[[nodiscard]] CornerRadii dialogRadius(const std::optional<BorderRadiusSpec>& roundedShape, bool rightToLeft);
}  // namespace liquid_dialog

// A modal dialog whose content sits on an elevated overlay-role liquid surface, tinted from its
// background role (a neutral or absent one becomes the elevated surface colour). Given a parent, it is
// drawn inside the parent's window, as sheets are: it covers the whole window with the scrim (the
// header too) and holds its surface in the middle, within the inset padding, so it needs no compositor
// to show its corners and shadow, and the keyboard stays in it (a modal layer). Without a parent it is
// a frameless window of its own.
class ZeltoLiquidDialog : public modal_layer::Layer<QDialog> {
    Q_OBJECT
public:
    struct Options {
        // A palette role read from the theme in force, so the dialog follows a theme switch.
        std::optional<KivoPaletteRole> background;
        // A rounded-rectangle shape's radius; none for any other shape.
        std::optional<BorderRadiusSpec> shape;
        // Space kept between the dialog and the window's edges.
        QMargins insetPadding{40, 24, 40, 24};
        // Where the card sits in the window (inside the padding): its middle unless asked otherwise
        // (Qt::AlignTrailing | Qt::AlignVCenter: a side panel at the language's end).
        Qt::Alignment placement = Qt::AlignCenter;
        std::chrono::milliseconds insetAnimationDuration{100};
        bool fullscreen = false;
        int minWidth = 280;
        int maxWidth = 560;
        // The barrier's colour in place of the theme's scrim (none: the scrim).
        std::optional<QColor> barrier;
        // Drawn inside its window, a press on the scrim beside the surface dismisses it (off: the
        // scrim only holds the window under it).
        bool dismissOnTapBeside = false;
    };
    explicit ZeltoLiquidDialog(QWidget* child, Options options, QWidget* parent = nullptr);
    ZeltoLiquidDialog(QWidget* child, QWidget* parent = nullptr);
    ~ZeltoLiquidDialog() override;

    [[nodiscard]] KivoLiquidSurface* surface() const { return m_surface; }
    [[nodiscard]] const Options& options() const { return m_options; }
    // The inset animation's duration as it plays: none while motion is reduced.
    [[nodiscard]] int insetAnimationMs() const;
    // Escape or a tap beside it: rejected.
    void dismiss() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A modal layer while it is drawn inside its window.
    [[nodiscard]] bool layered() const override { return inWindow(); }

private:
    void applyShape();
    // Into the window of its parent (when it has one), covering it; else a window of its own.
    void settle();
    [[nodiscard]] bool inWindow() const { return !isWindow(); }
    Options m_options;
    KivoLiquidSurface* m_surface;
    QWidget* m_followed = nullptr;
    bool m_settling = false;
    bool m_shaped = false;
};

// The alert dialog: title, content and a row of actions at the end, on the liquid dialog with
// corners of 32 whatever shape is asked for.
class ZeltoLiquidAlertDialog final : public ZeltoLiquidDialog {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString message;
        QWidget* content = nullptr;  // below the message, when given
        QList<QWidget*> actions;
        std::optional<KivoPaletteRole> background;
        // When not empty: this icon of the app's set in white on a rounded tile of `iconTile` above the
        // title (none by default).
        QString icon;
        QColor iconTile;
        // The barrier's colour (none: the theme's scrim).
        std::optional<QColor> barrier;
        // When set, the tile's colour read at each paint in place of `iconTile` (a theme role).
        std::function<QColor()> iconTileColor;
        // A round tile in place of the rounded square.
        bool roundIconTile = false;
        // Corners of this radius in place of the alert's 32 (none: 32).
        std::optional<double> cornerRadius;
    };
    explicit ZeltoLiquidAlertDialog(const Content& content, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }

private:
    static QWidget* build(const Content& content);
    static Options optionsFor(const Content& content);
    QLabel* m_title;
};
