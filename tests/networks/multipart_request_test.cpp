// Multipart uploads against a loopback back end: part names, fields, callbacks, time-out and failures.
#include "network_test_support.h"

#include "networks/multipart_request.h"
#include "utils/cancel_handle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

namespace {

using namespace network_tests;

// Stands in for the renewal of a session and counts its calls. It takes a pointer because a
// coroutine's parameters are copied into its frame, and the counter itself must be the test's. The
// counter has to outlive the task.
QCoro::Task<void> countRenewal(int* calls) {
    ++*calls;
    co_return;
}

// Fixture for uploads to the loopback back end. There are two ways in: upload() makes the one-step
// call and returns its outcome, and send() builds a request, fills it and collects what its
// callbacks report.
class MultipartUpload : public NetworkFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The order matters: the configuration takes the address of the server started here, and
        // the transport is made after the configuration is in place.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
        backend.respondJson("POST", "/api/zelto-sites/5/assets", 200, R"({"data":{"id":9}})");
    }

    // Writes a small file into the temporary folder and returns its path. The QFile closes when it
    // goes out of scope, so the bytes are on disk before an upload looks at them. Using a name
    // twice replaces the earlier file.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // Takes the list by reference because the call removes empty paths from it, which the tests
    // check afterwards.
    Outcome<std::optional<boost::json::value>> upload(QStringList& files, const boost::json::object& fields,
                                                      bool indexed = false) {
        return run(network_utils::buildMultiPartResponse(QStringLiteral("zelto-sites/5/assets"),
                                                         QStringLiteral("image"), files, fields, indexed));
    }

    // Keeps both kinds of report apart, so a test can show that one callback fired exactly once
    // and the other not at all.
    struct Callbacks {
        QStringList errors;
        QStringList successes;
    };

    Callbacks send(const QString& endpoint) {
        Callbacks seen;
        MultipartRequest request = network_utils::getMultiPartRequest(endpoint);
        request.addHeaders(network_utils::buildHeaderTokens());
        request.setField(QStringLiteral("name"), QStringLiteral("Sara"));
        const auto outcome = run(network_utils::sendMultiPartRequest(
            std::move(request), [&seen](const QString& error) { seen.errors.append(error); },
            [&seen](const QString& body) { seen.successes.append(body); }));
        // Even a refused upload ends well here: the two-step call gives its failures to the error
        // callback and does not throw them.
        EXPECT_TRUE(outcome.ok());
        return seen;
    }

    QTemporaryDir folder;
    LoopbackServer backend;
};

TEST_F(MultipartUpload, OneFilePartKeepsTheFieldNameAndTheCountGoesInFieldZero) {
    session.signIn(QStringLiteral("t1"));
    QStringList files = {file(QStringLiteral("logo.png"), "PNG!")};
    boost::json::object fields;
    fields["kind"] = "image";
    const auto outcome = upload(files, fields);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ((*outcome.value)->at("data").at("id").as_int64(), 9);

    const RecordedRequest sent = backend.lastRequest();
    EXPECT_TRUE(sent.header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(sent.header("authorization"), "Bearer t1");
    EXPECT_EQ(sent.header("language-code"), "en");
    ASSERT_NE(sent.part(u"image"), nullptr);
    EXPECT_EQ(sent.part(u"image")->fileName, QStringLiteral("logo.png"));
    EXPECT_EQ(sent.part(u"image")->body, "PNG!");
    EXPECT_EQ(sent.part(u"kind")->body, "image");
    // The number of files travels as a form field named "0", next to the caller's own fields.
    EXPECT_EQ(sent.part(u"0")->body, "1");
}

TEST_F(MultipartUpload, SeveralFilesOrTheIndexingFlagNumberTheParts) {
    // The empty path sits between real ones. Parts are numbered after it is removed, so c.pdf,
    // fourth in the list, becomes image_2 and no number is skipped.
    QStringList three = {file(QStringLiteral("a.pdf"), "A"), QString(), file(QStringLiteral("b.pdf"), "B"),
                         file(QStringLiteral("c.pdf"), "C")};
    boost::json::object withZero;
    // The caller already uses the name "0", and this value must win over the count, which would
    // have been 3.
    withZero["0"] = "custom";
    ASSERT_TRUE(upload(three, withZero).ok());
    EXPECT_EQ(three.size(), 3);  // the empty path was taken out of the caller's list
    RecordedRequest sent = backend.lastRequest();
    for (const char16_t* name : {u"image_0", u"image_1", u"image_2"}) {
        EXPECT_NE(sent.part(name), nullptr);
    }
    EXPECT_EQ(sent.part(u"image_2")->fileName, QStringLiteral("c.pdf"));
    EXPECT_EQ(sent.part(u"0")->body, "custom");

    // One file normally keeps the plain field name. With the indexing flag it becomes image_0, and
    // no part named image is sent beside it.
    QStringList one = {file(QStringLiteral("d.pdf"), "D")};
    ASSERT_TRUE(upload(one, {}, true).ok());
    sent = backend.lastRequest();
    EXPECT_NE(sent.part(u"image_0"), nullptr);
    EXPECT_EQ(sent.part(u"image"), nullptr);
}

TEST_F(MultipartUpload, AListOfEmptyPathsSendsNoFilePartAndNoCount) {
    QStringList files = {QString(), QString()};
    ASSERT_TRUE(upload(files, {}).ok());
    EXPECT_TRUE(files.isEmpty());
    // With no files left there is no field "0" either: a count of zero is not sent, so the form is
    // empty.
    EXPECT_TRUE(backend.lastRequest().parts.isEmpty());
}

TEST_F(MultipartUpload, FieldsGoAsTheirTextForms) {
    boost::json::object values;
    values["count"] = 5;
    // A double with a whole value keeps its decimal, so 2.0 goes out as "2.0" while the integer 5
    // goes out as "5". Null becomes the word "null", not an empty text.
    values["price"] = 2.0;
    values["ratio"] = 2.5;
    values["active"] = true;
    values["note"] = nullptr;
    values["name"] = "Sara";
    const auto fields = network_utils::getMultipartFields(values);
    // The comparison includes the order, which follows the order in which the values were put into
    // the object.
    const QList<QPair<QString, QString>> expected = {{"count", "5"},     {"price", "2.0"}, {"ratio", "2.5"},
                                                     {"active", "true"}, {"note", "null"}, {"name", "Sara"}};
    EXPECT_EQ(fields, expected);
}

TEST_F(MultipartUpload, TwoStepSendReportsThroughItsCallbacks) {
    backend.respondJson("POST", "/api/save-bank", 422, R"({"message":"IBAN is invalid"})");
    // A 200 whose body says "status":false. The two-step call does not look into it: the success
    // callback gets the body unchanged, and judging it is left to the caller.
    backend.respondJson("POST", "/api/service-save", 200, R"({"status":false,"message":"kept"})");
    backend.respondJson("POST", "/api/update-profile", 401, R"({"code":"token_expired"})");
    backend.respondJson("POST", "/api/crash", 500, "<html>Fatal error in line 12</html>");
    int renewals = 0;
    session.signIn(QStringLiteral("t1"));
    SessionRecovery recovery;
    // Installed so that a renewal would be noticed. The lambda itself is no coroutine; it merely
    // passes on the task, so nothing depends on its captures once the call is running.
    recovery.renewSession = [&renewals] { return countRenewal(&renewals); };
    transport().setSessionRecovery(recovery);

    const Callbacks rejected = send(QStringLiteral("save-bank"));
    EXPECT_EQ(rejected.errors, QStringList{QStringLiteral("IBAN is invalid")});
    EXPECT_TRUE(rejected.successes.isEmpty());

    const Callbacks kept = send(QStringLiteral("service-save"));
    EXPECT_TRUE(kept.errors.isEmpty());
    EXPECT_EQ(kept.successes, QStringList{QStringLiteral(R"({"status":false,"message":"kept"})")});

    const Callbacks expired = send(QStringLiteral("update-profile"));
    EXPECT_EQ(expired.errors,
              QStringList{QStringLiteral("Your secure session has ended. Please sign in again.")});
    // An expired token ends the upload with a message. The renewal hook must stay untouched, even
    // though the transport has one.
    EXPECT_EQ(renewals, 0);

    const Callbacks crashed = send(QStringLiteral("crash"));
    // The body of a server error is HTML with internal details. The user gets a general text, and
    // nothing of the body shows through.
    EXPECT_EQ(crashed.errors,
              QStringList{QStringLiteral("ZELTO is temporarily unavailable. Please try again in a moment.")});
    EXPECT_EQ(backend.lastRequest().part(u"name")->body, "Sara");
}

TEST_F(MultipartUpload, ATimedOutUploadFailsWithTheUploadTextInTheUsersLanguage) {
    session.language = QStringLiteral("ar");
    backend.respond("POST", "/api/zelto-sites/5/assets", ScriptedResponse::json(200, "{}").withDelay(60s));
    QStringList files = {file(QStringLiteral("logo.png"), "PNG!")};
    // The shared outcome lets the upload stay open while the test moves the clock. run() would
    // only return once the upload had ended.
    auto outcome = std::make_shared<SharedOutcome<std::optional<boost::json::value>>>();
    SharedOutcome<std::optional<boost::json::value>>::settleFrom(
        outcome, network_utils::buildMultiPartResponse(QStringLiteral("zelto-sites/5/assets"),
                                                       QStringLiteral("image"), files, {}));
    // The clock may move only after the request has reached the back end. The time-out then falls
    // on an upload that is waiting for its answer, not on one that has yet to start.
    ASSERT_TRUE(backend.waitForRequests(1));
    clock.advance(RestTransport::kRequestTimeout);
    ASSERT_TRUE(pumpUntil([&] { return outcome->isSettled(); }));
    const auto result = drive(SharedOutcome<std::optional<boost::json::value>>::wait(outcome), clock);
    const ZeltoNetworkException error = result.networkError();
    EXPECT_EQ(error.code(), QStringLiteral("upload_timeout"));
    EXPECT_EQ(error.message(), QStringLiteral("يستغرق الرفع وقتًا أطول من المتوقع. يرجى المحاولة مرة أخرى."));
    // No answer ever came, so there is no status code, and the error must not invent one.
    EXPECT_EQ(error.statusCode(), std::nullopt);
}

TEST_F(MultipartUpload, AnUploadWhoseConnectionDropsIsNotSentAgain) {
    // Qt would silently send it once more on a new connection; the back end may already have it.
    backend.respond("POST", "/api/drop", ScriptedResponse::dropConnection());
    const Callbacks dropped = send(QStringLiteral("drop"));
    EXPECT_EQ(dropped.errors,
              QStringList{QStringLiteral("The upload could not be completed. Please try again.")});
    EXPECT_EQ(backend.requestsTo("POST", u"/api/drop").size(), 1);
}

TEST_F(MultipartUpload, UnreadableFilesAndLostBackEndsFailTheUpload) {
    QStringList missing = {QDir(folder.path()).filePath(QStringLiteral("gone.png"))};
    EXPECT_EQ(upload(missing, {}).networkError().code(), QStringLiteral("upload_failed"));
    // The missing file is noticed before anything is sent, so the back end sees no request at all.
    EXPECT_EQ(backend.requestCount(), 0);

    backend.stop();
    QStringList files = {file(QStringLiteral("logo.png"), "PNG!")};
    // The file is readable this time and the server is gone, which has to give a different code
    // than the unreadable file above.
    EXPECT_EQ(upload(files, {}).networkError().code(), QStringLiteral("offline"));
}

}  // namespace

namespace {

using namespace network_tests;

// Uploads of real sizes: progress, cancel, files that change under the upload, the stall bound.
class StreamedUpload : public MultipartUpload {
protected:
    using Result = std::optional<boost::json::value>;

    // Starts an upload and returns while it is still open, so a test can remove files or let
    // callbacks act in the meantime. settled() later collects the result.
    std::shared_ptr<SharedOutcome<Result>> start(QStringList& files, network_utils::UploadOptions options) {
        auto outcome = std::make_shared<SharedOutcome<Result>>();
        SharedOutcome<Result>::settleFrom(
            outcome, network_utils::buildMultiPartResponse(QStringLiteral("zelto-sites/5/assets"),
                                                           QStringLiteral("image"), files, {}, std::move(options)));
        return outcome;
    }

    // Waits with a limit of 20 s, since the big files need longer than the small ones, and then
    // reads the finished result.
    Outcome<Result> settled(const std::shared_ptr<SharedOutcome<Result>>& outcome) {
        EXPECT_TRUE(pumpUntil([&] { return outcome->isSettled(); }, 20s));
        return drive(SharedOutcome<Result>::wait(outcome), clock);
    }

    // Fills the file with a repeating alphabet, so a piece that is lost or moved shows in the
    // content and not just in the size. The buffer starts uninitialised, so the loop has to write
    // every byte. The size is computed in int, which overflows from 2048 megabytes on.
    QString bigFile(const QString& name, int megabytes) {
        QByteArray bytes(megabytes * 1024 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>('a' + i % 26);
        }
        return file(name, bytes);
    }

    QList<QPair<qint64, qint64>> reports;
};

TEST_F(StreamedUpload, ProgressClimbsToTheTotalAndTheFilesArriveWhole) {
    QStringList files = {bigFile(QStringLiteral("a.jpg"), 6), file(QStringLiteral("b.jpg"), "B")};
    network_utils::UploadOptions options;
    options.progress = [this](qint64 sent, qint64 total) { reports.append({sent, total}); };
    ASSERT_TRUE(settled(start(files, options)).ok());

    ASSERT_FALSE(reports.isEmpty());
    const qint64 total = reports.last().second;
    // The total covers the whole form with its part headers, boundaries and the second file, so it
    // is larger than the 6 MiB of the first file alone.
    EXPECT_GT(total, 6 * 1024 * 1024);
    EXPECT_EQ(reports.last().first, total);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, total);
        EXPECT_LE(reports[i].first, total);
        if (i > 0) {
            // Strictly greater: a report that repeats the last figure is an error too, not just
            // one that falls back.
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        }
    }
    const RecordedRequest sent = backend.lastRequest();
    ASSERT_NE(sent.part(u"image_0"), nullptr);
    EXPECT_EQ(sent.part(u"image_0")->body.size(), 6 * 1024 * 1024);
    // The alphabet repeats every 26 bytes, so offset 26 starts again with "abc".
    EXPECT_EQ(sent.part(u"image_0")->body.mid(26, 3), "abc");
    EXPECT_EQ(sent.part(u"image_1")->body, "B");
    EXPECT_EQ(sent.part(u"0")->body, "2");
}

TEST_F(StreamedUpload, ACancelMidWayEndsTheUploadAsTheUsersChoice) {
    QStringList files = {bigFile(QStringLiteral("a.jpg"), 24)};
    const auto cancel = CancelHandle::create();
    network_utils::UploadOptions options;
    options.cancel = cancel;
    options.progress = [&](qint64 sent, qint64 total) {
        reports.append({sent, total});
        // Cancels from inside the progress callback once more than 1 MiB is out. With 24 MiB in
        // the file, most of the upload is still ahead at that point.
        if (sent > 1024 * 1024) {
            cancel->cancel();
        }
    };
    const auto error = settled(start(files, options)).networkError();
    EXPECT_EQ(error.code(), QStringLiteral("request_cancelled"));
    EXPECT_TRUE(error.isCancellation());
    ASSERT_FALSE(reports.isEmpty());
    // The last report stays below the total, which shows that the upload stopped midway and did
    // not run on to its end after the cancel.
    EXPECT_LT(reports.last().first, reports.last().second);
}

TEST_F(StreamedUpload, AFileThatVanishesOrShrinksFailsTheUpload) {
    QStringList vanishing = {file(QStringLiteral("gone.jpg"), "JPEG")};
    const auto gone = start(vanishing, {});
    // Removed after it was looked at, before the connection read it.
    ASSERT_TRUE(QFile::remove(vanishing.first()));
    EXPECT_EQ(settled(gone).networkError().code(), QStringLiteral("upload_failed"));

    const QString path = bigFile(QStringLiteral("shrinks.jpg"), 24);
    QStringList shrinking = {path};
    network_utils::UploadOptions options;
    // The first report already cuts the file to 1 KiB while most of its 24 MiB is still unread.
    // The promised bytes can no longer be delivered, so the upload has to fail and not send a
    // short or padded file.
    options.progress = [&path](qint64, qint64) { QFile::resize(path, 1024); };
    EXPECT_EQ(settled(start(shrinking, options)).networkError().code(), QStringLiteral("upload_failed"));
}

TEST_F(StreamedUpload, ASlowUploadThatKeepsMovingIsNotTimedOut) {
    // Each report moves the hand-driven clock on by a second: well past 30 s in all, never 30 s idle.
    QStringList files = {bigFile(QStringLiteral("slow.jpg"), 8)};
    const auto began = clock.monotonic();
    network_utils::UploadOptions options;
    options.progress = [this](qint64 sent, qint64 total) {
        reports.append({sent, total});
        clock.advance(1s);
    };
    ASSERT_TRUE(settled(start(files, options)).ok());
    // How many reports come depends on how the connection splits the data. Each is worth one
    // second, so with 31 or fewer the test could not clearly pass the 30 s limit and would prove
    // nothing.
    if (reports.size() <= 31) {
        GTEST_SKIP() << "the upload went out in too few pieces to pass 30 s";
    }
    EXPECT_GT(clock.monotonic() - began, RestTransport::kUploadStallTimeout);
}

}  // namespace
