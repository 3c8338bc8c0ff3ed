// The brand brief's steps, answers, save body, save and logo upload.
#include "screens/zelto_media/brief/yevo_brief_state.h"

#include "networks/failure_text.h"

#include <boost/json.hpp>

namespace yevo_brief {

// The table is a function-local static: it is built on the first call and the same object is
// returned afterwards, so callers may keep the reference. Entries are indexed by the zero-based
// step, so step 0 is "01" and step 4 is "05". The array has kStepCount slots, and a count raised
// without a new entry here would leave a blank step at the end.
const std::array<StepInfo, kStepCount>& steps() {
    static const std::array<StepInfo, kStepCount> all{{
        {QStringLiteral("01"), QStringLiteral("Who is the agent or company?"),
         QStringLiteral("Set the account type, identity, logo, and a short bio.")},
        {QStringLiteral("02"), QStringLiteral("Where do they sell and who do they serve?"),
         QStringLiteral("This helps YEVO create location-relevant real estate content.")},
        {QStringLiteral("03"), QStringLiteral("What makes this agent different?"),
         QStringLiteral("Use this to guide the tone and signature content style.")},
        {QStringLiteral("04"), QStringLiteral("What content should YEVO create?"),
         QStringLiteral("Set the pillars, goals, CTA, and content boundaries.")},
        {QStringLiteral("05"), QStringLiteral("Where should leads go?"),
         QStringLiteral("YEVO can shape captions and CTAs around these destinations.")},
    }};
    return all;
}

// Turns a comma-separated answer back into a list for body(). "Luxury, , tips," splits into four
// pieces, two of which are blank after trimming, and gives "Luxury" and "tips". Text without a
// single usable piece gives an empty list.
QStringList splitCsv(const QString& text) {
    QStringList out;
    for (const QString& piece : text.split(u',')) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            out.append(trimmed);
        }
    }
    return out;
}

}  // namespace yevo_brief

using yevo_brief::Field;
using yevo_sources::jsonList;
using yevo_sources::jsonText;

// An empty account type or platform falls back to "agent" or "instagram", so the choices start
// with a value even for a blank profile. The lists the user picks from are copied as lists, while
// the remaining answers go into the text array.
YevoBriefState::YevoBriefState(const YevoBrandProfile& profile, YevoSources sources, QObject* parent)
    : QObject(parent),
      m_sources(std::move(sources)),
      m_accountType(profile.accountType.isEmpty() ? QStringLiteral("agent") : profile.accountType),
      m_logoUrl(profile.logoUrl),
      m_defaultPlatform(profile.defaultPlatform.isEmpty() ? QStringLiteral("instagram") : profile.defaultPlatform),
      m_serviceAreas(profile.serviceAreas),
      m_languages(profile.languages),
      m_brandColors(profile.brandColors) {
    const QString joiner = QStringLiteral(", ");
    setText(Field::companyName, profile.companyName);
    setText(Field::brandName, profile.brandName);
    setText(Field::bio, profile.bio);
    setText(Field::targetAudience, profile.targetAudience);
    setText(Field::toneOfVoice, profile.toneOfVoice);
    setText(Field::uniqueSellingPoints, profile.uniqueSellingPoints);
    setText(Field::visualStyle, profile.signatureStyle);
    // List answers are edited as one line of text. Joining with ", " here and splitting in body()
    // gives back the same entries as long as an entry holds no comma of its own.
    setText(Field::contentPillars, profile.contentPillars.join(joiner));
    setText(Field::postingGoals, profile.postingGoals.join(joiner));
    setText(Field::callToAction, profile.contactCta);
    setText(Field::topicsToAvoid, profile.topicsToAvoid.join(joiner));
    setText(Field::whatsapp, profile.whatsappNumber);
    setText(Field::website, profile.websiteUrl);
}

// Stops at the last step without a signal; finishing is a separate call to save(). Together with
// previousStep() this keeps m_step between 0 and 4, a valid index into steps(). Answers aren't
// checked before moving on.
void YevoBriefState::nextStep() {
    if (m_step < yevo_brief::kStepCount - 1) {
        ++m_step;
        Q_EMIT changed();
    }
}

void YevoBriefState::previousStep() {
    if (m_step > 0) {
        --m_step;
        Q_EMIT changed();
    }
}

// The busy text wins over the step's own label. skipLabel() reads the same flag, so both labels
// change together whichever of the two started the save.
QString YevoBriefState::mainLabel() const {
    if (m_saving) {
        return QStringLiteral("Saving...");
    }
    return isLastStep() ? QStringLiteral("Finish Brief") : QStringLiteral("Next");
}

QString YevoBriefState::skipLabel() const {
    return m_saving ? QStringLiteral("Saving...") : QStringLiteral("Skip for later");
}

// Signals only on a real change, since brandNameLabel() depends on the type and listeners have to
// read it again.
void YevoBriefState::setAccountType(const QString& type) {
    if (type != m_accountType) {
        m_accountType = type;
        Q_EMIT changed();
    }
}

QString YevoBriefState::brandNameLabel() const {
    return isCompany() ? QStringLiteral("Public brand name") : QStringLiteral("Agent or brand name");
}

QString YevoBriefState::logoButtonLabel() const {
    return m_logoUrl.isEmpty() ? QStringLiteral("Upload logo") : QStringLiteral("Replace logo");
}

// Replaces the whole list and signals even when the values are equal, as do the two setters below;
// setText() stays silent.
void YevoBriefState::setServiceAreas(const QStringList& values) {
    m_serviceAreas = values;
    Q_EMIT changed();
}

void YevoBriefState::setLanguages(const QStringList& values) {
    m_languages = values;
    Q_EMIT changed();
}

void YevoBriefState::setBrandColors(const QStringList& values) {
    m_brandColors = values;
    Q_EMIT changed();
}

// Builds the request from the answers as they stand now. Text is trimmed only in the copy sent, so
// the stored answers keep what was typed. Each key is written on every save, draft or finished,
// whether or not its step was visited.
boost::json::object YevoBriefState::body(bool finished) const {
    const auto trimmed = [this](Field field) { return jsonText(text(field).trimmed()); };
    boost::json::object out;
    out["account_type"] = jsonText(m_accountType);
    out["company_name"] = trimmed(Field::companyName);
    out["logo_url"] = jsonText(m_logoUrl);
    out["brand_name"] = trimmed(Field::brandName);
    out["bio"] = trimmed(Field::bio);
    out["service_areas"] = jsonList(m_serviceAreas);
    out["target_audience"] = trimmed(Field::targetAudience);
    out["tone_of_voice"] = trimmed(Field::toneOfVoice);
    out["unique_selling_points"] = trimmed(Field::uniqueSellingPoints);
    out["languages"] = jsonList(m_languages);
    // These three answers are typed as text but sent as lists, unlike the service areas, languages
    // and colours, which are lists already.
    out["content_pillars"] = jsonList(yevo_brief::splitCsv(text(Field::contentPillars)));
    out["posting_goals"] = jsonList(yevo_brief::splitCsv(text(Field::postingGoals)));
    out["contact_cta"] = trimmed(Field::callToAction);
    out["whatsapp_number"] = trimmed(Field::whatsapp);
    out["website_url"] = trimmed(Field::website);
    out["topics_to_avoid"] = jsonList(yevo_brief::splitCsv(text(Field::topicsToAvoid)));
    out["brand_colors"] = jsonList(m_brandColors);
    out["signature_style"] = trimmed(Field::visualStyle);
    out["default_platform"] = jsonText(m_defaultPlatform);
    out["timezone"] = "Asia/Dubai";
    out["onboarding_completed"] = finished;
    return out;
}

// Hands a guarded pointer to a static coroutine, so its frame holds no raw "this" that could
// dangle if the state is destroyed while the request runs.
QCoro::Task<void> YevoBriefState::save(bool finished) {
    return runSave(QPointer<YevoBriefState>(this), finished);
}

QCoro::Task<void> YevoBriefState::uploadLogo() {
    return runUpload(QPointer<YevoBriefState>(this));
}

QCoro::Task<void> YevoBriefState::runSave(QPointer<YevoBriefState> self, bool finished) {
    if (!self || self->m_saving) {
        co_return;
    }
    // Raised before the first suspension, so a second call during the request returns at the guard
    // above.
    self->m_saving = true;
    Q_EMIT self->changed();
    std::exception_ptr failure;
    try {
        // The body is built before the wait, so edits made while the request runs are not part of
        // this save.
        QCoro::Task<BaseResponseModelV2> saving = self->m_sources.saveProfile(self->body(finished));
        (void)co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // The state may have been destroyed during the wait, so no member is touched before this
    // check; the result is then dropped silently.
    if (!self) {
        co_return;
    }
    self->m_saving = false;
    Q_EMIT self->changed();
    // A failure leaves the page open with its answers intact, so the user can try again.
    if (failure) {
        Q_EMIT self->toastRequested(network_failure::text(failure), true);
        co_return;
    }
    Q_EMIT self->toastRequested(finished ? QStringLiteral("Agent brief saved") : QStringLiteral("Brief draft saved for later"),
                                false);
    Q_EMIT self->closeRequested();
}

QCoro::Task<void> YevoBriefState::runUpload(QPointer<YevoBriefState> self) {
    if (!self || self->m_uploading) {
        co_return;
    }
    std::optional<QByteArray> picked;
    try {
        QCoro::Task<std::optional<QByteArray>> picking = self->m_sources.pickImage();
        picked = co_await std::move(picking);
    } catch (...) {
        if (self) {
            Q_EMIT self->toastRequested(QStringLiteral("Logo upload failed"), true);
        }
        co_return;
    }
    // An empty optional is a cancelled pick. The busy flag goes up only after this point, so
    // cancelling never shows as an upload.
    if (!self || !picked) {
        co_return;
    }
    self->m_uploading = true;
    Q_EMIT self->changed();
    bool failed = false;
    QString logo;
    try {
        QCoro::Task<YevoBrandProfile> uploading = self->m_sources.uploadLogo(*picked);
        const YevoBrandProfile profile = co_await std::move(uploading);
        // Only the logo address is taken from the returned profile; the other fields are ignored
        // so that unsaved answers are not overwritten.
        logo = profile.logoUrl;
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    self->m_uploading = false;
    // After a failure the former logo stays, and with it the "Replace logo" or "Upload logo"
    // label.
    if (!failed) {
        self->m_logoUrl = logo;
    }
    Q_EMIT self->changed();
    Q_EMIT self->toastRequested(failed ? QStringLiteral("Logo upload failed") : QStringLiteral("Logo updated"), failed);
}
