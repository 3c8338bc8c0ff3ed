// The projects and developers pages, their editors and the "Add from Zelto" pickers, offscreen against
// the loopback back end (the CRM's lists and the resource API's launch catalogue).
#include "screens/crm/catalogue/catalogue_pickers.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/projects/project_editors.h"
#include "screens/crm/projects/projects_pages.h"

#include "kivo/pages/virtual_list.h"
#include "ui/controls/kivo_controls.h"
#include "locale/amount_input.h"
#include "networks/resource_api/api_client.h"
#include "screens/crm/crm_screen_support.h"
#include "support/fakes/memory_preference_store.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// Developer 1 isn't featured and developer 2 is, so the page's order, featured first, differs from
// the store's. That lets a test tell the two orders apart.
constexpr char kDevelopers[] =
    R"([{"id":1,"name":"Harbor Homes","website":"https://harbor.example","phone":"+97145550101","email":"a@harbor.example","featured":0},
        {"id":2,"name":"Noor Living","website":"","phone":"","email":"","featured":1}])";
// Project 10 is inactive though it comes first, so the page has to reorder the rows. Project 12
// points to developer 99, which doesn't exist, and so stands for a project whose developer is
// missing.
constexpr char kProjects[] =
    R"([{"id":10,"name":"Creek Vista","developer_id":1,"location":"Creek","property_type":"apartment","price_from":2500000,"handover_year":2027,"payment_plan":"60/40","active":0},
        {"id":11,"name":"Noor Gardens","developer_id":2,"location":"JVC","property_type":"villa","price_from":0,"handover_year":2028,"active":1},
        {"id":12,"name":"Orphan Tower","developer_id":99,"location":"","active":1}])";

// Extends the CRM fixture with two canned lists and a resource API that points at the same
// loopback server, so a test can answer both kinds of request through `backend`. A test still has
// to call load() itself, after adding any response of its own.
class ProjectsScreens : public CrmScreenFixture {
protected:
    ProjectsScreens() {
        backend.respondJson("GET", "/api/crm/developers", 200, kDevelopers);
        backend.respondJson("GET", "/api/crm/projects", 200, kProjects);
        // The resource API on the same loopback server.
        const QString entry = QString::fromLatin1(ApiConfigStore::kPreferenceKey);
        (void)preferences.setText(entry, QStringLiteral(R"({"baseUrl":"%1","useApiKey":true})").arg(backend.baseUrl()));
        // The configuration store reads the address from the preferences, so the entry must be
        // written before this call. From then on catalogue requests go to the loopback server.
        ApiConfigStore::instance().load(preferences);
        window.resize(1200, 800);
        // The window is shown at once because the helpers below test isVisible(), which is false
        // for children of a window that isn't shown.
        window.show();
    }
    // The configuration store is a singleton. Without the reset, later tests would keep the
    // address of a server that is gone.
    ~ProjectsScreens() override { ApiConfigStore::instance().resetForTests(); }

    // The titles of the cards of the page's list, top to bottom (none while the list is hidden).
    QStringList visibleCards() {
        // Runs pending events first, so a filter or search set just before the call has reached
        // the list.
        QCoreApplication::processEvents();
        QStringList names;
        for (VirtualList* list : window.findChildren<VirtualList*>()) {
            if (list->isVisible()) {
                for (int row = 0; row < list->cards()->rowCount(); ++row) {
                    // The names are read from the list's model, so rows scrolled out of view are
                    // included and the window's height doesn't affect the result.
                    names << list->cards()->card(row).accessibleName;
                }
            }
        }
        return names;
    }

    // Finds a visible control by its exact accessible name, or returns null. Tests also use the
    // null to show that an entry is not offered.
    static TapControl* tap(QWidget* inside, const QString& name) {
        for (TapControl* each : inside->findChildren<TapControl*>()) {
            if (each->accessibleName() == name && each->isVisible()) {
                return each;
            }
        }
        return nullptr;
    }

    GlassDialog* dialogTitled(const QString& title) {
        GlassDialog* found = nullptr;
        const bool shown = waitFor([&] {
            // Matches the title as well as the visibility, because a picker and the editor opened
            // from it can both be children of the window. Returns null if no such dialog turns up
            // in time.
            for (GlassDialog* dialog : window.findChildren<GlassDialog*>()) {
                if (dialog->title() == title && dialog->isVisible()) {
                    found = dialog;
                    return true;
                }
            }
            return false;
        });
        return shown ? found : nullptr;
    }

    // Unlike tap(), this doesn't ask whether the field is visible.
    static QLineEdit* input(QWidget* inside, const QString& label) {
        for (QLineEdit* edit : inside->findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == label) {
                return edit;
            }
        }
        return nullptr;
    }

    void type(QWidget* inside, const QString& label, const QString& text) {
        QLineEdit* edit = input(inside, label);
        // An ASSERT inside a helper leaves only the helper. If the field is missing, the test is
        // marked as failed but goes on with its next line.
        ASSERT_NE(edit, nullptr) << label.toStdString();
        // Replaces the whole text, so a second call for the same field corrects the value and
        // doesn't add to it.
        edit->setText(text);
    }

    boost::json::object lastPost(const char* kind) {
        const QList<RecordedRequest> posts = backend.requestsTo("POST", QString(QStringLiteral("/api/crm/") + QLatin1String(kind)));
        // With no POST yet the result is an empty object, and reading a key with at() then throws.
        // The tests therefore wait for the success toast before they call this.
        return posts.isEmpty() ? boost::json::object{} : json_read::parse(posts.last().body).as_object();
    }

    fakes::MemoryPreferenceStore preferences;
    QWidget window;
};

TEST_F(ProjectsScreens, ProjectsPageFiltersSortsAndKeepsItsFiltersAcrossRebuilds) {
    load();
    auto* page = new ProjectsPage(*state, &window);
    page->resize(window.size());
    page->show();
    // Active first, store order within a group; a missing developer reads "Unknown".
    EXPECT_EQ(visibleCards(),
              (QStringList{QStringLiteral("Noor Gardens"), QStringLiteral("Orphan Tower"), QStringLiteral("Creek Vista")}));
    QLineEdit* search = input(page, QStringLiteral("Search projects"));
    ASSERT_NE(search, nullptr);
    // The search ignores outer spaces and case, and it covers the developer's name: "unknown"
    // finds project 12 through the text shown for its missing developer. A query of spaces only,
    // below, filters nothing.
    search->setText(QStringLiteral("  unknown "));
    EXPECT_EQ(visibleCards(), QStringList{QStringLiteral("Orphan Tower")});
    search->setText(QStringLiteral("   "));
    EXPECT_EQ(visibleCards().size(), 3);

    TapControl* chip = tap(page, QStringLiteral("Active only"));
    ASSERT_NE(chip, nullptr);
    chip->activate();
    EXPECT_EQ(visibleCards(), (QStringList{QStringLiteral("Noor Gardens"), QStringLiteral("Orphan Tower")}));

    // The shell builds the page again on a store notification: the filter stays.
    auto* rebuilt = new ProjectsPage(*state, &window);
    EXPECT_TRUE(rebuilt->pageState().activeOnly);
    delete page;
    delete rebuilt;
    auto* fresh = new ProjectsPage(*state, &window);
    EXPECT_FALSE(fresh->pageState().activeOnly);
    delete fresh;
}

TEST_F(ProjectsScreens, CardSwitchSavesTheWholeRecordWithTheFlagChanged) {
    load();
    acceptWrites();
    auto* page = new DevelopersPage(*state, &window);
    page->resize(window.size());
    page->show();
    EXPECT_EQ(visibleCards(), (QStringList{QStringLiteral("Noor Living"), QStringLiteral("Harbor Homes")}));
    auto* list = page->findChild<VirtualList*>();
    ASSERT_NE(list, nullptr);
    const auto harbor = list->cards()->rowOf(QStringLiteral("1"));
    ASSERT_TRUE(harbor.has_value());
    ASSERT_TRUE(list->cards()->card(*harbor).titleSwitch.has_value());
    // This reference points into the list's model, so it's used only before the switch is
    // triggered. The later check fetches the card again.
    const VirtualCardAction& flag = *list->cards()->card(*harbor).titleSwitch;
    EXPECT_EQ(flag.id, crm_catalogue_cards::kFlag);
    EXPECT_EQ(flag.label, QStringLiteral("Featured"));
    EXPECT_FALSE(flag.on);
    // Sends the signal that the list gives for a press on the switch, so the test needs no mouse
    // position.
    Q_EMIT list->actionTriggered(QStringLiteral("1"), crm_catalogue_cards::kFlag, QRect());
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Featured")); }));
    const boost::json::object saved = lastPost("developers");
    EXPECT_EQ(json_read::textForm(saved.at("name")), QStringLiteral("Harbor Homes"));
    // The website wasn't touched, yet it's in the request. The save sends the full record, so the
    // other fields aren't lost when only the flag changes.
    EXPECT_EQ(json_read::textForm(saved.at("website")), QStringLiteral("https://harbor.example"));
    EXPECT_TRUE(state->developers()[0].featured);
    // The page follows the store: the card's flag turns on in place.
    EXPECT_TRUE(waitFor([&] { return list->cards()->card(*list->cards()->rowOf(QStringLiteral("1"))).titleSwitch->on; }));
    delete page;
}

TEST_F(ProjectsScreens, CardsCarryTheirFlagAndAMenuAndTheSwitchToastStaysEnglish) {
    load();
    acceptWrites();
    // The flag is a switch on the name's row; Edit and Delete live in the card's menu.
    std::vector<VirtualCard> cards;
    // Covers the cards of all three projects plus one developer card, so both card builders are
    // held to the same layout: a switch by the title, a menu in the corner and no other actions.
    for (const Project& project : state->projects()) {
        cards.push_back(crm_catalogue_cards::project(*state, project));
    }
    cards.push_back(crm_catalogue_cards::developer(*state, state->developers().front()));
    for (const VirtualCard& card : cards) {
        EXPECT_TRUE(card.actions.empty()) << card.title.toStdString();
        ASSERT_TRUE(card.titleSwitch.has_value());
        EXPECT_EQ(card.titleSwitch->id, crm_catalogue_cards::kFlag);
        EXPECT_TRUE(card.titleSwitch->checkable);
        ASSERT_TRUE(card.corner.has_value());
        EXPECT_EQ(card.corner->id, crm_catalogue_cards::kMenu);
    }
    {
        // Laid out level with the menu on the title's row, before it in the reading direction.
        VirtualList list;
        list.setRows({cards.front()});
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // Asks the delegate for its hit areas in a 600 by 400 card without painting anything.
            // The switch comes first in the result in both directions, and only the positions are
            // mirrored.
            const auto hits = list.cardDelegate()->actionsOf(QRect(0, 0, 600, 400), direction, list.cards()->index(0));
            ASSERT_EQ(hits.size(), 2u);
            EXPECT_EQ(hits[0].id, crm_catalogue_cards::kFlag);
            EXPECT_EQ(hits[1].id, crm_catalogue_cards::kMenu);
            EXPECT_EQ(hits[0].box.center().y(), hits[1].box.center().y());
            // Left to right, the switch ends before the menu begins. Right to left, it lies
            // entirely to the right of the menu.
            if (direction == Qt::LeftToRight) {
                EXPECT_LT(hits[0].box.right(), hits[1].box.left());
            } else {
                EXPECT_GT(hits[0].box.left(), hits[1].box.right());
            }
        }
    }

    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    auto* page = new ProjectsPage(*state, &window);
    page->show();
    auto* list = page->findChild<VirtualList*>();
    ASSERT_NE(list, nullptr);
    Q_EMIT list->actionTriggered(state->projects().front().id, crm_catalogue_cards::kFlag, QRect());
    // This is read before waitFor runs the event loop, so the store still holds the old flag.
    // Project 10 is stored as inactive, so `active` is true and the toast must read "Project
    // active", in English although the page is in Arabic.
    const bool active = !state->projects().front().active;
    EXPECT_TRUE(waitFor([&] { return toasted(active ? QStringLiteral("Project active") : QStringLiteral("Project inactive")); }));
    // The language is process-wide and would otherwise still be Arabic for later tests that look
    // widgets up by English names.
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    delete page;
}

TEST_F(ProjectsScreens, NewProjectRefusesAnUnreadablePriceAndSavesAGroupedOne) {
    load();
    acceptWrites();
    auto* page = new ProjectsPage(*state, &window);
    page->show();
    TapControl* add = tap(page, QStringLiteral("Add"));
    ASSERT_NE(add, nullptr);
    add->activate();
    GlassDialog* dialog = dialogTitled(QStringLiteral("New Project"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(input(dialog, QStringLiteral("Handover year"))->text(), QStringLiteral("2027"));  // next year
    type(dialog, QStringLiteral("Project name"), QStringLiteral("  Marina Point "));
    type(dialog, QStringLiteral("Price from"), QStringLiteral("12abc"));
    // The two bad values are treated differently. An unreadable price blocks the save with an
    // error on its field, while an unreadable year is accepted and replaced when the project is
    // saved.
    type(dialog, QStringLiteral("Handover year"), QStringLiteral("2027/28"));
    tap(dialog, QStringLiteral("Save"))->activate();
    QCoreApplication::processEvents();
    // input() returns the inner line edit, but the error belongs to the GlassTextField around it,
    // so the test goes up to the parent. The cast gives null if the parent is something else.
    auto* price = qobject_cast<GlassTextField*>(input(dialog, QStringLiteral("Price from"))->parentWidget());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->error(), amount_input::invalidMessage());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/projects").isEmpty());

    type(dialog, QStringLiteral("Price from"), QStringLiteral("1,500,000.5"));
    tap(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Project saved.")); }));
    const boost::json::object saved = lastPost("projects");
    EXPECT_EQ(json_read::textForm(saved.at("name")), QStringLiteral("Marina Point"));
    // The grouping commas are removed and the decimal part is kept: 1,500,000.5 is sent as
    // 1500000.5.
    EXPECT_EQ(json_read::textForm(saved.at("price_from")), QStringLiteral("1500000.5"));
    // The test never chose a developer, so the editor's own preselection, developer 1, is what
    // gets saved.
    EXPECT_EQ(json_read::textForm(saved.at("developer_id")), QStringLiteral("1"));
    EXPECT_EQ(json_read::textForm(saved.at("handover_year")), QStringLiteral("2026"));  // unreadable: this year
    EXPECT_TRUE(waitFor([&] { return window.findChildren<GlassDialog*>().isEmpty() || !dialogTitled(QStringLiteral("New Project")); }));
    delete page;
}

TEST_F(ProjectsScreens, DeveloperPickerMarksWhatTheCrmHoldsAndOpensTheEditor) {
    // The first name equals developer 1 once case and extra spaces are ignored, so it counts as
    // held. The second differs by its final full stop and counts as new. The third is archived and
    // must not be offered.
    backend.respondJson("GET", "/api/v1/launch-intelligence", 200,
                        R"({"items":[{"developer":{"name":"  harbor   HOMES","phone":"+9714"}},
                                     {"developer":{"name":"Harbor Homes.","website":"https://dot.example","phone":"+97150111"}},
                                     {"developer":{"name":"Sky Estates"}, "status":"archived"}],
                            "meta":{"isDone":true}})");
    load();
    auto* page = new DevelopersPage(*state, &window);
    page->show();
    tap(page, QStringLiteral("Add from Zelto"))->activate();
    GlassDialog* dialog = dialogTitled(QStringLiteral("Add from Zelto"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->findChild<ProjectDeveloperPicker*>()->pickerState().fetch == CatalogueFetch::done; }));
    QCoreApplication::processEvents();
    // The row's label loses the outer spaces but keeps the three inner ones and the capitals. The
    // looser comparison is used for matching, not for display.
    TapControl* held = tap(dialog, QStringLiteral("harbor   HOMES"));
    TapControl* dotted = tap(dialog, QStringLiteral("Harbor Homes."));
    ASSERT_NE(held, nullptr);
    ASSERT_NE(dotted, nullptr);
    EXPECT_EQ(held->accessibleDescription(), QStringLiteral("Already in CRM"));
    EXPECT_EQ(dotted->accessibleDescription(), QStringLiteral("https://dot.example  |  +97150111"));
    // Rows of one-line texts with a chevron, on thin dividers.
    auto* row = qobject_cast<KivoListRow*>(dotted);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->showsForwardChevron());
    // A plain row with the same texts serves as the measure. At a width of 150 its texts wrap and
    // make it taller, so a lower picker row shows that its texts were cut to one line.
    const KivoListRow whole(QStringLiteral("Harbor Homes."), QStringLiteral("https://dot.example  |  +97150111"));
    EXPECT_LT(row->heightForWidth(150), whole.heightForWidth(150)) << "cut to one line each";
    // Two rows are offered, so there's one divider, between them.
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("crm_picker_divider")).size(), 1);
    EXPECT_EQ(tap(dialog, QStringLiteral("Sky Estates")), nullptr);  // archived
    // A phone number finds its entry.
    input(dialog, QStringLiteral("Search project developers"))->setText(QStringLiteral("50111"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tap(dialog, QStringLiteral("harbor   HOMES")), nullptr);

    tap(dialog, QStringLiteral("Harbor Homes."))->activate();
    GlassDialog* editor = dialogTitled(QStringLiteral("New Developer"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(input(editor, QStringLiteral("Website"))->text(), QStringLiteral("https://dot.example"));
    EXPECT_EQ(backend.requestsTo("GET", u"/api/v1/launch-intelligence").first().queryItem(u"limit"), QStringLiteral("200"));
    editor->closeWith({});
    delete page;
}

TEST_F(ProjectsScreens, ProjectPickerStoresANewDeveloperOnlyWithTheProject) {
    // This answer is a bare array, while the test above wraps its entries in "items"; the picker
    // reads both forms. The entries are a project with a new developer, one the CRM already holds
    // and one without a developer.
    backend.respondJson("GET", "/api/v1/launch-intelligence", 200,
                        R"([{"project":{"name":"Palm Crescent \"Shoreline\""},"developer":{"name":"Palm Crescent","phone":"+9714555"},
                             "area":"Palm","handover":"Q4 2029","priceFrom":"AED 8,500,000","status":"sold_out"},
                            {"project":{"name":"Creek Vista"},"developer":{"name":"harbor homes"}},
                            {"project":{"name":"Lone"}}])");
    load();
    acceptWrites();
    auto* page = new ProjectsPage(*state, &window);
    page->show();

    // Opens a new picker, waits for its catalogue and activates the named row. It returns null if
    // any of these steps fails, so the callers' ASSERT_NE covers the whole sequence.
    const auto pick = [&](const QString& entry) -> GlassDialog* {
        tap(page, QStringLiteral("Add from Zelto"))->activate();
        GlassDialog* dialog = dialogTitled(QStringLiteral("Add from Zelto"));
        if (dialog == nullptr ||
            !waitFor([&] { return dialog->findChild<ZeltoProjectPicker*>()->pickerState().fetch == CatalogueFetch::done; })) {
            return nullptr;
        }
        QCoreApplication::processEvents();
        TapControl* row = tap(dialog, entry);
        if (row == nullptr) {
            return nullptr;
        }
        row->activate();
        return dialog;
    };

    // Held already: "Edit Project" with the CRM's values.
    ASSERT_NE(pick(QStringLiteral("Creek Vista")), nullptr);
    GlassDialog* edit = dialogTitled(QStringLiteral("Edit Project"));
    ASSERT_NE(edit, nullptr);
    // The editor is closed before the next pick, so that the next dialogs open over the bare page
    // again.
    edit->closeWith({});
    QCoreApplication::processEvents();

    // No developer at all: refused with the toast.
    ASSERT_NE(pick(QStringLiteral("Lone")), nullptr);
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Project developer is required.")); }));

    // A new developer: nothing is stored when the project is cancelled …
    ASSERT_NE(pick(QStringLiteral("Shoreline")), nullptr);
    GlassDialog* fresh = dialogTitled(QStringLiteral("New Project"));
    ASSERT_NE(fresh, nullptr);
    // The catalogue's texts are turned into field values: "AED 8,500,000" gives 8500000 and "Q4
    // 2029" gives the year 2029.
    EXPECT_EQ(input(fresh, QStringLiteral("Price from"))->text(), QStringLiteral("8500000"));
    EXPECT_EQ(input(fresh, QStringLiteral("Handover year"))->text(), QStringLiteral("2029"));
    tap(fresh, QStringLiteral("Cancel"))->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/developers").isEmpty());

    // … and stored first when it is saved, the project pointing to its new id.
    ASSERT_NE(pick(QStringLiteral("Shoreline")), nullptr);
    fresh = dialogTitled(QStringLiteral("New Project"));
    ASSERT_NE(fresh, nullptr);
    tap(fresh, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Project saved.")); }));
    const QList<RecordedRequest> developers = backend.requestsTo("POST", u"/api/crm/developers");
    // Exactly one developer was stored over both rounds, so the cancelled round left nothing
    // behind and the save didn't send the developer twice.
    ASSERT_EQ(developers.size(), 1);
    EXPECT_EQ(json_read::textForm(lastPost("developers").at("name")), QStringLiteral("Palm Crescent"));
    const boost::json::object project = lastPost("projects");
    EXPECT_EQ(json_read::textForm(project.at("name")), QStringLiteral("Shoreline"));
    const auto palm = crm_home::findExistingDeveloper(state->developers(), QStringLiteral("Palm Crescent"));
    ASSERT_TRUE(palm.has_value());
    // The id came from the server and isn't a local placeholder. The project has to carry this
    // same id, which is why the developer must be stored before the project is sent.
    EXPECT_FALSE(palm->localId);
    EXPECT_EQ(json_read::textForm(project.at("developer_id")), palm->id);
    // The catalogue's status sold_out makes the new project inactive.
    EXPECT_EQ(json_read::textForm(project.at("active")), QStringLiteral("0"));
    delete page;
}

TEST_F(ProjectsScreens, APickerWhoseCatalogueFailsSaysSo) {
    backend.respondJson("GET", "/api/v1/launch-intelligence", 500, R"({"message":"down"})");
    load();
    QWidget* context = &window;
    // The picker is opened without a page, and its task is kept so that the test can check how it
    // ends.
    auto opening = crm_home::openZeltoProjectPicker(context, *state);
    GlassDialog* dialog = dialogTitled(QStringLiteral("Add from Zelto"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->findChild<ZeltoProjectPicker*>()->pickerState().fetch == CatalogueFetch::failed; }));
    QCoreApplication::processEvents();
    bool shown = false;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        shown = shown || (label->isVisible() && label->text() == QStringLiteral("Could not load projects"));
    }
    EXPECT_TRUE(shown);
    // The dialog has to be closed before the task is run to its end, because the task waits for
    // the dialog's result. It then ends without an error: the failed catalogue is reported inside
    // the dialog and isn't passed on to the caller.
    dialog->closeWith({});
    ASSERT_TRUE(run(std::move(opening)).ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/developers").isEmpty());
}

}  // namespace
