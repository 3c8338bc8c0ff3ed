// The tool pages offscreen: the calculator hub's tiles and columns, a calculator page typed into and
// calculated, reset, and its number fields' refusals; the AI tool page's draft copied to the clipboard.
#include "kivo/controls/field_shell.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/qstring_printer.h"
#include "models/ai_chat/chat_blocks.h"
#include "platform/platform_services.h"
#include "screens/tools/ai_tool_page.h"
#include "screens/tools/calculator_tool_page.h"
#include "screens/tools/real_estate_tools_screen.h"
#include "screens/tools/tool_page_views.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "services/ai/zelto_chat_repository.h"
#include "shell/app_navigator.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tool_pages_tests {

// Sets the language in both places that hold it, the app's texts and the DesignContext singleton,
// which outlive a single test. A test that needs a language therefore calls this before it builds
// its page, and the Arabic ones end by putting "en" back.
void useLanguage(const char* code) {
    app_language::set(QString::fromLatin1(code));
    DesignContext::instance().setLanguageCode(QString::fromLatin1(code));
}

// Finds a single-line field by its object name, so "rate" looks up "tool_field_rate". Null when
// there is no such QLineEdit; a multi-line field is a QPlainTextEdit and is not found this way.
QLineEdit* field(QWidget* page, const char* key) {
    return page->findChild<QLineEdit*>(QStringLiteral("tool_field_") + QString::fromLatin1(key));
}

// Matches the accessible name exactly, so the name passed must be in the page's language. The
// first match wins, hidden controls count too, and null means none matched.
TapControl* button(QWidget* page, const QString& name) {
    for (TapControl* control : page->findChildren<TapControl*>()) {
        if (control->accessibleName() == name) {
            return control;
        }
    }
    return nullptr;
}

// Visibility is judged relative to the page: a label hidden itself or inside a hidden parent is
// left out, one merely scrolled out of view is kept. Callers use contains() on the list, which
// compares whole label texts, not parts of them.
QStringList shownTexts(QWidget* page) {
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisibleTo(page)) {
            texts.append(label->text());
        }
    }
    return texts;
}

TEST(CalculatorHub, EighteenTilesInColumnsByWidth) {
    useLanguage("en");
    CalculatorHubScreen hub;
    // Fatal on a wrong count, because first() and last() below need a filled list.
    ASSERT_EQ(hub.tiles().size(), 18);
    EXPECT_EQ(hub.tiles().first()->accessibleName(), "Mortgage");
    EXPECT_EQ(hub.tiles().last()->accessibleName(), "AI Lead Reply");
    for (const auto& [width, columns] : {std::pair{1100, 4}, std::pair{760, 3}, std::pair{560, 2}}) {
        hub.resize(width, 900);
        hub.show();
        // The resize reaches the grid through the event loop; without this the column count of the
        // previous width could still be read.
        QApplication::processEvents();
        EXPECT_EQ(hub.columns(), columns) << width;
    }
}

TEST(CalculatorHub, EveryGlyphIsDrawnAndTilesEnterTogether) {
    useLanguage("en");
    // Icons are looked up by name at run time, so a misspelt one shows up only here, with its name
    // in the message.
    for (const ToolData& tool : calculator_hub::tools(false)) {
        EXPECT_TRUE(app_icons::has(tool.icon)) << tool.icon.toStdString();
    }
    EXPECT_TRUE(app_icons::has(QStringLiteral("calculate")));
    CalculatorHubScreen hub;
    hub.resize(1000, 900);
    hub.show();
    // Every tile starts its entrance at once; the last ones end after 610 ms.
    for (QWidget* tile : hub.tiles()) {
        // A tile carries a graphics effect only while it is entering, so a null effect is the
        // test's sign that its entrance has ended. This runs before the event loop turns, when
        // none can have finished.
        ASSERT_NE(tile->graphicsEffect(), nullptr);
    }
    // 300 ms lies between the shortest entrance, 260 ms for tile 0, and the longest, 610 ms: the
    // first tile must be done while the last is still moving.
    QTest::qWait(300);
    EXPECT_EQ(hub.tiles().first()->graphicsEffect(), nullptr);
    EXPECT_NE(hub.tiles().last()->graphicsEffect(), nullptr);
    // Polls with the event loop running, so a slow machine delays the check rather than failing
    // it.
    QTRY_VERIFY(hub.tiles().last()->graphicsEffect() == nullptr);
}

TEST(CalculatorHub, ArabicTitlesForTheFirstNine) {
    useLanguage("ar");
    // The hub is never shown: the titles are already set when the constructor returns, in the
    // language chosen just before.
    const CalculatorHubScreen hub;
    EXPECT_EQ(hub.tiles().first()->accessibleName(), QString::fromUtf8("التمويل العقاري"));
    EXPECT_EQ(hub.tiles()[8]->accessibleName(), QString::fromUtf8("الإقامة الذهبية"));
    useLanguage("en");
}

TEST(CalculatorHub, GridRulesAndEntranceTimes) {
    // At scale 1.0 the width alone decides: 1000 gives four columns, 700 three, 500 two.
    EXPECT_EQ(calculator_hub::gridLayout(1000, 1.0).columns, 4);
    EXPECT_EQ(calculator_hub::gridLayout(700, 1.0).columns, 3);
    EXPECT_EQ(calculator_hub::gridLayout(500, 1.0).columns, 2);
    EXPECT_DOUBLE_EQ(calculator_hub::gridLayout(700, 1.0).aspectRatio, 1.35);
    // The second argument divides the aspect ratio: 1.15 / 1.2 is about 0.958, so larger text gets
    // a taller tile at the same width.
    EXPECT_DOUBLE_EQ(calculator_hub::gridLayout(500, 1.2).aspectRatio, 1.15 / 1.2);
    // The same 700 that holds three columns at 1.0 holds two at 1.5; a narrow 100 at 2.0 still
    // keeps one, never zero.
    const calculator_hub::GridLayout large = calculator_hub::gridLayout(700, 1.5);
    EXPECT_EQ(large.columns, 2);
    EXPECT_DOUBLE_EQ(large.tileHeight, 212.5);
    EXPECT_EQ(calculator_hub::gridLayout(100, 2.0).columns, 1);
    EXPECT_EQ(calculator_hub::entranceMs(0), 260);
    // Tiles 10 and 17 share 610 ms: the time stops growing by tile 10 at the latest, so a long
    // list does not keep the last tiles waiting.
    EXPECT_EQ(calculator_hub::entranceMs(10), 610);
    EXPECT_EQ(calculator_hub::entranceMs(17), 610);
    // The order of this list matters, as the hub's first and last tiles are checked against fixed
    // titles; positions 14 and 17 pin it further down.
    const QList<ToolData> tools = calculator_hub::tools(false);
    EXPECT_EQ(tools[14].tool, RealEstateCalculatorTool::chequePlanner);
    EXPECT_EQ(tools[17].tool, RealEstateCalculatorTool::aiLeadReply);
}

TEST(CalculatorPage, TypesCalculatesAndResets) {
    useLanguage("en");
    CalculatorToolPage page(calculator_specs::mortgage(false));
    page.resize(600, 1200);
    page.show();
    EXPECT_TRUE(shownTexts(&page).contains("4 inputs required"));
    EXPECT_TRUE(shownTexts(&page).contains("Results will appear here"));
    // keyClicks sends one key event per character, so the text passes through the field's own
    // filtering as it would from a keyboard; setText would go round a validator.
    QTest::keyClicks(field(&page, "property_price"), "1500000");
    QTest::keyClicks(field(&page, "down_payment"), "300000");
    QTest::keyClicks(field(&page, "rate"), "4.25");
    QTest::keyClicks(field(&page, "years"), "25");
    // Return on the last field calculates.
    QTest::keyClick(field(&page, "years"), Qt::Key_Return);
    QApplication::processEvents();
    // The loan is 1,500,000 - 300,000 = 1,200,000. At 4.25 % a year the monthly rate is 0.0425 /
    // 12, about 0.0035417, and 25 years make 300 payments, which gives 6500.86 a month. The amount
    // is written without a thousands separator.
    EXPECT_TRUE(shownTexts(&page).contains("AED 6500.86"));
    EXPECT_TRUE(shownTexts(&page).contains("Result ready"));

    ASSERT_NE(button(&page, "Reset"), nullptr);
    button(&page, "Reset")->activate();
    QApplication::processEvents();
    EXPECT_EQ(field(&page, "rate")->text(), "");
    EXPECT_TRUE(shownTexts(&page).contains("4 inputs required"));
    // The result cross-fades out (220 ms) into the placeholder.
    EXPECT_TRUE(shownTexts(&page).contains("Results will appear here"));
    // While the fade runs both the old figure and the placeholder are among the shown texts, so
    // the placeholder can be checked at once but the figure's absence has to be waited for.
    QTRY_VERIFY(!shownTexts(&page).contains("AED 6500.86"));

    // Nothing typed: the calculator's own message, never "NaN".
    button(&page, "Calculate")->activate();
    QApplication::processEvents();
    EXPECT_TRUE(shownTexts(&page).contains("Enter valid property price, down payment, rate, and term."));
}

TEST(CalculatorPage, ReturnMovesToTheNextFieldAndAClickOnFreeSpaceDropsTheFocus) {
    useLanguage("en");
    CalculatorToolPage page(calculator_specs::mortgage(false));
    page.resize(600, 1200);
    page.show();
    // Qt gives keyboard focus only inside the active window; without this hasFocus() would stay
    // false even after setFocus().
    QApplication::setActiveWindow(&page);
    field(&page, "property_price")->setFocus();
    QTest::keyClick(field(&page, "property_price"), Qt::Key_Return);
    EXPECT_TRUE(field(&page, "down_payment")->hasFocus());
    // Return on a field that is not the last only moves on: no calculation has run, so there is
    // not even an error result.
    EXPECT_FALSE(page.state().result().has_value());
    QWidget* header = page.findChild<QWidget*>(QStringLiteral("tool_page_header"));
    ASSERT_NE(header, nullptr);
    // Ten pixels from the right edge at half height is a spot on the header itself, away from the
    // fields.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 10, header->height() / 2));
    // Null means the focus was dropped altogether, not handed to the next control.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// The inputs take the window's UI scale (the shorter side / 390, 0.9 … 1.25; 0.9 … 1.1 below 600), as the
// glass app bar does, and follow it when the window changes.
TEST(CalculatorPage, InputsFollowTheWindowsUiScale) {
    useLanguage("en");
    CalculatorToolPage page(calculator_specs::affordability());
    // Reads the live widget on each call, so the size before and after the resize can be compared.
    const auto fontOf = [&page](const char* key) { return field(&page, key)->font().pixelSize(); };
    // The shorter side is 720, and 720 / 390 is about 1.85, which is cut to the upper limit of
    // 1.25.
    page.resize(1280, 720);
    page.show();
    QApplication::processEvents();
    // The list is taken once and its first entry read again after the resize, so the page has to
    // rescale its inputs in place; replacing them would leave these pointers dangling.
    const QList<SheetInput*> inputs = page.findChildren<SheetInput*>();
    ASSERT_EQ(inputs.size(), 4);
    for (SheetInput* input : inputs) {
        EXPECT_DOUBLE_EQ(input->scale(), 1.25);
    }
    const int large = fontOf("income");
    // The shorter side is now 390, and 390 / 390 is exactly 1.0, inside the narrower range used
    // below 600.
    page.resize(700, 390);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(inputs[0]->scale(), 1.0);
    EXPECT_LT(fontOf("income"), large);
    // What was typed stays through the change.
    EXPECT_EQ(field(&page, "rate")->text(), "4.25");
}

TEST(CalculatorPage, ResultLinesColourTheKeyFigureAndTheWarning) {
    useLanguage("en");
    QWidget host;
    // The two flags of a line are highlighted and warning, in that order; the Loss line sets both,
    // to show which one wins.
    QWidget* box = tool_views::resultBox({{"Net", "AED 10.00", true, false},
                                          {"Loss", "AED -3.00", true, true},
                                          {"Fee", "AED 1.00", false, false}},
                                         &host);
    // Finds a value label by its text, so the amounts in the box must differ from each other. The
    // cast on the null return gives both returns the type QLabel*, without which the lambda's
    // return type could not be deduced.
    const auto value = [box](const char* text) {
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String(text)) {
                return label;
            }
        }
        return static_cast<QLabel*>(nullptr);
    };
    // A warning wins over highlighted; the key figure is larger than the others.
    struct Case {
        const char* text;
        const char* kind;
        int pixels;
    };
    for (const Case& c : {Case{"AED 10.00", "result_highlighted", 14},
                          Case{"AED -3.00", "result_warning", 14}, Case{"AED 1.00", "result_value", 12}}) {
        QLabel* label = value(c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->objectName(), c.kind) << c.text;
        // The expected size goes through the same font conversion as the label's, so the check
        // holds even where that conversion changes the pixel size.
        EXPECT_EQ(label->font().pixelSize(),
                  design::font(page_text::style(page_text::Role::strong).withSize(c.pixels)).pixelSize())
            << c.text;
    }
    // Red and green are the accents' hues in both themes, taken darker only where a light card needs it.
    for (const bool dark : {true, false}) {
        DesignContext::instance().setDarkMode(dark);
        // The host is never shown, so nothing would paint by itself; grab() renders each label in
        // the new theme before its palette is read.
        value("AED -3.00")->grab();
        value("AED 10.00")->grab();
        const QColor red = value("AED -3.00")->palette().color(QPalette::WindowText);
        const QColor green = value("AED 10.00")->palette().color(QPalette::WindowText);
        EXPECT_GT(red.redF(), red.greenF()) << dark;
        EXPECT_GT(green.greenF(), green.redF()) << dark;
        // The exact accents are expected in the dark theme only. In light the colour may be
        // darkened, so there just the hue is checked, by comparing the red and green channels. The
        // light pass comes last and so leaves dark mode off for the tests that follow.
        if (dark) {
            EXPECT_EQ(red.rgb(), QColor(0xFFFF8A80).rgb());
            EXPECT_EQ(green.rgb(), QColor(0xFFB9F6CA).rgb());
        }
    }
}

TEST(CalculatorPage, BottomBarHoldsResetAndCalculateWithTheirGlyphs) {
    useLanguage("en");
    CalculatorToolPage page(calculator_specs::mortgage(false));
    page.resize(700, 900);
    page.show();
    QApplication::processEvents();
    auto* bar = page.findChild<ToolBottomBar*>();
    ASSERT_NE(bar, nullptr);
    // Full width at the page's bottom, over the scroll view, whose content ends 120 px lower.
    EXPECT_EQ(bar->width(), page.width());
    // geometry() is in the parent's coordinates, so this comparison relies on the bar's parent
    // starting at the page's top edge.
    EXPECT_EQ(bar->geometry().bottom(), page.rect().bottom());
    // qobject_cast passes null through, so a missing button and one of another class both end at
    // the fatal checks below.
    auto* reset = qobject_cast<NavActionButton*>(button(&page, "Reset"));
    auto* calculate = qobject_cast<NavActionButton*>(button(&page, "Calculate"));
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(reset->height(), 54);
    EXPECT_TRUE(reset->isSecondary());
    EXPECT_FALSE(calculate->isSecondary());
    // Two shares to one.
    EXPECT_NEAR(static_cast<double>(calculate->width()) / reset->width(), 2.0, 0.1);
    // The primary label reads on the accent fill.
    EXPECT_GE(text_contrast::ratio(calculate->labelColour(), QColor(tool_views::kAccent)), 4.5);
}

TEST(CalculatorPage, NumberFieldsRefuseLettersMinusAndCommas) {
    useLanguage("en");
    CalculatorToolPage page(calculator_specs::offPlanPlan());
    page.show();
    EXPECT_EQ(field(&page, "installments")->text(), "8");
    QLineEdit* price = field(&page, "price");
    // The comma, the letter and the minus are refused as they are typed, while the keys after them
    // are still taken: 1, 8, 0, 0, point, 5 remain.
    QTest::keyClicks(price, "1,8a-00.5");
    EXPECT_EQ(price->text(), "1800.5");
    // The state holds the filtered text, the same as the field shows, so a calculation never sees
    // the refused characters.
    EXPECT_EQ(page.state().text("price"), "1800.5");
}

TEST(CalculatorPage, ArabicPageSpeaksArabic) {
    useLanguage("ar");
    CalculatorToolPage page(calculator_specs::mortgage(true));
    page.show();
    // Called directly with nothing typed, so the result is the calculator's own refusal, here in
    // the language of its spec.
    page.calculate();
    QApplication::processEvents();
    EXPECT_TRUE(
        shownTexts(&page).contains(QString::fromUtf8("أدخل سعر عقار ودفعة مقدمة ونسبة فائدة ومدة صحيحة.")));
    useLanguage("en");
}

class OneAnswerChat final : public ZeltoChatRepository {
public:
    // Answers without suspending and ignores the prompt, mode and options. The blank middle block
    // checks the joining: it must vanish instead of adding an empty paragraph.
    QCoro::Task<ChatSendResult> send(QString, ChatMode, ChatSendOptions) override {
        ChatSendResult result;
        result.blocks = {ChatBlock::textBlock("Hello from Zelto."), ChatBlock::textBlock(" "),
                         ChatBlock::textBlock("Book a viewing?")};
        co_return result;
    }
};

TEST(AiToolPage, DraftsAndCopies) {
    useLanguage("en");
    fakes::FakePlatform platform;
    // Copying now goes to the fake clipboard. The registry belongs to a local object, so the
    // pointer is taken back at the end of the test, before that object is destroyed.
    platform_services::setRegistry(&platform.registry());
    AiToolPage page(ai_tool_specs::leadReply(), std::make_unique<OneAnswerChat>());
    page.show();
    // Copying before there is an answer must leave the clipboard untouched.
    page.copyAnswer();
    EXPECT_EQ(platform.clipboard().text(), "");
    page.state().setText("context", "Buyer in Marina");
    ASSERT_NE(button(&page, "Draft reply"), nullptr);
    button(&page, "Draft reply")->activate();
    // The answer arrives through a coroutine, so it is waited for. The two non-blank blocks are
    // joined by one empty line, and Copy must give that same text.
    QTRY_VERIFY(shownTexts(&page).contains("Hello from Zelto.\n\nBook a viewing?"));
    ASSERT_NE(button(&page, "Copy"), nullptr);
    button(&page, "Copy")->activate();
    EXPECT_EQ(platform.clipboard().text(), "Hello from Zelto.\n\nBook a viewing?");
    platform_services::setRegistry(nullptr);
}

TEST(AiToolPage, MultilineFieldIsAGlassFieldOfFourToEightLines) {
    useLanguage("en");
    AiToolPage page(ai_tool_specs::listing(), std::make_unique<OneAnswerChat>());
    page.resize(900, 900);
    page.show();
    QApplication::processEvents();
    auto* notes = page.findChild<QPlainTextEdit*>(QStringLiteral("tool_field_features"));
    ASSERT_NE(notes, nullptr);
    EXPECT_NE(dynamic_cast<GlassFieldShell*>(notes->parentWidget()), nullptr);
    EXPECT_EQ(notes->accessibleName(), "Key features / highlights");
    const int line = QFontMetrics(notes->font()).lineSpacing();
    // The empty field stands at its minimum height. Measuring from here cancels out margins and
    // borders: six lines add two line spacings, and ten lines stop at eight, adding four.
    const int fourLines = notes->height();
    for (const auto& [text, lines] : {std::pair{"one", 4}, std::pair{"1\n2\n3\n4\n5\n6", 6},
                                      std::pair{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 8}}) {
        SCOPED_TRACE(lines);
        notes->setPlainText(QString::fromLatin1(text));
        QApplication::processEvents();
        EXPECT_EQ(notes->height(), fourLines + (lines - 4) * line);
    }
    // What is typed reaches the state.
    EXPECT_EQ(page.state().text("features"), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    // Focused, the shell carries the focused border, as the other glass fields do.
    QApplication::setActiveWindow(&page);
    auto* shell = dynamic_cast<GlassFieldShell*>(notes->parentWidget());
    notes->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(shell->accentBorder().has_value());
    notes->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(shell->accentBorder().has_value());
    // The tone's dropdown, made again at the page's scale, still writes its choice.
    const QList<GlassDropdownField*> selects = page.findChildren<GlassDropdownField*>();
    // Exactly one: if the dropdown from before the rescale were left behind, there would be two.
    ASSERT_EQ(selects.size(), 1);
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // sent by hand. The current index does not move, so the choice must be taken from the signal's
    // argument.
    Q_EMIT selects[0]->comboBox()->activated(1);
    EXPECT_EQ(page.state().text("tone"), "Luxury");
}

// Each opener pushes its tool's page (the bilingual ones in the language of the moment) and finishes
// when that page is closed.
TEST(ToolOpeners, EachOpensItsOwnPageAndFinishesWhenItCloses) {
    using Opener = QCoro::Task<void> (*)(QWidget*);
    struct Case {
        Opener open;
        const char* language;
        const char* title;
    };
    namespace t = real_estate_tools_screen;
    // Affordability and Rent vs Buy are opened in Arabic yet expect English titles, as they have
    // one language only; the bilingual tools switch.
    const Case cases[] = {
        {t::openMortgageTool, "en", "Mortgage Calculator"},
        {t::openMortgageTool, "ar", "حاسبة الرهن العقاري"},
        {t::openAffordabilityTool, "ar", "Affordability"},
        {t::openBuyerQualification, "ar", "تأهيل المشتري"},
        {t::openRefinanceTool, "en", "Equity Release"},
        {t::openRentalRoiTool, "en", "Rental ROI Calculator"},
        {t::openRentVsBuyTool, "ar", "Rent vs Buy"},
        {t::openPropertyFlipTool, "ar", "حاسبة تقليب العقارات"},
        {t::openSellerNetTool, "en", "Seller Net Proceeds"},
        {t::openAiListingTool, "en", "AI Listing Writer"},
        {t::openAiValuationTool, "en", "AI Valuation"},
        {t::openAiLeadReplyTool, "en", "AI Lead Reply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        useLanguage(c.language);
        AppNavigator navigator;
        auto* first = new QWidget();
        navigator.push(first, QStringLiteral("base"));
        bool finished = false;
        // Everything is passed as a parameter because a coroutine copies its parameters into its
        // own frame, whereas captures stay in the lambda object.
        const auto run = [](Opener open, QWidget* context, bool* done) -> QCoro::Task<void> {
            QCoro::Task<void> opening = open(context);
            co_await std::move(opening);
            *done = true;
        };
        // A QCoro task starts running at once, so the opener has already gone as far as its first
        // wait when this returns; the events then let the page arrive.
        QCoro::Task<void> running = run(c.open, first, &finished);
        QApplication::processEvents();
        // Two pages: the base and the one just opened.
        ASSERT_EQ(navigator.depth(), 2);
        QWidget* page = navigator.currentPage();
        QString title;
        // The tool page is searched for beneath the pushed page. If neither kind is there, the
        // title stays empty and the comparison fails.
        if (auto* calculator = page->findChild<CalculatorToolPage*>()) {
            title = calculator->state().spec().title;
        } else if (auto* writer = page->findChild<AiToolPage*>()) {
            title = writer->state().spec().title;
        }
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // Still false while the page is open; only the pop may let the opener's task complete.
        EXPECT_FALSE(finished);
        navigator.maybePop();
        QTRY_VERIFY(finished);
    }
    useLanguage("en");
}

TEST(RealEstateToolsScreen, MonitorThroughItsBuilderElseTheHonestPage) {
    useLanguage("en");
    {
        // No builder is set at this point, so the unavailable page stands in, while the flag is
        // still kept.
        const RealEstateToolsScreen screen(true);
        EXPECT_TRUE(screen.useMonitorV2());
        EXPECT_NE(screen.findChild<FeatureUnavailablePage*>(), nullptr);
    }
    // Starts at -1 so that 0 proves the builder ran and was given the first tab.
    int openedTab = -1;
    RealEstateToolsScreen::setMonitorBuilder([&openedTab](int tab, QWidget* parent) {
        openedTab = tab;
        // Parented to the screen's widget tree, which is how findChild reaches it and how it gets
        // deleted.
        auto* monitor = new QWidget(parent);
        monitor->setObjectName("monitor");
        return monitor;
    });
    const RealEstateToolsScreen screen;
    EXPECT_EQ(openedTab, 0);
    EXPECT_NE(screen.findChild<QWidget*>("monitor"), nullptr);
    EXPECT_EQ(screen.findChild<FeatureUnavailablePage*>(), nullptr);
    // The builder is static and holds a reference to this test's local variable, so it must be
    // removed before the test returns.
    RealEstateToolsScreen::setMonitorBuilder({});
}

}  // namespace tool_pages_tests
