// The directory's records and rules: strict members and projects, links, folding, numbers, ranking.
#include "locale/qstring_printer.h"
#include "models/qova/qova_directory.h"
#include "utils/json_read.h"

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

namespace qova_directory_tests {

using namespace qova_directory;

// Checks the public directory from its records up to its search: strict reading of members and
// projects, the rules for addresses, the folding of text, and the filters built on them. This
// helper returns a member that is accepted, and the tests change or add keys, so a refusal can be
// traced to that change. Broken required fields raise QovaFormatError instead of giving a partial
// member. The filter tests compare several routes to the same answer: the plain filter, the one
// that folds each member, a list sorted by name, and the index. Filters return pointers to
// members, so the roster must outlive the result.
boost::json::object memberJson(std::string_view extra = {}) {
    std::string text = R"({"directoryId":"m-1","zeltoId":"ZLT-0123456789ABCDEF","name":"Layla Haddad",)"
                       R"("developer":"Emaar","status":"qova")";
    if (!extra.empty()) {
        // The extra text is bare key and value pairs without outer braces. The comma is added only
        // when something follows, because a trailing one would make the JSON invalid.
        text += ",";
        text += extra;
    }
    text += "}";
    return boost::json::parse(text).as_object();
}

// Returns the reader's message, or an empty text when the record is accepted. Only QovaFormatError
// is caught, so another kind of exception escapes and fails the test.
QString refusal(const boost::json::object& json) {
    try {
        (void)QovaMember::fromJson(json);
    } catch (const QovaFormatError& error) {
        return error.message();
    }
    return {};
}

TEST(QovaMemberRecord, RefusesBrokenIdentityNameDeveloperOrStatus) {
    // The unchanged record must pass first; otherwise the refusals below could come from the base
    // record and not from the changed key.
    EXPECT_EQ(refusal(memberJson()), QString());
    // The accepted identity has sixteen characters after its prefix, letters in capitals. The
    // directory id allows neither spaces nor dots, and 201 characters are too many. Values are
    // judged as they stand, so a status with a leading space is refused. The JSON values also
    // cover wrong kinds, such as null for the status and a number for the developer.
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
        // A fresh record for each row keeps one broken key from carrying over into the next.
        boost::json::object json = memberJson();
        json[entry.key] = entry.value;
        // The message is the same for each broken field, so the row's key and value are printed to
        // tell which case failed.
        EXPECT_EQ(refusal(json), QStringLiteral("Invalid public person")) << entry.key << " " << boost::json::serialize(entry.value);
    }
}

// The record is read in one pass over its keys: a list of another kind still refuses it, a null one is none.
TEST(QovaMemberRecord, ListsOfAnotherKindRefuseTheRecordAndNullListsAreNone) {
    for (const char* key : {"languages", "links"}) {
        boost::json::object json = memberJson();
        json[key] = "English";
        // Only the refusal matters here, not the type of the exception.
        EXPECT_ANY_THROW((void)QovaMember::fromJson(json)) << key;
        json[key] = nullptr;
        const QovaMember member = QovaMember::fromJson(json);
        // The second half of the condition limits this check to the round where languages is the
        // key set to null.
        EXPECT_TRUE(member.languages.isEmpty() || std::string_view(key) != "languages");
        EXPECT_TRUE(member.links.empty());
    }
}

// A record keeps its addresses as checked text and makes each URL when it is used: the same URL the
// parser makes of the address, plain or not.
TEST(QovaMemberRecord, AddressesGiveTheParsersUrlWhenUsed) {
    // One plain address and two that a parser may treat specially: capitals in the host with an
    // encoded space, query and fragment, and an encoded tilde.
    for (const char* text : {"https://www.linkedin.com/in/l", "https://WWW.Example.com/a%20b?x=1#top", "https://example.com/%7Euser"}) {
        boost::json::object json = memberJson();
        json["links"] = boost::json::array{boost::json::object{{"label", "Site"}, {"url", text}}};
        json["videoUrl"] = text;
        const QovaMember member = QovaMember::fromJson(json);
        // The expected value comes from QUrl itself and is not written out, because QUrl
        // normalises what it reads, for example by putting the host in lower case.
        const QUrl parsed(QString::fromUtf8(text), QUrl::StrictMode);
        // Calling front() on an empty vector is undefined, so the test has to stop here if the
        // link was refused.
        ASSERT_EQ(member.links.size(), 1U) << text;
        EXPECT_EQ(member.links.front().url.url(), parsed) << text;
        EXPECT_EQ(member.links.front().url.toString(), parsed.toString()) << text;
        ASSERT_TRUE(member.videoUrl) << text;
        EXPECT_EQ(QUrl(*member.videoUrl), parsed) << text;
    }
}

TEST(QovaMemberRecord, ReadsLinksLanguagesAndGetters) {
    const QovaMember member = QovaMember::fromJson(memberJson(
        R"("languages":["Arabic"," ",7,"English "],"photoUrl":"https://cdn.example.com/a.jpg",)"
        R"("profileUrl":"https://zelto.ae/p/1","videoUrl":"https://video.example.com/v",)"
        R"("links":[{"label":"Projects","url":"https://zelto.ae/x"},{"label":"Linkedin","url":"https://linkedin.com/in/l"},)"
        R"({"label":"Site","url":"http://example.com"},"text"])"));
    // The blank and the number are dropped, but a kept language is not trimmed: "English " still
    // has its trailing space.
    EXPECT_EQ(member.languages, (QStringList{QStringLiteral("Arabic"), QStringLiteral("English ")}));
    EXPECT_FALSE(member.photoUrl) << "a photo only from the service host";
    EXPECT_TRUE(member.profileUrl);
    EXPECT_TRUE(member.videoUrl);
    // Of four entries one remains. The plain http address and the bare text are refused, and so is
    // the entry that points at the service's own host.
    ASSERT_EQ(member.links.size(), 1U);
    EXPECT_EQ(member.links.front().label, QStringLiteral("Linkedin"));
    EXPECT_EQ(member.links.front().url.toString(), QStringLiteral("https://linkedin.com/in/l"));
    EXPECT_EQ(member.displayId(), QStringLiteral("ZLT-0123456789ABCDEF"));
    // A profile page, a video and a web link do not amount to a contact.
    EXPECT_FALSE(member.hasContact());
    EXPECT_EQ(member.initials(), QStringLiteral("LH"));
    EXPECT_TRUE(member.searchable().contains(QStringLiteral("english")));

    // The search text folds every part, also when a part past dropped marks needs the full case mapping.
    const QovaMember greek = QovaMember::fromJson(memberJson(R"("bio":"أَحْمَد ÉTÉ ΑΘΗΝΑ Ünit")"));
    // Arabic vowel marks, the hamza and Latin accents are gone from the expected text, while the
    // Greek word is only put in lower case.
    EXPECT_TRUE(greek.searchable().contains(QString::fromUtf8("احمد ete αθηνα unit"))) << greek.searchable().toStdString();
}

TEST(QovaMemberRecord, Initials) {
    // The first two words count, not the first and the last as in the legacy contact record, so a
    // name of three words gives OB. One word gives one letter, and leading or repeated spaces make
    // no empty words. Letters are put in capitals but not folded: é becomes É, and the Arabic alef
    // keeps its hamza.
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
    // With zeltoOnly set, the whole host has to match, in either case: a longer host that starts
    // with the same name is refused, and so is another host with the name in its path. A port is
    // refused even when it is 443, the https default, and so is a user part. The admin path stays
    // refused when a letter is encoded, as %61 is "a", while /apix merely starts alike and passes.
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
        // Plain domains and paths are checked as written; anything else goes through the full parse.
        {"https://www.linkedin.com/in/x", false, true},
        {"https://a-b.zelto-x.ae/p_q~r.s/", false, true},
        {"https://zelto.ae", true, true},
        {"https://zelto.ae?from=app", true, true},
        {"https://ZELTO.ae/p/1", true, true},
        {"https://zelto.ae/api/admin", false, false},
        {"https://zelto.ae/%61pi/admin", false, false},
        {"https://zelto.ae.evil.example/p", true, false},
        {"https://evil.example/zelto.ae", true, false},
        // A scheme in capitals is https once parsed; the rules after it still hold.
        {"HTTPS://zelto.ae/p/1", true, true},
        {"Https://other.ae/p/1", false, true},
        {"HTTPS://zelto.ae:8443/p", false, false},
        {"HTTPS://user@zelto.ae/p", false, false},
        {"HTTPS://zelto.ae/api/admin/x", false, false},
        {"HTTP://zelto.ae/p/1", false, false},
    };
    for (const auto& entry : cases) {
        const QString text = QString::fromUtf8(entry.text);
        const std::optional<QUrl> url = publicUrl(text, entry.zeltoOnly);
        EXPECT_EQ(url.has_value(), entry.accepted) << entry.text;
        if (url) {
            // The result must equal a strict parse of the same text, so checking plain addresses
            // as written cannot lead to a different URL.
            EXPECT_EQ(*url, QUrl(text, QUrl::StrictMode)) << entry.text;
        }
    }
}

TEST(QovaSearchText, FoldsCaseAccentsHamzaAndDiacritics) {
    EXPECT_EQ(searchText(QStringLiteral("Élodie ÂNDRÉ")), QStringLiteral("elodie andre"));
    EXPECT_EQ(searchText(QString::fromUtf8("أَحمد")), QString::fromUtf8("احمد"));
    // Alef with hamza below and alef with madda both become a bare alef, and the final alef
    // maksura becomes yeh, so a name is found under either spelling.
    EXPECT_EQ(searchText(QString::fromUtf8("إيمان آل مصطفى")), QString::fromUtf8("ايمان ال مصطفي"));
    // The tatweel, a stroke that only stretches a word, is removed; left in, it would split the
    // letters of the search term.
    EXPECT_EQ(searchText(QString::fromUtf8("ـمـحـمد")), QString::fromUtf8("محمد"));
    // Letters that are not a base letter plus an accent stay as they are, while ñ and ç lose their
    // marks.
    EXPECT_EQ(searchText(QString::fromUtf8("æøß Ñ ç")), QString::fromUtf8("æøß n c"));
    // Texts outside the simple cases (Greek, Cyrillic, letters beyond Latin-1 and astral ones) take the
    // full case mapping and are folded the same way.
    EXPECT_EQ(searchText(QString::fromUtf8("ÉLODIE ΑΝΝΑ")), QString::fromUtf8("elodie αννα"));
    // Accents are dropped from Latin-1 letters only: ż here and ŷ below are put in lower case but
    // keep their marks.
    EXPECT_EQ(searchText(QString::fromUtf8("Żaneta ПЕТРОВ أَحمد")), QString::fromUtf8("żaneta петров احمد"));
    // The middle letter takes two UTF-16 units, so its case can be changed only when both are read
    // together.
    EXPECT_EQ(searchText(QString::fromUtf8("Ŷ 𐐀 Â")), QString::fromUtf8("ŷ 𐐨 a"));
}

TEST(QovaNumbersAndStatuses, GroupsWholePartAndReadsStatus) {
    EXPECT_EQ(publicNumber(QStringLiteral("2450000")), QStringLiteral("2,450,000"));
    // Commas go into the whole part only; the digits after the dot are copied as they are.
    EXPECT_EQ(publicNumber(QStringLiteral("1250000.75")), QStringLiteral("1,250,000.75"));
    EXPECT_EQ(publicNumber(QStringLiteral("999")), QStringLiteral("999"));
    EXPECT_EQ(publicNumber(QStringLiteral("On request")), QStringLiteral("On request"));
    // The status is trimmed, underscores and dashes become spaces, and the first letter is raised.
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
    // The price stays ungrouped here; putting in the commas is the work of publicNumber.
    EXPECT_EQ(project.price, QStringLiteral("1850000"));
    // A project photo may come from an outside host, unlike a member's photo.
    EXPECT_TRUE(project.photo);
    // An http address costs the project only that field, not the whole record.
    EXPECT_FALSE(project.url);
    // The project must name the member it is read for: another identity, a missing one or an empty
    // project id is refused.
    for (const char* json : {R"({"id":"p1","name":"A","zeltoId":"ZLT-FFFFFFFFFFFFFFFF"})", R"({"id":"","name":"A","zeltoId":"ZLT-0123456789ABCDEF"})",
                             R"({"id":"p1","name":"A"})"}) {
        EXPECT_THROW((void)QovaPublicProject::fromJson(boost::json::parse(json).as_object(), owner), QovaFormatError) << json;
    }
}

// Six members that share one name in different places: as the whole name, at its start, at its
// end, beside an accented word, and in Arabic script. This lets one query exercise each rank.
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
        // The index is padded to two digits after fourteen zeros, so the identity has the sixteen
        // digits the reader requires: index 3 ends in 03. This holds for up to 100 rows.
        json["zeltoId"] = "ZLT-00000000000000" + std::string(index < 10 ? "0" : "") + std::to_string(index);
        json["name"] = row[0];
        json["developer"] = row[1];
        json["languages"] = boost::json::array{row[2]};
        // An empty address does not refuse the member, it only leaves it without a video.
        json["videoUrl"] = row[4];
        members.push_back(QovaMember::fromJson(json));
        ++index;
    }
    return members;
}

// Comparing names in order checks the ranking as well as the selection, and a failure prints
// readable text instead of pointers.
QStringList names(const std::vector<const QovaMember*>& members) {
    QStringList out;
    for (const QovaMember* member : members) {
        out << member->name;
    }
    return out;
}

TEST(QovaFilterMembers, RanksExactThenPrefixThenContains) {
    const auto members = roster();
    // The query is trimmed and folded first. The exact name leads, then the name that starts with
    // it, then the two that hold it later on, in order of their folded names: j before n. The
    // Arabic spelling is not matched by Latin letters.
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
        // The sorted list is a separate copy with its own members, so the results can be compared
        // by name but not by pointer.
        EXPECT_EQ(names(filterMembers(sorted, {}, {}, text, false)), names(filterMembers(members, {}, {}, text, false))) << query;
    }
}

TEST(QovaFilterMembers, FiltersByTermsAcrossFieldsDeveloperLanguageAndVideo) {
    const auto members = roster();
    // The query is typed without the hamza that the stored name has; both fold to the same
    // letters.
    EXPECT_EQ(names(filterMembers(members, {}, {}, QString::fromUtf8("احمد"), false)),
              QStringList{QString::fromUtf8("أحمد الشامي")});
    EXPECT_EQ(names(filterMembers(members, {}, {}, QStringLiteral("jose"), false)), QStringList{QStringLiteral("José Ahmad")});
    // Each term must be found, but not in the same field: one matches the developer here and the
    // other a language. Members who match only the developer drop out.
    EXPECT_EQ(names(filterMembers(members, {}, {}, QStringLiteral("emaar french"), false)),
              QStringList{QStringLiteral("Noura Ahmad")});
    // The developer and language arguments narrow the list together, so the other member of the
    // same developer is left out.
    EXPECT_EQ(names(filterMembers(members, QStringLiteral("Sobha"), QStringLiteral("Russian"), {}, false)),
              QStringList{QStringLiteral("Ahmad")});
    EXPECT_EQ(names(filterMembers(members, {}, {}, {}, true)), QStringList{QStringLiteral("Ahmad Saleh")});
    EXPECT_TRUE(filterMembers(members, QStringLiteral("emaar"), {}, {}, false).empty()) << "developers match exactly";
}

// The keystroke filter of the directory page reads its members' texts from one block: it must give what
// the members' own texts give, for every filter.
TEST(QovaFilterMembers, TheIndexFiltersAsTheMembersThemselves) {
    const auto members = roster();
    const QovaMemberIndex index(members);
    ASSERT_EQ(index.members().size(), members.size());
    struct Case {
        const char* developer;
        const char* language;
        const char* query;
        bool videoOnly;
    };
    // The cases cover no filter at all, one and several terms, Arabic and accented names, each
    // filter argument used alone or with a query, and a query without a match.
    const Case cases[] = {{"", "", "", false},         {"", "", " ahmad ", false},      {"", "", "ahmad saleh", false},
                          {"", "", "احمد", false},     {"", "", "jose", false},          {"Emaar", "", "a", false},
                          {"", "French", "", false},    {"", "", "", true},               {"", "", "nour emaar arabic", false},
                          {"", "", "zzz", false},       {"", "", "ZLT-000000000000003", false}};
    for (const Case& c : cases) {
        const QString developer = QString::fromUtf8(c.developer);
        const QString language = QString::fromUtf8(c.language);
        const QString query = QString::fromUtf8(c.query);
        // The expected list is worked out by the plain filter for the same arguments, so the index
        // has to agree on the order too.
        EXPECT_EQ(names(index.filter(developer, language, query, c.videoOnly)),
                  names(filterMembers(members, developer, language, query, c.videoOnly)))
            << c.developer << " / " << c.language << " / " << c.query;
    }
    // A term never runs from one member's text into the next one's.
    const QString lastOfFirst = index.members()[0].searchable().right(3);
    const QString firstOfSecond = index.members()[1].searchable().left(3);
    EXPECT_TRUE(index.filter({}, {}, lastOfFirst + firstOfSecond, false).empty());
}

// The search finds a term exactly where QString::contains does: at every place of texts shorter and longer
// than the eight characters it compares at a time, at their very end, and not where only the term's first
// and last characters agree.
TEST(QovaSearchText, ContainsTextFindsWhatQStringFinds) {
    const QString base = QString::fromUtf8("emaar sales أحمد الهاشمي zoe ahmad saleh 0123456789 ahmed salah");
    // Lengths grow by 3 and starts by 2, which keeps the run short yet gives terms that are fully
    // inside the text, cut off by its end, or beyond it. The sizes lie on both sides of eight, and
    // 17 is one more than two full steps.
    for (qsizetype length = 0; length <= base.size(); length += 3) {
        const QString text = base.left(length);
        for (qsizetype start = 0; start < base.size(); start += 2) {
            for (const qsizetype size : {1, 2, 3, 5, 8, 9, 17}) {
                // Near the end mid() returns fewer characters than asked for, so short terms are
                // also tried there.
                const QString term = base.mid(start, size);
                EXPECT_EQ(containsText(text, term), text.contains(term)) << text.toStdString() << " / " << term.toStdString();
            }
        }
    }
    // An empty term is found in any text, even an empty one, as QString::contains has it.
    EXPECT_TRUE(containsText(QStringLiteral("abc"), QString()));
    EXPECT_TRUE(containsText(QString(), QString()));
    EXPECT_FALSE(containsText(QString(), QStringLiteral("a")));
    // The lengths and both end characters of the candidate fit, so only comparing the characters
    // between them rules it out.
    EXPECT_FALSE(containsText(QStringLiteral("ahmad salah and more"), QStringLiteral("ahmad saleh"))) << "first and last agree only";
    EXPECT_FALSE(containsText(QStringLiteral("ahmad"), QStringLiteral("ahmad saleh"))) << "longer than the text";
    EXPECT_TRUE(containsText(QStringLiteral("0123456789abcdefghijklmnopq"), QStringLiteral("opq"))) << "at the very end";
}

}  // namespace qova_directory_tests
