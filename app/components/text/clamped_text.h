// Text clamped to a number of lines, the last one cut with an ellipsis: the line breaking shared by
// the hand-painted cards, and a widget that shows such a text at the interface's start edge, each line
// read in its own paragraph's direction.
#pragma once

#include "ui/app_theme/type_scale.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace clamped_text {

// The lines `text` takes in `width` (words broken only when one is wider than a line); with
// `maxLines` > 0 the last allowed line holds the rest of the text, cut with an ellipsis. Line breaks
// in that rest read as spaces. An empty text has no lines.
[[nodiscard]] QStringList lines(const QFont& font, const QString& text, double width, int maxLines);

}  // namespace clamped_text

class ClampedText final : public QWidget {
    Q_OBJECT
public:
    ClampedText(QString text, const TextStyle& style, QColor colour, int maxLines = 1,
                QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return m_text; }
    // The lines as drawn at `width`.
    [[nodiscard]] QStringList linesAt(int width) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_colour;
    int m_maxLines;
};
