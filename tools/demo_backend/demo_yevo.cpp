// The stand-in's first-generation social publishing ("/api/yevo/…"), kept in memory for the run: the
// overview (Al Waha Properties' brief half done, Facebook active and Instagram not, 36 posts in every
// image and publish state with English and Arabic captions), the brief's save, the logo (Base64 of at
// most 5 MB, served from this origin under "/demo-yevo/logos/"), the connect start through the loopback
// sign-in page ("Allow" makes the platform active, "Cancel" leaves the error "access_denied"), the
// generation (a caption from the brief; the picture "pending" until the third overview read after it,
// then "completed"; a brief holding "no image" fails the picture; auto-publish to a platform that is not
// connected answers a "publish_error"), the picture's retry and the publication (Instagram refused
// without a finished picture). The AI image edit and the pictures themselves are demo_media.cpp's.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>

#include <boost/json.hpp>

// The run's whole state behind the routes. Platforms and posts are held as the very JSON objects
// the overview sends, so a key a handler sets on one of them reaches the client with no further
// mapping. The keys of pending are ids found in posts.
struct DemoYevo {
    boost::json::object profile;
    boost::json::object credits;
    boost::json::array platforms;
    boost::json::array posts;
    // Starts well above the seeded ids, which run from 601 to 636, so a generated post can't share
    // an id with a seeded one.
    std::int64_t nextPost = 9001;
    // Post id → overview reads left before its picture is finished.
    std::map<std::int64_t, int> pending;
    // File name, such as "1.png", → the uploaded bytes after Base64 decoding.
    std::map<std::string, QByteArray> logos;
};

namespace demo_yevo {

// 5,242,880 bytes, measured on the decoded picture. The Base64 text of a logo at the limit is
// about a third longer, near 7 million characters.
constexpr std::size_t kMaxLogoBytes = 5U * 1024U * 1024U;

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Failures carry the boolean false under "status", where successes carry true, so a client can
// tell them apart from the body as well as from the HTTP code.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Counts back from now in UTC, so the text ends in "Z" and has whole seconds. A positive argument
// lies in the past and 0 is the present moment.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

// A missing key, a null and a value of another type all come back as the empty string, so callers
// need only one test for "not given".
std::string text(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Only a JSON true counts. The string "true", the number 1 and a missing key all read as false.
bool flag(const boost::json::object& body, std::string_view key) {
    const boost::json::value* value = body.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

std::string pictureOf(const std::string& origin, std::int64_t id) {
    return origin + "/demo-media/yevo/posts/" + std::to_string(id) + ".png";
}

// The keys listed here are also the list of fields a save may change, because the profile route
// drops any key the profile doesn't hold yet. An unanswered field must therefore stay in the
// object as null, "" or an empty array, or it could not be filled in later.
boost::json::object seededProfile(const std::string& origin) {
    // The brief half done: identity, areas and colours answered, the content steps not yet.
    return {{"id", 41},
            {"account_type", "company"},
            {"company_name", "Al Waha Properties"},
            {"brand_name", "Layla Haddad"},
            {"logo_url", origin + "/demo-media/yevo/logo.png"},
            {"bio", "Off-plan and ready homes across Dubai."},
            {"service_areas", boost::json::array{"Dubai Marina", "Downtown Dubai"}},
            {"target_audience", "Families and investors moving to Dubai"},
            {"tone_of_voice", "Warm and expert"},
            {"unique_selling_points", ""},
            {"languages", boost::json::array{"English", "Arabic"}},
            {"content_pillars", boost::json::array{}},
            {"posting_goals", boost::json::array{}},
            {"contact_cta", ""},
            {"whatsapp_number", "+971501234567"},
            {"website_url", "https://alwaha.example"},
            {"topics_to_avoid", boost::json::array{}},
            {"brand_colors", boost::json::array{"#FF5A1F", "#02023F", "#35C9B7", "#FFB547", "#F4A261"}},
            {"signature_style", "Golden-hour skyline photography"},
            {"default_platform", "instagram"},
            {"default_posting_time", nullptr},
            {"timezone", "Asia/Dubai"},
            {"onboarding_completed", false}};
}

// 36 posts: six image states (finished, pending, failed, fell back, processing, none) by six publish
// states, on both platforms and in the three formats, captions in English and Arabic, newest first.
boost::json::array seededPosts(const std::string& origin) {
    // Indexed by i % 6, while the publish states are indexed by i / 6, so each pair occurs once.
    // For i = 8 that gives "failed" with "scheduled". The second "completed", at index 3, is the
    // one marked as a fallback below.
    const char* imageStates[] = {"completed", "pending", "failed", "completed", "processing", ""};
    // Two spellings of the published state are seeded, "published" and "Published", so a reader of
    // the list has to compare without regard to case.
    const char* publishStates[] = {"draft", "scheduled", "published", "failed", "queued", "Published"};
    const char* types[] = {"post", "story", "reel"};
    const char* english[] = {"Sea views from every room in Dubai Marina — book your private viewing this week.",
                             "Handover-ready townhouses in Dubai Hills with a 3-year payment plan.",
                             "The market this month: prices in Downtown Dubai rose 2.1 %."};
    const char* arabic[] = {"إطلالات بحرية من كل غرفة في دبي مارينا — احجز معاينتك الخاصة هذا الأسبوع.",
                            "تاون هاوس جاهزة للتسليم في دبي هيلز مع خطة دفع لثلاث سنوات.",
                            "السوق هذا الشهر: ارتفعت الأسعار في وسط دبي بنسبة 2.1٪."};
    boost::json::array posts;
    for (int i = 0; i < 36; ++i) {
        // Ids follow the loop, so a post's states can be worked back from its id: 609 is i = 8.
        const std::int64_t id = 601 + i;
        const char* image = imageStates[i % 6];
        const char* publish = publishStates[(i / 6) % 6];
        // Odd posts are Arabic and, by the same parity below, on Facebook; even ones are English
        // and on Instagram. Since six is even, the image state follows the platform too: the
        // seeded fallback pictures are all on Facebook and the failed ones all on Instagram.
        const bool arabicCaption = i % 2 == 1;
        boost::json::object meta;
        std::string imageUrl = pictureOf(origin, id);
        // Only slots 0 and 3 keep the picture's address. Slot 2 trades it for an error text, slot
        // 3 keeps it with the fallback mark, and slots 1, 4 and 5 just lose it. An empty address
        // becomes null in the post.
        if (i % 6 == 2) {
            meta["image_error"] = "The image service timed out.";
            imageUrl.clear();
        } else if (i % 6 == 3) {
            meta["image_fallback"] = true;
        } else if (i % 6 != 0) {
            imageUrl.clear();
        }
        // Both spellings of the published state get a time. For the other states the text stays
        // empty and is sent as null.
        const std::string published = std::string(publish) == "published" || std::string(publish) == "Published" ? isoAgo(3600 * (i + 1)) : std::string();
        // A local wall-clock time without a zone, two days ahead of the seeding, unlike the other
        // times here, which are UTC.
        const std::string scheduled =
            std::string(publish) == "scheduled" ? QDateTime::currentDateTime().addDays(2).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString() : std::string();
        // Each step of i makes the post half an hour older, from one hour at i = 0 to 18.5 hours
        // at i = 35, which keeps the array newest first. Every fifth post, starting with i = 4,
        // has an empty headline.
        posts.push_back(boost::json::object{
            {"id", id},
            {"platform", i % 2 == 0 ? "instagram" : "facebook"},
            {"content_type", types[i % 3]},
            {"objective", i % 4 == 0 ? "listing_promotion" : "lead_generation"},
            {"headline", i % 5 == 4 ? std::string() : (arabicCaption ? std::string("إطلاق جديد في دبي هيلز") : "Marina views from AED 1.9M")},
            {"caption", arabicCaption ? arabic[i % 3] : english[i % 3]},
            {"hashtags", boost::json::array{"Dubai", "#RealEstate"}},
            {"call_to_action", arabicCaption ? "احجز معاينة" : "Book a viewing"},
            {"image_url", imageUrl.empty() ? boost::json::value(nullptr) : boost::json::value(imageUrl)},
            {"image_generation_status", image},
            {"generation_meta", meta},
            {"publish_status", publish},
            {"schedule_at", scheduled.empty() ? boost::json::value(nullptr) : boost::json::value(scheduled)},
            {"published_at", published.empty() ? boost::json::value(nullptr) : boost::json::value(published)},
            {"created_at", isoAgo(1800 * (i + 2))},
            {"auto_publish", false}});
    }
    return posts;
}

// Returns a pointer into the posts array, or null for an unknown id. It holds only until the array
// next changes: generating a post inserts at the front, which shifts or reallocates the elements,
// so don't keep it across an insert.
boost::json::object* postById(DemoYevo& yevo, std::int64_t id) {
    for (boost::json::value& post : yevo.posts) {
        if (post.at("id").to_number<std::int64_t>() == id) {
            return &post.as_object();
        }
    }
    return nullptr;
}

// The array holds just the two entries made in installYevo, and the match is exact and
// case-sensitive. The result points into the array, so a caller can edit the connection in place.
boost::json::object* platformOf(DemoYevo& yevo, std::string_view platform) {
    for (boost::json::value& connection : yevo.platforms) {
        if (connection.at("platform").as_string() == platform) {
            return &connection.as_object();
        }
    }
    return nullptr;
}

// Only the status "active" counts; an unknown platform is simply not connected.
bool connected(DemoYevo& yevo, std::string_view platform) {
    const boost::json::object* connection = platformOf(yevo, platform);
    return connection != nullptr && connection->at("status").as_string() == "active";
}

// A caption written from the brief: its first sentence as the headline, the whole brief in the caption.
void writeCopy(boost::json::object& post, const std::string& brief) {
    const QString text = QString::fromStdString(brief).trimmed();
    // The headline is what stands before the first full stop, cut to 70 UTF-16 units: "Villa in
    // Jumeirah. Pool included." gives "Villa in Jumeirah". A brief that starts with a full stop
    // leaves nothing here and takes the stock headline, though its caption still uses the brief.
    const QString first = text.section(u'.', 0, 0).trimmed().left(70);
    post["headline"] = first.isEmpty() ? "New on the market with Al Waha Properties" : first.toStdString();
    post["caption"] = (text.isEmpty() ? QStringLiteral("Discover your next home in Dubai with Al Waha Properties.")
                                      : text + QStringLiteral(" Message us on WhatsApp to book a private viewing."))
                          .toStdString();
    // Tags come both with and without the leading "#", as in the seeded posts, so a client can't
    // rely on either form.
    post["hashtags"] = boost::json::array{"DubaiRealEstate", "#AlWaha", "NewListing"};
    post["call_to_action"] = "Book a viewing";
}

}  // namespace demo_yevo

// Sets up the state and registers the routes. The handlers capture this and reach the state
// through m_yevo at each call, so the backend must outlive the server's use of them. Platforms and
// credits are filled at once; profile and posts wait for a request, because their addresses need
// its origin.
void DemoBackend::installYevo(StubServer& server) {
    m_yevo = std::make_shared<DemoYevo>();
    // The available balance is the monthly and manual ones added up, 10.0 + 2.5 = 12.5. The
    // handlers below only report these numbers; generating and publishing don't lower them.
    m_yevo->credits = {{"enabled", true},          {"is_unlimited", false},
                       {"monthly_limit", 50.0},    {"available_balance", 12.5},
                       {"monthly_balance", 10.0},  {"manual_balance", 2.5},
                       {"resets_at", nullptr},     {"costs", {{"text_generation", 0.5}, {"image_generation", 1.0}, {"publish", 0.2}}}};
    // Instagram starts without a page name or sync details. The sign-in callback adds those keys,
    // so a client must accept an entry that lacks them.
    m_yevo->platforms = {{{"id", 1}, {"platform", "facebook"}, {"page_name", "Al Waha Properties"}, {"status", "active"},
                          {"last_synced_at", demo_yevo::isoAgo(90 * 60)}, {"sync_message", "Page linked for publishing."}},
                         {{"id", 2}, {"platform", "instagram"}, {"status", "inactive"}}};
    for (const char* path : {"/api/yevo/overview"}) {
        m_methodsByPath[path] = "GET";
    }
    // Only fixed paths are entered, each with the method its handler is registered for. The logo
    // files and the post actions are matched by pattern and have no entry.
    for (const char* path : {"/api/yevo/profile", "/api/yevo/profile/logo", "/api/yevo/platforms/connect-start", "/api/yevo/generate"}) {
        m_methodsByPath[path] = "POST";
    }
    // Built from the Host header, so the addresses handed out lead back to the host and port the
    // client itself used.
    const auto originOf = [](const RecordedRequest& request) { return "http://" + request.header("host").toStdString(); };
    // The seed's addresses are written with the origin of the first signed-in read.
    const auto seedOnce = [this](const std::string& origin) {
        // An empty profile is the mark of "not seeded yet". The signed-in handlers all call this
        // before touching profile or posts: were a post generated first, the later seeding would
        // replace the whole array and lose it. Later calls do nothing, as no handler removes
        // profile keys.
        if (m_yevo->profile.empty()) {
            m_yevo->profile = demo_yevo::seededProfile(origin);
            m_yevo->posts = demo_yevo::seededPosts(origin);
        }
    };

    // This read also moves time on: it counts down the unfinished pictures. The sign-in check
    // comes first, so a refused read doesn't advance them.
    server.on("GET", QStringLiteral("/api/yevo/overview"), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        for (auto it = m_yevo->pending.begin(); it != m_yevo->pending.end();) {
            // A count of 3 goes to 2, then 1, and at 0 the picture is finished. The posts are put
            // in the answer after this loop, so the read that reaches 0 already shows the result.
            if (--it->second > 0) {
                ++it;
                continue;
            }
            if (boost::json::object* post = demo_yevo::postById(*m_yevo, it->first)) {
                (*post)["image_generation_status"] = "completed";
                (*post)["image_url"] = demo_yevo::pictureOf(originOf(request), it->first);
            }
            // erase returns the next entry, so only the branch that keeps an entry steps the
            // iterator itself.
            it = m_yevo->pending.erase(it);
        }
        return finish(demo_yevo::reply(200, boost::json::object{{"status", true},
                                                     {"data",
                                                      {{"profile", m_yevo->profile},
                                                       {"credits", m_yevo->credits},
                                                       {"platforms", m_yevo->platforms},
                                                       {"posts", m_yevo->posts}}}}));
    });

    server.on("POST", QStringLiteral("/api/yevo/profile"), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        boost::json::value parsed;
        try {
            parsed = boost::json::parse(request.body.toStdString());
        } catch (const std::exception&) {
        }
        // A failed parse leaves the value null, so broken JSON and valid JSON that isn't an object
        // end in the same refusal.
        if (!parsed.is_object()) {
            return finish(demo_yevo::refused(422, "The request body must be a JSON object."));
        }
        for (const auto& entry : parsed.get_object()) {
            // Saves may be partial: keys left out keep their value, and "id" or an unknown key is
            // skipped without an error. {"bio": "New", "foo": 1} changes the bio alone and still
            // answers 200.
            if (entry.key() != "id" && m_yevo->profile.contains(entry.key())) {
                m_yevo->profile[entry.key()] = entry.value();
            }
        }
        return finish(demo_yevo::reply(200, boost::json::object{{"status", true}, {"message", "Brand profile saved."}, {"data", m_yevo->profile}}));
    });

    server.on("POST", QStringLiteral("/api/yevo/profile/logo"), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        boost::json::value parsed;
        try {
            parsed = boost::json::parse(request.body.toStdString());
        } catch (const std::exception&) {
        }
        // Broken JSON, a missing field, a non-string and an empty string all become the empty text
        // and share one refusal.
        const std::string encoded = parsed.is_object() ? demo_yevo::text(parsed.get_object(), "image") : std::string();
        if (encoded.empty()) {
            return finish(demo_yevo::refused(422, "The image field is required."));
        }
        // Without the abort flag Qt skips characters outside the alphabet and decodes the rest.
        // With it, a "data:image/png;base64," prefix is refused, since ":" isn't Base64.
        const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(encoded), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            return finish(demo_yevo::refused(422, "The image must be Base64."));
        }
        // Tested before the picture is decoded, so an oversized upload costs no image work.
        // Exactly 5,242,880 bytes still passes.
        if (static_cast<std::size_t>(decoded.decoded.size()) > demo_yevo::kMaxLogoBytes) {
            return finish(demo_yevo::refused(422, "The logo must be at most 5 MB."));
        }
        // The decoded picture serves only as a test; what is stored is the uploaded bytes,
        // unchanged.
        if (QImage::fromData(decoded.decoded).isNull()) {
            return finish(demo_yevo::refused(422, "The logo could not be read as an image."));
        }
        // Logos are never removed, so the count plus one is always a free name: "1.png", then
        // "2.png". A new upload thus gets a new address, and a client that caches by address won't
        // show the former logo.
        const std::string name = std::to_string(m_yevo->logos.size() + 1) + ".png";
        m_yevo->logos[name] = decoded.decoded;
        m_yevo->profile["logo_url"] = originOf(request) + "/demo-yevo/logos/" + name;
        return finish(demo_yevo::reply(200, boost::json::object{{"status", true}, {"message", "Logo updated."}, {"data", m_yevo->profile}}));
    });

    // The pattern accepts only digits before ".png", the form of the names given out above. The
    // part after the last slash is the key of the map.
    server.onRegex("GET", QStringLiteral("^/demo-yevo/logos/[0-9]+\\.png$"), [this](const RecordedRequest& request) {
        const auto found = m_yevo->logos.find(request.path.section(u'/', -1).toStdString());
        if (found == m_yevo->logos.end()) {
            return finish(demo_yevo::refused(404, "Not found."));
        }
        return finish(ScriptedResponse::text(200, found->second, "image/png"));
    });

    server.on("POST", QStringLiteral("/api/yevo/platforms/connect-start"), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        boost::json::value parsed;
        try {
            parsed = boost::json::parse(request.body.toStdString());
        } catch (const std::exception&) {
        }
        const std::string platform = parsed.is_object() ? demo_yevo::text(parsed.get_object(), "platform") : std::string();
        if (platform != "facebook" && platform != "instagram") {
            return finish(demo_yevo::refused(422, "The platform must be facebook or instagram."));
        }
        // The sign-in callback can outlive this state, for instance when installYevo runs again
        // and replaces it. The weak pointer lets such a late answer find nothing and return, where
        // a shared one would keep the old state alive.
        std::weak_ptr<DemoYevo> weak = m_yevo;
        // The platform is captured by name and looked up when the callback runs, so no pointer
        // into the array is kept meanwhile. The reply below doesn't report the outcome; the client
        // sees it in a later overview.
        const std::string state = m_oauth.begin(platform, [weak, platform](bool allowed) {
            const auto yevo = weak.lock();
            boost::json::object* connection = yevo ? demo_yevo::platformOf(*yevo, platform) : nullptr;
            if (connection == nullptr) {
                return;
            }
            // Allowing also clears the error of an earlier refusal. Refusing sets only the error
            // and leaves the status, so a platform that was active stays active.
            if (allowed) {
                (*connection)["status"] = "active";
                (*connection)["page_name"] = "Al Waha Properties";
                (*connection)["last_synced_at"] = demo_yevo::isoAgo(0);
                (*connection)["last_error"] = nullptr;
                (*connection)["sync_message"] = "Connected through Meta.";
            } else {
                (*connection)["last_error"] = "access_denied";
            }
        });
        return finish(demo_yevo::reply(200, boost::json::object{{"status", true},
                                                     {"message", "Continue in the browser."},
                                                     {"data",
                                                      {{"platform", platform},
                                                       {"auth_url", originOf(request) + DemoOAuth::authorizePath(platform, state)},
                                                       {"state", state}}}}));
    });

    server.on("POST", QStringLiteral("/api/yevo/generate"), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        boost::json::value parsed;
        try {
            parsed = boost::json::parse(request.body.toStdString());
        } catch (const std::exception&) {
        }
        if (!parsed.is_object()) {
            return finish(demo_yevo::refused(422, "The request body must be a JSON object."));
        }
        const boost::json::object& body = parsed.get_object();
        const std::string platform = demo_yevo::text(body, "platform");
        if (platform != "facebook" && platform != "instagram") {
            return finish(demo_yevo::refused(422, "The platform must be facebook or instagram."));
        }
        // A missing brief isn't refused: it is read as empty, and writeCopy falls back to its
        // stock headline and caption.
        const std::string brief = demo_yevo::text(body, "brief");
        // Taken after the checks, so a refused request uses up no id.
        const std::int64_t id = m_yevo->nextPost++;
        boost::json::object post{{"id", id},
                                 {"platform", platform},
                                 {"content_type", demo_yevo::text(body, "content_type").empty() ? "post" : demo_yevo::text(body, "content_type")},
                                 {"objective", demo_yevo::text(body, "objective")},
                                 {"image_url", nullptr},
                                 {"image_generation_status", ""},
                                 {"generation_meta", boost::json::object{}},
                                 {"publish_status", "draft"},
                                 {"schedule_at", body.contains("schedule_at") ? body.at("schedule_at") : boost::json::value(nullptr)},
                                 {"published_at", nullptr},
                                 {"created_at", demo_yevo::isoAgo(0)},
                                 {"auto_publish", demo_yevo::flag(body, "auto_publish")}};
        demo_yevo::writeCopy(post, brief);
        // Picture and publishing problems are added to this answer as extra keys. The status stays
        // true and the code 200, because the draft itself is created and kept.
        boost::json::object answer{{"status", true}, {"message", "Draft created."}};
        if (demo_yevo::flag(body, "generate_image")) {
            // Looked at only when a picture was asked for, and in any letter case: "Villa, NO
            // IMAGE please" fails too. No countdown is started, so the post stays failed until a
            // retry.
            if (QString::fromStdString(brief).contains(QStringLiteral("no image"), Qt::CaseInsensitive)) {
                post["image_generation_status"] = "failed";
                post["generation_meta"] = {{"image_error", "The image service could not draw this brief."}};
                answer["image_error"] = "The image service could not draw this brief.";
            } else {
                post["image_generation_status"] = "pending";
                m_yevo->pending[id] = 3;
            }
        }
        if (body.contains("schedule_at")) {
            post["publish_status"] = "scheduled";
        }
        // Must follow the scheduling step, whose status it may replace. With a connected platform
        // the post is "scheduled" if a time was sent, else "queued". Otherwise the status stands:
        // before Instagram is connected, an unscheduled post remains "draft" and the answer
        // carries the error.
        if (demo_yevo::flag(body, "auto_publish")) {
            if (demo_yevo::connected(*m_yevo, platform)) {
                post["publish_status"] = body.contains("schedule_at") ? "scheduled" : "queued";
            } else {
                answer["publish_error"] = "Connect " + platform + " before auto-publishing.";
            }
        }
        // The answer takes its copy before the post is moved into the list; the other way round it
        // would copy a moved-from object.
        answer["data"] = post;
        // Inserting at the front keeps the list newest first, as it was seeded.
        m_yevo->posts.insert(m_yevo->posts.begin(), std::move(post));
        return finish(demo_yevo::reply(200, answer));
    });

    // One pattern serves twice: the server picks the route by it, and the handler matches again to
    // get the id and the action. Being static, it needs no capture in the lambda.
    static const QRegularExpression postRoute(QStringLiteral("^/api/yevo/posts/([0-9]+)/(image/retry|publish)$"));
    server.onRegex("POST", postRoute.pattern(), [this, originOf, seedOnce](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(demo_yevo::refused(401, "Unauthenticated."));
        }
        seedOnce(originOf(request));
        const QRegularExpressionMatch match = postRoute.match(request.path);
        // Digits too long for 64 bits convert to 0, which no post has, so they end in the 404
        // below.
        const std::int64_t id = match.captured(1).toLongLong();
        boost::json::object* post = demo_yevo::postById(*m_yevo, id);
        if (post == nullptr) {
            return finish(demo_yevo::refused(404, "Post not found."));
        }
        // A retry is taken in any image state, even a finished one, whose picture is then dropped.
        // Emptying the meta removes the old error and the fallback mark, so the coming picture
        // counts as a real one.
        if (match.captured(2) == QLatin1String("image/retry")) {
            (*post)["image_generation_status"] = "pending";
            (*post)["image_url"] = nullptr;
            (*post)["generation_meta"] = boost::json::object{};
            // Assigning restarts a countdown already under way. It is also what first starts one
            // for a seeded "pending" post, as seeding adds no entry.
            m_yevo->pending[id] = 3;
            return finish(demo_yevo::reply(200, boost::json::object{{"status", true}, {"message", "Image retry started."}, {"data", *post}}));
        }
        // A fallback picture has the state "completed" and an address, yet doesn't count as
        // finished; only the mark in the meta tells it apart.
        const bool finished = post->at("image_generation_status").as_string() == "completed" && !post->at("image_url").is_null() &&
                              !(post->at("generation_meta").is_object() && post->at("generation_meta").as_object().contains("image_fallback"));
        // Facebook posts go out whatever their picture. As seeded, 601 (Instagram, completed)
        // passes, 603 (Instagram, failed) is refused, and 604 (Facebook, fallback) passes.
        if (post->at("platform").as_string() == "instagram" && !finished) {
            return finish(demo_yevo::refused(422, "Instagram needs a finished picture before publishing."));
        }
        (*post)["publish_status"] = "published";
        (*post)["published_at"] = demo_yevo::isoAgo(0);
        return finish(demo_yevo::reply(200, boost::json::object{{"status", true}, {"message", "Post published."}, {"data", *post}}));
    });
}
