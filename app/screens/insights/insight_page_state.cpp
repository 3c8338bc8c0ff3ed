// The insight page's load, lock and texts.
#include "screens/insights/insight_page_state.h"

#include "locale/app_language.h"
#include "locale/insight_copy.h"
#include "services/insights/property_insight_access.h"
#include "services/insights/property_insight_repository.h"
#include "services/intelligence/intelligence_access.h"
#include "store/reactive.h"
#include "utils/clock.h"

#include <boost/json/value.hpp>

#include <cmath>

using property_insight_models::insightCopy;
using property_insight_models::insightMap;
using insight_page::at;
using insight_page::textAt;


// Loads one property insight for one account and words its JSON in English or Arabic. The state
// object records the account at construction; start() sets an access watch and then runs load(),
// which checks access both before the request and after it. Denial is a one-way latch: once
// m_denied is set, authorized() stays false and the insight is dropped. The text helpers hold no
// state and read loosely typed JSON through at() and textAt(), so a missing key gives null or
// empty text instead of an exception. The live environment's two repository closures share one
// repository, which lives as long as either of them.
InsightPageEnvironment InsightPageEnvironment::live() {
    auto repository = std::make_shared<PropertyInsightRepository>();
    InsightPageEnvironment environment;
    environment.allowed = [] { return PropertyInsightAccess::instance().allowed(); };
    environment.identity = [] { return IntelligenceV2Access::identity(); };
    environment.detail = [repository](QString id) { return repository->detail(std::move(id)); };
    environment.close = [repository] { repository->close(); };
    return environment;
}

namespace insight_page {

QLocale uiLocale() {
    return QLocale(app_language::currentCode());
}

// A missing key, a null, a boolean, an array and an object all give empty text, so callers cannot
// tell absent from unusable.
QString textAt(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (const auto* text = value->if_string()) {
        return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
    }
    if (value->is_int64()) {
        return QString::number(value->get_int64());
    }
    if (value->is_uint64()) {
        return QString::number(value->get_uint64());
    }
    // The default format keeps six significant digits: 1250.5 gives "1250.5", but a double of
    // 1234567 gives "1.23457e+06".
    if (value->is_double()) {
        return QString::number(value->get_double());
    }
    return {};
}

// The shared null is static, so the reference returned for a missing key stays valid. A reference
// to a found value lives only as long as `object` does and is not modified.
const boost::json::value& at(const boost::json::object& object, std::string_view key) {
    static const boost::json::value none;
    const auto* value = object.if_contains(key);
    return value != nullptr ? *value : none;
}

QString readableValue(const QLocale& locale, const boost::json::object& metric) {
    const std::optional<double> number = property_insight_models::insightNumber(metric);
    // A gap without a usable number skips this branch and is worded like any other figure.
    if (textAt(metric, "field") == u"relative_gap" && number) {
        if (*number == 0) {
            return insightCopy(locale, u"Same as similar buildings", u"مماثل للمباني المشابهة");
        }
        // The copy keeps the metric's other keys for insightValue() and changes only the sign,
        // since the direction is told in words: -8 is formatted as 8 and followed by "below
        // similar buildings".
        boost::json::object magnitude = metric;
        magnitude["value"] = std::abs(*number);
        const QString formatted = property_insight_models::insightValue(locale, magnitude);
        if (locale.language() == QLocale::Arabic) {
            return formatted + u' ' + (*number < 0 ? QStringLiteral("أقل من") : QStringLiteral("أعلى من")) +
                   QStringLiteral(" المباني المشابهة");
        }
        return formatted + u' ' + (*number < 0 ? QStringLiteral("below") : QStringLiteral("above")) +
               QStringLiteral(" similar buildings");
    }
    QString text = property_insight_models::insightValue(locale, metric);
    // The longer unit must go first. In Arabic, replacing " AED" first would turn "1,200 AED/sqft"
    // into text that no longer holds "AED/sqft", and "/sqft" would stay behind. In English the
    // second replacement changes nothing.
    text.replace(QStringLiteral("AED/sqft"), insightCopy(locale, u"AED per sq ft", u"درهم للقدم المربع"));
    text.replace(QStringLiteral(" AED"), insightCopy(locale, u" AED", u" درهم"));
    return text;
}

QString metricExplanation(const QLocale& locale, const boost::json::object& metric) {
    const QString field = textAt(metric, "field");
    QString text = property_insight_models::insightMetricExplanation(locale, field);
    const QString sample = textAt(metric, "sample_size");
    // The sample size may be a number or a string, as textAt() reads both: 12 adds " Based on 12
    // buildings." Without one the explanation stands alone.
    if (field == u"cohort_median" && !sample.isEmpty()) {
        text += locale.language() == QLocale::Arabic ? QStringLiteral(" استنادًا إلى ") + sample + QStringLiteral(" مبانٍ.")
                                                     : QStringLiteral(" Based on ") + sample + QStringLiteral(" buildings.");
    }
    return text;
}

// An unknown kind still gets a line, under "Other records". For example, kind "area" with loaded
// 5, no total and complete false gives "Areas: 5 · Some records may be missing".
QString coverageText(const QLocale& locale, const QString& kind, const boost::json::value& entry) {
    const boost::json::object coverage = insightMap(entry);
    QString label;
    if (kind == u"building") {
        label = insightCopy(locale, u"Buildings", u"المباني");
    } else if (kind == u"area") {
        label = insightCopy(locale, u"Areas", u"المناطق");
    } else if (kind == u"transaction") {
        label = insightCopy(locale, u"Transactions", u"المعاملات");
    } else {
        label = insightCopy(locale, u"Other records", u"سجلات أخرى");
    }
    QString count = textAt(coverage, "loaded");
    if (count.isEmpty()) {
        count = QStringLiteral("0");
    }
    const QString total = textAt(coverage, "total");
    if (coverage.contains("total") && !at(coverage, "total").is_null()) {
        count += QStringLiteral(" / ") + total;
    }
    const auto* complete = coverage.if_contains("complete");
    // Only a literal true counts as complete; a missing key, 1 or "true" reads as possibly
    // incomplete.
    const bool whole = complete != nullptr && complete->is_bool() && complete->get_bool();
    const QString completeness = whole ? insightCopy(locale, u"All available records loaded", u"تم تحميل جميع السجلات المتاحة")
                                       : insightCopy(locale, u"Some records may be missing", u"قد تكون بعض السجلات غير متوفرة");
    return label + QStringLiteral(": ") + count + QStringLiteral(" · ") + completeness;
}

QString dataDetailsSubtitle(const QLocale& locale, const PropertyInsight& insight) {
    bool partial = false;
    for (const auto& entry : insightMap(at(insight.raw(), "coverage"))) {
        const boost::json::object coverage = insightMap(entry.value());
        const auto* complete = coverage.if_contains("complete");
        // One entry without a literal true is enough to make the whole subtitle the cautious one.
        // With no entries the loop does not run and the neutral subtitle is used;
        // dataDetailsLines() then reports the absent coverage.
        partial = partial || complete == nullptr || !complete->is_bool() || !complete->get_bool();
    }
    return partial ? insightCopy(locale, u"Some data may be missing. View dates and coverage.",
                                 u"قد تكون بعض البيانات غير متوفرة. اعرض التواريخ والتغطية.")
                   : insightCopy(locale, u"View dates and data coverage.", u"اعرض التواريخ وتغطية البيانات.");
}

QStringList dataDetailsLines(const QLocale& locale, const PropertyInsight& insight) {
    QStringList lines;
    for (const boost::json::object& metric : insight.evidence()) {
        const auto* derived = metric.if_contains("derived");
        if (derived != nullptr && derived->is_bool() && derived->get_bool()) {
            continue;
        }
        const boost::json::object source = insightMap(at(metric, "source"));
        lines << property_insight_models::insightMetricName(locale, textAt(metric, "field")) + QStringLiteral(" · ") +
                     property_insight_models::insightDate(locale, at(source, "updated_at"));
    }
    const boost::json::object coverage = insightMap(at(insight.raw(), "coverage"));
    if (coverage.empty()) {
        lines << insightCopy(locale, u"Data coverage was not provided.", u"لم تُقدم معلومات عن تغطية البيانات.");
    }
    for (const auto& entry : coverage) {
        const std::string_view key = entry.key();
        lines << coverageText(locale, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), entry.value());
    }
    return lines;
}

// Statuses without their own text share the last message, including the 503 that load() sets for
// errors of other types.
QString errorMessage(const QLocale& locale, int status) {
    if (status == 410) {
        return insightCopy(locale, u"This insight has expired. Refresh your Home insights.",
                           u"انتهت صلاحية هذه الرؤية. حدّث رؤى الصفحة الرئيسية.");
    }
    if (status == 404) {
        return insightCopy(locale, u"This insight is no longer available.", u"لم تعد هذه الرؤية متاحة.");
    }
    return insightCopy(locale, u"The insight could not be loaded.", u"تعذر تحميل الرؤية.");
}

int tileColumns(int width) {
    return width >= 620 ? 2 : 1;
}

bool handOffEnabled(const PropertyInsight& insight) {
    return !insight.expired();
}

}  // namespace insight_page

// The owner is read from m_environment, not from the parameter, which has been moved from by then.
// This relies on m_environment being declared before m_owner in the class.
PropertyInsightPageState::PropertyInsightPageState(QString insightId, InsightPageEnvironment environment, QObject* parent)
    : QObject(parent),
      m_insightId(std::move(insightId)),
      m_environment(std::move(environment)),
      m_owner(m_environment.identity ? m_environment.identity() : QString()) {}

PropertyInsightPageState::~PropertyInsightPageState() {
    *m_alive = false;
    if (m_environment.close) {
        m_environment.close();
    }
}

// A missing function counts as no access. The identity must equal the one recorded at
// construction, so a page opened by "A" is refused once identity() returns "B", even if "B" is
// allowed too.
bool PropertyInsightPageState::authorized() const {
    return !m_denied && m_environment.allowed && m_environment.allowed() && m_environment.identity &&
           m_environment.identity() == m_owner;
}

void PropertyInsightPageState::start() {
    reactive::observe(this, [this] {
        // Both functions are called without a null check, so start() needs them set. Joining them
        // makes one comparable text: losing access turns "1:A" into "0:A", and an account switch
        // turns it into "1:B".
        const QString text = QString::number(m_environment.allowed() ? 1 : 0) + u':' + m_environment.identity();
        reactive::untracked([this, &text] {
            if (m_watched != text) {
                // The first run only records the text, as load() does its own access check; later
                // changes go to accessChanged().
                const bool first = !m_watched.has_value();
                m_watched = text;
                if (!first) {
                    accessChanged();
                }
            }
        });
    });
    // A QCoro task starts at once and keeps running after its Task object is gone, so dropping the
    // local does not cancel the load.
    QCoro::Task<void> loading = load();
    (void)loading;
}

void PropertyInsightPageState::accessChanged() {
    // Listeners are told once, after the insight is gone. A load still waiting clears m_loading
    // itself when it returns.
    if (!authorized() && !m_denied) {
        m_denied = true;
        m_insight.reset();
        Q_EMIT changed();
    }
}

QCoro::Task<void> PropertyInsightPageState::load() {
    if (!authorized()) {
        m_denied = true;
        m_loading = false;
        m_insight.reset();
        Q_EMIT changed();
        co_return;
    }
    // An insight from an earlier load is kept during a retry and after a failed one; only a new
    // answer or lost access replaces or removes it.
    m_loading = true;
    m_errorCode.reset();
    Q_EMIT changed();
    // The weak pointer lives in the coroutine's own frame, so it can be tested after the wait
    // without touching the page, which may have been destroyed.
    const std::weak_ptr<bool> alive = m_alive;
    std::optional<PropertyInsight> answer;
    std::optional<int> failure;
    ++m_requests;
    try {
        // The call sits inside the try so that an exception thrown before the first suspension is
        // caught as well.
        auto request = m_environment.detail(m_insightId);
        answer = co_await std::move(request);
    } catch (const PropertyInsightFailure& error) {
        failure = error.status();
    } catch (...) {
        failure = 503;
    }
    // This must come before any member is read. The result is held in locals until here for the
    // same reason.
    if (alive.expired()) {
        co_return;
    }
    // Access may have changed during the wait, so it is checked before the failure and the answer;
    // a late result for the former account is never stored.
    if (!authorized()) {
        m_denied = true;
        m_insight.reset();
    } else if (failure) {
        m_errorCode = failure;
    } else {
        m_insight = std::move(answer);
    }
    m_loading = false;
    Q_EMIT changed();
}
