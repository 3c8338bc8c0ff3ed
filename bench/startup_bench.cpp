// Start-up and idle cost of zelto_app against a bare Qt Widgets window (zelto_bare_window), measured
// side by side in one run so that the machine's load affects both alike.
//
// StartUpAgainstBareWindow: pairs of whole processes, launch to exit, each closing itself after its
// first frame (zelto_app through ZELTO_HOST_EXIT_AFTER_FIRST_FRAME); the order alternates within the
// pairs and the figure is the median of the pairs' ratios. ZELTO_BENCH_PAIRS sets the number of pairs
// (60 by default).
// IdleMemoryAgainstBareWindow: both programs left running; resident memory and threads are read from
// /proc ZELTO_BENCH_IDLE_SECONDS after their start (10 by default).
// IdleMemoryAgainstBareWindow/first_start_on_stand_in_…: the same, zelto_app pointed at the stand-in
// back end (zelto_demo_backend, as scripts/demo points it) in a fresh home, so that the release welcome
// is on screen when the reading is taken (welcome_shown).
// Each runs twice: offscreen (no window system) and under a virtual X server (Xvfb, started by the
// benchmark on a free display; skipped where Xvfb is not installed), where both programs draw through xcb.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include "bench_stats.h"
#include "support/test_paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLaunchTimeoutMs = 60'000;

enum class WindowSystem { offscreen, xvfb };

// Ends a program of the benchmark's own, asked first, then killed.
void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

// A virtual X server of the benchmark's own on a free display, stopped with the benchmark.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_failure = "Xvfb is not installed";
            return;
        }
        // -displayfd: the server picks a free display and writes its number on standard output.
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
        QByteArray number;
        while (m_server.waitForReadyRead(10'000)) {
            number += m_server.readAllStandardOutput();
            if (number.contains('\n')) {
                break;
            }
        }
        bool ok = false;
        const int display = number.trimmed().toInt(&ok);
        if (!ok) {
            m_failure = "Xvfb named no display: " + m_server.readAllStandardError().right(300).toStdString();
            return;
        }
        m_display = QStringLiteral(":%1").arg(display);
    }
    ~VirtualDisplay() {
        if (m_server.state() != QProcess::NotRunning) {
            stop(m_server);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    [[nodiscard]] const QString& display() const { return m_display; }
    [[nodiscard]] const std::string& failure() const { return m_failure; }

private:
    QProcess m_server;
    QString m_display;
    std::string m_failure;
};

// Both programs start in a home of their own, so that zelto_app starts as on a first run; offscreen,
// or on the virtual display when one is given.
QProcessEnvironment environmentIn(const QString& home, bool exitAfterFirstFrame, const QString& display = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    if (exitAfterFirstFrame) {
        environment.insert(QStringLiteral("ZELTO_HOST_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    } else {
        environment.remove(QStringLiteral("ZELTO_HOST_EXIT_AFTER_FIRST_FRAME"));
    }
    return environment;
}

// The stand-in back end on a free port, its sessions in a folder of its own; stopped with the benchmark.
class StandIn {
public:
    StandIn() {
        // Into a file, which never fills as an unread pipe would; its first line is the port, written
        // once it listens.
        const QString output = m_folder.filePath(QStringLiteral("output.txt"));
        m_process.setProgram(test_paths::demoBackendBinary());
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--sessions"),
                                m_folder.filePath(QStringLiteral("sessions.tsv"))});
        m_process.setStandardOutputFile(output);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        QElapsedTimer elapsed;
        elapsed.start();
        while (m_port == 0 && elapsed.elapsed() < 10'000 && m_process.state() != QProcess::NotRunning) {
            QThread::msleep(50);
            QFile file(output);
            const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            if (text.contains('\n')) {
                m_port = text.left(text.indexOf('\n')).trimmed().toUShort();
            }
        }
    }
    ~StandIn() { stop(m_process); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    quint16 m_port = 0;
};

// The program's services all at the stand-in, as scripts/demo sets them (the environment wins over
// data/.env.public), so that nothing waits on a name look-up or an address outside this machine.
void pointAtStandIn(QProcessEnvironment& environment, quint16 port) {
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const std::pair<const char*, QString> settings[] = {
        {"ZELTO_PRIMARY_DOMAIN_URL", origin + u'/'},
        {"ZELTO_WEATHER_BASE_URL", origin},
        {"ZELTO_INTELLIGENCE_BASE_URL", origin},
        {"ZELTO_PUBLIC_MAPS_HOST", QStringLiteral("127.0.0.1:%1").arg(port)},
        {"ZELTO_CARD_TEST_PROCESSOR_URL", origin + QStringLiteral("/demo/processor/")},
        {"ZELTO_RESOURCE_API_BASE_URL", origin},
        {"ZELTO_PROJECT_DATA_BASE_URL", origin},
        {"ORVANDMAP_API_KEY", QStringLiteral("demo-project-data-key")},
        {"ZELTO_VOICE_INPUT", QStringLiteral("tone")},
        {"ZELTO_VOICE_OUTPUT", QStringLiteral("none")},
        {"ZELTO_LEAD_CHECKOUT_HOST", QStringLiteral("127.0.0.1")},
        {"ZELTO_CALL_API_BASE_URL", origin},
        {"ZELTO_CALL_API_TOKEN", QStringLiteral("demo-call-token")},
        {"ZELTO_CALL_DEFAULT_STUN_URL", QStringLiteral("stun:127.0.0.1:3478")},
        {"ZELTO_RFP_BASE_URL", origin},
        {"ZELTO_BRIEFING_LEGACY_BASE_URL", origin + QStringLiteral("/briefing-legacy")},
        {"ZELTO_BRIEFING_DELIVERY_DOMAIN_1", QStringLiteral("127.0.0.1")},
        {"ZELTO_NMEA_REPLAY_FILE",
         test_paths::source(QStringLiteral("tools/demo_backend/dubai_marina_position.nmea"))},
        {"ZELTO_MAP_OSM_TILE_ORIGIN", origin + QStringLiteral("/tiles/osm")},
        {"ZELTO_MAP_CARTO_TILE_ORIGIN", origin + QStringLiteral("/tiles/carto")},
        {"ZELTO_MAP_ESRI_TILE_ORIGIN", origin + QStringLiteral("/tiles/esri")},
        {"ZELTO_DOMAIN_URL", QString()},
        {"ZELTO_BACKUP_1_DOMAIN_URL", QString()},
        {"ZELTO_BACKUP_2_DOMAIN_URL", QString()},
        {"ZELTO_CLOUDFLARE_API_URL", QString()},
        {"ZELTO_DEFAULT_DOMAIN_MODE", QStringLiteral("primary")},
    };
    for (const auto& [name, value] : settings) {
        environment.insert(QString::fromLatin1(name), value);
    }
}

struct Run {
    double wallMs = 0;
    QByteArray standardError;
    std::string failure;  // empty when the program exited 0 in time
};

Run runToExit(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    QElapsedTimer wall;
    wall.start();
    process.start();
    const bool finished = process.waitForFinished(kLaunchTimeoutMs);
    Run run;
    run.wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
    run.standardError = process.readAllStandardError();
    if (!finished) {
        process.kill();
        process.waitForFinished();
        run.failure = "did not quit after its first frame";
    } else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        run.failure = "exit code " + std::to_string(process.exitCode());
    }
    if (!run.failure.empty()) {
        run.failure = QFileInfo(program).fileName().toStdString() + " " + run.failure + ": " +
                      run.standardError.right(600).trimmed().toStdString();
    }
    return run;
}

std::optional<double> reportedMs(const QByteArray& standardError, const QString& pattern) {
    const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromUtf8(standardError));
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

// The virtual display of a run under Xvfb (nullptr offscreen); skips the benchmark when there is none.
std::unique_ptr<VirtualDisplay> displayFor(WindowSystem system, benchmark::State& state) {
    if (system != WindowSystem::xvfb) {
        return nullptr;
    }
    auto display = std::make_unique<VirtualDisplay>();
    if (!display->failure().empty()) {
        state.SkipWithError(display->failure().c_str());
    }
    return display;
}

void StartUpAgainstBareWindow(benchmark::State& state, WindowSystem system) {
    const int pairs = bench_stats::positiveSetting("ZELTO_BENCH_PAIRS", 60);
    QTemporaryDir home;
    const auto display = displayFor(system, state);
    if (display && !display->failure().empty()) {
        return;
    }
    const QProcessEnvironment environment = environmentIn(home.path(), true, display ? display->display() : QString());
    const QString app = test_paths::appBinary();
    const QString bare = test_paths::bareWindowBinary();

    for (auto _ : state) {
        std::vector<double> appMs, bareMs, ratios, inHostMs, sinceProcessStartMs;
        // One unmeasured pair warms the file cache for both.
        (void)runToExit(app, {}, environment);
        (void)runToExit(bare, {}, environment);
        for (int pair = 0; pair < pairs; ++pair) {
            Run appRun, bareRun;
            if (pair % 2 == 0) {
                appRun = runToExit(app, {}, environment);
                bareRun = runToExit(bare, {}, environment);
            } else {
                bareRun = runToExit(bare, {}, environment);
                appRun = runToExit(app, {}, environment);
            }
            if (!appRun.failure.empty() || !bareRun.failure.empty()) {
                state.SkipWithError((appRun.failure + bareRun.failure).c_str());
                return;
            }
            const auto inHost = reportedMs(appRun.standardError, QStringLiteral(R"(^zelto_app: first frame after (\d+) ms\s*$)"));
            if (!inHost) {
                state.SkipWithError(("zelto_app reported no first frame: " +
                                     appRun.standardError.right(600).trimmed().toStdString())
                                        .c_str());
                return;
            }
            inHostMs.push_back(*inHost);
            if (const auto sinceStart = reportedMs(
                    appRun.standardError, QStringLiteral(R"(^zelto_app: first frame (\d+) ms after the process started\s*$)"))) {
                sinceProcessStartMs.push_back(*sinceStart);
            }
            appMs.push_back(appRun.wallMs);
            bareMs.push_back(bareRun.wallMs);
            ratios.push_back(appRun.wallMs / bareRun.wallMs);
        }
        state.SetIterationTime(bench_stats::median(appMs) / 1000.0);
        state.counters["pairs"] = pairs;
        state.counters["app_ms"] = bench_stats::median(appMs);
        state.counters["bare_ms"] = bench_stats::median(bareMs);
        state.counters["ratio"] = bench_stats::median(ratios);
        state.counters["first_frame_in_host_ms"] = bench_stats::median(inHostMs);
        state.counters["first_frame_since_process_start_ms"] = bench_stats::median(sinceProcessStartMs);
    }
}

struct ProcessStatus {
    double rssMb = 0;
    double anonMb = 0;  // of which memory of its own (not pages of files, which the system may share or drop)
    int threads = 0;
    int poolThreads = 0;  // Qt's thread pool's, named "Thread (pooled)"
};

std::optional<ProcessStatus> statusOf(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    ProcessStatus status;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields.at(0) == "VmRSS:") {
            status.rssMb = fields.at(1).toDouble() / 1024.0;
        } else if (fields.size() >= 2 && fields.at(0) == "RssAnon:") {
            status.anonMb = fields.at(1).toDouble() / 1024.0;
        } else if (fields.size() >= 2 && fields.at(0) == "Threads:") {
            status.threads = fields.at(1).toInt();
        }
    }
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile name(tasks.next() + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)") {
            ++status.poolThreads;
        }
    }
    return status;
}

enum class Backend { none, standIn };

// Starts both programs together and reads their status after the idle time. On the stand-in each
// iteration is a first start, in a home of its own.
void IdleMemoryAgainstBareWindow(benchmark::State& state, WindowSystem system, Backend backend) {
    const int idleSeconds = bench_stats::positiveSetting("ZELTO_BENCH_IDLE_SECONDS", 10);
    const auto display = displayFor(system, state);
    if (display && !display->failure().empty()) {
        return;
    }
    std::optional<StandIn> standIn;
    if (backend == Backend::standIn && standIn.emplace().port() == 0) {
        state.SkipWithError("zelto_demo_backend did not start");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment environment =
            environmentIn(home.path(), false, display ? display->display() : QString());
        if (standIn) {
            pointAtStandIn(environment, standIn->port());
        }
        QProcess app, bare;
        app.setProcessEnvironment(environment);
        bare.setProcessEnvironment(environment);
        // Into files, which never fill as an unread pipe would.
        const QString appLog = home.filePath(QStringLiteral("zelto_app.log"));
        app.setStandardOutputFile(QProcess::nullDevice());
        app.setStandardErrorFile(appLog);
        bare.setStandardOutputFile(QProcess::nullDevice());
        bare.setStandardErrorFile(QProcess::nullDevice());
        app.start(test_paths::appBinary(), {});
        bare.start(test_paths::bareWindowBinary(), {QStringLiteral("--stay")});
        if (!app.waitForStarted() || !bare.waitForStarted()) {
            state.SkipWithError("a program did not start");
            return;
        }
        QThread::sleep(static_cast<unsigned long>(idleSeconds));
        const auto appStatus = statusOf(app.processId());
        const auto bareStatus = statusOf(bare.processId());
        stop(app);
        stop(bare);
        QFile log(appLog);
        const QByteArray appOutput = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        if (!appStatus || !bareStatus) {
            state.SkipWithError(
                ("a program ended before its reading: " + appOutput.right(600).trimmed().toStdString())
                    .c_str());
            return;
        }
        state.SetIterationTime(idleSeconds);
        state.counters["idle_seconds"] = idleSeconds;
        state.counters["app_rss_mb"] = appStatus->rssMb;
        state.counters["bare_rss_mb"] = bareStatus->rssMb;
        state.counters["rss_ratio"] = appStatus->rssMb / bareStatus->rssMb;
        state.counters["app_anon_mb"] = appStatus->anonMb;
        state.counters["bare_anon_mb"] = bareStatus->anonMb;
        state.counters["app_threads"] = appStatus->threads;
        state.counters["app_pool_threads"] = appStatus->poolThreads;
        state.counters["bare_threads"] = bareStatus->threads;
        if (standIn) {
            state.counters["welcome_shown"] = appOutput.contains("release welcome shown") ? 1 : 0;
        }
    }
}

// Each is one long measurement of its own; repetitions give spreads when wanted.
BENCHMARK_CAPTURE(StartUpAgainstBareWindow, offscreen, WindowSystem::offscreen)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(StartUpAgainstBareWindow, xvfb, WindowSystem::xvfb)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(IdleMemoryAgainstBareWindow, offscreen, WindowSystem::offscreen, Backend::none)
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(IdleMemoryAgainstBareWindow, xvfb, WindowSystem::xvfb, Backend::none)
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(IdleMemoryAgainstBareWindow, first_start_on_stand_in_offscreen, WindowSystem::offscreen,
                  Backend::standIn)
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(IdleMemoryAgainstBareWindow, first_start_on_stand_in_xvfb, WindowSystem::xvfb,
                  Backend::standIn)
    ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
