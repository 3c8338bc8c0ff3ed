// The steps that wait for or look at the window as a whole: texts shown or gone, the route, the
// reading direction, pictures, the window's size and the contrast of its texts.
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include "main/app_driver.h"
#include "probes/contrast_probe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QRegion>
#include <QStringList>

#include <array>

namespace ui_script {
namespace {

using namespace ui_script_world;

Outcome waitStep(StepContext& context, const QString& argument) {
    context.why = QStringLiteral("no visible control shows \"%1\"").arg(argument);
    return showsText(argument) ? Outcome::done : Outcome::notYet;
}

Outcome goneStep(StepContext& context, const QString& argument) {
    context.why = QStringLiteral("a visible control still shows \"%1\"").arg(argument);
    return showsText(argument) ? Outcome::notYet : Outcome::done;
}

Outcome routeStep(StepContext& context, const QString& argument) {
    const QString current = context.app->currentRoute();
    context.why = QStringLiteral("the window shows the route \"%1\"").arg(current);
    return current == argument ? Outcome::done : Outcome::notYet;
}

Outcome directionStep(StepContext& context, const QString& argument) {
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (argument != QLatin1String("rtl") && argument != QLatin1String("ltr")) {
        context.why = QStringLiteral("write: direction rtl|ltr");
        return Outcome::failed;
    }
    context.why = QStringLiteral("the layout reads %1")
                      .arg(rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    return rightToLeft == (argument == QLatin1String("rtl")) ? Outcome::done : Outcome::notYet;
}

// The longest a picture or a contrast step waits for the window to stop changing.
constexpr qint64 kSettleMs = 3000;

// Whether the window has stopped changing (its answers drawn, its entrances and fades over): two polls
// in a row with the same picture, or kSettleMs gone whatever still moves (a loader, a clock, a caret).
// `picture` is this poll's; `previous` keeps the last one between polls of the same step.
bool settled(const StepContext& context, const QImage& picture, QImage& previous) {
    // An entrance still playing (a list's slide or its rows fading in one after the other: each names its
    // effect or motion "slide_in" while it plays) may show two like frames on a busy machine: waited for too.
    const bool entering = context.window &&
                          !context.window->window()->findChildren<QObject*>(QStringLiteral("slide_in")).isEmpty();
    if ((context.firstTry || picture != previous || entering) && context.elapsedMs < kSettleMs) {
        previous = picture;
        return false;
    }
    previous = QImage();
    return true;
}

Outcome shotStep(StepContext& context, const QString& argument) {
    if (!context.window) {
        context.why = QStringLiteral("no window to take a picture of");
        return Outcome::notYet;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    static QImage previous;
    const QPixmap picture = windowPicture(context.window->window());
    if (!settled(context, picture.toImage(), previous)) {
        context.why = QStringLiteral("the window is still changing");
        return Outcome::notYet;
    }
    const QString path = QDir(context.folder).absoluteFilePath(argument);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Quality 80: zlib's fastest level for a PNG, a third of the default's time; a road takes dozens.
    if (!picture.save(path, nullptr, 80)) {
        context.why = QStringLiteral("the picture could not be saved to %1").arg(path);
        return Outcome::failed;
    }
    return Outcome::done;
}

Outcome windowStep(StepContext& context, const QString& argument) {
    const QStringList size = argument.split(u'x');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width < 100 || height < 100 || !context.window) {
        context.why = QStringLiteral("write: window <width>x<height>");
        return Outcome::failed;
    }
    context.window->window()->resize(width, height);
    return Outcome::done;
}

// "resize <width> <height>": the same as "window <width>x<height>".
Outcome resizeStep(StepContext& context, const QString& argument) {
    const QStringList size = argument.simplified().split(u' ');
    if (size.size() != 2) {
        context.why = QStringLiteral("write: resize <width> <height>");
        return Outcome::failed;
    }
    return windowStep(context, size.join(u'x'));
}

Outcome contrastStep(StepContext& context, const QString& argument) {
    if (!context.window) {
        return Outcome::failed;
    }
    QWidget* window = context.window->window();
    // Layouts a page asked for (cards that just arrived) are done first: the picture and the probe's
    // own drawing must show the same places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Measured once the window has stopped changing.
    static QImage previous;
    const QImage shot = window->grab().toImage();
    if (!settled(context, shot, previous)) {
        context.why = QStringLiteral("the window is still changing");
        return Outcome::notYet;
    }
    QStringList found;
    const contrast_probe::ContrastReport report = contrast_probe::judgeContrast(window, shot);
    // A road reads this line: a check that judged nothing would pass by finding nothing.
    qCInfo(lcUiScript).noquote() << QStringLiteral("contrast judged %1 texts and icons").arg(report.judged);
    if (report.judged == 0) {
        context.why = QStringLiteral("the contrast check found no text or icon to judge");
        return Outcome::failed;
    }
    for (const contrast_probe::ContrastFault& fault : report.faults) {
        const QRect box = fault.box.toAlignedRect();
        found << QStringLiteral("\"%1\" %2:1 (%3 on %4, ink %5, needs %6:1) at %7,%8 %9x%10")
                     .arg(fault.text.left(60))
                     .arg(fault.ratio, 0, 'f', 2)
                     .arg(fault.foreground.name(), fault.background.name(), fault.ink.name())
                     .arg(fault.required, 0, 'f', 1)
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height());
        qCInfo(lcUiScript).noquote() << QStringLiteral("contrast: ") + found.back();
    }
    if (!found.isEmpty() && argument != QLatin1String("report")) {
        context.why = QStringLiteral("%1 texts or icons below their contrast ratio").arg(found.size());
        return Outcome::failed;
    }
    return Outcome::done;
}

Outcome wholeStep(StepContext& context, const QString& argument) {
    // Shown whole: nothing of the control is cut by the window's edge, a scroll area or a sibling.
    QWidget* control = namedControl(argument);
    for (QWidget* widget : visibleWidgets(true)) {
        if (control == nullptr && qobject_cast<const QLabel*>(widget) != nullptr &&
            (widget->accessibleName() == argument ||
             static_cast<const QLabel*>(widget)->text() == argument)) {
            control = widget;
        }
    }
    if (control == nullptr) {
        context.why = QStringLiteral("no visible control is named \"%1\"").arg(argument);
        return Outcome::notYet;
    }
    const QRect inWindow(control->mapTo(control->window(), QPoint()), control->size());
    const bool whole =
        control->visibleRegion() == QRegion(control->rect()) && control->window()->rect().contains(inWindow);
    context.why = QStringLiteral("\"%1\" is cut: %2 of its %3 px rows are shown")
                      .arg(argument)
                      .arg(control->visibleRegion().boundingRect().height())
                      .arg(control->height());
    return whole ? Outcome::done : Outcome::notYet;
}

// "focused <name>": the keyboard focus is in the control of that name, and the control is shown whole.
Outcome focusedStep(StepContext& context, const QString& argument) {
    QWidget* control = namedControl(argument);
    // The window's focus widget: it has the keyboard focus whenever the window is active (a virtual
    // X server without a window manager may never make it so).
    const QWidget* focus =
        context.window ? context.window->window()->focusWidget() : QApplication::focusWidget();
    if (control == nullptr || focus == nullptr || (focus != control && !control->isAncestorOf(focus))) {
        context.why = QStringLiteral("the keyboard focus is not in \"%1\" (it is in \"%2\")")
                          .arg(argument, focus != nullptr ? focus->accessibleName() + QLatin1Char('/') +
                                                                focus->objectName()
                                                          : QStringLiteral("nothing"));
        return Outcome::notYet;
    }
    return wholeStep(context, argument);
}

constexpr std::array kWindowVerbs{
    Verb{"wait", waitStep},           Verb{"gone", goneStep},         Verb{"route", routeStep},
    Verb{"direction", directionStep}, Verb{"shot", shotStep},         Verb{"window", windowStep},
    Verb{"resize", resizeStep},       Verb{"contrast", contrastStep}, Verb{"whole", wholeStep},
    Verb{"focused", focusedStep},
};

}  // namespace

std::span<const Verb> windowVerbs() {
    return kWindowVerbs;
}

}  // namespace ui_script
