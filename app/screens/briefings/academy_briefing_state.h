// The academy's briefing section without widgets: which face it shows from the session, the eligibility
// verdict and the briefing experience, and the recording preview's loads (at most one at a time, a
// failure kept as its status and denial code).
#pragma once

#include "models/briefings/native_briefing_records.h"
#include "services/briefings/briefing_experience_service.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NativeBriefingApi;

namespace academy_briefing {

enum class Face {
    denied,         // signed out or without the team permission "home": the denied panel, no "Check again"
    checking,       // the eligibility check has no verdict yet
    ineligible,     // the check refused: the denied panel with "Check again"
    sourceLoading,  // the experience in force is not known yet
    sourceFailed,   // the experience could not be read
    preview,        // native: the recording preview
    schedule,       // legacy: the link to the schedule
};

struct Inputs {
    bool signedIn = false;
    bool mayUseHome = false;
    bool hasVerdict = false;
    bool eligible = false;
    std::optional<BriefingExperienceMode> mode;
    bool sourceUnavailable = false;
};

[[nodiscard]] Face face(const Inputs& inputs);

// Every recording of the newest three briefing groups, group by group, newest first.
[[nodiscard]] std::vector<BriefingRecording> previewRecordings(const std::vector<BriefingRecording>& recordings);

}  // namespace academy_briefing

class RecordingPreviewState final : public QObject {
    Q_OBJECT
public:
    using ApiFactory = std::function<std::unique_ptr<NativeBriefingApi>()>;

    explicit RecordingPreviewState(ApiFactory factory = {}, QObject* parent = nullptr);

    // Does nothing while a load runs. Never fails: a BriefingFailure keeps its status and code, any
    // other failure counts as 503. The client is closed afterwards in every case.
    QCoro::Task<void> load();

    [[nodiscard]] const std::vector<BriefingRecording>& recordings() const { return m_recordings; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool inFlight() const { return m_inFlight; }
    [[nodiscard]] const std::optional<int>& errorStatus() const { return m_errorStatus; }
    [[nodiscard]] const std::optional<QString>& errorCode() const { return m_errorCode; }
    // 401 or 403: the failure is a denial, not an outage.
    [[nodiscard]] bool denied() const { return m_errorStatus && (*m_errorStatus == 401 || *m_errorStatus == 403); }

Q_SIGNALS:
    void changed();

private:
    ApiFactory m_factory;
    std::vector<BriefingRecording> m_recordings;
    bool m_loading = true;
    bool m_inFlight = false;
    std::optional<int> m_errorStatus;
    std::optional<QString> m_errorCode;
};
