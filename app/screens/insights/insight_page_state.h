// One property insight's page without its widgets: bound to the account that opened it, it loads the
// insight by id (Retry loads again), locks itself for good once access ends or another account takes
// over (a late answer is then discarded), and words what the page shows: readable figures, their names
// and explanations, data dates and coverage, the failure messages and the hand-off to the agent.
#pragma once

#include "models/insights/property_insight_models.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class PropertyInsightRepository;

struct InsightPageEnvironment {
    std::function<bool()> allowed;
    std::function<QString()> identity;
    // The insight by id; throws PropertyInsightFailure or any other error.
    std::function<QCoro::Task<PropertyInsight>(QString id)> detail;
    // Ends the page's requests (its client closes with the page).
    std::function<void()> close;

    // PropertyInsightAccess, IntelligenceV2Access and a repository of the page's own.
    [[nodiscard]] static InsightPageEnvironment live();
};

namespace insight_page {

// The locale of the UI language, which every insight view words its texts in.
[[nodiscard]] QLocale uiLocale();
// A key's value (null when absent) and its text (a string as it is, a number in its text form).
[[nodiscard]] const boost::json::value& at(const boost::json::object& object, std::string_view key);
[[nodiscard]] QString textAt(const boost::json::object& object, std::string_view key);

// The figure's display value: "relative_gap" as a comparison with similar buildings, every other figure
// by insightValue with "AED/sqft" read out as "AED per sq ft" (and " AED" in Arabic as " درهم").
[[nodiscard]] QString readableValue(const QLocale& locale, const boost::json::object& metric);
// The figure's explanation ("cohort_median" adds its sample size).
[[nodiscard]] QString metricExplanation(const QLocale& locale, const boost::json::object& metric);
// One coverage line: "Buildings: 40 / 120 · All available records loaded".
[[nodiscard]] QString coverageText(const QLocale& locale, const QString& kind, const boost::json::value& entry);
// The data-details block: its subtitle and its lines (dates of the figures that are not derived, then
// coverage).
[[nodiscard]] QString dataDetailsSubtitle(const QLocale& locale, const PropertyInsight& insight);
[[nodiscard]] QStringList dataDetailsLines(const QLocale& locale, const PropertyInsight& insight);
// The message of a failed load (410, 404, any other status).
[[nodiscard]] QString errorMessage(const QLocale& locale, int status);
// Metric tiles stand two to a row from 620 of content width.
[[nodiscard]] int tileColumns(int width);
// The hand-off is offered while the insight has not expired.
[[nodiscard]] bool handOffEnabled(const PropertyInsight& insight);

}  // namespace insight_page

class PropertyInsightPageState final : public QObject {
    Q_OBJECT
public:
    PropertyInsightPageState(QString insightId, InsightPageEnvironment environment, QObject* parent = nullptr);
    ~PropertyInsightPageState() override;

    // Starts the access watch, then the first load.
    void start();
    // Loads the insight (also "Retry"); never throws.
    QCoro::Task<void> load();
    // Re-reads access: a page that is no longer authorised locks and drops its insight.
    void accessChanged();

    [[nodiscard]] bool authorized() const;
    [[nodiscard]] const QString& insightId() const { return m_insightId; }
    [[nodiscard]] const QString& owner() const { return m_owner; }
    [[nodiscard]] bool denied() const { return m_denied; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] std::optional<int> errorCode() const { return m_errorCode; }
    [[nodiscard]] const std::optional<PropertyInsight>& insight() const { return m_insight; }
    [[nodiscard]] int requests() const { return m_requests; }

Q_SIGNALS:
    void changed();

private:
    QString m_insightId;
    InsightPageEnvironment m_environment;
    QString m_owner;
    bool m_denied = false;
    bool m_loading = true;
    std::optional<int> m_errorCode;
    std::optional<PropertyInsight> m_insight;
    std::optional<QString> m_watched;
    int m_requests = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
