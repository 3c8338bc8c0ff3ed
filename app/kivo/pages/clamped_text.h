// Text clamped to a number of lines, the last one cut with an ellipsis (painted_text::lines): the one
// widget that shows such a text at the interface's start edge, each line read in its own paragraph's
// direction.
#pragma once

#include "ui/app_theme/type_scale.h"
#include "ui/controls/painted_text.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

// The lines of its text at its width, at most `maxLines` (0: no limit), with room above the first and
// below the last for the glyphs that reach past the font's line (painted_text::overhang). The lines are
// laid out once a width and kept until the text, font or direction changes. Plain text, inert to the
// mouse; its accessible name is its text.
class ClampedText final : public QWidget {
    Q_OBJECT
public:
    ClampedText(QString text, const TextStyle& style, QColor colour, int maxLines = 1,
                QWidget* parent = nullptr);
    ClampedText(QString text, const QFont& font, QColor colour, int maxLines = 1, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setColour(const QColor& colour);
    [[nodiscard]] const QColor& colour() const { return m_colour; }
    // The widest the text asks for on one line (420 unless set).
    void setNaturalWidthCap(int width);
    // The lines as drawn at `width`, and at the current width.
    [[nodiscard]] QStringList linesAt(int width) const;
    [[nodiscard]] QStringList visibleLines() const { return linesAt(width()); }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void forget();
    QString m_text;
    QFont m_font;
    QColor m_colour;
    int m_maxLines;
    painted_text::Overhang m_overhang;
    int m_naturalCap = 420;
    mutable int m_cachedWidth = -1;
    mutable QStringList m_cachedLines;
};
