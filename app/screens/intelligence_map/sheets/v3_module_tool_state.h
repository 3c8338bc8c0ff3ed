// The state of one analysis tool of the tools sheet: which records are selected in the workspace, the
// tool's typed inputs and choices with their checks, the one request it sends to the module API and the
// answer or the message of the last failure. A change of the selection or of access cancels the running
// request and clears the answer. Plain object, tested without a window.
#pragma once

#include "screens/intelligence_map/sheets/v3_detail_states.h"
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include <QHash>
#include <QObject>

namespace v3_tools {

// A numeric input of a tool: its request key, labels and rules.
struct Input {
    const char* key;
    const char16_t* en;
    const char16_t* ar;
    bool integer = false;
    bool optional = false;
};

[[nodiscard]] QString title(const QLocale& locale, V3Tool tool);
[[nodiscard]] QString hubLine(const QLocale& locale, V3Tool tool);
// twin, present, deal, opportunities, cash, sourceCompare, markets, filters, capabilities.
[[nodiscard]] const std::vector<V3Tool>& hubOrder();
[[nodiscard]] QString name(V3Tool tool);
[[nodiscard]] std::optional<V3Tool> fromName(const QString& name);
[[nodiscard]] bool readOnly(V3Tool tool);
[[nodiscard]] const std::vector<Input>& inputs(V3Tool tool);
// "Enter a valid nonnegative number" | its Arabic, or empty when the text passes.
[[nodiscard]] QString check(const QLocale& locale, const Input& input, const QString& text);

}  // namespace v3_tools

class V3ModuleToolState final : public QObject {
    Q_OBJECT
public:
    V3ModuleToolState(V3Tool tool, IntelligenceV3Controller* controller, std::shared_ptr<IntelligenceV3SheetSource> source,
                      std::function<bool()> canRead, QObject* parent = nullptr);
    ~V3ModuleToolState() override;

    // Listens to the controller; a read-only tool runs, deal and opportunities load their layouts, and
    // after the first frame the source comparison (two or more selected) and present (one or more) run.
    void start();
    void dispose();
    QCoro::Task<void> run();
    QCoro::Task<void> loadLayouts();

    [[nodiscard]] V3Tool tool() const { return m_tool; }
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] IntelligenceV3Entities selected() const;
    [[nodiscard]] IntelligenceV3EntityPtr benchmark() const;
    [[nodiscard]] QString currentStamp() const;
    [[nodiscard]] const QString& stamp() const { return m_stamp; }
    // The first selected record is of a type the tool does not use.
    [[nodiscard]] bool wrongType() const;

    void setText(const QString& key, const QString& text);
    [[nodiscard]] QString text(const QString& key) const { return m_texts.value(key); }
    [[nodiscard]] std::optional<double> number(const QString& key) const;
    // The input checks, as the run button runs them: key → message, for the inputs that fail.
    [[nodiscard]] QHash<QString, QString> inputErrors() const;
    [[nodiscard]] const QHash<QString, QString>& shownErrors() const { return m_shownErrors; }

    void chooseBenchmark(const QString& key);
    void chooseLayout(const QString& key);
    void setMetric(const QString& metric);
    void setGoal(const QString& goal);
    void setPropertyType(const QString& type);
    void setConfirmed(bool confirmed);
    void clearSelectionAndBrowse(const std::function<void()>& browse);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool layoutsLoading() const { return m_layoutsLoading; }
    [[nodiscard]] bool confirmed() const { return m_confirmed; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<boost::json::object>& result() const { return m_result; }
    [[nodiscard]] const std::optional<IntelligenceV3Publication>& publication() const { return m_publication; }
    // The record id the publication was read for.
    [[nodiscard]] const QString& publicationId() const { return m_publicationId; }
    [[nodiscard]] const std::optional<QString>& layoutKey() const { return m_layoutKey; }
    [[nodiscard]] const std::optional<QString>& benchmarkKey() const { return m_benchmarkKey; }
    [[nodiscard]] const QString& metric() const { return m_metric; }
    [[nodiscard]] const QString& goal() const { return m_goal; }
    [[nodiscard]] const QString& propertyType() const { return m_propertyType; }
    // The answer is a presentation (the slide pager replaces the form).
    [[nodiscard]] bool presenting() const;

Q_SIGNALS:
    void changed();
    // The answer arrived: the view brings its title into sight.
    void answered();
    // The inputs passed their checks on a run: the keyboard focus leaves them.
    void inputsAccepted();

private:
    void controllerChanged();
    void clearResult();
    void fail(const char* message);
    V3Tool m_tool;
    QPointer<IntelligenceV3Controller> m_controller;
    std::shared_ptr<IntelligenceV3SheetSource> m_source;
    std::function<bool()> m_canRead;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    TimerHandle m_firstFrame;
    QHash<QString, QString> m_texts;
    QHash<QString, QString> m_shownErrors;
    std::optional<boost::json::object> m_result;
    std::optional<IntelligenceV3Publication> m_publication;
    QString m_publicationId;
    std::optional<QString> m_error;
    std::optional<QString> m_layoutKey;
    std::optional<QString> m_benchmarkKey;
    QString m_metric = QStringLiteral("grossYieldPct");
    QString m_goal = QStringLiteral("lowest_price");
    QString m_propertyType = QStringLiteral("apartment");
    QString m_stamp;
    bool m_loading = false;
    bool m_layoutsLoading = false;
    bool m_confirmed = false;
    bool m_disposed = false;
    bool m_refused = false;
};
