// The selectable document view of assistant prose and code.
#include "screens/ai_chat/content/assistant_text_view.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>

AssistantTextView::AssistantTextView(QWidget* parent, int firstWidth)
    : QWidget(parent), m_document(new QTextDocument(this)), m_firstWidth(firstWidth) {
    m_document->setDocumentMargin(0);
    m_document->setUndoRedoEnabled(false);
    m_selection = QTextCursor(m_document);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    accessibility::setRole(this, QAccessible::StaticText);
}

void AssistantTextView::setTextRole(page_text::Role role) {
    m_textRole = role;
    update();
}

void AssistantTextView::documentBuilt() {
    // Room above the first line and below the last for the glyphs that reach past their face's line box
    // (Almarai's Arabic letters fall below its regular face's descent).
    const auto fontOf = [](const QTextBlock& block) {
        const QTextBlock::iterator run = block.begin();
        return run.atEnd() ? block.charFormat().font() : run.fragment().charFormat().font();
    };
    const QTextBlock first = m_document->firstBlock();
    const QTextBlock last = m_document->lastBlock();
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setTopMargin(painted_text::overhang(fontOf(first), first.text()).above);
    frame.setBottomMargin(painted_text::overhang(fontOf(last), last.text()).below);
    m_document->rootFrame()->setFrameFormat(frame);
    // Each block keeps its shaped glyphs with its lines: a paint draws them again instead of shaping the
    // text anew (the document's own layout drops them after every layout, and a paint reshapes each
    // line it draws). They go when the block is laid out again: at another width, a new text or font.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (QTextLayout* layout = block.layout()) {
            layout->setCacheEnabled(true);
        }
    }
    m_measuredWidth = -1;
    m_heights.clear();
    m_selection = QTextCursor(m_document);
    setAccessibleName(plainText());
    updateGeometry();
    update();
}

namespace {

// A text as it is read and copied: the directional isolates that hold names apart in a line are marks
// of the layout, not of the text.
QString withoutIsolates(QString text) {
    text.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
    return text;
}

}  // namespace

QString AssistantTextView::plainText() const {
    return withoutIsolates(m_document->toPlainText());
}

QString AssistantTextView::selectedText() const {
    return withoutIsolates(m_selection.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void AssistantTextView::selectAll() {
    m_selection.select(QTextCursor::Document);
    update();
}

int AssistantTextView::heightForWidth(int width) const {
    // Layouts ask at several widths; each answer is kept, so the document is laid out again only when
    // a width is new (or when it is painted at another width than the last one asked).
    if (const auto known = m_heights.constFind(width); known != m_heights.constEnd()) {
        return *known;
    }
    layoutAt(width);
    return m_heights.value(width);
}

void AssistantTextView::layoutAt(int width) const {
    if (width == m_measuredWidth) {
        return;
    }
    m_document->setTextWidth(width);
    m_measuredWidth = width;
    if (m_heights.size() > 8) {
        m_heights.clear();
    }
    m_heights.insert(width, static_cast<int>(std::ceil(m_document->size().height())));
}

QSize AssistantTextView::sizeHint() const {
    // Read from the layout the document already has, else one at the width it will first be asked
    // for: a text is not laid out again for its hint (a layout asks for the hint between two heights at
    // the width it draws), and never unwrapped (a long text laid out on one line costs as much as at a
    // width). A text that wraps takes the widest it asks for; the height is the one at the laid-out
    // width, the layouts ask for the height at theirs.
    constexpr int kWidest = 560;
    if (m_measuredWidth < 0) {
        layoutAt(m_firstWidth);
    }
    const int height = m_heights.value(m_measuredWidth);
    const int ideal = static_cast<int>(std::ceil(m_document->idealWidth()));
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block.layout() != nullptr && block.layout()->lineCount() > 1) {
            return {kWidest, height};
        }
    }
    return {std::max(40, std::min(ideal, kWidest)), height};
}

QSize AssistantTextView::minimumSizeHint() const {
    return {40, 0};
}

void AssistantTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    layoutAt(width());
    QAbstractTextDocumentLayout::PaintContext context;
    // Only the lines in the exposed strip are drawn (a tall answer is mostly out of view).
    context.clip = event->rect();
    context.palette.setColor(QPalette::Text, m_textRole == page_text::Role::body
                                                 ? DesignContext::instance().palette().textPrimary
                                                 : page_text::color(m_textRole));
    if (m_selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_selection;
        selection.format.setBackground(DesignContext::instance().palette().selectedFill);
        selection.format.setForeground(DesignContext::instance().palette().onSelected);
        context.selections.append(selection);
    }
    m_document->documentLayout()->draw(&painter, context);
}

int AssistantTextView::positionAt(const QPointF& point) const {
    const int at = m_document->documentLayout()->hitTest(point, Qt::FuzzyHit);
    return at < 0 ? 0 : at;
}

void AssistantTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_selection.setPosition(positionAt(event->position()));
        update();
    }
    QWidget::mousePressEvent(event);
}

void AssistantTextView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0) {
        m_selection.setPosition(positionAt(event->position()), QTextCursor::KeepAnchor);
        update();
    }
}

void AssistantTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    m_selection.setPosition(positionAt(event->position()));
    m_selection.select(QTextCursor::WordUnderCursor);
    update();
}

void AssistantTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AssistantTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(DesignContext::instance().copy(QStringLiteral("Copy")));
    copy->setEnabled(m_selection.hasSelection());
    QAction* all = menu.addAction(DesignContext::instance().copy(QStringLiteral("Select all")));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) {
        copySelection();
    } else if (chosen == all) {
        selectAll();
    }
}

void AssistantTextView::copySelection() const {
    if (m_selection.hasSelection()) {
        QApplication::clipboard()->setText(selectedText());
    }
}

AssistantTextView* assistantPlainText(const QString& text, const QFont& font, double lineHeight,
                                      Qt::LayoutDirection direction, Qt::Alignment alignment, int firstWidth,
                                      QWidget* parent) {
    auto* view = new AssistantTextView(parent, firstWidth);
    view->setLayoutDirection(direction);
    QTextBlockFormat block;
    block.setLayoutDirection(direction);
    block.setAlignment(alignment | Qt::AlignAbsolute);
    block.setLineHeight(lineHeight * font.pixelSize(), QTextBlockFormat::FixedHeight);
    // No colour of its own: the view paints its colour role of the theme shown.
    QTextCharFormat format;
    format.setFont(font);
    QTextCursor cursor(view->document());
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(format);
    cursor.insertText(shown_text::clipped(text), format);
    view->documentBuilt();
    return view;
}
