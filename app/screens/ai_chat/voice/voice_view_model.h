// What the voice screens show, worked out without a window: the workspace's texts of the moment and its
// layout bands, the voice bar's texts, and the orb's drawing values for a moment of its pulse.
#pragma once

#include "services/voice/zelto_agent_voice.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace voice_view {

// The English text in the user's language (the UI copy).
using Copy = std::function<QString(const QString& english)>;

struct WorkspaceTexts {
    QString status;
    QString hint;
    QString disclosure;
    // The newest caption: the answer while there is one, else what the user said.
    QString caption;
    QString captionKind;  // "reply", "question"
};

struct VoiceSnapshot {
    AgentVoicePhase phase = AgentVoicePhase::idle;
    bool muted = false;
    QString heardText;
    QString answerText;
    QString progressText;
    bool progressReadback = false;
    std::optional<QString> notice;

    [[nodiscard]] static VoiceSnapshot of(const ZeltoAgentVoice& voice);
};

// `speakerName`: the agent's name (agent experience only); `arabic`: the locale's language is Arabic.
[[nodiscard]] WorkspaceTexts workspaceTexts(const VoiceSnapshot& voice, bool forAgent,
                                            const std::optional<QString>& speakerName, bool arabic,
                                            const Copy& copy);
[[nodiscard]] QString disclosure(bool forAgent, const Copy& copy);

struct WorkspaceBands {
    bool compact = false;
    bool dense = false;
    double orbSize = 224;
};
// From the height and width the workspace has, whether a caption shows, and the text scale (1 = none).
[[nodiscard]] WorkspaceBands workspaceBands(int width, int height, bool hasCaption, double textScale = 1.0);

// The compact bar's status text: the notice first, then muted, then by phase.
[[nodiscard]] QString barStatus(const VoiceSnapshot& voice, const Copy& copy);

// ---- The orb ----

inline const QColor kAccent{255, 90, 31};

// Whether the pulse runs: motion allowed, and not muted outside speaking.
[[nodiscard]] bool orbPulses(bool reduceMotion, AgentVoicePhase phase, bool muted);

struct OrbRing {
    double radius = 0;
    double stroke = 0;
    double opacity = 0;
};
struct OrbBar {
    double x = 0;     // from the centre
    double half = 0;  // half its length
    double level = 0;
};
// Every value the orb is drawn with at pulse value t (0..1), for a given size.
struct OrbPaint {
    bool mutedLook = false;
    QColor base;
    QColor light;
    double haloRadius = 0;
    double haloOpacity = 0;
    std::array<OrbRing, 3> rings{};
    double sweepRadius = 0;
    double sweepStartRadians = 0;
    double sweepSpanRadians = 0;
    double coreRadius = 0;
    std::array<OrbBar, 7> bars{};
    double barStroke = 0;
};
[[nodiscard]] OrbPaint orbPaint(double size, double t, AgentVoicePhase phase, bool muted, bool dark);

}  // namespace voice_view
