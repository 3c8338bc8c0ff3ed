// The academy's briefing section: which face it shows, the preview's loads and failures, and the
// panels that open the briefing page.
#include "services/module_controls_test_support.h"

#include "screens/briefings/academy_briefing_section.h"
#include "screens/briefings/academy_briefing_state.h"
#include "screens/briefings/briefing_recording_sections.h"
#include "services/briefings/briefing_test_doubles.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/section_card.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTimeZone>

#include <stdexcept>

using briefing_tests::FakeBriefingApi;
using module_controls_test::ModuleControlsFixture;
using network_tests::pumpUntil;

namespace {

// Recordings of `groups` briefings, two each, the newest briefing first.
std::vector<BriefingRecording> academyRecordings(int groups) {
    // Group 0 is dated 30 March and each further group one day earlier, so five groups run from 30
    // to 26 March. The day is 30 - group, which is a valid date up to 29 groups. The two parts of
    // a briefing share its eventId and are a minute apart.
    std::vector<BriefingRecording> all;
    for (int group = 0; group < groups; ++group) {
        for (int part = 0; part < 2; ++part) {
            BriefingRecording recording;
            recording.id = QStringLiteral("v%1-%2").arg(group).arg(part);
            recording.eventId = QStringLiteral("e%1").arg(group);
            recording.title = QStringLiteral("Briefing %1 · Part %2").arg(group).arg(part + 1);
            recording.recordedAt = QDateTime(QDate(2026, 3, 30 - group), QTime(6, part), QTimeZone::utc());
            all.push_back(recording);
        }
    }
    return all;
}

// A client whose list answers after a turn of the event loop (or fails as told).
class AcademyFakeApi final : public NativeBriefingApi {
public:
    // The counter is shared because the client is handed over as a unique_ptr and may be gone by
    // the time the test reads how often clients were closed.
    explicit AcademyFakeApi(std::shared_ptr<int> closes, std::function<std::vector<BriefingRecording>()> answer)
        : NativeBriefingApi(QUrl(QStringLiteral("http://127.0.0.1/api/")), {}), m_closes(std::move(closes)), m_answer(std::move(answer)) {}
    void close() override { ++*m_closes; }
    // The wait keeps a load in flight after load() returns, which the overlap test depends on. An
    // exception from the answer is thrown after the wait and reaches whoever awaits the task, as a
    // failed request would.
    QCoro::Task<std::vector<BriefingRecording>> recordings() override {
        co_await clock_utils::delay(std::chrono::milliseconds(5));
        co_return m_answer();
    }

private:
    std::shared_ptr<int> m_closes;
    std::function<std::vector<BriefingRecording>()> m_answer;
};

// Hands out fake clients and counts them. The factory and its clients keep a pointer to this
// object, so it must be declared before the state or preview that uses it and must not be moved.
struct AcademyLoads {
    std::shared_ptr<int> closes = std::make_shared<int>(0);
    int made = 0;
    std::function<std::vector<BriefingRecording>()> answer = [] { return academyRecordings(5); };
    RecordingPreviewState::ApiFactory factory() {
        return [this] {
            ++made;
            // The client calls back for the current answer instead of copying it, so replacing the
            // answer changes what the next reply brings without a new factory.
            return std::make_unique<AcademyFakeApi>(closes, [this] { return answer(); });
        };
    }
};

}  // namespace

TEST(AcademyBriefing, TheFaceFollowsSessionVerdictAndExperience) {
    using academy_briefing::Face;
    using Mode = BriefingExperienceMode;
    // The rows show which input wins when several could decide. The first two are denied although
    // a mode is set; the third is still checking although its fourth input is false as well; and
    // with no mode, the last flag alone separates loading from failed.
    const std::vector<std::pair<academy_briefing::Inputs, Face>> cases{
        {{false, true, true, true, Mode::native, false}, Face::denied},
        {{true, false, true, true, Mode::native, false}, Face::denied},
        {{true, true, false, false, std::nullopt, false}, Face::checking},
        {{true, true, true, false, Mode::native, false}, Face::ineligible},
        {{true, true, true, true, std::nullopt, false}, Face::sourceLoading},
        {{true, true, true, true, std::nullopt, true}, Face::sourceFailed},
        {{true, true, true, true, Mode::native, false}, Face::preview},
        {{true, true, true, true, Mode::legacy, false}, Face::schedule},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(academy_briefing::face(cases[index].first), cases[index].second) << index;
    }
    // The limit counts briefings, not recordings: of 10 recordings in five briefings, the six
    // belonging to e0, e1 and e2 remain.
    const auto preview = academy_briefing::previewRecordings(academyRecordings(5));
    ASSERT_EQ(preview.size(), 6U) << "the newest three briefings, every recording of them";
    EXPECT_EQ(preview.front().eventId, QStringLiteral("e0"));
    EXPECT_EQ(preview.back().eventId, QStringLiteral("e2"));
}

TEST(AcademyBriefing, APreviewLoadsOnceAtATimeAndKeepsTheFailure) {
    AcademyLoads loads;
    RecordingPreviewState state(loads.factory());
    // The first load is suspended in the fake client's wait when the second is asked for, since no
    // event loop turn lies between the two calls.
    QCoro::connect(state.load(), &state, [] {});
    QCoro::connect(state.load(), &state, [] {});
    EXPECT_TRUE(state.inFlight());
    ASSERT_TRUE(pumpUntil([&] { return !state.inFlight(); }));
    EXPECT_EQ(loads.made, 1) << "a load asked for meanwhile is dropped";
    EXPECT_EQ(state.recordings().size(), 10U);
    EXPECT_FALSE(state.errorStatus());

    // Each row is the answer, then the status, the code and the denied flag it should leave. Only
    // the 403 with the module access code counts as denied. An exception that is not a
    // BriefingFailure carries no status and is reported as 503.
    const std::vector<std::tuple<std::function<std::vector<BriefingRecording>()>, int, std::optional<QString>, bool>> failures{
        {[]() -> std::vector<BriefingRecording> { throw BriefingFailure(403, QStringLiteral("BRIEFING_MODULE_ACCESS_REQUIRED")); }, 403,
         QStringLiteral("BRIEFING_MODULE_ACCESS_REQUIRED"), true},
        {[]() -> std::vector<BriefingRecording> { throw BriefingFailure(500); }, 500, std::nullopt, false},
        {[]() -> std::vector<BriefingRecording> { throw std::runtime_error("socket"); }, 503, std::nullopt, false},
    };
    for (const auto& [answer, status, code, denied] : failures) {
        loads.answer = answer;
        QCoro::connect(state.load(), &state, [] {});
        ASSERT_TRUE(pumpUntil([&] { return !state.inFlight(); }));
        EXPECT_EQ(state.errorStatus(), std::optional<int>(status));
        EXPECT_EQ(state.errorCode(), code);
        EXPECT_EQ(state.denied(), denied);
        EXPECT_EQ(state.recordings().size(), 10U) << "the last list stays";
    }
    // One success and three failures make four clients and four closes, so a client is closed even
    // when its list throws.
    EXPECT_EQ(*loads.closes, loads.made) << "every client is closed";
}

TEST(AcademyBriefing, ThePreviewShowsTheNewestThreeAndOpensThePage) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    AcademyLoads loads;
    // What the preview asked to open: an id for a chosen recording, or nothing for the page as a
    // whole.
    std::vector<std::optional<QString>> opened;
    RecordingPreview preview([&](std::optional<BriefingRecording> recording) { opened.push_back(recording ? std::optional(recording->id) : std::nullopt); },
                             new RecordingPreviewState(loads.factory()));
    preview.show();
    // The test never calls load() for this first list; the preview starts it by itself, and it is
    // the first of the three loads counted further down.
    ASSERT_TRUE(pumpUntil([&] { return !preview.state().loading(); }));
    auto* sections = preview.findChild<BriefingRecordingSections*>();
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->list()->cards()->rowCount(), 3);
    preview.findChild<ZeltoLiquidButton*>(QStringLiteral("academy_briefing_all"))->activate();
    // Emits the list's signal as a press on a row would, with the card's key and the recording's
    // id. The preview has to turn that id back into the recording it passes on.
    Q_EMIT sections->list()->actionTriggered(QStringLiteral("event:e1"), QStringLiteral("v1-0"), {});
    EXPECT_EQ(opened, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("v1-0")}));

    auto* faces = preview.findChild<QStackedWidget*>();
    auto* action = preview.findChild<ZeltoLiquidButton*>(QStringLiteral("academy_briefing_error_action"));
    // The first failure is one that a new try may cure, so the error face offers Retry.
    loads.answer = []() -> std::vector<BriefingRecording> { throw BriefingFailure(503); };
    QCoro::connect(preview.state().load(), &preview, [] {});
    ASSERT_TRUE(pumpUntil([&] { return !preview.state().loading(); }));
    EXPECT_EQ(faces->currentWidget()->objectName(), QStringLiteral("academy_briefing_error"));
    EXPECT_EQ(action->accessibleName(), QStringLiteral("Retry"));
    // Set before the press, so that the load started by Retry is the one that meets the 401. The
    // same button then changes its purpose and offers the account instead.
    loads.answer = []() -> std::vector<BriefingRecording> { throw BriefingFailure(401); };
    action->activate();
    ASSERT_TRUE(pumpUntil([&] { return !preview.state().loading(); }));
    EXPECT_EQ(loads.made, 3) << "Retry loads again";
    EXPECT_EQ(action->accessibleName(), QStringLiteral("View account"));
    // With the 401 in place the press no longer loads but opens the page without a recording: a
    // third entry, after the two from the list above.
    action->activate();
    EXPECT_EQ(opened.size(), 3U);
    EXPECT_FALSE(opened.back().has_value());
}

namespace {

class AcademySectionTest : public ModuleControlsFixture {
protected:
    AcademySectionTest() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    // The opener is static and outlives each section and test. A test's opener captures its locals
    // by reference, so it has to be cleared before another test can call it.
    ~AcademySectionTest() override { AcademyBriefingSection::setOpener({}); }
};

}  // namespace

TEST_F(AcademySectionTest, SignedOutItShowsTheDeniedPanelWhoseViewAccessOpensThePage) {
    // The module list is served and refreshed before the section is built, so that the section
    // finds it in place when it chooses its face.
    serve("[]");
    refreshNow();
    int opens = 0;
    AcademyBriefingSection::setOpener([&](QWidget*, std::optional<BriefingRecording> recording) {
        EXPECT_FALSE(recording);
        ++opens;
    });
    AcademyBriefingSection section;
    auto* denied = section.findChild<SectionCard*>(QStringLiteral("academy_briefing_denied"));
    ASSERT_NE(denied, nullptr);
    EXPECT_EQ(denied->headingLabel()->text(), QStringLiteral("Weekly briefing recordings"));
    EXPECT_EQ(section.findChild<ZeltoLiquidButton*>(QStringLiteral("academy_briefing_check_again")), nullptr);
    section.findChild<ZeltoLiquidButton*>(QStringLiteral("academy_briefing_view_access"))->activate();
    EXPECT_EQ(opens, 1);

    serve(R"([{"module_key":"workspace.weeklyBrief","status":"maintenance"}])");
    refreshNow();
    // A second section is built after the refresh, so the check covers how a section starts under
    // maintenance, not how the first one changes.
    AcademyBriefingSection blocked;
    EXPECT_EQ(blocked.findChild<SectionCard*>(QStringLiteral("academy_briefing_denied")), nullptr) << "the module's notice instead";
}

// Pictures of the section (set ZELTO_TEST_PICTURES to a folder): the preview over the denied panel, in
// English and Arabic, light and dark.
TEST_F(AcademySectionTest, PicturesInBothLanguagesAndThemes) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "set ZELTO_TEST_PICTURES to write the pictures";
    }
    serve("[]");
    refreshNow();
    QDir().mkpath(pictures);
    for (const bool arabic : {false, true}) {
        for (const bool dark : {false, true}) {
            DesignContext::instance().setLanguageCode(arabic ? QStringLiteral("ar") : QStringLiteral("en"));
            DesignContext::instance().setDarkMode(dark);
            // Declared before the window so that it is destroyed after it; the preview's state
            // still points to it through the factory.
            AcademyLoads loads;
            PageFrame window;
            window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
            window.resize(1100, 1000);
            auto* preview = new RecordingPreview([](std::optional<BriefingRecording>) {}, new RecordingPreviewState(loads.factory()));
            window.addWidget(preview);
            window.addWidget(new AcademyBriefingSection());
            window.show();
            // (The window's first activation is a return to the foreground: the preview loads again.)
            for (int turn = 0; turn < 10; ++turn) {
                QCoreApplication::processEvents();
            }
            // Each poll moves the fixture's clock by 10 ms, more than the 5 ms the fake client
            // waits, so a load that started late also finishes.
            ASSERT_TRUE(pumpUntil([&] {
                clock.advance(std::chrono::milliseconds(10));
                return !preview->state().loading();
            }));
            // A few more turns let the loaded cards be laid out and painted before the window is
            // grabbed.
            for (int turn = 0; turn < 10; ++turn) {
                QCoreApplication::processEvents();
            }
            window.grab().save(pictures + QStringLiteral("/academy-briefings-%1-%2.png")
                                              .arg(arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                                                   dark ? QStringLiteral("dark") : QStringLiteral("light")));
        }
    }
    // Language and theme live in a shared instance. The last round leaves Arabic and dark set,
    // which would carry over into whatever test runs next in this process.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(false);
}
