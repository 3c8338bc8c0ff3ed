// The narrow pages' stage picker of the leads.
#include "screens/crm/leads/lead_boards.h"

#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_page_state.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>

namespace {

// Builds a card that shows how many leads are in the selected stage and offers a chip for each
// stage with its own count. The constructor works everything out once from the leads and the
// selection it is given and keeps no reference to either, so other leads or another selection call
// for a new card. A tap on a chip is passed to the caller's callback.
TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

}  // namespace

// ---- MobileLeadStageBoard --------------------------------------------------------------------------

MobileLeadStageBoard::MobileLeadStageBoard(const std::vector<Lead>& leads, LeadStatus selected,
                                           std::function<void(LeadStatus)> onSelect, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(14, 14, 14, 14), parent) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(new ClampedText(design::context().copy(QStringLiteral("Lead stages")),
                                      styled(theme.text.titleSmall, 15, 800), theme.scheme.onSurface, 1),
                      1);
    header->addWidget(new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(
        QStringLiteral("{value1} selected")),
        {{QStringLiteral("value1"), QString::number(leads_rules::countInStage(leads, selected))}})));
    column->addLayout(header);
    QList<QWidget*> chips;
    for (const LeadStatus stage : leads_rules::kStages) {
        // Only the stage name goes through the copy table. The count is added afterwards, so a
        // stage with 3 leads gets " (3)" behind its translated name.
        const QString label = design::context().copy(crm_home::enumLabel(stage)) + QStringLiteral(" (") +
                              QString::number(leads_rules::countInStage(leads, stage)) + QLatin1Char(')');
        // The callback and the stage are captured by value because the chip outlives this loop.
        // Without a callback a tap does nothing.
        chips.append(new LeadChoiceChip(label, stage == selected, [onSelect, stage] {
            if (onSelect) {
                onSelect(stage);
            }
        }));
    }
    column->addWidget(new CrmFilterChipBar(chips));
    setChild(body);
    setAccessibleName(design::context().copy(QStringLiteral("Lead stages")));
}
