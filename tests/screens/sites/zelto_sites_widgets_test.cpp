// The website builder's controls offscreen: the site card's publish toggle, menu, busy state and new-lead
// badge; the lead card's quick actions and WhatsApp to a local number; the usage meter's three forms;
// filter chips, the search bar's clear, section cards of unknown types, status chips and the states.
#include "screens/sites/zelto_sites_widgets.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "platform/platform_services.h"
#include "screens/menu_shots.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QTest>

#include "locale/app_language.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The platform registry and the design environment are shared by the whole process, so this
// fixture swaps in a fake platform and reduced motion for one test and puts both back afterwards.
// Tests that compare screenshots or expect a still bar rely on the reduced motion.
class ZeltoSitesWidgetsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the fake platform's registry already exists when
    // it is installed. The environment is copied and only its animation flag changed, which leaves
    // its other settings as they were.
    ZeltoSitesWidgetsTest() {
        platform_services::setRegistry(&platform.registry());
        ViewEnvironment still = DesignContext::instance().environment();
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
    }
    // This body runs before the members are destroyed, so the global registry pointer is cleared
    // while the registry it names still exists. Tests that switch the theme to dark set it back
    // themselves.
    ~ZeltoSitesWidgetsTest() override {
        DesignContext::instance().setEnvironment({});
        platform_services::setRegistry(nullptr);
    }

    // Only the status and the two lead counts vary between the tests; the identity stays the same,
    // so two cards made from equal arguments can be compared pixel by pixel.
    static ZeltoSiteSummary summary(const char* status, std::int64_t leads, std::int64_t fresh) {
        ZeltoSiteSummary site;
        site.id = 3;
        site.name = QStringLiteral("Marina Residences");
        site.slug = QStringLiteral("marina");
        site.status = QString::fromLatin1(status);
        site.leadsCount = leads;
        site.newLeadsCount = fresh;
        return site;
    }

    // A new fixture is built for each test, so the record of launched addresses starts empty each
    // time.
    fakes::FakePlatform platform;
};

}  // namespace

// Three things are checked on one card: the toggle follows the status, "Delete" follows the
// presence of its callback, and a busy card refuses its actions until it is released.
TEST_F(ZeltoSitesWidgetsTest, TheSiteCardTogglesByStatusOffersDeleteOnlyWhenGivenAndGoesBusy) {
    struct Case {
        const char* status;
        const char* toggle;
        const char* icon;
    };
    // Only the first row names its type: the list takes its element type from there, and the bare
    // braces after it convert to it. "unpublished" expects the same as "draft", since either can
    // be published.
    for (const Case& c : {Case{"published", "Unpublish", "pause"}, {"draft", "Publish", "rocket_launch"},
                          {"unpublished", "Publish", "rocket_launch"}}) {
        ZsSiteCard card(summary(c.status, 3, 0), {});
        EXPECT_EQ(card.toggleButton()->accessibleName(), QString::fromLatin1(c.toggle)) << c.status;
        EXPECT_EQ(card.toggleButton()->icon(), QString::fromLatin1(c.icon)) << c.status;
    }
    {
        ZsSiteCard card(summary("draft", 3, 0), {});
        EXPECT_EQ(card.editButton()->icon(), QStringLiteral("edit"));
        EXPECT_EQ(card.previewButton()->icon(), QStringLiteral("visibility"));
    }
    // In Arabic, Edit and Preview are translated; the publish toggle and the lead count stay as written.
    app_language::set(u"ar");
    {
        // The card is built after the switch to Arabic. The two fresh leads matter here, as they
        // give the badge a text that must stay in English letters and digits.
        ZsSiteCard card(summary("draft", 3, 2), {});
        EXPECT_EQ(card.toggleButton()->accessibleName(), QStringLiteral("Publish"));
        EXPECT_NE(card.editButton()->accessibleName(), QStringLiteral("Edit"));
        EXPECT_EQ(card.leadsLabel()->text(), QStringLiteral("3 leads"));
        EXPECT_EQ(card.newLeadsBadge()->text(), QStringLiteral("+2 new"));
    }
    // The language is shared by the whole process, so it goes back to English before more widgets
    // are built. The checks above are EXPECTs, which do not leave the test early and so cannot
    // skip this line.
    app_language::set(u"en");

    int deleted = 0;
    int toggled = 0;
    ZsSiteCardActions actions;
    actions.onTogglePublish = [&toggled] { ++toggled; };
    // This card is built while onDelete is still empty. Both cards are drafts with the same
    // counts, so the callback alone decides whether "delete" is on the menu.
    ZsSiteCard withoutDelete(summary("draft", 3, 0), actions);
    EXPECT_EQ(withoutDelete.menuValues(), (QStringList{"leads", "domains"}));
    // An entry that is not offered can still be asked for by its value. There is no callback
    // behind it, so the call has to come back without doing anything.
    withoutDelete.chooseMenu(QStringLiteral("delete"));
    actions.onDelete = [&deleted] { ++deleted; };
    ZsSiteCard withDelete(summary("draft", 3, 0), actions);
    EXPECT_EQ(withDelete.menuValues(), (QStringList{"leads", "domains", "delete"}));
    withDelete.chooseMenu(QStringLiteral("delete"));
    EXPECT_EQ(deleted, 1);

    withDelete.toggleButton()->activate();
    EXPECT_EQ(toggled, 1);
    withDelete.setBusy(true);
    EXPECT_FALSE(withDelete.toggleButton()->isUsable());
    EXPECT_TRUE(withDelete.toggleButton()->isBusy()) << "the toggle's loader stands in for its icon";
    EXPECT_FALSE(withDelete.editButton()->isUsable());
    // The toggle is activated in code, not by a mouse click, so a count that stays at 1 shows that
    // the refusal does not depend on how the tap arrives.
    withDelete.toggleButton()->activate();
    EXPECT_EQ(toggled, 1) << "a busy card does not toggle again";
    withDelete.setBusy(false);
    EXPECT_TRUE(withDelete.previewButton()->isUsable());
}

// The menu's "Delete" is its one entry in red; a card made in the light theme and switched to the dark
// one draws as a card made in the dark theme (its icons take their colours when they paint).
TEST_F(ZeltoSitesWidgetsTest, TheSiteCardMenuMarksDeleteAndTheCardFollowsTheTheme) {
    ZsSiteCardActions actions;
    actions.onDelete = [] {};
    // Both themes are tried because the red has to be found by its pixels, and the menu's colours
    // around it differ between light and dark.
    for (const bool darkMode : {false, true}) {
        SCOPED_TRACE(darkMode ? "dark" : "light");
        DesignContext::instance().setDarkMode(darkMode);
        // Under the application's style sheet, as in the window.
        QWidget host;
        presentation::applyTheme(&host);
        // The card belongs to the host, which lives on the stack, so each round destroys its own
        // card and menu and the next theme starts with new ones.
        auto* card = new ZsSiteCard(summary("draft", 3, 2), actions, false, &host);
        card->resize(420, 220);
        host.resize(420, 220);
        host.show();
        KivoIconButton* more = nullptr;
        // The menu button is found by its icon. The loop keeps the last match and leaves null when
        // there is none, which the assertion after it catches before the button is used.
        for (KivoIconButton* button : card->findChildren<KivoIconButton*>()) {
            more = button->icon() == QStringLiteral("more_vert") ? button : more;
        }
        ASSERT_NE(more, nullptr);
        // The lines below examine the menu while it is open, so activate() has to return with the
        // menu still up. A menu that ran its own event loop here would hold the test.
        more->activate();
        auto* menu = card->findChild<QMenu*>(QStringLiteral("zs-site-card-menu"));
        ASSERT_NE(menu, nullptr);
        // The three entries are leads, domains and delete. This is an ASSERT because the checks
        // below take the first and the last entry, which an empty list does not have.
        ASSERT_EQ(menu->actions().size(), 3);
        EXPECT_EQ(menu->actions().constLast()->text(), QStringLiteral("Delete"));
        const QImage shot = menu->grab().toImage();
        // A floor of 20 is used instead of an exact count, because the number of red pixels
        // depends on the font and its smoothing. The first entry, by contrast, must have none at
        // all.
        EXPECT_GT(menu_shots::redTextPixels(shot, menu->actionGeometry(menu->actions().constLast())), 20)
            << "Delete is written in red";
        EXPECT_EQ(menu_shots::redTextPixels(shot, menu->actionGeometry(menu->actions().constFirst())), 0);
        menu->close();
    }

    DesignContext::instance().setDarkMode(false);
    // This card is shown and its events are processed in the light theme first, so it has really
    // been laid out and painted light before the switch.
    ZsSiteCard switched(summary("draft", 3, 2), {});
    switched.resize(420, 220);
    switched.show();
    QApplication::processEvents();
    DesignContext::instance().setDarkMode(true);
    QApplication::processEvents();
    // Made after the switch, this card has never seen the light theme and serves as the reference.
    // The images are compared exactly, so size, site and actions must match those of the other
    // card, and nothing may be mid-animation.
    ZsSiteCard dark(summary("draft", 3, 2), {});
    dark.resize(420, 220);
    dark.show();
    QApplication::processEvents();
    EXPECT_EQ(switched.grab().toImage(), dark.grab().toImage());
    // The theme outlives the test, and later tests expect to start from the light one.
    DesignContext::instance().setDarkMode(false);
}

TEST_F(ZeltoSitesWidgetsTest, TheSiteCardHighlightsNewLeadsOnly) {
    ZsSiteCard quiet(summary("published", 3, 0), {});
    // isVisible() is false for a widget whose window has not been shown. Without this call the
    // check on the badge would pass whatever the card did with it.
    quiet.show();
    EXPECT_FALSE(quiet.newLeadsBadge()->isVisible());
    EXPECT_EQ(quiet.leadsLabel()->text(), QStringLiteral("3 leads"));

    ZsSiteCard fresh(summary("published", 3, 2), {});
    fresh.show();
    EXPECT_TRUE(fresh.newLeadsBadge()->isVisible());
    EXPECT_EQ(fresh.newLeadsBadge()->text(), QStringLiteral("+2 new"));
    // The same card gets new data: the total stays at 3 while the new leads drop from 2 to 0, so
    // the badge has to be hidden again and not merely left out when the card is built.
    fresh.setSite(summary("published", 3, 0));
    EXPECT_FALSE(fresh.newLeadsBadge()->isVisible()) << "updated in place";
}

// A phone number brings "Call" and "WhatsApp", an email address brings "Email", and "Mark read"
// needs both the status "new" and a callback. The order in the expected lists is part of the
// check.
TEST_F(ZeltoSitesWidgetsTest, TheLeadCardOffersTheActionsItsContactAllowsAndOpensWhatsAppWithTheCountryCode) {
    // An empty phone or email stands for a contact detail the lead did not leave.
    const auto lead = [](const char* phone, const char* email, const char* status) {
        ZeltoSiteLead record;
        record.id = 9;
        record.siteId = 3;
        record.name = QStringLiteral("سارة الكعبي");
        record.phone = QString::fromLatin1(phone);
        record.email = QString::fromLatin1(email);
        record.status = QString::fromLatin1(status);
        return record;
    };
    int marked = 0;
    // Only the second callback, the one for "Mark read", is given. The card has to work with the
    // first left empty.
    const ZsLeadCardActions actions{{}, [&marked] { ++marked; }};
    struct Case {
        const char* phone;
        const char* email;
        const char* status;
        QStringList shown;
    };
    // The third row has the callback but is already read, so "Mark read" is missing. The fourth
    // has no contact and is read, so no action remains.
    const Case cases[] = {
        {"050 123 4567", "", "new", {"Call", "WhatsApp", "Mark read"}},
        {"", "a@b.ae", "new", {"Email", "Mark read"}},
        {"050 123 4567", "a@b.ae", "read", {"Call", "WhatsApp", "Email"}},
        {"", "", "read", {}},
    };
    for (const Case& c : cases) {
        const ZsLeadCard card(lead(c.phone, c.email, c.status), actions, true);
        EXPECT_EQ(card.shownActions(), c.shown) << c.phone << " " << c.email << " " << c.status;
    }
    ZsLeadCard card(lead("050 123 4567", "", "new"), actions, false);
    card.runAction(QStringLiteral("WhatsApp"));
    card.runAction(QStringLiteral("Email"));  // not shown: nothing happens
    card.runAction(QStringLiteral("Mark read"));
    // One launch for three calls: "Email" is not shown on this card and "Mark read" only runs its
    // callback. The ASSERT also guards front(), which needs a list that is not empty.
    ASSERT_EQ(platform.urlLauncher().launched().size(), 1);
    // The local number "050 123 4567" loses its spaces and its leading 0, leaving 501234567, and
    // the country code 971 goes in front: 971501234567.
    EXPECT_EQ(platform.urlLauncher().launched().front(), QUrl(QStringLiteral("https://wa.me/971501234567")));
    EXPECT_EQ(marked, 1);
    // The lead is still "new" here, so it is the missing callback alone that takes "Mark read"
    // away.
    const ZsLeadCard withoutMarkRead(lead("050 123 4567", "", "new"), {}, false);
    EXPECT_FALSE(withoutMarkRead.shownActions().contains(QStringLiteral("Mark read")));
}

TEST_F(ZeltoSitesWidgetsTest, TheUsageMeterIsUnlimitedWarnsFromNinetyPercentAndCapsTheBar) {
    struct Case {
        std::int64_t used;
        std::optional<std::int64_t> max;
        const char* text;
        std::optional<double> ratio;
        bool warning;
    };
    // No maximum and a maximum of 0 both mean unlimited, which gives no ratio. Otherwise the ratio
    // is used / max: 8 / 10 = 0.8 stays in the primary colour, 9 / 10 = 0.9 already warns, and 12
    // / 10 = 1.2 is capped to 1.0 although the text still says 12.
    const Case cases[] = {
        {3, std::nullopt, "3 · unlimited", std::nullopt, false},
        {3, 0, "3 · unlimited", std::nullopt, false},
        {8, 10, "8 of 10", 0.8, false},
        {9, 10, "9 of 10", 0.9, true},
        {12, 10, "12 of 10", 1.0, true},
    };
    const KivoPalette& palette = DesignContext::instance().palette();
    for (const Case& c : cases) {
        ZsUsageMeter meter(QStringLiteral("Websites"), c.used, c.max, QStringLiteral("public"));
        meter.show();
        // The expected text is read as UTF-8 because the unlimited rows hold a middle dot, which
        // is not ASCII.
        EXPECT_EQ(meter.usageLabel()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(meter.bar()->ratio().has_value(), c.ratio.has_value()) << c.text;
        if (c.ratio) {
            EXPECT_DOUBLE_EQ(*meter.bar()->ratio(), *c.ratio) << c.text;
            EXPECT_EQ(meter.meterColor(), c.warning ? palette.warning : palette.primary) << c.text;
        } else {
            EXPECT_EQ(meter.meterColor(), palette.textTertiary);
            EXPECT_FALSE(meter.bar()->isMoving()) << "still under reduced motion";
        }
    }
    // The default environment lifts the fixture's reduced motion, so the bar of an unlimited
    // meter, still in the loop above, now has to move. The destructor sets the same environment,
    // so nothing needs putting back here.
    DesignContext::instance().setEnvironment({});
    ZsUsageMeter moving(QStringLiteral("Websites"), 1, std::nullopt, QStringLiteral("public"));
    moving.show();
    EXPECT_TRUE(moving.bar()->isMoving());
}

TEST_F(ZeltoSitesWidgetsTest, ChipsReportEveryTapAndTheSearchBarReportsItsClearOnce) {
    QStringList picked;
    // Three options but only two labels: "draft" is left out of the label list on purpose for the
    // check on the third chip.
    ZsFilterChips chips({"all", "published", "draft"}, QStringLiteral("all"), [&picked](const QString& option) { picked << option; },
                        {{"all", "All"}, {"published", "Published"}});
    ASSERT_EQ(chips.chips().size(), 3);
    EXPECT_EQ(chips.chips()[0]->label(), QStringLiteral("All"));
    EXPECT_EQ(chips.chips()[2]->label(), QStringLiteral("draft")) << "an option without a label is shown as it is";
    EXPECT_TRUE(chips.chips()[0]->isSelected());
    // The chosen chip: the accent under a dark label, no check mark.
    EXPECT_EQ(chips.chips()[0]->solidFill(), QColor(0xFFFF5A1F));
    EXPECT_EQ(chips.chips()[0]->solidInk(), QColor(0xFF211A0E));
    EXPECT_FALSE(chips.chips()[0]->hasCheckMark());
    chips.chips()[0]->activate();
    chips.chips()[1]->activate();
    EXPECT_EQ(picked, (QStringList{"all", "published"})) << "the selected chip reports too";
    // The selection is moved from outside, by option value. The old chip has to let go as the new
    // one takes over, so both are checked.
    chips.setSelected(QStringLiteral("published"));
    EXPECT_TRUE(chips.chips()[1]->isSelected());
    EXPECT_FALSE(chips.chips()[0]->isSelected());

    QStringList reported;
    ZsSearchBar bar(QStringLiteral("Search by name or slug"), [&reported](const QString& text) { reported << text; });
    bar.show();
    // The keys arrive one at a time, so the bar reports after each: first "v", then "vi".
    QTest::keyClicks(bar.field(), QStringLiteral("vi"));
    EXPECT_TRUE(bar.clearButton()->isVisible());
    bar.clearButton()->activate();
    // Clearing adds exactly one empty string. If the emptied field and the button each reported
    // the clear, the list would end with two.
    EXPECT_EQ(reported, (QStringList{"v", "vi", ""}));
    EXPECT_TRUE(bar.text().isEmpty());
    EXPECT_FALSE(bar.clearButton()->isVisible());
}

// A section card made in the light theme and switched to the dark one looks as one made in the dark
// theme: its red remove icon too.
TEST_F(ZeltoSitesWidgetsTest, ASectionCardFollowsALiveThemeSwitch) {
    // The theme is set explicitly, so the first card starts light whatever ran before.
    DesignContext::instance().setDarkMode(false);
    ZsSectionCard switched(QStringLiteral("hero"), QStringLiteral("Homes in Dubai"), true, {});
    switched.resize(520, 96);
    switched.show();
    QApplication::processEvents();
    DesignContext::instance().setDarkMode(true);
    QApplication::processEvents();
    ZsSectionCard dark(QStringLiteral("hero"), QStringLiteral("Homes in Dubai"), true, {});
    dark.resize(520, 96);
    dark.show();
    QApplication::processEvents();
    EXPECT_EQ(switched.grab().toImage(), dark.grab().toImage());
    DesignContext::instance().setDarkMode(false);
}

TEST_F(ZeltoSitesWidgetsTest, SectionCardsChipsAndStatesShowWhatTheyAreGiven) {
    // It starts as true so that a callback that never ran fails the check below. The card is
    // visible, so its switch has to ask for false.
    bool requested = true;
    int removed = 0;
    ZsSectionCard unknown(QStringLiteral("video_tour"), {}, true, {[&requested](bool value) { requested = value; }, {}, [&removed] { ++removed; }});
    EXPECT_EQ(unknown.typeIcon()->glyph(), QStringLiteral("widgets")) << "a type outside the catalogue: the generic components";
    // A type without a written name shows its key with the underscore turned into a space and no
    // capital added. A known type shows its own name, so the card given "Homes in Dubai" below
    // still has "Hero" as its title.
    EXPECT_EQ(unknown.titleLabel()->text(), QStringLiteral("video tour"));
    static_cast<TapControl*>(unknown.visibilitySwitch())->activate();
    EXPECT_FALSE(requested) << "the switch asks for the opposite";
    const ZsSectionCard hero(QStringLiteral("hero"), QStringLiteral("Homes in Dubai"), false, {});
    EXPECT_EQ(hero.titleLabel()->text(), QStringLiteral("Hero"));
    // Each type of the catalogue on its own icon, every one of them drawn by the app's set.
    const std::pair<const char*, const char*> icons[] = {
        {"hero", "web_asset"},          {"text", "notes"},
        {"image", "image"},             {"gallery", "grid_view"},
        {"services", "design_services"}, {"property_cards", "home_work"},
        {"project_cards", "apartment"}, {"testimonials", "format_quote"},
        {"faq", "help_outline"},        {"contact_form", "contact_mail"},
        {"whatsapp_cta", "chat"},       {"map_embed", "map_outlined"},
        {"stats", "bar_chart"},         {"team", "groups"},
        {"pricing", "sell"},            {"footer", "vertical_align_bottom"},
        {"custom_cta", "ads_click"},    {"logos", "workspaces_outline"},
        {"steps", "format_list_numbered"}, {"feature", "view_carousel"},
        {"banner", "crop_landscape"},   {"amenities", "pool"},
        {"highlights", "auto_awesome_outlined"}, {"anything_else", "widgets"},
    };
    // Each pair is checked twice, since a mapping to a name the icon set lacks would pass the
    // first check and still draw nothing useful. The last pair is an unknown type and ends on the
    // generic icon.
    for (const auto& [type, icon] : icons) {
        EXPECT_EQ(zs_ui::sectionTypeGlyph(QString::fromLatin1(type)), QString::fromLatin1(icon)) << type;
        EXPECT_TRUE(app_icons::has(QString::fromLatin1(icon))) << icon;
    }

    // "archived" is not one of the statuses with a colour of its own, so this chip exercises the
    // fallback: its key in capitals, the neutral tone and the same grey as a draft.
    const ZeltoSiteStatusChip other(QStringLiteral("archived"));
    EXPECT_EQ(other.pill()->text(), QStringLiteral("ARCHIVED"));
    EXPECT_DOUBLE_EQ(other.pill()->fillOpacity(), 0.16);
    EXPECT_DOUBLE_EQ(other.pill()->outlineOpacity(), 0.35);
    // Small, bold and letter-spaced; upper-cased, then translated.
    EXPECT_EQ(other.pill()->font().weight(), QFont::Bold);
    EXPECT_GT(other.pill()->font().letterSpacing(), 0.0);
    // The reference is a plain pill with its default font, so the check holds for whatever size
    // that is and only asks the status chip to be smaller.
    EXPECT_LT(other.pill()->font().pixelSize(), StatusPill(QStringLiteral("x")).font().pixelSize());
    app_language::set(u"ar");
    const ZeltoSiteStatusChip arabic(QStringLiteral("draft"));
    EXPECT_EQ(arabic.pill()->shownText(), QStringLiteral("مسودة"));
    // The first chip was made in English and is expected to keep its spaced font after the
    // language changed; the comparison depends on that.
    EXPECT_LT(arabic.pill()->font().letterSpacing(), other.pill()->font().letterSpacing()) << "Arabic letters stay joined";
    app_language::set(u"en");
    const std::pair<const char*, QRgb> colours[] = {
        {"published", 0xFF33D6A6}, {"unpublished", 0xFFFF9800}, {"draft", 0xFF607D8B}, {"archived", 0xFF607D8B}};
    for (const auto& [status, colour] : colours) {
        // rgba() includes the alpha byte, so the expected values all start with FF for fully
        // opaque.
        EXPECT_EQ(zs_ui::statusColour(QString::fromLatin1(status)).rgba(), colour) << status;
    }
    EXPECT_EQ(other.pill()->tone(), PillTone::neutral);
    EXPECT_EQ(ZeltoSiteStatusChip(QStringLiteral("published")).pill()->tone(), PillTone::success);
    EXPECT_EQ(ZeltoSiteStatusChip(QStringLiteral("unpublished")).pill()->tone(), PillTone::warning);

    int retried = 0;
    // The state takes an exception pointer, as a failed request would leave it, and shows the text
    // the exception carries.
    ZsErrorState error(std::make_exception_ptr(std::runtime_error("Request failed")), [&retried] { ++retried; });
    EXPECT_EQ(error.messageLabel()->text(), QStringLiteral("Request failed"));
    ASSERT_NE(error.retryButton(), nullptr);
    error.retryButton()->activate();
    EXPECT_EQ(retried, 1);

    const ZsEmptyState quiet(QStringLiteral("No matches"), QStringLiteral("Try a different search or filter."));
    // With no callback there is nothing to press, so no button is made at all. The second state
    // below passes a callback and a label and gets one.
    EXPECT_EQ(quiet.actionButton(), nullptr);
    int created = 0;
    const ZsEmptyState first(QStringLiteral("Build your first website"), QStringLiteral("Choose a template."), [&created] { ++created; },
                             QStringLiteral("Create site"));
    ASSERT_NE(first.actionButton(), nullptr);
    first.actionButton()->activate();
    EXPECT_EQ(created, 1);

    EXPECT_EQ(ZsLoadingList().placeholderCount(), 5);
}

TEST_F(ZeltoSitesWidgetsTest, TheStatCardValueShrinksToFitItsWidthAndNeverGrows) {
    // The pixel size is fixed at 28 so that the sizes returned later can be compared with a known
    // number.
    QFont base = page_text::font(page_text::Role::value);
    base.setPixelSize(28);
    const QString value = QStringLiteral("1,234,567 AED");
    const double natural = QFontMetricsF(base).horizontalAdvance(value);
    // Wide enough: the type stays as it is; narrower: smaller, and the whole value fits on its line.
    EXPECT_EQ(zs_ui::fittedFont(base, value, static_cast<int>(natural) + 4).pixelSize(), 28);
    // Three quarters of the natural width, half of it, and 40 pixels, which is very narrow for 13
    // characters. All three are below the natural width, so each must give a smaller font.
    for (const int width : {static_cast<int>(natural * 0.75), static_cast<int>(natural / 2), 40}) {
        const QFont fitted = zs_ui::fittedFont(base, value, width);
        EXPECT_LT(fitted.pixelSize(), 28) << width;
        // The text is measured again with the returned font instead of scaling the first width,
        // since glyph widths need not shrink in exact proportion to the pixel size.
        EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(value), width) << width;
        EXPECT_EQ(fitted.weight(), base.weight()) << "still the large bold type, only smaller";
    }

    // On the card: the text stays whole (no ellipsis) however narrow the card is laid out.
    ZsDashboardStatCard card(QStringLiteral("language"), value, QStringLiteral("Sites"));
    card.resize(140, card.sizeHint().height());
    card.show();
    QApplication::processEvents();
    EXPECT_EQ(card.valueLabel()->text(), value);
    // The label's font() is still too wide for the label, so the fitted size is not written back
    // into that font.
    EXPECT_LT(card.valueLabel()->width(), QFontMetricsF(card.valueLabel()->font()).horizontalAdvance(value))
        << "laid out narrower than the value's own type";
    EXPECT_EQ(card.accessibleName(), QStringLiteral("Sites: ") + value);
}
