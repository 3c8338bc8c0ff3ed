// A listings client that answers from the test's script and records what the wizard asked.
#pragma once

#include "models/listings/listing_records.h"
#include "networks/listings/zelto_listing_api.h"
#include "networks/zelto_network_exception.h"
#include "utils/json_read.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QTimer>

#include <boost/json.hpp>

#include <deque>
#include <functional>
#include <optional>

// Replays scripted answers in place of network requests and records what was asked, so a test can
// lead the wizard through success, refusal and delay. Apart from config, which records nothing, an
// override notes its call first, then waits out a scripted delay if it has one, then throws if its
// failure is set, and otherwise answers. A refused call therefore still shows up in the counts and
// bodies. Uploaded images gather in one shared list, which later updates, uploads and fetches hand
// back as the listing's media.
class ListingWizardFakeApi final : public ZeltoListingApi {
public:
    // The address and token just satisfy the base constructor; the overrides below answer without
    // using either.
    ListingWizardFakeApi() : ZeltoListingApi(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("t")) {}

    // Script: the answers; a set failure makes that call throw.
    boost::json::object configAnswer = boost::json::object{};
    std::optional<QString> configFailure;
    // Answers and delays are separate queues, each used from the front, one entry per call. When
    // they run out, a call answers at once with an empty object.
    std::deque<boost::json::object> pricingAnswers;
    std::deque<int> pricingDelaysMs;
    bool pricingFails = false;
    // Creating does not advance this id, so two creates in one test both answer 41 unless the test
    // changes it in between.
    qint64 nextId = 41;
    bool createFails = false;
    int createDelayMs = 0;
    bool updateFails = false;
    bool uploadFails = false;
    bool submitFails = false;
    bool fetchFails = false;

    // Record.
    int creates = 0;
    int updates = 0;
    int submits = 0;
    int fetches = 0;
    // Creates and updates share this list in call order, so front() is an update when the wizard
    // opened on a stored listing.
    std::vector<boost::json::object> bodies;
    std::vector<QStringList> uploads;
    std::vector<boost::json::object> pricingBodies;

    static ZeltoNetworkException refusal(const QString& message) {
        return ZeltoNetworkException(QStringLiteral("request_failed"), message);
    }

    QCoro::Task<boost::json::object> config() override {
        if (configFailure) {
            throw refusal(*configFailure);
        }
        co_return configAnswer;
    }

    QCoro::Task<boost::json::object> pricing(std::optional<qint64> packageId, QList<qint64> addonIds,
                                             QList<qint64> portalFeeIds) override {
        pricingBodies.push_back(listing_api::pricingBody(packageId, addonIds, portalFeeIds));
        // Delay and answer are both taken before the wait, so overlapping calls are paired by the
        // order they were made, not the order they finish.
        const int delay = pricingDelaysMs.empty() ? 0 : pricingDelaysMs.front();
        if (!pricingDelaysMs.empty()) {
            pricingDelaysMs.pop_front();
        }
        boost::json::object answer;
        if (!pricingAnswers.empty()) {
            answer = pricingAnswers.front();
            pricingAnswers.pop_front();
        }
        if (delay > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delay);
            co_await timer;
        }
        // Checked after the wait and after an answer was taken, so a refused estimate still uses
        // up its place in both queues.
        if (pricingFails) {
            throw refusal(QStringLiteral("no price"));
        }
        co_return answer;
    }

    QCoro::Task<boost::json::object> createListing(boost::json::object payload) override {
        ++creates;
        // The copy is stored before payload["title"] is read below, because that lookup adds a
        // null title when the key is missing.
        bodies.push_back(payload);
        if (createDelayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(createDelayMs);
            co_await timer;
        }
        if (createFails) {
            throw refusal(QStringLiteral("create refused"));
        }
        boost::json::object data{{"id", nextId}, {"title", payload["title"]}, {"status", "draft"}};
        co_return boost::json::object{{"data", data}};
    }

    QCoro::Task<ZeltoListingItem> updateListing(qint64 id, boost::json::object payload) override {
        ++updates;
        bodies.push_back(payload);
        if (updateFails) {
            throw refusal(QStringLiteral("update refused"));
        }
        ZeltoListingItem item;
        item.id = id;
        item.media = stored;
        co_return item;
    }

    // The progress callback and the cancel handle are ignored, so a scripted upload reports no
    // progress and cannot be cancelled.
    QCoro::Task<ZeltoListingItem> uploadImages(qint64 id, QStringList files, std::function<void(qint64, qint64)>,
                                               std::shared_ptr<CancelHandle>) override {
        uploads.push_back(files);
        if (uploadFails) {
            throw refusal(QStringLiteral("The image upload timed out. Please try again."));
        }
        // Reached after the refusal check, so a refused upload stores nothing: five files refused
        // once and then retried give five images, not ten.
        for (const QString& file : files) {
            ZeltoListingMediaItem media;
            media.type = QStringLiteral("image");
            media.url = QStringLiteral("https://cdn.example/") + file;
            stored.append(media);
        }
        ZeltoListingItem item;
        item.id = id;
        item.media = stored;
        co_return item;
    }

    QCoro::Task<boost::json::object> submit(qint64 id) override {
        ++submits;
        if (submitFails) {
            throw refusal(QStringLiteral("submit refused"));
        }
        co_return boost::json::object{{"data", boost::json::object{{"id", id}, {"status", "pending_review"}}}};
    }

    QCoro::Task<ZeltoListingItem> listing(qint64 id) override {
        ++fetches;
        if (fetchFails) {
            throw refusal(QStringLiteral("read failed"));
        }
        ZeltoListingItem item;
        item.id = id;
        item.status = QStringLiteral("pending_review");
        item.media = stored;
        co_return item;
    }

    // Not kept per listing: whatever id is asked for, the answer carries all images uploaded
    // through this client.
    QList<ZeltoListingMediaItem> stored;
};
