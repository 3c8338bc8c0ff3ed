// The status pill: a short state ("Active", "Overdue", "3 new") on a fully rounded tint of its tone.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

enum class PillTone { neutral, info, success, warning, danger, primary };

namespace status_pill {
// The tone's colour in the current theme (fill, outline and glyph are drawn from it).
[[nodiscard]] QColor toneColor(PillTone tone);
// The text colour of a pill of the colour `base` standing on `backdrop`, as textColor does for a tone.
[[nodiscard]] QColor textColorOf(QColor base, const QColor& backdrop, double fillOpacity = 0.14);
// The text colour of a pill of `tone` standing on `backdrop`: the tone's colour pushed until it reads
// at 4.5:1 on the fill (the tone at `fillOpacity` over the backdrop).
[[nodiscard]] QColor textColor(PillTone tone, const QColor& backdrop, double fillOpacity = 0.14);
}  // namespace status_pill

// Fill: the tone at 14 % over the backdrop (the theme's card surface unless set), outline at 40 %, an
// optional 13-point glyph before the text (11.5, bold). The text comes through the copy table (unless set as
// written), so an English key shows in the current language and an already translated text shows as is. It
// never wraps: squeezed below its size it elides, and its accessible description keeps the full text. Its
// size is measured once a text, theme or language, not on every layout pass.
class StatusPill final : public QWidget {
    Q_OBJECT
public:
    explicit StatusPill(const QString& text, PillTone tone = PillTone::neutral, const QString& glyph = {},
                        QWidget* parent = nullptr);

    void setText(const QString& text);
    void setTone(PillTone tone);
    void setGlyph(const QString& glyph);
    // The glyph's size (13 unless set).
    void setGlyphSize(double size);
    // The text's size, weight and letter spacing in pixels (11.5, 800 and none unless set).
    void setTextLook(double size, int weight, double letterSpacing);
    [[nodiscard]] double glyphSize() const { return m_glyphSize; }
    // The colour behind the pill, for its fill and its text's contrast.
    void setBackdrop(std::optional<QColor> backdrop);
    // The opacities of the tone in the fill and the outline (14 % and 40 % unless set).
    void setTint(double fill, double outline);
    [[nodiscard]] double fillOpacity() const { return m_fill; }
    [[nodiscard]] double outlineOpacity() const { return m_outline; }
    // A colour of the pill's own in place of its tone's (none: the tone's; an invalid colour: the theme's
    // text colour, read when painting).
    void setColour(std::optional<QColor> colour);
    // Shows the text as handed in, not through the copy table (off unless set): a text kept as written
    // in both languages, or one already in the language it should show in.
    void setAsWritten(bool asWritten);
    // The text in the theme's text colour (kept at 4.5:1 on the tint) instead of the tone's (off unless set).
    void setPlainInk(bool plain);
    [[nodiscard]] bool asWritten() const { return m_asWritten; }

    // The text as handed in, and as shown (through the copy table).
    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] PillTone tone() const { return m_tone; }
    [[nodiscard]] const QString& glyph() const { return m_glyph; }
    [[nodiscard]] QColor textColor() const;
    // The text as drawn at the current width (elided when the pill is squeezed).
    [[nodiscard]] QString drawnText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void remeasure();
    [[nodiscard]] QRectF textBox() const;
    [[nodiscard]] QColor baseColour() const;
    QString m_text;
    PillTone m_tone;
    QString m_glyph;
    double m_glyphSize = 13;
    double m_textSize = 11.5;
    int m_textWeight = 800;
    double m_letterSpacing = 0;
    std::optional<QColor> m_backdrop;
    double m_fill = 0.14;
    double m_outline = 0.40;
    std::optional<QColor> m_colour;
    bool m_asWritten = false;
    bool m_plainInk = false;
    QString m_shown;
    QSize m_hint;
};
