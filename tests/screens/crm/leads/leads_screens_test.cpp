// The leads page, the lead editor and the lead details offscreen over a CRM store on the loopback back
// end: what they show, their main actions, stage moves on the board, and the page state that survives
// the shell's rebuilds but not a fresh opening.
#include "kivo/pages/virtual_board.h"
#include "locale/app_language.h"
#include "platform/platform_services.h"
#include "screens/crm/crm_screen_support.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_boards.h"
#include "screens/crm/leads/lead_cards.h"
#include "screens/crm/leads/lead_details.h"
#include "screens/crm/leads/lead_details_slots.h"
#include "screens/crm/leads/lead_editor.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_content.h"
#include "screens/crm/leads/leads_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "support/fakes/recording_services.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace crm_screen_tests;

// Lead 1 alone is urgent, lead 2 alone is purchased and lead 3 alone has the source Website, so
// the strip reads 3 visible, 1 hot, 1 purchased and 1 website. Leads 1 and 3 share the stage
// newLead and lead 2 is contacted, which fills two board columns. Changing a status, priority or
// phone here moves the counts and the duplicate matches that the tests below expect.
constexpr const char* kLeads = R"([
 {"id":1,"name":"Omar Said","phone":"0501234567","email":"omar@example.com","type":"buyer","status":"newLead",
  "priority":"urgent","assigned_to":"Layla"},
 {"id":2,"name":"Sara Haddad","phone":"0559876543","type":"seller","status":"contacted","priority":"low",
  "purchased":true,"cost":1499.6,"preferred_area":"JVC","budget_max":2500000},
 {"id":3,"name":"Web Visitor","source":"Website","status":"newLead","priority":"medium"}
])";

template <class W>
QList<W*> visible(QWidget* root) {
    QList<W*> out;
    for (W* widget : root->findChildren<W*>()) {
        if (widget->isVisibleTo(root)) {
            out.append(widget);
        }
    }
    return out;
}

// Every accessible name shown under `root` (labels, pills, cards, buttons).
QStringList names(QWidget* root) {
    QStringList out;
    // isVisibleTo asks whether the widget would show if `root` were shown, so a widget inside a
    // hidden container is left out even though it isn't hidden itself, and `root` needn't be on
    // screen.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty() && widget->isVisibleTo(root)) {
            out.append(widget->accessibleName());
        }
    }
    return out;
}

// Returns the first visible descendant of type W with exactly this accessible name, or null. The
// type matters when widgets of different kinds could share a name, for example a label beside the
// button it describes.
template <class W = QWidget>
W* named(QWidget* root, const QString& name) {
    for (W* widget : root->findChildren<W*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root)) {
            return widget;
        }
    }
    return nullptr;
}

// The fixture points process-wide hooks (platform services, design environment, dialog openers,
// the follow-up slot) at test versions and puts them back in its destructor, so the tests don't
// affect one another. The pages and dialogs become children of `window`, which is where openDialog
// looks for them and what destroys a page that a failed assertion left behind.
class LeadsScreensTest : public CrmScreenFixture {
protected:
    LeadsScreensTest() {
        platform_services::setRegistry(&platform.registry());
        // The current environment is copied and one flag changed, so the other settings stay as
        // they were. Without animations a check after an action doesn't have to outlast a
        // transition.
        ViewEnvironment still = DesignContext::instance().environment();
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
        // The openers are a global table of functions. Here they get the real dialogs, so a page
        // that goes through the table opens the same dialogs that the tests below open directly.
        crm_openers::set().openLeadDetails = [](QWidget* context, AppState& state, Lead lead) {
            return crm_home::showLeadDetailsDialog(context, state, std::move(lead));
        };
        crm_openers::set().showLeadEditor = [](QWidget* context, AppState& state, std::optional<Lead> lead) {
            return crm_home::showLeadEditorDialog(context, state, std::move(lead));
        };
        window.resize(1280, 900);
    }
    ~LeadsScreensTest() override {
        // Dialogs still open are closed with an empty result first, while the window, the hooks
        // and the store in the base fixture still exist. Members and the base class are destroyed
        // only after this body has run.
        for (GlassDialog* dialog : window.findChildren<GlassDialog*>()) {
            dialog->closeWith({});
        }
        crm_openers::set() = {};
        // One test installs a section builder here. The slot is global, so it's emptied to keep
        // that section out of the details dialogs of later tests.
        lead_details_slots::setFollowUpSection({});
        DesignContext::instance().setEnvironment({});
        platform_services::setRegistry(nullptr);
    }

    // The response has to be registered before load() runs, since that call fills the store from
    // the back end. A test can pass other JSON in place of the default leads.
    void loadLeads(const char* json = kLeads) {
        backend.respondJson("GET", QStringLiteral("/api/crm/leads"), 200, json);
        load();
    }

    // Gives the window and the page the same width, then runs the pending events so that the first
    // layout is done before a test reads it. The caller deletes the page.
    LeadsPage* openPage(int width = 1280) {
        window.resize(width, 900);
        auto* page = new LeadsPage(*state, &window);
        page->resize(width, 900);
        window.show();
        page->show();
        QCoreApplication::processEvents();
        return page;
    }

    GlassDialog* openDialog() {
        GlassDialog* found = nullptr;
        waitFor([&] {
            // Takes the last dialog in child order and waits until it's visible. The list is
            // fetched again on every poll because the dialog may not exist yet at the first one.
            const auto all = window.findChildren<GlassDialog*>();
            found = all.isEmpty() ? nullptr : all.last();
            return found != nullptr && found->isVisible();
        });
        return found;
    }

    // The texts of the card of `key` in `list` (title, lines, pills, footer).
    static QStringList cardTexts(VirtualList* list, const QString& key) {
        // An unknown key gives an empty list, so a `contains` check on the result fails in the
        // ordinary way and no missing row is read.
        const std::optional<int> row = list->cards()->rowOf(key);
        if (!row) {
            return {};
        }
        const VirtualCard& card = list->cards()->card(*row);
        QStringList out{card.title, card.footer};
        // Both members hold the same kind of line, so the loop goes over pointers to them and
        // copies neither.
        for (const auto* lines : {&card.subtitle, &card.lines}) {
            for (const VirtualCardLine& line : *lines) {
                out.append(line.text);
            }
        }
        for (const VirtualCardPill& pill : card.pills) {
            out.append(pill.text);
        }
        return out;
    }

    // Returns a copy of the lead as the store holds it now, so a test must call it again to see a
    // change. The id has to be in the store, because the index is dereferenced without a check.
    Lead storeLead(const char* id) {
        return state->leads()[static_cast<std::size_t>(*state->leadIndex(QString::fromLatin1(id)))];
    }

    QWidget window;
};

TEST_F(LeadsScreensTest, ThePageShowsTheStripTheToolbarAndTheBoardByStage) {
    loadLeads();
    LeadsPage* page = openPage();
    const QStringList shown = names(page);
    // The strings are compared with whole accessible names, so a strip card's title, number and
    // caption all have to match, punctuation included.
    for (const char* text : {"Visible Leads: 3. After filters", "Hot Leads: 1. High, urgent or starred",
                             "Purchased: 1. Lead store", "Website: 1. KOLVARIS", "Google Sheets Integration",
                             "Search leads", "Kanban", "List", "Filters", "Add Lead"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.join(u'|').toStdString();
    }
    VirtualBoard* board = page->board();
    ASSERT_TRUE(board->isVisibleTo(page));
    ASSERT_EQ(board->columnCount(), 7);
    EXPECT_EQ(board->column(0)->count(), 2);
    EXPECT_EQ(board->column(1)->count(), 1);
    int dropHere = 0;
    for (int i = 0; i < board->columnCount(); ++i) {
        // The comparison adds 1 for a column that is both empty and shows the placeholder. Leads 1
        // and 3 sit in column 0 and lead 2 in column 1, so 7 - 2 = 5 columns qualify.
        dropHere += board->column(i)->count() == 0 && board->list(i)->placeholder() == QLatin1String("Drop leads here");
    }
    EXPECT_EQ(dropHere, 5);
    // The board's first column is ordered by score: the urgent lead first.
    ASSERT_EQ(board->list(0)->cards()->rowCount(), 2);
    EXPECT_EQ(board->list(0)->cards()->card(0).key, QStringLiteral("1"));
    delete page;
}

TEST_F(LeadsScreensTest, AFocusCardSwitchesToTheListAndTheFiltersEmptyIt) {
    loadLeads();
    LeadsPage* page = openPage();
    auto* card = named<CrmMobileDashboardCard>(page, QStringLiteral("Purchased: 1. Lead store"));
    ASSERT_NE(card, nullptr);
    card->activate();
    // Waits for both the switch to the list and its first row, since the row count below means
    // nothing while the list is still hidden or empty.
    ASSERT_TRUE(waitFor([&] { return page->list()->isVisibleTo(page) && page->list()->cards()->rowCount() > 0; }));
    EXPECT_FALSE(page->state().kanbanView);
    ASSERT_EQ(page->list()->cards()->rowCount(), 1);
    EXPECT_EQ(page->list()->cards()->card(0).key, QStringLiteral("2"));
    const QStringList texts = cardTexts(page->list(), QStringLiteral("2"));
    // The cost 1499.6 is shown rounded to a whole amount, 1500.
    EXPECT_TRUE(texts.contains(QStringLiteral("Purchased • AED 1500"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(names(page).contains(QStringLiteral("Clear filters")));
    // The line reads area, bedrooms, then the budget from minimum to maximum. Lead 2 has no
    // bedroom count, shown as 0, and no minimum, shown as a dash, while its maximum of 2500000
    // becomes 2.50M.
    EXPECT_TRUE(texts.contains(QStringLiteral("JVC • 0 BR • — - 2.50M"))) << texts.join(u'|').toStdString();

    // No lead matches this text, so the empty state takes the place of the list, which is hidden
    // rather than shown without rows.
    page->searchField()->setText(QStringLiteral("nobody"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return names(page).contains(QStringLiteral("No leads found")); }));
    EXPECT_FALSE(page->list()->isVisibleTo(page));
    delete page;
}

TEST_F(LeadsScreensTest, ADropMovesTheLeadOnlyToAnotherColumnAndOnlyAfterTheServerConfirms) {
    loadLeads();
    acceptWrites();
    LeadsPage* page = openPage();
    VirtualBoard* board = page->board();
    ASSERT_EQ(board->columnCount(), 7);
    EXPECT_FALSE(board->requestMove(QStringLiteral("1"), 0)) << "its own column";
    // A key that isn't on the board is refused just like a drop on the lead's own column:
    // requestMove returns false and there's nothing to save.
    EXPECT_FALSE(board->requestMove(QStringLiteral("unknown"), 3));
    // Clears what was recorded so far, so that the count of one POST further down belongs to this
    // move alone.
    backend.clearRequests();
    // The spies are attached before the move because they count only signals sent after their
    // creation. Removal and insertion should fire once each, while a modelReset would mean that
    // the column was filled again from scratch.
    QSignalSpy left(board->list(0)->cards(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy arrived(board->list(3)->cards(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(board->list(0)->cards(), &QAbstractItemModel::modelReset);
    // True means that the move was accepted, not that it's done. The save still has to go to the
    // back end, which is why the store is read once right after this call and once after the
    // toast.
    ASSERT_TRUE(board->requestMove(QStringLiteral("1"), 3));
    EXPECT_EQ(storeLead("1").status, LeadStatus::newLead) << "nothing moves before the save is confirmed";
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Lead moved to viewing")); }));
    EXPECT_EQ(storeLead("1").status, LeadStatus::viewing);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/leads").size(), 1) << "one lead saved";
    // The page follows the store: one row leaves its column, one arrives in the other, nothing is rebuilt.
    ASSERT_TRUE(waitFor([&] { return board->column(3)->count() == 1; }));
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(arrived.size(), 1);
    EXPECT_EQ(reset.size(), 0);
    // The same board object is still in place, so the page updated it and didn't replace it.
    EXPECT_EQ(page->board(), board);
    delete page;
}

TEST_F(LeadsScreensTest, AFailedStageChangeToastsAndLeavesTheLead) {
    loadLeads();
    // In this test the write made by the stage change ends as a failure, unlike the plain
    // acceptWrites() of the test above.
    acceptWrites(1);
    LeadsPage* page = openPage();
    ASSERT_EQ(page->board()->list(0)->cards()->card(0).actions.at(0).id, lead_cards::kStage);
    // Calls the stage change directly, without the menu. The line above has checked that the stage
    // action is the first one offered on the card.
    lead_cards::changeStage(page, *state, storeLead("1"), LeadStatus::won);
    ASSERT_TRUE(waitFor([&] { return toasted(crm_home::kChangeFailedText); }));
    EXPECT_EQ(storeLead("1").status, LeadStatus::newLead);
    delete page;
}

TEST_F(LeadsScreensTest, ANarrowPageShowsTheStagePickerAndItsStage) {
    loadLeads();
    LeadsPage* page = openPage(480);
    if (!page->isNarrow()) {
        GTEST_SKIP() << "the width classes follow the media width, which this window does not set";
    }
    const QStringList shown = names(page);
    EXPECT_TRUE(shown.contains(QStringLiteral("Lead stages")));
    // The picker entry carries the stage's count. Leads 1 and 3 are newLead, so it shows 2, and
    // the list below it holds those two rows and leaves out lead 2.
    EXPECT_TRUE(shown.contains(QStringLiteral("newLead (2)")));
    EXPECT_EQ(page->list()->cards()->rowCount(), 2);
    delete page;
}

TEST_F(LeadsScreensTest, TheStateSurvivesARebuildButNotAFreshOpening) {
    loadLeads();
    LeadsPage* first = openPage();
    first->state().query = QStringLiteral("omar");
    first->state().kanbanView = false;
    // The order is the point of this test. The new page is built while the first one is alive and
    // takes over its query and view. Once both are deleted, the next page starts with an empty
    // query and the board again.
    auto* rebuilt = new LeadsPage(*state, &window);  // the shell builds the next before dropping the last
    EXPECT_EQ(rebuilt->state().query, QStringLiteral("omar"));
    EXPECT_FALSE(rebuilt->state().kanbanView);
    delete first;
    delete rebuilt;
    LeadsPage* fresh = openPage();
    EXPECT_TRUE(fresh->state().query.isEmpty());
    EXPECT_TRUE(fresh->state().kanbanView);
    delete fresh;
}

TEST_F(LeadsScreensTest, TheEditorSavesANewLeadAndRefusesAnAmountThatIsNotANumber) {
    loadLeads();
    acceptWrites();
    // The opener returns a coroutine task that runs until the dialog closes. QCoro::connect lets
    // it go on with the window as its context, so the test can continue and work the dialog; the
    // result is ignored.
    QCoro::connect(crm_home::showLeadEditorDialog(&window, *state, std::nullopt), &window, [] {});
    window.show();
    GlassDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("New Lead"));
    auto* editor = dialog->findChild<LeadEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(names(editor).contains(QStringLiteral("Assignee")));

    auto* name = named<QLineEdit>(editor, QStringLiteral("Name"));
    auto* phone = named<QLineEdit>(editor, QStringLiteral("Phone"));
    auto* budget = named<QLineEdit>(editor, QStringLiteral("Budget min"));
    ASSERT_TRUE(name && phone && budget);
    QTest::keyClicks(name, QStringLiteral("Nadia Karim"));
    QTest::keyClicks(phone, QStringLiteral("0501234567"));
    // The typed name is new, but the phone number is lead 1's. The warning therefore comes from
    // the phone and names the lead that already has it.
    EXPECT_TRUE(editor->duplicateText().contains(QStringLiteral("Omar Said"))) << editor->duplicateText().toStdString();
    QTest::keyClicks(budget, QStringLiteral("lots"));
    backend.clearRequests();
    auto* save = named<CrmGlassButton>(editor, QStringLiteral("Save"));
    ASSERT_NE(save, nullptr);
    save->activate();
    // A request that must not be sent can't be waited for, so the test runs the event loop for 50
    // ms to give a wrong save time to reach the back end.
    QTest::qWait(50);
    // The refusal is shown on the field itself, and the dialog stays usable: the test corrects the
    // amount and presses the same button again.
    EXPECT_FALSE(editor->field(LeadEditorState::Field::budgetMin)->error().isEmpty());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/leads").isEmpty()) << "never saved as 0";

    budget->clear();
    QTest::keyClicks(budget, QStringLiteral("1,500,000"));
    save->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Lead saved.")); }));
    // The requests were cleared before the refused attempt and that attempt sent none, so the
    // first POST is the corrected one. The amount typed as 1,500,000 goes out without its
    // separators.
    const QString body = QString::fromUtf8(backend.requestsTo("POST", u"/api/crm/leads").first().body);
    EXPECT_TRUE(body.contains(QStringLiteral("Nadia Karim"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("1500000"))) << body.toStdString();
    EXPECT_TRUE(waitFor([&] { return window.findChildren<GlassDialog*>().isEmpty() || !dialog->isVisible(); }));
    // The three loaded leads plus the new one.
    EXPECT_EQ(state->leads().size(), 4u);
}

TEST_F(LeadsScreensTest, AnEditorOfANonManagerShowsTheAssigneeReadOnlyAndNeedsAName) {
    manager = false;
    loadLeads();
    // Passing a lead, rather than nullopt, is what makes this an edit: the title changes, the
    // fields are filled and a Delete button appears, for a non-manager too.
    QCoro::connect(crm_home::showLeadEditorDialog(&window, *state, storeLead("1")), &window, [] {});
    window.show();
    GlassDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Edit Lead"));
    auto* assignee = named<QLineEdit>(dialog, QStringLiteral("Assignee"));
    ASSERT_NE(assignee, nullptr);
    EXPECT_TRUE(assignee->isReadOnly());
    EXPECT_EQ(assignee->text(), QStringLiteral("Layla"));
    EXPECT_TRUE(named<CrmGlassButton>(dialog, QStringLiteral("Delete")) != nullptr);
    auto* editor = dialog->findChild<LeadEditor*>();
    EXPECT_TRUE(editor->duplicateText().isEmpty()) << "a lead never warns about itself";
    auto* name = named<QLineEdit>(dialog, QStringLiteral("Name"));
    name->clear();
    // Three spaces count as an empty name. Saving is refused with the toast and the dialog stays
    // open, so nothing the user entered is lost.
    QTest::keyClicks(name, QStringLiteral("   "));
    named<CrmGlassButton>(dialog, QStringLiteral("Save"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Name is required.")); }));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(LeadsScreensTest, TheDetailsShowTheLeadAndItsActionsWork) {
    loadLeads();
    acceptWrites();
    // The slot is filled before the dialog is opened, so the section is there when the details are
    // built. The label gets an accessible name because names() collects nothing else.
    lead_details_slots::setFollowUpSection([](AppState&, const Lead& lead, QWidget* parent) -> QWidget* {
        auto* label = new QLabel(QStringLiteral("AI questions for ") + lead.name, parent);
        label->setAccessibleName(label->text());
        return label;
    });
    QCoro::connect(crm_home::showLeadDetailsDialog(&window, *state, storeLead("2")), &window, [] {});
    window.show();
    GlassDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Lead • Sara Haddad"));
    const QStringList shown = names(dialog);
    for (const char* text : {"Status: contacted", "Priority: low", "Purchased • AED 1500", "Contact", "Call",
                             "WhatsApp", "Email", "Requirements", "Notes", "AI questions for Sara Haddad", "Edit lead",
                             "Star", "Convert to Client", "Create Deal", "Create Follow-up Task"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.join(u'|').toStdString();
    }
    named<CrmGlassButton>(dialog, QStringLiteral("WhatsApp"))->activate();
    ASSERT_EQ(platform.urlLauncher().launched().size(), 1);
    // The phone 0559876543 becomes 971559876543: the leading 0 is dropped and the country code 971
    // goes in front, as a WhatsApp link needs the international form without a plus sign.
    EXPECT_EQ(platform.urlLauncher().launched()[0].path(), QStringLiteral("/971559876543"));

    named<CrmGlassButton>(dialog, QStringLiteral("Convert to Client"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Converted to client: Sara Haddad")); }));
    EXPECT_TRUE(dialog->isVisible()) << "the details stay open after a conversion";
    const QString client = QString::fromUtf8(backend.requestsTo("POST", u"/api/crm/clients").first().body);
    // The new client keeps the lead's type, which for lead 2 is seller.
    EXPECT_TRUE(client.contains(QStringLiteral("seller"))) << client.toStdString();

    named<CrmGlassButton>(dialog, QStringLiteral("Star"))->activate();
    ASSERT_TRUE(waitFor([&] { return toasted(QStringLiteral("Starred")); }));
    EXPECT_TRUE(waitFor([&] { return window.findChildren<GlassDialog*>().isEmpty() || !dialog->isVisible(); }));
    // The lead is read from the store again, as the copy handed to the dialog wouldn't show the
    // change. Starring also closes the details, unlike the conversion before it.
    EXPECT_TRUE(storeLead("2").starred);
}

TEST_F(LeadsScreensTest, DetailsShowTheDuplicateAndOnlyMeaningfulRequirements) {
    Lead bare;
    bare.name = QStringLiteral("Bare");
    // An area of spaces only counts as no area, so at this point the minimum budget is the one
    // value that is set.
    bare.preferredArea = QStringLiteral("   ");
    bare.budgetMin = 900'000;
    EXPECT_EQ(lead_details_rules::requirementsLine(bare), std::nullopt) << "a minimum budget alone is no requirement";
    // A bedroom count makes the requirements worth showing, and the line then includes the budget
    // as well: 900000 reads 900K, with dashes for the blank area and the missing maximum.
    bare.bedrooms = 3;
    EXPECT_EQ(lead_details_rules::requirementsLine(bare).value_or(QString()),
              QStringLiteral("— • 3 BR • 900K - —"));

    loadLeads();
    Lead twin = storeLead("3");
    // Lead 3 has no phone, so the email alone can match it to lead 1, and the capitals show that
    // case is ignored. The twin is a changed copy and the store keeps its own lead 3.
    twin.email = QStringLiteral("OMAR@example.com");
    bool duplicate = false;
    for (const auto& chip : lead_details_rules::chips(*state, twin)) {
        duplicate = duplicate || (chip.kind == lead_details_rules::Chip::Kind::duplicate &&
                                  chip.text == QStringLiteral("Duplicate: Omar Said"));
    }
    EXPECT_TRUE(duplicate);
}

// A list card leads with the lead's kind; "Any area" stays as written in Arabic; "Clear filters" is
// tinted in the error colour and the filter button's tooltip stays "Filters".
TEST_F(LeadsScreensTest, AListCardLeadsWithItsKindAndTheToolbarKeepsItsPlainTexts) {
    Lead buyer;
    buyer.setServerId(QStringLiteral("1"));
    buyer.name = QStringLiteral("Omar Said");
    buyer.type = LeadType::buyer;
    buyer.budgetMax = 2500000;
    Lead seller;
    seller.setServerId(QStringLiteral("2"));
    seller.name = QStringLiteral("Sara Haddad");
    seller.type = LeadType::seller;
    const VirtualCard buyerCard = lead_cards::listCard(buyer, 10);
    ASSERT_TRUE(buyerCard.titleBadge.has_value());
    EXPECT_EQ(buyerCard.titleBadge->text, QStringLiteral("Buyer"));
    EXPECT_EQ(buyerCard.titleBadge->icon, QStringLiteral("shopping_cart"));
    EXPECT_EQ(lead_cards::listCard(seller, 10).titleBadge->text, QStringLiteral("Seller"));
    EXPECT_EQ(lead_cards::listCard(seller, 10).titleBadge->icon, QStringLiteral("sell"));
    EXPECT_TRUE(buyerCard.accessibleDescription.startsWith(QStringLiteral("Buyer, ")));

    // The language is process-wide. It's set back to English after the Arabic checks, because the
    // rest of this test looks widgets up by their English names.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    const VirtualCard arabic = lead_cards::listCard(buyer, 10);
    // The expected text is looked up in the same translation table, so a new wording of the
    // translation doesn't break this check.
    EXPECT_EQ(arabic.titleBadge->text, DesignContext::instance().copy(QStringLiteral("Buyer")));
    bool anyArea = false;
    for (const VirtualCardLine& line : arabic.lines) {
        // The buyer has no preferred area, so its line starts with the fallback text. Only the
        // start is compared, as more can follow on the same line.
        anyArea = anyArea || line.text.startsWith(QStringLiteral("Any area"));
    }
    EXPECT_TRUE(anyArea) << "the plain text, not the table's";
    EXPECT_EQ(lead_cards::boardCard(seller, 10).footer, QStringLiteral("No area/source"))
        << "plain in Arabic too";
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));

    // Both cards colour the priority with the store's priority colour, not a generic tone.
    for (const Priority priority : {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
        buyer.priority = priority;
        const auto toneOf = [&](const VirtualCard& card) {
            for (const VirtualCardPill& pill : card.pills) {
                if (pill.text == crm_home::enumLabel(priority)) {
                    return pill.tone;
                }
            }
            // A card without a pill for this priority gives an invalid colour, so a missing pill
            // fails the comparison just as a wrong tone does.
            return QColor();
        };
        EXPECT_EQ(toneOf(lead_cards::listCard(buyer, 10)), crm_home::priorityColor(priority));
        EXPECT_EQ(toneOf(lead_cards::boardCard(buyer, 10)), crm_home::priorityColor(priority));
    }

    // The stage menu: the seven stages in order, each 48 px high.
    {
        QWidget host;
        QMenu* menu = lead_cards::stageMenu(&host, buyer, *state);
        // The menu is never shown here, so its style is applied by hand before the heights are
        // read. Without this the geometry could be measured without the style.
        menu->ensurePolished();
        const QList<QAction*> entries = menu->actions();
        ASSERT_EQ(entries.size(), 7);
        EXPECT_EQ(entries.front()->text(), crm_home::enumLabel(LeadStatus::newLead));
        for (QAction* entry : entries) {
            EXPECT_GE(menu->actionGeometry(entry).height(), 48) << entry->text().toStdString();
        }
        delete menu;
    }

    loadLeads();
    LeadsPage* page = openPage();
    page->state().starredOnly = true;
    // The filter was written straight into the page's state, so the page has to be told to draw
    // itself again before the "Clear filters" chip is looked up.
    page->redraw();
    auto* clear = named<LeadChoiceChip>(page, QStringLiteral("Clear filters"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->tinted());
    auto* filters = named<CrmIconAction>(page, QStringLiteral("Filters"));
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->toolTip(), QStringLiteral("Filters"));
    delete page;
}

// The spreadsheet entry pushes the spreadsheet integration page as a full page, whose back returns.
TEST_F(LeadsScreensTest, TheSpreadsheetEntryPushesItsPageAsAFullPage) {
    AppNavigator navigator;
    // The navigator is a local object registered as a global root, so it has to be unregistered at
    // the end of the test, before it is destroyed.
    AppNavigator::setRoot(&navigator);
    navigator.resize(1280, 900);
    navigator.show();
    loadLeads();
    auto* page = new LeadsPage(*state);
    navigator.push(page, QStringLiteral("/crm"));
    QCoreApplication::processEvents();
    auto* entry = named<PremiumCrmCard>(page, QStringLiteral("Google Sheets Integration"));
    ASSERT_NE(entry, nullptr);
    entry->activate();
    // The leads page is the first entry and the spreadsheet page the second, so a depth of 2 shows
    // that it was pushed on top and didn't replace the leads page.
    ASSERT_TRUE(waitFor([&] { return navigator.depth() == 2; }));
    QWidget* pushed = navigator.currentPage()->findChild<QWidget*>(QStringLiteral("crm_sheets_full_page"));
    ASSERT_NE(pushed, nullptr) << "the spreadsheet page, guarded";
    EXPECT_TRUE(desktop_navigation::desktopSafePop(pushed, DesktopFallbackTarget::dismiss));
    EXPECT_TRUE(waitFor([&] { return navigator.depth() == 1; }));
    AppNavigator::setRoot(nullptr);
}

}  // namespace
