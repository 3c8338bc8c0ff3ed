// Each feature installs its pages and openers here, one file a feature, so features that grow side by
// side do not edit one list. `workspace_wiring::install` calls them all once, after the workspace's own.
#pragma once

namespace feature_wiring {

void installCrmLeads();      // leads page, boards, lead editor and details (crm_leads_wiring.cpp)
void installCrmRecords();    // activity, deals pipeline, tasks, clients (crm_records_wiring.cpp)
void installCrmCatalogue();  // projects, developers, catalogue pickers, AI follow-up (crm_catalogue_wiring.cpp)
void installLeadStore();     // lead store purchase flow and checkout (lead_store_wiring.cpp)
void installCrmSheets();     // spreadsheet integration, sync logs, purchase video, lead alerts (crm_sheets_wiring.cpp)
void installDealCase();      // deal case screen and its openers (deal_case_wiring.cpp)
void installDealStages();    // stage workflows, sheets, QR link (deal_stages_wiring.cpp)
void installClientKyc();     // client KYC, stage uploads and documents (client_kyc_wiring.cpp)
void installGuides();        // guides, Help Center, what's new, promotions (guides_wiring.cpp)

void installServiceRequests();  // referral and concierge centre, wizards, request details (service_requests_wiring.cpp)
void installHelpDesk();     // ticket list, ticket thread, new ticket and the composer sheet (help_desk_wiring.cpp)
void installMarketplace();  // the services marketplace's workspace, order page and editors (marketplace_wiring.cpp)
void installBriefings();    // weekly briefing section, slot details (briefings_wiring.cpp)
void installListings();     // listings home, lists, detail and card payment (listings_wiring.cpp)
void installAiChat();       // ZELTO AI section and module, the AI launcher (ai_chat_wiring.cpp)
void installAcademy();      // academy page, programs, checkout, my orders, standard curriculum (academy_wiring.cpp)
void installFinance();      // financing page, finance requests list and details (finance_wiring.cpp)
void installTools();        // calculator hub, tool pages, the tools screen (tools_wiring.cpp)
void installAgent();        // the personal agent: section, module, launcher, set-up, dock settings (agent_wiring.cpp)
void installMaps();         // Zelto Maps section and module, the dashboard's map page and maps workspace (maps_wiring.cpp)
void installAiStudio();     // AI Studio section and module, the block action "open_ai_chat" (ai_studio_wiring.cpp)
void installExplorer();     // the project explorer and the chat's project details sheet (explorer_wiring.cpp)
void installInsights();     // property insights: home blocks, insight page, push and notification openers (insights_wiring.cpp)
void installCalling();      // the ZELTO CALLING section and module: the telephony page (calling_wiring.cpp)
void installRfp();          // the ZELTO RFP section and module, the proposals' project destination (rfp_wiring.cpp)
void installMapsV3();       // the third-generation project map page in the map host (maps_v3_wiring.cpp)
void installMapsV2();       // the second-generation project map page in the map host (maps_v2_wiring.cpp)
void installMedia();        // ZELTO Media: the hub, the brand studio and the services shop (media_wiring.cpp)
void installMediaShop();    // the media services shop's card payments (media_shop_wiring.cpp)
void installSites();        // the website builder's screens behind the AI Studio's website tools (sites_wiring.cpp)
void installIntelligenceMap();  // the intelligence map section, module and dashboard page (intelligence_map_wiring.cpp)
void installIntelligenceV2();   // the "/api/v1/" intelligence data's reporter, sign-out cache clearing and the v2 page opener (intelligence_v2_wiring.cpp)
void installMonitor();      // the market monitor: its openers, the tools screen's view, the insights section (monitor_wiring.cpp)
void installNetwork();      // the exclusive hub, the developer network's directory and the sign-in invitation (network_wiring.cpp)

void installZero();         // the ZELTO ZERO section and module, the opportunity pages (zero_wiring.cpp)

}  // namespace feature_wiring
