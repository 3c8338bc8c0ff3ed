// The frame of every screen before the workspace: layout modes by window width, page scaffold, split
// layout, form card, feature rail and chips. The form controls (pinned form step, primary pill button,
// keyboard-driven mode tabs) and the dialog frame with the adaptive sheet have files of their own, which
// this header brings along. The kit holds no texts of its own: screens hand in every text they show.
#pragma once

#include "screens/auth/kit/auth_dialog_frame.h"
#include "screens/auth/kit/auth_form_controls.h"

#include <QColor>
#include <QFont>
#include <QFuture>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class ZeltoLiquidButton;
class ZeltoLiquidContainer;
class ZeltoLiquidDialog;
class ZeltoSurface;

// In this order: an index above tablet's means desktop.
enum class AuthLayoutMode { mobile, tablet, desktop };

namespace AuthResponsive {
inline constexpr double kTabletWidth = 600.0;
inline constexpr double kDesktopWidth = 1100.0;
// Desktop from 1100, tablet from 600 (both inclusive), else mobile. Height plays no part.
[[nodiscard]] AuthLayoutMode modeForWidth(double width);
// The mode of the window that holds `widget` (its own width when it has no window yet).
[[nodiscard]] AuthLayoutMode modeOf(const QWidget* widget);
[[nodiscard]] bool isMobile(const QWidget* widget);
// A tablet-sized window counts as wide.
[[nodiscard]] bool isWide(const QWidget* widget);
// The content cap of a mode: desktop and tablet caps; none (0) on mobile.
[[nodiscard]] int capFor(AuthLayoutMode mode, int desktopMaxWidth, int tabletMaxWidth);
}  // namespace AuthResponsive

// The kit's control font: weight 700, "Almarai" in right-to-left languages, else "Inter".
namespace auth_scroll {
// The style sheet of the kit's scroll panes: they show the page canvas through them.
[[nodiscard]] QString transparentStyle();
}  // namespace auth_scroll

namespace auth_fonts {
[[nodiscard]] QFont style(double size);
}

namespace auth_layouts {
// Sets on `parent` a layout that places its items in rows from the start edge and wraps them, `spacing`
// apart in a row and `runSpacing` between rows.
QLayout* wrap(QWidget* parent, int spacing, int runSpacing);
}  // namespace auth_layouts

// A wrapping plain text whose lines sit `lineHeight` × the font's size apart (the rail's title at 1.02,
// its description at 1.5), its colour read from `colour` each time it paints. The line boxes begin at
// inkTop() and end inkBottom() before the widget's bottom: the room the letters take past a line box
// smaller than the font's own, which the rail takes from the gaps around the text. A line height of 0
// keeps the font's own line spacing.
class AuthRailText : public QLabel {
    Q_OBJECT
public:
    AuthRailText(const QString& text, double lineHeight, QWidget* parent = nullptr);
    void setLineHeight(double lineHeight);
    void followColour(std::function<QColor()> colour);
    [[nodiscard]] double lineHeight() const { return m_lineHeight; }
    // The distance between two baselines, in pixels.
    [[nodiscard]] double lineBox() const;
    [[nodiscard]] int lineCount(int width) const;
    [[nodiscard]] int inkTop() const;
    [[nodiscard]] int inkBottom() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] double baseline() const;
    // The letters' reach past the font's own line box, measured again only when the text or font changes.
    [[nodiscard]] std::pair<int, int> overhang() const;
    double m_lineHeight;
    std::function<QColor()> m_colour;
    mutable QString m_inkText;
    mutable QFont m_inkFont;
    mutable std::pair<int, int> m_ink{0, 0};
    mutable bool m_inkKnown = false;
};

// Caps its child by the layout mode (desktop / tablet widths; uncapped on mobile), top-centred.
class AuthContentWidth : public QWidget {
    Q_OBJECT
public:
    AuthContentWidth(QWidget* child, int desktopMaxWidth, int tabletMaxWidth, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return m_child; }
    [[nodiscard]] int currentCap() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QWidget* m_child;
    int m_desktop;
    int m_tablet;
};

// The page: app canvas behind, safe content capped by AuthContentWidth (12 side padding when wide),
// an optional overlay above everything (the busy loader).
class AuthDesktopScaffold : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int desktopMaxWidth = 1440;
        int tabletMaxWidth = 1080;
        std::optional<QColor> backgroundColor;
    };
    AuthDesktopScaffold(QWidget* child, QWidget* overlay, const Options& options, QWidget* parent = nullptr);
    [[nodiscard]] AuthContentWidth* content() const { return m_content; }
    [[nodiscard]] QWidget* overlay() const { return m_overlay; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    Options m_options;
    QWidget* m_canvas;
    AuthContentWidth* m_content;
    QWidget* m_overlay;
};

// A vertical scroll pane whose child is at least as tall as the pane, so short content can centre.
class AuthAdaptiveScrollView : public QWidget {
    Q_OBJECT
public:
    AuthAdaptiveScrollView(QWidget* child, const QMargins& padding, bool alwaysScrollable = false,
                           QWidget* parent = nullptr);
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* m_scroll;
    QWidget* m_holder;
};

// Leading and trailing panes side by side (flex shares, 28 gap, mirrored in right-to-left) when wide;
// a column with the compact padding otherwise.
class AuthSplitLayout : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int gap = 28;
        double leadingFlex = 1.05;
        double trailingFlex = 0.95;
        QMargins compactPadding{20, 16, 20, 24};
        QMargins widePadding{0, 0, 0, 0};
    };
    AuthSplitLayout(QWidget* leading, QWidget* trailing, const Options& options, QWidget* parent = nullptr);
    // The integer stretch factors: round(100 × flex).
    [[nodiscard]] static int stretchOf(double flex);
    [[nodiscard]] bool isRow() const { return m_row; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    Options m_options;
    QWidget* m_leading;
    QWidget* m_trailing;
    QBoxLayout* m_layout;
    bool m_row = false;
    bool m_laidOut = false;
};

// The child capped at maxWidth inside an overview glass panel (radius 28 by the panel rule).
class AuthFormCard : public QWidget {
    Q_OBJECT
public:
    AuthFormCard(QWidget* child, const QMargins& padding = QMargins(24, 24, 24, 24), int maxWidth = 500,
                 QWidget* parent = nullptr);
    [[nodiscard]] ZeltoSurface* panel() const { return m_panel; }

private:
    ZeltoSurface* m_panel;
};

// An icon and a wrapping label on a small glass panel.
class AuthHighlightChip : public QWidget {
    Q_OBJECT
public:
    AuthHighlightChip(const QString& icon, const QString& label, QWidget* parent = nullptr);
    [[nodiscard]] QString label() const { return m_label; }

private:
    // The icon and the label take the theme's on-surface colour again (a live theme switch).
    void restyle();
    QString m_icon;
    QString m_label;
    QLabel* m_glyph;
    AuthRailText* m_text;
};

// The marketing column of wide layouts: eyebrow pill, title, description, chips, footer.
class AuthFeatureRail : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString eyebrow;
        QString title;
        QString description;
        QList<AuthHighlightChip*> highlights;
        QWidget* footer = nullptr;
    };
    explicit AuthFeatureRail(const Content& content, QWidget* parent = nullptr);
    [[nodiscard]] AuthRailText* titleLabel() const { return m_title; }
    [[nodiscard]] AuthRailText* descriptionLabel() const { return m_description; }
    // The gaps between the rail's parts as the user sees them, top to bottom: eyebrow to title, title to
    // description, then (only when present) to the chips and to the footer.
    [[nodiscard]] QList<int> gaps() const;
    // Rebuild sizes, gaps and colours for the current width class (wide or not) and theme.
    void restyle();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ZeltoLiquidContainer* m_eyebrowBox;
    QLabel* m_eyebrow;
    AuthRailText* m_title;
    AuthRailText* m_description;
    QVBoxLayout* m_column;
    QSpacerItem* m_afterEyebrow;
    QSpacerItem* m_afterTitle;
    QSpacerItem* m_beforeChips = nullptr;
    QSpacerItem* m_beforeFooter = nullptr;
    QList<int> m_gaps;
    bool m_styledWide = false;
};

// Onboarding's wide visual: capped 520 (420 when not wide) × 600, padding 12.
class AuthDesktopVisual : public QWidget {
    Q_OBJECT
public:
    explicit AuthDesktopVisual(QWidget* child, int maxWidth = 520, int maxHeight = 600, int padding = 12,
                               QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Cap and alignment for the window's current width class.
    void place();
    QWidget* m_child;
    QHBoxLayout* m_layout;
    int m_maxWidth;
    int m_maxHeight;
    std::optional<bool> m_placedWide;
};

// Chips in a row from the start edge, spacing 12.
class AuthActionBar : public QWidget {
    Q_OBJECT
public:
    explicit AuthActionBar(const QList<QWidget*>& children, int spacing = 12, QWidget* parent = nullptr);
};
