// Loading the fonts that travel with the program, with fallbacks for the ones that are missing.
#include "ui/app_theme/app_fonts.h"

#include "ui/app_theme/type_scale.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>

#include <algorithm>
#include <iterator>

Q_LOGGING_CATEGORY(lcAppFonts, "zelto.fonts")

namespace app_fonts {
namespace {

enum class Faces { firstScreen, remaining, all };

// Picked by suffix rather than by QDir's name filters, which compile a regular expression (PCRE2 and its
// JIT, half a megabyte the program would otherwise keep for this one listing).
QStringList fontFiles(const QDir& folder) {
    static constexpr QLatin1StringView kSuffixes[] = {QLatin1StringView(".ttf"), QLatin1StringView(".otf"),
                                                      QLatin1StringView(".woff"), QLatin1StringView(".woff2")};
    QStringList files = folder.entryList(QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) {
        return std::none_of(std::begin(kSuffixes), std::end(kSuffixes),
                            [&name](QLatin1StringView suffix) { return name.endsWith(suffix); });
    });
    return files;
}

// The family a bundled file provides, read from its name (Inter-Regular.otf, sora-latin-400-normal.woff),
// so that a missing family is known without asking the font system for its whole list.
bool fileProvides(const QString& fileName, const QString& family) {
    return fileName.startsWith(family, Qt::CaseInsensitive);
}

void insertFallbacks() {
    const QString inter = QString::fromLatin1(AppFonts::kInter);
    const QString sora = QString::fromLatin1(AppFonts::kSora);
    const QString almarai = QString::fromLatin1(AppFonts::kAlmarai);
    const QString arabic = QStringLiteral("Noto Sans Arabic");
    const QStringList latin = {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")};
    // Substitutes are consulted for glyphs the family lacks as well as for a family that is absent,
    // so Arabic text in a Latin family still finds Arabic glyphs.
    QFont::insertSubstitutions(inter, QStringList{arabic} + latin);
    QFont::insertSubstitutions(sora, QStringList{inter, arabic} + latin);
    QFont::insertSubstitutions(almarai, QStringList{arabic, inter} + latin);
}

LoadReport load(const QString& dataDir, Faces faces) {
    LoadReport report;
    const QDir folder(QDir(dataDir).filePath(QStringLiteral("fonts")));
    const QStringList files = fontFiles(folder);
    for (const QString& file : files) {
        const bool first = isFirstScreenFace(file);
        if ((faces == Faces::firstScreen && !first) || (faces == Faces::remaining && first)) {
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id < 0) {
            qCInfo(lcAppFonts) << "Font file not usable:" << file;
            continue;
        }
        report.loadedFiles.append(file);
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            if (!report.families.contains(family)) {
                report.families.append(family);
            }
        }
    }
    if (faces == Faces::remaining) {
        return report;
    }
    insertFallbacks();
    for (const char* name : {AppFonts::kInter, AppFonts::kSora, AppFonts::kAlmarai}) {
        const QString family = QString::fromLatin1(name);
        if (std::none_of(files.cbegin(), files.cend(),
                         [&family](const QString& file) { return fileProvides(file, family); })) {
            report.missingFamilies.append(family);
        }
    }
    if (!report.missingFamilies.isEmpty()) {
        qCInfo(lcAppFonts) << "Using fallback fonts for" << report.missingFamilies;
    }
    return report;
}

}  // namespace

bool isFirstScreenFace(const QString& fileName) {
    static const QStringList kFirstScreen = {
        QStringLiteral("Inter-Regular"),
        QStringLiteral("Inter-SemiBold"),
        QStringLiteral("Almarai_400Regular"),
        // Almarai has no 600: labels draw with its 700.
        QStringLiteral("Almarai_700Bold"),
    };
    return kFirstScreen.contains(QFileInfo(fileName).completeBaseName(), Qt::CaseInsensitive);
}

LoadReport loadFirstScreenFonts(const QString& dataDir) {
    return load(dataDir, Faces::firstScreen);
}

LoadReport loadRemainingFonts(const QString& dataDir) {
    return load(dataDir, Faces::remaining);
}

LoadReport loadBundledFonts(const QString& dataDir) {
    return load(dataDir, Faces::all);
}

}  // namespace app_fonts
