// Download texts: the byte-size text, progress labels and the dialog line, and safe file names.
#include "services/maps/download_texts.h"

#include <gtest/gtest.h>

using project_explorer_page::fmtBytes;
using project_explorer_page::safeFilename;

// Plain tables of input and expected text, with no fixture or shared state. fmtBytes formats one
// byte count, download_progress::label puts received and total together from such texts, and
// dialogText sets the percent of fraction in front of that label. safeFilename is checked apart
// from them, as it turns a title into a name for the disk.
TEST(DownloadTexts, ByteSizes) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } rows[] = {{0, "0 B"},          {1023, "1023 B"},          {1024, "1.0 KB"},       {1536, "1.5 KB"},
                {500000, "488.3 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.00 MB"}, {2000000, "1.91 MB"},
                {5242880, "5.00 MB"}};
    // The unit is chosen from the exact count, before rounding: 1048575 / 1024 = 1023.999 still
    // prints as 1024.0 KB, and one byte more gives 1.00 MB. KB has one decimal, MB two.
    for (const auto& row : rows) {
        EXPECT_EQ(fmtBytes(row.bytes), QString::fromUtf8(row.text)) << row.bytes;
    }
}

TEST(DownloadTexts, ProgressLabelsAndDialogLine) {
    EXPECT_EQ(download_progress::label(500000, 2000000), QStringLiteral("488.3 KB / 1.91 MB"));
    EXPECT_EQ(download_progress::label(500000, std::nullopt), QStringLiteral("488.3 KB"));
    // A total of 0 counts as unknown, like a missing one: the label has no second half and there
    // is no fraction.
    EXPECT_EQ(download_progress::label(10, 0), QStringLiteral("10 B"));
    EXPECT_EQ(download_progress::fraction(500000, 2000000), 0.25);
    EXPECT_EQ(download_progress::fraction(5, 0), std::nullopt);
    EXPECT_EQ(download_progress::dialogText(0.25, QStringLiteral("488.3 KB / 1.91 MB")),
              QStringLiteral("25% • 488.3 KB / 1.91 MB"));
    // The percent is held to 0..100: 1.7 would read 170% and -0.2 would read -20%.
    EXPECT_EQ(download_progress::dialogText(1.7, QStringLiteral("x")), QStringLiteral("100% • x"));
    EXPECT_EQ(download_progress::dialogText(-0.2, QStringLiteral("x")), QStringLiteral("0% • x"));
    EXPECT_EQ(download_progress::dialogText(std::nullopt, QStringLiteral("12 B")), QStringLiteral("12 B"));
}

TEST(DownloadTexts, SafeFileNames) {
    const struct {
        QString title;
        QString name;
    } rows[] = {
        {QStringLiteral("Plan: A/B?"), QStringLiteral("Plan_ A_B_")},
        {QStringLiteral("  \\*\"<>|  "), QStringLiteral("______")},
        {QStringLiteral("   "), QStringLiteral("downloaded_file")},
        {QString(), QStringLiteral("downloaded_file")},
        {QStringLiteral(" .. "), QStringLiteral("downloaded_file")},
        {QStringLiteral("."), QStringLiteral("downloaded_file")},
        {QStringLiteral("a\nb\tc"), QStringLiteral("a_b_c")},
        {QStringLiteral("Brochure.pdf"), QStringLiteral("Brochure.pdf")},
        {QStringLiteral("برج.pdf"), QStringLiteral("برج.pdf")},
    };
    // Titles are trimmed, then each forbidden character becomes one underscore, so six of them
    // give six. Blank titles, "." and ".." take the fallback name.
    for (const auto& row : rows) {
        EXPECT_EQ(safeFilename(row.title), row.name) << row.title.toStdString();
    }
    // 304 characters go in. The cut has to come out of the stem, or the name would lose its
    // extension.
    const QString capped = safeFilename(QString(300, QLatin1Char('x')) + QStringLiteral(".pdf"));
    EXPECT_EQ(capped.size(), project_explorer_page::kMaxFileNameLength);
    EXPECT_TRUE(capped.endsWith(QLatin1String("x.pdf")));
}
