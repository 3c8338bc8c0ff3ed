// The second-generation project detail sheet's state.
#include "screens/maps/v2/project_detail_v2_state.h"

#include "screens/maps/v2/map_v2_rules.h"
#include "services/maps/map_shared_format.h"
#include "utils/cancel_handle.h"

// Turns one project record into display texts and runs its brochure download as a coroutine.
// download() wipes the previous outcome, creates a fresh cancel handle and starts run(), which
// reports through onProgress() and at the end stores a saved file or an error. A filled m_progress
// is what "downloading" means, and m_token tells run() whether its download is still the current
// one. Fields are updated before changed() is emitted, so a slot can read them straight away.
// close() is final: download() refuses to start afterwards and late results are dropped.
ProjectDetailV2State::ProjectDetailV2State(projects::Project project, Download download, QObject* parent)
    : QObject(parent), m_project(std::move(project)), m_download(std::move(download)) {
    if (!m_download) {
        m_download = [](QString url, QString name, std::shared_ptr<CancelHandle> cancel,
                        BrochureDownloader::Progress progress) {
            return BrochureDownloader::instance().download(std::move(url), std::move(name), std::move(cancel),
                                                           std::move(progress));
        };
    }
}

ProjectDetailV2State::~ProjectDetailV2State() {
    close();
}

std::vector<ProjectDetailV2State::Fact> ProjectDetailV2State::facts() const {
    std::vector<Fact> facts;
    // The price row is present for any project; the rows below depend on their data, so the list
    // has one to five entries.
    facts.push_back({QStringLiteral("payments"), QStringLiteral("Price"),
                     map_shared::formatMoneyRange(m_project.minPrice, m_project.maxPrice)});
    if (m_project.pricePerSqft) {
        facts.push_back({QStringLiteral("sell"), QStringLiteral("Per sqft"),
                         map_v2::perSqftText(*m_project.pricePerSqft)});
    }
    // An absent value and an empty string are treated alike: no row.
    if (!m_project.handover.value_or(QString()).isEmpty()) {
        facts.push_back({QStringLiteral("calendar_month"), QStringLiteral("Handover"), map_shared::formatDate(m_project.handover)});
    }
    if (!m_project.ownershipType.value_or(QString()).isEmpty()) {
        facts.push_back({QStringLiteral("verified"), QStringLiteral("Ownership"),
                         map_v2::capitalised(*m_project.ownershipType)});
    }
    if (!m_project.paymentPlan.isEmpty()) {
        facts.push_back({QStringLiteral("receipt_long"), QStringLiteral("Payment plan"),
                         map_v2::paymentSummary(m_project.paymentPlan)});
    }
    return facts;
}

QStringList ProjectDetailV2State::tags() const {
    return m_project.unitTypes + m_project.unitLayouts;
}

QString ProjectDetailV2State::locationLine() const {
    return map_v2::joinMeta({m_project.developerName.value_or(QString()), m_project.districtName.value_or(QString()),
                             m_project.emirate.value_or(QString())});
}

std::optional<QString> ProjectDetailV2State::brochureUrl() const {
    if (m_project.brochureUrl && !m_project.brochureUrl->isEmpty()) {
        return m_project.brochureUrl;
    }
    return std::nullopt;
}

void ProjectDetailV2State::download() {
    const std::optional<QString> url = brochureUrl();
    if (!url || downloading() || m_closed) {
        return;
    }
    // Set before changed() is emitted, so a slot that calls download() again is turned away by the
    // check above.
    m_progress = 0.0;
    m_unknown = false;
    m_error.reset();
    m_savedFile.reset();
    m_token = CancelHandle::create();
    Q_EMIT changed();
    // run() is static and gets copies of all it needs, so its coroutine can outlive this object.
    run(QPointer<ProjectDetailV2State>(this), *url, m_project.name, m_token, m_download);
}

void ProjectDetailV2State::cancel() {
    if (m_token) {
        // Signals the handle and leaves m_progress alone; downloading() stays true until run()
        // resumes and clears it.
        m_token->cancel();
    }
}

void ProjectDetailV2State::close() {
    if (m_closed) {
        return;
    }
    // Set before the cancel, so run() stays silent even if cancelling resumes it at once.
    m_closed = true;
    if (m_token) {
        m_token->cancel();
    }
}

void ProjectDetailV2State::onProgress(std::int64_t received, std::int64_t total) {
    // An empty m_progress means the download has ended; a late report must not fill it and make
    // downloading() true again.
    if (m_closed || !m_progress) {
        return;
    }
    const auto [fraction, unknown] = map_v2::downloadProgress(received, total);
    m_progress = fraction;
    m_unknown = unknown;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectDetailV2State::run(QPointer<ProjectDetailV2State> self, QString url, QString name,
                                            std::shared_ptr<CancelHandle> token, Download download) {
    const QPointer<ProjectDetailV2State> guard = self;
    BrochureDownloader::Progress progress = [guard](std::int64_t received, std::int64_t total) {
        if (guard) {
            guard->onProgress(received, total);
        }
    };
    std::optional<BrochureDownloadResult> result;
    try {
        // The token is copied, not moved, because it is compared and queried after the await.
        QCoro::Task<BrochureDownloadResult> saving = download(std::move(url), std::move(name), token, std::move(progress));
        result = co_await std::move(saving);
    } catch (...) {
        result.reset();
    }
    // The object may be gone after the await, so self is tested before its members are read.
    if (!self || self->m_closed || self->m_token != token) {
        co_return;
    }
    self->m_progress.reset();
    self->m_unknown = false;
    // A result wins over a cancel that came too late: the file is still reported as saved.
    if (result) {
        self->m_savedFile = result->file;
        Q_EMIT self->changed();
        Q_EMIT self->saved(result->fileName);
        co_return;
    }
    if (!token->isCancelled()) {
        self->m_error = QString::fromLatin1(kDownloadFailed);
    }
    Q_EMIT self->changed();
}
