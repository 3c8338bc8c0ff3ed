// The in-app PDF viewer's state: one load through the opener's loader with its progress, then the
// document, "Empty PDF" or "Failed to load PDF" with Retry. Reports and results after close are dropped.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Reports (received, total or none) while it fetches; gives the PDF's bytes.
using PdfProgress = std::function<void(std::int64_t received, std::optional<std::int64_t> total)>;
using PdfLoader = std::function<QCoro::Task<QByteArray>(PdfProgress progress)>;

class InAppPdfViewerState final : public QObject {
    Q_OBJECT
public:
    enum class Phase { loading, failed, empty, shown };

    explicit InAppPdfViewerState(PdfLoader loader, QObject* parent = nullptr);

    // (Re)starts the load: counters to 0, no error, no bytes. Run when the page opens and by "Retry".
    void start();

    [[nodiscard]] Phase phase() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const QByteArray& bytes() const { return m_bytes; }
    [[nodiscard]] std::int64_t received() const { return m_received; }
    [[nodiscard]] std::optional<std::int64_t> total() const { return m_total; }
    // received / total clamped to 0..1; none without a total of at least 1.
    [[nodiscard]] std::optional<double> fraction() const;
    // "Downloading… 2.9 KB" or "Downloading… 25% • 488.3 KB / 1.91 MB"; `lead` replaces "Downloading…" (the
    // page passes it in the current language).
    [[nodiscard]] QString progressText(const QString& lead = QStringLiteral("Downloading\u2026")) const;

    static constexpr char kFailedText[] = "Failed to load PDF";
    static constexpr char kEmptyText[] = "Empty PDF";

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<InAppPdfViewerState> self, PdfLoader loader, int generation);
    void report(int generation, std::int64_t received, std::optional<std::int64_t> total);

    PdfLoader m_loader;
    int m_generation = 0;
    bool m_loading = true;
    std::optional<QString> m_error;
    QByteArray m_bytes;
    std::int64_t m_received = 0;
    std::optional<std::int64_t> m_total;
};
