// The rules the post studio, the carousel builder and the queue share: the generation bodies by source
// (trimmed texts, left-out keys, key order), the slide clamp, what a publication says, the queue's status
// pill precedence, its publish button and target fallback, the ready pill and the caption to copy.
#include "screens/zelto_media/v2/yevo_v2_post_rules.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

// boost::json::object iterates in insertion order, so comparing this list checks the order of the
// keys as well as which ones are present.
std::vector<std::string> v2prKeys(const boost::json::object& body) {
    std::vector<std::string> keys;
    for (const auto& member : body) {
        keys.emplace_back(member.key());
    }
    return keys;
}

// The url is separate from the status so that a slide can be "done" and still have no picture, a
// state the ready count has to tell apart.
YevoPostSlide v2prSlide(const char* status, const char* url = "") {
    YevoPostSlide slide;
    slide.imageGenerationStatus = QString::fromLatin1(status);
    slide.imageUrl = QString::fromLatin1(url);
    return slide;
}

YevoPublishResult v2prResult(const char* target, bool ok, const char* error = "") {
    return {QString::fromLatin1(target), ok, QString::fromLatin1(error)};
}

}  // namespace

// One StudioInputs is carried through all the steps, so values set for an earlier source or mode
// are still there later and must not leak into a body that has no use for them.
TEST(YevoV2PostRules, BodiesBySource) {
    using yevo_v2_posts::Source;
    yevo_v2_posts::StudioInputs in;
    in.platform = QStringLiteral("linkedin");
    in.brief = QStringLiteral("  Just listed  ");
    in.instruction = QStringLiteral("warmer tones");  // left from an earlier enhance
    in.targets = {QStringLiteral("facebook")};
    const boost::json::object ai = yevo_v2_posts::studioBody(in);
    EXPECT_EQ(v2prKeys(ai), (std::vector<std::string>{"platform", "content_type", "objective", "brief", "generate_image",
                                                   "auto_publish", "publish_targets"}));
    EXPECT_EQ(ai.at("brief").as_string(), "Just listed");
    EXPECT_EQ(ai.at("platform").as_string(), "linkedin");
    EXPECT_EQ(ai.at("content_type").as_string(), "post");
    EXPECT_TRUE(ai.at("generate_image").as_bool());

    in.source = Source::myPhoto;
    // The length is given because the bytes are raw data, not text. The four bytes 89 50 4E 47
    // encode to "iVBORw==", with two padding signs because one byte is left over after the first
    // group of three.
    in.photo = QByteArray("\x89PNG", 4);
    in.notes = QStringLiteral("   ");
    const boost::json::object asIs = yevo_v2_posts::studioBody(in);
    // The brief and the instruction are still filled in here, yet neither key appears: this source
    // sends notes instead of a brief, and the default photo mode takes no instruction. Blank notes
    // keep their key with an empty string.
    EXPECT_EQ(v2prKeys(asIs), (std::vector<std::string>{"image_base64", "mode", "platform", "content_type", "objective", "notes",
                                                      "auto_publish", "publish_targets"}));
    EXPECT_EQ(asIs.at("image_base64").as_string(), "iVBORw==");
    EXPECT_EQ(asIs.at("notes").as_string(), "");

    in.photoMode = QStringLiteral("enhance");
    in.instruction = QStringLiteral("  ");
    // Unlike blank notes, an instruction that is blank after trimming loses its key altogether.
    EXPECT_FALSE(yevo_v2_posts::studioBody(in).contains("enhance_instruction"));
    in.instruction = QStringLiteral(" brighten the sky ");
    const boost::json::object enhance = yevo_v2_posts::studioBody(in);
    // Index 2 puts the instruction right after image_base64 and mode, ahead of the platform.
    EXPECT_EQ(v2prKeys(enhance)[2], "enhance_instruction");
    EXPECT_EQ(enhance.at("enhance_instruction").as_string(), "brighten the sky");
}

TEST(YevoV2PostRules, CarouselBodyAndSlideClamp) {
    // Both a topic id and a typed text are passed, and the id wins: no "topic" key is sent. The
    // empty platform falls back to instagram.
    const boost::json::object picked = yevo_v2_posts::carouselBody(301, QStringLiteral("typed after"), 7, QString(), false, {});
    EXPECT_EQ(v2prKeys(picked), (std::vector<std::string>{"topic_id", "slide_count", "platform", "auto_publish", "publish_targets"}));
    EXPECT_EQ(picked.at("topic_id").as_int64(), 301);
    EXPECT_EQ(picked.at("platform").as_string(), "instagram");
    const boost::json::object own =
        yevo_v2_posts::carouselBody(std::nullopt, QStringLiteral("  Off-plan tips "), 5, QStringLiteral("facebook"), true, {});
    EXPECT_EQ(own.at("topic").as_string(), "Off-plan tips");
    EXPECT_FALSE(own.contains("topic_id"));
    EXPECT_TRUE(own.at("auto_publish").as_bool());
    // No targets still means an empty array under the key, even with auto_publish on; as_array
    // would throw if the value were of another kind.
    EXPECT_TRUE(own.at("publish_targets").as_array().empty());
    // The allowed range is 3 to 7: 12 comes down to 7, 1 and -4 go up to 3, and 5 passes
    // unchanged.
    for (const auto& [suggested, shown] : std::vector<std::pair<std::int64_t, int>>{{12, 7}, {1, 3}, {5, 5}, {-4, 3}}) {
        EXPECT_EQ(yevo_v2_posts::clampSlides(suggested), shown) << suggested;
    }
}

TEST(YevoV2PostRules, WhatAPublicationSays) {
    const QStringList both{QStringLiteral("facebook"), QStringLiteral("linkedin")};
    struct Case {
        QList<YevoPublishResult> results;
        QString publishStatus;
        // Chooses how a failed target is named: by its key, "linkedin", when true, or by its
        // display name, "LinkedIn", when false.
        bool byKey;
        QString said;
    };
    const QString notConfirmed = QString::fromLatin1(yevo_v2_posts::kNotConfirmed);
    // The rows fix the precedence. A target's error is reported even when the post's status is
    // "published"; with no error, that status is enough without any results, and it is matched
    // after trimming and without regard to case. Otherwise each requested target needs a
    // successful result of its own.
    const std::vector<Case> cases{
        {{v2prResult("facebook", true), v2prResult("linkedin", true)}, {}, false, QStringLiteral("Published")},
        {{v2prResult("facebook", true), v2prResult("linkedin", false, "Expired.")}, QStringLiteral("published"), false,
         QStringLiteral("LinkedIn: Expired.")},
        {{v2prResult("facebook", true), v2prResult("linkedin", false, "Expired.")}, {}, true, QStringLiteral("linkedin: Expired.")},
        // A target without a result is not confirmed, unless the post counts as published.
        {{v2prResult("facebook", true)}, QStringLiteral("draft"), false, notConfirmed},
        {{}, QStringLiteral(" Published "), false, QStringLiteral("Published")},
        {{}, {}, false, notConfirmed},
    };
    for (const Case& c : cases) {
        YevoV2Post post;
        post.publishResults = c.results;
        post.publishStatus = c.publishStatus;
        EXPECT_EQ(yevo_v2_posts::publishReport(post, both, QStringLiteral("Published"), c.byKey).text, c.said);
    }
}

TEST(YevoV2PostRules, QueueStatusButtonAndTargets) {
    struct Case {
        YevoPostFormat format;
        QString image;
        QList<YevoPostSlide> slides;
        QString publish;
        QString schedule;
        QString caption;
        QString pill;
        QString button;
    };
    // Only "done" slides with a picture count as ready. The last slide has a url but the status
    // "completed", which is a word for single images, so the count is 2 of 5 and not 3.
    const QList<YevoPostSlide> twoOfFive{v2prSlide("done", "https://x/1.png"), v2prSlide("done", "https://x/2.png"),
                                         v2prSlide("pending"), v2prSlide("failed"), v2prSlide("completed", "https://x/5.png")};
    // The pill is decided in the order published, rendering, failed, scheduled, draft. The button
    // is decided separately from the image or slides: a published post can still show "Image still
    // rendering", two ready slides are enough for "Publish" while one is not, and a user's own
    // photo can be published although its image status is "failed".
    const std::vector<Case> cases{
        {YevoPostFormat::single, QStringLiteral("pending"), {}, QStringLiteral("published"), QStringLiteral("2026-12-20"), {},
         QStringLiteral("Published"), QStringLiteral("Image still rendering")},
        {YevoPostFormat::carousel, {}, twoOfFive, {}, {}, {}, QStringLiteral("2/5 rendering"), QStringLiteral("Publish")},
        {YevoPostFormat::single, QStringLiteral(" Processing"), {}, {}, QStringLiteral("2026-12-20"), {}, QStringLiteral("Rendering"),
         QStringLiteral("Image still rendering")},
        {YevoPostFormat::single, QStringLiteral("failed"), {}, {}, QStringLiteral("2026-12-20"), {}, QStringLiteral("Needs attention"),
         QStringLiteral("Image still rendering")},
        {YevoPostFormat::userImage, QStringLiteral("failed"), {}, {}, {}, QStringLiteral("Sea views"), QStringLiteral("Needs attention"),
         QStringLiteral("Publish")},
        {YevoPostFormat::carousel, {}, {v2prSlide("done", "https://x/1.png")}, {}, QStringLiteral("2026-12-20"), QStringLiteral("Caption"),
         QStringLiteral("Scheduled"), QStringLiteral("Slides still rendering")},
        {YevoPostFormat::single, QStringLiteral("queued"), {}, {}, {}, {}, QStringLiteral("Draft"), QStringLiteral("Image still rendering")},
    };
    for (const Case& c : cases) {
        YevoV2Post post;
        post.format = c.format;
        post.imageGenerationStatus = c.image;
        post.slides = c.slides;
        post.publishStatus = c.publish;
        post.scheduleAt = c.schedule;
        post.caption = c.caption;
        EXPECT_EQ(yevo_v2_posts::statusPill(post).text, c.pill) << c.pill.toStdString();
        EXPECT_EQ(yevo_v2_posts::queueButton(post), c.button) << c.pill.toStdString();
    }
    YevoV2Post own;
    own.publishTargets = {QStringLiteral("linkedin")};
    const QStringList connected{QStringLiteral("facebook"), QStringLiteral("instagram")};
    // The post's own targets win even though linkedin is not among the connected platforms; the
    // connected list is used only when the post names none.
    EXPECT_EQ(yevo_v2_posts::queueTargets(own, connected), QStringList{QStringLiteral("linkedin")});
    EXPECT_EQ(yevo_v2_posts::queueTargets(YevoV2Post{}, connected), connected);
}

TEST(YevoV2PostRules, ReadyPillAndCaptionToCopy) {
    YevoV2Post post;
    // The last slide is "done" but has no url, so it is not counted and the pill reads 2/5.
    post.slides = {v2prSlide("done", "https://x/1.png"), v2prSlide("done", "https://x/2.png"), v2prSlide("pending"),
                   v2prSlide("failed"), v2prSlide("done")};
    EXPECT_EQ(yevo_v2_posts::readyPill(post).text, QStringLiteral("2/5 ready"));
    EXPECT_FALSE(yevo_v2_posts::readyPill(post).complete);
    EXPECT_TRUE(yevo_v2_posts::readyPill(YevoV2Post{}).complete);  // 0/0 is all there is

    post.caption = QStringLiteral("Sea views.");
    // A blank call to action must add no paragraph of its own: the hashtags follow the caption
    // after a single blank line, joined by spaces.
    post.callToAction = QStringLiteral("   ");
    post.hashtags = {QStringLiteral("#Dubai"), QStringLiteral("#Marina")};
    EXPECT_EQ(yevo_v2_posts::captionToCopy(post), QStringLiteral("Sea views.\n\n#Dubai #Marina"));
}
