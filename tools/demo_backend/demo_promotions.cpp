// The demo back end's home promotions ("v1/home-promotions", also "?placement=map_pin"): campaigns for
// every placement and card style, plus an expired one, one not started yet, one with artwork over plain
// http on another host and one with an unreadable date; and the artwork itself, drawn here.
#include "demo_backend.h"

#include "demo_png.h"
#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <boost/json.hpp>

namespace {

// The instant is converted to UTC before formatting, so the text ends in "Z" and has whole
// seconds, as in 2030-01-31T08:00:00Z. Both the campaign windows and the reply's server_time go
// through here and share one format.
std::string iso(const QDateTime& instant) {
    return instant.toUTC().toString(Qt::ISODate).toStdString();
}

// Builds the fields that each campaign carries; seedPromotions() then adds the texts and whatever
// optional keys the case needs. An optional key that is not set stays absent from the JSON instead
// of being sent as null. The placements array is taken by value and moved in, so a caller can pass
// a braced list such as {"home", "map_pin"}.
boost::json::object promotion(const char* id, const char* type, const char* targetId, const char* targetName,
                              const char* developer, boost::json::array placements) {
    return boost::json::object{{"id", id},
                               {"revision", 1},
                               {"target_type", type},
                               {"target_id", targetId},
                               {"target_name", targetName},
                               {"developer_name", developer},
                               {"placements", std::move(placements)}};
}

// Adds the English and Arabic texts in place. Assigning through operator[] creates a missing key
// and overwrites an existing one, so calling this twice on one object keeps the later texts.
void texts(boost::json::object& json, const char* title, const char* titleAr, const char* description,
           const char* descriptionAr) {
    json["title"] = title;
    json["title_ar"] = titleAr;
    json["description"] = description;
    json["description_ar"] = descriptionAr;
}

// Builds the full list afresh for each request, because the artwork links depend on the origin the
// client used and the dates on the current time. No date filtering happens here: the expired and
// the future campaign are returned with the rest, and their dates tell them apart. The ids must
// stay distinct when an entry is added.
boost::json::array seedPromotions(const std::string& origin, const QDateTime& now) {
    const std::string art = origin + "/demo-media/promotions/";
    boost::json::array items;

    boost::json::object popup = promotion("promo-emaar-popup", "developer", "emaar", "Emaar Properties",
                                          "Emaar Properties", {"popup"});
    texts(popup, "Emaar launch week: handover 2028", "أسبوع إطلاق إعمار: التسليم 2028",
          "Priority allocation for ZELTO agents on the new Creek towers, with a 60/40 payment plan.",
          "أولوية التخصيص لوكلاء زيلتو في أبراج الخور الجديدة مع خطة دفع 60/40.");
    popup["badge"] = "LAUNCH";
    popup["badge_ar"] = "إطلاق";
    popup["cta"] = "Explore all developer projects";
    popup["image_url"] = art + "1.png";
    popup["delay_seconds"] = 3;
    popup["cooldown_hours"] = 24;
    // Rows of label and value. Only the handover row has a value_ar, since "60/40" and "5%" need
    // no translation; a row without that key has just the one value for both languages.
    popup["information"] = boost::json::array{
        boost::json::object{{"label", "Payment plan"}, {"label_ar", "خطة الدفع"}, {"value", "60/40"}},
        boost::json::object{{"label", "Handover"}, {"label_ar", "التسليم"}, {"value", "Q4 2028"},
                            {"value_ar", "الربع الرابع 2028"}},
        boost::json::object{{"label", "Commission"}, {"label_ar", "العمولة"}, {"value", "5%"}}};
    // The window is relative to the request time, from two days ago to thirty days ahead, so this
    // campaign is running whenever the back end is started. Fixed dates would lapse.
    popup["starts_at"] = iso(now.addDays(-2));
    popup["ends_at"] = iso(now.addDays(30));
    items.emplace_back(popup);

    // The bare case: a second campaign for the popup placement with no badge, image, timing or
    // dates, so a client meets an entry made only of the common fields and the texts.
    boost::json::object secondPopup = promotion("promo-sobha-popup", "developer", "sobha", "Sobha Realty",
                                                "Sobha Realty", {"popup"});
    texts(secondPopup, "Sobha Hartland II preview", "معاينة صبحا هارتلاند 2", "Private preview for agents.",
          "معاينة خاصة للوكلاء.");
    items.emplace_back(secondPopup);

    boost::json::object edge = promotion("promo-creek-edge", "project", "creek-harbour", "Dubai Creek Harbour",
                                         "Emaar Properties", {"edge"});
    texts(edge, "Dubai Creek Harbour: new phase now selling", "دبي كريك هاربر: مرحلة جديدة متاحة للبيع",
          "Waterfront apartments from AED 1.4M.", "شقق على الواجهة المائية تبدأ من 1.4 مليون درهم.");
    edge["delay_seconds"] = 5;
    edge["display_seconds"] = 12;
    edge["image_url"] = art + "2.png";
    items.emplace_back(edge);

    boost::json::object home1 = promotion("promo-damac-home", "developer", "damac", "DAMAC Properties",
                                          "DAMAC Properties", {"home"});
    texts(home1, "DAMAC Lagoons: ready-to-move villas", "داماك لاجونز: فلل جاهزة للسكن",
          "Three- and four-bedroom villas with a post-handover plan.", "فلل بثلاث وأربع غرف نوم مع خطة ما بعد التسليم.");
    home1["image_url"] = art + "3.png";
    items.emplace_back(home1);

    // Belongs to two placements, so it is in the full list and also passes the map_pin filter in
    // installPromotions().
    boost::json::object home2 = promotion("promo-marina-home", "project", "marina-vista", "Marina Vista",
                                          "Emaar Properties", {"home", "map_pin"});
    texts(home2, "Marina Vista", "مارينا فيستا", "Sea views over Emaar Beachfront.", "إطلالات بحرية على إعمار بيتشفرونت.");
    home2["card_style"] = "image_only";
    home2["image_url"] = art + "4.png";
    home2["open_behavior"] = "map";
    home2["map_show_shortcut"] = true;
    items.emplace_back(home2);

    // Combines an empty developer_name, a long title and no image_url, which exercises a card's
    // layout when there is a badge but neither artwork nor a developer line.
    boost::json::object home3 = promotion("promo-nakheel-home", "developer", "nakheel", "Nakheel", "", {"home"});
    texts(home3, "Nakheel: Palm Jebel Ali villas now open for booking — limited allocation for agents this week",
          "نخيل: فلل نخلة جبل علي متاحة للحجز الآن — تخصيص محدود للوكلاء هذا الأسبوع",
          "Beachfront villas on the new palm.", "فلل على الشاطئ في النخلة الجديدة.");
    home3["badge"] = "EXCLUSIVE";
    home3["badge_ar"] = "حصري";
    items.emplace_back(home3);

    boost::json::object pin = promotion("promo-azizi-pin", "project", "azizi-venice", "Azizi Venice", "Azizi",
                                        {"map_pin"});
    texts(pin, "Azizi Venice", "عزيزي فينيسيا", "Lagoon living in Dubai South.", "حياة البحيرات في دبي الجنوب.");
    // Sent as the number 1, while the other entries with this key send the boolean true, so the
    // list holds both JSON types for one field.
    pin["map_show_shortcut"] = 1;
    items.emplace_back(pin);

    // Emaar on the map: gold pins for its projects and a "Promoted" shortcut; the home card opens the map
    // filtered to it.
    boost::json::object developerPin = promotion("promo-emaar-map", "developer", "emaar-properties", "Emaar Properties",
                                                 "Emaar Properties", {"home", "map_pin"});
    texts(developerPin, "Emaar on the map", "إعمار على الخريطة", "Every Emaar launch around Dubai.",
          "كل إطلاقات إعمار في دبي.");
    developerPin["open_behavior"] = "map";
    developerPin["map_show_shortcut"] = true;
    items.emplace_back(developerPin);

    boost::json::object expired = promotion("promo-expired", "developer", "meraas", "Meraas", "Meraas", {"home", "popup"});
    texts(expired, "Meraas summer offer", "عرض ميراس الصيفي", "Ended.", "انتهى.");
    // Only the end is given, one day before the request. With no starts_at, the end date alone
    // marks the campaign as over.
    expired["ends_at"] = iso(now.addDays(-1));
    items.emplace_back(expired);

    boost::json::object later = promotion("promo-later", "project", "bluewaters", "Bluewaters Bay", "Meraas", {"home"});
    texts(later, "Bluewaters Bay", "خليج بلوواترز", "Starts next week.", "يبدأ الأسبوع المقبل.");
    // The opposite case: a start seven days ahead and no end.
    later["starts_at"] = iso(now.addDays(7));
    items.emplace_back(later);

    boost::json::object plain = promotion("promo-http-art", "project", "jvc-one", "JVC One", "Ellington", {"home"});
    texts(plain, "JVC One by Ellington", "جي في سي ون من إلينغتون", "Artwork over plain http is not loaded.",
          "لا تُحمَّل الصور عبر http غير الآمن.");
    // An absolute link that does not use the art prefix, so its host differs from the one serving
    // the list. The other image links here point back at this server.
    plain["image_url"] = "http://images.example.com/jvc-one.png";
    items.emplace_back(plain);

    boost::json::object badDate = promotion("promo-bad-date", "developer", "omniyat", "Omniyat", "Omniyat", {"home"});
    texts(badDate, "Omniyat", "أومنيات", "Its start cannot be read.", "لا يمكن قراءة تاريخ بدايته.");
    // Deliberately not a date. It is written directly instead of through iso(), which formats real
    // instants.
    badDate["starts_at"] = "soon";
    items.emplace_back(badDate);
    return items;
}

// Draws one 960 by 540 picture and returns it encoded by demoPng(). The result depends on the
// index alone, so repeated requests give the same picture.
QByteArray artwork(int index) {
    static const QColor palettes[][2] = {{QColor(0x1F, 0x3A, 0x5F), QColor(0xE9, 0x67, 0x32)},
                                         {QColor(0x0B, 0x4F, 0x6C), QColor(0x44, 0xBB, 0xA4)},
                                         {QColor(0x2D, 0x1E, 0x4F), QColor(0xDC, 0xA4, 0x4F)},
                                         {QColor(0x05, 0x3C, 0x5E), QColor(0x5C, 0xA8, 0xFF)}};
    // The index counts from 1, so 1 picks the first palette and 4 the last. It must be at least 1:
    // 0 would give -1 % 4, which is -1 in C++ and outside the table. The route's pattern admits
    // only 1 to 4.
    const auto& colours = palettes[(index - 1) % 4];
    QImage image(960, 540, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 960, 540);
    sky.setColorAt(0, colours[0]);
    sky.setColorAt(1, colours[1]);
    // A new QImage has uninitialised pixels, so the gradient must cover the whole rectangle before
    // the translucent shapes are blended over it.
    painter.fillRect(image.rect(), sky);
    // A skyline of towers.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    for (int i = 0; i < 12; ++i) {
        // The remainders vary the towers without random numbers, so the skyline is repeatable. For
        // i = 1 the width is 40 + 37 = 77 and the height 120 + 71 = 191. Towers start 76 pixels
        // apart, so a wider one slightly overlaps its neighbour, and the overlap looks brighter.
        // The last starts at 876 and is 47 wide, ending inside the 960 pixel image.
        const int width = 40 + (i * 37) % 50;
        const int height = 120 + (i * 71) % 260;
        // The y axis points down, so starting at 540 - height stands each tower on the bottom
        // edge.
        painter.drawRect(40 + i * 76, 540 - height, width, height);
    }
    painter.setBrush(QColor(255, 255, 255, 30));
    painter.drawEllipse(QPointF(760, 120), 70, 70);
    // Painting is finished before the image is handed to the encoder; the painter must no longer
    // be active on it by then.
    painter.end();
    return demoPng(image);
}

}  // namespace

// Registers the list and the artwork routes. Both handlers capture this, so the DemoBackend must
// outlive the server's use of them, and both pass their reply through finish().
void DemoBackend::installPromotions(StubServer& server) {
    server.on("GET", QStringLiteral("/api/v1/home-promotions"), [this](const RecordedRequest& request) {
        (void)requireSignedIn(request);
        // Read once, so the campaign dates and server_time in one reply are measured from the same
        // instant.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Taken from the request's Host header, so the artwork links lead back to this server
        // under the name and port the client used.
        const std::string origin = "http://" + request.header("host").toStdString();
        boost::json::array items = seedPromotions(origin, now);
        // Only map_pin narrows the list; another value, or none, returns every campaign. With the
        // present data the filter leaves three: promo-marina-home, promo-azizi-pin and
        // promo-emaar-map.
        if (request.queryItem(u"placement") == u"map_pin") {
            boost::json::array pins;
            for (const boost::json::value& item : items) {
                for (const boost::json::value& placement : item.at("placements").as_array()) {
                    if (placement == "map_pin") {
                        pins.push_back(item);
                        // Stops at the first match, so a campaign is added once even if its
                        // placements repeated the value.
                        break;
                    }
                }
            }
            // Replaced only after the loop, which still reads from items.
            items = std::move(pins);
        }
        return finish(ScriptedResponse::json(
            200, backend_json::write({{"ok", true}, {"items", items}, {"server_time", iso(now)}})));
    });
    server.onRegex("GET", QStringLiteral("^/demo-media/promotions/[1-4]\\.png$"), [this](const RecordedRequest& request) {
        // Takes the last path segment and then the part before the dot:
        // "/demo-media/promotions/3.png" gives "3.png", then 3. The anchored pattern guarantees
        // one digit from 1 to 4, so toInt() cannot fail here and artwork() gets a valid index.
        const int index = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        return finish(ScriptedResponse::text(200, artwork(index), "image/png").withHeader("Cache-Control", "max-age=86400"));
    });
}
