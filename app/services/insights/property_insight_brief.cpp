// The property brief's fields, checks and result.
#include "services/insights/property_insight_brief.h"

#include "locale/insight_copy.h"
#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <cmath>

using property_insight_models::insightBudgetNumber;
using property_insight_models::insightCopy;

namespace {

// A missing key or a value that is not an array gives an empty field. The comma used here is one
// that values() splits at, so the list can be read back from the edited text.
QString joined(const boost::json::object& stored, std::string_view key) {
    QStringList texts;
    if (const auto* list = stored.if_contains(key); list && list->is_array()) {
        for (const auto& entry : list->as_array()) {
            texts.append(json_read::textForm(entry));
        }
    }
    return texts.join(QStringLiteral(", "));
}

// The fallback replaces only a missing or null value; numbers and other kinds are turned into
// text, so a stored numeric budget can fill a text field.
QString storedText(const boost::json::object& stored, std::string_view key, const QString& fallback) {
    const auto* value = stored.if_contains(key);
    if (!value || value->is_null()) {
        return fallback;
    }
    return json_read::textForm(*value);
}

// Both limits are inclusive and an empty list passes, which leaves areas and types optional.
// Length is counted in UTF-16 units, as QString does.
bool withinLimits(const QStringList& values, int longest) {
    if (values.size() > InsightBrief::kMaxValues) {
        return false;
    }
    for (const QString& value : values) {
        if (value.size() > longest) {
            return false;
        }
    }
    return true;
}

std::optional<double> budgetOf(const QString& text) {
    const std::optional<double> number = insightBudgetNumber(text);
    // The finite test is needed because NaN compares false with both bounds and would slip
    // through. The bounds themselves are accepted: 1 passes, 0.5 does not.
    if (!number || !std::isfinite(*number) || *number < InsightBrief::kLowestBudget ||
        *number > InsightBrief::kHighestBudget) {
        return std::nullopt;
    }
    return number;
}

boost::json::array jsonList(const QStringList& values) {
    boost::json::array list;
    for (const QString& value : values) {
        list.emplace_back(value.toStdString());
    }
    return list;
}

}  // namespace

InsightBrief InsightBrief::fromFeed(const std::optional<PropertyInsightFeed>& feed) {
    InsightBrief brief;
    if (!feed) {
        return brief;
    }
    const boost::json::object& stored = feed->preferences;
    brief.areas = joined(stored, "preferred_areas");
    brief.types = joined(stored, "property_types");
    brief.budget = storedText(stored, "max_budget_aed", QString());
    // The fallback is the default the brief was constructed with, so a feed without a goal keeps
    // "balanced"; the risk below works the same way.
    brief.goal = storedText(stored, "goal", brief.goal);
    brief.risk = storedText(stored, "risk_tolerance", brief.risk);
    brief.notifications = feed->notificationsEnabled;
    brief.push = feed->pushEnabled;
    return brief;
}

QStringList InsightBrief::values(const QString& text) {
    QStringList values;
    QString normalised = text;
    // Both commas become one separator first, so a text may mix them: "Marina, JBR،Marina,," gives
    // "Marina" and "JBR". Repeats are compared with case, so "marina" would be a third value.
    normalised.replace(QChar(u'\u060C'), QLatin1Char(','));
    for (const QString& piece : normalised.split(QLatin1Char(','))) {
        const QString value = piece.trimmed();
        if (!value.isEmpty() && !values.contains(value)) {
            values.append(value);
        }
    }
    return values;
}

void InsightBrief::setNotifications(bool on) {
    notifications = on;
    // Turning notifications on again does not bring push back; it has to be chosen anew.
    if (!on) {
        push = false;
    }
}

// Every field is checked, so several messages can appear together. The limits apply to the parsed
// values, so blanks and repeats do not count towards the ten.
InsightBriefErrors InsightBrief::validate(const QLocale& locale) const {
    InsightBriefErrors errors;
    if (!withinLimits(values(areas), kLongestArea)) {
        errors.areas = insightCopy(locale, u"Use up to ten short area names.", u"استخدم حتى عشرة أسماء مناطق قصيرة.");
    }
    if (!withinLimits(values(types), kLongestType)) {
        errors.types = insightCopy(locale, u"Use up to ten short type names.", u"استخدم حتى عشرة أسماء أنواع قصيرة.");
    }
    // A blank budget is valid and is sent as null by result(); only text that was entered must be
    // a number within the range.
    if (!budget.trimmed().isEmpty() && !budgetOf(budget)) {
        errors.budget = insightCopy(locale, u"Enter a valid AED budget.", u"أدخل ميزانية صالحة بالدرهم.");
    }
    return errors;
}

boost::json::object InsightBrief::result() const {
    // budgetOf also gives none for unusable text, which would then be sent as null just like a
    // blank budget. That is why validate() has to pass first.
    const std::optional<double> number = budget.trimmed().isEmpty() ? std::nullopt : budgetOf(budget);
    boost::json::object preferences{{"preferred_areas", jsonList(values(areas))},
                                    {"property_types", jsonList(values(types))},
                                    {"max_budget_aed", number ? boost::json::value(*number) : boost::json::value(nullptr)},
                                    {"goal", goal.toStdString()},
                                    {"risk_tolerance", risk.toStdString()}};
    return {{"preferences", std::move(preferences)}, {"notifications_enabled", notifications}, {"push_enabled", push}};
}
