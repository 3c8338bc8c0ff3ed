// The few building blocks the mobile home's own cards share: texts in the theme's roles, a tappable
// card surface, icon discs and the openers other features give the home.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace home_kit {

enum class Text { title, heading, body, caption, label, value, small };

// A plain-text label in the role's font and colour (`color` replaces the role's colour), its text
// also its accessible name; `lines` > 1 wraps.
[[nodiscard]] QLabel* label(const QString& text, Text role, QWidget* parent, int lines = 1,
                            std::optional<QColor> color = std::nullopt);
// The icon when the icon set has it, else the fallback.
[[nodiscard]] QString glyph(const char* preferred, const char* fallback);
// The secondary text colour of the theme.
[[nodiscard]] QColor secondary();

}  // namespace home_kit

// A tappable card on the theme's card surface: rounded, one button for assistive technology (its
// accessible name is set by the builder), with the content in `layout()`.
class HomeTapCard : public TapControl {
    Q_OBJECT
public:
    HomeTapCard(double radius, std::function<void()> onTap, QWidget* parent = nullptr, bool glass = false);
    void setBorderColor(std::optional<QColor> color) {
        m_border = std::move(color);
        update();
    }
    void setFill(std::optional<QColor> fill) {
        m_fill = std::move(fill);
        update();
    }

protected:
    void paintContent(QPainter& painter) override;

private:
    double m_radius;
    bool m_glass;
    std::optional<QColor> m_border;
    std::optional<QColor> m_fill;
};

// A square or round tile with an icon in `color` on a tint of it. Decorative.
class HomeIconTile final : public QWidget {
    Q_OBJECT
public:
    HomeIconTile(const QString& icon, const QColor& color, int size, bool round = false,
                 QWidget* parent = nullptr, std::optional<QColor> fill = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
    bool m_round;
    std::optional<QColor> m_fill;
};

// A pill-shaped progress bar on a faint track.
class HomeProgressBar final : public QWidget {
    Q_OBJECT
public:
    HomeProgressBar(double value, int height, QWidget* parent = nullptr, double trackOpacity = 0.14);
    void setValue(double value);
    [[nodiscard]] double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_trackOpacity;
};
