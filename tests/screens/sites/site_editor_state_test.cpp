// The site editor's state against the loopback back end: loads that keep unsaved drafts, publishing by the
// reloaded record, refused renames, a regeneration withdrawn with "Stop waiting", sections and pages,
// the design and SEO saves with their link checks, restores and the tabs' lists.
#include "screens/sites/editor/site_editor_state.h"

#include "locale/app_language.h"
#include "screens/sites/site_editor_test_support.h"
#include "utils/json_read.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace site_editor_tests;

// Each test gets its own state for site 7 and its own loopback server. The base constructor has
// started the server and scripted the site's GET before `state` is built, and the base destructor
// stops the server only after `state` is gone. Tests script further answers with `respondJson`,
// drive the state through `run`, then compare the drafts, the toasts and the recorded requests.
class SiteEditorStateTest : public SiteBackendFixture {
protected:
    // The connection is made before a test can call anything, so `toasts` holds every message in
    // the order it was emitted and `toasts.last()` is the newest. It has no context object and
    // lasts as long as `state`, the sender.
    SiteEditorStateTest() {
        QObject::connect(&state, &ZeltoSitesEditorScreenState::toastRequested,
                         [this](const QString& message) { toasts.append(message); });
    }

    // `ok()` tells only that the task ended properly: a load answered with 422 passes here too,
    // and its error is read from `loadError()`. A failed ASSERT leaves this helper but not the
    // test that called it.
    void load() { ASSERT_TRUE(run(state.load()).ok()); }

    // The id has to match the 7 in `kSitePath`, or the scripted answers would not be found.
    ZeltoSitesEditorScreenState state{7};
    QStringList toasts;
};

}  // namespace

TEST_F(SiteEditorStateTest, AReloadKeepsUnsavedDesignAndSeoEditsUntilTheyAreRefilled) {
    // The state counts as loading before `load()` is first called, so no empty editor comes before
    // the first answer.
    EXPECT_TRUE(state.loading());
    load();
    EXPECT_FALSE(state.loading());
    EXPECT_EQ(state.drafts().primary, QStringLiteral("#795548"));
    // The back end sends the radius as the string "24"; the draft holds it as a number.
    EXPECT_EQ(state.drafts().radius, 24);
    EXPECT_EQ(state.drafts().seoTitleAr, QStringLiteral("فلل"));

    // Only the design half is touched, so the next load has to treat the two groups of drafts
    // differently.
    state.editDesign([](SiteEditorDrafts& d) { d.primary = QStringLiteral("#2563EB"); });
    // The SEO title comes as a plain string here instead of the en/ar object, and is read as the
    // English title.
    backend.respondJson("GET", kSitePath, 200, siteJson("draft", "[]", R"("New title")"));
    load();
    EXPECT_EQ(state.drafts().primary, QStringLiteral("#2563EB")) << "unsaved design kept";
    EXPECT_TRUE(state.designChanged());
    EXPECT_EQ(state.drafts().seoTitleEn, QStringLiteral("New title"))
        << "untouched SEO drafts follow the site";
    EXPECT_TRUE(state.hasUnsavedDrafts());

    // Refilling drops the typed #2563EB and takes the colour of the site already held, without
    // another load.
    state.initDrafts();
    EXPECT_EQ(state.drafts().primary, QStringLiteral("#795548"));
    EXPECT_FALSE(state.hasUnsavedDrafts());
}

TEST_F(SiteEditorStateTest, AFailedReloadKeepsTheSiteAndShowsTheError) {
    load();
    // Index 1 is the last of the two pages, so the one-page reload further down puts it out of
    // range.
    state.selectPage(1);
    // The `message` of the refused answer is what `loadError()` has to carry, word for word.
    backend.respondJson("GET", kSitePath, 422, R"({"status":false,"message":"Site store is down"})");
    load();
    ASSERT_TRUE(state.loadError());
    EXPECT_EQ(*state.loadError(), QStringLiteral("Site store is down"));
    ASSERT_TRUE(state.site());
    EXPECT_EQ(state.site()->name, QStringLiteral("Al Waha"));
    EXPECT_FALSE(state.loading()) << "a reload never shows the loading view";
    // A reload with fewer pages brings the selected page back to the first.
    backend.respondJson(
        "GET", kSitePath, 200,
        R"({"data":{"id":7,"name":"Al Waha","slug":"al-waha","pages":[{"id":1,"title":"Home"}]}})");
    load();
    // A load that succeeds also clears the error the earlier one left.
    EXPECT_FALSE(state.loadError());
    EXPECT_EQ(state.selectedPageIndex(), 0);
}

TEST_F(SiteEditorStateTest, PublishToastsWhatTheReloadedRecordSays) {
    load();
    // This answer carries no site record. The "published" status comes only from the GET scripted
    // next, so the toast checked below depends on the reload having ended.
    backend.respondJson("POST", "/api/zelto-sites/7/publish", 200, R"({"status":true})");
    backend.respondJson("GET", kSitePath, 200, siteJson("published"));
    // The shell's own outcome reads as written, in Arabic too.
    app_language::set(u"ar");
    ASSERT_TRUE(run(state.publish()).ok());
    app_language::set(u"en");
    EXPECT_EQ(toasts.last(), QStringLiteral("Website is live"));
    // The body has to be an empty JSON object; an empty body would not parse.
    EXPECT_EQ(lastBody("POST", QStringLiteral("/api/zelto-sites/7/publish")),
              boost::json::value(boost::json::object()));
    EXPECT_FALSE(state.busy());

    // The site is now published, so the same `publish()` call goes to the unpublish address. Its
    // refusal must leave the site published and the editor free for the next action.
    backend.respondJson("POST", "/api/zelto-sites/7/unpublish", 422,
                        R"({"status":false,"message":"Domain check running"})");
    ASSERT_TRUE(run(state.publish()).ok());
    EXPECT_EQ(toasts.last(), QStringLiteral("Domain check running"));
    EXPECT_TRUE(state.site()->isPublished());
    EXPECT_FALSE(state.busy());
}

TEST_F(SiteEditorStateTest, RenameRefusesABlankNameOrALinkWithoutLatinLetters) {
    load();
    // The back end would accept a PUT, so the count of 0 below shows that the state itself
    // refused.
    backend.respondJson("PUT", kSitePath, 200, siteJson());
    // Each pair has one bad half: a blank name with a good link, then a good name with a link of
    // Arabic letters only.
    for (const auto& [name, slug] : {std::pair{"  ", "al-waha"}, std::pair{"Al Waha", "الواحة"}}) {
        const auto outcome = run(state.rename(QString::fromUtf8(name), QString::fromUtf8(slug)));
        ASSERT_TRUE(outcome.ok());
        // `ok()` is about the task and the inner value about the save: a refused rename ends
        // normally with false.
        EXPECT_FALSE(*outcome.value) << name << " / " << slug;
    }
    EXPECT_EQ(count("PUT", QString::fromLatin1(kSitePath)), 0);
    // Both values are tidied before they are sent: " Oasis " is trimmed to "Oasis", and "Oasis
    // Villas" becomes the link "oasis-villas".
    const auto saved = run(state.rename(QStringLiteral(" Oasis "), QStringLiteral("Oasis Villas")));
    EXPECT_TRUE(*saved.value);
    EXPECT_EQ(boost::json::serialize(lastBody("PUT", QString::fromLatin1(kSitePath))),
              R"({"name":"Oasis","slug":"oasis-villas"})");
}

TEST_F(SiteEditorStateTest, StopWaitingWithdrawsTheRegeneration) {
    load();
    // The three-second delay keeps the answer away while the test waits for the request to arrive
    // and then stops it.
    backend.respond("POST", "/api/zelto-sites/7/generate",
                    ScriptedResponse::json(200, siteJson()).withDelay(3000ms));
    // The load has already sent requests, so the wait below is for one more than this.
    const qsizetype before = backend.requestCount();
    // The task is kept instead of passed to `run`, so the test can act while the call is open. A
    // QCoro task runs at once up to its first suspension, which is why `waiting()` can be checked
    // on the next line.
    QCoro::Task<void> regeneration = state.regenerate(QStringLiteral(" Sea views "));
    EXPECT_EQ(state.waiting(), ZeltoSitesEditorScreenState::Waiting::regeneration);
    EXPECT_TRUE(state.busy());
    // Stopping only after the server has the request tests the withdrawal of a sent call, which is
    // the case the toast describes.
    ASSERT_TRUE(backend.waitForRequests(before + 1, 2000ms));
    state.stopWaiting();
    // The withdrawn coroutine still has to run to its end; it finishes normally, without an
    // exception, and frees the editor.
    EXPECT_TRUE(run(std::move(regeneration)).ok());
    EXPECT_EQ(state.waiting(), ZeltoSitesEditorScreenState::Waiting::none);
    EXPECT_FALSE(state.busy());
    EXPECT_EQ(toasts.last(),
              QStringLiteral("Generation was stopped on this device. The back end may still finish it; "
                             "open the editor to check."));
    // A blank brief sends nothing.
    const int generations = count("POST", QStringLiteral("/api/zelto-sites/7/generate"));
    ASSERT_TRUE(run(state.regenerate(QStringLiteral("   "))).ok());
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/generate")), generations);
}

TEST_F(SiteEditorStateTest, AnAddedSectionIsFoundAfterTheReload) {
    load();
    // The new id arrives as the string "14" while the reloaded section has the number 14; both
    // have to be read as the same id.
    backend.respondJson("POST", "/api/zelto-sites/7/sections", 200, R"({"data":{"id":"14"}})");
    // The reloaded page holds two heroes, 11 and 14, so the type alone would not tell which one is
    // new.
    backend.respondJson(
        "GET", kSitePath, 200,
        siteJson("draft",
                 R"([{"id":11,"type":"hero"},{"id":14,"type":"hero","content":{"title":"New Hero"}}])"));
    // Three layers are unwrapped below: the task's outcome, its value, and the optional section
    // inside that value.
    const auto added = run(state.addSection(QStringLiteral("hero")));
    ASSERT_TRUE(added.ok());
    ASSERT_TRUE(*added.value);
    EXPECT_EQ((*added.value)->id, 14);
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/sections"))),
              R"({"page_id":1,"type":"hero","content":{"title":"New Hero"}})");

    // On a page without sections the answer without an id opens nothing.
    backend.respondJson("POST", "/api/zelto-sites/7/sections", 200, R"({"data":{}})");
    const auto none = run(state.addSection(QStringLiteral("faq")));
    EXPECT_FALSE(*none.value);
}

TEST_F(SiteEditorStateTest, ReorderSendsTheNewOrderAndReloadsEvenAfterAFailure) {
    load();
    backend.respondJson("POST", "/api/zelto-sites/7/sections/reorder", 409,
                        R"({"message":"Order conflict"})");
    // Taken after the first load, so the check below counts only the reload that follows the
    // refused order.
    const int loads = count("GET", QString::fromLatin1(kSitePath));
    // The second argument is the index the section ends up at: moving 0 to 2 turns 11, 12, 13 into
    // 12, 13, 11. Read as "insert before index 2" it would give 12, 11, 13.
    ASSERT_TRUE(run(state.reorderSections(0, 2)).ok());
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder"))),
              R"({"page_id":1,"ordered_ids":[12,13,11]})");
    EXPECT_EQ(toasts.last(), QStringLiteral("Order conflict"));
    EXPECT_EQ(count("GET", QString::fromLatin1(kSitePath)), loads + 1);

    state.selectPage(1);
    backend.respondJson("POST", "/api/zelto-sites/7/pages/reorder", 200, R"({"status":true})");
    ASSERT_TRUE(run(state.reorderPages(1, 0)).ok());
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/pages/reorder"))),
              R"({"ordered_ids":[2,1]})");
    EXPECT_EQ(state.selectedPageIndex(), 1) << "the selected index stays where it was";
}

TEST_F(SiteEditorStateTest, PageSavesAndDeletion) {
    load();
    backend.respondJson("POST", "/api/zelto-sites/7/pages", 200, R"({"data":{"id":3}})");
    // No page is passed, which means a new one. The blank title is refused although the link is
    // usable.
    const auto refused = run(state.savePage(std::nullopt, QStringLiteral("  "), QStringLiteral("x"), {}, {}));
    EXPECT_FALSE(*refused.value);
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/pages")), 0);
    ASSERT_TRUE(
        *run(state.savePage(std::nullopt, QStringLiteral("Off plan"), QStringLiteral("Off plan"), {}, {}))
             .value);
    // "Off plan" becomes the link "off-plan", and the two empty last arguments add no keys to the
    // body.
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/pages"))),
              R"({"title":"Off plan","slug":"off-plan"})");

    state.selectPage(1);
    backend.respondJson("DELETE", "/api/zelto-sites/7/pages/2", 500, R"({"message":"Locked"})");
    ASSERT_TRUE(run(state.deletePage(state.site()->pages[1])).ok());
    EXPECT_EQ(state.selectedPageIndex(), 1) << "a failed deletion keeps the selected page";
    // The scripted site still lists both pages after this deletion, so index 1 would stay in
    // range. The return to 0 therefore comes from the deletion itself and not from a shorter page
    // list.
    backend.respondJson("DELETE", "/api/zelto-sites/7/pages/2", 200, R"({"status":true})");
    ASSERT_TRUE(run(state.deletePage(state.site()->pages[1])).ok());
    EXPECT_EQ(state.selectedPageIndex(), 0);
}

TEST_F(SiteEditorStateTest, SavesRefuseLinksThatAreNotAllowedAndSendTheirBodies) {
    load();
    backend.respondJson("PUT", kSitePath, 200, siteJson());
    // A link that would run script is refused before the save. The task still ends with `ok()`,
    // and the refusal shows only in `ctaLinkMessage()`.
    state.editDesign([](SiteEditorDrafts& d) { d.ctaUrl = QStringLiteral("javascript:alert(1)"); });
    ASSERT_TRUE(run(state.saveDesign()).ok());
    EXPECT_FALSE(state.ctaLinkMessage().isEmpty());
    EXPECT_EQ(count("PUT", QString::fromLatin1(kSitePath)), 0);
    // An anchor within the page is allowed although it has no scheme.
    state.editDesign([](SiteEditorDrafts& d) { d.ctaUrl = QStringLiteral("#contact"); });
    EXPECT_TRUE(state.ctaLinkMessage().isEmpty()) << "an edit clears the message";
    ASSERT_TRUE(run(state.saveDesign()).ok());
    EXPECT_EQ(toasts.last(), QStringLiteral("Design saved"));
    EXPECT_FALSE(state.designChanged());
    const boost::json::value design = lastBody("PUT", QString::fromLatin1(kSitePath));
    EXPECT_EQ(boost::json::serialize(design.at("settings").at("languages")), R"(["en","ar"])");
    EXPECT_EQ(boost::json::serialize(design.at("settings").at("navigation").at("cta_url")), R"("#contact")");

    state.editSeo([](SiteEditorDrafts& d) { d.ogImage = QStringLiteral("file:///etc/passwd"); });
    ASSERT_TRUE(run(state.saveSeo()).ok());
    EXPECT_FALSE(state.shareImageMessage().isEmpty());
    state.editSeo([](SiteEditorDrafts& d) {
        d.ogImage = QStringLiteral("https://cdn.ae/og.jpg");
        // The text is split at its commas, each part is trimmed and empty parts are dropped, so
        // "villas, , dubai" is sent as two keywords.
        d.keywords = QStringLiteral("villas, , dubai");
    });
    ASSERT_TRUE(run(state.saveSeo()).ok());
    EXPECT_EQ(toasts.last(), QStringLiteral("SEO saved"));
    // Boost.JSON writes keys in the order they were inserted, so this text comparison fixes the
    // key order as well. It also shows that an SEO save sends no design settings.
    EXPECT_EQ(
        boost::json::serialize(lastBody("PUT", QString::fromLatin1(kSitePath))),
        R"({"seo":{"title":{"en":"Villas","ar":"فلل"},"description":{"en":"","ar":""},"og_image":"https://cdn.ae/og.jpg","keywords":["villas","dubai"]}})");
}

TEST_F(SiteEditorStateTest, TabsLoadTheirListsOnceAndRestoreReloadsThem) {
    load();
    // The second row is a string and not an object; it is left out, and the list has one entry.
    backend.respondJson("GET", "/api/zelto-sites/7/revisions", 200,
                        R"({"data":[{"id":5,"kind":"pre_ai","created_at":"2026-12-18T08:00:00Z"},"junk"]})");
    backend.respondJson("GET", "/api/zelto-sites/7/leads", 500, R"({"message":"down"})");
    state.tabChanged(ZeltoSitesEditorScreenState::historyTab);
    state.tabChanged(ZeltoSitesEditorScreenState::leadsTab);
    // `tabChanged` gives nothing to await, so the event loop runs until both lists are set. A list
    // that has not been loaded is unset, which differs from a loaded empty one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return state.revisions() && state.leads(); }, 5000));
    EXPECT_EQ(state.revisions()->size(), 1);
    EXPECT_TRUE(state.leads()->isEmpty()) << "a failed list reads as empty";
    state.tabChanged(ZeltoSitesEditorScreenState::historyTab);
    // Time for a second request to reach the server, if opening the tab again were to send one.
    QTest::qWait(50);
    EXPECT_EQ(count("GET", QStringLiteral("/api/zelto-sites/7/revisions")), 1);

    backend.respondJson("POST", "/api/zelto-sites/7/revisions/5/restore", 200, siteJson());
    // Unlike a plain reload, a restore has to overwrite this unsaved text.
    state.editSeo([](SiteEditorDrafts& d) { d.seoTitleEn = QStringLiteral("typed"); });
    ASSERT_TRUE(run(state.restoreRevision(state.revisions()->first())).ok());
    EXPECT_EQ(toasts.last(), QStringLiteral("Version restored"));
    EXPECT_EQ(state.drafts().seoTitleEn, QStringLiteral("Villas")) << "a restore refills the drafts";
    // The list's second request is polled for, because the end of the restore does not promise
    // that it has already arrived.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return count("GET", QStringLiteral("/api/zelto-sites/7/revisions")) == 2; }, 5000));
}

// A version whose id no integer holds is refused before anything is sent, never cast past the range.
TEST_F(SiteEditorStateTest, AVersionWhoseIdIsPastTheIntegerRangeIsNotRestored) {
    load();
    const qsizetype sent = backend.requests().size();
    // 1e300 is far too large, -9.3e18 lies just below the smallest 64-bit integer (about
    // -9.22e18), and "5" is a string and not a number. Casting a double outside the range to an
    // integer is undefined in C++, so the range has to be checked first.
    for (const char* revision : {R"({"id":1e300})", R"({"id":-9.3e18})", R"({"id":"5"})"}) {
        const qsizetype before = toasts.size();
        ASSERT_TRUE(run(state.restoreRevision(boost::json::parse(revision).as_object())).ok()) << revision;
        // Each refusal adds exactly one toast, so `toasts.last()` below belongs to this version
        // and not to the one before.
        ASSERT_EQ(toasts.size(), before + 1) << revision;
        EXPECT_NE(toasts.last(), QStringLiteral("Version restored")) << revision;
    }
    EXPECT_EQ(backend.requests().size(), sent) << "nothing sent";
    EXPECT_FALSE(state.busy()) << "the editor is free again";
}
