// The deal pages' openers (the AI agent's prefilled wizard, the employee's add-deal, a deal record by
// id), the record gallery, the confirmation's wallet line, cancellation notice and notes' AI help, the
// first-time guide, and an edited record's stored documents removed on the back end.
#include "kivo/content/cached_image.h"
#include "kivo/pages/page_navigation.h"
#include "networks/account_test_support.h"
#include "screens/deal_wizard/close_deal_guide_sheet.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "components/price_widget.h"
#include "screens/deal_wizard/deal_gallery_page.h"
#include "screens/deal_wizard/deal_record_detail_page.h"
#include "screens/deal_wizard/deal_wizard_openers.h"
#include "screens/deal_wizard/deal_wizard_page.h"
#include "ui/controls/app_bars.h"
#include "kivo/controls/icon_button.h"
#include "services/deal_wizard/close_deal_guide.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_configuration_store.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "locale/app_language.h"
#include "utils/toast_rules.h"

#include <QCoro/QCoroTask>
#include <cmath>
#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QFuture>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Finds the first descendant of type T with this accessible name, or null. Visibility is judged
// relative to root, so it works on a root that isn't shown itself, while hidden descendants are
// passed over. Tests use a null result to prove that a control isn't offered. The root itself
// isn't searched.
template <class T = QWidget>
T* byName(QWidget* root, const QString& name) {
    for (T* child : root->findChildren<T*>()) {
        if (child->accessibleName() == name && child->isVisibleTo(root)) {
            return child;
        }
    }
    return nullptr;
}

// A task that finishes at once, for a loader the test wants to have no effect.
QCoro::Task<void> done() {
    co_return;
}

std::string employeeAccount() {
    std::string json = account_tests::kAccount;
    // The 10 characters replaced are the word provider and its two quotes. If the account text no
    // longer held it, find() would give npos and replace() would throw, so the test fails rather
    // than running with the wrong role.
    json.replace(json.find("\"provider\""), 10, "\"handyman\"");
    return json;
}

// Sets up a navigator with one base page as the application's root, so that the openers have
// somewhere to push their pages. The gate service, the root, the guide's open flag and the theme
// are shared by the process and are therefore reset on the way in or out.
class DealWizardExtrasTest : public account_tests::AccountFixture {
protected:
    DealWizardExtrasTest() {
        // The gate service is a single instance, so controls left by an earlier test would
        // otherwise still apply.
        ZeltoModuleGateService::instance().resetForTests();
        // The wizard's developer list, with one developer in it, and an empty project list.
        backend.respondJson("GET", QStringLiteral("/api/category-list"), 200,
                            R"({"data":[{"id":4,"name":"Emaar","color":"green_list"}]})");
        backend.respondJson("GET", QStringLiteral("/api/subcategory-list"), 200, R"({"data":[]})");
        navigator.resize(1000, 760);
        AppNavigator::setRoot(&navigator);
        base = new QWidget();
        // The base page makes the depth 1, which is why the tests expect 2 with a page opened and
        // 1 after it closes.
        navigator.replaceAll(base, QStringLiteral("Base"));
        navigator.show();
        DesignContext::instance().setDarkMode(false);
    }
    ~DealWizardExtrasTest() override {
        // Open sheets are dismissed first and the events processed after, so what their closing
        // sets off runs while the navigator still exists and is still the root.
        for (ZeltoBottomSheet* sheet : navigator.findChildren<ZeltoBottomSheet*>()) {
            sheet->dismiss();
        }
        QCoreApplication::processEvents();
        close_deal_guide::setSheetOpen(false);
        // Members are destroyed after this body, so the root is cleared before the navigator it
        // points to goes away.
        AppNavigator::setRoot(nullptr);
        ZeltoModuleGateService::instance().resetForTests();
        DesignContext::instance().setDarkMode(true);
    }

    // The module controls as if the back end had just answered them.
    void controls(std::string_view json) {
        // The argument is a JSON array put into the envelope as it stands, so "[]" means no
        // controls at all.
        backend.respondJson("GET", QStringLiteral("/api/zelto/module-controls"), 200,
                            R"({"status":true,"message":"ok","data":{"controls":)" + std::string(json) + "}}");
        // A new answer takes effect only once the service has fetched it, hence the refresh. A
        // failed assertion here returns from this helper, not from the calling test.
        ASSERT_TRUE(run(ZeltoModuleGateService::instance().refresh()).ok());
    }

    // Keeps the first-visit guide from opening, so that a sheet or control a test finds isn't the
    // guide's.
    void markGuideSeen() { ASSERT_TRUE(platform.preferences().setBool(close_deal_guide::seenPreferenceKey(), true)); }

    // Gives the first visible sheet or null. Hidden ones are passed over, because a dismissed
    // sheet can still be among the navigator's children.
    [[nodiscard]] ZeltoBottomSheet* openSheet() {
        for (ZeltoBottomSheet* sheet : navigator.findChildren<ZeltoBottomSheet*>()) {
            if (sheet->isVisible()) {
                return sheet;
            }
        }
        return nullptr;
    }

    // Starts a task without waiting for its end, for tasks that stay pending until a sheet or page
    // is closed. The outcome is shared between the task and the test, so either may let go of it
    // first. The caller checks isSettled() before reading the value.
    template <class T>
    std::shared_ptr<SharedOutcome<T>> start(QCoro::Task<T> task) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        // Gives the task a chance to take its first steps before the caller looks at the result.
        QCoreApplication::processEvents();
        return outcome;
    }

    // Waits until the current page is a W or contains one, since an opener may place the page
    // inside a module boundary. A timeout records a failure but doesn't stop the test, so callers
    // check the result for null before using it.
    template <class W>
    W* topPage() {
        W* found = nullptr;
        EXPECT_TRUE(network_tests::pumpUntil([&] {
            QWidget* page = navigator.currentPage();
            found = page == nullptr ? nullptr : qobject_cast<W*>(page);
            if (found == nullptr && page != nullptr) {
                found = page->findChild<W*>();
            }
            return found != nullptr;
        })) << "no " << W::staticMetaObject.className() << " on top";
        return found;
    }

    // Writes a 40 × 30 picture of one colour and returns its path, which the tests use as an image
    // address. The single colour lets a test tell which picture was drawn. The files last only as
    // long as the folder object.
    static QString pngFile(const QTemporaryDir& folder, const QString& name, QColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        image.save(path);
        return path;
    }

    AppNavigator navigator;
    // The page handed to the openers as the place they are called from. It stays at the bottom of
    // the navigator's stack.
    QWidget* base = nullptr;
};

}  // namespace

// ---- The AI agent's prefilled wizard -----------------------------------------------------------------

TEST(DealWizardOpeners, TheAgentsDraftIsReducedToTheKeysTheWizardReads) {
    const boost::json::value draft = json_read::parse(
        R"({"deal_kind":"resale","property_price":2100000,"show_name_on_deal_page":true,"description":"x",
            "buyer_full_name":{"first":"Omar"},"notes":"Call back","developer_tier":"green_list","bedrooms":3})");
    // Of the eight keys, four are left. The buyer's name, the description, the developer tier and
    // the choice to show a name are dropped. Comparing JSON objects ignores the order of their
    // keys, so "bedrooms" before "notes" makes no difference.
    const boost::json::object safe = deal_wizard_openers::safeDraft(draft);
    EXPECT_EQ(safe, (boost::json::object{{"deal_kind", "resale"}, {"property_price", 2100000}, {"bedrooms", 3},
                                         {"notes", "Call back"}}));
    // A draft that isn't an object, here an array and then a plain string, gives an empty object
    // instead of an error.
    EXPECT_TRUE(deal_wizard_openers::safeDraft(json_read::parse("[1,2]")).empty());
    EXPECT_TRUE(deal_wizard_openers::safeDraft(boost::json::value("resale")).empty());
}

TEST_F(DealWizardExtrasTest, TheAgentsDraftOpensBehindTheAddDealModuleBoundary) {
    signIn();
    // The values are written the way a person would say them, so the wizard has to normalise each:
    // "Resale" becomes secondary, "Non-resident" becomes non_resident, and the price has to be
    // read out of text with a currency and commas.
    deal_wizard_openers::openAgentDraft(base, json_read::parse(R"({"deal_kind":"Resale","property_price_text":"AED 1,250,000",
                                                                 "commission_pct":2,"buyer_residency_status":"Non-resident"})"));
    auto* wizard = topPage<DealWizardPage>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(navigator.depth(), 2);
    // The prefilled wizard doesn't stay on its first step; the wait allows it to reach step 2 in
    // its own time.
    ASSERT_TRUE(network_tests::pumpUntil([wizard] { return wizard->state().currentStep() == 2; }));
    EXPECT_TRUE(wizard->state().isAgentDraft());
    EXPECT_EQ(wizard->state().dealType(), QStringLiteral("secondary"));
    EXPECT_EQ(wizard->state().residency(), QStringLiteral("non_resident"));
    // 2 percent of 1,250,000 is 25,000, written with two decimals. It can be right only if the
    // price text was read correctly.
    EXPECT_EQ(wizard->state().text(DealField::commissionAmount), QStringLiteral("25000.00"));
    // Its header has no guide (the fields' own contextual helps are named "Help" too).
    auto* header = wizard->findChild<GlobalGlassAppBar*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(byName<TapControl>(header, QStringLiteral("Help")), nullptr) << "no guide in the prefilled wizard";
    // Leaves the first wizard, so that the next lookup can't find it on top.
    navigator.maybePop();

    controls(R"([{"module_key":"workspace.addDeal","status":"locked"}])");
    deal_wizard_openers::openAgentDraft(base, boost::json::object{{"deal_kind", "off_plan"}});
    auto* boundary = topPage<WorkspaceModuleBoundary>();
    ASSERT_NE(boundary, nullptr);
    EXPECT_FALSE(boundary->showsContent()) << "a locked module shows its blocked page";
    // The wizard isn't merely covered: under a locked module it isn't built at all.
    EXPECT_EQ(boundary->findChild<DealWizardPage*>(), nullptr);
}

TEST_F(DealWizardExtrasTest, TheDraftsSaveGoesOnOnlyWithThePermissionTheModuleAndTheShownPage) {
    signIn();
    // The page is a local with a parent. It is destroyed at the end of the test, before the
    // navigator, and leaves its parent's children then, so it isn't deleted twice.
    QWidget page(&navigator);
    page.show();
    // The fallback is the opposite of what each check expects: false where true is wanted, true
    // where false is. A task that gives no value therefore fails the check.
    EXPECT_TRUE(run(deal_wizard_openers::mayProceed(&page)).value.value_or(false)) << "an agent, no control";
    // Without a page there is nothing to go on from, so the answer is no.
    EXPECT_FALSE(run(deal_wizard_openers::mayProceed(nullptr)).value.value_or(true));

    controls(R"([{"module_key":"workspace.addDeal","status":"hidden"}])");
    EXPECT_FALSE(run(deal_wizard_openers::mayProceed(&page)).value.value_or(true));
    EXPECT_EQ(openSheet(), nullptr) << "a hidden module refuses without a word";

    controls(R"([{"module_key":"workspace.addDeal","status":"maintenance"}])");
    // Started rather than run to its end, because the task waits for its sheet to be closed and
    // the test has to close it.
    auto maintenance = start(deal_wizard_openers::mayProceed(&page));
    ASSERT_TRUE(network_tests::pumpUntil([this] { return openSheet() != nullptr; })) << "the blocked sheet explains";
    openSheet()->dismiss();
    ASSERT_TRUE(network_tests::pumpUntil([&maintenance] { return maintenance->isSettled(); }));
    EXPECT_FALSE(maintenance->settledValue().value_or(true));

    // Clears the module controls, so that the refusal that follows can come only from the missing
    // permission.
    controls("[]");
    signIn(employeeAccount());
    ASSERT_TRUE(run(store().setTeamPermissions(json_read::parse(R"({"deals":false})"))).ok());
    EXPECT_FALSE(run(deal_wizard_openers::mayProceed(&page)).value.value_or(true)) << "no \"deals\" permission";
    // This check refuses without a sheet, unlike openForEmployee(), which explains a missing
    // permission in one.
    EXPECT_EQ(openSheet(), nullptr);
}

TEST_F(DealWizardExtrasTest, AnEmployeeAddsADealOnlyWithTheDealsPermission) {
    signIn(employeeAccount());
    // With the guide out of the way, the sheet found below can only be the refusal.
    markGuideSeen();
    ASSERT_TRUE(run(store().setTeamPermissions(json_read::parse(R"({"deals":false})"))).ok());
    auto refused = start(deal_wizard_openers::openForEmployee(base));
    ASSERT_TRUE(network_tests::pumpUntil([this] { return openSheet() != nullptr; }));
    // The opener's task ends once the sheet is closed, and its value is then false.
    openSheet()->dismiss();
    ASSERT_TRUE(network_tests::pumpUntil([&refused] { return refused->isSettled(); }));
    EXPECT_FALSE(refused->settledValue().value_or(true));
    EXPECT_EQ(navigator.depth(), 1) << "no wizard without the permission";

    ASSERT_TRUE(run(store().setTeamPermissions(json_read::parse(R"({"deals":true})"))).ok());
    auto opened = start(deal_wizard_openers::openForEmployee(base));
    auto* wizard = topPage<DealWizardPage>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(opened->isSettled()) << "waits for the wizard to close";
    // Stands in for a save: the signal alone tells the opener that a deal was stored, without
    // filling in the steps.
    Q_EMIT wizard->dealRecordSaved(88);
    // Saving doesn't end the opener's task; closing the wizard does, and the task then reports
    // whether a deal was saved in it.
    byName<TapControl>(wizard, QStringLiteral("Close"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&opened] { return opened->isSettled(); }));
    EXPECT_TRUE(opened->settledValue().value_or(false)) << "a deal was saved in it";
    EXPECT_EQ(navigator.depth(), 1);
}

// ---- A deal record by id, its thumbnails and gallery -------------------------------------------------

// The image viewer as the pages ask for it: which images, at which one.
struct ViewerCalls {
    // The viewer hook is shared by the process and the handler holds this object's address. The
    // object must therefore stay where it was made, and its destructor takes the handler off.
    ViewerCalls() {
        page_navigation::setImageViewer([this](QWidget*, const QStringList& images, int index) {
            calls.push_back({images, index});
        });
    }
    ~ViewerCalls() { page_navigation::setImageViewer({}); }
    // One entry for each request, in order: the images and the index counted from 0.
    std::vector<std::pair<QStringList, int>> calls;
};

TEST_F(DealWizardExtrasTest, ANotificationOpensTheRecordWhoseThumbnailsOpenTheViewerAndPlusTheGallery) {
    signIn();
    ViewerCalls viewer;
    QTemporaryDir folder;
    const QString a = pngFile(folder, QStringLiteral("a.png"), Qt::red);
    const QString b = pngFile(folder, QStringLiteral("b.png"), Qt::green);
    const QString c = pngFile(folder, QStringLiteral("c.png"), Qt::blue);
    // The three paths are filled in by a single arg() call, so a "%2" that happened to be in a
    // path wouldn't be taken for a placeholder.
    backend.respondJson("POST", QStringLiteral("/api/service-detail"), 200,
                        QStringLiteral(R"({"status":true,"service_detail":{"id":43,"name":"Creek Vista","price":1500000,
                            "attchments_array":[{"id":1,"url":"%1"},{"id":2,"url":"%2"},{"id":3,"url":"%3"}]}})")
                            .arg(a, b, c)
                            .toStdString());
    deal_wizard_openers::openDealRecord(base, 43);
    auto* record = topPage<DealRecordDetailPage>();
    ASSERT_NE(record, nullptr);
    // Shown once the answer has been laid out.
    ASSERT_TRUE(network_tests::pumpUntil(
        [record] { return byName<TapControl>(record, QStringLiteral("Image 1 of 3")) != nullptr; }));
    EXPECT_NE(byName<TapControl>(record, QStringLiteral("Image 2 of 3")), nullptr);
    EXPECT_EQ(byName<TapControl>(record, QStringLiteral("Image 3 of 3")), nullptr) << "two thumbnails";
    // The spoken name counts from 1 and the viewer from 0, so "Image 2 of 3" has to arrive as
    // index 1.
    byName<TapControl>(record, QStringLiteral("Image 2 of 3"))->activate();
    ASSERT_EQ(viewer.calls.size(), 1U);
    EXPECT_EQ(viewer.calls[0], std::make_pair(QStringList{a, b, c}, 1)) << "the viewer on all images, at the second";
    // The viewer is called through its hook and isn't a page on the navigator here, so the record
    // is still on top.
    EXPECT_EQ(topPage<DealRecordDetailPage>(), record);

    // Three images less two thumbnails leave one, which is the number on the tile. Its accessible
    // name is that of the gallery it opens.
    auto* more = byName<ImageThumbnail>(record, QStringLiteral("Gallery - Creek Vista"));
    ASSERT_NE(more, nullptr) << "the \"+1\" tile";
    // The "+1" tile shows a blur of the header's picture behind it (the header's first image is red).
    (void)more->grab();
    ASSERT_FALSE(more->blurredBackdrop().isNull());
    // The header's picture is red and the one image without a thumbnail is blue, so the centre
    // pixel shows which was used. The margin of 40 leaves room for the blur and any shade over it.
    const QColor middle = more->blurredBackdrop().pixelColor(more->blurredBackdrop().rect().center());
    EXPECT_GT(middle.red(), middle.blue() + 40) << middle.name().toStdString();
    more->activate();
    auto* gallery = topPage<DealGalleryPage>();
    ASSERT_NE(gallery, nullptr);
    // The gallery holds all three images, including the two already shown as thumbnails.
    EXPECT_EQ(gallery->tiles().size(), 3);
}

TEST_F(DealWizardExtrasTest, TheGalleryTilesWrapComeInAndOpenTheViewer) {
    QTemporaryDir folder;
    const QStringList images{pngFile(folder, QStringLiteral("a.png"), Qt::red),
                             pngFile(folder, QStringLiteral("b.png"), Qt::green),
                             pngFile(folder, QStringLiteral("c.png"), Qt::blue),
                             pngFile(folder, QStringLiteral("d.png"), Qt::yellow)};
    ViewerCalls viewer;
    for (const char* language : {"en", "ar"}) {
        // Set before the page is built, because the direction and the title are checked straight
        // after it is shown.
        app_language::set(QString::fromLatin1(language));
        int closed = 0;
        DealGalleryPage::Options options;
        options.images = images;
        options.recordName = QStringLiteral("Creek Vista");
        // The counter proves that the page closes once, not twice, for one Escape.
        options.onClose = [&closed] { ++closed; };
        DealGalleryPage page(options);
        page.resize(900, 700);
        page.show();
        QCoreApplication::processEvents();
        const bool arabic = QLatin1String(language) == QLatin1String("ar");
        EXPECT_EQ(page.layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(byName<QLabel>(&page, arabic ? QStringLiteral("المعرض - Creek Vista")
                                               : QStringLiteral("Gallery - Creek Vista")) != nullptr,
                  true);
        // A third of the width less 22 across, 100 high: three a line, the fourth on the next one.
        ASSERT_EQ(page.tiles().size(), 4);
        // At 900 wide a tile is 300 - 22 = 278. Three tiles with two gaps of 16 take 866, and a
        // fourth would need 1160, so it wraps.
        EXPECT_EQ(page.tiles()[0]->size(), QSize(900 / 3 - 22, 100));
        EXPECT_EQ(page.tiles()[0]->y(), page.tiles()[2]->y());
        // The next line starts one tile height and one gap further down: 100 + 16 = 116.
        EXPECT_EQ(page.tiles()[3]->y(), page.tiles()[0]->y() + 100 + 16);
        // The distance is taken without its sign, because in Arabic the tiles run from the right
        // and the second one has the smaller x.
        EXPECT_EQ(std::abs(page.tiles()[1]->x() - page.tiles()[0]->x()), 900 / 3 - 22 + 16);
        // The tiles come in: nothing in the first 50 ms, then growing and fading in.
        auto* entrance = page.tiles()[0]->graphicsEffect();
        EXPECT_NE(entrance, nullptr);
        // The test's own clock is moved, so the entrance is over without two seconds of waiting.
        clock.advance(2100ms);
        QCoreApplication::processEvents();
        // Once the entrance has ended the effect is taken off the tile, not left on at full
        // opacity.
        EXPECT_EQ(page.tiles()[0]->graphicsEffect(), nullptr) << "the entrance ends after 2.05 s";

        const QString second = arabic ? QStringLiteral("الصورة 2 من 4") : QStringLiteral("Image 2 of 4");
        auto* tile = byName<TapControl>(&page, second);
        ASSERT_NE(tile, nullptr) << language;
        tile->activate();
        ASSERT_FALSE(viewer.calls.empty());
        // Only the last entry is read, since the same recorder collects the calls from both
        // languages.
        EXPECT_EQ(viewer.calls.back(), std::make_pair(images, 1));
        QTest::keyClick(&page, Qt::Key_Escape);
        EXPECT_EQ(closed, 1);
    }
    app_language::set(u"en");
}

TEST(DealGalleryEntrance, FadesOverTwoSecondsAndGrowsOver400AfterAWait) {
    struct Case {
        int ms;
        double opacity;
        double scale;
    };
    // The wait lasts 50 ms. At 450 ms the fade is (450 - 50) / 2000 = 0.2 of its way, and 1 -
    // 0.8^4 gives an opacity of 0.5904, while the growth of 400 ms is just complete. The fade ends
    // at 2050, and later times stay at 1.
    for (const Case& c : {Case{0, 0, 0}, Case{50, 0, 0}, Case{450, 1 - std::pow(1 - 0.2, 4), 1},
                          Case{2050, 1, 1}, Case{3000, 1, 1}}) {
        EXPECT_NEAR(deal_gallery::entranceOpacity(c.ms), c.opacity, 1e-3) << c.ms;
        EXPECT_NEAR(deal_gallery::entranceScale(c.ms), c.scale, 1e-3) << c.ms;
    }
    // The "ease" curve runs ahead of a straight line at its middle.
    EXPECT_GT(deal_gallery::entranceScale(250), 0.7);
    // 250 ms is the middle of the growth, (250 - 50) / 400 = 0.5. An even pace would give a scale
    // of 0.5 there, and the curve should be near 0.8.
    EXPECT_LT(deal_gallery::entranceScale(250), 0.85);
}

// ---- Confirmation: wallet line, cancellation notice, notes' AI help ---------------------------------

namespace {

// Options for a confirmation of one fixed-price record. The price argument sets the record's price
// only: the summary in the description always says 1500000 and 2 percent, and the overview is read
// from that.
DealConfirmationPage::Options confirmationOptions(double price) {
    DealConfirmationPage::Options options;
    ServiceData record;
    record.price = json_read::JsonNumber(price);
    record.type = QStringLiteral("fixed");
    record.description = QStringLiteral("FINANCIAL\nPrice: 1500000\nCommission %: 2\n");
    options.data.serviceDetail = record;
    options.serviceId = 41;
    options.dealContext = boost::json::object{{"deal_kind", "off_plan"}};
    options.saver = std::make_shared<deal_confirmation::DealCaseSaver>();
    // The balance is a future already finished with 1250, so no request is needed. Its result
    // remains readable after the promise that made it is gone.
    options.walletBalance = [] {
        QPromise<double> promise;
        promise.start();
        promise.addResult(1250.0);
        promise.finish();
        return promise.future();
    };
    return options;
}

}  // namespace

TEST_F(DealWizardExtrasTest, TheWalletLineFollowsTheWalletSwitch) {
    signIn();
    AppConfigurationStore& configuration = main::appConfigurationStore();
    // The switch is set off before the page is built, so the page starts without the line.
    ASSERT_TRUE(run(configuration.setEnableUserWallet(false)).ok());
    DealConfirmationPage page(confirmationOptions(1500000));
    page.resize(800, 700);
    page.show();
    // While the wallet is off the component isn't even created, so the pointer is null rather than
    // pointing to a hidden one.
    EXPECT_EQ(page.walletBalance(), nullptr);
    // The page is already open when the switch changes, so it has to follow the setting and not
    // read it just once.
    ASSERT_TRUE(run(configuration.setEnableUserWallet(true)).ok());
    QCoreApplication::processEvents();
    ASSERT_NE(page.walletBalance(), nullptr);
    EXPECT_TRUE(page.walletBalance()->isVisibleTo(&page));
    // The balance arrives through a future, so the text is checked only after the component says
    // it is done.
    ASSERT_TRUE(network_tests::pumpUntil(
        [&page] { return page.walletBalance()->phase() == WalletBalanceComponent::Phase::done; }));
    EXPECT_TRUE(page.walletBalance()->accessibleName().startsWith(QStringLiteral("Wallet Balance: ")));
    ASSERT_TRUE(run(configuration.setEnableUserWallet(false)).ok());
    QCoreApplication::processEvents();
    // Switching off again hides the component but keeps it, so the pointer remains usable here.
    EXPECT_FALSE(page.walletBalance()->isVisibleTo(&page));
}

TEST_F(DealWizardExtrasTest, TheFinalDialogWarnsOfTheCancellationFeeReadablyInBothThemes) {
    signIn();
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        DealConfirmationPage::Options options = confirmationOptions(1500000);
        // The 5.0 and the 24 are the fee percentage and the hours that must come back in the
        // sentence looked up below.
        options.cancellation = deal_confirmation::CancellationPolicy{true, 5.0, 24};
        DealConfirmationPage page(options);
        page.resize(800, 700);
        page.show();
        // Confirming first brings up the final dialog, and the notice is looked for in that.
        page.confirm();
        auto* notice = byName<QLabel>(&page,
            QStringLiteral("* A 5.0% fee applies for cancellations made within 24 hours of the scheduled time."));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->font().italic());
        // 4.5 to 1 is the usual minimum contrast for normal-sized text. It is measured against the
        // surface colour of the theme in use, so each theme has to pass on its own.
        EXPECT_GE(text_contrast::ratio(notice->palette().color(QPalette::WindowText),
                                       DesignContext::instance().theme().scheme.surface),
                  4.5)
            << (dark ? "dark" : "light");
    }
    DealConfirmationPage::Options free = confirmationOptions(0);
    // The policy is the same as above, so only the price of 0 can account for the missing notice.
    free.cancellation = deal_confirmation::CancellationPolicy{true, 5.0, 24};
    DealConfirmationPage page(free);
    page.show();
    page.confirm();
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("confirm_booking_cancellation")), nullptr) << "a free record";
}

TEST_F(DealWizardExtrasTest, TheNotesAIHelpWritesTheNotesAndKeepsTheRequestOnAFailure) {
    signIn();
    AppConfigurationStore& configuration = main::appConfigurationStore();
    ASSERT_TRUE(run(configuration.setChatGptStatus(false)).ok());
    ASSERT_TRUE(run(configuration.setTestWithoutKey(false)).ok());
    // Both variables are captured by reference and declared before the page, so they outlive the
    // assistant it holds. Changing fail between attempts decides how the next one ends.
    bool fail = false;
    QStringList asked;
    DealConfirmationPage::Options options = confirmationOptions(1500000);
    options.notesAssistant = [&fail, &asked](QString message) -> QCoro::Task<QString> {
        asked << message;
        // The flag is passed as an argument because a coroutine keeps copies of its arguments,
        // while the lambda object itself is a temporary. The failure is thrown inside the task, so
        // it reaches whoever awaits the answer and not the caller of the assistant.
        return [](bool failing) -> QCoro::Task<QString> {
            if (failing) {
                throw ZeltoNetworkException(QStringLiteral("offline"), QStringLiteral("You appear to be offline."));
            }
            co_return QStringLiteral("Buyer pays 10% on signing.");
        }(fail);
    };
    DealConfirmationPage page(options);
    page.resize(800, 700);
    page.show();
    EXPECT_EQ(byName<TapControl>(&page, QStringLiteral("Write with AI")), nullptr) << "the AI switch is off";
    // The switch is turned on with the page open, and the button has to appear without the page
    // being built again.
    ASSERT_TRUE(run(configuration.setChatGptStatus(true)).ok());
    QCoreApplication::processEvents();
    byName<TapControl>(&page, QStringLiteral("Write with AI"))->activate();
    auto* panel = page.findChild<AiWritingPanel*>();
    ASSERT_NE(panel, nullptr);
    auto* prompt = byName<GlassTextField>(panel, QStringLiteral("Write Here"));
    ASSERT_NE(prompt, nullptr);
    QTest::keyClicks(prompt->lineEdit(), QStringLiteral("down payment terms"));

    fail = true;
    byName<TapControl>(panel, QStringLiteral("Generate"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([panel] {
        return panel->state().phase() == AiWritingState::Phase::failed;
    }));
    // The panel shows the exception's second text, written for the user, and not the short
    // "offline" before it.
    EXPECT_NE(byName<QLabel>(panel, QStringLiteral("You appear to be offline.")), nullptr);
    EXPECT_EQ(prompt->text(), QStringLiteral("down payment terms")) << "kept for another try";

    fail = false;
    // Nothing is typed again before the second attempt, so it has to reuse the request the failure
    // left in place.
    byName<TapControl>(panel, QStringLiteral("Try again"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([panel] {
        return panel->state().phase() == AiWritingState::Phase::suggested;
    }));
    byName<TapControl>(panel, QStringLiteral("Use this text"))->activate();
    // The suggestion goes into the notes only when it is accepted with this button.
    EXPECT_EQ(page.notes()->toPlainText(), QStringLiteral("Buyer pays 10% on signing."));
    // Two calls: the one that failed and the one that worked.
    ASSERT_EQ(asked.size(), 2);
    // Checked with contains(), since the message may hold more than the words typed.
    EXPECT_TRUE(asked.back().contains(QStringLiteral("down payment terms")));
}

// Each edit of the notes is the record's notes at once; the overview reads the summary's price and
// percent, the amount it derives in the price format.
TEST_F(DealWizardExtrasTest, TheNotesFollowEachEditAndTheOverviewReadsTheSummary) {
    signIn();
    DealConfirmationPage page(confirmationOptions(1500000));
    page.resize(800, 700);
    page.show();
    // The spaces at both ends are deliberate: the record has to take the notes exactly as typed,
    // without trimming.
    page.notes()->setPlainText(QStringLiteral("  Keys on Friday  "));
    EXPECT_EQ(page.data().serviceDetail->bookingDescription.value_or(QString()), QStringLiteral("  Keys on Friday  "));
    // The 2 comes from the summary's "Commission %" line and is shown with two decimals.
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("Entered commission %: 2.00%")), nullptr);
    bool amountShown = false;
    for (auto* price : page.findChildren<PriceWidget*>()) {
        // 2 percent of 1,500,000 is 30,000. Only the beginning is compared, so what the price
        // format puts after the whole amount doesn't matter.
        amountShown = amountShown || price->accessibleName().startsWith(QStringLiteral("Entered commission amount: 30000"));
    }
    EXPECT_TRUE(amountShown) << "in the price format";
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("deal_commission_overview")), nullptr);
}

// ---- First-time guide --------------------------------------------------------------------------------

TEST_F(DealWizardExtrasTest, TheFirstVisitOffersTheGuideOnceAndHelpOpensItAgain) {
    signIn();
    // Opens an ordinary wizard on the navigator. The time slots are replaced by a task that does
    // nothing, so no request for them is made, and the navigator's stack holds the page from then
    // on.
    const auto openWizard = [this] {
        DealWizardPage::Options options;
        options.collaborators.loadTimeSlots = [] { return done(); };
        auto* wizard = new DealWizardPage(std::move(options));
        navigator.push(wizard, QStringLiteral("/add-deal"));
        return wizard;
    };
    DealWizardPage* wizard = openWizard();
    // The first try may meet the developer list still loading: the next ones come 500 ms apart.
    ASSERT_TRUE(network_tests::pumpUntil([this] {
        // The test's clock moves 100 ms with every poll, so five polls cover one pause between
        // tries.
        clock.advance(100ms);
        return openSheet() != nullptr;
    })) << "offered on the first visit";
    auto* guide = openSheet()->findChild<ZeltoGuideContent*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_NE(byName<QLabel>(guide, QStringLiteral("Close a Deal")), nullptr);
    EXPECT_EQ(byName<TapControl>(guide, QStringLiteral("Back")), nullptr) << "no Back on the first step";
    // Steps count from 0, so two presses of Next lead from 0 to 2, which the guide shows as "3 /
    // 3".
    byName<TapControl>(guide, QStringLiteral("Next"))->activate();
    byName<TapControl>(guide, QStringLiteral("Next"))->activate();
    EXPECT_EQ(guide->currentStep(), 2);
    EXPECT_NE(byName<QLabel>(guide, QStringLiteral("3 / 3")), nullptr);
    // On the last step the button reads Ok and closes the sheet.
    byName<TapControl>(guide, QStringLiteral("Ok"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return openSheet() == nullptr; }));
    // Waits for the preference to be stored, because the second wizard decides by it whether to
    // offer the guide.
    ASSERT_TRUE(network_tests::pumpUntil([this] {
        return platform.preferences().getBool(close_deal_guide::seenPreferenceKey()).value_or(false);
    }));
    navigator.maybePop();
    QCoreApplication::processEvents();

    wizard = openWizard();
    QTest::qWait(50);
    EXPECT_EQ(openSheet(), nullptr) << "seen: not offered again";
    // The seen mark stops only the offer on opening; the Help button doesn't depend on it.
    byName<TapControl>(wizard, QStringLiteral("Help"))->activate();
    EXPECT_NE(openSheet(), nullptr) << "Help opens it at any time";
}

// ---- An edited record's stored documents -------------------------------------------------------------

TEST_F(DealWizardExtrasTest, AnEditedRecordsStoredDocumentIsRemovedOnTheBackEndOnly) {
    signIn();
    // Without this the guide could be offered as the wizard opens.
    markGuideSeen();
    // The one lead in this answer, id 40, is what the wizard must have selected when it opens the
    // record.
    backend.respondJson("GET", QStringLiteral("/api/shop-list"), 200, R"({"data":[{"id":40,"name":"Khalid"}]})");
    // The back end refuses first, so the test can show that a stored document stays until its
    // removal has succeeded.
    backend.respondJson("POST", QStringLiteral("/api/remove-file"), 422, R"({"status":false,"message":"Storage is busy."})");
    DealWizardPage::Options options;
    // A stored record with two documents. Their ids, 901 and 902, are what the back end is asked
    // about, and the file names at the ends of their addresses are what the buttons say.
    options.record = ServiceDetailResponse::fromJson(json_read::asObject(json_read::parse(
        R"({"service_detail":{"id":41,"price":1500,"type":"fixed","status":1,"category_id":4,
            "attchments_array":[{"id":901,"url":"https://cdn.test/docs/id-front.png"},
                                {"id":902,"url":"https://cdn.test/docs/passport.png"}]},
            "zones":[{"id":3}]})")));
    DealWizardPage page(std::move(options));
    page.resize(900, 700);
    page.show();
    // Filling in from the record isn't finished when the page is shown, so the state is read only
    // after it reports being initialised.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return page.state().initialised(); }));
    EXPECT_EQ(page.state().selectedShops(), QList<qint64>{40}) << "the record's leads";
    // Goes straight to the step with the documents, passing over the ones before it.
    page.state().setCurrentStep(2);
    QCoreApplication::processEvents();
    auto* remove = byName<TapControl>(&page, QStringLiteral("Remove id-front.png"));
    ASSERT_NE(remove, nullptr);

    // Empties the toast centre, so that the toast found later must come from this removal.
    toasts::center().clear();
    remove->activate();
    // Remove only asks; the request goes out after Delete is pressed in the confirmation.
    byName<TapControl>(&page, QStringLiteral("Delete"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([this] { return backend.requestsTo("POST", u"/api/remove-file").size() == 1; }));
    // The request having been sent doesn't mean its answer was handled, so the wizard's loading
    // state is waited for as well.
    ASSERT_TRUE(network_tests::pumpUntil([&page] { return !page.state().dealLoading(); }));
    QCoreApplication::processEvents();
    // After the refusal the document is still in the list, and the back end's message is passed on
    // to the user.
    EXPECT_TRUE(page.state().imageFiles().contains(QStringLiteral("https://cdn.test/docs/id-front.png")));
    // Without a window's toast host the toast is shown as a plain one.
    const auto& shown = toasts::center().appToast() ? toasts::center().appToast() : toasts::center().plainToast();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->message.contains(QStringLiteral("Storage is busy."))) << shown->message.toStdString();
    const boost::json::object body =
        json_read::asObject(json_read::parse(backend.requestsTo("POST", u"/api/remove-file").front().body));
    // The document is named by its id and kind, not by its address.
    EXPECT_EQ(body, (boost::json::object{{"type", "service_attachment"}, {"id", 901}}));

    // The same button now gets a successful answer, and only then may the document leave the page.
    backend.respondJson("POST", QStringLiteral("/api/remove-file"), 200, R"({"status":true,"message":"File removed."})");
    byName<TapControl>(&page, QStringLiteral("Remove id-front.png"))->activate();
    byName<TapControl>(&page, QStringLiteral("Delete"))->activate();
    ASSERT_TRUE(network_tests::pumpUntil([&page] {
        return !page.state().imageFiles().contains(QStringLiteral("https://cdn.test/docs/id-front.png"));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(byName<TapControl>(&page, QStringLiteral("Remove id-front.png")), nullptr);
    EXPECT_NE(byName<TapControl>(&page, QStringLiteral("Remove passport.png")), nullptr);
    // Just the passport, 902, remains, so the removal took one entry and not the whole list.
    EXPECT_EQ(page.state().existingAttachments().size(), 1U);
}

// The final dialog: the divider under its header, the notice and the terms in framed sections, the
// confirm filled only once the terms are accepted, an underlined Cancel, and a KYC deal's content in a
// scroll area; its pictures in both languages and themes where ZELTO_TEST_PICTURES says.
TEST_F(DealWizardExtrasTest, TheFinalDialogFramesItsSectionsAndFillsConfirmOnceAccepted) {
    signIn();
    // The pictures are optional: with the variable unset, the checks still run and nothing is
    // written.
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            DealConfirmationPage::Options options = confirmationOptions(1500000);
            options.dealContext = boost::json::object{{"deal_kind", "secondary"}};
            options.cancellation = deal_confirmation::CancellationPolicy{true, 5.0, 24};
            DealConfirmationPage page(options);
            page.resize(1280, 720);
            page.show();
            page.confirm();
            QCoreApplication::processEvents();
            auto* dialog = page.findChild<ConfirmBookingDialog*>();
            // The dialog is looked for inside the page, so a picture of the page includes it.
            ASSERT_NE(dialog, nullptr);
            EXPECT_NE(dialog->findChild<QScrollArea*>(QStringLiteral("confirm_booking_scroll")), nullptr);
            EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("confirm_booking_terms_box")), nullptr);
            auto* confirm = dialog->findChild<ZeltoLiquidButton*>(QStringLiteral("confirm_booking_confirm"));
            ASSERT_NE(confirm, nullptr);
            // The label's colour tells the two states apart: plain text colour while the terms
            // aren't accepted, and the colour for text on the primary fill afterwards. The palette
            // is read after the theme was set, so it matches the one in use.
            EXPECT_EQ(confirm->labelColor(), design::palette().textPrimary) << "faint before the terms";
            // One underlined text button anywhere in the dialog is enough.
            bool underlined = false;
            for (auto* button : dialog->findChildren<KivoTextButton*>()) {
                underlined = underlined || button->underlined();
            }
            EXPECT_TRUE(underlined) << "Cancel";
            // Taken before the terms are accepted, so the pictures show the button unfilled.
            if (!pictures.isEmpty()) {
                EXPECT_TRUE(page.grab().save(QDir(pictures).filePath(
                    QStringLiteral("confirm-dialog-%1-%2.png").arg(QLatin1String(language), dark ? "dark" : "light"))));
            }
            // Accepts the terms directly; a later test covers ticking the box by a click on the
            // text.
            dialog->setTermsAccepted(true);
            QCoreApplication::processEvents();
            EXPECT_EQ(confirm->labelColor(), design::palette().onPrimary) << "filled once accepted";
        }
    }
    // Dark is the theme the fixture's destructor leaves too, and the language is put back because
    // it outlasts the test.
    DesignContext::instance().setDarkMode(true);
    app_language::set(u"en");
}

TEST_F(DealWizardExtrasTest, TheFinalDialogShowsTheWholeAgreementAndItsTextTicksTheBox) {
    signIn();
    for (const char* language : {"en", "ar"}) {
        app_language::set(QString::fromLatin1(language));
        // Two window sizes, because the room for the agreement's wrapped lines changes with the
        // window.
        for (const QSize size : {QSize(1280, 720), QSize(1440, 900)}) {
            // Names the case in a failure message, for example "ar 1440x900".
            const QString where = QStringLiteral("%1 %2x%3").arg(QLatin1String(language)).arg(size.width()).arg(size.height());
            DealConfirmationPage page(confirmationOptions(1500000));
            page.resize(size);
            page.show();
            page.confirm();
            QCoreApplication::processEvents();
            auto* text = page.findChild<QLabel*>(QStringLiteral("confirm_booking_terms"));
            ASSERT_NE(text, nullptr) << qPrintable(where);
            EXPECT_TRUE(text->wordWrap()) << qPrintable(where);
            // A wrapped label can be given less height than its text needs, and its last lines are
            // then cut off. The height is compared with what the text needs at the label's actual
            // width.
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << qPrintable(where);
            // The label's rectangle is moved into the page's coordinates, so that it can be
            // compared with the page's edges through all the widgets in between.
            const QRect onPage(text->mapTo(&page, QPoint(0, 0)), text->size());
            EXPECT_TRUE(page.rect().contains(onPage)) << qPrintable(where);
            auto* box = page.findChild<QCheckBox*>();
            ASSERT_NE(box, nullptr);
            // The box carries the agreement as its spoken name, so a screen reader user hears what
            // is being accepted. It has to match the description on the text beside it.
            EXPECT_EQ(box->accessibleName(), text->accessibleDescription()) << qPrintable(where);
            EXPECT_TRUE(text->text().contains(QStringLiteral("<a href=\"terms\""))) << "the terms are a link";
            EXPECT_FALSE(box->isChecked());
            // With no position given the click goes to the middle of the label, and a click there
            // has to tick the box just as one on the box does.
            QTest::mouseClick(text, Qt::LeftButton);
            EXPECT_TRUE(box->isChecked()) << qPrintable(where);
        }
    }
    // The language is shared by the process, so English is put back for the tests that follow.
    app_language::set(u"en");
}
