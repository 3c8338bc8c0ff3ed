// The explorer's masked files: the documents of a details record and the project's brochure, one item per
// link (a PDF wins over a non-PDF of the same link), and the PDF test by path, media type and title.
#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

struct MaskedFileItem {
    QString title;
    // The hidden link: trimmed, never empty, never shown.
    QString url;
    bool isPdf = false;
    friend bool operator==(const MaskedFileItem&, const MaskedFileItem&) = default;
};

namespace project_explorer_page {

// The link's path (the whole link when it does not parse) ends with ".pdf", or `mime` contains "pdf",
// or `title` contains "pdf" or "brochure" (case ignored). Query and fragment are not looked at.
[[nodiscard]] bool looksLikePdf(const QString& link, const QString& title = {}, const QString& mime = {});

// The list at the first of "documents", "brochures", "files", "project.documents" of `details` that
// holds one (maps: "url"/"link", "title"/"name", "mimeType"/"mime_type"/"type"; other entries: their
// text form as the link, "Document"), then "Brochure" for `brochureUrl` when not blank, deduplicated.
[[nodiscard]] QList<MaskedFileItem> maskedDocuments(const boost::json::object& details,
                                                    const std::optional<QString>& brochureUrl);

// "project-image-" followed by `index` + 1 and ".jpg".
[[nodiscard]] QString imageFileName(int index);

}  // namespace project_explorer_page
