/*
 * Answers each path by its key from a table loaded on first use and kept for the life of the
 * process. The public functions go through value(), which calls table(). A missing file or key
 * prints the reason to stderr and aborts, so callers get a non-empty path or no return at all.
 */
#include "support/test_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <cstdlib>

namespace test_paths {
namespace {

// "key=value" lines of zelto_test_paths.txt in the running executable's folder, read once.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> paths = [] {
        QHash<QString, QString> read;
        // Resolved from the running process's own link, so neither the working directory nor an
        // application object matters.
        const QString folder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
        QFile file(folder + QStringLiteral("/zelto_test_paths.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "test paths: cannot read %s\n", qPrintable(file.fileName()));
            std::abort();
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            // Splits at the first equals sign, so "a=b=c" maps a to "b=c". Lines without a key are
            // skipped, and a repeated key keeps its last value.
            const qsizetype equals = line.indexOf(u'=');
            if (equals > 0) {
                read.insert(line.left(equals), line.mid(equals + 1));
            }
        }
        return read;
    }();
    return paths;
}

QString value(const QString& key) {
    const QString path = table().value(key);
    // An empty value counts as missing; otherwise source() would build a path from the filesystem
    // root.
    if (path.isEmpty()) {
        std::fprintf(stderr, "test paths: zelto_test_paths.txt names no %s\n", qPrintable(key));
        std::abort();
    }
    return path;
}

}  // namespace

QString sourceDir() { return value(QStringLiteral("source_dir")); }
QString source(const QString& relative) { return sourceDir() + u'/' + relative; }
QString appBinary() { return value(QStringLiteral("app_binary")); }
QString scriptedAppBinary() {
    return value(QStringLiteral("scripted_app_binary"));
}
QString demoBackendBinary() { return value(QStringLiteral("demo_backend_binary")); }
QString picturesDir() { return value(QStringLiteral("pictures_dir")); }
QString bareWindowBinary() { return value(QStringLiteral("bare_window_binary")); }

}  // namespace test_paths
