// The host's registration of the platform services through their module: a missing or broken module
// stops the window's set-up with a reason naming the file, and registers nothing.
#include "plugin_registrant.h"
#include "platform/registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PlatformModule, AMissingOrBrokenModuleFailsWithItsPathAndRegistersNothing) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString path = host::platformModulePath(data.path());
    EXPECT_TRUE(path.startsWith(data.path()));

    platform::Registry registry;
    QString error;
    EXPECT_FALSE(host::registerAllPlugins(registry, data.path(), data.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    error.clear();
    EXPECT_FALSE(host::registerAllPlugins(registry, data.path(), data.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be loaded"))) << error.toStdString();
    EXPECT_TRUE(registry.plugins().empty());
}

}  // namespace
