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
            const auto [held, added] = index.emplace(key, i);
            EXPECT_EQ(added, !plain.contains(key));
            if (added) {
                plain.insert(key, i);  // a key already there keeps its value
            }
            EXPECT_EQ(*held, plain.value(key));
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
    qsizetype visited = 0;
    index.forEach([&plain, &visited](const QString& key, int value) {
        EXPECT_EQ(plain.value(key), value);
        ++visited;
    });
    EXPECT_EQ(visited, plain.size());
    EXPECT_FALSE(TextIndex<int>().contains(QStringLiteral("a")));
    EXPECT_EQ(TextIndex<int>().value(QStringLiteral("a"), 3), 3);
}

}  // namespace
