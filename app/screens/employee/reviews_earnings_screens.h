// The reviews page and the total earnings page with its payout rows.
#pragma once

#include "screens/employee/reviews_earnings_state.h"

#include "kivo/pages/paged_cards.h"
#include "utils/clock.h"

#include <QPointer>
#include <QWidget>

class AppScaffold;
class LoaderWidget;
class QVBoxLayout;
class ReviewListViewComponent;
class VirtualList;

// One payout, full width in a bordered card (16 round) on the page background: "Payment Method " and the
// method (first letter upper case, bold, brand orange) on one line, the description under it when there is
// one, and an inner box in the card colour (12 round) with the amount (brand orange price) and the date,
// each value at the line's end. A card of the earnings list: no widget of its own.
struct TotalEarningWidget {
    [[nodiscard]] static VirtualCard card(const TotalData& row, const QString& key);
};

// An employee's reviews, all in one request, under an app bar with the given title and the back control.
class RatingViewAllScreen final : public QWidget {
    Q_OBJECT
public:
    RatingViewAllScreen(std::int64_t userId, const QString& title, QWidget* parent = nullptr);
    RatingViewAllScreen(std::int64_t userId, const QString& title, RatingViewAllState::Collaborators collaborators,
                        QWidget* parent);
    [[nodiscard]] RatingViewAllState& state() { return *m_state; }
    [[nodiscard]] ReviewListViewComponent* list() const { return m_list; }

private:
    void refresh();
    std::unique_ptr<RatingViewAllState> m_state;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_shown = nullptr;
    ReviewListViewComponent* m_list = nullptr;
};

// The payouts received, 25 a page, under "Earning List"; the end of the list asks for the next page and
// F5 (the desktop's refresh) starts again from the first.
class TotalEarningScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowFadeMs = 2000;
    static constexpr int kRefreshShownMs = 2000;
    explicit TotalEarningScreen(QWidget* parent = nullptr);
    TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent);
    [[nodiscard]] TotalEarningState& state() { return *m_state; }
    // The rows the list holds (it builds only those in view).
    [[nodiscard]] int shownRows() const;
    [[nodiscard]] VirtualList* list() const { return m_list; }
    [[nodiscard]] bool showsRefreshIndicator() const;
    // What the desktop's refresh does (a pull on a touch screen): page 1 without the busy flag, the
    // indicator shown for 2 s.
    void refreshFromTop();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void showRows();
    std::unique_ptr<TotalEarningState> m_state;
    QWidget* m_states = nullptr;  // loading, failure and empty
    QVBoxLayout* m_stateColumn = nullptr;
    VirtualList* m_list = nullptr;
    PagedCards m_cards;
    int m_shownCount = 0;
    std::uint64_t m_rowsEpoch = 0;
    LoaderWidget* m_loader = nullptr;
    LoaderWidget* m_refreshIndicator = nullptr;
    TimerHandle m_refreshTimer;
};
