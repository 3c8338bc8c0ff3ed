// The built-in guides: page headers' Help by key or title, the workspace sections' Help, the mobile
// home's how-to card with the Help Center, what's new, the release welcome and the home promotions.
#include "main/wiring/feature_wiring.h"

#include "models/guide/zelto_guide_registry.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/maps/map_experience_host.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/how_to_use/how_to_use_screen.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/promotions/home_promotion_host.h"
#include "screens/release_welcome/release_welcome.h"
#include "screens/workspace/desktop/section_pages.h"
#include "services/startup/startup_backend.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"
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

// The map host pushed over the page, opened at the promoted developer or project.
QCoro::Task<void> openPromotedMap(QPointer<QWidget> from, HomePromotion promotion) {
    if (!from) {
        co_return;
    }
    MapPageOptions options;
    options.showBackButton = true;
    options.allowBackButton = true;
    if (promotion.targetType() == u"project") {
        options.initialProjectId = promotion.targetId();
    } else {
        options.initialDeveloper = promotion.targetId();
    }
    desktop_navigation::desktopPush(
        from, [options](QWidget* parent) -> QWidget* { return new MapExperienceHost(options, parent); },
        QStringLiteral("/maps"));
    co_return;
}

// The home's map opening for a promotion: an employee needs the team permission "maps", then the
// module control of the maps decides.
QCoro::Task<void> openPromotionMap(QPointer<QWidget> from, HomePromotion promotion) {
    const AppStore& store = main::appStore();
    if (store.userType() == u"handyman" && !store.canAccessTeamFeature(u"maps")) {
        page_toast::show(DesignContext::instance().pick(QStringLiteral("Maps access is not enabled for your team account."),
                                                        QStringLiteral("صلاحية الخرائط غير متاحة لحساب فريقك.")),
                         AppToastType::info);
        co_return;
    }
    auto gate = ZeltoModuleGateTap::run(from, QStringLiteral("workspace.zeltoMaps"),
                                        [from, promotion] { return openPromotedMap(from, promotion); });
    (void)co_await std::move(gate);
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
    home.promotionHost = [](QWidget* page, const QString& scope, std::function<void()> changed) -> QObject* {
        auto* host = new HomePromotionHost(page, scope, &openPromotionMap);
        QObject::connect(&host->controller(), &HomePromotionController::changed, host,
                         [changed = std::move(changed)] { changed(); });
        return host;
    };
    home.hasHomePromotions = [](QObject* host) {
        auto* promotions = qobject_cast<HomePromotionHost*>(host);
        return promotions != nullptr && !promotions->controller().forPlacement(QStringLiteral("home")).isEmpty();
    };
    home.promotionSlider = [](QWidget* parent, QObject* host) -> QWidget* {
        auto* promotions = qobject_cast<HomePromotionHost*>(host);
        if (promotions == nullptr) {
            return nullptr;
        }
        QPointer<HomePromotionHost> guard(promotions);
        return new PromotionCarousel(
            &promotions->controller(),
            [guard](const HomePromotion& promotion) {
                if (guard) {
                    guard->open(promotion);
                }
            },
            parent);
    };
    home_openers::set(std::move(home));
}

}  // namespace feature_wiring
