// The voice screens' texts, bands and orb values.
#include "screens/ai_chat/voice/voice_view_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voice_view {

// Turns a snapshot of the voice session into display texts, and size, phase and time into layout
// and orb numbers. The functions keep no state: each result follows from the arguments, with texts
// looked up through the caller's `copy`. The workspace and the bar rank mute, notice and phase
// differently, so a change to one does not carry over to the other.
VoiceSnapshot VoiceSnapshot::of(const ZeltoAgentVoice& voice) {
    return {voice.phase(),      voice.muted(),        voice.heardText(),
            voice.answerText(), voice.progressText(), voice.progressReadback(),
            voice.notice()};
}

QString disclosure(bool forAgent, const Copy& copy) {
    return copy(forAgent ? QStringLiteral("AI voice • Changes need approval on screen")
                         : QStringLiteral("AI voice • Review important details"));
}

WorkspaceTexts workspaceTexts(const VoiceSnapshot& voice, bool forAgent,
                              const std::optional<QString>& speakerName, bool arabic, const Copy& copy) {
    WorkspaceTexts texts;
    const bool speaking = voice.phase == AgentVoicePhase::speaking;
    // Mute does not hide that an answer is being spoken: the status stays on the speaker, while
    // the hint below turns to unmuting in every phase.
    if (voice.muted && !speaking) {
        texts.status = copy(QStringLiteral("Microphone muted"));
    } else if (speaking && speakerName && !speakerName->isEmpty()) {
        texts.status = *speakerName + (arabic ? QStringLiteral(" يتحدث") : QStringLiteral(" is speaking"));
    } else {
        switch (voice.phase) {
            case AgentVoicePhase::connecting:
                texts.status = copy(QStringLiteral("Connecting voice…"));
                break;
            case AgentVoicePhase::thinking:
                texts.status = copy(QStringLiteral("Thinking it through…"));
                break;
            case AgentVoicePhase::speaking:
                texts.status = copy(QStringLiteral("Zelto is speaking"));
                break;
            default:
                texts.status = copy(QStringLiteral("I’m listening"));
                break;
        }
    }
    if (voice.muted) {
        texts.hint = copy(QStringLiteral("Unmute whenever you’re ready."));
    } else if (voice.phase == AgentVoicePhase::connecting) {
        texts.hint = copy(QStringLiteral("Your conversation is about to begin."));
    } else if (voice.phase == AgentVoicePhase::thinking) {
        texts.hint = voice.progressText.isEmpty() ? copy(QStringLiteral("Finding the details that matter."))
                                                  : voice.progressText;
    } else if (!speaking) {
        texts.hint = copy(QStringLiteral("Take your time. Just speak naturally."));
    } else if (voice.progressReadback) {
        // During a readback the progress text is shown as it is, even when empty, unlike the
        // thinking hint, which has a fallback.
        texts.hint = voice.progressText;
    } else {
        texts.hint = copy(QStringLiteral("You can speak to interrupt."));
    }
    texts.disclosure = disclosure(forAgent, copy);
    if (!voice.answerText.isEmpty()) {
        texts.caption = voice.answerText;
        texts.captionKind = QStringLiteral("reply");
    } else {
        texts.caption = voice.heardText;
        texts.captionKind = QStringLiteral("question");
    }
    return texts;
}

WorkspaceBands workspaceBands(int width, int height, bool hasCaption, double textScale) {
    WorkspaceBands bands;
    bands.compact = height < 470;
    // The text test trips at a scale above 1.5, as 14 × 1.5 = 21. A compact height is always dense
    // too.
    bands.dense = height < 560 || 14.0 * textScale > 21.0;
    double size = 224;
    // A caption outranks the height, so the orb shrinks to 104 even on a tall view.
    if (hasCaption) {
        size = 104;
    } else if (bands.compact) {
        size = 168;
    } else if (height > 680) {
        size = 272;
    }
    // Leaves 48 of the width free, but the lower bound wins on very narrow views: without a
    // caption at height 700, width 300 gives 252, and width 120 gives 72, raised to 100.
    size = std::min(size, static_cast<double>(width) - 48.0);
    bands.orbSize = std::clamp(size, 100.0, 280.0);
    return bands;
}

QString barStatus(const VoiceSnapshot& voice, const Copy& copy) {
    // A notice outranks everything, then mute, here even while an answer is spoken.
    if (voice.notice) {
        return copy(*voice.notice);
    }
    if (voice.muted) {
        return copy(QStringLiteral("Microphone muted"));
    }
    switch (voice.phase) {
        case AgentVoicePhase::connecting:
            return copy(QStringLiteral("Connecting voice…"));
        case AgentVoicePhase::listening:
            return copy(QStringLiteral("Listening…"));
        case AgentVoicePhase::thinking:
            return copy(QStringLiteral("Working on your question…"));
        case AgentVoicePhase::speaking:
            return copy(QStringLiteral("Zelto is speaking…"));
        // Phases not listed above read as ended here, whereas workspaceTexts shows its listening
        // text for them.
        default:
            return copy(QStringLiteral("Voice ended"));
    }
}

bool orbPulses(bool reduceMotion, AgentVoicePhase phase, bool muted) {
    // Uses the same mute condition as mutedLook in orbPaint, so an orb with the muted look does
    // not pulse.
    return !reduceMotion && !(muted && phase != AgentVoicePhase::speaking);
}

OrbPaint orbPaint(double s, double t, AgentVoicePhase phase, bool muted, bool dark) {
    constexpr double pi = std::numbers::pi;
    OrbPaint paint;
    const bool speaking = phase == AgentVoicePhase::speaking;
    paint.mutedLook = muted && !speaking;
    paint.base = paint.mutedLook ? QColor(0x85, 0x86, 0x95) : kAccent;
    paint.light = paint.mutedLook ? QColor(0xBB, 0xC0, 0xCF) : QColor(0xFF, 0xD2, 0xA0);
    // One unit of `t` is a full turn. The angle is used only in whole multiples (1 or 3), so t = 1
    // draws the same as t = 0 and the loop has no jump.
    const double a = 2 * pi * t;
    const double w = std::sin(a);
    const double b = 0.32 * s;
    paint.haloRadius = 0.49 * s;
    paint.haloOpacity = dark ? 0.32 : 0.2;
    for (int i = 0; i < 3; ++i) {
        // The pulse term runs from 0 to 2, or to 5 while speaking, and does not scale with `s`. At
        // s = 200 the outer ring is 92.2 at rest and up to 97.2 while speaking, just inside the
        // halo's 98.
        paint.rings[i].radius = (0.055 + 0.043 * i) * s + b + (0.5 * w + 0.5) * (speaking ? 5.0 : 2.0);
        paint.rings[i].stroke = i == 0 ? 1.2 : 0.7;
        paint.rings[i].opacity = (paint.mutedLook ? 0.16 : 0.27) - 0.055 * i;
    }
    paint.sweepRadius = b + 0.06 * s;
    paint.sweepStartRadians = a - pi / 2;
    paint.sweepSpanRadians = 0.7 * pi;
    paint.coreRadius = b;
    paint.barStroke = 0.065 * b;
    for (int i = 0; i < 7; ++i) {
        double level = 0;
        if (paint.mutedLook) {
            level = 0.15;
        } else if (phase == AgentVoicePhase::connecting || phase == AgentVoicePhase::thinking) {
            level = 0.3 + 0.12 * std::sin(i + a);
        } else {
            level = 0.35 + 0.65 * std::abs(std::sin(0.8 * i + (speaking ? 3.0 : 1.0) * a));
        }
        OrbBar& bar = paint.bars[i];
        bar.level = level;
        bar.x = 0.17 * (i - 3) * b;
        // The taper falls from 1 at the middle bar to 0.25 at the ends. The added 0.12 keeps a bar
        // visible at level 0, with a half height of 0.06 b; the tallest, in the middle while
        // speaking, reaches 0.51 b.
        bar.half = ((1 - std::abs(i - 3) / 4.0) * level * (speaking ? 0.9 : 0.64) + 0.12) * b / 2;
    }
    return paint;
}

}  // namespace voice_view
