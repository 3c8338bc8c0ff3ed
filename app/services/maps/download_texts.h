// The texts and names of document downloads: the byte-size text of every progress label, a download's
// progress label and the progress dialog's line, and the file-system-safe name made from a title.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace project_explorer_page {

// "1023 B", "1.0 KB" (from 1024), "1.00 MB" (from 1,048,576); always a decimal point.
[[nodiscard]] QString fmtBytes(std::int64_t bytes);

// A name the file system accepts: \ / : * ? " < > | and control characters become "_", surrounding
// white space goes, "." and ".." and an empty result become "downloaded_file", and the name is capped
// at kMaxFileNameLength UTF-16 units (the extension kept when it is short).
inline constexpr qsizetype kMaxFileNameLength = 120;
[[nodiscard]] QString safeFilename(const QString& title);

}  // namespace project_explorer_page

namespace download_progress {

// The fraction received of a known total (at least 1), else none.
[[nodiscard]] std::optional<double> fraction(std::int64_t received, std::optional<std::int64_t> total);
// "488.3 KB / 1.91 MB" with a known total, else the received text alone.
[[nodiscard]] QString label(std::int64_t received, std::optional<std::int64_t> total);
// The dialog's line: the label alone without a fraction, else "25% • " and the label (clamped, rounded).
[[nodiscard]] QString dialogText(std::optional<double> progress, const QString& label);

}  // namespace download_progress
