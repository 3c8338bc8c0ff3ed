// The AI generation's state and stage rules.
#include "screens/sites/sites_generator_state.h"

#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

#include <chrono>

// Runs one generation at a time: generate() starts a one-second clock and the coroutine run(),
// which waits for the back end and ends in success or failure unless stopWaiting() withdraws it
// first. The stage shown is derived from elapsed seconds and these tables, not from progress the
// back end reports. m_cancel doubles as the identity of the current run, and changed() tells the
// page to redraw.
const std::vector<SitesGeneratorState::Stage>& SitesGeneratorState::stages(bool aiDesign) {
    static const std::vector<Stage> designed = {
        {0, QStringLiteral("Understanding your business")},
        {10, QStringLiteral("Designing your brand, colors and fonts")},
        {28, QStringLiteral("Planning pages and mobile flow")},
        {45, QStringLiteral("Writing conversion-focused copy")},
        {75, QStringLiteral("Validating and saving your website")},
    };
    static const std::vector<Stage> rewrite = {
        {0, QStringLiteral("Understanding your business")},
        {12, QStringLiteral("Planning pages and mobile flow")},
        {35, QStringLiteral("Writing conversion-focused copy")},
        {70, QStringLiteral("Validating and saving your website")},
    };
    return aiDesign ? designed : rewrite;
}

int SitesGeneratorState::stageIndex(bool aiDesign, int elapsed) {
    const std::vector<Stage>& table = stages(aiDesign);
    int index = 0;
    // Does not stop at the first match: the last threshold reached wins, so the tables must stay
    // in ascending order. At 30 seconds the designed table gives index 2 and the rewrite table
    // index 1.
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        if (table[static_cast<std::size_t>(i)].threshold <= elapsed) {
            index = i;
        }
    }
    return index;
}

QString SitesGeneratorState::stoppedText() {
    return QStringLiteral("Generation was stopped on this device. The back end may still finish it; open the editor to check.");
}

// The initial brief wins over the site's stored one unless it is empty; one made of spaces still
// wins, and startsByItself() is then false. m_request is declared before m_brief, so it is already
// filled when read here.
SitesGeneratorState::SitesGeneratorState(sites_openers::GeneratorRequest request)
    : m_request(std::move(request)), m_brief(m_request.initialBrief.isEmpty() ? m_request.siteAiBrief : m_request.initialBrief) {}

SitesGeneratorState::~SitesGeneratorState() = default;

QString SitesGeneratorState::primaryLabel() const {
    if (m_error) {
        return QStringLiteral("Retry generation");
    }
    return m_request.aiDesign ? QStringLiteral("Generate Full Website with AI") : QStringLiteral("Generate website");
}

void SitesGeneratorState::generate() {
    // A second press during a run is ignored, so two runs never share the clock and the flags.
    if (m_generating) {
        return;
    }
    if (m_brief.trimmed().isEmpty()) {
        sites_kit::toast(QStringLiteral("Describe your business first."));
        return;
    }
    m_generating = true;
    m_stopped = false;
    m_error.reset();
    m_elapsed = 0;
    // A fresh handle per run lets run() tell whether it is still the current one.
    m_cancel = CancelHandle::create();
    changed();
    m_ticker = appClock().singleShot(std::chrono::seconds(1), [this] { tick(); });
    // A QCoro task starts at once and goes on after its Task object is dropped. The flags, handle
    // and clock are therefore set up first, in case the call ends without suspending.
    QCoro::Task<void> running = run(m_alive, this, m_cancel);
    (void)running;
}

void SitesGeneratorState::tick() {
    ++m_elapsed;
    // The timer fires once, so each tick arms the next; cancelling m_ticker ends the chain.
    m_ticker = appClock().singleShot(std::chrono::seconds(1), [this] { tick(); });
    changed();
}

void SitesGeneratorState::stopWaiting() {
    if (!m_generating) {
        return;
    }
    m_ticker.cancel();
    // Moving the handle out empties m_cancel, so run() no longer matches when it resumes.
    // Cancelling comes last, after the page has its stopped state.
    std::shared_ptr<CancelHandle> cancel = std::move(m_cancel);
    m_generating = false;
    m_stopped = true;
    changed();
    if (cancel) {
        cancel->cancel();
    }
}

QCoro::Task<void> SitesGeneratorState::run(std::weak_ptr<int> alive, SitesGeneratorState* self,
                                           std::shared_ptr<CancelHandle> cancel) {
    // The inputs are copied before the wait, so editing the brief later does not alter a request
    // already under way.
    ZeltoSiteGenerationRequest request;
    request.siteId = self->m_request.siteId;
    request.brief = self->m_brief.trimmed();
    request.aiDesign = self->m_request.aiDesign;
    request.designPromptKey = self->m_request.designPromptKey;
    request.customDesignPrompt = self->m_request.customDesignPrompt;
    request.designPrompt = self->m_request.designPrompt;
    std::optional<std::int64_t> generated;
    std::optional<QString> failure;
    try {
        QCoro::Task<ZeltoSiteDetail> call = sites_backend::get().generate(std::move(request), cancel);
        const ZeltoSiteDetail site = co_await std::move(call);
        generated = site.id != 0 ? site.id : self->m_request.siteId;
    } catch (const std::exception& error) {
        failure = sites_kit::errorText(error);
    }
    // Gone, or withdrawn by "Stop waiting" (this run's end changes nothing then).
    if (alive.expired() || self->m_cancel != cancel) {
        co_return;
    }
    // Clock, handle and flag are cleared before changed(), so the redraw already sees an idle
    // state. The success callback comes last because it leads to another page.
    self->m_ticker.cancel();
    self->m_cancel.reset();
    self->m_generating = false;
    if (generated) {
        self->changed();
        sites_kit::toast(QStringLiteral("Your website is ready"));
        if (self->m_onGenerated) {
            self->m_onGenerated(*generated);
        }
        co_return;
    }
    // m_generating is already false here, so one signal brings back the form, the failure text and
    // the retry label together.
    self->m_error = failure;
    self->changed();
}


