// Text of the dashboards' rows clamped to a number of lines, the last one cut with an ellipsis; held at
// the start edge of the interface and read in its own paragraph's direction.
#pragma once

#include "ui/app_theme/type_scale.h"

#include <QColor>
#include <QString>
#include <QWidget>

class CrmClampedText final : public QWidget {
    Q_OBJECT
public:
    CrmClampedText(QString text, const TextStyle& style, QColor color, int maxLines = 1,
                   QWidget* parent = nullptr);
    [[nodiscard]] QString text() const { return m_text; }
    // The lines as drawn at `width` (the last one elided when the text runs on).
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
    QColor m_color;
    int m_maxLines;
};
