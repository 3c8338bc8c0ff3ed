// Runs the steps of ZELTO_UI_SCRIPT against the live widgets: finds controls by accessible name, types
// and presses like a user, waits for texts, moves a manual clock and saves pictures of the window.
#include "main/ui_script.h"
#include "main/ui_script_rows.h"

#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "shell/app_navigator.h"
#include "ui/controls/contrast_probe.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Reads a script file into one process-wide list of steps and plays it from a repeating timer on
// the GUI thread. prepare parses the file, starts recording the log and may replace the app clock;
// start then creates the Runner, so prepare has to come first. On each tick the Runner tries the
// current step, looks its widgets up afresh, sends them synthetic events and learns whether the
// step is done, must be retried or has failed. A failure logs the texts in view and ends the
// program with its own exit code.
Q_LOGGING_CATEGORY(lcUiScript, "zelto.ui.script")

namespace ui_script {
namespace {

// The window as shown: its own picture with its open dialogs drawn where they stand.
QPixmap windowPicture(QWidget* window) {
    // A grab paints the window and its child widgets only; dialogs are windows of their own and
    // have to be drawn in below.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && top->windowType() == Qt::Dialog &&
            top->parentWidget() != nullptr && top->parentWidget()->window() == window) {
            // The difference of the two global origins is the dialog's place in the picture: a
            // window at (100, 50) and a dialog at (300, 200) give (200, 150).
            painter.drawPixmap(top->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), top->grab());
        }
    }
    return picture;
}

// The file choices a script answers ahead ("pick"); with none queued the host's picker asks the user.
class ScriptedFilePicker final : public platform::FilePicker {
public:
    // The fallback is the picker that was registered before and may be null; picks then come back
    // empty and the save and folder choices come back as nullopt.
    explicit ScriptedFilePicker(std::shared_ptr<platform::FilePicker> fallback) : m_fallback(std::move(fallback)) {}

    // One entry answers one whole request, and entries are used in the order they were queued.
    void queue(QStringList paths) { m_answers.push_back(std::move(paths)); }

    // A queued answer is returned as it stands, without applying the options. Files and images
    // draw from the same queue, so the order of the "pick" steps has to match the order of the
    // requests.
    QCoro::Task<QStringList> pickFiles(platform::FilePickOptions options) override {
        if (!m_answers.empty()) {
            co_return next();
        }
        co_return m_fallback ? co_await m_fallback->pickFiles(std::move(options)) : QStringList();
    }
    QCoro::Task<QStringList> pickImages(bool allowMultiple) override {
        if (!m_answers.empty()) {
            co_return next();
        }
        co_return m_fallback ? co_await m_fallback->pickImages(allowMultiple) : QStringList();
    }
    // Save and folder requests never use the queue; they go straight to the fallback.
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                 QStringList nameFilters) override {
        if (!m_fallback) {
            co_return std::nullopt;
        }
        co_return co_await m_fallback->saveFile(std::move(title), std::move(suggestedName), std::move(nameFilters));
    }
    QCoro::Task<std::optional<QString>> pickDirectory(QString title, QString startDir) override {
        if (!m_fallback) {
            co_return std::nullopt;
        }
        co_return co_await m_fallback->pickDirectory(std::move(title), std::move(startDir));
    }

private:
    // Needs a non-empty queue, which both callers check first.
    QStringList next() {
        QStringList paths = std::move(m_answers.front());
        m_answers.pop_front();
        return paths;
    }

    std::shared_ptr<platform::FilePicker> m_fallback;
    std::deque<QStringList> m_answers;
};

// The script's picker, put in the registry in front of the host's on the first "pick".
ScriptedFilePicker& scriptedFilePicker() {
    platform::Registry& registry = platform_services::registry();
    // Weak, so the registry alone decides how long the picker lives.
    static std::weak_ptr<ScriptedFilePicker> installed;
    std::shared_ptr<ScriptedFilePicker> picker = installed.lock();
    // If another picker has been registered since, a new scripted one is put in front of that one.
    if (!picker || registry.get<platform::FilePicker>() != picker.get()) {
        // The current picker is fetched here, before set replaces it in the registry; the other
        // way round the fallback would be the scripted picker itself.
        picker = std::make_shared<ScriptedFilePicker>(registry.share<platform::FilePicker>());
        registry.set<platform::FilePicker>(picker);
        installed = picker;
    }
    return *picker;
}


// At most one step finishes per poll, so a script of 100 steps takes at least about 5 seconds.
constexpr int kPollMs = 50;
// Tells a failed script from the 0 that "quit" exits with.
constexpr int kFailureExitCode = 3;

// The app clock while a script asks for a manual one: it stands at the time the script began and moves
// only when the script moves it; a timer fires when the clock passes it.
class ScriptClock final : public Clock {
public:
    // State shared between a timer's handle and the clock. The clock refers to it weakly, so a
    // timer that nobody else holds any more is dropped without firing.
    struct Pending final : TimerHandle::Control {
        std::chrono::milliseconds due{0};
        std::function<void()> callback;
        bool pending = true;
        void cancel() override {
            pending = false;
            // Releases whatever the callback captured at once, not only when the handle goes.
            callback = nullptr;
        }
        [[nodiscard]] bool isPending() const override { return pending; }
    };

    // Wall time and monotonic time come from the same offset, so they always move together.
    [[nodiscard]] QDateTime now() const override { return m_start.addMSecs(m_offset.count()); }
    [[nodiscard]] std::chrono::milliseconds monotonic() const override { return m_offset; }
    [[nodiscard]] TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override {
        auto timer = std::make_shared<Pending>();
        // A negative delay counts as zero, so a timer is never due before the present.
        timer->due = m_offset + std::max(delay, std::chrono::milliseconds{0});
        timer->callback = std::move(callback);
        m_timers.push_back(timer);
        // A timer due at once must not wait for the next "clock" step, so it goes through the real
        // event loop. It is not called directly, because the caller does not have its handle yet.
        if (timer->due <= m_offset) {
            post(timer);
        }
        return TimerHandle(timer);
    }

    // Walks the clock to each due timer in turn and fires it there, so a timer that schedules the next
    // one (a countdown's tick) counts from its own time, as it would in real time.
    void advance(std::chrono::milliseconds by) {
        // Fixed before any callback runs. With a one-second tick that rearms itself, advancing by
        // 3000 ms fires at 1000, 2000 and 3000 and ends at 3000.
        const auto target = m_offset + by;
        while (true) {
            // Swept again on each round, since the callback just fired may have cancelled, dropped
            // or added timers.
            std::erase_if(m_timers, [](const std::weak_ptr<Pending>& timer) {
                const auto held = timer.lock();
                return !held || !held->pending;
            });
            std::shared_ptr<Pending> next;
            for (const auto& timer : m_timers) {
                const auto held = timer.lock();
                // The strict comparison keeps the timer added first when two are due at the same
                // moment.
                if (held && held->due <= target && (!next || held->due < next->due)) {
                    next = held;
                }
            }
            if (!next) {
                break;
            }
            // The clock moves before the callback runs, so a timer set inside it counts from this
            // due time. The maximum keeps an overdue timer from turning the clock back.
            m_offset = std::max(m_offset, next->due);
            fire(next);
        }
        // The rest of the way after the last due timer, or the whole way when none was due.
        m_offset = target;
    }

private:
    static void post(const std::shared_ptr<Pending>& timer) {
        // Held weakly: a timer released before the event loop gets to it arrives in fire as null
        // and is ignored.
        const std::weak_ptr<Pending> weak = timer;
        QTimer::singleShot(0, qApp, [weak] { fire(weak.lock()); });
    }

    static void fire(const std::shared_ptr<Pending>& timer) {
        if (!timer || !timer->pending) {
            return;
        }
        // Cleared before the call, so a timer that was posted and is also reached by advance runs
        // only once.
        timer->pending = false;
        // Moved out first, so the callback can cancel or drop its own timer while it is running.
        auto callback = std::move(timer->callback);
        if (callback) {
            callback();
        }
    }

    // Taken once, in UTC; real time passing afterwards does not change what now() answers.
    QDateTime m_start = QDateTime::currentDateTimeUtc();
    std::chrono::milliseconds m_offset{0};
    std::vector<std::weak_ptr<Pending>> m_timers;
};

struct Step {
    // The line in the script file, counted from 1, for the log messages.
    int line = 0;
    QString verb;
    QString argument;
};

// The state shared by prepare, the Runner and the message handler. The steps are filled in by
// prepare and stay unchanged while the Runner walks them.
struct Script {
    QString folder;
    // The lines the program has logged so far (those its logging rules let through); any thread logs.
    QMutex loggedLock;
    // Read and written only under loggedLock; it grows for the whole run, and "logged" searches
    // all of it.
    QStringList logged;
    QtMessageHandler previousHandler = nullptr;
    std::vector<Step> steps;
    // Owned here, while setAppClock is given only the raw pointer, so it must not be reset while
    // the app clock may still be used. Null unless the script asks for a manual clock.
    std::unique_ptr<ScriptClock> clock;
    bool started = false;
};

Script& script() {
    static Script state;
    return state;
}

// What a widget shows a reader: its own text, its placeholder and its accessible name.
QStringList shownTexts(const QWidget* widget) {
    QStringList texts;
    // A list's rows are no widgets: the names of those in view are what it shows.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        for (const QModelIndex& index : ui_script_rows::rowsInView(view)) {
            texts << ui_script_rows::rowName(index);
        }
    }
    // The first matching kind wins; a widget of no listed kind shows only its accessible name.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        texts << button->text();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        texts << line->text() << line->placeholderText();
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        texts << edit->toPlainText();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        texts << plain->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        texts << combo->currentText();
    }
    texts << widget->accessibleName();
    return texts;
}

// Shown widgets of every open window; with `scrolledAway`, also those a scroll area holds out of view.
std::vector<QWidget*> visibleWidgets(bool scrolledAway = false) {
    std::vector<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) {
            continue;
        }
        // The window itself counts too, so its own accessible name can be found and waited for.
        found.push_back(top);
        for (QWidget* child : top->findChildren<QWidget*>()) {
            // An empty visible region means that the widget is clipped away or covered, although
            // it is not hidden.
            if (child->isVisibleTo(top) && (scrolledAway || !child->visibleRegion().isEmpty())) {
                found.push_back(child);
            }
        }
    }
    return found;
}

// Scrolls every scroll area around `control` so that it comes into view.
void scrollIntoView(QWidget* control) {
    // Goes from the innermost scroll area outwards, so nested ones are all moved. Only QScrollArea
    // is handled; item views are passed over.
    for (QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            area->ensureWidgetVisible(control);
        }
    }
}

bool showsText(const QString& text) {
    for (QWidget* widget : visibleWidgets()) {
        for (const QString& shown : shownTexts(widget)) {
            // A case-sensitive part of the text is enough: "Sign" is found in "Sign in" but not in
            // "Assign".
            if (shown.contains(text)) {
                return true;
            }
        }
    }
    return false;
}

template <typename Field>
Field* fieldIn(QWidget* widget) {
    // The widget itself comes before anything inside it; null when neither is such a field.
    if (auto* field = qobject_cast<Field*>(widget)) {
        return field;
    }
    return widget->findChild<Field*>();
}

QWidget* textFieldIn(QWidget* widget) {
    if (QWidget* line = fieldIn<QLineEdit>(widget)) {
        return line;
    }
    if (QWidget* edit = fieldIn<QTextEdit>(widget)) {
        return edit;
    }
    return fieldIn<QPlainTextEdit>(widget);
}

// The first visible, enabled control named `name` (by accessible name, else by a button's text) that
// `accepts` takes (any, when empty).
QWidget* namedControlWhere(const QString& name, const std::function<bool(QWidget*)>& accepts) {
    // The first button that matches only by its text, kept while the search goes on, because an
    // accessible name further along takes precedence.
    QWidget* byText = nullptr;
    // Includes controls scrolled out of view: the steps that use them can scroll there first,
    // whereas showsText counts only what is in view.
    for (QWidget* widget : visibleWidgets(true)) {
        // A label names what it shows, but it is never the control a step presses or types into.
        if (!widget->isEnabled() || qobject_cast<const QLabel*>(widget) != nullptr) {
            continue;
        }
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const bool named = widget->accessibleName() == name;
        if (!named && (byText != nullptr || button == nullptr || button->text() != name)) {
            continue;
        }
        // Asked last, so the search through a widget's children is made only for widgets whose
        // name already matches.
        if (accepts && !accepts(widget)) {
            continue;
        }
        if (named) {
            return widget;
        }
        byText = widget;
    }
    return byText;
}

// With `needsField`, only one that is or holds a text field (a "Password" tab and a "Password" field).
QWidget* namedControl(const QString& name, bool needsField = false) {
    if (!needsField) {
        return namedControlWhere(name, {});
    }
    return namedControlWhere(name, [](QWidget* widget) { return textFieldIn(widget) != nullptr; });
}

// The outermost scroll area that is or is inside `widget` (a page's own list before the rows of
// chips it holds).
QAbstractScrollArea* scrollAreaIn(QWidget* widget) {
    return fieldIn<QAbstractScrollArea>(widget);
}

// The controls inside `container` that take focus, in reading order.
std::vector<QWidget*> focusableControlsIn(QWidget* container) {
    std::vector<QWidget*> found;
    for (QWidget* child : container->findChildren<QWidget*>()) {
        // Controls without an accessible name are left out, as the caller prints names.
        if (child->isVisibleTo(container) && child->focusPolicy() != Qt::NoFocus && !child->accessibleName().isEmpty()) {
            found.push_back(child);
        }
    }
    const bool rightToLeft = container->layoutDirection() == Qt::RightToLeft;
    // Sorted by top edge, then by the side where reading starts: in one row, controls at x 10 and
    // x 200 come in that order left to right and reversed right to left. Equal positions keep
    // their order in the widget tree.
    std::stable_sort(found.begin(), found.end(), [container, rightToLeft](QWidget* a, QWidget* b) {
        const QPoint first = a->mapTo(container, QPoint(0, 0));
        const QPoint second = b->mapTo(container, QPoint(0, 0));
        if (first.y() != second.y()) {
            return first.y() < second.y();
        }
        return rightToLeft ? first.x() > second.x() : first.x() < second.x();
    });
    return found;
}

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        // The lock ends with this block, before the previous handler is called: that one may be
        // slow or log something itself, and the mutex is not recursive.
        const QMutexLocker lock(&script().loggedLock);
        script().logged.push_back(message);
    }
    if (script().previousHandler != nullptr) {
        script().previousHandler(type, context, message);
    }
}

// Delivered directly to the target and handled before this returns, whichever widget has the
// focus.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void press(QWidget* control) {
    // A button's own click() does not depend on where the pointer would land; other widgets get a
    // press and a release at their middle.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->click();
        return;
    }
    const QPointF local = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &down);
    // The release names the left button as its cause but reports no button as still held, which is
    // how Qt describes a real one.
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &up);
}

// A left-button drag by (dx, dy) from the control's middle in ten steps, let go after the pointer has
// rested (so a map does not fling on).
void dragBy(QWidget* control, QPointF delta) {
    const QPointF start = QRectF(control->rect()).center();
    const auto send = [control](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, control->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step) {
        // Each position is measured from the start, so rounding does not add up: a drag by (100,
        // 0) moves to 10, 20 and so on up to 100.
        send(QEvent::MouseMove, start + delta * (step / 10.0), Qt::NoButton, Qt::LeftButton);
    }
    QPointer<QWidget> guard(control);
    // The step counts as done before this release, so a step that needs the drag's result should
    // wait for it. The guard covers a control that is gone by then.
    QTimer::singleShot(150, control, [guard, send, end = start + delta] {
        if (guard) {
            send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        }
    });
}

void wheelSteps(QWidget* control, double steps) {
    const QPointF at = QRectF(control->rect()).center();
    // Qt counts 120 units for one wheel notch, so 1 step sends 120 and -2 steps send -240.
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, qRound(steps * 120.0)), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

bool typeInto(QWidget* control, const QString& text) {
    QWidget* field = textFieldIn(control);
    if (field == nullptr) {
        return false;
    }
    field->setFocus(Qt::OtherFocusReason);
    // Emptied by select-all and Backspace, so the field handles the change as a user's edit and
    // not as a call to its setter.
    sendKey(field, Qt::Key_A, Qt::ControlModifier);
    sendKey(field, Qt::Key_Backspace);
    for (const QChar c : text) {
        // The character travels as the event's text, which the fields insert; no key code is
        // needed for it.
        sendKey(field, 0, Qt::NoModifier, QString(c));
    }
    return true;
}

int keyCode(const QString& name) {
    static const QHash<QString, int> keys = {
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Enter"), Qt::Key_Enter},
        {QStringLiteral("Tab"), Qt::Key_Tab},       {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},
    };
    // 0 stands for an unknown name, which the "key" step reports as a usage error. Names are
    // case-sensitive.
    return keys.value(name, 0);
}

int timeoutMs() {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("ZELTO_UI_SCRIPT_TIMEOUT_MS", &ok);
    // An unset, unreadable, zero or negative value gives the default of 20 seconds per step.
    return ok && value > 0 ? value : 20000;
}

// Walks the steps one after another; a step that is not done yet is tried again every poll until the
// time-out.
class Runner final : public QObject {
public:
    // The window is the parent, so the runner and its timer end with it.
    explicit Runner(QWidget* window) : QObject(window), m_window(window) {
        m_timer.setInterval(kPollMs);
        connect(&m_timer, &QTimer::timeout, this, &Runner::tick);
    }

    void begin() {
        m_elapsed.start();
        m_timer.start();
    }

private:
    // notYet is tried again until the time-out; failed ends the script at once, for mistakes that
    // waiting cannot mend.
    enum class Outcome { done, notYet, failed };

    void tick() {
        const auto& steps = script().steps;
        // Every path through the body returns, so one tick handles one step at most; the code
        // after the loop is reached only when no step is left.
        while (m_next < steps.size()) {
            const Step& step = steps[m_next];
            const Outcome outcome = run(step);
            if (outcome == Outcome::notYet) {
                // Counted from the end of the previous step, so each step has the full time-out to
                // itself.
                if (m_elapsed.elapsed() > timeoutMs()) {
                    fail(step, m_why.isEmpty() ? QStringLiteral("timed out") : m_why);
                }
                return;
            }
            if (outcome == Outcome::failed) {
                fail(step, m_why);
                return;
            }
            qCInfo(lcUiScript).noquote() << QStringLiteral("step %1 done: %2 %3").arg(step.line).arg(step.verb, step.argument);
            // Moves on only after run has returned, so a step that blocked inside run would hold
            // up the script; this is why presses and keys are posted.
            ++m_next;
            m_why.clear();
            m_elapsed.restart();
            m_pauseUntil = 0;
            // Events of the step (a page opening, a request answered) get their turn before the next.
            return;
        }
        // The program keeps running after the last step; only "quit" or a failure makes the script
        // end it.
        m_timer.stop();
        qCInfo(lcUiScript) << "script finished";
    }

    // Makes one attempt at a step. m_why is set before the check, so that a step which runs out of
    // time can report what it was still waiting for.
    Outcome run(const Step& step) {
        const QString& argument = step.argument;
        if (step.verb == QLatin1String("wait")) {
            m_why = QStringLiteral("no visible control shows \"%1\"").arg(argument);
            return showsText(argument) ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("route")) {
            const AppNavigator* navigator = AppNavigator::root();
            // Without a root navigator the route reads as empty and the step keeps waiting for
            // one.
            const QString current = navigator != nullptr ? navigator->currentRouteName() : QString();
            m_why = QStringLiteral("the window shows the route \"%1\"").arg(current);
            return current == argument ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("direction")) {
            const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
            if (argument != QLatin1String("rtl") && argument != QLatin1String("ltr")) {
                m_why = QStringLiteral("write: direction rtl|ltr");
                return Outcome::failed;
            }
            m_why = QStringLiteral("the layout reads %1").arg(rightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"));
            return rightToLeft == (argument == QLatin1String("rtl")) ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("gone")) {
            m_why = QStringLiteral("a visible control still shows \"%1\"").arg(argument);
            // Also done at once when the text has not appeared yet; a "wait" before it makes sure
            // that it was there.
            return showsText(argument) ? Outcome::notYet : Outcome::done;
        }
        if (step.verb == QLatin1String("click")) {
            QWidget* control = namedControl(argument);
            // Rows are tried only when no control has the name, and only in the lists now in view.
            if (control == nullptr && ui_script_rows::pressRow(argument, visibleWidgets())) {
                return Outcome::done;
            }
            if (control == nullptr) {
                m_why = QStringLiteral("no visible, enabled control is named \"%1\"").arg(argument);
                return Outcome::notYet;
            }
            // On the next turn: a press that opens a modal dialog runs its own event loop, and the
            // script goes on inside it.
            scrollIntoView(control);
            // With the control as context, the call is dropped if the control is deleted before
            // its turn.
            QTimer::singleShot(0, control, [control] { press(control); });
            return Outcome::done;
        }
        if (step.verb == QLatin1String("type")) {
            // "type <name> =" (the line's end trimmed) empties the field.
            const QString typed = argument.endsWith(QLatin1String(" =")) ? argument + u' ' : argument;
            // The first separator counts, so the text may hold another: "type Note = a = b" types
            // "a = b" into "Note".
            const qsizetype split = typed.indexOf(QLatin1String(" = "));
            if (split < 0) {
                m_why = QStringLiteral("write: type <name> = <text>");
                return Outcome::failed;
            }
            const QString name = typed.left(split);
            QWidget* control = namedControl(name, true);
            if (control == nullptr) {
                m_why = QStringLiteral("no visible, enabled text field is named \"%1\"").arg(name);
                return Outcome::notYet;
            }
            scrollIntoView(control);
            // Skips the three characters of the separator.
            if (!typeInto(control, typed.mid(split + 3))) {
                m_why = QStringLiteral("\"%1\" holds no text field").arg(name);
                return Outcome::failed;
            }
            return Outcome::done;
        }
        if (step.verb == QLatin1String("key")) {
            // Split at the last space, as the name may hold spaces: "key Full name Return" sends
            // Return to "Full name".
            const qsizetype split = argument.lastIndexOf(u' ');
            const QString name = argument.left(split);
            const int key = keyCode(argument.mid(split + 1));
            if (split < 0 || key == 0) {
                m_why = QStringLiteral("write: key <name> Return|Enter|Tab|Escape|Space|Up|Down|Left|Right");
                return Outcome::failed;
            }
            // A field first: keys go to fields more often than to a tab of the same name.
            QWidget* control = namedControl(name, true);
            if (control == nullptr) {
                control = namedControl(name);
            }
            if (control == nullptr) {
                m_why = QStringLiteral("no visible, enabled control is named \"%1\"").arg(name);
                return Outcome::notYet;
            }
            // When the named control only wraps a field, the key has to reach the field inside.
            QWidget* target = textFieldIn(control) != nullptr ? textFieldIn(control) : control;
            QTimer::singleShot(0, target, [target, key] { sendKey(target, key); });
            return Outcome::done;
        }
        if (step.verb == QLatin1String("drag") || step.verb == QLatin1String("wheel")) {
            // "drag <name> <dx> <dy>", "wheel <name> <steps>": the name may hold spaces.
            const bool drag = step.verb == QLatin1String("drag");
            QStringList words = argument.split(u' ');
            const int numbers = drag ? 2 : 1;
            // At least one word must be left for the name: "drag Map 40 -25" has three words for
            // two numbers, so the name is "Map", first is 40 and second is -25.
            bool okX = words.size() > numbers;
            bool okY = true;
            const double first = okX ? words[words.size() - numbers].toDouble(&okX) : 0.0;
            const double second = drag && okX ? words.last().toDouble(&okY) : 0.0;
            if (!okX || !okY) {
                m_why = drag ? QStringLiteral("write: drag <name> <dx> <dy>") : QStringLiteral("write: wheel <name> <steps>");
                return Outcome::failed;
            }
            const QString name = words.mid(0, words.size() - numbers).join(u' ');
            QWidget* control = namedControl(name);
            if (control == nullptr) {
                m_why = QStringLiteral("no visible, enabled control is named \"%1\"").arg(name);
                return Outcome::notYet;
            }
            QTimer::singleShot(0, control, [control, drag, first, second] {
                drag ? dragBy(control, QPointF(first, second)) : wheelSteps(control, first);
            });
            return Outcome::done;
        }
        if (step.verb == QLatin1String("clock")) {
            bool ok = false;
            // The plus sign is required; "+1.5" advances the clock by 1500 ms.
            const double seconds = argument.startsWith(u'+') ? argument.mid(1).toDouble(&ok) : 0.0;
            if (!ok || !script().clock) {
                m_why = QStringLiteral("write: clock +<seconds>, after \"clock manual\" as the first step");
                return Outcome::failed;
            }
            // Timers that fall due run inside this call, so their direct effects are in place
            // before the next step.
            script().clock->advance(std::chrono::milliseconds(qRound64(seconds * 1000.0)));
            return Outcome::done;
        }
        if (step.verb == QLatin1String("pause")) {
            if (m_pauseUntil == 0) {
                // The end is set on the first try and kept over the retries; 0 means not set yet.
                // "pause 500" first tried at 50 ms ends at 550 ms. The step's time-out still
                // applies, so a pause has to be shorter than that.
                m_pauseUntil = m_elapsed.elapsed() + argument.toLongLong();
            }
            return m_elapsed.elapsed() >= m_pauseUntil ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("shot")) {
            const QString path = QDir(script().folder).absoluteFilePath(argument);
            // Saving a picture does not create missing folders, so they are made first.
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!m_window || !windowPicture(m_window->window()).save(path)) {
                m_why = QStringLiteral("the picture could not be saved to %1").arg(path);
                return Outcome::failed;
            }
            return Outcome::done;
        }
        if (step.verb == QLatin1String("window")) {
            const QStringList size = argument.split(u'x');
            // A missing part reads as 0 and is caught by the lower limit of 100, so "window 1280"
            // is refused like a wrong number.
            const int width = size.value(0).toInt();
            const int height = size.value(1).toInt();
            if (size.size() != 2 || width < 100 || height < 100 || !m_window) {
                m_why = QStringLiteral("write: window <width>x<height>");
                return Outcome::failed;
            }
            m_window->window()->resize(width, height);
            return Outcome::done;
        }
        if (step.verb == QLatin1String("contrast")) {
            if (!m_window) {
                return Outcome::failed;
            }
            QWidget* window = m_window->window();
            QStringList found;
            for (const contrast_probe::ContrastFault& fault :
                 contrast_probe::contrastFaults(window, window->grab().toImage())) {
                found << QStringLiteral("\"%1\" %2:1 (%3 on %4, needs %5:1)")
                             .arg(fault.text.left(60))
                             .arg(fault.ratio, 0, 'f', 2)
                             .arg(fault.foreground.name(), fault.background.name())
                             .arg(fault.required, 0, 'f', 1);
                qCInfo(lcUiScript).noquote() << QStringLiteral("contrast: ") + found.back();
            }
            // Each finding has been logged by now; with "report" the step passes all the same,
            // otherwise a single one fails it.
            if (!found.isEmpty() && argument != QLatin1String("report")) {
                m_why = QStringLiteral("%1 texts or icons below their contrast ratio").arg(found.size());
                return Outcome::failed;
            }
            return Outcome::done;
        }
        if (step.verb == QLatin1String("log")) {
            qCInfo(lcUiScript).noquote() << argument;
            return Outcome::done;
        }
        if (step.verb == QLatin1String("logged")) {
            m_why = QStringLiteral("no line of the log holds \"%1\"").arg(argument);
            // Nothing may be logged while this is held: recordMessage takes the same lock on the
            // same thread and would block.
            const QMutexLocker lock(&script().loggedLock);
            const QStringList& lines = script().logged;
            // Looks through everything recorded since prepare, so an earlier line is enough,
            // including the script's own step lines when the logging rules let them through.
            const bool found = std::any_of(lines.begin(), lines.end(),
                                           [&argument](const QString& line) { return line.contains(argument); });
            return found ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("scroll")) {
            if (!argument.endsWith(QLatin1String(" end"))) {
                m_why = QStringLiteral("write: scroll <name> end");
                return Outcome::failed;
            }
            // Cuts off the four characters of " end".
            const QString name = argument.chopped(4);
            QWidget* control = namedControlWhere(name, [](QWidget* widget) { return scrollAreaIn(widget) != nullptr; });
            if (control == nullptr) {
                m_why = QStringLiteral("no visible control named \"%1\" holds a scroll area").arg(name);
                return Outcome::notYet;
            }
            QScrollBar* bar = scrollAreaIn(control)->verticalScrollBar();
            // The maximum as it is now; a list that loads more on reaching its end needs another
            // "scroll" afterwards.
            bar->setValue(bar->maximum());
            return Outcome::done;
        }
        if (step.verb == QLatin1String("names")) {
            // The page, not a button of the same name that leads to it.
            QWidget* control =
                namedControlWhere(argument, [](QWidget* widget) { return !focusableControlsIn(widget).empty(); });
            if (control == nullptr) {
                m_why = QStringLiteral("no visible control named \"%1\" holds controls").arg(argument);
                return Outcome::notYet;
            }
            // Written to the log in reading order, one line for each control.
            for (QWidget* inside : focusableControlsIn(control)) {
                qCInfo(lcUiScript).noquote() << QStringLiteral("control: ") + inside->accessibleName();
                // A list's rows are no widgets: their accessible names come from its model (the first 200).
                for (const QString& name : ui_script_rows::rowNames(qobject_cast<const QAbstractItemView*>(inside), 200)) {
                    qCInfo(lcUiScript).noquote() << QStringLiteral("control: ") + name;
                }
            }
            return Outcome::done;
        }
        if (step.verb == QLatin1String("reveal")) {
            QWidget* control = namedControl(argument);
            if (control == nullptr) {
                m_why = QStringLiteral("no visible control named \"%1\"").arg(argument);
                return Outcome::notYet;
            }
            scrollIntoView(control);
            return Outcome::done;
        }
        if (step.verb == QLatin1String("pick")) {
            QStringList paths;
            for (const QString& part : argument.split(u';', Qt::SkipEmptyParts)) {
                // Relative paths start at the script's folder; absolute ones stay as they are.
                paths << QDir(script().folder).absoluteFilePath(part.trimmed());
            }
            if (paths.isEmpty()) {
                m_why = QStringLiteral("write: pick <path>[; <path>…]");
                return Outcome::failed;
            }
            // All paths of one step answer a single request, so "pick a.png; b.png" gives both
            // files at once. The step has to come before the click that opens the picker.
            scriptedFilePicker().queue(std::move(paths));
            return Outcome::done;
        }
        if (step.verb == QLatin1String("quit")) {
            // Stops the polling so that no later step begins; the exit is posted, which lets tick
            // still log this step as done.
            m_timer.stop();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return Outcome::done;
        }
        m_why = QStringLiteral("unknown step \"%1\"").arg(step.verb);
        return Outcome::failed;
    }

    void fail(const Step& step, const QString& why) {
        m_timer.stop();
        qCCritical(lcUiScript).noquote()
            << QStringLiteral("step %1 failed: %2 %3: %4").arg(step.line).arg(step.verb, step.argument, why);
        QStringList shown;
        // Lists the same texts that "wait" searches, each one once, so the log shows what the
        // script could have found.
        for (QWidget* widget : visibleWidgets()) {
            for (const QString& text : shownTexts(widget)) {
                if (!text.trimmed().isEmpty() && !shown.contains(text)) {
                    shown << text;
                }
            }
        }
        qCCritical(lcUiScript).noquote() << "shown:" << shown.join(QStringLiteral(" | "));
        // Posted, so the current tick returns before the event loop ends.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kFailureExitCode); });
    }

    QPointer<QWidget> m_window;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    std::size_t m_next = 0;
    // In milliseconds of m_elapsed, which restarts with each step; tick therefore resets both
    // together.
    qint64 m_pauseUntil = 0;
    QString m_why;
};

}  // namespace

void prepare() {
    const QString path = qEnvironmentVariable("ZELTO_UI_SCRIPT");
    Script& state = script();
    // Does nothing without a script, and a second call leaves the steps already read as they are.
    if (path.isEmpty() || !state.steps.empty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcUiScript).noquote() << "the script cannot be read:" << path << file.errorString();
        return;
    }
    state.folder = QFileInfo(path).absolutePath();
    // Installed before the steps are read and kept for the rest of the run, so "logged" also finds
    // lines from the program's start-up.
    state.previousHandler = qInstallMessageHandler(recordMessage);
    int line = 0;
    while (!file.atEnd()) {
        // Blank lines and comments are counted too, so the numbers in the log match the file.
        ++line;
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#')) {
            continue;
        }
        const qsizetype space = text.indexOf(u' ');
        // The verb ends at the first space: "click Sign in" gives "click" and "Sign in", while
        // "quit" alone has an empty argument.
        Step step{line, space < 0 ? text : text.left(space), space < 0 ? QString() : text.mid(space + 1).trimmed()};
        // Accepted only before any other step and carried out here, so the clock is in place
        // before the script starts. Further down, the same line is stored as a step and fails for
        // want of a plus sign.
        if (state.steps.empty() && step.verb == QLatin1String("clock") && step.argument == QLatin1String("manual")) {
            state.clock = std::make_unique<ScriptClock>();
            setAppClock(state.clock.get());
            continue;
        }
        state.steps.push_back(std::move(step));
    }
    qCInfo(lcUiScript).noquote() << "script of" << state.steps.size() << "steps:" << path;
}

void start(QWidget* anyWidget) {
    Script& state = script();
    // Callable more than once: only the first call with steps and a widget starts a runner.
    if (state.steps.empty() || state.started || anyWidget == nullptr) {
        return;
    }
    state.started = true;
    // Any widget will do, since the runner takes that widget's window and is owned by it.
    auto* runner = new Runner(anyWidget->window());
    runner->begin();
}

}  // namespace ui_script
