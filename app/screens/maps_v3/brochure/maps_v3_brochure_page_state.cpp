// The brochure page's state: the form, the controller's job as the page shows it, and the exports.
#include "screens/maps_v3/brochure/maps_v3_brochure_page_state.h"

#include "ui/presentation/design_context.h"

#include <QHash>
#include <QUrl>

#include <boost/json.hpp>

namespace {

// Takes the pointer that if_contains() returns, so a missing key, a null and a value that is not a
// string all come back as an empty QString. The size is passed explicitly because the text is
// decoded as UTF-8 by length, not up to a terminator.
QString requestText(const boost::json::value* value) {
    return value != nullptr && value->is_string()
               ? QString::fromUtf8(value->get_string().data(),
                                   static_cast<qsizetype>(value->get_string().size()))
               : QString();
}

// Holds the untranslated sentences, built once on first use. message() passes the one it finds
// through DesignContext::copy() at lookup time, so nothing in this table depends on the display
// language. A code without an entry falls through to the text that came with the error.
const QHash<QString, const char*>& codeTexts() {
    static const QHash<QString, const char*> texts = {
        {QStringLiteral("PROJECT_RESTRICTED"),
         "This project is restricted by the Maps source and cannot be added to a generated brochure."},
        {QStringLiteral("PROJECT_REMOVED"),
         "This project is no longer in the current Maps source. Refresh Maps before generating."},
        {QStringLiteral("UNIT_AVAILABILITY_REVIEW"),
         "This unit is under availability review. Add the project without this unit or choose an available "
         "unit."},
        {QStringLiteral("PROFILE_INCOMPLETE"),
         "Add your name to your ZELTO profile before generating a brochure."},
        {QStringLiteral("PROFILE_PHOTO_MISSING"),
         "Add an account photo in your profile or turn off the cover photo."},
        {QStringLiteral("PROFILE_PHOTO_UNAVAILABLE"),
         "Your account photo could not be loaded. Retry or turn off the cover photo."},
        {QStringLiteral("UNIT_UNAVAILABLE"),
         "A selected unit has no recorded availability. Review your selection."},
        {QStringLiteral("PROJECT_UNAVAILABLE"),
         "A selected project is no longer available. Review your selection."},
        {QStringLiteral("PROJECT_NOT_FOUND"),
         "A selected project could not be verified. Review your selection."},
        {QStringLiteral("FX_UNAVAILABLE"), "Exchange rates could not be verified. Please retry."},
        {QStringLiteral("FX_EXPIRED"), "Exchange rates are out of date. Please retry later."},
        {QStringLiteral("GENERATION_TIMEOUT"), "Generation was interrupted or timed out. Please retry."},
        {QStringLiteral("GENERATION_FAILED"), "The PDF could not be generated. Please retry."},
        {QStringLiteral("STORAGE_UNAVAILABLE"),
         "Private PDF storage is temporarily unavailable. Please retry."},
        {QStringLiteral("ASSET_UNAVAILABLE"), "A required brochure image could not be loaded. Please retry."},
        {QStringLiteral("ASSET_INVALID"), "A required brochure image is damaged or unsupported."},
        {QStringLiteral("ASSET_UNSUPPORTED"), "A required brochure image is damaged or unsupported."},
        {QStringLiteral("ASSET_TOO_LARGE"), "A required brochure image is too large."},
        {QStringLiteral("SOURCE_UNAVAILABLE"), "ZELTO Maps data could not be loaded. Please retry."},
        {QStringLiteral("QUEUE_UNAVAILABLE"), "The brochure could not be queued. Please retry."},
        {QStringLiteral("TOO_MANY_JOBS"), "Please wait for your current brochures to finish."},
        {QStringLiteral("PDF_INTEGRITY_FAILED"),
         "The stored PDF could not be verified. Please generate it again."},
        {QStringLiteral("PDF_TOO_LARGE"), "The generated PDF is too large. Please select fewer units."},
        {QStringLiteral("PAYMENT_PLAN_UNSUPPORTED"),
         "A recorded payment plan could not be rendered completely. Please contact support."},
        {QStringLiteral("INVENTORY_UNAVAILABLE"),
         "Selected unit inventory could not be verified. Please retry."},
        {QStringLiteral("JOB_EXPIRED"), "This brochure has expired. Generate a new brochure."},
    };
    return texts;
}

// The two codes that blame a unit and not its project. showsProjectOnly() offers the same projects
// without units only for these.
bool isUnitCode(const QString& code) {
    return code == QLatin1String("UNIT_AVAILABILITY_REVIEW") || code == QLatin1String("UNIT_UNAVAILABLE");
}

}  // namespace

// Needs services.preferences to be set, because it is dereferenced for the controller here. A null
// catalogue is replaced by an empty list so that rows() can iterate it without a check, and a
// missing api gets a default one. No signal is connected and nothing is loaded until start().
MapsV3BrochurePageState::MapsV3BrochurePageState(MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue,
                                                 MapsV3BrochureServices services, QObject* parent)
    : QObject(parent),
      m_tray(std::move(tray)),
      m_catalogue(catalogue ? std::move(catalogue) : makeProjectList()),
      m_services(std::move(services)) {
    const QString code = m_services.languageCode;
    // Only "ar" and "fa" are carried over from the session; any other code, such as "de", starts
    // the form at "en".
    m_language = code == QLatin1String("ar") || code == QLatin1String("fa") ? code : QStringLiteral("en");
    if (!m_services.api) {
        m_services.api = std::make_shared<MapsV3BrochureApi>();
    }
    // Reduces the API base to scheme, host and port: path, query, fragment and user info are all
    // dropped, so two bases that differ only in path give the controller the same origin. This has
    // to follow the api fallback, which guarantees a base to read.
    const QUrl base(m_services.api->base());
    const QString origin = base.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                         QUrl::StripTrailingSlash | QUrl::RemoveUserInfo)
                               .toString();
    m_controller = std::make_unique<MapsV3BrochureController>(
        m_services.accountId, m_services.api, m_services.currentAccount, origin, *m_services.preferences);
}

MapsV3BrochurePageState::~MapsV3BrochurePageState() {
    dispose();
}

// Connects before initialize() so that a change signalled during initialisation already reaches
// onController().
void MapsV3BrochurePageState::start() {
    connect(m_controller.get(), &MapsV3BrochureController::changed, this,
            &MapsV3BrochurePageState::onController);
    // The controller is told about a background start before it initialises, not after.
    if (!m_services.foreground) {
        m_controller->setForeground(false);
    }
    // A QCoro task begins running when called and goes on after its Task object is destroyed, so
    // letting this local go out of scope does not cancel the initialisation.
    [[maybe_unused]] auto initialising = m_controller->initialize();
}

// Runs its steps once; the destructor calls it again harmlessly if the owner has already done so.
// The flag is also what the coroutines check when they resume, to stop before they touch the page.
void MapsV3BrochurePageState::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    // Disconnecting comes first so that whatever the two controller calls below signal cannot come
    // back into onController().
    disconnect(m_controller.get(), nullptr, this, nullptr);
    m_controller->setForeground(false);
    m_controller->dispose();
}

void MapsV3BrochurePageState::onController() {
    if (m_disposed) {
        return;
    }
    const std::optional<boost::json::object>& request = m_controller->request();
    // The revision makes each request overwrite the form once. Later changes under the same
    // revision, such as job progress, skip this block and only pass the signal on.
    if (request && m_controller->requestRevision() != m_appliedRevision) {
        // A submitted or restored request shows its own choices.
        m_appliedRevision = m_controller->requestRevision();
        m_language = requestText(request->if_contains("language"));
        m_currency = requestText(request->if_contains("currency"));
        if (const boost::json::value* branding = request->if_contains("branding");
            branding && branding->is_object()) {
            const boost::json::object& flags = branding->get_object();
            // A flag that is missing or not a boolean keeps the switch as it stands, so a request
            // with only include_photo changes that one switch.
            const auto flag = [&flags](const char* key, bool fallback) {
                const boost::json::value* value = flags.if_contains(key);
                return value != nullptr && value->is_bool() ? value->get_bool() : fallback;
            };
            m_includePhoto = flag("include_photo", m_includePhoto);
            m_includeContact = flag("include_contact", m_includeContact);
            m_includeDescription = flag("include_description", m_includeDescription);
        }
    }
    // Emitted even when no choice was applied, because the job, error and busy state read through
    // the controller may have changed.
    Q_EMIT changed();
}

// Picks the text in order: the HTTP error gets a general translated sentence with the received
// text on a second line, a known code gets its table sentence, and anything else shows the
// received text or, if that is empty, a generic failure.
QString MapsV3BrochurePageState::message(const QString& code, const QString& text) {
    if (code == QLatin1String("BROCHURE_HTTP_ERROR")) {
        return DesignContext::instance().copy(
                   "The brochure server is temporarily unavailable. Please retry or contact support.") +
               QLatin1Char('\n') + text;
    }
    if (const auto found = codeTexts().constFind(code); found != codeTexts().constEnd()) {
        return DesignContext::instance().copy(found.value());
    }
    return DesignContext::instance().copy(
        text.isEmpty() ? QStringLiteral("The brochure request failed. Please retry.") : text);
}

// Like the other setters, ignores the call while locked(), since the form then mirrors a request
// already held by the controller. Setting the present value emits nothing.
void MapsV3BrochurePageState::setLanguage(const QString& language) {
    if (!locked() && language != m_language) {
        m_language = language;
        Q_EMIT changed();
    }
}

void MapsV3BrochurePageState::setCurrency(const QString& currency) {
    if (!locked() && currency != m_currency) {
        m_currency = currency;
        Q_EMIT changed();
    }
}

void MapsV3BrochurePageState::setIncludePhoto(bool include) {
    if (!locked() && include != m_includePhoto) {
        m_includePhoto = include;
        Q_EMIT changed();
    }
}

void MapsV3BrochurePageState::setIncludeContact(bool include) {
    if (!locked() && include != m_includeContact) {
        m_includeContact = include;
        Q_EMIT changed();
    }
}

void MapsV3BrochurePageState::setIncludeDescription(bool include) {
    if (!locked() && include != m_includeDescription) {
        m_includeDescription = include;
        Q_EMIT changed();
    }
}

// The held request wins over the tray, so the page lists what was submitted even if the tray
// differs. Without a usable projects array the tray is converted: project "a" with units "1" and
// "2" becomes {"id":"a","unit_ids":["1","2"]}, and a project without units gets an empty array.
boost::json::array MapsV3BrochurePageState::selected() const {
    if (const auto& request = m_controller->request()) {
        if (const boost::json::value* projects = request->if_contains("projects");
            projects && projects->is_array()) {
            return projects->get_array();
        }
    }
    boost::json::array items;
    for (const auto& [id, units] : m_tray) {
        boost::json::array unitIds;
        for (const QString& unit : units) {
            unitIds.emplace_back(unit.toStdString());
        }
        items.push_back(boost::json::object{{"id", id.toStdString()}, {"unit_ids", std::move(unitIds)}});
    }
    return items;
}

// Combines selected() with the form's choices. While a request is held, its projects are reused,
// and onController() has already copied its language, currency and switches into these fields.
boost::json::object MapsV3BrochurePageState::payload() const {
    return {{"projects", selected()},
            {"language", m_language.toStdString()},
            {"currency", m_currency.toStdString()},
            {"branding",
             {{"include_photo", m_includePhoto},
              {"include_contact", m_includeContact},
              {"include_description", m_includeDescription}}}};
}

std::vector<MapsV3BrochurePageState::Row> MapsV3BrochurePageState::rows() const {
    QHash<QString, QString> names;
    for (const MapsV3Project& project : *m_catalogue) {
        // If the catalogue repeats an id, the last name replaces the earlier one.
        names.insert(project.id, project.name);
    }
    std::vector<Row> rows;
    // Each selected item yields a row, in order, even when malformed or absent from the catalogue;
    // such a row has known false and a placeholder title, so the user still sees that something is
    // selected. Two entries in unit_ids give units = 2, and a missing or non-array value gives 0.
    for (const boost::json::value& item : selected()) {
        const boost::json::object* entry = item.if_object();
        Row row;
        row.id = entry != nullptr ? requestText(entry->if_contains("id")) : QString();
        const boost::json::value* units = entry != nullptr ? entry->if_contains("unit_ids") : nullptr;
        row.units = units != nullptr && units->is_array() ? static_cast<int>(units->get_array().size()) : 0;
        const auto name = names.constFind(row.id);
        row.known = name != names.constEnd();
        row.title = row.known ? name.value() : DesignContext::instance().copy("Selected project unavailable.");
        rows.push_back(std::move(row));
    }
    return rows;
}

// A held request alone is enough to lock the form, even after its job has finished or failed;
// editBrochure() is the way back to editing.
bool MapsV3BrochurePageState::locked() const {
    return m_controller->busy() || m_controller->unresolved() || m_controller->request().has_value();
}

// A controller error hides a finished job, so ready() and failure() are never both set by the same
// error.
bool MapsV3BrochurePageState::ready() const {
    return m_controller->job() && m_controller->job()->ready() && !m_controller->error();
}

// The controller's own error takes precedence over a failed job. A job without code or message
// gives empty strings, for which message() returns its generic sentence.
std::optional<MapsV3BrochurePageState::Failure> MapsV3BrochurePageState::failure() const {
    if (const auto& error = m_controller->error()) {
        return Failure{error->code(), error->message()};
    }
    if (const auto& job = m_controller->job(); job && job->failed()) {
        return Failure{job->code.value_or(QString()), job->message.value_or(QString())};
    }
    return std::nullopt;
}

// Busy counts even before a job exists. A pending job with an error is not progress, because
// failure() reports it instead.
bool MapsV3BrochurePageState::showsProgress() const {
    return m_controller->busy() ||
           (m_controller->job() && m_controller->job()->pending() && !m_controller->error());
}

// With no job yet, or a job in any state but "generating", the text is the preparing one.
QString MapsV3BrochurePageState::progressText() const {
    const auto& job = m_controller->job();
    return job && job->state == QLatin1String("generating") ? DesignContext::instance().copy("Generating PDF…")
                                                            : DesignContext::instance().copy("Preparing brochure…");
}

bool MapsV3BrochurePageState::showsGenerate() const {
    return !m_controller->busy() && !m_controller->error() && !m_controller->job() &&
           !m_controller->unresolved();
}

// Separate from showsGenerate(): the button can be visible yet disabled, for example with an empty
// tray.
bool MapsV3BrochurePageState::generateEnabled() const {
    return m_controller->available() && !selected().empty();
}

bool MapsV3BrochurePageState::showsProjectOnly() const {
    const std::optional<Failure> shown = failure();
    return shown && isUnitCode(shown->code);
}

// The same condition generateProjectOnly() checks on entry.
bool MapsV3BrochurePageState::projectOnlyEnabled() const {
    return !m_controller->busy() && !m_controller->unresolved();
}

// An empty label means there is nothing to edit: no request is held, or the controller is busy or
// unresolved.
QString MapsV3BrochurePageState::editLabel() const {
    if (m_controller->busy() || m_controller->unresolved() || !m_controller->request()) {
        return {};
    }
    return ready() ? DesignContext::instance().copy("New brochure") : DesignContext::instance().copy("Edit brochure");
}

// Checks visibility and enablement again, so a call made after the state has moved on submits
// nothing.
QCoro::Task<void> MapsV3BrochurePageState::generate() {
    if (!showsGenerate() || !generateEnabled()) {
        co_return;
    }
    boost::json::object request = payload();
    co_await m_controller->submit(std::move(request));
}

QCoro::Task<void> MapsV3BrochurePageState::retry() {
    co_await m_controller->retry();
}

// Once the request is gone, selected() falls back to the tray, while language, currency and
// switches keep the values last applied from the request.
void MapsV3BrochurePageState::editBrochure() {
    m_controller->reset();
}

// Submits the same projects and choices with their units removed: {"id":"a","unit_ids":["1","2"]}
// becomes {"id":"a","unit_ids":[]}.
QCoro::Task<void> MapsV3BrochurePageState::generateProjectOnly() {
    if (m_controller->busy() || m_controller->unresolved()) {
        co_return;
    }
    QPointer<MapsV3BrochurePageState> self(this);
    // Taken before reset(), because afterwards selected() would read the tray and not the request
    // that failed.
    boost::json::object request = payload();
    boost::json::array projects;
    for (const boost::json::value& item : request["projects"].as_array()) {
        const boost::json::object* entry = item.if_object();
        const boost::json::value* id = entry != nullptr ? entry->if_contains("id") : nullptr;
        projects.push_back(boost::json::object{{"id", id != nullptr ? *id : boost::json::value()},
                                               {"unit_ids", boost::json::array{}}});
    }
    request["projects"] = std::move(projects);
    m_controller->reset();
    // If a request or an error is still there after the reset, the old job has not been cleared
    // and no new one is submitted.
    if (m_disposed || m_controller->request() || m_controller->error()) {
        co_return;
    }
    co_await m_controller->initialize();
    // The page may be destroyed while initialize() is suspended, so self is tested first; reading
    // m_disposed through a dead object would be undefined behaviour.
    if (!self || m_disposed || !m_controller->available() || m_controller->error()) {
        co_return;
    }
    co_await m_controller->submit(std::move(request));
}

// Action and button are taken by value because the coroutine outlives the caller's arguments. The
// QPointer turns null if the button is deleted during the wait.
QCoro::Task<void> MapsV3BrochurePageState::exportPdf(QString action, QPointer<QObject> button) {
    if (m_exporting) {
        co_return;
    }
    QPointer<MapsV3BrochurePageState> self(this);
    // Set before the first suspension, so a second press while the PDF is loading returns at once;
    // all three actions share this one flag.
    m_exporting = true;
    Q_EMIT changed();
    try {
        const QByteArray bytes = co_await m_controller->pdf();
        if (!self || m_disposed) {
            co_return;
        }
        // Read after the wait, from the job as it is now; without a job the name is empty.
        const QString fileName = m_controller->job() ? m_controller->job()->filename : QString();
        // When the pressed button went away meanwhile there is nothing more to do.
        const bool shown = !button.isNull();
        if (shown && action == QLatin1String("preview")) {
            if (m_services.preview) {
                m_services.preview(bytes, fileName);
            }
        } else if (shown && action == QLatin1String("download")) {
            if (m_services.save) {
                QCoro::Task<std::optional<QString>> saving = m_services.save(bytes, fileName);
                const std::optional<QString> path = co_await std::move(saving);
                // The save is a second suspension, possibly as long as a dialog stays open, so the
                // page's lifetime is checked again before emitting.
                if (!self || m_disposed) {
                    co_return;
                }
                // No path, or one of only spaces, means nothing to confirm, and no toast appears.
                if (path && !path->trimmed().isEmpty()) {
                    Q_EMIT toast(DesignContext::instance().copy("Saved to your selected folder."));
                }
            }
        } else if (shown && action == QLatin1String("share") && m_services.share) {
            m_services.share(bytes, fileName, button.data());
        }
    } catch (const MapsV3BrochureException& error) {
        // Controller errors carry a code and go through message(); other standard exceptions get
        // one fixed sentence below. Either way the exception ends here and the flag is still
        // cleared afterwards.
        if (self && !m_disposed) {
            Q_EMIT toast(message(error.code(), error.message()));
        }
    } catch (const std::exception&) {
        if (self && !m_disposed) {
            Q_EMIT toast(DesignContext::instance().copy("Unable to export this PDF. Please retry."));
        }
    }
    // Reached after success and after a caught failure, so the export buttons can be used again in
    // both cases.
    if (self && !m_disposed) {
        m_exporting = false;
        Q_EMIT changed();
    }
}

// Ignored after dispose(), so a late lifecycle event cannot put the controller back in the
// foreground.
void MapsV3BrochurePageState::setForeground(bool foreground) {
    if (!m_disposed) {
        m_controller->setForeground(foreground);
    }
}
