// The stand-in for the collection-brochure service under "/api/v2/brochures" (protocol
// "zelto-brochures-1"): capabilities, jobs created once per idempotency key (the same key with another
// body is a conflict), which move queued → generating → ready one step per status read, and a generated
// PDF of exactly the announced "byte_size" that lists the selected projects. A selection holding a unit id
// ending in "-review" or "-unavailable" fails with UNIT_AVAILABILITY_REVIEW or UNIT_UNAVAILABLE; a project
// id starting with "expired" gives a job that answers 410 once ready. A malformed selection answers 422,
// every route 401 without a signed-in account.
#include "demo_backend.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Keeps brochure jobs in memory, in one state object shared by the handlers, so they are lost when
// the routes go away. Creating a job checks the request, settles at once whether it will fail or
// expire, and files it under both its id and its idempotency key. Nothing runs in the background:
// a status read is what moves a job on, and the PDF is built in the step that makes it ready.
// Downloads only hand out the finished bytes.
struct BrochureJob {
    std::string id;
    // The idempotency key in lower case, as used in the lookup.
    std::string key;
    std::int64_t account = 0;
    boost::json::object request;
    std::string state = "queued";
    // Set at creation but reported only once the job reaches "failed"; empty means the job will
    // succeed.
    std::string failure;
    bool expires = false;
    // Empty until the job is ready; byte_size and the download both come from it, so they agree.
    QByteArray pdf;
};

struct DemoBrochures {
    std::map<std::string, BrochureJob> jobs;
    // (account, idempotency key) → job id.
    std::map<std::pair<std::int64_t, std::string>, std::string> byKey;
    // Feeds both the first and last groups of the job id and is raised for each new job, so ids do
    // not repeat.
    int next = 1;
};

constexpr char kBrochureProtocol[] = "zelto-brochures-1";

// Puts code and message under "error". Validation failures of the body are sent elsewhere as a
// plain "message" with no code, so clients meet two shapes.
ScriptedResponse brochureError(int status, const char* code, const char* message) {
    return ScriptedResponse::jsonValue(
        status, boost::json::object{{"error", {{"code", code}, {"message", message}}}});
}

// Accepts hex digits in either case; the create route lowers them before the lookup.
bool brochureUuid(const QString& text) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return uuid.match(text).hasMatch();
}

// The pattern admits no brackets or backslashes, and brochurePdf depends on that: it writes
// project ids unescaped into PDF strings.
bool brochureId(const boost::json::value& value) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    return value.is_string() && id.match(QString::fromUtf8(value.get_string().c_str())).hasMatch();
}

// The selection rules of the service; an empty text when the request passes.
std::string selectionProblem(const boost::json::value& body) {
    const boost::json::object* request = body.if_object();
    if (request == nullptr) {
        return "The request body must be a JSON object.";
    }
    // A missing key, a value that is not a string and an unlisted value all count as the same
    // failure. Matching is case-sensitive, so "aed" is refused.
    const auto oneOf = [&](const char* key, std::initializer_list<std::string_view> allowed) {
        const boost::json::value* value = request->if_contains(key);
        return value != nullptr && value->is_string() &&
               std::find(allowed.begin(), allowed.end(), std::string_view(value->get_string())) !=
                   allowed.end();
    };
    if (!oneOf("language", {"en", "ar", "fa"})) {
        return "The selected language is not supported.";
    }
    if (!oneOf("currency", {"AED", "USD", "RUB", "ALL"})) {
        return "The selected currency is not supported.";
    }
    const boost::json::value* projects = request->if_contains("projects");
    if (projects == nullptr || !projects->is_array() || projects->get_array().empty() ||
        projects->get_array().size() > 10) {
        return "Select between 1 and 10 projects.";
    }
    for (const boost::json::value& project : projects->get_array()) {
        const boost::json::object* entry = project.if_object();
        const boost::json::value* units = entry != nullptr ? entry->if_contains("unit_ids") : nullptr;
        // The order matters: the null test on entry comes before it is used, and units is tested
        // before its type and size. An empty unit list is accepted, and the PDF then says 0 units.
        if (entry == nullptr || !entry->contains("id") || !brochureId(entry->at("id")) || units == nullptr ||
            !units->is_array() || units->get_array().size() > 100) {
            return "Every project needs an id and a list of unit ids.";
        }
        for (const boost::json::value& unit : units->get_array()) {
            if (!brochureId(unit)) {
                return "A unit id is not valid.";
            }
        }
    }
    const boost::json::value* branding = request->if_contains("branding");
    // Only the presence of an object is checked, but its contents still count when a repeated key
    // is compared with the first request.
    if (branding == nullptr || !branding->is_object()) {
        return "The branding choices are missing.";
    }
    return {};
}

// A small valid PDF: one page naming the selected projects.
QByteArray brochurePdf(const BrochureJob& job) {
    std::string text = "BT /F1 18 Tf 56 780 Td (ZELTO property collection) Tj ET\n";
    // Lines go down by 20 points; the most allowed, ten projects, ends at 560, well inside the
    // page height of 842.
    int y = 740;
    for (const boost::json::value& project : job.request.at("projects").as_array()) {
        const boost::json::object& entry = project.as_object();
        text += "BT /F1 12 Tf 56 " + std::to_string(y) + " Td (Project " +
                std::string(entry.at("id").as_string()) + " - " +
                std::to_string(entry.at("unit_ids").as_array().size()) + " units) Tj ET\n";
        y -= 20;
    }
    // Position sets the object number, the first being 1, and the references inside the texts ("4
    // 0 R") depend on it, so reordering means renumbering them. Length counts the content text
    // alone, including its final line break.
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
        "R >> >> >>",
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::size(objects); ++i) {
        // Must be taken before the object is appended, because the table needs the byte where each
        // one starts.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has six entries for five objects: entry 0 is the fixed head of the free list. The
    // size in the trailer counts it too.
    pdf += "xref\n0 " + std::to_string(std::size(objects) + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[24];
        // The format requires exactly 20 bytes per entry, so the ten-digit padding and the space
        // before the line break must stay; the buffer also has room for the terminator.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(std::size(objects) + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(pdf);
}

// Used for creation, repeats and status reads alike. The size appears only when ready and the
// error only when failed. The file name takes the first eight characters of the id, such as
// b0c00001.
boost::json::object brochureJobJson(const BrochureJob& job) {
    boost::json::object json{{"protocol", kBrochureProtocol},
                             {"id", job.id},
                             {"state", job.state},
                             {"filename", "ZELTO-collection-" + job.id.substr(0, 8) + ".pdf"}};
    if (job.state == "ready") {
        json["byte_size"] = job.pdf.size();
    }
    if (job.state == "failed") {
        json["error"] = {
            {"code", job.failure},
            {"message", job.failure == "UNIT_UNAVAILABLE" ? "A selected unit has no recorded availability."
                                                          : "A selected unit is under availability review."}};
    }
    return json;
}

// One step along queued → generating → ready (or failed) per status read.
void advance(BrochureJob& job) {
    if (job.state == "queued") {
        job.state = "generating";
    } else if (job.state == "generating") {
        if (!job.failure.empty()) {
            job.state = "failed";
        } else {
            job.pdf = brochurePdf(job);
            job.state = "ready";
        }
    }
}

}  // namespace

void DemoBackend::installBrochures(StubServer& server) {
    // Each handler that needs the jobs holds its own shared pointer, so the state lives on after
    // this method returns.
    auto state = std::make_shared<DemoBrochures>();
    const QString base = QStringLiteral("/api/v2/brochures");
    m_methodsByPath[base.toStdString()] = "POST";
    m_methodsByPath[base.toStdString() + "/capabilities"] = "GET";
    const auto unauthorised = [] { return brochureError(401, "UNAUTHENTICATED", "Unauthenticated."); };

    server.on("POST", base, [this, state, unauthorised](const RecordedRequest& request) -> ScriptedResponse {
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return finish(unauthorised());
        }
        // The header is checked before the body, so a request wrong in both gets the key error.
        const QString key = QString::fromUtf8(request.header("Idempotency-Key"));
        if (!brochureUuid(key)) {
            return finish(
                brochureError(422, "IDEMPOTENCY_KEY_REQUIRED", "An Idempotency-Key header is required."));
        }
        boost::json::value body;
        try {
            body = request.jsonBody();
        } catch (const std::exception&) {
            return finish(ScriptedResponse::jsonValue(
                422, boost::json::object{{"message", "The request body must be JSON."}}));
        }
        if (const std::string problem = selectionProblem(body); !problem.empty()) {
            return finish(ScriptedResponse::jsonValue(422, boost::json::object{{"message", problem}}));
        }
        // The account is part of the lookup, so two accounts may use the same key without meeting.
        // Lowering the case makes one UUID written in two ways find the same job.
        const auto slot = std::make_pair(account->user.at("id").as_int64(), key.toLower().toStdString());
        if (const auto known = state->byKey.find(slot); known != state->byKey.end()) {
            const BrochureJob& job = state->jobs.at(known->second);
            // Boost.JSON compares objects without regard to member order, so the same body with
            // its keys rearranged is still a repeat. Array order does count: projects listed in
            // another order are a conflict.
            if (job.request != body.as_object()) {
                return finish(
                    brochureError(409, "IDEMPOTENCY_CONFLICT", "This key was used for another brochure."));
            }
            // A repeat gets 200 with the job's present state and does not move it on; 201 is kept
            // for a new job.
            return finish(ScriptedResponse::jsonValue(200, brochureJobJson(job)));
        }
        char id[40];
        // The first job becomes b0c00001-0000-4000-8000-000000000001: 36 characters, which fit the
        // buffer with the terminator.
        std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012d",
                      0xb0c00000u + static_cast<unsigned>(state->next), state->next);
        ++state->next;
        BrochureJob job{.id = id,
                        .key = slot.second,
                        .account = account->user.at("id").as_int64(),
                        .request = body.as_object()};
        for (const boost::json::value& project : job.request.at("projects").as_array()) {
            const std::string_view projectId = project.as_object().at("id").as_string();
            // One matching project is enough, and later ones cannot clear the flag. It takes
            // effect only at "ready", so a job that also has a failing unit ends as failed and not
            // as expired.
            job.expires = job.expires || projectId.starts_with("expired");
            for (const boost::json::value& unit : project.as_object().at("unit_ids").as_array()) {
                const std::string_view unitId = unit.as_string();
                // Review wins in either order: it overwrites an earlier "unavailable", while
                // "unavailable" is noted only if nothing was found before it.
                if (unitId.ends_with("-review")) {
                    job.failure = "UNIT_AVAILABILITY_REVIEW";
                } else if (unitId.ends_with("-unavailable") && job.failure.empty()) {
                    job.failure = "UNIT_UNAVAILABLE";
                }
            }
        }
        state->byKey[slot] = job.id;
        // Built before the job is moved into the map, as the moved-from job no longer holds its
        // data.
        const boost::json::object answer = brochureJobJson(job);
        state->jobs.emplace(job.id, std::move(job));
        return finish(ScriptedResponse::jsonValue(201, answer));
    });
    // "/{id}" (status) and "/{id}/download".
    server.onPrefix(
        "GET", base + QLatin1Char('/'),
        [this, state, base, unauthorised](const RecordedRequest& request) -> ScriptedResponse {
            const demo_seed::Account* account = signedIn(request);
            if (account == nullptr) {
                return finish(unauthorised());
            }
            // Leaves "{id}" or "{id}/download"; the suffix is cut off below so both forms look up
            // the same job.
            QString rest = request.path.mid(base.size() + 1);
            const bool download = rest.endsWith(QStringLiteral("/download"));
            if (download) {
                rest.chop(static_cast<qsizetype>(std::char_traits<char>::length("/download")));
            }
            const auto found = state->jobs.find(rest.toStdString());
            // Another account's job gets the same 404 as an unknown id, so the reply does not
            // reveal that it exists.
            if (found == state->jobs.end() || found->second.account != account->user.at("id").as_int64()) {
                return finish(brochureError(404, "JOB_NOT_FOUND", "This brochure job does not exist."));
            }
            BrochureJob& job = found->second;
            // Checked before the step, so the read that brings the job to "ready" still answers
            // 200; the next read or download gets 410.
            if (job.expires && job.state == "ready") {
                return finish(brochureError(410, "JOB_EXPIRED", "This brochure has expired."));
            }
            if (!download) {
                advance(job);
                return finish(ScriptedResponse::jsonValue(200, brochureJobJson(job)));
            }
            // Downloading never advances a job, so a client has to poll the status. A failed job
            // also ends up here with 409.
            if (job.state != "ready") {
                return finish(brochureError(409, "PDF_NOT_READY", "The PDF is not ready yet."));
            }
            return finish(ScriptedResponse::text(200, job.pdf, "application/pdf"));
        });
    // After the job routes: the route registered last wins.
    server.on("GET", base + QStringLiteral("/capabilities"),
              [this, unauthorised](const RecordedRequest& request) -> ScriptedResponse {
                  if (signedIn(request) == nullptr) {
                      return finish(unauthorised());
                  }
                  // The limit and both lists repeat those in selectionProblem and must change with
                  // them, or clients would offer choices that creation refuses. The limit of 100
                  // units per project is not announced here.
                  return finish(ScriptedResponse::jsonValue(
                      200, boost::json::object{{"protocol", kBrochureProtocol},
                                               {"max_projects", 10},
                                               {"languages", {"en", "ar", "fa"}},
                                               {"currencies", {"AED", "USD", "RUB", "ALL"}},
                                               {"available", true}}));
              });
}
