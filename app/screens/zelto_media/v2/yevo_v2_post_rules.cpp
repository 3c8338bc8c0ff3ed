/*
 * Turns the screens' inputs and a post's state into request bodies, labels and pills, without
 * network calls or widgets. The functions keep no state between calls, so a screen can call them
 * again on each redraw. The body builders take what the user chose, and the report and pill
 * functions read the post that comes back.
 */
#include "screens/zelto_media/v2/yevo_v2_post_rules.h"

#include "screens/zelto_media/yevo_sources.h"

#include <boost/json.hpp>

#include <algorithm>


namespace yevo_v2_posts {

const QList<Goal>& goals() {
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid. The keys are what studioBody() sends as "objective", and StudioInputs starts on the
    // first of them.
    static const QList<Goal> all{
        {QStringLiteral("lead_generation"), QStringLiteral("Get leads")},
        {QStringLiteral("brand_awareness"), QStringLiteral("Build awareness")},
        {QStringLiteral("listing_promotion"), QStringLiteral("Promote a listing")},
        {QStringLiteral("social_proof"), QStringLiteral("Show social proof")},
        {QStringLiteral("education"), QStringLiteral("Educate")},
    };
    return all;
}

QString platformOf(const YevoBrandProfile& profile) {
    return profile.defaultPlatform.trimmed().isEmpty() ? QStringLiteral("instagram") : profile.defaultPlatform;
}

QStringList firstTargets(const QStringList& connected) {
    return connected.isEmpty() ? QStringList() : QStringList{connected.first()};
}

// The two sources send different texts: a photo post carries `notes`, an AI post carries `brief`,
// and the unused one is left out even when filled. The object keeps its keys in the order they are
// added, which is why shared keys are written out in both branches.
boost::json::object studioBody(const StudioInputs& in) {
    boost::json::object body;
    if (in.source == Source::myPhoto) {
        // Base64 makes 4 characters of every 3 bytes, so a 300 kB photo adds about 400 kB to the
        // body. The caller must have a photo by now; an empty one becomes an empty string.
        body["image_base64"] = boost::json::string(in.photo.toBase64().toStdString());
        body["mode"] = yevo_sources::jsonText(in.photoMode);
        const QString instruction = in.instruction.trimmed();
        // An instruction typed before switching to another mode stays in the inputs, so the mode
        // is tested as well as the text.
        if (in.photoMode == QLatin1String("enhance") && !instruction.isEmpty()) {
            body["enhance_instruction"] = yevo_sources::jsonText(instruction);
        }
        body["platform"] = yevo_sources::jsonText(in.platform);
        body["content_type"] = "post";
        body["objective"] = yevo_sources::jsonText(in.goal);
        body["notes"] = yevo_sources::jsonText(in.notes.trimmed());
    } else {
        body["platform"] = yevo_sources::jsonText(in.platform);
        body["content_type"] = "post";
        body["objective"] = yevo_sources::jsonText(in.goal);
        body["brief"] = yevo_sources::jsonText(in.brief.trimmed());
        body["generate_image"] = in.generateImage;
    }
    body["auto_publish"] = in.autoPublish;
    body["publish_targets"] = yevo_sources::jsonList(in.targets);
    return body;
}

int clampSlides(std::int64_t suggested) {
    // Clamped at 64 bits before the cast, so a huge count cannot wrap: 1 gives 3, 5 stays 5 and 12
    // gives 7.
    return static_cast<int>(std::clamp<std::int64_t>(suggested, 3, 7));
}

// A picked topic wins over an own one, so the two keys never go out together. `slideCount` is sent
// as given; holding it to the range is the caller's part, through clampSlides().
boost::json::object carouselBody(std::optional<std::int64_t> topicId, const QString& ownTopic, int slideCount,
                                 const QString& platform, bool autoPublish, const QStringList& targets) {
    boost::json::object body;
    if (topicId) {
        body["topic_id"] = *topicId;
    } else {
        body["topic"] = yevo_sources::jsonText(ownTopic.trimmed());
    }
    body["slide_count"] = slideCount;
    body["platform"] = yevo_sources::jsonText(platform.trimmed().isEmpty() ? QStringLiteral("instagram") : platform);
    body["auto_publish"] = autoPublish;
    body["publish_targets"] = yevo_sources::jsonList(targets);
    return body;
}

PublishReport publishReport(const YevoV2Post& answer, const QStringList& chosen, const QString& success, bool byKey) {
    // A failure outranks everything else: one failed target is reported even if the others went
    // through or the post counts as published. Results for targets outside `chosen` count here
    // too.
    for (const YevoPublishResult& result : answer.publishResults) {
        if (!result.ok) {
            const QString name = byKey ? result.target : yevo_v2_models::platformLabel(result.target);
            return {name + QStringLiteral(": ") + result.error, true, false};
        }
    }
    // Starts false for an empty choice, since "every target answered" would otherwise hold with no
    // targets at all; then isPublished() alone can confirm. With Facebook and LinkedIn chosen and
    // just a Facebook result, it ends false.
    bool everyTarget = !chosen.isEmpty();
    for (const QString& target : chosen) {
        const bool answered = std::any_of(answer.publishResults.cbegin(), answer.publishResults.cend(),
                                          [&target](const YevoPublishResult& result) { return result.target == target; });
        everyTarget = everyTarget && answered;
    }
    if (everyTarget || answer.isPublished()) {
        return {success, false, true};
    }
    return {QString::fromLatin1(kNotConfirmed), false, false};
}

ReadyPill readyPill(const YevoV2Post& post) {
    const int done = post.slidesCompleted();
    const int all = static_cast<int>(post.slides.size());
    return {QStringLiteral("%1/%2 ready").arg(done).arg(all), done == all};
}

QString captionToCopy(const YevoV2Post& post) {
    QStringList parts;
    for (const QString& part : {post.caption, post.callToAction, post.hashtags.join(u' ')}) {
        // The trimmed text serves for the test alone; a part is copied with its own spacing.
        // Caption "Hi", a blank call to action and the tags #a and #b give "Hi", an empty line,
        // then "#a #b".
        if (!part.trimmed().isEmpty()) {
            parts.append(part);
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

// The order of the tests is the rule: a scheduled post whose image failed shows "Needs attention",
// not "Scheduled", because the failure is tested first.
StatusPill statusPill(const YevoV2Post& post) {
    if (post.isPublished()) {
        return {QStringLiteral("Published"), Tone::success, QStringLiteral("check_circle")};
    }
    if (post.isGenerating()) {
        if (post.format == YevoPostFormat::carousel) {
            return {QStringLiteral("%1/%2 rendering").arg(post.slidesCompleted()).arg(post.slides.size()), Tone::accent,
                    QStringLiteral("hourglass_empty")};
        }
        return {QStringLiteral("Rendering"), Tone::accent, QStringLiteral("hourglass_empty")};
    }
    if (post.isImageFailed()) {
        return {QStringLiteral("Needs attention"), Tone::danger, QStringLiteral("priority_high")};
    }
    if (!post.scheduleAt.isEmpty()) {
        return {QStringLiteral("Scheduled"), Tone::neutral, QStringLiteral("schedule")};
    }
    return {QStringLiteral("Draft"), Tone::neutral, QStringLiteral("description")};
}

QString queueButton(const YevoV2Post& post) {
    // The queue card enables its button by the same canPublish() test, so "Publish" is never the
    // label of a post that cannot be published.
    if (post.canPublish()) {
        return QStringLiteral("Publish");
    }
    return post.format == YevoPostFormat::carousel ? QStringLiteral("Slides still rendering")
                                                   : QStringLiteral("Image still rendering");
}

QStringList queueTargets(const YevoV2Post& post, const QStringList& connected) {
    return post.publishTargets.isEmpty() ? connected : post.publishTargets;
}

}  // namespace yevo_v2_posts
