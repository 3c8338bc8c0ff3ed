// What the post studio, the carousel builder and the content queue decide without widgets: the request
// bodies of the three generations, the first publish targets, the slide count a topic sets, the words a
// publication ends with, the queue's status pill and publish button, and the caption to copy.
#pragma once

#include "models/social/yevo_overview.h"
#include "models/social/yevo_v2_models.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>

namespace yevo_v2_posts {

inline constexpr char kPublishKey[] = "zelto_media.yevo_v2.publish";
inline constexpr char kUploadKey[] = "zelto_media.yevo_v2.upload_image";
inline constexpr char kStudioKey[] = "zelto_media.yevo_v2.studio";
inline constexpr char kCarouselKey[] = "zelto_media.yevo_v2.carousel";
inline constexpr char kQueueKey[] = "zelto_media.yevo_v2.queue";

// A goal of a post: its request key and its chip label (English, shown as written).
struct Goal {
    QString key;
    QString label;
};
[[nodiscard]] const QList<Goal>& goals();

// The brand profile's default platform, "instagram" when it is blank (any other value is kept).
[[nodiscard]] QString platformOf(const YevoBrandProfile& profile);
// The first connected target, or none.
[[nodiscard]] QStringList firstTargets(const QStringList& connected);

enum class Source { ai, myPhoto };

// Everything a post generation is built from.
struct StudioInputs {
    Source source = Source::ai;
    QString platform = QStringLiteral("instagram");
    QString goal = QStringLiteral("lead_generation");
    bool generateImage = true;
    QString photoMode = QStringLiteral("as_is");
    QByteArray photo;
    QString brief;
    QString notes;
    QString instruction;
    bool autoPublish = false;
    QStringList targets;
};
// The body of "yevo/v2/generate" (source ai) or "yevo/v2/generate-from-image" (my photo), keys in order.
[[nodiscard]] boost::json::object studioBody(const StudioInputs& inputs);

// A topic's suggested count held to the slider's 3 … 7.
[[nodiscard]] int clampSlides(std::int64_t suggested);
// The body of "yevo/v2/carousel/generate": "topic_id" for a picked topic, else the trimmed own "topic".
[[nodiscard]] boost::json::object carouselBody(std::optional<std::int64_t> topicId, const QString& ownTopic, int slideCount,
                                               const QString& platform, bool autoPublish, const QStringList& targets);

// What a publication says: the first failed target ("Facebook: …", or the key "linkedin: …" when
// `byKey`), else `success` when the answer holds a result for every chosen target and none failed or
// the post counts as published, else "Publishing was not confirmed yet. Check the content queue.".
struct PublishReport {
    QString text;
    bool failed = false;
    bool confirmed = false;
};
[[nodiscard]] PublishReport publishReport(const YevoV2Post& answer, const QStringList& chosen, const QString& success,
                                          bool byKey = false);

inline constexpr char kNotConfirmed[] = "Publishing was not confirmed yet. Check the content queue.";
inline constexpr char kWithdrawn[] =
    "The request was withdrawn. A post made before that shows in the content queue.";
inline constexpr char kStillRendering[] = "Still rendering. Check the content queue later.";

// "2/5 ready": finished slides over all; `complete` when the two are equal.
struct ReadyPill {
    QString text;
    bool complete = false;
};
[[nodiscard]] ReadyPill readyPill(const YevoV2Post& post);

// Caption, call to action and the hashtags joined by spaces, the blank ones left out, one empty line apart.
[[nodiscard]] QString captionToCopy(const YevoV2Post& post);

enum class Tone { success, accent, danger, neutral };
struct StatusPill {
    QString text;  // English
    Tone tone = Tone::neutral;
    QString glyph;
};
// The queue's status: published, rendering ("2/5 rendering" for a carousel), needs attention,
// scheduled, draft — the first that holds.
[[nodiscard]] StatusPill statusPill(const YevoV2Post& post);
// The queue card's publish button: "Publish" when the post can be published, else "Slides still
// rendering" (carousel) or "Image still rendering".
[[nodiscard]] QString queueButton(const YevoV2Post& post);
// The post's own publish targets, else the connected ones.
[[nodiscard]] QStringList queueTargets(const YevoV2Post& post, const QStringList& connected);

}  // namespace yevo_v2_posts
