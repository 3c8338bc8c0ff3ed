// The website editor page offscreen against the loopback back end: the header card and its publish, the
// error view and its retry, the section sheet saving an Arabic text, the Design and SEO tabs' save
// buttons, and the summary tabs.
#include "screens/sites/editor/site_editor_page.h"
#include "screens/sites/editor/section_editor_sheet.h"
#include "ui/controls/bottom_sheet.h"
#include "screens/sites/editor/site_editor_state.h"
#include "screens/sites/editor/site_reorder_list.h"
#include "screens/sites/zelto_sites_widgets.h"
#include "support/shown_dialogs.h"

#include "kivo/bars/liquid_bars.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/page_kit.h"
#include "locale/app_language.h"
#include "platform/platform_services.h"
#include "screens/sites/site_editor_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/scripted_services.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <atomic>
#include <memory>

#include <boost/json/serialize.hpp>

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace site_editor_tests;

// Each test scripts the back end's answers first and calls open() afterwards, because opening the
// page sends the first load at once. Toast messages are gathered in `shown`, so a test can check a
// message after the toast itself has changed.
class SiteEditorPageTest : public SiteBackendFixture {
protected:
    // The toast center is shared by the whole process. Clearing it before subscribing keeps a
    // toast left by an earlier test out of this test's list.
    SiteEditorPageTest() {
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        m_toasts = toasts::center().onChanged([this] {
            const auto& current = toasts::center().appToast();
            // The callback runs on every change of the center, not only for a new toast. Comparing
            // ids records each toast once and still keeps two different toasts with the same text
            // apart.
            if (current && current->id != m_lastToast) {
                m_lastToast = current->id;
                shown.append(current->message);
            }
        });
    }
    // The body runs before the members are destroyed, so toasts raised while the page closes are
    // still recorded. Tests that delete the page themselves set the pointer to null, which makes
    // this delete a no-op.
    ~SiteEditorPageTest() override {
        delete page;
        toasts::center().clear();
    }

    void open() {
        // The pointer is overwritten without a delete, so a test that opens the page more than
        // once has to delete the former page first.
        page = new ZeltoSitesEditorScreen(7);
        page->resize(1100, 800);
        page->show();
        // A load error ends the wait as well, so the same helper serves tests whose first load
        // fails. A timeout leaves only this helper, as ASSERT returns from the function it stands
        // in; the test body goes on.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return page->state().site().has_value() || page->state().loadError(); }, 5000));
        QApplication::processEvents();
    }

    template <class T>
    T* named(const QString& name, QWidget* inside = nullptr) {
        // Without `inside` the search covers the whole page, so the page must be open. The cast
        // gives both branches of the conditional one type. The first match is returned even when
        // it is hidden, and null when there is none.
        return (inside != nullptr ? inside : static_cast<QWidget*>(page))->findChild<T*>(name);
    }

    // The section content sheet once it is open.
    static ZeltoBottomSheet* sectionSheet() {
        ZeltoBottomSheet* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The sheet is looked for under every top-level window instead of under the page.
                // Only a visible one counts, so a sheet that was closed but not yet deleted is
                // passed over. After 3 seconds without one the result is null, which callers
                // check.
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    for (ZeltoBottomSheet* sheet : top->findChildren<ZeltoBottomSheet*>(QStringLiteral("section_editor_dialog"))) {
                        if (sheet->isVisible()) {
                            found = sheet;
                            return true;
                        }
                    }
                }
                return false;
            },
            3000);
        return found;
    }

    QDialog* dialog(const QString& name) {
        // The assignment inside the condition keeps the last lookup, so the dialog found by the
        // final poll is the one returned, and null after 3 seconds. The wait runs the event loop,
        // which lets a dialog opened by a queued call appear.
        QDialog* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = shown_dialogs::named(name)) != nullptr; }, 3000);
        return found;
    }

    // The shown widget of that name (rows built anew leave their former widgets until deleted later).
    template <class T>
    static T* shownChild(QWidget* inside, const QString& name) {
        for (T* child : inside->findChildren<T*>(name)) {
            if (child->isVisible()) {
                return child;
            }
        }
        return nullptr;
    }

    // Types text as an input method commits it (Arabic included).
    static void type(QLineEdit* edit, const QString& text) {
        // QTest::keyClicks goes through Latin-1 characters and cannot type Arabic, so the text is
        // sent as an input method commit. A line edit replaces its selection with the committed
        // text; without a selection it inserts at the cursor.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }

    // Keeps a picture of `widget` under ZELTO_SCREENSHOT_DIR when it is set.
    static void keepPicture(QWidget* widget, const QString& name) {
        const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
        }
    }

    // Whether a shown control of the page is named `name` (the app bar's "Reload", for one).
    bool showsControl(const QString& name) const {
        for (TapControl* control : page->findChildren<TapControl*>()) {
            // Hidden controls do not count. The bar's actions for the loaded and the failed state
            // can therefore both exist while only the shown one is reported.
            if (control->isVisible() && control->accessibleName() == name) {
                return true;
            }
        }
        return false;
    }

    // Presses a section card's "Edit content".
    void editSection(const QString& key) {
        auto* card = named<ZsSectionCard>(QStringLiteral("site_section_") + key);
        // A missing card or button marks the test as failed but only leaves this helper. The
        // caller goes on and then stops at its own check that a sheet opened.
        ASSERT_NE(card, nullptr);
        for (TapControl* control : card->findChildren<TapControl*>()) {
            if (control->accessibleName() == QLatin1String("Edit content")) {
                control->activate();
                return;
            }
        }
        ADD_FAILURE() << "no Edit content on " << key.toStdString();
    }

    void tab(int index) {
        // Only the events already waiting are handled here. A tab that fetches its data is not
        // waited for, so tests of such tabs wait for the state or the rows themselves.
        page->tabBar()->setCurrentIndex(index);
        QApplication::processEvents();
    }

    // Owned by the fixture and null while no page is open.
    ZeltoSitesEditorScreen* page = nullptr;
    // The messages of the toasts shown so far, oldest first.
    QStringList shown;

private:
    // Declared after `shown` and therefore destroyed before it, so the list the callback appends
    // to outlives the subscription.
    platform::Subscription m_toasts;
    std::uint64_t m_lastToast = 0;
};

}  // namespace

TEST_F(SiteEditorPageTest, HeaderCardPublishesAndFollowsTheReloadedRecord) {
    open();
    EXPECT_EQ(named<QLabel>(QStringLiteral("site_editor_name"))->text(), QStringLiteral("Al Waha"));
    EXPECT_EQ(named<QLabel>(QStringLiteral("site_editor_address"))->text(), QStringLiteral("/sites/al-waha"));
    auto* publish = named<ZeltoLiquidButton>(QStringLiteral("site_editor_publish"));
    EXPECT_EQ(publish->accessibleName(), QStringLiteral("Publish"));
    EXPECT_EQ(publish->icon(), QStringLiteral("rocket_launch"));
    // Loaded: the app bar's one action is "Regenerate with AI"; the name is the rename's tap target.
    EXPECT_TRUE(showsControl(QStringLiteral("Regenerate with AI")));
    EXPECT_FALSE(showsControl(DesignContext::instance().copy(QStringLiteral("Reload"))));
    EXPECT_TRUE(showsControl(QStringLiteral("Al Waha")));
    EXPECT_TRUE(showsControl(QStringLiteral("Copy link")));
    auto* sections = named<SiteReorderList>(QStringLiteral("site_editor_sections"));
    // The keys are the section ids as text, in the order the back end sent them.
    ASSERT_EQ(sections->keys(), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(qobject_cast<ZsSectionCard*>(sections->row(QStringLiteral("11")))->titleLabel()->text(),
              QStringLiteral("Hero"));

    // The publish answer carries no site, so the new label can only come from the load that
    // follows it. Both answers are scripted before the button is pressed, otherwise that load
    // would still bring the draft.
    backend.respondJson("POST", "/api/zelto-sites/7/publish", 200, R"({"status":true})");
    backend.respondJson("GET", kSitePath, 200, siteJson("published"));
    publish->activate();
    // The toast comes after the reload: the label, icon and busy mark are checked right behind it
    // without another wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown.contains(QStringLiteral("Website is live")); }, 5000));
    EXPECT_EQ(publish->accessibleName(), QStringLiteral("Unpublish"));
    EXPECT_EQ(publish->icon(), QStringLiteral("pause"));
    EXPECT_FALSE(publish->isBusy());
}

// Sends a left-button mouse event of `type` to `widget` at the global point `global`.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global) {
    // Follows Qt's convention for mouse events: a move names no button but still reports the left
    // one as held, and a release names the left button while none is held any more. Drag handling
    // that looks at buttons() depends on this difference.
    const bool release = type == QEvent::MouseButtonRelease;
    // The local position may lie outside the widget, as it does in a real drag, where the pressed
    // widget keeps receiving the events. The drag below relies on that, since every event goes to
    // the handle.
    QMouseEvent event(type, widget->mapFromGlobal(QPointF(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      release ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(SiteEditorPageTest, SectionsAndPagesMoveByTheirDragHandlesAndShowTheBackEndsOrder) {
    open();
    auto* sections = named<SiteReorderList>(QStringLiteral("site_editor_sections"));
    ASSERT_NE(sections, nullptr);
    QApplication::processEvents();
    backend.respondJson("POST", "/api/zelto-sites/7/sections/reorder", 200, R"({"status":true})");
    // The first row dragged below the last one: the rows make way while it moves, and letting go sends
    // the ids second, third, first; the list keeps the back end's order until the reload brings one.
    auto* handle = named<SiteDragHandle>(QStringLiteral("site_drag_handle_11"));
    ASSERT_NE(handle, nullptr);
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    QWidget* last = sections->row(QStringLiteral("13"));
    // Four pixels under the lower edge of the last row, so the dragged row must end up behind row
    // 13 and not in front of it.
    const QPoint below = last->mapToGlobal(QPoint(10, last->height() + 4));
    sendMouse(handle, QEvent::MouseButtonPress, start);
    EXPECT_TRUE(sections->isDragging());
    sendMouse(handle, QEvent::MouseMove, below);
    EXPECT_EQ(sections->shownKeys(), (QStringList{"12", "13", "11"}));
    sendMouse(handle, QEvent::MouseButtonRelease, below);
    EXPECT_FALSE(sections->isDragging());
    // Letting go puts the former order back at once. The new order is only sent, and the shown one
    // follows what the back end returns.
    EXPECT_EQ(sections->shownKeys(), (QStringList{"11", "12", "13"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return count("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder")) == 1; }, 5000));
    // The ids go out as numbers although the list's keys are texts, together with the page the
    // sections belong to.
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder"))),
              R"({"page_id":1,"ordered_ids":[12,13,11]})");
    // A press let go where it started sends nothing; the up arrow on the last row's handle moves it one up.
    sendMouse(handle, QEvent::MouseButtonPress, start);
    sendMouse(handle, QEvent::MouseButtonRelease, start);
    auto* lastHandle = named<SiteDragHandle>(QStringLiteral("site_drag_handle_13"));
    // The order is counted from the list as the back end has it: 11, 12, 13 with the last moved up
    // gives 11, 13, 12, not a change to the earlier drag's 12, 13, 11. Had the press without a
    // move sent something, the count of 2 would be reached with the wrong body.
    QTest::keyClick(lastHandle, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return count("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder")) == 2; }, 5000));
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/sections/reorder"))),
              R"({"page_id":1,"ordered_ids":[11,13,12]})");
    // The reload keeps each row's card (a row keeps its identity).
    QWidget* firstCard = sections->row(QStringLiteral("11"));
    // Three loads: the one from open() and one after each of the two reorders. The short wait
    // after it leaves time for the answer to reach the rows before the card is compared by its
    // address.
    ASSERT_TRUE(QTest::qWaitFor([this] { return count("GET", QString::fromLatin1(kSitePath)) == 3; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(sections->row(QStringLiteral("11")), firstCard);

    // Pages: the home page has its badge and no "Delete page"; the other page has both edit and delete.
    tab(1);
    auto* pages = named<SiteReorderList>(QStringLiteral("site_editor_pages"));
    ASSERT_EQ(pages->keys(), (QStringList{"1", "2"}));
    // Collects the names of hidden controls too, so the missing "Delete page" on the home page
    // means that no such control exists in its row, not merely that it is out of sight.
    const auto names = [](QWidget* row) {
        QStringList found;
        for (TapControl* control : row->findChildren<TapControl*>()) {
            found.append(control->accessibleName());
        }
        return found;
    };
    EXPECT_FALSE(names(pages->row(QStringLiteral("1"))).contains(QStringLiteral("Delete page")));
    EXPECT_NE(pages->row(QStringLiteral("1"))->findChild<QWidget*>(QStringLiteral("site_page_home_badge")), nullptr);
    EXPECT_TRUE(names(pages->row(QStringLiteral("2"))).contains(QStringLiteral("Delete page")));
    EXPECT_TRUE(names(pages->row(QStringLiteral("2"))).contains(QStringLiteral("Edit page")));
    backend.respondJson("POST", "/api/zelto-sites/7/pages/reorder", 200, R"({"status":true})");
    // Handles are named by id. Pages use 1 and 2 while sections use 11 to 13, so a lookup over the
    // whole page stays unambiguous. Moving page 1 down gives 2, 1, and this body has no page_id.
    QTest::keyClick(named<SiteDragHandle>(QStringLiteral("site_drag_handle_1")), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return count("POST", QStringLiteral("/api/zelto-sites/7/pages/reorder")) == 1; }, 5000));
    EXPECT_EQ(boost::json::serialize(lastBody("POST", QStringLiteral("/api/zelto-sites/7/pages/reorder"))),
              R"({"ordered_ids":[2,1]})");

    // "Add page" with a title of only spaces: Save closes the dialog and sends nothing.
    named<TapControl>(QStringLiteral("site_editor_add_page"))->activate();
    QDialog* add = dialog(QStringLiteral("site_editor_page_dialog"));
    ASSERT_NE(add, nullptr);
    add->findChild<GlassTextField*>(QStringLiteral("site_page_title"))->setText(QStringLiteral("   "));
    add->findChild<TapControl*>(QStringLiteral("site_editor_page_dialog_confirm"))->activate();
    ASSERT_TRUE(QTest::qWaitFor([] { return shown_dialogs::named(QStringLiteral("site_editor_page_dialog")) == nullptr; },
                                3000));
    // A request that must not be sent cannot be waited for, so the test gives a mistaken one 50 ms
    // to arrive before it counts.
    QTest::qWait(50);
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/pages")), 0);
}

TEST_F(SiteEditorPageTest, AFailedFirstLoadShowsTheErrorAndRetryBringsTheTabs) {
    // Scripted before open(), so the very first load fails and there is no earlier site to fall
    // back on. The message in the answer is what the error view must show.
    backend.respondJson("GET", kSitePath, 422, R"({"status":false,"message":"Back end asleep"})");
    open();
    auto* error = page->findChild<ErrorState*>();
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->messageLabel()->text(), QStringLiteral("Back end asleep"));
    EXPECT_TRUE(showsControl(DesignContext::instance().copy(QStringLiteral("Reload")))) << "the error view's app bar reloads";
    EXPECT_FALSE(showsControl(QStringLiteral("Regenerate with AI")));
    // The good answer has to be in place before the retry is pressed, since the retry loads at
    // once. The same error view is then hidden, not deleted, so its pointer can still be asked
    // below.
    backend.respondJson("GET", kSitePath, 200, siteJson());
    error->retryButton()->activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->tabBar()->isVisible(); }, 5000));
    EXPECT_FALSE(error->isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(showsControl(DesignContext::instance().copy(QStringLiteral("Reload"))));
    EXPECT_TRUE(showsControl(QStringLiteral("Regenerate with AI")));
}

TEST_F(SiteEditorPageTest, TheSectionSheetSavesAnArabicTitleAndTheTabReloads) {
    open();
    backend.respondJson("PUT", "/api/zelto-sites/7/sections/11", 200, R"({"status":true})");
    editSection(QStringLiteral("11"));
    ZeltoBottomSheet* sheet = sectionSheet();
    ASSERT_NE(sheet, nullptr);
    auto* editor = sheet->findChild<ZeltoSitesSectionEditorSheet*>();
    ASSERT_NE(editor, nullptr);
    sheet->findChild<TapControl*>(QStringLiteral("section_editor_language_ar"))->activate();
    EXPECT_EQ(editor->draft().editingLanguage(), QStringLiteral("ar"));
    QApplication::processEvents();
    // Switching the language builds the fields anew, and the former ones can live on until they
    // are deleted later. Taking the first match by name could return an old English field, hence
    // the search for the shown one.
    auto* title = shownChild<GlassTextField>(sheet, QStringLiteral("section_field_title"));
    ASSERT_NE(title, nullptr);
    // The field follows the language being edited, so Arabic text is laid out from the right.
    EXPECT_EQ(title->layoutDirection(), Qt::RightToLeft);
    // The field already holds text when it opens, so everything is selected first and the commit
    // replaces it instead of adding to it.
    title->lineEdit()->selectAll();
    type(title->lineEdit(), QStringLiteral("أهلا"));
    // The loads are counted before saving and then only compared for growth, so the test does not
    // depend on how many loads opening took.
    const int loads = count("GET", QString::fromLatin1(kSitePath));
    sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("section_editor_save"))->activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("GET", QString::fromLatin1(kSitePath)) > loads; }, 5000));
    // The reload is sent after the save, so once it has been counted the PUT and its body are
    // certain to be there.
    const boost::json::value body = lastBody("PUT", QStringLiteral("/api/zelto-sites/7/sections/11"));
    EXPECT_EQ(boost::json::serialize(body.at("content").at("title")), R"({"en":"Hi","ar":"أهلا"})");
    EXPECT_EQ(boost::json::serialize(body.at("type")), R"("hero")");
}

TEST_F(SiteEditorPageTest, TheHeroSheetRefusesAnEmptyTitleAndABadLinkWithoutSending) {
    open();
    editSection(QStringLiteral("11"));
    ZeltoBottomSheet* sheet = sectionSheet();
    ASSERT_NE(sheet, nullptr);
    auto* url = sheet->findChild<GlassTextField*>(QStringLiteral("section_field_primary_url"));
    // "javascript:" is no accepted link scheme. The text has to pass through the field and be
    // refused by the sheet's check, not be filtered while it is typed.
    QTest::keyClicks(url->lineEdit(), QStringLiteral("javascript:alert(1)"));
    sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("section_editor_save"))->activate();
    QApplication::processEvents();
    EXPECT_EQ(count("PUT", QStringLiteral("/api/zelto-sites/7/sections/11")), 0);
    ASSERT_TRUE(sheet->isVisible());
    // The field is looked up again because a refused save may have built the fields anew; the
    // earlier pointer need not be the one on screen.
    auto* shownUrl = shownChild<GlassTextField>(sheet, QStringLiteral("section_field_primary_url"));
    ASSERT_NE(shownUrl, nullptr);
    EXPECT_FALSE(shownUrl->error().isEmpty()) << "the link field says why";
    EXPECT_EQ(shownUrl->text(), QStringLiteral("javascript:alert(1)")) << "the typed text stays";
    sheet->dismiss();
}

// The sheet's own controls: the language chips of the builder, the tonal upload buttons, "Save section"
// with its check on the bottom bar; its refusals read as written in Arabic too.
TEST_F(SiteEditorPageTest, TheSectionSheetsControlsAndItsRefusalsAsWritten) {
    // Set before the sheet is made, so that its texts are built for Arabic from the start.
    app_language::set(u"ar");
    ZeltoSiteSection hero;
    hero.id = 11;
    hero.type = QStringLiteral("hero");
    // "ar" is present but empty. Without that key the English title would stand in for the Arabic
    // one, and the title check would have a different text to judge.
    hero.contentJson = ZeltoSiteJsonText(R"({"title":{"en":"","ar":""}})");
    // The sheet is built directly, without the editor page, so `page` stays null in this test.
    // Being a local object it goes away before the fixture is torn down.
    ZeltoSitesSectionEditorSheet sheet(7, QStringLiteral("both"), hero);
    sheet.resize(720, 800);
    // The qualified call takes QWidget's own show() and leaves out anything the sheet class
    // declares under that name, so the sheet appears as a plain window.
    sheet.QWidget::show();
    QApplication::processEvents();
    auto* languages = sheet.findChild<ZsFilterChips*>();
    ASSERT_NE(languages, nullptr);
    // One chip for each language, because the site was given as "both"; chip 0 is English and chip
    // 1 Arabic.
    EXPECT_EQ(languages->chips().size(), 2);
    EXPECT_EQ(languages->selected(), QStringLiteral("en"));
    auto* save = sheet.findChild<ZeltoLiquidButton*>(QStringLiteral("section_editor_save"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->icon(), QStringLiteral("check"));
    EXPECT_EQ(save->accessibleName(), QStringLiteral("Save section"));
    EXPECT_NE(save->parentWidget()->findChild<ZeltoLiquidButton*>(), nullptr);
    EXPECT_STREQ(save->parentWidget()->metaObject()->className(), "ZsPremiumBottomActionBar");
    auto* upload = sheet.findChild<KivoIconButton*>(QStringLiteral("section_upload_image"));
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->icon(), QStringLiteral("upload"));
    EXPECT_TRUE(upload->isTonal());
    auto* image = sheet.findChild<GlassTextField*>(QStringLiteral("section_field_image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->lineEdit()->placeholderText(), QStringLiteral("https://... or upload"));
    languages->chips()[1]->activate();
    EXPECT_EQ(sheet.draft().editingLanguage(), QStringLiteral("ar"));
    save->activate();
    QApplication::processEvents();
    // The language belongs to the whole process, so it is put back before the assertions below,
    // which could otherwise leave the test with Arabic still set.
    app_language::set(u"en");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("A hero section needs a title.")) << "as written, in Arabic too";
    EXPECT_EQ(count("PUT", QStringLiteral("/api/zelto-sites/7/sections/11")), 0);
}

TEST_F(SiteEditorPageTest, DesignAndSeoSaveButtonsFollowTheirEdits) {
    backend.respondJson(
        "GET", "/api/zelto-sites/theme-presets", 200,
        R"({"data":[{"key":"editorial_estate","name":"Editorial Estate","theme":{"mode":"light","primary":"#795548",
                            "background":"#FBF6EC","surface":"#F3EBDD","text":"#2B211C","font_heading":"DM Serif Display",
                            "font_body":"Inter","radius":18,"button_style":"outline"},"settings":{"density":"spacious"}}]})");
    open();
    tab(ZeltoSitesEditorScreenState::designTab);
    auto* saveDesign = named<ZeltoLiquidButton>(QStringLiteral("site_editor_save_design"));
    // The presets arrive by a request of their own, so the card is awaited before the save button
    // or the badge is looked at.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return named<QWidget>(QStringLiteral("theme_preset_editorial_estate")) != nullptr; }, 5000));
    // Nothing has been edited yet. Loading the site and its presets must not count as a change.
    EXPECT_FALSE(saveDesign->isUsable());
    EXPECT_EQ(named<QWidget>(QStringLiteral("theme_preset_editorial_estate"))->accessibleName(),
              QStringLiteral("Editorial Estate"))
        << "the whole card applies its preset";
    auto* badge = named<KivoIconButton>(QStringLiteral("theme_preset_editorial_estate_badge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->icon(), QStringLiteral("palette"));
    // Applying a preset only changes the draft held by the page: the button becomes usable at once
    // and nothing is sent until "Save design" is pressed.
    named<ZeltoLiquidButton>(QStringLiteral("theme_preset_editorial_estate_apply"))->activate();
    EXPECT_TRUE(saveDesign->isUsable());
    EXPECT_EQ(page->state().activeThemePresetKey(),
              std::optional<QString>(QStringLiteral("editorial_estate")));
    // The same badge object changes its icon, so applying a preset must update the card in place
    // instead of building a new one.
    EXPECT_EQ(badge->icon(), QStringLiteral("check")) << "the active preset's badge";
    // The tab's own controls: the builder's chips for buttons and spacing, the background chips' colour
    // dots, the outlined "Generate AI Theme" with its sparkle (as written) and "Save design" with its palette.
    auto* density = named<ZsFilterChips>(QStringLiteral("density"));
    ASSERT_NE(density, nullptr);
    // "spacious" stands in the preset's settings and not in its theme, so this shows that applying
    // a preset takes over both parts.
    EXPECT_EQ(density->selected(), QStringLiteral("spacious"));
    EXPECT_NE(named<ZsFilterChips>(QStringLiteral("button_style")), nullptr);
    // The chip is named after its colour value, and the dot must show that same colour: #0B0A1A is
    // red 11, green 10, blue 26.
    auto* darkGlass = named<SelectChip>(QStringLiteral("background_style_#0B0A1A"));
    ASSERT_NE(darkGlass, nullptr);
    EXPECT_EQ(darkGlass->dot(), std::optional<QColor>(QColor(0x0B, 0x0A, 0x1A)));
    auto* aiTheme = named<ZeltoLiquidButton>(QStringLiteral("site_editor_ai_theme_action"));
    EXPECT_EQ(aiTheme->icon(), QStringLiteral("auto_awesome"));
    EXPECT_TRUE(aiTheme->outlineLook());
    EXPECT_EQ(aiTheme->accessibleName(), QStringLiteral("Generate AI Theme"));
    EXPECT_EQ(saveDesign->icon(), QStringLiteral("palette"));
    backend.respondJson("PUT", kSitePath, 200, siteJson());
    saveDesign->activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown.contains(QStringLiteral("Design saved")); }, 5000));
    // The heading font comes from the applied preset, so the saved theme is the edited one and not
    // the one the site was loaded with.
    EXPECT_EQ(boost::json::serialize(
                  lastBody("PUT", QString::fromLatin1(kSitePath)).at("theme").at("font_heading")),
              R"("DM Serif Display")");

    tab(ZeltoSitesEditorScreenState::seoTab);
    auto* arabicTitle = named<GlassTextField>(QStringLiteral("seo_title_ar"));
    EXPECT_TRUE(arabicTitle->isVisible()) << "a site in both languages shows the Arabic fields";
    EXPECT_EQ(arabicTitle->text(), QStringLiteral("فلل"));
    auto* saveSeo = named<ZeltoLiquidButton>(QStringLiteral("site_editor_save_seo"));
    EXPECT_FALSE(saveSeo->isUsable());
    // The keywords alone are enough to make the SEO tab's save button usable, independently of the
    // design saved just before.
    QTest::keyClicks(named<GlassTextField>(QStringLiteral("seo_keywords"))->lineEdit(),
                     QStringLiteral("villas"));
    EXPECT_TRUE(saveSeo->isUsable());
}

// "Generate AI Theme" opens a bottom sheet with a drag handle. The custom direction left blank keeps the
// sheet open with its snack bar; a chosen style with both notes empty sends only the mode and its key.
TEST_F(SiteEditorPageTest, AiThemeSheetIsABottomSheetThatRefusesABlankCustomDirection) {
    open();
    tab(ZeltoSitesEditorScreenState::designTab);
    // Presses the action and waits up to 3 seconds for the sheet to be visible. The lookup runs
    // again on every poll, because the sheet may be created only after the press; the result is
    // null when none was made.
    const auto openSheet = [this]() -> ZeltoBottomSheet* {
        named<ZeltoLiquidButton>(QStringLiteral("site_editor_ai_theme_action"))->activate();
        ZeltoBottomSheet* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                found = page->window()->findChild<ZeltoBottomSheet*>(QStringLiteral("site_editor_ai_theme_sheet"));
                return found != nullptr && found->isVisible();
            },
            3000);
        return found;
    };
    ZeltoBottomSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->accessibleName(), QStringLiteral("Generate AI Theme"));
    auto* style = sheet->findChild<GlassDropdownField*>(QStringLiteral("ai_theme_style"));
    ASSERT_NE(style, nullptr);
    GlassComboBox* combo = style->comboBox();
    ASSERT_GE(combo->count(), 2) << "the built-in design styles and the custom direction";
    auto* label = sheet->findChild<QLabel*>(QStringLiteral("ai_theme_direction_label"));
    EXPECT_EQ(label->text(), QStringLiteral("Custom design notes (optional)"));
    EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("ai_theme_style_box"))->isHidden());
    // The custom direction is the last entry, whatever the number of built-in styles before it.
    combo->setCurrentIndex(combo->count() - 1);
    // QComboBox emits activated() only for a choice made by the user. setCurrentIndex() alone
    // would move the entry without telling code that listens for such a choice, so the signal is
    // sent by hand.
    Q_EMIT combo->activated(combo->count() - 1);
    EXPECT_EQ(label->text(), QStringLiteral("Your design direction *"));
    EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("ai_theme_style_box"))->isHidden());
    // Three spaces count as blank, so the check has to trim before it decides.
    sheet->findChild<QPlainTextEdit*>(QStringLiteral("ai_theme_direction"))->setPlainText(QStringLiteral("   "));
    auto* generate = sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("site_editor_ai_theme_confirm"));
    ASSERT_NE(generate, nullptr);
    generate->activate();
    EXPECT_TRUE(shown.contains(QStringLiteral("Describe your design direction or pick a style.")));
    EXPECT_TRUE(sheet->isVisible()) << "a blank custom direction never leaves the sheet";
    sheet->dismiss();
    QApplication::processEvents();
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/generate")), 0) << "dismissed: nothing is sent";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The key is read from the sheet instead of being written here, so the test holds for any list
    // of built-in styles. A dropdown without a value would give an empty text.
    const QString firstKey = sheet->findChild<GlassDropdownField*>(QStringLiteral("ai_theme_style"))
                                 ->value()
                                 .value_or(QVariant())
                                 .toString();
    backend.respondJson("POST", "/api/zelto-sites/7/generate", 200, siteJson());
    sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("site_editor_ai_theme_confirm"))->activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return count("POST", QStringLiteral("/api/zelto-sites/7/generate")) == 1; }, 5000));
    const boost::json::object body = lastBody("POST", QStringLiteral("/api/zelto-sites/7/generate")).as_object();
    EXPECT_EQ(body.at("mode"), "theme_only");
    EXPECT_EQ(QString::fromUtf8(body.at("design_prompt_key").as_string().c_str()), firstKey);
    // Empty notes are left out of the body altogether; they are not sent as empty texts.
    EXPECT_FALSE(body.contains("brief"));
    EXPECT_FALSE(body.contains("custom_design_prompt"));
}

// Closing the editor while an AI theme is being generated withdraws the request; the ending it brings
// is drawn by no part of the closing editor.
TEST_F(SiteEditorPageTest, ClosingTheEditorWhileAThemeIsGeneratedWithdrawsItQuietly) {
    // The back end keeps the answer back while this flag is true. It is shared, so the scripted
    // response and the test both hold it, and atomic, so it can be changed while an answer is
    // pending.
    const auto held = std::make_shared<std::atomic<bool>>(true);
    backend.respond("POST", QStringLiteral("/api/zelto-sites/7/generate"),
                    ScriptedResponse::json(200, siteJson()).withHold(held));
    open();
    tab(ZeltoSitesEditorScreenState::designTab);
    named<ZeltoLiquidButton>(QStringLiteral("site_editor_ai_theme_action"))->activate();
    ZeltoBottomSheet* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sheet = page->window()->findChild<ZeltoBottomSheet*>(QStringLiteral("site_editor_ai_theme_sheet"));
            return sheet != nullptr && sheet->isVisible();
        },
        3000));
    sheet->findChild<ZeltoLiquidButton*>(QStringLiteral("site_editor_ai_theme_confirm"))->activate();
    // The request has to reach the back end before the page is deleted. Otherwise the test would
    // close an editor that has nothing under way and the message would not be tested.
    ASSERT_TRUE(QTest::qWaitFor([this] { return count("POST", QStringLiteral("/api/zelto-sites/7/generate")) == 1; }, 5000));
    ASSERT_TRUE(page->state().busy());
    delete page;
    // Without this the fixture's destructor would delete the page a second time.
    page = nullptr;
    QApplication::processEvents();
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "Generation was stopped on this device. The back end may still finish it; open the editor to check.")))
        << shown.join(u'|').toStdString();
    // Released only after the check, so the message cannot come from an answer that arrived in
    // time. The held answer can then finish before the back end goes away.
    held->store(false);
}

// Restore asks first with a filled "Restore"; cancelling sends nothing. A domain that is not verified
// shows the pending icon and the builder's status chip.
TEST_F(SiteEditorPageTest, RestoreAsksWithAFilledButtonAndDomainsShowTheirStatusChips) {
    // The kind is a code of the back end. "pre_ai" must be shown as "Before AI generation", just
    // as "publish" reads "At publish" in a later test.
    backend.respondJson("GET", "/api/zelto-sites/7/revisions", 200, R"({"data":[{"id":5,"kind":"pre_ai"}]})");
    backend.respondJson("GET", "/api/zelto-sites/7/domains", 200,
                        R"({"data":[{"id":1,"domain":"alwaha-villas.ae","status":"pending"}]})");
    open();
    tab(ZeltoSitesEditorScreenState::historyTab);
    auto* revisions = named<QWidget>(QStringLiteral("site_editor_revisions"));
    // The tab's container exists before its rows do, so it is looked up once and then polled until
    // the answer has produced exactly one row.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return revisions->findChildren<QWidget*>(QStringLiteral("site_editor_revision")).size() == 1; }, 5000));
    EXPECT_EQ(revisions->findChild<QLabel*>(QStringLiteral("site_editor_revision_kind"))->text(),
              QStringLiteral("Before AI generation"));
    auto* restore = revisions->findChild<KivoTextButton*>(QStringLiteral("site_editor_revision_restore"));
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->label(), QStringLiteral("Restore"));
    // The click returns while the question is still open, so the dialog does not block its caller.
    // That is why the test can look for it and answer it in the next lines.
    QTest::mouseClick(restore, Qt::LeftButton);
    QDialog* question = dialog(QStringLiteral("site_editor_restore"));
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->findChild<ZeltoLiquidButton*>(QStringLiteral("site_editor_restore_confirm")), nullptr)
        << "Restore is the filled button";
    // Rejecting stands for cancelling. The restore request may be sent from the confirm button
    // only, so its count has to stay at zero.
    question->reject();
    QApplication::processEvents();
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/revisions/5/restore")), 0);

    tab(ZeltoSitesEditorScreenState::domainsTab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->state().domains().has_value(); }, 5000));
    QApplication::processEvents();
    auto* domainsTab = named<QWidget>(QStringLiteral("site_editor_domains_tab"));
    auto* chip = domainsTab->findChild<ZeltoSiteStatusChip*>();
    ASSERT_NE(chip, nullptr);
    auto* copy = named<KivoIconButton>(QStringLiteral("site_editor_domains_copy"));
    EXPECT_EQ(copy->icon(), QStringLiteral("content_copy"));
}

TEST_F(SiteEditorPageTest, SummaryTabsLoadOnTheirFirstVisit) {
    backend.respondJson("GET", "/api/zelto-sites/7/revisions", 200,
                        R"({"data":[{"id":5,"kind":"publish"}]})");
    // An answer with an empty list is still an answer: leads() then has a value, and the tab shows
    // its empty state instead of waiting on.
    backend.respondJson("GET", "/api/zelto-sites/7/leads", 200, R"({"data":{"items":[]}})");
    backend.respondJson("GET", "/api/zelto-sites/7/domains", 200,
                        R"({"data":[{"id":1,"domain":"alwaha-villas.ae","status":"pending"}]})");
    open();
    tab(ZeltoSitesEditorScreenState::historyTab);
    auto* revisions = named<QWidget>(QStringLiteral("site_editor_revisions"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return revisions->findChildren<QWidget*>(QStringLiteral("site_editor_revision")).size() == 1; }, 5000));
    EXPECT_EQ(revisions->findChild<QLabel*>(QStringLiteral("site_editor_revision_kind"))->text(),
              QStringLiteral("At publish"));
    tab(ZeltoSitesEditorScreenState::leadsTab);
    // The state is filled before the widgets follow it, so each wait on the state is followed by a
    // round of events before the tab's widgets are checked.
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->state().leads().has_value(); }, 5000));
    QApplication::processEvents();
    auto* leadsTab = named<QWidget>(QStringLiteral("site_editor_leads_tab"));
    EXPECT_TRUE(leadsTab->findChild<EmptyState*>()->isVisible());
    tab(ZeltoSitesEditorScreenState::domainsTab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->state().domains().has_value(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(named<QLabel>(QStringLiteral("site_editor_domains_path"))->text(),
              QStringLiteral("/sites/al-waha"));
    EXPECT_EQ(page->findChildren<QWidget*>(QStringLiteral("site_editor_domain_card")).size(), 1);
    // One domain is enough to hide the invitation, even though its status is still "pending".
    EXPECT_FALSE(named<QWidget>(QStringLiteral("site_editor_no_domain"))->isVisible())
        << "the invitation is for a site without a custom domain";
}

// Without a custom domain the Domains tab shows its own card with the invitation, the site's path
// still above it; a revision without a kind reads as a manual snapshot, and "Restore" is greyed while
// the editor is busy.
TEST_F(SiteEditorPageTest, SummaryTabsWithoutDomainsAndWhileBusy) {
    // The revision has an id but no kind, which must read as "Manual snapshot".
    backend.respondJson("GET", "/api/zelto-sites/7/revisions", 200, R"({"data":[{"id":5}]})");
    backend.respondJson("GET", "/api/zelto-sites/7/domains", 200, R"({"data":[]})");
    open();
    tab(ZeltoSitesEditorScreenState::domainsTab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->state().domains().has_value(); }, 5000));
    QApplication::processEvents();
    auto* none = named<QWidget>(QStringLiteral("site_editor_no_domain"));
    EXPECT_TRUE(none->isVisible());
    bool invites = false;
    // Only the beginning of the sentence is compared, in any label of the card, so the rest of the
    // invitation can be reworded without touching this test.
    for (const QLabel* label : none->findChildren<QLabel*>()) {
        invites = invites || label->text().startsWith(QStringLiteral("No custom domain yet. "));
    }
    EXPECT_TRUE(invites);
    EXPECT_TRUE(page->findChildren<QWidget*>(QStringLiteral("site_editor_domain_card")).isEmpty());
    EXPECT_TRUE(named<QLabel>(QStringLiteral("site_editor_domains_path"))->isVisible());

    tab(ZeltoSitesEditorScreenState::historyTab);
    auto* revisions = named<QWidget>(QStringLiteral("site_editor_revisions"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return revisions->findChildren<QWidget*>(QStringLiteral("site_editor_revision")).size() == 1; }, 5000));
    EXPECT_EQ(revisions->findChild<QLabel*>(QStringLiteral("site_editor_revision_kind"))->text(),
              QStringLiteral("Manual snapshot"));
    auto* restore = revisions->findChild<KivoTextButton*>(QStringLiteral("site_editor_revision_restore"));
    EXPECT_TRUE(restore->isEnabled());
    // Holding the answer keeps the editor busy for as long as the checks need. With an immediate
    // answer the busy moment could pass between two polls and be missed.
    const auto held = std::make_shared<std::atomic<bool>>(true);
    backend.respond("POST", QStringLiteral("/api/zelto-sites/7/revisions/5/restore"),
                    ScriptedResponse::json(200, R"({"status":true})").withHold(held));
    QTest::mouseClick(restore, Qt::LeftButton);
    QDialog* question = dialog(QStringLiteral("site_editor_restore"));
    ASSERT_NE(question, nullptr);
    question->findChild<ZeltoLiquidButton*>(QStringLiteral("site_editor_restore_confirm"))->activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return page->state().busy(); }, 3000));
    QApplication::processEvents();
    // The pointer was taken before the restore began, so the row's button has to be greyed in
    // place and not replaced while the request is under way.
    EXPECT_FALSE(restore->isEnabled());
    held->store(false);
    // Waits until the released answer has been dealt with, so the test does not end in the middle
    // of a request.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->state().busy(); }, 5000));
}

// Every tab drawn in English and Arabic, light and dark (saved under ZELTO_SCREENSHOT_DIR when set).
TEST_F(SiteEditorPageTest, RendersEveryTabInBothLanguagesAndThemes) {
    // A successful answer without "data": the Design tab is drawn here with no presets from the
    // back end.
    backend.respondJson("GET", "/api/zelto-sites/theme-presets", 200, R"({"status":true})");
    backend.respondJson(
        "GET", "/api/zelto-sites/7/revisions", 200,
        R"({"data":[{"id":5,"kind":"publish","created_at":"2026-12-18T08:00:00Z"},{"id":4,"kind":"pre_ai"}]})");
    backend.respondJson(
        "GET", "/api/zelto-sites/7/leads", 200,
        R"({"data":{"items":[{"id":1,"name":"مريم الشامسي","phone":"050 123 4567","message":"Viewing on Friday?","status":"new"}]}})");
    backend.respondJson("GET", "/api/zelto-sites/7/domains", 200,
                        R"({"data":[{"id":1,"domain":"alwaha-villas.ae","status":"pending"}]})");
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    // In the order of the tabs, since the loop uses the tab's index to pick the name for the
    // picture's file.
    const char* names[] = {"sections", "pages", "design", "seo", "leads", "domains", "history"};
    for (const char* language : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            // Language and theme are set before the page is made, so each of the four rounds
            // builds a fresh page for them. Seven tabs in four rounds give 28 pictures, the first
            // being site-editor-sections-en-light.png.
            app_language::set(QString::fromLatin1(language));
            DesignContext::instance().setDarkMode(dark);
            open();
            for (int index = 0; index < 7; ++index) {
                tab(index);
                // Gives a tab that loads its data on its first visit time to receive and draw it.
                QTest::qWait(80);
                // The picture is taken even when none is to be kept, because drawing every tab is
                // what the test is about; the folder only decides whether it is saved.
                const QImage image = page->grab().toImage();
                ASSERT_FALSE(image.isNull());
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    image.save(QDir(dir).filePath(
                        QStringLiteral("site-editor-%1-%2-%3.png")
                            .arg(QString::fromLatin1(names[index]), QString::fromLatin1(language),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                }
            }
            delete page;
            page = nullptr;
        }
    }
    // Language and theme are shared by the whole process, so later tests need English and light
    // back.
    app_language::set(u"en");
    DesignContext::instance().setDarkMode(false);
}

// A picked image is uploaded to the site's assets and its address fills the field; a failed upload says
// why and keeps what the field held; a file that is no image is refused before anything is sent.
TEST_F(SiteEditorPageTest, TheSheetUploadsAPickedImageIntoItsField) {
    fakes::FakePlatform platform;
    // The picker the sheet uses comes from this registry. The fake must be installed before an
    // upload is started.
    platform_services::setRegistry(&platform.registry());
    QTemporaryDir dir;
    const QString picture = writePicture(dir.path(), QStringLiteral("villa.png"));
    // The file is named like a PNG but holds no picture, so the refusal has to come from its
    // content and not from its ending.
    const QString text = writeNotPicture(dir.path(), QStringLiteral("notes.png"));
    ASSERT_FALSE(picture.isEmpty() || text.isEmpty());
    open();
    editSection(QStringLiteral("11"));
    ZeltoBottomSheet* sheet = sectionSheet();
    ASSERT_NE(sheet, nullptr);
    auto* editor = sheet->findChild<ZeltoSitesSectionEditorSheet*>();

    backend.respondJson("POST", "/api/zelto-sites/7/assets", 200,
                        R"({"data":{"url":"https://cdn.example/villa.png"}})");
    // Each upload takes its picture from this queue, so one is queued before every upload() call.
    platform.imagePicker().queueImages({picture});
    editor->upload(QStringLiteral("image"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return editor->draft().fieldText(QStringLiteral("image")) ==
                   QStringLiteral("https://cdn.example/villa.png");
        },
        5000));
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/assets")), 1);

    backend.respondJson("POST", "/api/zelto-sites/7/assets", 422,
                        R"({"status":false,"message":"Storage is full"})");
    platform.imagePicker().queueImages({picture});
    editor->upload(QStringLiteral("image"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown.contains(QStringLiteral("Storage is full")); }, 5000));
    // The address of the first upload is still there: a failed upload must not clear the field.
    EXPECT_EQ(editor->draft().fieldText(QStringLiteral("image")),
              QStringLiteral("https://cdn.example/villa.png"));

    platform.imagePicker().queueImages({text});
    editor->upload(QStringLiteral("image"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return shown.contains(QStringLiteral("This file is not an image.")); }, 5000));
    // Two requests in all, the one that succeeded and the one answered with 422. The third file
    // never got that far.
    EXPECT_EQ(count("POST", QStringLiteral("/api/zelto-sites/7/assets")), 2) << "refused before sending";
    sheet->dismiss();
    // The fake platform is a local object and ends with this function, while the page lives until
    // the fixture's destructor. The registry is therefore taken back before the fake goes away.
    platform_services::setRegistry(nullptr);
}

// Item images get 44 × 44 thumbnails decoded at that size through the shared loader: a web picture is
// drawn; an address that does not load, or that is not a web address (a local file is never read), shows
// the broken-image mark; an empty one shows no thumbnail.
TEST_F(SiteEditorPageTest, ItemImagesShowThumbnailsOfWebAddressesOnly) {
    // The memory cache is shared between tests. A picture left from an earlier one would be served
    // without a request and upset the count of loads below.
    CachedImageWidget::clearMemoryCache();
    QTemporaryDir dir;
    const QString localPicture = writePicture(dir.path(), QStringLiteral("local.png"));
    // Wider than a thumbnail, so a decode at full size would show as a width of 120 and not go
    // unnoticed.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    backend.respond("GET", QStringLiteral("/img/villa.png"), 200, png);
    backend.respond("GET", QStringLiteral("/img/missing.png"), 404, "gone");
    // Four items, told apart by index in the checks below: 0 is a picture that loads, 1 an address
    // answered with 404, 2 a path on this computer and 3 an empty address.
    const std::string sections = R"([{"id":11,"type":"gallery","content":{"items":[{"image":")" +
                                 backend.baseUrl().toStdString() + R"(/img/villa.png"},{"image":")" +
                                 backend.baseUrl().toStdString() + R"(/img/missing.png"},{"image":")" +
                                 localPicture.toStdString() + R"("},{"image":""}]}}])";
    backend.respondJson("GET", kSitePath, 200, siteJson("draft", sections.c_str()));
    open();
    editSection(QStringLiteral("11"));
    ZeltoBottomSheet* sheet = sectionSheet();
    ASSERT_NE(sheet, nullptr);
    // Looked up anew at each use, since a thumbnail may be made only later, as happens for item 3.
    const auto thumbnail = [sheet](int index) {
        return sheet->findChild<CachedImageWidget*>(QStringLiteral("section_item_%1_thumbnail").arg(index));
    };
    const auto broken = [](CachedImageWidget* image) {
        auto* mark = image->findChild<QWidget*>(QStringLiteral("site_image_broken"));
        return mark != nullptr && mark->isVisible();
    };
    ASSERT_NE(thumbnail(0), nullptr);
    ASSERT_NE(thumbnail(1), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return thumbnail(0)->state() == CachedImageWidget::State::loaded &&
                   thumbnail(1)->state() == CachedImageWidget::State::failed;
        },
        5000));
    EXPECT_EQ(thumbnail(0)->size(), QSize(44, 44));
    // The width is counted in device pixels: 44 on a plain screen and 88 where the ratio is 2, so
    // the picture stays sharp without being decoded larger than needed.
    EXPECT_EQ(thumbnail(0)->requestedDecodeWidth(),
              std::optional<int>(qRound(44 * thumbnail(0)->devicePixelRatioF())))
        << "decoded at its shown size";
    EXPECT_LE(thumbnail(0)->loadedImageSize().width(), qRound(44 * thumbnail(0)->devicePixelRatioF()));
    EXPECT_FALSE(broken(thumbnail(0)));
    EXPECT_TRUE(broken(thumbnail(1))) << "a picture that cannot be loaded";
    ASSERT_NE(thumbnail(2), nullptr);
    EXPECT_NE(thumbnail(2)->state(), CachedImageWidget::State::loaded) << "a local file is never read";
    EXPECT_TRUE(broken(thumbnail(2)));
    EXPECT_EQ(thumbnail(3), nullptr) << "no thumbnail without an address";
    // Taken before item 3 gets the same address, so this is the load for item 0 alone.
    EXPECT_EQ(count("GET", QStringLiteral("/img/villa.png")), 1);

    // An address typed into an empty item shows its thumbnail once the field is left.
    auto* edit =
        sheet->findChild<QWidget*>(QStringLiteral("section_item_3_field_image"))->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setText(backend.baseUrl() + QStringLiteral("/img/villa.png"));
    // setText() does not emit editingFinished(), which Qt sends when the user leaves the field or
    // presses Enter. It is emitted by hand because the thumbnail follows that signal and not every
    // keystroke.
    Q_EMIT edit->editingFinished();
    ASSERT_NE(thumbnail(3), nullptr);
    // Checked without any wait: the picture was loaded for item 0, so it has to come from memory
    // at once. A new request could not have been answered by now.
    EXPECT_EQ(thumbnail(3)->state(), CachedImageWidget::State::loaded)
        << "the shared loader's memory answers";
    QTest::qWait(50);
    keepPicture(sheet, QStringLiteral("site-editor-item-thumbnails"));
    sheet->dismiss();
}

// The preset cards are a grid on a wide window (3 columns from 960 pixels, else 2) and one row that
// scrolls sideways below 620, starting at the reading side, without ever widening the window.
TEST_F(SiteEditorPageTest, PresetCardsAreAGridOnWideWindowsAndAScrollingRowOnNarrowOnes) {
    backend.respondJson("GET", "/api/zelto-sites/theme-presets", 200,
                        R"({"data":[{"key":"p0","name":"One","theme":{"primary":"#795548"}},
                                    {"key":"p1","name":"Two","theme":{"primary":"#1E3A5F"}},
                                    {"key":"p2","name":"Three","theme":{"primary":"#0F9D74"}},
                                    {"key":"p3","name":"Four","theme":{"primary":"#C0392B"}}]})");
    // `cardsPerRow` lists the number of cards in each row from top to bottom. Four cards in three
    // columns give {3, 1}, in two columns {2, 2}, and a single entry stands for the row that
    // scrolls sideways.
    struct Case {
        const char* language;
        int pageWidth;
        QList<int> cardsPerRow;
    };
    for (const Case& c :
         {Case{"en", 1500, {3, 1}}, Case{"en", 820, {2, 2}}, Case{"en", 440, {4}}, Case{"ar", 440, {4}}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.pageWidth));
        app_language::set(QString::fromLatin1(c.language));
        open();
        page->setLayoutDirection(DesignContext::instance().layoutDirection());
        // open() gives the page a width of 1100, so every case sets its own afterwards and the
        // shelf has to rearrange itself in a page that is already built.
        page->resize(c.pageWidth, 800);
        tab(ZeltoSitesEditorScreenState::designTab);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return named<QWidget>(QStringLiteral("theme_preset_p3")) != nullptr; }, 5000));
        QTest::qWait(50);
        auto* shelf = named<QScrollArea>(QStringLiteral("theme_preset_shelf"));
        ASSERT_NE(shelf, nullptr);
        // Cards with the same top edge share a row. QMap keeps its keys sorted, so values() gives
        // the counts from the top row down, ready to compare with the expected list.
        QMap<int, int> rows;  // top → cards
        QList<QRect> cards;
        for (int index = 0; index < 4; ++index) {
            auto* card = named<QWidget>(QStringLiteral("theme_preset_p%1").arg(index));
            // Measured against the viewport, so the position already includes how far the shelf is
            // scrolled and tells what can be seen.
            const QRect rect(card->mapTo(shelf->viewport(), QPoint(0, 0)), card->size());
            cards.append(rect);
            ++rows[rect.top()];
            EXPECT_EQ(rect.height(), 292);
        }
        EXPECT_EQ(rows.values(), c.cardsPerRow) << "shelf width " << shelf->width();
        const bool row = c.cardsPerRow.size() == 1;
        EXPECT_EQ(shelf->horizontalScrollBar()->maximum() > 0, row) << "only the row scrolls sideways";
        auto* outer = qobject_cast<QScrollArea*>(shelf->parentWidget());
        // Climbs from the shelf to the nearest scroll area around it, which is the one that
        // scrolls the tab. The direct parent is tried first, and the climb ends with null if there
        // is none.
        for (QWidget* up = shelf->parentWidget(); outer == nullptr && up != nullptr;
             up = up->parentWidget()) {
            outer = qobject_cast<QScrollArea*>(up);
        }
        ASSERT_NE(outer, nullptr);
        QWidget* panel = shelf->parentWidget();
        // Climbs to the card that holds the shelf. The loop has no other end, so the shelf must
        // stay somewhere inside a SectionCard.
        while (qobject_cast<SectionCard*>(panel) == nullptr) {
            panel = panel->parentWidget();
        }
        // In a resizable scroll area a content whose minimum is wider than the viewport cannot
        // shrink to fit. The shelf therefore must not pass the full width of its cards on to the
        // panel.
        EXPECT_LT(panel->minimumSizeHint().width(), outer->viewport()->width())
            << "the cards never hold the window wide";
        if (row) {
            EXPECT_GE(cards[0].width(), 250);
            EXPECT_LE(cards[0].width(), 340);
            const bool rtl = QString::fromLatin1(c.language) == QLatin1String("ar");
            // The first card starts at the reading side and is seen whole.
            EXPECT_TRUE(shelf->viewport()->rect().contains(cards[0]));
            // In Arabic the row is mirrored, so the first card lies to the right of the second and
            // has the larger x.
            EXPECT_EQ(cards[0].x() > cards[1].x(), rtl);
        } else {
            EXPECT_EQ(cards[0].width(), cards[1].width());
            // QRect::right() is the last pixel inside, one less than left plus width. A card from
            // 0 to 99 followed by one at 112 gives 112 - 99 - 1 = 12.
            EXPECT_EQ(cards[1].left() - cards[0].right() - 1, 12) << "12 apart";
        }
        keepPicture(page, QStringLiteral("site-editor-presets-%1-%2")
                              .arg(QString::fromLatin1(c.language))
                              .arg(c.pageWidth));
        // The next case opens a page of its own, in its own language.
        delete page;
        page = nullptr;
    }
    app_language::set(u"en");
}

// A preset's "best for" tags are the back end's words: in Arabic they read as sent, not through the copy
// table (where "Developers" has an Arabic entry).
TEST_F(SiteEditorPageTest, PresetTagsStayAsWrittenInArabic) {
    // "Developers" is the telling word, since the copy table could translate it; "Villas" is there
    // to check that the order is kept too.
    backend.respondJson("GET", "/api/zelto-sites/theme-presets", 200,
                        R"({"data":[{"key":"p0","name":"One","best_for":["Developers","Villas"],"theme":{"primary":"#795548"}}]})");
    app_language::set(u"ar");
    open();
    tab(ZeltoSitesEditorScreenState::designTab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return named<QWidget>(QStringLiteral("theme_preset_p0")) != nullptr; }, 5000));
    // A local list of the tags, which hides the fixture's list of toast messages of the same name
    // within this test.
    QStringList shown;
    for (const StatusPill* pill : named<QWidget>(QStringLiteral("theme_preset_p0"))->findChildren<StatusPill*>()) {
        // Reads the text as the pill displays it, because a translation would be visible only
        // there.
        shown.append(pill->shownText());
    }
    // Put back before the comparison, so a mismatch does not leave the following tests in Arabic.
    app_language::set(u"en");
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Developers"), QStringLiteral("Villas")}));
}

// The site's name in the header card is readable in the theme switched to while the editor is open.
TEST_F(SiteEditorPageTest, TheSiteNameTakesTheNewThemesColour) {
    open();
    auto* name = named<QLabel>(QStringLiteral("site_editor_name"));
    // Dark comes first and light last, so both changes happen while the editor is open and the
    // test leaves the light theme behind.
    for (const bool dark : {true, false}) {
        DesignContext::instance().setDarkMode(dark);
        QApplication::processEvents();
        // The expected colour is asked for again in each round and follows the theme just set. A
        // label that kept the colour it was built with would differ from it after a switch.
        EXPECT_EQ(name->palette().color(QPalette::WindowText), page_text::color(page_text::Role::title)) << dark;
    }
}
