// The AI generation of a new website as plain state: the brief, the generation with its one-second
// clock (on the app clock) and its named stages, "Stop waiting" (the request is withdrawn on this
// device), the failure panel with "Retry generation", and where the page goes next (the editor).
#pragma once

#include "screens/sites/sites_screen_kit.h"
#include "screens/sites/sites_openers.h"
#include "utils/cancel_handle.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SitesGeneratorState : public sites_kit::StateSignal {
public:
    struct Stage {
        int threshold = 0;  // whole seconds
        QString label;
    };
    // The stage table of a mode: the AI-designed site's five stages or the template rewrite's four.
    [[nodiscard]] static const std::vector<Stage>& stages(bool aiDesign);
    // The last stage whose threshold is at most `elapsed` (0 at the start, never past the last).
    [[nodiscard]] static int stageIndex(bool aiDesign, int elapsed);
    [[nodiscard]] static QString stoppedText();

    explicit SitesGeneratorState(sites_openers::GeneratorRequest request);
    ~SitesGeneratorState();
    SitesGeneratorState(const SitesGeneratorState&) = delete;
    SitesGeneratorState& operator=(const SitesGeneratorState&) = delete;

    // Where a successful generation leads: the editor of that site (the page opens it).
    void setOnGenerated(std::function<void(std::int64_t siteId)> onGenerated) { m_onGenerated = std::move(onGenerated); }

    [[nodiscard]] const sites_openers::GeneratorRequest& request() const { return m_request; }
    [[nodiscard]] const QString& brief() const { return m_brief; }
    void setBrief(const QString& brief) { m_brief = brief; }
    // Whether the page starts generating by itself after its first frame (a brief to start from).
    [[nodiscard]] bool startsByItself() const { return !m_brief.trimmed().isEmpty(); }

    // An empty brief: the toast "Describe your business first." and nothing else.
    void generate();
    // Withdraws the running request on this device and brings the form back with the stopped notice.
    void stopWaiting();

    [[nodiscard]] bool generating() const { return m_generating; }
    [[nodiscard]] int elapsed() const { return m_elapsed; }
    [[nodiscard]] int stage() const { return stageIndex(m_request.aiDesign, m_elapsed); }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] bool stopped() const { return m_stopped; }
    // "Retry generation" after a failure, else the mode's own label.
    [[nodiscard]] QString primaryLabel() const;

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, SitesGeneratorState* self, std::shared_ptr<CancelHandle> cancel);
    void tick();

    sites_openers::GeneratorRequest m_request;
    QString m_brief;
    bool m_generating = false;
    bool m_stopped = false;
    int m_elapsed = 0;
    std::optional<QString> m_error;
    TimerHandle m_ticker;
    std::shared_ptr<CancelHandle> m_cancel;
    std::function<void(std::int64_t)> m_onGenerated;
};
