// The stand-in's second-generation publishing studio. Connections ("/api/yevo/v2/platforms": the media
// hub's accounts, Facebook active with a token that runs out in 3 days, Instagram and LinkedIn not
// connected; LinkedIn's application is configured, not in the scenario "yevo-v2-linkedin-off") and their
// connection ("/api/yevo/v2/platforms/connect-start" for "facebook", "instagram" and "linkedin": the loopback
// sign-in page of demo_oauth, whose "Allow" connects the account for 60 days). The posts (demo_yevo_v2_posts.cpp):
// trends, the three generations with their rendering, the post list and detail, publishing and a slide's
// retry. 401 without a signed-in account.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

namespace {

ScriptedResponse yevoV2Reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

std::string yevoV2Iso(qint64 secondsAhead) {
    return QDateTime::currentDateTimeUtc().addSecs(secondsAhead).toString(Qt::ISODate).toStdString();
}

const char* yevoV2PageName(const std::string& platform) {
    if (platform == "instagram") {
        return "@layla.homes";
    }
    return platform == "linkedin" ? "Layla Haddad" : "Layla Haddad Properties";
}

}  // namespace

void DemoBackend::installYevoV2(StubServer& server) {
    installYevoV2Posts(server);
    m_methodsByPath["/api/yevo/v2/platforms/connect-start"] = "POST";
    server.on("POST", QStringLiteral("/api/yevo/v2/platforms/connect-start"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(yevoV2Reply(401, {{"status", false}, {"message", "Unauthenticated."}}));
        }
        std::string platform;
        try {
            const boost::json::value body = boost::json::parse(std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())));
            if (const auto* object = body.if_object(); object != nullptr && object->contains("platform") && object->at("platform").is_string()) {
                platform = std::string(object->at("platform").get_string());
            }
        } catch (const std::exception&) {
            platform.clear();
        }
        if (platform != "facebook" && platform != "instagram" && platform != "linkedin") {
            return finish(yevoV2Reply(422, {{"status", false}, {"message", "The selected platform is invalid."}}));
        }
        const std::string state = m_oauth.begin(platform, [this, platform](bool allowed) {
            if (allowed) {
                m_yevoV2Connected.insert(platform);
            }
        });
        const std::string origin = "http://" + request.header("host").toStdString();
        return finish(yevoV2Reply(200, {{"status", true},
                                        {"message", "Continue in your browser."},
                                        {"data",
                                         {{"auth_url", origin + DemoOAuth::authorizePath(platform, state)},
                                          {"state", state},
                                          {"redirect_uri", origin + "/oauth/" + platform + "/allow"}}}}));
    });

    m_methodsByPath["/api/yevo/v2/platforms"] = "GET";
    server.on("GET", QStringLiteral("/api/yevo/v2/platforms"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(yevoV2Reply(401, {{"status", false}, {"message", "Unauthenticated."}}));
        }
        boost::json::array connections;
        for (const char* platform : {"facebook", "instagram", "linkedin"}) {
            const bool signedInNow = m_yevoV2Connected.count(platform) != 0;
            if (!signedInNow && std::string_view(platform) != "facebook") {
                continue;
            }
            connections.push_back(boost::json::object{{"platform", platform},
                                                      {"page_name", yevoV2PageName(platform)},
                                                      {"status", "active"},
                                                      {"token_expires_at", yevoV2Iso(signedInNow ? 60 * 86400 : 3 * 86400 + 3600)},
                                                      {"is_expired", false}});
        }
        const boost::json::object data{{"linkedin_configured", m_scenario != Scenario::yevoV2LinkedinOff}, {"connections", std::move(connections)}};
        return finish(yevoV2Reply(200, {{"status", true}, {"data", data}}));
    });
}
