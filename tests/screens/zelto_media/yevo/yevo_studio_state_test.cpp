// The AI content studio's state: the composed brief, the request's keys by the two switches and the
// schedule, the toast precedence, the pills (credits, tone cut at 18, loader), presets, and the
// generation: success to the queue, failure kept, the gate's refusal, and "Cancel" withdrawing the
// request with a draft created before it reported.
#include "screens/zelto_media/studio_ai/yevo_studio_state.h"

#include "yevo_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace yt = yevo_test;
using yevo_studio::Listing;

namespace {

// Three colours, because the image pills show only two, and a default platform other than the
// instagram used without a profile, so that tests can tell the two apart. Service areas stay empty
// to check that their key is left out.
YevoOverviewData branded(bool complete) {
    YevoOverviewData data;
    data.profile.brandName = QStringLiteral("Layla");
    data.profile.brandColors = {QStringLiteral("#FF5A1F"), QStringLiteral("#02023F"), QStringLiteral("#35C9B7")};
    data.profile.toneOfVoice = QStringLiteral("Warm and expert");
    data.profile.targetAudience = QStringLiteral("Families");
    data.profile.signatureStyle = QStringLiteral("Golden hour");
    data.profile.onboardingCompleted = complete;
    data.profile.defaultPlatform = QStringLiteral("facebook");
    data.posts = {yt::post(1, "instagram", "completed")};
    return data;
}

}  // namespace

TEST(YevoStudioRules, ComposedBriefPutsTheListingSentenceFirst) {
    struct Case {
        const char* name;
        // The order is fixed: community, type, beds, bathrooms, price, size. Shorter lists leave
        // the remaining entries empty.
        std::array<QString, 6> listing;
        const char* brief;
        const char* expected;
    };
    // Bathrooms never enter the sentence: 4 beds and 5 bathrooms give just "4 bed Villa", and
    // bathrooms alone give no sentence at all. With an empty brief the sentence stands alone,
    // without a trailing space.
    const Case cases[] = {
        {"no listing", {}, "  Open house on Friday  ", "Open house on Friday"},
        {"beds type community", {QStringLiteral("Dubai Hills"), QStringLiteral("Villa"), QStringLiteral("4"), QStringLiteral("5")},
         "Family home.", "Listing: 4 bed Villa, in Dubai Hills. Family home."},
        {"type only, price and size", {QString(), QStringLiteral("Apartment"), QString(), QString(), QStringLiteral("AED 2M"), QStringLiteral("1200")},
         "", "Listing: Apartment, priced AED 2M, 1200 sqft."},
        {"bathrooms only", {QString(), QString(), QString(), QStringLiteral("3")}, "Brief", "Brief"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(yevo_studio::composedBrief(QString::fromUtf8(c.brief), c.listing), QString::fromUtf8(c.expected));
    }
    // Bathrooms are missing from the brief but not lost: they are sent, trimmed, among the listing
    // details, where empty entries are skipped.
    EXPECT_EQ(yevo_studio::listingDetails({QString(), QString(), QString(), QStringLiteral(" 3 ")}),
              (QList<QPair<QString, QString>>{{QStringLiteral("bathrooms"), QStringLiteral("3")}}));
}

TEST(YevoStudioRules, ToastPrecedenceScheduleAndTone) {
    BaseResponseModelV2 both;
    both.imageError = QStringLiteral("quota");
    both.publishError = QStringLiteral("not connected");
    BaseResponseModelV2 publishOnly;
    publishOnly.publishError = QStringLiteral("not connected");
    BaseResponseModelV2 blank;
    blank.imageError = QStringLiteral("  ");
    // With both errors set the image error is the one reported, and errors come before the two
    // flags.
    EXPECT_TRUE(yevo_studio::outcomeToast(both, false, false).startsWith(QStringLiteral("Caption is ready")));
    EXPECT_TRUE(yevo_studio::outcomeToast(publishOnly, true, true).startsWith(QStringLiteral("Draft saved, but auto-publish")));
    // An error made of spaces counts as none, so the flags decide. The first outranks the second,
    // and with neither set the plain draft text remains.
    EXPECT_EQ(yevo_studio::outcomeToast(blank, true, true), QStringLiteral("Draft created. Image is generating in the background."));
    EXPECT_EQ(yevo_studio::outcomeToast(blank, false, true), QStringLiteral("Content generated and queued"));
    EXPECT_EQ(yevo_studio::outcomeToast(blank, false, false), QStringLiteral("YEVO draft created"));

    const QDateTime at(QDate(2026, 3, 7), QTime(9, 5));
    EXPECT_EQ(yevo_studio::scheduleText(at), QStringLiteral("2026-03-07 09:05"));
    EXPECT_EQ(yevo_studio::scheduleText(std::nullopt), QStringLiteral("Schedule time (optional)"));
    // The value sent carries seconds and milliseconds but no zone, unlike the shorter text shown
    // on the button.
    EXPECT_EQ(yevo_studio::scheduleValue(at), QStringLiteral("2026-03-07T09:05:00.000"));

    // Exactly 18 characters stay whole; the 19th is replaced by an ellipsis, so a cut pill is 19
    // characters long.
    EXPECT_EQ(yevo_studio::tonePill(QStringLiteral("123456789012345678")), QStringLiteral("123456789012345678"));
    EXPECT_EQ(yevo_studio::tonePill(QStringLiteral("1234567890123456789")), QStringLiteral("123456789012345678…"));

    YevoCreditsSummary credits;
    // Half a credit checks that costs keep one decimal; the available amount was never set and
    // shows as 0.0.
    credits.textGenerationCost = 0.5;
    credits.imageGenerationCost = 1;
    const auto pills = yevo_studio::creditPills(credits);
    EXPECT_EQ(pills.at(0), (yevo_studio::Templated{QStringLiteral("Available {value1}"), QStringLiteral("0.0")}));
    EXPECT_EQ(pills.at(1).second, QStringLiteral("0.5"));
    // The unlimited flag replaces the available amount whatever its value.
    credits.isUnlimited = true;
    EXPECT_EQ(yevo_studio::creditPills(credits).at(0).first, QStringLiteral("Unlimited credits"));
}

TEST(YevoStudioState, RequestKeysFollowTheSwitchesAndTheSchedule) {
    yt::Script script;
    YevoStudioState state(branded(true), yt::scripted(&script));
    EXPECT_EQ(state.platform(), QStringLiteral("facebook"));
    // Taken with both switches in their starting position, which is on, and with nothing typed,
    // listed or scheduled.
    boost::json::object on = state.requestBody();
    for (const char* key : {"platform", "content_type", "objective", "brief", "generate_image", "auto_publish", "brand_name",
                            "brand_colors", "image_visual_style", "target_audience", "tone_of_voice"}) {
        EXPECT_TRUE(on.contains(key)) << key;
    }
    EXPECT_FALSE(on.contains("service_areas"));  // empty in the profile
    EXPECT_FALSE(on.contains("listing_details"));
    EXPECT_FALSE(on.contains("schedule_at"));
    EXPECT_EQ(state.loaderPills(), QStringList({"FACEBOOK", "POST", "HD AI visual", "Brand brief applied"}));

    // Switching the image off also removes the brand name and colours from the request, not only
    // the picture itself.
    state.setImageOn(false);
    // One listing value reaches the request twice: as a key of the listing details and as a
    // sentence in the brief, which is otherwise empty here.
    state.setListing(Listing::community, QStringLiteral("JVC"));
    state.setSchedule(QDateTime(QDate(2026, 3, 7), QTime(9, 5)));
    const boost::json::object off = state.requestBody();
    EXPECT_FALSE(off.contains("brand_name"));
    EXPECT_FALSE(off.contains("brand_colors"));
    EXPECT_EQ(off.at("listing_details").as_object().at("community").as_string(), "JVC");
    EXPECT_EQ(off.at("schedule_at").as_string(), "2026-03-07T09:05:00.000");
    EXPECT_EQ(off.at("brief").as_string(), "Listing: in JVC.");
    EXPECT_EQ(state.loaderPills().at(2), QStringLiteral("Copy only"));
    // Clearing the time removes the key altogether rather than sending an empty value.
    state.setSchedule(std::nullopt);
    EXPECT_FALSE(state.requestBody().contains("schedule_at"));
}

TEST(YevoStudioState, PresetSetsObjectiveAndBriefAndPillsFollowTheProfile) {
    yt::Script script;
    YevoStudioState state(branded(true), yt::scripted(&script));
    // Typed first so that the test shows the preset replacing the text, not adding to it.
    state.setBrief(QStringLiteral("typed"));
    state.applyPreset(QStringLiteral("Open House"));
    EXPECT_EQ(state.objective(), QStringLiteral("lead_generation"));
    EXPECT_TRUE(state.brief().startsWith(QStringLiteral("Promote an upcoming open house.")));
    // Editing the brief afterwards does not forget which preset was applied last.
    state.setBrief(QStringLiteral("edited"));
    EXPECT_EQ(state.lastPreset(), QStringLiteral("Open House"));
    const auto pills = state.imagePills();
    ASSERT_EQ(pills.size(), 4);
    // Only the first two of the three profile colours are shown.
    EXPECT_EQ(pills.at(0).second, QStringLiteral("#FF5A1F, #02023F"));
    EXPECT_EQ(state.brandContextLine(), QStringLiteral("Warm and expert · Families"));
    // Without a profile there is no brand context, and the platform falls back to instagram.
    YevoStudioState bare(YevoOverviewData{}, yt::scripted(&script));
    EXPECT_FALSE(bare.hasBrandContext());
    EXPECT_EQ(bare.platform(), QStringLiteral("instagram"));
}

TEST(YevoStudioState, SuccessReloadsAndHandsTheOverviewToTheQueue) {
    yt::Script script;
    YevoOverviewData after = branded(true);
    // One post more than at the start, so the size checked below proves that the queue gets the
    // reloaded overview and not the old one.
    after.posts.append(yt::post(2, "facebook", "pending"));
    script.overviews = {after};
    YevoStudioState state(branded(true), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoStudioState::toastRequested);
    QList<YevoOverviewData> queue;
    // The signal is collected in a list, which shows both that it came once and what it carried.
    QObject::connect(&state, &YevoStudioState::queueRequested, &state, [&queue](const YevoOverviewData& data) { queue.append(data); });
    (void)state.generate();
    yt::settle();
    ASSERT_EQ(queue.size(), 1);
    EXPECT_EQ(queue.at(0).posts.size(), 2);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("Draft created. Image is generating in the background."));
    EXPECT_FALSE(state.generating());
    // Both flags are checked because the loader and the generation are tracked separately;
    // cancelling hides the loader first.
    EXPECT_FALSE(state.loaderShown());
}

TEST(YevoStudioState, FailureToastsAndKeepsTheInputsAndARefusedGateSendsNothing) {
    yt::Script script;
    script.generateFailure = QStringLiteral("The request timed out.");
    YevoStudioState state(branded(true), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoStudioState::toastRequested);
    QList<YevoOverviewData> queue;
    QObject::connect(&state, &YevoStudioState::queueRequested, &state, [&queue](const YevoOverviewData& data) { queue.append(data); });
    state.setBrief(QStringLiteral("keep me"));
    (void)state.generate();
    yt::settle();
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("The request timed out."));
    // After a failure the user stays in the studio: the queue is not opened, and the typed brief
    // is still there for another try.
    EXPECT_EQ(queue.size(), 0);
    EXPECT_EQ(state.brief(), QStringLiteral("keep me"));
    script.gates[QStringLiteral("zelto_media.yevo.generate")] = false;
    (void)state.generate();
    yt::settle();
    // The one request is the failed one from before; the refused gate added none.
    EXPECT_EQ(script.generations.size(), 1);
    EXPECT_FALSE(state.generating());
}

TEST(YevoStudioState, CancelWithdrawsTheRequestAndReportsADraftMadeBeforeIt) {
    yt::Script script;
    // Keeps the request open, so that cancel meets a generation still running.
    script.holdGeneration = true;
    YevoOverviewData after = branded(true);
    // A draft the state does not know yet, as if the server had created it before the request was
    // withdrawn.
    after.posts.append(yt::post(9, "instagram", "pending"));
    script.overviews = {after};
    YevoStudioState state(branded(true), yt::scripted(&script));
    QSignalSpy toasts(&state, &YevoStudioState::toastRequested);
    QList<YevoOverviewData> queue;
    QObject::connect(&state, &YevoStudioState::queueRequested, &state, [&queue](const YevoOverviewData& data) { queue.append(data); });
    (void)state.generate();
    yt::settle();
    ASSERT_TRUE(state.loaderShown());
    state.cancel();
    // Checked before settling: the loader goes at once, while the look for a finished draft is
    // still to come.
    EXPECT_FALSE(state.loaderShown());
    yt::settle();
    // A cancelled generation never opens the queue, even when a draft turns up; the toast alone
    // tells of it.
    EXPECT_EQ(queue.size(), 0);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QString::fromLatin1(yevo_studio::kCancelledDraft));
    EXPECT_FALSE(state.generating());

    // Nothing was created before the cancel: nothing is said.
    script.overviews = {branded(true)};
    (void)state.generate();
    yt::settle();
    state.cancel();
    yt::settle();
    // The overview now holds only the post the state began with, so there is no draft to report,
    // and the one toast is still that of the first cancel.
    EXPECT_EQ(toasts.size(), 1);
}
