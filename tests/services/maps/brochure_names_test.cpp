// Brochure names: the suggested name (extended form first), sanitising, numbering in the folder, and
// which addresses receive the resource API's credentials.
#include "services/maps/brochure_names.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace brochure_names;

// Runs tables of inputs through the brochure naming and address helpers and compares exact
// results. The first test follows a name from the response header, or a fallback, through
// sanitising; the second numbers a name against those already taken; the third decides which
// addresses go through the resource API's client. The folder is a plain set of names, so no files
// are involved.
TEST(BrochureNames, SuggestedNameThenSanitised) {
    const struct {
        QString header;
        QString fallback;
        QString saved;
    } rows[] = {
        {QStringLiteral("attachment; filename*=UTF-8''Marina%20Tower.pdf"), {}, QStringLiteral("Marina Tower.pdf")},
        {QStringLiteral("attachment; filename=\"Price list: Q3.pdf\""), {}, QStringLiteral("Price list Q3.pdf")},
        {QStringLiteral("attachment; filename=\"plain.pdf\"; FILENAME*=utf-8''%D8%A8%D8%B1%D8%AC.pdf"), {},
         QStringLiteral("برج.pdf")},
        {QStringLiteral("attachment; filename*=UTF-8''bad%FF.pdf"), {}, QStringLiteral("bad%FF.pdf")},
        {QStringLiteral("attachment; filename=plan.docx"), {}, QStringLiteral("plan.docx.pdf")},
        {QStringLiteral("attachment; filename=PLAN.PDF"), {}, QStringLiteral("PLAN.PDF")},
        {QStringLiteral("attachment; filename=\"../../etc/x.pdf\""), {}, QStringLiteral(".. .. etc x.pdf")},
        {QStringLiteral("inline"), QStringLiteral("Sky / Gardens"), QStringLiteral("Sky Gardens.pdf")},
        {QString(), QString(), QStringLiteral("brochure.pdf")},
        {QString(), QStringLiteral(".pdf"), QStringLiteral("brochure.pdf")},
    };
    for (const auto& row : rows) {
        // The fallback is used when the header yields no name. If that is empty too, sanitize
        // supplies brochure.pdf.
        const QString suggested = fromContentDisposition(row.header).value_or(row.fallback);
        // Slashes turn into spaces, so ../../etc/x.pdf becomes one file name without folders. The
        // ending is matched without regard to case: PLAN.PDF stays as it is, while plan.docx gains
        // .pdf.
        EXPECT_EQ(sanitize(suggested), row.saved) << row.header.toStdString();
    }
    const QString longName = sanitize(QString(300, QLatin1Char('a')));
    // The limit of 120 includes the ending, so the stem is cut to 116 to leave room for the four
    // characters of .pdf.
    EXPECT_EQ(longName.size(), 120);
    EXPECT_EQ(longName, QString(116, QLatin1Char('a')) + QStringLiteral(".pdf"));
}

TEST(BrochureNames, NumberedInTheFolder) {
    QSet<QString> folder{QStringLiteral("Tower.pdf"), QStringLiteral("Tower (1).pdf"), QStringLiteral("PLAN.PDF")};
    // Captures the set by reference, so names added further down count as taken too.
    const auto exists = [&folder](const QString& name) { return folder.contains(name); };
    EXPECT_EQ(unique(QStringLiteral("Other.pdf"), exists, 0), QStringLiteral("Other.pdf"));
    EXPECT_EQ(unique(QStringLiteral("Tower.pdf"), exists, 0), QStringLiteral("Tower (2).pdf"));
    // The number goes before the ending, and a numbered name gets .pdf in lower case even if the
    // original had capitals.
    EXPECT_EQ(unique(QStringLiteral("PLAN.PDF"), exists, 0), QStringLiteral("PLAN (1).pdf"));
    // With (1) already there, this takes all numbers up to 99, so the next call has to fall back
    // on the number passed as its last argument.
    for (int n = 2; n <= 99; ++n) {
        folder.insert(QStringLiteral("Tower (%1).pdf").arg(n));
    }
    EXPECT_EQ(unique(QStringLiteral("Tower.pdf"), exists, 1766000000000), QStringLiteral("Tower (1766000000000).pdf"));
}

TEST(BrochureNames, CredentialsOnlyForTheResourceApiOrigin) {
    const QUrl api(QStringLiteral("https://api.zelto.test/v1"));
    const QUrl local(QStringLiteral("http://127.0.0.1:8123"));
    const struct {
        QUrl base;
        const char* url;
        bool credentialed;
    } rows[] = {
        {api, "https://api.zelto.test/files/a.pdf", true},
        {api, "https://API.zelto.test:443/files/a.pdf", true},
        {api, "http://api.zelto.test/files/a.pdf", false},
        {api, "https://api.zelto.test:8443/files/a.pdf", false},
        {api, "https://cdn.zelto.test/a.pdf", false},
        {api, "not a url", false},
        {local, "http://127.0.0.1:8123/files/a.pdf", true},
        {local, "http://127.0.0.1:9999/files/a.pdf", false},
        {QUrl(QStringLiteral("http://api.zelto.test")), "http://api.zelto.test/a.pdf", false},
    };
    for (const auto& row : rows) {
        // Scheme, host and port must all match; the path does not count, host case is ignored, and
        // 443 equals the https default. Plain http is accepted for the loopback base but not for a
        // named host, even when the origins are the same.
        EXPECT_EQ(usesResourceApiClient(row.base, QUrl(QString::fromUtf8(row.url))), row.credentialed) << row.url;
    }
}
