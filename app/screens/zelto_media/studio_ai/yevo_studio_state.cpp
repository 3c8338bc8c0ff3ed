// The AI content studio's rules and its generation with cancel.
#include "screens/zelto_media/studio_ai/yevo_studio_state.h"

#include "networks/failure_text.h"
#include "networks/zelto_network_exception.h"
#include "utils/cancel_handle.h"

#include <QSet>

#include <boost/json.hpp>

namespace yevo_studio {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The label doubles as the lookup key in applyPreset(), which takes the first match, so
// labels must stay distinct.
const std::array<Preset, 8>& presets() {
    static const std::array<Preset, 8> all{{
        {QStringLiteral("Just Listed"), QStringLiteral("listing_promotion"),
         QStringLiteral("Announce a brand-new listing hitting the market. Highlight the standout features and invite enquiries.")},
        {QStringLiteral("Open House"), QStringLiteral("lead_generation"),
         QStringLiteral("Promote an upcoming open house. Mention the date and time and use a strong RSVP call to action.")},
        {QStringLiteral("Price Drop"), QStringLiteral("listing_promotion"),
         QStringLiteral("Announce a price reduction on a listing and create urgency for serious buyers.")},
        {QStringLiteral("Just Sold"), QStringLiteral("trust_building"),
         QStringLiteral("Celebrate a recent sale and build credibility with future buyers and sellers.")},
        {QStringLiteral("Market Update"), QStringLiteral("market_update"),
         QStringLiteral("Share a concise, useful UAE real-estate market insight for the audience.")},
        {QStringLiteral("Neighborhood"), QStringLiteral("trust_building"),
         QStringLiteral("Spotlight a community: lifestyle, amenities, and why buyers love living there.")},
        {QStringLiteral("Testimonial"), QStringLiteral("trust_building"),
         QStringLiteral("Turn a client testimonial into a polished social-proof post.")},
        {QStringLiteral("Agent Intro"), QStringLiteral("lead_generation"),
         QStringLiteral("Introduce the agent: experience, niche, and how to get in touch.")},
    }};
    return all;
}

// The returned text is the key inside the request's "listing_details" object, so renaming one
// changes what the back end receives.
QString listingKey(Listing field) {
    switch (field) {
        case Listing::community:
            return QStringLiteral("community");
        case Listing::type:
            return QStringLiteral("type");
        case Listing::bedrooms:
            return QStringLiteral("bedrooms");
        case Listing::bathrooms:
            return QStringLiteral("bathrooms");
        case Listing::price:
            return QStringLiteral("price");
        case Listing::size:
            return QStringLiteral("size_sqft");
    }
    // Reached when the value matches none of the enumerators, for instance after a cast from an
    // out-of-range number; the key is then empty.
    return {};
}

QList<QPair<QString, QString>> listingDetails(const std::array<QString, kListingCount>& inputs) {
    QList<QPair<QString, QString>> out;
    // The index is cast straight to Listing, so the order of the enumerators and the positions in
    // the input array must agree, and kListingCount has to follow any new enumerator.
    for (int i = 0; i < kListingCount; ++i) {
        const QString value = inputs[static_cast<std::size_t>(i)].trimmed();
        // The test runs on the trimmed text, so an input holding just spaces counts as not filled.
        if (!value.isEmpty()) {
            out.append({listingKey(static_cast<Listing>(i)), value});
        }
    }
    return out;
}

// Builds the sentence from the listing inputs and puts it in front of the brief. With price "AED
// 4M" and brief "Call now", the result is "Listing: priced AED 4M. Call now".
QString composedBrief(const QString& brief, const std::array<QString, kListingCount>& inputs) {
    const QString text = brief.trimmed();
    if (listingDetails(inputs).isEmpty()) {
        return text;
    }
    const auto value = [&inputs](Listing field) { return inputs[static_cast<std::size_t>(field)].trimmed(); };
    QStringList parts;
    const QString beds = value(Listing::bedrooms);
    const QString type = value(Listing::type);
    if (!beds.isEmpty() || !type.isEmpty()) {
        const QString bedsText = beds.isEmpty() ? QString() : beds + QStringLiteral(" bed");
        // The outer trim removes the space left when one half is missing: type "Villa" alone gives
        // "Villa", and bedrooms "3" alone gives "3 bed".
        parts.append(QString(bedsText + u' ' + type).trimmed());
    }
    if (!value(Listing::community).isEmpty()) {
        parts.append(QStringLiteral("in ") + value(Listing::community));
    }
    if (!value(Listing::price).isEmpty()) {
        parts.append(QStringLiteral("priced ") + value(Listing::price));
    }
    if (!value(Listing::size).isEmpty()) {
        parts.append(value(Listing::size) + QStringLiteral(" sqft"));
    }
    const QString joined = parts.join(QStringLiteral(", "));
    QStringList sentence;
    // Bathrooms add no part to the sentence. If they are the sole filled input, the early return
    // above is not taken, yet joined is empty, and this check keeps a bare "Listing: ." out of the
    // brief.
    if (!joined.isEmpty()) {
        sentence.append(QStringLiteral("Listing: ") + joined + u'.');
    }
    if (!text.isEmpty()) {
        sentence.append(text);
    }
    return sentence.join(u' ').trimmed();
}

// The order of the checks is the priority: with both an image and a publish error, the image
// message is shown. A missing or blank error text counts as no error. The switches must be those
// in force when the request was sent, which is why run() passes its own copies.
QString outcomeToast(const BaseResponseModelV2& answer, bool imageOn, bool autoPublish) {
    if (!answer.imageError.value_or(QString()).trimmed().isEmpty()) {
        return QStringLiteral("Caption is ready, but the image could not be generated. Open the draft to retry the image.");
    }
    if (!answer.publishError.value_or(QString()).trimmed().isEmpty()) {
        return QStringLiteral("Draft saved, but auto-publish failed. Connect your account, then publish manually.");
    }
    if (imageOn) {
        return QStringLiteral("Draft created. Image is generating in the background.");
    }
    if (autoPublish) {
        return QStringLiteral("Content generated and queued");
    }
    return QStringLiteral("YEVO draft created");
}

QString scheduleText(const std::optional<QDateTime>& schedule) {
    if (!schedule) {
        return QStringLiteral("Schedule time (optional)");
    }
    return schedule->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The text carries no offset, so the conversion to local time has to come first: a UTC value
// formatted directly would name a different hour on a machine outside UTC. Milliseconds are padded
// to three digits, so a whole second ends in ".000".
QString scheduleValue(const QDateTime& schedule) {
    return schedule.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString tonePill(const QString& tone) {
    if (tone.size() <= 18) {
        return tone;
    }
    // "Professional and friendly" has 25 characters and becomes "Professional and f…", 19 with the
    // ellipsis.
    return tone.left(18) + QStringLiteral("…");
}

// Values are shown with one decimal, so 2 reads "2.0". The three costs are listed for unlimited
// accounts too; just the first pill differs.
QList<Templated> creditPills(const YevoCreditsSummary& credits) {
    const auto one = [](double value) { return QString::number(value, 'f', 1); };
    QList<Templated> out;
    if (credits.isUnlimited) {
        out.append({QStringLiteral("Unlimited credits"), QString()});
    } else {
        // A balance that was not supplied is shown as "0.0".
        out.append({QStringLiteral("Available {value1}"), one(credits.availableBalance.value_or(0.0))});
    }
    out.append({QStringLiteral("Text {value1}"), one(credits.textGenerationCost)});
    out.append({QStringLiteral("Image {value1}"), one(credits.imageGenerationCost)});
    out.append({QStringLiteral("Publish {value1}"), one(credits.publishCost)});
    return out;
}

}  // namespace yevo_studio

using yevo_sources::jsonList;
using yevo_sources::jsonText;

YevoStudioState::YevoStudioState(YevoOverviewData overview, YevoSources sources, QObject* parent)
    : QObject(parent), m_overview(std::move(overview)), m_sources(std::move(sources)) {
    // An empty default in the profile leaves the member's initial platform in place.
    if (!m_overview.profile.defaultPlatform.isEmpty()) {
        m_platform = m_overview.profile.defaultPlatform;
    }
}

// Emits even if the value is unchanged, as do the setters below. A directly connected slot of
// changed() must therefore not call them unconditionally, or it would recurse.
void YevoStudioState::setObjective(const QString& objective) {
    m_objective = objective;
    Q_EMIT changed();
}

void YevoStudioState::setImageOn(bool on) {
    m_imageOn = on;
    Q_EMIT changed();
}

void YevoStudioState::setAutoPublish(bool on) {
    m_autoPublish = on;
    Q_EMIT changed();
}

void YevoStudioState::setSchedule(std::optional<QDateTime> schedule) {
    m_schedule = std::move(schedule);
    Q_EMIT changed();
}

// Writes the fields directly instead of through setObjective(), so listeners get one changed() and
// find the objective, brief and label already consistent. An unknown label changes nothing and
// emits nothing.
void YevoStudioState::applyPreset(const QString& label) {
    for (const yevo_studio::Preset& preset : yevo_studio::presets()) {
        if (preset.label == label) {
            m_lastPreset = label;
            m_objective = preset.objective;
            m_brief = preset.brief;
            Q_EMIT changed();
            return;
        }
    }
}

// Brand colours alone make this true while brandContextLine() is still empty, so a caller showing
// the line has to handle empty text.
bool YevoStudioState::hasBrandContext() const {
    return !profile().brandColors.isEmpty() || !profile().targetAudience.isEmpty() || !profile().toneOfVoice.isEmpty();
}

QString YevoStudioState::brandContextLine() const {
    QStringList parts;
    for (const QString& part : {profile().toneOfVoice, profile().targetAudience}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral(" · "));
}

// Looks at the profile texts alone. Whether the image switch is on and the profile complete is for
// the caller to check.
QList<yevo_studio::Templated> YevoStudioState::imagePills() const {
    QList<yevo_studio::Templated> out;
    const YevoBrandProfile& p = profile();
    if (!p.brandColors.isEmpty()) {
        // At most two colours are named: with three in the profile, the third is left out of the
        // pill, though requestBody() still sends the whole list.
        out.append({QStringLiteral("Colors: {value1}"), p.brandColors.mid(0, 2).join(QStringLiteral(", "))});
    }
    if (!p.signatureStyle.isEmpty()) {
        out.append({QStringLiteral("Visual style applied"), QString()});
    }
    if (!p.targetAudience.isEmpty()) {
        out.append({QStringLiteral("Audience context"), QString()});
    }
    if (!p.toneOfVoice.isEmpty()) {
        out.append({QStringLiteral("Tone: {value1}"), yevo_studio::tonePill(p.toneOfVoice)});
    }
    return out;
}

QStringList YevoStudioState::loaderPills() const {
    QStringList out{m_platform.toUpper(), m_format.toUpper(),
                    m_imageOn ? QStringLiteral("HD AI visual") : QStringLiteral("Copy only")};
    if (m_imageOn && profileComplete()) {
        out.append(QStringLiteral("Brand brief applied"));
    }
    return out;
}

// Optional values are left out when they are empty, so the body holds no blank listing, schedule
// or brand entries. The listing inputs travel twice: as prose inside "brief" and as separate
// values in "listing_details".
boost::json::object YevoStudioState::requestBody() const {
    boost::json::object body;
    body["platform"] = jsonText(m_platform);
    body["content_type"] = jsonText(m_format);
    body["objective"] = jsonText(m_objective);
    body["brief"] = jsonText(yevo_studio::composedBrief(m_brief, m_listing));
    body["generate_image"] = m_imageOn;
    body["auto_publish"] = m_autoPublish;
    const auto details = yevo_studio::listingDetails(m_listing);
    if (!details.isEmpty()) {
        boost::json::object listing;
        for (const auto& [key, value] : details) {
            listing[key.toStdString()] = jsonText(value);
        }
        body["listing_details"] = std::move(listing);
    }
    if (m_schedule) {
        body["schedule_at"] = jsonText(yevo_studio::scheduleValue(*m_schedule));
    }
    // Brand values accompany image requests only; with the switch off, a text-only request carries
    // none of them.
    if (m_imageOn) {
        const YevoBrandProfile& p = profile();
        const auto text = [&body](const char* key, const QString& value) {
            if (!value.isEmpty()) {
                body[key] = jsonText(value);
            }
        };
        const auto list = [&body](const char* key, const QStringList& values) {
            if (!values.isEmpty()) {
                body[key] = jsonList(values);
            }
        };
        text("brand_name", p.brandName);
        list("brand_colors", p.brandColors);
        text("image_visual_style", p.signatureStyle);
        text("target_audience", p.targetAudience);
        text("tone_of_voice", p.toneOfVoice);
        list("service_areas", p.serviceAreas);
        text("unique_selling_points", p.uniqueSellingPoints);
    }
    return body;
}

QString YevoStudioState::actionLabel() const {
    return m_generating ? QStringLiteral("Generating...") : QStringLiteral("Create Content");
}

// The coroutine gets a QPointer instead of a bare this, because the state can be destroyed while a
// request is pending; the pointer then reads null after the wait.
QCoro::Task<void> YevoStudioState::generate() {
    return run(QPointer<YevoStudioState>(this));
}

void YevoStudioState::cancel() {
    // Acts just while the loader is up. Once the answer has arrived, run() has lowered the loader,
    // so a late cancel cannot interrupt the overview reload or suppress the queue.
    if (!m_loaderShown || m_cancelled) {
        return;
    }
    // The flag is set before the request is withdrawn, so run() sees the cancel however the
    // request ends, whether with an exception or with an answer that was already on its way.
    m_cancelled = true;
    m_loaderShown = false;
    Q_EMIT loaderChanged();
    if (m_cancel) {
        m_cancel->cancel();
    }
}

QCoro::Task<void> YevoStudioState::run(QPointer<YevoStudioState> self) {
    if (!self || self->m_generating) {
        co_return;
    }
    QCoro::Task<bool> asking = yevo_sources::allowed(self->m_sources, QString::fromLatin1(yevo_studio::kGenerateKey));
    const bool allowed = co_await std::move(asking);
    // The generating flag is tested again because it is not set until after the gate. Two quick
    // calls can both wait there; the first to resume sets the flag and the second leaves here.
    if (!self || !allowed || self->m_generating) {
        co_return;
    }
    self->m_generating = true;
    self->m_cancelled = false;
    self->m_loaderShown = true;
    self->m_cancel = CancelHandle::create();
    Q_EMIT self->changed();
    Q_EMIT self->loaderChanged();
    // Copied before the wait, since the switches can be changed during generation and the toast
    // must describe the request that was sent.
    const bool imageOn = self->m_imageOn;
    const bool autoPublish = self->m_autoPublish;
    std::exception_ptr failure;
    std::optional<YevoOverviewData> reloaded;
    try {
        QCoro::Task<BaseResponseModelV2> sending = self->m_sources.generate(self->requestBody(), self->m_cancel);
        const BaseResponseModelV2 answer = co_await std::move(sending);
        // An answer that arrives after a cancel is dropped here: no outcome toast and no reload,
        // so reloaded stays empty.
        if (self && !self->m_cancelled) {
            self->m_loaderShown = false;
            Q_EMIT self->loaderChanged();
            Q_EMIT self->toastRequested(yevo_studio::outcomeToast(answer, imageOn, autoPublish), false);
            QCoro::Task<YevoOverviewData> reading = self->m_sources.overview();
            reloaded = co_await std::move(reading);
        }
    } catch (...) {
        // The exception is kept and handled below, because co_await is not allowed inside a catch
        // block. A failed overview reload ends up here as well.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    // Still set when the request itself failed; a received answer and cancel() have both lowered
    // it already.
    if (self->m_loaderShown) {
        self->m_loaderShown = false;
        Q_EMIT self->loaderChanged();
    }
    // A cancel takes precedence over a stored exception, so the error caused by withdrawing the
    // request is not shown as a failure.
    const bool cancelled = self->m_cancelled;
    if (cancelled) {
        // The request was withdrawn; the back end may still have created the draft before that.
        QCoro::Task<void> checking = reportCancelledDraft(self);
        co_await std::move(checking);
    } else if (failure) {
        Q_EMIT self->toastRequested(network_failure::text(failure), true);
    }
    if (!self) {
        co_return;
    }
    // Cleared after the cancelled-draft check, so generate() stays a no-op until that check has
    // finished.
    self->m_generating = false;
    self->m_cancel.reset();
    Q_EMIT self->changed();
    // The queue opens after the busy state is cleared, and needs both a successful generation and
    // a successful reload.
    if (!cancelled && !failure && reloaded) {
        Q_EMIT self->queueRequested(*reloaded);
    }
}

// Finds the draft by comparison: a post in a freshly read overview whose id is absent from the
// stored one is taken as the draft. The caller must pass a live pointer, as it is used before the
// first wait.
QCoro::Task<void> YevoStudioState::reportCancelledDraft(QPointer<YevoStudioState> self) {
    QSet<std::int64_t> known;
    for (const YevoContentPost& post : self->m_overview.posts) {
        known.insert(post.id);
    }
    try {
        QCoro::Task<YevoOverviewData> reading = self->m_sources.overview();
        const YevoOverviewData now = co_await std::move(reading);
        if (!self) {
            co_return;
        }
        for (const YevoContentPost& post : now.posts) {
            // One unknown id is enough, so the toast appears once even if several posts are new.
            if (!known.contains(post.id)) {
                Q_EMIT self->toastRequested(QString::fromLatin1(yevo_studio::kCancelledDraft), false);
                co_return;
            }
        }
    } catch (...) {
        // Nothing more can be said: the cancel stands.
    }
}
