// The small tappable pieces of the brand inputs: a filled pill with a label and a close mark (a held
// colour or a chip value), and a round swatch. Announced as buttons by their names.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>

#include <optional>

class QGridLayout;
class QLayout;

class YevoBrandPill final : public TapControl {
    Q_OBJECT
public:
    // `fill` none: the inset fill with a hairline; `labelColor` none: the theme's foreground (on a fill, pushed
    // until it reads at 4.5:1).
    YevoBrandPill(const QString& label, std::optional<QColor> fill, std::optional<QColor> labelColor, bool closeMark,
                  QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;
    // A leading plus sign (a suggestion) drawn in the label's colour with an outline of that colour.
    void setSuggestion(bool suggestion);

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    std::optional<QColor> m_fill;
    std::optional<QColor> m_labelColor;
    bool m_closeMark;
    bool m_suggestion = false;
};

class YevoBrandSwatch final : public TapControl {
    Q_OBJECT
public:
    YevoBrandSwatch(QColor color, int diameter, QWidget* parent = nullptr);
    void setColor(QColor color);
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QColor m_color;
    int m_diameter;
};

namespace yevo_brand_layout {
// A grid of chips `columns` wide, held at the start edge.
QGridLayout* chipGrid(QWidget* owner, int columns);
// Removes and deletes every widget of the layout (the chips are drawn again from a new list).
void clear(QLayout* layout);
// The brand accent made readable on the theme's card surface at 4.5:1.
[[nodiscard]] QColor readableAccent();
}  // namespace yevo_brand_layout
