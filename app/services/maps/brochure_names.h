// How a downloaded brochure is named and which client fetches it: the server's suggested name
// (Content-Disposition, the extended "filename*" form first), made safe for the file system and unique
// in the target folder, and the credentialed resource-API client only for that API's own origin.
#pragma once

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

namespace brochure_names {

// The file name a Content-Disposition header suggests, or none.
[[nodiscard]] std::optional<QString> fromContentDisposition(const QString& header);
// Unsafe characters and control characters become spaces, white space runs collapse, ".pdf" is added
// when missing, blank gives "brochure.pdf", and the name is cut to 116 characters plus ".pdf".
[[nodiscard]] QString sanitize(const QString& name);
// `name` when free in the folder, else "<base> (n).pdf" for the first free n in 1…99, else
// "<base> (<nowMs>).pdf".
[[nodiscard]] QString unique(const QString& name, const std::function<bool(const QString&)>& exists,
                             std::int64_t nowMs);
// The resource API's credentials go only to its own origin (scheme, host and port), over https or to
// this computer.
[[nodiscard]] bool usesResourceApiClient(const QUrl& resourceApiBase, const QUrl& url);

}  // namespace brochure_names
