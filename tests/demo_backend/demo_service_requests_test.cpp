// zelto_demo_backend's service requests: the agent's seeded requests read as the app reads them, in
// every status class, paged and searched; new referral and concierge requests; uploads keep their parts.
#include "demo_backend_process.h"

#include "models/service_requests/service_request.h"

#include <map>

using namespace demo_backend_tests;
using namespace service_requests;

namespace {

// Reads the rows of one list answer with the app's own parser. The rows sit two levels deep, under
// data inside data, and at() throws when either is missing, so callers check the status first
// where a refusal is possible.
std::vector<ZeltoServiceRequest> pageOf(const Answer& answer) {
    std::vector<ZeltoServiceRequest> rows;
    // Kept in a local because the loop walks a reference into it; a temporary could be gone before
    // the first row is read.
    const boost::json::object body = answer.object();
    for (const auto& row : body.at("data").at("data").as_array()) {
        rows.push_back(ZeltoServiceRequest::fromJson(row.as_object()));
    }
    return rows;
}

}  // namespace

TEST(DemoBackendServiceRequests, TheAgentsSeedCoversEveryTypeAndStatusClass) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    ASSERT_FALSE(agent.isEmpty());
    std::vector<ZeltoServiceRequest> all;
    int pages = 0;
    // The limit of 30 only guards against a list that never ends. Normally the loop stops at the
    // first page with fewer than 25 rows: 140 requests make five full pages and one of 15, hence
    // the 6 pages expected below.
    for (int page = 1; page <= 30; ++page) {
        const Answer answer = backend.call("GET", QStringLiteral("zelto/my-requests?per_page=25&page=%1").arg(page), {}, agent);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const auto rows = pageOf(answer);
        all.insert(all.end(), rows.begin(), rows.end());
        ++pages;
        if (rows.size() < 25) {
            break;
        }
    }
    EXPECT_EQ(all.size(), 140u);
    EXPECT_EQ(pages, 6);
    std::map<RequestType, int> types;
    int pending = 0, review = 0, approved = 0, completed = 0, rejected = 0, none = 0, both = 0, noId = 0, noDate = 0,
        textCommission = 0;
    for (const auto& request : all) {
        ++types[requestTypeOf(request)];
        const QString& status = request.status;
        // Adds up how many status classes claim this request. 0 means that none recognises the
        // status and 2 or more that classes overlap; the seed must contain both, so code that uses
        // these checks can't assume exactly one match.
        const int classes = isPendingStatus(status) + isReviewStatus(status) + isApprovedStatus(status) +
                            isCompletedStatus(status) + isRejectedStatus(status);
        pending += isPendingStatus(status);
        review += isReviewStatus(status);
        approved += isApprovedStatus(status);
        completed += isCompletedStatus(status);
        rejected += isRejectedStatus(status);
        none += classes == 0;
        both += classes > 1;
        noId += !request.id;
        // "Unknown" is what the formatter returns when it can't make a date of the value.
        noDate += formatDateSafe(request.createdAt) == QStringLiteral("Unknown");
        // Looks at the raw record, where some commissions are text instead of numbers. contains()
        // has to come first, since at() throws on a missing key.
        textCommission += request.raw.contains("commission_aed") && request.raw.at("commission_aed").is_string();
        if (requestTypeOf(request) == RequestType::refer) {
            const auto value = request.fieldNum({"price_max_aed"});
            // Stops the test before the value is dereferenced: each referral must have a maximum
            // price.
            ASSERT_TRUE(value);
            EXPECT_GE(*value, 650000);
            EXPECT_LE(*value, 14000000);
            // A referral may lack a commission, so the range is checked only where there is one to
            // read.
            if (hasCommission(request)) {
                EXPECT_GE(*commissionValue(request), 300);
                EXPECT_LE(*commissionValue(request), 45000);
            }
        }
    }
    // 85 and 55 add up to the 140 requests, which leaves no room for a request of another type.
    EXPECT_EQ(types[RequestType::refer], 85);
    EXPECT_EQ(types[RequestType::concierge], 55);
    // Each status class and each irregular kind of record must occur at least once, otherwise the
    // seed no longer exercises that case.
    for (const int count : {pending, review, approved, completed, rejected, none, both, noId, noDate, textCommission}) {
        EXPECT_GT(count, 0);
    }

    const Answer searched = backend.call("GET", QStringLiteral("zelto/my-requests?per_page=25&page=1&q=chauffeur"), {}, agent);
    const auto drivers = pageOf(searched);
    // Without this an empty answer would pass, because the loop below would have nothing to check.
    ASSERT_FALSE(drivers.empty());
    for (const auto& request : drivers) {
        EXPECT_EQ(displayServiceName(request), QStringLiteral("Driver / Chauffeur"));
    }
    // The same list without a token is refused, so the rows above depend on the sign-in.
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto/my-requests?per_page=25&page=1")).status, 401);
}

TEST(DemoBackendServiceRequests, ApplicationsCreateRequestsThatTakeUploads) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // The minimum price is null and the notes are empty; both are accepted, which shows that they
    // are optional, unlike the customer's name tested below.
    const boost::json::object refer{{"service_key", "refer"},          {"service_name", "Zelto Refer"},
                                    {"referral_service", "propertyResale"}, {"service", "propertyResale"},
                                    {"customer_name", "Mona Saleh"},   {"customer_phone", "+971501112233"},
                                    {"price_min_aed", nullptr},        {"price_max_aed", 1200000.0},
                                    {"notes", ""}};
    const Answer created = backend.post(QStringLiteral("zelto/refer/apply"), refer, agent);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const auto request = ZeltoServiceRequest::fromJson(created.object().at("data").as_object());
    // The id is used in the upload and read addresses further down, so the test can't go on
    // without it.
    ASSERT_TRUE(request.id);
    EXPECT_EQ(requestTypeOf(request), RequestType::refer);
    EXPECT_TRUE(isPendingStatus(request.status));

    boost::json::object blank = refer;
    // Spaces alone must count as missing. Only the copy is changed, so the name is the one thing
    // that differs from the accepted request.
    blank["customer_name"] = "  ";
    const Answer refused = backend.post(QStringLiteral("zelto/refer/apply"), blank, agent);
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.message(), QStringLiteral("The customer name field is required."));
    // Refused because the applicant's e-mail is left out.
    const Answer noEmail = backend.post(QStringLiteral("zelto/concierge/apply"),
                                        {{"role", "Driver / Chauffeur"}, {"full_name", "Ali"}, {"phone", "+971500000001"}}, agent);
    EXPECT_EQ(noEmail.status, 422);

    const QByteArray boundary = "zeltoBoundary42";
    QByteArray body;
    // Writes the multipart body by hand, one section for each file: a line with the boundary, the
    // headers, an empty line, then the bytes. The line break after the bytes belongs to the next
    // boundary and not to the file.
    for (const auto& [name, file, bytes] : {std::tuple{"file_0", "deed.pdf", QByteArray("PDF-1")},
                                            std::tuple{"file_1", "id.jpg", QByteArray("JPEG-22")}}) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + file +
                "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes + "\r\n";
    }
    // A plain form field without a file name, followed by the closing boundary with its two extra
    // dashes. It must not be taken for an attachment, so the count below stays at 2.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"0\"\r\n\r\n2\r\n--" + boundary + "--\r\n";
    const QString upload = QStringLiteral("zelto/requests/%1/upload").arg(*request.id);
    // The header has to name the same boundary as the body, or the parts can't be separated.
    const Answer uploaded = backend.call("POST", upload, body, agent, "multipart/form-data; boundary=" + boundary);
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    // Fetched in a second request, so the attachments are checked as stored and not as echoed by
    // the upload.
    const Answer read = backend.call("GET", QStringLiteral("zelto/requests/%1").arg(*request.id), {}, agent);
    ASSERT_EQ(read.status, 200);
    const boost::json::object detail = read.object();
    const auto& attachments = detail.at("data").at("attachments").as_array();
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(attachments[1].at("name"), "file_1");
    EXPECT_EQ(attachments[1].at("file_name"), "id.jpg");
    // "JPEG-22" is 7 bytes; counting the line break that follows it would give 9.
    EXPECT_EQ(attachments[1].at("size"), 7);
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto/requests/999999"), {}, agent).status, 404);
    // The request exists, so this refusal comes from the missing token, while the 404 above was
    // given to a signed-in agent.
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto/requests/%1").arg(*request.id)).status, 401);

    // The new request leads the list.
    const Answer first = backend.call("GET", QStringLiteral("zelto/my-requests?per_page=25&page=1"), {}, agent);
    EXPECT_EQ(pageOf(first).front().id, request.id);
}
