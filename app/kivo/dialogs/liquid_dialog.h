// Dialogs on liquid glass: the general dialog with its radius rule, the alert dialog with radius 32.
#pragma once

#include "ui/glass/surface_rules.h"

#include <QDialog>
#include <QList>

#include <chrono>
#include <optional>

class KivoLiquidSurface;
class QLabel;

namespace liquid_dialog {
// The dialog's corner radii: a rounded-rectangle shape's radius, a start/end one resolved for the
// direction; any other shape, and no shape, gives 32 on every corner.
[[nodiscard]] CornerRadii dialogRadius(const std::optional<BorderRadiusSpec>& roundedShape, bool rightToLeft);
}  // namespace liquid_dialog

// A frameless modal dialog whose content sits on an elevated overlay-role liquid surface, tinted from
// its background role (a neutral or absent one becomes the elevated surface colour).
class ZeltoLiquidDialog : public QDialog {
    Q_OBJECT
public:
    struct Options {
        // A palette role read from the theme in force, so the dialog follows a theme switch.
        std::optional<KivoPaletteRole> background;
        // A rounded-rectangle shape's radius; none for any other shape.
        std::optional<BorderRadiusSpec> shape;
        // Space kept between the dialog and the window's edges.
        QMargins insetPadding{40, 24, 40, 24};
        std::chrono::milliseconds insetAnimationDuration{100};
        bool fullscreen = false;
        int minWidth = 280;
        int maxWidth = 560;
    };
    explicit ZeltoLiquidDialog(QWidget* child, Options options, QWidget* parent = nullptr);
    ZeltoLiquidDialog(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] KivoLiquidSurface* surface() const { return m_surface; }
    [[nodiscard]] const Options& options() const { return m_options; }
    // The inset animation's duration as it plays: none while motion is reduced.
    [[nodiscard]] int insetAnimationMs() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyShape();
    Options m_options;
    KivoLiquidSurface* m_surface;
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
    };
    explicit ZeltoLiquidAlertDialog(const Content& content, QWidget* parent = nullptr);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }

private:
    static QWidget* build(const Content& content);
    static Options optionsFor(const Content& content);
    QLabel* m_title;
};
