// Published briefing recordings, one card per briefing (newest first) in one or two columns on the page
// kit's virtual list: each recording's time in Dubai, presenters, duration and a "Watch briefing" button
// painted on the card. A new list or a busy change reaches the list as the rows that changed.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/briefings/native_briefing_records.h"

#include <QWidget>

#include <functional>
#include <vector>

class SectionCard;

class BriefingRecordingSections final : public QWidget {
    Q_OBJECT
public:
    explicit BriefingRecordingSections(std::function<void(const BriefingRecording&)> onPlay, QWidget* parent = nullptr);

    void setRecordings(const std::vector<BriefingRecording>& recordings);
    // While busy the Watch buttons are drawn faded and do nothing.
    void setBusy(bool busy);

    [[nodiscard]] VirtualList* list() const { return m_list; }

    // One card per briefing group: keyed by the group, titled by its newest recording beside a
    // video-collection icon, its summary, then
    // per recording its title (only in a group of several), Dubai time, metadata and duration, and a
    // Watch button named "Watch briefing: <title>" (its id the recording's id).
    [[nodiscard]] static std::vector<VirtualCard> cards(const std::vector<BriefingRecording>& recordings, bool busy, bool arabic);
    // Two columns from 1000 wide while the text scale keeps 16 under 26, else one.
    [[nodiscard]] static int columnsFor(int width);

private:
    void refresh();

    std::function<void(const BriefingRecording&)> m_onPlay;
    std::vector<BriefingRecording> m_recordings;
    bool m_busy = false;
    SectionCard* m_empty;
    VirtualList* m_list;
};
