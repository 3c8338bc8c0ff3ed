// The deals pipeline's rules without widgets: the stages in order with their titles, the deals grouped
// by stage, board or list by width, the chip and value texts, and the deal
// editor's form.
#pragma once

#include "models/crm/crm_records.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class AppState;

namespace deal_pipeline {

inline constexpr std::array<DealStage, 7> kStages{DealStage::intake,   DealStage::shortlist, DealStage::viewing,
                                                  DealStage::offer,    DealStage::contract,  DealStage::closed,
                                                  DealStage::canceled};
inline constexpr int kBoardWidth = 600;

// "Intake", "Shortlist", … "Canceled" (English; the page passes it through the copy table).
[[nodiscard]] QString stageTitle(DealStage stage);
// The deals of each stage in kStages order, most recently updated first (equal times keep list order).
[[nodiscard]] std::array<std::vector<Deal>, 7> group(const std::vector<Deal>& deals);
// The board from 600 of the page's width, the one-stage list below.
[[nodiscard]] inline bool showsBoard(int width) {
    return width >= kBoardWidth;
}
// "Offer (3)": the English title and the count (not translated).
[[nodiscard]] QString chipLabel(DealStage stage, int count);
// The currency, a space and the value rounded to a whole number without separators: "AED 1500001".
[[nodiscard]] QString valueText(const Deal& deal);
// The drop's toast: "Moved to " and the English title.
[[nodiscard]] QString movedText(DealStage stage);

}  // namespace deal_pipeline

// The deal editor's form. A handed deal with a server id is edited; one still carrying its local id
// is a new deal with its fields as presets (the lead details hand such a deal with the lead set).
class DealEditorState {
public:
    static inline const QString kLeadRequiredText = QStringLiteral("Lead is required.");

    DealEditorState(const AppState& state, std::optional<Deal> existing, QString prefillLeadId = {});

    [[nodiscard]] bool editing() const { return m_existing.has_value(); }
    [[nodiscard]] QString title() const { return editing() ? QStringLiteral("Edit Deal") : QStringLiteral("New Deal"); }

    // Each time the form is shown: an empty lead id becomes the first lead's id when there are leads.
    void prepare();

    QString leadId;
    QString clientId;
    QString projectId;
    DealStage stage = DealStage::intake;
    QString valueText;
    QString currency = QStringLiteral("AED");

    struct Outcome {
        std::optional<Deal> deal;  // the record to save
        QString toast;             // a refusal shown as a toast ("Lead is required.")
        QString valueError;        // a refusal shown next to the value field
    };
    // The record to save (a copy of the edited deal, or a new one created `now`), or why not.
    [[nodiscard]] Outcome build(const crm_home::DateTime& now) const;

    // The value as the field shows it: whole numbers plain, decimals kept ("1500000.75").
    [[nodiscard]] static QString valueInput(double value);

private:
    const AppState& m_state;
    std::optional<Deal> m_existing;
};
