// The brand brief's rules: the first unanswered step at opening, the 20/10/15 length thresholds,
// completeness (a new brief 14 %, 12 of 14 86 % in green), the save body with and without
// "onboarding_completed", the missing-name jump, a failed save keeping every answer, and the logo upload
// (a cancelled pick says nothing).
#include "screens/zelto_media/v2/yevo_v2_brief_state.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Drives the brief at three levels: the free functions that judge answers and build the request
// body, the state object that moves between steps and saves, and the page on top of it. The small
// coroutines here stand in for the network; their tasks are already finished when returned, so
// each test decides the outcome through local variables that the source lambdas capture by
// reference. briefComplete() supplies a filled profile from which tests remove answers. Steps
// count from 0 to 13, with the name at step 1.
template <typename T>
QCoro::Task<T> briefReady(T value) {
    co_return value;
}

QCoro::Task<void> briefDone() { co_return; }

QCoro::Task<void> briefRefused() {
    // The co_return after the throw makes this a coroutine, so the refusal reaches whoever awaits
    // the save and not the code that merely calls the source. The text is the one the failed save
    // is expected to show as its toast.
    throw std::runtime_error("The brand name is too long.");
    co_return;
}

// Fills twelve fields. The account type is left at its default, yet the result counts as 14
// answered of 14, because two steps count as answered even in an empty profile.
YevoBrandProfile briefComplete() {
    YevoBrandProfile p;
    p.brandName = QStringLiteral("Layla Haddad");
    p.bio = QStringLiteral("Off-plan homes across Dubai Marina.");
    p.serviceAreas = {QStringLiteral("Dubai Marina")};
    p.targetAudience = QStringLiteral("Families moving to Dubai");
    p.toneOfVoice = QStringLiteral("Warm");
    p.uniqueSellingPoints = QStringLiteral("Eleven years in the Marina");
    p.contentPillars = {QStringLiteral("Area guides")};
    p.brandColors = {QStringLiteral("#FF5A1F")};
    p.logoUrl = QStringLiteral("https://cdn.example/logo.png");
    p.contactCta = QStringLiteral("DM me");
    p.signatureStyle = QStringLiteral("Golden hour");
    p.languages = {QStringLiteral("English")};
    return p;
}

}  // namespace

TEST(YevoV2Brief, OpensOnTheFirstUnansweredStepAndCountsCompleteness) {
    YevoV2BriefState full(briefComplete(), {});
    // With nothing left unanswered the brief opens at the beginning, not on the last step.
    EXPECT_EQ(full.currentStep(), 0);
    EXPECT_EQ(full.answeredCount(), 14);

    YevoBrandProfile named;
    named.brandName = QStringLiteral("Layla");
    EXPECT_EQ(YevoV2BriefState(named, {}).currentStep(), 2);

    YevoV2BriefState fresh(YevoBrandProfile{}, {});
    EXPECT_EQ(fresh.currentStep(), 1);
    // Two of the fourteen steps count without input: 2 / 14 is 14.3 %, shown as 14.
    EXPECT_EQ(fresh.completenessPercent(), 14);
    EXPECT_FALSE(fresh.completenessGreen());

    YevoBrandProfile twelve = briefComplete();
    twelve.logoUrl.clear();
    twelve.languages.clear();
    YevoV2BriefState most(twelve, {});
    // Two answers removed from the full brief leave 12 / 14, which is 85.7 % and rounds up to 86.
    // The opening step is then the earlier of the two gaps.
    EXPECT_EQ(most.completenessPercent(), 86);
    EXPECT_TRUE(most.completenessGreen());
    EXPECT_EQ(most.currentStep(), 9);
}

TEST(YevoV2Brief, LengthThresholds) {
    const struct {
        int step;
        QString YevoBrandProfile::*field;
        int threshold;
    } cases[] = {{2, &YevoBrandProfile::bio, 20},
                 {4, &YevoBrandProfile::targetAudience, 10},
                 {6, &YevoBrandProfile::uniqueSellingPoints, 15}};
    for (const auto& c : cases) {
        YevoBrandProfile p;
        // The threshold must be exceeded, and outer blanks do not count. For the bio, 20 letters
        // with two spaces on either side make 24 characters but still fail; 21 letters pass.
        p.*c.field = QStringLiteral("  ") + QString(c.threshold, u'x') + QStringLiteral("  ");
        EXPECT_FALSE(yevo_v2_brief::isAnswered(c.step, p)) << c.step;
        p.*c.field = QString(c.threshold + 1, u'x');
        EXPECT_TRUE(yevo_v2_brief::isAnswered(c.step, p)) << c.step;
    }
}

TEST(YevoV2Brief, SaveBodyOrderTrimmingAndFinishing) {
    YevoBrandProfile p = briefComplete();
    p.accountType = QStringLiteral("agent");
    p.companyName = QStringLiteral("  Al Waha  ");  // typed while "Company" was chosen: still sent
    p.brandName = QStringLiteral(" Layla Haddad ");
    const boost::json::object later = yevo_v2_brief::saveBody(p, false);
    EXPECT_FALSE(later.contains("onboarding_completed"));
    EXPECT_EQ(later.at("company_name"), boost::json::value("Al Waha"));
    EXPECT_EQ(later.at("brand_name"), boost::json::value("Layla Haddad"));
    // Boost.JSON objects iterate in insertion order but compare equal regardless of it, so the
    // order is checked through a separate list of keys. The list also shows that the logo address
    // is not part of the body although the profile has one, and that fields left unset, such as
    // the website, still have their key.
    std::vector<std::string> keys;
    for (const auto& member : later) {
        keys.emplace_back(member.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"account_type", "company_name", "brand_name", "bio", "service_areas",
                                              "target_audience", "tone_of_voice", "unique_selling_points", "languages",
                                              "content_pillars", "contact_cta", "whatsapp_number", "website_url",
                                              "topics_to_avoid", "brand_colors", "signature_style", "default_platform"}));
    EXPECT_EQ(yevo_v2_brief::saveBody(p, true).at("onboarding_completed"), boost::json::value(true));
}

TEST(YevoV2Brief, SavingJumpsToTheNameFinishesAndKeepsAnswersOnFailure) {
    QList<boost::json::object> sent;
    bool refuse = false;
    YevoV2BriefSources sources;
    // Reads refuse at the time of each call, so the test can switch between refusal and success on
    // the same state object. The body is recorded first, so refused saves are in the list too.
    sources.save = [&](boost::json::object body) {
        sent.append(body);
        return refuse ? briefRefused() : briefDone();
    };
    YevoBrandProfile p = briefComplete();
    p.brandName.clear();
    YevoV2BriefState state(p, sources);
    QStringList toasts;
    int finished = 0;
    QObject::connect(&state, &YevoV2BriefState::toast, [&](const QString& t) { toasts.append(t); });
    QObject::connect(&state, &YevoV2BriefState::finished, [&] { ++finished; });
    // The empty name makes the brief open on step 1. Twelve calls reach step 13, and the
    // thirteenth shows that next() stays on the last step.
    for (int i = 0; i < 13; ++i) {
        state.next();
    }
    EXPECT_TRUE(state.isLastStep());
    // The name is checked before the source is called: the state goes back to step 1 and nothing
    // is sent, even though the user stood on the last step.
    QCoro::waitFor(state.save(true));
    EXPECT_EQ(state.currentStep(), 1);
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(toasts.back(), QStringLiteral("Your name is needed before ZELTO can write as you"));

    state.answers().brandName = QStringLiteral("Layla");
    // Moves from step 1 to step 2, so the check after the save proves that saving for later leaves
    // the user on the current step and does not emit finished.
    state.next();
    QCoro::waitFor(state.save(false));
    EXPECT_EQ(toasts.back(), QStringLiteral("Progress saved"));
    EXPECT_EQ(state.currentStep(), 2);
    EXPECT_EQ(finished, 0);

    refuse = true;
    // waitFor() rethrows an exception left in a task, so getting past this line also shows that
    // save() catches the refusal itself. The saving flag must drop again as well, or the retry
    // below could not be made from the page.
    QCoro::waitFor(state.save(true));
    EXPECT_EQ(toasts.back(), QStringLiteral("The brand name is too long."));
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(state.saving());
    EXPECT_EQ(state.answers().brandName, QStringLiteral("Layla"));

    refuse = false;
    QCoro::waitFor(state.save(true));
    EXPECT_EQ(toasts.back(), QStringLiteral("Brief saved — ZELTO is ready"));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sent.back().at("onboarding_completed"), boost::json::value(true));
}

TEST(YevoV2Brief, LogoUploadAndCancelledPick) {
    std::optional<QByteArray> picked;
    int uploads = 0;
    YevoV2BriefSources sources;
    // Captures picked by reference: empty it stands for a cancelled pick, and the test fills it
    // later for the second attempt.
    sources.pickLogo = [&] { return briefReady(picked); };
    sources.uploadLogo = [&](QByteArray) {
        ++uploads;
        YevoBrandProfile updated;
        updated.logoUrl = QStringLiteral("https://cdn.example/new.png");
        return briefReady(updated);
    };
    YevoV2BriefState state(YevoBrandProfile{}, sources);
    QStringList toasts;
    QObject::connect(&state, &YevoV2BriefState::toast, [&](const QString& t) { toasts.append(t); });
    QCoro::waitFor(state.pickLogo());
    EXPECT_EQ(uploads, 0);
    EXPECT_TRUE(toasts.isEmpty());
    picked = QByteArray("\x89PNG", 4);
    QCoro::waitFor(state.pickLogo());
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(state.answers().logoUrl, QStringLiteral("https://cdn.example/new.png"));
    // Comparing the whole list shows that the two picks together produced a single toast, the one
    // for the finished upload.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Logo saved")});
    EXPECT_FALSE(state.uploadingLogo());
}

#include "screens/zelto_media/v2/yevo_v2_brief_page.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"

#include <QApplication>
#include "screens/zelto_media/v2/yevo_v2_ui.h"
#include <QLineEdit>
#include <QTest>

TEST(YevoV2BriefPage, AsksOneQuestionAtATimeAndFinishesWithTrue) {
    QList<boost::json::object> sent;
    YevoV2BriefSources sources;
    sources.save = [&](boost::json::object body) {
        sent.append(body);
        return briefDone();
    };
    QVariant result;
    YevoV2BriefPage page(YevoBrandProfile{}, [&](QVariant v) { result = std::move(v); }, nullptr, sources);
    page.resize(900, 1200);
    page.show();
    QApplication::processEvents();
    const auto pills = [&] {
        QStringList texts;
        for (const YevoV2Pill* pill : page.findChildren<YevoV2Pill*>()) {
            texts.append(pill->text());
        }
        return texts;
    };
    EXPECT_TRUE(pills().contains(QStringLiteral("14% complete")));
    YevoV2Field* name = page.findChild<YevoV2Field*>();
    ASSERT_NE(name, nullptr);
    // Real key presses go through the field, so the next check proves that typing reaches the
    // answers directly, without a save or a step change.
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Layla"));
    EXPECT_EQ(page.state().answers().brandName, QStringLiteral("Layla"));
    // Goes from step 1 to step 13 with twelve calls. The steps between are left blank, which does
    // not stop next().
    for (int i = page.state().currentStep(); i < 13; ++i) {
        page.state().next();
    }
    QApplication::processEvents();
    // processEvents() does not run deferred deletions posted from this level, so widgets of
    // earlier steps could still be found by findChild(). Sending these events explicitly leaves
    // the current step's button to be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* finish = page.findChild<TapControl*>(QStringLiteral("yevo-brief-next"));
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->accessibleName(), QStringLiteral("Finish brief"));
    finish->activate();
    // Saving and closing may need several turns of the event loop. The count bounds the wait, so a
    // callback that never comes fails the check below and does not hang the test.
    for (int i = 0; i < 20 && !result.isValid(); ++i) {
        QApplication::processEvents();
    }
    EXPECT_EQ(result, QVariant(true));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().at("brand_name"), boost::json::value("Layla"));
}

TEST(YevoV2BriefPage, ChoiceCardsSetTheAnswerAndTheBackButtonStepsBack) {
    YevoV2BriefPage page(YevoBrandProfile{}, [](QVariant) {}, nullptr, YevoV2BriefSources{});
    page.resize(900, 1200);
    page.show();
    QApplication::processEvents();
    // Flushes deferred deletions after a step change; the lookups below, above all the one
    // expecting no back button on step 0, would otherwise also see widgets waiting to be deleted.
    const auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // A new brief opens on the name (the account type always counts as answered); the round back button steps back.
    ASSERT_EQ(page.state().currentStep(), 1);
    auto* back = page.findChild<TapControl*>(QStringLiteral("yevo-brief-back"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toolTip(), QStringLiteral("Back"));
    back->activate();
    settle();
    ASSERT_EQ(page.state().currentStep(), 0);
    EXPECT_EQ(page.findChild<TapControl*>(QStringLiteral("yevo-brief-back")), nullptr);
    EXPECT_TRUE(page.findChildren<YevoV2Field*>().isEmpty());
    auto* company = page.findChild<TapControl*>(QStringLiteral("yevo-brief-choice-company"));
    ASSERT_NE(company, nullptr);
    company->activate();
    settle();
    EXPECT_EQ(page.state().answers().accountType, QStringLiteral("company"));
    // The company's name field follows the choice.
    EXPECT_EQ(page.findChildren<YevoV2Field*>().size(), 1);
}
