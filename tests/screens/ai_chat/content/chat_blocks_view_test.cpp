// Widget tests of the assistant content view and the chat blocks view, offscreen: every block kind,
// the handlers they raise, privacy, the approve check, Arabic, list lines in other scripts, answers too
// long to lay out whole and their reader, and pictures when asked.
#include "screens/ai_chat/content/ai_content_test_support.h"

#include "kivo/map/map_view.h"
#include "screens/ai_chat/content/assistant_content_view.h"
#include "screens/ai_chat/content/assistant_data_view.h"
#include "screens/ai_chat/content/assistant_text_view.h"
#include "screens/ai_chat/content/chat_answer_reader.h"
#include "screens/ai_chat/content/chat_block_widgets.h"
#include "screens/ai_chat/content/chat_blocks_view.h"
#include "support/loopback/loopback_server.h"
#include "ui/controls/liquid_button.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QBuffer>
#include <QDir>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// These tests build the real assistant views from Markdown strings or JSON blocks, let Qt process
// events, and then inspect the widget tree by type, object name or accessible name. User actions
// are simulated by calling the controls directly, and the signals they raise are collected in
// local lists. The tile source, the back end origin and the language are shared settings outside
// the views, so the fixture sets them before a test body runs. Labels and accessible names are
// matched as English text unless a test switches the language itself.
class ChatBlocksViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        tiles = std::make_shared<ai_content_tests::SilentTiles>();
        chat_map_block::setTiles(tiles, QStringLiteral("https://tiles.example/street/{z}/{x}/{y}.png"));
        // The origin is a callable, and the image loading test swaps in one for its own server.
        // Setting it here again gives the next test the fixed origin back, since TearDown resets
        // only the tiles.
        ChatImageBlock::setBackendOrigin([] { return QStringLiteral("http://127.0.0.1:8787"); });
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
    void TearDown() override { chat_map_block::setTiles(nullptr, {}); }

    // Kept here as well as handed to the map block, so a test can read `asked` and see which tile
    // addresses the map requested.
    std::shared_ptr<ai_content_tests::SilentTiles> tiles;
};

// The tests choose only the width; everything else is taken from current(). A test that needs
// another direction changes its own copy.
AssistantViewContext blocksAt(int width) {
    return AssistantViewContext::current(width);
}

}  // namespace

TEST_F(ChatBlocksViewTest, ProseDrawsHeadingsListsAndInlineRunsWithoutMarkup) {
    AssistantContentView view(QStringLiteral("## Summary\n- first **bold** `code`\n1) [brochure](https://x.example)\n-x"),
                              blocksAt(560));
    view.resize(560, 400);
    view.show();
    ai_content_tests::settle();
    auto* text = view.findChild<AssistantTextView*>();
    ASSERT_NE(text, nullptr);
    // The heading marks vanish, "- " becomes a bullet and a tab, "1) " keeps its number before the
    // tab, and a link leaves only its label. "-x" has no space after the dash, so it stays prose.
    EXPECT_EQ(text->plainText(), QStringLiteral("Summary\n•\tfirst bold code\n1)\tbrochure\n-x"));
    EXPECT_EQ(ai_content_tests::accessibleRole(text), QAccessible::StaticText);
    text->selectAll();
    // Qt's own cursor returns U+2029 between selected paragraphs. The view has to hand out a plain
    // newline instead, or copied text would carry the separator.
    EXPECT_TRUE(text->selectedText().startsWith(QStringLiteral("Summary\n")));
}

namespace {

// The horizontal span a run of characters of `block` takes on its first line.
std::pair<qreal, qreal> spanOf(const QTextBlock& block, int from, int length) {
    const QTextLine line = block.layout()->lineAt(0);
    // Start beyond any real coordinate, so the first measured x replaces both. Min and max are
    // needed because x falls as the position grows inside a right-to-left run; taking the two ends
    // in order would give a reversed span.
    qreal left = 1e9;
    qreal right = -1e9;
    for (int at = from; at <= from + length; ++at) {
        // `from` is a position in the document, while cursorToX counts from the start of the
        // block's own text, hence the subtraction.
        const qreal x = line.cursorToX(at - block.position());
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

}  // namespace

TEST_F(ChatBlocksViewTest, AListLineWithAnArabicNameReadsLikeItsEnglishNeighbours) {
    const QString arabic = QString::fromUtf8("حي السدر");
    AssistantContentView view(
        QStringLiteral("I found **3 live projects**:\n- **Oasis Heights** from AED 470K\n- **") + arabic +
            QStringLiteral("** from AED 490K"),
        blocksAt(560));
    view.resize(560, 300);
    view.show();
    ai_content_tests::settle();
    auto* text = view.findChild<AssistantTextView*>();
    ASSERT_NE(text, nullptr);
    QTextDocument* document = text->document();
    // Block 0 is the introductory line, so the two list items are blocks 1 and 2.
    const QTextBlock english = document->findBlockByNumber(1);
    const QTextBlock other = document->findBlockByNumber(2);
    ASSERT_TRUE(other.text().contains(arabic));
    for (const QTextBlock& block : {english, other}) {
        EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::LeftToRight) << block.text().toStdString();
        // Checked as "not right to left" because the layout's option may also hold the automatic
        // direction, which is no failure here.
        EXPECT_FALSE(block.layout()->textOption().textDirection() == Qt::RightToLeft);
    }
    // The name first, at the same start as the English name, then "from …"; and in bold.
    const int name = static_cast<int>(other.text().indexOf(arabic));
    const int from = static_cast<int>(other.text().indexOf(QStringLiteral("from")));
    const auto [nameLeft, nameRight] =
        spanOf(other, other.position() + name, static_cast<int>(arabic.size()));
    const auto [fromLeft, fromRight] = spanOf(other, other.position() + from, 4);
    EXPECT_LT(nameRight, fromLeft);
    const int englishName = static_cast<int>(english.text().indexOf(QStringLiteral("Oasis")));
    // Both names must begin at the same indent, within 2 pixels. The five characters measured are
    // "Oasis"; only the left edge of that span is used.
    EXPECT_NEAR(nameLeft, spanOf(english, english.position() + englishName, 5).first, 2.0);
    QTextCursor cursor(document);
    // A cursor reports the format of the character before it, so the position goes one past the
    // first character of the name. Without the + 1 it would read the tab or whatever precedes the
    // name.
    cursor.setPosition(other.position() + name + 1);
    EXPECT_GE(cursor.charFormat().font().weight(), QFont::Bold);
    cursor.setPosition(other.position() + from + 1);
    EXPECT_LT(cursor.charFormat().font().weight(), QFont::Bold);
    // The isolates that hold the name apart are not part of what is read or copied.
    EXPECT_TRUE(text->plainText().contains(QStringLiteral("\t") + arabic + QStringLiteral(" from AED 490K")));
}

// One very long text is used as prose, as a chip label and as a project name, so that the three
// ways of shortening are checked together and the reader must then give back all three in block
// order.
TEST_F(ChatBlocksViewTest, ALongAnswerIsShownCutAndReadWholeInItsReader) {
    // Arabic and Latin words in overrides with combining marks, 200,000 characters of each text.
    QString longText;
    // Whole units of 18 characters are added, so the text ends at 11,112 units, or 200,016
    // characters, and no combining mark is parted from its letter.
    while (longText.size() < 200'000) {
        longText += QString::fromUtf8("\u202Eمرحبا\u0651\u202C Ma\u0301r\u0327ina ");
    }
    ChatBlock chips;
    chips.type = QStringLiteral("chips");
    ChatChip chip;
    chip.text = longText;
    chip.value = QStringLiteral("ask");
    chips.items = {chip};
    ChatBlock projects;
    projects.type = QStringLiteral("project_list");
    ProjectCardData project;
    project.id = QStringLiteral("1");
    project.name = longText;
    projects.projects = {project};
    QWidget frame;
    frame.resize(720, 900);
    auto* view =
        new ChatBlocksView({ChatBlock::textBlock(longText), chips, projects}, true, blocksAt(692), &frame);
    // The view is a child of `frame` because the reader is later looked up under the frame, not
    // under the view.
    view->setGeometry(0, 0, 692, view->heightForWidth(692));
    frame.show();
    ai_content_tests::settle();
    // The chat lays out the answer's shown length only.
    qsizetype laidOut = 0;
    for (const AssistantTextView* text : view->findChildren<AssistantTextView*>()) {
        laidOut += text->document()->characterCount();
    }
    // The lower bound keeps the test from passing when hardly any text was laid out. The upper one
    // allows 2 extra because characterCount() also counts each document's closing paragraph
    // separator.
    EXPECT_GT(laidOut, chat_block_rules::kShownAnswerLength / 2);
    EXPECT_LE(laidOut, chat_block_rules::kShownAnswerLength + 2);
    auto* pill = view->findChild<ChatChipPill*>();
    ASSERT_NE(pill, nullptr);
    // One character more than the limit is allowed for the ellipsis, U+2026, which the next check
    // requires at the end.
    EXPECT_LE(pill->label().size(), chat_block_rules::kShownLabelLength + 1);
    EXPECT_TRUE(pill->label().endsWith(QChar(0x2026)));
    auto* card = view->findChild<ChatProjectCard*>();
    ASSERT_NE(card, nullptr);
    // The card's accessible name carries more than the project name. With no price it also ends in
    // ", Price on request", which is 18 characters, so 32 leaves room for that and an ellipsis.
    EXPECT_LE(card->accessibleName().size(), chat_block_rules::kShownLabelLength + 32);

    // The rest is read in the reader, which holds every text whole, read only.
    auto* whole = view->findChild<TapControl*>(QStringLiteral("chat-whole-answer"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->accessibleName(), QStringLiteral("Read the whole answer"));
    whole->activate();
    ai_content_tests::settle();
    auto* reader = frame.findChild<QPlainTextEdit*>(QStringLiteral("chat_answer_reader"));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isReadOnly());
    EXPECT_EQ(reader->accessibleName(), QStringLiteral("Whole answer"));
    QString read = reader->toPlainText();
    read.remove(QLatin1Char('\n'));
    // Each text ends in a space that the reader does not keep, hence trimmed(). Newlines are
    // removed from both sides because the reader splits long text into paragraphs, so what is
    // compared is the characters and their order: 3 × 200,015 of them.
    QString expected = longText.trimmed() + longText.trimmed() + longText.trimmed();
    expected.remove(QLatin1Char('\n'));
    // Compared inside EXPECT_TRUE so that a failure prints two lengths rather than two texts of
    // 600,000 characters.
    EXPECT_TRUE(read == expected) << read.size() << " characters read of " << expected.size();
    // Its paragraphs are short enough to lay out one at a time.
    for (QTextBlock block = reader->document()->begin(); block.isValid(); block = block.next()) {
        // length() includes the paragraph separator, hence the + 1. ASSERT stops at the first long
        // paragraph instead of reporting each one.
        ASSERT_LE(block.length(), chat_block_rules::kReaderParagraphLength + 1);
    }
}

TEST_F(ChatBlocksViewTest, AShortAnswerOffersNoReader) {
    ChatBlocksView view(ai_content_tests::everyKind(), true, blocksAt(640));
    // A check for absence also passes if the object name is misspelt or renamed, so this name must
    // stay the same as the one the long answer test finds.
    EXPECT_EQ(view.findChild<TapControl*>(QStringLiteral("chat-whole-answer")), nullptr);
}

// The first line decides even when a later line runs the other way. "2024" and "..." have no
// letters to decide by, so they take the direction of the context; the "!!" case proves this by
// giving a right-to-left context and expecting that back.
TEST_F(ChatBlocksViewTest, ViewDirectionFollowsTheFirstProseLine) {
    for (const auto& [text, direction] :
         {std::pair{QString::fromUtf8("مرحبا **بك**\nhello"), Qt::RightToLeft}, std::pair{QStringLiteral("2024"), Qt::LeftToRight},
          std::pair{QStringLiteral("..."), Qt::LeftToRight}}) {
        EXPECT_EQ(AssistantContentView(text, blocksAt(560)).contentDirection(), direction) << text.toStdString();
    }
    AssistantViewContext rtl = blocksAt(560);
    rtl.direction = Qt::RightToLeft;
    EXPECT_EQ(AssistantContentView(QStringLiteral("!!"), rtl).contentDirection(), Qt::RightToLeft);
}

// The sample mixes a code fence, a bracketed reference and two JSON objects. Private keys are
// dropped with their values, while "shipping" must survive although it contains the letters "pin":
// matching keys by substring would hide "Dubai" along with the card_pin value.
TEST_F(ChatBlocksViewTest, CodeNoticeAndPrivateDataNeverShowRawOrSecretText) {
    AssistantContentView view(QStringLiteral("```sql\nSELECT 1;\n```\nsee [2020-2021]\n{\"password\":\"hunter2\",\"tool_name\":\"x\"}\n"
                                             "{\"name\":\"Ali\",\"card_pin\":\"1234\",\"shipping\":\"Dubai\",\"token\":\"t\"}"),
                              blocksAt(560));
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("assistant-code")), nullptr);
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("SELECT 1;")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Some details could not be displayed. Please ask for them again before continuing.")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("No additional details.")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Dubai")));
    for (const char* secret : {"hunter2", "1234", "2020-2021", "tool_name"}) {
        EXPECT_FALSE(ai_content_tests::showsText(&view, QString::fromUtf8(secret))) << secret;
    }
}

// There are 23 titled records and one with a blank name, 24 in all. Ten are shown first, leaving
// 14 for the button; the next step gives 20, and the one after stops at 24 instead of 30.
TEST_F(ChatBlocksViewTest, RecordsShowTenAtATime) {
    QString json = QStringLiteral("[");
    for (int i = 1; i <= 23; ++i) {
        json += QStringLiteral("%1{\"title\":\"Tower %2\",\"price\":%2}").arg(i > 1 ? "," : "").arg(i);
    }
    // A blank name is no heading, so this record is headed by its place in the list, "Item 24".
    json += QStringLiteral(",{\"name\":\" \",\"price\":1}]");
    AssistantContentView view(json, blocksAt(560));
    auto* records = view.findChild<AssistantRecordsView*>();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->visibleCount(), 10);
    EXPECT_NE(ai_content_tests::named<ZeltoLiquidButton>(&view, QStringLiteral("Show more (14)")), nullptr);
    records->showMore();
    ai_content_tests::settle();
    EXPECT_EQ(records->visibleCount(), 20);
    records->showMore();
    // A call more than needed: with all 24 records shown it must change nothing.
    records->showMore();
    ai_content_tests::settle();
    EXPECT_EQ(records->visibleCount(), 24);
    // processEvents() can leave deferred deletions pending, so they are sent explicitly. Otherwise
    // a button already dropped with deleteLater() would still be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.findChildren<ZeltoLiquidButton*>().size(), 0);
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Tower 23")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Item 24")));
    // The title is used as the record's heading and must not be repeated as a field with its own
    // label.
    EXPECT_FALSE(ai_content_tests::showsText(&view, QStringLiteral("Title")));
}

// The same three columns make a table in 700 and a list of records in 600. The private column has
// to be missing from both forms, since they are drawn by different widgets.
TEST_F(ChatBlocksViewTest, TablesAreWideOnlyWhenTheyFitAndNeverShowPrivateColumns) {
    const QString table = QStringLiteral("| Name | api_key | Price |\n|---|---|---|\n| A | s3cret | 1 |");
    AssistantContentView wide(table, blocksAt(700));
    EXPECT_NE(wide.findChild<QWidget*>(QStringLiteral("assistant-table")), nullptr);
    AssistantContentView narrow(table, blocksAt(600));
    EXPECT_EQ(narrow.findChild<QWidget*>(QStringLiteral("assistant-table")), nullptr);
    EXPECT_NE(narrow.findChild<AssistantRecordsView*>(), nullptr);
    for (const AssistantContentView* view : {&wide, &narrow}) {
        EXPECT_FALSE(ai_content_tests::showsText(view, QStringLiteral("s3cret")));
        EXPECT_TRUE(ai_content_tests::showsText(view, QStringLiteral("Price")));
    }
    // Seven columns are not drawn as a table even at 900, wider than the width at which three
    // columns were.
    AssistantContentView seven(QStringLiteral("|a|b|c|d|e|f|g|\n|---|---|---|---|---|---|---|\n|1|2|3|4|5|6|7|"), blocksAt(900));
    EXPECT_EQ(seven.findChild<QWidget*>(QStringLiteral("assistant-table")), nullptr);
    // When every column is private nothing is left to draw, and the notice takes the table's
    // place.
    AssistantContentView secret(QStringLiteral("| token | password |\n|---|---|\n| a | b |"), blocksAt(900));
    EXPECT_TRUE(ai_content_tests::showsText(&secret, QStringLiteral("Some details could not be displayed")));
}

TEST_F(ChatBlocksViewTest, NestingDeeperThanEightShowsTheNotice) {
    boost::json::value deep = boost::json::object{{"leaf", "x"}};
    // Nine wraps around the innermost object put it at depth 9 when the outermost counts as 0,
    // just past the limit of eight.
    for (int i = 0; i < 9; ++i) {
        deep = boost::json::object{{"k", deep}};
    }
    // Created without a parent, so the test owns the widget and deletes it at the end.
    QWidget* view = assistant_data::view(AssistantValue(deep), 0, blocksAt(560), nullptr);
    EXPECT_TRUE(ai_content_tests::showsText(view, QStringLiteral("Some details could not be displayed")));
    EXPECT_FALSE(ai_content_tests::showsText(view, QStringLiteral("x")) && !ai_content_tests::showsText(view, QStringLiteral("Some")));
    delete view;
}

TEST_F(ChatBlocksViewTest, AFieldsLabelAndValueKeepTheirOwnLineHeights) {
    QWidget* view = assistant_data::view(AssistantValue(boost::json::object{{"unit_status", "Available for sale"}}),
                                         0, blocksAt(560), nullptr);
    // Gives the line height as a multiple of the font size: a fixed height of 29 with a font of 20
    // pixels is 1.45. The type is checked first because lineHeight() is in pixels only for a fixed
    // height; for a proportional one it is a percentage.
    const auto lineHeightOf = [](const AssistantTextView* text) {
        const QTextBlockFormat block = text->document()->firstBlock().blockFormat();
        EXPECT_EQ(block.lineHeightType(), QTextBlockFormat::FixedHeight);
        return block.lineHeight() / text->document()->firstBlock().charFormat().font().pixelSize();
    };
    auto* label = view->findChild<AssistantTextView*>(QStringLiteral("assistant-field-label"));
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(lineHeightOf(label), 1.45, 1e-9);
    const AssistantTextView* value = nullptr;
    // The value is found by its text, as the label beside it is a view of the same type.
    for (const AssistantTextView* text : view->findChildren<AssistantTextView*>()) {
        if (text->plainText() == QStringLiteral("Available for sale")) {
            value = text;
        }
    }
    ASSERT_NE(value, nullptr);
    EXPECT_NEAR(lineHeightOf(value), 1.5, 1e-9);
    delete view;
}

TEST_F(ChatBlocksViewTest, EveryBlockKindIsDrawnAndRaisesItsHandlers) {
    ChatBlocksView view(ai_content_tests::everyKind(), true, blocksAt(640));
    QStringList chips;
    QList<ActionButton> actions;
    QStringList projects;
    QObject::connect(&view, &ChatBlocksView::chipTapped, [&](const QString& text) { chips << text; });
    QObject::connect(&view, &ChatBlocksView::actionTriggered, [&](const ActionButton& button) { actions << button; });
    QObject::connect(&view, &ChatBlocksView::projectOpened, [&](const QString& key) { projects << key; });
    view.resize(640, 2400);
    view.show();
    ai_content_tests::settle();
    // Ten blocks are found by object name below; the opening text and the unknown kind, which is
    // read as text, make twelve.
    EXPECT_EQ(view.shownBlocks(), 12);
    for (const char* name : {"chat-divider", "chat-chips", "chat-actions", "chat-projects", "chat-map", "chat-analytics",
                             "chat-image", "chat-sources", "chat-comparison", "chat-flip"}) {
        EXPECT_NE(view.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Unknown kinds read as text")));

    // Chips: the label is the text (or the value), the tap sends the value.
    ai_content_tests::named<TapControl>(&view, QStringLiteral("More in JVC"))->activate();
    ai_content_tests::named<TapControl>(&view, QStringLiteral("Only value"))->activate();
    EXPECT_EQ(chips, (QStringList{QStringLiteral("Show more in JVC"), QStringLiteral("Only value")}));
    EXPECT_EQ(ai_content_tests::accessibleRole(ai_content_tests::named<TapControl>(&view, QStringLiteral("More in JVC"))), QAccessible::Button);

    // Actions: a blank title reads "Open"; approving is allowed (no notice in the answer).
    auto* approve = ai_content_tests::named<ZeltoLiquidButton>(&view, QStringLiteral("Approve"));
    ASSERT_NE(approve, nullptr);
    EXPECT_TRUE(approve->isUsable());
    ai_content_tests::named<ZeltoLiquidButton>(&view, QStringLiteral("Open"))->activate();
    // Approve was only inspected, not activated, so the "Open" button accounts for the single
    // entry.
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first().id, QStringLiteral("a2"));
    view.setActionsEnabled(false);
    // This is the pointer taken before the switch, so setActionsEnabled() has to update the
    // existing buttons; rebuilding them would leave it dangling.
    EXPECT_FALSE(approve->isUsable());

    // Project cards: the price compact, or "Price on request"; a tap opens the project.
    auto* card = ai_content_tests::named<TapControl>(&view, QStringLiteral("Azure Tower, Emaar · JVC · Off-plan, From 1.25M AED"));
    // The name joins the title, then developer, district and status with dots between them, then
    // the price: 1250000 reads "1.25M".
    ASSERT_NE(card, nullptr);
    card->activate();
    EXPECT_NE(ai_content_tests::named<TapControl>(&view, QStringLiteral("Palm Villas, Price on request")), nullptr);
    // The block's title is empty in the data, so the heading falls back to this text.
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Live matches")));

    // The map: street tiles by the template, a pin with a project opens it, one without does nothing.
    auto* map = view.findChild<MapView*>();
    // The map may ask for tiles only after some events have run, so the test waits for the first
    // request. The tiles are never answered, and the request alone is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tiles->asked.isEmpty(); }, 3000));
    EXPECT_TRUE(tiles->asked.first().startsWith(QStringLiteral("https://tiles.example/street/12/")));
    EXPECT_EQ(map->markers().size(), 2u);
    // Marker 1 has no project and must add nothing. The two entries expected below are the card
    // tapped earlier and marker 0, both for project 7.
    map->pressMarker(1);
    map->pressMarker(0);
    EXPECT_EQ(projects, (QStringList{QStringLiteral("7"), QStringLiteral("7")}));

    // Sources: only the https address with a host and no user is a link; it runs open_url.
    EXPECT_EQ(ai_content_tests::accessibleRole(ai_content_tests::named<TapControl>(&view, QStringLiteral("• DLD report"))), QAccessible::Link);
    for (const char* plain : {"• FTP", "• Script", "• Login"}) {
        // The refused sources are still listed, only without a tap. "Login" is an https address,
        // but it carries a user name and password.
        auto* line = ai_content_tests::named<TapControl>(&view, QString::fromUtf8(plain));
        ASSERT_NE(line, nullptr) << plain;
        EXPECT_FALSE(line->isInteractive()) << plain;
    }
    ai_content_tests::named<TapControl>(&view, QStringLiteral("• DLD report"))->activate();
    // Actions were switched off above, yet the source link still raises one: that switch does not
    // reach the sources.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.last().action, QStringLiteral("open_url"));
    EXPECT_EQ(actions.last().id, QStringLiteral("source_s1"));
    EXPECT_EQ(boost::json::value_to<std::string>(actions.last().payload.at("url")), "https://dld.gov.ae/report");

    // Image from a foreign plain-http address: never asked for, shown as unavailable.
    auto* image = view.findChild<ChatImageBlock*>();
    // Checked without waiting: the address is not on the origin set in SetUp, so the block is
    // already failed. Its caption is shown all the same.
    EXPECT_EQ(image->state(), ChatImageBlock::State::failed);
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Image unavailable")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("A render")));

    // Comparison and flip figures.
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Option 2")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("1.5M")));
    // The return of 12.345 is cut to one decimal. Below, the loss of 50,000 is written out in full
    // with its sign, while the purchase price of 1,000,000 takes the short form with two decimals.
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("12.3%")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("-50000 AED")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("1.00M AED")));
}

TEST_F(ChatBlocksViewTest, AnalyticsStartsCollapsedAndToggles) {
    // Index 6 is the analytics block in everyKind(); a kind added before it there would shift
    // this.
    ChatBlocksView view(ai_content_tests::everyKind().mid(6, 1), true, blocksAt(560));
    auto* block = view.findChild<ChatAnalyticsBlock*>();
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->isExpanded());
    // All three items count, including the one with no text and the one with no value.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("analytics-count"))->text(), QStringLiteral("3"));
    EXPECT_FALSE(ai_content_tests::showsText(&view, QStringLiteral("Prices rose.")));
    EXPECT_EQ(block->chevronTurn(), 0.0);
    ai_content_tests::named<TapControl>(&view, QStringLiteral("Market snapshot"))->activate();
    EXPECT_TRUE(block->isExpanded());
    // The chevron turns half a turn over 180 ms.
    EXPECT_LT(block->chevronTurn(), 0.5);
    // Waits 80 ms longer than the turn takes, so a slow timer does not fail the exact comparison
    // that follows.
    QTest::qWait(260);
    EXPECT_DOUBLE_EQ(block->chevronTurn(), 0.5);
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Prices rose.")));
    // The key "avg_price" is shown with its underscore turned into a space. "Yield" below has an
    // empty value and must still be listed.
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("avg price")));
    EXPECT_TRUE(ai_content_tests::showsText(&view, QStringLiteral("Yield")));
    ai_content_tests::named<TapControl>(&view, QStringLiteral("Market snapshot"))->activate();
    EXPECT_FALSE(block->isExpanded());
    // No events run between the tap and this check, so the body must leave the tree at once;
    // deleteLater() alone would leave it to be found.
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("analytics-body")), nullptr);
}

// The text holds JSON whose bracket is never closed, so part of the answer cannot be shown, and
// approving is refused although actions are enabled. Without that block the same button is usable,
// and it is refused again when the view is built with actions disabled.
TEST_F(ChatBlocksViewTest, ApprovalIsRefusedWhileAnyTextOfTheAnswerCannotBeShown) {
    const auto blocks = ai_content_tests::blocksOf(
        R"([{"type":"text","text":"Saving {\"lead\": [1, 2}"},{"type":"actions","actions":[{"id":"ok","title":"Approve","action":"approve_agent_action"}]}])");
    ChatBlocksView refused(blocks, true, blocksAt(560));
    EXPECT_FALSE(ai_content_tests::named<ZeltoLiquidButton>(&refused, QStringLiteral("Approve"))->isUsable());
    ChatBlocksView allowed(blocks.mid(1), true, blocksAt(560));
    EXPECT_TRUE(ai_content_tests::named<ZeltoLiquidButton>(&allowed, QStringLiteral("Approve"))->isUsable());
    ChatBlocksView busy(blocks.mid(1), false, blocksAt(560));
    EXPECT_FALSE(ai_content_tests::named<ZeltoLiquidButton>(&busy, QStringLiteral("Approve"))->isUsable());
    // The approval is the filled button; every other action an outlined pill with a 12.5 label.
    const auto both = ai_content_tests::blocksOf(
        R"([{"type":"actions","actions":[{"id":"ok","title":"Approve","action":"approve_agent_action"},{"id":"no","title":"Reject","action":"reject_agent_action"}]}])");
    ChatBlocksView pair(both, true, blocksAt(560));
    EXPECT_FALSE(ai_content_tests::named<ZeltoLiquidButton>(&pair, QStringLiteral("Approve"))->outlineLook());
    auto* reject = ai_content_tests::named<ZeltoLiquidButton>(&pair, QStringLiteral("Reject"));
    ASSERT_NE(reject, nullptr);
    EXPECT_TRUE(reject->outlineLook());
    EXPECT_GE(reject->sizeHint().height(), 44);
}

// Of eleven blocks only the divider has something to draw. A chip with blank text and value counts
// as nothing, and a flip analysis without figures is left out even though it has text.
TEST_F(ChatBlocksViewTest, EmptyBlocksAreLeftOutSilently) {
    const auto blocks = ai_content_tests::blocksOf(
        R"([{"type":"text","text":"   "},{"type":"divider"},{"type":"chips","items":[{"text":" ","value":""}]},
            {"type":"actions","actions":[]},{"type":"project_list","projects":[]},{"type":"map"},{"type":"image"},
            {"type":"sources","items":[]},{"type":"comparison_table"},{"type":"flip_analysis","text":"no figures"},
            {"type":"mystery","text":"  "}])");
    ChatBlocksView view(blocks, true, blocksAt(560));
    EXPECT_EQ(view.shownBlocks(), 1);
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("chat-divider")), nullptr);
}

TEST_F(ChatBlocksViewTest, ArabicWordsLabelsPhrasesAndControls) {
    // Declared before the view, so it is destroyed after it and English returns only once the
    // Arabic widgets are gone.
    ai_content_tests::LanguageScope arabic(QStringLiteral("ar"));
    const auto blocks = ai_content_tests::blocksOf(
        R"([{"type":"text","text":"{\"status\":\"hot\",\"due_at\":\"2025-01-01\",\"ok\":true}"},
            {"type":"actions","actions":[{"id":"a","title":"Approve","action":"approve_agent_action"},{"id":"b","title":"","action":"x"}]},
            {"type":"project_list","projects":[{"id":1,"name":"برج"}]}])");
    ChatBlocksView view(blocks, true, blocksAt(560));
    // Keys and values are both translated: the field names, the status "hot" and the boolean true.
    // Further down, the title "Approve" is translated too, although the answer gives it in
    // English, while the project's own name stays as sent.
    for (const char* text : {"الحالة", "اهتمام مرتفع", "الموعد", "نعم"}) {
        EXPECT_TRUE(ai_content_tests::showsText(&view, QString::fromUtf8(text))) << text;
    }
    EXPECT_NE(ai_content_tests::named<ZeltoLiquidButton>(&view, QString::fromUtf8("موافقة")), nullptr);
    EXPECT_NE(ai_content_tests::named<ZeltoLiquidButton>(&view, QString::fromUtf8("فتح")), nullptr);
    EXPECT_NE(ai_content_tests::named<TapControl>(&view, QString::fromUtf8("برج, السعر عند الطلب")), nullptr);
}

// Every block kind at 640 wide, in English and Arabic, light and dark, written to ZELTO_TEST_PICTURES.
TEST_F(ChatBlocksViewTest, WritesPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    const auto blocks = ai_content_tests::everyKind() +
                        ai_content_tests::blocksOf(R"([{"type":"text","text":"| Field | Value |\n|---|---|\n| status | hot |\n| budget_max | 2000000 |"},
                        {"type":"text","text":"```python\nprint('hi')\n```"}])");
    ai_content_tests::forEachLook([&](QWidget& frame, const QString& suffix) {
        auto* layout = new QVBoxLayout(&frame);
        auto* view = new ChatBlocksView(blocks, true, blocksAt(640), &frame);
        layout->addWidget(view);
        // The height is only a placeholder. The real one is asked for after the analytics block
        // has been opened, because opening it makes the content taller.
        frame.resize(680, 10);
        frame.show();
        ai_content_tests::settle();
        view->findChild<ChatAnalyticsBlock*>()->toggle();
        ai_content_tests::settle();
        frame.resize(680, frame.heightForWidth(680));
        ai_content_tests::settle();
        const QString name = QStringLiteral("ai-blocks-%1.png").arg(suffix);
        // Saving fails if the folder does not exist, since save() creates none. Four files result,
        // such as "ai-blocks-ar-dark.png".
        EXPECT_TRUE(frame.grab().save(QDir(pictures).filePath(name))) << name.toStdString();
    });
}

TEST_F(ChatBlocksViewTest, ImagesLoadFromTheBackEndsOwnOriginOnly) {
    LoopbackServer server;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    // The picture is encoded in memory and the bytes are copied into the handler below, so the
    // test needs no file on disk.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.on("GET", QStringLiteral("/media/render.png"), [png](const RecordedRequest&) {
        return ScriptedResponse::text(200, png, "image/png");
    });
    server.start();
    // Set after start(), and before the first image is built, so that the picture's address and
    // the allowed origin come from the same running server.
    ChatImageBlock::setBackendOrigin([&server] { return server.baseUrl(); });
    ChatImageBlock own(server.url(QStringLiteral("/media/render.png")).toString(), QString(), nullptr,
                       blocksAt(560));
    // Waits for the end of loading, whichever way it ends, so that a failure is reported by the
    // next check rather than by a timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.state() != ChatImageBlock::State::loading; }, 5000));
    EXPECT_EQ(own.state(), ChatImageBlock::State::loaded);
    // Another port of the same host is another origin: never asked for.
    const QUrl other(server.baseUrl());
    ChatImageBlock foreign(
        QStringLiteral("http://%1:%2/media/render.png").arg(other.host()).arg(other.port() + 1), QString(),
        nullptr, blocksAt(560));
    // No events are processed after construction, so a failed state here means the address was
    // refused up front and not that a connection was tried and lost.
    EXPECT_EQ(foreign.state(), ChatImageBlock::State::failed);
    EXPECT_EQ(server.requests().size(), 1);
}
