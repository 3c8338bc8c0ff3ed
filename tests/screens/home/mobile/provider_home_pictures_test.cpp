// Pictures of the mobile home and its More page in a 420 × 860 window, signed in to zelto_demo_backend
// as the demo agent, in English and Arabic, light and dark: left in the build tree's
// home-pictures/ for a person to look at. Skipped where the demo back end is not built.
#include "screens/home/mobile/provider_dashboard_shimmer.h"
#include "screens/home/mobile/provider_home_fragment.h"

#include "networks/network_test_support.h"
#include "networks/rest_apis.h"
#include "platform/platform_services.h"
#include "services/dynamic_blocks/app_dynamic_blocks_provider.h"
#include "store/app_configuration/app_configuration.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "ui/app_theme/app_fonts.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "support/test_paths.h"
#include "support/fakes/fake_hosted_services.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the test reads or writes on disk is found from the program's folder: the demo back end
// beside it, `data` inside it and `home-pictures` next to it.
QString binDir() {
    return QFileInfo(test_paths::appBinary()).absolutePath();
}

// Owns the back end's process for as long as the object lives. Port 0 stands for "not running", so
// check started() before using baseUrl(), which would otherwise name port 0.
class DemoBackend {
public:
    DemoBackend() {
        const QString program = binDir() + QStringLiteral("/zelto_demo_backend");
        if (!QFileInfo::exists(program)) {
            return;
        }
        // Port 0 leaves the choice of a free port to the system, so parallel runs do not collide.
        // The first line the program prints is then read as the port it got.
        m_process.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
        QElapsedTimer elapsed;
        elapsed.start();
        // Output can arrive in pieces, so it is gathered until a whole line is there. The loop
        // also ends after ten seconds or when the process exits, so a back end that fails to start
        // cannot hang the test.
        while (!m_output.contains('\n') && elapsed.elapsed() < 10000 &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        bool ok = false;
        // Output of "40123\n" gives port 40123. Text that is not a 16-bit number, or no output at
        // all, leaves the port at 0 and the test is skipped.
        m_port = m_output.left(m_output.indexOf('\n')).trimmed().toUShort(&ok);
        if (!ok) {
            m_port = 0;
        }
    }
    // Asks the process to stop and kills it after five seconds, then waits, so no child is left
    // when QProcess is destroyed. With no process running, both waits return at once.
    ~DemoBackend() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    [[nodiscard]] bool started() const { return m_port != 0; }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    QProcess m_process;
    QByteArray m_output;
    quint16 m_port = 0;
};

struct Look {
    const char* language;
    bool dark;
};

TEST(ProviderHomePictures, TheHomeAndMorePagesAgainstTheDemoBackEnd) {
    // Declared first and so destroyed last: the back end still answers while everything below is
    // torn down, the logout request included.
    DemoBackend backend;
    if (!backend.started()) {
        GTEST_SKIP() << "zelto_demo_backend is not built beside the program";
    }
    ManualClock clock;
    ScopedClockOverride clockOverride(clock);
    fakes::FakePlatform platform;
    platform_services::setRegistry(&platform.registry());
    // The store, the session caches and the dynamic blocks are process-wide, so they are emptied
    // here as well as at the end; data from an earlier test would otherwise show in the pictures.
    main::resetForTests();
    main::setServices(std::make_shared<store_test::RecordingServices>());
    rest_apis::clearSessionCaches();
    AppDynamicBlocksProvider::instance().resetForTests();
    DotEnv environment;
    environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + backend.baseUrl());
    // Routing, transport and override are held by pointer so that the end of the test can release
    // them by hand, in the order their references require.
    auto routing =
        std::make_unique<ZeltoRoutingService>(platform.preferences(), environment, &platform.remoteConfig());
    auto transport = std::make_unique<RestTransport>(*routing);
    auto transportOverride = std::make_unique<network_utils::ScopedTransportOverride>(*transport);
    app_assets::setDataDir(binDir() + QStringLiteral("/data"));
    (void)app_fonts::loadBundledFonts(binDir() + QStringLiteral("/data"));

    ASSERT_TRUE(network_tests::drive(main::appStore().restoreSession(), clock).ok());
    const auto login = network_tests::drive(
        rest_apis::loginUser({{"email", "layla@alwaha.example"}, {"password", "Zelto@2025"}}), clock);
    // This check has to be fatal, because login.value is dereferenced next.
    ASSERT_TRUE(login.ok());
    ASSERT_TRUE(network_tests::drive(rest_apis::saveUserData(*login.value), clock).ok());
    ASSERT_TRUE(network_tests::pumpUntil([] { return !app_configuration::isFetchDue(); }));

    const QString folder = binDir() + QStringLiteral("/../home-pictures");
    QDir().mkpath(folder);
    // Work scheduled on the manual clock does not run by itself, so whatever is due is run before
    // each check of the condition. The wait gives up after 15 seconds.
    const auto pump = [&clock](const std::function<bool()>& done) {
        return network_tests::pumpUntil(
            [&] {
                clock.runDue();
                return done();
            },
            std::chrono::seconds(15));
    };
    // Kept so that a palette change made while the looks are switched does not carry over to later
    // tests in the same process.
    const QPalette applicationPalette = QApplication::palette();
    // Four looks with a skeleton, a home and a More picture make 12 window pictures, plus up to 8
    // of the whole column.
    for (const Look look : {Look{"en", false}, Look{"en", true}, Look{"ar", false}, Look{"ar", true}}) {
        // Language and brightness are set before the widgets are built, so the widgets are created
        // under the look being drawn.
        DesignContext::instance().setLanguageCode(QString::fromLatin1(look.language));
        DesignContext::instance().setDarkMode(look.dark);
        {
            // The skeleton is drawn on its own, without a page state or requests, so its picture
            // does not depend on how fast the back end answers.
            ZeltoAppCanvas window;
            presentation::applyTheme(&window);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new ProviderDashboardShimmer(&window));
            window.resize(420, 860);
            window.show();
            QTest::qWait(20);
            EXPECT_TRUE(
                window.grab().save(QStringLiteral("%1/skeleton-%2-%3.png")
                                       .arg(folder, QString::fromLatin1(look.language),
                                            look.dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        }
        for (const bool more : {false, true}) {
            ZeltoAppCanvas window;
            presentation::applyTheme(&window);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            // The cast gives the conditional operator a common type, the base pointer, to which
            // the other branch converts.
            ProviderHomeFragment* page =
                more ? static_cast<ProviderHomeFragment*>(new ProviderHomeMorePage(false, &window))
                     : new ProviderHomeFragmentV2(false, &window);
            layout->addWidget(page);
            window.resize(420, 860);
            window.show();
            // leadAlertsLoaded() also turns true when that load fails, so a failed load ends the
            // wait instead of using up the 15 seconds.
            ASSERT_TRUE(pump([&] {
                return !page->state().refreshGate().isPending() && page->state().financeLoaded() &&
                       page->state().leadAlertsLoaded();
            })) << look.language;
            // The answers may have queued layout, paint and timer work; it is given a turn before
            // the page is drawn.
            QTest::qWait(50);
            clock.runDue();
            const QString name = QStringLiteral("%1/%2-%3-%4.png")
                                     .arg(folder, more ? QStringLiteral("more") : QStringLiteral("home"),
                                          QString::fromLatin1(look.language),
                                          look.dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(window.grab().save(name)) << name.toStdString();
            // The whole column, not only what the window shows.
            if (QScrollArea* scroll = page->scrollArea(); scroll != nullptr && scroll->widget() != nullptr) {
                // "home-en-light.png" becomes "home-en-light-full.png". The name is copied first
                // because replace() changes the string in place.
                const QString full =
                    QString(name).replace(QStringLiteral(".png"), QStringLiteral("-full.png"));
                EXPECT_TRUE(scroll->widget()->grab().save(full));
            }
        }
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(true);
    QApplication::setPalette(applicationPalette);
    (void)network_tests::drive(rest_apis::logoutApi(), clock);
    QTest::qWait(20);
    // The override refers to the transport and the transport to the routing, so they go in that
    // order.
    transportOverride.reset();
    transport.reset();
    // Objects queued with deleteLater() are not destroyed by processEvents() alone here, so their
    // events are sent explicitly, while the routing still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    routing.reset();
    rest_apis::clearSessionCaches();
    AppDynamicBlocksProvider::instance().resetForTests();
    main::resetForTests();
    // The registry belongs to the local platform object; the global pointer to it is cleared
    // before that object goes out of scope.
    platform_services::setRegistry(nullptr);
}

}  // namespace
