// The academy page's rules and dashboard load.
#include "screens/academy/academy_page_state.h"

#include "screens/academy/academy_texts.h"

#include <algorithm>

namespace academy_page {

// Holds the rules that order, filter and count courses, and the state that loads them and reports
// changes. A dashboard load starts the curriculum, awaits the catalogue, then asks for the order
// figures if the catalogue arrived. Each answer is stored in members and announced through the
// change callback, while filtered courses and figures are worked out on request. The coroutines
// hold a weak pointer to a token owned by the state and test it after an await, before touching
// members again, because the state may be destroyed in the meantime.
const std::array<Filter, 5>& filters() {
    static const std::array<Filter, 5> all{Filter::all, Filter::available, Filter::withExam, Filter::upcoming,
                                           Filter::lowestPrice};
    return all;
}

QString filterLabel(Filter filter) {
    switch (filter) {
        case Filter::all:
            return QStringLiteral("All");
        case Filter::available:
            return QStringLiteral("Available");
        case Filter::withExam:
            return QStringLiteral("With Exam");
        case Filter::upcoming:
            return QStringLiteral("Upcoming");
        case Filter::lowestPrice:
            return QStringLiteral("Lowest Price");
    }
    return {};
}

// The sort is stable, so courses equal in both keys keep the order they came in. With (upcoming 0,
// price 10), (2, 300) and (2, 90), the result is (2, 90), (2, 300), (0, 10): price decides only
// between equal program counts.
void sortCourses(std::vector<HadroCourse>& courses) {
    std::stable_sort(courses.begin(), courses.end(), [](const HadroCourse& a, const HadroCourse& b) {
        if (a.upcomingPrograms != b.upcomingPrograms) {
            return a.upcomingPrograms > b.upcomingPrograms;
        }
        return a.price.toDouble() < b.price.toDouble();
    });
}

std::vector<HadroCourse> filtered(const std::vector<HadroCourse>& courses, const QString& search, Filter filter) {
    // A blank search becomes empty here and matches every course. Otherwise the whole trimmed text
    // must occur as one piece in the name, the category or the code, ignoring case.
    const QString query = search.trimmed().toLower();
    std::vector<HadroCourse> kept;
    for (const HadroCourse& course : courses) {
        const bool matches = query.isEmpty() || course.displayName().toLower().contains(query) ||
                             course.displayCategory().toLower().contains(query) ||
                             course.code.toLower().contains(query);
        bool passes = true;
        switch (filter) {
            case Filter::available:
            // Both filters apply the same test, so they keep the same courses.
            case Filter::upcoming:
                passes = course.upcomingPrograms >= 1;
                break;
            case Filter::withExam:
                passes = course.hasExam;
                break;
            case Filter::all:
            case Filter::lowestPrice:
                break;
        }
        if (matches && passes) {
            kept.push_back(course);
        }
    }
    // The other filters keep the incoming order. This one sorts by price alone, so a cheap course
    // without upcoming programs can come first.
    if (filter == Filter::lowestPrice) {
        std::stable_sort(kept.begin(), kept.end(), [](const HadroCourse& a, const HadroCourse& b) {
            return a.price.toDouble() < b.price.toDouble();
        });
    }
    return kept;
}

// Both counts restart from zero and the other two figures are left alone. One "paid_done" and one
// "paid_provider_failed" order give 2 paid courses and 1 enrolment.
void countOrders(const std::vector<AcademyOrderRecord>& orders, Figures& figures) {
    figures.paidCourses = 0;
    figures.enrolments = 0;
    for (const AcademyOrderRecord& order : orders) {
        const QString status = order.effectiveStatus();
        if (status == u"paid_done" || status == u"paid_provider_failed") {
            ++figures.paidCourses;
        }
        if (status == u"paid_done") {
            ++figures.enrolments;
        }
    }
}

// The order counts are passed in because they can't be derived from the courses. Three courses
// with 2, 0 and 3 upcoming programs give available 3 and upcoming 5.
Figures figuresOf(const std::vector<HadroCourse>& courses, int paidCourses, int enrolments) {
    Figures figures;
    figures.available = static_cast<std::int64_t>(courses.size());
    for (const HadroCourse& course : courses) {
        figures.upcoming += course.upcomingPrograms;
    }
    figures.paidCourses = paidCourses;
    figures.enrolments = enrolments;
    return figures;
}

int gridColumns(int width) {
    if (width >= 1180) {
        return 4;
    }
    if (width >= 820) {
        return 3;
    }
    return width >= 360 ? 2 : 1;
}

int statsColumns(int width) { return width >= 760 ? 4 : 2; }

}  // namespace academy_page

AcademyPageState::AcademyPageState(CoursesLoader courses, StandardLoader standard, OrdersLoader orders)
    : m_coursesLoader(std::move(courses)), m_standardLoader(std::move(standard)), m_ordersLoader(std::move(orders)) {}

void AcademyPageState::changed() const {
    // Calling an empty std::function throws, so a state without a listener stays silent.
    if (onChanged) {
        onChanged();
    }
}

academy_page::Figures AcademyPageState::figures() const {
    return academy_page::figuresOf(m_courses, m_paidCourses, m_enrolments);
}

void AcademyPageState::setFilter(academy_page::Filter filter) {
    m_filter = filter;
    changed();
}

void AcademyPageState::setSearch(const QString& search) {
    m_search = search;
    changed();
}

// Filters afresh on each call and returns copies, leaving the loaded list untouched by search or
// filter.
std::vector<HadroCourse> AcademyPageState::shownCourses() const {
    return academy_page::filtered(m_courses, m_search, m_filter);
}

// Static, with the token passed by value, so the check after the await reads the coroutine's own
// copy and not a member of a destroyed state.
QCoro::Task<void> AcademyPageState::runStandard(std::weak_ptr<int> alive, AcademyPageState* self) {
    try {
        QCoro::Task<ZeltoStandardSeries> loading = self->m_standardLoader();
        ZeltoStandardSeries series = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        self->m_series = std::move(series);
    } catch (const std::exception& error) {
        if (alive.expired()) {
            co_return;
        }
        // Only the error is set, so a series from an earlier load stays in place.
        self->m_standardError = academy_texts::failureText(error);
    }
    self->changed();
}

QCoro::Task<void> AcademyPageState::loadStandard() {
    return runStandard(m_alive, this);
}

QCoro::Task<void> AcademyPageState::loadOrderStats() {
    const std::weak_ptr<int> alive = m_alive;
    try {
        QCoro::Task<AcademyOrdersPage> loading = m_ordersLoader();
        const AcademyOrdersPage page = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        // A local set of figures receives the counts; just the two order counts are kept, since
        // the others come from the course list.
        academy_page::Figures figures;
        academy_page::countOrders(page.orders, figures);
        m_paidCourses = figures.paidCourses;
        m_enrolments = figures.enrolments;
        changed();
    } catch (const std::exception&) {
        // The figures keep their values.
    }
}

QCoro::Task<void> AcademyPageState::loadDashboard() {
    const std::weak_ptr<int> alive = m_alive;
    // Raised before the first notification, so a listener already sees the new generation together
    // with the loading flag and cleared errors.
    ++m_generation;
    m_loading = true;
    m_catalogueError.reset();
    m_standardError.reset();
    changed();
    // A QCoro task starts running when it is called, so the curriculum loads alongside the
    // catalogue and its failure is handled inside, without stopping this load.
    QCoro::Task<void> standard = runStandard(m_alive, this);
    bool loaded = false;
    try {
        QCoro::Task<std::vector<HadroCourse>> loading = m_coursesLoader();
        std::vector<HadroCourse> courses = co_await std::move(loading);
        if (alive.expired()) {
            co_return;
        }
        academy_page::sortCourses(courses);
        m_courses = std::move(courses);
        loaded = true;
        changed();
    } catch (const std::exception& error) {
        if (alive.expired()) {
            co_return;
        }
        m_catalogueError = academy_texts::withoutException(
            dynamic_cast<const HadroApiException*>(&error) != nullptr
                ? static_cast<const HadroApiException&>(error).toString()
                : QString::fromUtf8(error.what()));
        changed();
    }
    // After a failed catalogue the order figures aren't requested and keep their previous values.
    if (loaded) {
        QCoro::Task<void> stats = loadOrderStats();
        co_await std::move(stats);
        if (alive.expired()) {
            co_return;
        }
    }
    // Loading ends only once the curriculum has finished too, whether it succeeded or failed.
    co_await std::move(standard);
    if (alive.expired()) {
        co_return;
    }
    m_loading = false;
    changed();
}
