// Loading the PDF module from the data folder on the first PDF page.
#include "kivo/content/pdf_pane.h"

#include "ui/presentation/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPdfModule, "zelto.pdf")

namespace pdf_module {
namespace {

// Loaded once and kept: panes and their widgets run code from it until the process ends.
Factory& loadedFactory() {
    static Factory factory = nullptr;
    return factory;
}

QStringList searchFolders() {
    QStringList folders;
    if (const QString data = app_assets::dataDir(); !data.isEmpty()) {
        folders.append(data);
    }
    if (QCoreApplication::instance() != nullptr) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data"));
        if (!folders.contains(beside)) {
            folders.append(beside);
        }
    }
    return folders;
}

Factory loadFactory(QString* error) {
    Factory& factory = loadedFactory();
    if (factory != nullptr) {
        return factory;
    }
    QStringList reasons;
    for (const QString& folder : searchFolders()) {
        // QLibrary adds the platform's prefix and suffix (libzelto_pdf.so, zelto_pdf.dll).
        auto library = std::make_unique<QLibrary>(QDir(folder).absoluteFilePath(QString::fromLatin1(kModuleName)));
        if (!library->load()) {
            reasons.append(library->errorString());
            continue;
        }
        factory = reinterpret_cast<Factory>(library->resolve(kFactorySymbol));
        if (factory == nullptr) {
            reasons.append(QStringLiteral("%1 has no %2").arg(library->fileName(), QString::fromLatin1(kFactorySymbol)));
            library->unload();
            continue;
        }
        (void)library.release();  // never unloaded
        return factory;
    }
    if (error != nullptr) {
        *error = reasons.isEmpty() ? QStringLiteral("no data folder to load the PDF module from")
                                   : reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<PdfPane> createPane(QString* error) {
    QString reason;
    const Factory factory = loadFactory(&reason);
    if (factory == nullptr) {
        qCWarning(lcPdfModule).noquote() << "the PDF viewer is unavailable:" << reason;
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    }
    return std::unique_ptr<PdfPane>(factory());
}

}  // namespace pdf_module
