// Assistant text views: the parts of an answer one below another, prose documents built with cursors.
#include "screens/ai_chat/content/assistant_content_view.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "models/ai_content/assistant_prose.h"
#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/content/assistant_data_view.h"
#include "screens/ai_chat/content/assistant_text_view.h"
#include "ui/app_theme/type_scale.h"
#include "ui/presentation/design_context.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

// Turns an assistant's answer into a column of widgets, one for each parsed part. Raw text is
// parsed and cut to the shown length by shownParts(), while parts handed in are used as they come.
// Then rebuild() settles one reading direction for the whole view and passes it, in a copy of the
// context, to the prose, data and notice builders. Prose and code fill a text document through a
// cursor and call documentBuilt() after the last insertion. The context is held by value, so a
// view keeps the language, width and scale it was made with.
AssistantViewContext AssistantViewContext::current(int width) {
    const DesignContext& design = DesignContext::instance();
    return {design.isArabic(), design.layoutDirection(), width, design.textScale()};
}

AssistantViewContext AssistantViewContext::narrowed(int by) const {
    AssistantViewContext inner = *this;
    // Floored at zero: a width of 20 narrowed by 32 gives 0, not -12.
    inner.width = std::max(0, width - by);
    return inner;
}

bool assistantArabic() {
    return DesignContext::instance().isArabic();
}

namespace assistant_view {

QString noticeText(bool arabic) {
    return arabic ? QString::fromUtf8("تعذّر عرض بعض التفاصيل. اطلب عرضها مجدداً قبل المتابعة.")
                  : QStringLiteral("Some details could not be displayed. Please ask for them again before continuing.");
}

QWidget* notice(const AssistantViewContext& context, QWidget* parent) {
    QLabel* label = page_text::label(noticeText(context.arabic), page_text::Role::body, parent, true);
    label->setObjectName(QStringLiteral("assistant-notice"));
    return label;
}

// Each line becomes one block of a single document, which lets a selection run across lines. The
// block's format is set first, then its runs are inserted with their own character formats.
QWidget* prose(const QString& text, const AssistantViewContext& context, QWidget* parent) {
    auto* view = new AssistantTextView(parent, context.width);
    QTextDocument* document = view->document();
    const TextStyle body = page_text::style(page_text::Role::body).withSize(14.5).withWeight(400);
    const QFont bodyFont = design::font(body);
    const QFont headingFont = design::font(body.withSize(16).withWeight(700));
    QFont boldFont = bodyFont;
    boldFont.setWeight(QFont::Bold);
    QFont codeFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // pointSizeF() is -1 for a font sized in pixels, in which case the system font keeps its own
    // size here.
    codeFont.setPointSizeF(bodyFont.pointSizeF() > 0 ? bodyFont.pointSizeF() * 0.95 : codeFont.pointSizeF());
    if (bodyFont.pixelSize() > 0) {
        // A pixel size replaces the point size set above, so code then stands at the full body
        // size instead of 95% of it.
        codeFont.setPixelSize(bodyFont.pixelSize());
    }
    const QColor colour = page_text::color(page_text::Role::body);
    QTextCursor cursor(document);
    bool first = true;
    for (const AssistantProseLine& line : assistantProseLines(text, context.arabic)) {
        if (!first) {
            // A new document already holds one empty block, which the first line uses. Inserting
            // before it would leave a blank line on top.
            cursor.insertBlock();
        }
        first = false;
        // insertBlock() carries the previous block's format on. Setting a fresh one for each line
        // keeps a gap's fixed height or an item's margin from reaching the next line.
        QTextBlockFormat block;
        if (line.kind == AssistantProseLine::Kind::gap) {
            block.setLineHeight(8, QTextBlockFormat::FixedHeight);
            cursor.setBlockFormat(block);
            continue;
        }
        // A list item reads in the answer's direction, other lines in their own; names stand isolated.
        const Qt::LayoutDirection direction = assistantLineDirection(line, context.arabic, context.direction);
        block.setLayoutDirection(direction);
        block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        const bool heading = line.kind == AssistantProseLine::Kind::heading;
        QTextCharFormat plain;
        plain.setFont(heading ? headingFont : bodyFont);
        plain.setForeground(colour);
        if (line.kind == AssistantProseLine::Kind::item) {
            if (direction == Qt::RightToLeft) {
                block.setRightMargin(28);
            } else {
                block.setLeftMargin(28);
            }
            // The marker hangs: the margin of 28 and the indent of -28 start the first line at 0,
            // while wrapped lines start at 28. The tab after the marker leads to the stop set
            // below, so the three numbers have to agree.
            block.setTextIndent(-28);
            block.setTabPositions({QTextOption::Tab(28, QTextOption::LeftTab)});
        }
        cursor.setBlockFormat(block);
        if (line.kind == AssistantProseLine::Kind::item) {
            cursor.insertText(line.marker + QLatin1Char('\t'), plain);
        }
        for (const AssistantInlineRun& run : assistantInlineRuns(line.content, context.arabic)) {
            // Starting from the plain format each time ends bold or code with its run. A run
            // marked both bold and code is shown bold.
            QTextCharFormat format = plain;
            if (run.bold) {
                format.setFont(heading ? headingFont : boldFont);
            } else if (run.code) {
                format.setFont(codeFont);
            }
            cursor.insertText(assistantIsolatedRun(run), format);
        }
    }
    view->documentBuilt();
    return view;
}

QWidget* divider(QWidget* parent, QColor colour) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // The line is nothing but its filled background; without this the palette colour set below
    // would not be drawn.
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, colour.isValid() ? colour : design::palette().divider);
    line->setPalette(colours);
    return line;
}

QWidget* code(const QString& text, QWidget* parent) {
    SectionCard* panel = SectionCard::panel(parent, 0, 14);
    panel->setObjectName(QStringLiteral("assistant-code"));
    // A dense-content panel.
    panel->setSurfaceRole(ZeltoSurfaceRole::denseContent);
    // Repeated on the panel, the view, the text option and the block, so that code is not mirrored
    // when the interface reads right to left.
    panel->setLayoutDirection(Qt::LeftToRight);
    auto* view = new AssistantTextView(panel);
    view->setLayoutDirection(Qt::LeftToRight);
    QTextDocument* document = view->document();
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    // Breaks inside a word when it must, so a long unbroken line stays within the panel.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    QTextCharFormat format;
    format.setFont(mono);
    format.setForeground(page_text::color(page_text::Role::body));
    QTextBlockFormat block;
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    block.setLayoutDirection(Qt::LeftToRight);
    QTextCursor cursor(document);
    // Must come before the text: line breaks in it start new blocks, and these take over the
    // format of the current one.
    cursor.setBlockFormat(block);
    cursor.insertText(text, format);
    view->documentBuilt();
    panel->addWidget(view);
    return panel;
}

}  // namespace assistant_view

namespace {

// A text's parts as one view shows them: at most an answer's shown length of prose and code.
AssistantPartsPtr shownParts(const QString& text) {
    // The cut works on the local parts before they are shared, since they are const from then on.
    AssistantParts parts = parseAssistantContent(text);
    qsizetype budget = chat_block_rules::kShownAnswerLength;
    (void)chat_block_rules::cutToBudget(parts, budget);
    return std::make_shared<const AssistantParts>(std::move(parts));
}

}  // namespace

AssistantContentView::AssistantContentView(const QString& text, const AssistantViewContext& context,
                                           QWidget* parent)
    : AssistantContentView(shownParts(text), text, context, parent) {}

// `parts` must not be null, as rebuild() dereferences it. `text` is not parsed here: it is what
// text() returns and what setText() compares with.
AssistantContentView::AssistantContentView(AssistantPartsPtr parts, const QString& text,
                                           const AssistantViewContext& context, QWidget* parent)
    : QWidget(parent), m_text(text), m_parts(std::move(parts)), m_context(context), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    rebuild();
}

void AssistantContentView::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_parts = shownParts(text);
    rebuild();
}

QSize AssistantContentView::sizeHint() const {
    // Not the layout's own hint: that is the height at its widest part's natural width, which lays every
    // text out again at a width the view is never given.
    return {m_context.width, heightForWidth(m_context.width)};
}

void AssistantContentView::rebuild() {
    // takeAt() hands over the layout item but not its widget, so both are deleted. On the first
    // call the layout is empty and the loop does nothing.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_direction = m_context.direction;
    // The first prose part decides for the whole view, even when code or data comes before it.
    // With no prose at all, the surrounding direction stays.
    for (const AssistantPart& part : *m_parts) {
        if (part.kind == AssistantPartKind::prose) {
            m_direction = assistantTextDirection(part.text, m_context.arabic, m_context.direction);
            break;
        }
    }
    setLayoutDirection(m_direction);
    // The chosen direction goes into a copy. m_context keeps the surrounding one, from which the
    // next rebuild starts again.
    AssistantViewContext inner = m_context;
    inner.direction = m_direction;
    for (const AssistantPart& part : *m_parts) {
        switch (part.kind) {
            case AssistantPartKind::prose:
                m_layout->addWidget(assistant_view::prose(part.text, inner, this));
                break;
            case AssistantPartKind::code:
                m_layout->addWidget(assistant_view::code(part.text, this));
                break;
            case AssistantPartKind::data:
                // Depth 0 is the outermost level; assistant_data counts up from it to limit
                // nesting.
                m_layout->addWidget(assistant_data::view(part.value, 0, inner, this));
                break;
            case AssistantPartKind::notice:
                m_layout->addWidget(assistant_view::notice(inner, this));
                break;
        }
    }
}
