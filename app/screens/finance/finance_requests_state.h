// The finance requests list and one request's details, as plain state: the status filter with its
// labels, pages of 25 landing in a paged list (a filter change or reload starts a new generation, so a
// late page of an earlier one is dropped), the footer, and the details request with its refresh.
#pragma once

#include "models/finance/finance_request.h"
#include "networks/rest_apis_finance.h"
#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace finance_labels {

// The bilingual status label of the list and the details page ("cancelled" reads "Cancel" / "إلغاء",
// where the financing page says "Cancelled"); any other status as it is.
[[nodiscard]] QString statusLabel(const QString& status, bool arabic);
// The status's colour on the list, read from the theme when asked: pending the blue accent, in review
// teal, needs docs orange, approved and paid the green accent, pending payment amber, rejected the error
// colour, cancelled red accent, any other the text colour.
[[nodiscard]] QColor listStatusColor(const QString& status);
// The filter choices in order: "" (all), then the eight statuses.
[[nodiscard]] const QStringList& filters();
// "All" / "الكل" for the empty filter, else the status label.
[[nodiscard]] QString filterLabel(const QString& filter, bool arabic);
// A date of the timeline, or "-" when missing, empty or "null".
[[nodiscard]] QString timelineText(const std::optional<QString>& date);
// The notes to show, none when missing, empty or "null".
[[nodiscard]] std::optional<QString> shownNotes(const std::optional<QString>& notes);
// "<developer or -> • <project or ->".
[[nodiscard]] QString developerAndProject(const FinanceRequestModel& request);

}  // namespace finance_labels

class FinanceRequestsState {
public:
    using Loader = std::function<QCoro::Task<std::vector<FinanceRequestModel>>(
        int page, std::function<void(bool)> lastPage, std::shared_ptr<rest_apis::FinanceRequestPages> list,
        QString status)>;
    using ErrorText = std::function<QString(const std::exception&)>;

    enum class Footer { spinner, none, empty, error };

    // Defaults: rest_apis::getMyFinanceRequests and the session's error text.
    explicit FinanceRequestsState(Loader loader = {}, ErrorText errorText = {});
    ~FinanceRequestsState();
    FinanceRequestsState(const FinanceRequestsState&) = delete;
    FinanceRequestsState& operator=(const FinanceRequestsState&) = delete;

    // Nothing while a page loads; else page 1 of an empty list, then load.
    void loadFirst();
    // Nothing after the last page or while one loads; else the page `page`.
    void load();
    // Nothing while a page loads or for the current filter; else the filter, then loadFirst.
    void setFilter(const QString& status);
    // A scroll of the list: the next page when away from the top, under 200 pixels remain below the
    // visible part and the last load did not fail.
    void scrolled(int offset, int remainingBelow);

    [[nodiscard]] const std::vector<FinanceRequestModel>& items() const { return m_list->rows(); }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool isLastPage() const { return m_isLastPage; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] const QString& statusFilter() const { return m_statusFilter; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] Footer footer() const;

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, FinanceRequestsState* self, Loader loader, int page,
                                 QString status, std::shared_ptr<rest_apis::FinanceRequestPages> list);
    void changed();

    Loader m_loader;
    ErrorText m_errorText;
    std::shared_ptr<rest_apis::FinanceRequestPages> m_list = std::make_shared<rest_apis::FinanceRequestPages>();
    int m_page = 1;
    bool m_isLastPage = false;
    bool m_isLoading = false;
    QString m_statusFilter;
    std::optional<QString> m_loadError;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};

class FinanceRequestDetailsState {
public:
    using Fetch = std::function<QCoro::Task<FinanceRequestModel>(std::int64_t requestId)>;
    using ErrorText = FinanceRequestsState::ErrorText;
    enum class Phase { waiting, failed, answered };

    // Defaults: rest_apis::getFinanceRequestById and the session's error text.
    explicit FinanceRequestDetailsState(std::int64_t requestId, Fetch fetch = {}, ErrorText errorText = {});
    ~FinanceRequestDetailsState();
    FinanceRequestDetailsState(const FinanceRequestDetailsState&) = delete;
    FinanceRequestDetailsState& operator=(const FinanceRequestDetailsState&) = delete;

    // Asks for the request again; the view follows only the latest request, the last answer stays
    // meanwhile.
    void refresh();

    [[nodiscard]] std::int64_t requestId() const { return m_requestId; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] bool refreshing() const { return m_running; }
    [[nodiscard]] const std::optional<FinanceRequestModel>& request() const { return m_request; }
    [[nodiscard]] const QString& failure() const { return m_failure; }

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, FinanceRequestDetailsState* self, Fetch fetch,
                                 std::uint64_t generation);

    std::int64_t m_requestId;
    Fetch m_fetch;
    ErrorText m_errorText;
    Phase m_phase = Phase::waiting;
    bool m_running = false;
    std::optional<FinanceRequestModel> m_request;
    QString m_failure;
    std::uint64_t m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
