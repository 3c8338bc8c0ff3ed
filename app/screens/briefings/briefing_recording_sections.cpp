/*
 * Shows the published recordings as cards, with an explanatory panel in place of the list when
 * there are none. setRecordings and setBusy store their input and call refresh, which builds all
 * cards again through the static cards function and hands them to the list. A tap on a Watch
 * button travels back as the recording's id, which is looked up in m_recordings and passed to the
 * onPlay callback. The ids in the cards and m_recordings must therefore come from the same list,
 * which refresh ensures.
 */
#include "screens/briefings/briefing_recording_sections.h"

#include "kivo/pages/page_kit.h"
#include "services/briefings/briefing_display.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

QString recordingsCopy(const QString& english) { return DesignContext::instance().copy(english); }

// The key of a recording's group, as the grouping makes it.
QString recordingGroupKey(const BriefingRecording& recording) {
    // The prefixes keep the two kinds of id apart: a recording of event "7" gets "event:7", while
    // a recording with id "7" and no event gets "video:7".
    return recording.eventId.isEmpty() ? QStringLiteral("video:") + recording.id : QStringLiteral("event:") + recording.eventId;
}

}  // namespace

BriefingRecordingSections::BriefingRecordingSections(std::function<void(const BriefingRecording&)> onPlay, QWidget* parent)
    : QWidget(parent), m_onPlay(std::move(onPlay)) {
    setObjectName(QStringLiteral("briefing_recordings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty = SectionCard::panel(this);
    m_empty->setObjectName(QStringLiteral("briefing_recordings_empty"));
    m_empty->addWidget(page_text::label(
        recordingsCopy(QStringLiteral("No published briefings yet. Completed recordings appear here after review and publication.")),
        page_text::Role::secondary, m_empty, true));
    column->addWidget(m_empty);
    m_list = new VirtualList(this);
    m_list->setObjectName(QStringLiteral("briefing_recordings_list"));
    m_list->setAccessibleName(recordingsCopy(QStringLiteral("Published briefings")));
    m_list->setColumns(&BriefingRecordingSections::columnsFor);
    m_list->cardDelegate()->setColumnGap(16);
    // Under the stage and details, the page scrolls as a whole.
    m_list->setGrowsWithRows(true);
    column->addWidget(m_list);
    QPointer<BriefingRecordingSections> self(this);
    connect(m_list, &VirtualList::actionTriggered, this, [self](const QString&, const QString& id, const QRect&) {
        // Busy is checked here as well as in the cards, so a tap that still arrives while busy
        // does nothing.
        if (!self || self->m_busy || !self->m_onPlay) {
            return;
        }
        for (const auto& recording : self->m_recordings) {
            if (recording.id == id) {
                // Copied because onPlay may lead to setRecordings, which replaces the vector and
                // would leave a reference into it dangling. The return after the call also keeps
                // the loop off a changed vector.
                const BriefingRecording chosen = recording;
                self->m_onPlay(chosen);
                return;
            }
        }
    });
    refresh();
}

void BriefingRecordingSections::setRecordings(const std::vector<BriefingRecording>& recordings) {
    m_recordings = recordings;
    refresh();
}

void BriefingRecordingSections::setBusy(bool busy) {
    if (busy != m_busy) {
        m_busy = busy;
        refresh();
    }
}

int BriefingRecordingSections::columnsFor(int width) {
    // With a text scale of 1.5 the product is 24, so a width of 1000 gives two columns; at 1.625
    // it is exactly 26 and the answer is one.
    return width >= 1000 && 16.0 * DesignContext::instance().textScale() < 26.0 ? 2 : 1;
}

void BriefingRecordingSections::refresh() {
    auto rows = cards(m_recordings, m_busy, DesignContext::instance().isArabic());
    // Both visibility calls read rows before it is moved into the list; after the move its content
    // can't be relied on.
    m_empty->setVisible(rows.empty());
    m_list->setVisible(!rows.empty());
    m_list->setRows(std::move(rows));
}

std::vector<VirtualCard> BriefingRecordingSections::cards(const std::vector<BriefingRecording>& recordings, bool busy, bool arabic) {
    std::vector<VirtualCard> result;
    const QString watch = recordingsCopy(QStringLiteral("Watch briefing"));
    for (const auto& group : briefing_display::groupRecordings(recordings)) {
        // Relies on each group holding at least one recording.
        const auto& first = group.front();
        VirtualCard card;
        card.key = recordingGroupKey(first);
        card.title = first.title;
        card.titleIcon = QStringLiteral("video_library");
        card.accessibleName = first.title;
        if (!first.summary.isEmpty()) {
            card.subtitle.push_back(VirtualCardLine{first.summary, {}, 4, false});
        }
        for (std::size_t index = 0; index < group.size(); ++index) {
            const auto& recording = group[index];
            // A lone recording's title is already the card's title, so it would only appear twice.
            if (group.size() > 1) {
                card.lines.push_back(VirtualCardLine{recording.title, {}, 2, true});
            }
            if (recording.recordedAt) {
                card.lines.push_back(
                    VirtualCardLine{briefing_display::dubaiTimeLine(recording.recordedAt, arabic), {}, 2, false});
            }
            if (const auto metadata = recording.metadata(); !metadata.isEmpty()) {
                card.lines.push_back(VirtualCardLine{metadata, {}, 2, false});
            }
            if (recording.durationSeconds > 0) {
                card.lines.push_back(
                    VirtualCardLine{briefing_display::durationLabel(recording.durationSeconds), {}, 1, false});
            }
            // Its button stands under its own lines; its accessible name names the recording's title.
            card.actions.push_back(VirtualCardAction{recording.id, QStringLiteral("play_arrow"), watch,
                                                     watch + QStringLiteral(": ") + recording.title, false, !busy});
            VirtualCardLine button;
            // The line points at the action just added: for a group's third recording the index is
            // 2, however many text lines come before it.
            button.action = static_cast<int>(card.actions.size()) - 1;
            card.lines.push_back(std::move(button));
        }
        result.push_back(std::move(card));
    }
    return result;
}
