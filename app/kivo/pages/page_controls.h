// Small page controls: the glyph, the divider, the select chip, the step bar, the summary row and the list row.
#pragma once

#include "kivo/pages/page_text.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class ZeltoLiquidButton;

namespace page_buttons {
// A page's main action: filled in the primary colour, `height` tall (0: the button's own), named by its
// text.
[[nodiscard]] ZeltoLiquidButton* primary(const QString& text, const QString& objectName, QWidget* parent,
                                         int height = 42);
// A secondary action on glass.
[[nodiscard]] ZeltoLiquidButton* secondary(const QString& text, const QString& objectName, QWidget* parent,
                                           int height = 42);
}  // namespace page_buttons

// An icon of the app's set, `size` across, in the colour `ink` gives at every paint (a live theme switch
// repaints it in the new one). It never takes the pointer and is not read out: what it stands for is its
// owner's name. In right to left it shows the icon set by `inRightToLeft` (the arrow that points the
// other way), or the icon turned over after `turnedInRightToLeft`.
class GlyphView final : public QWidget {
public:
    using Ink = std::function<QColor()>;
    GlyphView(QString icon, int size, Ink ink, QWidget* parent);
    // In a page text role's colour.
    [[nodiscard]] static GlyphView* inRole(QString icon, page_text::Role role, int size, QWidget* parent);
    GlyphView* inRightToLeft(QString icon);
    GlyphView* turnedInRightToLeft();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_rightToLeftIcon;
    bool m_turned = false;
    Ink m_ink;
};

// A line across its box, one pixel high, in the colour `ink` gives at every paint (the theme's divider
// colour unless told otherwise); it never takes the pointer and is not read out.
class PageDivider final : public QWidget {
public:
    using Ink = std::function<QColor()>;
    explicit PageDivider(QWidget* parent, Ink ink = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ink m_ink;
};

// A round badge: a tint of `colour` (`tint` of it) with the icon in `colour` at its centre, `iconSide`
// across, pushed as far as it must be to stand out at `ratio` on the tint over the card it sits on. It
// never takes the pointer (a picture for its owner's text). Given `ink`, the colour is read from it at
// every paint (a theme's role follows a live theme switch).
class RoundTintBadge final : public QWidget {
public:
    using Ink = std::function<QColor()>;
    RoundTintBadge(QString icon, QColor colour, int side, int iconSide, double tint, double ratio, QWidget* parent);
    RoundTintBadge(QString icon, Ink ink, int side, int iconSide, double tint, double ratio, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    Ink m_ink;
    int m_iconSide;
    double m_tint;
    double m_ratio;
};

// A selectable pill: bold label; the selected one in the primary container colour. Announced as a
// button with its label and its selected state.
class SelectChip final : public TapControl {
    Q_OBJECT
public:
    SelectChip(const QString& label, bool selected, QWidget* parent = nullptr);
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QString label() const { return m_label; }
    // A new label (and accessible name), e.g. a count that changed.
    void setLabel(const QString& label);
    // A red clear pill instead of a selectable chip.
    void setDanger(bool danger);
    // A filter chip: a check mark before the label while selected.
    void setCheckMark(bool checkMark);
    [[nodiscard]] bool hasCheckMark() const { return m_checkMark; }
    // An icon of the app's set before the label, in the label's colour (none unless set).
    void setIcon(const QString& icon);
    [[nodiscard]] const QString& icon() const { return m_icon; }
    // The icon in the colour `tone` gives at every paint (held at 3:1 on the chip) and `side` across,
    // instead of the label's colour at 16 (a signal's own colour).
    void setIconTone(std::function<QColor()> tone, int side = 16);
    // Selected, filled with this colour at 22 % and bordered in it (a status colour, read when
    // painting) instead of the theme's selection; none: the theme's.
    void setAccent(std::function<QColor()> accent);
    [[nodiscard]] std::optional<QColor> accent() const { return m_accent ? std::optional<QColor>(m_accent()) : std::nullopt; }
    // Selected, filled solid with the theme's primary colour and labelled in its ink (off, the default:
    // the soft selection fill).
    void setSolidSelection(bool solid);
    [[nodiscard]] bool solidSelection() const { return m_solid; }
    // Selected, filled solid with `fill` and labelled in `ink` (both read when painting), a look of a
    // chip's own in place of the theme's primary; border in `fill`.
    void setSolidSelection(std::function<QColor()> fill, std::function<QColor()> ink);
    [[nodiscard]] std::optional<QColor> solidFill() const {
        return m_solidFill ? std::optional<QColor>(m_solidFill()) : std::nullopt;
    }
    [[nodiscard]] std::optional<QColor> solidInk() const {
        return m_solidInk ? std::optional<QColor>(m_solidInk()) : std::nullopt;
    }
    // A small dot of this colour (read when painting) before the label, e.g. a status's; none unless set.
    // `side` across (8 by default); a larger one, a colour sample, is ringed in the outline colour.
    void setDot(std::function<QColor()> dot, int side = 8);
    [[nodiscard]] std::optional<QColor> dot() const { return m_dot ? std::optional<QColor>(m_dot()) : std::nullopt; }
    // A change of selection moves the fill, border, text and check mark to the new look over `ms`,
    // linearly (at once while motion is reduced); 0, the default: at once.
    void setTransition(int ms);
    // How far the selected look is shown now: 0 … 1.
    [[nodiscard]] double selectedShown() const { return m_shown; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    bool m_selected = false;
    bool m_danger = false;
    bool m_checkMark = false;
    bool m_solid = false;
    QString m_icon;
    std::function<QColor()> m_accent;
    std::function<QColor()> m_solidFill;
    std::function<QColor()> m_solidInk;
    std::function<QColor()> m_dot;
    int m_dotSide = 8;
    std::function<QColor()> m_iconTone;
    int m_iconSide = 16;
    int m_transitionMs = 0;
    double m_shown = 0;
    class QVariantAnimation* m_fade = nullptr;
};

// The steps of a flow as segments from the start edge: done and current ones in the primary colour,
// the rest on a faint track; under them the current step's title (label role). Its accessible name is
// the current step's title, its value "n/m".
class StepBar final : public QWidget {
    Q_OBJECT
public:
    StepBar(const QStringList& steps, int current = 0, QWidget* parent = nullptr);
    void setCurrent(int current);
    [[nodiscard]] int current() const { return m_current; }
    [[nodiscard]] int count() const { return static_cast<int>(m_steps.size()); }
    [[nodiscard]] QSize sizeHint() const override;
    // The colour of the steps still to come: at least 3:1 against the card in the current theme.
    [[nodiscard]] static QColor aheadColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QStringList m_steps;
    int m_current;
    QLabel* m_title;
};

// A figure on one line: the icon (when given) and the label (secondary role) at the start, the value
// (strong role) at the end.
class SummaryRow final : public QWidget {
    Q_OBJECT
public:
    SummaryRow(const QString& label, const QString& value, const QString& icon = {},
               QWidget* parent = nullptr);
    void setValue(const QString& value);
    [[nodiscard]] QLabel* labelView() const { return m_label; }
    [[nodiscard]] QLabel* valueView() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QLabel* m_label;
    QLabel* m_value;
};

// One row of a list: an icon tile (when given), the title (strong role) over the subtitle (caption
// role, one line each), and trailing widgets at the end. With a tap action it is a button named by
// its title; without one it is inert.
class ListRow final : public TapControl {
    Q_OBJECT
public:
    ListRow(const QString& title, const QString& subtitle = {}, const QString& icon = {},
            std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void addTrailing(QWidget* widget);
    // Change the texts in place (the row, its focus and a press on it stay); an empty subtitle hides it.
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // The subtitle takes up to `lines` lines (1 unless set), broken at words, the last cut with an ellipsis.
    void setSubtitleLines(int lines);
    // The colour role of the icon and its faint tile (the accent unless set).
    void setIconRole(page_text::Role role);
    // A widget of its own centred in the icon tile in place of the glyph (a row created with an icon;
    // none unless set): a small spinner while the row's subject loads.
    void setLeadingWidget(QWidget* widget);
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }

protected:
    void paintContent(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide(QLabel* label, const QString& full);
    [[nodiscard]] QRectF iconTile() const;
    void placeLeading();

    QString m_icon;
    QWidget* m_leading = nullptr;
    page_text::Role m_iconRole = page_text::Role::accent;
    QString m_fullTitle;
    QString m_fullSubtitle;
    int m_subtitleLines = 1;
    QLabel* m_title;
    QLabel* m_subtitle;
    QHBoxLayout* m_trailing;
};
