// The user's academy orders: the six status chips, the search over the loaded rows, one card per order in
// a list that loads the next page near its end, the order's details sheet and the way back into its course.
#pragma once

#include "kivo/pages/paged_cards.h"
#include "screens/academy/my_orders_state.h"

#include <QWidget>

class AcademyShell;
class GlassTextField;
class VirtualList;

class AcademyMyOrdersPage final : public QWidget {
    Q_OBJECT
public:
    explicit AcademyMyOrdersPage(QWidget* parent = nullptr);
    explicit AcademyMyOrdersPage(MyOrdersState::Loader loader, QWidget* parent = nullptr);
    ~AcademyMyOrdersPage() override;

    [[nodiscard]] MyOrdersState& state() { return m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    // How many order cards were made so far (a page that arrives makes only its own rows' cards).
    [[nodiscard]] std::uint64_t cardsMade() const { return m_cards.made(); }
    void showDetails(const AcademyOrderRecord& order);
    void openCourse(const AcademyOrderRecord& order);

private:
    void rebuild();
    void showRows();
    std::optional<AcademyOrderRecord> orderOf(const QString& key) const;

    MyOrdersState m_state;
    AcademyShell* m_shell;
    GlassTextField* m_search;
    QWidget* m_chips;
    QWidget* m_area;
    VirtualList* m_list;
    // The cards of the loaded orders by their place in the items.
    PagedCards m_cards;
    QWidget* m_more;
};

namespace academy_screens {
// Pushes My orders over `context` and waits until it closes.
QCoro::Task<void> openMyOrders(QWidget* context);
}  // namespace academy_screens
