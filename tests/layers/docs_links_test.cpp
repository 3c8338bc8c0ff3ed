// The README and the docs link only to files and headings that exist, so a newcomer never follows a
// dead link.
#include "source_tree.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// A heading's anchor as the hosting sites make it: lower case, punctuation dropped, spaces as hyphens.
QString anchorOf(QString heading) {
    // "Build & run" becomes "build--run": the ampersand is dropped, and the space on each side of
    // it still gives its own hyphen.
    heading = heading.trimmed().toLower();
    QString anchor;
    for (const QChar c : heading) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            anchor += c;
        } else if (c == u' ') {
            anchor += u'-';
        }
    }
    return anchor;
}

QSet<QString> anchorsIn(const QString& text) {
    // Without the multiline option ^ would match only at the start of the page, and headings
    // further down would be missed.
    static const QRegularExpression heading(QStringLiteral(R"(^#{1,6} (.+)$)"), QRegularExpression::MultilineOption);
    QSet<QString> anchors;
    QRegularExpressionMatchIterator it = heading.globalMatch(text);
    while (it.hasNext()) {
        anchors.insert(anchorOf(it.next().captured(1)));
    }
    return anchors;
}

TEST(DocsLinks, EveryRelativeLinkOfTheReadmeAndTheDocsResolves) {
    QStringList pages{test_paths::source(QStringLiteral("README.md"))};
    const QDir docs(test_paths::source(QStringLiteral("docs")));
    for (const QString& name : docs.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        pages.append(docs.filePath(name));
    }
    ASSERT_GE(pages.size(), 2) << "the docs folder holds the longer pages";
    // The target must run up to the closing bracket without a space, so a link with a title after
    // its address is not matched. Image links match too.
    static const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    int checked = 0;
    for (const QString& page : pages) {
        const QString text = source_tree::readAll(page);
        // readAll gives an empty text for a page it cannot open; such a page would pass with no
        // links to check.
        ASSERT_FALSE(text.isEmpty()) << page.toStdString();
        QRegularExpressionMatchIterator it = link.globalMatch(text);
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            if (target.startsWith(u"http://") || target.startsWith(u"https://") || target.startsWith(u"mailto:")) {
                continue;
            }
            // "guide.md#set-up" splits into "guide.md" and "set-up". A bare "#set-up" leaves the
            // file empty, and the page itself is searched.
            const QString file = target.section(u'#', 0, 0);
            const QString anchor = target.section(u'#', 1);
            const QString path = file.isEmpty() ? page : QFileInfo(page).dir().filePath(file);
            ++checked;
            // A missing file ends the whole test here, while a missing heading is reported and the
            // loop goes on.
            ASSERT_TRUE(QFileInfo::exists(path)) << page.toStdString() << " links to a missing " << target.toStdString();
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(anchorsIn(source_tree::readAll(path)).contains(anchor))
                    << page.toStdString() << " links to a missing heading " << target.toStdString();
            }
        }
    }
    // Web and mail links are skipped before the count, so this fails if the pattern stops finding
    // relative links.
    EXPECT_GT(checked, 10);
}

}  // namespace
