// The cards the mobile home builds itself: the employee access summary, the lead-store progress card,
// the lead alert cards, a failed side load's notice, the financing card, and the monitor section (the
// hero card with its three pills and the calculator hub button). They draw the texts of
// home_card_texts and run the actions they are given.
#pragma once

#include "screens/home/mobile/home_card_texts.h"
#include "screens/home/mobile/home_mobile_kit.h"

#include <QList>
#include <QWidget>

#include <functional>

class ZeltoLiquidButton;

// Chips that flow into rows, `spacing` apart.
class HomeChipFlow final : public QWidget {
    Q_OBJECT
public:
    explicit HomeChipFlow(int spacing, QWidget* parent = nullptr);
    void addChip(QWidget* chip);
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;
    int m_spacing;
    QList<QWidget*> m_chips;
};

class HomeEmployeeAccessCard final : public QWidget {
    Q_OBJECT
public:
    explicit HomeEmployeeAccessCard(const home_card_texts::EmployeeAccess& access, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HomeLeadStoreCard final : public HomeTapCard {
    Q_OBJECT
public:
    HomeLeadStoreCard(const home_card_texts::LeadStoreProgress& progress, double scale,
                      std::function<void()> onTap, QWidget* parent = nullptr);
};

// One glass card per alert, 16 apart; a tap opens that alert.
class HomeLeadAlertCards final : public QWidget {
    Q_OBJECT
public:
    HomeLeadAlertCards(const std::vector<LeadHomeAlert>& alerts, double scale,
                       std::function<void(const QString& alertId)> onOpen, QWidget* parent = nullptr);
};

// A side load that failed: its title, what failed, and "Try again".
class HomeFailedLoadCard final : public HomeTapCard {
    Q_OBJECT
public:
    HomeFailedLoadCard(const QString& title, const QString& text, std::function<void()> onRetry,
                       QWidget* parent = nullptr);
};

// "Financing Requests": the open count and "You have n open request(s). Tap to track."; only the teal
// button "open" / "فتح" opens the list.
class HomeFinanceCard final : public HomeTapCard {
    Q_OBJECT
public:
    HomeFinanceCard(int openCount, std::function<void()> onOpen, QWidget* parent = nullptr);
    [[nodiscard]] ZeltoLiquidButton* openButton() const { return m_open; }

private:
    ZeltoLiquidButton* m_open = nullptr;
};

// The monitor hero card, a 16-pixel gap and the calculator hub button.
class HomeMonitorSection final : public QWidget {
    Q_OBJECT
public:
    HomeMonitorSection(const QList<home_card_texts::MonitorPill>& pills, std::function<void()> onOpenTools,
                       std::function<void()> onOpenCalculators, QWidget* parent = nullptr);
    [[nodiscard]] HomeTapCard* heroCard() const { return m_hero; }
    [[nodiscard]] HomeTapCard* calculatorButton() const { return m_hub; }

private:
    HomeTapCard* m_hero;
    HomeTapCard* m_hub;
};
