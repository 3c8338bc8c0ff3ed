// The review card, the list of review cards that the employee home tab and the reviews page share, and
// the reviews page's placeholder rows.
#pragma once

#include "models/deals/booking_detail.h"
#include "ui/controls/tap_control.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

class ReviewTile;

// One review as the deal record's review card (the customer's picture, name and rating pill, the date,
// "Deal Request" with the deal's name and the text cut with "read more" when long). A tap opens the deal
// record of the review's deal.
class ReviewWidget final : public TapControl {
    Q_OBJECT
public:
    ReviewWidget(const RatingData& review, QWidget* parent = nullptr);
    // Where a tap leads (the deal record by default).
    static void setOpenDealRecord(std::function<void(QWidget* from, qint64 serviceId)> open);
    [[nodiscard]] ReviewTile* tile() const { return m_tile; }

protected:
    void paintContent(QPainter& painter) override;

private:
    ReviewTile* m_tile = nullptr;
};

// The reviews in the given order, one card each, `spacing` around the list and between the cards; the
// cards fade in over 2 s, 50 ms apart, and slide up into place over 500 ms. A list that scrolls by
// itself lies in a scroll area of its own; else it is as tall as its cards (the page around scrolls).
class ReviewListViewComponent final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int spacing = 8;
        bool scrolls = false;
    };
    static constexpr int kFadeMs = 2000;
    static constexpr int kStaggerMs = 50;
    static constexpr int kSlideMs = 500;
    static constexpr double kSlideFrom = 50;

    explicit ReviewListViewComponent(const std::vector<RatingData>& reviews, QWidget* parent = nullptr);
    ReviewListViewComponent(const std::vector<RatingData>& reviews, Options options, QWidget* parent);
    [[nodiscard]] const QList<ReviewWidget*>& cards() const { return m_cards; }

private:
    QList<ReviewWidget*> m_cards;
};

// The reviews page while its request runs: a scrolling column of shimmering review-shaped rows.
class ReviewShimmer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 6;
    explicit ReviewShimmer(QWidget* parent = nullptr);
};
