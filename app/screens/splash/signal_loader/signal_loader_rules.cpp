// The signal loader's rules: its status line by stage, its layout and its motion.
#include "screens/splash/signal_loader/signal_loader_rules.h"

#include "locale/ui_copy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace signal_loader {

// These pure functions turn the loader's state, size and ticker value into the text, measures and
// positions to draw; they share no state, so each can be called alone and in any order. Given text
// wins over the stage's text, failed or not, but one of blanks alone counts as none.
QString statusText(ZeltoSignalStage stage, const std::optional<QString>& message, bool failed, bool arabic) {
    const bool hasMessage = message && !message->trimmed().isEmpty();
    const auto copy = [arabic](const QString& english) {
        return ui_copy::zeltoUiCopy(arabic ? QStringLiteral("ar") : QStringLiteral("en"), english);
    };
    if (failed) {
        return hasMessage ? *message : copy(QStringLiteral("Could not finish loading"));
    }
    if (hasMessage) {
        return *message;
    }
    switch (stage) {
    case ZeltoSignalStage::connecting:
        return copy(QStringLiteral("Connecting to ZELTO…"));
    case ZeltoSignalStage::workspace:
        return copy(QStringLiteral("Preparing your workspace…"));
    case ZeltoSignalStage::tools:
        return copy(QStringLiteral("Bringing your tools together…"));
    case ZeltoSignalStage::finalizing:
        return copy(QStringLiteral("Almost ready…"));
    case ZeltoSignalStage::slow:
        break;
    }
    return copy(QStringLiteral("This is taking longer than expected…"));
}

Layout layout(double width, double height, bool failed) {
    Layout l;
    l.compact = height < 530.0;
    const double reserved = failed ? 157.0 : 112.0;
    l.networkWidth = std::min({width >= 600.0 ? 620.0 : 470.0, std::max(width - 12.0, 70.0),
                               std::max(height - reserved, 125.0) * 540.0 / 386.0});
    l.gapAfterNetwork = l.compact ? 8.0 : 22.0;
    l.statusSize = l.compact ? 12.0 : 13.5;
    l.gapAfterStatus = l.compact ? 12.0 : 18.0;
    l.meterWidth = std::clamp(width - 40.0, 0.0, 220.0);
    return l;
}

bool tickerRuns(bool failed, bool reduceMotion, bool resumed, bool tickerEnabled) {
    return !failed && !reduceMotion && resumed && tickerEnabled;
}

double phase(double tickerValue, bool reduceMotion) {
    return reduceMotion ? 0.25 : tickerValue;
}

// The cosine eases there and back: t = 0 gives 0, 0.25 gives 0.5, 0.5 gives 1 and 1 gives 0 again,
// so a repeat does not jump.
double meterPosition(double t, bool reduceMotion, bool rightToLeft) {
    const double fromStart = reduceMotion ? 0.5 : (1.0 - std::cos(2.0 * std::numbers::pi * t)) / 2.0;
    return rightToLeft ? 1.0 - fromStart : fromStart;
}

// One run of t covers 270, six whole periods of 45, so t = 1 lands on the offset of t = 0.
double dashPhase(double t, bool reduceMotion) {
    return std::fmod(reduceMotion ? 0.0 : 270.0 * t, 45.0);
}

}  // namespace signal_loader
