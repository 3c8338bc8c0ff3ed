// The page kit: the pill's contrast and eliding, texts by role, the frame's width cap and header, the
// states' actions, and the rows.
#include "kivo/pages/page_kit.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/virtual_list.h"
#include "utils/shown_text.h"

#include "kivo_fixture.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

using kivo_test::KivoTest;
using kivo_test::settle;

namespace {

// Adds nothing to KivoTest; it only gives the tests below a name of their own. They share the one
// DesignContext::instance(), so a theme or language set in a test is set for whatever reads it
// next.
class PageKit : public KivoTest {};

}  // namespace

TEST_F(PageKit, EveryPillToneReadsInBothThemes) {
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        for (const PillTone tone : {PillTone::neutral, PillTone::info, PillTone::success, PillTone::warning,
                                    PillTone::danger, PillTone::primary}) {
            // Read after setDarkMode(), so the card colour belongs to the theme under test and not
            // to the one before it.
            const QColor card = design::palette().surfaceCard;
            QColor base = status_pill::toneColor(tone);
            base.setAlphaF(1.0);
            // A contrast ratio needs two opaque colours, so the translucent tint is first laid
            // over the card. A channel of 200 at 0.14 over 255 comes to 0.14 * 200 + 0.86 * 255,
            // about 247. The tint is worked out here and not asked of the pill, so the text is
            // judged against exactly this fill.
            const QColor fill = text_contrast::over(colors::withOpacity(base, 0.14), card);
            EXPECT_GE(text_contrast::ratio(status_pill::textColor(tone, card), fill), 4.5)
                << "tone " << static_cast<int>(tone) << (dark ? " dark" : " light");
            // A pill given no backdrop reads on whatever surface it stands on: page, input or sheet.
            const StatusPill pill(QStringLiteral("Open"), tone);
            const auto& palette = design::palette();
            // The pill gives one text colour and is not told the surface, so that single colour
            // has to clear 4.5 on the tint over each of these five.
            for (const QColor& surface : {palette.surfaceCard, palette.background, palette.surface,
                                          palette.surfaceInset, palette.surfaceElevated}) {
                const QColor tint = text_contrast::over(colors::withOpacity(base, 0.14), surface);
                EXPECT_GE(text_contrast::ratio(pill.textColor(), tint), 4.5)
                    << "tone " << static_cast<int>(tone) << (dark ? " dark on " : " light on ")
                    << surface.name().toStdString();
            }
        }
    }
    // The context outlives the test, so the light theme is put back by hand. The checks above are
    // EXPECT_, which carry on after a failure; an ASSERT_ there would return before this line and
    // leave the dark theme on.
    DesignContext::instance().setDarkMode(false);
}

// A pill of a colour of its own (amber, light blue-grey, the theme's text) reads as a toned one does.
TEST_F(PageKit, APillOfItsOwnColourReadsInBothThemes) {
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        // The last entry is an invalid QColor: a colour handed over, yet naming none. The expected
        // tint then falls back to the theme's primary text colour, which differs between the two
        // passes.
        for (const QColor& colour : {colors::argb(0xFFFFC107), colors::argb(0xFF90A4AE), QColor()}) {
            StatusPill pill(QStringLiteral("pending review"), PillTone::neutral);
            pill.setColour(colour);
            QColor base = colour.isValid() ? colour : design::palette().textPrimary;
            const auto& palette = design::palette();
            for (const QColor& surface : {palette.surfaceCard, palette.background, palette.surfaceElevated}) {
                const QColor tint = text_contrast::over(colors::withOpacity(base, 0.14), surface);
                EXPECT_GE(text_contrast::ratio(pill.textColor(), tint), 4.5)
                    << colour.name().toStdString() << (dark ? " dark on " : " light on ") << surface.name().toStdString();
            }
            // nullopt is a different input from the invalid QColor() of the loop: it takes the
            // pill's own colour away, so the result has to equal that of a pill that never had
            // one, built in the same theme.
            pill.setColour(std::nullopt);
            EXPECT_EQ(pill.textColor(), StatusPill(QStringLiteral("pending review"), PillTone::neutral).textColor())
                << "without a colour of its own the tone's again";
        }
    }
    DesignContext::instance().setDarkMode(false);
}

TEST_F(PageKit, StepBarStepsStillToComeStandOutFromTheCardInBothThemes) {
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        // The bar asked for here is 3, not the 4.5 used for text: the steps are shapes to be seen,
        // not words to be read.
        EXPECT_GE(text_contrast::ratio(StepBar::aheadColor(), design::palette().surfaceCard), 3.0)
            << (dark ? "dark" : "light");
    }
    DesignContext::instance().setDarkMode(false);
}

TEST_F(PageKit, PillElidesInsteadOfWrappingAndKeepsItsFullText) {
    StatusPill pill(QStringLiteral("Waiting for the client's documents"), PillTone::warning,
                    QStringLiteral("lock"));
    // Measured before any resize, as the yardstick for the checks below.
    const QSize natural = pill.sizeHint();
    EXPECT_EQ(pill.accessibleName(), pill.text());
    EXPECT_EQ(pill.accessibleDescription(), pill.text());
    pill.resize(natural);
    EXPECT_EQ(pill.drawnText(), pill.text());
    // Half the natural width cannot hold the whole text, while the height is left alone, so the
    // text has to be cut and not wrapped.
    pill.resize(natural.width() / 2, natural.height());
    EXPECT_TRUE(pill.drawnText().endsWith(QChar(0x2026)));
    // The hint must not follow the width the pill was given. If it shrank with the pill, a layout
    // that once squeezed it would have no reason to widen it again.
    EXPECT_EQ(pill.sizeHint(), natural);
    // A minimum width below the natural one is what lets a layout squeeze the pill at all; the
    // equal height on the next line keeps it to one line while squeezed.
    EXPECT_LT(pill.minimumSizeHint().width(), natural.width());
    EXPECT_EQ(pill.minimumSizeHint().height(), natural.height());

    // An English key shows in the current language; the size follows the new text.
    StatusPill active(QStringLiteral("Retry"));
    // Kept as a number before the language changes, both to see the size change and to see it come
    // back exactly.
    const int english = active.sizeHint().width();
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    settle();
    EXPECT_EQ(active.shownText(), DesignContext::instance().copy(QStringLiteral("Retry")));
    // Guards the check above, which would also pass if copy() merely handed the key back
    // untranslated.
    EXPECT_NE(active.shownText(), QStringLiteral("Retry"));
    // Relies on the two texts measuring differently: a translation exactly as wide as the English
    // word would fail here though the pill had followed it.
    EXPECT_NE(active.sizeHint().width(), english);
    EXPECT_EQ(active.accessibleName(), active.shownText());

    // A pill set as written keeps its text in every language, and goes back to the table when unset.
    active.setAsWritten(true);
    EXPECT_EQ(active.shownText(), QStringLiteral("Retry"));
    EXPECT_EQ(active.accessibleName(), QStringLiteral("Retry"));
    // The same words in the same pill have to measure the same again, although the language is
    // still Arabic.
    EXPECT_EQ(active.sizeHint().width(), english);
    active.setAsWritten(false);
    EXPECT_EQ(active.shownText(), DesignContext::instance().copy(QStringLiteral("Retry")));
}

// A page built in one theme reads right in the other after a switch, without being built again; a
// colour the page gave a label itself stays.
TEST_F(PageKit, RoleLabelsTakeTheNewThemesColoursAfterASwitch) {
    DesignContext::instance().setDarkMode(false);
    QWidget host;
    QLabel* secondary = page_text::label(QStringLiteral("Due today"), page_text::Role::secondary, &host);
    // A colour of the page's own can arrive in two ways, and both are tried: here as the label is
    // made, and on the next label through setColor() afterwards.
    QLabel* own = page_text::label(QStringLiteral("Overdue"), page_text::Role::body, &host, false, Qt::red);
    QLabel* recoloured = page_text::label(QStringLiteral("Paid"), page_text::Role::body, &host);
    page_text::setColor(recoloured, Qt::green);
    const QColor light = secondary->palette().color(QPalette::WindowText);

    // Applied on the next turn of the event loop, after the window's own restyling of the same change.
    DesignContext::instance().setDarkMode(true);
    // Delivers the queued restyling at once. Without it the palette read below would still hold
    // the light theme's colour.
    QCoreApplication::sendPostedEvents();
    const QColor dark = page_text::color(page_text::Role::secondary);
    // If both themes gave this role the same colour, the next check would pass without any
    // restyling, so the test stops here instead.
    ASSERT_NE(dark, light);
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), dark);
    EXPECT_GE(text_contrast::ratio(secondary->palette().color(QPalette::WindowText), design::palette().surfaceCard), 4.5);
    EXPECT_EQ(own->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(recoloured->palette().color(QPalette::WindowText), QColor(Qt::green));

    DesignContext::instance().setDarkMode(false);
    QCoreApplication::sendPostedEvents();
    // Compared with the colour first read, not with a fresh lookup: a switch there and back has to
    // end where it began.
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), light);

    // A re-polish after the switch that puts back the earlier theme's colour is not what the label
    // paints with: it reads its role's colour when painting.
    page_text::setColor(secondary, dark);
    (void)secondary->grab();
    // grab() paints the label, and by then its palette is corrected. Both labels here went through
    // setColor(), with opposite outcomes: the secondary role's colour from the other theme is not
    // kept as the label's own, while green is.
    EXPECT_EQ(secondary->palette().color(QPalette::WindowText), light);
    (void)recoloured->grab();
    EXPECT_EQ(recoloured->palette().color(QPalette::WindowText), QColor(Qt::green)) << "its own colour stays";
}

TEST_F(PageKit, LabelsArePlainTextAtTheStartEdge) {
    // Qt's default text format would take this for rich text, hide the tags and show the name in
    // bold. A name has to appear as it was typed.
    const QString markup = QStringLiteral("<b>Layla</b>");
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        DesignContext::instance().setLanguageCode(language);
        QWidget host;
        QLabel* label = page_text::label(markup, page_text::Role::title, &host);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->accessibleName(), markup);
        const Qt::Alignment edge = language == QLatin1String("ar") ? Qt::AlignRight : Qt::AlignLeft;
        EXPECT_TRUE(label->alignment() & edge) << language.toStdString();
        // Qt mirrors left and right alignment in a right-to-left widget unless AlignAbsolute is
        // set. Without the flag, the AlignRight expected for Arabic could be drawn at the left
        // edge, so the edge and the flag are checked together.
        EXPECT_TRUE(label->alignment() & Qt::AlignAbsolute) << language.toStdString();
    }
    for (const bool dark : {false, true}) {
        DesignContext::instance().setDarkMode(dark);
        // Walks the roles by number, from 0 up to success. This relies on the enumerators being
        // consecutive with success as the last: a role added after it would not be tested.
        for (int role = 0; role <= static_cast<int>(page_text::Role::success); ++role) {
            EXPECT_GE(text_contrast::ratio(page_text::color(static_cast<page_text::Role>(role)),
                                           design::palette().surfaceCard),
                      4.5)
                << "role " << role << (dark ? " dark" : " light");
        }
    }
}

// A text of megabytes (a name or a number from the back end) reaches a role label, a label changed
// later, a clamped text, a list's card and a dialog cut to the shown length, its accessible name too.
TEST_F(PageKit, LabelsCardsAndDialogsHoldAtMostTheShownLength) {
    // 3,145,728 characters, which at two bytes each in a QString is 6 MiB.
    const QString huge(3 * 1024 * 1024, u'7');
    QWidget host;
    QLabel* made = page_text::label(huge, page_text::Role::body, &host, true);
    QLabel* changed = page_text::label(QString(), page_text::Role::body, &host, true);
    page_text::setText(changed, huge);
    for (QLabel* label : {made, changed}) {
        EXPECT_EQ(label->text(), shown_text::clipped(huge));
        EXPECT_EQ(label->accessibleName(), shown_text::clipped(huge));
    }
    ZeltoLiquidAlertDialog dialog(ZeltoLiquidAlertDialog::Content{.title = huge, .message = huge}, &host);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        // Only a bound, since findChildren() returns every label in the dialog and not just the
        // title and the message.
        EXPECT_LE(label->text().size(), shown_text::kLimit + 1);
    }
    EXPECT_LE(dialog.accessibleDescription().size(), shown_text::kLimit + 1);
    ClampedText* clamped = page_text::clamped(huge, page_text::Role::body, 0, &host);
    EXPECT_EQ(clamped->text(), shown_text::clipped(huge));
    clamped->setText(huge + huge);
    // Twice the text is clipped to the same string, because both are past the limit and start with
    // the same characters.
    EXPECT_EQ(clamped->text(), shown_text::clipped(huge));
    VirtualList list(&host);
    VirtualCard card;
    card.key = QStringLiteral("lead-1");
    card.title = huge;
    card.subtitle = {VirtualCardLine{huge}};
    card.lines = {VirtualCardLine{huge}};
    card.pills = {VirtualCardPill{huge, {}, {}}};
    card.footer = huge;
    card.accessibleName = huge;
    list.setRows(std::vector<VirtualCard>{card});
    // Read back from what the list holds, not from the card handed in, which still has the full
    // texts.
    const VirtualCard& shown = list.cards()->card(0);
    for (const QString& text : {shown.title, shown.subtitle.front().text, shown.lines.front().text,
                                shown.pills.front().text, shown.footer, shown.accessibleName}) {
        EXPECT_EQ(text, shown_text::clipped(huge));
    }
    // The key identifies the row and is not shown, so it has to come through unchanged; two long
    // keys cut to the same start could no longer be told apart.
    EXPECT_EQ(shown.key, card.key);
}

TEST_F(PageKit, FrameCapsItsColumnAndStacksTheHeaderWhenNarrow) {
    PageFrame frame(PageFrame::Options{.maxWidth = 600, .padding = QMargins(20, 20, 20, 20), .spacing = 12});
    auto* action = new ZeltoLiquidButton(QStringLiteral("New lead"));
    PageHeader* header = frame.setHeader(QStringLiteral("Leads"), QStringLiteral("All your leads"), {action});
    auto* card = new SectionCard(QStringLiteral("Today"));
    frame.addWidget(card);
    frame.resize(1400, 800);
    frame.show();
    settle();
    EXPECT_LE(card->width(), 600);
    // A 600 wide column centred in 1400 starts at (1400 - 600) / 2 = 400, whereas one held at the
    // start edge would begin near the padding of 20. Any x above 300 tells the two apart.
    EXPECT_GT(card->mapTo(&frame, QPoint(0, 0)).x(), 300);  // centred
    EXPECT_FALSE(header->isStacked());
    EXPECT_EQ(header->titleLabel()->text(), QStringLiteral("Leads"));
    // The same frame is narrowed, not a new one built, so the header has to change its arrangement
    // while it is on show.
    frame.resize(420, 800);
    settle();
    EXPECT_TRUE(header->isStacked());
    // The padding takes 20 on each side, which leaves 380 for the column; the cap of 600 no longer
    // matters.
    EXPECT_LE(card->width(), 420 - 40);
}

// Only a page that asks for it leads its title with an icon: before the titles at the start edge, on the
// right in Arabic, and still beside the title when the actions stack under it.
TEST_F(PageKit, HeaderLeadsItsTitleWithAnIconOnlyWhenAskedAtTheStartEdge) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        PageFrame frame;
        frame.setLayoutDirection(direction);
        PageHeader* header = frame.setHeader(QStringLiteral("ZELTO RFP"), QString(), {new ZeltoLiquidButton(QStringLiteral("New"))});
        frame.resize(1000, 600);
        frame.show();
        settle();
        EXPECT_EQ(header->iconLabel(), nullptr) << "no icon unless asked for";
        // A copy taken before the icon comes, because the same label's geometry changes below.
        const QRect plainTitle = header->titleLabel()->geometry();

        header->setIcon(QStringLiteral("playlist_add_check_circle"));
        settle();
        QLabel* icon = header->iconLabel();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->size(), QSize(PageHeader::iconSize, PageHeader::iconSize));
        EXPECT_FALSE(icon->pixmap().isNull());
        EXPECT_TRUE(icon->accessibleName().isEmpty()) << "a decoration";
        const QRect iconBox = icon->geometry();
        const QRect title = header->titleLabel()->geometry();
        if (direction == Qt::LeftToRight) {
            EXPECT_EQ(iconBox.left(), 0);
            EXPECT_GT(title.left(), iconBox.right());
        } else {
            // QRect::right() is left + width - 1, so an icon flush with the right edge of a header
            // 960 wide ends at 959.
            EXPECT_EQ(iconBox.right(), header->width() - 1);
            EXPECT_LT(title.right(), iconBox.left());
        }
        EXPECT_LT(title.width(), plainTitle.width()) << "the title makes room for the icon";
        // One pixel of slack for whole-number rounding: from the same top, boxes 24 and 25 high
        // have their centres at 11 and 12.
        EXPECT_LE(std::abs(iconBox.center().y() - title.center().y()), 1) << "centred on the title line";

        frame.resize(420, 600);
        settle();
        ASSERT_TRUE(header->isStacked());
        EXPECT_LE(std::abs(icon->geometry().center().y() - header->titleLabel()->geometry().center().y()), 1)
            << "beside the title, not above it";

        header->setIcon(QString());
        settle();
        // The pointer from before is still used, so taking the icon off has to hide its label and
        // not delete it.
        EXPECT_FALSE(icon->isVisible());
        // Holds in both directions: left to right, the title moves back to the start edge; right
        // to left, the left edge is its far end, so it has to span the room to get there.
        EXPECT_EQ(header->titleLabel()->geometry().left(), 0);
    }
}

TEST_F(PageKit, StatesOfferTheirActions) {
    int retried = 0;
    // The callback holds a reference to the counter, which is declared first and so outlives the
    // state.
    ErrorState error(QStringLiteral("The server did not answer."), [&retried] { ++retried; });
    ASSERT_NE(error.retryButton(), nullptr);
    EXPECT_EQ(error.retryButton()->accessibleName(), QStringLiteral("Retry"));
    error.retryButton()->activate();
    // The count is read only after the event loop has had its turn, so the button may run its
    // action later than activate() itself. The list row further down is checked with no such wait.
    settle();
    EXPECT_EQ(retried, 1);
    // With no callback there is nothing to retry, so no button is made at all, rather than one
    // that does nothing.
    EXPECT_EQ(ErrorState(QStringLiteral("Gone")).retryButton(), nullptr);

    int added = 0;
    EmptyState empty(QStringLiteral("No leads yet"), QStringLiteral("Add your first lead."),
                     QStringLiteral("inbox"), QStringLiteral("Add lead"), [&added] { ++added; });
    ASSERT_NE(empty.actionButton(), nullptr);
    empty.actionButton()->activate();
    settle();
    EXPECT_EQ(added, 1);
    EXPECT_EQ(EmptyState(QStringLiteral("Nothing"), QString()).actionButton(), nullptr);

    LoadingState line;
    ASSERT_NE(line.messageLabel(), nullptr);
    EXPECT_EQ(line.messageLabel()->text(), QStringLiteral("Loading…"));
    // The skeleton style has no message label, so callers must expect null here.
    EXPECT_EQ(LoadingState(LoadingState::Style::skeleton).messageLabel(), nullptr);
}

TEST_F(PageKit, RowsAndStepsAreNamedByWhatTheyShow) {
    int opened = 0;
    ListRow row(QStringLiteral("Marina Heights"), QStringLiteral("Dubai Marina"), QStringLiteral("apartment"),
                [&opened] { ++opened; });
    EXPECT_EQ(kivo_test::accessibleOf(&row).role, QAccessible::Button);
    EXPECT_EQ(row.accessibleName(), QStringLiteral("Marina Heights"));
    row.activate();
    EXPECT_EQ(opened, 1);
    ListRow inert(QStringLiteral("Read only"));
    // Whether a row can be activated follows from its having a callback; this one was given only a
    // title.
    EXPECT_FALSE(inert.isInteractive());

    StepBar steps({QStringLiteral("Client"), QStringLiteral("Property"), QStringLiteral("Review")}, 1);
    // Steps count from 0, so 1 is the second, and the bar is named after the step it stands on.
    EXPECT_EQ(steps.accessibleName(), QStringLiteral("Property"));
    steps.setCurrent(9);
    // A step past the end is held at the last one: 9 among three steps becomes 2.
    EXPECT_EQ(steps.current(), 2);

    SummaryRow summary(QStringLiteral("Commission"), QStringLiteral("AED 12,000"));
    summary.setValue(QStringLiteral("AED 13,500"));
    EXPECT_EQ(summary.valueView()->accessibleName(), QStringLiteral("AED 13,500"));
}

// A row too narrow for its English title, in an Arabic (right-to-left) page, ends the title in an
// ellipsis after its first words instead of clipping its beginning; widened, the whole title returns.
TEST_F(PageKit, ARowTooNarrowForItsTitleEndsItInAnEllipsisInEitherDirection) {
    const QString title = QStringLiteral("Show off-plan launches in JVC under AED 1.5M");
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The callback does nothing, but it makes the row an interactive one.
        ListRow row(title, QStringLiteral("Dubai Marina"), QStringLiteral("apartment"), [] {});
        row.setLayoutDirection(direction);
        row.resize(180, 64);
        row.show();
        settle();
        // The label's text is itself the shortened string, which is why the full title is looked
        // for in the tooltip and the accessible name.
        const QString shown = row.titleLabel()->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Show"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_EQ(row.titleLabel()->toolTip(), title);
        EXPECT_EQ(row.accessibleName(), title);
        row.resize(900, 64);
        settle();
        EXPECT_EQ(row.titleLabel()->text(), title);
        // The tooltip is there only while the title is cut; left behind, it would repeat what the
        // row already shows in full.
        EXPECT_TRUE(row.titleLabel()->toolTip().isEmpty());
    }
}

TEST_F(PageKit, ClampedTextKeepsItsLinesPerWidthUntilTheTextChanges) {
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    ClampedText text(words, design::theme().text.bodyMedium, Qt::black, 0);
    const QStringList narrow = text.linesAt(60);
    EXPECT_GT(narrow.size(), 2);  // no limit
    EXPECT_FALSE(narrow.last().endsWith(QChar(0x2026)));
    // Asking again at the same width has to give the same lines, whether they are kept or broken
    // afresh.
    EXPECT_EQ(text.linesAt(60), narrow);
    text.setText(QStringLiteral("one"));
    // The same width as before but other words: lines kept by width alone would still be those of
    // the old text, so setText() has to drop them.
    EXPECT_EQ(text.linesAt(60), QStringList{QStringLiteral("one")});
    EXPECT_EQ(text.accessibleName(), QStringLiteral("one"));
}
