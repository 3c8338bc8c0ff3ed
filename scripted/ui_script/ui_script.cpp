// Runs the steps of ZELTO_UI_SCRIPT against the live widgets: finds controls by accessible name, types
// and presses like a user, waits for texts, moves a manual clock and saves pictures of the window.
#include "ui_script/ui_script.h"
#include "ui_script/ui_script_verbs.h"
#include "ui_script/ui_script_world.h"

#include "main/app_driver.h"
#include "platform/clipboard.h"
#include "platform/file_picker.h"
#include "platform/platform_services.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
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
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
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
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcUiScript, "zelto.ui.script")

namespace ui_script {
namespace {

using namespace ui_script_world;

// The file choices a script answers ahead ("pick"), a place to save included; with none queued the host's
// picker asks the user.
class ScriptedFilePicker final : public platform::FilePicker {
public:
    explicit ScriptedFilePicker(std::shared_ptr<platform::FilePicker> fallback)
        : m_fallback(std::move(fallback)) {}

    void queue(QStringList paths) { m_answers.push_back(std::move(paths)); }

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
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName,
                                                 QStringList nameFilters) override {
        if (!m_answers.empty()) {
            const QStringList paths = next();
            co_return paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.constFirst());
        }
        if (!m_fallback) {
            co_return std::nullopt;
        }
        co_return co_await m_fallback->saveFile(std::move(title), std::move(suggestedName),
                                                std::move(nameFilters));
    }
    QCoro::Task<std::optional<QString>> pickDirectory(QString title, QString startDir) override {
        if (!m_fallback) {
            co_return std::nullopt;
        }
        co_return co_await m_fallback->pickDirectory(std::move(title), std::move(startDir));
    }

private:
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
    static std::weak_ptr<ScriptedFilePicker> installed;
    std::shared_ptr<ScriptedFilePicker> picker = installed.lock();
    if (!picker || registry.get<platform::FilePicker>() != picker.get()) {
        picker = std::make_shared<ScriptedFilePicker>(registry.share<platform::FilePicker>());
        registry.set<platform::FilePicker>(picker);
        installed = picker;
    }
    return *picker;
}

constexpr int kPollMs = 50;
constexpr int kFailureExitCode = 3;

// The app clock while a script asks for a manual one: it stands at the time the script began and moves
// only when the script moves it; a timer fires when the clock passes it.
class ScriptClock final : public Clock {
public:
    struct Pending final : TimerHandle::Control {
        std::chrono::milliseconds due{0};
        std::function<void()> callback;
        bool pending = true;
        void cancel() override {
            pending = false;
            callback = nullptr;
        }
        [[nodiscard]] bool isPending() const override { return pending; }
    };

    [[nodiscard]] QDateTime now() const override { return m_start.addMSecs(m_offset.count()); }
    [[nodiscard]] std::chrono::milliseconds monotonic() const override { return m_offset; }
    [[nodiscard]] TimerHandle singleShot(std::chrono::milliseconds delay,
                                         std::function<void()> callback) override {
        auto timer = std::make_shared<Pending>();
        timer->due = m_offset + std::max(delay, std::chrono::milliseconds{0});
        timer->callback = std::move(callback);
        m_timers.push_back(timer);
        if (timer->due <= m_offset) {
            post(timer);
        }
        return TimerHandle(timer);
    }

    // Walks the clock to each due timer in turn and fires it there, so a timer that schedules the next
    // one (a countdown's tick) counts from its own time, as it would in real time.
    void advance(std::chrono::milliseconds by) {
        const auto target = m_offset + by;
        while (true) {
            std::erase_if(m_timers, [](const std::weak_ptr<Pending>& timer) {
                const auto held = timer.lock();
                return !held || !held->pending;
            });
            std::shared_ptr<Pending> next;
            for (const auto& timer : m_timers) {
                const auto held = timer.lock();
                if (held && held->due <= target && (!next || held->due < next->due)) {
                    next = held;
                }
            }
            if (!next) {
                break;
            }
            m_offset = std::max(m_offset, next->due);
            fire(next);
        }
        m_offset = target;
    }

private:
    static void post(const std::shared_ptr<Pending>& timer) {
        const std::weak_ptr<Pending> weak = timer;
        QTimer::singleShot(0, qApp, [weak] { fire(weak.lock()); });
    }

    static void fire(const std::shared_ptr<Pending>& timer) {
        if (!timer || !timer->pending) {
            return;
        }
        timer->pending = false;
        auto callback = std::move(timer->callback);
        if (callback) {
            callback();
        }
    }

    QDateTime m_start = QDateTime::currentDateTimeUtc();
    std::chrono::milliseconds m_offset{0};
    std::vector<std::weak_ptr<Pending>> m_timers;
};

struct Step {
    int line = 0;
    QString verb;
    QString argument;
};

struct Script {
    QString folder;
    // The lines the program has logged so far (those its logging rules let through); any thread logs.
    QMutex loggedLock;
    QStringList logged;
    QtMessageHandler previousHandler = nullptr;
    // The back end's record the "backend" steps read (ZELTO_UI_SCRIPT_BACKEND_RECORD), if any.
    QString backendRecord;
    std::vector<Step> steps;
    std::unique_ptr<ScriptClock> clock;
    // What the steps may ask of the application, from prepare() on.
    app_driver::AppReach* app = nullptr;
    bool started = false;
};

Script& script() {
    static Script state;
    return state;
}

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        const QMutexLocker lock(&script().loggedLock);
        script().logged.push_back(message);
    }
    if (script().previousHandler != nullptr) {
        script().previousHandler(type, context, message);
    }
}

// The record's size in bytes (0 while it is missing).
qint64 backendRecordSize() {
    return script().backendRecord.isEmpty() ? 0 : QFileInfo(script().backendRecord).size();
}

// The record's whole lines from byte `from` on (a line still being written is left for the next turn).
QStringList backendRecordLines(qint64 from) {
    QFile file(script().backendRecord);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) {
        return {};
    }
    QByteArray bytes = file.readAll();
    const qsizetype end = bytes.lastIndexOf('\n');
    if (end < 0) {
        return {};
    }
    bytes.truncate(end);
    return QString::fromUtf8(bytes).split(u'\n');
}

int timeoutMs() {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("ZELTO_UI_SCRIPT_TIMEOUT_MS", &ok);
    return ok && value > 0 ? value : 20000;
}

// Walks the steps one after another; a step that is not done yet is tried again every poll until the
// time-out.
class Runner final : public QObject {
public:
    explicit Runner(QWidget* window) : QObject(window), m_window(window) {
        m_timer.setInterval(kPollMs);
        connect(&m_timer, &QTimer::timeout, this, &Runner::tick);
    }

    void begin() {
        m_scriptRecordMark = backendRecordSize();
        m_previousRecordMark = m_scriptRecordMark;
        m_elapsed.start();
        m_timer.start();
    }

private:
    void tick() {
        const auto& steps = script().steps;
        while (m_next < steps.size()) {
            const Step& step = steps[m_next];
            const Outcome outcome = run(step);
            if (outcome == Outcome::notYet) {
                if (m_elapsed.elapsed() > timeoutMs()) {
                    fail(step, m_why.isEmpty() ? QStringLiteral("timed out") : m_why);
                }
                return;
            }
            if (outcome == Outcome::failed) {
                fail(step, m_why);
                return;
            }
            qCInfo(lcUiScript).noquote()
                << QStringLiteral("step %1 done: %2 %3").arg(step.line).arg(step.verb, step.argument);
            ++m_next;
            m_why.clear();
            m_elapsed.restart();
            m_pauseUntil = 0;
            m_previousStepMark = std::exchange(m_stepMark, -1);
            m_previousRecordMark = m_recordMark;
            // Events of the step (a page opening, a request answered) get their turn before the next.
            return;
        }
        m_timer.stop();
        qCInfo(lcUiScript) << "script finished";
    }

    Outcome run(const Step& step) {
        const QString& argument = step.argument;
        const bool firstTry = m_stepMark < 0;
        if (firstTry) {
            const QMutexLocker lock(&script().loggedLock);
            m_stepMark = script().logged.size();
            m_recordMark = backendRecordSize();
        }
        const QByteArray verb = step.verb.toUtf8();
        if (const Verb* known = verbNamed(verb)) {
            StepContext context{m_window, script().folder, {}, firstTry, m_elapsed.elapsed(), script().app};
            const Outcome outcome = known->run(context, argument);
            m_why = std::move(context.why);
            return outcome;
        }
        if (step.verb == QLatin1String("clock")) {
            bool ok = false;
            const double seconds = argument.startsWith(u'+') ? argument.mid(1).toDouble(&ok) : 0.0;
            if (!ok || !script().clock) {
                m_why = QStringLiteral("write: clock +<seconds>, after \"clock manual\" as the first step");
                return Outcome::failed;
            }
            script().clock->advance(std::chrono::milliseconds(qRound64(seconds * 1000.0)));
            return Outcome::done;
        }
        if (step.verb == QLatin1String("pause")) {
            if (m_pauseUntil == 0) {
                m_pauseUntil = m_elapsed.elapsed() + argument.toLongLong();
            }
            return m_elapsed.elapsed() >= m_pauseUntil ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("log")) {
            qCInfo(lcUiScript).noquote() << argument;
            return Outcome::done;
        }
        if (step.verb == QLatin1String("logged")) {
            m_why = QStringLiteral("no line of the log holds \"%1\"").arg(argument);
            const QMutexLocker lock(&script().loggedLock);
            const QStringList& lines = script().logged;
            const bool found = std::any_of(lines.begin(), lines.end(), [&argument](const QString& line) {
                return line.contains(argument);
            });
            return found ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("next")) {
            // From where the log stood when the step before began: what that step (a click) caused.
            m_why = QStringLiteral("no line logged since the step before began holds \"%1\"").arg(argument);
            const QMutexLocker lock(&script().loggedLock);
            const QStringList& lines = script().logged;
            const auto from = lines.begin() + std::clamp<qsizetype>(m_previousStepMark, 0, lines.size());
            const bool found = std::any_of(
                from, lines.end(), [&argument](const QString& line) { return line.contains(argument); });
            return found ? Outcome::done : Outcome::notYet;
        }
        if (step.verb == QLatin1String("backend")) {
            return backendStep(argument);
        }
        if (step.verb == QLatin1String("clipboard")) {
            const auto* clipboard = platform_services::get<platform::Clipboard>();
            m_why = QStringLiteral("the clipboard does not hold \"%1\"").arg(argument);
            return clipboard != nullptr && clipboard->text().contains(argument) ? Outcome::done
                                                                                : Outcome::notYet;
        }
        if (step.verb == QLatin1String("pick")) {
            QStringList paths;
            for (const QString& part : argument.split(u';', Qt::SkipEmptyParts)) {
                paths << QDir(script().folder).absoluteFilePath(part.trimmed());
            }
            if (paths.isEmpty()) {
                m_why = QStringLiteral("write: pick <path>[; <path>…]");
                return Outcome::failed;
            }
            scriptedFilePicker().queue(std::move(paths));
            return Outcome::done;
        }
        if (step.verb == QLatin1String("quit")) {
            m_timer.stop();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return Outcome::done;
        }
        m_why = QStringLiteral("unknown step \"%1\"").arg(step.verb);
        return Outcome::failed;
    }

    // "backend [next] <text>": a line the back end's record was given since the script began holds <text>
    // (with "next", since the step before began); an answer's line once the program has taken that
    // answer in too.
    Outcome backendStep(const QString& argument) {
        if (script().backendRecord.isEmpty()) {
            m_why = QStringLiteral("ZELTO_UI_SCRIPT_BACKEND_RECORD names no back end's record");
            return Outcome::failed;
        }
        const bool sinceStepBefore = argument.startsWith(QLatin1String("next "));
        const QString text = sinceStepBefore ? argument.mid(5) : argument;
        m_why = QStringLiteral("no line of the back end's record%1 holds \"%2\"")
                    .arg(sinceStepBefore ? QStringLiteral(" since the step before began") : QString(), text);
        const QStringList lines =
            backendRecordLines(sinceStepBefore ? m_previousRecordMark : m_scriptRecordMark);
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&text](const QString& line) { return line.contains(text); });
        if (found == lines.end()) {
            return Outcome::notYet;
        }
        // "GET /api/x?y=1 -> 200": written once the answer left the back end, which is not yet once the
        // program has it.
        if (found->contains(QLatin1String(" -> ")) &&
            script().app->awaitsAnswerTo(found->section(u' ', 1, 1).toUtf8())) {
            m_why = QStringLiteral("the program has not taken in the answer of \"%1\" yet").arg(*found);
            return Outcome::notYet;
        }
        return Outcome::done;
    }

    void fail(const Step& step, const QString& why) {
        m_timer.stop();
        qCCritical(lcUiScript).noquote()
            << QStringLiteral("step %1 failed: %2 %3: %4").arg(step.line).arg(step.verb, step.argument, why);
        QStringList shown;
        for (QWidget* widget : visibleWidgets()) {
            for (const QString& text : shownTexts(widget)) {
                if (!text.trimmed().isEmpty() && !shown.contains(text)) {
                    shown << text;
                }
            }
        }
        qCCritical(lcUiScript).noquote() << "shown:" << shown.join(QStringLiteral(" | "));
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kFailureExitCode); });
    }

    QPointer<QWidget> m_window;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    std::size_t m_next = 0;
    qint64 m_pauseUntil = 0;
    // The log's length when this step and the one before it began (-1: this one has not begun).
    qsizetype m_stepMark = -1;
    qsizetype m_previousStepMark = 0;
    // The back end's record's size when the script, this step and the one before it began.
    qint64 m_scriptRecordMark = 0;
    qint64 m_recordMark = 0;
    qint64 m_previousRecordMark = 0;
    QString m_why;
};

void readScript(app_driver::AppReach& app) {
    const QString path = qEnvironmentVariable("ZELTO_UI_SCRIPT");
    Script& state = script();
    if (path.isEmpty() || !state.steps.empty()) {
        return;
    }
    state.app = &app;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCCritical(lcUiScript).noquote() << "the script cannot be read:" << path << file.errorString();
        return;
    }
    state.folder = QFileInfo(path).absolutePath();
    state.backendRecord = qEnvironmentVariable("ZELTO_UI_SCRIPT_BACKEND_RECORD");
    state.previousHandler = qInstallMessageHandler(recordMessage);
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#')) {
            continue;
        }
        const qsizetype space = text.indexOf(u' ');
        Step step{line, space < 0 ? text : text.left(space),
                  space < 0 ? QString() : text.mid(space + 1).trimmed()};
        if (state.steps.empty() && step.verb == QLatin1String("clock") &&
            step.argument == QLatin1String("manual")) {
            state.clock = std::make_unique<ScriptClock>();
            setAppClock(state.clock.get());
            continue;
        }
        state.steps.push_back(std::move(step));
    }
    qCInfo(lcUiScript).noquote() << "script of" << state.steps.size() << "steps:" << path;
}

void startScript(QWidget* anyWidget) {
    Script& state = script();
    if (state.steps.empty() || state.started || anyWidget == nullptr) {
        return;
    }
    state.started = true;
    auto* runner = new Runner(anyWidget->window());
    runner->begin();
}

class ScriptDriver final : public app_driver::Driver {
public:
    void prepare(app_driver::AppReach& app) override { readScript(app); }
    void start(QWidget* anyWidget) override { startScript(anyWidget); }
};

}  // namespace

app_driver::Driver& driver() {
    static ScriptDriver runner;
    return runner;
}

const Verb* verbNamed(QByteArrayView name) {
    // Each group of verbs keeps its own table (ui_script_verbs.h); a new group is listed here.
    for (const std::span<const Verb> group :
         {controlVerbs(), windowVerbs(), listVerbs(), appVerbs(), pushVerbs(), rowVerbs(), fitVerbs()}) {
        for (const Verb& known : group) {
            if (name == QByteArrayView(known.name)) {
                return &known;
            }
        }
    }
    return nullptr;
}

}  // namespace ui_script
