// The service requests' client against the loopback back end: the two page shapes, paging bounds,
// one request, applications and their bodies, attachments, malformed answers.
#include "account_test_support.h"

#include "networks/rest_apis_service_requests.h"

#include <QFile>
#include <QTemporaryDir>

using namespace account_tests;

namespace {

std::string page(int count, int firstId = 1, bool nested = false) {
    std::string rows;
    for (int index = 0; index < count; ++index) {
        rows += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId + index) +
                R"(,"service_key":"refer","status":"pending"})";
    }
    return nested ? R"({"data":{"data":[)" + rows + R"(],"current_page":1}})" : R"({"data":[)" + rows + "]}";
}

QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

class ServiceRequestsApiTest : public AccountFixture {
protected:
    ServiceRequestsApiTest() { signIn(); }
    ZeltoRemoteApi api;
};

constexpr char16_t kList[] = u"/api/zelto/my-requests";

}  // namespace

TEST_F(ServiceRequestsApiTest, PagesComeInBothShapesAndOddAnswersAreEmpty) {
    backend.respondJson("GET", QString::fromUtf16(kList), 200, page(2));
    const auto flat = run(api.myRequests(1));
    ASSERT_TRUE(flat.ok());
    ASSERT_EQ(flat.value->size(), 2u);
    EXPECT_EQ(flat.value->at(1).id, std::optional<std::int64_t>(2));
    RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_EQ(sent.queryItem(u"page"), QStringLiteral("1"));
    EXPECT_FALSE(sent.hasQueryItem(u"q")) << "no search, no q";

    backend.respondJson("GET", QString::fromUtf16(kList), 200, page(3, 10, true));
    const auto nested = run(api.myRequests(4, QStringLiteral("  villa & co ")));
    ASSERT_TRUE(nested.ok());
    EXPECT_EQ(nested.value->size(), 3u);
    sent = backend.lastRequest();
    EXPECT_EQ(sent.queryItem(u"q"), QStringLiteral("villa & co"));
    EXPECT_EQ(sent.rawQuery, "per_page=25&page=4&q=villa%20%26%20co");

    for (const char* odd : {R"([{"id":1}])", R"({"data":"x"})", R"({"data":{"items":[]}})", R"({})", ""}) {
        backend.respond("GET", QString::fromUtf16(kList), 200, QByteArray(odd));
        const auto empty = run(api.myRequests(1));
        ASSERT_TRUE(empty.ok()) << odd;
        EXPECT_TRUE(empty.value->empty()) << odd;
    }

    backend.respondJson("GET", QString::fromUtf16(kList), 200, R"({"data":[{"id":1},2]})");
    const auto malformed = run(api.myRequests(1));
    ASSERT_FALSE(malformed.ok()) << "an element that is not an object fails the page";
    EXPECT_THROW(std::rethrow_exception(malformed.failure), json_read::JsonReadError);
}

TEST_F(ServiceRequestsApiTest, ListingReadsPagesOneAfterAnotherUpToThirty) {
    QList<ScriptedResponse> full;
    for (int index = 0; index < 31; ++index) {
        full.append(ScriptedResponse::json(200, page(25, index * 25 + 1)));
    }
    backend.respondSequence("GET", QString::fromUtf16(kList), full);
    const auto all = run(api.listRequests());
    ASSERT_TRUE(all.ok());
    EXPECT_EQ(all.value->size(), 750u);
    EXPECT_EQ(all.value->back().id, std::optional<std::int64_t>(750));
    const auto pages = backend.requestsTo("GET", kList);
    ASSERT_EQ(pages.size(), 30) << "no page 31";
    for (int index = 0; index < pages.size(); ++index) {
        EXPECT_EQ(pages[index].queryItem(u"page"), QString::number(index + 1));
    }

    backend.clearRequests();
    backend.respondJson("GET", QString::fromUtf16(kList), 200, page(24));
    const auto one = run(api.listRequests());
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.value->size(), 24u);
    EXPECT_EQ(backend.requestsTo("GET", kList).size(), 1);

    // A failing page fails the whole list.
    backend.clearRequests();
    backend.respondSequence("GET", QString::fromUtf16(kList),
                            {ScriptedResponse::json(200, page(25)), ScriptedResponse::json(500, R"({"message":"x"})")});
    const auto failed = run(api.listRequests());
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.networkError().code(), QStringLiteral("service_temporarily_unavailable"));
}

TEST_F(ServiceRequestsApiTest, OneRequestAndApplicationsNeedADataObject) {
    backend.respondJson("GET", QStringLiteral("/api/zelto/requests/42"), 200,
                        R"({"data":{"id":42,"service_key":"concierge","role":"Photographer"}})");
    const auto one = run(api.getById(42));
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(service_requests::displayServiceName(*one.value), QStringLiteral("Photographer"));

    const struct {
        const char* body;
        const char* error;
    } bad[] = {{R"({"id":42})", "Invalid response"},
               {R"({"data":null})", "Invalid response"},
               {R"([{"id":42}])", "Invalid response"},
               {"", "Invalid response"}};
    for (const auto& row : bad) {
        backend.respond("GET", QStringLiteral("/api/zelto/requests/42"), 200, QByteArray(row.body));
        const auto failed = run(api.getById(42));
        ASSERT_FALSE(failed.ok()) << row.body;
        EXPECT_EQ(failureText(failed.failure), QString::fromLatin1(row.error)) << row.body;
    }
    backend.respondJson("GET", QStringLiteral("/api/zelto/requests/42"), 200, R"({"data":[1]})");
    const auto listed = run(api.getById(42));
    ASSERT_FALSE(listed.ok());
    EXPECT_THROW(std::rethrow_exception(listed.failure), json_read::JsonReadError);

    backend.respondJson("POST", QStringLiteral("/api/zelto/refer/apply"), 200, R"({"data":{"id":900}})");
    const auto referred = run(api.applyRefer({QStringLiteral("Mona"), QStringLiteral("+971501112233"), QString(),
                                              std::nullopt, 1200000.0, QStringLiteral("propertyResale")}));
    ASSERT_TRUE(referred.ok());
    EXPECT_EQ(referred.value->id, std::optional<std::int64_t>(900));
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().body),
              QStringLiteral(R"({"service_key":"refer","service_name":"Zelto Refer","referral_service":"propertyResale",)"
                             R"("service":"propertyResale","customer_name":"Mona","customer_phone":"+971501112233",)"
                             R"("price_min_aed":null,"price_max_aed":1200000.0,"notes":""})"));

    backend.respondJson("POST", QStringLiteral("/api/zelto/concierge/apply"), 422,
                        R"({"message":"The email field is required."})");
    const auto refused = run(api.applyConcierge({QStringLiteral("Driver / Chauffeur"), QStringLiteral("Ali")}));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.networkError().code(), QStringLiteral("request_not_accepted"));
    const auto body = json_read::asObject(json_read::parse(backend.lastRequest().body));
    EXPECT_EQ(body.at("role"), "Driver / Chauffeur");
    EXPECT_EQ(body.at("experience_text"), "");
    EXPECT_TRUE(body.at("expected_rate_aed").is_null());
    EXPECT_EQ(body.size(), 12u);
}

TEST_F(ServiceRequestsApiTest, FilesGoAsIndexedPartsAndAMissingFileFailsTheUpload) {
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    ASSERT_TRUE(run(api.uploadFiles(7, {})).ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/zelto/requests/7/upload").isEmpty()) << "nothing to send";

    backend.respondJson("POST", QStringLiteral("/api/zelto/requests/7/upload"), 200, R"({"status":true})");
    ASSERT_TRUE(run(api.uploadFiles(7, {write(QStringLiteral("deed.pdf"), "PDF")})).ok());
    RecordedRequest sent = backend.lastRequest();
    ASSERT_NE(sent.part(u"file_0"), nullptr) << "indexed even for one file";
    EXPECT_EQ(sent.part(u"file_0")->fileName, QStringLiteral("deed.pdf"));
    EXPECT_EQ(sent.part(u"file_0")->body, "PDF");

    qint64 lastSent = 0;
    network_utils::UploadOptions options;
    options.progress = [&lastSent](qint64 done, qint64) { lastSent = done; };
    ASSERT_TRUE(run(api.uploadFiles(7, {write(QStringLiteral("a.jpg"), "A"), write(QStringLiteral("b.jpg"), "BB")},
                                    std::move(options)))
                    .ok());
    sent = backend.lastRequest();
    EXPECT_EQ(sent.part(u"file_1")->fileName, QStringLiteral("b.jpg"));
    EXPECT_GT(lastSent, 0);

    const auto gone = run(api.uploadFiles(7, {dir.filePath(QStringLiteral("vanished.pdf"))}));
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.networkError().code(), QStringLiteral("upload_failed"));
}
