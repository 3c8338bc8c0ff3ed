// The third-generation map page's start-up inputs.
#include "services/maps_v3/maps_v3_initial.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "networks/single_flight.h"
#include "services/maps_v3/maps_v3_catalog_controller.h"
#include "utils/clock.h"

#include <QPointer>
#include <QRegularExpression>

namespace maps_v3_initial {

namespace {

// Returns a copy, so the result stays valid when the controller later replaces its list.
std::optional<MapsV3Project> findIn(const MapsV3CatalogController& controller, const QString& id) {
    for (const MapsV3Project& project : *controller.projects()) {
        if (project.id == id) {
            return project;
        }
    }
    return std::nullopt;
}

// True once waiting longer is pointless: the project is already listed, even mid-load, or the load
// has ended. Stale and error count as ended, so a failed load releases the waiter at once.
bool settled(const MapsV3CatalogController& controller, const QString& id) {
    const MapsV3LoadState state = controller.state();
    return findIn(controller, id).has_value() || state == MapsV3LoadState::ready || state == MapsV3LoadState::stale ||
           state == MapsV3LoadState::error;
}

}  // namespace

// Text with no letters or digits, such as " -- ", normalises to empty and gives no filters; "Foo &
// Co." selects "foo and co".
std::optional<MapsV3Filters> developerFilters(const QString& initialDeveloper) {
    const QString developer = maps_v3_filters::normalizeMapsV3Facet(initialDeveloper);
    if (developer.isEmpty()) {
        return std::nullopt;
    }
    MapsV3Filters filters;
    filters.developers = {developer};
    return filters;
}

QCoro::Task<MapsV3Project> findInitialProject(MapsV3CatalogController& controller, QString projectId) {
    if (auto found = findIn(controller, projectId)) {
        co_return *found;
    }
    // An id of this shape, such as "tower_12", skips the wait and goes straight to the API; "tower
    // 12" first waits for the catalogue to settle.
    static const QRegularExpression accepted(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    QPointer<MapsV3CatalogController> guard(&controller);
    if (!accepted.match(projectId).hasMatch() && !settled(controller, projectId)) {
        auto done = std::make_shared<SharedOutcome<void>>();
        // Lives in the coroutine frame, so the connection ends with this call.
        QObject context;
        QObject::connect(&controller, &MapsV3CatalogController::changed, &context, [guard, projectId, done] {
            if (guard && settled(*guard, projectId)) {
                done->resolve({});
            }
        });
        auto timedOut = std::make_shared<bool>(false);
        TimerHandle limit = appClock().singleShot(kCatalogueWait, [done, timedOut] {
            *timedOut = true;
            done->resolve({});
        });
        co_await SharedOutcome<void>::wait(done);
        // Must come before any further use of controller, which may have been destroyed during the
        // wait. Its signal can then no longer fire, so the timer ends the wait.
        if (!guard) {
            throw MapsV3HttpCancelled(QStringLiteral("Map disposed."), QString());
        }
        // Looked up before the timeout is judged, so a project that arrived in time for this check
        // still wins.
        if (auto found = findIn(controller, projectId)) {
            co_return *found;
        }
        if (*timedOut) {
            throw MapsV3ApiException(QStringLiteral("The catalogue did not answer in time."), std::nullopt, false);
        }
    }
    const boost::json::object answer = co_await controller.api().project(projectId);
    co_return MapsV3Project::fromJson(answer);
}

}  // namespace maps_v3_initial
