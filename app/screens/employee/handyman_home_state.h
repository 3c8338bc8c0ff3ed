// State of the employee home tab: the dashboard answer shown (the last of the run at once, then the
// fresh one), the failure panel, and the texts of the tiles, chart and lists.
#pragma once

#include "models/dashboard/dashboard_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class HandymanHomeState {
public:
    enum class View { placeholder, content, error };

    struct Collaborators {
        // rest_apis::handymanDashboard by default (it stores the last answer, the chart and the
        // session counters, and clears the busy flag).
        std::function<QCoro::Task<HandymanDashBoardResponse>(bool forceSync)> load;
        // The last answer of the run; rest_apis::cachedHandymanDashboardResponse by default.
        std::function<std::optional<HandymanDashBoardResponse>()> cached;
        std::function<void(bool)> setBusy;
        std::function<void()> changed;
    };

    explicit HandymanHomeState(Collaborators collaborators = {});
    ~HandymanHomeState();
    HandymanHomeState(const HandymanHomeState&) = delete;
    HandymanHomeState& operator=(const HandymanHomeState&) = delete;

    [[nodiscard]] View view() const;
    [[nodiscard]] const std::optional<HandymanDashBoardResponse>& answer() const { return m_answer; }
    [[nodiscard]] const QString& error() const { return m_error; }

    // The load of the tab; a load started later wins over one still running.
    QCoro::Task<void> load(bool forceSyncAppConfigurations = false);
    // "Reload" of the error panel: the busy flag, then a load.
    QCoro::Task<void> reload();
    // The refresh: the busy flag, then a load that forces the configuration sync.
    QCoro::Task<void> refresh();

    // "Hello, <name>" / "مرحبًا, <name>".
    [[nodiscard]] static QString greeting(const QString& name, bool arabic);
    // "Monthly Revenue in AED"; in Arabic "شهري" and "الإيرادات" in the places of "Monthly" and
    // "Revenue", " in " kept.
    [[nodiscard]] static QString chartLegend(const QString& currencySymbol, bool arabic);
    // An amount of the chart's axis in compact currency notation: the symbol, then the amount in
    // thousands (K), millions (M), billions (B) or trillions (T), one decimal below 10 of its unit and
    // none from there ("AED950", "AED1.2K", "AED12K", "AED3.5M").
    [[nodiscard]] static QString compactAmount(double amount, const QString& currencySymbol);
    // "View all" shows from four rows.
    [[nodiscard]] static bool showsViewAll(std::size_t rows) { return rows >= 4; }
    // The event payloads of the tiles and links.
    [[nodiscard]] static QVariant totalDealsEvent();
    [[nodiscard]] static QVariant completedDealsEvent();

private:
    void notify();

    Collaborators m_collaborators;
    std::optional<HandymanDashBoardResponse> m_answer;
    QString m_error;
    bool m_failed = false;
    std::uint64_t m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
