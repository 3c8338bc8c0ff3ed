// The classic map's loading engine.
#include "services/maps/map_viewport_loader.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "utils/dart_values.h"

#include <QDebug>
#include <QHash>
#include <QPointer>

#include <cmath>
#include <exception>

namespace maps {

namespace {

// Texts inside the key cannot be mistaken for its separators.
QString keyText(const QString& text) {
    // The percent sign must be escaped first, or the "%" of a fresh "%7C" would be escaped again.
    // "a|b,50%" becomes "a%7Cb%2C50%25".
    QString out = text;
    out.replace(u'%', QStringLiteral("%25")).replace(u'|', QStringLiteral("%7C")).replace(u',', QStringLiteral("%2C"));
    return out;
}

QString keyText(const std::optional<QString>& text) {
    return text ? keyText(*text) : QString();
}

// The order of the list is kept, so the same values picked in another order make another key; that
// costs one more load, not a wrong result.
QString keyList(const QStringList& list, QChar separator) {
    QStringList escaped;
    escaped.reserve(list.size());
    for (const QString& item : list) {
        escaped.append(keyText(item));
    }
    return escaped.join(separator);
}

// An absent number leaves its field empty while 0 is written out, so "no minimum" and "minimum 0"
// are different queries.
QString keyNumber(std::optional<double> value) {
    return value ? dart::doubleToQString(*value) : QString();
}

QString keyDate(const std::optional<dart::DartDateTime>& date) {
    return date ? date->toIso8601String() : QString();
}

QString keyFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Snaps an edge to a grid of 1/30 degree so that small pans reuse a cached list: 25.2048 * 30 =
// 756.144 and 25.21 * 30 = 756.3 both round to 756, which gives 25.2.
QString roundedEdge(double edge) {
    return dart::doubleToQString(std::round(edge * 30) / 30);
}

}  // namespace

int loadBudget(double zoom) {
    return zoom >= kWideBudgetZoom ? kWideBudget : kNarrowBudget;
}

// A filter that changes the result must have its field here; otherwise an unforced refresh could
// show the list cached for another value of it.
QString cacheKey(const projects::MapBounds& bounds, int budget, const projects::ProjectFilters& f, const QString& search,
                 double zoom) {
    QString key;
    key.reserve(256);
    // Zooms 11.2 and 11.9 share "z11", so a small zoom can still hit the cache when the rounded
    // edges agree as well.
    key += u'z' + QString::number(static_cast<long long>(std::floor(zoom)));
    key += QStringLiteral("|l") + QString::number(budget);
    key += u'|' + roundedEdge(bounds.southWest.latitude) + u',' + roundedEdge(bounds.southWest.longitude);
    key += u'|' + roundedEdge(bounds.northEast.latitude) + u',' + roundedEdge(bounds.northEast.longitude);
    key += QStringLiteral("|q=") + keyText(search.trimmed());
    key += QStringLiteral("|status=") + keyText(f.status);
    key += QStringLiteral("|statuses=") + keyList(f.statuses, u',');
    key += QStringLiteral("|sold=") + keyFlag(f.includeSoldOut);
    key += QStringLiteral("|district=") + keyText(f.district);
    key += QStringLiteral("|developer=") + keyText(f.developer);
    key += QStringLiteral("|unitTypes=") + keyList(f.unitTypes, u',');
    key += QStringLiteral("|unitLayouts=") + keyList(f.unitLayouts, u',');
    key += QStringLiteral("|finishes=") + keyList(f.finishes, u',');
    key += QStringLiteral("|saleTypes=") + keyList(f.saleTypes, u',');
    key += QStringLiteral("|own=") + keyText(f.ownershipType);
    key += QStringLiteral("|minP=") + keyNumber(f.minPrice) + QStringLiteral("|maxP=") + keyNumber(f.maxPrice);
    key += QStringLiteral("|minA=") + keyNumber(f.minArea) + QStringLiteral("|maxA=") + keyNumber(f.maxArea);
    key += QStringLiteral("|minPSF=") + keyNumber(f.minPricePerSqft) + QStringLiteral("|maxPSF=") +
           keyNumber(f.maxPricePerSqft);
    key += QStringLiteral("|minDP=") + keyNumber(f.minDownPaymentPercent);
    key += QStringLiteral("|svc=") + keyNumber(f.minServiceCharge) + u'-' + keyNumber(f.maxServiceCharge);
    key += QStringLiteral("|ho=") + keyDate(f.handoverFrom) + u'-' + keyDate(f.handoverTo);
    key += QStringLiteral("|sos=") + keyDate(f.salesStartFrom) + u'-' + keyDate(f.salesStartTo);
    key += QStringLiteral("|broch=") + keyFlag(f.hasBrochure);
    key += QStringLiteral("|pp=") + keyFlag(f.hasPaymentPlan);
    key += QStringLiteral("|amen=") + keyList(f.amenities, u'|');
    return key;
}

// The projects one load has gathered, shared by its page callback and its end.
struct MapViewportLoader::Load {
    // Every distinct project in order of arrival; positionByKey maps a stable id to its index
    // here, so entries may be replaced but not removed or reordered.
    ProjectList all;
    QHash<QString, qsizetype> positionByKey;
    // The part of `all` that passes the client filters: what is published and cached.
    ProjectList kept;
    // Still 0 at the end when the fetcher never called the page callback.
    int pages = 0;
};

MapViewportLoader::Fetcher MapViewportLoader::fetcherOf(projects::ApiService& api) {
    return [&api](projects::MapBounds bounds, projects::ProjectFilters filters, int budget, QString search,
                  projects::ProjectsInBoundsOptions options) {
        return api.getProjectsInBounds(bounds, std::move(filters), budget, std::move(search), std::move(options));
    };
}

MapViewportLoader::MapViewportLoader(Fetcher fetcher, MapView view, QObject* parent)
    : QObject(parent), m_fetcher(std::move(fetcher)), m_view(std::move(view)) {
    // The subscription member is declared after m_filters and is therefore destroyed before it.
    m_filtersSubscription = m_filters.addListener([this] { scheduleRefresh(true); });
}

MapViewportLoader::~MapViewportLoader() = default;

void MapViewportLoader::onMapReady() {
    // Must be set before the refresh, which returns at once while the map is not ready.
    m_mapReady = true;
    Q_EMIT changed();
    (void)refreshByViewport(true);
}

void MapViewportLoader::onMapResized() {
    // Also the second chance for a first load that ended because the view had no camera yet.
    if (m_mapReady && !m_fetchInFlight && m_projects.isEmpty()) {
        scheduleRefresh(true);
    }
}

void MapViewportLoader::onUserCameraChange() {
    if (!m_programmaticMove) {
        scheduleRefresh(false);
    }
}

void MapViewportLoader::setSearchText(const QString& text) {
    m_searchText = text;
    Q_EMIT changed();
    scheduleRefresh(true);
}

void MapViewportLoader::clearSearch() {
    m_searchText.clear();
    Q_EMIT changed();
    (void)refreshByViewport(true);
}

void MapViewportLoader::onFilterSheetClosed() {
    (void)refreshByViewport(true);
}

void MapViewportLoader::resetAll() {
    m_filters.reset();
    m_searchText.clear();
    // The forced load below skips the lookup anyway; emptying the cache matters for the unforced
    // refreshes that follow later pans.
    m_queryCache.clear();
    Q_EMIT changed();
    (void)refreshByViewport(true);
}

void MapViewportLoader::refresh() {
    (void)refreshByViewport(true);
}

void MapViewportLoader::centerToDubai() {
    // Set before the camera moves, because the view may report the change while moveCamera is
    // still running and onUserCameraChange must ignore it.
    m_programmaticMove = true;
    if (m_view.moveCamera) {
        m_view.moveCamera(kDubaiCentre, kInitialZoom);
    }
    settleProgrammaticMove(true);
}

void MapViewportLoader::selectProject(std::optional<QString> stableId, std::optional<projects::LatLng> moveTo,
                                      std::optional<double> zoom) {
    m_selectedProjectId = std::move(stableId);
    if (moveTo && m_view.moveCamera) {
        m_programmaticMove = true;
        const std::optional<MapCamera> camera = m_view.camera ? m_view.camera() : std::nullopt;
        // The zoom is the caller's if given, else the current one, else 11.
        m_view.moveCamera(*moveTo, zoom.value_or(camera ? camera->zoom : kInitialZoom));
        settleProgrammaticMove(false);
    }
    Q_EMIT changed();
}

void MapViewportLoader::settleProgrammaticMove(bool reload) {
    QPointer<MapViewportLoader> self(this);
    m_moveTimer = appClock().singleShot(kProgrammaticMoveSettle, [self, reload] {
        if (!self) {
            return;
        }
        self->m_programmaticMove = false;
        if (reload) {
            (void)self->refreshByViewport(true);
        }
    });
}

void MapViewportLoader::ensureLoaded() {
    if (m_mapReady && m_projects.isEmpty() && !m_fetchInFlight) {
        (void)refreshByViewport(true);
    }
}

void MapViewportLoader::setPreviewRailHidden(bool hidden) {
    if (m_previewRailHidden != hidden) {
        m_previewRailHidden = hidden;
        Q_EMIT changed();
    }
}

void MapViewportLoader::scheduleRefresh(bool force) {
    QPointer<MapViewportLoader> self(this);
    // The new handle replaces the previous timer, so keystrokes 100 ms apart cause one load, 260
    // ms after the last. The last call's `force` counts here, unlike m_pendingForce, which
    // accumulates.
    m_refreshTimer = appClock().singleShot(kRefreshDebounce, [self, force] {
        if (self) {
            (void)self->refreshByViewport(force);
        }
    });
}

void MapViewportLoader::syncSelectedProject(const ProjectList& list) {
    if (!m_selectedProjectId) {
        return;
    }
    for (const ProjectRef& project : list) {
        if (project->stableId() == *m_selectedProjectId) {
            return;
        }
    }
    m_selectedProjectId.reset();
}

void MapViewportLoader::publish(ProjectList list) {
    // Does not emit: callers first bring the other state up to date and then emit changed()
    // themselves.
    m_projects = std::move(list);
    m_errorText.clear();
    syncSelectedProject(m_projects);
}

QCoro::Task<void> MapViewportLoader::refreshByViewport(bool force) {
    if (!m_mapReady) {
        co_return;
    }
    if (m_fetchInFlight) {
        m_refreshPending = true;
        // One forced request among those waiting makes the later refresh forced, whatever their
        // order.
        m_pendingForce = m_pendingForce || force;
        co_return;
    }
    const std::optional<MapCamera> camera = m_view.camera ? m_view.camera() : std::nullopt;
    if (!camera) {
        co_return;
    }
    // Zoom 9 itself loads. Below it the list, error and selection are dropped, but cached queries
    // stay for when the user zooms back in.
    if (camera->zoom < kMinLoadZoom) {
        m_needsZoomIn = true;
        m_projects.clear();
        m_loading = false;
        m_errorText.clear();
        m_selectedProjectId.reset();
        m_previewRailHidden = false;
        Q_EMIT changed();
        co_return;
    }
    if (m_needsZoomIn) {
        m_needsZoomIn = false;
        Q_EMIT changed();
    }
    const int budget = loadBudget(camera->zoom);
    // Filters, search and camera are copied before the wait, so the request, the client filtering
    // and the cache key describe the same query even if the user edits them meanwhile.
    const projects::ProjectFilters filters = m_filters.filters().copy();
    const QString search = m_searchText;
    const QString key = cacheKey(camera->bounds, budget, filters, search, camera->zoom);
    if (!force) {
        if (std::optional<ProjectList> hit = m_queryCache.get(key)) {
            publish(std::move(*hit));
            Q_EMIT changed();
            co_return;
        }
    }

    m_loading = true;
    m_errorText.clear();
    Q_EMIT changed();
    m_fetchInFlight = true;
    const int generation = ++m_requestGeneration;
    QPointer<MapViewportLoader> self(this);
    // `self` is tested first, since reading the generation of a destroyed loader would be invalid.
    // The number ties callbacks to the load that created them.
    const auto current = [self, generation] { return self && self->m_requestGeneration == generation; };
    // Shared ownership, because the page callback travels with the options into the fetcher while
    // this coroutine reads the same data at the end.
    auto load = std::make_shared<Load>();

    projects::ProjectsInBoundsOptions options;
    options.isCancelled = [current] { return !current(); };
    options.onPageRecords = [self, current, load, filters](const QList<projects::Project>& records, bool /*finished*/) {
        if (!current()) {
            return;
        }
        ++load->pages;
        const qsizetype firstNew = load->all.size();
        bool replaced = false;
        for (const projects::Project& record : records) {
            ProjectRef shared = self->m_pool.intern(record);
            // Taken before `shared` is moved into the list.
            const QString id = shared->stableId();
            if (const auto found = load->positionByKey.constFind(id); found != load->positionByKey.cend()) {
                // A project that comes again replaces its earlier record in place: A, B followed
                // by B', C gives A, B', C.
                load->all[*found] = std::move(shared);
                replaced = true;
            } else {
                load->positionByKey.insert(id, load->all.size());
                load->all.append(std::move(shared));
            }
        }
        if (replaced) {
            // A replaced record may pass or fail the filters differently, so everything is
            // filtered again. Without replacements only the new tail is tested: 100 checks when
            // 100 projects join 800.
            load->kept = applyClientFilters(load->all, filters);
        } else {
            for (qsizetype i = firstNew; i < load->all.size(); ++i) {
                if (keptByClientFilters(*load->all[i], filters)) {
                    load->kept.append(load->all[i]);
                }
            }
        }
        self->publish(load->kept);
        // The spinner ends with the first page, but m_fetchInFlight stays true until the last, so
        // requests between pages still wait.
        self->m_loading = false;
        Q_EMIT self->changed();
    };

    std::optional<QList<projects::Project>> result;
    QString failure;
    try {
        // The call itself is inside the try as well as the wait. An exception leaving this
        // coroutine would keep m_fetchInFlight true and block all later loads.
        QCoro::Task<QList<projects::Project>> fetching =
            m_fetcher(camera->bounds, filters, budget, search, std::move(options));
        result = co_await std::move(fetching);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    // The loader may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self) {
        co_return;
    }
    if (current()) {
        if (result) {
            ProjectList kept = load->kept;
            // Without page callbacks the returned list is the only source and is filtered here.
            // Otherwise the gathered pages are used and the returned list is ignored.
            if (load->pages == 0) {
                ProjectList all;
                all.reserve(result->size());
                for (projects::Project& record : *result) {
                    all.append(m_pool.intern(std::move(record)));
                }
                kept = applyClientFilters(all, filters);
            }
            // Only a completed load is cached; pages gathered before a failure are not.
            m_queryCache.put(key, kept);
            m_projects = std::move(kept);
            syncSelectedProject(m_projects);
        } else {
            // Pages already published stay visible beside this text. The cause goes to the debug
            // log only.
            m_errorText = main::languages().isEnglish() ? QStringLiteral("Failed to load projects:")
                                                               : QStringLiteral("تعذر تحميل المشاريع:");
            qDebug().noquote() << "zelto.maps: projects failed to load:" << failure;
        }
    }
    m_fetchInFlight = false;
    if (current()) {
        m_loading = false;
        Q_EMIT changed();
    }
    if (m_refreshPending) {
        const bool pendingForce = m_pendingForce;
        m_refreshPending = false;
        m_pendingForce = false;
        // Scheduled rather than run at once, so further events can still join it; it reads the
        // camera and filters as they are by then.
        scheduleRefresh(pendingForce);
    }
}

}  // namespace maps
