// The demo back end's project files and the developer network (see demo_project_files.h).
#include "demo_backend.h"
#include "demo_project_files.h"

#include "http_stub/backend_json.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>
#include <boost/json.hpp>

namespace demo_project_files {

// Makes small files in memory and serves them by project key, next to JSON routes for developer
// contacts, their brochures and their documents. documentsFor and imagesFor build links under
// kFilesPrefix, and the file handler in installProjectFiles takes those paths apart again, so
// names must change in both places. The JSON routes draw on the fixed table kManagers: a project
// number picks the contacts of its brochures, and their ids then lead to the contact and document
// routes. Nothing is stored between requests.
QByteArray demoPdf(const QByteArray& line) {
    // An object's number is its position plus one, and references such as "4 0 R" count on this
    // order. The fourth stays empty until its length is known.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        {},
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    // The text lands unescaped in a PDF string, so a backslash or an unpaired parenthesis in it
    // would break the page's text.
    const QByteArray stream = "BT /F1 24 Tf 72 760 Td (" + line + ") Tj ET";
    // The length covers the drawing commands alone, without the line break before "endstream".
    objects[3] = "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is written, because the table must point at its first byte:
        // object 1 starts at 9, right after the header line.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // One entry more than there are objects, since the table begins with the free entry 0: five
    // objects give "0 6".
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // Readers find entries by position, so each must be exactly 20 bytes, including the space
        // before the line break. Offset 9 becomes "0000000009 00000 n ".
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    // The number after "startxref" is where a reader starts: the offset of the word "xref" itself.
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

namespace {

constexpr char kFilesPrefix[] = "/demo/project-files/";


// A 2×2 PNG in the brand's teal.
QByteArray demoPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00, 0x00, 0x00,
        0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x3d, 0x7d, 0x83, 0x01, 0x89, 0x80, 0x64, 0x00, 0x00,
        0x2d, 0x9a, 0x06, 0x8d, 0x21, 0x3e, 0x6e, 0x7b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
        0x60, 0x82};
    // The length is passed because the data holds zero bytes, at which a plain C string would end.
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// An empty text means the contact lacks that detail; the pointers are never null, which
// managerJson relies on when it looks at the first character.
struct DemoManager {
    const char* id;
    const char* name;
    const char* mobile;
    const char* email;
    const char* pattern;
    const char* instagram;
    const char* promo;
};

// The order matters: the brochures route picks entries by project number modulo the table's size,
// so inserting or moving a row changes which contacts a project gets.
constexpr std::array kManagers{
    DemoManager{"qc-101", "Mona Saeed", "+971 50 111 2201", "mona@qova.example", "Emaar", "@mona.emaar", "EMR-OFFPLAN"},
    DemoManager{"qc-102", "Rashid Al Falasi", "+971 55 111 2202", "rashid@qova.example", "Nakheel", "", ""},
    DemoManager{"qc-103", "Priya Nair", "+971 52 111 2203", "", "Sobha Realty LLC", "priya.sobha", ""},
    DemoManager{"qc-104", "Daniel Brooks", "", "daniel@qova.example", "DAMAC", "", "DMC5"},
    DemoManager{"qc-105", "Layan Haddad", "+971 56 111 2205", "layan@qova.example", "Meraas", "", ""},
    DemoManager{"qc-106", "Omar Khalil", "+971 50 111 2206", "", "Binghatti", "@omar.bh", ""},
    DemoManager{"qc-107", "Hessa Al Marri", "+971 50 111 2207", "hessa@qova.example", "Samana", "@hessa.samana", ""},
};

// The unique number skips the three characters of "qc-", so "qc-101" gives "QV-101". An id with
// another prefix length would be cut in the wrong place.
boost::json::object managerJson(const DemoManager& manager) {
    boost::json::object json{{"_id", manager.id},
                             {"name", manager.name},
                             {"title", "Senior Sales Manager"},
                             {"email", manager.email},
                             {"promoCode", manager.promo},
                             {"instagram", manager.instagram},
                             {"qovaUniqueNumber", std::string("QV-") + (manager.id + 3)},
                             {"languages", boost::json::array{"English", "Arabic"}},
                             {"developerPatterns", boost::json::array{manager.pattern}}};
    // Without a number both keys are left out, while an empty email, promo code or Instagram name
    // is still sent as an empty text.
    if (*manager.mobile != '\0') {
        json["mobile"] = manager.mobile;
        json["whatsapp"] = manager.mobile;
    }
    return json;
}

// The legacy contact resource's other contacts (after the seeded managers): names in both scripts,
// languages, some without any number, each with a developer of its own that no seeded project names (a
// contact without a pattern would match every developer, so the explorer still matches only the seeded ones).
constexpr int kLegacyContacts = 140;

// Everything follows from the index, so repeated requests and separate pages agree with each
// other. Index 7 gives the id "qc-207", the name suffix 8 and "Independent Developer 8".
boost::json::object legacyContactJson(int index) {
    static constexpr std::array<const char*, 8> kNames = {"Yousef Al Amiri", "هالة المنصوري", "Carlos Méndez", "Fatima Zahra",
                                                         "Igor Petrov", "نور الهدى", "Aisha Rahman", "Marc Dubois"};
    const std::string number = std::to_string(index + 1);
    boost::json::object json{{"_id", "qc-" + std::to_string(200 + index)},
                             {"name", std::string(kNames[static_cast<std::size_t>(index) % kNames.size()]) + " " + number},
                             {"title", index % 3 == 0 ? "Sales Director" : "Sales Manager"},
                             {"qovaUniqueNumber", "QV-" + std::to_string(5000 + index)},
                             {"languages", boost::json::array{index % 2 ? "Arabic" : "English", index % 5 == 0 ? "Russian" : "Hindi"}},
                             {"isActive", index % 9 != 0},
                             {"developerPatterns", boost::json::array{"Independent Developer " + number}}};
    // Every sixth contact has neither mobile nor email; index 11 is the first one in the list.
    if (index % 6 != 5) {
        json["mobile"] = "+971 50 222 " + std::to_string(1000 + index);
        json["email"] = "contact" + number + "@qova.example";
    }
    // Every fourth contact has a promo code and a website, written without a scheme such as
    // "https".
    if (index % 4 == 0) {
        json["promoCode"] = "QV" + number;
        json["links"] = boost::json::array{boost::json::object{{"label", "Website"}, {"url", "www.developer" + number + ".example.ae"}}};
    }
    return json;
}

// Finds the managers of the table only, by exact id; a legacy contact's id such as "qc-207" gives
// null. The pointer leads into a constant table and stays valid.
const DemoManager* managerById(const QString& id) {
    for (const DemoManager& manager : kManagers) {
        if (id == QLatin1String(manager.id)) {
            return &manager;
        }
    }
    return nullptr;
}

ScriptedResponse jsonReply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The project number of a key ("1017", "LI-0017"), or -1.
long projectNumber(const QString& key) {
    // Takes the digits at the very end: "LI-0017" gives 17, and "17-b" has none and gives -1. Too
    // many digits for a long give 0, not -1.
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const auto match = digits.match(key);
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

}  // namespace

// The key goes into the address unencoded and must hold no slash, because the handler reads the
// key only up to the next one.
boost::json::array documentsFor(const std::string& origin, const std::string& projectKey) {
    const std::string base = origin + kFilesPrefix + projectKey;
    // The entries differ on purpose of coverage: the address is under "url" or "link", the type
    // under "mimeType", "type" or nowhere, and the brochure's address has no extension. The floor
    // plans use the key "error", so that download gets a 502.
    return boost::json::array{
        boost::json::object{{"title", "Project brochure"}, {"url", base + "/brochure"}, {"mimeType", "application/pdf"}},
        boost::json::object{{"title", "Price list"}, {"url", base + "/price-list.pdf"}},
        boost::json::object{{"title", "Payment plan sheet"}, {"link", base + "/payment-plan.csv"}, {"type", "text/csv"}},
        boost::json::object{{"title", "Floor plans"}, {"url", origin + kFilesPrefix + "error/floor-plans.pdf"}},
    };
}

// The three addresses differ, but the handler answers each with the same tiny picture.
boost::json::array imagesFor(const std::string& origin, const std::string& projectKey) {
    boost::json::array images;
    for (int i = 1; i <= 3; ++i) {
        images.push_back(boost::json::value(origin + kFilesPrefix + projectKey + "/image-" + std::to_string(i) + ".png"));
    }
    return images;
}

}  // namespace demo_project_files

// One file handler serves both path prefixes and both methods; the JSON routes after it share the
// key check and the refusal.
void DemoBackend::installProjectFiles(StubServer& server) {
    using namespace demo_project_files;
    const auto file = [this](const RecordedRequest& request) {
        // sizeof counts the terminating zero, hence the minus one.
        // "/demo/project-files/LI-0017/price-list.pdf" leaves the key "LI-0017" and the name
        // "price-list.pdf".
        const QString rest = request.path.mid(qsizetype(sizeof kFilesPrefix) - 1);
        const QString key = rest.section(u'/', 0, 0);
        const QString name = rest.section(u'/', 1);
        const bool head = request.method == "HEAD";
        // HEAD runs through the same branches as GET and gets the same status and type, only with
        // empty content.
        const auto body = [head](const QByteArray& bytes) { return head ? QByteArray() : bytes; };
        // Tested before the name, so every file under this key fails with an HTML page in place of
        // the file.
        if (key == u"error") {
            return finish(ScriptedResponse::text(502, body("<html><body><h1>502 Bad Gateway</h1></body></html>"),
                                                 "text/html; charset=utf-8"));
        }
        if (name == u"brochure" || name == u"brochure.pdf") {
            // Two names are sent: a plain one and the encoded UTF-8 form, which clients that know
            // it prefer. For "LI-0017" that one reads "Project LI-0017 Brochure.pdf".
            return finish(ScriptedResponse::text(200, body(demoPdf("Project " + key.toUtf8() + " brochure")), "application/pdf")
                              .withHeader("Content-Disposition",
                                          "attachment; filename=\"brochure.pdf\"; filename*=UTF-8''Project%20" +
                                              QUrl::toPercentEncoding(key) + "%20Brochure.pdf"));
        }
        if (name == u"price-list.pdf") {
            // The suggested name holds a colon, which Windows doesn't allow in file names, so a
            // client has to adapt it before saving.
            return finish(ScriptedResponse::text(200, body(demoPdf("Price list " + key.toUtf8())), "application/pdf")
                              .withHeader("Content-Disposition", "attachment; filename=\"Price list: " + key.toUtf8() + ".pdf\""));
        }
        // The ".xlsx" name also gets CSV text with the CSV type, so here the extension and the
        // content type disagree.
        if (name == u"payment-plan.csv" || name == u"price-list.xlsx") {
            return finish(ScriptedResponse::text(200, body("Milestone,Percent\nBooking,10\nConstruction,50\nHandover,40\n"),
                                                 "text/csv; charset=utf-8"));
        }
        if (name.startsWith(u"image-")) {
            return finish(ScriptedResponse::text(200, body(demoPng()), "image/png"));
        }
        return finish(ScriptedResponse::text(404, body("<html><body>Not found</body></html>"), "text/html"));
    };
    server.onPrefix("GET", QString::fromLatin1(kFilesPrefix), file);
    server.onPrefix("HEAD", QString::fromLatin1(kFilesPrefix), file);
    // The details payloads' file links ("/demo-files/projects/<key>/brochure.pdf", "price-list.xlsx").
    const auto legacy = [file](const RecordedRequest& request) {
        // The request is constant, so a copy gets the new path:
        // "/demo-files/projects/17/brochure.pdf" becomes "/demo/project-files/17/brochure.pdf" and
        // takes the normal way.
        RecordedRequest moved = request;
        moved.path = QString::fromLatin1(kFilesPrefix) + request.path.mid(QStringLiteral("/demo-files/projects/").size());
        return file(moved);
    };
    server.onPrefix("GET", QStringLiteral("/demo-files/projects/"), legacy);
    server.onPrefix("HEAD", QStringLiteral("/demo-files/projects/"), legacy);

    // Only the header's presence counts: any value passes, except an empty or blank one.
    const auto keyed = [](const RecordedRequest& request) { return !request.header("X-API-Key").trimmed().isEmpty(); };
    const auto refusal = [] { return jsonReply(401, boost::json::object{{"message", "An API key is required."}}); };
    // The outside project-data service: even project numbers map to a developer-network project.
    server.onRegex("GET", QStringLiteral("/v1/projects/[0-9]+"), [this](const RecordedRequest& request) {
        // "Bearer " has 7 characters, so a longer header is one that carries something after it.
        if (!request.header("Authorization").startsWith("Bearer ") || request.header("Authorization").size() <= 7) {
            return finish(jsonReply(401, boost::json::object{{"message", "Unauthorized"}}));
        }
        const long number = projectNumber(request.path.section(u'/', -1));
        // Project 1018 maps to "qp-1018"; 1017 gets an empty text, which stands for no match.
        return finish(jsonReply(200, boost::json::object{{"id", number},
                                                         {"externalId", number % 2 == 0 ? "qp-" + std::to_string(number) : ""}}));
    });
    server.on("GET", QStringLiteral("/api/v1/qova-brochures"), [this, keyed, refusal](const RecordedRequest& request) {
        if (!keyed(request)) {
            return finish(refusal());
        }
        // A missing or digitless project id gives -1 and so an empty list with status 200, not an
        // error.
        const long number = projectNumber(request.queryItem(u"projectId"));
        boost::json::array data;
        if (number >= 0) {
            // Two neighbours in the table, wrapping at its end: 1017 modulo 7 is 2, which gives
            // "qc-103" and "qc-104". The first gets two brochures, the second one.
            const DemoManager& first = kManagers[std::size_t(number) % kManagers.size()];
            const DemoManager& second = kManagers[std::size_t(number + 1) % kManagers.size()];
            // The three rows are uneven: a label or only a file name, a size or none, and a date
            // that is valid, absent or the unreadable "last week". The client has to cope with
            // each.
            data.push_back({{"_id", "qb-" + std::to_string(number) + "-1"}, {"qovaContactId", first.id},
                            {"label", "Exclusive brochure"}, {"fileSize", 2'457'600}, {"uploadedAt", "2026-09-14T08:00:00Z"}});
            data.push_back({{"_id", "qb-" + std::to_string(number) + "-2"}, {"qovaContactId", second.id},
                            {"fileName", "Floor plans.pdf"}, {"fileSize", 734'003}});
            data.push_back({{"_id", "qb-" + std::to_string(number) + "-3"}, {"qovaContactId", first.id},
                            {"label", "Payment plan"}, {"uploadedAt", "last week"}});
        }
        return finish(jsonReply(200, boost::json::object{{"data", std::move(data)}}));
    });
    server.on("GET", QStringLiteral("/api/v1/qova-contacts"), [this, keyed, refusal](const RecordedRequest& request) {
        if (!keyed(request)) {
            return finish(refusal());
        }
        // The seeded managers first, then the rest of the 140 legacy contacts; pages by "page" and "limit"
        // (all of them in one answer when neither is asked).
        boost::json::array all;
        for (const DemoManager& manager : kManagers) {
            all.push_back(managerJson(manager));
        }
        // Starts after the managers, so the total stays at 140 however many the table holds; with
        // seven of them the ids here run from "qc-207" to "qc-339".
        for (int index = static_cast<int>(kManagers.size()); index < kLegacyContacts; ++index) {
            all.push_back(legacyContactJson(index));
        }
        // A missing, unreadable or negative limit becomes 0, which means everything in one answer;
        // larger ones stop at 500.
        const int limit = std::clamp(request.queryItem(u"limit").toInt(), 0, 500);
        const int page = std::max(1, request.queryItem(u"page").toInt());
        boost::json::array data;
        // Page 2 with limit 100 covers rows 100 to 139. On page 3 the start, 200, lies past the
        // end, 140, so the loop doesn't run and the list is empty.
        const int first = limit > 0 ? (page - 1) * limit : 0;
        const int end = limit > 0 ? std::min(static_cast<int>(all.size()), first + limit) : static_cast<int>(all.size());
        for (int index = first; index < end; ++index) {
            data.push_back(all[static_cast<std::size_t>(index)]);
        }
        return finish(jsonReply(200, boost::json::object{
                                         {"data", std::move(data)},
                                         {"meta", boost::json::object{{"page", page}, {"limit", limit}, {"total", static_cast<int>(all.size())}}}}));
    });
    server.onRegex("GET", QStringLiteral("/api/v1/qova-contacts/[^/]+"), [this, keyed, refusal](const RecordedRequest& request) {
        if (!keyed(request)) {
            return finish(refusal());
        }
        // Looks only at the managers, so the generated contacts of the list route get a 404 here.
        const DemoManager* manager = managerById(request.path.section(u'/', -1));
        if (manager == nullptr) {
            return finish(jsonReply(404, boost::json::object{{"message", "Contact not found."}}));
        }
        return finish(jsonReply(200, boost::json::object{{"data", managerJson(*manager)}}));
    });
    server.on("GET", QStringLiteral("/api/v1/qova-documents"), [this, keyed, refusal](const RecordedRequest& request) {
        if (!keyed(request)) {
            return finish(refusal());
        }
        const QString contact = request.queryItem(u"qovaContactId");
        boost::json::array data;
        // An unknown contact gets an empty list with status 200, unlike the 404 of the contact
        // route.
        if (managerById(contact) != nullptr) {
            const std::string id = contact.toStdString();
            data.push_back({{"_id", "qd-" + id + "-rera"}, {"qovaContactId", id}, {"label", "RERA permit"},
                            {"fileSize", 183'500}, {"uploadedAt", "2026-08-02T10:30:00Z"}, {"mimeType", "application/pdf"}});
            // This id is the same for every manager, while the permit's id contains the contact. A
            // client that merges several contacts' documents therefore meets it repeatedly, each
            // time with another "qovaContactId".
            data.push_back({{"_id", "qd-shared-spa"}, {"qovaContactId", id}, {"fileName", "Sale and purchase agreement.pdf"},
                            {"fileSize", 1'048'576}});
        }
        return finish(jsonReply(200, boost::json::object{{"data", std::move(data)}}));
    });
}
