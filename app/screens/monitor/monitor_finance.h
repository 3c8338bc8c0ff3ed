// The monitor's Calculators tab: the investment calculator's 13 fields (two a row from 680 logical
// pixels), "Calculate", and while results are shown the results panel with "Discuss with Zelto Agent".
// It draws a MonitorFinanceState and forwards the typing to it.
#pragma once

#include "screens/monitor/monitor_finance_state.h"

#include <QList>
#include <QWidget>

#include <functional>

class GlassButton;
class GlassTextField;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class SectionCard;
class ErrorState;

class MonitorFinance final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsWidth = 680;

    // `onChanged` receives all 13 field texts after every edit; `onDiscuss` the agent prompt.
    MonitorFinance(MonitorFinanceState::Texts initialValues, std::function<void(MonitorFinanceState::Texts)> onChanged,
                   std::function<void(QString)> onDiscuss, QWidget* parent = nullptr);

    [[nodiscard]] const MonitorFinanceState& state() const { return m_state; }
    [[nodiscard]] GlassTextField* field(const QString& key) const;
    [[nodiscard]] int columns() const { return m_columns; }
    // Null while no results are shown.
    [[nodiscard]] SectionCard* resultsPanel() const { return m_results; }
    void calculate();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    void showOutcome();

    MonitorFinanceState m_state;
    std::function<void(MonitorFinanceState::Texts)> m_onChanged;
    std::function<void(QString)> m_onDiscuss;
    QList<GlassTextField*> m_fields;
    QGridLayout* m_grid;
    QVBoxLayout* m_outcome;
    ErrorState* m_error = nullptr;
    SectionCard* m_results = nullptr;
    int m_columns = 0;
    bool m_filling = false;
};
