// The AI conversation's start panel.
#include "screens/ai_chat/zelto_ai_workspace.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/chat_page_rules.h"
#include "services/ai_chat/mode_vocabulary.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

namespace {

QString workspaceCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

}  // namespace

ZeltoAiWorkspace::ZeltoAiWorkspace(QString mode, QList<ChatModeOption> modes, QString modelLabel, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), m_mode(std::move(mode)), m_callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("ai_workspace"));
    const bool image = m_mode == QLatin1String("image");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(14);

    auto* intro = SectionCard::panel(this, 10);
    intro->addWidget(page_text::label(workspaceCopy(QStringLiteral("How can I help today?")), page_text::Role::title, intro, true));
    intro->addWidget(page_text::label(
        workspaceCopy(image ? QStringLiteral("Describe your idea, choose your image settings, then review before sending.")
                            : QStringLiteral("Ask a question, compare options or prepare your next step.")),
        page_text::Role::secondary, intro, true));
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    for (const ChatModeOption& option : modes) {
        auto* chip = new SelectChip(workspaceCopy(option.title), option.key == m_mode, intro);
        chip->setObjectName(QStringLiteral("ai_mode_") + option.key);
        const QString key = option.key;
        const std::function<void(const QString&)> onMode = m_callbacks.onMode;
        connect(chip, &TapControl::tapped, this, [onMode, key] {
            if (onMode) {
                onMode(key);
            }
        });
        chips->addWidget(chip);
    }
    chips->addStretch();
    intro->body()->addLayout(chips);
    intro->addWidget(page_text::label(workspaceCopy(QStringLiteral("AI model")) + QStringLiteral(": ") + modelLabel,
                                      page_text::Role::caption, intro));
    column->addWidget(intro);

    column->addWidget(page_text::label(workspaceCopy(QStringLiteral("Start with an idea")), page_text::Role::heading, this));
    column->addWidget(page_text::label(
        workspaceCopy(image ? QStringLiteral("Edit the details in brackets, then send to create.")
                            : QStringLiteral("Tap to prepare a message. Edit it, then send.")),
        page_text::Role::caption, this, true));
    m_grid = new QGridLayout();
    m_grid->setSpacing(10);
    const QList<ai_workspace::Suggestion> suggestions = ai_workspace::suggestions(m_mode);
    for (int i = 0; i < suggestions.size(); ++i) {
        const ai_workspace::Suggestion& suggestion = suggestions.at(i);
        const QString prompt = workspaceCopy(suggestion.prompt);
        const std::function<void(const QString&)> onPrompt = m_callbacks.onPrompt;
        auto* tile = new ListRow(workspaceCopy(suggestion.label), {}, suggestion.icon,
                                 [onPrompt, prompt] {
                                     if (onPrompt) {
                                         onPrompt(prompt);
                                     }
                                 },
                                 this);
        tile->setObjectName(QStringLiteral("ai_prompt_") + QString::number(i));
        m_tiles.append(tile);
    }
    column->addLayout(m_grid);
    column->addStretch();
    placeTiles();
}

void ZeltoAiWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

void ZeltoAiWorkspace::placeTiles() {
    const int columns = ai_workspace::columns(width());
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (QWidget* tile : std::as_const(m_tiles)) {
        m_grid->removeWidget(tile);
    }
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_grid->addWidget(m_tiles.at(i), i / columns, i % columns);
    }
}
