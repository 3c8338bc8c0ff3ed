// Scratch copies of zelto_app and zelto_app_scripted for the end-to-end tests.
#include "app_copy.h"

#include "locale/ui_copy.h"
#include "support/test_paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace e2e {

// The data tree is copied first, then the two programs, then the configuration is written over the
// copied one, and the preferences come last. The first failure returns false and leaves the target
// partly filled.
bool installCopy(const QString& target, const QString& backendUrl) {
    const QFileInfo program(test_paths::appBinary());
    const QDir source = program.absoluteDir();
    // The Hidden filter is needed for names that start with a dot, such as data/.env.public.
    // Folders are not listed themselves; they come into being through the files in them, so an
    // empty one is not reproduced.
    QDirIterator it(source.absoluteFilePath(QStringLiteral("data")), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path is taken relative to the program's folder, not to data/, so the "data/" part
        // stays in it and the file lands in the target's own data folder.
        const QString relative = source.relativeFilePath(file);
        const QString copy = QDir(target).absoluteFilePath(relative);
        // QFile::copy() and link() do not create missing folders, so the parent has to exist
        // first.
        QDir().mkpath(QFileInfo(copy).absolutePath());
        if (!placeInstalledFile(file, copy)) {
            return false;
        }
    }
    // The program, and the scripted program that runScript() starts.
    for (const QString& built : {test_paths::appBinary(), test_paths::scriptedAppBinary()}) {
        // Both programs keep their file names and sit next to the data folder; runScript() builds
        // the same path again to start the scripted one.
        const QString copiedProgram = QDir(target).absoluteFilePath(QFileInfo(built).fileName());
        if (!placeInstalledFile(built, copiedProgram)) {
            return false;
        }
        // The copy gets exactly these owner permissions, whatever the built file had.
        QFile::setPermissions(copiedProgram,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Truncating here leaves the build's own configuration alone, because placeInstalledFile()
    // hard-links nothing but ".so" files and this one is a real copy.
    QFile env(QDir(target).absoluteFilePath(QStringLiteral("data/.env.public")));
    if (!env.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    env.write("ZELTO_DEFAULT_DOMAIN_MODE=auto\nZELTO_PRIMARY_DOMAIN_URL=" + backendUrl.toUtf8() + "\n");
    // The stand-in also answers the resource API (the CRM's launch catalogue), with any key.
    env.write("ZELTO_RESOURCE_API_BASE_URL=" + backendUrl.toUtf8() +
              "\nZELTO_RESOURCE_API_KEY=e2e-resource-key\nZELTO_PROJECT_DATA_BASE_URL=" +
              backendUrl.toUtf8() + "\nORVANDMAP_API_KEY=e2e-project-data-key\n");
    // Saved files stay inside the scratch copy.
    env.write("ZELTO_DOWNLOAD_DIR=" + QDir(target).absoluteFilePath(QStringLiteral("downloads")).toUtf8() +
              "\n");
    // And the map tiles, under the tile services' paths.
    QByteArray origin = backendUrl.toUtf8();
    // The paths below begin with "/", so a back end address that ends in one would give
    // "//tiles/osm".
    while (origin.endsWith('/')) {
        origin.chop(1);
    }
    env.write("ZELTO_MAP_OSM_TILE_ORIGIN=" + origin + "/tiles/osm\nZELTO_MAP_CARTO_TILE_ORIGIN=" + origin +
              "/tiles/carto\nZELTO_MAP_ESRI_TILE_ORIGIN=" + origin + "/tiles/esri\n");
    // And the card payments' test processor.
    env.write("ZELTO_CARD_TEST_PROCESSOR_URL=" + origin + "/demo/processor/\n");
    // Voice without audio devices: a generated tone for the microphone, nothing played.
    env.write("ZELTO_VOICE_INPUT=tone\nZELTO_VOICE_OUTPUT=none\n");
    return storePreferences(target, {});
}

bool placeInstalledFile(const QString& source, const QString& target) {
#ifdef Q_OS_UNIX
    // Only names that end in ".so" are linked; a versioned name such as "libx.so.6" is copied. A
    // link that fails, for instance across file systems, falls through to the copy below.
    if (source.endsWith(QLatin1String(".so")) &&
        ::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) {
        return true;
    }
#endif
    QFile file(source);
    // QFile::copy() does not overwrite, so a target that already exists counts as a failure.
    if (!file.copy(target)) {
        // Said here, since the tests only see false (a full disk shows as "No space left on device").
        qWarning("cannot copy %s to %s: %s", qPrintable(source), qPrintable(target),
                 qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// The text starts and ends without a comma, and each member added below brings its own in front,
// as in ,"zelto_guide_seen_v1_agent_crm":true. Callers can therefore put braces around it or
// append more members.
QByteArray releaseNotesSeen() {
    const QByteArray now = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QByteArray members =
        R"("zelto_release_celebration_seen_v1":"zelto-v2-26.10","zelto_whats_new_seen_version_v1":"2.6.22")";
    // The first-visit guides of the screens the roads walk through.
    for (const char* key : {"agent_crm", "agent_leads", "account_wallet", "weekly_briefings", "agent_ai",
                            "account_financing"}) {
        members += ",\"zelto_guide_seen_v1_" + QByteArray(key) + "\":true";
    }
    // Two users with three promotions each give six members, all with the one time taken above,
    // for example "home_promotion_v1:1001:promo-creek-edge:1:edge".
    for (const char* user : {"1001", "1002"}) {
        for (const char* key :
             {"promo-emaar-popup:1:popup", "promo-sobha-popup:1:popup", "promo-creek-edge:1:edge"}) {
            members += ",\"home_promotion_v1:" + QByteArray(user) + ":" + QByteArray(key) + "\":" + now;
        }
    }
    return members;
}

// The folder is created when needed, so preferences can be stored before the program has ever run.
// An empty `json` writes no bytes and returns false.
bool storeExactPreferences(const QString& dir, const QByteArray& json) {
    QDir().mkpath(preferenceFolder(dir));
    QFile file(preferenceFolder(dir) + QStringLiteral("/preferences.json"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    return file.write(json) > 0;
}

// This has to agree with the XDG_DATA_HOME that runScript() sets, dir/home-data; if one changes
// without the other, the program no longer finds the stored preferences.
QString preferenceFolder(const QString& dir) {
    return dir + QStringLiteral("/home-data/ZELTO/zelto_app");
}

// The comma is added only when there are members, since a trailing one would make the JSON
// invalid.
bool storePreferences(const QString& dir, const QByteArray& members) {
    return storeExactPreferences(
        dir, "{" + releaseNotesSeen() + (members.isEmpty() ? QByteArray() : "," + members) + "}");
}

QString picturesDir() {
    return test_paths::picturesDir();
}

// A script that cannot be written returns early with exitCode -1, finished false and the reason in
// the log, so callers can treat it like any other failed run.
ScriptRun runScript(const QString& dir, const QStringList& steps, int timeoutMs, Display display,
                    const QStringList& extraEnvironment) {
    const QString scriptPath = QDir(dir).absoluteFilePath(QStringLiteral("script.txt"));
    QFile script(scriptPath);
    ScriptRun run;
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        run.log = QStringLiteral("the script could not be written");
        return run;
    }
    script.write(steps.join(u'\n').toUtf8() + "\n");
    // Closing flushes the steps to disk before the other process opens the file.
    script.close();

    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    // The program's settings give way to the environment: a developer's own ZELTO_* settings must not
    // reach the copy.
    for (const QString& name : env.keys()) {
        // keys() returns a list of its own, so removing entries does not disturb the loop.
        if (name.startsWith(QLatin1String("ZELTO_"))) {
            env.remove(name);
        }
    }
    // The path is empty both when offscreen was asked for and when xvfb-run is not installed; from
    // here on, an empty path alone decides for offscreen.
    const QString xvfb = display == Display::xvfbWhereInstalled
                             ? QStandardPaths::findExecutable(QStringLiteral("xvfb-run"))
                             : QString();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               xvfb.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
    // The home, data and config folders all move into the scratch copy, so a run neither reads nor
    // changes the developer's own settings.
    env.insert(QStringLiteral("HOME"), dir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/home-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/home-config"));
    // The name starts with ZELTO_ itself, so it has to be set after the loop that clears that
    // prefix.
    env.insert(QStringLiteral("ZELTO_UI_SCRIPT"), scriptPath);
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("zelto.ui.script.info=true\nzelto.navigation.info=true\nzelto.startup.info=true\n"
                              "zelto.release_welcome.info=true\nzelto.whats_new.info=true\n"
                              "zelto.guides.launcher.debug=true"));
    // Entries are split at the first "=", as a value may hold more of them:
    // "QT_LOGGING_RULES=zelto.ui.script.info=true" sets QT_LOGGING_RULES to
    // "zelto.ui.script.info=true". An entry with no "=" or with an empty name is skipped. Coming
    // last, these replace the values set above.
    for (const QString& entry : extraEnvironment) {
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0) {
            env.insert(entry.left(equals), entry.mid(equals + 1));
        }
    }
    process.setProcessEnvironment(env);
    // With the channels merged, readAll() below also returns what the program wrote to standard
    // error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QDir(dir).absoluteFilePath(QFileInfo(test_paths::scriptedAppBinary()).fileName());
    if (xvfb.isEmpty()) {
        process.start(program, {});
    } else {
        // "-a" picks a free display number, so runs side by side do not collide. The screen of
        // 1600x1000 has room for the 1440x900 window the roads ask for.
        process.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                             QStringLiteral("-screen 0 1600x1000x24"), program});
    }
    run.finished = process.waitForFinished(timeoutMs);
    // kill() does not wait for the end, so a second wait follows; the exit status and the rest of
    // the output are read after it.
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A process that crashed or was killed has no exit code of its own, so it is reported as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.log = QString::fromUtf8(process.readAll());
    return run;
}

// As an extra entry this replaces the whole QT_LOGGING_RULES of runScript(). The script,
// navigation and startup rules are repeated here for that reason, while the welcome, what's-new
// and guide rules are dropped.
QString requestLogEnvironment() {
    return QStringLiteral(
        "QT_LOGGING_RULES=zelto.ui.script.info=true\nzelto.navigation.info=true\n"
        "zelto.startup.info=true\nzelto.network.requests.debug=true");
}

// m_path is built from m_dir, so m_dir has to stay declared before it in the class. The folder is
// removed with this object, which must therefore outlive the back end and the runs that use the
// record.
BackendRecord::BackendRecord() : m_path(m_dir.filePath(QStringLiteral("backend-record.txt"))) {}

QStringList BackendRecord::backendArguments() const {
    return {QStringLiteral("--record"), m_path};
}

QString BackendRecord::scriptEnvironment() const {
    return QStringLiteral("ZELTO_UI_SCRIPT_BACKEND_RECORD=") + m_path;
}

// A record that cannot be opened gives an empty list, the same as one without requests. The
// default empty `text` matches each request.
QStringList BackendRecord::requests(const QString& text) const {
    // Matches the answer lines, such as "POST /api/logout -> 200". A request line lacks the arrow
    // and number at its end, so it is kept.
    static const QRegularExpression answer(QStringLiteral("^\\S+ \\S+ -> \\d+$"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList taken;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!answer.match(line).hasMatch() && line.contains(text)) {
            taken.push_back(line);
        }
    }
    return taken;
}

std::string BackendRecord::text() const {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? "the back end's record:\n" + file.readAll().toStdString()
                                          : "no back end's record at " + m_path.toStdString();
}

// The other sign-in functions rewrite these steps: agentSignInSteps(bool) splits them by verb, and
// employeeSignInSteps() replaces the e-mail and expects the route to be the last step. Keep that
// form when changing them.
QStringList agentSignInSteps() {
    return {
        QStringLiteral("wait Already using ZELTO? Sign in"),
        QStringLiteral("click Already using ZELTO? Sign in"),
        QStringLiteral("click Password"),
        QStringLiteral("type Email Address = layla@alwaha.example"),
        QStringLiteral("type Password = Zelto@2025"),
        QStringLiteral("key Password Return"),
        QStringLiteral("route Provider dashboard"),
    };
}

void keepPicture(const QString& picture) {
    const QString extra = qEnvironmentVariable("ZELTO_E2E_EXTRA_PICTURES");
    if (!extra.isEmpty()) {
        const QString copy = QDir(extra).filePath(QFileInfo(picture).fileName());
        // QFile::copy() would fail on a picture left by an earlier run, so that one is removed
        // first.
        QFile::remove(copy);
        QFile::copy(picture, copy);
    }
}

// The result has no braces, ready for storePreferences(): Arabic and dark give
// "selected_language_code":"ar","theme_mode_index":1.
QByteArray languageAndTheme(bool english, bool dark) {
    return QByteArray(R"("selected_language_code":")") + (english ? "en" : "ar") +
           R"(","theme_mode_index":)" + (dark ? "1" : "0");
}

QStringList employeeSignInSteps(const QString& email) {
    QStringList steps = agentSignInSteps();
    for (QString& step : steps) {
        step.replace(QStringLiteral("layla@alwaha.example"), email);
    }
    steps.last() = QStringLiteral("route Provider dashboard (employee)");
    return steps;
}

QString inLanguage(bool english, const char* text) {
    return english ? QString::fromUtf8(text)
                   : ui_copy::zeltoUiCopy(QStringLiteral("ar"), QString::fromUtf8(text));
}

// Each step is split into its verb and the rest, and the control name alone is translated. Verbs
// not handled below, such as "route", keep their text in English.
QStringList agentSignInSteps(bool english) {
    QStringList steps = agentSignInSteps();
    if (english) {
        return steps;
    }
    for (QString& step : steps) {
        const QString verb = step.section(u' ', 0, 0);
        QString rest = step.mid(verb.size() + 1);
        if (verb == u"wait" || verb == u"click") {
            rest = ui_copy::zeltoUiCopy(QStringLiteral("ar"), rest);
        } else if (verb == u"type") {
            // For "type Password = x" the name is "Password"; mid() keeps " = x" as it is, so the
            // typed value is never translated.
            const QString name = rest.section(QStringLiteral(" = "), 0, 0);
            rest = ui_copy::zeltoUiCopy(QStringLiteral("ar"), name) + rest.mid(name.size());
        } else if (verb == u"key") {
            // The key is the last word, because a control's name may contain spaces. "Password
            // Return" has 15 characters, and taking off "Return" (6) and the space (1) leaves the
            // 8 of "Password".
            const QString key = rest.section(u' ', -1);
            const QString name = rest.left(rest.size() - key.size() - 1);
            rest = ui_copy::zeltoUiCopy(QStringLiteral("ar"), name) + u' ' + key;
        }
        step = verb + u' ' + rest;
    }
    return steps;
}

}  // namespace e2e
