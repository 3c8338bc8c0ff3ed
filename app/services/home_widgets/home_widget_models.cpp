// The home-widget catalogue, the selection and its stored form.
#include "services/home_widgets/home_widget_models.h"

#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <boost/json.hpp>

namespace {

// Converts through UTF-8 with an explicit length, so Arabic titles keep their letters and a null
// character inside the text does not cut it short. The result owns its characters, which lets
// `bytes` go out of scope here.
boost::json::string jsonText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return boost::json::string(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The braces fill the members of HomeWidgetModule in their declared order. All five are QString,
// so two swapped arguments would still compile and only show up as a wrong title or permission
// key. The literals are read as UTF-8 because the `ar` column is Arabic.
HomeWidgetModule entry(const char* id, const char* en, const char* ar, const char* asset, const char* team) {
    return {QString::fromUtf8(id), QString::fromUtf8(en), QString::fromUtf8(ar), QString::fromUtf8(asset),
            QString::fromUtf8(team)};
}

}  // namespace

boost::json::object HomeWidgetModule::toJson() const {
    return {{"id", jsonText(id)}, {"en", jsonText(en)}, {"ar", jsonText(ar)}, {"asset", jsonText(asset)}};
}

// The prefix test is case-sensitive: "ar" and "ar_AE" give the Arabic title, while "AR", "en" and
// an empty code give the English one.
QString HomeWidgetModule::title(const QString& languageCode) const {
    return languageCode.startsWith(QStringLiteral("ar")) ? ar : en;
}

namespace home_widget_models {

const QList<HomeWidgetModule>& catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The ids are also what a stored selection holds: after an id is renamed here,
    // selections stored with the old one lose that module the next time they are parsed.
    static const QList<HomeWidgetModule> modules{
        entry("addDeal", "Close a Deal", "إغلاق صفقة", "close-deal.png", "deals"),
        entry("weeklyBrief", "Weekly Brief", "الموجز الأسبوعي", "briefing.png", "tools"),
        entry("zeltoMaps", "ZELTO Maps", "خرائط زيلتو", "maps-off.png", "maps"),
        entry("intelligenceMap", "Intelligence Map", "خريطة المعلومات", "maps-off.png", "intelligence_map"),
        entry("crm", "ZELTO CRM", "إدارة العملاء", "crm.png", "crm"),
        entry("zeltoRfp", "ZELTO RFP", "طلبات مشاريع زيلتو", "crm.png", "crm"),
        // The catalogue's own key for calling is the lead store's, not the team permission "calls".
        entry("zeltoCalling", "ZELTO CALLING", "اتصالات زيلتو", "leads.png", "lead_store"),
        entry("buyLeads", "ZELTO Leads", "عملاء زيلتو المحتملون", "leads.png", "lead_store"),
        entry("zeltoZero", "ZELTO ZERO", "زيلتو زيرو", "zero.png", "intelligence_map"),
        entry("zeltoAgent", "ZELTO Agent", "وكيل زيلتو", "ai.png", "ai"),
        entry("aiChat", "ZELTO AI", "ذكاء زيلتو", "ai.png", "ai"),
        entry("referZelto", "ZELTO Refer", "إحالات زيلتو", "refer.png", "support"),
        entry("zeltoConcierge", "Concierge", "كونسيرج زيلتو", "concierge.png", "support"),
        entry("zeltoListing", "ZELTO Listings", "عقارات زيلتو", "listings.png", "tools"),
        entry("zeltoMedia", "ZELTO Media", "إعلام زيلتو", "media.png", "tools"),
        entry("zeltoAcademy", "ZELTO Academy", "أكاديمية زيلتو", "academy.png", "tools"),
        entry("zeltoAiStudio", "AI Studio", "استوديو الذكاء", "studio.png", "ai"),
        entry("pemqaMarketplace", "PEMQA Marketplace", "سوق PEMQA", "pemqa.png", "tools"),
        entry("exclusiveCatalog", "Exclusive", "العقارات الحصرية", "listings.png", "exclusive"),
        entry("deals", "My Deals", "صفقاتي", "close-deal.png", "deals"),
        entry("zeltoMonitor", "Zelto Monitor", "مراقب زيلتو", "monitor.png", "intelligence_map"),
        entry("propertyInsights", "Zelto Insights", "رؤى زيلتو", "insights.png", "intelligence_map"),
        entry("financeRequests", "Finance Requests", "طلبات التمويل", "financing.png", "finance"),
        entry("wallet", "Wallet", "المحفظة", "wallet.png", "finance"),
        entry("walletHistory", "Wallet History", "سجل المحفظة", "wallet.png", "finance"),
    };
    return modules;
}

// Scans in catalogue order and compares exactly, so "crm" is found and "CRM" is not. The caller
// gets its own copy of the entry.
std::optional<HomeWidgetModule> homeWidgetModule(const QString& id) {
    for (const HomeWidgetModule& module : catalogue()) {
        if (module.id == id) {
            return module;
        }
    }
    return std::nullopt;
}

// These names are also the stored form that HomeWidgetSelection::parse compares against. After
// changing one, themes already stored under the old name are read back as `system`.
QString themeName(HomeWidgetTheme theme) {
    switch (theme) {
        case HomeWidgetTheme::dark:
            return QStringLiteral("dark");
        case HomeWidgetTheme::light:
            return QStringLiteral("light");
        // Leaves the switch for the shared return below, which also covers a value outside the
        // three enumerators.
        case HomeWidgetTheme::system:
            break;
    }
    return QStringLiteral("system");
}

// These ids pass through the filtering constructor like any others, so one that is not in the
// catalogue would be dropped without a message. There are exactly kMaxModules of them; a fifth
// would be cut off.
QStringList defaultModules() {
    return {QStringLiteral("addDeal"), QStringLiteral("weeklyBrief"), QStringLiteral("crm"),
            QStringLiteral("zeltoMaps")};
}

}  // namespace home_widget_models

HomeWidgetSelection::HomeWidgetSelection() : HomeWidgetSelection(home_widget_models::defaultModules()) {}

HomeWidgetSelection::HomeWidgetSelection(const QStringList& modules, HomeWidgetTheme theme) : m_theme(theme) {
    for (const QString& id : modules) {
        // The limit counts kept ids, not ids read. From "crm", "x", "crm", "wallet", "deals",
        // "aiChat", "addDeal" the unknown "x" and the second "crm" use no place, four are kept,
        // and the loop ends before "addDeal".
        if (m_modules.size() >= home_widget_models::kMaxModules) {
            break;
        }
        if (!m_modules.contains(id) && home_widget_models::homeWidgetModule(id)) {
            m_modules.append(id);
        }
    }
}

HomeWidgetSelection HomeWidgetSelection::parse(const std::optional<QString>& stored) {
    try {
        const boost::json::value decoded = json_read::parse(stored.value_or(QString()).toUtf8());
        const boost::json::object* object = decoded.if_object();
        const boost::json::value* modules = object != nullptr ? object->if_contains("modules") : nullptr;
        // A missing or non-array "modules" gives the default four modules, since `{}` runs the
        // default constructor. An array without usable ids is different: {"modules": []} gives an
        // empty selection and keeps its theme.
        if (modules == nullptr || !modules->is_array()) {
            return {};
        }
        QStringList ids;
        for (const boost::json::value& element : modules->get_array()) {
            // Elements that are not strings are skipped without spoiling the rest: ["crm", 7,
            // "wallet"] yields "crm" and "wallet".
            if (const boost::json::string* id = element.if_string()) {
                ids.append(QString::fromUtf8(id->data(), static_cast<qsizetype>(id->size())));
            }
        }
        // A theme that is missing, not a string or unknown stays `system` and does not cost the
        // user the stored modules.
        HomeWidgetTheme theme = HomeWidgetTheme::system;
        if (const boost::json::value* name = object->if_contains("theme");
            name != nullptr && name->is_string()) {
            for (const HomeWidgetTheme candidate :
                 {HomeWidgetTheme::system, HomeWidgetTheme::dark, HomeWidgetTheme::light}) {
                if (name->get_string() == home_widget_models::themeName(candidate).toStdString()) {
                    theme = candidate;
                }
            }
        }
        // The constructor filters again, so stored text with unknown, repeated or too many ids
        // comes out within the same limits as a fresh selection.
        return HomeWidgetSelection(ids, theme);
    } catch (...) {
        // Whatever is thrown while reading ends here as the default selection, so load() needs no
        // handler of its own.
        return {};
    }
}

// The ids were filtered on construction, so parsing the written text gives an equal selection, an
// empty one included.
boost::json::object HomeWidgetSelection::toJson() const {
    boost::json::array ids;
    for (const QString& id : m_modules) {
        ids.emplace_back(jsonText(id));
    }
    return {{"modules", std::move(ids)}, {"theme", jsonText(home_widget_models::themeName(m_theme))}};
}

namespace HomeWidgetBridge {

// Without a preference store the default selection is returned and nothing is reported. A stored
// text is normalised only in memory; this call does not write it back.
HomeWidgetSelection load() {
    const auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (preferences == nullptr) {
        return {};
    }
    return HomeWidgetSelection::parse(
        preferences->getText(QString::fromLatin1(home_widget_models::kSelectionKey)));
}

void save(const HomeWidgetSelection& selection, const QString& languageCode,
          const QList<HomeWidgetModule>& availableModules) {
    (void)languageCode;
    (void)availableModules;
    // Checked before the store is touched, so a refused selection leaves the stored one as it was.
    // This error is a std::logic_error and HomeWidgetSaveError a std::runtime_error, so a caller
    // that handles only one of them misses the other.
    if (selection.modules().isEmpty()) {
        throw std::invalid_argument("Select a module");
    }
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    const QString text = QString::fromStdString(json_write::serialize(selection.toJson()));
    // A missing store counts as a failed write, unlike in load(), because the user's choice would
    // otherwise be lost unnoticed. The null test must come first, as the second operand
    // dereferences the pointer.
    if (preferences == nullptr ||
        !preferences->setText(QString::fromLatin1(home_widget_models::kSelectionKey), text)) {
        throw HomeWidgetSaveError("Widget preferences could not be saved");
    }
}

}  // namespace HomeWidgetBridge
