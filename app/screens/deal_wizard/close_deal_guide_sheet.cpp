// The close-deal guide sheet.
#include "screens/deal_wizard/close_deal_guide_sheet.h"

#include "models/guide/zelto_guide_registry.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "shell/guides/zelto_guide_sheet.h"

namespace close_deal_guide_sheet {

QFuture<QVariant> show(QWidget* context) {
    const ZeltoGuide* guide = ZeltoGuideRegistry::getGuide(QLatin1String(close_deal_guide::kGuideKey));
    close_deal_guide::setSheetOpen(true);
    QFuture<QVariant> result = zelto_guide_sheet::show(context, *guide);
    // A dismissed sheet finishes without a value: the continuation reads none.
    return result.then([](QFuture<QVariant> closed) {
        close_deal_guide::setSheetOpen(false);
        return closed.resultCount() > 0 ? closed.result() : QVariant();
    });
}

}  // namespace close_deal_guide_sheet
