// Published briefing recordings, one panel per briefing (newest first) in one or two columns: each
// recording's time in Dubai, presenters, duration and a "Watch briefing" button.
#pragma once

#include "models/briefings/native_briefing_records.h"

#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

class BriefingRecordingSections final : public QWidget {
    Q_OBJECT
public:
    explicit BriefingRecordingSections(std::function<void(const BriefingRecording&)> onPlay, QWidget* parent = nullptr);

    // Rebuilds the panels only when the list changed.
    void setRecordings(const std::vector<BriefingRecording>& recordings);
    void setBusy(bool busy);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    std::function<void(const BriefingRecording&)> m_onPlay;
    std::vector<BriefingRecording> m_recordings;
    QStringList m_signature;
    QGridLayout* m_grid;
    QList<QWidget*> m_panels;
    QList<QWidget*> m_buttons;
    int m_columns = 1;
    bool m_busy = false;
    bool m_built = false;
};
