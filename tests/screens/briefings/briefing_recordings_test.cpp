// The recordings as cards of a virtual list: one card per briefing with a Watch button per recording,
// only the rows that changed updated, the buttons faded while a recording opens.
#include "screens/briefings/briefing_recording_sections.h"

#include "kivo/pages/section_card.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The title is read as UTF-8 because the test titles hold a middle dot, while the ids are plain
// Latin-1. An empty eventId means the recording belongs to no event, and seconds left at 0 means
// no known duration.
BriefingRecording cardRecording(const char* id, const char* eventId, const char* title, std::optional<QDateTime> at, std::int64_t seconds = 0) {
    BriefingRecording recording;
    recording.id = QString::fromLatin1(id);
    recording.eventId = QString::fromLatin1(eventId);
    recording.title = QString::fromUtf8(title);
    recording.recordedAt = std::move(at);
    recording.durationSeconds = seconds;
    return recording;
}

// Half past eight in the evening UTC is half past midnight in Dubai, four hours ahead. The shown
// date is therefore one day later than the argument: recordedOn(2) reads as "Tue, 3 Mar 2026 ·
// 12:30 AM Dubai".
QDateTime recordedOn(int day) { return QDateTime(QDate(2026, 3, day), QTime(20, 30), QTimeZone::utc()); }

// The card's lines as read, a recording's button as "[id]" where it stands.
QStringList recordingTexts(const VirtualCard& card) {
    QStringList texts;
    // A line's action is an index into the card's actions, and a negative one marks a plain text
    // line. Testing the sign first keeps the cast to size_t from turning -1 into a huge index.
    for (const auto& line : card.lines) {
        texts << (line.action >= 0 ? QStringLiteral("[") + card.actions[static_cast<std::size_t>(line.action)].id + QStringLiteral("]")
                                   : line.text);
    }
    return texts;
}

}  // namespace

TEST(BriefingRecordingCards, OneCardPerBriefingWithAWatchButtonPerRecording) {
    // The first two share event e1 and are given oldest first, so the card has to reorder them to
    // lead with r2. The third has no event id and gets a card of its own, keyed "video:r3" after
    // the recording. Its 3600 seconds print as 1:00:00, while the 65 seconds of r1 print as 1:05.
    const std::vector<BriefingRecording> recordings{
        cardRecording("r1", "e1", "Launch · Part 1", recordedOn(2), 65),
        cardRecording("r2", "e1", "Launch · Part 2", recordedOn(3)),
        cardRecording("r3", "", "Market pulse", std::nullopt, 3600),
    };
    const auto cards = BriefingRecordingSections::cards(recordings, false, false);
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_EQ(cards[0].key, QStringLiteral("event:e1"));
    EXPECT_EQ(cards[0].title, QStringLiteral("Launch · Part 2")) << "titled by its newest recording";
    EXPECT_EQ(cards[0].titleIcon, QStringLiteral("video_library")) << "the video-collection icon beside the heading";
    for (const auto& line : cards[0].lines) {
        EXPECT_TRUE(line.icon.isEmpty()) << "the time, people and duration lines are text only: " << line.text.toStdString();
    }
    EXPECT_EQ(recordingTexts(cards[0]),
              (QStringList{QStringLiteral("Launch · Part 2"), QStringLiteral("Wed, 4 Mar 2026 · 12:30 AM Dubai"), QStringLiteral("[r2]"),
                           QStringLiteral("Launch · Part 1"), QStringLiteral("Tue, 3 Mar 2026 · 12:30 AM Dubai"), QStringLiteral("1:05"),
                           QStringLiteral("[r1]")}))
        << "each recording's lines, then its own button; a duration of 0 is not shown";
    ASSERT_EQ(cards[0].actions.size(), 2U);
    EXPECT_EQ(cards[0].actions[0].id, QStringLiteral("r2"));
    EXPECT_EQ(cards[0].actions[0].tooltip, QStringLiteral("Watch briefing: Launch · Part 2"));
    EXPECT_EQ(cards[0].actions[1].label, QStringLiteral("Watch briefing"));
    EXPECT_EQ(cards[0].actions[1].tooltip, QStringLiteral("Watch briefing: Launch · Part 1")) << "named by its recording";
    EXPECT_EQ(cards[1].key, QStringLiteral("video:r3"));
    EXPECT_EQ(recordingTexts(cards[1]), (QStringList{QStringLiteral("1:00:00"), QStringLiteral("[r3]")}))
        << "one recording: no own title, no time without a date";

    // Passing true as the second argument marks the list as busy, which must disable the buttons
    // of both cards, not just one.
    for (const auto& card : BriefingRecordingSections::cards(recordings, true, false)) {
        for (const auto& action : card.actions) {
            EXPECT_FALSE(action.enabled) << "busy";
        }
    }
}

TEST(BriefingRecordingCards, TheListUpdatesOnlyWhatChangedAndPlaysTheChosenRecording) {
    std::vector<QString> played;
    BriefingRecordingSections sections([&played](const BriefingRecording& recording) { played.push_back(recording.id); });
    auto* empty = sections.findChild<SectionCard*>(QStringLiteral("briefing_recordings_empty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isHidden()) << "no recordings: the single panel";

    std::vector<BriefingRecording> recordings{cardRecording("r1", "e1", "One", recordedOn(2)), cardRecording("r2", "e2", "Two", recordedOn(3)),
                                              cardRecording("r3", "e3", "Three", recordedOn(4))};
    sections.setRecordings(recordings);
    EXPECT_TRUE(empty->isHidden());
    VirtualListModel* model = sections.list()->cards();
    ASSERT_EQ(model->rowCount(), 3);
    // Copies the stamp of each row in row order. A stamp that stays equal across setRecordings
    // shows that the row was left alone; a different one shows that it was updated.
    const auto stamps = [model] {
        std::vector<std::uint64_t> all;
        for (int row = 0; row < model->rowCount(); ++row) {
            all.push_back(model->stamp(row));
        }
        return all;
    };
    const auto before = stamps();
    // Only r2 changes, and its date doesn't, so the order holds and the edit must show up in row 1
    // alone. Comparing the stamps before and after would mean nothing if the rows had moved.
    recordings[1].title = QStringLiteral("Two, edited");
    sections.setRecordings(recordings);
    const auto after = stamps();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]) << "rows are newest first: Three, Two, One";
    EXPECT_EQ(after[2], before[2]);

    // Emits the list's own signal with the card key and the recording id, standing in for a click
    // on the button. The result is checked without an event-loop pass, so the callback has to run
    // within the emit.
    Q_EMIT sections.list()->actionTriggered(QStringLiteral("event:e2"), QStringLiteral("r2"), {});
    EXPECT_EQ(played, std::vector<QString>{QStringLiteral("r2")});
    sections.setBusy(true);
    EXPECT_FALSE(model->card(0).actions.front().enabled);
    Q_EMIT sections.list()->actionTriggered(QStringLiteral("event:e1"), QStringLiteral("r1"), {});
    EXPECT_EQ(played.size(), 1U) << "nothing opens while busy";
}
