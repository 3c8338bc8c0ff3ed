// The stand-in back end: the maker's REST answers under "/api/" from the demo agency's data, with what
// the app writes kept in memory for the run, and the failure scenarios the app must cope with.
#pragma once

#include "demo_oauth.h"
#include "demo_seed.h"

#include "http_stub/stub_server.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <string_view>

enum class Scenario {
    normal,
    // The configuration answer says the back end is in maintenance.
    maintenance,
    // Every request answers 503.
    down,
    // Every answer comes after the chosen delay.
    slow,
    // Every body is broken JSON (a server warning printed in front of it).
    invalidJson,
    // The seeded maintenance of the whole workspace (module control "workspace") is switched on.
    moduleMaintenance,
    // Map tiles: every third tile asked for answers 503 the first time, then the tile.
    tilesFlaky,
    // The AI chat answers every question as over the user's message limit ("limited": true).
    aiLimited,
    // The calling module's control is locked (the seed has it enabled).
    callingLocked,
    // The market monitor's module control ("workspace.zeltoMonitor") is in maintenance.
    monitorMaintenance,
    // The third-generation map's main catalogue answers 404 and its seed 503: the public service serves them.
    mapsV3Fallback,
    // The media hub's YEVO card is hidden ("zelto_media.yevo.card") and the brand studio is in maintenance
    // ("zelto_media.yevo.brand_studio").
    mediaControls,
    // The AI image edit answers without an image.
    mediaEditNoImage,
    // Publishing a social post is locked ("zelto_media.yevo.publish").
    yevoPublishLocked,
    // The market-intelligence service publishes a new cohort once, while the building directory is read.
    intelligenceCohortChange,
    // Every market-intelligence request answers 503.
    intelligenceDown,
    // The second-generation publishing studio has no LinkedIn application ("linkedin_configured" false).
    yevoV2LinkedinOff,
    // The first item of every "/api/v1/" intelligence list carries the keys of an unrelated payload.
    intelligenceV2Foreign,
    // The developer network's public configuration: legacy sources with applications off, hidden
    // sources, or a 404 (a back end without the network).
    qovaLegacy,
    qovaHidden,
    qovaMissing,
    // The curated picks feed is marked stale, with the time of its last update.
    picksStale,
    // The opportunity feed: every cursor has expired (410), discovery is rate limited (429) or fails (500).
    zeroCursorExpired,
    zeroRateLimited,
    zeroFailing,
    // The market monitor's datasets: the transactions' second page repeats the first page's cursor; every
    // further page ("cursor" given) answers 401; the market areas announce a total of 500.
    monitorRepeatedCursor,
    monitorDeniedMore,
    monitorShortTotal,
};

// "normal", "maintenance", "down", "slow", "invalid-json", "module-maintenance", "tiles-flaky", "ai-limited",
// "calling-locked", "maps-v3-fallback", "media-controls", "media-edit-no-image", "yevo-publish-locked", "intelligence-cohort-change",
// "intelligence-down", "yevo-v2-linkedin-off", "intelligence-v2-foreign", "qova-legacy", "qova-hidden", "qova-missing",
// "picks-stale", "zero-cursor-expired", "zero-rate-limited", "zero-failing", "monitor-repeated-cursor",
// "monitor-denied-more", "monitor-short-total"; none for anything else.
[[nodiscard]] std::optional<Scenario> parseScenario(std::string_view name);
[[nodiscard]] std::string_view scenarioName(Scenario scenario);

struct DemoAiChat;
struct DemoSites;
class LazyIntelligence;
struct DemoAiAdmin;
struct DemoYevo;
struct DemoYevoV2;

namespace demo_insights {
// The id of a seeded property insight (index modulo the six), as the insight notifications carry it.
[[nodiscard]] std::string seededId(std::size_t index);
}  // namespace demo_insights

class DemoBackend {
public:
    DemoBackend(demo_seed::Seed seed, Scenario scenario, std::chrono::milliseconds delay);

    // Adds the routes to `server`. The server runs handlers one at a time, so the state needs no lock;
    // this object must outlive the server's run.
    void install(StubServer& server);

    [[nodiscard]] const demo_seed::Seed& seed() const { return m_seed; }
    // Keeps the signed-in sessions in `path` (only the owner may read it), read back at the next start
    // with the same file, so a program that kept its token finds its session again. Tokens of accounts
    // the seed does not hold are dropped.
    void keepSessionsIn(const QString& path);
    // The social networks' loopback sign-in pages; a connect start registers what completing does.
    [[nodiscard]] DemoOAuth& oauth() { return m_oauth; }

private:
    using Route = ScriptedResponse (DemoBackend::*)(const RecordedRequest&);

    struct Challenge {
        std::string target;
        std::string targetType;
        std::optional<std::int64_t> accountId;
    };

    [[nodiscard]] StubServer::Handler handler(Route route);
    void add(StubServer& server, const char* method, const std::string& path, Route route);
    // The scenario's change to an answer: a delay or a broken body.
    [[nodiscard]] ScriptedResponse finish(ScriptedResponse answer) const;

    ScriptedResponse configurations(const RecordedRequest& request);
    ScriptedResponse login(const RecordedRequest& request);
    ScriptedResponse startOtp(const RecordedRequest& request);
    ScriptedResponse verifyOtp(const RecordedRequest& request);
    ScriptedResponse userDetail(const RecordedRequest& request);
    ScriptedResponse logout(const RecordedRequest& request);
    ScriptedResponse moduleControls(const RecordedRequest& request);
    ScriptedResponse bookingList(const RecordedRequest& request);
    ScriptedResponse crmList(const RecordedRequest& request);
    ScriptedResponse crmSave(const RecordedRequest& request);
    ScriptedResponse crmDelete(const RecordedRequest& request);
    ScriptedResponse unknownRoute(const RecordedRequest& request);
    // Deal records, deal case detail, shops, dashboards, wallet, notifications, lookups, gateways and
    // employee actions (demo_records.cpp).
    void installRecords(StubServer& server);
    void installSignUp(StubServer& server);  // sign-up, registration and agent documents (demo_signup.cpp)
    // Usage tracking: events, sessions and the policy (demo_engagement.cpp).
    void installEngagement(StubServer& server);
    ScriptedResponse records(const RecordedRequest& request);
    // Wallet history, payout accounts and the proof of a confirmed code for their changes (demo_wallet.cpp).
    void installWallet(StubServer& server);
    void installProfile(StubServer& server);  // notifications, deal stages, account deletion (demo_profile.cpp)
    void installWizard(StubServer& server);  // deal record save and update, deal case save (demo_wizard.cpp)
    void installTeam(StubServer& server);  // team overview and employee actions (demo_team.cpp)
    void installBlocks(StubServer& server);  // server-driven blocks and their events (demo_blocks.cpp)
    void installHome(StubServer& server);  // lead alerts, the forecast (demo_home.cpp)
    void installLeadStore(StubServer& server);  // lead store and the loopback checkout page (demo_lead_store.cpp)
    void installSheets(StubServer& server);  // spreadsheet synchronisation (demo_sheets.cpp)
    void installCatalogue(StubServer& server);  // the resource API's launch catalogue (demo_catalogue.cpp)
    ScriptedResponse catalogueList(const RecordedRequest& request);
    // The resource API's projects in a map rectangle, units and market areas (demo_project_resources.cpp).
    void installProjectResources(StubServer& server);
    // Project files on this origin and the developer network (demo_project_files.cpp).
    void installProjectFiles(StubServer& server);
    // The market buildings and dossiers, and the maps rollout switch (demo_maps.cpp).
    void installMaps(StubServer& server);
    // The third-generation map's services and the public maps service (demo_maps_v3.cpp).
    void installMapsV3(StubServer& server);
    // The public maps service's transport lines (demo_transport_lines.cpp).
    void installTransportLines(StubServer& server);
    // The collection-brochure service under "/api/v2/brochures" (demo_brochures.cpp).
    void installBrochures(StubServer& server);
    // The public maps service's investment evidence and AI analysis (demo_investment.cpp).
    void installInvestment(StubServer& server);
    void installDealCases(StubServer& server);  // deal cases, their stages and documents (demo_deal_cases.cpp)
    void installFinance(StubServer& server);  // finance requests and applications (demo_finance.cpp)
    void installKyc(StubServer& server);  // client KYC of deal cases (demo_kyc.cpp)
    void installHelpDesk(StubServer& server);  // support tickets, threads, replies and closing (demo_help_desk.cpp)
    void installBriefings(StubServer& server);  // weekly briefing slots, experience, live and recordings (demo_briefings.cpp)
    void installPromotions(StubServer& server);  // home promotions and their artwork (demo_promotions.cpp)
    // The AI chat and the agent: chats, conversations, lists, attachments, voice (demo_ai_chat*.cpp).
    void installAiChat(StubServer& server);
    // The AI service's administration ("zelto-chat/admin/…", demo_ai_admin.cpp): the administrator's
    // token only; its catalogue feeds the chat's model, mode and image type lists.
    void installAiAdmin(StubServer& server);
    // The personal agent over the AI service's routes (demo_agent.cpp).
    void installAgent(StubServer& server);
    void installVoice(StubServer& server);  // voice sessions and the speech peer (demo_voice.cpp)
    void installCalling(StubServer& server);  // in-app calls with their peer (demo_calling.cpp)
    void installTelephony(StubServer& server);  // business telephony, dialer and checkout pages (demo_zelto_calling.cpp)
    void installRfp(StubServer& server);  // requests for proposals under "/api/rfp" (demo_rfp.cpp)
    ScriptedResponse aiChatReply(const RecordedRequest& request);
    // Referral and concierge requests, their uploads and new ones (demo_service_requests.cpp).
    void installServiceRequests(StubServer& server);
    // The services marketplace: dashboard, services, orders and their steps, AI drafts (demo_marketplace.cpp).
    void installMarketplace(StubServer& server);
    // Listings, their configuration, estimate, images and card payment with a test processor (demo_listings.cpp).
    void installListings(StubServer& server);
    // The partner academy's catalogue, the standard curriculum and academy orders (demo_academy.cpp).
    void installAcademy(StubServer& server);
    void installMedia(StubServer& server);  // media services, their card payment, AI image edit, pictures (demo_media.cpp)
    // First-generation social publishing: overview, brief, logo, connect start, generation, retry, publish (demo_yevo.cpp).
    void installYevo(StubServer& server);
    void installYevoV2(StubServer& server);  // the second-generation publishing calls (demo_yevo_v2.cpp)
    void installYevoV2Posts(StubServer& server);  // its posts, trends and publishing (demo_yevo_v2_posts.cpp)
    void installQova(StubServer& server);  // the developer network's public endpoints (demo_qova.cpp)
    void installExclusive(StubServer& server);  // the exclusive catalogue's sections and items (demo_exclusive.cpp)
    void installSites(StubServer& server);  // the website builder's "zelto-sites" family (demo_sites.cpp)
    void installInsights(StubServer& server);  // property insights: feed, refresh, brief, detail (demo_insights.cpp)
    void installZeltoZero(StubServer& server);  // opportunity feed: discover, detail, analysis, state (demo_zelto_zero.cpp)
    // The market-intelligence service under "/api/intelligence/" (demo_intelligence.cpp).
    void installIntelligence(StubServer& server);
    // The main back end's "/api/v1/" intelligence endpoints (demo_intelligence_v2.cpp); the answer for a
    // request on a path the project map shares, when it is the intelligence map's (a session token, no API key).
    void installIntelligenceV2(StubServer& server);
    [[nodiscard]] std::optional<ScriptedResponse> intelligenceV2Answer(const RecordedRequest& request);
    // The "monitor-denied-more" scenario: a further page of a monitor dataset answers 401.
    [[nodiscard]] bool deniesMonitorPage(const RecordedRequest& request) const;
    // Map tiles under the tile services' paths, drawn from the seed's outline (demo_tiles.cpp).
    void installTiles(StubServer& server);
    ScriptedResponse tile(const RecordedRequest& request);

    // The account of the request's bearer token, or none.
    [[nodiscard]] const demo_seed::Account* signedIn(const RecordedRequest& request) const;
    // The same, or a 401 refusal.
    [[nodiscard]] const demo_seed::Account& requireSignedIn(const RecordedRequest& request) const;
    [[nodiscard]] const demo_seed::Account* account(std::int64_t id) const;
    // Another employee made from the seeded one: its id, names, contacts and designation, and team
    // permissions set to false; nothing when the id exists already or no employee is seeded.
    struct EmployeeVariant {
        std::int64_t id = 0;
        std::string username, firstName, lastName, email, phone, designation;
        std::vector<std::string> withoutPermissions;
    };
    void addEmployeeVariant(const EmployeeVariant& variant);
    // The account as sign-in answers it: with a new token and the time of this sign-in.
    [[nodiscard]] boost::json::object signInUser(const demo_seed::Account& account);
    [[nodiscard]] boost::json::object detailOf(const demo_seed::Account& account) const;

    demo_seed::Seed m_seed;
    // The finance requests, newest first (demo_finance.cpp).
    boost::json::array m_financeRequests;
    Scenario m_scenario;
    std::chrono::milliseconds m_delay;
    // Bearer token → account id.
    std::map<std::string, std::int64_t> m_tokens;
    std::map<std::string, Challenge> m_challenges;
    std::uint64_t m_nextChallenge = 1;
    std::uint64_t m_nextToken = 1;
    QString m_sessionsPath;
    void saveSessions() const;
    std::mt19937_64 m_random;
    DemoOAuth m_oauth;
    // The methods of every exact route, to tell an unknown path (404) from a wrong method (405).
    std::map<std::string, std::string> m_methodsByPath;
    // Drawn tiles by look, zoom, column, row and scale, and how many distinct tiles were asked for.
    std::map<std::string, QByteArray> m_tiles;
    std::set<std::string> m_tilesAsked;
    std::shared_ptr<DemoAiChat> m_aiChat;
    std::shared_ptr<LazyIntelligence> m_intelligence;
    std::shared_ptr<DemoAiAdmin> m_aiAdmin;
    // The AI image edits' pictures by file name (demo_media.cpp).
    std::map<std::string, QByteArray> m_mediaEdits;
    // Set by "POST /demo/catalogue/hold": the second-generation map's whole-catalogue answers wait
    // until it is cleared (demo_project_resources.cpp).
    std::shared_ptr<std::atomic<bool>> m_catalogueHeld = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<DemoSites> m_sites;
    std::shared_ptr<DemoYevo> m_yevo;
    // The second-generation publishing accounts connected through the sign-in page (demo_yevo_v2.cpp).
    std::set<std::string> m_yevoV2Connected;
    // The second-generation posts, trends and their rendering (demo_yevo_v2.cpp).
    std::shared_ptr<DemoYevoV2> m_yevoV2;
};
