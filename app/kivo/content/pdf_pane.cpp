// Loading the PDF module from the data folder on the first PDF page.
#include "kivo/content/pdf_pane.h"

#include "ui/presentation/app_assets.h"
#include "ui/presentation/data_module.h"

#include <QHash>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPdfModule, "zelto.pdf")

namespace pdf_module {
namespace {

// The factory found for each data folder. A module once loaded stays loaded (panes and their widgets
// run code from it until the process ends), but a folder without one gives no pane, whichever folder
// gave one before.
Factory loadFactory(QString* error) {
    static QHash<QString, Factory> factories;
    const QString folder = app_assets::dataDir();
    Factory& factory = factories[folder];
    if (factory == nullptr) {
        factory = reinterpret_cast<Factory>(data_module::loadFactory(kModuleName, kFactorySymbol, error));
    }
    return factory;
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
