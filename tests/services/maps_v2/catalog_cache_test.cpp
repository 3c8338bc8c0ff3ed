// The second-generation catalogue file: what it holds, how old it may be, what counts as no cache, that a
// save replaces the file whole, and that every number it is given reads back the same.
#include "services/maps_v2/catalog_cache.h"
#include "networks/maps_v2/catalog_page_reader.h"
#include "networks/network_task_driver.h"
#include "support/hard_numerals.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

#include <cmath>

using network_tests::drive;
using namespace std::chrono_literals;

namespace {

RawCatalog catalogOf(std::initializer_list<int> ids) {
    auto items = std::make_shared<RawItems>();
    for (const int id : ids) {
        items->push_back(boost::json::object{{"id", id}, {"name", "Project " + std::to_string(id)}});
    }
    return RawCatalog{{std::move(items)}};
}

class CatalogCacheTest : public ::testing::Test {
protected:
    CatalogCacheTest() : m_clockOverride(clock) {}

    std::optional<RawPage> load() { return *drive(cache.load(), clock).value; }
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

    const std::optional<RawPage> loaded = load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ((*loaded)->size(), 2U);
    EXPECT_EQ((*loaded)->at(1).at("id").as_int64(), 2);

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
        {"an unreadable savedAt", R"({"savedAt":"yesterday","items":[{"id":1}]})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        write(row.text);
        EXPECT_FALSE(load().has_value());
    }
    QFile::remove(*cache.file());
    EXPECT_FALSE(load().has_value()) << "no file";
    EXPECT_EQ(CatalogCache::decode(R"({"items":[1,{"id":2},null]})")->items.size(), 1U) << "non-objects dropped";
}

TEST_F(CatalogCacheTest, AFailedWriteKeepsThePreviousFile) {
    save(catalogOf({1}));
    // A folder in the way of the ".part" file: the write fails, the old file stays whole.
    ASSERT_TRUE(QDir().mkpath(*cache.file() + QStringLiteral(".part")));
    save(catalogOf({2, 3}));
    ASSERT_TRUE(load());
    EXPECT_EQ((*load())->size(), 1U);
}

// Every number the file is given comes back as the same value of the same kind: the items an answer gave
// (written as the answer spelled them) and the items read from an earlier file (written out again, reals
// in their shortest form that reads back to the same double), for the numerals readers round wrong.
TEST_F(CatalogCacheTest, EveryNumberReadsBackAsItWasGiven) {
    std::string answer = R"({"data":[)";
    auto items = std::make_shared<RawItems>();
    std::size_t count = 0;
    for (const hard_numerals::Numeral& numeral : hard_numerals::kTable) {
        const std::string text(numeral.text);
        if (!std::isfinite(hard_numerals::expectedReal(text))) {
            continue;  // no JSON writer writes an infinity
        }
        const std::string item = R"({"id":)" + std::to_string(count++) + R"(,"minPrice":)" + text + "}";
        answer += (count > 1 ? "," : "") + item;
        items->push_back(json_read::asObject(json_read::parse(item)));
    }
    answer += "]}";
    const QByteArray body = QByteArray::fromStdString(answer);
    const CatalogPageRecords page = catalog_page_reader::read(body);
    RawAnswer raw{body, {}};
    for (const CatalogPageRecords::Span& text : page.texts) {
        raw.kept.push_back({text.offset, text.size});
    }
    const std::optional<CatalogCache::Decoded> back = CatalogCache::decode(
        CatalogCache::encode(RawCatalog{{items}, {raw}}, QStringLiteral("2026-12-01T08:00:00.000")));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->items.size(), 2 * count);
    for (std::size_t i = 0; i < 2 * count; ++i) {
        const boost::json::value& given = items->at(i % count).at("minPrice");
        const boost::json::value& read = back->items[i].at("minPrice");
        SCOPED_TRACE(json_write::serialize(given));
        ASSERT_EQ(read.kind(), given.kind());
        if (given.is_double()) {
            EXPECT_TRUE(hard_numerals::sameBits(read.get_double(), given.get_double())) << read.get_double();
        } else {
            EXPECT_EQ(read, given);
        }
    }
}
