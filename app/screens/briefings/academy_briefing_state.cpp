/*
 * Turns a set of plain inputs into one face, cuts a recording list down to three groups, and runs
 * the preview's load. A load that is not turned away emits changed() when it starts and again once
 * its result is stored, so a listener rereads the accessors after each signal.
 */
#include "screens/briefings/academy_briefing_state.h"

#include "networks/briefings/native_briefing_api.h"
#include "services/briefings/briefing_display.h"

#include <QPointer>

namespace academy_briefing {

Face face(const Inputs& inputs) {
    // The checks run from the session outwards, so a signed-out user is denied even when an old
    // verdict or mode is still set.
    if (!inputs.signedIn || !inputs.mayUseHome) {
        return Face::denied;
    }
    if (!inputs.hasVerdict) {
        return Face::checking;
    }
    if (!inputs.eligible) {
        return Face::ineligible;
    }
    if (!inputs.mode) {
        return inputs.sourceUnavailable ? Face::sourceFailed : Face::sourceLoading;
    }
    return *inputs.mode == BriefingExperienceMode::native ? Face::preview : Face::schedule;
}

std::vector<BriefingRecording> previewRecordings(const std::vector<BriefingRecording>& recordings) {
    std::vector<BriefingRecording> shown;
    const auto groups = briefing_display::groupRecordings(recordings);
    // The limit counts groups, not recordings: groups of 2, 1, 4 and 3 give 2 + 1 + 4 = 7 entries.
    for (std::size_t index = 0; index < groups.size() && index < 3; ++index) {
        shown.insert(shown.end(), groups[index].begin(), groups[index].end());
    }
    return shown;
}

}  // namespace academy_briefing

RecordingPreviewState::RecordingPreviewState(ApiFactory factory, QObject* parent) : QObject(parent), m_factory(std::move(factory)) {
    if (!m_factory) {
        m_factory = [] { return std::make_unique<NativeBriefingApi>(); };
    }
}

QCoro::Task<void> RecordingPreviewState::load() {
    if (m_inFlight) {
        co_return;
    }
    m_inFlight = true;
    m_loading = true;
    m_errorStatus.reset();
    m_errorCode.reset();
    Q_EMIT changed();
    QPointer<RecordingPreviewState> self(this);
    std::unique_ptr<NativeBriefingApi> api = m_factory();
    std::optional<std::vector<BriefingRecording>> answer;
    std::optional<int> status;
    std::optional<QString> code;
    try {
        answer = co_await api->recordings();
    } catch (const BriefingFailure& failure) {
        status = failure.statusCode();
        code = failure.code();
    } catch (...) {
        status = 503;
    }
    // Closing comes before the check on `self`, so the client is closed even when the state was
    // destroyed during the wait.
    api->close();
    if (!self) {
        co_return;
    }
    // A failed load leaves the earlier recordings in place beside the new error.
    if (answer) {
        m_recordings = std::move(*answer);
    }
    m_errorStatus = status;
    m_errorCode = std::move(code);
    m_inFlight = false;
    m_loading = false;
    Q_EMIT changed();
}
