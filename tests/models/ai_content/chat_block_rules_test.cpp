// Tests for the rules of answer blocks: compact amounts, links and images that may be opened,
// chip and button labels, the lengths texts are shown at, and the approve check kept with an answer's parsed
// texts.
#include "models/ai_content/chat_block_rules.h"

#include "utils/json_read.h"

#include <gtest/gtest.h>

TEST(ChatBlockRules, CompactAmounts) {
    // The unit is chosen before rounding: 999999 is under a million, so it is divided by a
    // thousand and rounds to 1000K, not 1.00M. Amounts under a thousand are rounded to whole
    // numbers, so 0.4 gives 0, and negative amounts are written in full.
    for (const auto& [amount, text] :
         {std::pair{1'250'000.0, "1.25M"}, std::pair{850'000.0, "850K"}, std::pair{999'999.0, "1000K"},
          std::pair{999.0, "999"}, std::pair{-50'000.0, "-50000"}, std::pair{1'000'000.0, "1.00M"}, std::pair{0.4, "0"}}) {
        EXPECT_EQ(chat_block_rules::compactAmount(amount), QString::fromLatin1(text)) << amount;
    }
    ProjectCardData card;
    // A card without a minimum price must not read as costing 0, so it gets a phrase instead of an
    // amount.
    EXPECT_EQ(chat_block_rules::projectPrice(card, false), QStringLiteral("Price on request"));
    card.minPrice = 1'250'000;
    EXPECT_EQ(chat_block_rules::projectPrice(card, false), QStringLiteral("From 1.25M AED"));
    card.developerName = QStringLiteral("Emaar");
    card.status = QStringLiteral("Ready");
    EXPECT_EQ(chat_block_rules::projectSubtitle(card), QStringLiteral("Emaar · Ready"));
}

TEST(ChatBlockRules, OnlyPlainSecureAddressesOpenAndLoad) {
    EXPECT_TRUE(chat_block_rules::safeSourceLink(QStringLiteral(" https://dld.gov.ae/a/../report ")).has_value());
    // Apart from the wrong schemes, the rows show an address with a user name and password, one
    // with an empty host, and text that is no address. Blanks around an address and a ".." in its
    // path do not rule it out, as the line above shows.
    for (const char* address : {"http://dld.gov.ae/report", "ftp://files.example/x", "javascript:alert(1)",
                                "https://user:pw@example.com/x", "https:///nohost", "not a url"}) {
        EXPECT_FALSE(chat_block_rules::safeSourceLink(QString::fromUtf8(address)).has_value()) << address;
    }
    // Plain http is accepted for images from the app's own origin alone, and the port is part of
    // that origin: 8787 passes and 9999 does not. Any other host needs https, and even then an
    // address carrying a user name is refused.
    const QString origin = QStringLiteral("http://127.0.0.1:8787");
    EXPECT_TRUE(chat_block_rules::imageAddressAllowed(QStringLiteral("https://cdn.example/a.png"), origin));
    EXPECT_TRUE(chat_block_rules::imageAddressAllowed(QStringLiteral("http://127.0.0.1:8787/media/a.png"), origin));
    EXPECT_FALSE(chat_block_rules::imageAddressAllowed(QStringLiteral("http://127.0.0.1:9999/a.png"), origin));
    EXPECT_FALSE(chat_block_rules::imageAddressAllowed(QStringLiteral("http://cdn.example/a.png"), origin));
    EXPECT_FALSE(chat_block_rules::imageAddressAllowed(QStringLiteral("file:///etc/passwd"), origin));
    EXPECT_FALSE(chat_block_rules::imageAddressAllowed(QStringLiteral("https://u:p@cdn.example/a.png"), origin));
}

TEST(ChatBlockRules, ChipsButtonsAndSourceActions) {
    // With no text the label is taken from the value and loses its bold marks, whereas the value
    // keeps them, so what is shown and what is passed on can differ.
    const ChatChip valueOnly{QStringLiteral("c"), QString(), QStringLiteral("Send **this**")};
    EXPECT_EQ(chat_block_rules::chipLabel(valueOnly), QStringLiteral("Send this"));
    EXPECT_EQ(chat_block_rules::chipValue(valueOnly), QStringLiteral("Send **this**"));
    const ChatChip both{QStringLiteral("d"), QStringLiteral("Label"), QStringLiteral("Value")};
    EXPECT_EQ(chat_block_rules::chipLabel(both), QStringLiteral("Label"));
    EXPECT_EQ(chat_block_rules::chipValue(both), QStringLiteral("Value"));
    // Blank text and no value leave nothing to put on the chip, so it is not shown at all.
    EXPECT_FALSE(chat_block_rules::chipShown(ChatChip{QStringLiteral("e"), QStringLiteral(" "), QString()}));
    ActionButton blank;
    EXPECT_EQ(chat_block_rules::actionLabel(blank, false), QStringLiteral("Open"));
    EXPECT_EQ(chat_block_rules::actionLabel(blank, true), QString::fromUtf8("فتح"));
    // The chip's id gets the prefix source_, and the address travels in the payload under url, the
    // key that goes with the open_url action.
    const ActionButton source = chat_block_rules::sourceAction(both, QUrl(QStringLiteral("https://x.example/p")));
    EXPECT_EQ(source.id, QStringLiteral("source_d"));
    EXPECT_EQ(source.action, QStringLiteral("open_url"));
    EXPECT_EQ(source.payload.at("url").as_string(), "https://x.example/p");
}

TEST(ChatMessageContent, ParsesEachTextOnceAndRefusesApprovalOnANotice) {
    const auto clean = ChatMessageContent::of({ChatBlock::textBlock(QStringLiteral("Hello")), ChatBlock{}});
    // The texts list has one entry for each block, null where the block has no text, so a block's
    // index also finds its parsed text.
    ASSERT_EQ(clean->texts.size(), 2);
    ASSERT_NE(clean->texts.at(0), nullptr);
    EXPECT_EQ(clean->texts.at(1), nullptr);
    EXPECT_TRUE(clean->approvable);
    // The brackets in this text do not match, so parsing ends in a notice; an answer that cannot
    // be shown in full must not be offered for approval.
    const auto broken = ChatMessageContent::of({ChatBlock::textBlock(QStringLiteral("Saving {\"a\": [1}"))});
    EXPECT_FALSE(broken->approvable);
}

TEST(ChatShownLengths, TextsAreCutAtABlankOrBetweenCharactersNeverInsideOne) {
    // Limits count UTF-16 units, not visible characters: this letter with its accent takes two,
    // and so does the rocket, which is a surrogate pair.
    const QString e = QStringLiteral("e\u0301");  // e with its combining acute accent
    const QString rocket = QString::fromUtf8("🚀");
    struct Case {
        const char* name;
        QString text;
        qsizetype limit;
        QString expected;
    };
    // The first 14 units of "Dubai Marina Gate" end in "G"; their last blank is at index 12, past
    // the middle, so the cut falls after it. In "Al Mansoori" the blank at index 2 lies before the
    // middle of 8, so the cut is made at 8. With the accented letters 5 would split the third one,
    // so 4 units remain, and with the rockets 3 goes back to 2. The ellipsis is added on top of
    // the limit.
    const QList<Case> cases{
        {"short enough", QStringLiteral("Marina"), 6, QStringLiteral("Marina")},
        {"after the last blank in the second half", QStringLiteral("Dubai Marina Gate"), 14,
         QStringLiteral("Dubai Marina \u2026")},
        {"a blank in the first half only is too far back", QStringLiteral("Al Mansoori"), 8,
         QStringLiteral("Al Manso\u2026")},
        {"a letter keeps its mark", e.repeated(6), 5, e.repeated(2) + QChar(0x2026)},
        {"a pair of surrogates stays whole", rocket.repeated(4), 3, rocket + QChar(0x2026)},
        // One letter with more marks than the limit: cut between the marks rather than not at all.
        {"an endless cluster", QStringLiteral("a") + QString(20, QChar(0x0301)), 8,
         QStringLiteral("a") + QString(7, QChar(0x0301)) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chat_block_rules::cutText(c.text, c.limit), c.expected) << c.name;
    }
    // The reader's paragraphs: long lines broken at the same places, nothing lost, short lines kept.
    const QString line = QStringLiteral("word ").repeated(30);
    // The second line has 150 units. A window of 32 holds six whole words, 30 units with their
    // blanks, so it breaks after a blank, while the short "head" line stays as it is.
    const QString broken = chat_block_rules::readerParagraphs(QStringLiteral("head\n") + line, 32);
    for (const QString& paragraph : broken.split(QLatin1Char('\n'))) {
        EXPECT_LE(paragraph.size(), 32);
    }
    EXPECT_TRUE(broken.startsWith(QStringLiteral("head\nword word ")));
    // Removing the line breaks also removes the one after "head", so the expected text has none.
    // Equality shows that no blank was dropped and no ellipsis added at the breaks.
    EXPECT_EQ(QString(broken).remove(QLatin1Char('\n')), QStringLiteral("head") + line);
}

TEST(ChatShownLengths, AnAnswerShowsItsShownLengthAndSaysWhenItIsCut) {
    // The prose is 13000 units long and has to stay above kShownAnswerLength; if that constant is
    // raised past it, nothing is cut and the test fails. The name is one letter over the label
    // limit and has no blank to break at.
    const QString longProse = QStringLiteral("Prices rose. ").repeated(1'000);
    const QString longName = QString(chat_block_rules::kShownLabelLength + 1, QLatin1Char('N'));
    // The budget runs over the texts in order: the first takes it all, the second is left out.
    const auto cut = ChatMessageContent::of(
        {ChatBlock::textBlock(longProse), ChatBlock::textBlock(QStringLiteral("Later"))});
    EXPECT_TRUE(cut->cut);
    ASSERT_NE(cut->texts.at(0), nullptr);
    const AssistantParts& shown = *cut->texts.at(0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_LE(shown.first().text.size(), chat_block_rules::kShownAnswerLength);
    EXPECT_TRUE(shown.first().text.endsWith(QStringLiteral("rose. \u2026")));
    // Null here means that the budget was used up, not that the block has no text, so code reading
    // the texts has to check for it in both cases.
    EXPECT_EQ(cut->texts.at(1), nullptr);
    // wholeText() ignores the cut: it gives back the full prose, trimmed, and the left-out block
    // after an empty line.
    EXPECT_TRUE(cut->wholeText().startsWith(longProse.trimmed()));
    EXPECT_TRUE(cut->wholeText().endsWith(QStringLiteral("\n\nLater")));

    ChatBlock projects;
    projects.type = QStringLiteral("project_list");
    ProjectCardData project;
    project.name = longName;
    projects.projects = {project};
    ChatBlock data =
        ChatBlock::textBlock(QStringLiteral(R"({"note":")") + longName + QStringLiteral(R"("})"));
    // An over-long name sets the cut flag as well, whether it sits in a project card or in a field
    // of JSON data, so the reader is told about it although the answer as a whole is short.
    for (const ChatBlock& block : {projects, data}) {
        const auto content = ChatMessageContent::of({block});
        EXPECT_TRUE(content->cut) << block.type.toStdString();
        EXPECT_TRUE(content->wholeText().contains(longName)) << block.type.toStdString();
    }
    EXPECT_FALSE(ChatMessageContent::of({ChatBlock::textBlock(QStringLiteral("Hello")), ChatBlock{}})->cut);
    ChatChip chip;
    chip.text = longName;
    // The limit counts the letters kept, and the ellipsis comes as one more.
    EXPECT_EQ(chat_block_rules::chipLabel(chip).size(), chat_block_rules::kShownLabelLength + 1);
}
