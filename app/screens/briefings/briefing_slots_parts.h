// The weekly briefing schedule's own small controls: the tinted chip (count pill, overview tag, Retry
// button, icon tile), the month divider and the faint-icon insight row. Colours are read when painting.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class FrameAnimation;
class QLabel;

namespace briefing_slots_colours {
inline constexpr quint32 kUpcoming = 0xFF4ADE80;
inline constexpr quint32 kPast = 0xFF60A5FA;
inline constexpr quint32 kAccent = 0xFFFF5A1F;
inline constexpr quint32 kZoom = 0xFF2D8CFF;
}  // namespace briefing_slots_colours

// A rounded chip on a tint of `tone`:
// - count: the text in the tone on the tone at 15 % with a border at 36 %;
// - tag: the icon in the tone (the text colour when invalid) and the text on the faint inset surface;
// - button: the icon and the text in white on the tone at 18 % with a border at 35 %; taps run `tapped`;
// - tile: the icon alone, white on the tone at 14 % with a border at 25 % (or in the tone on it when
//   `iconInTone`), a square `size` wide.
// Text and icons are pushed until they read (4.5:1 text, 3:1 icons) on what they stand on.
class BriefingTintChip final : public TapControl {
    Q_OBJECT
public:
    enum class Kind { count, tag, button, tile };
    BriefingTintChip(Kind kind, const QString& icon, const QString& text, const QColor& tone, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setTone(const QColor& tone);
    void setIcon(const QString& icon);
    // A tile's icon in its tone instead of white.
    void setIconInTone(bool on);
    void setTileSize(int size);
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] const QColor& tone() const { return m_tone; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] QColor textColour() const;
    [[nodiscard]] QColor iconColour() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QColor fill() const;
    [[nodiscard]] QColor backdrop() const;
    [[nodiscard]] QFont font() const;
    Kind m_kind;
    QString m_icon;
    QString m_text;
    QColor m_tone;
    bool m_iconInTone = false;
    int m_tileSize = 40;
};

// The month's name (small, bold, letter-spaced, faint) and a hairline filling the rest of the row.
class BriefingMonthDivider final : public QWidget {
    Q_OBJECT
public:
    explicit BriefingMonthDivider(QWidget* parent = nullptr);
    void setText(const QString& text);
    [[nodiscard]] QLabel* label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};

// A faint icon, the label in small bold letters, and under it the value in `valueColour` (the text
// colour when invalid), pushed until it reads.
class BriefingInsightRow final : public QWidget {
    Q_OBJECT
public:
    BriefingInsightRow(const QString& icon, const QString& label, const QString& value, const QColor& valueColour = {},
                       QWidget* parent = nullptr);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }
    [[nodiscard]] const QColor& valueColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recolour();
    QString m_icon;
    QColor m_colour;
    QLabel* m_label;
    QLabel* m_value;
};

// A figure of the overview: the icon in `colour`, the value large and bold, the label under it, in a
// faint rounded box.
class BriefingStatCard final : public QWidget {
    Q_OBJECT
public:
    BriefingStatCard(const QString& icon, const QString& label, const QColor& colour, QWidget* parent = nullptr);
    void setValue(const QString& value);
    [[nodiscard]] QLabel* valueLabel() const { return m_value; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] const QColor& colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_colour;
    QLabel* m_value;
};

// One tab of the schedule's tab bar, 44 tall: an icon of 16 and the label; the selected tab stands on a
// faint rounded box in the text colour, the other is dimmed.
class BriefingTab final : public TapControl {
    Q_OBJECT
public:
    BriefingTab(const QString& icon, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setSelected(bool selected);
    [[nodiscard]] const QString& label() const { return m_label; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    QString m_label;
    bool m_selected = false;
};

// A placeholder block of the loading view: a rounded block that fades in once, its opacity running from
// 0.3 to 0.62 over 1,100 ms (ease in and out) and then staying, filled left to right from 55 % of that
// opacity to all of it, in `colour` (the text colour when none). At once when motion is reduced.
class BriefingPlaceholderBlock final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 1100;
    BriefingPlaceholderBlock(int height, std::optional<int> width, std::optional<QColor> colour, QWidget* parent = nullptr);
    [[nodiscard]] double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QColor> m_colour;
    FrameAnimation* m_fade;
    bool m_started = false;
};
