// The demo back end's deal wizard answers: "service-save" creating or updating a deal record (its
// uploaded documents kept as the record's attachments and served under "/media/deal-documents/"),
// "service-detail" with those attachments' full addresses, "remove-file" deleting one, "booking-save"
// turning a deal record into a deal case once per idempotency key, and the AI chat's answer for the
// notes' writing help and the CRM's follow-up questions ("zelto-chat/chat").
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>

namespace {

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Reads an id that may arrive as a number or as text: 42 and " 42 " both give 42, while "42a",
// 4.5, true and null give nothing. A null pointer is accepted, so the result of if_contains can be
// passed straight in.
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

// A row without a readable id never matches, because an empty optional is not equal to any number.
// The pointer leads into the array itself, so edits through it change the stored row, and adding
// or removing rows makes it invalid.
boost::json::object* findById(boost::json::array& rows, std::int64_t id) {
    for (boost::json::value& row : rows) {
        if (row.is_object() && whole(row.get_object().if_contains("id")) == id) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// One above the highest id, but never below the floor: with a floor of 5001, an empty list gives
// 5001 and a highest id of 5007 gives 5008. Every row must be an object; rows without a readable
// id are passed over.
std::int64_t nextId(const boost::json::array& rows, std::int64_t floor) {
    std::int64_t next = floor;
    for (const boost::json::value& row : rows) {
        if (const auto id = whole(row.get_object().if_contains("id"))) {
            next = std::max(next, *id + 1);
        }
    }
    return next;
}

// Accepts a JSON number or text with thousands commas, so "1,250,000.50" becomes 1250000.5. A
// missing key, another type or text that is not a number gives 0.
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

// ---- Documents: what the records carry, and the stand-in images of the seeded record -------------

struct StoredDocument {
    QByteArray bytes;
    // Sent back unchanged as the response's content type when the file is fetched.
    QByteArray contentType;
};

// Attachment id → the file, for the run (one back end a process).
std::map<std::int64_t, StoredDocument>& documents() {
    static std::map<std::int64_t, StoredDocument> files;
    return files;
}

// Shared by uploads and generated scans. It only counts up, so the id of a removed file is not
// given to another one during the run and an old address cannot start showing a different
// document.
std::int64_t& nextDocumentId() {
    static std::int64_t next = 9100;
    return next;
}

// The checksum PNG demands after each chunk, in its bit-reversed form. Starting from all ones and
// inverting at the end are both part of it; without either, decoders would reject the images. As a
// check, the bytes "123456789" give 0xCBF43926.
quint32 crc32(const QByteArray& bytes) {
    // The table is built on the first call and kept, so each byte afterwards costs one lookup
    // instead of eight shifts.
    static const auto table = [] {
        std::array<quint32, 256> values{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                // Shifts one bit out and mixes in the polynomial if that bit was set. For n = 128,
                // seven shifts bring the value to 1 and the eighth yields 0xEDB88320.
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            values[n] = c;
        }
        return values;
    }();
    quint32 crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

// PNG stores its integers with the highest byte first, whatever the machine's own order: 900 is
// written as 00 00 03 84.
void appendBig(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(static_cast<char>((value >> shift) & 0xFFU));
    }
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// the two are joined first. The type must be exactly four characters. Empty data is valid and
// gives a length of 0, as the closing chunk needs.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    appendBig(png, static_cast<quint32>(data.size()));
    QByteArray body(type, 4);
    body.append(data);
    png.append(body);
    appendBig(png, crc32(body));
}

// A stand-in scan of an identity document: a card with a photo box and lines of text, in the given
// colours, as an 8-bit RGB PNG (no image library here).
QByteArray documentPng(quint32 paper, quint32 accent, int lines) {
    constexpr int width = 900;
    constexpr int height = 600;
    const auto rgb = [](quint32 colour, int shift) { return static_cast<char>((colour >> shift) & 0xFFU); };
    QByteArray raw;
    // Each row is one filter byte plus 900 pixels of three bytes, so 600 rows come to 1,620,600
    // bytes. Reserving them up front spares repeated growth in the pixel loop.
    raw.reserve(height * (1 + width * 3));
    for (int y = 0; y < height; ++y) {
        // Every row must open with its filter type, here 0 for unfiltered. Leaving it out would
        // shift all the pixels that follow and make the data too short for the size in the header.
        raw.append('\0');
        for (int x = 0; x < width; ++x) {
            quint32 colour = paper;
            const bool border = x < 12 || y < 12 || x >= width - 12 || y >= height - 12;
            const bool band = y >= 12 && y < 110;
            const bool photo = x >= 60 && x < 300 && y >= 160 && y < 480;
            const int line = (y - 180) / 60;
            // Only the first 22 rows of each 60 are inked, which leaves the gaps between lines.
            // Even lines are 460 pixels wide and odd ones 340, for a ragged edge like real text.
            const bool text = x >= 350 && x < 350 + 460 - (line % 2) * 120 && y >= 180 && (y - 180) % 60 < 22 &&
                              line < lines;
            // The order sets what lies on top: border and band first, then the photo box, then
            // text. A pixel that none of them claims keeps the paper colour.
            if (border || band) {
                colour = accent;
            } else if (photo) {
                colour = 0xB8C2D6U;
            } else if (text) {
                colour = 0x5A6478U;
            }
            // Colours are packed as red, green, blue from the high byte down, so 0x1F6F5C is
            // written as 1F, 6F, 5C.
            raw.append(rgb(colour, 16));
            raw.append(rgb(colour, 8));
            raw.append(rgb(colour, 0));
        }
    }
    // The fields must add up to 13 bytes in this order: width and height at four each, then five
    // single bytes.
    QByteArray header;
    appendBig(header, width);
    appendBig(header, height);
    header.append(static_cast<char>(8));  // bit depth
    header.append(static_cast<char>(2));  // RGB
    header.append(3, '\0');               // compression, filter, interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(raw, 1).mid(4));  // zlib's fastest level, without Qt's length prefix
    appendChunk(png, "IEND", QByteArray());
    return png;
}

// Types that do not mention "jpeg" get the "png" ending, since the media route matches only these
// two. The ending does not decide how the file is served; the stored content type does.
std::string documentPath(std::int64_t id, const QByteArray& contentType) {
    const char* extension = contentType.contains("jpeg") ? "jpg" : "png";
    return "/media/deal-documents/" + std::to_string(id) + "." + extension;
}

// Keeps an uploaded file as an attachment of `service`.
void attach(boost::json::object& service, const RecordedPart& part) {
    const std::int64_t id = nextDocumentId()++;
    // A part without a content type is taken as PNG, so the address and the later response agree
    // on a type.
    QByteArray type = part.contentType.isEmpty() ? QByteArray("image/png") : part.contentType;
    documents()[id] = StoredDocument{part.body, type};
    // A missing list, or a value that is not a list, is replaced by an empty one before the push.
    // The key's spelling is the one used throughout for storing, reading and removing attachments,
    // so it must not be changed in one place alone.
    if (!service.contains("attchments_array") || !service.at("attchments_array").is_array()) {
        service["attchments_array"] = boost::json::array{};
    }
    // The address is stored without a host, because the same record may be asked for under
    // different host names. It is completed for each answer.
    service["attchments_array"].get_array().push_back(
        boost::json::object{{"id", id}, {"url", documentPath(id, type)}, {"name", part.fileName.toStdString()}});
}

// The stored relative addresses made whole for the asking client.
void absoluteAddresses(boost::json::value& answer, const QByteArray& host) {
    if (!answer.is_object()) {
        return;
    }
    auto* detail = answer.get_object().if_contains("service_detail");
    if (detail == nullptr || !detail->is_object()) {
        return;
    }
    auto* attachments = detail->get_object().if_contains("attchments_array");
    if (attachments == nullptr || !attachments->is_array()) {
        return;
    }
    for (boost::json::value& entry : attachments->get_array()) {
        // Only addresses beginning with a slash are completed, so one that already names a host is
        // left alone.
        if (auto* url = entry.is_object() ? entry.get_object().if_contains("url") : nullptr;
            url != nullptr && url->is_string() && url->get_string().starts_with("/")) {
            *url = "http://" + host.toStdString() + std::string(url->get_string());
        }
    }
}

// The notes' writing help: tidy notes around what the agent asked for.
std::string chatNotes(const std::string& message) {
    std::string request = message;
    const std::string marker = "Request: ";
    if (const auto at = request.find(marker); at != std::string::npos) {
        request = request.substr(at + marker.size());
    }
    if (const auto end = request.find('\n'); end != std::string::npos) {
        request = request.substr(0, end);
    }
    return "Deal notes: " + request +
           "\n- Confirm the payment plan and the booking amount with the buyer."
           "\n- Collect any outstanding KYC documents before the reservation is signed.";
}


// The CRM's AI follow-up questions for a lead: a numbered list "question || reason" (the form the prompt
// asks for); for a lead the prompt says is Arabic, a fenced JSON block instead (the form the client reads as
// its fallback).
std::string followUpQuestions(const std::string& message) {
    // The language is told by this exact sentence in the prompt. If the client words it
    // differently, the English list is sent.
    if (message.find("Write the questions in Arabic.") != std::string::npos) {
        return "```json\n{\"questions\": ["
               "{\"q\": \"ما هو موعد الانتقال المثالي بالنسبة لك؟\", \"why\": \"يوضح مدى الاستعجال.\"},"
               "{\"q\": \"هل ستشتري نقدًا أم عن طريق التمويل العقاري؟\", \"why\": \"يحدد خطة الدفع المناسبة.\"},"
               "{\"q\": \"ما المناطق التي تفضلها ولماذا؟\", \"why\": \"يضيّق قائمة المشاريع.\"},"
               "{\"q\": \"من يشارك في قرار الشراء معك؟\", \"why\": \"يكشف صنّاع القرار.\"},"
               "{\"q\": \"متى يناسبك حجز موعد للمعاينة هذا الأسبوع؟\", \"why\": \"يدفع نحو خطوة عملية.\"}"
               "]}\n```";
    }
    return "1. What move-in or handover timeline would suit you best? || Reveals urgency and which launches fit.\n"
           "2. Will you buy with cash or a mortgage, and is a pre-approval in place? || Sets the payment plan to offer.\n"
           "3. Which two or three areas are on your shortlist, and why those? || Narrows the projects worth presenting.\n"
           "4. Who else takes part in the final decision? || Brings every decision-maker into the next call.\n"
           "5. Which day this week works for a short viewing or video walkthrough? || Turns interest into a concrete step.";
}
}  // namespace

// The handlers keep a pointer to this object, so it must live as long as the server can call them.
// The seed must already hold a "services" array, since at() throws when the key is missing.
void DemoBackend::installWizard(StubServer& server) {
    // Registered after the records, so this "service-save" wins: it also updates a saved record.
    m_methodsByPath["/api/booking-save"] = "POST";
    server.on("POST", QStringLiteral("/api/service-save"), [this](const RecordedRequest& request) {
        if (m_scenario == Scenario::down) {
            return finish(refused(503, "Service unavailable."));
        }
        // Decides between update and create. Only text parts count, under either name, and the
        // first one holding a positive number wins. A missing, unreadable or zero id means that a
        // new record is wanted.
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
            // The records handler creates the deal, and its answer is then read to learn the new
            // id, so the uploaded files can be attached only afterwards. If it refused, there is
            // no readable "service_id", nothing is attached and the refusal goes back as it came.
            ScriptedResponse created = handler(&DemoBackend::records)(request);
            boost::system::error_code error;
            const boost::json::value answer = boost::json::parse(created.body.toStdString(), error);
            const auto* serviceId = !error && answer.is_object() ? answer.get_object().if_contains("service_id") : nullptr;
            if (const auto newId = whole(serviceId)) {
                if (boost::json::object* service = findById(m_seed.records.at("services").get_array(), *newId)) {
                    for (const RecordedPart& part : request.parts) {
                        // A file name is what tells an uploaded file from an ordinary form field.
                        if (!part.fileName.isEmpty()) {
                            attach(*service, part);
                        }
                    }
                }
            }
            return created;
        }
        // An update never reaches the records handler, so the session has to be checked here.
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::object* service = findById(m_seed.records.at("services").get_array(), *id);
        if (service == nullptr) {
            return finish(refused(404, "Deal record not found."));
        }
        // Fields that are not sent keep their stored values, and files are added to the existing
        // attachments instead of replacing them. The service pointer stays valid throughout,
        // because attaching changes the record and not the array of records.
        for (const RecordedPart& part : request.parts) {
            if (!part.fileName.isEmpty()) {
                attach(*service, part);
                continue;
            }
            const std::string name = part.name.toStdString();
            // Only these fields and the price can be changed; parts with other names are ignored,
            // so a form cannot overwrite the record's id or its owner.
            if (name == "name" || name == "description" || name == "type") {
                (*service)[name] = part.body.toStdString();
            } else if (name == "price") {
                (*service)["price"] = QString::fromUtf8(part.body).toDouble();
            }
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Deal updated."}, {"service_id", *id}}));
    });
    // The seeded off-plan reservation carries three scanned documents, for its gallery.
    if (boost::json::object* seeded = findById(m_seed.records.at("services").get_array(), 301)) {
        const auto* existing = seeded->if_contains("attchments_array");
        // Scans are added only when the record has no attachments, so a seed that brings its own
        // keeps them.
        if (existing == nullptr || !existing->is_array() || existing->get_array().empty()) {
            const struct {
                const char* name;
                quint32 paper;
                quint32 accent;
                int lines;
            } scans[] = {{"emirates-id-front.png", 0xF4F1E8U, 0x1F6F5CU, 4},
                         {"emirates-id-back.png", 0xF4F1E8U, 0x1F6F5CU, 3},
                         {"passport-data-page.png", 0xEEF2FAU, 0x22345EU, 5}};
            // The scans go through the same attach step as an upload, so they get ids, addresses
            // and stored bytes in the same way and can be removed like any other file.
            for (const auto& scan : scans) {
                RecordedPart part;
                part.fileName = QString::fromLatin1(scan.name);
                part.contentType = "image/png";
                part.body = documentPng(scan.paper, scan.accent, scan.lines);
                attach(*seeded, part);
            }
        }
    }
    m_methodsByPath["/api/remove-file"] = "POST";
    m_methodsByPath["/api/zelto-chat/chat"] = "POST";
    // "service-detail" answers the attachments with the full address of the asking client's host.
    server.on("POST", QStringLiteral("/api/service-detail"), [this](const RecordedRequest& request) {
        // The deal records behind the seeded deal cases (and the notifications about them) are made
        // on first sight from their case, with two scanned documents.
        boost::system::error_code asked;
        // The request is read here only to learn which record is wanted. If it cannot be read, no
        // record is made and the records handler answers the request as it stands.
        const boost::json::value question = boost::json::parse(request.body.toStdString(), asked);
        const auto serviceId =
            !asked && question.is_object() ? whole(question.get_object().if_contains("service_id")) : std::nullopt;
        boost::json::array& services = m_seed.records.at("services").get_array();
        // A record made by an earlier request is found here, so its scans are not added twice. The
        // id must be tested before it is read.
        if (serviceId && findById(services, *serviceId) == nullptr) {
            for (const boost::json::value& row : m_seed.dealCases) {
                const boost::json::object& dealCase = row.get_object();
                if (whole(dealCase.if_contains("service_id")) != serviceId) {
                    continue;
                }
                // The fields copied with at() have to be present in the case, since at() throws on
                // a missing key. The list of attachments starts empty and is filled by the loop
                // below.
                boost::json::object service{{"id", *serviceId},
                                            {"name", dealCase.at("service_name")},
                                            {"provider_id", dealCase.at("provider_id")},
                                            {"category_name", dealCase.at("developer_name")},
                                            {"subcategory_name", dealCase.at("project_name")},
                                            {"price", dealCase.at("property_price")},
                                            {"type", "fixed"},
                                            {"discount", 0},
                                            {"duration", "00:00"},
                                            {"status", 1},
                                            {"is_slot", 0},
                                            {"visit_type", "on_site"},
                                            {"description", dealCase.at("description")},
                                            {"zones", boost::json::array{}},
                                            {"attchments_array", boost::json::array{}}};
                for (const auto& [name, paper, accent] :
                     {std::tuple{"emirates-id-front.png", 0xF4F1E8U, 0x1F6F5CU},
                      std::tuple{"passport-data-page.png", 0xEEF2FAU, 0x22345EU}}) {
                    RecordedPart part;
                    part.fileName = QString::fromLatin1(name);
                    part.contentType = "image/png";
                    part.body = documentPng(paper, accent, 4);
                    attach(service, part);
                }
                // The record is stored only once its scans are attached, because the move leaves
                // the local object empty.
                services.push_back(std::move(service));
                // Several cases may point to the same service, but one record is enough, so the
                // first match ends the search.
                break;
            }
        }
        // This must follow the step above, so that a record just made is already there when the
        // handler looks for it.
        ScriptedResponse answer = handler(&DemoBackend::records)(request);
        boost::system::error_code error;
        boost::json::value body = boost::json::parse(answer.body.toStdString(), error);
        // An answer that is not JSON is passed on untouched.
        if (error) {
            return answer;
        }
        // Uses the host the client itself asked for, so the addresses can be reached from where it
        // runs. Only the body is replaced afterwards; the status stays as the handler set it.
        absoluteAddresses(body, request.header("Host"));
        answer.body = QByteArray::fromStdString(backend_json::write(body));
        return answer;
    });
    server.onPrefix("GET", QStringLiteral("/media/deal-documents/"), [](const RecordedRequest& request) {
        static const QRegularExpression file(QStringLiteral("^/media/deal-documents/(\\d+)\\.(png|jpg)$"));
        const QRegularExpressionMatch match = file.match(request.path);
        // A path that does not fit the pattern and an id that is not stored both end at the same
        // iterator, so one test covers them. The ending is not compared with the stored type: the
        // id alone selects the file.
        const auto found = match.hasMatch() ? documents().find(match.captured(1).toLongLong()) : documents().end();
        if (found == documents().end()) {
            return ScriptedResponse::text(404, "Not found.");
        }
        return ScriptedResponse::text(200, found->second.bytes, found->second.contentType);
    });
    // "remove-file" with "type" "service_attachment" and the attachment's "id".
    server.on("POST", QStringLiteral("/api/remove-file"), [this](const RecordedRequest& request) {
        if (m_scenario == Scenario::down) {
            return finish(refused(503, "Service unavailable."));
        }
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::system::error_code error;
        const boost::json::value parsed = boost::json::parse(request.body.toStdString(), error);
        if (error || !parsed.is_object()) {
            return finish(refused(422, "The request body is not valid."));
        }
        const boost::json::object& body = parsed.get_object();
        const auto* type = body.if_contains("type");
        const auto id = whole(body.if_contains("id"));
        // The id may be a number or numeric text. A wrong type gets the same answer as a missing
        // one.
        if (type == nullptr || !type->is_string() || type->get_string() != "service_attachment" || !id) {
            return finish(refused(422, "The type and id fields are required."));
        }
        // The request does not say which record the file belongs to, so every record is searched
        // until one has it.
        for (boost::json::value& row : m_seed.records.at("services").get_array()) {
            auto* attachments = row.get_object().if_contains("attchments_array");
            if (attachments == nullptr || !attachments->is_array()) {
                continue;
            }
            boost::json::array& list = attachments->get_array();
            const auto before = list.size();
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&id](const boost::json::value& entry) {
                                          return entry.is_object() && whole(entry.get_object().if_contains("id")) == id;
                                      }),
                       list.end());
            // A shorter list is the sign that the entry was found. Only then are the bytes
            // dropped, after which the file's address answers 404. Ending the search here is
            // enough, because attachment ids are shared out by one counter across all records.
            if (list.size() != before) {
                documents().erase(*id);
                return finish(reply(200, boost::json::object{{"status", true}, {"message", "File removed."}}));
            }
        }
        return finish(refused(404, "File not found."));
    });
    // The AI chat: the notes' writing help and the follow-up questions here, every other question in
    // demo_ai_chat.cpp.
    server.on("POST", QStringLiteral("/api/zelto-chat/chat"), [this](const RecordedRequest& request) {
        if (m_scenario == Scenario::down) {
            return finish(refused(503, "Service unavailable."));
        }
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::system::error_code error;
        const boost::json::value parsed = boost::json::parse(request.body.toStdString(), error);
        // Stays null for unreadable JSON and for a body that is not an object, so the next test
        // handles those together with a missing, empty or non-text message.
        const auto* message = !error && parsed.is_object() ? parsed.get_object().if_contains("message") : nullptr;
        if (message == nullptr || !message->is_string() || message->get_string().empty()) {
            return finish(refused(422, "The message field is required."));
        }
        const std::string asked(message->get_string());
        // The kind of question is told by fixed phrases in the client's prompt, so these must
        // match its wording. A prompt holding both phrases counts as follow-up questions; one
        // holding neither is handed on with the request unchanged.
        const bool followUp = asked.find("short, specific follow-up questions") != std::string::npos;
        if (!followUp && asked.find("Request: ") == std::string::npos) {
            return aiChatReply(request);
        }
        const std::string text = followUp ? followUpQuestions(asked) : chatNotes(asked);
        return finish(reply(200, boost::json::object{{"session_id", "demo-notes"},
                                                     {"mode", "chat"},
                                                     {"blocks", boost::json::array{boost::json::object{
                                                                    {"type", "text"}, {"text", text}}}},
                                                     {"limited", false},
                                                     {"model", "demo"},
                                                     {"balance", nullptr}}));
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
        // The header takes precedence, and the body's key is read only when the header is missing
        // or empty. With neither, the save cannot be recognised when repeated, and each attempt
        // makes a new case.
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
                // A repeat is answered before the rest of the body is checked, with the id of the
                // case made first. A retry after a lost answer therefore gets the same result,
                // even if its other fields differ.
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
        // With cases up to 5010 the new one becomes 5011; an empty list starts at 5001.
        const std::int64_t id = nextId(cases, 5001);
        dealCase["id"] = id;
        // The client's fields are copied first and the server's own are set afterwards, so values
        // such as the status or the owner cannot be chosen by the client. Reversing the two steps
        // would let the body win.
        for (const auto& entry : body) {
            dealCase[entry.key()] = entry.value();
        }
        // Set again because the body may carry an "id" of its own, which the copy has just written
        // over the new one.
        dealCase["id"] = id;
        dealCase["service_id"] = *serviceId;
        dealCase["provider_id"] = user.user.at("id");
        dealCase["customer_id"] = user.user.at("id");
        dealCase["customer_name"] = body.contains("buyer_full_name") ? body.at("buyer_full_name") : boost::json::value("");
        // Amounts may arrive as text with commas. They are stored as numbers, replacing the copied
        // text.
        dealCase["amount"] = decimal(body, "amount");
        dealCase["total_amount"] = decimal(body, "total_amount");
        dealCase["quantity"] = 1;
        dealCase["discount"] = 0;
        // A missing kind, or one that is not text, counts as off-plan.
        const std::string kind = body.contains("deal_kind") && body.at("deal_kind").is_string()
                                     ? std::string(body.at("deal_kind").get_string().c_str())
                                     : std::string("off_plan");
        dealCase["deal_kind"] = kind;
        // Only "secondary" has a status of its own; every other kind starts as a pending off-plan
        // case.
        dealCase["status"] = kind == "secondary" ? "secondary_pending" : "offplan_pending";
        dealCase["status_label"] = "Pending";
        dealCase["payment_status"] = "pending";
        dealCase["booking_type"] = "service";
        dealCase["type"] = "fixed";
        dealCase["is_cancelled"] = 0;
        dealCase["show_name_on_deal_page"] = 1;
        dealCase["date"] = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        // The key may have come from the header, in which case the copied body does not contain
        // it. Storing it is what lets the search above recognise a repeat.
        if (!key.empty()) {
            dealCase["idempotency_key"] = key;
        }
        // These fields of the request are not kept in the case. Erasing a key that is absent does
        // nothing, so the client need not send them.
        for (const char* drop : {"tax", "service_addon_id", "booking_package", "final_total_service_price",
                                 "final_total_tax", "final_sub_total", "final_discount_amount",
                                 "final_coupon_discount_amount", "coupon_id"}) {
            dealCase.erase(drop);
        }
        // The record's own name replaces the one the client sent. If no such record exists, the
        // case is still saved with whatever name the body had.
        if (const boost::json::object* service = findById(m_seed.records.at("services").get_array(), *serviceId)) {
            dealCase["service_name"] = service->at("name");
        }
        // New cases go to the front, which keeps the latest first. The insertion moves the other
        // rows, so pointers into the list are invalid from here; the answer uses the separate copy
        // of the id because the case has been moved away.
        cases.emplace(cases.begin(), std::move(dealCase));
        return finish(reply(200, boost::json::object{{"status", true}, {"message", "Deal confirmed."}, {"booking_id", id}}));
    });
}
