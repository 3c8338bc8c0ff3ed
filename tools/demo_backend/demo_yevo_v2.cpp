// The stand-in's second-generation publishing connections ("/api/yevo/v2/platforms": the media hub's
// accounts, Facebook active with a token that runs out in 3 days, Instagram and LinkedIn not connected;
// LinkedIn's application is configured). 401 without a signed-in account.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

void DemoBackend::installYevoV2(StubServer& server) {
    m_methodsByPath["/api/yevo/v2/platforms"] = "GET";
    server.on("GET", QStringLiteral("/api/yevo/v2/platforms"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(ScriptedResponse::json(
                401, backend_json::write(boost::json::object{{"status", false}, {"message", "Unauthenticated."}})));
        }
        const std::string expires = QDateTime::currentDateTimeUtc().addDays(3).addSecs(3600).toString(Qt::ISODate).toStdString();
        const boost::json::object data{
            {"linkedin_configured", true},
            {"connections",
             boost::json::array{{{"platform", "facebook"},
                                 {"page_name", "Layla Haddad Properties"},
                                 {"status", "active"},
                                 {"token_expires_at", expires},
                                 {"is_expired", false}}}}};
        return finish(ScriptedResponse::json(200, backend_json::write(boost::json::object{{"status", true}, {"data", data}})));
    });
}
