// The reviews page, the total earnings page, and the review card their lists share.
#pragma once

#include "screens/employee/reviews_earnings_state.h"

#include <QWidget>

class LoaderWidget;
class QScrollArea;
class QVBoxLayout;
class VirtualList;
struct VirtualCard;

// One review: reviewer, rating with one decimal, date, the deal request's name and the text.
[[nodiscard]] QWidget* reviewCard(const RatingData& review, QWidget* parent);
// The same review as a painted card of a list, and one earning (method, description, amount, date).
[[nodiscard]] VirtualCard reviewRow(const RatingData& review, const QString& key);
[[nodiscard]] VirtualCard earningRow(const TotalData& row, const QString& key);

class RatingViewAllScreen final : public QWidget {
    Q_OBJECT
public:
    RatingViewAllScreen(std::int64_t userId, const QString& title, QWidget* parent = nullptr);
    RatingViewAllScreen(std::int64_t userId, const QString& title, RatingViewAllState::Collaborators collaborators,
                        QWidget* parent);
    [[nodiscard]] RatingViewAllState& state() { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();
    std::unique_ptr<RatingViewAllState> m_state;
    QWidget* m_states = nullptr;  // loading, failure and empty
    QVBoxLayout* m_column = nullptr;
    VirtualList* m_list = nullptr;
};

class TotalEarningScreen final : public QWidget {
    Q_OBJECT
public:
    explicit TotalEarningScreen(QWidget* parent = nullptr);
    TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent);
    [[nodiscard]] TotalEarningState& state() { return *m_state; }
    [[nodiscard]] VirtualList* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    std::unique_ptr<TotalEarningState> m_state;
    QWidget* m_states = nullptr;  // loading, failure and empty
    QVBoxLayout* m_column = nullptr;
    VirtualList* m_list = nullptr;
    QScrollArea* m_area = nullptr;
    LoaderWidget* m_loader = nullptr;
};
