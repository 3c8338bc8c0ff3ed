// The answer reader's sheet.
#include "screens/ai_chat/content/chat_answer_reader.h"

#include "kivo/pages/page_text.h"
#include "models/ai_content/chat_block_rules.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

namespace chat_answer_reader {

// Shows a long answer in a read-only text view on a bottom sheet and hands that view back to the
// caller. The builder passed to the sheet makes the title and the text view, and the view reaches
// the caller through a captured local. A null `from` opens nothing and gives null.
QPlainTextEdit* open(QWidget* from, const QString& text) {
    if (from == nullptr || from->window() == nullptr) {
        return nullptr;
    }
    // Two thirds of the window's height, but at least 240: a window 900 high gives 600, one 300
    // high gives 240 instead of 200.
    const int height = std::max(240, from->window()->height() * 2 / 3);
    BottomSheetOptions options;
    options.maxWidth = 760;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    // The builder fills this through a reference, so it has to run inside the call below; if it
    // does not run, the caller gets null.
    QPlainTextEdit* shown = nullptr;
    (void)showZeltoLiquidBottomSheet(
        from,
        [&](ZeltoBottomSheet*) -> QWidget* {
            auto* content = new QWidget();
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(20, 8, 20, 20);
            column->setSpacing(10);
            const QString title = DesignContext::instance().copy(QStringLiteral("Whole answer"));
            column->addWidget(page_text::label(title, page_text::Role::heading, content));
            auto* view = new QPlainTextEdit(content);
            view->setObjectName(QStringLiteral("chat_answer_reader"));
            view->setAccessibleName(title);
            view->setReadOnly(true);
            // Comes after setReadOnly, which resets these flags itself and could drop selection by
            // keyboard.
            view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            view->setFrameShape(QFrame::NoFrame);
            view->viewport()->setAutoFillBackground(false);
            view->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
            view->setFont(design::font(page_text::style(page_text::Role::body).withSize(14.5)));
            // Each paragraph reads in the direction of its own first strong letter.
            QTextOption option = view->document()->defaultTextOption();
            option.setTextDirection(Qt::LayoutDirectionAuto);
            // The option read above is a copy, so the change takes effect only once it is set
            // back.
            view->document()->setDefaultTextOption(option);
            view->setPlainText(chat_block_rules::readerParagraphs(text));
            view->setFixedHeight(height);
            column->addWidget(view);
            shown = view;
            return content;
        },
        options);
    return shown;
}

}  // namespace chat_answer_reader
