// zelto_demo_backend's second-generation posts read by the app's readers: the 8 trends, the 64 seeded
// posts in every format by the first page of 20, a post's picture finishing at the third detail read, a
// carousel's slides one per read with slide 4 failing until its retry, a photo post refused when too large
// or not an image, publishing (LinkedIn not connected, Instagram without a picture) and the scenario
// without a LinkedIn application.
#include "demo_backend_process.h"

#include "models/social/yevo_v2_models.h"

#include <QBuffer>
#include <QImage>

#include <set>

using namespace demo_backend_tests;

namespace {

// Expects an answer with a "data" object. at() and as_object() throw otherwise, so an error answer
// ends the test with an exception and not with an empty post.
YevoV2Post v2dbPost(const Answer& answer) {
    return YevoV2Post::fromJson(answer.object().at("data").as_object());
}

// Lists posts by a ready-made query string, in the order the server gives them. Unlike a detail
// read, listing does not move a new post's picture on.
QList<YevoV2Post> v2dbPosts(DemoBackendProcess& backend, const QString& query, const QString& token) {
    const Answer answer = backend.call("GET", QStringLiteral("yevo/v2/posts?") + query, {}, token);
    QList<YevoV2Post> posts;
    // Named so that the parsed rows outlive the loop over them; a reference into a temporary would
    // dangle.
    const boost::json::object body = answer.object();
    for (const boost::json::value& row : body.at("data").as_array()) {
        posts.append(YevoV2Post::fromJson(row.as_object()));
    }
    return posts;
}

}  // namespace

TEST(DemoBackendYevoV2, TrendsSeedAndRendering) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("yevo/v2/trends?region=UAE")).status, 401);
    const QString agent = backend.signIn(kAgentEmail);
    const boost::json::array trends =
        backend.call("GET", QStringLiteral("yevo/v2/trends?region=UAE"), {}, agent).object().at("data").as_array();
    ASSERT_EQ(trends.size(), 8U);
    // Eight trends share four suggested slide counts. The set must match exactly, so a missing
    // count fails the test and so does an extra one.
    std::set<std::int64_t> counts;
    for (const boost::json::value& row : trends) {
        counts.insert(YevoTrendTopic::fromJson(row.as_object()).suggestedSlideCount);
    }
    EXPECT_EQ(counts, (std::set<std::int64_t>{1, 5, 7, 12}));

    const QList<YevoV2Post> first = v2dbPosts(backend, QStringLiteral("page=1&per_page=20"), agent);
    EXPECT_EQ(first.size(), 20);
    int all = 0;
    std::set<QString> states;
    for (const char* format : {"carousel", "single", "user_image"}) {
        // Each format is read in one page of up to 50. The three sizes must add up to 64, so a
        // list cut off at the page size would show in the sum.
        const QList<YevoV2Post> some = v2dbPosts(backend, QStringLiteral("page=1&per_page=50&format=") + QString::fromLatin1(format), agent);
        all += static_cast<int>(some.size());
        for (const YevoV2Post& post : some) {
            EXPECT_EQ(post.format, yevo_v2_models::yevoPostFormatFrom(QString::fromLatin1(format)));
            // The first match wins, so every post lands in exactly one state: a published post
            // whose picture failed counts as published. All four states must turn up among the
            // seeded posts.
            states.insert(post.isPublished() ? QStringLiteral("published") : post.isGenerating() ? QStringLiteral("rendering")
                                               : post.isImageFailed()                             ? QStringLiteral("failed")
                                                                                                  : QStringLiteral("ready"));
        }
    }
    EXPECT_EQ(all, 64);
    EXPECT_EQ(states.size(), 4U);

    // With auto_publish false the target is given but nothing goes out yet, which leaves this post
    // for the publish call near the end.
    const Answer made = backend.post(QStringLiteral("yevo/v2/generate"),
                                     {{"platform", "instagram"}, {"content_type", "post"}, {"objective", "lead_generation"},
                                      {"brief", "2BR in Marina Gate"}, {"generate_image", true}, {"auto_publish", false},
                                      {"publish_targets", boost::json::array{"facebook"}}},
                                     agent);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    const YevoV2Post post = v2dbPost(made);
    EXPECT_TRUE(post.isImageWorking());
    EXPECT_EQ(v2dbPosts(backend, QStringLiteral("page=1&per_page=20"), agent).front().id, post.id);
    const QString detail = QStringLiteral("yevo/v2/posts/%1").arg(post.id);
    QStringList seen;
    // Each detail read moves the picture on by one step: pending, processing, completed. A fourth
    // read after the loop must still find it completed.
    for (int read = 0; read < 3; ++read) {
        seen.append(v2dbPost(backend.call("GET", detail, {}, agent)).imageGenerationStatus);
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("pending"), QStringLiteral("processing"), QStringLiteral("completed")}));
    EXPECT_TRUE(v2dbPost(backend.call("GET", detail, {}, agent)).hasCompletedImage());

    const Answer carousel = backend.post(QStringLiteral("yevo/v2/carousel/generate"),
                                         {{"topic_id", 301}, {"slide_count", 5}, {"platform", "instagram"}, {"auto_publish", false},
                                          {"publish_targets", boost::json::array{}}},
                                         agent);
    ASSERT_EQ(carousel.status, 200) << carousel.body.toStdString();
    const YevoV2Post slides = v2dbPost(carousel);
    // Fatal on a wrong count, because the fourth slide is taken by index below.
    ASSERT_EQ(slides.slides.size(), 5);
    const QString slideDetail = QStringLiteral("yevo/v2/posts/%1").arg(slides.id);
    YevoV2Post now;
    for (int read = 0; read < 5; ++read) {
        now = v2dbPost(backend.call("GET", slideDetail, {}, agent));
        // Over the five reads this expects 1, 2, 3, 3, 4. The fourth read finishes no slide, as
        // slide 4 fails; on the last one min(5, 3) + 1 = 4 counts slide 5.
        EXPECT_EQ(now.slidesCompleted(), std::min(read + 1, 3) + (read == 4 ? 1 : 0)) << read;
    }
    EXPECT_TRUE(now.slides[3].isFailed());
    // A failed slide doesn't keep the carousel generating: four done and one failed is an end
    // state until a retry.
    EXPECT_FALSE(now.isGenerating());
    // The slide is named by its own id, not by its place in the list. Index 3 is the fourth slide.
    const Answer retried = backend.post(QStringLiteral("yevo/v2/posts/%1/slides/%2/retry").arg(slides.id).arg(now.slides[3].id), {}, agent);
    ASSERT_EQ(retried.status, 200) << retried.body.toStdString();
    EXPECT_TRUE(v2dbPost(retried).isGenerating());
    // A single read finishes the retried slide and brings the count from 4 to 5, so it does not
    // fail a second time.
    EXPECT_EQ(v2dbPost(backend.call("GET", slideDetail, {}, agent)).slidesCompleted(), 5);

    // Not connected: LinkedIn's sign-in; Instagram is refused without a picture.
    const Answer published = backend.post(QStringLiteral("yevo/v2/posts/%1/publish").arg(post.id),
                                          {{"targets", boost::json::array{"facebook", "linkedin"}}}, agent);
    ASSERT_EQ(published.status, 200) << published.body.toStdString();
    const YevoV2Post out = v2dbPost(published);
    // One result per target, in the order they were sent: Facebook goes through and LinkedIn is
    // refused. The call still answers 200, and one success is enough for the post to count as
    // published.
    ASSERT_EQ(out.publishResults.size(), 2);
    EXPECT_TRUE(out.publishResults[0].ok);
    EXPECT_EQ(out.publishResults[1].error, QStringLiteral("LinkedIn sign-in expired. Reconnect LinkedIn."));
    EXPECT_TRUE(out.isPublished());
    const Answer bare = backend.post(QStringLiteral("yevo/v2/generate"), {{"brief", "no picture"}, {"generate_image", false}}, agent);
    const Answer instagram = backend.post(QStringLiteral("yevo/v2/posts/%1/publish").arg(v2dbPost(bare).id),
                                          {{"targets", boost::json::array{"instagram"}}}, agent);
    // The refusal is read from the target's own result in the returned post.
    EXPECT_FALSE(v2dbPost(instagram).publishResults.front().ok);
}

TEST(DemoBackendYevoV2, PhotoPostsAndNoLinkedInApplication) {
    // The arguments start the backend in a scenario of its own, in which the platforms answer
    // reports LinkedIn as not configured.
    DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("yevo-v2-linkedin-off")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    EXPECT_FALSE(backend.call("GET", QStringLiteral("yevo/v2/platforms"), {}, agent).object().at("data").as_object().at("linkedin_configured").as_bool());

    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encodes a small JPEG in memory through the buffer, so the test needs no picture file.
    photo.save(&buffer, "JPG", 90);
    const Answer asIs = backend.post(QStringLiteral("yevo/v2/generate-from-image"),
                                     {{"image_base64", jpeg.toBase64().toStdString()}, {"mode", "as_is"}, {"notes", "Handover day"}}, agent);
    ASSERT_EQ(asIs.status, 200) << asIs.body.toStdString();
    const YevoV2Post own = v2dbPost(asIs);
    EXPECT_EQ(own.format, YevoPostFormat::userImage);
    // Checked on the answer to the upload itself: the user's own photo is complete at once and
    // needs no detail reads.
    EXPECT_TRUE(own.hasCompletedImage());
    EXPECT_EQ(own.formatLabel(), QStringLiteral("Your photo"));
    // Byte for byte the same file. Encoding a JPEG again would normally change its bytes, so this
    // shows that "as_is" leaves the photo alone.
    EXPECT_EQ(backend.call("GET", QUrl(own.imageUrl).path()).body, jpeg);
    // The text is valid base64, so it is the decoded content that gets refused.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/v2/generate-from-image"),
                           {{"image_base64", QByteArray("not a picture").toBase64().toStdString()}}, agent).status, 422);
    // One byte over 12 MiB: 12 * 1024 * 1024 + 1 = 12582913 bytes before encoding, more than twice
    // what the logo test sends.
    const QByteArray tooBig(12 * 1024 * 1024 + 1, 'x');
    EXPECT_EQ(backend.post(QStringLiteral("yevo/v2/generate-from-image"), {{"image_base64", tooBig.toBase64().toStdString()}}, agent).status,
              422);
}
