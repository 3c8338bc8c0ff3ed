// The demo back end's sign-up and agent-document routes: account and document types, the multipart
// registration (a new agent is kept for the run and can sign in), and the agent's uploaded documents.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <algorithm>

namespace {

// Takes an object, so callers can pass a braced list of key and value pairs straight in. refused
// and invalidField both go through here.
ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// The message appears twice: at the top level, and in an "errors" object as a one-element array
// under the field's name. For "email" the second part reads {"email": ["The email has already been
// taken."]}, so a form can place the text beside the input it belongs to.
ScriptedResponse invalidField(std::string_view field, const std::string& message) {
    boost::json::object body{{"status", false}, {"message", message}};
    body["errors"] = boost::json::object{{field, boost::json::array{boost::json::string(message)}}};
    return reply(422, body);
}

// A text field of a multipart body, trimmed; empty when absent.
std::string partText(const RecordedRequest& request, std::string_view name) {
    // Parts with a file name are skipped, so an upload is never read as text. If a name occurs
    // twice, the first text part wins.
    for (const RecordedPart& part : request.parts) {
        if (part.fileName.isEmpty() && part.name.toStdString() == name) {
            return part.body.trimmed().toStdString();
        }
    }
    return {};
}

std::string lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which plain char can hold for bytes of non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Drops plus signs, spaces, dashes and brackets so that two spellings of one phone number compare
// equal: "050-12 34" and "(050) 1234" both give "0501234".
std::string digitsOf(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c >= '0' && c <= '9'; });
    return kept;
}

// Gives comparable text for a JSON field of any kind. A missing or null value becomes empty and a
// string comes back without its quotes. Anything else is serialised, so a phone number stored as a
// JSON number still yields its digits.
std::string textOf(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return value->is_string() ? std::string(value->get_string()) : backend_json::write(*value);
}

std::string nowText() {
    // The quoted parts of the pattern are literals. The six zeros and the Z are therefore fixed
    // text, and the clock's milliseconds are dropped.
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000000Z'")).toStdString();
}

// Larger files are turned down the way a web server in front of the back end does it.
constexpr qsizetype kMaxUploadBytes = 5 * 1024 * 1024;

// The array is built at the first call and handed out by reference, so the document list route and
// documentTypeName read the same table. Each id has to stay an integer, because documentTypeName
// reads it with as_int64, which throws for another kind.
const boost::json::array& documentTypes() {
    static const boost::json::array types{
        boost::json::object{{"id", 1}, {"name", "Emirates ID"}, {"status", 1}, {"is_required", 1}},
        boost::json::object{{"id", 2}, {"name", "RERA broker card"}, {"status", 1}, {"is_required", 1}},
        boost::json::object{{"id", 3}, {"name", "Trade licence"}, {"status", 1}, {"is_required", 0}},
    };
    return types;
}

// An id outside the table gives the neutral word "Document" rather than an error: 2 gives "RERA
// broker card", while 0, the value used when registration omits the type, gives "Document".
std::string documentTypeName(std::int64_t id) {
    for (const boost::json::value& type : documentTypes()) {
        if (type.as_object().at("id").as_int64() == id) {
            return std::string(type.as_object().at("name").as_string());
        }
    }
    return "Document";
}

// Accepts plain digits and nothing else: "12" gives 12, while an empty text, "-1", "1.5" and " 7"
// give no value. Callers can thus tell a missing number from zero and choose their own default
// with value_or.
std::optional<std::int64_t> wholeOf(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoll(text);
}

}  // namespace

// The handlers meet in m_seed: registration adds to accounts and to the "provider_documents"
// array, and the list, save and delete routes read or change that same array. They capture this,
// so the backend has to outlive the server's use of them.
void DemoBackend::installSignUp(StubServer& server) {
    // Registers one handler and notes its method under the path. The lambda holds server by
    // reference, which is fine because it runs only while installSignUp does; the stored handler
    // captures this and the answer function.
    const auto route = [this, &server](const char* method, const std::string& path,
                                       std::function<ScriptedResponse(const RecordedRequest&)> answer) {
        std::string& methods = m_methodsByPath[path];
        // The methods of a path collect in one text: the first gives "GET", and a later POST on
        // the same path would make it "GET, POST".
        methods += methods.empty() ? method : std::string(", ") + method;
        // Wrapping the answer here lets the route bodies return a plain reply, since finish is
        // applied to whatever they give back.
        server.on(method, QString::fromStdString(path),
                  [this, answer = std::move(answer)](const RecordedRequest& request) { return finish(answer(request)); });
    };

    // There is no signedIn check here or on the next two routes, so they can be used before an
    // account exists.
    route("GET", "/api/type-list", [](const RecordedRequest&) {
        boost::json::array types{
            boost::json::object{{"id", 4}, {"name", "Freelance agent"}, {"commission", 50.0}, {"status", 1},
                                {"type", "provider"}},
            boost::json::object{{"id", 5}, {"name", "Agency"}, {"commission", 70.0}, {"status", 1},
                                {"type", "provider"}},
        };
        return reply(200, {{"status", true}, {"data", std::move(types)}});
    });

    route("GET", "/api/document-list", [](const RecordedRequest&) {
        return reply(200, {{"status", true}, {"data", documentTypes()}});
    });

    // Answers with success whatever is sent and stores nothing.
    route("POST", "/api/referral-agreement/send", [](const RecordedRequest&) {
        return reply(200, {{"status", true}, {"message", "Referral agreement sent."}});
    });

    // Size, required fields and uniqueness are all checked before m_seed is touched, so a refused
    // registration leaves no account and no documents behind. Keep new checks above the push_back
    // into accounts.
    route("POST", "/api/register", [this](const RecordedRequest& request) {
        for (const RecordedPart& part : request.parts) {
            // The limit is 5 * 1024 * 1024 = 5,242,880 bytes for each file, not for the whole
            // request. A file of exactly that size passes.
            if (!part.fileName.isEmpty() && part.body.size() > kMaxUploadBytes) {
                return ScriptedResponse::json(413, R"({"message":"Request Entity Too Large"})");
            }
        }
        // The fields are tested in this order and the first empty one is reported alone. partText
        // trims, so a value made of spaces counts as missing.
        for (const char* field : {"first_name", "last_name", "email", "password", "contact_number"}) {
            if (partText(request, field).empty()) {
                return invalidField(field, std::string("The ") + field + " field is required.");
            }
        }
        // The email is stored in lower case too, so two addresses that differ only in capitals are
        // one account.
        const std::string email = lower(partText(request, "email"));
        const std::string phone = "+" + digitsOf(partText(request, "contact_number"));
        // Existing values go through the same lower and digitsOf steps as the new ones, so the
        // format in which an account was seeded does not matter to the comparison.
        for (const demo_seed::Account& existing : m_seed.accounts) {
            if (lower(textOf(existing.user.if_contains("email"))) == email) {
                return invalidField("email", "The email has already been taken.");
            }
            if ("+" + digitsOf(textOf(existing.user.if_contains("contact_number"))) == phone) {
                return invalidField("contact_number", "The contact number has already been taken.");
            }
        }
        // The new id is at least 2000 and above the highest in use. With existing ids up to 40 it
        // is 2000; once 2000 is taken it is 2001.
        std::int64_t id = 2000;
        for (const demo_seed::Account& existing : m_seed.accounts) {
            id = std::max(id, existing.user.at("id").as_int64() + 1);
        }
        demo_seed::Account account;
        // The password is kept in its own field of the account and is not put into the user
        // object.
        account.password = partText(request, "password");
        const std::string first = partText(request, "first_name");
        const std::string last = partText(request, "last_name");
        account.user = boost::json::object{
            {"id", id},
            {"username", partText(request, "username")},
            {"first_name", first},
            {"last_name", last},
            {"display_name", first + " " + last},
            {"email", email},
            {"contact_number", phone},
            {"user_type", "provider"},
            {"status", 1},
            {"login_type", partText(request, "login_type")},
            {"providertype_id", wholeOf(partText(request, "providertype_id")).value_or(0)},
            {"is_verify_provider", 0},
            {"profile_image", ""},
            {"created_at", nowText()},
            {"updated_at", nowText()},
        };
        m_seed.accounts.push_back(account);
        // The documents sent with the registration wait for review.
        boost::json::value& slot = m_seed.records["provider_documents"];
        // The lookup with [] creates a null value when the key is missing; this turns it into an
        // empty array, so the first upload needs no seeded list.
        if (!slot.is_array()) {
            slot.emplace_array();
        }
        boost::json::array& uploaded = slot.get_array();
        // One above the highest document id of all agents, so 1 for an empty array and 4 when 1
        // and 3 are present. Ids are shared between agents, not counted per agent.
        std::int64_t next = 1;
        for (const boost::json::value& entry : uploaded) {
            next = std::max(next, entry.as_object().at("id").as_int64() + 1);
        }
        // The count tells how many numbered pairs to read. With 2, the loop pairs document_id[0]
        // with provider_document_0 and document_id[1] with provider_document_1. A missing or
        // non-numeric count means no documents.
        const auto count = wholeOf(partText(request, "attachment_count")).value_or(0);
        for (std::int64_t i = 0; i < count; ++i) {
            const auto type = wholeOf(partText(request, "document_id[" + std::to_string(i) + "]")).value_or(0);
            std::string fileName;
            // Only the file's name is kept, to build the address below; its bytes are not stored.
            // Without a break, the last part of that name wins.
            for (const RecordedPart& part : request.parts) {
                if (part.name.toStdString() == "provider_document_" + std::to_string(i)) {
                    fileName = part.fileName.toStdString();
                }
            }
            uploaded.push_back(boost::json::object{{"id", next++},
                                                   {"provider_id", id},
                                                   {"document_id", type},
                                                   {"document_name", documentTypeName(type)},
                                                   {"is_verified", 0},
                                                   {"verification_status", "pending"},
                                                   {"provider_document", "https://files.zelto.example/" + fileName}});
        }
        return reply(200, {{"status", true},
                           {"message", "Your account has been created."},
                           {"data", signInUser(m_seed.accounts.back())}});
    });

    route("GET", "/api/provider-document-list", [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return refused(401, "Unauthenticated.");
        }
        const std::int64_t id = user->user.at("id").as_int64();
        boost::json::array mine;
        // Reading uses if_contains so that listing does not create the array. An agent with no
        // uploads gets an empty list with status 200.
        if (const boost::json::value* all = m_seed.records.if_contains("provider_documents"); all && all->is_array()) {
            for (const boost::json::value& entry : all->get_array()) {
                if (entry.as_object().at("provider_id").as_int64() == id) {
                    mine.push_back(entry);
                }
            }
        }
        return reply(200, {{"status", true}, {"data", std::move(mine)}});
    });

    // One route adds and replaces: a whole number in the "id" field selects a document to replace,
    // and without one a new document is added. The file is optional in both cases.
    route("POST", "/api/provider-document-save", [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return refused(401, "Unauthenticated.");
        }
        const RecordedPart* file = nullptr;
        for (const RecordedPart& part : request.parts) {
            if (part.name == QLatin1String("provider_document") && !part.fileName.isEmpty()) {
                file = &part;
            }
        }
        if (file != nullptr && file->body.size() > kMaxUploadBytes) {
            return ScriptedResponse::json(413, R"({"message":"Request Entity Too Large"})");
        }
        // The type must be a whole number but is not looked up in the table; an unknown one is
        // saved under the name "Document".
        const auto type = wholeOf(partText(request, "document_id"));
        if (!type) {
            return invalidField("document_id", "The document id field is required.");
        }
        const std::int64_t owner = user->user.at("id").as_int64();
        boost::json::value& slot = m_seed.records["provider_documents"];
        if (!slot.is_array()) {
            slot.emplace_array();
        }
        boost::json::array& uploaded = slot.get_array();
        // An empty address stands for "no file sent". A replacement then keeps its earlier file,
        // while a new document is stored with an empty address.
        const std::string address =
            file == nullptr ? std::string() : "https://files.zelto.example/" + file->fileName.toStdString();
        if (const auto replacing = wholeOf(partText(request, "id"))) {
            for (boost::json::value& entry : uploaded) {
                boost::json::object& document = entry.get_object();
                // The owner is matched together with the id, so another agent's document gets the
                // same 404 as one that does not exist.
                if (document.at("id").as_int64() == *replacing && document.at("provider_id").as_int64() == owner) {
                    document["document_id"] = *type;
                    document["document_name"] = documentTypeName(*type);
                    // A replaced document goes back to the start of its review, and an earlier
                    // rejection reason is cleared with it.
                    document["is_verified"] = 0;
                    document["verification_status"] = "pending";
                    document["rejection_reason"] = nullptr;
                    if (!address.empty()) {
                        document["provider_document"] = address;
                    }
                    return reply(200, {{"status", true}, {"message", "Partner Document has been save successfully"}});
                }
            }
            return refused(404, "Document not found.");
        }
        std::int64_t next = 1;
        for (const boost::json::value& entry : uploaded) {
            next = std::max(next, entry.as_object().at("id").as_int64() + 1);
        }
        uploaded.push_back(boost::json::object{{"id", next},
                                               {"provider_id", owner},
                                               {"document_id", *type},
                                               {"document_name", documentTypeName(*type)},
                                               {"is_verified", 0},
                                               {"verification_status", "pending"},
                                               {"provider_document", address}});
        return reply(200, {{"status", true}, {"message", "Partner Document has been save successfully"}});
    });

    // Registered directly because the id is part of the path. The route helper is bypassed, so
    // each return has to call finish itself.
    server.onRegex("POST", QStringLiteral("/api/provider-document-delete/\\d+"), [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const std::string path = request.path.toStdString();
        // Takes what follows the last slash, so a path ending in "/17" gives 17.
        const auto id = wholeOf(path.substr(path.rfind('/') + 1));
        boost::json::value* slot = m_seed.records.if_contains("provider_documents");
        if (id && slot != nullptr && slot->is_array()) {
            boost::json::array& uploaded = slot->get_array();
            const std::int64_t owner = user->user.at("id").as_int64();
            for (auto it = uploaded.begin(); it != uploaded.end(); ++it) {
                if (it->as_object().at("id").as_int64() == *id && it->as_object().at("provider_id").as_int64() == owner) {
                    // Erasing invalidates the iterator, so the handler returns at once instead of
                    // continuing the loop.
                    uploaded.erase(it);
                    return finish(reply(200, {{"status", true}, {"message", "Document deleted successfully."}}));
                }
            }
        }
        return finish(refused(404, "Document not found."));
    });
}
