// The CRM pickers' reading of the launch catalogue ("/api/v1/launch-intelligence" of the resource API):
// cursor paging, the tolerant field readers, one developer per name and one project per project and
// developer name, sorted by name. Nothing is cached: every fetch requests the catalogue again.
#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ResourceHttpClient;
class ResourceRepository;
struct ParsedListResponse;

namespace crm_home {
// Trimmed, lower-cased, every run of white space one blank: case, outer spaces and inner spacing never
// tell two names apart; punctuation does.
[[nodiscard]] QString developerNameKey(const QString& name);
// The name key of the project name, "|", the name key of the developer name.
[[nodiscard]] QString projectLookupKey(const QString& projectName, const QString& developerName);
}  // namespace crm_home

// A developer the catalogue knows (texts trimmed; the name is never empty).
struct CrmProjectDeveloperLookup {
    QString name;
    QString phone;
    QString website;
    QString about;
    friend bool operator==(const CrmProjectDeveloperLookup&, const CrmProjectDeveloperLookup&) = default;
};

// A project the catalogue knows.
struct CrmZeltoProjectLookup {
    QString name;
    QString developerName;
    QString developerPhone;
    QString developerWebsite;
    QString developerAbout;
    QString location;
    QString propertyType;
    double priceFrom = 0;
    std::int64_t handoverYear = 0;
    QString paymentPlan;
    bool active = true;
    QString description;
    friend bool operator==(const CrmZeltoProjectLookup&, const CrmZeltoProjectLookup&) = default;
};

// The readers of one catalogue record, exposed for tests.
namespace catalogue_lookup {

inline constexpr char kResourcePath[] = "/api/v1/launch-intelligence";
inline constexpr int kPageLimit = 200;
inline constexpr int kMaxPages = 20;

// The first path (dotted paths walk nested objects) whose value's text form, trimmed, is not empty.
[[nodiscard]] QString readString(const boost::json::object& record, const QStringList& paths);
// The starting price: a number as it is; a text by its first signed decimal after removing ","; 0.
[[nodiscard]] double readDouble(const boost::json::object& record);
// The handover year: a positive number (its whole part) or "20" and two digits in the text; else `fallbackYear`.
[[nodiscard]] std::int64_t readYear(const boost::json::object& record, std::int64_t fallbackYear);
[[nodiscard]] std::optional<CrmProjectDeveloperLookup> developerFromRecord(const boost::json::object& record);
// `status` lower-cased; `fallbackYear` is the current year.
[[nodiscard]] std::optional<CrmZeltoProjectLookup> projectFromRecord(const boost::json::object& record,
                                                                     const QString& status,
                                                                     std::int64_t fallbackYear);
// The project name without a leading developer name and separators, and without wrapping quotes.
[[nodiscard]] QString projectNameOnly(const QString& projectName, const QString& developerName);
[[nodiscard]] QString stripWrappingQuotes(const QString& text);
// Archived by its status or sync status (any letter case).
[[nodiscard]] bool isArchived(const boost::json::object& record);
[[nodiscard]] QString statusOf(const boost::json::object& record);

// The next cursor of a page's meta, or none when the paging is done.
[[nodiscard]] std::optional<QString> nextCursor(const boost::json::object& meta);

}  // namespace catalogue_lookup

class CrmProjectDeveloperLookupService {
public:
    // One page of the resource: the query holds "limit" and, after the first page, "cursor".
    using PageReader = std::function<QCoro::Task<ParsedListResponse>(boost::json::object query)>;

    // Over the resource-API client of the current settings (ApiClient::createDio).
    CrmProjectDeveloperLookupService();
    // Over a given page reader (tests, other sources); `registered` false acts as a catalogue whose
    // registry lacks the resource.
    explicit CrmProjectDeveloperLookupService(PageReader reader, bool registered = true);
    ~CrmProjectDeveloperLookupService();
    CrmProjectDeveloperLookupService(const CrmProjectDeveloperLookupService&) = delete;
    CrmProjectDeveloperLookupService& operator=(const CrmProjectDeveloperLookupService&) = delete;

    // Throw the resource client's ApiException on a failed page; no partial list is returned.
    [[nodiscard]] QCoro::Task<QList<CrmProjectDeveloperLookup>> fetchDevelopers();
    [[nodiscard]] QCoro::Task<QList<CrmZeltoProjectLookup>> fetchProjects();

    // Pages read by the last fetch.
    [[nodiscard]] int pagesRead() const { return m_pagesRead; }

private:
    QCoro::Task<QList<boost::json::object>> readAll();

    std::unique_ptr<ResourceHttpClient> m_client;
    std::unique_ptr<ResourceRepository> m_repository;
    PageReader m_reader;
    bool m_registered = true;
    int m_pagesRead = 0;
};
