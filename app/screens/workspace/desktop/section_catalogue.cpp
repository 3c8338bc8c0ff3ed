// The section catalogue: the 28 entries in both languages, their groups and what offers them.
#include "screens/workspace/desktop/section_catalogue.h"

#include "screens/workspace/desktop/section_pages.h"
#include "services/intelligence/intelligence_access.h"
#include "services/zero/zero_access.h"
#include "services/maps/map_experience_resolver.h"
#include "services/module_controls/module_gate_service.h"
#include "services/module_controls/workspace_module_keys.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "ui/presentation/design_context.h"

#include <boost/json.hpp>

// Builds the ordered list of desktop navigation entries from a constant table plus behaviour added
// per section, and supplies the access answers that behaviour needs. SectionEnvironment is a
// bundle of callbacks: live() wires them to the stores and services, and its methods combine them
// into decisions. buildItems walks the table, fixes the titles and descriptions in the current
// language, and attaches status and visibility closures that ask the callbacks again whenever they
// run. Ids and groups become strings by array position, so the name arrays must keep the order of
// the enums. mergeWith lays one utility bar setup over another, field by field.
ProviderDesktopUtilityConfig ProviderDesktopUtilityConfig::mergeWith(
    const std::optional<ProviderDesktopUtilityConfig>& other) const {
    if (!other) {
        return *this;
    }
    ProviderDesktopUtilityConfig merged;
    merged.title = other->title ? other->title : title;
    merged.subtitle = other->subtitle ? other->subtitle : subtitle;
    // An empty action list counts as not given, so the other config can replace the actions but
    // cannot clear them.
    merged.actions = other->actions.isEmpty() ? actions : other->actions;
    return merged;
}

namespace {

// Indexed by the numeric value of ProviderSectionId, so a new section needs its name at the same
// position as its enumerator. The strings matter beyond display: moduleControlKey looks the module
// up by them, so renaming one can detach a section from its control. There is one name more than
// the table has rows, because overview has no entry.
constexpr std::array<const char*, 29> kSectionNames = {
    "home",         "deals",          "closeDeal",    "zeltoMaps",        "intelligenceMap", "zeltoAcademy",
    "zeltoMedia",   "weeklyBrief",    "zeltoAgent",   "zeltoAi",          "aiStudio",        "zeltoLeads",
    "buyLeads",     "zeltoListings",  "zeltoRefer",   "zeltoConcierge",   "zeltoMonitor",    "pemqaMarketplace",
    "financeRequests", "overview",    "profile",      "wallet",           "walletHistory",   "bankDetails",
    "helpDesk",     "propertyInsights", "zeltoCalling", "zeltoZero",      "zeltoRfp",
};

// Indexed by the numeric value of ProviderNavGroupId, under the same ordering rule as the section
// names.
constexpr std::array<const char*, 5> kGroupNames = {"workspace", "sales", "growth", "finance", "support"};

}  // namespace

// The callbacks capture nothing and fetch their store or service when called. A sign-in, a
// language switch or a changed setting is therefore seen by an environment made earlier, and
// copies of it stay equivalent.
SectionEnvironment SectionEnvironment::live() {
    SectionEnvironment env;
    env.arabic = [] { return design::context().isArabic(); };
    env.canAccessTeamFeature = [](QStringView feature) { return main::appStore().canAccessTeamFeature(feature); };
    env.totalBooking = [] { return main::appStore().totalBooking(); };
    env.onlinePaymentStatus = [] { return main::appConfigurationStore().onlinePaymentStatus(); };
    env.bankList = [] { return main::rolesAndPermissionStore().bankList(); };
    env.helpDeskList = [] { return main::rolesAndPermissionStore().helpDeskList(); };
    env.signedIn = [] { return main::appStore().isLoggedIn(); };
    env.isEmployee = [] { return main::appStore().userType() == QLatin1String("handyman"); };
    env.userType = [] { return main::appStore().userType(); };
    env.intelligenceSwitchOn = [] { return IntelligenceMapFeatureGate::enabled(); };
    env.mapsOff = [] { return provider_sections::mapRolloutOff(); };
    env.moduleStatus = [](const QString& key) { return ZeltoModuleGateService::instance().statusOf(key); };
    return env;
}

// Without a status callback each module counts as enabled. With one, only the exact word "enabled"
// passes, so an unknown or empty status closes the module.
bool SectionEnvironment::moduleEnabled(const QString& key) const {
    return !moduleStatus || moduleStatus(key) == QLatin1String("enabled");
}

// The narrower test: a status that is neither "enabled" nor "hidden" makes both this and
// moduleEnabled false, which leaves the section listed but locked. Without a callback nothing is
// hidden.
bool SectionEnvironment::moduleHidden(const QString& key) const {
    return moduleStatus && moduleStatus(key) == QLatin1String("hidden");
}

// The userType callback wins whenever it is set, even if it returns an empty string. Only without
// it is the type derived from isEmployee, and with neither callback the session counts as
// "provider".
QString SectionEnvironment::sessionUserType() const {
    if (userType) {
        return userType();
    }
    return isEmployee && isEmployee() ? QStringLiteral("handyman") : QStringLiteral("provider");
}

ZeroAccessFacts SectionEnvironment::zeroFacts() const {
    ZeroAccessFacts facts;
    // A missing signedIn callback counts as signed out, so an incomplete environment leans towards
    // no access.
    facts.signedIn = signedIn && signedIn();
    facts.userType = sessionUserType();
    facts.canAccessTeamFeature = canAccessTeamFeature;
    // This closure holds a pointer to the environment, so the facts must not outlive it. The two
    // callers below use them up within a single expression.
    facts.moduleEnabled = [this](const QString& key) { return moduleEnabled(key); };
    return facts;
}

// Controls whether the zeltoZero entry is visible at all, while zeroAllowed controls whether it is
// locked. A user with the first but not the second sees the entry marked Locked.
bool SectionEnvironment::zeroPermitted() const { return ZeroAccess::permitted(zeroFacts()); }

bool SectionEnvironment::zeroAllowed() const { return ZeroAccess::allowed(zeroFacts()); }

// Hands over the same session facts as zeroFacts, but with the intelligence switch in place of the
// module test.
bool SectionEnvironment::intelligencePermitted() const {
    IntelligenceAccessFacts facts;
    facts.signedIn = signedIn && signedIn();
    facts.userType = sessionUserType();
    facts.canAccessTeamFeature = canAccessTeamFeature;
    facts.switchOn = intelligenceSwitchOn;
    return IntelligenceV2Access::permitted(facts);
}

bool SectionEnvironment::propertyInsightsAllowed() const {
    // An employee also needs the "ai" team feature; other users pass on the intelligence
    // permission alone. The feature callback is called without a test for being set, so an
    // environment whose isEmployee can answer true must provide it.
    return intelligencePermitted() && (!(isEmployee && isEmployee()) || canAccessTeamFeature(u"ai"));
}

namespace provider_sections {

// A value beyond the array makes at() throw std::out_of_range instead of reading past the end.
QString name(ProviderSectionId id) { return QString::fromLatin1(kSectionNames.at(static_cast<std::size_t>(id))); }

// The inverse of name(): an exact, case-sensitive match whose index is cast back to the id.
// "deals" matches at index 1 and gives the enumerator with value 1. "overview" is also accepted
// although the catalogue has no such entry, so resolvedEntry then sends it to home.
std::optional<ProviderSectionId> fromName(const QString& name) {
    for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
        if (name == QLatin1String(kSectionNames[i])) {
            return static_cast<ProviderSectionId>(i);
        }
    }
    return std::nullopt;
}

QString groupName(ProviderNavGroupId group) {
    return QString::fromLatin1(kGroupNames.at(static_cast<std::size_t>(group)));
}

// Works like fromName: "growth" matches at index 2 and becomes the group with that value, and an
// unknown name gives no group.
std::optional<ProviderNavGroupId> groupFromName(const QString& name) {
    for (std::size_t i = 0; i < kGroupNames.size(); ++i) {
        if (name == QLatin1String(kGroupNames[i])) {
            return static_cast<ProviderNavGroupId>(i);
        }
    }
    return std::nullopt;
}

const std::array<ProviderNavGroupId, 5>& groups() {
    static const std::array<ProviderNavGroupId, 5> all = {ProviderNavGroupId::workspace, ProviderNavGroupId::sales,
                                                          ProviderNavGroupId::growth, ProviderNavGroupId::finance,
                                                          ProviderNavGroupId::support};
    return all;
}

// There is no default case, so a compiler that warns about unhandled enumerators points to a group
// added without an icon. The empty string after the switch is reached only by a value with no
// case.
QString groupIcon(ProviderNavGroupId group) {
    switch (group) {
    case ProviderNavGroupId::workspace:
        return QStringLiteral("home_work");
    case ProviderNavGroupId::sales:
        return QStringLiteral("trending_up");
    case ProviderNavGroupId::growth:
        return QStringLiteral("auto_graph");
    case ProviderNavGroupId::finance:
        return QStringLiteral("account_balance");
    case ProviderNavGroupId::support:
        return QStringLiteral("support_agent");
    }
    return {};
}

QString groupTitle(ProviderNavGroupId group, bool arabic) {
    switch (group) {
    case ProviderNavGroupId::workspace:
        return arabic ? QStringLiteral("مساحة العمل") : QStringLiteral("Workspace");
    case ProviderNavGroupId::sales:
        return arabic ? QStringLiteral("المبيعات") : QStringLiteral("Sales");
    case ProviderNavGroupId::growth:
        return arabic ? QStringLiteral("النمو") : QStringLiteral("Growth");
    case ProviderNavGroupId::finance:
        return arabic ? QStringLiteral("المالية") : QStringLiteral("Finance");
    case ProviderNavGroupId::support:
        return arabic ? QStringLiteral("الدعم") : QStringLiteral("Support");
    }
    return {};
}

// Sections count as modules unless they are listed here, so a newly added id is a module by
// default. That also makes wallet and walletHistory modules.
bool isModuleSection(ProviderSectionId id) {
    using S = ProviderSectionId;
    switch (id) {
    case S::home:
    case S::deals:
    case S::pemqaMarketplace:
    case S::financeRequests:
    case S::overview:
    case S::profile:
    case S::bankDetails:
    case S::helpDesk:
        return false;
    default:
        return true;
    }
}

// No key means the section has no module control; callers then skip the module test rather than
// treat the section as closed.
std::optional<QString> moduleControlKey(ProviderSectionId id) {
    return workspace_module_control::workspaceSectionKey(name(id));
}

// The default is the opposite of isModuleSection: an id not listed here keeps the status of its
// own entry, as pemqaMarketplace and zeltoMonitor do. zeltoZero is listed, though entitlementFor
// answers for it before it asks this.
bool isAccessLabelled(ProviderSectionId id) {
    using S = ProviderSectionId;
    switch (id) {
    case S::closeDeal:
    case S::zeltoMaps:
    case S::intelligenceMap:
    case S::zeltoAcademy:
    case S::zeltoMedia:
    case S::weeklyBrief:
    case S::zeltoAgent:
    case S::zeltoAi:
    case S::aiStudio:
    case S::zeltoLeads:
    case S::zeltoRfp:
    case S::buyLeads:
    case S::zeltoListings:
    case S::zeltoRefer:
    case S::zeltoConcierge:
    case S::zeltoZero:
    case S::zeltoCalling:
    case S::propertyInsights:
    case S::wallet:
    case S::walletHistory:
        return true;
    default:
        return false;
    }
}

// Resolved anew on each call; any mode other than off keeps the maps entry in the catalogue.
bool mapRolloutOff() {
    return MapExperienceResolver::resolve() == MapExperienceMode::off;
}

namespace {

struct Entry {
    ProviderSectionId id;
    ProviderNavGroupId group;
    const char* icon;
    const char* titleEn;
    const char* titleAr;  // "" : the same in both languages
    const char* descriptionEn;
    const char* descriptionAr;
};

using S = ProviderSectionId;
using G = ProviderNavGroupId;

// Row order is the order of the finished list, and it differs from the enum order: zeltoRfp has
// the last name but sits in the middle here. The array size must match the rows. Too many rows do
// not compile, while a size raised without a row leaves a zeroed entry whose null text pointers
// textIn would read.
const std::array<Entry, 28>& entries() {
    static const std::array<Entry, 28> table = {{
        {S::home, G::workspace, "home", "Home", "الرئيسية", "Provider dashboard, ZELTO modules, and daily activity",
         "لوحة تحكم المزود، وحدات ZELTO، والنشاط اليومي"},
        {S::deals, G::sales, "receipt_long", "Deals", "الصفقات العقارية",
         "Booking pipeline, tracked closings, and deal activity", "مسار الحجز، الإغلاقات المتابعة، ونشاط الصفقات"},
        {S::closeDeal, G::sales, "handshake", "Close Deal", "إغلاق صفقة عقارية",
         "Create and manage deal-closing workflows", "إنشاء وإدارة سير عمل إغلاق الصفقات"},
        {S::zeltoMaps, G::growth, "map", "Zelto Maps", "", "Maps, launches, and project discovery",
         "الخرائط، الإطلاقات، واكتشاف المشاريع"},
        {S::intelligenceMap, G::growth, "hub", "Intelligence Map", "خريطة الذكاء العقاري",
         "Open the interactive Zelto Map with developer exclusives, off-plan projects and AI heatmaps.",
         "افتح خريطة Zelto التفاعلية مع عروض المطوّرين الحصرية، مشاريع على المخطط وخرائط حرارية بالذكاء الاصطناعي."},
        {S::zeltoAcademy, G::growth, "school", "Zelto Academy", "أكاديمية Zelto", "Training, programs, and certifications",
         "التدريب، البرامج، والشهادات"},
        {S::zeltoMedia, G::growth, "video_camera_front", "ZELTO Media", "Zelto ميديا",
         "Media hub, content, and production tools", "مركز الميديا، المحتوى، وأدوات الإنتاج"},
        {S::weeklyBrief, G::growth, "calendar_month", "Weekly Briefings", "الإحاطات الأسبوعية",
         "This week schedule, meetings, and project sessions", "جدول هذا الأسبوع، الاجتماعات، وجلسات المشاريع"},
        {S::zeltoAgent, G::growth, "hub", "Zelto Agent", "وكيل زيلتو", "Your private operating twin for tasks and actions",
         "مساعدك التشغيلي الخاص لتنفيذ المهام والإجراءات"},
        {S::zeltoAi, G::growth, "auto_awesome", "ZELTO AI", "", "AI assistant, prompts, and broker support",
         "مساعد الذكاء الاصطناعي، الأوامر، ودعم الوكلاء"},
        {S::aiStudio, G::growth, "dashboard_customize", "Zelto AI Studio", "استوديو زيلتو للذكاء الاصطناعي",
         "AI chat, websites, Brand Studio and Social Autopilot", "محادثة ذكية، ومواقع، واستوديو العلامة، والنشر التلقائي"},
        {S::zeltoLeads, G::sales, "people_outline", "CRM", "", "Open CRM leads, follow-up, and pipeline work",
         "فتح عملاء CRM، المتابعة، وعمل المسار"},
        {S::buyLeads, G::sales, "shopping_bag", "Buy Leads", "شراء العملاء المحتملين",
         "Purchase and review lead packages and inventory", "شراء ومراجعة باقات العملاء والمخزون"},
        {S::zeltoListings, G::sales, "add_home_work", "Listings", "الإدراجات", "Create, submit, and track property listings",
         "إنشاء، تقديم، ومتابعة قوائم العقارات"},
        {S::pemqaMarketplace, G::sales, "storefront", "PEMQA Marketplace", "سوق PEMQA",
         "Services, buyer orders, delivery and marketplace activity", "الخدمات وطلبات المشترين والتسليم ونشاط السوق"},
        {S::zeltoRefer, G::sales, "token", "Zelto Refer", "", "Referral opportunities and commission requests", ""},
        {S::zeltoConcierge, G::sales, "pan_tool", "Zelto Concierge", "", "Concierge requests and service coordination", ""},
        {S::zeltoMonitor, G::growth, "monitor", "Zelto Monitor", "مراقب Zelto",
         "DLD market intelligence, area rankings and transaction signals in one command view.",
         "ذكاء سوق DLD، تصنيفات المناطق وإشارات المعاملات في عرض قيادي واحد."},
        {S::zeltoRfp, G::sales, "playlist_add_check_circle", "ZELTO RFP", "طلبات مشاريع زيلتو",
         "Customer requirements and QOVA proposals", "متطلبات العملاء ومقترحات QOVA"},
        {S::zeltoCalling, G::sales, "phone_in_talk", "ZELTO CALLING", "اتصالات زيلتو", "Business numbers, minutes and calls",
         "أرقام الأعمال والدقائق والمكالمات"},
        {S::zeltoZero, G::growth, "radar", "ZELTO ZERO", "زيلتو زيرو", "Proactive evidence-backed opportunities",
         "فرص استباقية تستند إلى الأدلة"},
        {S::propertyInsights, G::growth, "auto_awesome", "Zelto Insights", "رؤى زيلتو", "Personal insights and market evidence",
         "رؤى شخصية وأدلة السوق"},
        {S::financeRequests, G::sales, "account_balance", "Requests", "الطلبات",
         "Review and track incoming finance submissions", "مراجعة ومتابعة التقديمات المالية الواردة"},
        {S::profile, G::workspace, "person_outline", "Profile", "الملف الشخصي", "Account, billing, preferences",
         "الحساب، الفوترة، والتفضيلات"},
        {S::wallet, G::finance, "account_balance_wallet", "Wallet", "المحفظة", "Balance and payouts", "الرصيد والمدفوعات"},
        {S::walletHistory, G::finance, "receipt_long", "Wallet History", "سجل المحفظة", "Recent wallet transactions",
         "معاملات المحفظة الأخيرة"},
        {S::bankDetails, G::finance, "account_balance", "Bank Details", "تفاصيل البنك", "Linked payout accounts",
         "حسابات الدفع المرتبطة"},
        {S::helpDesk, G::support, "support_agent", "Help Desk", "مركز المساعدة", "Tickets and support", "التذاكر والدعم"},
    }};
    return table;
}

// An empty Arabic text falls back to English, so the title "CRM" stays "CRM" in Arabic, and
// zeltoRefer shows its English description. Both pointers must be non-null, since the first Arabic
// character is read directly.
QString textIn(bool arabic, const char* english, const char* arabicText) {
    if (arabic && *arabicText != '\0') {
        return QString::fromUtf8(arabicText);
    }
    return QString::fromUtf8(english);
}

}  // namespace

QList<ProviderNavItem> buildItems(const SectionEnvironment& environment, const SelectBySection& selectBySection) {
    // Language and map rollout are read once per build. Titles, descriptions and the Open and
    // Locked words made here keep that language, so a language switch needs a newly built list.
    const bool arabic = environment.arabic && environment.arabic();
    const bool mapsOff = environment.mapsOff && environment.mapsOff();
    // Captures the language by value because the status closures that copy this helper run after
    // buildItems has returned. The Arabic text needs UTF-8 decoding; the English words are plain
    // ASCII.
    const auto openOrAr = [arabic](const char* en, const char* ar) {
        return arabic ? QString::fromUtf8(ar) : QString::fromLatin1(en);
    };
    QList<ProviderNavItem> items;
    items.reserve(28);
    for (const Entry& entry : entries()) {
        // The row is left out altogether rather than made invisible, so itemFor finds nothing and
        // a request for this section resolves to home.
        if (entry.id == S::zeltoMaps && mapsOff) {
            continue;
        }
        ProviderNavItem item;
        item.id = entry.id;
        item.group = entry.group;
        item.icon = QString::fromLatin1(entry.icon);
        item.title = textIn(arabic, entry.titleEn, entry.titleAr);
        item.description = textIn(arabic, entry.descriptionEn, entry.descriptionAr);
        // Set before the switch so that home and pemqaMarketplace can turn it off again.
        item.allowFullscreen = true;
        switch (entry.id) {
        case S::home: {
            item.showShellHeader = true;
            item.showShellUtilityBar = true;
            item.allowFullscreen = false;
            item.statusLabel = [] { return QStringLiteral("Command view"); };
            ProviderDesktopUtilityConfig config;
            config.title = QStringLiteral("Workspace overview");
            config.subtitle = QStringLiteral("Your business at a glance.");
            // Each action keeps its own copy of selectBySection, as the reference parameter may be
            // gone by the time the action runs. With an empty callback the action does nothing.
            config.actions.append({QStringLiteral("Add Deal"), QStringLiteral("add_circle_outline"),
                                   [selectBySection](QWidget*) {
                                       if (selectBySection) {
                                           selectBySection(S::closeDeal);
                                       }
                                   },
                                   true});
            config.actions.append({QStringLiteral("Open CRM"), QStringLiteral("space_dashboard"),
                                   [selectBySection](QWidget*) {
                                       if (selectBySection) {
                                           selectBySection(S::zeltoLeads);
                                       }
                                   },
                                   false});
            item.utilityConfig = config;
            break;
        }
        case S::deals: {
            item.showShellHeader = true;
            const auto total = environment.totalBooking;
            item.statusLabel = [total]() -> QString {
                // A missing callback counts as zero, giving "0 tracked"; a total of 7 gives "7
                // tracked". The number is read each time the label is asked for.
                return QString(QString::number(total ? total() : 0) + QStringLiteral(" tracked"));
            };
            break;
        }
        case S::aiStudio: {
            item.showShellHeader = true;
            item.showShellUtilityBar = true;
            // Title and subtitle stay unset, so when this config is merged over another with
            // mergeWith, the other's texts remain and only the actions are replaced.
            ProviderDesktopUtilityConfig config;
            config.actions.append({QStringLiteral("Help"), QStringLiteral("help_outline"),
                                   [](QWidget* context) { section_pages::showGuide(context, QStringLiteral("agent_ai_studio")); },
                                   false});
            item.utilityConfig = config;
            break;
        }
        case S::pemqaMarketplace:
            item.allowFullscreen = false;
            break;
        case S::zeltoMonitor:
            item.statusLabel = [openOrAr] { return openOrAr("Open", "مفتوح"); };
            break;
        case S::zeltoRfp: {
            const auto can = environment.canAccessTeamFeature;
            // Without a feature callback the entry is visible, and with one the "crm" feature
            // decides. The zeltoCalling case follows the same rule with "lead_store".
            item.isVisible = [can] { return !can || can(u"crm"); };
            break;
        }
        case S::zeltoCalling: {
            const auto can = environment.canAccessTeamFeature;
            item.isVisible = [can] { return !can || can(u"lead_store"); };
            break;
        }
        case S::zeltoZero: {
            // The closure copies the whole environment rather than one callback, because
            // zeroPermitted works through several of them and zeroFacts needs a living object to
            // point to.
            item.isVisible = [environment] { return environment.zeroPermitted(); };
            item.statusLabel = [environment, openOrAr] {
                return environment.zeroAllowed() ? openOrAr("Open", "مفتوح") : openOrAr("Locked", "مقفل");
            };
            break;
        }
        case S::propertyInsights:
            // Only the label depends on access here. No visibility rule is attached, so a user
            // without the right still finds the entry, marked Locked.
            item.statusLabel = [environment, openOrAr] {
                return environment.propertyInsightsAllowed() ? openOrAr("Open", "مفتوح") : openOrAr("Locked", "مقفل");
            };
            break;
        case S::wallet:
        case S::walletHistory: {
            const auto online = environment.onlinePaymentStatus;
            // Unlike the team feature cases, a missing callback hides the entry: the payment
            // setting has to be present and on. bankDetails and helpDesk below follow the same
            // rule with their own permissions.
            item.isVisible = [online] { return online && online(); };
            break;
        }
        case S::bankDetails: {
            const auto bank = environment.bankList;
            item.isVisible = [bank] { return bank && bank(); };
            break;
        }
        case S::helpDesk: {
            const auto help = environment.helpDeskList;
            item.isVisible = [help] { return help && help(); };
            break;
        }
        // The remaining sections get only the table's texts and allowFullscreen; their other
        // fields keep the defaults of ProviderNavItem.
        default:
            break;
        }
        items.append(std::move(item));
    }
    return items;
}

}  // namespace provider_sections
