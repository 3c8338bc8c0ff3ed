// The three step pages of the lead purchase flow (package; project order, the projects as painted cards;
// languages with their order and the review), the menu "More options" and the sheet "How this works".
// Each shows the flow's state and calls its operations.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class BuyLeadsRankedState;
class LeadStepPage;
class QWidget;

namespace buy_leads_steps {

// Each page stays alive while the flow changes: LeadStepPage::refresh brings it up to date in place.
[[nodiscard]] LeadStepPage* packageStep(BuyLeadsRankedState& state, double scale, QWidget* parent);
[[nodiscard]] LeadStepPage* projectsStep(BuyLeadsRankedState& state, double scale, QWidget* parent);
[[nodiscard]] LeadStepPage* languagesStep(BuyLeadsRankedState& state, double scale, QWidget* parent);

// The menu's result words.
inline constexpr char kHelp[] = "help";
inline constexpr char kGuide[] = "guide";
inline constexpr char kRefresh[] = "refresh";
// Opens "More options" and finishes with the chosen entry's word, or empty when closed otherwise.
[[nodiscard]] QCoro::Task<QString> showMoreOptions(QPointer<QWidget> context);
// Opens "How this works" and finishes when it closes.
[[nodiscard]] QCoro::Task<void> showFlowInfoSheet(QPointer<QWidget> context);

}  // namespace buy_leads_steps
