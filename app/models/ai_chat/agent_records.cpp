/*
 * Checks and normalises agent display names and reads the workspace summary from a JSON answer.
 * The two records treat bad input in opposite ways: a profile with an unusable name throws, while
 * a summary replaces what it cannot read with 0. Validation runs on the normalised name, and the
 * profile stores that same form, so what was checked is what is kept.
 */
#include "models/ai_chat/agent_records.h"

#include "models/ai_chat/chat_errors.h"
#include "models/model_json.h"
#include "utils/json_read.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <QStringView>

namespace {

// Covers separators such as the no-break space U+00A0 as well. Tabs and line breaks are control
// characters, not separators, so they give false.
bool isSpaceSeparator(char32_t code) {
    return code == U' ' || QChar::category(code) == QChar::Separator_Space;
}

// Sets `letter` to true on a letter and never resets it, so one flag can collect over a whole
// name; the caller must start it at false.
bool allowedNameCharacter(char32_t code, bool& letter) {
    switch (QChar::category(code)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
            letter = true;
            return true;
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
            return true;
        default:
            break;
    }
    return code == U' ' || code == U'.' || code == U'\'' || code == U'\u2019' || code == U'-';
}

// Lets callers chain lookups without null checks. The result refers into `value` or to a shared
// empty object, so it must not outlive the JSON it came from.
const boost::json::object& objectOrEmpty(const boost::json::value* value) {
    static const boost::json::object kEmpty;
    return value != nullptr && value->is_object() ? value->get_object() : kEmpty;
}

std::int64_t figure(const boost::json::object& group, std::string_view key) {
    const boost::json::value* value = group.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    bool ok = false;
    // The whole text must be an integer in range: the text "12" gives 12, while "12.5" fails the
    // conversion and gives 0.
    const qlonglong parsed = json_read::textForm(*value).toLongLong(&ok);
    return ok ? parsed : 0;
}

}  // namespace

QString normalizeAgentName(const QString& name) {
    QString out;
    out.reserve(name.size());
    bool inSpace = false;
    for (const char32_t code : QStringView(name).toUcs4()) {
        if (isSpaceSeparator(code)) {
            inSpace = true;
            continue;
        }
        // A run of separators is only remembered, and written as one space when another character
        // follows. For "  Ana   Lee " the leading run is skipped because `out` is empty, the
        // middle run becomes one space, and the last is never written: "Ana Lee".
        if (inSpace && !out.isEmpty()) {
            out.append(QLatin1Char(' '));
        }
        inSpace = false;
        out.append(QString::fromUcs4(&code, 1));
    }
    // Trimming the other white space at the ends (tabs, line breaks) as well.
    return out.trimmed();
}

bool validAgentName(const QString& name) {
    // Counts code points, not UTF-16 units, so a letter outside the basic plane counts once. A tab
    // inside the name survives normalising and is refused below.
    const QList<uint> codes = normalizeAgentName(name).toUcs4();
    if (codes.size() < 2 || codes.size() > 40) {
        return false;
    }
    bool letter = false;
    for (const uint code : codes) {
        if (!allowedNameCharacter(static_cast<char32_t>(code), letter)) {
            return false;
        }
    }
    // Digits, marks and punctuation alone are not enough: "12" has a valid length but no letter,
    // so it is refused.
    return letter;
}

ZeltoAgentProfile ZeltoAgentProfile::fromJson(const boost::json::object& json) {
    const boost::json::value* name = json.if_contains("display_name");
    if (name == nullptr || !name->is_string()) {
        throw ZeltoChatFormatError(QStringLiteral("Invalid Agent profile"));
    }
    const QString text = json_read::textForm(*name);
    if (!validAgentName(text)) {
        throw ZeltoChatFormatError(QStringLiteral("Invalid Agent profile"));
    }
    return {normalizeAgentName(text)};
}

boost::json::object ZeltoAgentProfile::toJson() const {
    return {{"display_name", model_json::toJsonText(displayName)}};
}

ZeltoAgentWorkspaceSummary ZeltoAgentWorkspaceSummary::fromJson(const boost::json::value& answer) {
    const boost::json::object& whole = objectOrEmpty(&answer);
    const boost::json::value* data = whole.if_contains("data");
    // A missing or null "data" falls back to the answer itself. Any other "data" that is not an
    // object counts as empty, so all figures become 0 even if the outer object holds some.
    const boost::json::object& summary =
        data != nullptr && !data->is_null() ? objectOrEmpty(data) : whole;
    ZeltoAgentWorkspaceSummary out;
    out.healthScore = figure(objectOrEmpty(summary.if_contains("health")), "score");
    out.overdueFollowUps = figure(objectOrEmpty(summary.if_contains("leads")), "overdue_followups");
    out.pipelineCount = figure(objectOrEmpty(summary.if_contains("deals")), "crm_pipeline_count");
    const boost::json::object& tickets = objectOrEmpty(summary.if_contains("tickets"));
    out.openTickets = figure(tickets, "open");
    out.urgentTickets = figure(tickets, "urgent");
    out.periodSessions = figure(objectOrEmpty(summary.if_contains("engagement")), "period_sessions");
    return out;
}
