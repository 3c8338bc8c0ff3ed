// The My orders page's rules and loads.
#include "screens/academy/my_orders_state.h"

#include "screens/academy/academy_texts.h"

namespace academy_orders {

// Keeps the loaded order rows, the chosen status and the search text of the orders page, and turns
// one order into its title, tone and course. Picking a status or reloading clears the rows and
// asks for page 1; further pages are appended behind them, while the search only narrows what is
// shown. Each load remembers the generation it began with and, after its wait, leaves the state
// alone if that number has moved on or the state is gone. State changes are announced through
// onChanged, which may be unset.
const std::array<Chip, 6>& chips() {
    static const std::array<Chip, 6> all{{{"All", "all"},
                                          {"Paid", "paid_done"},
                                          {"Provider Pending", "paid_provider_failed"},
                                          {"Pending", "pending"},
                                          {"Failed", "payment_failed"},
                                          {"Cancelled", "cancelled"}}};
    return all;
}

// Blank text counts as empty, but text that passes is returned untrimmed.
QString ifEmpty(const QString& text, const QString& fallback) { return text.trimmed().isEmpty() ? fallback : text; }

// The result points into `orders`, so it is valid only until that vector is changed or destroyed.
std::vector<const AcademyOrderRecord*> search(const std::vector<AcademyOrderRecord>& orders, const QString& text) {
    const QString query = text.trimmed().toLower();
    std::vector<const AcademyOrderRecord*> kept;
    kept.reserve(orders.size());
    for (const AcademyOrderRecord& order : orders) {
        if (query.isEmpty()) {
            kept.push_back(&order);
            continue;
        }
        for (const QString* field : {&order.orderUuid, &order.courseName, &order.programTitle, &order.txnId,
                                     &order.providerOrderId}) {
            if (field->toLower().contains(query)) {
                kept.push_back(&order);
                break;
            }
        }
    }
    return kept;
}

QString courseTitle(const AcademyOrderRecord& order) {
    return ifEmpty(order.courseName, QStringLiteral("Course #") + QString::number(order.courseId));
}

QString programTitle(const AcademyOrderRecord& order) {
    return ifEmpty(order.programTitle, QStringLiteral("Program #") + QString::number(order.programId));
}

QString createdText(const dart::DartDateTime& created) { return created.toString(); }

HadroCourse courseOf(const AcademyOrderRecord& order) {
    HadroCourse course;
    course.id = order.courseId;
    course.nameEn = courseTitle(order);
    course.imageUrl = order.courseImage;
    course.categoryEn = order.category;
    course.price = json_read::JsonNumber(order.amountToPay);
    return course;
}

// The pending tone stands for paid_provider_failed; the plain "pending" status, like any unlisted
// one, falls through to waiting.
Tone toneOf(const AcademyOrderRecord& order) {
    const QString status = order.effectiveStatus();
    if (status == u"paid_done") {
        return Tone::paid;
    }
    if (status == u"paid_provider_failed") {
        return Tone::pending;
    }
    if (status == u"payment_failed") {
        return Tone::failed;
    }
    return status == u"cancelled" ? Tone::cancelled : Tone::waiting;
}

}  // namespace academy_orders

void MyOrdersState::changed() const {
    if (onChanged) {
        onChanged();
    }
}

void MyOrdersState::setSearch(const QString& text) {
    m_search = text;
    changed();
}

std::vector<const AcademyOrderRecord*> MyOrdersState::visibleItems() const { return academy_orders::search(m_items, m_search); }

bool MyOrdersState::wantsMore(int position, int maximum) const {
    // With a maximum of 1000 the next page is wanted from position 740 on, since 1000 - 260 = 740.
    return !m_loading && !m_loadingMore && m_currentPage < m_lastPage &&
           position >= maximum - academy_orders::kLoadMoreDistance;
}

QCoro::Task<void> MyOrdersState::loadFirstPage() {
    const std::weak_ptr<int> alive = m_alive;
    // If a second chip is tapped while load 1 waits, the counter becomes 2 and load 1 finds 1 != 2
    // when it resumes.
    const std::uint64_t generation = ++m_generation;
    m_loading = true;
    m_loadingMore = false;
    m_error.reset();
    // Both go to 1, so a failed first page leaves nothing for loadMore to fetch.
    m_currentPage = 1;
    m_lastPage = 1;
    m_items.clear();
    ++m_epoch;
    changed();
    try {
        QCoro::Task<AcademyOrdersPage> loading = m_loader(1, m_statusFilter);
        AcademyOrdersPage page = co_await std::move(loading);
        // A newer load owns m_loading by now, so a stale one leaves the flag as it is.
        if (alive.expired() || generation != m_generation) {
            co_return;
        }
        m_items = std::move(page.orders);
        ++m_epoch;
        m_currentPage = page.currentPage;
        m_lastPage = page.lastPage;
    } catch (const std::exception& error) {
        if (alive.expired() || generation != m_generation) {
            co_return;
        }
        m_error = academy_texts::failureText(error);
    }
    m_loading = false;
    changed();
}

QCoro::Task<void> MyOrdersState::loadMore() {
    if (m_loading || m_loadingMore || m_currentPage >= m_lastPage) {
        co_return;
    }
    const std::weak_ptr<int> alive = m_alive;
    const std::uint64_t generation = m_generation;
    m_loadingMore = true;
    changed();
    try {
        QCoro::Task<AcademyOrdersPage> loading = m_loader(static_cast<int>(m_currentPage + 1), m_statusFilter);
        AcademyOrdersPage page = co_await std::move(loading);
        if (alive.expired() || generation != m_generation) {
            co_return;
        }
        // Appending leaves the epoch alone, because the rows before keep their indexes.
        m_items.insert(m_items.end(), page.orders.begin(), page.orders.end());
        m_currentPage = page.currentPage;
        m_lastPage = page.lastPage;
    } catch (const std::exception& error) {
        if (alive.expired() || generation != m_generation) {
            co_return;
        }
        // The page numbers are unchanged, so the next scroll near the end asks for the same page
        // again.
        if (onLoadMoreFailed) {
            onLoadMoreFailed(academy_texts::failureText(error));
        }
    }
    m_loadingMore = false;
    changed();
}

QCoro::Task<void> MyOrdersState::setFilter(const QString& status) {
    m_statusFilter = status;
    return loadFirstPage();
}
