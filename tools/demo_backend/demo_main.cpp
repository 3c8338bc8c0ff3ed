// zelto_demo_backend: the stand-in back end on this computer, for trying the app without the maker's.
//
//   zelto_demo_backend [--port N] [--host 127.0.0.1|::1|localhost] [--seed DIR]
//                      [--scenario normal|maintenance|down|slow|invalid-json|module-maintenance|tiles-flaky|ai-limited|
//                                  calling-locked|monitor-maintenance|maps-v3-fallback|media-controls|media-edit-no-image|yevo-publish-locked|
//                                  intelligence-cohort-change|intelligence-down|intelligence-v2-foreign|
//                                  yevo-v2-linkedin-off|qova-legacy|qova-hidden|qova-missing|picks-stale|zero-cursor-expired|zero-rate-limited|zero-failing|
//                                  monitor-repeated-cursor|monitor-denied-more|monitor-short-total]
//                      [--delay-ms N]
//                      [--leads N] [--record FILE]
//
// --leads sets the seed's size: that many leads (300 without it), with the clients, CRM deals, tasks,
// activities, deal cases, notifications and wallet transactions scaled in proportion.
//
// --record (for tests) appends a line to FILE for each request as it is taken, "POST /api/logout
// [bearer] {…}" (its path and query as sent, "[bearer]" when it carries a bearer token, then its body
// unless that is multipart, on one line and cut at 4,096 characters), and one as its answer is written,
// "POST /api/logout -> 200".
//
// The first line of standard output is the port it listens on (useful with --port 0, a free port); the
// demo accounts and the one-time code follow. It runs until SIGINT or SIGTERM, or until the process that
// started it ends.
#include "demo_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <boost/json.hpp>

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>

namespace {

// Exit codes a starting script can tell apart: 2 when the options, the seed or the record file
// cannot be used, 1 when the server cannot start. Help and a stop by signal both end with 0.
constexpr int kUsageError = 2;
constexpr int kCannotListen = 1;

// Hands back the code it was given, so main can report and leave in one return statement. The
// message goes to standard error, which keeps the port as the first line of standard output.
int fail(int code, const QString& message) {
    std::fprintf(stderr, "zelto_demo_backend: %s\n", qPrintable(message));
    return code;
}

// A missing key and a value that is not a string both give an empty text, so a gap in an account
// leaves a blank column in the banner instead of throwing.
QString field(const boost::json::object& user, const char* key) {
    const boost::json::value* value = user.if_contains(key);
    return value != nullptr && value->is_string() ? QString::fromUtf8(value->get_string().c_str())
                                                  : QString();
}

// main calls this once the server has started and the port line is out, since the base address it
// prints comes from the running server.
void printBanner(const DemoBackend& backend, const StubServer& server, Scenario scenario,
                 const QString& seedDir) {
    const demo_seed::Seed& seed = backend.seed();
    std::printf("ZELTO demo back end on %s/api/ (scenario: %s)\n", qPrintable(server.baseUrl()),
                std::string(scenarioName(scenario)).c_str());
    std::printf("Agency: %s — %s\n", qPrintable(seed.agencyName), qPrintable(seed.agencyNameArabic));
    for (const demo_seed::Account& account : seed.accounts) {
        // Anything but "provider", a missing user_type included, is shown as an employee.
        const bool agent = field(account.user, "user_type") == QLatin1String("provider");
        std::printf("  %-9s %-24s %-15s password %s\n", agent ? "agent" : "employee",
                    qPrintable(field(account.user, "email")),
                    qPrintable(field(account.user, "contact_number")), account.password.c_str());
    }
    std::printf("One-time code: %s (also the RFP e-mail code)\n", seed.oneTimeCode.c_str());
    // at() needs a "leads" entry in the seed and throws without one. The counts are taken from the
    // loaded seed, so they show what --leads led to.
    std::printf("Seed: %zu leads, %zu deal cases from %s\n", seed.crm.at("leads").size(),
                seed.dealCases.size(), qPrintable(QDir::toNativeSeparators(seedDir)));
    // Output to a pipe is held in a buffer, and the process now goes on to wait for a signal.
    // Without the flush a starter reading the pipe could see nothing until the end.
    std::fflush(stdout);
}

// The --record file: whole lines, written at once, in the order the server's threads get to them.
class RequestRecord {
public:
    explicit RequestRecord(const QString& path) : m_file(path) {}
    // Truncate drops the lines of an earlier run, so the file holds one run only.
    [[nodiscard]] bool open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    [[nodiscard]] QString errorString() const { return m_file.errorString(); }

    // Both callbacks keep a plain pointer to this record, so it must stay at its address and
    // outlive the server. Requests handled at the same time interleave: an answer line need not
    // follow directly after the line of its own request.
    void install(StubServer& server) {
        server.setObserver([this](const RecordedRequest& request) { write(takenLine(request)); });
        server.setAnswerObserver([this](const RecordedRequest& request, int status) {
            write(target(request) + " -> " + QByteArray::number(status));
        });
    }

private:
    // Shared by both kinds of line, so a request and its answer carry the same text and can be
    // matched. Method GET, path /a and query x=1 give "GET /a?x=1"; an empty query adds no
    // question mark.
    static QByteArray target(const RecordedRequest& request) {
        return request.method + ' ' + request.rawPath +
               (request.rawQuery.isEmpty() ? QByteArray() : '?' + request.rawQuery);
    }
    static QByteArray takenLine(const RecordedRequest& request) {
        // Counted after decoding, in UTF-16 units and not bytes: a body of 5,000 Arabic letters is
        // cut to 4,096 letters, which take 8,192 bytes in the file.
        constexpr qsizetype kBodyCharacters = 4096;
        QByteArray line = target(request);
        // Notes that a token came, not the token itself. The comparison minds letter case and
        // wants the space after the word.
        if (request.header("authorization").startsWith("Bearer ")) {
            line += " [bearer]";
        }
        if (!request.body.isEmpty() && !request.header("content-type").startsWith("multipart/")) {
            QString body = QString::fromUtf8(request.body).left(kBodyCharacters);
            // A line break in the body would split the record into two lines. Each is swapped for
            // one space, so the length stays within the limit and a CR LF pair becomes two spaces.
            body.replace(u'\r', u' ').replace(u'\n', u' ');
            line += ' ' + body.toUtf8();
        }
        return line;
    }
    void write(const QByteArray& line) {
        // The observers run on the server's threads and QFile does no locking of its own. Holding
        // the lock over both write and flush keeps lines whole.
        const std::lock_guard lock(m_mutex);
        m_file.write(line + '\n');
        // Passes the line on at once, so a test can read it while the back end is still running.
        m_file.flush();
    }

    std::mutex m_mutex;
    QFile m_file;
};

}  // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A closed terminal is thus an orderly stop too, through the same wait as the other two.
    sigaddset(&stopSignals, SIGHUP);
    // Threads created later inherit this mask. One started earlier could take SIGTERM with its
    // default action and end the process before server.stop() runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A starter that dies without stopping it (a crashed test, a killed script) takes it along.
    const pid_t starter = getppid();
    // The kernel sends the signal when the thread that created this process ends, so a starter
    // should not launch it from a short-lived thread. SIGTERM is blocked above and therefore
    // arrives at sigwait like a stop from outside.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the starter died before prctl took effect, no signal will come. By then the process has a
    // new parent, which the changed id gives away.
    if (getppid() != starter) {
        return 0;
    }

    // The map tiles are painted with text: a GUI application, on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads QT_QPA_PLATFORM while it is constructed, so the variable has to be set first. The
    // default seed folder below needs this object too, for applicationDirPath().
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelto_demo_backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A stand-in for the ZELTO back end with a demo agency's data."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption hostOption(QStringLiteral("host"),
                                        QStringLiteral("Loopback address: 127.0.0.1, ::1 or localhost."),
                                        QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Folder of the seed files."), QStringLiteral("DIR"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("demo_seed")));
    const QCommandLineOption scenarioOption(
        QStringLiteral("scenario"),
        QStringLiteral("normal, maintenance, down, slow, invalid-json, module-maintenance, tiles-flaky, ai-limited, "
                       "calling-locked, monitor-maintenance, maps-v3-fallback, media-controls, media-edit-no-image, yevo-publish-locked, yevo-v2-linkedin-off, "
                       "intelligence-cohort-change, intelligence-down, intelligence-v2-foreign, qova-legacy, qova-hidden, qova-missing, "
                       "picks-stale, zero-cursor-expired, zero-rate-limited, zero-failing, monitor-repeated-cursor, "
                       "monitor-denied-more or monitor-short-total."),
        QStringLiteral("NAME"), QStringLiteral("normal"));
    const QCommandLineOption delayOption(QStringLiteral("delay-ms"),
                                         QStringLiteral("Delay of every answer in the slow scenario."),
                                         QStringLiteral("N"), QStringLiteral("2500"));
    // Has no default value on purpose of isSet() below: no option leaves the size to the seed,
    // while "--leads 0" asks for none.
    const QCommandLineOption leadsOption(
        QStringLiteral("leads"),
        QStringLiteral("Number of leads to generate (the seed's own 300 without it); the other long lists "
                       "grow in proportion."),
        QStringLiteral("N"));
    const QCommandLineOption sessionsOption(
        QStringLiteral("sessions"), QStringLiteral("Keep the signed-in sessions in this file across restarts."),
        QStringLiteral("file"));
    const QCommandLineOption recordOption(
        QStringLiteral("record"),
        QStringLiteral("Append each request taken and each answer written to this file (tests)."),
        QStringLiteral("file"));
    parser.addOptions({portOption, hostOption, seedOption, scenarioOption, delayOption, leadsOption,
                       sessionsOption, recordOption});
    // parse() only reports, where process() would print and exit by itself. That lets a bad option
    // leave with kUsageError.
    if (!parser.parse(QCoreApplication::arguments())) {
        return fail(kUsageError, parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(kUsageError,
                    QStringLiteral("unexpected argument: ") + parser.positionalArguments().constFirst());
    }

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // "-1" and "abc" fail in toUInt, 70000 fails the range. Without the range check the cast to
    // quint16 at the start call would turn 70000 into 4464.
    if (!ok || port > 65535) {
        return fail(kUsageError, QStringLiteral("--port must be a number from 0 to 65535"));
    }
    const QByteArray host = parser.value(hostOption).toUtf8();
    // Checked before the seed is read or a socket opened, so a refused host never reaches start().
    if (!StubServer::isLoopbackHost(host.toStdString())) {
        return fail(kUsageError,
                    QStringLiteral("refusing --host %1: the demo back end listens on this computer only "
                                   "(127.0.0.1, ::1 or localhost)")
                        .arg(QString::fromUtf8(host)));
    }
    // Names are written out by hand in the help text, in the message below and at the top of the
    // file; a new scenario has to be added to all three.
    const std::optional<Scenario> scenario = parseScenario(parser.value(scenarioOption).toStdString());
    if (!scenario) {
        return fail(kUsageError,
                    QStringLiteral("unknown --scenario %1 (normal, maintenance, down, slow, invalid-json, "
                                   "module-maintenance, tiles-flaky, ai-limited, calling-locked, monitor-maintenance, maps-v3-fallback, media-controls, media-edit-no-image, yevo-publish-locked, yevo-v2-linkedin-off, "
                                   "intelligence-cohort-change, intelligence-down, intelligence-v2-foreign, qova-legacy, qova-hidden, "
                                   "qova-missing, picks-stale, zero-cursor-expired, zero-rate-limited, zero-failing, "
                                   "monitor-repeated-cursor, monitor-denied-more, monitor-short-total)")
                        .arg(parser.value(scenarioOption)));
    }
    // Checked in every scenario, also where the delay plays no part. The upper bound is ten
    // minutes.
    const int delay = parser.value(delayOption).toInt(&ok);
    if (!ok || delay < 0 || delay > 600000) {
        return fail(kUsageError, QStringLiteral("--delay-ms must be a number from 0 to 600000"));
    }

    std::optional<std::int64_t> leads;
    if (parser.isSet(leadsOption)) {
        const qlonglong count = parser.value(leadsOption).toLongLong(&ok);
        if (!ok || count < 0 || count > demo_seed::kMaxLeads) {
            return fail(kUsageError, QStringLiteral("--leads must be a number from 0 to %1").arg(demo_seed::kMaxLeads));
        }
        leads = count;
    }

    const QString seedDir = QDir(parser.value(seedOption)).absolutePath();
    // The demo's day is that of UTC+4, whatever zone the computer is set to: at 21:30 UTC on 31
    // March it is already 1 April.
    const QDate today = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(4 * 3600)).date();
    // Optional because it is built inside the try block but has to live until main ends.
    std::optional<DemoBackend> backend;
    try {
        backend.emplace(demo_seed::load(seedDir, today, leads), *scenario, std::chrono::milliseconds(delay));
    } catch (const demo_seed::SeedError& error) {
        return fail(kUsageError, QStringLiteral("cannot read the seed: ") + QString::fromUtf8(error.what()));
    }

    // Done before the handlers are installed and the server starts, so no request can come in
    // ahead of it.
    if (parser.isSet(sessionsOption)) {
        backend->keepSessionsIn(QDir(parser.value(sessionsOption)).absolutePath());
    }
    // Made before the server, so that it outlives the server's threads.
    std::unique_ptr<RequestRecord> record;
    if (parser.isSet(recordOption)) {
        // Held by pointer, as a mutex cannot be moved and the observers need a fixed address.
        record = std::make_unique<RequestRecord>(parser.value(recordOption));
        if (!record->open()) {
            return fail(kUsageError, QStringLiteral("cannot write --record: ") + record->errorString());
        }
    }
    // Declared after the back end and the record, hence destroyed before them; its handlers and
    // observers point into both.
    StubServer server;
    backend->install(server);
    if (record) {
        record->install(server);
    }
    try {
        server.start(static_cast<quint16>(port), host.toStdString());
    } catch (const std::exception& error) {
        return fail(kCannotListen, QString::fromUtf8(error.what()));
    }
    // Asks the server, not the option: with --port 0 only the server knows the port. It is already
    // listening when a starter reads this line.
    std::printf("%u\n", static_cast<unsigned>(server.port()));
    std::fflush(stdout);
    printBanner(*backend, server, *scenario, seedDir);

    int received = 0;
    // Main sleeps here while the server's threads answer. Which signal came makes no difference.
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
