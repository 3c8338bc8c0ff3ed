// The demo back end's deal cases: "booking-detail" (with the commission breakdown, the stage documents
// and, where the case has one, its client-KYC object), "booking-update" (status, or the name switch),
// "booking-generate-qr" and "save-service-proof" (the stage documents, kept in memory and served under
// "/media/deal-case-documents/", which move the case on to the stage's pending-approval status).
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

#include <boost/json.hpp>

#include <map>
#include <string>

namespace {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// "status" is a boolean here, telling whether the request worked. It is a different thing from the
// text "status" inside a deal case.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// An empty, malformed or non-object body becomes an empty object instead of an exception. A
// handler then finds no id in it and answers 404 like for an unknown case.
boost::json::object bodyOf(const RecordedRequest& request) {
    if (request.body.trimmed().isEmpty()) {
        return {};
    }
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// Clients may send an id as a number or as text, so 12 and " 12 " both give 12. Null pointers are
// accepted, which lets callers pass the result of if_contains directly. Fractions, booleans, null
// and unreadable text give no value.
std::optional<std::int64_t> wholeOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    if (value->is_string()) {
        bool ok = false;
        const qlonglong parsed = QString::fromUtf8(value->get_string().c_str()).trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

// A missing key, a null and a number all read as an empty text, so callers cannot tell them apart
// from a text that is empty.
std::string textOf(const boost::json::object& object, const char* key) {
    const auto* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// UTC, though the text carries no zone mark.
std::string now() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Returns the first row with that id, or null. The pointer leads into the array itself, so changes
// through it are kept, and it is good only until rows are added to or removed from the array. Rows
// without a readable id never match.
boost::json::object* findById(boost::json::array& rows, std::int64_t id) {
    for (boost::json::value& row : rows) {
        if (row.is_object() && wholeOf(row.get_object().if_contains("id")) == id) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// An uploaded stage document's file.
struct StoredFile {
    QByteArray bytes;
    QByteArray contentType;
};

// One store for the whole process, shared by all back ends in it and kept until the program ends.
// The key is the full request path, so the upload handler must build exactly the path that the
// download handler will be asked for.
std::map<std::string, StoredFile>& storedFiles() {
    static std::map<std::string, StoredFile> files;
    return files;
}

// Returned by reference so that the caller can count it up. It is shared like the file store, so
// the ids inside the stored paths stay distinct even with several back ends in one process.
std::int64_t& nextProofId() {
    static std::int64_t id = 1;
    return id;
}

// The status a stage's upload moves the case to; empty: unchanged.
std::string statusAfterUpload(const std::string& stage, const std::string& current, bool secondary) {
    // The three off-plan stages are decided by the stage alone. The current status plays no part,
    // so a second upload for the same stage leads to the same status again.
    if (stage == "reservation") {
        return "offplan_pending_zelto_approval_reservation";
    }
    if (stage == "downpayment") {
        return "offplan_pending_zelto_approval_downpayment";
    }
    if (stage == "spa") {
        return "offplan_pending_zelto_approval_spa";
    }
    // A stage the client names is used as it stands, even when the case is not secondary; only a
    // missing one on a secondary case is worked out from the status. A status not listed there
    // counts as the first contract stage.
    std::string step = stage;
    if (step.empty() && secondary) {
        // A secondary case without a stage key: the stage it stands at.
        step = current == "secondary_contract_b"   ? "contract_b"
               : current == "secondary_contract_f" ? "contract_f"
               : current == "secondary_trustee_appointment" ? "trustee"
                                                             : "contract_a";
    }
    // Each upload leads to the stage after its own. A case at "secondary_contract_b" with no stage
    // given resolves to "contract_b" and moves to "secondary_contract_f".
    if (step == "contract_a") {
        return "secondary_contract_b";
    }
    if (step == "contract_b") {
        return "secondary_contract_f";
    }
    if (step == "contract_f") {
        return "secondary_trustee_appointment";
    }
    // Reached for the trustee stage, which is the last one, for unknown stages, and for an
    // off-plan case without a stage. The empty text tells the caller to leave the status alone.
    return {};
}

// Replaces everything outside plain letters, digits, dot, underscore and hyphen, so the name stays
// a single path segment that needs no URL encoding: "plan A/1.pdf" becomes "plan_A_1.pdf".
std::string safeFileName(const QString& name) {
    QString cleaned = name;
    cleaned.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    return cleaned.isEmpty() ? std::string("document") : cleaned.toStdString();
}

// `ready` drives all the fields that have to agree: a ready object has an approved buyer, nothing
// missing and no invitations, one that is not ready has a pending buyer, two missing documents and
// an open invitation for the buyer.
boost::json::object kycObject(std::int64_t id, bool ready, const char* gate) {
    boost::json::object kyc;
    kyc["required"] = true;
    kyc["gate"] = gate;
    kyc["external_deal_id"] = "ZD-" + std::to_string(id);
    kyc["ready"] = ready;
    kyc["customer_received"] = ready;
    kyc["available"] = true;
    kyc["registered"] = true;
    kyc["cases"] = boost::json::array{
        boost::json::object{{"role", "buyer"}, {"status", ready ? "approved" : "pending"}, {"statusCode", ready ? "approved" : "awaiting_client"}}};
    // The same two codes appear in this list and, with their role, in the next one; a change to
    // one belongs in the other.
    kyc["missing"] = ready ? boost::json::array{} : boost::json::array{"passport", "proof_of_address"};
    kyc["missing_requirements"] =
        ready ? boost::json::array{}
              : boost::json::array{boost::json::object{{"code", "passport"}, {"role", "buyer"}},
                                   boost::json::object{{"code", "proof_of_address"}, {"role", "buyer"}}};
    kyc["customer_action_required"] = !ready;
    kyc["sync_state"] = "synced";
    kyc["sync_error_code"] = nullptr;
    kyc["broker_url"] = nullptr;
    kyc["checked_at"] = now();
    kyc["last_update_source"] = "demo";
    kyc["remote_revision"] = 1;
    kyc["in_app_invitations_available"] = !ready;
    kyc["invitation_roles"] = ready ? boost::json::array{} : boost::json::array{"buyer"};
    return kyc;
}

}  // namespace

// First changes the seeded cases in place, then registers the routes that read and change those
// same cases. The handlers keep a pointer to this object, so it must outlive the server's use of
// them.
void DemoBackend::installDealCases(StubServer& server) {
    // The seeded cases: developer tiers in turn, and client-KYC objects where the KYC screens need them
    // (the first off-plan case, waiting for the client; every third case ready; the others none).
    static constexpr std::array<const char*, 4> kTiers = {"green_list", "normal_list", "black_list", "other"};
    // Counts every case, the two special ones included, so the tiers and the "every third" rule go
    // by position in the seed.
    std::size_t index = 0;
    bool firstOffPlan = true;
    bool firstSecondary = true;
    for (boost::json::value& row : m_seed.dealCases) {
        boost::json::object& dealCase = row.get_object();
        const std::int64_t id = wholeOf(dealCase.if_contains("id")).value_or(0);
        const bool secondary = textOf(dealCase, "deal_kind") == "secondary";
        dealCase["developer_tier"] = kTiers[index % kTiers.size()];
        // The two special cases are tested before the "every third" rule and take precedence over
        // it. If case 0 is the first off-plan one, it gets the waiting object, and the next
        // candidate for a ready object is case 3. Without a status and a QR code this case looks
        // newly opened; "booking-generate-qr" fills in the code later.
        if (!secondary && firstOffPlan) {
            firstOffPlan = false;
            dealCase["status"] = "";
            dealCase["qr_token"] = nullptr;
            dealCase["qr_link"] = nullptr;
            dealCase["developer_tier"] = "green_list";
            dealCase["kyc"] = kycObject(id, false, "spa");
        } else if (secondary && firstSecondary) {
            // Puts one secondary case at the start of its chain, so three uploads without a stage
            // take it through contract B and contract F to the trustee appointment.
            firstSecondary = false;
            dealCase["status"] = "secondary_contract_a";
        } else if (index % 3 == 0) {
            dealCase["kyc"] = kycObject(id, true, "spa");
        }
        // Locked and released always split the agent's commission whole: a paid case has 0 locked
        // and all of it released, any other case the reverse.
        dealCase["commission_locked_amount"] =
            textOf(dealCase, "payment_status") == "paid" ? boost::json::value(0) : dealCase["agent_commission_amount"];
        dealCase["commission_released_amount"] =
            textOf(dealCase, "payment_status") == "paid" ? dealCase["agent_commission_amount"] : boost::json::value(0);
        ++index;
    }
    // Has to come before any use of storedProofs, whose at() and as_array() throw when the list is
    // absent or of another kind. Proofs that came with the seed are kept.
    if (!m_seed.records["service_proofs"].is_array()) {
        m_seed.records["service_proofs"].emplace_array();
    }
    // Looked up on each use: the records object moves its values when later installs add keys.
    const auto storedProofs = [this]() -> boost::json::array& { return m_seed.records.at("service_proofs").as_array(); };

    // The detail the app reads: the case without its private keys, its deal record, history, documents
    // (addresses made whole for the asking client) and, when it has one, its client-KYC object.
    const auto detailOf = [this, storedProofs](boost::json::object& dealCase, const QByteArray& host) {
        const boost::json::array& proofs = storedProofs();
        // A copy, so that removing "kyc" here does not take it from the stored case, where it is
        // read again further down.
        boost::json::object record = dealCase;
        record.erase("kyc");
        const std::int64_t id = wholeOf(dealCase.if_contains("id")).value_or(0);
        boost::json::object detail{{"status", true}, {"booking_detail", record}};
        // The service is added only when the case names one and it is found; otherwise the answer
        // has no "service" key at all.
        if (const auto serviceId = wholeOf(dealCase.if_contains("service_id"))) {
            if (boost::json::object* service = findById(m_seed.records.at("services").get_array(), *serviceId)) {
                detail["service"] = *service;
            }
        }
        // Read once so that the three dates of the history entry agree, also when the case has
        // none and the current time stands in.
        const boost::json::value date = dealCase.contains("date") ? dealCase.at("date") : boost::json::value(now());
        detail["booking_activity"] = boost::json::array{boost::json::object{{"id", 1},
                                                                            {"booking_id", id},
                                                                            {"datetime", date},
                                                                            {"activity_type", "add_booking"},
                                                                            {"activity_message", "Deal case created"},
                                                                            {"activity_data", "{}"},
                                                                            {"created_at", date},
                                                                            {"updated_at", date}}};
        detail["rating_data"] = boost::json::array{};
        boost::json::array documents;
        // Proofs store bare paths. Each answer works on a copy and puts the asking client's own
        // Host in front, so clients that reach the back end under different host names each get
        // addresses they can open.
        for (const boost::json::value& proof : proofs) {
            if (wholeOf(proof.get_object().if_contains("booking_id")) == id) {
                boost::json::object copy = proof.get_object();
                boost::json::array addresses;
                for (const boost::json::value& path : copy["attachments"].get_array()) {
                    addresses.push_back(boost::json::string("http://" + host.toStdString() + std::string(path.get_string())));
                }
                // Only after the loop, which is still reading the old list in the same place.
                copy["attachments"] = std::move(addresses);
                documents.push_back(std::move(copy));
            }
        }
        detail["service_proof"] = std::move(documents);
        // Placed beside "booking_detail" and not inside it. Cases without the object get no "kyc"
        // key instead of a null.
        if (const auto* kyc = dealCase.if_contains("kyc"); kyc != nullptr && kyc->is_object()) {
            detail["kyc"] = *kyc;
        }
        return detail;
    };

    for (const char* path : {"/api/booking-detail", "/api/booking-update", "/api/booking-generate-qr",
                             "/api/save-service-proof"}) {
        m_methodsByPath[path] = "POST";
    }
    server.on("POST", QStringLiteral("/api/booking-detail"), [this, detailOf](const RecordedRequest& request) {
        // In all four handlers sign-in is checked before the case is looked up, so a signed-out
        // client gets 401 whether or not the case exists.
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const auto id = wholeOf(bodyOf(request).if_contains("booking_id"));
        boost::json::object* dealCase = id ? findById(m_seed.dealCases, *id) : nullptr;
        if (dealCase == nullptr) {
            return finish(refused(404, "Deal case not found."));
        }
        return finish(reply(200, detailOf(*dealCase, request.header("Host"))));
    });
    server.on("POST", QStringLiteral("/api/booking-update"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const boost::json::object body = bodyOf(request);
        // "id" comes first; "booking_id" is used when "id" is missing or unreadable.
        auto id = wholeOf(body.if_contains("id"));
        if (!id) {
            id = wholeOf(body.if_contains("booking_id"));
        }
        boost::json::object* dealCase = id ? findById(m_seed.dealCases, *id) : nullptr;
        if (dealCase == nullptr) {
            return finish(refused(404, "Deal case not found."));
        }
        // The label takes the same raw text as the status. A status that is not a text leaves both
        // unchanged.
        if (const auto* status = body.if_contains("status"); status != nullptr && status->is_string()) {
            (*dealCase)["status"] = *status;
            (*dealCase)["status_label"] = *status;
        }
        // 1 and "1" switch the name on, and any other whole number switches it off. A missing
        // value or a JSON true is not a whole number here and changes nothing.
        if (const auto show = wholeOf(body.if_contains("show_name_on_deal_page"))) {
            (*dealCase)["show_name_on_deal_page"] = *show == 1 ? 1 : 0;
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Deal case updated."}}));
    });
    server.on("POST", QStringLiteral("/api/booking-generate-qr"), [this, detailOf](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const auto id = wholeOf(bodyOf(request).if_contains("booking_id"));
        boost::json::object* dealCase = id ? findById(m_seed.dealCases, *id) : nullptr;
        if (dealCase == nullptr) {
            return finish(refused(404, "Deal case not found."));
        }
        // Id128 gives 32 hexadecimal digits without dashes, of which the first 16 are kept. Every
        // call makes a new token and replaces the former link, so the case only ever holds the
        // latest one.
        const std::string token = QUuid::createUuid().toString(QUuid::Id128).left(16).toStdString();
        (*dealCase)["qr_token"] = token;
        (*dealCase)["qr_link"] = "https://deals.zelto.example/deal/" + token;
        (*dealCase)["qr_generated_at"] = now();
        return finish(reply(200, detailOf(*dealCase, request.header("Host"))));
    });
    server.on("POST", QStringLiteral("/api/save-service-proof"), [this, storedProofs](const RecordedRequest& request) {
        boost::json::array& proofs = storedProofs();
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        // Reads a plain form field. A missing part, or a file sent under that name, gives an empty
        // text, so the id below then fails to parse and the answer is 404.
        const auto field = [&request](const char* name) {
            const RecordedPart* part = request.part(QString::fromLatin1(name));
            return part != nullptr && part->fileName.isEmpty() ? QString::fromUtf8(part->body) : QString();
        };
        bool ok = false;
        const qlonglong bookingId = field("booking_id").trimmed().toLongLong(&ok);
        boost::json::object* dealCase = ok ? findById(m_seed.dealCases, bookingId) : nullptr;
        if (dealCase == nullptr) {
            return finish(refused(404, "Deal case not found."));
        }
        // Taken before the files are read because it is part of their paths. An upload refused for
        // having no files has used up its number, so gaps between proof ids are normal.
        const std::int64_t proofId = nextProofId()++;
        boost::json::array attachments;
        for (const RecordedPart& part : request.parts) {
            // Only parts that carry a file name and the expected prefix count as documents; the
            // text fields are passed over.
            if (!part.name.startsWith(QLatin1String("booking_attachment_")) || part.fileName.isEmpty()) {
                continue;
            }
            // The running number keeps files of the same name apart: two files called "scan.pdf"
            // in proof 4 end in "4/0-scan.pdf" and "4/1-scan.pdf".
            const std::string path = "/media/deal-case-documents/" + std::to_string(proofId) + "/" +
                                     std::to_string(attachments.size()) + "-" + safeFileName(part.fileName);
            storedFiles()[path] = StoredFile{part.body, part.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                                                  : part.contentType};
            attachments.push_back(boost::json::string(path));
        }
        // Each stored file also adds an attachment, so when this list is empty nothing has been
        // put into the store and there is nothing to undo.
        if (attachments.empty()) {
            return finish(refused(422, "Choose at-least one image"));
        }
        const std::string stage = field("stage").trimmed().toStdString();
        boost::json::object proof;
        proof["id"] = proofId;
        proof["title"] = field("title").toStdString();
        proof["description"] = field("description").toStdString();
        proof["service_id"] = wholeOf(dealCase->if_contains("service_id")).value_or(0);
        proof["booking_id"] = bookingId;
        proof["user_id"] = user->user.at("id");
        proof["handyman_name"] = user->user.contains("display_name") ? user->user.at("display_name") : boost::json::value("");
        proof["service_name"] = dealCase->contains("service_name") ? dealCase->at("service_name") : boost::json::value("");
        // The text "null" counts as no stage, both here and in the call to statusAfterUpload
        // below.
        proof["stage"] = stage.empty() || stage == "null" ? boost::json::value(nullptr) : boost::json::value(stage);
        proof["attachments"] = std::move(attachments);
        proofs.push_back(std::move(proof));
        // Worked out from the status the case has before this upload. The proof is already
        // recorded by then, so the documents are kept even when the status does not move on.
        const std::string next = statusAfterUpload(stage == "null" ? std::string() : stage, textOf(*dealCase, "status"),
                                                   textOf(*dealCase, "deal_kind") == "secondary");
        if (!next.empty()) {
            (*dealCase)["status"] = next;
            (*dealCase)["status_label"] = next;
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Documents uploaded."}}));
    });
    // Needs nothing from this object, since the files live in the process-wide store. They go out
    // with the content type stored at upload.
    server.onPrefix("GET", QStringLiteral("/media/deal-case-documents/"), [](const RecordedRequest& request) {
        const auto found = storedFiles().find(request.path.toStdString());
        if (found == storedFiles().end()) {
            return ScriptedResponse::text(404, "Not found.");
        }
        return ScriptedResponse::text(200, found->second.bytes, found->second.contentType);
    });
}
