// The calls screen ("Private Phone Access") and the in-call screen it opens over itself.
#pragma once

#include "screens/calling/calls_state.h"

#include <QPointer>
#include <QWidget>

class GlassTextField;
class QLabel;
class KivoIconButton;
class ZeltoLiquidButton;
class WarningBanner;

class InCallScreen final : public QWidget {
    Q_OBJECT
public:
    explicit InCallScreen(std::unique_ptr<InCallState> state, QWidget* parent = nullptr);
    ~InCallScreen() override;
    [[nodiscard]] InCallState& state() { return *m_state; }
    // The back step (Escape): closes unless the call is live, which it hangs up instead.
    void goBack();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void closePage();

    std::unique_ptr<InCallState> m_state;
    KivoIconButton* m_avatar;
    QLabel* m_label;
    QLabel* m_status;
    QLabel* m_participants;
    QWidget* m_liveControls;
    KivoIconButton* m_mute;
    QLabel* m_muteLabel;
    KivoIconButton* m_speaker;
    QWidget* m_addCx;
    KivoIconButton* m_addCxButton;
    KivoIconButton* m_hangUp;
    // The hang-up runs: a second press waits for it.
    bool m_hangingUp = false;
    QWidget* m_finishedControls;
    ZeltoLiquidButton* m_refresh;
};

class CallsScreen final : public QWidget {
    Q_OBJECT
public:
    explicit CallsScreen(CallEnvironment environment = CallEnvironment::program(), QWidget* parent = nullptr);
    ~CallsScreen() override;
    [[nodiscard]] CallsState& state() { return *m_state; }

    void callCx();
    void callCode();
    void copyCode();
    // The in-call screen open now, if any.
    [[nodiscard]] InCallScreen* openCall() const { return m_call; }

private:
    void refresh();
    void show(CallsState::Launch launch);

    CallsState* m_state;
    WarningBanner* m_notice = nullptr;
    QWidget* m_queue;
    QLabel* m_queueText;
    GlassTextField* m_code;
    ZeltoLiquidButton* m_callCx;
    ZeltoLiquidButton* m_callCode;
    QLabel* m_ownCode;
    KivoIconButton* m_copy;
    QPointer<InCallScreen> m_call;
    // Whose flow the open in-call screen came from (its button shows busy).
    bool m_callIsCx = false;
};
