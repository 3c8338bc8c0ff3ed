// Paging through the launch catalogue and reading its records for the CRM pickers.
#include "services/crm_integrations/catalogue_lookup.h"

#include "networks/resource_api/api_client.h"
#include "networks/resource_api/resource_registry.h"
#include "utils/checked_integer.h"
#include "utils/clock.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>

namespace crm_home {

// Pages through the launch catalogue and turns its loosely shaped JSON records into sorted lists
// of developers and projects. fetchDevelopers and fetchProjects both call readAll, which follows
// cursors until the pages end, then skip archived records, read the rest through lists of
// candidate paths and collect the results in an OrderedTable. The read functions treat a missing,
// null or blank value as a reason to try the next path. The keys made here ignore case and
// repeated blanks, so "  Palm   Hills " and "palm hills" are equal.
QString developerNameKey(const QString& name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return name.trimmed().toLower().replace(spaces, QStringLiteral(" "));
}

// Each part is normalised on its own, so blanks beside the separator cannot creep into the key.
// The separator keeps the pairs "ab", "c" and "a", "bc" apart.
QString projectLookupKey(const QString& projectName, const QString& developerName) {
    return developerNameKey(projectName) + u'|' + developerNameKey(developerName);
}

}  // namespace crm_home

namespace catalogue_lookup {
namespace {

// In these lists the order is the priority: the first path with a usable value wins. Put a new
// path where it should rank, not simply at the end.
const QStringList kStatusPaths{QStringLiteral("status"), QStringLiteral("availability_status"),
                               QStringLiteral("project_status")};
const QStringList kSyncStatusPaths{QStringLiteral("syncStatus"), QStringLiteral("sync_status")};
const QStringList kDeveloperNamePaths{
    QStringLiteral("developer.name"),   QStringLiteral("project.developer.name"),
    QStringLiteral("data.project.developer.name"), QStringLiteral("developerName"),
    QStringLiteral("developer_name"),   QStringLiteral("project.developerName")};
const QStringList kDeveloperPhonePaths{QStringLiteral("developer.phone"), QStringLiteral("developer.contact"),
                                       QStringLiteral("project.developer.phone"),
                                       QStringLiteral("data.project.developer.phone")};
const QStringList kDeveloperWebsitePaths{QStringLiteral("developer.website"),
                                         QStringLiteral("project.developer.website"),
                                         QStringLiteral("data.project.developer.website")};
const QStringList kDeveloperAboutPaths{QStringLiteral("developer.about"), QStringLiteral("project.developer.about"),
                                       QStringLiteral("data.project.developer.about")};
// The nested project's name ranks ahead of the record's own "name" and "title", which are read
// only when no more specific place has text.
const QStringList kProjectNamePaths{QStringLiteral("project.name"), QStringLiteral("data.project.name"),
                                    QStringLiteral("projectName"),  QStringLiteral("project_name"),
                                    QStringLiteral("name"),         QStringLiteral("title")};
const QStringList kLocationPaths{QStringLiteral("location"),         QStringLiteral("area"),
                                 QStringLiteral("normalizedArea"),   QStringLiteral("normalized_area"),
                                 QStringLiteral("project.location"), QStringLiteral("project.area"),
                                 QStringLiteral("data.project.location")};
const QStringList kPropertyTypePaths{QStringLiteral("propertyType"), QStringLiteral("property_type"),
                                     QStringLiteral("type"),         QStringLiteral("assetType"),
                                     QStringLiteral("asset_type"),   QStringLiteral("project.propertyType"),
                                     QStringLiteral("project.property_type")};
const QStringList kPricePaths{QStringLiteral("priceFrom"),      QStringLiteral("price_from"),
                              QStringLiteral("startingPrice"),  QStringLiteral("starting_price"),
                              QStringLiteral("minPrice"),       QStringLiteral("min_price"),
                              QStringLiteral("project.priceFrom"), QStringLiteral("project.price_from")};
const QStringList kYearPaths{QStringLiteral("handoverYear"),   QStringLiteral("handover_year"),
                             QStringLiteral("handover"),       QStringLiteral("completionYear"),
                             QStringLiteral("completion_year"), QStringLiteral("deliveryYear"),
                             QStringLiteral("delivery_year"),  QStringLiteral("project.handoverYear"),
                             QStringLiteral("project.handover_year")};
const QStringList kPaymentPlanPaths{QStringLiteral("paymentPlan"), QStringLiteral("payment_plan"),
                                    QStringLiteral("plan"), QStringLiteral("project.paymentPlan"),
                                    QStringLiteral("project.payment_plan")};
const QStringList kDescriptionPaths{QStringLiteral("description"), QStringLiteral("about"),
                                    QStringLiteral("summary"),     QStringLiteral("notes"),
                                    QStringLiteral("project.description"), QStringLiteral("project.about"),
                                    QStringLiteral("data.project.description")};

// The value a dotted path finds: none as soon as a step is not an object, is absent or is null.
const boost::json::value* walk(const boost::json::object& record, const QString& path) {
    const boost::json::object* current = &record;
    const QStringList steps = path.split(u'.');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QByteArray key = steps[i].toUtf8();
        // The length is passed along with the pointer, so the key is matched by its UTF-8 bytes
        // without relying on a terminator.
        const boost::json::value* found = current->if_contains(std::string_view(key.constData(), key.size()));
        if (found == nullptr || found->is_null()) {
            return nullptr;
        }
        if (i + 1 == steps.size()) {
            return found;
        }
        if (!found->is_object()) {
            return nullptr;
        }
        current = &found->get_object();
    }
    return nullptr;
}

// Boost.JSON keeps numbers in three kinds, and a parsed whole number lands in uint64 only when it
// is too large for int64; all three must be asked for.
bool isNumber(const boost::json::value& value) {
    return value.is_int64() || value.is_uint64() || value.is_double();
}

// Call it only after isNumber: the last return takes the value for a double without checking.
// Integers beyond 2^53 may lose their lowest digits.
double numberOf(const boost::json::value& value) {
    if (value.is_int64()) {
        return static_cast<double>(value.get_int64());
    }
    if (value.is_uint64()) {
        return static_cast<double>(value.get_uint64());
    }
    return value.get_double();
}

// Lower-cased, only a–z, 0–9 and blanks, then the name key.
QString reducedKey(const QString& text) {
    QString kept;
    for (const QChar c : text.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ') {
            kept.append(c);
        }
    }
    return crm_home::developerNameKey(kept);
}

}  // namespace

QString readString(const boost::json::object& record, const QStringList& paths) {
    for (const QString& path : paths) {
        const boost::json::value* value = walk(record, path);
        if (value == nullptr) {
            continue;
        }
        const QString text = json_read::textForm(*value).trimmed();
        // A value that is blank after trimming does not end the search, so an empty field cannot
        // hide a filled one further down the list.
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

double readDouble(const boost::json::object& record) {
    static const QRegularExpression decimal(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    for (const QString& path : kPricePaths) {
        const boost::json::value* value = walk(record, path);
        if (value == nullptr) {
            continue;
        }
        // A JSON number is final, even 0; only text without digits moves the search on to the next
        // path.
        if (isNumber(*value)) {
            return numberOf(*value);
        }
        // Commas go first because the pattern would stop at them: "From 1,250,000" becomes "From
        // 1250000" and reads as 1250000, not 1.
        const QString text = json_read::textForm(*value).remove(u',');
        const QRegularExpressionMatch match = decimal.match(text);
        if (match.hasMatch()) {
            return match.captured(0).toDouble();
        }
    }
    return 0;
}

// Takes a positive number as it stands, or the first "20" followed by two digits in a text, so "Q4
// 2027" gives 2027. Places that offer neither are passed over, and fallbackYear is returned when
// none is left.
std::int64_t readYear(const boost::json::object& record, std::int64_t fallbackYear) {
    static const QRegularExpression year(QStringLiteral("20\\d\\d"));
    for (const QString& path : kYearPaths) {
        const boost::json::value* value = walk(record, path);
        if (value == nullptr) {
            continue;
        }
        if (isNumber(*value) && numberOf(*value) > 0) {
            if (value->is_double()) {
                // A year no integer holds is none: the next place is read.
                if (const auto whole = checked_integer::inRange<std::int64_t>(value->get_double())) {
                    return *whole;
                }
                continue;
            }
            // An unsigned value may exceed int64, so it is clamped instead of cast, which could
            // turn it negative.
            return value->is_int64() ? value->get_int64()
                                     : checked_integer::clamped<std::int64_t>(value->get_uint64());
        }
        const QRegularExpressionMatch match = year.match(json_read::textForm(*value));
        if (match.hasMatch()) {
            return match.captured(0).toLongLong();
        }
    }
    return fallbackYear;
}

// The name is the one required field; phone, website and about may come back empty.
std::optional<CrmProjectDeveloperLookup> developerFromRecord(const boost::json::object& record) {
    const QString name = readString(record, kDeveloperNamePaths);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return CrmProjectDeveloperLookup{name, readString(record, kDeveloperPhonePaths),
                                     readString(record, kDeveloperWebsitePaths),
                                     readString(record, kDeveloperAboutPaths)};
}

QString stripWrappingQuotes(const QString& text) {
    QString rest = text.trimmed();
    // Peels matching pairs layer by layer, so a name in double quotes around single quotes loses
    // both. The size check spares a lone quote, which starts and ends with itself.
    while (rest.size() >= 2 && ((rest.startsWith(u'"') && rest.endsWith(u'"')) ||
                                (rest.startsWith(u'\'') && rest.endsWith(u'\'')))) {
        rest = rest.mid(1, rest.size() - 2).trimmed();
    }
    return rest;
}

// Removes the developer's name from the front of a project title. With developer "Acme", the title
// Acme - "Palm Heights" loses "Acme - " to the pattern and then its quotes, leaving Palm Heights.
// Without a developer only the wrapping quotes go.
QString projectNameOnly(const QString& projectName, const QString& developerName) {
    QString rest = projectName.trimmed();
    const QString developer = developerName.trimmed();
    if (rest.isEmpty() || developer.isEmpty()) {
        return stripWrappingQuotes(rest);
    }
    // The developer's name is escaped because it is data: a dot or bracket in it must match
    // itself. The anchor limits the removal to the start, and the separators after the name go
    // with it.
    const QRegularExpression leading(QStringLiteral("^") + QRegularExpression::escape(developer) +
                                         QStringLiteral("\\s*[-:|/,]*\\s*"),
                                     QRegularExpression::CaseInsensitiveOption);
    rest = rest.remove(leading).trimmed();
    const qsizetype quote = rest.indexOf(u'"');
    // Handles a developer written differently before a quoted title. For developer "Acme
    // Properties LLC" and the title Acme Properties "Palm", the pattern finds nothing, but the
    // prefix holds the first word "acme", so the text is cut at the quote. A quote at position 0
    // has no prefix to judge.
    if (quote > 0) {
        const QString prefixKey = reducedKey(rest.left(quote));
        const QString developerKey = reducedKey(developer);
        const QString firstWord = developerKey.section(u' ', 0, 0);
        const QStringList prefixWords = prefixKey.split(u' ', Qt::SkipEmptyParts);
        if (prefixKey == developerKey || (!firstWord.isEmpty() && prefixWords.contains(firstWord))) {
            rest = rest.mid(quote).trimmed();
        }
    }
    return stripWrappingQuotes(rest);
}

// Lower-cased here because isArchived and projectFromRecord compare against lower-case words.
QString statusOf(const boost::json::object& record) {
    return readString(record, kStatusPaths).toLower();
}

// Either status is enough: a record whose own status is live is still left out when its sync
// status says archived.
bool isArchived(const boost::json::object& record) {
    return statusOf(record) == u"archived" || readString(record, kSyncStatusPaths).toLower() == u"archived";
}

// A project needs a name, but not a developer; without one the developer fields stay empty.
// `status` must already be lower case, as statusOf returns it.
std::optional<CrmZeltoProjectLookup> projectFromRecord(const boost::json::object& record, const QString& status,
                                                       std::int64_t fallbackYear) {
    const QString projectName = readString(record, kProjectNamePaths);
    if (projectName.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<CrmProjectDeveloperLookup> developer = developerFromRecord(record);
    CrmZeltoProjectLookup project;
    project.developerName = developer ? developer->name : QString();
    // developerName has to be set before this line, since it is what gets cut from the title.
    project.name = projectNameOnly(projectName, project.developerName);
    if (developer) {
        project.developerPhone = developer->phone;
        project.developerWebsite = developer->website;
        project.developerAbout = developer->about;
    }
    project.location = readString(record, kLocationPaths);
    project.propertyType = readString(record, kPropertyTypePaths);
    project.priceFrom = readDouble(record);
    project.handoverYear = readYear(record, fallbackYear);
    project.paymentPlan = readString(record, kPaymentPlanPaths);
    // Everything but these two words counts as active, including a record with no status at all.
    project.active = status != u"inactive" && status != u"sold_out";
    project.description = readString(record, kDescriptionPaths);
    return project;
}

// An explicit true under either spelling ends the paging even if a cursor is present. A flag that
// is not a boolean is ignored, and a null, absent or empty cursor also means the end.
std::optional<QString> nextCursor(const boost::json::object& meta) {
    for (const char* key : {"isDone", "is_done"}) {
        if (const auto* done = meta.if_contains(key); done != nullptr && done->is_bool() && done->get_bool()) {
            return std::nullopt;
        }
    }
    const auto* cursor = meta.if_contains("nextCursor");
    if (cursor == nullptr || cursor->is_null()) {
        return std::nullopt;
    }
    const QString text = json_read::textForm(*cursor);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace catalogue_lookup

namespace {

// A keyed table that keeps the order of first insertion; a later value replaces an earlier one in place.
template <class Value>
class OrderedTable {
public:
    void put(const QString& key, Value value) {
        const auto found = m_index.constFind(key);
        // Positions in m_index stay right because put only appends or overwrites and never removes
        // or moves a value.
        if (found != m_index.cend()) {
            m_values[*found] = std::move(value);
            return;
        }
        m_index.insert(key, m_values.size());
        m_values.append(std::move(value));
    }
    // Callable only on a table being given up: sorting moves the values away from the positions in
    // m_index, and the list is then moved out. The sort is stable, so names equal but for case
    // keep their insertion order.
    [[nodiscard]] QList<Value> sortedByName() && {
        std::stable_sort(m_values.begin(), m_values.end(),
                         [](const Value& a, const Value& b) { return a.name.toLower() < b.name.toLower(); });
        return std::move(m_values);
    }

private:
    QHash<QString, qsizetype> m_index;
    QList<Value> m_values;
};

}  // namespace

CrmProjectDeveloperLookupService::CrmProjectDeveloperLookupService()
    : m_client(ApiClient::instance().createDio()),
      m_repository(std::make_unique<ResourceRepository>(*m_client)) {
    // If the registry does not know the path, m_reader stays empty and m_registered false, and the
    // fetches then yield empty lists without a request.
    const ApiResourceDefinition* resource =
        resource_registry::findResourceByPath(QString::fromLatin1(catalogue_lookup::kResourcePath));
    m_registered = resource != nullptr;
    if (resource != nullptr) {
        ResourceRepository* repository = m_repository.get();
        // Not a coroutine: it only starts the repository's request.
        m_reader = [repository, resource](boost::json::object query) {
            return repository->list(*resource, std::move(query));
        };
    }
}

// Takes the pages from the given reader and sets up no client or repository. With `registered`
// false the reader is never called.
CrmProjectDeveloperLookupService::CrmProjectDeveloperLookupService(PageReader reader, bool registered)
    : m_reader(std::move(reader)), m_registered(registered) {}

CrmProjectDeveloperLookupService::~CrmProjectDeveloperLookupService() = default;

// Gathers the records of all pages in the order received. Nothing is caught here, so an exception
// from a page reaches the caller and the records gathered so far are lost.
QCoro::Task<QList<boost::json::object>> CrmProjectDeveloperLookupService::readAll() {
    m_pagesRead = 0;
    QList<boost::json::object> records;
    if (!m_registered || !m_reader) {
        co_return records;
    }
    std::optional<QString> cursor;
    // The page limit bounds the loop even if the answers keep supplying cursors; on reaching it,
    // the records read so far are returned as the result.
    for (int page = 0; page < catalogue_lookup::kMaxPages; ++page) {
        boost::json::object query{{"limit", catalogue_lookup::kPageLimit}};
        // The first request carries no cursor; each later one sends the cursor taken from the
        // answer before it.
        if (cursor) {
            query["cursor"] = boost::json::string(cursor->toStdString());
        }
        auto reading = m_reader(std::move(query));
        ParsedListResponse answer = co_await std::move(reading);
        // Counted after the await, so m_pagesRead holds only pages that were answered.
        ++m_pagesRead;
        for (boost::json::object& item : answer.items) {
            records.append(std::move(item));
        }
        cursor = catalogue_lookup::nextCursor(answer.meta);
        if (!cursor) {
            break;
        }
    }
    co_return records;
}

QCoro::Task<QList<CrmProjectDeveloperLookup>> CrmProjectDeveloperLookupService::fetchDevelopers() {
    auto reading = readAll();
    const QList<boost::json::object> records = co_await std::move(reading);
    OrderedTable<CrmProjectDeveloperLookup> table;
    for (const boost::json::object& record : records) {
        if (catalogue_lookup::isArchived(record)) {
            continue;
        }
        // A record without a developer name yields nothing and is skipped, without affecting the
        // others.
        if (auto developer = catalogue_lookup::developerFromRecord(record)) {
            table.put(crm_home::developerNameKey(developer->name), std::move(*developer));
        }
    }
    co_return std::move(table).sortedByName();
}

QCoro::Task<QList<CrmZeltoProjectLookup>> CrmProjectDeveloperLookupService::fetchProjects() {
    auto reading = readAll();
    const QList<boost::json::object> records = co_await std::move(reading);
    // Read once after the pages have arrived, so all projects lacking a handover year share the
    // same local calendar year.
    const std::int64_t currentYear = appClock().now().toLocalTime().date().year();
    OrderedTable<CrmZeltoProjectLookup> table;
    for (const boost::json::object& record : records) {
        if (catalogue_lookup::isArchived(record)) {
            continue;
        }
        if (auto project = catalogue_lookup::projectFromRecord(record, catalogue_lookup::statusOf(record), currentYear)) {
            table.put(crm_home::developerNameKey(project->name + u'|' + project->developerName), std::move(*project));
        }
    }
    co_return std::move(table).sortedByName();
}
