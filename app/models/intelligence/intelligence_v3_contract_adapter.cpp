// The category contract adapter of the market-intelligence service.
#include "models/intelligence/intelligence_v3_contract_adapter.h"

#include "models/intelligence/intelligence_v3_errors.h"

#include <QRegularExpression>

namespace {

// Brings differing category answers of the service into a form tied to what the caller asked for.
// v3AdaptCategory() picks the path: saved records are checked against the building, page and
// generation, rental aggregates against the metrics publication, and other answers go through
// unchanged. Both adapters check first and throw a format error on a mismatch, so a caller gets a
// complete answer or none. They work on a copy and leave the service's answer as it was.
bool equalsText(const boost::json::value* value, const QString& expected) {
    return value != nullptr && value->is_string() && v3StringOf(value) == expected;
}

boost::json::string adapterText(const QString& text) {
    return boost::json::string(text.toStdString());
}

// Accepts one page of a building's saved records. What the answer says of itself must match the
// request, and its numbers must fit one another, before any record is looked at.
boost::json::object adaptSavedRecords(const boost::json::object& answer, IntelligenceV3Category category,
                                      const std::optional<QString>& generation, const QString& categoryId,
                                      std::int64_t page, const QString& kind) {
    // Always throws, so the code after a call to it can rely on the tested condition.
    const auto fail = [] { throw IntelligenceV3Error::format("Invalid saved building history"); };
    const QString savedName = v3SavedRecordsName(category);
    // An empty name means the category has no saved records.
    if (kind != QLatin1String("building") || savedName.isEmpty()) {
        fail();
    }
    static const QRegularExpression hex(QStringLiteral("^[a-f0-9]{64}$"));
    const QString answerGeneration = v3Text(answer, {"generation"});
    const QString status = v3StringOf(answer.if_contains("status"));
    const auto pageSize = v3IntegerOf(answer.if_contains("pageSize"));
    const auto captured = v3IntegerOf(answer.if_contains("capturedRecords"));
    const auto linked = v3IntegerOf(answer.if_contains("linkedRecords"));
    const boost::json::value* expiry = answer.if_contains("accessExpiresAt");
    const boost::json::value* records = answer.if_contains("records");
    const boost::json::value* next = answer.if_contains("nextPage");
    const auto nextPage = v3IntegerOf(next);
    // The optionals are tested before they are read, so the order within this chain matters. A
    // generation given by the caller must match, which keeps pages of different publications
    // apart. Captured records cannot exceed linked ones, and an "empty" status allows no records.
    // A missing or null next page ends the paging; otherwise it must lie ahead, so after page 2 a
    // next page of 3 passes and 2 fails, and paging cannot loop.
    const bool valid =
        v3IntegerOf(answer.if_contains("schemaVersion")) == 1 && equalsText(answer.if_contains("canonicalBuildingId"), categoryId) &&
        equalsText(answer.if_contains("rootId"), categoryId) && equalsText(answer.if_contains("category"), savedName) &&
        (status == QLatin1String("published") || status == QLatin1String("empty")) &&
        (equalsText(answer.if_contains("sourceScope"), QStringLiteral("building")) ||
         equalsText(answer.if_contains("sourceScope"), QStringLiteral("development"))) &&
        hex.match(answerGeneration).hasMatch() && hex.match(v3Text(answer, {"categoryContentSha256"})).hasMatch() &&
        (!generation || *generation == answerGeneration) && v3IntegerOf(answer.if_contains("page")) == page && pageSize &&
        *pageSize > 0 && captured && linked && *captured >= 0 && *linked >= 0 && *captured <= *linked &&
        v3Date(answer.if_contains("asOfDate")) && v3Date(answer.if_contains("sourceSnapshotAt")) &&
        (expiry == nullptr || expiry->is_null() || v3Date(expiry)) && records != nullptr && records->is_array() &&
        static_cast<std::int64_t>(records->get_array().size()) <= *pageSize &&
        (status != QLatin1String("empty") || records->get_array().empty()) &&
        (next == nullptr || next->is_null() || (nextPage && *nextPage >= 0 && *nextPage > page));
    if (!valid) {
        fail();
    }
    // One bad record refuses the whole page. Each needs an id and, except for service charges, a
    // readable date.
    for (const boost::json::value& element : records->get_array()) {
        const boost::json::object* record = element.if_object();
        if (record == nullptr || v3Text(*record, {"id"}).isEmpty() ||
            (category != IntelligenceV3Category::serviceCharges && !v3Date(record->if_contains("date")))) {
            throw IntelligenceV3Error::format("Invalid saved building record");
        }
    }
    boost::json::object out = answer;
    // The service's own status is replaced here, but survives as `sourcePublicationStatus`, so
    // "empty" can still be told from "published".
    out["status"] = "validated";
    out["scope"] = boost::json::object{{"type", adapterText(kind)}, {"id", adapterText(categoryId)}};
    // Built from the generation, so the version changes whenever the generation does.
    out["snapshotVersion"] = adapterText(QStringLiteral("saved-history:") + answerGeneration);
    out["layouts"] = boost::json::array();
    out["sourcePublicationStatus"] = adapterText(status);
    return out;
}

// Accepts rental figures only when the metrics publication for the same place and snapshot states
// the same ones, then reshapes them to the nesting its layouts use.
boost::json::object adaptRentalAggregate(const boost::json::object& answer, IntelligenceV3Category category,
                                         const QString& categoryId, const std::optional<IntelligenceV3Publication>& metrics,
                                         const QString& kind) {
    // Any category but new rents is read as renewals here; v3AdaptCategory() lets only these two
    // through.
    const std::string rentalKind = category == IntelligenceV3Category::newRents ? "new" : "renewal";
    const boost::json::object scope = v3Map(answer.if_contains("scope"));
    const boost::json::value* layouts = answer.if_contains("layouts");
    // The presence of `metrics` is tested first, since the rest of the chain and the code below
    // read it. Equal snapshot versions keep figures from two publications from being mixed.
    const bool matched = metrics && metrics->validated() && metrics->scopeId() == categoryId &&
                         metrics->scopeType() == kind && equalsText(scope.if_contains("id"), categoryId) &&
                         equalsText(scope.if_contains("type"), kind) &&
                         equalsText(answer.if_contains("snapshotVersion"), v3Text(metrics->metrics(), {"snapshotVersion"})) &&
                         equalsText(answer.if_contains("category"), QString::fromStdString(rentalKind)) &&
                         layouts != nullptr && layouts->is_array();
    if (!matched) {
        throw IntelligenceV3Error::format("Unmatched rental aggregate publication");
    }
    const std::vector<boost::json::object> published = metrics->layouts();
    boost::json::array rows;
    // The check runs from the answer to the publication: a published layout that the answer does
    // not list simply yields no row.
    for (const boost::json::object& row : v3Rows(layouts)) {
        const QString key = v3Text(row, {"key"});
        const auto match = std::find_if(published.begin(), published.end(),
                                        [&key](const boost::json::object& layout) { return v3Text(layout, {"key"}) == key; });
        const auto count = v3IntegerOf(row.if_contains("count"));
        // The same figures sit flat in the answer but nested in the publication: for new rents,
        // `count` is compared with `rentals.new.count`.
        const std::string countPath = "rentals." + rentalKind + ".count";
        const std::string rentPath = "rentals." + rentalKind + ".medianAnnualRentAED";
        // The search result is tested first, because the comparisons after it read the match.
        // Period, count and median must all agree: a row with a count of 14 is refused if the
        // publication says 15 for that key.
        if (match == published.end() || !count || *count < 0 ||
            v3Text(row, {"period.start"}) != v3Text(*match, {"period.start"}) ||
            v3Text(row, {"period.endExclusive"}) != v3Text(*match, {"period.endExclusive"}) ||
            v3Number(*match, countPath) != static_cast<double>(*count) ||
            v3Number(row, std::string("medianAnnualRentAED")) != v3Number(*match, rentPath)) {
            throw IntelligenceV3Error::format("Unmatched rental aggregate layout");
        }
        const boost::json::value* period = row.if_contains("period");
        // The evidence comes from the published layout, not from the answer's row.
        const boost::json::value* evidence = match->if_contains("evidence");
        const boost::json::value* rent = row.if_contains("medianAnnualRentAED");
        // A missing median becomes an explicit null, so the member is present in every row.
        boost::json::object figures{{"count", row.at("count")},
                                    {"medianAnnualRentAED", rent != nullptr ? *rent : boost::json::value(nullptr)}};
        rows.push_back(boost::json::object{
            {"key", row.at("key")},
            {"period", period != nullptr ? *period : boost::json::value(nullptr)},
            {"evidence", evidence != nullptr ? *evidence : boost::json::value(nullptr)},
            {"rentals", boost::json::object{{rentalKind, std::move(figures)}}}});
    }
    // Starts from the whole answer, so members not replaced below are kept. The date is taken from
    // the publication the figures were matched with.
    boost::json::object out = answer;
    const boost::json::value* asOf = metrics->metrics().if_contains("asOfDate");
    out["asOfDate"] = asOf != nullptr ? *asOf : boost::json::value(nullptr);
    out["layouts"] = std::move(rows);
    return out;
}

}  // namespace

// The contract name decides first, whatever the category. The rental path needs a rent category,
// `aggregateOnly` as the JSON boolean true and the status "validated"; a rental answer that lacks
// one of these is returned as it came, without a check against `metrics`.
boost::json::object v3AdaptCategory(const boost::json::object& answer, IntelligenceV3Category category,
                                    const std::optional<QString>& generation, const QString& categoryId,
                                    const std::optional<IntelligenceV3Publication>& metrics, std::int64_t page,
                                    const QString& kind) {
    if (equalsText(answer.if_contains("contract"), QStringLiteral("zelto-saved-building-records-v1"))) {
        return adaptSavedRecords(answer, category, generation, categoryId, page, kind);
    }
    const boost::json::value* aggregate = answer.if_contains("aggregateOnly");
    if ((category == IntelligenceV3Category::newRents || category == IntelligenceV3Category::renewals) &&
        aggregate != nullptr && *aggregate == true && equalsText(answer.if_contains("status"), QStringLiteral("validated"))) {
        return adaptRentalAggregate(answer, category, categoryId, metrics, kind);
    }
    return answer;
}
