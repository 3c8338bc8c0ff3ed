// Keeps the layers of app/ in one direction: an include may point to its own folder or to a folder
// lower in the written order, never up. The order is the architecture notes' layout section; both are checked.
#include "source_tree.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

// Bottom first. A folder may include itself and anything before it.
const QStringList kLayerOrder = {
    QStringLiteral("platform"),   QStringLiteral("utils"),  QStringLiteral("locale"),
    QStringLiteral("models"),     QStringLiteral("store"),  QStringLiteral("networks"),
    QStringLiteral("services"),   QStringLiteral("ui"),     QStringLiteral("kivo"),
    QStringLiteral("components"), QStringLiteral("shell"),  QStringLiteral("screens"),
    QStringLiteral("main"),       QStringLiteral("entry"),
};

struct Violation {
    QString where;  // file:line
    QString text;
};

// The first path component of a quoted include, or "" for an include without a folder.
QString includedFolder(const QString& line) {
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/)"));
    const QRegularExpressionMatch match = include.match(line);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Checks one file's text; `folder` is the layer the file belongs to.
QList<Violation> checkText(const QString& fileName, const QString& folder, const QString& text) {
    QList<Violation> found;
    const qsizetype own = kLayerOrder.indexOf(folder);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString target = includedFolder(lines[i]);
        const qsizetype rank = kLayerOrder.indexOf(target);
        if (rank < 0 || rank <= own) {
            continue;
        }
        found.append({fileName + u':' + QString::number(i + 1),
                      folder + QStringLiteral(" includes ") + lines[i].trimmed() +
                          QStringLiteral(", a higher layer")});
    }
    return found;
}

// The design system (ui/, kivo/, components/) draws what it is given: it loads, caches and acts through
// no service, store or network. Only the reactive layer under the stores is its own, and the map view
// takes its tiles through a provider's contract (the network's provider is handed to it from above).
// The images and documents it fetches by address are bounded like every answer, by the wire's own
// cap and time bound.
const QStringList kDesignSystem = {QStringLiteral("ui"), QStringLiteral("kivo"), QStringLiteral("components")};
const QStringList kDesignSystemMayInclude = {
    QStringLiteral("store/reactive.h"),
    QStringLiteral("networks/tiles/map_tile_provider.h"),
    QStringLiteral("networks/tiles/tile_url_template.h"),
    QStringLiteral("networks/bounded_reply.h"),
};

QList<Violation> checkDesignSystemText(const QString& fileName, const QString& folder, const QString& text) {
    QList<Violation> found;
    if (!kDesignSystem.contains(folder)) {
        return found;
    }
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(lines[i]);
        if (!match.hasMatch()) {
            continue;
        }
        const QString path = match.captured(1);
        const QString target = path.section(u'/', 0, 0);
        // locale/main.h declares the process-wide stores' accessors (main::appStore() …).
        if ((target == QStringLiteral("services") || target == QStringLiteral("networks") ||
             target == QStringLiteral("store") || path == QStringLiteral("locale/main.h")) &&
            !kDesignSystemMayInclude.contains(path)) {
            found.append({fileName + u':' + QString::number(i + 1),
                          folder + QStringLiteral(" (design system) includes ") + lines[i].trimmed() +
                              QStringLiteral(": a service, store or network belongs to a feature")});
        }
    }
    return found;
}

}  // namespace

TEST(IncludeDirection, EveryIncludeUnderAppPointsDownTheWrittenOrder) {
    QList<Violation> violations;
    QStringList unknownFolders;
    int files = 0;
    source_tree::forEachFile([&](const QString& relative, const QString& text) {
        const QString folder = relative.section(u'/', 0, 0);
        if (!relative.contains(u'/')) {
            return;
        }
        if (!kLayerOrder.contains(folder)) {
            if (!unknownFolders.contains(folder)) {
                unknownFolders.append(folder);
            }
            return;
        }
        ++files;
        violations += checkText(QStringLiteral("app/") + relative, folder, text);
        violations += checkDesignSystemText(QStringLiteral("app/") + relative, folder, text);
    });
    EXPECT_GT(files, 100);
    EXPECT_TRUE(unknownFolders.isEmpty())
        << "folders with no place in the layer order: " << unknownFolders.join(u", ").toStdString();
    for (const Violation& v : violations) {
        ADD_FAILURE() << v.where.toStdString() << ": " << v.text.toStdString();
    }
}

TEST(IncludeDirection, AnUpwardIncludeIsReportedWithItsFileAndLine) {
    const QString text = QStringLiteral(
        "// a record\n#include \"models/user_data.h\"\n#include \"utils/json_read.h\"\n"
        "#include \"store/app_store.h\"\n#include <QString>\n#include \"local.h\"\n");
    const QList<Violation> found = checkText(QStringLiteral("app/models/x.cpp"), QStringLiteral("models"), text);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].where, QStringLiteral("app/models/x.cpp:4"));
    EXPECT_TRUE(found[0].text.contains(QStringLiteral("store/app_store.h")));

    EXPECT_TRUE(checkText(QStringLiteral("app/main/m.cpp"), QStringLiteral("main"), text).isEmpty());
    EXPECT_EQ(checkText(QStringLiteral("app/platform/p.h"), QStringLiteral("platform"), text).size(), 3);
}

TEST(IncludeDirection, TheDesignSystemIncludesNoServiceStoreOrNetwork) {
    const QString text = QStringLiteral(
        "#include \"ui/presentation/design_context.h\"\n#include \"store/reactive.h\"\n"
        "#include \"services/dynamic_blocks/app_dynamic_blocks_provider.h\"\n#include \"locale/main.h\"\n"
        "#include \"networks/rest_apis.h\"\n#include \"models/user_data.h\"\n");
    for (const QString& folder : kDesignSystem) {
        const QList<Violation> found = checkDesignSystemText(folder + QStringLiteral("/x.cpp"), folder, text);
        ASSERT_EQ(found.size(), 3) << folder.toStdString();
        EXPECT_EQ(found[0].where, folder + QStringLiteral("/x.cpp:3"));
        EXPECT_TRUE(found[1].text.contains(QStringLiteral("locale/main.h")));
        EXPECT_TRUE(found[2].text.contains(QStringLiteral("networks/rest_apis.h")));
    }
    // Features above the design system may use them.
    EXPECT_TRUE(checkDesignSystemText(QStringLiteral("screens/x.cpp"), QStringLiteral("screens"), text).isEmpty());
    EXPECT_TRUE(checkDesignSystemText(QStringLiteral("shell/x.cpp"), QStringLiteral("shell"), text).isEmpty());
}

// The architecture notes' layout section names the layers in the same order, so the two cannot drift apart.
TEST(IncludeDirection, TheArchitectureLayoutListsTheLayersInTheSameOrder) {
    const QString readme = source_tree::readAll(test_paths::source(QStringLiteral("docs/architecture.md")));
    ASSERT_FALSE(readme.isEmpty());
    static const QRegularExpression entry(QStringLiteral(R"(^  ([a-z_]+)/ )"),
                                          QRegularExpression::MultilineOption);
    QStringList listed;
    QRegularExpressionMatchIterator matches = entry.globalMatch(readme);
    while (matches.hasNext()) {
        listed.append(matches.next().captured(1));
    }
    EXPECT_EQ(listed.join(u' ').toStdString(), kLayerOrder.join(u' ').toStdString());
}
