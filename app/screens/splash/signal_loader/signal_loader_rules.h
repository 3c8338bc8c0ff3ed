// The signal loader's rules: its status line by stage, its layout and its motion.
#pragma once

#include "services/startup/zelto_signal_controller.h"

#include <QString>

#include <optional>

enum class ZeltoSignalTheme { dark, light };
enum class ZeltoSignalLanguage { arabic, english };

namespace signal_loader {

// The status line: the failure message or the fixed failure text; a message; else the stage's text.
[[nodiscard]] QString statusText(ZeltoSignalStage stage, const std::optional<QString>& message, bool failed,
                                 bool arabic);

struct Layout {
    bool compact = false;
    double networkWidth = 0;
    double gapAfterNetwork = 0;
    double statusSize = 0;
    double gapAfterStatus = 0;
    double meterWidth = 0;
};
// From the safe area's width and height.
[[nodiscard]] Layout layout(double width, double height, bool failed);

// The network ticks only while not failed, motion allowed, the app resumed and tickers enabled.
[[nodiscard]] bool tickerRuns(bool failed, bool reduceMotion, bool resumed, bool tickerEnabled);
// Animation phase the painters use: 0.25 under reduced motion, else the ticker's value.
[[nodiscard]] double phase(double tickerValue, bool reduceMotion);
// The meter indicator's place along the track (0 left end … 1 right end). It sets off from the start
// edge of the reading direction: from the left in English, from the right in Arabic.
[[nodiscard]] double meterPosition(double t, bool reduceMotion, bool rightToLeft = false);
// Offset of the first dash along the main route.
[[nodiscard]] double dashPhase(double t, bool reduceMotion);

}  // namespace signal_loader
