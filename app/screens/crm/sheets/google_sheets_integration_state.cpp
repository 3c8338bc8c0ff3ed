/*
 * Drives a Google Sheets connection and its mapping editor for a page, and holds the pure rules
 * for header keys, labels, colours and link checks that the editor and views share. Public actions
 * go through run(), which lets one action in at a time, turns any exception into an error message
 * and signals the busy state. The private step coroutines do the requests and call each other
 * directly, because going through run() again while busy would do nothing. refresh() stands
 * outside run(): it reads status, mappings and spreadsheets, and applies them together. Steps hold
 * a QPointer to the state and test it after a wait, since the state may be destroyed meanwhile.
 */
#include "screens/crm/sheets/google_sheets_integration_state.h"

#include "locale/launchers.h"
#include "locale/ui_copy.h"
#include "networks/zelto_network_exception.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcSheetsPage, "zelto.crm.sheets.page")

namespace google_sheets_rules {

// Builds the key under which a column is stored in a field mapping. "  Full Name* " becomes "full
// name*", then "full_name_", then "full_name". Headers that differ only in case or punctuation get
// the same key, and a header without a-z or 0-9 gives an empty one.
QString normalizeHeader(const QString& header) {
    static const QRegularExpression runs(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^_+|_+$"));
    QString out = header.trimmed().toLower();
    // The edge trim has to follow this replacement, which is what creates underscores at the ends
    // from leading or trailing punctuation.
    out.replace(runs, QStringLiteral("_"));
    out.replace(edges, QString());
    return out;
}

// Pairs of stored key and shown label, in display order. The empty key is a real option meaning
// that the column is ignored, so isFieldOption() accepts an empty string.
const std::vector<std::pair<QString, QString>>& fieldOptions() {
    static const std::vector<std::pair<QString, QString>> options{
        {QString(), QStringLiteral("Ignore this column")},
        {QStringLiteral("full_name"), QStringLiteral("Lead name")},
        {QStringLiteral("phone"), QStringLiteral("Phone")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("source"), QStringLiteral("Source")},
        {QStringLiteral("interested_project"), QStringLiteral("Interested project")},
        {QStringLiteral("budget"), QStringLiteral("Budget")},
        {QStringLiteral("emirate"), QStringLiteral("Emirate")},
        {QStringLiteral("city"), QStringLiteral("City / preferred area")},
        {QStringLiteral("lead_status"), QStringLiteral("Lead status")},
        {QStringLiteral("notes"), QStringLiteral("Notes")},
        {QStringLiteral("assigned_agent"), QStringLiteral("Assigned agent")},
        {QStringLiteral("created_at"), QStringLiteral("Created at")},
        {QStringLiteral("zelto_lead_id"), QStringLiteral("ZELTO lead ID")},
        {QStringLiteral("sync_status"), QStringLiteral("Sync status")},
        {QStringLiteral("sync_message"), QStringLiteral("Sync message")},
    };
    return options;
}

bool isFieldOption(const QString& key) {
    for (const auto& option : fieldOptions()) {
        if (option.first == key) {
            return true;
        }
    }
    return false;
}

// Here the label comes first and the stored value second, the reverse of fieldOptions().
const std::vector<std::pair<QString, QString>>& directionOptions() {
    static const std::vector<std::pair<QString, QString>> options{
        {QStringLiteral("Google Sheets to ZELTO CRM"), QStringLiteral("inbound")},
        {QStringLiteral("ZELTO CRM to Google Sheets"), QStringLiteral("outbound")},
        {QStringLiteral("Two-way sync"), QStringLiteral("both")},
    };
    return options;
}

// Any value other than the two one-way directions, an empty one included, reads as two-way, in
// line with the "both" default of the editor.
QString directionLabel(const QString& direction) {
    if (direction == QLatin1String("inbound")) {
        return QStringLiteral("Sheets to ZELTO");
    }
    if (direction == QLatin1String("outbound")) {
        return QStringLiteral("ZELTO to Sheets");
    }
    return QStringLiteral("Two-way");
}

// The switch has no default label, so a compiler can warn when a new state is added; notConnected
// leaves the switch for the grey below.
QColor stateColour(SheetsConnectionState state) {
    switch (state) {
        case SheetsConnectionState::connected:
            return QColor(0xFF4CAF50);
        case SheetsConnectionState::expired:
            return QColor(0xFFFF9800);
        case SheetsConnectionState::error:
            return QColor(0xFFF44336);
        case SheetsConnectionState::notConnected:
            break;
    }
    return QColor(0xFF607D8B);
}

QColor mappingColour(bool active) {
    return active ? QColor(0xFF4CAF50) : QColor(0xFFFF9800);
}

// The connected flag wins over the status text. Without it only "expired" and "error" are told
// apart; a status not yet read and any other text count as not connected.
SheetsConnectionState connectionState(const std::optional<GoogleSheetsConnectionStatus>& status) {
    if (status && status->connected) {
        return SheetsConnectionState::connected;
    }
    const QString text = status ? status->status : QStringLiteral("disconnected");
    if (text == QLatin1String("expired")) {
        return SheetsConnectionState::expired;
    }
    if (text == QLatin1String("error")) {
        return SheetsConnectionState::error;
    }
    return SheetsConnectionState::notConnected;
}

// The counts arrive as text and a missing key is shown as 0. With inbound "3" and failed "1"
// alone, the untranslated sentence reads "Imported 3, exported 0, duplicates 0, failed 1."
QString summaryText(const GoogleSheetsSyncSummary& summary) {
    const auto count = [&summary](const char* key) {
        const auto it = summary.find(QString::fromLatin1(key));
        return it == summary.end() ? QStringLiteral("0") : it->second;
    };
    // The sentence is looked up with its placeholders still in it and filled afterwards; filled
    // first, it would no longer match one fixed copy entry.
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Imported {value1}, exported {value2}, duplicates {value3}, failed {value4}.")),
                                {{QStringLiteral("value1"), count("inbound")},
                                 {QStringLiteral("value2"), count("outbound")},
                                 {QStringLiteral("value3"), count("duplicates")},
                                 {QStringLiteral("value4"), count("failed")}});
}

// Shows the moment in the device's time zone but with English month names whatever the device
// language. 14:05 local time on 3 March 2025 gives "3 Mar 2025, 2:05 PM", or "3 Mar, 2:05 PM"
// without the year.
QString formatMoment(const QDateTime& moment, bool withYear) {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(moment.toLocalTime(), withYear ? QStringLiteral("d MMM yyyy, h:mm AP")
                                                           : QStringLiteral("d MMM, h:mm AP"));
}

// A setting that is missing or only spaces falls back to Google's host, so the result is never
// empty.
QString authorizationHost() {
    const QString configured = appEnv().valueOr(QStringLiteral("ZELTO_GOOGLE_AUTH_HOST"), QString()).trimmed();
    return configured.isEmpty() ? QStringLiteral("accounts.google.com") : configured;
}

// The host must match in full, ignoring case, so a subdomain or a longer name that merely contains
// it is refused. A link carrying a user name or password is refused too, and an empty host allows
// nothing.
bool isAllowedConnectLink(const QUrl& url, const QString& host) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !host.isEmpty() &&
           url.host().compare(host, Qt::CaseInsensitive) == 0 && url.userInfo().isEmpty();
}

}  // namespace google_sheets_rules

namespace {

// An exception from the launcher becomes false, so connectSteps() handles it like a launcher that
// reports failure.
bool launchExternal(const QUrl& url) {
    try {
        return common::launchUrlCustomTab(url.toString(QUrl::FullyEncoded));
    } catch (const std::exception&) {
        return false;
    }
}

QString authorizationFailed() {
    return QStringLiteral("Could not open Google authorization.");
}

}  // namespace

// Empty entries in deps select the defaults: the external launcher above and the configured
// authorization host. The host is fixed here, so a later change of the setting does not reach an
// existing state.
GoogleSheetsIntegrationState::GoogleSheetsIntegrationState(Deps deps, QObject* parent)
    : QObject(parent),
      m_service(std::move(deps.send)),
      m_openExternal(deps.openExternal ? std::move(deps.openExternal) : std::function<bool(const QUrl&)>(&launchExternal)),
      m_authHost(deps.authorizationHost.isEmpty() ? google_sheets_rules::authorizationHost() : deps.authorizationHost),
      m_templateName(design::context().copy(QStringLiteral("ZELTO CRM Leads"))) {}

QString GoogleSheetsIntegrationState::statusText() const {
    return m_status ? m_status->status : QStringLiteral("disconnected");
}

SheetsConnectionState GoogleSheetsIntegrationState::connectionState() const {
    return google_sheets_rules::connectionState(m_status);
}

// Rethrows the stored exception to find its type, so the pointer must not be null. The typed
// errors are caught first to use their own message(); something that is not a std::exception gets
// the general sentence.
QString GoogleSheetsIntegrationState::failureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const GoogleSheetsError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("Something went wrong.");
}

void GoogleSheetsIntegrationState::fail(const std::exception_ptr& failure) {
    const QString text = failureMessage(failure);
    // The log line leaves out the failure text, which goes only to the listeners of the message
    // signal.
    qCWarning(lcSheetsPage).noquote() << "action failed";
    Q_EMIT message(text, true);
}

// Runs one action under the busy flag. A call made while another action runs is dropped, not
// queued, and gives no message. Exceptions of the action end here, so callers that await run() do
// not see them and cannot tell success from failure by it. The action is taken by value so that
// the captures of its lambda live in this frame until the action has finished.
QCoro::Task<void> GoogleSheetsIntegrationState::run(std::function<QCoro::Task<void>()> action) {
    if (m_busy) {
        co_return;
    }
    QPointer<GoogleSheetsIntegrationState> self(this);
    m_busy = true;
    Q_EMIT changed();
    std::exception_ptr failure;
    try {
        auto running = action();
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // This test must come before any use of a member, because the state can be destroyed while the
    // action waits.
    if (!self) {
        co_return;
    }
    if (failure) {
        fail(failure);
    }
    // The flag is cleared before the signal so that listeners reading it on changed() find the
    // page free again.
    m_busy = false;
    Q_EMIT changed();
}

// ---- page actions ----------------------------------------------------------------------------------

QCoro::Task<void> GoogleSheetsIntegrationState::refresh() {
    // Never throws to its caller: a failed read ends up in the error text, and the data from the
    // last good read stays in place. Steps that end with a refresh therefore still count as
    // successful when only the refresh fails.
    QPointer<GoogleSheetsIntegrationState> self(this);
    // The request is made on a local copy, which lives in this coroutine's frame and so outlasts
    // the state if that is destroyed during the wait. The step coroutines below do the same.
    const GoogleSheetsIntegrationService service = m_service;
    // Refreshes may overlap, so each takes a number that decides below whether its answer is still
    // wanted.
    const std::uint64_t generation = ++m_refreshGeneration;
    m_refreshed = true;
    // A counter rather than a flag: with two refreshes under way, the first to end must not make
    // the page look idle.
    ++m_loading;
    m_errorText.reset();
    Q_EMIT changed();
    std::exception_ptr failure;
    std::optional<GoogleSheetsConnectionStatus> status;
    std::vector<GoogleSheetsMapping> mappings;
    std::vector<GoogleSpreadsheet> spreadsheets;
    try {
        auto reading = service.getStatus();
        status = co_await std::move(reading);
        // Mappings are read for an expired or failed connection as well; only "disconnected" skips
        // them, which leaves the list empty.
        if (status->status != QLatin1String("disconnected")) {
            auto listing = service.getMappings();
            mappings = co_await std::move(listing);
        }
        if (status->connected) {
            // The inner try keeps a failed spreadsheet list from discarding the status and
            // mappings already read.
            try {
                auto sheets = service.getSpreadsheets();
                spreadsheets = co_await std::move(sheets);
            } catch (...) {
                spreadsheets.clear();  // silent: the editor offers no list
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        m_errorText = failureMessage(failure);
        // An older answer must not replace a newer one. If refresh 2 is applied first, refresh 1
        // arrives with 1 >= 2 false and is dropped; in the other order both are applied and 2
        // stays.
        qCWarning(lcSheetsPage) << "refresh failed";
    } else if (generation >= m_appliedGeneration) {
        m_appliedGeneration = generation;
        m_status = status;
        m_mappings = std::move(mappings);
        m_spreadsheets = std::move(spreadsheets);
    }
    --m_loading;
    Q_EMIT changed();
}

QCoro::Task<void> GoogleSheetsIntegrationState::connectAccount() {
    auto running = run([this] { return connectSteps(); });
    co_await std::move(running);
}

// Gets the link, checks it and hands it to the launcher. Authorization itself goes on outside the
// page, so a normal end means only that the link was opened; the status changes with a later
// refresh. Each throw is reported by run().
QCoro::Task<void> GoogleSheetsIntegrationState::connectSteps() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    auto asking = service.getConnectUrl();
    const QString address = (co_await std::move(asking)).trimmed();
    if (!self) {
        co_return;
    }
    if (address.isEmpty()) {
        throw GoogleSheetsError(authorizationFailed());
    }
    // Strict parsing makes a malformed address invalid instead of repairing it, so the check
    // judges the address as it was received.
    const QUrl url(address, QUrl::StrictMode);
    if (!google_sheets_rules::isAllowedConnectLink(url, m_authHost)) {
        qCWarning(lcSheetsPage) << "refused a connect link that is not https to the configured host";
        throw GoogleSheetsError(QStringLiteral("The authorization link is not a secure Google address."));
    }
    if (!m_openExternal(url)) {
        throw GoogleSheetsError(authorizationFailed());
    }
    if (self) {
        Q_EMIT message(QStringLiteral("Complete Google authorization, then tap Refresh status."), false);
    }
}

QCoro::Task<void> GoogleSheetsIntegrationState::disconnect() {
    auto running = run([this] { return disconnectSteps(); });
    co_await std::move(running);
}

// If the request throws, the editor and the data stay as they were; only after success is the
// editor emptied, since its spreadsheet belonged to the closed connection.
QCoro::Task<void> GoogleSheetsIntegrationState::disconnectSteps() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    auto sending = service.disconnect();
    co_await std::move(sending);
    if (!self) {
        co_return;
    }
    resetEditor();
    auto refreshing = refresh();
    co_await std::move(refreshing);
}

QCoro::Task<void> GoogleSheetsIntegrationState::syncNow(std::optional<std::int64_t> mappingId) {
    auto running = run([this, mappingId] { return syncSteps(mappingId); });
    co_await std::move(running);
}

QCoro::Task<void> GoogleSheetsIntegrationState::syncSteps(std::optional<std::int64_t> mappingId) {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    auto syncing = service.syncNow(mappingId);
    const GoogleSheetsSyncSummary summary = co_await std::move(syncing);
    if (!self) {
        co_return;
    }
    // The summary is announced after the refresh, so the message comes once the new data has been
    // read. It lives in this frame and does not depend on members that the refresh replaces.
    auto refreshing = refresh();
    co_await std::move(refreshing);
    if (self) {
        Q_EMIT message(google_sheets_rules::summaryText(summary), false);
    }
}

QCoro::Task<void> GoogleSheetsIntegrationState::deleteMapping(GoogleSheetsMapping mapping) {
    auto running = run([this, mapping] { return deleteSteps(mapping); });
    co_await std::move(running);
}

// The mapping is taken by value because refresh() replaces the list it may have come from; a
// reference into that list would dangle.
QCoro::Task<void> GoogleSheetsIntegrationState::deleteSteps(GoogleSheetsMapping mapping) {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    auto deleting = service.deleteMapping(mapping.id);
    co_await std::move(deleting);
    if (!self) {
        co_return;
    }
    // If the deleted mapping is open in the editor, the editor is emptied; otherwise the next save
    // would try to update an id that is gone. An editor open on another mapping keeps its input.
    if (m_editingId && *m_editingId == mapping.id) {
        resetEditor();
    }
    auto refreshing = refresh();
    co_await std::move(refreshing);
    if (self) {
        Q_EMIT message(QStringLiteral("Mapping deleted."), false);
    }
}

// ---- editor ----------------------------------------------------------------------------------------

int GoogleSheetsIntegrationState::chosenSpreadsheetIndex() const {
    for (std::size_t index = 0; index < m_spreadsheets.size(); ++index) {
        if (m_spreadsheets[index].id == m_spreadsheetId) {
            return static_cast<int>(index);
        }
    }
    // -1 stands for no list entry with the chosen id, as with an empty id or one missing from the
    // list.
    return -1;
}

// Returns an empty key, shown as the ignore option, when the column has no entry or holds a key
// the list does not offer. The stored value is not changed, so mappingBody() still sends it.
QString GoogleSheetsIntegrationState::shownFieldFor(const QString& header) const {
    const auto value = google_sheets_mapping::valueOf(m_fieldMapping, google_sheets_rules::normalizeHeader(header));
    return value && google_sheets_rules::isFieldOption(*value) ? *value : QString();
}

void GoogleSheetsIntegrationState::setFieldFor(const QString& header, const QString& key) {
    google_sheets_mapping::put(m_fieldMapping, google_sheets_rules::normalizeHeader(header), key);
    Q_EMIT changed();
}

void GoogleSheetsIntegrationState::setSyncDirection(const QString& direction) {
    // An empty direction is stored as "both", the same value resetEditor() sets.
    m_syncDirection = direction.isEmpty() ? QStringLiteral("both") : direction;
    Q_EMIT changed();
}

void GoogleSheetsIntegrationState::setAutoCreateLeads(bool on) {
    m_autoCreate = on;
    Q_EMIT changed();
}

void GoogleSheetsIntegrationState::setNotifyInApp(bool on) {
    m_notifyInApp = on;
    Q_EMIT changed();
}

void GoogleSheetsIntegrationState::setNotifyEmail(bool on) {
    m_notifyEmail = on;
    Q_EMIT changed();
}

void GoogleSheetsIntegrationState::setActive(bool on) {
    m_isActive = on;
    Q_EMIT changed();
}

// Returns the editor to a new, unsaved mapping with every switch on. The spreadsheet list and the
// template name are kept, as they do not belong to a single mapping.
void GoogleSheetsIntegrationState::resetEditor() {
    m_editingId.reset();
    m_spreadsheetId.clear();
    m_selectedSpreadsheetName.reset();
    m_selectedSheet.reset();
    m_tabs.clear();
    m_headers.clear();
    m_fieldMapping.clear();
    m_syncDirection = QStringLiteral("both");
    m_autoCreate = m_notifyInApp = m_notifyEmail = m_isActive = true;
    Q_EMIT changed();
}

// The tab chosen earlier is left in place on purpose of the check in loadTabsStep(), which keeps
// it if the new spreadsheet has a tab of that name.
QCoro::Task<void> GoogleSheetsIntegrationState::chooseSpreadsheet(GoogleSpreadsheet spreadsheet) {
    m_spreadsheetId = spreadsheet.id;
    m_selectedSpreadsheetName = spreadsheet.name;
    Q_EMIT changed();
    auto loading = loadTabs();
    co_await std::move(loading);
}

QCoro::Task<void> GoogleSheetsIntegrationState::chooseTab(QString tabName) {
    m_selectedSheet = tabName;
    Q_EMIT changed();
    auto loading = loadHeaders();
    co_await std::move(loading);
}

QCoro::Task<void> GoogleSheetsIntegrationState::loadTabs() {
    // Checked before run() so that a missing id gives its message without the page turning busy.
    if (m_spreadsheetId.trimmed().isEmpty()) {
        Q_EMIT message(QStringLiteral("Enter or select a spreadsheet first."), true);
        co_return;
    }
    auto running = run([this] { return loadTabsStep(); });
    co_await std::move(running);
}

// Has no busy guard of its own and must be called from inside an action given to run(). It goes on
// to the headers of the selected tab, so one call fills tabs, headers and field mapping.
QCoro::Task<void> GoogleSheetsIntegrationState::loadTabsStep() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    const QString id = m_spreadsheetId.trimmed();
    if (id.isEmpty()) {
        co_return;
    }
    auto asking = service.getTabs(id);
    GoogleSheetTabs answer = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // An answer without a name leaves the name already known.
    if (answer.spreadsheetName) {
        m_selectedSpreadsheetName = answer.spreadsheetName;
    }
    m_tabs = std::move(answer.tabs);
    // Keeps the selected tab if it still exists, else takes the first. With "Leads" selected, the
    // tabs "Archive" and "Leads" keep "Leads"; "Sheet1" and "Sheet2" select "Sheet1"; no tabs
    // leave nothing selected and no headers are read.
    const bool keeps = m_selectedSheet && std::any_of(m_tabs.begin(), m_tabs.end(), [this](const GoogleSheetTab& tab) {
                           return tab.name == *m_selectedSheet;
                       });
    if (!keeps) {
        m_selectedSheet = m_tabs.empty() ? std::nullopt : std::optional<QString>(m_tabs.front().name);
    }
    Q_EMIT changed();
    if (m_selectedSheet) {
        auto reading = loadHeadersStep();
        co_await std::move(reading);
    }
}

QCoro::Task<void> GoogleSheetsIntegrationState::loadHeaders() {
    if (m_spreadsheetId.trimmed().isEmpty() || !m_selectedSheet) {
        co_return;
    }
    auto running = run([this] { return loadHeadersStep(); });
    co_await std::move(running);
}

// Replaces the headers and rebuilds the field mapping from nothing, so choices made by hand before
// this call are lost. A caller that wants an existing mapping must set it afterwards, as
// editSteps() does.
QCoro::Task<void> GoogleSheetsIntegrationState::loadHeadersStep() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    const QString id = m_spreadsheetId.trimmed();
    if (id.isEmpty() || !m_selectedSheet) {
        co_return;
    }
    auto asking = service.getHeaders(id, *m_selectedSheet);
    const GoogleSheetHeaders answer = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    m_headers = answer.headers;
    GoogleSheetsFieldMapping mapping;
    for (const QString& header : m_headers) {
        const QString key = google_sheets_rules::normalizeHeader(header);
        QString value;
        // The service's suggestion comes first, even an empty one; then a header that is itself a
        // field key maps to that field. Without a suggestion, "Phone" gives "phone" and maps to
        // it, while "Lead Owner" gives "lead_owner", which is no field, and is ignored.
        if (auto suggested = google_sheets_mapping::valueOf(answer.defaultMapping, key)) {
            value = *suggested;
        } else if (google_sheets_rules::isFieldOption(key)) {
            value = key;
        }
        // Ignored columns are stored too, with an empty value, so the mapping has an entry for
        // each header key.
        google_sheets_mapping::put(mapping, key, value);
    }
    m_fieldMapping = std::move(mapping);
    Q_EMIT changed();
}

QCoro::Task<void> GoogleSheetsIntegrationState::createTemplate() {
    auto running = run([this] { return templateSteps(); });
    co_await std::move(running);
}

QCoro::Task<void> GoogleSheetsIntegrationState::templateSteps() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    QString name = m_templateName.trimmed();
    if (name.isEmpty()) {
        name = QStringLiteral("ZELTO CRM Leads");
    }
    auto creating = service.createTemplate(name);
    const GoogleSpreadsheet created = co_await std::move(creating);
    if (!self) {
        co_return;
    }
    // The new spreadsheet goes to the front, and an entry with the same id is left out so that it
    // is listed once. This makes it selectable without another refresh.
    std::vector<GoogleSpreadsheet> listed{created};
    for (const GoogleSpreadsheet& sheet : m_spreadsheets) {
        if (sheet.id != created.id) {
            listed.push_back(sheet);
        }
    }
    m_spreadsheets = std::move(listed);
    m_spreadsheetId = created.id;
    m_selectedSpreadsheetName = created.name;
    Q_EMIT changed();
    // Calls the step and not loadTabs(), whose run() would return at once because this action
    // already holds the busy flag. If reading the tabs fails, the new spreadsheet stays selected
    // but the success message is not sent.
    auto loading = loadTabsStep();
    co_await std::move(loading);
    if (self) {
        Q_EMIT message(QStringLiteral("Template created and selected."), false);
    }
}

QCoro::Task<void> GoogleSheetsIntegrationState::editMapping(GoogleSheetsMapping mapping) {
    // run() would drop the loading anyway while busy, but only after the fields below had been
    // overwritten. Leaving here keeps the editor whole.
    if (m_busy) {
        co_return;
    }
    m_editingId = mapping.id;
    m_spreadsheetId = mapping.spreadsheetId;
    m_selectedSpreadsheetName = mapping.spreadsheetName;
    // Set before the tabs are read, so that loadTabsStep() finds the mapping's own tab and keeps
    // it when it still exists.
    m_selectedSheet = mapping.sheetName;
    m_syncDirection = mapping.syncDirection;
    m_autoCreate = mapping.autoCreateLeads;
    m_notifyInApp = mapping.notifyInApp;
    m_notifyEmail = mapping.notifyEmail;
    m_isActive = mapping.isActive;
    Q_EMIT changed();
    if (m_spreadsheetId.trimmed().isEmpty()) {
        Q_EMIT message(QStringLiteral("Enter or select a spreadsheet first."), true);
        co_return;
    }
    GoogleSheetsFieldMapping stored = mapping.fieldMapping;
    auto running = run([this, stored] { return editSteps(stored); });
    co_await std::move(running);
}

QCoro::Task<void> GoogleSheetsIntegrationState::editSteps(GoogleSheetsFieldMapping stored) {
    QPointer<GoogleSheetsIntegrationState> self(this);
    auto loading = loadTabsStep();
    co_await std::move(loading);
    if (!self) {
        co_return;
    }
    // Must follow the loading, because reading the headers fills the mapping with suggestions that
    // would otherwise replace the saved choices.
    m_fieldMapping = std::move(stored);
    Q_EMIT changed();
}

// Copies the editor into a request body without checking it. The empty sheet name is only a
// fallback, since saveProblem() turns away an editor without a tab before saving.
GoogleSheetsMappingBody GoogleSheetsIntegrationState::mappingBody() const {
    GoogleSheetsMappingBody body;
    body.spreadsheetId = m_spreadsheetId.trimmed();
    body.spreadsheetName = m_selectedSpreadsheetName;
    body.sheetName = m_selectedSheet.value_or(QString());
    body.fieldMapping = m_fieldMapping;
    body.syncDirection = m_syncDirection;
    body.autoCreateLeads = m_autoCreate;
    body.notifyInApp = m_notifyInApp;
    body.notifyEmail = m_notifyEmail;
    body.isActive = m_isActive;
    return body;
}

// Returns the first rule that is broken, or nothing when the mapping can be saved. Columns mapped
// to "full_name" and "phone" pass; "full_name" and "city" alone give the Phone or Email message,
// as duplicates are recognised by one of those.
std::optional<QString> GoogleSheetsIntegrationState::saveProblem() const {
    if (m_spreadsheetId.trimmed().isEmpty() || !m_selectedSheet) {
        return QStringLiteral("Select a spreadsheet and tab.");
    }
    if (m_headers.isEmpty()) {
        return QStringLiteral("Read the sheet headers before saving.");
    }
    if (!google_sheets_mapping::hasValue(m_fieldMapping, QStringLiteral("full_name"))) {
        return QStringLiteral("Map one column to Lead name.");
    }
    if (!google_sheets_mapping::hasValue(m_fieldMapping, QStringLiteral("phone")) &&
        !google_sheets_mapping::hasValue(m_fieldMapping, QStringLiteral("email"))) {
        return QStringLiteral("Map at least Phone or Email for duplicate prevention.");
    }
    return std::nullopt;
}

QCoro::Task<void> GoogleSheetsIntegrationState::saveMapping() {
    // Checked outside run(), so an incomplete editor gets its message without a busy phase and no
    // request is sent.
    if (const auto problem = saveProblem()) {
        Q_EMIT message(*problem, true);
        co_return;
    }
    auto running = run([this] { return saveSteps(); });
    co_await std::move(running);
}

QCoro::Task<void> GoogleSheetsIntegrationState::saveSteps() {
    QPointer<GoogleSheetsIntegrationState> self(this);
    const GoogleSheetsIntegrationService service = m_service;
    // The id is copied before the wait because it chooses between update and create here and picks
    // the message later, independent of the member that resetEditor() clears.
    const std::optional<std::int64_t> editing = m_editingId;
    GoogleSheetsMappingBody body = mappingBody();
    if (editing) {
        auto updating = service.updateMapping(*editing, std::move(body));
        (void)co_await std::move(updating);
    } else {
        auto creating = service.createMapping(std::move(body));
        (void)co_await std::move(creating);
    }
    if (!self) {
        co_return;
    }
    Q_EMIT message(editing ? QStringLiteral("Google Sheets mapping updated.") : QStringLiteral("Google Sheets mapping created."),
                   false);
    // Reached only after the service accepted the mapping; when the request throws, the editor
    // keeps its input for another try. Clearing the id also makes the next save create a mapping
    // instead of updating this one.
    resetEditor();
    auto refreshing = refresh();
    co_await std::move(refreshing);
}
