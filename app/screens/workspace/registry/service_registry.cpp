// The module registry: presentation, titles and openers of the 23 workspace modules.
#include "screens/workspace/registry/service_registry.h"

#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "screens/workspace/registry/service_access.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "ui/presentation/design_context.h"

#include <QHash>

namespace service_registry {
namespace {

// Rows are filled by position, so a new field must go into each row at the same place. The text is
// UTF-8 and is decoded in textOf().
struct Row {
    ServiceKey key;
    const char* icon;
    std::optional<QRgb> color;
    const char* asset;  // file under assets/modules/, or nullptr
    bool comingSoon;
    ServiceOpenKind kind;
    const char* titleEn;
    const char* titleAr;  // nullptr: the English title through the copy table; "" : the same text
    const char* subtitleEn;
    const char* subtitleAr;  // nullptr: through the copy table
};

using K = ServiceKey;
using O = ServiceOpenKind;

// Catalogue order.
const std::array<Row, 23>& rows() {
    // The row order is what catalogueOrder() returns. Adding a module means raising the array size
    // here, in the return type and in catalogueOrder() together; a size larger than the number of
    // rows would leave value-initialized rows at the end, without titles.
    static const std::array<Row, 23> table = {{
        {K::addDeal, "add_rounded", 0xFF44BBA4, "close-deal.png", false, O::modulePage, "Close Deal",
         "إغلاق صفقة عقارية", "Create deal, attach lead & financing", "أنشئ صفقة، اربط العميل المحتمل والتمويل"},
        {K::zeltoMaps, "map_rounded", 0xFF2F80ED, "maps-off.png", false, O::modulePage, "Zelto Maps", "",
         "Interactive Map — projects & heatmaps", "خريطة تفاعلية — مشاريع وخرائط حرارية"},
        {K::intelligenceMap, "hub_rounded", 0xFF00C7A5, "maps-off.png", false, O::modulePage, "Intelligence Map",
         "خريطة الذكاء العقاري", "Live market heatmaps, projects and analytics",
         "خرائط حرارية مباشرة للسوق والمشاريع والتحليلات"},
        {K::crm, "groups_rounded", 0xFFE0B647, "crm.png", false, O::modulePage, "ZELTO CRM", "",
         "Contacts, Kanban & tasks", "جهات الاتصال، كانبان والمهام"},
        {K::buyLeads, "storefront_rounded", 0xFF7E6CF2, "leads.png", false, O::modulePage, "ZELTO Leads", "",
         "Lead marketplace — instant assignment", "سوق العملاء المحتملين — تعيين فوري"},
        {K::zeltoAgent, "hub_rounded", 0xFF8B5CF6, "ai.png", false, O::modulePage, "Zelto Agent", "وكيل زيلتو",
         "Your private operating twin for tasks and actions", "مساعدك التشغيلي الخاص لتنفيذ المهام والإجراءات"},
        {K::aiChat, "auto_awesome_rounded", 0xFF2BC2D6, "ai.png", false, O::modulePage, "ZELTO AI", "",
         "Advanced, context-aware agent assistant", "مساعد متقدم للوسيط يفهم السياق"},
        {K::referZelto, "card_giftcard_rounded", 0xFF44BBA4, "refer.png", false, O::modulePage, "ZELTO Refer", "",
         "Invite agents & earn rewards", nullptr},
        {K::zeltoConcierge, "room_service_rounded", 0xFFDA5D7A, "concierge.png", false, O::modulePage,
         "ZELTO Concierge", "", "Premium done-for-you support", nullptr},
        {K::zeltoListing, "add_home_work_rounded", 0xFF5E81F4, "listings.png", false, O::modulePage, "ZELTO Listings",
         "إدراجات ZELTO", "Create, pay, submit and track property listings.",
         "أنشئ الإدراجات العقارية وادفع وأرسل وتابع حالتها."},
        {K::mediaHub, "video_camera_front_rounded", 0xFFFFAB40, nullptr, true, O::none, "Media Hub", nullptr,
         "Studio access for agents & content creation", nullptr},
        {K::zeltoExclusive, "workspace_premium_rounded", 0xFFFFD740, nullptr, true, O::none, "Zelto Exclusive",
         nullptr, "Exclusive developer projects (soon)", nullptr},
        {K::training, "school_rounded", 0xFF40C4FF, nullptr, true, O::none, "Training", nullptr,
         "Professional training & certifications", nullptr},
        {K::zeltoMedia, "movie_creation_outlined", std::nullopt, "media.png", false, O::modulePage, "ZELTO Media",
         "Zelto ميديا", "Brand assets and media production", "أصول العلامة التجارية وإنتاج الوسائط"},
        {K::zeltoAcademy, "school_outlined", std::nullopt, "academy.png", false, O::modulePage, "Zelto Academy",
         "أكاديمية Zelto", "Training, certifications, and workshops", "تدريب، شهادات، وورش عمل"},
        {K::zeltoAiStudio, "auto_awesome_rounded", std::nullopt, "studio.png", false, O::modulePage,
         "Zelto AI Studio", "استوديو زيلتو للذكاء الاصطناعي", "AI chat, websites, Brand Studio and Social Autopilot",
         "محادثة ذكية، ومواقع، واستوديو العلامة، والنشر التلقائي"},
        {K::pemqaMarketplace, "storefront_rounded", std::nullopt, "pemqa.png", false, O::modulePage,
         "PEMQA Marketplace", "سوق PEMQA", "Services, buyer orders, delivery and marketplace activity",
         "الخدمات وطلبات المشترين والتسليم ونشاط السوق"},
        {K::zeltoMonitor, "monitor_heart_outlined", 0xFFFF6B22, "monitor.png", false, O::accessOpener,
         "Zelto Monitor", "مراقب Zelto", "Market, transactions, comparisons and calculators",
         "السوق والمعاملات والمقارنات والحاسبات"},
        {K::propertyInsights, "auto_awesome_outlined", 0xFFAC87FF, "insights.png", false, O::accessOpener,
         "Zelto Insights", "رؤى زيلتو", "Personal insights, market evidence and Zelto Agent follow-up.",
         "رؤى شخصية وأدلة السوق ومتابعة مع وكيل زيلتو."},
        {K::zeltoCalling, "phone_in_talk_outlined", 0xFFFF6B35, nullptr, false, O::selfGuardedPage,
         "ZELTO CALLING", "اتصالات زيلتو", "Business numbers, prepaid minutes and real calls.",
         "رقم أعمالك ودقائقك ومكالماتك."},
        {K::zeltoZero, "radar_rounded", 0xFFFF5200, "zero.png", false, O::accessOpener, "ZELTO ZERO", "زيلتو زيرو",
         "Discover your next move from market evidence, even with zero leads.",
         "اكتشف فرصتك التالية من أدلة السوق، حتى بدون عملاء."},
        {K::zeltoRfp, "playlist_add_check_circle_outlined", 0xFF44BBA4, "crm.png", false, O::selfGuardedPage,
         "ZELTO RFP", "طلبات مشاريع زيلتو", "Your customer’s requirement. Project proposals from QOVAs.",
         "متطلبات عميلك، ومقترحات المشاريع من QOVA."},
        {K::weeklyBrief, "sensors_rounded", 0xFFFF5200, "briefing.png", false, O::selfGuardedPage, "Weekly Briefing",
         "الملخص الأسبوعي", "Live weekly briefings and Academy replays.", "اللقاء الأسبوعي المباشر وتسجيلات الأكاديمية."},
    }};
    return table;
}

// Being a function-local static, the table exists from its first use, so setPageBuilder() works
// even when called during static initialization. Keys are the enum values cast to int, and every
// access must use the same cast.
QHash<int, PageBuilder>& pageBuilders() {
    static QHash<int, PageBuilder> builders;
    return builders;
}

// Kept apart from the page builders because an opener takes over the whole opening, gates
// included. Only rows of kind accessOpener look here.
QHash<int, Opener>& accessOpeners() {
    static QHash<int, Opener> openers;
    return openers;
}

// Returns a function instead of a string, so the language is read at each call and a registry
// built earlier follows a language change.
std::function<QString()> textOf(const char* english, const char* arabic) {
    const QString en = QString::fromUtf8(english);
    if (arabic == nullptr) {
        return [en] { return design::context().copy(en); };
    }
    // An empty Arabic text means the same wording in both languages: "Zelto Maps" stays as it is
    // in Arabic. "Media Hub" has nullptr instead and goes through the copy table above.
    const QString ar = *arabic == '\0' ? en : QString::fromUtf8(arabic);
    return [en, ar] { return design::context().pick(en, ar); };
}

// The module's entry screen, or the honest page while its feature is not part of this version.
QWidget* buildEntry(ServiceKey key, const QString& title, QWidget* parent) {
    // The lookup happens when the page is built, so a builder installed after
    // buildServiceRegistry() is still found.
    const auto found = pageBuilders().constFind(static_cast<int>(key));
    if (found != pageBuilders().constEnd() && *found) {
        return (*found)(parent);
    }
    return new FeatureUnavailablePage(title, parent);
}

void pushPage(QWidget* context, const DesktopPageBuilder& builder, const QString& routeName) {
    desktop_navigation::desktopPush(context, builder, routeName);
}

// Everything is taken by value because the coroutine outlives the lambda that calls it, whose
// locals are gone after the first wait. The caller drops the returned task; a QCoro task starts at
// once and carries on without it.
QCoro::Task<void> openWithGates(QPointer<QWidget> context, QStringList keys, ServiceKey key, QString title) {
    // The gates are asked one after another and the first refusal ends the run, so later gates
    // aren't asked and no page is pushed.
    for (const QString& gate : keys) {
        QCoro::Task<bool> check = ZeltoModuleGateTap::canOpen(context, gate);
        const bool allowed = co_await std::move(check);
        // The context is tested after each wait, since the widget can be destroyed while a gate is
        // being decided.
        if (!allowed || !context) {
            co_return;
        }
    }
    pushPage(
        context.data(),
        [key, title](QWidget* parent) {
            // The page is guarded by the module's own key as well, which may differ from the gates
            // just asked: the list can include "workspace.intelligenceMap" for another module.
            return new WorkspaceModuleBoundary(workspace_module_control::workspaceModuleKey(key),
                                               [key, title](QWidget* inner) { return buildEntry(key, title, inner); },
                                               parent);
        },
        title);
}

// Each opener captures only the key and looks up title, builder and opener when it is called. It
// doesn't ask the tap check of onStart() itself, so calling it directly skips that step.
Opener openerFor(const Row& row) {
    const ServiceKey key = row.key;
    switch (row.kind) {
    case ServiceOpenKind::none:
        // The empty function marks a module that can't be opened; startService() returns on it
        // before any gate is asked.
        return {};
    case ServiceOpenKind::modulePage:
        return [key](QWidget* context) {
            // The title is resolved at the tap, so the route name is in the current language.
            // definitionOf() creates another opener on the way but doesn't run it, so there is no
            // recursion.
            const QString title = definitionOf(key).title();
            pushPage(
                context,
                [key, title](QWidget* parent) {
                    return new WorkspaceModuleBoundary(
                        workspace_module_control::workspaceModuleKey(key),
                        [key, title](QWidget* inner) { return buildEntry(key, title, inner); }, parent);
                },
                title);
        };
    case ServiceOpenKind::selfGuardedPage:
        return [key](QWidget* context) {
            const QString title = definitionOf(key).title();
            // Read at the tap and captured, because it decides whether the page below is wrapped
            // in a boundary.
            const bool installed = pageBuilders().contains(static_cast<int>(key));
            pushPage(
                context,
                [key, title, installed](QWidget* parent) -> QWidget* {
                    // The installed page guards itself, so it is built without a boundary and the
                    // module isn't checked by two guards.
                    if (installed) {
                        return buildEntry(key, title, parent);
                    }
                    // Until the feature's own page (which guards itself) lands, guard the notice here.
                    return new WorkspaceModuleBoundary(
                        workspace_module_control::workspaceModuleKey(key),
                        [key, title](QWidget* inner) { return buildEntry(key, title, inner); }, parent);
                },
                title);
        };
    case ServiceOpenKind::accessOpener:
        return [key](QWidget* context) {
            const auto found = accessOpeners().constFind(static_cast<int>(key));
            // An installed opener replaces everything below: no gate is asked and no page is
            // pushed here.
            if (found != accessOpeners().constEnd() && *found) {
                (*found)(context);
                return;
            }
            // The gates the owning feature's opener asks, then the honest page.
            QStringList gates;
            if (key == ServiceKey::zeltoZero) {
                gates = {QStringLiteral("workspace.zeltoZero")};
            } else {
                // Property insights asks three gates, its own first, then the intelligence map and
                // the monitor. The monitor asks just the last two, and zeltoZero above only its
                // own.
                if (key == ServiceKey::propertyInsights) {
                    gates.append(QStringLiteral("workspace.propertyInsights"));
                }
                gates.append(QStringLiteral("workspace.intelligenceMap"));
                gates.append(QStringLiteral("workspace.zeltoMonitor"));
            }
            (void)openWithGates(QPointer<QWidget>(context), gates, key, definitionOf(key).title());
        };
    }
    // Reached only by a value outside the enumerators; it behaves like kind none.
    return {};
}

ServiceDefinition fromRow(const Row& row) {
    ServiceDefinition definition;
    definition.key = row.key;
    definition.icon = QString::fromLatin1(row.icon);
    // Without a colour the definition keeps its default one. fromRgba reads the alpha from the top
    // byte, so 0xFF44BBA4 is fully opaque.
    if (row.color) {
        definition.color = QColor::fromRgba(*row.color);
    }
    // Modules may share an image: "maps-off.png" serves both Zelto Maps and the intelligence map.
    // Without a file the path isn't set.
    if (row.asset != nullptr) {
        definition.assetPath = QStringLiteral("assets/modules/") + QString::fromLatin1(row.asset);
    }
    definition.title = textOf(row.titleEn, row.titleAr);
    definition.subtitle = textOf(row.subtitleEn, row.subtitleAr);
    definition.comingSoon = row.comingSoon;
    definition.openKind = row.kind;
    definition.open = openerFor(row);
    return definition;
}

}  // namespace

// Derived from rows() once, so the order has a single source and can't drift from the table.
const std::array<ServiceKey, 23>& catalogueOrder() {
    static const std::array<ServiceKey, 23> order = [] {
        std::array<ServiceKey, 23> keys{};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = rows()[i].key;
        }
        return keys;
    }();
    return order;
}

// The map sorts by enum value, not by catalogue order, so a list shown in catalogue order must
// walk catalogueOrder() and look each key up. emplace keeps the first row of a duplicate key, the
// same one definitionOf() finds.
std::map<ServiceKey, ServiceDefinition> buildServiceRegistry() {
    std::map<ServiceKey, ServiceDefinition> registry;
    for (const Row& row : rows()) {
        registry.emplace(row.key, fromRow(row));
    }
    return registry;
}

// Builds a fresh definition on each call. A key without a row gives a default-constructed
// definition, not an error.
ServiceDefinition definitionOf(ServiceKey key) {
    for (const Row& row : rows()) {
        if (row.key == key) {
            return fromRow(row);
        }
    }
    return {};
}

// Installing again replaces the earlier builder, and an empty one uninstalls it, so the module
// shows FeatureUnavailablePage again. Definitions already handed out follow the change, because
// their openers look the builder up when used.
void setPageBuilder(ServiceKey key, PageBuilder builder) {
    if (builder) {
        pageBuilders().insert(static_cast<int>(key), std::move(builder));
    } else {
        pageBuilders().remove(static_cast<int>(key));
    }
}

// Follows the same install and remove rule. It has an effect only for rows of kind accessOpener;
// without an opener these fall back to the gates in openerFor().
void setAccessOpener(ServiceKey key, Opener opener) {
    if (opener) {
        accessOpeners().insert(static_cast<int>(key), std::move(opener));
    } else {
        accessOpeners().remove(static_cast<int>(key));
    }
}

}  // namespace service_registry

namespace {

QCoro::Task<void> startService(QPointer<QWidget> context, ServiceKey key, std::function<void(QWidget*)> open) {
    // Tested before the access check, so a module without an open action causes neither a gate
    // question nor a sheet.
    if (!open) {
        co_return;
    }
    QCoro::Task<bool> decision = requireServiceAccessOrShowSheet(context, key);
    const bool allowed = co_await std::move(decision);
    // The context is tested again because the widget may be gone once the check has been awaited;
    // open then gets a live pointer.
    if (allowed && context && open) {
        open(context.data());
    }
}

}  // namespace

QCoro::Task<void> ServiceDefinition::onStart(QPointer<QWidget> context) const {
    // A coming-soon module has no open action: nothing is asked and nothing is shown.
    return startService(std::move(context), key, comingSoon ? std::function<void(QWidget*)>() : open);
}
