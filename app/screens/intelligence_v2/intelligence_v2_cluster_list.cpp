// The list of the records at one map place.
#include "screens/intelligence_v2/intelligence_v2_cluster_list.h"

#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v2_copy.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/intelligence_v2/intelligence_v2_workspace_state.h"
#include "ui/glass/liquid_surface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using v3_text::pick;

namespace v2_sheets {

// Builds the sheet once and from then on only refills its list. The refresh step reads the records
// for the place's keys again and replaces every row, and a tapped row is found again by its key
// among the records of the last refill. Both callbacks may be empty.
QWidget* clusterList(IntelligenceV2WorkspaceState& state, const QStringList& keys,
                     std::function<void(const IntelligenceV2EntityPtr&)> open, std::function<void()> close,
                     QWidget* parent) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::standard, parent);
    surface->setObjectName(QStringLiteral("v2-cluster-sheet"));
    surface->setRadius(28);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    const QString title = pick(u"Records at this location", u"السجلات في هذا الموقع");
    auto* head = new QHBoxLayout;
    head->addWidget(page_text::label(title, page_text::Role::title, surface, true), 1);
    auto* closeButton = new ZeltoOverlayCircleButton(QStringLiteral("close"), pick(u"Close", u"إغلاق"), 40, surface);
    QObject::connect(closeButton, &TapControl::tapped, surface, [close] {
        if (close) {
            close();
        }
    });
    head->addWidget(closeButton);
    column->addLayout(head);
    auto* list = new VirtualList(surface);
    list->setObjectName(QStringLiteral("v2-cluster-list"));
    list->setAccessibleName(title);
    list->setPlaceholder(pick(u"No records available", u"لا توجد سجلات متاحة"));
    column->addWidget(list, 1);

    // The refresh lambda outlives this call and holds the state by a plain pointer, so the state
    // must still be alive whenever the controller reports a change.
    IntelligenceV2WorkspaceState* owner = &state;
    // Shared by the refresh and the tap handler, so a tap is looked up in the same records the
    // rows were last made from.
    auto records = std::make_shared<IntelligenceV2Entities>();
    const auto refresh = [owner, keys, list, records] {
        *records = owner->recordsOf(keys);
        const QLocale locale = v3_text::uiLocale();
        std::vector<VirtualCard> cards;
        cards.reserve(records->size());
        for (const IntelligenceV2EntityPtr& record : *records) {
            VirtualCard card;
            card.key = record->key();
            card.title = record->title();
            card.subtitle.push_back(VirtualCardLine{record->area()});
            card.subtitle.push_back(VirtualCardLine{v2LocationLabel(locale, *record)});
            card.actions.push_back(VirtualCardAction{QStringLiteral("open"), QStringLiteral("chevron_right"), {},
                                                     record->title(), false, true});
            cards.push_back(std::move(card));
        }
        list->setRows(std::move(cards));
    };
    refresh();
    // The list is the connection's context, so the refreshes end when the list is destroyed.
    QObject::connect(&state.controller(), &IntelligenceV2Controller::changed, list, refresh);
    // A key that is no longer among the records does nothing: the sheet stays open and no record
    // is opened.
    const auto openKey = [records, open, close](const QString& key) {
        for (const IntelligenceV2EntityPtr& record : *records) {
            if (record->key() == key) {
                // Keeps its own handle on the record. Closing can lead to a refresh that replaces
                // the records, and the loop's reference would then point at nothing.
                const IntelligenceV2EntityPtr chosen = record;
                if (close) {
                    close();
                }
                if (open) {
                    open(chosen);
                }
                return;
            }
        }
    };
    QObject::connect(list, &VirtualList::opened, surface, openKey);
    // The row's chevron does the same as the row itself, so the action's name and place are
    // ignored.
    QObject::connect(list, &VirtualList::actionTriggered, surface,
                     [openKey](const QString& key, const QString&, const QRect&) { openKey(key); });
    return surface;
}

}  // namespace v2_sheets
