// Reading direction of texts: a paragraph's direction from its first strong character, the start edge.
#include "locale/text_direction.h"

#include <QChar>

#include <algorithm>

namespace text_direction {

// Finds the direction of a text and the edge it starts at: firstStrong scans for a deciding
// character, paragraph adds the fallback, and startEdge turns a direction into an alignment.
std::optional<Qt::LayoutDirection> firstStrong(QStringView text) {
    int isolates = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code = text[i].unicode();
        // A surrogate pair is read as one character, since its halves alone do not carry its
        // direction.
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
            ++isolates;
            break;
        case QChar::DirPDI:
            // Kept at zero, so a stray closing mark cannot cancel an isolate opened later.
            isolates = std::max(0, isolates - 1);
            break;
        case QChar::DirL:
            if (isolates == 0) {
                return Qt::LeftToRight;
            }
            break;
        case QChar::DirR:
        case QChar::DirAL:
            if (isolates == 0) {
                return Qt::RightToLeft;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

Qt::LayoutDirection paragraph(QStringView text, Qt::LayoutDirection fallback) {
    // Any fallback but right to left, Qt::LayoutDirectionAuto included, becomes left to right, so
    // callers get a definite direction.
    return firstStrong(text).value_or(fallback == Qt::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

Qt::Alignment startEdge(Qt::LayoutDirection direction) {
    return Qt::AlignAbsolute | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace text_direction
