// The demo back end's listings: the agent's 36 standard listings in every status (drafts with 3 and 6
// images, change notes in English and Arabic, quotes of AED 1,250–4,900, portal publications) and 8 pocket
// listings; the configuration (3 packages, portal fees and add-ons whose codes walk the portal inference,
// inactive ones under each activity key), the estimate, create, update, submit (a draft or a listing with
// changes requested goes to "pending_review"; anything else 422), images, and the card payment with a
// test processor (demo_card_payments.cpp): 4242 4242 4242 4242 pays, 4000 0000 0000 0002 is declined; a
// confirm counts once per intent. Listing photos are drawn here.
#include "demo_backend.h"
#include "demo_card_payments.h"

#include "http_stub/backend_json.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <boost/json.hpp>

#include <array>
#include <string>

namespace demo_listings {

// Seed ids are this number plus the list position, so 44 listings take 7001 to 7044. Photo ids are
// built from the listing id times 100, which keeps them apart as long as a listing has fewer than
// 100 images.
constexpr std::int64_t kFirstId = 7001;
// Positions 0 to 35 are standard listings and 36 to 43 pocket ones. seedListings() decides which
// is which by comparing the position with this count, and the next free id is derived from both
// counts.
constexpr int kStandard = 36;
constexpr int kPocket = 8;

// Walked in step with kBuildings: both are indexed by position modulo 8, so a building always
// appears with the community at the same place in this list. Reorder or extend the two together.
const std::array<const char*, 8> kCommunities{{"Dubai Marina", "Downtown Dubai", "Palm Jumeirah", "Business Bay",
                                               "Jumeirah Village Circle", "Arabian Ranches", "Dubai Hills Estate",
                                               "Jumeirah Lake Towers"}};
const std::array<const char*, 8> kBuildings{{"Marina Gate 1", "Burj Vista", "Shoreline Apartments", "Executive Towers",
                                             "Belgravia Heights", "Saheel Villas", "Park Heights", "Lake Terrace"}};
const std::array<const char*, 5> kTypes{{"apartment", "villa", "townhouse", "penthouse", "office"}};
// Picked by position modulo 9, so the 36 standard listings make four full rounds: eight drafts,
// because "draft" stands twice, and four of each other status. Changing the length or order moves
// the cases below that depend on a position, such as the draft at position 9 with publications.
const std::array<const char*, 9> kStatuses{{"draft", "draft", "pending_review", "changes_requested", "pending_payment",
                                            "paid", "published", "ready", "published_ready"}};

// Successes and refusals both leave through here, so the JSON is serialised in one place.
ScriptedResponse listingReply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Refusals carry "status": false and a message; the successful answers carry "status": true. A
// client can therefore tell them apart by the body as well as by the HTTP code.
ScriptedResponse listingRefused(int status, std::string_view message) {
    return listingReply(status, boost::json::object{{"status", false}, {"message", message}});
}

// The six zeros and the Z are literal text, so fractions of a second are dropped. The conversion
// to UTC has to come first, since the Z is printed whatever zone the time was in.
std::string listingStamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// Builds finished images whose addresses are paths without a host; shownListing() adds the host
// for each request. For listing 7001 the first image has id 700100 and, as 7001 % 12 is 5, points
// to 5.jpg.
boost::json::array photos(std::int64_t id, int count) {
    boost::json::array media;
    for (int index = 0; index < count; ++index) {
        // Twelve different pictures are shared by all listings. Adding the index before the modulo
        // gives neighbouring images of one listing different pictures.
        media.push_back(boost::json::object{{"id", id * 100 + index},
                                            {"type", "image"},
                                            {"status", "ready"},
                                            {"url", "/demo-media/listings/" + std::to_string((id + index) % 12) + ".jpg"}});
    }
    return media;
}

// Everything is computed from the position with modulo cycles and nothing is random, so a given
// position yields the same listing on each run. The status is settled first because the price,
// quote, images, logs and publications depend on it.
boost::json::object seedListing(int index, bool pocket, std::int64_t ownerId, const QDateTime& start) {
    const std::size_t at = static_cast<std::size_t>(index);
    const std::int64_t id = kFirstId + index;
    // Pocket listings use a cycle of three instead of the table. Positions 36 to 43 give three
    // drafts, three pending reviews and two pending payments.
    const std::string status = pocket ? (index % 3 == 0 ? "draft" : index % 3 == 1 ? "pending_review" : "pending_payment")
                                      : kStatuses[at % kStatuses.size()];
    const std::string community = kCommunities[at % kCommunities.size()];
    const std::string type = kTypes[at % kTypes.size()];
    boost::json::object listing;
    listing["id"] = id;
    listing["user_id"] = ownerId;
    listing["reference"] = "ZL-" + std::to_string(24000 + index);
    // This has the same cycle of five as the property type, so the two go together: a villa
    // (position 1) has 2 bedrooms, a penthouse (position 3) has 4.
    const int bedrooms = 1 + index % 5;
    listing["title"] = std::to_string(bedrooms) + " bedroom " + type + " in " + community;
    listing["description"] = "Bright " + type + " with open views, a fitted kitchen and covered parking in " + community +
                             ". Close to the metro, schools and the waterfront promenade.";
    listing["status"] = status;
    listing["listing_type"] = pocket ? "pocket" : "standard";
    listing["purpose"] = index % 4 == 3 ? "rent" : "sale";
    listing["property_type"] = type;
    listing["currency"] = "AED";
    listing["emirate"] = "Dubai";
    listing["community"] = community;
    listing["sub_community"] = "Cluster " + std::to_string(1 + index % 9);
    listing["building_name"] = kBuildings[at % kBuildings.size()];
    listing["unit_number"] = std::to_string(100 + index * 7);
    listing["address"] = std::string(kBuildings[at % kBuildings.size()]) + ", " + community + ", Dubai";
    // The latitude cycles over 10 steps and the longitude over 7. As 10 and 7 share no factor, a
    // pair comes back only after 70 positions, so the 44 listings all get different points on a
    // map.
    listing["latitude"] = 25.08 + (index % 10) * 0.011;
    listing["longitude"] = 55.14 + (index % 7) * 0.017;
    listing["bedrooms"] = bedrooms;
    listing["bathrooms"] = 1 + index % 4;
    // The result lies between 650 and 4849. Position 25, for example, gives 4325 % 4200 = 125,
    // hence 775.
    listing["size_sqft"] = 650 + (index * 173) % 4200;
    listing["furnishing"] = index % 3 == 0 ? "furnished" : index % 3 == 1 ? "unfurnished" : "partly_furnished";
    listing["completion_status"] = index % 5 == 4 ? "off_plan" : "ready";
    listing["developer"] = index % 2 == 0 ? "Emaar Properties" : "Nakheel";
    listing["project_name"] = community + " Residences";
    // Uses the same test as completion_status, so an off-plan listing has a handover date and a
    // ready one has an explicit null. The key is present in both cases.
    listing["handover_date"] = index % 5 == 4 ? boost::json::value("2027-06-30") : boost::json::value(nullptr);
    listing["amenities"] = boost::json::array{"pool", "gym", "parking"};
    // AED 650,000 to 18,500,000.
    listing["price"] = pocket && status == "draft" ? boost::json::value(nullptr)
                                                   : boost::json::value(650000 + (index * 512345LL) % 17850001LL);
    // True from the moment a quote exists, that is from pending_payment onwards. It drives both
    // the amount and the payment status, so a new status that comes after the quote must be added
    // here.
    const bool quoted = status == "pending_payment" || status == "paid" || status == "published" || status == "ready" ||
                        status == "published_ready";
    // The modulus 3651 caps the addition at 3650. Position 4 gives 1250 + 1100 = 2350; position 14
    // wraps, 3850 % 3651 = 199, and gives 1449. Without a quote the amount is 0, which the payment
    // preparation refuses.
    listing["total_amount"] = quoted ? 1250 + (index * 275) % 3651 : 0;
    // There are three outcomes: a quote still open is "unpaid", a quote in a later status is
    // "paid", and a listing without a quote has an empty string rather than a missing key.
    listing["payment_status"] = status == "pending_payment" ? "unpaid" : quoted ? "paid" : "";
    // Stays between 40 and 100. Position 5 gives 65 % 61 = 4, so 44.
    listing["quality_score"] = 40 + (index * 13) % 61;
    // Drafts with 3 and with 6 images; the others between 2 and 8.
    const int images = status == "draft" ? (index % 2 == 0 ? 3 : 6) : 2 + (index * 5) % 7;
    listing["media"] = photos(id, images);
    // The channel sets vary in size so that a client meets short and long lists. Standard listings
    // start with one common channel and gain others when the position divides by 2, 3 or 9.
    boost::json::array channels;
    if (pocket) {
        channels.push_back("zelto");
    } else {
        channels.push_back("bayut");
        if (index % 2 == 0) {
            channels.push_back("property_finder");
        }
        if (index % 3 == 0) {
            channels.push_back("dubizzle");
        }
        // Positions 0, 9, 18 and 27, which are all drafts. The even ones, 0 and 18, pass the two
        // tests above as well and end up with all five channels.
        if (index % 9 == 0) {
            channels.push_back("acme");
            channels.push_back("zelto");
        }
    }
    listing["selected_channels"] = channels;
    // 11 must stay the id of a fee in configuration(), or the standard listings would refer to a
    // fee the client cannot find. Pocket listings have an empty array, not a missing key.
    listing["selected_portal_fee_ids"] = pocket ? boost::json::array{} : boost::json::array{11};
    boost::json::array logs;
    // Besides the four listings with changes requested, one pending review also has a note:
    // position 2, the only such listing whose position leaves 2 when divided by 4. It shows a
    // listing that was sent back once and submitted again.
    if (status == "changes_requested" || (status == "pending_review" && index % 4 == 2)) {
        // Even positions get the English note and odd ones the Arabic, so 12 and 30 are English, 3
        // and 21 Arabic. The note is dated one day back per position and the listing two, so a
        // note is never older than its listing.
        logs.push_back(boost::json::object{{"action", "changes_requested"},
                                           {"note", index % 2 == 0 ? "Please add a floor plan and two more living-room photos."
                                                                   : "يرجى إضافة مخطط الطابق وصورتين إضافيتين لغرفة المعيشة."},
                                           {"created_at", listingStamp(start.addDays(-index))}});
    }
    listing["review_logs"] = logs;
    boost::json::array publications;
    // Position 9 (id 7010) is the exception: a draft that still has publications, with the status
    // spelled "Live" instead of "published". It gives clients a case where the listing's own
    // status and its portal status differ, and where letter case matters.
    if (status == "published" || status == "published_ready" || (status == "draft" && index == 9)) {
        publications.push_back(boost::json::object{{"portal_name", "bayut"}, {"status", status == "draft" ? "Live" : "published"}});
        publications.push_back(boost::json::object{{"portal_name", "property_finder"}, {"status", "ready"}});
    }
    listing["portal_publications"] = publications;
    // Standard listings at positions 1, 4, 7 and so on, and all pocket listings, have no "permit"
    // key at all, so a reader must expect it to be absent and not just null.
    if (!pocket && index % 3 != 1) {
        listing["permit"] = boost::json::object{{"permit_number", std::to_string(7100000 + index * 37)},
                                                {"status", "valid"},
                                                {"permit_authority", "Dubai Land Department"},
                                                {"permit_expiry_date", "2027-12-31"}};
    }
    listing["created_at"] = listingStamp(start.addDays(-index * 2));
    return listing;
}

// The dates count back from a fixed day, not from the clock, so the seeded timestamps stay the
// same between runs. The order of the array is the order in which the list route returns it.
boost::json::array seedListings(std::int64_t ownerId) {
    boost::json::array listings;
    const QDateTime start(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC);
    for (int index = 0; index < kStandard + kPocket; ++index) {
        listings.push_back(seedListing(index, index >= kStandard, ownerId, start));
    }
    return listings;
}

// Builds one fee or add-on. The caller chooses the key that holds the active flag and the JSON
// type of its value, so entries of one list can express the same fact as a boolean, a number or a
// word.
boost::json::object option(std::int64_t id, const char* name, const char* code, const char* type, const char* portal,
                           double price, boost::json::value active, const char* activeKey = "is_active") {
    boost::json::object paid{{"id", id},   {"name", name},     {"code", code},
                             {"type", type}, {"portal_name", portal}, {"description", std::string(name) + " for this listing."},
                             {"price", price}};
    paid[activeKey] = std::move(active);
    return paid;
}

// The entries differ in form on purpose of the data they feed: the third package has "label"
// instead of "name" and a price written as a string. Code that reads this object must accept both
// forms, as priceOf() does.
boost::json::object configuration() {
    boost::json::array packages{
        boost::json::object{{"id", 1}, {"name", "Essential"}, {"price", 1250}, {"duration_days", 30}},
        boost::json::object{{"id", 2}, {"name", "Featured"}, {"price", 2400}, {"duration_days", 60}},
        boost::json::object{{"id", 3}, {"label", "Signature"}, {"price", "3900.00"}, {"duration_days", 90}},
    };
    // The portal name is left empty except for id 14, so for the others the portal can be told
    // only from the code. The codes also mix case, hyphens and underscores.
    boost::json::array fees{
        option(11, "Bayut featured", "bayut_featured", "featured", "", 350, true),
        option(12, "Bayut premium", "Bayut-Premium", "premium", "", 600, 1),
        option(13, "Dubizzle top spot", "dubizzle_top_spot", "top_spot", "", 420, "true"),
        option(14, "Property Finder premium", "pf_premium", "premium", "Property Finder", 500, true, "active"),
        option(15, "Old Bayut boost", "bayut_boost_old", "boost", "", 100, false),
        option(16, "Old Dubizzle boost", "dubizzle_old", "boost", "", 100, "0", "active"),
    };
    // The flags sit under three different keys here, and the inactive entries are a word in one
    // case and false in the other.
    boost::json::array addons{
        option(21, "Acme hot listing 30", "acme_hot_30", "30", "", 250, true),
        option(22, "Professional photography", "photo_shoot", "service", "", 900, true, "status"),
        option(23, "Old 3D tour", "tour_3d_old", "service", "", 300, "inactive", "status"),
        option(24, "Retired verification", "verify_old", "service", "", 150, false, "enabled"),
    };
    // Replaces the boolean that option() stored under "status" with the word form, to match the
    // "inactive" of the entry after it. The 1 is a position in the array, so keep id 22 second or
    // change this line too.
    addons[1].as_object()["status"] = "active";
    return {{"packages", std::move(packages)},
            {"portal_fees", std::move(fees)},
            {"addons", std::move(addons)},
            {"channels", boost::json::array{"zelto", "property_finder", "bayut", "dubizzle"}}};
}

// Looks the id up in the named list ("packages", "portal_fees" or "addons") and accepts a price
// given as a number or as text, so "3900.00" becomes 3900. An id that is not in the list yields 0
// and thus leaves the estimate unchanged.
double priceOf(const boost::json::object& config, const char* list, std::int64_t id) {
    for (const auto& entry : config.at(list).as_array()) {
        const auto& object = entry.as_object();
        if (object.at("id").as_int64() == id) {
            const auto& price = object.at("price");
            return price.is_string() ? QString::fromStdString(std::string(price.as_string())).toDouble()
                                     : price.to_number<double>();
        }
    }
    return 0;
}

// Segments are counted from 0 without empty parts: in /api/zelto/listings/7003/submit, segment 3
// is 7003. A missing segment, text or a number too large for 64 bits gives 0, an id that no
// listing has, so the caller ends in its not-found branch.
std::int64_t idOf(const QString& path, int segment) {
    bool ok = false;
    const std::int64_t id = path.split(u'/', Qt::SkipEmptyParts).value(segment).toLongLong(&ok);
    return ok ? id : 0;
}

// The listing as the service answers it: media addresses on the request's origin, no owner.
boost::json::object shownListing(const boost::json::object& listing, const std::string& origin) {
    // Works on a copy, so the store keeps its owner ids, which own() needs, and its host-free
    // addresses. Writing the host into the store would tie the listings to whichever request came
    // first.
    boost::json::object copy = listing;
    copy.erase("user_id");
    for (auto& media : copy["media"].as_array()) {
        auto& url = media.as_object()["url"];
        // Only paths that begin with a slash get the origin; an address that is already absolute
        // passes unchanged.
        if (url.is_string() && url.as_string().starts_with("/")) {
            url = origin + std::string(url.as_string());
        }
    }
    return copy;
}

// Draws the picture from the index alone, so the same address gives the same image each time. The
// index must not be negative, because it selects a sky by remainder; the photo route's pattern
// admits digits only.
QByteArray listingPhoto(int index) {
    static const QColor skies[][2] = {{QColor(0x7F, 0xB8, 0xE6), QColor(0xF4, 0xD3, 0xA1)},
                                      {QColor(0x2E, 0x5C, 0x8A), QColor(0xF0, 0x9F, 0x6B)},
                                      {QColor(0x9C, 0xD3, 0xE8), QColor(0xE6, 0xEE, 0xF2)}};
    const auto& sky = skies[index % 3];
    QImage image(800, 560, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, 560);
    gradient.setColorAt(0, sky[0]);
    gradient.setColorAt(1, sky[1]);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1D, 0x4E, 0x6B));
    // The ground band starts at y = 430, and the towers below use the same value as their base
    // line.
    painter.drawRect(0, 430, 800, 130);
    // Towers stand 110 pixels apart and are at most 109 wide, so they never overlap, and the last
    // ends at 690 + 109 = 799, inside the 800-pixel image. Heights run from 140 to 389, so the
    // tallest still leaves 41 pixels of sky.
    for (int tower = 0; tower < 7; ++tower) {
        const int width = 60 + ((tower + index) * 29) % 50;
        const int height = 140 + ((tower + index) * 83) % 250;
        painter.setBrush(QColor(240 - tower * 12, 236 - tower * 10, 226 - tower * 8));
        painter.drawRect(30 + tower * 110, 430 - height, width, height);
        painter.setBrush(QColor(0x5A, 0x8F, 0xB8));
        // One window strip for each full 30 pixels of height, inset 8 pixels on both sides. The
        // division rounds down, so the lowest strip ends at least 10 pixels above the ground.
        for (int row = 0; row < height / 30; ++row) {
            painter.drawRect(38 + tower * 110, 440 - height + row * 30, width - 16, 10);
        }
    }
    // The drawing is finished before the image is encoded below.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    return jpeg;
}

// Reduces a card number to its digits, so "4242 4242" and "4242-4242" compare equal later. A
// missing key or a value that is not a string gives an empty result instead of an error.
std::string digitsOf(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    std::string digits;
    if (value && value->is_string()) {
        for (const char c : value->as_string()) {
            if (c >= '0' && c <= '9') {
                digits.push_back(c);
            }
        }
    }
    return digits;
}

}  // namespace demo_listings

void DemoBackend::installListings(StubServer& server) {
    // Starts with an empty object, replacing what was stored under this key. The routes below read
    // and change the listings in this store directly, so a change made by one request is seen by
    // the next.
    boost::json::object& store = m_seed.records["listings"].emplace_object();
    // All seeded listings belong to the first account; another signed-in account starts with an
    // empty list. 1001 is used only when no account was seeded.
    const std::int64_t ownerId = m_seed.accounts.empty() ? 1001 : m_seed.accounts.front().user.at("id").as_int64();
    store["listings"] = demo_listings::seedListings(ownerId);
    // 7001 + 36 + 8 = 7045, the first id after the seeded ones.
    store["next_id"] = demo_listings::kFirstId + demo_listings::kStandard + demo_listings::kPocket;
    (void)demo_card_payments::intentsOf(m_seed.records);
    store["config"] = demo_listings::configuration();

    // These helpers are local to this function, while the handlers run long after it has returned.
    // That is why the handlers capture them by value; a capture by reference would dangle. The
    // origin follows the Host header, so photo addresses point to the host name the client used.
    const auto origin = [](const RecordedRequest& request) { return "http://" + request.header("host").toStdString(); };
    // Returns a pointer into the store, so a caller can change the listing in place; it holds only
    // until a row is inserted. Null covers three cases: not signed in, unknown id and another
    // account's listing. Callers therefore ask signedIn() again to choose between 401 and 404.
    const auto own = [this](const RecordedRequest& request, std::int64_t id) -> boost::json::object* {
        const demo_seed::Account* user = signedIn(request);
        for (boost::json::value& row : m_seed.records.at("listings").at("listings").as_array()) {
            auto& object = row.get_object();
            // The null test must stay first, since the last comparison dereferences the user.
            if (user != nullptr && object.at("id").as_int64() == id && object.at("user_id") == user->user.at("id")) {
                return &object;
            }
        }
        return nullptr;
    };
    // Malformed JSON and valid JSON that is not an object, such as an array, both come back as an
    // empty optional, so handlers test one condition and no parse error escapes.
    const auto bodyOf = [](const RecordedRequest& request) -> std::optional<boost::json::object> {
        try {
            const boost::json::value parsed = boost::json::parse(request.body.toStdString());
            if (parsed.is_object()) {
                return parsed.get_object();
            }
        } catch (const std::exception&) {
        }
        return std::nullopt;
    };

    server.on("GET", QStringLiteral("/api/zelto/listings"), [this, origin](const RecordedRequest& request) {
        // The inner lambda is called at once. It lets each early return produce a response, while
        // all of them still pass through finish() in one place; the other handlers follow the same
        // pattern.
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return demo_listings::listingRefused(401, "Unauthenticated.");
            }
            boost::json::array rows;
            for (const boost::json::value& row : m_seed.records.at("listings").at("listings").as_array()) {
                if (row.at("user_id") == user->user.at("id")) {
                    rows.push_back(demo_listings::shownListing(row.get_object(), origin(request)));
                }
            }
            // Taken before the rows are moved into the answer; afterwards the array would be empty
            // and the total 0. There is no paging: the whole list is page 1.
            const auto total = static_cast<std::int64_t>(rows.size());
            return demo_listings::listingReply(200, {{"status", true},
                                                     {"data", boost::json::object{{"data", std::move(rows)},
                                                                                  {"current_page", 1},
                                                                                  {"total", total}}}});
        }());
    });

    // Does not collide with the single-listing route, whose pattern accepts only digits after the
    // last slash.
    server.on("GET", QStringLiteral("/api/zelto/listings/config"), [this](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return demo_listings::listingRefused(401, "Unauthenticated.");
            }
            return demo_listings::listingReply(200, {{"status", true}, {"data", m_seed.records.at("listings").at("config")}});
        }());
    });

    server.on("POST", QStringLiteral("/api/zelto/listings/pricing"), [this, bodyOf](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return demo_listings::listingRefused(401, "Unauthenticated.");
            }
            const auto body = bodyOf(request);
            if (!body) {
                return demo_listings::listingRefused(422, "The request body must be a JSON object.");
            }
            const auto& config = m_seed.records.at("listings").at("config").as_object();
            // Sums the chosen package, add-ons and fees; nothing is stored. Package 1 with fee 11
            // and add-on 22 gives 1250 + 350 + 900 = 2500. An empty object is valid and costs 0.
            double total = 0;
            if (const auto* package = body->if_contains("package_id"); package && package->is_int64()) {
                total += demo_listings::priceOf(config, "packages", package->as_int64());
            }
            // Pairs the name of the list in the configuration with the key in the request, because
            // the two differ. Entries that are not integers are skipped, and an id sent twice is
            // added twice.
            for (const auto& [list, key] : {std::pair{"addons", "addon_ids"}, std::pair{"portal_fees", "portal_fee_ids"}}) {
                if (const auto* ids = body->if_contains(key); ids && ids->is_array()) {
                    for (const auto& id : ids->as_array()) {
                        if (id.is_int64()) {
                            total += demo_listings::priceOf(config, list, id.as_int64());
                        }
                    }
                }
            }
            return demo_listings::listingReply(200, {{"status", true}, {"data", boost::json::object{{"total", total}, {"currency", "AED"}}}});
        }());
    });

    server.onRegex("GET", QStringLiteral("^/api/zelto/listings/[0-9]+$"), [this, own, origin](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return demo_listings::listingRefused(401, "Unauthenticated.");
            }
            // An unknown id and a listing of another account get the same 404, so the answer does
            // not reveal which of the two it was.
            const boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return demo_listings::listingRefused(404, "Listing not found.");
            }
            return demo_listings::listingReply(200, {{"status", true}, {"data", demo_listings::shownListing(*found, origin(request))}});
        }());
    });

    // Create and update take the wizard's body; a blank title is refused.
    const auto save = [this, bodyOf, origin](const RecordedRequest& request, boost::json::object* existing) {
        // A null "existing" means create; otherwise it points to the stored listing that the
        // update route has already found for this user.
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return demo_listings::listingRefused(401, "Unauthenticated.");
        }
        const auto body = bodyOf(request);
        if (!body) {
            return demo_listings::listingRefused(422, "The request body must be a JSON object.");
        }
        const auto* title = body->if_contains("title");
        // A title made only of spaces is refused too. The check applies to updates as well, so an
        // update must send the title even when it does not change.
        if (title == nullptr || !title->is_string() || QString::fromStdString(std::string(title->as_string())).trimmed().isEmpty()) {
            return demo_listings::listingRefused(422, "The title field is required.");
        }
        // The store is touched only from here on, after all refusals, so a rejected create uses up
        // no id and leaves no half-filled row.
        boost::json::object& store = m_seed.records.at("listings").as_object();
        boost::json::object* listing = existing;
        if (listing == nullptr) {
            const std::int64_t id = store.at("next_id").as_int64();
            store["next_id"] = id + 1;
            boost::json::array& rows = store.at("listings").as_array();
            // New listings go to the front and so come first in the list. The defaults matter: the
            // other handlers read status, payment_status, total_amount and media without checking
            // that they exist. References start at ZL-37045, well clear of the seeded ZL-24000 to
            // ZL-24043.
            rows.insert(rows.begin(), boost::json::object{{"id", id},
                                                          {"user_id", user->user.at("id")},
                                                          {"reference", "ZL-" + std::to_string(30000 + id)},
                                                          {"status", "draft"},
                                                          {"payment_status", ""},
                                                          {"total_amount", 0},
                                                          {"quality_score", 0},
                                                          {"media", boost::json::array{}},
                                                          {"review_logs", boost::json::array{}},
                                                          {"portal_publications", boost::json::array{}},
                                                          {"created_at", demo_listings::listingStamp(QDateTime::currentDateTimeUtc())}});
            // Taken after the insertion, because inserting can move all rows in memory and an
            // earlier pointer would no longer be valid.
            listing = &rows.front().as_object();
        }
        for (const auto& entry : *body) {
            // The package and the add-ons serve the estimate and are not kept on the listing. Keys
            // that the body leaves out keep their stored value.
            if (entry.key() == "package_id" || entry.key() == "addon_ids") {
                continue;
            }
            (*listing)[entry.key()] = entry.value();
        }
        // Counted after the merge, so it reflects the listing as it is now stored. No image scores
        // 40, three score 70, and from six on the score stays at 100.
        const auto media = static_cast<std::int64_t>(listing->at("media").as_array().size());
        (*listing)["quality_score"] = std::min<std::int64_t>(100, 40 + media * 10);
        return demo_listings::listingReply(existing ? 200 : 201, {{"status", true},
                                                                  {"message", existing ? "Listing updated." : "Listing created."},
                                                                  {"data", demo_listings::shownListing(*listing, origin(request))}});
    };
    server.on("POST", QStringLiteral("/api/zelto/listings"), [this, save](const RecordedRequest& request) {
        return finish(save(request, nullptr));
    });
    server.onRegex("PUT", QStringLiteral("^/api/zelto/listings/[0-9]+$"), [this, save, own](const RecordedRequest& request) {
        return finish([&] {
            // Looks the listing up before the body is read, so a wrong id gives 404 even when the
            // body is invalid too.
            boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return signedIn(request) == nullptr ? demo_listings::listingRefused(401, "Unauthenticated.")
                                                    : demo_listings::listingRefused(404, "Listing not found.");
            }
            return save(request, found);
        }());
    });

    server.onRegex("POST", QStringLiteral("^/api/zelto/listings/[0-9]+/submit$"), [this, own, origin](const RecordedRequest& request) {
        return finish([&] {
            boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return signedIn(request) == nullptr ? demo_listings::listingRefused(401, "Unauthenticated.")
                                                    : demo_listings::listingRefused(404, "Listing not found.");
            }
            // Copied to a string of its own, since the stored value is overwritten below. Once
            // that has happened a second submit of the same listing gets the 422.
            const std::string status(found->at("status").as_string());
            if (status != "draft" && status != "changes_requested") {
                return demo_listings::listingRefused(422, "Only a draft or a listing with requested changes can be submitted for review.");
            }
            (*found)["status"] = "pending_review";
            return demo_listings::listingReply(200, {{"status", true},
                                                     {"message", "Listing sent for admin review."},
                                                     {"data", demo_listings::shownListing(*found, origin(request))}});
        }());
    });

    server.onRegex("POST", QStringLiteral("^/api/zelto/listings/[0-9]+/media$"), [this, own, origin](const RecordedRequest& request) {
        return finish([&] {
            boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return signedIn(request) == nullptr ? demo_listings::listingRefused(401, "Unauthenticated.")
                                                    : demo_listings::listingRefused(404, "Listing not found.");
            }
            boost::json::array& media = (*found)["media"].as_array();
            int kept = 0;
            for (const RecordedPart& part : request.parts) {
                // Parts with another field name, without a file name or without content are passed
                // over, not refused; the upload succeeds if at least one usable image remains.
                if (part.name != u"images[]" || part.fileName.isEmpty() || part.body.isEmpty()) {
                    continue;
                }
                // Continues the numbering of photos(): a fourth image on listing 7001 gets 700103.
                // The uploaded bytes are not kept; the address leads to a drawn picture chosen by
                // the id, here 700103 % 12 = 11.
                const std::int64_t id = found->at("id").as_int64() * 100 + static_cast<std::int64_t>(media.size());
                media.push_back(boost::json::object{{"id", id},
                                                    {"type", "image"},
                                                    {"status", "ready"},
                                                    {"url", "/demo-media/listings/" + std::to_string(id % 12) + ".jpg"}});
                ++kept;
            }
            // Reached without any change to the listing, because images are appended only when
            // they are counted.
            if (kept == 0) {
                return demo_listings::listingRefused(422, "No image was attached.");
            }
            return demo_listings::listingReply(200, {{"status", true},
                                                     {"message", "Images uploaded."},
                                                     {"data", demo_listings::shownListing(*found, origin(request))}});
        }());
    });

    server.onRegex("POST", QStringLiteral("^/api/zelto/listings/[0-9]+/stripe/prepare$"), [this, own](const RecordedRequest& request) {
        return finish([&] {
            boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return signedIn(request) == nullptr ? demo_listings::listingRefused(401, "Unauthenticated.")
                                                    : demo_listings::listingRefused(404, "Listing not found.");
            }
            // The amount comes from the listing, not from this request. to_number is used because
            // the stored value may be an integer, which as_double would not accept.
            const double amount = found->at("total_amount").to_number<double>();
            if (found->at("status") != "pending_payment" || found->at("payment_status") == "paid" || amount <= 0) {
                return demo_listings::listingRefused(422, "This listing has no quote waiting for payment.");
            }
            // Payment takes three requests: this one creates the intent, the processor route
            // charges the card, and the confirm route marks the listing as paid. The listing id
            // goes with the intent here and is passed again on confirmation.
            boost::json::object prepared = demo_card_payments::prepare(demo_card_payments::intentsOf(m_seed.records), amount,
                                                                       {{"listing_id", found->at("id")}}, m_random);
            prepared["amount"] = amount;
            prepared["currency"] = "AED";
            return demo_listings::listingReply(200, {{"status", true}, {"data", std::move(prepared)}});
        }());
    });

    server.onRegex("POST", QStringLiteral("^/api/zelto/listings/[0-9]+/stripe/confirm$"), [this, own, bodyOf](const RecordedRequest& request) {
        // The listing is changed while the answer is being built, and the delay is attached
        // afterwards, to refusals as well as to success. A client that stops waiting may therefore
        // find the listing already paid.
        return finish([&] {
            boost::json::object* found = own(request, demo_listings::idOf(request.path, 3));
            if (found == nullptr) {
                return signedIn(request) == nullptr ? demo_listings::listingRefused(401, "Unauthenticated.")
                                                    : demo_listings::listingRefused(404, "Listing not found.");
            }
            const auto body = bodyOf(request);
            // Null for an unusable body as well as for a missing key, so the checks below need
            // only one test before they look at the type.
            const auto* intentId = body ? body->if_contains("payment_intent_id") : nullptr;
            // A refusal configured through the environment comes before the confirmation, so a 503
            // leaves the listing as it was and the client can try again.
            if (intentId != nullptr && intentId->is_string() &&
                demo_card_payments::refusesConfirmation(demo_card_payments::intentsOf(m_seed.records), intentId->as_string(),
                                                        demo_card_payments::ConfirmKnobs::fromEnvironment())) {
                return demo_listings::listingRefused(503, "Service temporarily unavailable.");
            }
            const demo_card_payments::Confirmation confirmation =
                intentId != nullptr && intentId->is_string()
                    ? demo_card_payments::confirm(demo_card_payments::intentsOf(m_seed.records), intentId->as_string(),
                                                  {{"listing_id", found->at("id")}})
                    : demo_card_payments::Confirmation{};
            if (confirmation.state == demo_card_payments::IntentState::unknown) {
                return demo_listings::listingRefused(422, "Unknown payment.");
            }
            // An intent that is known but not paid, for example because no card was charged yet,
            // gets its own message, distinct from the unknown one above.
            if (confirmation.state != demo_card_payments::IntentState::paid) {
                return demo_listings::listingRefused(422, "The payment has not been completed.");
            }
            // A second confirmation of the same intent answers the same and changes nothing.
            if (confirmation.first) {
                (*found)["payment_status"] = "paid";
                (*found)["status"] = "paid";
            }
            return demo_listings::listingReply(200, {{"status", true}, {"message", "Payment confirmed."}});
        }().withDelay(std::chrono::milliseconds(demo_card_payments::ConfirmKnobs::fromEnvironment().delayMs)));
    });

    // What the processor charged and the back ends confirmed, for the tests.
    server.on("GET", QStringLiteral("/demo/processor/counts"), [this](const RecordedRequest&) {
        // Needs no signed-in user, and reads the same intents that the prepare, charge and confirm
        // routes work on.
        return finish(demo_listings::listingReply(200, demo_card_payments::counts(demo_card_payments::intentsOf(m_seed.records))));
    });

    // The test processor: confirms an intent with a card; its client secret is the key.
    server.onRegex("POST", QStringLiteral("^/demo/processor/payment_intents/[A-Za-z0-9_]+/confirm$"), [this, bodyOf](const RecordedRequest& request) {
        return finish([&] {
            const auto body = bodyOf(request);
            // The second part from the end: for a path ending in payment_intents/pi_1/confirm it
            // is pi_1.
            const std::string intentId = request.path.section(u'/', -2, -2).toStdString();
            const auto* secret = body ? body->if_contains("client_secret") : nullptr;
            const std::string number = body ? demo_listings::digitsOf(*body, "card_number") : std::string();
            // Charges the intent only and does not touch the listing, which stays in
            // pending_payment until its own confirm route is called. A missing secret or card
            // number is passed on as an empty string, so the processor code decides on the answer.
            demo_card_payments::ProcessorAnswer answer =
                demo_card_payments::charge(demo_card_payments::intentsOf(m_seed.records), intentId,
                                           secret != nullptr && secret->is_string() ? std::string_view(secret->as_string()) : std::string_view(),
                                           number);
            return demo_listings::listingReply(answer.status, answer.body);
        }());
    });

    server.onRegex("GET", QStringLiteral("^/demo-media/listings/[0-9]+\\.jpg$"), [this](const RecordedRequest& request) {
        // Takes the last part of the path up to the dot, so 5.jpg gives 5. The listings refer to 0
        // to 11, but other numbers are drawn as well; one too large for an int becomes 0.
        const int index = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        // May be cached for a day (86400 seconds), which suits a picture that depends on nothing
        // but its number.
        return finish(ScriptedResponse::text(200, demo_listings::listingPhoto(index), "image/jpeg")
                          .withHeader("Cache-Control", "max-age=86400"));
    });
}
