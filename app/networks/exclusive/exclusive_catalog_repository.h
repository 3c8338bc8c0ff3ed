// The exclusive catalogue of the main back end: which sections (exclusive inventory, offers) are on, one
// page of a section's items with an optional search, and one item in full. Items keep the JSON the back
// end sent; the screens read their texts, Arabic variants under the key and "_ar".
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <map>
#include <stdexcept>
#include <vector>

enum class ExclusiveCatalogCategory { exclusive, offer };

// "exclusive" or "offer".
[[nodiscard]] QString exclusiveCatalogWireName(ExclusiveCatalogCategory category);

// An answer whose shape is not the catalogue's.
class ExclusiveCatalogShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExclusiveCatalogSection {
    bool enabled = false;
};

class ExclusiveCatalogItem {
public:
    explicit ExclusiveCatalogItem(boost::json::object json = {}) : m_json(std::move(json)) {}

    // The integer written by the text of "id"; 0 when absent or not an integer.
    [[nodiscard]] qint64 id() const;
    // The trimmed text under `key`, the "_ar" variant first when `arabic` and it is not blank.
    [[nodiscard]] QString text(std::string_view key, bool arabic = false) const;
    [[nodiscard]] const boost::json::object& json() const { return m_json; }

private:
    boost::json::object m_json;
};

struct ExclusiveCatalogPage {
    std::vector<ExclusiveCatalogItem> items;
    bool enabled = false;
    int currentPage = 1;
    int lastPage = 1;
};

class ExclusiveCatalogRepository {
public:
    static constexpr int kPerPage = 20;

    // Both categories, exclusive first.
    [[nodiscard]] QCoro::Task<std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>> sections() const;
    [[nodiscard]] QCoro::Task<ExclusiveCatalogPage> list(ExclusiveCatalogCategory category, int page, QString search) const;
    [[nodiscard]] QCoro::Task<ExclusiveCatalogItem> detail(ExclusiveCatalogCategory category, qint64 id) const;

    // The relative path and query of a list request ("exclusive-catalog/items?category=offer&q=&page=3&per_page=20").
    [[nodiscard]] static QString listPath(ExclusiveCatalogCategory category, int page, const QString& search);
    // The answers' readers (throw ExclusiveCatalogShapeError).
    [[nodiscard]] static std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> readSections(const boost::json::object& answer);
    [[nodiscard]] static ExclusiveCatalogPage readPage(const boost::json::object& answer);
    [[nodiscard]] static ExclusiveCatalogItem readDetail(const boost::json::object& answer);

private:
    [[nodiscard]] static QCoro::Task<boost::json::object> get(QString path);
};
