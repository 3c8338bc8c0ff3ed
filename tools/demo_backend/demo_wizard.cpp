// The demo back end's deal wizard answers: "service-save" creating or updating a deal record, and
// "booking-save" turning a deal record into a deal case once per idempotency key.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <algorithm>

namespace {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

std::optional<std::int64_t> whole(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_string()) {
        bool ok = false;
        const qlonglong parsed = QString::fromUtf8(value->get_string().c_str()).trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

boost::json::object* findById(boost::json::array& rows, std::int64_t id) {
    for (boost::json::value& row : rows) {
        if (row.is_object() && whole(row.get_object().if_contains("id")) == id) {
            return &row.get_object();
        }
    }
    return nullptr;
}

std::int64_t nextId(const boost::json::array& rows, std::int64_t floor) {
    std::int64_t next = floor;
    for (const boost::json::value& row : rows) {
        if (const auto id = whole(row.get_object().if_contains("id"))) {
            next = std::max(next, *id + 1);
        }
    }
    return next;
}

double decimal(const boost::json::object& fields, const char* key) {
    const auto* value = fields.if_contains(key);
    if (value == nullptr) {
        return 0;
    }
    if (value->is_number()) {
        return value->to_number<double>();
    }
    if (value->is_string()) {
        return QString::fromUtf8(value->get_string().c_str()).remove(QLatin1Char(',')).toDouble();
    }
    return 0;
}

}  // namespace

void DemoBackend::installWizard(StubServer& server) {
    // Registered after the records, so this "service-save" wins: it also updates a saved record.
    m_methodsByPath["/api/booking-save"] = "POST";
    server.on("POST", QStringLiteral("/api/service-save"), [this](const RecordedRequest& request) {
        if (m_scenario == Scenario::down) {
            return finish(refused(503, "Service unavailable."));
        }
        const auto id = [&request]() -> std::optional<std::int64_t> {
            for (const RecordedPart& part : request.parts) {
                if (part.fileName.isEmpty() && (part.name == QLatin1String("id") || part.name == QLatin1String("service_id"))) {
                    bool ok = false;
                    const qlonglong value = QString::fromUtf8(part.body).trimmed().toLongLong(&ok);
                    if (ok && value > 0) {
                        return value;
                    }
                }
            }
            return std::nullopt;
        }();
        if (!id) {
            return handler(&DemoBackend::records)(request);
        }
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::object* service = findById(m_seed.records.at("services").get_array(), *id);
        if (service == nullptr) {
            return finish(refused(404, "Deal record not found."));
        }
        for (const RecordedPart& part : request.parts) {
            if (!part.fileName.isEmpty()) {
                continue;
            }
            const std::string name = part.name.toStdString();
            if (name == "name" || name == "description" || name == "type") {
                (*service)[name] = part.body.toStdString();
            } else if (name == "price") {
                (*service)["price"] = QString::fromUtf8(part.body).toDouble();
            }
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Deal updated."}, {"service_id", *id}}));
    });
    server.on("POST", QStringLiteral("/api/booking-save"), [this](const RecordedRequest& request) {
        if (m_scenario == Scenario::down) {
            return finish(refused(503, "Service unavailable."));
        }
        const demo_seed::Account* signedInUser = signedIn(request);
        if (signedInUser == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const demo_seed::Account& user = *signedInUser;
        boost::system::error_code error;
        const boost::json::value parsed = boost::json::parse(
            std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
        if (error || !parsed.is_object()) {
            return finish(refused(422, "The request body is not valid."));
        }
        const boost::json::object& body = parsed.get_object();
        std::string key = request.header("Idempotency-Key").toStdString();
        if (key.empty()) {
            if (const auto* value = body.if_contains("idempotency_key"); value != nullptr && value->is_string()) {
                key = value->get_string().c_str();
            }
        }
        boost::json::array& cases = m_seed.dealCases;
        if (!key.empty()) {
            for (const boost::json::value& row : cases) {
                const auto* seen = row.get_object().if_contains("idempotency_key");
                if (seen != nullptr && seen->is_string() && seen->get_string() == key) {
                    // The same save again: the same deal case, never a second one.
                    return finish(reply(200, boost::json::object{{"status", true},
                                                                 {"message", "Deal confirmed."},
                                                                 {"booking_id", row.at("id")}}));
                }
            }
        }
        const auto serviceId = whole(body.if_contains("service_id"));
        if (!serviceId) {
            return finish(refused(422, "The service id field is required."));
        }
        boost::json::object dealCase;
        const std::int64_t id = nextId(cases, 5001);
        dealCase["id"] = id;
        for (const auto& entry : body) {
            dealCase[entry.key()] = entry.value();
        }
        dealCase["id"] = id;
        dealCase["service_id"] = *serviceId;
        dealCase["provider_id"] = user.user.at("id");
        dealCase["customer_id"] = user.user.at("id");
        dealCase["customer_name"] = body.contains("buyer_full_name") ? body.at("buyer_full_name") : boost::json::value("");
        dealCase["amount"] = decimal(body, "amount");
        dealCase["total_amount"] = decimal(body, "total_amount");
        dealCase["quantity"] = 1;
        dealCase["discount"] = 0;
        const std::string kind = body.contains("deal_kind") && body.at("deal_kind").is_string()
                                     ? std::string(body.at("deal_kind").get_string().c_str())
                                     : std::string("off_plan");
        dealCase["deal_kind"] = kind;
        dealCase["status"] = kind == "secondary" ? "secondary_pending" : "offplan_pending";
        dealCase["status_label"] = "Pending";
        dealCase["payment_status"] = "pending";
        dealCase["booking_type"] = "service";
        dealCase["type"] = "fixed";
        dealCase["is_cancelled"] = 0;
        dealCase["show_name_on_deal_page"] = 1;
        dealCase["date"] = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        if (!key.empty()) {
            dealCase["idempotency_key"] = key;
        }
        for (const char* drop : {"tax", "service_addon_id", "booking_package", "final_total_service_price",
                                 "final_total_tax", "final_sub_total", "final_discount_amount",
                                 "final_coupon_discount_amount", "coupon_id"}) {
            dealCase.erase(drop);
        }
        if (const boost::json::object* service = findById(m_seed.records.at("services").get_array(), *serviceId)) {
            dealCase["service_name"] = service->at("name");
        }
        cases.emplace(cases.begin(), std::move(dealCase));
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Deal confirmed."}, {"booking_id", id}}));
    });
}
