// The step that checks that every text on the window fits its box or ends in an ellipsis.
#include "ui_script/ui_script_verbs.h"

#include "probes/text_fit_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>

#include <array>

namespace ui_script {
namespace {

// The faults must read the same for this long before they count: the page's entrances, fades and
// arriving answers are over by then.
constexpr qint64 kFitSteadyMs = 400;
// The longest the step waits for them to stay the same.
constexpr qint64 kFitSettleMs = 3000;

QStringList faultLines(QWidget* window) {
    QStringList found;
    for (const text_fit_probe::FitFault& fault : text_fit_probe::fitFaults(window)) {
        const QRect box = fault.box.toAlignedRect();
        const QRect room = fault.room.toAlignedRect();
        found << QStringLiteral("\"%1\" %2 in %3 at %4,%5 %6x%7, room %8,%9 %10x%11")
                     .arg(fault.text.left(60),
                          fault.broken ? QStringLiteral("broken needlessly") : QStringLiteral("cut"),
                          fault.owner)
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height())
                     .arg(room.x())
                     .arg(room.y())
                     .arg(room.width())
                     .arg(room.height());
    }
    return found;
}

// "fit" (or "fit report", which logs the faults and goes on).
Outcome fitStep(StepContext& context, const QString& argument) {
    if (!context.window) {
        return Outcome::failed;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    static QStringList previous;
    static QElapsedTimer steady;
    const QStringList found = faultLines(context.window->window());
    if (context.firstTry || found != previous) {
        previous = found;
        steady.start();
    }
    if (steady.elapsed() < kFitSteadyMs && context.elapsedMs < kFitSettleMs) {
        context.why = QStringLiteral("the window is still changing");
        return Outcome::notYet;
    }
    for (const QString& line : found) {
        qCInfo(lcUiScript).noquote() << QStringLiteral("fit: ") + line;
    }
    if (!found.isEmpty() && argument != QLatin1String("report")) {
        context.why = QStringLiteral("%1 texts cut by their box or broken needlessly").arg(found.size());
        return Outcome::failed;
    }
    return Outcome::done;
}

constexpr std::array kFitVerbs{Verb{"fit", fitStep}};

}  // namespace

std::span<const Verb> fitVerbs() {
    return kFitVerbs;
}

}  // namespace ui_script
