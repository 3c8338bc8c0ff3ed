// Tests for the deal functions against the loopback back end: the paged deals list, the deal case
// detail, update and QR link, saving and reading deal records, shops, and the caches the sign-out empties.
#include "account_test_support.h"

#include "networks/rest_apis_deals.h"
#include "utils/event_bus.h"

#include <QFile>
#include <QTemporaryDir>

using namespace account_tests;

namespace {

class DealApiTest : public AccountFixture {};

// An answer of `count` deal cases with ids from `firstId`.
std::string bookingPage(int count, int firstId = 1, std::string_view extra = {}) {
    // bookingPage(2, 26) gives {"data":[{"id":26},{"id":27}]}, and a count of 0 an empty list. The
    // extra text is placed behind the list unchanged, so it has to begin with its own comma.
    std::string json = R"({"data":[)";
    for (int index = 0; index < count; ++index) {
        json += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId + index) + "}";
    }
    return json + "]" + std::string(extra) + "}";
}

std::vector<std::int64_t> ids(const rest_apis::BookingList& list) {
    std::vector<std::int64_t> result;
    for (const BookingData& booking : list.rows()) {
        // A row without an id is shown as -1 instead of being skipped, so positions in the result
        // match positions in the list.
        result.push_back(booking.id.value_or(-1));
    }
    return result;
}

}  // namespace

// ---- Deals list ----------------------------------------------------------------------------------

TEST_F(DealApiTest, DealsListPagesOf25AndTheFilterQuery) {
    signIn();
    // The same list object is passed to each call below: the function fills the caller's list, and
    // later pages build on what is already in it.
    auto list = std::make_shared<rest_apis::BookingList>();
    std::vector<bool> lastPages;
    const auto lastPage = [&lastPages](bool last) { lastPages.push_back(last); };

    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(25, 1));
    rest_apis::BookingListQuery query;
    // The ampersand and the equals sign would split the value into further query items if they
    // were not escaped on the way out.
    query.search = QStringLiteral("Marina & Co=1");
    query.status = QStringLiteral("pending,approved");
    query.ownHandymanId = QStringLiteral("7");
    ASSERT_TRUE(run(rest_apis::getBookingList(query, list, lastPage)).ok());
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.queryItem(u"search"), QStringLiteral("Marina & Co=1")) << "one value, whatever it holds";
    EXPECT_EQ(sent.queryItem(u"status"), QStringLiteral("pending,approved"));
    EXPECT_EQ(sent.queryItem(u"handyman_id"), QStringLiteral("7"));
    // The page number has to be the last item of the query, which is why the end of the list is
    // compared and not just the value.
    EXPECT_EQ(sent.queryItems.back(), (QPair<QString, QString>{QStringLiteral("page"), QStringLiteral("1")}));
    EXPECT_EQ(sent.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_FALSE(sent.hasQueryItem(u"date_from")) << "empty filters are left out";

    // One row fewer than a full page, with ids that continue after the first 25.
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(24, 26));
    query.page = 2;
    ASSERT_TRUE(run(rest_apis::getBookingList(query, list, lastPage)).ok());
    EXPECT_EQ(list->rows().size(), 49u) << "page 2 appends";
    EXPECT_EQ(lastPages, (std::vector<bool>{false, true})) << "exactly 25 rows means more may follow";

    // 26 rows are more than a page should hold, and this still counts as the last page: the test
    // for more is equality with 25, not "at least 25".
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(26, 100));
    query.page = 1;
    ASSERT_TRUE(run(rest_apis::getBookingList(query, list, lastPage)).ok());
    EXPECT_EQ(ids(*list).front(), 100) << "a new page 1 replaces the rows";
    EXPECT_EQ(list->rows().size(), 26u);
    EXPECT_TRUE(lastPages.back());
    // Comparing shared pointers compares addresses, so this would fail for a copy with equal rows.
    EXPECT_EQ(rest_apis::cachedBookingList(), list) << "the cache refers to the caller's list itself";
    EXPECT_FALSE(store().isLoading());

    // If the total is an exact multiple of 25, the last filled page looks as if more may follow,
    // and the next request returns nothing. That empty answer has to end the paging.
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(0));
    query.page = 2;
    ASSERT_TRUE(run(rest_apis::getBookingList(query, list, lastPage)).ok());
    EXPECT_TRUE(lastPages.back()) << "an empty page ends the list";
}

TEST_F(DealApiTest, DealsListFailureKeepsTheListAndClearsTheBusyFlag) {
    signIn();
    auto list = std::make_shared<rest_apis::BookingList>();
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(3));
    ASSERT_TRUE(run(rest_apis::getBookingList({}, list)).ok());

    // Three ways to fail: a 200 with a row that cannot be read, a 200 whose status field is false,
    // and an HTTP error. Each must leave the three rows of the first answer alone.
    for (const auto& [status, body] : {std::pair{200, std::string(R"({"data":[{"customer_id":"3"}]})")},
                                       std::pair{200, std::string(R"({"status":false,"message":"No"})")},
                                       std::pair{500, std::string("{}")}}) {
        backend.respondJson("GET", QStringLiteral("/api/booking-list"), status, body);
        // The flag is raised by hand, so finding it lowered afterwards proves that the failing
        // call cleared it.
        store().setLoading(true);
        EXPECT_FALSE(run(rest_apis::getBookingList({}, list)).ok()) << body;
        EXPECT_EQ(list->rows().size(), 3u) << "page 1 empties the list only once its answer is read";
        EXPECT_FALSE(store().isLoading());
    }
}

TEST_F(DealApiTest, EarningsAreReportedOnlyWithATotalAndABreakdown) {
    signIn();
    // Begins with a comma because it is appended behind another field in the answer.
    constexpr char kBreakdown[] =
        R"(,"payment_breakdown":{"admin_earned":"1","handyman_earned":"2","provider_earned":"3","tax":"0","discount":"0"})";
    struct Case {
        std::string extra;
        bool reported;
    };
    // The total counts as missing when it is empty and also when it is the word "null" as text.
    // The last case has a proper total but no breakdown, and that is not reported either.
    for (const Case& c : {Case{std::string(R"(,"total_earning":"1,200.00")") + kBreakdown, true},
                          Case{std::string(R"(,"total_earning":"null")") + kBreakdown, false},
                          Case{std::string(R"(,"total_earning":"")") + kBreakdown, false},
                          Case{R"(,"total_earning":"5")", false}}) {
        backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(1, 1, c.extra));
        // A fresh optional for each case, so a value in it means the callback ran for this answer.
        std::optional<QString> total;
        const auto earnings = [&total](const QString& text, const PaymentBreakdown&) { total = text; };
        // Neither a list nor a last-page callback is given; the earnings must be reported without
        // them.
        ASSERT_TRUE(run(rest_apis::getBookingList({}, nullptr, {}, earnings)).ok()) << c.extra;
        EXPECT_EQ(total.has_value(), c.reported) << c.extra;
    }
}

// ---- Deal case detail ----------------------------------------------------------------------------

TEST_F(DealApiTest, DetailIsCachedOncePerDealCase) {
    signIn();
    int answers = 0;
    // The handler returns the id it was asked for and numbers its answers, so a cached entry shows
    // which request it came from. It reads booking_id as a string, so the requests here have to
    // send it as text.
    backend.on("POST", QStringLiteral("/api/booking-detail"), [&answers](const RecordedRequest& request) {
        const std::string id = boost::json::value_to<std::string>(request.jsonBody().at("booking_id"));
        return ScriptedResponse::json(200, R"({"booking_detail":{"id":)" + id +
                                               R"(,"status_label":"answer )" + std::to_string(++answers) +
                                               R"("}})");
    });
    const boost::json::object first{{"booking_id", "7"}};
    ASSERT_TRUE(run(rest_apis::bookingDetail(first)).ok());
    // The request carries one field more than the caller passed: the commission breakdown is asked
    // for every time.
    EXPECT_EQ(
        backend.lastRequest().jsonBody(),
        boost::json::value(boost::json::object{{"booking_id", "7"}, {"include_commission_breakdown", 1}}));
    ASSERT_TRUE(run(rest_apis::bookingDetail(boost::json::object{{"booking_id", "8"}})).ok());
    // Asking for case 7 again still goes to the server, as the third answer. The cache is filled
    // by each call but does not replace the request.
    ASSERT_TRUE(run(rest_apis::bookingDetail(first)).ok());

    const auto& cache = main::cachedBookingDetailList();
    ASSERT_EQ(cache.size(), 2u);
    // Case 7 was cached first but now stands behind 8: its old entry was removed and the new one
    // added at the end, so there is still one entry per case.
    EXPECT_EQ(cache[0].bookingId(), 8);
    EXPECT_EQ(cache[1].bookingId(), 7);
    EXPECT_EQ(cache[1].bookingDetail->statusLabel, QStringLiteral("answer 3")) << "the newest answer wins";

    // The id comes as text here, which makes the answer unreadable. The call fails, and the entry
    // from the third answer has to stay as it was.
    backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 200,
                        R"({"booking_detail":{"id":"7"}})");
    EXPECT_FALSE(run(rest_apis::bookingDetail(first)).ok());
    EXPECT_EQ(rest_apis::cachedBookingDetail(7)->bookingDetail->statusLabel, QStringLiteral("answer 3"));
    // This answer can be read but holds no booking_detail, so the call succeeds although there is
    // no id to cache it under.
    backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 200, R"({"service":{"id":1}})");
    ASSERT_TRUE(run(rest_apis::bookingDetail(first)).ok());
    EXPECT_EQ(main::cachedBookingDetailList().size(), 2u)
        << "an answer without a deal case is not cached";
}

TEST_F(DealApiTest, UpdateAnnouncesItselfOnlyWhenItSucceeded) {
    signIn();
    // Raised by the bus alone. It must be 1 after the successful update and still 1 after the two
    // refused ones.
    int events = 0;
    const EventBus::Subscription subscription = appEventBus().subscribe(
        QString::fromLatin1(app_events::kLiveStreamUpdateBookings), [&events](const QVariant&) { ++events; });

    backend.respondJson("POST", QStringLiteral("/api/booking-update"), 200,
                        R"({"status":true,"message":"Saved"})");
    const auto done =
        run(rest_apis::bookingUpdate(boost::json::object{{"booking_id", 7}, {"show_name_on_deal_page", 1}}));
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done.value->message, QStringLiteral("Saved"));
    EXPECT_EQ(events, 1);

    // A refusal can be an HTTP error or a 200 with status false; in neither case may listeners be
    // told to reload.
    for (const auto& [status, body] :
         {std::pair{422, R"({"message":"Locked"})"}, std::pair{200, R"({"status":false})"}}) {
        backend.respondJson("POST", QStringLiteral("/api/booking-update"), status, body);
        EXPECT_FALSE(run(rest_apis::bookingUpdate(boost::json::object{{"booking_id", 7}})).ok()) << body;
    }
    EXPECT_EQ(events, 1) << "a failed update emits nothing";

    backend.respondJson("POST", QStringLiteral("/api/booking-generate-qr"), 200,
                        R"({"booking_detail":{"id":7,"qr_link":"https://zelto.example/d/abc"}})");
    const auto qr =
        run(rest_apis::generateBookingQr(boost::json::object{{"booking_id", "7"}, {"user_id", 7}}));
    ASSERT_TRUE(qr.ok());
    // The link is read from the booking_detail object of the answer, not from its top level.
    EXPECT_EQ(qr.value->bookingDetail->qrLink, QStringLiteral("https://zelto.example/d/abc"));
}

// ---- Deal records --------------------------------------------------------------------------------

TEST_F(DealApiTest, SaveSendsFieldsZonesAndNumberedAttachments) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/service-save"), 200,
                        R"({"service_id":31,"message":"Deal saved"})");
    // The folder and its files are deleted when this object goes out of scope, so it has to
    // outlive the save that reads them.
    QTemporaryDir folder;
    QStringList files;
    for (int index = 0; index < 3; ++index) {
        files.append(folder.filePath(QStringLiteral("f%1.pdf").arg(index)));
        // The file is closed at the end of each round, so its content is on disk before the
        // upload. Each file holds its own index, which lets the parts below be matched to the
        // order of the list.
        QFile file(files.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(index));
    }
    // One field for each kind of value that has to become form text. service_zones is also given
    // here, to see that it yields to the zones passed as an argument.
    const boost::json::object fields{{"name", "Marina"}, {"price", 12.5},        {"whole", 3.0},
                                     {"note", nullptr},  {"is_featured", false}, {"service_zones", "old"}};
    const auto saved = run(rest_apis::addServiceMultiPartWithResult(files, {4, 9}, fields));
    // Three separate steps: the task ended without an exception, it returned an object, and that
    // object is not the error form. A refused save passes the first two as well.
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(*saved.value);
    EXPECT_FALSE(rest_apis::isSaveError(*saved.value));
    EXPECT_EQ((*saved.value)->at("service_id"), boost::json::value(31));

    const RecordedRequest sent = backend.lastRequest();
    const auto field = [&sent](const char16_t* name) {
        const RecordedPart* part = sent.part(QStringView(name));
        // The marker text keeps a part that was not sent apart from one that was sent empty.
        return part == nullptr ? QByteArray("<absent>") : part->body;
    };
    EXPECT_EQ(field(u"price"), QByteArray("12.5"));
    // A whole number held as a double keeps its ".0".
    EXPECT_EQ(field(u"whole"), QByteArray("3.0"));
    EXPECT_EQ(field(u"note"), QByteArray("null"));
    EXPECT_EQ(field(u"is_featured"), QByteArray("false"));
    // The zones 4 and 9 replace the "old" from the fields and are sent as one part holding a JSON
    // list.
    EXPECT_EQ(field(u"service_zones"), QByteArray("[4,9]"));
    EXPECT_EQ(field(u"attachment_count"), QByteArray("3"));
    for (int index = 0; index < 3; ++index) {
        // utf16() points into a temporary string that lives until the end of the full expression,
        // which covers the lookup.
        EXPECT_EQ(field(reinterpret_cast<const char16_t*>(
                      QStringLiteral("service_attachment_%1").arg(index).utf16())),
                  QByteArray::number(index));
    }
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer tok-7"));
    EXPECT_EQ(services->toasts.back(), QStringLiteral("Deal saved"));
    EXPECT_FALSE(store().isLoading());

    // Without files the count is left out rather than sent as 0.
    ASSERT_TRUE(run(rest_apis::addServiceMultiPartWithResult({}, {}, fields)).ok());
    EXPECT_EQ(backend.lastRequest().part(u"attachment_count"), nullptr);
    EXPECT_EQ(backend.lastRequest().part(u"service_attachment_0"), nullptr);
    EXPECT_EQ(backend.lastRequest().part(u"service_zones")->body, QByteArray("old"))
        << "no zones: as the fields say";
}

TEST_F(DealApiTest, ARefusedSaveIsTheErrorObjectWithItsMessage) {
    signIn();
    for (const auto& [status, body, message] :
         {std::tuple{422, R"({"message":"Name is required"})", "Name is required"},
          std::tuple{200, R"({"status":false,"message":"Developer blocked"})", "Developer blocked"}}) {
        // Emptied for each case, so the toast found below belongs to this save and not to the one
        // before.
        services->toasts.clear();
        backend.respondJson("POST", QStringLiteral("/api/service-save"), status, body);
        const auto saved =
            run(rest_apis::addServiceMultiPartWithResult({}, {}, boost::json::object{{"name", "x"}}));
        // A refused save does not fail the task: the refusal is turned into an object, so callers
        // have to ask isSaveError() and cannot rely on ok().
        ASSERT_TRUE(saved.ok());
        EXPECT_TRUE(rest_apis::isSaveError(*saved.value)) << body << ": never a success";
        EXPECT_EQ((*saved.value)->at("message"), boost::json::value(message));
        ASSERT_FALSE(services->toasts.empty());
        EXPECT_EQ(services->toasts.back(), QString::fromUtf8(message));
        EXPECT_FALSE(store().isLoading());
    }
    // No server answer is involved in this failure, as the file cannot be opened. It still has to
    // take the form of a refused save and leave the busy flag lowered.
    const auto missing =
        run(rest_apis::addServiceMultiPartWithResult({QStringLiteral("/nonexistent/f.pdf")}, {}, {}));
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(rest_apis::isSaveError(*missing.value)) << "an unreadable file is a failed save, not a crash";
    EXPECT_FALSE(store().isLoading());
}

TEST_F(DealApiTest, ServiceDetailIsCachedPerDealRecordAndDeleteUsesThePath) {
    signIn();
    int answers = 0;
    // The name counts the answers, so "v2" in the cache means that the second answer replaced the
    // first.
    backend.on("POST", QStringLiteral("/api/service-detail"), [&answers](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, R"({"service_detail":{"id":12,"name":"v)" + std::to_string(++answers) + R"("}})");
    });
    ASSERT_TRUE(run(rest_apis::getServiceDetail(boost::json::object{{"service_id", 12}})).ok());
    ASSERT_TRUE(run(rest_apis::getServiceDetail(boost::json::object{{"service_id", 12}})).ok());
    ASSERT_EQ(main::listOfCachedData().size(), 1u);
    EXPECT_EQ(main::listOfCachedData()[0].second.serviceDetail->name, QStringLiteral("v2"));
    // The handler would still answer with record 12, but the call with the text id "13" fails and
    // leaves the cache as it was.
    EXPECT_FALSE(run(rest_apis::getServiceDetail(boost::json::object{{"service_id", "13"}})).ok());
    EXPECT_EQ(main::listOfCachedData().size(), 1u);

    backend.respondJson("POST", QStringLiteral("/api/service-delete/12"), 200, R"({"message":"Deleted"})");
    const auto deleted = run(rest_apis::deleteService(12));
    ASSERT_TRUE(deleted.ok());
    EXPECT_EQ(deleted.value->message, QStringLiteral("Deleted"));
    EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/api/service-delete/12"));
    EXPECT_NE(backend.lastRequest().body.trimmed(), QByteArray("{}")) << "no fields of its own";
}

// ---- Shops ---------------------------------------------------------------------------------------

TEST_F(DealApiTest, ShopsOfTheAgencyReplaceTheList) {
    backend.respondJson("GET", QStringLiteral("/api/shop-list"), 200, R"({"data":[{"id":1},{"id":2}]})");
    signIn();
    auto shops = std::make_shared<std::vector<ShopModel>>();
    std::optional<bool> last;
    // The caller asks for provider 10, but the signed-in account's own id 7 is sent in its place.
    // Two rows are less than a full page, so the callback reports the last page.
    ASSERT_TRUE(run(rest_apis::getShopList([&last](bool value) { last = value; }, QStringLiteral("10"),
                                           QStringLiteral("12"), shops))
                    .ok());
    EXPECT_EQ(shops->size(), 2u);
    EXPECT_EQ(last, true);
    EXPECT_EQ(backend.lastRequest().queryItem(u"provider_id"), QStringLiteral("7")) << "an agent's own shops";
    EXPECT_EQ(backend.lastRequest().queryItem(u"service_id"), QStringLiteral("12"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"page"), QStringLiteral("1"));
    ASSERT_TRUE(run(rest_apis::getShopList({}, QStringLiteral("all"), {}, shops)).ok());
    EXPECT_EQ(shops->size(), 2u) << "a second call replaces the list";

    std::string employee = kAccount;
    // The 22 is the length of the searched text: 11 for the quoted key, 1 for the colon, 10 for
    // the quoted value. If kAccount no longer held that text, find() would return npos and
    // replace() would throw.
    employee.replace(employee.find(R"("user_type":"provider")"), 22, R"("user_type":"handyman")");
    // A handyman account sends the id of the provider it belongs to, again regardless of the 10
    // that was asked for. An id of 0 means there is none, and the query value is then empty.
    for (const auto& [providerId, expected] : {std::pair{"4", "4"}, std::pair{"0", ""}}) {
        std::string account = employee;
        account.replace(account.find(R"("provider_id":4)"), 15,
                        std::string(R"("provider_id":)") + providerId);
        signIn(account);
        ASSERT_TRUE(run(rest_apis::getShopList({}, QStringLiteral("10"), {}, shops)).ok());
        EXPECT_EQ(backend.lastRequest().queryItem(u"provider_id"), QString::fromLatin1(expected))
            << providerId;
    }
}

// ---- Sign-out ------------------------------------------------------------------------------------

TEST_F(DealApiTest, SignOutEmptiesTheDealCaches) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/booking-list"), 200, bookingPage(2));
    backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 200, R"({"booking_detail":{"id":7}})");
    backend.respondJson("POST", QStringLiteral("/api/service-detail"), 200,
                        R"({"service_detail":{"id":12}})");
    // No list is passed, yet the cache must hold one afterwards, so the function makes its own in
    // that case.
    ASSERT_TRUE(run(rest_apis::getBookingList({}, nullptr)).ok());
    ASSERT_TRUE(run(rest_apis::bookingDetail({})).ok());
    ASSERT_TRUE(run(rest_apis::getServiceDetail(boost::json::object{{"service_id", 12}})).ok());
    // Without this check the test would also pass if the list had not been cached in the first
    // place.
    ASSERT_TRUE(rest_apis::cachedBookingList());

    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_FALSE(rest_apis::cachedBookingList());
    EXPECT_TRUE(main::cachedBookingDetailList().empty())
        << "another account must not see these deal cases";
    EXPECT_TRUE(main::listOfCachedData().empty());
}

// ---- Overlapping pages ---------------------------------------------------------------------------

namespace {

// QCoro tasks start when they are created, so both requests are already under way and this wrapper
// just collects them. Taking them by value keeps them in the coroutine frame while it waits. If
// the first one fails, its exception leaves here before the second is awaited.
QCoro::Task<void> awaitBoth(QCoro::Task<std::shared_ptr<rest_apis::BookingList>> first,
                            QCoro::Task<std::shared_ptr<rest_apis::BookingList>> second) {
    co_await std::move(first);
    co_await std::move(second);
}

}  // namespace

TEST_F(DealApiTest, OverlappingPagesKeepRequestOrderAndALatePageOfAnOldQueryIsDropped) {
    signIn();
    // Page 1 answers slowly, page 2 at once; a search for "old" answers slowest of all.
    backend.on("GET", QStringLiteral("/api/booking-list"), [](const RecordedRequest& request) {
        // Its 25 rows start at 900, so a row of this answer could not be mistaken for one of the
        // current query.
        if (request.queryItem(u"search") == QLatin1String("old")) {
            return ScriptedResponse::json(200, bookingPage(25, 900))
                .withDelay(std::chrono::milliseconds(300));
        }
        const bool first = request.queryItem(u"page") == QLatin1String("1");
        // Page 1 holds ids 1 to 25 and page 2 holds 26 to 28. Page 2 arrives about 150 ms earlier
        // and has to wait for page 1.
        ScriptedResponse answer = ScriptedResponse::json(200, bookingPage(first ? 25 : 3, first ? 1 : 26));
        return first ? answer.withDelay(std::chrono::milliseconds(150)) : answer;
    });
    auto list = std::make_shared<rest_apis::BookingList>();
    std::vector<bool> lastPages;
    const auto lastPage = [&lastPages](bool last) { lastPages.push_back(last); };

    rest_apis::BookingListQuery old;
    old.search = QStringLiteral("old");
    rest_apis::BookingListQuery first;
    rest_apis::BookingListQuery second;
    second.page = 2;
    // The order of these three calls is the point of the test, as each request starts with its
    // call. The query without a search text makes the older one outdated while it is still
    // waiting.
    auto stale = rest_apis::getBookingList(old, list, lastPage);
    auto pageOne = rest_apis::getBookingList(first, list, lastPage);
    auto pageTwo = rest_apis::getBookingList(second, list, lastPage);
    ASSERT_TRUE(run(awaitBoth(std::move(pageOne), std::move(pageTwo))).ok());
    // The outdated request is awaited too, so its late answer has arrived before the list is
    // checked. Being dropped is not a failure for its caller.
    ASSERT_TRUE(run(std::move(stale)).ok());

    const std::vector<std::int64_t> got = ids(*list);
    ASSERT_EQ(got.size(), 28u) << "the old query's late page is never appended";
    EXPECT_EQ(got.front(), 1);
    EXPECT_EQ(got[25], 26) << "page 2 came first but is applied after page 1";
    // Two entries for three requests: the dropped page must not call back either, since its 25
    // rows would have added another false.
    EXPECT_EQ(lastPages, (std::vector<bool>{false, true}));
}
