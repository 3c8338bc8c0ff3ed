// "Your property brief": the dialog in which the agent edits what Zelto ranks insights by (areas,
// property types, a budget ceiling, focus, risk preference, notifications). It edits and validates an
// InsightBrief and closes with it; the opener hands the brief to the feed controller. A save that fails
// opens the dialog again with what was typed and the failure, so a second save never writes defaults
// over the stored brief.
#pragma once

#include "services/insights/property_insight_brief.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class GlassDropdownField;
class GlassTextField;
class KivoSwitchRow;
class PropertyInsightController;
class QLabel;

class InsightPreferencesView final : public QWidget {
    Q_OBJECT
public:
    // `failure`: the line of a save that failed before (empty: none).
    InsightPreferencesView(InsightBrief brief, const QString& failure, QWidget* parent = nullptr);

    [[nodiscard]] const InsightBrief& brief() const { return m_brief; }
    // Shows the field messages; true when the brief may be saved.
    bool validate();
    [[nodiscard]] GlassTextField* areasField() const { return m_areas; }
    [[nodiscard]] GlassTextField* typesField() const { return m_types; }
    [[nodiscard]] GlassTextField* budgetField() const { return m_budget; }
    [[nodiscard]] GlassDropdownField* goalField() const { return m_goal; }
    [[nodiscard]] GlassDropdownField* riskField() const { return m_risk; }
    [[nodiscard]] KivoSwitchRow* notificationsRow() const { return m_notifications; }
    [[nodiscard]] KivoSwitchRow* pushRow() const { return m_push; }
    [[nodiscard]] QLabel* failureLine() const { return m_failure; }

private:
    void refreshSwitches();

    InsightBrief m_brief;
    GlassTextField* m_areas;
    GlassTextField* m_types;
    GlassTextField* m_budget;
    GlassDropdownField* m_goal;
    GlassDropdownField* m_risk;
    KivoSwitchRow* m_notifications;
    KivoSwitchRow* m_push;
    QLabel* m_failure;
};

namespace property_insight_preferences {

// The brief dialog over `context`'s window; the brief when saved, none when cancelled, closed, or the
// controller lost its account meanwhile.
QCoro::Task<std::optional<InsightBrief>> ask(QPointer<QWidget> context, QPointer<PropertyInsightController> controller,
                                             InsightBrief brief, QString failure);
// Opens the dialog from the controller's feed and saves the brief through the controller; a failed
// save opens it again with the typed brief and the failure line.
QCoro::Task<void> showPropertyInsightPreferences(QPointer<QWidget> context,
                                                 QPointer<PropertyInsightController> controller);

}  // namespace property_insight_preferences
