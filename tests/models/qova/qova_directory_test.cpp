// The directory's records and rules: strict members and projects, links, folding, numbers, ranking.
#include "locale/qstring_printer.h"
#include "models/qova/qova_directory.h"
#include "utils/json_read.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace qova_directory_tests {

using namespace qova_directory;

boost::json::object memberJson(std::string_view extra = {}) {
    std::string text = R"({"directoryId":"m-1","zeltoId":"ZLT-0123456789ABCDEF","name":"Layla Haddad",)"
                       R"("developer":"Emaar","status":"qova")";
    if (!extra.empty()) {
        text += ",";
        text += extra;
    }
    text += "}";
    return boost::json::parse(text).as_object();
}

QString refusal(const boost::json::object& json) {
    try {
        (void)QovaMember::fromJson(json);
    } catch (const QovaFormatError& error) {
        return error.message();
    }
    return {};
}

TEST(QovaMemberRecord, RefusesBrokenIdentityNameDeveloperOrStatus) {
    EXPECT_EQ(refusal(memberJson()), QString());
    const struct {
        const char* key;
        boost::json::value value;
    } cases[] = {
        {"zeltoId", "ZLT-0123456789ABCDE"},        // 15 digits
        {"zeltoId", "ZLT-0123456789abcdef"},       // lower case
        {"directoryId", "m 1"},                    // a space
        {"directoryId", "m.1"},                    // a dot
        {"directoryId", boost::json::string(201, 'a')},
        {"status", " qova"},                       // not trimmed
        {"status", nullptr},
        {"name", "   "},
        {"developer", 7},
    };
    for (const auto& entry : cases) {
        boost::json::object json = memberJson();
        json[entry.key] = entry.value;
        EXPECT_EQ(refusal(json), QStringLiteral("Invalid public person")) << entry.key << " " << boost::json::serialize(entry.value);
    }
}

TEST(QovaMemberRecord, ReadsLinksLanguagesAndGetters) {
    const QovaMember member = QovaMember::fromJson(memberJson(
        R"("languages":["Arabic"," ",7,"English "],"photoUrl":"https://cdn.example.com/a.jpg",)"
        R"("profileUrl":"https://zelto.ae/p/1","videoUrl":"https://video.example.com/v",)"
        R"("links":[{"label":"Projects","url":"https://zelto.ae/x"},{"label":"Linkedin","url":"https://linkedin.com/in/l"},)"
        R"({"label":"Site","url":"http://example.com"},"text"])"));
    EXPECT_EQ(member.languages, (QStringList{QStringLiteral("Arabic"), QStringLiteral("English ")}));
    EXPECT_FALSE(member.photoUrl) << "a photo only from the service host";
    EXPECT_TRUE(member.profileUrl);
    EXPECT_TRUE(member.videoUrl);
    ASSERT_EQ(member.links.size(), 1U);
    EXPECT_EQ(member.links.front().label, QStringLiteral("Linkedin"));
    EXPECT_EQ(member.links.front().url.toString(), QStringLiteral("https://linkedin.com/in/l"));
    EXPECT_EQ(member.displayId(), QStringLiteral("ZLT-0123456789ABCDEF"));
    EXPECT_FALSE(member.hasContact());
    EXPECT_EQ(member.initials(), QStringLiteral("LH"));
    EXPECT_TRUE(member.searchable().contains(QStringLiteral("english")));

    // The search text folds every part, also when a part past dropped marks needs the full case mapping.
    const QovaMember greek = QovaMember::fromJson(memberJson(R"("bio":"أَحْمَد ÉTÉ ΑΘΗΝΑ Ünit")"));
    EXPECT_TRUE(greek.searchable().contains(QString::fromUtf8("احمد ete αθηνα unit"))) << greek.searchable().toStdString();
}

TEST(QovaMemberRecord, Initials) {
    const struct {
        const char* name;
        const char* initials;
    } cases[] = {{"omar bin khalid", "OB"}, {"zayd", "Z"}, {"  élodie   martin ", "ÉM"}, {"سارة أحمد", "سأ"}};
    for (const auto& entry : cases) {
        boost::json::object json = memberJson();
        json["name"] = entry.name;
        EXPECT_EQ(QovaMember::fromJson(json).initials(), QString::fromUtf8(entry.initials)) << entry.name;
    }
}

TEST(QovaPublicUrl, AcceptsOnlyPublicHttps) {
    const struct {
        const char* text;
        bool zeltoOnly;
        bool accepted;
    } cases[] = {
        {"https://zelto.ae/p/1", true, true},
        {"https://other.ae/p/1", true, false},
        {"https://other.ae/p/1", false, true},
        {"http://zelto.ae/p/1", false, false},
        {"https://zelto.ae:443/p", false, false},
        {"https://user@zelto.ae/p", false, false},
        {"https://zelto.ae/api/admin/users", false, false},
        {"https://zelto.ae/apix", false, true},
        {"https:///path", false, false},
        {"", false, false},
        {"not a url", false, false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(publicUrl(QString::fromUtf8(entry.text), entry.zeltoOnly).has_value(), entry.accepted) << entry.text;
    }
}

TEST(QovaSearchText, FoldsCaseAccentsHamzaAndDiacritics) {
    EXPECT_EQ(searchText(QStringLiteral("Élodie ÂNDRÉ")), QStringLiteral("elodie andre"));
    EXPECT_EQ(searchText(QString::fromUtf8("أَحمد")), QString::fromUtf8("احمد"));
    EXPECT_EQ(searchText(QString::fromUtf8("إيمان آل مصطفى")), QString::fromUtf8("ايمان ال مصطفي"));
    EXPECT_EQ(searchText(QString::fromUtf8("ـمـحـمد")), QString::fromUtf8("محمد"));
    EXPECT_EQ(searchText(QString::fromUtf8("æøß Ñ ç")), QString::fromUtf8("æøß n c"));
    // Texts outside the simple cases (Greek, Cyrillic, letters beyond Latin-1 and astral ones) take the
    // full case mapping and are folded the same way.
    EXPECT_EQ(searchText(QString::fromUtf8("ÉLODIE ΑΝΝΑ")), QString::fromUtf8("elodie αννα"));
    EXPECT_EQ(searchText(QString::fromUtf8("Żaneta ПЕТРОВ أَحمد")), QString::fromUtf8("żaneta петров احمد"));
    EXPECT_EQ(searchText(QString::fromUtf8("Ŷ 𐐀 Â")), QString::fromUtf8("ŷ 𐐨 a"));
}

TEST(QovaNumbersAndStatuses, GroupsWholePartAndReadsStatus) {
    EXPECT_EQ(publicNumber(QStringLiteral("2450000")), QStringLiteral("2,450,000"));
    EXPECT_EQ(publicNumber(QStringLiteral("1250000.75")), QStringLiteral("1,250,000.75"));
    EXPECT_EQ(publicNumber(QStringLiteral("999")), QStringLiteral("999"));
    EXPECT_EQ(publicNumber(QStringLiteral("On request")), QStringLiteral("On request"));
    EXPECT_EQ(projectStatus(QStringLiteral(" under_construction ")), QStringLiteral("Under construction"));
    EXPECT_EQ(projectStatus(QStringLiteral("off-plan")), QStringLiteral("Off plan"));
    EXPECT_EQ(projectStatus(QStringLiteral("  ")), QString());
}

TEST(QovaPublicProjectRecord, ReadsPriceAndRefusesOtherMembers) {
    const QString owner = QStringLiteral("ZLT-0123456789ABCDEF");
    const auto project = QovaPublicProject::fromJson(
        boost::json::parse(R"({"id":"p1","name":"Creek Vista","zeltoId":"ZLT-0123456789ABCDEF","price":1850000,)"
                           R"("status":"ready","photo":"https://img.example.com/p.jpg","url":"http://x.com"})")
            .as_object(),
        owner);
    EXPECT_EQ(project.price, QStringLiteral("1850000"));
    EXPECT_TRUE(project.photo);
    EXPECT_FALSE(project.url);
    for (const char* json : {R"({"id":"p1","name":"A","zeltoId":"ZLT-FFFFFFFFFFFFFFFF"})", R"({"id":"","name":"A","zeltoId":"ZLT-0123456789ABCDEF"})",
                             R"({"id":"p1","name":"A"})"}) {
        EXPECT_THROW((void)QovaPublicProject::fromJson(boost::json::parse(json).as_object(), owner), QovaFormatError) << json;
    }
}

std::vector<QovaMember> roster() {
    const char* rows[][5] = {
        // name, developer, languages, bio, video
        {"Sami Nour", "Emaar", "Arabic", "", ""},
        {"Ahmad Saleh", "Nakheel", "English", "", "https://v.example.com/1"},
        {"Noura Ahmad", "Emaar", "French", "", ""},
        {"أحمد الشامي", "Emaar", "Arabic", "", ""},
        {"Ahmad", "Sobha", "Russian", "", ""},
        {"José Ahmad", "Sobha", "Spanish", "", ""},
    };
    std::vector<QovaMember> members;
    int index = 0;
    for (const auto& row : rows) {
        boost::json::object json = memberJson();
        json["directoryId"] = "m-" + std::to_string(index);
        json["zeltoId"] = "ZLT-00000000000000" + std::string(index < 10 ? "0" : "") + std::to_string(index);
        json["name"] = row[0];
        json["developer"] = row[1];
        json["languages"] = boost::json::array{row[2]};
        json["videoUrl"] = row[4];
        members.push_back(QovaMember::fromJson(json));
        ++index;
    }
    return members;
}

QStringList names(const std::vector<const QovaMember*>& members) {
    QStringList out;
    for (const QovaMember* member : members) {
        out << member->name;
    }
    return out;
}

TEST(QovaFilterMembers, RanksExactThenPrefixThenContains) {
    const auto members = roster();
    EXPECT_EQ(names(filterMembers(members, {}, {}, QStringLiteral("  ahmad "), false)),
              (QStringList{QStringLiteral("Ahmad"), QStringLiteral("Ahmad Saleh"), QStringLiteral("José Ahmad"),
                           QStringLiteral("Noura Ahmad")}));
    // Every member has rank 1 without a query: alphabetical by folded name.
    EXPECT_EQ(names(filterMembers(members, {}, {}, {}, false)).first(), QStringLiteral("Ahmad"));
    EXPECT_EQ(filterMembers(members, {}, {}, {}, false).size(), members.size());
    // The plain approach gives the same list, and so do members kept in folded-name order.
    auto sorted = members;
    sortByFoldedName(sorted);
    for (const char* query : {"ahmad", "", " ahmad ", "sa"}) {
        const QString text = QString::fromLatin1(query);
        EXPECT_EQ(names(filterMembersFoldingEach(members, {}, {}, text, false)), names(filterMembers(members, {}, {}, text, false)))
            << query;
        EXPECT_EQ(names(filterMembers(sorted, {}, {}, text, false)), names(filterMembers(members, {}, {}, text, false))) << query;
    }
}

TEST(QovaFilterMembers, FiltersByTermsAcrossFieldsDeveloperLanguageAndVideo) {
    const auto members = roster();
    EXPECT_EQ(names(filterMembers(members, {}, {}, QString::fromUtf8("احمد"), false)),
              QStringList{QString::fromUtf8("أحمد الشامي")});
    EXPECT_EQ(names(filterMembers(members, {}, {}, QStringLiteral("jose"), false)), QStringList{QStringLiteral("José Ahmad")});
    EXPECT_EQ(names(filterMembers(members, {}, {}, QStringLiteral("emaar french"), false)),
              QStringList{QStringLiteral("Noura Ahmad")});
    EXPECT_EQ(names(filterMembers(members, QStringLiteral("Sobha"), QStringLiteral("Russian"), {}, false)),
              QStringList{QStringLiteral("Ahmad")});
    EXPECT_EQ(names(filterMembers(members, {}, {}, {}, true)), QStringList{QStringLiteral("Ahmad Saleh")});
    EXPECT_TRUE(filterMembers(members, QStringLiteral("emaar"), {}, {}, false).empty()) << "developers match exactly";
}

}  // namespace qova_directory_tests
