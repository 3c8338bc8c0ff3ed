// The design system's small controls: loader, tonal button, settings rows and groups, labelled slider.
#pragma once

#include "ui/controls/tap_control.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class FrameAnimation;
class QSlider;
class QLabel;
class QVBoxLayout;

// A ring of ticks turning once a second; still under reduced motion. A live region named "Loading".
class KivoLoader final : public QWidget {
    Q_OBJECT
public:
    explicit KivoLoader(int size = 18, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    [[nodiscard]] bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sync();
    int m_size;
    QColor m_color;
    FrameAnimation* m_animation;
};

// The full-width tonal pill ("Reset appearance"): primary on primarySoft, flat grey when disabled.
class KivoButton final : public TapControl {
    Q_OBJECT
public:
    KivoButton(const QString& label, const QString& icon = {}, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_label;
    QString m_icon;
};

// A settings row: leading icon, title and subtitle, a trailing part; taps only when enabled.
class KivoListRow : public TapControl {
    Q_OBJECT
public:
    KivoListRow(const QString& title, const QString& subtitle = {}, const QString& icon = {},
                QWidget* parent = nullptr);
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // A check mark in primary when selected, an empty circle otherwise (choice rows).
    void setChoice(bool isChoice, bool selected);
    // The choice's round mark stands at the row's start, where an icon would, instead of at its end.
    void setChoiceMarkAtStart(bool atStart);
    [[nodiscard]] bool isSelectedChoice() const { return m_selected; }
    // A forward chevron at the end (pointing along the reading direction) on a row that opens a page;
    // off by default. A choice row shows its mark instead.
    void setForwardChevron(bool shown);
    [[nodiscard]] bool showsForwardChevron() const { return m_chevron; }
    // How many lines the title and the subtitle take at most, the last cut with an ellipsis (default:
    // 2 and 4).
    void setLineLimits(int titleLines, int subtitleLines);
    // The leading icon `icon` across, centred in a square `box` across (default: 24 in 26); a box of 0
    // leaves no room before the texts, which then start at the row's padding.
    void setLeadingIcon(double box, double icon);
    // The subtitle in the colour this gives when painting (one its caller holds readable on the row)
    // instead of the muted one; none, the default: muted.
    void setSubtitleColor(std::function<QColor()> color);
    // Disabled, the row keeps its own colours and is drawn at half opacity instead of in the disabled
    // colours (off by default); it takes no tap either way.
    void setFadedWhenDisabled(bool faded);
    [[nodiscard]] bool fadesWhenDisabled() const { return m_fadedWhenDisabled; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;
    // The trailing part's width and drawing; the base draws the choice mark when it is a choice row.
    [[nodiscard]] virtual double trailingWidth() const;
    // The room the leading icon's box takes before the texts, its gap included.
    [[nodiscard]] double leadingRoom() const;
    virtual void paintTrailing(QPainter& painter, const QRectF& box);

private:
    QString m_title;
    QString m_subtitle;
    QString m_icon;
    bool m_choice = false;
    bool m_choiceMarkAtStart = false;
    bool m_selected = false;
    bool m_chevron = false;
    bool m_fadedWhenDisabled = false;
    int m_titleLines = 2;
    int m_subtitleLines = 4;
    std::function<QColor()> m_subtitleColor;
    double m_iconBox = 26;
    double m_iconSize = 24;
};

// A row with a switch: tapping the whole row (when enabled) asks for the opposite value.
class KivoSwitchRow final : public KivoListRow {
    Q_OBJECT
public:
    KivoSwitchRow(const QString& title, const QString& subtitle, const QString& icon, QWidget* parent = nullptr);
    void setValue(bool value);
    [[nodiscard]] bool value() const { return m_value; }
    // The switch drawn at `scale` of its size (default 1: a track 50 × 30).
    void setSwitchScale(double scale);
    // While on: the knob in this colour and the track in it at half strength, instead of a white knob
    // on the primary track (none, the default).
    void setActiveColor(std::optional<QColor> color);

Q_SIGNALS:
    void toggled(bool requested);

protected:
    [[nodiscard]] double trailingWidth() const override { return 52 * m_switchScale; }
    void paintTrailing(QPainter& painter, const QRectF& box) override;

private:
    bool m_value = false;
    double m_switchScale = 1;
    std::optional<QColor> m_activeColor;
};

// A titled group of rows on one content surface, rows separated by hairlines; an optional footer.
class KivoGroup final : public QWidget {
    Q_OBJECT
public:
    explicit KivoGroup(const QString& title, const QString& footer = {}, QWidget* parent = nullptr);
    void addRow(QWidget* row);
    void setTitle(const QString& title);
    void setFooter(const QString& footer);
    [[nodiscard]] int rowCount() const { return m_rows; }

private:
    void restyle();
    QLabel* m_title;
    QLabel* m_footer;
    QWidget* m_surface;
    QVBoxLayout* m_rowsLayout;
    int m_rows = 0;
};

// A slider with its title and value label on one line above the track; spoken as "title: label".
class KivoSliderRow final : public QWidget {
    Q_OBJECT
public:
    // `steps` divisions between `minimum` and `maximum`; `label` writes the shown value.
    KivoSliderRow(const QString& title, double minimum, double maximum, int steps,
                  std::function<QString(double)> label, QWidget* parent = nullptr);
    void setShownValue(double value);
    [[nodiscard]] double shownValue() const;
    void setTitle(const QString& title);
    [[nodiscard]] QSlider* slider() const { return m_slider; }
    [[nodiscard]] QString valueLabel() const;
    // The fill and the knob in this colour instead of the theme's primary (none, the default: primary).
    void setTint(std::optional<QColor> tint);
    [[nodiscard]] std::optional<QColor> tint() const { return m_tint; }

Q_SIGNALS:
    // While dragging (nothing is stored yet).
    void dragged(double value);
    // On release (and on keyboard changes): store this.
    void released(double value);

private:
    [[nodiscard]] double valueAt(int position) const;
    [[nodiscard]] int positionOf(double value) const;
    void refresh();
    void restyle();
    QString m_title;
    std::optional<QColor> m_tint;
    double m_min;
    double m_max;
    int m_steps;
    double m_value = 0;
    std::function<QString(double)> m_label;
    QLabel* m_titleLabel;
    QLabel* m_valueLabel;
    QSlider* m_slider;
};
