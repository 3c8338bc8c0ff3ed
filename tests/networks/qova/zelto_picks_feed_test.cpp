// The curated picks feed: its cut at 200, untitled picks dropped, the stale line's inputs, and the hero
// and map-link allowlists.
#include "locale/qstring_printer.h"
#include "networks/exclusive/zelto_picks_repository.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace zelto_picks_feed_tests {

// The two unusable entries come first, so finding "Pick 0" at the front shows that both were
// dropped: one has only an Arabic title, the other is a string instead of an object. The cut
// counts kept picks. Of 252 entries, 250 are usable and 200 remain; cutting before dropping would
// leave 198.
TEST(ZeltoPicksFeedReader, CutsAt200AndDropsPicksWithoutAnEnglishTitle) {
    boost::json::array data;
    data.emplace_back(boost::json::object{{"title_ar", "بلا عنوان"}});
    data.emplace_back("not a pick");
    for (int index = 0; index < 250; ++index) {
        data.emplace_back(boost::json::object{{"title", "Pick " + std::to_string(index)}});
    }
    const ZeltoPicksFeed feed = ZeltoPicksFeed::fromJson(boost::json::object{
        {"data", data}, {"meta", boost::json::object{{"stale", true}, {"updated_at", "2026-12-01T08:00:00Z"}}}});
    ASSERT_EQ(feed.data.size(), 200U);
    EXPECT_EQ(feed.data.front().text("title"), QStringLiteral("Pick 0"));
    EXPECT_TRUE(feed.stale);
    EXPECT_TRUE(feed.updatedAt.has_value());
    // An empty list is still a valid feed. The flag must be a JSON boolean, so the string "true"
    // reads as false, and a missing updated_at leaves the time empty.
    const ZeltoPicksFeed loose = ZeltoPicksFeed::fromJson(boost::json::object{{"data", boost::json::array{}}, {"meta", boost::json::object{{"stale", "true"}}}});
    EXPECT_FALSE(loose.stale);
    EXPECT_FALSE(loose.updatedAt);
    // The envelope is strict where its fields are lenient: a missing meta, a data that is an
    // object instead of an array, and a missing data each throw.
    for (const char* broken : {R"({"data":[]})", R"({"data":{},"meta":{}})", R"({"meta":{}})"}) {
        EXPECT_THROW((void)ZeltoPicksFeed::fromJson(boost::json::parse(broken).as_object()), ZeltoPicksFormatError) << broken;
    }
}

TEST(ZeltoPickLinks, HeroAndProjectLinkOnlyFromTheTrustedHosts) {
    const auto pick = [](const char* key, const char* value) { return ZeltoPick(boost::json::object{{"title", "A"}, {key, value}}); };
    // Each refused address breaks one rule: another host, plain http, an explicit port, user info
    // before the host, or a query string.
    const struct {
        const char* hero;
        bool accepted;
    } heroes[] = {{"https://zelto.ae/picks/1.jpg", true},      {"https://maps.zelto.ae/media/1.jpg", true},
                  {"https://cdn.example.com/1.jpg", false},    {"http://zelto.ae/1.jpg", false},
                  {"https://zelto.ae:8443/1.jpg", false},      {"https://user@zelto.ae/1.jpg", false},
                  {"https://zelto.ae/1.jpg?size=big", false}};
    for (const auto& entry : heroes) {
        EXPECT_EQ(pick("hero", entry.hero).hero().has_value(), entry.accepted) << entry.hero;
    }
    // The id is 101 characters long and otherwise well formed, so length alone refuses it. Both
    // strings are named because the table below keeps only the pointer from c_str().
    const std::string longId(101, 'a');
    const std::string longLink = "https://maps.zelto.ae/?project=" + longId;
    const struct {
        const char* link;
        const char* id;  // none: no map button
    } links[] = {{"https://maps.zelto.ae/?project=DXB-20012", "DXB-20012"},
                 {"https://maps.zelto.ae:444/?project=20012", nullptr},
                 {"https://maps.zelto.ae/?project=20012&utm=x", nullptr},
                 {"https://maps.zelto.ae/p?project=20012", nullptr},
                 {"https://maps.zelto.ae/?id=20012", nullptr},
                 {"https://zelto.ae/?project=20012", nullptr},
                 {"http://maps.zelto.ae/?project=20012", nullptr},
                 {longLink.c_str(), nullptr}};
    for (const auto& entry : links) {
        const auto id = pick("project_url", entry.link).projectId();
        EXPECT_EQ(id.has_value(), entry.id != nullptr) << entry.link;
        // EXPECT_EQ lets the test run on after a mismatch, so both sides are checked before either
        // is dereferenced.
        if (id && entry.id) {
            EXPECT_EQ(*id, QString::fromLatin1(entry.id));
        }
    }
    // Blank and non-string features are skipped, and the rest keep their order.
    EXPECT_EQ(ZeltoPick(boost::json::object{{"title", "A"}, {"features", boost::json::array{"Gym", " ", 3, "Pool"}}}).features(),
              (QStringList{QStringLiteral("Gym"), QStringLiteral("Pool")}));
    // A translation of spaces alone counts as absent, so the Arabic text falls back to English.
    const ZeltoPick arabic(boost::json::object{{"summary", "English"}, {"summary_ar", "  "}});
    EXPECT_EQ(arabic.text("summary", true), QStringLiteral("English"));
}

}  // namespace zelto_picks_feed_tests
