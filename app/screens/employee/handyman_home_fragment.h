// The employee home tab (greeting, totals, revenue chart, upcoming deals, reviews) and the agency card.
#pragma once

#include "screens/employee/handyman_home_state.h"
#include "utils/clock.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class LoaderWidget;
class QVariantAnimation;
class QVBoxLayout;

class HandymanHomeFragment final : public QWidget {
    Q_OBJECT
public:
    // The content's children fade in over 500 ms, 50 ms after one another.
    static constexpr int kItemFadeMs = 500;
    static constexpr int kItemStaggerMs = 50;
    // The refresh indicator stays this long after a refresh starts.
    static constexpr int kRefreshShownMs = 2000;

    explicit HandymanHomeFragment(QWidget* parent = nullptr);
    HandymanHomeFragment(HandymanHomeState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] HandymanHomeState& state() { return *m_state; }
    // What the desktop's refresh (F5) does, a pull on a touch screen: the busy flag, a load that forces
    // the configuration sync, the indicator for 2 s.
    void refreshFromTop();
    [[nodiscard]] bool showsRefreshIndicator() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    std::unique_ptr<HandymanHomeState> m_state;
    QVBoxLayout* m_column = nullptr;
    LoaderWidget* m_loader = nullptr;
    QWidget* m_refreshIndicator = nullptr;
    TimerHandle m_refreshTimer;
    bool m_entered = false;
};

// The first load's placeholder: shimmering blocks in the shape of the greeting, the four tiles, a 250 px
// chart block and two short lists.
class HandymanDashboardShimmer final : public QWidget {
    Q_OBJECT
public:
    explicit HandymanDashboardShimmer(QWidget* parent = nullptr);
};

// The four totals of a dashboard answer, two a row with 16 px between tiles and rows: total and completed
// deals (to the Deals tab), remaining payout, total revenue (to the total earnings page).
class HandymanTotalComponent final : public QWidget {
    Q_OBJECT
public:
    explicit HandymanTotalComponent(const HandymanDashBoardResponse& answer, QWidget* parent = nullptr);
};

// The upcoming deals: the heading with "View all" (to the Deals tab) from four deals, then every deal as
// the deals list's card without its date-and-agency block, fading in over 2 s when `enter` is set. An
// empty list shows nothing.
class UpcomingBookingComponent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 2000;
    UpcomingBookingComponent(const std::vector<BookingData>& deals, bool enter, QWidget* parent = nullptr);
};

// The reviews preview: the heading with "View all" (to the reviews page) from four reviews, the reviews,
// "No Review Yet" when there are none and nothing loads, the loader while the busy flag is set.
class HandymanReviewComponent final : public QWidget {
    Q_OBJECT
public:
    explicit HandymanReviewComponent(const std::vector<RatingData>& reviews, QWidget* parent = nullptr);
};

// The monthly revenue line chart of the process-wide chart points, with the configuration's currency: one
// smooth (monotone) line in brand orange, 2 px, drawn in from the start over 1500 ms; the months under their
// ticks, the amounts in compact currency notation at 12; the legend centred above; a click near a point shows
// its value.
class ChartComponent final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDrawInMs = 1500;
    explicit ChartComponent(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {480, 350}; }
    // How far the line is drawn: 0 … 1.
    [[nodiscard]] double drawn() const { return m_drawn; }
    // The point nearest `at` within 16 px of it, if any, and the text its tooltip shows.
    [[nodiscard]] std::optional<std::size_t> pointNear(const QPointF& at) const;
    [[nodiscard]] QString tooltipText(std::size_t point) const;
    // The line's path through `points` (left to right): a monotone cubic curve, which never overshoots
    // between two points.
    [[nodiscard]] static QPainterPath monotonePath(const std::vector<QPointF>& points);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRectF plot() const;
    [[nodiscard]] double top() const;
    [[nodiscard]] std::vector<QPointF> placed() const;
    std::vector<RevenueChartData> m_points;
    QString m_legend;
    QString m_currency;
    double m_drawn = 0;
    QVariantAnimation* m_drawIn = nullptr;
};

// The agency card: the agency's photo, name, rating and contact rows, requested each time it is built.
class MyProviderWidget final : public QWidget {
    Q_OBJECT
public:
    explicit MyProviderWidget(QWidget* parent = nullptr);
    // Builds the card from an account (after its request).
    void showAccount(const UserData& account);
    void showFailure(const QString& message);

private:
    QVBoxLayout* m_column;
    LoaderWidget* m_loader;
};
