// The demo back end's developer network: the public configuration ("zelto/qova/experience"; the
// scenarios "qova-legacy", "qova-hidden" and "qova-missing" answer legacy, hidden and 404), the members
// of each placement, a developer's contacts for the map sheets, and the official directory under
// "zelto/qova/network": 180 managers of 12 Dubai developers with their developers' projects (2 to 9
// each, in AED). Unauthenticated, as the network's public endpoints are.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QUrl>

#include <array>
#include <cstdio>

namespace demo_qova {

// The position in this table is the developer's number: developerOf() yields it, and projectsOf()
// derives project ids, areas, counts and prices from it. Reordering the names changes the projects
// of every developer that moves.
constexpr std::array<const char*, 12> kDevelopers = {
    "Emaar Properties", "Nakheel", "DAMAC Properties", "Sobha Realty", "Meraas", "Ellington Properties",
    "Azizi Developments", "Danube Properties", "Binghatti", "Omniyat", "Select Group", "Dubai Properties"};

// Given names and family names: Arabic with hamza and diacritics, Latin with accents, plain Latin.
constexpr std::array<const char*, 15> kGiven = {
    "أحمد", "إيمان", "آمنة", "مُحَمَّد", "ليلى", "Zoë", "José", "Élodie", "Noura", "Omar", "Sara", "Rania", "Khalid", "Chloé", "Ahmad"};
constexpr std::array<const char*, 12> kFamily = {
    "الهاشمي", "المُهيري", "السويدي", "آل مكتوم", "Haddad", "Müller", "Núñez", "Fernández", "Saleh", "Rahman", "Lefèvre", "Khoury"};
constexpr std::array<const char*, 6> kLanguages = {"Arabic", "English", "French", "Russian", "Hindi", "Spanish"};
constexpr std::array<const char*, 10> kAreas = {"Dubai Marina", "Downtown Dubai", "Business Bay", "Dubai Creek Harbour",
                                                "Jumeirah Village Circle", "Palm Jumeirah", "Dubai Hills Estate",
                                                "Al Furjan", "Arjan", "Meydan"};
// Assigned by a project's position, so a developer's fourth project is the first one "sold-out".
// That value is spelt with a hyphen, the others with underscores.
constexpr std::array<const char*, 4> kStatuses = {"off_plan", "under_construction", "ready", "sold-out"};
constexpr std::array<const char*, 8> kProjectWords = {"Vista", "Residences", "Heights", "Gardens", "Bay", "Tower", "Park", "Views"};

// With 12 developers this gives each exactly 15 managers. It is also the largest count with
// distinct full names: the given name repeats every 15 indices and the family name every 36, so
// the pair first repeats after 180.
constexpr int kManagers = 180;

// A fixed-width id: "ZLT-" and 16 upper-case hex digits, 20 characters that fit the buffer with
// the terminator. Index 0 gives ZLT-00000000000A1000 and index 1 gives ZLT-00000000000A2EEF. The
// value grows with the index, so no two managers share one.
std::string zeltoId(int index) {
    char text[32];
    std::snprintf(text, sizeof text, "ZLT-%016X", 0xA1000 + index * 7919);
    return text;
}

// Turns the zero-based index into a one-based id padded to three digits: 0 gives dm-001 and 179
// gives dm-180. The network routes look managers up by this text.
std::string directoryId(int index) {
    char text[16];
    std::snprintf(text, sizeof text, "dm-%03d", index + 1);
    return text;
}

// Deals managers out to developers in turn, so indices 0, 12 and 24 all belong to the first. The
// size is cast to int to keep the arithmetic signed.
int developerOf(int index) {
    return index % static_cast<int>(kDevelopers.size());
}

// Builds a manager purely from the index, so every route describes the same person identically and
// nothing has to be stored. Remainders of the index decide which optional fields appear, which
// spreads the combinations of present and missing data over the list. The index must not be
// negative.
boost::json::object member(int index) {
    const std::string given = kGiven[static_cast<std::size_t>(index) % kGiven.size()];
    // Dividing by 3 makes the family name change more slowly than the given name. Indices 0 to 2
    // share the first family name, and index 3 moves to the second.
    const std::string family = kFamily[static_cast<std::size_t>(index / 3) % kFamily.size()];
    boost::json::object json{{"directoryId", directoryId(index)},
                             {"zeltoId", zeltoId(index)},
                             {"qovaId", index % 5 == 4 ? "" : "QOVA-" + std::to_string(1001 + index)},
                             {"name", given + " " + family},
                             {"developer", kDevelopers[static_cast<std::size_t>(developerOf(index))]},
                             {"title", index % 4 == 0 ? "Senior Sales Manager" : "Sales Manager"},
                             {"status", "qova"}};
    // Every third manager has no bio key at all, unlike the empty qovaId above.
    if (index % 3 != 2) {
        json["bio"] = "Advises agents on " + std::string(kAreas[static_cast<std::size_t>(index) % kAreas.size()]) +
                      " launches, payment plans and handover timelines.";
    }
    // Every seventh manager publishes no phone, e-mail or WhatsApp number, only links.
    if (index % 7 != 6) {
        // Nine digits starting with 50, which the fixed positions below rely on. Index 1 gives
        // 500001373, so the phone is "+971 50 000 1373" and the WhatsApp number "0500001373": the
        // same number in international and in local form.
        const std::string number = std::to_string(500000000 + index * 1373 % 9999999);
        json["phone"] = "+971 " + number.substr(0, 2) + " " + number.substr(2, 3) + " " + number.substr(5);
        json["whatsapp"] = "05" + number.substr(1);
        json["email"] = directoryId(index) + "@developers.example.ae";
    }
    // The first language is Arabic for even indices and English for odd ones. Every third manager
    // gets a second one from the remaining four, so a language is never listed twice. Index 3 has
    // English and Russian.
    boost::json::array languages{kLanguages[static_cast<std::size_t>(index) % 2]};
    if (index % 3 == 0) {
        languages.emplace_back(kLanguages[2 + static_cast<std::size_t>(index / 3) % 4]);
    }
    json["languages"] = std::move(languages);
    // The same condition adds the "Video" link further down; the two must change together for the
    // field and the links to agree.
    if (index % 4 == 1) {
        json["videoUrl"] = "https://video.zelto.ae/intro/" + directoryId(index);
    }
    json["profileUrl"] = "https://zelto.ae/qova/m/" + directoryId(index);
    boost::json::array links{boost::json::object{{"label", "ZELTO profile"}, {"url", "https://zelto.ae/qova/m/" + directoryId(index)}},
                             boost::json::object{{"label", "Projects"}, {"url", "https://zelto.ae/qova/p/" + directoryId(index)}}};
    // Even indices get this link and the video link needs an odd one, so no manager has both, and
    // a list holds two or three links.
    if (index % 2 == 0) {
        links.emplace_back(boost::json::object{{"label", "Linkedin"}, {"url", "https://www.linkedin.com/in/" + directoryId(index)}});
    }
    if (index % 4 == 1) {
        links.emplace_back(boost::json::object{{"label", "Video"}, {"url", "https://video.zelto.ae/intro/" + directoryId(index)}});
    }
    json["links"] = std::move(links);
    return json;
}

// Takes a manager's index, but derives the projects from the developer, so colleagues share the
// same projects and ids. Only the zeltoId in each entry is the manager's own.
boost::json::array projectsOf(int index) {
    const int developer = developerOf(index);
    // Developer 0 has 2 + 3 = 5 projects, developer 1 has 2 + 8 % 8 = 2, and developer 4 has 2 +
    // 23 % 8 = 9.
    const int count = 2 + (developer * 5 + 3) % 8;  // 2 to 9, the same for every manager of a developer
    boost::json::array projects;
    for (int n = 0; n < count; ++n) {
        // A developer has at most nine projects and there are ten areas, so its projects never
        // share an area and their names stay distinct.
        const std::string area = kAreas[static_cast<std::size_t>(developer + n) % kAreas.size()];
        boost::json::object project{
            {"id", "qp-" + std::to_string(developer + 1) + "-" + std::to_string(n + 1)},
            {"name", std::string(area) + " " + kProjectWords[static_cast<std::size_t>(n + developer) % kProjectWords.size()]},
            {"area", area},
            {"status", kStatuses[static_cast<std::size_t>(n) % kStatuses.size()]},
            {"zeltoId", zeltoId(index)},
            {"url", "https://maps.zelto.ae/projects/qp-" + std::to_string(developer + 1) + "-" + std::to_string(n + 1)}};
        // The price is text for every third project and a whole number otherwise, so a reader of
        // this field must handle both types.
        if (n % 3 == 2) {
            project["price"] = "On request";
        } else {
            // Steps of 125,000 from 850,000 up to 5,725,000. For developer 0, n = 1 gives 850,000
            // + 13 * 125,000 = 2,475,000.
            project["price"] = static_cast<std::int64_t>(850000 + (developer * 7 + n * 13) % 40 * 125000);
        }
        projects.emplace_back(std::move(project));
    }
    return projects;
}

// The common envelope for successful directory replies. The experience route does not use it, as
// its reply has no "source" beside "data".
ScriptedResponse answer(const boost::json::value& data) {
    return ScriptedResponse::json(200, backend_json::write(boost::json::object{{"source", "zeltoai"}, {"data", data}}));
}

ScriptedResponse notFound() {
    return ScriptedResponse::json(404, R"({"message":"Not found."})");
}

// The query value with "+" read as a space.
QString formValue(const RecordedRequest& request, const char* name) {
    QString value = request.queryItem(QString::fromLatin1(name));
    // Plus signs are replaced before percent-decoding. In the other order, a %2B still encoded at
    // this point would become a plus and then wrongly a space.
    value.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(value.toUtf8()).trimmed();
}

}  // namespace demo_qova

// Registers the routes. The handlers capture this, so the DemoBackend must outlive their use, and
// m_scenario is read at each request, not at registration. Only the experience route looks at it
// here; the others give the same data in every scenario.
void DemoBackend::installQova(StubServer& server) {
    server.on("GET", QStringLiteral("/api/zelto/qova/experience"), [this](const RecordedRequest&) {
        if (m_scenario == Scenario::qovaMissing) {
            return finish(demo_qova::notFound());
        }
        // One value serves both the directory and the maps source, so a scenario switches them
        // together. Scenarios other than legacy and hidden report "zeltoai".
        const char* source = m_scenario == Scenario::qovaLegacy ? "legacy" : m_scenario == Scenario::qovaHidden ? "hidden" : "zeltoai";
        return finish(ScriptedResponse::json(
            200, backend_json::write(boost::json::object{
                     {"data", boost::json::object{{"directory_source", source},
                                                  {"maps_source", source},
                                                  {"applications_main", m_scenario != Scenario::qovaLegacy},
                                                  {"version", 3}}}})));
    });
    server.on("GET", QStringLiteral("/api/zelto/qova/members"), [this](const RecordedRequest& request) {
        const QString placement = demo_qova::formValue(request, "placement");
        // The match is exact and case-sensitive, and an empty value is refused with 422 too. Both
        // accepted placements receive the same full list.
        if (placement != QLatin1String("directory") && placement != QLatin1String("maps")) {
            return finish(ScriptedResponse::json(422, R"({"message":"Invalid placement."})"));
        }
        boost::json::array members;
        for (int index = 0; index < demo_qova::kManagers; ++index) {
            boost::json::object json = demo_qova::member(index);
            // This list adds a prefixed id such as "zeltoai:dm-001"; the network list returns the
            // members without it.
            json["id"] = "zeltoai:" + demo_qova::directoryId(index);
            members.emplace_back(std::move(json));
        }
        return finish(demo_qova::answer(members));
    });
    server.on("GET", QStringLiteral("/api/zelto/qova/contacts"), [this](const RecordedRequest& request) {
        const std::string developer = demo_qova::formValue(request, "developer").toStdString();
        boost::json::array contacts;
        for (int index = 0; index < demo_qova::kManagers; ++index) {
            // Matches the developer's full name, including case, and keeps the first three
            // managers in index order. "Emaar Properties" yields dm-001, dm-013 and dm-025.
            if (demo_qova::kDevelopers[static_cast<std::size_t>(demo_qova::developerOf(index))] == developer && contacts.size() < 3) {
                boost::json::object json = demo_qova::member(index);
                json["source"] = "zeltoai";
                json["kind"] = "qova";
                contacts.emplace_back(std::move(json));
            }
        }
        // Evaluated before contacts is moved into the reply. An unknown developer still gets
        // status 200, with authoritative false, kind "none" and an empty list.
        const bool managed = !contacts.empty();
        return finish(demo_qova::answer(boost::json::object{
            {"authoritative", managed}, {"kind", managed ? "qova" : "none"}, {"contacts", std::move(contacts)}}));
    });
    server.on("GET", QStringLiteral("/api/zelto/qova/network"), [this](const RecordedRequest&) {
        boost::json::array members;
        for (int index = 0; index < demo_qova::kManagers; ++index) {
            members.emplace_back(demo_qova::member(index));
        }
        return finish(demo_qova::answer(members));
    });
    // One pattern serves both a member and that member's projects. The id must be a single
    // non-empty path segment.
    server.onRegex("GET", QStringLiteral("^/api/zelto/qova/network/members/[^/]+(/projects)?$"), [this](const RecordedRequest& request) {
        const QStringList parts = request.path.split(u'/');
        // The leading slash makes the first part empty, so
        // "/api/zelto/qova/network/members/dm-001/projects" has the id at position 6 and
        // "projects" at 7. Without the suffix there are only seven parts.
        const QString id = parts.value(6);
        const bool projects = parts.size() > 7;
        for (int index = 0; index < demo_qova::kManagers; ++index) {
            // Compares with the generated directory id, so the padding matters: "dm-1" finds
            // nobody and ends in the 404 below.
            if (QString::fromStdString(demo_qova::directoryId(index)) == id) {
                if (!projects) {
                    return finish(demo_qova::answer(demo_qova::member(index)));
                }
                return finish(demo_qova::answer(boost::json::object{
                    {"memberId", demo_qova::directoryId(index)}, {"zeltoId", demo_qova::zeltoId(index)}, {"projects", demo_qova::projectsOf(index)}}));
            }
        }
        return finish(demo_qova::notFound());
    });
}
