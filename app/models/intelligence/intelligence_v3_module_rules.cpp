// The module API's path, body and answer rules.
#include "models/intelligence/intelligence_v3_module_rules.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "utils/json_write.h"

#include <QRegularExpression>
#include <QSet>

#include <array>
#include <cmath>

namespace {

// Requests and answers are held to fixed rules here, and a breach throws IntelligenceV3ModuleError
// instead of returning a flag. A selection of entities becomes a body with "scope" and "ids"; a
// body is tested against key lists, value ranges and the needs of its path. An answer is then
// compared with the body that was sent, so that body must be kept until the answer arrives. The
// answer checks lean on what validateBody demands, such as a numeric "bedrooms" for twin matches.
// There is no shared mutable state: the statics are constant patterns and path sets.
constexpr std::array<std::string_view, 19> kBodyKeys = {
    "scope",     "ids",         "layoutKey",      "metric",         "propertyType", "goal",          "budgetAED",
    "bedrooms",  "cashBeforeHandoverAED", "minSizeSqft", "maxSizeSqft", "priceAED", "sizeSqft",     "downPaymentAED",
    "annualRatePct", "years",   "purchaseCostsAED", "financeFeesAED", "cashAED"};
// The body keys exempt from the numeric check. A new text key must be added here and to kBodyKeys:
// missing there it is an unsupported field, missing here its text is refused as a non-number.
constexpr std::array<std::string_view, 6> kTextKeys = {"scope", "ids", "layoutKey", "metric", "propertyType", "goal"};

// Request refusals from validateBody carry a status (413 or 422); refusals of an answer or of a
// selection carry none. Being noreturn, it lets callers use a value right after the guard that
// tested it.
[[noreturn]] void refuseModule(const char* message, std::optional<int> status = std::nullopt) {
    throw IntelligenceV3ModuleError(QString::fromUtf8(message), status);
}

// Exact, case-sensitive match. A missing key arrives as nullptr and gives false, so the same call
// also enforces that a required field is present.
bool isOneOf(const boost::json::value* value, std::initializer_list<const char*> allowed) {
    if (value == nullptr || !value->is_string()) {
        return false;
    }
    return std::any_of(allowed.begin(), allowed.end(), [value](const char* text) { return value->get_string() == text; });
}

bool isNumber(const boost::json::value* value) {
    return value != nullptr && value->is_number();
}

// Strict, unlike v3Number: the text "5" gives none here. It reads the sent body, while the
// answer's figures go through the tolerant v3Number.
std::optional<double> numberOf(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return isNumber(value) ? std::optional<double>(value->to_number<double>()) : std::nullopt;
}

// Numbers compare by value (5 equals 5.0); everything else structurally.
bool sameValue(const boost::json::value& a, const boost::json::value& b) {
    // Boost.JSON holds 5 and 5.0 as different kinds that do not compare equal, so an echoed number
    // that merely changed its notation would otherwise look altered. Numbers nested inside lists
    // or objects do not get this treatment.
    if (a.is_number() && b.is_number()) {
        return a.to_number<double>() == b.to_number<double>();
    }
    return a == b;
}

QSet<QString> sentIds(const boost::json::object& sent) {
    QSet<QString> ids;
    if (const boost::json::value* list = sent.if_contains("ids"); list != nullptr && list->is_array()) {
        for (const boost::json::value& id : list->get_array()) {
            ids.insert(v3StringOf(&id));
        }
    }
    return ids;
}

// Checks each match against the sent constraints and returns the answer with its payment plans
// narrowed to the cash limit. One unsuitable match refuses the whole answer, whereas an
// unaffordable plan is only dropped.
boost::json::object checkTwin(const boost::json::object& sent, boost::json::object answer) {
    const QSet<QString> ids = sentIds(sent);
    const auto bedrooms = numberOf(sent, "bedrooms");
    const auto budget = numberOf(sent, "budgetAED");
    const auto minSize = numberOf(sent, "minSizeSqft");
    const auto maxSize = numberOf(sent, "maxSizeSqft");
    const auto cash = numberOf(sent, "cashBeforeHandoverAED");
    const boost::json::value* type = sent.if_contains("propertyType");
    boost::json::array checked;
    for (boost::json::object match : v3Rows(answer.if_contains("matches"))) {
        const boost::json::object unit = v3Map(match.if_contains("startingUnit"));
        const auto price = v3Number(unit, {"startingPrice"});
        const auto size = v3Number(unit, {"startingSize"});
        // A missing count becomes 0 and so fails the "at least one unit" test below.
        const double count = v3Number(unit, {"count"}).value_or(0);
        // Price and budget must both be readable before they are compared. The size limits apply
        // only when sent, but then a unit without a size fails: with minSizeSqft 800, sizes 800
        // and 950 pass, 799 or none does not. Two empty optionals compare equal, so the bedrooms
        // test relies on the sent body holding a number, which validateBody requires for this
        // path.
        const bool satisfies = ids.contains(v3Text(match, {"projectId"})) && v3Date(match.if_contains("sourceObservedAt")) &&
                               v3Number(unit, {"bedrooms"}) == bedrooms && type != nullptr &&
                               unit.if_contains("type") != nullptr && *unit.if_contains("type") == *type && price &&
                               budget && *price <= *budget && count >= 1 && (!minSize || (size && *size >= *minSize)) &&
                               (!maxSize || (size && *size <= *maxSize));
        if (!satisfies) {
            refuseModule("Source match does not satisfy the supplied constraints");
        }
        if (cash) {
            boost::json::array plans;
            for (boost::json::object& plan : v3Rows(match.if_contains("paymentPlans"))) {
                // A plan whose beforeAmount cannot be read is dropped too. With a cash limit of
                // 200000, plans of 150000 and 200000 stay and one of 250000 goes; if none stays,
                // the answer is refused.
                const auto before = v3Number(plan, {"beforeAmount"});
                if (before && *before <= *cash) {
                    plans.push_back(std::move(plan));
                }
            }
            if (plans.empty()) {
                refuseModule("No verified payment plan meets the cash limit");
            }
            match["paymentPlans"] = std::move(plans);
        }
        checked.push_back(std::move(match));
    }
    answer["matches"] = std::move(checked);
    return answer;
}

}  // namespace

namespace v3_module_rules {

// One of six roots with at most one further segment: "/projects/abc-1" passes, "/projects/a/b" and
// "/projects?x=1" do not.
bool getAllowed(const QString& path) {
    static const QRegularExpression pattern(
        QStringLiteral("^/(tools|capabilities|filters|markets|projects|areas)(/[A-Za-z0-9_-]{1,100})?$"));
    return pattern.match(path).hasMatch();
}

// Whole-path comparison, so a trailing slash or an added segment is refused.
bool postAllowed(const QString& path) {
    static const QSet<QString> paths = {QStringLiteral("/compare"),          QStringLiteral("/customer-twin/matches"),
                                        QStringLiteral("/opportunities"),    QStringLiteral("/tools/deal-check"),
                                        QStringLiteral("/tools/mortgage-cash"), QStringLiteral("/present")};
    return paths.contains(path);
}

// Returns normally only for an acceptable body. The order matters: the size comes first, "ids" are
// checked when present, then key names, then numeric values, and the path's own needs last, since
// those read values the earlier steps have vouched for.
void validateBody(const QString& path, const boost::json::object& body) {
    if (json_write::serialize(body).size() > kMaxBodyBytes) {
        refuseModule("Selection is too large", 413);
    }
    const boost::json::value* ids = body.if_contains("ids");
    if (ids != nullptr) {
        static const QRegularExpression idPattern(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
        const boost::json::array* list = ids->if_array();
        QSet<QString> seen;
        // When "ids" is not a list, good is false and the loop condition stops before list is
        // dereferenced.
        bool good = list != nullptr && !list->empty() && list->size() <= 10;
        for (std::size_t i = 0; good && i < list->size(); ++i) {
            const boost::json::value& id = (*list)[i];
            // The id is looked up before it is inserted, so a repeat is caught at its second
            // occurrence; the first bad id ends the loop.
            good = id.is_string() && idPattern.match(v3StringOf(&id)).hasMatch() && !seen.contains(v3StringOf(&id));
            seen.insert(v3StringOf(&id));
        }
        if (!good) {
            refuseModule("Choose one to ten unique records", 422);
        }
        if (!isOneOf(body.if_contains("scope"), {"project", "building", "area"})) {
            refuseModule("Choose one record type", 422);
        }
        // Project ids may be any token the pattern above accepts; building and area ids must also
        // have the UUID form of 8-4-4-4-12 hex digits.
        if (!isOneOf(body.if_contains("scope"), {"project"})) {
            static const QRegularExpression uuid(QStringLiteral(
                "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
            for (const boost::json::value& id : *list) {
                if (!uuid.match(v3StringOf(&id)).hasMatch()) {
                    refuseModule("Canonical identity required", 422);
                }
            }
        }
    }
    for (const auto& entry : body) {
        if (std::find(kBodyKeys.begin(), kBodyKeys.end(), std::string_view(entry.key())) == kBodyKeys.end()) {
            refuseModule("Unsupported request field", 422);
        }
    }
    for (const auto& entry : body) {
        if (std::find(kTextKeys.begin(), kTextKeys.end(), std::string_view(entry.key())) != kTextKeys.end()) {
            continue;
        }
        const boost::json::value& value = entry.value();
        // Zero is accepted; negative numbers, null and numbers written as text are not.
        if (!value.is_number() || !std::isfinite(value.to_number<double>()) || value.to_number<double>() < 0) {
            refuseModule("Numeric input required", 422);
        }
    }
    // The mortgage calculation alone works without a selection. Past this point "ids" is a list on
    // every other path, which the size test for "/compare" below depends on.
    if (path != QLatin1String("/tools/mortgage-cash") && (ids == nullptr || !ids->is_array())) {
        refuseModule("Select candidates first", 422);
    }
    if (path == QLatin1String("/compare") && ids->get_array().size() < 2) {
        refuseModule("Choose at least two records", 422);
    }
    // checkTwin later compares the matches with these same fields, so they have to be present and
    // of the right kind before sending.
    if (path == QLatin1String("/customer-twin/matches") &&
        !(isOneOf(body.if_contains("scope"), {"project"}) && isNumber(body.if_contains("budgetAED")) &&
          isNumber(body.if_contains("bedrooms")) &&
          isOneOf(body.if_contains("goal"), {"lowest_price", "least_cash_before_handover"}) &&
          isOneOf(body.if_contains("propertyType"), {"apartment", "villa", "townhouse"}))) {
        refuseModule("Choose project matching constraints", 422);
    }
    if (path == QLatin1String("/tools/mortgage-cash")) {
        // Only presence is tested here; sign and finiteness were settled by the numeric loop
        // above.
        for (const char* key : {"priceAED", "downPaymentAED", "annualRatePct", "years", "purchaseCostsAED", "financeFeesAED"}) {
            if (!isNumber(body.if_contains(key))) {
                refuseModule("Enter all calculator assumptions", 422);
            }
        }
    }
}

// `sent` must be the body the answer belongs to. Paths without a rule of their own get their
// answer back unchanged.
boost::json::object checkAnswer(const QString& path, const boost::json::object& sent, boost::json::object answer) {
    if (path == QLatin1String("/compare") || path == QLatin1String("/present")) {
        const boost::json::value* scope = answer.if_contains("scope");
        const boost::json::value* sentScope = sent.if_contains("scope");
        if (scope == nullptr || sentScope == nullptr || *scope != *sentScope) {
            refuseModule("Response scope changed");
        }
        const QSet<QString> ids = sentIds(sent);
        // Each returned row must carry an id that was sent. Rows may be fewer than the ids: for A
        // and B sent, an answer with only A passes and one with C is refused.
        for (const boost::json::object& item :
             v3Rows(answer.if_contains(path == QLatin1String("/compare") ? "items" : "slides"))) {
            if (!ids.contains(v3Text(item, {"id"}))) {
                refuseModule("Response identity changed");
            }
        }
        return answer;
    }
    if (path == QLatin1String("/customer-twin/matches")) {
        return checkTwin(sent, std::move(answer));
    }
    if (path == QLatin1String("/tools/mortgage-cash")) {
        const boost::json::object inputs = v3Map(answer.if_contains("inputs"));
        bool same = isOneOf(answer.if_contains("status"), {"calculated"});
        // Every sent field must come back in "inputs" with an equal value: years 25 echoed as 25.0
        // passes, a missing or different one fails. Extra echoed fields are ignored.
        for (const auto& entry : sent) {
            const boost::json::value* echoed = inputs.if_contains(entry.key());
            same = same && echoed != nullptr && sameValue(entry.value(), *echoed);
        }
        if (!same) {
            refuseModule("Calculator assumptions changed");
        }
    }
    return answer;
}

}  // namespace v3_module_rules

// Builds the "scope" and "ids" part of a body from entities that must all share one scope type;
// the first entity sets it. An empty list is refused, but the limit of ten and the form of the ids
// are left to validateBody.
boost::json::object v3ModuleSelection(const IntelligenceV3Entities& entities) {
    if (entities.empty()) {
        refuseModule("Select records of one type");
    }
    const QString scope = v3ScopeType(*entities.front());
    boost::json::array ids;
    QSet<QString> seen;
    for (const IntelligenceV3EntityPtr& entity : entities) {
        if (v3ScopeType(*entity) != scope) {
            refuseModule("Select records of one type");
        }
        const QString id = v3CanonicalId(*entity);
        // Entities sharing a canonical id are sent once, in order of first appearance: A, B, A
        // gives A, B. validateBody would refuse the repeat.
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.emplace_back(id.toStdString());
        }
    }
    return boost::json::object{{"scope", scope.toStdString()}, {"ids", std::move(ids)}};
}
