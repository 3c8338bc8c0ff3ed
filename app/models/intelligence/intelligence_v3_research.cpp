// The checks of a building's AI research.
#include "models/intelligence/intelligence_v3_research.h"

#include "models/intelligence/intelligence_v3_errors.h"
#include "models/intelligence/intelligence_v3_publication.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <array>

namespace {

// Accepts or refuses a building's AI-written research as a whole before its content can be read.
// The constructor is private, so parse() is the way in: it checks identity, approval and age
// first, then the sources, then the claims, which are compared with the ids gathered from the
// sources. A failed check leaves through refuseResearch() as an exception, whereas research that
// is not available gives an empty result. The accessors read the stored record and repeat no
// check.
[[noreturn]] void refuseResearch(const char* text) {
    throw IntelligenceV3Error::format(text);
}

bool validSourceUrl(const QString& text) {
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    // Whitespace is tested on the raw text, before QUrl interprets it. The last condition below
    // also refuses an address that carries a user name or password.
    if (text.contains(whitespace)) {
        return false;
    }
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

}  // namespace

std::optional<IntelligenceV3BuildingResearch> IntelligenceV3BuildingResearch::parse(const boost::json::object& research,
                                                                                     const boost::json::object& evidence,
                                                                                     const QString& buildingId,
                                                                                     const dart::DartDateTime& now) {
    if (!v3IsText(research.if_contains("status"), "available")) {
        return std::nullopt;
    }
    // A missing or malformed identity becomes an empty object, so the lookups below need no null
    // test of their own.
    const boost::json::object identity = v3Map(evidence.if_contains("identity"));
    static const QRegularExpression hash(QStringLiteral("^[a-f0-9]{64}$"));
    const QString identityHash = v3Text(research, {"identityHash"});
    const boost::json::value* researchHash = research.if_contains("identityHash");
    const boost::json::value* evidenceHash = evidence.if_contains("identityHash");
    const boost::json::object checker = v3Map(research.if_contains("checker"));
    const std::optional<dart::DartDateTime> generated = v3Date(research.if_contains("generatedAt"));
    const boost::json::value* sources = research.if_contains("sources");
    // The generation time may lie up to 60 seconds ahead of now, which tolerates small clock
    // differences: at 12:00:00, a time of 12:00:30 passes and 12:01:30 fails. Research exactly
    // 604,800 seconds old is no longer fresh.
    const bool fresh = generated && !generated->isAfter(now.addMicroseconds(60'000'000LL)) &&
                       now.isBefore(generated->addMicroseconds(kLifetimeSeconds * 1'000'000LL));
    // The order matters: null tests come before the hashes and sources are dereferenced, and
    // contains() comes before at(), which would throw its own exception. The closing test that
    // each source is an object is what lets the loop below call get_object().
    const bool verified =
        v3IsText(evidence.if_contains("schemaVersion"), "building-research-v1") &&
        v3StringOf(identity.if_contains("buildingId")) == buildingId && v3StringOf(identity.if_contains("rootId")) == buildingId &&
        v3IsText(identity.if_contains("identityStatus"), "verified") && v3StringOf(research.if_contains("buildingId")) == buildingId &&
        hash.match(identityHash).hasMatch() && researchHash != nullptr && evidenceHash != nullptr &&
        *researchHash == *evidenceHash && checker.contains("approved") && checker.at("approved") == true && fresh &&
        sources != nullptr && sources->is_array() && !sources->get_array().empty() && sources->get_array().size() <= 30 &&
        std::all_of(sources->get_array().begin(), sources->get_array().end(),
                    [](const boost::json::value& v) { return v.is_object(); });
    if (!verified) {
        refuseResearch("Unverified building research");
    }
    // Accepts s1 to s99; s0, s01 and s100 are refused.
    static const QRegularExpression sourceId(QStringLiteral("^s[1-9]\\d?$"));
    QSet<QString> ids;
    QSet<QString> urls;
    for (const boost::json::value& element : sources->get_array()) {
        const boost::json::object& source = element.get_object();
        const QString id = v3Text(source, {"id"});
        const QString url = v3Text(source, {"url"});
        const QString title = v3Text(source, {"title"});
        // One bad source refuses the whole research rather than being skipped. A repeated id or
        // address counts as bad, so each id leads to exactly one source.
        if (!sourceId.match(id).hasMatch() || ids.contains(id) || urls.contains(url) || title.isEmpty() ||
            title.size() > 240 || !validSourceUrl(url)) {
            refuseResearch("Unverified research source");
        }
        ids.insert(id);
        urls.insert(url);
    }
    // Each section with the largest number of claims it may hold.
    constexpr std::array<std::pair<std::string_view, std::size_t>, 3> kSections = {
        std::pair{std::string_view("summary"), std::size_t{3}},
        std::pair{std::string_view("highlights"), std::size_t{6}},
        std::pair{std::string_view("considerations"), std::size_t{5}}};
    for (const auto& [name, maximum] : kSections) {
        const boost::json::value* section = research.if_contains(name);
        // Each section must be present as a list, even if empty: a missing "highlights" is
        // refused, an empty one is not.
        if (section == nullptr || !section->is_array() || section->get_array().size() > maximum ||
            !std::all_of(section->get_array().begin(), section->get_array().end(),
                         [](const boost::json::value& v) { return v.is_object(); })) {
            refuseResearch("Invalid research claims");
        }
        for (const boost::json::value& element : section->get_array()) {
            const boost::json::object& claim = element.get_object();
            const QString text = v3Text(claim, {"text"});
            const boost::json::value* cited = claim.if_contains("sourceIds");
            // The empty list needs its own test, because all_of is true for an empty range and
            // would let an uncited claim through.
            const bool citedWell = cited != nullptr && cited->is_array() && !cited->get_array().empty() &&
                                   std::all_of(cited->get_array().begin(), cited->get_array().end(),
                                               [&ids](const boost::json::value& v) {
                                                   return v.is_string() && ids.contains(v3StringOf(&v));
                                               });
            if (text.isEmpty() || text.size() > 1600 || !citedWell) {
                refuseResearch("Uncited research claim");
            }
        }
    }
    // at() cannot throw here, since the loop above has already required "summary" to be a list.
    // Only this section must have at least one claim.
    if (research.at("summary").get_array().empty()) {
        refuseResearch("Missing research summary");
    }
    // Dereferencing generated is valid because fresh, and so verified, required it to hold a date.
    return IntelligenceV3BuildingResearch(research, *generated);
}

std::vector<boost::json::object> IntelligenceV3BuildingResearch::sources() const {
    return v3Rows(m_record.if_contains("sources"));
}

std::vector<boost::json::object> IntelligenceV3BuildingResearch::claims(std::string_view section) const {
    return v3Rows(m_record.if_contains(section));
}

dart::DartDateTime IntelligenceV3BuildingResearch::expiresAt() const {
    // Uses the same lifetime as parse(), so this is the first instant at which parse() would
    // refuse the research as too old.
    return m_generatedAt.addMicroseconds(kLifetimeSeconds * 1'000'000LL);
}
