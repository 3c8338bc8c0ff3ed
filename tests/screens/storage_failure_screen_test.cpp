// The storage-failure screen: its state in both languages, and the widget's controls and what they do.
#include "networks/network_task_driver.h"
#include "screens/storage_failure/storage_failure_screen.h"
#include "screens/storage_failure/storage_failure_state.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>

using network_tests::pumpUntil;
using namespace std::chrono_literals;

namespace {

// Both tests build from this one record. The reason repeats the path inside a longer sentence, so
// the exact-match checks on label texts can tell the path label from the reason label.
const StorageFailure kFailure{QStringLiteral("/home/agent/.local/share/ZELTO/zelto_app/preferences.json"),
                              QStringLiteral("cannot write /home/agent/.local/share/ZELTO/zelto_app/preferences.json: "
                                             "No space left on device")};

// One character between U+0600 and U+06FF is enough, so an Arabic sentence with a Latin product
// name in it still counts as Arabic, while an English text must hold none to return false.
bool hasArabicLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// findChildren searches the whole tree below the screen, so a label nested in a panel or currently
// hidden is listed too.
QStringList labelTexts(const QWidget& screen) {
    QStringList texts;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    return texts;
}

// Sets the shared design language for one scope. The destructor goes back to English, not to the
// language found before, and it also runs when a failed ASSERT leaves the test early. Copying is
// deleted because a copy's destructor would reset the language too soon.
class LanguageScope {
public:
    explicit LanguageScope(const QString& code) { DesignContext::instance().setLanguageCode(code); }
    ~LanguageScope() { DesignContext::instance().setLanguageCode(QStringLiteral("en")); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

}  // namespace

TEST(StorageFailureState, SaysWhereAndWhyInBothLanguagesAndRetriesOnce) {
    int retries = 0;
    int quits = 0;
    StorageFailureState state(kFailure, [&retries] { ++retries; }, [&quits] { ++quits; });
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("ar")}) {
        SCOPED_TRACE(code.toStdString());
        const bool arabic = code == QLatin1String("ar");
        for (const QString& text :
             {StorageFailureState::title(code), StorageFailureState::explanation(code), StorageFailureState::fileLabel(code),
              StorageFailureState::reasonLabel(code), StorageFailureState::retryLabel(code),
              StorageFailureState::quitLabel(code)}) {
            EXPECT_FALSE(text.isEmpty());
            EXPECT_EQ(hasArabicLetters(text), arabic) << text.toStdString();
        }
        EXPECT_EQ(state.reasonText(code), kFailure.reason) << "the store's own words are shown as they are";
    }
    // A reason of two spaces counts as no reason: the state then supplies its own words in the
    // language asked for. The callbacks can stay empty because this state is neither retried nor
    // quit.
    StorageFailureState silent(StorageFailure{kFailure.filePath, QStringLiteral("  ")}, {}, {});
    EXPECT_TRUE(hasArabicLetters(silent.reasonText(QStringLiteral("ar"))));
    EXPECT_FALSE(silent.reasonText(QStringLiteral("en")).trimmed().isEmpty());

    // The first call runs the callback and leaves retrying() true; the second finds it true and
    // adds nothing, so the count stays at 1. Quitting still works in that condition.
    state.retry();
    state.retry();
    EXPECT_EQ(retries, 1) << "a second press while start-up runs again does nothing";
    EXPECT_TRUE(state.retrying());
    state.quit();
    EXPECT_EQ(quits, 1);
}

TEST(StorageFailureScreen, ShowsThePathAndReasonWithNamedButtonsInEachLanguage) {
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("ar")}) {
        SCOPED_TRACE(code.toStdString());
        // Declared before the screen, so the language is set when the screen builds its texts and
        // is reset after the screen is destroyed.
        const LanguageScope language(code);
        int retries = 0;
        int quits = 0;
        StorageFailureScreen screen(kFailure, [&retries] { ++retries; }, [&quits] { ++quits; });
        screen.resize(900, 650);
        screen.show();
        const QStringList texts = labelTexts(screen);
        EXPECT_TRUE(texts.contains(StorageFailureState::title(code)));
        EXPECT_TRUE(texts.contains(kFailure.filePath));
        EXPECT_TRUE(texts.contains(kFailure.reason));
        EXPECT_EQ(screen.layoutDirection(), code == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);

        for (ZeltoLiquidButton* button : {screen.retryButton(), screen.quitButton()}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->role(), QAccessible::Button);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
        }
        EXPECT_EQ(screen.retryButton()->accessibleName(), StorageFailureState::retryLabel(code));
        EXPECT_EQ(screen.quitButton()->accessibleName(), StorageFailureState::quitLabel(code));

        // The two presses must come to one retry. The counters are awaited through pumpUntil, so a
        // callback that arrives from the event loop is accepted as well as a direct one.
        screen.retryButton()->activate();
        screen.retryButton()->activate();
        ASSERT_TRUE(pumpUntil([&] { return retries == 1; }));
        screen.quitButton()->activate();
        ASSERT_TRUE(pumpUntil([&] { return quits == 1; }));
    }
}
