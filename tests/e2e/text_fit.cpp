// The fit check of the roads.
#include "text_fit.h"

namespace e2e {

QStringList withFitChecks(const QStringList& steps) {
    QStringList checked;
    for (const QString& step : steps) {
        checked << step;
        if (step == QLatin1String("contrast")) {
            checked << QStringLiteral("fit");
        } else if (step == QLatin1String("contrast report")) {
            checked << QStringLiteral("fit report");
        }
    }
    return checked;
}

bool isFitFault(const QString& line) {
    return line.contains(QLatin1String("fit: "));
}

}  // namespace e2e
