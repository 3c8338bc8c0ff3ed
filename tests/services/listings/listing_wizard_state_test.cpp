// The listing wizard's state: listing type, steps, request body, hydration, configuration load, route
// selections, estimate and the save sequence, against a scripted listings client.
#include "listing_wizard_fake_api.h"

#include "services/listings/listing_payload.h"
#include "services/listings/listing_wizard_state.h"
#include "utils/json_write.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Runs ListingWizardState against the scripted client and checks the form, the request bodies, the
// toasts and the close signals that come out. The harness owns the client and the records, and
// open wires a new state to them through collaborators. A test usually sets the script, calls the
// state, then ends each coroutine with finishTask, which keeps events running so that the client's
// timers can fire. The callbacks hold a plain pointer to the harness, so it has to outlive the
// states opened from it; declaring it first in a test gives that order.
struct WizardHarness {
    std::shared_ptr<ListingWizardFakeApi> api = std::make_shared<ListingWizardFakeApi>();
    QList<qint64> pocketIds;
    QStringList toasts;
    int closes = 0;

    // States opened from one harness share its client and its pocket ids, so an id remembered by
    // one state is known to the next.
    ListingWizardCollaborators collaborators() {
        ListingWizardCollaborators c;
        c.api = api;
        c.isPocketId = [this](qint64 id) { return pocketIds.contains(id); };
        // A QCoro task starts at the call and nothing here is awaited, so the id is stored before
        // the caller gets the task back, and the captured pointer is not needed afterwards.
        c.rememberPocket = [this](qint64 id) -> QCoro::Task<void> {
            pocketIds.append(id);
            co_return;
        };
        c.languageCode = [] { return QStringLiteral("en"); };
        return c;
    }

    std::unique_ptr<ListingWizardState> open(const QString& type, std::optional<ZeltoListingItem> initial = {}) {
        auto state = std::make_unique<ListingWizardState>(std::move(initial), type, collaborators());
        // No receiver object is given, so the connection lasts as long as the state itself. The
        // signal's flag is dropped and just the text is kept.
        QObject::connect(state.get(), &ListingWizardState::toastRequested,
                         [this](const QString& message, bool) { toasts.append(message); });
        QObject::connect(state.get(), &ListingWizardState::closeRequested, [this] { ++closes; });
        return state;
    }
};

std::string wizardJsonText(const boost::json::value& value) {
    return json_write::serialize(value);
}

// Blocks the test in a nested event loop until the task is done. Other coroutines waiting on
// timers move on during that time too, which the overlapping calls below depend on.
template <typename T>
T finishTask(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

// Fills in enough for a submit to pass the wizard's checks, with five images, since SaveGuards
// shows that four are refused. Price and bedrooms stay blank, so a submit does not depend on them.
void fillReadyListing(ListingWizardState& state) {
    state.setText(ListingField::title, QStringLiteral("Marina view two bedroom apartment"));
    state.setText(ListingField::description, QString(260, QLatin1Char('d')));
    state.setText(ListingField::sizeSqft, QStringLiteral("1200"));
    state.setText(ListingField::community, QStringLiteral("Dubai Marina"));
    state.addImages({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"});
    // A pocket listing already has its channel, zelto, from the start; a standard one begins
    // without a portal and needs one picked.
    if (!state.isPocket()) {
        state.togglePortal(QStringLiteral("bayut"));
    }
}

// Boost.JSON objects iterate in insertion order, so the result shows the order in which the body
// was written. Keys are views with a length, hence the explicit size.
QStringList bodyKeys(const boost::json::object& body) {
    QStringList keys;
    for (const auto& member : body) {
        keys.append(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())));
    }
    return keys;
}

// The code is what ties an option to a portal: bayut_hot belongs to bayut, while an empty code
// makes a global option that belongs to none.
ZeltoListingPaidOption paidOption(qint64 id, const char* code) {
    ZeltoListingPaidOption option;
    option.id = id;
    option.code = QString::fromUtf8(code);
    return option;
}

// Fee 11 points to dubizzle, which the channels list leaves out, and add-on 21 has no code. The
// tests below rely on both.
const char* const kWizardConfigAnswer = R"({"data":{"packages":[{"id":1,"name":"Gold","price":900}],)"
                            R"("portal_fees":[{"id":10,"code":"bayut_featured"},{"id":11,"code":"dubizzle_top_spot"}],)"
                            R"("addons":[{"id":20,"code":"bayut_hot"},{"id":21,"name":"Photos"}],)"
                            R"("channels":["bayut","property_finder"]}})";

}  // namespace

TEST(ListingWizardState, ResolvesTheListingTypeOnce) {
    WizardHarness harness;
    // For a stored listing the registry of pocket ids wins, then the listing's own type, trimmed
    // and without regard to case. The requested type counts when nothing is stored: id 8 is not
    // registered and has no type set here, so it opens as standard although pocket was requested.
    harness.pocketIds = {7};
    ZeltoListingItem stored;
    stored.id = 7;
    EXPECT_TRUE(harness.open(QStringLiteral("standard"), stored)->isPocket()) << "the registry knows the id";
    stored.id = 8;
    EXPECT_FALSE(harness.open(QStringLiteral("pocket"), stored)->isPocket()) << "the requested type is ignored";
    stored.listingType = QStringLiteral(" POCKET ");
    EXPECT_TRUE(harness.open(QStringLiteral("standard"), stored)->isPocket());
    EXPECT_EQ(harness.open(QStringLiteral("  Pocket "))->listingType(), QStringLiteral("pocket"));

    auto pocket = harness.open(QStringLiteral("pocket"));
    EXPECT_EQ(pocket->stepKeys().size(), 6);
    EXPECT_EQ(pocket->stepKey(), QStringLiteral("basics"));
    EXPECT_EQ(pocket->form().selectedPortals, QStringList{QStringLiteral("zelto")});
    // True tells the caller to leave the wizard; false, as further down, means that the step was
    // changed instead.
    EXPECT_TRUE(pocket->back()) << "the first step's back closes";
    auto standard = harness.open(QStringLiteral("standard"));
    EXPECT_EQ(ListingWizardState::stepTitle(standard->stepKey()), QStringLiteral("Listing route & portals"));
    // Steps count from zero, so 6 is the last step of a standard listing and 5 the last of the six
    // in a pocket listing.
    standard->setStep(6);
    EXPECT_EQ(ListingWizardState::stepTitle(standard->stepKey()), QStringLiteral("Review & submit"));
    EXPECT_TRUE(standard->next()) << "the last step's next submits";
    EXPECT_FALSE(standard->back());
    EXPECT_EQ(standard->step(), 5);
}

TEST(ListingWizardState, PocketSaveWithOnlyATitle) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("pocket"));
    state->setText(ListingField::title, QStringLiteral("  Quiet villa  "));
    // Typed on purpose although the body below carries a null price: a pocket listing does not
    // send one.
    state->setText(ListingField::price, QStringLiteral("900000"));
    finishTask(state->save(false));
    ASSERT_EQ(harness.api->bodies.size(), 1U);
    const auto& body = harness.api->bodies.front();
    EXPECT_EQ(bodyKeys(body),
              (QStringList{"listing_type", "package_id", "title", "description", "purpose", "property_type", "price",
                           "currency", "emirate", "community", "sub_community", "building_name", "unit_number",
                           "address", "latitude", "longitude", "bedrooms", "bathrooms", "size_sqft", "furnishing",
                           "completion_status", "developer", "project_name", "handover_date", "amenities",
                           "selected_channels", "selected_addons", "portal_fee_ids"}));
    // Comparing the whole text fixes order, defaults and blanks together. A blank size is sent as
    // 0, while blank coordinates and room counts are sent as null.
    EXPECT_EQ(wizardJsonText(body),
              R"({"listing_type":"pocket","package_id":null,"title":"Quiet villa","description":"",)"
              R"("purpose":"sale","property_type":"apartment","price":null,"currency":"AED","emirate":"Dubai",)"
              R"("community":"","sub_community":"","building_name":"","unit_number":"","address":"",)"
              R"("latitude":null,"longitude":null,"bedrooms":null,"bathrooms":null,"size_sqft":0,)"
              R"("furnishing":"unfurnished","completion_status":"ready","developer":"","project_name":"",)"
              R"("handover_date":null,"amenities":[],"selected_channels":["zelto"],"selected_addons":[],)"
              R"("portal_fee_ids":[]})");
    // The id comes from the create answer, so the listing has to be registered after the create.
    // Without that, reopening it by id alone would give a standard wizard, as the first test
    // shows.
    EXPECT_EQ(harness.pocketIds, QList<qint64>{41});
    EXPECT_EQ(harness.toasts, QStringList{QString::fromLatin1(ListingWizardState::kSaved)});
    EXPECT_EQ(harness.closes, 0) << "a plain save keeps the wizard open";
    // The state now holds the created listing, so a further save updates it instead of creating a
    // second one.
    EXPECT_TRUE(state->isEdit());
}

TEST(ListingWizardState, StandardBodyChannelsAndNumbers) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("standard"));
    // This is a copy, so the changes below leave the wizard alone and build is tested on the form
    // by itself.
    auto form = state->form();
    // The configuration has to be in the form because selected fees are bare ids; their codes, and
    // so their portals, are looked up there.
    form.config = ZeltoListingConfigData::fromJson(json_read::asObject(json_read::parse(kWizardConfigAnswer)));
    form.selectedPortals = {QStringLiteral("Property Finder"), QStringLiteral("bayut"), QStringLiteral("zelto")};
    form.selectedPortalFeeIds = {10, 11};
    form.selectedAddonIds = {21};
    form.packageId = 1;
    form.setText(ListingField::amenities, QStringLiteral(" pool ,, gym , ,parking"));
    form.setText(ListingField::price, QStringLiteral("1,500,000"));
    form.setText(ListingField::currency, QStringLiteral("  "));
    form.setText(ListingField::latitude, QStringLiteral("25.08"));
    form.setText(ListingField::bedrooms, QStringLiteral("2.5"));
    form.setText(ListingField::handoverDate, QStringLiteral("2027-03-01"));
    const auto body = listing_payload::build(form);
    // Property Finder is normalised to property_finder, bayut stays, and zelto is left out of a
    // standard listing. Fee 10 belongs to bayut, which is already there, and fee 11 adds dubizzle
    // without its portal having been picked.
    EXPECT_EQ(wizardJsonText(body.at("selected_channels")), R"(["property_finder","bayut","dubizzle"])");
    EXPECT_EQ(wizardJsonText(body.at("amenities")), R"(["pool","gym","parking"])");
    EXPECT_TRUE(body.at("price").is_null()) << "thousands separators are not a number";
    EXPECT_EQ(body.at("currency"), "AED");
    EXPECT_EQ(body.at("latitude"), 25.08);
    // Room counts have to be whole numbers: 2.5 becomes null and is not rounded.
    EXPECT_TRUE(body.at("bedrooms").is_null());
    EXPECT_EQ(body.at("package_id"), 1);
    EXPECT_EQ(wizardJsonText(body.at("portal_fee_ids")), "[10,11]");
    EXPECT_EQ(wizardJsonText(body.at("selected_addons")), "[21]");
    EXPECT_EQ(body.at("handover_date"), "2027-03-01");
    form.setText(ListingField::price, QStringLiteral("1500000"));
    EXPECT_EQ(listing_payload::build(form).at("price"), 1500000);
}

TEST(ListingWizardState, HydratesFromAStoredListing) {
    WizardHarness harness;
    ZeltoListingItem stored;
    stored.id = 5;
    stored.title = QStringLiteral("Stored title");
    // A stored zero is read as not filled in, so latitude and bedrooms come up blank, while the
    // longitude of 55.2708 is kept.
    stored.latitude = 0;
    stored.longitude = 55.2708;
    stored.bedrooms = 0;
    stored.bathrooms = 2;
    stored.price = 1250000;
    stored.currency = QString();
    // Blank stored values give way to the form's defaults: Dubai here, AED for the currency and
    // apartment for the property type.
    stored.emirate = QStringLiteral(" ");
    stored.purpose = QStringLiteral("rent");
    stored.propertyType = QString();
    stored.amenities = {QStringLiteral("pool"), QStringLiteral("gym")};
    // Of these three channels one is left: the name is normalised, and both zelto and the empty
    // entry are dropped.
    stored.selectedChannels = {QStringLiteral("Property Finder"), QStringLiteral("zelto"), QString()};
    stored.selectedPortalFeeIds = {10, 99};
    ZeltoListingMediaItem image;
    stored.media = {image, image, ZeltoListingMediaItem{QStringLiteral("video"), QStringLiteral("v")}};
    auto state = harness.open(QStringLiteral("standard"), stored);
    const auto& form = state->form();
    EXPECT_TRUE(form.text(ListingField::latitude).isEmpty());
    EXPECT_EQ(form.text(ListingField::longitude), QStringLiteral("55.2708"));
    EXPECT_TRUE(form.text(ListingField::bedrooms).isEmpty());
    EXPECT_EQ(form.text(ListingField::bathrooms), QStringLiteral("2"));
    EXPECT_EQ(form.text(ListingField::price), QStringLiteral("1250000"));
    EXPECT_EQ(form.text(ListingField::currency), QStringLiteral("AED"));
    EXPECT_EQ(form.text(ListingField::emirate), QStringLiteral("Dubai"));
    EXPECT_EQ(form.text(ListingField::amenities), QStringLiteral("pool, gym"));
    EXPECT_EQ(form.purpose, QStringLiteral("rent"));
    EXPECT_EQ(form.propertyType, QStringLiteral("apartment"));
    EXPECT_EQ(form.selectedPortals, QStringList{QStringLiteral("property_finder")});
    EXPECT_EQ(form.existingImageCount, 2) << "only media of type image count";
    EXPECT_FALSE(form.packageId);

    harness.api->configAnswer = json_read::asObject(json_read::parse(kWizardConfigAnswer));
    // 77 is not among the offered packages, and it is set before the configuration arrives, so the
    // load has the chance to drop it. Fees are checked against the offer, the package is not.
    state->togglePackage(77);
    finishTask(state->loadConfig());
    EXPECT_EQ(state->form().selectedPortalFeeIds, QList<qint64>{10}) << "an id no longer offered is dropped";
    EXPECT_EQ(state->form().packageId, 77) << "the package stays";
    EXPECT_FALSE(state->loadingConfig());
}

TEST(ListingWizardState, ConfigurationFailureShowsOneToastAndSavingStillWorks) {
    // Both ways of failing have to end alike: a refused request, and an answer that arrives but
    // has an object where the add-on list belongs. Each pass builds a new harness, so the counts
    // start at zero.
    for (const bool malformed : {false, true}) {
        WizardHarness harness;
        if (malformed) {
            harness.api->configAnswer = json_read::asObject(json_read::parse(R"({"addons":{"id":1}})"));
        } else {
            harness.api->configFailure = QStringLiteral("Listings is temporarily unavailable.");
        }
        ZeltoListingItem stored;
        stored.id = 3;
        stored.selectedChannels = {QStringLiteral("bayut")};
        stored.selectedPortalFeeIds = {10};
        auto state = harness.open(QStringLiteral("standard"), stored);
        state->setText(ListingField::title, QStringLiteral("Kept title"));
        finishTask(state->loadConfig());
        EXPECT_FALSE(state->loadingConfig());
        ASSERT_EQ(harness.toasts.size(), 1);
        EXPECT_EQ(harness.toasts.front(), malformed ? QStringLiteral("Listings received an unexpected response. Please try again.")
                                                    : QStringLiteral("Listings is temporarily unavailable."));
        // A failed load stops before the estimate, so no price is asked for and no second message
        // can come from it.
        EXPECT_TRUE(harness.api->pricingBodies.empty());
        EXPECT_TRUE(state->form().config.packages.empty());
        finishTask(state->save(false));
        ASSERT_EQ(harness.api->updates, 1);
        // Without a configuration nothing can be checked against the offer, so the stored fee goes
        // back as it was. Treating the empty offer as real would strip fee 10 from the listing on
        // this save.
        EXPECT_EQ(wizardJsonText(harness.api->bodies.front()["portal_fee_ids"]), "[10]");
        EXPECT_EQ(wizardJsonText(harness.api->bodies.front()["selected_channels"]), R"(["bayut"])");
    }
}

TEST(ListingWizardState, RouteSelectionRules) {
    WizardHarness harness;
    harness.api->configAnswer = json_read::asObject(json_read::parse(kWizardConfigAnswer));
    auto state = harness.open(QStringLiteral("standard"));
    finishTask(state->loadConfig());
    // A successful load ends by asking for an estimate, even with nothing selected yet.
    EXPECT_EQ(wizardJsonText(harness.api->pricingBodies.back()),
              R"({"package_id":null,"addon_ids":[],"portal_fee_ids":[]})");

    state->togglePortalFee(paidOption(10, "bayut_featured"));
    EXPECT_EQ(state->form().selectedPortals, QStringList{QStringLiteral("bayut")}) << "a boost pulls in its portal";
    EXPECT_EQ(state->selectedBoostCountForPortal(QStringLiteral("bayut")), 1);
    state->toggleAddon(paidOption(20, "bayut_hot"));
    state->toggleAddon(paidOption(21, ""));
    state->togglePackage(1);
    // Fee 10 and add-on 20 make two; add-on 21 has no code and is not counted. The portal name is
    // matched without regard to case.
    EXPECT_EQ(state->selectedBoostCountForPortal(QStringLiteral("Bayut")), 2);
    EXPECT_EQ(state->form().selectedPortals, QStringList{QStringLiteral("bayut")}) << "a global add-on adds no portal";

    state->togglePortalFee(paidOption(10, "bayut_featured"));
    EXPECT_EQ(state->form().selectedPortals, QStringList{QStringLiteral("bayut")}) << "removing a boost keeps the portal";
    // Selects the fee again, so that removing the portal on the next line has both a fee and an
    // add-on to clear.
    state->togglePortalFee(paidOption(10, "bayut_featured"));
    // Removing a portal takes its boosts along: fee 10 and add-on 20 go, while add-on 21 and
    // package 1 belong to no portal and stay.
    state->togglePortal(QStringLiteral("Bayut"));
    EXPECT_TRUE(state->form().selectedPortals.isEmpty());
    EXPECT_TRUE(state->form().selectedPortalFeeIds.isEmpty());
    EXPECT_EQ(state->form().selectedAddonIds, QList<qint64>{21}) << "global add-ons stay";
    EXPECT_EQ(state->form().packageId, 1);

    // The number of estimate requests is the measure here: a toggle that is ignored must not ask
    // for a new price.
    const auto asked = harness.api->pricingBodies.size();
    state->togglePortal(QStringLiteral("zelto"));
    state->togglePortal(QStringLiteral("  "));
    EXPECT_EQ(harness.api->pricingBodies.size(), asked) << "the pocket channel is not chosen here";
    state->togglePackage(1);
    EXPECT_FALSE(state->form().packageId);
}

TEST(ListingWizardState, OnlyTheLatestEstimateApplies) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("standard"));
    harness.api->pricingAnswers = {boost::json::object{{"total", 500}}, boost::json::object{{"total", 1250}}};
    // The first request takes 500 and waits 80 ms, the second takes 1250 and waits 5 ms, so the
    // older answer arrives last and has to be thrown away.
    harness.api->pricingDelaysMs = {80, 5};
    QCoro::Task<void> first = state->refreshPricing();
    finishTask(state->refreshPricing());
    // The overtaken request must be finished before the check; otherwise the total would be read
    // before the late 500 had its chance to replace it.
    finishTask(std::move(first));
    EXPECT_EQ(state->form().pricingTotal, 1250);

    harness.api->pricingFails = true;
    finishTask(state->refreshPricing());
    // A failure clears the total instead of leaving 1250, which would be the price of an earlier
    // request.
    EXPECT_EQ(state->form().pricingTotal, 0);
    EXPECT_TRUE(harness.toasts.isEmpty()) << "a failed estimate shows no message";

    auto pocket = harness.open(QStringLiteral("pocket"));
    const auto asked = harness.api->pricingBodies.size();
    finishTask(pocket->refreshPricing());
    EXPECT_EQ(harness.api->pricingBodies.size(), asked);
}

TEST(ListingWizardState, SaveGuards) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("standard"));
    finishTask(state->save(false));
    EXPECT_EQ(harness.toasts, QStringList{QString::fromLatin1(ListingWizardState::kTitleNeeded)});
    fillReadyListing(*state);
    // Leaves four of the five images, one short of what a submit needs, with the rest of the form
    // ready.
    state->removeImage(0);
    QSignalSpy validate(state.get(), &ListingWizardState::validateFieldsRequested);
    finishTask(state->save(true));
    EXPECT_EQ(harness.toasts.back(), QString::fromLatin1(ListingWizardState::kChecksNeeded)) << "four images";
    EXPECT_EQ(validate.count(), 1);
    // Covers both refusals so far, the missing title and the missing image: neither reached the
    // client.
    EXPECT_TRUE(harness.api->bodies.empty());

    // The delay holds the first save inside its create request, so the second one really meets a
    // save in progress.
    harness.api->createDelayMs = 30;
    QCoro::Task<void> running = state->save(false);
    EXPECT_TRUE(state->saving());
    finishTask(state->save(false));
    finishTask(std::move(running));
    EXPECT_EQ(harness.api->creates, 1) << "a second save while one runs does nothing";
}

TEST(ListingWizardState, RetriedSaveUpdatesTheCreatedListing) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("standard"));
    fillReadyListing(*state);
    // The upload comes after the create, so this save fails with the listing already made. The
    // wizard has to keep id 41, or the retry would create a duplicate.
    harness.api->uploadFails = true;
    finishTask(state->save(false));
    EXPECT_EQ(harness.toasts.back(), QStringLiteral("The image upload timed out. Please try again."));
    EXPECT_EQ(state->form().newImages.size(), 5) << "the picked images stay";
    ASSERT_TRUE(state->current());
    EXPECT_EQ(state->current()->id, 41);

    harness.api->uploadFails = false;
    harness.api->submitFails = true;
    finishTask(state->save(true));
    EXPECT_EQ(harness.api->creates, 1);
    EXPECT_EQ(harness.api->updates, 1);
    // One refused upload and one that worked; the client records a call before refusing it.
    EXPECT_EQ(harness.api->uploads.size(), 2U);
    EXPECT_TRUE(state->form().newImages.isEmpty());
    // After a successful upload the picked files are cleared and counted as stored images. This
    // holds although the submit then fails, so the next save does not send them again.
    EXPECT_EQ(state->form().existingImageCount, 5);
    EXPECT_EQ(harness.toasts.back(), QStringLiteral("submit refused"));
    EXPECT_EQ(harness.closes, 0);

    harness.api->submitFails = false;
    harness.api->fetchFails = true;
    finishTask(state->save(true));
    EXPECT_EQ(harness.api->uploads.size(), 2U) << "nothing left to upload";
    // This message is the one for a listing that existed before the save; one created and
    // submitted in a single save shows kSentForReview, as in the next test.
    EXPECT_EQ(harness.toasts.back(), QString::fromLatin1(ListingWizardState::kUpdatedAndSent))
        << "a failed read-back after the submit is not a failure";
    EXPECT_EQ(harness.closes, 1);
    EXPECT_FALSE(state->saving());
}

TEST(ListingWizardState, NewListingSubmitClosesWithTheReviewMessage) {
    WizardHarness harness;
    auto state = harness.open(QStringLiteral("pocket"));
    fillReadyListing(*state);
    state->setStep(5);
    ASSERT_TRUE(state->next());
    finishTask(state->save(true));
    // The whole list is compared, so a submit must not show the plain saved message as well.
    EXPECT_EQ(harness.toasts, QStringList{QString::fromLatin1(ListingWizardState::kSentForReview)});
    EXPECT_EQ(harness.closes, 1);
    EXPECT_EQ(harness.api->fetches, 1);
    EXPECT_EQ(state->current()->status, QStringLiteral("pending_review"));
    EXPECT_EQ(harness.pocketIds, QList<qint64>{41});

    // Closing while a save runs: its requests finish, nothing is touched or shown.
    auto closing = harness.open(QStringLiteral("pocket"));
    fillReadyListing(*closing);
    harness.api->createDelayMs = 30;
    QCoro::Task<void> running = closing->save(false);
    // Destroys the state while its save is suspended in the create request. The harness still
    // holds the client, so the request itself can finish.
    closing.reset();
    // Waiting is what makes the check count: the rest of the save has to run after the state is
    // gone. The one toast counted below is from the first listing.
    finishTask(std::move(running));
    EXPECT_EQ(harness.toasts.size(), 1);
}
