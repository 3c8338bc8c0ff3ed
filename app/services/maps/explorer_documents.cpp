// The explorer's masked file list and the PDF test.
#include "services/maps/explorer_documents.h"

#include "models/projects/loose_project.h"
#include "utils/json_read.h"

#include <QUrl>

#include <boost/json.hpp>

namespace project_explorer_page {

namespace {

// The text form of the first of `keys` present and not null, else none.
std::optional<QString> maskedFirstText(const boost::json::object& map, std::initializer_list<std::string_view> keys) {
    // Only an absent or null key passes the search on to the next one. A key holding an empty
    // string ends it, so for maskedDocuments an empty "url" beside a filled "link" means the entry
    // is skipped.
    for (const std::string_view key : keys) {
        const auto* value = map.if_contains(key);
        if (value != nullptr && !value->is_null()) {
            return json_read::textForm(*value);
        }
    }
    return std::nullopt;
}

}  // namespace

bool looksLikePdf(const QString& link, const QString& title, const QString& mime) {
    const QUrl url(link, QUrl::StrictMode);
    const QString path = (url.isValid() ? url.path() : link).toLower();
    const QString lowerTitle = title.toLower();
    return path.endsWith(QLatin1String(".pdf")) || mime.toLower().contains(QLatin1String("pdf")) ||
           lowerTitle.contains(QLatin1String("pdf")) || lowerTitle.contains(QLatin1String("brochure"));
}

QList<MaskedFileItem> maskedDocuments(const boost::json::object& details, const std::optional<QString>& brochureUrl) {
    const boost::json::value record(details);
    const boost::json::array entries =
        project_details::JsonX::list(record, {"documents", "brochures", "files", "project.documents"});
    QList<MaskedFileItem> found;
    for (const auto& entry : entries) {
        if (entry.is_object()) {
            const auto& map = entry.get_object();
            const QString link = maskedFirstText(map, {"url", "link"}).value_or(QString()).trimmed();
            if (link.isEmpty()) {
                continue;
            }
            const QString title = maskedFirstText(map, {"title", "name"}).value_or(QStringLiteral("Document"));
            const QString mime = maskedFirstText(map, {"mimeType", "mime_type", "type"}).value_or(QString()).toLower();
            found.append({title, link, looksLikePdf(link, title, mime)});
        } else if (!entry.is_null()) {
            const QString link = json_read::textForm(entry).trimmed();
            if (!link.isEmpty()) {
                // A bare entry has no title or media type of its own, so its path alone decides.
                found.append({QStringLiteral("Document"), link, looksLikePdf(link)});
            }
        }
    }
    if (brochureUrl && !brochureUrl->trimmed().isEmpty()) {
        // Marked as a PDF without a test and added last. If a document already has the same link
        // but is not a PDF, this item takes its place in the loop below, title included.
        found.append({QStringLiteral("Brochure"), brochureUrl->trimmed(), true});
    }
    QList<MaskedFileItem> kept;
    // Links are compared as exact text. The first item of a link fixes the position, and a later
    // PDF overwrites it there: A (other), B, A (PDF) becomes A (PDF), B. Between two items of the
    // same kind the earlier one stays.
    for (const auto& item : found) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&item](const MaskedFileItem& k) { return k.url == item.url; });
        if (same == kept.end()) {
            kept.append(item);
        } else if (!same->isPdf && item.isPdf) {
            *same = item;
        }
    }
    return kept;
}

// `index` counts from 0, so the first image is "project-image-1.jpg".
QString imageFileName(int index) {
    return QStringLiteral("project-image-%1.jpg").arg(index + 1);
}

}  // namespace project_explorer_page
