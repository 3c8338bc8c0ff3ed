// The fit check of the roads: after each contrast measure, every text on the window must fit its box
// or end in an ellipsis (the UI script's "fit" step).
#pragma once

#include <QString>
#include <QStringList>

namespace e2e {

// `steps` with a "fit" step after every "contrast" step (a "contrast report" gets a "fit report").
[[nodiscard]] QStringList withFitChecks(const QStringList& steps);
// Whether a log line tells of a text that does not fit.
[[nodiscard]] bool isFitFault(const QString& line);

}  // namespace e2e
