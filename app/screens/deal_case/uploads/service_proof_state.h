// The rules of the stage document upload page: its stage texts, the selection of files, the gate
// before sending and the multipart request it sends. No widgets.
#pragma once

#include "models/deals/booking_detail.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

enum class ProofFileIcon { image, pdf, document, file };

class ServiceProofScreenState {
public:
    ServiceProofScreenState(BookingDetailResponse detail, std::optional<QString> stageKey);

    [[nodiscard]] const BookingDetailResponse& detail() const { return m_detail; }
    // The stage key when it is present, not empty and not "null".
    [[nodiscard]] std::optional<QString> stageKey() const { return m_stageKey; }
    // "Reservation Form", "Down Payment", "SPA" or "Attachments" (shown as written).
    [[nodiscard]] QString stageLabel() const;
    // "Stage: …", or empty when the page has no stage key.
    [[nodiscard]] QString stageChipText() const;

    // Selection, in the order of adding.
    [[nodiscard]] const QStringList& files() const { return m_files; }
    // Appends the paths not selected yet (compared trimmed and lower-cased, also within `paths`);
    // blank paths are skipped. Returns how many were added.
    int addUniqueFiles(const QStringList& paths);
    void removeAt(int index);

    [[nodiscard]] const QString& notes() const { return m_notes; }
    void setNotes(const QString& notes) { m_notes = notes; }

    // The gate before sending: the English copy key of the toast to show, or none when the upload may
    // go ahead. `busy`: the global busy flag (a busy page stops silently: `silentStop` true).
    struct Check {
        std::optional<QString> message;
        bool silentStop = false;
    };
    [[nodiscard]] Check checkSubmit(bool busy) const;

    // The text fields of "save-service-proof", in order.
    [[nodiscard]] QList<QPair<QString, QString>> requestFields(qint64 userId) const;
    // "booking_attachment_<index>".
    [[nodiscard]] static QString partName(int index);

    // Path helpers.
    [[nodiscard]] static QString fileName(const QString& path);
    [[nodiscard]] static QString extension(const QString& path);
    [[nodiscard]] static bool isImageFile(const QString& path);
    [[nodiscard]] static ProofFileIcon fileIcon(const QString& path);
    // Window's shorter side / 390, clamped to 0.92 … 1.15.
    [[nodiscard]] static double scale(const QSize& window);
    // floor(width / (110 × scale)) clamped to 2 … 4.
    [[nodiscard]] static int gridColumns(int width, double scale);
    // The floating app bar's measured height (0 until measured; layout only), and how far the content
    // starts below the bar's top: that height, or 72 × scale until it is measured.
    [[nodiscard]] double appBarHeight() const { return m_appBarHeight; }
    void setAppBarHeight(double height) { m_appBarHeight = height; }
    [[nodiscard]] static double contentInset(double appBarHeight, double scale);
    // The document picker's extensions.
    [[nodiscard]] static QStringList documentExtensions();

private:
    BookingDetailResponse m_detail;
    std::optional<QString> m_stageKey;
    QStringList m_files;
    QString m_notes;
    double m_appBarHeight = 0;
};
