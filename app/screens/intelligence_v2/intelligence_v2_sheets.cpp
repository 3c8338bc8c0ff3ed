// The second-generation workspace's guarded sheets.
#include "screens/intelligence_v2/intelligence_v2_sheets.h"

#include "screens/intelligence_map/canvas/v3_map_sheets.h"
#include "screens/intelligence_map/intelligence_openers.h"
#include "screens/intelligence_v2/intelligence_v2_cluster_list.h"
#include "screens/intelligence_v2/intelligence_v2_filter_sheet.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "ui/controls/bottom_sheet.h"

#include <QPointer>

namespace v2_sheets {

// Builds the sheets that the workspace opens over itself. Filters and styles go through
// openGuarded, whose builder wraps their content in a guard that checks the read right again at
// each changed signal of the controller. The list at one place takes no guard and is refused up
// front when the state does not allow reading. The contents close their sheet through a QPointer,
// while the controller and the state are held by plain address, so both must outlive an open
// sheet.
V3GuardedContent* guarded(IntelligenceV2Controller& controller, std::function<bool()> canRead,
                          std::function<QWidget*(QWidget* parent)> build, ZeltoBottomSheet* sheet, QWidget* parent) {
    auto* content = new V3GuardedContent(nullptr, std::move(canRead), std::move(build), sheet, parent);
    // The content is the receiver, so Qt drops this connection when the content is destroyed.
    QObject::connect(&controller, &IntelligenceV2Controller::changed, content, &V3GuardedContent::recheck);
    return content;
}

namespace {

ZeltoBottomSheet* openGuarded(QWidget* context, IntelligenceV2Controller& controller, std::function<bool()> canRead,
                              std::function<QWidget*(ZeltoBottomSheet* sheet, QWidget* parent)> build,
                              const intelligence_sheets::Options& options) {
    // Only the address goes into the builder, so the controller must still live whenever the
    // builder runs.
    IntelligenceV2Controller* source = &controller;
    return intelligence_sheets::openPlain(
        context,
        [source, canRead, build](ZeltoBottomSheet* sheet) -> QWidget* {
            // The guard's builder knows only its parent; capturing the sheet here adapts it to the
            // two-argument builders of the callers.
            return guarded(*source, canRead, [build, sheet](QWidget* parent) { return build(sheet, parent); }, sheet);
        },
        options);
}

}  // namespace

ZeltoBottomSheet* openFilters(QWidget* context, IntelligenceV2WorkspaceState& state, std::function<bool()> canRead) {
    IntelligenceV2Controller* controller = &state.controller();
    return openGuarded(
        context, state.controller(), canRead,
        [controller, canRead](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            // The pointer turns null when the sheet is destroyed, so a late callback closes
            // nothing instead of touching freed memory.
            QPointer<ZeltoBottomSheet> target(sheet);
            // The read check is given twice: to the guard around this content and to the filter
            // sheet itself.
            return new IntelligenceV2FilterSheet(*controller, canRead, [target] {
                if (target) {
                    target->close();
                }
            }, parent);
        },
        {.maxWidth = 640, .fullHeight = true});
}

ZeltoBottomSheet* openStyles(QWidget* context, IntelligenceV2WorkspaceState& state, std::function<bool()> canRead) {
    IntelligenceV2WorkspaceState* owner = &state;
    return openGuarded(
        context, state.controller(), std::move(canRead),
        [owner](ZeltoBottomSheet* sheet, QWidget* parent) -> QWidget* {
            auto* choices = new V3BasemapChoices(owner->basemap(), parent);
            QPointer<ZeltoBottomSheet> target(sheet);
            QObject::connect(choices, &V3BasemapChoices::chosen, choices, [owner, target](V3Basemap basemap) {
                // The choice reaches the state before the sheet closes, and the pointer is tested
                // only afterwards in case the sheet went meanwhile.
                owner->chooseBasemap(basemap);
                if (target) {
                    target->close();
                }
            });
            return choices;
        },
        {.maxWidth = 640, .fullHeight = false});
}

ZeltoBottomSheet* openClusterList(QWidget* context, IntelligenceV2WorkspaceState& state, const QStringList& keys) {
    // A null result means that no sheet was opened; the caller's remember() then keeps the sheet
    // it already had.
    if (!state.allowed()) {
        return nullptr;
    }
    IntelligenceV2WorkspaceState* owner = &state;
    return intelligence_sheets::openPlain(
        context,
        [owner, keys, context](ZeltoBottomSheet* sheet) {
            QPointer<ZeltoBottomSheet> target(sheet);
            QWidget* list = clusterList(
                *owner, keys, [owner](const IntelligenceV2EntityPtr& record) { owner->open(record); },
                [target] {
                    if (target) {
                        target->close();
                    }
                },
                nullptr);
            // The height is fixed once, when the list is built, and does not follow a later resize
            // of the window. The fraction is cut off: a window 805 high gives 579.6, so 579.
            list->setFixedHeight(static_cast<int>(context->window()->height() * 0.72));
            return list;
        },
        {.maxWidth = 700, .fullHeight = true});
}

}  // namespace v2_sheets
