// Chat bubbles.
#include "screens/ai_chat/content/chat_bubble.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "locale/text_direction.h"
#include "models/ai_content/assistant_prose.h"
#include "models/ai_content/chat_block_rules.h"
#include "screens/ai_chat/content/assistant_text_view.h"
#include "screens/ai_chat/content/chat_blocks_view.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Turns one message of the list state into a finished bubble. The constructor first settles the
// bubble's width, then fills the shell's column with one of three contents: the user's text, a
// waiting line, or an answer with its badge and blocks or plain text. The texts are given the
// width left between this padding on both sides, so they are laid out for the width they are shown
// at. The shell only paints the frame behind that column. After construction just the busy state
// can change, through setBusy; a message with new content needs a new bubble.
constexpr int kBubblePadding = 14;

QString bubbleCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The user's question and an answer without blocks sit on lines this many times their size apart.
constexpr double kUserLineHeight = 1.35;
constexpr double kAnswerLineHeight = 1.4;

QFont bubbleFont() {
    return design::font(page_text::style(page_text::Role::body).withSize(14.5));
}

// A text from the user or the service in the bubble's font, its lines `lineHeight` × its size apart.
AssistantTextView* bubbleText(const QString& text, double lineHeight, Qt::LayoutDirection direction,
                              Qt::Alignment alignment, int firstWidth, QWidget* parent) {
    return assistantPlainText(text, bubbleFont(), lineHeight, direction, alignment, firstWidth, parent);
}

}  // namespace

ChatBubbleShell::ChatBubbleShell(bool user, QWidget* parent) : QWidget(parent), m_user(user) {
    setObjectName(user ? QStringLiteral("chat-bubble-user") : QStringLiteral("chat-bubble-assistant"));
}

QSize ChatBubbleShell::sizeHint() const {
    // The layout's own hint is the height at its widest line's natural width (a long model name), which
    // lays the answer's texts out again at a width the shell is never given.
    if (minimumWidth() == maximumWidth()) {
        // Answers and waiting lines get a fixed width in ChatBubble, so they take this path. The
        // height comes from the column layout at exactly that width.
        return {maximumWidth(), heightForWidth(maximumWidth())};
    }
    // The user's shell has a maximum width but no fixed one, so the layout's own hint lets a short
    // question stay narrow.
    return QWidget::sizeHint();
}

void ChatBubbleShell::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    QColor fill = m_user ? palette.primary : palette.textPrimary;
    // Copied before the alphas are set: fill and border are the same colour and differ only in
    // strength, 20 % and 40 % for the user, 6 % and 10 % for an answer.
    QColor border = fill;
    fill.setAlphaF(m_user ? 0.20F : 0.06F);
    border.setAlphaF(m_user ? 0.40F : 0.10F);
    // The 1-wide pen is centred on the path, so half a pixel inwards keeps the whole stroke inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // Bottom corners: the small one sits at the end for the user, at the start for the assistant.
    const bool smallOnRight = m_user != rightToLeft;
    // In a left-to-right layout the user's bubble gets 16 at the left and 4 at the right. An
    // answer in a right-to-left layout gets the same pair, since its start edge is the right one.
    const double bottomLeft = smallOnRight ? 16 : 4;
    const double bottomRight = smallOnRight ? 4 : 16;
    const double top = 16;
    QPainterPath path;
    // The path starts just after the top left curve and runs clockwise, with the box's corner as
    // the control point of each curve. The last curve ends where the path began, so the outline
    // closes by itself.
    path.moveTo(box.left() + top, box.top());
    path.lineTo(box.right() - top, box.top());
    path.quadTo(box.right(), box.top(), box.right(), box.top() + top);
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.quadTo(box.right(), box.bottom(), box.right() - bottomRight, box.bottom());
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.quadTo(box.left(), box.bottom(), box.left(), box.bottom() - bottomLeft);
    path.lineTo(box.left(), box.top() + top);
    path.quadTo(box.left(), box.top(), box.left() + top, box.top());
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawPath(path);
}

ChatBubble::ChatBubble(const ChatMessageListState& state, int index, int listWidth, int screenWidth, bool enabled,
                       QWidget* parent)
    : QWidget(parent) {
    const ChatMessage& message = state.message(index);
    // A pending message counts as an answer whatever its role says, so it gets the neutral frame
    // at the start edge.
    m_user = !message.pending && message.role == QLatin1String("user");
    // The 24 are the row's side margins of 12 each. With a cap of 560 and a list 400 wide the
    // bubble may be 376 wide, which leaves 348 for its text. The floor of 120 holds even when the
    // list leaves less.
    const int maxWidth = std::min(ChatMessageListState::bubbleMaxWidth(screenWidth), std::max(120, listWidth - 24));
    const AssistantViewContext context = AssistantViewContext::current(maxWidth - 2 * kBubblePadding);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(0);
    auto* shell = new ChatBubbleShell(m_user, this);
    auto* column = new QVBoxLayout(shell);
    column->setContentsMargins(kBubblePadding, 10, kBubblePadding, 10);
    column->setSpacing(6);
    if (m_user) {
        const QString shown = shown_text::clipped(message.text);
        const Qt::LayoutDirection direction = assistantContentDirection(shown, context.direction);
        // Direction and alignment both follow the question's own direction, so its lines begin at
        // the matching edge whatever the page's direction is.
        AssistantTextView* text =
            bubbleText(shown, kUserLineHeight, direction,
                       direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft, context.width, shell);
        text->setObjectName(QStringLiteral("chat-user-text"));
        // As wide as its longest line allows, so that short questions keep to one line.
        text->setMinimumWidth(std::min(
            QFontMetrics(bubbleFont()).horizontalAdvance(shown) + 4, context.width));
        column->addWidget(text);
        // Only a maximum, so the shell can shrink around the text: a question 100 wide asks for
        // 104, and with the padding for 132. The stretch before the shell then pushes it to the
        // end edge.
        shell->setMaximumWidth(maxWidth);
        row->addStretch(1);
        row->addWidget(shell, 0, Qt::AlignTop);
        return;
    }
    // Must be a fixed width, not a maximum: ChatBubbleShell::sizeHint recognises an answer by its
    // equal minimum and maximum.
    shell->setFixedWidth(maxWidth);
    if (message.pending) {
        auto* line = new QWidget(shell);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* spinner = new ZeltoActivityIndicator(std::nullopt, line);
        spinner->setFixedSize(16, 16);
        layout->addWidget(spinner, 0, Qt::AlignVCenter);
        const ChatMessageListState::PendingLine pending = ChatMessageListState::pendingLine(message);
        QColor muted = page_text::color(page_text::Role::body);
        muted.setAlphaF(0.7F);
        const TextStyle style = page_text::style(page_text::Role::body).withSize(13).withColor(muted);
        // Only this exact text goes through the copy lookup; any other waiting text is shown as
        // pendingLine returned it.
        QLabel* text = page_text::label(pending.text == QLatin1String("ZELTO AI is preparing your answer...")
                                            ? bubbleCopy(pending.text)
                                            : pending.text,
                                        style, line, true);
        text->setObjectName(QStringLiteral("chat-pending-text"));
        // The waiting text takes the spare width, so the thinking label after it keeps its natural
        // size.
        layout->addWidget(text, 1);
        if (pending.thinking) {
            layout->addWidget(page_text::label(bubbleCopy(QStringLiteral("Zelto is thinking…")), style, line));
        }
        column->addWidget(line);
    } else {
        const QString badge = state.badge(index);
        // Without a badge no line is added at all, so the column has no empty row or extra spacing
        // above the answer.
        if (!badge.isEmpty()) {
            auto* line = new QWidget(shell);
            line->setObjectName(QStringLiteral("chat-badge"));
            auto* layout = new QHBoxLayout(line);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            auto* icon = new QLabel(line);
            icon->setTextFormat(Qt::PlainText);
            icon->setPixmap(app_icons::icon(u"auto_awesome", page_text::color(page_text::Role::accent), 11).pixmap(11, 11));
            layout->addWidget(icon);
            // One line, cut with an ellipsis: the model's name comes from the service.
            auto* text =
                new ClampedText(chat_block_rules::shownLabel(badge),
                                page_text::style(page_text::Role::label).withSize(10.5).withWeight(600),
                                page_text::color(page_text::Role::secondary), 1, line);
            text->setObjectName(QStringLiteral("chat-badge-text"));
            layout->addWidget(text, 1);
            column->addWidget(line);
        }
        const std::shared_ptr<const ChatMessageContent> content = state.content(index);
        if (!content->blocks.isEmpty()) {
            // Set only here, so m_blocks stays null for the user's text, a waiting line and an
            // answer without blocks. The view shares ownership of the content.
            m_blocks = new ChatBlocksView(content, enabled, context, shell);
            connect(m_blocks, &ChatBlocksView::chipTapped, this, &ChatBubble::chipTapped);
            connect(m_blocks, &ChatBlocksView::actionTriggered, this, &ChatBubble::actionTriggered);
            connect(m_blocks, &ChatBlocksView::projectOpened, this, &ChatBubble::projectOpened);
            column->addWidget(m_blocks);
        } else {
            const QString shown = shown_text::clipped(message.text);
            // Unlike the user's text, the alignment follows the page's direction alone, while the
            // lines run in the direction worked out for the text.
            AssistantTextView* text = bubbleText(shown, kAnswerLineHeight,
                                                 text_direction::paragraph(shown, context.direction),
                                                 text_direction::startEdge(context.direction), context.width, shell);
            text->setObjectName(QStringLiteral("chat-answer-text"));
            column->addWidget(text);
        }
    }
    row->addWidget(shell, 0, Qt::AlignTop);
    row->addStretch(1);
}

// Reaches the action buttons in place, so the answer is not built again. Bubbles without a blocks
// view have nothing to switch and ignore the call.
void ChatBubble::setBusy(bool busy) {
    if (m_blocks != nullptr) {
        m_blocks->setActionsEnabled(!busy);
    }
}
