// The Help Center's sections of guides, and the icon and accent with which each guide is drawn.
#pragma once

#include "models/guide/zelto_guide_registry.h"

#include <QList>
#include <QString>
#include <QtGlobal>

struct ZeltoGuideEntry {
    const ZeltoGuide* guide = nullptr;
    QString key;
    QString icon;
    quint32 accent = 0;  // ARGB
};

struct ZeltoGuideResolvedSection {
    QString title;     // English source text
    QString subtitle;  // English source text
    QList<ZeltoGuideEntry> entries;
};

struct ZeltoGuideVisual {
    QString icon;
    quint32 accent = 0;

    // The visual of a guide: by the first key holding this value, else its first step's icon (or
    // "menu_book_rounded") with the default accent (a guide made on the fly).
    [[nodiscard]] static ZeltoGuideVisual forGuide(const ZeltoGuide& guide);
};

namespace ZeltoGuideCatalog {

inline constexpr quint32 kDefaultAccent = 0xFF44BBA4;
inline constexpr char kFallbackIcon[] = "menu_book_rounded";

[[nodiscard]] quint32 accentFor(const QString& key);
// The key's catalogue icon; else the first step's icon; else "menu_book_rounded".
[[nodiscard]] QString iconFor(const QString& key, const ZeltoGuide* guide);
// The Help Center's sections, each with at least one entry, then "More" for registered keys no section
// names (none with the built-in key set). A key listed twice is placed in its first section only.
[[nodiscard]] QList<ZeltoGuideResolvedSection> resolvedSections();

}  // namespace ZeltoGuideCatalog
