// The built-in guides: page headers' Help by key or title, the workspace sections' Help, and the
// mobile home's how-to card with the Help Center.
#include "main/wiring/feature_wiring.h"

#include "models/guide/zelto_guide_registry.h"
#include "screens/workspace/desktop/section_pages.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/app_bars.h"

#include <QPointer>

namespace feature_wiring {

void installGuides() {
    glass_guides::setHooks({
        [](const QString& title) { return ZeltoGuideRegistry::getGuideFor(title) != nullptr; },
        [](QWidget* from, const QString& key) {
            QPointer<QWidget> guard(from);
            QCoro::connect(ZeltoGuideLauncher::show(guard, key), from, [](bool) {});
        },
        [](QWidget* from, const QString& title) {
            if (const ZeltoGuide* guide = ZeltoGuideRegistry::getGuideFor(title)) {
                (void)zelto_guide_sheet::show(from, *guide);
            }
        },
    });
    section_pages::setGuideLauncher([](QWidget* context, const QString& key) {
        QPointer<QWidget> guard(context);
        QCoro::connect(ZeltoGuideLauncher::show(guard, key), context, [](bool) {});
    });
}

}  // namespace feature_wiring
