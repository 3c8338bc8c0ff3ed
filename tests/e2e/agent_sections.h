// Every section of the demo agent's sidebar, for the roads that walk them all: the name its selection
// logs ("next section: <key>") and its title in English and Arabic.
#pragma once

namespace e2e {

struct AgentSection {
    const char* key;
    const char* english;
    const char* arabic;
};

inline constexpr AgentSection kAgentSections[] = {
    {"home", "Home", "الرئيسية"},
    {"profile", "Profile", "الملف الشخصي"},
    {"deals", "Deals", "الصفقات العقارية"},
    {"closeDeal", "Close Deal", "إغلاق صفقة عقارية"},
    {"zeltoLeads", "CRM", "CRM"},
    {"buyLeads", "Buy Leads", "شراء العملاء المحتملين"},
    {"zeltoListings", "Listings", "الإدراجات"},
    {"pemqaMarketplace", "PEMQA Marketplace", "سوق PEMQA"},
    {"zeltoRefer", "Zelto Refer", "Zelto Refer"},
    {"zeltoConcierge", "Zelto Concierge", "Zelto Concierge"},
    {"zeltoRfp", "ZELTO RFP", "طلبات مشاريع زيلتو"},
    {"zeltoCalling", "ZELTO CALLING", "اتصالات زيلتو"},
    {"financeRequests", "Requests", "الطلبات"},
    {"zeltoMaps", "Zelto Maps", "Zelto Maps"},
    {"intelligenceMap", "Intelligence Map", "خريطة الذكاء العقاري"},
    {"zeltoAcademy", "Zelto Academy", "أكاديمية Zelto"},
    {"zeltoMedia", "ZELTO Media", "Zelto ميديا"},
    {"weeklyBrief", "Weekly Briefings", "الإحاطات الأسبوعية"},
    {"zeltoAgent", "Zelto Agent", "وكيل زيلتو"},
    {"zeltoAi", "ZELTO AI", "ZELTO AI"},
    {"aiStudio", "Zelto AI Studio", "استوديو زيلتو للذكاء الاصطناعي"},
    {"zeltoMonitor", "Zelto Monitor", "مراقب Zelto"},
    {"zeltoZero", "ZELTO ZERO", "زيلتو زيرو"},
    {"propertyInsights", "Zelto Insights", "رؤى زيلتو"},
    {"wallet", "Wallet", "المحفظة"},
    {"walletHistory", "Wallet History", "سجل المحفظة"},
    {"bankDetails", "Bank Details", "تفاصيل البنك"},
    {"helpDesk", "Help Desk", "مركز المساعدة"},
};

// The first-visit guides of every section, seen: a guide opens late, in a sheet over the next pages.
inline constexpr const char* kAgentGuides[] = {
    "account_financing", "account_support",   "account_wallet",   "agent_academy",   "agent_ai",
    "agent_ai_studio",   "agent_calculators", "agent_close_deal", "agent_concierge", "agent_crm",
    "agent_home",        "agent_leads",       "agent_listings",   "agent_maps",      "agent_media_hub",
    "agent_monitor",     "agent_sites",       "referral_home",    "user_home",       "weekly_briefings",
};

}  // namespace e2e
