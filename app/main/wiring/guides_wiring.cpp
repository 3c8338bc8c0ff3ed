// The built-in guides: page headers' Help by key or title, the workspace sections' Help, the mobile
// home's how-to card with the Help Center, what's new, the release welcome and the home promotions.
#include "main/wiring/feature_wiring.h"

#include "models/guide/zelto_guide_registry.h"
#include "screens/home/mobile/home_openers.h"
#include "screens/maps/map_experience_host.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/registry/service_access.h"
#include "services/maps/map_experience_resolver.h"
#include "services/module_controls/module_gate_service.h"
#include "screens/how_to_use/how_to_use_screen.h"
#include "screens/how_to_use/whats_new.h"
#include "screens/promotions/home_promotion_host.h"
#include "screens/release_welcome/release_welcome.h"
#include "screens/workspace/desktop/section_pages.h"
#include "services/startup/startup_backend.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/app_bars.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

#include <memory>

namespace feature_wiring {
namespace {

// The page in front is looked up when the coroutine starts and not at installation. With no root
// navigator the context stays null and is still handed to maybeShow. The QPointer turns null by
// itself if that page is destroyed while the launcher is waiting.
QCoro::Task<void> offerReleaseWelcome() {
    AppNavigator* root = AppNavigator::root();
    QPointer<QWidget> context = root != nullptr ? root->currentPage() : nullptr;
    co_await ZeltoReleaseCelebrationLauncher::maybeShow(context);
}

// Turns the promotion's target type and id into the map's starting focus through
// home_openers::promotionMapFocus, so the rule for reading a target stays there. Both back flags
// are set because openPromotedMap puts the map over another page, which the user must be able to
// return to.
MapPageOptions promotedMapOptions(const HomePromotion& promotion) {
    MapPageOptions options;
    options.showBackButton = true;
    options.allowBackButton = true;
    const PromotionMapFocus focus = home_openers::promotionMapFocus(promotion.targetType(), promotion.targetId());
    options.initialDeveloper = focus.developer;
    options.initialProjectId = focus.project;
    return options;
}

// The third-generation map pushed over the page inside the maps module's boundary, focused on the
// promotion's target; completes when that page has closed. Any other map generation cannot show the
// destination and says so.
QCoro::Task<void> openPromotedMap(QPointer<QWidget> from, HomePromotion promotion) {
    // Both parameters are taken by value, so the coroutine keeps its own promotion across
    // suspensions. The page can be destroyed during any co_await below, so the guard is tested
    // again after each one before from is used.
    if (!from) {
        co_return;
    }
    QCoro::Task<bool> access = requireServiceAccessOrShowSheet(from, ServiceKey::zeltoMaps);
    const bool allowed = co_await std::move(access);
    if (!allowed || !from) {
        co_return;
    }
    // The steps run in a fixed order: service access first, then the module controls, then the map
    // generation. A user refused access never reaches the toast about the map version.
    QCoro::Task<void> controls = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(controls);
    if (!from) {
        co_return;
    }
    if (MapExperienceResolver::resolve() != MapExperienceMode::v3) {
        page_toast::show(DesignContext::instance().pick(
                             QStringLiteral("This destination requires Map V3, which is currently unavailable on this device."),
                             QStringLiteral("تتطلب هذه الوجهة خريطة V3 وهي غير متاحة حالياً على هذا الجهاز.")),
                         AppToastType::info);
        co_return;
    }
    const MapPageOptions options = promotedMapOptions(promotion);
    // desktopPush does not hand the page back here, so the builder reports it through this holder.
    // It is shared because the builder has its own copy, which stays valid even if it outlives
    // this coroutine. The inner QPointer goes null once the page is destroyed.
    auto pushed = std::make_shared<QPointer<QWidget>>();
    desktop_navigation::desktopPush(
        from,
        [options, pushed](QWidget* parent) -> QWidget* {
            // The boundary wraps the map and gets a factory for it, so MapExperienceHost is
            // created with whatever parent the boundary supplies. The key must stay the same as
            // the one openPromotionMap passes to the gate, or the two would follow different
            // module controls.
            auto* page = new WorkspaceModuleBoundary(
                QStringLiteral("workspace.zeltoMaps"),
                [options](QWidget* host) -> QWidget* { return new MapExperienceHost(options, host); }, parent);
            *pushed = page;
            return page;
        },
        QStringLiteral("/maps"));
    // Null here means that no page was built by the time the push returned, or that it is already
    // gone. Either way there is no object whose destruction could be awaited.
    if (pushed->isNull()) {
        co_return;
    }
    // Closing is recognised by destruction: a page that is merely hidden or covered keeps this
    // task waiting.
    auto closed = qCoro(pushed->data(), &QObject::destroyed);
    co_await std::move(closed);
}

// The home's map opening for a promotion: an employee needs the team permission "maps", then the
// module control of the maps decides.
QCoro::Task<void> openPromotionMap(QPointer<QWidget> from, HomePromotion promotion) {
    // Only the user type "handyman" is held to the team permission. For example, a handyman
    // without "maps" gets the toast and stops, while a handyman with it, or any other user type,
    // goes on to the gate.
    const AppStore& store = main::appStore();
    if (store.userType() == u"handyman" && !store.canAccessTeamFeature(u"maps")) {
        page_toast::show(DesignContext::instance().pick(QStringLiteral("Maps access is not enabled for your team account."),
                                                        QStringLiteral("صلاحية الخرائط غير متاحة لحساب فريقك.")),
                         AppToastType::info);
        co_return;
    }
    // The gate receives a function and not a started task, so nothing of openPromotedMap runs
    // until the gate calls it. The lambda copies from and promotion, and the gate's own result is
    // dropped.
    auto gate = ZeltoModuleGateTap::run(from, QStringLiteral("workspace.zeltoMaps"),
                                        [from, promotion] { return openPromotedMap(from, promotion); });
    (void)co_await std::move(gate);
}

}  // namespace

void installGuides() {
    // The hooks are matched by position: whether a title has a guide, open by key, open by title.
    // The first and third use the same registry lookup, so a title reported as having a guide is
    // also one that can be opened.
    glass_guides::setHooks({
        [](const QString& title) { return ZeltoGuideRegistry::getGuideFor(title) != nullptr; },
        [](QWidget* from, const QString& key) {
            QPointer<QWidget> guard(from);
            // The launcher's result is ignored. Passing from as the context ties the callback to
            // that widget's lifetime.
            QCoro::connect(ZeltoGuideLauncher::show(guard, key), from, [](bool) {});
        },
        [](QWidget* from, const QString& title) {
            // A title unknown to the registry opens nothing.
            if (const ZeltoGuide* guide = ZeltoGuideRegistry::getGuideFor(title)) {
                (void)zelto_guide_sheet::show(from, *guide);
            }
        },
    });
    section_pages::setGuideLauncher([](QWidget* context, const QString& key) {
        QPointer<QWidget> guard(context);
        QCoro::connect(ZeltoGuideLauncher::show(guard, key), context, [](bool) {});
    });
    // Only the function is registered here; the current page is looked up each time it is called.
    startup_backend::setReleaseWelcome(&offerReleaseWelcome);

    // The openers are read, changed and written back as one bundle, because other features fill
    // fields of the same bundle. Starting from an empty one would drop what they had installed
    // before this call.
    ProviderHomeOpeners home = home_openers::get();
    home.howToCard = [](QWidget* parent, std::function<void()> hide) -> QWidget* {
        return new DealHowToUseHomeCard(std::move(hide), parent);
    };
    home.offerWhatsNew = [](QWidget* context, std::function<bool()> ready) {
        ZeltoWhatsNewLauncher::maybeShowForCurrentVersion(context, std::move(ready));
    };
    // The host is returned as a plain QObject, and the two callbacks below cast it back. The
    // connection uses the host as its context, so changed is no longer called once the host is
    // gone. It is called without an emptiness test, so the caller must pass a real function.
    home.promotionHost = [](QWidget* page, const QString& scope, std::function<void()> changed) -> QObject* {
        auto* host = new HomePromotionHost(page, scope, &openPromotionMap);
        QObject::connect(&host->controller(), &HomePromotionController::changed, host,
                         [changed = std::move(changed)] { changed(); });
        return host;
    };
    // A null object or one of another type fails the cast and counts as having no promotions. Only
    // the placement "home" is asked for, so promotions for other placements do not make this true.
    home.hasHomePromotions = [](QObject* host) {
        auto* promotions = qobject_cast<HomePromotionHost*>(host);
        return promotions != nullptr && !promotions->controller().forPlacement(QStringLiteral("home")).isEmpty();
    };
    home.promotionSlider = [](QWidget* parent, QObject* host) -> QWidget* {
        auto* promotions = qobject_cast<HomePromotionHost*>(host);
        if (promotions == nullptr) {
            return nullptr;
        }
        // The carousel's tap handler may be called after the host has been destroyed; the guard
        // then makes the tap do nothing.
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
