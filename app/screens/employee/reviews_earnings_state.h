// State of the reviews page (all of an employee's reviews in one request) and of the total earnings
// page (payouts received, 25 a page, applied in the order they were asked for).
#pragma once

#include "models/deals/booking_detail.h"
#include "models/paged_list.h"
#include "models/wallet/wallet_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class RatingViewAllState {
public:
    enum class View { loading, failed, empty, list };
    struct Collaborators {
        // rest_apis::handymanReviews with {"handyman_id": id} by default.
        std::function<QCoro::Task<std::vector<RatingData>>(std::int64_t userId)> load;
        std::function<void()> changed;
    };

    explicit RatingViewAllState(std::int64_t userId, Collaborators collaborators = {});
    ~RatingViewAllState();

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] const std::vector<RatingData>& reviews() const { return m_reviews; }
    [[nodiscard]] const QString& error() const { return m_error; }
    QCoro::Task<void> load();

private:
    std::int64_t m_userId;
    Collaborators m_collaborators;
    View m_view = View::loading;
    std::vector<RatingData> m_reviews;
    QString m_error;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

class TotalEarningState {
public:
    using PayoutList = PagedList<TotalData>;
    enum class View { loading, failed, empty, list };
    struct Collaborators {
        // rest_apis::getTotalEarningList by default: fills the list (in request order) and reports the
        // last page; clears the busy flag.
        std::function<QCoro::Task<std::shared_ptr<PayoutList>>(int page, std::shared_ptr<PayoutList>,
                                                               std::function<void(bool)>)>
            load;
        // The last earnings list of the run; rest_apis::cachedPayoutList by default.
        std::function<std::shared_ptr<PayoutList>()> cached;
        std::function<void(bool)> setBusy;
        std::function<void()> changed;
    };

    explicit TotalEarningState(Collaborators collaborators = {});
    ~TotalEarningState();

    [[nodiscard]] View view() const;
    [[nodiscard]] const std::vector<TotalData>& rows() const;
    // Changes whenever the rows shown are other than the ones before with more appended (the run's
    // last list giving way to the page's own, a first page emptying the list).
    [[nodiscard]] std::uint64_t rowsEpoch() const;
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] bool isLastPage() const { return m_lastPage; }

    // Page 1 without the busy flag (opening, refresh).
    QCoro::Task<void> loadFirst();
    // "Reload": page 1 with the busy flag.
    QCoro::Task<void> reload();
    // The end of the list: the next page with the busy flag, unless the last page has come.
    QCoro::Task<void> loadNext();

    // "cash" → "Cash".
    [[nodiscard]] static QString paymentMethodText(const QString& method);

private:
    QCoro::Task<void> request();
    void notify();

    Collaborators m_collaborators;
    std::shared_ptr<PayoutList> m_list;
    std::shared_ptr<PayoutList> m_cached;
    int m_page = 1;
    bool m_lastPage = false;
    bool m_failed = false;
    bool m_finished = false;
    QString m_error;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
