// Loading the fonts that travel with the program, with fallbacks for the ones that are missing.
#pragma once

#include <QString>
#include <QStringList>

namespace app_fonts {

struct LoadReport {
    QStringList loadedFiles;  // file names that Qt accepted
    QStringList families;     // families they added
    QStringList missingFamilies;  // of Inter, Sora, Almarai: those no file in the folder provides
};

// Whether a bundled font file is one the first screen draws with: the body family's regular and
// label (semi-bold) weights, Inter for Latin text and Almarai for Arabic. Matched on the file name.
[[nodiscard]] bool isFirstScreenFace(const QString& fileName);

// Loads the first-screen faces of `<dataDir>/fonts` (.ttf, .otf, .woff, .woff2) and makes the design
// system's families fall back sensibly when their files are absent (Sora and Almarai to Inter or Noto
// Sans, Almarai and every Latin family to Noto Sans Arabic for Arabic script). A missing folder or file
// is not an error. Never lists the system's fonts. Call at start, after the QApplication exists.
LoadReport loadFirstScreenFonts(const QString& dataDir);
// Loads the other faces of the folder. Call once the first frame is on screen: every font Qt adds
// makes it rebuild its font list on the next text drawn.
LoadReport loadRemainingFonts(const QString& dataDir);
// Both at once, for programs that draw no first frame to wait for (the gallery).
LoadReport loadBundledFonts(const QString& dataDir);

}  // namespace app_fonts
