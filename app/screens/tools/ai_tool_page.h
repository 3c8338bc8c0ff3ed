// An AI writing tool's page: the "Powered by Zelto AI" panel, one input a field, the draft area (writing,
// message, draft with Copy, or the empty state) and Reset and the generate button in the bottom bar.
#pragma once

#include "screens/tools/ai_tool_state.h"

#include <QWidget>

class NavActionButton;
class SheetInput;
class ToolResultArea;

class AiToolPage final : public QWidget {
    Q_OBJECT
public:
    explicit AiToolPage(AiToolSpec spec, std::unique_ptr<ZeltoChatRepository> chat = nullptr,
                        QWidget* parent = nullptr);
    [[nodiscard]] AiToolState& state() { return *m_state; }

    void generate();
    void reset();
    // Puts the draft on the clipboard and says so; nothing without a draft.
    void copyAnswer();

private:
    void refresh();

    AiToolState* m_state;
    QList<SheetInput*> m_inputs;
    ToolResultArea* m_result;
    NavActionButton* m_generate;
    // What the result area shows now: 0 empty, 1 loading, 2 error, 3 answer; with its text.
    int m_shownKind = -1;
    QString m_shownText;
};
