// zelto_demo_backend's first-generation social publishing: the seeded overview read by the app's readers
// (the brief half done, 36 posts, Facebook active and Instagram not), the brief's save, the logo's size
// limit, a generation whose picture is pending until the third read, a failed picture, auto-publish
// without a connection, publication refused on Instagram without a picture, and the sign-in page's
// "Allow" and "Cancel".
#include "demo_backend_process.h"

#include "models/social/base_response_v2.h"
#include "models/social/yevo_overview.h"
#include "models/social/yevo_records.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>

using namespace demo_backend_tests;

namespace {

// Reading is not neutral here: overview reads move a pending picture towards completion. An extra
// call in a test changes what the next one sees, so count them before adding a check.
YevoOverviewData readYevo(DemoBackendProcess& backend, const QString& token) {
    return YevoOverviewResponse::fromJson(backend.call("GET", QStringLiteral("yevo/overview"), {}, token).object()).data;
}

// The result points into data.posts and is valid as long as data is. Calling it on a temporary
// overview works within a single expression; to keep the pointer longer, store the overview first.
// An unknown id gives nullptr.
const YevoContentPost* postWith(const YevoOverviewData& data, std::int64_t id) {
    for (const YevoContentPost& post : data.posts) {
        if (post.id == id) {
            return &post;
        }
    }
    return nullptr;
}

}  // namespace

TEST(DemoBackendYevo, SeededOverviewBriefAndLogo) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("yevo/overview")).status, 401);
    const QString agent = backend.signIn(kAgentEmail);
    const YevoOverviewData seeded = readYevo(backend, agent);
    EXPECT_FALSE(seeded.profile.onboardingCompleted);
    EXPECT_EQ(seeded.profile.displayName(), QStringLiteral("Al Waha Properties"));
    EXPECT_EQ(seeded.posts.size(), 36);
    // Sets, so that 36 posts collapse to their distinct states. Six of each are expected, whatever
    // number of posts share one.
    QSet<QString> images;
    QSet<QString> publishes;
    for (const YevoContentPost& post : seeded.posts) {
        // A fallback picture counts as a state of its own: the same status with and without it
        // makes two entries.
        images.insert(post.normalizedImageStatus() + (post.imageFallback ? QStringLiteral("+fallback") : QString()));
        publishes.insert(post.publishStatus);
    }
    EXPECT_EQ(images.size(), 6);
    EXPECT_EQ(publishes.size(), 6);
    // The order matters as well as the count. Facebook comes first and Instagram second, and the
    // sign-in test below reads Instagram by that index.
    ASSERT_EQ(seeded.platforms.size(), 2);
    EXPECT_TRUE(seeded.platforms.at(0).isActive());
    EXPECT_FALSE(seeded.platforms.at(1).isActive());

    const Answer saved = backend.post(QStringLiteral("yevo/profile"), {{"onboarding_completed", true}, {"timezone", "Asia/Dubai"}}, agent);
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    // Reads the overview again, so the flag is seen as stored and not just echoed in the answer to
    // the save.
    EXPECT_TRUE(readYevo(backend, agent).profile.onboardingCompleted);

    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    // QBuffer writes straight into png, so the encoded file is there as soon as save() returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    const Answer uploaded = backend.post(QStringLiteral("yevo/profile/logo"), {{"image", png.toBase64().toStdString()}}, agent);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    const QString logoUrl = YevoBrandProfile::fromJson(uploaded.object().at("data").as_object()).logoUrl;
    EXPECT_TRUE(logoUrl.startsWith(backend.baseUrl() + QStringLiteral("/demo-yevo/logos/")));
    // The URL is reduced to its path for the call. The bytes must equal the upload, so the logo is
    // stored as sent and not encoded again.
    EXPECT_EQ(backend.call("GET", QUrl(logoUrl).path()).body, png);
    // One byte over 5 MiB: 5 * 1024 * 1024 + 1 = 5242881 bytes, counted before base64 makes the
    // text a third longer.
    const QByteArray tooBig(5 * 1024 * 1024 + 1, 'x');
    EXPECT_EQ(backend.post(QStringLiteral("yevo/profile/logo"), {{"image", tooBig.toBase64().toStdString()}}, agent).status, 422);
    // The spaces and the exclamation mark are outside the base64 alphabet.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/profile/logo"), {{"image", "not base64!"}}, agent).status, 422);
}

TEST(DemoBackendYevo, GenerationPictureRetryAndPublication) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Asks for a picture and for publishing in one go. The call still answers 200 when publishing
    // fails; the failure is told by a flag in the body.
    const Answer made = backend.post(QStringLiteral("yevo/generate"),
                                     {{"platform", "instagram"}, {"content_type", "post"}, {"objective", "listing_promotion"},
                                      {"brief", "Listing: 3 bed Villa, in JVC."}, {"generate_image", true}, {"auto_publish", true}},
                                     agent);
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    const BaseResponseModelV2 answer = BaseResponseModelV2::fromJson(made.object());
    EXPECT_FALSE(answer.imageError);
    EXPECT_TRUE(answer.publishError) << "Instagram is not connected";
    const std::int64_t id = answer.data.at("id").to_number<std::int64_t>();
    // Sent before the first overview read, while the picture is pending, hence 422. The refusal
    // does not count as a read, as the three steps below show.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/posts/%1/publish").arg(id), {}, agent).status, 422);
    EXPECT_TRUE(postWith(readYevo(backend, agent), id)->isImagePending());
    EXPECT_TRUE(postWith(readYevo(backend, agent), id)->isImagePending());
    // The third read completes the picture. It is kept in a variable because two checks use it and
    // another call would be another read.
    const YevoOverviewData third = readYevo(backend, agent);
    ASSERT_TRUE(postWith(third, id)->hasCompletedImage());
    // The new post stands ahead of the seeded ones.
    EXPECT_EQ(third.posts.first().id, id);
    // The very call that gave 422 above now passes. Nothing was connected in between, so the
    // finished picture made the difference.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/posts/%1/publish").arg(id), {}, agent).status, 200);
    EXPECT_EQ(postWith(readYevo(backend, agent), id)->publishStatus, QStringLiteral("published"));

    // On Facebook a failed picture does not hold publishing back: the answer has the picture error
    // set and the publish error clear.
    const BaseResponseModelV2 failed = BaseResponseModelV2::fromJson(
        backend.post(QStringLiteral("yevo/generate"),
                     {{"platform", "facebook"}, {"brief", "Text only, no image please"}, {"generate_image", true}, {"auto_publish", true}},
                     agent)
            .object());
    EXPECT_TRUE(failed.imageError);
    EXPECT_FALSE(failed.publishError) << "Facebook is connected";
    const std::int64_t failedId = failed.data.at("id").to_number<std::int64_t>();
    EXPECT_TRUE(postWith(readYevo(backend, agent), failedId)->isImageFailed());
    // A retry puts the failed picture back to pending, and the read that follows still finds it
    // so.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/posts/%1/image/retry").arg(failedId), {}, agent).status, 200);
    EXPECT_TRUE(postWith(readYevo(backend, agent), failedId)->isImagePending());
    // An unknown post gives 404, unlike the 422 for a post that exists but can't be published yet.
    EXPECT_EQ(backend.post(QStringLiteral("yevo/posts/999999/publish"), {}, agent).status, 404);
}

TEST(DemoBackendYevo, TheSignInPageAllowsOrCancels) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Starts a connection the way the app does and returns the page's address with the state of
    // that attempt. It is called once for "Cancel" and once for "Allow", so neither reuses the
    // other's state.
    const auto start = [&] {
        const BaseResponseModelV2 answer =
            BaseResponseModelV2::fromJson(backend.post(QStringLiteral("yevo/platforms/connect-start"), {{"platform", "instagram"}}, agent).object());
        return YevoConnectStartData::fromDynamic(answer.data, {}, answer.succeeded(), QStringLiteral("instagram"));
    };
    const YevoConnectStartData cancelled = start();
    // Fatal, because the address is dereferenced from here on.
    ASSERT_TRUE(cancelled.authUri());
    EXPECT_EQ(cancelled.authUri()->host(), QStringLiteral("127.0.0.1"));
    // Stands in for pressing the button: the end of the page's path is swapped for the cancel
    // action. path() returns a copy, so the address itself is unchanged.
    const QString cancelPath = cancelled.authUri()->path().replace(QStringLiteral("/authorize"), QStringLiteral("/cancel"));
    // The state in the query tells the server which attempt is meant; no sign-in token goes with
    // it.
    EXPECT_EQ(backend.call("GET", cancelPath + QStringLiteral("?state=") + cancelled.state).status, 200);
    YevoPlatformConnection instagram = readYevo(backend, agent).platforms.at(1);
    // access_denied is the standard OAuth code for a user who declines.
    EXPECT_EQ(instagram.lastError, QStringLiteral("access_denied"));
    EXPECT_FALSE(instagram.isActive());

    const YevoConnectStartData allowed = start();
    const QString allowPath = allowed.authUri()->path().replace(QStringLiteral("/authorize"), QStringLiteral("/allow"));
    EXPECT_EQ(backend.call("GET", allowPath + QStringLiteral("?state=") + allowed.state).status, 200);
    // Has to be read again, since the variable holds a copy from before the sign-in was allowed.
    instagram = readYevo(backend, agent).platforms.at(1);
    EXPECT_TRUE(instagram.isActive());
    EXPECT_EQ(instagram.connectedLabel(), QStringLiteral("Al Waha Properties"));
    EXPECT_FALSE(instagram.lastSyncedAt.isEmpty());
    EXPECT_EQ(backend.post(QStringLiteral("yevo/platforms/connect-start"), {{"platform", "tiktok"}}, agent).status, 422);
}
