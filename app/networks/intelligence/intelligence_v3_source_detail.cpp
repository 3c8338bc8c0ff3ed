// The market-intelligence client's reads of one entity: its detail, its category publications (adapted
// to the publication form), the evidence kept for reuse, the daily area activity and building research.
#include "models/intelligence/intelligence_v3_contract_adapter.h"
#include "models/intelligence/intelligence_v3_errors.h"
#include "networks/intelligence/intelligence_v3_source.h"
#include "networks/intelligence/intelligence_v3_source_state.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QUrl>

using SourceState = CurrentIntelligenceV3Source::State;

namespace {

// Percent-encodes everything but unreserved characters, so an id stays one path segment whatever
// it holds: "a/b c" becomes "a%2Fb%20c" instead of adding a segment to the path.
QString encodedId(const QString& id) {
    return QString::fromUtf8(QUrl::toPercentEncoding(id));
}

// The limit is exclusive and in microseconds: a stamp 59.9 s old still counts as fresh, one
// exactly 60 s old does not.
bool freshWithin60s(const V3Stamped& stamped) {
    return v3_wire::nowUtc().microsecondsSinceEpoch() - stamped.at.microsecondsSinceEpoch() < 60'000'000LL;
}

// The kind prefix keeps a building and an area with the same id apart, as in "building:42" and
// "area:42". The stored evidence and the pending identity reads share this key, so changing its
// form must change both.
QString evidenceKey(const IntelligenceV3Entity& entity) {
    return v3ScopeType(entity) + QLatin1Char(':') + v3CanonicalId(entity);
}

// For a building this is the id `evidenceKey` uses, so the key `runCategory` builds from it finds
// the evidence `runDetail` stored.
QString categoryId(const IntelligenceV3Entity& entity) {
    return v3ScopeType(entity) == QLatin1String("building") ? v3CanonicalId(entity) : entity.serverId();
}

// A missing key and an explicit null both give null, so a record built with this has the key
// either way. Readers must check the kind of the value, not only that it is there.
boost::json::value member(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr ? *value : boost::json::value(nullptr);
}

// The approved-location read of a building; any failure becomes {"_unavailable": true}.
QCoro::Task<V3Json> approvedLocation(std::shared_ptr<SourceState> state, QString id, std::shared_ptr<MapsV3CancelToken> token,
                                     bool refresh) {
    // The catch takes a cancellation too, so whoever awaits this must check the token afterwards.
    // A failed location thus never fails the detail that asked for it.
    try {
        co_return co_await state->get(QStringLiteral("/api/intelligence/buildings/") + encodedId(id), token, {}, refresh);
    } catch (...) {
        co_return std::make_shared<const boost::json::object>(boost::json::object{{"_unavailable", true}});
    }
}

// The identity read, registered in the cache's pending evidence while it runs.
QCoro::Task<V3Json> identityRead(std::shared_ptr<SourceState> state, QString key, QString path,
                                 std::shared_ptr<MapsV3CancelToken> token, bool refresh) {
    // The entry goes in before the first suspension, so a metrics read that starts meanwhile finds
    // it and waits for this answer instead of asking again.
    auto pending = std::make_shared<SharedOutcome<V3Json>>();
    state->cache->pendingEvidence.insert(key, pending);
    V3Json answer;
    std::exception_ptr failure;
    // The failure is kept rather than thrown on at once, because the pending entry must be removed
    // and settled on both paths; otherwise those waiting on it would never resume.
    try {
        answer = co_await state->get(path, token, {}, refresh);
    } catch (...) {
        failure = std::current_exception();
    }
    // While this read was suspended, another read of the same entity may have put its own outcome
    // under the key. Only the entry made here is removed. Removal comes before settling, so a
    // later lookup does not meet a finished outcome.
    if (state->cache->pendingEvidence.value(key) == pending) {
        state->cache->pendingEvidence.remove(key);
    }
    if (failure) {
        pending->fail(failure);
        std::rethrow_exception(failure);
    }
    pending->resolve(answer);
    co_return answer;
}

// Answers from fresh evidence, or reads anew and stores the result. A project is one read; a
// building or area is its identity answer flattened into one record, with `meta` and `metrics`
// beside the identity fields and, for a building, its location.
QCoro::Task<IntelligenceV3Detail> runDetail(std::shared_ptr<SourceState> state, IntelligenceV3EntityPtr entity,
                                            std::shared_ptr<MapsV3CancelToken> token, bool refresh) {
    const QString kind = v3ScopeType(*entity);
    const QString key = evidenceKey(*entity);
    v3_wire::throwIfCancelled(token, key);
    if (!refresh) {
        // The pointer leads into the cache and is used up before any co_await, since other reads
        // can change the cache while this one is suspended.
        if (const V3Stamped* stored = state->cache->evidence.find(key); stored != nullptr && freshWithin60s(*stored)) {
            co_return IntelligenceV3Detail{stored->value};
        }
    }
    if (kind == QLatin1String("project")) {
        const QString id = entity->serverId();
        const V3Json answer = co_await state->modules->get(QStringLiteral("/projects/") + id, token, {}, refresh);
        // An answer about another project is refused before it can be stored under this key.
        if (v3Text(*answer, {"id"}) != id) {
            throw IntelligenceV3Error::format("Project identity mismatch");
        }
        // A project's record does not push the oldest building and area records out.
        state->cache->putEvidence(key, answer, false);
        co_return IntelligenceV3Detail{answer};
    }
    const bool building = kind == QLatin1String("building");
    const QString id = building ? v3CanonicalId(*entity) : entity->serverId();
    const boost::json::value* status = entity->record().if_contains("locationStatus");
    // Both are needed to skip the location read: the approved status and an actual position on the
    // entity. `is_string` must come before `get_string`.
    const bool located = status != nullptr && status->is_string() && status->get_string() == "approved_building_point" &&
                         entity->location().has_value();
    // A task starts running when it is created, so the location read goes alongside the identity
    // read. It stays empty for areas and for buildings already located.
    std::optional<QCoro::Task<V3Json>> locationRead;
    if (building && !located) {
        locationRead.emplace(approvedLocation(state, id, token, refresh));
    }
    const QString path = QStringLiteral("/api/intelligence/v2/") + (building ? QStringLiteral("buildings") : QStringLiteral("areas")) +
                         QLatin1Char('/') + encodedId(id);
    const V3Json answer = co_await identityRead(state, key, path, token, refresh);
    const boost::json::object identity = v3Map(answer->if_contains("identity"));
    if (v3Text(identity, {"id"}) != id) {
        throw IntelligenceV3Error::format("Identity mismatch");
    }
    // The identity fields form the top level of the record. `runCategory` later takes `metrics`
    // from this same record, so the key name is shared between the two.
    boost::json::object data = identity;
    data["meta"] = member(*answer, "meta");
    data["metrics"] = member(*answer, "metrics");
    if (building && located) {
        data["approvedLocation"] = boost::json::object{{"canonicalBuildingId", id.toStdString()},
                                                       {"locationStatus", "approved_building_point"},
                                                       {"geometry", member(entity->record(), "geometry")}};
    } else if (building) {
        // The dereference holds because this branch has the same condition as the emplace above: a
        // building that is not located. The token is checked next because `approvedLocation` turns
        // a cancellation into an ordinary answer.
        const V3Json location = co_await std::move(*locationRead);
        v3_wire::throwIfCancelled(token, path);
        // The `_unavailable` marker carries no `canonicalBuildingId`, so it ends in the else
        // branch, as does a location for another building. That record is stored as well, so a
        // call without refresh can get it again while it is fresh.
        if (v3Text(*location, {"canonicalBuildingId"}) == id) {
            data["approvedLocation"] = *location;
        } else {
            data["locationUnavailable"] = true;
        }
    }
    auto stored = std::make_shared<const boost::json::object>(std::move(data));
    state->cache->putEvidence(key, stored, true);
    co_return IntelligenceV3Detail{stored};
}

// Stores an identity answer as evidence only when its id is the entity's and its metrics validate
// as a publication. Anything else is dropped silently and leaves the stored evidence as it was.
void seed(SourceState& state, const IntelligenceV3Entity& entity, const boost::json::object& answer) {
    const boost::json::object identity = v3Map(answer.if_contains("identity"));
    const QString canonical = v3CanonicalId(entity);
    const boost::json::value* metrics = answer.if_contains("metrics");
    if (v3Text(identity, {"id"}) != canonical || metrics == nullptr || !metrics->is_object() ||
        !IntelligenceV3Publication(metrics->get_object(), v3ScopeType(entity), canonical, 200).validated()) {
        return;
    }
    boost::json::object data = identity;
    data["meta"] = member(answer, "meta");
    data["metrics"] = *metrics;
    state.cache->putEvidence(evidenceKey(entity), std::make_shared<const boost::json::object>(std::move(data)), true);
}

// Metrics can come from a running identity read or fresh evidence; everything else, and metrics
// found in neither, is requested and adapted. An HTTP error status is returned as an empty
// publication, not thrown.
QCoro::Task<IntelligenceV3Publication> runCategory(std::shared_ptr<SourceState> state, IntelligenceV3EntityPtr entity,
                                                   IntelligenceV3Category category,
                                                   std::shared_ptr<MapsV3CancelToken> token,
                                                   std::optional<QString> generation, std::int64_t page) {
    const QString kind = v3ScopeType(*entity);
    const QString id = categoryId(*entity);
    const QString key = kind + QLatin1Char(':') + id;
    v3_wire::throwIfCancelled(token, key);
    if (category == IntelligenceV3Category::metrics) {
        if (const auto pending = state->cache->pendingEvidence.value(key)) {
            try {
                const V3Json answer = co_await v3_wire::raceCancel(pending, token, key);
                // `runDetail` may still be waiting for a location and not have stored its record,
                // so the answer is seeded here for the lookup below to find.
                seed(*state, *entity, *answer);
            } catch (...) {
                // The failure belongs to someone else's read, so this one goes on to its own
                // request unless its own token was cancelled.
                if (token->isCancelled()) {
                    throw;
                }
            }
        }
        if (const V3Stamped* stored = state->cache->evidence.find(key); stored != nullptr && freshWithin60s(*stored)) {
            // The stored `metrics` may be null, as `member` leaves it when the answer had none;
            // then the request below is made.
            if (const boost::json::value* metrics = stored->value->if_contains("metrics"); metrics && metrics->is_object()) {
                co_return IntelligenceV3Publication(metrics->get_object(), kind, id, 200);
            }
        }
    }
    // Only these three building categories send a page and generation. Page 2 of generation "g1"
    // asks for page=2&generation=g1, while an area's sales sends neither.
    const bool paged = kind == QLatin1String("building") &&
                       (category == IntelligenceV3Category::sales || category == IntelligenceV3Category::rentals ||
                        category == IntelligenceV3Category::serviceCharges);
    const QString path = QStringLiteral("/api/intelligence/v2/") + kind + QStringLiteral("s/") + encodedId(id) +
                         QLatin1Char('/') + v3CategorySegment(category);
    V3Query query;
    if (paged) {
        query.emplace_back(QStringLiteral("page"), QString::number(page));
        if (generation) {
            query.emplace_back(QStringLiteral("generation"), *generation);
        }
    }
    V3Json answer;
    try {
        answer = co_await state->get(path, token, std::move(query), false);
    } catch (const IntelligenceV3TransportError& error) {
        // No status means no HTTP answer to report, so the error is thrown on. A 404, by contrast,
        // returns an empty publication with status 404.
        if (!error.status() || token->isCancelled()) {
            throw;
        }
        co_return IntelligenceV3Publication({}, kind, id, *error.status());
    }
    std::optional<IntelligenceV3Publication> metrics;
    const boost::json::value* aggregate = answer->if_contains("aggregateOnly");
    // An aggregate-only answer needs the entity's metrics to be adapted. The recursion ends after
    // one level, since metrics is neither of these categories. Only a JSON boolean true matches.
    if ((category == IntelligenceV3Category::newRents || category == IntelligenceV3Category::renewals) &&
        aggregate != nullptr && *aggregate == true) {
        metrics = co_await runCategory(state, entity, IntelligenceV3Category::metrics, token, std::nullopt, 0);
    }
    co_return IntelligenceV3Publication(v3AdaptCategory(*answer, category, generation, id, metrics, page, kind), kind, id,
                                        200);
}

QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> runResearch(std::shared_ptr<SourceState> state,
                                                                       IntelligenceV3EntityPtr entity,
                                                                       std::shared_ptr<MapsV3CancelToken> token,
                                                                       bool refresh) {
    if (entity->layer() != IntelligenceV3Layer::buildings) {
        co_return std::nullopt;
    }
    const QString id = v3CanonicalId(*entity);
    const V3Query query{{QStringLiteral("buildingId"), id}};
    // Both reads are started before either is awaited, so they overlap; awaiting each at its
    // creation would run them one after the other.
    QCoro::Task<V3Json> researchRead = state->get(QStringLiteral("/api/intelligence/building-research"), token, query, refresh);
    QCoro::Task<V3Json> evidenceRead =
        state->get(QStringLiteral("/api/intelligence/building-research/evidence"), token, query, refresh);
    V3Json research;
    V3Json evidence;
    try {
        research = co_await std::move(researchRead);
        evidence = co_await std::move(evidenceRead);
    } catch (const IntelligenceV3TransportError& error) {
        // A 404 from either read means there is no research for the building, which is an empty
        // result. Other failures, and a cancelled token, still throw.
        if (error.status() == 404 && !token->isCancelled()) {
            co_return std::nullopt;
        }
        throw;
    }
    v3_wire::throwIfCancelled(token, QStringLiteral("/api/intelligence/building-research"));
    co_return IntelligenceV3BuildingResearch::parse(*research, *evidence, id, v3_wire::nowUtc());
}

// The reads above call `token->isCancelled()` without a null check, so each public entry that
// takes a token passes it through here first.
std::shared_ptr<MapsV3CancelToken> orNew(std::shared_ptr<MapsV3CancelToken> token) {
    return token ? std::move(token) : MapsV3CancelToken::create();
}

}  // namespace

// The coroutine gets its own share of the state and owns its arguments, so it does not depend on
// this object or the caller's variables while suspended.
QCoro::Task<IntelligenceV3Detail> CurrentIntelligenceV3Source::detail(IntelligenceV3EntityPtr entity,
                                                                      std::shared_ptr<MapsV3CancelToken> cancel,
                                                                      bool refresh) {
    return runDetail(m_state, std::move(entity), orNew(std::move(cancel)), refresh);
}

QCoro::Task<IntelligenceV3Publication> CurrentIntelligenceV3Source::category(IntelligenceV3EntityPtr entity,
                                                                             IntelligenceV3Category category,
                                                                             std::shared_ptr<MapsV3CancelToken> cancel,
                                                                             std::optional<QString> generation,
                                                                             std::int64_t page) {
    return runCategory(m_state, std::move(entity), category, orNew(std::move(cancel)), std::move(generation), page);
}

void CurrentIntelligenceV3Source::seedEvidence(const IntelligenceV3Entity& entity, const boost::json::object& answer) {
    seed(*m_state, entity, answer);
}

// Both stores must be cleared: with the evidence alone gone, the next detail could be rebuilt from
// a cached answer. For building "b1" the fragment "/buildings/b1" covers the identity, the
// approved location and the categories.
void CurrentIntelligenceV3Source::forgetEvidence(const IntelligenceV3Entity& entity) {
    m_state->cache->evidence.remove(evidenceKey(entity));
    const QString fragment = QLatin1Char('/') + v3ScopeType(entity) + QStringLiteral("s/") + v3CanonicalId(entity);
    m_state->cache->forget([&fragment](const QString& url) { return url.contains(fragment); });
}

QCoro::Task<V3Json> CurrentIntelligenceV3Source::areaActivity(QString date, std::shared_ptr<MapsV3CancelToken> cancel,
                                                              bool refresh) {
    return m_state->get(QStringLiteral("/api/intelligence/v2/areas/activity"), orNew(std::move(cancel)),
                        {{QStringLiteral("date"), date}, {QStringLiteral("allowLastAvailable"), QStringLiteral("1")}},
                        refresh);
}

QCoro::Task<std::optional<IntelligenceV3BuildingResearch>> CurrentIntelligenceV3Source::research(
    IntelligenceV3EntityPtr entity, std::shared_ptr<MapsV3CancelToken> cancel, bool refresh) {
    return runResearch(m_state, std::move(entity), orNew(std::move(cancel)), refresh);
}
