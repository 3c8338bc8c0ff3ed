// The Arabic the product's copy gives each English text, checked against the compiled copy table.
//
// tests/locale/data/expected_arabic_copy.json holds, for every English key of the table whose Arabic the
// product's copy writes out, that Arabic exactly (written by tools/copy_reference/collect_arabic_pairs.py
// from the reference texts, with the choices of tools/copy_reference/decisions.json). The comparison is
// character for character: a shadda, a tanween or a brand name written in Latin letters counts.
#include "locale/ui_copy.h"
#include "qstring_printer.h"
#include "support/test_paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QJsonObject expectedCopy() {
    QFile file(test_paths::source(QStringLiteral("tests/locale/data/expected_arabic_copy.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

}  // namespace

TEST(ExpectedArabicCopy, EveryTextTheCopyWritesOutIsTheTablesExactly) {
    const QJsonObject expected = expectedCopy();
    ASSERT_GT(expected.size(), 1000) << "the expected copy did not load";

    QStringList differences;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const QString shown = ui_copy::zeltoUiCopy(QStringLiteral("ar"), it.key());
        if (shown != it.value().toString()) {
            differences << QStringLiteral("%1\n    expected: %2\n    table:    %3")
                               .arg(it.key(), it.value().toString(), shown);
        }
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.size() << " texts differ:\n"
                                       << differences.join(QLatin1Char('\n')).toStdString();
}

// The brand keeps its Latin letters where the copy writes them so, and a shadda is not dropped: the two
// kinds of difference a re-translation slipped in before.
TEST(ExpectedArabicCopy, KeepsBrandNamesAndMarksAsWritten) {
    struct Case {
        const char16_t* english;
        const char16_t* arabic;
    };
    const Case cases[] = {
        {u"ZELTO Team", u"فريق ZELTO"},
        {u"The ZELTO Standard™", u"معيار ZELTO™"},
        {u"Cancelled", u"ملغى"},
        {u"Pending count", u"عدد الطلبات المعلقة"},
        {u"Submitted", u"قُدّم"},
        {u"Briefing Details", u"تفاصيل اللقاء"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui_copy::zeltoUiCopy(QStringLiteral("ar"), QString::fromUtf16(c.english)),
                  QString::fromUtf16(c.arabic));
    }
}
