// The real zelto_app's dialogs, sheets and popups with a screen reader and the keyboard: the notifications
// panel, the Appearance dialog, the sign-out question, the "Ask Zelto" menu, the CRM's Import / Export
// and Lead Filters sheets and the classic map's filters, each opened by the keyboard, by a click and by
// its opener's accessible press, in English and in Arabic (one start each). Over the accessibility bus
// each is a modal dialog named by its title; the focus starts on a named control inside, 15 Tabs and 15
// Shift+Tabs keep it there on named controls only (a picker read with its label), presses on the
// sidebar, on the opener and on a control of the page beneath it do nothing (the tree marks them
// insensitive), and Escape gives the focus back to the opener.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "focus_reader.h"
#include "screen_reader.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using demo_backend_tests::DemoBackendProcess;

namespace {

// Texts as the interface's copy gives them in the language; one starting with "!" is the same in both.
struct Layer {
    const char* title;    // its accessible name, as the reader hears it
    const char* opener;   // the control that opens it
    const char* section;  // a named control of the opener's page (where the focus is when the reader presses)
    const char* shown;    // a text it shows, once open
    std::vector<const char*> reach;  // the steps to the opener's page ("click !CRM")
    // Once more, the opener changed under it: the steps from the opener's page to the layer's closing.
    std::vector<const char*> changed;
    // Texts of its own copy in Arabic, when the interface's copy has none.
    const char* arabicTitle = nullptr;
    const char* arabicOpener = nullptr;
};

const Layer kLayers[] = {
    // The header's panel at the window's end edge, over the home.
    {"Notifications", "Notifications", "!CRM", "Mark all as Read", {}},
    // Rebuilt while it is open: the header lays its buttons out anew for another text size, and back.
    // Over the deals list: its search field is one of Qt's own controls, which the reader finds
    // insensitive beneath the dialog too.
    {"Appearance",
     "Appearance",
     "Search here...",
     "Your workspace, your style",
     {"click Deals|الصفقات العقارية", "wait Search here...", "focus Search here..."},
     {"click Appearance", "wait Your workspace, your style", "focus App text size", "keys Right", "pause 500",
      "keys Left", "pause 500", "keys Escape"}},
    // Half scrolled out of the page, below its end.
    {"Oh No, You Are Leaving!",
     "Logout",
     "Profile",
     "Do you want to logout?",
     {"click Profile"},
     {"reveal Logout", "wheel Logout 1", "focus Logout", "keys Return", "wait Do you want to logout?",
      "keys Escape"}},
    {"Zelto assistant shortcut",
     "Ask Zelto",
     "!CRM",
     "Zelto assistant shortcut",
     {"click !CRM", "wait Total Leads"},
     {},
     "اختصار مساعد زيلتو",
     "اسأل زيلتو"},
    {"Import / Export JSON", "Import / Export", "!CRM", "Import / Export JSON", {}},
    {"Lead Filters", "Filters", "Leads", "Lead Filters", {"click Leads", "wait Visible Leads"}},
    {"Filters",
     "Price",
     "!Zelto Maps",
     "Close filters",
     {"reveal !Zelto Maps", "click !Zelto Maps", "wait Close guide|إغلاق الدليل",
      "click Close guide|إغلاق الدليل", "wait Hide projects"}},
};

// "!text": the same in both languages; "English|Arabic": its own copy in each.
QString inLanguage(bool english, const char* text) {
    const QString both = QString::fromUtf8(text);
    if (both.contains(u'|')) {
        return both.section(u'|', english ? 0 : 1, english ? 0 : 1);
    }
    return text[0] == '!' ? both.mid(1) : e2e::inLanguage(english, text);
}

QString titleOf(const Layer& layer, bool english) {
    return !english && layer.arabicTitle != nullptr ? QString::fromUtf8(layer.arabicTitle)
                                                    : inLanguage(english, layer.title);
}

QString openerOf(const Layer& layer, bool english) {
    return !english && layer.arabicOpener != nullptr ? QString::fromUtf8(layer.arabicOpener)
                                                     : inLanguage(english, layer.opener);
}

QString pictureOf(const Layer& layer) {
    return QStringLiteral("layer-%1-ar-dark.png")
        .arg(QString::fromLatin1(layer.title).toLower().replace(u' ', u'-'));
}

// The sidebar's entry a press beneath each layer tries (a page of its own), beside the opener and the
// control of the opener's page the focus was on.
constexpr const char* kSidebarBeneath = "Home";

void walkTheLayers(bool english) {
    const e2e_a11y::AccessibilityBus bus;
    if (!bus.ready()) {
        GTEST_SKIP() << "no accessibility road: " << bus.why().toStdString();
    }
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
    const auto say = [english](const char* text) { return inLanguage(english, text); };
    const QString sidebar = say(kSidebarBeneath);
    e2e_a11y::FocusReader reader(bus.a11yAddress());
    QStringList steps = e2e::agentSignInSteps(english);
    // The first focus activates the window (no window manager does); the reader hears the next ones.
    steps << QStringLiteral("window 1280x720") << QStringLiteral("focus ") + sidebar
          << QStringLiteral("pause 500") << QStringLiteral("focus ") + say("Profile")
          << QStringLiteral("focus ") + sidebar;
    for (const Layer& layer : kLayers) {
        const QString title = titleOf(layer, english);
        const QString opener = openerOf(layer, english);
        const auto stepsOf = [&say](const std::vector<const char*>& texts) {
            QStringList out;
            for (const char* step : texts) {
                const QString text = QString::fromUtf8(step);
                const QString verb = text.section(u' ', 0, 0);
                QString rest = text.mid(verb.size() + 1);
                if (verb == QLatin1String("wheel")) {  // "wheel <name> <steps>": the name in the language
                    const QString turns = rest.section(u' ', -1);
                    rest = say(rest.left(rest.size() - turns.size() - 1).toUtf8().constData()) + u' ' + turns;
                } else if (verb != QLatin1String("keys") && verb != QLatin1String("pause")) {
                    rest = say(rest.toUtf8().constData());
                }
                out << verb + u' ' + rest;
            }
            return out;
        };
        steps << stepsOf(layer.reach);
        for (const char* how : {"key", "click", "action"}) {
            const QString way = QString::fromLatin1(how);
            if (way == QLatin1String("key")) {
                steps << QStringLiteral("focus ") + opener << QStringLiteral("keys Return");
            } else if (way == QLatin1String("click")) {
                steps << QStringLiteral("click ") + opener;
            } else {
                // The reader presses the opener it heard of once the focus is elsewhere on the page.
                reader.ask({say(layer.section), false, {opener}});
                steps << QStringLiteral("focus ") + say(layer.section);
            }
            QStringList beneath{sidebar, opener};
            if (way == QLatin1String("action") && say(layer.section) != sidebar) {  // heard just before
                beneath << say(layer.section);
            }
            reader.ask({title, true, beneath});
            steps << QStringLiteral("wait ") +
                         (layer.arabicTitle != nullptr && layer.shown == std::string_view(layer.title)
                              ? title
                              : say(layer.shown))
                  << QStringLiteral("pause 600") << QStringLiteral("keys Tab 15")
                  << QStringLiteral("keys Backtab 15") << QStringLiteral("keys Escape")
                  << QStringLiteral("focused ") + opener;
        }
        if (!layer.changed.empty()) {
            steps << stepsOf(layer.changed) << QStringLiteral("focused ") + opener;
        }
        if (!english && (layer.title == std::string_view("Appearance") ||
                         layer.title == std::string_view("Lead Filters"))) {
            // The page under an open layer looks as it did (insensitive, not greyed), in dark.
            steps << QStringLiteral("click ") + opener << QStringLiteral("wait ") + say(layer.shown)
                  << QStringLiteral("pause 800")
                  << QStringLiteral("shot ") + QDir(e2e::picturesDir()).filePath(pictureOf(layer))
                  << QStringLiteral("keys Escape") << QStringLiteral("focused ") + opener;
        }
    }
    steps << QStringLiteral("quit");
    const e2e::ScriptRun run =
        // A step waits up to 90 s: on a loaded machine the reader runs well behind the program, and a
        // press it makes once it hears the focus on the page comes only when it has caught up.
        e2e::runScript(dir.path(), steps, 280000, e2e::Display::xvfbWhereInstalled,
                       QStringList{QStringLiteral("ZELTO_UI_SCRIPT_TIMEOUT_MS=90000")} + bus.environment());
    reader.stop();
    if (!english) {
        for (const char* picture : {"Appearance", "Lead Filters"}) {
            e2e::keepPicture(QDir(e2e::picturesDir()).filePath(pictureOf({picture})));
        }
    }
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(reader.notDone().isEmpty()) << reader.notDone().join(u'\n').toStdString();
    EXPECT_TRUE(reader.takenBeneath().isEmpty()) << reader.takenBeneath().join(u'\n').toStdString();
    // Every focus inside a layer is on a named control of a modal dialog, and the first one out of it is
    // the opener again. A control the reader read only once its layer had closed (it runs behind a busy
    // program) no longer tells where it was: it is passed over.
    const std::vector<e2e_a11y::FocusReader::Heard> heard = reader.heard();
    for (const Layer& layer : kLayers) {
        const QString title = titleOf(layer, english);
        int inside = 0;
        int closings = 0;
        for (std::size_t i = 0; i < heard.size(); ++i) {
            if (heard[i].dialog != title || !heard[i].visible) {
                continue;
            }
            ++inside;
            EXPECT_FALSE(heard[i].name.isEmpty())
                << title.toStdString() << ": an unnamed " << heard[i].role.toStdString();
            EXPECT_TRUE(heard[i].modal && heard[i].dialogRole)
                << title.toStdString() << " is no modal dialog";
            // A picker is read with its label before its value ("Type", "All types").
            EXPECT_TRUE(heard[i].role != QLatin1String("combo box") || !heard[i].label.isEmpty())
                << title.toStdString() << ": the picker '" << heard[i].name.toStdString() << "' has no label";
            // Where the focus went next: the next control read while it was shown, in the tree, or the
            // opener however late it was read (a control the closing layer takes out of the tree may be
            // heard on the way out, and one read once its layer had closed is passed over).
            const QString opener = openerOf(layer, english);
            std::size_t next = i + 1;
            while (next < heard.size() && (!heard[next].rooted || !heard[next].visible) &&
                   heard[next].name != opener) {
                ++next;
            }
            if (next == heard.size()) {
                // The program quit before the reader caught up with its last closing: the script's own
                // "focused" step after it held that the focus went back to the opener.
                ++closings;
                continue;
            }
            if (heard[next].dialog == title && heard[next].visible) {
                continue;  // still inside
            }
            ++closings;
            EXPECT_EQ(heard[next].name, opener)
                << title.toStdString() << ": the focus left it for " << heard[next].role.toStdString() << " '"
                << heard[next].name.toStdString() << "' in '" << heard[next].dialog.toStdString() << "'";
        }
        EXPECT_GE(closings, 3) << title.toStdString() << ": opened and closed fewer than three times";
        if (layer.title == std::string_view("Lead Filters")) {
            // Tab goes down the sheet: from its pickers to the chips below them (Shift+Tab to "Close"
            // above them), never past the chips to the buttons at its foot.
            const QStringList next{inLanguage(english, "Starred"), inLanguage(english, "Close")};
            for (std::size_t i = 0; i + 1 < heard.size(); ++i) {
                if (heard[i].dialog == title && heard[i + 1].dialog == title && heard[i + 1].visible &&
                    heard[i].role == QLatin1String("combo box") &&
                    heard[i + 1].role != QLatin1String("combo box")) {
                    EXPECT_TRUE(next.contains(heard[i + 1].name))
                        << "from the pickers Tab went to '" << heard[i + 1].name.toStdString() << "'";
                }
            }
        }
        EXPECT_GE(inside, 3) << title.toStdString();
    }
    if (::testing::Test::HasFailure()) {
        QStringList told;
        for (const e2e_a11y::FocusReader::Heard& one : heard) {
            told << QStringLiteral("%1 '%2'%3 in '%4'%5")
                        .arg(
                            one.role, one.name,
                            one.label.isEmpty() ? QString() : QStringLiteral(" labelled '%1'").arg(one.label),
                            one.dialog, one.modal ? QStringLiteral(" (modal)") : QString()) +
                         (one.visible ? QString() : QStringLiteral(" (read once hidden)"));
        }
        std::fprintf(stderr, "the reader heard the focus on:\n%s\n", qPrintable(told.join(u'\n')));
    }
}

}  // namespace

TEST(AccessibilityLayersRoad, EveryDialogSheetAndPopupHoldsTheKeyboardAndTheScreenReaderInEnglish) {
    walkTheLayers(true);
}

TEST(AccessibilityLayersRoad, EveryDialogSheetAndPopupHoldsTheKeyboardAndTheScreenReaderInArabic) {
    walkTheLayers(false);
}
