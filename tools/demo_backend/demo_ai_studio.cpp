// The stand-in's reads behind the AI Studio and the media hub: the social-publishing overview
// ("/api/yevo/overview": Al Waha Properties' brand with its logo, five colours, WhatsApp and website,
// credits, four platform connections and five generated posts with pictures, one a story, in English and
// Arabic; the pictures are drawn by demo_media.cpp); 401 without a signed-in account. The website
// builder's dashboard is demo_sites.cpp's.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

namespace demo_ai_studio {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

std::string isoAhead(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

// demo_media.cpp: the address of a post's generated picture.
std::string postImage(const std::string& origin, int id);

boost::json::object post(const std::string& origin, int id, const char* platform, const char* type, const char* headline,
                         const char* status, const std::string& scheduled, const std::string& published,
                         const std::string& created) {
    return {{"id", id},
            {"platform", platform},
            {"content_type", type},
            {"objective", "awareness"},
            {"headline", headline},
            {"caption", ""},
            {"hashtags", boost::json::array{"#Dubai", "#RealEstate"}},
            {"call_to_action", "Book a viewing"},
            {"image_url", postImage(origin, id)},
            {"image_generation_status", "completed"},
            {"publish_status", status},
            {"schedule_at", scheduled.empty() ? boost::json::value(nullptr) : boost::json::value(scheduled)},
            {"published_at", published.empty() ? boost::json::value(nullptr) : boost::json::value(published)},
            {"created_at", created}};
}

boost::json::object overview(const std::string& origin) {
    return {
        {"profile",
         {{"id", 41},
          {"account_type", "company"},
          {"company_name", "Al Waha Properties"},
          {"brand_name", "Layla Haddad"},
          {"logo_url", origin + "/demo-media/yevo/logo.png"},
          {"bio", "Off-plan and ready homes across Dubai."},
          {"service_areas", boost::json::array{"Dubai Marina", "Downtown Dubai"}},
          {"target_audience", "Families and investors moving to Dubai"},
          {"tone_of_voice", "Warm and expert"},
          {"unique_selling_points", "Off-plan specialists since 2012"},
          {"languages", boost::json::array{"English", "Arabic"}},
          {"contact_cta", "Book a viewing"},
          {"whatsapp_number", "+971501234567"},
          {"website_url", "https://alwaha.example"},
          {"brand_colors", boost::json::array{"#FF5A1F", "#02023F", "#35C9B7", "#FFB547", "#F4A261"}},
          {"signature_style", "Golden-hour skyline photography"},
          {"default_platform", "instagram"},
          {"onboarding_completed", true}}},
        {"credits",
         {{"enabled", true},
          {"is_unlimited", false},
          {"monthly_limit", 50.0},
          {"available_balance", 12.5},
          {"monthly_balance", 10.0},
          {"manual_balance", 2.5},
          {"costs", {{"text_generation", 0.5}, {"image_generation", 1.0}, {"publish", 0.2}}}}},
        {"platforms",
         boost::json::array{{{"platform", "instagram"}, {"page_name", "@layla.homes"}, {"status", "Active"}},
                            {{"platform", "facebook"}, {"page_name", "Layla Haddad Properties"}, {"status", "active"}},
                            {{"platform", "linkedin"}, {"page_name", "Layla Haddad"}, {"status", "paused"}},
                            {{"platform", "tiktok"}}}},
        {"posts",
         boost::json::array{
             post(origin, 501, "instagram", "carousel", "Marina views from AED 1.9M", "published", "", isoAgo(3 * 3600), isoAgo(86400)),
             post(origin, 502, "facebook", "single_image", "إطلاق جديد في دبي هيلز", "scheduled", isoAhead(86400), "", isoAgo(7200)),
             post(origin, 503, "instagram", "story", "", "draft", "", "", isoAgo(20 * 60)),
             post(origin, 504, "instagram", "reel", "Downtown handover checklist", "Published", "", isoAgo(10 * 86400), isoAgo(11 * 86400)),
             post(origin, 505, "facebook", "single_image", "Weekend open house", "failed", "", "", isoAgo(2 * 86400))}},
    };
}

}  // namespace demo_ai_studio

void DemoBackend::installAiStudio(StubServer& server) {
    using demo_ai_studio::reply;
    m_methodsByPath["/api/yevo/overview"] = "GET";
    server.on("GET", QStringLiteral("/api/yevo/overview"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        const std::string origin = "http://" + request.header("host").toStdString();
        return finish(reply(200, boost::json::object{{"status", true}, {"data", demo_ai_studio::overview(origin)}}));
    });
}
