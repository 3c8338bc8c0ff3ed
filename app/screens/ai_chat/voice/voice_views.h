// The views of a voice session: the round voice control, the pulsing orb, the full-page voice workspace,
// the compact voice bar, and the stage that puts the workspace over the chat while a session is live.
// Each draws a ZeltoAgentVoice (its texts worked out in voice_view_model.h) and redraws when it changes.
#pragma once

#include "platform/subscription.h"
#include "screens/ai_chat/voice/voice_view_model.h"
#include "ui/controls/tap_control.h"

#include <QPointer>
#include <QGraphicsEffect>
#include <QWidget>

#include <optional>

class ClampedText;
class KivoIconButton;
class QGraphicsOpacityEffect;
class QLabel;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

// A large round control with its label below: `destructive` fills it with the accent colour, `selected`
// tints it; its tooltip is its accessible name.
class VoiceControl final : public TapControl {
    Q_OBJECT
public:
    VoiceControl(const QString& key, const QString& icon, QWidget* parent = nullptr);
    void setLook(const QString& label, const QString& tooltip, const QString& icon, bool destructive,
                 bool selected);
    void setShowLabel(bool show);
    [[nodiscard]] bool destructive() const { return m_destructive; }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintContent(QPainter& painter) override;

private:
    QString m_label;
    QString m_icon;
    bool m_destructive = false;
    bool m_selected = false;
    bool m_showLabel = true;
};

// The orb: repaints on every tick of its pulse, which runs only while voice_view::orbPulses allows.
class ZeltoVoiceOrb final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoVoiceOrb(QWidget* parent = nullptr);
    void setState(double size, AgentVoicePhase phase, bool muted);
    [[nodiscard]] bool pulsing() const;
    [[nodiscard]] double pulse() const { return m_pulse; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void syncPulse();

    double m_size = 224;
    AgentVoicePhase m_phase = AgentVoicePhase::idle;
    bool m_muted = false;
    double m_pulse = 0;
    QVariantAnimation* m_animation = nullptr;
};

class ZeltoVoiceWorkspace final : public QWidget {
    Q_OBJECT
public:
    ZeltoVoiceWorkspace(ZeltoAgentVoice& voice, bool forAgent, std::optional<QString> speakerName,
                        QWidget* parent = nullptr);

    [[nodiscard]] bool followCaptions() const { return m_followCaptions; }
    // The "Latest transcript" control: follow again and show the current card.
    void showLatest();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void reveal(QWidget* card);

    ZeltoAgentVoice& m_voice;
    bool m_forAgent;
    std::optional<QString> m_speakerName;
    QString m_lastCaption;
    QString m_lastCaptionKind;
    bool m_followCaptions = true;
    QScrollArea* m_scroll = nullptr;
    ZeltoVoiceOrb* m_orb = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_notice = nullptr;
    QWidget* m_questionCard = nullptr;
    QLabel* m_questionText = nullptr;
    QWidget* m_answerCard = nullptr;
    QLabel* m_answerTitle = nullptr;
    QLabel* m_answerText = nullptr;
    QLabel* m_innerDisclosure = nullptr;
    KivoIconButton* m_latest = nullptr;
    KivoIconButton* m_latestInRow = nullptr;
    VoiceControl* m_mute = nullptr;
    VoiceControl* m_end = nullptr;
    QLabel* m_disclosure = nullptr;
    platform::Subscription m_subscription;
};

// The compact status row: while live, the status, the disclosure, mute and end and the last words
// heard; otherwise the notice (or "Voice ended") alone.
class ZeltoAgentVoiceBar final : public QWidget {
    Q_OBJECT
public:
    ZeltoAgentVoiceBar(ZeltoAgentVoice& voice, bool forAgent, QWidget* parent = nullptr);

private:
    void refresh();

    ZeltoAgentVoice& m_voice;
    bool m_forAgent;
    KivoIconButton* m_icon = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_subtitle = nullptr;
    KivoIconButton* m_mute = nullptr;
    KivoIconButton* m_end = nullptr;
    ClampedText* m_heard = nullptr;
    platform::Subscription m_subscription;
};

// The voice workspace's layer as it comes and goes: drawn at an opacity and a scale about its centre.
class VoiceLayerEffect final : public QGraphicsEffect {
public:
    explicit VoiceLayerEffect(QObject* parent = nullptr) : QGraphicsEffect(parent) {}
    void set(double opacity, double scale);
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }

protected:
    void draw(QPainter* painter) override;

private:
    double m_opacity = 1.0;
    double m_scale = 1.0;
};

// Covers `content` with the voice workspace while the session is live: the content fades out (320 ms,
// ease-out, none under reduced motion) and is then hidden from pointers, focus and assistive
// technology; the workspace, on the page background, fades in while it grows from 0.96 to full size,
// and leaves fading and shrinking back (ease-in) over the content fading in again.
class ZeltoVoiceStage final : public QWidget {
    Q_OBJECT
public:
    ZeltoVoiceStage(ZeltoAgentVoice& voice, QWidget* content, bool forAgent,
                    std::optional<QString> speakerName, QWidget* parent = nullptr);

    [[nodiscard]] bool covered() const { return m_workspace != nullptr; }
    [[nodiscard]] ZeltoVoiceWorkspace* workspace() const { return m_workspace; }

private:
    void refresh();
    void fade(QWidget* target, QGraphicsOpacityEffect* effect, double from, double to, bool hideAtEnd);
    // The workspace layer comes in (0.96 → 1.0, fading in) or leaves (and is then deleted).
    void moveLayer(QWidget* canvas, bool incoming);

    ZeltoAgentVoice& m_voice;
    QWidget* m_content;
    bool m_forAgent;
    std::optional<QString> m_speakerName;
    QPointer<QWidget> m_canvas;
    QPointer<ZeltoVoiceWorkspace> m_workspace;
    platform::Subscription m_subscription;
};
