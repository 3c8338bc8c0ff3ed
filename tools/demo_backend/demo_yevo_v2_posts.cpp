// The stand-in's second-generation posts under "/api/yevo/v2/":
//  - "trends?region=UAE": 8 Dubai topics (suggested slide counts 5, 7, 12 and 1 in turn);
//  - "generate" and "generate-from-image": a single post or a post of the agent's photo (a Base64 photo of
//    at most 12 MB that reads as an image); its picture "pending", "processing" at the second detail read
//    and "completed" from the third (a photo posted as it is: "completed" at once; no AI image: none);
//  - "carousel/generate": 3 to 7 slides "pending"; each detail read finishes one more slide, slide 4 "failed"
//    until its retry ("posts/{id}/slides/{slide}/retry");
//  - "posts": 64 seeded posts in every format, picture and publish state, English and Arabic, newest first,
//    by "format", "page" and "per_page" (20); "posts/{id}" one of them;
//  - "posts/{id}/publish": one result per asked target in order: LinkedIn fails "LinkedIn sign-in expired.
//    Reconnect LinkedIn." while it is not connected, Instagram fails without a finished picture; the post is
//    "published" when one went out.
// Pictures are demo_media.cpp's "/demo-media/yevo/posts/{n}.png"; an uploaded photo is served back at
// "/demo-yevo-v2/photos/{id}". 401 without a signed-in account.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <map>

// Keeps generated and seeded posts in memory and moves their pictures forward as clients read
// them, with no timers or background work. Handlers check the sign-in and the input first, then
// build a post through v2Post and put it at the front of the shared store. The reads map decides
// which posts progress: render skips a post without an entry there, so seeded posts stay as they
// are until a slide retry adds them. Seeding waits for the first list or accepted generate
// request, because picture links need that request's host. Publishing and retries edit the stored
// post in place.
struct DemoYevoV2 {
    // Newest first.
    std::vector<boost::json::object> posts;
    // Seeded posts use ids 5001 to 5064, so starting at 6001 keeps generated ids apart from them.
    std::int64_t nextPost = 6001;
    // Slide ids run across all posts, because retried is keyed by slide id alone. The 21 seeded
    // carousels of 5 slides take 90001 to 90105, so the first generated carousel starts at 90106.
    std::int64_t nextSlide = 90001;
    // Post id → detail reads so far (generated posts only render).
    std::map<std::int64_t, int> reads;
    // Slide id → retried after its failure.
    std::set<std::int64_t> retried;
    // Post id → decoded photo bytes, kept for both modes, though only an "as_is" post links to
    // them.
    std::map<std::int64_t, QByteArray> photos;
    // Set by the first seeding, so that later requests do not add the 64 posts again.
    bool seeded = false;
};

namespace {

// Compared with the decoded bytes, not the Base64 text, which is about a third longer.
constexpr std::size_t kMaxPhotoBytes = 12U * 1024U * 1024U;

ScriptedResponse v2Reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Refusals carry "status" false and a message, while v2Data wraps a result with "status" true. A
// failed publish target is not a refusal: it is reported inside a 200 reply.
ScriptedResponse v2Refused(int status, std::string_view message) {
    return v2Reply(status, boost::json::object{{"status", false}, {"message", message}});
}

ScriptedResponse v2Data(const boost::json::value& data) {
    return v2Reply(200, boost::json::object{{"status", true}, {"data", data}});
}

// Builds links from the Host header the client sent, so they lead back to the address and port it
// used to get here.
std::string v2Origin(const RecordedRequest& request) {
    return "http://" + request.header("host").toStdString();
}

// The number n is the post id for a single picture and id * 10 + position for a slide. Slide 2 of
// post 6001 (position 1) gets 60011. A carousel has at most 7 slides, so the last digit never runs
// into the next post's numbers.
std::string v2Picture(const std::string& origin, std::int64_t n) {
    return origin + "/demo-media/yevo/posts/" + std::to_string(n) + ".png";
}

// A negative argument gives a time in the past. The text is UTC with whole seconds and ends in
// "Z".
std::string v2Iso(qint64 secondsFromNow) {
    return QDateTime::currentDateTimeUtc().addSecs(secondsFromNow).toString(Qt::ISODate).toStdString();
}

// Malformed JSON and valid JSON that is not an object both end as nullopt. The parser reports
// errors by throwing, and the catch keeps that inside this function, so callers only test the
// optional.
std::optional<boost::json::object> v2Body(const RecordedRequest& request) {
    try {
        boost::json::value parsed =
            boost::json::parse(std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())));
        if (parsed.is_object()) {
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A missing key, null or a non-string value gives an empty string. Other helpers rely on this: a
// null "image_url" counts as no picture without a check of its own.
std::string v2Text(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Only a JSON true counts. The string "true" and the number 1 read as false.
bool v2Flag(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

// Entries that are not strings are dropped and a value that is not an array gives an empty list,
// so the publish handler can call get_string on what remains without checking. Order and
// duplicates are kept.
boost::json::array v2Targets(const boost::json::object& body, std::string_view key) {
    boost::json::array out;
    if (const boost::json::value* value = body.if_contains(key); value != nullptr && value->is_array()) {
        for (const boost::json::value& item : value->get_array()) {
            if (item.is_string()) {
                out.push_back(item);
            }
        }
    }
    return out;
}

// One character from U+0600 to U+06FF is enough, so a mostly English brief with a single Arabic
// word gets Arabic captions, hashtags and call to action. Empty text counts as not Arabic.
bool v2Arabic(const std::string& text) {
    return QString::fromStdString(text).contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
}

// Works on a post and on a slide, since both use the same key. Finished is spelled "completed" on
// a post but "done" on a slide, so callers must compare with the right word.
std::string v2Status(const boost::json::object& object) {
    return QString::fromStdString(v2Text(object, "image_generation_status")).trimmed().toLower().toStdString();
}

// A slide counts only with both the "done" status and a link. The post needs a "slides" array of
// objects, which v2Post provides even for formats without slides.
int v2DoneSlides(const boost::json::object& post) {
    int done = 0;
    for (const boost::json::value& slide : post.at("slides").get_array()) {
        const boost::json::object& s = slide.get_object();
        done += v2Status(s) == "done" && !v2Text(s, "image_url").empty() ? 1 : 0;
    }
    return done;
}

// A carousel keeps its own picture status empty, so its slides decide and one finished slide is
// enough. This is looser than the publish handler, which wants two before it sends a carousel
// anywhere.
bool v2HasPicture(const boost::json::object& post) {
    if (v2Text(post, "post_format") == "carousel") {
        return v2DoneSlides(post) >= 1;
    }
    return v2Status(post) == "completed" && !v2Text(post, "image_url").empty();
}

// Gives a new post its full set of keys, so code that uses at("slides") or at("id") does not
// throw. Callers then overwrite what differs. The empty picture status means that no picture was
// asked for, and render leaves such a post's picture alone.
boost::json::object v2Post(std::int64_t id, std::string_view format, const std::string& topic, const std::string& headline,
                           const std::string& caption, bool arabic) {
    boost::json::array hashtags = arabic ? boost::json::array{"#دبي", "#عقارات_دبي"}
                                         : boost::json::array{"#Dubai", "#DubaiRealEstate", "#UAEHomes"};
    return boost::json::object{{"id", id},
                               {"post_format", format},
                               {"topic", topic},
                               {"headline", headline},
                               {"caption", caption},
                               {"hashtags", std::move(hashtags)},
                               {"call_to_action", arabic ? "راسلنا على واتساب لحجز معاينة" : "Message us on WhatsApp to book a viewing"},
                               {"image_url", nullptr},
                               {"image_generation_status", ""},
                               {"image_error", nullptr},
                               {"publish_status", "draft"},
                               {"schedule_at", nullptr},
                               {"source_image_mode", nullptr},
                               {"publish_targets", boost::json::array{}},
                               {"slides", boost::json::array{}},
                               {"publish_results", nullptr},
                               {"platform", "instagram"},
                               {"content_type", "post"},
                               {"objective", "lead_generation"},
                               {"auto_publish", false},
                               {"published_at", nullptr},
                               {"created_at", v2Iso(-3600 * id % 86400)},
                               {"linkedin_permalink", nullptr}};
}

// Advances the store's slide counter, so call it once for each carousel. Positions count from 0
// while the visible text counts from 1: position 3 reads "Slide 4". Slides start as "pending", and
// seeding then overwrites that status where needed.
boost::json::array v2Slides(DemoYevoV2& store, std::int64_t count, const std::string& topic, bool arabic) {
    boost::json::array slides;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string text = arabic ? "الشريحة " + std::to_string(i + 1) + ": " + topic
                                        : "Slide " + std::to_string(i + 1) + ": " + topic;
        slides.push_back(boost::json::object{{"id", store.nextSlide++},
                                             {"position", i},
                                             {"slide_text", text},
                                             {"image_url", nullptr},
                                             {"image_generation_status", "pending"},
                                             {"image_error", nullptr}});
    }
    return slides;
}

// The columns are topic, angle and hook. The row's index is part of the interface: trends hands
// out 301 + index and carousel generation turns it back. The row count 8 is written out in
// seeding, in trends and in the topic check, so change those together with the table.
const char* const kTrendTopics[][3] = {
    {"Dubai rents after the Q4 renewals", "What tenants in JVC and Dubai Marina pay now", "Your landlord just raised the rent. Here is what is fair."},
    {"Off-plan payment plans explained", "Post-handover plans from the big developers", "Pay 1% a month — is it really a deal?"},
    {"Golden Visa through property", "The 2M AED route and what counts", "A home that comes with a 10-year visa."},
    {"Dubai Creek Harbour handovers", "What buyers are getting this quarter", "Keys are going out. Was it worth the wait?"},
    {"Service charges by community", "Downtown, Palm and Dubai Hills compared", "The cost nobody mentions at the viewing."},
    {"First-time buyer mistakes", "Mortgage pre-approval, fees and DLD", "Five mistakes that cost first-time buyers in Dubai."},
    {"Short-term rental yields", "Holiday homes in Business Bay and JBR", "Is a holiday-home licence still worth it?"},
    {"Villa demand in Dubai South", "Why families are moving further out", "More space for the same budget — the trade-off."},
};

}  // namespace

// The handlers capture this and reach the store through m_yevoV2, so the backend must outlive the
// server's use of them. They use the pointer without a check, which is why it is set before any
// route is registered.
void DemoBackend::installYevoV2Posts(StubServer& server) {
    // Each install starts with an empty, unseeded store and counters at their first values.
    m_yevoV2 = std::make_shared<DemoYevoV2>();
    // The origin of the first seeding request is written into the seeded picture links and stays
    // there, even if later requests arrive under another host.
    const auto seed = [this](const std::string& origin) {
        DemoYevoV2& store = *m_yevoV2;
        if (store.seeded) {
            return;
        }
        // Set before the loop. Every handler that inserts a post seeds first, so generated posts
        // land in front of the seeded ones.
        store.seeded = true;
        const char* images[] = {"completed", "pending", "failed", "processing"};
        const char* publishes[] = {"draft", "published", "scheduled", "draft"};
        for (int i = 0; i < 64; ++i) {
            // Ids fall as i grows, from 5064 to 5001, which gives the newest-first order with a
            // plain push_back.
            const std::int64_t id = 5064 - i;
            const bool arabic = i % 2 == 1;
            // The format changes with every post, the picture state every 3 and the publish state
            // every 12, so 12 posts in a row pair each format with each picture state. Example: i
            // = 16 is post 5048, a carousel (16 % 3 = 1), "pending" (16 / 3 = 5, 5 % 4 = 1) and
            // marked for "published" (16 / 12 = 1).
            const char* format = i % 3 == 0 ? "single" : i % 3 == 1 ? "carousel" : "user_image";
            const std::string topic = kTrendTopics[i % 8][0];
            boost::json::object post =
                v2Post(id, format, topic,
                       arabic ? "شقة بإطلالة بحرية في دبي مارينا " + std::to_string(i + 1) : topic + " — " + std::to_string(i + 1),
                       arabic ? "إطلالات بحرية من كل غرفة. احجز معاينتك الخاصة هذا الأسبوع."
                              : "Sea views from every room. Book your private viewing this week.",
                       arabic);
            const std::string image = images[(i / 3) % 4];
            const std::string publish = publishes[(i / 12) % 4];
            if (std::string_view(format) == "carousel") {
                boost::json::array slides = v2Slides(store, 5, topic, arabic);
                for (std::size_t s = 0; s < slides.size(); ++s) {
                    boost::json::object& slide = slides[s].get_object();
                    // The first two slides are finished whatever the state, so each seeded
                    // carousel has enough of them to be published. A "failed" one therefore has
                    // slides 1 and 2 done and 3 to 5 failed.
                    const bool done = image == "completed" || s < 2;
                    const bool failed = image == "failed" && s >= 2;
                    slide["image_generation_status"] = done ? "done" : failed ? "failed" : image;
                    if (done) {
                        slide["image_url"] = v2Picture(origin, id * 10 + static_cast<std::int64_t>(s));
                    }
                    if (failed) {
                        slide["image_error"] = "The render timed out.";
                    }
                }
                post["slides"] = std::move(slides);
            } else {
                // The picture state goes on the post itself only for formats without slides. On a
                // carousel it would make render treat the post as having a picture of its own once
                // a retry enrols it.
                post["image_generation_status"] = image;
                if (image == "completed") {
                    post["image_url"] = v2Picture(origin, id);
                }
                if (image == "failed") {
                    post["image_error"] = "The image service timed out.";
                }
                if (std::string_view(format) == "user_image") {
                    // Among the photo posts i = 2, 14, 26 and so on are "enhance", one in four;
                    // the rest are "as_is".
                    post["source_image_mode"] = i % 4 == 2 ? "enhance" : "as_is";
                }
            }
            // A post marked for publishing but without a finished picture stays a draft. Of i = 12
            // to 23, the first three have completed pictures and go out; 15 and 17 are pending and
            // do not, while carousel 16 does thanks to its two finished slides.
            if (publish == "published" && v2HasPicture(post)) {
                post["publish_status"] = "published";
                post["publish_targets"] = boost::json::array{"facebook"};
                post["publish_results"] = boost::json::object{{"facebook", {{"ok", true}, {"post_id", "fb_" + std::to_string(id)}}}};
                post["published_at"] = v2Iso(-7200);
            } else if (publish == "scheduled") {
                // The date alone marks a scheduled post, whose "publish_status" stays "draft".
                // Dates lie 1 to 5 days ahead: i = 24 gives 1 + 24 % 5 = 5 days.
                post["schedule_at"] = v2Iso(86400 * (1 + i % 5));
            }
            store.posts.push_back(std::move(post));
        }
    };
    const auto account = [this](const RecordedRequest& request) { return signedIn(request) != nullptr; };
    // The pointer goes into the posts vector, so an insert makes it invalid. Handlers that use it
    // must not add a post while they hold it.
    const auto find = [this](std::int64_t id) -> boost::json::object* {
        for (boost::json::object& post : m_yevoV2->posts) {
            if (post.at("id").as_int64() == id) {
                return &post;
            }
        }
        return nullptr;
    };
    // One detail read of a generated post: its picture or the next slide moves on.
    const auto render = [this](boost::json::object& post, const std::string& origin) {
        const std::int64_t id = post.at("id").as_int64();
        const auto counted = m_yevoV2->reads.find(id);
        // Only posts with a counter move on. Seeded ones have none, so their pending and failed
        // states stay on show however often they are opened.
        if (counted == m_yevoV2->reads.end()) {
            return;
        }
        // Counts this read before deciding, so the first read sees 1 and leaves the picture
        // "pending", the second sets "processing" and the third completes it. A carousel's own
        // status is empty, so it skips this part and goes to its slides.
        const int reads = ++counted->second;
        const std::string status = v2Status(post);
        if (status == "pending" || status == "processing") {
            if (reads >= 3) {
                post["image_generation_status"] = "completed";
                post["image_url"] = v2Picture(origin, id);
            } else if (reads == 2) {
                post["image_generation_status"] = "processing";
            }
        }
        for (boost::json::value& value : post.at("slides").get_array()) {
            boost::json::object& slide = value.get_object();
            const std::string state = v2Status(slide);
            // Finished and failed slides are passed over, so a failed slide does not hold up those
            // after it and waits for its retry.
            if (state != "pending" && state != "processing") {
                continue;
            }
            const std::int64_t slideId = slide.at("id").as_int64();
            // Position 3 is the fourth slide. With 5 slides, reads 1 to 3 finish the first three,
            // read 4 fails this one and read 5 finishes the last. After a retry its id is in
            // retried, so the next read that reaches it finishes it.
            if (slide.at("position").as_int64() == 3 && m_yevoV2->retried.count(slideId) == 0) {
                slide["image_generation_status"] = "failed";
                slide["image_error"] = "The render timed out.";
            } else {
                slide["image_generation_status"] = "done";
                slide["image_url"] = v2Picture(origin, id * 10 + slide.at("position").as_int64());
                slide["image_error"] = nullptr;
            }
            // Stops after the first unfinished slide, so a client that polls sees the carousel
            // fill up one slide at a time.
            break;
        }
    };

    m_methodsByPath["/api/yevo/v2/trends"] = "GET";
    server.on("GET", QStringLiteral("/api/yevo/v2/trends"), [this, account](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        // The suggestions 12 and 1 lie outside the 3 to 7 that carousel generation accepts, so a
        // client that sends them back unchanged gets a 422.
        const std::int64_t counts[] = {5, 7, 12, 1};
        boost::json::array topics;
        for (std::int64_t i = 0; i < 8; ++i) {
            topics.push_back(boost::json::object{{"id", 301 + i},
                                                 {"topic", kTrendTopics[i][0]},
                                                 {"angle", kTrendTopics[i][1]},
                                                 {"hook", kTrendTopics[i][2]},
                                                 {"suggested_slide_count", counts[i % 4]},
                                                 {"region", "UAE"}});
        }
        return finish(v2Data(topics));
    });

    m_methodsByPath["/api/yevo/v2/generate"] = "POST";
    server.on("POST", QStringLiteral("/api/yevo/v2/generate"), [this, account, seed](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        const std::optional<boost::json::object> body = v2Body(request);
        if (!body) {
            return finish(v2Refused(422, "The request body must be a JSON object."));
        }
        // Comes after the checks, so a refused request neither seeds the store nor uses up a post
        // id.
        seed(v2Origin(request));
        DemoYevoV2& store = *m_yevoV2;
        const std::string brief = v2Text(*body, "brief");
        const bool arabic = v2Arabic(brief);
        const std::int64_t id = store.nextPost++;
        const std::string headline = brief.empty() ? (arabic ? "منزل جديد في دبي" : "A new home in Dubai") : brief.substr(0, 80);
        boost::json::object post =
            v2Post(id, "single", brief, headline,
                   arabic ? "وصل حديثاً: " + brief + " تواصل معنا لمعرفة التفاصيل."
                          : "Just in: " + (brief.empty() ? std::string("a home worth seeing") : brief) + ". Get in touch for the details.",
                   arabic);
        // The request's values replace v2Post's defaults even when absent: a missing "platform"
        // becomes an empty string, not "instagram".
        post["platform"] = v2Text(*body, "platform");
        post["objective"] = v2Text(*body, "objective");
        post["auto_publish"] = v2Flag(*body, "auto_publish");
        post["publish_targets"] = v2Targets(*body, "publish_targets");
        if (v2Flag(*body, "generate_image")) {
            post["image_generation_status"] = "pending";
        }
        // Enrols the post for render. Without "generate_image" its picture status stays empty, so
        // reads are counted but change nothing.
        store.reads[id] = 0;
        // Goes to the front to keep the list newest first. The store gets a copy, so the local
        // post can still be sent as the reply.
        store.posts.insert(store.posts.begin(), post);
        return finish(v2Data(post));
    });

    m_methodsByPath["/api/yevo/v2/generate-from-image"] = "POST";
    server.on("POST", QStringLiteral("/api/yevo/v2/generate-from-image"), [this, account, seed](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        const std::optional<boost::json::object> body = v2Body(request);
        if (!body) {
            return finish(v2Refused(422, "The request body must be a JSON object."));
        }
        const std::string encoded = v2Text(*body, "image_base64");
        if (encoded.empty()) {
            return finish(v2Refused(422, "The image_base64 field is required."));
        }
        // With the abort option one character outside the Base64 alphabet fails the decoding,
        // where the default would skip it. A "data:image/png;base64," prefix is therefore refused.
        const QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(encoded), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return finish(v2Refused(422, "The photo must be Base64."));
        }
        if (static_cast<std::size_t>(decoded.decoded.size()) > kMaxPhotoBytes) {
            return finish(v2Refused(422, "The photo may be at most 12 MB."));
        }
        // Decodes the whole picture just to prove that it can be read. The size check runs first,
        // so an oversized upload is not decoded as an image.
        if (QImage::fromData(decoded.decoded).isNull()) {
            return finish(v2Refused(422, "The photo could not be read as an image."));
        }
        const std::string origin = v2Origin(request);
        seed(origin);
        DemoYevoV2& store = *m_yevoV2;
        const std::string notes = v2Text(*body, "notes");
        const bool arabic = v2Arabic(notes);
        // Anything other than exactly "enhance", a missing mode included, is treated as "as_is".
        const std::string mode = v2Text(*body, "mode") == "enhance" ? "enhance" : "as_is";
        const std::int64_t id = store.nextPost++;
        boost::json::object post =
            v2Post(id, "user_image", notes, notes.empty() ? (arabic ? "من الموقع اليوم" : "On site today") : notes.substr(0, 80),
                   arabic ? "لقطة من الموقع: " + notes : "A shot from the field" + (notes.empty() ? std::string(".") : ": " + notes + "."),
                   arabic);
        post["source_image_mode"] = mode;
        post["platform"] = v2Text(*body, "platform");
        post["objective"] = v2Text(*body, "objective");
        post["auto_publish"] = v2Flag(*body, "auto_publish");
        post["publish_targets"] = v2Targets(*body, "publish_targets");
        store.photos[id] = decoded.decoded;
        if (mode == "enhance") {
            post["image_generation_status"] = "pending";
            // Only "enhance" needs a read counter. An "as_is" post is complete from the start and
            // has nothing left to render.
            store.reads[id] = 0;
        } else {
            post["image_generation_status"] = "completed";
            post["image_url"] = origin + "/demo-yevo-v2/photos/" + std::to_string(id);
        }
        store.posts.insert(store.posts.begin(), post);
        return finish(v2Data(post));
    });

    server.onRegex("GET", QStringLiteral("^/demo-yevo-v2/photos/[0-9]+$"), [this](const RecordedRequest& request) {
        // The route's pattern guarantees digits, but a number too large for 64 bits converts to 0.
        // No post has that id, so it ends in the 404 below.
        const std::int64_t id = request.path.section(u'/', -1).toLongLong();
        const auto found = m_yevoV2->photos.find(id);
        if (found == m_yevoV2->photos.end()) {
            return finish(v2Refused(404, "Not found."));
        }
        return finish(ScriptedResponse::text(200, found->second, "image/jpeg"));
    });

    m_methodsByPath["/api/yevo/v2/carousel/generate"] = "POST";
    server.on("POST", QStringLiteral("/api/yevo/v2/carousel/generate"), [this, account, seed](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        const std::optional<boost::json::object> body = v2Body(request);
        if (!body) {
            return finish(v2Refused(422, "The request body must be a JSON object."));
        }
        std::string topic = v2Text(*body, "topic");
        // A numeric "topic_id" wins over the "topic" text: 303 gives index 2, "Golden Visa through
        // property". An id sent as a string is ignored and the text is used.
        if (const boost::json::value* topicId = body->if_contains("topic_id"); topicId != nullptr && topicId->is_int64()) {
            const std::int64_t index = topicId->as_int64() - 301;
            if (index < 0 || index >= 8) {
                return finish(v2Refused(422, "The selected topic is invalid."));
            }
            topic = kTrendTopics[index][0];
        }
        // Trimmed only for this test, so a topic of blanks is refused while an accepted one keeps
        // its spaces.
        if (QString::fromStdString(topic).trimmed().isEmpty()) {
            return finish(v2Refused(422, "The topic field is required."));
        }
        // Used when "slide_count" is missing or not an integer. An integer out of range is
        // refused, not clamped.
        std::int64_t count = 5;
        if (const boost::json::value* slides = body->if_contains("slide_count"); slides != nullptr && slides->is_int64()) {
            count = slides->as_int64();
        }
        if (count < 3 || count > 7) {
            return finish(v2Refused(422, "The slide count must be between 3 and 7."));
        }
        seed(v2Origin(request));
        DemoYevoV2& store = *m_yevoV2;
        const bool arabic = v2Arabic(topic);
        const std::int64_t id = store.nextPost++;
        boost::json::object post =
            v2Post(id, "carousel", topic, topic,
                   arabic ? "كل ما تحتاج معرفته عن " + topic + " في " + std::to_string(count) + " شرائح."
                          : "Everything you need to know about " + topic + " in " + std::to_string(count) + " slides.",
                   arabic);
        post["slides"] = v2Slides(store, count, topic, arabic);
        post["platform"] = v2Text(*body, "platform");
        post["auto_publish"] = v2Flag(*body, "auto_publish");
        post["publish_targets"] = v2Targets(*body, "publish_targets");
        store.reads[id] = 0;
        store.posts.insert(store.posts.begin(), post);
        return finish(v2Data(post));
    });

    m_methodsByPath["/api/yevo/v2/posts"] = "GET";
    server.on("GET", QStringLiteral("/api/yevo/v2/posts"), [this, account, seed](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        seed(v2Origin(request));
        QString format;
        int page = 1;
        int perPage = 20;
        for (const auto& [name, value] : request.queryItems) {
            if (name == QLatin1String("format")) {
                format = value;
            } else if (name == QLatin1String("page")) {
                // Text that is not a number converts to 0, which becomes page 1 here and a page
                // size of 1 below.
                page = std::max(1, value.toInt());
            } else if (name == QLatin1String("per_page")) {
                perPage = std::clamp(value.toInt(), 1, 50);
            }
        }
        boost::json::array chosen;
        int skipped = 0;
        for (const boost::json::object& post : m_yevoV2->posts) {
            // Filters before skipping, so pages count matching posts only. An unknown format gives
            // an empty list, not an error.
            if (!format.isEmpty() && QString::fromStdString(v2Text(post, "post_format")) != format) {
                continue;
            }
            // With page 2 of 20 the first 20 matches are skipped and the next 20 kept. Without a
            // format the 64 seeded posts leave 4 on page 4, and a page past the end is an empty
            // array with status 200.
            if (skipped++ < (page - 1) * perPage) {
                continue;
            }
            if (static_cast<int>(chosen.size()) < perPage) {
                chosen.push_back(post);
            }
        }
        return finish(v2Data(chosen));
    });

    server.onRegex("GET", QStringLiteral("^/api/yevo/v2/posts/[0-9]+$"),
                   [this, account, find, render](const RecordedRequest& request) {
                       if (!account(request)) {
                           return finish(v2Refused(401, "Unauthenticated."));
                       }
                       boost::json::object* post = find(request.path.section(u'/', -1).toLongLong());
                       if (post == nullptr) {
                           return finish(v2Refused(404, "The post was not found."));
                       }
                       // Runs before the reply is built, so the answer shows the state after this
                       // read: the first read of a new carousel already has slide 1 finished. The
                       // list does not call render, so polling it moves nothing forward.
                       render(*post, v2Origin(request));
                       return finish(v2Data(*post));
                   });

    server.onRegex("POST", QStringLiteral("^/api/yevo/v2/posts/[0-9]+/slides/[0-9]+/retry$"),
                   [this, account, find](const RecordedRequest& request) {
                       if (!account(request)) {
                           return finish(v2Refused(401, "Unauthenticated."));
                       }
                       // The path's leading slash makes section 0 empty, so in
                       // "/api/yevo/v2/posts/6001/slides/90109/retry" the post id is section 5 and
                       // the slide id section 7.
                       boost::json::object* post = find(request.path.section(u'/', 5, 5).toLongLong());
                       if (post == nullptr) {
                           return finish(v2Refused(404, "The post was not found."));
                       }
                       const std::int64_t slideId = request.path.section(u'/', 7, 7).toLongLong();
                       for (boost::json::value& value : post->at("slides").get_array()) {
                           boost::json::object& slide = value.get_object();
                           if (slide.at("id").as_int64() != slideId) {
                               continue;
                           }
                           if (v2Status(slide) != "failed") {
                               return finish(v2Refused(422, "Only a failed slide can be rendered again."));
                           }
                           // Remembered for good, so render no longer fails this slide when it
                           // meets it as pending.
                           m_yevoV2->retried.insert(slideId);
                           // A seeded post has no read counter, and without one its retried slide
                           // would stay pending. try_emplace adds one and leaves the count of a
                           // generated post untouched.
                           m_yevoV2->reads.try_emplace(post->at("id").as_int64(), 0);
                           slide["image_generation_status"] = "pending";
                           slide["image_error"] = nullptr;
                           return finish(v2Data(*post));
                       }
                       return finish(v2Refused(404, "The slide was not found."));
                   });

    server.onRegex("POST", QStringLiteral("^/api/yevo/v2/posts/[0-9]+/publish$"), [this, account, find](const RecordedRequest& request) {
        if (!account(request)) {
            return finish(v2Refused(401, "Unauthenticated."));
        }
        boost::json::object* post = find(request.path.section(u'/', 5, 5).toLongLong());
        if (post == nullptr) {
            return finish(v2Refused(404, "The post was not found."));
        }
        const std::optional<boost::json::object> body = v2Body(request);
        // A body that cannot be read counts as an empty target list, so it gets the same 422 as a
        // list without strings.
        const boost::json::array targets = body ? v2Targets(*body, "targets") : boost::json::array{};
        if (targets.empty()) {
            return finish(v2Refused(422, "Choose at least one target."));
        }
        const bool carousel = v2Text(*post, "post_format") == "carousel";
        if (carousel && v2DoneSlides(*post) < 2) {
            return finish(v2Refused(422, "The carousel needs at least two finished slides."));
        }
        // Results are gathered here and stored after the loop, so an invalid target in any place
        // refuses the request and leaves the post as it was. A repeated target just overwrites its
        // own equal result.
        boost::json::object results;
        bool anyOk = false;
        for (const boost::json::value& value : targets) {
            const std::string target(value.get_string());
            if (target != "facebook" && target != "instagram" && target != "linkedin") {
                return finish(v2Refused(422, "The selected target is invalid."));
            }
            // Facebook counts as connected without a sign-in; the other two need their entry from
            // the connect flow.
            const bool connected = target == "facebook" || m_yevoV2Connected.count(target) != 0;
            std::string error;
            if (target == "linkedin" && !connected) {
                // The order sets which message appears. Instagram without a finished picture gets
                // the picture error even when it is not connected either. The last branch can only
                // be Instagram, since Facebook is always connected here and LinkedIn was handled
                // first.
                error = "LinkedIn sign-in expired. Reconnect LinkedIn.";
            } else if (target == "instagram" && !v2HasPicture(*post)) {
                error = "Instagram needs a finished picture.";
            } else if (!connected) {
                error = "Instagram is not connected.";
            }
            if (error.empty()) {
                anyOk = true;
                results[target] = boost::json::object{{"ok", true}, {"post_id", target + "_" + std::to_string(post->at("id").as_int64())}, {"permalink", nullptr}};
            } else {
                results[target] = boost::json::object{{"ok", false}, {"error", error}};
            }
        }
        (*post)["publish_results"] = std::move(results);
        (*post)["publish_targets"] = targets;
        // One success is enough: a post without a picture sent to Facebook and Instagram becomes
        // "published", with the Instagram error kept in its results. Only when all targets fail is
        // it "failed", and the reply is still a 200.
        if (anyOk) {
            (*post)["publish_status"] = "published";
            (*post)["published_at"] = v2Iso(0);
        } else {
            (*post)["publish_status"] = "failed";
        }
        return finish(v2Data(*post));
    });
}
