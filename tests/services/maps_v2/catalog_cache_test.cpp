// The second-generation catalogue file: what it holds, how old it may be, what counts as no cache, that a
// save replaces the file whole, and that every number it is given reads back the same.
#include "services/maps_v2/catalog_cache.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/network_task_driver.h"
#include "support/catalog_answer.h"
#include "support/hard_numerals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <cmath>

using network_tests::drive;
using namespace std::chrono_literals;

namespace {

RawCatalog catalogOf(std::initializer_list<int> ids) {
    boost::json::array items;
    for (const int id : ids) {
        items.push_back(boost::json::object{{"id", id}, {"name", "Project " + std::to_string(id)}});
    }
    return catalog_answer::rawOf(catalog_answer::bodyOf(std::move(items)));
}

class CatalogCacheTest : public ::testing::Test {
protected:
    CatalogCacheTest() : m_clockOverride(clock) {}

    std::optional<CatalogChunk> load() { return *drive(cache.load(), clock).value; }
    void save(RawCatalog items) { (void)drive(cache.save(std::move(items)), clock); }
    void write(const QByteArray& text) {
        QFile file(*cache.file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QByteArray read() {
        QFile file(*cache.file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ManualClock clock;
    QTemporaryDir folder;
    CatalogCache cache{folder.path()};

private:
    ScopedClockOverride m_clockOverride;
};

}  // namespace

TEST_F(CatalogCacheTest, SavesTheTimeFirstThenTheItemsAndReadsThemBack) {
    save(catalogOf({1, 2}));
    EXPECT_EQ(*cache.file(), QDir(folder.path()).filePath(QStringLiteral("zelto_maps_v2_catalog.json")));
    const QByteArray text = read();
    EXPECT_TRUE(text.startsWith(R"({"savedAt":")")) << text.left(40).constData();
    const boost::json::object saved = boost::json::parse(text.toStdString()).as_object();
    const QString savedAt = QString::fromStdString(std::string(saved.at("savedAt").as_string()));
    EXPECT_FALSE(savedAt.endsWith(u'Z')) << "local time without a zone";
    EXPECT_TRUE(savedAt.contains(u'.')) << "with fractional seconds";
    EXPECT_EQ(saved.at("items").as_array().size(), 2U);
    EXPECT_FALSE(QFile::exists(*cache.file() + QStringLiteral(".part")));

    const std::optional<CatalogChunk> loaded = load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ((*loaded)->size(), 2U);
    EXPECT_EQ((*loaded)->at(1).name, QStringLiteral("Project 2"));

    save(catalogOf({3}));
    EXPECT_EQ((*load())->size(), 1U) << "a later save replaces the file";
}

TEST_F(CatalogCacheTest, IsFreshForSevenDaysAndInTheFuture) {
    save(catalogOf({1}));
    const QDateTime savedAt = clock.now();
    const struct {
        const char* what;
        std::chrono::seconds age;
        bool used;
    } rows[] = {
        {"6 days 23 hours", 6 * 24h + 23h, true},
        {"exactly 7 days", 7 * 24h, true},
        {"7 days and 1 second", 7 * 24h + 1s, false},
        {"saved an hour in the future", -1h, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        clock.setNow(savedAt.addSecs(row.age.count()));
        EXPECT_EQ(load().has_value(), row.used);
    }
}

TEST_F(CatalogCacheTest, CountsABrokenFileAsNoCache) {
    const struct {
        const char* what;
        QByteArray text;
    } rows[] = {
        {"a list", R"([{"id":1}])"},
        {"not JSON", "{\"savedAt\": \"2026-"},
        {"items not a list", R"({"savedAt":"2026-12-01T08:00:00.000","items":{}})"},
        {"no savedAt", R"({"items":[{"id":1}]})"},
        {"no readable item", R"({"savedAt":"2026-12-01T08:00:00.000","items":[1,null,"a"]})"},
        {"an unreadable savedAt", R"({"savedAt":"yesterday","items":[{"id":1}]})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        write(row.text);
        EXPECT_FALSE(load().has_value());
    }
    QFile::remove(*cache.file());
    EXPECT_FALSE(load().has_value()) << "no file";
    EXPECT_EQ(CatalogCache::decode(R"({"items":[1,{"id":2},null]})")->records.size(), 1U)
        << "non-objects dropped";
}

TEST_F(CatalogCacheTest, AFailedWriteKeepsThePreviousFile) {
    save(catalogOf({1}));
    // A folder in the way of the ".part" file: the write fails, the old file stays whole.
    ASSERT_TRUE(QDir().mkpath(*cache.file() + QStringLiteral(".part")));
    save(catalogOf({2, 3}));
    ASSERT_TRUE(load());
    EXPECT_EQ((*load())->size(), 1U);
}

// Every number the file is given comes back as the same value: the file keeps each item as the answer
// spelled it, and reads it as the answer was read, for the numerals readers round wrong.
TEST_F(CatalogCacheTest, EveryNumberReadsBackAsItWasGiven) {
    // The answer as the back end spells it: the numerals' own texts, not a writer's.
    std::string answer = R"({"data":[)";
    std::vector<double> given;
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const double expected = hard_numerals::expectedReal(numeral.text);
        if (!std::isfinite(expected)) {
            continue;  // no JSON writer writes an infinity
        }
        given.push_back(expected);
        answer += (given.size() > 1 ? "," : "") + (R"({"id":)" + std::to_string(given.size())) +
                  R"(,"minPrice":)" + std::string(numeral.text) + "}";
    }
    answer += "]}";
    const std::optional<CatalogCache::Decoded> back = CatalogCache::decode(CatalogCache::encode(
        catalog_answer::rawOf(QByteArray::fromStdString(answer)), QStringLiteral("2026-12-01T08:00:00.000")));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->records.size(), given.size());
    for (std::size_t n = 0; n < given.size(); ++n) {
        SCOPED_TRACE(given[n]);
        ASSERT_TRUE(back->records[n].minPrice);
        EXPECT_TRUE(hard_numerals::sameBits(*back->records[n].minPrice, given[n]))
            << *back->records[n].minPrice;
    }
}
