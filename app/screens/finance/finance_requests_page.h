// The finance requests list ("Financing Requests"): the status filter with its menu, the requests page
// by page as cards (a card opens the request's details), and the footer: a spinner while a page loads,
// "No finance requests yet." when there are none, or the load error with Reload.
#pragma once

#include "platform/subscription.h"
#include "screens/finance/finance_requests_state.h"

#include <QFrame>
#include <QWidget>

#include <vector>

class GlobalGlassAppBar;
class KivoListRow;
class PageFrame;
class QScrollArea;
class QVBoxLayout;
class VirtualList;

// The filter's menu: one choice row a status ("All" first), the current one checked on the primary
// container colour; a choice closes it.
class FinanceFilterMenu final : public QFrame {
    Q_OBJECT
public:
    FinanceFilterMenu(const QString& current, std::function<void(const QString&)> onChoose, QWidget* parent);
    [[nodiscard]] const std::vector<KivoListRow*>& rows() const { return m_rows; }

private:
    std::vector<KivoListRow*> m_rows;
};

class FinanceRequestsPage final : public QWidget {
    Q_OBJECT
public:
    explicit FinanceRequestsPage(FinanceRequestsState::Loader loader = {}, QWidget* parent = nullptr);
    ~FinanceRequestsPage() override;

    [[nodiscard]] FinanceRequestsState& state() { return m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }
    // What scrolls: the cards, then the footer.
    [[nodiscard]] QScrollArea* scroller() const;
    [[nodiscard]] KivoListRow* filterControl() const { return m_filter; }
    // Opens the filter's menu under its control (null while loading).
    FinanceFilterMenu* openFilterMenu();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(bool sectionRoot);
    void render();

    FinanceRequestsState m_state;
    QVBoxLayout* m_column = nullptr;
    GlobalGlassAppBar* m_header = nullptr;
    bool m_headerAtRoot = false;
    KivoListRow* m_filter = nullptr;
    VirtualList* m_list = nullptr;
    PageFrame* m_scroll = nullptr;
    QWidget* m_footer = nullptr;
    QVBoxLayout* m_footerColumn = nullptr;
    int m_footerShown = -1;
    platform::Subscription m_changes;
};
