// A glass form field: filled, dense, an 18-radius outline coloured by state, label, hint and error text.
#pragma once

#include "ui/controls/glass_form_style.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
struct AppTheme;

class GlassTextField final : public QWidget {
    Q_OBJECT
public:
    GlassTextField(const QString& label, const QString& hint, double scale = 1.0, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    // An empty text clears the error.
    void setError(const QString& error);
    [[nodiscard]] QString error() const { return m_error; }
    void setScale(double scale);
    // An icon of the app's set at the start of the box (none by default), in the on-surface colour at
    // `opacity`, the text beginning after it.
    void setLeadingIcon(const QString& name, double opacity = 0.78);
    [[nodiscard]] QString leadingIcon() const { return m_leadingIcon; }
    // An icon of the app's set at the end of the box (none by default), drawn like the leading one; the
    // typed text ends before it.
    void setTrailingIcon(const QString& name);
    [[nodiscard]] QString trailingIcon() const { return m_trailingIcon; }
    // A password field's show/hide control at the end of the box (none by default): an eye that shows
    // the typed text, then a struck-out eye that hides it again, named "Show" and "Hide".
    void setRevealToggle(bool enabled);
    [[nodiscard]] QWidget* revealToggle() const { return m_reveal; }
    // A short text at the end of the box (none by default), e.g. a unit ("AED"), in the field's text
    // font and colour; the typed text ends before it.
    void setSuffix(const QString& suffix);
    [[nodiscard]] const QString& suffix() const { return m_suffix; }
    // The border drawn now (none: the theme's disabled border).
    [[nodiscard]] std::optional<ZeltoLiquidInputBorder> currentBorder() const;
    [[nodiscard]] const GlassInputDecoration& decoration() const { return m_decoration; }
    // Makes the field's decoration (texts, styles, fill, borders, room) on every theme from `builder`
    // instead of the glass look; its label and hint replace the field's own, its prefix icon leads.
    using DecorationBuilder = std::function<GlassInputDecoration(const AppTheme& theme, double scale)>;
    void setDecorationBuilder(DecorationBuilder builder);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void updateMargins();
    // Shows a label inside the fill over the text, or leaves it resting in the hint's place.
    void syncLabel();
    // Whether the field draws its hint itself (in the hint's own font, or hidden under a resting label).
    [[nodiscard]] bool drawsHint() const;
    [[nodiscard]] bool labelResting() const;
    // Where the line edit lays its text, in this widget's coordinates.
    [[nodiscard]] QRect textRect() const;
    void placeReveal();
    [[nodiscard]] QRectF fieldRect() const;
    QString m_label;
    QString m_hint;
    QString m_error;
    QString m_leadingIcon;
    QString m_trailingIcon;
    QString m_suffix;
    QWidget* m_reveal = nullptr;
    double m_leadingOpacity = 0.78;
    double m_scale;
    GlassInputDecoration m_decoration;
    DecorationBuilder m_builder;
    QLabel* m_labelView;
    QLineEdit* m_edit;
    QLabel* m_errorView;
};
