// Byte texts, progress labels and safe file names of document downloads.
#include "services/maps/download_texts.h"

#include <algorithm>
#include <cmath>

namespace project_explorer_page {

// The unit is chosen before rounding, so a value just below a limit keeps the smaller unit:
// 1,048,575 bytes gives "1024.0 KB", one byte more "1.00 MB". Negative counts fall into the "B"
// branch.
QString fmtBytes(std::int64_t bytes) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1024 * 1024;
    if (bytes < kKilo) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < kMega) {
        return QString::number(static_cast<double>(bytes) / kKilo, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(static_cast<double>(bytes) / kMega, 'f', 2) + QStringLiteral(" MB");
}

QString safeFilename(const QString& title) {
    static const QString kUnsafe = QStringLiteral("\\/:*?\"<>|");
    QString name = title;
    for (QChar& c : name) {
        if (kUnsafe.contains(c) || c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    // Trimming follows the replacement, so a leading tab or line break has already become "_" and
    // stays, while plain spaces go.
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QStringLiteral("downloaded_file");
    }
    if (name.size() > kMaxFileNameLength) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // `dot > 0` keeps a leading dot from counting as the start of an extension, and the limit
        // of 10 includes the dot. With ".pdf", 116 units remain for the base.
        const QString extension = dot > 0 && name.size() - dot <= 10 ? name.mid(dot) : QString();
        qsizetype keep = kMaxFileNameLength - extension.size();
        // A cut right after a high surrogate would leave half a character, so that unit is dropped
        // too.
        if (name.at(keep - 1).isHighSurrogate()) {
            --keep;
        }
        name = name.left(keep).trimmed() + extension;
    }
    return name;
}

}  // namespace project_explorer_page

namespace download_progress {

std::optional<double> fraction(std::int64_t received, std::optional<std::int64_t> total) {
    if (!total || *total < 1) {
        return std::nullopt;
    }
    // Not capped: more bytes than announced give a value above 1, which dialogText clamps.
    return static_cast<double>(received) / static_cast<double>(*total);
}

QString label(std::int64_t received, std::optional<std::int64_t> total) {
    if (!total || *total < 1) {
        return project_explorer_page::fmtBytes(received);
    }
    return project_explorer_page::fmtBytes(received) + QStringLiteral(" / ") + project_explorer_page::fmtBytes(*total);
}

QString dialogText(std::optional<double> progress, const QString& label) {
    if (!progress) {
        return label;
    }
    // Clamped before rounding, so the shown number stays within 0 to 100; 0.256 gives "26%".
    const double percent = std::clamp(*progress * 100.0, 0.0, 100.0);
    return QString::number(static_cast<int>(std::lround(percent))) + QStringLiteral("% • ") + label;
}

}  // namespace download_progress
