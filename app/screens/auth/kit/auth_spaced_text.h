// A plain wrapping text set at its type's line height.
#pragma once

#include "ui/app_theme/type_scale.h"
#include "ui/controls/painted_text.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

// Its lines stand `style.height` × the font's size apart (a label keeps the font's own line spacing),
// at the interface's start edge; room is added above the first line and below the last for glyphs that
// reach past the font's line box. Plain text, inert to the mouse; its accessible name is its text.
class AuthSpacedText final : public QWidget {
    Q_OBJECT
public:
    AuthSpacedText(QString text, const TextStyle& style, const QString& objectName, QWidget* parent = nullptr);
    void setStyle(const TextStyle& style);
    [[nodiscard]] const QString& text() const { return m_text; }
    // The distance between two lines' tops.
    [[nodiscard]] double lineBox() const;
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
    double m_height = 1.35;
    painted_text::Overhang m_overhang;
};
