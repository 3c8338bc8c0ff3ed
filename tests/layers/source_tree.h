// The app/ sources as the source checks of this suite read them: every header and source file, with its
// path below app/ and its text.
#pragma once

#include "support/test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>

namespace source_tree {

inline QString appDir() { return test_paths::source(QStringLiteral("app")); }

inline QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// Calls `visit` with each file's path below app/ ("screens/x/y.cpp") and its text.
inline void forEachFile(const std::function<void(const QString& relative, const QString& text)>& visit) {
    QDirIterator it(appDir(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        visit(path.mid(appDir().size() + 1), readAll(path));
    }
}

}  // namespace source_tree
