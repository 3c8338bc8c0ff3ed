// The AI Studio's state, without widgets: the four sources loaded in parallel into one snapshot, the
// favourites (read once for the user signed in at start, toggled at once, saved one after the other),
// the studio view and overview section, and the label rules the page draws with.
#pragma once

#include "models/ai_chat/chat_records.h"
#include "models/sites/zelto_sites_models.h"
#include "models/social/yevo_overview.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ZeltoChatRepository;

// The last loaded data, replaced as a whole by every load. A failed source keeps its fallback and the
// text of its failure.
struct AiDashboardSnapshot {
    CreditInfo credits = CreditInfo::disabled();
    QList<ChatConversation> conversations;
    std::optional<YevoOverviewData> overview;
    std::optional<ZeltoSitesDashboard> sites;
    std::optional<QString> creditsError;
    std::optional<QString> conversationsError;
    std::optional<QString> overviewError;
    std::optional<QString> sitesError;

    // Nothing loaded yet and no failure: the loading skeleton may stand in for the sections.
    [[nodiscard]] bool isInitial() const;
};

// What the studio reads and writes; the page's are live, tests script their own.
struct AiStudioSources {
    std::function<QCoro::Task<CreditInfo>()> credits;
    std::function<QCoro::Task<QList<ChatConversation>>()> conversations;
    std::function<QCoro::Task<YevoOverviewData>()> overview;
    std::function<QCoro::Task<ZeltoSitesDashboard>()> sites;
    std::function<QCoro::Task<QStringList>(qint64 userId)> loadFavorites;
    std::function<QCoro::Task<void>(qint64 userId, QStringList ids)> saveFavorites;
    std::function<qint64()> userId;
    std::function<QString()> languageCode;

    // The AI chat client (for the AI assistant's conversations), the overview and the sites
    // dashboard over the main API, the preference store, the session store and the design context.
    [[nodiscard]] static AiStudioSources live(std::shared_ptr<ZeltoChatRepository> repository);
};

// Where a studio action leads; the page opens each through ai_studio_pages.
enum class StudioTarget {
    aiChat,
    yevo,
    brandStudio,
    sites,
    sitesCreate,
    sitesList,
    sitesLeads,
    contentQueue,
    platforms,
    calls,
};

class AiSubscriptionDashboardState final : public QObject {
    Q_OBJECT
public:
    enum View { allTools = 0, favoriteTools = 1, overview = 2 };
    enum Section { usage = 0, chats = 1, autopilot = 2, brandStudio = 3, sites = 4, support = 5, summary = 6 };

    explicit AiSubscriptionDashboardState(AiStudioSources sources, QObject* parent = nullptr);

    // Starts the dashboard load and the favourites read together (once; later calls do nothing).
    void start();
    // Loads the four sources in parallel; each fails alone. Overlapping loads all run, the last to
    // finish replaces the snapshot; loading stays set while any runs.
    QCoro::Task<void> loadDashboard();
    QCoro::Task<void> loadFavorites();

    [[nodiscard]] const AiDashboardSnapshot& snapshot() const { return m_snapshot; }
    // Set from creation until the first load ends, and while any load runs.
    [[nodiscard]] bool loading() const { return !m_firstLoadEnded || m_loadsInFlight > 0; }
    [[nodiscard]] bool showsSkeleton() const { return loading() && m_snapshot.isInitial(); }

    [[nodiscard]] int view() const { return m_view; }
    void setView(int view);
    [[nodiscard]] int section() const { return m_section; }
    // None keeps the current section; a value outside 0..6 shows the usage card.
    void setSection(std::optional<int> section);

    [[nodiscard]] const QStringList& favorites() const { return m_favorites; }
    [[nodiscard]] bool favoritesLoaded() const { return m_favoritesLoaded; }
    [[nodiscard]] bool isFavorite(const QString& id) const { return m_favorites.contains(id); }
    [[nodiscard]] qint64 favoritesUserId() const { return m_favoritesUserId; }
    // Ignored before the favourites loaded and after the user changed. The list changes at once; its
    // save runs after every earlier one, and a failed save says "Favorites could not be saved. Try again.".
    void toggleFavorite(const QString& id);
    // The tools the current view shows: all six, or the starred ones in starring order.
    [[nodiscard]] QStringList visibleTools() const;
    [[nodiscard]] int savesWaiting() const { return static_cast<int>(m_saveQueue.size()) + (m_saving ? 1 : 0); }

    // Where a tool's tap leads: the queue and the platforms fall back to the social dashboard while
    // the overview is not loaded.
    [[nodiscard]] StudioTarget targetForTool(const QString& id) const;
    [[nodiscard]] StudioTarget contentQueueTarget() const;
    [[nodiscard]] StudioTarget platformsTarget() const;

    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString relativeDate(const std::optional<QDateTime>& time) const;
    [[nodiscard]] QString postTimeLabel(const YevoContentPost& post) const;

Q_SIGNALS:
    void changed();
    void toastRequested(const QString& message);

private:
    static QCoro::Task<void> runLoad(QPointer<AiSubscriptionDashboardState> self, AiStudioSources sources);
    static QCoro::Task<void> runFavorites(QPointer<AiSubscriptionDashboardState> self, AiStudioSources sources,
                                          qint64 userId);
    static QCoro::Task<void> drainSaves(QPointer<AiSubscriptionDashboardState> self);

    AiStudioSources m_sources;
    AiDashboardSnapshot m_snapshot;
    int m_loadsInFlight = 0;
    bool m_firstLoadEnded = false;
    bool m_started = false;
    int m_view = allTools;
    int m_section = usage;
    qint64 m_favoritesUserId = 0;
    bool m_favoritesUserRead = false;
    QStringList m_favorites;
    bool m_favoritesLoaded = false;
    QList<QStringList> m_saveQueue;
    bool m_saving = false;
};
