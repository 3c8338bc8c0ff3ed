// Tests for the UI copy: the compiled Arabic table, lookups, the placeholder filler and the dynamic messages.
#include "locale/ui_copy.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy_table.h"
#include "qstring_printer.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Wraps UTF-16 table text in a QString. The length is passed explicitly, so the view needs no
// terminating zero. This constructor copies the characters, and an empty view compares equal to an
// empty QString.
QString toQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

const QString kArabic = QStringLiteral("ar");

}  // namespace

// ---- the compiled table ----

TEST(UiCopyTable, HoldsEveryRowOfTheDataFilesExactly) {
    // Collects the rows of the matching data files into one object, so the compiled table can be
    // compared with their union rather than with one file at a time.
    QJsonObject data;
    const QDir folder(test_paths::source(QStringLiteral("app/locale/data")));
    // A folder that cannot be found gives an empty list and the loop body never runs; the row
    // minimum after the loop is what turns that into a failure.
    for (const QString& name : folder.entryList({QStringLiteral("ui_copy_ar*.json")}, QDir::Files)) {
        QFile file(folder.absoluteFilePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        // A parse error gives a null document, whose object() is empty, so the next check reports
        // bad JSON by file name.
        const QJsonObject rows = QJsonDocument::fromJson(file.readAll()).object();
        ASSERT_FALSE(rows.isEmpty()) << name.toStdString() << " did not parse";
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            // A key may appear in two files as long as both give the same value. Two different
            // values stop the test, because the merged object could keep just one of them and the
            // comparison below would depend on file order.
            ASSERT_TRUE(!data.contains(it.key()) || data.value(it.key()) == it.value()) << it.key().toStdString();
            data.insert(it.key(), it.value());
        }
    }
    // This is a lower limit, not an exact count: new rows pass, while falling below 2874 fails
    // even if the compiled table shrank in step.
    ASSERT_GE(data.size(), 2874) << "the data files lost rows or did not parse";
    // Equal sizes, together with finding each data key below, rule out extra rows in the table,
    // provided its keys are distinct; the sorting test covers that.
    ASSERT_EQ(ui_copy_table::rows().size(), static_cast<std::size_t>(data.size()));
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString key = it.key();
        // The lookup takes a view into key's own buffer, so key has to stay alive for the call.
        // utf16() and size() count the same 16-bit units, which keeps characters outside the basic
        // plane whole.
        const ui_copy_table::Row* row = ui_copy_table::find(
            {reinterpret_cast<const char16_t*>(key.utf16()), static_cast<std::size_t>(key.size())});
        ASSERT_NE(row, nullptr) << key.toStdString();
        EXPECT_EQ(toQString(row->arabic()), it.value().toString()) << key.toStdString();
    }
}

// The search looks for the first neighbouring pair that is not strictly ascending, so it catches
// wrong order and duplicates alike. For A, B, B the pair (B, B) gives !(B < B), which is true, and
// the test fails.
TEST(UiCopyTable, IsSortedTheWayLookupsSearchIt) {
    const auto rows = ui_copy_table::rows();
    EXPECT_TRUE(std::adjacent_find(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
                    return !(a.english() < b.english());
                }) == rows.end());
}

TEST(UiCopyTable, EveryRowIsNonEmptyArabicWithTheSamePlaceholdersExceptBrandRows) {
    // These rows must read the same in both languages. Adding a row here exempts it from the
    // Arabic letter check and also lowers the count expected at the end of the test.
    const QStringList brandRows = {"ZELTO",
                                   "QOVA",
                                   "YEVO",
                                   "Apple Pay",
                                   "Google Pay",
                                   "Visa / Mastercard",
                                   "{language} ({count})",
                                   "{stage} ({count})",
                                   "• {status}",
                                   // the messaging service's name, kept as written in both languages
                                   "WhatsApp"};
    // One character from this range is enough, so rows that mix Arabic with Latin names or
    // placeholders still pass.
    const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    int arabicRows = 0;
    for (const ui_copy_table::Row& row : ui_copy_table::rows()) {
        const QString english = toQString(row.english());
        const QString arabic = toQString(row.arabic());
        ASSERT_FALSE(arabic.trimmed().isEmpty()) << english.toStdString();
        QStringList englishNames = ui_copy::placeholderNames(english);
        QStringList arabicNames = ui_copy::placeholderNames(arabic);
        // Both name lists are sorted because a translation may put its placeholders in another
        // order; what has to match is the set of names, not their positions.
        englishNames.sort();
        arabicNames.sort();
        EXPECT_EQ(englishNames, arabicNames) << english.toStdString();
        if (brandRows.contains(english)) {
            EXPECT_EQ(arabic, english);
        } else {
            EXPECT_TRUE(arabic.contains(arabicLetter)) << english.toStdString();
            // Counts the rows outside the brand list, whether or not the letter check above
            // passed, since a failed EXPECT does not leave the loop.
            ++arabicRows;
        }
    }
    // Catches a brand entry that no longer has a row. With ten entries listed and one of them gone
    // from the table, the loop counts size - 9 rows while size - 10 is expected.
    EXPECT_EQ(arabicRows, static_cast<qsizetype>(ui_copy_table::rows().size()) - brandRows.size())
        << "every row but the brand names is written in Arabic";
}

TEST(UiCopyTable, KeepsKeysWithQuotesAndTypographicCharacters) {
    // The keys cover escaped quotes, an em dash, an ellipsis, a middle dot and an emoji that takes
    // two UTF-16 units, which are the characters most easily damaged on the way from JSON to
    // compiled text.
    for (const QString& key : {QStringLiteral("e.g. \"Best value off-plan in JVC under 1.5M\""),
                               QStringLiteral("— No client (optional)"), QStringLiteral("Ask anything…"),
                               QStringLiteral("A · Seller"), QStringLiteral("Congratulations 🎉")}) {
        // A missed lookup hands the key back unchanged, so a result that differs from the key
        // proves the row was found.
        EXPECT_NE(ui_copy::zeltoUiCopy(kArabic, key), key) << key.toStdString();
    }
}

// ---- lookups ----

TEST(UiCopy, LooksUpExactKeysByLanguageCode) {
    struct Case {
        const char* code;
        QString text;
        QString expected;
    };
    const QString cont = QStringLiteral("Continue");
    const QString arContinue = QStringLiteral("متابعة");
    // The cases fix two rules. The language code ignores letter case and accepts a region after an
    // underscore or a hyphen, while the text has to match to the character: a leading blank, a
    // small first letter or a final full stop each make it a miss that returns the input.
    const Case cases[] = {
        {"ar", cont, arContinue},
        {"AR", cont, arContinue},
        {"ar_AE", cont, arContinue},
        {"ar-SA", cont, arContinue},
        {"en", cont, cont},
        {"fr", cont, cont},
        {"", cont, cont},
        {" ar", cont, cont},  // the code is not trimmed
        {"ar", QStringLiteral(" Continue"), QStringLiteral(" Continue")},
        {"ar", QStringLiteral("continue"), QStringLiteral("continue")},
        {"ar", QStringLiteral("Continue."), QStringLiteral("Continue.")},
        {"ar", QStringLiteral("Lesson {current} of {total}"), QStringLiteral("الدرس {current} من {total}")},
        {"ar", QStringLiteral("ZELTO"), QStringLiteral("ZELTO")},
        {"ar", QStringLiteral("WhatsApp"), QStringLiteral("WhatsApp")},  // never the e-mail's word
        {"ar", QStringLiteral("Try again"), QStringLiteral("حاول مرة أخرى")},
        {"ar", QStringLiteral("No such row anywhere"), QStringLiteral("No such row anywhere")},
        {"ar", QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui_copy::zeltoUiCopy(QString::fromLatin1(c.code), c.text), c.expected)
            << c.code << " / " << c.text.toStdString();
    }
}

// Folding case in the keys would merge these two rows. Each lookup only has to differ from its own
// key; the two translations are not compared with each other.
TEST(UiCopy, KeysDifferingOnlyInCaseAreDistinctRows) {
    const QString upper = ui_copy::zeltoUiCopy(kArabic, QStringLiteral("ZELTO Maps"));
    const QString lower = ui_copy::zeltoUiCopy(kArabic, QStringLiteral("Zelto Maps"));
    EXPECT_NE(upper, QStringLiteral("ZELTO Maps"));
    EXPECT_NE(lower, QStringLiteral("Zelto Maps"));
}

// ---- placeholders ----

TEST(UiCopyFormat, FillsKnownPlaceholdersAndLeavesTheRest) {
    const QString leads = QStringLiteral("{count} leads");
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(leads, {}), leads);
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(leads, {{"count", 3}}), QStringLiteral("3 leads"));
    // A name that is present with an invalid QVariant is filled with nothing, unlike a name that
    // is absent, which leaves its placeholder standing.
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(leads, {{"count", QVariant()}}), QStringLiteral(" leads"));
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(leads, {{"count", 2.5}}), QStringLiteral("2.5 leads"));
    // A double keeps its decimal part even when it is whole, so callers that want "3 leads" have
    // to pass an integer.
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(leads, {{"count", 3.0}}), QStringLiteral("3.0 leads"));
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(QStringLiteral("{used} of {max}"), {{"used", 1}}),
              QStringLiteral("1 of {max}"));
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(QStringLiteral("{value1}/{value1}"), {{"value1", "x"}}),
              QStringLiteral("x/x"));
}

TEST(UiCopyFormat, OnlyBracedNamesStartingWithALetterArePlaceholders) {
    // The map deliberately holds values for "1a" and "a b". Their braces therefore survive because
    // the names are malformed, not because a value is lacking.
    const ui_copy::Values values{{"a", "A"}, {"1a", "X"}, {"a b", "X"}, {"a_1", "B"}};
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(QStringLiteral("{a}{1a}{a b}{}{a_1}{a"), values),
              QStringLiteral("A{1a}{a b}{}B{a"));
    // Only the inner {a} is a placeholder; the outer pair of braces is ordinary text and stays, so
    // doubling braces does not escape them.
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(QStringLiteral("{{a}}"), values), QStringLiteral("{A}"));
}

TEST(UiCopyFormat, InsertedValuesAreNotScannedAgain) {
    // Filling goes over the original text once. {a} becomes the literal "{b}" and the original {b}
    // becomes "B"; replacing name by name would turn the first result into "B" as well and give "B
    // B".
    EXPECT_EQ(ui_copy::formatZeltoUiCopy(QStringLiteral("{a} {b}"), {{"a", "{b}"}, {"b", "B"}}),
              QStringLiteral("{b} B"));
}

TEST(Languages, UiAndUiFormatAnswerInTheirOwnLanguage) {
    const LanguageEn en;
    const LanguageAr ar;
    const QString lesson = QStringLiteral("Lesson {current} of {total}");
    // The English object fills the template as it stands, while the Arabic one has to look the row
    // up before filling, since the key contains the unfilled placeholders.
    EXPECT_EQ(en.uiFormat(lesson, {{"current", 2}, {"total", 9}}), QStringLiteral("Lesson 2 of 9"));
    EXPECT_EQ(ar.uiFormat(lesson, {{"current", 2}, {"total", 9}}), QStringLiteral("الدرس 2 من 9"));
    EXPECT_EQ(ar.ui(QStringLiteral("Not a row")), QStringLiteral("Not a row"));
    EXPECT_EQ(en.ui(QStringLiteral("Continue")), QStringLiteral("Continue"));
    EXPECT_EQ(ar.ui(QStringLiteral("Continue")), QStringLiteral("متابعة"));
}

// ---- dynamic messages ----

TEST(UiCopyDynamic, EveryTemplateKeyHasAnArabicRowWithItsPlaceholders) {
    // A new template has to be counted here, and its Arabic row must exist for the loop below to
    // pass.
    ASSERT_EQ(ui_copy::dynamicTemplates().size(), 7);
    for (const ui_copy::UiCopyTemplate& row : ui_copy::dynamicTemplates()) {
        const QString arabic = ui_copy::zeltoUiCopy(kArabic, row.englishTemplate);
        // The lookup returns its input on a miss, so equality here would mean the template has no
        // Arabic row.
        EXPECT_NE(arabic, row.englishTemplate);
        QStringList names = ui_copy::placeholderNames(arabic);
        names.sort();
        // Sorting a copy leaves the template's own list untouched and lets the Arabic sentence use
        // another word order.
        QStringList expected = row.placeholders;
        expected.sort();
        EXPECT_EQ(names, expected) << row.englishTemplate.toStdString();
    }
}

TEST(UiCopyDynamic, TranslatesMessagesByTableTemplateOrPattern) {
    struct Case {
        QString message;
        QString expected;
    };
    // Captured words may be translated in their turn: "Reservation" has an Arabic form and is
    // replaced, while "Custom stage" has none and is carried over as typed. Template matching also
    // ignores case, as "STAGE" shows, and tolerates a missing final full stop. Blanks are trimmed
    // for matching, but a message that matches nothing comes back with them.
    const Case cases[] = {
        // the table, after trimming
        {QStringLiteral("  Continue  "), QStringLiteral("متابعة")},
        // the seven templates
        {QStringLiteral("Sara — verification incomplete"), QStringLiteral("Sara — التحقق غير مكتمل")},
        {QStringLiteral("You have withdrawn AED 500 from the wallet"),
         QStringLiteral("لقد سحبت AED 500 من المحفظة.")},
        {QStringLiteral("You have withdrawn AED 500 from the wallet."),
         QStringLiteral("لقد سحبت AED 500 من المحفظة.")},
        {QStringLiteral("AED 20 has been added to your wallet."),
         QStringLiteral("تمت إضافة AED 20 إلى محفظتك.")},
        {QStringLiteral("Your Spa proof for deal #42 was rejected. Reason: Blurry scan."),
         QStringLiteral("تم رفض إثبات اتفاقية البيع والشراء للصفقة رقم 42. السبب: Blurry scan.")},
        {QStringLiteral("Your Spa proof for deal 42 was rejected. Reason: ."),
         QStringLiteral("تم رفض إثبات اتفاقية البيع والشراء للصفقة رقم 42. السبب: .")},
        {QStringLiteral("Lead saved (duplicate detected with Omar)."),
         QStringLiteral("تم حفظ العميل المحتمل (تم العثور على تكرار مع Omar).")},
        {QStringLiteral("deal saved (STAGE: Reservation)."),
         QStringLiteral("تم حفظ الصفقة (المرحلة: الحجز).")},
        {QStringLiteral("Deal saved (stage: Custom stage)."),
         QStringLiteral("تم حفظ الصفقة (المرحلة: Custom stage).")},
        {QStringLiteral("Task saved (due: 2024-03-01)."),
         QStringLiteral("تم حفظ المهمة (الاستحقاق: 2024-03-01).")},
        // the fixed patterns
        {QStringLiteral("Get Continue"), QStringLiteral("احصل على متابعة")},
        {QStringLiteral("Get something new"), QStringLiteral("احصل على something new")},
        {QStringLiteral("3 of 5 verified"), QStringLiteral("تم التحقق من 3 من 5")},
        {QStringLiteral("3 of 5 left"), QStringLiteral("متبقٍ 3 من 5")},
        {QStringLiteral("12 credits left"), QStringLiteral("متبقٍ 12 رصيد")},
        {QStringLiteral("4 active platforms"), QStringLiteral("4 منصة نشطة")},
        {QStringLiteral("image 7"), QStringLiteral("الصورة 7")},
        {QStringLiteral("Unit A-104"), QStringLiteral("الوحدة A-104")},
        {QStringLiteral("Congrats you closed booking #88."),
         QStringLiteral("تهانينا، لقد أغلقت الصفقة #88.")},
        {QStringLiteral("Rejection reason:   wrong ID"), QStringLiteral("سبب الرفض: wrong ID")},
        {QStringLiteral("Applied: 10% off"), QStringLiteral("تم التطبيق: 10% off")},
        {QStringLiteral("Delete \"Marina lead\""), QStringLiteral("حذف «Marina lead»")},
        {QStringLiteral("Delete Marina lead"), QStringLiteral("Delete Marina lead")},
        {QStringLiteral("This fits Maps mode better."), QStringLiteral("هذا الطلب أنسب لوضع الخرائط.")},
        {QStringLiteral("Switch to Maps"), QStringLiteral("التبديل إلى الخرائط")},
        {QStringLiteral("Switch to الخرائط"), QStringLiteral("التبديل إلى الخرائط")},
        {QStringLiteral("Status for Villa 7 has changed to - #5."),
         QStringLiteral("تم تغيير حالة Villa 7 - #5.")},
        {QStringLiteral("New booking #42 - Sara has booked Villa 7."),
         QStringLiteral("حجز Sara Villa 7 ضمن الصفقة #42.")},
        {QStringLiteral("New booking 42-Sara has booked Villa 7"),
         QStringLiteral("حجز Sara Villa 7 ضمن الصفقة #42.")},
        {QStringLiteral("Deal 9 closed by Super Admin #3"),
         QStringLiteral("تم إغلاق Deal 9 بواسطة المسؤول الرئيسي #3.")},
        {QStringLiteral("New Query Omar - Lead replacement request."),
         QStringLiteral("طلب جديد من Omar لاستبدال عميل محتمل.")},
        // nothing matches: unchanged, blanks included
        {QStringLiteral("  Nothing to see here  "), QStringLiteral("  Nothing to see here  ")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui_copy::zeltoArabicDynamicCopy(c.message), c.expected) << c.message.toStdString();
    }
}
