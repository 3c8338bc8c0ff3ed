// The employee home tab (greeting, totals, revenue chart, upcoming deals, reviews) and the agency card.
#pragma once

#include "screens/employee/handyman_home_state.h"

#include <QWidget>

class LoaderWidget;
class QVBoxLayout;

class HandymanHomeFragment final : public QWidget {
    Q_OBJECT
public:
    explicit HandymanHomeFragment(QWidget* parent = nullptr);
    HandymanHomeFragment(HandymanHomeState::Collaborators collaborators, QWidget* parent);

    [[nodiscard]] HandymanHomeState& state() { return *m_state; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    std::unique_ptr<HandymanHomeState> m_state;
    QVBoxLayout* m_column = nullptr;
    LoaderWidget* m_loader = nullptr;
};

// The monthly revenue line chart of the process-wide chart points.
class RevenueChartWidget final : public QWidget {
    Q_OBJECT
public:
    RevenueChartWidget(std::vector<RevenueChartData> points, QString legend, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {480, 350}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<RevenueChartData> m_points;
    QString m_legend;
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
