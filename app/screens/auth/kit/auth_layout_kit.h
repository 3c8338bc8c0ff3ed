// The frame of every screen before the workspace: layout modes by window width, page scaffold, split
// layout, form card, pinned form step, adaptive sheet, primary pill button and keyboard-driven mode tabs.
// The kit holds no texts of its own: screens hand in every text they show.
#pragma once

#include <QColor>
#include <QFont>
#include <QFuture>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;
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
namespace auth_fonts {
[[nodiscard]] QFont style(double size);
}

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
    QString m_label;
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
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    // Rebuild sizes for the current width class (wide or not).
    void restyle();

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_eyebrow;
    QLabel* m_title;
    QLabel* m_description;
    QVBoxLayout* m_column;
    bool m_hasChips = false;
    bool m_hasFooter = false;
};

// Onboarding's wide visual: capped 520 (420 when not wide) × 600, padding 12.
class AuthDesktopVisual : public QWidget {
    Q_OBJECT
public:
    explicit AuthDesktopVisual(QWidget* child, int maxWidth = 520, int maxHeight = 600, int padding = 12,
                               QWidget* parent = nullptr);
};

// Chips in a row from the start edge, spacing 12.
class AuthActionBar : public QWidget {
    Q_OBJECT
public:
    explicit AuthActionBar(const QList<QWidget*>& children, int spacing = 12, QWidget* parent = nullptr);
};

// A form step: the body scrolls above a pinned action when the height allows (at least 180 + 48 ×
// text scale), else body and action scroll together.
class AuthFormStep : public QWidget {
    Q_OBJECT
public:
    AuthFormStep(const QString& key, QWidget* body, QWidget* action, QWidget* parent = nullptr);
    [[nodiscard]] QString key() const { return m_key; }
    [[nodiscard]] static double pinThreshold(double textScale);
    [[nodiscard]] static bool pinsAction(double availableHeight, double textScale);
    [[nodiscard]] bool actionPinned() const { return m_pinned; }
    void setBottomInset(int inset);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout(bool force);
    QString m_key;
    QWidget* m_body;
    QWidget* m_action;
    QScrollArea* m_scroll;
    QWidget* m_scrollHolder;
    QVBoxLayout* m_holderLayout;
    QWidget* m_actionHolder;
    int m_bottomInset = 0;
    bool m_pinned = false;
    bool m_initialised = false;
};

// The authentication forms' primary pill: a full-width 56-high glass liquid button with a 2-pixel
// primary ring while the keyboard focus is inside it.
class AuthPrimaryButton : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    explicit AuthPrimaryButton(const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    // An empty action shows the button disabled.
    void setAction(Action action);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] bool isUsable() const;
    [[nodiscard]] bool hasFocusRing() const { return m_focused; }
    [[nodiscard]] ZeltoLiquidButton* button() const { return m_button; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    ZeltoLiquidButton* m_button;
    bool m_focused = false;
};

namespace auth_tabs {
// The keyboard move of the mode tabs: arrows step (mirrored right to left, wrapping), Home and End
// jump. None for other keys, for modified keys, or when disabled or empty.
[[nodiscard]] std::optional<int> moveFor(int key, Qt::KeyboardModifiers modifiers, int current, int count,
                                         bool rightToLeft, bool enabled);
}  // namespace auth_tabs

// Equally wide tabs on a chrome surface; selection follows keyboard focus. Each tab is a page tab
// for assistive technologies, marked selected or not.
class AuthModeTabs : public QWidget {
    Q_OBJECT
public:
    explicit AuthModeTabs(const QStringList& labels, QWidget* parent = nullptr);
    // The number of labels stays the same for the life of the control.
    void setLabels(const QStringList& labels);
    void setSelectedIndex(int index);
    void setTabsEnabled(bool enabled);
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] bool tabsEnabled() const { return m_enabled; }
    [[nodiscard]] QWidget* tab(int index) const;
    [[nodiscard]] int count() const { return static_cast<int>(m_tabs.size()); }

Q_SIGNALS:
    void changed(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void press(int index);
    QList<QWidget*> m_tabs;
    ZeltoSurface* m_surface;
    int m_selected = 0;
    bool m_enabled = true;
};

// The dialog frame of wide windows: a liquid dialog (inset 24, transparent background) holding a form
// card of `child` with `padding` and at most 420 wide.
class AuthDialogScaffold {
public:
    [[nodiscard]] static ZeltoLiquidDialog* create(QWidget* child, const QMargins& padding, int maxWidth,
                                                   QWidget* parent);
};

// Closes the open dialog or sheet with a value (an invalid QVariant: dismissed).
using AuthSheetClose = std::function<void(const QVariant& value)>;
using AuthSheetBuilder = std::function<QWidget*(const AuthSheetClose& close)>;
// A dialog on wide windows (padding 20, 420 wide, dismissible outside), a bottom sheet with top
// corners of 18 on narrow ones. Finishes with the value it was closed with (invalid when dismissed).
QFuture<QVariant> showAuthAdaptiveSheet(QWidget* context, const AuthSheetBuilder& builder);
