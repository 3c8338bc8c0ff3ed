// The support-ticket composer: category and topic (pre-filling the ticket), priority, the preview or the
// details, screenshots, a guest's contact, the error panel and the send button; after an accepted ticket
// the confirmation with "Done". Shown in the composer sheet and on the new-ticket page.
#pragma once

#include "platform/subscription.h"
#include "screens/help_desk/help_composer_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsOpacityEffect;

class CustomImagePicker;
class GlassButton;
class GlassTextField;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class SectionCard;
class SelectChip;

class ZeltoHelpComposer final : public QWidget {
    Q_OBJECT
public:
    ZeltoHelpComposer(ZeltoHelpComposerState::Options options, bool showHandle, std::function<void()> onClose,
                      QWidget* parent = nullptr, ZeltoHelpComposerState::Sender sender = {});
    ~ZeltoHelpComposer() override;

    [[nodiscard]] ZeltoHelpComposerState& state() { return *m_state; }
    // What a drag of the handle does (its host's sheet follows it); `done` on release.
    void setHandleDrag(std::function<void(double dy, bool done)> onDrag) { m_handleDrag = std::move(onDrag); }

private:
    void render();
    void rebuildChoices();
    // Opens the category picker, or the topic picker, and applies the choice.
    static QCoro::Task<void> pick(QPointer<ZeltoHelpComposer> self, bool topic);

    std::unique_ptr<ZeltoHelpComposerState> m_state;
    std::function<void()> m_onClose;
    std::function<void(double dy, bool done)> m_handleDrag;
    QWidget* m_form = nullptr;
    QWidget* m_confirmation = nullptr;
    QVBoxLayout* m_choices = nullptr;
    QLabel* m_guidance = nullptr;
    QLabel* m_guidanceIcon = nullptr;
    std::vector<SelectChip*> m_priorities;
    QWidget* m_details = nullptr;
    GlassTextField* m_title = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QLabel* m_messageError = nullptr;
    QWidget* m_messageFrame = nullptr;
    QPlainTextEdit* m_extra = nullptr;
    SectionCard* m_preview = nullptr;
    QLabel* m_previewTitle = nullptr;
    QLabel* m_previewMessage = nullptr;
    QWidget* m_attachments = nullptr;
    QLabel* m_attachmentsHeading = nullptr;
    QLabel* m_attachmentsIcon = nullptr;
    QWidget* m_requiredBadge = nullptr;
    QLabel* m_attachmentPrompt = nullptr;
    QLabel* m_attachmentStatus = nullptr;
    CustomImagePicker* m_picker = nullptr;
    QWidget* m_addDetails = nullptr;
    QWidget* m_guest = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_errorPanel = nullptr;
    GlassButton* m_send = nullptr;
    QGraphicsOpacityEffect* m_sendFade = nullptr;
    QString m_shownCategory;
    int m_shownFill = -1;
    platform::Subscription m_changes;
};
