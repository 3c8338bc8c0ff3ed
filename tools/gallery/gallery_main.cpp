// zelto_gallery: photographs every design-system control in light and dark, English and Arabic, as PNGs.
//   zelto_gallery <output folder> [--data <data folder>]
#include "gallery_controls.h"

#include "locale/app_language.h"
#include "platform/preference_store.h"
#include "platform/registry.h"
#include "platform/platform_services.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/clock.h"

#include <QApplication>
#include <QDir>
#include <QFutureWatcher>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <map>

namespace {

int g_warnings = 0;

void handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    ++g_warnings;
    std::fprintf(stderr, "gallery: %s\n", qPrintable(message));
}

// The gallery keeps its appearance choices in memory only.
class MemoryPreferences final : public platform::PreferenceStore {
public:
    std::optional<platform::PreferenceValue> value(const QString& key) const override {
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    QStringList keys() const override {
        QStringList list;
        for (const auto& [key, value] : m_values) {
            list.append(key);
        }
        return list;
    }
    bool setValue(const QString& key, const platform::PreferenceValue& value) override {
        m_values[key] = value;
        return true;
    }
    bool remove(const QString& key) override {
        m_values.erase(key);
        return true;
    }
    bool clear() override {
        m_values.clear();
        return true;
    }
    QString lastError() const override { return {}; }
    void reload() override {}

private:
    std::map<QString, platform::PreferenceValue> m_values;
};

void settle(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Headless runs often have no runtime folder; Qt would warn about it, and warnings fail the run.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid()) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    }
    qInstallMessageHandler(handler);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zelto_gallery <output folder> [--data <data folder>]\n");
        return 2;
    }
    const QString output = args.at(1);
    const qsizetype dataIndex = args.indexOf(QStringLiteral("--data"));
    if (dataIndex > 0 && dataIndex + 1 < args.size()) {
        app_assets::setDataDir(args.at(dataIndex + 1));
        app_fonts::loadBundledFonts(args.at(dataIndex + 1));
    } else {
        app_fonts::loadBundledFonts(QString());
    }
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output));
        return 2;
    }
    platform::Registry registry;
    registry.set<platform::PreferenceStore>(std::make_shared<MemoryPreferences>());
    platform_services::setRegistry(&registry);
    ZeltoAppearanceController& controller = zeltoAppearanceController();
    migrateZeltoAppearance();
    controller.setPreference(ZeltoAppearancePreference::glass);
    controller.setIntensity(0.65);
    controller.setBlur(22);
    settle();

    int written = 0;
    for (const bool dark : {false, true}) {
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
            app_language::set(language);
            DesignContext::instance().setDarkMode(dark);
            for (const gallery::Entry& entry : gallery::catalogue()) {
                auto* canvas = new ZeltoAppCanvas();
                canvas->setAttribute(Qt::WA_DontShowOnScreen);
                presentation::applyTheme(canvas);
                auto* layout = new QVBoxLayout(canvas);
                layout->setContentsMargins(24, 24, 24, 24);
                QWidget* built = entry.build(canvas);
                layout->addWidget(built);
                canvas->setFixedWidth(entry.width + 48);
                canvas->adjustSize();
                canvas->show();
                settle();
                if (entry.afterShow) {
                    entry.afterShow(built);
                    settle();
                }
                canvas->adjustSize();
                settle();
                const QString file = QDir(output).filePath(QStringLiteral("%1_%2_%3.png")
                                                               .arg(entry.name, dark ? QStringLiteral("dark")
                                                                                     : QStringLiteral("light"),
                                                                    language));
                if (!canvas->grab().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    ++g_warnings;
                }
                ++written;
                delete canvas;
                settle();
            }
        }
    }
    platform_services::setRegistry(nullptr);
    std::printf("zelto_gallery: %d images in %s, %d warnings\n", written, qPrintable(output), g_warnings);
    return g_warnings == 0 ? 0 : 1;
}
