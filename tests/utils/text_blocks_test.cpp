#include "utils/text_blocks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Texts made in shared blocks are ordinary QStrings: they outlive the blocks' maker, a change detaches
// one, and once the maker and every other text of a block are gone the last one holds its data alone
// (the references taken ahead in batches all given back, on any thread).
TEST(TextBlocks, TextsHoldTheirBlocksAsQStringsDoAndTheReferencesTakenAheadGoBack) {
    std::vector<QString> texts;
    std::vector<QString> copies;
    {
        TextBlocks blocks;
        for (int i = 0; i < 700; ++i) {  // past a batch of references and past one block
            const QByteArray bytes = QByteArray::number(i);
            QString text = blocks.fromUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            copies.push_back(blocks.copy(text));
            texts.push_back(std::move(text));
        }
        EXPECT_EQ(blocks.copy(texts.front()), QStringLiteral("0"));  // an earlier block: an ordinary copy
        EXPECT_TRUE(blocks.fromUtf8("").isEmpty());
        EXPECT_EQ(blocks.fromUtf8("\xd8\xa8\xd8\xb1\xd8\xac"), QStringLiteral("برج"));
        // Long texts, widened sixteen bytes at a time, with a sequence past the first sixteen.
        const std::string ascii = "Jumeirah Lake Towers Cluster X, Tower 2";
        EXPECT_EQ(blocks.fromUtf8(ascii), QString::fromStdString(ascii));
        const std::string mixed = "Jumeirah Lake Towers \xd8\xa8\xd8\xb1\xd8\xac Cluster";
        EXPECT_EQ(blocks.fromUtf8(mixed), QString::fromUtf8(mixed.data(), static_cast<qsizetype>(mixed.size())));
    }
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(texts[static_cast<std::size_t>(i)], QString::number(i));
        ASSERT_EQ(copies[static_cast<std::size_t>(i)], QString::number(i));
    }
    copies.clear();
    QString changed = texts[5];
    changed += QLatin1Char('!');
    EXPECT_EQ(texts[5], QStringLiteral("5"));
    EXPECT_EQ(changed, QStringLiteral("5!"));
    // Keep one text of the first block and one of the last; let the others go on another thread.
    QString first = texts.front();
    QString last = texts.back();
    std::thread([moved = std::move(texts)]() mutable { moved.clear(); }).join();
    EXPECT_TRUE(first.isDetached());
    EXPECT_TRUE(last.isDetached());
    EXPECT_EQ(first, QStringLiteral("0"));
    EXPECT_EQ(last, QStringLiteral("699"));
}

// Copies counted ahead are ordinary copies: they outlive their maker, and the references left over go
// back with it (a null value is copied as it is).
TEST(TextBlocks, CopiesCountedAheadAreOrdinaryCopies) {
    QString text = QString::fromLatin1("Dubai Marina");
    QByteArray bytes("area-12");
    std::vector<QString> texts;
    std::vector<QByteArray> byteCopies;
    {
        CopiesAhead<QString> aheadText(text);
        CopiesAhead<QByteArray> aheadBytes(bytes);
        CopiesAhead<QString> none{QString()};
        for (int i = 0; i < 600; ++i) {
            texts.push_back(aheadText.copy());
            byteCopies.push_back(aheadBytes.copy());
        }
        EXPECT_TRUE(none.copy().isNull());
    }
    EXPECT_EQ(texts.back(), QStringLiteral("Dubai Marina"));
    EXPECT_EQ(byteCopies.back(), QByteArray("area-12"));
    std::thread([moved = std::move(texts)]() mutable { moved.clear(); }).join();
    byteCopies.clear();
    EXPECT_TRUE(text.isDetached());
    EXPECT_TRUE(bytes.isDetached());
}
