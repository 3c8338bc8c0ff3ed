// The built-in guides: page headers' Help by key or title, the workspace sections' Help, the mobile
// home's how-to card with the Help Center, what's new, the release welcome and the home promotions.
#include "main/wiring/feature_wiring.h"

#include "models/guide/zelto_guide_registry.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/how_to_use/how_to_use_screen.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/release_welcome/release_welcome.h"
#include "screens/workspace/desktop/section_pages.h"
#include "services/startup/startup_backend.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/app_bars.h"

#include <QPointer>

namespace feature_wiring {
namespace {

QCoro::Task<void> offerReleaseWelcome() {
    AppNavigator* root = AppNavigator::root();
    QPointer<QWidget> context = root != nullptr ? root->currentPage() : nullptr;
    co_await ZeltoReleaseCelebrationLauncher::maybeShow(context);
}

}  // namespace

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
    startup_backend::setReleaseWelcome(&offerReleaseWelcome);

    ProviderHomeOpeners home = home_openers::get();
    home.howToCard = [](QWidget* parent, std::function<void()> hide) -> QWidget* {
        return new DealHowToUseHomeCard(std::move(hide), parent);
    };
    home.offerWhatsNew = [](QWidget* context, std::function<bool()> ready) {
        ZeltoWhatsNewLauncher::maybeShowForCurrentVersion(context, std::move(ready));
    };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
