/*
 * Fetches the exclusive catalogue's sections, item pages and single items, and turns the JSON
 * answers into records. Each public request builds a path, awaits the shared get(), which insists
 * on a JSON object, and hands that object to a reader that does no networking. The readers are
 * strict about structure and throw ExclusiveCatalogShapeError when a container has the wrong type,
 * but lenient about single values, which fall back to defaults. Items keep their JSON object and
 * look fields up when asked, so an odd field shows itself at access rather than at loading.
 */
#include "networks/exclusive/exclusive_catalog_repository.h"

#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "utils/json_read.h"
#include "utils/query_encoder.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

namespace {

// The integer a value's text writes ("7", 7); none for 2.0, "2.5", "x" or an absent value.
std::optional<qint64> integerText(const boost::json::value* value) {
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // Past the largest integer: its text is no integer this record can hold.
        return std::nullopt;
    }
    // Reals and booleans stop here, so 2.0 is refused even though its value is whole.
    if (!value->is_string()) {
        return std::nullopt;
    }
    bool ok = false;
    // `ok` turns false for text that is no whole number and for one beyond 64 bits, so neither
    // passes for a real 0.
    const qint64 number = json_read::textForm(*value).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

}  // namespace

// The name is used both as the "category" query value and as the key under "data" in the sections
// answer, so a change here affects requests and reading alike.
QString exclusiveCatalogWireName(ExclusiveCatalogCategory category) {
    return category == ExclusiveCatalogCategory::offer ? QStringLiteral("offer") : QStringLiteral("exclusive");
}

// A missing or unreadable id gives 0, which a caller cannot tell from an id the service sent as 0.
qint64 ExclusiveCatalogItem::id() const {
    return integerText(m_json.if_contains("id")).value_or(0);
}

// Absent, null and blank values all read as empty text, and that is what triggers the fallback:
// with {"name":"Lamp","name_ar":"  "} the Arabic request for "name" gives "Lamp".
QString ExclusiveCatalogItem::text(std::string_view key, bool arabic) const {
    const auto read = [this](std::string_view name) {
        const boost::json::value* value = m_json.if_contains(name);
        return value == nullptr || value->is_null() ? QString() : json_read::textForm(*value).trimmed();
    };
    if (arabic) {
        const QString variant = read(std::string(key) + "_ar");
        if (!variant.isEmpty()) {
            return variant;
        }
    }
    return read(key);
}

// The page number and the search text go in as given, an empty search included; no range check
// happens here.
QString ExclusiveCatalogRepository::listPath(ExclusiveCatalogCategory category, int page, const QString& search) {
    return QStringLiteral("exclusive-catalog/items?") +
           query_encoder::encode({{QStringLiteral("category"), exclusiveCatalogWireName(category)},
                                  {QStringLiteral("q"), search},
                                  {QStringLiteral("page"), QString::number(page)},
                                  {QStringLiteral("per_page"), QString::number(kPerPage)}});
}

QCoro::Task<boost::json::object> ExclusiveCatalogRepository::get(QString path) {
    auto sending = network_utils::buildHttpResponse(std::move(path));
    const HttpResponse response = co_await std::move(sending);
    std::optional<boost::json::value> decoded = network_utils::handleResponse(response);
    // An answer without a decoded value and one that is a list or a scalar end the same way.
    // Exceptions from the two calls above are not caught and reach the caller as they are.
    if (!decoded || !decoded->is_object()) {
        throw ExclusiveCatalogShapeError("The catalogue answer is not an object.");
    }
    boost::json::object answer = std::move(decoded->get_object());
    co_return answer;
}

// The map holds an entry for both categories whatever the service sent, so callers can look either
// up. A category missing from "data" keeps the section record's defaults, while one that is
// present but not an object, null included, rejects the whole answer.
std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> ExclusiveCatalogRepository::readSections(
    const boost::json::object& answer) {
    const boost::json::value* data = answer.if_contains("data");
    if (data == nullptr || !data->is_object()) {
        throw ExclusiveCatalogShapeError("The sections answer holds no object.");
    }
    std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection> sections;
    for (const ExclusiveCatalogCategory category : {ExclusiveCatalogCategory::exclusive, ExclusiveCatalogCategory::offer}) {
        const boost::json::value* entry = data->get_object().if_contains(exclusiveCatalogWireName(category).toStdString());
        ExclusiveCatalogSection section;
        if (entry != nullptr) {
            if (!entry->is_object()) {
                throw ExclusiveCatalogShapeError("A section is not an object.");
            }
            const boost::json::value* enabled = entry->get_object().if_contains("enabled");
            // Just a JSON true enables the section; 1 and "true" count as disabled.
            section.enabled = enabled != nullptr && enabled->is_bool() && enabled->get_bool();
        }
        sections.emplace(category, section);
    }
    return sections;
}

// A page is read whole or not at all: one element that is not an object rejects the list instead
// of being skipped, so the item count matches what the service sent.
ExclusiveCatalogPage ExclusiveCatalogRepository::readPage(const boost::json::object& answer) {
    const boost::json::value* meta = answer.if_contains("meta");
    const boost::json::value* data = answer.if_contains("data");
    if (meta == nullptr || !meta->is_object() || data == nullptr || !data->is_array()) {
        throw ExclusiveCatalogShapeError("The items answer has no meta or no list.");
    }
    ExclusiveCatalogPage page;
    for (const boost::json::value& element : data->get_array()) {
        if (!element.is_object()) {
            throw ExclusiveCatalogShapeError("An item is not an object.");
        }
        page.items.emplace_back(element.get_object());
    }
    const boost::json::object& object = meta->get_object();
    const boost::json::value* enabled = object.if_contains("enabled");
    page.enabled = enabled != nullptr && enabled->is_bool() && enabled->get_bool();
    // Page numbers may arrive as integers or as text: "3" gives 3, while an absent value or 2.0
    // gives 1. An answer without paging fields therefore reads as page 1 of 1.
    page.currentPage = static_cast<int>(integerText(object.if_contains("current_page")).value_or(1));
    page.lastPage = static_cast<int>(integerText(object.if_contains("last_page")).value_or(1));
    return page;
}

ExclusiveCatalogItem ExclusiveCatalogRepository::readDetail(const boost::json::object& answer) {
    const boost::json::value* data = answer.if_contains("data");
    if (data == nullptr || !data->is_object()) {
        throw ExclusiveCatalogShapeError("The item answer holds no object.");
    }
    // The item receives the object under "data", without the surrounding answer, so its lookups
    // start at the item's own fields.
    return ExclusiveCatalogItem(data->get_object());
}

QCoro::Task<std::map<ExclusiveCatalogCategory, ExclusiveCatalogSection>> ExclusiveCatalogRepository::sections() const {
    QCoro::Task<boost::json::object> reading = get(QStringLiteral("exclusive-catalog/sections"));
    const boost::json::object answer = co_await std::move(reading);
    co_return readSections(answer);
}

// The reader runs after the await on a local copy of the answer, so a shape error surfaces when
// the returned task is awaited, like a failed request.
QCoro::Task<ExclusiveCatalogPage> ExclusiveCatalogRepository::list(ExclusiveCatalogCategory category, int page,
                                                                  QString search) const {
    QCoro::Task<boost::json::object> reading = get(listPath(category, page, search));
    const boost::json::object answer = co_await std::move(reading);
    co_return readPage(answer);
}

// The id is part of the path and the category goes in the query: id 42 requests
// "exclusive-catalog/items/42?" followed by the encoded category.
QCoro::Task<ExclusiveCatalogItem> ExclusiveCatalogRepository::detail(ExclusiveCatalogCategory category, qint64 id) const {
    QCoro::Task<boost::json::object> reading =
        get(QStringLiteral("exclusive-catalog/items/") + QString::number(id) + QStringLiteral("?") +
            query_encoder::encode({{QStringLiteral("category"), exclusiveCatalogWireName(category)}}));
    const boost::json::object answer = co_await std::move(reading);
    co_return readDetail(answer);
}
