// The stand-in's media services and the pictures of the social-publishing overview: the media-services
// catalogue ("/api/zelto-media/services": 8 services from AED 250 to AED 7,500), prepare-order (an order
// with a payment intent of the card payments' registry), confirm-payment (yes only for a paid intent; the
// same order and intent twice count once), the AI image edit ("/api/yevo/images/edit": one of the five
// operation ids only, a photo of at most 8192 px a side, read from its header before it is decoded; the
// photo warmed and served from this origin; the scenario "media-edit-no-image" answers without an image), and the
// generated pictures under "/demo-media/yevo/" (the brand's logo, the posts' pictures, the edited photos).
#include "demo_backend.h"
#include "demo_card_payments.h"
#include "demo_media.h"

#include "demo_png.h"
#include "http_stub/backend_json.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <boost/json.hpp>

namespace demo_media {

ScriptedResponse mediaReply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The message travels with "status": false in the body while the HTTP code carries the kind of
// refusal. Successful replies use the same key with true, so a client can test one field on
// either.
ScriptedResponse mediaRefused(int status, std::string_view message) {
    return mediaReply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Malformed text makes the parser throw, and valid JSON of another kind, such as an array, falls
// past the test; both end as nullopt. The caller chooses the wording: prepare-order has its own
// message for it, the other two routes treat it like a missing field.
std::optional<boost::json::object> mediaBody(const RecordedRequest& request) {
    try {
        boost::json::value parsed = boost::json::parse(request.body.toStdString());
        if (parsed.is_object()) {
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A missing key, a value that is not a string and a string of blanks all come back empty, so a
// single empty() test in a handler covers the three. The number 123 counts as missing too.
std::string mediaText(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    return QString::fromStdString(std::string(value->get_string())).trimmed().toStdString();
}

// The picture depends on the arguments alone, so a post gets the same image on every request and
// nothing needs storing. The seed must not be negative, because its remainder indexes the table of
// skies; seed 503 takes the last row (503 % 4 = 3).
QByteArray postPicture(int seed, int width, int height) {
    static const QColor skies[][2] = {{QColor(0x1D, 0x35, 0x57), QColor(0xFF, 0x5A, 0x1F)},
                                      {QColor(0x02, 0x02, 0x3F), QColor(0x35, 0xC9, 0xB7)},
                                      {QColor(0x26, 0x46, 0x53), QColor(0xF4, 0xA2, 0x61)},
                                      {QColor(0x35, 0x50, 0x70), QColor(0xFF, 0xB5, 0x47)}};
    const auto& sky = skies[seed % 4];
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, sky[0]);
    gradient.setColorAt(1, sky[1]);
    // A QImage built from a size starts with undefined pixels; this fill covers all of them, so no
    // separate clearing is needed.
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    const int towers = 9;
    for (int i = 0; i < towers; ++i) {
        // The + 1 keeps the divisor above zero for a width under 16. For seed 503 at 540 x 960,
        // the first tower is 38 + 3521 % 34 = 57 px wide.
        const int w = width / 14 + (i * 13 + seed * 7) % (width / 16 + 1);
        // A tower is at least a quarter and less than three quarters of the picture high, so
        // standing at four fifths it never reaches the top edge. For seed 503 at 540 x 960, the
        // first is 240 + 14587 % 480 = 427 px high, with its top at 768 - 427 = 341. The height
        // must be at least 2, or the remainder divides by zero.
        const int h = height / 4 + (i * 71 + seed * 29) % (height / 2);
        painter.drawRect(width * i / towers + 8, height * 4 / 5 - h, w, h);
    }
    painter.setBrush(QColor(0x02, 0x02, 0x3F, 150));
    // The ground starts exactly where the towers stand, at four fifths of the height, so the two
    // meet without overlapping.
    painter.drawRect(0, height * 4 / 5, width, height / 5);
    painter.end();
    return demoPng(image);
}

QByteArray logoPicture() {
    QImage image(256, 256, QImage::Format_ARGB32);
    // Without this fill the pixels outside the rounded square would keep undefined values and show
    // up as noise in the corners.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x02, 0x02, 0x3F));
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 56, 56);
    painter.setBrush(QColor(0xFF, 0x5A, 0x1F));
    painter.drawEllipse(QPointF(128, 104), 52, 52);
    painter.setBrush(QColor(0x35, 0xC9, 0xB7));
    painter.drawRect(QRectF(56, 170, 144, 22));
    painter.end();
    return demoPng(image);
}

// The AI edit's operation ids.
bool knownEditOperation(std::string_view operation) {
    // The match is exact and case-sensitive; surrounding blanks have already been removed by
    // mediaText.
    for (const std::string_view known : {"enhance", "background_replace", "restyle", "remove_object", "regenerate_region"}) {
        if (operation == known) {
            return true;
        }
    }
    return false;
}

// The limit is inclusive: a side of 8192 passes and 8193 is refused. The refusal text in
// refusedPhoto spells the number out, so change both together.
constexpr int kMaxEditSide = 8192;

// The refusal of a photo the edit will not decode: unreadable, or larger than 8192 px on a side (read
// from the image's header, before any pixel is decoded).
std::optional<ScriptedResponse> refusedPhoto(QByteArray& source) {
    // QBuffer reads straight from the caller's array through a non-const pointer, which is why the
    // parameter is not const and must stay alive while the reader is in use.
    QBuffer buffer(&source);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // An empty array or bytes of no known format give an invalid size, so a source that decoded to
    // nothing ends here.
    if (!size.isValid()) {
        return mediaRefused(422, "The source image could not be read.");
    }
    if (size.width() > kMaxEditSide || size.height() > kMaxEditSide) {
        return mediaRefused(422, "The source image is too large (at most 8192 px on a side).");
    }
    return std::nullopt;
}

// The photo with a warm grade, as the AI edit's stand-in; none when the bytes are no image.
QByteArray editedPicture(const QByteArray& source) {
    QImage image;
    // A readable header does not promise readable pixels: a truncated file can pass refusedPhoto
    // and still fail here, so the caller has to test for the empty result.
    if (!image.loadFromData(source)) {
        return {};
    }
    // QPainter cannot draw on every format, for example not on palette images, so the photo is
    // brought to one it can. RGB32 has no alpha, so the edited picture is always opaque.
    image = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    // Soft light shifts the tones below instead of covering them, so the photo's content stays
    // visible under the orange. The alpha of 150 out of 255 applies the effect at about 59
    // percent.
    painter.setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter.fillRect(image.rect(), QColor(0xFF, 0x9A, 0x3C, 150));
    painter.end();
    return demoPng(image);
}

struct Service {
    std::int64_t id;
    const char* title;
    const char* description;
    double price;
    // Held as a JSON value because the rows differ in type: the text "45", the floating 60.0, the
    // integer 120 and null all go out as they stand. A plain number type here could not carry
    // them.
    boost::json::value duration;
    const char* unit;
};

// The array is built anew on each call, so a change made to one result does not reach the next
// request.
boost::json::array services() {
    const Service rows[] = {
        {1, "Listing Photography", "Twenty-five edited photos of one property, ready for the portals.", 250, "45", "per visit"},
        {2, "Agent Headshots", "A studio session with three retouched portraits.", 450, 60.0, "per session"},
        {3, "Floor Plan Drawing", "A measured 2D floor plan with your branding.", 600, nullptr, "per plan"},
        {4, "Virtual Staging", "Five empty rooms furnished in a style of your choice.", 950.5, 120, ""},
        {5, "Walkthrough Video", "A 90-second cinematic walkthrough with music and captions.", 1800, 180, "per property"},
        {6, "Drone Aerials", "Aerial photos and a 60-second clip of the community.", 2500, 90, "per flight"},
        {7, "Brand Kit", "Logo refresh, colour palette and social templates for your agency.", 4200, nullptr, "  "},
        {8, "Launch Campaign", "A full launch: shoot, reels, ads and a landing page for one project.", 7500, nullptr, "per project"},
    };
    boost::json::array out;
    // Served out of price order: the shop sorts them.
    for (const std::size_t index : {4U, 0U, 7U, 2U, 5U, 1U, 6U, 3U}) {
        const Service& row = rows[index];
        out.push_back(boost::json::object{{"id", row.id},
                                          {"title", row.title},
                                          {"description", row.description},
                                          {"price_aed", row.price},
                                          {"duration_minutes", row.duration},
                                          {"unit_label", row.unit}});
    }
    return out;
}

// The result points into the array passed in, so that array must outlive it; calling this on a
// temporary services() would leave the pointer dangling. An unknown id gives null.
const boost::json::object* serviceById(const boost::json::array& catalogue, std::int64_t id) {
    for (const boost::json::value& row : catalogue) {
        if (row.at("id").as_int64() == id) {
            return &row.get_object();
        }
    }
    return nullptr;
}

// The store is created on first use, and a "media" entry that is not an object is replaced. The
// first order therefore gets number 5001, unless the records already hold a store with its own
// counter.
boost::json::object& mediaRecords(boost::json::object& records) {
    if (!records.contains("media") || !records.at("media").is_object()) {
        records["media"] = boost::json::object{{"next_order", 5001}, {"orders", boost::json::array{}}};
    }
    return records.at("media").as_object();
}

}  // namespace demo_media

// The handlers capture this, so the backend must outlive the server's use of them. Orders and
// payment intents live in m_seed.records and edited photos in m_mediaEdits, which is how one
// request finds what an earlier one left. Each reply, refusals included, goes out through finish.
void DemoBackend::installMedia(StubServer& server) {
    using namespace demo_media;
    m_methodsByPath["/api/zelto-media/services"] = "GET";
    m_methodsByPath["/api/zelto-media/prepare-order"] = "POST";
    m_methodsByPath["/api/zelto-media/confirm-payment"] = "POST";
    m_methodsByPath["/api/yevo/images/edit"] = "POST";
    (void)demo_card_payments::intentsOf(m_seed.records);

    server.on("GET", QStringLiteral("/api/zelto-media/services"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(mediaRefused(401, "Unauthenticated."));
        }
        return finish(mediaReply(200, boost::json::object{{"status", true}, {"data", services()}}));
    });

    server.on("POST", QStringLiteral("/api/zelto-media/prepare-order"), [this](const RecordedRequest& request) {
        // The inner lambda is called on the spot, so that its many early returns all pass through
        // the one call of finish.
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return mediaRefused(401, "Unauthenticated.");
            }
            const auto body = mediaBody(request);
            if (!body) {
                return mediaRefused(422, "The request body must be a JSON object.");
            }
            const boost::json::value* serviceId = body->if_contains("service_id");
            // Kept in a local because service below points into it until the order has been
            // written.
            const boost::json::array catalogue = services();
            // Only a JSON integer is looked up: the text "3" and the number 3.0 are refused like
            // an unknown id.
            const boost::json::object* service =
                serviceId != nullptr && serviceId->is_int64() ? serviceById(catalogue, serviceId->as_int64()) : nullptr;
            if (service == nullptr) {
                return mediaRefused(422, "The selected service is not available.");
            }
            // The first missing field in this order is the one reported. All checks come before
            // the order number is taken, so a refused request uses up no number and leaves no
            // order.
            for (const char* key : {"customer_name", "customer_email", "customer_phone"}) {
                if (mediaText(*body, key).empty()) {
                    return mediaRefused(422, std::string("The ") + key + " field is required.");
                }
            }
            // The reference points into m_seed.records. Adding a new top-level key there may move
            // the entries, so none should be added while media is still in use.
            boost::json::object& media = mediaRecords(m_seed.records);
            const std::int64_t id = media.at("next_order").as_int64();
            media["next_order"] = id + 1;
            // The amount comes from the catalogue and not from the request, so a price sent by the
            // client has no effect; service 4 costs 950.5 whatever the body says.
            const double amount = service->at("price_aed").to_number<double>();
            // The intent is prepared with the order's number attached; confirm-payment passes the
            // same media_order_id pair when it asks about the intent.
            boost::json::object payment = demo_card_payments::prepare(demo_card_payments::intentsOf(m_seed.records), amount,
                                                                      {{"media_order_id", id}}, m_random);
            // user_id is what confirm-payment matches the caller against, and the whole request
            // body is kept as the booking.
            media.at("orders").as_array().push_back(boost::json::object{{"id", id},
                                                                        {"user_id", user->user.at("id")},
                                                                        {"service_id", service->at("id")},
                                                                        {"amount", amount},
                                                                        {"status", "pending"},
                                                                        {"booking", *body}});
            boost::json::object data{{"order_id", id}, {"amount_to_pay", amount}, {"currency", "AED"}};
            // Only these three keys of the prepared payment are passed on to the client.
            for (const char* key : {"publishable_key", "payment_intent_id", "client_secret"}) {
                data[key] = payment.at(key);
            }
            return mediaReply(200, boost::json::object{{"status", true}, {"message", "Order created."}, {"data", std::move(data)}});
        }());
    });

    server.on("POST", QStringLiteral("/api/zelto-media/confirm-payment"), [this](const RecordedRequest& request) {
        // The delay at the end is put on whatever reply this lambda returns, so refusals are held
        // back too. The knobs are read from the environment again on each request.
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return mediaRefused(401, "Unauthenticated.");
            }
            const auto body = mediaBody(request);
            // A body that is no JSON object gets the same answer as a missing order_id. Past this
            // check orderId is set, which implies that body is set too, so the later uses of *body
            // are valid.
            const boost::json::value* orderId = body ? body->if_contains("order_id") : nullptr;
            if (orderId == nullptr || !orderId->is_int64()) {
                return mediaRefused(422, "The order_id field must be an integer.");
            }
            boost::json::object* order = nullptr;
            for (boost::json::value& row : mediaRecords(m_seed.records).at("orders").as_array()) {
                // Both the number and the owner must match, so another user's order gets the same
                // 404 as one that does not exist.
                if (row.at("id") == *orderId && row.at("user_id") == user->user.at("id")) {
                    order = &row.as_object();
                }
            }
            if (order == nullptr) {
                return mediaRefused(404, "Order not found.");
            }
            // Tested before confirm is called, so a 503 leaves the order as it was and the client
            // can send the same request again.
            if (demo_card_payments::refusesConfirmation(demo_card_payments::intentsOf(m_seed.records),
                                                        mediaText(*body, "payment_intent_id"),
                                                        demo_card_payments::ConfirmKnobs::fromEnvironment())) {
                return mediaRefused(503, "Service temporarily unavailable.");
            }
            const demo_card_payments::Confirmation confirmation = demo_card_payments::confirm(
                demo_card_payments::intentsOf(m_seed.records), mediaText(*body, "payment_intent_id"),
                {{"media_order_id", order->at("id")}});
            // An unpaid intent is not an HTTP error: the reply is 200 with "status": false, so the
            // client has to read the body to tell it from success. The order stays pending.
            if (confirmation.state != demo_card_payments::IntentState::paid) {
                return mediaReply(200, boost::json::object{{"status", false}, {"message", "The payment has not been completed."}});
            }
            // A repeat for the same order and intent skips the write but gets the same "paid"
            // reply, so a client may retry after a lost answer.
            if (confirmation.first) {
                (*order)["status"] = "paid";
            }
            return mediaReply(200, boost::json::object{{"status", true},
                                                       {"message", "Payment confirmed."},
                                                       {"data", {{"order_id", order->at("id")}, {"status", "paid"}}}});
        }().withDelay(std::chrono::milliseconds(demo_card_payments::ConfirmKnobs::fromEnvironment().delayMs)));
    });

    server.on("POST", QStringLiteral("/api/yevo/images/edit"), [this](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return mediaRefused(401, "Unauthenticated.");
            }
            const auto body = mediaBody(request);
            // A missing body leaves both texts empty, so the next check refuses it together with
            // the missing fields; past that check body is known to hold an object.
            const std::string source = body ? mediaText(*body, "source_image") : std::string();
            const std::string operation = body ? mediaText(*body, "operation") : std::string();
            if (source.empty() || operation.empty()) {
                return mediaRefused(422, "The source_image and operation fields are required.");
            }
            // The operation is only checked, not used further: all five ids give the same warm
            // grade.
            if (!knownEditOperation(operation)) {
                return mediaRefused(422, "The selected operation is not supported.");
            }
            // By default Qt's decoder skips characters outside the Base64 alphabet and reports no
            // error, so text that is no photo is caught by refusedPhoto on the decoded bytes.
            QByteArray photo = QByteArray::fromBase64(QByteArray::fromStdString(source));
            if (auto refusal = refusedPhoto(photo)) {
                return *refusal;
            }
            const boost::json::value* postId = body->if_contains("post_id");
            // post_id is optional and only echoed back; a missing or non-integer value becomes
            // null and does not refuse the edit.
            const boost::json::value post = postId != nullptr && postId->is_int64() ? *postId : boost::json::value(nullptr);
            // The scenario is tested after the checks, so a bad request is still refused under it.
            // Nothing is stored, and the data holds post_id without an image_url.
            if (m_scenario == Scenario::mediaEditNoImage) {
                return mediaReply(200, boost::json::object{{"status", true}, {"message", "Edit finished."},
                                                           {"data", {{"post_id", post}}}});
            }
            const QByteArray edited = editedPicture(photo);
            if (edited.isEmpty()) {
                return mediaRefused(422, "The source image could not be read.");
            }
            // Names count up from 1.png by the size of the map, so they stay unique as long as
            // entries are not removed. Digits plus ".png" is also the form that the picture
            // route's pattern accepts.
            const std::string name = std::to_string(m_mediaEdits.size() + 1) + ".png";
            m_mediaEdits[name] = edited;
            // The origin is taken from the Host header, so the image address uses the same host
            // and port by which the client reached this server.
            const std::string origin = "http://" + request.header("host").toStdString();
            return mediaReply(200, boost::json::object{
                                       {"status", true},
                                       {"message", "AI edit applied."},
                                       {"data", {{"image_url", origin + "/demo-media/yevo/edited/" + name},
                                                 {"image_path", "yevo/edited/" + name},
                                                 {"post_id", post}}}});
        }());
    });

    // The pattern admits three forms only, so the last branch below can take whatever is neither
    // the logo nor a post to be an edited photo.
    server.onRegex("GET", QStringLiteral("^/demo-media/yevo/(logo|posts/[0-9]+|edited/[0-9]+)\\.png$"),
                   [this](const RecordedRequest& request) {
                       const QString path = request.path;
                       QByteArray bytes;
                       if (path.endsWith(QLatin1String("/logo.png"))) {
                           bytes = logoPicture();
                       } else if (path.contains(QLatin1String("/posts/"))) {
                           // The part after the last slash is cut at its dot:
                           // "/demo-media/yevo/posts/503.png" gives "503.png", then 503. No list
                           // of posts is consulted, so any number gets a picture.
                           const int id = path.section(u'/', -1).section(u'.', 0, 0).toInt();
                           // The story (post 503) is 9:16, the others 4:5.
                           bytes = id == 503 ? postPicture(id, 540, 960) : postPicture(id, 864, 1080);
                       } else {
                           // The key keeps its ".png", just as the edit route stored it. A name
                           // not in the map gets a 404 with a JSON body instead of a picture.
                           const auto found = m_mediaEdits.find(path.section(u'/', -1).toStdString());
                           if (found == m_mediaEdits.end()) {
                               return finish(mediaRefused(404, "Not found."));
                           }
                           bytes = found->second;
                       }
                       return finish(ScriptedResponse::text(200, bytes, "image/png"));
                   });
}
