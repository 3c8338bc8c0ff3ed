#include "models/qova/qova_directory.h"

#include "utils/dotenv.h"
#include "utils/json_read.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qova_directory {
namespace {

// "^ZLT-[A-F0-9]{16}$", checked by hand (it runs for every member of a large answer).
bool isZeltoId(const QString& text) {
    if (text.size() != 20 || !text.startsWith(QLatin1String("ZLT-"))) {
        return false;
    }
    for (qsizetype index = 4; index < text.size(); ++index) {
        const char16_t c = text[index].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

// "^[A-Za-z0-9_-]{1,200}$".
bool isDirectoryId(const QString& text) {
    if (text.isEmpty() || text.size() > 200) {
        return false;
    }
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'-')) {
            return false;
        }
    }
    return true;
}

QChar folded(QChar c) {
    switch (c.unicode()) {
    case u'à': case u'á': case u'â': case u'ä': case u'ã': case u'å':
        return u'a';
    case u'è': case u'é': case u'ê': case u'ë':
        return u'e';
    case u'ì': case u'í': case u'î': case u'ï':
        return u'i';
    case u'ò': case u'ó': case u'ô': case u'ö': case u'õ':
        return u'o';
    case u'ù': case u'ú': case u'û': case u'ü':
        return u'u';
    case u'ç':
        return u'c';
    case u'ñ':
        return u'n';
    case 0x0623: case 0x0625: case 0x0622:
        return QChar(0x0627);
    case 0x0649:
        return QChar(0x064A);
    default:
        return c;
    }
}

bool dropped(char16_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640;
}


}  // namespace

QString serviceHost() {
    const QString value = appEnv().valueOr(QStringLiteral("ZELTO_PUBLIC_SERVICE_HOST"), QString()).trimmed();
    return value.isEmpty() ? QStringLiteral("zelto.ae") : value;
}

QString field(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size())).trimmed();
}

namespace {

std::optional<QUrl> publicUrlOn(const QString& text, const QString* host);

}  // namespace

std::optional<QUrl> publicUrl(const QString& text, bool zeltoOnly) {
    if (!zeltoOnly) {
        return publicUrlOn(text, nullptr);
    }
    const QString host = serviceHost();
    return publicUrlOn(text, &host);
}

namespace {

// Where the authority of an https address ends: at the path, the query or the fragment, or the end.
qsizetype authorityEnd(const QString& text, qsizetype from) {
    for (qsizetype index = from; index < text.size(); ++index) {
        const char16_t c = text[index].unicode();
        if (c == u'/' || c == u'?' || c == u'#') {
            return index;
        }
    }
    return text.size();
}

bool isLowerAlnum(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Whether `authority` is a plain lower-case domain name whose last label begins with a letter: what the
// URL parser keeps exactly as written (no user, port, IP address, international name or case to fold).
bool isPlainDomain(QStringView authority) {
    if (authority.isEmpty() || !isLowerAlnum(authority.front().unicode()) || !isLowerAlnum(authority.back().unicode())) {
        return false;
    }
    qsizetype lastLabel = 0;
    for (qsizetype index = 0; index < authority.size(); ++index) {
        const char16_t c = authority[index].unicode();
        if (c == u'.') {
            if (authority[index - 1] == u'.' || authority[index - 1] == u'-' || !isLowerAlnum(authority[index + 1].unicode())) {
                return false;
            }
            lastLabel = index + 1;
        } else if (c == u'-') {
            if (authority[index - 1] == u'.') {
                return false;
            }
        } else if (!isLowerAlnum(c)) {
            return false;
        }
    }
    if (authority.size() > 253 || authority.startsWith(u"xn--") || authority.contains(u".xn--")) {
        return false;
    }
    // No label longer than a domain name allows.
    for (qsizetype from = 0; from < authority.size();) {
        const qsizetype dot = authority.indexOf(u'.', from);
        const qsizetype to = dot < 0 ? authority.size() : dot;
        if (to - from > 63) {
            return false;
        }
        from = to + 1;
    }
    return authority[lastLabel] >= u'a' && authority[lastLabel] <= u'z';
}

// Whether the path is made of letters, digits, "-._~" and "/" only: nothing to decode or check further.
bool isPlainPath(QStringView path) {
    return std::all_of(path.begin(), path.end(), [](QChar qc) {
        const char16_t c = qc.unicode();
        return isLowerAlnum(c) || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.' || c == u'_' || c == u'~' || c == u'/';
    });
}

// How an address fares before any parse: refused, plain (a public address as written), or one to parse.
enum class Shape { refused, plain, toParse };

Shape shapeOf(const QString& text, const QString* host) {
    // Only https; and no colon anywhere in the authority (no port, no user with a password).
    static const QLatin1String scheme("https://");
    if (!text.startsWith(scheme)) {
        // A scheme in capitals is still https once parsed (and the colon rule is written for the small
        // letters only); anything else is no https address.
        return text.startsWith(scheme, Qt::CaseInsensitive) ? Shape::toParse : Shape::refused;
    }
    const qsizetype end = authorityEnd(text, scheme.size());
    const QStringView authority = QStringView(text).sliced(scheme.size(), end - scheme.size());
    if (authority.contains(u':')) {
        return Shape::refused;
    }
    // Most addresses are a plain domain and path: checked here as they are written, which is how the
    // parser would give them back (the full checks cost twice the parse for thousands of links).
    const QStringView path = QStringView(text).sliced(end);
    if (!isPlainDomain(authority) || !isPlainPath(path)) {
        return Shape::toParse;
    }
    if (path.startsWith(u"/api/admin") || (host != nullptr && authority != *host)) {
        return Shape::refused;
    }
    return Shape::plain;
}

// The full checks of an address that is not plain.
std::optional<QUrl> parsedPublicUrl(const QString& text, const QString* host) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.port() != -1 || url.path().startsWith(QLatin1String("/api/admin"))) {
        return std::nullopt;
    }
    if (host != nullptr && url.host() != *host) {
        return std::nullopt;
    }
    return url;
}

// A public https address; with `host`, on that host exactly.
std::optional<QUrl> publicUrlOn(const QString& text, const QString* host) {
    switch (shapeOf(text, host)) {
    case Shape::refused:
        return std::nullopt;
    case Shape::plain:
    {
        // Nothing in such an address for the strict parse to refuse or the tolerant one to mend.
        QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid()) {
            return std::nullopt;
        }
        return url;
    }
    case Shape::toParse:
        break;
    }
    return parsedPublicUrl(text, host);
}

// The same as an address whose URL is made when it is used: a plain one as written, any other in the
// parser's encoded form (which parses back to the same URL).
std::optional<QovaAddress> publicAddressOn(const QString& text, const QString* host) {
    switch (shapeOf(text, host)) {
    case Shape::refused:
        return std::nullopt;
    case Shape::plain:
        return QovaAddress(text);
    case Shape::toParse:
        break;
    }
    if (const std::optional<QUrl> url = parsedPublicUrl(text, host)) {
        return QovaAddress(url->toString(QUrl::FullyEncoded));
    }
    return std::nullopt;
}

}  // namespace

namespace {

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
}

// The lower case of characters whose case is simple (ASCII, Latin-1 letters, the Arabic block);
// none for any other, which the full case mapping handles.
std::optional<char16_t> simpleLower(char16_t c) {
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    }
    if (c >= 0x0600 && c <= 0x06FF) {
        return c;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c <= 0xFF) {
        return c;
    }
    return std::nullopt;
}

}  // namespace

QString searchText(const QString& text) {
    // Lowered, folded and stripped in one pass while every character's case is simple (the names, bios
    // and titles of the directory nearly always are); the full case mapping otherwise.
    QString out(text.size(), Qt::Uninitialized);
    QChar* write = out.data();
    bool simple = true;
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            // ASCII has nothing to fold or drop: only its capitals change.
            *write++ = asciiLower(c.unicode());
            continue;
        }
        const std::optional<char16_t> lower = simpleLower(c.unicode());
        if (!lower) {
            simple = false;
            break;
        }
        if (!dropped(*lower)) {
            *write++ = folded(QChar(*lower));
        }
    }
    if (simple) {
        out.truncate(write - out.constData());
        return out;
    }
    out = text.toLower();
    write = out.data();
    const QChar* read = write;
    const QChar* end = read + out.size();
    for (; read != end; ++read) {
        if (!dropped(read->unicode())) {
            *write++ = folded(*read);
        }
    }
    out.truncate(write - out.constData());
    return out;
}

namespace {

// searchText of a text of the caller's own, folded where it lies when its case is simple (no second
// buffer for a large answer's thousands of search texts).
QString searchTextOf(QString text) {
    QChar* write = text.data();
    for (const QChar* read = write, *end = write + text.size(); read != end; ++read) {
        if (read->unicode() < 0x80) {
            *write++ = asciiLower(read->unicode());
            continue;
        }
        const std::optional<char16_t> lower = simpleLower(read->unicode());
        if (!lower) {
            // What is folded stays; the rest takes the full case mapping.
            const QString rest = searchText(QString(read, end - read));
            text.truncate(write - text.constData());
            return text + rest;
        }
        if (!dropped(*lower)) {
            *write++ = folded(QChar(*lower));
        }
    }
    text.truncate(write - text.constData());
    return text;
}

}  // namespace

QString publicNumber(const QString& price) {
    bool ok = false;
    (void)price.trimmed().toDouble(&ok);
    if (!ok || price.trimmed().isEmpty()) {
        return price;
    }
    static const QRegularExpression groups(QStringLiteral("(\\d)(?=(\\d{3})+(?!\\d))"));
    const QStringList pieces = price.split(u'.');
    QString whole = pieces.front();
    whole.replace(groups, QStringLiteral("\\1,"));
    if (pieces.size() == 1) {
        return whole;
    }
    return whole + u'.' + pieces.mid(1).join(u'.');
}

QString projectStatus(const QString& status) {
    QString text = status.trimmed();
    text.replace(u'_', u' ').replace(u'-', u' ');
    if (text.isEmpty()) {
        return {};
    }
    return text.left(1).toUpper() + text.mid(1);
}

bool containsText(QStringView text, QStringView term) {
    const qsizetype length = term.size();
    if (length == 0) {
        return true;
    }
    if (length > text.size()) {
        return false;
    }
    const char16_t* hay = text.utf16();
    const char16_t* needle = term.utf16();
    const char16_t first = needle[0];
    const char16_t last = needle[length - 1];
    // The characters between the first and the last, compared once both match.
    const std::size_t middleBytes = sizeof(char16_t) * static_cast<std::size_t>(std::max<qsizetype>(length - 2, 0));
    const auto middleMatches = [&](qsizetype at) { return std::memcmp(hay + at + 1, needle + 1, middleBytes) == 0; };
    const qsizetype lastStart = text.size() - length;
    qsizetype at = 0;
#if defined(__SSE2__)
    // Eight starts at a time: the lanes whose first and last characters both match are checked in full.
    const __m128i firsts = _mm_set1_epi16(static_cast<short>(first));
    const __m128i lasts = _mm_set1_epi16(static_cast<short>(last));
    for (; at + 7 <= lastStart; at += 8) {
        const __m128i starting = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at));
        const __m128i ending = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + at + length - 1));
        auto lanes = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(starting, firsts), _mm_cmpeq_epi16(ending, lasts))));
        while (lanes != 0) {
            const int bit = __builtin_ctz(lanes);
            if (middleMatches(at + bit / 2)) {
                return true;
            }
            lanes &= ~(3U << bit);
        }
    }
#endif
    for (; at <= lastStart; ++at) {
        if (hay[at] == first && hay[at + length - 1] == last && middleMatches(at)) {
            return true;
        }
    }
    return false;
}

QStringList searchTerms(const QString& query) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return searchText(query).trimmed().split(space, Qt::SkipEmptyParts);
}

namespace {

QString searchableOf(const QovaMember& member) {
    const std::array<const QString*, 6> parts{&member.name, &member.developer, &member.title, &member.bio, &member.zeltoId,
                                              &member.qovaId};
    qsizetype size = 0;
    for (const QString* part : parts) {
        size += part->size() + 1;
    }
    for (const QString& language : member.languages) {
        size += language.size() + 1;
    }
    QString joined;
    joined.reserve(size);
    for (const QString* part : parts) {
        joined += *part;
        joined += u' ';
    }
    for (const QString& language : member.languages) {
        joined += language;
        joined += u' ';
    }
    joined.chop(1);
    return searchTextOf(std::move(joined));
}

struct Filter {
    const QString& developer;
    const QString& language;
    bool videoOnly;
    [[nodiscard]] bool passes(const QovaMember& member) const {
        return (developer.isEmpty() || member.developer == developer) &&
               (language.isEmpty() || member.languages.contains(language)) && (!videoOnly || member.videoUrl);
    }
};

bool containsAll(const QString& text, const QStringList& terms) {
    return std::all_of(terms.begin(), terms.end(), [&text](const QString& term) { return containsText(text, term); });
}

// The plain search (QString::contains), as the plain approach has it.
bool containsAllPlain(const QString& text, const QStringList& terms) {
    return std::all_of(terms.begin(), terms.end(), [&text](const QString& term) { return text.contains(term); });
}

int rankOf(const QString& foldedName, const QString& foldedQuery) {
    return foldedName == foldedQuery ? 0 : foldedName.startsWith(foldedQuery) ? 1 : 2;
}

}  // namespace

namespace {

// The members in their order, by rank: the folded name equal to the folded query, beginning with it, the rest.
template <class Matches>
std::vector<const QovaMember*> rankedInOrder(const std::vector<QovaMember>& members, const QString& foldedQuery,
                                             Matches matches) {
    std::array<std::vector<const QovaMember*>, 3> ranks;
    for (std::size_t index = 0; index < members.size(); ++index) {
        if (matches(index)) {
            const QovaMember& member = members[index];
            ranks[static_cast<std::size_t>(rankOf(member.foldedName(), foldedQuery))].push_back(&member);
        }
    }
    std::vector<const QovaMember*> out = std::move(ranks[0]);
    out.reserve(out.size() + ranks[1].size() + ranks[2].size());
    out.insert(out.end(), ranks[1].begin(), ranks[1].end());
    out.insert(out.end(), ranks[2].begin(), ranks[2].end());
    return out;
}

}  // namespace

std::vector<const QovaMember*> filterMembers(const std::vector<QovaMember>& members, const QString& developer,
                                             const QString& language, const QString& query, bool videoOnly) {
    const QStringList terms = searchTerms(query);
    const QString foldedQuery = searchText(query.trimmed());
    const Filter filter{developer, language, videoOnly};
    const auto byName = [](const QovaMember& a, const QovaMember& b) { return a.foldedName() < b.foldedName(); };
    // Members already in folded-name order (the directory page keeps them so) need no sort: each rank
    // is filled in that order and the ranks are joined.
    if (std::is_sorted(members.begin(), members.end(), byName)) {
        return rankedInOrder(members, foldedQuery, [&](std::size_t index) {
            return filter.passes(members[index]) && containsAll(members[index].searchable(), terms);
        });
    }
    struct Ranked {
        int rank;
        const QovaMember* member;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(members.size());
    for (const QovaMember& member : members) {
        if (filter.passes(member) && containsAll(member.searchable(), terms)) {
            ranked.push_back({rankOf(member.foldedName(), foldedQuery), &member});
        }
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        return a.member->foldedName() < b.member->foldedName();
    });
    std::vector<const QovaMember*> out;
    out.reserve(ranked.size());
    for (const Ranked& entry : ranked) {
        out.push_back(entry.member);
    }
    return out;
}


void sortByFoldedName(std::vector<QovaMember>& members) {
    std::stable_sort(members.begin(), members.end(),
                     [](const QovaMember& a, const QovaMember& b) { return a.foldedName() < b.foldedName(); });
}

std::vector<const QovaMember*> filterMembersFoldingEach(const std::vector<QovaMember>& members,
                                                        const QString& developer, const QString& language,
                                                        const QString& query, bool videoOnly) {
    const QStringList terms = searchTerms(query);
    const QString foldedQuery = searchText(query.trimmed());
    const Filter filter{developer, language, videoOnly};
    std::vector<const QovaMember*> out;
    for (const QovaMember& member : members) {
        if (filter.passes(member) && containsAllPlain(searchableOf(member), terms)) {
            out.push_back(&member);
        }
    }
    std::sort(out.begin(), out.end(), [&foldedQuery](const QovaMember* a, const QovaMember* b) {
        const QString nameA = searchText(a->name);
        const QString nameB = searchText(b->name);
        const int rankA = rankOf(nameA, foldedQuery);
        const int rankB = rankOf(nameB, foldedQuery);
        return rankA != rankB ? rankA < rankB : nameA < nameB;
    });
    return out;
}

}  // namespace qova_directory

using qova_directory::field;

QovaMemberIndex::QovaMemberIndex(std::vector<QovaMember> members) : m_members(std::move(members)) {
    qova_directory::sortByFoldedName(m_members);
    qsizetype size = 0;
    for (const QovaMember& member : m_members) {
        size += member.searchable().size();
    }
    m_texts.reserve(size);
    m_starts.reserve(m_members.size() + 1);
    for (const QovaMember& member : m_members) {
        m_starts.push_back(m_texts.size());
        m_texts += member.searchable();
    }
    m_starts.push_back(m_texts.size());
}

std::vector<const QovaMember*> QovaMemberIndex::filter(const QString& developer, const QString& language,
                                                       const QString& query, bool videoOnly) const {
    const QStringList terms = qova_directory::searchTerms(query);
    const QString foldedQuery = qova_directory::searchText(query.trimmed());
    const qova_directory::Filter filter{developer, language, videoOnly};
    const QStringView texts(m_texts);
    return qova_directory::rankedInOrder(m_members, foldedQuery, [&](std::size_t index) {
        const QStringView text = texts.sliced(m_starts[index], m_starts[index + 1] - m_starts[index]);
        return filter.passes(m_members[index]) &&
               std::all_of(terms.begin(), terms.end(), [text](const QString& term) { return qova_directory::containsText(text, term); });
    });
}

QovaMember QovaMember::fromJson(const boost::json::object& json) {
    return fromJson(json, qova_directory::serviceHost());
}

namespace {

// The values of a member record's keys, found in one pass over the record (a large answer holds thousands
// of records: one lookup per key would walk each of them a dozen times).
struct MemberEntries {
    enum Key { directoryId, zeltoId, qovaId, name, developer, status, bio, title, email, phone, whatsapp, photoUrl,
               profileUrl, videoUrl, languages, links, count };
    static constexpr std::array<std::string_view, count> names{
        "directoryId", "zeltoId", "qovaId", "name",     "developer",  "status",   "bio",       "title",
        "email",       "phone",   "whatsapp", "photoUrl", "profileUrl", "videoUrl", "languages", "links"};
    const boost::json::object& json;
    std::array<const boost::json::value*, count> values{};

    explicit MemberEntries(const boost::json::object& record) : json(record) {
        for (const boost::json::key_value_pair& entry : json) {
            const std::string_view key(entry.key().data(), entry.key().size());
            for (std::size_t index = 0; index < names.size(); ++index) {
                if (names[index] == key) {
                    values[index] = &entry.value();
                    break;
                }
            }
        }
    }
    // The trimmed text, or "" for anything that is not a JSON text (as qova_directory::field).
    [[nodiscard]] QString text(Key key) const {
        const boost::json::value* value = values[key];
        if (value == nullptr || !value->is_string()) {
            return {};
        }
        return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size())).trimmed();
    }
    // The array, none when absent or null; another kind of value fails as json_read::array fails.
    [[nodiscard]] const boost::json::array* array(Key key) const {
        const boost::json::value* value = values[key];
        if (value == nullptr || value->is_null()) {
            return nullptr;
        }
        if (const boost::json::array* list = value->if_array()) {
            return list;
        }
        return json_read::array(json, names[key]);
    }
};

}  // namespace

QovaMember QovaMember::fromJson(const boost::json::object& json, const QString& serviceHost) {
    using Key = MemberEntries::Key;
    const MemberEntries entries(json);
    const auto urlField = [&entries](Key key, const QString* host) {
        return qova_directory::publicAddressOn(entries.text(key), host);
    };
    QovaMember member;
    member.directoryId = entries.text(Key::directoryId);
    member.zeltoId = entries.text(Key::zeltoId);
    member.qovaId = entries.text(Key::qovaId);
    member.name = entries.text(Key::name);
    member.developer = entries.text(Key::developer);
    const boost::json::value* status = entries.values[Key::status];
    if (!qova_directory::isZeltoId(member.zeltoId) || !qova_directory::isDirectoryId(member.directoryId) || member.name.isEmpty() ||
        member.developer.isEmpty() || status == nullptr || !status->is_string() || status->get_string() != "qova") {
        throw QovaFormatError("Invalid public person");
    }
    member.bio = entries.text(Key::bio);
    member.title = entries.text(Key::title);
    member.email = entries.text(Key::email);
    member.phone = entries.text(Key::phone);
    member.whatsapp = entries.text(Key::whatsapp);
    member.photoUrl = urlField(Key::photoUrl, &serviceHost);
    member.profileUrl = urlField(Key::profileUrl, &serviceHost);
    member.videoUrl = urlField(Key::videoUrl, nullptr);
    if (const boost::json::array* languages = entries.array(Key::languages)) {
        for (const boost::json::value& language : *languages) {
            if (language.is_string()) {
                const QString text = QString::fromUtf8(language.get_string().data(),
                                                       static_cast<qsizetype>(language.get_string().size()));
                if (!text.trimmed().isEmpty()) {
                    member.languages.append(text);
                }
            }
        }
    }
    if (const boost::json::array* links = entries.array(Key::links)) {
        for (const boost::json::value& link : *links) {
            if (const boost::json::object* object = link.if_object()) {
                QString label = field(*object, "label");
                if (label == QLatin1String("Projects")) {
                    continue;
                }
                if (std::optional<QovaAddress> url = qova_directory::publicAddressOn(field(*object, "url"), nullptr)) {
                    member.links.push_back({std::move(label), std::move(*url)});
                }
            }
        }
    }
    member.m_searchable = qova_directory::searchableOf(member);
    member.m_foldedName = qova_directory::searchText(member.name);
    return member;
}

QString QovaMember::initials() const {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList words = name.split(space, Qt::SkipEmptyParts);
    QString out;
    for (qsizetype index = 0; index < words.size() && index < 2; ++index) {
        const QString& word = words[index];
        out += word.left(word.front().isHighSurrogate() && word.size() > 1 ? 2 : 1);
    }
    return out.toUpper();
}

QovaPublicProject QovaPublicProject::fromJson(const boost::json::object& json, const QString& memberZeltoId) {
    QovaPublicProject project;
    project.id = field(json, "id");
    project.name = field(json, "name");
    const boost::json::value* zeltoId = json.if_contains("zeltoId");
    const bool sameMember = zeltoId != nullptr && zeltoId->is_string() &&
                            QString::fromUtf8(zeltoId->get_string().data(),
                                              static_cast<qsizetype>(zeltoId->get_string().size())) == memberZeltoId;
    if (project.id.isEmpty() || project.name.isEmpty() || !sameMember) {
        throw QovaFormatError("Invalid project association");
    }
    project.area = field(json, "area");
    project.status = field(json, "status");
    project.photo = qova_directory::publicUrl(field(json, "photo"));
    project.url = qova_directory::publicUrl(field(json, "url"));
    if (const boost::json::value* price = json.if_contains("price"); price != nullptr && !price->is_null()) {
        project.price = json_read::textForm(*price);
    }
    return project;
}
