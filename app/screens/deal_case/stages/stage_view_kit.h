// Small drawn pieces of the stage flows and sheets: tinted boxes, icons, progress tracks, the grab bar,
// the jump chip, the full-width stage button and the step header. Colours come from the theme.
#pragma once

#include "ui/app_theme/type_scale.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace stage_view {

// A stage text that may be put together at run time: through the copy table, and in Arabic also
// through the dynamic copy.
[[nodiscard]] QString dynamicText(const QString& english);
// A wrapping plain-text label in `style` named by its text for assistive technology, held at the
// interface's start edge and read in its own paragraph's direction (the page kit's text rules).
QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap = true);
// The surface text colour at `opacity` (readable: the muted colour in light mode).
[[nodiscard]] QColor onSurface(double opacity = 1.0);
[[nodiscard]] TextStyle style(double size, int weight = 400, std::optional<QColor> color = std::nullopt);
// Teal, orange, green, red and grey of the stage flows, taken to the theme's own colours.
[[nodiscard]] QColor teal();
[[nodiscard]] QColor orange();
[[nodiscard]] QColor green();
[[nodiscard]] QColor red();
[[nodiscard]] QColor grey();
// A colour to write text in on a tint of `tint` (the theme's text colour for that tint family).
[[nodiscard]] QColor textOnTint(const QColor& tint);

// A rounded box with a fill and a border, laying out its children in a column or a row.
class StageBox : public QWidget {
    Q_OBJECT
public:
    StageBox(QColor fill, QColor border, double radius, QWidget* parent = nullptr);
    void setColors(QColor fill, QColor border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    double m_radius;
};

// An app icon of `size` in `color`.
class IconView final : public QWidget {
    Q_OBJECT
public:
    IconView(const QString& icon, int size, QColor color, QWidget* parent = nullptr);
    void setIcon(const QString& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
};

// A linear progress track at `value` (0 to 1).
class ProgressTrack final : public QWidget {
    Q_OBJECT
public:
    ProgressTrack(double value, int height, double radius, QWidget* parent = nullptr);
    [[nodiscard]] double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_radius;
};

// The grab bar at the top of the page's sheets.
QWidget* sheetHandle(QWidget* parent);

// A small information box: the colour at 8 % with a border at 35 %, an 18 icon and the text.
QWidget* miniInfoBox(const QColor& color, const QString& icon, const QString& text, QWidget* parent);

// The step number in a circle and the title.
QWidget* stepHeader(int step, const QString& title, QWidget* parent);

// A full-width stage button: enabled in `fill` with `labelColor`; disabled neutral and inert.
class StageButton final : public TapControl {
    Q_OBJECT
public:
    StageButton(const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setIcon(const QString& icon);
    void setBusy(bool busy);
    void setColors(QColor fill, QColor labelColor);
    // No action: the neutral look and no tap.
    void setAction(std::function<void()> action);
    [[nodiscard]] bool hasAction() const { return static_cast<bool>(m_action); }
    [[nodiscard]] QString label() const { return m_label; }
    // The compact look: label bold 11, inner spacing 10 across and 4 down (off: bold 13, 44 high).
    void setCompact(bool compact);
    [[nodiscard]] bool compact() const { return m_compact; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    QColor m_fill;
    QColor m_labelColor;
    bool m_busy = false;
    bool m_compact = false;
    std::function<void()> m_action;
};

// A jump chip of the quick navigation row.
class StageJumpButton final : public TapControl {
    Q_OBJECT
public:
    StageJumpButton(const QString& label, bool highlighted, bool enabled, std::function<void()> onTap,
                    QWidget* parent = nullptr);
    [[nodiscard]] bool highlighted() const { return m_highlighted; }
    [[nodiscard]] bool enabledChip() const { return m_enabled; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_highlighted;
    bool m_enabled;
};

// Children of `parent` laid out left to right, wrapping (8 apart both ways).
class WrapRow final : public QWidget {
    Q_OBJECT
public:
    explicit WrapRow(QWidget* parent = nullptr);
    void add(QWidget* child);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> m_children;
};

}  // namespace stage_view
