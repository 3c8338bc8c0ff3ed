// The market-intelligence map: the workspace's "Intelligence Map" section (no bottom inset, no forced
// back control), the registry's intelligenceMap module page (a back control below 1100 px) and the tab
// dashboard's intelligence page (above its bottom bar, its back control returning home) show the page.
// Other features open it as a route of its own with intelligence_map_page::open. The workspace's
// sheets: a building's or area's detail sheet, a project's sheet, the compare sheet and the tools sheet.
#include "main/wiring/feature_wiring.h"

#include "screens/intelligence_map/intelligence_map_page.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_map/sheets/v3_compare_sheet.h"
#include "screens/intelligence_map/sheets/v3_detail_sheet.h"
#include "screens/intelligence_map/sheets/v3_project_sheet.h"
#include "screens/intelligence_map/sheets/v3_tools_sheet.h"
#include "services/intelligence/intelligence_v3_controller.h"
#include "services/intelligence/intelligence_v3_sheet_source.h"
#include "ui/controls/bottom_sheet.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/registry/service_registry.h"

namespace feature_wiring {
namespace {

// Differs from modulePage only in forceCompactBack. The back control is still allowed here, just
// not forced, and no onBack is supplied in either case.
QWidget* sectionPage(QWidget* parent) {
    IntelligenceMapV3PageInputs inputs;
    inputs.forceCompactBack = false;
    inputs.bottomInset = 0.0;
    inputs.allowCompactBack = true;
    return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
}

QWidget* modulePage(QWidget* parent) {
    IntelligenceMapV3PageInputs inputs;
    inputs.forceCompactBack = true;
    inputs.bottomInset = 0.0;
    inputs.allowCompactBack = true;
    return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
}

// Gathers what the sheets share. The source is laid over the controller's own shared source, and a
// null controller leads to a source over null instead of a dereference. The entity may be null:
// the compare and tools sheets pass nullptr and take only the source from the result.
IntelligenceV3SheetInputs sheetInputs(const IntelligenceV3SheetContext& context, const IntelligenceV3EntityPtr& entity) {
    IntelligenceV3SheetInputs inputs;
    inputs.entity = entity;
    inputs.controller = context.controller;
    inputs.canRead = context.canRead;
    inputs.source = IntelligenceV3SheetSource::over(context.controller != nullptr ? context.controller->sharedSource()
                                                                                  : nullptr);
    return inputs;
}

// A sheet 92 % of its window tall; its close button closes it.
QWidget* sized(QWidget* content, ZeltoBottomSheet* sheet) {
    // The height is a minimum, worked out once when the content is built, so a later resize of the
    // window does not change it. The fraction is cut off: a window 755 px tall gives 694.6, so
    // 694. Without a sheet or a parent the content keeps its natural height.
    if (sheet != nullptr && sheet->parentWidget() != nullptr) {
        content->setMinimumHeight(static_cast<int>(sheet->parentWidget()->height() * 0.92));
    }
    return content;
}

QWidget* recordSheet(ZeltoBottomSheet* sheet, const IntelligenceV3SheetContext& context,
                     const IntelligenceV3EntityPtr& entity) {
    // Without an entity there is nothing to show, so no content is built and the caller gets null.
    if (!entity) {
        return nullptr;
    }
    // The close function is stored in the content and could be called when the sheet is already
    // gone, so it holds a guarded pointer and then does nothing. The other two sheets use the same
    // pattern.
    QPointer<ZeltoBottomSheet> open(sheet);
    const auto close = [open] {
        if (open) {
            open->dismiss();
        }
    };
    // The entity's layer picks the sheet: projects get the project sheet, and every other layer
    // gets the detail sheet.
    if (entity->layer() == IntelligenceV3Layer::projects) {
        return sized(new IntelligenceV3ProjectSheet(sheetInputs(context, entity), close), sheet);
    }
    return sized(new IntelligenceV3DetailSheet(sheetInputs(context, entity), close), sheet);
}

// The entity is unnamed because the comparison does not start from a record, but the signature has
// to match the other sheet builders so that all can be registered the same way.
QWidget* compareSheet(ZeltoBottomSheet* sheet, const IntelligenceV3SheetContext& context, const IntelligenceV3EntityPtr&) {
    QPointer<ZeltoBottomSheet> open(sheet);
    auto* content = new IntelligenceV3CompareSheet(context.controller, sheetInputs(context, nullptr).source, context.canRead, [open] {
        if (open) {
            open->dismiss();
        }
    });
    // Done here and not through sized because the share is 0.9 instead of 0.92: a window 1000 px
    // tall gives at least 900 px here and 920 px there.
    if (sheet != nullptr && sheet->parentWidget() != nullptr) {
        content->setMinimumHeight(static_cast<int>(sheet->parentWidget()->height() * 0.9));
    }
    return content;
}

QWidget* toolsSheet(ZeltoBottomSheet* sheet, const IntelligenceV3SheetContext& context, const IntelligenceV3EntityPtr&) {
    QPointer<ZeltoBottomSheet> open(sheet);
    IntelligenceV3ToolsInputs inputs;
    inputs.controller = context.controller;
    inputs.source = sheetInputs(context, nullptr).source;
    inputs.canRead = context.canRead;
    // The context carries the tool as a name, which is converted here to the value the sheet
    // starts with.
    inputs.initialTool = v3_tools::fromName(context.tool);
    // These three callbacks come from the context, so choices made in the sheet are handled by
    // whoever opened it. Only close is made here, since it needs the sheet itself.
    inputs.onCompare = context.onCompare;
    inputs.onLayer = context.onLayer;
    inputs.onTransport = context.onTransport;
    inputs.close = [open] {
        if (open) {
            open->dismiss();
        }
    };
    return sized(new IntelligenceV3ToolsSheet(std::move(inputs)), sheet);
}

}  // namespace

// The sheet builders and pages are registered as functions, so each call builds a new widget and
// none is shared between the section, the module and the dashboard.
void installIntelligenceMap() {
    intelligence_map_openers::setToolsSheet(toolsSheet);
    intelligence_map_openers::setRecordSheet(recordSheet);
    intelligence_map_openers::setCompareSheet(compareSheet);
    section_pages::setBuilder(ProviderSectionId::intelligenceMap, sectionPage);
    service_registry::setPageBuilder(ServiceKey::intelligenceMap, modulePage);
    // This page cannot reuse modulePage, because its inset and back action are known only from the
    // context passed when the dashboard builds it. The other inputs are the same as the module's.
    dashboard_openers::setPage(provider_dashboard::DashboardPage::intelligenceMap,
                               [](const DashboardPageContext& context, QWidget* parent) -> QWidget* {
                                   IntelligenceMapV3PageInputs inputs;
                                   inputs.forceCompactBack = true;
                                   inputs.bottomInset = context.bottomInset;
                                   inputs.onBack = context.back;
                                   inputs.allowCompactBack = true;
                                   return new IntelligenceMapV3Page(std::move(inputs), {}, parent);
                               });
}

}  // namespace feature_wiring
