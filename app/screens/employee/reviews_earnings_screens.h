// The reviews page, the total earnings page, and the review card their lists share.
#pragma once

#include "screens/employee/reviews_earnings_state.h"

#include <QWidget>

class LoaderWidget;
class QScrollArea;
class QVBoxLayout;

// One review: reviewer, rating with one decimal, date, the deal request's name and the text.
[[nodiscard]] QWidget* reviewCard(const RatingData& review, QWidget* parent);

class RatingViewAllScreen final : public QWidget {
    Q_OBJECT
public:
    RatingViewAllScreen(std::int64_t userId, const QString& title, QWidget* parent = nullptr);
    RatingViewAllScreen(std::int64_t userId, const QString& title, RatingViewAllState::Collaborators collaborators,
                        QWidget* parent);
    [[nodiscard]] RatingViewAllState& state() { return *m_state; }

private:
    void refresh();
    std::unique_ptr<RatingViewAllState> m_state;
    QVBoxLayout* m_column = nullptr;
};

class TotalEarningScreen final : public QWidget {
    Q_OBJECT
public:
    explicit TotalEarningScreen(QWidget* parent = nullptr);
    TotalEarningScreen(TotalEarningState::Collaborators collaborators, QWidget* parent);
    [[nodiscard]] TotalEarningState& state() { return *m_state; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    std::unique_ptr<TotalEarningState> m_state;
    QVBoxLayout* m_column = nullptr;
    QScrollArea* m_area = nullptr;
    LoaderWidget* m_loader = nullptr;
};
