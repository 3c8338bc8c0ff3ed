/*
 * Holds the brief's questions, the answers being edited and the current step, and turns the
 * answers into the JSON that is saved. The constructor opens at the first unanswered question;
 * next() and back() move the step, and runSave() and runPick() do the asynchronous work through
 * the replaceable functions in YevoV2BriefSources. Each change the page has to show is announced
 * with `changed`, messages go out as `toast`, and `finished` follows only a successful final save.
 * Both coroutines hold the state through a QPointer and check it again after waiting, since the
 * page may have closed meanwhile.
 */
#include "screens/zelto_media/v2/yevo_v2_brief_state.h"

#include "networks/failure_text.h"
#include "networks/social/yevo_api.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"

#include <boost/json.hpp>

#include <cmath>

namespace {

// The length is passed in bytes of UTF-8, not in characters: "é" is one character but two bytes.
// The JSON string makes its own copy, so the temporary byte array may go.
boost::json::string briefText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

boost::json::array briefList(const QStringList& items) {
    boost::json::array out;
    for (const QString& item : items) {
        out.emplace_back(briefText(item));
    }
    return out;
}

// Drops the response to fit the plain save signature, so a failure reaches runSave() only as an
// exception.
QCoro::Task<void> saveLive(boost::json::object body) {
    QCoro::Task<BaseResponseModelV2> saving = rest_apis::yevoSaveProfile(std::move(body));
    (void)co_await std::move(saving);
}

// The gallery, 1024 pixels wide at most, quality 92; a refused file throws with the text to show.
QCoro::Task<std::optional<QByteArray>> pickFromGallery() {
    // A missing picker and a pick that returns no image both give nullopt, which runPick() treats
    // as a quiet end without a message.
    platform::ImagePicker* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<platform::PickedImage>> picking =
        picker->pickImageData(platform::ImageSource::gallery, platform::ImageShrink{1024, 92});
    const std::optional<platform::PickedImage> picked = co_await std::move(picking);
    if (!picked) {
        co_return std::nullopt;
    }
    co_return picked->bytes;
}

}  // namespace

namespace yevo_v2_brief {

// The position in this list is the step's identity. isAnswered(), the page's buildAnswers(),
// kStepCount and the jump to index 1 in runSave() all rely on it, so adding or moving a question
// means changing them together. The list is built once and lives on, so callers may keep
// references into it.
const QList<Step>& steps() {
    static const QList<Step> all{
        {QStringLiteral("account_type"), QStringLiteral("First — are you posting as an individual agent, or for a company?"),
         QStringLiteral("Sets whether ZELTO writes in your voice or the brokerage's.")},
        {QStringLiteral("brand_name"), QStringLiteral("What name should appear on your content?"),
         QStringLiteral("ZELTO signs your posts and CTA slides with this.")},
        {QStringLiteral("bio"), QStringLiteral("In a sentence or two, who are you and what do you sell?"),
         QStringLiteral("The backbone of every caption ZELTO writes.")},
        {QStringLiteral("service_areas"), QStringLiteral("Which areas do you cover?"),
         QStringLiteral("Grounds market posts and neighbourhood carousels in real places.")},
        {QStringLiteral("target_audience"), QStringLiteral("Who are you talking to?"),
         QStringLiteral("Changes the reading level, the hook and the offer.")},
        {QStringLiteral("tone_of_voice"), QStringLiteral("How should you sound?"),
         QStringLiteral("The single biggest lever on whether captions feel like you.")},
        {QStringLiteral("usp"), QStringLiteral("Why should someone pick you over the agent down the road?"),
         QStringLiteral("ZELTO works this into CTA slides and closing lines.")},
        {QStringLiteral("content_pillars"), QStringLiteral("What do you want to post about?"),
         QStringLiteral("Steers which trending topics ZELTO suggests for carousels.")},
        {QStringLiteral("brand_colors"), QStringLiteral("What are your brand colours?"),
         QStringLiteral("Every AI image and carousel slide is graded to this palette.")},
        {QStringLiteral("logo"), QStringLiteral("Add your logo — ZELTO keeps it on file for branded assets."),
         QStringLiteral("Optional, but it makes Brand Studio exports look finished.")},
        {QStringLiteral("contact"), QStringLiteral("How should people reach you?"),
         QStringLiteral("Becomes the call-to-action on the last carousel slide.")},
        {QStringLiteral("style"), QStringLiteral("Any visual style you want ZELTO to stick to?"),
         QStringLiteral("Feeds the art direction on every generated image.")},
        {QStringLiteral("avoid"), QStringLiteral("Anything ZELTO should never post about?"),
         QStringLiteral("A hard block list applied to every generation.")},
        {QStringLiteral("languages"), QStringLiteral("Which languages do you work in?"),
         QStringLiteral("Lets ZELTO mix languages the way your audience speaks.")},
    };
    return all;
}

// Lengths are taken after trimming and must exceed the limit: a bio of 20 characters is still
// unanswered, one of 21 counts. Steps 0 and 12 always count, because the account type has a
// default and an empty avoid list is accepted as an answer. An index outside the list is
// unanswered.
bool isAnswered(int index, const YevoBrandProfile& a) {
    const auto length = [](const QString& text) { return text.trimmed().size(); };
    switch (index) {
        case 0:
        case 12:
            return true;
        case 1: return length(a.brandName) > 0;
        case 2: return length(a.bio) > 20;
        case 3: return !a.serviceAreas.isEmpty();
        case 4: return length(a.targetAudience) > 10;
        case 5: return length(a.toneOfVoice) > 0;
        case 6: return length(a.uniqueSellingPoints) > 15;
        case 7: return !a.contentPillars.isEmpty();
        case 8: return !a.brandColors.isEmpty();
        case 9: return length(a.logoUrl) > 0;
        case 10: return length(a.contactCta) > 0;
        case 11: return length(a.signatureStyle) > 0;
        case 13: return !a.languages.isEmpty();
        default: return false;
    }
}

// Empty texts and lists are sent as well, so an answer the user has cleared goes out as cleared
// and is not just left out. Typed text is trimmed here, not in the answers, so the fields keep
// what was typed. The logo address is not part of the body; it is set through the upload.
boost::json::object saveBody(const YevoBrandProfile& a, bool finish) {
    boost::json::object body;
    body["account_type"] = briefText(a.accountType);
    body["company_name"] = briefText(a.companyName.trimmed());
    body["brand_name"] = briefText(a.brandName.trimmed());
    body["bio"] = briefText(a.bio.trimmed());
    body["service_areas"] = briefList(a.serviceAreas);
    body["target_audience"] = briefText(a.targetAudience.trimmed());
    body["tone_of_voice"] = briefText(a.toneOfVoice.trimmed());
    body["unique_selling_points"] = briefText(a.uniqueSellingPoints.trimmed());
    body["languages"] = briefList(a.languages);
    body["content_pillars"] = briefList(a.contentPillars);
    body["contact_cta"] = briefText(a.contactCta.trimmed());
    body["whatsapp_number"] = briefText(a.whatsappNumber.trimmed());
    body["website_url"] = briefText(a.websiteUrl.trimmed());
    body["topics_to_avoid"] = briefList(a.topicsToAvoid);
    body["brand_colors"] = briefList(a.brandColors);
    body["signature_style"] = briefText(a.signatureStyle.trimmed());
    body["default_platform"] = briefText(a.defaultPlatform);
    // Saving for later leaves this key out altogether and does not send false.
    if (finish) {
        body["onboarding_completed"] = true;
    }
    return body;
}

}  // namespace yevo_v2_brief

// The functions are given by position: save, pick, upload.
YevoV2BriefSources YevoV2BriefSources::live() {
    return {&saveLive, &pickFromGallery, &rest_apis::yevoUploadLogo};
}

// Works on its own copy of the profile. The two defaults are filled in so that the tiles have a
// choice to show and saveBody() has a value to send.
YevoV2BriefState::YevoV2BriefState(const YevoBrandProfile& profile, YevoV2BriefSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)), m_answers(profile) {
    if (m_answers.accountType.isEmpty()) {
        m_answers.accountType = QStringLiteral("agent");
    }
    if (m_answers.defaultPlatform.isEmpty()) {
        m_answers.defaultPlatform = QStringLiteral("instagram");
    }
    // Stops at the first gap: with a name given and a bio of 12 characters it opens at index 2. If
    // nothing is missing, m_current keeps its initial value.
    for (int index = 0; index < yevo_v2_brief::kStepCount; ++index) {
        if (!yevo_v2_brief::isAnswered(index, m_answers)) {
            m_current = index;
            break;
        }
    }
}

int YevoV2BriefState::answeredCount() const {
    int count = 0;
    for (int index = 0; index < yevo_v2_brief::kStepCount; ++index) {
        count += yevo_v2_brief::isAnswered(index, m_answers) ? 1 : 0;
    }
    return count;
}

double YevoV2BriefState::completeness() const {
    return static_cast<double>(answeredCount()) / yevo_v2_brief::kStepCount;
}

// Rounded to the nearest whole number: 11 of 14 is 78.57 and shows as 79. As two steps always
// count, the figure never falls below 14.
int YevoV2BriefState::completenessPercent() const { return static_cast<int>(std::lround(completeness() * 100)); }

// Does not ask whether the question was answered, so questions can be skipped. At the last step it
// does nothing and emits nothing.
void YevoV2BriefState::next() {
    if (m_current < yevo_v2_brief::kStepCount - 1) {
        ++m_current;
        Q_EMIT changed();
    }
}

void YevoV2BriefState::back() {
    if (m_current > 0) {
        --m_current;
        Q_EMIT changed();
    }
}

QCoro::Task<void> YevoV2BriefState::save(bool finish) { return runSave(QPointer<YevoV2BriefState>(this), finish); }

// A second call while a save is running returns at once, so two taps send one request.
QCoro::Task<void> YevoV2BriefState::runSave(QPointer<YevoV2BriefState> self, bool finish) {
    if (!self || self->m_saving) {
        co_return;
    }
    // The name is required for both kinds of save. The step changes before the message appears, so
    // the user already sees the question it refers to.
    if (self->m_answers.brandName.trimmed().isEmpty()) {
        self->m_current = 1;
        Q_EMIT self->changed();
        Q_EMIT self->toast(QStringLiteral("Your name is needed before ZELTO can write as you"));
        co_return;
    }
    self->m_saving = true;
    Q_EMIT self->changed();
    QString failure;
    bool saved = false;
    try {
        // The body is built before the wait, so anything typed while the request runs is not part
        // of this save.
        QCoro::Task<void> sending = self->m_sources.save(yevo_v2_brief::saveBody(self->m_answers, finish));
        co_await std::move(sending);
        saved = true;
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Cleared on success and on failure alike; otherwise the guard at the top would block later
    // attempts.
    self->m_saving = false;
    Q_EMIT self->changed();
    if (!saved) {
        Q_EMIT self->toast(failure);
        co_return;
    }
    Q_EMIT self->toast(finish ? QStringLiteral("Brief saved — ZELTO is ready") : QStringLiteral("Progress saved"));
    // Emitted last, because the page's handler passes control to its `done` callback, which may
    // close the page.
    if (finish) {
        Q_EMIT self->finished();
    }
}

QCoro::Task<void> YevoV2BriefState::pickLogo() { return runPick(QPointer<YevoV2BriefState>(this)); }

QCoro::Task<void> YevoV2BriefState::runPick(QPointer<YevoV2BriefState> self) {
    if (!self || self->m_uploading || !self->m_sources.pickLogo || !self->m_sources.uploadLogo) {
        co_return;
    }
    QString failure;
    try {
        QCoro::Task<std::optional<QByteArray>> picking = self->m_sources.pickLogo();
        const std::optional<QByteArray> bytes = co_await std::move(picking);
        if (!self || !bytes) {
            co_return;
        }
        // Raised only once there are bytes to send, so a cancelled pick has no flag to reset and
        // causes no rebuild.
        self->m_uploading = true;
        Q_EMIT self->changed();
        QCoro::Task<YevoBrandProfile> uploading = self->m_sources.uploadLogo(*bytes);
        const YevoBrandProfile updated = co_await std::move(uploading);
        if (!self) {
            co_return;
        }
        // Only the address is taken from the returned profile. Copying all of it would overwrite
        // answers that have been typed but not yet saved.
        self->m_answers.logoUrl = updated.logoUrl;
        self->m_uploading = false;
        Q_EMIT self->changed();
        Q_EMIT self->toast(QStringLiteral("Logo saved"));
        co_return;
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Also reached when the picker itself throws, before the flag was raised; clearing it again
    // then does no harm.
    self->m_uploading = false;
    Q_EMIT self->changed();
    Q_EMIT self->toast(failure);
}
