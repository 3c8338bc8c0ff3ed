// The public network client: the 30 s choices cache and its one shared load, the strict answers, the
// members' identities, the map sheet's contacts, and the directory client's strict reads.
#include "models/qova/qova_directory.h"
#include "networks/network_task_driver.h"
#include "networks/qova/public_qova_network.h"
#include "networks/qova/qova_directory_api.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <map>

namespace public_qova_network_tests {

using namespace std::chrono_literals;
using network_tests::drive;

// Answers by path; a gate holds every read until it is opened.
struct FakeNetwork {
    std::map<QString, HttpResponse> answers;
    QStringList paths;
    // While this is set, readFrom waits on it; null lets reads finish at once.
    std::shared_ptr<SharedOutcome<void>> gate;
    // The client takes the age of its cache from this value, so a test moves time by assigning to
    // it. The manual clock below is a separate one, used for driving tasks.
    std::chrono::milliseconds now{0};
    ManualClock clock;

    // A static function with the object as a pointer and the path by value: a coroutine copies its
    // parameters into its frame, so both remain usable after a suspension. A capturing lambda
    // written as a coroutine would lose its captures once the lambda was gone.
    static QCoro::Task<HttpResponse> readFrom(FakeNetwork* self, QString path) {
        // The path is noted before the wait, so a test can count reads that are still held at the
        // gate.
        self->paths << path;
        if (self->gate) {
            // The local copy keeps the gate alive while this read waits, even after a test has
            // taken it out of the struct.
            const auto gate = self->gate;
            co_await SharedOutcome<void>::wait(gate);
        }
        const auto found = self->answers.find(path);
        if (found == self->answers.end()) {
            // A path without a scripted answer gives a 404 in JSON, which several tests use on
            // purpose.
            co_return HttpResponse{404, {{"content-type", "application/json"}}, "{}", {}};
        }
        HttpResponse copy = found->second;  // co_return would move from the map's element
        co_return copy;
    }

    void answer(const QString& path, const std::string& json, int status = 200, const char* type = "application/json") {
        answers[path] = HttpResponse{status, {{"content-type", type}}, QByteArray::fromStdString(json), {}};
    }

    void choices(const char* maps, const char* extra = R"("version":3)") {
        // `extra` is pasted in as the last members of the data object, so it must be valid JSON
        // members without a trailing comma.
        answer(QStringLiteral("zelto/qova/experience"),
               std::string(R"({"data":{"directory_source":"zeltoai","maps_source":")") + maps +
                   R"(","applications_main":true,)" + extra + "}}");
    }

    PublicQovaNetwork client() {
        // Both functions keep a pointer to this struct, so the fake must outlive the client and
        // must not be moved while the client is in use.
        return PublicQovaNetwork([this](QString path) { return readFrom(this, std::move(path)); },
                                 [this] { return now; });
    }

    template <class T>
    network_tests::Outcome<T> run(QCoro::Task<T> task) {
        return drive(std::move(task), clock);
    }
};

// Without a failure the result is empty, so an expected message that never came shows up as a
// plain mismatch of texts.
QString failureText(const std::exception_ptr& failure) {
    try {
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

TEST(PublicQovaChoicesCache, KeepsChoicesThirtySecondsAndSharesOneLoad) {
    FakeNetwork fake;
    fake.choices("zeltoai");
    PublicQovaNetwork network = fake.client();
    // The gate must be set before the two calls: it holds the first load, so that the second
    // caller arrives while that load is still running.
    fake.gate = std::make_shared<SharedOutcome<void>>();
    auto first = std::make_shared<SharedOutcome<PublicQovaChoices>>();
    auto second = std::make_shared<SharedOutcome<PublicQovaChoices>>();
    (void)SharedOutcome<PublicQovaChoices>::settleFrom(first, network.choices());
    (void)SharedOutcome<PublicQovaChoices>::settleFrom(second, network.choices());
    EXPECT_EQ(fake.paths.size(), 1) << "two callers at once share one request";
    // The gate is taken off the fake and then opened: the held read goes on, and later reads find
    // no gate at all.
    const auto gate = std::exchange(fake.gate, nullptr);
    gate->resolve({});
    // There is no event loop to turn here: both callers are settled by the time resolve returns,
    // because the waiting coroutines go on inside it.
    ASSERT_TRUE(first->isSettled() && second->isSettled());
    EXPECT_EQ(*first->settledValue(), (PublicQovaChoices{"zeltoai", "zeltoai", true}));

    // The last millisecond at which the choices are still kept. At 30,000 ms the age equals the
    // limit and that already counts as too old.
    fake.now = 29'999ms;
    EXPECT_EQ(*fake.run(network.choices()).value, *first->settledValue());
    EXPECT_EQ(*fake.run(network.choices()).value, *first->settledValue()) << "a cached answer leaves the cache intact";
    EXPECT_EQ(network.loadsStarted(), 1) << "29 s later: no request";
    fake.now = 30'000ms;
    const auto reloaded = fake.run(network.choices());
    EXPECT_TRUE(reloaded.ok()) << failureText(reloaded.failure).toStdString();
    EXPECT_EQ(network.loadsStarted(), 2) << "at 30 s: a new load";
    // The time has not moved since the second load, so the third one is due to the reset and not
    // to age.
    network.reset();
    EXPECT_TRUE(fake.run(network.choices()).ok());
    EXPECT_EQ(network.loadsStarted(), 3);
}

TEST(PublicQovaChoicesCache, NotFoundIsLegacyAndCached) {
    FakeNetwork fake;
    PublicQovaNetwork network = fake.client();
    // No answer has been scripted, so the read gets the fake's 404. That is a valid result here,
    // not a failure, and it is cached like any other: ten seconds later there is still one path on
    // the list.
    const auto outcome = fake.run(network.choices());
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(*outcome.value, PublicQovaChoices::allLegacy());
    fake.now = 10s;
    (void)fake.run(network.choices());
    EXPECT_EQ(fake.paths.size(), 1);
}

TEST(PublicQovaChoicesCache, RefusesLooseAnswersAndLoadsAgainAfterAFailure) {
    // The messages show the order of the checks. The status and content type come first: the empty
    // "data" sent as text/html is called unavailable, not invalid. Then the body must parse to an
    // object, and last the fields are checked. A 201 is refused, while a charset after the content
    // type is accepted, since that row gets as far as the body.
    const struct {
        std::string json;
        int status;
        const char* type;
        const char* message;
    } cases[] = {
        {R"({"data":{"directory_source":"legacy","maps_source":"legacy","applications_main":true}})", 200,
         "application/json", "Invalid public QOVA choices"},
        {R"({"data":{"directory_source":"legacy","maps_source":"legacy","applications_main":true,"version":1.5}})", 200,
         "application/json", "Invalid public QOVA choices"},
        {R"({"data":{"directory_source":"legacy","maps_source":"legacy","applications_main":true,"version":"1"}})", 200,
         "application/json", "Invalid public QOVA choices"},
        {R"({"data":{"directory_source":"legacy","maps_source":"legacy","applications_main":"true","version":1}})", 200,
         "application/json", "Invalid public QOVA choices"},
        {R"({"data":{"directory_source":"public","maps_source":"legacy","applications_main":true,"version":1}})", 200,
         "application/json", "Invalid public QOVA choices"},
        {R"({"data":[]})", 200, "application/json", "Invalid public QOVA choices"},
        {R"({"data":{"directory_source":"legacy","maps_source":"legacy","applications_main":true,"version":1}})", 201,
         "application/json", "QOVA service is temporarily unavailable. Please try again."},
        {R"({"data":{}})", 200, "text/html", "QOVA service is temporarily unavailable. Please try again."},
        {R"([1,2])", 200, "application/json; charset=utf-8", "Invalid QOVA response"},
        {R"({"data":)", 200, "application/json", "Invalid QOVA response"},
    };
    for (const auto& entry : cases) {
        // Each row has its own fake and client, so the number of loads starts from zero and must
        // be 2 after two failing calls.
        FakeNetwork fake;
        fake.answer(QStringLiteral("zelto/qova/experience"), entry.json, entry.status, entry.type);
        PublicQovaNetwork network = fake.client();
        const auto outcome = fake.run(network.choices());
        EXPECT_FALSE(outcome.ok()) << entry.json;
        EXPECT_EQ(failureText(outcome.failure), QString::fromUtf8(entry.message)) << entry.json;
        (void)fake.run(network.choices());
        EXPECT_EQ(network.loadsStarted(), 2) << "a failed load is not kept";
    }
}

TEST(PublicQovaMembers, ChecksPlacementSourceAndEveryIdentity) {
    FakeNetwork fake;
    PublicQovaNetwork network = fake.client();
    EXPECT_EQ(failureText(fake.run(network.members(QStringLiteral("featured"))).failure), QStringLiteral("Invalid placement"));
    // The unknown placement is refused before anything is read.
    EXPECT_TRUE(fake.paths.isEmpty());

    const QString path = QStringLiteral("zelto/qova/members?placement=directory");
    fake.answer(path, R"({"source":"zeltoai","data":[{"id":"zeltoai:1"},{"id":"zeltoai:2"}]})");
    const auto members = fake.run(network.members());
    ASSERT_TRUE(members.ok());
    EXPECT_EQ(members.value->size(), 2U);
    // One id with another prefix refuses the whole list; the valid first member is not returned
    // either.
    fake.answer(path, R"({"source":"zeltoai","data":[{"id":"zeltoai:1"},{"id":"legacy:2"}]})");
    EXPECT_EQ(failureText(fake.run(network.members()).failure), QStringLiteral("Invalid official QOVA identity"));
    // The list is empty and so has no bad identity in it; the source alone makes the answer
    // invalid.
    fake.answer(path, R"({"source":"legacy","data":[]})");
    EXPECT_EQ(failureText(fake.run(network.members()).failure), QStringLiteral("Invalid QOVA directory"));
}

boost::json::object parsed(const char* json) {
    return boost::json::parse(json).as_object();
}

std::string contactsPath() {
    // The space in the developer's name is sent as a plus sign. This must match the path the
    // client builds exactly, or the fake would answer 404 and the row would see a failed request.
    return "zelto/qova/contacts?developer=Emaar+Properties";
}

// One row of the table: the network's choice for maps, the payload a project brought with it and
// the developer's name go in; the merged answer and the number of reads are checked. A null
// `assignment` leaves the contacts path without an answer.
struct MapCase {
    const char* name;
    const char* maps;
    const char* payload;
    const char* developer;
    const char* assignment;  // the contacts answer, when one is asked for
    const char* expected;    // the answer, as JSON
    int requests;            // reads in all (the choices included)
};

TEST(PublicQovaMapContacts, MergesTheOfficialAssignment) {
    const char* retry = R"("qova_retry":true,"qova_notice":"Official QOVA contacts are temporarily unavailable. Other project contacts are shown.")";
    // The expected answer when the official contacts cannot be used: the payload's own non_qova
    // contact stays, with the retry mark and a notice. The rows below hold c_str() of this text,
    // so it must be declared before them and stay unchanged.
    const std::string fallbackB = std::string(R"({"items":[{"name":"b","kind":"non_qova"}],)") + retry + "}";
    // A count of 1 means that the choices settled the matter, or that the payload or a blank
    // developer name made the contacts request needless; 2 means it was sent. An assignment that
    // contradicts itself gives the fallback: not authoritative yet with a contact, authoritative
    // with kind "none", or the same person twice. A person id is compared strictly, so lower-case
    // letters or a line break at the end refuse it too.
    const MapCase cases[] = {
        {"hidden drops the network's contacts", "hidden", R"({"kind":"qova","items":[{"name":"a"},{"name":"b","kind":"non_qova"}]})",
         "Emaar Properties", nullptr, R"({"items":[{"name":"b","kind":"non_qova"}]})", 1},
        {"no developer name", "zeltoai", R"({"contacts":[{"name":"s","kind":"seller"}]})", "  ", nullptr,
         R"({"items":[{"name":"s","kind":"seller"}],"qova_notice":"A developer name is required to match the official QOVA directory."})",
         1},
        {"unmanaged", "zeltoai", R"({"items":[{"name":"s","kind":"seller"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":false,"kind":"none","contacts":[]}})",
         R"({"items":[{"name":"s","kind":"seller"}]})", 2},
        {"unmanaged with a contact", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":false,"kind":"none","contacts":[{"name":"x"}]}})", fallbackB.c_str(), 2},
        {"lower-case person id", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"qova","contacts":[{"source":"zeltoai","kind":"qova","zeltoId":"ZLT-0123456789abcdef"}]}})",
         fallbackB.c_str(), 2},
        {"authoritative none", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"none","contacts":[]}})", fallbackB.c_str(), 2},
        {"duplicate person ids", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"qova","contacts":[{"source":"zeltoai","kind":"qova","zeltoId":"ZLT-0123456789ABCDEF"},{"source":"zeltoai","kind":"qova","zeltoId":"ZLT-0123456789ABCDEF"}]}})",
         fallbackB.c_str(), 2},
        {"managed non-network contacts replace the payload's", "zeltoai",
         R"({"items":[{"name":"b","kind":"non_qova"},{"name":"s","kind":"seller","zeltoId":"ZLT-1111111111111111"},{"name":"t","kind":"seller"}]})",
         "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"non_qova","contacts":[{"name":"m","source":"zeltoai","kind":"non_qova"}]}})",
         R"({"items":[{"name":"s","kind":"seller","zeltoId":"ZLT-1111111111111111"},{"name":"t","kind":"seller"},{"name":"m","source":"zeltoai","kind":"non_qova"}],"qova_notice":"Contacts are assigned by the official ZELTO directory for this developer."})",
         2},
        {"a managed person replaces the payload's own copy", "zeltoai",
         R"({"items":[{"name":"old","kind":"seller","zeltoId":"ZLT-1111111111111111"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"qova","contacts":[{"name":"new","source":"zeltoai","kind":"qova","zeltoId":"ZLT-1111111111111111"}]}})",
         R"({"items":[{"name":"new","source":"zeltoai","kind":"qova","zeltoId":"ZLT-1111111111111111"}],"qova_notice":"Contacts are assigned by the official ZELTO directory for this developer."})",
         2},
        {"pre-assigned payload needs no request", "zeltoai",
         R"({"authoritative":true,"source":"zelto-admin-directory","kind":"qova","contacts":[{"name":"p","zeltoId":"ZLT-2222222222222222"}]})",
         "Emaar Properties", nullptr,
         R"({"items":[{"name":"p","zeltoId":"ZLT-2222222222222222","source":"zeltoai","kind":"qova"}],"qova_notice":"Contacts are assigned by the official ZELTO directory for this developer."})",
         1},
        {"items that are no list give way to the contacts", "hidden",
         R"({"items":"none","contacts":[{"name":"s","kind":"seller"},{"name":"q","kind":"qova"}]})", "Emaar Properties", nullptr,
         R"({"items":[{"name":"s","kind":"seller"}]})", 1},
        {"neither list", "hidden", R"({"items":{"name":"a"},"contacts":7})", "Emaar Properties", nullptr, R"({"items":[]})", 1},
        {"a person id followed by a line break", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"qova","contacts":[{"source":"zeltoai","kind":"qova","zeltoId":"ZLT-0123456789ABCDEF\n"}]}})",
         fallbackB.c_str(), 2},
        {"an empty person id a managed contact carries", "zeltoai",
         R"({"items":[{"name":"s","kind":"seller","zeltoId":""},{"name":"t","kind":"seller"}]})", "Emaar Properties",
         R"({"source":"zeltoai","data":{"authoritative":true,"kind":"non_qova","contacts":[{"name":"m","source":"zeltoai","kind":"non_qova","zeltoId":""},{"name":"n","source":"zeltoai","kind":"non_qova","zeltoId":""}]}})",
         R"({"items":[{"name":"t","kind":"seller"},{"name":"m","source":"zeltoai","kind":"non_qova","zeltoId":""},{"name":"n","source":"zeltoai","kind":"non_qova","zeltoId":""}],"qova_notice":"Contacts are assigned by the official ZELTO directory for this developer."})",
         2},
        {"contacts request failing", "zeltoai", R"({"items":[{"name":"b","kind":"non_qova"}]})", "Emaar Properties", nullptr,
         fallbackB.c_str(), 2},
    };
    // How a managed answer merges: the payload's non_qova contacts go, so do contacts whose person
    // id a managed one carries, and the managed contacts are added at the end. With b, s and t in
    // the payload and m assigned, the result is s, t, m. An empty id counts as carried: the seller
    // with "" goes, while the one without the key stays, and two managed contacts may both have
    // "".
    for (const MapCase& entry : cases) {
        FakeNetwork fake;
        fake.choices(entry.maps);
        // Without an assignment the contacts path answers 404. The last row relies on this for its
        // failing request; the other rows with a null never ask, which their count of 1 proves.
        if (entry.assignment != nullptr) {
            fake.answer(QString::fromStdString(contactsPath()), entry.assignment);
        }
        PublicQovaNetwork network = fake.client();
        const auto outcome = fake.run(network.mapContacts(parsed(entry.payload), QString::fromUtf8(entry.developer)));
        ASSERT_TRUE(outcome.ok()) << entry.name;
        // Two JSON objects are equal whatever the order of their keys, but the order of the
        // contacts in the list does count. The serialized answer is printed because a bare
        // mismatch would not show where the two differ.
        EXPECT_EQ(*outcome.value, parsed(entry.expected)) << entry.name << "\n" << boost::json::serialize(*outcome.value);
        EXPECT_EQ(fake.paths.size(), entry.requests) << entry.name;
    }
}

TEST(PublicQovaMapContacts, LegacyGivesThePayloadBackAndAFailedConfigurationFallsBack) {
    FakeNetwork fake;
    fake.choices("legacy");
    PublicQovaNetwork network = fake.client();
    // The unknown member "extra" and the top-level "kind" are there to show that "legacy" returns
    // the payload as it came, without merging or filtering it.
    const auto payload = parsed(R"({"kind":"qova","items":[{"name":"a"}],"extra":1})");
    EXPECT_EQ(*fake.run(network.mapContacts(payload, QStringLiteral("Emaar"))).value, payload);

    FakeNetwork broken;
    // With the choices failing there is no source to choose, but the call still succeeds, so a map
    // sheet has something to show.
    broken.answer(QStringLiteral("zelto/qova/experience"), "{}", 500);
    PublicQovaNetwork offline = broken.client();
    const auto outcome = broken.run(offline.mapContacts(payload, QStringLiteral("Emaar")));
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.value->at("qova_retry").as_bool());
    // The contact has no kind of its own and goes with the payload's "qova", so it is removed and
    // the list is empty.
    EXPECT_TRUE(outcome.value->at("items").as_array().empty());
}

// The directory client over the same fake.
struct Directory : FakeNetwork {
    // The base part is built first, so client() can already use it, and the directory client is
    // made from the network declared just before it. The network keeps a pointer to this object,
    // so a Directory must not be copied or moved.
    PublicQovaNetwork network = client();
    QovaDirectoryApi api = QovaDirectoryApi::main(network);
};

std::string memberText(const char* directoryId, const char* zeltoId, const char* name = "Layla Haddad") {
    // The arguments are pasted in without escaping, so they must not contain quotes or
    // backslashes.
    return std::string(R"({"directoryId":")") + directoryId + R"(","zeltoId":")" + zeltoId + R"(","name":")" + name +
           R"(","developer":"Emaar","status":"qova"})";
}

TEST(QovaDirectoryClient, ReadsMembersStrictly) {
    Directory directory;
    const QString path = QStringLiteral("zelto/qova/network");
    directory.answer(path, R"({"source":"zeltoai","data":[)" + memberText("a", "ZLT-0000000000000001") + "," +
                               memberText("b", "ZLT-0000000000000002") + "]}");
    const auto members = directory.run(directory.api.members());
    ASSERT_TRUE(members.ok());
    EXPECT_EQ(members.value->size(), 2U);

    // Two entries with different directory ids but one person id are a duplicate, and a space
    // makes a directory id invalid; either refuses the whole list. A "data" of the wrong kind and
    // a missing one give different messages, because a missing one already fails the check of the
    // surrounding answer.
    const struct {
        std::string body;
        const char* message;
    } cases[] = {
        {R"({"source":"zeltoai","data":[)" + memberText("a", "ZLT-0000000000000001") + "," +
             memberText("b", "ZLT-0000000000000001") + "]}",
         "Duplicate public person"},
        {R"({"source":"zeltoai","data":[)" + memberText("a", "ZLT-0000000000000001") + "," +
             memberText("b c", "ZLT-0000000000000002") + "]}",
         "Invalid public person"},
        {R"({"source":"zeltoai","data":{}})", "Invalid QOVA collection"},
        {R"({"source":"legacy","data":[]})", "Invalid QOVA provider response"},
        {R"({"source":"zeltoai"})", "Invalid QOVA provider response"},
    };
    for (const auto& entry : cases) {
        // The same path gets a new body each time. This works because the directory client keeps
        // no members between calls; a cached list would hide the later rows.
        directory.answer(path, entry.body);
        EXPECT_EQ(failureText(directory.run(directory.api.members()).failure), QString::fromUtf8(entry.message)) << entry.body;
    }
}

TEST(QovaDirectoryClient, ReadsOneMemberAndItsProjects) {
    Directory directory;
    // The space in the id is percent-encoded in the path, unlike the plus sign in a query. The
    // answer itself is valid but describes "a_b", and the client compares that id with the one
    // asked for.
    directory.answer(QStringLiteral("zelto/qova/network/members/a%20b"),
                     R"({"source":"zeltoai","data":)" + memberText("a_b", "ZLT-0000000000000001") + "}");
    EXPECT_EQ(failureText(directory.run(directory.api.member(QStringLiteral("a b"))).failure),
              QStringLiteral("Member identity mismatch"));
    directory.answer(QStringLiteral("zelto/qova/network/members/a_b"),
                     R"({"source":"zeltoai","data":)" + memberText("a_b", "ZLT-0000000000000001") + "}");
    const auto member = directory.run(directory.api.member(QStringLiteral("a_b")));
    ASSERT_TRUE(member.ok());

    const QString projects = QStringLiteral("zelto/qova/network/members/a_b/projects");
    // The first row is the accepted one; each of the others changes one thing. The collection must
    // name the member it was asked for, each project must carry that member's person id (here one
    // ends in 9 instead of 1), and "p1" may not come twice even under another name.
    const struct {
        std::string data;
        const char* message;  // none: accepted
    } cases[] = {
        {R"({"memberId":"a_b","zeltoId":"ZLT-0000000000000001","projects":[{"id":"p1","name":"One","zeltoId":"ZLT-0000000000000001","price":2500000}]})",
         nullptr},
        {R"({"memberId":"other","zeltoId":"ZLT-0000000000000001","projects":[]})", "Invalid project collection"},
        {R"({"memberId":"a_b","zeltoId":"ZLT-0000000000000001","projects":[{"id":"p1","name":"One","zeltoId":"ZLT-0000000000000009"}]})",
         "Invalid project association"},
        {R"({"memberId":"a_b","zeltoId":"ZLT-0000000000000001","projects":[{"id":"p1","name":"One","zeltoId":"ZLT-0000000000000001"},{"id":"p1","name":"Two","zeltoId":"ZLT-0000000000000001"}]})",
         "Duplicate project"},
    };
    for (const auto& entry : cases) {
        directory.answer(projects, R"({"source":"zeltoai","data":)" + entry.data + "}");
        // The member read above is passed in whole, because the answer is checked against its
        // person id as well as its directory id.
        const auto outcome = directory.run(directory.api.projects(*member.value));
        if (entry.message == nullptr) {
            ASSERT_TRUE(outcome.ok()) << failureText(outcome.failure).toStdString();
            // The price arrives as a JSON number and is shown with thousands separators: 2500000
            // becomes "2,500,000".
            EXPECT_EQ(qova_directory::publicNumber(outcome.value->front().price), QStringLiteral("2,500,000"));
        } else {
            EXPECT_EQ(failureText(outcome.failure), QString::fromUtf8(entry.message)) << entry.data;
        }
    }
}

}  // namespace public_qova_network_tests
