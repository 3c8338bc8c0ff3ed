// The investment tab's loads, value formats and items.
#include "services/maps_v3/maps_v3_investment.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "models/insights/property_insight_models.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_investment_api.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace maps_v3_investment {

namespace {

using Item = MapsV3InvestmentItem;
using Kind = MapsV3InvestmentItem::Kind;

// The placeholder is looked up on each call, not cached, so it follows the language that is
// current when the items are built.
QString notAvailable() {
    return ui_copy::inCurrentLanguage(QStringLiteral("Not available"));
}

// The English literal is both the source text and the lookup key, so rewording a label here also
// changes which translation is looked up.
QString tr(const char* english) {
    return ui_copy::inCurrentLanguage(QString::fromUtf8(english));
}

// Accepts a null pointer, so the result of `if_contains` can be passed straight in. Integers are
// converted to double; a number held in a JSON string such as "12" is not read as a figure, and
// infinities and NaN count as no value.
std::optional<double> finite(const boost::json::value* value) {
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    const double number = value->to_number<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Blank text counts as missing, but the trim serves only that test: " A " is returned with its
// spaces, while "   " gives nothing. Callers that parse the text must trim it themselves, as
// `date` does.
std::optional<QString> textOf(const boost::json::value* value) {
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A missing or wrongly typed member yields one static empty object, so lookups can be chained
// without a check at every level. Otherwise the reference points into the argument, which must
// outlive it.
const boost::json::object& objectAt(const boost::json::object& object, std::string_view key) {
    static const boost::json::object none;
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_object() ? value->get_object() : none;
}

// Returns copies in list order, leaving out elements that are not objects. The result does not
// depend on the source afterwards, so `analysis` can move elements out of it without changing the
// answer.
std::vector<boost::json::object> objectsAt(const boost::json::object& object, std::string_view key) {
    std::vector<boost::json::object> objects;
    if (const boost::json::value* list = object.if_contains(key); list != nullptr && list->is_array()) {
        for (const boost::json::value& element : list->get_array()) {
            if (element.is_object()) {
                objects.push_back(element.get_object());
            }
        }
    }
    return objects;
}

// A value inside a key: its plain text form, "null" when missing.
QString keyPart(const boost::json::object& object, std::string_view key) {
    // A missing field still fills its place with "null", so the parts of a composed key keep their
    // positions.
    const boost::json::value* value = object.if_contains(key);
    return value == nullptr ? QStringLiteral("null") : json_read::textForm(*value);
}

// Both ends arrive already formatted, so each carries its own unit, and one end may read "Not
// available" while the other shows a figure.
QString range(const QString& low, const QString& high) {
    return low + QStringLiteral(" \u2013 ") + high;
}

// Builds the items of one part.
class Items {
public:
    // Each method returns the builder for chaining. Those taking `const char*` translate their
    // text; those taking `QString` store it as given, so such callers must translate first where a
    // translation is wanted.
    Items& heading(const char* english) {
        m_items.push_back({Kind::heading, tr(english), {}, {}});
        return *this;
    }
    Items& headingText(const QString& text) {
        m_items.push_back({Kind::heading, text, {}, {}});
        return *this;
    }
    Items& title(const QString& text) {
        m_items.push_back({Kind::title, text, {}, {}});
        return *this;
    }
    Items& smallTitle(const QString& text) {
        m_items.push_back({Kind::smallTitle, text, {}, {}});
        return *this;
    }
    // Only the label is translated. The value must already be in display form, normally from one
    // of the formatters below.
    Items& line(const char* label, const QString& value) {
        m_items.push_back({Kind::line, tr(label) + QStringLiteral(": ") + value, {}, {}});
        return *this;
    }
    Items& text(const char* english) {
        m_items.push_back({Kind::text, tr(english), {}, {}});
        return *this;
    }
    Items& plain(const QString& text) {
        m_items.push_back({Kind::text, text, {}, {}});
        return *this;
    }
    // Adds nothing for a missing, non-text or blank value, whereas a `line` built with `text()`
    // shows "Not available". Use it for optional prose whose absence needs no notice.
    Items& paragraph(const boost::json::value* value) {
        if (const auto text = textOf(value)) {
            m_items.push_back({Kind::paragraph, *text, {}, {}});
        }
        return *this;
    }
    Items& paragraphText(const QString& text) {
        if (!text.trimmed().isEmpty()) {
            m_items.push_back({Kind::paragraph, text, {}, {}});
        }
        return *this;
    }
    Items& divider() {
        m_items.push_back({Kind::divider, {}, {}, {}});
        return *this;
    }
    Items& card() {
        m_items.push_back({Kind::cardStart, {}, {}, {}});
        return *this;
    }
    Items& endCard() {
        m_items.push_back({Kind::cardEnd, {}, {}, {}});
        return *this;
    }
    // The builder does not check nesting: every start needs its matching end from the caller. The
    // key must differ between entries and stay the same across rebuilds, or open states get mixed
    // up or lost.
    Items& collapsible(const QString& title, const QString& subtitle, const QString& key) {
        m_items.push_back({Kind::collapsibleStart, title, subtitle, key});
        return *this;
    }
    Items& endCollapsible() {
        m_items.push_back({Kind::collapsibleEnd, {}, {}, {}});
        return *this;
    }
    Items& append(const MapsV3InvestmentItems& more) {
        m_items.insert(m_items.end(), more.begin(), more.end());
        return *this;
    }
    // Moves the list out of the builder, so it is the last call made on it.
    MapsV3InvestmentItems take() { return std::move(m_items); }

private:
    MapsV3InvestmentItems m_items;
};

// Returns a fragment without a card of its own, opened by a divider, because `comparison` appends
// it both inside the starting unit's card and inside each alternative's entry. The holder is
// therefore either a unit group or an alternative.
MapsV3InvestmentItems payments(const boost::json::object& holder) {
    Items items;
    items.divider().text("Principal only. Fees and other purchase costs are excluded.");
    const std::vector<boost::json::object> plans = objectsAt(holder, "paymentCash");
    if (plans.empty()) {
        items.text("Payment cash amounts are not available.");
    }
    for (const boost::json::object& plan : plans) {
        items.smallTitle(text(plan.if_contains("name")));
        // Share and amount are formatted separately, so a plan lacking one still shows the other,
        // with "Not available" on the missing side of the dot.
        const auto stage = [&](const char* label, std::string_view share, std::string_view amount) {
            items.line(label, percentage(plan.if_contains(share)) + QStringLiteral(" \u00b7 ") + money(plan.if_contains(amount)));
        };
        stage("Before handover", "pre", "beforeAmount");
        stage("At handover", "handover", "handoverAmount");
        stage("After handover", "post", "postAmount");
    }
    return items.take();
}

// A statement of the brief: a text, or an object's text "statement".
std::optional<QString> statement(const boost::json::value& value) {
    if (value.is_string()) {
        return textOf(&value);
    }
    if (value.is_object()) {
        return textOf(value.get_object().if_contains("statement"));
    }
    return std::nullopt;
}

}  // namespace

// The shared formatter takes a JSON row, so the checked figure is wrapped in a one-field object
// under "value". Integers arrive there as doubles because `finite` has converted them.
QString number(const boost::json::value* value) {
    const auto figure = finite(value);
    if (!figure) {
        return notAvailable();
    }
    boost::json::object row;
    row["value"] = *figure;
    return property_insight_models::insightValue(QLocale(app_language::currentCode()), row);
}

// The value is tested before the unit is added; relying on `number` alone would give "AED Not
// available". `size` and `percentage` test first for the same reason.
QString money(const boost::json::value* value) {
    // The currency is a unit: its copy in the current language ("درهم" in Arabic).
    return finite(value) ? tr("AED") + QLatin1Char(' ') + number(value) : notAvailable();
}

QString size(const boost::json::value* value) {
    return finite(value) ? number(value) + QLatin1Char(' ') + tr("sq ft") : notAvailable();
}

QString percentage(const boost::json::value* value) {
    return finite(value) ? number(value) + QLatin1Char('%') : notAvailable();
}

// Text that is missing, blank or not an ISO date gives the placeholder, not the raw text. The
// second format is tried only when the first yields no valid moment.
QString date(const boost::json::value* value) {
    const auto raw = textOf(value);
    if (!raw) {
        return notAvailable();
    }
    QDateTime moment = QDateTime::fromString(raw->trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid()) {
        moment = QDateTime::fromString(raw->trimmed(), Qt::ISODate);
    }
    if (!moment.isValid()) {
        return notAvailable();
    }
    // Day and time both come from the converted moment, so the day may shift:
    // "2024-05-01T02:00:00+04:00" is shown as 30 April, 22:00 UTC. Mixing in the original date
    // would be a day off here.
    const QDateTime utc = moment.toUTC();
    const QLocale locale(app_language::currentCode());
    return locale.toString(utc.date(), QLocale::LongFormat) + QLatin1Char(' ') + utc.time().toString(QStringLiteral("HH:mm")) +
           QStringLiteral(" UTC");
}

QString text(const boost::json::value* value) {
    return textOf(value).value_or(notAvailable());
}

// Only a bedroom count that is present and equal to zero reads as a studio; a missing count does
// not. The unit type is itself used as a translation key, unlike names and areas, which are shown
// as received.
QString groupName(const boost::json::object& group) {
    const boost::json::value* bedrooms = group.if_contains("bedrooms");
    const auto count = finite(bedrooms);
    const QString rooms = count && *count == 0 ? tr("Studio") : number(bedrooms) + QLatin1Char(' ') + tr("Bedrooms");
    const auto type = textOf(group.if_contains("unitType"));
    return rooms + QStringLiteral(" \u00b7 ") + (type ? ui_copy::inCurrentLanguage(*type) : notAvailable());
}

// `selectedGroup` counts this same filtered list, so an index into it skips elements of
// "comparisons" that are not objects. A caller indexing the raw array could land on another group.
std::vector<boost::json::object> groups(const boost::json::object& evidence) {
    return objectsAt(evidence, "comparisons");
}

MapsV3InvestmentItems facts(const boost::json::object& evidence, const QString& projectId) {
    // These three are references into `evidence` or to the static empty object, so a missing
    // subject makes the lines below show the placeholder instead of failing.
    const boost::json::object& subject = objectAt(evidence, "subject");
    const boost::json::object& ready = objectAt(evidence, "readySource");
    const boost::json::object& quoted = objectAt(subject, "quotedPrices");
    Items items;
    items.card()
        .title(text(subject.if_contains("name")))
        .line("Developer", text(subject.if_contains("developer")))
        .line("Area", text(subject.if_contains("area")))
        .line("Handover", text(subject.if_contains("handover")))
        .line("Source observed", date(evidence.if_contains("sourceObservedAt")))
        .line("Ready source status", text(ready.if_contains("status")))
        .line("Ready source published", date(ready.if_contains("publishedAt")))
        .line("Latest ready sale", text(ready.if_contains("latestSaleDate")))
        .line("Service charge", text(subject.if_contains("serviceCharge")))
        .line("Catalogue starting quote", money(quoted.if_contains("startingPriceAed")))
        .paragraph(quoted.if_contains("scope"))
        .paragraph(objectAt(subject, "paymentTerms").if_contains("summary"));
    const boost::json::value* description = subject.if_contains("description");
    const boost::json::value* amenities = subject.if_contains("amenities");
    // The entry is opened when either part has the right type, and each part is then added by
    // itself. A null `description` may be passed on because `paragraph` ignores it.
    if ((description != nullptr && description->is_string()) || (amenities != nullptr && amenities->is_array())) {
        items.collapsible(tr("Project and amenities"), {}, QStringLiteral("investment-amenities-") + projectId)
            .paragraph(description);
        if (amenities != nullptr && amenities->is_array()) {
            QStringList names;
            for (const boost::json::value& amenity : amenities->get_array()) {
                if (amenity.is_string()) {
                    names.append(QString::fromUtf8(amenity.get_string().data(),
                                                   static_cast<qsizetype>(amenity.get_string().size())));
                }
            }
            // An empty list, or one holding no strings, joins to an empty text, which
            // `paragraphText` drops.
            items.paragraphText(names.join(QStringLiteral(" \u00b7 ")));
        }
        items.endCollapsible();
    }
    items.endCard();
    // The notice gets its own card after the subject card is closed, since `groups` has nothing
    // for the view to offer.
    if (groups(evidence).empty()) {
        items.card().text("No unit comparisons are available for this project.").endCard();
    }
    return items.take();
}

MapsV3InvestmentItems comparison(const boost::json::object& group) {
    // Type and bedrooms go into the key of every collapsible entry below, so the same project
    // listed under two unit groups keeps a separate open state in each.
    const QString groupKey = keyPart(group, "unitType") + QLatin1Char('-') + keyPart(group, "bedrooms");
    Items items;
    const boost::json::object& unit = objectAt(group, "startingUnit");
    // Returns a pointer into the object it is given, or null when the key is absent; the
    // formatters accept both.
    const auto at = [](const boost::json::object& object, std::string_view key) { return object.if_contains(key); };
    items.card()
        .heading("Starting unit")
        .line("Starting price", money(at(unit, "startingPrice")))
        .line("Matching unit size", size(at(unit, "startingSize")))
        .line("Price per sq ft", money(at(unit, "startingPsf")))
        .line("Available units", number(at(unit, "count")))
        .line("Group price range", range(money(at(unit, "startingPrice")), money(at(unit, "maxPrice"))))
        .line("Group size range", range(size(at(unit, "minSize")), size(at(unit, "maxSize"))))
        .line("Group price per sq ft range", range(money(at(unit, "minPsf")), money(at(unit, "maxPsf"))))
        .append(payments(group))
        .endCard();

    const boost::json::object& offplan = objectAt(group, "offplan");
    items.card()
        .heading("Off-plan alternatives")
        .line("Eligible projects", number(at(offplan, "eligibleProjectCount")))
        .paragraph(at(offplan, "comparison"));
    const std::vector<boost::json::object> alternatives = objectsAt(offplan, "lowestPriceAlternatives");
    if (alternatives.empty()) {
        items.text("No matching off-plan alternatives were returned.");
    }
    for (const boost::json::object& alternative : alternatives) {
        // The closed entry shows just the name and starting price, with details and payment plans
        // inside. The project id, not the displayed name, identifies it, so alternatives sharing a
        // name stay apart.
        items.collapsible(text(at(alternative, "name")), money(at(alternative, "startingPrice")),
                          QStringLiteral("investment-alternative-") + groupKey + QLatin1Char('-') +
                              keyPart(alternative, "projectId"))
            .line("Developer", text(at(alternative, "developer")))
            .line("Handover", text(at(alternative, "handover")))
            .line("Matching unit size", size(at(alternative, "startingSize")))
            .line("Price per sq ft", money(at(alternative, "startingPsf")))
            .line("Size difference", percentage(at(alternative, "sizeDifferencePercent")))
            .line("Price checked", date(at(alternative, "priceCheckedAt")))
            .append(payments(alternative))
            .endCollapsible();
    }
    items.endCard();

    const boost::json::object& ready = objectAt(group, "ready");
    items.card()
        .heading("Matched ready sales")
        .line("Matched sales", number(at(ready, "matchedCount")))
        .line("Median price per sq ft", money(at(ready, "medianPsf")))
        .line("Matching size range", range(size(at(ready, "minSize")), size(at(ready, "maxSize"))))
        .text("Published sample only: ready properties in the same area, type and bedrooms, within 15% of "
              "starting-unit size, during the last 365 days.")
        .paragraph(at(ready, "comparison"));
    const std::vector<boost::json::object> sales = objectsAt(ready, "rows");
    if (sales.empty()) {
        items.text("No matched ready sales were returned for this layout.");
    }
    for (const boost::json::object& sale : sales) {
        // The date stands in for the identity when a sale has no "id". The sale value is added to
        // the key in both cases, so two sales on one date with different values still get
        // different keys.
        const QString saleId = sale.contains("id") ? keyPart(sale, "id") : keyPart(sale, "date");
        items.collapsible(text(at(sale, "date")) + QStringLiteral(" \u00b7 ") + money(at(sale, "valueAED")), {},
                          QStringLiteral("investment-sale-") + groupKey + QLatin1Char('-') + saleId + QLatin1Char('-') +
                              keyPart(sale, "valueAED"))
            .line("Project", text(at(sale, "projectName")))
            .line("Area", text(at(sale, "areaName")))
            .line("Matching unit size", size(at(sale, "sizeSqft")))
            .line("Price per sq ft", money(at(sale, "pricePerSqft")))
            .line("Property type", text(at(sale, "unitType")))
            .line("Bedrooms", text(at(sale, "bedrooms")))
            .line("Registration type", text(at(sale, "registrationType")))
            .endCollapsible();
    }
    items.endCard();

    items.card()
        .heading("Conditional exit scenarios")
        .text("Hypothetical outcomes, not forecasts or guaranteed returns. Purchase, holding and sale costs are "
              "excluded; the deferred balance remains due.");
    const std::vector<boost::json::object> scenarios = objectsAt(group, "conditionalExitCases");
    if (scenarios.empty()) {
        items.text("No conditional scenarios were returned.");
    }
    for (const boost::json::object& scenario : scenarios) {
        items.collapsible(text(at(scenario, "plan")), {},
                          QStringLiteral("investment-scenario-") + groupKey + QLatin1Char('-') + keyPart(scenario, "plan"))
            .paragraph(at(scenario, "assumptions"));
        // Each outcome becomes a card nested in the scenario's entry, which itself lies in the
        // section's card, so a view has to handle nested brackets.
        for (const boost::json::object& outcome : objectsAt(scenario, "cases")) {
            items.card()
                .line("Assumed price change", percentage(at(outcome, "change")))
                .line("Hypothetical sale price", money(at(outcome, "salePrice")))
                .line("Profit before costs", money(at(outcome, "profit")))
                .line("Principal paid", money(at(outcome, "paid")))
                .line("Return on paid cash before costs", percentage(at(outcome, "roc")))
                .endCard();
        }
        items.endCollapsible();
    }
    items.endCard();
    return items.take();
}

// The hash line is shown even when its value is missing, while absent rule texts are left out. The
// project id in the key separates the open states of different projects.
MapsV3InvestmentItems rules(const boost::json::object& evidence, const QString& projectId) {
    const boost::json::object& rules = objectAt(evidence, "rules");
    Items items;
    items.collapsible(tr("Evidence identity and rules"), {}, QStringLiteral("investment-rules-") + projectId)
        .line("Evidence hash", text(evidence.if_contains("evidenceHash")))
        .paragraph(rules.if_contains("prices"))
        .paragraph(rules.if_contains("brand"))
        .paragraph(rules.if_contains("equity"))
        .endCollapsible();
    return items.take();
}

// Works in two passes: it first keeps only sections and assessments that have paragraphs, then
// builds items from them. The emptiness checks below can thus decide whether the card is needed
// and whether the plain brief text must stand in.
MapsV3InvestmentItems analysis(const boost::json::object& answer) {
    std::vector<boost::json::object> sections;
    for (boost::json::object& section : objectsAt(answer, "sections")) {
        if (!maps_v3_api::mapsV3AnalysisParagraphs(section.if_contains("paragraphs")).isEmpty()) {
            sections.push_back(std::move(section));
        }
    }
    std::vector<boost::json::object> assessments;
    for (boost::json::object& assessment : objectsAt(answer, "assessments")) {
        const std::vector<boost::json::object> plans = objectsAt(assessment, "plans");
        // One plan with paragraphs is enough to keep the whole assessment. Its other plans are
        // kept too, and show just their plan name below.
        if (std::any_of(plans.begin(), plans.end(), [](const boost::json::object& plan) {
                return !maps_v3_api::mapsV3AnalysisParagraphs(plan.if_contains("paragraphs")).isEmpty();
            })) {
            assessments.push_back(std::move(assessment));
        }
    }
    Items items;
    const boost::json::value* briefText = answer.if_contains("investmentBriefText");
    if (!sections.empty() || !assessments.empty() || (briefText != nullptr && briefText->is_string())) {
        items.card().line("Source observed", date(answer.if_contains("sourceObservedAt")));
        for (const boost::json::object& section : sections) {
            items.headingText(ui_copy::inCurrentLanguage(text(section.if_contains("title"))));
            for (const QString& paragraph : maps_v3_api::mapsV3AnalysisParagraphs(section.if_contains("paragraphs"))) {
                items.paragraphText(paragraph);
            }
        }
        for (const boost::json::object& assessment : assessments) {
            items.headingText(groupName(assessment));
            for (const boost::json::object& plan : objectsAt(assessment, "plans")) {
                items.paragraph(plan.if_contains("plan"));
                for (const QString& paragraph : maps_v3_api::mapsV3AnalysisParagraphs(plan.if_contains("paragraphs"))) {
                    items.paragraphText(paragraph);
                }
            }
        }
        // The plain text is a fallback: it is added only when neither sections nor assessments
        // survived the filter, so structured content and plain text do not appear together.
        if (sections.empty() && assessments.empty()) {
            items.paragraph(briefText);
        }
        items.endCard();
    }
    const boost::json::object& brief = objectAt(answer, "brief");
    // Independent of the card above: an answer holding both structured content and a "brief"
    // object shows both, this one second.
    if (!brief.empty()) {
        items.heading("Checked AI brief")
            .card()
            .line("Generated", date(answer.if_contains("generatedAt")))
            .line("Brief source observed", date(answer.if_contains("sourceObservedAt")))
            .text("AI narrative uses the source date shown here. Compare it with the evidence date above.");
        // The array fixes the display order, whatever the order of keys in the answer. All seven
        // headings are shown, including those of parts the answer lacks.
        static constexpr std::array<std::pair<const char*, const char*>, 7> kParts{{
            {"executiveBrief", "Executive brief"},
            {"offplanComparison", "Off-plan comparison"},
            {"readyComparison", "Ready comparison"},
            {"brandAndAmenities", "Brand and amenities"},
            {"conditionalScenarios", "Conditional scenarios"},
            {"advantages", "Advantages"},
            {"risks", "Risks"},
        }};
        for (const auto& [key, heading] : kParts) {
            items.heading(heading);
            const boost::json::value* value = brief.if_contains(key);
            // List elements without a usable statement are skipped, so an empty list leaves its
            // heading alone. A part that is not a list shows the placeholder when it has no
            // statement.
            if (value != nullptr && value->is_array()) {
                for (const boost::json::value& element : value->get_array()) {
                    if (const auto said = statement(element)) {
                        items.paragraphText(*said);
                    }
                }
            } else {
                const auto said = value != nullptr ? statement(*value) : std::nullopt;
                items.plain(said.value_or(notAvailable()));
            }
        }
        items.endCard();
    }
    return items.take();
}

// Rethrows the stored error to select the text by type. Only API statuses 404 and 400 have their
// own wording; other statuses, other exceptions and a null pointer all reach the general text at
// the end.
QString failureText(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const MapsV3ApiException& failure) {
        if (failure.statusCode() == 404) {
            return tr("Investment evidence was not found for this project.");
        }
        if (failure.statusCode() == 400) {
            return tr("The investment request was not valid.");
        }
    } catch (...) {
    }
    return tr("Investment information is temporarily unavailable. Please retry.");
}

}  // namespace maps_v3_investment

// ---- The tab's loads ------------------------------------------------------------------------------

MapsV3InvestmentTabState::MapsV3InvestmentTabState(QString projectId, MapsV3Api* api, QObject* parent)
    : QObject(parent), m_projectId(std::move(projectId)), m_api(api), m_cancel(MapsV3CancelToken::create()) {}

// Cancels requests still running when the object is destroyed without an explicit `dispose`; a
// second call does nothing.
MapsV3InvestmentTabState::~MapsV3InvestmentTabState() {
    dispose();
}

void MapsV3InvestmentTabState::start() {
    loadEvidence();
    loadBrief();
}

// The old token is cancelled before it is replaced, and the new requests get a fresh one that this
// cancellation does not touch. Project, client and group must be set before `start`, because the
// loads read the members.
void MapsV3InvestmentTabState::setInputs(const QString& projectId, MapsV3Api* api) {
    if (m_disposed || (projectId == m_projectId && api == m_api)) {
        return;
    }
    m_cancel->cancel(QStringLiteral("Project changed."));
    m_cancel = MapsV3CancelToken::create();
    m_projectId = projectId;
    m_api = api;
    m_selectedGroup = 0;
    start();
}

// The group goes back to the first because the new answer may list other groups. A request still
// running is not cancelled here; its result is dropped by the generation check in `run`.
void MapsV3InvestmentTabState::retryEvidence() {
    m_selectedGroup = 0;
    loadEvidence();
}

void MapsV3InvestmentTabState::retryBrief() {
    loadBrief();
}

void MapsV3InvestmentTabState::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before cancelling, so that a request resumed by the cancellation already finds the tab
    // closed and reports nothing.
    m_disposed = true;
    m_cancel->cancel(QStringLiteral("closed"));
}

void MapsV3InvestmentTabState::loadEvidence() {
    if (m_disposed || m_api == nullptr) {
        return;
    }
    // Clears the previous answer and error and marks the load as running. This must precede `run`:
    // a request that finishes at once stores its result there, and a later reset would overwrite
    // it.
    m_evidence = MapsV3InvestmentLoad{true, std::nullopt, nullptr};
    ++m_requestsStarted;
    // The task is not kept: the coroutine starts at once and continues by itself. The raised
    // generation makes this the current evidence request, so any earlier one still under way is
    // ignored.
    run(this, m_api->investmentEvidence(m_projectId, m_cancel), true, ++m_evidenceGeneration);
    Q_EMIT changed();
}

void MapsV3InvestmentTabState::loadBrief() {
    if (m_disposed || m_api == nullptr) {
        return;
    }
    m_brief = MapsV3InvestmentLoad{true, std::nullopt, nullptr};
    ++m_requestsStarted;
    // Uses its own counter, so retrying the brief does not invalidate an evidence request in
    // progress, and the reverse.
    run(this, m_api->investmentAnalysis(m_projectId, m_cancel), false, ++m_briefGeneration);
    Q_EMIT changed();
}

// Static, with a `QPointer`, because the tab may be destroyed while the request is suspended.
// After the wait, the tab is touched only once the pointer has been checked.
QCoro::Task<void> MapsV3InvestmentTabState::run(QPointer<MapsV3InvestmentTabState> self,
                                                QCoro::Task<boost::json::object> request, bool evidence,
                                                quint64 generation) {
    MapsV3InvestmentLoad result;
    try {
        result.answer = co_await std::move(request);
    } catch (const MapsV3HttpCancelled&) {
        co_return;  // the tab closed or started new requests
    } catch (...) {
        // A failure is kept as a result, not thrown on, so the tab can show it through
        // `failureText`. `running` is false by default in `result`, which ends the loading state.
        result.error = std::current_exception();
    }
    if (!self || self->m_disposed) {
        co_return;
    }
    // Example: a retry during request 1 raises the counter to 2. When request 1 ends, 1 differs
    // from 2 and its result is discarded, whichever of the two finishes first.
    if (evidence ? generation != self->m_evidenceGeneration : generation != self->m_briefGeneration) {
        co_return;
    }
    (evidence ? self->m_evidence : self->m_brief) = std::move(result);
    Q_EMIT self->changed();
}

// The order of tests matters. Content wins over status, so a "refreshing" answer that already has
// an analysis is shown as analysis. A load that was never started has no answer and counts as
// failed.
MapsV3InvestmentTabState::BriefView MapsV3InvestmentTabState::briefView() const {
    if (m_brief.running) {
        return BriefView::loading;
    }
    if (m_brief.error || !m_brief.answer) {
        return BriefView::failed;
    }
    if (maps_v3_api::mapsV3HasInvestmentAnalysisContent(*m_brief.answer)) {
        return BriefView::analysis;
    }
    const boost::json::value* status = m_brief.answer->if_contains("status");
    if (status != nullptr && status->is_string() && status->get_string() == "pending") {
        return BriefView::pending;
    }
    if (status != nullptr && status->is_string() && status->get_string() == "refreshing") {
        return BriefView::refreshing;
    }
    // Any other status, or none, also leads to the analysis view, for which `analysis` may return
    // an empty list.
    return BriefView::analysis;
}

int MapsV3InvestmentTabState::selectedGroup() const {
    if (!m_evidence.answer) {
        return 0;
    }
    // With three groups, a stored index of 5 is read as 2; the stored value is left unchanged.
    // Each call copies the groups to count them, so a caller needing the index repeatedly should
    // keep it.
    const int count = static_cast<int>(maps_v3_investment::groups(*m_evidence.answer).size());
    return count == 0 ? 0 : std::clamp(m_selectedGroup, 0, count - 1);
}

// Only negative indexes are corrected here; the upper limit is applied on reading, when the number
// of groups is known. The signal is sent even if the index stays the same.
void MapsV3InvestmentTabState::selectGroup(int index) {
    m_selectedGroup = std::max(0, index);
    Q_EMIT changed();
}
