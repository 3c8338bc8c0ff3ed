// A description cut after a number of characters and followed, on its own last line, by the link that
// shows all of it (" ...read more") and, once expanded, by the link that cuts it again (" read less").
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class TapControl;
class QTextLayout;

class ReadMoreText final : public QWidget {
    Q_OBJECT
public:
    struct Style {
        QFont font;
        // Both read as it paints, so a theme switch redraws them.
        std::function<QColor()> textColour;
        std::function<QColor()> linkColour;
        QString more = QStringLiteral(" ...read more");
        QString less = QStringLiteral(" read less");
    };
    // A text no longer than `limit` characters is shown whole, without a link.
    ReadMoreText(QString text, int limit, Style style, QWidget* parent = nullptr);

    [[nodiscard]] bool expanded() const { return m_expanded; }
    void toggle();
    // The text shown now, without its link, and the link's words (empty: no link).
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QString linkText() const;
    // The link: a button to the keyboard and to assistive technology, placed over its words.
    [[nodiscard]] TapControl* link() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The shown text and its link laid out at `width`; the link's box when asked.
    void layOut(QTextLayout& layout, int width, QRectF* linkBox) const;
    void placeLink();
    void refresh();
    QString m_text;
    int m_limit;
    Style m_style;
    bool m_expanded = false;
    TapControl* m_link = nullptr;
};
