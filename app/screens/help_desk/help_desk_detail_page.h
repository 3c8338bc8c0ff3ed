// One support ticket: its header, the activity thread (creation, replies, closing) with attachments,
// the reply form (a text and one image) and "Mark as Closed".
#pragma once

#include "platform/subscription.h"
#include "screens/help_desk/help_desk_detail_state.h"
#include "services/ai/ai_writing.h"

#include <QWidget>

class CustomImagePicker;
class HelpDeskErrorPanel;
class GlassButton;
class GlassTextField;
class LoadingState;
class PageFrame;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class SectionCard;
class StatusPill;
class ZeltoLiquidButton;

class HelpDeskDetailScreen final : public QWidget {
    Q_OBJECT
public:
    explicit HelpDeskDetailScreen(HelpDeskListData ticket, QWidget* parent = nullptr);
    ~HelpDeskDetailScreen() override;

    [[nodiscard]] HelpDeskDetailState& state() { return *m_state; }
    [[nodiscard]] QPlainTextEdit* replyText() const { return m_replyText; }
    [[nodiscard]] CustomImagePicker* replyPicker() const { return m_picker; }
    [[nodiscard]] AiWritingState& writer() { return *m_writer; }

private:
    void render();
    void submit();
    // The reply form's text and image emptied.
    void clearReply();
    void renderWriter();

    std::unique_ptr<HelpDeskDetailState> m_state;
    PageFrame* m_frame = nullptr;
    LoadingState* m_loading = nullptr;
    HelpDeskErrorPanel* m_error = nullptr;
    SectionCard* m_activity = nullptr;
    StatusPill* m_count = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_form = nullptr;
    QPlainTextEdit* m_replyText = nullptr;
    QLabel* m_replyError = nullptr;
    CustomImagePicker* m_picker = nullptr;
    GlassButton* m_submit = nullptr;
    QWidget* m_actions = nullptr;
    QLabel* m_note = nullptr;
    QStringList m_files;
    // The reply field's AI writing help, shown while the configuration's AI-writing switch is on.
    AiWritingState* m_writer = nullptr;
    GlassTextField* m_writerPrompt = nullptr;
    ZeltoLiquidButton* m_writerGenerate = nullptr;
    QLabel* m_writerError = nullptr;
    platform::Subscription m_changes;
};
