// The project page's investment tab without a widget: its two loads (the published evidence and the
// checked AI brief, started together on one cancel token, each retried alone, restarted for another
// project or client, cancelled on close) and everything it shows, as a flat list of items (headings,
// cards, lines, paragraphs, collapsible entries) with every text in the current language.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

class MapsV3Api;
class MapsV3CancelToken;

// One piece of the tab, drawn in order. `cardStart`/`cardEnd` and `collapsibleStart`/`collapsibleEnd`
// bracket what they hold; a collapsible entry has a title (`text`), an optional subtitle and a key that
// keeps its open state.
struct MapsV3InvestmentItem {
    enum class Kind { heading, title, smallTitle, line, text, paragraph, divider, cardStart, cardEnd, collapsibleStart,
                      collapsibleEnd };
    Kind kind;
    QString text;
    QString subtitle;
    QString key;

    friend bool operator==(const MapsV3InvestmentItem&, const MapsV3InvestmentItem&) = default;
};
using MapsV3InvestmentItems = std::vector<MapsV3InvestmentItem>;

namespace maps_v3_investment {

// Value formats; "Not available" for anything that is not of the kind.
[[nodiscard]] QString number(const boost::json::value* value);
[[nodiscard]] QString money(const boost::json::value* value);
[[nodiscard]] QString size(const boost::json::value* value);
[[nodiscard]] QString percentage(const boost::json::value* value);
// The UTC full date, "HH:mm" and " UTC"; a text without a zone is read as local time.
[[nodiscard]] QString date(const boost::json::value* value);
[[nodiscard]] QString text(const boost::json::value* value);
// "Studio · <type>" or "<n> Bedrooms · <type>".
[[nodiscard]] QString groupName(const boost::json::object& group);

// The evidence: the subject card and the "Project and amenities" entry, or the notice that there are
// no unit comparisons (the drop-down and the chosen group's comparison are drawn by the view).
[[nodiscard]] MapsV3InvestmentItems facts(const boost::json::object& evidence, const QString& projectId);
// The unit groups of "comparisons" (objects only), in answer order.
[[nodiscard]] std::vector<boost::json::object> groups(const boost::json::object& evidence);
// The four cards of one unit group.
[[nodiscard]] MapsV3InvestmentItems comparison(const boost::json::object& group);
// "Evidence identity and rules".
[[nodiscard]] MapsV3InvestmentItems rules(const boost::json::object& evidence, const QString& projectId);
// The analysis view of an answer.
[[nodiscard]] MapsV3InvestmentItems analysis(const boost::json::object& answer);

// The failure notice's text for an error of either load.
[[nodiscard]] QString failureText(const std::exception_ptr& error);

}  // namespace maps_v3_investment

// One load of the tab.
struct MapsV3InvestmentLoad {
    bool running = false;
    std::optional<boost::json::object> answer;
    std::exception_ptr error;
};

class MapsV3InvestmentTabState final : public QObject {
    Q_OBJECT
public:
    // What the analysis part shows.
    enum class BriefView { loading, failed, analysis, pending, refreshing };

    MapsV3InvestmentTabState(QString projectId, MapsV3Api* api, QObject* parent = nullptr);
    ~MapsV3InvestmentTabState() override;

    // Starts both loads (evidence, then analysis) on the tab's token.
    void start();
    // Another project or client: cancels the old token, resets the group and loads again; else nothing.
    void setInputs(const QString& projectId, MapsV3Api* api);
    void retryEvidence();
    void retryBrief();
    // Cancels the token; nothing is reported afterwards.
    void dispose();

    [[nodiscard]] const QString& projectId() const { return m_projectId; }
    [[nodiscard]] const MapsV3InvestmentLoad& evidence() const { return m_evidence; }
    [[nodiscard]] const MapsV3InvestmentLoad& brief() const { return m_brief; }
    [[nodiscard]] BriefView briefView() const;
    // The chosen group, clamped to the groups that exist (0 without any).
    [[nodiscard]] int selectedGroup() const;
    void selectGroup(int index);
    // Requests started so far (both loads and retries).
    [[nodiscard]] int requestsStarted() const { return m_requestsStarted; }

Q_SIGNALS:
    void changed();

private:
    void loadEvidence();
    void loadBrief();
    static QCoro::Task<void> run(QPointer<MapsV3InvestmentTabState> self, QCoro::Task<boost::json::object> request,
                                 bool evidence, quint64 generation);

    QString m_projectId;
    MapsV3Api* m_api;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    MapsV3InvestmentLoad m_evidence;
    MapsV3InvestmentLoad m_brief;
    quint64 m_evidenceGeneration = 0;
    quint64 m_briefGeneration = 0;
    int m_selectedGroup = 0;
    int m_requestsStarted = 0;
    bool m_disposed = false;
};
