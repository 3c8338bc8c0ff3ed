// The brand studio's state with scripted sources: opening with and without a post, the profile loaded
// when none was given, image loads and the tool they switch, the fields' limits, the grade's reset, the
// AI edit's outcomes, save and share with the export's size and name, and photos that are too large.
#include "screens/zelto_media/brand_studio_state.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QImageReader>

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using brand_studio::BadgeStyle;
using brand_studio::Tool;

// A solid fill makes every pixel equal, so a test can compare one pixel without caring how the
// photo was scaled or cropped.
QByteArray encoded(QSize size, QColor colour, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes through a pointer into `bytes`, which is declared first and so outlives
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Runs the event loop until `done` holds (decoding runs on a worker thread), at most 5 s.
void settle(const std::function<bool()>& done = {}) {
    // Events are processed before `done` is asked, so even a condition that already holds gets one
    // pass of the loop. Running out of time is not reported here: the function just returns, and
    // the expectations after the call show what did not happen.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (done && done()) {
            return;
        }
        // With no condition to wait for, the loop turns for a little over 50 ms and stops.
        if (!done && waited.elapsed() > 50) {
            return;
        }
        QThread::msleep(1);
    }
}

// Has no suspension point, and a QCoro task starts running when called, so the result is there at
// once. The value is taken by copy into the coroutine's frame and does not depend on the caller's
// object.
template <typename T>
QCoro::Task<T> ready(T value) {
    co_return value;
}

// The `co_return` is never reached, but it is what makes this a coroutine. Without it the
// exception would leave the call itself instead of being kept in the task and rethrown where the
// task is awaited.
QCoro::Task<YevoOverviewData> offline() {
    throw std::runtime_error("offline");
    co_return YevoOverviewData{};
}

// Fails the same way as `offline`, with a text chosen by the test, so that a test can follow that
// text into the toast.
QCoro::Task<QString> failing(QString message) {
    throw std::runtime_error(message.toStdString());
    co_return QString();
}

// One object carries both directions: what the sources answer (images, picked, overview,
// editedUrl, editFailure, saveFails) and what the state did with them (edits, saved, shared,
// toasts).
struct Script {
    std::map<QString, std::optional<QByteArray>> images;
    std::optional<QByteArray> picked;
    // Empty means the overview request throws "offline", not that it returns an empty overview.
    std::optional<YevoOverviewData> overview;
    QString editedUrl;
    QString editFailure;
    QList<boost::json::object> edits;
    QList<QPair<QString, QByteArray>> saved;
    QStringList shared;
    bool saveFails = false;
    QStringList toasts;
};

// Every scripted lambda holds the pointer and reads the script when it is called, so a test may
// change the answers after the state has been built. The script must therefore outlive the state.
BrandStudioSources scripted(Script* script) {
    BrandStudioSources s;
    s.overview = [script] { return script->overview ? ready(*script->overview) : offline(); };
    s.fetchBytes = [script](QString url) {
        const auto found = script->images.find(url);
        // An address that was never scripted gives an empty optional, which is how the tests play
        // a failed download.
        return ready(found == script->images.end() ? std::optional<QByteArray>() : found->second);
    };
    s.editImage = [script](boost::json::object request) {
        // Recorded before the outcome is chosen, so a request that then fails is counted too.
        script->edits.append(request);
        return script->editFailure.isEmpty() ? ready(script->editedUrl) : failing(script->editFailure);
    };
    s.pickImage = [script] { return ready(script->picked); };
    s.saveDownload = [script](const QByteArray& bytes, const QString& name) -> QString {
        // Throws before anything is recorded, so `saved` lists only writes that succeeded. The
        // temporary writer below obeys the same switch and appends to the same list; the two
        // differ in the folder of the path they return.
        if (script->saveFails) {
            throw std::runtime_error("disk full");
        }
        script->saved.append({name, bytes});
        return QStringLiteral("/downloads/") + name;
    };
    s.saveToTemp = [script](const QByteArray& bytes, const QString& name) -> QString {
        if (script->saveFails) {
            throw std::runtime_error("disk full");
        }
        script->saved.append({name, bytes});
        return QStringLiteral("/tmp/") + name;
    };
    s.shareFile = [script](const QString& path) { script->shared.append(path); };
    // A fixed clock makes the export's file name predictable: zelto_media_1766050000123.png.
    s.nowMs = [] { return qint64{1766050000123}; };
    return s;
}

// The name and the number carry outer spaces on purpose: the contact line is expected without
// them. The two colours are the ones the brand colour index is tested against.
YevoBrandProfile alWaha() {
    YevoBrandProfile profile;
    profile.accountType = QStringLiteral("company");
    profile.companyName = QStringLiteral("  Al Waha Properties ");
    profile.whatsappNumber = QStringLiteral(" +971501234567 ");
    profile.websiteUrl = QStringLiteral("alwaha.example");
    profile.logoUrl = QStringLiteral("https://cdn.example/logo.png");
    profile.brandColors = {QStringLiteral("#FFD600"), QStringLiteral("#02023F")};
    return profile;
}

class BrandStudioStateTest : public ::testing::Test {
protected:
    std::unique_ptr<BrandStudioState> make(std::optional<YevoBrandProfile> profile,
                                           std::optional<YevoContentPost> post = std::nullopt) {
        auto state = std::make_unique<BrandStudioState>(std::move(profile), std::move(post), scripted(&script));
        // Connected after construction, so only toasts raised from here on are recorded. The
        // signal's second argument is dropped; tests compare the message alone.
        QObject::connect(state.get(), &BrandStudioState::toastRequested,
                         [this](const QString& message, bool) { script.toasts.append(message); });
        return state;
    }
    // A state holding a decoded photo and a 460-wide canvas.
    std::unique_ptr<BrandStudioState> withPhoto() {
        auto state = make(alWaha());
        // Set before the pick, because the source copies `picked` at the moment it is called.
        // Later tests overwrite it to offer a second file.
        script.picked = encoded(QSize(600, 800), Qt::darkCyan);
        (void)state->pickFromGallery();
        settle([&] { return state->hasSource(); });
        state->setCanvas(460, 1.0);
        return state;
    }
    // A fixture member, while the states are locals of the test bodies. They are destroyed first,
    // so the pointer inside their sources stays valid for as long as they live.
    Script script;
};

TEST_F(BrandStudioStateTest, OpensWithoutAPostAndLoadsTheMissingProfileAndItsLogo) {
    YevoOverviewData overview;
    overview.profile = alWaha();
    script.overview = overview;
    script.images[QStringLiteral("https://cdn.example/logo.png")] = encoded(QSize(80, 40), Qt::white);
    auto state = make(std::nullopt);
    EXPECT_EQ(state->settings().format, QStringLiteral("4:5"));
    EXPECT_EQ(state->settings().badge, BadgeStyle::justListed);
    EXPECT_EQ(state->activeTool(), Tool::source);
    // The watermark setting starts switched on, but nothing is shown until a logo is held; the
    // same check turns true once the logo has loaded.
    EXPECT_FALSE(state->logoWatermarkShown());
    state->start();
    // The logo's address comes from the loaded profile, so a held logo also means that the profile
    // has arrived.
    settle([&] { return state->hasLogo(); });
    ASSERT_TRUE(state->profile().has_value());
    EXPECT_TRUE(state->logoWatermarkShown());
    const brand_studio::ContactLine contact = state->contact();
    EXPECT_EQ(contact.name, QStringLiteral("Al Waha Properties"));
    EXPECT_EQ(contact.phone, QStringLiteral("+971501234567"));
    EXPECT_EQ(state->brandColor(), QColor(0xFF, 0xD6, 0x00));
    // The profile lists two colours, so index 4 is past the end. The last one is expected;
    // wrapping round (4 % 2 = 0) would give the first, #FFD600.
    state->setBrandColorIndex(4);
    EXPECT_EQ(state->brandColor(), QColor(0x02, 0x02, 0x3F));
}

TEST_F(BrandStudioStateTest, AStoryPostOpensTallWithoutBadgeAndItsImageSwitchesToBrand) {
    YevoContentPost post;
    post.id = 88;
    post.contentType = QStringLiteral("story");
    post.headline = QStringLiteral("  Handover this week ");
    post.imageUrl = QStringLiteral("https://cdn.example/post.png");
    script.images[post.imageUrl] = encoded(QSize(300, 500), Qt::darkBlue);
    auto state = make(alWaha(), post);
    EXPECT_EQ(state->settings().format, QStringLiteral("9:16"));
    EXPECT_EQ(state->settings().badge, BadgeStyle::none);
    EXPECT_EQ(state->settings().headline, QStringLiteral("Handover this week"));
    // Loading is over by the time `settle` returns, so the flag is caught in the change signal and
    // kept once seen. The connection has to be made before `start`.
    bool loadingSeen = false;
    QObject::connect(state.get(), &BrandStudioState::changed, [&] { loadingSeen = loadingSeen || state->imageLoading(); });
    state->start();
    settle([&] { return state->hasSource() && !state->imageLoading(); });
    EXPECT_TRUE(loadingSeen);
    EXPECT_EQ(state->activeTool(), Tool::brand);
    EXPECT_TRUE(state->hasPostImage());

    // A later load with another tool active leaves the tool alone.
    state->setTool(Tool::text);
    (void)state->loadImageFromUrl(post.imageUrl);
    settle([&] { return !state->imageLoading(); });
    EXPECT_EQ(state->activeTool(), Tool::text);
}

TEST_F(BrandStudioStateTest, AFailedLoadKeepsTheEmptyCanvasAndAFailedProfileTheDefaults) {
    YevoContentPost post;
    post.imageUrl = QStringLiteral("https://cdn.example/missing.png");
    auto state = make(std::nullopt, post);
    // Both requests fail here: the post's image is not scripted and the overview throws. Neither
    // failure may escape `start`; the state falls back to the two default colours and an empty
    // contact line.
    state->start();
    settle([&] { return !state->imageLoading(); });
    EXPECT_FALSE(state->hasSource());
    EXPECT_EQ(state->activeTool(), Tool::source);
    EXPECT_FALSE(state->profile().has_value());
    EXPECT_EQ(state->palette(), (QList<QColor>{QColor::fromRgba(0xFFFF5A1F), QColor::fromRgba(0xFF02023F)}));
    EXPECT_TRUE(state->contact().isEmpty());
}

TEST_F(BrandStudioStateTest, FieldsKeepTheirLimitsAndTheBadgeKeepsWhatWasTyped) {
    auto state = make(alWaha());
    // Beds keep digits only, and two at most: "ab" leaves nothing and "123" becomes "12". Price is
    // cut from 50 characters to 40, headline from 90 to 80.
    state->setBeds(QStringLiteral("ab"));
    EXPECT_TRUE(state->settings().beds.isEmpty());
    state->setBeds(QStringLiteral("123"));
    EXPECT_EQ(state->settings().beds, QStringLiteral("12"));
    state->setPrice(QString(50, u'9'));
    EXPECT_EQ(state->settings().price.size(), 40);
    state->setHeadline(QString(90, u'x'));
    EXPECT_EQ(state->settings().headline.size(), 80);
    // Going through the badge without details and back to one with them must not clear the fields.
    state->setBadge(BadgeStyle::none);
    state->setBadge(BadgeStyle::sold);
    EXPECT_EQ(state->settings().beds, QStringLiteral("12"));
    // Out-of-range values are pulled to the nearest limit and not refused: 0.9 becomes the largest
    // size, 0.4, and 0.0 the lowest opacity, 0.3.
    state->setLogoSize(0.9);
    state->setLogoOpacity(0.0);
    EXPECT_DOUBLE_EQ(state->settings().logoSize, 0.4);
    EXPECT_DOUBLE_EQ(state->settings().logoOpacity, 0.3);
    // No logo held: the switch takes no input.
    state->setLogoWatermark(false);
    EXPECT_TRUE(state->settings().logoWatermark);
    EXPECT_FALSE(state->logoWatermarkShown());
}

TEST_F(BrandStudioStateTest, TheGradeMovesOnlyThePreviewAndResetRestoresTheIdentity) {
    auto state = withPhoto();
    ASSERT_FALSE(state->preview().isNull());
    // The preview has the canvas's width at the 4:5 format: 460 × 5 / 4 = 575, at a device pixel
    // ratio of 1.0.
    EXPECT_EQ(state->preview().size(), QSize(460, 575));
    // This copy shares its pixels with the state's photo. If the photo were graded in place,
    // QImage would detach first and the address compared below would change; holding the copy also
    // keeps the old buffer from being freed and its address reused.
    const QImage photoBefore = state->photo();
    const QRgb before = state->preview().pixel(10, 10);
    state->setBrightness(0.3);
    state->setWarmth(0.9);
    // Warmth asked for 0.9 and stops at its limit of 0.3, so the grade below is built from the
    // limited value.
    EXPECT_DOUBLE_EQ(state->settings().grade.warmth, 0.3);
    EXPECT_NE(state->preview().pixel(10, 10), before);
    EXPECT_EQ(state->photo().constBits(), photoBefore.constBits());  // the full photo is never graded
    state->resetGrade();
    EXPECT_TRUE(brand_studio::isIdentity(brand_studio::colorMatrix(state->settings().grade)));
    EXPECT_EQ(state->preview().pixel(10, 10), before);
}

TEST_F(BrandStudioStateTest, AiEditSendsTheHeldBytesAndReplacesThePhotoKeepingTheGrade) {
    auto state = withPhoto();
    const QByteArray held = state->sourceBytes();
    state->setSaturation(0.5);
    state->setAiOperation(QStringLiteral("background_replace"));
    state->setAiInstructions(QStringLiteral("  golden-hour skyline "));
    script.editedUrl = QStringLiteral("http://127.0.0.1:9/demo-media/edited/1.png");
    const QByteArray edited = encoded(QSize(400, 500), Qt::darkRed);
    // The edit answers with an address only. The state then fetches it through the same byte
    // source as any other image, so the edited bytes must be scripted under that address.
    script.images[script.editedUrl] = edited;
    QStringList busyLabels;
    // Collects each distinct label seen while busy. Finding exactly one shows that the label does
    // not change between the edit request and the download of its result.
    QObject::connect(state.get(), &BrandStudioState::changed, [&] {
        if (state->busy() && !busyLabels.contains(state->busyLabel())) {
            busyLabels.append(state->busyLabel());
        }
    });
    (void)state->runAi();
    settle([&] { return !state->busy(); });
    EXPECT_EQ(busyLabels, QStringList{QStringLiteral("AI editing")});
    ASSERT_EQ(script.edits.size(), 1);
    const boost::json::object& body = script.edits.front();
    // The request carries the photo's encoded bytes as they were picked, in base64. The saturation
    // set above is not baked in, which is why the grade can stay in force on the edited photo.
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(std::string(body.at("source_image").as_string()))), held);
    EXPECT_EQ(body.at("operation").as_string(), "background_replace");
    EXPECT_EQ(body.at("prompt").as_string(), "golden-hour skyline");
    EXPECT_EQ(body.at("content_type").as_string(), "post");
    EXPECT_EQ(body.at("platform").as_string(), "instagram");
    // This studio was opened without a post, so the key is left out instead of being sent empty.
    EXPECT_FALSE(body.contains("post_id"));
    EXPECT_EQ(state->sourceBytes(), edited);
    EXPECT_DOUBLE_EQ(state->settings().grade.saturation, 0.5);
    EXPECT_EQ(script.toasts.back(), QStringLiteral("AI edit applied"));
}

TEST_F(BrandStudioStateTest, AiEditOutcomesThatKeepThePhoto) {
    const struct {
        const char* name;
        const char* url;
        bool image;
        const char* failure;
        const char* toast;
    } cases[] = {
        {"no address", "", false, "", "AI edit returned no image"},
        {"download fails", "https://cdn.example/gone.png", false, "", "Could not load edited image"},
        {"request fails", "", false, "Not enough image credits.", "Not enough image credits."},
    };
    for (const auto& c : cases) {
        // Assigning in place clears the last case's records but keeps the script's address. It has
        // to come before `withPhoto`, which scripts the picked file.
        script = Script{};
        auto state = withPhoto();
        const QByteArray held = state->sourceBytes();
        script.editedUrl = QString::fromLatin1(c.url);
        script.editFailure = QString::fromLatin1(c.failure);
        script.toasts.clear();
        (void)state->runAi();
        settle([&] { return !state->busy(); });
        EXPECT_EQ(state->sourceBytes(), held) << c.name;
        ASSERT_FALSE(script.toasts.isEmpty()) << c.name;
        // A failed request shows the exception's own words, while a failed download gets a fixed
        // sentence.
        EXPECT_EQ(script.toasts.back(), QString::fromLatin1(c.toast)) << c.name;
        EXPECT_FALSE(state->busy()) << c.name;
    }
}

TEST_F(BrandStudioStateTest, ActionsWithoutAPhotoSayAddAPhotoFirstAndStayIdle) {
    auto state = make(alWaha());
    (void)state->runAi();
    (void)state->save();
    (void)state->share();
    // There is no settling before this check: each action has to refuse before its first
    // suspension, while the call is still running.
    EXPECT_EQ(script.toasts, QStringList(3, QStringLiteral("Add a photo first")));
    EXPECT_FALSE(state->busy());
    EXPECT_TRUE(script.edits.isEmpty());
    EXPECT_TRUE(script.saved.isEmpty());
}

TEST_F(BrandStudioStateTest, SaveWritesTheExportUnderItsNameAndShareHandsItOn) {
    auto state = withPhoto();
    (void)state->save();
    settle([&] { return !state->busy(); });
    ASSERT_EQ(script.saved.size(), 1);
    EXPECT_EQ(script.saved.front().first, QStringLiteral("zelto_media_1766050000123.png"));
    QBuffer buffer;
    buffer.setData(script.saved.front().second);
    buffer.open(QIODevice::ReadOnly);
    // The export is 1080 wide whatever the canvas measures: 1080 × 5 / 4 = 1350. The reader takes
    // the size from the PNG header without decoding the pixels.
    EXPECT_EQ(QImageReader(&buffer, "png").size(), QSize(1080, 1350));
    EXPECT_EQ(script.toasts.back(), QStringLiteral("Saved to your device"));
    EXPECT_EQ(state->lastSavedPath(), QStringLiteral("/downloads/zelto_media_1766050000123.png"));

    script.toasts.clear();
    state->setFormat(QStringLiteral("16:9"));
    (void)state->share();
    settle([&] { return !state->busy(); });
    EXPECT_EQ(script.shared, QStringList{QStringLiteral("/tmp/zelto_media_1766050000123.png")});
    // QBuffer ignores `setData` while it is open, so without this close the check would read the
    // first export again.
    buffer.close();
    buffer.setData(script.saved.back().second);
    buffer.open(QIODevice::ReadOnly);
    // 1080 × 9 / 16 is 607.5, rounded up to 608.
    EXPECT_EQ(QImageReader(&buffer, "png").size(), QSize(1080, 608));
    EXPECT_TRUE(script.toasts.isEmpty());  // no toast follows a share
}

TEST_F(BrandStudioStateTest, FailedCaptureSaveAndShareSayWhatFailed) {
    auto state = withPhoto();
    state->setCanvas(0, 1.0);  // no canvas laid out: nothing to capture
    (void)state->save();
    settle([&] { return !state->busy(); });
    EXPECT_EQ(script.toasts.back(), QStringLiteral("Could not render the image"));
    state->setCanvas(460, 1.0);
    // Both writers throw "disk full" from here on, yet the toasts are fixed phrases: the
    // exception's text is not shown, unlike with the AI edit.
    script.saveFails = true;
    (void)state->save();
    settle([&] { return !state->busy(); });
    EXPECT_EQ(script.toasts.back(), QStringLiteral("Save failed"));
    (void)state->share();
    settle([&] { return !state->busy(); });
    EXPECT_EQ(script.toasts.back(), QStringLiteral("Share failed"));
    EXPECT_FALSE(state->busy());
}

TEST_F(BrandStudioStateTest, APhotoOverTheSideLimitIsRefusedAndTheHeldOneStays) {
    auto state = withPhoto();
    const QByteArray held = state->sourceBytes();
    // One side is very long, but the image has only 8193 × 4 = 32,772 pixels, so the refusal
    // depends on the side and not on the area.
    script.picked = encoded(QSize(8193, 4), Qt::gray);
    (void)state->pickFromGallery();
    settle([&] { return !script.toasts.isEmpty(); });
    EXPECT_EQ(script.toasts.back(), QStringLiteral("This photo is too large."));
    EXPECT_EQ(state->sourceBytes(), held);
    script.picked = QByteArray("not an image");
    (void)state->pickFromGallery();
    // Waiting for the second toast relies on the first pick having raised exactly one and on
    // `withPhoto` having raised none.
    settle([&] { return script.toasts.size() == 2; });
    EXPECT_EQ(script.toasts.back(), QStringLiteral("Could not load image"));
    EXPECT_EQ(state->sourceBytes(), held);
}

}  // namespace
