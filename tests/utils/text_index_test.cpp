#include "utils/text_index.h"

#include <gtest/gtest.h>

#include <QHash>

#include <random>

namespace {

QString keyOf(int i) {
    return QStringLiteral("buildings:%1-%2").arg(i * 7919 % 100'003).arg(i);
}

// The index against QHash for the same operations: many keys (growth past several sizes), look-ups of
// present and absent keys, replacing, and keys that differ only in their last characters.
TEST(TextIndex, AnswersAsAHashTableDoes) {
    TextIndex<int> index;
    QHash<QString, int> plain;
    std::mt19937 random(7);
    for (int i = 0; i < 30'000; ++i) {
        const QString key = keyOf(static_cast<int>(random() % 20'000));
        if (i % 3 == 0) {
            index.insert(key, i);
            plain.insert(key, i);
        } else {
            const bool added = index.emplace(key, i);
            EXPECT_EQ(added, !plain.contains(key));
            if (added) {
                plain.insert(key, i);  // a key already there keeps its value
            }
        }
    }
    ASSERT_EQ(index.size(), plain.size());
    for (int i = 0; i < 20'000; ++i) {
        const QString key = keyOf(i);
        const int* found = index.find(key);
        ASSERT_EQ(found != nullptr, plain.contains(key)) << i;
        if (found != nullptr) {
            EXPECT_EQ(*found, plain.value(key));
        }
        EXPECT_EQ(index.value(QString(key + QLatin1Char('x')), -1), -1);
    }
    for (const auto& entry : index.entries()) {
        EXPECT_EQ(plain.value(entry.key), entry.value);
    }
    EXPECT_FALSE(TextIndex<int>().contains(QStringLiteral("a")));
    EXPECT_EQ(TextIndex<int>().value(QStringLiteral("a"), 3), 3);
}

TEST(TextIndex, AppendedKeysAreFoundOnceSealedAndATwiceGivenKeyFailsTheSeal) {
    TextIndex<int> index;
    for (int i = 0; i < 5'000; ++i) {
        index.append(keyOf(i), i);
    }
    ASSERT_TRUE(index.seal());
    EXPECT_EQ(index.size(), 5'000);
    EXPECT_EQ(index.value(keyOf(4'321), -1), 4'321);
    EXPECT_FALSE(index.contains(QStringLiteral("buildings:")));
    index.insert(keyOf(5'000), 5'000);  // an ordinary insert after the seal
    EXPECT_EQ(index.value(keyOf(5'000)), 5'000);

    TextIndex<int> twice;
    twice.append(QStringLiteral("a"), 1);
    twice.append(QStringLiteral("b"), 2);
    twice.append(QStringLiteral("a"), 3);
    EXPECT_FALSE(twice.seal());
    EXPECT_TRUE(twice.isEmpty());
}

TEST(TextIndex, ACopySharesItsEntriesUntilOneSideChanges) {
    TextIndex<int> first;
    for (int i = 0; i < 100; ++i) {
        first.insert(keyOf(i), i);
    }
    TextIndex<int> second = first;
    EXPECT_EQ(&second.entries(), &first.entries());
    second.insert(keyOf(0), -1);
    second.insert(keyOf(100), 100);
    EXPECT_NE(&second.entries(), &first.entries());
    EXPECT_EQ(first.value(keyOf(0)), 0);
    EXPECT_FALSE(first.contains(keyOf(100)));
    EXPECT_EQ(second.value(keyOf(0)), -1);
    EXPECT_EQ(second.size(), 101);
    first.clear();
    EXPECT_EQ(second.value(keyOf(50)), 50);
}

}  // namespace

// Every byte counts, the last ones too, at every length (the tail of one to seven bytes is read apart).
TEST(TextIndex, TheHashReadsEveryByteOfEveryLength) {
    std::string bytes(70, 'a');
    for (std::size_t size = 1; size <= bytes.size(); ++size) {
        const std::uint64_t whole = text_index_detail::hashBytes(bytes.data(), size);
        for (std::size_t at = 0; at < size; ++at) {
            std::string changed = bytes.substr(0, size);
            changed[at] = 'b';
            EXPECT_NE(text_index_detail::hashBytes(changed.data(), size), whole) << size << " " << at;
        }
        EXPECT_NE(text_index_detail::hashBytes(bytes.data(), size - 1), whole) << size;
    }
}
