// The stand-in's social-publishing overview behind the AI Studio ("/api/yevo/overview": the brand
// profile, credits, four platform connections and five generated posts in English and Arabic); 401
// without a signed-in account. The website builder's dashboard is demo_sites.cpp's.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

namespace demo_ai_studio {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The time is worked out from the UTC clock on each call, so the ages in the overview stay the
// same however long the process runs. Called at 12:00:00Z, isoAgo(7200) gives 10:00:00Z.
// Qt::ISODate writes whole seconds, with a closing Z because the value is in UTC.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

std::string isoAhead(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate).toStdString();
}

// An empty scheduled or published text stands for "not set" and goes out as JSON null, while
// created is written as given. Callers therefore pass "" for a draft's times and a real time where
// the status needs one, as the scheduled post does with isoAhead(86400).
boost::json::object post(int id, const char* platform, const char* type, const char* headline, const char* status,
                         const std::string& scheduled, const std::string& published, const std::string& created) {
    return {{"id", id},
            {"platform", platform},
            {"content_type", type},
            {"objective", "awareness"},
            {"headline", headline},
            {"caption", ""},
            {"hashtags", boost::json::array{"#Dubai", "#RealEstate"}},
            {"call_to_action", "Book a viewing"},
            {"image_url", ""},
            {"image_generation_status", "completed"},
            {"publish_status", status},
            {"schedule_at", scheduled.empty() ? boost::json::value(nullptr) : boost::json::value(scheduled)},
            {"published_at", published.empty() ? boost::json::value(nullptr) : boost::json::value(published)},
            {"created_at", created}};
}

// Built anew for each request so that the posts' times move with the clock. The numbers and gaps
// belong together: monthly 10.0 plus manual 2.5 gives the available 12.5, and the tiktok entry
// carries neither page_name nor status. Statuses come in mixed case ("Active" and "active",
// "Published" and "published"), so a reader that compares them exactly will tell them apart.
boost::json::object overview() {
    return {
        {"profile",
         {{"id", 41},
          {"account_type", "agent"},
          {"company_name", ""},
          {"brand_name", "Layla Haddad Properties"},
          {"logo_url", ""},
          {"bio", "Off-plan and ready homes across Dubai."},
          {"service_areas", boost::json::array{"Dubai Marina", "Downtown Dubai"}},
          {"languages", boost::json::array{"English", "Arabic"}},
          {"brand_colors", boost::json::array{"#FF5A1F", "#02023F"}},
          {"default_platform", "instagram"},
          {"onboarding_completed", true}}},
        {"credits",
         {{"enabled", true},
          {"is_unlimited", false},
          {"monthly_limit", 50.0},
          {"available_balance", 12.5},
          {"monthly_balance", 10.0},
          {"manual_balance", 2.5},
          {"costs", {{"text", 0.5}, {"image", 1.0}, {"publish", 0.2}}}}},
        {"platforms",
         boost::json::array{{{"platform", "instagram"}, {"page_name", "@layla.homes"}, {"status", "Active"}},
                            {{"platform", "facebook"}, {"page_name", "Layla Haddad Properties"}, {"status", "active"}},
                            {{"platform", "linkedin"}, {"page_name", "Layla Haddad"}, {"status", "paused"}},
                            {{"platform", "tiktok"}}}},
        {"posts",
         boost::json::array{
             post(501, "instagram", "carousel", "Marina views from AED 1.9M", "published", "", isoAgo(3 * 3600), isoAgo(86400)),
             post(502, "facebook", "single_image", "إطلاق جديد في دبي هيلز", "scheduled", isoAhead(86400), "", isoAgo(7200)),
             post(503, "linkedin", "carousel", "", "draft", "", "", isoAgo(20 * 60)),
             post(504, "instagram", "reel", "Downtown handover checklist", "Published", "", isoAgo(10 * 86400), isoAgo(11 * 86400)),
             post(505, "facebook", "single_image", "Weekend open house", "failed", "", "", isoAgo(2 * 86400))}},
    };
}

}  // namespace demo_ai_studio

void DemoBackend::installAiStudio(StubServer& server) {
    using demo_ai_studio::reply;
    // This route goes to the server directly instead of through add(), so its method has to be
    // listed by hand. unknownRoute reads the entry to answer 405 for another method on this path;
    // without it the answer would be 404.
    m_methodsByPath["/api/yevo/overview"] = "GET";
    // There is no handler() wrapper here to catch a Refusal, so the lambda asks signedIn for a
    // pointer and returns the 401 itself instead of calling requireSignedIn, which throws. It
    // captures this, so the back end must outlive the server's use of the route.
    server.on("GET", QStringLiteral("/api/yevo/overview"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"data", demo_ai_studio::overview()}}));
    });
}
