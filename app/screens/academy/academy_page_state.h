// The academy page's rules and state without a window: the course order, the search and the five
// filters, the four figures, the grid's columns, and the dashboard load (catalogue, order figures and
// the standard curriculum), whose answers are applied while the page lives.
#pragma once

#include "networks/academy/academy_orders_api.h"
#include "networks/academy/hadro_academy_api.h"
#include "networks/academy/zelto_standard_api.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace academy_page {

enum class Filter { all, available, withExam, upcoming, lowestPrice };
[[nodiscard]] const std::array<Filter, 5>& filters();
[[nodiscard]] QString filterLabel(Filter filter);

// More upcoming programs first; equal counts by price, lowest first.
void sortCourses(std::vector<HadroCourse>& courses);
// The courses the search and the filter keep, in the page's order (by price under lowestPrice).
[[nodiscard]] std::vector<HadroCourse> filtered(const std::vector<HadroCourse>& courses, const QString& search,
                                                Filter filter);

struct Figures {
    std::int64_t available = 0;
    std::int64_t upcoming = 0;
    int paidCourses = 0;
    int enrolments = 0;
};
// Paid courses: "paid_done" or "paid_provider_failed"; enrolments: "paid_done" (effective status).
void countOrders(const std::vector<AcademyOrderRecord>& orders, Figures& figures);
[[nodiscard]] Figures figuresOf(const std::vector<HadroCourse>& courses, int paidCourses, int enrolments);

// 4 columns from 1180, 3 from 820, 2 from 360, else 1.
[[nodiscard]] int gridColumns(int width);
// 4 from 760, else 2.
[[nodiscard]] int statsColumns(int width);
inline constexpr int kFeatured = 8;
// The image area of a grid card and of a featured card; the featured row's height.
inline constexpr int kGridImageHeight = 124;
inline constexpr int kFeaturedImageHeight = 118;
inline constexpr int kFeaturedRowHeight = 320;

}  // namespace academy_page

class AcademyPageState {
public:
    using CoursesLoader = std::function<QCoro::Task<std::vector<HadroCourse>>()>;
    using StandardLoader = std::function<QCoro::Task<ZeltoStandardSeries>()>;
    using OrdersLoader = std::function<QCoro::Task<AcademyOrdersPage>()>;

    AcademyPageState(CoursesLoader courses, StandardLoader standard, OrdersLoader orders);
    AcademyPageState(const AcademyPageState&) = delete;
    AcademyPageState& operator=(const AcademyPageState&) = delete;

    // The whole dashboard: the catalogue, then the order figures; the curriculum beside it.
    QCoro::Task<void> loadDashboard();
    QCoro::Task<void> loadStandard();
    QCoro::Task<void> loadOrderStats();

    [[nodiscard]] int generation() const { return m_generation; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& catalogueError() const { return m_catalogueError; }
    [[nodiscard]] const std::optional<QString>& standardError() const { return m_standardError; }
    [[nodiscard]] const std::vector<HadroCourse>& courses() const { return m_courses; }
    [[nodiscard]] const std::optional<ZeltoStandardSeries>& series() const { return m_series; }
    [[nodiscard]] academy_page::Figures figures() const;

    [[nodiscard]] academy_page::Filter filter() const { return m_filter; }
    void setFilter(academy_page::Filter filter);
    [[nodiscard]] const QString& search() const { return m_search; }
    void setSearch(const QString& search);
    [[nodiscard]] std::vector<HadroCourse> shownCourses() const;

    // Told after every change of what the page shows.
    std::function<void()> onChanged;

private:
    void changed() const;
    static QCoro::Task<void> runStandard(std::weak_ptr<int> alive, AcademyPageState* self);

    CoursesLoader m_coursesLoader;
    StandardLoader m_standardLoader;
    OrdersLoader m_ordersLoader;
    int m_generation = 0;
    bool m_loading = true;
    std::optional<QString> m_catalogueError;
    std::optional<QString> m_standardError;
    std::vector<HadroCourse> m_courses;
    std::optional<ZeltoStandardSeries> m_series;
    int m_paidCourses = 0;
    int m_enrolments = 0;
    academy_page::Filter m_filter = academy_page::Filter::all;
    QString m_search;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
