// The My orders page without a window: the six status chips, the pages loaded as the user scrolls, the
// local search over the loaded rows, the texts of a card and of the details sheet, and the course built
// from an order. Loads are applied in the order they were started: a generation counter drops an answer
// of an older load or filter.
#pragma once

#include "networks/academy/academy_orders_api.h"
#include "networks/academy/hadro_academy_api.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace academy_orders {

struct Chip {
    const char* label;
    const char* value;
};
[[nodiscard]] const std::array<Chip, 6>& chips();
// Within this many pixels of the end, scrolling loads the next page.
inline constexpr int kLoadMoreDistance = 260;

[[nodiscard]] QString ifEmpty(const QString& text, const QString& fallback);
// The rows whose uuid, course, program, transaction or provider order holds the trimmed, lower-cased text.
[[nodiscard]] std::vector<const AcademyOrderRecord*> search(const std::vector<AcademyOrderRecord>& orders, const QString& text);
[[nodiscard]] QString courseTitle(const AcademyOrderRecord& order);
[[nodiscard]] QString programTitle(const AcademyOrderRecord& order);
// "2026-01-02 10:00:00.000" (and "Z" for UTC).
[[nodiscard]] QString createdText(const dart::DartDateTime& created);
// The course an order names, without asking the catalogue.
[[nodiscard]] HadroCourse courseOf(const AcademyOrderRecord& order);

enum class Tone { paid, pending, failed, cancelled, waiting };
[[nodiscard]] Tone toneOf(const AcademyOrderRecord& order);

}  // namespace academy_orders

class MyOrdersState {
public:
    using Loader = std::function<QCoro::Task<AcademyOrdersPage>(int page, QString status)>;

    explicit MyOrdersState(Loader loader) : m_loader(std::move(loader)) {}
    MyOrdersState(const MyOrdersState&) = delete;
    MyOrdersState& operator=(const MyOrdersState&) = delete;

    QCoro::Task<void> loadFirstPage();
    QCoro::Task<void> loadMore();
    // A chip: its filter, then page 1 again (also for the chip already selected).
    QCoro::Task<void> setFilter(const QString& status);
    // Near the end of the list with more pages and nothing loading.
    [[nodiscard]] bool wantsMore(int position, int maximum) const;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] std::int64_t currentPage() const { return m_currentPage; }
    [[nodiscard]] std::int64_t lastPage() const { return m_lastPage; }
    [[nodiscard]] const QString& statusFilter() const { return m_statusFilter; }
    [[nodiscard]] const std::vector<AcademyOrderRecord>& items() const { return m_items; }
    // Changes whenever rows are taken out of the items (a first page, a filter): within one epoch rows
    // are only appended, so what was made for the row at an index of an epoch still stands for it.
    [[nodiscard]] std::uint64_t epoch() const { return m_epoch; }
    void setSearch(const QString& text);
    // The items the search keeps, in their order.
    [[nodiscard]] std::vector<const AcademyOrderRecord*> visibleItems() const;

    std::function<void()> onChanged;
    // A further page failed: its text (the page shows a toast).
    std::function<void(const QString&)> onLoadMoreFailed;

private:
    void changed() const;
    Loader m_loader;
    bool m_loading = true;
    bool m_loadingMore = false;
    std::optional<QString> m_error;
    std::int64_t m_currentPage = 1;
    std::int64_t m_lastPage = 1;
    QString m_statusFilter = QStringLiteral("all");
    QString m_search;
    std::vector<AcademyOrderRecord> m_items;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
