// A read-only, selectable text drawn from a document the caller builds with cursors (never from
// markup): prose lines with bold and code runs, or a code panel's monospace text. Its height follows
// its width; selection is by mouse or Ctrl+A, copied with Ctrl+C or the context menu.
#pragma once

#include "kivo/pages/page_text.h"

#include <QHash>
#include <QTextCursor>
#include <QWidget>

class QTextDocument;

class AssistantTextView final : public QWidget {
    Q_OBJECT

public:
    // `firstWidth`: the width a layout is likely to ask for first (the view's width in its bubble).
    explicit AssistantTextView(QWidget* parent = nullptr, int firstWidth = 560);

    [[nodiscard]] QTextDocument* document() const { return m_document; }
    // The colour role the text is drawn in, read at each paint (the body colour by default).
    void setTextRole(page_text::Role role);
    // Call after building the document: names the view by its text and measures it again.
    void documentBuilt();
    [[nodiscard]] QString plainText() const;
    [[nodiscard]] QString selectedText() const;
    void selectAll();

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    [[nodiscard]] int positionAt(const QPointF& point) const;
    void layoutAt(int width) const;
    void copySelection() const;

    QTextDocument* m_document;
    QTextCursor m_selection;
    int m_firstWidth;
    page_text::Role m_textRole = page_text::Role::body;
    mutable int m_measuredWidth = -1;
    mutable QHash<int, int> m_heights;
};

// A text from the user or the service laid as it stands (never read as markup, cut to the shown length) in
// `font`, its lines `lineHeight` × the font's size apart; it reads in `direction` and starts at the absolute
// edge `alignment`. Selectable, and read whole by a screen reader.
[[nodiscard]] AssistantTextView* assistantPlainText(const QString& text, const QFont& font, double lineHeight,
                                                    Qt::LayoutDirection direction, Qt::Alignment alignment,
                                                    int firstWidth, QWidget* parent);
