// The app's primary button, the round back button with its painted chevron, and the overlay circle button.
#pragma once

#include "ui/controls/button_rules.h"
#include "ui/controls/tap_control.h"

#include <optional>

class KivoLoader;

// A stadium-shaped filled button whose action may run asynchronously: while it runs the button is
// busy (a small loader beside the label, no second start), and it is usable again however the action
// ends. The glass variant is transparent on a pill-shaped control surface.
class ZeltoLiquidButton final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoLiquidButton(const QString& label, QWidget* parent = nullptr);

    // The accessible name follows the label until the owner sets a name of its own, which it keeps.
    void setLabel(const QString& label);
    // An optional icon of the app's set (empty: none), 20 px before the label in the label's colour; the
    // busy loader takes its place while an action runs. One that points along the reading direction
    // (`followsDirection`, e.g. "send") is mirrored in right-to-left layouts.
    void setIcon(const QString& icon, bool followsDirection = false);
    [[nodiscard]] const QString& icon() const { return m_icon; }
    // The icon after the label instead of before it ("Discover more →"); the loader still leads.
    void setIconTrailing(bool trailing);
    // Shows the button busy (its loader, unusable) while its owner runs something the button did not
    // start itself, e.g. after a rebuild made it anew; off: only its own action makes it busy.
    void setBusyShown(bool busy);
    [[nodiscard]] bool iconFollowsDirection() const { return m_iconFollowsDirection; }
    // A plain action finishes when it returns; one that returns a pending future keeps the button
    // busy until the future finishes.
    void setAction(LiquidTapGuard::Action action);
    void setSyncAction(std::function<void()> action);
    void setFill(std::optional<QColor> color);
    void setTextColor(std::optional<QColor> color);
    void setGlass(bool glass);
    // An outline in the label's colour round the stadium (off by default), for the lesser of two buttons.
    void setOutlined(bool outlined);
    [[nodiscard]] bool outlined() const { return m_outlined; }
    // The outlined look (off by default): no fill, a thin outline in the on-surface colour at 22 % and
    // the label in the accent's text colour, all read when painting.
    void setOutlineLook(bool outlineLook);
    [[nodiscard]] bool outlineLook() const { return m_outlineLook; }
    // The label style's size in place of its own (none: the style's), scaled with the text as it is.
    void setLabelSize(std::optional<double> size);
    void setButtonEnabled(bool enabled);
    void setRequestedHeight(std::optional<double> height);
    // The label's pixel size in place of the label style's (none: the style's).
    void setLabelPixelSize(std::optional<int> pixelSize);
    // The label's weight in place of the label style's (none: the style's; 700 is bold).
    void setLabelWeight(std::optional<int> weight);
    // A solid button that cannot be pressed (disabled or busy) keeps its own fill and label at this
    // opacity instead of the grey disabled look (none, the default: the grey look).
    void setUnusableOpacity(std::optional<double> opacity);
    [[nodiscard]] std::optional<double> unusableOpacity() const { return m_unusableOpacity; }

    [[nodiscard]] bool isBusy() const { return m_busyShown || m_guard.isBusy(); }
    [[nodiscard]] bool isUsable() const { return !m_busyShown && m_guard.canTap(m_enabled, static_cast<bool>(m_action)); }
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QSize sizeHint() const override;

    // Where failures of actions go (they are not swallowed): the app's error reporting installs one.
    static void setFailureHandler(std::function<void(std::exception_ptr)> handler);

protected:
    void paintContent(QPainter& painter) override;

private:
    void refreshState();
    [[nodiscard]] QFont labelFont() const;
    QString m_label;
    QString m_icon;
    bool m_iconFollowsDirection = false;
    bool m_iconTrailing = false;
    bool m_busyShown = false;
    QString m_ownName;  // the accessible name the button gave itself (the label), kept while unchanged
    LiquidTapGuard::Action m_action;
    std::optional<QColor> m_fill;
    std::optional<QColor> m_textColor;
    std::optional<double> m_height;
    std::optional<int> m_labelPixelSize;
    std::optional<int> m_labelWeight;
    std::optional<double> m_unusableOpacity;
    bool m_glass = false;
    bool m_outlined = false;
    bool m_outlineLook = false;
    std::optional<double> m_labelSize;
    bool m_enabled = true;
    LiquidTapGuard m_guard;
    KivoLoader* m_loader;
};

// The back chevron: an open path through (x0, 0.12 h), the tip, (x0, 0.88 h); x0 is 0.68 w left to
// right and 0.32 w right to left; stroke 0.15 w with round caps and joins.
struct ZeltoBackChevronPainter {
    bool rightToLeft = false;
    QColor color;

    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] QPainterPath path(const QSizeF& size) const;
    [[nodiscard]] bool shouldRepaint(const ZeltoBackChevronPainter& previous) const {
        return previous.rightToLeft != rightToLeft || previous.color.rgba() != color.rgba();
    }
};

// A round overlay-role glass button (size ≥ 48) with the painted back chevron in 0.36 × its size.
class ZeltoBackButton final : public TapControl {
    Q_OBJECT
public:
    explicit ZeltoBackButton(double size = 48, QWidget* parent = nullptr);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] double buttonSize() const { return m_size; }
    [[nodiscard]] double glyphSize() const { return m_size * 0.36; }

protected:
    void paintContent(QPainter& painter) override;
    void changeEvent(QEvent* event) override;

private:
    double m_size;
    std::optional<QColor> m_color;
};
