// Plain tappable icons and text links: the small buttons inside fields, headings and bars.
#pragma once

#include "ui/controls/tap_control.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// An icon in a round tap area; its tooltip is also its accessible name. An icon that points along the
// reading direction (`followsDirection`, e.g. "logout") is mirrored in right-to-left layouts.
class KivoIconButton final : public TapControl {
    Q_OBJECT
public:
    KivoIconButton(const QString& icon, const QString& tooltip, int size = 40, int iconSize = 24,
                   QWidget* parent = nullptr);
    // An icon that only marks something (a title's mark, a row's state, what a number counts): no tap,
    // no focus, a picture to assistive technology, named `name` when it says something of its own.
    [[nodiscard]] static KivoIconButton* decoration(const QString& icon, int size, int iconSize,
                                                    QWidget* parent, const QString& name = {});
    void setIcon(const QString& icon, bool followsDirection = false);
    void setColor(std::optional<QColor> color);
    // A thin round border in the control-border colour around the tap area (off by default).
    void setOutlined(bool outlined);
    [[nodiscard]] bool isOutlined() const { return m_outlined; }
    // A tonal button: the icon on a round fill of the theme's secondary container (off: the bare icon).
    void setTonal(bool tonal);
    [[nodiscard]] bool isTonal() const { return m_tonal; }
    // The icon on a round fill of the colour `fill` gives at every paint (none by default), white unless
    // setColor says otherwise, pushed to 3:1 on it.
    void setFill(std::function<QColor()> fill);
    [[nodiscard]] bool isFilled() const { return static_cast<bool>(m_fill); }
    [[nodiscard]] QString icon() const { return m_icon; }
    [[nodiscard]] bool iconFollowsDirection() const { return m_iconFollowsDirection; }

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_icon;
    int m_iconSize;
    bool m_iconFollowsDirection = false;
    bool m_outlined = false;
    bool m_tonal = false;
    std::function<QColor()> m_fill;
    std::optional<QColor> m_color;
};

// A text button without a fill ("View all"): the label in the given colour, inert when it has no label.
class KivoTextButton final : public TapControl {
    Q_OBJECT
public:
    explicit KivoTextButton(const QString& label, QWidget* parent = nullptr);
    void setLabel(const QString& label);
    void setColor(std::optional<QColor> color);
    // An icon of the app's set (empty: none), 18 px before the label in its colour; one that points
    // (`followsDirection`, e.g. "arrow_back") is mirrored in right-to-left layouts.
    void setIcon(const QString& icon, bool followsDirection = false);
    // The label underlined (off by default).
    void setUnderlined(bool underlined);
    [[nodiscard]] bool underlined() const { return m_underlined; }
    // While disabled, the label and icon in the theme's disabled text colour (off by default: the colour stays).
    void setDimsWhenDisabled(bool dims);
    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] const QString& icon() const { return m_icon; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_iconFollowsDirection = false;
    bool m_underlined = false;
    bool m_dimsWhenDisabled = false;
    std::optional<QColor> m_color;
};
