// The second-generation studio's records: the format parser, status words ("done" for a slide against
// "completed" for a post), canPublish, formatLabel, connections and their expiry, the publish results'
// order, and the strict integer and list rules that fail a whole read.
#include "models/social/yevo_v2_models.h"
#include "utils/json_read.h"

#include <QTimeZone>

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace {

boost::json::object v2Object(const char* text) { return json_read::parse(text).as_object(); }

}  // namespace

TEST(YevoV2Models, FormatParserTrimsAndLowerCases) {
    // Only the underscore spelling names a user image; "user-image" is an unknown word and, like
    // an empty text, falls back to single instead of throwing.
    const struct {
        const char* text;
        YevoPostFormat format;
    } cases[] = {
        {"carousel", YevoPostFormat::carousel}, {"  CAROUSEL ", YevoPostFormat::carousel},
        {"USER_IMAGE", YevoPostFormat::userImage}, {"user-image", YevoPostFormat::single},
        {"", YevoPostFormat::single},           {"story", YevoPostFormat::single},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yevo_v2_models::yevoPostFormatFrom(QString::fromLatin1(c.text)), c.format) << c.text;
    }
    EXPECT_EQ(YevoV2Post::fromJson({}).format, YevoPostFormat::single);
    // This text is the enum's qualified name in camel case, not the "user_image" spelling that the
    // parser reads.
    EXPECT_EQ(yevo_v2_models::formatText(YevoPostFormat::userImage), QStringLiteral("YevoPostFormat.userImage"));
}

TEST(YevoV2Models, PostImageStatusRules) {
    // Only "pending" and "processing" count as working, so "queued" sets no state at all. "done"
    // is a slide's word and leaves a post without a completed image even with an address.
    // Publishing needs a completed image or a caption that is not blank, and a failed image does
    // not stop a post that has a caption.
    const struct {
        const char* json;
        bool working;
        bool completed;
        bool failed;
        bool canPublish;
    } cases[] = {
        {R"({"image_generation_status":" Processing "})", true, false, false, false},
        {R"({"image_generation_status":"pending"})", true, false, false, false},
        {R"({"image_generation_status":"queued"})", false, false, false, false},
        {R"({"image_generation_status":"completed","image_url":"https://x/a.png"})", false, true, false, true},
        // Completed without a picture: no image, but a caption still makes it publishable.
        {R"({"image_generation_status":"completed","image_url":"  ","caption":"Hi"})", false, false, false, true},
        {R"({"image_generation_status":"done","image_url":"https://x/a.png"})", false, false, false, false},
        {R"({"image_generation_status":"FAILED","caption":"  "})", false, false, true, false},
    };
    for (const auto& c : cases) {
        const YevoV2Post post = YevoV2Post::fromJson(v2Object(c.json));
        EXPECT_EQ(post.isImageWorking(), c.working) << c.json;
        // These posts have no slides, so generating depends on the post's own image alone.
        EXPECT_EQ(post.isGenerating(), c.working) << c.json;
        EXPECT_EQ(post.hasCompletedImage(), c.completed) << c.json;
        EXPECT_EQ(post.isImageFailed(), c.failed) << c.json;
        EXPECT_EQ(post.canPublish(), c.canPublish) << c.json;
    }
}

TEST(YevoV2Models, CarouselSlidesFinishWithDoneAndNeedTwoToPublish) {
    const YevoV2Post one = YevoV2Post::fromJson(v2Object(R"({"post_format":"carousel","caption":"x","slides":[
        {"id":1,"image_generation_status":"done","image_url":"https://x/1.png"},
        {"id":2,"image_generation_status":"completed","image_url":"https://x/2.png"},
        {"id":3,"image_generation_status":"done","image_url":""},
        {"id":4,"image_generation_status":"processing"}]})"));
    // Slide 1 is the only one that counts: slide 2 uses the post's word "completed", slide 3 has
    // no address and slide 4 is still working.
    EXPECT_EQ(one.slidesCompleted(), 1);
    EXPECT_FALSE(one.canPublish());  // the caption does not count for a carousel
    EXPECT_TRUE(one.isGenerating());  // a working slide keeps the post generating
    // The label counts every slide in the list, finished or not, hence 4 beside one completed
    // slide.
    EXPECT_EQ(one.formatLabel(), QStringLiteral("Carousel · 4 slides"));

    const YevoV2Post two = YevoV2Post::fromJson(v2Object(R"({"post_format":"carousel","slides":[
        {"image_generation_status":"done","image_url":"https://x/1.png"},
        {"image_generation_status":"failed"},
        {"image_generation_status":"DONE","image_url":"https://x/3.png"}]})"));
    // "DONE" matches without regard to case, so slides 1 and 3 reach the minimum of two. The
    // failed slide between them neither blocks publishing nor keeps the post generating.
    EXPECT_EQ(two.slidesCompleted(), 2);
    EXPECT_TRUE(two.canPublish());
    EXPECT_FALSE(two.isGenerating());
    EXPECT_TRUE(two.slides[1].isFailed());
}

TEST(YevoV2Models, FormatLabels) {
    // The label falls to the plain "Your photo" for "Enhance", because source_image_mode is
    // compared with its case, unlike post_format.
    const struct {
        const char* json;
        const char* label;
    } cases[] = {
        {R"({})", "Single post"},
        {R"({"post_format":"carousel"})", "Carousel · 0 slides"},
        {R"({"post_format":"user_image","source_image_mode":"enhance"})", "Your photo · AI enhanced"},
        {R"({"post_format":"user_image","source_image_mode":"Enhance"})", "Your photo"},
        {R"({"post_format":"user_image","source_image_mode":"as_is"})", "Your photo"},
    };
    for (const auto& c : cases) {
        // The middle dot is two bytes in a UTF-8 source, so fromLatin1 would turn it into two
        // characters and the carousel and enhanced labels would not match.
        EXPECT_EQ(YevoV2Post::fromJson(v2Object(c.json)).formatLabel(), QString::fromUtf8(c.label)) << c.json;
    }
}

TEST(YevoV2Models, FieldRulesAndStrictness) {
    const YevoV2Post post = YevoV2Post::fromJson(v2Object(R"({"id":7.9,"topic":12,"hashtags":["#dubai",null],
        "publish_status":"Published","publish_targets":["facebook"],
        "publish_results":{"facebook":{"ok":true},"instagram":"skipped","linkedin":{"ok":false,"error":"LinkedIn sign-in expired."}}})"));
    EXPECT_EQ(post.id, 7);
    // A numeric topic becomes text, while the id below refuses the reverse conversion from "7".
    EXPECT_EQ(post.topic, QStringLiteral("12"));
    EXPECT_EQ(post.hashtags, (QStringList{QStringLiteral("#dubai"), QStringLiteral("null")}));
    EXPECT_TRUE(post.isPublished());
    // The "skipped" entry is not an object and is left out, so two results remain, facebook before
    // linkedin. The assertion guards the indexing that follows.
    ASSERT_EQ(post.publishResults.size(), 2);
    EXPECT_EQ(post.publishResults[0].target, QStringLiteral("facebook"));
    EXPECT_TRUE(post.publishResults[0].ok);
    EXPECT_EQ(post.publishResults[1].target, QStringLiteral("linkedin"));
    EXPECT_FALSE(post.publishResults[1].ok);
    EXPECT_EQ(post.publishResults[1].error, QStringLiteral("LinkedIn sign-in expired."));
    // A list instead of an object gives no results and does not throw, in contrast to slides,
    // where the wrong container fails the read.
    EXPECT_TRUE(YevoV2Post::fromJson(v2Object(R"({"publish_results":[{"ok":true}]})")).publishResults.isEmpty());

    // A real truncates toward zero; a number past the 64-bit range, whole or real, is held to it.
    const struct {
        const char* json;
        std::int64_t id;
    } ids[] = {
        {R"({"id":-7.9})", -7},         {R"({"id":18446744073709551615})", INT64_MAX},
        {R"({"id":1e300})", INT64_MAX}, {R"({"id":-1e300})", INT64_MIN},
        {R"({"id":null})", 0},
    };
    // The two ends need separate handling: 18446744073709551615 is parsed as an unsigned integer,
    // while 1e300 is a double, and converting a double outside the 64-bit range is undefined in
    // C++, so it has to be limited before the cast.
    for (const auto& c : ids) {
        EXPECT_EQ(YevoV2Post::fromJson(v2Object(c.json)).id, c.id) << c.json;
    }

    // One bad slide or a hashtag text in place of a list fails the whole post, so no half-read
    // post comes back.
    for (const char* bad : {R"({"id":"7"})", R"({"slides":[{"id":"1"}]})", R"({"slides":[3]})", R"({"hashtags":"#a"})",
                            R"({"slides":{"id":1}})"}) {
        EXPECT_THROW((void)YevoV2Post::fromJson(v2Object(bad)), json_read::JsonReadError) << bad;
    }
    EXPECT_THROW((void)YevoTrendTopic::fromJson(v2Object(R"({"suggested_slide_count":"7"})")), json_read::JsonReadError);
    // Null means the default here, which is 5 slides and not 0 as for an id.
    EXPECT_EQ(YevoTrendTopic::fromJson(v2Object(R"({"suggested_slide_count":null})")).suggestedSlideCount, 5);
}

TEST(YevoV2Models, ConnectionsAndConnectedTargets) {
    // Platform names are matched exactly, so "Facebook" is passed over, while the status is
    // trimmed and read without regard to case. Only the JSON value true marks a connection as
    // expired: instagram drops out, but facebook with the text "true" stays connected.
    const YevoV2PlatformsData data = YevoV2PlatformsData::fromJson(v2Object(R"({"linkedin_configured":true,"connections":[
        {"platform":"linkedin","status":"active"},
        {"platform":"Facebook","status":"active"},
        {"platform":"instagram","status":"ACTIVE","is_expired":true},
        {"platform":"facebook","status":" Active ","is_expired":"true"},
        {"platform":"facebook","status":"revoked"}]})"));
    EXPECT_TRUE(data.linkedinConfigured);
    // Facebook comes before linkedin although linkedin is first in the answer, and the second,
    // revoked facebook entry neither adds a duplicate nor cancels the active one.
    EXPECT_EQ(data.connectedTargets(), (QStringList{QStringLiteral("facebook"), QStringLiteral("linkedin")}));
    EXPECT_FALSE(data.isConnected(QStringLiteral("instagram")));
    EXPECT_EQ(data.forPlatform(QStringLiteral("facebook"))->status, QStringLiteral(" Active "));  // the first in order
    EXPECT_FALSE(data.forPlatform(QStringLiteral("tiktok")).has_value());
    EXPECT_FALSE(YevoV2PlatformsData::fromJson(v2Object(R"({"linkedin_configured":"true"})")).linkedinConfigured);
}

TEST(YevoV2Models, DaysUntilExpiryTruncatesTowardZero) {
    // The current time is passed in, so the expected days do not depend on when the test runs.
    const QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    // 36 hours ahead is 1.5 days and gives 1; 10 hours past gives 0, not -1, so 0 covers both
    // sides of the expiry. With an offset, 12:00:00.250+04:00 is 08:00 UTC, two days and 20 hours
    // away, hence 2, while 16:00+04:00 is 12:00 UTC, exactly 3 days. Unreadable and empty texts
    // give no value.
    const struct {
        QString expiry;
        std::optional<int> days;
    } cases[] = {
        {now.addSecs(36 * 3600).toString(Qt::ISODate), 1},
        {now.addSecs(-10 * 3600).toString(Qt::ISODate), 0},
        {now.addDays(-3).addSecs(-60).toString(Qt::ISODate), -3},
        {QStringLiteral("2026-12-21T12:00:00.250+04:00"), 2},
        {QStringLiteral("2026-12-21T16:00:00+04:00"), 3},
        {QStringLiteral("soon"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        YevoV2Connection connection;
        connection.tokenExpiresAt = c.expiry;
        EXPECT_EQ(connection.daysUntilExpiry(now), c.days) << c.expiry.toStdString();
    }
    // Without a zone the expiry is local time: a date alone is its local midnight, and the time may
    // follow the date after a blank as well as after "T".
    const QDateTime localNow(QDate(2026, 12, 18), QTime(12, 0));
    // From noon on the 18th, the date alone means midnight on the 21st, 2.5 days away, so 2. The
    // last text is half a second short of three full days and also gives 2, which shows that the
    // fraction is read and not rounded up.
    const struct {
        const char* expiry;
        int days;
    } local[] = {{"2026-12-21T12:00:00", 3}, {"2026-12-21 12:00:00", 3}, {"2026-12-21", 2}, {"2026-12-21 11:59:59.5", 2}};
    for (const auto& c : local) {
        YevoV2Connection connection;
        connection.tokenExpiresAt = QString::fromLatin1(c.expiry);
        EXPECT_EQ(connection.daysUntilExpiry(localNow), std::optional<int>(c.days)) << c.expiry;
    }
}
