// The stand-in's AI image edit for the brand studio ("/api/yevo/images/edit"): it decodes the sent image,
// simulates the operation with a colour treatment (no AI runs here), keeps the result as a PNG for the
// run and answers its address on this origin ("/demo-media/edited/<n>.png"). 401 without a signed-in
// account, 422 for a missing or unreadable image or an unknown operation. In the scenario
// "media-edit-empty" the answer carries no image address.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace demo_media_studio {

// The two routes installed at the end share one EditedImages: the POST route checks the request,
// decodes the picture, runs it through simulate and stores the PNG under the next number. The GET
// route only looks that number up again. Pictures live in memory alone, so an address works as
// long as the routes that made it. Every refusal comes before a number is taken, so the numbers
// run 1, 2, 3 without gaps.
struct EditedImages {
    std::map<int, QByteArray> pngs;
    int next = 1;
};

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse invalid(const char* message) {
    return reply(422, boost::json::object{{"status", false}, {"message", message}});
}

// The simulated edit: every operation its own colour treatment, on at most 2048 pixels a side.
QImage simulate(QImage image, const std::string& operation) {
    // The box keeps the proportions: 4096 by 1024 becomes 2048 by 512. A picture that already fits
    // is not enlarged.
    if (image.width() > 2048 || image.height() > 2048) {
        image = image.scaled(2048, 2048, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // Fixes four bytes per pixel, which the QRgb cast on each scan line relies on; a palette
    // picture would be misread there. Transparency is lost in this step.
    image = image.convertToFormat(QImage::Format_RGB32);
    // The product is cut to a whole number before the offset is added, then clamped to a colour
    // byte: 240 with 1.1 and 6 gives 264, then 270, then 255.
    const auto mix = [](int value, double factor, int offset) { return std::clamp(static_cast<int>(value * factor) + offset, 0, 255); };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division leaves the middle row of an odd height in the lower half: with 5 rows
        // only 0 and 1 are upper.
        const bool upper = y < image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]);
            const int g = qGreen(line[x]);
            const int b = qBlue(line[x]);
            if (operation == "enhance") {
                line[x] = qRgb(mix(r, 1.1, 6), mix(g, 1.1, 6), mix(b, 1.1, 6));
            } else if (operation == "background_replace") {
                // Only the upper half counts as background: a black pixel there turns into (90,
                // 60, 30), while the lower half keeps its pixels.
                line[x] = upper ? qRgb(mix(r, 0.6, 90), mix(g, 0.6, 60), mix(b, 0.6, 30)) : line[x];
            } else if (operation == "restyle") {
                line[x] = qRgb(mix(r, 1.05, 14), mix(g, 1.0, 4), mix(b, 0.9, -6));
            } else if (operation == "remove_object") {
                line[x] = qRgb(mix(r, 0.95, 8), mix(g, 0.95, 8), mix(b, 0.95, 8));
            } else {
                // Reached by "regenerate_region", the one accepted operation without a branch of
                // its own. The channels rotate, so (200, 100, 50) becomes (50, 200, 100).
                line[x] = qRgb(mix(b, 1.0, 0), mix(r, 1.0, 0), mix(g, 1.0, 0));
            }
        }
    }
    return image;
}

}  // namespace demo_media_studio

void DemoBackend::installMediaStudio(StubServer& server) {
    using demo_media_studio::invalid;
    using demo_media_studio::reply;
    // Shared ownership keeps the store alive in both handlers after this method has returned.
    auto edited = std::make_shared<demo_media_studio::EditedImages>();
    m_methodsByPath["/api/yevo/images/edit"] = "POST";
    server.on("POST", QStringLiteral("/api/yevo/images/edit"), [this, edited](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(reply(401, boost::json::object{{"status", false}, {"message", "Unauthenticated."}}));
        }
        // With an error code the parser reports malformed text here instead of throwing out of the
        // handler.
        boost::system::error_code error;
        const boost::json::value parsed = boost::json::parse(request.body.toStdString(), error);
        if (error || !parsed.is_object()) {
            return finish(invalid("The request body must be a JSON object."));
        }
        const boost::json::object& body = parsed.get_object();
        // Keep this list in step with simulate: a name added only here would get the channel
        // rotation of its last branch.
        static const std::set<std::string> operations = {"enhance", "background_replace", "restyle", "remove_object",
                                                         "regenerate_region"};
        const boost::json::value* operation = body.if_contains("operation");
        if (operation == nullptr || !operation->is_string() ||
            operations.count(std::string(operation->get_string())) == 0) {
            return finish(invalid("The selected operation is invalid."));
        }
        const boost::json::value* source = body.if_contains("source_image");
        if (source == nullptr || !source->is_string() || source->get_string().empty()) {
            return finish(invalid("The source image field is required."));
        }
        // One character outside the Base64 alphabet empties the whole result, so a
        // "data:image/png;base64," prefix ends in the 422 below.
        const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(std::string(source->get_string())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The size comes from the picture's header, so an oversized picture is refused before its
        // pixels are decoded. A format that can't tell its size gives an invalid one and is
        // refused too.
        const QSize size = reader.size();
        if (bytes.isEmpty() || !size.isValid() || size.width() > 8192 || size.height() > 8192) {
            return finish(invalid("The source image must be a readable image."));
        }
        // A good header can still be followed by damaged pixel data, hence the second check.
        const QImage image = reader.read();
        if (image.isNull()) {
            return finish(invalid("The source image must be a readable image."));
        }
        // Echoed with whatever JSON type the client sent, or null when it is absent.
        const boost::json::value postId = body.contains("post_id") ? body.at("post_id") : boost::json::value(nullptr);
        // Answered after all checks, so bad requests still get their 422 in this scenario, and
        // nothing is stored.
        if (m_scenario == Scenario::mediaEditEmpty) {
            return finish(reply(200, boost::json::object{{"status", true},
                                                         {"message", "The edit finished without an image."},
                                                         {"data", {{"image_path", nullptr}, {"post_id", postId}}}}));
        }
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        demo_media_studio::simulate(image, std::string(operation->get_string())).save(&out, "PNG");
        const int number = edited->next++;
        edited->pngs[number] = png;
        // Built from the Host header, so the address leads back to the host and port the client
        // itself used.
        const std::string origin = "http://" + request.header("host").toStdString();
        const std::string path = "/demo-media/edited/" + std::to_string(number) + ".png";
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"message", "Image edited."},
                                                     {"data",
                                                      {{"image_url", origin + path},
                                                       {"image_path", "yevo/edited/" + std::to_string(number) + ".png"},
                                                       {"post_id", postId}}}}));
    });
    // Unlike the edit route, this one asks for no signed-in account, so a plain image request can
    // load the address.
    server.onRegex("GET", QStringLiteral("^/demo-media/edited/[0-9]+\\.png$"), [edited](const RecordedRequest& request) {
        // "/demo-media/edited/12.png" gives "12.png", then 12. A number too large for an int
        // becomes 0, which is never handed out, and ends in the 404.
        const int number = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        const auto found = edited->pngs.find(number);
        if (found == edited->pngs.end()) {
            return ScriptedResponse::text(404, "Not found");
        }
        return ScriptedResponse::text(200, found->second, "image/png");
    });
}
