// A runnable copy of zelto_app in a scratch folder, pointed at a back end, and runs of its scripted
// program (zelto_app_scripted) that follow a UI script (ZELTO_UI_SCRIPT): the end-to-end tests' way to walk
// a road as a user would.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace e2e {

// Copies the program, the scripted program and their data folder into `target`, with a public
// configuration that points at `backendUrl`.
[[nodiscard]] bool installCopy(const QString& target, const QString& backendUrl);
// Puts one installed file at `target`: a shared library (which no test writes to) as a hard link to the
// build's own where the two folders share a file system, so each copy costs no room for the
// application library; any other file, and a library across file systems, as a copy of its own.
[[nodiscard]] bool placeInstalledFile(const QString& source, const QString& target);
// Writes the copy's preference file with these JSON members (e.g. "\"selected_language_code\":\"ar\""),
// after the members of releaseNotesSeen() (installCopy writes those alone).
[[nodiscard]] bool storePreferences(const QString& dir, const QByteArray& members);
// The preferences of a user who has met this release: the release welcome and what's new seen, and the
// stand-in's popup and edge promotions shown just now to the demo agent and employee (1001, 1002), so roads
// that do not walk them go on as before. Members without the braces.
[[nodiscard]] QByteArray releaseNotesSeen();
// Writes exactly `json` (a whole object) as the copy's preference file.
[[nodiscard]] bool storeExactPreferences(const QString& dir, const QByteArray& json);
// The copy's preference folder (its application-support folder).
[[nodiscard]] QString preferenceFolder(const QString& dir);

struct ScriptRun {
    int exitCode = -1;
    bool finished = false;  // ended by itself before the time-out
    QString log;
};

enum class Display {
    offscreen,
    // A virtual X server (xvfb-run) where one is installed, so pictures show what a screen would;
    // offscreen otherwise.
    xvfbWhereInstalled,
};

// Runs the copy's scripted program in `dir` with `steps` as its UI script (written to dir/script.txt) until
// it ends or `timeoutMs` pass; the log holds the script's and the navigation's lines. `extraEnvironment`
// ("NAME=value" entries) is added after the ZELTO_ settings were cleared.
[[nodiscard]] ScriptRun runScript(const QString& dir, const QStringList& steps, int timeoutMs = 90000,
                                  Display display = Display::offscreen,
                                  const QStringList& extraEnvironment = {});

// The steps from the first screen to the agent's workspace: the sign-in link, the password form filled
// with the demo agent's e-mail and password, Return, and the dashboard's route.
[[nodiscard]] QStringList agentSignInSteps();
// The same steps with their control names in the app's language (English, else Arabic).
[[nodiscard]] QStringList agentSignInSteps(bool english);
// The English steps from the first screen to an employee's workspace: the password form filled with the
// demo employee's e-mail ("sara@alwaha.example") and the employee dashboard's route.
[[nodiscard]] QStringList employeeSignInSteps(const QString& email);
// A UI text in English, else in Arabic.
[[nodiscard]] QString inLanguage(bool english, const char* text);
// What a stand-in back end took and answered, in a file of its own (the stand-in's test-only "--record"):
// a line for each request as it is taken, "POST /api/logout [bearer] {…}" (its path and query as sent,
// "[bearer]" when it carries a bearer token, its body unless multipart), and one for each answer as it is
// written, "POST /api/logout -> 200". A script's "backend" steps wait on it (scriptEnvironment()).
class BackendRecord {
public:
    BackendRecord();

    // The stand-in's arguments that keep this record.
    [[nodiscard]] QStringList backendArguments() const;
    // The environment entry of a script run whose "backend" steps read this record.
    [[nodiscard]] QString scriptEnvironment() const;
    // The requests taken so far whose line holds `text` ("POST /api/yevo/generate"), in the order taken.
    [[nodiscard]] QStringList requests(const QString& text = {}) const;
    // The whole record, for a failure's message.
    [[nodiscard]] std::string text() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The environment entry that has the program log every request it sends (debug builds; secrets
// redacted, a bearer as "Bearer ***"), with the script's and the navigation's lines.
[[nodiscard]] QString requestLogEnvironment();

// The folder the end-to-end tests leave their pictures in (build tree, e2e-pictures/).
[[nodiscard]] QString picturesDir();
// Copies the picture into the folder ZELTO_E2E_EXTRA_PICTURES names too, when it names one.
void keepPicture(const QString& picture);
// The preference members of a language and a theme ("en" or "ar"; light or dark).
[[nodiscard]] QByteArray languageAndTheme(bool english, bool dark);

}  // namespace e2e
