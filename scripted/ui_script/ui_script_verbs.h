// The steps of a UI script, grouped by what they act on: each group is a table of verbs the runner
// looks a step's verb up in. A new group is a file with its own table, listed in ui_script.cpp.
#pragma once

#include <QByteArrayView>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <span>

namespace app_driver {
class AppReach;
}

Q_DECLARE_LOGGING_CATEGORY(lcUiScript)

namespace ui_script {

enum class Outcome { done, notYet, failed };

// What a step may use and report: the script's window and folder, and why it is not done (yet).
struct StepContext {
    QPointer<QWidget> window;
    QString folder;
    QString why;
    bool firstTry = false;  // the step's first turn
    qint64 elapsedMs = 0;   // since the step's first turn
    // What the application offers beyond its widgets (its route, its lists' rows, its lifecycle).
    app_driver::AppReach* app = nullptr;
};

struct Verb {
    const char* name;
    Outcome (*run)(StepContext& context, const QString& argument);
};

// click, type, key, focus, keys, drag, wheel, scroll, reveal, names
[[nodiscard]] std::span<const Verb> controlVerbs();
// wait, gone, route, direction, shot, window, contrast, whole, focused
[[nodiscard]] std::span<const Verb> windowVerbs();
// drop, open (the cards of a board)
[[nodiscard]] std::span<const Verb> listVerbs();
// resume
[[nodiscard]] std::span<const Verb> appVerbs();
// tap (a notification the push service delivered)
[[nodiscard]] std::span<const Verb> pushVerbs();
// fit (every text fits its box or ends in an ellipsis)
[[nodiscard]] std::span<const Verb> fitVerbs();
// row (a virtual list's row, scrolled into view and tapped), first (which row a list shows first)
[[nodiscard]] std::span<const Verb> rowVerbs();
// The verb of that name in any group, or null.
[[nodiscard]] const Verb* verbNamed(QByteArrayView name);

}  // namespace ui_script
