// Tests for the wording of answer data: labels, values, status words and fixed phrases.
#include "models/ai_content/assistant_content_texts.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

TEST(AssistantContentTexts, Labels) {
    // Keys are normalized before the lookup, so leadId and LEAD_ID share one label. A key made of
    // two names around a slash is labelled on each side. Unknown keys keep their own letters and
    // case with underscores as blanks, hence "buyer Nationality" with its capital.
    const struct {
        const char* key;
        bool arabic;
        const char* label;
    } cases[] = {
        {"leadId", false, "Lead reference"},
        {"LEAD_ID", false, "Lead reference"},
        {"dueAt", true, "الموعد"},
        {"due_date", true, "تاريخ الاستحقاق"},
        {"budget_min / budget_max", false, "Minimum budget / Maximum budget"},
        {"buyer_nationality", false, "buyer nationality"},
        {"buyerNationality", false, "buyer Nationality"},
        {"roi", true, "العائد على الاستثمار"},
        {"اسم_المالك", false, "اسم المالك"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assistantLabel(QString::fromUtf8(c.key), c.arabic), QString::fromUtf8(c.label)) << c.key;
    }
}

TEST(AssistantContentTexts, ValuesAndStatusWords) {
    // Zero is a value and must not be confused with a missing one; the empty string and null are
    // what read as not provided.
    EXPECT_EQ(assistantValue(boost::json::value(0), false), QStringLiteral("0"));
    EXPECT_EQ(assistantValue(boost::json::value(2.5), false), QStringLiteral("2.5"));
    EXPECT_EQ(assistantValue(boost::json::value(false), false), QStringLiteral("No"));
    EXPECT_EQ(assistantValue(boost::json::value(""), false), QStringLiteral("Not provided"));
    EXPECT_EQ(assistantValue(boost::json::value(nullptr), true), QString::fromUtf8("غير محدد"));
    EXPECT_EQ(assistantValue(boost::json::value("[redacted]"), true), QString::fromUtf8("معلومات محمية"));
    // Both the field name and the status word are matched regardless of case, and the Arabic field
    // name works as well.
    EXPECT_EQ(assistantFieldValue(QStringLiteral("Status"), boost::json::value("HOT"), true),
              boost::json::value("اهتمام مرتفع"));
    // A status word without a translation is returned as it came, with its capital.
    EXPECT_EQ(assistantFieldValue(QStringLiteral("stage"), boost::json::value("Closing"), true),
              boost::json::value("Closing"));
    // The field decides: "new" in notes is free text and is not translated.
    EXPECT_EQ(assistantFieldValue(QStringLiteral("notes"), boost::json::value("new"), true), boost::json::value("new"));
    // Without the Arabic flag the value passes through untouched.
    EXPECT_EQ(assistantFieldValue(QStringLiteral("status"), boost::json::value("hot"), false), boost::json::value("hot"));
    EXPECT_EQ(assistantFieldValue(QString::fromUtf8("الحالة"), boost::json::value("won"), true),
              boost::json::value("ناجحة"));
}

TEST(AssistantContentTexts, FixedPhrasesMatchExactly) {
    EXPECT_EQ(assistantInterfaceCopy(QStringLiteral("Approve"), true), QString::fromUtf8("موافقة"));
    // The case must match here, unlike the status words, so a lower-case "approve" comes back
    // unchanged.
    EXPECT_EQ(assistantInterfaceCopy(QStringLiteral("approve"), true), QStringLiteral("approve"));
    EXPECT_EQ(assistantInterfaceCopy(QStringLiteral("Approve"), false), QStringLiteral("Approve"));
}
