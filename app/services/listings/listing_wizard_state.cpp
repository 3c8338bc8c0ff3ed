// The listing wizard's state: steps, values, configuration, route selections, estimate and saving.
#include "services/listings/listing_wizard_state.h"

#include "locale/app_language.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/rest_apis.h"
#include "services/listings/listing_payload.h"
#include "utils/json_read.h"

#include <QDate>
#include <QPointer>

#include <boost/json/object.hpp>

namespace listing_wizard_state_detail {

// The text a failure shows: an answer that is not the configuration's shape reads as an unexpected
// response, not as a reader's technical text.
QString failureText(const std::exception_ptr& failure) {
    // Rethrowing is the way to get the type back out of an exception_ptr. The specific handler has
    // to stand before the catch-all, which would otherwise take shape errors as well.
    try {
        std::rethrow_exception(failure);
    } catch (const json_read::JsonReadError&) {
        return QString::fromLatin1(listing_api::kInvalidResponseMessage);
    } catch (...) {
        return friendlyException(std::current_exception());
    }
}

// Ids that were not selected are simply not found, so the full option list of a portal can be
// passed.
void removeOptionIds(QList<qint64>& ids, const std::vector<ZeltoListingPaidOption>& options) {
    for (const auto& option : options) {
        ids.removeAll(option.id);
    }
}

// Keeps the order of the remaining ids: {8, 3} against offered 3 and 5 leaves {3}. An empty offer
// clears the list.
void keepOfferedIds(QList<qint64>& ids, const std::vector<ZeltoListingPaidOption>& options) {
    ids.removeIf([&options](qint64 id) {
        return std::none_of(options.begin(), options.end(), [id](const auto& option) { return option.id == id; });
    });
}

// Toggles `id` in `ids`; returns true when it was added.
bool toggleId(QList<qint64>& ids, qint64 id) {
    if (ids.contains(id)) {
        ids.removeAll(id);
        return false;
    }
    ids.append(id);
    return true;
}

}  // namespace listing_wizard_state_detail

namespace lws = listing_wizard_state_detail;

// The arguments were moved into the members, so the body reads the members. The type is settled
// first because the starting values and the pocket rule below depend on it.
ListingWizardState::ListingWizardState(std::optional<ZeltoListingItem> initial, const QString& requestedType,
                                       ListingWizardCollaborators collaborators, QObject* parent)
    : QObject(parent), m_collaborators(std::move(collaborators)), m_initial(std::move(initial)) {
    m_current = m_initial;
    m_form = ListingWizardForm::starting(resolveListingType(m_initial, requestedType, m_collaborators.isPocketId),
                                         languageCode());
    if (m_initial) {
        // Runs after the starting values are in place, so that the stored listing's values are
        // written over them and not the other way round.
        listing_payload::hydrate(m_form, *m_initial);
    }
    // channelsOk demands "zelto" of a pocket listing, and togglePortal refuses to add it, so the
    // state has to put it in itself.
    if (m_form.isPocket() && !m_form.selectedPortals.contains(QStringLiteral("zelto"))) {
        m_form.selectedPortals.append(QStringLiteral("zelto"));
    }
}

ListingWizardState::~ListingWizardState() = default;

// An existing listing ignores the requested type and ends as "pocket" or "standard"; either its
// own type or the registry can make it pocket. A new one takes the request cleaned up, so " Pocket
// " becomes "pocket". The registry is asked just for ids above 0.
QString ListingWizardState::resolveListingType(const std::optional<ZeltoListingItem>& initial,
                                               const QString& requestedType,
                                               const std::function<bool(qint64)>& isPocketId) {
    if (!initial) {
        return requestedType.trimmed().toLower();
    }
    const bool pocket = initial->listingType.trimmed().toLower() == QLatin1String("pocket") ||
                        (isPocketId && initial->id > 0 && isPocketId(initial->id));
    return pocket ? QStringLiteral("pocket") : QStringLiteral("standard");
}

QString ListingWizardState::languageCode() const {
    return m_collaborators.languageCode ? m_collaborators.languageCode() : app_language::currentCode();
}

// The latest saved listing wins over the one the wizard was opened with, even when its media list
// is empty.
QList<ZeltoListingMediaItem> ListingWizardState::storedMedia() const {
    if (m_current) {
        return m_current->media;
    }
    return m_initial ? m_initial->media : QList<ZeltoListingMediaItem>{};
}

// Counts by the same lower-cased type test as listing_status::imageCount. Must follow a change of
// m_current, because it reads that listing's media.
void ListingWizardState::updateExistingImageCount() {
    int images = 0;
    for (const auto& media : storedMedia()) {
        images += media.type.toLower() == QLatin1String("image") ? 1 : 0;
    }
    m_form.existingImageCount = images;
}

// ---- Values ----

void ListingWizardState::setText(ListingField field, const QString& text) {
    // Unchanged text raises no signal, so a view that writes back what it was just shown does not
    // start another round of updates.
    if (m_form.text(field) == text) {
        return;
    }
    m_form.setText(field, text);
    Q_EMIT changed();
}

// An empty value means back to the default. The fallbacks repeat the initial values in
// ListingWizardForm, so change both together.
void ListingWizardState::setChoice(ListingChoice choice, const QString& value) {
    const auto pick = [&value](const char* fallback) {
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };
    switch (choice) {
    case ListingChoice::purpose:
        m_form.purpose = pick("sale");
        break;
    case ListingChoice::propertyType:
        m_form.propertyType = pick("apartment");
        break;
    case ListingChoice::furnishing:
        m_form.furnishing = pick("unfurnished");
        break;
    case ListingChoice::completionStatus:
        m_form.completionStatus = pick("ready");
        break;
    }
    Q_EMIT changed();
}

// An invalid date formats as an empty string, which clears the field.
void ListingWizardState::setHandoverDate(const QDate& date) {
    setText(ListingField::handoverDate, date.toString(QStringLiteral("yyyy-MM-dd")));
}

void ListingWizardState::addImages(const QStringList& files) {
    if (files.isEmpty()) {
        return;
    }
    m_form.newImages.append(files);
    Q_EMIT changed();
}

// The index counts within the newly picked files alone; stored images cannot be removed through
// it.
void ListingWizardState::removeImage(int index) {
    if (index < 0 || index >= m_form.newImages.size()) {
        return;
    }
    m_form.newImages.removeAt(index);
    Q_EMIT changed();
}

// ---- Steps ----

QStringList ListingWizardState::stepKeys() const {
    // A pocket listing has its channel fixed and so skips "route": 6 steps instead of 7. The same
    // index therefore means different steps, 0 being "route" for standard and "basics" for pocket,
    // so compare keys rather than indexes.
    QStringList keys{QStringLiteral("basics"), QStringLiteral("location"), QStringLiteral("pricing"),
                     QStringLiteral("marketing"), QStringLiteral("media"), QStringLiteral("review")};
    if (!isPocket()) {
        keys.prepend(QStringLiteral("route"));
    }
    return keys;
}

QString ListingWizardState::stepTitle(const QString& key) {
    if (key == QLatin1String("route")) {
        return QStringLiteral("Listing route & portals");
    }
    if (key == QLatin1String("basics")) {
        return QStringLiteral("Property basics");
    }
    if (key == QLatin1String("location")) {
        return QStringLiteral("Location");
    }
    if (key == QLatin1String("pricing")) {
        return QStringLiteral("Pricing & specs");
    }
    if (key == QLatin1String("marketing")) {
        return QStringLiteral("Marketing & compliance");
    }
    if (key == QLatin1String("media")) {
        return QStringLiteral("Media");
    }
    // Reached by "review" and also by a key not listed above.
    return QStringLiteral("Review & submit");
}

QString ListingWizardState::stepKey() const {
    return stepKeys().value(m_step);
}

bool ListingWizardState::isLastStep() const {
    return m_step == stepKeys().size() - 1;
}

// Out-of-range requests land on the nearest end: 99 on a pocket listing gives 5. Staying on the
// same step raises no signal.
void ListingWizardState::setStep(int index) {
    const int clamped = std::clamp(index, 0, static_cast<int>(stepKeys().size()) - 1);
    if (clamped == m_step) {
        return;
    }
    m_step = clamped;
    Q_EMIT changed();
}

// True means there was no further step and nothing moved, leaving the caller to decide what
// follows; back() answers the same way at the first step.
bool ListingWizardState::next() {
    if (isLastStep()) {
        return true;
    }
    setStep(m_step + 1);
    return false;
}

bool ListingWizardState::back() {
    if (isFirstStep()) {
        return true;
    }
    setStep(m_step - 1);
    return false;
}

// ---- Checks ----

std::vector<ZeltoListingValidationResult> ListingWizardState::qualityChecks() const {
    return listing_quality::qualityChecks(m_form, languageCode());
}

double ListingWizardState::completion() const {
    return listing_quality::completion(qualityChecks());
}

bool ListingWizardState::stepComplete(const QString& key) const {
    return listing_quality::stepComplete(m_form, key);
}

bool ListingWizardState::readyToSubmit() const {
    return listing_quality::readyToSubmit(m_form);
}

// ---- Configuration, route and estimate ----

QCoro::Task<void> ListingWizardState::loadConfig() {
    // The wizard may be destroyed while the request is pending. The guarded pointer reveals that,
    // and the local shared_ptr keeps the API object alive without it.
    QPointer<ListingWizardState> self(this);
    std::shared_ptr<ZeltoListingApi> api = m_collaborators.api;
    std::optional<ZeltoListingConfigData> config;
    QString failure;
    try {
        QCoro::Task<boost::json::object> loading = api->config();
        const boost::json::object answer = co_await std::move(loading);
        // Reading stays inside the try, so an answer of the wrong shape ends in the same failure
        // path as a failed request.
        config = ZeltoListingConfigData::fromJson(answer);
    } catch (...) {
        failure = lws::failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Cleared before the outcome is looked at, so a failed load does not leave the loading flag
    // set.
    m_loadingConfig = false;
    if (!config) {
        Q_EMIT changed();
        Q_EMIT toastRequested(failure, true);
        co_return;
    }
    // The new configuration must be in place before the clean-up below, which compares the
    // selections with its fees and add-ons.
    m_form.config = std::move(*config);
    m_form.selectedPortals.removeIf(
        [](const QString& portal) { return listing_portals::normalizePortalKey(portal).isEmpty(); });
    // Brings the selection in line with the type: pocket goes out through "zelto" alone, and a
    // standard listing drops it because it does not count as an external portal.
    if (isPocket()) {
        m_form.selectedPortals = QStringList{QStringLiteral("zelto")};
    } else {
        m_form.selectedPortals.removeAll(QStringLiteral("zelto"));
    }
    // Selections carried over from a stored listing may name options that are no longer offered;
    // left in, they would go into the pricing request below.
    lws::keepOfferedIds(m_form.selectedPortalFeeIds, m_form.config.portalFees);
    lws::keepOfferedIds(m_form.selectedAddonIds, m_form.config.addons);
    Q_EMIT changed();
    co_await refreshPricing();
}

QCoro::Task<void> ListingWizardState::refreshPricing() {
    QPointer<ListingWizardState> self(this);
    // Each call takes a new number, so an older answer can be recognised. If calls 4 and 5 overlap
    // and 4 answers last, the member holds 5 and the late total is dropped. The number is raised
    // before the pocket exit, so that path also retires pending requests.
    const quint64 generation = ++m_pricingGeneration;
    if (isPocket()) {
        m_form.pricingTotal = 0;
        Q_EMIT changed();
        co_return;
    }
    std::shared_ptr<ZeltoListingApi> api = m_collaborators.api;
    double total = 0;
    try {
        QCoro::Task<boost::json::object> asking =
            api->pricing(m_form.packageId, m_form.selectedAddonIds, m_form.selectedPortalFeeIds);
        const boost::json::object answer = co_await std::move(asking);
        total = listing_config::extractPricingTotal(answer);
    } catch (...) {
        total = 0;  // no message: the estimate then reads as "confirmed after review"
    }
    // The pointer is tested first because the generation is a member and cannot be read once the
    // wizard is gone.
    if (!self || generation != m_pricingGeneration) {
        co_return;
    }
    m_form.pricingTotal = total;
    Q_EMIT changed();
}

// Starts the estimate without waiting for it. A failed request has already become a total of 0
// inside refreshPricing.
void ListingWizardState::refreshEstimate() {
    rest_apis::startDetached(refreshPricing(), "listing pricing estimate");
}

// Announces the new selection at once; the previous total stays in the form until the answer
// arrives.
void ListingWizardState::startPricing() {
    Q_EMIT changed();
    refreshEstimate();
}

// Portals are stored under their normalized key, so the lookup and the removal below match however
// the caller spells it. "zelto" is not a choice: it follows from the listing type.
void ListingWizardState::togglePortal(const QString& key) {
    const QString portal = listing_portals::normalizePortalKey(key);
    if (portal.isEmpty() || portal == QLatin1String("zelto")) {
        return;
    }
    if (m_form.selectedPortals.contains(portal)) {
        m_form.selectedPortals.removeAll(portal);
        // The portal's fees and add-ons leave with it, or the estimate would still include them.
        // Selecting a portal does not bring them back.
        lws::removeOptionIds(m_form.selectedPortalFeeIds,
                             listing_portals::optionsForPortal(m_form.config.portalFees, portal));
        lws::removeOptionIds(m_form.selectedAddonIds, listing_portals::optionsForPortal(m_form.config.addons, portal));
    } else {
        m_form.selectedPortals.append(portal);
    }
    startPricing();
}

// `ids` must be one of the form's own lists, since it is changed in place. Choosing an option also
// selects the portal it belongs to; dropping the option leaves that portal selected.
void ListingWizardState::toggleOption(QList<qint64>& ids, const ZeltoListingPaidOption& option) {
    if (lws::toggleId(ids, option.id)) {
        const QString portal = listing_portals::inferPortalFromOption(option);
        if (!portal.isEmpty() && portal != QLatin1String("zelto") && !m_form.selectedPortals.contains(portal)) {
            m_form.selectedPortals.append(portal);
        }
    }
    startPricing();
}

void ListingWizardState::togglePortalFee(const ZeltoListingPaidOption& option) {
    toggleOption(m_form.selectedPortalFeeIds, option);
}

void ListingWizardState::toggleAddon(const ZeltoListingPaidOption& option) {
    toggleOption(m_form.selectedAddonIds, option);
}

void ListingWizardState::togglePackage(qint64 id) {
    // At most one package is held: with 7 selected, 7 again clears it and 9 replaces it.
    m_form.packageId = m_form.packageId == id ? std::nullopt : std::optional<qint64>(id);
    startPricing();
}

// Counts selected fees and add-ons together, looking through what the configuration offers, so the
// result is 0 until one is loaded.
int ListingWizardState::selectedBoostCountForPortal(const QString& key) const {
    int count = 0;
    for (const auto& fee : listing_portals::optionsForPortal(m_form.config.portalFees, key)) {
        count += m_form.selectedPortalFeeIds.contains(fee.id) ? 1 : 0;
    }
    for (const auto& addon : listing_portals::optionsForPortal(m_form.config.addons, key)) {
        count += m_form.selectedAddonIds.contains(addon.id) ? 1 : 0;
    }
    return count;
}

// ---- Saving ----

bool ListingWizardState::validateForSubmit() {
    // Restored before the check, because without it channelsOk would fail for a reason the user
    // cannot mend.
    if (isPocket() && !m_form.selectedPortals.contains(QStringLiteral("zelto"))) {
        m_form.selectedPortals.append(QStringLiteral("zelto"));
    }
    // Sent whether or not the form passes, and before the toast, so the fields can show their own
    // messages by the time it appears.
    Q_EMIT validateFieldsRequested();
    Q_EMIT changed();
    if (readyToSubmit()) {
        return true;
    }
    Q_EMIT toastRequested(QString::fromLatin1(kChecksNeeded), true);
    return false;
}

// Runs create or update, then the pocket registry, the upload and finally the submit, each waiting
// for the one before. A draft needs just a title; a submit needs the full set of checks.
QCoro::Task<void> ListingWizardState::save(bool submit) {
    // Refuses a second save while one is running. The flag is set before the first co_await, so
    // two quick clicks cannot both create a listing.
    if (m_saving) {
        co_return;
    }
    if (submit) {
        if (!validateForSubmit()) {
            co_return;
        }
    } else if (m_form.trimmed(ListingField::title).isEmpty()) {
        Q_EMIT toastRequested(QString::fromLatin1(kTitleNeeded), true);
        co_return;
    }
    QPointer<ListingWizardState> self(this);
    m_saving = true;
    Q_EMIT changed();

    std::shared_ptr<ZeltoListingApi> api = m_collaborators.api;
    auto rememberPocket = m_collaborators.rememberPocket;
    const bool pocket = isPocket();
    // The body, the target and the file list are copied before the first wait, so edits made while
    // saving do not alter what is being sent.
    const boost::json::object body = listing_payload::build(m_form);
    const bool hadTarget = m_current.has_value();
    const std::optional<ZeltoListingItem> target = m_current;
    const QStringList images = m_form.newImages;
    std::optional<ZeltoListingItem> result;
    bool submitted = false;
    QString failure;
    try {
        ZeltoListingItem saved;
        if (!target) {
            QCoro::Task<boost::json::object> creating = api->createListing(body);
            const boost::json::object answer = co_await std::move(creating);
            saved = listing_api::readListing(answer);
        } else {
            QCoro::Task<ZeltoListingItem> updating = api->updateListing(target->id, body);
            saved = co_await std::move(updating);
        }
        if (self) {
            m_current = saved;  // a later save updates this listing, whatever follows
        }
        // Uses the local copies, not members, because the wizard may be gone by now.
        if (pocket && rememberPocket) {
            QCoro::Task<void> remembering = rememberPocket(saved.id);
            co_await std::move(remembering);
        }
        // Set before the upload, so that a failed upload still leaves the saved listing as the
        // result.
        result = saved;
        if (!images.isEmpty()) {
            QCoro::Task<ZeltoListingItem> uploading = api->uploadImages(saved.id, images);
            result = co_await std::move(uploading);
            if (self) {
                m_current = result;
                // Files picked while the upload ran stay for the next save.
                for (const QString& file : images) {
                    // Takes out one entry per uploaded file, not all equal ones: if the same path
                    // was picked again during the upload, that second entry stays.
                    m_form.newImages.removeOne(file);
                }
            }
        }
        // Comes after the upload, so the listing is not sent for review before its new images are
        // there.
        if (submit) {
            QCoro::Task<boost::json::object> submitting = api->submit(saved.id);
            [[maybe_unused]] const boost::json::object answer = co_await std::move(submitting);
            submitted = true;
            QCoro::Task<ZeltoListingItem> reading = api->listing(saved.id);
            result = co_await std::move(reading);
        }
    } catch (...) {
        failure = lws::failureText(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Reset after success and failure alike; otherwise the guard at the top would block further
    // saves.
    m_saving = false;
    // Holds whatever the last successful step returned. When the create or update itself failed it
    // is empty, and the earlier listing stays in place.
    if (result) {
        m_current = result;
    }
    // Runs once m_current is final. Uploaded files have left newImages by now, so 3 stored and 2
    // uploaded become 5 stored and 0 new, keeping the total at 5.
    updateExistingImageCount();
    Q_EMIT changed();
    if (submitted) {
        // Sent for review even when reading it back failed.
        Q_EMIT toastRequested(QString::fromLatin1(hadTarget ? kUpdatedAndSent : kSentForReview), false);
        // Just a submit closes the wizard; after a draft save it stays open for further edits.
        Q_EMIT closeRequested();
        co_return;
    }
    if (!failure.isEmpty()) {
        Q_EMIT toastRequested(failure, true);
        co_return;
    }
    Q_EMIT toastRequested(QString::fromLatin1(kSaved), false);
}
