// The guide map and its texts.
#include "models/guide/zelto_guide_registry.h"

namespace {

// Decodes the three literals as UTF-8, so step texts may hold non-ASCII characters. The values are
// filled in by position and share one type: swapping title and text in a call would still compile
// and show up only on screen.
ZeltoGuideStep step(const char* title, const char* text, const char* icon) {
    return {QString::fromUtf8(title), QString::fromUtf8(text), QString::fromUtf8(icon)};
}

// Takes the steps by value and moves them into the guide. Their order in the list is the reading
// order, and the first one has a second role: its icon stands in for the guide when the catalogue
// has none for its key.
ZeltoGuide guide(const char* title, const char* subtitle, QList<ZeltoGuideStep> steps) {
    return {QString::fromUtf8(title), QString::fromUtf8(subtitle), std::move(steps)};
}

// Holds each guide once, built by its member initialiser. The address of a member serves as the
// guide's identity: entries() hands out pointers to these members and keyOf compares them. A new
// guide therefore needs a member here and a row in entries(); without the row no lookup finds it.
struct Guides {
    // The one guide registered under two keys, "user_home" and "agent_home". The first step's text
    // is two adjacent literals joined by the compiler, so the space after "concierge," must stay
    // inside the quotes. That step names the app's features by hand and does not follow changes to
    // the other guides.
    ZeltoGuide home = guide(
        "Your ZELTO Home", "The main control center for your real estate work and account.",
        {step("Start from Home",
              "Open deals, maps, CRM, leads, listings, AI, wallet, sites, academy, briefings, referrals, concierge, "
              "calculators, and support.",
              "dashboard_rounded"),
         step("Run daily workflows",
              "Close deals, discover projects, follow leads in CRM, purchase leads, create listings, and use ZELTO AI.",
              "work_outline_rounded"),
         step("Help is always available",
              "Tap the Help icon on Home or a supported feature page to reopen its guide at any time.",
              "help_outline_rounded")});
    // The title is spelled "Zelto", while others use "ZELTO". getGuideFor compares exactly, so a
    // search for "ZELTO Academy" finds nothing.
    ZeltoGuide academy = guide(
        "Zelto Academy", "Build practical skills and track your learning progress.",
        {step("Choose a learning path", "Browse programs and courses, then pick the one that fits your goals.",
              "school_rounded"),
         step("Continue where you stopped", "Open a course again to resume from your last lesson.",
              "play_circle_outline_rounded"),
         step("Complete certifications", "Finish every lesson and assessment to earn the course certificate.",
              "workspace_premium_rounded")});
    // Registered as "agent_media_hub". It overlaps in subject with aiStudio below, which also
    // speaks of Brand Studio and social posts; a change to those features may touch both texts.
    ZeltoGuide mediaHub = guide(
        "ZELTO Media", "Create branded media and manage social content workflows.",
        {step("Choose a media workflow", "Pick brand studio, social publishing, or media services for the task at hand.",
              "perm_media_rounded"),
         step("Set your brand details", "Add your logo, colours, and contact details so every piece carries your brand.",
              "palette_rounded"),
         step("Create and review", "Generate or upload content, then review it carefully before it goes out.",
              "edit_note_rounded"),
         step("Track social activity", "Follow scheduled and published posts and the connected platforms in one place.",
              "insights_rounded")});
    // The title is the bare brand name. getGuideFor("ZELTO") returns this guide and not, say,
    // ZELTO Maps, because it compares whole titles and does not search for a prefix.
    ZeltoGuide sites = guide(
        "ZELTO", "Create, edit, publish, and manage your agent website.",
        {step("Create your site", "Start from a template or describe your business and let AI draft the site.",
              "public_rounded"),
         step("Edit the experience", "Change pages, sections, texts, and images until the site reads like you.",
              "edit_note_rounded"),
         step("Publish and share", "Publish the site, connect a domain if you have one, and share the link.",
              "share_rounded"),
         step("Manage site leads", "Open the leads inbox to answer the visitors who contacted you.",
              "inbox_rounded")});
    // The last step is a "what if it goes wrong" step that sends the reader to Account Support.
    // The wallet, CRM, referral, monitor, calculators and financing guides end the same way, each
    // with the icon "help_outline_rounded".
    ZeltoGuide briefings = guide(
        "Weekly Briefings", "Stay ready for scheduled developer and market updates.",
        {step("Check the next session", "Review the briefing date, time, host or developer, and current availability.",
              "event_rounded"),
         step("Prepare for Zoom",
              "Confirm Zoom is installed, notifications are enabled, and your connection is stable before the session.",
              "video_camera_front_outlined"),
         step("Follow the schedule",
              "Use the briefing schedule to plan attendance and avoid missing developer or market updates.",
              "schedule_rounded"),
         step("If a session is missing",
              "Refresh the Home screen and check that the session has not ended or changed. Contact Account Support if "
              "the issue continues.",
              "help_outline_rounded")});
    // The first step's icon, "visibility_rounded", belongs to the show and hide tip and differs
    // from the catalogue's wallet icon, which the second step uses. Removing "account_wallet" from
    // the catalogue's icons would therefore put the eye on the guide itself.
    ZeltoGuide wallet = guide(
        "Agent Wallet", "Understand your total, available, and locked balances.",
        {step("Show your balance", "Tap the eye icon to show or hide the amounts on your wallet card.",
              "visibility_rounded"),
         step("Read the totals", "The total is everything you earned; the available amount can be withdrawn now.",
              "account_balance_wallet_rounded"),
         step("Understand locked funds", "Locked funds wait for a deal stage or a review before they become available.",
              "lock_outline_rounded"),
         step("Review activity", "Open the history to see every credit, withdrawal, and adjustment with its date.",
              "receipt_long_rounded"),
         step("If a balance is stale",
              "Check your connection, then refresh the wallet. Contact Account Support if the balance stays wrong.",
              "help_outline_rounded")});
    // The catalogue draws this guide with "handshake_rounded", an icon none of its steps uses.
    // Without that entry it would fall back to "apartment_rounded" from the first step.
    ZeltoGuide closeDeal = guide(
        "Close a Deal", "Create a complete deal record and send it for review.",
        {step("Add buyer and property details",
              "Enter the buyer, residency, emirate, area, developer, project, property type, price, and commission "
              "information.",
              "apartment_rounded"),
         step("Attach supporting files",
              "Add the required Emirates ID, passport, payment, and other deal documents in the requested sections.",
              "attach_file_rounded"),
         step("Review and submit",
              "Check the summary carefully before submission. Submitted deals move into the existing approval workflow.",
              "fact_check_outlined")});
    // With six steps this is the longest guide, so it is a good one to try when changing how steps
    // are laid out.
    ZeltoGuide maps = guide(
        "ZELTO Maps", "Discover projects, units, and market intelligence by location.",
        {step("Explore the map", "Pan and zoom to an area; project pins group together until you come closer.",
              "map_rounded"),
         step("Search projects and developers", "Type a project, developer, or area name to jump straight to it.",
              "search_rounded"),
         step("Open project intelligence", "Tap a project to read its details, units, payment plans, and brochures.",
              "insights_rounded"),
         step("Control Intelligence layers", "Switch market layers on and off to see prices, supply, and activity.",
              "layers_rounded"),
         step("Analyze a deal from the map", "Start a deal or a calculation from the project you are looking at.",
              "calculate_rounded"),
         step("Save useful projects", "Save projects you want to come back to and find them again in your favourites.",
              "star_border_rounded")});
    // This guide covers managing leads the agent already has; buying them is described in the
    // leads guide, under its own key "agent_leads".
    ZeltoGuide crm = guide(
        "ZELTO CRM", "Manage leads, contacts, follow-ups, and your sales pipeline.",
        {step("Capture every relationship", "Add leads and clients with their contact details, budget, and source.",
              "groups_rounded"),
         step("Plan follow-ups", "Create tasks with due dates so no conversation goes cold.", "task_alt_rounded"),
         step("Move the pipeline", "Drag leads and deals through their stages as the conversation moves on.",
              "view_kanban_rounded"),
         step("Use account context", "Notes, activities, and linked deals keep the whole story on each record.",
              "sticky_note_2_rounded"),
         step("If leads are missing",
              "Check the filters and search, then refresh the CRM. Contact Account Support if leads are still missing.",
              "help_outline_rounded")});
    // The last step hands over to the CRM and carries "groups_rounded", the icon the catalogue
    // gives to "agent_crm". If that icon changes, this step needs the same change to keep
    // matching.
    ZeltoGuide leads = guide(
        "Lead Marketplace", "Choose, purchase, receive, and follow up on lead packages.",
        {step("Choose a package", "Compare the packages by size, price, and the projects they cover.",
              "shopping_bag_rounded"),
         step("Rank your preferences", "Order the projects you prefer so the best-matched leads come first.",
              "tune_rounded"),
         step("Confirm payment", "Review the total and pay securely to start the delivery.", "payments_rounded"),
         step("Follow delivery in CRM", "Delivered leads appear in your CRM, ready for your first follow-up.",
              "groups_rounded")});
    // The second step names the chat, law and maps modes in plain text. Nothing ties these words
    // to the assistant's code, so a renamed mode has to be changed here by hand.
    ZeltoGuide ai = guide(
        "ZELTO AI", "Use an app-aware assistant for real estate work.",
        {step("Ask in context", "Ask about a lead, a project, or a deal and the assistant uses what the app knows.",
              "auto_awesome_rounded"),
         step("Choose the right mode", "Pick chat, law, or maps mode to match the question you are asking.",
              "tune_rounded"),
         step("Give useful details", "Name the area, budget, project, or client so the answer fits your case.",
              "edit_note_rounded"),
         step("Review before acting", "Check figures and facts in every answer before you share or act on them.",
              "fact_check_outlined")});
    // The steps follow a listing through its life: create, choose portals, pay, then track. Keep
    // that order when adding one, and keep the creation step first, since its icon is the same as
    // the catalogue's.
    ZeltoGuide listings = guide(
        "ZELTO Listings", "Create, pay for, submit, and track property listings.",
        {step("Create the listing", "Add the property details, photos, price, and a clear description.",
              "add_home_work_rounded"),
         step("Choose distribution", "Pick the property portals where the listing should appear.", "public_rounded"),
         step("Review and pay", "Check the quality hints, then pay for the chosen publication.", "payments_rounded"),
         step("Track listing status", "Follow each listing from review to live and renew it when it expires.",
              "timeline_rounded")});
    // Registered as "referral_home", without the "agent_" prefix that many keys have. Keys follow
    // no single pattern, so copy them from entries() and do not derive them from titles.
    ZeltoGuide referral = guide(
        "Referral Center", "Submit referrals and track their progress.",
        {step("Choose a referral path", "Pick the kind of referral that matches your client's need.",
              "alt_route_rounded"),
         step("Add useful context", "Describe the client, the property, and the timing so the team can act fast.",
              "edit_note_rounded"),
         step("Submit and share", "Send the referral and share its reference with your client if needed.",
              "send_rounded"),
         step("Track the outcome", "Follow each referral's status from submitted to closed.", "timeline_rounded"),
         step("If rewards are not shown",
              "Refresh the referral list and check its status. Contact Account Support if a reward is still missing.",
              "help_outline_rounded")});
    // The first step's icon equals the catalogue's for "agent_concierge", so the guide looks the
    // same with or without its catalogue entry. A step put in front of it would change the
    // fallback.
    ZeltoGuide concierge = guide(
        "ZELTO Concierge", "Request premium service support from one place.",
        {step("Choose a service", "Pick the concierge service you need from the list.", "room_service_rounded"),
         step("Describe the request", "Explain what you need, for whom, and by when.", "edit_note_rounded"),
         step("Attach supporting files", "Add the documents or photos that help the team understand the request.",
              "attach_file_rounded"),
         step("Track service updates", "Follow the request's status and answer the team's questions.",
              "timeline_rounded")});
    // Its title contains "AI", as does that of the guide for "agent_ai", but the two are separate:
    // this one introduces the creation workspaces, the other the assistant.
    ZeltoGuide aiStudio = guide(
        "Zelto AI Studio", "Create with AI Chat, Brand Studio, and Social Autopilot.",
        {step("Start with the right workspace", "Open AI Chat, Brand Studio, or Social Autopilot for the task at hand.",
              "dashboard_customize_rounded"),
         step("Set brand context", "Add your brand details once so every draft sounds like you.", "palette_rounded"),
         step("Generate and refine", "Generate a first draft, then refine it until it is ready to use.",
              "auto_awesome_rounded")});
    // The first step opens with "monitor_heart_rounded", matching the catalogue. The closing step
    // covers data that does not load, so a reader finds help without leaving the guide.
    ZeltoGuide monitor = guide(
        "Zelto Monitor", "Read DLD market intelligence and transaction signals.",
        {step("Explore areas", "Pick an area or community to see its recent market activity.", "monitor_heart_rounded"),
         step("Read the signals", "Prices, volumes, and trends show where the market is moving.", "trending_up_rounded"),
         step("Compare before concluding", "Compare areas and periods before you advise a client.", "compare_arrows_rounded"),
         step("If data is unavailable",
              "Check your connection and refresh the monitor. Contact Account Support if the data stays unavailable.",
              "help_outline_rounded")});
    // One guide serves all the calculators under the single key "agent_calculators"; its steps
    // stay general and name no particular tool. A text for one calculator would need its own
    // member and key.
    ZeltoGuide calculators = guide(
        "Real Estate Calculators", "Run quick pricing, fee, qualification, and return checks.",
        {step("Choose a tool", "Pick the calculator that matches your client's question.", "calculate_rounded"),
         step("Enter clean inputs", "Type amounts without symbols and check every field before calculating.",
              "edit_note_rounded"),
         step("Review the result", "Read each result line and the highlighted total before you share it.",
              "fact_check_outlined"),
         step("If a result looks wrong",
              "Reset the calculator and enter the values again. Contact Account Support if the result still looks "
              "wrong.",
              "help_outline_rounded")});
    // Seven other guides send the reader to "Account Support" by this title, written out in their
    // own texts. Renaming it means changing those as well. The catalogue's "support_agent_rounded"
    // differs from the first step's icon, so its entry there matters.
    ZeltoGuide support = guide(
        "Account Support", "Get help with account access and common ZELTO workflows.",
        {step("Include the essentials",
              "Describe the screen, action, error message, timing, and relevant transaction or request reference.",
              "fact_check_outlined"),
         step("Protect account details",
              "Never share passwords or full payment credentials. Attach only the information needed to investigate.",
              "security_rounded"),
         step("Open a support ticket",
              "Use the available ticket or contact flow for issues that need account review or follow-up.",
              "confirmation_num_outlined")});
    // The last member, registered as "account_financing". It speaks of statuses in general and
    // lists none, so a change to the status vocabulary does not make it wrong.
    ZeltoGuide financing = guide(
        "Financing Requests", "Track financing cases and respond to required actions.",
        {step("Review open requests", "See every financing request with its amount, deal, and current status.",
              "account_balance_rounded"),
         step("Use status filters", "Filter by status to find the requests that need you.", "tune_rounded"),
         step("Complete required actions", "Open a request to upload documents or answer what the team asked for.",
              "task_alt_rounded"),
         step("If a case is missing",
              "Refresh the list and check the filters. Contact Account Support if the request is still missing.",
              "help_outline_rounded")});
};

// Returns the one shared instance, built on first use and kept until the program ends. Returning a
// copy instead would break the registry: the pointers in entries() would point into a temporary,
// and address comparison in keyOf would fail.
const Guides& guides() {
    static const Guides value;
    return value;
}

}  // namespace

namespace ZeltoGuideRegistry {

// The order of the rows has meaning. keyOf returns the first key whose pointer matches, so the
// home guide answers to "user_home" because that row comes first. The catalogue's "More" section
// also follows this order.
const QList<std::pair<QString, const ZeltoGuide*>>& entries() {
    // The lambda runs once, on the first call; later calls return the same list. Every row points
    // at a member of guides(), so no pointer is null and the lookups below use them unchecked. A
    // new row must keep to that.
    static const QList<std::pair<QString, const ZeltoGuide*>> map = [] {
        const Guides& g = guides();
        return QList<std::pair<QString, const ZeltoGuide*>>{
            {QStringLiteral("user_home"), &g.home},
            {QStringLiteral("agent_home"), &g.home},
            {QStringLiteral("agent_academy"), &g.academy},
            {QStringLiteral("agent_media_hub"), &g.mediaHub},
            {QStringLiteral("agent_sites"), &g.sites},
            {QStringLiteral("weekly_briefings"), &g.briefings},
            {QStringLiteral("account_wallet"), &g.wallet},
            {QStringLiteral("agent_close_deal"), &g.closeDeal},
            {QStringLiteral("agent_maps"), &g.maps},
            {QStringLiteral("agent_crm"), &g.crm},
            {QStringLiteral("agent_leads"), &g.leads},
            {QStringLiteral("agent_ai"), &g.ai},
            {QStringLiteral("agent_listings"), &g.listings},
            {QStringLiteral("referral_home"), &g.referral},
            {QStringLiteral("agent_concierge"), &g.concierge},
            {QStringLiteral("agent_ai_studio"), &g.aiStudio},
            {QStringLiteral("agent_monitor"), &g.monitor},
            {QStringLiteral("agent_calculators"), &g.calculators},
            {QStringLiteral("account_support"), &g.support},
            {QStringLiteral("account_financing"), &g.financing},
        };
    }();
    return map;
}

// Scans the rows in turn, which is cheap for twenty keys. The match is exact and case-sensitive;
// an unknown or empty key gives null, so callers must check. "user_home" and "agent_home" return
// the same pointer.
const ZeltoGuide* getGuide(const QString& key) {
    for (const auto& [name, guide] : entries()) {
        if (name == key) {
            return guide;
        }
    }
    return nullptr;
}

// Searches by the English title as written above, so a translated title finds nothing and gives
// null. The titles are all different today; if two guides shared one, the earlier row would win.
const ZeltoGuide* getGuideFor(const QString& title) {
    for (const auto& entry : entries()) {
        if (entry.second->title == title) {
            return entry.second;
        }
    }
    return nullptr;
}

// The reverse of getGuide, but not exact for the home guide: looking up "agent_home" and passing
// the result here returns "user_home".
QString keyOf(const ZeltoGuide* guide) {
    for (const auto& [name, value] : entries()) {
        // Compares addresses, not texts. A copy with the same content does not match, and neither
        // does null; both end in the empty string below, which forGuide reads as "not registered".
        if (value == guide) {
            return name;
        }
    }
    return {};
}

}  // namespace ZeltoGuideRegistry
