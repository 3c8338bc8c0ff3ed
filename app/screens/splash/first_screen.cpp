// The splash's loader shown before the application library is loaded.
#include "screens/splash/first_screen.h"

#include "locale/app_language.h"
#include "screens/splash/signal_loader/signal_loader.h"
#include "services/startup/zelto_signal_controller.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace first_screen {
namespace {

// A preferences file is a few kilobytes; anything far larger is not read for the first frame.
constexpr qint64 kLargestPreferencesFile = 4 * 1024 * 1024;

struct Shown {
    QPointer<ZeltoSignalLoader> loader;
    // What the loader shows until its taker gives it the start-up flow's own state.
    std::unique_ptr<ZeltoSignalController> state;
};

Shown& shown() {
    static Shown state;
    return state;
}

QString languageStoredIn(const QString& file) {
    QFile preferences(file);
    if (file.isEmpty() || !preferences.open(QIODevice::ReadOnly) ||
        preferences.size() > kLargestPreferencesFile) {
        return app_language::normalizeCode(u"en");
    }
    return storedLanguage(preferences.readAll());
}

}  // namespace

QString storedLanguage(QByteArrayView preferencesText) {
    const QJsonDocument document = QJsonDocument::fromJson(preferencesText.toByteArray());
    const QJsonValue code = document.object().value(QLatin1StringView(app_language::kStoredLanguageKey));
    return app_language::normalizeCode(code.isString() ? code.toString() : QStringLiteral("en"));
}

ZeltoSignalLoader* show(QWidget* slot, const Settings& settings) {
    Shown& state = shown();
    if (state.loader) {
        return state.loader;
    }
    // No bundled font is loaded: none is drawn in this frame (the status line is in the system's
    // sans-serif, the buttons show after a failure), and the application loads them as it starts.
    app_assets::setDataDir(settings.dataDir);
    // As start-up applies the stored language before the splash is built.
    app_language::set(languageStoredIn(settings.preferencesFile));
    QGuiApplication::setLayoutDirection(common::isRTL() ? Qt::RightToLeft : Qt::LeftToRight);

    if (slot->layout() == nullptr) {
        auto* layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    const DesignContext& design = design::context();
    state.state = std::make_unique<ZeltoSignalController>();
    auto* loader = new ZeltoSignalLoader(
        state.state.get(), design.darkMode() ? ZeltoSignalTheme::dark : ZeltoSignalTheme::light,
        design.isArabic() ? ZeltoSignalLanguage::arabic : ZeltoSignalLanguage::english, {}, nullptr,
        QStringLiteral("assets/logos/logo.png"), slot);
    slot->layout()->addWidget(loader);
    // The slot is the window's content area, sized already.
    loader->prepareFirstFrame(slot->size());
    state.loader = loader;
    return loader;
}

ZeltoSignalLoader* take(const ZeltoSignalController* state) {
    Shown& shownNow = shown();
    ZeltoSignalLoader* loader = shownNow.loader.data();
    shownNow.loader.clear();
    if (loader != nullptr) {
        loader->setState(state);
    }
    shownNow.state.reset();
    return loader;
}

void dismiss() {
    Shown& state = shown();
    delete state.loader.data();
    state.loader.clear();
    state.state.reset();
}

}  // namespace first_screen
