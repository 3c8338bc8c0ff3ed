// One service request on its own page: the header card (type, status, service, refresh), the four-step
// timeline and the grid of its details. It only reads: it loads the request when it opens and on every
// refresh.
#pragma once

#include "screens/service_requests/request_details_state.h"

#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;
class ResponsiveShell;

// A step of the timeline: a round marker (check for complete and active, a dot for upcoming) in the
// state's colour, the bold title and the subtitle.
class TimelineTile final : public QWidget {
    Q_OBJECT
public:
    explicit TimelineTile(const TimelineStep& step, QWidget* parent = nullptr);
    [[nodiscard]] const TimelineStep& step() const { return m_step; }
    [[nodiscard]] static QColor markerColor(TimelineState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimelineStep m_step;
};

class RequestDetailsLuxPage final : public QWidget {
    Q_OBJECT
public:
    // Without a fetcher the request is read from the back end.
    explicit RequestDetailsLuxPage(std::int64_t id, RequestDetailsState::Fetcher fetcher = {},
                                   QWidget* parent = nullptr);
    ~RequestDetailsLuxPage() override;

    void load();
    [[nodiscard]] RequestDetailsState& state() { return m_state; }
    [[nodiscard]] ResponsiveShell* shell() const { return m_shell; }

private:
    void rebuild();
    [[nodiscard]] QWidget* headerCard(const ZeltoServiceRequest& request);
    [[nodiscard]] QWidget* timelineCard(const ZeltoServiceRequest& request);
    [[nodiscard]] QWidget* detailsGrid(const ZeltoServiceRequest& request);

    RequestDetailsState m_state;
    ResponsiveShell* m_shell;
    QScrollArea* m_scroll;
    QWidget* m_body = nullptr;
};
