// zelto_demo_backend's collection-brochure service: capabilities the client accepts, one job per
// idempotency key (another body under the same key is a conflict), queued → generating → ready on status
// reads with a PDF of exactly "byte_size" bytes, unit codes that fail a job, 410 once an expiring job is
// ready, 422 for a malformed selection and 401 without a session.
#include "demo_backend_process.h"

#include "networks/maps_v3/maps_v3_brochure_api.h"

using namespace demo_backend_tests;

namespace {

// A valid selection of one project with one unit. Boost.JSON turns a braced list of pairs that
// start with a string into an object, so "projects" becomes an array holding one object; take care
// with the brace depth when changing it.
boost::json::object brochureRequest(const char* project, const char* unit) {
    return {
        {"projects", boost::json::array{{{"id", project}, {"unit_ids", boost::json::array{unit}}}}},
        {"language", "en"},
        {"currency", "AED"},
        {"branding", {{"include_photo", true}, {"include_contact", true}, {"include_description", false}}}};
}

// Goes through call() because post() cannot add a header, and the idempotency key travels in one.
Answer createJob(DemoBackendProcess& backend, const QString& token, const boost::json::object& body,
                 const char* key) {
    return backend.call("POST", QStringLiteral("v2/brochures"),
                        QByteArray::fromStdString(boost::json::serialize(body)), token,
                        QByteArrayLiteral("application/json"), {{"Idempotency-Key", key}});
}

MapsV3BrochureJob jobOf(const Answer& answer) {
    return MapsV3BrochureJob::fromJson(answer.object());
}

}  // namespace

// Reading the status is what moves a job on: created as queued, generating on the first read,
// ready on the second. An extra status read anywhere in this test would shift the states the later
// lines expect.
TEST(DemoBackendBrochures, JobsMoveToAReadyPdfOfTheAnnouncedSize) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    // Asked before signing in, so the same path is seen both refused and answered.
    EXPECT_EQ(backend.call("GET", QStringLiteral("v2/brochures/capabilities")).status, 401);
    const QString agent = backend.signIn(kAgentEmail);
    const Answer capabilities = backend.call("GET", QStringLiteral("v2/brochures/capabilities"), {}, agent);
    EXPECT_EQ(capabilities.status, 200);
    EXPECT_EQ(capabilities.object().at("max_projects"), 10);

    const char* key = "3f2c1a9e-1111-4222-8333-444455556666";
    const Answer created = createJob(backend, agent, brochureRequest("v3-0", "v3-0-u1"), key);
    ASSERT_EQ(created.status, 201) << created.body.toStdString();
    const MapsV3BrochureJob queued = jobOf(created);
    EXPECT_EQ(queued.state, QStringLiteral("queued"));
    // Repeating the request must not advance the job either: the first status read further down
    // still expects "generating".
    EXPECT_EQ(jobOf(createJob(backend, agent, brochureRequest("v3-0", "v3-0-u1"), key)).id, queued.id)
        << "the same key gives the same job";
    // The key is the one already used, but project and unit differ. This must be refused and must
    // not hand back the first job, whose PDF would show another selection.
    const Answer conflict = createJob(backend, agent, brochureRequest("v3-1", "v3-1-u1"), key);
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(MapsV3BrochureApi::failureOf(conflict.status, conflict.body).code(),
              QStringLiteral("IDEMPOTENCY_CONFLICT"));

    const QString status = QStringLiteral("v2/brochures/") + queued.id;
    // Only queued so far, so the download is refused with 409. This attempt does not count as a
    // status read.
    EXPECT_EQ(backend.call("GET", status + QStringLiteral("/download"), {}, agent).status, 409);
    EXPECT_EQ(jobOf(backend.call("GET", status, {}, agent)).state, QStringLiteral("generating"));
    const MapsV3BrochureJob ready = jobOf(backend.call("GET", status, {}, agent));
    ASSERT_TRUE(ready.ready());
    const Answer pdf = backend.call("GET", status + QStringLiteral("/download"), {}, agent);
    EXPECT_EQ(pdf.contentType, QByteArray("application/pdf"));
    // Compares the bytes received with the size announced by the ready job.
    EXPECT_EQ(pdf.body.size(), ready.byteSize);
    EXPECT_TRUE(pdf.body.startsWith("%PDF-"));
    // Signed in but not the owner: the answer is 404, the same status as for something that does
    // not exist, and not 403.
    EXPECT_EQ(backend.call("GET", status, {}, backend.signIn(kEmployeeEmail)).status, 404)
        << "another account's job";
}

TEST(DemoBackendBrochures, UnitCodesExpiryAndMalformedSelections) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    // Creates a job and reads it twice, returning the second answer, which is the one where the
    // job has reached its end state. The first read, normally "generating", is thrown away. Every
    // use needs a new key, otherwise it would meet the earlier job or a conflict.
    const auto walk = [&](const char* project, const char* unit, const char* key) {
        const QString status = QStringLiteral("v2/brochures/") +
                               jobOf(createJob(backend, agent, brochureRequest(project, unit), key)).id;
        (void)backend.call("GET", status, {}, agent);
        return backend.call("GET", status, {}, agent);
    };
    const MapsV3BrochureJob review =
        jobOf(walk("v3-0", "v3-0-review", "0b0c0001-0000-4000-8000-000000000001"));
    // The unit code decides the outcome, and the failure shows in the job's state and code on a
    // status read, not when the job is created.
    EXPECT_TRUE(review.failed());
    EXPECT_EQ(review.code, QStringLiteral("UNIT_AVAILABILITY_REVIEW"));
    EXPECT_EQ(jobOf(walk("v3-0", "v3-0-unavailable", "0b0c0001-0000-4000-8000-000000000002")).code,
              QStringLiteral("UNIT_UNAVAILABLE"));
    const MapsV3BrochureJob expiring = jobOf(walk("expired-1", "u1", "0b0c0001-0000-4000-8000-000000000003"));
    ASSERT_TRUE(expiring.ready());
    // This is the third status read: the two in walk() brought the job to ready, and now the
    // status itself answers 410.
    const Answer expired = backend.call("GET", QStringLiteral("v2/brochures/") + expiring.id, {}, agent);
    EXPECT_EQ(expired.status, 410) << "the next read after ready";
    EXPECT_EQ(MapsV3BrochureApi::failureOf(expired.status, expired.body).code(),
              QStringLiteral("JOB_EXPIRED"));

    // The helper's one project plus the ten added here makes eleven, one more than the
    // "max_projects" of 10 the capabilities announce.
    boost::json::object eleven = brochureRequest("v3-0", "u1");
    for (int i = 1; i <= 10; ++i) {
        eleven["projects"].as_array().push_back(
            {{"id", "v3-" + std::to_string(i)}, {"unit_ids", boost::json::array{}}});
    }
    const Answer refused = createJob(backend, agent, eleven, "0b0c0001-0000-4000-8000-000000000004");
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(MapsV3BrochureApi::failureOf(refused.status, refused.body).code(),
              QStringLiteral("INVALID_SELECTION"));
    // The selection has a single project again; what differs is the key, which lacks the UUID form
    // of the others.
    EXPECT_EQ(createJob(backend, agent, brochureRequest("v3-0", "u1"), "not-a-key").status, 422);
}
