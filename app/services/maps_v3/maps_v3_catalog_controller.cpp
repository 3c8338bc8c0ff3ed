// The third-generation map's catalogue controller.
#include "services/maps_v3/maps_v3_catalog_controller.h"

#include "locale/ui_copy.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "services/maps_v3/maps_v3_catalog_repository.h"
#include "utils/worker_task.h"

#include <QPointer>

#include <algorithm>
#include <deque>

namespace msg = maps_v3_messages;

// The working map of one load: id → record, in the order ids first appeared, a later record of an id
// replacing the earlier one in its place. It points into the lists it was handed, keeping them alive,
// instead of copying their records: taking a list in costs a look-up a record, and the lists it hands
// out share those records too.
class MapsV3CatalogController::Load {
public:
    // Every record of `projects`, in turn.
    void putAll(const MapsV3ProjectList& projects) {
        if (projects->empty()) {
            return;
        }
        m_owners.push_back(projects);
        reserve(m_order.size() + projects->size());
        for (const MapsV3Project* project : projects->records()) {
            put(project);
        }
    }
    // Every record of `projects` in turn, a record whose id is held already first given what `merge`
    // makes of the held one and the new one (a record of its own, kept with the load).
    template <class Merge>
    void mergeAll(const MapsV3ProjectList& projects, Merge merge) {
        auto made = std::make_shared<std::deque<MapsV3Project>>();  // its records never move
        m_owners.push_back(projects);
        m_owners.push_back(made);
        reserve(m_order.size() + projects->size());
        for (const MapsV3Project* project : projects->records()) {
            if (const MapsV3Project* held = find(project->id)) {
                made->push_back(merge(*held, *project));
                project = &made->back();
            }
            put(project);
        }
    }
    // Every record of `other`, in its order.
    void putAll(const Load& other) {
        m_owners.insert(m_owners.end(), other.m_owners.begin(), other.m_owners.end());
        reserve(m_order.size() + other.m_order.size());
        for (const MapsV3Project* project : other.m_order) {
            put(project);
        }
    }
    // Whether `projects` is the first list put in and so the ground the later records were laid over.
    [[nodiscard]] bool laidOver(const MapsV3ProjectList& projects) const {
        return !m_owners.empty() && m_owners.front() == projects;
    }
    [[nodiscard]] const MapsV3Project* find(const QString& id) const {
        if (m_slots.empty()) {
            return nullptr;
        }
        const MapsV3IdSlot& slot = m_slots[slotOf(id, qHash(id))];
        return slot.place == 0 ? nullptr : m_order[slot.place - 1];
    }
    // The records as they stand, sharing them (and keeping the lists they are in alive).
    [[nodiscard]] MapsV3ProjectList list() const {
        return std::make_shared<const MapsV3ProjectSequence>(
            std::make_shared<const std::vector<std::shared_ptr<const void>>>(m_owners), m_order);
    }

private:
    void reserve(std::size_t records) {
        std::size_t capacity = std::max<std::size_t>(64, m_slots.size());
        while (records * 2 > capacity) {
            capacity *= 2;
        }
        if (capacity != m_slots.size()) {
            regrowMapsV3IdSlots(m_slots, capacity);
        }
    }
    // The slot holding `id`, else the empty slot where it goes (the table is not empty).
    [[nodiscard]] std::size_t slotOf(const QString& id, std::size_t hash) const {
        return mapsV3IdSlotOf(m_slots, id, hash, [this](std::size_t place) -> const QString& { return m_order[place]->id; });
    }
    void put(const MapsV3Project* project) {
        const std::size_t hash = qHash(project->id);
        MapsV3IdSlot& slot = m_slots[slotOf(project->id, hash)];
        if (slot.place != 0) {
            m_order[slot.place - 1] = project;
            return;
        }
        m_order.push_back(project);
        slot = {hash, m_order.size()};
    }

    // The lists (and records of its own) the records point into.
    std::vector<std::shared_ptr<const void>> m_owners;
    std::vector<const MapsV3Project*> m_order;
    std::vector<MapsV3IdSlot> m_slots;
};

namespace {

bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MapsV3HttpCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const MapsV3ApiException& failure) {
        return failure.message();
    } catch (...) {
        return QString::fromUtf8(msg::kUnavailable);
    }
}

// Every record enriched with its payment metadata; a project missing from it fails the whole merge.
MapsV3ProjectList withPaymentMetadata(const MapsV3ProjectList& projects, const MapsV3PaymentMetadata& metadata) {
    MapsV3Projects merged;
    merged.reserve(projects->size());
    for (const MapsV3Project& project : *projects) {
        const auto found = metadata.find(project.id);
        if (found == metadata.end()) {
            throw MapsV3ApiException(QString::fromUtf8(msg::kPaymentIncomplete), std::nullopt, false);
        }
        merged.push_back(project.enriched(found->second));
    }
    return makeProjectList(std::move(merged));
}

}  // namespace

MapsV3CatalogController::MapsV3CatalogController(MapsV3CatalogRepository* repository, QObject* parent)
    : QObject(parent), m_repository(repository != nullptr ? repository : &MapsV3CatalogRepository::shared()) {
    m_projects = m_repository->projects();
    m_updatedAt = m_repository->savedAt();
    m_visibleProjects = maps_v3_filters::searchAndFilterMapsV3(m_projects, QString(), m_filters);
    m_state = m_projects->empty() ? MapsV3LoadState::idle : MapsV3LoadState::stale;
}

MapsV3CatalogController::~MapsV3CatalogController() {
    dispose();
}

MapsV3Api& MapsV3CatalogController::api() const {
    return m_repository->api();
}

void MapsV3CatalogController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void MapsV3CatalogController::recompute() {
    if (maps_v3_filters::needsMapsV3DeveloperIdentity(m_projects, m_filters)) {
        // Answered once the identity is kept: the visible list stays as it was meanwhile.
        if (m_identifying == nullptr) {
            m_identifying = m_projects;
            [[maybe_unused]] QCoro::Task<void> waiting = recomputeWhenIdentified(m_projects);
        }
        notify();
        return;
    }
    m_visibleProjects = maps_v3_filters::searchAndFilterMapsV3(m_projects, m_search, m_filters);
    notify();
}

QCoro::Task<void> MapsV3CatalogController::recomputeWhenIdentified(MapsV3ProjectList projects) {
    const QPointer<MapsV3CatalogController> self(this);
    QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> identifying =
        maps_v3_filters::workOutMapsV3DeveloperIdentity(std::move(projects));
    [[maybe_unused]] const std::shared_ptr<const MapsV3DeveloperIdentity> identity = co_await std::move(identifying);
    if (!self || self->m_disposed) {
        co_return;
    }
    self->m_identifying.reset();
    self->recompute();  // this list's identity is kept now; a newer list's is worked out in turn
}

QCoro::Task<bool> MapsV3CatalogController::takeIn(MapsV3ProjectList projects) {
    const QPointer<MapsV3CatalogController> self(this);
    const quint64 version = ++m_listVersion;
    QCoro::Task<void> preparing = maps_v3_filters::prepareMapsV3Search(projects);
    co_await std::move(preparing);
    if (!self || self->m_disposed || self->m_shownVersion > version) {
        co_return false;
    }
    self->show(std::move(projects), version);
    co_return true;
}

void MapsV3CatalogController::show(MapsV3ProjectList projects, quint64 version) {
    m_shownVersion = version;
    worker_task::release(std::exchange(m_projects, std::move(projects)));
}

void MapsV3CatalogController::fail(const QString& message) {
    m_paymentMetadataLoading = false;
    m_errorMessage = message;
    m_state = m_projects->empty() ? MapsV3LoadState::error : MapsV3LoadState::stale;
    notify();
}

QCoro::Task<void> MapsV3CatalogController::load() {
    if (m_disposed) {
        co_return;
    }
    std::shared_ptr<SharedOutcome<void>> outcome = m_loadInFlight;
    if (!outcome) {
        outcome = std::make_shared<SharedOutcome<void>>();
        m_loadInFlight = outcome;
        SharedOutcome<void>::settleFrom(outcome, loadCatalog());
    }
    co_await SharedOutcome<void>::wait(outcome);
}

QCoro::Task<void> MapsV3CatalogController::ensureLoaded() {
    if (!m_loadStarted) {
        m_loadStarted = true;
        co_await load();
        co_return;
    }
    if (const std::shared_ptr<SharedOutcome<void>> inFlight = m_loadInFlight) {
        co_await SharedOutcome<void>::wait(inFlight);
    }
}

void MapsV3CatalogController::onPartial(const std::shared_ptr<MapsV3CancelToken>& token,
                                        const MapsV3ProjectList& projects, std::optional<qint64> total) {
    if (token->isCancelled() || m_disposed || m_loadToken != token || !m_working) {
        return;
    }
    if (m_filters.requiresPaymentMetadata()) {
        m_working->mergeAll(projects, [](const MapsV3Project& held, const MapsV3Project& delivered) {
            return held.enriched(delivered.raw());
        });
    } else {
        m_working->putAll(projects);
    }
    m_expectedTotal = total;
    [[maybe_unused]] QCoro::Task<void> showing = showPartial(m_working->list());
}

QCoro::Task<void> MapsV3CatalogController::showPartial(MapsV3ProjectList projects) {
    const QPointer<MapsV3CatalogController> self(this);
    QCoro::Task<bool> taking = takeIn(std::move(projects));
    const bool shown = co_await std::move(taking);
    if (!self || !shown) {
        co_return;
    }
    self->recompute();
}

QCoro::Task<void> MapsV3CatalogController::cacheStep(std::shared_ptr<MapsV3CancelToken> token) {
    QPointer<MapsV3CatalogController> self(this);
    MapsV3CatalogRepository* repository = m_repository;
    co_await repository->readCache();
    // No working set: the final list has come (or the load has ended) and the snapshot is not wanted.
    if (!self || token->isCancelled() || m_disposed || m_state == MapsV3LoadState::ready ||
        repository->projects()->empty() || m_loadToken != token || !m_working) {
        co_return;
    }
    // The snapshot with what was delivered laid over it: the working set itself when it was laid over
    // the snapshot from the start (the snapshot's ids keep their places, the others follow in order).
    if (!m_working->laidOver(repository->projects())) {
        auto merged = std::make_shared<Load>();
        merged->putAll(repository->projects());
        merged->putAll(*m_working);
        worker_task::release(std::exchange(m_working, std::move(merged)));
    }
    QCoro::Task<bool> taking = takeIn(m_working->list());
    const bool shown = co_await std::move(taking);
    if (!self || !shown) {
        co_return;
    }
    m_updatedAt = repository->savedAt();
    recompute();
}

QCoro::Task<void> MapsV3CatalogController::loadCatalog() {
    QPointer<MapsV3CatalogController> self(this);
    const auto outcome = m_loadInFlight;
    const auto token = MapsV3CancelToken::create();
    m_loadToken = token;
    m_errorMessage.reset();
    m_state = MapsV3LoadState::loading;
    notify();
    m_working = std::make_shared<Load>();
    m_working->putAll(m_projects);
    MapsV3CatalogRepository* repository = m_repository;

    const auto cacheDone = std::make_shared<SharedOutcome<void>>();
    // The refresh starts first, the cache read beside it.
    QCoro::Task<MapsV3ProjectList> refresh =
        repository->refresh([self, token](const MapsV3ProjectList& projects, std::optional<qint64> total) {
            if (self) {
                self->onPartial(token, projects, total);
            }
        });
    SharedOutcome<void>::settleFrom(cacheDone, cacheStep(token));
    std::exception_ptr error;
    try {
        MapsV3ProjectList projects = co_await std::move(refresh);
        if (!self || token->isCancelled() || m_disposed) {
            co_return;
        }
        if (m_filters.requiresPaymentMetadata()) {
            m_paymentMetadataLoading = true;
            notify();
            const MapsV3PaymentMetadata metadata = co_await repository->paymentFilters();
            if (!self || token->isCancelled() || m_disposed) {
                co_return;
            }
            projects = withPaymentMetadata(projects, metadata);
        }
        // The list shown stays until the search over the new one is prepared (off the UI thread).
        worker_task::release(std::exchange(m_working, nullptr));
        // Nothing newer is handed in within a load once its final list has come: it is shown unless the
        // controller went away.
        QCoro::Task<bool> taking = takeIn(std::move(projects));
        const bool shown = co_await std::move(taking);
        if (!self || !shown || token->isCancelled() || m_disposed) {
            co_return;
        }
        m_paymentMetadataLoading = false;
        m_state = MapsV3LoadState::ready;
        m_updatedAt = repository->savedAt();
        if (m_loadInFlight == outcome) {
            m_loadInFlight.reset();
        }
        recompute();
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    // A readable snapshot is shown before the failure is judged.
    co_await SharedOutcome<void>::wait(cacheDone);
    if (!self) {
        co_return;
    }
    if (m_loadInFlight == outcome) {
        m_loadInFlight.reset();
    }
    // What was delivered and is still being prepared is shown before the failure is judged too.
    std::optional<MapsV3ProjectList> delivered;
    if (m_working && m_shownVersion < m_listVersion) {
        delivered = m_working->list();
    }
    m_working.reset();
    if (isCancellation(error) || token->isCancelled() || m_disposed) {
        co_return;
    }
    if (delivered) {
        QCoro::Task<bool> taking = takeIn(std::move(*delivered));
        co_await std::move(taking);
        if (!self || token->isCancelled() || m_disposed) {
            co_return;
        }
    }
    fail(messageOf(error));
}

void MapsV3CatalogController::setViewMode(MapsV3ViewMode mode) {
    if (mode == m_viewMode) {
        return;
    }
    m_viewMode = mode;
    notify();
}

void MapsV3CatalogController::setFilters(const MapsV3Filters& filters) {
    m_filters = filters;
    recompute();
}

void MapsV3CatalogController::setSearch(const QString& search) {
    if (search == m_search) {
        return;
    }
    m_search = search;
    recompute();
}

QCoro::Task<void> MapsV3CatalogController::ensurePaymentFilters() {
    if (m_paymentMetadataLoading || m_disposed) {
        co_return;
    }
    QPointer<MapsV3CatalogController> self(this);
    m_paymentMetadataLoading = true;
    notify();
    MapsV3CatalogRepository* repository = m_repository;
    std::exception_ptr error;
    try {
        if (const std::shared_ptr<SharedOutcome<void>> inFlight = m_loadInFlight) {
            co_await SharedOutcome<void>::wait(inFlight);
            if (!self) {
                co_return;
            }
        }
        const MapsV3ProjectList noted = m_projects;
        const MapsV3PaymentMetadata metadata = co_await repository->paymentFilters();
        if (!self) {
            co_return;
        }
        if (m_disposed) {
            m_paymentMetadataLoading = false;
            co_return;
        }
        if (m_projects != noted) {
            throw MapsV3ApiException(QString::fromUtf8(msg::kPaymentIncomplete), std::nullopt, false);
        }
        show(withPaymentMetadata(m_projects, metadata), ++m_listVersion);
        m_paymentMetadataLoading = false;
        recompute();
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        m_paymentMetadataLoading = false;
        notify();
    }
    std::rethrow_exception(error);
}

void MapsV3CatalogController::dispose() {
    if (m_disposed) {
        return;
    }
    m_disposed = true;
    if (m_loadToken) {
        m_loadToken->cancel(QStringLiteral("V3 disposed."));
    }
    disconnect(this, &MapsV3CatalogController::changed, nullptr, nullptr);
}

MapsV3StatusLine mapsV3StatusLine(const MapsV3CatalogController& controller, const QString& languageCode) {
    MapsV3StatusLine line;
    const bool arabic = languageCode == QLatin1String("ar");
    line.busy = controller.state() == MapsV3LoadState::loading || controller.paymentMetadataLoading();
    line.stale = controller.state() == MapsV3LoadState::stale;
    line.shown = line.busy || line.stale;
    if (!line.shown) {
        return line;
    }
    const qint64 count = static_cast<qint64>(controller.projects()->size());
    const QString copyLanguage = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (controller.paymentMetadataLoading()) {
        line.text = ui_copy::zeltoUiCopy(copyLanguage, QStringLiteral("Checking payment filters"));
    } else if (line.stale) {
        line.text = (arabic ? QStringLiteral("مشاريع محفوظة") : QStringLiteral("Saved projects")) +
                    QStringLiteral(" · ") + QString::number(count);
    } else if (count > 0) {
        line.text = (arabic ? QStringLiteral("جارٍ التحديث") : QStringLiteral("Updating")) + QStringLiteral(" · ") +
                    QString::number(count);
        if (const auto total = controller.expectedTotal(); total && count < *total) {
            line.text += QStringLiteral(" / ") + QString::number(*total);
        }
    } else {
        line.text = ui_copy::zeltoUiCopy(copyLanguage, QStringLiteral("Loading projects"));
    }
    const bool cached = line.stale || (controller.state() == MapsV3LoadState::loading && controller.updatedAt());
    line.tooltip = cached ? ui_copy::zeltoUiCopy(copyLanguage,
                                                 QStringLiteral("Cached availability may be outdated. Open a project to check."))
                          : line.text;
    return line;
}

namespace maps_v3_sort {

QString label(MapsV3Sort sort) {
    switch (sort) {
    case MapsV3Sort::recommended:
        return QStringLiteral("Recommended");
    case MapsV3Sort::priceLow:
        return QStringLiteral("Price: low to high");
    case MapsV3Sort::priceHigh:
        return QStringLiteral("Price: high to low");
    case MapsV3Sort::handover:
        return QStringLiteral("Handover date");
    case MapsV3Sort::name:
        return QStringLiteral("Project name");
    }
    return {};
}

MapsV3ProjectList ordered(const MapsV3ProjectList& projects, MapsV3Sort sort) {
    if (sort == MapsV3Sort::recommended) {
        return projects;
    }
    std::vector<const MapsV3Project*> order = projects->records();
    const auto less = [sort](const MapsV3Project& a, const MapsV3Project& b) {
        switch (sort) {
        case MapsV3Sort::priceLow:
            return compareNullable(a.startingPriceAed, b.startingPriceAed) < 0;
        case MapsV3Sort::priceHigh:
            return compareNullable(a.startingPriceAed, b.startingPriceAed, true) < 0;
        case MapsV3Sort::handover:
            return compareNullable(a.handoverDate, b.handoverDate) < 0;
        case MapsV3Sort::name:
            return a.name.toLower() < b.name.toLower();
        case MapsV3Sort::recommended:
            break;
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&less](const MapsV3Project* a, const MapsV3Project* b) { return less(*a, *b); });
    return shareProjectList(projects, std::move(order));
}

}  // namespace maps_v3_sort
