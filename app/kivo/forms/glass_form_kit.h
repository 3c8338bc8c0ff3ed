// The glass form kit: status colours and badge, dropdown field, second input decoration, glass button.
#pragma once

#include "ui/controls/glass_form_style.h"
#include "ui/controls/tap_control.h"

#include <QColor>
#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
struct AppTheme;
class QSizeF;
struct ColorScheme;

// The colour of a status word: lower-cased, without spaces, "_" and "-", the first of these it
// contains decides: "pendingapproval", "pending", "complete", "progress", "ongoing", "going", "hold",
// "cancel", "reject", "fail", "accept", "wait"; anything else is the completed green.
[[nodiscard]] QColor glassStatusColor(const QString& status);

// A status pill: a dot in the status colour and the label, on the status colour at 14 % over the
// surface colour, sized by `scale`.
class GlassStatusBadge final : public QWidget {
    Q_OBJECT
public:
    GlassStatusBadge(const QString& status, const QString& label, double scale = 1.0,
                     QWidget* parent = nullptr);
    // The opaque fill: the status colour at 14 % blended over the surface colour.
    [[nodiscard]] static QColor fillFor(const QColor& status, const QColor& surface);
    [[nodiscard]] QColor statusColor() const { return m_color; }

private:
    QColor m_color;
};

namespace glass_form {
// The second decoration's own scale: the window's shortest side / 390, clamped to 0.92 … 1.15.
[[nodiscard]] double decorationScale(const QSizeF& window);
// The dropdown label's size: 12 × scale, rounded to a whole number.
[[nodiscard]] int dropdownLabelSize(double scale);
}  // namespace glass_form

// The glass decoration at the window's own scale, with a label, a hint and a prefix icon.
[[nodiscard]] GlassInputDecoration glassInputDecorationV2(const ColorScheme& scheme, const QSizeF& window,
                                                          const QString& hint, const QString& icon,
                                                          const QString& label);

// The combo box of the dropdown field: drawn as a glass field with a rounded down arrow.
class GlassComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit GlassComboBox(double scale, QWidget* parent = nullptr);
    void setScale(double scale);
    void setError(const QString& error);
    // A labelled field of its own: `label` drawn inside the field above the choice and `prefixIcon`
    // at its start. Without a label the field stays the plain one.
    void setInlineLabel(const QString& label, const QString& prefixIcon = {});
    // The choice and each entry of the menu wrap onto at most `lines` lines, the last cut with an
    // ellipsis; the field grows to the lines its choice takes (1, the default: one line, elided).
    void setTextLines(int lines);
    [[nodiscard]] int textLines() const { return m_lines; }
    // The lines the choice is drawn in at `width` (the field's own width when none).
    [[nodiscard]] QStringList shownLines(std::optional<int> width = std::nullopt) const;
    [[nodiscard]] const GlassInputDecoration& decoration() const { return m_decoration; }
    // Changes the field's decoration after the glass look is made, again on every theme (none, the
    // default: the glass look as it is).
    using DecorationAdjuster = std::function<void(GlassInputDecoration& decoration, const AppTheme& theme)>;
    void setDecorationAdjuster(DecorationAdjuster adjust);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return m_lines > 1; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    [[nodiscard]] double choiceWidth(int width) const;
    double m_scale;
    int m_lines = 1;
    QString m_error;
    QString m_inlineLabel;
    QString m_inlineIcon;
    GlassInputDecoration m_decoration;
    DecorationAdjuster m_adjust;
};

// A label (through the UI copy), an optional help control beside it, and a full-width glass dropdown.
class GlassDropdownField final : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString text;
        QVariant value;
    };
    GlassDropdownField(const QString& label, QList<Item> items, std::optional<QVariant> value,
                       double scale = 1.0, QWidget* parent = nullptr);
    void setOnChanged(std::function<void(const QVariant&)> onChanged) { m_onChanged = std::move(onChanged); }
    // Returns an error text for a value, or an empty text when it is fine.
    void setValidator(std::function<QString(const std::optional<QVariant>&)> validator) {
        m_validator = std::move(validator);
    }
    // Shown beside the label, unchanged.
    void setHelp(QWidget* help);
    // Runs the validator and shows its message; true when there is none.
    bool validate();
    [[nodiscard]] std::optional<QVariant> value() const;
    [[nodiscard]] GlassComboBox* comboBox() const { return m_combo; }
    [[nodiscard]] QLabel* labelView() const { return m_label; }

private:
    QString m_englishLabel;
    double m_scale;
    QLabel* m_label;
    QLabel* m_error;
    GlassComboBox* m_combo;
    QWidget* m_help = nullptr;
    std::function<void(const QVariant&)> m_onChanged;
    std::function<QString(const std::optional<QVariant>&)> m_validator;
};

// The form kit's button: filled (primary) or outlined, an icon and a label, a stadium; with a given
// padding it takes the liquid minimum height.
class GlassButton final : public TapControl {
    Q_OBJECT
public:
    GlassButton(const QString& label, const QString& icon, bool filled, QWidget* parent = nullptr);
    void setOnPressed(std::function<void()> onPressed);
    // The icon in the colour `ink` gives at every paint while the button is enabled (none, the default:
    // the label's colour).
    void setIconInk(std::function<QColor()> ink);
    // A new label, shown as given; it names the button for assistive technology too.
    void setLabel(const QString& label);
    // Pressable or not while it keeps its action (a busy form, for example).
    void setUsable(bool usable);
    [[nodiscard]] QString label() const { return m_label; }
    // A new icon of the app's set (empty: the label alone).
    void setIcon(const QString& icon);
    [[nodiscard]] const QString& icon() const { return m_icon; }
    void setPadding(std::optional<QMargins> padding);
    // A fixed width; none: as wide as the content. Pages stretch it by passing a large width.
    void setButtonWidth(std::optional<int> width);
    [[nodiscard]] bool isFilled() const { return m_filled; }
    // A filled button on the theme's secondary container, labelled in its ink (off: the primary fill).
    void setTonal(bool tonal);
    [[nodiscard]] bool isTonal() const { return m_tonal; }
    // Where the icon is drawn (an empty rectangle without one), for a badge laid over it.
    [[nodiscard]] QRectF iconRect() const;
    // A small spinner in `colour` turning in the icon's place while set (a busy upload); none, the
    // default: the icon.
    void setIconSpinner(std::optional<QColor> colour);
    [[nodiscard]] bool showsIconSpinner() const { return m_spinner != nullptr; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QMargins padding() const;
    [[nodiscard]] int minimumHeightNow() const;
    // Where the icon and label begin: the content centred, never before the edge.
    [[nodiscard]] double contentStart() const;
    QString m_label;
    QString m_icon;
    bool m_filled;
    bool m_tonal = false;
    bool m_usable = true;
    std::optional<QMargins> m_padding;
    std::function<void()> m_onPressed;
    std::function<QColor()> m_iconInk;
    class KivoLoader* m_spinner = nullptr;
};
