/*
 * Loads the studio's data and favourites through injected source functions and reports every step
 * with changed(). start() sets both reads going: runLoad() gathers four results into one snapshot
 * and swaps it in whole, runFavorites() fills the list of starred tools. toggleFavorite() changes
 * that list at once and queues a copy, which drainSaves() writes out one at a time. The coroutines
 * hold a QPointer to the state and copy what they need across a wait, because the state may be
 * deleted before they resume.
 */
#include "screens/ai_studio/ai_studio_state.h"

#include "networks/sites/zelto_sites_api.h"
#include "networks/social/yevo_api.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/ai_studio/ai_studio_preferences.h"
#include "services/ai_studio/ai_studio_rules.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "locale/ui_copy.h"

#include <exception>

namespace {

// A source's value or the text of its failure, never both.
template <typename T>
struct StudioLoadResult {
    std::optional<T> value;
    std::optional<QString> error;
};

QString studioFailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Runs one loader and turns any failure (a missing loader too) into its text; never raises.
template <typename T>
QCoro::Task<StudioLoadResult<T>> studioSafeLoad(std::function<QCoro::Task<T>()> loader) {
    // The loader comes by value: a coroutine's parameters live in its frame, so a lambda's
    // captures last through the wait.
    StudioLoadResult<T> result;
    std::exception_ptr failure;
    try {
        if (!loader) {
            throw std::runtime_error("Source not available");
        }
        QCoro::Task<T> running = loader();
        // If this throws, value stays empty and only error is filled below.
        result.value = co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        result.error = studioFailureText(failure);
    }
    co_return result;
}

}  // namespace

bool AiDashboardSnapshot::isInitial() const {
    // Credits have no "none" value, so the enabled flag stands in for one. After a finished load
    // this is false, since either overview or overviewError is then set.
    return !credits.enabled && conversations.isEmpty() && !overview && !sites && !creditsError &&
           !conversationsError && !overviewError && !sitesError;
}

AiStudioSources AiStudioSources::live(std::shared_ptr<ZeltoChatRepository> repository) {
    AiStudioSources sources;
    // The lambda shares ownership, so the repository lives as long as some copy of the sources
    // does.
    sources.credits = [repository] { return repository->getCredits(); };
    sources.conversations = [repository] { return repository->listConversations(false); };
    sources.overview = [] { return rest_apis::yevoOverview(); };
    sources.sites = [] { return ZeltoSitesApi::dashboard(); };
    sources.loadFavorites = [](qint64 userId) { return AiStudioPreferences().load(userId); };
    sources.saveFavorites = [](qint64 userId, QStringList ids) { return AiStudioPreferences().save(userId, std::move(ids)); };
    // Asked again on each call, which lets toggleFavorite() notice a change of user.
    sources.userId = [] { return main::appStore().userId(); };
    sources.languageCode = [] { return design::context().languageCode(); };
    return sources;
}

AiSubscriptionDashboardState::AiSubscriptionDashboardState(AiStudioSources sources, QObject* parent)
    : QObject(parent), m_sources(std::move(sources)) {}

void AiSubscriptionDashboardState::start() {
    if (m_started) {
        return;
    }
    // Set before the loads, because loadDashboard() emits changed() before it returns and a slot
    // calling start() again would load twice.
    m_started = true;
    QCoro::Task<void> dashboard = loadDashboard();
    QCoro::Task<void> favourites = loadFavorites();
    (void)dashboard;
    (void)favourites;
}

QCoro::Task<void> AiSubscriptionDashboardState::loadDashboard() {
    // Counted before the signal, so that slots already see loading() as true. Two overlapping
    // loads take the count to 2, and loading() ends only when both have brought it back to 0.
    ++m_loadsInFlight;
    Q_EMIT changed();
    return runLoad(QPointer<AiSubscriptionDashboardState>(this), m_sources);
}

QCoro::Task<void> AiSubscriptionDashboardState::runLoad(QPointer<AiSubscriptionDashboardState> self,
                                                       AiStudioSources sources) {
    // Eager tasks: all four are under way before the first wait.
    QCoro::Task<StudioLoadResult<CreditInfo>> credits = studioSafeLoad<CreditInfo>(sources.credits);
    QCoro::Task<StudioLoadResult<QList<ChatConversation>>> conversations =
        studioSafeLoad<QList<ChatConversation>>(sources.conversations);
    QCoro::Task<StudioLoadResult<YevoOverviewData>> overview = studioSafeLoad<YevoOverviewData>(sources.overview);
    QCoro::Task<StudioLoadResult<ZeltoSitesDashboard>> sites = studioSafeLoad<ZeltoSitesDashboard>(sources.sites);
    // Waiting in a fixed order costs nothing, as all four already run: the total is the time of
    // the slowest. studioSafeLoad() turns failures into results, so no failed source skips the
    // count-down below.
    const StudioLoadResult<CreditInfo> creditsResult = co_await std::move(credits);
    const StudioLoadResult<QList<ChatConversation>> conversationsResult = co_await std::move(conversations);
    const StudioLoadResult<YevoOverviewData> overviewResult = co_await std::move(overview);
    const StudioLoadResult<ZeltoSitesDashboard> sitesResult = co_await std::move(sites);
    if (!self) {
        co_return;
    }
    AiDashboardSnapshot snapshot;
    snapshot.credits = creditsResult.value.value_or(CreditInfo::disabled());
    snapshot.creditsError = creditsResult.error;
    snapshot.conversations = conversationsResult.value.value_or(QList<ChatConversation>{});
    snapshot.conversationsError = conversationsResult.error;
    snapshot.overview = overviewResult.value;
    snapshot.overviewError = overviewResult.error;
    snapshot.sites = sitesResult.value;
    snapshot.sitesError = sitesResult.error;
    // Nothing is merged with the old snapshot: if the overview loaded before and fails now, it
    // becomes empty and contentQueueTarget() falls back to yevo.
    self->m_snapshot = std::move(snapshot);
    self->m_loadsInFlight = std::max(0, self->m_loadsInFlight - 1);
    self->m_firstLoadEnded = true;
    // Emitted last, so that slots see the snapshot, the count and the flag in agreement.
    Q_EMIT self->changed();
}

QCoro::Task<void> AiSubscriptionDashboardState::loadFavorites() {
    // The user is fixed at the first call; later calls read for the same id, and 0 stands for a
    // missing user source.
    if (!m_favoritesUserRead) {
        m_favoritesUserRead = true;
        m_favoritesUserId = m_sources.userId ? m_sources.userId() : 0;
    }
    return runFavorites(QPointer<AiSubscriptionDashboardState>(this), m_sources, m_favoritesUserId);
}

QCoro::Task<void> AiSubscriptionDashboardState::runFavorites(QPointer<AiSubscriptionDashboardState> self,
                                                            AiStudioSources sources, qint64 userId) {
    QStringList loaded;
    bool failed = false;
    try {
        if (sources.loadFavorites) {
            QCoro::Task<QStringList> reading = sources.loadFavorites(userId);
            loaded = co_await std::move(reading);
        }
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // A failed read keeps the list as it was but still counts as loaded, otherwise
    // toggleFavorite() would go on ignoring taps.
    if (!failed) {
        self->m_favorites = ai_studio::sanitize(loaded);
    }
    self->m_favoritesLoaded = true;
    Q_EMIT self->changed();
}

void AiSubscriptionDashboardState::setView(int view) {
    // Relies on the View values running without gaps from allTools to overview; -1 or 3 gives
    // allTools.
    m_view = (view >= allTools && view <= overview) ? view : allTools;
    Q_EMIT changed();
}

void AiSubscriptionDashboardState::setSection(std::optional<int> section) {
    if (!section) {
        return;
    }
    m_section = (*section >= usage && *section <= summary) ? *section : usage;
    Q_EMIT changed();
}

void AiSubscriptionDashboardState::toggleFavorite(const QString& id) {
    if (!m_favoritesLoaded || ai_studio::toolById(id) == nullptr) {
        return;
    }
    // The list belongs to the user read at the start, so it must not be changed or saved once
    // another one is signed in.
    const qint64 current = m_sources.userId ? m_sources.userId() : 0;
    if (current != m_favoritesUserId) {
        return;
    }
    QStringList next = m_favorites;
    if (next.contains(id)) {
        next.removeAll(id);
    } else {
        next.append(id);
    }
    m_favorites = next;
    Q_EMIT changed();
    // Each entry is the complete list after one toggle: starring a, then b queues [a] and [a, b].
    // Saving them in this order leaves the newest list written last.
    m_saveQueue.append(next);
    // drainSaves() sets m_saving before its first wait, so a toggle during a save only appends and
    // the running loop picks it up.
    if (!m_saving) {
        QCoro::Task<void> draining = drainSaves(QPointer<AiSubscriptionDashboardState>(this));
        (void)draining;
    }
}

QCoro::Task<void> AiSubscriptionDashboardState::drainSaves(QPointer<AiSubscriptionDashboardState> self) {
    self->m_saving = true;
    while (self && !self->m_saveQueue.isEmpty()) {
        const QStringList ids = self->m_saveQueue.takeFirst();
        const qint64 userId = self->m_favoritesUserId;
        // Copied out of the state, since the state may be gone while the save is still running.
        const auto save = self->m_sources.saveFavorites;
        bool failed = false;
        try {
            if (save) {
                QCoro::Task<void> saving = save(userId, ids);
                co_await std::move(saving);
            }
        } catch (...) {
            failed = true;
        }
        // A failed save is neither repeated nor undone in the list; the loop goes on with the next
        // entry.
        if (self && failed) {
            Q_EMIT self->toastRequested(QStringLiteral("Favorites could not be saved. Try again."));
        }
    }
    if (self) {
        self->m_saving = false;
    }
}

QStringList AiSubscriptionDashboardState::visibleTools() const {
    if (m_view == favoriteTools) {
        return m_favorites;
    }
    if (m_view == allTools) {
        return ai_studio::toolIds();
    }
    // Only the overview view gets here, as setView() lets no other value in.
    return {};
}

StudioTarget AiSubscriptionDashboardState::contentQueueTarget() const {
    return m_snapshot.overview ? StudioTarget::contentQueue : StudioTarget::yevo;
}

StudioTarget AiSubscriptionDashboardState::platformsTarget() const {
    return m_snapshot.overview ? StudioTarget::platforms : StudioTarget::yevo;
}

StudioTarget AiSubscriptionDashboardState::targetForTool(const QString& id) const {
    if (id == QLatin1String("autopilot")) {
        return StudioTarget::yevo;
    }
    if (id == QLatin1String("brand")) {
        return StudioTarget::brandStudio;
    }
    if (id == QLatin1String("sites")) {
        return StudioTarget::sites;
    }
    if (id == QLatin1String("queue")) {
        return contentQueueTarget();
    }
    if (id == QLatin1String("platforms")) {
        return platformsTarget();
    }
    // Every id not matched above, an unknown one included, opens the chat.
    return StudioTarget::aiChat;
}

QString AiSubscriptionDashboardState::languageCode() const {
    return m_sources.languageCode ? m_sources.languageCode() : QStringLiteral("en");
}

QString AiSubscriptionDashboardState::greeting() const {
    return ui_copy::zeltoUiCopy(languageCode(), ai_studio::greetingKey(appClock().now()));
}

QString AiSubscriptionDashboardState::relativeDate(const std::optional<QDateTime>& time) const {
    return ai_studio::relativeDate(time, appClock().now(), languageCode());
}

QString AiSubscriptionDashboardState::postTimeLabel(const YevoContentPost& post) const {
    return ai_studio::postTimeLabel(post, appClock().now(), languageCode());
}
